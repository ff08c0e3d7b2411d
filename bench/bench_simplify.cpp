// Times Douglas-Peucker thinning on large generated polylines:
//   bench_simplify [points] [worst-case points]
// Each series is thinned by Douglas_Peucker (map units) and by the chart
// curve fitter; the last series is the rule's worst case, where every span
// splits next to its start.
#include "framework/Douglas_Peucker.h"
#include "framework/XQwtWeedingCurveFitter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPolygonF>
#include <QRandomGenerator>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
// One test line and the tolerance used to thin it, in the line's own units.
struct Series {
    const char* name;
    QPolygonF points;
    double tolerance;
};

// A sine wave with an amplitude of 50 and a period of about 12566 points, plus uniform noise from
// 0 to 4. Its tolerance of 2 is half that noise band.
QPolygonF noisyLevels(int count)
{
    QRandomGenerator random(7);
    QPolygonF points;
    points.reserve(count);
    for (int i = 0; i < count; ++i)
        points << QPointF(i * 0.01, 50.0 * std::sin(i * 0.0005) + random.bounded(4.0));
    return points;
}

// Each step moves y by a uniform amount in [-1, 1).
QPolygonF randomWalk(int count)
{
    QRandomGenerator random(11);
    QPolygonF points;
    points.reserve(count);
    double y = 0.0;
    for (int i = 0; i < count; ++i) {
        y += random.bounded(2.0) - 1.0;
        points << QPointF(i, y);
    }
    return points;
}

// A closed coastline-like ring in map metres.
QPolygonF ring(int count)
{
    // Each generator uses a fixed seed, so every run thins the same points.
    QRandomGenerator random(13);
    QPolygonF points;
    points.reserve(count + 1);
    for (int i = 0; i < count; ++i) {
        const double angle = 2.0 * M_PI * i / count;
        // The radius is 50 km, with 40 bumps of 2 km and up to 50 m of noise. The 25 m tolerance
        // is half that noise.
        const double radius = 50000.0 + 2000.0 * std::sin(angle * 40.0) + random.bounded(50.0);
        points << QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    // Repeating the first point closes the ring, so it holds count + 1 points.
    points << points.first();
    return points;
}

// y alternates between 0 and 10 at unit steps of x, far above the tolerance of 1.
QPolygonF zigzag(int count)
{
    QPolygonF points;
    points.reserve(count);
    for (int i = 0; i < count; ++i)
        points << QPointF(i, (i % 2) * 10.0);
    return points;
}

// nsecsElapsed keeps fractions of a millisecond, which elapsed() would drop.
double milliseconds(const std::function<void()>& run)
{
    QElapsedTimer clock;
    clock.start();
    run();
    return clock.nsecsElapsed() / 1e6;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int count = args.size() > 1 ? args.at(1).toInt() : 500000;
    const int worst = args.size() > 2 ? args.at(2).toInt() : 30000;

    const std::vector<Series> series = {
        { "noisy levels", noisyLevels(count), 2.0 },
        { "random walk", randomWalk(count), 2.0 },
        { "ring (map units)", ring(count), 25.0 },
        { "zigzag (worst case)", zigzag(worst), 1.0 },
    };
    std::printf("%-22s %9s %9s %12s %12s\n", "series", "points", "kept", "simplify ms", "fitter ms");
    for (const Series& s : series) {
        const int n = s.points.size();
        // The simplifier takes raw coordinate arrays, so the points are split into separate x and
        // y vectors.
        std::vector<double> x(static_cast<size_t>(n));
        std::vector<double> y(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            x[size_t(i)] = s.points[i].x();
            y[size_t(i)] = s.points[i].y();
        }
        // The flags start at 0, and kept is their sum after simplify.
        std::vector<int> keep(size_t(n), 0);
        Douglas_Peucker simplifier;
        const double simplifyTime
            = milliseconds([&] { simplifier.simplify(x.data(), y.data(), n, keep.data(), s.tolerance); });
        int kept = 0;
        for (int k : keep)
            kept += k;
        QPolygonF fitted;
        // The fitter runs on the same points with the same tolerance. Only the number of points is
        // checked against the simplifier's, and any mismatch ends the bench with status 1.
        const double fitTime = milliseconds([&] { fitted = XQwtWeedingCurveFitter(s.tolerance).fitCurve(s.points); });
        if (fitted.size() != kept) {
            std::fprintf(stderr, "%s: the fitter kept %d points, the simplifier %d\n", s.name, int(fitted.size()), kept);
            return 1;
        }
        std::printf("%-22s %9d %9d %12.1f %12.1f\n", s.name, n, kept, simplifyTime, fitTime);
    }
    return 0;
}
