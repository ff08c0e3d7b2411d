// The NWIS groundwater-level viewer: its construction, the saved window
// settings, picks to and from the map, the parameter choice, the map
// navigation, the workbook export and the window's events.
#include "layers/nwis/XNWISGWLViewerDialog.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "charts/XScrollZoomer.h"
#include "charts/XTableView.h"
#include "charts/XTableWidget.h"
#include "layers/envsites/GTViewerWindow.h"
#include "layers/envsites/GTWellTable.h"
#include "layers/envsites/chartOptions.h"
#include "layers/nwis/NWISGWLModel.h"
#include "layers/nwis/NWISGWLProxyModel.h"
#include "layers/nwis/NWISSeriesExport.h"
#include "layers/nwis/NWISTimeSeries.h"
#include "layers/nwis/NWISTimeSeriesRetriever.h"
#include "layers/nwis/VNWIS.h"
#include "layers/nwis/XNWISGWLPlot.h"
#include "layers/nwis/XNWISGWLZoomer.h"
#include "layers/nwis/XNWISItem.h"
#include "layers/nwis/ZNWISData.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QMenu>
#include <QTimer>

namespace {
// The parameters offered: text and the codes requested.
const QList<QPair<QString, QString>>& gwlParameters()
{
    static const QList<QPair<QString, QString>> parameters = {
        { QStringLiteral("Depth from land surface to water level"), QStringLiteral("72019") },
        { QStringLiteral("Elevation above NGVD 1929"), QStringLiteral("72020,62610") },
        { QStringLiteral("Elevation above NAVD 1988"), QStringLiteral("62611") },
        { QStringLiteral("Elevation above Mean Sea Level"), QStringLiteral("72150") },
    };
    return parameters;
}
} // namespace

XNWISGWLViewerDialog::XNWISGWLViewerDialog(XNWISItem* item, QWidget* parent)
    : XNWISViewer(item, parent)
{
    // A window of its own with every title-bar button; set before the saved
    // geometry is applied, since changing the flags later loses it.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    m_TableTimer = new QTimer(this);
    m_TableTimer->setSingleShot(true);
    m_TableTimer->setInterval(RowTimerMs);
    InitViewer();
    setWindowTitle(tr("NWIS Groundwater Level History"));
    if (item)
        connect(item, &XNWISItem::FeaturePickedSignal, this, &XNWISGWLViewerDialog::FeaturePicked);
    if (m_Data && m_Data->m_Retriever)
        connect(m_Data->m_Retriever, &NWISTimeSeriesRetriever::DataAvailable, this,
            &XNWISGWLViewerDialog::dataReceived);
    connect(m_TableTimer, &QTimer::timeout, this, &XNWISGWLViewerDialog::UpdateDataTable);
}

XNWISGWLViewerDialog::~XNWISGWLViewerDialog()
{
    SaveSettings();
    if (m_Data) {
        for (NWISTimeSeries* series : qAsConst(m_Data->m_Series))
            series->m_CurveBuilt = false;
    }
}

QString XNWISGWLViewerDialog::settingsGroup()
{
    return QStringLiteral("XNWISWLViewerDialogGeometry");
}

chartOptions& XNWISGWLViewerDialog::options() const
{
    return m_Data->m_ChartOptions;
}

NWISSite* XNWISGWLViewerDialog::site(const QString& siteID) const
{
    if (!m_Data)
        return nullptr;
    auto it = m_Data->m_Sites.find(siteID);
    return it == m_Data->m_Sites.end() ? nullptr : &it.value();
}

