// The quality chart and its zoomer on a well collection served by the local data service: the
// NeedAttention statements of Ctrl and Shift clicks, the role checks of the program and of the
// service, a failed statement, the left axis (automatic or from the options), and the service's
// answers that the quality chart relies on (the analyte batch, the reversed-axis flag, demo
// results that need attention).
#include "support/SqliteFile.h"
#include "support/WellSeriesFixture.h"
#include "support/WellViewerBed.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "charts/XPlotCurve.h"
#include "charts/chartOptions.h"
#include "layers/wellcharts/XWQPlot.h"
#include "layers/wellcharts/XWQZoomer.h"
#include "layers/wells/WellChartAxes.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "service/DBGetMappedList.h"

#include <QSignalSpy>
#include <QTest>

#include <qwt_plot.h>
#include <qwt_scale_div.h>

#include <memory>

namespace {
// The values of the fixture well's nitrate results 99301 to 99304 on their days of January 2010.
const QList<double> kWqValues = { 1.5, 0.0, 0.0, 2.5 };
} // namespace

// A QtTest object that also derives from WellViewerBed, which supplies the members used here
// without a declaration in this class (m_Service, m_Item, m_Prompts) and the calls startBed,
// openBed, closeBed and stopBed.
class TestWQChart : public QObject, public WellViewerBed
{
    Q_OBJECT
private slots:
    // Runs once before all test functions; if it fails, QtTest runs none of them.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void statementText();
    // QtTest pairs each test with its _data function by name, runs the test once per row added
    // there, and calls init before and cleanup after each row.
    void attentionClicks_data();
    void attentionClicks();
    void leftAxisScale_data();
    void leftAxisScale();
    void leftAxisFromOptions_data();
    void leftAxisFromOptions();
    void analyteBatch();
    void reverseYAxisFlag_data();
    void reverseYAxisFlag();
    void demoResultsNeedingAttention();

private:
    // A shown chart with the fixture well's nitrate curve as the zoomer's current curve.
    std::unique_ptr<XWQPlot> openChart(XPlotCurve** curve);
    // The canvas position of the curve's sample.
    static QPoint samplePosition(const XWQPlot& chart, const XPlotCurve& curve, int index);
    // Reads the stored flag with XUtility::getScalarInt, so the test sees what reached the
    // database and not only the curve's markers.
    int attentionOf(int resultID) const;
    // Counts the ExecuteNonQuery3UTF operations that carried exactly this SQL text; callers take a
    // count before the clicks and subtract it, so statements sent earlier are not counted.
    int commandsReceived(const QString& sql) const
    {
        return m_Service.service.operationsReceiving(sql).count(QLatin1String("ExecuteNonQuery3UTF"));
    }
};

void TestWQChart::initTestCase()
{
    QString error;
    // startBed fills error on failure, and QVERIFY2 prints it as the reason.
    QVERIFY2(startBed(QString(), &error), qPrintable(error));
}

void TestWQChart::init()
{
    // Drops any fault a previous row injected, such as the failing ExecuteNonQuery3UTF of the
    // "statement fails" row, so it cannot reach the next row.
    QVERIFY(m_Service.service.injectFault(QStringLiteral("clear")));
    // The three IDs match the list that attentionClicks_data names all.
    QVERIFY(openBed({ 11, 14, 17 }));
    // Resets results 99301 to 99304 to NeedAttention = 0 and gives the service's user 1 role 17
    // again; deleting first keeps exactly one such row whether the previous row removed it or left
    // it.
    QVERIFY(SqliteFile::exec(m_Service.valley(), QStringLiteral(
        "UPDATE SampleResult SET NeedAttention = 0 WHERE SampleResultID BETWEEN 99301 AND 99304;"
        "DELETE FROM userInRole WHERE UserRoleID = 17;"
        "INSERT INTO userInRole (UserID, UserRoleID) VALUES (1, 17);")));
}

void TestWQChart::cleanup()
{
    closeBed();
}

