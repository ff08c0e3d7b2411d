#pragma once

#include "layers/grids/GridPropertyTable.h"

class XRGItem;

// The Properties dock's table of a rectilinear grid layer: the picked area cell's figures over the
// observation span and over the View menu's current time step, with its area and the shaded area,
// in the signed-in user's units for a service grid and in the file's own units for an imported
// one. Three collapsible sections whose open states belong to the data object.
class XRGPropertyTable : public GridPropertyTable
{
    Q_OBJECT
public:
    enum Row {
        GeneralRow, IntervalRow, ShadedAreaRow, CellAreaRow,
        SpanSectionRow, SpanRangeRow, SpanCountRow, SpanMeanRow,
        StepSectionRow, StepRangeRow, StepCountRow, StepMeanRow,
        RowCount
    };

    XRGPropertyTable(XRGItem* item, QWidget* parent);

    // Fills the table for the cell index; a negative one shows the last cell again. Nothing for a
    // cell that is not an area cell or has no entry in the per-cell lists.
    void showCell(int cellIndex) override;

    XRGItem* m_Item;
    int m_CellIndex = -1;

public slots:
    // Opens or closes a section; an imported grid keeps its interval row hidden.
    void CellClicked(int row, int column) override;

private:
    bool* sectionStates() const override;
    bool imported() const;
};
