// The highlights of a picked shapefile record (white, above the layer) and
// of the records that share its "Identify By" value (grey), and the yellow
// label of the record under the resting mouse.
#include "layers/shapefiles/VShapefile.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "canvas/XMapTool.h"
#include "framework/labelQuads.h"
#include "layers/shapefiles/ShapeClassifier.h"
#include "layers/shapefiles/ShapePoint.h"
#include "layers/shapefiles/ShapePoly.h"
#include "layers/shapefiles/ZShapeData.h"

#include <vtkActor.h>
#include <vtkCellArray.h>
#include <vtkFloatArray.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>

#include <algorithm>

namespace {

// The group is drawn in grey 0.6 and the picked record in white; the picked record is lifted 200
// units and line and polygon groups 100, so the picked record lies above its group.
constexpr double ShapeGroupGrey = 0.6;
constexpr double ShapeHighlightOpacity = 50.0;
constexpr double ShapePickLift = 200.0;
constexpr double ShapeGroupLift = 100.0;
constexpr double ShapeProbeLabelOpacity = 0.95;

// Textured squares of the half width over the points, at height z.
vtkSmartPointer<vtkPolyData> shapeSquares(const QList<const ShapePoint*>& centres, double h, double z)
{
    // The squares carry no scalars, so the highlight actor's grey colours them; the corner order
    // matches the geometry pass.
    auto points = vtkSmartPointer<vtkPoints>::New();
    points->SetDataTypeToDouble();
    auto coords = vtkSmartPointer<vtkFloatArray>::New();
    coords->SetNumberOfComponents(2);
    auto cells = vtkSmartPointer<vtkCellArray>::New();
    static const float corners[4][2] = { { 0, 1 }, { 1, 1 }, { 1, 0 }, { 0, 0 } };
    for (const ShapePoint* p : centres) {
        const vtkIdType first = points->InsertNextPoint(p->m_X - h, p->m_Y + h, z);
        points->InsertNextPoint(p->m_X + h, p->m_Y + h, z);
        points->InsertNextPoint(p->m_X + h, p->m_Y - h, z);
        points->InsertNextPoint(p->m_X - h, p->m_Y - h, z);
        for (const auto& corner : corners)
            coords->InsertNextTypedTuple(corner);
        const vtkIdType square[4] = { first, first + 1, first + 2, first + 3 };
        cells->InsertNextCell(4, square);
    }
    auto data = vtkSmartPointer<vtkPolyData>::New();
    data->SetPoints(points);
    data->SetPolys(cells);
    data->GetPointData()->SetTCoords(coords);
    return data;
}

// Every part of the shapes as a polyline at height z.
vtkSmartPointer<vtkPolyData> shapeOutlines(const QList<const ShapePoly*>& shapes, double z)
{
    auto points = vtkSmartPointer<vtkPoints>::New();
    points->SetDataTypeToDouble();
    auto lines = vtkSmartPointer<vtkCellArray>::New();
    for (const ShapePoly* poly : shapes) {
        const vtkIdType b = points->GetNumberOfPoints();
        for (const QPointF& p : poly->m_Points)
            points->InsertNextPoint(p.x(), p.y(), z);
        for (int part = 0; part < poly->numParts(); ++part) {
            // Both ends are clamped, the end to at least the start, so a part table that runs
            // backwards gives an empty part instead of a negative count.
            const int from = std::clamp(poly->m_Parts.at(part), 0, poly->numPoints());
            const int to = part + 1 < poly->numParts() ? std::clamp(poly->m_Parts.at(part + 1), from, poly->numPoints())
                                                       : poly->numPoints();
            if (to - from < 2)
                continue;
            lines->InsertNextCell(to - from);
            for (int k = from; k < to; ++k)
                lines->InsertCellPoint(b + k);
        }
    }
    auto data = vtkSmartPointer<vtkPolyData>::New();
    data->SetPoints(points);
    data->SetLines(lines);
    return data;
}

} // namespace

