// The production viewer's dialog: set-up, and the hooks of the shared well viewer (its display set,
// its pair of curves per well, its own flag for holding back table handling).
#include "layers/wellcharts/XGWProductionViewerDialog.h"

#include "app/GAppData.h"
#include "charts/XPlotCurve.h"
#include "charts/XTabWidget.h"
#include "charts/ensureWidgetOnScreen.h"
#include "layers/envsites/chartOptions.h"
#include "layers/wellcharts/RecordTableModel.h"
#include "layers/wellcharts/XGWProductionPlot.h"
#include "layers/wellcharts/XGWProductionZoomer.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "service/DBGWProductionData.h"

#include <QSplitter>
#include <QTabWidget>


XGWProductionViewerDialog::XGWProductionViewerDialog(QWidget* parent, XStationItem* item, Qt::WindowFlags flags)
    : XWellViewerDialog(parent, { &WellData::GWPShown, &WellData::GWPLineColor, &WellData::GWPSymbol,
                                  &WellData::GWPSymbolColor }, flags)
{
    if (!item || !item->m_CollectionData)
        return;
    Setup(item);
    connect(item, &XStationItem::WellPickedSignal, this, &XGWProductionViewerDialog::WellPickedSlot);
}

XGWProductionViewerDialog::~XGWProductionViewerDialog()
{
    SaveSettings();
    m_Closing = true;
    m_DataTableTimer.stop();
    RemoveAllCurves();
    RemoveCurrentCurves();
    ClearPlotItems();
}

void XGWProductionViewerDialog::Setup(XStationItem* item)
{
    if (m_Ready || !item || !item->m_CollectionData)
        return;
    m_Item = item;
    m_Collection = item->m_CollectionData;
    m_CurrentWellID = g_AppData ? g_AppData->m_SelectedFeatureID : QString();

    // Dubious records are drawn only for a user who may see them.
    const bool mayFlag = RecordTableModel::userHoldsRole(RecordTableModel::DubiousRole);
    cbShowDubiousData->setVisible(mayFlag);
    cbShowDubiousData->setChecked(mayFlag && options().m_ShowDubiousData);
    cbShowDynamicWL->hide();
    cbShowEDDMarks->hide();

    m_SymbolNames = symbolNames();
    buildSplitter();
    m_ProductionPlot = new XGWProductionPlot(m_ChartPage, item);
    m_ProductionPlot->m_Viewer = this;
    m_Plot = m_ProductionPlot;
    addPlotToChartPage(m_ProductionPlot);

    auto* wellsPage = new QWidget;
    SetupControlTable(wellsPage);
    m_TableTabs->m_TabWidget->addTab(wellsPage, tr("Wells"));
    auto* dataPage = new QWidget;
    buildDataPage(dataPage);
    m_TableTabs->m_TabWidget->addTab(dataPage, tr("Data"));
    m_Splitter->setSizes({ DefaultChartHeight, DefaultTablesHeight });

    if (options().m_AuxCurve == 1)
        m_Collection->downloadGWLevelData();
    m_Collection->downloadGWProductionData();

    PopulateControlTable();
    PlotCheckedWells(true);
    UpdateAxisScales();
    UpdateRightAxisScale();
    m_ProductionPlot->m_Zoomer->setZoomBase(true);
    m_ProductionPlot->replot();

    if (!m_CurrentWellID.isEmpty()) {
        PopulateData(m_CurrentWellID, true);
        SetCurrentCurve(m_CurrentWellID);
        ClearPlotItems();
        DrawWellProfile(m_CurrentWellID);
    }
    restoreSettings();
    ensureWidgetOnScreen(this);
    m_TableHandling = true;
    m_Ready = true;
}

chartOptions& XGWProductionViewerDialog::options() const
{
    return m_Collection->m_ProductionChartOptions;
}

// --- Hooks of the shared well viewer ---

bool XGWProductionViewerDialog::viewerReady() const
{
    return m_Ready;
}

void XGWProductionViewerDialog::setViewerReady(bool ready)
{
    m_Ready = ready;
}

bool XGWProductionViewerDialog::handlesTableChanges() const
{
    return m_TableHandling;
}

// The production viewer stops its own handling of row changes and picks while it changes the
// table itself, and takes up the state it found afterwards.
bool XGWProductionViewerDialog::suspendTableHandling()
{
    const bool handling = m_TableHandling;
    m_TableHandling = false;
    return handling;
}

void XGWProductionViewerDialog::resumeTableHandling(bool token)
{
    m_TableHandling = token;
}

void XGWProductionViewerDialog::plotAddedWell(const QString& wellID)
{
    PlotWell(wellID);
    CreateGWLCurve(wellID);
}

XPlotCurve* XGWProductionViewerDialog::replotWellCurves(const QString& wellID)
{
    CreateGWLCurve(wellID);
    return PlotWell(wellID);
}

void XGWProductionViewerDialog::redrawWellCurves(const QString& wellID)
{
    RemoveCurve(wellID);
    m_ProductionPlot->m_Zoomer->setCurrentCurve(replotWellCurves(wellID));
}

XPlotCurve* XGWProductionViewerDialog::symbolCurve(const QString& wellID) const
{
    return findCurve(wellID, true);
}

void XGWProductionViewerDialog::dropCachedSeries(const QString& wellID)
{
    delete m_Collection->m_ProductionCache.take(wellID);
}

QString XGWProductionViewerDialog::addingWellsMessage() const
{
    return tr("Downloading groundwater production data...");
}

void XGWProductionViewerDialog::SetupControlTable(QWidget* parent)
{
    m_TableHandling = false;
    XWellViewerDialog::SetupControlTable(parent);
}
