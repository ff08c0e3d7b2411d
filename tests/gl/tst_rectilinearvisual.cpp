// The rectilinear-grid visual on a shown canvas, over a small grid of uneven columns: runs of
// same-class area cells merged into polygons (never across rows), the classes by display type, the
// shaded totals of the shown classes, the grid lines, the picks and outline of area cells, and the
// share of the view below which nothing is drawn.
#include "support/GridVisualFixture.h"
#include "support/PropGeometry.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "layers/grids/VRG.h"
#include "layers/grids/ZRG.h"

#include <QTest>
#include <QVector>

#include <vtkActor.h>
#include <vtkDataArray.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkInteractorObserver.h>
#include <vtkMapper.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>
#include <vtkRenderWindowInteractor.h>

#include <cmath>
#include <memory>

using Classes = QVector<int>;     // class of each area cell in list order; -1 no observation
using Values = QVector<float>;

namespace {

const QString kRgWGE = QStringLiteral("WGE");

ZPoint2D rgMap(double longitude, double latitude)
{
    double x = 0.0, y = 0.0;
    XUtility::geodeticToMercator(latitude, longitude, kRgWGE, &x, &y, kRgWGE);
    return ZPoint2D(x, y);
}

// A grid of ncols × nrows cells at (-121.5, 38.5), azimuth 90 (columns eastwards), columns 800, 1000,
// 1200, ... m wide and rows 1000 m high, every cell in the area. Cell k takes the span average
// 10·class + 5 under the breaks 0, 10, 20, 30 (count 0 for class -1), area 1 and step sum 2.
void fillRectilinearGrid(ZRG& grid, int ncols, int nrows, const Classes& classes)
{
    grid.m_GridData.ncols = ncols;
    grid.m_GridData.nrows = nrows;
    grid.m_GridData.xllcorner = -121.5;
    grid.m_GridData.yllcorner = 38.5;
    grid.m_GridData.azimuth = 90.0;
    grid.m_ColumnWidths.clear();
    grid.m_RowHeights.clear();
    for (int c = 0; c < ncols; ++c)
        grid.m_ColumnWidths << 800.0 + 200.0 * c;
    for (int r = 0; r < nrows; ++r)
        grid.m_RowHeights << 1000.0;
    grid.buildGridNodes();
    grid.findAreaCells();
    GridVisualFixture<ZRG, VRG>::fillCellClasses(grid, classes);
    // The span sums are classed under the same breaks and colours.
    grid.m_SumClasses.m_ClassColors = grid.m_AverageClasses.m_ClassColors;
    grid.m_SumClasses.m_ClassVisible = grid.m_AverageClasses.m_ClassVisible;
}

// The area polygon of the cells whose centres lie in the box (degrees), the grid's cells found again.
void restrictArea(ZRG& grid, double west, double south, double east, double north)
{
    ZPolygon2D polygon;
    polygon.m_Points = { ZPoint2D(west, south), ZPoint2D(east, south), ZPoint2D(east, north),
                         ZPoint2D(west, north), ZPoint2D(west, south) };
    polygon.m_PartStarts = { 0 };
    grid.m_AreaPolygon = polygon;
    grid.findAreaCells();
}

} // namespace

class TestRectilinearVisual : public QObject, public GridVisualFixture<ZRG, VRG>
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void runs_data();
    void runs();
    void displayTypes_data();
    void displayTypes();
    void disabledClassNeitherDrawnNorCounted();
    void oneBreakDrawsNothing();
    void gridLines();
    void picks_data();
    void picks();
    void outline_data();
    void outline();
    void shareOfTheView_data();
    void shareOfTheView();

private:
    // The view centred on the grid's centre, its half height that many map units.
    void view(const ZRG& grid, double halfHeight);
    // The visual over the grid, the view centred on the grid 30 km high.
    VRG* shownVisualOf(ZRG& grid);
    vtkPolyData* surface() const;
};

void TestRectilinearVisual::initTestCase()
{
    useBuildData();
}

void TestRectilinearVisual::init()
{
    openCanvas();
}

void TestRectilinearVisual::cleanup()
{
    closeGridCanvas();
}

void TestRectilinearVisual::cleanupTestCase()
{
    forgetBuildData();
}

void TestRectilinearVisual::view(const ZRG& grid, double halfHeight)
{
    const double* e = grid.m_Extents;
    m_Canvas->jumpTo((e[0] + e[4]) / 2.0, (e[1] + e[5]) / 2.0, halfHeight);
}

