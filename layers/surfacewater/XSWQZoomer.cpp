// The surface-water quality chart's zoomer: the reset to the viewer's scales and curve picks.
#include "layers/surfacewater/XSWQZoomer.h"

#include "layers/surfacewater/XSWQViewerDialog.h"
#include "layers/surfacewater/XSWStationItem.h"

#include <qwt_plot.h>

XSWQZoomer::XSWQZoomer(QWidget* canvas)
    : XPickingZoomer(canvas)
{
}

void XSWQZoomer::rescaleToData()
{
    if (XSWQViewerDialog* viewer = m_Item ? m_Item->m_SWQViewer.data() : nullptr)
        viewer->UpdateAxisScales();
}

void XSWQZoomer::rightClickRescaled()
{
    updateScrollBars();
    plot()->replot();
}

std::optional<bool> XSWQZoomer::modifierClick(Qt::KeyboardModifiers, QMouseEvent* mouse, QObject* object,
                                              QEvent* event)
{
    return pickAt(mouse, object, event);
}
