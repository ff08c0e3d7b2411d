// The baseline visual on a real canvas, over baselines and wells placed by the
// test at one map unit per pixel: the global vertex numbering of the picks,
// the marker sizes and depths, the colour slots of hidden baselines, the
// zoomed-out limit, and the vertex drag (handle splitting, snapping onto
// selected wells).
#include "support/TestPaths.h"
#include "support/VisualCanvasFixture.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "layers/wells/VBaseline.h"
#include "layers/wells/CrossSectionBaseline.h"
#include "layers/wells/ZStationData.h"

#include <QTest>

#include <vtkActor.h>
#include <vtkCell.h>
#include <vtkDataArray.h>
#include <vtkLookupTable.h>
#include <vtkMapper.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkProp.h>
#include <vtkPropCollection.h>

#include <cmath>
#include <memory>

namespace {

// Returns the polydata feeding the mapper of the prop at index, or null when that prop is not a
// vtkActor; index 0 is the line actor and index 1 the marker actor in the tests below.
vtkPolyData* baselineActorGeometry(vtkPropCollection* props, int index)
{
    auto* actor = vtkActor::SafeDownCast(props->GetItemAsObject(index));
    return actor ? vtkPolyData::SafeDownCast(actor->GetMapper()->GetInput()) : nullptr;
}

// Absolute tolerance for marker corners and centres, which are computed in floating point and can
// miss exact values by rounding.
bool closeTo(double a, double b)
{
    return std::fabs(a - b) <= 1e-6;
}

} // namespace

// m_Host, m_App, m_Canvas, openWideCanvas and zoomAt are not declared here and come from
// VisualCanvasFixture; the canvas is shared by all tests, while the data and the visual are
// rebuilt for each one.
class TestBaselineVisual : public QObject, public VisualCanvasFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void pickNumbering_data();
    void pickNumbering();
    void linesAndMarkers();
    void hiddenBaselineKeepsItsColourSlot();
    void verticesOffLeavesNothingToPick();
    void nothingDrawnWhenZoomedOut();
    void verticesFollowTheirWells();
    void handleDropSplits_data();
    void handleDropSplits();
    void cornerDropSnaps_data();
    void cornerDropSnaps();
    void cornerDragMovesItsHandles();

private:
    // A baseline of vertices along y = 0 at x = 0, 100, 200, ...
    CrossSectionBaseline* addBaseline(const QString& id, int vertices, bool visible, QColor colour, double y = 0.0);
    // Wells are keyed by their id as a string and always displayed; only selected wells can catch
    // a dropped corner (see cornerDropSnaps).
    void addWell(int id, double x, double y, bool selected);
    // The default is the scale most tests assume, so that pixel distances and map units match;
    // other values let a test zoom out.
    void zoomToOneUnitPerPixel(double unitsPerPixel = 1.0);

    // Created in init and reset in cleanup after m_Visual, since the visual was constructed with a
    // pointer to this data.
    std::unique_ptr<ZStationData> m_Data;
    std::unique_ptr<VBaseline> m_Visual;
};

// The program data folder is pointed at the build tree before GAppData is created, and the canvas
// is opened once for the whole test case.
void TestBaselineVisual::initTestCase()
{
    m_Host = std::make_unique<FakeHostInfo>();
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
    m_App = std::make_unique<GAppData>();
    openWideCanvas();
}

// Each test starts from empty, pickable data and a new visual, and the zoom goes back to one unit
// per pixel, which undoes any zoom a previous test left.
void TestBaselineVisual::init()
{
    m_Data = std::make_unique<ZStationData>();
    m_Data->m_Pickable = true;
    m_Visual = std::make_unique<VBaseline>(nullptr, m_Data.get());
    zoomToOneUnitPerPixel();
}

// The visual leaves the shared renderer before it is destroyed, and the data goes last because the
// visual refers to it.
void TestBaselineVisual::cleanup()
{
    m_Visual->removeFromRenderer(m_App->m_Renderer, false);
    m_Visual.reset();
    m_Data.reset();
}

void TestBaselineVisual::cleanupTestCase()
{
    closeCanvas();
    XUtility::setProgramDataFolder(QString());
}

