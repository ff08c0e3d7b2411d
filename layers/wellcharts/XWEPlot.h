#pragma once

#include "layers/wellcharts/XWellPlot.h"

class XStationItem;
class XWEViewerDialog;
class XWEZoomer;

// The chart of the well-efficiency viewer: overall efficiencies against test dates on the left
// axis and the current well's profile on the right one, set up from the collection's efficiency
// chart options. Its zoomer (owned) picks wells and rescales on a right click.
class XWEPlot : public XWellPlot
{
    Q_OBJECT
public:
    XWEPlot(QWidget* parent, XStationItem* item);

    // Lays out first, then redraws the current well's profile at the right edge of the visible time
    // range; no profile once the viewer is being destroyed, and none started from inside another
    // (the perforation fetch lets events run while it waits between attempts).
    void updateLayout() override;

    XWEViewerDialog* m_Viewer = nullptr;    // the viewer that shows the chart, set by it
    XWEZoomer* m_WEZoomer = nullptr;        // also m_Zoomer, deleted with the chart

private:
    bool m_RefreshingProfile = false;
};
