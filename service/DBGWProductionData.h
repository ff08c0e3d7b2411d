#pragma once

#include "service/GWProductionRecord.h"
#include "service/dataRetriever.h"

#include <QList>

class QByteArray;

// The production periods of one well, cached in the table "GWP" of the cache file and reused while
// the server reports no later change (LastUpdateGWP) of the well.
class DBGWProductionData : public dataRetriever
{
    Q_OBJECT
public:
    DBGWProductionData(int wellID, int volumeUnitID);
    ~DBGWProductionData() override;

    // Takes the application's cache store, builds the cache key, fetches and emits actionEnds.
    void run() override;
    void saveToCache() override;
    QDateTime loadFromCache() override;
    bool loadFromCacheIfCurrent() override;

    // The fetch: the current cached block when m_UseCache is set, else the download.
    void getAllFields();

    // Appends the records of one inflated GetGWPRecordsGZip2 page; see SeriesDownload::PageDecoder.
    static bool readPage(const QByteArray& page, QList<GWProductionRecord*>& records, int& added);

    int m_VolumeUnitID;                 // the unit of the volumes, for the viewers' conversion
    bool m_UseCache = true;
    int m_WellID;
    QList<GWProductionRecord*> m_Records;   // owned

private:
    void clearRecords();
};
