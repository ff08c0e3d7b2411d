// Datum and projection conversions. The expected values come from PROJ's
// command-line tool cs2cs with the same pair of reference systems (World
// Mercator is EPSG:3395, UTM on WGS 84 EPSG:326zz/327zz, UTM on NAD 27
// EPSG:267zz, equidistant cylindrical on WGS 84 EPSG:4087; the Mercator and
// equidistant cylindrical systems on NAD 27 were given to it as WKT on the
// base system EPSG:4267), so they check our engine against an independent
// run of the same transformations. The NAD 27 values are those of the
// transformations PROJ chooses with the grids of Debian's proj-data package.

#include "app/XUtility.h"
#include "platform/GeodeticEngine.h"
#include "service/CoordinateSystemRecord.h"

#include <QtConcurrent>
#include <QTest>

#include <cmath>
#include <limits>

// Compares the absolute difference with the tolerance and prints both values to nine decimals on
// failure. A NaN fails because the comparison is false. Each argument is evaluated more than once,
// so pass plain values.
#define QCOMPARE_NEAR(actual, expected, tolerance)                                                       \
    QVERIFY2(std::fabs((actual) - (expected)) <= (tolerance),                                             \
             qPrintable(QStringLiteral("%1 = %2, expected %3 within %4")                                   \
                            .arg(#actual).arg(actual, 0, 'f', 9).arg(expected, 0, 'f', 9).arg(tolerance)))

namespace {
// Tolerance for results in metres, used for map, UTM and equidistant coordinates.
constexpr double kMetre = 0.01;        // 1 cm
constexpr double kDegree = 1e-7;       // about 1 cm on the ground
}

// Runs without a GUI. Most slots call the XUtility wrappers, which return 0 on success and write
// their results through pointers.
class TestGeodesy : public QObject
{
    Q_OBJECT
private slots:
    void geodeticToMercator_data();
    void geodeticToMercator();
    void mapRoundTripOnWgs84_data();
    void mapRoundTripOnWgs84();
    void nad27ShiftInCalifornia();
    void sameDatumShiftLeavesInPlaceVariables();
    void everyDatumCodeConverts();
    void datumCodesIgnoreCaseAndBlanks();
    void utmConversions();
    void utmZoneComesFromThePosition();
    void utmZoneCanBeImposed();
    void mercatorOnOtherDatums();
    void equidistantCylindrical();
    void failuresGiveNonZeroStatus_data();
    void failuresGiveNonZeroStatus();
    void conversionsOnWorkerThread();
    void toMapCoordinates_data();
    void toMapCoordinates();
    void toMapCoordinatesUnknownSystem();
    void statusTexts();
};

// Each row gives degrees on the given datum and the expected World Mercator coordinates on WGS 84.
void TestGeodesy::geodeticToMercator_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<QString>("datum");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");

    QTest::newRow("origin") << 0.0 << 0.0 << "WGE" << 0.0 << 0.0;
    QTest::newRow("WGS84 California") << 34.0 << -117.0 << "WGE" << -13024380.422813 << 4004909.109480;
    QTest::newRow("WGS84 southern hemisphere") << -33.9 << 151.2 << "WGE" << 16831507.007943 << -3991551.390213;
    QTest::newRow("NAD27 California") << 34.0 << -118.0 << "NAS-C" << -13135798.370256 << 4004910.525104;
    // NAD 83 gives the same coordinates as WGS 84 to the centimetre, so no shift shows between
    // them.
    QTest::newRow("NAD83 California") << 34.0 << -117.0 << "NAR-C" << -13024380.422813 << 4004909.109480;
}

void TestGeodesy::geodeticToMercator()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(QString, datum);
    QFETCH(double, x);
    QFETCH(double, y);

    // Outputs start at -1 so that a call that left them alone fails the comparison.
    double mx = -1, my = -1;
    // The arguments run latitude, longitude, source datum, outputs, target datum.
    QCOMPARE(XUtility::geodeticToMercator(lat, lon, datum, &mx, &my, "WGE"), 0);
    QCOMPARE_NEAR(mx, x, kMetre);
    QCOMPARE_NEAR(my, y, kMetre);

    // And back onto the datum it came from.
    double backLat = -1, backLon = -1;
    // Mercator on WGS 84 goes back to degrees on the row's datum, which undoes any datum shift.
    QCOMPARE(XUtility::mercatorToGeodetic(mx, my, "WGE", &backLat, &backLon, datum), 0);
    QCOMPARE_NEAR(backLat, lat, kDegree);
    QCOMPARE_NEAR(backLon, lon, kDegree);
}

void TestGeodesy::mapRoundTripOnWgs84_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::newRow("Sacramento") << 38.5816 << -121.4944;
    // At 179.999 the test checks that a longitude near the antimeridian is not wrapped to the
    // other side.
    QTest::newRow("near the antimeridian") << -16.5 << 179.999;
    // 89 degrees still round-trips, while 89.9 is refused in the failure rows.
    QTest::newRow("high latitude") << 89.0 << -45.25;
    QTest::newRow("equator west") << 0.0 << -179.5;
}

