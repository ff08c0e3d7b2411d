#pragma once

#include <QStringList>

class QTableWidget;

// What the site tables of the selection dialogs show, for comparing: a column's texts in row
// order, and ids in numeric order.
class SelectionTableText
{
public:
    SelectionTableText() = delete;

    // The texts of a column, row by row; "<none>" for a row without a cell.
    static QStringList column(const QTableWidget* table, int index);
    static QStringList numericallySorted(QStringList ids);
};
