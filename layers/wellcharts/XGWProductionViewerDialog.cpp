// The production viewer's dialog: set-up, and the hooks of the shared well viewer (its display set,
// its pair of curves per well, its own flag for holding back table handling).
#include "layers/wellcharts/XGWProductionViewerDialog.h"

#include "charts/XPlotCurve.h"
#include "charts/chartOptions.h"
#include "framework/ensureWidgetOnScreen.h"
#include "layers/wellcharts/XGWProductionPlot.h"
#include "layers/wellcharts/XGWProductionZoomer.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "service/DBGWProductionData.h"
#include "service/SeriesFetchScope.h"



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
    releaseChart();
}

void XGWProductionViewerDialog::Setup(XStationItem* item)
{
    if (m_Ready || !item || !item->m_CollectionData)
        return;
    // Opening is one operation: a well whose series failed to download is not asked again to draw it.
    SeriesFetchScope operation;
    beginSetup(item);
    m_ProductionPlot = new XGWProductionPlot(m_ChartPage, item);
    m_ProductionPlot->m_Viewer = this;
    m_Plot = m_ProductionPlot;
    addPlotToChartPage(m_ProductionPlot);

    // The table is filled once the series are downloaded.
    addWellsPage(false);
    addDataPage();

    if (options().m_AuxCurve == 1)
        m_Collection->downloadGWLevelData();
    m_Collection->downloadGWProductionData();

    PopulateControlTable();
    PlotCheckedWells(true);
    UpdateAxisScales();
    UpdateRightAxisScale();
    m_ProductionPlot->m_Zoomer->setZoomBase(true);
    m_ProductionPlot->replot();

    showOpeningWell();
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