QString VShapefile::identifyText(int record) const
{
    // simplified trims and collapses inner whitespace, so "  A  B " and "A B" fall in the same
    // group.
    return m_Data->attributeValue(m_Data->m_IdentifyField, record).simplified();
}

void VShapefile::storeHighlight(vtkPolyData* data, double grey, double lineWidth, vtkTexture* texture, int slot,
    bool render)
{
    if (!g_AppData)
        return;
    // Callers use slot 1 for the group and slot 2 for the picked record.
    vtkProp*& stored = slot == 1 ? g_AppData->m_HighlightActor1 : g_AppData->m_HighlightActor2;
    // A highlight still in the slot is replaced, never left on the map.
    if (stored) {
        removeProp(stored, g_AppData->m_Renderer, false);
        stored->Delete();
    }
    stored = createActor(data, ShapeHighlightOpacity, lineWidth, 65535, false, grey, grey, grey, 0.0, 0.0, 0.0,
        texture);
    addProp(stored, g_AppData->m_Renderer, render);
}

void VShapefile::highlightPointGroup(const QString& group, double z)
{
    const double size = m_Data->m_SymbolSizes[std::clamp(m_Data->m_PointSizeIndex, 0, ZShapeData::SymbolSizeCount - 1)];
    const double p = unitsPerPixel(z);
    const ShapeClassifier classes(*m_Data);
    QList<const ShapePoint*> members;
    const auto& shapes = m_Data->m_Shapes;
    for (int r = 0; r < int(shapes.size()); ++r) {
        const ShapePoint* point = shapes[size_t(r)]->point();
        // Only point records of a shown class join the group.
        if (point && classes.classOf(r) >= 0.0f && identifyText(r) == group)
            members << point;
    }
    const int symbol = std::clamp(m_Data->m_PointSymbol, 0, SymbolTextureCount - 1);
    // The group's squares grow three pixels past the symbol: 2 units per pixel and size 8 give
    // max(3, 16) + 6 = 22 units.
    storeHighlight(shapeSquares(members, std::max(3.0, p * size) + 3.0 * p, z), ShapeGroupGrey, 1.0,
        m_SymbolTextures[symbol], 1, false);
}

void VShapefile::highlightPoint(int record, double z)
{
    const double size = m_Data->m_SymbolSizes[std::clamp(m_Data->m_PointSizeIndex, 0, ZShapeData::SymbolSizeCount - 1)];
    const double lifted = z + ShapePickLift;
    // The scale is taken at the lifted height, and the square grows four pixels, one more than the
    // group's, so it rims the grey one.
    const double p = unitsPerPixel(lifted);
    const int symbol = std::clamp(m_Data->m_PointSymbol, 0, SymbolTextureCount - 1);
    storeHighlight(shapeSquares({ m_Data->m_Shapes[size_t(record)]->point() }, std::max(3.0, p * size) + 4.0 * p,
                       lifted),
        1.0, 1.0, m_SymbolTextures[symbol], 2, false);
}

QList<const ShapePoly*> VShapefile::polyGroup(const QString& group) const
{
    QList<const ShapePoly*> members;
    const auto& shapes = m_Data->m_Shapes;
    for (int r = 0; r < int(shapes.size()); ++r) {
        const ShapePoly* poly = shapes[size_t(r)]->poly();
        // Unlike the point group, line and polygon groups ignore the classes.
        if (poly && poly->numPoints() > 0 && identifyText(r) == group)
            members << poly;
    }
    return members;
}

void VShapefile::highlightPolylineGroup(const QString& group, double z)
{
    // Line highlights are one pixel wider than the layer's lines.
    storeHighlight(shapeOutlines(polyGroup(group), z + ShapeGroupLift), ShapeGroupGrey, m_Data->m_LineWeight + 1,
        nullptr, 1, false);
}

void VShapefile::highlightPolyline(int record, double z)
{
    storeHighlight(shapeOutlines({ m_Data->m_Shapes[size_t(record)]->poly() }, z + ShapePickLift), 1.0,
        m_Data->m_LineWeight + 1, nullptr, 2, false);
}

