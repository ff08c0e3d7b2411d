// The chart side of the surface-water quality viewer: a quality curve (left axis) and, on request,
// a flow curve (right axis) per switched-on station, the black curves of a current station that is
// not selected, finding, highlighting and removing curves, the scaling of the three axes into the
// collection's quality chart options, the options dialog, the dubious box and the time period.
#include "layers/surfacewater/XSWQViewerDialog.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "charts/ChartOptionsLook.h"
#include "charts/HydrographOptionDialog.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/XViewerCurves.h"
#include "charts/chartOptions.h"
#include "framework/XQwtWeedingCurveFitter.h"
#include "layers/surfacewater/VSWStation.h"
#include "layers/surfacewater/XFlowViewerDialog.h"
#include "layers/surfacewater/XSWQPlot.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "layers/wells/WellChartAxes.h"
#include "service/DBSWFlowData.h"
#include "service/DBSWQData.h"
#include "service/SeriesFetchScope.h"

#include <QComboBox>

#include <qwt_symbol.h>

#include <cmath>
#include <limits>

namespace {
// Option steps are in days while the date axis runs in seconds, so a 7-day step becomes 604800.
constexpr double kSWQSecondsPerDay = 86400.0;
constexpr double kSWQNoValue = -999998.99;          // results at or below are the no-data value

// Every chart step below calls this because each one may write into the collection's chart
// options. It does nothing when no application data exists.
void markSWQChartModified()
{
    if (g_AppData)
        g_AppData->m_Modified = true;
}

// The power of ten of a fixed range's span: its exponent truncated toward zero; 0 for an empty span
// (whose logarithm does not exist), 1 for a reversed one.
double swqFixedPower(double low, double high)
{
    const double span = high - low;
    // For example, a span of 250 gives log10 2.4, truncated to 2, so the power is 100. A span of
    // 0.05 gives -1.3, truncated to -1, so the power is 0.1.
    const double exponent = span > 0.0 ? std::trunc(std::log10(span)) : span == 0.0 ? 0.0 : 1.0;
    return std::pow(10.0, exponent);
}

// Marking the curve secondary is what lets FindCurve(qualityOnly) skip it and FindFlowCurve find
// it. The curve goes on the right axis, and the Fitted attribute makes Qwt draw the points passed
// through the fitter at tolerance 2.0.
void swqFinishFlowCurve(XPlotCurve* curve, const QVector<QPointF>& samples, QwtPlot* plot)
{
    curve->m_Secondary = true;
    curve->setYAxis(QwtPlot::yRight);
    curve->setSamples(samples);
    curve->setStyle(QwtPlotCurve::Lines);
    auto* fitter = new XQwtWeedingCurveFitter(1.0);
    fitter->setTolerance(2.0);
    curve->setCurveFitter(fitter);
    curve->setCurveAttribute(QwtPlotCurve::Fitted, true);
    curve->attach(plot);
}
} // namespace

QString XSWQViewerDialog::leftAxisTitle(int unitID, const QString& unit)
{
    // Unit ids 11 and 63 give a title without the unit. Any id without a case gives "Measured
    // Value [unit]".
    switch (unitID) {
    case 6:
    case 8:
        return QStringLiteral("Concentration [") + unit + QStringLiteral("]");
    case 9:
    case 10:
        return QStringLiteral("Degrees [") + unit + QStringLiteral("]");
    case 11:
        return QStringLiteral("Measured Value [-]");
    case 14:
        return QStringLiteral("Radioactivity [") + unit + QStringLiteral("]");
    case 15:
        return QStringLiteral("Oder units [") + unit + QStringLiteral("]");
    case 63:
        return QStringLiteral("Assesment [-]");
    default:
        return QStringLiteral("Measured Value [") + unit + QStringLiteral("]");
    }
}

chartOptions& XSWQViewerDialog::options() const
{
    // This is the collection's own object, not a copy, so scaling results written here persist
    // with the collection. The collection must exist: this does not check m_Collection.
    return m_Collection->m_WaterParameterChartOptions;
}

