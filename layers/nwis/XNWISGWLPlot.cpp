// The NWIS groundwater-level chart with its zoomer.
#include "layers/nwis/XNWISGWLPlot.h"

#include "layers/envsites/XGTGWLPlot.h"
#include "layers/nwis/XNWISGWLZoomer.h"

XNWISGWLPlot::XNWISGWLPlot(QWidget* parent, XNWISItem* item)
    : XNWISSeriesPlot(parent, item, &XGTGWLPlot::titleInUserUnit)
{
    installNWISZoomer(new XNWISGWLZoomer(canvas()));
}
