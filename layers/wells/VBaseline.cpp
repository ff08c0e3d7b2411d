// The baseline map visual: polylines and vertex markers of a well
// collection's cross-section baselines, and the vertex drag that moves,
// snaps and splits them.
#include "layers/wells/VBaseline.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "layers/wells/CrossSectionBaseline.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"

#include <vtkCellArray.h>
#include <vtkFloatArray.h>
#include <vtkLookupTable.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>
#include <vtkTexture.h>

#include <algorithm>

// The lookup table is made here and deleted in the destructor. The marker texture may be null when
// loading fails.
VBaseline::VBaseline(XStationItem* item, ZStationData* data)
    : VObject(data)
    , m_LookupTable(vtkLookupTable::New())
    , m_MarkerTexture(XUtility::loadTexture(QStringLiteral(":/images/dot.png")))
    , m_Item(item)
{
    m_OwnerItem = item;
}

VBaseline::~VBaseline()
{
    if (m_MarkerTexture)
        m_MarkerTexture->Delete();
    m_LookupTable->Delete();
}

QString VBaseline::className()
{
    return QStringLiteral("VBaseline");
}

// Null when the owner is not a well collection; every method that reads baselines then returns
// early.
ZStationData* VBaseline::collection() const
{
    return dynamic_cast<ZStationData*>(m_Owner);
}

double VBaseline::markerHalfSide() const
{
    // World units per pixel at the line depth, floored at 0.5, so the half side is never below 5
    // units. With no canvas the floor applies, and 3 units per pixel gives 30.
    const double perPixel = g_AppData && g_AppData->m_Canvas ? g_AppData->m_Canvas->worldUnitsPerPixel(LineDepth) : 0.0;
    return MarkerHalfPixels * std::max(0.5, perPixel);
}

// Vertices are numbered across the visible baselines in list order, and hidden ones are skipped.
// Example: visible baselines of 3 and 5 vertices make global vertex 4 local vertex 1 of the
// second. Numbers past the last visible vertex, or negative ones, give null.
CrossSectionBaseline* VBaseline::baselineOfVertex(int vertex, int* local) const
{
    ZStationData* data = collection();
    if (!data || vertex < 0)
        return nullptr;
    int first = 0;
    for (CrossSectionBaseline* baseline : qAsConst(data->m_Baselines)) {
        if (!baseline->m_Visible)
            continue;
        const int count = baseline->m_Vertices.size();
        if (vertex < first + count) {
            if (local)
                *local = vertex - first;
            return baseline;
        }
        first += count;
    }
    return nullptr;
}

QString VBaseline::pickedFeatureId(vtkProp* prop, vtkIdType cellId)
{
    // The prop is not consulted: the cell id is taken as the global vertex number, which matches
    // buildMarkers() adding one square per vertex in the same order.
    Q_UNUSED(prop);
    const CrossSectionBaseline* baseline = baselineOfVertex(static_cast<int>(cellId), nullptr);
    return baseline ? baseline->m_id : QString();
}

void VBaseline::updateLookupTable()
{
    ZStationData* data = collection();
    const int n = data ? data->m_Baselines.size() : 0;
    // With no baselines the table is left as it was.
    if (n == 0)
        return;
    // Hidden baselines keep their slot (and its old colour), so every
    // baseline's scalar, its list position, finds its own colour.
    m_LookupTable->SetNumberOfTableValues(n);
    for (int i = 0; i < n; ++i) {
        const CrossSectionBaseline* baseline = data->m_Baselines.at(i);
        if (baseline->m_Visible) {
            const QColor& c = baseline->m_Color;
            m_LookupTable->SetTableValue(i, c.redF(), c.greenF(), c.blueF(), 1.0);
        }
    }
    // A range of 0 .. n - 1 maps scalar b straight onto entry b, the colour of the baseline at
    // list position b.
    m_LookupTable->SetTableRange(0.0, n - 1);
    m_LookupTable->Build();
}

bool VBaseline::Build()
{
    // All four collections are emptied first, so each early return below leaves no baseline props.
    for (vtkPropCollection* props : { m_MainProps, m_SecondProps, m_OverlayProps, m_FourthProps })
        props->RemoveAllItems();
    ZStationData* data = collection();
    // False only when there is no collection; an empty or hidden set of baselines still counts as
    // built.
    if (!data)
        return false;
    if (data->m_Baselines.isEmpty() || !data->m_BaselinesVisible)
        return true;
    const double h = markerHalfSide();
    // Zoomed out this far the baselines would be specks: leave them out.
    if (h / MarkerHalfPixels >= 10000.0)
        return true;

    // Vertices on wells follow the wells, in case a well moved since the
    // last geometry update.
    for (CrossSectionBaseline* baseline : qAsConst(data->m_Baselines)) {
        if (!baseline->m_Visible)
            continue;
        // m_WellVertex maps a well id to a vertex index. Wells no longer in the collection and
        // indices outside the vertex list are skipped.
        for (auto it = baseline->m_WellVertex.constBegin(); it != baseline->m_WellVertex.constEnd(); ++it) {
            const auto well = data->m_Wells.constFind(QString::number(it.key()));
            if (well == data->m_Wells.constEnd() || it.value() < 0 || it.value() >= baseline->m_Vertices.size())
                continue;
            baseline->m_Vertices[it.value()].m_X = well->MapX;
            baseline->m_Vertices[it.value()].m_Y = well->MapY;
        }
    }
    // Lines and markers both go into m_MainProps, so takeOffMap() removes both.
    buildLines(data);
    if (data->m_ShowBaselineVertices)
        buildMarkers(data, h);
    return true;
}

