// The climate series of a weather-station collection: one series per station, fetched on first use
// and kept for the climate viewer, and downloaded for all selected stations with progress.
#include "layers/weather/ZWeatherStation.h"

#include "framework/SiteDownloadProgress.h"
#include "service/DBCDTimeSeriesData.h"
#include "service/FetchedSeries.h"

DBCDTimeSeriesData* ZWeatherStation::climateSeries(int stationID, int dataTypeID)
{
    const QString key = QString::number(stationID);
    if (!m_Stations.contains(key))
        return nullptr;
    if (DBCDTimeSeriesData* held = m_SeriesCache.value(key))
        return held;
    if (FetchedSeries::failedInOperation(m_SeriesCache, key))
        return nullptr;
    auto* series = new DBCDTimeSeriesData(stationID, dataTypeID);
    series->run();
    return FetchedSeries::keep(m_SeriesCache, key, series);
}

void ZWeatherStation::downloadClimateSeries(int dataTypeID)
{
    clearSeriesCache();
    SiteDownloadProgress progress(
        QStringLiteral("Downloading data..."), SelectedSiteCount(), SiteDownloadProgress::SingleSite::BarHidden);
    // The ids first: events run during the fetches and must not find the walk half-way.
    QList<int> ids;
    for (const WeatherStationRecord& station : qAsConst(m_Stations)) {
        if (station.Selected)
            ids.append(station.StationID);
    }
    int done = 0;
    for (int id : qAsConst(ids)) {
        climateSeries(id, dataTypeID);
        progress.setDone(++done);
    }
    progress.finish();
}
