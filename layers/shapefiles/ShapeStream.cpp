// Count checks and small value readers of the shapefile layer's stream.
#include "layers/shapefiles/ShapeStream.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>

bool ShapeStream::countFits(QDataStream& in, quint64 count, quint64 elementBytes)
{
    if (in.status() != QDataStream::Ok)
        return false;
    const QIODevice* device = in.device();
    if (!device || device->isSequential() || count == 0)
        return true;
    const quint64 left = quint64(std::max<qint64>(device->bytesAvailable(), 0));
    if (elementBytes == 0 || count <= left / elementBytes)
        return true;
    in.setStatus(QDataStream::ReadCorruptData);
    return false;
}

qint32 ShapeStream::readInt(QDataStream& in)
{
    qint32 value = 0;
    in >> value;
    return in.status() == QDataStream::Ok ? value : 0;
}

bool ShapeStream::readFlag(QDataStream& in)
{
    qint8 value = 0;
    in >> value;
    return in.status() == QDataStream::Ok && value != 0;
}

void ShapeStream::writeFlag(QDataStream& out, bool flag)
{
    out << qint8(flag ? 1 : 0);
}
