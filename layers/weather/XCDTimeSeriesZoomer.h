#pragma once

#include "charts/SiteChartZoomer.h"

class XCDTimeSeriesViewerDialog;
class XWeatherStationItem;

// The zoomer of the climate chart. A right click gives the chart its viewer's automatic scales and
// restarts the zoom stack; a left click that ends no drag picks the nearest station curve, with or
// without modifier keys.
class XCDTimeSeriesZoomer : public SiteChartZoomer<XWeatherStationItem, XCDTimeSeriesViewerDialog>
{
public:
    explicit XCDTimeSeriesZoomer(QWidget* canvas);
};
