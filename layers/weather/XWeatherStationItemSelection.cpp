// Selecting and deselecting the stations of a weather-station collection: one station, all, a
// rectangle, a polygon or a radius, each within the application's selection limit.
#include "layers/weather/XWeatherStationItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/SiteRadiusSelection.h"
#include "framework/SelectionLimit.h"
#include "layers/weather/XCDTimeSeriesViewerDialog.h"
#include "layers/weather/ZWeatherStation.h"

#include <QCoreApplication>

bool XWeatherStationItem::holdsSite(const QString& stationID) const
{
    // A blank id is refused before the map lookup, and a missing collection also gives false.
    return m_CollectionData && !stationID.isEmpty() && m_CollectionData->m_Stations.contains(stationID);
}

void XWeatherStationItem::warnSelectionLimit(int count)
{
    SelectionLimit::warn(QStringLiteral("The number of selected Stations ("), count);
}

// Only displayed stations are tested. QMap walks its string keys in sorted order, so a station
// "10" comes before "9".
QStringList XWeatherStationItem::stationsWhere(const std::function<bool(const WeatherStationRecord&)>& condition) const
{
    QStringList ids;
    if (!m_CollectionData)
        return ids;
    const QMap<QString, WeatherStationRecord>& stations = m_CollectionData->m_Stations;
    for (auto station = stations.constBegin(); station != stations.constEnd(); ++station) {
        if (station->Displayed && condition(*station))
            ids << station.key();
    }
    return ids;
}

QStringList XWeatherStationItem::siteIDsWhere(const std::function<bool(const SitePoint&)>& condition) const
{
    // Each record is translated into the SitePoint that the shared rectangle, polygon and radius
    // searches test: display position, displayed and selected flags, true, then latitude and
    // longitude.
    return stationsWhere([&condition](const WeatherStationRecord& station) {
        return condition({ station.DisplayX, station.DisplayY, station.Displayed, station.Selected, true,
            station.Latitude, station.Longitude });
    });
}

// Sets the flag of each station, then passes the whole list to an open viewer in one call; an
// empty list leaves the viewer untouched.
void XWeatherStationItem::setSelected(const QStringList& stationIDs, bool selected)
{
    bool cursor = XUtility::setWaitCursor();
    for (const QString& id : stationIDs)
        m_CollectionData->SetSiteSelected(id, selected);
    if (m_TimeSeriesViewer && !stationIDs.isEmpty()) {
        if (selected)
            m_TimeSeriesViewer->AddStations(stationIDs);
        else
            m_TimeSeriesViewer->RemoveStations(stationIDs);
    }
    XUtility::restoreCursor(cursor);
}

QString XWeatherStationItem::pickedStationOfThisLayer() const
{
    // A pick on another layer names no station of this one, even when the numbers agree.
    if (!g_AppData || !m_Visual || g_AppData->m_SelectedItem != m_Visual)
        return QString();
    return g_AppData->m_SelectedFeatureID;
}

// ---- One station ----

XSiteItem::SiteCommands XWeatherStationItem::siteCommands()
{
    // Gives the shared site code the address of m_CurrentStationID along with the select and
    // deselect actions, so its commands always act on whatever station is current at the time.
    return { &m_CurrentStationID, [this]() { SelectStation(); }, [this]() { DeselectStation(); } };
}

void XWeatherStationItem::SelectStation()
{
    if (!g_AppData || !holdsSite(m_CurrentStationID))
        return;
    // selectOneSite receives the warning callback, which gets the selected count, and the action.
    // The action sets the flag and then gives the viewer a control row for the station.
    selectOneSite(m_CurrentStationID, true, [this](int selected) { warnSelectionLimit(selected); },
        [this](const QString& id) {
            m_CollectionData->SetSiteSelected(id, true);
            if (m_TimeSeriesViewer) {
                WeatherStationRecord& station = m_CollectionData->m_Stations[id];
                // The station is plotted and the chart refreshed only when a new control row was
                // inserted and the station's ChartShown flag is set.
                if (m_TimeSeriesViewer->InsertControlRow(station) && station.ChartShown) {
                    m_TimeSeriesViewer->PlotStation(id);
                    m_TimeSeriesViewer->RefreshChart();
                }
            }
        });
}

