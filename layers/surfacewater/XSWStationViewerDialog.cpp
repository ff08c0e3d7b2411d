// The shared part of the surface-water station viewers: the control table of the collection's
// selected and displayed stations, the station operations the station layer calls, cell and header
// edits, the pick protocol, map navigation, saved geometry and closing.
#include "layers/surfacewater/XSWStationViewerDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "canvas/XInteractorStyleTrackball.h"
#include "charts/QInt32Item.h"
#include "charts/RecordTableModel.h"
#include "charts/XColorPicker.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/XTabWidget.h"
#include "charts/XTableWidget.h"
#include "charts/XTimeSeriesPlot.h"
#include "framework/ensureWidgetOnScreen.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "service/DBSWStationsTable.h"
#include "service/SeriesFetchScope.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>

#include <qwt_symbol.h>
#include <vtkCamera.h>

#include <cmath>

namespace {
// Every control-table row gets this height in FillControlTableRow.
constexpr int kStationControlRowHeight = 26;
// Eleven widths, one for each column label in SetupControlTable, in the same order.
const QList<int> kStationColumnWidths = { 24, 70, 70, 70, 70, 150, 80, 80, 120, 70, 120 };

// Marks the project as modified; does nothing without application data.
void markStationViewerModified()
{
    if (g_AppData)
        g_AppData->m_Modified = true;
}

// The name of a positive id in a lookup list; empty below 1.
QString stationViewerLookupName(const DBGetMappedList& list, int id)
{
    return id < 1 ? QString() : list.m_IDToName.value(QString::number(id));
}
} // namespace

// The timer is single-shot, so restarting it while rows change quickly yields one UpdateDataTable
// call UpdateDelayMs after the last change.
XSWStationViewerDialog::XSWStationViewerDialog(QWidget* parent, const StationSeriesFields& fields, int callerID,
                                               Qt::WindowFlags flags)
    : XSiteViewerDialog(parent, flags)
    , m_CallerID(callerID)
    , m_Fields(fields)
{
    setSizeGripEnabled(true);
    m_UpdateTimer = new QTimer(this);
    m_UpdateTimer->setSingleShot(true);
    m_UpdateTimer->setInterval(UpdateDelayMs);
    connect(m_UpdateTimer, &QTimer::timeout, this, &XSWStationViewerDialog::UpdateDataTable);
}

XSWStationViewerDialog::~XSWStationViewerDialog()
{
    m_Closing = true;
    // Stopping the timer keeps a pending UpdateDataTable from firing once destruction has begun.
    m_UpdateTimer->stop();
}

void XSWStationViewerDialog::attachItem(XSWStationItem* item)
{
    // Must run before any station operation: without m_Collection, collectionStation returns null
    // and PopulateControlTable returns at once.
    m_Item = item;
    m_Collection = item->m_CollectionData;
    if (g_AppData)
        m_CurrentStationID = g_AppData->m_SelectedFeatureID;
    m_SymbolNames = symbolNames();
    // Picks travel both ways. This dialog's picks go to the item, and the item's broadcasts come
    // back to every dialog, where FeaturePicked ignores those carrying this dialog's caller id.
    connect(this, qOverload<QString, int>(&XSWStationViewerDialog::FeaturePickedSignal), item,
            qOverload<const QString&, int>(&XSWStationItem::FeaturePicked));
    connect(item, &XSWStationItem::FeaturePickedSignal, this, &XSWStationViewerDialog::FeaturePicked);
}

void XSWStationViewerDialog::buildStationTabs()
{
    auto* stationsPage = new QWidget;
    SetupControlTable(stationsPage);
    m_TableTabs->m_TabWidget->addTab(stationsPage, tr("Stations"));
    auto* dataPage = new QWidget;
    buildDataPage(dataPage);
    m_TableTabs->m_TabWidget->addTab(dataPage, tr("Data"));
    // The splitter's two panes, chart and tables, get their default heights.
    m_Splitter->setSizes({ DefaultChartHeight, DefaultTablesHeight });
}

void XSWStationViewerDialog::showDubiousBox(bool stored)
{
    // The box is visible only to users holding the dubious role, and checked only when it is
    // visible and the stored setting is on.
    const bool mayFlag = RecordTableModel::userHoldsRole(RecordTableModel::DubiousRole);
    cbShowDubiousData->setVisible(mayFlag);
    cbShowDubiousData->setChecked(mayFlag && stored);
}

