#pragma once

#include "charts/XPickingZoomer.h"

class XGTWellItem;

// The zoomer of the GeoTracker water-quality chart: a right click gives the chart the quality
// viewer's automatic scales and restarts the zoom stack; a left click that ends no drag picks the
// nearest well curve (whatever keys are held); the tracker shows the date and the value.
class XGTGWQZoomer : public XPickingZoomer
{
    Q_OBJECT
public:
    explicit XGTGWQZoomer(QWidget* canvas);

    XGTWellItem* m_Item = nullptr;  // set by the chart

protected:
    void rescaleToData() override;
    std::optional<bool> modifierClick(Qt::KeyboardModifiers modifiers, QMouseEvent* mouse, QObject* object,
                                      QEvent* event) override;
};
