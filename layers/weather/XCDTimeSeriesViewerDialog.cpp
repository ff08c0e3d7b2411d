// The climate viewer of a weather-station collection: its construction, the parameter choice, the
// data page, the saved window settings, the picks to and from the map and the window's events.
#include "layers/weather/XCDTimeSeriesViewerDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "canvas/XCanvas3D.h"
#include "canvas/XInteractorStyleTrackball.h"
#include "charts/ScopedWaitCursor.h"
#include "charts/SiteViewerPanes.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/XTabWidget.h"
#include "charts/XSiteViewerDialog.h"
#include "charts/XTableWidget.h"
#include "charts/chartOptions.h"
#include "framework/XDialogSettings.h"
#include "framework/XTableView.h"
#include "framework/ensureWidgetOnScreen.h"
#include "layers/weather/CDTimeSeriesModel.h"
#include "layers/weather/CDTimeSeriesProxyModel.h"
#include "layers/weather/ClimateUnits.h"
#include "layers/weather/XCDTimeSeriesPlot.h"
#include "layers/weather/XWeatherStationItem.h"
#include "layers/weather/ZWeatherStation.h"
#include "service/DBCDTimeSeriesData.h"
#include "service/SeriesFetchScope.h"

#include <QCloseEvent>
#include <QDebug>
#include <QGridLayout>
#include <QHeaderView>
#include <QSplitter>
#include <QTabWidget>

#include <vtkCamera.h>

XCDTimeSeriesViewerDialog::XCDTimeSeriesViewerDialog(QWidget* parent, XWeatherStationItem* item,
    Qt::WindowFlags flags)
    : XWQViewerDialogBase(parent, flags)
{
    setSizeGripEnabled(true);
    // The row timer's timeout ends in UpdateDataTable, which turns a table row change into a map
    // pick.
    connect(&m_RowTimer, &QTimer::timeout, this, &XCDTimeSeriesViewerDialog::UpdateDataTable);
    cbShowDubiousData->hide();
    cbLogarithm->hide();
    // The parameter combo is filled before Initialize, which reads its current text and data to
    // choose the parameter and build the data model.
    if (item && item->m_CollectionData) {
        const DBGetMappedList& types = item->m_CollectionData->m_DataTypeList;
        for (const QString& id : types.m_IDs)
            cbAnalyte->addItem(types.m_IDToName.value(id), id);
    }
    // With a null item or collection Initialize does nothing, and m_Ready stays false.
    Initialize(item);
    // Connected after Initialize, and the slot also ignores picks until m_ReactToPicks is set at
    // the end of Initialize.
    if (item)
        connect(item, &XWeatherStationItem::StationPickedSignal, this, &XCDTimeSeriesViewerDialog::StationPickedSlot);
}

XCDTimeSeriesViewerDialog::~XCDTimeSeriesViewerDialog()
{
    // SaveSettings is kept from throwing out of the destructor; any exception is only logged.
    try {
        SaveSettings();
    } catch (...) {
        qWarning() << "XCDTimeSeriesViewerDialog destruction failed!";
    }
}

QString XCDTimeSeriesViewerDialog::settingsGroup()
{
    return QStringLiteral("XCDTimeSeriesViewerDialogGeometry");
}

chartOptions& XCDTimeSeriesViewerDialog::options() const
{
    // Dereferences m_Item and its collection without checks, so it may only be called once
    // Initialize has set m_Item.
    return m_Item->m_CollectionData->m_ChartOptions;
}

WeatherStationRecord* XCDTimeSeriesViewerDialog::station(const QString& stationID) const
{
    // Returns a pointer into the collection's station container, valid only until that container
    // changes.
    if (!m_Item || !m_Item->m_CollectionData)
        return nullptr;
    auto& stations = m_Item->m_CollectionData->m_Stations;
    auto it = stations.find(stationID);
    return it == stations.end() ? nullptr : &it.value();
}

