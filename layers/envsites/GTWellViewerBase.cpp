// The shared body of the GeoTracker level and quality viewers, built for their two bases.
#include "layers/envsites/GTWellViewerBase.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "charts/ScopedWaitCursor.h"
#include "charts/SiteTableRows.h"
#include "charts/SiteViewerPanes.h"
#include "charts/XColorPicker.h"
#include "charts/XDataViewerDialog.h"
#include "charts/XScrollZoomer.h"
#include "charts/XTabWidget.h"
#include "charts/XTableWidget.h"
#include "charts/XTimeSeriesPlot.h"
#include "charts/XWQViewerDialogBase.h"
#include "charts/XViewerCurves.h"
#include "framework/XTableView.h"
#include "layers/envsites/GTGWLModel.h"
#include "layers/envsites/GTGWLProxyModel.h"
#include "layers/envsites/GTGWQModel.h"
#include "layers/envsites/GTGWQProxyModel.h"
#include "layers/envsites/GTViewerWindow.h"
#include "layers/envsites/GTWellRecord.h"
#include "layers/envsites/XGTWellItem.h"
#include "layers/envsites/ZGTWells.h"
#include "service/SeriesFetchScope.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QSplitter>
#include <QTabWidget>

// Only the two instantiations at the end exist. m_Kind supplies what differs between the viewers:
// the curve fields, options member, settings group, data column mobility, row counting and restyle
// flags.
template <class Base, class Model, class Proxy>
GTWellViewerBase<Base, Model, Proxy>::GTWellViewerBase(QWidget* parent, Qt::WindowFlags flags, const Kind& kind)
    : Base(parent, flags)
    , m_Kind(kind)
{
    this->setSizeGripEnabled(true);
}

template <class Base, class Model, class Proxy>
void GTWellViewerBase<Base, Model, Proxy>::markModified()
{
    // Without app data, nothing is marked.
    if (g_AppData)
        g_AppData->m_Modified = true;
}

template <class Base, class Model, class Proxy>
chartOptions& GTWellViewerBase<Base, Model, Proxy>::options() const
{
    // m_Kind.options selects which chartOptions of the collection this viewer uses. Unlike well(),
    // this does not check m_Item or m_WellsData for null.
    return m_Item->m_WellsData->*m_Kind.options;
}

template <class Base, class Model, class Proxy>
GTWellRecord* GTWellViewerBase<Base, Model, Proxy>::well(const QString& wellID) const
{
    // Returns null for a missing item, missing collection or unknown id. Ids are the decimal text
    // keys of m_Wells.
    if (!m_Item || !m_Item->m_WellsData)
        return nullptr;
    auto& wells = m_Item->m_WellsData->m_Wells;
    auto it = wells.find(wellID);
    return it == wells.end() ? nullptr : &it.value();
}

template <class Base, class Model, class Proxy>
void GTWellViewerBase<Base, Model, Proxy>::takeItem(XGTWellItem* item)
{
    m_Item = item;
    // The current well starts as the application's selected feature, or empty without app data.
    // The symbol names are cached for restyleSymbols.
    m_CurrentWellID = g_AppData ? g_AppData->m_SelectedFeatureID : QString();
    m_SymbolNames = GTWellTable::symbolNames();
}

// ---- Panes, window ----

template <class Base, class Model, class Proxy>
QGridLayout* GTWellViewerBase<Base, Model, Proxy>::buildPanes(int gridRow)
{
    QGridLayout* chartGrid
        = SiteViewerPanes::build(this, this->gridLayout, gridRow, m_Splitter, m_ChartTabs, m_TableTabs, m_ChartPage);
    // Moving the splitter refits the plot to the chart page. The default 480/140 sizes can be
    // replaced later by restoreSettings.
    QObject::connect(m_Splitter, &QSplitter::splitterMoved, this, &GTWellViewerBase::setPlotSize);
    m_Splitter->setSizes({ 480, 140 });
    m_ChartPage->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    return chartGrid;
}