void XNWISGWLViewerDialog::InitViewer()
{
    if (!m_Item || !m_Data || m_Initialised)
        return;
    m_CurrentSiteID = g_AppData ? g_AppData->m_SelectedFeatureID : QString();
    m_SymbolNames = GTWellTable::symbolNames();

    auto* exportData = new QAction(QIcon(QStringLiteral(":/images/export.png")), tr("Export Data"), this);
    auto* saveChart = new QAction(QIcon(QStringLiteral(":/images/camera128.png")), tr("Save Chart"), this);
    auto* printChart = new QAction(QIcon(QStringLiteral(":/images/print.png")), tr("Print Chart"), this);
    auto* actions = new QMenu(this);
    actions->addAction(exportData);
    actions->addAction(saveChart);
    actions->addAction(printChart);
    pbAction->setMenu(actions);
    connect(printChart, &QAction::triggered, this, &XNWISViewer::Print_Clicked);
    connect(exportData, &QAction::triggered, this, &XNWISGWLViewerDialog::Export_Clicked);
    connect(saveChart, &QAction::triggered, this, &XNWISViewer::Save_Clicked);
    connect(buttonOk, &QPushButton::clicked, this, &XNWISGWLViewerDialog::OK_Clicked);
    connect(pbOptions, &QPushButton::clicked, this, &XNWISGWLViewerDialog::Options_Clicked);
    connect(pbGoto, &QPushButton::clicked, this, &XNWISGWLViewerDialog::Goto_Clicked);
    connect(pbPanto, &QPushButton::clicked, this, &XNWISGWLViewerDialog::Panto_Clicked);

    chartOptions& o = options();
    cbProperty->clear();
    for (const auto& parameter : gwlParameters())
        cbProperty->addItem(parameter.first, parameter.second);
    cbProperty->setMinimumSize(250, 0);
    const int chosen = cbProperty->findData(o.m_ExtraText);
    if (chosen > 0)
        cbProperty->setCurrentIndex(chosen);
    cbShowManualValues->setChecked(o.m_ShowEDDMarks);

    m_GWLPlot = new XNWISGWLPlot(this, m_Item);
    m_GWLPlot->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The date labels of a long range would otherwise hold the window wider
    // than most screens; the scale thins its labels instead.
    m_GWLPlot->setMinimumWidth(200);
    m_Plot = m_GWLPlot;
    auto* chartPage = new QWidget;
    auto* chartGrid = new QGridLayout(chartPage);
    chartGrid->addWidget(m_GWLPlot, 0, 0);
    ChartTabWidget->addTab(chartPage, tr("Chart"));
    connect(m_GWLPlot->m_NWISZoomer, &XNWISGWLZoomer::AxisScalesWanted, this,
        &XNWISGWLViewerDialog::UpdateAxisScales);

    BuildControlTable();

    m_Model = new NWISGWLModel(this);
    m_ProxyModel = new NWISGWLProxyModel(this);
    m_ProxyModel->setSourceModel(m_Model);
    GTViewerWindow::setUpDataView(pDataTable, m_ProxyModel, m_Model->m_ColumnWidths, true,
        NWISGWLModel::DateTimeColumn);

    UpdateAxisScales();
    m_GWLPlot->m_Zoomer->setZoomBase(true);
    m_GWLPlot->replot();

    GTViewerWindow::restore(this, settingsGroup(), splitter, pControlTable->horizontalHeader(),
        pDataTable->horizontalHeader());

    connect(cbProperty, QOverload<int>::of(&QComboBox::activated), this, &XNWISGWLViewerDialog::filterChanged);
    connect(cbProperty, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &XNWISGWLViewerDialog::PropertyChanged);
    connect(cbShowManualValues, &QCheckBox::stateChanged, this, &XNWISGWLViewerDialog::filterChanged);
    m_Initialised = true;
    m_Ready = true;
}

void XNWISGWLViewerDialog::SaveSettings()
{
    if (!m_Initialised)
        return;
    GTViewerWindow::save(this, settingsGroup(), splitter, pControlTable->horizontalHeader(),
        pDataTable->horizontalHeader());
}

// ---- Picks ----

void XNWISGWLViewerDialog::FeaturePicked(QString siteId, int CallerID)
{
    if (CallerID == 0 || !m_Ready || !m_GWLPlot)
        return;
    bool cursor = XUtility::setWaitCursor();
    m_Ready = false;
    m_CurrentSiteID = siteId;
    if (m_Data && m_Data->m_Series.contains(siteId)) {
        PopulateData(siteId, true);
        SetCurrentSiteCurves(siteId);
        if (!zoomedIn()) {
            UpdateAxisScales();
            m_GWLPlot->m_Zoomer->setZoomBase(true);
        }
        m_GWLPlot->m_Zoomer->updateScrollBars();
        SetCurrentRowOnControlTable(siteId);
        m_GWLPlot->replot();
    } else {
        RequestData(siteId);
    }
    m_Ready = true;
    XUtility::restoreCursor(cursor);
}

