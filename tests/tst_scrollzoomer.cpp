/*
 * Exercises a scroll bar that maps a window of a continuous base range onto integer ticks, and a
 * chart zoomer that shows such bars over the plot canvas while zoomed. The first tests drive a
 * lone ScrollBar: setBase and moveSlider place the slider, while setValue and slider drags emit
 * the window as a pair of doubles. The chart tests each build a fresh TestTimeSeriesChart and call
 * zoom with a rectangle, zoom(0) or setZoomBase on its XScrollZoomer. They then check bar
 * geometry, canvas margins, the corner widget, restored canvas alignment, curve highlighting,
 * nearest-curve picking and a saved screenshot.
 */
#include "charts/ScrollBar.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "support/Screenshot.h"
#include "support/TestTimeSeriesChart.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <qwt_plot_canvas.h>
#include <qwt_plot_layout.h>
#include <qwt_scale_widget.h>
#include <qwt_symbol.h>

namespace {
// Sample x values here are multiples of this, so 5 * Day is the fifth day on the time axis.
constexpr double Day = 86400.0;
constexpr double XMax = TestTimeSeriesChart::XMax;
constexpr double YMax = TestTimeSeriesChart::YMax;

// One curve for a pick row: its id, which the picker reports back; its samples; and whether it may
// be picked, which is copied to m_Pickable.
struct CurveSpec
{
    QString id;
    QVector<QPointF> samples;
    bool pickable;
};
using CurveSpecs = QList<CurveSpec>;

// The scroll bars of the chart's canvas that are shown.
QList<ScrollBar*> shownBars(const TestTimeSeriesChart& chart)
{
    QList<ScrollBar*> bars;
    // findChildren also finds bars that exist but are hidden. isVisibleTo(canvas) keeps only those
    // that would be seen whenever the canvas is, so a bar hidden by an earlier unzoom is not
    // counted.
    for (ScrollBar* bar : chart.canvas()->findChildren<ScrollBar*>())
        if (bar->isVisibleTo(chart.canvas()))
            bars << bar;
    return bars;
}
}

// CurveSpecs must be a metatype to serve as a QTest data column.
Q_DECLARE_METATYPE(CurveSpecs)

class TestScrollZoomer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sliderPlacement_data();
    void sliderPlacement();
    void barSignalsReportRanges();
    void newBaseKeepsTickPosition();
    void unzoomedChartHasNoBars();
    void horizontalZoomShowsBarAtTop();
    void zoomOnBothAxesFillsTheCorner();
    void canvasAlignmentComesBack();
    void movingTheBarMovesTheWindow();
    void verticalBarRunsDownwards();
    void resizeMovesTheBars();
    void cornerWidgetAndBarsMayBeDeleted();
    void highlight_data();
    void highlight();
    void pickNearestCurve_data();
    void pickNearestCurve();
    void zoomedChartPicture();
};

void TestScrollZoomer::initTestCase()
{
    // QSignalSpy can only record signal arguments of registered types, and the bar signals carry a
    // Qt::Orientation.
    qRegisterMetaType<Qt::Orientation>();
}

// The full bar spans 1000000 ticks. In "half of the base", the slider 0.25..0.75 covers half of
// it, so the page is 500000 and the single step is page/200 = 2500. The value is the slider
// centre, 0.5, giving 500000. An inverted horizontal bar counts from the end: centre 0.2 gives
// 1000000 - 200000 = 800000.
void TestScrollZoomer::sliderPlacement_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<QPointF>("base");
    QTest::addColumn<QPointF>("slider");
    QTest::addColumn<int>("pageStep");
    QTest::addColumn<int>("singleStep");
    QTest::addColumn<int>("value");
    QTest::newRow("half of the base") << Qt::Horizontal << false << QPointF(0, 1) << QPointF(0.25, 0.75) << 500000
                                      << 2500 << 500000;
    QTest::newRow("horizontal") << Qt::Horizontal << false << QPointF(0, 1) << QPointF(0.1, 0.3) << 200000 << 1000
                                << 200000;
    QTest::newRow("horizontal inverted counts from the end")
        << Qt::Horizontal << true << QPointF(0, 1) << QPointF(0.1, 0.3) << 200000 << 1000 << 800000;
    QTest::newRow("vertical inverted") << Qt::Vertical << true << QPointF(0, 1) << QPointF(0.1, 0.3) << 200000
                                       << 1000 << 200000;
    // A vertical bar counts from the end unless it is inverted, so the same slider gives 800000
    // here and 200000 in the inverted row above.
    QTest::newRow("vertical counts from the end")
        << Qt::Vertical << false << QPointF(0, 1) << QPointF(0.1, 0.3) << 200000 << 1000 << 800000;
    // With base 100..200 and slider 150..160, the page is 10/100 of the ticks, 100000. The centre
    // 155 lies 0.55 along the base, giving 550000.
    QTest::newRow("offset base") << Qt::Horizontal << false << QPointF(100, 200) << QPointF(150, 160) << 100000
                                 << 500 << 550000;
    // A 0.0001-wide window gives page 100. Here 100/200 is half a tick, yet the single step still
    // comes out as one.
    QTest::newRow("tiny window, single step of one") << Qt::Horizontal << false << QPointF(0, 1)
                                                     << QPointF(0.5, 0.5001) << 100 << 1 << 500050;
}

