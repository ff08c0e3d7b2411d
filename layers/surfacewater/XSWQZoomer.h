#pragma once

#include "charts/SiteChartZoomer.h"

class XSWQViewerDialog;
class XSWStationItem;

// The zoomer of the surface-water quality chart. A right click rescales the chart to its viewer's
// axis scales and redraws it with its scroll bars; a click that ends no drag picks the nearest
// station curve, with or without modifier keys.
class XSWQZoomer : public SiteChartZoomer<XSWStationItem, XSWQViewerDialog>
{
public:
    explicit XSWQZoomer(QWidget* canvas);

protected:
    void rightClickRescaled() override;
};
