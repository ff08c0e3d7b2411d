// The shapefile visual on a shown canvas: whole-layer culling, the records
// drawn (the first always, hidden classes never), thinning of long rings and
// line parts, outlines and fills, point symbol sizes, the lookup table,
// picks back to records, label thresholds and the 30 % rule, the grouped and
// picked highlights and the hover label.
#include "support/PropGeometry.h"
#include "support/ShapeAttributeTable.h"
#include "support/ShapeTestLayer.h"
#include "support/TestPaths.h"
#include "support/VisualCanvasFixture.h"

#include "app/BitmapFont.h"
#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "canvas/XMapTool.h"
#include "layers/shapefiles/ShapePoint.h"
#include "layers/shapefiles/ShapePoly.h"
#include "layers/shapefiles/VShapefile.h"
#include "layers/shapefiles/ZShapeData.h"
#include "layers/shapefiles/ZSymbolData.h"

#include <QTest>

#include <vtkActor.h>
#include <vtkCellPicker.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkLookupTable.h>
#include <vtkMapper.h>
#include <vtkOpenGLRenderer.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>

#include <memory>

using Records = QList<int>;

namespace {
// Short names for the shape types that the data rows and addShape use.
constexpr int Point = ShapeRecord::Point;
constexpr int Line = ShapeRecord::PolyLine;
constexpr int Polygon = ShapeRecord::Polygon;

// The records of the drawn ranges, in drawing order.
Records drawnRecords(const VShapefile& visual)
{
    // Each range in m_RecordRanges carries the record it draws, so the list follows drawing order
    // and leaves out any record that was culled or hidden.
    Records records;
    for (const VShapefile::RecordRange& range : visual.m_RecordRanges)
        records << range.record;
    return records;
}

// When Rebuild made no mapper, as for a hidden single symbol, this returns null rather than
// failing.
vtkPolyData* geometry(const VShapefile& visual)
{
    return visual.m_Mapper ? visual.m_Mapper->GetInput() : nullptr;
}

// A layer of the type with a NAME field, one value per record.
void nameRecords(ZShapeData& data, const QStringList& names)
{
    // Fills one "NAME" column with one value per record, in record order, so class k of showByName
    // holds record k.
    ShapeAttributeTable::fill(data, { "NAME" }, { names }, "C");
}

// Switches to show type 1, the unique-value style that classColours also uses. Every entry becomes
// a red class, and shown[k] sets whether class k is visible (0 hides it). firstRecordAlwaysDrawn
// and highlights rely on that.
void showByName(ZShapeData& data, const QStringList& entries, const QVector<qint32>& shown)
{
    ZSymbolData& s = *data.m_Symbology;
    s.m_ShowType = 1;
    s.m_ValueField = 1;
    s.m_UniqueValues = entries.toVector();
    s.m_UniqueValueCount = quint32(entries.size());
    s.m_UniqueColors = QVector<QColor>(entries.size(), Qt::red);
    s.m_UniqueVisible = shown;
}

// For points only the first vertex is used, so a square ring passed here gives one point at its
// first corner. Lines and polygons take the whole list as a single part or ring.
void addShape(ZShapeData& data, int type, const QVector<QPointF>& points)
{
    if (type == Point)
        ShapeTestLayer::addPoint(data, points.first().x(), points.first().y());
    else
        ShapeTestLayer::addPoly(data, type, { points });
}
} // namespace

// Each test builds a ZShapeData, wraps it in a new VShapefile through visualOf and rebuilds it on
// the canvas the fixture opens. The assertions then read the visual's props, mapper input and
// record ranges.
class TestShapefileVisual : public QObject, public VisualCanvasFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void culling_data();
    void culling();
    void nothingToDraw();
    void firstRecordAlwaysDrawn_data();
    void firstRecordAlwaysDrawn();
    void longRingsAndPartsAreThinned_data();
    void longRingsAndPartsAreThinned();
    void outlinesFillsAndPicks();
    void hiddenSingleSymbolDrawsNothing_data();
    void hiddenSingleSymbolDrawsNothing();
    void symbolHalfWidth_data();
    void symbolHalfWidth();
    void classColours_data();
    void classColours();
    void pickOnTheMap();
    void labelThresholds_data();
    void labelThresholds();
    void longTextOnAShortLine_data();
    void longTextOnAShortLine();
    void highlights_data();
    void highlights();
    void hoverLabel_data();
    void hoverLabel();

