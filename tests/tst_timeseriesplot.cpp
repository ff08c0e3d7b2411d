/*
 * Tests the time-series chart pieces: XScaleDraw's date and time labels, counted in seconds from a
 * reference date; XTimeSeriesPlot's image rendering and saving; the checkable legend; the
 * construction defaults; and the path from a zoomer pick to the owning tree item. Every chart is a
 * TestTimeSeriesChart: curves are added with addCurve, the chart is shown at a size with showAt,
 * and picks go through m_Zoomer. SaveAnswer answers the save dialog through the XPrompt handler,
 * RecordingItem records the picks an owner receives, and CachedScaleDraw reads the labels the axis
 * caches.
 */
#include "app/XPromptHandler.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "charts/XPlotCurve.h"
#include "charts/XScaleDraw.h"
#include "charts/XScrollZoomer.h"
#include "framework/XObjectItem.h"
#include "support/TestTimeSeriesChart.h"

#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTest>

#include <qwt_legend.h>
#include <qwt_legend_label.h>
#include <qwt_plot_marker.h>
#include <qwt_text.h>

namespace {

// Exposes the cached tick labels that the axis draws.
class CachedScaleDraw : public XScaleDraw
{
public:
    using XScaleDraw::XScaleDraw;
    // tickLabel returns the label Qwt caches for a value, so the test can see whether the setters
    // drop stale entries.
    QString cachedLabel(double value) const { return tickLabel(QFont(), value).text(); }
};

// A layer item that records the picks it receives.
class RecordingItem : public XObjectItem
{
public:
    using XObjectItem::XObjectItem;
    using XObjectItem::FeaturePicked;
    // Records the pick instead of acting on it, so a test can count picks and read the feature id
    // and caller id it was given.
    void FeaturePicked(const QString& featureId, int callerId) override
    {
        picks << qMakePair(featureId, callerId);
    }
    QList<QPair<QString, int>> picks;
};

// Answers the save dialog with a file and a filter.
class SaveAnswer : public XPromptHandler
{
public:
    // Installs itself as the prompt handler on construction and removes itself on destruction, so
    // only prompts raised during its lifetime reach it.
    SaveAnswer() { XPrompt::setHandler(this); }
    ~SaveAnswer() override { XPrompt::setHandler(nullptr); }
    QMessageBox::StandardButton message(const Message& message) override
    {
        messages << message.text;
        return QMessageBox::Ok;
    }
    // Counts each dialog request and reports the PNG filter as the one chosen. The file starts
    // empty, and with an empty file the test expects nothing written and no message.
    QString fileName(const FileRequest&, QString* selectedFilter) override
    {
        ++requests;
        if (selectedFilter)
            *selectedFilter = QStringLiteral("PNG Files (*.png)");
        return file;
    }
    QString file;
    int requests = 0;
    QStringList messages;
};

// Three points 5 days apart, in seconds, rising from 10 to 90. The middle one, at 5 * 86400 =
// 432000 s, is the target of the pick tests.
QVector<QPointF> rising()
{
    return { { 0.0, 10.0 }, { 5 * 86400.0, 50.0 }, { 10 * 86400.0, 90.0 } };
}

}

class TestTimeSeriesPlot : public QObject
{
    Q_OBJECT
private slots:
    void scaleDrawLabel_data();
    void scaleDrawLabel();
    void scaleDrawSettersRedrawCachedLabels();
    void renderToImageSize_data();
    void renderToImageSize();
    void renderToImageWithoutArea();
    void saveImageWritesTheRenderedChart();
    void legendCheckThickensCurve();
    void legendCheckIgnoresOtherItems();
    void constructionSteps();
    void zoomerPicksReachTheOwner();
    void baseItemBecomesCurrentOnPick();
};

