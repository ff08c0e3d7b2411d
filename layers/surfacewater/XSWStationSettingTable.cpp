// The setting table of a station collection: its rows, their sections, and what each edit
// changes in the collection.
#include "layers/surfacewater/XSWStationSettingTable.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "charts/SettingTableRows.h"
#include "charts/XSliderControl.h"
#include "layers/surfacewater/SWStationViewerSet.h"
#include "layers/surfacewater/XSWStationFolder.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/ZSWStationData.h"

#include <QSignalBlocker>

// The constructor reads item->m_CollectionData without a check, so the item and its collection
// must exist here, unlike in the other methods, which test for null.
XSWStationSettingTable::XSWStationSettingTable(XSWStationItem* item, QWidget* parent)
    : LayerSettingTable(item, RowCount, { NameRow, LabelRow, LegendSectionRow }, parent)
    , m_pSWStationItem(item)
{
    const ZSWStationData& d = *item->m_CollectionData;
    addNameRows();
    // The stored value is the combo index, so the order of the choices fixes what each stored
    // number means.
    SettingTableRows::addCombo(this, LabelRow, tr("Label"), { tr("None"), tr("Stataion ID"), tr("Station Name") },
        d.m_LabelContent);
    SettingTableRows::addCombo(this, LabelDisplayRow, tr("Display Label"),
        { tr("When Mouseover a Symbol"), tr("When Zoomed In"), tr("Always"), tr("Never") }, d.m_LabelDisplay);
    SettingTableRows::addCombo(this, LegendRow, tr("Legend"), { tr("Station Type"), tr("Station Group") },
        d.m_LegendClassification);
    // Opacity runs from 0 to 100 and is truncated to an int for the slider.
    SettingTableRows::addSlider(this, OpacityRow, tr("Opacity"), 0, 100, int(d.m_Opacity));
    SettingTableRows::addCheck(this, IndicatorsRow, tr("Indicators"), d.m_ShowIndicators);
    addLegendSection();

    // Created open. applySection below then sets the real state from the stored flag.
    setSectionItem(InformationRow, tr("Additional Information"), true);
    SettingTableRows::setCaption(this, DisplayedRow, tr("Number of displayed stations"));
    SettingTableRows::setCaption(this, SelectedRow, tr("Number of selected stations"));
    // The counts are filled before the sections are applied, so the rows exist when their
    // visibility is set.
    updateInformation();
    // All rows get the same fixed height of 26.
    for (int row = 0; row < RowCount; ++row)
        setRowHeight(row, 26);
    // Each of the three section heads takes its open state from sectionFlag.
    for (int section : { GeneralRow, LegendSectionRow, InformationRow })
        applySection(section);
    finishRows();
}

// Section rows map to collection flags: General to index 1 (shared with the property table),
// Information to 5, Legend to 6.
bool* XSWStationSettingTable::sectionFlag(int sectionRow) const
{
    ZSWStationData* d = m_pSWStationItem ? m_pSWStationItem->m_CollectionData : nullptr;
    if (!d)
        return nullptr;
    switch (sectionRow) {
    case GeneralRow: return &d->m_SectionExpanded[1];
    case LegendSectionRow: return &d->m_SectionExpanded[6];
    case InformationRow: return &d->m_SectionExpanded[5];
    default: return nullptr;
    }
}

void XSWStationSettingTable::updateInformation()
{
    ZSWStationData* d = m_pSWStationItem ? m_pSWStationItem->m_CollectionData : nullptr;
    if (!d)
        return;
    // The blocker keeps filling the read-only cells from reaching ValueChanged as edits.
    const QSignalBlocker blocker(this);
    // The count cells follow the Information section's flag, so they stay hidden while it is
    // closed.
    const bool open = d->m_SectionExpanded[5];
    setReadOnlyItem(DisplayedRow, 1, QString::number(d->DisplayedSiteCount()), open);
    setReadOnlyItem(SelectedRow, 1, QString::number(d->SelectedSiteCount()), open);
}

