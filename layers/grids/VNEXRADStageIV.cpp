// The NEXRAD Stage IV visual: classes of the area's cells, the merged cell runs with the shaded
// totals, the cell edges chained into polylines, and the pick and outline of a cell of the area.
#include "layers/grids/VNEXRADStageIV.h"

#include "layers/grids/GridCellRuns.h"
#include "layers/grids/XRMItem.h"
#include "layers/grids/ZNEXRADStageIV.h"

#include <QHash>

#include <vtkGeometryFilter.h>
#include <vtkLookupTable.h>
#include <vtkObject.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyLine.h>
#include <vtkPropCollection.h>
#include <vtkSmartPointer.h>
#include <vtkUnstructuredGrid.h>

#include <algorithm>
#include <map>
#include <vector>

VNEXRADStageIV::VNEXRADStageIV(XRMItem* item, ZNEXRADStageIV* data)
    : VRM(item, data)
    , m_NexradData(data)
{
}

VNEXRADStageIV::~VNEXRADStageIV() = default;

bool VNEXRADStageIV::isLargeEnough()
{
    return extentLargeEnough();
}

int VNEXRADStageIV::classifiedCellCount() const
{
    return m_NexradData->m_CellsInArea.size();
}

void VNEXRADStageIV::classifyCells(int* classes)
{
    ZNEXRADStageIV& d = *m_NexradData;
    const GridData& grid = d.m_GridData;
    const int cells = d.m_CellsInArea.size();
    for (int i = 0; i < cells; ++i) {
        classes[i] = -1;
        switch (d.m_DisplayType) {
        case ZRM::SpanAverage:
            if (i < grid.cellSums.size() && i < grid.cellCounts.size() && grid.cellCounts.at(i) > 0)
                classes[i] = d.classPosition(grid.cellSums.at(i) / grid.cellCounts.at(i));
            break;
        case ZRM::SpanSum:
            if (i < grid.cellSums.size())
                classes[i] = d.classPosition(grid.cellSums.at(i));
            break;
        case ZRM::StepAverage:
            if (i < d.m_RangeMeans.size())
                classes[i] = d.classPosition(d.m_RangeMeans.at(i));
            break;
        case ZRM::StepSum:
            if (i < d.m_RangeSums.size())
                classes[i] = d.classPosition(d.m_RangeSums.at(i));
            break;
        default:
            break;
        }
    }
}

void VNEXRADStageIV::buildCells()
{
    ZNEXRADStageIV& d = *m_NexradData;
    const ClassificationParameters* classes = d.activeClassification();
    if (classes->m_ClassColors.size() < 2)
        return;
    double view[4] = {};
    viewExtent(view, true);
    const GridData& grid = d.m_GridData;
    const int ncols = std::max(0, int(grid.ncols));
    const int nodeCount = d.m_GridNodes.size();
    GridCellRuns runs(layerDepth());
    vtkObject::GlobalWarningDisplayOff();
    const QList<int>& cells = d.m_CellsInArea;
    std::vector<int> cellClasses(size_t(cells.size()));
    classifyCells(cellClasses.data());
    d.m_ShadedArea = 0.0;
    d.m_SpanVolume = 0.0;
    d.m_StepVolume = 0.0;

    const int classCount = classes->m_ClassVisible.size();
    for (int k = 0; k < classCount; ++k) {
        if (!classes->m_ClassVisible.at(k))
            continue;
        for (int i = 0; i < cells.size(); ++i) {
            if (cellClasses[size_t(i)] != k)
                continue;
            if (i < d.m_CellAreas.size()) {
                const double area = d.m_CellAreas.at(i);
                d.m_ShadedArea += area;
                if (i < grid.cellSums.size())
                    d.m_SpanVolume += area * grid.cellSums.at(i);
                if (i < d.m_RangeSums.size() && d.m_RangeSums.at(i) != grid.nodata)
                    d.m_StepVolume += area * d.m_RangeSums.at(i);
            }
            const int cell = cells.at(i);
            const int r = ncols > 0 ? cell / ncols : 0;
            const int c = cell - r * ncols;
            const int p0 = r * (ncols + 1) + c;
            bool inView = ncols > 0 && cell >= 0 && p0 + ncols + 2 < nodeCount;
            if (inView) {
                const ZPoint2D& lowerLeft = d.m_GridNodes.at(p0);
                const ZPoint2D& upperRight = d.m_GridNodes.at(p0 + ncols + 2);
                inView = !outsideView(lowerLeft.x, lowerLeft.y, upperRight.x, upperRight.y, view);
                if (inView)
                    runs.addCell(lowerLeft, d.m_GridNodes.at(p0 + 1), upperRight, d.m_GridNodes.at(p0 + ncols + 1));
            }
            // The run goes on only into the east neighbour of the same class in the same row.
            const bool eastNext = i + 1 < cells.size() && cells.at(i + 1) == cell + 1 && c != ncols - 1
                && cellClasses[size_t(i + 1)] == k;
            if (!inView || !eastNext)
                runs.close(k);
        }
    }

    if (runs.isEmpty())
        return;
    addRangedPolyDataActor(runs.triangles(*this), m_MainProps, m_LookupTable, d.m_Opacity, 0.0, 0.0f, 0.0f, 0.0,
                           0.0, 0.0, nullptr, d.m_Pickable, false);
}