void TestGeodesy::mapRoundTripOnWgs84()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    double x = 0, y = 0, lat2 = 0, lon2 = 0;
    QCOMPARE(XUtility::geodeticToMercator(lat, lon, "WGE", &x, &y, "WGE"), 0);
    QCOMPARE(XUtility::mercatorToGeodetic(x, y, "WGE", &lat2, &lon2, "WGE"), 0);
    // The tolerance is tighter than kDegree because with no datum shift the round trip should be
    // nearly exact.
    QCOMPARE_NEAR(lat2, lat, 1e-9);
    QCOMPARE_NEAR(lon2, lon, 1e-9);
}

void TestGeodesy::nad27ShiftInCalifornia()
{
    // Called in place, as the grid layers do: outputs are longitude, latitude.
    double lat = 34.0, lon = -118.0;
    // The inputs are read before the outputs are written, so passing the same variables works.
    QCOMPARE(XUtility::convertGeodeticDatum(lat, lon, "NAS-C", &lon, &lat, "WGE"), 0);
    QCOMPARE_NEAR(lon, -118.000884451, 1e-8);
    QCOMPARE_NEAR(lat, 34.000010592, 1e-8);
    // The shift of NAD 27 in southern California is some 80 m, mostly east-west.
    const double shift = XUtility::haversineDistance(34.0, -118.0, lat, lon);
    QVERIFY2(shift > 75 && shift < 90, qPrintable(QString::number(shift)));

    lat = 34.0;
    lon = -118.0;
    // The opposite direction gives a shift of the same size, reversed.
    QCOMPARE(XUtility::convertGeodeticDatum(lat, lon, "WGE", &lon, &lat, "NAS-C"), 0);
    QCOMPARE_NEAR(lon, -117.999115575, 1e-8);
    QCOMPARE_NEAR(lat, 33.999989402, 1e-8);

    lat = 36.7783;
    lon = -119.4179;
    QCOMPARE(XUtility::convertGeodeticDatum(lat, lon, "NAS-C", &lon, &lat, "WGE"), 0);
    QCOMPARE_NEAR(lon, -119.418852909, 1e-8);
    QCOMPARE_NEAR(lat, 36.778234867, 1e-8);
}

void TestGeodesy::sameDatumShiftLeavesInPlaceVariables()
{
    for (const QString datum : {"WGE", "NAS-C"}) {
        double lat = 34.25, lon = -117.75;
        // The same code on both sides leaves the values exactly equal, not only close.
        QCOMPARE(XUtility::convertGeodeticDatum(lat, lon, datum, &lon, &lat, datum), 0);
        QCOMPARE(lat, 34.25);
        QCOMPARE(lon, -117.75);
    }
    // Two codes of one datum: no shift either.
    double lat = 34.25, lon = -117.75;
    QCOMPARE(XUtility::convertGeodeticDatum(lat, lon, "NAS-B", &lon, &lat, "NAS-C"), 0);
    QCOMPARE(lat, 34.25);
    QCOMPARE(lon, -117.75);
}

void TestGeodesy::everyDatumCodeConverts()
{
    // The engine lists the datum codes it knows; the three codes used elsewhere must be among
    // them.
    const QStringList codes = GeodeticEngine::datumCodes();
    for (const char* required : {"WGE", "NAS-C", "NAR-C"})
        QVERIFY(codes.contains(QLatin1String(required)));
    for (const QString& code : codes) {
        double lat = 0, lon = 0;
        QVERIFY2(XUtility::convertGeodeticDatum(34.0, -118.0, code, &lon, &lat, "WGE") == 0, qPrintable(code));
        // Every datum of the table lies within some hundreds of metres of WGS 84 here.
        const double shift = XUtility::haversineDistance(34.0, -118.0, lat, lon);
        QVERIFY2(shift < 1000, qPrintable(code + ": " + QString::number(shift)));
    }
}

