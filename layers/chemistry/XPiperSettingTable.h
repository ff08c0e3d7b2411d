#pragma once

#include "charts/LayerSettingTable.h"

class XPiperItem;

// The setting dock's table of a Piper layer: its name, labels, opacity and
// drawing layer under "General", and its on-map legend. Every edit goes
// into the layer's data object at once and redraws what it affects.
class XPiperSettingTable : public LayerSettingTable
{
    Q_OBJECT
public:
    enum Row {
        GeneralRow, NameRow, LabelRow, LabelDisplayRow, OpacityRow, LayerRow,
        LegendSectionRow, LegendVisibleRow, LegendOpacityRow, LegendWidthRow, ResetRow, RowCount
    };

    XPiperSettingTable(XPiperItem* item, QWidget* parent);

    XPiperItem* m_PiperItem;

public slots:
    void ValueChanged(int row, int column) override;

private:
    // The layer's open flag of the section that starts at the row; null for other rows.
    bool* sectionFlag(int sectionRow) const override;
};
