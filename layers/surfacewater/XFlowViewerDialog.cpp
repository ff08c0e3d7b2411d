// The flow viewer's dialog: layout, the control table of the collection's selected and displayed
// stations, the station operations the station layer calls, the pick protocol, map navigation and
// closing.
#include "layers/surfacewater/XFlowViewerDialog.h"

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
#include "layers/surfacewater/QVFlowModel.h"
#include "layers/surfacewater/XFlowPlot.h"
#include "layers/surfacewater/XFlowZoomer.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "service/DBSWFlowData.h"
#include "service/DBSWStationsTable.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QMenu>
#include <QProgressBar>
#include <QSplitter>
#include <QTabWidget>
#include <QPushButton>
#include <QTimer>

#include <qwt_symbol.h>
#include <vtkCamera.h>

#include <cmath>

namespace {
constexpr int kFlowControlRowHeight = 26;
const QList<int> kFlowColumnWidths = { 24, 70, 70, 70, 70, 150, 80, 80, 120, 70, 120 };

void markFlowProjectModified()
{
    if (g_AppData)
        g_AppData->m_Modified = true;
}

// The name of a positive id in a lookup list; empty below 1.
QString flowLookupName(const DBGetMappedList& list, int id)
{
    return id < 1 ? QString() : list.m_IDToName.value(QString::number(id));
}
} // namespace

XFlowViewerDialog::XFlowViewerDialog(QWidget* parent, XSWStationItem* item, int flowType, Qt::WindowFlags flags)
    : XSiteViewerDialog(parent, flags)
    , m_FlowType(flowType)
    , m_CallerID(flowType + 12)
{
    setSizeGripEnabled(true);
    m_UpdateTimer = new QTimer(this);
    m_UpdateTimer->setSingleShot(true);
    m_UpdateTimer->setInterval(UpdateDelayMs);
    connect(m_UpdateTimer, &QTimer::timeout, this, &XFlowViewerDialog::UpdateDataTable);
    if (!item || !item->m_CollectionData)
        return;
    SetupViewer(item);
    connect(this, qOverload<QString, int>(&XFlowViewerDialog::FeaturePickedSignal), item,
            qOverload<const QString&, int>(&XSWStationItem::FeaturePicked));
    connect(item, &XSWStationItem::FeaturePickedSignal, this, &XFlowViewerDialog::FeaturePicked);
}

XFlowViewerDialog::~XFlowViewerDialog()
{
    SaveSettings();
    m_Closing = true;
    m_UpdateTimer->stop();
}

QString XFlowViewerDialog::settingsGroup(int flowType)
{
    return flowType == 2 ? QStringLiteral("XEffluentViewerDialogGeometry") : QStringLiteral("XFlowViewerDialogGeometry");
}

QString XFlowViewerDialog::titleFor(int flowType, const QString& collectionName)
{
    return (flowType == 2 ? QStringLiteral("Effluent/Water Supply Time Series [")
                          : QStringLiteral("Stream Flow Time Series ["))
        + collectionName + QStringLiteral("]");
}

void XFlowViewerDialog::SetupViewer(XSWStationItem* item)
{
    if (!item || m_Item)
        return;
    m_Item = item;
    m_Collection = item->m_CollectionData;
    if (g_AppData)
        m_CurrentStationID = g_AppData->m_SelectedFeatureID;
    m_TableReady = false;
    m_SymbolNames = symbolNames();

    buildSplitter();
    m_FlowPlot = new XFlowPlot(m_ChartPage, item, m_FlowType);
    m_Plot = m_FlowPlot;
    addPlotToChartPage(m_FlowPlot);

    auto* stationsPage = new QWidget;
    SetupControlTable(stationsPage);
    m_TableTabs->m_TabWidget->addTab(stationsPage, tr("Stations"));
    auto* dataPage = new QWidget;
    buildDataPage(dataPage);
    m_TableTabs->m_TabWidget->addTab(dataPage, tr("Data"));
    m_Splitter->setSizes({ DefaultChartHeight, DefaultTablesHeight });

    // Dubious values are drawn only for a user who may see them.
    const bool mayFlag = RecordTableModel::userHoldsRole(RecordTableModel::DubiousRole);
    cbShowDubiousData->setVisible(mayFlag);
    cbShowDubiousData->setChecked(mayFlag && options().m_ShowDubiousData);

    m_Collection->DownloadFlowData();
    PopulateControlTable();
    PlotAllCurves(true);
    UpdateAxisScales();
    m_FlowPlot->m_Zoomer->setZoomBase(true);
    m_FlowPlot->replot();
    if (!m_CurrentStationID.isEmpty()) {
        PopulateData(m_CurrentStationID, true);
        HighlightCurve(m_CurrentStationID);
    }
    restoreSettings();
    m_TableReady = true;
    m_TableSignalsOn = true;
}

