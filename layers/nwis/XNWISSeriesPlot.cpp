// The NWIS series charts: title, grid, axis titles, date scale, axis ranges
// and zoomer from the layer's chart options; a curve picked in it picks its
// site on the map.
#include "layers/nwis/XNWISSeriesPlot.h"

#include "charts/ChartOptionsLook.h"
#include "charts/chartOptions.h"
#include "layers/nwis/XNWISItem.h"
#include "layers/nwis/XNWISSeriesZoomer.h"
#include "layers/nwis/ZNWISData.h"

XNWISSeriesPlot::XNWISSeriesPlot(QWidget* parent, XNWISItem* item, TitleInUserUnit titleInUserUnit)
    : XTimeSeriesPlot(parent, item)
    , m_Item(item)
    , m_TitleInUserUnit(titleInUserUnit)
{
    applyPlotDefaults();
    chartOptions& options = item->m_NWISData->m_ChartOptions;
    options.m_TitleY = m_TitleInUserUnit(options.m_TitleY);
    ChartOptionsLook::applyFrame(this, options);
    setupDateAxes(options.m_TitleX, options.m_TitleY, Qt::AlignHCenter | Qt::AlignBottom);
    setAxisScale(QwtPlot::xBottom, options.m_X0, options.m_X1, options.m_StepX * 86400.0);
    setAxisScale(QwtPlot::yLeft, options.m_Y0, options.m_Y1, options.m_StepY);
}

XNWISSeriesPlot::~XNWISSeriesPlot()
{
    delete m_NWISZoomer;
    m_Zoomer = nullptr;
}

void XNWISSeriesPlot::installNWISZoomer(XNWISSeriesZoomer* zoomer)
{
    m_NWISZoomer = zoomer;
    installZoomer(zoomer);
}
