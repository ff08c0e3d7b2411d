// Chart options applied to a time-series chart: grid pens, title, grid,
// canvas colour and axis titles.
#include "charts/ChartOptionsLook.h"

#include "charts/XTimeSeriesPlot.h"
#include "charts/chartOptions.h"

#include <QBrush>
#include <QFont>

#include <qwt_plot_grid.h>
#include <qwt_text.h>

// Width 0 gives a cosmetic one-pixel line. The stored style integer is used as a Qt::PenStyle
// value as it stands.
QPen ChartOptionsLook::gridPen(const chartOptions& options, bool major)
{
    return QPen(QBrush(major ? options.m_MajorColor : options.m_MinorColor, Qt::SolidPattern), 0,
                static_cast<Qt::PenStyle>(major ? options.m_MajorLineStyle : options.m_MinorLineStyle),
                Qt::SquareCap, Qt::BevelJoin);
}

void ChartOptionsLook::applyFrame(XTimeSeriesPlot* plot, const chartOptions& options)
{
    plot->setTitle(options.m_Title);
    // The grid is made and attached only once, and later calls reuse it, so repeated applies never
    // stack grids.
    if (!plot->m_Grid) {
        plot->m_Grid = new QwtPlotGrid;
        plot->m_Grid->attach(plot);
    }
    // Each of the four grid line sets is switched by its own option.
    plot->m_Grid->enableX(options.m_MajorVertical);
    plot->m_Grid->enableXMin(options.m_MinorVertical);
    plot->m_Grid->enableY(options.m_MajorHorizontal);
    plot->m_Grid->enableYMin(options.m_MinorHorizontal);
    plot->m_Grid->setMajorPen(gridPen(options, true));
    plot->m_Grid->setMinorPen(gridPen(options, false));
    plot->setCanvasBackground(QBrush(options.m_BackgroundColor, Qt::SolidPattern));
}

// The frame goes first; both axis titles then take the given font rather than any font from the
// options.
void ChartOptionsLook::applyLook(XTimeSeriesPlot* plot, const chartOptions& options, const QFont& titleFont)
{
    applyFrame(plot, options);
    QwtText xTitle(options.m_TitleX);
    xTitle.setFont(titleFont);
    plot->setAxisTitle(QwtPlot::xBottom, xTitle);
    QwtText yTitle(options.m_TitleY);
    yTitle.setFont(titleFont);
    plot->setAxisTitle(QwtPlot::yLeft, yTitle);
}
