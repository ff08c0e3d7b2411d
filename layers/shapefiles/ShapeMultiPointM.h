#pragma once

#include "layers/shapefiles/ShapeMultiPoint.h"

// A MultiPointM record (type 28): the points with their measures. m_M is
// empty when the record carries no measures; m_Mmin and m_Mmax are then 0.
class ShapeMultiPointM : public ShapeMultiPoint
{
public:
    bool hasMeasures() const { return !m_M.isEmpty(); }

    double m_Mmin = 0.0;
    double m_Mmax = 0.0;
    QVector<double> m_M;
};
