// The setting table of an environmental-site layer: its rows, sections and
// what each edit changes.
#include "layers/envsites/XEnvSiteSettingTable.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "charts/SettingTableRows.h"
#include "charts/QInt32Item.h"
#include "charts/XSliderControl.h"
#include "framework/XComboBox.h"
#include "framework/XObjectItem.h"
#include "framework/XPushButton.h"
#include "layers/envsites/ZEnvSiteData.h"

#include <QSignalBlocker>

XEnvSiteSettingTable::XEnvSiteSettingTable(XObjectItem* item, ZEnvSiteData* data, int* symbolSize,
    int* displayType, const QStringList& labelNames, QWidget* parent)
    : XPropertyTableWidget(parent)
    , m_OwnerItem(item)
    , m_SiteData(data)
    , m_SymbolSize(symbolSize)
    , m_DisplayType(displayType)
{
    // Without a display type, the table stops before DisplayTypeRow, the last enum value, giving
    // 13 rows instead of 14.
    const int rows = displayType ? DisplayTypeRow + 1 : DisplayTypeRow;
    SettingTableRows::setUpTable(this, rows);

    setSectionItem(GeneralRow, tr("General"), true);
    setSectionItem(LegendSectionRow, tr("On-map Legend"), true);
    setSectionItem(SymbolSectionRow, tr("Symbol"), true);

    setLabel(NameRow, tr("Name"));
    setEditableItem(NameRow, 1, data->m_Name, true);
    // The label choices start with "None", so 0 in labelField means no label, and a family's first
    // label name is index 1.
    addCombo(LabelRow, tr("Label"), QStringList(tr("None")) + labelNames, data->labelField);
    addCombo(LabelDisplayRow, tr("Display Label"),
        { tr("When Mouseover a Symbol"), tr("When Zoomed In"), tr("Always"), tr("Never") }, data->labelMode);
    addSlider(OpacityRow, tr("Opacity"), 0, 100, int(data->m_Opacity));
    // Layer is a slider from 1000 to 2000 that holds the stored layer number directly.
    addSlider(LayerRow, tr("Layer"), 1000, 2000, data->layer);

    setLabel(LegendVisibleRow, tr("Visible"));
    // The legend's visibility is a check box item holding 1 or 0, with no editable text.
    auto* visible = new QInt32Item(data->m_Legend.m_Visible ? 1 : 0, QString());
    visible->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    setItem(LegendVisibleRow, 1, visible);
    addSlider(LegendOpacityRow, tr("Opacity"), 0, 100, int(data->m_Legend.m_Opacity));
    addSlider(LegendWidthRow, tr("Width"), 0, 100, data->m_Legend.m_WidthSetting);
    setLabel(ResetRow, tr("Reset Legend"));
    setCellWidget(ResetRow, 1, new XPushButton(this, ResetRow, 1, tr("Reset")));

    addCombo(SymbolSizeRow, tr("Symbol Size"),
        { tr("Dot"), tr("Tiny"), tr("Small"), tr("Medium"), tr("Large"), tr("XL"), tr("XXL") },
        symbolSize ? *symbolSize : 0);
    if (displayType) {
        addCombo(DisplayTypeRow, tr("Display Type"), { tr("All"), tr("Closed Sites Only"), tr("Open Sites Only") },
            *displayType);
    }

    // Each section's stored flag is applied once all rows exist.
    for (int section : { int(GeneralRow), int(LegendSectionRow), int(SymbolSectionRow) })
        applySection(section);
    // Heights are raised to 26 only when the first row is shorter, and then every row is set at
    // once.
    if (rowHeight(GeneralRow) < 26) {
        for (int row = 0; row < rows; ++row)
            setRowHeight(row, 26);
    }
    // cellChanged is connected and m_Initialised is set only after every cell exists, so the edits
    // made while building the table never reach ValueChanged.
    connect(this, &QTableWidget::cellChanged, this, &XEnvSiteSettingTable::ValueChanged);
    m_Initialised = true;
    hide();
}

XEnvSiteSettingTable::~XEnvSiteSettingTable() = default;

void XEnvSiteSettingTable::updateInformation()
{
}

void XEnvSiteSettingTable::showFeature(const QString& featureId)
{
    Q_UNUSED(featureId);
}

void XEnvSiteSettingTable::setLabel(int row, const QString& label)
{
    SettingTableRows::setCaption(this, row, label);
}

void XEnvSiteSettingTable::addCombo(int row, const QString& label, const QStringList& entries, int index)
{
    setLabel(row, label);
    auto* box = new XComboBox(this, row, 1);
    box->addItems(entries);
    box->setCurrentIndex(index);
    setCellWidget(row, 1, box);
}

