// The curves of the surface-water dashboard: the point lists of a station's flows and quality
// results on the dashboards' time axis (seconds since 1970), the curve builders that fit the
// ranges of the charts they first fill, the insertion of charts and the redraws after a change.
#include "layers/dashboards/QuorvelSurfaceWaterCharts.h"

#include "app/UserData.h"
#include "app/XUtility.h"
#include "app/ZPoint2D.h"
#include "charts/TableViewDialog.h"
#include "charts/XChart.h"
#include "layers/dashboards/DashboardExtent.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "service/DBSWFlowData.h"
#include "service/DBSWQData.h"

#include <QCheckBox>
#include <QPointer>

#include <qcustomplot.h>

#include <cfloat>

namespace {
// A result exactly equal to this value is drawn at zero.
constexpr double SWDashboardNoValue = -999999.0;

QString flowAxisLabel(int flowType)
{
    // Without a current user, unit system 1 is assumed. Any system other than 1 or 2 gets an empty
    // label, which drawFlowCurves leaves unset.
    const int system = g_CurrentUser ? g_CurrentUser->m_UnitSystemID : 1;
    if (system == 1)
        return flowType == 2 ? QStringLiteral("Effluent Flow Rate [MGD]") : QStringLiteral("Stream Flow Rate [cfs]");
    if (system == 2)
        return flowType == 2 ? QStringLiteral("Effluent Flow Rate [m^3/sec]")
                             : QStringLiteral("Stream Flow Rate [m^3/sec]");
    return QString();
}

// Only flow type 2 is effluent. Every other type maps to discharge.
int chartKindOfFlow(int flowType)
{
    return flowType == 2 ? XEnum::ctEffluent : XEnum::ctSWF;
}
} // namespace

// --- Points ---

QList<ZPoint2D> QuorvelSurfaceWaterCharts::flowPoints(const QString& stationID, int flowType)
{
    QList<ZPoint2D> points;
    const SWStationData* record = site(stationID);
    if (!record)
        return points;
    // The record is read before the fetch, which processes events: a station removed from the
    // display meanwhile takes its record along.
    const QString id = QString::number(record->SWStationID);
    // Effluent uses the station's effluent factor, and every other type uses the flow factor.
    const std::optional<double> factor
        = flowType == 2 ? record->GetEffluentUnitFactor() : record->GetFlowUnitFactor();
    // A unit pair the conversion table lacks draws nothing rather than unconverted values.
    if (!factor)
        return points;
    // One fetch holds both flow types, and the loop keeps only the requested FlowTypeID. Dubious
    // flows are kept only when the checkbox is ticked.
    const DBSWFlowData* data = m_Collection->GetFlowData(id);
    if (!data)
        return points;
    const bool dubious = cbShowDubiousData->isChecked();
    const double offset = DashboardExtent::epochOffset();
    for (const FlowRecord* flow : qAsConst(data->m_Records)) {
        if (flow->FlowTypeID != flowType || (flow->IsDubious && !dubious))
            continue;
        points << ZPoint2D(flow->MeasurementDateTime / 1000.0 - offset, flow->FlowValue * *factor);
    }
    return points;
}

QList<ZPoint2D> QuorvelSurfaceWaterCharts::DischargePoints(const QString& stationID)
{
    return flowPoints(stationID, 1);
}

QList<ZPoint2D> QuorvelSurfaceWaterCharts::EffluentPoints(const QString& stationID)
{
    return flowPoints(stationID, 2);
}

QList<ZPoint2D> QuorvelSurfaceWaterCharts::SWQPoints(
    const QString& stationID, const QString& analyteID, const QString& methodID)
{
    QList<ZPoint2D> points;
    const SWStationData* record = site(stationID);
    if (!record)
        return points;
    // Method "0" below keeps results of every measurement method.
    DBSWQData* data = m_Collection->GetSWQData(QString::number(record->SWStationID), analyteID, true);
    if (!data)
        return points;
    const bool dubious = cbShowDubiousData->isChecked();
    const double offset = DashboardExtent::epochOffset();
    for (const SWQRecord* result : qAsConst(data->m_Records)) {
        if (methodID != QLatin1String("0") && result->MeasurementMethod != methodID)
            continue;
        if (result->IsDubious && !dubious)
            continue;
        const double value = result->Result == SWDashboardNoValue ? 0.0 : result->Result;
        points << ZPoint2D(result->MeasurementDateTime / 1000.0 - offset, value);
    }
    return points;
}

// --- Curves ---