void VNEXRADStageIV::buildCellOutlines()
{
    ZNEXRADStageIV& d = *m_NexradData;
    if (!d.m_ShowGrid)
        return;
    double view[4] = {};
    viewExtent(view, true);
    const double z = layerDepth();
    const int ncols = std::max(0, int(d.m_GridData.ncols));
    const int nodeCount = d.m_GridNodes.size();
    const QList<int>& cells = d.m_CellsInArea;
    std::vector<int> cellClasses(size_t(cells.size()));
    classifyCells(cellClasses.data());

    // Each pass chains its edges: an edge that starts where a chain ends extends it.
    std::map<int, std::vector<int>> chains[2];
    for (int pass = 0; pass < 2; ++pass) {
        const int step = pass == 0 ? 1 : ncols + 1;
        QHash<int, int> chainByEnd;
        for (int i = 0; i < cells.size(); ++i) {
            const int cell = cells.at(i);
            if (cellClasses[size_t(i)] < 0 || ncols <= 0 || cell < 0)
                continue;
            const int r = cell / ncols;
            const int p0 = r * (ncols + 1) + (cell - r * ncols);
            const int p1 = p0 + step;
            if (p1 >= nodeCount)
                continue;
            const ZPoint2D& first = d.m_GridNodes.at(p0);
            const ZPoint2D& second = d.m_GridNodes.at(p1);
            if (first.x > view[2] || first.y > view[3] || second.x < view[0] || second.y < view[1])
                continue;
            const auto end = chainByEnd.find(p0);
            if (end != chainByEnd.end()) {
                const int chain = end.value();
                chainByEnd.erase(end);
                chains[pass][chain].push_back(p1);
                chainByEnd.insert(p1, chain);
            } else {
                const int chain = int(chains[pass].size());
                chains[pass][chain] = { p0, p1 };
                chainByEnd.insert(p1, chain);
            }
        }
    }
    if (chains[0].empty() && chains[1].empty())
        return;

    auto points = vtkSmartPointer<vtkPoints>::New();
    points->SetDataTypeToDouble();
    auto lines = vtkSmartPointer<vtkUnstructuredGrid>::New();
    lines->SetPoints(points);
    lines->Allocate(vtkIdType(chains[0].size() + chains[1].size()));
    for (const auto& pass : chains) {
        for (const auto& chain : pass) {
            auto polyLine = vtkSmartPointer<vtkPolyLine>::New();
            for (int node : chain.second) {
                const ZPoint2D& p = d.m_GridNodes.at(node);
                polyLine->GetPointIds()->InsertNextId(points->InsertNextPoint(p.x, p.y, z));
            }
            lines->InsertNextCell(polyLine->GetCellType(), polyLine->GetPointIds());
        }
    }
    auto geometry = vtkSmartPointer<vtkGeometryFilter>::New();
    geometry->SetInputData(lines);
    geometry->Update();
    addScalarActor(geometry->GetOutput(), m_MainProps, d.m_Opacity, 1.0, d.m_GridColor.redF(),
                   d.m_GridColor.greenF(), d.m_GridColor.blueF(), 0.0, 0.0, 0.0, nullptr, false, true, false);
}

void VNEXRADStageIV::buildGridLines()
{
}

int VNEXRADStageIV::areaCell(const QString& featureId) const
{
    bool ok = false;
    const int cell = featureId.toInt(&ok, 10);
    const QList<int>& cells = m_NexradData->m_CellsInArea;
    return ok && std::binary_search(cells.cbegin(), cells.cend(), cell) ? cell : -1;
}

QString VNEXRADStageIV::pickedFeatureId(vtkProp* prop, vtkIdType cellId)
{
    Q_UNUSED(prop);
    Q_UNUSED(cellId);
    int col = 0;
    int row = 0;
    if (!pickedCell(col, row))
        return QString();
    const QString id = QString::number(row * m_NexradData->m_GridData.ncols + col);
    return areaCell(id) >= 0 ? id : QString();
}

void VNEXRADStageIV::highlightFeature(const QString& featureId, bool render)
{
    const int cell = areaCell(featureId);
    if (cell >= 0)
        outlineCell(cell, render);
}
