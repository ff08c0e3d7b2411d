// The chart side of the NWIS series viewers: a curve per series of
// a selected site, the black curves of a picked site that is not selected,
// the current curves, the axis scaling into the layer's chart options, the
// options dialog and the time-period change.
#include "layers/nwis/XNWISSeriesViewer.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "charts/PublicSeriesChart.h"
#include "charts/XDataViewerDialog.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/chartOptions.h"
#include "framework/XQwtWeedingCurveFitter.h"
#include "layers/nwis/NWISSeriesCurve.h"
#include "layers/nwis/NWISSeriesModel.h"
#include "layers/nwis/NWISTimeSeries.h"
#include "layers/nwis/XNWISSeriesPlot.h"
#include "layers/nwis/ZNWISData.h"
#include "layers/wells/WellChartAxes.h"

#include <qwt_scale_div.h>
#include <qwt_symbol.h>

#include <cmath>
#include <optional>

namespace {
void markNWISChartModified()
{
    // The project is flagged modified. Most chart methods call this before their own early
    // returns, so the flag is set even when nothing is drawn.
    if (g_AppData)
        g_AppData->m_Modified = true;
}

// The series' values other than its no-data value as chart points, times
// the factor into the user's unit; none without a factor.
QVector<QPointF> seriesPoints(const NWISTimeSeries& series, std::optional<double> factor)
{
    QVector<QPointF> points;
    // Without a factor from the model, the series gives no points, and callers then draw nothing
    // for it.
    if (!factor)
        return points;
    points.reserve(series.m_Records.size());
    for (const NWISTimeSeriesRecord& record : series.m_Records) {
        // No-data values are dropped by exact comparison. Time is x, in the seconds of
        // dateTimeToSeconds, and the value is y. With a factor of 2, a record of 10 is drawn at y
        // = 20.
        if (record.m_Value != series.m_NoDataValue)
            points << QPointF(XUtility::dateTimeToSeconds(record.m_DateTime), *factor * record.m_Value);
    }
    return points;
}

// Lines through the points, weeded when asked, on the bottom and left axes.
void attachNWISCurve(XPlotCurve* curve, const QVector<QPointF>& points, QwtPlot* plot, bool weeded)
{
    curve->setSamples(points);
    curve->setStyle(QwtPlotCurve::Lines);
    curve->setAxes(QwtPlot::xBottom, QwtPlot::yLeft);
    if (weeded) {
        // Qwt uses the curve fitter only while the Fitted attribute is set, which is why both
        // steps are needed. The curve takes ownership of the fitter.
        auto* fitter = new XQwtWeedingCurveFitter(1.0);
        fitter->setTolerance(2.0);
        curve->setCurveFitter(fitter);
        curve->setCurveAttribute(QwtPlotCurve::Fitted, true);
    }
    curve->attach(plot);
}

QwtSymbol* squareSymbol(const QColor& colour)
{
    // A 4 × 4 filled square. Each call makes a new symbol, because a curve takes ownership of its
    // symbol.
    return new QwtSymbol(QwtSymbol::Rect, QBrush(colour, Qt::SolidPattern), QPen(colour, 1.0), QSize(4, 4));
}

int statisticOf(const NWISTimeSeries* series)
{
    // A null series gives -1 and a non-numeric code gives 0. Both lose to any real statistic and
    // are never taken as the main curve.
    return series ? series->m_StatisticCode.toInt() : -1;
}

NWISTimeSeries* seriesOfCurve(const XPlotCurve* curve)
{
    const auto* seriesCurve = dynamic_cast<const NWISSeriesCurve*>(curve);
    // Null for plain XPlotCurves, such as the black curves of plotCurrentCurve. Those never count
    // as series curves.
    return seriesCurve ? seriesCurve->m_Series : nullptr;
}
} // namespace

int XNWISSeriesViewer::newSymbolSize(int sizeValue)
{
    return PublicSeriesChart::newSymbolSize(sizeValue);
}

int XNWISSeriesViewer::optionsSymbolSize(int sizeValue)
{
    return PublicSeriesChart::optionsSymbolSize(sizeValue);
}

bool XNWISSeriesViewer::zoomedIn() const
{
    // Index 0 is the zoom base, so any higher index means the user has zoomed in.
    return m_SeriesPlot && m_SeriesPlot->m_Zoomer->zoomRectIndex() > 0;
}

void XNWISSeriesViewer::resetZoomBase()
{
    if (m_SeriesPlot)
        PublicSeriesChart::resetZoomBase(m_SeriesPlot);
}

