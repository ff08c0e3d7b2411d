#pragma once

#include "charts/XPickingZoomer.h"

class XPlotCurve;

// The zoomer of the groundwater-quality chart. A right click rescales the chart to its data, a
// plain click picks the nearest well. A user with role 17 marks the result nearest to a Ctrl click
// as needing attention and clears the mark with a Shift click: the flag is written to the project
// database first, and the cross marker follows only a statement that succeeded.
class XWQZoomer : public XPickingZoomer
{
    Q_OBJECT
public:
    enum : int { AttentionRole = 17 };

    explicit XWQZoomer(QWidget* canvas);

    // "Use <database>; Update SampleResult set NeedAttention = <0 or 1> where SampleResultID = <id>".
    static QString attentionStatement(const QString& database, bool set, int resultID);

protected:
    void rescaleToData() override;
    std::optional<bool> modifierClick(Qt::KeyboardModifiers modifiers, QMouseEvent* mouse, QObject* object,
                                      QEvent* event) override;

private:
    // Sets or clears the mark of the curve's sample nearest to pos; nothing when the mark is already
    // as asked. A failed statement leaves the marker and says so.
    void markAttention(XPlotCurve* curve, bool set, const QPoint& pos);
};
