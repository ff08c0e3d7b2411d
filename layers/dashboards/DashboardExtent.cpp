// The running extent of the dashboards' curve builders and the time origin of their axes.
#include "layers/dashboards/DashboardExtent.h"

#include "app/XUtility.h"
#include "app/ZPoint2D.h"
#include "charts/XChart.h"

#include <QDate>
#include <QTime>

#include <qcustomplot.h>

// On a fresh extent x0 is DBL_MAX and x1 is -DBL_MAX, so the first call sets both bounds. For
// example, widenX(5, 5) gives x0 = x1 = 5, and a later widenX(2, 3) gives 2..5.
void DashboardExtent::widenX(double lower, double upper)
{
    x0 = qMin(x0, lower);
    x1 = qMax(x1, upper);
}

void DashboardExtent::widenY(double lower, double upper)
{
    y0 = qMin(y0, lower);
    y1 = qMax(y1, upper);
}

void DashboardExtent::widenByPoints(const QList<ZPoint2D>& points)
{
    for (const ZPoint2D& point : points) {
        widenX(point.x, point.x);
        widenY(point.y, point.y);
    }
}

void DashboardExtent::widenYByChartData(XChart* chart)
{
    // bottom() is the lowest value and top() the highest; without data bottom() is +DBL_MAX.
    const QRectF bounds = chart->GetDataBounds();
    // A chart with no data has bottom above top, so this test skips it and leaves y as it was.
    if (bounds.bottom() <= bounds.top())
        widenY(bounds.bottom(), bounds.top());
}

void DashboardExtent::fitFirstX(XChart* chart, const DashboardExtent& fitted)
{
    // A chart that is fitted once keeps its x range. Later curves never move it, so a zoom the
    // user made survives new wells.
    if (chart->m_XRangeFitted)
        return;
    // Joining the fitted union makes a new chart's x range at least as wide as those of the charts
    // already fitted.
    if (fitted.hasX())
        widenX(fitted.x0, fitted.x1);
    chart->SetXRange(x0, x1);
    chart->m_XRangeFitted = true;
}

bool DashboardExtent::fitY(XChart* chart, bool refit)
{
    if (chart->m_YRangeFitted && !refit)
        return false;
    // The chart's data are added so that y covers every curve the chart holds, not only the newest
    // points.
    widenYByChartData(chart);
    chart->SetYRange(y0, y1);
    chart->m_YRangeFitted = true;
    return true;
}

DashboardExtent DashboardExtent::fittedXUnion(const QList<XChart*>& charts)
{
    DashboardExtent fitted;
    for (XChart* chart : charts) {
        // Reads the plot's live axis range, so a pan or zoom on a fitted chart widens the union.
        if (chart->m_XRangeFitted)
            fitted.widenX(chart->m_Plot->xAxis->range().lower, chart->m_Plot->xAxis->range().upper);
    }
    return fitted;
}

double DashboardExtent::epochOffset()
{
    return XUtility::dateAndTimeToSeconds(QDate(1970, 1, 1), QTime(0, 0));
}