void XNWISGWLViewerDialog::UpdateDataTable()
{
    if (m_Model)
        m_Model->clear();
    m_CurrentSiteID = siteIdOfRow(pControlTable->currentRow());
    if (m_Item)
        m_Item->FeaturePicked(m_CurrentSiteID, -1);
}

void XNWISGWLViewerDialog::UpdateVObject(int row, int col)
{
    Q_UNUSED(col);
    if (!m_Ready || !m_Item || !g_AppData)
        return;
    g_AppData->m_SelectedItem = m_Item->m_Visual;
    m_Item->showTables();
    const QString id = siteIdOfRow(row);
    if (m_Data && m_Data->m_Drawn && g_AppData->m_SelectedFeatureID != id) {
        g_AppData->m_SelectedFeatureID = id;
        XUtility::clearHighlight(true);
    }
}

void XNWISGWLViewerDialog::SetSelection(int row, bool checked)
{
    if (!m_Item || !m_Data)
        return;
    if (g_AppData) {
        g_AppData->m_Modified = true;
        g_AppData->m_SelectedItem = m_Item->m_Visual;
    }
    const QString id = siteIdOfRow(row);
    if (NWISSite* s = site(id))
        s->m_Selected = checked;
    m_Data->SetSiteSelected(id, checked);
    if (m_Data->m_Drawn && m_Item->m_NWISVisual)
        m_Item->m_NWISVisual->refreshOverlay();
}

void XNWISGWLViewerDialog::WellCollectionNameChanged(QString oldName, QString newName)
{
    Q_UNUSED(oldName);
    setWindowTitle(tr("Groundwater Level Time Series [") + newName + QStringLiteral("]"));
}

// ---- Parameter and downloads anew ----

void XNWISGWLViewerDialog::PropertyChanged()
{
    if (!m_Data || !m_GWLPlot)
        return;
    chartOptions& o = options();
    o.m_TitleY = cbProperty->currentText()
        + (NWISGWLModel::metricUser() ? QStringLiteral(" [m]") : QStringLiteral(" [ft]"));
    o.m_ExtraText = cbProperty->currentData().toString();
    m_GWLPlot->setAxisTitle(QwtPlot::yLeft, o.m_TitleY);
    UpdateAxisScales();
}

void XNWISGWLViewerDialog::filterChanged()
{
    if (!m_Data)
        return;
    if (m_Data->m_Retriever)
        m_Data->m_Retriever->Abort();
    RemoveCurrentCurves();
    RemoveAllCurves();
    qDeleteAll(m_Data->m_Series);
    m_Data->m_Series.clear();
    RequestAllData();
    PopulateData(m_CurrentSiteID, true);
}

// ---- Map navigation ----

void XNWISGWLViewerDialog::flyToCurrentSite(bool zoom, const QString& warning)
{
    if (m_CurrentSiteID.isEmpty()) {
        GTViewerWindow::flyTo(this, nullptr, zoom, warning);
        return;
    }
    if (const NWISSite* s = site(m_CurrentSiteID)) {
        const QPointF position(s->m_DisplayX, s->m_DisplayY);
        GTViewerWindow::flyTo(this, &position, zoom, warning);
    }
}

void XNWISGWLViewerDialog::Goto_Clicked()
{
    flyToCurrentSite(true, tr("Pick a site first!"));
}

void XNWISGWLViewerDialog::Panto_Clicked()
{
    flyToCurrentSite(false, tr("Pick a well first!"));
}

void XNWISGWLViewerDialog::Export_Clicked()
{
    NWISSeriesExport::run(*this, NWISSeriesExport::Kind::GroundwaterLevel);
}

// ---- Window ----

bool XNWISGWLViewerDialog::event(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_Item)
        m_Item->OnClicked();
    return XNWISViewer::event(event);
}

void XNWISGWLViewerDialog::OK_Clicked()
{
    SaveSettings();
    accept();
    emit dialogClosed();
}

void XNWISGWLViewerDialog::closeEvent(QCloseEvent* event)
{
    SaveSettings();
    if (m_Data && m_Data->m_Retriever)
        m_Data->m_Retriever->Abort();
    event->accept();
    emit dialogClosed();
}
