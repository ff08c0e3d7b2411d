// The NEXRAD Stage IV visual on a shown canvas, over a small HRAP window: runs of same-class cells of
// the area merged into polygons, the shaded totals of the shown classes, the chained cell edges,
// picks of cells of the area and the outline of a picked cell.
#include "support/GridVisualFixture.h"
#include "support/PropGeometry.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "layers/grids/VNEXRADStageIV.h"
#include "layers/grids/ZNEXRADStageIV.h"

#include <QTest>
#include <QVector>

#include <vtkActor.h>
#include <vtkCellArray.h>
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

using Classes = QVector<int>;     // class of each cell of the area in list order; -1 no value
using Values = QVector<float>;

namespace {

// A window of 6 × 4 HRAP cells at the grid's origin (about 7 km per cell in map units).
constexpr int kWindowColumns = 6;
constexpr int kWindowRows = 4;

ZPoint2D nexradDegrees(double col, double row)
{
    double latitude = 0.0;
    double longitude = 0.0;
    ZNEXRADStageIV::hrapToLatLon(col, row, latitude, longitude);
    return ZPoint2D(longitude > 180.0 ? longitude - 360.0 : longitude, latitude);
}

// The map point of an HRAP position (one-based, fractions allowed).
QPointF nexradMapPoint(double col, double row)
{
    const ZPoint2D degrees = nexradDegrees(col, row);
    double x = 0.0, y = 0.0;
    XUtility::geodeticToMercator(degrees.y, degrees.x, QStringLiteral("WGE"), &x, &y, QStringLiteral("WGE"));
    return QPointF(x, y);
}

// The area of the one-based cells col0..col1 × row0..row1 of the window, the cells found and their
// corners built; the span averages fall into the classes given (class k takes 10·k + 5 under the
// breaks 0, 10, 20, 30), every cell of area 1 with a step sum of 2.
void fillNexradMap(ZNEXRADStageIV& map, int col0, int col1, int row0, int row1, const Classes& classes)
{
    map.m_GridData.ncols = kWindowColumns;
    map.m_GridData.nrows = kWindowRows;
    ZPolygon2D polygon;
    polygon.m_Points = { nexradDegrees(col0 - 0.5, row0 - 0.5), nexradDegrees(col1 + 0.5, row0 - 0.5),
                         nexradDegrees(col1 + 0.5, row1 + 0.5), nexradDegrees(col0 - 0.5, row1 + 0.5) };
    polygon.m_PartStarts = { 0 };
    map.m_AreaPolygon = polygon;
    map.m_AreaXMin = map.m_AreaYMin = 1e9;
    map.m_AreaXMax = map.m_AreaYMax = -1e9;
    for (const ZPoint2D& point : polygon.m_Points) {
        map.m_AreaXMin = qMin(map.m_AreaXMin, point.x);
        map.m_AreaXMax = qMax(map.m_AreaXMax, point.x);
        map.m_AreaYMin = qMin(map.m_AreaYMin, point.y);
        map.m_AreaYMax = qMax(map.m_AreaYMax, point.y);
    }
    map.findAreaCells();
    map.buildGridNodes(kWindowColumns, kWindowRows);
    GridVisualFixture<ZNEXRADStageIV, VNEXRADStageIV>::fillCellClasses(map, classes);
}

} // namespace

class TestNexradVisual : public QObject, public GridVisualFixture<ZNEXRADStageIV, VNEXRADStageIV>
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void runs_data();
    void runs();
    void hiddenClassCountsOnlyInTheStepSum();
    void fewerThanTwoColoursDrawNoCells();
    void outsideTheViewNothingIsDrawn();
    void cellEdges();
    void picks_data();
    void picks();
    void outline_data();
    void outline();

private:
    // The view centred on the HRAP position with that many map units per pixel.
    void view(double col, double row, double unitsPerPixel);
};

void TestNexradVisual::initTestCase()
{
    useBuildData();
}

void TestNexradVisual::init()
{
    openCanvas();
    view(3.5, 2.5, 100.0);
}

void TestNexradVisual::cleanup()
{
    closeGridCanvas();
}

void TestNexradVisual::cleanupTestCase()
{
    forgetBuildData();
}

void TestNexradVisual::view(double col, double row, double unitsPerPixel)
{
    const QPointF centre = nexradMapPoint(col, row);
    centreView(centre.x(), centre.y(), unitsPerPixel);
}

