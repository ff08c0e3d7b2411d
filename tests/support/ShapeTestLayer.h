#pragma once

#include <QList>
#include <QPointF>
#include <QVector>

class ZShapeData;

// Shapefile layers made in memory for tests, in map coordinates: point,
// line and polygon records (with their boxes) appended to a data object,
// and the rings and lines the visual's cases need.
class ShapeTestLayer
{
public:
    ShapeTestLayer() = delete;

    // Appends a record of the type (a point type, or a line or polygon type
    // with its parts); a record of type 0 is a Null record. Sets the
    // layer's shape type, record count and extent.
    static void addPoint(ZShapeData& data, double x, double y);
    static void addPoly(ZShapeData& data, int type, const QList<QVector<QPointF>>& parts);
    static void addNull(ZShapeData& data);
    // A closed ring along the square's edges: count points in all (at least
    // 5), the corners among them, the last repeating the first, clockwise
    // (an outer ring).
    static QVector<QPointF> squareRing(double x0, double y0, double side, int count);
    // count points in a straight line from (x0, y0), step apart, at the angle in degrees.
    static QVector<QPointF> straightLine(double x0, double y0, double step, int count, double angle = 0.0);
};
