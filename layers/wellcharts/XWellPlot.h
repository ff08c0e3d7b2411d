#pragma once

#include "charts/XTimeSeriesPlot.h"

class XStationItem;
class chartOptions;

// Base of the well viewers' charts: the frame, axis titles, well-profile axis and date scale that
// every well chart sets up from its collection's chart options.
class XWellPlot : public XTimeSeriesPlot
{
    Q_OBJECT
public:
    XWellPlot(QWidget* parent, XStationItem* item);
    // Deletes the zoomer the chart installed.
    ~XWellPlot() override;

    // "[m]" for the metric unit system, otherwise "[ft]".
    static QString lengthUnitLabel();

    XStationItem* m_Item;

protected:
    // Title, grid and canvas, the bottom and left axis titles of the options, the right axis
    // ("Well Profile" in the user's length unit) shown or not, and date labels below.
    void setupWellAxes(const chartOptions& options, bool showRightAxis);
    // The bottom axis over the options' time range and both value axes over their y range.
    void scaleFromOptions(const chartOptions& options);
};