void QuorvelSurfaceWaterCharts::drawFlowCurves(const QString& stationID, bool refitY, int flowType)
{
    const SWStationData* record = shownSite(stationID);
    // With no chart of the kind, nothing is fetched.
    if (!record || chartsOfKind(chartKindOfFlow(flowType)).isEmpty())
        return;
    const QString id = QString::number(record->SWStationID);
    // The points first: fetching them processes events, user input included, in which the station
    // may leave the display or a chart the dashboard. Both are looked up again afterwards.
    const QList<ZPoint2D> points = flowPoints(id, flowType);
    record = site(id);
    const QList<XChart*> charts = chartsOfKind(chartKindOfFlow(flowType));
    if (!record || charts.isEmpty())
        return;

    // All charts of the kind share one extent: the y ranges of charts already fitted, widened by
    // the new points. Example: a chart fitted to 0–40 with new points up to 55 gives an extent
    // reaching at least 0 to 55.
    const DashboardExtent fitted = DashboardExtent::fittedXUnion(m_ChartList);
    DashboardExtent extent;
    const QString label = flowAxisLabel(flowType);
    for (XChart* chart : qAsConst(charts)) {
        if (!label.isEmpty())
            chart->SetYAxisLabel(label);
        if (chart->m_YRangeFitted)
            extent.widenY(chart->m_Plot->yAxis->range().lower, chart->m_Plot->yAxis->range().upper);
    }
    extent.widenByPoints(points);

    for (XChart* chart : qAsConst(charts)) {
        // A station that is now selected loses the black transient curve it was drawn with as the
        // unselected current station, so it can be drawn again in its colour.
        if (record->Selected && chart->m_CurrentGraph && chart->m_CurrentGraph->objectName() == id)
            chart->RemoveGraph(id);
        addFittedSiteGraph(chart, *record, points, extent, fitted, refitY);
    }
    YAxisRangeChanged();
    // The open data tables last: refilling one fetches flows, which processes events; a chart
    // removed meanwhile is passed over.
    const QList<QPointer<XChart>> tables(charts.cbegin(), charts.cend());
    for (const QPointer<XChart>& chart : tables) {
        if (chart && chart->m_DataTable && chart->m_DataTable->isVisible())
            DisplayData(chart);
    }
}

void QuorvelSurfaceWaterCharts::DrawDischargeCurves(const QString& stationID, bool refitY)
{
    drawFlowCurves(stationID, refitY, 1);
}

void QuorvelSurfaceWaterCharts::DrawEffluentCurves(const QString& stationID, bool refitY)
{
    drawFlowCurves(stationID, refitY, 2);
}

void QuorvelSurfaceWaterCharts::DrawSWQCurves(const QString& stationID, bool refitY)
{
    const SWStationData* record = shownSite(stationID);
    if (!record)
        return;
    const QString id = QString::number(record->SWStationID);
    drawQualityCurves(
        XEnum::ctSWQ, id, record->Selected, refitY,
        [this, &id](const QString& analyte, const QString& method) { return SWQPoints(id, analyte, method); },
        [this, record](XChart* chart, const QString&, const QList<ZPoint2D>& points, bool) {
            addSiteGraph(chart, *record, points);
        });
}

// --- Inserting charts ---

XChart* QuorvelSurfaceWaterCharts::insertFlowChart(int index, int flowType)
{
    const int kind = chartKindOfFlow(flowType);
    XChart* chart = CreateChart(chartName(kind), kind);
    m_ChartSplitter->insertWidget(index, chart);
    // drawFlowCurves works on every chart of the kind, so existing charts are passed through along
    // with the new one, and refitY fits all of them.
    for (const QString& id : passSites())
        drawFlowCurves(id, true, flowType);
    return chart;
}

XChart* QuorvelSurfaceWaterCharts::InsertDischargeChart(int index)
{
    return insertFlowChart(index, 1);
}

XChart* QuorvelSurfaceWaterCharts::InsertEffluentChart(int index)
{
    return insertFlowChart(index, 2);
}

XChart* QuorvelSurfaceWaterCharts::InsertSWQChart(int index, const QString& analyteID)
{
    return insertQualityChart(
        index, XEnum::ctSWQ, analyteID, passSites(), [this](const QString& id) { DrawSWQCurves(id, true); });
}

// --- Redraws ---

void QuorvelSurfaceWaterCharts::updateChartsOfKind(int StationID, int kind)
{
    const QString id = QString::number(StationID);
    // A station the dashboard does not hold is ignored.
    if (!site(id))
        return;
    bool cursor = XUtility::setWaitCursor();
    // The station's old graphs are removed first. The redraw keeps the fitted ranges because
    // refitY is false.
    for (XChart* chart : chartsOfKind(kind))
        chart->RemoveGraph(id);
    if (kind == XEnum::ctSWQ)
        DrawSWQCurves(id, false);
    else
        drawFlowCurves(id, false, kind == XEnum::ctEffluent ? 2 : 1);
    RefreshChartSelection();
    XUtility::restoreCursor(cursor);
}

void QuorvelSurfaceWaterCharts::UpdateDischargeCharts(int StationID)
{
    updateChartsOfKind(StationID, XEnum::ctSWF);
}

void QuorvelSurfaceWaterCharts::UpdateEffluentCharts(int StationID)
{
    updateChartsOfKind(StationID, XEnum::ctEffluent);
}

void QuorvelSurfaceWaterCharts::UpdateSWQCharts(int StationID)
{
    updateChartsOfKind(StationID, XEnum::ctSWQ);
}

void QuorvelSurfaceWaterCharts::UpdateSWQChart(XChart* chart, int MeasurementMethodID)
{
    Q_UNUSED(MeasurementMethodID); // the chart's box holds the new method
    // Only this chart is redrawn for the passed sites. A null chart does nothing.
    if (chart)
        redrawChart(chart, passSites(), [this](const QString& id) { DrawSWQCurves(id, false); });
}

void QuorvelSurfaceWaterCharts::ShowDubiousChanged()
{
    if (!m_Initialized)
        return;
    // The choice is stored in the collection before redrawing, and all three chart kinds are then
    // redrawn for each listed station.
    chartShowDubiousData() = cbShowDubiousData->isChecked();
    redrawListed([this](int id) {
        UpdateDischargeCharts(id);
        UpdateSWQCharts(id);
        UpdateEffluentCharts(id);
    });
}
