// The rectilinear grid on the earth: corners by great-circle moves from the origin (or given),
// row and column lines at the proportions of the widths and heights, grid nodes in radians,
// degrees and map metres, cell centres and areas, the area cells and the cell under a map point.
#include "layers/grids/ZRG.h"

#include "app/XUtility.h"

#include <cfloat>
#include <cmath>

namespace {

// Multiplying radians by this constant gives degrees.
constexpr double kRgDegreesPerRadian = 180.0 / M_PI;

// f = 0 gives from and f = 1 gives to. The interpolation is straight-line in whatever coordinates
// are passed in.
ZPoint2D rgLerp(const ZPoint2D& from, const ZPoint2D& to, double f)
{
    return ZPoint2D(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f);
}

// The point carries longitude in x and latitude in y. The conversion takes latitude first.
ZPoint2D rgDegreesToMap(const ZPoint2D& degrees)
{
    ZPoint2D map;
    XUtility::geodeticToMercator(degrees.y, degrees.x, QStringLiteral("WGE"), &map.x, &map.y,
                                 QStringLiteral("WGE"));
    return map;
}

// Running sums from 0 over the sizes: sizes + 1 entries ending with the total.
double rgOffsets(const QList<double>& sizes, QList<double>& offsets)
{
    offsets.clear();
    offsets.reserve(sizes.size() + 1);
    double sum = 0.0;
    offsets.append(sum);
    for (double size : sizes) {
        sum += size;
        offsets.append(sum);
    }
    return sum;
}

// The row of a point among lines A(f)-B(f) at the offsets: the line before the first whose side
// differs from the first line's; -1 when every line leaves the point on the same side.
int rgCrossedLine(const QList<double>& offsets, double total, const ZPoint2D& a0, const ZPoint2D& a1,
                  const ZPoint2D& b0, const ZPoint2D& b1, const ZPoint2D& point)
{
    bool reference = false;
    for (int i = 0; i < offsets.size(); ++i) {
        const double f = offsets.at(i) / total;
        const bool side = XUtility::isCounterClockwise(rgLerp(a0, a1, f), rgLerp(b0, b1, f), point);
        if (i == 0)
            reference = side;
        else if (side != reference)
            return i - 1;
    }
    return -1;
}

} // namespace

// The geometry methods only build anything once every column has a width and every row has a
// height.
bool ZRG::hasCompleteAxes() const
{
    return m_GridData.ncols > 0 && m_GridData.nrows > 0 && m_ColumnWidths.size() == m_GridData.ncols
        && m_RowHeights.size() == m_GridData.nrows;
}

// Passing recompute also rebuilds m_ColumnOffsets. rowLines, columnLines and findCell read those
// offsets, so they always pass true.
double ZRG::totalWidth(bool recompute)
{
    if (m_TotalWidth <= 0.0 || recompute)
        m_TotalWidth = rgOffsets(m_ColumnWidths, m_ColumnOffsets);
    return m_TotalWidth;
}

double ZRG::totalHeight(bool recompute)
{
    if (m_TotalHeight <= 0.0 || recompute)
        m_TotalHeight = rgOffsets(m_RowHeights, m_RowOffsets);
    return m_TotalHeight;
}

// The result is cached once four corners exist, including corners read from a file. The points are
// in radians with x as longitude. With azimuth 90, c1 lies north of the origin c0 by the height,
// c2 is east of c1 and c3 is east of c0, so the order is lower-left, upper-left, upper-right,
// lower-right.
QList<ZPoint2D> ZRG::corners()
{
    if (m_Corners.size() == 4)
        return m_Corners;
    m_Corners.clear();
    if (!hasCompleteAxes())
        return {};
    constexpr double radians = M_PI / 180.0;
    const ZPoint2D c0(m_GridData.xllcorner * radians, m_GridData.yllcorner * radians);
    const double azimuth = m_GridData.azimuth * radians;
    const double width = XUtility::metersToRadians(totalWidth(true));
    const double height = XUtility::metersToRadians(totalHeight(true));
    const ZPoint2D c1 = XUtility::destinationPoint(c0, azimuth - M_PI / 2.0, height);
    const ZPoint2D c2 = XUtility::destinationPoint(c1, azimuth, width);
    const ZPoint2D c3 = XUtility::destinationPoint(c0, azimuth, width);
    m_Corners = {c0, c1, c2, c3};
    return m_Corners;
}

