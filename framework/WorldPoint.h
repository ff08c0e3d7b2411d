#pragma once

class vtkRenderer;

// Conversion of a renderer's display position (pixels, with a depth) to world coordinates.
class WorldPoint
{
public:
    WorldPoint() = delete;

    // The world position of display point (x, y) at depth z, its homogeneous coordinate divided out
    // (kept as it is when that coordinate is 0), written to world[0..2].
    static void fromDisplay(vtkRenderer* renderer, double x, double y, double z, double* world);
};
