/*
 * Tests XPlotCurve on a live TestTimeSeriesChart: nearest-sample and nearest-segment hit tests in
 * pixel space, value markers kept under an integer id, and the one selected-value marker whose
 * placement and clearing call the static s_StoreLevel and s_DeleteLevel hooks. init builds a fresh
 * 600x400 chart for each test and points both hooks at lambdas that record their arguments into
 * m_Stored and m_Deleted. cleanup clears the hooks and then destroys the chart. Curves built
 * directly, not through addCurve, stay detached from any plot; they show which calls do nothing
 * without one.
 */
#include "charts/XPlotCurve.h"
#include "support/TestTimeSeriesChart.h"

#include <QTest>

#include <qwt_plot_marker.h>
#include <qwt_scale_map.h>
#include <qwt_symbol.h>

#include <cmath>

namespace {
// Seconds in one day. x values are seconds, because the store hook receives x * 1000 as its time
// in milliseconds.
constexpr double Day = 86400.0;

using Samples = QVector<QPointF>;

// One recorded s_StoreLevel call, so tests can check the well id taken from the curve title, the
// elevation narrowed to float and the time in milliseconds.
struct StoreCall
{
    int wellId;
    float elevation;
    double timeMs;
};

// The markers attached to the chart.
QList<QwtPlotMarker*> attachedMarkers(const QwtPlot& plot)
{
    QList<QwtPlotMarker*> markers;
    // The static_cast holds because itemList was filtered by the marker run-time type, so only
    // QwtPlotMarker items come back.
    for (QwtPlotItem* item : plot.itemList(QwtPlotItem::Rtti_PlotMarker))
        markers << static_cast<QwtPlotMarker*>(item);
    return markers;
}
}

// QTest data columns and QFETCH need Samples registered as a metatype.
Q_DECLARE_METATYPE(Samples)

class TestPlotCurve : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void closestSample_data();
    void closestSample();
    void nearestNeedsPlotAndTwoSamples();
    void closestSegment_data();
    void closestSegment();
    void valueMarkers();
    void markerAtMousePosition();
    void removingMarkers();
    void markersNeedAnAttachedCurve();
    void selectValueKeepsOneMarkerAndStores();
    void showSelectedValue();
    void clearSelectedValue();
    void sampleIdsAreCopied();

private:
    // Recreated in every init, so no curve or marker from one test reaches the next.
    std::unique_ptr<TestTimeSeriesChart> m_Chart;
    // Filled by the s_StoreLevel hook installed in init, one entry per stored selection.
    QList<StoreCall> m_Stored;
    QList<int> m_Deleted;
};

void TestPlotCurve::init()
{
    m_Chart = std::make_unique<TestTimeSeriesChart>();
    QVERIFY(m_Chart->showAt(600, 400));
    m_Stored.clear();
    m_Deleted.clear();
    // Both hooks capture this and report success, so cleanup resets them rather than leaving
    // static callbacks that point into this test object.
    XPlotCurve::s_StoreLevel = [this](int wellId, float elevation, double timeMs) {
        m_Stored << StoreCall { wellId, elevation, timeMs };
        return true;
    };
    XPlotCurve::s_DeleteLevel = [this](int wellId) {
        m_Deleted << wellId;
        return true;
    };
}

void TestPlotCurve::cleanup()
{
    XPlotCurve::s_StoreLevel = nullptr;
    XPlotCurve::s_DeleteLevel = nullptr;
    m_Chart.reset();
}

