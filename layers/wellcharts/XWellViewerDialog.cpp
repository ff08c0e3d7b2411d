// The well viewers' shared dialog: the control table of the collection's selected and displayed
// wells and its edits, adding and removing wells, the pick protocol, map navigation and closing.
#include "layers/wellcharts/XWellViewerDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "canvas/XInteractorStyleTrackball.h"
#include "charts/RecordTableModel.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/XTabWidget.h"
#include "charts/XTableWidget.h"
#include "charts/XTimeSeriesPlot.h"
#include "layers/wellcharts/WellControlRows.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "service/SeriesFetchScope.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>

#include <qwt_symbol.h>

#include <vtkCamera.h>

namespace {
// Each row change restarts the single-shot timer. A run of row changes within 300 ms therefore
// ends in a single pick, for the last row.
constexpr int kWellViewerPickDelayMs = 300;

// The curve's symbol with another style or fill; nothing for a curve without a symbol.
void restyleWellSymbol(XPlotCurve* curve, const int* style, const QColor* fill)
{
    // Builds a new symbol that keeps the old pen and size; a null style or fill keeps the old
    // value. Everything needed from the old symbol is read before setSymbol replaces it.
    if (!curve || !curve->symbol())
        return;
    const QwtSymbol* old = curve->symbol();
    curve->setSymbol(new QwtSymbol(style ? static_cast<QwtSymbol::Style>(*style) : old->style(),
                                   fill ? QBrush(*fill, Qt::SolidPattern) : old->brush(), old->pen(), old->size()));
}
} // namespace

// The timer connects to UpdateDataTable, which turns the current row into a pick that goes through
// the item.
XWellViewerDialog::XWellViewerDialog(QWidget* parent, const WellSeriesFields& fields, Qt::WindowFlags flags)
    : XSiteViewerDialog(parent, flags)
    , m_Fields(fields)
{
    setSizeGripEnabled(true);
    m_DataTableTimer.setSingleShot(true);
    connect(&m_DataTableTimer, &QTimer::timeout, this, &XWellViewerDialog::UpdateDataTable);
}

void XWellViewerDialog::markProjectModified()
{
    if (g_AppData)
        g_AppData->m_Modified = true;
}

WellData* XWellViewerDialog::collectionWell(const QString& wellID) const
{
    if (!m_Collection)
        return nullptr;
    auto it = m_Collection->m_Wells.find(wellID);
    return it == m_Collection->m_Wells.end() ? nullptr : &it.value();
}

bool XWellViewerDialog::showsWell(const WellData& well) const
{
    // m_Fields selects which of WellData's display flags this viewer reads, so the viewers of
    // different kinds share WellData without clashing.
    return well.*m_Fields.shown != 0;
}

bool XWellViewerDialog::handlesTableChanges() const
{
    return m_TableHandling;
}

bool XWellViewerDialog::suspendTableHandling()
{
    // Returns the state it found, so nested suspensions unwind correctly. Example: an outer call
    // returns true and an inner one returns false; the inner resume leaves handling off and the
    // outer one turns it back on.
    const bool handling = m_TableHandling;
    m_TableHandling = false;
    return handling;
}

void XWellViewerDialog::resumeTableHandling(bool token)
{
    m_TableHandling = token;
}

int XWellViewerDialog::ignoredPickCaller() const
{
    // A pick whose CallerID equals this value is dropped in WellPickedSlot.
    return 0;
}

void XWellViewerDialog::currentWellPicked()
{
}

void XWellViewerDialog::plotAddedWell(const QString& wellID)
{
    PlotWell(wellID);
}

XPlotCurve* XWellViewerDialog::replotWellCurves(const QString& wellID)
{
    return PlotWell(wellID);
}

void XWellViewerDialog::redrawWellCurves(const QString& wellID)
{
    // The curves are removed first so that PlotWell does not add a second set for the same well.
    RemoveCurve(wellID);
    PlotWell(wellID);
}

void XWellViewerDialog::UpdateRightAxisScale()
{
}

// --- Control table ---