void TestScrollZoomer::sliderPlacement()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(bool, inverted);
    QFETCH(QPointF, base);
    QFETCH(QPointF, slider);
    QFETCH(int, pageStep);
    QFETCH(int, singleStep);
    QFETCH(int, value);
    ScrollBar bar(orientation, nullptr);
    // A new bar is inverted only when vertical; each row then sets its own choice.
    QCOMPARE(bar.isInverted(), orientation == Qt::Vertical);
    bar.setInverted(inverted);
    bar.setBase(base.x(), base.y());
    bar.moveSlider(slider.x(), slider.y());
    QCOMPARE(bar.pageStep(), pageStep);
    QCOMPARE(bar.singleStep(), singleStep);
    QCOMPARE(bar.value(), value);
    // The limits keep the centre value half a page from each end, so the slider cannot leave the
    // base. For page 200000 the value runs from 100000 to 900000.
    QCOMPARE(bar.minimum(), pageStep / 2);
    QCOMPARE(bar.maximum(), 1000000 - pageStep / 2);
    // Reading the slider back converts ticks to base units. The tolerance scales with the base
    // width, so the offset base row compares on the same footing.
    QVERIFY(qAbs(bar.minSliderValue() - slider.x()) < 1e-9 * (base.y() - base.x()) + 1e-12);
    QVERIFY(qAbs(bar.maxSliderValue() - slider.y()) < 1e-9 * (base.y() - base.x()) + 1e-12);
}

void TestScrollZoomer::barSignalsReportRanges()
{
    ScrollBar bar(Qt::Horizontal, nullptr);
    QSignalSpy values(&bar, SIGNAL(valueChanged(Qt::Orientation, double, double)));
    QSignalSpy moves(&bar, SIGNAL(sliderMoved(Qt::Orientation, double, double)));
    // moveSlider only places the slider; neither call emits valueChanged.
    bar.moveSlider(0.25, 0.75);
    bar.moveSlider(0.1, 0.6);
    QCOMPARE(values.size(), 0);

    // Slider 0.1..0.6 has page 500000. Value 600000 puts the centre at 0.6, so the reported window
    // is 0.35..0.85.
    bar.setValue(600000);
    QCOMPARE(values.size(), 1);
    QCOMPARE(values.first().at(0).value<Qt::Orientation>(), Qt::Horizontal);
    QCOMPARE(values.first().at(1).toDouble(), 0.35);
    QCOMPARE(values.first().at(2).toDouble(), 0.85);

    // With the slider held down, setSliderPosition emits sliderMoved. Position 300000 puts the
    // centre at 0.3, so the window is 0.05..0.55.
    bar.setSliderDown(true);
    bar.setSliderPosition(300000);
    QCOMPARE(moves.size(), 1);
    QCOMPARE(moves.first().at(1).toDouble(), 0.05);
    QCOMPARE(moves.first().at(2).toDouble(), 0.55);

    // A reversed vertical bar: moving the slider down covers lower values.
    ScrollBar vertical(Qt::Vertical, nullptr);
    vertical.setInverted(false);
    vertical.moveSlider(0.4, 0.6);
    QSignalSpy verticalValues(&vertical, SIGNAL(valueChanged(Qt::Orientation, double, double)));
    // The slider 0.4..0.6 sits at 500000, and adding 100000 gives 600000. Counted from the end,
    // the centre is 1 - 0.6 = 0.4, so the window becomes 0.3..0.5.
    vertical.setValue(vertical.value() + 100000);
    QCOMPARE(verticalValues.size(), 1);
    QCOMPARE(verticalValues.first().at(0).value<Qt::Orientation>(), Qt::Vertical);
    QVERIFY(qAbs(verticalValues.first().at(1).toDouble() - 0.3) < 1e-12);
}