void TestTimeSeriesPlot::scaleDrawLabel_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("label");
    // Values are seconds after 1900-01-01 00:00. 86399 still falls on the first day. -1 falls on
    // the day before, but -0.5 does not, so a fraction of a second is dropped toward zero, not
    // floored.
    QTest::newRow("origin") << 0 << 0.0 << "01/01/1900";
    QTest::newRow("one second short of a day") << 0 << 86399.0 << "01/01/1900";
    QTest::newRow("next day") << 0 << 86400.0 << "01/02/1900";
    QTest::newRow("one second before") << 0 << -1.0 << "12/31/1899";
    QTest::newRow("fraction of a second before") << 0 << -0.5 << "01/01/1900";
    QTest::newRow("leap day 2020")
        << 0 << XUtility::dateAndTimeToSeconds(QDate(2020, 2, 29), QTime(23, 59, 59)) << "02/29/2020";
    // Format 1 shows only the time of day: 3 days plus 7322 s gives 02:02:02. Format 7 gives
    // dates, like format 0.
    QTest::newRow("time format") << 1 << 3661.0 << "01:01:01";
    QTest::newRow("time format, later day") << 1 << 86400.0 * 3 + 7322.0 << "02:02:02";
    QTest::newRow("other format gives dates") << 7 << 86400.0 << "01/02/1900";
}

void TestTimeSeriesPlot::scaleDrawLabel()
{
    QFETCH(int, format);
    QFETCH(double, value);
    QFETCH(QString, label);
    const XScaleDraw draw(QDateTime(QDate(1900, 1, 1), QTime(0, 0)), format);
    const QwtText text = draw.label(value);
    QCOMPARE(text.text(), label);
}

void TestTimeSeriesPlot::scaleDrawSettersRedrawCachedLabels()
{
    // Labels are cached per value, so 3661 s must be relabelled after each setter. setFormat(1)
    // gives 01:01:01, and moving the reference to noon gives 12:00 + 01:01:01 = 13:01:01.
    CachedScaleDraw draw(QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 0);
    QCOMPARE(draw.cachedLabel(3661.0), QStringLiteral("01/01/1900"));
    draw.setFormat(1);
    QCOMPARE(draw.cachedLabel(3661.0), QStringLiteral("01:01:01"));
    draw.setRefDateTime(QDateTime(QDate(2000, 1, 1), QTime(12, 0)));
    QCOMPARE(draw.cachedLabel(3661.0), QStringLiteral("13:01:01"));
    QCOMPARE(draw.format(), 1);
}

void TestTimeSeriesPlot::renderToImageSize_data()
{
    QTest::addColumn<QSize>("plot");
    QTest::addColumn<QSize>("image");
    // The shorter side becomes 1200 and the longer side scales in proportion, truncated. 800×400
    // gives 2400×1200, 500×500 gives 1200×1200, and 1000×333 gives 1000 · 1200 / 333 = 3603.6, so
    // 3603×1200.
    QTest::newRow("wide") << QSize(800, 400) << QSize(2400, 1200);
    QTest::newRow("tall") << QSize(400, 800) << QSize(1200, 2400);
    QTest::newRow("square") << QSize(500, 500) << QSize(1200, 1200);
    QTest::newRow("truncated width") << QSize(1000, 333) << QSize(3603, 1200);
}