void TestNexradVisual::runs_data()
{
    QTest::addColumn<int>("col0");
    QTest::addColumn<int>("col1");
    QTest::addColumn<int>("row0");
    QTest::addColumn<int>("row1");
    QTest::addColumn<Classes>("classes");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("triangles");
    QTest::addColumn<Values>("scalars");   // the class of each polygon's points, in order

    QTest::newRow("three cells of one class: one polygon of 8 points")
        << 2 << 4 << 2 << 2 << Classes { 1, 1, 1 } << 8 << 6 << Values(8, 1.0f);
    // Class 0 first (the west and east cells), then class 1 (the middle one).
    QTest::newRow("the middle cell of another class: three polygons of 4 points")
        << 2 << 4 << 2 << 2 << Classes { 0, 1, 0 } << 12 << 6
        << Values { 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1 };
    // Two whole rows: the last cell of the first row and the first of the second are listed one
    // after the other, yet the run ends at the last column (two rings of 14 points).
    QTest::newRow("a run ends at the last column") << 1 << 6 << 1 << 2 << Classes(12, 0) << 28 << 24
                                                   << Values(28, 0.0f);
    QTest::newRow("cells without a value are not drawn") << 2 << 4 << 2 << 2 << Classes { 0, -1, 0 } << 8 << 4
                                                         << Values(8, 0.0f);
}

void TestNexradVisual::runs()
{
    QFETCH(int, col0);
    QFETCH(int, col1);
    QFETCH(int, row0);
    QFETCH(int, row1);
    QFETCH(Classes, classes);
    QFETCH(int, points);
    QFETCH(int, triangles);
    QFETCH(Values, scalars);

    ZNEXRADStageIV map;
    fillNexradMap(map, col0, col1, row0, row1, classes);
    QCOMPARE(map.m_CellsInArea.size(), classes.size());
    VNEXRADStageIV* visual = visualOf(map);
    QVERIFY(visual->Rebuild(false, false));
    QCOMPARE(visual->m_MainProps->GetNumberOfItems(), 1);
    vtkPolyData* surface = PropGeometry::first(visual->m_MainProps);
    QVERIFY(surface);
    QCOMPARE(int(surface->GetNumberOfPoints()), points);
    QCOMPARE(int(surface->GetNumberOfPolys()), triangles);
    QCOMPARE(pointClasses(surface), scalars);
    // The first ring starts at the upper-left corner of its first cell, at the layer's height.
    const int first = map.m_CellsInArea.at(classes.indexOf(int(scalars.first())));
    const int p0 = first / kWindowColumns * (kWindowColumns + 1) + first % kWindowColumns;
    QCOMPARE(surface->GetPoint(0)[0], map.gridNode(p0 + kWindowColumns + 1)->x);
    QCOMPARE(surface->GetPoint(0)[2], -20000.0);
}

void TestNexradVisual::hiddenClassCountsOnlyInTheStepSum()
{
    ZNEXRADStageIV map;
    fillNexradMap(map, 1, 6, 1, 1, { 0, 0, 1, 0, 2, 1 });
    map.m_AverageClasses.m_ClassVisible = { true, false, true, true };
    map.m_RangeSums[0] = map.m_GridData.nodata;
    // Only the west part of the row is in view; the cells beyond still count.
    view(1.0, 1.0, 10.0);
    VNEXRADStageIV* visual = visualOf(map);
    QVERIFY(visual->Rebuild(false, false));
    QCOMPARE(map.m_ShadedArea, 4.0);                    // classes 0 and 2
    QCOMPARE(map.m_SpanVolume, 3 * 5.0 + 25.0);
    QCOMPARE(map.m_StepVolume, 3 * 2.0);                // the first cell has no step value
    vtkPolyData* surface = PropGeometry::first(visual->m_MainProps);
    QVERIFY(surface);
    QVERIFY(surface->GetNumberOfPoints() < 16);         // not every shown cell is in view
    visual->updateStepVolume();
    QCOMPARE(map.m_StepVolume, 5 * 2.0);                // the hidden class counts here
}

void TestNexradVisual::fewerThanTwoColoursDrawNoCells()
{
    ZNEXRADStageIV map;
    fillNexradMap(map, 2, 4, 2, 2, { 0, 0, 0 });
    map.m_AverageClasses.m_ClassColors.clear();
    map.m_AverageClasses.m_ClassColors.insert(0.0, Qt::red);
    map.m_ShadedArea = 7.0;
    VNEXRADStageIV* visual = visualOf(map);
    QVERIFY(visual->Rebuild(false, false));
    QCOMPARE(visual->m_MainProps->GetNumberOfItems(), 0);
    QCOMPARE(map.m_ShadedArea, 7.0);
    map.m_StepVolume = 3.0;
    visual->updateStepVolume();
    QCOMPARE(map.m_StepVolume, 3.0);
}

void TestNexradVisual::outsideTheViewNothingIsDrawn()
{
    ZNEXRADStageIV map;
    fillNexradMap(map, 2, 4, 2, 2, { 0, 0, 0 });
    const double east = map.m_Extents[4];
    view(300.0, 2.0, 100.0);
    VNEXRADStageIV* visual = visualOf(map);
    m_App->m_SelectedItem = visual;
    QVERIFY(visual->Rebuild(false, false));
    QCOMPARE(visual->m_MainProps->GetNumberOfItems(), 0);
    QVERIFY(m_App->m_SelectedItem != visual);
    // The extent stays that of the cells' corners.
    QCOMPARE(map.m_Extents[4], east);
}

