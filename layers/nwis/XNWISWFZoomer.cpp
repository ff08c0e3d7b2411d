// The NWIS stream-flow chart's zoomer.
#include "layers/nwis/XNWISWFZoomer.h"

XNWISWFZoomer::XNWISWFZoomer(QWidget* canvas)
    : XNWISSeriesZoomer(canvas)
{
}
