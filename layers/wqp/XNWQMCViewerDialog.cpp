// The Water Quality Portal time-series viewer: construction, the saved
// window settings, the characteristic and unit lists, the current site and
// its data table, the flights of the map and closing.
#include "layers/wqp/XNWQMCViewerDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "canvas/XInteractorStyleTrackball.h"
#include "charts/SiteViewerPanes.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/XTableWidget.h"
#include "charts/chartOptions.h"
#include "framework/XTableView.h"
#include "layers/envsites/GTViewerWindow.h"
#include "layers/wqp/NWQMCTimeSeries.h"
#include "layers/wqp/NWQMC_Model.h"
#include "layers/wqp/NWQMC_ProxyModel.h"
#include "layers/wqp/NWQMC_TimeSeriesRetriever.h"
#include "layers/wqp/XNWQMCSiteItem.h"
#include "layers/wqp/XNWQMC_Plot.h"
#include "layers/wqp/ZNWQMCData.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QMenu>
#include <QTimer>

#include <vtkCamera.h>

namespace {
QString wqpPickedFeatureID()
{
    // Returns an empty ID when there is no application data.
    return g_AppData ? g_AppData->m_SelectedFeatureID : QString();
}
} // namespace

XNWQMCViewerDialog::XNWQMCViewerDialog(XNWQMCSiteItem* item, QWidget* parent)
    : XNWQMCViewer(item, parent)
{
    // Initialize runs before the timer exists. The timer is single-shot, so each start restarts
    // the interval and a burst of starts yields one UpdateDataTable.
    Initialize();
    m_DataTableTimer = new QTimer(this);
    m_DataTableTimer->setSingleShot(true);
    m_DataTableTimer->setInterval(RowTimerMs);
    setWindowTitle(tr("Water Parameter Time Series"));
    // Picks made through the site item reach FeaturePicked here.
    if (m_SiteItem)
        connect(m_SiteItem, &XNWQMCSiteItem::FeaturePickedSignal, this, &XNWQMCViewerDialog::FeaturePicked);
    // Each DataAvailable plots one location through dataReceived, and DataRequestCompleted
    // rebuilds the characteristic and unit lists.
    if (m_Data && m_Data->m_Retriever) {
        connect(m_Data->m_Retriever, &NWQMC_TimeSeriesRetriever::DataRequestCompleted, this,
            &XNWQMCViewerDialog::AllDataReceived);
        connect(m_Data->m_Retriever, &NWQMC_TimeSeriesRetriever::DataAvailable, this,
            &XNWQMCViewerDialog::dataReceived);
    }
    connect(m_DataTableTimer, &QTimer::timeout, this, &XNWQMCViewerDialog::UpdateDataTable);
}

XNWQMCViewerDialog::~XNWQMCViewerDialog()
{
    // Every series in the collection's table is unmarked, not only the listed ones, so the next
    // viewer can draw any of them.
    m_Closing = true;
    SaveSettings();
    // The curves go with the base; none of the series keeps a curve.
    if (m_Data) {
        for (NWQMCTimeSeries* series : qAsConst(m_Data->m_SeriesTable))
            series->m_Flag = false;
    }
}

QString XNWQMCViewerDialog::settingsGroup()
{
    return QStringLiteral("XNWQMCViewerDialogGeometry");
}

chartOptions& XNWQMCViewerDialog::options() const
{
    // This requires m_Data; each caller shown checks it first.
    return m_Data->m_ChartOptions;
}

NWQMCSite* XNWQMCViewerDialog::site(const QString& id) const
{
    if (!m_Data)
        return nullptr;
    auto it = m_Data->m_Sites.find(id);
    // Returns null for an unknown ID. The pointer refers into m_Sites and stays valid only while
    // that hash is unchanged.
    return it == m_Data->m_Sites.end() ? nullptr : &it.value();
}

bool XNWQMCViewerDialog::takesPart(const NWQMCSite& site) const
{
    // A site takes part only when it is selected and its site type is switched on.
    return site.m_Selected && m_Data && m_Data->isSiteTypeVisible(site);
}