private:
    // Centres the view on (x, y) with that many map units per pixel.
    void view(double x, double y, double unitsPerPixel);
    // Replacing m_Visual deletes any earlier visual, so a test that calls this twice keeps only
    // the newest one.
    VShapefile* visualOf(ZShapeData& data);

    // This owns the visual under test. cleanup hands it to dropVisual before the canvas closes.
    std::unique_ptr<VShapefile> m_Visual;
};

void TestShapefileVisual::initTestCase()
{
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
}

void TestShapefileVisual::init()
{
    // Every test starts on a fresh canvas centred on the origin at 1 unit per pixel. The font must
    // exist because the label tests measure text with it.
    openCanvas();
    QVERIFY(m_App->m_Font);
    view(0.0, 0.0, 1.0);
}

void TestShapefileVisual::cleanup()
{
    // The visual is dropped first, while the canvas it was drawn on still exists.
    dropVisual(m_Visual);
    closeCanvas();
}

void TestShapefileVisual::cleanupTestCase()
{
    XUtility::setProgramDataFolder(QString());
}

void TestShapefileVisual::view(double x, double y, double unitsPerPixel)
{
    centreView(x, y, unitsPerPixel);
    // The scale is read at depth -20000, the z at which the layer's geometry is placed
    // (symbolHalfWidth checks it). The match is relative, within a millionth of the requested
    // scale.
    QVERIFY(std::abs(m_Canvas->worldUnitsPerPixel(-20000.0) - unitsPerPixel) < 1e-6 * unitsPerPixel);
}

VShapefile* TestShapefileVisual::visualOf(ZShapeData& data)
{
    // The first constructor argument is null. The visual works straight on the test's data object,
    // which must outlive it.
    m_Visual = std::make_unique<VShapefile>(nullptr, &data);
    return m_Visual.get();
}

void TestShapefileVisual::culling_data()
{
    QTest::addColumn<QPointF>("centre");       // of the view, 1 unit per pixel (600 wide)
    QTest::addColumn<double>("side");           // of the square polygon at the origin
    QTest::addColumn<bool>("drawn");

    // At 1 unit per pixel a 600-pixel-wide view centred on 5000 starts at 4700, far from the
    // square, which spans roughly -50 to 50.
    QTest::newRow("layer in the view") << QPointF(0, 0) << 100.0 << true;
    QTest::newRow("layer outside the view") << QPointF(5000, 0) << 100.0 << false;
    QTest::newRow("view of no area (beyond the map's edge)") << QPointF(3e7, 0) << 100.0 << false;
    // A thousandth of the view's area and of its diagonal.
    QTest::newRow("layer too small in the view") << QPointF(0, 0) << 0.5 << false;
    // Point symbols keep their size: a layer of one point has no extent to speak of.
    QTest::newRow("a layer of one point") << QPointF(0, 0) << 0.0 << true;
}

void TestShapefileVisual::culling()
{
    QFETCH(QPointF, centre);
    QFETCH(double, side);
    QFETCH(bool, drawn);
    ZShapeData data;
    // A view of no area lies at the map's edge: so does the layer there.
    const double x0 = centre.x() > 2e7 ? 2.0e7 : 0.0;
    // A side of 0 stands for the one-point layer at (10, 10), which has no area for the size rule
    // to reject.
    if (side > 0.0)
        ShapeTestLayer::addPoly(data, Polygon, { ShapeTestLayer::squareRing(x0, 0, side, 5) });
    else
        ShapeTestLayer::addPoint(data, 10.0, 10.0);
    // Extent entry 4 is pushed to 2.1e7, so the layer reaches past the map's edge. In
    // nothingToDraw, entries 0 and 1 are set to -100 and entries 4 and 5 to 100, which gives the
    // stated area of 200 × 200 = 40000.
    if (centre.x() > 2e7)
        data.m_Extents[4] = 2.1e7;
    view(centre.x(), centre.y(), 1.0);
    VShapefile* visual = visualOf(data);
    // Rebuild reports success even when the layer is culled. Culling shows only in the empty prop
    // list, the zero counts and the empty pick.
    QVERIFY(visual->Rebuild(false, false));
    QCOMPARE(visual->m_MainProps->GetNumberOfItems(), drawn ? 1 : 0);
    QCOMPARE(visual->m_PolygonCount + visual->m_PointCount, drawn ? 1 : 0);
    // Cell 0 leads back to record "0" only when something was drawn. With no prop the pick is an
    // empty string.
    QCOMPARE(visual->pickedFeatureId(nullptr, 0), drawn ? QStringLiteral("0") : QString());
}

