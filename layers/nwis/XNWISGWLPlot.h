#pragma once

#include "charts/XTimeSeriesPlot.h"

class XNWISGWLZoomer;
class XNWISItem;

// The NWIS groundwater-level viewer's chart: the levels of the layer's
// sites against dates, set up from the layer's chart options. Its zoomer
// (owned) picks sites on the map and asks the viewer to rescale on a right
// click.
class XNWISGWLPlot : public XTimeSeriesPlot
{
    Q_OBJECT
public:
    // The item must own its data object. The options' y title takes the
    // user's length unit.
    XNWISGWLPlot(QWidget* parent, XNWISItem* item);
    ~XNWISGWLPlot() override;

    XNWISItem* m_Item;
    XNWISGWLZoomer* m_NWISZoomer = nullptr;     // owned; also m_Zoomer
};
