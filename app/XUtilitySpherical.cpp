/*
 * Distances, areas and moves on the earth, plus conversions to and from the HRAP polar
 * stereographic grid. The haversine and spherical helpers use a sphere of radius kEarthRadius,
 * while vincentyDistance iterates on the WGS 84 ellipsoid. Units differ by function: the two
 * distance functions take degrees and return meters, whereas destinationPoint and
 * sphericalPolygonArea take radians, with x as longitude and y as latitude. latLonToHrap and
 * hrapToLatLon share HrapGrid's projection and are inverses of each other.
 */
#include "app/XUtility.h"

#include "app/ZPoint2D.h"

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kHalfPi = kPi / 2.0;
constexpr double kEarthRadius = 6378137.0; // WGS 84 equatorial radius, the sphere of these helpers

// WGS 84 ellipsoid for Vincenty's inverse problem.
constexpr double kSemiMinor = 6356752.3142;
constexpr double kFlattening = 1.0 / 298.257223563;
constexpr double kOneMinusF = 1.0 - kFlattening;
constexpr double kFOver16 = kFlattening / 16.0;
constexpr double kASquaredMinusBSquared = kEarthRadius * kEarthRadius - kSemiMinor * kSemiMinor;
constexpr double kBSquared = kSemiMinor * kSemiMinor;

// The HRAP grid's constants: degrees to radians and back, and 1 + sin 60.
constexpr double kHrapRad = kPi / 180.0;
constexpr double kHrapDeg = 180.0 / kPi;
constexpr double kTrueAt60 = 1.8660254;

double toRadians(double degrees)
{
    return degrees * kPi / 180.0;
}

// Polar stereographic grid of the HRAP helpers.
struct HrapGrid {
    double s;         // +1 northern, -1 southern hemisphere
    double r;         // earth radius in grid units
    double refLon;    // reference longitude, degrees

    // A negative mesh selects the southern hemisphere. For example, mesh -2 and standardLon 10
    // give s = -1, r = radius / 2 and refLon = -80.
    HrapGrid(double mesh, double standardLon, double radius)
        : s(mesh < 0 ? -1.0 : 1.0), r(radius / std::fabs(mesh)),
          refLon(mesh < 0 ? standardLon - 90.0 : standardLon - 270.0)
    {
    }

    void project(double lat, double lon, double* x, double* y) const
    {
        const double phi = lat * kHrapRad;
        // rho shrinks to 0 at the hemisphere's pole and reaches r * 1.866 at the equator.
        const double rho = r * kTrueAt60 * std::cos(phi) / (1.0 + s * std::sin(phi));
        const double lambda = (lon - refLon) * kHrapRad;
        *x = std::cos(lambda) * rho;
        *y = std::sin(lambda) * rho * s;
    }
};

} // namespace

// Takes degrees and returns meters on the sphere. One degree of latitude gives about 111319.5 m.
double XUtility::haversineDistance(double lat1, double lon1, double lat2, double lon2)
{
    const double phi1 = toRadians(lat1);
    const double phi2 = toRadians(lat2);
    const double dPhi = phi2 - phi1;
    const double dLambda = toRadians(lon2) - toRadians(lon1);
    const double a = std::sin(dPhi / 2) * std::sin(dPhi / 2)
                     + std::cos(phi1) * std::cos(phi2) * std::sin(dLambda / 2) * std::sin(dLambda / 2);
    // The atan2 form stays well conditioned when a nears 1, as it does for nearly antipodal
    // points.
    return 2.0 * std::atan2(std::sqrt(a), std::sqrt(1.0 - a)) * kEarthRadius;
}

