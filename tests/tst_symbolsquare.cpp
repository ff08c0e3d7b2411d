// The square a site symbol is drawn on: its corners round the site, the corner of the symbol image
// each one shows, and the cell over them, in both the polygon-data and the unstructured-grid form.
// A second square must name its own corners, not the first one's.

#include "framework/SymbolSquare.h"

#include <QTest>

#include <vtkCellArray.h>
#include <vtkCellType.h>
#include <vtkDoubleArray.h>
#include <vtkFloatArray.h>
#include <vtkIdList.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkUnstructuredGrid.h>

namespace {

// The expected corners from the top left clockwise, as offsets of half sizes, and the texture
// coordinate of each: the image's top left at the square's top left, so symbols are not mirrored.
const double SquareOffsets[4][2] = { { -1, 1 }, { 1, 1 }, { 1, -1 }, { -1, -1 } };
const double SquareTexture[4][2] = { { 0, 1 }, { 1, 1 }, { 1, 0 }, { 0, 0 } };

// The sites drawn one after the other: (x, y, half size, height).
const double SquareSites[2][4] = { { 100.0, -50.0, 8.0, 3.5 }, { -2.0, 7.0, 0.5, 0.0 } };

void compareCorners(vtkPoints* points, vtkDataArray* coords, int site)
{
    const double* s = SquareSites[site];
    for (int corner = 0; corner < 4; ++corner) {
        const vtkIdType id = site * 4 + corner;
        double point[3];
        points->GetPoint(id, point);
        QCOMPARE(point[0], s[0] + SquareOffsets[corner][0] * s[2]);
        QCOMPARE(point[1], s[1] + SquareOffsets[corner][1] * s[2]);
        QCOMPARE(point[2], s[3]);
        double texture[2];
        coords->GetTuple(id, texture);
        QCOMPARE(texture[0], SquareTexture[corner][0]);
        QCOMPARE(texture[1], SquareTexture[corner][1]);
    }
}

void compareCell(vtkIdList* ids, int site)
{
    QCOMPARE(ids->GetNumberOfIds(), vtkIdType(4));
    for (vtkIdType corner = 0; corner < 4; ++corner)
        QCOMPARE(ids->GetId(corner), site * 4 + corner);
}

} // namespace

class TestSymbolSquare : public QObject
{
    Q_OBJECT
private slots:
    void polygonData();
    void unstructuredGrid();
};

void TestSymbolSquare::polygonData()
{
    vtkNew<vtkPoints> points;
    vtkNew<vtkFloatArray> coords;
    coords->SetNumberOfComponents(2);
    vtkNew<vtkCellArray> cells;
    for (const auto& s : SquareSites)
        SymbolSquare::add(points, coords, cells, s[0], s[1], s[2], s[3]);

    QCOMPARE(points->GetNumberOfPoints(), vtkIdType(8));
    QCOMPARE(coords->GetNumberOfTuples(), vtkIdType(8));
    QCOMPARE(cells->GetNumberOfCells(), vtkIdType(2));
    vtkNew<vtkIdList> ids;
    for (int site = 0; site < 2; ++site) {
        compareCorners(points, coords, site);
        cells->GetCellAtId(site, ids);
        compareCell(ids, site);
    }
}

void TestSymbolSquare::unstructuredGrid()
{
    vtkNew<vtkPoints> points;
    vtkNew<vtkDoubleArray> coords;
    coords->SetNumberOfComponents(2);
    vtkNew<vtkUnstructuredGrid> grid;
    grid->Allocate(2);
    for (const auto& s : SquareSites)
        SymbolSquare::add(points, coords, grid, s[0], s[1], s[2], s[3]);

    QCOMPARE(points->GetNumberOfPoints(), vtkIdType(8));
    QCOMPARE(coords->GetNumberOfTuples(), vtkIdType(8));
    QCOMPARE(grid->GetNumberOfCells(), vtkIdType(2));
    vtkNew<vtkIdList> ids;
    for (int site = 0; site < 2; ++site) {
        QCOMPARE(grid->GetCellType(site), int(VTK_POLYGON));
        compareCorners(points, coords, site);
        grid->GetCellPoints(site, ids);
        compareCell(ids, site);
    }
}

QTEST_MAIN(TestSymbolSquare)
#include "tst_symbolsquare.moc"
