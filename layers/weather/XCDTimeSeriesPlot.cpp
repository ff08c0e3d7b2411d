// The climate viewer's chart: title, grid, axis titles, date scale, scales and zoomer from the
// weather-station collection's chart options.
#include "layers/weather/XCDTimeSeriesPlot.h"

#include "layers/weather/XCDTimeSeriesZoomer.h"
#include "layers/weather/XWeatherStationItem.h"
#include "layers/weather/ZWeatherStation.h"

XCDTimeSeriesPlot::XCDTimeSeriesPlot(QWidget* parent, XWeatherStationItem* item, const char* name)
    : OptionsTimeSeriesPlot(parent, item)
    , m_Item(item)
{
    setObjectName(QString::fromLatin1(name));
    setupFromOptions(item->m_CollectionData->m_ChartOptions, Qt::AlignHCenter | Qt::AlignBottom, BottomAndBothYAxes);
    m_CDZoomer = installSiteZoomer<XCDTimeSeriesZoomer>(item);
}
