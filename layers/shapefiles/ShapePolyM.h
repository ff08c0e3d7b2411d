#pragma once

#include "layers/shapefiles/ShapePoly.h"

// A PolyLineM or PolygonM record (types 23 and 25): the parts with the
// measure of each point. m_M is empty when the record carries no measures;
// m_Mmin and m_Mmax are then 0.
class ShapePolyM : public ShapePoly
{
public:
    bool hasMeasures() const { return !m_M.isEmpty(); }

    double m_Mmin = 0.0;
    double m_Mmax = 0.0;
    QVector<double> m_M;
};
