#pragma once

#include "framework/XPropertyTableWidget.h"

class XNDVIItem;

// The Properties dock's table of a vegetation-index layer: the picked cell's column and row, the
// shaded area, and the cell's observations, minimum, maximum and average over the layer's time span
// and over the View menu's current time step, in three collapsible sections. "--" marks a value the
// cell does not have.
class XNDVIPropertyTable : public XPropertyTableWidget
{
    Q_OBJECT
public:
    enum Row {
        GeneralRow, ColumnRowRow, ShadedAreaRow,
        SpanSectionRow, SpanRangeRow, SpanCountRow, SpanMinRow, SpanMaxRow, SpanMeanRow,
        StepSectionRow, StepRangeRow, StepCountRow, StepMinRow, StepMaxRow, StepMeanRow,
        RowCount
    };

    XNDVIPropertyTable(XNDVIItem* item, QWidget* parent);

    // Fills the table for the grid cell; a negative cell shows the last one again. Nothing while the
    // layer is not checked up to the root.
    void showCell(int cell);
    // The cell of a decimal id; an empty or other text shows the last cell again.
    void showFeature(const QString& featureId) override;
    void refreshFeature() override;

    XNDVIItem* m_item;
    int m_currentCell = -1;
    bool m_Closing = false;     // set by the item while it is destroyed

public slots:
    void CellClicked(int row, int column) override;

protected:
    bool* sectionFlag(int sectionRow) const override;
    int sectionEnd(int sectionRow) const override;
};