template <class Base, class Model, class Proxy>
void GTWellViewerBase<Base, Model, Proxy>::addPlotAndPages(XTimeSeriesPlot* plot, QGridLayout* chartGrid)
{
    plot->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    // Stored in the base's m_Plot, which the rest of this class reads. The Wells tab is added
    // before the Data tab.
    this->m_Plot = plot;
    chartGrid->addWidget(plot, 0, 0);

    auto* wellsPage = new QWidget;
    SetupControlTable(wellsPage);
    m_TableTabs->m_TabWidget->addTab(wellsPage, Base::tr("Wells"));
    auto* dataPage = new QWidget;
    buildDataPage(dataPage);
    m_TableTabs->m_TabWidget->addTab(dataPage, Base::tr("Data"));
}

template <class Base, class Model, class Proxy>
void GTWellViewerBase<Base, Model, Proxy>::buildDataPage(QWidget* page)
{
    // Both models have the viewer as parent. The data view shows the proxy over the data model and
    // takes its column widths from the data model.
    m_DataModel = new Model(this);
    m_ProxyModel = new Proxy(this);
    m_ProxyModel->setSourceModel(m_DataModel);
    m_DataTable = SiteViewerPanes::buildDataPage(page, &m_WellNameLabel, m_ProxyModel, m_DataModel->m_ColumnWidths,
        m_Kind.movableDataColumns);
}

template <class Base, class Model, class Proxy>
void GTWellViewerBase<Base, Model, Proxy>::finishBuilding()
{
    // Must run last: restoreSettings uses both m_WellTable and m_DataTable, and m_Ready is what
    // lets saveSettings and cell edits proceed.
    this->m_Plot->replot();
    restoreSettings();
    m_Ready = true;
    m_TableEventsOn = true;
}

template <class Base, class Model, class Proxy>
void GTWellViewerBase<Base, Model, Proxy>::restoreSettings()
{
    GTViewerWindow::restore(this, m_Kind.settingsGroup, m_Splitter, m_WellTable->horizontalHeader(),
        m_DataTable->horizontalHeader());
}

template <class Base, class Model, class Proxy>
void GTWellViewerBase<Base, Model, Proxy>::saveSettings()
{
    // Before finishBuilding, nothing is saved, so a viewer closed during building does not
    // overwrite the stored layout.
    if (!m_Ready)
        return;
    GTViewerWindow::save(this, m_Kind.settingsGroup, m_Splitter, m_WellTable->horizontalHeader(),
        m_DataTable->horizontalHeader());
}

template <class Base, class Model, class Proxy>
void GTWellViewerBase<Base, Model, Proxy>::flyToCurrentWell(bool zoom)
{
    // An empty or unknown id passes null, and flyToWell shows its "Pick a well first!" warning.
    GTViewerWindow::flyToWell(this, m_CurrentWellID.isEmpty() ? nullptr : well(m_CurrentWellID), zoom);
}

template <class Base, class Model, class Proxy>
void GTWellViewerBase<Base, Model, Proxy>::Goto_Clicked()
{
    flyToCurrentWell(true);
}

template <class Base, class Model, class Proxy>
void GTWellViewerBase<Base, Model, Proxy>::Panto_Clicked()
{
    flyToCurrentWell(false);
}

template <class Base, class Model, class Proxy>
void GTWellViewerBase<Base, Model, Proxy>::setPlotSize()
{
    // While the window is closing, the plot is not refitted.
    if (!this->m_Closing)
        SiteViewerPanes::fitPlot(this->m_Plot, m_ChartPage);
}

template <class Base, class Model, class Proxy>
void GTWellViewerBase<Base, Model, Proxy>::resizeEvent(QResizeEvent* event)
{
    setPlotSize();
    Base::resizeEvent(event);
}

template <class Base, class Model, class Proxy>
void GTWellViewerBase<Base, Model, Proxy>::OK_Clicked()
{
    // OK and a close both save the layout before announcing the close; only OK also accepts the
    // dialog. closeEvent always accepts the event.
    saveSettings();
    this->accept();
    announceClosed();
}