DBSWQData* XSWQViewerDialog::GetStationData(QString id)
{
    // Returns null without a collection, for an empty id, or for an id whose station the
    // collection does not hold.
    if (!m_Collection || id.isEmpty() || !collectionStation(id))
        return nullptr;
    // The analyte id is looked up by the shown name, so an empty combo or an unlisted name gives
    // an empty id and no data.
    const QString analyteID = m_AnalyteIDs.value(cbAnalyte->currentText());
    if (analyteID.isEmpty())
        return nullptr;
    // The series fetched for the current parameter is used as it is; another is fetched anew.
    DBSWQData* held = m_Collection->m_SWQDataCache.value(id);
    // The cached series is compared by number, so an id text of "17" matches a held analyte id of
    // 17.
    if (held && held->m_AnalyteID == analyteID.toInt())
        return held;
    return m_Collection->GetSWQData(id, analyteID, true);
}

QVector<QPointF> XSWQViewerDialog::qualitySamples(const DBSWQData& data, QVector<int>* ids) const
{
    // A method of "0" keeps every measurement method. Any other value keeps only records of that
    // method.
    const QString method = options().m_ParameterID;
    const bool withDubious = cbShowDubiousData->isChecked();
    QVector<QPointF> samples;
    for (const SWQRecord* record : data.m_Records) {
        if (method != QLatin1String("0") && record->MeasurementMethod != method)
            continue;
        if (record->IsDubious != 0 && !withDubious)
            continue;
        // Dates are stored in milliseconds and the axis uses seconds, hence the division by 1000.
        // The ids are appended in step with the samples, so sample i has result id i.
        samples << QPointF(record->MeasurementDateTime / 1000.0, record->Result <= kSWQNoValue ? 0.0 : record->Result);
        if (ids)
            *ids << record->SampleResultID;
    }
    return samples;
}

QVector<QPointF> XSWQViewerDialog::flowSamples(const QString& id) const
{
    QVector<QPointF> samples;
    // A kind of 0 or below means no flow curve is wanted. Otherwise only records whose flow type
    // equals the kind are kept.
    const int kind = options().m_AuxCurve;
    if (kind <= 0 || !m_Collection)
        return samples;
    const DBSWFlowData* data = m_Collection->GetFlowData(id);
    if (!data)
        return samples;
    const bool withDubious = cbShowDubiousData->isChecked();
    for (const FlowRecord* record : data->m_Records) {
        if (record->FlowTypeID != kind || (record->IsDubious != 0 && !withDubious))
            continue;
        samples << QPointF(record->MeasurementDateTime / 1000.0, record->FlowValue);
    }
    return samples;
}

XPlotCurve* XSWQViewerDialog::CreateCurve(QString id)
{
    // Marks the options modified even when no curve results.
    markSWQChartModified();
    DBSWQData* data = GetStationData(id);
    SWStationData* station = collectionStation(id);
    if (!data || !station || !m_SWQPlot)
        return nullptr;
    QVector<int> ids;
    const QVector<QPointF> samples = qualitySamples(*data, &ids);
    // When every result is filtered out, no curve is made; FindCurve then returns null for the
    // station and it cannot become current.
    if (samples.isEmpty())
        return nullptr;

    const int size = XFlowViewerDialog::newSymbolSize(options().m_SymbolSize);
    const QPen pen(QBrush(station->SWQLineColor, Qt::SolidPattern), 1.0, Qt::SolidLine);
    auto* symbol = new QwtSymbol(static_cast<QwtSymbol::Style>(toQwtSymbolStyle(station->SWQSymbol)),
                                 QBrush(station->SWQSymbolColor, Qt::SolidPattern), pen, QSize(size, size));
    // The curve's title is the station id; FindCurve and FindFlowCurve match curves by it.
    auto* curve = new XPlotCurve(id);
    curve->setPen(pen);
    curve->setSymbol(symbol);
    curve->setSamples(samples);
    // Registers the result ids with the curve, in the same order as the samples.
    curve->setSampleIds(ids.constData(), ids.size());
    curve->setStyle(QwtPlotCurve::Lines);
    curve->attach(m_SWQPlot);
    // Results that need attention carry a cross, dubious or not. (AuxCode carries the attention flag.)
    const QString method = options().m_ParameterID;
    for (const SWQRecord* record : data->m_Records) {
        // Markers follow the method filter but not the dubious box. A dubious result hidden from
        // the line therefore still shows its cross.
        if (record->AuxCode == 0 || (method != QLatin1String("0") && record->MeasurementMethod != method))
            continue;
        curve->AddMarker(record->SampleResultID, record->MeasurementDateTime / 1000.0,
                         record->Result <= kSWQNoValue ? 0.0 : record->Result, QwtSymbol::XCross);
    }
    // Kept in m_Curves, the list the find, remove and highlight code walks.
    m_Curves << curve;
    return curve;
}

