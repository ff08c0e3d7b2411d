#pragma once

#include "layers/grids/DataMapSettingTable.h"

class XDMItem;

// The Settings dock's table of a data map: 20 rows in four collapsible sections (General, On-map
// Legend, Symbol, Time Span). Edits go into the data object at once; a new display type or span
// downloads the map again, "Colors" edits the classes in use, and the symbol and its sizes apply
// to both classifications.
class XDMSettingTable : public DataMapSettingTable
{
    Q_OBJECT
public:
    enum Row {
        GeneralRow, NameRow, LabelRow, DisplayLabelRow, OpacityRow, LayerRow, DisplayTypeRow,
        LegendSectionRow, LegendVisibleRow, LegendOpacityRow, LegendWidthRow, ResetLegendRow,
        SymbolSectionRow, ColorsRow, SymbolTypeRow, MinimumSizeRow, MaximumSizeRow,
        SpanSectionRow, StartRow, EndRow,
        RowCount
    };

    XDMSettingTable(XDMItem* item, QWidget* parent);

    // The picked site shown again when this map holds the application's pick; otherwise the
    // property table is emptied.
    void refreshPropertyTable();

    XDMItem* m_Item;

protected:
    ClassificationParameters* shownClasses() override;
    void familyRowChanged(int row) override;
    // A new span edge taken: the map downloaded again and redrawn, the property table refreshed.
    void applySpan(bool start, const QDate& date) override;
    // The attribute table shows the new classes.
    void classesReplaced() override;

private:
    // The symbol and size combos from the classification in use, without reporting.
    void showSymbolSettings();
};
