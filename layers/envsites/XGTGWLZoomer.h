#pragma once

#include "charts/XPickingZoomer.h"

class XGTWellItem;

// The zoomer of the GeoTracker groundwater-level chart: a right click gives the chart the level
// viewer's automatic scales and restarts the zoom stack; a left click that ends no drag picks the
// nearest well curve (whatever keys are held); the right axis follows every zoom of the left one;
// the tracker shows the date and the value.
class XGTGWLZoomer : public XPickingZoomer
{
    Q_OBJECT
public:
    explicit XGTGWLZoomer(QWidget* canvas);

    XGTWellItem* m_Item = nullptr;  // set by the chart

protected:
    void rescaleToData() override;
    std::optional<bool> modifierClick(Qt::KeyboardModifiers modifiers, QMouseEvent* mouse, QObject* object,
                                      QEvent* event) override;
    void rescale() override;
};
