#pragma once

#include "charts/OptionsTimeSeriesPlot.h"

class XSWQZoomer;
class XSWStationItem;

// The chart of the surface-water quality viewer: results of one analyte against dates (left axis)
// and, on request, the stations' flows (right axis), set up from the collection's quality chart
// options. Its zoomer (owned) picks stations.
class XSWQPlot : public OptionsTimeSeriesPlot
{
    Q_OBJECT
public:
    XSWQPlot(QWidget* parent, XSWStationItem* owner, const char* name);
    ~XSWQPlot() override;

    XSWStationItem* m_Item;
    XSWQZoomer* m_SWQZoomer = nullptr;      // owned; also m_Zoomer
};
