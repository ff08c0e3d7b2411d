/*
 * Checks that Douglas_Peucker keeps the expected points and that XQwtWeedingCurveFitter returns
 * exactly those points. keptIndexes splits a polygon into x and y arrays, runs the simplifier and
 * turns its keep flags into indexes, and pick maps those indexes back to points. Each case
 * therefore requires both the index list and the fitter's output to match. The table covers
 * tolerance boundaries, tiny inputs, points past a span's ends, closed rings, ties and negative
 * tolerances. A seeded noisy series checks agreement at three tolerances and that half a million
 * points finish within a time bound.
 */
#include "framework/Douglas_Peucker.h"
#include "framework/XQwtWeedingCurveFitter.h"

#include <QElapsedTimer>
#include <QPolygonF>
#include <QRandomGenerator>
#include <QTest>

#include <vector>

namespace {
QPolygonF polygon(std::initializer_list<QPointF> points)
{
    // Copies the brace list into a QPolygonF so table rows can be written inline.
    return QPolygonF(QVector<QPointF>(points));
}

// Indexes of the kept points of the polygon, by Douglas_Peucker.
QList<int> keptIndexes(const QPolygonF& points, double tolerance)
{
    std::vector<double> x, y;
    for (const QPointF& p : points) {
        x.push_back(p.x());
        y.push_back(p.y());
    }
    // All flags start at 0; the simplifier sets nonzero flags on the points it keeps.
    std::vector<int> keep(size_t(points.size()), 0);
    Douglas_Peucker simplifier;
    simplifier.simplify(x.data(), y.data(), points.size(), keep.data(), tolerance);
    QList<int> result;
    for (int i = 0; i < points.size(); ++i) {
        if (keep[size_t(i)])
            result << i;
    }
    return result;
}

QPolygonF pick(const QPolygonF& points, const QList<int>& indexes)
{
    QPolygonF result;
    for (int i : indexes)
        result << points.at(i);
    return result;
}

// A level series: a slow seasonal swing with measurement noise.
QPolygonF noisySeries(int count)
{
    // Fixed seed 7, so every run builds the same series and the kept indexes can be reproduced.
    QRandomGenerator random(7);
    QPolygonF points;
    points.reserve(count);
    for (int i = 0; i < count; ++i)
        points << QPointF(i * 0.01, 50.0 * std::sin(i * 0.0005) + random.bounded(4.0));
    return points;
}
} // namespace

class TestSimplify : public QObject
{
    Q_OBJECT
private slots:
    void keptPoints_data();
    void keptPoints();
    void fitterMatchesSimplifier();
    void fitterTolerance();
    void largeSeriesCompletes();
};

