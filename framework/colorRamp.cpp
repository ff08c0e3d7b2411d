/*
 * Turns a preset number into a list of opaque QColor stops, samples a colour at a fraction along
 * any such list, and paints a list into a new pixmap. The stops sit in a fixed table of packed RGB
 * values, and colorRamp copies one row out. colorRampColor and colorRampPixmap take any list, not
 * only presets. Both interpolate channel by channel in float, with clampChannel holding each
 * channel in 0..255 before the cast to int.
 */
#include "framework/colorRamp.h"

#include <QPainter>
#include <QPen>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace {
// One preset: count says how many leading slots of stops are used; the remaining slots stay zero
// and are never read.
struct RampStops {
    int count;
    QRgb stops[8];
};

// Indexed by ramp number; each value packs red, green and blue with no alpha byte, and
// QColor::fromRgb ignores alpha, so every stop comes out with alpha 255.
const RampStops Ramps[] = {
    { 2, { 0xFFFF7F, 0x960000 } }, // 0
    { 2, { 0x960000, 0xFFFF7F } }, // 1
    { 3, { 0xFEE1E1, 0xFF0000, 0x000000 } }, // 2
    { 3, { 0x000000, 0xFF0000, 0xFEE1E1 } }, // 3
    { 3, { 0xFEEEE1, 0xFE9B4B, 0x863C00 } }, // 4
    { 3, { 0x863C00, 0xFE9B4B, 0xFEEEE1 } }, // 5
    { 3, { 0xFEFAE1, 0xFED700, 0x867100 } }, // 6
    { 3, { 0x867100, 0xFED700, 0xFEFAE1 } }, // 7
    { 3, { 0xF6FEE1, 0xCBFE4B, 0x608600 } }, // 8
    { 3, { 0x608600, 0xCBFE4B, 0xF6FEE1 } }, // 9
    { 3, { 0xE6FEE6, 0x00FF00, 0x015400 } }, // 10
    { 3, { 0x015400, 0x00FF00, 0xE6FEE6 } }, // 11
    { 3, { 0xE1FEF5, 0x4BFEC8, 0x00865D } }, // 12
    { 3, { 0xE1FEFE, 0x4BFEFE, 0x009A9A } }, // 13
    { 3, { 0xE1E1FE, 0x4B4EFE, 0x000286 } }, // 14
    { 3, { 0x000286, 0x4B4EFE, 0xE1E1FE } }, // 15
    { 3, { 0xFAD7FE, 0xEAFEF9, 0x5C0063 } }, // 16
    { 3, { 0x5C0063, 0xEAFEF9, 0xFAD7FE } }, // 17
    { 3, { 0xFEE1F6, 0xFE4BCE, 0x860062 } }, // 18
    { 3, { 0x860062, 0xFE4BCE, 0xFEE1F6 } }, // 19
    { 3, { 0xF5F5F5, 0x919191, 0x000000 } }, // 20
    { 3, { 0x000000, 0x919191, 0xF5F5F5 } }, // 21
    { 3, { 0x0000FF, 0xFFFFFF, 0xFF0000 } }, // 22
    { 3, { 0xFF0000, 0xFFFFFF, 0x0000FF } }, // 23
    { 3, { 0x555555, 0xFFFFFF, 0xFF0000 } }, // 24
    { 3, { 0xFF0000, 0xFFFFFF, 0x555555 } }, // 25
    { 3, { 0x0000FF, 0xFFFFFF, 0xDB6200 } }, // 26
    { 3, { 0xDB6200, 0xFFFFFF, 0x0000FF } }, // 27
    { 3, { 0xC500DB, 0xFFFFFF, 0xDB6200 } }, // 28
    { 3, { 0xDB6200, 0xFFFFFF, 0xC500DB } }, // 29
    { 3, { 0x02DC00, 0xFFFFFF, 0xDB0000 } }, // 30
    { 3, { 0xDB0000, 0xFFFFFF, 0x02DC00 } }, // 31
    { 3, { 0x02DC00, 0xFFFFFF, 0xDB6200 } }, // 32
    { 3, { 0xDB6200, 0xFFFFFF, 0x02DC00 } }, // 33
    { 3, { 0x00DBDB, 0xFFFFFF, 0xDB0000 } }, // 34
    { 3, { 0xDB0000, 0xFFFFFF, 0x00DBDB } }, // 35
    { 3, { 0x00DBDB, 0xFFFFFF, 0xDB6200 } }, // 36
    { 3, { 0xDB6200, 0xFFFFFF, 0x00DBDB } }, // 37
    { 3, { 0xF7FE00, 0xFFAD00, 0xFF0000 } }, // 38
    { 3, { 0xFF0000, 0xFFAD00, 0xF7FE00 } }, // 39
    { 3, { 0xDC0000, 0xFF00FF, 0x0000FF } }, // 40
    { 3, { 0x0000FF, 0xFF00FF, 0xDC0000 } }, // 41
    { 3, { 0x00FE3A, 0x00FEED, 0x0000FF } }, // 42
    { 3, { 0x0000FF, 0x00FEED, 0x00FE3A } }, // 43
    { 3, { 0xFFFF00, 0x00FF00, 0x000082 } }, // 44
    { 3, { 0x000082, 0x00FF00, 0xFFFF00 } }, // 45
    { 7, { 0xD2FEDA, 0x9DFEE1, 0x00FFFF, 0x7EBFFE, 0x419ADB, 0x0000FF, 0x0D0082 } }, // 46
    { 7, { 0x0D0082, 0x0000FF, 0x419ADB, 0x7EBFFE, 0x00FFFF, 0x9DFEE1, 0xD2FEDA } }, // 47
    { 5, { 0xCD853F, 0xFFFF00, 0x00CD66, 0x008B00, 0x1F4791 } }, // 48
    { 5, { 0x1F4791, 0x008B00, 0x00CD66, 0xFFFF00, 0xCD853F } }, // 49
    { 5, { 0xFFFFFF, 0x0000FF, 0x00FEB1, 0xFFFF00, 0xB30000 } }, // 50
    { 5, { 0xB30000, 0xFFFF00, 0x00FEB1, 0x0000FF, 0xFFFFFF } }, // 51
    { 7, { 0xFFEC8B, 0xEEC900, 0xCDAD00, 0xA2CD5A, 0x00CD00, 0x7A8A34, 0x016400 } }, // 52
    { 7, { 0x016400, 0x7A8A34, 0x00CD00, 0xA2CD5A, 0xCDAD00, 0xEEC900, 0xFFEC8B } }, // 53
    { 7, { 0xCD3333, 0xEEC900, 0xBCEE68, 0xABDB76, 0x00CD00, 0x7A8A34, 0x016400 } }, // 54
    { 8, { 0x016400, 0x016400, 0x7A8A34, 0x00CD00, 0xABDB76, 0xBCEE68, 0xEEC900, 0xCD3333 } }, // 55
    { 2, { 0x0000FF, 0xFF0000 } }, // 56
    { 2, { 0xFF0000, 0x0000FF } }, // 57
};

