// The GeoTracker groundwater-level chart's zoomer: the reset to the level viewer's automatic
// scales, the pick of the nearest well curve and the right axis kept on the left one's scale.
#include "layers/envsites/XGTGWLZoomer.h"

#include "layers/envsites/XGTGWLViewerDialog.h"
#include "layers/envsites/XGTWellItem.h"

#include <qwt_plot.h>

XGTGWLZoomer::XGTGWLZoomer(QWidget* canvas)
    : XPickingZoomer(canvas)
{
}

void XGTGWLZoomer::rescaleToData()
{
    if (XGTGWLViewerDialog* viewer = m_Item ? m_Item->m_GWLViewer.data() : nullptr)
        viewer->UpdateAxisScales();
}

std::optional<bool> XGTGWLZoomer::modifierClick(Qt::KeyboardModifiers modifiers, QMouseEvent* mouse, QObject* object,
                                                QEvent* event)
{
    Q_UNUSED(modifiers);
    return pickAt(mouse, object, event);
}

void XGTGWLZoomer::rescale()
{
    XPickingZoomer::rescale();
    rightAxisFollowsLeft();
}
