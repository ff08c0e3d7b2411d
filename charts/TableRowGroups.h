#pragma once

#include <QAbstractItemView>
#include <QList>

class QBrush;
class QPixmap;
class QTableWidget;

// Rows of a table grouped under header rows that collapse and expand, as the
// documents and the shapefile choice list their files: the header's open or
// closed indicator in column 0, the group's rows shown or hidden, the group a
// row belongs to, and search hits painted and marked in a table that
// otherwise selects nothing.
class TableRowGroups
{
public:
    TableRowGroups() = delete;

    // ":/images/IndicatorOpen.png" or ":/images/IndicatorClose.png".
    static QPixmap indicator(bool expanded);
    // Sets the indicator of the header row and shows or hides the rows after
    // it up to end (the next header, or the table's row count).
    static void showGroup(QTableWidget* table, int header, int end, bool expanded);
    // The group whose header is the last one at or above the row; -1 when
    // none. headerRows ascend.
    static int groupOfRow(const QList<int>& headerRows, int row);
    // Paints the cells of columns first to last of the rows.
    static void paintRows(QTableWidget* table, const QList<int>& rows, const QBrush& brush, int first, int last);
    // Selects the row alone, switching the selection on for it and off again,
    // so that it stays marked in the selection colours.
    static void markRow(QTableWidget* table, int row, QAbstractItemView::SelectionMode mode);
};
