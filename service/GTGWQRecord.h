#pragma once

#include <QString>

class ServicePageReader;

// One laboratory result of one analyte at a GeoTracker monitoring well.
class GTGWQRecord
{
public:
    virtual ~GTGWQRecord() = default;

    int WellID = 0;
    int DataTrackingID = 0;
    QString Analyte;
    QString Qualifier;
    double ParValue = 0.0;
    double MeasurementDateTime = 0.0;   // as the service sends it
    QString Unit;                   // of ParValue
    QString AnalysisMethodCode;

    // One record of a GetGeoTrackerGWQRecords3GZip page.
    void readPage(ServicePageReader& page);
};
