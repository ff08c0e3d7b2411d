// The flow viewer's "Data" page (the current station's flows in QVFlowModel behind
// XQVFlowProxyModel) and the settings it keeps between runs, one group per flow type.
#include "layers/surfacewater/XFlowViewerDialog.h"

#include "app/GAppData.h"
#include "charts/XDialogSettings.h"
#include "charts/XTableView.h"
#include "charts/XTableWidget.h"
#include "charts/ensureWidgetOnScreen.h"
#include "layers/surfacewater/QVFlowModel.h"
#include "layers/surfacewater/XFlowPlot.h"
#include "layers/surfacewater/XQVFlowProxyModel.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "service/DBSWFlowData.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSettings>
#include <QSplitter>

void XFlowViewerDialog::buildDataPage(QWidget* page)
{
    m_Model = new QVFlowModel(this);
    m_ProxyModel = new XQVFlowProxyModel(this);
    m_ProxyModel->setSourceModel(m_Model);
    m_DataTable = new XTableView(page);
    m_DataTable->setModel(m_ProxyModel);

    m_DataTable->setAlternatingRowColors(true);
    m_DataTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_DataTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_DataTable->setEditTriggers(QAbstractItemView::DoubleClicked);
    m_DataTable->verticalHeader()->setFixedWidth(24);
    m_DataTable->verticalHeader()->hide();
    m_DataTable->horizontalHeader()->setStretchLastSection(true);
    m_DataTable->horizontalHeader()->setSectionsMovable(true);
    m_DataTable->setSortingEnabled(true);
    m_DataTable->sortByColumn(QVFlowModel::DateTimeColumn, Qt::AscendingOrder);
    m_DataTable->setColumnHidden(QVFlowModel::FlowIdColumn, true);
    m_DataTable->setColumnHidden(QVFlowModel::DubiousColumn,
                                 !RecordTableModel::userHoldsRole(RecordTableModel::DubiousRole));
    for (int column = 0; column < QVFlowModel::ColumnCount && column < m_Model->m_ColumnWidths.size(); ++column)
        m_DataTable->setColumnWidth(column, m_Model->m_ColumnWidths.at(column));

    m_StationLabel = new QLabel(page);
    auto* grid = new QGridLayout(page);
    grid->addWidget(m_StationLabel, 0, 0);
    grid->addWidget(m_DataTable, 1, 0);
    connect(m_Model, &QVFlowModel::TimeSeriesDataChanged, this, &XFlowViewerDialog::ReplotCurve);
}

void XFlowViewerDialog::PopulateData(QString SWStationID)
{
    PopulateData(SWStationID, false);
}

void XFlowViewerDialog::PopulateData(QString SWStationID, bool enforce)
{
    if (!m_Model || !m_Collection || SWStationID.isEmpty())
        return;
    if (!enforce && SWStationID == m_CurrentStationID)
        return;
    const bool cursor = !QApplication::overrideCursor();
    if (cursor)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    if (DBSWFlowData* data = m_Collection->GetFlowData(SWStationID)) {
        QString text = tr("Station ID = [%1]").arg(SWStationID) + QStringLiteral("  ");
        if (const SWStationData* station = collectionStation(SWStationID)) {
            if (!station->Name.isEmpty())
                text += tr("Station Name = [%1]").arg(station->Name);
        }
        m_StationLabel->setText(text);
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

void XFlowViewerDialog::restoreSettings()
{
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(XDialogSettings::versionGroup(settingsGroup(m_FlowType)));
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
    ensureWidgetOnScreen(this);
}

void XFlowViewerDialog::SaveSettings()
{
    if (!m_TableReady)
        return;
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(XDialogSettings::versionGroup(settingsGroup(m_FlowType)));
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
