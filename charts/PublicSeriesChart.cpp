// The chart steps shared by the public-service series viewers.
#include "charts/PublicSeriesChart.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "charts/ChartOptionsLook.h"
#include "charts/HydrographOptionDialog.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/XTimeSeriesPlot.h"
#include "charts/chartOptions.h"

#include <qwt_symbol.h>

#include <cmath>

int PublicSeriesChart::newSymbolSize(int sizeValue)
{
    return static_cast<int>(std::pow(2.0, sizeValue)) + 4;
}

int PublicSeriesChart::optionsSymbolSize(int sizeValue)
{
    return 2 * sizeValue + 5;
}

void PublicSeriesChart::resetZoomBase(XTimeSeriesPlot* plot)
{
    plot->m_Zoomer->setZoomBase(true);
    plot->m_Zoomer->updateScrollBars();
}

void PublicSeriesChart::replotAndResetZoom(XTimeSeriesPlot* plot)
{
    plot->replot();
    plot->m_Zoomer->setZoomBase(true);
}

void PublicSeriesChart::replotOnNewBase(XTimeSeriesPlot* plot)
{
    plot->replot();
    resetZoomBase(plot);
    plot->replot();
}

bool PublicSeriesChart::applyDefinedLeftRange(XTimeSeriesPlot* plot, chartOptions& o, bool defined)
{
    if (!defined || (o.m_Y0 == 0.0 && o.m_Y1 == 0.0) || o.m_StepY == -1.0)
        return false;
    if (o.m_Y1 == o.m_Y0)
        o.m_Y1 = o.m_Y0 + 1.0;
    plot->setAxisScale(QwtPlot::yLeft, o.m_Y0, o.m_Y1, o.m_StepY);
    return true;
}

bool PublicSeriesChart::editOptions(QWidget* parent, XTimeSeriesPlot* plot, chartOptions& o,
    const QList<XPlotCurve*>& curves, const std::function<bool(const XPlotCurve*)>& resized)
{
    HydrographOptionDialog dialog(parent, QString(), Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    dialog.SetData(&o);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (g_AppData)
        g_AppData->m_Modified = true;
    dialog.GetData(&o);
    ChartOptionsLook::applyLook(plot, o, QFont(QStringLiteral("Arial"), 8));
    plot->setAxisScale(QwtPlot::xBottom, o.m_X0, o.m_X1, o.m_StepX * 86400.0);
    if (o.m_Y1 == o.m_Y0)
        o.m_Y1 += 1.0;
    plot->setAxisScale(QwtPlot::yLeft, o.m_Y0, o.m_Y1, o.m_StepY);
    const int size = optionsSymbolSize(o.m_SymbolSize);
    for (XPlotCurve* curve : curves) {
        if (!curve->symbol() || !resized(curve))
            continue;
        QwtSymbol* symbol = XUtility::cloneSymbol(curve->symbol());
        symbol->setSize(size, size);
        curve->setSymbol(symbol);
    }
    return true;
}
