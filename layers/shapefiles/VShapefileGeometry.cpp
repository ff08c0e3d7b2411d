// The geometry passes of the shapefile visual: point symbols as textured
// squares, line parts as polylines and polygon rings as filled polygons with
// outlines, thinned with Douglas-Peucker to what a pixel can show.
#include "layers/shapefiles/VShapefile.h"

#include "framework/Douglas_Peucker.h"
#include "layers/shapefiles/ShapeClassifier.h"
#include "layers/shapefiles/ShapePoint.h"
#include "layers/shapefiles/ShapePoly.h"
#include "layers/shapefiles/ZShapeData.h"

#include <vtkCellArray.h>
#include <vtkFloatArray.h>
#include <vtkIdList.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>
#include <vtkTriangleFilter.h>

#include <algorithm>
#include <vector>

namespace {

// Ring and part lengths above which the outline is thinned.
constexpr int ShapeRingSimplifyAbove = 200;
// Lines are thinned only above 100 points and rings only above 200.
constexpr int ShapeLineSimplifyAbove = 100;

// The point-id span of part j of a poly record whose first point has id b.
void shapePartSpan(const ShapePoly& poly, int part, vtkIdType b, vtkIdType* from, vtkIdType* to)
{
    const int start = poly.m_Parts.at(part);
    // A part ends where the next begins, the last at the record's end; both ends are clamped into
    // 0..numPoints and shifted by b. Parts {0, 5} of a 9-point record with b = 100 give [100, 105)
    // and [105, 109).
    const int end = part + 1 < poly.numParts() ? poly.m_Parts.at(part + 1) : poly.numPoints();
    *from = b + std::clamp(start, 0, poly.numPoints());
    *to = b + std::clamp(end, 0, poly.numPoints());
}

// The points of [from, to) that Douglas-Peucker keeps at the tolerance, as
// ids (the record's first point having id b).
void shapeKeptIds(const ShapePoly& poly, vtkIdType b, vtkIdType from, vtkIdType to, double tolerance,
                  std::vector<int>& keep, vtkIdList* ids)
{
    // offset is the part's first point within the record, so the callback's i reads the record's
    // point offset + i.
    const int n = int(to - from);
    const int offset = int(from - b);
    // The caller's vector is reused across parts; assign resets all n flags to 0 before the
    // marking.
    keep.assign(size_t(n), 0);
    Douglas_Peucker::markKept(
        n,
        [&poly, offset](int i, double& x, double& y) {
            const QPointF& p = poly.m_Points.at(offset + i);
            x = p.x();
            y = p.y();
        },
        keep.data(), tolerance);
    // The list is emptied first, then filled with the kept ids in their original order.
    ids->Reset();
    for (int i = 0; i < n; ++i) {
        if (keep[size_t(i)])
            ids->InsertNextId(from + i);
    }
}

void shapeRunIds(vtkIdType from, vtkIdType to, vtkIdList* ids)
{
    // Every id of [from, to) in order, with no thinning.
    ids->SetNumberOfIds(to - from);
    for (vtkIdType id = from; id < to; ++id)
        ids->SetId(id - from, id);
}

} // namespace