template <class Base, class Model, class Proxy>
void GTWellViewerBase<Base, Model, Proxy>::closeEvent(QCloseEvent* event)
{
    saveSettings();
    event->accept();
    announceClosed();
}

// ---- Current well and picks ----

template <class Base, class Model, class Proxy>
void GTWellViewerBase<Base, Model, Proxy>::PopulateData(QString WellID)
{
    PopulateData(WellID, false);
}

template <class Base, class Model, class Proxy>
void GTWellViewerBase<Base, Model, Proxy>::PopulateData(QString WellID, bool enforce)
{
    // Without enforce, an empty id or the current well does nothing. WellPickedSlot passes true
    // because it has already set m_CurrentWellID, which would otherwise make this a no-op.
    if (!enforce && (WellID.isEmpty() || WellID == m_CurrentWellID))
        return;
    // One operation: a well whose series failed is not asked again until it ends.
    SeriesFetchScope operation;
    const ScopedWaitCursor cursor;
    // Replots only when showWellData reports true and a plot exists.
    if (showWellData(WellID) && this->m_Plot)
        this->m_Plot->replot();
}

template <class Base, class Model, class Proxy>
void GTWellViewerBase<Base, Model, Proxy>::WellPickedSlot(int wellId, int CallerID)
{
    Q_UNUSED(CallerID);
    XTimeSeriesPlot* plot = this->m_Plot;
    // Picks are ignored while table events are off, e.g. during addWell or another pick, so
    // picking does not recurse.
    if (!m_TableEventsOn || !plot)
        return;
    SeriesFetchScope operation;
    const ScopedWaitCursor cursor;
    // Events stay off until the end, so making the row current below is not taken as a new pick.
    m_TableEventsOn = false;
    m_CurrentWellID = QString::number(wellId);
    refreshParameterLists();
    PopulateData(m_CurrentWellID, true);
    // Axes are rescaled only while not zoomed in; otherwise the zoomed view is kept.
    if (plot->m_Zoomer->zoomRectIndex() == 0) {
        UpdateAxisScales();
        plot->m_Zoomer->setZoomBase(true);
    }
    raiseWellCurve(m_CurrentWellID);
    SetCurrentRowOnControlTable(m_CurrentWellID);
    plot->replot();
    m_TableEventsOn = true;
}

template <class Base, class Model, class Proxy>
bool GTWellViewerBase<Base, Model, Proxy>::raiseWellCurve(QString id)
{
    if (!this->m_Plot)
        return false;
    // The project is marked modified before raising, whatever raiseCurve returns.
    markModified();
    return XViewerCurves::raiseCurve(this->m_Plot, curveOf(id));
}

// ---- Wells table ----

template <class Base, class Model, class Proxy>
void GTWellViewerBase<Base, Model, Proxy>::setUpWellTable(QWidget* parent, const QList<int>& widths)
{
    m_WellTable = GTWellTable::create(parent, widths);
    // Clears every sort flag, so the first click on any column sorts it descending.
    std::fill(std::begin(m_SortDescending), std::end(m_SortDescending), 0);
    // Events stay off until finishBuilding turns them on.
    m_TableEventsOn = false;
    connectTableSignals(true);
    QObject::connect(m_WellTable->horizontalHeader(), &QHeaderView::sectionClicked, this,
        &GTWellViewerBase::ControlTableHeaderClicked);
}

template <class Base, class Model, class Proxy>
void GTWellViewerBase<Base, Model, Proxy>::connectTableSignals(bool on)
{
    SiteRowTimer::followTable(m_WellTable, this, on);
}

