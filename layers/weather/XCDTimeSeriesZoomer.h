#pragma once

#include "charts/XPickingZoomer.h"

class XWeatherStationItem;

// The zoomer of the climate chart. A right click gives the chart its viewer's automatic scales and
// restarts the zoom stack; a left click that ends no drag picks the nearest station curve, with or
// without modifier keys.
class XCDTimeSeriesZoomer : public XPickingZoomer
{
    Q_OBJECT
public:
    explicit XCDTimeSeriesZoomer(QWidget* canvas);

    XWeatherStationItem* m_Item = nullptr;  // set by the chart

protected:
    void rescaleToData() override;
    std::optional<bool> modifierClick(Qt::KeyboardModifiers modifiers, QMouseEvent* mouse, QObject* object,
                                      QEvent* event) override;
};