void XWellViewerDialog::SetupControlTable(QWidget* parent)
{
    buildControlTable(parent, controlTableLabels(), WellControlRows::columnWidths(), SymbolColumn);
    WellControlRows::setUpColorColumns(m_ControlTable);
    // A zero entry means the column's next header click sorts it descending (the entry flips to
    // 1), and the click after that sorts it ascending.
    std::fill(std::begin(m_SortOrder), std::end(m_SortOrder), 0);

    connect(m_ControlTable, &QTableWidget::cellChanged, this, &XWellViewerDialog::ControlTableValueChanged);
    connect(m_ControlTable, &QTableWidget::currentCellChanged, this, &XWellViewerDialog::ControlTableCurrentChanged);
    connect(m_ControlTable->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &XWellViewerDialog::ControlTableHeaderClicked);
}

QStringList XWellViewerDialog::controlTableLabels() const
{
    return WellControlRows::labels(m_Collection);
}

void XWellViewerDialog::SetControlTableHeaders()
{
    if (!m_ControlTable)
        return;
    const QStringList labels = controlTableLabels();
    // labels must hold at least ControlColumnCount entries, because at() is indexed by every
    // column.
    for (int column = 0; column < ControlColumnCount; ++column) {
        if (QTableWidgetItem* header = m_ControlTable->horizontalHeaderItem(column))
            header->setText(labels.at(column));
    }
}

void XWellViewerDialog::PopulateControlTable()
{
    if (!m_ControlTable || !m_Collection)
        return;
    // Signals are blocked so that filling the cells does not reach ControlTableValueChanged as
    // user edits.
    setTableSignalsBlocked(true);
    // SelectedSiteCount is an upper bound for the row count. Only wells that are both selected and
    // displayed get a row, and the table is trimmed afterwards: five selected wells with three
    // displayed give five rows, trimmed to three.
    m_ControlTable->setRowCount(m_Collection->SelectedSiteCount());
    int row = 0;
    for (auto it = m_Collection->m_Wells.begin(); it != m_Collection->m_Wells.end(); ++it) {
        if (it->Selected && it->Displayed && row < m_ControlTable->rowCount())
            FillControlTableRow(row++, &it.value());
    }
    m_ControlTable->setRowCount(row);
    m_ControlTable->viewport()->update();
    setTableSignalsBlocked(false);
}

bool XWellViewerDialog::FillControlTableRow(int row, WellData* well)
{
    WellControlRows::fillRow(m_ControlTable, row, *well, *m_Collection, well->*m_Fields.shown,
                             well->*m_Fields.lineColor, well->*m_Fields.symbol, well->*m_Fields.symbolColor);
    return true;
}

QString XWellViewerDialog::getWellID(int row) const
{
    return siteIdAtRow(row, WellIdColumn);
}

bool XWellViewerDialog::isWellIDInControlTable(QString wellID) const
{
    return isSiteListed(wellID, WellIdColumn);
}

bool XWellViewerDialog::SetCurrentRowOnControlTable(QString wellID)
{
    return makeSiteRowCurrent(wellID, WellIdColumn);
}

bool XWellViewerDialog::InsertRow2ControlTable(WellData* well)
{
    // A well that is already listed is refused, so a row is never duplicated. The earlier blocked
    // state is restored rather than cleared, so that a caller which had blocked signals keeps them
    // blocked.
    if (!m_ControlTable || isWellIDInControlTable(QString::number(well->WellID)))
        return false;
    const bool wasBlocked = m_ControlTable->blockSignals(true);
    const int row = m_ControlTable->rowCount();
    m_ControlTable->insertRow(row);
    FillControlTableRow(row, well);
    m_ControlTable->blockSignals(wasBlocked);
    return true;
}

bool XWellViewerDialog::RemoveRowFromControlTable(QString wellID)
{
    // The lambda lets removeControlRow read each row's well ID. The two colour columns are the
    // ones removeControlRow is given for the row being removed.
    return removeControlRow(wellID, [this](int row) { return getWellID(row); }, LineColorColumn, SymbolColorColumn);
}