template <class Base, class Model, class Proxy>
void GTWellViewerBase<Base, Model, Proxy>::PopulateControlTable()
{
    if (!m_WellTable || !m_Item || !m_Item->m_WellsData)
        return;
    // The table's signals are off while rows are rebuilt, so filling does not report cell changes
    // or row moves.
    connectTableSignals(false);
    int count = 0;
    // Some kinds count the selected records here; the others ask SelectedSiteCount. The loop below
    // fills selected records in map order, and its guard keeps it from writing past the counted
    // rows.
    if (m_Kind.listsWellsOfHiddenClass) {
        for (const GTWellRecord& record : qAsConst(m_Item->m_WellsData->m_Wells))
            count += record.m_Selected ? 1 : 0;
    } else {
        count = m_Item->m_WellsData->SelectedSiteCount();
    }
    m_WellTable->setRowCount(count);
    int row = 0;
    for (GTWellRecord& record : m_Item->m_WellsData->m_Wells) {
        if (!record.m_Selected)
            continue;
        if (row >= count)
            break;
        fillWellRow(row++, &record);
    }
    m_WellTable->repaint();
    connectTableSignals(true);
}

template <class Base, class Model, class Proxy>
bool GTWellViewerBase<Base, Model, Proxy>::appendWellRow(GTWellRecord* record)
{
    if (!m_WellTable || !record)
        return false;
    connectTableSignals(false);
    // The row is appended at the end; a current sort order is not kept.
    const int row = m_WellTable->rowCount();
    m_WellTable->insertRow(row);
    const bool filled = fillWellRow(row, record);
    connectTableSignals(true);
    return filled;
}

template <class Base, class Model, class Proxy>
bool GTWellViewerBase<Base, Model, Proxy>::insertWellRow(const QString& wellID)
{
    GTWellRecord* record = well(wellID);
    // Short-circuits: an unknown id or one already listed returns false without touching the
    // table, so an id gets at most one row from here.
    return record && !isWellIDInControlTable(wellID) && appendWellRow(record);
}

template <class Base, class Model, class Proxy>
bool GTWellViewerBase<Base, Model, Proxy>::fillWellRow(int row, GTWellRecord* record)
{
    if (!m_WellTable || !record)
        return false;
    GTWellTable::fillRow(m_WellTable, row, *record, *m_Kind.fields);
    return true;
}

template <class Base, class Model, class Proxy>
QString GTWellViewerBase<Base, Model, Proxy>::getWellID(int row) const
{
    return GTWellTable::wellID(m_WellTable, row);
}

template <class Base, class Model, class Proxy>
bool GTWellViewerBase<Base, Model, Proxy>::isWellIDInControlTable(QString WellID) const
{
    return GTWellTable::rowOf(m_WellTable, WellID) >= 0;
}

template <class Base, class Model, class Proxy>
bool GTWellViewerBase<Base, Model, Proxy>::SetCurrentRowOnControlTable(QString WellID)
{
    return SiteTableRows::makeCurrent(m_WellTable, WellID, GTWellTable::WellIdColumn);
}

template <class Base, class Model, class Proxy>
bool GTWellViewerBase<Base, Model, Proxy>::removeWellRow(QString wellID)
{
    const int row = GTWellTable::rowOf(m_WellTable, wellID);
    if (row < 0)
        return false;
    // Removing a row moves the current row without the user choosing a well: no pick.
    connectTableSignals(false);
    m_WellTable->removeRow(row);
    connectTableSignals(true);
    // Rows after the removed one move up, so the pickers are renumbered.
    GTWellTable::renumberPickers(m_WellTable);
    return true;
}

// ---- Wells coming and going ----

template <class Base, class Model, class Proxy>
bool GTWellViewerBase<Base, Model, Proxy>::addWell(QString wellID)
{
    // Marks the project modified even when the well is not added.
    markModified();
    GTWellRecord* record = well(wellID);
    if (!record || isWellIDInControlTable(wellID))
        return false;
    SeriesFetchScope operation;
    // Table events stay off while the row is added, so the new row does not count as a pick.
    m_TableEventsOn = false;
    const bool added = appendWellRow(record);
    // The curve is drawn only when the row was added and this viewer's shown flag (through the
    // member pointer) is set.
    if (added && record->*m_Kind.fields->shown)
        drawCurve(wellID);
    m_TableEventsOn = true;
    return added;
}

