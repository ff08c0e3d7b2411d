#pragma once

#include "charts/XTimeSeriesPlot.h"

class XFlowZoomer;
class XSWStationItem;
class chartOptions;

// The chart of the flow viewer: flow rates of one flow type against dates, set up from the
// collection's stream-flow or effluent chart options. Its zoomer (owned) picks stations.
class XFlowPlot : public XTimeSeriesPlot
{
    Q_OBJECT
public:
    XFlowPlot(QWidget* parent, XSWStationItem* item, int flowType);
    ~XFlowPlot() override;

    // The collection's chart options of the flow type.
    static chartOptions& flowOptions(XSWStationItem* item, int flowType);
    // The y title with the unit text of the user's unit system in place of the other system's one
    // (case-insensitive): [cfs] or [MGD] under unit system 1, [m^3/sec] under unit system 2.
    static QString titleInUserUnit(const QString& title, int flowType);

    XSWStationItem* m_Item;
    int m_FlowType;
    XFlowZoomer* m_FlowZoomer = nullptr;    // owned; also m_Zoomer
};
