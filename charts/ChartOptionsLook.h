#pragma once

#include <QPen>

class QFont;
class XTimeSeriesPlot;
class chartOptions;

// What a collection's chart options say about a time-series chart's look: the
// grid pens, the title, grid and canvas colour, and the axis titles. Kept
// beside the options record, so the chart base below the layers need not know it.
class ChartOptionsLook
{
public:
    // The grid pens of chart options (major or minor).
    static QPen gridPen(const chartOptions& options, bool major);
    // The chart's title, grid (made and attached on first use) and canvas colour from the options.
    static void applyFrame(XTimeSeriesPlot* plot, const chartOptions& options);
    // As applyFrame, with the bottom and left axis titles of the options in the font: what
    // the chart options dialog changes.
    static void applyLook(XTimeSeriesPlot* plot, const chartOptions& options, const QFont& titleFont);
};
