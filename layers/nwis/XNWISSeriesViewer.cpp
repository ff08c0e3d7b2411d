// The NWIS series viewers: their construction, the saved window settings,
// picks to and from the map, the parameter choice, the map navigation, the
// workbook export and the window's events.
#include "layers/nwis/XNWISSeriesViewer.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "charts/XScrollZoomer.h"
#include "charts/XTableWidget.h"
#include "charts/chartOptions.h"
#include "framework/XTableView.h"
#include "layers/envsites/GTViewerWindow.h"
#include "layers/envsites/GTWellTable.h"
#include "layers/nwis/NWISSeriesModel.h"
#include "layers/nwis/NWISTimeSeries.h"
#include "layers/nwis/NWISTimeSeriesRetriever.h"
#include "layers/nwis/VNWIS.h"
#include "layers/nwis/XNWISItem.h"
#include "layers/nwis/XNWISSeriesPlot.h"
#include "layers/nwis/XNWISSeriesZoomer.h"
#include "layers/nwis/ZNWISData.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QMenu>
#include <QSortFilterProxyModel>
#include <QTimer>

XNWISSeriesViewer::XNWISSeriesViewer(XNWISItem* item, QWidget* parent)
    : XNWISViewer(item, parent)
{
    // A window of its own with every title-bar button; set before the saved
    // geometry is applied, since changing the flags later loses it.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // The timer is single shot, and its timeout is connected in initialise. ControlTableClicked
    // and ControlTableCurrentChanged call start() on each row move, and start() restarts a running
    // timer. Quick moves through the rows therefore lead to one pick only, 300 ms after the last
    // move.
    m_TableTimer = new QTimer(this);
    m_TableTimer->setSingleShot(true);
    m_TableTimer->setInterval(RowTimerMs);
}

void XNWISSeriesViewer::initialise()
{
    // InitViewer returns at once without an item or data. The connections below are made only when
    // their sources exist, so a viewer without a retriever never hears of arrivals.
    InitViewer();
    if (m_Item)
        connect(m_Item, &XNWISItem::FeaturePickedSignal, this, &XNWISSeriesViewer::FeaturePicked);
    if (m_Data && m_Data->m_Retriever)
        connect(m_Data->m_Retriever, &NWISTimeSeriesRetriever::DataAvailable, this, &XNWISSeriesViewer::dataReceived);
    connect(m_TableTimer, &QTimer::timeout, this, &XNWISSeriesViewer::UpdateDataTable);
}

XNWISSeriesViewer::~XNWISSeriesViewer()
{
    // The settings were saved by the viewer's destructor, which knows its group.
    if (m_Data) {
        // PlotWell skips any series whose mark is set. Clearing the marks lets a later PlotWell
        // over the same series build their curves afresh.
        for (NWISTimeSeries* series : qAsConst(m_Data->m_Series))
            series->m_CurveBuilt = false;
    }
}

chartOptions& XNWISSeriesViewer::options() const
{
    // m_Data is dereferenced without a check, so every caller tests m_Data first.
    return m_Data->m_ChartOptions;
}

NWISSite* XNWISSeriesViewer::site(const QString& siteID) const
{
    if (!m_Data)
        return nullptr;
    auto it = m_Data->m_Sites.find(siteID);
    // Null both for a viewer without data and for an ID that is not in the layer's site map;
    // otherwise a pointer into that map.
    return it == m_Data->m_Sites.end() ? nullptr : &it.value();
}

