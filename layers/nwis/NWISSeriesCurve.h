#pragma once

#include "charts/XPlotCurve.h"

class NWISTimeSeries;

// The curve an NWIS viewer draws from one downloaded series: titled with the
// site number, and pointing back at its series, whose curve-built mark it
// sets, so that the viewer can let the series be drawn again when the curve
// goes (XNWISViewer::RemoveAllCurves).
class NWISSeriesCurve : public XPlotCurve
{
public:
    explicit NWISSeriesCurve(NWISTimeSeries* series);
    ~NWISSeriesCurve() override;

    // Clears the series' curve-built mark; the curve no longer points at it.
    void releaseSeries();

    NWISTimeSeries* m_Series;   // not owned; null once released
};
