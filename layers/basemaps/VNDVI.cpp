// The vegetation-index visual: the view test, the lookup table of the classes, the cell surface
// built from the corners the data object converted once, the pick of a cell and its outline.
#include "layers/basemaps/VNDVI.h"

#include "app/GAppData.h"
#include "framework/ClassificationParameters.h"
#include "layers/basemaps/XNDVIItem.h"
#include "layers/basemaps/ZNDVI.h"
#include "layers/grids/GridCellRuns.h"


#include <algorithm>
#include <cmath>

#include <vtkLookupTable.h>
#include <vtkPolyData.h>

namespace {

// Whether the box (xmin, ymin)-(xmax, ymax) lies wholly beyond a side of the view (xmin, ymin, xmax, ymax).
bool ndviOutsideView(double xmin, double ymin, double xmax, double ymax, const double view[4])
{
    // The comparisons are strict, so a box that only touches a side still counts as inside; with
    // view (0, 0, 10, 10), a box with xmin 10 is not outside.
    return xmin > view[2] || ymin > view[3] || view[0] > xmax || view[1] > ymax;
}

} // namespace

VNDVI::VNDVI(XNDVIItem* item, ZNDVI* data)
    : VClassedLayer(item, data)
    , m_Item(item)
    , m_NDVIData(data)
{
}

VNDVI::~VNDVI() = default;

double VNDVI::layerDepth() const
{
    // The depth falls by 20 per layer, so layer 3 sits at -60.
    return m_NDVIData->m_Layer * HeightPerLayer;
}

bool VNDVI::isInView() const
{
    if (!g_AppData)
        return false;
    double view[4] = {};
    g_AppData->GetViewExtent(&view[0], &view[1], &view[2], &view[3], false);
    const double* e = m_NDVIData->m_Extents;
    // The negated test also rejects a NaN area, not just an empty one.
    const double viewArea = (view[2] - view[0]) * (view[3] - view[1]);
    if (ndviOutsideView(e[0], e[1], e[2], e[3], view) || !(viewArea > 0.0))
        return false;
    // With a 100 × 100 view (area 10000), the extent needs at least 10 units of area; a 2 × 4
    // extent (8) is not drawn.
    return (e[2] - e[0]) * (e[3] - e[1]) >= 0.001 * viewArea;
}

bool VNDVI::showsInView()
{
    return isInView();
}

void VNDVI::drawLayer()
{
    buildLookupTable();
    buildCells();
}

void VNDVI::buildLookupTable()
{
    buildClassLookupTable(m_NDVIData->currentClassification());
}

