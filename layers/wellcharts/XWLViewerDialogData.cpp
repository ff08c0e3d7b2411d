// The level viewer's "Data" page (the current well's levels in GWLevelModel behind
// XGWLevelProxyModel), its "Export Data" action and the settings it keeps between runs.
#include "layers/wellcharts/XWLViewerDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "charts/XDialogSettings.h"
#include "charts/XTableView.h"
#include "charts/XTableWidget.h"
#include "layers/wellcharts/GWLevelModel.h"
#include "layers/wellcharts/XGWLevelProxyModel.h"
#include "layers/wellcharts/XGroundwaterLevelReportDialog.h"
#include "layers/wellcharts/XWLPlot.h"
#include "layers/wells/ZStationData.h"
#include "service/DBGWLElevationData.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSettings>
#include <QSplitter>

void XWLViewerDialog::buildDataPage(QWidget* page)
{
    m_Model = new GWLevelModel(this);
    m_Model->initColumns();
    m_Model->applyUserRoles();
    m_Proxy = new XGWLevelProxyModel(this);
    m_Proxy->setSourceModel(m_Model);
    m_DataTable = new XTableView(page);
    m_DataTable->setModel(m_Proxy);

    m_DataTable->setAlternatingRowColors(true);
    m_DataTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_DataTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_DataTable->setEditTriggers(QAbstractItemView::DoubleClicked);
    m_DataTable->verticalHeader()->setFixedWidth(24);
    m_DataTable->verticalHeader()->hide();
    m_DataTable->horizontalHeader()->setStretchLastSection(true);
    m_DataTable->horizontalHeader()->setSectionsMovable(true);
    m_DataTable->setSortingEnabled(true);
    m_DataTable->sortByColumn(GWLevelModel::DateTimeColumn, Qt::AscendingOrder);

    m_DataTable->setColumnHidden(GWLevelModel::DubiousColumn,
                                 !RecordTableModel::userHoldsRole(RecordTableModel::DubiousRole));
    m_DataTable->setColumnHidden(GWLevelModel::EddColumn, !RecordTableModel::userHoldsRole(RecordTableModel::EddRole));
    m_DataTable->setColumnHidden(GWLevelModel::RecordIdColumn, true);
    for (int column = 0; column < GWLevelModel::ColumnCount && column < m_Model->m_ColumnWidths.size(); ++column)
        m_DataTable->setColumnWidth(column, m_Model->m_ColumnWidths.at(column));

    m_DataLabel = new QLabel(page);
    auto* grid = new QGridLayout(page);
    grid->addWidget(m_DataLabel, 0, 0);
    grid->addWidget(m_DataTable, 1, 0);
    connect(m_Model, &GWLevelModel::TimeSeriesDataChanged, this, &XWLViewerDialog::ReplotCurve);
}

void XWLViewerDialog::PopulateData(QString wellID)
{
    PopulateData(wellID, false);
}

void XWLViewerDialog::PopulateData(QString wellID, bool enforce)
{
    if (!m_Model || !m_Collection)
        return;
    if (!enforce && (wellID.isEmpty() || wellID == m_CurrentWellID))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DBGWLElevationData* data = m_Collection->getGWLevelData(wellID, false);
    if (!data) {
        QApplication::restoreOverrideCursor();
        return;
    }
    QString namePart;
    QString aliasPart;
    if (const WellData* well = collectionWell(wellID)) {
        if (!well->WellName.isEmpty())
            namePart = tr("Well Name = [%1]").arg(well->WellName);
    }
    const QString alias = m_Collection->m_AliasList.m_IDToName.value(wellID).simplified();
    if (!alias.isEmpty()) {
        const QString source = g_AppData ? g_AppData->m_DBWellAliasSourceList_.m_IDToName.value(
                                               QString::number(m_Collection->m_FilterOptions.m_AliasSourceID))
                                         : QString();
        aliasPart = source + QStringLiteral(" = [") + alias + QStringLiteral("]");
    }
    m_DataLabel->setText(tr("Well ID = [%1]").arg(wellID) + QStringLiteral("  ") + aliasPart
                         + QStringLiteral("  ") + namePart);
    m_Model->populate(data, &m_Collection->m_LevelChartOptions);
    RemoveCurrentCurves();
    PlotCurrentWell(wellID, data);
    if (m_WLPlot)
        m_WLPlot->replot();
    QApplication::restoreOverrideCursor();
}

