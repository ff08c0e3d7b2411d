/*
 * Converts a display position to world coordinates through the renderer's display-to-world
 * transform, dividing out the homogeneous coordinate unless it is zero.
 */
#include "framework/WorldPoint.h"

#include <vtkRenderer.h>

void WorldPoint::fromDisplay(vtkRenderer* renderer, double x, double y, double z, double* world)
{
    renderer->SetDisplayPoint(x, y, z);
    renderer->DisplayToWorld();
    double homogeneous[4];
    renderer->GetWorldPoint(homogeneous);
    const double w = homogeneous[3] != 0.0 ? homogeneous[3] : 1.0;
    for (int i = 0; i < 3; ++i)
        world[i] = homogeneous[i] / w;
}
