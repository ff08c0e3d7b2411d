#pragma once

#include "layers/shapefiles/ShapeGeometry.h"

#include <QPointF>
#include <QVector>

// A PolyLine or Polygon record (types 3 and 5): its box, the index of the
// first point of each part, and the points of all parts in order. Part i
// runs from m_Parts[i] up to the next part's start, the last to the end.
// The shapefile visual keeps its display state here.
class ShapePoly : public ShapeGeometry
{
public:
    int numParts() const { return m_Parts.size(); }
    int numPoints() const { return m_Points.size(); }

    double m_Box[4] = {};       // Xmin, Ymin, Xmax, Ymax
    QVector<int> m_Parts;
    QVector<QPointF> m_Points;
    bool m_Outside = false;     // the box lies outside the view
    bool m_Drawn = false;       // in view, or labelled at the last label pass
    double m_LabelSize = 0.0;   // diagonal of the box in label units
};
