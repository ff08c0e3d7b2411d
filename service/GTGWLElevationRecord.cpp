/*
 * Parses a GeoTracker water level from a service page and derives GWElevation from the elevations
 * read.
 */
#include "service/GTGWLElevationRecord.h"

#include "service/ServicePageReader.h"

void GTGWLElevationRecord::readPage(ServicePageReader& page)
{
    WellID = page.readInt32();
    GSElevation = page.readDouble();
    RiserHeight = page.readDouble();
    DTW = page.readDouble();
    MeasurementDateTime = page.readDouble();
    SurveyDate = page.readDouble();
    VerticalDatum = normalizedDatum(page.readBytes());
    WellActivity = page.readBytes();
    DataTrackingID = page.readInt32();
    // With a ground surface of 100.0, a riser of 2.5 and a depth to water of 30.0, this gives
    // 72.5.
    GWElevation = RiserHeight + GSElevation - DTW;
}

QByteArray GTGWLElevationRecord::normalizedDatum(const QByteArray& datum)
{
    const QByteArray trimmed = datum.trimmed();
    if (trimmed == "29")
        return QByteArrayLiteral("NGVD 29");
    if (trimmed == "88")
        return QByteArrayLiteral("NAVD 88");
    // Any other text is returned untrimmed, so " NAVD 88 " keeps its blanks.
    return datum;
}
