#pragma once

#include "layers/shapefiles/ShapeGeometry.h"

#include <QPointF>
#include <QVector>

// A MultiPatch record (type 31): parts as in ShapePoly with a type each
// (2 outer ring, 3 inner ring), the points with elevations and, when the
// record carries them, measures. Multipatches are kept, not drawn.
class ShapeMultiPatch : public ShapeGeometry
{
public:
    int numParts() const { return m_Parts.size(); }
    int numPoints() const { return m_Points.size(); }

    double m_Box[4] = {};       // Xmin, Ymin, Xmax, Ymax
    QVector<int> m_Parts;
    QVector<int> m_PartTypes;
    QVector<QPointF> m_Points;
    double m_Zmin = 0.0;
    double m_Zmax = 0.0;
    QVector<double> m_Z;
    double m_Mmin = 0.0;
    double m_Mmax = 0.0;
    QVector<double> m_M;        // empty without measures
};