void XNWQMCViewerDialog::Initialize()
{
    // This runs once, and only with both the item and the collection.
    if (!m_SiteItem || !m_Data || m_Initialized)
        return;
    // The current site starts as the application's picked feature.
    m_CurrentSiteID = wqpPickedFeatureID();
    m_SymbolNames = QStringList{ tr("None"), tr("Circle"), tr("Square"), tr("Diamond"), tr("Star"), tr("Hexagon"),
        tr("Triangle"), tr("Downward Triangle"), tr("Cross") };

    auto* exportAction = new QAction(QIcon(QStringLiteral(":/images/export.png")), tr("Export Data"), this);
    auto* saveAction = new QAction(QIcon(QStringLiteral(":/images/camera128.png")), tr("Save Chart"), this);
    auto* printAction = new QAction(QIcon(QStringLiteral(":/images/print.png")), tr("Print Chart"), this);
    auto* actions = new QMenu(this);
    actions->addAction(exportAction);
    actions->addAction(saveAction);
    actions->addAction(printAction);
    pbAction->setMenu(actions);
    connect(exportAction, &QAction::triggered, this, &XNWQMCViewerDialog::Export_Clicked);
    connect(saveAction, &QAction::triggered, this, &XNWQMCViewerDialog::Save_Clicked);
    connect(printAction, &QAction::triggered, this, &XNWQMCViewerDialog::Print_Clicked);
    connect(buttonOk, &QPushButton::clicked, this, &XNWQMCViewerDialog::OK_Clicked);
    connect(pbOptions, &QPushButton::clicked, this, &XNWQMCViewerDialog::Options_Clicked);
    connect(pbGoto, &QPushButton::clicked, this, &XNWQMCViewerDialog::Goto_Clicked);
    connect(pbPanto, &QPushButton::clicked, this, &XNWQMCViewerDialog::Panto_Clicked);

    cbProperty->clear();
    cbProperty->setMaxVisibleItems(40);
    cbProperty->setMinimumSize(250, 0);
    cbProperty->setMaximumSize(600, 30);

    auto* chartPage = new QWidget;
    auto* chartGrid = new QGridLayout(chartPage);
    // The plot is placed in its own page, which is added as the Chart tab.
    m_Plot = new XNWQMC_Plot(this, m_SiteItem, "qwtPlot");
    m_Plot->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    chartGrid->addWidget(m_Plot, 0, 0);
    ChartTabWidget->addTab(chartPage, tr("Chart"));

    InitControlTable();

    m_Model = new NWQMC_Model(this);
    m_Proxy = new NWQMC_ProxyModel(this);
    m_Proxy->setSourceModel(m_Model);
    // The table views the proxy over the model, with the first ColumnCount widths and the
    // date-time column passed in. The elapsed-seconds column is hidden.
    SiteViewerPanes::setUpDataView(pDataTable, m_Proxy, m_Model->m_ColumnWidths.mid(0, NWQMC_Model::ColumnCount),
        true, NWQMC_Model::DateTimeColumn);
    pDataTable->setColumnHidden(NWQMC_Model::ElapsedSecondsColumn, true);

    // Axis scales are set before the zoom base, so the base covers the data.
    UpdateAxisScales();
    m_Plot->m_Zoomer->setZoomBase(true);
    m_Plot->replot();

    // Saved geometry is restored before the list signals are connected. The two flags then let
    // SaveSettings write and FeaturePicked act.
    GTViewerWindow::restore(this, settingsGroup(), splitter, pControlTable->horizontalHeader(),
        pDataTable->horizontalHeader());
    connectListSignals(true);
    m_Initialized = true;
    m_TableReady = true;
}

void XNWQMCViewerDialog::SaveSettings()
{
    // Before Initialize has finished, nothing is saved, so a half-built viewer does not overwrite
    // the stored layout.
    if (!m_Initialized)
        return;
    GTViewerWindow::save(this, settingsGroup(), splitter, pControlTable->horizontalHeader(),
        pDataTable->horizontalHeader());
}

void XNWQMCViewerDialog::connectListSignals(bool on)
{
    if (on) {
        // UniqueConnection keeps repeated calls with on from connecting twice. Because
        // filterChanged is connected before PropertyChanged, it runs first on each change.
        connect(cbProperty, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &XNWQMCViewerDialog::filterChanged, Qt::UniqueConnection);
        connect(cbProperty, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &XNWQMCViewerDialog::PropertyChanged, Qt::UniqueConnection);
        connect(cbUnit, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &XNWQMCViewerDialog::Unit_Clicked, Qt::UniqueConnection);
    } else {
        disconnect(cbProperty, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &XNWQMCViewerDialog::filterChanged);
        disconnect(cbProperty, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &XNWQMCViewerDialog::PropertyChanged);
        disconnect(cbUnit, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &XNWQMCViewerDialog::Unit_Clicked);
    }
}

