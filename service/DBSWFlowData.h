#pragma once

#include "service/CachedSeriesRetriever.h"
#include "service/FlowRecord.h"

class QByteArray;

// The stream-flow values of one surface-water station, cached in the table "FLOW" of the cache file
// and reused while the server reports no later change (LastUpdateFlow) of the station.
class DBSWFlowData : public CachedSeriesRetriever<FlowRecord>
{
    Q_OBJECT
public:
    DBSWFlowData(int stationID, int unitID1, int unitID2);

    // Takes the application's cache store, builds the cache key, fetches and emits actionEnds.
    void run() override;

    // The fetch: the current cached block when m_UseCache is set, else the download.
    void getAllFields();

    // Appends the records of one inflated GetSWFlowRecordsGZip page; see SeriesDownload::PageDecoder.
    static bool readPage(const QByteArray& page, QList<FlowRecord*>& records, int& added);

    int m_StationID;
    int m_UnitIDs[2];                   // unit ids of the station, carried for the viewers

protected:
    QString lastChangeQuery() const override;
};
