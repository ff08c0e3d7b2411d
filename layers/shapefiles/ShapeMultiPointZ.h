#pragma once

#include "layers/shapefiles/ShapeMultiPointM.h"

// A MultiPointZ record (type 18): the points with elevations and, when the
// record carries them, measures.
class ShapeMultiPointZ : public ShapeMultiPointM
{
public:
    double m_Zmin = 0.0;
    double m_Zmax = 0.0;
    QVector<double> m_Z;
};