void TestScrollZoomer::newBaseKeepsTickPosition()
{
    ScrollBar bar(Qt::Horizontal, nullptr);
    // Centre 0.375 gives tick 375000 with page 250000.
    bar.moveSlider(0.25, 0.5);
    const int tick = bar.value();
    // setBase keeps the tick and the page fraction, so in base 0..2 the slider covers 0.5..1.0.
    bar.setBase(0.0, 2.0);
    QCOMPARE(bar.value(), tick);
    QCOMPARE(bar.minSliderValue(), 0.5);
    QCOMPARE(bar.maxSliderValue(), 1.0);
    // Flipping the direction leaves the tick value as it was.
    bar.setInverted(true);
    QCOMPARE(bar.value(), tick);
}

void TestScrollZoomer::unzoomedChartHasNoBars()
{
    TestTimeSeriesChart chart;
    QVERIFY(chart.showAt(600, 400));
    QwtPlotLayout* layout = chart.plotLayout();
    // Repeated setZoomBase calls while unzoomed must not add margin; both margins stay at the
    // chart's 4 pixels.
    for (int i = 0; i < 3; ++i)
        chart.m_Zoomer->setZoomBase(true);
    QVERIFY(shownBars(chart).isEmpty());
    QCOMPARE(layout->canvasMargin(QwtPlot::yRight), 4);
    QCOMPARE(layout->canvasMargin(QwtPlot::xTop), 4);
    // No corner widget exists while nothing is zoomed.
    QVERIFY(!chart.m_Zoomer->cornerWidget());
}

void TestScrollZoomer::horizontalZoomShowsBarAtTop()
{
    TestTimeSeriesChart chart;
    QVERIFY(chart.showAt(600, 400));
    QwtPlotLayout* layout = chart.plotLayout();
    // Only the x range is narrower than its base, so only the horizontal bar appears. The middle
    // half gives the same ticks as the "half of the base" row.
    chart.m_Zoomer->zoom(QRectF(0.25 * XMax, 0.0, 0.5 * XMax, YMax));

    ScrollBar* bar = chart.m_Zoomer->scrollBar(Qt::Horizontal);
    QCOMPARE(shownBars(chart), QList<ScrollBar*> { bar });
    QCOMPARE(bar->pageStep(), 500000);
    QCOMPARE(bar->singleStep(), 2500);
    QCOMPARE(bar->value(), 500000);
    const QRect inside = chart.canvas()->contentsRect();
    // The bar lies along the top edge of the canvas contents at full width and is as tall as its
    // extent. The xTop canvas margin grows by that same extent.
    QCOMPARE(bar->geometry(), QRect(inside.left(), inside.top(), inside.width(), bar->extent()));
    QCOMPARE(layout->canvasMargin(QwtPlot::xTop), 4 + bar->extent());
    QCOMPARE(layout->canvasMargin(QwtPlot::yRight), 4);
    // With only one bar shown, the corner widget either does not exist yet or is hidden.
    QVERIFY(!chart.m_Zoomer->cornerWidget() || chart.m_Zoomer->cornerWidget()->isHidden());

    // zoom(0) returns to the base, hides the bar and removes the margin it added. The two
    // setZoomBase calls that follow must leave that margin alone.
    chart.m_Zoomer->zoom(0);
    QVERIFY(shownBars(chart).isEmpty());
    QCOMPARE(layout->canvasMargin(QwtPlot::xTop), 4);
    chart.m_Zoomer->setZoomBase(true);
    chart.m_Zoomer->setZoomBase(true);
    QCOMPARE(layout->canvasMargin(QwtPlot::xTop), 4);

    // Zoomed again, the same bar comes back once.
    chart.m_Zoomer->zoom(QRectF(0.5 * XMax, 0.0, 0.25 * XMax, YMax));
    // The same bar object is reused, and its extent is added to the margin once, not once per
    // show.
    QCOMPARE(shownBars(chart), QList<ScrollBar*> { bar });
    QCOMPARE(layout->canvasMargin(QwtPlot::xTop), 4 + bar->extent());
}

