// The NEXRAD Stage IV data object: its defaults, the HRAP cells of the area with their mask and
// index block, the corners those cells use, the cell areas, the cell under a map point, and the
// aggregation of the stored steps over a date window.
#include "layers/grids/ZNEXRADStageIV.h"

#include "app/XUtility.h"
#include "charts/XEnum.h"
#include "layers/grids/GridCellIndex.h"
#include "layers/grids/GridStepStore.h"
#include "layers/grids/GridTimeWindow.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace {

// Corners sampled along each edge of the area box: half a degree apart, so that the HRAP image of a
// parallel strays less than a fiftieth of a cell from the chords between them.
constexpr double NexradBoxSampleStep = 0.5;
constexpr int NexradBoxMaxSamples = 1440;
// The largest window whose mask is made (the national HRAP grid has about a million cells): a
// damaged window size asks for no more memory than this.
constexpr qint64 NexradMaxWindowCells = 1 << 24;

// The one-based HRAP columns and rows that the area box's edges reach, rounded to the nearest cell.
// False for a box without extent.
bool nexradHrapBoundsOfBox(double west, double east, double south, double north, int& minCol, int& maxCol,
                           int& minRow, int& maxRow)
{
    if (!(west <= east && south <= north) || !std::isfinite(east - west) || !std::isfinite(north - south))
        return false;
    minCol = minRow = INT_MAX;
    maxCol = maxRow = INT_MIN;
    const auto take = [&](double latitude, double longitude) {
        int col = 0;
        int row = 0;
        ZNEXRADStageIV::latLonToHrap(latitude, longitude, col, row);
        minCol = qMin(minCol, col);
        maxCol = qMax(maxCol, col);
        minRow = qMin(minRow, row);
        maxRow = qMax(maxRow, row);
    };
    const int lonSamples = qBound(1, int(std::ceil((east - west) / NexradBoxSampleStep)), NexradBoxMaxSamples);
    const int latSamples = qBound(1, int(std::ceil((north - south) / NexradBoxSampleStep)), NexradBoxMaxSamples);
    for (int i = 0; i <= lonSamples; ++i) {
        const double longitude = west + (east - west) * i / lonSamples;
        take(south, longitude);
        take(north, longitude);
    }
    for (int i = 0; i <= latSamples; ++i) {
        const double latitude = south + (north - south) * i / latSamples;
        take(latitude, west);
        take(latitude, east);
    }
    return true;
}

} // namespace

ZNEXRADStageIV::ZNEXRADStageIV()
{
    m_SubKind = QStringLiteral("ZNEXRADStageIV");
    m_Version = QLatin1String(ClassVersion);
    m_Interval = XEnum::Daily;
}

ZNEXRADStageIV::~ZNEXRADStageIV() = default;

void ZNEXRADStageIV::hrapToLatLon(double col, double row, double& latitude, double& longitude)
{
    XUtility::hrapToLatLon(&latitude, &longitude, col, row, HrapOriginLatitude, HrapOriginLongitude, HrapMesh,
                           HrapStandardLongitude, HrapEarthRadius);
}

void ZNEXRADStageIV::latLonToHrap(double latitude, double longitude, int& col, int& row)
{
    XUtility::latLonToHrap(latitude, longitude, &col, &row, HrapOriginLatitude, HrapOriginLongitude, HrapMesh,
                           HrapStandardLongitude, HrapEarthRadius);
}

void ZNEXRADStageIV::findAreaCells()
{
    const int ncols = qMax(0, m_GridData.ncols);
    const int nrows = qMax(0, m_GridData.nrows);
    m_CellCount = 0;
    m_CellsInArea.clear();
    m_CellMask = QByteArray(qint64(ncols) * nrows <= NexradMaxWindowCells ? ncols * nrows : 0, '\0');

    // Only the rows and columns the area box reaches are tested: the HRAP window holds about a
    // million cells, a state a few ten thousand.
    int minCol, maxCol, minRow, maxRow;
    if (!m_CellMask.isEmpty()
        && nexradHrapBoundsOfBox(m_AreaXMin, m_AreaXMax, m_AreaYMin, m_AreaYMax, minCol, maxCol, minRow, maxRow)) {
        // A rounded HRAP position lies within half a cell of the true one: one cell more each way.
        const int c0 = qMax(0, minCol - 2);
        const int c1 = qMin(ncols - 1, maxCol);
        const int r0 = qMax(0, minRow - 2);
        const int r1 = qMin(nrows - 1, maxRow);
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                double latitude = 0.0;
                double longitude = 0.0;
                hrapToLatLon(c + 1, r + 1, latitude, longitude);
                if (latitude >= m_AreaYMin && latitude <= m_AreaYMax && longitude >= m_AreaXMin
                    && longitude <= m_AreaXMax && XUtility::isPointInPolygon(m_AreaPolygon, ZPoint2D(longitude, latitude))) {
                    const int index = r * ncols + c;
                    m_CellsInArea.append(index);
                    m_CellMask[index] = 1;
                    ++m_CellCount;
                }
            }
        }
    }
    if (m_CellIndexBlock.isEmpty())
        m_CellIndexBlock = GridCellIndex::block(m_CellsInArea);
}

void ZNEXRADStageIV::buildCellGeometry()
{
    findAreaCells();
    if (m_CellCount == 0)
        return;
    buildGridNodes(m_GridData.ncols, m_GridData.nrows);
    computeCellAreas();
}

