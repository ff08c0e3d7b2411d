/*
 * Writes and reads a point on a data stream as x then y.
 */
#include "app/ZPoint2D.h"

#include <QDataStream>

ZPoint2D::~ZPoint2D() = default;

QDataStream& operator<<(QDataStream& out, const ZPoint2D& point)
{
    return out << point.x << point.y;
}

QDataStream& operator>>(QDataStream& in, ZPoint2D& point)
{
    return in >> point.x >> point.y;
}
