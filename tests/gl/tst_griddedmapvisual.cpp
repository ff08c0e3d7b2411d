// The gridded-map visual on a shown canvas: runs of same-class cells merged into polygons (closed at
// the east edge and at the view's edge), the statistics of the shown classes, the lookup table,
// grid lines, picks of cells and the outline of the picked cell.
#include "support/GridVisualFixture.h"
#include "support/PropGeometry.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "layers/grids/VRM.h"
#include "layers/grids/ZRM.h"

#include <QTest>
#include <QVector>

#include <vtkActor.h>
#include <vtkDataArray.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkInteractorObserver.h>
#include <vtkLookupTable.h>
#include <vtkMapper.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>
#include <vtkRenderWindowInteractor.h>

#include <cmath>
#include <memory>

using Classes = QVector<int>;     // class of each cell, row by row from the south; -1 no value
using Values = QVector<float>;

namespace {

const QString kGridWGE = QStringLiteral("WGE");
constexpr double kCell = 0.01;  // degrees, about 1113 m at the equator

// A grid of ncols × nrows cells at the origin whose span averages fall into the classes given
// (class k takes the value 10·k + 5 under breaks 0, 10, 20, 30), each cell of area 1.
void fillGrid(ZRM& data, int ncols, int nrows, const Classes& classes)
{
    GridData& g = data.m_GridData;
    g.ncols = ncols;
    g.nrows = nrows;
    g.xllcorner = 0.0;
    g.yllcorner = 0.0;
    g.cellsize = kCell;
    data.buildGridNodes();
    GridVisualFixture<ZRM, VRM>::fillCellClasses(data, classes);
}

QPointF gridMapPoint(double longitude, double latitude)
{
    double x = 0.0, y = 0.0;
    XUtility::geodeticToMercator(latitude, longitude, kGridWGE, &x, &y, kGridWGE);
    return QPointF(x, y);
}

} // namespace

class TestGriddedMapVisual : public QObject, public GridVisualFixture<ZRM, VRM>
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void runs_data();
    void runs();
    void shadedAreaCountsShownClassesOnly();
    void lookupTableOfTheBreaks();
    void gridLines();
    void gridOutsideOrTooSmall_data();
    void gridOutsideOrTooSmall();
    void picks_data();
    void picks();
    void outline_data();
    void outline();

private:
    // The view centred on the point (degrees) with that many map units per pixel.
    void view(double longitude, double latitude, double unitsPerPixel);
};

void TestGriddedMapVisual::initTestCase()
{
    useBuildData();
}

void TestGriddedMapVisual::init()
{
    openCanvas();
    view(0.02, 0.01, 10.0);
}

void TestGriddedMapVisual::cleanup()
{
    closeGridCanvas();
}

void TestGriddedMapVisual::cleanupTestCase()
{
    forgetBuildData();
}

void TestGriddedMapVisual::view(double longitude, double latitude, double unitsPerPixel)
{
    const QPointF centre = gridMapPoint(longitude, latitude);
    centreView(centre.x(), centre.y(), unitsPerPixel);
}

void TestGriddedMapVisual::runs_data()
{
    QTest::addColumn<int>("ncols");
    QTest::addColumn<Classes>("classes");
    QTest::addColumn<double>("viewLongitude");     // centre of a view 1.1 cells wide
    QTest::addColumn<double>("unitsPerPixel");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("triangles");
    QTest::addColumn<Values>("scalars");           // the class of each polygon's points, in order

    // Class 0 first (cells 0-1: 6 points, cell 3: 4 points), then class 1 (cell 2: 4 points).
    QTest::newRow("0 0 1 0: polygons of 6, 4 and 4 points")
        << 4 << Classes { 0, 0, 1, 0 } << 0.02 << 10.0 << 14 << 8
        << Values { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1 };
    // A run reaching the east edge closes there: the row above starts its own.
    QTest::newRow("a run closed at the east edge") << 2 << Classes { 0, 0, 0, 0 } << 0.01 << 10.0 << 12 << 8
                                                   << Values(12, 0.0f);
    QTest::newRow("cells without a value are not drawn") << 3 << Classes { 0, -1, 0 } << 0.015 << 10.0 << 8 << 4
                                                         << Values(8, 0.0f);
    // A view 2 cells wide around the west end of a row of 8: the cells beyond it are not sent.
    QTest::newRow("a run closed at the view's edge")
        << 8 << Classes { 0, 0, 0, 0, 0, 0, 0, 0 } << 0.005 << 1113.2 * 2 / 600.0 << 6 << 4 << Values(6, 0.0f);
}

