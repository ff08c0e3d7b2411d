// Along-section geometry of a cross-section baseline: distances measured on
// the earth's surface in the user's length unit, vertices following,
// catching and releasing the displayed wells of the collection, and the
// vertices in degrees.

#include "app/GAppData.h"
#include "app/UserData.h"
#include "support/BaselineTestCollection.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {

// The wells of the fixture: 5 and 7 displayed, 6 hidden.
const double kWellLatitude = 39.0;
// Wells 5, 6 and 7 share this meridian and step 0.01 degree northward from kWellLatitude.
const double kWellLongitude = -121.5;

// addWell returns the well's data, which is how well 6 alone is marked not displayed.
void addFixtureWells(BaselineTestCollection& c)
{
    c.addWell(5, kWellLatitude, kWellLongitude);
    c.addWell(6, kWellLatitude + 0.01, kWellLongitude).Displayed = false;
    c.addWell(7, kWellLatitude + 0.02, kWellLongitude);
}

// Copies a vertex moved dx along m_X and gives it the passed well id, which places a vertex a set
// map distance from a well.
ZVertex2D shifted(const ZVertex2D& vertex, double dx, int wellID)
{
    return ZVertex2D(wellID, vertex.m_X + dx, vertex.m_Y);
}

} // namespace

// Builds baselines in a BaselineTestCollection and checks the vertex distances, the wells caught
// on vertices, the outdated flags and the geographic vertices derived from them.
class TestCrossSectionGeometry : public QObject
{
    Q_OBJECT
private slots:
    // Creates the one GAppData kept for all tests before any collection is built.
    void initTestCase();
    void init();

    void distances_data();
    void distances();
    void wellOnVertex_data();
    void wellOnVertex();
    void movedWellIsFollowed();
    void wellOnTwoVertices();
    void oneVertexBaseline();
    void withoutOwnerNothingChanges();
    void unconvertibleVertex();
    void geographicVertices();

private:
    std::unique_ptr<GAppData> m_App;
};

void TestCrossSectionGeometry::initTestCase()
{
    m_App = std::make_unique<GAppData>();
}

void TestCrossSectionGeometry::init()
{
    // Unit system 1 is the default; tests that need metres set 2 themselves.
    g_CurrentUser->m_UnitSystemID = 1;
}

void TestCrossSectionGeometry::distances_data()
{
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<QList<double>>("latitudes");
    QTest::addColumn<QList<double>>("expected");

    // One degree on the sphere of radius 6378137 m: 111319.49 m.
    QTest::newRow("one degree, metric") << 2 << QList<double> { 38.0, 39.0 } << QList<double> { 0.0, 111319.49 };
    // The same degree in feet: 111319.49 / 0.3048 = 365221.43.
    QTest::newRow("one degree, feet") << 1 << QList<double> { 38.0, 39.0 } << QList<double> { 0.0, 365221.43 };
    // Unit system 3 gets the same value as 1, not the metric one.
    QTest::newRow("another unit system counts in feet")
        << 3 << QList<double> { 38.0, 39.0 } << QList<double> { 0.0, 365221.43 };
    // Distances add up along the baseline: 111319.49 for 38 to 39, plus half a degree back
    // (55659.75), giving 166979.24.
    QTest::newRow("there and back, cumulative")
        << 2 << QList<double> { 38.0, 39.0, 38.5 } << QList<double> { 0.0, 111319.49, 166979.24 };
    // No vertices: no distances at all.
    QTest::newRow("no baseline") << 2 << QList<double> {} << QList<double> {};
}