void TestPlotCurve::closestSample_data()
{
    QTest::addColumn<Samples>("samples");
    QTest::addColumn<QPointF>("cursor");
    QTest::addColumn<int>("index");
    // The cursor at 5.2 days and 47 is nearest the middle sample, so index 1 is expected.
    QTest::newRow("middle sample") << Samples { { 1 * Day, 10 }, { 5 * Day, 50 }, { 9 * Day, 90 } }
                                   << QPointF(5.2 * Day, 47) << 1;
    QTest::newRow("last sample") << Samples { { 1 * Day, 10 }, { 5 * Day, 50 }, { 9 * Day, 90 } }
                                 << QPointF(9.9 * Day, 99) << 2;
    // Samples 1 and 2 coincide and tie on distance, and the lower index wins.
    QTest::newRow("equal distances: the first") << Samples { { 1 * Day, 10 }, { 6 * Day, 40 }, { 6 * Day, 40 } }
                                                << QPointF(6 * Day, 45) << 1;
    // In raw values sample 1 is nearer, 0.4 days against 0.6 with only a 30-unit y gap, but
    // distances are measured after mapping to pixels, where sample 0 wins.
    QTest::newRow("nearer in pixels, not in values") << Samples { { 2 * Day, 50 }, { 3 * Day, 80 } }
                                                     << QPointF(2.6 * Day, 50) << 0;
}

void TestPlotCurve::closestSample()
{
    QFETCH(Samples, samples);
    QFETCH(QPointF, cursor);
    QFETCH(int, index);
    XPlotCurve* curve = m_Chart->addCurve(QStringLiteral("1"), samples);
    // (-7, -7) shows whether the out-parameter was written: it must be overwritten when a sample
    // is found and left alone otherwise.
    QPoint samplePos(-7, -7);
    QCOMPARE(curve->closestSample(m_Chart->toPixel(cursor.x(), cursor.y()), &samplePos), index);
    const QPointF best = samples.at(index);
    const double px = m_Chart->canvasMap(QwtPlot::xBottom).transform(best.x());
    const double py = m_Chart->canvasMap(QwtPlot::yLeft).transform(best.y());
    // The expected pixel position truncates each mapped coordinate with int() instead of rounding,
    // so 212.8 becomes 212.
    QCOMPARE(samplePos, QPoint(int(px), int(py)));
}

void TestPlotCurve::nearestNeedsPlotAndTwoSamples()
{
    XPlotCurve* single = m_Chart->addCurve(QStringLiteral("1"), Samples { { 5 * Day, 50 } });
    QPoint samplePos(-7, -7);
    const QPoint cursor = m_Chart->toPixel(5 * Day, 50);
    // A single sample gives -1 even with the cursor on it, and samplePos keeps its old value.
    QCOMPARE(single->closestSample(cursor, &samplePos), -1);
    QCOMPARE(samplePos, QPoint(-7, -7));

    // Built without the chart, this curve has no plot to map pixels, so both searches return -1
    // even though it has two samples.
    XPlotCurve loose(QStringLiteral("2"));
    loose.setSamples(Samples { { 5 * Day, 50 }, { 6 * Day, 60 } });
    QCOMPARE(loose.closestSample(cursor, &samplePos), -1);
    // closestSegment accepts a null distance pointer.
    QCOMPARE(single->closestSegment(cursor, nullptr), -1);
    QCOMPARE(loose.closestSegment(cursor, nullptr), -1);
}

void TestPlotCurve::closestSegment_data()
{
    QTest::addColumn<Samples>("samples");
    QTest::addColumn<QPointF>("cursor");
    QTest::addColumn<int>("index");
    // Squared distance; negative: the pixel distance to the vertical line
    // at that x value.
    QTest::addColumn<double>("score");
    // With no segment in the window the search still returns index 0, with distance sqrt(9.1e30),
    // about 3.02e15 pixels.
    QTest::newRow("all outside the window")
        << Samples { { 0, 10 }, { 0.5 * Day, 10 }, { 0.8 * Day, 20 } } << QPointF(9 * Day, 50) << 0 << 9.1e30;
    QTest::newRow("all right of the window")
        << Samples { { 8 * Day, 10 }, { 9 * Day, 10 }, { 10 * Day, 20 } } << QPointF(1 * Day, 50) << 0 << 9.1e30;
    // A zero-length segment inside the window gets distance sqrt(1e30) = 1e15.
    QTest::newRow("zero length in the window") << Samples { { 5 * Day, 60 }, { 5 * Day, 60 } }
                                               << QPointF(5 * Day, 50) << 0 << 1e30;
    // Samples 1 and 2 share x = 5 days, so segment 1 is vertical. The expected distance is the
    // horizontal pixel gap from the cursor at 5.1 days to that line.
    QTest::newRow("vertical segment") << Samples { { 1 * Day, 10 }, { 5 * Day, 20 }, { 5 * Day, 80 }, { 9 * Day, 90 } }
                                      << QPointF(5.1 * Day, 50) << 1 << -5 * Day;
    // The cursor lies on the segment. Because of pixel rounding the distance is checked only to be
    // under one pixel.
    QTest::newRow("segment across the whole window")
        << Samples { { 0, 50 }, { 10 * Day, 50 } } << QPointF(5 * Day, 50) << 0 << 0.0;
}

