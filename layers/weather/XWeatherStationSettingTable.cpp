// The setting table of a weather-station collection: its rows, their groups, and what each edit
// changes in the collection.
#include "layers/weather/XWeatherStationSettingTable.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "charts/SettingTableRows.h"
#include "charts/XSliderControl.h"
#include "framework/XComboBox.h"
#include "layers/weather/XWeatherStationFolder.h"
#include "layers/weather/XWeatherStationItem.h"
#include "layers/weather/ZWeatherStation.h"

#include <QHeaderView>
#include <QSignalBlocker>

namespace {

const int WxSettingGroups[] = { XWeatherStationSettingTable::GeneralRow, XWeatherStationSettingTable::LegendGroupRow,
    XWeatherStationSettingTable::SymbolGroupRow, XWeatherStationSettingTable::RowCount };

} // namespace

XWeatherStationSettingTable::XWeatherStationSettingTable(XWeatherStationItem* item, QWidget* parent)
    : XPropertyTableWidget(parent)
    , m_Item(item)
{
    setColumns(tr("Setting"), tr("Value"));
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked);
    setWordWrap(false);
    setRowCount(RowCount);

    const ZWeatherStation& d = *item->m_CollectionData;
    setSectionItem(GeneralRow, tr("General"), true);
    SettingTableRows::setCaption(this, NameRow, tr("Name"));
    setEditableItem(NameRow, 1, d.m_Name, true);
    SettingTableRows::addCombo(this, LabelRow, tr("Label"),
        { tr("None"), tr("Station Name"), tr("Station ID within Quorvel"), tr("Station ID within Network") },
        d.m_LabelContent);
    SettingTableRows::addCombo(this, LabelDisplayRow, tr("Display Label"),
        { tr("When Mouseover a Symbol"), tr("When Zoomed In"), tr("Always"), tr("Never") }, d.m_LabelDisplay);
    SettingTableRows::addSlider(this, OpacityRow, tr("Opacity"), 0, 100, int(d.m_Opacity));
    SettingTableRows::addSlider(this, LayerRow, tr("Layer"), 1000, 2000, d.m_Layer);
    setSectionItem(LegendGroupRow, tr("On-map Legend"), true);
    SettingTableRows::addLegendRows(this, LegendVisibleRow, item);
    setSectionItem(SymbolGroupRow, tr("Symbol"), true);
    SettingTableRows::addCombo(this, SymbolSizeRow, tr("Symbol Size"),
        { tr("Dot"), tr("Tiny"), tr("Small"), tr("Medium"), tr("Large"), tr("XL"), tr("XXL") },
        d.m_CDParameters.m_SymbolSizeIndex);
    if (rowHeight(0) < 26) {
        for (int row = 0; row < RowCount; ++row)
            setRowHeight(row, 26);
    }
    for (int i = 0; i < 3; ++i)
        applySection(WxSettingGroups[i]);

    connect(this, &QTableWidget::cellClicked, this, &XPropertyTableWidget::CellClicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &XPropertyTableWidget::SectionResized);
    connect(this, &QTableWidget::cellChanged, this, &XWeatherStationSettingTable::ValueChanged);
    m_Initialised = true;
    hide();
}

bool* XWeatherStationSettingTable::sectionFlag(int headerRow) const
{
    ZWeatherStation* d = m_Item ? m_Item->m_CollectionData : nullptr;
    if (!d)
        return nullptr;
    switch (headerRow) {
    case GeneralRow: return &d->m_GroupOpen[0];
    case LegendGroupRow: return &d->m_SectionExpanded[6];
    case SymbolGroupRow: return &d->m_GroupOpen[2];
    default: return nullptr;
    }
}

// The row after the last row of the group whose header is the row.
int XWeatherStationSettingTable::sectionEnd(int headerRow) const
{
    for (int i = 0; i < 3; ++i) {
        if (WxSettingGroups[i] == headerRow)
            return WxSettingGroups[i + 1];
    }
    return headerRow + 1;
}

void XWeatherStationSettingTable::restoreName()
{
    const QSignalBlocker blocker(this);
    if (QTableWidgetItem* cell = item(NameRow, 1))
        cell->setText(m_Item->m_CollectionData->m_Name);
}

void XWeatherStationSettingTable::rename(const QString& text)
{
    ZWeatherStation* d = m_Item->m_CollectionData;
    const QString title = g_AppData->m_ApplicationName;
    if (text.simplified().isEmpty()) {
        XPrompt::warning(this, title, tr("The name of the object may not be blank.\n\n"), QMessageBox::Ok);
        restoreName();
        return;
    }
    XFolder* folder = m_Item->m_Folder;
    if (folder && folder->childNames(false).contains(text)) {
        XPrompt::warning(this, title,
            tr("The name of the weather station collection must be unique within the Weather Stations folder.\n\n"),
            QMessageBox::Ok);
        restoreName();
        return;
    }
    emit NameChanged(d->m_Name, text);
    d->m_Name = text;
    m_Item->setText(0, text);
    m_Item->UpdateOnMapLegend();
}

void XWeatherStationSettingTable::ValueChanged(int row, int column)
{
    ZWeatherStation* d = m_Item ? m_Item->m_CollectionData : nullptr;
    if (!m_Initialised || column != 1 || !d || !g_AppData)
        return;
    g_AppData->m_Modified = true;
    auto* box = qobject_cast<XComboBox*>(cellWidget(row, 1));
    auto* slider = qobject_cast<XSliderControl*>(cellWidget(row, 1));
    // A combo box whose entry differs from the stored choice stores it; false when it is the same.
    auto changed = [box](int& stored) {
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
        if (changed(d->m_LabelContent))
            m_Item->Redraw(true);
        return;
    case LabelDisplayRow:
        if (changed(d->m_LabelDisplay))
            m_Item->Redraw(true);
        return;
    case OpacityRow:
        if (slider)
            d->m_Opacity = slider->value();
        m_Item->Redraw(true);
        return;
    case LayerRow:
        if (slider)
            d->m_Layer = int(slider->value());
        m_Item->Redraw(true);
        return;
    case SymbolSizeRow:
        if (box)
            d->m_CDParameters.m_SymbolSizeIndex = box->currentIndex();
        m_Item->Redraw(true);
        return;
    default:
        SettingTableRows::legendRowChanged(this, row, LegendVisibleRow, m_Item);
        return;
    }
}
