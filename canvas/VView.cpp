/*
 * Draws a view's polygon from its ZViewData in the main renderer: a closed outline for each part
 * and, when enabled, a textured square on every vertex. Build() fills m_MainProps but does not
 * touch the renderer. Rebuild() and rebuildAround() handle adding to and removing from the
 * renderer. Vertex edits go through rebuildAround(), which takes the old actors off, applies the
 * change to the data, rebuilds and renders. The dot texture is loaded once per object and released
 * in the destructor.
 */
#include "canvas/VView.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "charts/ZViewData.h"

#include <vtkCellArray.h>
#include <vtkFloatArray.h>
#include <vtkGeometryFilter.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>
#include <vtkTexture.h>

#include <algorithm>

VView::VView(ZViewData* data)
    : VObject(data)
    , m_View(data)
    , m_Texture(XUtility::loadTexture(QStringLiteral(":/images/dot.png")))
{
}

VView::~VView()
{
    if (m_Texture)
        m_Texture->Delete();
}

QString VView::className()
{
    return QStringLiteral("VView");
}

QString VView::pickedFeatureId(vtkProp*, vtkIdType cellId)
{
    // The picked cell's index is returned as text. In the marker actor, cell i is the square of
    // vertex i.
    return QString::number(cellId);
}

void VView::emptyCollections()
{
    // The four collections are emptied without removing their props from any renderer. That
    // removal must already have happened, or the props stay drawn.
    for (vtkPropCollection* props : { m_MainProps, m_SecondProps, m_OverlayProps, m_FourthProps })
        props->RemoveAllItems();
}

bool VView::Build()
{
    emptyCollections();
    const QList<ZPoint2D>& v = m_View->m_Polygon.m_Points;
    const QList<int>& starts = m_View->m_Polygon.m_PartStarts;
    // A polygon with no points builds nothing but still counts as success.
    if (v.isEmpty())
        return true;

    // Outline: one closed line per part.
    auto points = vtkSmartPointer<vtkPoints>::New();
    for (const ZPoint2D& p : v)
        points->InsertNextPoint(p.x, p.y, Height);
    auto lines = vtkSmartPointer<vtkCellArray>::New();
    for (int part = 0; part < starts.size(); ++part) {
        const int s = starts[part];
        // A part ends just before the next part's start, and the last part ends at the final
        // point. For example, 8 points with starts {0, 4} give parts 0–3 and 4–7.
        const int e = part + 1 < starts.size() ? starts[part + 1] - 1 : v.size() - 1;
        // An empty part, where two starts coincide, is skipped.
        if (e < s)
            continue;
        // The first point is repeated at the end to close the ring, so the cell holds one id more
        // than the part's size. For example, part 0–3 gives the ids 0, 1, 2, 3, 0.
        lines->InsertNextCell(e - s + 2);
        for (int i = s; i <= e; ++i)
            lines->InsertCellPoint(i);
        lines->InsertCellPoint(s);
    }
    auto outline = vtkSmartPointer<vtkPolyData>::New();
    outline->SetPoints(points);
    outline->SetLines(lines);
    auto filter = vtkSmartPointer<vtkGeometryFilter>::New();
    filter->SetInputData(outline);
    filter->Update();
    const QColor& c = m_View->m_PolygonColor;
    addScalarActor(filter->GetOutput(), m_MainProps, m_View->m_Opacity, 3.0, c.red() / 255.0, c.green() / 255.0,
        c.blue() / 255.0, 0.0, 0.0, 0.0, nullptr, false, true, false);

    if (m_View->m_ShowVertices == 0)
        return true;

    // Markers: 10 pixels, never under 5 map units; midpoints 0.7 of that.
    double s = 5.0;
    if (g_AppData && g_AppData->m_Canvas)
        s = 10.0 * std::max(0.5, g_AppData->m_Canvas->worldUnitsPerPixel(Height));
    auto corners = vtkSmartPointer<vtkPoints>::New();
    auto squares = vtkSmartPointer<vtkCellArray>::New();
    auto coordinates = vtkSmartPointer<vtkFloatArray>::New();
    coordinates->SetNumberOfComponents(2);
    const float texture[4][2] = { { 0, 1 }, { 1, 1 }, { 1, 0 }, { 0, 0 } };
    for (int i = 0; i < v.size(); ++i) {
        // Odd indices get the smaller square. This relies on the points alternating with even
        // indices first.
        const double h = i % 2 ? 0.7 * s : s;
        const double x = v[i].x, y = v[i].y;
        const vtkIdType first = corners->GetNumberOfPoints();
        corners->InsertNextPoint(x - h, y + h, Height);
        corners->InsertNextPoint(x + h, y + h, Height);
        corners->InsertNextPoint(x + h, y - h, Height);
        corners->InsertNextPoint(x - h, y - h, Height);
        for (const auto& t : texture)
            coordinates->InsertNextTuple(t);
        const vtkIdType ids[4] = { first, first + 1, first + 2, first + 3 };
        squares->InsertNextCell(4, ids);
    }
    auto markers = vtkSmartPointer<vtkPolyData>::New();
    markers->SetPoints(corners);
    markers->SetPolys(squares);
    markers->GetPointData()->SetTCoords(coordinates);
    addScalarActor(markers, m_MainProps, m_View->m_Opacity, 0.0, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0, m_Texture, true, false,
        false);
    return true;
}

bool VView::Rebuild(bool render, bool)
{
    emptyCollections();
    // Build() empties the collections again itself. This Rebuild does not add the props to the
    // renderer.
    const bool built = Build();
    if (render && g_AppData && g_AppData->m_Renderer) {
        g_AppData->m_Renderer->ResetCameraClippingRange();
        if (g_AppData->m_Canvas)
            g_AppData->m_Canvas->render();
    }
    return built;
}

template <typename Operation>
void VView::rebuildAround(Operation operation)
{
    vtkRenderer* renderer = g_AppData ? g_AppData->m_Renderer : nullptr;
    // The old actors must leave the renderer while they are still in m_MainProps. Build() empties
    // the collection, and after that they could no longer be found and removed.
    removeProps(m_MainProps, renderer, false);
    operation();
    Build();
    addProps(m_MainProps, renderer, false);
    if (renderer)
        renderer->ResetCameraClippingRange();
    if (g_AppData && g_AppData->m_Canvas)
        g_AppData->m_Canvas->render();
}

bool VView::moveVertex(int vertex, double* position)
{
    rebuildAround([&] { m_View->moveVertex(vertex, position); });
    return true;
}

bool VView::commitVertexMove(int vertex, double* position)
{
    Q_UNUSED(position);
    bool inserted = false;
    // The result comes from the view data's commitVertexMove. The position is not used, because
    // the data already holds the moved vertex.
    rebuildAround([&] { inserted = m_View->commitVertexMove(vertex); });
    return inserted;
}