void ZNEXRADStageIV::buildGridNodes(int ncols, int nrows)
{
    m_GridNodes.clear();
    m_CornerNodes.clear();
    m_CornerPoints.clear();
    m_GridNodesRadians.clear();
    m_Extents[0] = m_Extents[1] = DBL_MAX;
    m_Extents[4] = m_Extents[5] = -DBL_MAX;
    if (ncols < 0 || nrows < 0 || qint64(ncols + 1) * (nrows + 1) > NexradMaxWindowCells
        || m_CellMask.size() != qint64(ncols) * nrows)
        return;
    // A corner is used when a cell around it is in the area: the four corners of every such cell.
    QVector<int> nodes;
    nodes.reserve(m_CellsInArea.size() * 4);
    for (int cell : qAsConst(m_CellsInArea)) {
        if (cell < 0 || cell >= m_CellMask.size() || m_CellMask.at(cell) == 0)
            continue;
        const int p0 = (cell / ncols) * (ncols + 1) + cell % ncols;
        nodes << p0 << p0 + 1 << p0 + ncols + 1 << p0 + ncols + 2;
    }
    std::sort(nodes.begin(), nodes.end());
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
    m_CornerNodes = nodes;
    m_CornerPoints.reserve(nodes.size());
    m_GridNodesRadians.reserve(nodes.size());
    constexpr double radians = M_PI / 180.0;
    for (int node : qAsConst(m_CornerNodes)) {
        double latitude = 0.0;
        double longitude = 0.0;
        hrapToLatLon(node % (ncols + 1) + 0.5, node / (ncols + 1) + 0.5, latitude, longitude);
        m_GridNodesRadians.append(ZPoint2D(longitude * radians, latitude * radians));
        ZPoint2D point;
        XUtility::geodeticToMercator(latitude, longitude, QStringLiteral("WGE"), &point.x, &point.y,
                                     QStringLiteral("WGE"));
        m_CornerPoints.append(point);
        m_Extents[0] = qMin(m_Extents[0], point.x);
        m_Extents[1] = qMin(m_Extents[1], point.y);
        m_Extents[4] = qMax(m_Extents[4], point.x);
        m_Extents[5] = qMax(m_Extents[5], point.y);
    }
}

int ZNEXRADStageIV::cornerPlace(int node) const
{
    const auto found = std::lower_bound(m_CornerNodes.cbegin(), m_CornerNodes.cend(), node);
    return found != m_CornerNodes.cend() && *found == node ? int(found - m_CornerNodes.cbegin()) : -1;
}

const ZPoint2D* ZNEXRADStageIV::gridNode(int node) const
{
    const int place = cornerPlace(node);
    return place >= 0 && place < m_CornerPoints.size() ? &m_CornerPoints.at(place) : nullptr;
}

void ZNEXRADStageIV::keepUsedCorners(const QList<ZPoint2D>& nodes, int ncols)
{
    m_CornerNodes.clear();
    m_CornerPoints.clear();
    if (ncols < 1)
        return;
    QVector<int> used;
    used.reserve(m_CellsInArea.size() * 4);
    for (int cell : qAsConst(m_CellsInArea)) {
        if (cell < 0)
            continue;
        const int p0 = (cell / ncols) * (ncols + 1) + cell % ncols;
        for (int node : {p0, p0 + 1, p0 + ncols + 1, p0 + ncols + 2}) {
            if (node < nodes.size())
                used << node;
        }
    }
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    m_CornerNodes = used;
    m_CornerPoints.reserve(used.size());
    for (int node : qAsConst(used))
        m_CornerPoints.append(nodes.at(node));
}

void ZNEXRADStageIV::computeCellAreas()
{
    m_CellAreas.clear();
    const int ncols = m_GridData.ncols;
    if (m_CellsInArea.isEmpty() || ncols < 1) {
        m_GridNodesRadians.clear();
        return;
    }
    m_CellAreas.reserve(m_CellsInArea.size());
    for (int index : qAsConst(m_CellsInArea)) {
        const int p0 = (index / ncols) * (ncols + 1) + index % ncols;
        const int corners[4] = {cornerPlace(p0), cornerPlace(p0 + 1), cornerPlace(p0 + ncols + 2),
                                cornerPlace(p0 + ncols + 1)};
        // A cell whose corners were not built (a list of another window) keeps its place with 0.
        bool built = index >= 0;
        for (int place : corners)
            built = built && place >= 0 && place < m_GridNodesRadians.size();
        if (!built) {
            m_CellAreas.append(0.0);
            continue;
        }
        m_CellAreas.append(XUtility::sphericalPolygonArea({m_GridNodesRadians.at(corners[0]),
                                                           m_GridNodesRadians.at(corners[1]),
                                                           m_GridNodesRadians.at(corners[2]),
                                                           m_GridNodesRadians.at(corners[3])}));
    }
    m_GridNodesRadians.clear();
}

bool ZNEXRADStageIV::cellAtMapPoint(double x, double y, int& col, int& row) const
{
    double latitude = 0.0;
    double longitude = 0.0;
    if (XUtility::mercatorToGeodetic(x, y, QStringLiteral("WGE"), &latitude, &longitude, QStringLiteral("WGE")) != 0)
        return false;
    if (longitude < 0.0)
        longitude += 360.0;
    int hrapCol = 0;
    int hrapRow = 0;
    latLonToHrap(latitude, longitude, hrapCol, hrapRow);
    if (hrapCol < 1 || hrapCol > m_GridData.ncols || hrapRow < 1 || hrapRow > m_GridData.nrows)
        return false;
    col = hrapCol - 1;
    row = hrapRow - 1;
    return true;
}

void ZNEXRADStageIV::aggregateTimeSteps(QDate first, QDate last)
{
    GridStepStore store(*this, GridStepStore::Reading);
    GridTimeWindow window;
    window.aggregate(store, first, last, m_CellCount, m_GridData.nodata, GridTimeWindow::UndatedRule::Skipped);
    m_RangeSums = window.sums;
    m_RangeMeans = window.averages;
    m_StepCount = window.stepCount;
}
