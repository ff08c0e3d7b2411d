#pragma once

// A label anchor in world coordinates with the label's rotation in degrees,
// counter-clockwise about the vertical axis through the anchor (0: none).
class ZPoint4D
{
public:
    ZPoint4D() = default;
    ZPoint4D(double x, double y, double z, double angle) : x(x), y(y), z(z), angle(angle) {}
    virtual ~ZPoint4D();

    ZPoint4D(const ZPoint4D&) = default;
    ZPoint4D& operator=(const ZPoint4D&) = default;

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double angle = 0.0;
};
