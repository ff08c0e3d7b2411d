#pragma once

#include <QColor>
#include <QList>

class QPixmap;

// The 58 preset colour ramps, numbered 0 to 57. A ramp is identified by its
// number in settings and stored classifications; its stops are opaque
// colours, first to last.

// The stops of ramp `index`; an empty list for a number outside 0..57.
QList<QColor> colorRamp(int index);

// The colour at position t (0..1) along the ramp: the stops are spread
// evenly, the segment that holds t is found by walking its boundaries, and
// each channel is interpolated and truncated toward zero. The arithmetic is
// single precision, so that every caller colours a class alike. An empty
// ramp gives an invalid colour, a single stop that stop.
QColor colorRampColor(const QList<QColor>& ramp, float t);

// A new width x height picture of the ramp (the caller owns it): a white
// top row, then the stops blended column by column; columns left over at the
// right edge stay white. A ramp of fewer than two stops leaves it white.
QPixmap* colorRampPixmap(int width, int height, QList<QColor> ramp);