template <class Base, class Model, class Proxy>
void GTWellViewerBase<Base, Model, Proxy>::addWellList(const QStringList& wellIDs, const QString& message)
{
    // One fetch scope covers the whole list. The progress object is destroyed on return, which
    // undoes the bar, message and loading flag.
    SeriesFetchScope operation;
    GTViewerWindow::AddingProgress progress(wellIDs.size(), message);
    // The table is hidden while rows are added and shown again after the chart is refreshed.
    if (m_WellTable)
        m_WellTable->hide();
    for (const QString& id : wellIDs) {
        addWell(id);
        progress.step();
    }
    // Parameter lists and the chart are refreshed once, after all wells, not once per well.
    refreshParameterLists();
    RefreshChart();
    if (m_WellTable)
        m_WellTable->show();
}

template <class Base, class Model, class Proxy>
bool GTWellViewerBase<Base, Model, Proxy>::removeWell(QString wellID, bool dropData)
{
    markModified();
    // Row first, then optional series data, then the curve. The result is true even when the well
    // had no row.
    removeWellRow(wellID);
    if (dropData)
        dropSeries(wellID);
    RemoveCurve(wellID);
    return true;
}

template <class Base, class Model, class Proxy>
bool GTWellViewerBase<Base, Model, Proxy>::removeWells(QStringList wellIDs, bool dropData)
{
    markModified();
    for (const QString& id : qAsConst(wellIDs)) {
        removeWellRow(id);
        if (dropData)
            dropSeries(id);
    }
    // All curves are removed in one call after the rows.
    RemoveCurves(wellIDs);
    return true;
}

template <class Base, class Model, class Proxy>
void GTWellViewerBase<Base, Model, Proxy>::removeWellsAndRefresh(QStringList wellIDs)
{
    // Unlike removeWells, this does not drop series data or mark the project modified, but it does
    // refresh the chart.
    if (m_WellTable)
        m_WellTable->hide();
    for (const QString& id : qAsConst(wellIDs))
        removeWellRow(id);
    RemoveCurves(wellIDs);
    RefreshChart();
    if (m_WellTable)
        m_WellTable->show();
}

// ---- Edits ----

template <class Base, class Model, class Proxy>
void GTWellViewerBase<Base, Model, Proxy>::ControlTableCurrentChanged(int currentRow, int currentColumn, int previousRow,
    int previousColumn)
{
    Q_UNUSED(currentColumn);
    Q_UNUSED(previousColumn);
    // The row change and the events flag are handed to the timer, which decides whether it counts
    // as a pick.
    m_TableTimer.rowChanged(m_TableEventsOn, currentRow, previousRow);
}

template <class Base, class Model, class Proxy>
void GTWellViewerBase<Base, Model, Proxy>::ControlTableValueChanged(int row, int column)
{
    // Marks the project modified even before the viewer is ready.
    markModified();
    if (!m_Ready || !this->m_Plot)
        return;
    // The row's id text finds the record; a row without a known well is ignored.
    GTWellRecord* record = well(getWellID(row));
    if (!record)
        return;
    SeriesFetchScope operation;
    GTWellTable::CurveActions chart;
    chart.plot = this->m_Plot;
    // The lambdas capture this and are used only during the applyCellChange call below.
    chart.draw = [this](const QString& id) { return drawCurve(id); };
    chart.remove = [this](const QString& id) { RemoveCurve(id); };
    chart.find = [this](const QString& id) { return curveOf(id); };
    chart.rescale = [this]() { UpdateAxisScales(); };
    GTWellTable::applyCellChange(m_WellTable, row, column, *record, *m_Kind.fields, chart);
}

template <class Base, class Model, class Proxy>
void GTWellViewerBase<Base, Model, Proxy>::ControlTableHeaderClicked(int column)
{
    // Some kinds ignore header clicks on an empty table.
    if (!m_WellTable || !this->m_Plot || (m_Kind.restyle.skipEmptyTable && m_WellTable->rowCount() == 0))
        return;
    // Clicks on the colour and symbol headers restyle every row instead of sorting.
    if (column == GTWellTable::LineColorColumn || column == GTWellTable::SymbolColorColumn) {
        SeriesFetchScope operation;
        restyleColours(column);
        return;
    }
    if (column == GTWellTable::SymbolColumn) {
        restyleSymbols();
        return;
    }
    // Sorting: the first click on a column sorts it descending, the next ascending.
    m_CurrentWellID = getWellID(m_WellTable->currentRow());
    // Toggles between 1 (descending) and 0 (ascending) for this column only.
    m_SortDescending[column] = m_SortDescending[column] ? 0 : 1;
    // Signals are off so that the rows moved by sorting are not taken as picks or edits.
    connectTableSignals(false);
    GTWellTable::sortKeepingWell(m_WellTable, column, m_SortDescending[column] != 0, m_CurrentWellID);
    connectTableSignals(true);
}

