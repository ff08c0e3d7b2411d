// The quality viewer's chart: title, grid, axis titles as stored, the right axis when it carries
// levels or the profile, the date scale and the zoomer, from the collection's quality options.
#include "layers/wellcharts/XWQPlot.h"

#include "charts/chartOptions.h"
#include "layers/wellcharts/XWQZoomer.h"
#include "layers/wellcharts/XWellViewerDialog.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"

XWQPlot::XWQPlot(QWidget* parent, XStationItem* item)
    : XWellPlot(parent, item)
{
    const chartOptions& options = item->m_CollectionData->m_QualityChartOptions;
    setupWellAxes(options, options.m_DisplayWellProfile || options.m_AuxCurve > 0);

    m_WQZoomer = new XWQZoomer(canvas());
    installZoomer(m_WQZoomer);
}

void XWQPlot::updateLayout()
{
    if (m_Viewer && m_Viewer->m_Closing)
        return;
    if (m_Viewer && !m_Viewer->m_CurrentWellID.isEmpty())
        m_Viewer->RefreshWellProfile(m_Viewer->m_CurrentWellID);
    XTimeSeriesPlot::updateLayout();
}
