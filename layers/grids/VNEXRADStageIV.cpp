// The NEXRAD Stage IV visual: classes of the area's cells, the merged cell runs with the shaded
// totals, the cell edges chained into polylines, and the pick and outline of a cell of the area.
#include "layers/grids/VNEXRADStageIV.h"

#include "layers/grids/XRMItem.h"
#include "layers/grids/ZNEXRADStageIV.h"

#include <QHash>

#include <map>
#include <vector>

// Keeps the NEXRAD data object as well, so the cell lists and node lookups reach ZNEXRADStageIV
// members directly.
VNEXRADStageIV::VNEXRADStageIV(XRMItem* item, ZNEXRADStageIV* data)
    : VListedCellGrid(item, data)
    , m_NexradData(data)
{
}

VNEXRADStageIV::~VNEXRADStageIV() = default;

// Unlike the base, it leaves m_Extents as they are and applies the default share of 0.001.
bool VNEXRADStageIV::isLargeEnough()
{
    return extentLargeEnough();
}

const QList<int>& VNEXRADStageIV::cellsInArea() const
{
    return m_NexradData->m_CellsInArea;
}

void VNEXRADStageIV::buildCells()
{
    const ZNEXRADStageIV& d = *m_NexradData;
    const int ncols = d.m_GridData.ncols;
    // Node rows have ncols + 1 entries, so cell (r, c) has lower-left node r·(ncols + 1) + c; with
    // ncols 4, cell 9 gives p0 11 and corners 11, 12, 17, 16.
    buildListedCells(d.m_CellsInArea, [&d, ncols](int cell, const double view[4], const ZPoint2D* corners[4]) {
        const int r = cell / ncols;
        const int p0 = r * (ncols + 1) + cell - r * ncols;
        corners[0] = d.gridNode(p0);
        corners[1] = d.gridNode(p0 + 1);
        corners[2] = d.gridNode(p0 + ncols + 2);
        corners[3] = d.gridNode(p0 + ncols + 1);
        // A missing node keeps the cell out of the drawing only; buildListedCells has already
        // added it to the shaded area.
        if (!corners[0] || !corners[1] || !corners[2] || !corners[3])
            return false;
        // Corners 0 and 2 serve as the box's minimum and maximum.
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
    const int ncols = std::max(0, int(d.m_GridData.ncols));
    const QList<int>& cells = d.m_CellsInArea;
    std::vector<int> cellClasses(size_t(cells.size()));
    // Cells of hidden classes keep a class of 0 or more here, so their edges are chained too; only
    // -1 drops a cell.
    classifyCells(cellClasses.data());

    // Each pass chains its edges: an edge that starts where a chain ends extends it.
    std::map<int, std::vector<int>> chains[2];
    for (int pass = 0; pass < 2; ++pass) {
        // Pass 0 takes each cell's bottom edge (p0 to p0 + 1), pass 1 its left edge (p0 to p0 +
        // ncols + 1); with ncols 4, cell 9 gives 11→12 and 11→16.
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
            // Cells ascend, so the next cell in a row or column meets the chain's end: cell 10's
            // edge 12→13 extends 11→12, and cell 13's edge 16→21 extends 11→16.
            const auto end = chainByEnd.find(p0);
            if (end != chainByEnd.end()) {
                const int chain = end.value();
                chainByEnd.erase(end);
                chains[pass][chain].push_back(p1);
                chainByEnd.insert(p1, chain);
            } else {
                // Keys run 0, 1, 2…, so the map's size is the next free chain number.
                const int chain = int(chains[pass].size());
                chains[pass][chain] = { p0, p1 };
                chainByEnd.insert(p1, chain);
            }
        }
    }
    if (chains[0].empty() && chains[1].empty())
        return;

    QList<QList<ZPoint2D>> lines;
    for (const auto& pass : chains) {
        for (const auto& chain : pass) {
            QList<ZPoint2D> line;
            for (int node : chain.second)
                line.append(*d.gridNode(node));
            lines.append(line);
        }
    }
    addGridColourLines(lines);
}

void VNEXRADStageIV::buildGridLines()
{
}
