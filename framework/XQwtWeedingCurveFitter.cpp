/*
 * Thins a curve with Douglas_Peucker::markKept, which marks the points to keep, then copies the
 * marked points in their input order.
 */
#include "framework/XQwtWeedingCurveFitter.h"

#include "framework/Douglas_Peucker.h"

#include <algorithm>
#include <vector>

XQwtWeedingCurveFitter::XQwtWeedingCurveFitter(double tolerance)
{
    setTolerance(tolerance);
}

XQwtWeedingCurveFitter::~XQwtWeedingCurveFitter() = default;

void XQwtWeedingCurveFitter::setTolerance(double tolerance)
{
    // A negative tolerance is clamped to 0.
    m_Tolerance = std::max(0.0, tolerance);
}

double XQwtWeedingCurveFitter::tolerance() const
{
    return m_Tolerance;
}

QPolygonF XQwtWeedingCurveFitter::fitCurve(const QPolygonF& points) const
{
    const int count = points.size();
    // An empty curve returns at once, before markKept or data access.
    if (count == 0)
        return QPolygonF();
    const QPointF* data = points.constData();
    // The flags start at zero. markKept sets the flags of the points to keep.
    std::vector<int> keep(size_t(count), 0);
    Douglas_Peucker::markKept(count,
        [data](int i, double& px, double& py) { px = data[i].x(); py = data[i].y(); }, keep.data(), m_Tolerance);

    QPolygonF kept;
    kept.reserve(count);
    for (int i = 0; i < count; ++i) {
        if (keep[size_t(i)])
            kept.append(points[i]);
    }
    // squeeze frees the capacity reserved for the full count.
    kept.squeeze();
    return kept;
}
