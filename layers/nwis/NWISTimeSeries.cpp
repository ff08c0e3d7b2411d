// One downloaded NWIS series with its values.
#include "layers/nwis/NWISTimeSeries.h"

// Stores what was asked for; the records start empty and the no-data value stays at its default
// until a parse reads the reply's.
NWISTimeSeries::NWISTimeSeries(const QString& siteID, const QString& siteName, const QString& parameterCodes,
    const QString& statisticCode, int kind)
    : m_SiteID(siteID)
    , m_SiteName(siteName)
    , m_ParameterCodes(parameterCodes)
    , m_StatisticCode(statisticCode)
    , m_Kind(kind)
{
}

NWISTimeSeries::~NWISTimeSeries() = default;
