/*
 * Scans a grabbed image pixel by pixel. One check looks for an exact colour, and the other
 * measures how much of an area matches none of a palette. The area is first clipped to the image,
 * so an area wholly outside it scans nothing and gives 0.
 */
#include "support/ImagePixels.h"

#include <cstdlib>

bool ImagePixels::contains(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour)
                return true;
        }
    }
    return false;
}

double ImagePixels::shareUnlike(const QImage& image, const QRect& area, const QList<QColor>& colours, int tolerance)
{
    const QRect clipped = area.intersected(image.rect());
    int opaque = 0, unlike = 0;
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Pixels with any transparency are counted neither as opaque nor as unlike.
            if (qAlpha(pixel) < 255)
                continue;
            ++opaque;
            bool differs = true;
            for (const QColor& colour : colours) {
                // The distance is the largest of the three channel differences. For pixel
                // (10,20,30) against colour (12,20,40), d is 10, so with tolerance 10 that colour
                // still counts as alike.
                const int d = qMax(std::abs(qRed(pixel) - colour.red()),
                    qMax(std::abs(qGreen(pixel) - colour.green()), std::abs(qBlue(pixel) - colour.blue())));
                differs = differs && d > tolerance;
            }
            unlike += differs ? 1 : 0;
        }
    }
    return opaque > 0 ? double(unlike) / opaque : 0.0;
}
