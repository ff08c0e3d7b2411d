// The gridded-map data object: its defaults, grid geometry (nodes, cell areas, grid lines, the cell
// under a map point), value classes and the aggregation of its stored steps over a date window.
#include "layers/grids/ZRM.h"

#include "app/GAppData.h"
#include "app/SiteQuery.h"
#include "app/XUtility.h"
#include "layers/grids/GridStepStore.h"
#include "layers/grids/GridTimeWindow.h"

#include <cfloat>
#include <cmath>

namespace {

// The count + 1 lines at start + k·step, each from `from` to `to` across them: along x (rows) when
// horizontal, along y (columns) otherwise.
QList<QList<ZPoint2D>> squareGridLines(int count, double start, double step, double from, double to, bool horizontal)
{
    QList<QList<ZPoint2D>> lines;
    // The loop runs count + 1 times so that both outer edges get a line. With count 3, start 10
    // and step 0.5, the lines sit at 10, 10.5, 11 and 11.5, each running from `from` to `to`.
    for (int k = 0; k <= count; ++k) {
        const double at = start + k * step;
        if (horizontal)
            lines.append({ZPoint2D(from, at), ZPoint2D(to, at)});
        else
            lines.append({ZPoint2D(at, from), ZPoint2D(at, to)});
    }
    return lines;
}

} // namespace

// The five references are bound to base-block fields before the body runs. The writes to
// m_DisplayType and the observation span below therefore land in m_DisplayMode and in
// m_TimeStamps[1] and [2].
ZRM::ZRM()
    : m_DisplayType(m_DisplayMode)
    , m_ObservationStart(m_TimeStamps[1])
    , m_ObservationEnd(m_TimeStamps[2])
    , m_AvailableFrom(m_PeriodStart)
    , m_AvailableTo(m_PeriodEnd)
{
    m_ObjectType = QStringLiteral("Gridded Map");
    m_Name = QStringLiteral("Gridded Map");
    m_Kind = QStringLiteral("Gridded Map");
    m_SubKind = QStringLiteral("ZRM");
    m_Version = QLatin1String(ClassVersion);
    m_Opacity = 60.0;
    m_DisplayType = SpanAverage;

    // The span of the current time period; without one, the current calendar year (the creation
    // dialog sets the span before any download).
    if (!SiteQuery::currentPeriod(m_ObservationStart, m_ObservationEnd)) {
        const int year = QDate::currentDate().year();
        // The fallback end is 23:59:59.999 on 31 December, so the last day of the year is covered
        // in full.
        m_ObservationStart = QDateTime(QDate(year, 1, 1), QTime(0, 0));
        m_ObservationEnd = QDateTime(QDate(year, 12, 31), QTime(23, 59, 59, 999));
    }
}

ZRM::~ZRM() = default;

int ZRM::cellCount() const
{
    // Checked in 64 bits: a damaged window's product can wrap to a count of the int range.
    const GridData& grid = m_GridData;
    return grid.ncols > 0 && grid.nrows > 0 && GridData::windowFits(grid.ncols, grid.nrows)
        ? int(qint64(grid.ncols) * grid.nrows)
        : 0;
}

void ZRM::readAggregateSum()
{
    // The flag is cleared first, so a missing application object or an unknown grid type leaves it
    // false rather than keeping an earlier value.
    m_AggregateSum = false;
    if (!g_AppData)
        return;
    const QMap<QString, GridTypeRecord>& types = g_AppData->m_DBGridTypeTable.m_GridTypeByID;
    // The table is keyed by the grid type id as decimal text, so the id is converted to text
    // before the lookup.
    const auto type = types.constFind(QString::number(m_GridTypeID));
    m_AggregateSum = type != types.constEnd() && type->AggregateSum != 0;
}

void ZRM::completeClassifications()
{
    // The span classes are filled before the step classes copy them. An empty step classification
    // therefore inherits the range just computed rather than an empty one.
    if (m_AverageClasses.m_ClassColors.isEmpty())
        computeValueRange(0);
    if (m_SumClasses.m_ClassColors.isEmpty())
        computeValueRange(1);
    if (m_AverageStepClasses.m_ClassColors.isEmpty())
        m_AverageStepClasses = m_AverageClasses;
    if (m_SumStepClasses.m_ClassColors.isEmpty())
        m_SumStepClasses = m_SumClasses;
}