void TestPlotCurve::closestSegment()
{
    QFETCH(Samples, samples);
    QFETCH(QPointF, cursor);
    QFETCH(int, index);
    QFETCH(double, score);
    XPlotCurve* curve = m_Chart->addCurve(QStringLiteral("1"), samples);
    const QPoint pos = m_Chart->toPixel(cursor.x(), cursor.y());
    // distance starts at -1, so a call that left it unset fails the comparison.
    double distance = -1.0;
    QCOMPARE(curve->closestSegment(pos, &distance), index);
    QCOMPARE(curve->closestSegment(pos, nullptr), index);
    // A negative score carries an x value. For example, -5 * Day compares against the pixel column
    // of x = 5 days.
    if (score < 0)
        QCOMPARE(distance, std::fabs(pos.x() - m_Chart->canvasMap(QwtPlot::xBottom).transform(-score)));
    else if (score > 0)
        QCOMPARE(distance, std::sqrt(score));
    else
        QVERIFY(distance < 1.0);
}

void TestPlotCurve::valueMarkers()
{
    // The curve's color, Qt::darkRed, reaches the marker's label and symbol pen.
    XPlotCurve* curve = m_Chart->addCurve(QStringLiteral("1042"), Samples { { 0, 10 }, { 4 * Day, 20 } },
                                          Qt::darkRed);
    // The marker is stored in m_Markers under the id passed in (5), not under a running count.
    curve->AddMarker(5, 2 * Day, 12.3456, QwtSymbol::Diamond);
    QCOMPARE(curve->m_Markers.keys(), QList<int> { 5 });
    QwtPlotMarker* marker = curve->m_Markers.value(5);
    QCOMPARE(attachedMarkers(*m_Chart), QList<QwtPlotMarker*> { marker });
    // The label shows y with two decimals, so 12.3456 becomes 12.35, while the marker value keeps
    // full precision.
    QCOMPARE(marker->label().text(), QStringLiteral("12.35"));
    QCOMPARE(marker->label().color(), QColor(Qt::darkRed));
    QCOMPARE(marker->labelAlignment(), Qt::AlignRight | Qt::AlignBottom);
    QCOMPARE(marker->lineStyle(), QwtPlotMarker::NoLine);
    QVERIFY(marker->title().isEmpty());
    QCOMPARE(marker->value(), QPointF(2 * Day, 12.3456));
    QCOMPARE(marker->symbol()->style(), QwtSymbol::Diamond);
    // Value markers draw a 10x10 symbol with a 3-pixel pen.
    QCOMPARE(marker->symbol()->size(), QSize(10, 10));
    QCOMPARE(marker->symbol()->pen().width(), 3);
    QCOMPARE(marker->symbol()->pen().color(), QColor(Qt::darkRed));
    // The curve's own pen is left as it was.
    QCOMPARE(curve->pen().widthF(), 1.0);
}

