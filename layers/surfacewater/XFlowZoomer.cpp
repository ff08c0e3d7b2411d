// The flow chart's zoomer: the reset to the viewer's scales and curve picks.
#include "layers/surfacewater/XFlowZoomer.h"

#include "layers/surfacewater/XFlowViewerDialog.h"
#include "layers/surfacewater/XSWStationItem.h"

#include <qwt_plot.h>

XFlowZoomer::XFlowZoomer(QWidget* canvas)
    : XPickingZoomer(canvas)
{
}

void XFlowZoomer::rescaleToData()
{
    // The zoomer uses the item's effluent viewer for flow type 2 and its stream-flow viewer
    // otherwise. With no item, or with that viewer gone, nothing is rescaled.
    XFlowViewerDialog* viewer = !m_Item ? nullptr
        : m_FlowType == 2              ? m_Item->m_EffluentViewer.data()
                                       : m_Item->m_FlowViewer.data();
    if (viewer)
        viewer->UpdateAxisScales();
}

void XFlowZoomer::rightClickRescaled()
{
    // After a right-click rescale, the scroll bars are brought in line with the new scales before
    // the redraw.
    updateScrollBars();
    plot()->replot();
}

std::optional<bool> XFlowZoomer::modifierClick(Qt::KeyboardModifiers, QMouseEvent* mouse, QObject* object,
                                               QEvent* event)
{
    // Every modifier click is handled as a pick, whatever the modifiers are.
    return pickAt(mouse, object, event);
}
