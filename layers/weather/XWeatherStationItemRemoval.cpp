// Taking stations of a weather-station collection off the display (one, the selected ones, a
// network), letting them leave or come back, and the zooms to all stations and to a network.
#include "layers/weather/XWeatherStationItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/SiteExtent.h"
#include "framework/XObjectList.h"
#include "layers/weather/VWeatherStation.h"
#include "layers/weather/XCDTimeSeriesViewerDialog.h"
#include "layers/weather/ZWeatherStation.h"

#include <QSet>

#include <algorithm>

// ---- Leaving and coming back ----

void XWeatherStationItem::addStationsToViewer(const QStringList& stationIDs, bool replot)
{
    // An empty list does nothing. Each id goes to an open viewer, the axes are rescaled once, and
    // the viewer replots only when replot is set; the collection's own lists are not touched.
    if (!g_AppData || stationIDs.isEmpty())
        return;
    g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    if (m_TimeSeriesViewer) {
        for (const QString& id : stationIDs)
            m_TimeSeriesViewer->AddStation(id);
        m_TimeSeriesViewer->UpdateAxisScales();
        if (replot)
            m_TimeSeriesViewer->Replot();
    }
    UpdateOnMapLegend();
    XUtility::restoreCursor(cursor);
}

// Runs in order: the application pick is released, the current station is cleared, and the viewer
// drops the stations. Only with erase do the stations leave m_StationIDs and m_Stations; without
// it they stay in the collection.
void XWeatherStationItem::removeStations(const QStringList& stationIDs, bool replot, bool erase)
{
    if (!g_AppData || !m_CollectionData || stationIDs.isEmpty())
        return;
    g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    // A set of the leaving ids answers the membership tests below and the erase-remove lambda.
    const QSet<QString> leaving(stationIDs.cbegin(), stationIDs.cend());
    if (leaving.contains(g_AppData->m_SelectedFeatureID))
        XUtility::releasePick(m_CollectionVisual, true);
    if (leaving.contains(m_CurrentStationID))
        m_CurrentStationID.clear();
    if (m_TimeSeriesViewer) {
        m_TimeSeriesViewer->RemoveStations(stationIDs, erase);
        m_TimeSeriesViewer->UpdateAxisScales();
        if (leaving.contains(m_TimeSeriesViewer->m_CurrentStationID))
            m_TimeSeriesViewer->clearCurrentStation();
        if (replot)
            m_TimeSeriesViewer->Replot();
    }
    if (erase) {
        QStringList& ids = m_CollectionData->m_StationIDs;
        // Erase-remove keeps the order of the remaining ids: A, B, C, D with B and D leaving
        // becomes A, C.
        ids.erase(std::remove_if(ids.begin(), ids.end(), [&leaving](const QString& id) { return leaving.contains(id); }),
            ids.end());
        for (const QString& id : leaving)
            m_CollectionData->m_Stations.remove(id);
    }
    XUtility::restoreCursor(cursor);
}

// A blank id is ignored; otherwise the one station is always erased from the collection.
void XWeatherStationItem::removeStation(const QString& stationID, bool replot)
{
    if (stationID.isEmpty())
        return;
    removeStations({ stationID }, replot, true);
}

// ---- Removal ----

void XWeatherStationItem::RemoveFeature(const QString& featureID)
{
    // A feature id that this collection does not hold is ignored.
    if (!holdsSite(featureID))
        return;
    // The station is made current because RemoveStation asks about and removes m_CurrentStationID.
    m_CurrentStationID = featureID;
    RemoveStation();
}

void XWeatherStationItem::RemoveStation()
{
    if (!g_AppData || !holdsSite(m_CurrentStationID)
        || !confirmSiteRemoval(tr("Do you want to remove the Station from Display?")))
        return;
    bool cursor = XUtility::setWaitCursor();
    removeStation(m_CurrentStationID, true);
    // The site layer is rebuilt after the data changes, so the map stops drawing the erased
    // station.
    rebuildSiteLayer();
    XUtility::restoreCursor(cursor);
}

void XWeatherStationItem::RemoveSelectedStations()
{
    if (!g_AppData || !m_CollectionData
        || !confirmSiteRemoval(tr("Do you want to remove the selected Stations from Display?")))
        return;
    bool cursor = XUtility::setWaitCursor();
    QStringList selected;
    // The selected ids are gathered first, because removeStations erases entries from the very map
    // this loop walks.
    for (auto station = m_CollectionData->m_Stations.cbegin(); station != m_CollectionData->m_Stations.cend();
         ++station) {
        if (station->Selected)
            selected << station.key();
    }
    removeStations(selected, true, true);
    rebuildSiteLayer();
    XUtility::restoreCursor(cursor);
}

void XWeatherStationItem::RemoveGroup()
{
    // Finds the network by the selected tree row, asks, erases every station of that network and
    // then updates the on-map legend, since one legend entry is gone.
    int networkID = 0;
    if (!g_AppData || !selectedNetwork(&networkID)
        || !confirmSiteRemoval(tr("Do you want to remove the selected group of stations from Display?")))
        return;
    bool cursor = XUtility::setWaitCursor();
    QStringList members;
    for (auto station = m_CollectionData->m_Stations.cbegin(); station != m_CollectionData->m_Stations.cend();
         ++station) {
        if (station->NetworkID == networkID)
            members << station.key();
    }
    removeStations(members, true, true);
    rebuildSiteLayer();
    UpdateOnMapLegend();
    XUtility::restoreCursor(cursor);
}

// Finds the network by matching the selected tree item's caption against the network names. For
// example, names [X, Y] with ids ["3", "7"] and a row captioned Y give k = 1 and a network id of
// 7.
bool XWeatherStationItem::selectedNetwork(int* networkID) const
{
    auto* tree = qobject_cast<XObjectList*>(treeWidget());
    XItem* selected = tree ? tree->selectedXItem() : nullptr;
    if (!selected || !m_CollectionData)
        return false;
    const DBGetMappedList& networks = m_CollectionData->m_NetworkList;
    const int k = networks.m_Names.indexOf(selected->text(0));
    if (k < 0)
        return false;
    *networkID = networks.m_IDs.at(k).toInt();
    return true;
}

// ---- Zoom ----

void XWeatherStationItem::zoomToStations(const std::function<bool(const WeatherStationRecord&)>& condition)
{
    // The box grows by the display position of every station that meets the condition, whether or
    // not that station is displayed.
    SiteExtent box;
    for (const WeatherStationRecord& station : qAsConst(m_CollectionData->m_Stations)) {
        if (condition(station))
            box.add(station.DisplayX, station.DisplayY);
    }
    box.flyTo();
}

void XWeatherStationItem::ZoomToAllLocations()
{
    if (!g_AppData || !m_CollectionData)
        return;
    // A zoom to all stations also marks the project as modified.
    g_AppData->m_Modified = true;
    zoomToStations([](const WeatherStationRecord&) { return true; });
}

void XWeatherStationItem::ZoomToGroup()
{
    int networkID = 0;
    if (!g_AppData || !selectedNetwork(&networkID))
        return;
    zoomToStations([networkID](const WeatherStationRecord& station) { return station.NetworkID == networkID; });
}