// Vertex i sits at x = 100 * i, so at one unit per pixel neighbouring vertices are 100 pixels
// apart; the owner is set so the baseline refers back to the data that lists it.
CrossSectionBaseline* TestBaselineVisual::addBaseline(const QString& id, int vertices, bool visible, QColor colour,
    double y)
{
    auto* baseline = new CrossSectionBaseline;
    baseline->m_id = id;
    baseline->m_Visible = visible;
    baseline->m_Color = colour;
    baseline->m_Owner = m_Data.get();
    for (int i = 0; i < vertices; ++i)
        baseline->m_Vertices << ZVertex2D(0, 100.0 * i, y);
    m_Data->m_Baselines << baseline;
    return baseline;
}

void TestBaselineVisual::addWell(int id, double x, double y, bool selected)
{
    WellData well;
    well.WellID = id;
    well.MapX = x;
    well.MapY = y;
    well.Selected = selected;
    well.Displayed = true;
    m_Data->m_Wells.insert(QString::number(id), well);
}

// zoomAt returns the scale actually reached at the line depth, checked with a relative tolerance;
// a failing QVERIFY here returns only from this helper, but the failure is still recorded for the
// running test.
void TestBaselineVisual::zoomToOneUnitPerPixel(double unitsPerPixel)
{
    QVERIFY(std::fabs(zoomAt(VBaseline::LineDepth, unitsPerPixel) - unitsPerPixel) < 1e-6 * unitsPerPixel);
}

// Pick cells are numbered across shown baselines only: A's 5 vertices are 0 to 4, hidden B's 7 get
// no numbers, and C's 3 take 5 to 7; 8 and -1 match no vertex and give an empty id.
void TestBaselineVisual::pickNumbering_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("id");
    QTest::newRow("first vertex of the first") << 0 << "A";
    QTest::newRow("last vertex of the first") << 4 << "A";
    QTest::newRow("first vertex of the second shown") << 5 << "C";
    QTest::newRow("last vertex of the second shown") << 7 << "C";
    QTest::newRow("beyond the shown vertices") << 8 << "";
    QTest::newRow("negative cell") << -1 << "";
}

void TestBaselineVisual::pickNumbering()
{
    QFETCH(int, cell);
    QFETCH(QString, id);
    addBaseline("A", 5, true, Qt::red);
    addBaseline("B", 7, false, Qt::green, 50.0);
    addBaseline("C", 3, true, Qt::blue, 100.0);
    QVERIFY(m_Visual->Rebuild(false, false));
    QCOMPARE(m_Visual->pickedFeatureId(nullptr, cell), id);
    // The markers are numbered the same way: one square per shown vertex.
    vtkPolyData* markers = baselineActorGeometry(m_Visual->m_MainProps, 1);
    QVERIFY(markers);
    QCOMPARE(markers->GetNumberOfCells(), vtkIdType(8));
    // Each marker is centred on its vertex, so cells of A lie at y = 0 and cells of C at y = 100,
    // the y each baseline was built on.
    if (cell >= 0 && cell < 8) {
        double b[6];
        markers->GetCell(cell)->GetBounds(b);
        const double y = (b[2] + b[3]) / 2.0;
        QCOMPARE(y, id == QLatin1String("A") ? 0.0 : 100.0);
    }
}

