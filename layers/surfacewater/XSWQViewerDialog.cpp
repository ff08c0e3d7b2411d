// The surface-water quality viewer's dialog: layout with the parameter row, the control table of
// the collection's selected and displayed stations, the station operations the station layer
// calls, the pick protocol, map navigation, activation and closing.
#include "layers/surfacewater/XSWQViewerDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "canvas/XInteractorStyleTrackball.h"
#include "charts/QInt32Item.h"
#include "charts/XColorPicker.h"
#include "charts/XPlotCurve.h"
#include "charts/XProgressBar.h"
#include "charts/XTabWidget.h"
#include "charts/XTableWidget.h"
#include "layers/envsites/chartOptions.h"
#include "layers/surfacewater/QVSWQModel.h"
#include "layers/surfacewater/XSWQPlot.h"
#include "layers/surfacewater/XSWQZoomer.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "service/DBSWQData.h"
#include "service/DBSWStationsTable.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>

#include <qwt_symbol.h>
#include <vtkCamera.h>

#include <cmath>

namespace {
constexpr int kSWQControlRowHeight = 26;
const QList<int> kSWQColumnWidths = { 24, 70, 70, 70, 70, 150, 80, 80, 120, 70, 120 };

void markSWQProjectModified()
{
    if (g_AppData)
        g_AppData->m_Modified = true;
}

// The name of a positive id in a lookup list; empty below 1.
QString swqLookupName(const DBGetMappedList& list, int id)
{
    return id < 1 ? QString() : list.m_IDToName.value(QString::number(id));
}
} // namespace

XSWQViewerDialog::XSWQViewerDialog(QWidget* parent, XSWStationItem* item, Qt::WindowFlags flags)
    : XSiteViewerDialog(parent, flags)
{
    setSizeGripEnabled(true);
    cbShowDynamicWL->hide();
    cbShowEDDMarks->hide();
    cbShowDubiousData->setText(tr("Include dubious data in the chart"));
    buildParameterRow();
    m_UpdateTimer = new QTimer(this);
    m_UpdateTimer->setSingleShot(true);
    m_UpdateTimer->setInterval(UpdateDelayMs);
    connect(m_UpdateTimer, &QTimer::timeout, this, &XSWQViewerDialog::UpdateDataTable);
    if (!item || !item->m_CollectionData)
        return;
    InitializeDialog(item);
    connect(this, qOverload<QString, int>(&XSWQViewerDialog::FeaturePickedSignal), item,
            qOverload<const QString&, int>(&XSWStationItem::FeaturePicked));
    connect(item, &XSWStationItem::FeaturePickedSignal, this, &XSWQViewerDialog::FeaturePicked);
}

XSWQViewerDialog::~XSWQViewerDialog()
{
    SaveSettings();
    m_Closing = true;
    m_UpdateTimer->stop();
}

QString XSWQViewerDialog::titleFor(const QString& collectionName)
{
    return QStringLiteral("Surface Water Parameter Time Series [") + collectionName + QStringLiteral("]");
}

void XSWQViewerDialog::buildParameterRow()
{
    // The parameter and the measurement method above the chart; every method of the application's
    // list, in the order of its ids, with the id as item data.
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Parameter:"), this));
    cbAnalyte = new QComboBox(this);
    cbAnalyte->setMaxVisibleItems(30);
    cbAnalyte->setMinimumWidth(240);
    row->addWidget(cbAnalyte);
    row->addSpacing(20);
    row->addWidget(new QLabel(tr("Measurement Method:"), this));
    cbMeasurementMethod = new QComboBox(this);
    cbMeasurementMethod->setMinimumWidth(180);
    row->addWidget(cbMeasurementMethod);
    row->addStretch(1);
    if (g_AppData) {
        const DBGetMappedList& methods = g_AppData->m_MeasurementMethodList;
        for (auto it = methods.m_IDToName.cbegin(); it != methods.m_IDToName.cend(); ++it)
            cbMeasurementMethod->addItem(it.value(), it.key());
    }
    gridLayout->addLayout(row, 0, 0);
}

