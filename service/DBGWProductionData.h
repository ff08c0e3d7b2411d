#pragma once

#include "service/CachedSeriesRetriever.h"
#include "service/GWProductionRecord.h"

class QByteArray;

// The production periods of one well, cached in the table "GWP" of the cache file and reused while
// the server reports no later change (LastUpdateGWP) of the well.
class DBGWProductionData : public CachedSeriesRetriever<GWProductionRecord>
{
    Q_OBJECT
public:
    DBGWProductionData(int wellID, int volumeUnitID);

    // Takes the application's cache store, builds the cache key, fetches and emits actionEnds.
    void run() override;

    // The fetch: the current cached block when m_UseCache is set, else the download.
    void getAllFields();

    // Appends the records of one inflated GetGWPRecordsGZip2 page; see SeriesDownload::PageDecoder.
    static bool readPage(const QByteArray& page, QList<GWProductionRecord*>& records, int& added);

    int m_VolumeUnitID;                 // the unit of the volumes, for the viewers' conversion
    int m_WellID;

protected:
    QString lastChangeQuery() const override;
};
