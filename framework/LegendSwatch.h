#pragma once

#include <QColor>
#include <QPixmap>

// The swatch of a legend row of a classed layer: a 15 × 15 white picture with a square outlined in
// black (1 pixel, square cap, bevel join) and filled with the class's colour.
class LegendSwatch
{
public:
    static QPixmap square(const QColor& fill);
};
