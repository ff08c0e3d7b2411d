// The NWIS groundwater-level viewer's data table: columns and tool tips,
// values in the user's unit system (and none without a unit factor; the
// stream-flow viewer's table with its flow units beside it), the
// chart's time range with its ends, appending and clearing, the cell texts,
// the sort order of times and values, and the refusal of edits.
#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "charts/chartOptions.h"
#include "layers/nwis/NWISFlowModel.h"
#include "layers/nwis/NWISGWLModel.h"
#include "layers/nwis/NWISGWLProxyModel.h"
#include "layers/nwis/NWISTimeSeries.h"

#include <QTest>

#include <memory>

namespace {

// A daily series of the site with the values on the days, at 10:15:30.
std::unique_ptr<NWISTimeSeries> nwisSeries(const QString& statistic, const QList<QDate>& days,
    const QList<double>& values)
{
    // Records are appended in the order given, not sorted; the sorting test relies on this to hand
    // the proxy unordered days.
    auto series = std::make_unique<NWISTimeSeries>(QStringLiteral("385400121300001"),
        QStringLiteral("010N003E06C001M"), QStringLiteral("72019"), statistic, NWISTimeSeries::DailyValues);
    for (int i = 0; i < days.size(); ++i) {
        NWISTimeSeriesRecord record;
        // The fixed time 10:15:30 matches nwisWindow, so a window end can fall exactly on a
        // record.
        record.m_DateTime = QDateTime(days.at(i), QTime(10, 15, 30));
        record.m_Value = values.at(i);
        series->m_Records.append(record);
    }
    return series;
}

chartOptions nwisWindow(const QDate& first, const QDate& last)
{
    chartOptions window;
    // One unit of m_X0 and m_X1 is one second, as late.m_X0 += 1.0 in rangeEndsAndAppending relies
    // on.
    window.m_X0 = XUtility::dateTimeToSeconds(QDateTime(first, QTime(10, 15, 30)));
    window.m_X1 = XUtility::dateTimeToSeconds(QDateTime(last, QTime(10, 15, 30)));
    return window;
}

QStringList nwisColumn(const QAbstractItemModel& model, int column)
{
    QStringList texts;
    // Reads each row's display text in the model's current order, so for a proxy it gives the
    // sorted order.
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.data(model.index(row, column)).toString();
    return texts;
}

} // namespace

class TestNWISGWLTable : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void columns();
    void unitSystems_data();
    void unitSystems();
    void rangeEndsAndAppending();
    void texts();
    void sorting_data();
    void sorting();
    void noEdits();

private:
    // Application data is made anew for each test, so clearing its factor table does not reach the
    // next test.
    std::unique_ptr<GAppData> m_App;
};

void TestNWISGWLTable::init()
{
    m_App = std::make_unique<GAppData>();
    // Each test starts in unit system 1. With these factors, 100 × 0.3048 gives the 30.48 of the
    // metres row, and 100 × 0.0283168 gives 2.83168, shown as "2.832" in the flow row.
    g_CurrentUser->m_UnitSystemID = 1;
    m_App->m_DBUnitConversionTable.m_Factors
        = { { { 85, 86 }, 0.3048 }, { { 86, 85 }, 3.2808 }, { { 16, 81 }, 0.0283168 } };
}

void TestNWISGWLTable::cleanup()
{
    m_App.reset();
}

void TestNWISGWLTable::columns()
{
    NWISGWLModel model;
    const QStringList headers { "Site ID", "Site Name", "Statistic Code", "Measurement Date/Time",
        "Measured Value [ft]" };
    QCOMPARE(model.columnCount(), 5);
    QCOMPARE(model.m_ColumnWidths, QList<int>({ 120, 120, 200, 160, 120 }));
    QCOMPARE(model.m_ColumnKinds, QList<int>({ 5, 5, 5, 5, 5 }));
    for (int column = 0; column < 5; ++column) {
        QCOMPARE(model.headerData(column, Qt::Horizontal).toString(), headers.at(column));
        QCOMPARE(model.headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString(), headers.at(column));
    }
    // Only horizontal headers with a valid section have data; a vertical or negative section gives
    // an invalid variant.
    QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
    QVERIFY(!model.headerData(-1, Qt::Horizontal).isValid());
}