void VBaseline::buildLines(ZStationData* data)
{
    auto points = vtkSmartPointer<vtkPoints>::New();
    points->SetDataTypeToDouble();
    auto scalars = vtkSmartPointer<vtkFloatArray>::New();
    auto lines = vtkSmartPointer<vtkCellArray>::New();
    for (int b = 0; b < data->m_Baselines.size(); ++b) {
        const CrossSectionBaseline* baseline = data->m_Baselines.at(b);
        if (!baseline->m_Visible || baseline->m_Vertices.isEmpty())
            continue;
        // One polyline cell per visible, non-empty baseline, followed by exactly that many point
        // ids.
        lines->InsertNextCell(baseline->m_Vertices.size());
        for (const ZVertex2D& vertex : baseline->m_Vertices) {
            lines->InsertCellPoint(points->InsertNextPoint(vertex.m_X, vertex.m_Y, LineDepth));
            // Each point carries its baseline's position in the full list, hidden baselines
            // included, to match the lookup table slots.
            scalars->InsertNextValue(static_cast<float>(b));
        }
    }
    // No actor is made when no baseline has vertices.
    if (points->GetNumberOfPoints() == 0)
        return;
    auto polyData = vtkSmartPointer<vtkPolyData>::New();
    polyData->SetPoints(points);
    polyData->SetLines(lines);
    polyData->GetPointData()->SetScalars(scalars);
    addRangedPolyDataActor(polyData, m_MainProps, m_LookupTable, data->m_BaselineOpacity, data->m_BaselineWidth, 0.0f,
        0.0f, 0.0, 0.0, 0.0, nullptr, false, false);
}

void VBaseline::buildMarkers(ZStationData* data, double h)
{
    auto points = vtkSmartPointer<vtkPoints>::New();
    points->SetDataTypeToDouble();
    auto coords = vtkSmartPointer<vtkFloatArray>::New();
    coords->SetNumberOfComponents(2);
    auto squares = vtkSmartPointer<vtkCellArray>::New();
    // The corner offsets and texture coordinates run in the same order, so each corner of the
    // square gets the matching corner of the image.
    static const float corners[4][2] = { { -1, 1 }, { 1, 1 }, { 1, -1 }, { -1, -1 } };
    static const float texture[4][2] = { { 0, 1 }, { 1, 1 }, { 1, 0 }, { 0, 0 } };
    for (const CrossSectionBaseline* baseline : qAsConst(data->m_Baselines)) {
        if (!baseline->m_Visible)
            continue;
        for (int j = 0; j < baseline->m_Vertices.size(); ++j) {
            // The first vertex stands out; handles are smaller than corners.
            const double hj = j == 0 ? 1.2 * h : (j % 2 == 1 ? 0.7 * h : h);
            const ZVertex2D& vertex = baseline->m_Vertices.at(j);
            vtkIdType ids[4];
            for (int k = 0; k < 4; ++k) {
                ids[k] = points->InsertNextPoint(vertex.m_X + corners[k][0] * hj, vertex.m_Y + corners[k][1] * hj,
                    MarkerDepth);
                coords->InsertNextTuple(texture[k]);
            }
            squares->InsertNextCell(4, ids);
        }
    }
    if (points->GetNumberOfPoints() == 0)
        return;
    auto polyData = vtkSmartPointer<vtkPolyData>::New();
    polyData->SetPoints(points);
    polyData->SetPolys(squares);
    polyData->GetPointData()->SetTCoords(coords);
    addScalarActor(polyData, m_MainProps, data->m_BaselineOpacity, 0.0, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0, m_MarkerTexture,
        true, false, false);
}

bool VBaseline::Rebuild(bool render, bool unused)
{
    Q_UNUSED(unused);
    // The lookup table is refreshed before Build() so the new lines take the current colours.
    updateLookupTable();
    // False when there is no collection; the render step is then skipped.
    if (!collection() || !Build())
        return false;
    if (render && g_AppData && g_AppData->m_Renderer) {
        g_AppData->m_Renderer->ResetCameraClippingRange();
        if (g_AppData->m_RenderWindow)
            g_AppData->m_RenderWindow->Render();
    }
    return true;
}

