#pragma once

#include "layers/grids/XMapSettingTable.h"

class XComboBox;
class XDMItem;

// The Settings dock's table of a data map: 20 rows in four collapsible sections (General, On-map
// Legend, Symbol, Time Span). Edits go into the data object at once; a new display type or span
// downloads the map again, "Colors" edits the classes in use, and the symbol and its sizes apply
// to both classifications. The sections' open states belong to the data object.
class XDMSettingTable : public XMapSettingTable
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

    // The ten symbol types with their pictures in the table's blue, the item data the type.
    static void addSymbolItems(XComboBox* box);

    // The picked site shown again when this map holds the application's pick; otherwise the
    // property table is emptied.
    void refreshPropertyTable();

    XDMItem* m_Item;
    XComboBox* m_SymbolCombo = nullptr;

public slots:
    // Edits the classification in use in the classes dialog.
    void changeColor() override;

protected:
    ClassificationParameters* shownClasses() override;
    void familyRowChanged(int row) override;
    // A new span edge taken: the map downloaded again and redrawn, the property table refreshed.
    void applySpan(bool start, const QDate& date) override;

private:
    bool* sectionFlag(int sectionRow) const override;
    // The symbol and size combos from the classification in use, without reporting.
    void showSymbolSettings();
};
