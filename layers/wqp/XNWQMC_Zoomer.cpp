// The Water Quality Portal chart's zoomer: the reset to the viewer's
// automatic scales and the pick of the nearest site curve.
#include "layers/wqp/XNWQMC_Zoomer.h"

#include "layers/wqp/XNWQMCSiteItem.h"
#include "layers/wqp/XNWQMCViewerDialog.h"

#include <qwt_plot.h>

XNWQMC_Zoomer::XNWQMC_Zoomer(QWidget* canvas)
    : XPickingZoomer(canvas)
{
}

void XNWQMC_Zoomer::rescaleToData()
{
    if (XNWQMCViewerDialog* viewer = m_Item ? m_Item->m_Viewer.data() : nullptr)
        viewer->UpdateAxisScales();
}

void XNWQMC_Zoomer::rightClickRescaled()
{
    updateScrollBars();
    if (plot())
        plot()->replot();
}

std::optional<bool> XNWQMC_Zoomer::modifierClick(Qt::KeyboardModifiers modifiers, QMouseEvent* mouse, QObject* object,
                                                 QEvent* event)
{
    Q_UNUSED(modifiers);
    return pickAt(mouse, object, event);
}
