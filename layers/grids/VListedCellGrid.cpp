// The visual of a gridded map over a list of area cells: their classes, picks and outlines.
#include "layers/grids/VListedCellGrid.h"

#include "layers/grids/ZRM.h"

bool VListedCellGrid::pickableCell(int i) const
{
    return listedCell(QString::number(i), cellsInArea()) >= 0;
}

void VListedCellGrid::highlightFeature(const QString& featureId, bool render)
{
    const int cell = listedCell(featureId, cellsInArea());
    if (cell >= 0)
        outlineCell(cell, render);
}

int VListedCellGrid::classifiedCellCount() const
{
    return cellsInArea().size();
}

void VListedCellGrid::classifyCells(int* classes)
{
    classifyListedCells(classes, cellsInArea().size());
}
