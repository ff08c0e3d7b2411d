// The setting table of a gridded-map layer: its rows, the sections, the edits of each row, the
// classes dialog behind "Colors" and the observation span's editors.
#include "layers/grids/XRMSettingTable.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "charts/QInt32Item.h"
#include "charts/XColorPicker.h"
#include "charts/XColorPushButton.h"
#include "charts/XSliderControl.h"
#include "framework/DataMappingClassesDialog.h"
#include "framework/XComboBox.h"
#include "framework/XPushButton.h"
#include "layers/grids/VRM.h"
#include "layers/grids/XRMItem.h"
#include "layers/grids/ZRM.h"
#include "platform/QtColorPicker.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QPixmap>
#include <QSignalBlocker>

#include <algorithm>

namespace {

const int RMSettingSectionRows[] = { XRMSettingTable::GeneralRow, XRMSettingTable::LegendSectionRow,
    XRMSettingTable::SpanSectionRow };

constexpr int RMMinimumRowHeight = 26;

QMap<double, QColor> rmColorRamp(ZRM& data)
{
    QMap<double, QColor> ramp;
    const QMultiMap<double, QColor>& breaks = data.activeClassification()->m_ClassColors;
    for (auto it = breaks.constBegin(); it != breaks.constEnd(); ++it)
        ramp.insert(it.key(), it.value());
    return ramp;
}

} // namespace

XRMSettingTable::XRMSettingTable(XRMItem* item, QWidget* parent)
    : XPropertyTableWidget(parent)
    , m_Item(item)
{
    setRowCount(RowCount);
    setColumns(tr("Setting"), tr("Value"));
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked);
    setWordWrap(false);
    connect(this, &QTableWidget::cellClicked, this, &XPropertyTableWidget::CellClicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &XPropertyTableWidget::SectionResized);

    ZRM& d = *item->m_RMData;
    setSectionItem(GeneralRow, tr("General"), true);
    setLabel(NameRow, tr("Name"));
    setEditableItem(NameRow, 1, d.m_Name, true);
    addSlider(OpacityRow, tr("Opacity"), 0, 100, int(d.m_Opacity));
    addSlider(LayerRow, tr("Layer"), 1000, 2000, d.m_Layer);
    setLabel(DisplayTypeRow, tr("Display Type"));
    auto* displayType = new XComboBox(this, DisplayTypeRow, 1);
    displayType->addItem(tr("Average (entire time span)"), int(ZRM::SpanAverage));
    if (d.m_AggregateSum)
        displayType->addItem(tr("Sum (entire time span)"), int(ZRM::SpanSum));
    displayType->addItem(tr("Average (current time step)"), int(ZRM::StepAverage));
    if (d.m_AggregateSum)
        displayType->addItem(tr("Sum (current time step)"), int(ZRM::StepSum));
    displayType->setCurrentIndex(std::max(0, displayType->findData(int(d.m_DisplayType))));
    setCellWidget(DisplayTypeRow, 1, displayType);
    setLabel(ColorsRow, tr("Colors"));
    m_ColorButton = new XColorPushButton(this);
    connect(m_ColorButton, &XColorPushButton::changeColorClicked, this, &XRMSettingTable::changeColor);
    setCellWidget(ColorsRow, 1, m_ColorButton);
    addCheckBox(ShowGridRow, tr("Show Grid"), d.m_ShowGrid);
    setLabel(GridColorRow, tr("Grid Color"));
    auto* picker = new XColorPicker(this, GridColorRow, 1);
    picker->setColor(d.m_GridColor);
    setCellWidget(GridColorRow, 1, picker);
    addCheckBox(PickableRow, tr("Pickable"), d.m_Pickable);

    setSectionItem(LegendSectionRow, tr("On-map Legend"), true);
    addCheckBox(LegendVisibleRow, tr("Visible"), d.m_Legend.m_Visible);
    addSlider(LegendOpacityRow, tr("Opacity"), 0, 100, int(d.m_Legend.m_Opacity));
    addSlider(LegendWidthRow, tr("Width"), 0, 100, d.m_Legend.m_WidthSetting);
    setLabel(ResetLegendRow, tr("Reset Legend"));
    setCellWidget(ResetLegendRow, 1, new XPushButton(this, ResetLegendRow, 1, tr("Reset")));

    setSectionItem(SpanSectionRow, tr("Observation Time Span"), true);
    m_StartDateEdit = addDateEdit(StartRow, tr("Start"));
    m_StartDateEdit->setDateRange(d.m_AvailableFrom.date(), d.m_ObservationEnd.date());
    m_StartDateEdit->setDate(d.m_ObservationStart.date());
    m_EndDateEdit = addDateEdit(EndRow, tr("End"));
    m_EndDateEdit->setDateRange(d.m_ObservationStart.date(), d.m_AvailableTo.date());
    m_EndDateEdit->setDate(d.m_ObservationEnd.date());
    connect(m_StartDateEdit, &QDateEdit::editingFinished, this, &XRMSettingTable::startDateEditFinished);
    connect(m_EndDateEdit, &QDateEdit::editingFinished, this, &XRMSettingTable::endDateEditFinished);

    for (int section : RMSettingSectionRows)
        applySection(section);
    columnWidthChanged(0);
    if (rowHeight(0) < RMMinimumRowHeight) {
        for (int row = 0; row < RowCount; ++row)
            setRowHeight(row, RMMinimumRowHeight);
    }
    connect(this, &QTableWidget::cellChanged, this, &XRMSettingTable::ValueChanged);
    m_Initialised = true;
    hide();
}