const ZPoint2D* ZRM::gridNode(int node) const
{
    // Any index outside the node list, negative included, gives null rather than an out-of-range
    // access.
    return node >= 0 && node < m_GridNodes.size() ? &m_GridNodes.at(node) : nullptr;
}

void ZRM::buildGridNodes()
{
    // Nodes go row by row from yllcorner, each row from xllcorner eastward, so node n is
    // (ncols+1)·r + c. For 3 columns and 2 rows there are 12 nodes, and node 5 is row 1, column 1.
    m_GridNodes.clear();
    const GridData& grid = m_GridData;
    const auto toMap = [](double longitude, double latitude) {
        ZPoint2D point;
        XUtility::geodeticToMercator(latitude, longitude, QStringLiteral("WGE"), &point.x, &point.y,
                                     QStringLiteral("WGE"));
        return point;
    };
    // Nothing is reserved for negative sizes; the loops below then add no nodes either.
    if (grid.ncols >= 0 && grid.nrows >= 0)
        m_GridNodes.reserve((grid.nrows + 1) * (grid.ncols + 1));
    for (int r = 0; r <= grid.nrows; ++r) {
        for (int c = 0; c <= grid.ncols; ++c)
            m_GridNodes.append(toMap(grid.xllcorner + c * grid.cellsize, grid.yllcorner + r * grid.cellsize));
    }
    // Only extent slots 0, 1, 4 and 5 are written here, from the same conversion used for the
    // nodes.
    const ZPoint2D lowerLeft = toMap(grid.xllcorner, grid.yllcorner);
    const ZPoint2D upperRight =
        toMap(grid.xllcorner + grid.ncols * grid.cellsize, grid.yllcorner + grid.nrows * grid.cellsize);
    m_Extents[0] = lowerLeft.x;
    m_Extents[1] = lowerLeft.y;
    m_Extents[4] = upperRight.x;
    m_Extents[5] = upperRight.y;
}

void ZRM::computeCellAreas()
{
    m_CellAreas.clear();
    const GridData& grid = m_GridData;
    // A grid with rows but no columns also ends up empty, because the inner loop never runs.
    if (grid.nrows < 1)
        return;
    constexpr double radians = M_PI / 180.0;
    // cellCount gives 0 for a window that does not fit, so no huge reservation is made.
    m_CellAreas.reserve(cellCount());
    for (int r = 0; r < grid.nrows; ++r) {
        const double y0 = (grid.yllcorner + r * grid.cellsize) * radians;
        const double y1 = (grid.yllcorner + (r + 1) * grid.cellsize) * radians;
        for (int c = 0; c < grid.ncols; ++c) {
            const double x0 = (grid.xllcorner + c * grid.cellsize) * radians;
            const double x1 = (grid.xllcorner + (c + 1) * grid.cellsize) * radians;
            // Areas are appended row-major from the yllcorner row, so area r·ncols + c belongs to
            // the same cell index that the per-cell sums and the export use.
            m_CellAreas.append(XUtility::sphericalPolygonArea({ZPoint2D(x0, y0), ZPoint2D(x1, y0), ZPoint2D(x1, y1),
                                                               ZPoint2D(x0, y1)}));
        }
    }
}

QList<QList<ZPoint2D>> ZRM::rowLines() const
{
    const GridData& grid = m_GridData;
    // The nrows + 1 lines run at the latitudes of the row edges, each spanning the full grid width
    // in longitude.
    return squareGridLines(grid.nrows, grid.yllcorner, grid.cellsize, grid.xllcorner,
                           grid.xllcorner + grid.ncols * grid.cellsize, true);
}

QList<QList<ZPoint2D>> ZRM::columnLines() const
{
    const GridData& grid = m_GridData;
    return squareGridLines(grid.ncols, grid.xllcorner, grid.cellsize, grid.yllcorner,
                           grid.yllcorner + grid.nrows * grid.cellsize, false);
}

