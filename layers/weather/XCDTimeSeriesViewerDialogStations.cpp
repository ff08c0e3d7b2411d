// The climate viewer's "Stations" table: one row per listed station with its curve settings and
// identifiers, kept in step with the collection's selection; edits of a row or a whole column,
// sorting, and the pick of the current row's station on the map.
#include "layers/weather/XCDTimeSeriesViewerDialog.h"

#include "app/GAppData.h"
#include "app/XProgressBar.h"
#include "app/XPrompt.h"
#include "charts/ComboBoxDelegate.h"
#include "charts/SingleRowBackgroundDelegate.h"
#include "charts/SiteTableRows.h"
#include "charts/ViewerChartOptions.h"
#include "charts/XColorPicker.h"
#include "charts/XDataViewerDialog.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/XSiteViewerDialog.h"
#include "charts/XTableWidget.h"
#include "layers/weather/XCDTimeSeriesPlot.h"
#include "layers/weather/XWeatherStationItem.h"
#include "layers/weather/ZWeatherStation.h"
#include "service/DBCDTimeSeriesData.h"
#include "service/SeriesFetchScope.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHeaderView>

#include <cmath>

namespace {
// Marks the project as changed, but only when application data exists.
void markClimateTableModified()
{
    if (g_AppData)
        g_AppData->m_Modified = true;
}
} // namespace

// Builds the stations table, which also serves as the dialog's control table. Every column starts
// 80 wide, then the on/off and name columns are narrowed or widened. The signal hookup comes last,
// after all cells and delegates are in place.
void XCDTimeSeriesViewerDialog::SetupControlTable(QWidget* parent)
{
    m_StationTable = new XTableWidget(parent);
    m_ControlTable = m_StationTable;
    m_StationTable->setColumnCount(ControlColumnCount);
    m_StationTable->setLineWidth(1);
    m_StationTable->verticalHeader()->hide();
    m_StationTable->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_StationTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_StationTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_StationTable->horizontalHeader()->setStretchLastSection(true);
    m_StationTable->setHorizontalHeaderLabels({ QString(), tr("Line Color"), tr("Symbol"), tr("Symbol Color"),
        tr("Station ID"), tr("Station Name"), tr("Longitude"), tr("Latitude"), tr("WMOID"), tr("WBANID"),
        tr("NWSID") });
    for (int column = 0; column < ControlColumnCount; ++column)
        m_StationTable->setColumnWidth(column, 80);
    m_StationTable->setColumnWidth(OnColumn, 24);
    m_StationTable->setColumnWidth(StationNameColumn, 150);
    m_StationTable->setItemDelegate(new SingleRowBackgroundDelegate(m_StationTable));
    m_StationTable->setStyleSheet(
        QStringLiteral("selection-background-color: rgba(128, 128, 128, 40); selection-color: black; "));
    auto* grid = new QGridLayout(parent);
    grid->addWidget(m_StationTable, 0, 0);
    auto* symbols = new ComboBoxDelegate(m_StationTable);
    // Each combo entry pairs a symbol name with its index, and the index is what the station's
    // Symbol field stores.
    for (int i = 0; i < m_SymbolNames.size(); ++i)
        symbols->m_Items << qMakePair(QVariant(m_SymbolNames.at(i)), QVariant(i));
    m_StationTable->setItemDelegateForColumn(SymbolColumn, symbols);
    m_StationTable->setHorizontalHeaderItem(OnColumn,
        new QTableWidgetItem(QIcon(QStringLiteral(":/images/onoff.png")), QString()));
    // Clearing every flag makes the first click on any column sort it descending.
    std::fill(std::begin(m_SortDescending), std::end(m_SortDescending), 0);
    m_ReactToPicks = false;
    m_StationTable->horizontalHeader()->setSectionsMovable(true);
    m_StationTable->horizontalHeader()->setHighlightSections(false);
    connectTableSignals(true);
    connect(m_StationTable->horizontalHeader(), &QHeaderView::sectionClicked, this,
        &XCDTimeSeriesViewerDialog::ControlTableHeaderClicked);
}