void XWLViewerDialog::ClearCurrentWell()
{
    m_CurrentWellID.clear();
    // The model lets go of the series too, which a removal may be about to delete.
    if (m_Model)
        m_Model->populate(nullptr, nullptr);
    if (m_DataLabel)
        m_DataLabel->clear();
}

void XWLViewerDialog::Export_Clicked()
{
    if (m_Curves.isEmpty() && !m_ActiveCurve) {
        XPrompt::warning(this, g_AppData ? g_AppData->m_ApplicationName : QString(), tr("No data to be exported!"));
        return;
    }
    XGroundwaterLevelReportDialog dialog(this,
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog.m_StationItem = m_Item;
    dialog.initialize();
    dialog.exec();
}

void XWLViewerDialog::restoreSettings()
{
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(XDialogSettings::versionGroup(QStringLiteral("XWLViewerDialogGeometry")));
    const QRect present = geometry();
    const bool placed = settings.contains(QStringLiteral("x")) && settings.contains(QStringLiteral("y"))
        && settings.contains(QStringLiteral("width")) && settings.contains(QStringLiteral("height"));
    const int x = settings.value(QStringLiteral("x"), present.left()).toInt();
    const int y = settings.value(QStringLiteral("y"), present.top()).toInt();
    const int width = settings.value(QStringLiteral("width"), present.width()).toInt();
    const int height = settings.value(QStringLiteral("height"), present.height()).toInt();
    const int chart = settings.value(QStringLiteral("spv0"), int(DefaultChartHeight)).toInt();
    const int tables = settings.value(QStringLiteral("spv1"), int(DefaultTablesHeight)).toInt();
    if (settings.value(QStringLiteral("HeaderStateVersion"), 0).toInt() == HeaderStateVersion) {
        const QByteArray control = settings.value(QStringLiteral("ControlTableHorizontalHeaderState")).toByteArray();
        if (!control.isEmpty())
            m_ControlTable->horizontalHeader()->restoreState(control);
        const QByteArray data = settings.value(QStringLiteral("DataTableHorizontalHeaderState")).toByteArray();
        if (!data.isEmpty())
            m_DataTable->horizontalHeader()->restoreState(data);
    }
    settings.endGroup();
    if (placed) {
        move(x, y);
        resize(width, height);
    }
    m_Splitter->setSizes({ chart, tables });
}

void XWLViewerDialog::SaveSettings()
{
    if (!m_Initialized)
        return;
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(XDialogSettings::versionGroup(QStringLiteral("XWLViewerDialogGeometry")));
    settings.setValue(QStringLiteral("x"), this->x());
    settings.setValue(QStringLiteral("y"), this->y());
    settings.setValue(QStringLiteral("width"), width());
    settings.setValue(QStringLiteral("height"), height());
    const QList<int> sizes = m_Splitter->sizes();
    settings.setValue(QStringLiteral("spv0"), sizes.value(0));
    settings.setValue(QStringLiteral("spv1"), sizes.value(1));
    settings.setValue(QStringLiteral("HeaderStateVersion"), int(HeaderStateVersion));
    settings.setValue(QStringLiteral("ControlTableHorizontalHeaderState"),
                      m_ControlTable->horizontalHeader()->saveState());
    settings.setValue(QStringLiteral("DataTableHorizontalHeaderState"), m_DataTable->horizontalHeader()->saveState());
    settings.endGroup();
    if (g_AppData)
        g_AppData->m_Modified = true;
}