template <class Base, class Model, class Proxy>
void GTWellViewerBase<Base, Model, Proxy>::restyleColours(int column)
{
    const QColor color = XPrompt::getColor(Qt::white, nullptr, QString());
    // A cancelled colour prompt gives an invalid colour, and nothing changes.
    if (!color.isValid())
        return;
    const GTWellTable::CurveFields& fields = *m_Kind.fields;
    const bool line = column == GTWellTable::LineColorColumn;
    // Some kinds also set the zoomer's saved pen to a solid 1-pixel pen of the new line colour.
    if (line && m_Kind.restyle.keepLinePen)
        this->m_Plot->m_Zoomer->m_SavedPen = QPen(QBrush(color, Qt::SolidPattern), 1.0);
    // Quiet kinds switch the table's signals off around the loop; the others leave them on.
    if (m_Kind.restyle.quiet)
        connectTableSignals(false);
    for (int row = 0; row < m_WellTable->rowCount(); ++row) {
        const QString id = getWellID(row);
        GTWellRecord* record = well(id);
        if (line) {
            if (record) {
                record->*fields.line = color;
                // Only the curves of wells that are on are built again.
                if (record->*fields.shown) {
                    RemoveCurve(id);
                    drawCurve(id);
                }
            }
        } else {
            // The curve is restyled even when the row has no record; only the style is kept (-1).
            GTWellTable::restyleSymbol(curveOf(id), -1, color);
            if (record)
                record->*fields.fill = color;
        }
        // With the signals on, a picker whose colour changes reports it as its cell's change.
        if (auto* picker = qobject_cast<XColorPicker*>(m_WellTable->cellWidget(row, column)))
            picker->setColor(color);
    }
    if (m_Kind.restyle.quiet)
        connectTableSignals(true);
    // A symbol colour always replots here; a line colour replots here only for quiet kinds.
    if (!line || m_Kind.restyle.quiet)
        this->m_Plot->replot();
}

template <class Base, class Model, class Proxy>
void GTWellViewerBase<Base, Model, Proxy>::restyleSymbols()
{
    // A cancelled choice changes nothing, but the plot is still replotted at the end.
    if (const std::optional<int> chosen = GTWellTable::chooseSymbol(this, m_SymbolNames)) {
        const int index = *chosen;
        const GTWellTable::CurveFields& fields = *m_Kind.fields;
        if (m_Kind.restyle.quiet)
            connectTableSignals(false);
        for (int row = 0; row < m_WellTable->rowCount(); ++row) {
            const QString id = getWellID(row);
            if (GTWellRecord* record = well(id))
                record->*fields.symbol = index;
            // The index is stored as text in the cell's edit role.
            m_WellTable->item(row, GTWellTable::SymbolColumn)->setData(Qt::EditRole, QString::number(index));
            // The invalid QColor keeps each symbol's fill; only the style changes.
            GTWellTable::restyleSymbol(curveOf(id), XDataViewerDialog::toQwtSymbolStyle(index), QColor());
        }
        if (m_Kind.restyle.quiet)
            connectTableSignals(true);
    }
    this->m_Plot->replot();
}

// The template's definitions are in this file, so only these two combinations of base, model and
// proxy can be linked.
template class GTWellViewerBase<XDataViewerDialog, GTGWLModel, GTGWLProxyModel>;
template class GTWellViewerBase<XWQViewerDialogBase, GTGWQModel, GTGWQProxyModel>;