void TestTimeSeriesPlot::renderToImageSize()
{
    QFETCH(QSize, plot);
    QFETCH(QSize, image);
    TestTimeSeriesChart chart;
    chart.addCurve(QStringLiteral("17"), rising(), Qt::red);
    QVERIFY(chart.showAt(plot.width(), plot.height()));
    const QImage rendered = chart.renderToImage();
    QCOMPARE(rendered.size(), image);
    QCOMPARE(rendered.format(), QImage::Format_ARGB32);

    // The chart is drawn into it, curve included.
    bool red = false;
    // Looks for any strongly red pixel, the colour of the only curve.
    for (int y = 0; y < rendered.height() && !red; ++y) {
        for (int x = 0; x < rendered.width() && !red; ++x) {
            const QColor c = rendered.pixelColor(x, y);
            red = c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    }
    QVERIFY(red);
}

void TestTimeSeriesPlot::renderToImageWithoutArea()
{
    // A zero width or a zero height gives a null image instead of a rendering.
    XTimeSeriesPlot plot(nullptr, nullptr);
    plot.resize(0, 300);
    QCOMPARE(plot.width(), 0);
    QVERIFY(plot.renderToImage().isNull());
    plot.resize(300, 0);
    QCOMPARE(plot.height(), 0);
    QVERIFY(plot.renderToImage().isNull());
}

void TestTimeSeriesPlot::saveImageWritesTheRenderedChart()
{
    TestTimeSeriesChart chart;
    chart.addCurve(QStringLiteral("17"), rising());
    QVERIFY(chart.showAt(600, 400));
    QTemporaryDir folder;
    SaveAnswer answer;

    // The handler returns no file, so the dialog is asked once but nothing is written and no
    // message is shown.
    chart.SaveImage();
    QCOMPARE(answer.requests, 1);
    QVERIFY(answer.messages.isEmpty());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 0);

    answer.file = folder.filePath(QStringLiteral("chart.png"));
    chart.SaveImage();
    // A 600×400 chart is saved as 1800×1200, by the same shorter-side-to-1200 scaling as
    // renderToImage.
    QCOMPARE(QImage(answer.file).size(), QSize(1800, 1200));
    QVERIFY(answer.messages.isEmpty());

    // A path inside a folder that does not exist fails, and the failure is reported through the
    // prompt handler.
    answer.file = folder.filePath(QStringLiteral("missing/chart.png"));
    chart.SaveImage();
    QCOMPARE(answer.messages, QStringList { QStringLiteral("Failed to save the image.") });
}

