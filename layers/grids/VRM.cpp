// The gridded-map visual: the extent test, the lookup table of the classes, the cell surface with
// its runs of same-class cells, the grid lines, the statistics of the drawn classes, the pick of a
// cell and its outline.
#include "layers/grids/VRM.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/XObjectItem.h"
#include "layers/grids/GridCellRuns.h"
#include "layers/grids/ZRM.h"

#include <vtkGeometryFilter.h>
#include <vtkLookupTable.h>
#include <vtkObject.h>
#include <vtkPoints.h>
#include <vtkPolyLine.h>
#include <vtkSmartPointer.h>
#include <vtkUnstructuredGrid.h>

#include <algorithm>
#include <cmath>
#include <vector>

bool VRM::outsideView(double xmin, double ymin, double xmax, double ymax, const double view[4])
{
    // Strict comparisons: a box that only touches the view's edge counts as inside.
    return xmin > view[2] || ymin > view[3] || view[0] > xmax || view[1] > ymax;
}

bool VRM::viewExtent(double view[4], bool clamp)
{
    if (!g_AppData)
        return false;
    // Without g_AppData the callers' view stays all zeros.
    g_AppData->GetViewExtent(&view[0], &view[1], &view[2], &view[3], clamp);
    return true;
}

double VRM::layerDepth() const
{
    // Layer 3, for example, lies at depth -60.
    return m_RMData->m_Layer * HeightPerLayer;
}

VRM::VRM(XObjectItem* item, ZRM* data)
    : VClassedLayer(item, data)
    , m_RMData(data)
{
}

VRM::~VRM() = default;

bool VRM::isLargeEnough()
{
    const GridData& grid = m_RMData->m_GridData;
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    // The conversion takes latitude before longitude; the upper-right corner lies nrows·cellsize
    // north and ncols·cellsize east of the lower-left one.
    XUtility::geodeticToMercator(grid.yllcorner, grid.xllcorner, QStringLiteral("WGE"), &x0, &y0,
                                 QStringLiteral("WGE"));
    XUtility::geodeticToMercator(grid.yllcorner + grid.nrows * grid.cellsize,
                                 grid.xllcorner + grid.ncols * grid.cellsize, QStringLiteral("WGE"), &x1, &y1,
                                 QStringLiteral("WGE"));
    // Only entries 0, 1, 4 and 5 (minimum and maximum x, y) are written.
    double* e = m_RMData->m_Extents;
    e[0] = x0;
    e[1] = y0;
    e[4] = x1;
    e[5] = y1;
    return extentLargeEnough();
}

bool VRM::extentLargeEnough(double minimumShare) const
{
    const double* e = m_RMData->m_Extents;
    // A 10 × 10 grid in a 100 × 100 view has a share of 0.01, enough for the default 0.001.
    const double gridArea = std::abs(e[5] - e[1]) * std::abs(e[4] - e[0]);
    double view[4] = {};
    if (!viewExtent(view, false))
        return false;
    const double viewArea = std::abs(view[2] - view[0]) * std::abs(view[3] - view[1]);
    // A view of zero area returns false before the division.
    if (outsideView(e[0], e[1], e[4], e[5], view) || viewArea <= 0.0)
        return false;
    return gridArea / viewArea >= minimumShare;
}

bool VRM::showsInView()
{
    return isLargeEnough();
}

// Outlines and grid lines go into the same props after the cells.
void VRM::drawLayer()
{
    buildLookupTable();
    buildCells();
    buildCellOutlines();
    buildGridLines();
}

void VRM::buildLookupTable()
{
    buildClassLookupTable(m_RMData->activeClassification());
}

int VRM::classifiedCellCount() const
{
    const GridData& grid = m_RMData->m_GridData;
    // A non-positive dimension gives no entries at all.
    return grid.ncols > 0 && grid.nrows > 0 ? grid.ncols * grid.nrows : 0;
}

void VRM::classifyCells(int* classes)
{
    const int cells = classifiedCellCount();
    double value = 0.0;
    // Span sums need observations here (sumWithoutCount false); classIndex places the value among
    // the classes.
    for (int i = 0; i < cells; ++i)
        classes[i] = displayValue(i, false, value) ? m_RMData->classIndex(value) : -1;
}

