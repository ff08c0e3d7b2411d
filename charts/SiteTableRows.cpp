// Finding and making current the site rows of a viewer's control table.
#include "charts/SiteTableRows.h"

#include "charts/QInt32Item.h"
#include "charts/XColorPicker.h"

#include <QTableWidget>

QString SiteTableRows::idAt(const QTableWidget* table, int row, int idColumn)
{
    // idColumn is not range-checked; an out-of-range column has no item and so gives an empty id.
    if (!table || row < 0 || row >= table->rowCount())
        return QString();
    const QTableWidgetItem* cell = table->item(row, idColumn);
    return cell ? cell->text() : QString();
}

int SiteTableRows::rowOf(const QTableWidget* table, const QString& id, int idColumn)
{
    // A null table ends the loop at once and gives -1. An empty id matches the first row whose id
    // cell is missing or empty.
    for (int row = 0; table && row < table->rowCount(); ++row) {
        if (idAt(table, row, idColumn) == id)
            return row;
    }
    return -1;
}

bool SiteTableRows::makeCurrent(QTableWidget* table, const QString& id, int idColumn)
{
    const int row = rowOf(table, id, idColumn);
    // rowOf answers -1 for a null table, so currentRow() is only reached when there is a table.
    if (row < 0 || row == table->currentRow())
        return false;
    // The current cell goes to column 0 whatever idColumn is.
    table->setCurrentCell(row, 0);
    table->selectRow(row);
    return true;
}

void SiteTableRows::renumberColorCells(QTableWidget* table, int lineColorColumn, int symbolColorColumn)
{
    for (int row = 0; table && row < table->rowCount(); ++row) {
        for (int column : { lineColorColumn, symbolColorColumn }) {
            // Each colour picker keeps its own row number, which goes stale after a sort or a
            // removal; each number is rewritten from the cell's present row, and widgets of other
            // types are left alone.
            if (auto* cell = qobject_cast<XColorPicker*>(table->cellWidget(row, column)))
                cell->m_Row = row;
        }
    }
}

void SiteTableRows::fillStyleCells(QTableWidget* table, int row, int shown, const QColor& color, int symbol)
{
    auto* on = new QInt32Item(shown, QString());
    on->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    table->setItem(row, 0, on);
    // The picker is told its row and column here; renumberColorCells later refreshes that row
    // number.
    auto* picker = new XColorPicker(table, row, 1);
    picker->setColor(color);
    table->setCellWidget(row, 1, picker);
    table->setItem(row, 2, new QTableWidgetItem(QString::number(symbol)));
}

void SiteTableRows::fillCurveCells(QTableWidget* table, int row, int shown, const QColor& line, int symbol,
                                   const QColor& fill)
{
    fillStyleCells(table, row, shown, line, symbol);
    auto* fillPicker = new XColorPicker(table, row, 3);
    fillPicker->setColor(fill);
    table->setCellWidget(row, 3, fillPicker);
}

void SiteTableRows::fillTextCells(QTableWidget* table, int row, int firstColumn, const QStringList& texts)
{
    for (int i = 0; i < texts.size(); ++i) {
        auto* cell = new QTableWidgetItem(texts.at(i));
        cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        table->setItem(row, firstColumn + i, cell);
    }
    table->setRowHeight(row, 26);
}