void TestShapefileVisual::nothingToDraw()
{
    ZShapeData empty;
    empty.m_ShapeType = Polygon;
    // A layer with no records builds nothing, and both Rebuild and Build return false.
    QVERIFY(!visualOf(empty)->Rebuild(false, false));
    QVERIFY(!m_Visual->Build());

    // Multipoints are never drawn: a layer in view reports that nothing was built.
    ZShapeData multipoints;
    // One null record plus a 200 × 200 extent around the origin keeps this layer inside the view,
    // so false here comes from the multipoint type, not from culling.
    ShapeTestLayer::addNull(multipoints);
    multipoints.m_ShapeType = ShapeRecord::MultiPoint;
    multipoints.m_Extents[0] = -100;
    multipoints.m_Extents[1] = -100;
    multipoints.m_Extents[4] = 100;
    multipoints.m_Extents[5] = 100;
    multipoints.m_ExtentArea = 40000;
    QVERIFY(!visualOf(multipoints)->Rebuild(false, false));
    QCOMPARE(m_Visual->m_MainProps->GetNumberOfItems(), 0);
}

void TestShapefileVisual::firstRecordAlwaysDrawn_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVector<qint32>>("shown");     // classes of records 0, 1, 2
    QTest::addColumn<Records>("drawn");

    // Records 0 and 2 lie outside the view, record 1 inside.
    for (int type : { Point, Line, Polygon }) {
        // Each shape type gets both rows, named after the type.
        const QByteArray name = type == Point ? "points" : type == Line ? "lines" : "polygons";
        QTest::newRow(name + ": the first record outside the view is drawn")
            << type << QVector<qint32> { 1, 1, 1 } << Records { 0, 1 };
        QTest::newRow(name + ": unless its class is hidden")
            << type << QVector<qint32> { 0, 1, 1 } << Records { 1 };
    }
}

void TestShapefileVisual::firstRecordAlwaysDrawn()
{
    QFETCH(int, type);
    QFETCH(QVector<qint32>, shown);
    QFETCH(Records, drawn);
    ZShapeData data;
    // At 1 unit per pixel the view spans about -300 to 300 across. Record 0 (x 5000) and record 2
    // (x -5000) fall outside it, and record 1 (x 0) falls inside.
    for (double x : { 5000.0, 0.0, -5000.0 })
        addShape(data, type, ShapeTestLayer::squareRing(x, 0, 100, 5));
    nameRecords(data, { "A", "B", "C" });
    // Names "A", "B" and "C" put record k in class k, so shown[0] decides whether the first
    // record's class is hidden.
    showByName(data, { "A", "B", "C" }, shown);
    VShapefile* visual = visualOf(data);
    QVERIFY(visual->Rebuild(false, false));
    QCOMPARE(drawnRecords(*visual), drawn);
    // Point records keep their own flags. Record 0 is marked outside yet drawn when its class is
    // visible, and record 2, outside and not the first, is never drawn.
    if (type == Point) {
        QVERIFY(data.m_Shapes[0]->point()->m_Outside);
        QCOMPARE(data.m_Shapes[0]->point()->m_Drawn, drawn.contains(0));
        QVERIFY(!data.m_Shapes[2]->point()->m_Drawn);
    }
}

void TestShapefileVisual::longRingsAndPartsAreThinned_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("thinned");

    // The closing point of a ring does not count.
    QTest::newRow("ring of 202 points") << Polygon << 202 << true;
    QTest::newRow("ring of 201 points") << Polygon << 201 << false;
    QTest::newRow("line part of 101 points") << Line << 101 << true;
    QTest::newRow("line part of 100 points") << Line << 100 << false;
}