void TestGriddedMapVisual::runs()
{
    QFETCH(int, ncols);
    QFETCH(Classes, classes);
    QFETCH(double, viewLongitude);
    QFETCH(double, unitsPerPixel);
    QFETCH(int, points);
    QFETCH(int, triangles);
    QFETCH(Values, scalars);

    ZRM data;
    fillGrid(data, ncols, classes.size() / ncols, classes);
    view(viewLongitude, 0.005, unitsPerPixel);
    VRM* visual = visualOf(data);
    QVERIFY(visual->Rebuild(false, false));
    QCOMPARE(visual->m_MainProps->GetNumberOfItems(), 1);
    vtkPolyData* surface = PropGeometry::first(visual->m_MainProps);
    QVERIFY(surface);
    QCOMPARE(int(surface->GetNumberOfPoints()), points);
    QCOMPARE(int(surface->GetNumberOfPolys()), triangles);
    QCOMPARE(pointClasses(surface), scalars);
    // Every polygon lies at the layer's height.
    QCOMPARE(surface->GetPoint(0)[2], -20000.0);
}

void TestGriddedMapVisual::shadedAreaCountsShownClassesOnly()
{
    ZRM data;
    fillGrid(data, 8, 1, { 0, 0, 1, 0, 2, 2, 0, 1 });
    data.m_AverageClasses.m_ClassVisible = { true, false, true, true };
    data.m_RangeSums[7] = data.m_GridData.nodata;
    data.m_RangeSums[0] = data.m_GridData.nodata;
    // Only the two west cells are in the view; the others still count.
    view(0.0, 0.005, 1113.2 * 2 / 600.0);
    VRM* visual = visualOf(data);
    QVERIFY(visual->Rebuild(false, false));
    QCOMPARE(data.m_ShadedArea, 6.0);               // classes 0 and 2: six cells of area 1
    QCOMPARE(data.m_SpanVolume, 4 * 5.0 + 2 * 25.0);
    QCOMPARE(data.m_StepVolume, 5 * 2.0);           // cell 0 has no step value
    data.m_RangeSums[4] = 7.0;
    visual->updateStepVolume();
    QCOMPARE(data.m_StepVolume, 4 * 2.0 + 7.0);
}

void TestGriddedMapVisual::lookupTableOfTheBreaks()
{
    ZRM data;
    fillGrid(data, 2, 1, { 0, 2 });
    VRM* visual = visualOf(data);
    QVERIFY(visual->Rebuild(false, false));
    vtkLookupTable* table = visual->m_LookupTable;
    QVERIFY(table);
    QCOMPARE(int(table->GetNumberOfTableValues()), 4);
    QCOMPARE(table->GetRange()[1], 3.0);
    double rgba[4] = {};
    table->GetTableValue(2, rgba);
    QCOMPARE(QColor::fromRgbF(rgba[0], rgba[1], rgba[2]), QColor(Qt::blue));
}

void TestGriddedMapVisual::gridLines()
{
    ZRM data;
    fillGrid(data, 3, 2, Classes(6, 0));
    view(0.015, 0.01, 10.0);
    VRM* visual = visualOf(data);
    QVERIFY(visual->Rebuild(false, false));
    QCOMPARE(visual->m_MainProps->GetNumberOfItems(), 1);

    data.m_ShowGrid = true;
    data.m_GridColor = Qt::red;
    QVERIFY(visual->Rebuild(false, false));
    QCOMPARE(visual->m_MainProps->GetNumberOfItems(), 2);
    vtkProp* prop = vtkProp::SafeDownCast(visual->m_MainProps->GetItemAsObject(1));
    vtkPolyData* lines = PropGeometry::of(prop);
    QVERIFY(lines);
    QCOMPARE(int(lines->GetNumberOfLines()), 3 + 4);
    QVERIFY(!prop->GetPickable());
}

