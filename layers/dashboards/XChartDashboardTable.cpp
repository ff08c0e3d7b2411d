// The control table of the chart dashboards: the rows of the listed features, their on switch,
// colour and symbol, the colour and symbol for all rows, sorting, "Turn Off All But This", and the
// current row taken 300 ms after the last change.
#include "layers/dashboards/XChartDashboard.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "charts/ComboBoxDelegate.h"
#include "charts/QInt32Item.h"
#include "charts/SingleRowBackgroundDelegate.h"
#include "charts/SiteTableRows.h"
#include "charts/XChart.h"
#include "charts/XColorPicker.h"
#include "charts/XTableWidget.h"
#include "platform/QtColorPicker.h"

#include <QCursor>
#include <QHeaderView>
#include <QMenu>
#include <QTimer>

#include <qcustomplot.h>

#include <algorithm>
#include <iterator>

namespace {
// The fixed pixel height of every control-table row.
constexpr int DashboardRowHeight = 26;

void markDashboardModified()
{
    if (g_AppData)
        g_AppData->m_Modified = true;
}
} // namespace

void XChartDashboard::buildControlTable(const QStringList& headers, const QList<int>& widths)
{
    XTableWidget* table = m_ControlTable;
    // The column count is capped at MaxControlColumns so that each column has a slot in
    // m_SortDescending, which header clicks index by column.
    table->setColumnCount(qMin(int(headers.size()), int(MaxControlColumns)));
    table->setHorizontalHeaderLabels(headers);
    // The on column's header shows only an icon, replacing the text label set from headers.
    auto* onHeader = new QTableWidgetItem(QIcon(QStringLiteral(":/images/onoff.png")), QString());
    table->setHorizontalHeaderItem(OnColumn, onHeader);
    table->setLineWidth(1);
    table->verticalHeader()->hide();
    table->verticalHeader()->setFixedWidth(22);
    table->setEditTriggers(QAbstractItemView::AllEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int column = 0; column < widths.size(); ++column)
        table->setColumnWidth(column, widths.at(column));
    table->horizontalHeader()->setSectionsMovable(true);
    table->horizontalHeader()->setHighlightSections(false);
    table->setItemDelegate(new SingleRowBackgroundDelegate(table));
    auto* symbols = new ComboBoxDelegate(table);
    // Each symbol name maps to its index, and ControlTableValueChanged casts that index straight
    // to a scatter shape.
    for (int i = 0; i < m_SymbolNames.size(); ++i)
        symbols->m_Items << qMakePair(QVariant(m_SymbolNames.at(i)), QVariant(i));
    table->setItemDelegateForColumn(SymbolColumn, symbols);
    table->setStyleSheet(
        QStringLiteral("selection-background-color: rgba(128, 128, 128, 40); selection-color: black; "));
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    // All sort flags start at 0, so the first click on any column sorts it descending.
    std::fill(std::begin(m_SortDescending), std::end(m_SortDescending), 0);

    connectControlTable(true);
    connect(table, &QTableWidget::cellClicked, this, &XChartDashboard::ControlTableClicked);
    connect(table, &QWidget::customContextMenuRequested, this, &XChartDashboard::ControlTableContextMenuRequest);
    connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this, &XChartDashboard::ControlTableHeaderClicked);
}

void XChartDashboard::connectControlTable(bool on)
{
    if (on) {
        // Qt::UniqueConnection lets connectControlTable(true) run again without doubling
        // deliveries.
        connect(m_ControlTable, &QTableWidget::cellChanged, this, &XChartDashboard::ControlTableValueChanged,
            Qt::UniqueConnection);
        connect(m_ControlTable, &QTableWidget::currentCellChanged, this, &XChartDashboard::ControlTableCurrentChanged,
            Qt::UniqueConnection);
    } else {
        disconnect(m_ControlTable, &QTableWidget::cellChanged, this, &XChartDashboard::ControlTableValueChanged);
        disconnect(m_ControlTable, &QTableWidget::currentCellChanged, this,
            &XChartDashboard::ControlTableCurrentChanged);
    }
}

bool XChartDashboard::addFeatureRow(const QString& id, const std::function<void(int row)>& fill)
{
    if (IsFeatureListed(id))
        return false;
    // The signals are off while the row is inserted and filled, so fill's edits do not reach
    // ControlTableValueChanged and the shifted current row does not restart the data-table timer.
    connectControlTable(false);
    // New rows go on top, so the most recently added feature is listed first, and every existing
    // row moves down by one.
    m_ControlTable->insertRow(0);
    fill(0);
    m_ControlTable->setRowHeight(0, DashboardRowHeight);
    // Each colour picker carries its own row number, so the numbers are rewritten after every
    // insertion, removal or sort.
    renumberColorPickers();
    connectControlTable(true);
    return true;
}