// ---- Characteristics and units ----

void XNWQMCViewerDialog::AllDataReceived()
{
    if (!m_Data)
        return;
    // Signals are off while the combos are cleared and refilled, so clear and addItems trigger no
    // refetch or replot.
    connectListSignals(false);
    chartOptions& o = options();
    // The stored choices are read so they can be selected again after the lists are rebuilt.
    const QString storedCharacteristic = o.m_ExtraText;
    const QString storedUnit = o.m_Unit;
    cbProperty->clear();
    cbUnit->clear();

    const QString picked = wqpPickedFeatureID();
    QStringList characteristics;
    for (auto it = m_Data->m_SeriesTable.cbegin(); it != m_Data->m_SeriesTable.cend(); ++it) {
        const NWQMCSite* owner = site(it.key());
        // Characteristics come only from series of selected sites or of the picked feature.
        if (!(owner && owner->m_Selected) && it.key() != picked)
            continue;
        for (const NWQMCTimeSeriesRecord& record : it.value()->m_Records) {
            if (!characteristics.contains(record.m_CharacteristicName))
                characteristics << record.m_CharacteristicName;
        }
    }
    if (!characteristics.isEmpty()) {
        characteristics.sort(Qt::CaseInsensitive);
        cbProperty->addItems(characteristics);
        const int found = cbProperty->findText(storedCharacteristic, Qt::MatchFixedString);
        // MatchFixedString compares without case, so a stored "ph" still selects "pH". When
        // nothing matches, the first entry is chosen.
        cbProperty->setCurrentIndex(found >= 0 ? found : 0);
    }

    const QString characteristic = cbProperty->currentText();
    QStringList units;
    // Units are gathered from every series in the table for the chosen characteristic, trimmed and
    // without duplicates, so " mg/l" and "mg/l" give one entry.
    for (const NWQMCTimeSeries* series : qAsConst(m_Data->m_SeriesTable)) {
        for (const NWQMCTimeSeriesRecord& record : series->m_Records) {
            if (record.m_CharacteristicName != characteristic)
                continue;
            const QString unit = record.m_Unit.trimmed();
            if (!units.contains(unit))
                units << unit;
        }
    }
    if (!units.isEmpty()) {
        units.sort(Qt::CaseInsensitive);
        cbUnit->addItems(units);
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Unit_Clicked is called directly because the signals are still off; it does the plotting.
    if (cbProperty->count() > 0 && cbUnit->count() > 0) {
        const int found = cbUnit->findText(storedUnit, Qt::MatchFixedString);
        cbUnit->setCurrentIndex(found >= 0 ? found : 0);
        Unit_Clicked(cbUnit->currentIndex());
    }
    connectListSignals(true);
}

void XNWQMCViewerDialog::Unit_Clicked(int index)
{
    Q_UNUSED(index);
    const QString characteristic = cbProperty->currentText();
    const QString unit = cbUnit->currentText();
    if (characteristic.isEmpty() || !m_Data)
        return;
    bool cursor = XUtility::setWaitCursor();
    chartOptions& o = options();
    o.m_ExtraText = characteristic;
    o.m_Title = characteristic;
    o.m_Unit = unit;
    // A unit of "mg/l" gives the y title "Measurement value [mg/l]".
    o.m_TitleY = QStringLiteral("Measurement value [") + unit + QStringLiteral("]");
    if (m_Plot) {
        m_Plot->setTitle(o.m_Title);
        m_Plot->setAxisTitle(QwtPlot::yLeft, o.m_TitleY);
        // All listed curves are redrawn for the new characteristic and unit. The current site's
        // table is refilled and the zoom base reset.
        RemoveAllCurves();
        PlotListedSites(true);
        PopulateData(m_CurrentSiteID, true);
        UpdateAxisScales();
        resetZoomBase();
        m_Plot->replot();
        // The zoomer follows the current site's curve.
        m_Plot->m_Zoomer->setCurrentCurve(FindCurve(m_CurrentSiteID));
    }
    XUtility::restoreCursor(cursor);
}

// Only the titles and scales change here; filterChanged, which runs first, does the refetch.
void XNWQMCViewerDialog::PropertyChanged()
{
    if (!m_Data)
        return;
    chartOptions& o = options();
    o.m_ExtraText = cbProperty->currentText();
    o.m_Title = o.m_ExtraText;
    o.m_TitleY = QStringLiteral("Measurement value [") + cbUnit->currentText() + QStringLiteral("]");
    if (m_Plot) {
        m_Plot->setTitle(o.m_Title);
        m_Plot->setAxisTitle(QwtPlot::yLeft, o.m_TitleY);
    }
    UpdateAxisScales();
}

void XNWQMCViewerDialog::filterChanged()
{
    if (!m_Data)
        return;
    if (m_Data->m_Retriever) {
        // After the abort, m_Aborted is reset so the new request is not treated as aborted.
        m_Data->m_Retriever->Abort();
        m_Data->m_Retriever->m_Aborted = false;
    }
    options().m_ExtraText = cbProperty->currentText();
    RemoveCurrentCurves();
    RemoveAllCurves();
    RequestSelectedSites();
    PopulateData(m_CurrentSiteID, true);
}

void XNWQMCViewerDialog::TimePeriodChanged()
{
    if (!m_Data || !m_Plot)
        return;
    // The control table's headers are set again before it is repopulated.
    pControlTable->setHorizontalHeaderLabels({ tr("On"), tr("Line Color"), tr("Symbol"), tr("Symbol Color"),
        tr("Site ID"), tr("Site Name"), tr("Longitude"), tr("Latitude"), tr("Org. ID"), tr("Org. Name") });
    PopulateControlTable();
    RemoveAllCurves();
    PlotListedSites(true);
    m_Plot->setAxisTitle(QwtPlot::yLeft, options().m_TitleY);
    UpdateAxisScales();
    m_Plot->replot();
    resetZoomBase();
    m_Plot->replot();
    PopulateData(m_CurrentSiteID, true);
}

// ---- The current site ----

void XNWQMCViewerDialog::FeaturePicked(QString siteId, int CallerID)
{
    // Caller 0 is ignored. m_TableReady stays false while a pick is handled, so a nested pick is
    // ignored.
    if (CallerID == 0 || !m_TableReady || !m_Data)
        return;
    bool cursor = XUtility::setWaitCursor();
    m_TableReady = false;
    m_CurrentSiteID = siteId;
    // A site whose series is already loaded is shown at once; otherwise it is requested, and
    // dataReceived shows it later.
    if (m_Data->m_SeriesTable.contains(siteId)) {
        PopulateData(siteId, true);
        SetCurrentCurve(siteId);
        if (m_Plot) {
            // The axes and zoom base are updated only while the chart is not zoomed in, so a
            // user's zoom is kept.
            if (atZoomBase()) {
                UpdateAxisScales();
                m_Plot->m_Zoomer->setZoomBase(true);
            }
            m_Plot->m_Zoomer->updateScrollBars();
        }
        SetCurrentRowOnControlTable(siteId);
        if (m_Plot)
            m_Plot->replot();
    } else {
        RequestSite(siteId);
    }
    m_TableReady = true;
    XUtility::restoreCursor(cursor);
}

void XNWQMCViewerDialog::PopulateData(QString SiteID, bool enforce)
{
    // Without enforce, the call is skipped for an empty ID, the current site or a missing model;
    // every call shown passes true.
    if (!enforce && (!m_Model || SiteID.isEmpty() || SiteID == m_CurrentSiteID))
        return;
    const NWQMCSite* record = site(SiteID);
    if (!m_Model || !record)
        return;
    // A site without a loaded series is requested instead, and dataReceived fills the table when
    // that site is the picked one.
    if (!m_Data->m_SeriesTable.contains(SiteID)) {
        RequestSite(SiteID);
        return;
    }
    bool cursor = XUtility::setWaitCursor();
    // The label reads, for example, "Site ID = [A]  Site Name = [B]"; the name part is left out
    // when the name is empty.
    QString label = QStringLiteral("Site ID = [") + SiteID + QStringLiteral("]") + QStringLiteral("  ");
    if (!record->m_SiteName.isEmpty())
        label += QStringLiteral("Site Name = [") + record->m_SiteName + QStringLiteral("]");
    DataLabel->setText(label);
    bool first = true;
    // All series stored under the site are fed to the model, with first true only for the first of
    // them.
    const QList<NWQMCTimeSeries*> series = m_Data->m_SeriesTable.values(SiteID);
    for (const NWQMCTimeSeries* one : series) {
        m_Model->populate(one, &options(), first);
        first = false;
    }
    // The previous picked-site curve is removed before this site's curve is drawn.
    RemoveCurrentCurves();
    PlotPickedSite(SiteID);
    if (m_Plot)
        m_Plot->replot();
    XUtility::restoreCursor(cursor);
}

void XNWQMCViewerDialog::UpdateDataTable()
{
    if (m_Model)
        m_Model->clear();
    // The current site comes from the control table's current row and is passed to the item as a
    // pick with caller -1.
    m_CurrentSiteID = siteIdOfRow(pControlTable->currentRow());
    if (m_SiteItem)
        m_SiteItem->FeaturePicked(m_CurrentSiteID, -1);
}

void XNWQMCViewerDialog::clearDataTable()
{
    if (m_Model)
        m_Model->clear();
    DataLabel->setText(QString());
}

void XNWQMCViewerDialog::dataReceived(QString location)
{
    const NWQMCSite* record = site(location);
    if (!record || !m_Data->m_SeriesTable.contains(location))
        return;
    // An unselected site gets the picked-site curve; a selected one is plotted only when its plot
    // switch is on.
    if (!record->m_Selected)
        PlotPickedSite(location);
    else if (record->m_PlotOn)
        PlotSite(location);
    if (m_Plot && atZoomBase()) {
        UpdateAxisScales();
        m_Plot->m_Zoomer->setZoomBase(true);
    }
    // The data table and current curve follow only when the arriving site is the item's picked
    // site.
    if (m_SiteItem && location == m_SiteItem->m_PickedSiteID) {
        PopulateData(location, true);
        SetCurrentCurve(location);
    }
    if (m_Plot)
        m_Plot->replot();
}

void XNWQMCViewerDialog::WellCollectionNameChanged(QString oldName, QString newName)
{
    Q_UNUSED(oldName);
    setWindowTitle(tr("Water Parameter Time Series [") + newName + QStringLiteral("]"));
}

// ---- Map flights ----

void XNWQMCViewerDialog::flyToCurrentSite(bool zoom, const QString& noSiteMessage)
{
    if (m_CurrentSiteID.isEmpty()) {
        XPrompt::warning(this, g_AppData ? g_AppData->m_ApplicationName : QString(), noSiteMessage, QMessageBox::Ok);
        return;
    }
    const NWQMCSite* record = site(m_CurrentSiteID);
    XCanvas3D* canvas = g_AppData ? g_AppData->m_Canvas : nullptr;
    if (!record || !canvas)
        return;
    // Go to zooms to the application's point scale; Pan to keeps the camera's current parallel
    // scale.
    const double scale = zoom ? g_AppData->pointZoomScale() : canvas->m_Camera->GetParallelScale();
    canvas->flyTo(record->m_X, record->m_Y, scale, 50, 1000.0);
    canvas->m_TrackballStyle->Update();
}

void XNWQMCViewerDialog::Goto_Clicked()
{
    flyToCurrentSite(true, tr("Pick a site first!"));
}

void XNWQMCViewerDialog::Panto_Clicked()
{
    flyToCurrentSite(false, tr("Pick a well first!"));
}

// ---- Closing ----

void XNWQMCViewerDialog::OK_Clicked()
{
    // OK and the window's close both save settings, stop the download and emit dialogClosed; the
    // item then deletes the viewer later.
    SaveSettings();
    if (m_Data && m_Data->m_Retriever)
        m_Data->m_Retriever->Abort();
    accept();
    emit dialogClosed();
}

void XNWQMCViewerDialog::closeEvent(QCloseEvent* event)
{
    SaveSettings();
    if (m_Data && m_Data->m_Retriever)
        m_Data->m_Retriever->Abort();
    event->accept();
    emit dialogClosed();
}
