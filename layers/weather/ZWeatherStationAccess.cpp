// The station records of a weather-station collection, fetched from the data service by id.
#include "layers/weather/ZWeatherStation.h"

#include "service/DBWeatherStationTable.h"

bool ZWeatherStation::loadStations(const QStringList& stationIDs)
{
    return loadStationRecords(stationIDs, nullptr);
}

bool ZWeatherStation::loadStationRecords(const QStringList& stationIDs, bool* answered)
{
    DBWeatherStationTable table;
    table.m_StationIDs = stationIDs;
    table.run();
    if (answered)
        *answered = table.m_Status == dataRetriever::StatusDone;
    if (table.m_Status != dataRetriever::StatusDone || table.m_Records.isEmpty())
        return false;
    for (const WeatherStationRecord& record : qAsConst(table.m_Records)) {
        const QString key = QString::number(record.StationID);
        WeatherStationRecord& station = m_Stations[key];
        station = record;
        // A state kept from a read whose fetch failed belongs to this station again.
        const auto pending = m_UnfetchedStates.find(key);
        if (pending != m_UnfetchedStates.end()) {
            station.copySettingsFrom(pending.value());
            m_UnfetchedStates.erase(pending);
        }
    }
    return true;
}
