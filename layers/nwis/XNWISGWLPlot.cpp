// The NWIS groundwater-level chart: title, grid, axis titles, date scale,
// axis ranges and zoomer from the well layer's chart options; a curve
// picked in it picks its site on the map.
#include "layers/nwis/XNWISGWLPlot.h"

#include "layers/envsites/ChartOptionsLook.h"
#include "layers/envsites/XGTGWLPlot.h"
#include "layers/envsites/chartOptions.h"
#include "layers/nwis/XNWISGWLZoomer.h"
#include "layers/nwis/XNWISItem.h"
#include "layers/nwis/ZNWISData.h"

XNWISGWLPlot::XNWISGWLPlot(QWidget* parent, XNWISItem* item)
    : XTimeSeriesPlot(parent, item)
    , m_Item(item)
{
    applyPlotDefaults();
    chartOptions& options = item->m_NWISData->m_ChartOptions;
    options.m_TitleY = XGTGWLPlot::titleInUserUnit(options.m_TitleY);
    ChartOptionsLook::applyFrame(this, options);
    setupDateAxes(options.m_TitleX, options.m_TitleY, Qt::AlignHCenter | Qt::AlignBottom);
    setAxisScale(QwtPlot::xBottom, options.m_X0, options.m_X1, options.m_StepX * 86400.0);
    setAxisScale(QwtPlot::yLeft, options.m_Y0, options.m_Y1, options.m_StepY);

    m_NWISZoomer = new XNWISGWLZoomer(canvas());
    installZoomer(m_NWISZoomer);
}

XNWISGWLPlot::~XNWISGWLPlot()
{
    delete m_NWISZoomer;
    m_Zoomer = nullptr;
}