void TestPlotCurve::markerAtMousePosition()
{
    XPlotCurve* curve = m_Chart->addCurve(QStringLiteral("1"), Samples { { 0, 10 }, { 4 * Day, 20 } });
    const QPoint pos(200, 150);
    // AddMarkerAt turns the pixel position into axis values through the inverse canvas maps.
    curve->AddMarkerAt(8, pos);
    QwtPlotMarker* marker = curve->m_Markers.value(8);
    QVERIFY(marker);
    QCOMPARE(marker->symbol()->style(), QwtSymbol::XCross);
    QCOMPARE(marker->value().x(), m_Chart->canvasMap(QwtPlot::xBottom).invTransform(pos.x()));
    QCOMPARE(marker->value().y(), m_Chart->canvasMap(QwtPlot::yLeft).invTransform(pos.y()));
    QCOMPARE(marker->label().text(), QString::number(marker->value().y(), 'f', 2));
}

void TestPlotCurve::removingMarkers()
{
    XPlotCurve* curve = m_Chart->addCurve(QStringLiteral("1"), Samples { { 0, 10 }, { 4 * Day, 20 } });
    curve->AddMarker(1, Day, 11, QwtSymbol::Cross);
    curve->AddMarker(2, 2 * Day, 12, QwtSymbol::Cross);
    curve->AddMarker(3, 3 * Day, 13, QwtSymbol::Cross);
    // The item count with all three markers attached is the baseline for the removals below.
    const int items = m_Chart->itemList().size();

    // An unknown id is ignored: nothing is detached and the map keeps its three entries.
    curve->RemoveMarker(99);
    QCOMPARE(m_Chart->itemList().size(), items);
    QCOMPARE(curve->m_Markers.size(), 3);

    curve->RemoveMarker(2);
    QCOMPARE(curve->m_Markers.keys(), (QList<int> { 1, 3 }));
    QCOMPARE(attachedMarkers(*m_Chart).size(), 2);

    curve->RemoveAllMarkers();
    QVERIFY(curve->m_Markers.isEmpty());
    QVERIFY(attachedMarkers(*m_Chart).isEmpty());
    // The count falls by exactly three, one per marker, so clearing adds or removes no other plot
    // item.
    QCOMPARE(m_Chart->itemList().size(), items - 3);
}

void TestPlotCurve::markersNeedAnAttachedCurve()
{
    // Because this curve is never attached, every marker and selection call below does nothing,
    // and the store hook stays unused even with store set to true.
    XPlotCurve curve(QStringLiteral("5"));
    curve.setSamples(Samples { { 0, 10 }, { 4 * Day, 20 } });
    curve.AddMarker(1, Day, 11, QwtSymbol::Cross);
    curve.AddMarkerAt(2, QPoint(10, 10));
    curve.SelectValueAt(QPoint(10, 10), true);
    curve.ShowSelectedValue(Day, 11);
    QVERIFY(curve.m_Markers.isEmpty());
    QVERIFY(!curve.m_SelectedMarker);
    QVERIFY(m_Stored.isEmpty());
}

void TestPlotCurve::selectValueKeepsOneMarkerAndStores()
{
    XPlotCurve* curve = m_Chart->addCurve(QStringLiteral("1042"), Samples { { 0, 10 }, { 4 * Day, 20 } },
                                          Qt::darkCyan);
    curve->AddMarker(1, Day, 11, QwtSymbol::Cross);

    // The second selection replaces the first, leaving one selected marker beside value marker 1,
    // two attached in all.
    curve->SelectValueAt(QPoint(150, 120), true);
    const QPoint pos(240, 200);
    curve->SelectValueAt(pos, true);
    QwtPlotMarker* selected = curve->m_SelectedMarker;
    QVERIFY(selected);
    QCOMPARE(attachedMarkers(*m_Chart).size(), 2);
    QVERIFY(attachedMarkers(*m_Chart).contains(selected));
    QVERIFY(selected->isVisible());

    const double x = m_Chart->canvasMap(QwtPlot::xBottom).invTransform(pos.x());
    const double y = m_Chart->canvasMap(QwtPlot::yLeft).invTransform(pos.y());
    QCOMPARE(selected->value(), QPointF(x, y));
    QCOMPARE(selected->label().text(), QString::number(y, 'f', 2));
    QCOMPARE(selected->symbol()->style(), QwtSymbol::XCross);
    // Unlike value markers, the selected marker's symbol pen is 1 pixel wide.
    QCOMPARE(selected->symbol()->pen().widthF(), 1.0);
    QCOMPARE(selected->symbol()->pen().color(), QColor(Qt::darkCyan));

    // Each SelectValueAt with true calls the hook once. The last entry carries the second
    // position, with well id 1042 parsed from the title.
    QCOMPARE(m_Stored.size(), 2);
    QCOMPARE(m_Stored.last().wellId, 1042);
    QCOMPARE(m_Stored.last().elevation, float(y));
    // x in seconds becomes milliseconds. For example, 2 days = 172800 s gives 172800000.
    QCOMPARE(m_Stored.last().timeMs, x * 1000.0);

    // With false the selection moves, but nothing is stored and no marker is added.
    curve->SelectValueAt(QPoint(300, 100), false);
    QCOMPARE(m_Stored.size(), 2);
    QCOMPARE(attachedMarkers(*m_Chart).size(), 2);
}

