// The Water Quality Portal viewer's "Sites" table: one row per listed site
// with its curve settings and identifiers, sites coming and going with
// their downloads, edits of a row or a whole column, sorting, and the
// current row followed by the data table.
#include "layers/wqp/XNWQMCViewerDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "charts/ComboBoxDelegate.h"
#include "charts/QInt32Item.h"
#include "charts/SingleRowBackgroundDelegate.h"
#include "charts/XColorPicker.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/XTableWidget.h"
#include "layers/envsites/GTWellTable.h"
#include "layers/wqp/NWQMCTimeSeries.h"
#include "layers/wqp/NWQMC_TimeSeriesRetriever.h"
#include "layers/wqp/XNWQMC_Plot.h"
#include "layers/wqp/ZNWQMCData.h"

#include <QHeaderView>
#include <QTimer>

namespace {
// Sets the application's modified flag when the global app data exists.
void markSitesModified()
{
    if (g_AppData)
        g_AppData->m_Modified = true;
}
} // namespace

// Labels and widths follow the ControlColumn order, so a new column must be added to the enum, the
// labels and the widths together. The sort states start at 0, so the first header click sorts
// descending. m_TableReady stays false until AddSites sets it.
void XNWQMCViewerDialog::InitControlTable()
{
    XTableWidget* table = pControlTable;
    table->setColumnCount(ControlColumnCount);
    table->setLineWidth(1);
    table->verticalHeader()->setFixedWidth(22);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::AllEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setHorizontalHeaderLabels({ tr("On"), tr("Line Color"), tr("Symbol"), tr("Symbol Color"), tr("Site ID"),
        tr("Site Name"), tr("Longitude"), tr("Latitude"), tr("Org. ID"), tr("Org. Name") });
    const int widths[ControlColumnCount] = { 24, 80, 80, 80, 150, 200, 100, 100, 100, 100 };
    for (int column = 0; column < ControlColumnCount; ++column)
        table->setColumnWidth(column, widths[column]);
    table->setItemDelegate(new SingleRowBackgroundDelegate(table));
    table->setStyleSheet(
        QStringLiteral("selection-background-color: rgba(128, 128, 128, 40); selection-color: black; "));
    auto* symbols = new ComboBoxDelegate(table);
    // Each symbol name is offered with its index as the value. The cell therefore holds the index
    // that ControlTableValueChanged reads into m_SymbolID.
    for (int i = 0; i < m_SymbolNames.size(); ++i)
        symbols->m_Items << qMakePair(QVariant(m_SymbolNames.at(i)), QVariant(i));
    table->setItemDelegateForColumn(SymbolColumn, symbols);
    std::fill(std::begin(m_SortDescending), std::end(m_SortDescending), 0);
    // The "On" header shows only its icon.
    table->setHorizontalHeaderItem(OnColumn, new QTableWidgetItem(QIcon(QStringLiteral(":/images/onoff.png")), QString()));
    m_TableReady = false;
    connectTableSignals(true);
    // Clicks and header clicks are connected once and never toggled. Only the cell-change and
    // current-cell signals are switched off during bulk edits.
    connect(table, &QTableWidget::cellClicked, this, &XNWQMCViewerDialog::ControlTableClicked);
    connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this,
        &XNWQMCViewerDialog::ControlTableHeaderClicked);
}

// UniqueConnection makes repeated "on" calls harmless by keeping each slot from being connected
// twice. Callers turn the signals off around filling or sorting, so those row changes do not run
// ControlTableValueChanged or restart the row timer.
void XNWQMCViewerDialog::connectTableSignals(bool on)
{
    if (on) {
        connect(pControlTable, &QTableWidget::cellChanged, this, &XNWQMCViewerDialog::ControlTableValueChanged,
            Qt::UniqueConnection);
        connect(pControlTable, &QTableWidget::currentCellChanged, this,
            &XNWQMCViewerDialog::ControlTableCurrentChanged, Qt::UniqueConnection);
    } else {
        disconnect(pControlTable, &QTableWidget::cellChanged, this, &XNWQMCViewerDialog::ControlTableValueChanged);
        disconnect(pControlTable, &QTableWidget::currentCellChanged, this,
            &XNWQMCViewerDialog::ControlTableCurrentChanged);
    }
}