SWStationData* XSWStationViewerDialog::collectionStation(const QString& id) const
{
    if (!m_Collection)
        return nullptr;
    auto it = m_Collection->m_Stations.find(id);
    // Returns a pointer into the collection's map, so it should not be kept across changes to
    // m_Stations.
    return it == m_Collection->m_Stations.end() ? nullptr : &it.value();
}

int& XSWStationViewerDialog::curveSwitch(SWStationData& station) const
{
    // m_Fields, given at construction, picks which SWStationData members hold this viewer's curve
    // switch and styles. The accessors below all return references, so assigning through them
    // writes the station.
    return station.*m_Fields.shown;
}

QColor& XSWStationViewerDialog::lineColor(SWStationData& station) const
{
    return station.*m_Fields.lineColor;
}

int& XSWStationViewerDialog::symbolIndex(SWStationData& station) const
{
    return station.*m_Fields.symbol;
}

QColor& XSWStationViewerDialog::symbolColor(SWStationData& station) const
{
    return station.*m_Fields.symbolColor;
}

// Does nothing here. AddStations calls it once after all its additions.
void XSWStationViewerDialog::stationsAdded()
{
}

// A recolored curve is removed and plotted again rather than changed in place.
void XSWStationViewerDialog::redrawRecoloredCurve(const QString& id)
{
    RemoveCurve(id);
    PlotWell(id);
}

// Does nothing here. FeaturePicked calls it last, after the row has moved.
void XSWStationViewerDialog::stationPicked()
{
}

// --- Control table ---

void XSWStationViewerDialog::SetupControlTable(QWidget* page)
{
    const QStringList labels = { tr("On"), tr("Line Color"), tr("Symbol"), tr("Symbol Color"), tr("Station ID"),
                                 tr("Station Name"), tr("Longitude"), tr("Latitude"), tr("Station Group"),
                                 tr("Station Type"), tr("County") };
    // Builds the table with these labels and widths, and passes SymbolColumn to buildControlTable.
    buildControlTable(page, labels, kStationColumnWidths, SymbolColumn);
    // Every column starts with its sort flag false, so the first header click on any column sorts
    // descending.
    std::fill(std::begin(m_SortDescending), std::end(m_SortDescending), false);
    // Row changes and clicks are ignored until an AddStation call turns the table signals on.
    m_TableSignalsOn = false;

    connect(m_ControlTable, &QTableWidget::cellChanged, this, &XSWStationViewerDialog::ControlTableValueChanged);
    connect(m_ControlTable, &QTableWidget::currentCellChanged, this,
            &XSWStationViewerDialog::ControlTableCurrentChanged);
    connect(m_ControlTable, &QTableWidget::cellClicked, this, &XSWStationViewerDialog::StationControlTableClicked);
    connect(m_ControlTable->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &XSWStationViewerDialog::ControlTableHeaderClicked);
}

