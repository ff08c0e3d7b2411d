// The quality viewer's "Data" page (the current well's results in GWQModel behind XGWQProxyModel),
// its "Export Data" action and the settings it keeps between runs.
#include "layers/wellcharts/XWQViewerDialog.h"

#include "app/XUtility.h"
#include "charts/chartOptions.h"
#include "framework/XTableView.h"
#include "layers/wellcharts/GWQModel.h"
#include "layers/wellcharts/XGWQProxyModel.h"
#include "layers/wellcharts/XGroundwaterQualityReportDialog.h"
#include "layers/wellcharts/XWQPlot.h"
#include "service/DBGWQData.h"

#include <QComboBox>
#include <QLabel>

// The model gets its columns and user roles before the proxy and table are built on it; the table
// sorts by the date column and takes the model's column widths. The record id column is hidden
// here, and the dubious column is shown only to a user holding the dubious role.
void XWQViewerDialog::buildDataPage(QWidget* page)
{
    m_Model = new GWQModel(this);
    m_Model->initColumns();
    m_Model->applyUserRoles();
    m_Proxy = new XGWQProxyModel(this);
    m_Proxy->setSourceModel(m_Model);
    buildDataTable(page, m_Proxy, GWQModel::DateTimeColumn, m_Model->m_ColumnWidths, true);
    setDataColumnHidden(GWQModel::RecordIdColumn, true);
    setDataColumnHidden(GWQModel::DubiousColumn, !RecordTableModel::userHoldsRole(RecordTableModel::DubiousRole));
    // Any change the model reports in its time series redraws the curve, so edits made in the
    // table reach the chart.
    connect(m_Model, &GWQModel::TimeSeriesDataChanged, this, &XWQViewerDialog::ReplotCurve);
}

void XWQViewerDialog::PopulateData(QString wellID)
{
    PopulateData(wellID, false);
}

// Without enforce, a missing model, an empty id or the well already shown returns at once; with
// enforce the same well is loaded again. Both paths still need the model and the collection.
void XWQViewerDialog::PopulateData(QString wellID, bool enforce)
{
    if (!enforce && (!m_Model || wellID.isEmpty() || wellID == m_CurrentWellID))
        return;
    if (!m_Model || !m_Collection)
        return;
    bool cursor = XUtility::setWaitCursor();
    DBGWQData* data = getAnalyteData(wellID);
    m_DataLabel->setText(wellLabelText(wellID));
    // The old curves go before new ones are plotted. Without data the model is emptied, but the
    // label and the groundwater-level curve are still updated.
    RemoveCurrentCurves();
    if (data) {
        m_Model->populate(data, &options());
        PlotCurrentWell(wellID, data);
    } else {
        m_Model->populate(nullptr, nullptr);
    }
    // The table's former results go once the model holds the new ones.
    delete m_TableData;
    // The dialog owns the results from here on; the next load or releaseTableData deletes them.
    m_TableData = data;
    CreateCurrentGWLCurve(wellID);
    if (m_WQPlot)
        m_WQPlot->replot();
    XUtility::restoreCursor(cursor);
}

void XWQViewerDialog::releaseTableData()
{
    // The model is emptied before the results are deleted, so it never keeps pointers into freed
    // data.
    if (m_Model)
        m_Model->populate(nullptr, nullptr);
    delete m_TableData;
    m_TableData = nullptr;
}

void XWQViewerDialog::Export_Clicked()
{
    if (!hasDataToExport())
        return;
    // The report dialog runs modally for this well's item, its analyte and the chart options'
    // parameter.
    XGroundwaterQualityReportDialog dialog(this,
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog.m_StationItem = m_Item;
    dialog.initialize(1, 1, { analyteID() }, options().m_ParameterID, QStringLiteral("-1"));
    dialog.exec();
}

// The settings key under which the dialog's geometry is kept between runs.
QString XWQViewerDialog::settingsGroup() const
{
    return QStringLiteral("XWQViewerDialogGeometry");
}
