// The menus of a weather-station collection (object tree, empty spot of the map, one station),
// Modify, which changes the collection's stations in the selection dialog, and the legend rows
// checked or unchecked all at once.
#include "layers/weather/XWeatherStationItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "framework/MenuEntry.h"
#include "layers/weather/XCDTimeSeriesViewerDialog.h"
#include "layers/weather/VWeatherStation.h"
#include "layers/weather/WeatherStationDialog.h"
#include "layers/weather/XWeatherStationSymbolCheckListItem.h"
#include "layers/weather/ZWeatherStation.h"

#include <QCursor>
#include <QMenu>
#include <QSet>

// Builds the object-tree menu and does nothing while the item has no collection data. Show, hide,
// export and Modify are always enabled, but the attribute table and the zoom depend on whether the
// layer is shown.
void XWeatherStationItem::contextMenu()
{
    if (!m_CollectionData)
        return;
    // The result of isCheckedUpToRoot() enables "Open Attribute Table" and "Zoom to All Stations",
    // so both are greyed out while the layer is unchecked in the tree.
    const bool shown = isCheckedUpToRoot();
    QMenu menu;
    MenuEntry::add(&menu, ":/images/show.png", tr("Show All Items"), this, &XWeatherStationItem::showAllItems);
    MenuEntry::add(&menu, ":/images/hide.png", tr("Hide All Items"), this, &XWeatherStationItem::hideAllItems);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/table.png", tr("Open Attribute Table"), this,
        &XWeatherStationItem::OpenAttributeTableSlot, shown);
    MenuEntry::add(&menu, ":/images/export.png", tr("Export Station Data"), this, &XWeatherStationItem::ExportData);
    MenuEntry::add(&menu, ":/images/export.png", tr("Export Station to Shapefile"), this,
        &XWeatherStationItem::ExportStationsToShapefile);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/goto.png", tr("Zoom to All Stations"), this,
        &XWeatherStationItem::ZoomToAllLocations, shown);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/edit.png", tr("Modify..."), this, &XWeatherStationItem::Modify);
    menu.addSeparator();
    MenuEntry::execLayerMenu(menu, this);
}

// Builds the menu for an empty spot of the map, which an empty collection never opens. "Deselect
// All" and "Remove Selected" are enabled only once at least one station is selected.
void XWeatherStationItem::mapMenu()
{
    if (!m_CollectionData || m_CollectionData->m_Stations.isEmpty())
        return;
    const bool anySelected = m_CollectionData->SelectedSiteCount() > 0;
    // The canvas is the menu's parent when application data exists; otherwise the menu has no
    // parent.
    QMenu menu(g_AppData ? g_AppData->m_Canvas : nullptr);
    MenuEntry::add(&menu, ":/images/radius.png", tr("Select Stations within Radius"), this,
        &XWeatherStationItem::SelectStationswithinRadius);
    MenuEntry::add(&menu, ":/images/select.png", tr("Select All Stations"), this, &XWeatherStationItem::SelectAll);
    MenuEntry::add(&menu, ":/images/unselect.png", tr("Deselect All Stations"), this,
        &XWeatherStationItem::DeselectAll, anySelected);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/delete_selection.png", tr("Remove Selected Stations from Display"), this,
        &XWeatherStationItem::RemoveSelectedStations, anySelected);
    menu.exec(QCursor::pos());
}

