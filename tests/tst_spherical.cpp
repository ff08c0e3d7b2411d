// Distances, destination points, spherical areas and the HRAP grid. Expected
// distances and destinations come from PROJ's geod (on the WGS 84 ellipsoid,
// or on the sphere of radius 6378137 m for the spherical helpers); areas from
// Girard's theorem (the excess of the interior angles) or closed forms.

#include "app/XUtility.h"
#include "app/ZPoint2D.h"

#include <QTest>

#include <cmath>

#define QCOMPARE_NEAR(actual, expected, tolerance)                                                       \
    QVERIFY2(std::fabs((actual) - (expected)) <= (tolerance),                                             \
             qPrintable(QStringLiteral("%1 = %2, expected %3 within %4")                                   \
                            .arg(#actual).arg(actual, 0, 'f', 9).arg(expected, 0, 'f', 9).arg(tolerance)))

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kRadius = 6378137.0;

double rad(double degrees)
{
    return degrees * kPi / 180.0;
}
}

class TestSpherical : public QObject
{
    Q_OBJECT
private slots:
    void haversine_data();
    void haversine();
    void vincenty_data();
    void vincenty();
    void metersToRadians();
    void destinationPoint_data();
    void destinationPoint();
    void sphericalArea();
    void hrapRoundTripWithinHalfCell_data();
    void hrapRoundTripWithinHalfCell();
    void hrapCellIsMeshLongAt60();
    void hrapPole();
};

void TestSpherical::haversine_data()
{
    QTest::addColumn<double>("lat1");
    QTest::addColumn<double>("lon1");
    QTest::addColumn<double>("lat2");
    QTest::addColumn<double>("lon2");
    QTest::addColumn<double>("metres");
    QTest::newRow("one degree on the equator") << 0.0 << 0.0 << 0.0 << 1.0 << 111319.49079327357;
    QTest::newRow("same point") << 34.0 << -118.0 << 34.0 << -118.0 << 0.0;
    QTest::newRow("Los Angeles to San Francisco") << 34.0 << -118.0 << 37.7749 << -122.4194 << 579027.183;
}

void TestSpherical::haversine()
{
    QFETCH(double, lat1);
    QFETCH(double, lon1);
    QFETCH(double, lat2);
    QFETCH(double, lon2);
    QFETCH(double, metres);
    QCOMPARE_NEAR(XUtility::haversineDistance(lat1, lon1, lat2, lon2), metres, 0.001);
    QCOMPARE_NEAR(XUtility::haversineDistance(lat2, lon2, lat1, lon1), metres, 0.001);
}

void TestSpherical::vincenty_data()
{
    QTest::addColumn<double>("lat1");
    QTest::addColumn<double>("lon1");
    QTest::addColumn<double>("lat2");
    QTest::addColumn<double>("lon2");
    QTest::addColumn<double>("metres");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("one degree on the equator") << 0.0 << 0.0 << 0.0 << 1.0 << 111319.491 << 0.001;
    QTest::newRow("Flinders Peak to Buninyong") << -37.95103341666667 << 144.42486789 << -37.65282113888889
                                                << 143.92649552777777 << 54972.271 << 0.002;
    QTest::newRow("Los Angeles to San Francisco") << 34.0 << -118.0 << 37.7749 << -122.4194 << 578351.278 << 0.002;
    QTest::newRow("long line") << 10.0 << 20.0 << -10.0 << -150.0 << 18940143.407 << 0.01;
    QTest::newRow("coincident points") << 34.0 << -118.0 << 34.0 << -118.0 << 0.0 << 0.0;
    QTest::newRow("a full turn of longitude") << 0.0 << -180.0 << 0.0 << 180.0 << 0.0 << 0.0;
    QTest::newRow("antipodes on the equator") << 0.0 << 0.0 << 0.0 << 180.0 << -1.0 << 0.0;
}

void TestSpherical::vincenty()
{
    QFETCH(double, lat1);
    QFETCH(double, lon1);
    QFETCH(double, lat2);
    QFETCH(double, lon2);
    QFETCH(double, metres);
    QFETCH(double, tolerance);
    QCOMPARE_NEAR(XUtility::vincentyDistance(lat1, lon1, lat2, lon2), metres, tolerance);
}

void TestSpherical::metersToRadians()
{
    QCOMPARE(XUtility::metersToRadians(6378137.0), 1.0);
    QCOMPARE(XUtility::metersToRadians(0.0), 0.0);
}

void TestSpherical::destinationPoint_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("bearing");
    QTest::addColumn<double>("metres");
    QTest::addColumn<double>("toLat");
    QTest::addColumn<double>("toLon");
    QTest::newRow("north-east") << 34.0 << -118.0 << 45.0 << 100000.0 << 34.6327987920 << -117.2280148292;
    QTest::newRow("west along the equator") << 0.0 << 179.5 << 270.0 << 200000.0 << 0.0 << 177.7033694318;
    QTest::newRow("west across the antimeridian") << -10.0 << -179.9 << 270.0 << 50000.0 << -9.9996895717
                                                  << 179.6439136678;
    QTest::newRow("no move") << 12.0 << 34.0 << 123.0 << 0.0 << 12.0 << 34.0;
}

void TestSpherical::destinationPoint()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(double, bearing);
    QFETCH(double, metres);
    QFETCH(double, toLat);
    QFETCH(double, toLon);
    const ZPoint2D to = XUtility::destinationPoint(ZPoint2D(rad(lon), rad(lat)), rad(bearing),
                                                   XUtility::metersToRadians(metres));
    QCOMPARE_NEAR(to.y, rad(toLat), 1e-11);
    QCOMPARE_NEAR(to.x, rad(toLon), 1e-11);
    QVERIFY(to.x >= -kPi && to.x < kPi);
}

