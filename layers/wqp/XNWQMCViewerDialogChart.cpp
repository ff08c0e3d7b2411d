// The chart side of the Water Quality Portal viewer: a curve per listed site
// in the chosen characteristic and unit, the black curve of a picked site
// that is not selected, finding and removing curves, the automatic axis
// scaling into the collection's chart options and the options dialog.
#include "layers/wqp/XNWQMCViewerDialog.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "charts/PublicSeriesChart.h"
#include "charts/XDataViewerDialog.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/XViewerCurves.h"
#include "charts/chartOptions.h"
#include "framework/XQwtWeedingCurveFitter.h"
#include "layers/wells/WellChartAxes.h"
#include "layers/wqp/NWQMCTimeSeries.h"
#include "layers/wqp/XNWQMC_Plot.h"
#include "layers/wqp/ZNWQMCData.h"

#include <qwt_scale_div.h>
#include <qwt_symbol.h>

#include <cmath>

namespace {
// Sets the application's modified flag when the global app data exists. Every chart method below
// calls it first, so the flag is set even when the method then returns early.
void markChartModified()
{
    if (g_AppData)
        g_AppData->m_Modified = true;
}

// The line style and the weeding fitter every curve of the chart gets.
void finishWQPCurve(XPlotCurve* curve, QwtSymbol* symbol)
{
    curve->setStyle(QwtPlotCurve::Lines);
    curve->setSymbol(symbol);
    // Each curve gets its own fitter. The fitter only shapes the drawing once the Fitted attribute
    // is switched on below.
    auto* fitter = new XQwtWeedingCurveFitter(1.0);
    fitter->setTolerance(2.0);
    curve->setCurveFitter(fitter);
    curve->setCurveAttribute(QwtPlotCurve::Fitted, true);
}
} // namespace

// Both size functions pass through to PublicSeriesChart, so this viewer sizes symbols the same way
// as the shared series chart code.
int XNWQMCViewerDialog::newSymbolSize(int sizeNumber)
{
    return PublicSeriesChart::newSymbolSize(sizeNumber);
}

int XNWQMCViewerDialog::optionsSymbolSize(int sizeNumber)
{
    return PublicSeriesChart::optionsSymbolSize(sizeNumber);
}

// Makes one curve per series of the site whose m_Flag is clear and whose records hold results in
// the chosen unit and characteristic, and returns the last one made. It returns null with no plot,
// an unknown site, no downloaded series or a hidden site type. For example, a site with three
// series, one flagged and one without matching results, gets exactly one curve.
XPlotCurve* XNWQMCViewerDialog::PlotSite(QString id)
{
    markChartModified();
    const NWQMCSite* record = site(id);
    if (!m_Plot || !record || !m_Data->m_SeriesTable.contains(id) || !m_Data->isSiteTypeVisible(*record))
        return nullptr;
    const QString unit = cbUnit->currentText();
    const QString characteristic = cbProperty->currentText();
    const int size = newSymbolSize(options().m_SymbolSize);
    const QPen symbolPen(QBrush(record->m_Color, Qt::SolidPattern), 1.0);
    const QwtSymbol symbol(static_cast<QwtSymbol::Style>(XDataViewerDialog::toQwtSymbolStyle(record->m_SymbolID)),
        QBrush(record->m_AssignedColor, Qt::SolidPattern), symbolPen, QSize(size, size));

    XPlotCurve* last = nullptr;
    // The table can hold several series under one id. Walking from find() while the key still
    // matches visits each of them.
    for (auto it = m_Data->m_SeriesTable.find(id); it != m_Data->m_SeriesTable.end() && it.key() == id; ++it) {
        NWQMCTimeSeries* series = it.value();
        if (series->m_Flag)
            continue;
        QVector<QPointF> points;
        for (const NWQMCTimeSeriesRecord& result : qAsConst(series->m_Records)) {
            if (result.m_Unit == unit && result.m_CharacteristicName == characteristic)
                points << QPointF(result.m_DateValue, result.m_Value);
        }
        if (points.isEmpty())
            continue;
        auto* curve = new XPlotCurve(id);
        curve->setPen(QPen(QBrush(record->m_Color, Qt::SolidPattern), 1.0, Qt::SolidLine, Qt::SquareCap,
            Qt::BevelJoin));
        curve->setSamples(points);
        curve->attach(m_Plot);
        // The symbol above is only a template. Each curve receives its own clone, because a Qwt
        // curve owns the symbol it is given.
        finishWQPCurve(curve, XUtility::cloneSymbol(&symbol));
        // keepCurve records the curve with its series. Options_Clicked later tells series curves
        // apart through seriesOf.
        keepCurve(curve, series);
        last = curve;
    }
    return last;
}

