// The level viewer's "Data" page (the current well's levels in GWLevelModel behind
// XGWLevelProxyModel), its "Export Data" action and the settings it keeps between runs.
#include "layers/wellcharts/XWLViewerDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "charts/XTableWidget.h"
#include "framework/XTableView.h"
#include "layers/wellcharts/GWLevelModel.h"
#include "layers/wellcharts/XGWLevelProxyModel.h"
#include "layers/wellcharts/XGroundwaterLevelReportDialog.h"
#include "layers/wellcharts/XWLPlot.h"
#include "layers/wells/ZStationData.h"
#include "service/DBGWLElevationData.h"
#include "service/SeriesFetchScope.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>

void XWLViewerDialog::buildDataPage(QWidget* page)
{
    // The dubious and EDD columns show only to holders of the matching roles; the record-id column
    // is always hidden.
    m_Model = new GWLevelModel(this);
    m_Model->initColumns();
    m_Model->applyUserRoles();
    m_Proxy = new XGWLevelProxyModel(this);
    m_Proxy->setSourceModel(m_Model);
    buildDataTable(page, m_Proxy, GWLevelModel::DateTimeColumn, m_Model->m_ColumnWidths, true);
    setDataColumnHidden(GWLevelModel::DubiousColumn, !RecordTableModel::userHoldsRole(RecordTableModel::DubiousRole));
    setDataColumnHidden(GWLevelModel::EddColumn, !RecordTableModel::userHoldsRole(RecordTableModel::EddRole));
    setDataColumnHidden(GWLevelModel::RecordIdColumn, true);
    // Table edits emit TimeSeriesDataChanged, and ReplotCurve redraws the edited well's curve.
    connect(m_Model, &GWLevelModel::TimeSeriesDataChanged, this, &XWLViewerDialog::ReplotCurve);
}

void XWLViewerDialog::PopulateData(QString wellID)
{
    // Without enforce, an empty id or the current well's id changes nothing.
    PopulateData(wellID, false);
}

void XWLViewerDialog::PopulateData(QString wellID, bool enforce)
{
    if (!m_Model || !m_Collection)
        return;
    // With current well "12", asking for "12" returns here. Options_Clicked and TimePeriodChanged
    // pass enforce true to reload it anyway.
    if (!enforce && (wellID.isEmpty() || wellID == m_CurrentWellID))
        return;
    // A well whose download fails is not fetched again while this call lasts.
    SeriesFetchScope operation;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DBGWLElevationData* data = m_Collection->getGWLevelData(wellID, false);
    if (!data) {
        // The cursor is restored before the warning, so the message box does not appear under a
        // wait cursor.
        QApplication::restoreOverrideCursor();
        // The label and the table keep what they showed; the user learns why nothing new came.
        if (!wellID.simplified().isEmpty()) {
            XPrompt::warning(this, GAppData::applicationName(),
                QStringLiteral("Failed to retrieve the groundwater level data of well %1!\nIt might be caused by "
                               "temporary Internet connection problems. Please try again at a later time.")
                    .arg(wellID));
        }
        return;
    }
    m_DataLabel->setText(wellLabelText(wellID));
    m_Model->populate(data, &m_Collection->m_LevelChartOptions);
    // The old current curve is removed before PlotCurrentWell, which draws nothing while
    // m_ActiveCurve is still set.
    RemoveCurrentCurves();
    PlotCurrentWell(wellID, data);
    // Guarded because the table can exist without the plot.
    if (m_WLPlot)
        m_WLPlot->replot();
    QApplication::restoreOverrideCursor();
}

void XWLViewerDialog::releaseTableData()
{
    // m_Model exists only once buildDataPage has run, hence the guard.
    if (m_Model)
        m_Model->populate(nullptr, nullptr);
}

void XWLViewerDialog::Export_Clicked()
{
    exportWithReport<XGroundwaterLevelReportDialog>();
}

QString XWLViewerDialog::settingsGroup() const
{
    // This name differs from the efficiency viewer's group, so each viewer saves its settings
    // separately.
    return QStringLiteral("XWLViewerDialogGeometry");
}
