// The GeoTracker groundwater-level chart: title, grid, axis titles, date scale, axis ranges and
// zoomer from the well collection's level chart options; a curve picked in it picks its well on
// the map.
#include "layers/envsites/XGTGWLPlot.h"

#include "charts/ChartOptionsLook.h"
#include "charts/RecordTableModel.h"
#include "charts/chartOptions.h"
#include "layers/envsites/XGTGWLZoomer.h"
#include "layers/envsites/XGTWellItem.h"
#include "layers/envsites/ZGTWells.h"

XGTGWLPlot::XGTGWLPlot(QWidget* parent, XGTWellItem* item)
    : XTimeSeriesPlot(parent, item)
    , m_Item(item)
{
    applyPlotDefaults();
    chartOptions& options = item->m_WellsData->m_GWLOptions;
    options.m_TitleY = titleInUserUnit(options.m_TitleY);
    ChartOptionsLook::applyFrame(this, options);
    setupDateAxes(options.m_TitleX, options.m_TitleY);
    setAxisScale(QwtPlot::xBottom, options.m_X0, options.m_X1, options.m_StepX * 86400.0);
    setAxisScale(QwtPlot::yLeft, options.m_Y0, options.m_Y1, options.m_StepY);
    setAxisScale(QwtPlot::yRight, options.m_Y0, options.m_Y1, options.m_StepY);

    m_GTZoomer = new XGTGWLZoomer(canvas());
    m_GTZoomer->m_Item = item;
    installZoomer(m_GTZoomer);
}

XGTGWLPlot::~XGTGWLPlot()
{
    delete m_GTZoomer;
    m_Zoomer = nullptr;
}

QString XGTGWLPlot::titleInUserUnit(const QString& title)
{
    QString text = title;
    if (RecordTableModel::metricUser())
        text.replace(QStringLiteral("[ft]"), QStringLiteral("[m]"), Qt::CaseInsensitive);
    else
        text.replace(QStringLiteral("[m]"), QStringLiteral("[ft]"), Qt::CaseInsensitive);
    return text;
}
