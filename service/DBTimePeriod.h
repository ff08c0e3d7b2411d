#pragma once

#include "service/CachedRecordTable.h"
#include "service/ZTimePeriod.h"

#include <QList>

// The time periods of the current project, in the order received, cached per database and project
// and reused while the server reports no later change of "TimePeriod" or "ProjectTimePeriod".
// A project without time periods leaves the list empty and the status failed.
class DBTimePeriod : public CachedRecordTable<ZTimePeriod>
{
    Q_OBJECT
public:
    DBTimePeriod();

    // The current cached block, else the count and pages.
    void getAllFields() override;

    // Position of the first period with the id; -1 when none.
    int indexOf(int timePeriodID) const;
    // The first period with the id, null when none (the current period id need not name a period
    // of the list). Valid until the next run.
    ZTimePeriod* getTimePeriod(int timePeriodID);

    QList<ZTimePeriod*>& m_TimePeriods = m_Records;   // the records, owned
};
