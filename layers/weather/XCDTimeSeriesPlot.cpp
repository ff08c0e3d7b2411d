// The climate viewer's chart: title, grid, axis titles, date scale, scales and zoomer from the
// weather-station collection's chart options.
#include "layers/weather/XCDTimeSeriesPlot.h"

#include "layers/envsites/chartOptions.h"
#include "layers/weather/XCDTimeSeriesZoomer.h"
#include "layers/weather/XWeatherStationItem.h"
#include "layers/weather/ZWeatherStation.h"

#include <qwt_plot_grid.h>

XCDTimeSeriesPlot::XCDTimeSeriesPlot(QWidget* parent, XWeatherStationItem* item, const char* name)
    : XTimeSeriesPlot(parent, item)
    , m_Item(item)
{
    setObjectName(QString::fromLatin1(name));
    applyPlotDefaults();
    const chartOptions& options = item->m_CollectionData->m_ChartOptions;
    setTitle(options.m_Title);
    m_Grid = new QwtPlotGrid;
    m_Grid->enableX(options.m_MajorVertical);
    m_Grid->enableXMin(options.m_MinorVertical);
    m_Grid->enableY(options.m_MajorHorizontal);
    m_Grid->enableYMin(options.m_MinorHorizontal);
    m_Grid->setMajorPen(gridPen(options, true));
    m_Grid->setMinorPen(gridPen(options, false));
    m_Grid->attach(this);

    setAxisTitleInChartFont(QwtPlot::xBottom, options.m_TitleX);
    setAxisTitleInChartFont(QwtPlot::yLeft, options.m_TitleY);
    installDateScale(Qt::AlignHCenter | Qt::AlignBottom);
    setCanvasBackground(QBrush(options.m_BackgroundColor, Qt::SolidPattern));
    setAxisScale(QwtPlot::xBottom, options.m_X0, options.m_X1, options.m_StepX * 86400.0);
    setAxisScale(QwtPlot::yLeft, options.m_Y0, options.m_Y1, options.m_StepY);
    setAxisScale(QwtPlot::yRight, options.m_Y0, options.m_Y1, options.m_StepY);

    m_CDZoomer = new XCDTimeSeriesZoomer(canvas());
    m_CDZoomer->m_Item = item;
    installZoomer(m_CDZoomer);
}

XCDTimeSeriesPlot::~XCDTimeSeriesPlot()
{
    delete m_CDZoomer;
    m_Zoomer = nullptr;
}

QPen XCDTimeSeriesPlot::gridPen(const chartOptions& options, bool major)
{
    return QPen(QBrush(major ? options.m_MajorColor : options.m_MinorColor, Qt::SolidPattern), 0,
        static_cast<Qt::PenStyle>(major ? options.m_MajorLineStyle : options.m_MinorLineStyle), Qt::SquareCap,
        Qt::BevelJoin);
}
