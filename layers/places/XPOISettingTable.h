#pragma once

#include "charts/LayerSettingTable.h"

class XPOIItem;

// The Settings dock's table of a place collection: its name, opacity, layer,
// labels and symbol, and its on-map legend, in two sections that open and
// close with flags kept in the collection. Every edit goes into the
// collection at once and redraws what it affects.
class XPOISettingTable : public LayerSettingTable
{
    Q_OBJECT
public:
    enum Row { GeneralRow, NameRow, OpacityRow, LayerRow, LabelRow, LabelDisplayRow, SymbolRow, LegendGroupRow,
        LegendVisibleRow, LegendOpacityRow, LegendWidthRow, ResetRow, RowCount };

    XPOISettingTable(XPOIItem* item, QWidget* parent);

    // Shows the collection's name again (it may have been renamed elsewhere).
    void updateInformation() override;

    XPOIItem* m_Item;
    bool m_Closing = false;     // the item is being destroyed

signals:
    void NameChanged(QString oldName, QString newName);

public slots:
    void ValueChanged(int row, int column) override;

protected:
    bool* sectionFlag(int sectionRow) const override;

private:
    void addSymbolRow();
    // A blank name is refused; any other is taken as typed.
    void rename(const QString& text) override;
};