bool VRM::displayValue(int i, bool sumWithoutCount, double& value) const
{
    const ZRM& d = *m_RMData;
    const GridData& grid = d.m_GridData;
    switch (d.m_DisplayType) {
    case ZRM::SpanAverage:
    case ZRM::SpanSum: {
        const bool sum = d.m_DisplayType == ZRM::SpanSum;
        if (i >= grid.cellSums.size())
            return false;
        const bool counted = i < grid.cellCounts.size() && grid.cellCounts.at(i) > 0;
        // A span average always needs observations; a span sum without them passes only with
        // sumWithoutCount.
        if (!counted && !(sum && sumWithoutCount))
            return false;
        // The division is reached only when the count is positive: sum 12 over count 4 shows 3.
        value = sum ? grid.cellSums.at(i) : grid.cellSums.at(i) / grid.cellCounts.at(i);
        return true;
    }
    case ZRM::StepAverage:
        // Step values are taken as stored, without any count.
        if (i >= d.m_RangeMeans.size())
            return false;
        value = d.m_RangeMeans.at(i);
        return true;
    case ZRM::StepSum:
        if (i >= d.m_RangeSums.size())
            return false;
        value = d.m_RangeSums.at(i);
        return true;
    default:
        return false;
    }
}

const ClassificationParameters* VRM::beginCellPass(double view[4], std::vector<int>& cellClasses)
{
    ZRM& d = *m_RMData;
    const ClassificationParameters* classes = d.activeClassification();
    // With fewer than two colours nothing is reset, so the three statistics keep their earlier
    // values.
    if (classes->m_ClassColors.size() < 2)
        return nullptr;
    viewExtent(view, true);
    vtkObject::GlobalWarningDisplayOff();
    // Every entry starts at 0 before classifyCells overwrites it.
    cellClasses.assign(size_t(classifiedCellCount()), 0);
    classifyCells(cellClasses.data());
    d.m_ShadedArea = 0.0;
    d.m_SpanVolume = 0.0;
    d.m_StepVolume = 0.0;
    return classes;
}

void VRM::addShadedCell(int i)
{
    ZRM& d = *m_RMData;
    const GridData& grid = d.m_GridData;
    // An entry without a cell area adds nothing, not even to the volumes.
    if (i >= d.m_CellAreas.size())
        return;
    const double area = d.m_CellAreas.at(i);
    d.m_ShadedArea += area;
    if (i < grid.cellSums.size())
        d.m_SpanVolume += grid.cellSums.at(i) * area;
    // Step sums equal to nodata stay out of the step volume; span sums are not checked.
    if (i < d.m_RangeSums.size() && d.m_RangeSums.at(i) != grid.nodata)
        d.m_StepVolume += d.m_RangeSums.at(i) * area;
}

void VRM::addCellRuns(const GridCellRuns& runs)
{
    if (runs.isEmpty())
        return;
    addRangedPolyDataActor(runs.triangles(), m_MainProps, m_LookupTable, m_RMData->m_Opacity, 0.0, 0.0f, 0.0f, 0.0,
                           0.0, 0.0, nullptr, m_RMData->m_Pickable, false);
}

void VRM::buildCells()
{
    double view[4] = {};
    std::vector<int> cellClasses;
    const ClassificationParameters* classes = beginCellPass(view, cellClasses);
    if (!classes)
        return;
    ZRM& d = *m_RMData;
    const int ncols = std::max(0, int(d.m_GridData.ncols));
    const int nrows = std::max(0, int(d.m_GridData.nrows));
    GridCellRuns runs(layerDepth());
    // Without a full (nrows + 1)·(ncols + 1) node set the cells still count in the statistics but
    // none is drawn.
    const bool nodesComplete = d.m_GridNodes.size() >= (nrows + 1) * (ncols + 1);

    const int classCount = classes->m_ClassVisible.size();
    // Classes are taken one at a time, so every run holds one class and is closed with its index.
    for (int k = 0; k < classCount; ++k) {
        if (!classes->m_ClassVisible.at(k))
            continue;
        for (int r = 0; r < nrows; ++r) {
            for (int c = 0; c < ncols; ++c) {
                const int i = r * ncols + c;
                if (cellClasses[size_t(i)] != k) {
                    runs.close(k);
                    continue;
                }
                // Counted before the view test, so cells outside the view add to the statistics.
                addShadedCell(i);
                if (!nodesComplete) {
                    runs.close(k);
                    continue;
                }
                // Rows count from the bottom here: with ncols 3, cell 5 (r 1, c 2) has nodes 6, 7,
                // 11 and 10.
                const int n = r * (ncols + 1) + c;
                const ZPoint2D& lowerLeft = d.m_GridNodes.at(n);
                const ZPoint2D& lowerRight = d.m_GridNodes.at(n + 1);
                const ZPoint2D& upperRight = d.m_GridNodes.at(n + ncols + 2);
                const ZPoint2D& upperLeft = d.m_GridNodes.at(n + ncols + 1);
                if (outsideView(lowerLeft.x, lowerLeft.y, upperRight.x, upperRight.y, view)) {
                    runs.close(k);
                    continue;
                }
                runs.addCell(lowerLeft, lowerRight, upperRight, upperLeft);
                // A run never wraps from the row's last cell into the next row.
                if (c == ncols - 1)
                    runs.close(k);
            }
        }
    }
    addCellRuns(runs);
}

