#pragma once

#include <QByteArray>

class ServicePageReader;

// One water level of a GeoTracker monitoring well.
class GTGWLElevationRecord
{
public:
    virtual ~GTGWLElevationRecord() = default;

    int DataTrackingID = 0;
    int WellID = 0;
    double GSElevation = 0.0;       // ground-surface elevation
    double RiserHeight = 0.0;
    double DTW = 0.0;               // depth to water
    double MeasurementDateTime = 0.0;   // as the service sends it
    double SurveyDate = 0.0;        // of the ground-surface survey, as the service sends it
    double GWElevation = 0.0;       // RiserHeight + GSElevation - DTW
    QByteArray VerticalDatum;       // "29" and "88" are spelt out as "NGVD 29" and "NAVD 88"
    QByteArray WellActivity;

    // One record of a GetGeoTrackerGWLRecords4GZip page.
    void readPage(ServicePageReader& page);
    // The datum as stored: the short forms "29" and "88" (blanks around them ignored) spelt out, any
    // other text as received.
    static QByteArray normalizedDatum(const QByteArray& datum);
};
