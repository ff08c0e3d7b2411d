// The setting table base of the map layers: the row builders, the name and on-map legend edits,
// the Colors button's ramp and the frame of the observation span's date editors.
#include "layers/grids/XMapSettingTable.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "charts/QInt32Item.h"
#include "charts/SettingTableRows.h"
#include "charts/XSliderControl.h"
#include "charts/XColorPushButton.h"
#include "framework/ClassificationParameters.h"
#include "framework/DataMappingClassesDialog.h"
#include "framework/XComboBox.h"
#include "framework/VObject.h"
#include "framework/XObjectItem.h"
#include "framework/ZObjectData.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QSignalBlocker>

#include <algorithm>

namespace {

constexpr int MapSettingMinimumRowHeight = 26;

} // namespace

XMapSettingTable::XMapSettingTable(XObjectItem* owner, int rowCount, const QVector<int>& sectionRows,
                                   int legendSectionRow, QWidget* parent)
    : XPropertyTableWidget(parent)
    , m_Owner(owner)
    , m_SectionRows(sectionRows)
    , m_LegendSectionRow(legendSectionRow)
{
    SettingTableRows::setUpTable(this, rowCount);
}

void XMapSettingTable::setLabel(int row, const QString& label)
{
    SettingTableRows::setCaption(this, row, label);
}

void XMapSettingTable::addSlider(int row, const QString& label, int minimum, int maximum, int value)
{
    SettingTableRows::addSlider(this, row, label, minimum, maximum, value);
}

void XMapSettingTable::addCheckBox(int row, const QString& label, bool checked)
{
    SettingTableRows::addCheck(this, row, label, checked);
}

void XMapSettingTable::addColorsRow(int row)
{
    setLabel(row, tr("Colors"));
    m_ColorButton = new XColorPushButton(this);
    connect(m_ColorButton, &XColorPushButton::changeColorClicked, this, &XMapSettingTable::changeColor);
    setCellWidget(row, 1, m_ColorButton);
}

void XMapSettingTable::addLegendRows()
{
    setSectionItem(m_LegendSectionRow, tr("On-map Legend"), true);
    SettingTableRows::addLegendRows(this, m_LegendSectionRow + 1, m_Owner);
}

QDateEdit* XMapSettingTable::addDateEdit(int row, const QString& label)
{
    setLabel(row, label);
    auto* edit = new QDateEdit(this);
    setCellWidget(row, 1, edit);
    return edit;
}

XComboBox* XMapSettingTable::addCombo(int row, const QString& label, const QStringList& texts, int current)
{
    setLabel(row, label);
    auto* box = new XComboBox(this, row, 1);
    box->addItems(texts);
    if (!texts.isEmpty())
        box->setCurrentIndex(std::clamp(current, 0, int(texts.size()) - 1));
    setCellWidget(row, 1, box);
    return box;
}

XComboBox* XMapSettingTable::addCodeCombo(int row, const QString& label,
                                          const QVector<QPair<QString, int>>& entries, int current)
{
    XComboBox* box = addCombo(row, label, {}, 0);
    for (const auto& entry : entries)
        box->addItem(entry.first, entry.second);
    box->setCurrentIndex(std::max(0, box->findData(current)));
    return box;
}

void XMapSettingTable::addNameRows()
{
    setSectionItem(0, tr("General"), true);
    setLabel(NameRow, tr("Name"));
    setEditableItem(NameRow, 1, m_Owner->m_Data->m_Name, true);
}

void XMapSettingTable::addSpanDateRows(int startRow, int endRow, const QDate& start, const QDate& end)
{
    const QString dateTip = tr("You may edit the date and then press Enter to update the map.");
    m_StartDateEdit = addDateEdit(startRow, tr("Start Date"));
    m_StartDateEdit->setDateRange(QDate(1900, 1, 1), end);
    m_StartDateEdit->setDate(start);
    m_StartDateEdit->setToolTip(dateTip);
    m_EndDateEdit = addDateEdit(endRow, tr("End Date"));
    m_EndDateEdit->setMinimumDate(start);
    m_EndDateEdit->setDate(end);
    m_EndDateEdit->setToolTip(dateTip);
}

