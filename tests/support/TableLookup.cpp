// Row look-ups in table widgets for tests.
#include "support/TableLookup.h"

#include <QTableWidget>

int TableLookup::rowWithText(const QTableWidget* table, int column, const QString& text)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        // Rows whose cell has no item are skipped rather than compared.
        if (table->item(row, column) && table->item(row, column)->text() == text)
            return row;
    }
    return -1;
}

int TableLookup::selectedRow(const QTableWidget* table)
{
    const QList<QTableWidgetItem*> items = table->selectedItems();
    // The row of whichever item selectedItems() lists first.
    return items.isEmpty() ? -1 : items.first()->row();
}