void TestNWISGWLTable::unitSystems_data()
{
    QTest::addColumn<bool>("flow");
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<bool>("unitPairKnown");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QStringList>("values");

    // The values are the texts of the two rows, 100 and the no-data value -999999.
    QTest::newRow("feet") << false << 1 << true << "Measured Value [ft]" << QStringList { "100", "-999999" };
    // The no-data value stays as stored: no factor turns it into a plausible level.
    QTest::newRow("metres") << false << 2 << true << "Measured Value [m]" << QStringList { "30.48", "-999999" };
    // A metric user without the feet-to-metres factor sees no number rather than feet under "[m]".
    QTest::newRow("metres without a factor") << false << 2 << false << "Measured Value [m]"
                                             << QStringList { "", "-999999" };
    QTest::newRow("flow in cfs") << true << 1 << true << "Measured Value [cfs]" << QStringList { "100", "-999999" };
    // Cubic feet per second to cubic metres per second, not the lengths' pair.
    QTest::newRow("flow in m^3/s") << true << 2 << true << "Measured Value [m^3/s]"
                                   << QStringList { "2.832", "-999999" };
    QTest::newRow("flow without a factor") << true << 2 << false << "Measured Value [m^3/s]"
                                           << QStringList { "", "-999999" };
}

void TestNWISGWLTable::unitSystems()
{
    QFETCH(bool, flow);
    QFETCH(int, unitSystem);
    QFETCH(bool, unitPairKnown);
    QFETCH(QString, header);
    QFETCH(QStringList, values);

    g_CurrentUser->m_UnitSystemID = unitSystem;
    // Clearing the whole table leaves no factor for any unit pair.
    if (!unitPairKnown)
        m_App->m_DBUnitConversionTable.m_Factors.clear();
    // The no-data value is listed like any value.
    const auto series = nwisSeries(QStringLiteral("00003"), { QDate(2010, 1, 1), QDate(2010, 1, 2) }, { 100.0, -999999.0 });
    // Both models are used through NWISSeriesModel, whose ValueColumn index they share.
    std::unique_ptr<NWISSeriesModel> model;
    if (flow)
        model = std::make_unique<NWISFlowModel>();
    else
        model = std::make_unique<NWISGWLModel>();
    // The header is checked before and after appending, so it follows the unit system alone and
    // not the data.
    QCOMPARE(model->headerData(NWISSeriesModel::ValueColumn, Qt::Horizontal).toString(), header);
    const chartOptions window = nwisWindow(QDate(2000, 1, 1), QDate(2020, 1, 1));
    model->AppendSeries(series.get(), &window, true);
    QCOMPARE(model->headerData(NWISSeriesModel::ValueColumn, Qt::Horizontal).toString(), header);
    QCOMPARE(model->headerData(NWISSeriesModel::ValueColumn, Qt::Horizontal, Qt::ToolTipRole).toString(), header);
    QCOMPARE(nwisColumn(*model, NWISSeriesModel::ValueColumn), values);
}

void TestNWISGWLTable::rangeEndsAndAppending()
{
    const QList<QDate> days { QDate(2010, 1, 1), QDate(2010, 1, 2), QDate(2010, 1, 3), QDate(2010, 1, 4) };
    const auto mean = nwisSeries(QStringLiteral("00003"), days, { 1.0, 2.0, 3.0, 4.0 });
    const auto maximum = nwisSeries(QStringLiteral("00001"), days, { 5.0, 6.0, 7.0, 8.0 });
    NWISGWLModel model;
    // Both ends belong to the range, to the second.
    const chartOptions window = nwisWindow(days.at(1), days.at(2));
    // With true the rows are replaced: the window from day 2 to day 3 at 10:15:30 keeps values 2
    // and 3.
    model.AppendSeries(mean.get(), &window, true);
    QCOMPARE(nwisColumn(model, NWISGWLModel::ValueColumn), QStringList({ "2", "3" }));
    // With false the maximum series is added after them, giving 2, 3, 6, 7.
    model.AppendSeries(maximum.get(), &window, false);
    QCOMPARE(nwisColumn(model, NWISGWLModel::ValueColumn), QStringList({ "2", "3", "6", "7" }));
    model.AppendSeries(maximum.get(), &window, true);
    QCOMPARE(nwisColumn(model, NWISGWLModel::ValueColumn), QStringList({ "6", "7" }));

    chartOptions late = window;
    // Moving the start one second past day 2's record drops that record, leaving 3.
    late.m_X0 += 1.0;
    model.AppendSeries(mean.get(), &late, true);
    QCOMPARE(nwisColumn(model, NWISGWLModel::ValueColumn), QStringList({ "3" }));
    // A null series with replacement leaves the table empty.
    model.AppendSeries(nullptr, &late, true);
    QCOMPARE(model.rowCount(), 0);
}