void XRMSettingTable::setLabel(int row, const QString& label)
{
    QPixmap nothing(QStringLiteral(":/images/IndicatorNothing.png"));
    setReadOnlyItem(row, 0, label, true, &nothing);
}

void XRMSettingTable::addSlider(int row, const QString& label, int minimum, int maximum, int value)
{
    setLabel(row, label);
    setCellWidget(row, 1, new XSliderControl(this, row, 1, minimum, maximum, value));
}

void XRMSettingTable::addCheckBox(int row, const QString& label, bool checked)
{
    setLabel(row, label);
    auto* cell = new QInt32Item(checked ? 1 : 0, QString());
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    setItem(row, 1, cell);
}

QDateEdit* XRMSettingTable::addDateEdit(int row, const QString& label)
{
    const ZRM& d = *m_Item->m_RMData;
    setLabel(row, label);
    auto* edit = new QDateEdit(this);
    edit->setDisplayFormat(d.m_Interval == 64   ? QStringLiteral("yyyy")
                           : d.m_Interval == 32 ? QStringLiteral("M/yyyy")
                                                : QStringLiteral("M/dd/yyyy"));
    edit->setToolTip(tr("The earliest date of the available data is %1.\nThe latest date of the available data is %2")
                         .arg(d.m_AvailableFrom.date().toString(QStringLiteral("MM/dd/yyyy")),
                              d.m_AvailableTo.date().toString(QStringLiteral("MM/dd/yyyy"))));
    setCellWidget(row, 1, edit);
    return edit;
}

bool* XRMSettingTable::sectionFlag(int sectionRow) const
{
    ZRM* d = m_Item ? m_Item->m_RMData : nullptr;
    if (!d)
        return nullptr;
    switch (sectionRow) {
    case GeneralRow: return &d->m_SectionOpen[0];
    case LegendSectionRow: return &d->m_SectionExpanded[6];
    case SpanSectionRow: return &d->m_SectionOpen[1];
    default: return nullptr;
    }
}

int XRMSettingTable::sectionEnd(int sectionRow) const
{
    const int* next = std::upper_bound(std::begin(RMSettingSectionRows), std::end(RMSettingSectionRows), sectionRow);
    return next == std::end(RMSettingSectionRows) ? RowCount : *next;
}

