#pragma once

#include "service/GTGWLElevationRecord.h"
#include "service/dataRetriever.h"

#include <vector>

class QByteArray;

// The water levels of one GeoTracker monitoring well. The caller announces the number of levels
// (m_ValueCount, from the well's record); there is no count request and no cache.
class DBGTGWLElevationData : public dataRetriever
{
    Q_OBJECT
public:
    DBGTGWLElevationData(int wellID, int lengthUnitID);

    // Fetches and emits actionEnds.
    void run() override;
    // The pages for m_ValueCount levels, appended to the records.
    void getAllFields();

    // Appends the records of one inflated GetGeoTrackerGWLRecords4GZip page; see
    // SeriesDownload::PageDecoder.
    static bool readPage(const QByteArray& page, std::vector<GTGWLElevationRecord>& records, int& added);

    int m_WellID;
    int m_LengthUnitID;             // the unit of the levels, for the viewer's conversion
    int m_ValueCount = 0;           // set by the caller before run
    std::vector<GTGWLElevationRecord> m_Records;
};