void XCDTimeSeriesViewerDialog::Initialize(XWeatherStationItem* item)
{
    // The m_Ready check makes a second call do nothing.
    if (!item || !item->m_CollectionData || m_Ready)
        return;
    // Opening is one operation: a station whose series failed to download is not asked again to draw it.
    SeriesFetchScope operation;
    // m_Item must be set here, before options() and yAxisTitle() below dereference it.
    m_Item = item;
    // The viewer opens on the application's selected feature, which may be empty, and then no
    // station's data is shown.
    m_CurrentStationID = g_AppData ? g_AppData->m_SelectedFeatureID : QString();
    m_SymbolNames = XSiteViewerDialog::symbolNames();

    chartOptions& o = options();
    // Without a saved parameter name the combo's first entry is taken. A saved name is matched
    // exactly and case-sensitively, and when no entry matches, entry 0 is used and its name is
    // stored back.
    if (o.m_ExtraText.isEmpty()) {
        o.m_ExtraText = cbAnalyte->currentText();
    } else {
        const int found = cbAnalyte->findText(o.m_ExtraText, Qt::MatchExactly | Qt::MatchCaseSensitive);
        cbAnalyte->setCurrentIndex(found >= 0 ? found : 0);
        o.m_ExtraText = cbAnalyte->currentText();
    }
    o.m_Title = o.m_ExtraText + QStringLiteral(" Time Series");
    o.m_TitleY = yAxisTitle();

    QGridLayout* chartGrid
        = SiteViewerPanes::build(this, gridLayout, 1, m_Splitter, m_ChartTabs, m_TableTabs, m_ChartPage);
    connect(m_Splitter, &QSplitter::splitterMoved, this, &XCDTimeSeriesViewerDialog::setPlotSize);
    // The initial split gives the chart 480 and the tables 140; restoreSettings may replace it.
    m_Splitter->setSizes({ 480, 140 });
    m_CDPlot = new XCDTimeSeriesPlot(m_ChartPage, item, "qwtPlot");
    // The same plot is held both as the base class's m_Plot and as the typed m_CDPlot.
    m_Plot = m_CDPlot;
    chartGrid->addWidget(m_CDPlot, 0, 0);

    auto* stationsPage = new QWidget;
    SetupControlTable(stationsPage);
    m_TableTabs->m_TabWidget->addTab(stationsPage, tr("Stations"));
    m_DataPage = new QWidget;
    buildDataPage();
    m_TableTabs->m_TabWidget->addTab(m_DataPage, tr("Data"));

    // The series are downloaded before the table is filled and the curves drawn, so both read
    // series already held.
    DownloadSeries();
    PopulateControlTable();
    PlotStations(true);
    // The axes are scaled from the plotted curves before the zoom base is taken, so zooming out
    // returns to these scales.
    UpdateAxisScales();
    resetZoomBase();
    if (!m_CurrentStationID.isEmpty()) {
        PopulateData(m_CurrentStationID, true);
        SetCurrentCurve(m_CurrentStationID);
    }
    m_CDPlot->replot();

    // The saved layout is applied only after both tables exist, because viewerLayout reads their
    // headers.
    restoreSettings();
    connect(cbAnalyte, QOverload<int>::of(&QComboBox::activated), this, &XCDTimeSeriesViewerDialog::Analyte_Clicked);
    // m_Ready also lets SaveSettings run, and m_ReactToPicks lets map picks in.
    m_Ready = true;
    m_ReactToPicks = true;
}

