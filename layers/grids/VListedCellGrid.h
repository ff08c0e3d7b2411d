#pragma once

#include "layers/grids/VRM.h"

// The map visual of a gridded map whose per-cell lists follow a list of area cells (the rectilinear
// grid and NEXRAD Stage IV): the classes of the area cells, and the pick and outline of one. A
// feature id is the cell's window index r·ncols + c in decimal.
class VListedCellGrid : public VRM
{
public:
    // The white outline of an area cell; nothing for an id that is not one.
    void highlightFeature(const QString& featureId, bool render) override;
    // One entry per area cell.
    int classifiedCellCount() const override;
    // The class of every area cell, shown or hidden.
    void classifyCells(int* classes) override;

protected:
    using VRM::VRM;

    // The area cells, ascending window indices.
    virtual const QList<int>& cellsInArea() const = 0;
    // Only an area cell is picked.
    bool pickableCell(int i) const override;
};