SWStationData* XFlowViewerDialog::collectionStation(const QString& id) const
{
    if (!m_Collection)
        return nullptr;
    auto it = m_Collection->m_Stations.find(id);
    return it == m_Collection->m_Stations.end() ? nullptr : &it.value();
}

int& XFlowViewerDialog::curveSwitch(SWStationData& station) const
{
    return m_FlowType == 2 ? station.EFShown : station.SFShown;
}

QColor& XFlowViewerDialog::lineColor(SWStationData& station) const
{
    return m_FlowType == 2 ? station.EFLineColor : station.SFLineColor;
}

int& XFlowViewerDialog::symbolIndex(SWStationData& station) const
{
    return m_FlowType == 2 ? station.EFSymbol : station.SFSymbol;
}

QColor& XFlowViewerDialog::symbolColor(SWStationData& station) const
{
    return m_FlowType == 2 ? station.EFSymbolColor : station.SFSymbolColor;
}

// --- Control table ---

void XFlowViewerDialog::SetupControlTable(QWidget* page)
{
    const QStringList labels = { tr("On"), tr("Line Color"), tr("Symbol"), tr("Symbol Color"), tr("Station ID"),
                                 tr("Station Name"), tr("Longitude"), tr("Latitude"), tr("Station Group"),
                                 tr("Station Type"), tr("County") };
    buildControlTable(page, labels, kFlowColumnWidths, SymbolColumn);
    std::fill(std::begin(m_SortDescending), std::end(m_SortDescending), false);
    m_TableSignalsOn = false;

    connect(m_ControlTable, &QTableWidget::cellChanged, this, &XFlowViewerDialog::ControlTableValueChanged);
    connect(m_ControlTable, &QTableWidget::currentCellChanged, this, &XFlowViewerDialog::ControlTableCurrentChanged);
    connect(m_ControlTable, &QTableWidget::cellClicked, this, &XFlowViewerDialog::StationControlTableClicked);
    connect(m_ControlTable->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &XFlowViewerDialog::ControlTableHeaderClicked);
}

void XFlowViewerDialog::PopulateControlTable()
{
    if (!m_ControlTable || !m_Collection)
        return;
    setTableSignalsBlocked(true);
    m_ControlTable->setRowCount(m_Collection->SelectedSiteCount());
    int row = 0;
    for (auto it = m_Collection->m_Stations.cbegin(); it != m_Collection->m_Stations.cend(); ++it) {
        if (it->Selected && it->Displayed && row < m_ControlTable->rowCount())
            FillControlTableRow(row++, it.value());
    }
    m_ControlTable->setRowCount(row);
    m_ControlTable->viewport()->update();
    setTableSignalsBlocked(false);
}

