// The production viewer's "Data" page (the current well's production periods in GWProductionModel
// behind GWProductionProxyModel), its "Export Data" action and the six settings it keeps.
#include "layers/wellcharts/XGWProductionViewerDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "charts/chartOptions.h"
#include "framework/XTableView.h"
#include "layers/wellcharts/GWProductionModel.h"
#include "layers/wellcharts/GWProductionProxyModel.h"
#include "layers/wellcharts/XGWProductionPlot.h"
#include "layers/wellcharts/XGWProductionReportDialog.h"
#include "layers/wells/ZStationData.h"
#include "service/DBGWProductionData.h"

#include <QLabel>

void XGWProductionViewerDialog::buildDataPage(QWidget* page)
{
    m_Model = new GWProductionModel(this);
    m_Model->initColumns();
    m_Model->applyUserRoles();
    m_Proxy = new GWProductionProxyModel(this);
    m_Proxy->setSourceModel(m_Model);
    buildDataTable(page, m_Proxy, GWProductionModel::StartColumn, m_Model->m_ColumnWidths, false);
    setDataColumnHidden(GWProductionModel::RecordIdColumn, true);
    setDataColumnHidden(GWProductionModel::DubiousColumn,
                        !RecordTableModel::userHoldsRole(RecordTableModel::DubiousRole));
    connect(m_Model, &GWProductionModel::TimeSeriesDataChanged, this, &XGWProductionViewerDialog::ReplotCurve);
}

DBGWProductionData* XGWProductionViewerDialog::getProductionData(QString wellID) const
{
    return m_Collection ? m_Collection->getGWProductionData(wellID, false) : nullptr;
}

void XGWProductionViewerDialog::PopulateData(QString WellID)
{
    PopulateData(WellID, false);
}

void XGWProductionViewerDialog::PopulateData(QString WellID, bool enforce)
{
    if (!m_Model || !m_Collection)
        return;
    if (!enforce && (WellID.isEmpty() || WellID == m_CurrentWellID))
        return;
    bool cursor = XUtility::setWaitCursor();
    DBGWProductionData* data = getProductionData(WellID);
    if (!data) {
        XUtility::restoreCursor(cursor);
        return;
    }
    m_DataLabel->setText(wellLabelText(WellID));
    m_Model->populate(data, &options());
    RemoveCurrentCurves();
    PlotCurrentWell(WellID, data);
    CreateCurrentGWLCurve(WellID);
    if (m_ProductionPlot)
        m_ProductionPlot->replot();
    XUtility::restoreCursor(cursor);
}

void XGWProductionViewerDialog::ReplotCurve(int WellID)
{
    const QString id = QString::number(WellID);
    const WellData* well = collectionWell(id);
    if (well && well->Selected) {
        RemoveCurve(id);
        CreateGWLCurve(id);
        PlotWell(id);
        SetCurrentCurve(id);
    } else {
        RemoveCurrentCurves();
        m_ProductionPlot->replot();
        PlotCurrentWell(id, nullptr);
        CreateCurrentGWLCurve(id);
    }
    SetCurrentCurve(id);
    m_ProductionPlot->replot();
}

void XGWProductionViewerDialog::ClearCurrentWell()
{
    m_CurrentWellID.clear();
    // The model lets go of the series too, which a removal may be about to delete.
    if (m_Model)
        m_Model->populate(nullptr, nullptr);
    if (m_DataLabel)
        m_DataLabel->clear();
}

void XGWProductionViewerDialog::Export_Clicked()
{
    if (!hasDataToExport())
        return;
    XGWProductionReportDialog dialog(this,
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog.m_StationItem = m_Item;
    dialog.initialize();
    dialog.exec();
}

QString XGWProductionViewerDialog::settingsGroup() const
{
    return QStringLiteral("XGWProductionViewerDialogGeometry");
}

// The production viewer keeps its window geometry and splitter only.
bool XGWProductionViewerDialog::keepsHeaderStates() const
{
    return false;
}
