/*
 * Keeps a saved map view as a polygon of one or more parts, plus an extent and a zoom scale. Each
 * part stores a midpoint after every corner and so has an even count; even indices are corners and
 * odd ones are the handles between them. The vertex edits rely on that alternation and end in
 * updateExtent, which derives the extent and zoom scale from the points. The visible rectangle is
 * read from the live renderer through g_AppData.
 */
#include "charts/ZViewData.h"

#include "app/GAppData.h"
#include "app/StreamRead.h"
#include "app/XUtility.h"
#include "framework/DisplayToMap.h"

#include <QDataStream>

#include <vtkCamera.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <cmath>

namespace {
// Written in each header; read compares m_Version numerically with 1.01 to choose the layout.
const char* const ViewVersion = "1.01";
}

ZViewData::ZViewData()
{
    m_ObjectType = QStringLiteral("View");
    m_Name = QStringLiteral("View");
    m_Kind = QStringLiteral("View");
    m_SubKind = QString();
    QRectF area;
    if (visibleArea(&area)) {
        m_Extent = area;
        setPolygonFromRect();
    }
    if (g_AppData && g_AppData->m_Camera)
        m_ZoomScale = g_AppData->m_Camera->GetParallelScale();
}

bool ZViewData::visibleArea(QRectF* area)
{
    if (!g_AppData || !g_AppData->m_Renderer || !g_AppData->m_RenderWindow)
        return false;
    vtkRenderer* renderer = g_AppData->m_Renderer;
    const int* size = g_AppData->m_RenderWindow->GetSize();
    double corners[2][2];
    const int display[2][2] = { { 0, 0 }, { size[0] - 1, size[1] - 1 } };
    for (int i = 0; i < 2; ++i)
        DisplayToMap::convert(renderer, display[i][0], display[i][1], &corners[i][0], &corners[i][1]);
    // Shrinks by the same 1.1 that updateExtent adds to the zoom scale: a window 1100 units wide
    // gives an area 1000 wide around the same centre.
    const double halfWidth = (corners[1][0] - corners[0][0]) / 1.1 / 2.0;
    const double halfHeight = (corners[1][1] - corners[0][1]) / 1.1 / 2.0;
    const double cx = (corners[0][0] + corners[1][0]) / 2.0;
    const double cy = (corners[0][1] + corners[1][1]) / 2.0;
    *area = QRectF(cx - halfWidth, cy + halfHeight, 2.0 * halfWidth, 2.0 * halfHeight);
    return true;
}

void ZViewData::write(QDataStream& out)
{
    writeHeader(out, QString::fromLatin1(ViewVersion));
    ZObjectData::write(out);
    out << m_SpareText1 << m_SpareText2 << m_Extent << m_Polygon << m_ZoomScale << qint32(m_ShowVertices)
        << m_PolygonColor;
}

void ZViewData::read(QDataStream& in)
{
    readHeader(in);
    ZObjectData::read(in);
    in >> m_SpareText1 >> m_SpareText2 >> m_Extent;
    // A version string that cannot be parsed converts to 0 and takes the old branch.
    if (m_Version.toDouble() >= 1.01) {
        qint32 showVertices = 1;
        in >> m_Polygon >> m_ZoomScale >> showVertices;
        StreamRead::color(in, m_PolygonColor);
        m_ShowVertices = showVertices;
    } else {
        // The extent of the first version is in degrees.
        const double left = m_Extent.left(), top = m_Extent.top();
        const double right = left + m_Extent.width(), bottom = top - m_Extent.height();
        double x1, y1, x2, y2;
        // If either conversion returns nonzero, the extent stays in degrees and the polygon is
        // left unchanged.
        const int first = XUtility::geodeticToMercator(top, left, "WGE", &x1, &y1, "WGE");
        const int second = XUtility::geodeticToMercator(bottom, right, "WGE", &x2, &y2, "WGE");
        if (first == 0 && second == 0) {
            m_Extent = QRectF(x1, y1, std::abs(x2 - x1), std::abs(y1 - y2));
            setPolygonFromRect();
        }
    }
    // Extent and zoom scale follow the polygon; with an empty polygon both stay as they were read.
    updateExtent();
}

