// The checked readers of point lists and area outlines that the gridded and data maps' project
// streams share.
#include "layers/grids/GridListReader.h"

#include "app/ZPolygon2D.h"
#include "framework/ZPoint2D.h"

// Whether count items of itemBytes each can still be in the stream.
static bool gridStreamHolds(QDataStream& in, quint32 count, qint64 itemBytes)
{
    const QIODevice* device = in.device();
    return in.status() == QDataStream::Ok && device && qint64(count) <= device->bytesAvailable() / itemBytes;
}

// A list of points (quint32 count, then x and y of each); a count the stream cannot hold marks
// the stream corrupt and leaves the list empty.
void readGridPoints(QDataStream& in, QList<ZPoint2D>& points)
{
    points.clear();
    quint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok)
        return;
    if (!gridStreamHolds(in, count, 16)) {
        in.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    points.reserve(int(count));
    for (quint32 i = 0; i < count; ++i) {
        ZPoint2D point;
        in >> point.x >> point.y;
        points.append(point);
    }
    if (in.status() != QDataStream::Ok)
        points.clear();
}

void readAreaPolygon(QDataStream& in, ZPolygon2D& polygon)
{
    readGridPoints(in, polygon.m_Points);
    polygon.m_PartStarts.clear();
    quint32 count = 0;
    in >> count;
    if (!gridStreamHolds(in, count, 4)) {
        if (in.status() == QDataStream::Ok)
            in.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    for (quint32 i = 0; i < count; ++i) {
        qint32 start = 0;
        in >> start;
        polygon.m_PartStarts.append(start);
    }
}
