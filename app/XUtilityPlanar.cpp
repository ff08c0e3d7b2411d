/*
 * Planar geometry on ZPoint2D and ZPolygon2D: point-in-polygon tests, three-point orientation, the
 * intersection of two lines, and the bearing angle between two points. A polygon part is the run
 * of m_Points from one m_PartStarts entry up to the next, with the last part running to the end of
 * m_Points. Each part is closed implicitly from its last point back to its first.
 * isPointInOrOnPolygon first tries the strict crossing test, then accepts points lying within a
 * small distance of any edge.
 */
#include "app/XUtility.h"

#include "app/ZPolygon2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Casts a horizontal ray to the right of the point and counts the edges it crosses over all parts;
// an odd count means inside. For example, in the square (0,0),(2,0),(2,2),(0,2) the point (1,1)
// crosses only the edge x=2, giving 1 crossing, so it is inside.
bool XUtility::isPointInPolygon(ZPolygon2D polygon, ZPoint2D point)
{
    const QList<ZPoint2D>& w = polygon.m_Points;
    const int total = w.size();
    if (total < 3)
        return false;

    int crossings = 0;
    const QList<int>& starts = polygon.m_PartStarts;
    for (int part = 0; part < starts.size(); ++part) {
        // Part starts out of order or out of range give an empty part.
        const int begin = qBound(0, starts.at(part), total);
        const int end = part + 1 < starts.size() ? qBound(begin, starts.at(part + 1), total) : total;
        const int n = end - begin;
        if (n < 1)
            continue;
        ZPoint2D p1 = w.at(begin);
        for (int k = 1; k <= n; ++k) {
            // k % n turns k == n back to begin, so the closing edge from the last point to the
            // first is tested.
            const ZPoint2D& p2 = w.at(begin + k % n);
            // The half-open y range (min, max] counts a vertex shared by two edges once.
            // Horizontal edges are skipped, which also keeps the division below away from zero.
            if (point.y > std::min(p1.y, p2.y) && point.y <= std::max(p1.y, p2.y)
                && point.x <= std::max(p1.x, p2.x) && p1.y != p2.y) {
                const double xi = (point.y - p1.y) * (p2.x - p1.x) / (p2.y - p1.y) + p1.x;
                // A vertical edge is already known to lie at or right of the point, so it counts
                // without the xi test.
                if (p1.x == p2.x || point.x <= xi)
                    ++crossings;
            }
            p1 = p2;
        }
    }
    return crossings % 2 == 1;
}

bool XUtility::isCounterClockwise(ZPoint2D a, ZPoint2D b, ZPoint2D c)
{
    // Uses the sign of the 2D cross product of ab and ac. Collinear points give 0 and so return
    // false.
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y) > 0;
}

// Treats the first two points of each list as infinite lines, not segments. Parallel or coincident
// lines, or lists with fewer than 2 points, give (DBL_MAX, DBL_MAX). For example, a = (0,0),(2,2)
// and b = (0,2),(2,0) give d = -8, p = 0 and q = -4, hence (1,1).
ZPoint2D XUtility::lineIntersection(QList<ZPoint2D> a, QList<ZPoint2D> b)
{
    const double none = std::numeric_limits<double>::max();
    if (a.size() < 2 || b.size() < 2)
        return ZPoint2D(none, none);
    const double x1 = a.at(0).x, y1 = a.at(0).y, x2 = a.at(1).x, y2 = a.at(1).y;
    const double x3 = b.at(0).x, y3 = b.at(0).y, x4 = b.at(1).x, y4 = b.at(1).y;
    const double d = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4);
    if (d == 0.0)
        return ZPoint2D(none, none);
    const double p = x1 * y2 - y1 * x2;
    const double q = x3 * y4 - y3 * x4;
    return ZPoint2D((p * (x3 - x4) - q * (x1 - x2)) / d, (p * (y3 - y4) - q * (y1 - y2)) / d);
}

bool XUtility::isPointInOrOnPolygon(ZPolygon2D polygon, ZPoint2D point)
{
    if (isPointInPolygon(polygon, point))
        return true;
    const QList<ZPoint2D>& w = polygon.m_Points;
    const int total = w.size();
    if (total < 3)
        return false;
    // 1e-12 is a squared distance, so a point within 1e-6 units of an edge counts as on it.
    constexpr double OnEdgeSquared = 1e-12;
    const QList<int>& starts = polygon.m_PartStarts;
    for (int part = 0; part < starts.size(); ++part) {
        const int begin = qBound(0, starts.at(part), total);
        const int end = part + 1 < starts.size() ? qBound(begin, starts.at(part + 1), total) : total;
        const int n = end - begin;
        // An empty part has n = 0, so this loop skips it without a separate check.
        for (int k = 0; k < n; ++k) {
            const ZPoint2D& a = w.at(begin + k);
            const ZPoint2D& b = w.at(begin + (k + 1) % n);
            if (squaredDistanceToSegment(point.x, point.y, a.x, a.y, b.x, b.y) <= OnEdgeSquared)
                return true;
        }
    }
    return false;
}

double XUtility::squaredDistanceToSegment(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax;
    const double dy = by - ay;
    const double lengthSq = dx * dx + dy * dy;
    // A zero-length edge returns a huge distance, so repeated points never make a point count as
    // on the boundary.
    if (lengthSq == 0.0)
        return 1e30;
    // t is the projection of p onto the line through a and b. Values outside [0,1] fall back to
    // the nearer endpoint.
    const double t = ((px - ax) * dx + (py - ay) * dy) / lengthSq;
    double nx = ax + t * dx;
    double ny = ay + t * dy;
    if (t < 0) {
        nx = ax;
        ny = ay;
    } else if (t > 1) {
        nx = bx;
        ny = by;
    }
    return (px - nx) * (px - nx) + (py - ny) * (py - ny);
}

double XUtility::angleDegrees(double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    // A vertical direction gives 90 when pointing up and 270 otherwise, including when the two
    // points coincide.
    if (dx == 0.0)
        return dy > 0 ? 90.0 : 270.0;
    // Dividing by pi/180 converts radians to degrees. The result lies in (-90, 90) for dx > 0 and
    // in (90, 270) for dx < 0; for example, (0,0) to (-1,-1) gives 45 + 180 = 225.
    const double a = std::atan(dy / dx) / 0.017453292519943295;
    return dx > 0 ? a : a + 180.0;
}