void XSWQViewerDialog::InitializeDialog(XSWStationItem* item)
{
    if (!item || m_Initialized)
        return;
    m_Item = item;
    m_Collection = item->m_CollectionData;
    if (g_AppData)
        m_CurrentStationID = g_AppData->m_SelectedFeatureID;
    m_SymbolNames = symbolNames();

    // The parameter row keeps row 0: the splitter goes below it.
    buildSplitter();
    gridLayout->removeWidget(m_Splitter);
    auto* bottom = gridLayout->itemAtPosition(1, 0);
    if (bottom)
        gridLayout->removeItem(bottom);
    gridLayout->addWidget(m_Splitter, 1, 0);
    if (bottom)
        gridLayout->addItem(bottom, 2, 0);
    m_SWQPlot = new XSWQPlot(m_ChartPage, item, "qwtPlot");
    m_Plot = m_SWQPlot;
    addPlotToChartPage(m_SWQPlot);

    auto* stationsPage = new QWidget;
    SetupControlTable(stationsPage);
    m_TableTabs->m_TabWidget->addTab(stationsPage, tr("Stations"));
    auto* dataPage = new QWidget;
    buildDataPage(dataPage);
    m_TableTabs->m_TabWidget->addTab(dataPage, tr("Data"));
    m_Splitter->setSizes({ DefaultChartHeight, DefaultTablesHeight });

    chartOptions& o = options();
    PopulateAnalyteList();
    const int stored = cbAnalyte->findText(o.m_ExtraText);
    if (stored >= 0)
        cbAnalyte->setCurrentIndex(stored);
    PopulateControlTable();

    // Dubious results are drawn only for a user who may see them.
    const bool mayFlag = RecordTableModel::userHoldsRole(RecordTableModel::DubiousRole);
    cbShowDubiousData->setVisible(mayFlag);
    cbShowDubiousData->setChecked(mayFlag && o.m_ShowDubiousData);

    if (o.m_AuxCurve > 0)
        m_Collection->DownloadFlowData();
    if (!m_CurrentStationID.isEmpty()) {
        PopulateData(m_CurrentStationID, true);
        SetCurrentCurve(m_CurrentStationID);
    }
    m_SWQPlot->enableAxis(QwtPlot::yRight, o.m_AuxCurve > 0);
    UpdateAxisScales();
    UpdateRightAxisScale();
    m_SWQPlot->m_Zoomer->setZoomBase(true);

    const int method = cbMeasurementMethod->findData(o.m_ParameterID);
    cbMeasurementMethod->setCurrentIndex(method >= 0 ? method : 0);
    connect(cbMeasurementMethod, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &XSWQViewerDialog::MeasurementMethodChangedSlot);
    if (cbAnalyte->currentIndex() >= 0 && !cbAnalyte->currentText().isEmpty())
        Analyte_Clicked(cbAnalyte->currentIndex());
    m_SWQPlot->replot();

    restoreSettings();
    connect(cbAnalyte, qOverload<int>(&QComboBox::activated), this, &XSWQViewerDialog::Analyte_Clicked);
    m_Initialized = true;
    m_Ready = true;
}

SWStationData* XSWQViewerDialog::collectionStation(const QString& id) const
{
    if (!m_Collection)
        return nullptr;
    auto it = m_Collection->m_Stations.find(id);
    return it == m_Collection->m_Stations.end() ? nullptr : &it.value();
}

// --- Control table ---

void XSWQViewerDialog::SetupControlTable(QWidget* page)
{
    const QStringList labels = { tr("On"), tr("Line Color"), tr("Symbol"), tr("Symbol Color"), tr("Station ID"),
                                 tr("Station Name"), tr("Longitude"), tr("Latitude"), tr("Station Group"),
                                 tr("Station Type"), tr("County") };
    buildControlTable(page, labels, kSWQColumnWidths, SymbolColumn);
    std::fill(std::begin(m_SortDescending), std::end(m_SortDescending), false);
    m_Ready = false;

    connect(m_ControlTable, &QTableWidget::cellChanged, this, &XSWQViewerDialog::ControlTableValueChanged);
    connect(m_ControlTable, &QTableWidget::currentCellChanged, this, &XSWQViewerDialog::ControlTableCurrentChanged);
    connect(m_ControlTable, &QTableWidget::cellClicked, this, &XSWQViewerDialog::ControlTableClicked);
    connect(m_ControlTable->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &XSWQViewerDialog::ControlTableHeaderClicked);
}

