#pragma once

#include "layers/wellcharts/XWellPlot.h"

class XStationItem;
class XWQZoomer;
class XWellViewerDialog;

// The chart of the groundwater-quality viewer: results of one analyte against dates on the left
// axis, the wells' levels and the current well's profile on the right one, set up from the
// collection's quality chart options. The viewer scales the axes once its curves exist. Its zoomer
// (owned) picks wells and marks results as needing attention.
class XWQPlot : public XWellPlot
{
    Q_OBJECT
public:
    XWQPlot(QWidget* parent, XStationItem* item);

    // Redraws the viewer's current well profile at the right edge of the visible time range first;
    // nothing at all once the viewer is being destroyed.
    void updateLayout() override;

    XWellViewerDialog* m_Viewer = nullptr;  // the viewer that shows the chart, set by it
    XWQZoomer* m_WQZoomer = nullptr;        // also m_Zoomer, deleted with the chart
};
