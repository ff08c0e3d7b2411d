#pragma once

// One corner of a laid-out glyph quad: the texture coordinates u, v in the
// font's page image (0 to 1, v measured from the image's bottom), then the
// position x, y in font pixels from the pen origin at the top-left of the
// text line (y growing downward).
struct GlyphVertex
{
    double u = 0.0;
    double v = 0.0;
    double x = 0.0;
    double y = 0.0;
};