VRG* TestRectilinearVisual::shownVisualOf(ZRG& grid)
{
    view(grid, 30000.0);
    return visualOf(grid);
}

vtkPolyData* TestRectilinearVisual::surface() const
{
    return m_Visual && m_Visual->m_MainProps->GetNumberOfItems() > 0
        ? PropGeometry::first(m_Visual->m_MainProps)
        : nullptr;
}

void TestRectilinearVisual::runs_data()
{
    QTest::addColumn<int>("ncols");
    QTest::addColumn<int>("nrows");
    QTest::addColumn<Classes>("classes");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("triangles");
    QTest::addColumn<Values>("scalars");   // the class of each polygon's points, in order

    QTest::newRow("five cells of one class: one polygon of 12 points")
        << 5 << 1 << Classes(5, 1) << 12 << 10 << Values(12, 1.0f);
    // Class 0 first (two runs of two cells), then class 1 (the middle cell).
    QTest::newRow("another class between: two polygons of that class")
        << 5 << 1 << Classes { 0, 0, 1, 0, 0 } << 16 << 10 << Values { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1 };
    // The last cell of the first row and the first of the second follow each other in the list,
    // yet the strip ends at the last column: two rings of 8 points.
    QTest::newRow("no strip across rows") << 3 << 2 << Classes(6, 2) << 16 << 12 << Values(16, 2.0f);
    QTest::newRow("a cell without observations breaks the run")
        << 3 << 1 << Classes { 0, -1, 0 } << 8 << 4 << Values(8, 0.0f);
}

void TestRectilinearVisual::runs()
{
    QFETCH(int, ncols);
    QFETCH(int, nrows);
    QFETCH(Classes, classes);
    QFETCH(int, points);
    QFETCH(int, triangles);
    QFETCH(Values, scalars);

    ZRG grid;
    fillRectilinearGrid(grid, ncols, nrows, classes);
    QCOMPARE(grid.m_CellsInArea.size(), classes.size());
    VRG* visual = shownVisualOf(grid);
    QVERIFY(visual->Rebuild(false, false));
    QCOMPARE(visual->m_MainProps->GetNumberOfItems(), 1);
    vtkPolyData* cells = surface();
    QVERIFY(cells);
    QCOMPARE(int(cells->GetNumberOfPoints()), points);
    QCOMPARE(int(cells->GetNumberOfPolys()), triangles);
    QCOMPARE(pointClasses(cells), scalars);
    // The first ring starts at the top-left corner of its first cell (rows count from the top),
    // then runs along the bottom, at the layer's height.
    const int first = classes.indexOf(int(scalars.first()));
    const QList<ZPoint2D> corners = grid.cellCorners(first % ncols, first / ncols);
    QCOMPARE(cells->GetPoint(0)[0], corners.at(0).x);
    QCOMPARE(cells->GetPoint(0)[1], corners.at(0).y);
    QCOMPARE(cells->GetPoint(1)[1], corners.at(3).y);
    QCOMPARE(cells->GetPoint(0)[2], -20000.0);
}

void TestRectilinearVisual::displayTypes_data()
{
    QTest::addColumn<int>("displayType");
    QTest::addColumn<int>("triangles");
    // The middle cell has a span sum of 15 over no observation.
    QTest::newRow("average over the span: the cell without observations is not drawn") << 0 << 2 + 2;
    QTest::newRow("sum over the span: classed by its sum, one run of three") << 1 << 6;
    QTest::newRow("another display type: nothing") << 7 << 0;
}

void TestRectilinearVisual::displayTypes()
{
    QFETCH(int, displayType);
    QFETCH(int, triangles);
    ZRG grid;
    fillRectilinearGrid(grid, 3, 1, { 1, 1, 1 });
    grid.m_GridData.cellCounts[1] = 0;
    grid.m_DisplayType = displayType;
    VRG* visual = shownVisualOf(grid);
    QVERIFY(visual->Rebuild(false, false));
    vtkPolyData* cells = surface();
    QCOMPARE(cells ? int(cells->GetNumberOfPolys()) : 0, triangles);
}

