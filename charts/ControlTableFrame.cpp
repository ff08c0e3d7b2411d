/*
 * Builds a control table on the given page from a Shape: the table fills the page's grid and takes
 * one column per label, a delegate that keeps the current row's background for every column, and a
 * choice list for the symbol column.
 */
#include "charts/ControlTableFrame.h"

#include "charts/ComboBoxDelegate.h"
#include "charts/SingleRowBackgroundDelegate.h"
#include "charts/XTableWidget.h"

#include <QGridLayout>
#include <QHeaderView>

XTableWidget* ControlTableFrame::build(QWidget* page, const Shape& shape)
{
    auto* grid = new QGridLayout(page);
    auto* table = new XTableWidget(page);
    grid->addWidget(table, 0, 0);
    table->setColumnCount(shape.labels.size());
    table->setLineWidth(1);
    table->verticalHeader()->hide();
    table->verticalHeader()->setFixedWidth(shape.rowHeaderWidth);
    table->setEditTriggers(QAbstractItemView::AllEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(shape.selection);
    for (int column = 0; column < shape.labels.size(); ++column) {
        table->setHorizontalHeaderItem(column, new QTableWidgetItem(shape.labels.at(column)));
        // A column past the end of widths takes defaultWidth.
        table->setColumnWidth(column, shape.widths.value(column, shape.defaultWidth));
    }
    // Set before the column delegate, which then takes precedence for the symbol column alone.
    table->setItemDelegate(new SingleRowBackgroundDelegate(table));
    table->setStyleSheet(
        QStringLiteral("selection-background-color: rgba(128, 128, 128, 40); selection-color: black; "));
    auto* symbols = new ComboBoxDelegate(table);
    // Each symbol name is paired with its position in symbolNames, counted from 0.
    for (int i = 0; i < shape.symbolNames.size(); ++i)
        symbols->m_Items << qMakePair(QVariant(shape.symbolNames.at(i)), QVariant(i));
    table->setItemDelegateForColumn(shape.symbolColumn, symbols);
    return table;
}
