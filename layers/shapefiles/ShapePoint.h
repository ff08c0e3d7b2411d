#pragma once

#include "layers/shapefiles/ShapeGeometry.h"

// A Point record (type 1): X and Y, with the display state the shapefile
// visual keeps per point.
class ShapePoint : public ShapeGeometry
{
public:
    double m_X = 0.0;
    double m_Y = 0.0;
    bool m_Outside = false;     // outside the view at the last geometry pass
    bool m_Drawn = false;       // drawn at the last geometry pass
};
