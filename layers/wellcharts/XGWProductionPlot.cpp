// The production viewer's chart: axes, grid, date scale and zoomer from the collection's production
// chart options, and the profile that follows the right edge of the visible time range.
#include "layers/wellcharts/XGWProductionPlot.h"

#include "charts/RecordTableModel.h"
#include "charts/chartOptions.h"
#include "layers/wellcharts/XGWProductionViewerDialog.h"
#include "layers/wellcharts/XGWProductionZoomer.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"

#include <qwt_plot_grid.h>

XGWProductionPlot::XGWProductionPlot(QWidget* parent, XStationItem* item)
    : XWellPlot(parent, item)
{
    chartOptions& options = item->m_CollectionData->m_ProductionChartOptions;
    XGWProductionViewerDialog::setTitleUnits(options, RecordTableModel::metricUser());

    setupWellAxes(options, options.m_DisplayWellProfile || options.m_AuxCurve > 0);

    m_ProductionZoomer = new XGWProductionZoomer(canvas());
    installZoomer(m_ProductionZoomer);
}

void XGWProductionPlot::updateLayout()
{
    XTimeSeriesPlot::updateLayout();
    if (m_Viewer && !m_Viewer->m_Closing && !m_Viewer->m_CurrentWellID.isEmpty())
        m_Viewer->RefreshWellProfile(m_Viewer->m_CurrentWellID);
}
