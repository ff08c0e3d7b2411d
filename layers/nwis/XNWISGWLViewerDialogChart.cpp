// The chart side of the NWIS groundwater-level viewer: a curve per series of
// a selected site, the black curves of a picked site that is not selected,
// the current curves, the axis scaling into the layer's chart options, the
// options dialog and the time-period change.
#include "layers/nwis/XNWISGWLViewerDialog.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "charts/HydrographOptionDialog.h"
#include "charts/XDataViewerDialog.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "framework/XQwtWeedingCurveFitter.h"
#include "layers/envsites/ChartOptionsLook.h"
#include "layers/envsites/XGTGWLPlot.h"
#include "layers/envsites/chartOptions.h"
#include "layers/nwis/NWISGWLModel.h"
#include "layers/nwis/NWISSeriesCurve.h"
#include "layers/nwis/NWISTimeSeries.h"
#include "layers/nwis/XNWISGWLPlot.h"
#include "layers/nwis/ZNWISData.h"
#include "layers/wellcharts/WellChartAxes.h"

#include <qwt_scale_div.h>
#include <qwt_symbol.h>

#include <cmath>
#include <optional>

namespace {
// Each chart change marks the project modified, but only when app data exists.
void markNWISChartModified()
{
    if (g_AppData)
        g_AppData->m_Modified = true;
}

// The series' values other than its no-data value as chart points in the
// user's unit; none without a unit factor.
QVector<QPointF> seriesPoints(const NWISTimeSeries& series)
{
    QVector<QPointF> points;
    // Without a unit factor no points come back, so no curve gets built from the series.
    const std::optional<double> factor = NWISGWLModel::unitFactor();
    if (!factor)
        return points;
    points.reserve(series.m_Records.size());
    for (const NWISTimeSeriesRecord& record : series.m_Records) {
        // Records are dropped only on exact equality with the series' no-data value.
        if (record.m_Value != series.m_NoDataValue)
            points << QPointF(XUtility::dateTimeToSeconds(record.m_DateTime), *factor * record.m_Value);
    }
    return points;
}

// Lines through the weeded points, on the bottom and left axes.
void attachNWISCurve(XPlotCurve* curve, const QVector<QPointF>& points, QwtPlot* plot)
{
    curve->setSamples(points);
    curve->setStyle(QwtPlotCurve::Lines);
    curve->setAxes(QwtPlot::xBottom, QwtPlot::yLeft);
    // After setCurveFitter the curve owns the fitter, and tolerance 2.0 replaces the 1.0 given to
    // the constructor.
    auto* fitter = new XQwtWeedingCurveFitter(1.0);
    fitter->setTolerance(2.0);
    curve->setCurveFitter(fitter);
    // Fitted must be on, or Qwt draws the raw samples and ignores the fitter.
    curve->setCurveAttribute(QwtPlotCurve::Fitted, true);
    curve->attach(plot);
}

QwtSymbol* squareSymbol(const QColor& colour)
{
    // These are filled 4-pixel squares; a curve that is given one takes ownership of it.
    return new QwtSymbol(QwtSymbol::Rect, QBrush(colour, Qt::SolidPattern), QPen(colour, 1.0), QSize(4, 4));
}

int statisticOf(const NWISTimeSeries* series)
{
    // A null series gives -1, below every parsed code, and a code that is not a number parses to
    // 0.
    return series ? series->m_StatisticCode.toInt() : -1;
}

NWISTimeSeries* seriesOfCurve(const XPlotCurve* curve)
{
    // Only an NWISSeriesCurve carries a series, so the black current curves give null.
    const auto* seriesCurve = dynamic_cast<const NWISSeriesCurve*>(curve);
    return seriesCurve ? seriesCurve->m_Series : nullptr;
}
} // namespace

int XNWISGWLViewerDialog::newSymbolSize(int sizeValue)
{
    // The size grows by powers of two: value 2 gives 2^2 + 4 = 8 pixels.
    return static_cast<int>(std::pow(2.0, sizeValue)) + 4;
}

int XNWISGWLViewerDialog::optionsSymbolSize(int sizeValue)
{
    // This is the options dialog's linear rule: value 2 gives 9 pixels here against 8 from
    // newSymbolSize.
    return 2 * sizeValue + 5;
}

bool XNWISGWLViewerDialog::zoomedIn() const
{
    // A zoom index above 0 means the zoomer has left its base rectangle.
    return m_GWLPlot && m_GWLPlot->m_Zoomer->zoomRectIndex() > 0;
}

