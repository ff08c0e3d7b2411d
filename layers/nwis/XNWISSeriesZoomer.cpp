// The NWIS series charts' zoomer: the right-click rescale through the owning
// viewer, the pick of the nearest site curve, and the right axis kept on the
// left one's scale.
#include "layers/nwis/XNWISSeriesZoomer.h"

#include <qwt_plot.h>

XNWISSeriesZoomer::XNWISSeriesZoomer(QWidget* canvas)
    : XPickingZoomer(canvas)
{
}

void XNWISSeriesZoomer::rescaleToData()
{
    emit AxisScalesWanted();
}

void XNWISSeriesZoomer::rightClickRescaled()
{
    updateScrollBars();
    if (plot())
        plot()->replot();
}

std::optional<bool> XNWISSeriesZoomer::modifierClick(Qt::KeyboardModifiers modifiers, QMouseEvent* mouse,
    QObject* object, QEvent* event)
{
    Q_UNUSED(modifiers);
    return pickAt(mouse, object, event);
}

void XNWISSeriesZoomer::rescale()
{
    XPickingZoomer::rescale();
    rightAxisFollowsLeft();
}