// One shown baseline fills only the main collection, with the line actor first and the marker
// actor second.
void TestBaselineVisual::linesAndMarkers()
{
    addBaseline("A", 5, true, Qt::red);
    QVERIFY(m_Visual->Rebuild(false, false));
    QCOMPARE(m_Visual->m_MainProps->GetNumberOfItems(), 2);
    for (vtkPropCollection* other : { m_Visual->m_SecondProps, m_Visual->m_OverlayProps, m_Visual->m_FourthProps })
        QCOMPARE(other->GetNumberOfItems(), 0);

    vtkPolyData* lines = baselineActorGeometry(m_Visual->m_MainProps, 0);
    QVERIFY(lines);
    QCOMPARE(lines->GetNumberOfLines(), vtkIdType(1));
    QCOMPARE(lines->GetNumberOfPoints(), vtkIdType(5));
    for (vtkIdType p = 0; p < 5; ++p)
        QCOMPARE(lines->GetPoint(p)[2], VBaseline::LineDepth);
    // Only the marker actor takes picks; the line actor is skipped, so a pick always lands on a
    // vertex.
    QVERIFY(!vtkActor::SafeDownCast(m_Visual->m_MainProps->GetItemAsObject(0))->GetPickable());

    // 10 pixels at one unit per pixel: the first marker 1.2, handles 0.7 of a corner's half side.
    auto* markerActor = vtkActor::SafeDownCast(m_Visual->m_MainProps->GetItemAsObject(1));
    QVERIFY(markerActor->GetPickable());
    QCOMPARE(markerActor->GetTexture(), m_Visual->m_MarkerTexture);
    vtkPolyData* markers = baselineActorGeometry(m_Visual->m_MainProps, 1);
    QCOMPARE(markers->GetNumberOfPolys(), vtkIdType(5));
    // Vertices alternate between corners at even indices and handles at odd ones: at 10 pixels a
    // corner has half side 10, a handle 7, and the first corner 12.
    const double halfSides[5] = { 12.0, 7.0, 10.0, 7.0, 10.0 };
    for (int j = 0; j < 5; ++j) {
        double b[6];
        markers->GetCell(j)->GetBounds(b);
        QVERIFY2(closeTo(b[1] - b[0], 2 * halfSides[j]) && closeTo(b[3] - b[2], 2 * halfSides[j]),
            qPrintable(QStringLiteral("marker %1: %2 wide").arg(j).arg(b[1] - b[0])));
        QCOMPARE(b[4], VBaseline::MarkerDepth);
        // Marker j is centred on x = 100 * j, its vertex's position.
        QVERIFY(closeTo((b[0] + b[1]) / 2.0, 100.0 * j));
    }
    // Corners in the order top left, top right, bottom right, bottom left with their texture corners.
    vtkDataArray* coords = markers->GetPointData()->GetTCoords();
    QVERIFY(coords);
    // The first marker is a square of half side 12 around the origin; its points run top left, top
    // right, bottom right, bottom left, with texture corners (0,1), (1,1), (1,0) and (0,0).
    const double expected[4][4] = { { -12, 12, 0, 1 }, { 12, 12, 1, 1 }, { 12, -12, 1, 0 }, { -12, -12, 0, 0 } };
    for (int k = 0; k < 4; ++k) {
        QVERIFY(closeTo(markers->GetPoint(k)[0], expected[k][0]) && closeTo(markers->GetPoint(k)[1], expected[k][1]));
        QVERIFY(closeTo(coords->GetTuple2(k)[0], expected[k][2]) && closeTo(coords->GetTuple2(k)[1], expected[k][3]));
    }

    // Markers keep their screen size at another zoom.
    zoomToOneUnitPerPixel(3.0);
    QVERIFY(m_Visual->Rebuild(false, false));
    markers = baselineActorGeometry(m_Visual->m_MainProps, 1);
    double b[6];
    markers->GetCell(2)->GetBounds(b);
    QVERIFY(closeTo(b[1] - b[0], 60.0));
}

// B is hidden only after a first build and then given a new colour; its table slot keeps green, so
// the slots of A and C stay at their list positions.
void TestBaselineVisual::hiddenBaselineKeepsItsColourSlot()
{
    addBaseline("A", 3, true, QColor(255, 0, 0));
    CrossSectionBaseline* hidden = addBaseline("B", 3, true, QColor(0, 255, 0), 50.0);
    addBaseline("C", 3, true, QColor(0, 0, 255), 100.0);
    QVERIFY(m_Visual->Rebuild(false, false));
    hidden->m_Visible = false;
    hidden->m_Color = QColor(255, 255, 0);
    QVERIFY(m_Visual->Rebuild(false, false));

    vtkLookupTable* table = m_Visual->m_LookupTable;
    QCOMPARE(table->GetNumberOfTableValues(), vtkIdType(3));
    const double expected[3][3] = { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } };
    for (int i = 0; i < 3; ++i) {
        double rgba[4];
        table->GetTableValue(i, rgba);
        for (int c = 0; c < 3; ++c)
            QCOMPARE(rgba[c], expected[i][c]);
    }
    // The third baseline's points carry its list position, not its shown position.
    vtkPolyData* lines = baselineActorGeometry(m_Visual->m_MainProps, 0);
    // A and C are drawn as two lines; A's three points are 0 to 2, so point 3 is C's first point
    // and carries C's list index 2 instead of its shown index 1.
    QCOMPARE(lines->GetNumberOfLines(), vtkIdType(2));
    vtkDataArray* scalars = lines->GetPointData()->GetScalars();
    QCOMPARE(scalars->GetTuple1(0), 0.0);
    QCOMPARE(scalars->GetTuple1(3), 2.0);
}