void XNWISGWLViewerDialog::resetZoomBase()
{
    if (!m_GWLPlot)
        return;
    m_GWLPlot->m_Zoomer->setZoomBase(true);
    m_GWLPlot->m_Zoomer->updateScrollBars();
}

void XNWISGWLViewerDialog::rescaleUnlessZoomed()
{
    if (!m_GWLPlot)
        return;
    // The axes follow the data only while unzoomed, so a zoomed view keeps its rectangle; the
    // scroll bars are updated either way.
    if (!zoomedIn()) {
        UpdateAxisScales();
        m_GWLPlot->m_Zoomer->setZoomBase(true);
    }
    m_GWLPlot->m_Zoomer->updateScrollBars();
}

// ---- Curves of the selected sites ----

XPlotCurve* XNWISGWLViewerDialog::PlotWell(QString siteID)
{
    // The project is marked modified even when this returns early.
    markNWISChartModified();
    const NWISSite* s = site(siteID);
    if (!m_GWLPlot || !s)
        return nullptr;
    const QList<NWISTimeSeries*> all = m_Data->seriesOf(siteID);
    // With no series yet, a download is requested and nothing is drawn now.
    if (all.isEmpty()) {
        RequestData(siteID);
        return nullptr;
    }
    const int size = newSymbolSize(options().m_SymbolSize);
    NWISSeriesCurve* main = nullptr;
    for (NWISTimeSeries* series : all) {
        // m_CurveBuilt keeps each series to a single curve across repeated calls.
        if (series->m_CurveBuilt)
            continue;
        series->m_CurveBuilt = true;
        const QVector<QPointF> points = seriesPoints(*series);
        // A series of no-data values only keeps its mark: it is not tried again.
        if (points.isEmpty())
            continue;
        auto* curve = new NWISSeriesCurve(series);
        // Field measurements get a dotted line with square marks in the site's colours, and they
        // never become the main curve.
        if (series->m_Kind == NWISTimeSeries::FieldMeasurements) {
            curve->setPen(QPen(QBrush(s->m_GWLCurveColor, Qt::SolidPattern), 1.0, Qt::DotLine));
            curve->setSymbol(squareSymbol(s->m_GWLSymbolColor));
        } else {
            curve->setPen(QPen(QBrush(s->m_GWLCurveColor, Qt::SolidPattern), 1.0, Qt::SolidLine));
            const int code = statisticOf(series);
            // The main curve is the daily series with the highest statistic code above 0, e.g.
            // codes 00001, 00003 and 00008 make 00008 main; only it gets the site's symbol.
            if (code > 0 && (!main || code > statisticOf(main->m_Series)))
                main = curve;
        }
        attachNWISCurve(curve, points, m_GWLPlot);
        m_Curves << curve;
    }
    // Without such a daily curve, null is returned even if field curves were added.
    if (main) {
        main->setSymbol(new QwtSymbol(static_cast<QwtSymbol::Style>(XDataViewerDialog::toQwtSymbolStyle(s->m_GWLSymbol)),
            QBrush(s->m_GWLSymbolColor, Qt::SolidPattern), QPen(s->m_GWLCurveColor, 1.0, Qt::SolidLine),
            QSize(size, size)));
    }
    return main;
}

void XNWISGWLViewerDialog::PlotSelectedSites(bool replot)
{
    if (!m_Data)
        return;
    QStringList shown;
    for (const NWISSite& s : qAsConst(m_Data->m_Sites)) {
        // A site is plotted only if it is selected, has its level curve shown and is displayed.
        if (s.m_Selected && s.m_GWLCurveShown && s.m_Displayed)
            shown << s.m_SiteID;
    }
    for (const QString& id : qAsConst(shown))
        PlotWell(id);
    // With replot false the redraw is left to the caller.
    if (replot && m_GWLPlot)
        m_GWLPlot->replot();
}

// ---- Black curves of a picked site that is not selected ----

namespace {
// The site's series of the kind with records and the highest statistic code
// above 0 (daily values) or any (field measurements).
NWISTimeSeries* currentSeries(const QList<NWISTimeSeries*>& all, int kind)
{
    NWISTimeSeries* best = nullptr;
    for (NWISTimeSeries* series : all) {
        // Empty series are skipped, so a site whose highest-coded series has no records falls back
        // to the next one.
        if (series->m_Kind != kind || series->m_Records.isEmpty())
            continue;
        const int code = statisticOf(series);
        // Daily series need a code above 0, field series of any code qualify, and the highest code
        // wins.
        if (kind == NWISTimeSeries::DailyValues && code <= 0)
            continue;
        if (!best || code > statisticOf(best))
            best = series;
    }
    return best;
}
} // namespace

