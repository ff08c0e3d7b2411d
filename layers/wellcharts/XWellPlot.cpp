// The set-up that the well viewers' charts share: axes and date scale from the chart options.
#include "layers/wellcharts/XWellPlot.h"

#include "charts/ChartOptionsLook.h"
#include "charts/RecordTableModel.h"
#include "charts/chartOptions.h"

XWellPlot::XWellPlot(QWidget* parent, XStationItem* item)
    : XTimeSeriesPlot(parent, item)
    , m_Item(item)
{
    applyPlotDefaults();
}

XWellPlot::~XWellPlot()
{
    // The zoomer is deleted and its pointer cleared.
    delete m_Zoomer;
    m_Zoomer = nullptr;
}

QString XWellPlot::lengthUnitLabel()
{
    return RecordTableModel::metricUser() ? QStringLiteral("[m]") : QStringLiteral("[ft]");
}

void XWellPlot::setupWellAxes(const chartOptions& options, bool showRightAxis)
{
    ChartOptionsLook::applyFrame(this, options);
    setupDateAxes(options.m_TitleX, options.m_TitleY);
    enableAxis(QwtPlot::yRight, showRightAxis);
    // The right axis gets its title even when it stays hidden.
    setAxisTitleInChartFont(QwtPlot::yRight, tr("Well Profile %1").arg(lengthUnitLabel()));
}

void XWellPlot::scaleFromOptions(const chartOptions& options)
{
    // The step is kept in days and the bottom axis counts seconds: a step of 7 becomes 604800. The
    // right axis repeats the left axis's range.
    setAxisScale(QwtPlot::xBottom, options.m_X0, options.m_X1, options.m_StepX * 86400.0);
    setAxisScale(QwtPlot::yLeft, options.m_Y0, options.m_Y1, options.m_StepY);
    setAxisScale(QwtPlot::yRight, options.m_Y0, options.m_Y1, options.m_StepY);
}