bool ZRM::cellAtMapPoint(double x, double y, int& col, int& row) const
{
    double latitude = 0.0;
    double longitude = 0.0;
    // A nonzero result from the conversion is treated as a point without a geodetic position.
    if (XUtility::mercatorToGeodetic(x, y, QStringLiteral("WGE"), &latitude, &longitude, QStringLiteral("WGE")) != 0)
        return false;
    const GridData& grid = m_GridData;
    // This guards the divisions below against a zero or negative cell size.
    if (grid.cellsize <= 0.0)
        return false;
    // Example: with xllcorner -100, cellsize 0.5 and longitude -98.7, (1.3)/0.5 = 2.6 floors to
    // column 2. A point west of the grid gives a negative value and is refused.
    const double c = std::floor((longitude - grid.xllcorner) / grid.cellsize);
    const double r = std::floor((latitude - grid.yllcorner) / grid.cellsize);
    // The bounds are written as a negated conjunction so that NaN fails as well. A point exactly
    // on the east or north edge gives c == ncols or r == nrows and is outside.
    if (!(c >= 0.0 && c < grid.ncols && r >= 0.0 && r < grid.nrows))
        return false;
    col = int(c);
    row = int(r);
    return true;
}

void ZRM::computeValueRange(int mode)
{
    // Mode 1 selects the sums; any other mode selects the averages.
    ClassificationParameters& classes = mode == 1 ? m_SumClasses : m_AverageClasses;
    // A classification that already has colours keeps its range untouched.
    if (!classes.m_ClassColors.isEmpty())
        return;
    const GridData& grid = m_GridData;
    double min = DBL_MAX;
    double max = -DBL_MAX;
    const int cells = qMin(grid.cellSums.size(), grid.cellCounts.size());
    for (int i = 0; i < cells; ++i) {
        const double sum = grid.cellSums.at(i);
        const int count = grid.cellCounts.at(i);
        if (sum == grid.nodata || count <= 0)
            continue;
        // In mode 0 a cell with sum 12 over 4 values gives 3; in mode 1 it gives 12. A
        // single-value cell uses its sum either way.
        const double value = mode == 1 || count == 1 ? sum : sum / count;
        min = qMin(min, value);
        max = qMax(max, value);
    }
    classes.m_DefaultMinValue = classes.m_MinValue = min;
    classes.m_DefaultMaxValue = classes.m_MaxValue = max;
    // When every value is equal, or no cell counted (min still DBL_MAX), two classes are forced
    // before the ramp is built.
    if (min == max || min == DBL_MAX || max == -DBL_MAX)
        classes.m_ClassCount = 2;
    classes.setRampClasses();
}

ClassificationParameters* ZRM::activeClassification()
{
    switch (m_DisplayType) {
    case SpanSum:
        return &m_SumClasses;
    case StepAverage:
        return &m_AverageStepClasses;
    case StepSum:
        return &m_SumStepClasses;
    default:
        // SpanAverage and any unknown display type both show the span-average classes.
        return &m_AverageClasses;
    }
}

void ZRM::setActiveClassification(ClassificationParameters classes)
{
    *activeClassification() = classes;
}

int ZRM::classIndex(double value)
{
    const int i = classPosition(value);
    // A class missing from the visibility list counts as hidden.
    return i >= 0 && activeClassification()->m_ClassVisible.value(i, false) ? i : -1;
}

int ZRM::classPosition(double value)
{
    // The breaks are the keys of the colour map and so come in ascending order. Because the ranges
    // are inclusive at both ends, a value on a shared break goes to the lower class: with breaks
    // 0, 10, 20 the value 10 is class 0.
    const QList<double> breaks = activeClassification()->m_ClassColors.keys();
    for (int i = 0; i + 1 < breaks.size(); ++i) {
        if (breaks.at(i) <= value && value <= breaks.at(i + 1))
            return i;
    }
    // A value outside every range, or a classification with fewer than two breaks, has no class.
    return -1;
}

int ZRM::timeStepCount()
{
    QStringList keys;
    TempRasterKeys(keys);
    return keys.size();
}

void ZRM::aggregateTimeSteps(QDate first, QDate last)
{
    GridStepStore store(*this, GridStepStore::Reading);
    GridTimeWindow window;
    // Steps are summed only up to cellCount() cells, with the grid's nodata as the value to skip.
    window.aggregate(store, first, last, cellCount(), m_GridData.nodata, GridTimeWindow::UndatedRule::EndsScan);
    m_RangeSums = window.sums;
    m_RangeMeans = window.averages;
    m_StepCount = window.stepCount;
}
