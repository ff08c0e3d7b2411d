#pragma once

#include <QList>

#include <functional>

class QWidget;
class XPlotCurve;
class XTimeSeriesPlot;
class chartOptions;

// The chart steps the series viewers of the public data services share:
// symbol sizes, the zoom base, the replots after a rescale and the chart
// options dialog. How a viewer scales its axes and which of its curves
// carry symbols stay with the viewer.
class PublicSeriesChart
{
public:
    PublicSeriesChart() = delete;

    // The curve leaves the chart, not deleted: the zoomer (with a chart)
    // lets go of it as its current or secondary curve, its markers and
    // selected value go, and it is detached.
    static void takeCurveOff(XTimeSeriesPlot* plot, XPlotCurve* curve);

    // Symbol sizes for the options' size value: of a newly drawn curve, and
    // after the options dialog was accepted.
    static int newSymbolSize(int sizeValue);
    static int optionsSymbolSize(int sizeValue);

    // The zoom base follows the axes, then the scroll bars.
    static void resetZoomBase(XTimeSeriesPlot* plot);
    // A replot, then the zoom base follows the axes.
    static void replotAndResetZoom(XTimeSeriesPlot* plot);
    // A replot, a new zoom base with its scroll bars, and a replot on it.
    static void replotOnNewBase(XTimeSeriesPlot* plot);
    // With a defined left range (and not the 0 to 0 or step -1 of one never
    // set) the left axis takes it, an empty range widened to 1; false when
    // the range is to be found from the data.
    static bool applyDefinedLeftRange(XTimeSeriesPlot* plot, chartOptions& options, bool defined);
    // The options dialog over the chart options; on acceptance the project
    // is modified, the chart takes the look and both axes from the options
    // (an empty left range widened to 1), and the curves that resized picks
    // and that have a symbol get the options' symbol size. False when
    // cancelled.
    static bool editOptions(QWidget* parent, XTimeSeriesPlot* plot, chartOptions& options,
        const QList<XPlotCurve*>& curves, const std::function<bool(const XPlotCurve*)>& resized);
};
