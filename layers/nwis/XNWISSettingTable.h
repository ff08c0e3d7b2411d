#pragma once

#include "framework/XPropertyTableWidget.h"

class XNWISItem;

// The settings dock's table of an NWIS layer: "General" (name, label, label
// display, opacity, layer), "On-map Legend" (visible, opacity, width, reset)
// and "Additional Information" (the numbers of displayed and selected
// sites), each section opening and closing with a flag the layer saves.
// An edit goes into the data object at once and redraws the layer or its
// on-map legend.
class XNWISSettingTable : public XPropertyTableWidget
{
    Q_OBJECT
public:
    enum Row {
        GeneralRow, NameRow, LabelRow, LabelDisplayRow, OpacityRow, LayerRow, LegendSectionRow, LegendVisibleRow,
        LegendOpacityRow, LegendWidthRow, ResetRow, InformationRow, DisplayedRow, SelectedRow, RowCount
    };

    XNWISSettingTable(XNWISItem* item, QWidget* parent);
    ~XNWISSettingTable() override;

    // The two counts from the data object.
    void updateInformation() override;

    XNWISItem* m_Item;

signals:
    void NameChanged(QString oldName, QString newName);

public slots:
    void ValueChanged(int row, int column);

protected:
    bool* sectionFlag(int sectionRow) const override;
    int sectionEnd(int sectionRow) const override;

private:
    // A blank name is refused and the old one put back; any other is taken
    // as typed.
    void rename(const QString& text);
};
