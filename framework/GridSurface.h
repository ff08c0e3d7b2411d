#pragma once

#include <vtkSmartPointer.h>

class vtkPolyData;
class vtkUnstructuredGrid;

// The cells of an unstructured grid as the polygons (or lines) an actor
// draws: the grid passed through a geometry filter.
class GridSurface
{
public:
    GridSurface() = delete;

    // The filter's output, which outlives the filter.
    static vtkSmartPointer<vtkPolyData> of(vtkUnstructuredGrid* grid);
};
