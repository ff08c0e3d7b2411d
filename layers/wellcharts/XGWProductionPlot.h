#pragma once

#include "layers/wellcharts/XWellPlot.h"

class XGWProductionViewerDialog;
class XGWProductionZoomer;
class XStationItem;

// The chart of the production viewer: production rates against dates on the left axis, the wells'
// groundwater levels and the current well's profile on the right one, set up from the collection's
// production chart options. Its zoomer (owned) picks wells and rescales on a right click.
class XGWProductionPlot : public XWellPlot
{
    Q_OBJECT
public:
    XGWProductionPlot(QWidget* parent, XStationItem* item);

    // Lays out first, then redraws the current well's profile at the right edge of the visible time
    // range; no profile once the viewer is being destroyed.
    void updateLayout() override;

    XGWProductionViewerDialog* m_Viewer = nullptr;   // the viewer that shows the chart, set by it
    XGWProductionZoomer* m_ProductionZoomer = nullptr;   // also m_Zoomer, deleted with the chart
};
