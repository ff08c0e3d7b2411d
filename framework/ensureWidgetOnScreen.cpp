#include "framework/ensureWidgetOnScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

std::optional<QPoint> placementOnScreens(const QRect& titleStrip, const QSize& clientSize,
    const QVector<QRect>& screens, const QRect& primary)
{
    // Only a shared area of at least one pixel counts; an empty strip (a style
    // without title bar) meets no screen.
    if (!titleStrip.isEmpty()) {
        for (const QRect& screen : screens) {
            if (screen.intersects(titleStrip))
                return std::nullopt;
        }
    }
    // Centred, but never with the top-left corner outside the primary screen.
    const int dx = primary.width() / 2 - clientSize.width() / 2;
    const int dy = primary.height() / 2 - clientSize.height() / 2;
    return QPoint(primary.left() + std::max(0, dx), primary.top() + std::max(0, dy));
}

void ensureWidgetOnScreen(QWidget* widget)
{
    if (!widget)
        return;
    const QRect strip(widget->x(), widget->y(), widget->width(),
        widget->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, nullptr));
    QVector<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->geometry();
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return;
    if (const auto position = placementOnScreens(strip, widget->geometry().size(), screens, primary->geometry()))
        widget->move(*position);
}
