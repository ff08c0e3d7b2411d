#pragma once

#include <QDataStream>
#include <QIODevice>
#include <QList>

class ZPoint2D;
class ZPolygon2D;

// Reads a list of numbers of a grid block or step: a quint32 count and that many numbers. Room is
// reserved only for what the rest of the stream can hold, so that a damaged count asks for no more
// memory than the block has; a list cut short is left empty, the stream's status bad.
template <typename Number>
void readGridList(QDataStream& in, QList<Number>& list)
{
    list.clear();
    quint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok)
        return;
    if (const QIODevice* device = in.device())
        list.reserve(static_cast<int>(qMin<qint64>(count, device->bytesAvailable() / qint64(sizeof(Number)))));
    for (quint32 i = 0; i < count; ++i) {
        Number value;
        in >> value;
        if (in.status() != QDataStream::Ok) {
            list.clear();
            return;
        }
        list.append(value);
    }
}

// A list of points (quint32 count, then x and y of each); a count the stream cannot hold marks the
// stream corrupt and leaves the list empty.
void readGridPoints(QDataStream& in, QList<ZPoint2D>& points);
// An area outline: its points as above, then its part starts (quint32 count, then int32 each).
void readAreaPolygon(QDataStream& in, ZPolygon2D& polygon);