void XNWISSeriesViewer::InitViewer()
{
    if (!m_Item || !m_Data || m_Initialised)
        return;
    // Without application data the viewer starts with no current site, so Go To and Pan To show
    // their warnings.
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
    connect(exportData, &QAction::triggered, this, &XNWISSeriesViewer::Export_Clicked);
    connect(saveChart, &QAction::triggered, this, &XNWISViewer::Save_Clicked);
    connect(buttonOk, &QPushButton::clicked, this, &XNWISSeriesViewer::OK_Clicked);
    connect(pbOptions, &QPushButton::clicked, this, &XNWISSeriesViewer::Options_Clicked);
    connect(pbGoto, &QPushButton::clicked, this, &XNWISSeriesViewer::Goto_Clicked);
    connect(pbPanto, &QPushButton::clicked, this, &XNWISSeriesViewer::Panto_Clicked);

    chartOptions& o = options();
    cbProperty->clear();
    for (const auto& parameter : parameters())
        cbProperty->addItem(parameter.first, parameter.second);
    cbProperty->setMinimumSize(250, 0);
    // The saved parameter code in m_ExtraText picks the entry. If the code is not among the
    // parameters, findData gives -1 and the first entry stays current. Index 0 needs no call,
    // since it is already current after the items are added.
    const int chosen = cbProperty->findData(o.m_ExtraText);
    if (chosen > 0)
        cbProperty->setCurrentIndex(chosen);
    cbShowManualValues->setChecked(o.m_ShowEDDMarks);

    // createPlot, createModel and createProxyModel are pure virtual. They reach the subclass only
    // because initialise runs from the subclass's own constructor.
    m_SeriesPlot = createPlot();
    m_SeriesPlot->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The date labels of a long range would otherwise hold the window wider
    // than most screens; the scale thins its labels instead.
    m_SeriesPlot->setMinimumWidth(200);
    // The base viewer's m_Plot points at the same chart, so the base class's printing and saving
    // work on it.
    m_Plot = m_SeriesPlot;
    auto* chartPage = new QWidget;
    auto* chartGrid = new QGridLayout(chartPage);
    chartGrid->addWidget(m_SeriesPlot, 0, 0);
    ChartTabWidget->addTab(chartPage, tr("Chart"));
    connect(m_SeriesPlot->m_NWISZoomer, &XNWISSeriesZoomer::AxisScalesWanted, this,
        &XNWISSeriesViewer::UpdateAxisScales);

    BuildControlTable();

    m_Model = createModel();
    m_ProxyModel = createProxyModel();
    m_ProxyModel->setSourceModel(m_Model);
    GTViewerWindow::setUpDataView(pDataTable, m_ProxyModel, m_Model->m_ColumnWidths, true,
        NWISSeriesModel::DateTimeColumn);

    // The scales are set before the zoom base is taken, so that the unzoomed state covers the
    // whole data range.
    UpdateAxisScales();
    m_SeriesPlot->m_Zoomer->setZoomBase(true);
    m_SeriesPlot->replot();

    // The window geometry, splitter and both header states are restored only now, after both
    // tables have their columns.
    GTViewerWindow::restore(this, geometryGroup(), splitter, pControlTable->horizontalHeader(),
        pDataTable->horizontalHeader());

    // These connections are made last. The setCurrentIndex and setChecked calls above therefore
    // neither start a download nor change the axis title. A choice made by the user fires both
    // activated, which downloads anew, and currentIndexChanged, which sets the title.
    connect(cbProperty, QOverload<int>::of(&QComboBox::activated), this, &XNWISSeriesViewer::filterChanged);
    connect(cbProperty, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &XNWISSeriesViewer::PropertyChanged);
    connect(cbShowManualValues, &QCheckBox::stateChanged, this, &XNWISSeriesViewer::filterChanged);
    // m_Initialised allows SaveSettings and table edits; m_Ready allows picks. BuildControlTable
    // cleared m_Ready until this point.
    m_Initialised = true;
    m_Ready = true;
}

void XNWISSeriesViewer::SaveSettings()
{
    // Until InitViewer has finished, the splitter and headers do not hold the restored state, and
    // writing them would overwrite the saved settings.
    if (!m_Initialised)
        return;
    GTViewerWindow::save(this, geometryGroup(), splitter, pControlTable->horizontalHeader(),
        pDataTable->horizontalHeader());
}

// ---- Picks ----

void XNWISSeriesViewer::FeaturePicked(QString siteId, int CallerID)
{
    // Picks with caller 0 are ignored, and so are picks while another one is running.
    if (CallerID == 0 || !m_Ready || !m_SeriesPlot)
        return;
    bool cursor = XUtility::setWaitCursor();
    // While m_Ready is false, the current-cell change caused by SetCurrentRowOnControlTable does
    // not restart the table timer. So the pick does not feed back into another pick.
    m_Ready = false;
    m_CurrentSiteID = siteId;
    // A site whose series are already downloaded is shown at once. Any other site only gets a
    // download request; dataReceived draws it later.
    if (m_Data && m_Data->m_Series.contains(siteId)) {
        PopulateData(siteId, true);
        SetCurrentSiteCurves(siteId);
        // A zoomed-in view keeps its zoom. Only an unzoomed chart gets new scales and a new zoom
        // base.
        if (!zoomedIn()) {
            UpdateAxisScales();
            m_SeriesPlot->m_Zoomer->setZoomBase(true);
        }
        m_SeriesPlot->m_Zoomer->updateScrollBars();
        SetCurrentRowOnControlTable(siteId);
        m_SeriesPlot->replot();
    } else {
        RequestData(siteId);
    }
    m_Ready = true;
    XUtility::restoreCursor(cursor);
}

void XNWISSeriesViewer::UpdateDataTable()
{
    if (m_Model)
        m_Model->clear();
    // An invalid current row gives whatever siteIdOfRow returns for it, and that value is passed
    // on as the pick.
    m_CurrentSiteID = siteIdOfRow(pControlTable->currentRow());
    // Caller -1 passes FeaturePicked's caller-0 test.
    if (m_Item)
        m_Item->FeaturePicked(m_CurrentSiteID, -1);
}

