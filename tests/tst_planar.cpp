// Plane geometry helpers and the multi-part polygon record.

#include "app/XUtility.h"
#include "app/ZPolygon2D.h"

#include <QDataStream>
#include <QTest>

#include <limits>

namespace {

// Builds a polygon by recording each part's start index before appending that part's points; for
// example, {kUnitSquare, kInnerSquare} gives starts {0, 4} and 8 points, which
// polygonCopyAndStream checks after a stream round trip.
ZPolygon2D polygon(const QList<QList<ZPoint2D>>& parts)
{
    ZPolygon2D p;
    for (const QList<ZPoint2D>& part : parts) {
        p.m_PartStarts << p.m_Points.size();
        p.m_Points << part;
    }
    return p;
}

// Counter-clockwise unit square; the test rows use it as an outer ring, and it is also the base
// for the hole, islands and bad-starts cases.
const QList<ZPoint2D> kUnitSquare{ZPoint2D(0, 0), ZPoint2D(1, 0), ZPoint2D(1, 1), ZPoint2D(0, 1)};
// Lies wholly inside kUnitSquare, so as a second part it cuts a hole around (0.5, 0.5).
const QList<ZPoint2D> kInnerSquare{ZPoint2D(0.25, 0.25), ZPoint2D(0.75, 0.25), ZPoint2D(0.75, 0.75),
                                   ZPoint2D(0.25, 0.75)};
// Shares no area with kUnitSquare, so the two together form separate islands.
const QList<ZPoint2D> kFarSquare{ZPoint2D(5, 5), ZPoint2D(6, 5), ZPoint2D(6, 6), ZPoint2D(5, 6)};

} // namespace

// Registering these types lets QTest::addColumn and QFETCH carry them in data rows.
Q_DECLARE_METATYPE(ZPoint2D)
Q_DECLARE_METATYPE(ZPolygon2D)

class TestPlanar : public QObject
{
    Q_OBJECT
private slots:
    void pointInPolygon_data();
    void pointInPolygon();
    void counterClockwise();
    void lineIntersection_data();
    void lineIntersection();
    void squaredDistanceToSegment_data();
    void squaredDistanceToSegment();
    void angleDegrees_data();
    void angleDegrees();
    void polygonCopyAndStream();
};

void TestPlanar::pointInPolygon_data()
{
    QTest::addColumn<ZPolygon2D>("area");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("inside");
    QTest::addColumn<bool>("insideOrOn");    // borders count

    const ZPolygon2D square = polygon({kUnitSquare});
    QTest::newRow("square, centre") << square << 0.5 << 0.5 << true << true;
    QTest::newRow("square, right of it") << square << 1.5 << 0.5 << false << false;
    // The bottom and left edges count as outside for the strict test, while the top and right
    // edges count as inside; the or-on test accepts all four.
    QTest::newRow("square, bottom edge") << square << 0.5 << 0.0 << false << true;
    QTest::newRow("square, top edge") << square << 0.5 << 1.0 << true << true;
    QTest::newRow("square, left edge") << square << 0.0 << 0.5 << false << true;
    QTest::newRow("square, right edge") << square << 1.0 << 0.5 << true << true;
    // Repeating the first vertex at the end must not change the result.
    QTest::newRow("square, stored closing vertex")
        << polygon({kUnitSquare + QList<ZPoint2D>{ZPoint2D(0, 0)}}) << 0.5 << 0.5 << true << true;

    // The inner part excludes its area, so the hole centre is outside and the band between the
    // rings is inside.
    const ZPolygon2D withHole = polygon({kUnitSquare, kInnerSquare});
    QTest::newRow("hole, inside the hole") << withHole << 0.5 << 0.5 << false << false;
    QTest::newRow("hole, between the rings") << withHole << 0.1 << 0.1 << true << true;

    // A point inside either island counts, and a point between them does not.
    const ZPolygon2D islands = polygon({kUnitSquare, kFarSquare});
    QTest::newRow("islands, second island") << islands << 5.5 << 5.5 << true << true;
    QTest::newRow("islands, between them") << islands << 3.0 << 3.0 << false << false;

    const ZPolygon2D triangle = polygon({{ZPoint2D(0, 0), ZPoint2D(4, 0), ZPoint2D(0, 4)}});
    QTest::newRow("triangle, inside") << triangle << 1.0 << 1.0 << true << true;
    QTest::newRow("triangle, beyond the slope") << triangle << 3.0 << 3.0 << false << false;
    // On this hypotenuse x + y = 4, and both tests expect inside.
    QTest::newRow("triangle, on the slope") << triangle << 2.0 << 2.0 << true << true;
    QTest::newRow("triangle, on the left side") << triangle << 0.0 << 2.0 << false << true;
    // Here x + y = 4.000002, so the point lies just past the slope and must be outside even with
    // borders counted.
    QTest::newRow("triangle, a micrometre beyond it") << triangle << 2.000001 << 2.000001 << false << false;

    // Two vertices enclose no area, so nothing is inside.
    QTest::newRow("two vertices") << polygon({{ZPoint2D(0, 0), ZPoint2D(1, 1)}}) << 0.5 << 0.5 << false << false;
    ZPolygon2D noParts;
    noParts.m_Points = kUnitSquare;
    // Points with no part starts are treated as having no rings.
    QTest::newRow("vertices without parts") << noParts << 0.5 << 0.5 << false << false;
    QTest::newRow("empty") << ZPolygon2D() << 0.0 << 0.0 << false << false;
    ZPolygon2D badStarts = polygon({kUnitSquare});
    // Adds a start past the 4 points and a start below the previous one; the centre is still
    // expected inside.
    badStarts.m_PartStarts << 17 << 2;
    QTest::newRow("part starts out of range") << badStarts << 0.5 << 0.5 << true << true;
}

