// The NWIS groundwater-level chart's zoomer.
#include "layers/nwis/XNWISGWLZoomer.h"

XNWISGWLZoomer::XNWISGWLZoomer(QWidget* canvas)
    : XNWISSeriesZoomer(canvas)
{
}
