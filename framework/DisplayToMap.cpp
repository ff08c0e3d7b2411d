/*
 * Converts a display point to map coordinates by asking the renderer for the world point at
 * display depth 1.0 and dividing by its homogeneous w.
 */
#include "framework/DisplayToMap.h"

#include <vtkRenderer.h>

void DisplayToMap::convert(vtkRenderer* renderer, double displayX, double displayY, double* mapX, double* mapY)
{
    renderer->SetDisplayPoint(displayX, displayY, 1.0);
    renderer->DisplayToWorld();
    double world[4];
    renderer->GetWorldPoint(world);
    const double w = world[3] != 0.0 ? world[3] : 1.0;
    *mapX = world[0] / w;
    *mapY = world[1] / w;
}
