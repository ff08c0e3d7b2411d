// The efficiency chart's zoomer: the right-click reset, during which the profile is not redrawn by
// every replot, and after which it is drawn once at the right edge of the new zoom base.
#include "layers/wellcharts/XWEZoomer.h"

#include "layers/wellcharts/XWEPlot.h"
#include "layers/wellcharts/XWEViewerDialog.h"

XWEZoomer::XWEZoomer(QWidget* canvas)
    : XPickingZoomer(canvas)
{
}

void XWEZoomer::rescaleToData()
{
    auto* chart = dynamic_cast<const XWEPlot*>(plot());
    XWEViewerDialog* viewer = chart ? chart->m_Viewer : nullptr;
    if (!viewer)
        return;
    m_ProfileWas = viewer->m_WellProfile;
    viewer->m_WellProfile = false;
    viewer->ClearPlotItems();
    viewer->UpdateAxisScales();
}

void XWEZoomer::rightClickRescaled()
{
    auto* chart = dynamic_cast<XWEPlot*>(plot());
    XWEViewerDialog* viewer = chart ? chart->m_Viewer : nullptr;
    if (!viewer)
        return;
    updateScrollBars();
    viewer->m_WellProfile = m_ProfileWas;
    viewer->RefreshWellProfile(viewer->m_CurrentWellID);
    chart->replot();
}
