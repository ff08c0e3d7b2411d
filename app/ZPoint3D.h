#pragma once

// A position in world (map) coordinates: the anchor of a label or the
// centre of an icon that a layer collects for the label and icon quads.
class ZPoint3D
{
public:
    ZPoint3D() = default;
    ZPoint3D(double x, double y, double z) : x(x), y(y), z(z) {}
    virtual ~ZPoint3D();

    ZPoint3D(const ZPoint3D&) = default;
    ZPoint3D& operator=(const ZPoint3D&) = default;

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};
