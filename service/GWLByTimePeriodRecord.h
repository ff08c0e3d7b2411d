#pragma once

// The groundwater level chosen for one well in one time period, as the service keeps it; the time is
// held in seconds since 1900-01-01 00:00 (the service counts milliseconds).
class GWLByTimePeriodRecord
{
public:
    GWLByTimePeriodRecord() = default;
    GWLByTimePeriodRecord(int wellID, int timePeriodID, double elevation, double seconds);
    virtual ~GWLByTimePeriodRecord();

    int WellID = 0;
    int TimePeriodID = 0;
    double GWLElevation = 0.0;
    double GWLDateTime = 0.0;
};