void XSWQViewerDialog::PopulateControlTable()
{
    if (!m_ControlTable || !m_Collection)
        return;
    setTableSignalsBlocked(true);
    m_ControlTable->setRowCount(m_Collection->SelectedSiteCount());
    int row = 0;
    for (auto it = m_Collection->m_Stations.cbegin(); it != m_Collection->m_Stations.cend(); ++it) {
        if (it->Selected && it->Displayed && row < m_ControlTable->rowCount())
            PopulateControlRow(row++, it.value());
    }
    m_ControlTable->setRowCount(row);
    m_ControlTable->viewport()->update();
    setTableSignalsBlocked(false);
}

bool XSWQViewerDialog::PopulateControlRow(int row, const SWStationData& station)
{
    const Qt::ItemFlags shown = Qt::ItemIsSelectable | Qt::ItemIsEnabled;

    auto* on = new QInt32Item(station.SWQShown, QString());
    on->setFlags(shown | Qt::ItemIsUserCheckable);
    m_ControlTable->setItem(row, OnColumn, on);
    auto* line = new XColorPicker(m_ControlTable, row, LineColorColumn);
    line->setColor(station.SWQLineColor);
    m_ControlTable->setCellWidget(row, LineColorColumn, line);
    auto* symbol = new QTableWidgetItem;
    symbol->setData(Qt::EditRole, QString::number(station.SWQSymbol));
    m_ControlTable->setItem(row, SymbolColumn, symbol);
    auto* fill = new XColorPicker(m_ControlTable, row, SymbolColorColumn);
    fill->setColor(station.SWQSymbolColor);
    m_ControlTable->setCellWidget(row, SymbolColorColumn, fill);

    double latitude = 0.0;
    double longitude = 0.0;
    const QString wgs84 = QStringLiteral("WGE");
    XUtility::mercatorToGeodetic(station.MapX, station.MapY, wgs84, &latitude, &longitude, wgs84);
    QStringList texts = { QString::number(station.SWStationID), station.Name,
                          QString::number(std::round(longitude * 1e6) / 1e6, 'f', 6),
                          QString::number(std::round(latitude * 1e6) / 1e6, 'f', 6) };
    if (g_AppData) {
        texts << swqLookupName(g_AppData->m_DBStationGroupList2, station.StationGroupID)
              << swqLookupName(g_AppData->m_DBStationTypeList, station.StationTypeID)
              << swqLookupName(g_AppData->m_DBCountyList, station.CountyID);
    }
    for (int i = 0; i < texts.size(); ++i) {
        auto* item = new QTableWidgetItem(texts.at(i));
        item->setFlags(shown);
        m_ControlTable->setItem(row, StationIdColumn + i, item);
    }
    m_ControlTable->setRowHeight(row, kSWQControlRowHeight);
    return true;
}

QString XSWQViewerDialog::StationIdAtRow(int row) const
{
    if (!m_ControlTable || row < 0 || row >= m_ControlTable->rowCount())
        return QString();
    const QTableWidgetItem* item = m_ControlTable->item(row, StationIdColumn);
    return item ? item->text() : QString();
}

bool XSWQViewerDialog::isStationIDInControlTable(QString id) const
{
    for (int row = 0; m_ControlTable && row < m_ControlTable->rowCount(); ++row) {
        if (StationIdAtRow(row) == id)
            return true;
    }
    return false;
}

bool XSWQViewerDialog::SetCurrentRowOnControlTable(QString id)
{
    for (int row = 0; m_ControlTable && row < m_ControlTable->rowCount(); ++row) {
        if (StationIdAtRow(row) != id)
            continue;
        if (row == m_ControlTable->currentRow())
            return false;
        m_ControlTable->setCurrentCell(row, OnColumn);
        m_ControlTable->selectRow(row);
        return true;
    }
    return false;
}

bool XSWQViewerDialog::InsertRow2ControlTable(const SWStationData& station)
{
    if (!m_ControlTable || isStationIDInControlTable(QString::number(station.SWStationID)))
        return false;
    const bool wasBlocked = m_ControlTable->blockSignals(true);
    const int row = m_ControlTable->rowCount();
    m_ControlTable->insertRow(row);
    const bool filled = PopulateControlRow(row, station);
    m_ControlTable->blockSignals(wasBlocked);
    return filled;
}

