#pragma once

#include "layers/grids/GridPropertyTable.h"

class XRMItem;

// The Properties dock's table of a gridded-map layer: the picked cell's figures over the
// observation span and over the View menu's current time step, with the shaded area and the
// volumes of the drawn classes, in the signed-in user's units. Rows of sums exist only for grid
// types that aggregate by sum.
class XRMPropertyTable : public GridPropertyTable
{
    Q_OBJECT
public:
    enum Row {
        GeneralRow, IntervalRow, ShadedAreaRow, CellAreaRow,
        SpanSectionRow, SpanRangeRow, SpanCountRow, SpanVolumeRow, SpanMeanRow, SpanSumRow,
        StepSectionRow, StepRangeRow, StepCountRow, StepVolumeRow, StepMeanRow, StepSumRow,
        RowCount
    };

    XRMPropertyTable(XRMItem* item, QWidget* parent);

    // Fills the table for the cell; -1 shows the last cell again. Nothing for a cell outside the
    // per-cell lists, or while the layer is not checked up to the root.
    void showCell(int cellId) override;

    XRMItem* m_Item;
    bool m_ShowSums = false;
    int m_CellID = -1;

public slots:
    void CellClicked(int row, int column) override;

private:
    bool* sectionStates() const override;
    // Rows of sums are hidden for grid types that do not aggregate by sum.
    bool sumRow(int row) const;
};
