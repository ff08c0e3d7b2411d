// Shapefile layers made in memory for tests.
#include "support/ShapeTestLayer.h"

#include "layers/shapefiles/ShapeRecord.h"
#include "layers/shapefiles/ShapePoint.h"
#include "layers/shapefiles/ShapePoly.h"
#include "layers/shapefiles/ZShapeData.h"

#include <algorithm>
#include <cmath>

namespace {
void finishTestLayer(ZShapeData& data, std::unique_ptr<ShapeRecord> record)
{
    // Records are numbered from 1 in the order they are appended.
    record->m_RecordNumber = int(data.m_Shapes.size()) + 1;
    // A Null record leaves the layer's type alone, so the layer keeps the type of the last
    // non-Null record.
    if (record->m_ShapeType != ShapeRecord::Null)
        data.m_ShapeType = record->m_ShapeType;
    data.m_Shapes.push_back(std::move(record));
    data.m_RecordCount = int(data.m_Shapes.size());
    // The extent is recomputed after every append.
    data.UpdateExtent();
}
} // namespace

void ShapeTestLayer::addPoint(ZShapeData& data, double x, double y)
{
    auto record = std::make_unique<ShapeRecord>();
    record->m_ShapeType = ShapeRecord::Point;
    auto point = std::make_unique<ShapePoint>();
    point->m_X = x;
    point->m_Y = y;
    record->m_Shape = std::move(point);
    finishTestLayer(data, std::move(record));
}

void ShapeTestLayer::addPoly(ZShapeData& data, int type, const QList<QVector<QPointF>>& parts)
{
    auto record = std::make_unique<ShapeRecord>();
    record->m_ShapeType = type;
    auto poly = std::make_unique<ShapePoly>();
    // The box starts inverted so that the first point sets it; with no points it stays inverted.
    double box[4] = { 1e300, 1e300, -1e300, -1e300 };
    for (const QVector<QPointF>& part : parts) {
        // Each part starts at the index of its first point in m_Points; parts of 5 and 4 points
        // start at 0 and 5.
        poly->m_Parts.append(poly->m_Points.size());
        for (const QPointF& p : part) {
            poly->m_Points.append(p);
            box[0] = std::min(box[0], p.x());
            box[1] = std::min(box[1], p.y());
            box[2] = std::max(box[2], p.x());
            box[3] = std::max(box[3], p.y());
        }
    }
    std::copy(box, box + 4, poly->m_Box);
    record->m_Shape = std::move(poly);
    finishTestLayer(data, std::move(record));
}

void ShapeTestLayer::addNull(ZShapeData& data)
{
    auto record = std::make_unique<ShapeRecord>();
    // The shape type is left at the record's default, and the base geometry carries no
    // coordinates.
    record->m_Shape = std::make_unique<ShapeGeometry>();
    finishTestLayer(data, std::move(record));
}

QVector<QPointF> ShapeTestLayer::squareRing(double x0, double y0, double side, int count)
{
    // Clockwise: up the left edge, along the top, down the right, back along
    // the bottom; every corner is a point, the others spread over the edges.
    const QPointF corners[5] = { { x0, y0 }, { x0, y0 + side }, { x0 + side, y0 + side }, { x0 + side, y0 },
        { x0, y0 } };
    // The closing point is left out of the split. For count 9 the 8 open points give 2 per edge, a
    // corner and a midpoint each; for count 10 the first edge gets 3.
    const int open = count - 1;
    QVector<QPointF> ring;
    for (int edge = 0; edge < 4; ++edge) {
        // The remainder of open / 4 goes one point each to the first edges.
        const int onEdge = open / 4 + (edge < open % 4 ? 1 : 0);
        for (int i = 0; i < onEdge; ++i)
            ring.append(corners[edge] + double(i) / onEdge * (corners[edge + 1] - corners[edge]));
    }
    // Repeating the first point closes the ring, which makes count points in all.
    ring.append(ring.first());
    return ring;
}

QVector<QPointF> ShapeTestLayer::straightLine(double x0, double y0, double step, int count, double angle)
{
    // The angle is turned from degrees to radians, and point 0 is (x0, y0) itself.
    const double radians = angle * M_PI / 180.0;
    QVector<QPointF> line;
    for (int i = 0; i < count; ++i)
        line.append(QPointF(x0 + i * step * std::cos(radians), y0 + i * step * std::sin(radians)));
    return line;
}
