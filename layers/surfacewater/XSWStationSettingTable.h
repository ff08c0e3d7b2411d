#pragma once

#include "charts/LayerSettingTable.h"

class XSWStationItem;

// The Settings dock's table of a station collection: its name, how stations are labelled and
// grouped, opacity and indicators, the on-map legend, and the counts of displayed and selected
// stations, in three sections that open and close with the collection's section flags. Every
// edit goes into the collection at once and redraws what it affects.
class XSWStationSettingTable : public LayerSettingTable
{
    Q_OBJECT
public:
    enum Row {
        GeneralRow, NameRow, LabelRow, LabelDisplayRow, LegendRow, OpacityRow, IndicatorsRow,
        LegendSectionRow, LegendVisibleRow, LegendOpacityRow, LegendWidthRow, ResetRow,
        InformationRow, DisplayedRow, SelectedRow, RowCount
    };

    XSWStationSettingTable(XSWStationItem* item, QWidget* parent);

    // The counts of displayed and selected stations.
    void updateInformation() override;

    XSWStationItem* m_pSWStationItem;

signals:
    void NameChanged(QString oldName, QString newName);

public slots:
    void ValueChanged(int row, int column) override;

private:
    // The collection's open flag of the section that starts at the row; null for other rows.
    bool* sectionFlag(int sectionRow) const override;
    // A blank name or one another collection of the folder has is refused; any other is taken as
    // typed and the viewers follow it.
    void rename(const QString& text) override;
    // Puts the text into the name cell; with the change handler held back when asked.
    void setNameCell(const QString& text, bool quietly);
};
