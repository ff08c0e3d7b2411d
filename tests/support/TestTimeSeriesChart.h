#pragma once

#include "charts/XTimeSeriesPlot.h"

#include <QColor>
#include <QPointF>
#include <QVector>

class XPlotCurve;
class XObjectItem;

// A time-series chart for tests, set up the way the program's charts are:
// fixed scales of ten days (in chart seconds, one-day steps) by 0 to 100,
// a grid, date labels and an XScrollZoomer. show() shows it at a fixed
// size and waits until it is laid out.
class TestTimeSeriesChart : public XTimeSeriesPlot
{
public:
    static constexpr double XMax = 10 * 86400.0;
    static constexpr double YMax = 100.0;

    explicit TestTimeSeriesChart(XObjectItem* owner = nullptr, QWidget* parent = nullptr);
    ~TestTimeSeriesChart() override;

    // Fixed size, shown, exposed and replotted.
    bool showAt(int width, int height);

    // A solid curve of width 1 with these samples, attached.
    XPlotCurve* addCurve(const QString& id, const QVector<QPointF>& samples, const QColor& color = Qt::blue);

    // The canvas pixel of a plot point through the bottom and left axis maps.
    QPoint toPixel(double x, double y) const;
};