void XNWISGWLViewerDialog::PlotCurrentDailyValues(QString siteID)
{
    plotCurrentCurve(siteID, NWISTimeSeries::DailyValues, m_CurrentDailyCurve);
}

void XNWISGWLViewerDialog::PlotCurrentFieldMeasurements(QString siteID)
{
    plotCurrentCurve(siteID, NWISTimeSeries::FieldMeasurements, m_CurrentFieldCurve);
}

void XNWISGWLViewerDialog::plotCurrentCurve(const QString& siteID, int kind, XPlotCurve*& member)
{
    const NWISSite* s = site(siteID);
    // At most one black curve per kind exists at a time, and only for a site that is not selected;
    // a selected site has its coloured curves instead.
    if (member || !m_GWLPlot || !s || s->m_Selected)
        return;
    markNWISChartModified();
    const NWISTimeSeries* series = currentSeries(m_Data->seriesOf(siteID), kind);
    const QVector<QPointF> points = series ? seriesPoints(*series) : QVector<QPointF>();
    // A missing series or one holding only no-data values draws nothing.
    if (points.isEmpty())
        return;
    auto* curve = new XPlotCurve(siteID);
    curve->m_Pickable = false;
    if (kind == NWISTimeSeries::FieldMeasurements) {
        curve->setPen(QPen(QBrush(Qt::black, Qt::SolidPattern), 2.0, Qt::DotLine));
        curve->setSymbol(squareSymbol(Qt::black));
    } else {
        curve->setPen(QPen(QBrush(Qt::black, Qt::SolidPattern), 2.0, Qt::SolidLine));
    }
    attachNWISCurve(curve, points, m_GWLPlot);
    // The reference member now holds the curve, so later calls for this kind return early until it
    // is cleared.
    member = curve;

    // Rescaled unless the curve shows within the present left axis beside others.
    const QwtScaleDiv& left = m_GWLPlot->axisScaleDiv(QwtPlot::yLeft);
    const double low = std::min(left.lowerBound(), left.upperBound());
    const double high = std::max(left.lowerBound(), left.upperBound());
    const QRectF bounds = curve->boundingRect();
    // The curve is left to fit when other curves exist and its y range overlaps the left axis,
    // e.g. an axis of 10 to 40 and a curve of 35 to 60 overlap, so no rescale happens.
    if (!m_Curves.isEmpty() && bounds.top() <= high && bounds.bottom() >= low)
        return;
    // Otherwise the axes are recomputed, and the zoom base is reset to the new view.
    UpdateAxisScales();
    m_GWLPlot->replot();
    resetZoomBase();
    UpdateChart();
}

// ---- Finding, raising and removing curves ----

XPlotCurve* XNWISGWLViewerDialog::FindSiteCurve(QString siteID, bool anyKind)
{
    XPlotCurve* found = nullptr;
    int foundCode = -1;
    for (XPlotCurve* curve : qAsConst(m_Curves)) {
        const NWISTimeSeries* series = seriesOfCurve(curve);
        // Curves are matched by comparing their title with the site id, and curves without a
        // series are passed over.
        if (curve->title().text() != siteID || !series)
            continue;
        if (!anyKind && series->m_Kind != NWISTimeSeries::DailyValues)
            continue;
        const int code = statisticOf(series);
        // The highest statistic code wins, and with anyKind field curves compete too; a
        // non-numeric code parses to 0 and beats only the starting -1.
        if (code > foundCode) {
            found = curve;
            foundCode = code;
        }
    }
    if (found)
        return found;
    // With no series curve found, the black daily curve of a picked site is the fallback; the
    // black field curve is never returned here.
    if (m_CurrentDailyCurve && m_CurrentDailyCurve->title().text() == siteID)
        return m_CurrentDailyCurve;
    return nullptr;
}

XPlotCurve* XNWISGWLViewerDialog::FindFieldMeasurementCurve(QString siteID)
{
    XPlotCurve* found = nullptr;
    int foundCode = -1;
    for (XPlotCurve* curve : qAsConst(m_Curves)) {
        const NWISTimeSeries* series = seriesOfCurve(curve);
        if (curve->title().text() != siteID || !series || series->m_Kind != NWISTimeSeries::FieldMeasurements)
            continue;
        // This is the same rule as FindSiteCurve, limited to field measurements and with no
        // fallback to a black curve.
        if (statisticOf(series) > foundCode) {
            found = curve;
            foundCode = statisticOf(series);
        }
    }
    return found;
}

