/*
 * Turns the cells of selection tables into string lists that tests compare.
 */
#include "support/SelectionTableText.h"

#include <QTableWidget>

#include <algorithm>

QStringList SelectionTableText::column(const QTableWidget* table, int index)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts << (table->item(row, index) ? table->item(row, index)->text() : QStringLiteral("<none>"));
    return texts;
}

QStringList SelectionTableText::numericallySorted(QStringList ids)
{
    // toInt gives 0 for a text that is not a number, so such texts sort as id 0; std::sort is not
    // stable, so equal ids may come out in any order.
    std::sort(ids.begin(), ids.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    return ids;
}
