// Taking stations off the display (one, the selected or unselected ones, a legend class), letting
// stations leave or come back into the open dialogs, checking all legend rows at once, and the
// zooms to the stations.
#include "layers/surfacewater/XSWStationItem.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "framework/SiteExtent.h"
#include "layers/surfacewater/SWStationViewerSet.h"
#include "layers/surfacewater/VSWStation.h"
#include "layers/surfacewater/XSWStationSymbolCheckListItem.h"
#include "layers/surfacewater/ZSWStationData.h"

#include <QSet>

#include <algorithm>

// ---- Removal ----

void XSWStationItem::RemoveFeature(const QString& featureID)
{
    // Removal asked for by feature id. Ids not in this collection are ignored; otherwise the id
    // becomes the current station and RemoveSWStation asks for confirmation.
    if (!holdsSite(featureID))
        return;
    m_CurrentSWStationID = featureID;
    RemoveSWStation();
}

void XSWStationItem::RemoveSWStation()
{
    // Nothing changes unless the station is held and the user confirms.
    if (!g_AppData || !holdsSite(m_CurrentSWStationID)
        || !confirmSiteRemoval(tr("Do you want to remove the station from Display?")))
        return;
    bool cursor = XUtility::setWaitCursor();
    const QString id = m_CurrentSWStationID;
    // Order: the station leaves the collection and the dialogs, the map layer is rebuilt, and the
    // viewer set is then told that the removed id was the current station.
    RemoveStationFromCollection(id, true);
    rebuildSiteLayer();
    viewerSet()->currentStationRemoved(id);
    refreshSettingTable();
    XUtility::restoreCursor(cursor);
}

void XSWStationItem::RemoveSelectedStations()
{
    // stationsWhere returns the map's station keys, which RemoveStations accepts because it
    // compares by key.
    removeAfterQuestion(tr("Do you want to remove the selected stations from the display?"),
        stationsWhere([](const SWStationData& station) { return station.Selected; }));
}

void XSWStationItem::RemoveUnselectedStations()
{
    // Hidden stations included: they are not selected either.
    removeAfterQuestion(tr("Do you want to remove the unselected stations from Display?"),
        stationsWhere([](const SWStationData& station) { return !station.Selected; }));
}

// Removes the stations of the legend class selected in the tree. Nothing happens when the selected
// row is not one of this item's class rows. data and group are captured by value for the filter.
void XSWStationItem::RemoveGroup()
{
    int group = 0;
    if (!selectedGroup(&group))
        return;
    const ZSWStationData* data = m_CollectionData;
    removeAfterQuestion(tr("Do you want to remove the selected group of SWStations from Display?"),
        stationsWhere([data, group](const SWStationData& station) {
            return data->IsStationInGroup(station.SWStationID, group);
        }));
}

// Shared by the three bulk removals. An empty list still asks the question and rebuilds the layer,
// while RemoveStations itself returns early.
void XSWStationItem::removeAfterQuestion(const QString& question, const QStringList& stationIDs)
{
    if (!g_AppData || !m_CollectionData || !confirmSiteRemoval(question))
        return;
    bool cursor = XUtility::setWaitCursor();
    RemoveStations(stationIDs, true, true);
    rebuildSiteLayer();
    refreshSettingTable();
    UpdateOnMapLegend();
    XUtility::restoreCursor(cursor);
}

// Drops the application's pick and this item's own picked id when either names one of the given
// stations, comparing by key. The properties panel is cleared only when this layer's visual is the
// selected item. Needs g_AppData; both callers check it first.
void XSWStationItem::releasePickOf(const QStringList& stationIDs)
{
    QSet<QString> keys;
    for (const QString& id : stationIDs)
        keys.insert(ZSWStationData::stationKey(id));
    const QString picked = g_AppData->m_SelectedFeatureID;
    if (!picked.isEmpty() && keys.contains(ZSWStationData::stationKey(picked))) {
        if (m_CollectionVisual && g_AppData->m_SelectedItem == m_CollectionVisual)
            m_CollectionVisual->showFeatureProperties(QString());
        XUtility::releasePick(m_CollectionVisual, true);
    }
    if (!m_PickedSWStationID.isEmpty() && keys.contains(ZSWStationData::stationKey(m_PickedSWStationID)))
        m_PickedSWStationID.clear();
}

// Single-station removal. The pick is released and the dialogs are told before the id and record
// disappear. The erase-remove drops every list entry with the same key, so differently written
// duplicates go too.
void XSWStationItem::RemoveStationFromCollection(const QString& stationID, bool replot)
{
    if (!g_AppData || !m_CollectionData || stationID.isEmpty())
        return;
    bool cursor = XUtility::setWaitCursor();
    g_AppData->m_Modified = true;
    releasePickOf({ stationID });
    viewerSet()->stationLeaves(stationID, replot);
    const QString key = ZSWStationData::stationKey(stationID);
    QStringList& ids = m_CollectionData->m_StationIDs;
    ids.erase(std::remove_if(ids.begin(), ids.end(),
                  [&key](const QString& id) { return ZSWStationData::stationKey(id) == key; }),
        ids.end());
    m_CollectionData->m_Stations.remove(key);
    refreshSettingTable();
    UpdateOnMapLegend();
    XUtility::restoreCursor(cursor);
}

