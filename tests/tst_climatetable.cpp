// The climate viewer's data table on the units the local data service defines: the unit rules of
// each kind and unit system, the no-value marks, the time range, the headers and the sort order.
#include "support/WeatherTestService.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "charts/chartOptions.h"
#include "layers/weather/CDTimeSeriesModel.h"
#include "layers/weather/CDTimeSeriesProxyModel.h"
#include "layers/weather/ClimateUnits.h"
#include "service/DBCDTimeSeriesData.h"

#include <QTest>

namespace {

// A made-up value of a series: its value, quality flag and tracking id, one day apart from 2024-01-01.
struct ClimateRow
{
    // Only value, quality flag and tracking id come from the row; fillClimateSeries sets the time
    // from the row's position.
    double value;
    QByteArray quality;
    int tracking;
};

// Local midnight of 2024-01-01 plus day days, converted to milliseconds. Day 4 is 2024-01-05.
double climateDayMs(int day)
{
    return XUtility::dateTimeToSeconds(QDateTime(QDate(2024, 1, 1).addDays(day), QTime(0, 0))) * 1000.0;
}

void fillClimateSeries(DBCDTimeSeriesData& series, const QList<ClimateRow>& rows)
{
    for (int i = 0; i < rows.size(); ++i) {
        // Each record is allocated here and appended to the series' m_Records.
        auto* record = new CDTimeSeriesRecord;
        record->Value = rows.at(i).value;
        record->QualityFlag = rows.at(i).quality;
        record->DataTrackingID = rows.at(i).tracking;
        record->MeasurementDateTime = climateDayMs(i);
        series.m_Records.append(record);
    }
}

chartOptions climateRange(double firstMs, double lastMs)
{
    chartOptions range;
    // The range is given in seconds while record times are in milliseconds, hence the division by
    // 1000.
    range.m_X0 = firstMs / 1000.0;
    range.m_X1 = lastMs / 1000.0;
    return range;
}

QStringList climateColumn(const QAbstractItemModel& model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.data(model.index(row, column)).toString();
    return texts;
}

} // namespace

// One local service serves every test. Each test first sets the user's unit system, which is
// shared app state that the model's conversions read.
class TestClimateTable : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void unitRules_data();
    void unitRules();
    void noValueMarks();
    void serviceSeriesInRange_data();
    void serviceSeriesInRange();
    void headers();
    void sorting_data();
    void sorting();

private:
    WeatherTestService m_Service;
};

void TestClimateTable::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    // Loads the unit lists from the service. The speed-unit list must be filled before the mph
    // rows run.
    m_Service.app->InitializeProjectData();
    QVERIFY(!m_Service.app->m_DBSpeedUnitList.m_IDToName.isEmpty());
}

void TestClimateTable::cleanupTestCase()
{
    // The app is released while the service that provided its data still exists.
    m_Service.app.reset();
}

void TestClimateTable::unitRules_data()
{
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<int>("unitID");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("label");

    // The degree sign is built from U+00B0, so the expected labels do not depend on the source
    // file's encoding.
    const QString degF = QString(QChar(0x00B0)) + "F";
    const QString degC = QString(QChar(0x00B0)) + "C";
    // By these rows, system 1 shows Fahrenheit and system 2 Celsius. For example, 0 °C becomes 32
    // and 100 °C becomes 212.
    QTest::newRow("°C to °F: 0") << 1 << 9 << 0.0 << "32" << degF;
    QTest::newRow("°C to °F: 100") << 1 << 9 << 100.0 << "212" << degF;
    QTest::newRow("K to °F") << 1 << 106 << 273.15 << "32" << degF;
    QTest::newRow("°F stays °F") << 1 << 10 << 71.5 << "71.5" << degF;
    QTest::newRow("°F to °C") << 2 << 10 << 212.0 << "100" << degC;
    QTest::newRow("K to °C") << 2 << 106 << 273.15 << "0" << degC;
    QTest::newRow("°C stays °C") << 2 << 9 << 21.25 << "21.25" << degC;
    QTest::newRow("inches unchanged") << 1 << 93 << 2.5 << "2.5" << "in";
    QTest::newRow("inches to mm") << 2 << 93 << 2.0 << "50.8" << "mm";
    QTest::newRow("mm to inches") << 1 << 105 << 25.4 << "1" << "in";
    QTest::newRow("mph to m/s") << 2 << 304 << 10.0 << "4.4704" << "m/s";
    QTest::newRow("mph unchanged") << 1 << 304 << 12.0 << "12" << "mph";
    // Unit 92 has no metric conversion in the table, so the cell is empty even though the header
    // still reads mm.
    QTest::newRow("a length pair the table lacks: empty") << 2 << 92 << 2.0 << "" << "mm";
    // System 3 converts like system 1 but gets no label, so the header reads "Value []".
    QTest::newRow("unit system 3: US conversion, empty label") << 3 << 9 << 100.0 << "212" << "";
}