void ZViewData::appendRectPart(const QRectF& rect)
{
    const double left = rect.left(), top = rect.top(), width = rect.width(), height = rect.height();
    const double right = left + width, bottom = top - height, cx = left + width / 2.0;
    const double middle = top - height / 2.0;
    // The new part starts at the current end and runs down the left side, along the bottom, up the
    // right and back along the top, with corners at even offsets.
    m_Polygon.m_PartStarts.append(m_Polygon.m_Points.size());
    m_Polygon.m_Points << ZPoint2D(left, top) << ZPoint2D(left, middle) << ZPoint2D(left, bottom)
                       << ZPoint2D(cx, bottom) << ZPoint2D(right, bottom) << ZPoint2D(right, middle)
                       << ZPoint2D(right, top) << ZPoint2D(cx, top);
}

void ZViewData::setPolygonFromRect()
{
    m_Polygon = ZPolygon2D();
    appendRectPart(m_Extent);
}

void ZViewData::appendCurrentView()
{
    QRectF area;
    if (!visibleArea(&area))
        return;
    appendRectPart(area);
    updateExtent();
}

void ZViewData::setPolygon(const ZPolygon2D& polygon)
{
    m_Polygon = ZPolygon2D();
    appendPolygon(polygon);
}

void ZViewData::appendPolygon(const ZPolygon2D& polygon)
{
    const QList<ZPoint2D>& points = polygon.m_Points;
    const QList<int>& starts = polygon.m_PartStarts;
    auto middle = [](const ZPoint2D& a, const ZPoint2D& b) { return ZPoint2D((a.x + b.x) / 2.0, (a.y + b.y) / 2.0); };
    for (int p = 0; p < starts.size(); ++p) {
        const int s = starts[p];
        // A part ends just before the next start, clamped to the last point: starts {0,4} over 6
        // points give parts 0–3 and 4–5.
        const int e = std::min(p + 1 < starts.size() ? starts[p + 1] - 1 : points.size() - 1, points.size() - 1);
        if (s < 0 || e < s)
            continue;
        m_Polygon.m_PartStarts.append(m_Polygon.m_Points.size());
        for (int k = s; k < e; ++k)
            m_Polygon.m_Points << points[k] << middle(points[k], points[k + 1]);
        // The closing midpoint joins the last corner to the first: three corners become six
        // points.
        m_Polygon.m_Points << points[e] << middle(points[e], points[s]);
    }
}

int ZViewData::partStart(int part) const
{
    return m_Polygon.m_PartStarts[part];
}

int ZViewData::partEnd(int part) const
{
    return part + 1 < m_Polygon.m_PartStarts.size() ? m_Polygon.m_PartStarts[part + 1] - 1
                                                     : m_Polygon.m_Points.size() - 1;
}

ZPoint2D ZViewData::mid(int a, int b) const
{
    const ZPoint2D& p = m_Polygon.m_Points[a];
    const ZPoint2D& q = m_Polygon.m_Points[b];
    return ZPoint2D((p.x + q.x) / 2.0, (p.y + q.y) / 2.0);
}

int ZViewData::partOfVertex(int vertex) const
{
    const QList<int>& starts = m_Polygon.m_PartStarts;
    if (vertex < 0 || vertex >= m_Polygon.m_Points.size() || starts.isEmpty())
        return -1;
    int part = -1;
    // Gives the last part whose start lies at or before the vertex, which relies on the starts
    // ascending.
    for (int p = 0; p < starts.size() && starts[p] <= vertex; ++p)
        part = p;
    return part;
}

int ZViewData::partSize(int part) const
{
    if (part < 0 || part >= m_Polygon.m_PartStarts.size())
        return -1;
    return partEnd(part) - partStart(part) + 1;
}