void TestScrollZoomer::zoomOnBothAxesFillsTheCorner()
{
    TestTimeSeriesChart chart;
    QVERIFY(chart.showAt(600, 400));
    QwtPlotLayout* layout = chart.plotLayout();
    // Both ranges are narrower than their bases, so both bars appear.
    chart.m_Zoomer->zoom(QRectF(0.25 * XMax, 25.0, 0.5 * XMax, 50.0));

    ScrollBar* hBar = chart.m_Zoomer->scrollBar(Qt::Horizontal);
    ScrollBar* vBar = chart.m_Zoomer->scrollBar(Qt::Vertical);
    QCOMPARE(shownBars(chart).size(), 2);
    const int hdim = hBar->extent();
    const int vdim = vBar->extent();
    const QRect inside = chart.canvas()->contentsRect();
    // The horizontal bar stops a vertical bar's width short of the right, and the vertical bar
    // starts below the horizontal one. QRect::right() is left + width - 1, hence the + 1 to reach
    // the right edge.
    QCOMPARE(hBar->geometry(), QRect(inside.left(), inside.top(), inside.width() - vdim, hdim));
    QCOMPARE(vBar->geometry(), QRect(inside.right() + 1 - vdim, inside.top() + hdim, vdim, inside.height() - hdim));
    // The vdim by hdim square at the top right, where the two bars meet, is filled by the corner
    // widget, which is parented to the canvas.
    QWidget* corner = chart.m_Zoomer->cornerWidget();
    QVERIFY(corner);
    QVERIFY(corner->isVisible());
    QCOMPARE(corner->parentWidget(), chart.canvas());
    QCOMPARE(corner->geometry(), QRect(inside.right() + 1 - vdim, inside.top(), vdim, hdim));
    QCOMPARE(layout->canvasMargin(QwtPlot::xTop), 4 + hdim);
    QCOMPARE(layout->canvasMargin(QwtPlot::yRight), 4 + vdim);

    // Unzooming hides both bars and the corner and restores both margins.
    chart.m_Zoomer->zoom(0);
    QVERIFY(shownBars(chart).isEmpty());
    QVERIFY(corner->isHidden());
    QCOMPARE(layout->canvasMargin(QwtPlot::xTop), 4);
    QCOMPARE(layout->canvasMargin(QwtPlot::yRight), 4);
}

void TestScrollZoomer::canvasAlignmentComesBack()
{
    TestTimeSeriesChart chart;
    QVERIFY(chart.showAt(600, 400));
    QwtPlotLayout* layout = chart.plotLayout();
    // These per-axis alignments are set before zooming; the zoomer must restore exactly these.
    layout->setAlignCanvasToScale(QwtPlot::xBottom, true);
    layout->setAlignCanvasToScale(QwtPlot::yLeft, true);
    layout->setAlignCanvasToScale(QwtPlot::xTop, false);

    chart.m_Zoomer->zoom(QRectF(0.25 * XMax, 25.0, 0.5 * XMax, 50.0));
    // While zoomed, every axis has alignment turned off.
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis)
        QVERIFY(!layout->alignCanvasToScale(axis));
    // A second zoom while already zoomed must not record the cleared settings as the ones to
    // restore.
    chart.m_Zoomer->zoom(QRectF(0.3 * XMax, 30.0, 0.2 * XMax, 20.0));

    chart.m_Zoomer->zoom(0);
    QVERIFY(layout->alignCanvasToScale(QwtPlot::xBottom));
    QVERIFY(layout->alignCanvasToScale(QwtPlot::yLeft));
    QVERIFY(!layout->alignCanvasToScale(QwtPlot::xTop));
    int start = -1;
    int end = -1;
    // After unzoom, the bottom scale's minimum border distances are zero at both ends.
    chart.axisWidget(QwtPlot::xBottom)->getMinBorderDist(start, end);
    QCOMPARE(start, 0);
    QCOMPARE(end, 0);
}