void TestGeodesy::datumCodesIgnoreCaseAndBlanks()
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QCOMPARE(XUtility::geodeticToMercator(34.0, -118.0, "NAS-C", &x1, &y1, "WGE"), 0);
    // Blanks around the code and lower case give results exactly equal to the canonical spelling.
    QCOMPARE(XUtility::geodeticToMercator(34.0, -118.0, " nas-c ", &x2, &y2, "wge"), 0);
    QCOMPARE(x2, x1);
    QCOMPARE(y2, y1);
}

void TestGeodesy::utmConversions()
{
    double e = 0, n = 0;
    int zone = 0;
    QString hemisphere;

    // Longitude -117 is the central meridian of zone 11, since zone = floor((lon + 180) / 6) + 1 =
    // floor(63 / 6) + 1, so the easting is exactly 500000.
    QCOMPARE(XUtility::geodeticToUTM(34.0, -117.0, "WGE", &e, &n, &zone, &hemisphere, "WGE"), 0);
    QCOMPARE_NEAR(e, 500000.0, kMetre);
    QCOMPARE_NEAR(n, 3762155.977595, kMetre);
    QCOMPARE(zone, 11);
    QCOMPARE(hemisphere, QString("N"));

    // For 151.2 E the zone is floor(331.2 / 6) + 1 = 56; southern northings count from a false
    // northing of 10000000 m, which keeps them positive.
    QCOMPARE(XUtility::geodeticToUTM(-33.9, 151.2, "WGE", &e, &n, &zone, &hemisphere, "WGE"), 0);
    QCOMPARE_NEAR(e, 333568.941012, kMetre);
    QCOMPARE_NEAR(n, 6247473.336844, kMetre);
    QCOMPARE(zone, 56);
    QCOMPARE(hemisphere, QString("S"));

    // NAD 27 degrees to UTM on WGS 84.
    QCOMPARE(XUtility::geodeticToUTM(34.0, -118.0, "NAS-C", &e, &n, &zone, &hemisphere, "WGE"), 0);
    // One degree west of the central meridian, the easting falls about 92 km short of 500000.
    QCOMPARE_NEAR(e, 407568.726283, kMetre);
    QCOMPARE_NEAR(n, 3762608.631939, kMetre);
    QCOMPARE(zone, 11);

    double x = 0, y = 0;
    // Mercator input from the WGS 84 row gives the same UTM values as the route through degrees.
    QCOMPARE(XUtility::mercatorToUTM(-13024380.422813, 4004909.109480, "WGE", &e, &n, &zone, &hemisphere, "WGE"), 0);
    QCOMPARE_NEAR(e, 500000.0, kMetre);
    QCOMPARE_NEAR(n, 3762155.977595, kMetre);
    QCOMPARE(zone, 11);
    QCOMPARE(hemisphere, QString("N"));

    // Hemisphere before zone here...
    double lat = 0, lon = 0;
    // Because char and int convert into each other, an argument swap still compiles, so follow
    // each function's own order.
    QCOMPARE(XUtility::utmToGeodetic(500000.0, 3762155.977595, 'N', 11, "WGE", &lat, &lon, "WGE"), 0);
    QCOMPARE_NEAR(lat, 34.0, kDegree);
    QCOMPARE_NEAR(lon, -117.0, kDegree);
    QCOMPARE(XUtility::utmToGeodetic(333568.941012, 6247473.336844, 'S', 56, "WGE", &lat, &lon, "WGE"), 0);
    QCOMPARE_NEAR(lat, -33.9, kDegree);
    QCOMPARE_NEAR(lon, 151.2, kDegree);

    // ...zone before hemisphere here: NAD 27 UTM to the map.
    QCOMPARE(XUtility::utmToMercator(500000.0, 3762155.0, 11, 'N', "NAS-C", &x, &y, "WGE"), 0);
    QCOMPARE_NEAR(x, -13024475.993135, kMetre);
    QCOMPARE_NEAR(y, 4005144.695000, kMetre);

    // Datum change of a UTM coordinate.
    QCOMPARE(XUtility::utmToUTM(500000.0, 3762155.0, 'N', 11, "NAS-C", &e, &n, &zone, &hemisphere, "WGE"), 0);
    QCOMPARE_NEAR(e, 499920.718918, kMetre);
    QCOMPARE_NEAR(n, 3762351.411694, kMetre);
    QCOMPARE(zone, 11);
    QCOMPARE(hemisphere, QString("N"));
}