XPlotCurve* XSWQViewerDialog::CreateFlowCurve(QString id)
{
    markSWQChartModified();
    SWStationData* station = collectionStation(id);
    const QVector<QPointF> samples = flowSamples(id);
    if (!station || samples.isEmpty() || !m_SWQPlot)
        return nullptr;
    auto* curve = new XPlotCurve(id);
    // Uses the station's line colour, like its quality curve, but dotted so the two can be told
    // apart.
    curve->setPen(QPen(QBrush(station->SWQLineColor, Qt::SolidPattern), 1.0, Qt::DotLine));
    swqFinishFlowCurve(curve, samples, m_SWQPlot);
    m_Curves << curve;
    return curve;
}

XPlotCurve* XSWQViewerDialog::PlotWell(QString id)
{
    // Only the quality curve is returned. The flow curve may exist even when the result is null.
    CreateFlowCurve(id);
    return CreateCurve(id);
}

void XSWQViewerDialog::CreateAllCurves()
{
    if (!m_Collection)
        return;
    bool cursor = XUtility::setWaitCursor();
    // The ids first: fetching lets events run.
    QStringList ids;
    // Only stations that are selected, displayed and switched on for quality get curves. Each gets
    // both kinds.
    for (auto it = m_Collection->m_Stations.cbegin(); it != m_Collection->m_Stations.cend(); ++it) {
        if (it->Selected && it->Displayed && it->SWQShown)
            ids << QString::number(it->SWStationID);
    }
    for (const QString& id : qAsConst(ids)) {
        CreateCurve(id);
        CreateFlowCurve(id);
    }
    // Restores the cursor according to what setWaitCursor reported.
    XUtility::restoreCursor(cursor);
}

void XSWQViewerDialog::CreateCurrentCurve(QString id, DBSWQData* data)
{
    // Only one black quality curve exists at a time, so callers remove the current curves before
    // asking for new ones. Selected stations are skipped below.
    if (m_ActiveCurve || !m_SWQPlot || id.isEmpty())
        return;
    const SWStationData* station = collectionStation(id);
    if (station && station->Selected)
        return;
    if (!data)
        data = GetStationData(id);
    if (!data)
        return;
    markSWQChartModified();
    const QVector<QPointF> samples = qualitySamples(*data, nullptr);
    if (samples.isEmpty())
        return;

    const int size = XFlowViewerDialog::newSymbolSize(options().m_SymbolSize);
    auto* curve = new XPlotCurve(id);
    // The black curve cannot be picked and is not put in m_Curves, so FindCurve never returns it.
    curve->m_Pickable = false;
    curve->setSymbol(new QwtSymbol(QwtSymbol::Rect, QBrush(Qt::white), QPen(QBrush(Qt::black), 1.0, Qt::SolidLine),
                                   QSize(size, size)));
    curve->setPen(QPen(QBrush(Qt::black, Qt::SolidPattern), 2.0, Qt::SolidLine));
    curve->setSamples(samples);
    curve->setStyle(QwtPlotCurve::Lines);
    curve->attach(m_SWQPlot);
    m_ActiveCurve = curve;
    rescaleUnlessShown(curve);
}

void XSWQViewerDialog::CreateCurrentFlowCurve(QString id)
{
    // The flow counterpart of the black curve. It follows the same single-curve rule and the same
    // skipping of selected stations.
    if (m_ActiveSecondaryCurve || !m_SWQPlot || id.isEmpty())
        return;
    const SWStationData* station = collectionStation(id);
    if (station && station->Selected)
        return;
    const QVector<QPointF> samples = flowSamples(id);
    if (samples.isEmpty())
        return;
    markSWQChartModified();
    auto* curve = new XPlotCurve(id);
    curve->m_Pickable = false;
    curve->setPen(QPen(QBrush(Qt::black, Qt::SolidPattern), 2.0, Qt::DotLine));
    swqFinishFlowCurve(curve, samples, m_SWQPlot);
    m_ActiveSecondaryCurve = curve;
}

XPlotCurve* XSWQViewerDialog::FindCurve(QString id, bool qualityOnly) const
{
    for (XPlotCurve* curve : m_Curves) {
        // Returns the first curve in m_Curves order titled with the id. With qualityOnly false,
        // that may be the station's flow curve.
        if (curve->title().text() == id && !(qualityOnly && curve->m_Secondary))
            return curve;
    }
    return nullptr;
}

