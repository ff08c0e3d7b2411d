// The chart steps the surface-water station viewers share: removing curves, the zoom base, the
// rescale for a current station's curve and the data ranges and automatic left axis of the
// collection's chart options.
#include "layers/surfacewater/XSWStationViewerDialog.h"

#include "app/GAppData.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/XTimeSeriesPlot.h"
#include "charts/XViewerCurves.h"
#include "charts/chartOptions.h"
#include "layers/wells/WellChartAxes.h"

#include <qwt_scale_div.h>

#include <cmath>

namespace {
constexpr double kStationYearSeconds = 31536000.0;      // 365 days
constexpr double kStationNarrowestSpan = 8640000.0;     // 100 days

// A y range rounded out to even numbers, then padded: a twentieth of the span on top (1 for an empty
// span), a tenth of that below.
void padStationRange(double low, double high, double* lo, double* hi)
{
    *lo = std::floor(low * 0.5) * 2.0;
    *hi = std::ceil(high * 0.5) * 2.0;
    double margin = (*hi - *lo) / 20.0;
    if (margin == 0.0)
        margin = 1.0;
    *hi += margin;
    *lo -= margin * 0.1;
}
} // namespace

void XSWStationViewerDialog::RemoveCurves(QStringList ids)
{
    XViewerCurves::removeCurves(m_Plot, m_Curves,
                                [&ids](const XPlotCurve* curve) { return ids.contains(curve->title().text()); });
}

void XSWStationViewerDialog::RemoveCurve(QString id)
{
    if (g_AppData)
        g_AppData->m_Modified = true;
    RemoveCurves(QStringList{ id });
}

void XSWStationViewerDialog::ReplotAndResetZoom()
{
    if (!m_Plot)
        return;
    m_Plot->replot();
    m_Plot->m_Zoomer->setZoomBase(true);
}

void XSWStationViewerDialog::resetZoomBase()
{
    m_Plot->m_Zoomer->setZoomBase(true);
    m_Plot->m_Zoomer->updateScrollBars();
}

void XSWStationViewerDialog::rescaleUnlessShown(XPlotCurve* curve)
{
    const QwtScaleDiv& left = m_Plot->axisScaleDiv(QwtPlot::yLeft);
    const double leftSpan = left.upperBound() - left.lowerBound();
    // The bounding rectangle holds the smallest y as its top.
    const QRectF bounds = curve->boundingRect();
    const bool overlaps = bounds.top() <= left.upperBound() && bounds.bottom() >= left.lowerBound();
    if (!m_Curves.isEmpty() && bounds.height() <= 10.0 * leftSpan && overlaps)
        return;
    UpdateAxisScales();
    m_Plot->replot();
    resetZoomBase();
}

XSWStationViewerDialog::DataRanges XSWStationViewerDialog::dataRanges(chartOptions& options)
{
    DataRanges ranges;
    double startMs = 0.0;
    double endMs = 0.0;
    ranges.havePeriod = XViewerCurves::s_CurrentTimePeriod && XViewerCurves::s_CurrentTimePeriod(&startMs, &endMs);
    if (ranges.havePeriod) {
        options.m_PeriodX0 = startMs / 1000.0;
        options.m_PeriodX1 = endMs / 1000.0;
    }

    const QRectF period = GetDataBoundingRect(0);
    padStationRange(period.bottom(), period.top(), &ranges.periodLow, &ranges.periodHigh);
    const QRectF all = GetDataBoundingRect(1);
    const double pad = (all.right() - all.left()) / 50.0;
    ranges.x0 = all.left() - pad;
    ranges.x1 = all.right() + pad;
    padStationRange(all.bottom(), all.top(), &ranges.allLow, &ranges.allHigh);

    if (ranges.x0 == 0.0) {
        ranges.x0 = options.m_PeriodX0;
        ranges.x1 = options.m_PeriodX1;
    } else if (ranges.x0 == ranges.x1) {
        ranges.x0 -= kStationYearSeconds;
        ranges.x1 += kStationYearSeconds;
    }
    if (ranges.x1 - ranges.x0 < kStationNarrowestSpan) {
        ranges.x0 -= kStationNarrowestSpan;
        ranges.x1 += kStationNarrowestSpan;
    }
    return ranges;
}

void XSWStationViewerDialog::applyAutomaticLeftScale(chartOptions& options, double low, double high)
{
    const WellChartAxes::Scale scale = WellChartAxes::twentiethScale(low, high);
    m_Plot->setAxisScale(QwtPlot::yLeft, scale.lower, scale.upper, scale.step);
    options.m_Y0 = scale.lower;
    options.m_Y1 = scale.upper;
    options.m_StepY = scale.step;
}