bool XMapSettingTable::takeComboCode(int row, qint32& field)
{
    auto* box = qobject_cast<XComboBox*>(cellWidget(row, 1));
    if (!box || box->currentData().toInt() == field)
        return false;
    field = box->currentData().toInt();
    return true;
}

void XMapSettingTable::setSpanEdge(bool start, const QDate& date, QDateTime& first, QDateTime& last)
{
    if (start)
        first = QDateTime(date, QTime(0, 0));
    else
        last = QDateTime(date, QTime(23, 59, 59));
}

void XMapSettingTable::clearPropertyTable()
{
    if (auto* table = m_Owner ? qobject_cast<QTableWidget*>(m_Owner->m_PropertyTable) : nullptr) {
        table->clearContents();
        table->setRowCount(0);
    }
}

void XMapSettingTable::repickShownFeature()
{
    if (g_AppData && m_Owner->m_Visual && g_AppData->m_SelectedItem == m_Owner->m_Visual)
        m_Owner->FeaturePicked(g_AppData->m_SelectedFeatureID, -1);
}

bool XMapSettingTable::applyComboIndex(int row, qint32& field, bool changedOnly)
{
    auto* box = qobject_cast<XComboBox*>(cellWidget(row, 1));
    if (!box)
        return false;
    if (changedOnly && box->currentIndex() == field)
        return true;
    field = box->currentIndex();
    m_Owner->Redraw(true);
    return true;
}

bool XMapSettingTable::applySliderValue(int row, qint32& field)
{
    auto* slider = qobject_cast<XSliderControl*>(cellWidget(row, 1));
    if (!slider)
        return false;
    field = int(slider->value());
    m_Owner->Redraw(true);
    return true;
}

bool XMapSettingTable::applySliderValue(int row, double& field)
{
    auto* slider = qobject_cast<XSliderControl*>(cellWidget(row, 1));
    if (!slider)
        return false;
    field = slider->value();
    m_Owner->Redraw(true);
    return true;
}

void XMapSettingTable::finishRows()
{
    if (m_StartDateEdit)
        connect(m_StartDateEdit, &QDateEdit::editingFinished, this, &XMapSettingTable::startDateEditFinished);
    if (m_EndDateEdit)
        connect(m_EndDateEdit, &QDateEdit::editingFinished, this, &XMapSettingTable::endDateEditFinished);
    for (int section : qAsConst(m_SectionRows))
        applySection(section);
    columnWidthChanged(0);
    if (rowHeight(0) < MapSettingMinimumRowHeight) {
        for (int row = 0; row < rowCount(); ++row)
            setRowHeight(row, MapSettingMinimumRowHeight);
    }
    connect(this, &QTableWidget::cellChanged, this, &XMapSettingTable::ValueChanged);
    m_Initialised = true;
    hide();
}

int XMapSettingTable::sectionEnd(int sectionRow) const
{
    const auto next = std::upper_bound(m_SectionRows.cbegin(), m_SectionRows.cend(), sectionRow);
    return next == m_SectionRows.cend() ? rowCount() : *next;
}

void XMapSettingTable::ValueChanged(int row, int column)
{
    if (!m_Initialised || column != 1 || !m_Owner || !m_Owner->m_Data || !g_AppData || m_Owner->m_Destroying)
        return;
    g_AppData->m_Modified = true;
    if (row == NameRow)
        nameChanged();
    else if (!SettingTableRows::legendRowChanged(this, row, m_LegendSectionRow + 1, m_Owner))
        familyRowChanged(row);
}

void XMapSettingTable::nameChanged()
{
    ZObjectData* d = m_Owner->m_Data;
    QTableWidgetItem* cell = item(NameRow, 1);
    const QString name = cell ? cell->text().simplified() : QString();
    if (name.isEmpty()) {
        XPrompt::warning(this, GAppData::applicationName(), tr("The name of the object may not be blank.\n\n"),
                         QMessageBox::Ok);
        if (cell) {
            const QSignalBlocker blocker(this);
            cell->setText(d->m_Name);
        }
        return;
    }
    d->m_Name = name;
    m_Owner->setText(0, name);
    m_Owner->UpdateOnMapLegend();
}

