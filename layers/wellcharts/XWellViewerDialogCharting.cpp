// The chart steps that every well viewer takes alike: drawing the checked wells, redrawing after an
// edit, a data switch or a new time period, fitting the axes to a current well's curve, and the
// frame of the left axis's scaling. The viewers' curves, rounding and automatic scales stay theirs.
#include "layers/wellcharts/XWellViewerDialog.h"

#include "app/XUtility.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/XTimeSeriesPlot.h"
#include "charts/chartOptions.h"
#include "layers/wells/WellChartAxes.h"
#include "layers/wells/ZStationData.h"
#include "service/SeriesFetchScope.h"

#include <qwt_scale_div.h>

#include <algorithm>
#include <cmath>

// Scales are set before the replot and the zoom base is reset after it, so zooming out returns to
// the new scales.
void XWellViewerDialog::UpdateChart()
{
    UpdateAxisScales();
    if (!m_Plot)
        return;
    m_Plot->replot();
    m_Plot->m_Zoomer->setZoomBase(true);
    if (updatesScrollBars())
        m_Plot->m_Zoomer->updateScrollBars();
}

bool XWellViewerDialog::updatesScrollBars() const
{
    return true;
}

// Plots each well that is selected, displayed and accepted by showsWell, in the collection's
// order; the plot is redrawn once at the end, and only when asked.
void XWellViewerDialog::plotCheckedWells(bool replot, bool waitCursor)
{
    if (!m_Collection)
        return;
    // One operation: a well whose series failed is not asked again until it ends.
    SeriesFetchScope operation;
    // The wait cursor lets pending events run; a viewer that draws inside its own frame goes without.
    bool cursor = waitCursor && XUtility::setWaitCursor();
    for (auto it = m_Collection->m_Wells.cbegin(); it != m_Collection->m_Wells.cend(); ++it) {
        if (it->Selected && it->Displayed && showsWell(*it))
            plotAddedWell(QString::number(it->WellID));
    }
    if (replot && m_Plot)
        m_Plot->replot();
    XUtility::restoreCursor(cursor);
}

// Removing first keeps the well from being drawn twice.
void XWellViewerDialog::replotEditedCurves(const QString& wellID)
{
    RemoveCurve(wellID);
    replotWellCurves(wellID);
    SetCurrentCurve(wellID);
}

// A selected well's curves are rebuilt; an unselected well, or one not in the collection, is shown
// only as the current well, with its current curves cleared and drawn again.
void XWellViewerDialog::replotEditedWell(int wellID)
{
    const QString id = QString::number(wellID);
    SeriesFetchScope operation;
    const WellData* well = collectionWell(id);
    if (well && well->Selected) {
        replotEditedCurves(id);
    } else {
        RemoveCurrentCurves();
        m_Plot->replot();
        plotCurrentCurves(id);
    }
    SetCurrentCurve(id);
    m_Plot->replot();
}

// Checked curves are drawn before the current ones; an empty current id means no curve is made
// current.
void XWellViewerDialog::redrawAfterSwitch()
{
    SeriesFetchScope operation;
    RemoveAllCurves();
    plotCheckedCurves();
    RemoveCurrentCurves();
    plotCurrentCurves(m_CurrentWellID);
    if (!m_CurrentWellID.isEmpty())
        SetCurrentCurve(m_CurrentWellID);
}

// The control table is rebuilt for the new period before the curves; no curve is made current
// here.
void XWellViewerDialog::relistForPeriod()
{
    SeriesFetchScope operation;
    SetControlTableHeaders();
    PopulateControlTable();
    RemoveAllCurves();
    RemoveCurrentCurves();
    plotCheckedCurves();
    plotCurrentCurves(m_CurrentWellID);
}

// The well profile is redrawn only after both axes are rescaled, so it lies on the new scales; the
// last replot shows it.
void XWellViewerDialog::rescaleForPeriod()
{
    UpdateAxisScales();
    UpdateRightAxisScale();
    m_Plot->replot();
    m_Plot->m_Zoomer->setZoomBase(true);
    if (updatesScrollBars())
        m_Plot->m_Zoomer->updateScrollBars();
    ClearPlotItems();
    DrawWellProfile(m_CurrentWellID);
    m_Plot->replot();
}

XPlotCurve* XWellViewerDialog::findOwnCurve(const QString& wellID) const
{
    for (XPlotCurve* curve : m_Curves) {
        if (curve->m_Id == wellID)
            return curve;
    }
    return m_ActiveCurve && m_ActiveCurve->m_Id == wellID ? m_ActiveCurve : nullptr;
}