void TestGriddedMapVisual::gridOutsideOrTooSmall_data()
{
    QTest::addColumn<double>("viewLongitude");
    QTest::addColumn<double>("unitsPerPixel");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("in the view") << 0.01 << 10.0 << true;
    QTest::newRow("outside the view") << 1.0 << 10.0 << false;
    // Two cells of 1113 m square in a view of 600 km square: less than a thousandth of it.
    QTest::newRow("too small in the view") << 0.01 << 1000.0 << false;
}

void TestGriddedMapVisual::gridOutsideOrTooSmall()
{
    QFETCH(double, viewLongitude);
    QFETCH(double, unitsPerPixel);
    QFETCH(bool, drawn);
    ZRM data;
    fillGrid(data, 2, 1, { 0, 1 });
    view(viewLongitude, 0.005, unitsPerPixel);
    VRM* visual = visualOf(data);
    m_App->m_SelectedItem = visual;
    m_App->m_SelectedFeatureID = QStringLiteral("1");
    QVERIFY(visual->Rebuild(false, false));
    QCOMPARE(visual->m_MainProps->GetNumberOfItems(), drawn ? 1 : 0);
    // A grid that is not drawn releases its pick.
    QCOMPARE(m_App->m_SelectedItem == visual, drawn);
    const QPointF upperRight = gridMapPoint(0.02, 0.01);
    QCOMPARE(data.m_Extents[4], upperRight.x());
    QCOMPARE(data.m_Extents[5], upperRight.y());
}

void TestGriddedMapVisual::picks_data()
{
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<QString>("id");
    QTest::newRow("cell 1 of the first row") << 0.015 << 0.005 << "1";
    QTest::newRow("cell 4 of the second row") << 0.015 << 0.015 << "4";
    QTest::newRow("a cell without observations") << 0.025 << 0.005 << "";
    QTest::newRow("outside the grid") << 0.035 << 0.005 << "";
}

void TestGriddedMapVisual::picks()
{
    QFETCH(double, longitude);
    QFETCH(double, latitude);
    QFETCH(QString, id);
    ZRM data;
    fillGrid(data, 3, 2, { 0, 1, -1, 0, 1, 0 });
    view(0.015, 0.01, 10.0);
    VRM* visual = visualOf(data);
    QVERIFY(visual->Rebuild(false, false));
    const QPointF at = gridMapPoint(longitude, latitude);
    pointAt(at.x(), at.y(), -20000.0);
    QCOMPARE(visual->pickedFeatureId(nullptr, 0), id);
}

void TestGriddedMapVisual::outline_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("outlined");
    QTest::newRow("cell 4") << "4" << true;
    QTest::newRow("the first cell") << "0" << true;
    QTest::newRow("an id equal to the number of cells") << "6" << false;
    QTest::newRow("a negative id") << "-1" << false;
    QTest::newRow("not a number") << "x" << false;
}

void TestGriddedMapVisual::outline()
{
    QFETCH(QString, id);
    QFETCH(bool, outlined);
    ZRM data;
    fillGrid(data, 3, 2, Classes(6, 0));
    VRM* visual = visualOf(data);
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
    const int r = i / 3;
    const int c = i % 3;
    const QPointF lowerLeft = gridMapPoint(c * kCell, r * kCell);
    QCOMPARE(line->GetPoint(0)[0], lowerLeft.x());
    QCOMPARE(line->GetPoint(0)[1], lowerLeft.y());
    QCOMPARE(line->GetPoint(0)[2], -20000.0 + 100.0);
    QCOMPARE(line->GetPoint(4)[0], lowerLeft.x());
    auto* actor = vtkActor::SafeDownCast(m_App->m_HighlightActor1);
    double rgb[3] = {};
    actor->GetProperty()->GetColor(rgb);
    QCOMPARE(rgb[0] + rgb[1] + rgb[2], 3.0);
}

QTEST_MAIN(TestGriddedMapVisual)
#include "tst_griddedmapvisual.moc"
