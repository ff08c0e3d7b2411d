#pragma once

// One vertex of a cross-section baseline: a map position (Mercator metres,
// WGS 84) and the well it stands on, 0 for none.
class ZVertex2D
{
public:
    ZVertex2D() = default;
    ZVertex2D(int wellID, double x, double y) : m_WellID(wellID), m_X(x), m_Y(y) {}
    ZVertex2D(const ZVertex2D&) = default;
    ZVertex2D& operator=(const ZVertex2D&) = default;
    virtual ~ZVertex2D();

    int m_WellID = 0;
    double m_X = 0.0;
    double m_Y = 0.0;
};
