// The feature operations of the chart dashboards: listing a feature, adding many with progress,
// dropping a feature's curves, switching the current feature, a feature's graph, redrawing one
// chart or all listed features, and the quality charts. Each dashboard supplies what it draws;
// the sequence is here.
#include "layers/dashboards/XChartDashboard.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "app/ZPoint2D.h"
#include "charts/TableViewDialog.h"
#include "charts/XChart.h"
#include "charts/XTableWidget.h"
#include "layers/dashboards/DashboardExtent.h"

#include <QSignalBlocker>
#include <QSplitter>

#include <qcustomplot.h>

// Filters m_ChartList by m_Type, so the charts come in creation order, not in the splitter's
// display order; the list is empty when no chart of the kind exists.
QList<XChart*> XChartDashboard::chartsOfKind(int kind) const
{
    QList<XChart*> charts;
    for (XChart* chart : qAsConst(m_ChartList)) {
        if (chart->m_Type == kind)
            charts << chart;
    }
    return charts;
}

bool XChartDashboard::addFeature(const QString& id, bool shown, const std::function<void(int row)>& fill)
{
    // A feature that is listed already is turned away before anything is marked as modified.
    if (IsFeatureListed(id))
        return false;
    if (g_AppData)
        g_AppData->m_Modified = true;
    // addFeatureRow runs the same listed check, and the feature is drawn only when its row was
    // really added and it is shown.
    const bool added = addFeatureRow(id, fill);
    if (added && shown)
        drawFeature(id);
    return added;
}

void XChartDashboard::addFeatures(const QStringList& ids, const std::function<void(const QString&)>& add)
{
    // The flag setWaitCursor returns goes back to restoreCursor, so the cursor ends up as it was
    // before.
    bool cursor = XUtility::setWaitCursor();
    // m_Loading stays set for the whole progress run and is cleared only after every id has been
    // passed to add.
    if (g_AppData)
        g_AppData->m_Loading = true;
    runWithProgress(ids, add);
    if (g_AppData)
        g_AppData->m_Loading = false;
    XUtility::restoreCursor(cursor);
}

void XChartDashboard::removeCurvesAndReplot(const QString& id)
{
    removeFeatureCurves(id);
    // This is skipped when no feature is current; when id is the current feature, its curves are
    // removed twice, which finds nothing the second time.
    if (!m_CurrentFeatureID.isEmpty())
        removeFeatureCurves(m_CurrentFeatureID);
    ReplotAllCharts();
}

void XChartDashboard::switchCurrentFeature(const QString& id, bool selected, const std::function<void()>& overlays)
{
    m_CurrentFeatureID = id;
    // The table's current-cell signal is cut so that SelectFeatureRow below does not restart the
    // data-table timer, which would end in UpdateDataTable picking the same feature again.
    disconnect(m_ControlTable, &QTableWidget::currentCellChanged, this, &XChartDashboard::ControlTableCurrentChanged);
    bool cursor = XUtility::setWaitCursor();
    // The black curves of the previous pick go before the new feature is drawn; a selected
    // feature's own curves are kept.
    dropTransientCurves(id, selected);
    drawFeature(id);
    // The selection is highlighted before the overlays run and before the replot, as
    // switchCurrentFeature's contract gives.
    RefreshChartSelection();
    if (overlays)
        overlays();
    ReplotAllCharts();
    SelectFeatureRow(id);
    XUtility::restoreCursor(cursor);
    // Qt::UniqueConnection keeps repeated switches from leaving the slot connected more than once.
    connect(m_ControlTable, &QTableWidget::currentCellChanged, this, &XChartDashboard::ControlTableCurrentChanged,
        Qt::UniqueConnection);
}

void XChartDashboard::addFeatureGraph(XChart* chart, const QString& id, const QString& name,
    const QList<ZPoint2D>& points, bool selected, const QColor& color, int symbol)
{
    // An unselected feature's graph is drawn black and remembered as m_CurrentGraph.
    // drawQualityCurves later checks that graph to remove it once the feature becomes selected.
    QCPGraph* graph = chart->AddGraph(id, name, points, selected ? color : QColor(Qt::black), symbol);
    if (graph && !selected)
        chart->m_CurrentGraph = graph;
}

