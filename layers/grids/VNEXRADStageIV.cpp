// The NEXRAD Stage IV visual: classes of the area's cells, the merged cell runs with the shaded
// totals, the cell edges chained into polylines, and the pick and outline of a cell of the area.
#include "layers/grids/VNEXRADStageIV.h"

#include "layers/grids/XRMItem.h"
#include "layers/grids/ZNEXRADStageIV.h"

#include <QHash>

#include <vtkGeometryFilter.h>
#include <vtkPoints.h>
#include <vtkPolyLine.h>
#include <vtkPropCollection.h>
#include <vtkSmartPointer.h>
#include <vtkUnstructuredGrid.h>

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
    classifyListedCells(classes, m_NexradData->m_CellsInArea.size());
}

void VNEXRADStageIV::buildCells()
{
    const ZNEXRADStageIV& d = *m_NexradData;
    const int ncols = d.m_GridData.ncols;
    buildListedCells(d.m_CellsInArea, [&d, ncols](int cell, const double view[4], const ZPoint2D* corners[4]) {
        const int r = cell / ncols;
        const int p0 = r * (ncols + 1) + cell - r * ncols;
        corners[0] = d.gridNode(p0);
        corners[1] = d.gridNode(p0 + 1);
        corners[2] = d.gridNode(p0 + ncols + 2);
        corners[3] = d.gridNode(p0 + ncols + 1);
        if (!corners[0] || !corners[1] || !corners[2] || !corners[3])
            return false;
        return !outsideView(corners[0]->x, corners[0]->y, corners[2]->x, corners[2]->y, view);
    });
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
            const ZPoint2D* first = d.gridNode(p0);
            const ZPoint2D* second = d.gridNode(p1);
            if (!first || !second)
                continue;
            if (first->x > view[2] || first->y > view[3] || second->x < view[0] || second->y < view[1])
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
                const ZPoint2D* p = d.gridNode(node);
                polyLine->GetPointIds()->InsertNextId(points->InsertNextPoint(p->x, p->y, z));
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

QString VNEXRADStageIV::pickedFeatureId(vtkProp* prop, vtkIdType cellId)
{
    Q_UNUSED(prop);
    Q_UNUSED(cellId);
    int col = 0;
    int row = 0;
    if (!pickedCell(col, row))
        return QString();
    const QString id = QString::number(row * m_NexradData->m_GridData.ncols + col);
    return listedCell(id, m_NexradData->m_CellsInArea) >= 0 ? id : QString();
}

void VNEXRADStageIV::highlightFeature(const QString& featureId, bool render)
{
    const int cell = listedCell(featureId, m_NexradData->m_CellsInArea);
    if (cell >= 0)
        outlineCell(cell, render);
}
