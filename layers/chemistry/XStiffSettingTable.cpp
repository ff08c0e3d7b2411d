// The Stiff pattern map's setting table: its 25 rows in five sections and
// what each edit changes in the layer.
#include "layers/chemistry/XStiffSettingTable.h"

#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "charts/SettingTableRows.h"
#include "charts/XColorPicker.h"
#include "charts/XSliderControl.h"
#include "framework/XComboBox.h"
#include "layers/chemistry/XStiffItem.h"
#include "layers/chemistry/ZStiff.h"
#include "platform/QtColorPicker.h"

#include <QCoreApplication>
#include <QDateEdit>

// The date edits are created without a parent; setCellWidget later hands them to the table.
XStiffSettingTable::XStiffSettingTable(XStiffItem* item, QWidget* parent)
    : LayerSettingTable(item, RowCount, { NameRow, SecondaryLabelRow, LegendSectionRow }, parent)
    , m_StiffItem(item)
    , m_StartDate(new QDateEdit)
    , m_EndDate(new QDateEdit)
{
    // The constructor dereferences the item's data, so both the item and its data must exist.
    const ZStiff& d = *item->m_StiffData;
    const QStringList labels = { tr("None"), tr("Well/Station ID"), tr("Well/Station Name"), tr("Sample Date") };
    addNameRows();
    SettingTableRows::addCombo(this, MainLabelRow, tr("Main Label"), labels, d.m_MainLabel);
    SettingTableRows::addCombo(this, SecondaryLabelRow, tr("Secondary Label"), labels, d.m_SecondaryLabel);
    SettingTableRows::addDrawingRows(this, LabelDisplayRow, d.m_LabelDisplay, d.m_Opacity, d.m_Layer);
    addLegendSection();

    setSectionItem(TimeSpanRow, tr("Time Span"), true);
    const QString dateTip = tr("You may edit the date and then press Enter to update the map.");
    SettingTableRows::setCaption(this, StartDateRow, tr("Start Date"));
    // Start is bounded by 1900 and the end date, and end by the start date. The edit handlers move
    // the opposite bound whenever a date is accepted.
    m_StartDate->setMinimumDate(QDate(1900, 1, 1));
    m_StartDate->setDate(d.m_StartDate.date());
    m_StartDate->setMaximumDate(d.m_EndDate.date());
    m_StartDate->setToolTip(dateTip);
    setCellWidget(StartDateRow, 1, m_StartDate);
    SettingTableRows::setCaption(this, EndDateRow, tr("End Date"));
    m_EndDate->setMinimumDate(d.m_StartDate.date());
    m_EndDate->setDate(d.m_EndDate.date());
    m_EndDate->setToolTip(dateTip);
    setCellWidget(EndDateRow, 1, m_EndDate);
    // editingFinished can fire without a change; the handlers compare against the stored date and
    // ignore unchanged values.
    connect(m_StartDate, &QDateEdit::editingFinished, this, &XStiffSettingTable::startDateEditFinished);
    connect(m_EndDate, &QDateEdit::editingFinished, this, &XStiffSettingTable::endDateEditFinished);

    setSectionItem(VerificationRow, tr("Data Verification"), true);
    SettingTableRows::addCheck(this, CheckIonRow, tr("Check Ion Balance"), d.m_CheckIonBalance);
    // Both tolerances run from 1 to 100 percent and are truncated to whole numbers for the
    // sliders.
    SettingTableRows::addSlider(this, IonToleranceRow, tr("Ion Balance Tolerance [%]"), 1, 100,
        int(d.m_IonBalanceTolerance));
    SettingTableRows::addCheck(this, CheckTdsRow, tr("Check TDS Balance"), d.m_CheckTDSBalance);
    SettingTableRows::addSlider(this, TdsToleranceRow, tr("TDS Balance Tolerance [%]"), 1, 100,
        int(d.m_TDSBalanceTolerance));

    setSectionItem(PatternRow, tr("Stiff Pattern"), true);
    SettingTableRows::addCheck(this, CenterAxisRow, tr("Center Axis"), d.m_ShowCenterAxis);
    SettingTableRows::setCaption(this, ColorRow, tr("Color"));
    auto* color = new XColorPicker(this, ColorRow, 1);
    color->setColor(d.m_Color);
    setCellWidget(ColorRow, 1, color);
    SettingTableRows::addCombo(this, SizeRow, tr("Size"),
        { tr("XS"), tr("Small"), tr("Normal"), tr("Large"), tr("XL"), tr("XXL"), tr("XXXL") }, d.m_SizeIndex);
    SettingTableRows::addCombo(this, ShapeRow, tr("Shape"),
        { tr("Narrowest"), tr("Narrower"), tr("Normal"), tr("Wide"), tr("Wider"), tr("Widest") }, d.m_WidthIndex);

    // Sections are applied only once every row exists, and finishRows runs last.
    for (int section : { GeneralRow, LegendSectionRow, TimeSpanRow, VerificationRow, PatternRow })
        applySection(section);
    finishRows();
}

