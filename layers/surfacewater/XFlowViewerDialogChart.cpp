// The chart side of the flow viewer: a curve per switched-on station, the black curve of a current
// station that is not selected, finding and highlighting curves, the automatic axis scaling into
// the collection's chart options, the options dialog, the "Dubious Data" switch and the time-period
// change.
#include "layers/surfacewater/XFlowViewerDialog.h"

#include "app/GAppData.h"
#include "app/UnitFactor.h"
#include "charts/ChartOptionsLook.h"
#include "charts/HydrographOptionDialog.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/XViewerCurves.h"
#include "charts/chartOptions.h"
#include "framework/XQwtWeedingCurveFitter.h"
#include "layers/surfacewater/XFlowPlot.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "layers/wells/WellChartAxes.h"
#include "service/DBSWFlowData.h"
#include "service/SeriesFetchScope.h"

#include <QApplication>

#include <qwt_plot_grid.h>
#include <qwt_symbol.h>
#include <qwt_text.h>

#include <cmath>

namespace {
// The x axis runs in seconds and the axis steps are kept in days, so a step times this gives the
// tick spacing; a step of 7 days gives 604800.
constexpr double kFlowSecondsPerDay = 86400.0;

// Sets the modified flag only when the global application data exists; the chart methods call it
// before they change the chart.
void markFlowChartModified()
{
    if (g_AppData)
        g_AppData->m_Modified = true;
}

QFont flowAxisFont(const QString& family)
{
    return QFont(family, 8);
}
} // namespace

// Size is 2 to the power of the setting plus 5, truncated: settings 0, 1, 2 and 3 give 6, 7, 9 and
// 13 pixels.
int XFlowViewerDialog::newSymbolSize(int sizeValue)
{
    return static_cast<int>(std::pow(2.0, sizeValue) + 5.0);
}

// Size is twice the setting plus 5: settings 0, 1, 2 and 3 give 5, 7, 9 and 11 pixels, so only
// settings 1 and 2 match the new-curve sizes.
int XFlowViewerDialog::optionsSymbolSize(int sizeValue)
{
    return 2 * sizeValue + 5;
}

chartOptions& XFlowViewerDialog::options() const
{
    // Flow type 2 takes the effluent options and any other type the stream-flow options. Callers
    // check m_Collection before this, because it is dereferenced here.
    return m_FlowType == 2 ? m_Collection->m_EffluentChartOptions : m_Collection->m_FlowChartOptions;
}

std::optional<double> XFlowViewerDialog::unitFactor(const QString& id) const
{
    // A station the collection does not hold gets factor 1, so its values are drawn as stored. A
    // held station whose unit pair is missing gets an empty result, and both curve builders then
    // draw nothing.
    const SWStationData* station = collectionStation(id);
    if (!station)
        return 1.0;
    return m_FlowType == 2 ? station->GetEffluentUnitFactor() : station->GetFlowUnitFactor();
}

QVector<QPointF> XFlowViewerDialog::flowSamples(const DBSWFlowData& data, double factor) const
{
    // A record is kept only if it has the viewer's flow type and is either not dubious or the box
    // is ticked. Its time is stored in milliseconds and is divided by 1000 to give the axis's
    // seconds.
    const bool withDubious = cbShowDubiousData->isChecked();
    QVector<QPointF> samples;
    samples.reserve(data.m_Records.size());
    for (const FlowRecord* record : data.m_Records) {
        if (record->FlowTypeID != m_FlowType || (record->IsDubious != 0 && !withDubious))
            continue;
        samples << QPointF(record->MeasurementDateTime / 1000.0, *UnitFactor::convert(record->FlowValue, factor));
    }
    return samples;
}

void XFlowViewerDialog::finishCurve(XPlotCurve* curve, const QVector<QPointF>& samples)
{
    // Used for both the station curves and the black curve, so the line style and the weeding
    // fitter with tolerance 2 stay the same on both.
    curve->setSamples(samples);
    curve->setStyle(QwtPlotCurve::Lines);
    curve->attach(m_FlowPlot);
    auto* fitter = new XQwtWeedingCurveFitter(1.0);
    fitter->setTolerance(2.0);
    curve->setCurveFitter(fitter);
    curve->setCurveAttribute(QwtPlotCurve::Fitted, true);
}

