#pragma once

#include "layers/shapefiles/ShapePointM.h"

// A PointZ record (type 11): a point with its elevation and measure.
class ShapePointZ : public ShapePointM
{
public:
    double m_Z = 0.0;
};
