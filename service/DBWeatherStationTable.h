#pragma once

#include "service/WeatherStationRecord.h"
#include "service/dataRetriever.h"

#include <QByteArray>
#include <QStringList>
#include <QVector>

// The attribute records of the weather stations of m_StationIDs, asked from the data service in
// groups of 100 ids (getWeatherStationsFromIDsGZip), with their map positions and colours. A station
// whose position cannot be put on the map is left out. Nothing is cached.
class DBWeatherStationTable : public dataRetriever
{
    Q_OBJECT
public:
    DBWeatherStationTable() = default;

    static constexpr int GroupSize = 100;

    // Fetches and emits actionEnds.
    void run() override;
    // The groups; see StationGroupFetch for the status.
    void getAllFields();

    // Appends the stations of one inflated page that can be put on the map, each completed. False
    // when the page ends inside a record, which is dropped.
    static bool readPage(const QByteArray& page, QVector<WeatherStationRecord>& records);

    QStringList m_StationIDs;
    QVector<WeatherStationRecord> m_Records;
};