XPlotCurve* XFlowViewerDialog::PlotWell(QString id)
{
    // The modified flag is set even when no curve comes of the call.
    markFlowChartModified();
    if (!m_Collection || !m_FlowPlot)
        return nullptr;
    DBSWFlowData* data = m_Collection->GetFlowData(id);
    if (!data)
        return nullptr;
    // A station whose unit pair the conversion table lacks has no rate in the user's units.
    const std::optional<double> factor = unitFactor(id);
    if (!factor)
        return nullptr;
    SWStationData* station = collectionStation(id);
    // A station missing from the collection is drawn in blue with symbol choice 0.
    const QColor line = station ? lineColor(*station) : QColor(Qt::blue);
    const QColor fill = station ? symbolColor(*station) : QColor(Qt::blue);
    const int symbolChoice = station ? symbolIndex(*station) : 0;
    const QVector<QPointF> samples = flowSamples(*data, *factor);
    // If the flow type or the dubious filter leaves no samples, there is no curve, and the caller
    // gets null just as for missing data.
    if (samples.isEmpty())
        return nullptr;

    const int size = newSymbolSize(options().m_SymbolSize);
    const QPen pen(QBrush(line, Qt::SolidPattern), 1.0, Qt::SolidLine);
    auto* symbol = new QwtSymbol(static_cast<QwtSymbol::Style>(toQwtSymbolStyle(symbolChoice)),
                                 QBrush(fill, Qt::SolidPattern), QPen(QBrush(line, Qt::SolidPattern), 1, Qt::SolidLine),
                                 QSize(size, size));
    auto* curve = new XPlotCurve(id);
    curve->setPen(pen);
    curve->setSymbol(symbol);
    finishCurve(curve, samples);
    // Only curves kept in m_Curves are found by FindCurve and get new symbols from the options
    // dialog.
    m_Curves << curve;
    return curve;
}

void XFlowViewerDialog::PlotAllCurves(bool replot)
{
    if (!m_Collection)
        return;
    // The ids first: fetching lets events run.
    QStringList ids;
    for (auto it = m_Collection->m_Stations.begin(); it != m_Collection->m_Stations.end(); ++it) {
        // Only stations that are selected, displayed and switched on get a curve.
        if (it->Selected && it->Displayed && curveSwitch(it.value()))
            ids << QString::number(it->SWStationID);
    }
    for (const QString& id : qAsConst(ids))
        PlotWell(id);
    if (replot && m_FlowPlot)
        m_FlowPlot->replot();
}

void XFlowViewerDialog::PlotCurrentCurve(QString id, DBSWFlowData* data)
{
    // Only one black curve exists at a time, so callers call RemoveCurrentCurves first.
    // PopulateData, ReplotCurve, ShowDubiousDataClicked and TimePeriodChanged all do so.
    if (m_ActiveCurve || !m_Collection || !m_FlowPlot || id.isEmpty())
        return;
    const SWStationData* station = collectionStation(id);
    // A selected station is left out because it has its own curve in m_Curves.
    if (station && station->Selected)
        return;
    if (!data)
        data = m_Collection->GetFlowData(id);
    if (!data)
        return;
    const std::optional<double> factor = unitFactor(id);
    if (!factor)
        return;
    markFlowChartModified();
    const QVector<QPointF> samples = flowSamples(*data, *factor);
    if (samples.isEmpty())
        return;

    auto* curve = new XPlotCurve(id);
    // The black curve is 2 pixels wide with no symbol and is not pickable. It stays out of
    // m_Curves, so FindCurve never returns it.
    curve->m_Pickable = false;
    curve->setPen(QPen(QBrush(Qt::black, Qt::SolidPattern), 2.0, Qt::SolidLine));
    finishCurve(curve, samples);
    m_ActiveCurve = curve;
    rescaleUnlessShown(curve);
}

