// The NWIS groundwater-level chart's zoomer: the right-click rescale through
// the owning viewer, the pick of the nearest site curve, and the right axis
// kept on the left one's scale.
#include "layers/nwis/XNWISGWLZoomer.h"

#include <qwt_plot.h>

XNWISGWLZoomer::XNWISGWLZoomer(QWidget* canvas)
    : XPickingZoomer(canvas)
{
}

void XNWISGWLZoomer::rescaleToData()
{
    emit AxisScalesWanted();
}

void XNWISGWLZoomer::rightClickRescaled()
{
    updateScrollBars();
    if (plot())
        plot()->replot();
}

std::optional<bool> XNWISGWLZoomer::modifierClick(Qt::KeyboardModifiers modifiers, QMouseEvent* mouse, QObject* object,
    QEvent* event)
{
    Q_UNUSED(modifiers);
    return pickAt(mouse, object, event);
}

void XNWISGWLZoomer::rescale()
{
    XPickingZoomer::rescale();
    rightAxisFollowsLeft();
}