// With vertices hidden only the line actor is built, so after adding to the renderer the canvas
// has nothing pickable from this visual.
void TestBaselineVisual::verticesOffLeavesNothingToPick()
{
    addBaseline("A", 5, true, Qt::red);
    m_Data->m_ShowBaselineVertices = false;
    QVERIFY(m_Visual->Rebuild(false, false));
    QCOMPARE(m_Visual->m_MainProps->GetNumberOfItems(), 1);
    m_Visual->addToRenderer(m_App->m_Renderer, false);
    // The line actor is the only prop, and the picker passes it over.
    for (auto it = m_Canvas->m_PickHash.constBegin(); it != m_Canvas->m_PickHash.constEnd(); ++it)
        QVERIFY(it.value() != m_Visual.get() || !it.key()->GetPickable());
}

// The cut-off lies between 9000 and 10000 units per pixel: above it nothing is drawn, and below it
// both actors are built. Turning baselines off also empties the collection.
void TestBaselineVisual::nothingDrawnWhenZoomedOut()
{
    addBaseline("A", 3, true, Qt::red);
    zoomToOneUnitPerPixel(10000.0);
    QVERIFY(m_Visual->Rebuild(false, false));
    QCOMPARE(m_Visual->m_MainProps->GetNumberOfItems(), 0);
    zoomToOneUnitPerPixel(9000.0);
    QVERIFY(m_Visual->Rebuild(false, false));
    QCOMPARE(m_Visual->m_MainProps->GetNumberOfItems(), 2);
    m_Data->m_BaselinesVisible = false;
    QVERIFY(m_Visual->Rebuild(false, false));
    QCOMPARE(m_Visual->m_MainProps->GetNumberOfItems(), 0);
}

// m_WellVertex links well 7 to vertex 2, so the rebuild moves that vertex onto the well at (205,
// 33).
void TestBaselineVisual::verticesFollowTheirWells()
{
    CrossSectionBaseline* baseline = addBaseline("A", 3, true, Qt::red);
    addWell(7, 205.0, 33.0, false);
    baseline->m_WellVertex.insert(7, 2);
    QVERIFY(m_Visual->Rebuild(false, false));
    QCOMPARE(baseline->m_Vertices.at(2).m_X, 205.0);
    QCOMPARE(baseline->m_Vertices.at(2).m_Y, 33.0);
}

// With five vertices the handles sit at indices 1 and 3.
void TestBaselineVisual::handleDropSplits_data()
{
    QTest::addColumn<int>("handle");
    QTest::newRow("first handle") << 1;
    QTest::newRow("last handle") << 3;
}

// The only selected well is far away at (1000, 1000), so nothing snaps. Dropping a handle turns it
// into a corner and adds a handle on each side: for handle 1 dropped at (100, 300) the vertices
// become (0,0), (50,150), (100,300), (150,150), (200,0), (300,0) and (400,0), which is 7 in all.
// The commit returns true here.
void TestBaselineVisual::handleDropSplits()
{
    QFETCH(int, handle);
    CrossSectionBaseline* baseline = addBaseline("A", 5, true, Qt::red);
    addWell(7, 1000.0, 1000.0, true);
    double to[3] = { 100.0 * handle, 300.0, 0.0 };
    QVERIFY(m_Visual->moveVertex(handle, to));
    QVERIFY(m_Visual->commitVertexMove(handle, to));

    const QList<ZVertex2D>& v = baseline->m_Vertices;
    QCOMPARE(v.size(), 7);
    const int corner = handle + 1;
    QCOMPARE(v.at(corner).m_X, to[0]);
    QCOMPARE(v.at(corner).m_Y, to[1]);
    QCOMPARE(v.at(corner).m_WellID, 0);
    for (int side : { corner - 1, corner + 1 }) {
        QCOMPARE(v.at(side).m_X, (v.at(side - 1).m_X + v.at(side + 1).m_X) / 2.0);
        QCOMPARE(v.at(side).m_Y, (v.at(side - 1).m_Y + v.at(side + 1).m_Y) / 2.0);
        QCOMPARE(v.at(side).m_WellID, 0);
    }
    // The visual shows the new vertices.
    QCOMPARE(baselineActorGeometry(m_Visual->m_MainProps, 1)->GetNumberOfCells(), vtkIdType(7));
}

