// The GeoTracker groundwater-level viewer's data table: headers and lengths in the user's unit
// system, the time window with its ends, the date and length texts, the sort order and the refusal
// of edits.
#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "charts/chartOptions.h"
#include "layers/envsites/GTGWLModel.h"
#include "layers/envsites/GTGWLProxyModel.h"
#include "service/DBGTGWLElevationData.h"

#include <QTest>

#include <memory>

namespace {

// Milliseconds since the epoch for a local day and time, built from XUtility's seconds. The
// default 09:30 gives every filled record the same time of day, so only the day tells records
// apart.
double gtwlMs(const QDate& day, const QTime& time = QTime(9, 30))
{
    return XUtility::dateTimeToSeconds(QDateTime(day, time)) * 1000.0;
}

// Levels on the given days, elevation 100 + i, tracking id 10 - i (so 10 comes first).
void fillGTWLSeries(DBGTGWLElevationData& series, const QList<QDate>& days)
{
    // The series is filled in the order of the days given, so a caller can pass days out of order
    // and get records that are not sorted by date, as the sorting test does.
    for (int i = 0; i < days.size(); ++i) {
        GTGWLElevationRecord record;
        // The well id is copied from the series so each record belongs to the series it is pushed
        // into.
        record.WellID = series.m_WellID;
        record.GWElevation = 100.0 + i;
        // Depth, ground surface and riser height are the same on every record; only elevation,
        // tracking id and measurement day vary.
        record.DTW = 20.0;
        record.GSElevation = 120.0;
        record.RiserHeight = 1.25;
        record.WellActivity = "Static";
        record.VerticalDatum = "NAVD 88";
        record.MeasurementDateTime = gtwlMs(days.at(i));
        // The survey date is kept at midnight so its text carries the day alone.
        record.SurveyDate = gtwlMs(QDate(2009, 4, 2), QTime(0, 0));
        record.DataTrackingID = 10 - i;
        series.m_Records.push_back(record);
    }
}

// Records hold milliseconds while the window's ends are in seconds, hence the division. A 1 ms
// shift of an end becomes 0.001 s here.
chartOptions gtwlWindow(double firstMs, double lastMs)
{
    chartOptions window;
    window.m_X0 = firstMs / 1000.0;
    window.m_X1 = lastMs / 1000.0;
    return window;
}

// Display-role texts of one column, top row first. Taking a QAbstractItemModel lets the same
// helper read a proxy, and then it sees the proxy's sorted order.
QStringList gtwlColumn(const QAbstractItemModel& model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.data(model.index(row, column)).toString();
    return texts;
}

// Horizontal header texts in column order, display role.
QStringList gtwlHeaders(const QAbstractItemModel& model)
{
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column)
        texts << model.headerData(column, Qt::Horizontal).toString();
    return texts;
}

} // namespace

// Each test builds its own model and series. init and cleanup wrap every test in a fresh
// application object, so the conversion table and unit system never carry over from one test to
// the next.
class TestGTWLTable : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void columns();
    void unitSystems_data();
    void unitSystems();
    void windowEnds_data();
    void windowEnds();
    void texts();
    void sorting_data();
    void sorting();
    void noEdits();
    void emptySeries();

private:
    // Owns the application data for one test; reset in cleanup.
    std::unique_ptr<GAppData> m_App;
};

void TestGTWLTable::init()
{
    m_App = std::make_unique<GAppData>();
    // Unit system 1 is the default here; the tests that need another one set it themselves.
    g_CurrentUser->m_UnitSystemID = 1;
    // Length factors between units 85 and 86, one for each direction. Traced: 100 × 0.3048 = 30.48
    // and 100 × 3.2808 = 328.08, the two converted rows of unitSystems.
    m_App->m_DBUnitConversionTable.m_Factors = { { { 85, 86 }, 0.3048 }, { { 86, 85 }, 3.2808 } };
}

void TestGTWLTable::cleanup()
{
    m_App.reset();
}