void ZViewData::moveVertex(int vertex, const double* position)
{
    const int part = partOfVertex(vertex);
    if (part < 0)
        return;
    const int s = partStart(part), e = partEnd(part);
    QList<ZPoint2D>& v = m_Polygon.m_Points;
    v[vertex] = ZPoint2D(position[0], position[1]);
    // Only a moved corner drags its neighbouring midpoints along; a moved midpoint stays where it
    // is until commitVertexMove makes it a corner.
    if (vertex % 2 == 0) {
        // For the first corner, the left neighbour is the closing midpoint at e, recomputed
        // between s and the last corner e−1.
        if (vertex == s)
            v[e] = mid(s, e - 1);
        else
            v[vertex - 1] = mid(vertex, vertex - 2);
        if (vertex + 2 >= e)
            v[e] = mid(s, e - 1);
        else
            v[vertex + 1] = mid(vertex, vertex + 2);
    }
    updateExtent();
}

bool ZViewData::commitVertexMove(int vertex)
{
    const int part = partOfVertex(vertex);
    // An even vertex is already a corner, so only the extent is refreshed.
    if (part < 0 || vertex % 2 == 0) {
        updateExtent();
        return false;
    }
    const int s = partStart(part), e = partEnd(part);
    // Moving midpoint 5: a midpoint to 4 is inserted at 5 and one to 6 at 7, so the moved point
    // ends at 6 as a corner between them.
    const ZPoint2D before = mid(vertex, vertex - 1);
    const ZPoint2D after = mid(vertex, vertex == e ? s : vertex + 1);
    insertPoint(vertex, before);
    insertPoint(vertex + 2, after);
    updateExtent();
    return true;
}

void ZViewData::removeVertex(int vertex)
{
    const int part = partOfVertex(vertex);
    // A corner can go only from a part with more than three corners, so at least a triangle
    // remains.
    if (part < 0 || vertex % 2 != 0 || partSize(part) <= 6)
        return;
    const int s = partStart(part), e = partEnd(part);
    // m is the midpoint left between the corners around the removed one: for the first or last
    // corner it is the closing midpoint (e−2 after two removals), otherwise vertex−1.
    const int m = (vertex == s || vertex == e - 1) ? e - 2 : vertex - 1;
    // Removing twice at one index takes the corner and the midpoint after it.
    removePoint(vertex);
    removePoint(vertex);
    if (m == partEnd(part))
        m_Polygon.m_Points[m] = mid(s, m - 1);
    else
        m_Polygon.m_Points[m] = mid(m - 1, m + 1);
    updateExtent();
}

void ZViewData::insertPoint(int index, const ZPoint2D& point)
{
    m_Polygon.m_Points.insert(index, point);
    // A start equal to the index moves up too, so a point inserted at a part boundary joins the
    // earlier part.
    for (int& start : m_Polygon.m_PartStarts) {
        if (start >= index)
            ++start;
    }
}

void ZViewData::removePoint(int index)
{
    if (index < 0 || index >= m_Polygon.m_Points.size())
        return;
    m_Polygon.m_Points.removeAt(index);
    for (int& start : m_Polygon.m_PartStarts) {
        if (start > index)
            --start;
    }
}

void ZViewData::removePart(int part)
{
    const int size = partSize(part);
    if (size < 0)
        return;
    const int s = partStart(part);
    for (int i = 0; i < size; ++i)
        m_Polygon.m_Points.removeAt(s);
    m_Polygon.m_PartStarts.removeAt(part);
    for (int p = part; p < m_Polygon.m_PartStarts.size(); ++p)
        m_Polygon.m_PartStarts[p] -= size;
}

void ZViewData::updateExtent()
{
    const QList<ZPoint2D>& v = m_Polygon.m_Points;
    if (v.isEmpty())
        return;
    double xmin = v.first().x, xmax = xmin, ymin = v.first().y, ymax = ymin;
    for (const ZPoint2D& p : v) {
        xmin = std::min(xmin, p.x);
        xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    m_Extent = QRectF(xmin, ymax, xmax - xmin, ymax - ymin);
    const double heightPerScale = g_AppData ? g_AppData->m_ViewHeightPerScale : 1.0;
    const double widthPerScale = g_AppData ? g_AppData->m_ViewWidthPerScale : 1.0;
    // A 2000×1000 extent at 1 unit per scale gives 1.1 × max(1000, 2000) = 2200.
    m_ZoomScale = 1.1 * std::max(std::abs(m_Extent.height()) / heightPerScale,
                                 std::abs(m_Extent.width()) / widthPerScale);
}
