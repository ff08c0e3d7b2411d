#pragma once

#include "service/CachedSeriesRetriever.h"
#include "service/GWLElevationRecord.h"

class QByteArray;

// All groundwater-level measurements of one well, in the order received, cached in the table "GWL"
// of the cache file and reused while the server reports no later change (LastUpdateGWL) of the well.
class DBGWLElevationData : public CachedSeriesRetriever<GWLElevationRecord>
{
    Q_OBJECT
public:
    DBGWLElevationData(int wellID, int lengthUnitID);

    // Builds the cache key, fetches and emits actionEnds.
    void run() override;

    // The fetch: the current cached block when m_UseCache is set, else the download.
    void getAllFields();

    // Appends the records of one inflated GetGWLRecordsGZip page; see SeriesDownload::PageDecoder.
    static bool readPage(const QByteArray& page, QList<GWLElevationRecord*>& records, int& added);

    int m_WellID;
    int m_LengthUnitID;                 // the unit of the levels, for the consumers' conversion

protected:
    QString lastChangeQuery() const override;
};