void TestGTWLTable::columns()
{
    GTGWLModel model;
    // Nine columns, each with its width and kind; no column has a header tooltip.
    QCOMPARE(model.columnCount(), 9);
    QCOMPARE(model.m_ColumnWidths, QList<int>({ 120, 140, 140, 100, 100, 140, 100, 100, 100 }));
    QCOMPARE(model.m_ColumnKinds, QList<int>({ 5, 5, 5, 5, 5, 5, 5, 5, 5 }));
    QVERIFY(model.m_HeaderToolTips.isEmpty());
    // Rows have no vertical header text.
    QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
}

void TestGTWLTable::unitSystems_data()
{
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<int>("seriesUnit");
    QTest::addColumn<QString>("unitText");
    QTest::addColumn<QString>("elevation");
    QTest::newRow("metres from feet") << 2 << 85 << "[m]" << "30.48";
    QTest::newRow("metres kept") << 2 << 86 << "[m]" << "100.00";
    QTest::newRow("feet kept") << 1 << 85 << "[ft]" << "100.00";
    QTest::newRow("feet from metres") << 1 << 86 << "[ft]" << "328.08";
    // Unit system 3 shows the [ft] suffix and leaves a stored 100 unconverted.
    QTest::newRow("other system unconverted") << 3 << 86 << "[ft]" << "100.00";
    // The conversion table has no pair for unit 70: no length is shown rather than a negated one.
    QTest::newRow("no unit pair") << 2 << 70 << "[m]" << "";
}

void TestGTWLTable::unitSystems()
{
    QFETCH(int, unitSystem);
    QFETCH(int, seriesUnit);
    QFETCH(QString, unitText);
    QFETCH(QString, elevation);
    // The model is built before the unit system is set. Headers and lengths therefore have to
    // follow the unit system in force at populate or header time, not at construction.
    GTGWLModel model;
    g_CurrentUser->m_UnitSystemID = unitSystem;
    DBGTGWLElevationData series(7001, seriesUnit);
    fillGTWLSeries(series, { QDate(2015, 3, 2) });
    // 0 to 1e13 ms is 0 to 1e10 s, wide enough to hold every filled record.
    const chartOptions window = gtwlWindow(0.0, 1e13);
    model.populate(&series, &window);
    QCOMPARE(gtwlHeaders(model),
        QStringList({ "GWL Measurement Date", "GWL Elevation " + unitText, "Depth (RP to GWL) " + unitText,
            "Well Activity", "GS Datum", "GS Elevation " + unitText, "Riser height " + unitText, "GS Survey Date",
            "DataTrackingID" }));
    // The single record's elevation (100 + 0), shown with two decimals once converted.
    QCOMPARE(gtwlColumn(model, GTGWLModel::ElevationColumn), QStringList({ elevation }));
}

void TestGTWLTable::windowEnds_data()
{
    // The shifts are in milliseconds and are added to the first and last records' own times to
    // form the window.
    QTest::addColumn<double>("firstShift");
    QTest::addColumn<double>("lastShift");
    QTest::addColumn<int>("rows");
    // The window's ends are inclusive: with both ends on records all three rows show, and moving
    // either end 1 ms inward drops that end's record.
    QTest::newRow("both ends on levels") << 0.0 << 0.0 << 3;
    QTest::newRow("start 1 ms late") << 1.0 << 0.0 << 2;
    QTest::newRow("end 1 ms early") << 0.0 << -1.0 << 2;
}

void TestGTWLTable::windowEnds()
{
    QFETCH(double, firstShift);
    QFETCH(double, lastShift);
    QFETCH(int, rows);
    DBGTGWLElevationData series(7001, 85);
    fillGTWLSeries(series, { QDate(2015, 3, 2), QDate(2015, 6, 2), QDate(2015, 9, 2) });
    GTGWLModel model;
    const chartOptions window = gtwlWindow(series.m_Records.front().MeasurementDateTime + firstShift,
        series.m_Records.back().MeasurementDateTime + lastShift);
    model.populate(&series, &window);
    QCOMPARE(model.rowCount(), rows);
}