void TestWQChart::cleanupTestCase()
{
    stopBed();
}

// Builds the chart on the bed's current item, adds one curve of the four daily results and gives
// it to the zoomer; on nullptr the curve pointer is left untouched.
std::unique_ptr<XWQPlot> TestWQChart::openChart(XPlotCurve** curve)
{
    auto chart = std::make_unique<XWQPlot>(nullptr, m_Item);
    // A fixed size gives the canvas real pixels, so transform in samplePosition yields distinct
    // positions.
    chart->resize(800, 500);
    const double start = WellSeriesFixture::chartSeconds(QStringLiteral("2010-01-01 00:00:00"));
    auto* nitrate = new XPlotCurve(QStringLiteral("990"));
    QVector<QPointF> samples;
    // One sample per day: day 3 sits at start + 3 × 86400 = start + 259200 seconds with value 2.5.
    for (int day = 0; day < kWqValues.size(); ++day)
        samples << QPointF(start + day * 86400.0, kWqValues.at(day));
    // The IDs run parallel to the samples, so sample index 3 is result 99304, the one the click
    // tests aim at.
    const QVector<int> ids = { 99301, 99302, 99303, 99304 };
    nitrate->setSamples(samples);
    nitrate->setSampleIds(ids.constData(), ids.size());
    nitrate->attach(chart.get());
    // The x axis runs from a day before the first sample to two days after the last, and y from -1
    // to 3 holds the values 0 to 2.5, so no sample lies on a border.
    chart->setAxisScale(QwtPlot::xBottom, start - 86400.0, start + 5 * 86400.0);
    chart->setAxisScale(QwtPlot::yLeft, -1.0, 3.0);
    chart->show();
    // Waits until the window is on screen so the canvas has its final geometry before positions
    // are taken and clicks are sent.
    if (!QTest::qWaitForWindowExposed(chart.get()))
        return nullptr;
    // Replots after showing so the axis maps used by transform match the shown canvas.
    chart->replot();
    chart->m_Zoomer->setCurrentCurve(nitrate);
    *curve = nitrate;
    return chart;
}

// Maps the sample's plot coordinates to canvas pixels with the chart's current axis maps and
// rounds to whole pixels; meaningful only after openChart has shown and replotted the chart.
QPoint TestWQChart::samplePosition(const XWQPlot& chart, const XPlotCurve& curve, int index)
{
    return QPoint(qRound(chart.transform(QwtPlot::xBottom, curve.sample(index).x())),
                  qRound(chart.transform(QwtPlot::yLeft, curve.sample(index).y())));
}

int TestWQChart::attentionOf(int resultID) const
{
    return XUtility::getScalarInt(
        QStringLiteral("Select NeedAttention from SampleResult where SampleResultID = %1").arg(resultID));
}

// Checks the statement builder alone, without a chart; attentionClicks counts the service's
// operations by exactly these texts.
void TestWQChart::statementText()
{
    QCOMPARE(XWQZoomer::attentionStatement(QStringLiteral("DemoValley"), true, 99304),
             QStringLiteral("Use DemoValley; Update SampleResult set NeedAttention = 1 where SampleResultID = 99304"));
    QCOMPARE(XWQZoomer::attentionStatement(QStringLiteral("DemoValley"), false, 7),
             QStringLiteral("Use DemoValley; Update SampleResult set NeedAttention = 0 where SampleResultID = 7"));
}