// With fromCollection false only the pick and the dialogs are updated, and the stations stay in
// m_StationIDs and m_Stations; with true both are purged by key. An empty list does nothing.
void XSWStationItem::RemoveStations(const QStringList& stationIDs, bool replot, bool fromCollection)
{
    if (!g_AppData || !m_CollectionData || stationIDs.isEmpty())
        return;
    bool cursor = XUtility::setWaitCursor();
    g_AppData->m_Modified = true;
    releasePickOf(stationIDs);
    viewerSet()->stationsLeave(stationIDs, replot, fromCollection);
    if (fromCollection) {
        QSet<QString> keys;
        for (const QString& id : stationIDs)
            keys.insert(ZSWStationData::stationKey(id));
        QStringList& ids = m_CollectionData->m_StationIDs;
        ids.erase(std::remove_if(ids.begin(), ids.end(),
                      [&keys](const QString& id) { return keys.contains(ZSWStationData::stationKey(id)); }),
            ids.end());
        for (const QString& key : qAsConst(keys))
            m_CollectionData->m_Stations.remove(key);
    }
    refreshSettingTable();
    UpdateOnMapLegend();
    XUtility::restoreCursor(cursor);
}

// The reverse of leaving: only the dialogs get the stations back, and the collection is not
// touched.
void XSWStationItem::AddStationsToViewers(const QStringList& stationIDs, bool replot)
{
    if (!g_AppData || stationIDs.isEmpty())
        return;
    bool cursor = XUtility::setWaitCursor();
    g_AppData->m_Modified = true;
    viewerSet()->stationsShownAgain(stationIDs, replot);
    refreshSettingTable();
    UpdateOnMapLegend();
    XUtility::restoreCursor(cursor);
}

// ---- Legend rows at once ----

void XSWStationItem::setAllRowsChecked(bool checked)
{
    // Children that are not class rows, and rows already in the wanted state, are skipped. The map
    // is redrawn once after all rows rather than per row.
    for (int i = 0; i < childCount(); ++i) {
        auto* row = dynamic_cast<XSWStationSymbolCheckListItem*>(child(i));
        if (!row || row->isChecked() == checked)
            continue;
        // An inactive row changes the class and the stations only, no dialog.
        row->m_bActive = false;
        row->setChecked(checked, true);
        row->m_bActive = true;
    }
    Redraw(true);
    // The count of displayed stations follows the rows (Redraw leaves a hidden layer's table).
    refreshSettingTable();
    UpdateOnMapLegend();
}

void XSWStationItem::showAllItems()
{
    setAllRowsChecked(true);
}

void XSWStationItem::hideAllItems()
{
    setAllRowsChecked(false);
}

// ---- Zoom ----

template <typename Condition>
bool XSWStationItem::zoomToStations(Condition condition)
{
    // Collects the map positions of displayed stations that meet the condition and returns the
    // result of box.flyTo. ZoomToSelectedSWStations reads false as no selected station.
    SiteExtent box;
    if (m_CollectionData) {
        for (const SWStationData& station : qAsConst(m_CollectionData->m_Stations)) {
            if (station.Displayed && condition(station))
                box.add(station.MapX, station.MapY);
        }
    }
    return box.flyTo();
}

void XSWStationItem::ZoomToAllSWStations()
{
    if (g_AppData)
        g_AppData->m_Modified = true;
    // Hidden stations are never part of the box, and the result is ignored here.
    zoomToStations([](const SWStationData&) { return true; });
}

void XSWStationItem::ZoomToSelectedSWStations()
{
    if (!g_AppData)
        return;
    g_AppData->m_Modified = true;
    if (!zoomToStations([](const SWStationData& station) { return station.Selected; }))
        XPrompt::warning(GAppData::dialogParent(), GAppData::applicationName(), tr("No stations have been selected!"),
            QMessageBox::Ok);
}

void XSWStationItem::ZoomToGroup()
{
    int group = 0;
    // selectedGroup succeeds only with collection data present, so m_CollectionData is usable
    // below.
    if (!g_AppData || !selectedGroup(&group))
        return;
    g_AppData->m_Modified = true;
    QSet<QString> members;
    for (const QString& id : qAsConst(m_CollectionData->m_StationIDs)) {
        if (m_CollectionData->IsStationInGroup(id.toInt(), group))
            members.insert(ZSWStationData::stationKey(id));
    }
    // Members are held as station keys and matched against the station number written with
    // QString::number.
    zoomToStations([&members](const SWStationData& station) {
        return members.contains(QString::number(station.SWStationID));
    });
}