double XUtility::vincentyDistance(double lat1, double lon1, double lat2, double lon2)
{
    const double L = toRadians(lon2) - toRadians(lon1);
    // These are the reduced latitudes on the ellipsoid.
    const double U1 = std::atan(kOneMinusF * std::tan(toRadians(lat1)));
    const double U2 = std::atan(kOneMinusF * std::tan(toRadians(lat2)));
    const double sinU1 = std::sin(U1), cosU1 = std::cos(U1);
    const double sinU2 = std::sin(U2), cosU2 = std::cos(U2);

    double lambda = L;
    double lambdaP = kTwoPi;
    // lambdaP starts at 2 pi so the first pass runs. The pre-decrement allows at most 19 passes.
    int iterations = 20;
    double sinSigma = 0.0, cosSigma = 0.0, sigma = 0.0, cosSqAlpha = 0.0, cos2SigmaM = 0.0;
    while (std::fabs(lambda - lambdaP) > 1e-12 && --iterations > 0) {
        const double sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);
        sinSigma = std::sqrt((cosU2 * sinLambda) * (cosU2 * sinLambda)
                             + (cosU1 * sinU2 - sinU1 * cosU2 * cosLambda)
                                   * (cosU1 * sinU2 - sinU1 * cosU2 * cosLambda));
        // Coincident points return 0 before sinSigma is used as a divisor.
        if (sinSigma == 0.0)
            return 0.0; // coincident points
        cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * cosLambda;
        sigma = std::atan2(sinSigma, cosSigma);
        const double sinAlpha = cosU1 * cosU2 * sinLambda / sinSigma;
        cosSqAlpha = 1.0 - sinAlpha * sinAlpha;
        cos2SigmaM = cosSigma - 2.0 * sinU1 * sinU2 / cosSqAlpha;
        // On an equatorial line cosSqAlpha is 0 and the division yields NaN, so cos2SigmaM is set
        // to 0.
        if (std::isnan(cos2SigmaM))
            cos2SigmaM = 0.0; // a line along the equator
        const double C = kFOver16 * cosSqAlpha * (4.0 + kFlattening * (4.0 - 3.0 * cosSqAlpha));
        lambdaP = lambda;
        lambda = L + (1.0 - C) * kFlattening * sinAlpha
                         * (sigma + C * sinSigma * (cos2SigmaM + C * cosSigma * (-1.0 + 2.0 * cos2SigmaM * cos2SigmaM)));
    }
    // iterations reaches 0 only when 19 passes did not converge, for example for nearly antipodal
    // points; -1 marks that case.
    if (iterations == 0)
        return -1.0;

    const double uSq = cosSqAlpha * kASquaredMinusBSquared / kBSquared;
    const double A = 1.0 + uSq / 16384.0 * (4096.0 + uSq * (-768.0 + uSq * (320.0 - 175.0 * uSq)));
    const double B = uSq / 1024.0 * (256.0 + uSq * (-128.0 + uSq * (74.0 - 47.0 * uSq)));
    const double deltaSigma =
        B * sinSigma
        * (cos2SigmaM + B / 4.0 * (cosSigma * (-1.0 + 2.0 * cos2SigmaM * cos2SigmaM)
                                   - B / 6.0 * cos2SigmaM * (-3.0 + 4.0 * sinSigma * sinSigma)
                                         * (-3.0 + 4.0 * cos2SigmaM * cos2SigmaM)));
    // Returns the geodesic length in meters.
    return kSemiMinor * A * (sigma - deltaSigma);
}

double XUtility::metersToRadians(double meters)
{
    // For example, 1000 m gives about 1.5678e-4 radians.
    return meters / kEarthRadius;
}

// start is in radians (x longitude, y latitude). bearing is in radians clockwise from north, and
// angularDistance is in radians, such as the result of metersToRadians. The returned point is in
// radians.
ZPoint2D XUtility::destinationPoint(ZPoint2D start, double bearing, double angularDistance)
{
    const double phi1 = start.y;
    const double lambda1 = start.x;
    const double phi2 = std::asin(std::sin(phi1) * std::cos(angularDistance)
                                  + std::cos(phi1) * std::sin(angularDistance) * std::cos(bearing));
    const double lambda2 = lambda1
                           + std::atan2(std::sin(bearing) * std::sin(angularDistance) * std::cos(phi1),
                                        std::cos(angularDistance) - std::sin(phi1) * std::sin(phi2));
    // Longitude reduced to [-pi, pi), also for moves west across the antimeridian.
    double reduced = std::fmod(lambda2 + kPi, kTwoPi);
    // For example, lambda2 = -3.3 gives fmod = -0.1584, raised to 6.1248, so the result is 2.9832.
    if (reduced < 0.0)
        reduced += kTwoPi;
    return ZPoint2D(reduced - kPi, phi2);
}

