// Small value readers of the shapefile layer's stream.
#include "layers/shapefiles/ShapeStream.h"

#include <QDataStream>

qint32 ShapeStream::readInt(QDataStream& in)
{
    qint32 value = 0;
    in >> value;
    // A failed stream stays failed, so each later read also gives 0 or false.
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
    // Writes one byte, 1 or 0, as readFlag expects.
    out << qint8(flag ? 1 : 0);
}
