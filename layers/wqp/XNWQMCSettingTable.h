#pragma once

#include "framework/XPropertyTableWidget.h"

class XComboBox;
class XNWQMCSiteItem;

// The settings dock's table of a Water Quality Portal site collection:
// "General" (name, symbol shape, label, label display, opacity, layer),
// "On-map Legend" (visible, opacity, width, reset) and "Additional
// Information" (the numbers of displayed and selected sites), each section
// opening and closing with a flag the collection saves. An edit goes into
// the collection at once and redraws the layer or its on-map legend.
class XNWQMCSettingTable : public XPropertyTableWidget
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

    // The two counts from the collection.
    void updateInformation() override;

    XNWQMCSiteItem* m_Item;
    XComboBox* m_SymbolBox;

signals:
    void NameChanged(QString oldName, QString newName);

public slots:
    virtual void ValueChanged(int row, int column);

protected:
    bool* sectionFlag(int sectionRow) const override;
    int sectionEnd(int sectionRow) const override;

private:
    void addSymbolRow(int shape);
    // A blank name is refused and the old one put back; any other is taken
    // as typed.
    void rename(const QString& text);
};
