/*
 * Tests the SiteTableRows helpers on a QTableWidget that fillRowTable builds with three site rows.
 * In each row, columns 0 to 3 hold curve cells: a check cell, a colour picker, a number and a
 * second colour picker. Columns 4 to 6 hold read-only text cells, with the site id in column 4.
 * The tests check the kind and flags of each cell, the lookup from id to row and back, when
 * makeCurrent moves the current row, and the renumbering of colour pickers after a row is removed.
 * Every test builds its own table, so no state passes from one test to the next.
 */
#include "charts/SiteTableRows.h"
#include "charts/XColorPicker.h"
#include "platform/QtColorPicker.h"

#include <QTableWidget>
#include <QTest>

namespace {
// The text cells start here and the first of them is the site id, so rowOf, idAt and makeCurrent
// are all given this column.
constexpr int RowIdColumn = 4;

// A control table of three sites "11", "12", "13", each with its curve and text cells.
void fillRowTable(QTableWidget& table)
{
    table.setColumnCount(7);
    table.setRowCount(3);
    for (int row = 0; row < 3; ++row) {
        // row % 2 gives the check values 0, 1, 0, and row + 1 gives the numbers 1, 2, 3 in column
        // 2.
        SiteTableRows::fillCurveCells(&table, row, row % 2, QColor(Qt::red), row + 1, QColor(Qt::blue));
        // The ids are "11", "12" and "13", so the row of an id is the id minus 11.
        SiteTableRows::fillTextCells(&table, row, RowIdColumn,
            { QString::number(11 + row), QStringLiteral("Site %1").arg(row), QStringLiteral("-120.5") });
    }
}

// Gives an invalid QColor when the cell holds no XColorPicker, so a comparison with a real colour
// fails instead of dereferencing null.
QColor pickerColor(const QTableWidget& table, int row, int column)
{
    auto* picker = qobject_cast<XColorPicker*>(table.cellWidget(row, column));
    return picker ? picker->m_Picker->currentColor() : QColor();
}
} // namespace

class TestSiteTableRows : public QObject
{
    Q_OBJECT
private slots:
    void curveCells();
    void textCellsAreReadOnly();
    void findsRowsByTheirId_data();
    void findsRowsByTheirId();
    void makeCurrent_data();
    void makeCurrent();
    void colourCellsReportTheirNewRow();
};

void TestSiteTableRows::curveCells()
{
    QTableWidget table;
    fillRowTable(table);
    const QTableWidgetItem* on = table.item(1, 0);
    QVERIFY(on);
    QCOMPARE(on->data(Qt::EditRole).toInt(), 1);
    // The check cell can be ticked but not typed into.
    QVERIFY(on->flags() & Qt::ItemIsUserCheckable);
    QVERIFY(!(on->flags() & Qt::ItemIsEditable));
    QCOMPARE(table.item(0, 0)->data(Qt::EditRole).toInt(), 0);
    QCOMPARE(pickerColor(table, 1, 1), QColor(Qt::red));
    // Row 1 holds row + 1 = 2 as its number.
    QCOMPARE(table.item(1, 2)->text(), QStringLiteral("2"));
    QCOMPARE(pickerColor(table, 1, 3), QColor(Qt::blue));
}

void TestSiteTableRows::textCellsAreReadOnly()
{
    QTableWidget table;
    fillRowTable(table);
    const QStringList expected = { QStringLiteral("13"), QStringLiteral("Site 2"), QStringLiteral("-120.5") };
    for (int i = 0; i < expected.size(); ++i) {
        const QTableWidgetItem* cell = table.item(2, RowIdColumn + i);
        QVERIFY(cell);
        QCOMPARE(cell->text(), expected.at(i));
        // The flags must equal exactly selectable and enabled, so the test also fails if any extra
        // flag such as editable is set.
        QCOMPARE(cell->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    // A filled row is expected to be 26 pixels high.
    QCOMPARE(table.rowHeight(2), 26);
}

void TestSiteTableRows::findsRowsByTheirId_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("row");

    QTest::newRow("first") << "11" << 0;
    QTest::newRow("last") << "13" << 2;
    // Both an id that is not in the table and an empty id give -1.
    QTest::newRow("not listed") << "14" << -1;
    QTest::newRow("empty id") << "" << -1;
}

void TestSiteTableRows::findsRowsByTheirId()
{
    QFETCH(QString, id);
    QFETCH(int, row);
    QTableWidget table;
    fillRowTable(table);
    QCOMPARE(SiteTableRows::rowOf(&table, id, RowIdColumn), row);
    // idAt is checked only for found rows, as the inverse of rowOf.
    if (row >= 0)
        QCOMPARE(SiteTableRows::idAt(&table, row, RowIdColumn), id);
}

void TestSiteTableRows::makeCurrent_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<int>("currentRow");

    // Row 1 (id "12") is made current before each case. makeCurrent returns true only when it
    // moves to a different row, and otherwise the current row stays 1.
    QTest::newRow("another row") << "13" << true << 2;
    QTest::newRow("row current already") << "12" << false << 1;
    QTest::newRow("not listed") << "99" << false << 1;
}

void TestSiteTableRows::makeCurrent()
{
    QFETCH(QString, id);
    QFETCH(bool, moved);
    QFETCH(int, currentRow);
    QTableWidget table;
    // Whole-row selection, so the moved-to row can be checked as selected.
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    fillRowTable(table);
    table.setCurrentCell(1, 0);
    QCOMPARE(SiteTableRows::makeCurrent(&table, id, RowIdColumn), moved);
    QCOMPARE(table.currentRow(), currentRow);
    // Every case keeps column 0 as the current column.
    QCOMPARE(table.currentColumn(), 0);
    if (moved)
        QVERIFY(table.selectionModel()->isRowSelected(currentRow, QModelIndex()));
}

void TestSiteTableRows::colourCellsReportTheirNewRow()
{
    QTableWidget table;
    fillRowTable(table);
    table.removeRow(0);
    // After the removal, each picker's own m_Row and m_Column must match the cell that now holds
    // it. Columns 1 and 3 are the two picker columns.
    SiteTableRows::renumberColorCells(&table, 1, 3);
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int column : { 1, 3 }) {
            auto* picker = qobject_cast<XColorPicker*>(table.cellWidget(row, column));
            QVERIFY(picker);
            QCOMPARE(picker->m_Row, row);
            QCOMPARE(picker->m_Column, column);
        }
    }
}

QTEST_MAIN(TestSiteTableRows)
#include "tst_sitetablerows.moc"