// Each edge adds the spherical excess of the triangle it forms with the north pole, found from
// colatitudes a and b and edge length c by L'Huilier's formula. The sign follows the edge's east
// or west direction, and the absolute total times R squared gives square meters regardless of ring
// orientation. The ring closes implicitly, and an empty ring gives 0.
double XUtility::sphericalPolygonArea(QList<ZPoint2D> ring)
{
    const int n = ring.size();
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const ZPoint2D& p1 = ring.at(i);
        const ZPoint2D& p2 = ring.at((i + 1) % n);
        // An edge along a meridian, including a repeated closing point, adds no area and is
        // skipped.
        if (p1.x == p2.x)
            continue;
        const double c = 2.0 * std::asin(std::sqrt(std::cos(p1.y) * std::cos(p2.y) * (1.0 - std::cos(p2.x - p1.x)) / 2.0
                                                   + (1.0 - std::cos(p2.y - p1.y)) / 2.0));
        const double a = kHalfPi - p2.y;
        const double b = kHalfPi - p1.y;
        const double s = (a + b + c) / 2.0;
        const double excess = 4.0 * std::atan(std::sqrt(std::fabs(std::tan((s - c) / 2.0) * std::tan(s / 2.0)
                                                                  * std::tan((s - a) / 2.0) * std::tan((s - b) / 2.0))));
        sum += p2.x > p1.x ? excess : -excess;
    }
    return std::fabs(sum) * kEarthRadius * kEarthRadius;
}

// The origin projects to 1.5, which truncates to column 1 and row 1. Adding 0.5 before truncation
// rounds non-negative values to the nearest cell. The function always returns 0.
int XUtility::latLonToHrap(double lat, double lon, int* col, int* row, double originLat, double originLon,
                           double mesh, double standardLon, double radius)
{
    const HrapGrid grid(mesh, standardLon, radius);
    double xo = 0.0, yo = 0.0, x = 0.0, y = 0.0;
    grid.project(originLat, originLon, &xo, &yo);
    grid.project(lat, lon, &x, &y);
    *col = int(std::trunc(1.0 - xo + x + 0.5));
    *row = int(std::trunc(1.0 - yo + y + 0.5));
    return 0;
}

int XUtility::hrapToLatLon(double* lat, double* lon, double col, double row, double originLat, double originLon,
                           double mesh, double standardLon, double radius)
{
    const HrapGrid grid(mesh, standardLon, radius);
    double xo = 0.0, yo = 0.0;
    grid.project(originLat, originLon, &xo, &yo);
    const double x = col - (1.0 - xo);
    // Undoes the origin offset, and multiplying by s undoes the sign that project applied to y.
    const double y = (row - (1.0 - yo)) * grid.s;
    const double rhoSq = x * x + y * y;
    // At the grid's pole the direction is undefined, so the pole latitude and refLon are returned.
    if (rhoSq <= 1e-6) {
        *lat = grid.s * 90.0;
        *lon = grid.refLon;
        return 0;
    }
    // g is (r * 1.866) squared, and asin((g - rho^2) / (g + rho^2)) inverts the rho formula of
    // project.
    const double g = (grid.r * kTrueAt60) * (grid.r * kTrueAt60);
    *lat = std::asin((g - rhoSq) / (g + rhoSq)) * grid.s * kHrapDeg;
    // acos yields 0 to 180 degrees, and the sign of y chooses the side of refLon.
    const double beta = std::acos(x / std::sqrt(rhoSq)) * kHrapDeg;
    *lon = y > 0 ? grid.refLon + beta : grid.refLon - beta;
    return 0;
}
