// Finding and making current the site rows of a viewer's control table.
#include "charts/SiteTableRows.h"

#include "charts/XColorPicker.h"

#include <QTableWidget>

QString SiteTableRows::idAt(const QTableWidget* table, int row, int idColumn)
{
    if (!table || row < 0 || row >= table->rowCount())
        return QString();
    const QTableWidgetItem* cell = table->item(row, idColumn);
    return cell ? cell->text() : QString();
}

int SiteTableRows::rowOf(const QTableWidget* table, const QString& id, int idColumn)
{
    for (int row = 0; table && row < table->rowCount(); ++row) {
        if (idAt(table, row, idColumn) == id)
            return row;
    }
    return -1;
}

bool SiteTableRows::makeCurrent(QTableWidget* table, const QString& id, int idColumn)
{
    const int row = rowOf(table, id, idColumn);
    if (row < 0 || row == table->currentRow())
        return false;
    table->setCurrentCell(row, 0);
    table->selectRow(row);
    return true;
}

void SiteTableRows::renumberColorCells(QTableWidget* table, int lineColorColumn, int symbolColorColumn)
{
    for (int row = 0; table && row < table->rowCount(); ++row) {
        for (int column : { lineColorColumn, symbolColorColumn }) {
            if (auto* cell = qobject_cast<XColorPicker*>(table->cellWidget(row, column)))
                cell->m_Row = row;
        }
    }
}