XPlotCurve* XSWQViewerDialog::FindFlowCurve(QString id) const
{
    for (XPlotCurve* curve : m_Curves) {
        if (curve->title().text() == id && curve->m_Secondary)
            return curve;
    }
    return nullptr;
}

bool XSWQViewerDialog::SetCurrentCurve(QString id)
{
    if (!m_SWQPlot)
        return false;
    markSWQChartModified();
    XScrollZoomer* zoomer = m_SWQPlot->m_Zoomer;
    XPlotCurve* flow = FindFlowCurve(id);
    if (flow) {
        // Each found curve is detached and attached again to the plot before the zoomer is told of
        // it.
        flow->detach();
        flow->attach(m_SWQPlot);
    }
    zoomer->setCurrentSecondaryCurve(flow);
    XPlotCurve* curve = FindCurve(id, false);
    if (curve) {
        curve->detach();
        curve->attach(m_SWQPlot);
    }
    zoomer->setCurrentCurve(curve);
    // Returns true when FindCurve found any curve for the station, flow curves included.
    return curve != nullptr;
}

void XSWQViewerDialog::RemoveCurves(QStringList ids)
{
    // The base does the removal; the replot makes it visible.
    XSWStationViewerDialog::RemoveCurves(ids);
    if (m_SWQPlot)
        m_SWQPlot->replot();
}

void XSWQViewerDialog::ReplotCurve(int StationID)
{
    if (!m_SWQPlot)
        return;
    const QString id = QString::number(StationID);
    // Removes the station's curves, then rebuilds them only if the station is still selected,
    // displayed and switched on.
    RemoveCurve(id);
    const SWStationData* station = collectionStation(id);
    if (station && station->Selected && station->Displayed && station->SWQShown) {
        CreateFlowCurve(id);
        CreateCurve(id);
    } else if (id == m_CurrentStationID) {
        // The current station's black curve follows the edited record too.
        RemoveCurrentCurves();
        CreateCurrentCurve(id, nullptr);
        CreateCurrentFlowCurve(id);
    }
    SetCurrentCurve(id);
    m_SWQPlot->replot();
}

void XSWQViewerDialog::UpdateAxisScales()
{
    if (!m_Collection || !m_SWQPlot)
        return;
    markSWQChartModified();
    chartOptions& o = options();
    DataRanges ranges = dataRanges(o);
    // With no data range at all, the period range is used. A single value such as 5 to 5 becomes 0
    // to 10.
    if (ranges.allLow == 0.0 && ranges.allHigh == 0.0) {
        ranges.allLow = ranges.periodLow;
        ranges.allHigh = ranges.periodHigh;
    } else if (ranges.allLow == ranges.allHigh) {
        ranges.allLow = 0.0;
        ranges.allHigh *= 2.0;
    }
    // The data extents are stored apart from the axis ends so the options dialog can show them.
    o.m_DataX0 = ranges.x0;
    o.m_DataX1 = ranges.x1;
    o.m_DataY0 = ranges.allLow;
    o.m_DataY1 = ranges.allHigh;

    // Without a current time period, mode 0 takes the range of all data.
    const bool periodMode = o.m_XRangeMode == 0 && ranges.havePeriod;
    // Mode 2 keeps the user's fixed dates. A zero end is filled from the data, and a step of -1
    // means the day step is computed.
    if (o.m_XRangeMode == 2) {
        if (o.m_X0 == 0.0)
            o.m_X0 = ranges.x0;
        if (o.m_X1 == 0.0)
            o.m_X1 = ranges.x1;
        if (o.m_StepX == -1.0)
            o.m_StepX = WellChartAxes::dayStep(o.m_X0, o.m_X1);
    } else {
        o.m_X0 = periodMode ? o.m_PeriodX0 : ranges.x0;
        o.m_X1 = periodMode ? o.m_PeriodX1 : ranges.x1;
        o.m_StepX = WellChartAxes::dayStep(o.m_X0, o.m_X1);
    }
    m_SWQPlot->setAxisScale(QwtPlot::xBottom, o.m_X0, o.m_X1, o.m_StepX * kSWQSecondsPerDay);

    // In fixed mode the ends are rounded outward to the power of the span. For example, 3 to 247
    // has a power of 100 and gives an axis from 0 to 300.
    if (o.m_YRangeMode == 1 && !(o.m_Y0 == 0.0 && o.m_Y1 == 0.0) && o.m_StepY != -1.0) {
        const double p = swqFixedPower(o.m_Y0, o.m_Y1);
        m_SWQPlot->setAxisScale(QwtPlot::yLeft, std::floor(o.m_Y0 / p) * p, std::ceil(o.m_Y1 / p) * p, o.m_StepY);
        return;
    }
    // Otherwise the left scale is automatic, over the period range in period mode and over all
    // data ranges elsewhere.
    applyAutomaticLeftScale(o, periodMode ? ranges.periodLow : ranges.allLow,
                            periodMode ? ranges.periodHigh : ranges.allHigh);
}

