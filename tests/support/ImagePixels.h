#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>

// Looks for colours in a grabbed picture.
class ImagePixels
{
public:
    // True when some pixel of the image has exactly that colour, alpha included.
    static bool contains(const QImage& image, QRgb colour);
    // The share of the opaque pixels of the area (clipped to the image) whose colour differs from
    // each of the given colours by more than tolerance in at least one channel; 0 for an area
    // without such pixels. A symbol drawn blank or in the background's colour gives about 0.
    static double shareUnlike(const QImage& image, const QRect& area, const QList<QColor>& colours, int tolerance);
};