bool XFlowViewerDialog::FillControlTableRow(int row, const SWStationData& record)
{
    SWStationData& station = const_cast<SWStationData&>(record);
    const Qt::ItemFlags shown = Qt::ItemIsSelectable | Qt::ItemIsEnabled;

    auto* on = new QInt32Item(curveSwitch(station), QString());
    on->setFlags(shown | Qt::ItemIsUserCheckable);
    m_ControlTable->setItem(row, OnColumn, on);
    auto* line = new XColorPicker(m_ControlTable, row, LineColorColumn);
    line->setColor(lineColor(station));
    m_ControlTable->setCellWidget(row, LineColorColumn, line);
    auto* symbol = new QTableWidgetItem;
    symbol->setData(Qt::EditRole, QString::number(symbolIndex(station)));
    m_ControlTable->setItem(row, SymbolColumn, symbol);
    auto* fill = new XColorPicker(m_ControlTable, row, SymbolColorColumn);
    fill->setColor(symbolColor(station));
    m_ControlTable->setCellWidget(row, SymbolColorColumn, fill);

    double latitude = 0.0;
    double longitude = 0.0;
    const QString wgs84 = QStringLiteral("WGE");
    XUtility::mercatorToGeodetic(station.MapX, station.MapY, wgs84, &latitude, &longitude, wgs84);
    QStringList texts = { QString::number(station.SWStationID), station.Name,
                          QString::number(std::round(longitude * 1e6) / 1e6, 'f', 6),
                          QString::number(std::round(latitude * 1e6) / 1e6, 'f', 6) };
    if (g_AppData) {
        texts << flowLookupName(g_AppData->m_DBStationGroupList2, station.StationGroupID)
              << flowLookupName(g_AppData->m_DBStationTypeList, station.StationTypeID)
              << flowLookupName(g_AppData->m_DBCountyList, station.CountyID);
    }
    for (int i = 0; i < texts.size(); ++i) {
        auto* item = new QTableWidgetItem(texts.at(i));
        item->setFlags(shown);
        m_ControlTable->setItem(row, StationIdColumn + i, item);
    }
    m_ControlTable->setRowHeight(row, kFlowControlRowHeight);
    return true;
}

QString XFlowViewerDialog::StationIdAtRow(int row) const
{
    if (!m_ControlTable || row < 0 || row >= m_ControlTable->rowCount())
        return QString();
    const QTableWidgetItem* item = m_ControlTable->item(row, StationIdColumn);
    return item ? item->text() : QString();
}

bool XFlowViewerDialog::IsStationListed(QString id) const
{
    for (int row = 0; m_ControlTable && row < m_ControlTable->rowCount(); ++row) {
        if (StationIdAtRow(row) == id)
            return true;
    }
    return false;
}

bool XFlowViewerDialog::SetCurrentRowOnControlTable(QString id)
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

bool XFlowViewerDialog::InsertRow2ControlTable(const SWStationData& station)
{
    if (!m_ControlTable || IsStationListed(QString::number(station.SWStationID)))
        return false;
    const bool wasBlocked = m_ControlTable->blockSignals(true);
    const int row = m_ControlTable->rowCount();
    m_ControlTable->insertRow(row);
    const bool filled = FillControlTableRow(row, station);
    m_ControlTable->blockSignals(wasBlocked);
    return filled;
}

bool XFlowViewerDialog::RemoveRowFromControlTable(QString id)
{
    return removeControlRow(id, [this](int row) { return StationIdAtRow(row); }, LineColorColumn, SymbolColorColumn);
}

bool XFlowViewerDialog::AddStation(QString id)
{
    SWStationData* station = collectionStation(id);
    if (!station || IsStationListed(id))
        return false;
    m_TableSignalsOn = false;
    markFlowProjectModified();
    if (!InsertRow2ControlTable(*station)) {
        m_TableSignalsOn = true;
        return false;
    }
    if (curveSwitch(*station)) {
        m_Collection->GetFlowData(id);
        PlotWell(id);
    }
    m_TableSignalsOn = true;
    return true;
}

void XFlowViewerDialog::AddStations(QStringList ids)
{
    if (!m_ControlTable)
        return;
    XProgressBar* progress = g_AppData ? g_AppData->m_ProgressBar : nullptr;
    const bool withoutBar = ids.size() < 2;
    if (progress) {
        progress->setProgress(0, ids.size());
        progress->setMessage(tr("Downloading flow data..."));
        progress->show();
        if (withoutBar)
            progress->m_FirstBar->hide();
    }
    if (g_AppData)
        g_AppData->m_Loading = true;
    m_ControlTable->hide();
    QCoreApplication::processEvents();
    for (const QString& id : qAsConst(ids)) {
        AddStation(id);
        if (progress)
            progress->stepBy(1);
    }
    RefreshChart();
    m_ControlTable->show();
    if (progress) {
        progress->hide();
        if (withoutBar)
            progress->m_FirstBar->show();
    }
    if (g_AppData)
        g_AppData->m_Loading = false;
    QCoreApplication::processEvents();
}