void XChartDashboard::renumberColorPickers()
{
    for (int row = 0; row < m_ControlTable->rowCount(); ++row) {
        if (auto* picker = qobject_cast<XColorPicker*>(m_ControlTable->cellWidget(row, ColorColumn)))
            picker->m_Row = row;
    }
}

QString XChartDashboard::FeatureIDAtRow(int row) const
{
    return SiteTableRows::idAt(m_ControlTable, row, IdColumn);
}

bool XChartDashboard::IsFeatureListed(const QString& id) const
{
    // rowOf yields a negative row when the id is in no row.
    return SiteTableRows::rowOf(m_ControlTable, id, IdColumn) >= 0;
}

bool XChartDashboard::SelectFeatureRow(const QString& id)
{
    return SiteTableRows::makeCurrent(m_ControlTable, id, IdColumn);
}

bool XChartDashboard::RemoveFeatureRow(const QString& id)
{
    // Only the first row with the id is removed.
    for (int row = 0; row < m_ControlTable->rowCount(); ++row) {
        if (FeatureIDAtRow(row) != id)
            continue;
        m_ControlTable->removeRow(row);
        renumberColorPickers();
        return true;
    }
    return false;
}

void XChartDashboard::RefreshChartSelection()
{
    for (XChart* chart : qAsConst(m_ChartList)) {
        // Each chart's signals are blocked while its selection is reset. Everything is deselected
        // first, so with no current feature nothing stays highlighted.
        const QSignalBlocker quiet(chart);
        chart->DeselectAllGraphs();
        chart->SelectGraph(m_CurrentFeatureID);
        chart->DeselectAllBars();
        chart->SelectBars(m_CurrentFeatureID);
    }
}

void XChartDashboard::ControlTableValueChanged(int row, int column)
{
    // The project is marked as modified even when the edit is ignored below, before initialization
    // or for a feature the collection lacks.
    markDashboardModified();
    const QString id = FeatureIDAtRow(row);
    FeatureStyle style;
    if (!m_Initialized || !featureStyle(id, &style))
        return;
    switch (column) {
    case OnColumn: {
        const QTableWidgetItem* item = m_ControlTable->item(row, OnColumn);
        *style.shown = item ? item->data(Qt::EditRole).toInt() : 0;
        // An on value of 0 removes the feature's curves, and any other value draws them.
        if (*style.shown == 0)
            removeFeatureCurves(id);
        else
            drawFeature(id);
        ReplotAllCharts();
        if (m_Initialized) {
            // Overlays are redrawn before the threshold lines so that the lines end up over them.
            redrawOverlays();
            DrawMCL();
        }
        RefreshChartSelection();
        // This selects the row and, if it was not current, restarts the timer, so the toggled
        // feature becomes the pick.
        ControlTableClicked(row, OnColumn);
        break;
    }
    case ColorColumn: {
        auto* picker = qobject_cast<XColorPicker*>(m_ControlTable->cellWidget(row, ColorColumn));
        if (!picker)
            return;
        *style.color = picker->m_Picker->currentColor();
        // A hidden feature only stores its new colour, which it is drawn with once it is switched
        // on.
        if (*style.shown) {
            removeFeatureCurves(id);
            drawFeature(id);
        }
        ReplotAllCharts();
        RefreshChartSelection();
        ControlTableClicked(row, ColorColumn);
        break;
    }
    case SymbolColumn: {
        const QTableWidgetItem* item = m_ControlTable->item(row, SymbolColumn);
        *style.symbol = item ? item->data(Qt::EditRole).toInt() : 0;
        // The symbol is changed on the existing graphs at size 6, without removing and drawing
        // them again.
        if (*style.shown) {
            for (XChart* chart : qAsConst(m_ChartList)) {
                if (QCPGraph* graph = chart->GetGraph(id))
                    graph->setScatterStyle(
                        QCPScatterStyle(static_cast<QCPScatterStyle::ScatterShape>(*style.symbol), 6));
            }
        }
        ReplotAllCharts();
        RefreshChartSelection();
        break;
    }
    default:
        break;
    }
}

void XChartDashboard::ControlTableClicked(int row, int column)
{
    Q_UNUSED(column);
    // This is compared before selectRow can move the current row.
    const bool otherRow = row != m_ControlTable->currentRow();
    m_ControlTable->clearSelection();
    m_ControlTable->selectRow(row);
    if (otherRow) {
        // Stopping and starting restarts the countdown, so only the last of several quick clicks
        // leads to a pick.
        m_DataTableTimer->stop();
        m_DataTableTimer->start();
    }
}

void XChartDashboard::ControlTableCurrentChanged(int row, int column, int previousRow, int previousColumn)
{
    Q_UNUSED(column);
    Q_UNUSED(previousColumn);
    // Moving between cells of the same row does not count as a change.
    if (row == previousRow)
        return;
    m_DataTableTimer->stop();
    m_DataTableTimer->start();
}

