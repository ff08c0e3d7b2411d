#pragma once

#include "charts/SiteChartZoomer.h"

class XGTGWLViewerDialog;
class XGTWellItem;

// The zoomer of the GeoTracker groundwater-level chart: a right click gives the chart the level
// viewer's automatic scales and restarts the zoom stack; a left click that ends no drag picks the
// nearest well curve (whatever keys are held); the right axis follows every zoom of the left one;
// the tracker shows the date and the value.
class XGTGWLZoomer : public SiteChartZoomer<XGTWellItem, XGTGWLViewerDialog>
{
public:
    explicit XGTGWLZoomer(QWidget* canvas);

protected:
    void rescale() override;
};
