// The GeoTracker water-quality chart: title, grid, axis titles, date scale and zoomer from the well
// collection's quality chart options; a curve picked in it picks its well on the map.
#include "layers/envsites/XGTGWQPlot.h"

#include "charts/ChartOptionsLook.h"
#include "charts/chartOptions.h"
#include "layers/envsites/XGTGWQZoomer.h"
#include "layers/envsites/XGTWellItem.h"
#include "layers/envsites/ZGTWells.h"

XGTGWQPlot::XGTGWQPlot(QWidget* parent, XGTWellItem* item, const char* name)
    : XTimeSeriesPlot(parent, item)
    , m_Item(item)
{
    setObjectName(QString::fromLatin1(name));
    applyPlotDefaults();
    const chartOptions& options = item->m_WellsData->m_GWQOptions;
    ChartOptionsLook::applyFrame(this, options);
    setAxisTitleInChartFont(QwtPlot::xBottom, options.m_TitleX);
    setAxisTitleInChartFont(QwtPlot::yLeft, options.m_TitleY);
    installDateScale(Qt::AlignHCenter | Qt::AlignVCenter);

    m_GTZoomer = new XGTGWQZoomer(canvas());
    m_GTZoomer->m_Item = item;
    installZoomer(m_GTZoomer);
}

XGTGWQPlot::~XGTGWQPlot()
{
    delete m_GTZoomer;
    m_Zoomer = nullptr;
}
