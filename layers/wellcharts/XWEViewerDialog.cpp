// The well-efficiency viewer's dialog: set-up, the hooks of the shared well viewer (its display
// set, its own flag for holding back table handling), the click that picks a row, and the window
// activation that, unlike the other well viewers, selects nothing in the tree.
#include "layers/wellcharts/XWEViewerDialog.h"

#include "charts/XPlotCurve.h"
#include "charts/XTableWidget.h"
#include "charts/chartOptions.h"
#include "framework/ensureWidgetOnScreen.h"
#include "layers/wellcharts/XWEPlot.h"
#include "layers/wellcharts/XWEZoomer.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "service/DBWellEfficiencyData.h"
#include "service/SeriesFetchScope.h"

#include <QDebug>

#include <exception>

XWEViewerDialog::XWEViewerDialog(QWidget* parent, XStationItem* item, Qt::WindowFlags flags)
    : XWellViewerDialog(parent, { &WellData::WEShown, &WellData::WELineColor, &WellData::WESymbol,
                                  &WellData::WESymbolColor }, flags)
{
    if (!item || !item->m_CollectionData)
        return;
    Setup(item);
    connect(item, &XStationItem::WellPickedSignal, this, &XWEViewerDialog::WellPickedSlot);
}

XWEViewerDialog::~XWEViewerDialog()
{
    try {
        SaveSettings();
    } catch (const std::exception&) {
        qWarning() << "XWEViewerDialog destruction failed!";
    }
    releaseChart();
}

void XWEViewerDialog::Setup(XStationItem* item)
{
    if (m_Ready || !item || !item->m_CollectionData)
        return;
    // Opening is one operation: a well whose tests failed to download is not asked again to draw it.
    SeriesFetchScope operation;
    beginSetup(item);
    m_WEPlot = new XWEPlot(m_ChartPage, item);
    m_Plot = m_WEPlot;
    addPlotToChartPage(m_WEPlot);

    addWellsPage(true);
    addDataPage();

    m_Collection->downloadWellEfficiencyData();
    PlotCheckedWells();
    UpdateAxisScales();
    ScaleWellProfileAxis();
    m_WEPlot->m_Zoomer->setZoomBase(true);
    // The chart follows its viewer (the profile on each layout) only once the curves exist.
    m_WEPlot->m_Viewer = this;

    showOpeningWell();
    m_WEPlot->replot();

    restoreSettings();
    ensureWidgetOnScreen(this);
    m_Ready = true;
    m_TableHandling = true;
}

chartOptions& XWEViewerDialog::options() const
{
    return m_Collection->m_EfficiencyChartOptions;
}

bool XWEViewerDialog::showsDubious() const
{
    return cbShowDubiousData->isChecked();
}

bool XWEViewerDialog::event(QEvent* event)
{
    // The shared well viewer selects the collection's tree item on activation; this one does not.
    return XSiteViewerDialog::event(event);
}

// --- Hooks of the shared well viewer ---

bool XWEViewerDialog::viewerReady() const
{
    return m_Ready;
}

void XWEViewerDialog::setViewerReady(bool ready)
{
    m_Ready = ready;
}

XPlotCurve* XWEViewerDialog::symbolCurve(const QString& wellID) const
{
    return findWellCurve(wellID, false);
}

void XWEViewerDialog::dropCachedSeries(const QString& wellID)
{
    delete m_Collection->m_EfficiencyCache.take(ZStationData::wellKey(wellID));
}

QString XWEViewerDialog::addingWellsMessage() const
{
    return tr("Downloading well efficiency data...");
}

// --- Control table ---

void XWEViewerDialog::SetupControlTable(QWidget* parent)
{
    m_TableHandling = false;
    XWellViewerDialog::SetupControlTable(parent);
    connect(m_ControlTable, &QTableWidget::cellClicked, this, &XWEViewerDialog::ControlTableClicked);
}

void XWEViewerDialog::ControlTableClicked(int row, int)
{
    // The table keeps the selection the click gave it; the timer turns the row into one pick.
    if (m_TableHandling && row != m_ControlTable->currentRow())
        restartPickTimer();
}

void XWEViewerDialog::WellCollectionNameChanged(QString, QString newName)
{
    setWindowTitle(tr("Well Efficiency Time Series [") + newName + QStringLiteral("]"));
}