void TestWQChart::attentionClicks_data()
{
    QTest::addColumn<QList<int>>("clicks");         // the modifiers of each click on result 99304
    QTest::addColumn<QList<int>>("roles");          // of the program's user
    QTest::addColumn<bool>("serviceRefuses");       // the service's user lacks role 17
    QTest::addColumn<bool>("fail");                 // every attempt of the statement fails
    QTest::addColumn<int>("setStatements");         // received by the service during the test
    QTest::addColumn<int>("clearStatements");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("warnings");

    // The modifiers are plain ints so a row can combine them with |, as "Ctrl with Shift" does;
    // attentionClicks turns each back into Qt::KeyboardModifiers.
    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    const QList<int> all = { 11, 14, 17 };
    // A Ctrl click sends one set statement, marks 99304 and stores 1; a second Ctrl on a marked
    // result sends nothing more; Shift acts only on a marked result, so "Ctrl then Shift" sends
    // one of each and ends unmarked with 0 stored.
    QTest::newRow("Ctrl marks") << QList<int>{ ctrl } << all << false << false << 1 << 0 << true << 1 << 0;
    QTest::newRow("second Ctrl sends nothing") << QList<int>{ ctrl, ctrl } << all << false << false << 1 << 0
                                               << true << 1 << 0;
    QTest::newRow("Shift without marker sends nothing") << QList<int>{ shift } << all << false << false << 0 << 0
                                                        << false << 0 << 0;
    QTest::newRow("Ctrl then Shift") << QList<int>{ ctrl, shift } << all << false << false << 1 << 1 << false << 0
                                     << 0;
    // Without 17 in the program's own roles the click sends nothing, whereas "service refuses"
    // keeps those roles and lets the service turn the statement down.
    QTest::newRow("without role 17") << QList<int>{ ctrl } << QList<int>{ 11, 14 } << false << false << 0 << 0
                                     << false << 0 << 0;
    // Ctrl and Shift together, and Alt alone, count as neither action.
    QTest::newRow("Ctrl with Shift") << QList<int>{ ctrl | shift } << all << false << false << 0 << 0 << false << 0
                                     << 0;
    QTest::newRow("Alt") << QList<int>{ int(Qt::AltModifier) } << all << false << false << 0 << 0 << false << 0
                         << 0;
    // A refused statement reaches the service with each of the program's three attempts; an
    // injected failure fails the operation before the service reads the text.
    QTest::newRow("service refuses") << QList<int>{ ctrl } << all << true << false << 3 << 0 << false << 0 << 1;
    // The service never reads the text, so no set statement is counted, yet one warning is shown
    // and nothing is stored or marked.
    QTest::newRow("statement fails") << QList<int>{ ctrl } << all << false << true << 0 << 0 << false << 0 << 1;
}

void TestWQChart::attentionClicks()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QList<int>, roles);
    QFETCH(bool, serviceRefuses);
    QFETCH(bool, fail);
    // Sets the program-side role list directly; this is what the "without role 17" row varies.
    m_Service.app->m_UserData->m_RoleIDs = roles;
    if (serviceRefuses)
        QVERIFY(SqliteFile::exec(m_Service.valley(), QStringLiteral("DELETE FROM userInRole WHERE UserRoleID = 17")));
    XPlotCurve* curve = nullptr;
    auto chart = openChart(&curve);
    QVERIFY(chart);
    // Injected after openChart so that opening the chart is not affected.
    if (fail)
        QVERIFY(m_Service.service.injectFault(QStringLiteral("ExecuteNonQuery3UTF fail 9")));
    const QString database = QString::fromStdString(m_Service.app->m_DatabaseName);
    const QString setSql = XWQZoomer::attentionStatement(database, true, 99304);
    const QString clearSql = XWQZoomer::attentionStatement(database, false, 99304);
    const int setBefore = commandsReceived(setSql);
    const int clearBefore = commandsReceived(clearSql);
    // No modifier click is expected to count as a feature pick; checked at the end of every row.
    QSignalSpy picked(chart->m_Zoomer, &XScrollZoomer::FeaturePicked);
    QWidget* canvas = chart->canvas();
    // The click lands 2 pixels right of and 1 below the sample, so a hit need not be on the exact
    // pixel.
    const QPoint pos = samplePosition(*chart, *curve, 3) + QPoint(2, 1);
    for (int modifiers : clicks) {
        QTest::mousePress(canvas, Qt::LeftButton, Qt::KeyboardModifiers(modifiers), pos);
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::KeyboardModifiers(modifiers), pos);
    }
    // Clears the fault before the checks so the reads below are not failed by it.
    QVERIFY(m_Service.service.injectFault(QStringLiteral("clear")));
    QTEST(commandsReceived(setSql) - setBefore, "setStatements");
    QTEST(commandsReceived(clearSql) - clearBefore, "clearStatements");
    QTEST(curve->m_Markers.contains(99304), "marked");
    // No result other than 99304 may carry a marker: the size is 1 when it is marked and 0
    // otherwise.
    QCOMPARE(curve->m_Markers.size(), curve->m_Markers.contains(99304) ? 1 : 0);
    QTEST(attentionOf(99304), "stored");
    QTEST(m_Prompts->messages.size(), "warnings");
    QCOMPARE(picked.size(), 0);
}