void TestRectilinearVisual::disabledClassNeitherDrawnNorCounted()
{
    ZRG grid;
    fillRectilinearGrid(grid, 6, 1, { 0, 0, 1, 0, 2, 1 });
    grid.m_AverageClasses.m_ClassVisible = { true, false, true, true };
    grid.m_CellAreas = { 1.0, 2.0, 4.0, 8.0, 16.0, 32.0 };
    grid.m_RangeSums[0] = grid.m_GridData.nodata;
    VRG* visual = shownVisualOf(grid);
    QVERIFY(visual->Rebuild(false, false));
    QCOMPARE(grid.m_ShadedArea, 1.0 + 2.0 + 8.0 + 16.0);                  // classes 0 and 2
    QCOMPARE(grid.m_SpanVolume, 5.0 * (1.0 + 2.0 + 8.0) + 25.0 * 16.0);
    QCOMPARE(grid.m_StepVolume, 2.0 * (2.0 + 8.0 + 16.0));              // the first cell has no step value
    // Cells 0, 1 and 3 of class 0 (two runs) and cell 4 of class 2; none of class 1.
    vtkPolyData* cells = surface();
    QVERIFY(cells);
    QCOMPARE(int(cells->GetNumberOfPoints()), 6 + 4 + 4);
    // The time window's sum counts every class, shown or hidden.
    visual->updateStepVolume();
    QCOMPARE(grid.m_StepVolume, 2.0 * (2.0 + 4.0 + 8.0 + 16.0 + 32.0));
}

void TestRectilinearVisual::oneBreakDrawsNothing()
{
    ZRG grid;
    fillRectilinearGrid(grid, 3, 1, { 0, 0, 0 });
    grid.m_AverageClasses.m_ClassColors.clear();
    grid.m_AverageClasses.m_ClassColors.insert(0.0, Qt::red);
    grid.m_ShadedArea = 7.0;
    VRG* visual = shownVisualOf(grid);
    QVERIFY(visual->Rebuild(false, false));
    QCOMPARE(visual->m_MainProps->GetNumberOfItems(), 0);
    QCOMPARE(grid.m_ShadedArea, 7.0);
    grid.m_StepVolume = 3.0;
    visual->updateStepVolume();
    QCOMPARE(grid.m_StepVolume, 3.0);
}

void TestRectilinearVisual::gridLines()
{
    ZRG grid;
    fillRectilinearGrid(grid, 3, 2, Classes(6, 0));
    grid.m_GridData.azimuth = 60.0;
    grid.m_Corners.clear();
    grid.buildGridNodes();
    VRG* visual = shownVisualOf(grid);
    QVERIFY(visual->Rebuild(false, false));
    QCOMPARE(visual->m_MainProps->GetNumberOfItems(), 1);

    grid.m_ShowGrid = true;
    grid.m_GridColor = Qt::red;
    QVERIFY(visual->Rebuild(false, false));
    QCOMPARE(visual->m_MainProps->GetNumberOfItems(), 2);
    vtkProp* prop = vtkProp::SafeDownCast(visual->m_MainProps->GetItemAsObject(1));
    vtkPolyData* lines = PropGeometry::of(prop);
    QVERIFY(lines);
    QVERIFY(!prop->GetPickable());
    // Three row lines and four column lines of two points each, through the rotated grid's nodes.
    QCOMPARE(int(lines->GetNumberOfLines()), 3 + 4);
    QCOMPARE(int(lines->GetNumberOfPoints()), 14);
    const ZPoint2D& topLeft = grid.m_GridNodes.at(0);
    QVERIFY(std::abs(lines->GetPoint(0)[0] - topLeft.x) < 1e-3);
    QVERIFY(std::abs(lines->GetPoint(0)[1] - topLeft.y) < 1e-3);
    const ZPoint2D& lastColumnBottom = grid.m_GridNodes.last();
    QVERIFY(std::abs(lines->GetPoint(13)[0] - lastColumnBottom.x) < 1e-3);
    QCOMPARE(lines->GetPoint(0)[2], -20000.0);
    double rgb[3] = {};
    vtkActor::SafeDownCast(prop)->GetProperty()->GetColor(rgb);
    QCOMPARE(QColor::fromRgbF(rgb[0], rgb[1], rgb[2]), QColor(Qt::red));
}

void TestRectilinearVisual::picks_data()
{
    QTest::addColumn<int>("cell");      // the cell whose centre is picked; -1 a point beyond the grid
    QTest::addColumn<QString>("id");
    QTest::newRow("an area cell") << 1 << "1";
    QTest::newRow("an area cell of the second row") << 5 << "5";
    QTest::newRow("a cell outside the area") << 3 << "";
    QTest::newRow("beyond the grid") << -1 << "";
}