void TestPlotCurve::showSelectedValue()
{
    XPlotCurve* curve = m_Chart->addCurve(QStringLiteral("1042"), Samples { { 0, 10 }, { 4 * Day, 20 } });
    // This selection stores nothing. ShowSelectedValue then reuses the selected marker, so only
    // one marker is attached.
    curve->SelectValueAt(QPoint(150, 120), false);
    curve->ShowSelectedValue(2 * Day, 12.3456);
    QCOMPARE(attachedMarkers(*m_Chart), QList<QwtPlotMarker*> { curve->m_SelectedMarker });
    // ShowSelectedValue prints the value as given, 12.3456, without the two-decimal rounding of
    // SelectValueAt, and uses a 3-pixel pen.
    QCOMPARE(curve->m_SelectedMarker->label().text(), QStringLiteral("12.3456"));
    QCOMPARE(curve->m_SelectedMarker->symbol()->pen().width(), 3);
    QCOMPARE(curve->m_SelectedMarker->value(), QPointF(2 * Day, 12.3456));
    QVERIFY(m_Stored.isEmpty());
}

void TestPlotCurve::clearSelectedValue()
{
    XPlotCurve* curve = m_Chart->addCurve(QStringLiteral("1042"), Samples { { 0, 10 }, { 4 * Day, 20 } });
    // With nothing selected, clearing calls no delete hook even when asked to.
    curve->ClearSelectedValue(true);
    QVERIFY(m_Deleted.isEmpty());

    curve->ShowSelectedValue(Day, 15);
    // false removes the marker without calling s_DeleteLevel.
    curve->ClearSelectedValue(false);
    QVERIFY(!curve->m_SelectedMarker);
    QVERIFY(attachedMarkers(*m_Chart).isEmpty());
    QVERIFY(m_Deleted.isEmpty());

    curve->ShowSelectedValue(Day, 15);
    // true removes the marker and passes the well id from the title, 1042, to the delete hook
    // once.
    curve->ClearSelectedValue(true);
    QVERIFY(!curve->m_SelectedMarker);
    QVERIFY(attachedMarkers(*m_Chart).isEmpty());
    QCOMPARE(m_Deleted, QList<int> { 1042 });
}

void TestPlotCurve::sampleIdsAreCopied()
{
    XPlotCurve curve(QStringLiteral("3"));
    int ids[] = { 7, 8, 9 };
    // setSampleIds copies the array, so changing ids[1] afterwards leaves 7, 8, 9 stored.
    curve.setSampleIds(ids, 3);
    ids[1] = 0;
    QCOMPARE(curve.m_SampleIds, (QVector<int> { 7, 8, 9 }));
    // A null pointer with count 0 empties the stored ids.
    curve.setSampleIds(nullptr, 0);
    QVERIFY(curve.m_SampleIds.isEmpty());
}

QTEST_MAIN(TestPlotCurve)
#include "tst_plotcurve.moc"