void TestClimateTable::unitRules()
{
    QFETCH(int, unitSystem);
    QFETCH(int, unitID);
    QFETCH(double, value);
    QFETCH(QString, shown);
    QFETCH(QString, label);
    m_Service.app->m_UserData->m_UnitSystemID = unitSystem;

    // The label depends only on unitID and the unit system set above.
    QCOMPARE(ClimateUnits::label(unitID), label);
    DBCDTimeSeriesData series(1, 2);
    fillClimateSeries(series, {{value, "", 1}});
    CDTimeSeriesModel model(nullptr, 2, unitID);
    // A range from the record's own time to itself keeps that record, so both ends count as
    // inside.
    const chartOptions range = climateRange(climateDayMs(0), climateDayMs(0));
    model.populate(&series, &range);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.data(model.index(0, CDTimeSeriesModel::ValueColumn)).toString(), shown);
    QCOMPARE(model.headerData(CDTimeSeriesModel::ValueColumn, Qt::Horizontal).toString(),
             QStringLiteral("Value [%1]").arg(label));
}

void TestClimateTable::noValueMarks()
{
    m_Service.app->m_UserData->m_UnitSystemID = 2;
    DBCDTimeSeriesData series(1, 2);
    // In °F to a metric user: the marks are never converted, M hides whatever value it flags.
    fillClimateSeries(series, {{-999999.0, "", 1}, {99999.0, "", 2}, {99999.0, "M", 3}, {212.0, "M", 4},
                               {212.0, "", 5}});
    CDTimeSeriesModel model(nullptr, 2, 10);
    const chartOptions range = climateRange(climateDayMs(0), climateDayMs(4));
    model.populate(&series, &range);
    // -999999 shows empty; 99999 stays unconverted; an M flag empties even 212; a plain 212 °F
    // becomes 100 °C.
    QCOMPARE(climateColumn(model, CDTimeSeriesModel::ValueColumn),
             QStringList({"", "99999", "99999", "", "100"}));
    QCOMPARE(climateColumn(model, CDTimeSeriesModel::QualityFlagColumn), QStringList({"", "", "M", "M", ""}));
    QCOMPARE(model.data(model.index(0, CDTimeSeriesModel::DateTimeColumn)).toString(),
             QStringLiteral("01/01/2024 00:00:00"));
}

void TestClimateTable::serviceSeriesInRange_data()
{
    QTest::addColumn<qint64>("startShiftMs");
    QTest::addColumn<qint64>("endShiftMs");
    QTest::addColumn<QStringList>("values");

    // Moving the start 1 ms later drops the first day, and moving the end 1 ms earlier drops the
    // last, so both range ends are inclusive.
    QTest::newRow("both ends kept") << qint64(0) << qint64(0) << QStringList({"", "99999", "", "p"});
    QTest::newRow("a millisecond inside the first") << qint64(1) << qint64(0) << QStringList({"99999", "", "p"});
    QTest::newRow("a millisecond before the last") << qint64(0) << qint64(-1) << QStringList({"", "99999", ""});
}

