// The data table and the export behind each chart of the surface-water dashboard: the current
// station's flows or quality results in the chart's table window, and the flow or quality export
// of the collection.
#include "layers/dashboards/QuorvelSurfaceWaterCharts.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "charts/RecordTableModel.h"
#include "charts/XChart.h"
#include "charts/chartOptions.h"
#include "layers/surfacewater/QVFlowModel.h"
#include "layers/surfacewater/QVSWQModel.h"
#include "layers/surfacewater/XFlowReportDialog.h"
#include "layers/surfacewater/XQVFlowProxyModel.h"
#include "layers/surfacewater/XQVSWQProxyModel.h"
#include "layers/surfacewater/XSWQReportDialog.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/ZSWStationData.h"

#include <QPointer>

#include <cfloat>

void QuorvelSurfaceWaterCharts::DisplayData(XChart* chart)
{
    // site() already returns null for an empty id, so looking the station up before the empty-id
    // check below is harmless.
    const SWStationData* current = site(m_CurrentFeatureID);
    // No station is current. The user is warned instead of being shown an empty table, and the
    // prompt takes the application name as its title when app data exists.
    if (m_CurrentFeatureID.isEmpty()) {
        XPrompt::warning(this, g_AppData ? g_AppData->m_ApplicationName : QString(), pickFirstText());
        return;
    }
    // A current id that the collection does not hold, such as a pick from another layer, ends here
    // without a prompt.
    if (!chart || !current)
        return;
    // The station's integer id in text form is the key for both the quality and the flow fetches
    // below.
    const QString id = QString::number(current->SWStationID);
    // Every record of the station (of the chart's method, for quality).
    chartOptions options;
    // With an unbounded window at both ends, populate keeps records from any date, not only those
    // in the dashboard's time period.
    options.m_X0 = -DBL_MAX;
    options.m_X1 = DBL_MAX;
    options.m_ParameterID = chart->GetMeasurementMethodID();
    // Users without the dubious role also get the Dubious column hidden in both table kinds.
    const bool dubiousShown = RecordTableModel::userHoldsRole(RecordTableModel::DubiousRole);
    const QString label = QStringLiteral("Station ID = [%1]; Station Name =[%2]").arg(id, current->Name);

    // A chart that already holds a quality model reuses it. Otherwise one model and proxy are
    // made, and its edit signal is connected once, so table edits redraw the quality charts.
    if (chart->m_Type == XEnum::ctSWQ) {
        auto* model = qobject_cast<QVSWQModel*>(chart->m_Model);
        if (!model) {
            model = new QVSWQModel(this);
            chart->SetModel(model, new XQVSWQProxyModel(this));
            connect(model, &QVSWQModel::TimeSeriesDataChanged, this, &QuorvelSurfaceWaterCharts::UpdateSWQCharts);
        }
        model->populate(m_Collection->GetSWQData(id, chart->GetParameter(), true), &options);
        // The sample-result id column is hidden for every user.
        QList<int> hidden = { QVSWQModel::SampleResultIdColumn };
        if (!dubiousShown)
            hidden << QVSWQModel::DubiousColumn;
        chart->ShowDataTable(hidden);
        // The analyte's display name comes from the chart's parameter id, and is empty when the
        // list lacks that id or there is no app data.
        const QString analyte
            = g_AppData ? g_AppData->m_DBAnalyteList.m_IDToName.value(chart->GetParameter()) : QString();
        chart->SetDataTableLabel(label + QStringLiteral("; Analyte = [%1]").arg(analyte));
        chart->m_DataTable->setWindowTitle(tr("Surface Water Parameter"));
        return;
    }

    // Effluent charts use flow type 2 and every other non-quality chart uses 1. The type picks the
    // model's flow type, the redraw slot and the window title.
    const int flowType = chart->m_Type == XEnum::ctEffluent ? 2 : 1;
    // The flows first: fetching them processes events, in which the chart may be removed.
    const QPointer<XChart> shown(chart);
    DBSWFlowData* flows = m_Collection->GetFlowData(id);
    // The QPointer is null if the chart was deleted while the flows were fetched, so the stale
    // pointer is never used.
    if (!shown)
        return;
    auto* model = qobject_cast<QVFlowModel*>(chart->m_Model);
    if (!model) {
        model = new QVFlowModel(this);
        // The flow type is set only on a new model; a reused model keeps the type it was made
        // with.
        model->m_FlowType = flowType;
        chart->SetModel(model, new XQVFlowProxyModel(this));
        connect(model, &QVFlowModel::TimeSeriesDataChanged, this,
            flowType == 2 ? &QuorvelSurfaceWaterCharts::UpdateEffluentCharts
                          : &QuorvelSurfaceWaterCharts::UpdateDischargeCharts);
    }
    model->populate(flows, &options);
    // The flow id column is always hidden.
    QList<int> hidden = { QVFlowModel::FlowIdColumn };
    if (!dubiousShown)
        hidden << QVFlowModel::DubiousColumn;
    chart->ShowDataTable(hidden);
    chart->SetDataTableLabel(label);
    chart->m_DataTable->setWindowTitle(flowType == 2 ? tr("Effluent Data") : tr("Streamflow/Discharge Data"));
}

void QuorvelSurfaceWaterCharts::ExportData(XChart* chart)
{
    if (!chart)
        return;
    // Quality charts export through the quality report dialog, preset to the chart's analyte and
    // measurement method, and parented to this dashboard.
    if (chart->m_Type == XEnum::ctSWQ) {
        XSWQReportDialog dialog(this, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                          | Qt::WindowCloseButtonHint);
        dialog.m_StationItem = m_Item;
        dialog.initialize(1, 1, { chart->GetParameter() }, chart->GetMeasurementMethodID(), QStringLiteral("-1"));
        // exec blocks until the dialog closes, so the run-time log entry is written after the
        // export is finished or cancelled.
        dialog.exec();
        XUtility::storeRunTimeLogEx(QStringLiteral("QuorvelSurfaceWaterCharts::ExportData WQ"));
        return;
    }
    // Flow and effluent exports share one dialog: effluent adds only the system-menu hint to the
    // flags and passes type 2 instead of 1.
    const bool effluent = chart->m_Type == XEnum::ctEffluent;
    Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
    if (effluent)
        flags |= Qt::WindowSystemMenuHint;
    // Unlike the quality export, this dialog is parented to the application's dialog parent rather
    // than to this dashboard.
    XFlowReportDialog dialog(GAppData::dialogParent(), flags);
    dialog.setModal(true);
    dialog.m_StationItem = m_Item;
    dialog.initialize(effluent ? 2 : 1);
    dialog.exec();
    XUtility::storeRunTimeLogEx(effluent ? QStringLiteral("QuorvelSurfaceWaterCharts::ExportData Effluent")
                                         : QStringLiteral("QuorvelSurfaceWaterCharts::ExportData Flow"));
}