void XSWStationSettingTable::setNameCell(const QString& text, bool quietly)
{
    QTableWidgetItem* cell = item(NameRow, 1);
    if (!cell)
        return;
    // Without the blocker the change reaches ValueChanged as an ordinary edit.
    if (!quietly) {
        cell->setText(text);
        return;
    }
    const QSignalBlocker blocker(this);
    cell->setText(text);
}

void XSWStationSettingTable::rename(const QString& text)
{
    ZSWStationData* d = m_pSWStationItem->m_CollectionData;
    const QString title = g_AppData->m_ApplicationName;
    // simplified() strips whitespace, so a name of only spaces also counts as blank.
    if (text.simplified().isEmpty()) {
        XPrompt::warning(this, title, tr("The name of the object may not be blank.\n\n"), QMessageBox::Ok);
        // The stored name comes back as an edit of its own, which the folder's captions refuse.
        setNameCell(d->m_Name, false);
        return;
    }
    XFolder* folder = m_pSWStationItem->m_Folder;
    if (folder && folder->childNames(false).contains(text)) {
        XPrompt::warning(this, title,
            tr("The name of the station collection must be unique within the Stations folder.\n\n"),
            QMessageBox::Ok);
        // The stored name is restored quietly here, so it does not come back as another rename.
        setNameCell(d->m_Name, true);
        return;
    }
    // The signal goes out before m_Name changes, so listeners still see the old name stored when
    // they receive both.
    emit NameChanged(d->m_Name, text);
    d->m_Name = text;
    m_pSWStationItem->setText(0, text);
    m_pSWStationItem->RenameViewers(text);
    m_pSWStationItem->UpdateOnMapLegend();
}

void XSWStationSettingTable::ValueChanged(int row, int column)
{
    // Nothing happens unless editStarts accepts the column.
    if (!editStarts(column))
        return;
    ZSWStationData* d = m_pSWStationItem->m_CollectionData;
    // The legend section's rows are handled by the shared helper. When it takes the row, nothing
    // below runs.
    if (SettingTableRows::legendRowChanged(this, row, LegendVisibleRow, m_pSWStationItem))
        return;
    auto* slider = qobject_cast<XSliderControl*>(cellWidget(row, 1));
    // The stored field is passed by reference to comboChoiceChanged, and its result decides
    // whether the collection is redrawn.
    const auto changed = [this, row](int& stored) { return SettingTableRows::comboChoiceChanged(this, row, stored); };
    switch (row) {
    case NameRow:
        rename(item(row, 1) ? item(row, 1)->text() : QString());
        return;
    case LabelRow:
        if (changed(d->m_LabelContent)) {
            m_pSWStationItem->Redraw(true);
            // Curve names depend on the label content, so an open dashboard is told to rename its
            // curves.
            if (SWStationViewerSet::openDashboard(m_pSWStationItem))
                m_pSWStationItem->viewerSet()->dashboardCurveNamesChanged();
        }
        return;
    case LabelDisplayRow:
        if (changed(d->m_LabelDisplay))
            m_pSWStationItem->Redraw(true);
        return;
    case LegendRow:
        // A new classification changes the symbols, so the legend pixmap, map, attribute table,
        // counts, viewers and on-map legend are all refreshed in this order.
        if (changed(d->m_LegendClassification)) {
            m_pSWStationItem->legendPixmap();
            m_pSWStationItem->Redraw(true);
            m_pSWStationItem->refreshAttributeTable();
            updateInformation();
            m_pSWStationItem->viewerSet()->synchronizeStations();
            m_pSWStationItem->UpdateOnMapLegend();
        }
        return;
    case OpacityRow:
        // Without a slider widget the stored opacity stays as it was, but the map is still
        // redrawn.
        if (slider)
            d->m_Opacity = slider->value();
        m_pSWStationItem->Redraw(true);
        return;
    case IndicatorsRow:
        // The check state is read fresh from the cell rather than toggled, so repeated signals
        // cannot invert it.
        d->m_ShowIndicators = SettingTableRows::isChecked(this, row);
        m_pSWStationItem->Redraw(true);
        return;
    default:
        return;
    }
}
