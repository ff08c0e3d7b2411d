// The efficiency viewer's chart: axes, grid, date scale and zoomer from the collection's efficiency
// chart options, and the profile that follows the right edge of the visible time range.
#include "layers/wellcharts/XWEPlot.h"

#include "charts/chartOptions.h"
#include "layers/wellcharts/XWEViewerDialog.h"
#include "layers/wellcharts/XWEZoomer.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"

#include <QScopedValueRollback>

XWEPlot::XWEPlot(QWidget* parent, XStationItem* item)
    : XWellPlot(parent, item)
{
    const chartOptions& options = item->m_CollectionData->m_EfficiencyChartOptions;
    // The y title names a percentage: no unit of the user's system to put in.
    setupWellAxes(options, options.m_DisplayWellProfile);

    scaleFromOptions(options);

    m_WEZoomer = new XWEZoomer(canvas());
    installZoomer(m_WEZoomer);
}

void XWEPlot::updateLayout()
{
    XTimeSeriesPlot::updateLayout();
    if (m_RefreshingProfile || !m_Viewer || m_Viewer->m_Closing || m_Viewer->m_CurrentWellID.isEmpty())
        return;
    const QScopedValueRollback<bool> refreshing(m_RefreshingProfile, true);
    m_Viewer->RefreshWellProfile(m_Viewer->m_CurrentWellID);
}
