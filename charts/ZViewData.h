#pragma once

#include "app/ZPolygon2D.h"
#include "framework/ZObjectData.h"

#include <QColor>
#include <QRectF>
#include <QString>

// A saved view: a named, editable polygon of one or more parts on the map,
// in map coordinates. Every part holds an even number of vertices,
// alternately a corner (even index) and the midpoint of the edge to the
// next corner (odd index); its last vertex is the midpoint of the closing
// edge. Parts follow one another, so every part start is even. A part made
// from the visible map area has 4 corners; editing never leaves fewer than 3.
class ZViewData : public ZObjectData
{
public:
    // The visible map area shrunk to 1/1.1 about its centre, as the one
    // part of the polygon; zoom scale the camera's.
    ZViewData();

    void write(QDataStream& out) override;
    void read(QDataStream& in) override;

    // Replaces the polygon by one part of the extent's 4 corners and midpoints.
    void setPolygonFromRect();
    // Appends the visible map area (shrunk as at construction) as a new part.
    void appendCurrentView();
    // Replaces the polygon by the given corners, inserting the midpoints.
    void setPolygon(const ZPolygon2D& polygon);
    // Appends the parts of the given corners, with their midpoints, after
    // the parts the view has.
    void appendPolygon(const ZPolygon2D& polygon);
    // Moves a vertex while it is dragged; a corner takes the midpoints
    // beside it along.
    void moveVertex(int vertex, const double* position);
    // Ends a drag: a dragged midpoint becomes a corner with new midpoints
    // on both sides (true: two vertices were inserted, before it and after).
    bool commitVertexMove(int vertex);
    // Removes a corner and the midpoint after it, and mends the midpoint of
    // the new edge. Only corners of parts of more than 3 corners.
    void removeVertex(int vertex);
    // Extent and zoom scale from the vertices; nothing for no vertices.
    void updateExtent();
    // Polygon operations that keep the part starts in step.
    void insertPoint(int index, const ZPoint2D& point);
    void removePoint(int index);
    // The part of a vertex; -1 for no such vertex.
    int partOfVertex(int vertex) const;
    // The vertex count of a part; -1 for no such part.
    int partSize(int part) const;
    void removePart(int part);

    QString m_SpareText1;       // stored, used by nothing
    QString m_SpareText2;
    QRectF m_Extent;            // left = smallest x, top = largest y; top - height is the lower edge
    double m_ZoomScale = 0.0;   // the parallel scale that shows the whole view
    int m_ShowVertices = 1;     // 1: the vertex markers are drawn (and can be dragged)
    QColor m_PolygonColor = QColor(255, 255, 255, 255);
    ZPolygon2D m_Polygon;

private:
    // The visible map area shrunk to 1/1.1 about its centre; false without
    // a map.
    static bool visibleArea(QRectF* area);
    // Appends the 8 vertices of a rectangle as a part.
    void appendRectPart(const QRectF& rect);
    // First and last vertex index of a part.
    int partStart(int part) const;
    int partEnd(int part) const;
    ZPoint2D mid(int a, int b) const;
};