void XNWISGWLViewerDialog::raise(XPlotCurve* curve, bool secondary)
{
    if (!m_GWLPlot)
        return;
    if (curve) {
        // Re-attaching puts the curve last among the plot's items, so it draws over curves of
        // equal z.
        curve->detach();
        curve->attach(m_GWLPlot);
    }
    // A null curve is still handed to the zoomer, which clears that slot.
    if (secondary)
        m_GWLPlot->m_Zoomer->setCurrentSecondaryCurve(curve);
    else
        m_GWLPlot->m_Zoomer->setCurrentCurve(curve);
}

bool XNWISGWLViewerDialog::SetCurrentSiteCurves(QString siteID)
{
    markNWISChartModified();
    if (!m_GWLPlot)
        return false;
    XPlotCurve* field = FindFieldMeasurementCurve(siteID);
    raise(field, true);
    XPlotCurve* main = FindSiteCurve(siteID, false);
    // Both finds are null only when the site has no curves, and then the zoomer's current-curve
    // slot is left unchanged.
    if (main != field)
        raise(main, false);
    return true;
}

void XNWISGWLViewerDialog::RemoveCurve(QString siteID)
{
    markNWISChartModified();
    XScrollZoomer* zoomer = m_GWLPlot ? m_GWLPlot->m_Zoomer : nullptr;
    // Each pass deletes one curve until none matches, so all the site's series curves go first and
    // the black daily curve last.
    while (XPlotCurve* curve = FindSiteCurve(siteID, true)) {
        // The zoomer's pointers are cleared before the delete, so it keeps no dangling curve.
        if (zoomer && zoomer->m_CurrentCurve == curve)
            zoomer->setCurrentCurve(nullptr);
        if (zoomer && zoomer->m_SecondaryCurve == curve)
            zoomer->setCurrentSecondaryCurve(nullptr);
        curve->RemoveAllMarkers();
        curve->ClearSelectedValue(false);
        curve->detach();
        m_Curves.removeAll(curve);
        if (auto* seriesCurve = dynamic_cast<NWISSeriesCurve*>(curve))
            seriesCurve->releaseSeries();
        // Clearing the member lets PlotCurrentDailyValues draw a new black curve later.
        if (curve == m_CurrentDailyCurve)
            m_CurrentDailyCurve = nullptr;
        delete curve;
    }
}

void XNWISGWLViewerDialog::RemoveCurves(QStringList siteIDs)
{
    for (const QString& id : qAsConst(siteIDs))
        RemoveCurve(id);
}

// ---- Axes ----

void XNWISGWLViewerDialog::UpdateAxisScales()
{
    markNWISChartModified();
    if (!m_Data || !m_GWLPlot)
        return;
    chartOptions& o = options();
    // The rect for argument 1 sets the time axis and the m_DataY range, and the rect for argument
    // 0 sets the m_AllY range.
    const QRectF all = GetDataBoundingRect(1);
    WellChartAxes::scaleTimeAxis(m_GWLPlot, o, all);
    const QRectF period = GetDataBoundingRect(0);
    // Both ranges are padded into the options whether or not the code below uses them.
    WellChartAxes::padEvenRange(period.bottom(), period.top(), &o.m_AllY0, &o.m_AllY1);
    WellChartAxes::padEvenRange(all.bottom(), all.top(), &o.m_DataY0, &o.m_DataY1);

    // A user range is kept when the mode is not 0, the range is not 0 to 0 and the step is not -1;
    // an empty range widens by 1, e.g. 5 to 5 becomes 5 to 6.
    if (o.m_YRangeMode != 0 && !(o.m_Y0 == 0.0 && o.m_Y1 == 0.0) && o.m_StepY != -1.0) {
        if (o.m_Y1 == o.m_Y0)
            o.m_Y1 = o.m_Y0 + 1.0;
        m_GWLPlot->setAxisScale(QwtPlot::yLeft, o.m_Y0, o.m_Y1, o.m_StepY);
        return;
    }
    // X range mode 0 takes the m_AllY range, and any other mode takes m_DataY.
    const bool period0 = o.m_XRangeMode == 0;
    const WellChartAxes::Scale scale =
        WellChartAxes::twentiethScale(period0 ? o.m_AllY0 : o.m_DataY0, period0 ? o.m_AllY1 : o.m_DataY1);
    // Depth below land surface grows downwards.
    const bool depth = cbProperty->currentData().toString() == QLatin1String("72019");
    // For depths the bounds are swapped, e.g. a scale of 0 to 50 gives y0 50 and y1 0, so 0 sits
    // at the top and deeper water lower.
    o.m_Y0 = depth ? scale.upper : scale.lower;
    o.m_Y1 = depth ? scale.lower : scale.upper;
    o.m_StepY = scale.step;
    m_GWLPlot->setAxisScale(QwtPlot::yLeft, o.m_Y0, o.m_Y1, scale.step);
}

