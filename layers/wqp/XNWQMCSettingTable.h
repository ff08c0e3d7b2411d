#pragma once

#include "charts/PublicSiteSettingTable.h"

class XComboBox;
class XNWQMCSiteItem;

// The settings dock's table of a Water Quality Portal site collection:
// "General" (name, symbol shape, label, label display, opacity, layer),
// "On-map Legend" (visible, opacity, width, reset) and "Additional
// Information" (the numbers of displayed and selected sites), each section
// opening and closing with a flag the collection saves. An edit goes into
// the collection at once and redraws the layer or its on-map legend.
class XNWQMCSettingTable : public PublicSiteSettingTable
{
    Q_OBJECT
public:
    enum Row {
        GeneralRow, NameRow, SymbolRow, LabelRow, LabelDisplayRow, OpacityRow, LayerRow, LegendSectionRow,
        LegendVisibleRow, LegendOpacityRow, LegendWidthRow, ResetRow, InformationRow, DisplayedRow, SelectedRow,
        RowCount
    };

    XNWQMCSettingTable(XNWQMCSiteItem* item, QWidget* parent);
    ~XNWQMCSettingTable() override;

    XNWQMCSiteItem* m_Item;
    XComboBox* m_SymbolBox;

protected:
    Fields fields() const override;
    // The symbol type: the layer and its legend redrawn.
    bool familyRowChanged(int row) override;

private:
    void addSymbolRow(int shape);
};