// At one unit per pixel the offset is in pixels: a selected well 9 pixels away catches the corner,
// one 11 pixels away does not, and an unselected well never does.
void TestBaselineVisual::cornerDropSnaps_data()
{
    QTest::addColumn<double>("offset");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("snaps");
    QTest::newRow("selected well 9 px away") << 9.0 << true << true;
    QTest::newRow("unselected well 9 px away") << 9.0 << false << false;
    QTest::newRow("selected well 11 px away") << 11.0 << true << false;
}

// m_ProfileOutdated is cleared first so that the check after the commit shows the commit set it.
// Corner 2 is dropped left of the well at (250, 80); handles 1 and 3 are recomputed as midpoints,
// so vertex 3 has y = (80 + 0) / 2 = 40. A corner drop keeps five vertices, and its commit returns
// false.
void TestBaselineVisual::cornerDropSnaps()
{
    QFETCH(double, offset);
    QFETCH(bool, selected);
    QFETCH(bool, snaps);
    CrossSectionBaseline* baseline = addBaseline("A", 5, true, Qt::red);
    baseline->m_ProfileOutdated = false;
    addWell(42, 250.0, 80.0, selected);
    double to[3] = { 250.0 - offset, 80.0, 0.0 };
    QVERIFY(m_Visual->moveVertex(2, to));
    QVERIFY(!m_Visual->commitVertexMove(2, to));

    const QList<ZVertex2D>& v = baseline->m_Vertices;
    QCOMPARE(v.size(), 5);
    QCOMPARE(v.at(2).m_WellID, snaps ? 42 : 0);
    QCOMPARE(v.at(2).m_X, snaps ? 250.0 : to[0]);
    QCOMPARE(v.at(2).m_Y, 80.0);
    QCOMPARE(v.at(1).m_X, (v.at(0).m_X + v.at(2).m_X) / 2.0);
    QCOMPARE(v.at(3).m_X, (v.at(2).m_X + v.at(4).m_X) / 2.0);
    QCOMPARE(v.at(3).m_Y, 40.0);
    QVERIFY(baseline->m_ProfileOutdated);
    // The geometry was updated: a snapped vertex stands on its well.
    QCOMPARE(baseline->m_WellIDs.contains(42), snaps);
}

// A holds global vertices 0 to 4 and B holds 5 to 7, so global vertex 6 is B's middle vertex, a
// handle, and moving it leaves B's corners at y = 500. The link of well 9 to vertex 0 is there to
// show that a corner drag clears all of the baseline's links.
void TestBaselineVisual::cornerDragMovesItsHandles()
{
    CrossSectionBaseline* baseline = addBaseline("A", 5, true, Qt::red, 0.0);
    addBaseline("B", 3, true, Qt::blue, 500.0);
    baseline->m_WellVertex.insert(9, 0);
    // Global vertex 6 is the second baseline's handle: it moves alone.
    CrossSectionBaseline* second = m_Data->m_Baselines.at(1);
    double handleTo[3] = { 50.0, 700.0, 0.0 };
    QVERIFY(m_Visual->moveVertex(6, handleTo));
    QCOMPARE(second->m_Vertices.at(1).m_Y, 700.0);
    QCOMPARE(second->m_Vertices.at(0).m_Y, 500.0);
    QCOMPARE(second->m_Vertices.at(2).m_Y, 500.0);
    // The last corner of the first baseline: its one handle follows, the drag clears the well links.
    double cornerTo[3] = { 400.0, 200.0, 0.0 };
    QVERIFY(m_Visual->moveVertex(4, cornerTo));
    QVERIFY(baseline->m_WellVertex.isEmpty());
    // The moved corner's handle is the midpoint of corner 2 at (200, 0) and the new corner at
    // (400, 200), which gives (300, 100).
    QCOMPARE(baseline->m_Vertices.at(3).m_X, 300.0);
    QCOMPARE(baseline->m_Vertices.at(3).m_Y, 100.0);
    QCOMPARE(baseline->m_Vertices.size(), 5);
    // The drawn markers follow during the drag.
    double b[6];
    // The markers are rebuilt by moveVertex itself, with no Rebuild call, so cell 4 is already
    // centred on y = 200.
    baselineActorGeometry(m_Visual->m_MainProps, 1)->GetCell(4)->GetBounds(b);
    QVERIFY(closeTo((b[2] + b[3]) / 2.0, 200.0));
}

QTEST_MAIN(TestBaselineVisual)
#include "tst_baselinevisual.moc"
