#pragma once

#include "layers/nwis/XNWISSeriesPlot.h"

class XNWISItem;

// The NWIS groundwater-level viewer's chart: levels in feet or metres; the
// options' y title swaps "[ft]" and "[m]" to the user's unit system.
class XNWISGWLPlot : public XNWISSeriesPlot
{
    Q_OBJECT
public:
    // The item must own its data object.
    XNWISGWLPlot(QWidget* parent, XNWISItem* item);
};
