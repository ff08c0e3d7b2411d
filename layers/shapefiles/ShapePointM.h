#pragma once

#include "layers/shapefiles/ShapePoint.h"

// A PointM record (type 21): a point with its measure.
class ShapePointM : public ShapePoint
{
public:
    double m_M = 0.0;           // 0 when the file holds no measure
};
