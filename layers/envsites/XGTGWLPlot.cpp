// The GeoTracker groundwater-level chart: title, grid, axis titles, date scale, axis ranges and
// zoomer from the well collection's level chart options; a curve picked in it picks its well on
// the map.
#include "layers/envsites/XGTGWLPlot.h"

#include "charts/chartOptions.h"
#include "layers/envsites/XGTGWLZoomer.h"
#include "layers/envsites/XGTWellItem.h"
#include "layers/envsites/ZGTWells.h"

XGTGWLPlot::XGTGWLPlot(QWidget* parent, XGTWellItem* item)
    : OptionsTimeSeriesPlot(parent, item)
    , m_Item(item)
{
    chartOptions& options = item->m_WellsData->m_GWLOptions;
    options.m_TitleY = titleInUserUnit(options.m_TitleY);
    setupFromOptions(options, Qt::AlignHCenter | Qt::AlignVCenter, BottomAndBothYAxes);
    m_GTZoomer = installSiteZoomer<XGTGWLZoomer>(item);
}
