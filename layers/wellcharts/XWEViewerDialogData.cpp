// The efficiency viewer's "Data" page (the current well's tests in WellEfficiencyModel behind
// XWellEfficiencyProxyModel), its "Export Data" action and the settings it keeps between runs.
#include "layers/wellcharts/XWEViewerDialog.h"

#include "charts/chartOptions.h"
#include "framework/XTableView.h"
#include "layers/wellcharts/WellEfficiencyModel.h"
#include "layers/wellcharts/XWEPlot.h"
#include "layers/wellcharts/XWellEfficiencyProxyModel.h"
#include "layers/wellcharts/XWellEfficiencyReportDialog.h"
#include "layers/wells/ZStationData.h"
#include "service/DBWellEfficiencyData.h"

#include <QLabel>

// The model gets its columns and the user's role settings before the proxy and the table are built
// over it. The record-id column is always hidden, and the dubious column shows only to users
// holding DubiousRole.
void XWEViewerDialog::buildDataPage(QWidget* page)
{
    m_Model = new WellEfficiencyModel(this);
    m_Model->initColumns();
    m_Model->applyUserRoles();
    m_Proxy = new XWellEfficiencyProxyModel(this);
    m_Proxy->setSourceModel(m_Model);
    buildDataTable(page, m_Proxy, WellEfficiencyModel::DateTimeColumn, m_Model->m_ColumnWidths, false);
    setDataColumnHidden(WellEfficiencyModel::RecordIdColumn, true);
    setDataColumnHidden(WellEfficiencyModel::DubiousColumn,
                        !RecordTableModel::userHoldsRole(RecordTableModel::DubiousRole));
    // Edits in the table emit TimeSeriesDataChanged with the well's id, and ReplotCurve then
    // redraws that well's curve.
    connect(m_Model, &WellEfficiencyModel::TimeSeriesDataChanged, this, &XWEViewerDialog::ReplotCurve);
}

DBWellEfficiencyData* XWEViewerDialog::getEfficiencyData(QString wellID) const
{
    // A missing collection, or an id that is empty after simplified() (for example "  "), gives
    // null without asking the collection.
    if (!m_Collection || wellID.simplified().isEmpty())
        return nullptr;
    return m_Collection->getWellEfficiencyData(wellID);
}

void XWEViewerDialog::PopulateData(QString WellID)
{
    PopulateData(WellID, false);
}

void XWEViewerDialog::PopulateData(QString WellID, bool enforce)
{
    if (!m_Model || !m_Collection)
        return;
    // The check lambda stores the fetched series in data, and the apply lambda reads that same
    // pointer. The apply step therefore depends on the check having stored a non-null series.
    DBWellEfficiencyData* data = nullptr;
    populateCurrentWell(
        WellID, enforce, [&] { return (data = getEfficiencyData(WellID)) != nullptr; },
        [&] {
            m_Model->populate(data, &options());
            RemoveCurrentCurves();
            PlotCurrentWell(WellID, data);
        });
}

void XWEViewerDialog::releaseTableData()
{
    // m_Model exists only after buildDataPage has run, hence the guard.
    if (m_Model)
        m_Model->populate(nullptr, nullptr);
}

void XWEViewerDialog::Export_Clicked()
{
    exportWithReport<XWellEfficiencyReportDialog>();
}

QString XWEViewerDialog::settingsGroup() const
{
    // This group name differs from the level viewer's "XWLViewerDialogGeometry", so the two
    // viewers save their settings under separate groups.
    return QStringLiteral("XWEViewerDialogGeometry");
}
