// The efficiency viewer's chart: axes, grid, date scale and zoomer from the collection's efficiency
// chart options, and the profile that follows the right edge of the visible time range.
#include "layers/wellcharts/XWEPlot.h"

#include "layers/envsites/chartOptions.h"
#include "layers/wellcharts/XWEViewerDialog.h"
#include "layers/wellcharts/XWEZoomer.h"
#include "layers/wellcharts/XWLPlot.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"

#include <QScopedValueRollback>

XWEPlot::XWEPlot(QWidget* parent, XStationItem* item)
    : XTimeSeriesPlot(parent, item)
    , m_Item(item)
{
    applyPlotDefaults();
    const chartOptions& options = item->m_CollectionData->m_EfficiencyChartOptions;
    applyOptionsFrame(options);

    // The y title names a percentage: no unit of the user's system to put in.
    setAxisTitleInChartFont(QwtPlot::xBottom, options.m_TitleX);
    setAxisTitleInChartFont(QwtPlot::yLeft, options.m_TitleY);
    enableAxis(QwtPlot::yRight, options.m_DisplayWellProfile);
    setAxisTitleInChartFont(QwtPlot::yRight, tr("Well Profile %1").arg(XWLPlot::lengthUnitLabel()));

    installDateScale();

    setAxisScale(QwtPlot::xBottom, options.m_X0, options.m_X1, options.m_StepX * 86400.0);
    setAxisScale(QwtPlot::yLeft, options.m_Y0, options.m_Y1, options.m_StepY);
    setAxisScale(QwtPlot::yRight, options.m_Y0, options.m_Y1, options.m_StepY);

    m_WEZoomer = new XWEZoomer(canvas());
    installZoomer(m_WEZoomer);
}

XWEPlot::~XWEPlot()
{
    delete m_WEZoomer;
    m_Zoomer = nullptr;
}

void XWEPlot::updateLayout()
{
    XTimeSeriesPlot::updateLayout();
    if (m_RefreshingProfile || !m_Viewer || m_Viewer->m_Closing || m_Viewer->m_CurrentWellID.isEmpty())
        return;
    const QScopedValueRollback<bool> refreshing(m_RefreshingProfile, true);
    m_Viewer->RefreshWellProfile(m_Viewer->m_CurrentWellID);
}