bool XSWQViewerDialog::RemoveRowFromControlTable(QString id)
{
    return removeControlRow(id, [this](int row) { return StationIdAtRow(row); }, LineColorColumn, SymbolColorColumn);
}

bool XSWQViewerDialog::AddStation(QString id)
{
    SWStationData* station = collectionStation(id);
    if (!station || isStationIDInControlTable(id))
        return false;
    m_Ready = false;
    markSWQProjectModified();
    const bool added = InsertRow2ControlTable(*station);
    if (added && station->SWQShown) {
        GetStationData(id);
        CreateCurve(id);
        CreateFlowCurve(id);
    }
    m_Ready = true;
    return added;
}

void XSWQViewerDialog::AddStations(QStringList ids)
{
    if (!m_ControlTable)
        return;
    addSitesWithProgress(ids, tr("Downloading data..."), [this](const QString& id) { AddStation(id); });
    PopulateAnalyteList();
    RefreshChart();
}

bool XSWQViewerDialog::RemoveStation(QString id, bool dropCachedData)
{
    markSWQProjectModified();
    RemoveRowFromControlTable(id);
    if (dropCachedData && m_Collection)
        delete m_Collection->m_SWQDataCache.take(id);
    RemoveCurve(id);
    return true;
}

bool XSWQViewerDialog::RemoveStationList(QStringList ids, bool dropCachedData)
{
    markSWQProjectModified();
    for (const QString& id : qAsConst(ids)) {
        RemoveRowFromControlTable(id);
        if (dropCachedData && m_Collection)
            delete m_Collection->m_SWQDataCache.take(id);
    }
    RemoveCurves(ids);
    return true;
}

void XSWQViewerDialog::RemoveStations(QStringList ids)
{
    if (!m_ControlTable)
        return;
    m_ControlTable->hide();
    QCoreApplication::processEvents();
    for (const QString& id : qAsConst(ids))
        RemoveRowFromControlTable(id);
    RemoveCurves(ids);
    RefreshChart();
    m_ControlTable->show();
    QCoreApplication::processEvents();
}

void XSWQViewerDialog::SynchronizeStations()
{
    if (!m_Initialized || !m_Collection)
        return;
    m_Initialized = false;
    // The ids first: adding lets events run, which must not find the walk half-way.
    QStringList added;
    QStringList removed;
    for (auto it = m_Collection->m_Stations.cbegin(); it != m_Collection->m_Stations.cend(); ++it) {
        const QString id = QString::number(it->SWStationID);
        const bool listed = isStationIDInControlTable(id);
        if (it->Selected && it->Displayed && !listed)
            added << id;
        else if (!(it->Selected && it->Displayed) && listed)
            removed << id;
    }
    for (const QString& id : qAsConst(added))
        AddStation(id);
    for (const QString& id : qAsConst(removed)) {
        markSWQProjectModified();
        RemoveRowFromControlTable(id);
        delete m_Collection->m_SWQDataCache.take(id);
        RemoveCurve(id);
    }
    m_Initialized = true;
    UpdateAxisScales();
    ReplotAndResetZoom();
}

void XSWQViewerDialog::ClearCurrentStation()
{
    if (m_Model)
        m_Model->populate(nullptr, nullptr);
    if (m_DataLabel)
        m_DataLabel->clear();
}