// A range of zero width, as in "no results" (0 to 0 gives -1 to 1, step 1) or "one value" (5 gives
// 3 to 7), still yields a usable axis; in the hundreds row the upper bound 1023 is not rounded to
// the step 50.
void TestWQChart::leftAxisScale_data()
{
    QTest::addColumn<double>("low");        // of the data
    QTest::addColumn<double>("high");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<double>("step");
    QTest::newRow("results 2 to 37") << 2.0 << 37.0 << 1.0 << 40.0 << 2.0;
    QTest::newRow("no results") << 0.0 << 0.0 << -1.0 << 1.0 << 1.0;
    QTest::newRow("one value") << 5.0 << 5.0 << 3.0 << 7.0 << 1.0;
    QTest::newRow("hundreds, upper bound not rounded") << 120.0 << 980.0 << 110.0 << 1023.0 << 50.0;
}

// The data range is padded first and the padded range scaled second, so each row tests both calls
// in this order.
void TestWQChart::leftAxisScale()
{
    QFETCH(double, low);
    QFETCH(double, high);
    double lo = 0.0;
    double hi = 0.0;
    WellChartAxes::padEvenRange(low, high, &lo, &hi);
    const WellChartAxes::Scale scale = WellChartAxes::twentiethScale(lo, hi);
    QTEST(scale.lower, "lower");
    QTEST(scale.upper, "upper");
    QTEST(scale.step, "step");
}

void TestWQChart::leftAxisFromOptions_data()
{
    QTest::addColumn<bool>("defined");
    QTest::addColumn<double>("y0");         // the options' range before
    QTest::addColumn<double>("y1");
    QTest::addColumn<double>("stepY");
    QTest::addColumn<double>("lower");      // the axis and the options' range after
    QTest::addColumn<double>("upper");
    QTest::addColumn<double>("step");
    // The automatic range 2..37 (from the data 2 to 37 padded) becomes the options' range.
    QTest::newRow("automatic") << false << 0.0 << 0.0 << 10.0 << 1.0 << 40.0 << 2.0;
    // A stored range that is not marked defined does not win: 5 to 8 becomes 1 to 40, step 2.
    QTest::newRow("automatic over a stored range") << false << 5.0 << 8.0 << 1.0 << 1.0 << 40.0 << 2.0;
    QTest::newRow("defined range kept") << true << -3.0 << 12.0 << 3.0 << -3.0 << 12.0 << 3.0;
    // A defined range of zero width, 4 to 4, is widened to 4 to 5 and keeps its step 0.5.
    QTest::newRow("defined empty range widened") << true << 4.0 << 4.0 << 0.5 << 4.0 << 5.0 << 0.5;
}

