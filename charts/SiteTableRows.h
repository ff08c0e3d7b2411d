#pragma once

#include <QString>
#include <QStringList>

class QColor;
class QTableWidget;

// The rows of a site viewer's control table, one site a row with its id in idColumn: filling a
// site's cells, finding its row, making it current, and keeping the colour cells' row numbers after
// rows moved.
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
    // The style cells of columns 0 to 2: the "On" box (checkable, not editable), the colour
    // picker and the symbol number.
    static void fillStyleCells(QTableWidget* table, int row, int shown, const QColor& color, int symbol);
    // The curve cells of columns 0 to 3: the style cells with the line colour, and the
    // symbol-colour picker.
    static void fillCurveCells(QTableWidget* table, int row, int shown, const QColor& line, int symbol,
                               const QColor& fill);
    // Read-only texts from firstColumn on; the row 26 pixels high.
    static void fillTextCells(QTableWidget* table, int row, int firstColumn, const QStringList& texts);
    // The colour cells of the two columns take their rows again.
    static void renumberColorCells(QTableWidget* table, int lineColorColumn, int symbolColorColumn);
};
