#pragma once

#include "service/FlowRecord.h"
#include "service/dataRetriever.h"

#include <QList>

class QByteArray;

// The stream-flow values of one surface-water station, cached in the table "FLOW" of the cache file
// and always reused while the server reports no later change (LastUpdateFlow) of the station.
class DBSWFlowData : public dataRetriever
{
    Q_OBJECT
public:
    DBSWFlowData(int stationID, int unitID1, int unitID2);
    ~DBSWFlowData() override;

    // Takes the application's cache store, builds the cache key, fetches and emits actionEnds.
    void run() override;
    void saveToCache() override;
    QDateTime loadFromCache() override;
    bool loadFromCacheIfCurrent() override;

    // The fetch: the current cached block, else the download.
    void getAllFields();

    // Appends the records of one inflated GetSWFlowRecordsGZip page; see SeriesDownload::PageDecoder.
    static bool readPage(const QByteArray& page, QList<FlowRecord*>& records, int& added);

    int m_StationID;
    int m_UnitIDs[2];                   // unit ids of the station, carried for the viewers
    QList<FlowRecord*> m_Records;       // owned

private:
    void clearRecords();
};