void XWellViewerDialog::UpdateAliasColumn()
{
    SetControlTableHeaders();
    for (int row = 0; m_ControlTable && row < m_ControlTable->rowCount(); ++row) {
        // A well without an alias gets an empty cell. The item is selectable and enabled but not
        // editable, so the column stays read-only.
        auto* item = new QTableWidgetItem(m_Collection->m_AliasList.m_IDToName.value(getWellID(row)));
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        m_ControlTable->setItem(row, AliasColumn, item);
    }
}

// --- Adding and removing wells ---

bool XWellViewerDialog::AddWell(QString wellID)
{
    WellData* well = collectionWell(wellID);
    // Fails for a well the collection does not hold and for one that is already listed.
    if (!well || isWellIDInControlTable(wellID))
        return false;
    SeriesFetchScope operation;
    // Table handling is held back so that inserting the row does not start a pick. The token
    // restores whatever state the caller had.
    const bool token = suspendTableHandling();
    markProjectModified();
    const bool added = InsertRow2ControlTable(well);
    // A listed well is drawn only when this viewer's display flag for it is on.
    if (added && well->*m_Fields.shown)
        plotAddedWell(wellID);
    resumeTableHandling(token);
    return added;
}

void XWellViewerDialog::AddWells(QStringList wellIDs)
{
    // One operation: a well whose series failed is not asked again until it ends.
    SeriesFetchScope operation;
    // AddWell's result is ignored, so unknown or already listed IDs are skipped quietly.
    addSitesWithProgress(wellIDs, addingWellsMessage(), [this](const QString& id) { AddWell(id); });
    wellsAdded();
}

void XWellViewerDialog::wellsAdded()
{
}

void XWellViewerDialog::SynchronizeWells()
{
    if (!viewerReady())
        return;
    SeriesFetchScope operation;
    // While the viewer is marked not ready, ControlTableValueChanged ignores the cells written by
    // the adds. Wells are added in one pass and removed in a second, and the chart is rescaled and
    // replotted once at the end.
    setViewerReady(false);
    for (auto it = m_Collection->m_Wells.cbegin(); it != m_Collection->m_Wells.cend(); ++it) {
        const QString id = QString::number(it.value().WellID);
        if (it->Selected && it->Displayed && !isWellIDInControlTable(id))
            AddWell(id);
    }
    for (auto it = m_Collection->m_Wells.cbegin(); it != m_Collection->m_Wells.cend(); ++it) {
        const QString id = QString::number(it.value().WellID);
        // A listed well that is no longer both selected and displayed loses its row and its curve.
        if (!(it->Selected && it->Displayed) && isWellIDInControlTable(id)) {
            RemoveRowFromControlTable(id);
            markProjectModified();
            RemoveCurve(id);
        }
    }
    setViewerReady(true);
    UpdateAxisScales();
    ReplotAndResetZoom();
}

bool XWellViewerDialog::RemoveWell(QString wellID, bool dropCachedData)
{
    markProjectModified();
    RemoveRowFromControlTable(wellID);
    RemoveCurve(wellID);
    // The cached series is dropped only when the caller asks for it and a collection is present.
    // The method always returns true.
    if (dropCachedData && m_Collection)
        dropCachedSeries(wellID);
    return true;
}

bool XWellViewerDialog::RemoveWellList(QStringList wellIDs, bool dropCachedData)
{
    markProjectModified();
    for (const QString& id : qAsConst(wellIDs))
        RemoveRowFromControlTable(id);
    // The curves go in a single RemoveCurves call after all the rows have been removed.
    RemoveCurves(wellIDs);
    for (const QString& id : qAsConst(wellIDs)) {
        if (dropCachedData && m_Collection)
            dropCachedSeries(id);
    }
    return true;
}

void XWellViewerDialog::RemoveWells(QStringList wellIDs)
{
    // The table is hidden while its rows go. Unlike RemoveWellList, this method ends by rescaling
    // and replotting the chart through RefreshChart.
    m_ControlTable->hide();
    for (const QString& id : qAsConst(wellIDs))
        RemoveRowFromControlTable(id);
    RemoveCurves(wellIDs);
    RefreshChart();
    m_ControlTable->show();
}

