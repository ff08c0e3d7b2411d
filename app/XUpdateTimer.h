#pragma once

#include <QPointer>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include <functional>

// The one timer that refreshes the 3D view once the main window and its docks
// have stopped being resized: the resize handlers restart it as a single-shot
// timer, and on expiry it refreshes only when the canvas size has changed.
class XUpdateTimer : public QTimer
{
public:
    explicit XUpdateTimer(QObject* parent = nullptr);

    // What the timer serves, wired once the main window has built its canvas:
    // ready tells whether the main window has finished its set-up, refresh
    // runs the 3D view's refresh. Until then the timer does nothing.
    void setTarget(std::function<bool()> ready, QWidget* canvas, std::function<void()> refresh);

    // Whether a target is set and reports itself ready.
    bool targetReady() const;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    std::function<bool()> m_Ready;
    QPointer<QWidget> m_Canvas;
    std::function<void()> m_Refresh;
    QSize m_CanvasSize{0, 0};
};
