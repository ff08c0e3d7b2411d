#pragma once

#include "service/GTGWQRecord.h"
#include "service/dataRetriever.h"

#include <QString>

#include <vector>

class QByteArray;

// The results of one analyte at one GeoTracker monitoring well, in the service's order. Not cached.
class DBGTGWQData : public dataRetriever
{
    Q_OBJECT
public:
    DBGTGWQData(int wellID, QString analyte);

    // Fetches and emits actionEnds.
    void run() override;
    // The count and the pages, appended to the records.
    void getAllFields();

    // Appends the results of one inflated GetGeoTrackerGWQRecords3GZip page that have a sampling
    // time after 0; added counts every record decoded. See SeriesDownload::PageDecoder.
    static bool readPage(const QByteArray& page, std::vector<GTGWQRecord>& records, int& added);

    int m_WellID;
    QString m_Analyte;              // as the GeoTracker data spell it
    std::vector<GTGWQRecord> m_Records;
};