void XCDTimeSeriesViewerDialog::buildDataPage()
{
    const int dataType = currentDataTypeID();
    // The model starts with the current parameter and its unit id; Analyte_Clicked later changes
    // both through setIDs.
    m_Model = new CDTimeSeriesModel(this, dataType, unitIDOf(dataType));
    m_ProxyModel = new CDTimeSeriesProxyModel(this);
    m_ProxyModel->setSourceModel(m_Model);
    m_DataTable = SiteViewerPanes::buildDataPage(m_DataPage, &m_DataLabel, m_ProxyModel, m_Model->m_ColumnWidths, true);
    // An edit in the data table replots that station's curve through ReplotCurve.
    connect(m_Model, &XBaseTableModel::TimeSeriesDataChanged, this, &XCDTimeSeriesViewerDialog::ReplotCurve);
}

XDialogSettings::ViewerLayout XCDTimeSeriesViewerDialog::viewerLayout() const
{
    XDialogSettings::ViewerLayout layout;
    layout.splitter = m_Splitter;
    layout.controlHeader = m_StationTable->horizontalHeader();
    layout.dataHeader = m_DataTable->horizontalHeader();
    layout.headerStateVersion = HeaderStateVersion;
    return layout;
}

void XCDTimeSeriesViewerDialog::restoreSettings()
{
    XDialogSettings::restoreViewerLayout(this, settingsGroup(), viewerLayout());
    ensureWidgetOnScreen(this);
}

void XCDTimeSeriesViewerDialog::SaveSettings()
{
    // A dialog whose Initialize returned early has no tables, and viewerLayout would dereference
    // them, so nothing is saved.
    if (!m_Ready)
        return;
    XDialogSettings::saveViewerLayout(this, settingsGroup(), viewerLayout());
    if (g_AppData)
        g_AppData->m_Modified = true;
}

// ---- Parameter and units ----

int XCDTimeSeriesViewerDialog::currentDataTypeID() const
{
    // For an empty combo -1 is returned, before currentData is read.
    if (cbAnalyte->count() == 0)
        return -1;
    return cbAnalyte->currentData().toInt();
}

int XCDTimeSeriesViewerDialog::unitIDOf(int dataTypeID) const
{
    if (!m_Item || !m_Item->m_CollectionData)
        return -1;
    const QMap<QString, QString>& units = m_Item->m_CollectionData->m_DataTypeUnitList.m_IDToName;
    // The unit lookup is keyed by the data type id as text: type 2 is looked up as "2".
    const auto it = units.constFind(QString::number(dataTypeID));
    return it == units.constEnd() ? -1 : it.value().toInt();
}

DBCDTimeSeriesData* XCDTimeSeriesViewerDialog::GetSeries(const QString& stationID)
{
    if (!m_Item || !m_Item->m_CollectionData)
        return nullptr;
    // A non-numeric station id becomes 0 through toInt.
    return m_Item->m_CollectionData->climateSeries(stationID.toInt(), currentDataTypeID());
}

bool XCDTimeSeriesViewerDialog::GetUnitConversion(double& factor, double& offsetBefore, double& offsetAfter) const
{
    // A data type the lookup lacks has unit 0: the neutral conversion.
    const int unit = unitIDOf(currentDataTypeID());
    // A unit of -1 from a missing lookup is mapped to 0 before the table is asked.
    const std::optional<ClimateUnits::Conversion> conversion = ClimateUnits::conversion(unit < 0 ? 0 : unit);
    if (!conversion)
        return false;
    factor = conversion->f;
    offsetBefore = conversion->a;
    offsetAfter = conversion->c;
    return true;
}

QString XCDTimeSeriesViewerDialog::GetUnitText() const
{
    return ClimateUnits::label(unitIDOf(currentDataTypeID()));
}

QString XCDTimeSeriesViewerDialog::yAxisTitle() const
{
    // Uses the stored parameter name, not the combo's text, so callers store the name first.
    return QStringLiteral("%1 [%2]").arg(m_Item->m_CollectionData->m_ChartOptions.m_ExtraText, GetUnitText());
}

void XCDTimeSeriesViewerDialog::DownloadSeries()
{
    if (m_Item && m_Item->m_CollectionData)
        m_Item->m_CollectionData->downloadClimateSeries(currentDataTypeID());
}

