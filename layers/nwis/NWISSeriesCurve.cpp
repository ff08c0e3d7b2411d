// The NWIS viewers' curve of one series and its curve-built mark.
#include "layers/nwis/NWISSeriesCurve.h"

#include "layers/nwis/NWISTimeSeries.h"

NWISSeriesCurve::NWISSeriesCurve(NWISTimeSeries* series)
    : XPlotCurve(series ? series->m_SiteID : QString())
    , m_Series(series)
{
    if (m_Series)
        m_Series->m_CurveBuilt = true;
}

NWISSeriesCurve::~NWISSeriesCurve() = default;

void NWISSeriesCurve::releaseSeries()
{
    if (m_Series)
        m_Series->m_CurveBuilt = false;
    m_Series = nullptr;
}
