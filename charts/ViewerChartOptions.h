#pragma once

#include <QList>
#include <QString>
#include <Qt>

#include <functional>

class QColor;
class QWidget;
class XPlotCurve;
class XTimeSeriesPlot;
class chartOptions;

// The chart options of the site and series viewers: the options dialog, what its values do to a
// time-series chart (look, axes, symbol sizes) and the symbol sizes a size value stands for. When
// the automatic scaling runs after the dialog, and what follows, stays with each viewer.
class ViewerChartOptions
{
public:
    ViewerChartOptions() = delete;

    // Symbol sizes for the options' size value: of a newly drawn curve (2 to the value, plus 5),
    // and after the options dialog was accepted (twice the value, plus 5).
    static int newSymbolSize(int sizeValue);
    static int optionsSymbolSize(int sizeValue);

    // The options dialog of the kind ("GW", or none) with the window flags over the options; on
    // acceptance the project is modified and the options take the dialog's values. False when
    // cancelled (the options unchanged).
    static bool edit(QWidget* parent, const QString& kind, Qt::WindowFlags flags, chartOptions& options);
    // The chart takes the options' look, axis titles in Arial 8.
    static void applyLook(XTimeSeriesPlot* plot, const chartOptions& options);
    // The bottom axis takes the options' x range (its step in days), the left axis the y range; an
    // empty y range is widened to 1 in the options first.
    static void applyAxes(XTimeSeriesPlot* plot, chartOptions& options);
    // The curves that have a symbol and that resized picks (all without it) get symbols of the
    // size, with their style, brush and pen.
    static void resizeSymbols(const QList<XPlotCurve*>& curves, int size,
                              const std::function<bool(const XPlotCurve*)>& resized = {});
    // The curve's symbol with another style (style >= 0) or fill (valid colour), its size and pen
    // kept; nothing for a curve without a symbol.
    static void restyleSymbol(XPlotCurve* curve, int style, const QColor& fill);
    // edit, then the look, both axes and the options' symbol size on the curves; false when
    // cancelled.
    static bool editAndApply(QWidget* parent, const QString& kind, XTimeSeriesPlot* plot, chartOptions& options,
                             const QList<XPlotCurve*>& curves,
                             const std::function<bool(const XPlotCurve*)>& resized = {});
};
