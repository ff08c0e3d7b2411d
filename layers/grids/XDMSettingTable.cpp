// The setting table of a data map: its rows, the edits of the data map's own rows and the new span.
#include "layers/grids/XDMSettingTable.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/XComboBox.h"
#include "layers/grids/XDMItem.h"
#include "layers/grids/XDMPropertyTable.h"
#include "layers/grids/ZDM.h"

#include <QSignalBlocker>

#include <algorithm>

XDMSettingTable::XDMSettingTable(XDMItem* item, QWidget* parent)
    : DataMapSettingTable(item, RowCount, LegendSectionRow, SymbolSectionRow, SpanSectionRow, parent)
    , m_Item(item)
{
    ZDM& d = *item->m_DMData;
    const ClassificationParameters& classes = d.currentClasses();
    addNameRows();
    // m_LabelType is a position in this list, so production (3 entries) and the other types (5
    // entries) read the same index differently.
    const QStringList labelKinds = d.m_DataType == ZDM::Production
        ? QStringList { tr("None"), tr("Well ID"), tr("Production volume") }
        : QStringList { tr("None"), tr("Well ID"), tr("Average Value"), tr("Minimum Value"), tr("Maximum Value") };
    addCombo(LabelRow, tr("Label"), labelKinds, d.m_LabelType);
    addCombo(DisplayLabelRow, tr("Display Label"),
        { tr("When Mouseover a Symbol"), tr("When Zoomed In"), tr("Always"), tr("Never") }, d.m_LabelMode);
    // The stored opacity is truncated to an int for the 0 to 100 slider.
    addSlider(OpacityRow, tr("Opacity"), 0, 100, int(d.m_Opacity));
    addSlider(LayerRow, tr("Layer"), 1000, 2000, d.m_Layer);
    // Each entry carries its ZDM code. m_DisplayType holds a code, and production offers only the
    // two sum codes.
    const QVector<QPair<QString, int>> displayTypes = d.m_DataType == ZDM::Production
        ? QVector<QPair<QString, int>> { { tr("Sum (entire time span)"), ZDM::SpanSum },
              { tr("Sum (current time step)"), ZDM::StepSum } }
        : QVector<QPair<QString, int>> { { tr("Average (entire time span)"), ZDM::SpanAverage },
              { tr("Min Value (entire time span)"), ZDM::SpanMin },
              { tr("Max Value (entire time span)"), ZDM::SpanMax },
              { tr("Average (current time step)"), ZDM::StepAverage },
              { tr("Min Value (current time step)"), ZDM::StepMin },
              { tr("Max Value (current time step)"), ZDM::StepMax } };
    addCodeCombo(DisplayTypeRow, tr("Display Type"), displayTypes, d.m_DisplayType);

    addLegendRows();

    addSymbolRows();
    const QStringList sizes = { tr("XXS"), tr("XS"), tr("Small"), tr("Medium"), tr("Large"), tr("XL"), tr("XXL"),
        tr("3XL"), tr("4XL"), tr("5XL") };
    // Size indices run from 0 to 9 over these ten names; the production default maximum of 6 is
    // "XXL".
    addCombo(MinimumSizeRow, tr("Minimum Size"), sizes, classes.m_MinSizeIndex);
    addCombo(MaximumSizeRow, tr("Maximum Size"), sizes, classes.m_MaxSizeIndex);
    // Run after addSymbolRows and the size combos exist, so that all three combos it sets are in
    // place.
    showSymbolSettings();

    addSpanRows(d.m_SpanStart.date(), d.m_SpanEnd.date());
}

void XDMSettingTable::showSymbolSettings()
{
    const ClassificationParameters& classes = m_Item->m_DMData->currentClasses();
    const int values[] = { classes.m_SymbolType, classes.m_MinSizeIndex, classes.m_MaxSizeIndex };
    const int rows[] = { SymbolTypeRow, MinimumSizeRow, MaximumSizeRow };
    // The index is clamped to the combo's range: 12 on a ten-entry combo gives 9, and -1 gives 0.
    // The signal blocker keeps these settings from being reported as edits.
    for (int i = 0; i < 3; ++i) {
        if (auto* box = qobject_cast<XComboBox*>(cellWidget(rows[i], 1))) {
            const QSignalBlocker blocker(box);
            box->setCurrentIndex(std::clamp(values[i], 0, box->count() - 1));
        }
    }
}

