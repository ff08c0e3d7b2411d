#pragma once

#include "service/CDTimeSeriesRecord.h"
#include "service/dataRetriever.h"

#include <QList>

// The values of one climate data type at one weather station, read from the server's climate
// database, cached in the table "WeatherData" of the cache file and reused while the server reports
// no later update (DataUpdateTime) of the pair.
class DBCDTimeSeriesData : public dataRetriever
{
    Q_OBJECT
public:
    DBCDTimeSeriesData(int stationID, int dataTypeID);
    ~DBCDTimeSeriesData() override;

    // Builds the cache key, fetches and emits actionEnds.
    void run() override;
    void saveToCache() override;
    QDateTime loadFromCache() override;
    bool loadFromCacheIfCurrent() override;

    // The fetch: the current cached block, else the count query and the pages. A count query that
    // fails ends with the status 4 and caches nothing.
    void getAllFields();

    int m_StationID;
    int m_DataTypeID;
    QList<CDTimeSeriesRecord*> m_Records;   // owned

private:
    // Appends the kept records of one inflated page; added counts every record decoded.
    bool readPage(const QByteArray& page, int total, int& received, int& added);
    void clearRecords();
};