void TestShapefileVisual::longRingsAndPartsAreThinned()
{
    QFETCH(int, type);
    QFETCH(int, points);
    QFETCH(bool, thinned);
    ZShapeData data;
    // With filling off, the mapper input holds outline segments only, so its line count is all the
    // outline.
    data.m_FillPolygon = false;
    // Points along straight edges: thinning keeps the corners only.
    addShape(data, type,
        type == Polygon ? ShapeTestLayer::squareRing(-200, -200, 400, points)
                        : ShapeTestLayer::straightLine(-200, 0, 1.0, points));
    VShapefile* visual = visualOf(data);
    QVERIFY(visual->Rebuild(false, false));
    vtkPolyData* lines = geometry(*visual);
    QVERIFY(lines);
    // Every point of the record is in the point set; the cells use the kept ones.
    QCOMPARE(lines->GetNumberOfPoints(), vtkIdType(points));
    if (type == Line) {
        QCOMPARE(lines->GetNumberOfLines(), vtkIdType(1));
        vtkIdType count = 0;
        const vtkIdType* ids = nullptr;
        // A thinned straight line keeps just its two ends, so the single polyline cell has 2 ids.
        // Unthinned, it has one id per input point.
        lines->GetCellPoints(0, count, ids);
        QCOMPARE(count, thinned ? vtkIdType(2) : vtkIdType(points));
    } else {
        // Outlines arrive as segments: the kept corners, the last point
        // before the closing one, and the closing point.
        QCOMPARE(lines->GetNumberOfLines(), thinned ? vtkIdType(5) : vtkIdType(points - 1));
    }
}

void TestShapefileVisual::outlinesFillsAndPicks()
{
    ZShapeData data;
    // Record 0 is a null shape and draws nothing, so the drawn records start at 1.
    ShapeTestLayer::addNull(data);
    // A square with a hole, and a second square.
    QVector<QPointF> hole = ShapeTestLayer::squareRing(-150, -150, 100, 5);
    // The hole is reversed so that it winds opposite to the outer ring. It lies inside the
    // 200-unit outer square, from -150 to -50.
    std::reverse(hole.begin(), hole.end());
    ShapeTestLayer::addPoly(data, Polygon, { ShapeTestLayer::squareRing(-200, -200, 200, 5), hole });
    ShapeTestLayer::addPoly(data, Polygon, { ShapeTestLayer::squareRing(50, 50, 100, 5) });
    VShapefile* visual = visualOf(data);
    // The same visual is rebuilt in both modes, so each Rebuild must replace the previous
    // geometry, not add to it.
    for (bool fill : { true, false }) {
        data.m_FillPolygon = fill;
        QVERIFY(visual->Rebuild(false, false));
        QCOMPARE(drawnRecords(*visual), Records({ 1, 2 }));
        vtkPolyData* output = geometry(*visual);
        // Each ring its own outline (4 segments) and, with fill, 2 triangles:
        // the hole is filled like the outer ring.
        QCOMPARE(output->GetNumberOfLines(), vtkIdType(12));
        QCOMPARE(output->GetNumberOfPolys(), fill ? vtkIdType(6) : vtkIdType(0));
        // Every cell, segment or triangle, leads back to its record.
        Records picked;
        // Record 1 has two rings, giving 8 segments plus 4 triangles when filled, for 12 cells.
        // Record 2 has 4 segments plus 2 triangles, for 6. Without fill they drop to 8 and 4.
        for (vtkIdType cell = 0; cell < output->GetNumberOfCells(); ++cell)
            picked << visual->pickedFeatureId(nullptr, cell).toInt();
        QCOMPARE(picked.count(1), fill ? 12 : 8);
        QCOMPARE(picked.count(2), fill ? 6 : 4);
        // A cell id one past the last cell maps to no record.
        QCOMPARE(visual->pickedFeatureId(nullptr, output->GetNumberOfCells()), QString());
    }
}

void TestShapefileVisual::hiddenSingleSymbolDrawsNothing_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("points") << Point;
    QTest::newRow("lines") << Line;
    QTest::newRow("polygons") << Polygon;
}

void TestShapefileVisual::hiddenSingleSymbolDrawsNothing()
{
    QFETCH(int, type);
    ZShapeData data;
    addShape(data, type, ShapeTestLayer::squareRing(-100, -100, 200, 5));
    // The default style is the single symbol. Making it invisible still lets Rebuild succeed, but
    // it creates no prop, no mapper and no ranges, for every shape type.
    data.m_Symbology->m_SingleSymbolVisible = 0;
    VShapefile* visual = visualOf(data);
    QVERIFY(visual->Rebuild(false, false));
    QCOMPARE(visual->m_MainProps->GetNumberOfItems(), 0);
    QVERIFY(!visual->m_Mapper);
    QVERIFY(visual->m_RecordRanges.empty());
}