void VRM::buildCellOutlines()
{
}

void VRM::buildGridLines()
{
    ZRM& d = *m_RMData;
    if (!d.m_ShowGrid)
        return;
    double view[4] = {};
    viewExtent(view, true);
    // Lines of a grid wholly outside the view are not built.
    if (outsideView(d.m_Extents[0], d.m_Extents[1], d.m_Extents[4], d.m_Extents[5], view))
        return;
    QList<QList<ZPoint2D>> mapLines;
    for (const QList<ZPoint2D>& line : gridLinesInDegrees()) {
        QList<ZPoint2D> mapLine;
        for (const ZPoint2D& p : line) {
            double x = 0.0, y = 0.0;
            // Latitude (p.y) goes first, as in isLargeEnough.
            XUtility::geodeticToMercator(p.y, p.x, QStringLiteral("WGE"), &x, &y, QStringLiteral("WGE"));
            mapLine.append(ZPoint2D(x, y));
        }
        mapLines.append(mapLine);
    }
    addGridColourLines(mapLines);
}

void VRM::addGridColourLines(const QList<QList<ZPoint2D>>& mapLines)
{
    const ZRM& d = *m_RMData;
    const double z = layerDepth();
    auto points = vtkSmartPointer<vtkPoints>::New();
    points->SetDataTypeToDouble();
    auto lines = vtkSmartPointer<vtkUnstructuredGrid>::New();
    lines->SetPoints(points);
    lines->Allocate(mapLines.size());
    for (const QList<ZPoint2D>& line : mapLines) {
        auto polyLine = vtkSmartPointer<vtkPolyLine>::New();
        for (const ZPoint2D& p : line)
            polyLine->GetPointIds()->InsertNextId(points->InsertNextPoint(p.x, p.y, z));
        lines->InsertNextCell(polyLine->GetCellType(), polyLine->GetPointIds());
    }
    // Turns the unstructured grid into the poly data the actor takes.
    auto geometry = vtkSmartPointer<vtkGeometryFilter>::New();
    geometry->SetInputData(lines);
    geometry->Update();
    addScalarActor(geometry->GetOutput(), m_MainProps, d.m_Opacity, 1.0, d.m_GridColor.redF(),
                   d.m_GridColor.greenF(), d.m_GridColor.blueF(), 0.0, 0.0, 0.0, nullptr, false, true, false);
}

QList<QList<ZPoint2D>> VRM::gridLinesInDegrees()
{
    // Row lines first, then column lines.
    return m_RMData->rowLines() + m_RMData->columnLines();
}

void VRM::updateStepVolume()
{
    ZRM& d = *m_RMData;
    const ClassificationParameters* classes = d.activeClassification();
    // Same guard as beginCellPass: m_StepVolume is left unchanged.
    if (classes->m_ClassColors.size() < 2)
        return;
    const GridData& grid = d.m_GridData;
    const int cells = classifiedCellCount();
    std::vector<int> cellClasses(size_t(std::max(cells, 0)));
    classifyCells(cellClasses.data());
    d.m_StepVolume = 0.0;
    const int classCount = classes->m_ClassVisible.size();
    for (int i = 0; i < cells; ++i) {
        const int k = cellClasses[size_t(i)];
        // Unlike addShadedCell, hidden classes count too; only -1, out-of-range classes and
        // missing entries are skipped.
        if (k < 0 || k >= classCount || i >= d.m_RangeSums.size() || i >= d.m_CellAreas.size())
            continue;
        if (d.m_RangeSums.at(i) != grid.nodata)
            d.m_StepVolume += d.m_RangeSums.at(i) * d.m_CellAreas.at(i);
    }
}

bool VRM::eventCell(int& col, int& row)
{
    double x = 0.0, y = 0.0;
    return eventMapPoint(x, y) && m_RMData->cellAtMapPoint(x, y, col, row);
}

