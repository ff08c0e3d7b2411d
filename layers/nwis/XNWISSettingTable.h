#pragma once

#include "charts/PublicSiteSettingTable.h"

class XNWISItem;

// The settings dock's table of an NWIS layer: "General" (name, label, label
// display, opacity, layer), "On-map Legend" (visible, opacity, width, reset)
// and "Additional Information" (the numbers of displayed and selected
// sites), each section opening and closing with a flag the layer saves.
// An edit goes into the data object at once and redraws the layer or its
// on-map legend.
class XNWISSettingTable : public PublicSiteSettingTable
{
    Q_OBJECT
public:
    enum Row {
        GeneralRow, NameRow, LabelRow, LabelDisplayRow, OpacityRow, LayerRow, LegendSectionRow, LegendVisibleRow,
        LegendOpacityRow, LegendWidthRow, ResetRow, InformationRow, DisplayedRow, SelectedRow, RowCount
    };

    XNWISSettingTable(XNWISItem* item, QWidget* parent);
    ~XNWISSettingTable() override;

    XNWISItem* m_Item;

protected:
    Fields fields() const override;
    // The open viewer's title follows the name.
    void renamed(const QString& name) override;
};
