#pragma once

#include "charts/XScrollZoomer.h"

#include <optional>

class QMouseEvent;

// The zoomer of the site viewers' time-series charts: a right click scales the chart to its data
// again and makes that the zoom base, a plain left click that ends no drag picks the curve lying
// nearest; a left click with modifier keys goes to modifierClick, where a chart marks records.
// The tracker shows the date and the value.
class XPickingZoomer : public XScrollZoomer
{
    Q_OBJECT
public:
    explicit XPickingZoomer(QWidget* canvas);

    bool eventFilter(QObject* object, QEvent* event) override;
    // The bottom axis's label of x, ", " and y with two decimals.
    QwtText trackerTextF(const QPointF& pos) const override;

protected:
    // The viewer's axis scales for the chart's data.
    virtual void rescaleToData() = 0;
    // After the right-click rescale and the new zoom base; nothing by default.
    virtual void rightClickRescaled();
    // A left click with modifiers (Ctrl, Shift, Alt, Meta) that ended no drag: the answer of the
    // event when the chart took it, none to pass it on. By default it is passed on.
    virtual std::optional<bool> modifierClick(Qt::KeyboardModifiers modifiers, QMouseEvent* mouse, QObject* object,
                                              QEvent* event);
    // The click passed on, then the curve nearest to it picked; the passed-on answer.
    bool pickAt(QMouseEvent* mouse, QObject* object, QEvent* event);
    // The right axis takes the left one's bounds and tick step, and the chart is replotted: for
    // charts whose right axis shows the same quantity, after each rescale.
    void rightAxisFollowsLeft();
};
