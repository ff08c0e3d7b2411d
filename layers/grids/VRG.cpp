// The rectilinear-grid visual: classes of the area cells, their runs with the shaded totals, the
// grid lines of the rotated grid, and the pick and outline of an area cell.
#include "layers/grids/VRG.h"

#include "layers/grids/XRMItem.h"
#include "layers/grids/ZRG.h"

#include <algorithm>
#include <cmath>

VRG::VRG(XRMItem* item, ZRG* data)
    : VListedCellGrid(item, data)
    , m_RGData(data)
{
}

VRG::~VRG() = default;

bool VRG::isLargeEnough()
{
    return extentLargeEnough(0.0002);
}

const QList<int>& VRG::cellsInArea() const
{
    return m_RGData->m_CellsInArea;
}

void VRG::buildCells()
{
    const ZRG& d = *m_RGData;
    const QList<ZPoint2D>& nodes = d.m_GridNodes;
    const int ncols = d.m_GridData.ncols;
    const bool nodesComplete = ncols > 0 && d.m_GridData.nrows > 0
        && nodes.size() == (d.m_GridData.nrows + 1) * (ncols + 1);
    // Rows count from the top: the cell's top-left node is node (row, col), its bottom-left one
    // node (row + 1, col). A rotated cell is in view when the box of its corners meets the view.
    buildListedCells(d.m_CellsInArea, [&nodes, ncols, nodesComplete](int cell, const double view[4],
                                                                     const ZPoint2D* corners[4]) {
        const int r = cell / ncols;
        const int topLeft = r * (ncols + 1) + cell - r * ncols;
        if (!nodesComplete || topLeft + ncols + 2 >= nodes.size())
            return false;
        corners[0] = &nodes.at(topLeft + ncols + 1);
        corners[1] = &nodes.at(topLeft + ncols + 2);
        corners[2] = &nodes.at(topLeft + 1);
        corners[3] = &nodes.at(topLeft);
        double box[4] = { corners[0]->x, corners[0]->y, corners[0]->x, corners[0]->y };
        for (int i = 1; i < 4; ++i) {
            box[0] = std::min(box[0], corners[i]->x);
            box[1] = std::min(box[1], corners[i]->y);
            box[2] = std::max(box[2], corners[i]->x);
            box[3] = std::max(box[3], corners[i]->y);
        }
        return !outsideView(box[0], box[1], box[2], box[3], view);
    });
}

QList<QList<ZPoint2D>> VRG::gridLinesInDegrees()
{
    constexpr double degreesPerRadian = 180.0 / M_PI;
    QList<QList<ZPoint2D>> lines = m_RGData->rowLines() + m_RGData->columnLines();
    for (QList<ZPoint2D>& line : lines) {
        for (ZPoint2D& p : line) {
            p.x *= degreesPerRadian;
            p.y *= degreesPerRadian;
        }
    }
    return lines;
}

bool VRG::eventCell(int& col, int& row)
{
    double x = 0.0, y = 0.0;
    return eventMapPoint(x, y) && m_RGData->findCell(x, y, col, row);
}