void VNDVI::buildCells()
{
    ZNDVI& d = *m_NDVIData;
    // Reset before the early returns, so a build that draws nothing also reports no shaded area.
    d.m_ShadedArea = 0.0;
    // Display types without a classification (1 and 3) draw nothing.
    const ClassificationParameters* classes = d.currentClassification();
    if (!classes || classes->m_ClassColors.size() < 2 || !g_AppData)
        return;
    double view[4] = {};
    g_AppData->GetViewExtent(&view[0], &view[1], &view[2], &view[3], true);
    const NDVIGridData& grid = d.m_Grid;
    const bool span = d.m_DisplayType == ZNDVI::SpanAverage;
    // SpanAverage reads the span sums and counts; every other display type reads the step ones.
    const QVector<double>& sums = span ? grid.cellSum : grid.stepCellSum;
    const QVector<int>& counts = span ? grid.cellCount : grid.stepCellCount;
    const QVector<double>& corners = d.regionCellCorners();
    // Each cell has eight corner values (four x, y pairs), and only as many cells are visited as
    // the shortest of the four arrays allows.
    const int cells = std::min({ grid.cellIndices.size(), sums.size(), counts.size(), corners.size() / 8 });
    // The product of the cell sizes is scaled by 1e-6; 30 × 30 cells add 0.0009 each.
    const double cellArea = grid.xcellsize * grid.ycellsize * 1e-6;
    GridCellRuns runs(layerDepth());
    int runClass = -1;
    int runCell = -1;
    for (int i = 0; i < cells; ++i) {
        // A cell with no samples gets no class; otherwise the mean sum/count picks a class, where
        // a negative index means no shown class.
        const int k = counts.at(i) > 0 ? d.classIndexOf(sums.at(i) / counts.at(i)) : -1;
        const double* c = corners.constData() + 8 * i;
        // A corner that could not be converted is stored as a non-finite value, so such a cell is
        // skipped.
        const bool converted = std::all_of(c, c + 8, [](double v) { return std::isfinite(v); });
        if (k < 0 || !converted) {
            // A skipped cell ends the open run, so no quad bridges the gap.
            runs.close(runClass);
            continue;
        }
        // The area is counted before the view test, so classified cells out of view still add to
        // it.
        d.m_ShadedArea += cellArea;
        const double xmin = std::min({ c[0], c[2], c[4], c[6] }), xmax = std::max({ c[0], c[2], c[4], c[6] });
        const double ymin = std::min({ c[1], c[3], c[5], c[7] }), ymax = std::max({ c[1], c[3], c[5], c[7] });
        if (ndviOutsideView(xmin, ymin, xmax, ymax, view)) {
            runs.close(runClass);
            continue;
        }
        // A run goes on only into the east neighbour of the same class in the same row.
        const int cell = grid.cellIndices.at(i);
        // With ncols 10, cell 14 after 13 in the same class extends the run, but cell 20 after 19
        // starts a new row (20 % 10 == 0) and closes it.
        if (runs.isOpen() && (k != runClass || cell != runCell + 1 || grid.ncols <= 0 || cell % grid.ncols == 0))
            runs.close(runClass);
        // Corners: top-left, bottom-left, bottom-right, top-right.
        runs.addCell(ZPoint2D(c[2], c[3]), ZPoint2D(c[4], c[5]), ZPoint2D(c[6], c[7]), ZPoint2D(c[0], c[1]));
        // These remember the last added cell for the continuation test above.
        runClass = k;
        runCell = cell;
    }
    // The run still open after the last cell is closed here.
    runs.close(runClass);
    if (runs.isEmpty())
        return;
    // All runs of all classes become one actor, coloured through the class lookup table.
    addRangedPolyDataActor(runs.triangles(), m_MainProps, m_LookupTable, d.m_Opacity, 0.0, 0.0f, 0.0f, 0.0, 0.0,
                           0.0, nullptr, d.m_Pickable, false);
}

QString VNDVI::pickedFeatureId(vtkProp* prop, vtkIdType cellId)
{
    Q_UNUSED(prop);
    Q_UNUSED(cellId);
    double x = 0.0, y = 0.0;
    int column = 0;
    int row = 0;
    // cellAt fills column and row and returns false outside the grid, which yields an empty id.
    if (!eventMapPoint(x, y) || !m_NDVIData->cellAt(x, y, &column, &row))
        return QString();
    // With ncols 50, row 2 and column 7 give "107".
    return QString::number(row * m_NDVIData->m_Grid.ncols + column);
}

void VNDVI::highlightFeature(const QString& featureId, bool render)
{
    bool ok = false;
    const int cell = featureId.toInt(&ok, 10);
    const NDVIGridData& grid = m_NDVIData->m_Grid;
    // Only a cell of the grid has corners.
    if (!ok || cell < 0 || qint64(cell) >= qint64(grid.ncols) * grid.nrows || !g_AppData)
        return;
    outlineCorners(m_NDVIData->cellCorners(cell), layerDepth() + OutlineLift, render);
}

void VNDVI::refreshActors()
{
    if (!g_AppData || !g_AppData->m_Renderer)
        return;
    // Removing and then adding again puts the current props on the renderer.
    removeProps(m_MainProps, g_AppData->m_Renderer, false);
    addProps(m_MainProps, g_AppData->m_Renderer, true);
}
