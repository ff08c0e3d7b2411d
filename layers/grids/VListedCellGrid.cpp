// The visual of a gridded map over a list of area cells: their classes, picks and outlines.
#include "layers/grids/VListedCellGrid.h"

#include "layers/grids/ZRM.h"

QString VListedCellGrid::pickedFeatureId(vtkProp* prop, vtkIdType cellId)
{
    Q_UNUSED(prop);
    Q_UNUSED(cellId);
    int col = 0;
    int row = 0;
    if (!eventCell(col, row))
        return QString();
    const QString id = QString::number(row * m_RMData->m_GridData.ncols + col);
    return listedCell(id, cellsInArea()) >= 0 ? id : QString();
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