void TestSpherical::sphericalArea()
{
    QCOMPARE(XUtility::sphericalPolygonArea({}), 0.0);
    QCOMPARE(XUtility::sphericalPolygonArea({ZPoint2D(0.1, 0.2)}), 0.0);

    // A quadrangle of great-circle edges, one degree by one degree at the
    // equator. Its top edge bulges north of the parallel, so it is a little
    // larger than the cell between parallels, R^2 * dLon * sin(1 degree).
    const QList<ZPoint2D> cell{ZPoint2D(0, 0), ZPoint2D(rad(1), 0), ZPoint2D(rad(1), rad(1)), ZPoint2D(0, rad(1))};
    const double cellArea = 12391714368.8698;
    QCOMPARE_NEAR(XUtility::sphericalPolygonArea(cell), cellArea, 1.0);
    QVERIFY(cellArea > kRadius * kRadius * rad(1) * std::sin(rad(1)));
    QList<ZPoint2D> reversed;
    for (const ZPoint2D& p : cell)
        reversed.prepend(p);
    QCOMPARE_NEAR(XUtility::sphericalPolygonArea(reversed), cellArea, 1.0);

    // One eighth of the sphere, with a vertex at the pole.
    const QList<ZPoint2D> octant{ZPoint2D(0, 0), ZPoint2D(kPi / 2, 0), ZPoint2D(kPi / 2, kPi / 2)};
    const double octantArea = kPi / 2 * kRadius * kRadius;
    QCOMPARE_NEAR(XUtility::sphericalPolygonArea(octant), octantArea, octantArea * 1e-9);

    // Edges that all run north-south enclose nothing.
    const QList<ZPoint2D> meridian{ZPoint2D(0.3, 0.1), ZPoint2D(0.3, 0.5), ZPoint2D(0.3, 0.9)};
    QCOMPARE(XUtility::sphericalPolygonArea(meridian), 0.0);
}

namespace {
// The national HRAP grid of NEXRAD Stage IV precipitation.
constexpr double kOriginLat = 23.117;
constexpr double kOriginLon = -119.023;
constexpr double kMesh = 4.7625;
constexpr double kStandardLon = -105.0;
constexpr double kEarthKm = 6371.2;
}

