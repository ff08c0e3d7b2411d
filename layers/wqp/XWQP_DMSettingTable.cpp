// The setting table of a Water Quality Portal data map: its rows, the edits
// of the map's own rows and the new span.
#include "layers/wqp/XWQP_DMSettingTable.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/XComboBox.h"
#include "layers/wqp/XWQP_DMItem.h"
#include "layers/wqp/XWQP_DMPropertyTable.h"
#include "layers/wqp/ZWQP_DM.h"


#include <algorithm>

XWQP_DMSettingTable::XWQP_DMSettingTable(XWQP_DMItem* item, QWidget* parent)
    : DataMapSettingTable(item, RowCount, LegendSectionRow, SymbolSectionRow, SpanSectionRow, parent)
    , m_Item(item)
{
    ZWQP_DM& d = *item->m_WQPData;
    const ClassificationParameters& classes = d.m_Classification;
    addNameRows();
    // indexOf gives -1 when the stored unit is not among the map's units, and std::max turns that
    // into 0, the first unit.
    addCombo(UnitRow, tr("Unit"), d.m_Units, std::max(0, int(d.m_Units.indexOf(d.m_Unit))));
    addCombo(LabelRow, tr("Label"),
        { tr("None"), tr("Well ID"), tr("Average Value"), tr("Minimum Value"), tr("Maximum Value") }, d.m_LabelKind);
    addCombo(DisplayLabelRow, tr("Display Label"),
        { tr("When Mouseover a Symbol"), tr("When Zoomed In"), tr("Always"), tr("Never") }, d.m_LabelDisplay);
    addSlider(OpacityRow, tr("Opacity"), 0, 100, int(d.m_Opacity));
    addSlider(LayerRow, tr("Layer"), 1000, 2000, d.m_LayerLevel);

    addLegendRows();

    addSymbolRows();
    // The stored symbol type is kept inside the combo's range, so a stored 12 in a combo of 10
    // entries selects entry 9.
    m_SymbolCombo->setCurrentIndex(std::clamp(classes.m_SymbolType, 0, m_SymbolCombo->count() - 1));
    addCombo(ValueKindRow, tr("Scale Symbol Size by"),
        { tr("Average Value"), tr("Minimum Value"), tr("Maximum Value") }, d.m_ValueKind);
    // Both size combos use these same seven names, so the minimum and maximum size indices count
    // along one scale.
    const QStringList sizes = { tr("Dot"), tr("Tiny"), tr("Small"), tr("Medium"), tr("Large"), tr("XL"), tr("XXL") };
    addCombo(MinimumSizeRow, tr("Minimum Size"), sizes, classes.m_MinSizeIndex);
    addCombo(MaximumSizeRow, tr("Maximum Size"), sizes, classes.m_MaxSizeIndex);

    // Only the dates of the stored start and end times go into the span rows; the times of day are
    // dropped.
    addSpanRows(d.m_StartDateTime.date(), d.m_EndDateTime.date());
}

ClassificationParameters* XWQP_DMSettingTable::shownClasses()
{
    return &m_Item->m_WQPData->m_Classification;
}

QDate XWQP_DMSettingTable::spanDate(bool start) const
{
    const ZWQP_DM* d = m_Item->m_WQPData;
    return (start ? d->m_StartDateTime : d->m_EndDateTime).date();
}

// The classes are rebuilt first, then the legend pixmap is made from them, then the map is redrawn
// with both.
void XWQP_DMSettingTable::reclassify()
{
    m_Item->m_WQPData->m_Classification.setStandardClasses();
    m_Item->legendPixmap();
    m_Item->Redraw(true);
}

void XWQP_DMSettingTable::familyRowChanged(int row)
{
    ZWQP_DM* d = m_Item->m_WQPData;
    // The cell can hold a slider or no combo at all, so the box may be null; only the unit and
    // value-kind branches read it directly.
    auto* box = qobject_cast<XComboBox*>(cellWidget(row, 1));
    switch (row) {
    case UnitRow:
        if (box) {
            d->m_Unit = box->currentText();
            // The records are aggregated again from the stored results in the new unit, with no
            // download. The picked record is then shown again only when m_PickedID parses as an
            // integer; showRecord ignores an index that the rebuilt list no longer has.
            d->buildMapRecords();
            reclassify();
            bool picked = false;
            const int index = m_Item->m_PickedID.toInt(&picked);
            auto* table = qobject_cast<XWQP_DMPropertyTable*>(m_Item->m_PropertyTable);
            if (table && picked)
                table->showRecord(index);
        }
        return;
    case LabelRow:
        applyComboIndex(row, d->m_LabelKind);
        return;
    case DisplayLabelRow:
        applyComboIndex(row, d->m_LabelDisplay, true);
        return;
    case OpacityRow:
        applySliderValue(row, d->m_Opacity);
        return;
    case LayerRow:
        applySliderValue(row, d->m_LayerLevel);
        return;
    case SymbolTypeRow:
        applyComboIndex(row, d->m_Classification.m_SymbolType);
        return;
    case ValueKindRow:
        if (box) {
            d->m_ValueKind = box->currentIndex();
            double min = 0.0, max = 0.0;
            // When no range is found for the value kind, the classes keep their old bounds, but
            // reclassify still runs.
            if (d->getValueRange(d->m_ValueKind, &min, &max)) {
                ClassificationParameters& classes = d->m_Classification;
                // The current bounds and the default bounds both take the new range, so a later
                // reset returns to this value kind's range.
                classes.m_MinValue = classes.m_DefaultMinValue = min;
                classes.m_MaxValue = classes.m_DefaultMaxValue = max;
            }
            reclassify();
        }
        return;
    case MinimumSizeRow:
        applyComboIndex(row, d->m_Classification.m_MinSizeIndex);
        return;
    case MaximumSizeRow:
        applyComboIndex(row, d->m_Classification.m_MaxSizeIndex);
        return;
    default:
        return;
    }
}

void XWQP_DMSettingTable::applySpan(bool start, const QDate& date)
{
    ZWQP_DM* d = m_Item->m_WQPData;
    bool cursor = XUtility::setWaitCursor();
    // setSpanEdge receives both date-times, so the edge that changes is the one chosen by start.
    setSpanEdge(start, date, d->m_StartDateTime, d->m_EndDateTime);
    d->buildMapRecords();
    m_Item->Redraw(true);
    // The property table is emptied because, after the rebuild, the picked index could name a
    // different record.
    clearPropertyTable();
    // This restores the cursor state saved by setWaitCursor at the start, after all the rebuild
    // work is done.
    XUtility::restoreCursor(cursor);
}