void XSWStationViewerDialog::PopulateControlTable()
{
    if (!m_ControlTable || !m_Collection)
        return;
    setTableSignalsBlocked(true);
    // Sized for the selected count first, then cut to the rows actually filled. For example, 5
    // selected stations of which 2 are hidden leave 3 rows.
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

bool XSWStationViewerDialog::FillControlTableRow(int row, const SWStationData& record)
{
    // The style members are read through the same accessors that edits write.
    SWStationData& station = const_cast<SWStationData&>(record);
    const Qt::ItemFlags shown = Qt::ItemIsSelectable | Qt::ItemIsEnabled;

    // The On cell holds the station's curve switch as an int and is user-checkable.
    auto* on = new QInt32Item(curveSwitch(station), QString());
    on->setFlags(shown | Qt::ItemIsUserCheckable);
    m_ControlTable->setItem(row, OnColumn, on);
    auto* line = new XColorPicker(m_ControlTable, row, LineColorColumn);
    line->setColor(lineColor(station));
    m_ControlTable->setCellWidget(row, LineColorColumn, line);
    auto* symbol = new QTableWidgetItem;
    // The symbol is stored as its index text in the edit role, which ControlTableValueChanged
    // reads back with toInt.
    symbol->setData(Qt::EditRole, QString::number(symbolIndex(station)));
    m_ControlTable->setItem(row, SymbolColumn, symbol);
    auto* fill = new XColorPicker(m_ControlTable, row, SymbolColorColumn);
    fill->setColor(symbolColor(station));
    m_ControlTable->setCellWidget(row, SymbolColorColumn, fill);

    double latitude = 0.0;
    double longitude = 0.0;
    const QString wgs84 = QStringLiteral("WGE");
    // Map coordinates are converted back to latitude and longitude, with the same datum string
    // given for source and target.
    XUtility::mercatorToGeodetic(station.MapX, station.MapY, wgs84, &latitude, &longitude, wgs84);
    // Rounded to six decimals, so for example 12.3456789 shows as 12.345679. Longitude comes
    // before latitude, matching the column labels.
    QStringList texts = { QString::number(station.SWStationID), station.Name,
                          QString::number(std::round(longitude * 1e6) / 1e6, 'f', 6),
                          QString::number(std::round(latitude * 1e6) / 1e6, 'f', 6) };
    // Without application data only the first four text columns are filled, and the lookup columns
    // stay empty.
    if (g_AppData) {
        texts << stationViewerLookupName(g_AppData->m_DBStationGroupList2, station.StationGroupID)
              << stationViewerLookupName(g_AppData->m_DBStationTypeList, station.StationTypeID)
              << stationViewerLookupName(g_AppData->m_DBCountyList, station.CountyID);
    }
    for (int i = 0; i < texts.size(); ++i) {
        auto* item = new QTableWidgetItem(texts.at(i));
        item->setFlags(shown);
        // The texts fill consecutive columns starting at StationIdColumn, so their order must
        // follow the labels from "Station ID" on.
        m_ControlTable->setItem(row, StationIdColumn + i, item);
    }
    m_ControlTable->setRowHeight(row, kStationControlRowHeight);
    // Always reports success once the row is filled.
    return true;
}

QString XSWStationViewerDialog::StationIdAtRow(int row) const
{
    return siteIdAtRow(row, StationIdColumn);
}

bool XSWStationViewerDialog::IsStationListed(QString id) const
{
    return isSiteListed(id, StationIdColumn);
}

bool XSWStationViewerDialog::SetCurrentRowOnControlTable(QString id)
{
    return makeSiteRowCurrent(id, StationIdColumn);
}

bool XSWStationViewerDialog::InsertRow2ControlTable(const SWStationData& station)
{
    // A station already listed gets no second row.
    if (!m_ControlTable || IsStationListed(QString::number(station.SWStationID)))
        return false;
    // The earlier block state is restored afterwards instead of simply unblocking, so a caller
    // that had blocked signals keeps them blocked.
    const bool wasBlocked = m_ControlTable->blockSignals(true);
    const int row = m_ControlTable->rowCount();
    m_ControlTable->insertRow(row);
    const bool filled = FillControlTableRow(row, station);
    m_ControlTable->blockSignals(wasBlocked);
    return filled;
}

bool XSWStationViewerDialog::RemoveRowFromControlTable(QString id)
{
    return removeControlRow(id, [this](int row) { return StationIdAtRow(row); }, LineColorColumn, SymbolColorColumn);
}

// --- Stations coming and going ---

bool XSWStationViewerDialog::AddStation(QString id)
{
    SWStationData* station = collectionStation(id);
    // A station missing from the collection or already listed returns false and changes nothing.
    if (!station || IsStationListed(id))
        return false;
    // One operation: a station whose series failed is not asked again until it ends.
    SeriesFetchScope operation;
    // Table signals are off during the insert so a row change does not start a pick. They are
    // switched on at the end even if they were off before.
    m_TableSignalsOn = false;
    markStationViewerModified();
    const bool added = InsertRow2ControlTable(*station);
    // A curve is plotted only for a new row whose curve switch is on.
    if (added && curveSwitch(*station))
        plotAddedStation(id);
    m_TableSignalsOn = true;
    return added;
}

void XSWStationViewerDialog::AddStations(QStringList ids)
{
    if (!m_ControlTable)
        return;
    SeriesFetchScope operation;
    addSitesWithProgress(ids, addingStationsMessage(), [this](const QString& id) { AddStation(id); });
    stationsAdded();
}

bool XSWStationViewerDialog::RemoveStation(QString id, bool dropCachedData)
{
    markStationViewerModified();
    RemoveRowFromControlTable(id);
    // Cached series are dropped only when asked. The row and the curve go in either case, and the
    // result is always true.
    if (dropCachedData && m_Collection)
        dropCachedSeries(id);
    RemoveCurve(id);
    return true;
}

bool XSWStationViewerDialog::RemoveStationList(QStringList ids, bool dropCachedData)
{
    markStationViewerModified();
    for (const QString& id : qAsConst(ids)) {
        RemoveRowFromControlTable(id);
        if (dropCachedData && m_Collection)
            dropCachedSeries(id);
    }
    // All rows go first, then the curves are removed in one call.
    RemoveCurves(ids);
    return true;
}

void XSWStationViewerDialog::RemoveStations(QStringList ids)
{
    if (!m_ControlTable)
        return;
    // The table is hidden while its rows are removed, and pending events run both before and
    // after.
    m_ControlTable->hide();
    QCoreApplication::processEvents();
    for (const QString& id : qAsConst(ids))
        RemoveRowFromControlTable(id);
    RemoveCurves(ids);
    RefreshChart();
    m_ControlTable->show();
    QCoreApplication::processEvents();
}

void XSWStationViewerDialog::SynchronizeStations()
{
    // m_TableReady is cleared during the work, so a call made while it is false returns at once,
    // and cell edits are ignored in ControlTableValueChanged.
    if (!m_TableReady || !m_Collection)
        return;
    SeriesFetchScope operation;
    m_TableReady = false;
    // The ids first: adding lets events run, which must not find the walk half-way.
    QStringList added;
    QStringList removed;
    for (auto it = m_Collection->m_Stations.cbegin(); it != m_Collection->m_Stations.cend(); ++it) {
        const QString id = QString::number(it->SWStationID);
        const bool listed = IsStationListed(id);
        // A station that is selected and displayed but not listed is added. A listed one that is
        // no longer both is removed. For example, a hidden selected station that is listed goes.
        if (it->Selected && it->Displayed && !listed)
            added << id;
        else if (!(it->Selected && it->Displayed) && listed)
            removed << id;
    }
    for (const QString& id : qAsConst(added))
        AddStation(id);
    for (const QString& id : qAsConst(removed)) {
        markStationViewerModified();
        RemoveRowFromControlTable(id);
        // Unlike RemoveStation, a synchronised removal always drops the cached series.
        dropCachedSeries(id);
        RemoveCurve(id);
    }
    m_TableReady = true;
    // Axes and zoom are reset once, after both passes.
    UpdateAxisScales();
    ReplotAndResetZoom();
}

void XSWStationViewerDialog::ClearCurrentStation()
{
    clearDataModel();
    if (m_DataLabel)
        m_DataLabel->clear();
}

// --- Cell and header edits ---

void XSWStationViewerDialog::ControlTableValueChanged(int row, int column)
{
    // The project is marked modified even when the edit is then ignored.
    markStationViewerModified();
    if (!m_TableReady)
        return;
    const QString id = StationIdAtRow(row);
    SWStationData* station = collectionStation(id);
    if (!station)
        return;
    SeriesFetchScope operation;
    XScrollZoomer* zoomer = m_Plot->m_Zoomer;
    switch (column) {
    case OnColumn:
        // Any nonzero value in the cell stores 1.
        curveSwitch(*station) = m_ControlTable->item(row, column)->data(Qt::EditRole).toInt() ? 1 : 0;
        if (curveSwitch(*station))
            zoomer->setCurrentCurve(PlotWell(id));
        else
            RemoveCurve(id);
        // At the zoom base the axes are rescaled for the new set of curves. When zoomed in, the
        // zoom is kept and the plot is only redrawn.
        if (zoomer->zoomRectIndex() == 0)
            rescaleAfterSwitch();
        else
            m_Plot->replot();
        break;
    case LineColorColumn:
        // The color is read from the picker widget in the cell, not from an item.
        lineColor(*station) = pickerColor(m_ControlTable, row, column);
        // A hidden curve only stores its new color.
        if (curveSwitch(*station)) {
            RemoveCurve(id);
            zoomer->setCurrentCurve(PlotWell(id));
            m_Plot->replot();
        }
        break;
    case SymbolColumn:
    case SymbolColorColumn: {
        if (column == SymbolColumn)
            symbolIndex(*station) = m_ControlTable->item(row, column)->data(Qt::EditRole).toInt();
        else
            symbolColor(*station) = pickerColor(m_ControlTable, row, column);
        // Only a shown curve that has a symbol is updated. The new symbol copies style, brush, pen
        // and size from the old one and changes only the edited property.
        XPlotCurve* curve = curveSwitch(*station) ? symbolCurve(id) : nullptr;
        if (curve && curve->symbol()) {
            const QwtSymbol* old = curve->symbol();
            auto* symbol = new QwtSymbol(old->style(), old->brush(), old->pen(), old->size());
            if (column == SymbolColumn)
                symbol->setStyle(static_cast<QwtSymbol::Style>(toQwtSymbolStyle(symbolIndex(*station))));
            else
                symbol->setBrush(QBrush(symbolColor(*station), Qt::SolidPattern));
            curve->setSymbol(symbol);
        }
        m_Plot->replot();
        break;
    }
    default:
        break;
    }
}

void XSWStationViewerDialog::ControlTableHeaderClicked(int column)
{
    if (!m_Collection || !m_ControlTable)
        return;
    if (column == LineColorColumn || column == SymbolColorColumn) {
        // An invalid color means the dialog was cancelled.
        const QColor color = XPrompt::getColor(Qt::white, this, QString());
        if (!color.isValid())
            return;
        SeriesFetchScope operation;
        // Signals are blocked so that setting each picker's color does not reach
        // ControlTableValueChanged row by row.
        const bool wasBlocked = m_ControlTable->blockSignals(true);
        for (int row = 0; row < m_ControlTable->rowCount(); ++row) {
            const QString id = StationIdAtRow(row);
            SWStationData* station = collectionStation(id);
            if (!station)
                continue;
            if (column == LineColorColumn) {
                lineColor(*station) = color;
                if (curveSwitch(*station))
                    redrawRecoloredCurve(id);
            } else {
                symbolColor(*station) = color;
            }
            if (auto* cell = qobject_cast<XColorPicker*>(m_ControlTable->cellWidget(row, column)))
                cell->setColor(color);
        }
        m_ControlTable->blockSignals(wasBlocked);
        if (column == SymbolColorColumn) {
            // Every curve in m_Curves gets the new brush, whatever its station's switch.
            for (XPlotCurve* curve : qAsConst(m_Curves)) {
                if (const QwtSymbol* old = curve->symbol())
                    curve->setSymbol(new QwtSymbol(old->style(), QBrush(color, Qt::SolidPattern), old->pen(), old->size()));
            }
        }
        m_Plot->replot();
        return;
    }
    if (column == SymbolColumn) {
        bool ok = false;
        const QString choice =
            XPrompt::getItem(this, tr("Curve Symbol"), tr("Symbol:"), m_SymbolNames, 0, false, &ok);
        if (ok && !choice.isEmpty()) {
            // The choice is not editable, so it comes from m_SymbolNames and its position is the
            // symbol index.
            const int index = m_SymbolNames.indexOf(choice);
            for (int row = 0; row < m_ControlTable->rowCount(); ++row) {
                if (SWStationData* station = collectionStation(StationIdAtRow(row)))
                    symbolIndex(*station) = index;
                // Signals are not blocked here, so each value change in the cell also reaches
                // ControlTableValueChanged for SymbolColumn.
                m_ControlTable->item(row, SymbolColumn)->setData(Qt::EditRole, QString::number(index));
            }
            for (XPlotCurve* curve : qAsConst(m_Curves)) {
                if (const QwtSymbol* old = curve->symbol())
                    curve->setSymbol(new QwtSymbol(static_cast<QwtSymbol::Style>(toQwtSymbolStyle(index)),
                                                   old->brush(), old->pen(), old->size()));
            }
        }
        m_Plot->replot();
        return;
    }
    // Sorting: the first click on a column sorts it descending, the next ascending.
    m_CurrentStationID = StationIdAtRow(m_ControlTable->currentRow());
    m_SortDescending[column] = !m_SortDescending[column];
    const bool wasBlocked = m_ControlTable->blockSignals(true);
    m_ControlTable->sortItems(column, m_SortDescending[column] ? Qt::DescendingOrder : Qt::AscendingOrder);
    m_ControlTable->clearSelection();
    // Sorting moves rows, so the color pickers are renumbered to their new rows.
    renumberColorCells(LineColorColumn, SymbolColorColumn);
    // With no remembered station no row is reselected.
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

void XSWStationViewerDialog::restartUpdateTimer()
{
    // Stop then start restarts the full interval.
    m_UpdateTimer->stop();
    m_UpdateTimer->start();
}

void XSWStationViewerDialog::ControlTableCurrentChanged(int currentRow, int, int previousRow, int)
{
    // Only a real row change starts the delay, and only while table signals are on.
    if (m_TableSignalsOn && currentRow != previousRow)
        restartUpdateTimer();
}

void XSWStationViewerDialog::StationControlTableClicked(int row, int)
{
    // A click on a row other than the current one also starts the delay.
    if (m_TableSignalsOn && row != m_ControlTable->currentRow())
        restartUpdateTimer();
}

void XSWStationViewerDialog::UpdateDataTable()
{
    // Without a current row there is no id and nothing is shown.
    const QString id = StationIdAtRow(m_ControlTable->currentRow());
    if (id.isEmpty())
        return;
    // The pick reaches every open viewer of the collection: one operation for all of them.
    SeriesFetchScope operation;
    m_CurrentStationID = id;
    PopulateData(m_CurrentStationID, true);
    makeCurveCurrent(m_CurrentStationID);
    // The id goes out both as a number and as text. The text form is the one attachItem connects
    // to the item, and toInt gives 0 for non-numeric text.
    emit FeaturePickedSignal(m_CurrentStationID.toInt(), m_CallerID);
    emit FeaturePickedSignal(m_CurrentStationID, m_CallerID);
}

void XSWStationViewerDialog::FeaturePicked(int stationID, int callerID)
{
    // The dialog's own picks are ignored by caller id, as are picks that arrive while table
    // signals are off.
    if (callerID == m_CallerID || !m_TableSignalsOn || !m_Plot)
        return;
    SeriesFetchScope operation;
    m_CurrentStationID = QString::number(stationID);
    PopulateData(m_CurrentStationID, true);
    XScrollZoomer* zoomer = m_Plot->m_Zoomer;
    // Axes and zoom base are reset only when not zoomed in, so a user's zoom survives a pick.
    if (zoomer->zoomRectIndex() == 0) {
        UpdateAxisScales();
        zoomer->setZoomBase(true);
    }
    zoomer->updateScrollBars();
    makeCurveCurrent(m_CurrentStationID);
    // The row follows without starting another pick.
    m_TableSignalsOn = false;
    SetCurrentRowOnControlTable(m_CurrentStationID);
    m_TableSignalsOn = true;
    stationPicked();
}

// --- Map navigation, settings, closing ---

void XSWStationViewerDialog::flyToCurrentStation(bool zoom)
{
    const QString title = g_AppData ? g_AppData->m_ApplicationName : QString();
    if (m_CurrentStationID.isEmpty()) {
        XPrompt::warning(this, title, tr("Pick a surface water station first!"));
        return;
    }
    // The station's map position is read from the database, not from the collection.
    DBSWStationsTable table;
    table.m_StationIDs = QStringList{ m_CurrentStationID };
    table.run();
    XCanvas3D* canvas = g_AppData ? g_AppData->m_Canvas : nullptr;
    // A failed or empty query, or no canvas, ends the flight without a message.
    if (table.m_Status != DBSWStationsTable::StatusDone || table.m_Records.isEmpty() || !canvas)
        return;
    const SWStationData& station = table.m_Records.first();
    // Go To uses the application's point zoom scale. Pan To keeps the camera's current parallel
    // scale.
    const double scale = zoom ? g_AppData->pointZoomScale() : canvas->m_Camera->GetParallelScale();
    canvas->flyTo(station.MapX, station.MapY, scale, 50, 1000.0);
    canvas->m_TrackballStyle->Update();
}

void XSWStationViewerDialog::Goto_Clicked()
{
    flyToCurrentStation(true);
}

void XSWStationViewerDialog::Panto_Clicked()
{
    flyToCurrentStation(false);
}

void XSWStationViewerDialog::restoreSettings()
{
    restoreViewerGeometry(geometryGroup(), true);
    ensureWidgetOnScreen(this);
}

void XSWStationViewerDialog::SaveSettings()
{
    // Geometry is saved only when the table is ready.
    if (m_TableReady)
        saveViewerGeometry(geometryGroup(), true);
}

void XSWStationViewerDialog::OK_Clicked()
{
    SaveSettings();
    accept();
    // Both OK and closing the window save the geometry and emit dialogClosed.
    emit dialogClosed();
}

void XSWStationViewerDialog::closeEvent(QCloseEvent* event)
{
    SaveSettings();
    event->accept();
    emit dialogClosed();
}
