#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

#include <optional>

class QWidget;

// Brings a window back where the user can reach it after its saved place was
// restored: when its title-bar strip meets no screen (a monitor that is gone,
// a changed layout) it is centred on the primary screen; otherwise it stays.
// The window is moved at most, never resized, shown or hidden.
void ensureWidgetOnScreen(QWidget* widget);

// The placement rule itself. titleStrip: the window's frame position with its
// client width and the style's title-bar height; clientSize: its client size;
// screens: the full geometries of all screens. Returns the new frame position,
// or nothing when the strip overlaps a screen by at least one pixel.
std::optional<QPoint> placementOnScreens(const QRect& titleStrip, const QSize& clientSize,
    const QVector<QRect>& screens, const QRect& primary);
