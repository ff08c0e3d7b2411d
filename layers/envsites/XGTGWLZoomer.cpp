// The GeoTracker groundwater-level chart's zoomer keeps the right axis on the left one's scale.
#include "layers/envsites/XGTGWLZoomer.h"

#include "layers/envsites/XGTGWLViewerDialog.h"
#include "layers/envsites/XGTWellItem.h"

XGTGWLZoomer::XGTGWLZoomer(QWidget* canvas)
    : SiteChartZoomer(canvas, &XGTWellItem::m_GWLViewer)
{
}

void XGTGWLZoomer::rescale()
{
    SiteChartZoomer::rescale();
    rightAxisFollowsLeft();
}