// Draws at most one picked curve: a black line with white squares that cannot be picked. It is
// built only from the first series stored under the id, and only for a site that is not selected.
// An id with no site record still gets drawn if it has a series.
void XNWQMCViewerDialog::PlotPickedSite(QString id)
{
    const NWQMCSite* record = site(id);
    if (m_PickedCurve || !m_Plot || !m_Data || (record && record->m_Selected))
        return;
    auto first = m_Data->m_SeriesTable.find(id);
    if (first == m_Data->m_SeriesTable.end())
        return;
    markChartModified();
    const QString unit = cbUnit->currentText();
    const QString characteristic = cbProperty->currentText();
    QVector<QPointF> points;
    for (const NWQMCTimeSeriesRecord& result : qAsConst(first.value()->m_Records)) {
        if (result.m_Unit == unit && result.m_CharacteristicName == characteristic)
            points << QPointF(XUtility::dateAndTimeToSeconds(result.m_Date, result.m_Time), result.m_Value);
    }
    if (points.isEmpty())
        return;
    const int size = newSymbolSize(options().m_SymbolSize);
    auto* curve = new XPlotCurve(id);
    curve->m_Pickable = false;
    curve->setPen(QPen(QBrush(Qt::black, Qt::SolidPattern), 2.0));
    curve->setSamples(points);
    curve->attach(m_Plot);
    finishWQPCurve(curve, new QwtSymbol(QwtSymbol::Rect, QBrush(Qt::white, Qt::SolidPattern),
        QPen(QBrush(Qt::black, Qt::SolidPattern), 1.0), QSize(size, size)));
    m_PickedCurve = curve;

    // Rescale only when the listed curves are empty or the values lie wholly
    // above or below the visible range.
    const QwtScaleDiv& left = m_Plot->axisScaleDiv(QwtPlot::yLeft);
    const QRectF bounds = curve->boundingRect();     // top holds the smallest y
    const bool overlaps = bounds.top() <= left.upperBound() && bounds.bottom() >= left.lowerBound();
    // With no listed curves the axes are always rescaled. For example, with the left axis at 0 to
    // 10, a picked curve spanning 12 to 15 does not overlap and forces a rescale, while one
    // spanning 5 to 15 leaves the axes alone.
    if (!m_Curves.isEmpty() && overlaps)
        return;
    UpdateAxisScales();
    m_Plot->replot();
    // The zoom base is reset after the replot so that the zoomer's base matches the new axes.
    resetZoomBase();
    UpdateChart();
}

// Requests a curve for every selected site with its On box set. PlotSite still skips hidden types
// and sites without series.
void XNWQMCViewerDialog::PlotListedSites(bool replot)
{
    if (!m_Data)
        return;
    // The ids first: drawing may let events run.
    QStringList ids;
    for (const NWQMCSite& record : qAsConst(m_Data->m_Sites)) {
        if (record.m_Selected && record.m_PlotOn)
            ids << record.m_SiteID;
    }
    for (const QString& id : qAsConst(ids))
        PlotSite(id);
    if (replot && m_Plot)
        m_Plot->replot();
}

