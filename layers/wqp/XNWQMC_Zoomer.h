#pragma once

#include "charts/XPickingZoomer.h"

class XNWQMCSiteItem;

// The zoomer of the Water Quality Portal viewer's chart: a right click
// returns to the viewer's automatic scales and restarts the zoom stack; a
// left click that ends no drag picks the nearest site curve (the black
// picked-site curve is not pickable), whatever modifier keys are held; the
// tracker shows the date and the value.
class XNWQMC_Zoomer : public XPickingZoomer
{
    Q_OBJECT
public:
    explicit XNWQMC_Zoomer(QWidget* canvas);

    XNWQMCSiteItem* m_Item = nullptr;   // reaches the open viewer; not owned

protected:
    void rescaleToData() override;
    void rightClickRescaled() override;
    std::optional<bool> modifierClick(Qt::KeyboardModifiers modifiers, QMouseEvent* mouse, QObject* object,
                                      QEvent* event) override;
};