void XNWISSeriesViewer::rescaleUnlessZoomed()
{
    if (!m_SeriesPlot)
        return;
    if (!zoomedIn()) {
        UpdateAxisScales();
        m_SeriesPlot->m_Zoomer->setZoomBase(true);
    }
    m_SeriesPlot->m_Zoomer->updateScrollBars();
}

// ---- Curves of the selected sites ----

XPlotCurve* XNWISSeriesViewer::PlotWell(QString siteID)
{
    // The project is marked modified even when the site is unknown or has no series.
    markNWISChartModified();
    NWISSite* s = site(siteID);
    if (!m_SeriesPlot || !m_Model || !s)
        return nullptr;
    const SiteStyle style = styleOf(*s);
    const QList<NWISTimeSeries*> all = m_Data->seriesOf(siteID);
    // A site without series gets a download request and no curve; dataReceived plots it when the
    // data arrives.
    if (all.isEmpty()) {
        RequestData(siteID);
        return nullptr;
    }
    const int size = newSymbolSize(options().m_SymbolSize);
    NWISSeriesCurve* main = nullptr;
    for (NWISTimeSeries* series : all) {
        if (series->m_CurveBuilt)
            continue;
        // The mark is set before the points are checked, so a series holding only no-data values
        // is never tried again until its mark is cleared.
        series->m_CurveBuilt = true;
        const QVector<QPointF> points = seriesPoints(*series, m_Model->valueFactor());
        // A series of no-data values only keeps its mark: it is not tried again.
        if (points.isEmpty())
            continue;
        auto* curve = new NWISSeriesCurve(series);
        // Field measurements are drawn dotted with squares and never take the site's symbol.
        if (series->m_Kind == NWISTimeSeries::FieldMeasurements) {
            curve->setPen(QPen(QBrush(style.line, Qt::SolidPattern), 1.0, Qt::DotLine));
            curve->setSymbol(squareSymbol(style.symbolColor));
        } else {
            curve->setPen(QPen(QBrush(style.line, Qt::SolidPattern), 1.0, Qt::SolidLine));
            const int code = statisticOf(series);
            // The main curve is the daily curve with the highest statistic code above 0 among the
            // series built in this call. For codes 1, 3 and 0, the code-3 curve wins. If every
            // series was already built, main stays null.
            if (code > 0 && (!main || code > statisticOf(main->m_Series)))
                main = curve;
        }
        attachNWISCurve(curve, points, m_SeriesPlot, weedsCurve(points.size()));
        m_Curves << curve;
    }
    if (main) {
        // The site's own symbol and size replace any symbol the main curve had.
        main->setSymbol(new QwtSymbol(static_cast<QwtSymbol::Style>(XDataViewerDialog::toQwtSymbolStyle(style.symbol)),
            QBrush(style.symbolColor, Qt::SolidPattern), QPen(style.line, 1.0, Qt::SolidLine), QSize(size, size)));
    }
    return main;
}

void XNWISSeriesViewer::PlotSelectedSites(bool replot)
{
    if (!m_Data)
        return;
    QStringList shown;
    for (NWISSite& s : m_Data->m_Sites) {
        // Only sites that are selected, switched on and displayed get curves.
        if (s.m_Selected && styleOf(s).shown && s.m_Displayed)
            shown << s.m_SiteID;
    }
    for (const QString& id : qAsConst(shown))
        PlotWell(id);
    if (replot && m_SeriesPlot)
        m_SeriesPlot->replot();
}

// ---- Black curves of a picked site that is not selected ----

namespace {
// The site's series of the kind with records and the highest statistic code
// above 0 (daily values) or any (field measurements).
NWISTimeSeries* currentSeries(const QList<NWISTimeSeries*>& all, int kind)
{
    NWISTimeSeries* best = nullptr;
    for (NWISTimeSeries* series : all) {
        // Series of another kind, and series without records, are skipped.
        if (series->m_Kind != kind || series->m_Records.isEmpty())
            continue;
        const int code = statisticOf(series);
        // Daily values need a statistic code above 0. A field measurement with any code qualifies,
        // and on a tie the earlier series is kept.
        if (kind == NWISTimeSeries::DailyValues && code <= 0)
            continue;
        if (!best || code > statisticOf(best))
            best = series;
    }
    return best;
}
} // namespace

void XNWISSeriesViewer::PlotCurrentDailyValues(QString siteID)
{
    plotCurrentCurve(siteID, NWISTimeSeries::DailyValues, m_CurrentDailyCurve);
}

void XNWISSeriesViewer::PlotCurrentFieldMeasurements(QString siteID)
{
    plotCurrentCurve(siteID, NWISTimeSeries::FieldMeasurements, m_CurrentFieldCurve);
}