// ---- Listing sites ----

void XNWQMCViewerDialog::PopulateControlTable()
{
    // Rebuilds the table from scratch, with rows in the collection's order and only for sites that
    // takesPart accepts.
    if (!m_Data)
        return;
    connectTableSignals(false);
    pControlTable->setRowCount(0);
    int row = 0;
    for (const NWQMCSite& record : qAsConst(m_Data->m_Sites)) {
        if (!takesPart(record))
            continue;
        pControlTable->insertRow(row);
        InsertRow2ControlTable(row++, record);
    }
    pControlTable->repaint();
    connectTableSignals(true);
}

// The row must already exist, since each caller inserts it first. The colour pickers are cell
// widgets that store their own row and column, which is why removing a row renumbers them. The
// text cells are read-only and fill columns from SiteIDColumn onward, so the list order must match
// the enum. Always returns true.
bool XNWQMCViewerDialog::InsertRow2ControlTable(int row, const NWQMCSite& site)
{
    XTableWidget* table = pControlTable;
    auto* on = new QInt32Item(site.m_PlotOn, QString());
    on->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    table->setItem(row, OnColumn, on);
    auto* line = new XColorPicker(table, row, LineColorColumn);
    line->setColor(site.m_Color);
    table->setCellWidget(row, LineColorColumn, line);
    table->setItem(row, SymbolColumn, new QTableWidgetItem(QString::number(site.m_SymbolID)));
    auto* fill = new XColorPicker(table, row, SymbolColorColumn);
    fill->setColor(site.m_AssignedColor);
    table->setCellWidget(row, SymbolColorColumn, fill);
    const QStringList texts = { site.m_SiteID, site.m_SiteName, GTWellTable::degreesText(site.m_Longitude),
        GTWellTable::degreesText(site.m_Latitude), site.m_OrgID, site.m_OrgName };
    for (int i = 0; i < texts.size(); ++i) {
        auto* cell = new QTableWidgetItem(texts.at(i));
        cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        table->setItem(row, SiteIDColumn + i, cell);
    }
    return true;
}

// Returns false for an unknown site or one that is already listed, so a site never gets two rows.
// New rows are appended at the end.
bool XNWQMCViewerDialog::AddSite(QString id)
{
    const NWQMCSite* record = site(id);
    if (!record || IsSiteListed(id))
        return false;
    connectTableSignals(false);
    const int row = pControlTable->rowCount();
    pControlTable->insertRow(row);
    const bool filled = InsertRow2ControlTable(row, *record);
    connectTableSignals(true);
    return filled;
}

void XNWQMCViewerDialog::AddSites(QStringList ids)
{
    // The table is hidden while rows are added, and m_TableReady is false during each add so
    // clicks cannot start the row timer. Afterwards every selected site is requested, not just the
    // ids given, and the application's loading flag is cleared.
    pControlTable->hide();
    for (const QString& id : qAsConst(ids)) {
        m_TableReady = false;
        markSitesModified();
        AddSite(id);
        m_TableReady = true;
    }
    pControlTable->show();
    RequestSelectedSites();
    if (g_AppData)
        g_AppData->m_Loading = false;
}

// Erases and deletes only the first series stored under the id. Further series of the same id stay
// in the table.
void XNWQMCViewerDialog::dropFirstSeries(const QString& id)
{
    if (!m_Data)
        return;
    auto it = m_Data->m_SeriesTable.find(id);
    if (it == m_Data->m_SeriesTable.end())
        return;
    NWQMCTimeSeries* series = it.value();
    m_Data->m_SeriesTable.erase(it);
    delete series;
}

bool XNWQMCViewerDialog::RemoveSite(QString id)
{
    m_TableReady = false;
    markSitesModified();
    RemoveRowFromControlTable(id);
    // The curves go before the series is deleted, so no curve remains tied to freed data.
    // AllDataReceived runs once the data is gone. Always returns true.
    RemoveCurve(id);
    dropFirstSeries(id);
    AllDataReceived();
    m_TableReady = true;
    return true;
}

