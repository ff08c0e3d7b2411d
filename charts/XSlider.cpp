/*
 * A QSlider that emits mouseButtonReleased before handling each release.
 */
#include "charts/XSlider.h"

XSlider::XSlider(QWidget* parent)
    : QSlider(parent)
{
}

void XSlider::mouseReleaseEvent(QMouseEvent* event)
{
    emit mouseButtonReleased();
    QSlider::mouseReleaseEvent(event);
}
