#pragma once

#include "service/GWLByTimePeriodRecord.h"
#include "service/dataRetriever.h"

#include <QVector>

// The groundwater levels chosen per well for one time period: fetched from the service as arrays of
// records (each call made once, pages of at most 500, no progress, no cache), and stored or deleted
// one well at a time on the service, the local records following every successful change.
class DBGWLByTimePeriodData : public dataRetriever
{
    Q_OBJECT
public:
    static constexpr int PageLimit = 500;

    DBGWLByTimePeriodData();

    // Fetches the levels of m_TimePeriodID and emits actionEnds.
    void run() override;
    // Replaces the records by those of the period: status 5 when all announced records arrived, 4 when a
    // call failed, a page brought nothing or a missing record while records were missing, or more
    // records arrived than were announced. The records received stay.
    void getAllFields();

    // The first record of the well and the period, null when none.
    GWLByTimePeriodRecord* findRecord(int timePeriodID, int wellID);
    // Stores the well's level for m_TimePeriodID on the service (up to three attempts 1000 ms apart,
    // each needing the answer true), then replaces the level and time of the well's first record or
    // appends one. False, with the records unchanged, when the service did not store it.
    bool storeRecord(int wellID, float elevation, double milliseconds);
    // Deletes the well's level for m_TimePeriodID on the service (one call) and, when the service
    // answers true, the well's first record. Answers the service's answer, false when the call failed.
    bool deleteRecord(int wellID);

    int m_TimePeriodID = 0;
    QVector<GWLByTimePeriodRecord> m_Records;

private:
    int indexOfWell(int wellID) const;
};
