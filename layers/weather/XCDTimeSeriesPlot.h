#pragma once

#include "charts/OptionsTimeSeriesPlot.h"

class XCDTimeSeriesZoomer;
class XWeatherStationItem;

// The climate viewer's chart: one parameter of the collection's stations against dates, set up from
// the collection's chart options. Its zoomer (owned) picks stations and rescales on a right click.
class XCDTimeSeriesPlot : public OptionsTimeSeriesPlot
{
    Q_OBJECT
public:
    XCDTimeSeriesPlot(QWidget* parent, XWeatherStationItem* item, const char* name);

    XWeatherStationItem* m_Item;
    XCDTimeSeriesZoomer* m_CDZoomer = nullptr;  // owned; also m_Zoomer
};
