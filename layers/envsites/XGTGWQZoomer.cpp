// The GeoTracker water-quality chart's zoomer: the reset to the viewer's automatic scales and the
// pick of the nearest well curve.
#include "layers/envsites/XGTGWQZoomer.h"

#include "layers/envsites/XGTGWQViewerDialog.h"
#include "layers/envsites/XGTWellItem.h"

XGTGWQZoomer::XGTGWQZoomer(QWidget* canvas)
    : XPickingZoomer(canvas)
{
}

void XGTGWQZoomer::rescaleToData()
{
    if (XGTGWQViewerDialog* viewer = m_Item ? m_Item->m_GWQViewer.data() : nullptr)
        viewer->UpdateAxisScales();
}

std::optional<bool> XGTGWQZoomer::modifierClick(Qt::KeyboardModifiers modifiers, QMouseEvent* mouse, QObject* object,
                                                QEvent* event)
{
    Q_UNUSED(modifiers);
    return pickAt(mouse, object, event);
}