// Runs only on a user activation of the combo, connected at the end of Initialize.
void XCDTimeSeriesViewerDialog::Analyte_Clicked(int index)
{
    Q_UNUSED(index);
    if (!m_Item)
        return;
    SeriesFetchScope operation;
    const ScopedWaitCursor cursor;
    const int dataType = currentDataTypeID();
    // The model is switched to the new type and unit before the download and before PopulateData
    // fills it.
    m_Model->setIDs(dataType, unitIDOf(dataType));
    DownloadSeries();
    chartOptions& o = options();
    o.m_ExtraText = cbAnalyte->currentText();
    o.m_TitleY = yAxisTitle();
    o.m_Title = o.m_ExtraText + QStringLiteral(" Time Series");
    // The options are updated even without a plot, so a later build uses the new parameter.
    if (!m_CDPlot)
        return;
    m_CDPlot->setTitle(o.m_Title);
    m_CDPlot->setAxisTitle(QwtPlot::yLeft, o.m_TitleY);
    RemoveAllCurves();
    PlotStations(true);
    PopulateData(m_CurrentStationID, true);
    UpdateAxisScales();
    resetZoomBase();
    // FindCurve returns the station curve or the black curve titled with the current id, or null
    // when neither is drawn.
    m_CDPlot->m_Zoomer->setCurrentCurve(FindCurve(m_CurrentStationID));
}

void XCDTimeSeriesViewerDialog::TimePeriodChanged()
{
    if (!m_Item || !m_CDPlot)
        return;
    // The station table is refilled before the curves, and the zoom base is taken only after the
    // axes are rescaled and replotted.
    SeriesFetchScope operation;
    PopulateControlTable();
    RemoveAllCurves();
    PlotStations(true);
    m_CDPlot->setAxisTitle(QwtPlot::yLeft, yAxisTitle());
    UpdateAxisScales();
    m_CDPlot->replot();
    resetZoomBase();
    m_CDPlot->replot();
    // Forced, because the current station is unchanged but its rows depend on the period.
    PopulateData(m_CurrentStationID, true);
}

// ---- Data page and picks ----

void XCDTimeSeriesViewerDialog::PopulateData(QString StationID)
{
    PopulateData(StationID, false);
}

void XCDTimeSeriesViewerDialog::PopulateData(QString StationID, bool enforce)
{
    // Without enforce a repeated pick of the current station is skipped. With enforce only a
    // missing model or an empty id stops the refresh.
    if (!enforce && (!m_Model || StationID.isEmpty() || StationID == m_CurrentStationID))
        return;
    if (!m_Model || StationID.isEmpty())
        return;
    SeriesFetchScope operation;
    const ScopedWaitCursor cursor;
    // A station with no series leaves the data table and the curves as they were.
    DBCDTimeSeriesData* series = GetSeries(StationID);
    if (!series)
        return;
    const WeatherStationRecord* record = station(StationID);
    m_DataLabel.setText(QStringLiteral("Station ID = %1  Station Name = %2")
                            .arg(StationID, record ? record->StationName : QString()));
    m_Model->populate(series, &options());
    // The old black curve is removed before PlotCurrentStation, which draws none while one is
    // held.
    RemoveCurrentCurves();
    PlotCurrentStation(StationID, series);
    if (m_CDPlot)
        m_CDPlot->replot();
}

void XCDTimeSeriesViewerDialog::clearCurrentStation()
{
    // A null series empties the model.
    if (m_Model)
        m_Model->populate(nullptr, &options());
    m_DataLabel.clear();
}

