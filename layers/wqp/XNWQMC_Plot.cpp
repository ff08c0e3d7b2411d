// The Water Quality Portal chart: title, grid, axis titles, date scale, axis
// ranges and zoomer from the collection's chart options; a curve picked in
// it picks its site on the map.
#include "layers/wqp/XNWQMC_Plot.h"

#include "charts/chartOptions.h"
#include "layers/wqp/XNWQMCSiteItem.h"
#include "layers/wqp/XNWQMC_Zoomer.h"
#include "layers/wqp/ZNWQMCData.h"

XNWQMC_Plot::XNWQMC_Plot(QWidget* parent, XNWQMCSiteItem* item, const char* name)
    : OptionsTimeSeriesPlot(parent, item)
    , m_Item(item)
{
    setObjectName(QString::fromLatin1(name));
    chartOptions& options = item->m_NWQMCData->m_ChartOptions;
    options.m_TitleY = titleInUserUnit(options.m_TitleY);
    setupFromOptions(options, Qt::AlignHCenter | Qt::AlignVCenter, BottomAndLeftAxes);
    m_NWQMCZoomer = installSiteZoomer<XNWQMC_Zoomer>(item);
}
