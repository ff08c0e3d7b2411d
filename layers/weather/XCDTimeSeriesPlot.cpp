// The climate viewer's chart: title, grid, axis titles, date scale, scales and zoomer from the
// weather-station collection's chart options.
#include "layers/weather/XCDTimeSeriesPlot.h"

#include "charts/ChartOptionsLook.h"
#include "charts/chartOptions.h"
#include "layers/weather/XCDTimeSeriesZoomer.h"
#include "layers/weather/XWeatherStationItem.h"
#include "layers/weather/ZWeatherStation.h"


XCDTimeSeriesPlot::XCDTimeSeriesPlot(QWidget* parent, XWeatherStationItem* item, const char* name)
    : XTimeSeriesPlot(parent, item)
    , m_Item(item)
{
    setObjectName(QString::fromLatin1(name));
    applyPlotDefaults();
    const chartOptions& options = item->m_CollectionData->m_ChartOptions;
    ChartOptionsLook::applyFrame(this, options);

    setupDateAxes(options.m_TitleX, options.m_TitleY, Qt::AlignHCenter | Qt::AlignBottom);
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