// Builds the menu for one station, which becomes m_CurrentStationID before the menu opens so that
// every entry's slot acts on it. Exactly one of Select and Deselect is enabled, chosen by the
// station's own flag, and S, V and R are shown as their keys.
void XWeatherStationItem::mapFeatureMenu(const QString& featureId)
{
    if (featureId.trimmed().isEmpty() || !m_CollectionData)
        return;
    m_CurrentStationID = featureId;
    const bool stationSelected = m_CollectionData->IsSiteSelected(featureId);
    const bool anySelected = m_CollectionData->SelectedSiteCount() > 0;
    QMenu menu(g_AppData ? g_AppData->m_Canvas : nullptr);
    MenuEntry::add(&menu, ":/images/select.png", tr("Select Station"), this, &XWeatherStationItem::SelectStation,
        !stationSelected, QStringLiteral("S"));
    MenuEntry::add(&menu, ":/images/unselect.png", tr("Deselect Station"), this,
        &XWeatherStationItem::DeselectStation, stationSelected, QStringLiteral("V"));
    MenuEntry::add(&menu, ":/images/delete.png", tr("Remove Station from Display"), this,
        &XWeatherStationItem::RemoveStation, true, QStringLiteral("R"));
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/radius.png", tr("Select Stations within Radius"), this,
        &XWeatherStationItem::SelectStationswithinRadius);
    MenuEntry::add(&menu, ":/images/select.png", tr("Select All Stations"), this, &XWeatherStationItem::SelectAll);
    MenuEntry::add(&menu, ":/images/unselect.png", tr("Deselect All Stations"), this,
        &XWeatherStationItem::DeselectAll, anySelected);
    MenuEntry::add(&menu, ":/images/delete_selection.png", tr("Remove Selected Stations from Display"), this,
        &XWeatherStationItem::RemoveSelectedStations, anySelected);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/chart.png", tr("Time Series"), this, &XWeatherStationItem::DisplayTimeSeries);
    menu.exec(QCursor::pos());
}

// Replaces the collection's station list with the dialog's choice; a cancelled dialog changes
// nothing. For example, held A, B, C and chosen B, C, D gives removed = [A] and added = [D].
void XWeatherStationItem::Modify()
{
    if (!m_CollectionData)
        return;
    QStringList chosen;
    if (!WeatherStationDialog::chooseStations(m_CollectionData, &chosen))
        return;
    bool cursor = XUtility::setWaitCursor();
    // The chosen ids go into a set so that each held id is tested in constant time.
    const QSet<QString> kept(chosen.cbegin(), chosen.cend());
    QStringList removed;
    for (const QString& id : qAsConst(m_CollectionData->m_StationIDs)) {
        if (!kept.contains(id))
            removed << id;
    }
    // Removal runs first, so the set built next reflects the already shortened station list.
    removeStations(removed, true, true);
    QSet<QString> held(m_CollectionData->m_StationIDs.cbegin(), m_CollectionData->m_StationIDs.cend());
    QStringList added;
    for (const QString& id : qAsConst(chosen)) {
        // Blank ids are skipped, and inserting into held stops an id that the dialog lists twice
        // from being added twice.
        if (!id.simplified().isEmpty() && !held.contains(id)) {
            added << id;
            held.insert(id);
        }
    }
    // The ids are appended only when loadStations reports success, so a failed load adds none of
    // them.
    if (!added.isEmpty() && m_CollectionData->loadStations(added))
        m_CollectionData->m_StationIDs += added;
    // The legend rows, the map, the on-map legend and an open viewer are all brought in line with
    // the new station set.
    legendPixmap();
    Redraw(true);
    UpdateOnMapLegend();
    if (m_TimeSeriesViewer)
        m_TimeSeriesViewer->SyncStations();
    XUtility::restoreCursor(cursor);
}

// Sets every legend row to one state, skipping rows that already have it, and redraws once at the
// end instead of once per row.
void XWeatherStationItem::setAllRowsChecked(bool checked)
{
    // Hiding first releases the pick on this layer's visual, so no picked station is left inside a
    // hidden row.
    if (!checked)
        XUtility::releasePick(m_CollectionVisual, true);
    for (int i = 0; i < childCount(); ++i) {
        auto* row = dynamic_cast<XWeatherStationSymbolCheckListItem*>(child(i));
        if (!row || row->isChecked() == checked)
            continue;
        // A row that is not live only stores its network's flag.
        row->m_Live = false;
        row->setChecked(checked, true);
        // The row becomes live again, so a later check made on this row alone acts normally.
        row->m_Live = true;
    }
    Redraw(true);
}

void XWeatherStationItem::showAllItems()
{
    setAllRowsChecked(true);
}

void XWeatherStationItem::hideAllItems()
{
    setAllRowsChecked(false);
}