void XSWQViewerDialog::ControlTableValueChanged(int row, int column)
{
    markSWQProjectModified();
    if (!m_Initialized)
        return;
    const QString id = StationIdAtRow(row);
    SWStationData* station = collectionStation(id);
    if (!station)
        return;
    XScrollZoomer* zoomer = m_SWQPlot->m_Zoomer;
    switch (column) {
    case OnColumn:
        station->SWQShown = m_ControlTable->item(row, column)->data(Qt::EditRole).toInt() ? 1 : 0;
        if (station->SWQShown)
            zoomer->setCurrentCurve(PlotWell(id));
        else
            RemoveCurve(id);
        if (zoomer->zoomRectIndex() == 0) {
            UpdateAxisScales();
            UpdateRightAxisScale();
            ReplotAndResetZoom();
        } else {
            m_SWQPlot->replot();
        }
        break;
    case LineColorColumn:
        station->SWQLineColor = pickerColor(m_ControlTable, row, column);
        if (station->SWQShown) {
            RemoveCurve(id);
            zoomer->setCurrentCurve(PlotWell(id));
            m_SWQPlot->replot();
        }
        break;
    case SymbolColumn:
    case SymbolColorColumn: {
        if (column == SymbolColumn)
            station->SWQSymbol = m_ControlTable->item(row, column)->data(Qt::EditRole).toInt();
        else
            station->SWQSymbolColor = pickerColor(m_ControlTable, row, column);
        XPlotCurve* curve = station->SWQShown ? FindCurve(id, true) : nullptr;
        if (curve && curve->symbol()) {
            const QwtSymbol* old = curve->symbol();
            auto* symbol = new QwtSymbol(old->style(), old->brush(), old->pen(), old->size());
            if (column == SymbolColumn)
                symbol->setStyle(static_cast<QwtSymbol::Style>(toQwtSymbolStyle(station->SWQSymbol)));
            else
                symbol->setBrush(QBrush(station->SWQSymbolColor, Qt::SolidPattern));
            curve->setSymbol(symbol);
        }
        m_SWQPlot->replot();
        break;
    }
    default:
        break;
    }
}

void XSWQViewerDialog::ControlTableHeaderClicked(int column)
{
    if (!m_Collection || !m_ControlTable)
        return;
    if (column == LineColorColumn || column == SymbolColorColumn) {
        const QColor color = XPrompt::getColor(Qt::white, this, QString());
        if (!color.isValid())
            return;
        const bool wasBlocked = m_ControlTable->blockSignals(true);
        for (int row = 0; row < m_ControlTable->rowCount(); ++row) {
            const QString id = StationIdAtRow(row);
            SWStationData* station = collectionStation(id);
            if (!station)
                continue;
            if (column == LineColorColumn) {
                station->SWQLineColor = color;
                if (station->SWQShown) {
                    RemoveCurve(id);
                    PlotWell(id);
                }
            } else {
                station->SWQSymbolColor = color;
            }
            if (auto* cell = qobject_cast<XColorPicker*>(m_ControlTable->cellWidget(row, column)))
                cell->setColor(color);
        }
        m_ControlTable->blockSignals(wasBlocked);
        if (column == SymbolColorColumn) {
            for (XPlotCurve* curve : qAsConst(m_Curves)) {
                if (const QwtSymbol* old = curve->symbol())
                    curve->setSymbol(new QwtSymbol(old->style(), QBrush(color, Qt::SolidPattern), old->pen(), old->size()));
            }
        }
        m_SWQPlot->replot();
        return;
    }
    if (column == SymbolColumn) {
        bool ok = false;
        const QString choice =
            XPrompt::getItem(this, tr("Curve Symbol"), tr("Symbol:"), m_SymbolNames, 0, false, &ok);
        if (ok && !choice.isEmpty()) {
            const int index = m_SymbolNames.indexOf(choice);
            for (int row = 0; row < m_ControlTable->rowCount(); ++row) {
                if (SWStationData* station = collectionStation(StationIdAtRow(row)))
                    station->SWQSymbol = index;
                m_ControlTable->item(row, SymbolColumn)->setData(Qt::EditRole, QString::number(index));
            }
            for (XPlotCurve* curve : qAsConst(m_Curves)) {
                if (const QwtSymbol* old = curve->symbol())
                    curve->setSymbol(new QwtSymbol(static_cast<QwtSymbol::Style>(toQwtSymbolStyle(index)),
                                                   old->brush(), old->pen(), old->size()));
            }
        }
        m_SWQPlot->replot();
        return;
    }
    // Sorting: the first click on a column sorts it descending, the next ascending.
    m_CurrentStationID = StationIdAtRow(m_ControlTable->currentRow());
    m_SortDescending[column] = !m_SortDescending[column];
    const bool wasBlocked = m_ControlTable->blockSignals(true);
    m_ControlTable->sortItems(column, m_SortDescending[column] ? Qt::DescendingOrder : Qt::AscendingOrder);
    m_ControlTable->clearSelection();
    renumberColorCells(LineColorColumn, SymbolColorColumn);
    for (int row = 0; !m_CurrentStationID.isEmpty() && row < m_ControlTable->rowCount(); ++row) {
        if (StationIdAtRow(row) == m_CurrentStationID) {
            m_ControlTable->setCurrentCell(row, OnColumn);
            m_ControlTable->selectRow(row);
            break;
        }
    }
    m_ControlTable->blockSignals(wasBlocked);
    m_ControlTable->setFocus();
}