void XWeatherStationItem::DeselectStation()
{
    if (!g_AppData || m_CurrentStationID.isEmpty() || !m_CollectionData)
        return;
    // The viewer lets the station go before the map is redrawn.
    deselectOneSite(m_CurrentStationID, PickBack::WhenNoneSelected, [this](const QString& id) {
        m_CollectionData->SetSiteSelected(id, false);
        if (m_TimeSeriesViewer) {
            m_TimeSeriesViewer->RemoveControlRow(id);
            m_TimeSeriesViewer->RemoveCurve(id);
            m_TimeSeriesViewer->UpdateAxisScales();
            m_TimeSeriesViewer->Replot();
        }
        Redraw(true);
    });
}

// ---- All stations ----

void XWeatherStationItem::SelectAll()
{
    if (!g_AppData || !m_CollectionData)
        return;
    // The number of displayed stations is passed in for the limit check; the warning callback
    // processes pending events before it shows the warning.
    const int count = m_CollectionData->DisplayedSiteCount();
    selectAllSites(count, true,
        [count]() {
            QCoreApplication::processEvents();
            SelectionLimit::warnDisplayed(QStringLiteral("Stations"), count);
        },
        [this]() {
            // The keys first: the events processed between stations must not find the walk half-way.
            const QStringList ids = m_CollectionData->m_Stations.keys();
            // Every station of the collection is flagged and added to the viewer, whether or not
            // it is displayed.
            for (const QString& id : ids) {
                if (m_TimeSeriesViewer)
                    m_TimeSeriesViewer->AddStation(id);
                // Events are processed between stations so the interface keeps responding during a
                // long walk.
                QCoreApplication::processEvents();
                m_CollectionData->SetSiteSelected(id, true);
            }
            if (m_TimeSeriesViewer)
                m_TimeSeriesViewer->RefreshChart();
        });
}

void XWeatherStationItem::DeselectAll()
{
    if (!g_AppData || !m_CollectionData)
        return;
    // Clears every station's flag, collecting the ids of those that were selected so that an open
    // viewer drops them in one call and repaints once.
    deselectAllSites(true, [this]() {
        QStringList leaving;
        for (WeatherStationRecord& station : m_CollectionData->m_Stations) {
            if (station.Selected)
                leaving << QString::number(station.StationID);
            station.Selected = false;
        }
        if (m_TimeSeriesViewer && !leaving.isEmpty()) {
            m_TimeSeriesViewer->RemoveStations(leaving, false);
            m_TimeSeriesViewer->Replot();
            m_TimeSeriesViewer->repaint();
        }
    });
}

// ---- Rectangle, polygon and radius (canvas/SiteRadiusSelection runs the search) ----

void XWeatherStationItem::selectFoundSites(const QStringList& found, SiteArea area)
{
    // The stations already selected and those just found are counted together against the limit;
    // for example, 90 selected plus 15 found tests 105. If the limit is exceeded, the warning is
    // shown and nothing is selected.
    const int total = m_CollectionData->SelectedSiteCount() + found.size();
    if (SelectionLimit::exceeded(total)) {
        warnSelectionLimit(total);
        return;
    }
    // Rectangle and polygon results are selected in one batch through setSelected.
    if (area != SiteArea::Radius) {
        setSelected(found, true);
        return;
    }
    // A radius adds its stations to the viewer one by one, each before its flag, and then
    // refreshes the chart once.
    for (const QString& id : found) {
        if (m_TimeSeriesViewer)
            m_TimeSeriesViewer->AddStation(id);
        m_CollectionData->SetSiteSelected(id, true);
    }
    if (m_TimeSeriesViewer)
        m_TimeSeriesViewer->RefreshChart();
}

void XWeatherStationItem::deselectFoundSites(const QStringList& found)
{
    setSelected(found, false);
}

bool XWeatherStationItem::pickedSitePosition(double* x, double* y) const
{
    // A radius centre exists only while a feature is picked and the current station belongs to
    // this collection; the centre is the station's display position.
    if (!g_AppData->m_FeaturePicked || !holdsSite(m_CurrentStationID))
        return false;
    const WeatherStationRecord& station = *m_CollectionData->m_Stations.constFind(m_CurrentStationID);
    *x = station.DisplayX;
    *y = station.DisplayY;
    return true;
}

void XWeatherStationItem::SelectStationswithinRadius()
{
    if (!g_AppData || !m_CollectionData)
        return;
    // The radius search receives this layer and the fade-in and fade-out seconds for the searched
    // circle.
    SiteRadiusSelection::run(this, m_SearchCircleSeconds, true);
}