void TestGeodesy::utmZoneComesFromThePosition()
{
    // A point at 120.5 W given in zone 11 comes out in its own zone 10.
    double e = 0, n = 0;
    int zone = 0;
    QString hemisphere;
    // Easting 176707 in zone 11 lies west of that zone, so the output takes the zone of the
    // point's longitude, floor((-120.5 + 180) / 6) + 1 = 10, where the point falls east of the
    // central meridian.
    QCOMPARE(XUtility::utmToUTM(176706.698798, 3767681.809093, 'N', 11, "WGE", &e, &n, &zone, &hemisphere, "WGE"), 0);
    QCOMPARE(zone, 10);
    QCOMPARE(hemisphere, QString("N"));
    QCOMPARE_NEAR(e, 730897.246299, kMetre);
    QCOMPARE_NEAR(n, 3764973.925650, kMetre);

    // Zone edges: the last zone ends at 180 E, the first begins at 180 W.
    QCOMPARE(XUtility::geodeticToUTM(10.0, 179.9, "WGE", &e, &n, &zone, &hemisphere, "WGE"), 0);
    QCOMPARE(zone, 60);
    // -180 gives floor(0 / 6) + 1 = 1.
    QCOMPARE(XUtility::geodeticToUTM(10.0, -180.0, "WGE", &e, &n, &zone, &hemisphere, "WGE"), 0);
    QCOMPARE(zone, 1);
    // A latitude just below zero is southern, and 3 E falls in zone floor(183 / 6) + 1 = 31.
    QCOMPARE(XUtility::geodeticToUTM(-0.5, 3.0, "WGE", &e, &n, &zone, &hemisphere, "WGE"), 0);
    QCOMPARE(zone, 31);
    QCOMPARE(hemisphere, QString("S"));
}

void TestGeodesy::utmZoneCanBeImposed()
{
    // The point at 120.5 W of the zone test, from degrees and from map coordinates into zone 11.
    double latitude = 0, longitude = 0;
    QCOMPARE(XUtility::utmToGeodetic(730897.246299, 3764973.925650, 'N', 10, "WGE", &latitude, &longitude, "WGE"), 0);
    GeodeticEngine::Position degrees;
    // Geographic positions hold longitude in x and latitude in y.
    degrees.x = longitude;
    degrees.y = latitude;
    GeodeticEngine::Position out;
    // The arguments are the input kind, source datum, position, target datum, imposed zone and
    // hemisphere.
    QCOMPARE(GeodeticEngine::convertToUtmZone(GeodeticEngine::Geographic, "WGE", degrees, "WGE", 11, 'N', &out), 0);
    QCOMPARE(out.zone, 11);
    QCOMPARE(out.hemisphere, 'N');
    QCOMPARE_NEAR(out.x, 176706.698798, kMetre);
    QCOMPARE_NEAR(out.y, 3767681.809093, kMetre);
    GeodeticEngine::Position map;
    QCOMPARE(XUtility::geodeticToMercator(latitude, longitude, "WGE", &map.x, &map.y, "WGE"), 0);
    // Going from World Mercator into the same imposed zone gives the same easting.
    QCOMPARE(GeodeticEngine::convertToUtmZone(GeodeticEngine::Mercator, "WGE", map, "WGE", 11, 'N', &out), 0);
    QCOMPARE_NEAR(out.x, 176706.698798, kMetre);
    // Only zones 1 to 60 and the hemispheres N and S.
    QCOMPARE(GeodeticEngine::convertToUtmZone(GeodeticEngine::Geographic, "WGE", degrees, "WGE", 0, 'N', &out),
             int(GeodeticEngine::InvalidInput));
    QCOMPARE(GeodeticEngine::convertToUtmZone(GeodeticEngine::Geographic, "WGE", degrees, "WGE", 10, 'X', &out),
             int(GeodeticEngine::InvalidInput));
    // The previous call had filled out.x, so this shows that failure resets the output.
    QCOMPARE(out.x, 0.0);
}

