/*
 * Checks the static helpers of ViewerChartOptions against a test chart: the two symbol-size
 * mappings, applyAxes turning chartOptions into axis ranges with day-spaced ticks, resizeSymbols
 * and restyleSymbol changing one part of a curve's QwtSymbol while keeping the rest, and
 * editAndApply driving HydrographOptionDialog through answerModal. A GAppData is made once for the
 * run, and init clears g_AppData->m_Modified before every test so the dialog tests can see whether
 * an edit marked the data modified. Curves come from addSymbolCurve, which gives every symbol the
 * same red brush, green pen of width 2 and 5x5 size, so each test can tell which of these a call
 * kept.
 */
#include "app/GAppData.h"
#include "charts/HydrographOptionDialog.h"
#include "charts/ViewerChartOptions.h"
#include "charts/XPlotCurve.h"
#include "charts/chartOptions.h"
#include "support/ModalAnswer.h"
#include "support/TestTimeSeriesChart.h"

#include <QTest>

#include <qwt_scale_div.h>
#include <qwt_symbol.h>

#include <memory>

// QtTest runs each private slot as a test: initTestCase once before all, init before each, and a
// slot named X_data fills the rows that QFETCH reads in X.
class TestViewerChartOptions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void symbolSizes_data();
    void symbolSizes();
    void axesFromOptions_data();
    void axesFromOptions();
    void resizeKeepsTheSymbolsLook();
    void restyleSymbol_data();
    void restyleSymbol();
    void cancelledLeavesEverything();
    void acceptedAppliesLookAxesAndSizes();

private:
    std::unique_ptr<GAppData> m_AppData;
};

namespace {
// Adds a two-point curve at time 0 and one day later (86400 seconds), and gives it a symbol unless
// the style is NoSymbol; such a curve has no symbol at all, which the tests check with !symbol().
XPlotCurve* addSymbolCurve(TestTimeSeriesChart& chart, const QString& id, QwtSymbol::Style style)
{
    XPlotCurve* curve = chart.addCurve(id, { { 0.0, 10.0 }, { 86400.0, 20.0 } });
    if (style != QwtSymbol::NoSymbol)
        curve->setSymbol(new QwtSymbol(style, QBrush(Qt::red), QPen(Qt::green, 2.0), QSize(5, 5)));
    return curve;
}
} // namespace

void TestViewerChartOptions::initTestCase()
{
    m_AppData = std::make_unique<GAppData>();
}

void TestViewerChartOptions::init()
{
    g_AppData->m_Modified = false;
}

// Each row gives an options value and the pixel sizes newSymbolSize and optionsSymbolSize must
// return for it; the two mappings agree at 1 and 2 but part elsewhere, e.g. 4 is drawn at 21 yet
// maps to 13 after the options dialog, and 0 gives 6 and 5.
void TestViewerChartOptions::symbolSizes_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("drawn");
    QTest::addColumn<int>("afterOptions");
    QTest::newRow("0") << 0 << 6 << 5;
    QTest::newRow("1") << 1 << 7 << 7;
    QTest::newRow("2") << 2 << 9 << 9;
    QTest::newRow("3") << 3 << 13 << 11;
    QTest::newRow("4") << 4 << 21 << 13;
}

void TestViewerChartOptions::symbolSizes()
{
    QFETCH(int, value);
    QFETCH(int, drawn);
    QFETCH(int, afterOptions);
    QCOMPARE(ViewerChartOptions::newSymbolSize(value), drawn);
    QCOMPARE(ViewerChartOptions::optionsSymbolSize(value), afterOptions);
}

// storedY1 is what applyAxes leaves in m_Y1: an equal pair is widened by one, so 3 and 3 become 3
// to 4 and 0 and 0 become 0 to 1, while a descending pair such as 9 to 1 is stored unchanged.
void TestViewerChartOptions::axesFromOptions_data()
{
    QTest::addColumn<double>("y0");
    QTest::addColumn<double>("y1");
    QTest::addColumn<double>("storedY1");

    QTest::newRow("a range") << 2.0 << 8.0 << 8.0;
    QTest::newRow("empty range widened by 1") << 3.0 << 3.0 << 4.0;
    QTest::newRow("never set: 0 to 1") << 0.0 << 0.0 << 1.0;
    QTest::newRow("downwards kept") << 9.0 << 1.0 << 1.0;
}

