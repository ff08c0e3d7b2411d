#pragma once

#include "app/ZPoint2D.h"

#include <QList>

class QDataStream;

// A polygon of one or more parts (rings). The vertices of all parts follow
// one another in m_Points; m_PartStarts holds the index of each part's first
// vertex, ascending. A part runs to the vertex before the next part's start,
// the last part to the end of the list. A ring is closed implicitly: its
// last vertex connects back to its first.
class ZPolygon2D
{
public:
    ZPolygon2D() = default;
    virtual ~ZPolygon2D();

    ZPolygon2D(const ZPolygon2D&) = default;
    ZPolygon2D& operator=(const ZPolygon2D&) = default;

    QList<ZPoint2D> m_Points;
    QList<int> m_PartStarts;
};

// Stream form: the vertex list (count, then x and y of each vertex), then
// the part starts (count, then each start as a 32-bit integer). A count the rest of the stream cannot
// hold fails the stream and leaves that list empty.
QDataStream& operator<<(QDataStream& out, const ZPolygon2D& polygon);
QDataStream& operator>>(QDataStream& in, ZPolygon2D& polygon);
