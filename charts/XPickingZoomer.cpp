// The site viewers' chart zoomer: press, move and release of the mouse on the canvas become the
// right-click rescale, the pick of the nearest curve and the modifier clicks of each chart.
#include "charts/XPickingZoomer.h"

#include <QMouseEvent>

#include <qwt_plot.h>
#include <qwt_scale_div.h>
#include <qwt_text.h>

XPickingZoomer::XPickingZoomer(QWidget* canvas)
    : XScrollZoomer(canvas)
{
}

// The empty default lets charts that need no extra work after a right-click rescale leave this
// hook alone.
void XPickingZoomer::rightClickRescaled()
{
}

std::optional<bool> XPickingZoomer::modifierClick(Qt::KeyboardModifiers, QMouseEvent*, QObject*, QEvent*)
{
    // When there is no answer, eventFilter passes the click on to the base zoomer.
    return std::nullopt;
}

bool XPickingZoomer::pickAt(QMouseEvent* mouse, QObject* object, QEvent* event)
{
    // The base zoomer sees the release before the pick, so its own handling of the click comes
    // first.
    const bool answer = XScrollZoomer::eventFilter(object, event);
    pickNearestCurve(mouse->pos());
    return answer;
}

bool XPickingZoomer::eventFilter(QObject* object, QEvent* event)
{
    // Only canvas events are interpreted; events for other objects go straight to the base zoomer.
    if (!plot() || object != plot()->canvas())
        return XScrollZoomer::eventFilter(object, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A press clears the drag flag and any move sets it, so a release can tell a click from
        // the end of a drag.
        m_Moved = false;
        break;
    case QEvent::MouseMove:
        m_Moved = true;
        break;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            rescaleToData();
            // After the zoom base is reset to the rescaled view, the release still reaches the
            // base zoomer below.
            setZoomBase(true);
            rightClickRescaled();
            break;
        }
        if (mouse->button() != Qt::LeftButton || m_Moved)
            break;
        // Other modifier bits, such as the keypad flag, are masked off, so a click carrying only
        // those still counts as a plain click.
        const Qt::KeyboardModifiers modifiers =
            mouse->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
        if (modifiers == Qt::NoModifier)
            return pickAt(mouse, object, event);
        if (const std::optional<bool> answer = modifierClick(modifiers, mouse, object, event))
            return *answer;
        break;
    }
    default:
        break;
    }
    return XScrollZoomer::eventFilter(object, event);
}

void XPickingZoomer::rightAxisFollowsLeft()
{
    QwtPlot* chart = plot();
    if (!chart)
        return;
    const QwtScaleDiv& left = chart->axisScaleDiv(QwtPlot::yLeft);
    const QList<double> major = left.ticks(QwtScaleDiv::MajorTick);
    // The step is the distance between the first two major ticks; with fewer than two ticks it is
    // 0, which Qwt takes as a request to calculate a step itself.
    const double step = major.size() > 1 ? major.at(1) - major.at(0) : 0.0;
    chart->setAxisScale(QwtPlot::yRight, left.lowerBound(), left.upperBound(), step);
    chart->replot();
}

QwtText XPickingZoomer::trackerTextF(const QPointF& pos) const
{
    return dateValueText(pos);
}