void TestSimplify::keptPoints_data()
{
    QTest::addColumn<QPolygonF>("points");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<QList<int>>("kept");

    const QPolygonF bump = polygon({ { 0, 0 }, { 1, 0.5 }, { 2, 0 } });
    // The middle point lies 0.5 from the chord from (0,0) to (2,0); 0.5 > 0.4 keeps it, while at
    // tolerance 0.5 it is not strictly farther and is dropped.
    QTest::newRow("middle 0.5 away, tolerance 0.4") << bump << 0.4 << QList<int> { 0, 1, 2 };
    QTest::newRow("distance equal to the tolerance does not split") << bump << 0.5 << QList<int> { 0, 2 };
    QTest::newRow("single point") << polygon({ { 3, 4 } }) << 1.0 << QList<int> { 0 };
    QTest::newRow("two points") << polygon({ { 0, 0 }, { 5, 5 } }) << 100.0 << QList<int> { 0, 1 };
    QTest::newRow("even points on a line, tolerance 0")
        << polygon({ { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 }, { 4, 0 } }) << 0.0 << QList<int> { 0, 4 };
    // A point on the line but beyond the end of its span is as far away as
    // from that end.
    QTest::newRow("beyond the end") << polygon({ { 0, 0 }, { 5, 0 }, { 2, 0 } }) << 2.9 << QList<int> { 0, 1, 2 };
    QTest::newRow("beyond the end, within") << polygon({ { 0, 0 }, { 5, 0 }, { 2, 0 } }) << 3.0 << QList<int> { 0, 2 };
    // (-1,0) lies 1 before the start (0,0), so 0.9 keeps it.
    QTest::newRow("before the start") << polygon({ { 0, 0 }, { -1, 0 }, { 4, 0 } }) << 0.9 << QList<int> { 0, 1, 2 };
    // A closed ring: the span has no direction, so the farthest point from
    // the common end splits it.
    QTest::newRow("closed ring")
        << polygon({ { 0, 0 }, { 1, 0 }, { 2, 0.2 }, { 1, 1 }, { 0, 0 } }) << 1.0 << QList<int> { 0, 2, 4 };
    // The first of two equally far points splits.
    QTest::newRow("equal distances")
        << polygon({ { 0, 0 }, { 1, 1 }, { 2, 0 }, { 3, 1 }, { 4, 0 } }) << 0.5 << QList<int> { 0, 1, 2, 3, 4 };
    // The middle point is 0 from the chord, which is not above the clamped tolerance 0.
    QTest::newRow("negative tolerance counts as 0")
        << polygon({ { 0, 0 }, { 1, 0 }, { 2, 0 } }) << -1.0 << QList<int> { 0, 2 };
}

void TestSimplify::keptPoints()
{
    QFETCH(QPolygonF, points);
    QFETCH(double, tolerance);
    QFETCH(QList<int>, kept);
    QCOMPARE(keptIndexes(points, tolerance), kept);
    // The fitter must return exactly the points the simplifier kept, in their order.
    XQwtWeedingCurveFitter fitter(tolerance);
    QCOMPARE(fitter.fitCurve(points), pick(points, kept));
}

void TestSimplify::fitterMatchesSimplifier()
{
    const QPolygonF series = noisySeries(5000);
    for (double tolerance : { 0.5, 2.0, 10.0 }) {
        const QList<int> kept = keptIndexes(series, tolerance);
        // With the noise, every tolerance keeps some inner points but drops others.
        QVERIFY(kept.size() > 2 && kept.size() < series.size());
        QCOMPARE(kept.first(), 0);
        // The first and last points are always among those kept.
        QCOMPARE(kept.last(), series.size() - 1);
        QCOMPARE(XQwtWeedingCurveFitter(tolerance).fitCurve(series), pick(series, kept));
    }
}

void TestSimplify::fitterTolerance()
{
    // A negative tolerance is clamped to 0 both by the constructor and by setTolerance.
    XQwtWeedingCurveFitter fitter(-3.0);
    QCOMPARE(fitter.tolerance(), 0.0);
    fitter.setTolerance(2.0);
    QCOMPARE(fitter.tolerance(), 2.0);
    fitter.setTolerance(-0.1);
    QCOMPARE(fitter.tolerance(), 0.0);
    // An empty polygon gives an empty result.
    QVERIFY(fitter.fitCurve(QPolygonF()).isEmpty());
}

void TestSimplify::largeSeriesCompletes()
{
    // Several hundred thousand points must neither exhaust the call stack
    // nor take noticeable time (about 50 ms here).
    const QPolygonF series = noisySeries(500000);
    QElapsedTimer clock;
    clock.start();
    // Only the fit is timed, not the building of the series.
    const QPolygonF kept = XQwtWeedingCurveFitter(2.0).fitCurve(series);
    const qint64 elapsed = clock.elapsed();
    QVERIFY(kept.size() > 2);
    // At tolerance 2, fewer than a tenth of the 500000 points remain.
    QVERIFY(kept.size() < series.size() / 10);
    // The 5000 ms limit is far looser than the time noted above, and the message shows the
    // measured time.
    QVERIFY2(elapsed < 5000, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
}

QTEST_GUILESS_MAIN(TestSimplify)
#include "tst_simplify.moc"