void TestViewerChartOptions::axesFromOptions()
{
    QFETCH(double, y0);
    QFETCH(double, y1);
    QFETCH(double, storedY1);

    TestTimeSeriesChart chart;
    chartOptions options;
    options.m_X0 = 86400.0;
    options.m_X1 = 5 * 86400.0;
    options.m_StepX = 2.0;     // days
    options.m_Y0 = y0;
    options.m_Y1 = y1;
    options.m_StepY = 1.0;
    // applyAxes writes back into options, so m_Y1 is compared after the call; m_Y0 stays as given
    // in every row.
    ViewerChartOptions::applyAxes(&chart, options);
    QCOMPARE(options.m_Y0, y0);
    QCOMPARE(options.m_Y1, storedY1);
    // updateAxes rebuilds the scale divisions, so axisScaleDiv then shows the ranges and steps
    // applyAxes set.
    chart.updateAxes();

    const QwtScaleDiv& bottom = chart.axisScaleDiv(QwtPlot::xBottom);
    QCOMPARE(bottom.lowerBound(), 86400.0);
    QCOMPARE(bottom.upperBound(), 5 * 86400.0);
    // The step in days reaches the axis in seconds: ticks two days apart.
    const QList<double> ticks = bottom.ticks(QwtScaleDiv::MajorTick);
    QVERIFY(ticks.size() >= 2);
    // A step of 2.0 days times 86400 gives 172800 seconds between the first two major ticks; at
    // least two ticks are required so the difference exists.
    QCOMPARE(ticks.at(1) - ticks.at(0), 2 * 86400.0);
    const QwtScaleDiv& left = chart.axisScaleDiv(QwtPlot::yLeft);
    // The left axis shows the stored range, so the 3 to 3 row is drawn from 3 to 4 and the 9 to 1
    // row keeps its downward order.
    QCOMPARE(left.lowerBound(), y0);
    QCOMPARE(left.upperBound(), storedY1);
}

// resizeSymbols changes only the size of symbols that exist and pass the optional filter; style,
// brush colour, pen colour and pen width come through unchanged, and a curve without a symbol is
// not given one.
void TestViewerChartOptions::resizeKeepsTheSymbolsLook()
{
    TestTimeSeriesChart chart;
    XPlotCurve* plain = addSymbolCurve(chart, QStringLiteral("plain"), QwtSymbol::NoSymbol);
    XPlotCurve* diamond = addSymbolCurve(chart, QStringLiteral("diamond"), QwtSymbol::Diamond);
    XPlotCurve* skipped = addSymbolCurve(chart, QStringLiteral("skipped"), QwtSymbol::Rect);
    const QList<XPlotCurve*> curves{ plain, diamond, skipped };

    // The filter returns false for the curve titled skipped, so it keeps its 5x5 size in this pass
    // while the diamond goes to 11x11.
    ViewerChartOptions::resizeSymbols(curves, 11,
        [](const XPlotCurve* curve) { return curve->title().text() != QLatin1String("skipped"); });
    QVERIFY(!plain->symbol());
    QCOMPARE(diamond->symbol()->size(), QSize(11, 11));
    QCOMPARE(diamond->symbol()->style(), QwtSymbol::Diamond);
    QCOMPARE(diamond->symbol()->brush().color(), QColor(Qt::red));
    QCOMPARE(diamond->symbol()->pen().color(), QColor(Qt::green));
    QCOMPARE(diamond->symbol()->pen().widthF(), 2.0);
    QCOMPARE(skipped->symbol()->size(), QSize(5, 5));

    // Without a choice every curve with a symbol is resized.
    ViewerChartOptions::resizeSymbols(curves, 7);
    QVERIFY(!plain->symbol());
    QCOMPARE(diamond->symbol()->size(), QSize(7, 7));
    // The Rect curve now goes from 5x5 to 7x7 as well and keeps its style.
    QCOMPARE(skipped->symbol()->size(), QSize(7, 7));
    QCOMPARE(skipped->symbol()->style(), QwtSymbol::Rect);
}

// Expected values start from addSymbolCurve's Diamond with a red fill: a kept style stays Diamond
// and a kept fill stays red.
void TestViewerChartOptions::restyleSymbol_data()
{
    QTest::addColumn<int>("style");      // -1: kept
    QTest::addColumn<QColor>("fill");    // invalid: kept
    QTest::addColumn<int>("newStyle");
    QTest::addColumn<QColor>("newFill");
    // Star2 with an invalid colour changes the style only, so the fill stays red.
    QTest::newRow("style only") << int(QwtSymbol::Star2) << QColor() << int(QwtSymbol::Star2) << QColor(Qt::red);
    QTest::newRow("fill only") << -1 << QColor(Qt::blue) << int(QwtSymbol::Diamond) << QColor(Qt::blue);
    QTest::newRow("both") << int(QwtSymbol::Rect) << QColor(Qt::yellow) << int(QwtSymbol::Rect) << QColor(Qt::yellow);
    QTest::newRow("neither") << -1 << QColor() << int(QwtSymbol::Diamond) << QColor(Qt::red);
}

