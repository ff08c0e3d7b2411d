#pragma once

#include "service/CachedSeriesRetriever.h"
#include "service/GWQRecord.h"

class QByteArray;

// The results of one analyte at one well, cached in the table "GWQ" of the cache file and reused
// while the server reports no later change (LastUpdateGWQ) of the well.
class DBGWQData : public CachedSeriesRetriever<GWQRecord>
{
    Q_OBJECT
public:
    DBGWQData(int wellID, int analyteID, int depthUnitID);

    // Takes the application's cache store, builds the cache key, fetches and emits actionEnds.
    void run() override;

    // The fetch: the current cached block when m_UseCache is set, else the download.
    void getAllFields();

    // Appends the records of one inflated GetGWQRecordsGZip2 page for the analyte; see
    // SeriesDownload::PageDecoder.
    static bool readPage(const QByteArray& page, int analyteID, QList<GWQRecord*>& records, int& added);

    int m_WellID;
    int m_AnalyteID;
    int m_DepthUnitID;                  // the unit of the sample depths, for the viewers

protected:
    QString lastChangeQuery() const override;
};
