// The viewers' chart options dialog and what its values do to a chart.
#include "charts/ViewerChartOptions.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "charts/ChartOptionsLook.h"
#include "charts/HydrographOptionDialog.h"
#include "charts/XPlotCurve.h"
#include "charts/XTimeSeriesPlot.h"
#include "charts/chartOptions.h"

#include <qwt_symbol.h>

#include <cmath>

int ViewerChartOptions::newSymbolSize(int sizeValue)
{
    // Size value 3 gives 2^3 + 5 = 13; a negative value gives a fraction that the cast drops, so
    // -1 gives 0 + 5 = 5.
    return static_cast<int>(std::pow(2.0, sizeValue)) + 5;
}

int ViewerChartOptions::optionsSymbolSize(int sizeValue)
{
    // Size value 3 gives 11 here, so a symbol first drawn at 13 is resized once editAndApply's
    // dialog is accepted.
    return 2 * sizeValue + 5;
}

bool ViewerChartOptions::edit(QWidget* parent, const QString& kind, Qt::WindowFlags flags, chartOptions& o)
{
    HydrographOptionDialog dialog(parent, kind, flags);
    dialog.SetData(&o);
    // On cancel neither the options nor the project's modified flag change.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (g_AppData)
        g_AppData->m_Modified = true;
    dialog.GetData(&o);
    return true;
}

void ViewerChartOptions::applyLook(XTimeSeriesPlot* plot, const chartOptions& o)
{
    ChartOptionsLook::applyLook(plot, o, QFont(QStringLiteral("Arial"), 8));
}

void ViewerChartOptions::applyAxes(XTimeSeriesPlot* plot, chartOptions& o)
{
    // The x step is stored in days and multiplied into seconds, so a step of 7 becomes 604800.
    plot->setAxisScale(QwtPlot::xBottom, o.m_X0, o.m_X1, o.m_StepX * 86400.0);
    // Equal bounds would give the axis an empty range; Y0 = Y1 = 5 becomes 5 to 6, and the options
    // keep the widened value.
    if (o.m_Y1 == o.m_Y0)
        o.m_Y1 += 1.0;
    plot->setAxisScale(QwtPlot::yLeft, o.m_Y0, o.m_Y1, o.m_StepY);
}

void ViewerChartOptions::resizeSymbols(const QList<XPlotCurve*>& curves, int size,
    const std::function<bool(const XPlotCurve*)>& resized)
{
    for (XPlotCurve* curve : curves) {
        if (!curve->symbol() || (resized && !resized(curve)))
            continue;
        // symbol() is read-only, so a copy takes the new size and setSymbol puts it on the curve.
        QwtSymbol* symbol = XUtility::cloneSymbol(curve->symbol());
        symbol->setSize(size, size);
        curve->setSymbol(symbol);
    }
}

void ViewerChartOptions::restyleSymbol(XPlotCurve* curve, int style, const QColor& fill)
{
    const QwtSymbol* old = curve ? curve->symbol() : nullptr;
    if (!old)
        return;
    auto* symbol = new QwtSymbol(old->style(), old->brush(), old->pen(), old->size());
    // A negative style keeps the old style and an invalid colour keeps the old brush, so
    // restyleSymbol(curve, -1, QColor()) only swaps in an equal symbol.
    if (style >= 0)
        symbol->setStyle(static_cast<QwtSymbol::Style>(style));
    if (fill.isValid())
        symbol->setBrush(QBrush(fill, Qt::SolidPattern));
    curve->setSymbol(symbol);
}

bool ViewerChartOptions::editAndApply(QWidget* parent, const QString& kind, XTimeSeriesPlot* plot,
    chartOptions& o, const QList<XPlotCurve*>& curves, const std::function<bool(const XPlotCurve*)>& resized)
{
    if (!edit(parent, kind, Qt::WindowTitleHint | Qt::WindowSystemMenuHint, o))
        return false;
    applyLook(plot, o);
    applyAxes(plot, o);
    resizeSymbols(curves, optionsSymbolSize(o.m_SymbolSize), resized);
    return true;
}
