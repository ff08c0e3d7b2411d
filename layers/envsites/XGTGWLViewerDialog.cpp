// The GeoTracker groundwater-level viewer: its construction, the data page, the saved window
// settings, the picks to and from the map, the map navigation and the window's events.
#include "layers/envsites/XGTGWLViewerDialog.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "charts/SiteViewerPanes.h"
#include "charts/XScrollZoomer.h"
#include "charts/XTabWidget.h"
#include "charts/XTableWidget.h"
#include "charts/chartOptions.h"
#include "framework/XTableView.h"
#include "layers/envsites/GTGWLModel.h"
#include "layers/envsites/GTGWLProxyModel.h"
#include "layers/envsites/GTViewerWindow.h"
#include "layers/envsites/GTWellTable.h"
#include "layers/envsites/XGTGWLPlot.h"
#include "layers/envsites/XGTWellItem.h"
#include "layers/envsites/ZGTWells.h"
#include "service/DBGTGWLElevationData.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QSplitter>
#include <QTabWidget>

XGTGWLViewerDialog::XGTGWLViewerDialog(QWidget* parent, XGTWellItem* item, Qt::WindowFlags flags)
    : XDataViewerDialog(parent, flags)
{
    setSizeGripEnabled(true);
    connect(&m_TableTimer, &QTimer::timeout, this, &XGTGWLViewerDialog::UpdateDataTable);
    if (!item || !item->m_WellsData)
        return;
    buildDialog(item);
    connect(item, &XGTWellItem::WellPickedSignal, this, &XGTGWLViewerDialog::WellPickedSlot);
}

XGTGWLViewerDialog::~XGTGWLViewerDialog()
{
    saveSettings();
}

QString XGTGWLViewerDialog::settingsGroup()
{
    return QStringLiteral("XGTGWLViewerDialogGeometry");
}

chartOptions& XGTGWLViewerDialog::options() const
{
    return m_Item->m_WellsData->m_GWLOptions;
}

GTWellRecord* XGTGWLViewerDialog::well(const QString& wellID) const
{
    if (!m_Item || !m_Item->m_WellsData)
        return nullptr;
    auto& wells = m_Item->m_WellsData->m_Wells;
    auto it = wells.find(wellID);
    return it == wells.end() ? nullptr : &it.value();
}

void XGTGWLViewerDialog::buildDialog(XGTWellItem* item)
{
    m_Item = item;
    m_CurrentWellID = g_AppData ? g_AppData->m_SelectedFeatureID : QString();
    m_SettingsLoaded = false;
    m_SymbolNames = GTWellTable::symbolNames();

    QGridLayout* chartGrid
        = SiteViewerPanes::build(this, gridLayout, 0, m_Splitter, m_ChartTabs, m_TableTabs, m_ChartPage);
    connect(m_Splitter, &QSplitter::splitterMoved, this, &XGTGWLViewerDialog::setPlotSize);
    m_Splitter->setSizes({ 480, 140 });
    m_ChartPage->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    m_GTPlot = new XGTGWLPlot(m_ChartPage, item);
    m_GTPlot->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    m_Plot = m_GTPlot;
    chartGrid->addWidget(m_GTPlot, 0, 0);

    auto* wellsPage = new QWidget;
    SetupControlTable(wellsPage);
    m_TableTabs->m_TabWidget->addTab(wellsPage, tr("Wells"));
    auto* dataPage = new QWidget;
    buildDataPage(dataPage);
    m_TableTabs->m_TabWidget->addTab(dataPage, tr("Data"));

    item->m_WellsData->downloadGWLevelData();
    PopulateControlTable();
    plotShownWells(true);
    UpdateAxisScales();
    m_GTPlot->m_Zoomer->setZoomBase(true);
    if (!m_CurrentWellID.isEmpty()) {
        PopulateData(m_CurrentWellID, true);
        raiseCurve(m_CurrentWellID);
    }
    m_GTPlot->replot();
    restoreSettings();
    m_SettingsLoaded = true;
    m_TableLive = true;
}

void XGTGWLViewerDialog::buildDataPage(QWidget* page)
{
    m_DataModel = new GTGWLModel(this);
    m_ProxyModel = new GTGWLProxyModel(this);
    m_ProxyModel->setSourceModel(m_DataModel);
    m_DataTable = SiteViewerPanes::buildDataPage(page, &m_WellNameLabel, m_ProxyModel, m_DataModel->m_ColumnWidths, true);
}

