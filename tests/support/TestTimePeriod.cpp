/*
 * Builds ZTimePeriod objects and appends them to the application's period list.
 */
#include "support/TestTimePeriod.h"

#include "app/GAppData.h"
#include "service/ZTimePeriod.h"

#include <algorithm>

ZTimePeriod* TestTimePeriod::add(GAppData& app, int id, double startMilliseconds, double endMilliseconds)
{
    auto* period = new ZTimePeriod;
    period->m_TimePeriodID = id;
    period->m_StartMilliseconds = startMilliseconds;
    period->m_EndMilliseconds = endMilliseconds;
    app.m_DBTimePeriod.m_TimePeriods.append(period);
    return period;
}

ZTimePeriod* TestTimePeriod::addUpToMiddle(GAppData& app, int id, std::vector<double> dates, int* inPeriod)
{
    std::sort(dates.begin(), dates.end());
    // dates.size() / 2 picks the upper middle of an even count: {5, 1, 3, 9} sorts to {1, 3, 5,
    // 9}, so end is 5 and inPeriod is 3.
    const double end = dates.at(dates.size() / 2);
    *inPeriod = int(std::count_if(dates.begin(), dates.end(), [end](double date) { return date <= end; }));
    return add(app, id, 0.0, end);
}