void TestShapefileVisual::symbolHalfWidth_data()
{
    QTest::addColumn<double>("unitsPerPixel");
    QTest::addColumn<int>("sizeIndex");
    QTest::addColumn<double>("halfWidth");

    // Size index 0 is 1 pixel, which is 0.5 units here, and is raised to the 3-unit minimum. Index
    // 4 is 16 pixels at 2 units, which gives 32.
    QTest::newRow("1 pixel at 0.5 units: at least 3 units") << 0.5 << 0 << 3.0;
    QTest::newRow("16 pixels at 2 units") << 2.0 << 4 << 32.0;
}

void TestShapefileVisual::symbolHalfWidth()
{
    QFETCH(double, unitsPerPixel);
    QFETCH(int, sizeIndex);
    QFETCH(double, halfWidth);
    ZShapeData data;
    ShapeTestLayer::addPoint(data, 10, 20);
    ShapeTestLayer::addPoint(data, 60, -30);
    data.m_PointSizeIndex = sizeIndex;
    view(0, 0, unitsPerPixel);
    VShapefile* visual = visualOf(data);
    QVERIFY(visual->Rebuild(false, false));
    vtkPolyData* squares = geometry(*visual);
    // Two points give two textured squares.
    QCOMPARE(squares->GetNumberOfPolys(), vtkIdType(2));
    double corner[3];
    squares->GetPoint(0, corner);
    // Point 0 is the first corner of the first square, at (x − h, y + h). With h = 32 that is (10
    // − 32, 20 + 32) = (−22, 52), at the drawing depth −20000.
    QCOMPARE(corner[0], 10.0 - halfWidth);
    QCOMPARE(corner[1], 20.0 + halfWidth);
    QCOMPARE(corner[2], -20000.0);
    // The squares carry texture coordinates, and the actor's texture is the one kept for the
    // layer's m_PointSymbol.
    QVERIFY(squares->GetPointData()->GetTCoords());
    auto* actor = vtkActor::SafeDownCast(visual->m_MainProps->GetItemAsObject(0));
    QCOMPARE(actor->GetTexture(), visual->m_SymbolTextures[data.m_PointSymbol]);
}

void TestShapefileVisual::classColours_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QList<QColor>>("colours");

    // The single-symbol row expects yellow and white. The test does not set these colours, so they
    // come from the default symbology.
    QTest::newRow("single symbol: the two symbol colours") << 0 << QList<QColor> { Qt::yellow, Qt::white };
    QTest::newRow("unique values") << 1 << QList<QColor> { Qt::red, Qt::green, Qt::blue };
    QTest::newRow("graduated: one per break") << 2 << QList<QColor> { Qt::cyan, Qt::magenta, Qt::black };
}

void TestShapefileVisual::classColours()
{
    QFETCH(int, style);
    QFETCH(QList<QColor>, colours);
    ZShapeData data;
    ZSymbolData& s = *data.m_Symbology;
    s.m_ShowType = style;
    // Both colour lists are set in every row, so each row shows which list its style reads. The
    // fourth unique colour must be ignored because only 3 values are counted.
    s.m_UniqueColors = { Qt::red, Qt::green, Qt::blue, Qt::gray };
    s.m_UniqueValueCount = 3;
    s.m_GraduateColors = { Qt::cyan, Qt::magenta, Qt::black };
    s.m_ClassCount = 3;
    VShapefile* visual = visualOf(data);
    // The caller owns the returned table and deletes it at the end.
    vtkLookupTable* table = visual->createLookupTable();
    QCOMPARE(int(table->GetNumberOfTableValues()), colours.size());
    // The range 0 to n − 1 makes class index k look up entry k, which the GetColor loop checks.
    QCOMPARE(table->GetRange()[0], 0.0);
    QCOMPARE(table->GetRange()[1], double(colours.size() - 1));
    for (int k = 0; k < colours.size(); ++k) {
        double rgba[4];
        table->GetTableValue(k, rgba);
        QCOMPARE(QColor::fromRgbF(rgba[0], rgba[1], rgba[2]), colours.at(k));
        // Class k shows entry k.
        double mapped[3];
        table->GetColor(double(k), mapped);
        QCOMPARE(QColor::fromRgbF(mapped[0], mapped[1], mapped[2]), colours.at(k));
    }
    table->Delete();
}

