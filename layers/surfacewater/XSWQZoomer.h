#pragma once

#include "charts/XPickingZoomer.h"

class XSWStationItem;

// The zoomer of the surface-water quality chart. A right click rescales the chart to its viewer's
// axis scales and redraws it with its scroll bars; a click that ends no drag picks the nearest
// station curve, with or without modifier keys.
class XSWQZoomer : public XPickingZoomer
{
    Q_OBJECT
public:
    explicit XSWQZoomer(QWidget* canvas);

    XSWStationItem* m_Item = nullptr;   // set by the chart

protected:
    void rescaleToData() override;
    void rightClickRescaled() override;
    std::optional<bool> modifierClick(Qt::KeyboardModifiers modifiers, QMouseEvent* mouse, QObject* object,
                                      QEvent* event) override;
};