void XDMSettingTable::refreshPropertyTable()
{
    auto* table = m_Item ? qobject_cast<XDMPropertyTable*>(m_Item->m_PropertyTable) : nullptr;
    // The record is shown again only while this map's visual is the application's pick. The -1
    // lets the property table find the site by its kept id.
    if (table && g_AppData && m_Item->m_DMVisual && g_AppData->m_SelectedItem == m_Item->m_DMVisual) {
        table->showRecord(-1);
    } else {
        clearPropertyTable();
    }
}

ClassificationParameters* XDMSettingTable::shownClasses()
{
    return &m_Item->m_DMData->currentClasses();
}

void XDMSettingTable::familyRowChanged(int row)
{
    ZDM* d = m_Item->m_DMData;
    auto* box = qobject_cast<XComboBox*>(cellWidget(row, 1));
    switch (row) {
    case LabelRow:
        applyComboIndex(row, d->m_LabelType);
        return;
    case DisplayLabelRow:
        applyComboIndex(row, d->m_LabelMode, true);
        return;
    case OpacityRow:
        applySliderValue(row, d->m_Opacity);
        return;
    case LayerRow:
        applySliderValue(row, d->m_Layer);
        return;
    case DisplayTypeRow: {
        // When takeComboCode gives false, nothing else happens.
        if (!takeComboCode(row, d->m_DisplayType))
            return;
        bool cursor = XUtility::setWaitCursor();
        columnWidthChanged(0);
        // Span and step classes are kept apart, so the symbol combos are reloaded from the
        // classification of the new display type.
        showSymbolSettings();
        // The map shows what was downloaded, whatever the download answered.
        d->Retrieve();
        // After the download, the legend rows, the on-map legend, the attribute table and the
        // property table are all rebuilt, because the classes in use have changed.
        m_Item->Redraw(true);
        m_Item->legendPixmap();
        m_Item->UpdateOnMapLegend();
        m_Item->refreshAttributeTable();
        refreshPropertyTable();
        // The flag from setWaitCursor is handed back on restore.
        XUtility::restoreCursor(cursor);
        return;
    }
    case SymbolTypeRow:
    case MinimumSizeRow:
    case MaximumSizeRow:
        // Without a combo in the value cell, nothing is stored.
        if (box) {
            // Both classifications, so that another display type keeps the shape and sizes.
            for (ClassificationParameters* classes : { &d->m_SpanClasses, &d->m_StepClasses }) {
                int& field = row == SymbolTypeRow    ? classes->m_SymbolType
                             : row == MinimumSizeRow ? classes->m_MinSizeIndex
                                                     : classes->m_MaxSizeIndex;
                // The combo position is stored as it is: choosing "XL" (index 5) as maximum sets 5
                // in both classifications.
                field = box->currentIndex();
            }
            // Only a redraw; the legend rows are not rebuilt for a symbol or size change.
            m_Item->Redraw(true);
        }
        return;
    default:
        return;
    }
}

void XDMSettingTable::classesReplaced()
{
    m_Item->refreshAttributeTable();
}

void XDMSettingTable::applySpan(bool start, const QDate& date)
{
    ZDM* d = m_Item->m_DMData;
    bool cursor = XUtility::setWaitCursor();
    // setSpanEdge moves only the edge that start selects.
    setSpanEdge(start, date, d->m_SpanStart, d->m_SpanEnd);
    // The map shows what was downloaded, whatever the download answered.
    d->Retrieve();
    m_Item->Redraw(true);
    // Unlike a new display type, a new span rebuilds neither the legend rows nor the attribute
    // table.
    refreshPropertyTable();
    XUtility::restoreCursor(cursor);
}
