#pragma once

#include "charts/SiteChartZoomer.h"

class XGTGWQViewerDialog;
class XGTWellItem;

// The zoomer of the GeoTracker water-quality chart: a right click gives the chart the quality
// viewer's automatic scales and restarts the zoom stack; a left click that ends no drag picks the
// nearest well curve (whatever keys are held); the tracker shows the date and the value.
class XGTGWQZoomer : public SiteChartZoomer<XGTWellItem, XGTGWQViewerDialog>
{
public:
    explicit XGTGWQZoomer(QWidget* canvas);
};
