// The climate chart's zoomer: the reset to the viewer's automatic scales and curve picks.
#include "layers/weather/XCDTimeSeriesZoomer.h"

#include "layers/weather/XCDTimeSeriesViewerDialog.h"
#include "layers/weather/XWeatherStationItem.h"

XCDTimeSeriesZoomer::XCDTimeSeriesZoomer(QWidget* canvas)
    : XPickingZoomer(canvas)
{
}

void XCDTimeSeriesZoomer::rescaleToData()
{
    if (XCDTimeSeriesViewerDialog* viewer = m_Item ? m_Item->m_TimeSeriesViewer.data() : nullptr)
        viewer->UpdateAxisScales();
}

std::optional<bool> XCDTimeSeriesZoomer::modifierClick(Qt::KeyboardModifiers, QMouseEvent* mouse, QObject* object,
                                                       QEvent* event)
{
    return pickAt(mouse, object, event);
}