bool VShapefile::buildPoints(const ShapeClassifier& classes)
{
    m_PointCount = 0;
    const auto& shapes = m_Data->m_Shapes;
    if (shapes.empty())
        return false;
    const double z = layerHeight();
    // An out-of-range size or symbol index is clamped into its table instead of indexing past it.
    const int sizeIndex = std::clamp(m_Data->m_PointSizeIndex, 0, ZShapeData::SymbolSizeCount - 1);
    // The half width is the symbol size in pixels turned into map units, at least 3 units: 2 units
    // per pixel and size 8 give 16, 0.1 units per pixel give 0.8 and so 3.
    const double h = double(float(std::max(3.0, unitsPerPixel(z) * m_Data->m_SymbolSizes[sizeIndex])));

    auto points = vtkSmartPointer<vtkPoints>::New();
    points->SetDataTypeToDouble();
    auto coords = vtkSmartPointer<vtkFloatArray>::New();
    coords->SetNumberOfComponents(2);
    auto scalars = vtkSmartPointer<vtkFloatArray>::New();
    auto cells = vtkSmartPointer<vtkCellArray>::New();
    // Switches off VTK's warning display for the whole program.
    vtkObject::GlobalWarningDisplayOff();

    // Texture corners follow the four points below: top-left, top-right, bottom-right,
    // bottom-left, so the image stands upright on the square.
    static const float corners[4][2] = { { 0, 1 }, { 1, 1 }, { 1, 0 }, { 0, 0 } };
    for (int r = 0; r < int(shapes.size()); ++r) {
        ShapePoint* point = shapes[size_t(r)]->point();
        if (!point || !ShapeRecord::isPointType(shapes[size_t(r)]->m_ShapeType))
            continue;
        const float c = classes.classOf(r);
        // m_Outside and m_Drawn are stored in the shape for the label pass; record 0 is drawn
        // whenever its class is shown, even outside the view.
        point->m_Outside = pointOutside(point->m_X, point->m_Y);
        point->m_Drawn = c >= 0.0f && (r == 0 || !point->m_Outside);
        if (!point->m_Drawn)
            continue;
        const double x = point->m_X;
        const double y = point->m_Y;
        // Each point becomes four points and one square; its range covers the four ids, so the
        // third drawn point gets ids 8..11.
        const vtkIdType first = points->InsertNextPoint(x - h, y + h, z);
        points->InsertNextPoint(x + h, y + h, z);
        points->InsertNextPoint(x + h, y - h, z);
        points->InsertNextPoint(x - h, y - h, z);
        for (const auto& corner : corners) {
            coords->InsertNextTypedTuple(corner);
            scalars->InsertNextValue(c);
        }
        const vtkIdType square[4] = { first, first + 1, first + 2, first + 3 };
        cells->InsertNextCell(4, square);
        m_RecordRanges.push_back({ int(first), int(first + 3), r });
        ++m_PointCount;
    }
    // Nothing drawn leaves m_Mapper null and the ranges empty, so picks return nothing.
    if (m_PointCount == 0)
        return true;

    auto data = vtkSmartPointer<vtkPolyData>::New();
    data->SetPoints(points);
    data->SetPolys(cells);
    data->GetPointData()->SetTCoords(coords);
    data->GetPointData()->SetScalars(scalars);
    const int symbol = std::clamp(m_Data->m_PointSymbol, 0, SymbolTextureCount - 1);
    addGeometryActor(data, 0.0, m_SymbolTextures[symbol], false);
    return true;
}

int VShapefile::addPolyRecords(bool polygons, const ShapeClassifier& classes, float z, vtkPoints* points,
    vtkFloatArray* scalars, const std::function<void(const ShapePoly&, vtkIdType)>& cells)
{
    int drawn = 0;
    const auto& shapes = m_Data->m_Shapes;
    for (int r = 0; r < int(shapes.size()); ++r) {
        ShapePoly* poly = shapes[size_t(r)]->poly();
        const int type = shapes[size_t(r)]->m_ShapeType;
        if (!poly || !(polygons ? ShapeRecord::isPolygonType(type) : ShapeRecord::isPolyLineType(type)))
            continue;
        // m_Drawn records only the view test; a record of a hidden class keeps it set yet adds
        // nothing.
        poly->m_Drawn = r == 0 || !boxOutside(poly->m_Box);
        const float c = poly->m_Drawn ? classes.classOf(r) : -1.0f;
        // Records without points are skipped, so no range ends before it starts.
        if (c < 0.0f || poly->numPoints() == 0)
            continue;
        // All of a record's points are appended unthinned, so point index i of the record has id b
        // + i, which the cells callback and the range both rely on.
        const vtkIdType b = points->GetNumberOfPoints();
        for (const QPointF& p : qAsConst(poly->m_Points)) {
            points->InsertNextPoint(p.x(), p.y(), z);
            scalars->InsertNextValue(c);
        }
        cells(*poly, b);
        // The range covers every point even when thinning drops some, so any cell's first point
        // lies in it: b = 40 with 10 points gives 40..49.
        m_RecordRanges.push_back({ int(b), int(b + poly->numPoints() - 1), r });
        ++drawn;
    }
    return drawn;
}

