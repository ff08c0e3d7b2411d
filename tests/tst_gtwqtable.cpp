// The GeoTracker water-quality viewer's data table: columns, the time range with its ends, the
// result and date texts, every unit listed, the sort order and the refusal of edits.
#include "app/XUtility.h"
#include "charts/chartOptions.h"
#include "layers/envsites/GTGWQModel.h"
#include "layers/envsites/GTGWQProxyModel.h"
#include "service/DBGTGWQData.h"

#include <QTest>

namespace {

// One water-quality record as the filler takes it: result value, unit text and tracking id.
struct GTWQRow
{
    double result;
    QString unit;
    int tracking;
};

// Milliseconds at 09:30 on the base day plus the given number of days; record i of a filled series
// sits on day i.
double gtwqDayMs(int day)
{
    return XUtility::dateTimeToSeconds(QDateTime(QDate(2005, 7, 14).addDays(day), QTime(9, 30))) * 1000.0;
}

void fillGTWQSeries(DBGTGWQData& series, const QList<GTWQRow>& rows)
{
    // Row order sets the day, so the rows' position alone decides the date order of the records.
    for (int i = 0; i < rows.size(); ++i) {
        GTGWQRecord record;
        record.WellID = series.m_WellID;
        record.ParValue = rows.at(i).result;
        record.Unit = rows.at(i).unit;
        // Qualifier and analysis method are the same on every record.
        record.Qualifier = QStringLiteral("=");
        record.AnalysisMethodCode = QStringLiteral("E200.8");
        record.DataTrackingID = rows.at(i).tracking;
        record.MeasurementDateTime = gtwqDayMs(i);
        series.m_Records.push_back(record);
    }
}

// The range's ends are kept in seconds, while records hold milliseconds.
chartOptions gtwqRange(double firstMs, double lastMs)
{
    chartOptions range;
    range.m_X0 = firstMs / 1000.0;
    range.m_X1 = lastMs / 1000.0;
    return range;
}

// Display-role texts of one column; used on the proxy too, where it returns the sorted order.
QStringList gtwqColumn(const QAbstractItemModel& model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.data(model.index(row, column)).toString();
    return texts;
}

} // namespace

// No init or cleanup: each test builds its own series, model and range.
class TestGTWQTable : public QObject
{
    Q_OBJECT
private slots:
    void columns();
    void rangeEnds_data();
    void rangeEnds();
    void texts();
    void sorting_data();
    void sorting();
    void noEdits();
};

void TestGTWQTable::columns()
{
    GTGWQModel model;
    // The columns have to be set up, and succeed, before count and headers are read.
    QVERIFY(model.InitColumns());
    QCOMPARE(model.columnCount(), 6);
    const QStringList headers = {"GWQ Log Date", "Test Result", "Qualifier", "Unit", "Analysis Method",
                                 "DataTrackingID"};
    for (int column = 0; column < headers.size(); ++column)
        QCOMPARE(model.headerData(column, Qt::Horizontal).toString(), headers.at(column));
    // Rows have no vertical header text.
    QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
    QCOMPARE(model.m_ColumnWidths, QList<int>({120, 120, 120, 80, 80, 80}));
    QCOMPARE(model.m_ColumnKinds, QList<int>({5, 5, 5, 5, 5, 5}));
    // A null series and range leave the model with no rows.
    model.setSeries(nullptr, nullptr);
    QCOMPARE(model.rowCount(), 0);
}

void TestGTWQTable::rangeEnds_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QStringList>("trackings");

    // Records lie on days 0 to 4 with tracking ids 10 to 14, so days 1 to 3 give ids 11, 12 and
    // 13: both ends of the range are kept.
    QTest::newRow("both ends listed") << 1 << 3 << QStringList({"11", "12", "13"});
    QTest::newRow("one day") << 2 << 2 << QStringList({"12"});
    // A range past every record gives an empty column.
    QTest::newRow("nothing in range") << 10 << 20 << QStringList();
}

void TestGTWQTable::rangeEnds()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QStringList, trackings);

    // The series takes the well id and the analyte name.
    DBGTGWQData series(7002, QStringLiteral("Arsenic"));
    fillGTWQSeries(series, {{1, "ug/L", 10}, {2, "mg/L", 11}, {3, "ug/L", 12}, {4, "mg/L", 13}, {5, "ug/L", 14}});
    GTGWQModel model;
    const chartOptions range = gtwqRange(gtwqDayMs(first), gtwqDayMs(last));
    model.setSeries(&series, &range);
    QCOMPARE(gtwqColumn(model, GTGWQModel::TrackingColumn), trackings);
    // The model keeps the series pointer it was given, even when no record falls in the range.
    QCOMPARE(model.m_Series, &series);
}

