/*
 * Stores the four values as given; the time is not converted here.
 */
#include "service/GWLByTimePeriodRecord.h"

GWLByTimePeriodRecord::GWLByTimePeriodRecord(int wellID, int timePeriodID, double elevation, double seconds)
    : WellID(wellID), TimePeriodID(timePeriodID), GWLElevation(elevation), GWLDateTime(seconds)
{
}

GWLByTimePeriodRecord::~GWLByTimePeriodRecord() = default;