void TestScrollZoomer::movingTheBarMovesTheWindow()
{
    TestTimeSeriesChart chart;
    QVERIFY(chart.showAt(600, 400));
    XScrollZoomer* zoomer = chart.m_Zoomer;
    zoomer->zoom(QRectF(0.25 * XMax, 0.0, 0.5 * XMax, YMax));
    // The spy starts after the first zoom, so only the bar-driven zoom is counted.
    QSignalSpy zoomed(zoomer, &QwtPlotZoomer::zoomed);

    ScrollBar* bar = zoomer->scrollBar(Qt::Horizontal);
    // A tenth of the 1000000 ticks shifts the window by a tenth of the x base. The left edge moves
    // from 0.25 to 0.35 of XMax, the width stays 0.5 and y is untouched. The bottom axis follows
    // the new window.
    bar->setValue(bar->value() + 100000);
    QCOMPARE(zoomed.size(), 1);
    QCOMPARE(zoomed.first().first().toRectF(), zoomer->zoomRect());
    QVERIFY(qAbs(zoomer->zoomRect().left() - 0.35 * XMax) < 1.0);
    QVERIFY(qAbs(zoomer->zoomRect().width() - 0.5 * XMax) < 1.0);
    QCOMPARE(zoomer->zoomRect().top(), 0.0);
    QVERIFY(qAbs(chart.axisScaleDiv(QwtPlot::xBottom).lowerBound() - 0.35 * XMax) < 1.0);
    // Placing the bar from the new window does not move the window again.
    QCOMPARE(bar->value(), 600000);
}

void TestScrollZoomer::verticalBarRunsDownwards()
{
    TestTimeSeriesChart chart;
    QVERIFY(chart.showAt(600, 400));
    XScrollZoomer* zoomer = chart.m_Zoomer;
    // The y window 40..60 is narrower than its base, so a vertical bar appears.
    zoomer->zoom(QRectF(0.25 * XMax, 40.0, 0.5 * XMax, 20.0));
    ScrollBar* bar = zoomer->scrollBar(Qt::Vertical);
    // The zoomer's vertical bar counts from the end, so raising its value moves the window down:
    // 40..60 becomes 30..50.
    QVERIFY(!bar->isInverted());
    bar->setValue(bar->value() + 100000);
    QVERIFY(qAbs(zoomer->zoomRect().top() - 30.0) < 1e-6);
    QVERIFY(qAbs(zoomer->zoomRect().height() - 20.0) < 1e-6);
    QCOMPARE(zoomer->zoomRect().left(), 0.25 * XMax);
}

void TestScrollZoomer::resizeMovesTheBars()
{
    TestTimeSeriesChart chart;
    QVERIFY(chart.showAt(600, 400));
    chart.m_Zoomer->zoom(QRectF(0.25 * XMax, 0.0, 0.5 * XMax, YMax));
    // A shown widget resizes through events. QTRY_COMPARE waits for the new size, and
    // processEvents lets the layout move the bar before it is measured.
    chart.setFixedSize(800, 500);
    QTRY_COMPARE(chart.size(), QSize(800, 500));
    QApplication::processEvents();
    ScrollBar* bar = chart.m_Zoomer->scrollBar(Qt::Horizontal);
    const QRect inside = chart.canvas()->contentsRect();
    // A wider canvas proves the resize reached the canvas, so the equality below shows that the
    // bar followed it.
    QVERIFY(inside.width() > 600);
    QCOMPARE(bar->geometry(), QRect(inside.left(), inside.top(), inside.width(), bar->extent()));
}

void TestScrollZoomer::cornerWidgetAndBarsMayBeDeleted()
{
    TestTimeSeriesChart chart;
    QVERIFY(chart.showAt(600, 400));
    XScrollZoomer* zoomer = chart.m_Zoomer;

    // QPointer turns null when its widget is deleted, which shows the zoomer deleted the replaced
    // corner widget.
    QPointer<QWidget> first = new QWidget;
    zoomer->setCornerWidget(first);
    // The zoomer reparents the corner widget onto the canvas.
    QCOMPARE(first->parentWidget(), chart.canvas());
    auto* second = new QWidget;
    zoomer->setCornerWidget(second);
    QVERIFY(first.isNull());
    QCOMPARE(zoomer->cornerWidget(), second);
    // Deleting the current corner widget from outside leaves cornerWidget() null rather than
    // dangling.
    delete second;
    QVERIFY(!zoomer->cornerWidget());

    zoomer->zoom(QRectF(0.25 * XMax, 25.0, 0.5 * XMax, 50.0));
    // The horizontal bar and the corner are deleted while zoomed. The next zoom must build new
    // ones, showing two bars and a visible corner.
    delete zoomer->scrollBar(Qt::Horizontal);
    delete zoomer->cornerWidget();
    QVERIFY(!zoomer->cornerWidget());
    zoomer->zoom(QRectF(0.3 * XMax, 30.0, 0.2 * XMax, 20.0));
    QCOMPARE(shownBars(chart).size(), 2);
    QVERIFY(zoomer->cornerWidget() && zoomer->cornerWidget()->isVisible());
}