void TestShapefileVisual::pickOnTheMap()
{
    ZShapeData data;
    // The second square spans 50 to 200, so its centre is (125, 125). That is the world point
    // picked below.
    ShapeTestLayer::addPoly(data, Polygon, { ShapeTestLayer::squareRing(-250, -250, 100, 5) });
    ShapeTestLayer::addPoly(data, Polygon, { ShapeTestLayer::squareRing(50, 50, 150, 5) });
    VShapefile* visual = visualOf(data);
    QVERIFY(visual->Rebuild(false, false));
    // Adding with true registers the layer's prop in the canvas pick hash, mapped to this visual.
    visual->addToRenderer(m_App->m_Renderer, true);
    auto* layer = vtkProp::SafeDownCast(visual->m_MainProps->GetItemAsObject(0));
    QCOMPARE(m_Canvas->m_PickHash.value(layer), static_cast<VObject*>(visual));
    // The centre of the second square, on the screen.
    vtkRenderer* renderer = m_App->m_Renderer;
    // The world point at the drawing depth is turned into display coordinates, so the pick hits
    // the same pixel a click would.
    renderer->SetWorldPoint(125, 125, -20000, 1);
    renderer->WorldToDisplay();
    double display[3];
    renderer->GetDisplayPoint(display);
    vtkCellPicker* picker = m_Canvas->m_Picker;
    QVERIFY(picker->Pick(display[0], display[1], 0, renderer));
    // The picker's prop and cell id map back to record "1", the second square.
    QCOMPARE(visual->pickedFeatureId(picker->GetViewProp(), picker->GetCellId()), QStringLiteral("1"));
}

void TestShapefileVisual::labelThresholds_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("unitsPerPixel");
    QTest::addColumn<int>("display");
    QTest::addColumn<bool>("labelled");

    // Display 1 labels points and lines at 19 units per pixel but not at 21, and polygons at 39
    // but not at 41. Display 2 labels even at 21. Displays 0 and 3 put no label on the map.
    QTest::newRow("points, when zoomed in, 19 units a pixel") << Point << 19.0 << 1 << true;
    QTest::newRow("points, when zoomed in, 21 units a pixel") << Point << 21.0 << 1 << false;
    QTest::newRow("points, always, 21 units a pixel") << Point << 21.0 << 2 << true;
    QTest::newRow("lines, when zoomed in, 19 units a pixel") << Line << 19.0 << 1 << true;
    QTest::newRow("lines, when zoomed in, 21 units a pixel") << Line << 21.0 << 1 << false;
    QTest::newRow("polygons, when zoomed in, 39 units a pixel") << Polygon << 39.0 << 1 << true;
    QTest::newRow("polygons, when zoomed in, 41 units a pixel") << Polygon << 41.0 << 1 << false;
    QTest::newRow("polygons, on mouse-over only") << Polygon << 1.0 << 0 << false;
    QTest::newRow("polygons, never") << Polygon << 1.0 << 3 << false;
}

void TestShapefileVisual::labelThresholds()
{
    QFETCH(int, type);
    QFETCH(double, unitsPerPixel);
    QFETCH(int, display);
    QFETCH(bool, labelled);
    ZShapeData data;
    // A 10000-unit line or square centred on the origin covers the view at every scale tested
    // here.
    addShape(data, type,
        type == Line ? ShapeTestLayer::straightLine(-5000, 0, 10000, 2)
                     : ShapeTestLayer::squareRing(-5000, -5000, 10000, 5));
    nameRecords(data, { "Delta" });
    data.m_ShowLabels = 1;
    data.m_LabelDisplay = display;
    view(0, 0, unitsPerPixel);
    VShapefile* visual = visualOf(data);
    QVERIFY(visual->Rebuild(false, false));
    // Map labels go into m_FourthProps, one per labelled record, and here there is one record.
    QCOMPARE(visual->m_FourthProps->GetNumberOfItems(), labelled ? 1 : 0);
    // Without "Visible" no map labels at all.
    data.m_ShowLabels = 0;
    QVERIFY(visual->Rebuild(false, false));
    // The same visual, rebuilt with labels switched off, drops its label.
    QCOMPARE(visual->m_FourthProps->GetNumberOfItems(), 0);
}