void TestSpherical::hrapRoundTripWithinHalfCell_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::newRow("California") << 34.0 << -118.0;
    QTest::newRow("Wisconsin") << 45.5 << -90.2;
    QTest::newRow("Florida") << 25.8 << -80.2;
    QTest::newRow("Maine") << 47.1 << -68.3;
}

void TestSpherical::hrapRoundTripWithinHalfCell()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    int col = 0, row = 0;
    QCOMPARE(XUtility::latLonToHrap(lat, lon, &col, &row, kOriginLat, kOriginLon, kMesh, kStandardLon, kEarthKm), 0);
    QVERIFY(col > 0 && row > 0);
    double cLat = 0, cLon = 0;
    QCOMPARE(XUtility::hrapToLatLon(&cLat, &cLon, col, row, kOriginLat, kOriginLon, kMesh, kStandardLon, kEarthKm), 0);

    // The cell centre lies within half a cell diagonal of the point; a cell is
    // mesh * (1 + sin lat) / (1 + sin 60) long on the ground.
    const double cell = kMesh * 1000.0 * (1.0 + std::sin(rad(lat))) / 1.8660254;
    const double distance = XUtility::haversineDistance(lat, lon, cLat, cLon) * kEarthKm * 1000.0 / kRadius;
    QVERIFY2(distance <= cell * std::sqrt(0.5) + 0.01, qPrintable(QString("%1 > %2").arg(distance).arg(cell)));

    // The centre maps back to its own cell.
    int col2 = 0, row2 = 0;
    XUtility::latLonToHrap(cLat, cLon, &col2, &row2, kOriginLat, kOriginLon, kMesh, kStandardLon, kEarthKm);
    QCOMPARE(col2, col);
    QCOMPARE(row2, row);
}

void TestSpherical::hrapCellIsMeshLongAt60()
{
    // The grid is true at 60 degrees: neighbouring cell centres there are one mesh apart.
    int col = 0, row = 0;
    XUtility::latLonToHrap(60.0, kStandardLon, &col, &row, kOriginLat, kOriginLon, kMesh, kStandardLon, kEarthKm);
    double lat1 = 0, lon1 = 0, lat2 = 0, lon2 = 0;
    XUtility::hrapToLatLon(&lat1, &lon1, col, row, kOriginLat, kOriginLon, kMesh, kStandardLon, kEarthKm);
    XUtility::hrapToLatLon(&lat2, &lon2, col, row + 1, kOriginLat, kOriginLon, kMesh, kStandardLon, kEarthKm);
    QVERIFY(lat2 > lat1); // rows grow northward along the standard longitude
    const double distance = XUtility::haversineDistance(lat1, lon1, lat2, lon2) * kEarthKm * 1000.0 / kRadius;
    QCOMPARE_NEAR(distance, kMesh * 1000.0, 1.0);
}

void TestSpherical::hrapPole()
{
    // With the origin at the pole the pole is cell (1, 1); within 0.001 of it
    // the inverse answers the pole and the reference longitude.
    double lat = 0, lon = 0;
    XUtility::hrapToLatLon(&lat, &lon, 1.0005, 0.9995, 90.0, 0.0, kMesh, kStandardLon, kEarthKm);
    QCOMPARE(lat, 90.0);
    QCOMPARE(lon, kStandardLon - 270.0);
    XUtility::hrapToLatLon(&lat, &lon, 1.0, 1.0007, -90.0, 0.0, -kMesh, kStandardLon, kEarthKm);
    QCOMPARE(lat, -90.0);
    QCOMPARE(lon, kStandardLon - 90.0);

    // Southern grid: a round trip stays in its cell too.
    int col = 0, row = 0;
    XUtility::latLonToHrap(-70.0, 40.0, &col, &row, -60.0, 10.0, -kMesh, kStandardLon, kEarthKm);
    double cLat = 0, cLon = 0;
    XUtility::hrapToLatLon(&cLat, &cLon, col, row, -60.0, 10.0, -kMesh, kStandardLon, kEarthKm);
    QVERIFY(XUtility::haversineDistance(-70.0, 40.0, cLat, cLon) < kMesh * 1000.0);
}

QTEST_GUILESS_MAIN(TestSpherical)
#include "tst_spherical.moc"
