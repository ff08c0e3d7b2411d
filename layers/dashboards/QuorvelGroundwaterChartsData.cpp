// The data table and the export behind each chart of the groundwater dashboard: the current
// well's levels, production or quality results in the chart's table window, and the level,
// production or quality export of the collection.
#include "layers/dashboards/QuorvelGroundwaterCharts.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "charts/RecordTableModel.h"
#include "charts/TableViewDialog.h"
#include "charts/XChart.h"
#include "charts/chartOptions.h"
#include "layers/wellcharts/GWLevelModel.h"
#include "layers/wellcharts/GWProductionModel.h"
#include "layers/wellcharts/GWProductionProxyModel.h"
#include "layers/wellcharts/GWQModel.h"
#include "layers/wellcharts/XGWLevelProxyModel.h"
#include "layers/wellcharts/XGWProductionReportDialog.h"
#include "layers/wellcharts/XGWQProxyModel.h"
#include "layers/wellcharts/XGroundwaterLevelReportDialog.h"
#include "layers/wellcharts/XGroundwaterQualityReportDialog.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "service/DBGWQData.h"

#include <cfloat>

namespace {
// The model of a chart's table, made and wired the first time.
template <typename Model, typename Proxy, typename Slot>
Model* gwChartModel(XChart* chart, QuorvelGroundwaterCharts* dashboard, Slot redraw)
{
    // The first call makes the model and proxy and wires the redraw. Later calls reuse the chart's
    // model, so an edit in the table triggers one redraw, not one per display.
    auto* model = qobject_cast<Model*>(chart->m_Model);
    if (!model) {
        model = new Model(dashboard);
        chart->SetModel(model, new Proxy(dashboard));
        QObject::connect(model, &Model::TimeSeriesDataChanged, dashboard, redraw);
    }
    return model;
}

// Window flags shared by the three report dialogs: a titled dialog with a system menu and a close
// button.
constexpr Qt::WindowFlags GWExportFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
    | Qt::WindowCloseButtonHint;
} // namespace

void QuorvelGroundwaterCharts::DisplayData(XChart* chart)
{
    // Tables show only the current well, so without one the user is asked to pick a well.
    if (m_CurrentFeatureID.isEmpty()) {
        XPrompt::warning(this, g_AppData ? g_AppData->m_ApplicationName : QString(), pickFirstText());
        return;
    }
    const WellData* current = site(m_CurrentFeatureID);
    if (!chart || !current)
        return;
    const QString id = QString::number(current->WellID);
    // Every record of the well (of the chart's method, for quality).
    chartOptions options;
    // Unbounded x makes the table list every record, not only those inside the chart's visible
    // range.
    options.m_X0 = -DBL_MAX;
    options.m_X1 = DBL_MAX;
    options.m_ParameterID = chart->GetMeasurementMethodID();
    // The dubious column is shown only to users who hold the dubious role.
    const bool dubiousShown = RecordTableModel::userHoldsRole(RecordTableModel::DubiousRole);
    const QString label = QStringLiteral("Well ID = [%1]; Well Name =[%2]").arg(id, current->WellName);
    QList<int> hidden;

    switch (chart->m_Type) {
    case XEnum::ctGWL: {
        auto* model
            = gwChartModel<GWLevelModel, XGWLevelProxyModel>(chart, this, &QuorvelGroundwaterCharts::UpdateGWLCharts);
        model->populate(m_Collection->getGWLevelData(id, false), &options);
        hidden = { GWLevelModel::EddColumn, GWLevelModel::RecordIdColumn };
        if (!dubiousShown)
            hidden << GWLevelModel::DubiousColumn;
        chart->ShowDataTable(hidden);
        chart->SetDataTableLabel(label);
        chart->m_DataTable->setWindowTitle(tr("Groundwater Level Data"));
        break;
    }
    case XEnum::ctGWP: {
        auto* model = gwChartModel<GWProductionModel, GWProductionProxyModel>(
            chart, this, &QuorvelGroundwaterCharts::UpdateGWPCharts);
        model->populate(m_Collection->getGWProductionData(id, false), &options);
        hidden = { GWProductionModel::RecordIdColumn };
        if (!dubiousShown)
            hidden << GWProductionModel::DubiousColumn;
        chart->ShowDataTable(hidden);
        chart->SetDataTableLabel(label);
        chart->m_DataTable->setWindowTitle(tr("Production Data"));
        break;
    }
    case XEnum::ctGWQ: {
        auto* model = gwChartModel<GWQModel, XGWQProxyModel>(chart, this, &QuorvelGroundwaterCharts::UpdateGWQCharts);
        // A fresh retriever that the collection does not keep: the model owns the one it shows and
        // lets go of the one it showed before.
        DBGWQData* data = m_Collection->getGWQualityData(id, chart->GetParameter(), true);
        // The old retrievers are collected before the new one is parented. On a first display the
        // list is empty; on later ones it holds the previous retriever, never the new one.
        const QList<DBGWQData*> shownBefore = model->findChildren<DBGWQData*>(QString(), Qt::FindDirectChildrenOnly);
        if (data)
            data->setParent(model);
        model->populate(data, &options);
        // Deleted only after populate has switched to the new data, so the model is never left
        // pointing at a freed retriever.
        qDeleteAll(shownBefore);
        hidden = { GWQModel::RecordIdColumn };
        if (!dubiousShown)
            hidden << GWQModel::DubiousColumn;
        chart->ShowDataTable(hidden);
        const QString analyte
            = g_AppData ? g_AppData->m_DBAnalyteList.m_IDToName.value(chart->GetParameter()) : QString();
        chart->SetDataTableLabel(label + QStringLiteral("; Analyte = [%1]").arg(analyte));
        chart->m_DataTable->setWindowTitle(tr("GW Quality/Subsurface Parameter"));
        break;
    }
    default:
        break;
    }
}

void QuorvelGroundwaterCharts::ExportData(XChart* chart)
{
    // Each report dialog reads the layer item, so without it there is nothing to export.
    if (!chart || !m_Item)
        return;
    switch (chart->m_Type) {
    case XEnum::ctGWL: {
        XGroundwaterLevelReportDialog dialog(this, GWExportFlags);
        // The item is set before initialize, which fills the dialog from it.
        dialog.m_StationItem = m_Item;
        dialog.initialize();
        dialog.exec();
        break;
    }
    case XEnum::ctGWP: {
        XGWProductionReportDialog dialog(this, GWExportFlags);
        dialog.m_StationItem = m_Item;
        dialog.initialize();
        dialog.exec();
        break;
    }
    case XEnum::ctGWQ: {
        XGroundwaterQualityReportDialog dialog(this, GWExportFlags);
        dialog.m_StationItem = m_Item;
        // The quality report starts preset to this chart's analyte and measurement method.
        dialog.initialize(1, 1, { chart->GetParameter() }, chart->GetMeasurementMethodID(), QStringLiteral("-1"));
        dialog.exec();
        break;
    }
    default:
        break;
    }
}