// Row r's line lies at its offset fraction from the c1-c2 edge towards c0-c3, so row 0 is on top.
// The closing bottom edge makes nrows + 1 lines, each running from the left side to the right
// side.
QList<QList<ZPoint2D>> ZRG::rowLines()
{
    if (!hasCompleteAxes())
        return {};
    const double height = totalHeight(true);
    const QList<ZPoint2D> c = corners();
    if (totalWidth(true) == 0.0 || height == 0.0 || c.size() < 4)
        return {};
    QList<QList<ZPoint2D>> lines;
    lines.reserve(m_GridData.nrows + 1);
    for (int r = 0; r < m_GridData.nrows; ++r) {
        const double f = m_RowOffsets.at(r) / height;
        lines.append({rgLerp(c[1], c[0], f), rgLerp(c[2], c[3], f)});
    }
    lines.append({c[0], c[3]});
    return lines;
}

// Column lines run from the top edge c1-c2 to the bottom edge c0-c3. The last line is the edge
// through c2 and c3, which gives ncols + 1 lines.
QList<QList<ZPoint2D>> ZRG::columnLines()
{
    if (!hasCompleteAxes())
        return {};
    const double width = totalWidth(true);
    const QList<ZPoint2D> c = corners();
    if (width == 0.0 || totalHeight(true) == 0.0 || c.size() < 4)
        return {};
    QList<QList<ZPoint2D>> lines;
    lines.reserve(m_GridData.ncols + 1);
    for (int col = 0; col < m_GridData.ncols; ++col) {
        const double f = m_ColumnOffsets.at(col) / width;
        lines.append({rgLerp(c[1], c[2], f), rgLerp(c[0], c[3], f)});
    }
    lines.append({c[2], c[3]});
    return lines;
}

// The nodes are row-major, (nrows + 1) by (ncols + 1), with each one the crossing of a row line
// and a column line. Three parallel lists keep them in radians, degrees and map units. m_Extents
// slots 0, 1, 4 and 5 hold the map minimum and maximum, and the area bounds are kept in degrees.
void ZRG::buildGridNodes()
{
    m_GridNodes.clear();
    m_GridNodesRadians.clear();
    m_GridNodesDegrees.clear();
    const QList<QList<ZPoint2D>> rows = rowLines();
    const QList<QList<ZPoint2D>> columns = columnLines();

    m_Extents[0] = m_Extents[1] = DBL_MAX;
    m_Extents[4] = m_Extents[5] = -DBL_MAX;
    m_AreaXMin = m_AreaYMin = DBL_MAX;
    m_AreaXMax = m_AreaYMax = -DBL_MAX;
    const int nodes = rows.size() * columns.size();
    m_GridNodes.reserve(nodes);
    m_GridNodesRadians.reserve(nodes);
    m_GridNodesDegrees.reserve(nodes);
    for (const QList<ZPoint2D>& row : rows) {
        for (const QList<ZPoint2D>& column : columns) {
            const ZPoint2D p = XUtility::lineIntersection(column, row);
            const ZPoint2D q(p.x * kRgDegreesPerRadian, p.y * kRgDegreesPerRadian);
            const ZPoint2D map = rgDegreesToMap(q);
            m_GridNodesRadians.append(p);
            m_GridNodesDegrees.append(q);
            m_GridNodes.append(map);
            m_AreaXMin = qMin(m_AreaXMin, q.x);
            m_AreaXMax = qMax(m_AreaXMax, q.x);
            m_AreaYMin = qMin(m_AreaYMin, q.y);
            m_AreaYMax = qMax(m_AreaYMax, q.y);
            m_Extents[0] = qMin(m_Extents[0], map.x);
            m_Extents[1] = qMin(m_Extents[1], map.y);
            m_Extents[4] = qMax(m_Extents[4], map.x);
            m_Extents[5] = qMax(m_Extents[5], map.y);
        }
    }

    m_CellCenters.clear();
    m_CellCentersMercator.clear();
    // Without nodes there are no centres, and the bounds stay at ±DBL_MAX.
    if (nodes == 0)
        return;
    const int cells = m_GridData.ncols * m_GridData.nrows;
    m_CellCenters.reserve(cells);
    m_CellCentersMercator.reserve(cells);
    for (int r = 0; r < m_GridData.nrows; ++r) {
        for (int c = 0; c < m_GridData.ncols; ++c) {
            ZPoint2D centre(0.0, 0.0);
            // cellCenter reads the degree nodes, so the centres can only be computed after the
            // node loop.
            cellCenter(c, r, centre.x, centre.y);
            m_CellCenters.append(centre);
            m_CellCentersMercator.append(rgDegreesToMap(centre));
        }
    }
}

