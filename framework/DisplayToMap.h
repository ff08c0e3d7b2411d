#pragma once

class vtkRenderer;

// The map position of a display point (pixels from the render window's lower left corner) on a
// renderer's near plane.
class DisplayToMap
{
public:
    DisplayToMap() = delete;

    static void convert(vtkRenderer* renderer, double displayX, double displayY, double* mapX, double* mapY);
};