void TestShapefileVisual::longTextOnAShortLine_data()
{
    QTest::addColumn<double>("legs");       // the hairpin's legs in text widths
    QTest::addColumn<int>("display");
    QTest::addColumn<bool>("labelled");

    // Against one leg, a text width is 1/2.5 = 40 % at 2.5 legs and 1/3.5 ≈ 28.6 % at 3.5 legs, on
    // either side of 30 %.
    QTest::newRow("text of at least 30 % of the line: no label") << 2.5 << 1 << false;
    QTest::newRow("the same, labels always") << 2.5 << 2 << true;
    QTest::newRow("a line long enough") << 3.5 << 1 << true;
}

void TestShapefileVisual::longTextOnAShortLine()
{
    QFETCH(double, legs);
    QFETCH(int, display);
    QFETCH(bool, labelled);
    const QString text = QStringLiteral("West Lateral");
    // Regular labels: 1.25 map units per font pixel at 1 unit a pixel.
    const double width = m_App->m_Font->textWidth(text) * 1.25;
    // For example, a text 100 pixels wide is 125 units wide, and at 2.5 widths the leg is 312.5
    // units.
    const double leg = legs * width;
    ZShapeData data;
    // The hairpin has two legs of length leg, 10 units apart, joined at the right end and centred
    // on x = 0.
    ShapeTestLayer::addPoly(data, Line, { { { -leg / 2, 10 }, { leg / 2, 10 }, { leg / 2, 0 }, { -leg / 2, 0 } } });
    nameRecords(data, { text });
    data.m_ShowLabels = 1;
    data.m_LabelDisplay = display;
    view(0, 0, 1.0);
    VShapefile* visual = visualOf(data);
    QVERIFY(visual->Rebuild(false, false));
    QCOMPARE(visual->m_FourthProps->GetNumberOfItems(), labelled ? 1 : 0);
}

void TestShapefileVisual::highlights_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("grouped");       // records in the grey highlight

    // Records 0 and 1 share "Identify By"; record 1's class is hidden.
    QTest::newRow("points: hidden classes stay out") << Point << 1;
    QTest::newRow("lines: whatever their class") << Line << 2;
    QTest::newRow("polygons: whatever their class") << Polygon << 2;
}

void TestShapefileVisual::highlights()
{
    QFETCH(int, type);
    QFETCH(int, grouped);
    ZShapeData data;
    // Three records sit 300 units apart, so each highlight holds distinct shapes.
    for (double x : { -300.0, 0.0, 300.0 })
        addShape(data, type, ShapeTestLayer::squareRing(x, 0, 100, 5));
    // The ZONE values of records 0 and 1 differ only in their spaces, yet both are expected in the
    // grey group, so they count as one value. Record 2's "South" stays out.
    ShapeAttributeTable::fill(data, { "NAME", "ZONE" }, { { "A", "B", "C" }, { " North  Zone", "North Zone", "South" } },
        "CC");
    data.m_IdentifyField = 1;
    // Class "B" is hidden, which puts record 1 in a hidden class.
    showByName(data, { "A", "B", "C" }, { 1, 0, 1 });
    data.m_LineWeight = 2;
    VShapefile* visual = visualOf(data);
    QVERIFY(visual->Rebuild(false, false));

    // Highlighting record "0" builds a grey actor for its group and a white actor for the record
    // itself, and both are added to the renderer.
    visual->highlightFeature(QStringLiteral("0"), false);
    auto* grey = vtkActor::SafeDownCast(m_App->m_HighlightActor1);
    auto* white = vtkActor::SafeDownCast(m_App->m_HighlightActor2);
    QVERIFY(grey && white);
    QCOMPARE(grey->GetProperty()->GetColor()[0], 0.6);
    QCOMPARE(white->GetProperty()->GetColor()[0], 1.0);
    // The grey layer is half transparent and not pickable, so the cell picker ignores it.
    QCOMPARE(grey->GetProperty()->GetOpacity(), 0.5);
    QVERIFY(!grey->GetPickable());
    QVERIFY(m_App->m_Renderer->HasViewProp(grey) && m_App->m_Renderer->HasViewProp(white));
    vtkPolyData* greyData = PropGeometry::of(grey);
    vtkPolyData* whiteData = PropGeometry::of(white);
    if (type == Point) {
        QCOMPARE(greyData->GetNumberOfPolys(), vtkIdType(grouped));
        QCOMPARE(whiteData->GetNumberOfPolys(), vtkIdType(1));
        // The white highlight is placed 200 units up from the point squares at −20000. For lines
        // and polygons the grey highlight sits at −19900 and the white at −19800.
        QCOMPARE(greyData->GetPoint(0)[2], -20000.0);
        QCOMPARE(whiteData->GetPoint(0)[2], -19800.0);
    } else {
        QCOMPARE(greyData->GetNumberOfLines(), vtkIdType(grouped));
        QCOMPARE(whiteData->GetNumberOfLines(), vtkIdType(1));
        QCOMPARE(greyData->GetPoint(0)[2], -19900.0);
        QCOMPARE(whiteData->GetPoint(0)[2], -19800.0);
        QCOMPARE(white->GetProperty()->GetLineWidth(), type == Line ? 3.0f : 3.0f);
    }
    // Clearing leaves both highlight actors null, so the checks below start from none.
    XUtility::clearHighlight(false);

    // No record of that id, or a layer that cannot be picked: no highlight.
    visual->highlightFeature(QStringLiteral("3"), false);
    QVERIFY(!m_App->m_HighlightActor1 && !m_App->m_HighlightActor2);
    data.m_Pickable = false;
    visual->highlightFeature(QStringLiteral("0"), false);
    QVERIFY(!m_App->m_HighlightActor1 && !m_App->m_HighlightActor2);
}