// The centre is the mean of the cell's four nodes in degrees. With ncols = 2, row 1 and column 1
// give i = 4 and nodes 4, 5, 7 and 8.
bool ZRG::cellCenter(int column, int row, double& longitude, double& latitude) const
{
    const int ncols = m_GridData.ncols;
    const int nrows = m_GridData.nrows;
    if (column < 0 || column >= ncols || row < 0 || row >= nrows
        || m_GridNodesDegrees.size() != (nrows + 1) * (ncols + 1))
        return false;
    const int i = (ncols + 1) * row + column;
    const ZPoint2D& a = m_GridNodesDegrees.at(i);
    const ZPoint2D& b = m_GridNodesDegrees.at(i + 1);
    const ZPoint2D& c = m_GridNodesDegrees.at(i + ncols + 1);
    const ZPoint2D& d = m_GridNodesDegrees.at(i + ncols + 2);
    longitude = (a.x + b.x + c.x + d.x) / 4.0;
    latitude = (a.y + b.y + c.y + d.y) / 4.0;
    return true;
}

// The areas are row-major, in the same order as the cell centres and the cell indices used by
// findAreaCells.
void ZRG::computeCellAreas()
{
    m_CellAreas.clear();
    if (!hasCompleteAxes())
        return;
    m_CellAreas.reserve(m_GridData.ncols * m_GridData.nrows);
    for (double height : qAsConst(m_RowHeights)) {
        for (double width : qAsConst(m_ColumnWidths))
            m_CellAreas.append(width * height);
    }
}

// A polygon with fewer than 4 points selects every cell. The window bounds cover the selected
// cells' columns and rows.
void ZRG::findAreaCells()
{
    resetWindowBounds();
    m_CellsInArea.clear();
    const bool wholeGrid = m_AreaPolygon.m_Points.size() < 4;
    const int ncols = m_GridData.ncols;
    if (ncols < 1)
        return;
    for (int i = 0; i < m_CellCenters.size(); ++i) {
        if (!wholeGrid && !XUtility::isPointInPolygon(m_AreaPolygon, m_CellCenters.at(i)))
            continue;
        m_CellsInArea.append(i);
        const int column = i % ncols;
        const int row = i / ncols;
        m_MinColumn = qMin(m_MinColumn, column);
        m_MaxColumn = qMax(m_MaxColumn, column);
        m_MinRow = qMin(m_MinRow, row);
        m_MaxRow = qMax(m_MaxRow, row);
    }
}

// The corners are in map units, ordered node i, i + 1, i + ncols + 2, i + ncols + 1, which goes
// round the cell. The nodes are rebuilt when their count does not match the grid.
QList<ZPoint2D> ZRG::cellCorners(int column, int row)
{
    const int ncols = m_GridData.ncols;
    const int nrows = m_GridData.nrows;
    if (column < 0 || column >= ncols || row < 0 || row >= nrows)
        return {};
    if (m_GridNodes.size() != (nrows + 1) * (ncols + 1))
        buildGridNodes();
    if (m_GridNodes.size() != (nrows + 1) * (ncols + 1))
        return {};
    const int i = (ncols + 1) * row + column;
    return {m_GridNodes.at(i), m_GridNodes.at(i + 1), m_GridNodes.at(i + ncols + 2), m_GridNodes.at(i + ncols + 1)};
}

// x and y are map coordinates. The corners are converted to map units so that the row and column
// lines match how the lines are laid out in rowLines and columnLines. A point outside the grid
// returns false and leaves column and row unchanged.
bool ZRG::findCell(double x, double y, int& column, int& row)
{
    if (!hasCompleteAxes())
        return false;
    const double width = totalWidth(true);
    const double height = totalHeight(true);
    const QList<ZPoint2D> radians = corners();
    if (width == 0.0 || height == 0.0 || radians.size() < 4)
        return false;
    QList<ZPoint2D> c;
    for (const ZPoint2D& corner : radians)
        c.append(rgDegreesToMap(ZPoint2D(corner.x * kRgDegreesPerRadian, corner.y * kRgDegreesPerRadian)));
    const ZPoint2D point(x, y);
    const int foundRow = rgCrossedLine(m_RowOffsets, height, c[1], c[0], c[2], c[3], point);
    const int foundColumn = rgCrossedLine(m_ColumnOffsets, width, c[1], c[2], c[0], c[3], point);
    if (foundRow < 0 || foundColumn < 0)
        return false;
    row = foundRow;
    column = foundColumn;
    return true;
}