void TestClimateTable::serviceSeriesInRange()
{
    QFETCH(qint64, startShiftMs);
    QFETCH(qint64, endShiftMs);
    QFETCH(QStringList, values);
    m_Service.app->m_UserData->m_UnitSystemID = 1;

    // Davis's maximum temperatures of 1 to 4 July 2024: no value, the missing mark, an M value and
    // a provisional value.
    DBCDTimeSeriesData series(1, 2);
    // Downloaded through the local service rather than filled by hand.
    series.run();
    QCOMPARE(series.m_Status, 5);
    CDTimeSeriesModel model(nullptr, 2, 10);
    // The same local-midnight conversion as climateDayMs, applied to July days.
    const auto at = [](int day) {
        return XUtility::dateTimeToSeconds(QDateTime(QDate(2024, 7, day), QTime(0, 0))) * 1000.0;
    };
    const chartOptions range = climateRange(at(1) + startShiftMs, at(4) + endShiftMs);
    model.populate(&series, &range);
    QCOMPARE(model.rowCount(), values.size());
    for (int row = 0; row < values.size(); ++row) {
        const QString shown = model.data(model.index(row, CDTimeSeriesModel::ValueColumn)).toString();
        // The test does not fix the provisional value's number, only that it shows and carries
        // flag P.
        if (values.at(row) == QLatin1String("p")) {
            // The provisional value is shown as delivered, its flag beside it.
            QVERIFY(!shown.isEmpty());
            QCOMPARE(model.data(model.index(row, CDTimeSeriesModel::MeasurementFlagColumn)).toString(),
                     QStringLiteral("P"));
        } else {
            QCOMPARE(shown, values.at(row));
        }
    }
}

void TestClimateTable::headers()
{
    m_Service.app->m_UserData->m_UnitSystemID = 1;
    CDTimeSeriesModel model(nullptr, 1, 93);
    const QStringList expected = {"Measurement DateTime", "Value [in]", "Measurement\nFlag", "Quality\nFlag",
                                  "DataTrackingID"};
    QCOMPARE(model.columnCount(), 5);
    for (int column = 0; column < expected.size(); ++column) {
        QCOMPARE(model.headerData(column, Qt::Horizontal).toString(), expected.at(column));
        QCOMPARE(model.headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString(), expected.at(column));
    }
    // Widths are kept per column; the second half checks that a changed width survives
    // setupColumns.
    QCOMPARE(model.m_ColumnWidths, QList<int>({120, 140, 100, 100, 100}));
    QCOMPARE(model.m_ColumnKinds, QList<int>({5, 5, 5, 5, 5}));

    // A parameter change: the header follows at the next populate, the widths stay.
    model.m_ColumnWidths[1] = 222;
    model.setIDs(2, 10);
    model.setupColumns();
    DBCDTimeSeriesData empty(1, 2);
    // An empty series over any range gives no rows, but still refreshes the header to unit 10's
    // °F.
    const chartOptions range = climateRange(0.0, 1.0);
    model.populate(&empty, &range);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Value [%1F]").arg(QChar(0x00B0)));
    QCOMPARE(model.m_ColumnWidths.at(1), 222);
    QCOMPARE(model.rowCount(), 0);
}

void TestClimateTable::sorting_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("ascending");

    // -999999 shows empty and sorts level with the zero, not below -1. 99999 sorts as a number, at
    // the top.
    QTest::newRow("values: empty cells with the zeros")
        << int(CDTimeSeriesModel::ValueColumn) << QStringList({"-1", "", "0", "5", "99999"});
    // Tracking ids sort as numbers, so 9 comes before 10 and 100 comes last, unlike text order.
    QTest::newRow("tracking ids as numbers")
        << int(CDTimeSeriesModel::DataTrackingColumn) << QStringList({"2", "9", "10", "11", "100"});
}

void TestClimateTable::sorting()
{
    QFETCH(int, column);
    QFETCH(QStringList, ascending);
    m_Service.app->m_UserData->m_UnitSystemID = 1;

    DBCDTimeSeriesData series(1, 1);
    fillClimateSeries(series, {{5.0, "", 10}, {-999999.0, "", 9}, {99999.0, "", 100}, {-1.0, "", 2},
                               {0.0, "", 11}});
    CDTimeSeriesModel model(nullptr, 1, 93);
    const chartOptions range = climateRange(climateDayMs(0), climateDayMs(4));
    model.populate(&series, &range);
    CDTimeSeriesProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.sort(column, Qt::AscendingOrder);
    // The proxy sorts by the model's data; reading back through the proxy gives the sorted view.
    QStringList shown = climateColumn(proxy, column);
    // The empty value and the zero tie; their order among themselves is the proxy's.
    if (column == CDTimeSeriesModel::ValueColumn && shown.value(1) == QLatin1String("0"))
        shown.swapItemsAt(1, 2);
    QCOMPARE(shown, ascending);
}

QTEST_MAIN(TestClimateTable)
#include "tst_climatetable.moc"
