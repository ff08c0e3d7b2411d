#pragma once

#include "layers/shapefiles/ShapeGeometry.h"

#include <QPointF>
#include <QVector>

// A MultiPoint record (type 8): its box and its points.
class ShapeMultiPoint : public ShapeGeometry
{
public:
    int numPoints() const { return m_Points.size(); }

    double m_Box[4] = {};       // Xmin, Ymin, Xmax, Ymax
    QVector<QPointF> m_Points;
};