void XRMSettingTable::setSliderValue(int row, float value)
{
    const QSignalBlocker blocker(this);
    if (auto* slider = qobject_cast<XSliderControl*>(cellWidget(row, 1))) {
        const QSignalBlocker sliderBlocker(slider);
        slider->setValue(value);
    }
}

void XRMSettingTable::ValueChanged(int row, int column)
{
    ZRM* d = m_Item ? m_Item->m_RMData : nullptr;
    if (!m_Initialised || column != 1 || !d || !g_AppData || m_Item->m_Destroying)
        return;
    g_AppData->m_Modified = true;
    auto* slider = qobject_cast<XSliderControl*>(cellWidget(row, 1));
    auto* check = dynamic_cast<QInt32Item*>(item(row, 1));
    const bool checked = check && check->data(Qt::EditRole).toInt() != 0;
    switch (row) {
    case NameRow: {
        QTableWidgetItem* cell = item(NameRow, 1);
        const QString name = cell ? cell->text().simplified() : QString();
        if (name.isEmpty()) {
            XPrompt::warning(GAppData::dialogParent(), g_AppData->m_ApplicationName,
                             tr("The name of the object may not be blank.\n\n"), QMessageBox::Ok);
            if (cell) {
                const QSignalBlocker blocker(this);
                cell->setText(d->m_Name);
            }
            return;
        }
        d->m_Name = name;
        m_Item->setText(0, name);
        m_Item->UpdateOnMapLegend();
        return;
    }
    case OpacityRow:
        if (slider) {
            d->m_Opacity = slider->value();
            if (m_Item->m_RMVisual)
                m_Item->m_RMVisual->setOpacity(g_AppData->m_Renderer, slider->value() / 100.0, true);
        }
        return;
    case LayerRow:
        if (slider) {
            d->m_Layer = int(slider->value());
            m_Item->Redraw(true);
        }
        return;
    case DisplayTypeRow: {
        auto* box = qobject_cast<XComboBox*>(cellWidget(row, 1));
        if (!box || box->currentData().toInt() == d->m_DisplayType)
            return;
        d->m_DisplayType = box->currentData().toInt();
        d->aggregateTimeSteps(g_AppData->m_StartDate, g_AppData->m_EndDate);
        columnWidthChanged(0);
        m_Item->Redraw(true);
        m_Item->legendPixmap();
        m_Item->UpdateOnMapLegend();
        return;
    }
    case ShowGridRow:
        if (check) {
            d->m_ShowGrid = checked;
            m_Item->Redraw(false);
        }
        return;
    case GridColorRow:
        if (auto* picker = qobject_cast<XColorPicker*>(cellWidget(row, 1))) {
            d->m_GridColor = picker->m_Picker->currentColor();
            m_Item->Redraw(false);
        }
        return;
    case PickableRow:
        if (check) {
            d->m_Pickable = checked;
            m_Item->Redraw(true);
        }
        return;
    case LegendVisibleRow:
        if (check) {
            d->m_Legend.m_Visible = checked;
            m_Item->ToggleOnMapLegend();
        }
        return;
    case LegendOpacityRow:
        if (slider)
            m_Item->LogoWidgetOpacityChanged(int(slider->value()));
        return;
    case LegendWidthRow:
        // From a width of 0 the legend keeps its size.
        if (slider) {
            d->m_Legend.changeWidthSetting(slider->value());
            m_Item->UpdateOnMapLegend();
        }
        return;
    case ResetLegendRow:
        if (qobject_cast<XPushButton*>(cellWidget(row, 1))) {
            d->m_Legend.resetPlacement();
            setSliderValue(LegendOpacityRow, float(d->m_Legend.m_Opacity));
            setSliderValue(LegendWidthRow, float(d->m_Legend.m_WidthSetting));
            m_Item->UpdateOnMapLegend();
        }
        return;
    default:
        return;
    }
}