void TestGeodesy::mercatorOnOtherDatums()
{
    double lat = 0, lon = 0, x = 0, y = 0;
    // The Mercator input is on NAD 27 and the degrees come out on WGS 84.
    QCOMPARE(XUtility::mercatorToGeodetic(-13135000.0, 4005000.0, "NAS-C", &lat, &lon, "WGE"), 0);
    QCOMPARE_NEAR(lat, 34.002349550, 1e-8);
    QCOMPARE_NEAR(lon, -117.993312983, 1e-8);

    // Degrees on WGS 84 go to Mercator on NAD 27, the reverse direction of the datum pair.
    QCOMPARE(XUtility::geodeticToMercator(34.0, -118.0, "WGE", &x, &y, "NAS-C"), 0);
    QCOMPARE_NEAR(x, -13135744.387254, kMetre);
    QCOMPARE_NEAR(y, 4004685.974173, kMetre);
}

void TestGeodesy::equidistantCylindrical()
{
    double e = 0, n = 0, x = 0, y = 0;
    QCOMPARE(XUtility::mercatorToEquidistantCylindrical(-13024380.422813, 4004909.109480, "WGE", &e, &n, "WGE"), 0);
    // On one datum x is unchanged, because both projections scale longitude by the same equatorial
    // radius; only y differs.
    QCOMPARE_NEAR(e, -13024380.422813, kMetre);
    QCOMPARE_NEAR(n, 3784862.686971, kMetre);

    QCOMPARE(XUtility::mercatorToEquidistantCylindrical(-13024380.422813, 4004909.109480, "WGE", &e, &n, "NAS-C"), 0);
    // With the NAD 27 target, both axes also move by the datum shift.
    QCOMPARE_NEAR(e, -13024426.573483, kMetre);
    QCOMPARE_NEAR(n, 3784901.901362, kMetre);

    QCOMPARE(XUtility::equidistantCylindricalToMercator(-13024380.422813, 3784858.0, "WGE", &x, &y, "WGE"), 0);
    QCOMPARE_NEAR(x, -13024380.422813, kMetre);
    QCOMPARE_NEAR(y, 4004903.482040, kMetre);

    QCOMPARE(XUtility::equidistantCylindricalToMercator(-13135000.0, 3785000.0, "NAS-C", &x, &y, "WGE"), 0);
    QCOMPARE_NEAR(x, -13134955.516557, kMetre);
    QCOMPARE_NEAR(y, 4005025.948140, kMetre);
}

// Each row runs one conversion that must fail; the outputs are then zero.
void TestGeodesy::failuresGiveNonZeroStatus_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<QString>("fromDatum");
    QTest::addColumn<QString>("toDatum");
    QTest::addColumn<int>("zone");
    QTest::addColumn<char>("hemisphere");

    // A NaN input must give a failing status rather than NaN outputs.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // kind 0: geographic to Mercator, 1: Mercator to UTM, 2: UTM to Mercator
    QTest::newRow("unknown from-datum") << 0 << 34.0 << -118.0 << "XYZ" << "WGE" << 0 << 'N';
    // An empty code names no datum.
    QTest::newRow("unknown to-datum") << 0 << 34.0 << -118.0 << "WGE" << "" << 0 << 'N';
    QTest::newRow("latitude beyond the pole") << 0 << 90.5 << 0.0 << "WGE" << "WGE" << 0 << 'N';
    QTest::newRow("longitude out of range") << 0 << 10.0 << -180.5 << "WGE" << "WGE" << 0 << 'N';
    QTest::newRow("not a number") << 0 << nan << 10.0 << "WGE" << "WGE" << 0 << 'N';
    // Mercator y grows without bound toward the pole, and 89.9 degrees is refused.
    QTest::newRow("Mercator at the pole") << 0 << 89.9 << 10.0 << "WGE" << "WGE" << 0 << 'N';
    // A Mercator y of 20000000 m lies north of 84 degrees, where UTM ends.
    QTest::newRow("UTM north of 84") << 1 << 0.0 << 20000000.0 << "WGE" << "WGE" << 0 << 'N';
    QTest::newRow("UTM zone 0") << 2 << 500000.0 << 3762155.0 << "WGE" << "WGE" << 0 << 'N';
    QTest::newRow("UTM zone 61") << 2 << 500000.0 << 3762155.0 << "WGE" << "WGE" << 61 << 'N';
    QTest::newRow("UTM hemisphere letter") << 2 << 500000.0 << 3762155.0 << "WGE" << "WGE" << 11 << 'X';
    // A zero char gives no hemisphere.
    QTest::newRow("UTM no hemisphere") << 2 << 500000.0 << 3762155.0 << "WGE" << "WGE" << 11 << '\0';
}

