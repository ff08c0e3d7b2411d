// The collapsible groups and the marked search hits of the grouped file lists.
#include "charts/TableRowGroups.h"

#include <QBrush>
#include <QPixmap>
#include <QTableWidget>

// The images come from the application's Qt resources, so no file on disk is read.
QPixmap TableRowGroups::indicator(bool expanded)
{
    return QPixmap(expanded ? QStringLiteral(":/images/IndicatorOpen.png")
                            : QStringLiteral(":/images/IndicatorClose.png"));
}

void TableRowGroups::showGroup(QTableWidget* table, int header, int end, bool expanded)
{
    // A header without an item in column 0 gets no indicator, but its rows are still shown or
    // hidden.
    if (QTableWidgetItem* item = table->item(header, 0))
        item->setData(Qt::DecorationRole, indicator(expanded));
    // The header row itself is never hidden: with headers at 3 and 8, showGroup(table, 3, 8,
    // false) hides rows 4 to 7.
    for (int row = header + 1; row < end; ++row)
        table->setRowHidden(row, !expanded);
}

int TableRowGroups::groupOfRow(const QList<int>& headerRows, int row)
{
    int group = -1;
    // The loop stops at the first header below the row, which is why headerRows must ascend:
    // headers {0, 5, 9} put row 7 in group 1.
    for (int i = 0; i < headerRows.size() && headerRows.at(i) <= row; ++i)
        group = i;
    return group;
}

void TableRowGroups::paintRows(QTableWidget* table, const QList<int>& rows, const QBrush& brush, int first, int last)
{
    for (int row : rows) {
        for (int column = first; column <= last; ++column) {
            if (QTableWidgetItem* item = table->item(row, column))
                item->setBackground(brush);
        }
    }
}

void TableRowGroups::markRow(QTableWidget* table, int row, QAbstractItemView::SelectionMode mode)
{
    table->clearSelection();
    table->setSelectionMode(mode);
    table->selectRow(row);
    table->setSelectionMode(QAbstractItemView::NoSelection);
}