// Callers turn this off around changes they make to the table themselves and turn it back on
// afterwards, so those changes are not handled as the user's own.
void XCDTimeSeriesViewerDialog::connectTableSignals(bool on)
{
    SiteRowTimer::followTable(m_StationTable, this, on);
}

// Rebuilds the table from scratch with one row per station that is both Selected and Displayed, in
// the collection map's order.
void XCDTimeSeriesViewerDialog::PopulateControlTable()
{
    if (!m_StationTable || !m_Item || !m_Item->m_CollectionData)
        return;
    connectTableSignals(false);
    m_StationTable->setRowCount(0);
    for (WeatherStationRecord& record : m_Item->m_CollectionData->m_Stations) {
        if (record.Selected && record.Displayed)
            InsertControlRow(record);
    }
    m_StationTable->repaint();
    connectTableSignals(true);
}

// Refuses to add a row when there is no table, when the station is not displayed, or when its ID
// is already listed, so a station never gets two rows. New rows are appended at the end. Returns
// true only when a row was added.
bool XCDTimeSeriesViewerDialog::InsertControlRow(WeatherStationRecord& station)
{
    if (!m_StationTable || !station.Displayed || isStationIDInControlTable(QString::number(station.StationID)))
        return false;
    connectTableSignals(false);
    const int row = m_StationTable->rowCount();
    m_StationTable->insertRow(row);
    PopulateControlRow(row, station);
    connectTableSignals(true);
    return true;
}

void XCDTimeSeriesViewerDialog::PopulateControlRow(int row, WeatherStationRecord& station)
{
    // Text cells start at the station ID column: ID, name, longitude, latitude, WMOID, WBANID,
    // NWSID. Coordinates are rounded to six decimals and printed with exactly six, so 12.3456789
    // becomes "12.345679".
    SiteTableRows::fillCurveCells(m_StationTable, row, station.ChartShown, station.LineColor, station.Symbol,
        station.SymbolColor);
    SiteTableRows::fillTextCells(m_StationTable, row, StationIdColumn, { QString::number(station.StationID),
        station.StationName, QStringLiteral("%1").arg(std::round(station.Longitude * 1e6) / 1e6, 0, 'f', 6),
        QStringLiteral("%1").arg(std::round(station.Latitude * 1e6) / 1e6, 0, 'f', 6), station.WMOID, station.WBANID,
        station.NWSID });
}

QString XCDTimeSeriesViewerDialog::getStationID(int row) const
{
    return SiteTableRows::idAt(m_StationTable, row, StationIdColumn);
}

bool XCDTimeSeriesViewerDialog::isStationIDInControlTable(QString StationID) const
{
    // A negative row from rowOf means the ID is not in the table.
    return SiteTableRows::rowOf(m_StationTable, StationID, StationIdColumn) >= 0;
}

bool XCDTimeSeriesViewerDialog::SetCurrentRowOnControlTable(QString StationID)
{
    return SiteTableRows::makeCurrent(m_StationTable, StationID, StationIdColumn);
}

// Run after rows are removed or reordered, so the color picker cells match their new rows.
void XCDTimeSeriesViewerDialog::renumberPickers()
{
    SiteTableRows::renumberColorCells(m_StationTable, LineColorColumn, SymbolColorColumn);
}

// ---- Stations coming and going ----

bool XCDTimeSeriesViewerDialog::AddStation(QString stationID)
{
    // Fails for an unknown ID and for one already listed.
    WeatherStationRecord* record = station(stationID);
    if (!record || isStationIDInControlTable(stationID))
        return false;
    // The fetch scope covers the row insertion and any plotting, so all series requests made here
    // form one operation.
    SeriesFetchScope operation;
    // Picks are muted while the row goes in, so the row's arrival does not act as a user pick. The
    // previous setting is restored afterwards, whatever the outcome.
    const bool react = m_ReactToPicks;
    m_ReactToPicks = false;
    markClimateTableModified();
    const bool added = InsertControlRow(*record);
    // A curve is drawn only for a newly added row whose station has its chart switched on.
    if (added && record->ChartShown)
        PlotStation(stationID);
    m_ReactToPicks = react;
    return added;
}

