#pragma once

#include <QImage>

// Looks for colours in a grabbed picture.
class ImagePixels
{
public:
    // True when some pixel of the image has exactly that colour, alpha included.
    static bool contains(const QImage& image, QRgb colour);
};
