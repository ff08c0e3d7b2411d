#pragma once

#include "layers/grids/VListedCellGrid.h"

class XRMItem;
class ZRG;

// The map visual of a rectilinear model grid: the area cells in the colours of their classes
// (neighbouring cells of one class in a row merged, whatever the grid's rotation and its columns'
// widths), the grid's own row and column lines, and the pick and white outline of an area cell.
// Every per-cell list follows the data object's m_CellsInArea; a feature id is the cell index
// r·ncols + c in decimal, rows counted from the top.
class VRG : public VListedCellGrid
{
public:
    VRG(XRMItem* item, ZRG* data);
    ~VRG() override;

    // The extent of the grid's nodes against the view: nothing is drawn for a grid covering less
    // than 0.0002 of it.
    bool isLargeEnough() override;
    // The area cells in runs of one class, and the shaded area and both sums of the shown classes.
    void buildCells() override;
    // The grid's row and column lines (radians in the data object) in degrees.
    QList<QList<ZPoint2D>> gridLinesInDegrees() override;

    ZRG* m_RGData;

protected:
    const QList<int>& cellsInArea() const override;
    // The cell of the map point under the event, rows counted from the top.
    bool eventCell(int& col, int& row) override;
};