// --- Edits of the control table ---

void XWellViewerDialog::ControlTableValueChanged(int row, int column)
{
    const QString id = getWellID(row);
    WellData* well = collectionWell(id);
    // Edits that arrive before the viewer is ready, or on a row whose well the collection lacks,
    // are ignored.
    if (!viewerReady() || !well)
        return;
    SeriesFetchScope operation;
    markProjectModified();
    XScrollZoomer* zoomer = m_Plot->m_Zoomer;
    switch (column) {
    case CheckColumn:
        well->*m_Fields.shown = m_ControlTable->item(row, column)->data(Qt::EditRole).toInt();
        if (well->*m_Fields.shown)
            zoomer->setCurrentCurve(replotWellCurves(id));
        else
            RemoveCurve(id);
        // At the unzoomed base (index 0) the axes are refitted and become the new zoom base.
        // Otherwise the user's zoom is kept and the chart is only replotted.
        if (zoomer->zoomRectIndex() == 0) {
            UpdateAxisScales();
            UpdateRightAxisScale();
            zoomer->setZoomBase(true);
        } else {
            m_Plot->replot();
        }
        break;
    case LineColorColumn:
        well->*m_Fields.lineColor = WellControlRows::cellColor(m_ControlTable, row, column);
        // A hidden curve needs nothing redrawn; the colour is stored and takes effect when the
        // curve is next drawn.
        if (well->*m_Fields.shown) {
            RemoveCurve(id);
            zoomer->setCurrentCurve(replotWellCurves(id));
            m_Plot->replot();
        }
        break;
    case SymbolColumn: {
        well->*m_Fields.symbol = m_ControlTable->item(row, column)->data(Qt::EditRole).toInt();
        // The cell holds an index into the symbol list, which toQwtSymbolStyle maps to a Qwt
        // style. A hidden well passes a null curve, so only the stored index changes.
        const int style = toQwtSymbolStyle(well->*m_Fields.symbol);
        restyleWellSymbol(well->*m_Fields.shown ? symbolCurve(id) : nullptr, &style, nullptr);
        m_Plot->replot();
        break;
    }
    case SymbolColorColumn:
        well->*m_Fields.symbolColor = WellControlRows::cellColor(m_ControlTable, row, column);
        restyleWellSymbol(well->*m_Fields.shown ? symbolCurve(id) : nullptr, nullptr, &(well->*m_Fields.symbolColor));
        m_Plot->replot();
        break;
    default:
        break;
    }
}