bool XFlowViewerDialog::RemoveStation(QString id, bool dropCachedData)
{
    markFlowProjectModified();
    RemoveRowFromControlTable(id);
    if (dropCachedData && m_Collection)
        delete m_Collection->m_FlowDataCache.take(id);
    RemoveCurve(id);
    return true;
}

bool XFlowViewerDialog::RemoveStationList(QStringList ids, bool dropCachedData)
{
    markFlowProjectModified();
    for (const QString& id : qAsConst(ids)) {
        RemoveRowFromControlTable(id);
        if (dropCachedData && m_Collection)
            delete m_Collection->m_FlowDataCache.take(id);
    }
    RemoveCurves(ids);
    return true;
}

void XFlowViewerDialog::RemoveStations(QStringList ids)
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

void XFlowViewerDialog::SynchronizeStations()
{
    if (!m_TableReady || !m_Collection)
        return;
    m_TableReady = false;
    // The ids first: adding lets events run, which must not find the walk half-way.
    QStringList added;
    QStringList removed;
    for (auto it = m_Collection->m_Stations.cbegin(); it != m_Collection->m_Stations.cend(); ++it) {
        const QString id = QString::number(it->SWStationID);
        const bool listed = IsStationListed(id);
        if (it->Selected && it->Displayed && !listed)
            added << id;
        else if (!(it->Selected && it->Displayed) && listed)
            removed << id;
    }
    for (const QString& id : qAsConst(added))
        AddStation(id);
    for (const QString& id : qAsConst(removed)) {
        markFlowProjectModified();
        RemoveRowFromControlTable(id);
        delete m_Collection->m_FlowDataCache.take(id);
        RemoveCurve(id);
    }
    m_TableReady = true;
    UpdateAxisScales();
    ReplotAndResetZoom();
}

void XFlowViewerDialog::ClearCurrentStation()
{
    if (m_Model)
        m_Model->populate(nullptr, nullptr);
    if (m_DataLabel)
        m_DataLabel->clear();
}

void XFlowViewerDialog::ControlTableValueChanged(int row, int column)
{
    markFlowProjectModified();
    if (!m_TableReady)
        return;
    const QString id = StationIdAtRow(row);
    SWStationData* station = collectionStation(id);
    if (!station)
        return;
    XScrollZoomer* zoomer = m_FlowPlot->m_Zoomer;
    switch (column) {
    case OnColumn: {
        curveSwitch(*station) = m_ControlTable->item(row, column)->data(Qt::EditRole).toInt();
        if (curveSwitch(*station))
            zoomer->setCurrentCurve(PlotWell(id));
        else
            RemoveCurve(id);
        if (zoomer->zoomRectIndex() == 0) {
            UpdateAxisScales();
            zoomer->setZoomBase(true);
        } else {
            m_FlowPlot->replot();
        }
        break;
    }
    case LineColorColumn:
        lineColor(*station) = pickerColor(m_ControlTable, row, column);
        if (curveSwitch(*station)) {
            RemoveCurve(id);
            zoomer->setCurrentCurve(PlotWell(id));
            m_FlowPlot->replot();
        }
        break;
    case SymbolColumn:
    case SymbolColorColumn: {
        if (column == SymbolColumn)
            symbolIndex(*station) = m_ControlTable->item(row, column)->data(Qt::EditRole).toInt();
        else
            symbolColor(*station) = pickerColor(m_ControlTable, row, column);
        XPlotCurve* curve = curveSwitch(*station) ? FindCurve(id) : nullptr;
        if (curve && curve->symbol()) {
            const QwtSymbol* old = curve->symbol();
            auto* symbol = new QwtSymbol(old->style(), old->brush(), old->pen(), old->size());
            if (column == SymbolColumn)
                symbol->setStyle(static_cast<QwtSymbol::Style>(toQwtSymbolStyle(symbolIndex(*station))));
            else
                symbol->setBrush(QBrush(symbolColor(*station), Qt::SolidPattern));
            curve->setSymbol(symbol);
        }
        m_FlowPlot->replot();
        break;
    }
    default:
        break;
    }
}