void XSWQViewerDialog::UpdateRightAxisScale()
{
    if (!m_Collection || !m_SWQPlot)
        return;
    chartOptions& o = options();
    // A flow kind of 1 takes the first right-axis title; any other kind, 0 included, takes the
    // second.
    m_SWQPlot->setAxisTitle(QwtPlot::yRight, o.m_AuxCurve == 1 ? o.m_TitleYRight1 : o.m_TitleYRight2);

    double fromMs = -std::numeric_limits<double>::infinity();
    double toMs = std::numeric_limits<double>::infinity();
    // Fixed dates are in seconds and flow dates in milliseconds. Mode 1 leaves the window
    // unbounded. Other modes use the current time period when the callback provides one.
    if (o.m_XRangeMode == 2) {
        fromMs = o.m_X0 * 1000.0;
        toMs = o.m_X1 * 1000.0;
    } else if (o.m_XRangeMode != 1 && XViewerCurves::s_CurrentTimePeriod) {
        double startMs = 0.0;
        double endMs = 0.0;
        if (XViewerCurves::s_CurrentTimePeriod(&startMs, &endMs)) {
            fromMs = startMs;
            toMs = endMs;
        }
    }

    const bool withDubious = cbShowDubiousData->isChecked();
    const bool pickedHere = g_AppData && m_Item && g_AppData->m_SelectedItem
        && g_AppData->m_SelectedItem == static_cast<VObject*>(m_Item->m_CollectionVisual);
    // The ids first: fetching a station's flows processes events, user input included, and a
    // station removed from the display meanwhile must not be walked into or counted.
    QStringList ids;
    // The flow-kind test sits in the loop condition, so no station is collected when no flow is
    // shown. The station picked on this layer counts even when it is not selected.
    for (auto it = m_Collection->m_Stations.cbegin(); o.m_AuxCurve > 0 && it != m_Collection->m_Stations.cend();
         ++it) {
        const QString id = QString::number(it->SWStationID);
        const bool picked = pickedHere && g_AppData->m_SelectedFeatureID == id;
        if (it->SWQShown && ((it->Selected && it->Displayed) || picked))
            ids << id;
    }
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    for (const QString& id : qAsConst(ids)) {
        const DBSWFlowData* data = m_Collection->GetFlowData(id);
        if (!data || !collectionStation(id))
            continue;
        for (const FlowRecord* record : data->m_Records) {
            if (record->FlowTypeID != o.m_AuxCurve || (record->IsDubious != 0 && !withDubious))
                continue;
            if (record->MeasurementDateTime < fromMs || record->MeasurementDateTime > toMs)
                continue;
            low = std::min(low, record->FlowValue);
            high = std::max(high, record->FlowValue);
        }
    }
    // With no flow in the window, the range falls back to 0, which the next step widens to 0 to 1.
    if (low > high) {
        low = 0.0;
        high = 0.0;
    }
    if (low == high)
        high = low + 1.0;
    // For example, flows of 12 to 480 give a power of 100, a scale of 0 to 500, and a step of
    // ceil(500 / 10 / 50) × 50 = 50.
    const double p = std::pow(10.0, std::trunc(std::log10(high - low)));
    const double lo = std::floor(low / p) * p;
    const double hi = std::ceil(high / p) * p;
    const double step = std::ceil((hi - lo) / 10.0 / (p / 2.0)) * (p / 2.0);
    o.m_DataYRight0 = lo;
    o.m_DataYRight1 = hi;

    // Fixed mode rounds the user's ends as the left axis does. The automatic result is written
    // back only when the scale is automatic.
    if (o.m_YRightRangeMode == 1 && !(o.m_YRight0 == 0.0 && o.m_YRight1 == 0.0) && o.m_StepYRight != -1.0) {
        const double fixed = swqFixedPower(o.m_YRight0, o.m_YRight1);
        m_SWQPlot->setAxisScale(QwtPlot::yRight, std::floor(o.m_YRight0 / fixed) * fixed,
                                std::ceil(o.m_YRight1 / fixed) * fixed, o.m_StepYRight);
        return;
    }
    m_SWQPlot->setAxisScale(QwtPlot::yRight, lo, hi, step);
    o.m_YRight0 = lo;
    o.m_YRight1 = hi;
    o.m_StepYRight = step;
}

