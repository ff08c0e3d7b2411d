#pragma once

#include "layers/grids/DataMapSettingTable.h"

class XWQP_DMItem;

// The settings dock's table of a Water Quality Portal data map: 21 rows in
// four collapsible sections (General, On-map Legend, Symbol, Time Span).
// Edits go into the data object at once and redraw the map; a new unit or
// span re-aggregates the stored results without a download, a new unit or
// value kind also makes the classes and legend rows anew. "General" shares
// its flag with the property table's "Data".
class XWQP_DMSettingTable : public DataMapSettingTable
{
    Q_OBJECT
public:
    enum Row {
        GeneralRow, NameRow, UnitRow, LabelRow, DisplayLabelRow, OpacityRow, LayerRow,
        LegendSectionRow, LegendVisibleRow, LegendOpacityRow, LegendWidthRow, ResetLegendRow,
        SymbolSectionRow, ColorsRow, SymbolTypeRow, ValueKindRow, MinimumSizeRow, MaximumSizeRow,
        SpanSectionRow, StartRow, EndRow,
        RowCount
    };

    XWQP_DMSettingTable(XWQP_DMItem* item, QWidget* parent);

    XWQP_DMItem* m_Item;

protected:
    ClassificationParameters* shownClasses() override;
    void familyRowChanged(int row) override;
    // The span's new edge (start at 00:00:00, end at 23:59:59): the records
    // rebuilt from the stored results, the map redrawn, the property table
    // emptied.
    void applySpan(bool start, const QDate& date) override;
    QDate spanDate(bool start) const override;

private:
    // New classes over the records' range of the value kind, drawn with new
    // legend rows.
    void reclassify();
};