void TestGeodesy::failuresGiveNonZeroStatus()
{
    QFETCH(int, kind);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(QString, fromDatum);
    QFETCH(QString, toDatum);
    QFETCH(int, zone);
    QFETCH(char, hemisphere);

    // Outputs start at -1 to show that failure sets them to zero.
    double x = -1, y = -1;
    int status = 0;
    if (kind == 0) {
        status = XUtility::geodeticToMercator(a, b, fromDatum, &x, &y, toDatum);
    } else if (kind == 1) {
        int outZone = -1;
        // Preset so that the test sees them cleared: failure gives zone 0 and an empty hemisphere.
        QString outHemisphere = "?";
        status = XUtility::mercatorToUTM(a, b, fromDatum, &x, &y, &outZone, &outHemisphere, toDatum);
        QCOMPARE(outZone, 0);
        QCOMPARE(outHemisphere, QString());
    } else {
        status = XUtility::utmToMercator(a, b, zone, hemisphere, fromDatum, &x, &y, toDatum);
    }
    QVERIFY(status != 0);
    QCOMPARE(x, 0.0);
    QCOMPARE(y, 0.0);
}

void TestGeodesy::conversionsOnWorkerThread()
{
    // Each thread builds its own PROJ objects; results are the same.
    auto convert = [] {
        double x = 0, y = 0;
        const int status = XUtility::geodeticToMercator(34.0, -118.0, "NAS-C", &x, &y, "WGE");
        return status == 0 ? QPointF(x, y) : QPointF();
    };
    // Two pool threads convert while the main thread does the same; result() waits for each of
    // them.
    QFuture<QPointF> a = QtConcurrent::run(convert);
    QFuture<QPointF> b = QtConcurrent::run(convert);
    const QPointF here = convert();
    QCOMPARE(a.result(), here);
    QCOMPARE(b.result(), here);
    QCOMPARE_NEAR(here.x(), -13135798.370256, kMetre);
}

// Each row gives the projection id and datum id of record 8, whether to remove the false origin,
// the input pair, the expected status and the output; the row names tell what each projection id
// is converted as.
void TestGeodesy::toMapCoordinates_data()
{
    QTest::addColumn<int>("projection");
    QTest::addColumn<int>("datumId");
    QTest::addColumn<bool>("subtractFalseOrigin");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("status");
    QTest::addColumn<double>("mapX");
    QTest::addColumn<double>("mapY");

    // The system has zone 11, hemisphere "North", false origin (1000, 3000000).
    QTest::newRow("UTM, false origin subtracted") << 1 << 2 << true << 501000.0 << 6762155.0 << 0
                                                  << -13024475.993135 << 4005144.695000;
    // Without the subtraction the input is already (500000, 3762155): the previous row's (501000,
    // 6762155) minus (1000, 3000000), so both rows reach the same map point.
    QTest::newRow("UTM, false origin ignored") << 1 << 2 << false << 500000.0 << 3762155.0 << 0
                                               << -13024475.993135 << 4005144.695000;
    // The false origin is not applied to equidistant cylindrical input even when asked.
    QTest::newRow("equidistant cylindrical, no false origin") << 2 << 1 << true << -13024380.422813 << 3784858.0 << 0
                                                              << -13024380.422813 << 4004903.482040;
    // Geographic input takes x as longitude and y as latitude.
    QTest::newRow("geographic, x is the longitude") << 3 << 3 << true << -117.0 << 34.0 << 0
                                                    << -13024380.422813 << 4004909.109480;
    // Map coordinates pass through unchanged up to 20237883 in x and 23421740 in y, either sign;
    // beyond those bounds the status is 1 and the values are left as given.
    QTest::newRow("map coordinates at the bound") << 4 << 1 << true << 20237883.0 << -23421740.0 << 0
                                                  << 20237883.0 << -23421740.0;
    QTest::newRow("map coordinates beyond x") << 4 << 1 << true << 20237883.5 << 0.0 << 1 << 20237883.5 << 0.0;
    QTest::newRow("map coordinates beyond y") << 4 << 1 << true << 0.0 << 23421741.0 << 1 << 0.0 << 23421741.0;
    // An unlisted projection id passes the values through with status 0.
    QTest::newRow("other projection code") << 5 << 1 << true << 12.5 << -7.25 << 0 << 12.5 << -7.25;
}