void TestShapefileVisual::hoverLabel_data()
{
    QTest::addColumn<int>("display");
    QTest::addColumn<int>("showLabels");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("shown");

    // Display 0 (mouse-over) and display 1 both allow the hover label, and display 3 does not.
    // With labels not visible, nothing shows whatever the display.
    QTest::newRow("on mouse-over") << 0 << 1 << "1" << true;
    QTest::newRow("when zoomed in, too") << 1 << 1 << "1" << true;
    QTest::newRow("never") << 3 << 1 << "1" << false;
    QTest::newRow("labels not visible") << 0 << 0 << "1" << false;
    // Record 0's name is only spaces, and id "2" is past the two records, so neither gives a
    // label.
    QTest::newRow("a blank value") << 0 << 1 << "0" << false;
    QTest::newRow("no such record") << 0 << 1 << "2" << false;
}

void TestShapefileVisual::hoverLabel()
{
    QFETCH(int, display);
    QFETCH(int, showLabels);
    QFETCH(QString, id);
    QFETCH(bool, shown);
    ZShapeData data;
    ShapeTestLayer::addPoint(data, 0, 0);
    ShapeTestLayer::addPoint(data, 50, 50);
    nameRecords(data, { "  ", "MS-001" });
    data.m_LabelDisplay = display;
    data.m_ShowLabels = showLabels;
    view(0, 0, 2.0);
    // At 2 units per pixel the mouse at (40, 30) puts the anchor 6 px × 2 = 12 units to the right
    // (x 52) and 15 px × 2 = 30 units up (y 60).
    g_MouseWorldX = 40.0;
    g_MouseWorldY = 30.0;
    VShapefile* visual = visualOf(data);
    // A label of an earlier probe goes first.
    m_Canvas->m_ProbeProps->AddItem(vtkSmartPointer<vtkActor>::New());
    // onFeaturePicked returns whether it put up a label.
    QCOMPARE(visual->onFeaturePicked(id), shown);
    QCOMPARE(m_Canvas->m_ProbeProps->GetNumberOfItems(), shown ? 1 : 0);
    if (!shown)
        return;
    auto* label = vtkActor::SafeDownCast(m_Canvas->m_ProbeProps->GetItemAsObject(0));
    QVERIFY(m_App->m_Renderer->HasViewProp(label));
    double colour[3];
    label->GetProperty()->GetColor(colour);
    QCOMPARE(QColor::fromRgbF(colour[0], colour[1], colour[2]), QColor(Qt::yellow));
    // Anchored 6 and 15 pixels (2 units each) right of and above the mouse.
    const double* bounds = label->GetBounds();
    // The left edge starts at 52 and lies within 4 pixels (8 units) of it. The top edge reaches at
    // most 60 and no more than 8 pixels (16 units) below it.
    QVERIFY2(bounds[0] >= 52.0 - 1e-9 && bounds[0] < 52.0 + 2.0 * 4, qPrintable(QString::number(bounds[0])));
    QVERIFY2(bounds[3] <= 60.0 + 1e-9 && bounds[3] > 60.0 - 2.0 * 8, qPrintable(QString::number(bounds[3])));
}

QTEST_MAIN(TestShapefileVisual)
#include "tst_shapefilevisual.moc"
