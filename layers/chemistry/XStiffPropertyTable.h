#pragma once

#include "framework/XPropertyTableWidget.h"

class XStiffItem;

// The property dock's table of a Stiff pattern map: the picked sample's
// station and date, its cations and anions in mg/L with meq/L in brackets, and
// its measured and calculated dissolved solids, in four sections that open
// and close with the layer's flags.
class XStiffPropertyTable : public XPropertyTableWidget
{
    Q_OBJECT
public:
    enum Row {
        GeneralRow, StationIdRow, StationNameRow, SampleIdRow, SampleDateRow,
        CationRow, SodiumRow, PotassiumRow, CalciumRow, MagnesiumRow,
        AnionRow, ChlorideRow, AlkalinityRow, BicarbonateRow, CarbonateRow, SulfateRow,
        TdsRow, MeasuredTdsRow, CalculatedTdsRow, RowCount
    };

    XStiffPropertyTable(XStiffItem* item, QWidget* parent);

    // The sample at that index of the layer's samples; any other index
    // empties the table.
    void showSample(int index);
    // A value as the table shows it: rounded to 6 decimals, 6 significant digits.
    static QString valueText(double value);

    XStiffItem* m_StiffItem;

public slots:
    void CellClicked(int row, int column) override;

private:
    // The layer's open flag of the section that starts at the row; null for other rows.
    bool* sectionFlag(int sectionRow) const;
    void applySection(int sectionRow);
};