void XChartDashboard::redrawChart(
    XChart* chart, const QStringList& ids, const std::function<void(const QString&)>& draw)
{
    if (!chart)
        return;
    bool cursor = XUtility::setWaitCursor();
    for (const QString& id : ids) {
        // The old graph is removed first, so each draw call starts from a chart without this
        // feature's graph.
        chart->RemoveGraph(id);
        draw(id);
    }
    RefreshChartSelection();
    XUtility::restoreCursor(cursor);
}

void XChartDashboard::redrawListed(const std::function<void(int id)>& update)
{
    bool cursor = XUtility::setWaitCursor();
    for (const QString& id : listedFeatures())
        update(id.toInt());
    RefreshChartSelection();
    XUtility::restoreCursor(cursor);
}

namespace {
// "<analyte> [<unit>]" from the project's lookup lists.
QString dashboardQualityAxisLabel(const QString& analyteID)
{
    // The chain runs from analyte id to name, to unit id, to unit name. A missing entry gives an
    // empty string, so the label can end in " []".
    const QString name = g_AppData->m_DBAnalyteList.m_IDToName.value(analyteID);
    const QString unitID = g_AppData->m_DBAnalyteUnitList.m_NameToID.value(name);
    return name + QStringLiteral(" [") + g_AppData->m_DBWQUnitList2.m_IDToName.value(unitID) + QStringLiteral("]");
}
} // namespace

XChart* XChartDashboard::insertQualityChart(int index, int kind, const QString& analyteID, const QStringList& ids,
    const std::function<void(const QString&)>& draw)
{
    // CreateChart puts the chart at the bottom of the stack, and insertWidget then moves it to
    // index within the splitter.
    XChart* chart = CreateChart(chartName(kind), kind);
    chart->m_AnalyteID = analyteID;
    chart->LoadMCL();
    m_ChartSplitter->insertWidget(index, chart);
    for (const QString& id : ids)
        draw(id);
    // The chart's signals are blocked only while the current feature's graph is selected, until
    // the function returns.
    const QSignalBlocker quiet(chart);
    chart->SelectGraph(m_CurrentFeatureID);
    return chart;
}

void XChartDashboard::drawQualityCurves(int kind, const QString& id, bool selected, bool refitY,
    const std::function<QList<ZPoint2D>(const QString& analyte, const QString& method)>& points,
    const std::function<void(XChart*, const QString& analyte, const QList<ZPoint2D>&, bool fitted)>& add)
{
    // The union of the charts' fitted x ranges is computed once, before any graph is added, and
    // serves as the first x range of each chart without one.
    const DashboardExtent fitted = DashboardExtent::fittedXUnion(m_ChartList);
    for (XChart* chart : chartsOfKind(kind)) {
        // A selected feature's earlier black graph is removed here so that the GetGraph check
        // below no longer skips it and the graph is drawn again in colour.
        if (selected && chart->m_CurrentGraph && chart->m_CurrentGraph->objectName() == id)
            chart->RemoveGraph(id);
        const QString analyte = chart->GetParameter();
        // Charts with no analyte, or with one the project's list lacks, get no label and no graph.
        if (!g_AppData || analyte.isEmpty() || !g_AppData->m_DBAnalyteList.m_IDToName.contains(analyte))
            continue;
        chart->SetYAxisLabel(dashboardQualityAxisLabel(analyte));
        const QList<ZPoint2D> results = points(analyte, chart->GetMeasurementMethodID());
        // An open data table is refreshed even when no graph gets added below.
        if (chart->m_DataTable && chart->m_DataTable->isVisible())
            DisplayData(chart);
        // Nothing is added when the chart already holds this feature's graph or the feature has no
        // results for the analyte.
        if (chart->GetGraph(id) || results.isEmpty())
            continue;
        // Each quality chart's first y range comes from its own analyte only.
        DashboardExtent extent;
        extent.widenByPoints(results);
        extent.fitFirstX(chart, fitted);
        // fittedNow tells add whether this call refit the y range, so add can handle a range
        // fitted just now differently.
        const bool fittedNow = extent.fitY(chart, refitY);
        add(chart, analyte, results, fittedNow);
    }
    // The y-range handler runs once after all charts of the kind are done.
    YAxisRangeChanged();
}