XPlotCurve* XFlowViewerDialog::FindCurve(QString id) const
{
    // Searches only m_Curves, so a current station drawn as the black curve is not found.
    return XViewerCurves::curveTitled(m_Curves, nullptr, id);
}

bool XFlowViewerDialog::HighlightCurve(QString id)
{
    if (!m_FlowPlot || id.isEmpty())
        return false;
    markFlowChartModified();
    XPlotCurve* curve = FindCurve(id);
    if (!curve) {
        m_FlowPlot->m_Zoomer->setCurrentCurve(nullptr);
        return false;
    }
    // Re-attaching moves the curve after the plot's other items of the same z, so it is drawn on
    // top of them.
    curve->detach();
    curve->attach(m_FlowPlot);
    m_FlowPlot->m_Zoomer->setCurrentCurve(curve);
    return true;
}

void XFlowViewerDialog::ReplotCurve(int StationID)
{
    // Runs on the data table's edit signal. Ids below 1 are ignored.
    if (StationID < 1 || !m_FlowPlot)
        return;
    const QString id = QString::number(StationID);
    RemoveCurve(id);
    const SWStationData* station = collectionStation(id);
    // A selected and displayed station whose switch is off loses its curve and gets none back.
    if (station && station->Selected && station->Displayed) {
        SWStationData& held = *collectionStation(id);
        if (curveSwitch(held))
            PlotWell(id);
    } else if (id == m_CurrentStationID) {
        // The current station's black curve follows the edited record too.
        RemoveCurrentCurves();
        PlotCurrentCurve(id, nullptr);
    }
    // The edited station's curve is brought forward and becomes the zoomer's current curve.
    HighlightCurve(id);
    m_FlowPlot->replot();
}

void XFlowViewerDialog::UpdateAxisScales()
{
    if (!m_Collection || !m_FlowPlot)
        return;
    markFlowChartModified();
    chartOptions& o = options();
    // The measured ranges are stored in the options first, so the options dialog can show them.
    const DataRanges ranges = dataRanges(o);
    o.m_AllY0 = ranges.periodLow;
    o.m_AllY1 = ranges.periodHigh;
    o.m_DataX0 = ranges.x0;
    o.m_DataX1 = ranges.x1;
    o.m_DataY0 = ranges.allLow;
    o.m_DataY1 = ranges.allHigh;

    // Without a current time period, mode 0 takes the range of all data.
    bool take = true;
    double low = ranges.x0;
    double high = ranges.x1;
    if (o.m_XRangeMode == 0 && ranges.havePeriod) {
        low = o.m_PeriodX0;
        high = o.m_PeriodX1;
    } else if (o.m_XRangeMode == 2) {
        // Mode 2 keeps the user's x range and takes the data range only while both bounds are
        // still 0. Any mode other than 0 and 2 always takes the full data range.
        take = o.m_X0 == 0.0 && o.m_X1 == 0.0;
    }
    if (take) {
        o.m_X0 = low;
        o.m_X1 = high;
        o.m_StepX = WellChartAxes::dayStep(low, high);
    }
    m_FlowPlot->setAxisScale(QwtPlot::xBottom, o.m_X0, o.m_X1, o.m_StepX * kFlowSecondsPerDay);

    // A fixed y range is used only in mode 1, with at least one bound nonzero and a step other
    // than -1. Equal bounds are widened by 1, so 5 to 5 becomes 5 to 6.
    if (o.m_YRangeMode == 1 && !(o.m_Y0 == 0.0 && o.m_Y1 == 0.0) && o.m_StepY != -1.0) {
        if (o.m_Y1 == o.m_Y0)
            o.m_Y1 += 1.0;
        m_FlowPlot->setAxisScale(QwtPlot::yLeft, o.m_Y0, o.m_Y1, o.m_StepY);
        return;
    }
    // The automatic y range follows the time period in x mode 0 and all data in the other modes.
    const bool period = o.m_XRangeMode == 0;
    applyAutomaticLeftScale(o, period ? ranges.periodLow : ranges.allLow, period ? ranges.periodHigh : ranges.allHigh);
}

