// The production chart's zoomer: rescaling to the production viewer's scales on a right click.
#include "layers/wellcharts/XGWProductionZoomer.h"

#include "layers/wellcharts/XGWProductionPlot.h"
#include "layers/wellcharts/XGWProductionViewerDialog.h"

XGWProductionZoomer::XGWProductionZoomer(QWidget* canvas)
    : XPickingZoomer(canvas)
{
}

void XGWProductionZoomer::rescaleToData()
{
    auto* chart = dynamic_cast<const XGWProductionPlot*>(plot());
    if (chart && chart->m_Viewer)
        chart->m_Viewer->UpdateAxisScales();
}
