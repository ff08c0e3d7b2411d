// The Water Quality Portal chart: title, grid, axis titles, date scale, axis
// ranges and zoomer from the collection's chart options; a curve picked in
// it picks its site on the map.
#include "layers/wqp/XNWQMC_Plot.h"

#include "charts/ChartOptionsLook.h"
#include "charts/chartOptions.h"
#include "layers/envsites/XGTGWLPlot.h"
#include "layers/wqp/XNWQMCSiteItem.h"
#include "layers/wqp/XNWQMC_Zoomer.h"
#include "layers/wqp/ZNWQMCData.h"

XNWQMC_Plot::XNWQMC_Plot(QWidget* parent, XNWQMCSiteItem* item, const char* name)
    : XTimeSeriesPlot(parent, item)
    , m_Item(item)
{
    setObjectName(QString::fromLatin1(name));
    applyPlotDefaults();
    chartOptions& options = item->m_NWQMCData->m_ChartOptions;
    options.m_TitleY = XGTGWLPlot::titleInUserUnit(options.m_TitleY);
    ChartOptionsLook::applyFrame(this, options);
    setupDateAxes(options.m_TitleX, options.m_TitleY, Qt::AlignHCenter | Qt::AlignVCenter);
    setAxisScale(QwtPlot::xBottom, options.m_X0, options.m_X1, options.m_StepX * 86400.0);
    setAxisScale(QwtPlot::yLeft, options.m_Y0, options.m_Y1, options.m_StepY);

    m_NWQMCZoomer = new XNWQMC_Zoomer(canvas());
    m_NWQMCZoomer->m_Item = item;
    installZoomer(m_NWQMCZoomer);
}

XNWQMC_Plot::~XNWQMC_Plot()
{
    delete m_NWQMCZoomer;
    m_Zoomer = nullptr;
}