void TestPlanar::pointInPolygon()
{
    QFETCH(ZPolygon2D, area);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(bool, inside);
    QFETCH(bool, insideOrOn);
    // Both queries use the same point, so each row fixes the strict and the border-inclusive
    // answers together.
    QCOMPARE(XUtility::isPointInPolygon(area, ZPoint2D(x, y)), inside);
    QCOMPARE(XUtility::isPointInOrOnPolygon(area, ZPoint2D(x, y)), insideOrOn);
}

void TestPlanar::counterClockwise()
{
    // A left turn is counter-clockwise, a right turn is not, and collinear points are not either.
    QVERIFY(XUtility::isCounterClockwise(ZPoint2D(0, 0), ZPoint2D(1, 0), ZPoint2D(0, 1)));
    QVERIFY(!XUtility::isCounterClockwise(ZPoint2D(0, 0), ZPoint2D(0, 1), ZPoint2D(1, 0)));
    QVERIFY(!XUtility::isCounterClockwise(ZPoint2D(0, 0), ZPoint2D(1, 1), ZPoint2D(2, 2)));
}

void TestPlanar::lineIntersection_data()
{
    QTest::addColumn<QList<ZPoint2D>>("a");
    QTest::addColumn<QList<ZPoint2D>>("b");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");

    // Rows with no single crossing expect this value for both coordinates.
    const double none = std::numeric_limits<double>::max();
    QTest::newRow("the axes") << QList<ZPoint2D>{ZPoint2D(-1, 0), ZPoint2D(2, 0)}
                              << QList<ZPoint2D>{ZPoint2D(0, 3), ZPoint2D(0, 5)} << 0.0 << 0.0;
    // Only the first two points define each line, and the lines extend past them: y = x meets y =
    // 4 - x at (2, 2).
    QTest::newRow("beyond the given points, extra points ignored")
        << QList<ZPoint2D>{ZPoint2D(0, 0), ZPoint2D(1, 1), ZPoint2D(9, -9)}
        << QList<ZPoint2D>{ZPoint2D(4, 0), ZPoint2D(5, -1)} << 2.0 << 2.0;
    QTest::newRow("parallel") << QList<ZPoint2D>{ZPoint2D(0, 0), ZPoint2D(1, 1)}
                              << QList<ZPoint2D>{ZPoint2D(0, 1), ZPoint2D(2, 3)} << none << none;
    QTest::newRow("same line") << QList<ZPoint2D>{ZPoint2D(0, 0), ZPoint2D(1, 1)}
                               << QList<ZPoint2D>{ZPoint2D(2, 2), ZPoint2D(3, 3)} << none << none;
    // With fewer than two points no line is defined, so the result is the no-crossing value.
    QTest::newRow("a line of one point") << QList<ZPoint2D>{ZPoint2D(0, 0)}
                                         << QList<ZPoint2D>{ZPoint2D(0, 1), ZPoint2D(2, 3)} << none << none;
}

void TestPlanar::lineIntersection()
{
    QFETCH(QList<ZPoint2D>, a);
    QFETCH(QList<ZPoint2D>, b);
    QFETCH(double, x);
    QFETCH(double, y);
    const ZPoint2D p = XUtility::lineIntersection(a, b);
    QCOMPARE(p.x, x);
    QCOMPARE(p.y, y);
}