void TestNWISGWLTable::texts()
{
    const auto series = nwisSeries(QStringLiteral("00003"), { QDate(2012, 7, 9), QDate(2012, 7, 10) },
        { 123.45678, 1234567.891234 });
    NWISGWLModel model;
    const chartOptions window = nwisWindow(QDate(2012, 1, 1), QDate(2013, 1, 1));
    model.AppendSeries(series.get(), &window, true);
    QCOMPARE(nwisColumn(model, NWISGWLModel::SiteIDColumn), QStringList({ "385400121300001", "385400121300001" }));
    QCOMPARE(nwisColumn(model, NWISGWLModel::SiteNameColumn), QStringList({ "010N003E06C001M", "010N003E06C001M" }));
    // The statistic column shows StatisticCodeName's text for the code.
    QCOMPARE(nwisColumn(model, NWISGWLModel::StatisticColumn),
        QStringList({ "Daily Mean (00003)", "Daily Mean (00003)" }));
    // Times are shown month first, as MM/dd/yyyy HH:mm:ss.
    QCOMPARE(nwisColumn(model, NWISGWLModel::DateTimeColumn),
        QStringList({ "07/09/2012 10:15:30", "07/10/2012 10:15:30" }));
    QCOMPARE(nwisColumn(model, NWISGWLModel::ValueColumn), QStringList({ "123.457", "1234567.89" }));
}

void TestNWISGWLTable::sorting_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("ascending");
    // Month-first texts would put 01/05/2020 before 12/20/2019; values as text would put 10 before 9.
    QTest::newRow("times across years") << int(NWISGWLModel::DateTimeColumn)
        << QStringList({ "12/20/2019 10:15:30", "01/05/2020 10:15:30", "02/01/2021 10:15:30" });
    QTest::newRow("values as numbers") << int(NWISGWLModel::ValueColumn) << QStringList({ "-2", "9", "10" });
}

void TestNWISGWLTable::sorting()
{
    QFETCH(int, column);
    QFETCH(QStringList, ascending);
    // The days are given out of order (2020, 2019, 2021) with values 10, 9 and -2, so ascending
    // time gives 2019, 2020, 2021 and ascending value gives -2, 9, 10.
    const auto series = nwisSeries(QStringLiteral("00003"), { QDate(2020, 1, 5), QDate(2019, 12, 20), QDate(2021, 2, 1) },
        { 10.0, 9.0, -2.0 });
    NWISGWLModel model;
    const chartOptions window = nwisWindow(QDate(2000, 1, 1), QDate(2030, 1, 1));
    model.AppendSeries(series.get(), &window, true);
    // The proxy must sort the time and value columns by what they stand for, not by their text.
    NWISGWLProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.sort(column, Qt::AscendingOrder);
    QCOMPARE(nwisColumn(proxy, column), ascending);
    proxy.sort(column, Qt::DescendingOrder);
    std::reverse(ascending.begin(), ascending.end());
    QCOMPARE(nwisColumn(proxy, column), ascending);
}

void TestNWISGWLTable::noEdits()
{
    const auto series = nwisSeries(QStringLiteral("00003"), { QDate(2015, 3, 2) }, { 4.5 });
    NWISGWLModel model;
    const chartOptions window = nwisWindow(QDate(2015, 1, 1), QDate(2016, 1, 1));
    model.AppendSeries(series.get(), &window, true);
    for (int column = 0; column < model.columnCount(); ++column) {
        const QModelIndex index = model.index(0, column);
        // The edit-role value is read first so the rejected setData can be shown to leave it
        // unchanged; no column may be editable.
        const QVariant before = model.data(index, Qt::EditRole);
        QVERIFY(!model.setData(index, QStringLiteral("7"), Qt::EditRole));
        QCOMPARE(model.data(index, Qt::EditRole), before);
        QVERIFY(!(model.flags(index) & Qt::ItemIsEditable));
    }
}

QTEST_MAIN(TestNWISGWLTable)
#include "tst_nwisgwltable.moc"