void XNWISSeriesViewer::plotCurrentCurve(const QString& siteID, int kind, XPlotCurve*& member)
{
    const NWISSite* s = site(siteID);
    // There is at most one black curve per kind, and the member must be empty before a new one is
    // made. Selected sites get their coloured curves instead.
    if (member || !m_SeriesPlot || !m_Model || !s || s->m_Selected)
        return;
    markNWISChartModified();
    const NWISTimeSeries* series = currentSeries(m_Data->seriesOf(siteID), kind);
    const QVector<QPointF> points = series ? seriesPoints(*series, m_Model->valueFactor()) : QVector<QPointF>();
    if (points.isEmpty())
        return;
    // The site ID is the curve's title, which is what FindSiteCurve matches against.
    auto* curve = new XPlotCurve(siteID);
    curve->m_Pickable = false;
    if (kind == NWISTimeSeries::FieldMeasurements) {
        curve->setPen(QPen(QBrush(Qt::black, Qt::SolidPattern), 2.0, Qt::DotLine));
        curve->setSymbol(squareSymbol(Qt::black));
    } else {
        curve->setPen(QPen(QBrush(Qt::black, Qt::SolidPattern), 2.0, Qt::SolidLine));
    }
    // Black curves are always weeded, whatever their length.
    attachNWISCurve(curve, points, m_SeriesPlot, true);
    member = curve;

    // Rescaled unless the curve shows within the present left axis beside others.
    const QwtScaleDiv& left = m_SeriesPlot->axisScaleDiv(QwtPlot::yLeft);
    // The axis may run downwards with the lower bound above the upper bound, so both bounds are
    // ordered first.
    const double low = std::min(left.lowerBound(), left.upperBound());
    const double high = std::max(left.lowerBound(), left.upperBound());
    const QRectF bounds = curve->boundingRect();
    // The axes are kept when other curves exist and the black curve's y range meets the present
    // axis range. With an axis of 10 to 50, a curve from 40 to 70 keeps the scale, but a curve
    // from 60 to 70 forces a rescale. In the curve's rectangle, top is the smallest y.
    if (!m_Curves.isEmpty() && bounds.top() <= high && bounds.bottom() >= low)
        return;
    UpdateAxisScales();
    m_SeriesPlot->replot();
    resetZoomBase();
    UpdateChart();
}

void XNWISSeriesViewer::symbolsChosen() {}

// ---- Finding, raising and removing curves ----

XPlotCurve* XNWISSeriesViewer::FindSiteCurve(QString siteID, bool anyKind)
{
    XPlotCurve* found = nullptr;
    int foundCode = -1;
    for (XPlotCurve* curve : qAsConst(m_Curves)) {
        const NWISTimeSeries* series = seriesOfCurve(curve);
        // Only series curves whose title equals the site ID are considered.
        if (curve->title().text() != siteID || !series)
            continue;
        if (!anyKind && series->m_Kind != NWISTimeSeries::DailyValues)
            continue;
        const int code = statisticOf(series);
        // The comparison is strict, so on a tie the first listed curve is kept. Since foundCode
        // starts at -1, a code of 0 still qualifies.
        if (code > foundCode) {
            found = curve;
            foundCode = code;
        }
    }
    if (found)
        return found;
    // The black daily curve is the fallback; the black field curve is never returned from here.
    if (m_CurrentDailyCurve && m_CurrentDailyCurve->title().text() == siteID)
        return m_CurrentDailyCurve;
    return nullptr;
}

XPlotCurve* XNWISSeriesViewer::FindFieldMeasurementCurve(QString siteID)
{
    XPlotCurve* found = nullptr;
    int foundCode = -1;
    for (XPlotCurve* curve : qAsConst(m_Curves)) {
        const NWISTimeSeries* series = seriesOfCurve(curve);
        if (curve->title().text() != siteID || !series || series->m_Kind != NWISTimeSeries::FieldMeasurements)
            continue;
        if (statisticOf(series) > foundCode) {
            found = curve;
            foundCode = statisticOf(series);
        }
    }
    return found;
}

void XNWISSeriesViewer::raise(XPlotCurve* curve, bool secondary)
{
    if (!m_SeriesPlot)
        return;
    if (curve) {
        // Detaching and attaching again puts the curve last among the plot's items. At equal z,
        // Qwt draws later items on top.
        curve->detach();
        curve->attach(m_SeriesPlot);
    }
    if (secondary)
        m_SeriesPlot->m_Zoomer->setCurrentSecondaryCurve(curve);
    else
        m_SeriesPlot->m_Zoomer->setCurrentCurve(curve);
}

