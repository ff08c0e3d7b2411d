#pragma once

#include "charts/XPickingZoomer.h"

// The zoomer of the NWIS series charts: a right click asks the owning viewer
// for its automatic scales (AxisScalesWanted) and restarts the zoom stack; a
// left click that ends no drag picks the nearest site curve (the black
// current curves are not pickable); the right axis follows every zoom of the
// left one; the tracker shows the date and the value.
class XNWISSeriesZoomer : public XPickingZoomer
{
    Q_OBJECT
public:
    explicit XNWISSeriesZoomer(QWidget* canvas);

signals:
    // The viewer that owns the chart rescales its axes now (connected
    // directly: the zoom base follows at once).
    void AxisScalesWanted();

protected:
    void rescaleToData() override;
    void rightClickRescaled() override;
    std::optional<bool> modifierClick(Qt::KeyboardModifiers modifiers, QMouseEvent* mouse, QObject* object,
                                      QEvent* event) override;
    void rescale() override;
};
