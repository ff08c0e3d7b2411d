// Axis scaling shared by the well charts, and the groundwater-level curves and right axis that the
// production and quality charts draw beside their own values.
#include "layers/wells/WellChartAxes.h"

#include "app/UnitFactor.h"
#include "charts/XPlotCurve.h"
#include "charts/XViewerCurves.h"
#include "charts/chartOptions.h"
#include "framework/XQwtWeedingCurveFitter.h"
#include "layers/wells/ZStationData.h"
#include "service/DBGWLElevationData.h"
#include "service/WellData.h"
#include "service/WellPerforationData.h"

#include <qwt_plot.h>

#include <cmath>
#include <limits>

namespace {
constexpr double kAxesSecondsPerDay = 86400.0;
constexpr double kAxesYearSeconds = 31536000.0;     // 365 days
constexpr double kAxesNarrowestSpan = 8640000.0;    // 100 days
constexpr double kAxesNoData = -999999.0;

XPlotCurve* newAxesProfileBar(double x, double top, double bottom, const QColor& color)
{
    auto* bar = new XPlotCurve(QStringLiteral("profile"));
    bar->setPen(QPen(QBrush(color, Qt::SolidPattern), 12, Qt::SolidLine, Qt::FlatCap));
    bar->setYAxis(QwtPlot::yRight);
    bar->setStyle(QwtPlotCurve::Lines);
    bar->setSamples(QVector<QPointF>{ QPointF(x, top), QPointF(x, bottom) });
    bar->m_Pickable = false;
    return bar;
}
} // namespace

// Returns the tick step in whole days that gives about ten ticks over the span. For example, 30
// days (2,592,000 s) divided by 10 and by 86,400 gives a step of 3 days. Any nonzero span shorter
// than ten days gives 1, and a zero span gives 0.
double WellChartAxes::dayStep(double x0, double x1)
{
    return std::ceil(std::abs(x1 - x0) / 10.0 / kAxesSecondsPerDay);
}

// The time axis is in seconds, while the period callback and the level records are in
// milliseconds, so the period is divided by 1000 here. The data rectangle is padded by a fiftieth
// of its width on each side before the range mode chooses what is shown.
void WellChartAxes::scaleTimeAxis(QwtPlot* plot, chartOptions& options, const QRectF& allData)
{
    double startMs = 0.0;
    double endMs = 0.0;
    if (XViewerCurves::s_CurrentTimePeriod && XViewerCurves::s_CurrentTimePeriod(&startMs, &endMs)) {
        options.m_PeriodX0 = startMs / 1000.0;
        options.m_PeriodX1 = endMs / 1000.0;
    }
    // For data from 0 to 5,000,000 s, d is 100,000 s, so the padded range runs from -100,000 to
    // 5,100,000.
    const double d = (allData.right() - allData.left()) / 50.0;
    double x0 = allData.left() - d;
    double x1 = allData.right() + d;
    // A padded start of exactly zero falls back to the current period. A single instant is widened
    // by a year on each side.
    if (x0 == 0.0) {
        x0 = options.m_PeriodX0;
        x1 = options.m_PeriodX1;
    } else if (x0 == x1) {
        x0 -= kAxesYearSeconds;
        x1 += kAxesYearSeconds;
    }
    // A span under 100 days gets 100 days added to each side. A 10-day span therefore becomes 210
    // days.
    if (x1 - x0 < kAxesNarrowestSpan) {
        x0 -= kAxesNarrowestSpan;
        x1 += kAxesNarrowestSpan;
    }
    options.m_DataX0 = x0;
    options.m_DataX1 = x1;

    // Mode 0 shows the current period and mode 1 the padded data, both with a recomputed step. Any
    // other mode keeps the user's values and only fills an end left at 0 or a step left at -1.
    if (options.m_XRangeMode == 0 || options.m_XRangeMode == 1) {
        options.m_X0 = options.m_XRangeMode == 0 ? options.m_PeriodX0 : x0;
        options.m_X1 = options.m_XRangeMode == 0 ? options.m_PeriodX1 : x1;
        options.m_StepX = dayStep(options.m_X0, options.m_X1);
    } else {
        if (options.m_X0 == 0.0)
            options.m_X0 = x0;
        if (options.m_X1 == 0.0)
            options.m_X1 = x1;
        if (options.m_StepX == -1.0)
            options.m_StepX = dayStep(options.m_X0, options.m_X1);
    }
    // The step is kept in days in the options and turned into seconds for the axis.
    plot->setAxisScale(QwtPlot::xBottom, options.m_X0, options.m_X1, options.m_StepX * kAxesSecondsPerDay);
}

