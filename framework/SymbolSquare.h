#pragma once

#include <vtkType.h>

class vtkCellArray;
class vtkDoubleArray;
class vtkFloatArray;
class vtkPoints;
class vtkUnstructuredGrid;

// The square a site symbol is drawn on: half size h round (x, y) at height z, its corners from the
// top left clockwise, each with the texture coordinate of that corner of the symbol image, and one
// four-corner cell. The site layers draw their symbols as polygon data (float texture coordinates)
// or as an unstructured grid (double ones).
class SymbolSquare
{
public:
    SymbolSquare() = delete;

    static void add(vtkPoints* points, vtkFloatArray* coords, vtkCellArray* cells, double x, double y, double h,
        double z);
    static void add(vtkPoints* points, vtkDoubleArray* coords, vtkUnstructuredGrid* grid, double x, double y,
        double h, double z);

private:
    // The id of the first corner.
    static vtkIdType addCorners(vtkPoints* points, double x, double y, double h, double z);
};