void XFlowViewerDialog::ControlTableHeaderClicked(int column)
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
                lineColor(*station) = color;
                if (curveSwitch(*station)) {
                    RemoveCurve(id);
                    m_FlowPlot->m_Zoomer->setCurrentCurve(PlotWell(id));
                }
            } else {
                symbolColor(*station) = color;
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
        m_FlowPlot->replot();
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
                    symbolIndex(*station) = index;
                m_ControlTable->item(row, SymbolColumn)->setData(Qt::EditRole, QString::number(index));
            }
            for (XPlotCurve* curve : qAsConst(m_Curves)) {
                if (const QwtSymbol* old = curve->symbol())
                    curve->setSymbol(new QwtSymbol(static_cast<QwtSymbol::Style>(toQwtSymbolStyle(index)),
                                                   old->brush(), old->pen(), old->size()));
            }
        }
        m_FlowPlot->replot();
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

void XFlowViewerDialog::restartUpdateTimer()
{
    m_UpdateTimer->stop();
    m_UpdateTimer->start();
}

void XFlowViewerDialog::ControlTableCurrentChanged(int currentRow, int, int previousRow, int)
{
    if (m_TableSignalsOn && currentRow != previousRow)
        restartUpdateTimer();
}

void XFlowViewerDialog::StationControlTableClicked(int row, int)
{
    if (m_TableSignalsOn && row != m_ControlTable->currentRow())
        restartUpdateTimer();
}

void XFlowViewerDialog::UpdateDataTable()
{
    const QString id = StationIdAtRow(m_ControlTable->currentRow());
    if (id.isEmpty())
        return;
    m_CurrentStationID = id;
    PopulateData(m_CurrentStationID, true);
    HighlightCurve(m_CurrentStationID);
    emit FeaturePickedSignal(m_CurrentStationID.toInt(), m_CallerID);
    emit FeaturePickedSignal(m_CurrentStationID, m_CallerID);
}

void XFlowViewerDialog::FeaturePicked(int SWStationId, int CallerID)
{
    if (CallerID == m_CallerID || !m_TableSignalsOn || !m_FlowPlot)
        return;
    m_CurrentStationID = QString::number(SWStationId);
    PopulateData(m_CurrentStationID, true);
    XScrollZoomer* zoomer = m_FlowPlot->m_Zoomer;
    if (zoomer->zoomRectIndex() == 0) {
        UpdateAxisScales();
        zoomer->setZoomBase(true);
    }
    zoomer->updateScrollBars();
    HighlightCurve(m_CurrentStationID);
    // The row follows without starting another pick.
    m_TableSignalsOn = false;
    SetCurrentRowOnControlTable(m_CurrentStationID);
    m_TableSignalsOn = true;
}

// --- Map navigation, size, closing ---

void XFlowViewerDialog::flyToCurrentStation(bool zoom)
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

void XFlowViewerDialog::Goto_Clicked()
{
    flyToCurrentStation(true);
}

void XFlowViewerDialog::Panto_Clicked()
{
    flyToCurrentStation(false);
}

void XFlowViewerDialog::resizeEvent(QResizeEvent* event)
{
    QCoreApplication::processEvents();
    setPlotSize();
    XDataViewerDialog::resizeEvent(event);
}

void XFlowViewerDialog::OK_Clicked()
{
    SaveSettings();
    accept();
    emit dialogClosed();
}

void XFlowViewerDialog::closeEvent(QCloseEvent* event)
{
    SaveSettings();
    event->accept();
    emit dialogClosed();
}
