#pragma once

#include "service/GWLElevationRecord.h"
#include "service/dataRetriever.h"

#include <QList>

class QByteArray;

// All groundwater-level measurements of one well, in the order received, cached in the table "GWL"
// of the cache file and reused while the server reports no later change (LastUpdateGWL) of the well.
class DBGWLElevationData : public dataRetriever
{
    Q_OBJECT
public:
    DBGWLElevationData(int wellID, int lengthUnitID);
    ~DBGWLElevationData() override;

    // Builds the cache key, fetches and emits actionEnds.
    void run() override;
    void saveToCache() override;
    QDateTime loadFromCache() override;
    bool loadFromCacheIfCurrent() override;

    // The fetch: the current cached block when m_UseCache is set, else the download.
    void getAllFields();

    // Appends the records of one inflated GetGWLRecordsGZip page; see SeriesDownload::PageDecoder.
    static bool readPage(const QByteArray& page, QList<GWLElevationRecord*>& records, int& added);

    bool m_UseCache = true;
    int m_WellID;
    int m_LengthUnitID;                 // the unit of the levels, for the consumers' conversion
    QList<GWLElevationRecord*> m_Records;   // owned

private:
    void clearRecords();
};
