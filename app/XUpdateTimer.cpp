/*
 * Single-shot timer: each expiry, once a target is ready, refreshes only when the canvas size
 * differs from the last seen.
 */
#include "app/XUpdateTimer.h"

#include <QTimerEvent>

XUpdateTimer::XUpdateTimer(QObject* parent)
    : QTimer(parent)
{
}

void XUpdateTimer::setTarget(std::function<bool()> ready, QWidget* canvas, std::function<void()> refresh)
{
    m_Ready = std::move(ready);
    m_Canvas = canvas;
    m_Refresh = std::move(refresh);
}

bool XUpdateTimer::targetReady() const
{
    return m_Ready && m_Ready();
}

void XUpdateTimer::timerEvent(QTimerEvent* event)
{
    stop();
    if (!targetReady() || !m_Canvas)
        return;
    // Stored size starts 0x0, so the first ready expiry refreshes for any non-empty canvas.
    if (m_Canvas->size() != m_CanvasSize) {
        if (m_Refresh)
            m_Refresh();
        m_CanvasSize = m_Canvas->size();
    }
    QTimer::timerEvent(event);
}