void XWellViewerDialog::ControlTableHeaderClicked(int column)
{
    // A click on the header of an empty table does nothing.
    if (!m_Collection || !m_ControlTable || m_ControlTable->rowCount() == 0)
        return;
    if (column == LineColorColumn || column == SymbolColorColumn) {
        const QColor color = XPrompt::getColor(Qt::white, this, QString());
        // A cancelled colour dialog gives an invalid colour and leaves every row unchanged.
        if (!color.isValid())
            return;
        SeriesFetchScope operation;
        for (int row = 0; row < m_ControlTable->rowCount(); ++row) {
            const QString id = getWellID(row);
            WellData* well = collectionWell(id);
            if (!well)
                continue;
            if (column == LineColorColumn) {
                well->*m_Fields.lineColor = color;
                // Only shown wells are redrawn; a hidden well just keeps the new colour for its
                // next drawing.
                if (well->*m_Fields.shown)
                    redrawWellCurves(id);
            } else {
                well->*m_Fields.symbolColor = color;
                restyleWellSymbol(symbolCurve(id), nullptr, &color);
            }
            WellControlRows::setCellColor(m_ControlTable, row, column, color);
        }
        m_Plot->replot();
        return;
    }
    if (column == SymbolColumn) {
        bool ok = false;
        const QString choice =
            XPrompt::getItem(this, tr("Curve Symbol"), tr("Symbol:"), m_SymbolNames, 0, false, &ok);
        if (!ok || choice.isEmpty())
            return;
        // The index of the chosen name is stored in every well and written to every symbol cell.
        // Signals stay blocked meanwhile, so ControlTableValueChanged does not run once per row.
        const int index = m_SymbolNames.indexOf(choice);
        const int style = toQwtSymbolStyle(index);
        const bool wasBlocked = m_ControlTable->blockSignals(true);
        for (int row = 0; row < m_ControlTable->rowCount(); ++row) {
            const QString id = getWellID(row);
            if (WellData* well = collectionWell(id))
                well->*m_Fields.symbol = index;
            m_ControlTable->item(row, SymbolColumn)->setData(Qt::EditRole, QString::number(index));
            restyleWellSymbol(symbolCurve(id), &style, nullptr);
        }
        m_ControlTable->blockSignals(wasBlocked);
        m_Plot->replot();
        return;
    }
    // The current well is remembered by ID, because sorting moves rows and the same row number
    // would point at another well.
    m_CurrentWellID = getWellID(m_ControlTable->currentRow());
    // Example: the first click on the well ID header sets 1 and sorts descending; the second sets
    // 0 and sorts ascending.
    m_SortOrder[column] = m_SortOrder[column] == 0 ? 1 : 0;
    const bool wasBlocked = m_ControlTable->blockSignals(true);
    m_ControlTable->sortItems(column, m_SortOrder[column] == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
    m_ControlTable->clearSelection();
    m_ControlTable->setFocus();
    // Finds the remembered well's new row and makes it current and selected again.
    for (int row = 0; !m_CurrentWellID.isEmpty() && row < m_ControlTable->rowCount(); ++row) {
        if (getWellID(row) == m_CurrentWellID) {
            m_ControlTable->setCurrentCell(row, CheckColumn);
            m_ControlTable->selectRow(row);
            break;
        }
    }
    m_ControlTable->blockSignals(wasBlocked);
}

// --- Picks ---

void XWellViewerDialog::restartPickTimer()
{
    // Stopping first makes each call restart the full delay rather than leave an earlier deadline
    // in place.
    m_DataTableTimer.stop();
    m_DataTableTimer.start(kWellViewerPickDelayMs);
}

void XWellViewerDialog::ControlTableCurrentChanged(int currentRow, int, int previousRow, int)
{
    // Only a change of row counts; moving between cells of the same row starts no pick.
    if (handlesTableChanges() && currentRow != previousRow)
        restartPickTimer();
}

void XWellViewerDialog::UpdateDataTable()
{
    m_CurrentWellID = getWellID(m_ControlTable->currentRow());
    // The pick reaches every open viewer of the collection: one operation for all of them.
    SeriesFetchScope operation;
    // The pick is passed with -1 as the caller. The item then notifies the viewers of the
    // collection, and WellPickedSlot ignores picks that come from ignoredPickCaller.
    if (m_Item)
        m_Item->FeaturePicked(m_CurrentWellID, -1);
}

void XWellViewerDialog::WellPickedSlot(int wellId, int CallerID)
{
    if (CallerID == ignoredPickCaller() || !handlesTableChanges() || !m_Plot)
        return;
    // One operation: a well whose series failed is not asked again until it ends.
    SeriesFetchScope operation;
    // Handling is suspended so that SetCurrentRowOnControlTable below does not restart the pick
    // timer and send the same pick around again.
    const bool token = suspendTableHandling();
    bool cursor = XUtility::setWaitCursor();
    m_CurrentWellID = QString::number(wellId);
    currentWellPicked();
    PopulateData(m_CurrentWellID, true);
    // The axes are refitted and taken as the zoom base only at the unzoomed level, so a user's
    // zoom survives a pick.
    if (m_Plot->m_Zoomer->zoomRectIndex() == 0) {
        UpdateAxisScales();
        m_Plot->m_Zoomer->setZoomBase(true);
    }
    // Old plot items are cleared before the profile is drawn. The right axis is scaled only after
    // the profile exists.
    ClearPlotItems();
    DrawWellProfile(m_CurrentWellID);
    UpdateRightAxisScale();
    SetCurrentCurve(m_CurrentWellID);
    SetCurrentRowOnControlTable(m_CurrentWellID);
    m_Plot->replot();
    XUtility::restoreCursor(cursor);
    resumeTableHandling(token);
}

// --- Chart refresh shared by the viewers ---

void XWellViewerDialog::RefreshWellProfile(QString wellID)
{
    ClearPlotItems();
    DrawWellProfile(wellID);
}

void XWellViewerDialog::RefreshChart()
{
    UpdateAxisScales();
    ReplotAndResetZoom();
}

void XWellViewerDialog::ReplotAndResetZoom()
{
    if (!m_Plot)
        return;
    // Replotting first applies the new scales, so setZoomBase takes them as the unzoomed view.
    m_Plot->replot();
    m_Plot->m_Zoomer->setZoomBase(true);
}

// --- Data page helpers ---

QString XWellViewerDialog::wellLabelText(const QString& wellID) const
{
    QString namePart;
    if (const WellData* well = collectionWell(wellID)) {
        if (!well->WellName.isEmpty())
            namePart = tr("Well Name = [%1]").arg(well->WellName);
    }
    QString aliasPart;
    // This line needs m_Collection. For well 1203 with alias "North" from source S and the name
    // "W-1", the result is "Well ID = [1203]  S = [North]  Well Name = [W-1]"; a missing part
    // leaves its space empty.
    const QString alias = m_Collection->m_AliasList.m_IDToName.value(wellID).simplified();
    if (!alias.isEmpty()) {
        const QString source = g_AppData ? g_AppData->m_DBWellAliasSourceList_.m_IDToName.value(
                                               QString::number(m_Collection->m_FilterOptions.m_AliasSourceID))
                                         : QString();
        aliasPart = source + QStringLiteral(" = [") + alias + QStringLiteral("]");
    }
    return tr("Well ID = [%1]").arg(wellID) + QStringLiteral("  ") + aliasPart + QStringLiteral("  ") + namePart;
}

void XWellViewerDialog::ClearCurrentWell()
{
    // Clearing the ID means the next populateCurrentWell call for the same well is no longer
    // skipped as unchanged.
    m_CurrentWellID.clear();
    // The table lets go of the series too, which a removal may be about to delete.
    releaseTableData();
    if (m_DataLabel)
        m_DataLabel->clear();
}

void XWellViewerDialog::populateCurrentWell(const QString& wellID, bool enforce, const std::function<bool()>& fetch,
                                            const std::function<void()>& show)
{
    // Without enforce, an empty ID or the ID of the well already current returns at once.
    if (!enforce && (wellID.isEmpty() || wellID == m_CurrentWellID))
        return;
    SeriesFetchScope operation;
    bool cursor = XUtility::setWaitCursor();
    // When fetch fails, the label, the data table and the chart keep what they showed.
    if (fetch()) {
        m_DataLabel->setText(wellLabelText(wellID));
        show();
        if (m_Plot)
            m_Plot->replot();
    }
    XUtility::restoreCursor(cursor);
}

void XWellViewerDialog::addWellsPage(bool populate)
{
    auto* page = new QWidget;
    SetupControlTable(page);
    if (populate)
        PopulateControlTable();
    // addTab gives the page a parent, so the tab widget owns it.
    m_TableTabs->m_TabWidget->addTab(page, tr("Wells"));
}

void XWellViewerDialog::addDataPage()
{
    auto* page = new QWidget;
    buildDataPage(page);
    m_TableTabs->m_TabWidget->addTab(page, tr("Data"));
    m_Splitter->setSizes({ DefaultChartHeight, DefaultTablesHeight });
}

bool XWellViewerDialog::hasDataToExport()
{
    // Either a listed curve or the active curve is enough for an export.
    if (!m_Curves.isEmpty() || m_ActiveCurve)
        return true;
    XPrompt::warning(this, GAppData::applicationName(), tr("No data to be exported!"));
    return false;
}

// --- Map navigation, closing ---

void XWellViewerDialog::flyToCurrentWell(bool zoom)
{
    if (m_CurrentWellID.isEmpty()) {
        XPrompt::warning(this, GAppData::applicationName(), tr("Pick a well first!"));
        return;
    }
    const WellData* well = collectionWell(m_CurrentWellID);
    XCanvas3D* canvas = g_AppData ? g_AppData->m_Canvas : nullptr;
    // A current well that the collection no longer holds, or a missing canvas, ends the call
    // without a warning.
    if (!well || !canvas)
        return;
    // Zoom To uses the application's point zoom scale. Pan To keeps the camera's present parallel
    // scale, so only the view centre moves.
    const double scale = zoom ? g_AppData->pointZoomScale() : canvas->m_Camera->GetParallelScale();
    canvas->flyTo(well->MapX, well->MapY, scale, 50, 1000.0);
    // The trackball style is updated after the flight.
    canvas->m_TrackballStyle->Update();
}

void XWellViewerDialog::Goto_Clicked()
{
    flyToCurrentWell(true);
}

void XWellViewerDialog::Panto_Clicked()
{
    flyToCurrentWell(false);
}

bool XWellViewerDialog::keepsHeaderStates() const
{
    return true;
}

void XWellViewerDialog::restoreSettings()
{
    restoreViewerGeometry(settingsGroup(), keepsHeaderStates());
}

void XWellViewerDialog::SaveSettings()
{
    // Geometry is saved only once the viewer is ready, so a viewer closed while it is being built
    // keeps the geometry saved earlier.
    if (viewerReady())
        saveViewerGeometry(settingsGroup(), keepsHeaderStates());
}

void XWellViewerDialog::showOpeningWell()
{
    if (m_CurrentWellID.isEmpty())
        return;
    // The data is loaded with enforce on, since m_CurrentWellID already names this well and would
    // otherwise be skipped as unchanged.
    PopulateData(m_CurrentWellID, true);
    SetCurrentCurve(m_CurrentWellID);
    ClearPlotItems();
    DrawWellProfile(m_CurrentWellID);
}

void XWellViewerDialog::beginSetup(XStationItem* item)
{
    m_Item = item;
    m_Collection = item->m_CollectionData;
    m_CurrentWellID = item->pickedWellOfThisLayer();

    // A user without the dubious role never sees the box, and it stays unchecked whatever the
    // options hold.
    const bool mayFlag = RecordTableModel::userHoldsRole(RecordTableModel::DubiousRole);
    cbShowDubiousData->setVisible(mayFlag);
    cbShowDubiousData->setChecked(mayFlag && options().m_ShowDubiousData);
    cbShowDynamicWL->hide();
    cbShowEDDMarks->hide();

    // The symbol names are read before the splitter is built.
    m_SymbolNames = symbolNames();
    buildSplitter();
}

void XWellViewerDialog::releaseChart()
{
    // m_Closing stops event() from forwarding activations. Stopping the timer keeps a pending pick
    // from firing into a chart whose curves are being removed.
    m_Closing = true;
    m_DataTableTimer.stop();
    RemoveAllCurves();
    RemoveCurrentCurves();
    ClearPlotItems();
}

void XWellViewerDialog::OK_Clicked()
{
    // The geometry is saved before accept hides the dialog. dialogClosed is emitted last, after
    // the dialog has been accepted.
    SaveSettings();
    accept();
    emit dialogClosed();
}

void XWellViewerDialog::closeEvent(QCloseEvent* event)
{
    SaveSettings();
    event->accept();
    emit dialogClosed();
}

bool XWellViewerDialog::event(QEvent* event)
{
    // Each time the window becomes active the item is told, through OnClicked, except once
    // releaseChart has started closing the viewer.
    if (event->type() == QEvent::ActivationChange && !m_Closing && isActiveWindow() && m_Item)
        m_Item->OnClicked();
    return XSiteViewerDialog::event(event);
}
