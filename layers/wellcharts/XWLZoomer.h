#pragma once

#include "charts/XPickingZoomer.h"

class XWLViewerDialog;

// The zoomer of the groundwater-level chart. A right click rescales the chart to its data, a plain
// click picks the nearest well. Users with role 16 set (Ctrl) and clear (Shift) the current well's
// level for the current time period; users with role 15 toggle a level's EDD flag (Alt).
class XWLZoomer : public XPickingZoomer
{
    Q_OBJECT
public:
    enum : int { PeriodLevelRole = 16, EddRole = 15 };

    explicit XWLZoomer(QWidget* canvas);

protected:
    void rescaleToData() override;
    // Ctrl and Shift: the period level; Alt: the EDD flag; each for a user with its role.
    std::optional<bool> modifierClick(Qt::KeyboardModifiers modifiers, QMouseEvent* mouse, QObject* object,
                                      QEvent* event) override;
    // The right axis follows every zoom of the left one.
    void rescale() override;

private:
    // The level viewer whose chart holds the zoomer; null for another chart.
    XWLViewerDialog* levelViewer() const;
    // Ctrl (set) or Shift (clear) of the period level on the current curve; the passed-on answer.
    bool markPeriodLevel(bool set, const QPoint& pos, QObject* object, QEvent* event);
    // Alt: flips the EDD flag of the record of the sample nearest to pos.
    void toggleEdd(const QPoint& pos);
};
