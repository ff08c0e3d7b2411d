#pragma once

#include "layers/grids/XMapSettingTable.h"

class XComboBox;
class XDataMapItem;

// The Settings dock's table of a map in a "Scatter Maps" folder: four collapsible sections
// (General, On-map Legend, Symbol, Time Span) whose open states belong to the data object, the
// Symbol section's "Colors" and "Symbol type" rows, the Time Span section's date rows, and the
// classes dialog behind "Colors". The family fills the rows of its own data.
class DataMapSettingTable : public XMapSettingTable
{
    Q_OBJECT
public:
    // General is row 0; the Symbol and Time Span titles are each followed by their first rows.
    DataMapSettingTable(XDataMapItem* map, int rowCount, int legendSectionRow, int symbolSectionRow,
                        int spanSectionRow, QWidget* parent);

    // The ten symbol types with their pictures in the table's blue, the item data the type.
    static void addSymbolItems(XComboBox* box);

    XComboBox* m_SymbolCombo = nullptr;

public slots:
    // Edits the classes shown in the classes dialog; accepted, they replace the classes shown.
    void changeColor() override;

protected:
    // The Symbol section's title, then "Colors" and "Symbol type" (no type chosen yet).
    void addSymbolRows();
    // The Time Span section's title and its start and end dates; then the rows are finished.
    void addSpanRows(const QDate& start, const QDate& end);
    // After accepted classes were drawn; the base does nothing more.
    virtual void classesReplaced();

private:
    bool* sectionFlag(int sectionRow) const override;

    XDataMapItem* m_Map;
    int m_LegendSectionRow;
    int m_SymbolSectionRow;
    int m_SpanSectionRow;
};
