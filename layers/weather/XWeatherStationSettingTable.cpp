// The setting table of a weather-station collection: its rows, their groups, and what each edit
// changes in the collection.
#include "layers/weather/XWeatherStationSettingTable.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "charts/SettingTableRows.h"
#include "framework/XComboBox.h"
#include "layers/weather/XWeatherStationFolder.h"
#include "layers/weather/XWeatherStationItem.h"
#include "layers/weather/ZWeatherStation.h"

#include <QSignalBlocker>

XWeatherStationSettingTable::XWeatherStationSettingTable(XWeatherStationItem* item, QWidget* parent)
    : LayerSettingTable(item, RowCount, { NameRow, LabelRow, LegendGroupRow }, parent)
    , m_Item(item)
{
    // The constructor needs a live collection: its settings seed the rows' initial values.
    const ZWeatherStation& d = *item->m_CollectionData;
    addNameRows();
    SettingTableRows::addDisplayRows(this, LabelRow,
        { tr("Station Name"), tr("Station ID within Quorvel"), tr("Station ID within Network") }, d.m_LabelContent,
        d.m_LabelDisplay, d.m_Opacity, d.m_Layer);
    addLegendSection();
    setSectionItem(SymbolGroupRow, tr("Symbol"), true);
    SettingTableRows::addCombo(this, SymbolSizeRow, tr("Symbol Size"),
        { tr("Dot"), tr("Tiny"), tr("Small"), tr("Medium"), tr("Large"), tr("XL"), tr("XXL") },
        d.m_CDParameters.m_SymbolSizeIndex);
    // Rows are raised to 26 pixels only when the first row is shorter; otherwise every row keeps
    // its default height.
    if (rowHeight(0) < 26) {
        for (int row = 0; row < RowCount; ++row)
            setRowHeight(row, 26);
    }
    // Each group header goes through applySection, whose open flag comes from sectionFlag.
    for (int section : { GeneralRow, LegendGroupRow, SymbolGroupRow })
        applySection(section);
    finishRows();
}

bool* XWeatherStationSettingTable::sectionFlag(int headerRow) const
{
    ZWeatherStation* d = m_Item ? m_Item->m_CollectionData : nullptr;
    if (!d)
        return nullptr;
    switch (headerRow) {
    // The groups use different flag arrays: General and Symbol read m_GroupOpen, the legend group
    // reads m_SectionExpanded.
    case GeneralRow: return &d->m_GroupOpen[0];
    case LegendGroupRow: return &d->m_SectionExpanded[6];
    case SymbolGroupRow: return &d->m_GroupOpen[2];
    default: return nullptr;
    }
}

void XWeatherStationSettingTable::restoreName()
{
    // Signals stay blocked while the text is put back, so the change does not reach ValueChanged
    // as a new edit.
    const QSignalBlocker blocker(this);
    if (QTableWidgetItem* cell = item(NameRow, 1))
        cell->setText(m_Item->m_CollectionData->m_Name);
}

void XWeatherStationSettingTable::rename(const QString& text)
{
    ZWeatherStation* d = m_Item->m_CollectionData;
    if (refuseBlankName(NameRow, text, d->m_Name))
        return;
    XFolder* folder = m_Item->m_Folder;
    // Any name already among the folder's children is refused, and the cell reverts to the stored
    // name.
    if (folder && folder->childNames(false).contains(text)) {
        XPrompt::warning(this, g_AppData->m_ApplicationName,
            tr("The name of the weather station collection must be unique within the Weather Stations folder.\n\n"),
            QMessageBox::Ok);
        restoreName();
        return;
    }
    // Emitted before the collection takes the new name; the tree item's caption and the on-map
    // legend follow.
    emit NameChanged(d->m_Name, text);
    d->m_Name = text;
    m_Item->setText(0, text);
    m_Item->UpdateOnMapLegend();
}

void XWeatherStationSettingTable::ValueChanged(int row, int column)
{
    if (!editStarts(column))
        return;
    ZWeatherStation* d = m_Item->m_CollectionData;
    // Label, label display and layer rows are handled by sharedRowChanged; of the remaining rows
    // only the symbol size row changes anything here.
    if (sharedRowChanged(row, d->m_LabelContent, d->m_LabelDisplay, d->m_Layer) || row != SymbolSizeRow)
        return;
    // The combo index is stored directly, 0 for "Dot" up to 6 for "XXL"; the redraw runs even when
    // the cell holds no combo.
    if (auto* box = qobject_cast<XComboBox*>(cellWidget(row, 1)))
        d->m_CDParameters.m_SymbolSizeIndex = box->currentIndex();
    m_Item->Redraw(true);
}