void TestNexradVisual::cellEdges()
{
    ZNEXRADStageIV map;
    fillNexradMap(map, 2, 3, 2, 3, Classes(4, 0));
    VNEXRADStageIV* visual = visualOf(map);
    QVERIFY(visual->Rebuild(false, false));
    QCOMPARE(visual->m_MainProps->GetNumberOfItems(), 1);

    map.m_ShowGrid = true;
    map.m_GridColor = Qt::red;
    QVERIFY(visual->Rebuild(false, false));
    QCOMPARE(visual->m_MainProps->GetNumberOfItems(), 2);
    vtkProp* prop = vtkProp::SafeDownCast(visual->m_MainProps->GetItemAsObject(1));
    vtkPolyData* lines = PropGeometry::of(prop);
    QVERIFY(lines);
    QVERIFY(!prop->GetPickable());
    // Bottom edges chained by row, left edges by column: four lines of three corners each.
    QCOMPARE(int(lines->GetNumberOfLines()), 4);
    QCOMPARE(int(lines->GetNumberOfPoints()), 12);
    vtkIdType count = 0;
    const vtkIdType* ids = nullptr;
    lines->GetLines()->InitTraversal();
    QVERIFY(lines->GetLines()->GetNextCell(count, ids));
    QCOMPARE(int(count), 3);
    // The first chain: the bottom edges of the first row, west to east.
    const int p0 = 1 * (kWindowColumns + 1) + 1;
    QCOMPARE(lines->GetPoint(ids[0])[0], map.gridNode(p0)->x);
    QCOMPARE(lines->GetPoint(ids[2])[0], map.gridNode(p0 + 2)->x);
    auto* actor = vtkActor::SafeDownCast(prop);
    double rgb[3] = {};
    actor->GetProperty()->GetColor(rgb);
    QCOMPARE(QColor::fromRgbF(rgb[0], rgb[1], rgb[2]), QColor(Qt::red));

    // A hidden class keeps its edges: they follow every cell with a class.
    map.m_AverageClasses.m_ClassVisible = { false, true, true, true };
    QVERIFY(visual->Rebuild(false, false));
    QCOMPARE(visual->m_MainProps->GetNumberOfItems(), 1);
}

void TestNexradVisual::picks_data()
{
    QTest::addColumn<double>("col");
    QTest::addColumn<double>("row");
    QTest::addColumn<QString>("id");
    // One-based HRAP positions; the window index is (row - 1) · 6 + col - 1.
    QTest::newRow("a cell of the area") << 3.0 << 2.0 << "8";
    QTest::newRow("another cell of the area") << 4.1 << 3.1 << "15";
    QTest::newRow("in the window, outside the area") << 1.0 << 1.0 << "";
    QTest::newRow("outside the window") << 7.2 << 2.0 << "";
}

void TestNexradVisual::picks()
{
    QFETCH(double, col);
    QFETCH(double, row);
    QFETCH(QString, id);
    ZNEXRADStageIV map;
    fillNexradMap(map, 2, 4, 2, 3, Classes(6, 0));
    VNEXRADStageIV* visual = visualOf(map);
    QVERIFY(visual->Rebuild(false, false));
    const QPointF at = nexradMapPoint(col, row);
    pointAt(at.x(), at.y(), -20000.0);
    QCOMPARE(visual->pickedFeatureId(nullptr, 0), id);
}

void TestNexradVisual::outline_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("outlined");
    QTest::newRow("a cell of the area") << "8" << true;
    QTest::newRow("a cell of the window outside the area") << "0" << false;
    QTest::newRow("beyond the window") << "24" << false;
    QTest::newRow("not a number") << "x" << false;
}

void TestNexradVisual::outline()
{
    QFETCH(QString, id);
    QFETCH(bool, outlined);
    ZNEXRADStageIV map;
    fillNexradMap(map, 2, 4, 2, 3, Classes(6, 0));
    VNEXRADStageIV* visual = visualOf(map);
    QVERIFY(visual->Rebuild(false, false));
    XUtility::clearHighlight(false);
    visual->highlightFeature(id, false);
    QCOMPARE(m_App->m_HighlightActor1 != nullptr, outlined);
    if (!outlined)
        return;
    vtkPolyData* line = PropGeometry::of(m_App->m_HighlightActor1);
    QVERIFY(line);
    QCOMPARE(int(line->GetNumberOfPoints()), 5);
    const int i = id.toInt();
    const int p0 = i / kWindowColumns * (kWindowColumns + 1) + i % kWindowColumns;
    QCOMPARE(line->GetPoint(0)[0], map.gridNode(p0)->x);
    QCOMPARE(line->GetPoint(2)[1], map.gridNode(p0 + kWindowColumns + 2)->y);
    QCOMPARE(line->GetPoint(0)[2], -20000.0 + 100.0);
}

QTEST_MAIN(TestNexradVisual)
#include "tst_nexradvisual.moc"