void TestViewerChartOptions::restyleSymbol()
{
    QFETCH(int, style);
    QFETCH(QColor, fill);
    QFETCH(int, newStyle);
    QFETCH(QColor, newFill);
    TestTimeSeriesChart chart;
    XPlotCurve* curve = addSymbolCurve(chart, QStringLiteral("c"), QwtSymbol::Diamond);
    XPlotCurve* plain = addSymbolCurve(chart, QStringLiteral("p"), QwtSymbol::NoSymbol);
    // The same call is also made on a curve without a symbol and on nullptr; the first must come
    // out still without a symbol.
    ViewerChartOptions::restyleSymbol(curve, style, fill);
    ViewerChartOptions::restyleSymbol(plain, style, fill);
    ViewerChartOptions::restyleSymbol(nullptr, style, fill);
    QCOMPARE(int(curve->symbol()->style()), newStyle);
    QCOMPARE(curve->symbol()->brush().color(), newFill);
    // In every row the pen colour and the 5x5 size come through restyleSymbol untouched.
    QCOMPARE(curve->symbol()->pen().color(), QColor(Qt::green));
    QCOMPARE(curve->symbol()->size(), QSize(5, 5));
    QVERIFY(!plain->symbol());
}

// A rejected dialog makes editAndApply return false and leaves options, the modified flag, the
// symbol size and the left axis as they were, even with the empty 3 to 3 range that applyAxes
// would have widened to 3 to 4.
void TestViewerChartOptions::cancelledLeavesEverything()
{
    TestTimeSeriesChart chart;
    XPlotCurve* curve = addSymbolCurve(chart, QStringLiteral("c"), QwtSymbol::Ellipse);
    chartOptions options;
    options.m_Title = QStringLiteral("Before");
    options.m_SymbolSize = 4;
    options.m_Y0 = 3.0;
    options.m_Y1 = 3.0;
    Qt::WindowFlags shownFlags;
    // The lambda receives the dialog, records the window flags it was opened with and rejects it,
    // so the flags can be checked after editAndApply returns.
    answerModal<HydrographOptionDialog>(this, [&shownFlags](HydrographOptionDialog* dialog) {
        shownFlags = dialog->windowFlags();
        dialog->reject();
    });
    QVERIFY(!ViewerChartOptions::editAndApply(nullptr, QStringLiteral("GW"), &chart, options, { curve }));
    QVERIFY(shownFlags.testFlag(Qt::WindowTitleHint));
    QVERIFY(shownFlags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!g_AppData->m_Modified);
    QCOMPARE(options.m_Title, QStringLiteral("Before"));
    QCOMPARE(options.m_Y1, 3.0);
    QCOMPARE(curve->symbol()->size(), QSize(5, 5));
    // YMax is the test chart's own upper bound, so the left axis still has the range the chart
    // started with.
    QCOMPARE(chart.axisScaleDiv(QwtPlot::yLeft).upperBound(), TestTimeSeriesChart::YMax);
}

// Accepting without edits applies the options as the dialog hands them back: title, symbol size
// mapped through optionsSymbolSize, and both axis ranges; the expectations read options after the
// call rather than the values set here, since the dialog may change them.
void TestViewerChartOptions::acceptedAppliesLookAxesAndSizes()
{
    TestTimeSeriesChart chart;
    XPlotCurve* curve = addSymbolCurve(chart, QStringLiteral("c"), QwtSymbol::Ellipse);
    XPlotCurve* plain = addSymbolCurve(chart, QStringLiteral("p"), QwtSymbol::NoSymbol);
    chartOptions options;
    options.m_Title = QStringLiteral("Levels");
    options.m_SymbolSize = 4;
    options.m_X0 = 0.0;
    options.m_X1 = 4 * 86400.0;
    options.m_StepX = 1.0;
    options.m_Y0 = 3.0;
    options.m_Y1 = 3.0;
    options.m_StepY = 1.0;
    answerModal<HydrographOptionDialog>(this, [](HydrographOptionDialog* dialog) { dialog->accept(); });
    // editAndApply returns true and sets g_AppData->m_Modified, which init cleared before this
    // test.
    QVERIFY(ViewerChartOptions::editAndApply(nullptr, QStringLiteral("GW"), &chart, options, { curve, plain }));
    QVERIFY(g_AppData->m_Modified);
    // The chart follows the options as the dialog handed them back, the left range never empty.
    QVERIFY(options.m_Y1 != options.m_Y0);
    QCOMPARE(chart.title().text(), options.m_Title);
    QCOMPARE(curve->symbol()->size(),
        QSize(ViewerChartOptions::optionsSymbolSize(options.m_SymbolSize),
            ViewerChartOptions::optionsSymbolSize(options.m_SymbolSize)));
    // The curve without a symbol stays without one while the other is resized.
    QVERIFY(!plain->symbol());
    chart.updateAxes();
    QCOMPARE(chart.axisScaleDiv(QwtPlot::yLeft).lowerBound(), options.m_Y0);
    QCOMPARE(chart.axisScaleDiv(QwtPlot::yLeft).upperBound(), options.m_Y1);
    QCOMPARE(chart.axisScaleDiv(QwtPlot::xBottom).lowerBound(), options.m_X0);
    QCOMPARE(chart.axisScaleDiv(QwtPlot::xBottom).upperBound(), options.m_X1);
}

QTEST_MAIN(TestViewerChartOptions)
#include "tst_viewerchartoptions.moc"