void TestCrossSectionGeometry::distances()
{
    QFETCH(int, unitSystem);
    QFETCH(QList<double>, latitudes);
    QFETCH(QList<double>, expected);

    g_CurrentUser->m_UnitSystemID = unitSystem;
    BaselineTestCollection c;
    QList<ZVertex2D> vertices;
    for (double latitude : latitudes)
        vertices.append(BaselineTestCollection::vertexAt(latitude, -121.0));
    // addBaseline computes the geometry, so the distances are ready without a further call.
    CrossSectionBaseline* b = c.addBaseline(vertices);

    // One cumulative distance per vertex, the first always 0.
    QCOMPARE(b->m_VertexDistances.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(std::fabs(b->m_VertexDistances[i] - expected[i]) < 0.01,
            qPrintable(QString::number(b->m_VertexDistances[i], 'f', 3)));
    // No wells were added, so no vertex catches one.
    QVERIFY(b->m_WellIDs.isEmpty());
    // A newly measured baseline has both its profile and its data marked outdated.
    QVERIFY(b->m_ProfileOutdated);
    QVERIFY(b->m_DataOutdated);
}

void TestCrossSectionGeometry::wellOnVertex_data()
{
    // The second vertex of a two-vertex baseline whose first vertex stands
    // far from every well: its well id and its offset east of a well.
    QTest::addColumn<int>("vertexWell");
    QTest::addColumn<int>("nearWell");
    QTest::addColumn<double>("offset");
    QTest::addColumn<QList<int>>("wellIDs");
    QTest::addColumn<int>("vertexWellAfter");
    QTest::addColumn<double>("offsetAfter");

    // The vertex keeps id 5 and is moved 25 units back onto the displayed well.
    QTest::newRow("on its displayed well, moved onto it") << 5 << 5 << 25.0 << QList<int> { 5 } << 5 << 0.0;
    // A hidden well releases the vertex: its id becomes 0 and the vertex stays where it was.
    QTest::newRow("on a hidden well, released in place") << 6 << 6 << 25.0 << QList<int> {} << 0 << 25.0;
    // Id 99 matches no well in the collection, so the vertex is released where it stands, 25 units
    // off well 7.
    QTest::newRow("on a well the collection lost, released") << 99 << 7 << 25.0 << QList<int> {} << 0 << 25.0;
    // A free vertex 0.3 from a displayed well counts that well in m_WellIDs but keeps id 0 and its
    // position.
    QTest::newRow("free, 0.3 from a displayed well: stands on it")
        << 0 << 7 << 0.3 << QList<int> { 7 } << 0 << 0.3;
    // At 0.4 the well is too far and the vertex stays free.
    QTest::newRow("free, 0.4 from a displayed well: free") << 0 << 7 << 0.4 << QList<int> {} << 0 << 0.4;
    // A hidden well is not caught even with zero offset.
    QTest::newRow("free, on a hidden well: free") << 0 << 6 << 0.0 << QList<int> {} << 0 << 0.0;
    // A negative id is handled like a free vertex and is kept as it is.
    QTest::newRow("negative id counts as free") << -3 << 5 << 0.2 << QList<int> { 5 } << -3 << 0.2;
}

void TestCrossSectionGeometry::wellOnVertex()
{
    QFETCH(int, vertexWell);
    QFETCH(int, nearWell);
    QFETCH(double, offset);
    QFETCH(QList<int>, wellIDs);
    QFETCH(int, vertexWellAfter);
    QFETCH(double, offsetAfter);

    // Metric units, so the offsets and distances here are in metres.
    g_CurrentUser->m_UnitSystemID = 2;
    BaselineTestCollection c;
    addFixtureWells(c);
    // The first vertex stands 0.1 degree south of well 5, far from every well, so only vertex 1
    // can catch one.
    const ZVertex2D start = BaselineTestCollection::vertexAt(kWellLatitude - 0.1, kWellLongitude);
    const ZVertex2D well = c.vertexOn(nearWell);
    CrossSectionBaseline* b = c.addBaseline({ start, shifted(well, offset, vertexWell) });

    QCOMPARE(b->m_WellIDs, wellIDs);
    const ZVertex2D& vertex = b->m_Vertices[1];
    QCOMPARE(vertex.m_WellID, vertexWellAfter);
    // Compared exactly: a caught vertex takes the well's coordinates unchanged, and a released one
    // keeps its own.
    QCOMPARE(vertex.m_X, well.m_X + offsetAfter);
    QCOMPARE(vertex.m_Y, well.m_Y);
    QCOMPARE(b->m_VertexDistances.size(), 2);
    QCOMPARE(b->m_VertexDistances[0], 0.0);
    // Without a caught well both maps stay empty; with one, it maps to vertex 1 and to that
    // vertex's distance.
    if (wellIDs.isEmpty()) {
        QVERIFY(b->m_WellDistance.isEmpty());
        QVERIFY(b->m_WellVertex.isEmpty());
    } else {
        QCOMPARE(b->m_WellVertex, (QMap<int, int> { { wellIDs[0], 1 } }));
        QCOMPARE(b->m_WellDistance, (QMap<int, double> { { wellIDs[0], b->m_VertexDistances[1] } }));
    }
}

void TestCrossSectionGeometry::movedWellIsFollowed()
{
    g_CurrentUser->m_UnitSystemID = 2;
    BaselineTestCollection c;
    addFixtureWells(c);
    const ZVertex2D start = BaselineTestCollection::vertexAt(kWellLatitude - 0.1, kWellLongitude);
    CrossSectionBaseline* b = c.addBaseline({ start, c.vertexOn(5) });
    const double before = b->m_VertexDistances[1];

    // The well moves one tenth of a degree north: the vertex follows before it is measured.
    WellData& well = c.data.m_Wells["5"];
    // The well moves from 0.1 to 0.2 degree north of the first vertex, so the distance to vertex 1
    // should double.
    const ZVertex2D moved = BaselineTestCollection::vertexAt(kWellLatitude + 0.1, kWellLongitude);
    well.MapX = moved.m_X;
    well.MapY = moved.m_Y;
    // Cleared so the checks below show that updateBaselines sets both flags again.
    b->m_ProfileOutdated = b->m_DataOutdated = false;
    c.data.updateBaselines();

    QCOMPARE(b->m_Vertices[1].m_X, moved.m_X);
    QCOMPARE(b->m_Vertices[1].m_Y, moved.m_Y);
    QCOMPARE(b->m_Vertices[1].m_WellID, 5);
    // The distance is measured after the vertex follows the well: twice the first distance.
    QVERIFY(std::fabs(b->m_VertexDistances[1] - 2.0 * before) < 0.01);
    QCOMPARE(b->m_WellDistance.value(5), b->m_VertexDistances[1]);
    QVERIFY(b->m_ProfileOutdated);
    QVERIFY(b->m_DataOutdated);
}

void TestCrossSectionGeometry::wellOnTwoVertices()
{
    BaselineTestCollection c;
    addFixtureWells(c);
    // Well 5 by id on vertex 0 and again, free, on vertex 2; well 7 between.
    CrossSectionBaseline* b = c.addBaseline({ c.vertexOn(5), c.vertexOn(7), shifted(c.vertexOn(5), 0.1, 0) });

    // m_WellIDs lists a well once per vertex that catches it, so 5 appears twice.
    QCOMPARE(b->m_WellIDs, (QList<int> { 5, 7, 5 }));
    // m_WellVertex keeps the last vertex that catches a well: 2 for well 5.
    QCOMPARE(b->m_WellVertex, (QMap<int, int> { { 5, 2 }, { 7, 1 } }));
    // m_WellDistance follows m_WellVertex, so well 5 takes the distance of vertex 2, not 0.
    QCOMPARE(b->m_WellDistance.value(5), b->m_VertexDistances[2]);
    QCOMPARE(b->m_WellDistance.value(7), b->m_VertexDistances[1]);
    QVERIFY(b->m_VertexDistances[2] > b->m_VertexDistances[1]);
}

void TestCrossSectionGeometry::oneVertexBaseline()
{
    BaselineTestCollection c;
    addFixtureWells(c);
    CrossSectionBaseline* b = c.addBaseline({ c.vertexOn(7) });

    // A single vertex gives the single distance 0 and still catches its well.
    QCOMPARE(b->m_VertexDistances, QList<double> { 0.0 });
    QCOMPARE(b->m_WellIDs, QList<int> { 7 });
    QCOMPARE(b->m_WellDistance.value(7), 0.0);
    // A baseline of one vertex yields no geographic vertices.
    QVERIFY(b->GeographicVertices().isEmpty());
}

void TestCrossSectionGeometry::withoutOwnerNothingChanges()
{
    // A baseline with no owner has no wells to check the vertices against.
    CrossSectionBaseline b;
    b.m_Vertices = { ZVertex2D(5, 1.0, 2.0), ZVertex2D(0, 3.0, 4.0) };
    b.m_WellIDs = { 5 };
    b.m_VertexDistances = { 0.0, 10.0 };
    b.m_ProfileOutdated = b.m_DataOutdated = false;
    // Without an owner UpdateGeometry changes nothing: ids, distances and both flags stay as they
    // were set.
    b.UpdateGeometry();

    QCOMPARE(b.m_Vertices[0].m_WellID, 5);
    QCOMPARE(b.m_WellIDs, QList<int> { 5 });
    QCOMPARE(b.m_VertexDistances, (QList<double> { 0.0, 10.0 }));
    QVERIFY(!b.m_ProfileOutdated);
    QVERIFY(!b.m_DataOutdated);
}

void TestCrossSectionGeometry::unconvertibleVertex()
{
    // A vertex that cannot be converted adds no length on either side, and
    // is left out of the geographic vertices.
    g_CurrentUser->m_UnitSystemID = 2;
    BaselineTestCollection c;
    // A NaN vertex stands for one that cannot be converted to degrees.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CrossSectionBaseline* b = c.addBaseline({ BaselineTestCollection::vertexAt(38.0, -121.0), ZVertex2D(0, nan, nan),
        BaselineTestCollection::vertexAt(39.0, -121.0), BaselineTestCollection::vertexAt(38.0, -121.0) });

    QCOMPARE(b->m_VertexDistances.size(), 4);
    // The legs into and out of the NaN vertex add nothing, so vertices 1 and 2 both stand at
    // distance 0.
    QCOMPARE(b->m_VertexDistances[1], 0.0);
    QCOMPARE(b->m_VertexDistances[2], 0.0);
    // Only the leg from 39 back to 38 counts: one degree, 111319.49 m.
    QVERIFY(std::fabs(b->m_VertexDistances[3] - 111319.49) < 0.01);
    // The NaN vertex is left out, so 3 of the 4 vertices remain.
    QCOMPARE(b->GeographicVertices().size(), 3);
}

void TestCrossSectionGeometry::geographicVertices()
{
    BaselineTestCollection c;
    CrossSectionBaseline* b = c.addBaseline({ BaselineTestCollection::vertexAt(38.25, -121.75),
        BaselineTestCollection::vertexAt(38.5, -121.5), BaselineTestCollection::vertexAt(39.0, -122.0) });

    const QList<ZPoint2D> points = b->GeographicVertices();
    // Each expected point is (longitude, latitude), since x holds the longitude.
    const QList<QPair<double, double>> expected = { { -121.75, 38.25 }, { -121.5, 38.5 }, { -122.0, 39.0 } };
    QCOMPARE(points.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        // Degrees converted from map coordinates and back are compared within 1e-9.
        QVERIFY(std::fabs(points[i].x - expected[i].first) < 1e-9);
        QVERIFY(std::fabs(points[i].y - expected[i].second) < 1e-9);
    }
}

QTEST_MAIN(TestCrossSectionGeometry)
#include "tst_crosssectiongeometry.moc"
