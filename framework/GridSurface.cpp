// The surface of an unstructured grid, for the layers' glyph actors.
#include "framework/GridSurface.h"

#include <vtkGeometryFilter.h>
#include <vtkPolyData.h>
#include <vtkUnstructuredGrid.h>

vtkSmartPointer<vtkPolyData> GridSurface::of(vtkUnstructuredGrid* grid)
{
    auto filter = vtkSmartPointer<vtkGeometryFilter>::New();
    filter->SetInputData(grid);
    filter->Update();
    return vtkSmartPointer<vtkPolyData>(filter->GetOutput());
}