void XNWISGWLViewerDialog::ReplotAndResetZoom()
{
    if (!m_GWLPlot)
        return;
    m_GWLPlot->replot();
    // The zoom base is taken after the replot, so it holds the new axes.
    m_GWLPlot->m_Zoomer->setZoomBase(true);
}

void XNWISGWLViewerDialog::UpdateChart()
{
    UpdateAxisScales();
    if (!m_GWLPlot)
        return;
    // The first replot applies the new scales before the zoom base is taken from them, and the
    // second draws after the scroll bars are updated.
    m_GWLPlot->replot();
    resetZoomBase();
    m_GWLPlot->replot();
}

void XNWISGWLViewerDialog::RefreshChart()
{
    UpdateAxisScales();
    ReplotAndResetZoom();
}

// ---- Options and time period ----

void XNWISGWLViewerDialog::Options_Clicked()
{
    if (!m_Data || !m_GWLPlot)
        return;
    chartOptions& o = options();
    HydrographOptionDialog dialog(this, QString(), Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    dialog.SetData(&o);
    if (dialog.exec() != QDialog::Accepted)
        return;
    markNWISChartModified();
    dialog.GetData(&o);
    ChartOptionsLook::applyLook(m_GWLPlot, o, QFont(QStringLiteral("Arial"), 8));
    // The x step is in days in the options and in seconds on the axis, so a step of 7 becomes
    // 604800.
    m_GWLPlot->setAxisScale(QwtPlot::xBottom, o.m_X0, o.m_X1, o.m_StepX * 86400.0);
    // An empty y range widens by 1, as in UpdateAxisScales.
    if (o.m_Y0 == o.m_Y1)
        o.m_Y1 += 1.0;
    m_GWLPlot->setAxisScale(QwtPlot::yLeft, o.m_Y0, o.m_Y1, o.m_StepY);
    // Symbol size follows the options' linear rule, e.g. size 3 gives 11 pixels.
    const int size = optionsSymbolSize(o.m_SymbolSize);
    for (XPlotCurve* curve : qAsConst(m_Curves)) {
        const NWISTimeSeries* series = seriesOfCurve(curve);
        // Only daily series curves that have a symbol are resized; field squares keep their 4
        // pixels.
        if (!curve->symbol() || !series || series->m_Kind != NWISTimeSeries::DailyValues)
            continue;
        // The symbol is cloned and the copy resized, because setSymbol frees the curve's old
        // symbol.
        QwtSymbol* symbol = XUtility::cloneSymbol(curve->symbol());
        symbol->setSize(size, size);
        curve->setSymbol(symbol);
    }
    // The axes are recomputed after the options' scales were set, so unless a user y range holds,
    // the y axis goes back to the data.
    UpdateAxisScales();
    m_GWLPlot->replot();
    resetZoomBase();
    m_GWLPlot->replot();
    PopulateData(m_CurrentSiteID, true);
}

void XNWISGWLViewerDialog::TimePeriodChanged()
{
    if (!m_Data || !m_GWLPlot)
        return;
    // A period change rebuilds everything in turn: the table headers and rows, every curve, the y
    // title in the user's unit, then the axes and the data table.
    SetControlTableHeaders();
    PopulateControlTable();
    RemoveAllCurves();
    PlotSelectedSites(true);
    chartOptions& o = options();
    o.m_TitleY = XGTGWLPlot::titleInUserUnit(o.m_TitleY);
    m_GWLPlot->setAxisTitle(QwtPlot::yLeft, o.m_TitleY);
    UpdateAxisScales();
    m_GWLPlot->replot();
    resetZoomBase();
    m_GWLPlot->replot();
    PopulateData(m_CurrentSiteID, true);
}