void XNWISSeriesViewer::UpdateVObject(int row, int col)
{
    Q_UNUSED(col);
    if (!m_Ready || !m_Item || !g_AppData)
        return;
    g_AppData->m_SelectedItem = m_Item->m_Visual;
    m_Item->showTables();
    const QString id = siteIdOfRow(row);
    // The highlight is cleared only when the layer is drawn on the map and the selected feature
    // really changes.
    if (m_Data && m_Data->m_Drawn && g_AppData->m_SelectedFeatureID != id) {
        g_AppData->m_SelectedFeatureID = id;
        XUtility::clearHighlight(true);
    }
}

void XNWISSeriesViewer::SetSelection(int row, bool checked)
{
    if (!m_Item || !m_Data)
        return;
    if (g_AppData) {
        g_AppData->m_Modified = true;
        g_AppData->m_SelectedItem = m_Item->m_Visual;
    }
    const QString id = siteIdOfRow(row);
    // The selection is written both to the viewer's site record and through the data object, so
    // the two stay in step.
    if (NWISSite* s = site(id))
        s->m_Selected = checked;
    m_Data->SetSiteSelected(id, checked);
    if (m_Data->m_Drawn && m_Item->m_NWISVisual)
        m_Item->m_NWISVisual->refreshOverlay();
}

void XNWISSeriesViewer::WellCollectionNameChanged(QString oldName, QString newName)
{
    Q_UNUSED(oldName);
    if (m_Item)
        setWindowTitle(m_Item->viewerTitle(newName));
}

// ---- Parameter and downloads anew ----

void XNWISSeriesViewer::PropertyChanged()
{
    if (!m_Data || !m_SeriesPlot)
        return;
    chartOptions& o = options();
    // The axis title is the parameter's text, a space and the unit label of this viewer's kind of
    // series.
    o.m_TitleY = cbProperty->currentText() + QLatin1Char(' ') + NWISSeriesExport::unitLabel(seriesKind());
    // The code stored here is what InitViewer looks up the next time the viewer opens.
    o.m_ExtraText = cbProperty->currentData().toString();
    m_SeriesPlot->setAxisTitle(QwtPlot::yLeft, o.m_TitleY);
    UpdateAxisScales();
}

void XNWISSeriesViewer::filterChanged()
{
    if (!m_Data)
        return;
    // Downloads stop first, so that no arrival reaches series that are about to be deleted.
    abortDownloads();
    // The curves refer to the series, so they are removed before qDeleteAll frees the series.
    RemoveCurrentCurves();
    RemoveAllCurves();
    qDeleteAll(m_Data->m_Series);
    m_Data->m_Series.clear();
    RequestAllData();
    // The current site's data table is filled again; a site that now has no series is requested
    // through PopulateData.
    PopulateData(m_CurrentSiteID, true);
}

// ---- Map navigation ----

void XNWISSeriesViewer::flyToCurrentSite(bool zoom, const QString& warning)
{
    // Without a current site, flyTo gets no position and shows the warning.
    if (m_CurrentSiteID.isEmpty()) {
        GTViewerWindow::flyTo(this, nullptr, zoom, warning);
        return;
    }
    // A current ID that is not in the site map moves nothing and shows no warning.
    if (const NWISSite* s = site(m_CurrentSiteID)) {
        const QPointF position(s->m_DisplayX, s->m_DisplayY);
        GTViewerWindow::flyTo(this, &position, zoom, warning);
    }
}

void XNWISSeriesViewer::Goto_Clicked()
{
    flyToCurrentSite(true, tr("Pick a site first!"));
}

void XNWISSeriesViewer::Panto_Clicked()
{
    flyToCurrentSite(false, panWarning());
}

void XNWISSeriesViewer::Export_Clicked()
{
    NWISSeriesExport::run(*this, seriesKind());
}

// ---- Window ----

bool XNWISSeriesViewer::event(QEvent* event)
{
    // Only the change that activates this window calls the item's OnClicked; losing activation
    // does not.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_Item)
        m_Item->OnClicked();
    return XNWISViewer::event(event);
}

void XNWISSeriesViewer::OK_Clicked()
{
    // The settings are saved before accept(), while the widgets still hold their state.
    SaveSettings();
    accept();
    emit dialogClosed();
}

void XNWISSeriesViewer::abortDownloads()
{
    if (m_Data && m_Data->m_Retriever)
        m_Data->m_Retriever->Abort();
}

void XNWISSeriesViewer::closeEvent(QCloseEvent* event)
{
    SaveSettings();
    // Downloads are aborted so that no data arrives for a closed window.
    abortDownloads();
    event->accept();
    emit dialogClosed();
}
