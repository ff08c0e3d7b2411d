// The production viewer's "Data" page (the current well's production periods in GWProductionModel
// behind GWProductionProxyModel), its "Export Data" action and the six settings it keeps.
#include "layers/wellcharts/XGWProductionViewerDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "charts/chartOptions.h"
#include "framework/XTableView.h"
#include "layers/wellcharts/GWProductionModel.h"
#include "layers/wellcharts/GWProductionProxyModel.h"
#include "layers/wellcharts/XGWProductionPlot.h"
#include "layers/wellcharts/XGWProductionReportDialog.h"
#include "layers/wells/ZStationData.h"
#include "service/DBGWProductionData.h"

#include <QLabel>

// Sets up the data table over a proxy that sorts the model's rows. The record id column is hidden,
// and the dubious column is shown only to users who hold the dubious role. Edits made in the model
// reach the chart through TimeSeriesDataChanged, which replots the edited well.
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
    // Returns null when no collection is attached, so every caller must check the result before
    // using it.
    return m_Collection ? m_Collection->getGWProductionData(wellID, false) : nullptr;
}

void XGWProductionViewerDialog::PopulateData(QString WellID)
{
    PopulateData(WellID, false);
}

void XGWProductionViewerDialog::PopulateData(QString WellID, bool enforce)
{
    // Returns without effect until both the data page and a collection exist, so calls made during
    // set-up do nothing.
    if (!m_Model || !m_Collection)
        return;
    DBGWProductionData* data = nullptr;
    // The first lambda fetches the well's series, stores it in data and reports whether one was
    // found. The second lambda relies on that stored pointer. It refills the table, removes the
    // old current-well curves before plotting the new well, and creates the groundwater-level
    // curve last.
    populateCurrentWell(
        WellID, enforce, [&] { return (data = getProductionData(WellID)) != nullptr; },
        [&] {
            m_Model->populate(data, &options());
            RemoveCurrentCurves();
            PlotCurrentWell(WellID, data);
            CreateCurrentGWLCurve(WellID);
        });
}

void XGWProductionViewerDialog::ReplotCurve(int WellID)
{
    // WellID is the integer carried by the model's TimeSeriesDataChanged signal.
    replotEditedWell(WellID);
}

void XGWProductionViewerDialog::releaseTableData()
{
    // Empties the model by populating it with no series and no options.
    if (m_Model)
        m_Model->populate(nullptr, nullptr);
}

void XGWProductionViewerDialog::Export_Clicked()
{
    // The only part this viewer supplies to the shared export is the report dialog type.
    exportWithReport<XGWProductionReportDialog>();
}

QString XGWProductionViewerDialog::settingsGroup() const
{
    // The group under which the window geometry and splitter state are saved and restored.
    return QStringLiteral("XGWProductionViewerDialogGeometry");
}

// The production viewer keeps its window geometry and splitter only.
bool XGWProductionViewerDialog::keepsHeaderStates() const
{
    return false;
}
