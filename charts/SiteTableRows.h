#pragma once

#include <QString>

class QTableWidget;

// The rows of a site viewer's control table, one site a row with its id in idColumn: finding a
// site's row, making it current, and keeping the colour cells' row numbers after rows moved.
class SiteTableRows
{
public:
    SiteTableRows() = delete;

    // The id of a row; empty outside the table, without a table or without an item.
    static QString idAt(const QTableWidget* table, int row, int idColumn);
    // The first row of the site; -1 when it is not listed.
    static int rowOf(const QTableWidget* table, const QString& id, int idColumn);
    // The site's row made current (in column 0) and selected; false when the site is not listed or
    // its row is current already.
    static bool makeCurrent(QTableWidget* table, const QString& id, int idColumn);
    // The colour cells of the two columns take their rows again.
    static void renumberColorCells(QTableWidget* table, int lineColorColumn, int symbolColorColumn);
};
