// One Water Quality Portal site's results.
#include "layers/wqp/NWQMCTimeSeries.h"

#include <algorithm>

NWQMCTimeSeries::NWQMCTimeSeries(const QString& siteId, const QString& siteName)
    : m_SiteID(siteId)
    , m_SiteName(siteName)
{
}

NWQMCTimeSeries::~NWQMCTimeSeries() = default;

void NWQMCTimeSeries::sortRecords()
{
    // Ascending by m_DateValue. std::sort is not stable, so records that share one time may come
    // out in either order relative to each other.
    std::sort(m_Records.begin(), m_Records.end(),
        [](const NWQMCTimeSeriesRecord& a, const NWQMCTimeSeriesRecord& b) { return a.m_DateValue < b.m_DateValue; });
}