void TestGTWQTable::texts()
{
    DBGTGWQData series(7002, QStringLiteral("4,4'-DDT"));
    fillGTWQSeries(series, {{0.12345, "ug/L", 1}, {1234567.8, "mg/L", 2}, {12.5, "ng/L", 3}});
    GTGWQModel model;
    // Days 0 to 2 cover all three records.
    const chartOptions range = gtwqRange(gtwqDayMs(0), gtwqDayMs(2));
    model.setSeries(&series, &range);
    // The date column shows the day alone, month first, without the time.
    QCOMPARE(gtwqColumn(model, GTGWQModel::DateColumn), QStringList({"07/14/2005", "07/15/2005", "07/16/2005"}));
    // The result texts as formatted for a small value, a large value and a plain one.
    QCOMPARE(gtwqColumn(model, GTGWQModel::ResultColumn), QStringList({"0.123", "1.23457e+06", "12.5"}));
    // Every unit is listed, not only the chart's.
    QCOMPARE(gtwqColumn(model, GTGWQModel::UnitColumn), QStringList({"ug/L", "mg/L", "ng/L"}));
    QCOMPARE(gtwqColumn(model, GTGWQModel::QualifierColumn), QStringList({"=", "=", "="}));
    QCOMPARE(gtwqColumn(model, GTGWQModel::MethodColumn), QStringList({"E200.8", "E200.8", "E200.8"}));
    // The edit role keeps the stored values.
    QCOMPARE(model.data(model.index(0, GTGWQModel::ResultColumn), Qt::EditRole).toDouble(), 0.12345);
    QCOMPARE(model.data(model.index(1, GTGWQModel::DateColumn), Qt::EditRole).toDouble(), gtwqDayMs(1));
}

void TestGTWQTable::sorting_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<QStringList>("trackings");

    // Results 9, 10, 100, 2, 11 on days 0..4.
    QTest::newRow("results ascending, 10 after 9")
        << int(GTGWQModel::ResultColumn) << Qt::AscendingOrder << QStringList({"4", "1", "2", "5", "3"});
    QTest::newRow("results descending")
        << int(GTGWQModel::ResultColumn) << Qt::DescendingOrder << QStringList({"3", "5", "2", "1", "4"});
    QTest::newRow("dates ascending")
        << int(GTGWQModel::DateColumn) << Qt::AscendingOrder << QStringList({"1", "2", "3", "4", "5"});
    QTest::newRow("dates descending")
        << int(GTGWQModel::DateColumn) << Qt::DescendingOrder << QStringList({"5", "4", "3", "2", "1"});
}

void TestGTWQTable::sorting()
{
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    QFETCH(QStringList, trackings);

    DBGTGWQData series(7002, QStringLiteral("Arsenic"));
    fillGTWQSeries(series, {{9, "ug/L", 1}, {10, "ug/L", 2}, {100, "ug/L", 3}, {2, "ug/L", 4}, {11, "ug/L", 5}});
    GTGWQModel model;
    // Days 0 to 4 hold all five records.
    const chartOptions range = gtwqRange(gtwqDayMs(0), gtwqDayMs(4));
    model.setSeries(&series, &range);
    GTGWQProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.sort(column, order);
    // The tracking ids are read through the proxy, whichever column was sorted, so they show the
    // row order.
    QCOMPARE(gtwqColumn(proxy, GTGWQModel::TrackingColumn), trackings);
}

void TestGTWQTable::noEdits()
{
    DBGTGWQData series(7002, QStringLiteral("Arsenic"));
    fillGTWQSeries(series, {{9, "ug/L", 1}});
    GTGWQModel model;
    const chartOptions range = gtwqRange(gtwqDayMs(0), gtwqDayMs(0));
    model.setSeries(&series, &range);
    // Every column is checked, by the model's own column count constant.
    for (int column = 0; column < GTGWQModel::ColumnCount; ++column) {
        const QModelIndex index = model.index(0, column);
        // No cell is flagged editable, and setData refuses a value in each.
        QVERIFY(!(model.flags(index) & Qt::ItemIsEditable));
        QVERIFY(!model.setData(index, QStringLiteral("5"), Qt::EditRole));
    }
    // After all the refused edits the result still shows its stored 9.
    QCOMPARE(model.data(model.index(0, GTGWQModel::ResultColumn)).toString(), QStringLiteral("9"));
}

QTEST_MAIN(TestGTWQTable)
#include "tst_gtwqtable.moc"