// m is the power of ten of the span's order. Both ends are rounded outward to multiples of m, and
// the step is a multiple of m/2 that gives at most about ten ticks. For example, 123 to 987 gives
// m=100, the range 100 to 1000 and a step of 100. Equal ends are treated as a span of 1.
WellChartAxes::Scale WellChartAxes::magnitudeScale(double lo, double hi)
{
    if (hi == lo)
        hi = lo + 1.0;
    const double m = std::pow(10.0, std::trunc(std::log10(hi - lo)));
    Scale scale;
    scale.lower = std::floor(lo / m) * m;
    scale.upper = std::ceil(hi / m) * m;
    const double h = m / 2.0;
    scale.step = std::ceil((scale.upper - scale.lower) / 10.0 / h) * h;
    return scale;
}

// Rounds outward to even integers, adds span/divisor above and a tenth of that below. For example,
// 3 and 9 with divisor 10 give 2 and 10, then 1.92 and 10.8. A zero span uses emptyMargin instead.
void WellChartAxes::padEvenRange(double low, double high, double* lo, double* hi, double divisor, double emptyMargin)
{
    *lo = 2.0 * std::floor(low / 2.0);
    *hi = 2.0 * std::ceil(high / 2.0);
    double margin = (*hi - *lo) / divisor;
    if (margin == 0.0)
        margin = emptyMargin;
    *hi += margin;
    *lo -= margin / 10.0;
}

// Roughly a twentieth of the integer span, rounded up at its leading digit, becomes the step, and
// the lower end is floored to that digit's power of ten. For example, 3.2 to 87.5 gives step 5
// over 3 to 88, and a span of 300 gives step 20. The upper end stays the ceiling of hi. After the
// equal-ends guard the span is at least 1, so s and p are at least 1.
WellChartAxes::Scale WellChartAxes::twentiethScale(double lo, double hi)
{
    if (hi == lo)
        hi = lo + 1.0;
    const double A = std::floor(lo);
    const double B = std::ceil(hi);
    const double s = std::ceil((B - A) / 20.0);
    const double p = std::pow(10.0, std::trunc(std::log10(s)));
    Scale scale;
    scale.step = std::ceil(s / p) * p;
    scale.lower = std::floor(A / p) * p;
    scale.upper = B;
    return scale;
}

// A user-defined range is applied as stored, with equal ends opened by 1. Otherwise the computed
// scale is written back, so the options hold what the axis shows.
void WellChartAxes::scaleLeftAxis(QwtPlot* plot, chartOptions& options, bool defined, double lo, double hi)
{
    if (defined) {
        if (options.m_Y1 == options.m_Y0)
            options.m_Y1 += 1.0;
        plot->setAxisScale(QwtPlot::yLeft, options.m_Y0, options.m_Y1, options.m_StepY);
        return;
    }
    const Scale scale = twentiethScale(lo, hi);
    plot->setAxisScale(QwtPlot::yLeft, scale.lower, scale.upper, scale.step);
    options.m_Y0 = scale.lower;
    options.m_Y1 = scale.upper;
    options.m_StepY = scale.step;
}