void XFlowViewerDialog::RefreshChart()
{
    // The scales are set before the zoom reset, so the zoom base is the new scales.
    UpdateAxisScales();
    ReplotAndResetZoom();
}

void XFlowViewerDialog::ShowDubiousDataClicked()
{
    if (!m_Collection || !m_FlowPlot)
        return;
    // The choice is saved to the options, and every curve is redrawn because flowSamples reads the
    // box.
    options().m_ShowDubiousData = cbShowDubiousData->isChecked();
    SeriesFetchScope operation;
    RemoveAllCurves();
    PlotAllCurves(true);
    RemoveCurrentCurves();
    PlotCurrentCurve(m_CurrentStationID, nullptr);
    UpdateAxisScales();
    m_FlowPlot->replot();
    resetZoomBase();
    // If the current station is drawn only as the black curve, FindCurve finds nothing and the
    // zoomer gets no current curve.
    m_FlowPlot->m_Zoomer->setCurrentCurve(FindCurve(m_CurrentStationID));
}

void XFlowViewerDialog::Options_Clicked()
{
    if (!m_Collection || !m_FlowPlot)
        return;
    chartOptions& o = options();
    HydrographOptionDialog dialog(this, QString(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    dialog.SetData(&o);
    // A cancelled dialog leaves the options and the chart unchanged.
    if (dialog.exec() != QDialog::Accepted)
        return;
    SeriesFetchScope operation;
    markFlowChartModified();
    dialog.GetData(&o);

    ChartOptionsLook::applyLook(m_FlowPlot, o, flowAxisFont(QStringLiteral("Arial")));
    // The dialog's scales go on the axes at once. The UpdateAxisScales call further down may then
    // replace them, depending on the range modes.
    m_FlowPlot->setAxisScale(QwtPlot::xBottom, o.m_X0, o.m_X1, o.m_StepX * kFlowSecondsPerDay);
    if (o.m_Y1 == o.m_Y0)
        o.m_Y1 += 1.0;
    m_FlowPlot->setAxisScale(QwtPlot::yLeft, o.m_Y0, o.m_Y1, o.m_StepY);
    const int size = optionsSymbolSize(o.m_SymbolSize);
    for (XPlotCurve* curve : qAsConst(m_Curves)) {
        if (const QwtSymbol* old = curve->symbol())
            curve->setSymbol(new QwtSymbol(QwtSymbol::Rect, old->brush(), old->pen(), QSize(size, size)));
    }

    UpdateAxisScales();
    m_FlowPlot->replot();
    resetZoomBase();
    // The table is refilled with the new options even though the station has not changed.
    PopulateData(m_CurrentStationID, true);
}

void XFlowViewerDialog::TimePeriodChanged()
{
    if (!m_Collection || !m_FlowPlot)
        return;
    SeriesFetchScope operation;
    // The wait cursor is set and restored only when no override cursor was already active, so an
    // outer caller's cursor is left alone.
    const bool cursor = !QApplication::overrideCursor();
    if (cursor)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    RemoveAllCurves();
    RemoveCurrentCurves();
    PlotAllCurves(true);
    PlotCurrentCurve(m_CurrentStationID, nullptr);

    chartOptions& o = options();
    // The y title is rewritten in the user's unit of the flow type before it goes on the axis.
    o.m_TitleY = XFlowPlot::titleInUserUnit(o.m_TitleY, m_FlowType);
    QwtText yTitle(o.m_TitleY);
    yTitle.setFont(flowAxisFont(QStringLiteral("Helvetica")));
    m_FlowPlot->setAxisTitle(QwtPlot::yLeft, yTitle);

    // The scales are updated after the curves are redrawn, then the zoom base is reset, the table
    // is refilled and the current station's curve is brought forward.
    UpdateAxisScales();
    m_FlowPlot->replot();
    resetZoomBase();
    PopulateData(m_CurrentStationID, true);
    HighlightCurve(m_CurrentStationID);
    if (cursor)
        QApplication::restoreOverrideCursor();
}