void XSWQViewerDialog::RefreshChart()
{
    if (!m_SWQPlot)
        return;
    if (m_SWQPlot->title().text() == QLatin1String("Groundwater Quality") && cbAnalyte->currentIndex() >= 0)
        Analyte_Clicked(cbAnalyte->currentIndex());
    // Rescales, then resets the zoom so the zoom base matches the new scale.
    UpdateAxisScales();
    ReplotAndResetZoom();
}

void XSWQViewerDialog::ShowDubiousDataClicked()
{
    if (!m_Collection || !m_SWQPlot)
        return;
    // The box state is saved in the options. One fetch scope covers every rebuild below, so a
    // station whose series failed is not fetched again.
    options().m_ShowDubiousData = cbShowDubiousData->isChecked();
    SeriesFetchScope operation;
    RemoveAllCurves();
    CreateAllCurves();
    RemoveCurrentCurves();
    CreateCurrentCurve(m_CurrentStationID, nullptr);
    CreateCurrentFlowCurve(m_CurrentStationID);
    UpdateAxisScales();
    m_SWQPlot->replot();
    // The zoom base is reset only after the first replot, so it takes the freshly set scales.
    resetZoomBase();
    m_SWQPlot->m_Zoomer->setCurrentCurve(FindCurve(m_CurrentStationID, false));
    m_SWQPlot->replot();
}

void XSWQViewerDialog::TimePeriodChanged()
{
    if (!m_SWQPlot)
        return;
    UpdateAxisScales();
    // Selected values are cleared because the new period may no longer show them.
    for (XPlotCurve* curve : qAsConst(m_Curves))
        curve->ClearSelectedValue(false);
    m_SWQPlot->replot();
    m_SWQPlot->m_Zoomer->setZoomBase(true);
}

void XSWQViewerDialog::Options_Clicked()
{
    if (!m_Collection || !m_SWQPlot)
        return;
    chartOptions& o = options();
    HydrographOptionDialog dialog(this, QString(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                                       | Qt::WindowCloseButtonHint);
    dialog.cbAuxCurve->setEnabled(true);
    // The three flow choices are filled in before SetData, which is given the stored options.
    dialog.cbAuxCurve->clear();
    dialog.cbAuxCurve->addItems({ tr("None"), tr("Stream Flow"), tr("Effluent/Water Supply") });
    dialog.SetData(&o);
    // On cancel, the options stay as they were.
    if (dialog.exec() != QDialog::Accepted)
        return;
    SeriesFetchScope operation;
    markSWQChartModified();
    dialog.GetData(&o);

    ChartOptionsLook::applyLook(m_SWQPlot, o, QFont(QStringLiteral("Arial"), 8));
    m_SWQPlot->setAxisScale(QwtPlot::xBottom, o.m_X0, o.m_X1, o.m_StepX * kSWQSecondsPerDay);
    // Equal left-axis ends are widened by 1 so the axis has a span.
    if (o.m_Y1 == o.m_Y0)
        o.m_Y1 += 1.0;
    m_SWQPlot->setAxisScale(QwtPlot::yLeft, o.m_Y0, o.m_Y1, o.m_StepY);

    UpdateAxisScales();
    UpdateRightAxisScale();
    m_SWQPlot->replot();
    // Curves are rebuilt because the options may change the flow kind, the symbol size and the
    // right axis. The table follows.
    RemoveAllCurves();
    CreateAllCurves();
    m_SWQPlot->m_Zoomer->setZoomBase(true);
    m_SWQPlot->enableAxis(QwtPlot::yRight, o.m_AuxCurve > 0);
    PopulateData(m_CurrentStationID, true);
}
