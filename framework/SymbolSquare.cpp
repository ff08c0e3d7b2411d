// The corners, texture coordinates and cell of a site symbol's square.
#include "framework/SymbolSquare.h"

#include <vtkCellArray.h>
#include <vtkCellType.h>
#include <vtkDoubleArray.h>
#include <vtkFloatArray.h>
#include <vtkPoints.h>
#include <vtkUnstructuredGrid.h>

namespace {

// The texture coordinates of the corners, in the order addCorners puts them.
const float SquareTextureCorners[4][2] = { { 0, 1 }, { 1, 1 }, { 1, 0 }, { 0, 0 } };

} // namespace

// Corners go in from the top left clockwise; InsertNextPoint appends, so their ids run
// consecutively from the one returned. With x 10, y 5, h 2: (8, 7), (12, 7), (12, 3), (8, 3).
vtkIdType SymbolSquare::addCorners(vtkPoints* points, double x, double y, double h, double z)
{
    const vtkIdType first = points->InsertNextPoint(x - h, y + h, z);
    points->InsertNextPoint(x + h, y + h, z);
    points->InsertNextPoint(x + h, y - h, z);
    points->InsertNextPoint(x - h, y - h, z);
    return first;
}

void SymbolSquare::add(vtkPoints* points, vtkFloatArray* coords, vtkCellArray* cells, double x, double y,
    double h, double z)
{
    const vtkIdType first = addCorners(points, x, y, h, z);
    // One texture coordinate per corner in the same order, so the image corner (0, 1) falls on the
    // top left corner.
    for (const auto& corner : SquareTextureCorners)
        coords->InsertNextTypedTuple(corner);
    // The cell refers to the four corners just appended.
    const vtkIdType ids[4] = { first, first + 1, first + 2, first + 3 };
    cells->InsertNextCell(4, ids);
}

void SymbolSquare::add(vtkPoints* points, vtkDoubleArray* coords, vtkUnstructuredGrid* grid, double x,
    double y, double h, double z)
{
    const vtkIdType first = addCorners(points, x, y, h, z);
    for (const auto& corner : SquareTextureCorners) {
        // The double array takes a double tuple, so each float pair is copied across.
        const double tuple[2] = { corner[0], corner[1] };
        coords->InsertNextTuple(tuple);
    }
    const vtkIdType ids[4] = { first, first + 1, first + 2, first + 3 };
    grid->InsertNextCell(VTK_POLYGON, 4, ids);
}