void TestRectilinearVisual::picks()
{
    QFETCH(int, cell);
    QFETCH(QString, id);
    ZRG grid;
    fillRectilinearGrid(grid, 4, 2, Classes(8, 0));
    // The area holds the centres of columns 1 and 2 of both rows: cells 1, 2, 5 and 6.
    double west = 0.0, east = 0.0, south = 0.0, north = 0.0;
    grid.cellCenter(0, 1, west, south);
    grid.cellCenter(3, 0, east, north);
    restrictArea(grid, west + 0.001, south - 0.01, east - 0.001, north + 0.01);
    QCOMPARE(grid.m_CellsInArea, (QList<int> { 1, 2, 5, 6 }));
    VRG* visual = shownVisualOf(grid);
    QVERIFY(visual->Rebuild(false, false));
    ZPoint2D at = grid.m_GridNodes.first();
    if (cell >= 0) {
        double longitude = 0.0, latitude = 0.0;
        QVERIFY(grid.cellCenter(cell % 4, cell / 4, longitude, latitude));
        at = rgMap(longitude, latitude);
    } else {
        at.x -= 500.0;
    }
    pointAt(at.x, at.y, -20000.0);
    QCOMPARE(visual->pickedFeatureId(nullptr, 0), id);
}

void TestRectilinearVisual::outline_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("outlined");
    QTest::newRow("an area cell") << "2" << true;
    QTest::newRow("a cell outside the area") << "0" << false;
    QTest::newRow("beyond the grid") << "8" << false;
    QTest::newRow("not a number") << "x" << false;
}

void TestRectilinearVisual::outline()
{
    QFETCH(QString, id);
    QFETCH(bool, outlined);
    ZRG grid;
    fillRectilinearGrid(grid, 4, 2, Classes(8, 0));
    double west = 0.0, east = 0.0, south = 0.0, north = 0.0;
    grid.cellCenter(0, 1, west, south);
    grid.cellCenter(3, 0, east, north);
    restrictArea(grid, west + 0.001, south - 0.01, east - 0.001, north + 0.01);
    VRG* visual = shownVisualOf(grid);
    QVERIFY(visual->Rebuild(false, false));
    XUtility::clearHighlight(false);
    visual->highlightFeature(id, false);
    QCOMPARE(m_App->m_HighlightActor1 != nullptr, outlined);
    if (!outlined)
        return;
    vtkPolyData* line = PropGeometry::of(m_App->m_HighlightActor1);
    QVERIFY(line);
    // Top-left, top-right, bottom-right, bottom-left and the first again, 100 above the layer.
    QCOMPARE(int(line->GetNumberOfPoints()), 5);
    const QList<ZPoint2D> corners = grid.cellCorners(2, 0);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(line->GetPoint(i)[0], corners.at(i % 4).x);
        QCOMPARE(line->GetPoint(i)[1], corners.at(i % 4).y);
    }
    QCOMPARE(line->GetPoint(0)[2], -20000.0 + 100.0);
}

void TestRectilinearVisual::shareOfTheView_data()
{
    QTest::addColumn<double>("share");     // the grid's extent over the view's area
    QTest::addColumn<bool>("drawn");
    QTest::newRow("a thousandth: drawn") << 0.001 << true;
    QTest::newRow("three ten-thousandths: still drawn") << 0.0003 << true;
    QTest::newRow("below 0.0002: nothing") << 0.00015 << false;
}

void TestRectilinearVisual::shareOfTheView()
{
    QFETCH(double, share);
    QFETCH(bool, drawn);
    ZRG grid;
    fillRectilinearGrid(grid, 5, 2, Classes(10, 0));
    VRG* visual = shownVisualOf(grid);
    const double* e = grid.m_Extents;
    const double area = (e[4] - e[0]) * (e[5] - e[1]);
    // A square canvas: the view's side is twice the half height.
    view(grid, std::sqrt(area / share) / 2.0);
    m_App->m_SelectedItem = visual;
    QVERIFY(visual->Rebuild(false, false));
    QCOMPARE(visual->m_MainProps->GetNumberOfItems() > 0, drawn);
    QCOMPARE(m_App->m_SelectedItem == visual, drawn);
}

QTEST_MAIN(TestRectilinearVisual)
#include "tst_rectilinearvisual.moc"
