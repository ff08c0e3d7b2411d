/*
 * Base of the option-driven time-series charts. The constructor applies the plot defaults, and
 * setupFromOptions applies the frame, the date axes and, if asked, the axis ranges. The destructor
 * deletes the installed zoomer.
 */
#include "charts/OptionsTimeSeriesPlot.h"

#include "charts/ChartOptionsLook.h"
#include "charts/RecordTableModel.h"
#include "charts/XScrollZoomer.h"
#include "charts/chartOptions.h"

OptionsTimeSeriesPlot::OptionsTimeSeriesPlot(QWidget* parent, XObjectItem* owner)
    : XTimeSeriesPlot(parent, owner)
{
    applyPlotDefaults();
}

OptionsTimeSeriesPlot::~OptionsTimeSeriesPlot()
{
    delete m_Zoomer;
    m_Zoomer = nullptr;
}

void OptionsTimeSeriesPlot::setupFromOptions(const chartOptions& options, Qt::Alignment labelAlignment,
                                             ScaledAxes scaledAxes)
{
    ChartOptionsLook::applyFrame(this, options);
    setupDateAxes(options.m_TitleX, options.m_TitleY, labelAlignment);
    if (scaledAxes == NoScaledAxes)
        return;
    // The options give the bottom step in days, and the date axis counts seconds: a step of 7
    // becomes 604800.
    setAxisScale(QwtPlot::xBottom, options.m_X0, options.m_X1, options.m_StepX * 86400.0);
    setAxisScale(QwtPlot::yLeft, options.m_Y0, options.m_Y1, options.m_StepY);
    if (scaledAxes == BottomAndBothYAxes)
        setAxisScale(QwtPlot::yRight, options.m_Y0, options.m_Y1, options.m_StepY);
}

QString OptionsTimeSeriesPlot::titleInUserUnit(const QString& title)
{
    QString text = title;
    // For example, "Depth [FT]" becomes "Depth [m]" for a metric user, because the match ignores
    // case.
    if (RecordTableModel::metricUser())
        text.replace(QStringLiteral("[ft]"), QStringLiteral("[m]"), Qt::CaseInsensitive);
    else
        text.replace(QStringLiteral("[m]"), QStringLiteral("[ft]"), Qt::CaseInsensitive);
    return text;
}