void TestGeodesy::toMapCoordinates()
{
    QFETCH(int, projection);
    QFETCH(int, datumId);
    QFETCH(bool, subtractFalseOrigin);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, status);
    QFETCH(double, mapX);
    QFETCH(double, mapY);

    // Datum ids map to codes through string keys.
    const QMap<QString, QString> datums{{"-1", "Unknown"}, {"1", "WGE"}, {"2", "NAS-C"}, {"3", "NAR-C"}};
    CoordinateSystemRecord other;
    other.CoordinateSystemId = 7;
    other.ProjectionID = 3;
    other.DatumID = 1;
    CoordinateSystemRecord system;
    system.CoordinateSystemId = 8;
    system.ProjectionID = projection;
    system.DatumID = datumId;
    system.ZoneNumber = 11;
    system.Hemisphere = "North";
    system.FalseEasting = 1000.0;
    system.FalseNorthing = 3000000.0;
    CoordinateSystemRecord later = system; // a second record of the same id is never reached
    later.ProjectionID = 4;
    // The search stops at the first record with the id, so 'other' is skipped and 'later' is never
    // read.
    const QList<CoordinateSystemRecord*> systems{&other, &system, &later};

    QCOMPARE(XUtility::toMapCoordinates(systems, datums, 8, &x, &y, subtractFalseOrigin), status);
    QCOMPARE_NEAR(x, mapX, kMetre);
    QCOMPARE_NEAR(y, mapY, kMetre);
}

void TestGeodesy::toMapCoordinatesUnknownSystem()
{
    const QMap<QString, QString> datums{{"1", "WGE"}};
    CoordinateSystemRecord system;
    system.CoordinateSystemId = 3;
    system.ProjectionID = 3;
    system.DatumID = 9; // not in the datum list: empty code
    const QList<CoordinateSystemRecord*> systems{&system};

    double x = -117.0, y = 34.0;
    // With no record for id 4 the status is 1 and the inputs stay untouched.
    QCOMPARE(XUtility::toMapCoordinates(systems, datums, 4, &x, &y, true), 1);
    QCOMPARE(x, -117.0);
    QCOMPARE(y, 34.0);
    // An empty list behaves the same way.
    QCOMPARE(XUtility::toMapCoordinates({}, datums, 3, &x, &y, true), 1);
    QCOMPARE(x, -117.0);
    QCOMPARE(y, 34.0);

    // A record whose datum id is missing from the map cannot convert.
    QVERIFY(XUtility::toMapCoordinates(systems, datums, 3, &x, &y, true) != 0);
}

void TestGeodesy::statusTexts()
{
    double x = 0, y = 0;
    QCOMPARE(XUtility::geodeticToMercator(34.0, -117.0, "WGE", &x, &y, "WGE"), 0);
    // Degrees are shown with six decimals.
    QCOMPARE(XUtility::lngLatStatusText(x, y), QString("Lng/Lat (WGS84): (-117.000000, 34.000000)"));
    // UTM is rounded to whole metres, so 3762155.98 shows as 3762156 and 333568.94 as 333569.
    QCOMPARE(XUtility::utmStatusText(x, y), QString("UTM 11 N (WGS84): (500000, 3762156)"));

    QCOMPARE(XUtility::geodeticToMercator(-33.9, 151.2, "WGE", &x, &y, "WGE"), 0);
    QCOMPARE(XUtility::utmStatusText(x, y), QString("UTM 56 S (WGS84): (333569, 6247473)"));

    // Near the pole UTM does not apply; a point that is not a number has no read-out.
    QCOMPARE(XUtility::utmStatusText(0.0, 30000000.0), QString());
    QVERIFY(!XUtility::lngLatStatusText(0.0, 30000000.0).isEmpty());
    QCOMPARE(XUtility::lngLatStatusText(std::numeric_limits<double>::quiet_NaN(), 0.0), QString());
}

// QTEST_GUILESS_MAIN runs the tests with a QCoreApplication, as no widgets are needed.
QTEST_GUILESS_MAIN(TestGeodesy)
#include "tst_geodesy.moc"