void TestTimeSeriesPlot::legendCheckThickensCurve()
{
    TestTimeSeriesChart chart;
    chart.insertCheckableLegend(QwtPlot::RightLegend);
    XPlotCurve* other = chart.addCurve(QStringLiteral("11"), rising(), Qt::darkGreen);
    XPlotCurve* curve = chart.addCurve(QStringLiteral("17"), rising(), Qt::magenta);
    // The pen starts dashed, at width 1, with round caps and joins, so the checks can show each
    // attribute changing.
    curve->setPen(QPen(QBrush(Qt::magenta), 1.0, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
    QVERIFY(chart.showAt(700, 400));

    auto* legend = qobject_cast<QwtLegend*>(chart.legend());
    QVERIFY(legend);
    auto* label = qobject_cast<QwtLegendLabel*>(legend->legendWidget(chart.itemToInfo(curve)));
    QVERIFY(label);

    // Checking the entry makes the pen a solid width-3 line with square caps and bevel joins and
    // keeps its colour, while the other curve stays at width 1. Unchecking brings back width 1 but
    // keeps the solid style, not the original dash.
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(curve->pen().widthF(), 3.0);
    QCOMPARE(curve->pen().style(), Qt::SolidLine);
    QCOMPARE(curve->pen().capStyle(), Qt::SquareCap);
    QCOMPARE(curve->pen().joinStyle(), Qt::BevelJoin);
    QCOMPARE(curve->pen().color(), QColor(Qt::magenta));
    QCOMPARE(curve->pen().brush().style(), Qt::SolidPattern);
    QCOMPARE(other->pen().widthF(), 1.0);

    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(curve->pen().widthF(), 1.0);
    QCOMPARE(curve->pen().style(), Qt::SolidLine);
    QCOMPARE(curve->pen().color(), QColor(Qt::magenta));
}

void TestTimeSeriesPlot::legendCheckIgnoresOtherItems()
{
    TestTimeSeriesChart chart;
    auto* marker = new QwtPlotMarker;
    marker->setLinePen(QPen(Qt::red, 2.0, Qt::DashLine));
    marker->attach(&chart);
    // Only curves are restyled. A marker and a null item are ignored, and the marker's pen stays
    // as it was set.
    chart.LegendCheckedSlot(marker, true);
    chart.LegendCheckedSlot(nullptr, true);
    QCOMPARE(marker->linePen(), QPen(Qt::red, 2.0, Qt::DashLine));
}

void TestTimeSeriesPlot::constructionSteps()
{
    TestTimeSeriesChart chart;
    // Defaults after construction: no automatic replot, items deleted with the plot, a minimum
    // height of 50, Helvetica axis titles at 8 points, a date scale from 1900-01-01 in format 0,
    // and a zoomer on the canvas with an always-on black tracker and a red dotted rubber band.
    QVERIFY(!chart.autoReplot());
    QVERIFY(chart.autoDelete());
    QCOMPARE(chart.minimumHeight(), 50);
    QCOMPARE(chart.axisTitle(QwtPlot::xBottom).font().family(), QStringLiteral("Helvetica"));
    QCOMPARE(chart.axisTitle(QwtPlot::yLeft).font().pointSize(), 8);

    const auto* draw = dynamic_cast<const XScaleDraw*>(chart.axisScaleDraw(QwtPlot::xBottom));
    QVERIFY(draw);
    QCOMPARE(draw->refDateTime(), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    QCOMPARE(draw->format(), 0);
    QCOMPARE(draw->labelAlignment(), Qt::AlignHCenter | Qt::AlignVCenter);

    XScrollZoomer* zoomer = chart.m_Zoomer;
    QVERIFY(zoomer);
    QCOMPARE(zoomer->canvas(), chart.canvas());
    QCOMPARE(zoomer->trackerMode(), QwtPicker::AlwaysOn);
    QCOMPARE(zoomer->trackerPen().color(), QColor(Qt::black));
    QCOMPARE(zoomer->rubberBandPen(), QPen(QBrush(Qt::red), 0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
}

void TestTimeSeriesPlot::zoomerPicksReachTheOwner()
{
    QTreeWidget tree;
    auto* item = new RecordingItem(&tree, QStringLiteral("Wells"));
    TestTimeSeriesChart chart(item);
    chart.addCurve(QStringLiteral("1042"), rising());
    QVERIFY(chart.showAt(600, 400));

    // Picking at the middle point passes the curve's title as the feature id and -1 as the caller
    // id to the owning item, exactly once.
    chart.m_Zoomer->pickNearestCurve(chart.toPixel(5 * 86400.0, 50.0));
    QCOMPARE(item->picks.size(), 1);
    QCOMPARE(item->picks.first(), qMakePair(QStringLiteral("1042"), -1));
}

void TestTimeSeriesPlot::baseItemBecomesCurrentOnPick()
{
    QTreeWidget tree;
    auto* first = new XObjectItem(&tree, QStringLiteral("first"));
    auto* second = new XObjectItem(&tree, QStringLiteral("second"));
    tree.setCurrentItem(first);
    int changes = 0;
    connect(&tree, &QTreeWidget::currentItemChanged, this, [&changes] { ++changes; });

    TestTimeSeriesChart chart(second);
    chart.addCurve(QStringLiteral("7"), rising());
    QVERIFY(chart.showAt(600, 400));
    // A pick on a curve owned by a plain XObjectItem makes that item current in its tree and
    // raises currentItemChanged once.
    chart.m_Zoomer->pickNearestCurve(chart.toPixel(86400.0, 20.0));
    QCOMPARE(tree.currentItem(), second);
    QCOMPARE(changes, 1);

    // Already current: nothing changes.
    second->FeaturePicked(QStringLiteral("7"), 3);
    QCOMPARE(changes, 1);
}

// QTEST_MAIN creates the QApplication the plot widgets need.
QTEST_MAIN(TestTimeSeriesPlot)
#include "tst_timeseriesplot.moc"
