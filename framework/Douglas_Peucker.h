#pragma once

#include <cmath>
#include <utility>
#include <vector>

// Thins a polyline with the Douglas-Peucker rule: a span of points is
// replaced by its two ends when no point in between lies farther from the
// span than the tolerance; otherwise it is split at its farthest point and
// both halves are treated alike. The spans wait on an explicit stack, so
// series of any length never deepen the call stack.
class Douglas_Peucker
{
public:
    Douglas_Peucker() = default;
    virtual ~Douglas_Peucker() = default;

    // x and y hold the n points (n >= 1); keep holds n ints that the caller
    // set to 0. Afterwards keep[i] is 1 for every point to keep: the first,
    // the last and every split point. A distance equal to the tolerance
    // does not split; a negative tolerance counts as 0.
    void simplify(const double* x, const double* y, int n, int* keep, double tolerance);

    // The rule over any point store: point(i, px, py) writes the
    // coordinates of point i; keep is as for simplify.
    template <class PointAt>
    static void markKept(int n, PointAt point, int* keep, double tolerance);
};

template <class PointAt>
void Douglas_Peucker::markKept(int n, PointAt point, int* keep, double tolerance)
{
    if (n < 1)
        return;
    // A negative (or NaN) tolerance would split spans without points in
    // between forever.
    if (!(tolerance >= 0.0))
        tolerance = 0.0;

    std::vector<std::pair<int, int>> stack;
    stack.reserve(500);
    stack.emplace_back(0, n - 1);
    while (!stack.empty()) {
        const int first = stack.back().first;
        const int last = stack.back().second;
        stack.pop_back();

        double fx, fy, lx, ly;
        point(first, fx, fy);
        point(last, lx, ly);
        const double dx = lx - fx;
        const double dy = ly - fy;
        const double length = std::sqrt(dx * dx + dy * dy);
        // A span whose ends coincide has no direction: every point is then
        // measured from that common point.
        const double ux = length > 0.0 ? dx / length : 0.0;
        const double uy = length > 0.0 ? dy / length : 0.0;

        // The farthest point is found by squared distance (one root per span
        // instead of one per point); the first point that reaches it splits.
        double farthest = 0.0;
        int split = first + 1;
        for (int i = first + 1; i < last; ++i) {
            double px, py;
            point(i, px, py);
            const double ax = px - fx;
            const double ay = py - fy;
            double squared;
            if (ax * ux + ay * uy < 0.0) {
                squared = ax * ax + ay * ay;        // before the start
            } else {
                const double bx = px - lx;
                const double by = py - ly;
                const double s = -(bx * ux + by * uy);
                squared = bx * bx + by * by;
                if (s >= 0.0)
                    squared = std::fabs(squared - s * s);
            }
            if (squared > farthest) {
                farthest = squared;
                split = i;
            }
        }
        farthest = std::sqrt(farthest);

        if (farthest <= tolerance) {
            keep[first] = 1;
            keep[last] = 1;
        } else {
            stack.emplace_back(first, split);
            stack.emplace_back(split, last);
        }
    }
}