void XCDTimeSeriesViewerDialog::StationPickedSlot(int StationID, int CallerID)
{
    Q_UNUSED(CallerID);
    // m_ReactToPicks is false until Initialize ends and while a pick is handled here, so a pick
    // raised during it is ignored.
    if (!m_ReactToPicks || !m_CDPlot)
        return;
    SeriesFetchScope operation;
    const ScopedWaitCursor cursor;
    m_ReactToPicks = false;
    m_CurrentStationID = QString::number(StationID);
    PopulateData(m_CurrentStationID, true);
    // Zoom index 0 is the unzoomed base: only then are the axes rescaled for the new station, so a
    // zoom in progress is kept.
    if (m_CDPlot->m_Zoomer->zoomRectIndex() == 0) {
        UpdateAxisScales();
        resetZoomBase();
    }
    SetCurrentCurve(m_CurrentStationID);
    // Called while m_ReactToPicks is false, so a pick that follows from the row change is dropped.
    SetCurrentRowOnControlTable(m_CurrentStationID);
    m_CDPlot->replot();
    m_ReactToPicks = true;
}

void XCDTimeSeriesViewerDialog::UpdateDataTable()
{
    // Without a station table the row is -1, and its empty id ends the call.
    const QString id = getStationID(m_StationTable ? m_StationTable->currentRow() : -1);
    if (id.isEmpty() || !m_Item)
        return;
    m_CurrentStationID = id;
    // The pick reaches every open viewer of the collection: one operation for all of them.
    SeriesFetchScope operation;
    // Caller id -1 marks the pick as coming from no caller.
    m_Item->FeaturePicked(id, -1);
}

// ---- Map navigation, window ----

void XCDTimeSeriesViewerDialog::flyToCurrentStation(bool zoom)
{
    // An empty id or a station that left the collection gives the warning.
    const WeatherStationRecord* record = m_CurrentStationID.isEmpty() ? nullptr : station(m_CurrentStationID);
    if (!record) {
        XPrompt::warning(this, g_AppData ? g_AppData->m_ApplicationName : QString(), tr("Pick a station first!"),
            QMessageBox::Ok);
        return;
    }
    XCanvas3D* canvas = g_AppData ? g_AppData->m_Canvas : nullptr;
    if (!canvas)
        return;
    // Zoom To uses the application's point zoom scale; Pan To keeps the camera's present scale and
    // only moves.
    const double scale = zoom ? g_AppData->pointZoomScale() : canvas->m_Camera->GetParallelScale();
    canvas->flyTo(record->MapX, record->MapY, scale, 50, 1000.0);
    canvas->m_TrackballStyle->Update();
}

void XCDTimeSeriesViewerDialog::Goto_Clicked()
{
    flyToCurrentStation(true);
}

void XCDTimeSeriesViewerDialog::Panto_Clicked()
{
    flyToCurrentStation(false);
}

void XCDTimeSeriesViewerDialog::WellCollectionNameChanged(QString oldName, QString newName)
{
    Q_UNUSED(oldName);
    setWindowTitle(tr("Time Series [") + newName + QStringLiteral("]"));
}

void XCDTimeSeriesViewerDialog::setPlotSize()
{
    SiteViewerPanes::fitPlot(m_CDPlot, m_ChartPage);
}

bool XCDTimeSeriesViewerDialog::event(QEvent* event)
{
    // The qualified call runs XItem's OnClicked, not an override in the item's class.
    if (event->type() == QEvent::WindowActivate && isActiveWindow() && m_Item)
        m_Item->XItem::OnClicked();
    return XWQViewerDialogBase::event(event);
}

void XCDTimeSeriesViewerDialog::resizeEvent(QResizeEvent* event)
{
    // The chart is fitted before the base class handles the resize.
    setPlotSize();
    XWQViewerDialogBase::resizeEvent(event);
}

void XCDTimeSeriesViewerDialog::OK_Clicked()
{
    // OK and the window's close both save the layout and emit dialogClosed.
    SaveSettings();
    accept();
    emit dialogClosed();
}

void XCDTimeSeriesViewerDialog::closeEvent(QCloseEvent* event)
{
    SaveSettings();
    emit dialogClosed();
    event->accept();
}
