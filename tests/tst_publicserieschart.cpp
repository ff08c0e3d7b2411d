/*
 * Checks three static helpers of PublicSeriesChart against a TestTimeSeriesChart: whether a
 * defined left-axis range from chartOptions is applied and what it stores back, how a symbol-size
 * setting maps to a drawn size and to an options size, and that replotOnNewBase moves the zoomer's
 * base onto the current axes and clears its zoom stack. The two data-driven tests each pair a
 * _data table with a slot that fetches a row and compares.
 */
#include "charts/PublicSeriesChart.h"
#include "charts/XScrollZoomer.h"
#include "charts/chartOptions.h"
#include "support/TestTimeSeriesChart.h"

#include <QTest>

#include <qwt_scale_div.h>

class TestPublicSeriesChart : public QObject
{
    Q_OBJECT
private slots:
    void definedLeftRange_data();
    void definedLeftRange();
    void symbolSizes_data();
    void symbolSizes();
    void newBaseFollowsAxes();
};

void TestPublicSeriesChart::definedLeftRange_data()
{
    QTest::addColumn<bool>("defined");
    QTest::addColumn<double>("y0");
    QTest::addColumn<double>("y1");
    QTest::addColumn<double>("step");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<double>("storedY1");
    QTest::addColumn<double>("axisLower");
    QTest::addColumn<double>("axisUpper");

    // Not applied: the chart keeps its fixed 0 to 100.
    QTest::newRow("automatic mode") << false << 2.0 << 5.0 << 1.0 << false << 5.0 << 0.0 << 100.0;
    // A range of 0 to 0 is treated as never set even when defined is true, so the fixed 0 to 100
    // stays.
    QTest::newRow("never set") << true << 0.0 << 0.0 << 1.0 << false << 0.0 << 0.0 << 100.0;
    // A negative step counts as unset and blocks the range, even though 2 to 5 is otherwise valid.
    QTest::newRow("step unset") << true << 2.0 << 5.0 << -1.0 << false << 5.0 << 0.0 << 100.0;
    QTest::newRow("defined") << true << 2.0 << 5.0 << 1.0 << true << 5.0 << 2.0 << 5.0;
    // Equal ends are not applied as an empty range: m_Y1 is rewritten from 3 to 4 and the axis
    // spans 3 to 4.
    QTest::newRow("empty range widened") << true << 3.0 << 3.0 << 1.0 << true << 4.0 << 3.0 << 4.0;
    // A reversed pair is kept as given, so the axis runs from 10 down to 2.
    QTest::newRow("runs downwards") << true << 10.0 << 2.0 << 2.0 << true << 2.0 << 10.0 << 2.0;
}

void TestPublicSeriesChart::definedLeftRange()
{
    QFETCH(bool, defined);
    QFETCH(double, y0);
    QFETCH(double, y1);
    QFETCH(double, step);
    QFETCH(bool, applied);
    QFETCH(double, storedY1);
    QFETCH(double, axisLower);
    QFETCH(double, axisUpper);

    TestTimeSeriesChart chart;
    chartOptions options;
    options.m_Y0 = y0;
    options.m_Y1 = y1;
    options.m_StepY = step;
    // The return value says whether the range went onto the chart, and options is checked
    // afterwards because the call can rewrite m_Y1 while m_Y0 must come back unchanged.
    QCOMPARE(PublicSeriesChart::applyDefinedLeftRange(&chart, options, defined), applied);
    QCOMPARE(options.m_Y0, y0);
    QCOMPARE(options.m_Y1, storedY1);
    // The axis scale is read only after updateAxes, so the bounds compared below are the ones the
    // plot actually uses.
    chart.updateAxes();
    const QwtScaleDiv& left = chart.axisScaleDiv(QwtPlot::yLeft);
    QCOMPARE(left.lowerBound(), axisLower);
    QCOMPARE(left.upperBound(), axisUpper);
}

void TestPublicSeriesChart::symbolSizes_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("drawn");
    QTest::addColumn<int>("afterOptions");
    // The two sizes diverge: afterOptions follows 5 + 2 * value (4 gives 13), while drawn jumps to
    // 20 at value 4.
    QTest::newRow("smallest") << 0 << 5 << 5;
    QTest::newRow("one") << 1 << 6 << 7;
    QTest::newRow("default") << 2 << 8 << 9;
    QTest::newRow("large") << 4 << 20 << 13;
}

void TestPublicSeriesChart::symbolSizes()
{
    QFETCH(int, value);
    QFETCH(int, drawn);
    QFETCH(int, afterOptions);
    QCOMPARE(PublicSeriesChart::newSymbolSize(value), drawn);
    QCOMPARE(PublicSeriesChart::optionsSymbolSize(value), afterOptions);
}

// After a rescale the zoom base is the new axes, not the old ones, and the
// zoom stack starts again from it.
void TestPublicSeriesChart::newBaseFollowsAxes()
{
    TestTimeSeriesChart chart;
    // The chart must be shown at 600 by 400 before zooming; the test stops here if that fails.
    QVERIFY(chart.showAt(600, 400));
    // QRectF takes x, y, width, height, so this zooms to x from 86400 to 172800 and y from 10 to
    // 30; a positive index proves the zoom was pushed.
    chart.m_Zoomer->zoom(QRectF(86400.0, 10.0, 86400.0, 20.0));
    QVERIFY(chart.m_Zoomer->zoomRectIndex() > 0);

    // The axes are set directly, without the zoomer, so its base still holds the old rectangle
    // until replotOnNewBase.
    chart.setAxisScale(QwtPlot::yLeft, -50.0, 250.0, 50.0);
    chart.setAxisScale(QwtPlot::xBottom, 0.0, 20 * 86400.0, 86400.0);
    PublicSeriesChart::replotOnNewBase(&chart);
    QCOMPARE(chart.m_Zoomer->zoomRectIndex(), 0u);
    const QRectF base = chart.m_Zoomer->zoomBase();
    QCOMPARE(base.left(), 0.0);
    QCOMPARE(base.right(), 20 * 86400.0);
    // QRectF's top is its smaller y, so top matches the axis lower bound -50 and bottom the upper
    // bound 250.
    QCOMPARE(base.top(), -50.0);
    QCOMPARE(base.bottom(), 250.0);
}

QTEST_MAIN(TestPublicSeriesChart)
#include "tst_publicserieschart.moc"
