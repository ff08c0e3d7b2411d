// The flow viewer's "Data" page (the current station's flows in QVFlowModel behind
// XQVFlowProxyModel) and its export.
#include "layers/surfacewater/XFlowViewerDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "framework/XTableView.h"
#include "layers/surfacewater/QVFlowModel.h"
#include "layers/surfacewater/XFlowPlot.h"
#include "layers/surfacewater/XFlowReportDialog.h"
#include "layers/surfacewater/XQVFlowProxyModel.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "service/DBSWFlowData.h"
#include "service/SeriesFetchScope.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>

void XFlowViewerDialog::buildDataPage(QWidget* page)
{
    m_Model = new QVFlowModel(this);
    m_ProxyModel = new XQVFlowProxyModel(this);
    // The table shows the proxy, so sorting by column never reorders the model's own rows.
    m_ProxyModel->setSourceModel(m_Model);
    buildDataTable(page, m_ProxyModel, QVFlowModel::DateTimeColumn, m_Model->m_ColumnWidths, true);
    setDataColumnHidden(QVFlowModel::FlowIdColumn, true);
    // The dubious column is shown only to users who hold the dubious-data role.
    setDataColumnHidden(QVFlowModel::DubiousColumn, !RecordTableModel::userHoldsRole(RecordTableModel::DubiousRole));
    // An edit in the table redraws that station's curve through ReplotCurve.
    connect(m_Model, &QVFlowModel::TimeSeriesDataChanged, this, &XFlowViewerDialog::ReplotCurve);
}

void XFlowViewerDialog::PopulateData(QString SWStationID)
{
    // Never forces a reload, so picking the current station again does nothing.
    PopulateData(SWStationID, false);
}

void XFlowViewerDialog::PopulateData(QString SWStationID, bool enforce)
{
    if (!m_Model || !m_Collection || SWStationID.isEmpty())
        return;
    // With enforce, the table and the black curve are rebuilt even for the current station.
    if (!enforce && SWStationID == m_CurrentStationID)
        return;
    SeriesFetchScope operation;
    const bool cursor = !QApplication::overrideCursor();
    if (cursor)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    // A station with no flow data leaves the label, the current station and the table as they
    // were.
    if (DBSWFlowData* data = m_Collection->GetFlowData(SWStationID)) {
        QString text = tr("Station ID = [%1]").arg(SWStationID) + QStringLiteral("  ");
        if (const SWStationData* station = collectionStation(SWStationID)) {
            if (!station->Name.isEmpty())
                text += tr("Station Name = [%1]").arg(station->Name);
        }
        m_DataLabel->setText(text);
        m_CurrentStationID = SWStationID;
        m_Model->populate(data, &options());
        RemoveCurrentCurves();
        PlotCurrentCurve(SWStationID, data);
        if (m_FlowPlot)
            m_FlowPlot->replot();
    }
    if (cursor)
        QApplication::restoreOverrideCursor();
}

void XFlowViewerDialog::Export_Clicked()
{
    // Export is refused only when there is neither a station curve nor a black curve.
    if (m_Curves.isEmpty() && !m_ActiveCurve) {
        XPrompt::warning(this, GAppData::applicationName(), tr("No data to be exported!"));
        return;
    }
    XFlowReportDialog dialog(this,
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog.setModal(true);
    dialog.m_StationItem = m_Item;
    dialog.initialize(m_FlowType);
    dialog.exec();
}