void VShapefile::highlightPolygonGroup(const QString& group, double z)
{
    // Polygon highlights are outlines of width 3 only, without a fill.
    storeHighlight(shapeOutlines(polyGroup(group), z + ShapeGroupLift), ShapeGroupGrey, 3.0, nullptr, 1, false);
}

void VShapefile::highlightPolygon(int record, double z)
{
    storeHighlight(shapeOutlines({ m_Data->m_Shapes[size_t(record)]->poly() }, z + ShapePickLift), 1.0, 3.0, nullptr,
        2, false);
}

void VShapefile::highlightFeature(const QString& featureId, bool render)
{
    if (!m_Data->m_Pickable || !g_AppData)
        return;
    bool ok = false;
    // The id is read as the decimal record index that pickedFeatureId produces; text that is no
    // number or an index out of range is ignored.
    const int r = featureId.toInt(&ok);
    if (!ok || r < 0 || r >= int(m_Data->m_Shapes.size()))
        return;
    const QString group = identifyText(r);
    const ShapeRecord& record = *m_Data->m_Shapes[size_t(r)];
    const double z = layerHeight();
    // The group goes first, then the picked record, each into its own slot without rendering; one
    // render at the end shows both.
    if (record.point() && ShapeRecord::isPointType(record.m_ShapeType)) {
        highlightPointGroup(group, z);
        highlightPoint(r, z);
    } else if (record.poly() && ShapeRecord::isPolyLineType(record.m_ShapeType)) {
        highlightPolylineGroup(group, z);
        highlightPolyline(r, z);
    } else if (record.poly() && ShapeRecord::isPolygonType(record.m_ShapeType)) {
        highlightPolygonGroup(group, z);
        highlightPolygon(r, z);
    } else {
        // A record without drawable geometry leaves the previous highlights in place.
        return;
    }
    if (render) {
        if (g_AppData->m_Renderer)
            g_AppData->m_Renderer->ResetCameraClippingRange();
        if (g_AppData->m_RenderWindow)
            g_AppData->m_RenderWindow->Render();
    }
}

bool VShapefile::onFeaturePicked(const QString& featureId)
{
    XCanvas3D* canvas = g_AppData ? g_AppData->m_Canvas : nullptr;
    if (!canvas)
        return false;
    // The previous probe label is taken away first, so it is gone even when no new one is shown.
    XUtility::removePropsFromRenderer(canvas->m_ProbeProps, g_AppData->m_Renderer, false);
    // Label display 3 shows no probe label.
    if (m_Data->m_LabelDisplay == 3)
        return false;
    bool ok = false;
    const int r = featureId.toInt(&ok);
    if (!ok || r < 0 || r >= int(m_Data->m_Shapes.size()) || !m_Data->m_ShowLabels)
        return false;
    const QString text = labelText(r);
    if (text.isEmpty())
        return false;
    const double z = layerHeight();
    // The scale is at least 0.1 map units per pixel.
    const double s = std::max(0.1, unitsPerPixel(z));
    // The label sits 6 pixels right of and 15 pixels above the mouse: at 2 units per pixel, 12 and
    // 30 map units.
    double anchor[3] = { g_MouseWorldX + 6.0 * s, g_MouseWorldY + 15.0 * s, z };
    double yellow[3] = { 1.0, 1.0, 0.0 };
    addTextLabel(canvas->m_ProbeProps, text, anchor, s, g_AppData->m_Font, g_AppData->m_FontTexture, yellow,
        ShapeProbeLabelOpacity);
    XUtility::addPropsToRenderer(canvas->m_ProbeProps, g_AppData->m_Renderer, false);
    if (g_AppData->m_Renderer)
        g_AppData->m_Renderer->ResetCameraClippingRange();
    if (g_AppData->m_RenderWindow)
        g_AppData->m_RenderWindow->Render();
    return true;
}
