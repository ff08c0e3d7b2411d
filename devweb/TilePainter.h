#pragma once

#include <QColor>
#include <QImage>

// The picture of one demo map tile: 256 pixels square in the colour of its
// tile set, with grid lines every 64 pixels, a darker border, and its zoom,
// column and row ("z/x/y") written in the middle with a pixel font of our
// own, so that the picture is the same on every machine.
class TilePainter
{
public:
    static constexpr int Size = 256;

    static QImage paint(const QColor& colour, int zoom, int x, int y);

    // Also used by the local data service's aerial tiles: a filled
    // rectangle, and digits and slashes centred with the pixel font.
    static void fill(QImage& image, int left, int top, int width, int height, QRgb colour);
    static void drawText(QImage& image, const QString& text, QRgb colour);
};
