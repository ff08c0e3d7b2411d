/*
 * Checks that NumericSortProxyModel orders a column by the number held in a paired key column, and
 * orders a column with no pair by its text. Each row of sortsByKeyColumn_data names a column and
 * the expected ascending order of the name column. sortsByKeyColumn builds three rows and wraps
 * them in a proxy that maps value to itself, date to seconds and seconds to itself. It then sorts
 * the chosen column both ways and reads the names back through the proxy.
 */
#include "framework/NumericSortProxyModel.h"

#include <QStandardItemModel>
#include <QTest>

#include <algorithm>

class TestNumericSortProxy : public QObject
{
    Q_OBJECT
private slots:
    void sortsByKeyColumn_data();
    void sortsByKeyColumn();
};

namespace {
enum Column { NameColumn, ValueColumn, DateColumn, SecondsColumn, ColumnCount };

// One row: a name, a value shown as text with its number behind it, and a
// date text whose order is that of the seconds in the last column.
void appendRow(QStandardItemModel& model, const QString& name, double value, const QString& date, double seconds)
{
    QList<QStandardItem*> row;
    row << new QStandardItem(name);
    auto* valueItem = new QStandardItem(QString::number(value));
    valueItem->setData(value, Qt::EditRole);
    row << valueItem;
    row << new QStandardItem(date);
    auto* secondsItem = new QStandardItem(QString::number(seconds));
    secondsItem->setData(seconds, Qt::EditRole);
    row << secondsItem;
    model.appendRow(row);
}
} // namespace

void TestNumericSortProxy::sortsByKeyColumn_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("ascendingNames");

    // Texts "10" < "9" and "02/..." < "12/..." read the other way round.
    QTest::newRow("value by its number") << int(ValueColumn) << QStringList { "b", "c", "a" };
    // The date texts alone would give a, b, c; the seconds 200, 1000 and 90 give c, a, b.
    QTest::newRow("date by the seconds of its row") << int(DateColumn) << QStringList { "c", "a", "b" };
    QTest::newRow("seconds by number") << int(SecondsColumn) << QStringList { "c", "a", "b" };
    QTest::newRow("unlisted column as text") << int(NameColumn) << QStringList { "a", "b", "c" };
}

void TestNumericSortProxy::sortsByKeyColumn()
{
    QFETCH(int, column);
    QFETCH(QStringList, ascendingNames);

    QStandardItemModel model(0, ColumnCount);
    appendRow(model, QStringLiteral("a"), 10.0, QStringLiteral("02/01/2010"), 200.0);
    appendRow(model, QStringLiteral("b"), -1.5, QStringLiteral("11/03/2010"), 1000.0);
    appendRow(model, QStringLiteral("c"), 9.0, QStringLiteral("12/05/2009"), 90.0);
    NumericSortProxyModel proxy(
        { { ValueColumn, ValueColumn }, { DateColumn, SecondsColumn }, { SecondsColumn, SecondsColumn } }, nullptr);
    proxy.setSourceModel(&model);

    // Reads the names through the proxy, so they come out in the proxy's sorted order.
    auto names = [&proxy]() {
        QStringList texts;
        for (int row = 0; row < proxy.rowCount(); ++row)
            texts << proxy.index(row, NameColumn).data().toString();
        return texts;
    };
    proxy.sort(column, Qt::AscendingOrder);
    QCOMPARE(names(), ascendingNames);
    proxy.sort(column, Qt::DescendingOrder);
    // Reversing the expected list only works for the descending check because no two rows share a
    // key, so tie order never matters.
    std::reverse(ascendingNames.begin(), ascendingNames.end());
    QCOMPARE(names(), ascendingNames);
}

QTEST_MAIN(TestNumericSortProxy)
#include "tst_numericsortproxy.moc"