void XEnvSiteSettingTable::addSlider(int row, const QString& label, int minimum, int maximum, int value)
{
    setLabel(row, label);
    setCellWidget(row, 1, new XSliderControl(this, row, 1, minimum, maximum, value));
}

bool* XEnvSiteSettingTable::sectionFlag(int sectionRow) const
{
    switch (sectionRow) {
    case GeneralRow: return &m_SiteData->sectionExpanded[0];
    case LegendSectionRow: return &m_SiteData->m_SectionExpanded[6];
    case SymbolSectionRow: return &m_SiteData->sectionExpanded[2];
    default: return nullptr;
    }
}

int XEnvSiteSettingTable::sectionEnd(int sectionRow) const
{
    // A section runs from its title to the next title. Symbol, the last one, runs to the end,
    // which includes DisplayTypeRow when present.
    switch (sectionRow) {
    case GeneralRow: return LegendSectionRow;
    case LegendSectionRow: return SymbolSectionRow;
    default: return rowCount();
    }
}

QString XEnvSiteSettingTable::nameRefusal(const QString& name) const
{
    Q_UNUSED(name);
    // By default, any non-blank name is accepted.
    return QString();
}

void XEnvSiteSettingTable::rename(const QString& text)
{
    // A blank entry is handed to refuseBlankName with the stored name, and the rename stops when
    // it refuses.
    if (refuseBlankName(NameRow, text, m_SiteData->m_Name))
        return;
    const QString refusal = nameRefusal(text);
    if (!refusal.isEmpty()) {
        XPrompt::warning(this, g_AppData->m_ApplicationName, refusal, QMessageBox::Ok);
        // Signals are blocked while the old name is written back, so the restore does not re-enter
        // ValueChanged.
        const QSignalBlocker blocker(this);
        if (QTableWidgetItem* cell = item(NameRow, 1))
            cell->setText(m_SiteData->m_Name);
        return;
    }
    // The signal carries the old name, so it is sent before m_Name changes.
    emit NameChanged(m_SiteData->m_Name, text);
    m_SiteData->m_Name = text;
    m_OwnerItem->setText(0, text);
    m_OwnerItem->UpdateOnMapLegend();
}

void XEnvSiteSettingTable::ValueChanged(int row, int column)
{
    // Edits made before construction ends, in column 0, or without an owner or application data
    // are ignored.
    if (!m_Initialised || column != 1 || !m_OwnerItem || !g_AppData)
        return;
    g_AppData->m_Modified = true;
    // When legendRowChanged reports that it handled the row, the switch below is skipped.
    if (SettingTableRows::legendRowChanged(this, row, LegendVisibleRow, m_OwnerItem))
        return;
    ZEnvSiteData& d = *m_SiteData;
    // Each cast yields null when the row holds the other kind of widget or none, and each case
    // tests the one it needs.
    auto* box = qobject_cast<XComboBox*>(cellWidget(row, 1));
    auto* slider = qobject_cast<XSliderControl*>(cellWidget(row, 1));
    // A combo box whose entry differs from the stored choice stores it.
    auto changed = [box](int& stored) {
        // An unchanged choice returns false, so picking the same entry again causes no redraw. For
        // example, stored 2 with the box at 2 gives false; the box at 3 stores 3 and gives true.
        if (!box || box->currentIndex() == stored)
            return false;
        stored = box->currentIndex();
        return true;
    };
    switch (row) {
    case NameRow:
        rename(item(row, 1) ? item(row, 1)->text() : QString());
        return;
    case LabelRow:
        if (changed(d.labelField))
            m_OwnerItem->Redraw(true);
        return;
    case LabelDisplayRow:
        if (changed(d.labelMode))
            m_OwnerItem->Redraw(true);
        return;
    case OpacityRow:
        if (slider) {
            d.m_Opacity = slider->value();
            m_OwnerItem->Redraw(true);
        }
        return;
    case LayerRow:
        if (slider) {
            d.layer = int(slider->value());
            m_OwnerItem->Redraw(true);
        }
        return;
    case SymbolSizeRow:
        if (box && m_SymbolSize) {
            *m_SymbolSize = box->currentIndex();
            m_OwnerItem->Redraw(true);
        }
        return;
    case DisplayTypeRow:
        if (box && m_DisplayType) {
            *m_DisplayType = box->currentIndex();
            m_OwnerItem->Redraw(true);
        }
        return;
    default:
        return;
    }
}
