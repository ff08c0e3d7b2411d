/*
 * Builds a time-series plot like the program's for drawing tests. The constructor sets defaults, a
 * dotted grey grid, axis titles, a date scale and fixed scales, then installs a scroll zoomer.
 * showAt() shows it at an exact size, addCurve() attaches solid curves, and toPixel() maps plot
 * points to canvas pixels so a test can check what was drawn.
 */
#include "support/TestTimeSeriesChart.h"

#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"

#include <QTest>

#include <qwt_plot_canvas.h>
#include <qwt_plot_grid.h>
#include <qwt_scale_map.h>

TestTimeSeriesChart::TestTimeSeriesChart(XObjectItem* owner, QWidget* parent)
    : XTimeSeriesPlot(parent, owner)
{
    applyPlotDefaults();
    setTitle(QStringLiteral("Levels"));
    m_Grid = new QwtPlotGrid;
    m_Grid->enableX(true);
    m_Grid->enableY(true);
    m_Grid->setMajorPen(QPen(QBrush(Qt::gray), 0, Qt::DotLine));
    m_Grid->attach(this);
    setAxisTitleInChartFont(QwtPlot::xBottom, QStringLiteral("Date"));
    setAxisTitleInChartFont(QwtPlot::yLeft, QStringLiteral("Level [ft]"));
    installDateScale();
    setCanvasBackground(QBrush(Qt::white));
    // Ten days in seconds with a label step of two days; the level axis runs from 0 to 100 in
    // steps of 20.
    setAxisScale(QwtPlot::xBottom, 0.0, XMax, 2 * 86400.0);
    setAxisScale(QwtPlot::yLeft, 0.0, YMax, 20.0);
    installZoomer(new XScrollZoomer(canvas()));
}

TestTimeSeriesChart::~TestTimeSeriesChart()
{
    delete m_Zoomer;
}

bool TestTimeSeriesChart::showAt(int width, int height)
{
    setFixedSize(width, height);
    show();
    if (!QTest::qWaitForWindowExposed(this))
        return false;
    // Replotted after exposure, so the canvas maps match the final size before toPixel is used.
    replot();
    return size() == QSize(width, height);
}

XPlotCurve* TestTimeSeriesChart::addCurve(const QString& id, const QVector<QPointF>& samples, const QColor& color)
{
    auto* curve = new XPlotCurve(id);
    curve->setPen(QPen(QBrush(color), 1.0, Qt::SolidLine));
    curve->setSamples(samples);
    curve->attach(this);
    return curve;
}

QPoint TestTimeSeriesChart::toPixel(double x, double y) const
{
    // Rounded to the nearest pixel; at x = XMax / 2 the result lies halfway across the bottom axis
    // map's range.
    return QPoint(qRound(canvasMap(QwtPlot::xBottom).transform(x)), qRound(canvasMap(QwtPlot::yLeft).transform(y)));
}