// Removes the curves first, then the rows, then replots once. Series are dropped only when
// dropData is set. Always returns true.
bool XNWQMCViewerDialog::RemoveSites(QStringList ids, bool dropData)
{
    markSitesModified();
    RemoveCurves(ids);
    for (const QString& id : qAsConst(ids))
        RemoveRowFromControlTable(id);
    if (m_Plot)
        m_Plot->replot();
    if (dropData) {
        for (const QString& id : qAsConst(ids))
            dropFirstSeries(id);
    }
    AllDataReceived();
    return true;
}

// Unlike RemoveSites, this removes rows before curves, always drops the first series of each id
// and does not replot.
void XNWQMCViewerDialog::RemoveSitesAndData(QStringList ids)
{
    pControlTable->hide();
    for (const QString& id : qAsConst(ids))
        RemoveRowFromControlTable(id);
    RemoveCurves(ids);
    for (const QString& id : qAsConst(ids))
        dropFirstSeries(id);
    AllDataReceived();
    pControlTable->show();
}

bool XNWQMCViewerDialog::RemoveRowFromControlTable(QString id)
{
    // After a removal the rows below move up; for example, removing row 2 of 5 puts the pickers of
    // old rows 3 and 4 at rows 2 and 3, hence the renumbering.
    const int row = GTWellTable::rowOf(pControlTable, id);
    if (row < 0)
        return false;
    pControlTable->removeRow(row);
    GTWellTable::renumberPickers(pControlTable);
    return true;
}

bool XNWQMCViewerDialog::SetCurrentRowOnControlTable(QString id)
{
    const int row = GTWellTable::rowOf(pControlTable, id);
    // Returns false when the site is not listed or is already current, so no current-cell change
    // fires without need.
    if (row < 0 || row == pControlTable->currentRow())
        return false;
    pControlTable->setCurrentCell(row, OnColumn);
    pControlTable->selectRow(row);
    return true;
}

bool XNWQMCViewerDialog::IsSiteListed(QString id)
{
    return GTWellTable::rowOf(pControlTable, id) >= 0;
}

// ---- Downloads ----

void XNWQMCViewerDialog::RequestSelectedSites()
{
    // Skipped while closing. Every selected site is requested whatever its type, and the aborted
    // flag is cleared first so the new request is not treated as aborted.
    if (m_Closing || !m_Data || !m_Data->m_Retriever)
        return;
    QStringList ids;
    for (const NWQMCSite& record : qAsConst(m_Data->m_Sites)) {
        if (record.m_Selected)
            ids << record.m_SiteID;
    }
    m_Data->m_Retriever->m_Aborted = false;
    m_Data->m_Retriever->RequestData(this, ids);
}

void XNWQMCViewerDialog::RequestSite(QString id)
{
    if (m_Closing || !m_Data || !m_Data->m_Retriever)
        return;
    // Unlike RequestSelectedSites, this leaves the aborted flag unchanged. Axes are rescaled and
    // the zoom base reset only when the user has not zoomed in; the scroll bars are updated either
    // way.
    m_Data->m_Retriever->RequestData(this, QStringList{ id });
    if (!m_Plot)
        return;
    if (atZoomBase()) {
        UpdateAxisScales();
        m_Plot->m_Zoomer->setZoomBase(true);
    }
    m_Plot->m_Zoomer->updateScrollBars();
}

// ---- Current row ----

void XNWQMCViewerDialog::ControlTableClicked(int row, int column)
{
    Q_UNUSED(column);
    // Restarting the timer on each click means a burst of clicks leads to a single data table
    // update, once RowTimerMs (300 ms) pass with no new click. A click on the current row is
    // ignored.
    if (m_TableReady && row != pControlTable->currentRow()) {
        m_DataTableTimer->stop();
        m_DataTableTimer->start(RowTimerMs);
    }
}

void XNWQMCViewerDialog::ControlTableCurrentChanged(int row, int column, int previousRow, int previousColumn)
{
    Q_UNUSED(column);
    Q_UNUSED(previousColumn);
    // The same restart happens on a change of current row. Nothing happens before m_TableReady is
    // set, or when only the column changed.
    if (m_TableReady && row != previousRow) {
        m_DataTableTimer->stop();
        m_DataTableTimer->start(RowTimerMs);
    }
}

// ---- Edits ----