bool* XStiffSettingTable::sectionFlag(int sectionRow) const
{
    ZStiff* d = m_StiffItem ? m_StiffItem->m_StiffData : nullptr;
    if (!d)
        return nullptr;
    switch (sectionRow) {
    // These sections use flags 0 to 4 of m_GroupExpanded.
    case GeneralRow: return &d->m_GroupExpanded[0];
    case TimeSpanRow: return &d->m_GroupExpanded[1];
    case VerificationRow: return &d->m_GroupExpanded[2];
    case PatternRow: return &d->m_GroupExpanded[3];
    case LegendSectionRow: return &d->m_GroupExpanded[4];
    default: return nullptr;
    }
}

void XStiffSettingTable::ValueChanged(int row, int column)
{
    if (!editStarts(column))
        return;
    ZStiff* d = m_StiffItem->m_StiffData;
    // Rows shared with other layers are handled first; when sharedRowChanged takes the row,
    // nothing more is done.
    if (sharedRowChanged(row, d->m_SecondaryLabel, d->m_LabelDisplay, d->m_Layer))
        return;
    auto* box = qobject_cast<XComboBox*>(cellWidget(row, 1));
    // A row holds either a combo box, a slider or neither. Each case checks the pointer it needs
    // before using it.
    auto* slider = qobject_cast<XSliderControl*>(cellWidget(row, 1));
    const bool checked = SettingTableRows::isChecked(this, row);
    switch (row) {
    case MainLabelRow:
        if (box) {
            d->m_MainLabel = box->currentIndex();
            m_StiffItem->Redraw(true);
        }
        return;
    case CheckIonRow:
        d->m_CheckIonBalance = checked;
        m_StiffItem->Redraw(true);
        return;
    case IonToleranceRow:
        if (slider) {
            d->m_IonBalanceTolerance = slider->value();
            // The balance flags are recomputed for the new tolerance before the redraw, so drawing
            // uses current flags. A plain check toggle only redraws.
            d->recheckIonBalance();
            m_StiffItem->Redraw(true);
        }
        return;
    case CheckTdsRow:
        d->m_CheckTDSBalance = checked;
        m_StiffItem->Redraw(true);
        return;
    case TdsToleranceRow:
        if (slider) {
            d->m_TDSBalanceTolerance = slider->value();
            d->recheckTDSBalance();
            m_StiffItem->Redraw(true);
        }
        return;
    case CenterAxisRow:
        d->m_ShowCenterAxis = checked;
        m_StiffItem->Redraw(true);
        return;
    case ColorRow:
        if (auto* picker = qobject_cast<XColorPicker*>(cellWidget(row, 1))) {
            // A colour change also updates the on-map legend and the tree icon, since both are
            // painted in the layer colour.
            d->m_Color = picker->m_Picker->currentColor();
            m_StiffItem->Redraw(true);
            m_StiffItem->UpdateOnMapLegend();
            m_StiffItem->legendPixmap();
        }
        return;
    case SizeRow:
    case ShapeRow:
        if (box) {
            (row == SizeRow ? d->m_SizeIndex : d->m_WidthIndex) = box->currentIndex();
            m_StiffItem->Redraw(true);
            m_StiffItem->UpdateOnMapLegend();
        }
        return;
    }
}

void XStiffSettingTable::reload()
{
    bool cursor = XUtility::setWaitCursor();
    // Retrieve's result is not checked here. The property table is emptied because the shown
    // sample's index referred to the list before reloading.
    m_StiffItem->m_StiffData->Retrieve();
    m_StiffItem->Redraw(true);
    if (auto* table = qobject_cast<QTableWidget*>(m_StiffItem->m_PropertyTable)) {
        table->clearContents();
        table->setRowCount(0);
    }
    XUtility::restoreCursor(cursor);
}

void XStiffSettingTable::refuseSpan()
{
    XPrompt::warning(this, QCoreApplication::applicationName(), tr("Start Date may not be later than End Date."),
        QMessageBox::Ok);
    // The stored span is left as it was and focus returns to the start date.
    m_StartDate->setFocus();
}

void XStiffSettingTable::startDateEditFinished()
{
    ZStiff* d = m_StiffItem ? m_StiffItem->m_StiffData : nullptr;
    const QDate date = m_StartDate->date();
    // A missing layer, or a date equal to the stored one, does nothing.
    if (!d || date == d->m_StartDate.date())
        return;
    if (date > d->m_EndDate.date()) {
        refuseSpan();
        return;
    }
    m_EndDate->setMinimumDate(date);
    // Start is stored at 00:00:00 and end at 23:59:59, so choosing the same day for both covers
    // that whole day.
    d->m_StartDate = QDateTime(date, QTime(0, 0, 0));
    reload();
}

void XStiffSettingTable::endDateEditFinished()
{
    ZStiff* d = m_StiffItem ? m_StiffItem->m_StiffData : nullptr;
    const QDate date = m_EndDate->date();
    if (!d || date == d->m_EndDate.date())
        return;
    if (date < d->m_StartDate.date()) {
        refuseSpan();
        return;
    }
    // The start edit's maximum follows the accepted end date before the samples are reloaded.
    m_StartDate->setMaximumDate(date);
    d->m_EndDate = QDateTime(date, QTime(23, 59, 59));
    reload();
}