constexpr int RampCount = int(sizeof(Ramps) / sizeof(Ramps[0]));
// Adding or removing a row without renumbering the documented presets fails to compile here.
static_assert(RampCount == 58, "one entry per preset ramp");

// Float rounding, or a t outside 0..1, can push a channel past the stops; clamping keeps the later
// int cast within 0..255.
float clampChannel(float value)
{
    return std::min(255.0f, std::max(0.0f, value));
}
} // namespace

QList<QColor> colorRamp(int index)
{
    QList<QColor> ramp;
    // An out-of-range number gives an empty list, which colorRampColor turns into an invalid
    // colour and colorRampPixmap into a white picture.
    if (index < 0 || index >= RampCount)
        return ramp;
    for (int i = 0; i < Ramps[index].count; ++i)
        ramp.append(QColor::fromRgb(Ramps[index].stops[i]));
    return ramp;
}

QColor colorRampColor(const QList<QColor>& ramp, float t)
{
    const int count = ramp.size();
    if (count == 0)
        return QColor();
    if (count == 1)
        return ramp.first();
    // Each segment spans an equal share of 0..1; with three stops width is 0.5, so segment 0
    // covers 0..0.5 and segment 1 covers 0.5..1.
    const float width = 1.0f / float(count - 1);
    // Walk the boundaries by repeated addition; a t that lies in no segment
    // (t = 1 a rounding step beyond the last boundary) takes the last one.
    int segment = 0;
    float lower = 0.0f;
    float upper = width;
    // Example with three stops and t = 0.75: segment 0 (0..0.5) fails the test, so the loop moves
    // to segment 1 (0.5..1), which holds t. The bound segment < count - 2 stops the walk at the
    // last segment, so a t below 0 or above 1 also ends there and is extrapolated from it.
    while (!(lower <= t && t <= upper) && segment < count - 2) {
        ++segment;
        lower = upper;
        upper = lower + width;
    }
    // For t = 0.75 in segment 0.5..1, f is 0.5, halfway between stops 1 and 2.
    const float f = (t - lower) / (upper - lower);
    const QColor& a = ramp[segment];
    const QColor& b = ramp[segment + 1];
    const float red = float(a.red()) + float(b.red() - a.red()) * f;
    const float green = float(a.green()) + float(b.green() - a.green()) * f;
    const float blue = float(a.blue()) + float(b.blue() - a.blue()) * f;
    // The int cast truncates, so a channel of 127.9 becomes 127.
    return QColor(int(clampChannel(red)), int(clampChannel(green)), int(clampChannel(blue)), 255);
}

QPixmap* colorRampPixmap(int width, int height, QList<QColor> ramp)
{
    // Heap-allocated and handed to the caller to delete; the white fill shows wherever nothing is
    // drawn.
    auto* pixmap = new QPixmap(width, height);
    pixmap->fill(Qt::white);
    const int count = ramp.size();
    if (count < 2)
        return pixmap;
    // Integer division gives every segment the same number of columns; width 101 with three stops
    // gives step 50, which paints columns 0..99 and leaves column 100 white. A width smaller than
    // the segment count gives step 0 and no painting.
    const int step = width / (count - 1);
    if (step < 1)
        return pixmap;

    QPainter painter(pixmap);
    for (int i = 0; i < count - 1; ++i) {
        float red = float(ramp[i].red());
        float green = float(ramp[i].green());
        float blue = float(ramp[i].blue());
        // A one-column segment shows only its start colour.
        const float columns = float(std::max(1, step - 1));
        const float redStep = float(ramp[i + 1].red() - ramp[i].red()) / columns;
        const float greenStep = float(ramp[i + 1].green() - ramp[i].green()) / columns;
        const float blueStep = float(ramp[i + 1].blue() - ramp[i].blue()) / columns;
        for (int x = i * step; x < (i + 1) * step; ++x) {
            painter.setPen(QPen(QColor(int(red), int(green), int(blue), 255), 1, Qt::SolidLine));
            // Drawing from row 1 keeps row 0 white.
            painter.drawLine(x, 1, x, height);
            // The clamp stops accumulated float error from leaving 0..255 as the running value is
            // stepped once per column.
            red = clampChannel(red + redStep);
            green = clampChannel(green + greenStep);
            blue = clampChannel(blue + blueStep);
        }
    }
    return pixmap;
}
