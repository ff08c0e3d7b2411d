#pragma once

#include <QString>

class QTableWidget;

// Finding rows of a table widget in tests: by the text of a column, and the
// row the selection marks.
class TableLookup
{
public:
    TableLookup() = delete;

    // The first row whose cell in the column holds exactly the text; -1 when none.
    static int rowWithText(const QTableWidget* table, int column, const QString& text);
    // The row of the first selected cell; -1 when nothing is selected.
    static int selectedRow(const QTableWidget* table);
};