// The result is empty when the well has no length conversion factor or no level data. x is the
// measurement time in seconds, and dubious records are dropped unless shown.
QVector<QPointF> WellChartAxes::levelPoints(ZStationData& collection, const QString& wellID, bool showDubious)
{
    QVector<QPointF> points;
    const std::optional<double> factor = collection.lengthConversionFactor(wellID);
    DBGWLElevationData* data = factor ? collection.getGWLevelData(wellID, false) : nullptr;
    if (!data)
        return points;
    points.reserve(data->m_Records.size());
    for (const GWLElevationRecord* record : data->m_Records) {
        if (record->IsDubious != 0 && !showDubious)
            continue;
        // The no-data mark is drawn as stored, never converted into a plausible level.
        points << QPointF(record->MeasurementDateTime / 1000.0, *UnitFactor::convert(record->GWLElevation, factor));
    }
    return points;
}

// The curve is drawn dotted on the right axis and marked secondary. When fitted, it goes through a
// weeding fitter with tolerance 2.0.
XPlotCurve* WellChartAxes::newLevelCurve(const QString& wellID, const QVector<QPointF>& points, const QColor& color,
                                         double width, bool fitted)
{
    auto* curve = new XPlotCurve(wellID);
    curve->m_Secondary = true;
    curve->setYAxis(QwtPlot::yRight);
    curve->setPen(QPen(QBrush(color, Qt::SolidPattern), width, Qt::DotLine));
    curve->setStyle(QwtPlotCurve::Lines);
    curve->setSamples(points);
    if (fitted) {
        auto* fitter = new XQwtWeedingCurveFitter(1.0);
        fitter->setTolerance(2.0);
        curve->setCurveFitter(fitter);
        curve->setCurveAttribute(QwtPlotCurve::Fitted, true);
    }
    return curve;
}

// Only level records inside a time window count. In mode 0 the window is the current period, in
// mode 2 the user's x range converted back to milliseconds, and otherwise it is unbounded. The
// well's structure counts whatever the window.
WellChartAxes::Scale WellChartAxes::scaleRightAxis(QwtPlot* plot, ZStationData& collection, chartOptions& options,
                                                   int WellData::*checkField, const QString& pickedWellID,
                                                   bool withLevels, bool showDubious)
{
    double windowStart = -std::numeric_limits<double>::max();
    double windowEnd = std::numeric_limits<double>::max();
    double startMs = 0.0;
    double endMs = 0.0;
    if (options.m_XRangeMode == 0 && XViewerCurves::s_CurrentTimePeriod
        && XViewerCurves::s_CurrentTimePeriod(&startMs, &endMs)) {
        windowStart = startMs;
        windowEnd = endMs;
    } else if (options.m_XRangeMode == 2) {
        windowStart = options.m_X0 * 1000.0;
        windowEnd = options.m_X1 * 1000.0;
    }

    double lo = std::numeric_limits<double>::max();
    double hi = -std::numeric_limits<double>::max();
    for (auto it = collection.m_Wells.begin(); it != collection.m_Wells.end(); ++it) {
        const WellData& well = it.value();
        const QString id = QString::number(well.WellID);
        // The member pointer lets each chart pass its own per-well flag. A well counts when that
        // flag is set and it is selected and displayed, or when it is the picked well.
        if (!(well.*checkField) || !((well.Selected && well.Displayed) || id == pickedWellID))
            continue;
        const std::optional<double> factor = collection.lengthConversionFactor(id);
        if (!factor)
            continue;
        // Without a ground elevation a well adds no structure to the range, but its levels still
        // count.
        if (well.GSElevation != kAxesNoData) {
            hi = std::max(hi, *factor * well.GSElevation);
            if (well.WellDepth != kAxesNoData)
                lo = std::min(lo, *factor * (well.GSElevation - well.WellDepth));
            else if (well.MinPerforatedDepth != kAxesNoData)
                lo = std::min(lo, *factor * (well.GSElevation - well.MinPerforatedDepth));
        }
        DBGWLElevationData* data = withLevels ? collection.getGWLevelData(id, false) : nullptr;
        for (const GWLElevationRecord* record : data ? data->m_Records : QList<GWLElevationRecord*>()) {
            if (record->MeasurementDateTime < windowStart || record->MeasurementDateTime > windowEnd)
                continue;
            if (record->IsDubious != 0 && !showDubious)
                continue;
            lo = std::min(lo, *factor * record->GWLElevation);
            hi = std::max(hi, *factor * record->GWLElevation);
        }
    }
    // If no well contributed, the range is 0 to 0, which magnitudeScale turns into 0 to 1 with a
    // step of 0.5.
    if (lo == std::numeric_limits<double>::max())
        lo = 0.0;
    if (hi == -std::numeric_limits<double>::max())
        hi = 0.0;
    const Scale automatic = magnitudeScale(lo, hi);
    options.m_DataYRight0 = automatic.lower;
    options.m_DataYRight1 = automatic.upper;

    Scale scale = automatic;
    // A user range (mode 1) with nonzero ends and a set step keeps that step, with its ends
    // rounded outward to the power of ten of their span. Reversed ends use n=10. In every other
    // case the automatic scale is written back into the options.
    if (options.m_YRightRangeMode == 1 && !(options.m_YRight0 == 0.0 && options.m_YRight1 == 0.0)
        && options.m_StepYRight != -1.0) {
        const double a = options.m_YRight0;
        // Equal ends give no magnitude: the maximum is raised by 1, as the left axis does.
        const double b = options.m_YRight1 == a ? a + 1.0 : options.m_YRight1;
        const double n = std::pow(10.0, b >= a ? std::trunc(std::log10(b - a)) : 1.0);
        scale.lower = std::floor(a / n) * n;
        scale.upper = std::ceil(b / n) * n;
        scale.step = options.m_StepYRight;
    } else {
        options.m_YRight0 = automatic.lower;
        options.m_YRight1 = automatic.upper;
        options.m_StepYRight = automatic.step;
    }
    // The plot may be null when the caller only needs the scale.
    if (plot)
        plot->setAxisScale(QwtPlot::yRight, scale.lower, scale.upper, scale.step);
    return scale;
}

