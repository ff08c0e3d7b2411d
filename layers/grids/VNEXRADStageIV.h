#pragma once

#include "layers/grids/VListedCellGrid.h"

class XRMItem;
class ZNEXRADStageIV;

// The map visual of a NEXRAD Stage IV map: the HRAP cells of the area in the colours of their
// classes (neighbouring cells of one class in a row merged), the cell edges as long chained lines,
// the white outline of a picked cell. Every per-cell list follows the data object's m_CellsInArea;
// a cell's feature id is its window index r·ncols + c in decimal.
class VNEXRADStageIV : public VListedCellGrid
{
public:
    VNEXRADStageIV(XRMItem* item, ZNEXRADStageIV* data);
    ~VNEXRADStageIV() override;

    // The extent the cells' corners span (set by the data object) against the view.
    bool isLargeEnough() override;
    // The cells in runs of one class, and the shaded area and both volumes of the shown classes.
    void buildCells() override;
    // Bottom and left edges of every classified cell in view, chained into polylines.
    void buildCellOutlines() override;
    // The HRAP window has no row and column lines of its own.
    void buildGridLines() override;

    ZNEXRADStageIV* m_NexradData;

protected:
    // m_CellsInArea. Cells of hidden classes are left out of the drawing and the shaded area, yet
    // keep their edges and count in the step volume.
    const QList<int>& cellsInArea() const override;
};