void TestWQChart::leftAxisFromOptions()
{
    QFETCH(bool, defined);
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(double, step);
    chartOptions options;
    QFETCH(double, y0);
    QFETCH(double, y1);
    QFETCH(double, stepY);
    options.m_Y0 = y0;
    options.m_Y1 = y1;
    options.m_StepY = stepY;
    double lo = 0.0;
    double hi = 0.0;
    // The data of the first leftAxisScale row, so the automatic rows expect that row's 1 to 40,
    // step 2.
    WellChartAxes::padEvenRange(2.0, 37.0, &lo, &hi);
    QwtPlot plot;
    WellChartAxes::scaleLeftAxis(&plot, options, defined, lo, hi);
    // updateAxes makes the division set by scaleLeftAxis available to axisScaleDiv.
    plot.updateAxes();
    const QwtScaleDiv& axis = plot.axisScaleDiv(QwtPlot::yLeft);
    QCOMPARE(axis.lowerBound(), lower);
    QCOMPARE(axis.upperBound(), upper);
    // The options are expected to hold the range the axis got, in the automatic and the defined
    // case alike.
    QCOMPARE(options.m_Y0, lower);
    QCOMPARE(options.m_Y1, upper);
    QCOMPARE(options.m_StepY, step);
}

void TestWQChart::analyteBatch()
{
    // The viewer's analyte list for listed well 990, which is also the current well.
    const QString sql = QStringLiteral("DECLARE @t table (WellId int) ")
        + QStringLiteral(" INSERT INTO @t (WellId) VALUES('990') ") + QStringLiteral(" INSERT INTO @t (WellId) VALUES('990') ")
        + QStringLiteral(" SELECT a.AnalyteId, a.Name FROM  Analyte AS a ")
        + QStringLiteral(" INNER JOIN SampleResult AS sr ON a.AnalyteId = sr.AnalyteId ")
        + QStringLiteral(" INNER JOIN [Sample] AS s  ON sr.SampleId = s.SampleId ")
        + QStringLiteral(" INNER JOIN @t ON [@t].WellId = s.WellId ")
        + QStringLiteral(" group by a.AnalyteId, a.Name ORDER BY a.Name");
    DBGetMappedList list;
    list.m_SQL = sql;
    list.execute(false);
    QCOMPARE(list.m_Names, QStringList({ "Alkalinity", "Bicarbonate", "Calcium", "Chloride", "Magnesium",
                                         "Nitrate as N", "Potassium", "Sodium", "Sulfate" }));
    // IDs are held as text, so the ID is compared with a string.
    QCOMPARE(list.m_NameToID.value(QStringLiteral("Nitrate as N")), QStringLiteral("25"));
    // Operations are matched by their exact text, double spaces included; at least one match
    // allows for earlier sends of the same text.
    QVERIFY(m_Service.service.operationsReceiving(sql).size() >= 1);
}

void TestWQChart::reverseYAxisFlag_data()
{
    QTest::addColumn<int>("analyte");
    QTest::addColumn<QString>("flag");
    QTest::newRow("total dissolved solids") << 38 << "1";
    QTest::newRow("nitrate") << 25 << "0";
    QTest::newRow("no such analyte") << 4711 << "";
}

void TestWQChart::reverseYAxisFlag()
{
    QFETCH(int, analyte);
    QTEST(XUtility::getScalar(QStringLiteral("Select ReverseYAxis from Analyte where AnalyteID = %1").arg(analyte)),
          "flag");
}

// IDs below 99000 leave out the results init resets, so only demo data is counted; some of it must
// need attention, and the dubious ones must be some but not all of those.
void TestWQChart::demoResultsNeedingAttention()
{
    const int flagged = XUtility::getScalarInt(
        QStringLiteral("Select count(*) from SampleResult where NeedAttention = 1 and SampleResultID < 99000"));
    const int dubious = XUtility::getScalarInt(QStringLiteral(
        "Select count(*) from SampleResult where NeedAttention = 1 and IsDubious = 1 and SampleResultID < 99000"));
    QVERIFY2(flagged > 0, qPrintable(QString::number(flagged)));
    QVERIFY2(dubious > 0 && dubious < flagged, qPrintable(QString::number(dubious)));
}

QTEST_MAIN(TestWQChart)
#include "tst_wqchart.moc"