bool XNWISSeriesViewer::SetCurrentSiteCurves(QString siteID)
{
    markNWISChartModified();
    if (!m_SeriesPlot)
        return false;
    XPlotCurve* field = FindFieldMeasurementCurve(siteID);
    raise(field, true);
    XPlotCurve* main = FindSiteCurve(siteID, false);
    // When the site has neither kind of curve, both are null. The skip then keeps the zoomer's
    // current curve from being set a second time.
    if (main != field)
        raise(main, false);
    return true;
}

void XNWISSeriesViewer::RemoveCurve(QString siteID)
{
    markNWISChartModified();
    // Removal repeats until no curve is found. FindSiteCurve falls back to the black daily curve,
    // so that curve goes too; the black field curve stays.
    while (XPlotCurve* curve = FindSiteCurve(siteID, true)) {
        PublicSeriesChart::takeCurveOff(m_SeriesPlot, curve);
        m_Curves.removeAll(curve);
        if (auto* seriesCurve = dynamic_cast<NWISSeriesCurve*>(curve))
            seriesCurve->releaseSeries();
        // The member is cleared before the delete so that it never points at a freed curve.
        if (curve == m_CurrentDailyCurve)
            m_CurrentDailyCurve = nullptr;
        delete curve;
    }
}

// ---- Axes ----

void XNWISSeriesViewer::UpdateAxisScales()
{
    markNWISChartModified();
    if (!m_Data || !m_SeriesPlot)
        return;
    chartOptions& o = options();
    // The rectangle from argument 1 sets the time axis and the Data range of the options; the
    // rectangle from argument 0 sets the All range.
    const QRectF all = GetDataBoundingRect(1);
    WellChartAxes::scaleTimeAxis(m_SeriesPlot, o, all);
    const QRectF period = GetDataBoundingRect(0);
    WellChartAxes::padEvenRange(period.bottom(), period.top(), &o.m_AllY0, &o.m_AllY1);
    WellChartAxes::padEvenRange(all.bottom(), all.top(), &o.m_DataY0, &o.m_DataY1);

    // A defined left range, chosen by a non-zero m_YRangeMode, is applied as it stands, and the
    // automatic scaling below is skipped.
    if (PublicSeriesChart::applyDefinedLeftRange(m_SeriesPlot, o, o.m_YRangeMode != 0))
        return;
    // X range mode 0 picks the All pair of values, and any other mode picks the Data pair.
    const bool period0 = o.m_XRangeMode == 0;
    const WellChartAxes::Scale scale =
        WellChartAxes::twentiethScale(period0 ? o.m_AllY0 : o.m_DataY0, period0 ? o.m_AllY1 : o.m_DataY1);
    const bool downwards = runsDownwards();
    // On a downwards axis the bounds swap. For lower 0, upper 50 and step 10, m_Y0 becomes 50 and
    // m_Y1 becomes 0, so the larger value sits at the bottom.
    o.m_Y0 = downwards ? scale.upper : scale.lower;
    o.m_Y1 = downwards ? scale.lower : scale.upper;
    o.m_StepY = scale.step;
    m_SeriesPlot->setAxisScale(QwtPlot::yLeft, o.m_Y0, o.m_Y1, scale.step);
}

// ---- Options and time period ----

void XNWISSeriesViewer::Options_Clicked()
{
    if (!m_Data || !m_SeriesPlot)
        return;
    // Only the daily values carry the site's symbol.
    const bool accepted = PublicSeriesChart::editOptions(this, m_SeriesPlot, options(), m_Curves,
        [](const XPlotCurve* curve) {
            const NWISTimeSeries* series = seriesOfCurve(curve);
            return series && series->m_Kind == NWISTimeSeries::DailyValues;
        });
    if (!accepted)
        return;
    // Only an accepted dialog redraws the chart and refills the data table.
    UpdateChart();
    PopulateData(m_CurrentSiteID, true);
}

void XNWISSeriesViewer::TimePeriodChanged()
{
    if (!m_Data || !m_SeriesPlot)
        return;
    // The headers and rows are rebuilt first. Every curve is then dropped and drawn again for the
    // new period.
    SetControlTableHeaders();
    PopulateControlTable();
    RemoveAllCurves();
    PlotSelectedSites(true);
    chartOptions& o = options();
    // The title is converted into the user's unit, so that it matches the factor used for the
    // points.
    o.m_TitleY = m_SeriesPlot->titleInUserUnit(o.m_TitleY);
    m_SeriesPlot->setAxisTitle(QwtPlot::yLeft, o.m_TitleY);
    UpdateChart();
    PopulateData(m_CurrentSiteID, true);
}
