/*
 * Draws demo map tiles into 256-pixel square RGB32 images. paint fills the image with the set's
 * colour, then uses fill for the grid lines and the border, and drawText for the "z/x/y" label.
 * drawText looks up each character's rows through glyph and enlarges every set bit into a
 * Scale-square block through fill. fill clips to the Size square, so callers may pass rectangles
 * that lie partly outside it.
 */
#include "devweb/TilePainter.h"

#include <QString>

namespace {
constexpr int GlyphWidth = 5;
constexpr int GlyphHeight = 7;
// Each font pixel becomes a 3 by 3 block, so one glyph covers 15 by 21 pixels.
constexpr int Scale = 3;

// Rows of the glyphs of the digits and the slash, the leftmost pixel the
// most significant of five bits.
const unsigned char* glyph(QChar c)
{
    static const unsigned char Digits[10][GlyphHeight] = {
        { 14, 17, 19, 21, 25, 17, 14 }, { 4, 12, 4, 4, 4, 4, 14 }, { 14, 17, 1, 2, 4, 8, 31 },
        { 31, 2, 4, 2, 1, 17, 14 }, { 2, 6, 10, 18, 31, 2, 2 }, { 31, 16, 30, 1, 1, 17, 14 },
        { 6, 8, 16, 30, 17, 17, 14 }, { 31, 1, 2, 4, 8, 8, 8 }, { 14, 17, 17, 14, 17, 17, 14 },
        { 14, 17, 17, 15, 1, 2, 12 } };
    static const unsigned char Slash[GlyphHeight] = { 1, 1, 2, 4, 8, 16, 16 };
    if (c.isDigit())
        return Digits[c.digitValue()];
    // Any other character gets null; drawText leaves its cell blank but still advances past it.
    return c == QLatin1Char('/') ? Slash : nullptr;
}
}

void TilePainter::fill(QImage& image, int left, int top, int width, int height, QRgb colour)
{
    // Both loops clamp to 0..Size, so out-of-range rectangles are cut rather than written past the
    // image; the image must be at least Size square.
    for (int row = qMax(0, top); row < qMin(Size, top + height); ++row) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int column = qMax(0, left); column < qMin(Size, left + width); ++column)
            line[column] = colour;
    }
}

void TilePainter::drawText(QImage& image, const QString& text, QRgb colour)
{
    const int advance = (GlyphWidth + 1) * Scale;
    // Each character takes 18 pixels (its glyph plus one blank column, scaled), and adding Scale
    // back centres the inked width. For example, "3/2/1" is 90 pixels, so left is (256 - 90 + 3) /
    // 2 = 84.
    int left = (Size - text.size() * advance + Scale) / 2;
    const int top = (Size - GlyphHeight * Scale) / 2;
    for (const QChar c : text) {
        if (const unsigned char* rows = glyph(c)) {
            for (int row = 0; row < GlyphHeight; ++row) {
                for (int bit = 0; bit < GlyphWidth; ++bit) {
                    if (rows[row] & (1 << (GlyphWidth - 1 - bit)))
                        fill(image, left + bit * Scale, top + row * Scale, Scale, Scale, colour);
                }
            }
        }
        left += advance;
    }
}

QImage TilePainter::paint(const QColor& colour, int zoom, int x, int y)
{
    QImage image(Size, Size, QImage::Format_RGB32);
    image.fill(colour);
    // darker(n) divides the brightness by n/100, so the grid is faintly darker, the border more,
    // and the text (darker(300)) most.
    const QRgb grid = colour.darker(115).rgb();
    const QRgb border = colour.darker(160).rgb();
    for (int at = 64; at < Size; at += 64) {
        fill(image, at, 0, 1, Size, grid);
        fill(image, 0, at, Size, 1, grid);
    }
    fill(image, 0, 0, Size, 1, border);
    fill(image, 0, Size - 1, Size, 1, border);
    fill(image, 0, 0, 1, Size, border);
    fill(image, Size - 1, 0, 1, Size, border);
    drawText(image, QStringLiteral("%1/%2/%3").arg(zoom).arg(x).arg(y), colour.darker(300).rgb());
    return image;
}