bool VRM::pickableCell(int i) const
{
    const QList<int>& counts = m_RMData->m_GridData.cellCounts;
    return i < counts.size() && counts.at(i) > 0;
}

QString VRM::pickedFeatureId(vtkProp* prop, vtkIdType cellId)
{
    // The pick goes by the event's map point, not by the picked prop or its cell.
    Q_UNUSED(prop);
    Q_UNUSED(cellId);
    int col = 0;
    int row = 0;
    if (!eventCell(col, row))
        return QString();
    const int i = row * m_RMData->m_GridData.ncols + col;
    // With ncols 4, column 1 of row 2 gives id "9" when that cell has observations.
    return pickableCell(i) ? QString::number(i) : QString();
}

void VRM::highlightFeature(const QString& featureId, bool render)
{
    const ZRM& d = *m_RMData;
    const GridData& grid = d.m_GridData;
    bool ok = false;
    const int i = featureId.toInt(&ok, 10);
    // The id must be decimal and index both the sum and the count lists.
    if (!ok || i < 0 || i >= grid.cellSums.size() || i >= grid.cellCounts.size())
        return;
    outlineCell(i, render);
}

void VRM::outlineCell(int i, bool render)
{
    const ZRM& d = *m_RMData;
    const GridData& grid = d.m_GridData;
    if (i < 0 || grid.ncols <= 0 || !g_AppData)
        return;
    const int ncols = grid.ncols;
    const int r = i / ncols;
    // Same node layout as buildCells: lower-left, lower-right, upper-right, upper-left; any
    // missing node leaves no outline.
    const int n = r * (ncols + 1) + (i - r * ncols);
    const ZPoint2D* nodes[4] = { d.gridNode(n), d.gridNode(n + 1), d.gridNode(n + ncols + 2),
                                 d.gridNode(n + ncols + 1) };
    QList<ZPoint2D> corners;
    for (const ZPoint2D* node : nodes) {
        if (!node)
            return;
        corners.append(*node);
    }
    outlineCorners(corners, layerDepth() + OutlineLift, render);
}

int VRM::listedCell(const QString& featureId, const QList<int>& cells)
{
    bool ok = false;
    const int cell = featureId.toInt(&ok, 10);
    // The binary search relies on ascending cells: with {3, 7, 9}, "7" gives 7, while "8" and
    // non-numeric text give -1.
    return ok && std::binary_search(cells.cbegin(), cells.cend(), cell) ? cell : -1;
}

void VRM::classifyListedCells(int* classes, int count)
{
    double value = 0.0;
    // Span sums count without observations here, and classPosition places the value.
    for (int i = 0; i < count; ++i)
        classes[i] = displayValue(i, true, value) ? m_RMData->classPosition(value) : -1;
}

void VRM::buildListedCells(const QList<int>& cells, const ListedCellCorners& cornersOf)
{
    double view[4] = {};
    std::vector<int> cellClasses;
    const ClassificationParameters* classes = beginCellPass(view, cellClasses);
    if (!classes)
        return;
    const int ncols = std::max(0, int(m_RMData->m_GridData.ncols));
    GridCellRuns runs(layerDepth());

    const ZPoint2D* corners[4] = {};
    const int classCount = classes->m_ClassVisible.size();
    for (int k = 0; k < classCount; ++k) {
        if (!classes->m_ClassVisible.at(k))
            continue;
        // i indexes the per-cell lists; cells.at(i) is the window index the corners need.
        for (int i = 0; i < cells.size(); ++i) {
            if (cellClasses[size_t(i)] != k)
                continue;
            // Counted before the view test, so cells outside the view or without nodes add to the
            // statistics.
            addShadedCell(i);
            const int cell = cells.at(i);
            // The ncols and sign tests keep the callback's row division meaningful.
            const bool inView = ncols > 0 && cell >= 0 && cornersOf(cell, view, corners);
            if (inView)
                runs.addCell(*corners[0], *corners[1], *corners[2], *corners[3]);
            // The run goes on only into the east neighbour of the same class in the same row.
            const bool eastNext = ncols > 0 && i + 1 < cells.size() && cells.at(i + 1) == cell + 1
                && cell % ncols != ncols - 1 && cellClasses[size_t(i + 1)] == k;
            // A run also ends at a cell outside the view, so no polygon spans a gap.
            if (!inView || !eastNext)
                runs.close(k);
        }
    }
    addCellRuns(runs);
}