void TestPlanar::squaredDistanceToSegment_data()
{
    QTest::addColumn<double>("px");
    QTest::addColumn<double>("py");
    QTest::addColumn<double>("ax");
    QTest::addColumn<double>("ay");
    QTest::addColumn<double>("bx");
    QTest::addColumn<double>("by");
    QTest::addColumn<double>("expected");
    // The point (0, 1) projects onto A, giving 1. The point (3, 0) clamps to B (2, 0), giving 1.
    // The point (-1, 2) clamps to A, giving 1 + 4 = 5.
    QTest::newRow("above the middle") << 0.0 << 1.0 << 0.0 << 0.0 << 2.0 << 0.0 << 1.0;
    QTest::newRow("beyond B") << 3.0 << 0.0 << 0.0 << 0.0 << 2.0 << 0.0 << 1.0;
    QTest::newRow("before A") << -1.0 << 2.0 << 0.0 << 0.0 << 2.0 << 0.0 << 5.0;
    // The point (0, 2) projects onto y = x at (1, 1), giving 1 + 1 = 2.
    QTest::newRow("off a slanted segment") << 0.0 << 2.0 << 0.0 << 0.0 << 2.0 << 2.0 << 2.0;
    // With a zero-length segment the expected result is 1e30, not the 4 + 9 = 13 from the single
    // point.
    QTest::newRow("ends coincide") << 3.0 << 4.0 << 1.0 << 1.0 << 1.0 << 1.0 << 1e30;
}

void TestPlanar::squaredDistanceToSegment()
{
    QFETCH(double, px);
    QFETCH(double, py);
    QFETCH(double, ax);
    QFETCH(double, ay);
    QFETCH(double, bx);
    QFETCH(double, by);
    QFETCH(double, expected);
    QCOMPARE(XUtility::squaredDistanceToSegment(px, py, ax, ay, bx, by), expected);
}

void TestPlanar::angleDegrees_data()
{
    QTest::addColumn<double>("x2");
    QTest::addColumn<double>("y2");
    QTest::addColumn<double>("angle");
    // Angles are measured anticlockwise from east. The south-east row expects -45, while the
    // south-west row expects 225 and south expects 270.
    QTest::newRow("north-east") << 1.0 << 1.0 << 45.0;
    QTest::newRow("north-west") << -1.0 << 1.0 << 135.0;
    QTest::newRow("south-west") << -1.0 << -1.0 << 225.0;
    QTest::newRow("south-east") << 1.0 << -1.0 << -45.0;
    QTest::newRow("east") << 2.0 << 0.0 << 0.0;
    QTest::newRow("west") << -2.0 << 0.0 << 180.0;
    QTest::newRow("north") << 0.0 << 1.0 << 90.0;
    QTest::newRow("south") << 0.0 << -1.0 << 270.0;
    // Identical points are expected to give 270.
    QTest::newRow("same point") << 0.0 << 0.0 << 270.0;
}

void TestPlanar::angleDegrees()
{
    QFETCH(double, x2);
    QFETCH(double, y2);
    QFETCH(double, angle);
    // qFuzzyCompare is relative and fails when one side is 0, so adding 1000 to both sides allows
    // the zero-degree row to compare.
    QVERIFY(qFuzzyCompare(XUtility::angleDegrees(0, 0, x2, y2) + 1000.0, angle + 1000.0));
    // Only the difference of the points counts.
    QVERIFY(qFuzzyCompare(XUtility::angleDegrees(10, -5, 10 + x2, -5 + y2) + 1000.0, angle + 1000.0));
}

void TestPlanar::polygonCopyAndStream()
{
    const ZPolygon2D original = polygon({kUnitSquare, kInnerSquare});
    // The copy must not share point storage: changing its first x leaves the original at 0.
    ZPolygon2D copy = original;
    copy.m_Points[0].x = 42;
    QCOMPARE(original.m_Points[0].x, 0.0);

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // Fixing the stream version keeps the byte layout counted below, with each double written
        // as 8 bytes.
        out.setVersion(QDataStream::Qt_4_8);
        out << original;
    }
    // Vertex count, 8 vertices of two doubles, part count, two starts.
    QCOMPARE(bytes.size(), 4 + 8 * 16 + 4 + 2 * 4);
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_8);
    quint32 count = 0;
    double x = 0, y = 0;
    in >> count >> x >> y;
    QCOMPARE(count, 8u);
    QCOMPARE(y, 0.0);
    // Rewinds to the start so the whole record can be read back as a polygon.
    in.device()->seek(0);
    ZPolygon2D read;
    in >> read;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(read.m_PartStarts, QList<int>({0, 4}));
    QCOMPARE(read.m_Points.size(), 8);
    // Index 5 is the second vertex of kInnerSquare, which shows the parts come back in order.
    QCOMPARE(read.m_Points[5].x, 0.75);
    QCOMPARE(read.m_Points[5].y, 0.25);
}

// The test needs no GUI, so it runs under a core application.
QTEST_GUILESS_MAIN(TestPlanar)
#include "tst_planar.moc"