void XNWQMCViewerDialog::redrawSite(const QString& id)
{
    // Acts only for a known site with its On box set. All of the site's curves are removed and
    // drawn again, and the last new curve becomes current (null if none is drawn).
    const NWQMCSite* record = site(id);
    if (!record || !record->m_PlotOn || !m_Plot)
        return;
    RemoveCurve(id);
    m_Plot->m_Zoomer->setCurrentCurve(PlotSite(id));
}

void XNWQMCViewerDialog::ControlTableValueChanged(int row, int column)
{
    // The modified flag is set even when the edit is then ignored, before initialization or for an
    // unknown site.
    markSitesModified();
    const QString id = siteIdOfRow(row);
    NWQMCSite* record = site(id);
    if (!m_Initialized || !record || !m_Plot)
        return;
    switch (column) {
    case OnColumn: {
        // A nonzero On value plots and a zero value removes. When zoomed in, a plain replot keeps
        // the user's zoom; at the zoom base, the axes are rescaled and the base reset.
        const int on = pControlTable->item(row, OnColumn)->data(Qt::EditRole).toInt();
        if (on != 0)
            m_Plot->m_Zoomer->setCurrentCurve(PlotSite(id));
        else
            RemoveCurve(id);
        record->m_PlotOn = on;
        if (!atZoomBase()) {
            m_Plot->replot();
        } else {
            UpdateAxisScales();
            m_Plot->m_Zoomer->setZoomBase(true);
        }
        break;
    }
    case LineColorColumn:
        record->m_Color = GTWellTable::pickerColor(pControlTable, row, column);
        redrawSite(id);
        break;
    case SymbolColumn:
        // The cell holds the index as text, from the row fill or a header choice, and toInt turns
        // it back into the symbol index.
        record->m_SymbolID = pControlTable->item(row, SymbolColumn)->data(Qt::EditRole).toInt();
        redrawSite(id);
        break;
    case SymbolColorColumn:
        record->m_AssignedColor = GTWellTable::pickerColor(pControlTable, row, column);
        redrawSite(id);
        break;
    default:
        break;
    }
}

void XNWQMCViewerDialog::ControlTableHeaderClicked(int column)
{
    if (!m_Plot)
        return;
    // A colour header sets the whole column. A cancelled colour dialog returns an invalid colour
    // and changes nothing.
    if (column == LineColorColumn || column == SymbolColorColumn) {
        const QColor color = XPrompt::getColor(Qt::white, nullptr, QString());
        if (!color.isValid())
            return;
        for (int row = 0; row < pControlTable->rowCount(); ++row) {
            const QString id = siteIdOfRow(row);
            NWQMCSite* record = site(id);
            if (column == LineColorColumn) {
                if (record) {
                    record->m_Color = color;
                    redrawSite(id);
                }
            } else {
                // The symbol colour is restyled in place on the curve FindCurve returns instead of
                // redrawing it, and the record is updated when the site is known.
                GTWellTable::restyleSymbol(FindCurve(id), -1, color);
                if (record)
                    record->m_AssignedColor = color;
            }
            // The picker's own change signal stays quiet: the site has the colour already.
            if (auto* cell = qobject_cast<XColorPicker*>(pControlTable->cellWidget(row, column))) {
                const QSignalBlocker quiet(cell);
                cell->setColor(color);
            }
        }
        m_Plot->replot();
        return;
    }
    if (column == SymbolColumn) {
        bool ok = false;
        const QString choice = XPrompt::getItem(this, tr("Curve Symbol"), tr("Symbol:"), m_SymbolNames, 0, false, &ok);
        if (ok && !choice.isEmpty()) {
            // The cell signals stay connected here, so each row's setData runs
            // ControlTableValueChanged, which redraws that site with the new symbol.
            const int index = m_SymbolNames.indexOf(choice);
            for (int row = 0; row < pControlTable->rowCount(); ++row)
                pControlTable->item(row, SymbolColumn)->setData(Qt::EditRole, QString::number(index));
        }
        m_Plot->replot();
        return;
    }
    // Sorting: the first click on a column sorts it descending, the next ascending.
    m_CurrentSiteID = siteIdOfRow(pControlTable->currentRow());
    m_SortDescending[column] = m_SortDescending[column] ? 0 : 1;
    connectTableSignals(false);
    GTWellTable::sortKeepingWell(pControlTable, column, m_SortDescending[column], m_CurrentSiteID);
    connectTableSignals(true);
}