void XGTGWLViewerDialog::restoreSettings()
{
    GTViewerWindow::restore(this, settingsGroup(), m_Splitter, m_ControlTable->horizontalHeader(),
        m_DataTable->horizontalHeader());
}

void XGTGWLViewerDialog::saveSettings()
{
    if (!m_SettingsLoaded)
        return;
    GTViewerWindow::save(this, settingsGroup(), m_Splitter, m_ControlTable->horizontalHeader(),
        m_DataTable->horizontalHeader());
}

// ---- Data page and picks ----

void XGTGWLViewerDialog::PopulateData(QString WellID)
{
    PopulateData(WellID, false);
}

void XGTGWLViewerDialog::PopulateData(QString WellID, bool enforce)
{
    if (!enforce && (!m_DataModel || WellID.isEmpty() || WellID == m_CurrentWellID))
        return;
    if (!m_DataModel)
        return;
    bool cursor = XUtility::setWaitCursor();
    DBGTGWLElevationData* series = levelDataFor(WellID);
    if (series) {
        const GTWellRecord* record = well(WellID);
        m_WellNameLabel.setText(QStringLiteral("Well Name = [%1]").arg(record ? GTWellTable::wellName(*record) : QString()));
        m_DataModel->populate(series, &options());
        RemoveCurrentCurves();
        plotCurrentWell(WellID, series);
        if (m_GTPlot)
            m_GTPlot->replot();
    }
    XUtility::restoreCursor(cursor);
}

void XGTGWLViewerDialog::clearCurrentWell()
{
    if (m_DataModel)
        m_DataModel->populate(nullptr, nullptr);
    m_WellNameLabel.clear();
}

void XGTGWLViewerDialog::WellPickedSlot(int wellId, int CallerID)
{
    Q_UNUSED(CallerID);
    if (!m_TableLive || !m_GTPlot)
        return;
    bool cursor = XUtility::setWaitCursor();
    m_TableLive = false;
    m_CurrentWellID = QString::number(wellId);
    PopulateData(m_CurrentWellID, true);
    if (m_GTPlot->m_Zoomer->zoomRectIndex() == 0) {
        UpdateAxisScales();
        m_GTPlot->m_Zoomer->setZoomBase(true);
    }
    raiseCurve(m_CurrentWellID);
    SetCurrentRowOnControlTable(m_CurrentWellID);
    m_GTPlot->replot();
    m_TableLive = true;
    XUtility::restoreCursor(cursor);
}

void XGTGWLViewerDialog::UpdateDataTable()
{
    const QString id = getWellID(m_ControlTable ? m_ControlTable->currentRow() : -1);
    m_CurrentWellID = id;
    if (m_Item)
        m_Item->FeaturePicked(id, -1);
}

void XGTGWLViewerDialog::WellCollectionNameChanged(QString oldName, QString newName)
{
    Q_UNUSED(oldName);
    setWindowTitle(tr("Groundwater Level Elevation Time Series [") + newName + QStringLiteral("]"));
}

// ---- Map navigation, window ----

void XGTGWLViewerDialog::flyToCurrentWell(bool zoom)
{
    GTViewerWindow::flyToWell(this, m_CurrentWellID.isEmpty() ? nullptr : well(m_CurrentWellID), zoom);
}

void XGTGWLViewerDialog::Goto_Clicked()
{
    flyToCurrentWell(true);
}

void XGTGWLViewerDialog::Panto_Clicked()
{
    flyToCurrentWell(false);
}

void XGTGWLViewerDialog::setPlotSize()
{
    if (!m_Closing)
        SiteViewerPanes::fitPlot(m_GTPlot, m_ChartPage);
}

bool XGTGWLViewerDialog::event(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_Item)
        m_Item->OnClicked();
    return XDataViewerDialog::event(event);
}

void XGTGWLViewerDialog::resizeEvent(QResizeEvent* event)
{
    setPlotSize();
    XDataViewerDialog::resizeEvent(event);
}

void XGTGWLViewerDialog::OK_Clicked()
{
    saveSettings();
    accept();
    emit dialogClosed();
}

void XGTGWLViewerDialog::closeEvent(QCloseEvent* event)
{
    saveSettings();
    event->accept();
    emit dialogClosed();
}
