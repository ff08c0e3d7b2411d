#pragma once

#include "layers/wellcharts/XWellPlot.h"

class XStationItem;
class XWLViewerDialog;
class XWLZoomer;
class chartOptions;

// The hydrograph of the groundwater-level viewer: levels against dates on the left axis and the
// current well's casing and perforations on the right one, set up from the collection's level chart
// options. Its zoomer (owned) picks wells and marks levels.
class XWLPlot : public XWellPlot
{
    Q_OBJECT
public:
    XWLPlot(QWidget* parent, XStationItem* item);

    // Redraws the current well's profile at the right edge of the visible time range first; nothing
    // at all once the viewer is being destroyed.
    void updateLayout() override;

    // The options' y title with the unit of the signed-in user's unit system.
    static QString titleInUserUnit(const QString& title);

    XWLViewerDialog* m_Viewer = nullptr;    // the viewer that shows the chart, set by it
    XWLZoomer* m_WLZoomer = nullptr;        // also m_Zoomer, deleted with the chart
};
