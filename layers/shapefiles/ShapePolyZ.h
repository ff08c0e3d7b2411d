#pragma once

#include "layers/shapefiles/ShapePolyM.h"

// A PolyLineZ or PolygonZ record (types 13 and 15): the parts with the
// elevation of each point and, when the record carries them, measures.
class ShapePolyZ : public ShapePolyM
{
public:
    double m_Zmin = 0.0;
    double m_Zmax = 0.0;
    QVector<double> m_Z;
};