void XRMSettingTable::changeColor()
{
    ZRM* d = m_Item ? m_Item->m_RMData : nullptr;
    if (m_Closing || !d)
        return;
    auto* dialog = new DataMappingClassesDialog(this,
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    ClassificationParameters shown = *d->activeClassification();
    d->classificationToDisplayUnit(shown);
    dialog->setParameters(shown);
    if (dialog->exec() == QDialog::Accepted) {
        ClassificationParameters chosen = dialog->m_Parameters;
        d->classificationFromDisplayUnit(chosen);
        d->setActiveClassification(chosen);
        columnWidthChanged(0);
        m_Item->Redraw(true);
        m_Item->legendPixmap();
        m_Item->UpdateOnMapLegend();
        if (g_AppData && m_Item->m_RMVisual && g_AppData->m_SelectedItem == m_Item->m_RMVisual)
            m_Item->FeaturePicked(g_AppData->m_SelectedFeatureID, -1);
    }
    columnWidthChanged(0);
    delete dialog;
}

void XRMSettingTable::adjustColorScaleWidth(int w)
{
    columnWidthChanged(w);
}

void XRMSettingTable::columnWidthChanged(int col)
{
    Q_UNUSED(col);
    if (m_Closing || !m_ColorButton || !m_Item || !m_Item->m_RMData)
        return;
    m_ColorButton->setColorRamp(rmColorRamp(*m_Item->m_RMData));
}

void XRMSettingTable::paintEvent(QPaintEvent* event)
{
    columnWidthChanged(1);
    XPropertyTableWidget::paintEvent(event);
}

void XRMSettingTable::resizeEvent(QResizeEvent* event)
{
    columnWidthChanged(0);
    resizeRowsToContents();
    XPropertyTableWidget::resizeEvent(event);
}

bool XRMSettingTable::spanRefetches() const
{
    const QString kind = m_Item->m_RMData->m_SubKind;
    return kind == QLatin1String("ZRM") || kind == QLatin1String("ZCMIP") || kind == QLatin1String("ZNEXRADStageIV");
}

void XRMSettingTable::applySpan(bool start, const QDate& date)
{
    ZRM* d = m_Item->m_RMData;
    bool cursor = XUtility::setWaitCursor();
    if (spanRefetches()) {
        if (start)
            d->m_ObservationStart = QDateTime(date, QTime(0, 0));
        else
            d->m_ObservationEnd = QDateTime(date, QTime(23, 59, 59));
        d->Retrieve();
        if (g_AppData)
            d->aggregateTimeSteps(g_AppData->m_StartDate, g_AppData->m_EndDate);
        m_Item->Redraw(true);
        if (auto* table = qobject_cast<QTableWidget*>(m_Item->m_PropertyTable)) {
            table->clearContents();
            table->setRowCount(0);
        }
    }
    XUtility::restoreCursor(cursor);
}

void XRMSettingTable::startDateEditFinished()
{
    QCoreApplication::processEvents();
    if (m_Closing || !m_Item || !m_Item->m_RMData)
        return;
    const ZRM& d = *m_Item->m_RMData;
    const QDate date = m_StartDateEdit->date();
    if (date == d.m_ObservationStart.date())
        return;
    if (date <= d.m_ObservationEnd.date()) {
        m_EndDateEdit->setMinimumDate(date);
        applySpan(true, date);
        return;
    }
    XPrompt::warning(GAppData::dialogParent(), GAppData::applicationName(),
                     tr("Start Date may not be later than End Date."));
    m_StartDateEdit->setFocus();
}

void XRMSettingTable::endDateEditFinished()
{
    QCoreApplication::processEvents();
    if (m_Closing || !m_Item || !m_Item->m_RMData)
        return;
    const ZRM& d = *m_Item->m_RMData;
    const QDate date = m_EndDateEdit->date();
    if (date == d.m_ObservationEnd.date())
        return;
    if (date >= d.m_ObservationStart.date()) {
        m_StartDateEdit->setMaximumDate(date);
        applySpan(false, date);
        return;
    }
    XPrompt::warning(GAppData::dialogParent(), GAppData::applicationName(),
                     tr("Start Date may not be later than End Date."));
    m_StartDateEdit->setFocus();
}
