/*
 * Reads one GeoTracker water-quality result in the page's field order, with the four texts taken
 * through readRepeatedText slots 0 to 3.
 */
#include "service/GTGWQRecord.h"

#include "service/ServicePageReader.h"

void GTGWQRecord::readPage(ServicePageReader& page)
{
    WellID = page.readInt32();
    Analyte = page.readRepeatedText(0);
    Qualifier = page.readRepeatedText(1);
    Unit = page.readRepeatedText(2);
    AnalysisMethodCode = page.readRepeatedText(3);
    ParValue = page.readDouble();
    MeasurementDateTime = page.readDouble();
    DataTrackingID = page.readInt32();
}
