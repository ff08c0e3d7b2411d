// The surface-water quality viewer's chart: title, axes, grid, date scale and zoomer from the
// collection's quality chart options.
#include "layers/surfacewater/XSWQPlot.h"

#include "charts/chartOptions.h"
#include "layers/surfacewater/XSWQZoomer.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/ZSWStationData.h"

#include <qwt_plot_grid.h>

XSWQPlot::XSWQPlot(QWidget* parent, XSWStationItem* owner, const char* name)
    : OptionsTimeSeriesPlot(parent, owner)
    , m_Item(owner)
{
    setObjectName(QString::fromLatin1(name));
    setupFromOptions(owner->m_CollectionData->m_WaterParameterChartOptions, Qt::AlignCenter, NoScaledAxes);
    m_SWQZoomer = installSiteZoomer<XSWQZoomer>(owner);
}

XSWQPlot::~XSWQPlot()
{
    if (m_Grid)
        m_Grid->detach();
    delete m_Grid;
    m_Grid = nullptr;
}