void TestGTWLTable::texts()
{
    DBGTGWLElevationData series(7001, 85);
    fillGTWLSeries(series, { QDate(2015, 3, 2) });
    // A time with seconds is set so the date text is seen to carry hours, minutes and seconds.
    series.m_Records.front().MeasurementDateTime = gtwlMs(QDate(2015, 3, 2), QTime(14, 30, 5));
    // Three decimals are stored so the text is seen rounded to two, as "12.35".
    series.m_Records.front().DTW = 12.345;
    GTGWLModel model;
    const chartOptions window = gtwlWindow(0.0, 1e13);
    model.populate(&series, &window);
    QStringList row;
    for (int column = 0; column < model.columnCount(); ++column)
        row << model.data(model.index(0, column)).toString();
    // Dates are month first; lengths use two decimals; the tracking id is the first record's 10.
    QCOMPARE(row, QStringList({ "03/02/2015 14:30:05", "100.00", "12.35", "Static", "NAVD 88", "120.00", "1.25",
        "04/02/2009", "10" }));
    // The edit role keeps the stored millisecond value.
    QCOMPARE(model.data(model.index(0, 0), Qt::EditRole).toDouble(), series.m_Records.front().MeasurementDateTime);
}

void TestGTWLTable::sorting_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("ascending");
    // Month-first texts would put 01/05/2020 before 12/20/2019; tracking ids as text would put 10 first.
    QTest::newRow("dates across years") << int(GTGWLModel::DateColumn)
        << QStringList({ "12/20/2019 09:30:00", "01/05/2020 09:30:00", "02/01/2021 09:30:00" });
    // The three records get tracking ids 10, 9 and 8.
    QTest::newRow("tracking ids as numbers") << int(GTGWLModel::TrackingColumn) << QStringList({ "8", "9", "10" });
}

void TestGTWLTable::sorting()
{
    QFETCH(int, column);
    QFETCH(QStringList, ascending);
    DBGTGWLElevationData series(7001, 85);
    // Days filled out of date order; by date the ascending order is the second, first, third
    // record.
    fillGTWLSeries(series, { QDate(2020, 1, 5), QDate(2019, 12, 20), QDate(2021, 2, 1) });
    GTGWLModel model;
    const chartOptions window = gtwlWindow(0.0, 1e13);
    model.populate(&series, &window);
    // The proxy supplies the order; the source model keeps its own row order.
    GTGWLProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.sort(column, Qt::AscendingOrder);
    QCOMPARE(gtwlColumn(proxy, column), ascending);
    // Descending must be the exact reverse of ascending, so ties or text comparison would show up
    // here.
    proxy.sort(column, Qt::DescendingOrder);
    std::reverse(ascending.begin(), ascending.end());
    QCOMPARE(gtwlColumn(proxy, column), ascending);
}

void TestGTWLTable::noEdits()
{
    DBGTGWLElevationData series(7001, 85);
    fillGTWLSeries(series, { QDate(2015, 3, 2) });
    GTGWLModel model;
    const chartOptions window = gtwlWindow(0.0, 1e13);
    model.populate(&series, &window);
    // Every column refuses the edit, and its edit-role value afterwards equals the value read
    // before.
    for (int column = 0; column < model.columnCount(); ++column) {
        const QModelIndex index = model.index(0, column);
        const QVariant before = model.data(index, Qt::EditRole);
        QVERIFY(!model.setData(index, QStringLiteral("7"), Qt::EditRole));
        QCOMPARE(model.data(index, Qt::EditRole), before);
    }
}

// A series with no records still yields the full header set in the current unit system.
void TestGTWLTable::emptySeries()
{
    g_CurrentUser->m_UnitSystemID = 2;
    DBGTGWLElevationData series(7001, 85);
    GTGWLModel model;
    const chartOptions window = gtwlWindow(0.0, 1e13);
    model.populate(&series, &window);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 9);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("GWL Elevation [m]"));
    // Null series and window leave the model empty.
    model.populate(nullptr, nullptr);
    QCOMPARE(model.rowCount(), 0);
}

QTEST_MAIN(TestGTWLTable)
#include "tst_gtwltable.moc"