// Marks the project modified even when no curve is found. Detaching and attaching again moves the
// curve to the end of the plot's items, so it is drawn over curves of equal z.
bool XWellViewerDialog::makeOwnCurveCurrent(const QString& wellID)
{
    if (!m_Plot)
        return false;
    XPlotCurve* curve = findOwnCurve(wellID);
    markProjectModified();
    if (!curve) {
        m_Plot->m_Zoomer->setCurrentCurve(nullptr);
        return false;
    }
    curve->detach();
    curve->attach(m_Plot);
    m_Plot->m_Zoomer->setCurrentCurve(curve);
    return true;
}

// True when the curve is over ten times taller than the axis span or lies wholly above or below
// it. With an axis of 0 .. 100, a curve from 120 to 150 or from 0 to 1500 qualifies.
bool XWellViewerDialog::outgrowsAxis(const QRectF& bounds, double lower, double upper)
{
    return bounds.height() > 10.0 * (upper - lower) || bounds.top() > upper || bounds.bottom() < lower;
}

void XWellViewerDialog::fitCurrentCurve(const XPlotCurve* curve, bool eitherDirection)
{
    const QwtScaleDiv& left = m_Plot->axisScaleDiv(QwtPlot::yLeft);
    double lower = left.lowerBound();
    double upper = left.upperBound();
    // A reversed axis is compared as it stands unless eitherDirection is set.
    if (eitherDirection && lower > upper)
        std::swap(lower, upper);
    if (m_Curves.isEmpty() || outgrowsAxis(curve->boundingRect(), lower, upper))
        UpdateChart();
}

// Widens to multiples of ten: 13.2 .. 47 becomes 10 .. 50, and -3 .. 0 becomes -10 .. 0.
void XWellViewerDialog::roundToTens(double low, double high, double* lo, double* hi)
{
    *lo = std::floor(low / 10.0) * 10.0;
    *hi = std::ceil(high / 10.0) * 10.0;
}

void XWellViewerDialog::padByTwentieth(double low, double high, double* lo, double* hi)
{
    WellChartAxes::padEvenRange(low, high, lo, hi);
}

bool XWellViewerDialog::scaleAxesFromOptions(const LeftAxisRule& rule, double* lo, double* hi)
{
    markProjectModified();
    chartOptions& opts = options();
    const QRectF period = GetDataBoundingRect(0);
    double lo0 = 0.0;
    double hi0 = 0.0;
    // The rule rounds two ranges, one from each data rect; the second rect also scales the time
    // axis below.
    rule.round(period.bottom(), period.top(), &lo0, &hi0);
    const QRectF all = GetDataBoundingRect(1);
    double lo1 = 0.0;
    double hi1 = 0.0;
    rule.round(all.bottom(), all.top(), &lo1, &hi1);
    // With fallBack, an all-zero second range takes the first, and a single value v becomes 0 ..
    // 2v, so 30 .. 30 turns into 0 .. 60.
    if (rule.fallBack) {
        if (lo1 == 0.0 && hi1 == 0.0) {
            lo1 = lo0;
            hi1 = hi0;
        } else if (lo1 == hi1) {
            hi1 = 2.0 * lo1;
            lo1 = 0.0;
        }
    }
    opts.m_AllY0 = lo0;
    opts.m_AllY1 = hi0;
    opts.m_DataY0 = lo1;
    opts.m_DataY1 = hi1;
    WellChartAxes::scaleTimeAxis(m_Plot, opts, all);

    // A fixed range (mode 1, not 0 .. 0, step not -1) is applied at once and true is returned with
    // lo and hi untouched. Equal ends get a top raised by one, so 5 .. 5 gives 5 .. 6; that top is
    // stored back only with storesRaisedTop.
    if (opts.m_YRangeMode == 1 && !(opts.m_Y0 == 0.0 && opts.m_Y1 == 0.0) && opts.m_StepY != -1.0) {
        double top = opts.m_Y1 == opts.m_Y0 ? opts.m_Y1 + 1.0 : opts.m_Y1;
        if (rule.storesRaisedTop)
            opts.m_Y1 = top;
        m_Plot->setAxisScale(QwtPlot::yLeft, opts.m_Y0, top, opts.m_StepY);
        return true;
    }
    // Otherwise the caller gets the first range when the x range mode is 0, else the second; null
    // pointers are skipped.
    const bool periodOnly = opts.m_XRangeMode == 0;
    if (lo)
        *lo = periodOnly ? lo0 : lo1;
    if (hi)
        *hi = periodOnly ? hi0 : hi1;
    return false;
}

// A reversed axis is handed to the plot upper bound first, but the options always keep lower,
// upper and step in plain order.
void XWellViewerDialog::applyLeftScale(double lower, double upper, double step, bool reversed)
{
    if (reversed)
        m_Plot->setAxisScale(QwtPlot::yLeft, upper, lower, step);
    else
        m_Plot->setAxisScale(QwtPlot::yLeft, lower, upper, step);
    chartOptions& opts = options();
    opts.m_Y0 = lower;
    opts.m_Y1 = upper;
    opts.m_StepY = step;
}
