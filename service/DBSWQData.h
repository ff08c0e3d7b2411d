#pragma once

#include "service/CachedSeriesRetriever.h"
#include "service/SWQRecord.h"

class QByteArray;

// The results of one analyte at one surface-water station, cached in the table "SWQ" of the cache
// file and reused while the server reports no later change (LastUpdateSWQ) of the station.
class DBSWQData : public CachedSeriesRetriever<SWQRecord>
{
    Q_OBJECT
public:
    // The third argument is not kept.
    DBSWQData(int stationID, int analyteID, int);

    // Takes the application's cache store, builds the cache key, fetches and emits actionEnds.
    void run() override;

    // The fetch: the current cached block when m_UseCache is set, else the download.
    void getAllFields();

    // Appends the records of one inflated GetSWQRecordsGZip2 page for the analyte; see
    // SeriesDownload::PageDecoder.
    static bool readPage(const QByteArray& page, int analyteID, QList<SWQRecord*>& records, int& added);

    int m_StationID;
    int m_AnalyteID;

protected:
    QString lastChangeQuery() const override;
};