void XCDTimeSeriesViewerDialog::AddStations(QStringList stationIDs)
{
    // A single fetch scope spans all stations. The progress range equals the number of IDs, and
    // for fewer than two IDs the first bar is hidden and later shown again.
    SeriesFetchScope operation;
    XProgressBar* progress = g_AppData ? g_AppData->m_ProgressBar : nullptr;
    const bool barHidden = stationIDs.size() < 2;
    if (progress) {
        progress->setProgress(0, stationIDs.size());
        progress->setMessage(tr("Downloading data..."));
        progress->show();
        if (barHidden)
            progress->m_FirstBar->hide();
    }
    if (g_AppData)
        g_AppData->m_Loading = true;
    // The table stays hidden while rows are added. Events other than user input are processed, so
    // the progress bar can repaint without the user interacting mid-load.
    m_StationTable->hide();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    for (const QString& id : qAsConst(stationIDs)) {
        AddStation(id);
        if (progress)
            progress->stepBy(1);
    }
    // Axis scales, replot and zoom base are updated once after the loop rather than once per
    // station.
    if (m_CDPlot) {
        UpdateAxisScales();
        m_CDPlot->replot();
        m_CDPlot->m_Zoomer->setZoomBase(true);
    }
    m_StationTable->show();
    if (progress) {
        progress->hide();
        if (barHidden)
            progress->m_FirstBar->show();
    }
    if (g_AppData)
        g_AppData->m_Loading = false;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Returns false when the ID has no row. Otherwise it removes the row and renumbers the pickers.
bool XCDTimeSeriesViewerDialog::RemoveControlRow(QString stationID)
{
    const int row = SiteTableRows::rowOf(m_StationTable, stationID, StationIdColumn);
    if (row < 0)
        return false;
    // Removing a row moves the current row without the user choosing a station: no pick.
    connectTableSignals(false);
    m_StationTable->removeRow(row);
    connectTableSignals(true);
    renumberPickers();
    return true;
}

// Always returns true. With dropSeries, the cached series is taken out of the cache and deleted.
// The curve is removed even when the station had no row.
bool XCDTimeSeriesViewerDialog::RemoveStation(QString stationID, bool dropSeries)
{
    markClimateTableModified();
    RemoveControlRow(stationID);
    if (dropSeries && m_Item && m_Item->m_CollectionData) {
        if (DBCDTimeSeriesData* series = m_Item->m_CollectionData->m_SeriesCache.take(stationID))
            delete series;
    }
    RemoveCurve(stationID);
    return true;
}

// Same as RemoveStation for each ID, but the curves are removed in a single batch at the end.
bool XCDTimeSeriesViewerDialog::RemoveStations(QStringList stationIDs, bool dropSeries)
{
    markClimateTableModified();
    for (const QString& id : qAsConst(stationIDs)) {
        RemoveControlRow(id);
        if (dropSeries && m_Item && m_Item->m_CollectionData) {
            if (DBCDTimeSeriesData* series = m_Item->m_CollectionData->m_SeriesCache.take(id))
                delete series;
        }
    }
    RemoveCurves(stationIDs);
    return true;
}

// Leaves the series cache and the modified flag alone. It hides the table while rows go, then
// rescales, replots and resets the zoom base once.
void XCDTimeSeriesViewerDialog::RemoveStations(QStringList stationIDs)
{
    m_StationTable->hide();
    for (const QString& id : qAsConst(stationIDs))
        RemoveControlRow(id);
    RemoveCurves(stationIDs);
    if (m_CDPlot) {
        UpdateAxisScales();
        m_CDPlot->replot();
        m_CDPlot->m_Zoomer->setZoomBase(true);
    }
    m_StationTable->show();
}

// Brings the table in line with the collection's selection. m_Ready guards against re-entry and is
// cleared while working, which also makes ControlTableValueChanged ignore cell changes until the
// end. For example, with stations A and B selected and rows for B and an unselected C, A is added
// and C is removed.
void XCDTimeSeriesViewerDialog::SyncStations()
{
    if (!m_Ready || !m_Item || !m_Item->m_CollectionData)
        return;
    SeriesFetchScope operation;
    m_Ready = false;
    const QMap<QString, WeatherStationRecord>& stations = m_Item->m_CollectionData->m_Stations;
    QStringList adding;
    QStringList leaving;
    for (auto it = stations.cbegin(); it != stations.cend(); ++it) {
        const bool listed = isStationIDInControlTable(it.key());
        if (it->Selected && !listed)
            adding << it.key();
        else if (!it->Selected && listed)
            leaving << it.key();
    }
    for (const QString& id : qAsConst(adding))
        AddStation(id);
    for (const QString& id : qAsConst(leaving)) {
        markClimateTableModified();
        RemoveControlRow(id);
        RemoveCurve(id);
    }
    // Rows of stations the collection no longer holds leave too.
    for (int row = m_StationTable->rowCount() - 1; row >= 0; --row) {
        const QString id = getStationID(row);
        if (!stations.contains(id)) {
            RemoveControlRow(id);
            RemoveCurve(id);
        }
    }
    m_Ready = true;
    // Axis scales are updated even when no plot exists; only the replot and the zoom base need
    // one.
    UpdateAxisScales();
    if (m_CDPlot) {
        m_CDPlot->replot();
        m_CDPlot->m_Zoomer->setZoomBase(true);
    }
}

// ---- Edits ----

void XCDTimeSeriesViewerDialog::ControlTableCurrentChanged(int currentRow, int currentColumn, int previousRow,
    int previousColumn)
{
    Q_UNUSED(currentColumn);
    Q_UNUSED(previousColumn);
    // Hands the row change, together with whether picks are currently acted on, to the row timer.
    m_RowTimer.rowChanged(m_ReactToPicks, currentRow, previousRow);
}

// The project is marked modified even when the edit is then ignored, either because the table is
// not ready or because there is no plot.
void XCDTimeSeriesViewerDialog::ControlTableValueChanged(int row, int column)
{
    markClimateTableModified();
    if (!m_Ready || !m_CDPlot)
        return;
    const QString id = getStationID(row);
    WeatherStationRecord* record = station(id);
    if (!record)
        return;
    SeriesFetchScope operation;
    XScrollZoomer* zoomer = m_CDPlot->m_Zoomer;
    switch (column) {
    case OnColumn: {
        // The on/off cell holds an integer. Any non-zero value plots the station and makes its
        // curve the zoomer's current one.
        const int shown = m_StationTable->item(row, column)->data(Qt::EditRole).toInt();
        if (shown)
            zoomer->setCurrentCurve(PlotStation(id));
        else
            RemoveCurve(id);
        record->ChartShown = shown;
        // Zoom index 0 is the unzoomed base, so only then are the axes rescaled and the base
        // reset. A zoomed-in view keeps its rectangle and just replots.
        if (zoomer->zoomRectIndex() == 0) {
            UpdateAxisScales();
            zoomer->setZoomBase(true);
        } else {
            m_CDPlot->replot();
        }
        break;
    }
    case LineColorColumn:
        // A new line color re-creates the curve rather than restyling it, and only when the chart
        // is shown.
        record->LineColor = XSiteViewerDialog::pickerColor(m_StationTable, row, column);
        if (record->ChartShown) {
            RemoveCurve(id);
            zoomer->setCurrentCurve(PlotStation(id));
            m_CDPlot->replot();
        }
        break;
    case SymbolColumn:
        record->Symbol = m_StationTable->item(row, column)->data(Qt::EditRole).toInt();
        if (record->ChartShown)
            ViewerChartOptions::restyleSymbol(
                FindCurve(id), XDataViewerDialog::toQwtSymbolStyle(record->Symbol), QColor());
        m_CDPlot->replot();
        break;
    case SymbolColorColumn:
        record->SymbolColor = XSiteViewerDialog::pickerColor(m_StationTable, row, column);
        if (record->ChartShown)
            ViewerChartOptions::restyleSymbol(FindCurve(id), -1, record->SymbolColor);
        m_CDPlot->replot();
        break;
    default:
        break;
    }
}

void XCDTimeSeriesViewerDialog::ControlTableHeaderClicked(int column)
{
    if (!m_StationTable || !m_CDPlot)
        return;
    // One color dialog result is applied to every row. An invalid color, as from a cancelled
    // dialog, leaves everything unchanged.
    if (column == LineColorColumn || column == SymbolColorColumn) {
        const QColor color = XPrompt::getColor(Qt::white, this, QString());
        if (!color.isValid())
            return;
        SeriesFetchScope operation;
        connectTableSignals(false);
        for (int row = 0; row < m_StationTable->rowCount(); ++row) {
            const QString id = getStationID(row);
            WeatherStationRecord* record = station(id);
            if (column == LineColorColumn) {
                if (record)
                    record->LineColor = color;
                if (record && record->ChartShown) {
                    RemoveCurve(id);
                    m_CDPlot->m_Zoomer->setCurrentCurve(PlotStation(id));
                }
            } else {
                ViewerChartOptions::restyleSymbol(FindCurve(id), -1, color);
                if (record)
                    record->SymbolColor = color;
            }
            // The picker widgets are updated while table signals are off, so the new colors are
            // not handled again as per-row edits.
            if (auto* cell = qobject_cast<XColorPicker*>(m_StationTable->cellWidget(row, column)))
                cell->setColor(color);
        }
        connectTableSignals(true);
        m_CDPlot->replot();
        return;
    }
    if (column == SymbolColumn) {
        bool ok = false;
        // The symbol is chosen by name, and its index in m_SymbolNames is what gets stored in the
        // records, cells and curves.
        const QString choice = XPrompt::getItem(this, tr("Curve Symbol"), tr("Symbol:"), m_SymbolNames, 0, false, &ok);
        if (!ok || choice.isEmpty())
            return;
        const int index = m_SymbolNames.indexOf(choice);
        connectTableSignals(false);
        for (int row = 0; row < m_StationTable->rowCount(); ++row) {
            const QString id = getStationID(row);
            if (WeatherStationRecord* record = station(id))
                record->Symbol = index;
            m_StationTable->item(row, SymbolColumn)->setData(Qt::EditRole, QString::number(index));
            ViewerChartOptions::restyleSymbol(FindCurve(id), XDataViewerDialog::toQwtSymbolStyle(index), QColor());
        }
        connectTableSignals(true);
        m_CDPlot->replot();
        return;
    }
    // Sorting: the first click on a column sorts it descending, the next ascending.
    const QString current = getStationID(m_StationTable->currentRow());
    m_SortDescending[column] = m_SortDescending[column] ? 0 : 1;
    connectTableSignals(false);
    m_StationTable->sortItems(column, m_SortDescending[column] ? Qt::DescendingOrder : Qt::AscendingOrder);
    m_StationTable->clearSelection();
    // Rows have moved, so the color picker cells are renumbered to match.
    renumberPickers();
    m_StationTable->setFocus();
    for (int row = 0; !current.isEmpty() && row < m_StationTable->rowCount(); ++row) {
        if (getStationID(row) == current) {
            m_StationTable->setCurrentCell(row, OnColumn);
            m_StationTable->selectRow(row);
            break;
        }
    }
    connectTableSignals(true);
}