// --- Picks ---

void XSWQViewerDialog::restartUpdateTimer()
{
    m_UpdateTimer->stop();
    m_UpdateTimer->start();
}

void XSWQViewerDialog::ControlTableCurrentChanged(int currentRow, int, int previousRow, int)
{
    if (m_Ready && currentRow != previousRow)
        restartUpdateTimer();
}

void XSWQViewerDialog::ControlTableClicked(int row, int)
{
    if (m_Ready && row != m_ControlTable->currentRow())
        restartUpdateTimer();
}

void XSWQViewerDialog::UpdateDataTable()
{
    const QString id = StationIdAtRow(m_ControlTable->currentRow());
    if (id.isEmpty())
        return;
    m_CurrentStationID = id;
    PopulateData(m_CurrentStationID, true);
    SetCurrentCurve(m_CurrentStationID);
    emit FeaturePickedSignal(m_CurrentStationID.toInt(), CallerID);
    emit FeaturePickedSignal(m_CurrentStationID, CallerID);
}

void XSWQViewerDialog::FeaturePicked(int iSWStationID, int callerID)
{
    if (callerID == CallerID || !m_Ready || !m_SWQPlot)
        return;
    m_CurrentStationID = QString::number(iSWStationID);
    PopulateData(m_CurrentStationID, true);
    XScrollZoomer* zoomer = m_SWQPlot->m_Zoomer;
    if (zoomer->zoomRectIndex() == 0) {
        UpdateAxisScales();
        zoomer->setZoomBase(true);
    }
    zoomer->updateScrollBars();
    SetCurrentCurve(m_CurrentStationID);
    // The row follows without starting another pick.
    m_Ready = false;
    SetCurrentRowOnControlTable(m_CurrentStationID);
    m_Ready = true;
    UpdateRightAxisScale();
    m_SWQPlot->replot();
}

// --- Map navigation, activation, size, closing ---

void XSWQViewerDialog::flyToCurrentStation(bool zoom)
{
    const QString title = g_AppData ? g_AppData->m_ApplicationName : QString();
    if (m_CurrentStationID.isEmpty()) {
        XPrompt::warning(this, title, tr("Pick a surface water station first!"));
        return;
    }
    DBSWStationsTable table;
    table.m_StationIDs = QStringList{ m_CurrentStationID };
    table.run();
    XCanvas3D* canvas = g_AppData ? g_AppData->m_Canvas : nullptr;
    if (table.m_Status != DBSWStationsTable::StatusDone || table.m_Records.isEmpty() || !canvas)
        return;
    const SWStationData& station = table.m_Records.first();
    const double scale = zoom ? g_AppData->pointZoomScale() : canvas->m_Camera->GetParallelScale();
    canvas->flyTo(station.MapX, station.MapY, scale, 50, 1000.0);
    canvas->m_TrackballStyle->Update();
}

void XSWQViewerDialog::Goto_Clicked()
{
    flyToCurrentStation(true);
}

void XSWQViewerDialog::Panto_Clicked()
{
    flyToCurrentStation(false);
}

bool XSWQViewerDialog::event(QEvent* event)
{
    // Activating the viewer makes its layer the tree's current item.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_Item)
        m_Item->OnClicked();
    return XSiteViewerDialog::event(event);
}

void XSWQViewerDialog::resizeEvent(QResizeEvent* event)
{
    setPlotSize();
    XDataViewerDialog::resizeEvent(event);
}

void XSWQViewerDialog::OK_Clicked()
{
    SaveSettings();
    accept();
    emit dialogClosed();
}

void XSWQViewerDialog::closeEvent(QCloseEvent* event)
{
    SaveSettings();
    event->accept();
    emit dialogClosed();
}