void XChartDashboard::UpdateDataTable()
{
    // When no row is current or the row has no id, the id stays empty and nothing is picked.
    m_CurrentFeatureID = FeatureIDAtRow(m_ControlTable->currentRow());
    if (!m_CurrentFeatureID.isEmpty())
        pickFeature(m_CurrentFeatureID);
}

void XChartDashboard::UpdateDataTable(const QString& featureID)
{
    m_CurrentFeatureID = featureID;
    if (!featureID.isEmpty())
        pickFeature(featureID);
}

void XChartDashboard::ControlTableContextMenuRequest(const QPoint& pos)
{
    Q_UNUSED(pos);
    QMenu menu(this);
    // The menu opens at the mouse, and its action works on the current row, not the row under pos.
    connect(menu.addAction(tr("Turn Off All But This")), &QAction::triggered, this,
        &XChartDashboard::TurnOffAllButThis);
    menu.exec(QCursor::pos());
}

void XChartDashboard::TurnOffAllButThis()
{
    bool cursor = XUtility::setWaitCursor();
    // When no row is current, kept is -1, so every row is turned off and none is restored.
    const int kept = m_ControlTable->currentRow();
    for (int row = 0; row < m_ControlTable->rowCount(); ++row) {
        if (row == kept)
            continue;
        FeatureStyle style;
        // The stored flag is cleared directly; rows of features the collection lacks only lose
        // their check.
        if (featureStyle(FeatureIDAtRow(row), &style))
            *style.shown = 0;
        if (QTableWidgetItem* item = m_ControlTable->item(row, OnColumn))
            item->setCheckState(Qt::Unchecked);
    }
    // Each change selected its own row: the row that was current comes back.
    if (kept >= 0 && kept != m_ControlTable->currentRow()) {
        // The kept row becomes current and selected again, and the timer restarts so it is picked
        // again 300 ms later.
        m_ControlTable->setCurrentCell(kept, OnColumn);
        m_ControlTable->selectRow(kept);
        m_DataTableTimer->stop();
        m_DataTableTimer->start();
    }
    XUtility::restoreCursor(cursor);
}

void XChartDashboard::ControlTableHeaderClicked(int column)
{
    if (column == ColorColumn) {
        // A cancelled dialog gives an invalid colour, and then nothing changes.
        const QColor color = XPrompt::getColor(Qt::white, this);
        if (!color.isValid())
            return;
        for (int row = 0; row < m_ControlTable->rowCount(); ++row) {
            FeatureStyle style;
            if (featureStyle(FeatureIDAtRow(row), &style))
                *style.color = color;
            // The picker reports its change as the cell's, which redraws the feature.
            if (auto* picker = qobject_cast<XColorPicker*>(m_ControlTable->cellWidget(row, ColorColumn)))
                picker->setColor(color);
        }
        // Selection is re-highlighted after the per-row redraws, which the pickers' changes set
        // off.
        RefreshChartSelection();
        return;
    }
    if (column == SymbolColumn) {
        bool ok = false;
        const QString choice
            = XPrompt::getItem(this, tr("Curve Symbol"), tr("Symbol:"), m_SymbolNames, 0, false, &ok);
        if (ok && !choice.isEmpty()) {
            // choice comes from m_SymbolNames itself, so indexOf finds it. The EditRole text
            // written below reaches ControlTableValueChanged, which restyles the graphs.
            const int symbol = m_SymbolNames.indexOf(choice);
            for (int row = 0; row < m_ControlTable->rowCount(); ++row) {
                FeatureStyle style;
                if (featureStyle(FeatureIDAtRow(row), &style))
                    *style.symbol = symbol;
                if (QTableWidgetItem* item = m_ControlTable->item(row, SymbolColumn))
                    item->setData(Qt::EditRole, QString::number(symbol));
            }
        }
        // The charts are replotted even when the symbol dialog was cancelled.
        ReplotAllCharts();
        return;
    }
    // Only columns other than the colour and symbol ones sort, and only within the table's column
    // range.
    if (column < 0 || column >= m_ControlTable->columnCount())
        return;
    m_CurrentFeatureID = FeatureIDAtRow(m_ControlTable->currentRow());
    // The flag toggles on each click of the column: the first click sorts descending, the second
    // ascending, the third descending again.
    const bool descending = m_SortDescending[column] == 0;
    m_SortDescending[column] = descending ? 1 : 0;
    m_ControlTable->sortItems(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    m_ControlTable->clearSelection();
    // Sorting moves the picker widgets to new rows, so their row numbers are rewritten.
    renumberColorPickers();
    // The selection was cleared, so the current feature's row is found again by id and selected.
    // Without a current feature nothing is selected.
    for (int row = 0; row < m_ControlTable->rowCount(); ++row) {
        if (!m_CurrentFeatureID.isEmpty() && FeatureIDAtRow(row) == m_CurrentFeatureID) {
            m_ControlTable->setFocus();
            m_ControlTable->selectRow(row);
            break;
        }
    }
}