void WellChartAxes::addWellProfile(QwtPlot* plot, QList<QwtPlotItem*>& items, ZStationData& collection,
                                   const QString& wellID, double x)
{
    // Loads the well's perforations into the collection before reading them.
    collection.getWellPerforations(wellID);
    addWellProfile(plot, items, collection, wellID, x, collection.m_Perforations.value(wellID));
}

// Nothing is drawn when the well is unknown, has no conversion factor, or has no ground elevation.
// Every attached bar is added to items, so the caller can remove them later.
void WellChartAxes::addWellProfile(QwtPlot* plot, QList<QwtPlotItem*>& items, ZStationData& collection,
                                   const QString& wellID, double x, const QList<WellPerforationData*>& perforations)
{
    const auto found = collection.m_Wells.constFind(wellID);
    const WellData* well = found == collection.m_Wells.constEnd() ? nullptr : &found.value();
    const std::optional<double> factor = collection.lengthConversionFactor(wellID);
    if (!well || !factor || well->GSElevation == kAxesNoData)
        return;
    const double ground = well->GSElevation;
    std::optional<double> bottom;
    // Only a positive depth gives a casing bar, and the well depth is preferred over the deepest
    // perforation.
    if (well->WellDepth > 0.0)
        bottom = ground - well->WellDepth;
    else if (well->MaxPerforatedDepth > 0.0)
        bottom = ground - well->MaxPerforatedDepth;
    if (bottom) {
        XPlotCurve* casing = newAxesProfileBar(x, *factor * ground, *factor * *bottom, QColor(200, 200, 200, 255));
        casing->attach(plot);
        items << casing;
    }
    // Each interval with both depths known becomes a blue bar between its converted top and bottom
    // elevations.
    for (const WellPerforationData* interval : perforations) {
        if (interval->DepthTop == kAxesNoData || interval->DepthBottom == kAxesNoData)
            continue;
        XPlotCurve* bar = newAxesProfileBar(x, *factor * (ground - interval->DepthTop),
                                            *factor * (ground - interval->DepthBottom), QColor(0, 0, 255, 255));
        bar->attach(plot);
        items << bar;
    }
}
