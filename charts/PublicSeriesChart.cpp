// The chart steps shared by the public-service series viewers.
#include "charts/PublicSeriesChart.h"

#include "charts/ViewerChartOptions.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/XTimeSeriesPlot.h"
#include "charts/chartOptions.h"

#include <cmath>

// 2 to the power of the size value, plus 4: 0 gives 5 and 3 gives 12; a negative value truncates
// the power to 0, giving 4.
int PublicSeriesChart::newSymbolSize(int sizeValue)
{
    return static_cast<int>(std::pow(2.0, sizeValue)) + 4;
}

int PublicSeriesChart::optionsSymbolSize(int sizeValue)
{
    return ViewerChartOptions::optionsSymbolSize(sizeValue);
}

void PublicSeriesChart::resetZoomBase(XTimeSeriesPlot* plot)
{
    // The zoom base is taken from the current axes before the scroll bars are updated to it.
    plot->m_Zoomer->setZoomBase(true);
    plot->m_Zoomer->updateScrollBars();
}

void PublicSeriesChart::replotAndResetZoom(XTimeSeriesPlot* plot)
{
    plot->replot();
    plot->m_Zoomer->setZoomBase(true);
}

void PublicSeriesChart::replotOnNewBase(XTimeSeriesPlot* plot)
{
    // The first replot settles the axes the new base is taken from; the second draws on that base.
    plot->replot();
    resetZoomBase(plot);
    plot->replot();
}

bool PublicSeriesChart::applyDefinedLeftRange(XTimeSeriesPlot* plot, chartOptions& o, bool defined)
{
    // A range of 0 to 0 or a step of -1 marks a range never set; false lets the viewer scale from
    // its data.
    if (!defined || (o.m_Y0 == 0.0 && o.m_Y1 == 0.0) || o.m_StepY == -1.0)
        return false;
    // The options are changed in place: a range of 5 to 5 becomes 5 to 6.
    if (o.m_Y1 == o.m_Y0)
        o.m_Y1 = o.m_Y0 + 1.0;
    plot->setAxisScale(QwtPlot::yLeft, o.m_Y0, o.m_Y1, o.m_StepY);
    return true;
}

bool PublicSeriesChart::editOptions(QWidget* parent, XTimeSeriesPlot* plot, chartOptions& o,
    const QList<XPlotCurve*>& curves, const std::function<bool(const XPlotCurve*)>& resized)
{
    // Passes an empty title on to the options dialog.
    return ViewerChartOptions::editAndApply(parent, QString(), plot, o, curves, resized);
}

void PublicSeriesChart::takeCurveOff(XTimeSeriesPlot* plot, XPlotCurve* curve)
{
    // A null plot skips the zoomer, but the curve itself must not be null.
    XScrollZoomer* zoomer = plot ? plot->m_Zoomer : nullptr;
    if (zoomer && zoomer->m_CurrentCurve == curve)
        zoomer->setCurrentCurve(nullptr);
    if (zoomer && zoomer->m_SecondaryCurve == curve)
        zoomer->setCurrentSecondaryCurve(nullptr);
    // The zoomer lets go of the curve before the curve's markers are removed and it is detached.
    curve->RemoveAllMarkers();
    curve->ClearSelectedValue(false);
    curve->detach();
}