bool XMapSettingTable::runClassesDialog(ClassificationParameters& classes)
{
    DataMappingClassesDialog dialog(this,
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog.setParameters(classes);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (accepted)
        classes = dialog.m_Parameters;
    return accepted;
}

void XMapSettingTable::showNewClasses()
{
    columnWidthChanged(0);
    m_Owner->Redraw(true);
    m_Owner->legendPixmap();
    m_Owner->UpdateOnMapLegend();
}

bool XMapSettingTable::applyOpacity(int row)
{
    auto* slider = qobject_cast<XSliderControl*>(cellWidget(row, 1));
    if (!slider)
        return false;
    m_Owner->m_Data->m_Opacity = slider->value();
    if (m_Owner->m_Visual && g_AppData)
        m_Owner->m_Visual->setOpacity(g_AppData->m_Renderer, slider->value() / 100.0, true);
    return true;
}

bool XMapSettingTable::applyLayer(int row, int& layer)
{
    auto* slider = qobject_cast<XSliderControl*>(cellWidget(row, 1));
    if (!slider)
        return false;
    layer = int(slider->value());
    m_Owner->Redraw(true);
    return true;
}

bool XMapSettingTable::applyPickable(int row)
{
    auto* check = dynamic_cast<QInt32Item*>(item(row, 1));
    if (!check)
        return false;
    m_Owner->m_Data->m_Pickable = check->data(Qt::EditRole).toInt() != 0;
    m_Owner->Redraw(true);
    return true;
}

void XMapSettingTable::adjustColorScaleWidth(int w)
{
    columnWidthChanged(w);
}

void XMapSettingTable::columnWidthChanged(int col)
{
    Q_UNUSED(col);
    if (m_Closing || !m_ColorButton || !m_Owner || !m_Owner->m_Data)
        return;
    QMap<double, QColor> ramp;
    if (const ClassificationParameters* classes = shownClasses()) {
        for (auto it = classes->m_ClassColors.constBegin(); it != classes->m_ClassColors.constEnd(); ++it)
            ramp.insert(it.key(), it.value());
    }
    m_ColorButton->setColorRamp(ramp);
}

void XMapSettingTable::paintEvent(QPaintEvent* event)
{
    columnWidthChanged(1);
    XPropertyTableWidget::paintEvent(event);
}

void XMapSettingTable::resizeEvent(QResizeEvent* event)
{
    columnWidthChanged(0);
    resizeRowsToContents();
    XPropertyTableWidget::resizeEvent(event);
}

void XMapSettingTable::applySpan(bool start, const QDate& date)
{
    Q_UNUSED(start);
    Q_UNUSED(date);
}

QDate XMapSettingTable::spanDate(bool start) const
{
    return m_Owner->m_Data->m_TimeStamps[start ? 1 : 2].date();
}

void XMapSettingTable::startDateEditFinished()
{
    QCoreApplication::processEvents();
    if (m_Closing || !m_Owner || !m_Owner->m_Data || !m_StartDateEdit)
        return;
    const QDate date = m_StartDateEdit->date();
    if (date == spanDate(true))
        return;
    if (date <= spanDate(false)) {
        m_EndDateEdit->setMinimumDate(date);
        applySpan(true, date);
        return;
    }
    XPrompt::warning(this, GAppData::applicationName(), tr("Start Date may not be later than End Date."));
    m_StartDateEdit->setFocus();
}

void XMapSettingTable::endDateEditFinished()
{
    QCoreApplication::processEvents();
    if (m_Closing || !m_Owner || !m_Owner->m_Data || !m_EndDateEdit)
        return;
    const QDate date = m_EndDateEdit->date();
    if (date == spanDate(false))
        return;
    if (date >= spanDate(true)) {
        m_StartDateEdit->setMaximumDate(date);
        applySpan(false, date);
        return;
    }
    XPrompt::warning(this, GAppData::applicationName(), tr("Start Date may not be later than End Date."));
    m_StartDateEdit->setFocus();
}
