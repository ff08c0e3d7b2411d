#pragma once

#include <QtGlobal>

class QDataStream;

// A point of two doubles: map coordinates, longitude and latitude, or a
// chart's key and value, as its user decides.
class ZPoint2D
{
public:
    ZPoint2D() = default;
    ZPoint2D(double x, double y) : x(x), y(y) {}
    virtual ~ZPoint2D();

    ZPoint2D(const ZPoint2D&) = default;
    ZPoint2D& operator=(const ZPoint2D&) = default;

    // The bytes of a point in a stream.
    static constexpr qint64 StoredBytes = 16;

    double x = 0.0;
    double y = 0.0;
};

// Stream form: x, then y, as doubles.
QDataStream& operator<<(QDataStream& out, const ZPoint2D& point);
QDataStream& operator>>(QDataStream& in, ZPoint2D& point);
