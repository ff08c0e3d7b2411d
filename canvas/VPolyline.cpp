/*
 * Holds a polyline as two parallel vertex lists, one in map coordinates for drawing and one in
 * longitude/latitude for measuring, and turns them into actors in the main renderer. addPoint,
 * setVertex and removeLastPoint keep both lists the same length. Build() clears the old actors,
 * calls Rebuild() to add the line and a red square on each vertex, and renders. Draw() adds only
 * the styled line and does not render. moveVertex() is the editing path: it converts the dragged
 * map position, rebuilds, and pushes the new ground length into the measure dialog's active tab.
 */
#include "canvas/VPolyline.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/RulerDialog.h"
#include "canvas/XCanvas3D.h"

#include <vtkCellArray.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>

namespace {
// The z coordinate of every point of the line and of its vertex squares. The same value is passed
// to worldUnitsPerPixel so that pixel sizes are measured at that depth.
constexpr double LineHeight = -2000.0;
}

VPolyline::VPolyline()
    : VObject(nullptr)
{
}

VPolyline::~VPolyline()
{
    removeActors();
    clear();
}

void VPolyline::addPoint(double x, double y, double lon, double lat)
{
    m_MapPoints.append(ZPoint2D(x, y));
    m_GeoPoints.append(ZPoint2D(lon, lat));
}

void VPolyline::setVertex(int i, double x, double y, double lon, double lat)
{
    // An index outside the lists is ignored without any message, leaving both lists unchanged.
    if (i < 0 || i >= m_MapPoints.size())
        return;
    m_MapPoints[i] = ZPoint2D(x, y);
    m_GeoPoints[i] = ZPoint2D(lon, lat);
}

void VPolyline::removeLastPoint()
{
    if (!m_MapPoints.isEmpty())
        m_MapPoints.removeLast();
    if (!m_GeoPoints.isEmpty())
        m_GeoPoints.removeLast();
}

void VPolyline::clear()
{
    m_MapPoints.clear();
    m_GeoPoints.clear();
}

void VPolyline::removeActors()
{
    if (g_AppData && g_AppData->m_Renderer)
        removeProps(m_MainProps, g_AppData->m_Renderer, false);
    m_MainProps->RemoveAllItems();
}

double VPolyline::length(bool haversineOnly)
{
    // With fewer than two geographic points the loop never runs, and the length is 0.
    double total = 0.0;
    for (int i = 1; i < m_GeoPoints.size(); ++i) {
        const ZPoint2D& a = m_GeoPoints[i - 1];
        const ZPoint2D& b = m_GeoPoints[i];
        double d = -1.0;
        // -1 is the "no result" value checked below. When Vincenty's method is skipped or returns
        // it, the haversine distance is used for that segment alone. The distance functions take
        // latitude first, so y comes before x.
        if (!haversineOnly)
            d = XUtility::vincentyDistance(a.y, a.x, b.y, b.x);
        if (haversineOnly || d == -1.0)
            d = XUtility::haversineDistance(a.y, a.x, b.y, b.x);
        total += d;
    }
    return total;
}

void VPolyline::addLine(double r, double g, double b, double lineWidth, double opacityPercent)
{
    auto points = vtkSmartPointer<vtkPoints>::New();
    auto lines = vtkSmartPointer<vtkCellArray>::New();
    for (int i = 0; i < m_MapPoints.size(); ++i) {
        points->InsertNextPoint(m_MapPoints[i].x, m_MapPoints[i].y, LineHeight);
        // Each point after the first closes a two-point cell with its predecessor. For example, 3
        // points give the cells (0,1) and (1,2).
        if (i > 0) {
            const vtkIdType ids[2] = { i - 1, i };
            lines->InsertNextCell(2, ids);
        }
    }
    auto data = vtkSmartPointer<vtkPolyData>::New();
    data->SetPoints(points);
    data->SetLines(lines);
    addScalarActor(data, m_MainProps, opacityPercent, lineWidth, r, g, b, 0, 0, 0, nullptr, false, false, false);
}

bool VPolyline::Rebuild(bool render, bool)
{
    // With no points, nothing is added and false is returned. Build() still resets the clipping
    // range and renders.
    if (m_MapPoints.isEmpty())
        return false;
    addLine(m_Color[0], m_Color[1], m_Color[2], 2.0, 100.0);

    // A red square of 3 pixels each side of every vertex, for picking it.
    const double s = 3.0 * g_AppData->m_Canvas->worldUnitsPerPixel(LineHeight);
    auto points = vtkSmartPointer<vtkPoints>::New();
    auto squares = vtkSmartPointer<vtkCellArray>::New();
    for (const ZPoint2D& p : m_MapPoints) {
        const vtkIdType first = points->GetNumberOfPoints();
        points->InsertNextPoint(p.x - s, p.y + s, LineHeight);
        points->InsertNextPoint(p.x + s, p.y + s, LineHeight);
        points->InsertNextPoint(p.x + s, p.y - s, LineHeight);
        points->InsertNextPoint(p.x - s, p.y - s, LineHeight);
        const vtkIdType ids[4] = { first, first + 1, first + 2, first + 3 };
        squares->InsertNextCell(4, ids);
    }
    auto data = vtkSmartPointer<vtkPolyData>::New();
    data->SetPoints(points);
    data->SetPolys(squares);
    addScalarActor(data, m_MainProps, 100.0, 2.0, 1.0, 0.0, 0.0, 0, 0, 0, nullptr, true, false, false);

    addProps(m_MainProps, g_AppData->m_Renderer, render);
    return true;
}

bool VPolyline::Build()
{
    // Rebuild() only adds to m_MainProps, so the old actors must come off first or the previous
    // line and squares would stay on screen.
    removeActors();
    const bool built = Rebuild(false, false);
    g_AppData->m_Renderer->ResetCameraClippingRange();
    g_AppData->m_Canvas->render();
    return built;
}

bool VPolyline::Draw(double red, double green, double blue, double lineWidth, double opacityPercent)
{
    if (m_MapPoints.isEmpty())
        return false;
    // The new line is appended to whatever m_MainProps already holds, and no vertex squares are
    // drawn.
    addLine(red, green, blue, lineWidth, opacityPercent);
    addProps(m_MainProps, g_AppData->m_Renderer, false);
    g_AppData->m_Renderer->ResetCameraClippingRange();
    return true;
}

QString VPolyline::pickedFeatureId(vtkProp*, vtkIdType)
{
    // The same name is returned whatever prop or cell was picked.
    return m_Name;
}

QString VPolyline::className()
{
    return QStringLiteral("VPolyline");
}

bool VPolyline::moveVertex(int vertex, double* position)
{
    double lat, lon;
    // A non-zero return means the position has no geographic equivalent. The move is then refused,
    // and both the vertex and the actors stay as they were.
    if (XUtility::mercatorToGeodetic(position[0], position[1], "WGE", &lat, &lon, "WGE") != 0)
        return false;
    removeActors();
    setVertex(vertex, position[0], position[1], lon, lat);
    Build();
    if (m_RulerDialog && m_RulerDialog->isVisible()) {
        // The dialog always shows the haversine sum here. A current tab of 0 means the straight
        // line; any other value means the path.
        const double metres = length(true);
        if (m_RulerDialog->currentTab() != 0)
            m_RulerDialog->setPathLength(metres);
        else
            m_RulerDialog->setLineLength(metres);
    }
    return true;
}