void TestScrollZoomer::highlight_data()
{
    // Each row runs the same steps on either the current-curve highlight or the secondary
    // highlight.
    QTest::addColumn<bool>("secondary");
    QTest::newRow("current curve") << false;
    QTest::newRow("secondary curve") << true;
}

void TestScrollZoomer::highlight()
{
    QFETCH(bool, secondary);
    TestTimeSeriesChart chart;
    XScrollZoomer* zoomer = chart.m_Zoomer;
    const QPen dashed(QBrush(Qt::blue), 1.0, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin);
    const QPen plain(QBrush(Qt::darkGreen), 1.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    XPlotCurve* a = chart.addCurve(QStringLiteral("1"), { { 0, 1 }, { Day, 2 } });
    XPlotCurve* b = chart.addCurve(QStringLiteral("2"), { { 0, 1 }, { Day, 2 } });
    a->setPen(dashed);
    b->setPen(plain);
    // These helpers pick the row's setter, field and saved pen, so one body covers both highlight
    // slots.
    auto set = [&](QwtPlotCurve* curve) {
        if (secondary)
            zoomer->setCurrentSecondaryCurve(curve);
        else
            zoomer->setCurrentCurve(curve);
    };
    auto current = [&] { return secondary ? zoomer->m_SecondaryCurve : zoomer->m_CurrentCurve; };
    auto saved = [&] { return secondary ? zoomer->m_SavedSecondaryPen : zoomer->m_SavedPen; };

    set(a);
    set(a);
    // After setting the same curve twice, the saved pen must still be the original dashed pen, not
    // the highlighted one.
    QCOMPARE(current(), a);
    QCOMPARE(saved(), dashed);
    // The highlight keeps the colour and dash style but uses width 2, a solid brush, square caps
    // and bevel joins.
    QCOMPARE(a->pen(), QPen(QBrush(Qt::blue, Qt::SolidPattern), 2.0, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    // The other highlight is left alone.
    QVERIFY(!(secondary ? zoomer->m_CurrentCurve : zoomer->m_SecondaryCurve));

    set(b);
    // Moving the highlight restores a's saved pen and highlights b at width 2 in its own colour.
    QCOMPARE(a->pen(), dashed);
    QCOMPARE(b->pen().widthF(), 2.0);
    QCOMPARE(b->pen().color(), QColor(Qt::darkGreen));

    set(nullptr);
    // Clearing the highlight restores b's pen and leaves no current curve.
    QVERIFY(!current());
    QCOMPARE(b->pen(), plain);
    QCOMPARE(a->pen(), dashed);
}

void TestScrollZoomer::pickNearestCurve_data()
{
    // Each row adds its curves in order, clicks at a chart point and names the id expected to be
    // picked, or an empty string for none.
    QTest::addColumn<CurveSpecs>("curves");
    QTest::addColumn<QPointF>("click");
    QTest::addColumn<QString>("picked");

    // The flat lines span the whole x range; farLeft is a short line at y 10 near the start.
    const QVector<QPointF> flat50 { { 0, 50 }, { XMax, 50 } };
    const QVector<QPointF> flat60 { { 0, 60 }, { XMax, 60 } };
    const QVector<QPointF> farLeft { { 0, 10 }, { 0.2 * Day, 10 } };
    // A click at y 52 is nearer the 50 line than the 60 line, even though the 60 line is added
    // first.
    QTest::newRow("nearest curve") << CurveSpecs { { "60", flat60, true }, { "50", flat50, true } }
                                   << QPointF(5 * Day, 52) << "50";
    QTest::newRow("unpickable curves are skipped")
        << CurveSpecs { { "50", flat50, false }, { "60", flat60, true } } << QPointF(5 * Day, 50) << "60";
    QTest::newRow("equally near: the earlier item")
        << CurveSpecs { { "first", flat50, true }, { "second", flat50, true } } << QPointF(5 * Day, 55) << "first";
    // The one-sample curve and the unpickable curve are passed over, and of two identical lines
    // the one added earlier, "far", is picked.
    QTest::newRow("far from every curve: the first with two samples")
        << CurveSpecs { { "single", { { 9 * Day, 90 } }, true }, { "unpickable", farLeft, false },
                        { "far", farLeft, true }, { "farther", farLeft, true } }
        << QPointF(9 * Day, 90) << "far";
    // A curve whose two samples coincide at 8 days is picked over the short line near the start.
    QTest::newRow("zero length in the window beats the outside")
        << CurveSpecs { { "outside", farLeft, true }, { "point", { { 8 * Day, 20 }, { 8 * Day, 20 } }, true } }
        << QPointF(8 * Day, 90) << "point";
    // Only a one-sample curve and an unpickable curve are present, so nothing is picked.
    QTest::newRow("nothing pickable")
        << CurveSpecs { { "single", { { 5 * Day, 50 } }, true }, { "unpickable", flat50, false } }
        << QPointF(5 * Day, 50) << "";
}

void TestScrollZoomer::pickNearestCurve()
{
    QFETCH(CurveSpecs, curves);
    QFETCH(QPointF, click);
    QFETCH(QString, picked);
    TestTimeSeriesChart chart;
    QVERIFY(chart.showAt(600, 400));
    for (const CurveSpec& spec : curves)
        chart.addCurve(spec.id, spec.samples)->m_Pickable = spec.pickable;
    QSignalSpy picks(chart.m_Zoomer, &XScrollZoomer::FeaturePicked);

    // The click is converted to pixels because the picker takes a canvas position.
    XPlotCurve* curve = chart.m_Zoomer->pickNearestCurve(chart.toPixel(click.x(), click.y()));
    // With no pick, FeaturePicked is not emitted; otherwise it is emitted once, with the curve id
    // as its first argument.
    if (picked.isEmpty()) {
        QVERIFY(!curve);
        QCOMPARE(picks.size(), 0);
    } else {
        QVERIFY(curve);
        QCOMPARE(curve->m_Id, picked);
        QCOMPARE(picks.size(), 1);
        QCOMPARE(picks.first().first().toString(), picked);
    }
}

void TestScrollZoomer::zoomedChartPicture()
{
    TestTimeSeriesChart chart;
    // The legend, two curves, markers, a selected value, a highlighted current curve and a zoom on
    // both axes put every drawn element into one picture.
    chart.insertCheckableLegend(QwtPlot::RightLegend);
    XPlotCurve* level = chart.addCurve(QStringLiteral("1042"),
        { { 0, 20 }, { 2 * Day, 35 }, { 4 * Day, 30 }, { 6 * Day, 55 }, { 8 * Day, 62 }, { 10 * Day, 70 } }, Qt::blue);
    XPlotCurve* other = chart.addCurve(QStringLiteral("1043"),
        { { 0, 60 }, { 3 * Day, 52 }, { 5 * Day, 48 }, { 7 * Day, 40 }, { 10 * Day, 45 } }, Qt::darkGreen);
    QVERIFY(chart.showAt(800, 450));
    level->AddMarker(1, 4 * Day, 30.0, QwtSymbol::Cross);
    level->ShowSelectedValue(6 * Day, 55.0);
    other->AddMarker(2, 5 * Day, 48.0, QwtSymbol::Diamond);
    chart.m_Zoomer->setCurrentCurve(level);
    chart.m_Zoomer->zoom(QRectF(2.5 * Day, 25.0, 5 * Day, 40.0));
    // processEvents lets layout and painting finish after the zoom, before the grab.
    QApplication::processEvents();

    const QImage picture = chart.grab().toImage();
    saveScreenshot(picture, QStringLiteral("zoomed-chart.png"));

    // The bars are drawn where they are laid out, not the white canvas.
    for (ScrollBar* bar : shownBars(chart)) {
        // The picture is of the whole chart, so each bar's centre is mapped into chart
        // coordinates.
        const QPoint centre = bar->mapTo(&chart, bar->rect().center());
        QVERIFY(picture.pixelColor(centre) != QColor(Qt::white));
    }
    QCOMPARE(shownBars(chart).size(), 2);
}

QTEST_MAIN(TestScrollZoomer)
#include "tst_scrollzoomer.moc"