// Searches the listed curves before the picked curve, matching on the curve title, and returns the
// first hit only. A site with several series therefore needs repeated calls, as in RemoveCurve.
XPlotCurve* XNWQMCViewerDialog::FindCurve(QString id) const
{
    for (XPlotCurve* curve : m_Curves) {
        if (curve->title().text() == id)
            return curve;
    }
    if (m_PickedCurve && m_PickedCurve->title().text() == id)
        return m_PickedCurve;
    return nullptr;
}

void XNWQMCViewerDialog::RemoveCurve(QString id)
{
    markChartModified();
    // Each pass removes one curve of the id, including the picked one. The loop ends only because
    // forgetCurve drops the curve from m_Curves, so FindCurve stops returning it.
    while (XPlotCurve* curve = FindCurve(id)) {
        PublicSeriesChart::takeCurveOff(m_Plot, curve);
        forgetCurve(curve);
        if (m_PickedCurve == curve)
            m_PickedCurve = nullptr;
        delete curve;
    }
}

// Returns false only when there is no plot. An id without a curve still returns true, after the
// secondary curve has been cleared.
bool XNWQMCViewerDialog::SetCurrentCurve(QString id)
{
    if (!m_Plot)
        return false;
    markChartModified();
    m_Plot->m_Zoomer->setCurrentSecondaryCurve(nullptr);
    if (XPlotCurve* curve = FindCurve(id))
        XViewerCurves::raiseCurve(m_Plot, curve);
    return true;
}

bool XNWQMCViewerDialog::atZoomBase() const
{
    return m_Plot && m_Plot->m_Zoomer->zoomRectIndex() == 0;
}

void XNWQMCViewerDialog::resetZoomBase()
{
    if (m_Plot)
        PublicSeriesChart::resetZoomBase(m_Plot);
}

// Both padded y ranges are written into the options on every call, even when a defined left range
// then takes over. m_XRangeMode 0 scales the axis from the pair derived from the first bounding
// rect, and any other mode uses the pair from the second. The chosen lower bound, upper bound and
// step are stored back into the options.
void XNWQMCViewerDialog::UpdateAxisScales()
{
    markChartModified();
    if (!m_Data || !m_Plot)
        return;
    chartOptions& o = options();
    const QRectF period = GetDataBoundingRect(0);
    const QRectF all = GetDataBoundingRect(1);
    WellChartAxes::scaleTimeAxis(m_Plot, o, all);
    WellChartAxes::padEvenRange(period.bottom(), period.top(), &o.m_AllY0, &o.m_AllY1);
    WellChartAxes::padEvenRange(all.bottom(), all.top(), &o.m_DataY0, &o.m_DataY1);

    if (PublicSeriesChart::applyDefinedLeftRange(m_Plot, o, o.m_YRangeMode == 1))
        return;
    const bool periodRange = o.m_XRangeMode == 0;
    const WellChartAxes::Scale y = WellChartAxes::twentiethScale(periodRange ? o.m_AllY0 : o.m_DataY0,
        periodRange ? o.m_AllY1 : o.m_DataY1);
    m_Plot->setAxisScale(QwtPlot::yLeft, y.lower, y.upper, y.step);
    o.m_Y0 = y.lower;
    o.m_Y1 = y.upper;
    o.m_StepY = y.step;
}

// A false result from editOptions leaves the chart as it is. Otherwise the chart is redrawn and
// the data table is refilled for the current site, with enforce set.
void XNWQMCViewerDialog::Options_Clicked()
{
    if (!m_Data || !m_Plot)
        return;
    // Every listed curve of a series carries its site's symbol.
    if (!PublicSeriesChart::editOptions(this, m_Plot, options(), m_Curves,
            [this](const XPlotCurve* curve) { return seriesOf(curve) != nullptr; }))
        return;
    UpdateChart();
    PopulateData(m_CurrentSiteID, true);
}
