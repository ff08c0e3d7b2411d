#pragma once

#include "framework/XPropertyTableWidget.h"

class XStationItem;

// The Settings dock's table of a well collection: its name, labels, legend
// category, opacity and indicators, the look of its cross-section baselines
// and of its on-map legend, and the counts of displayed and selected wells.
// Every edit goes into the collection at once and redraws what it affects.
class XStationSettingTable : public XPropertyTableWidget
{
    Q_OBJECT
public:
    enum Row {
        GeneralRow, NameRow, LabelRow, LabelDisplayRow, LabelSizeRow, LegendRow, OpacityRow, IndicatorsRow,
        BaselineGroupRow, BaselineVisibleRow, VerticesRow, LineWeightRow, BaselineOpacityRow,
        LegendGroupRow, LegendVisibleRow, LegendOpacityRow, LegendWidthRow, ResetRow,
        InformationRow, DisplayedRow, SelectedRow, RowCount
    };

    XStationSettingTable(XStationItem* owner, QWidget* dock);

    // The counts of displayed and selected wells.
    void updateInformation() override;

    XStationItem* m_Owner;

signals:
    void NameChanged(QString oldName, QString newName);

public slots:
    void CellClicked(int row, int column) override;
    virtual void ValueChanged(int row, int column);

private:
    // The open flag of the group that starts at the row.
    bool* groupFlag(int groupRow) const;
    void applyGroup(int groupRow);
    void restoreName(const QString& name);
};
