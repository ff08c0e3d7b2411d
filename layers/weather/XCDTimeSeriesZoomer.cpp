/*
 * Builds the climate chart's zoomer on a canvas, tied to each station item's time-series viewer.
 */
#include "layers/weather/XCDTimeSeriesZoomer.h"

#include "layers/weather/XCDTimeSeriesViewerDialog.h"
#include "layers/weather/XWeatherStationItem.h"

XCDTimeSeriesZoomer::XCDTimeSeriesZoomer(QWidget* canvas)
    : SiteChartZoomer(canvas, &XWeatherStationItem::m_TimeSeriesViewer)
{
}
