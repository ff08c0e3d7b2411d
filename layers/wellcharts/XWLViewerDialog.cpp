// The groundwater-level viewer's dialog: layout, the hooks of the shared well viewer, the click
// that picks a row, and following the collection's selected and displayed wells.
#include "layers/wellcharts/XWLViewerDialog.h"

#include "app/GAppData.h"
#include "charts/RecordTableModel.h"
#include "charts/XPlotCurve.h"
#include "charts/XTableWidget.h"
#include "charts/chartOptions.h"
#include "framework/ensureWidgetOnScreen.h"
#include "layers/wellcharts/XWLPlot.h"
#include "layers/wellcharts/XWLZoomer.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "service/DBGWLElevationData.h"
#include "service/SeriesFetchScope.h"

#include <QGridLayout>

XWLViewerDialog::XWLViewerDialog(QWidget* parent, XStationItem* item, Qt::WindowFlags flags)
    : XWellViewerDialog(parent, { &WellData::GWLShown, &WellData::GWLLineColor, &WellData::GWLSymbol,
                                  &WellData::GWLSymbolColor }, flags)
{
    if (!item || !item->m_CollectionData)
        return;
    // Opening is one operation: a well whose levels failed to download is not asked again to draw it.
    SeriesFetchScope operation;

    m_Item = item;
    m_Collection = item->m_CollectionData;
    m_CurrentWellID = item->pickedWellOfThisLayer();
    setWindowTitle(tr("Groundwater Level Time Series [%1]").arg(item->name()));

    cbShowDubiousData->setVisible(RecordTableModel::userHoldsRole(RecordTableModel::DubiousRole));
    cbShowEDDMarks->setVisible(RecordTableModel::userHoldsRole(RecordTableModel::EddRole));
    cbShowDynamicWL->show();
    cbShowDubiousData->setChecked(m_Collection->m_ShowDubiousData);
    cbShowEDDMarks->setChecked(m_Collection->m_LevelChartOptions.m_ShowEDDMarks);
    cbShowDynamicWL->setChecked(m_Collection->m_ShowDynamicWL);

    m_SymbolNames = symbolNames();
    buildSplitter();
    m_ChartPage->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    m_WLPlot = new XWLPlot(m_ChartPage, item);
    m_WLPlot->m_Viewer = this;
    // Preferred, not Maximum: the page's layout would hold the plot at its size hint (a narrow
    // strip) and undo every wider geometry that setPlotSize gives it.
    m_WLPlot->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_Plot = m_WLPlot;
    addPlotToChartPage(m_WLPlot);

    addWellsPage(true);
    addDataPage();

    m_Collection->downloadGWLevelData();
    PlotCheckedWells(true);
    UpdateAxisScales();
    m_WLPlot->m_Zoomer->setZoomBase(true);

    showOpeningWell();
    m_WLPlot->replot();

    restoreSettings();
    ensureWidgetOnScreen(this);
    m_Initialized = true;
    connect(item, &XStationItem::WellPickedSignal, this, &XWLViewerDialog::WellPickedSlot);
}

XWLViewerDialog::XWLViewerDialog::~XWLViewerDialog()
{
    SaveSettings();
    m_Closing = true;
    m_DataTableTimer.stop();
}

std::optional<double> XWLViewerDialog::lengthFactor(const QString& wellID) const
{
    return m_Collection ? m_Collection->lengthConversionFactor(wellID) : std::optional<double>(1.0);
}

// --- Hooks of the shared well viewer ---

chartOptions& XWLViewerDialog::options() const
{
    return m_Collection->m_LevelChartOptions;
}

bool XWLViewerDialog::viewerReady() const
{
    return m_Initialized;
}

void XWLViewerDialog::setViewerReady(bool ready)
{
    m_Initialized = ready;
}

// The level viewer holds its table's signals while it changes the table itself, and so handles
// row changes and picks at all times.
bool XWLViewerDialog::handlesTableChanges() const
{
    return true;
}

bool XWLViewerDialog::suspendTableHandling()
{
    setTableSignalsBlocked(true);
    return false;
}

void XWLViewerDialog::resumeTableHandling(bool)
{
    setTableSignalsBlocked(false);
}

XPlotCurve* XWLViewerDialog::symbolCurve(const QString& wellID) const
{
    return findCurve(wellID);
}

void XWLViewerDialog::dropCachedSeries(const QString& wellID)
{
    delete m_Collection->m_LevelCache.take(wellID);
}

QString XWLViewerDialog::addingWellsMessage() const
{
    return tr("Downloading groundwater level data...");
}

// --- Control table ---

void XWLViewerDialog::SetupControlTable(QWidget* parent)
{
    XWellViewerDialog::SetupControlTable(parent);
    connect(m_ControlTable, &QTableWidget::cellClicked, this, &XWLViewerDialog::ControlTableClicked);
}

void XWLViewerDialog::ControlTableClicked(int row, int)
{
    if (row == m_ControlTable->currentRow())
        return;
    m_ControlTable->clearSelection();
    m_ControlTable->selectRow(row);
    restartPickTimer();
}

void XWLViewerDialog::WellCollectionNameChanged(QString, QString newName)
{
    setWindowTitle(tr("Groundwater Level Time Series [%1]").arg(newName));
}