void VBaseline::takeOffMap()
{
    // Only the main props go to and from the renderer here; the others are emptied by the next
    // Build().
    if (g_AppData && g_AppData->m_Renderer)
        removeProps(m_MainProps, g_AppData->m_Renderer, false);
    m_MainProps->RemoveAllItems();
}

void VBaseline::putBackOnMap()
{
    // Build() refills the main props before they are handed back to the renderer.
    Build();
    if (!g_AppData || !g_AppData->m_Renderer)
        return;
    addProps(m_MainProps, g_AppData->m_Renderer, false);
    g_AppData->m_Renderer->ResetCameraClippingRange();
    if (g_AppData->m_RenderWindow)
        g_AppData->m_RenderWindow->Render();
}

void VBaseline::centreHandlesAround(CrossSectionBaseline* baseline, int j)
{
    QList<ZVertex2D>& v = baseline->m_Vertices;
    // Each handle moves only when the corner beyond it exists. Example: corners at (0,0) and
    // (10,0) put the handle between them at (5,0) when either corner moves.
    if (j - 2 >= 0) {
        v[j - 1].m_X = (v[j - 2].m_X + v[j].m_X) / 2.0;
        v[j - 1].m_Y = (v[j - 2].m_Y + v[j].m_Y) / 2.0;
    }
    if (j + 2 < v.size()) {
        v[j + 1].m_X = (v[j].m_X + v[j + 2].m_X) / 2.0;
        v[j + 1].m_Y = (v[j].m_Y + v[j + 2].m_Y) / 2.0;
    }
}

bool VBaseline::moveVertex(int vertex, double* position)
{
    ZStationData* data = collection();
    if (!data)
        return true;
    // The props leave the renderer before the geometry changes and come back rebuilt by
    // putBackOnMap().
    takeOffMap();
    int j = -1;
    if (CrossSectionBaseline* baseline = baselineOfVertex(vertex, &j)) {
        // No pulling back onto the wells while the user drags.
        baseline->m_WellVertex.clear();
        baseline->m_Vertices[j].m_X = position[0];
        baseline->m_Vertices[j].m_Y = position[1];
        // Only a corner marks the profile outdated and recentres its handles; a dragged handle
        // moves alone.
        if (j % 2 == 0) {
            baseline->m_ProfileOutdated = true;
            centreHandlesAround(baseline, j);
        }
    }
    data->computeBaselineExtent();
    putBackOnMap();
    return true;
}

bool VBaseline::commitVertexMove(int vertex, double* position)
{
    // The vertex already stands where the last moveVertex() put it.
    Q_UNUSED(position);
    ZStationData* data = collection();
    if (!data)
        return false;
    takeOffMap();
    const double r = markerHalfSide();
    bool split = false;
    int j = -1;
    if (CrossSectionBaseline* baseline = baselineOfVertex(vertex, &j)) {
        baseline->m_ProfileOutdated = true;
        QList<ZVertex2D>& v = baseline->m_Vertices;
        // The vertex is detached first. The first selected well in map order strictly within the
        // marker's half side then replaces it with that well's id and position.
        v[j].m_WellID = 0;
        for (const WellData& well : qAsConst(data->m_Wells)) {
            const double dx = well.MapX - v[j].m_X;
            const double dy = well.MapY - v[j].m_Y;
            if (!well.Selected || dx * dx + dy * dy >= r * r)
                continue;
            v[j] = ZVertex2D(well.WellID, well.MapX, well.MapY);
            if (j % 2 == 0)
                centreHandlesAround(baseline, j);
            break;
        }
        // Runs for a handle that has a vertex after it, snapped or not. m1 and m2 are both
        // computed from the indices before either insert.
        if (j % 2 == 1 && j + 1 < v.size()) {
            // The dropped handle becomes a corner with new handles on both
            // sides.
            const ZVertex2D m1(0, (v[j - 1].m_X + v[j].m_X) / 2.0, (v[j - 1].m_Y + v[j].m_Y) / 2.0);
            const ZVertex2D m2(0, (v[j].m_X + v[j + 1].m_X) / 2.0, (v[j].m_Y + v[j + 1].m_Y) / 2.0);
            // Example: [C0, H1, C2] with H1 dropped becomes [C0, m1, H1, m2, C2]. The old handle
            // is now at an even index, and corners stay even.
            v.insert(j, m1);
            v.insert(j + 2, m2);
            split = true;
        }
    }
    data->computeBaselineExtent();
    // Runs after the new vertices and extent are in place, before the props are rebuilt.
    data->updateBaselines();
    putBackOnMap();
    return split;
}