bool VShapefile::buildPolylines(const ShapeClassifier& classes)
{
    m_LineCount = 0;
    if (m_Data->m_Shapes.empty())
        return false;
    const float z = float(layerHeight());
    // Lines are thinned to two pixels: 0.5 map units per pixel give a tolerance of 1.0.
    const double tolerance = 2.0 * unitsPerPixel(z);

    auto points = vtkSmartPointer<vtkPoints>::New();
    auto scalars = vtkSmartPointer<vtkFloatArray>::New();
    auto lines = vtkSmartPointer<vtkCellArray>::New();
    auto ids = vtkSmartPointer<vtkIdList>::New();
    std::vector<int> keep;
    m_LineCount = addPolyRecords(false, classes, z, points, scalars, [&](const ShapePoly& poly, vtkIdType b) {
        for (int part = 0; part < poly.numParts(); ++part) {
            vtkIdType from, to;
            shapePartSpan(poly, part, b, &from, &to);
            const int n = int(to - from);
            // A part of fewer than two points makes no line.
            if (n < 2)
                continue;
            // A tolerance of 0 keeps every point.
            if (n > ShapeLineSimplifyAbove && tolerance > 0.0)
                shapeKeptIds(poly, b, from, to, tolerance, keep, ids);
            else
                shapeRunIds(from, to, ids);
            lines->InsertNextCell(ids);
        }
    });
    if (m_LineCount == 0)
        return true;

    auto data = vtkSmartPointer<vtkPolyData>::New();
    data->SetPoints(points);
    data->SetLines(lines);
    data->GetPointData()->SetScalars(scalars);
    addGeometryActor(data, m_Data->m_LineWeight, nullptr, true);
    return true;
}

bool VShapefile::buildPolygons(const ShapeClassifier& classes)
{
    m_PolygonCount = 0;
    if (m_Data->m_Shapes.empty())
        return false;
    const float z = float(layerHeight());
    // Rings are thinned to one pixel, half the line tolerance.
    const double tolerance = unitsPerPixel(z);
    const bool fill = m_Data->m_FillPolygon;

    auto points = vtkSmartPointer<vtkPoints>::New();
    auto scalars = vtkSmartPointer<vtkFloatArray>::New();
    auto outlines = vtkSmartPointer<vtkCellArray>::New();
    auto polygons = vtkSmartPointer<vtkCellArray>::New();
    auto ids = vtkSmartPointer<vtkIdList>::New();
    std::vector<int> keep;
    // Every ring is a filled polygon of its own with its outline: holes are
    // filled like outer rings.
    m_PolygonCount = addPolyRecords(true, classes, z, points, scalars, [&](const ShapePoly& poly, vtkIdType b) {
        for (int part = 0; part < poly.numParts(); ++part) {
            vtkIdType from, to;
            shapePartSpan(poly, part, b, &from, &to);
            const int n = int(to - from);
            // A part of fewer than three points makes no ring.
            if (n < 3)
                continue;
            // The closing point is left out of the thinning so that it runs on the open ring; a
            // 301-point ring is thinned as 300 points.
            if (n - 1 > ShapeRingSimplifyAbove && tolerance > 0.0) {
                shapeKeptIds(poly, b, from, to - 1, tolerance, keep, ids);
                // A ring thinned below three points is dropped with its outline.
                if (ids->GetNumberOfIds() < 3)
                    continue;
                if (fill)
                    polygons->InsertNextCell(ids);
                // InsertNextCell copies the ids, so the fill keeps the open ring while the outline
                // gets the closing id added back to close its loop.
                ids->InsertNextId(to - 1);
                outlines->InsertNextCell(ids);
                continue;
            }
            // A short ring's outline uses all its points, its closing point included.
            shapeRunIds(from, to, ids);
            outlines->InsertNextCell(ids);
            if (!fill)
                continue;
            // The closing point repeats the first: the fill leaves it out,
            // so that the triangulation sees a simple ring.
            if (poly.m_Points.at(int(to - 1 - b)) == poly.m_Points.at(int(from - b)))
                ids->SetNumberOfIds(n - 1);
            polygons->InsertNextCell(ids);
        }
    });
    if (m_PolygonCount == 0)
        return true;

    auto data = vtkSmartPointer<vtkPolyData>::New();
    data->SetPoints(points);
    data->SetLines(outlines);
    data->SetPolys(polygons);
    data->GetPointData()->SetScalars(scalars);
    // Polygons become triangles, outlines stay lines; point ids are kept,
    // so every triangle and segment leads back to its record.
    auto triangles = vtkSmartPointer<vtkTriangleFilter>::New();
    triangles->SetInputData(data);
    triangles->PassLinesOn();
    triangles->PassVertsOff();
    // Since picks read the triangle filter's output, its kept point ids let the range table map
    // triangles and segments alike.
    triangles->Update();
    addGeometryActor(triangles->GetOutput(), m_Data->m_LineWeight, nullptr, true);
    return true;
}
