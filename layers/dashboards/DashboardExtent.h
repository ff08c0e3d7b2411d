#pragma once

#include <QList>

#include <cfloat>

class XChart;
class ZPoint2D;

// A running extent of x and y values of the dashboards' curve builders, and the time origin of
// their axes: the first ranges they give a chart are built from the points, the ranges of the
// charts already fitted and the chart's own data.
struct DashboardExtent {
    double x0 = DBL_MAX;
    double x1 = -DBL_MAX;
    double y0 = DBL_MAX;
    double y1 = -DBL_MAX;

    void widenX(double lower, double upper);
    void widenY(double lower, double upper);
    bool hasX() const { return x0 <= x1; }
    // Every point widens both.
    void widenByPoints(const QList<ZPoint2D>& points);
    // The chart's data widen y, when it has data.
    void widenYByChartData(XChart* chart);
    // A chart whose x range is not fitted yet takes these x bounds joined with the fitted union.
    void fitFirstX(XChart* chart, const DashboardExtent& fitted);
    // A chart whose y range is not fitted yet, or any with refit, takes these y bounds widened by
    // its data; true when it did.
    bool fitY(XChart* chart, bool refit);

    // The union of the x ranges of the charts whose x range is fitted.
    static DashboardExtent fittedXUnion(const QList<XChart*>& charts);
    // Seconds from 1900-01-01 00:00, the records' time origin, to 1970-01-01 00:00, the origin of
    // the dashboards' time axes.
    static double epochOffset();
};
