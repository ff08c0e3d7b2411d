/*
 * Streams a polygon as its vertex list followed by its part starts, and reads them back in that
 * same order.
 */
#include "app/ZPolygon2D.h"

#include "app/StreamRead.h"

#include <QDataStream>

ZPolygon2D::~ZPolygon2D() = default;

QDataStream& operator<<(QDataStream& out, const ZPolygon2D& polygon)
{
    return out << polygon.m_Points << polygon.m_PartStarts;
}

QDataStream& operator>>(QDataStream& in, ZPolygon2D& polygon)
{
    StreamRead::list(in, polygon.m_Points, ZPoint2D::StoredBytes);
    StreamRead::list(in, polygon.m_PartStarts);
    return in;
}
