// The surface-water quality viewer's chart: title, axes, grid, date scale and zoomer from the
// collection's quality chart options.
#include "layers/surfacewater/XSWQPlot.h"

#include "charts/ChartOptionsLook.h"
#include "charts/chartOptions.h"
#include "layers/surfacewater/XSWQZoomer.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/ZSWStationData.h"

#include <qwt_plot_grid.h>

XSWQPlot::XSWQPlot(QWidget* parent, XSWStationItem* owner, const char* name)
    : XTimeSeriesPlot(parent, owner)
    , m_Item(owner)
{
    setObjectName(QString::fromLatin1(name));
    applyPlotDefaults();
    const chartOptions& options = owner->m_CollectionData->m_WaterParameterChartOptions;

    ChartOptionsLook::applyFrame(this, options);
    setupDateAxes(options.m_TitleX, options.m_TitleY, Qt::AlignCenter);

    m_SWQZoomer = new XSWQZoomer(canvas());
    m_SWQZoomer->m_Item = owner;
    installZoomer(m_SWQZoomer);
}

XSWQPlot::~XSWQPlot()
{
    delete m_SWQZoomer;
    m_Zoomer = nullptr;
    if (m_Grid)
        m_Grid->detach();
    delete m_Grid;
    m_Grid = nullptr;
}
