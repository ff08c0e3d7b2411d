#pragma once

#include "charts/LayerSettingTable.h"

class XWeatherStationItem;

// The Settings dock's table of a weather-station collection: its name, labels, opacity and
// layer, the on-map legend and the symbol size, in three groups that open and close with flags
// kept in the collection. Every edit goes into the collection at once and redraws what it affects.
class XWeatherStationSettingTable : public LayerSettingTable
{
    Q_OBJECT
public:
    enum Row {
        GeneralRow, NameRow, LabelRow, LabelDisplayRow, OpacityRow, LayerRow,
        LegendGroupRow, LegendVisibleRow, LegendOpacityRow, LegendWidthRow, ResetRow,
        SymbolGroupRow, SymbolSizeRow, RowCount
    };

    XWeatherStationSettingTable(XWeatherStationItem* item, QWidget* parent);

    XWeatherStationItem* m_Item;

signals:
    void NameChanged(QString oldName, QString newName);

public slots:
    void ValueChanged(int row, int column) override;

private:
    // The collection's open flag of the group whose header is the row; null for other rows.
    bool* sectionFlag(int headerRow) const override;
    // A blank name or one another collection of the folder has is refused; any other is taken as typed.
    void rename(const QString& text) override;
    // Puts the caption back into the name cell without reporting it as an edit.
    void restoreName();
};
