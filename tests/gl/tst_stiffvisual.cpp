// The Stiff pattern visual on a real canvas, over samples placed by the test:
// the corners of a pattern, which sample of a station is drawn, the centre
// axes, fixed labels by display mode and zoom, the pick id of a pattern's
// triangles, the pick outline, the hover label, the nothing-drawn limit and
// the patterns over the tiles of an aerial photo with a Piper layer beneath.
#include "support/ImagePixels.h"
#include "support/PropGeometry.h"
#include "support/TestPaths.h"
#include "support/VisualCanvasFixture.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "layers/basemaps/VTiledMap.h"
#include "layers/basemaps/ZMapTile.h"
#include "layers/basemaps/ZTiledMapData.h"
#include "layers/chemistry/VPiper.h"
#include "layers/chemistry/VStiff.h"
#include "layers/chemistry/ZPiper.h"
#include "layers/chemistry/ZStiff.h"
#include "service/AerialPhotoData.h"
#include "service/CoordinateSystemRecord.h"

#include <QTest>

#include <QVTKOpenGLNativeWidget.h>

#include <vtkActor.h>
#include <vtkCell.h>
#include <vtkCellArray.h>
#include <vtkIdList.h>
#include <vtkMapper.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>

#include <cmath>
#include <memory>

// Draws Stiff patterns with VStiff from a ZStiff holding hand-made samples, on a shared wide
// canvas, and checks the resulting VTK geometry, colours, pick ids, highlight and probe actors
// and, in one test, the grabbed framebuffer. Each test gets a fresh ZStiff and VStiff from init at
// 5 map units per pixel with the camera plane at z -20000, fills m_Samples, calls rebuild() and
// then inspects the visual's prop collections or pattern polydata. cleanup releases any pick and
// highlight and removes the visual from the renderer before destroying it. PhotoTiles and a VPiper
// are built only inside the aerial-photo test, which draws all three layers into one frame.
Q_DECLARE_METATYPE(SampleResultForStiffDiagram)

namespace {

// Absolute, not relative, tolerance: callers working in map units at large zooms pass their own.
bool closeTo(double a, double b, double tolerance = 1e-6)
{
    return std::fabs(a - b) <= tolerance;
}

// A sample at (x, y) of the station with 1 meq/L of every ion but Ca (2 meq/L).
SampleResultForStiffDiagram stiffSample(int station, double x, double y, bool ionOk = true)
{
    // With the station's sample id at 100 + station, the sample id never equals the station id, so
    // a label showing 1 can only come from the station. The name's extra blanks check that label
    // text collapses white space, as the "Well 1" rows expect. m_TDSBalanceOK is false in every
    // sample, so only m_IonBalanceOK decides which sample of a station is drawn.
    SampleResultForStiffDiagram s;
    s.m_StationID = station;
    s.m_SampleID = 100 + station;
    s.m_StationName = QStringLiteral("  Well   %1 ").arg(station);
    s.m_SampleDate = XUtility::dateTimeToSeconds(QDateTime(QDate(2019, 3, 4), QTime(9, 30)));
    s.m_X = x;
    s.m_Y = y;
    s.m_Calcium = 40.08;
    s.m_Magnesium = 12.155;
    s.m_Sodium = 22.99;
    s.m_Potassium = 39.1;
    s.m_Chloride = 35.45;
    s.m_Bicarbonate = 61.01;
    s.m_Sulfate = 48.0;
    s.m_IonBalanceOK = ionOk;
    s.m_TDSBalanceOK = false;
    return s;
}

// The colour of the test photo's tiles.
const QColor PhotoColour(40, 40, 160);

// A one-level photo mosaic in map coordinates over (-1500, -1500) .. (2500,
// 2500), at the demo mosaic's layer 100, so its tiles lie far above the data
// layers; the origin lies well inside one tile. Every tile is of one colour
// but for a corner pixel of the colour key, as photo tiles have where the
// photo has no data, so that the tiles are drawn translucent.
class PhotoTiles
{
public:
    // The coordinate system is added to the application's table before the tiles are made, and the
    // loop walks tile numbers from LevelOffsets[0] up to LevelOffsets[1], the single resolution
    // level, giving each a filled image in the store and a visual object.
    explicit PhotoTiles(GAppData& app)
        : m_App(app)
    {
        m_System->CoordinateSystemId = MapSystemId;
        m_System->ProjectionID = 4;
        m_App.m_DBCoordinateSystemTable.m_CoordinateSystems.append(m_System);
        m_Photo.CoordinateSystemId = MapSystemId;
        m_Photo.XLL = m_Photo.YLL = -1500.0;
        m_Photo.XUR = m_Photo.YUR = 2500.0;
        m_Photo.Layer = 100;
        m_Photo.NumberOfResolutionLevels = 1;
        m_Photo.ComputeResolutionLevels();
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(PhotoColour);
        image.setPixelColor(0, 0, QColor(5, 5, 5));
        for (int tile = m_Photo.LevelOffsets.at(0); tile < m_Photo.LevelOffsets.at(1); ++tile) {
            auto* mapTile = new ZMapTile(&m_Store, tile, 0);
            ZTiledMapData::fillTileImage(image, mapTile);
            m_Store.addTile(mapTile);
            m_Visual.CreateVObject(tile);
        }
    }
    // Tiles are dropped from the visual before the coordinate system it was made with is removed
    // from the table and freed.
    ~PhotoTiles()
    {
        m_Visual.RemoveAllTiles();
        m_App.m_DBCoordinateSystemTable.m_CoordinateSystems.removeAll(m_System);
        delete m_System;
    }
    // Copying is barred because the class frees the raw m_System it allocated.
    PhotoTiles(const PhotoTiles&) = delete;
    PhotoTiles& operator=(const PhotoTiles&) = delete;

    int shownTiles() const { return m_Visual.ShownTiles.size(); }

private:
    static constexpr int MapSystemId = 4;
    GAppData& m_App;
    // Owned here and freed by the destructor; the table only holds the pointer while the photo
    // lives.
    CoordinateSystemRecord* m_System = new CoordinateSystemRecord;
    AerialPhotoData m_Photo;
    // m_Store takes &m_Photo and m_Visual takes &m_Store, so these members must stay declared in
    // this order to be built and destroyed in the right sequence.
    ZTiledMapData m_Store { &m_Photo };
    VTiledMap m_Visual { &m_Store };
};

// Returns the m_Drawn flag of each sample in m_Samples order, as set by the latest rebuild.
QList<bool> drawnFlags(const ZStiff& data)
{
    QList<bool> flags;
    for (const SampleResultForStiffDiagram& s : data.m_Samples)
        flags << s.m_Drawn;
    return flags;
}

} // namespace

class TestStiffVisual : public QObject, public VisualCanvasFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void cornersAtDefaultSize();
    void whichSampleIsDrawn_data();
    void whichSampleIsDrawn();
    void centreAxes();
    void labelsByDisplayMode_data();
    void labelsByDisplayMode();
    void labelTexts_data();
    void labelTexts();
    void pickIdOfSecondPattern();
    void pickOutline();
    void hoverLabel();
    void nothingBeyondTheLimit();
    void overAnAerialPhoto_data();
    void overAnAerialPhoto();

private:
    void zoomTo(double unitsPerPixel);
    void rebuild() { m_Visual->Rebuild(false, true); }
    vtkPolyData* patterns() const;

    std::unique_ptr<ZStiff> m_Data;
    std::unique_ptr<VStiff> m_Visual;
};

void TestStiffVisual::initTestCase()
{
    // The program data folder is set before GAppData is made, and the font check confirms the app
    // data came up with a font and its texture before any label test runs.
    m_Host = std::make_unique<FakeHostInfo>();
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
    m_App = std::make_unique<GAppData>();
    QVERIFY(m_App->m_Font && m_App->m_FontTexture);
    openWideCanvas();
}

void TestStiffVisual::init()
{
    m_Data = std::make_unique<ZStiff>();
    m_Visual = std::make_unique<VStiff>(nullptr, m_Data.get());
    // Clearing the selection keeps a selection set by nothingBeyondTheLimit from reaching the next
    // test.
    m_App->m_SelectedItem = nullptr;
    m_App->m_SelectedFeatureID.clear();
    zoomTo(5.0);
}

void TestStiffVisual::cleanup()
{
    // Pick and highlight are released while the visual still exists, then it leaves the renderer,
    // and only then are the visual and its data destroyed, visual first since it holds a pointer
    // to the data.
    XUtility::releasePick(m_Visual.get(), false);
    XUtility::clearHighlight(false);
    m_Visual->removeFromRenderer(m_App->m_Renderer, false);
    m_Visual.reset();
    m_Data.reset();
}

void TestStiffVisual::cleanupTestCase()
{
    closeCanvas();
    XUtility::setProgramDataFolder(QString());
}

void TestStiffVisual::zoomTo(double unitsPerPixel)
{
    // zoomAt returns the units per pixel actually reached at depth z; the check allows a relative
    // error of 1e-9, measured against at least 1.
    const double z = -20000.0;
    QVERIFY(closeTo(zoomAt(z, unitsPerPixel), unitsPerPixel, 1e-9 * std::max(1.0, unitsPerPixel)));
}

vtkPolyData* TestStiffVisual::patterns() const
{
    // Null until the visual has built its pattern mapper.
    return m_Visual->m_PatternMapper ? m_Visual->m_PatternMapper->GetInput() : nullptr;
}

void TestStiffVisual::cornersAtDefaultSize()
{
    m_Data->m_Samples = { stiffSample(1, 100, 200) };
    m_Data->m_ShowCenterAxis = false;
    rebuild();
    QCOMPARE(drawnFlags(*m_Data), QList<bool> { true });
    QCOMPARE(int(m_Visual->m_MainProps->GetNumberOfItems()), 1);
    // The single main prop is the pattern actor; only its red and green are checked, red 1 and
    // green 0.
    auto* actor = vtkActor::SafeDownCast(m_Visual->m_MainProps->GetItemAsObject(0));
    QVERIFY(actor && actor->GetPickable());
    QCOMPARE(PropGeometry::of(actor), patterns());
    double colour[3];
    actor->GetProperty()->GetColor(colour);
    QCOMPARE(colour[0], 1.0);
    QCOMPARE(colour[1], 0.0);
    // 15 pixels of 5 units high, 1.5 pixels per meq/L.
    const double s = 7.5, half = 37.5;
    const double expected[6][2] = { { 100 + s, 200 + half }, { 100 + s, 200 }, { 100 + s, 200 - half },
        { 100 - s, 200 - half }, { 100 - 2 * s, 200 }, { 100 - 2 * s, 200 + half } };
    vtkPolyData* data = patterns();
    QCOMPARE(int(data->GetNumberOfPoints()), 6);
    QCOMPARE(int(data->GetNumberOfPolys()), 4);   // the hexagon as triangles
    for (int c = 0; c < 6; ++c) {
        double point[3];
        data->GetPoint(c, point);
        QVERIFY2(closeTo(point[0], expected[c][0]) && closeTo(point[1], expected[c][1]),
            qPrintable(QStringLiteral("corner %1: %2, %3").arg(c + 1).arg(point[0]).arg(point[1])));
        QCOMPARE(point[2], -20000.0);
    }
}

void TestStiffVisual::whichSampleIsDrawn_data()
{
    QTest::addColumn<QList<SampleResultForStiffDiagram>>("samples");
    QTest::addColumn<QList<bool>>("drawn");

    // Among one station's samples only the first that passes the ion balance is drawn; later ones
    // stay false even if acceptable, as the third sample here.
    QTest::newRow("second drawn when the first fails the ion balance")
        << QList<SampleResultForStiffDiagram> { stiffSample(1, 0, 0, false), stiffSample(1, 0, 0),
               stiffSample(1, 0, 0), stiffSample(2, 300, 0) }
        << QList<bool> { false, true, false, true };
    // The station's first acceptable sample lies at x 90000, out of view, so the in-view second
    // sample is not used in its place.
    QTest::newRow("first acceptable sample outside the view hides the station")
        << QList<SampleResultForStiffDiagram> { stiffSample(1, 90000, 0), stiffSample(1, 0, 0),
               stiffSample(2, 300, 0) }
        << QList<bool> { false, false, true };
    // A sample with no ions passes as acceptable and still yields a six-point pattern.
    SampleResultForStiffDiagram empty = stiffSample(1, 0, 0);
    empty.m_Calcium = empty.m_Magnesium = empty.m_Sodium = empty.m_Potassium = 0;
    empty.m_Chloride = empty.m_Bicarbonate = empty.m_Sulfate = 0;
    QTest::newRow("all ions 0 still drawn")
        << QList<SampleResultForStiffDiagram> { empty, stiffSample(1, 0, 0) } << QList<bool> { true, false };
}

void TestStiffVisual::whichSampleIsDrawn()
{
    QFETCH(QList<SampleResultForStiffDiagram>, samples);
    QFETCH(QList<bool>, drawn);
    m_Data->m_Samples = samples;
    rebuild();
    QCOMPARE(drawnFlags(*m_Data), drawn);
    // Every drawn pattern adds six points, so zero drawn patterns must leave zero points.
    QCOMPARE(int(patterns()->GetNumberOfPoints()), 6 * int(drawn.count(true)));
}

void TestStiffVisual::centreAxes()
{
    // The failing first sample leaves the station's pattern at x 100, so the axes span the
    // patterns at x 100 and 300.
    m_Data->m_Samples = { stiffSample(1, 0, 0, false), stiffSample(1, 100, 0), stiffSample(2, 300, 50) };
    rebuild();
    QCOMPARE(int(m_Visual->m_MainProps->GetNumberOfItems()), 2);
    // Item 1 is the axes prop, added after the pattern actor at item 0; the 4 lines are for the
    // two drawn patterns.
    vtkPolyData* axes = PropGeometry::of(vtkProp::SafeDownCast(m_Visual->m_MainProps->GetItemAsObject(1)));
    QVERIFY(axes);
    QCOMPARE(int(axes->GetNumberOfLines()), 4);
    double bounds[6];
    axes->GetBounds(bounds);
    // Full pattern height and a 4-pixel tick, one layer above the patterns.
    QVERIFY(closeTo(bounds[0], 100 - 10) && closeTo(bounds[1], 300 + 10));
    QVERIFY(closeTo(bounds[2], -37.5) && closeTo(bounds[3], 50 + 37.5));
    QCOMPARE(bounds[4], -19980.0);

    m_Data->m_ShowCenterAxis = false;
    rebuild();
    QCOMPARE(int(m_Visual->m_MainProps->GetNumberOfItems()), 1);
}

void TestStiffVisual::labelsByDisplayMode_data()
{
    QTest::addColumn<int>("display");
    QTest::addColumn<double>("pixel");
    QTest::addColumn<int>("mainLabel");
    QTest::addColumn<bool>("labelled");

    // Display 1 shows fixed labels only below 8 units per pixel, so 7.9 labels and 8.5 does not;
    // main label 0 under display 2 leaves no text and no label actor.
    QTest::newRow("on hover: none fixed") << 0 << 5.0 << 1 << false;
    QTest::newRow("zoomed in, pixel below 8") << 1 << 7.9 << 1 << true;
    QTest::newRow("zoomed in, pixel above 8") << 1 << 8.5 << 1 << false;
    QTest::newRow("always") << 2 << 100.0 << 1 << true;
    QTest::newRow("always, no label part") << 2 << 5.0 << 0 << false;
    QTest::newRow("never") << 3 << 5.0 << 1 << false;
}

void TestStiffVisual::labelsByDisplayMode()
{
    QFETCH(int, display);
    QFETCH(double, pixel);
    QFETCH(int, mainLabel);
    QFETCH(bool, labelled);
    zoomTo(pixel);
    m_Data->m_Samples = { stiffSample(1, 0, 0), stiffSample(2, 300, 0) };
    m_Data->m_LabelDisplay = display;
    m_Data->m_MainLabel = mainLabel;
    rebuild();
    QCOMPARE(int(m_Visual->m_FourthProps->GetNumberOfItems()), labelled ? 1 : 0);
    if (!labelled)
        return;
    auto* labels = vtkActor::SafeDownCast(m_Visual->m_FourthProps->GetItemAsObject(0));
    double colour[3];
    labels->GetProperty()->GetColor(colour);
    // Only the blue component is checked, and it must be 1.
    QCOMPARE(colour[2], 1.0);
    // Below the pattern: the text's top lies two pixels under its lower edge.
    double bounds[6];
    PropGeometry::of(labels)->GetBounds(bounds);
    // At pixel 5 the pattern's lower edge is at -37.5 and the text top must lie at or below -47.5,
    // but within 6 pixels of it.
    const double top = -(2 * pixel + 7.5 * pixel);
    QVERIFY2(bounds[3] <= top + 1e-6 * pixel && bounds[3] > top - 6 * pixel, qPrintable(QString::number(bounds[3])));
}

void TestStiffVisual::labelTexts_data()
{
    QTest::addColumn<int>("mainLabel");
    QTest::addColumn<int>("secondaryLabel");
    QTest::addColumn<QString>("text");

    // Rows show parts joined by " - ", main label 2 giving the collapsed station name and main or
    // secondary 1 giving the station id 1, secondary 3 the sample date, and no text when neither
    // part is chosen.
    QTest::newRow("both") << 2 << 1 << "Well 1 - 1";
    QTest::newRow("secondary alone") << 0 << 3 << "03/04/2019";
    QTest::newRow("main alone") << 1 << 0 << "1";
    QTest::newRow("none") << 0 << 0 << "";
}

void TestStiffVisual::labelTexts()
{
    QFETCH(int, mainLabel);
    QFETCH(int, secondaryLabel);
    QFETCH(QString, text);
    m_Data->m_Samples = { stiffSample(1, 0, 0) };
    m_Data->m_MainLabel = mainLabel;
    m_Data->m_SecondaryLabel = secondaryLabel;
    QCOMPARE(m_Visual->labelText(0), text);
    // Index 1 is past the only sample, so the text is empty.
    QCOMPARE(m_Visual->labelText(1), QString());
}

void TestStiffVisual::pickIdOfSecondPattern()
{
    m_Data->m_Samples = { stiffSample(1, 0, 0, false), stiffSample(1, 0, 0), stiffSample(2, 300, 0),
        stiffSample(3, 600, 0) };
    rebuild();
    vtkPolyData* data = patterns();
    // The failing first sample is not drawn, leaving three patterns of four triangles.
    QCOMPARE(int(data->GetNumberOfCells()), 12);
    // Each triangle names the sample of the pattern it lies in (x 0, 300, 600),
    // in whatever order the filters put the triangles.
    QMap<QString, int> triangles;
    for (vtkIdType cell = 0; cell < data->GetNumberOfCells(); ++cell) {
        double bounds[6];
        data->GetCell(cell)->GetBounds(bounds);
        const QString id = m_Visual->pickedFeatureId(nullptr, cell);
        // The feature id is the index in m_Samples: the pattern at x 0 is sample 1, x 300 sample 2
        // and x 600 sample 3, which 1 + round(centre / 300) reproduces.
        QCOMPARE(id, QString::number(1 + qRound((bounds[0] + bounds[1]) / 2.0 / 300.0)));
        ++triangles[id];
    }
    QCOMPARE(triangles, (QMap<QString, int> { { "1", 4 }, { "2", 4 }, { "3", 4 } }));
    // Cell 12 is one past the last triangle and maps to no sample.
    QCOMPARE(m_Visual->pickedFeatureId(nullptr, 12), QString());
}

void TestStiffVisual::pickOutline()
{
    m_Data->m_Samples = { stiffSample(1, 0, 0, false), stiffSample(1, 100, 200) };
    rebuild();
    // Sample 0 failed the ion balance and was never drawn, and 7 is past the list, so neither may
    // create a highlight.
    m_Visual->highlightFeature(QStringLiteral("0"), false);
    QVERIFY(!m_App->m_HighlightActor1);
    m_Visual->highlightFeature(QStringLiteral("7"), false);
    QVERIFY(!m_App->m_HighlightActor1);
    m_Visual->highlightFeature(QStringLiteral("1"), false);
    auto* outline = vtkActor::SafeDownCast(m_App->m_HighlightActor1);
    // The outline must not be pickable, is red 0.2 and 4 pixels wide.
    QVERIFY(outline && !outline->GetPickable());
    double colour[3];
    outline->GetProperty()->GetColor(colour);
    QCOMPARE(colour[0], 0.2);
    QCOMPARE(outline->GetProperty()->GetLineWidth(), 4.0f);
    vtkPolyData* ring = PropGeometry::of(outline);
    QCOMPARE(int(ring->GetNumberOfLines()), 1);
    auto ids = vtkSmartPointer<vtkIdList>::New();
    ring->GetLines()->GetCellAtId(0, ids);
    // Seven ids on one line: the six corners with the first repeated to close the ring.
    QCOMPARE(int(ids->GetNumberOfIds()), 7);
    QCOMPARE(ids->GetId(0), ids->GetId(6));
    double point[3];
    ring->GetPoint(ids->GetId(0), point);
    // The outline lies at z -20400, so its top right corner is scaled by the pixel size at that
    // depth, not at the patterns' depth.
    const double pixel = m_Canvas->worldUnitsPerPixel(-20400.0);
    QVERIFY(closeTo(point[0], 100 + 1.5 * pixel, 1e-6));
    QVERIFY(closeTo(point[1], 200 + 7.5 * pixel, 1e-6));
    QCOMPARE(point[2], -20400.0);
}

void TestStiffVisual::hoverLabel()
{
    m_Data->m_Samples = { stiffSample(1, 100, 200) };
    m_Data->m_MainLabel = 2;
    rebuild();
    vtkPropCollection* probe = m_Canvas->m_ProbeProps;
    // Sample 0 is drawn here, so the pick succeeds and puts one yellow label in the canvas probe
    // props.
    QVERIFY(m_Visual->onFeaturePicked(QStringLiteral("0")));
    QCOMPARE(int(probe->GetNumberOfItems()), 1);
    auto* label = vtkActor::SafeDownCast(probe->GetItemAsObject(0));
    double colour[3];
    label->GetProperty()->GetColor(colour);
    QCOMPARE(QList<double>({ colour[0], colour[1], colour[2] }), QList<double>({ 1.0, 1.0, 0.0 }));
    // Above the pattern: 2 + 20 pixels over its upper edge.
    const double pixel = m_Canvas->worldUnitsPerPixel(-19000.0);
    double bounds[6];
    PropGeometry::of(label)->GetBounds(bounds);
    const double top = 200 + 7.5 * pixel + 22 * pixel;
    QVERIFY2(bounds[3] <= top + 1e-6 && bounds[3] > top - 6 * pixel, qPrintable(QString::number(bounds[3])));
    QVERIFY(closeTo((bounds[0] + bounds[1]) / 2, 100, 2 * pixel));

    // An id past the samples returns false and leaves the probe empty, as does display 3 even for
    // a drawn sample.
    QVERIFY(!m_Visual->onFeaturePicked(QStringLiteral("5")));
    QCOMPARE(int(probe->GetNumberOfItems()), 0);
    m_Data->m_LabelDisplay = 3;
    QVERIFY(!m_Visual->onFeaturePicked(QStringLiteral("0")));
    QCOMPARE(int(probe->GetNumberOfItems()), 0);
}

void TestStiffVisual::nothingBeyondTheLimit()
{
    m_Data->m_Samples = { stiffSample(1, 0, 0) };
    zoomTo(149.0);
    rebuild();
    // At 149 units per pixel both the pattern and the axes are still built.
    QCOMPARE(int(m_Visual->m_MainProps->GetNumberOfItems()), 2);
    m_App->m_SelectedItem = m_Visual.get();
    m_App->m_SelectedFeatureID = QStringLiteral("0");
    // From 150 units per pixel nothing is built, and a selection pointing at this visual is
    // dropped.
    zoomTo(150.0);
    rebuild();
    QCOMPARE(int(m_Visual->m_MainProps->GetNumberOfItems()), 0);
    QVERIFY(m_App->m_SelectedItem != m_Visual.get());
}

void TestStiffVisual::overAnAerialPhoto_data()
{
    // Areas in pixels from the map's origin (x right, y up) at 5 map units
    // per pixel: the pattern spans x -15 .. 15 and y -7.5 .. 7.5 with its
    // vertical axis at x 0, the Piper symbol x 2 .. 18 and y 0 .. 16. The
    // share of the area's pixels unlike the photo (and, for what must show
    // through or beside the pattern, also unlike the pattern alone) must lie
    // in least .. most.
    QTest::addColumn<QRect>("area");
    QTest::addColumn<bool>("unlikePattern");
    QTest::addColumn<double>("least");
    QTest::addColumn<double>("most");

    // The pattern must cover 80% of a patch inside it; the photo patch 60 pixels left must differ
    // from the photo in at most 5% of pixels.
    QTest::newRow("pattern") << QRect(-12, -4, 8, 8) << false << 0.8 << 1.0;
    QTest::newRow("centre axis") << QRect(-1, -5, 2, 10) << true << 0.3 << 1.0;
    QTest::newRow("Piper symbol under the pattern") << QRect(7, 2, 4, 3) << true << 0.8 << 1.0;
    QTest::newRow("Piper symbol beside the pattern") << QRect(7, 10, 4, 3) << true << 0.8 << 1.0;
    QTest::newRow("photo beside them") << QRect(-60, -10, 10, 20) << false << 0.0 << 0.05;
}

void TestStiffVisual::overAnAerialPhoto()
{
    QFETCH(QRect, area);
    QFETCH(bool, unlikePattern);
    QFETCH(double, least);
    QFETCH(double, most);
    // Built per row so its tiles and coordinate system are removed when the row ends.
    PhotoTiles photo(*m_App);
    QVERIFY(photo.shownTiles() > 0);
    // 10 meq/L of every ion but potassium: a rectangle of 30 by 15 pixels.
    SampleResultForStiffDiagram s = stiffSample(1, 0, 0);
    s.m_Calcium = 200.4;
    s.m_Magnesium = 121.55;
    s.m_Sodium = 229.9;
    s.m_Potassium = 0.0;
    s.m_Chloride = 354.5;
    s.m_Bicarbonate = 610.1;
    s.m_Sulfate = 480.0;
    m_Data->m_Samples = { s };
    rebuild();
    m_Visual->addToRenderer(m_App->m_Renderer, false);
    ZPiper piperData;
    PiperSite site;
    site.m_ID = QStringLiteral("W1");
    site.m_X = site.m_HomeX = 50.0;
    site.m_Y = site.m_HomeY = 40.0;
    piperData.m_Sites.insert(site.m_ID, site);
    // The Piper site at (50, 40) map units lies 10 and 8 pixels from the origin at 5 units per
    // pixel.
    VPiper piper(nullptr, &piperData);
    piper.Rebuild(false);
    piper.addToRenderer(m_App->m_Renderer, false);
    // Clipping is reset so the photo at layer 100 and the data layers all fall inside the camera's
    // depth range.
    m_App->m_Renderer->ResetCameraClippingRange();
    m_Canvas->render();
    const QImage map = m_Canvas->m_VTKWidget->grabFramebuffer();
    piper.removeFromRenderer(m_App->m_Renderer, false);

    // The map origin is taken as the frame's centre pixel, where the camera is assumed to look.
    const QPoint origin(map.width() / 2, map.height() / 2);
    QList<QColor> unlike { PhotoColour };
    if (unlikePattern)
        unlike << map.pixelColor(origin + QPoint(-8, 0));
    // Screen y grows downward, so the area's top row on screen is its highest map row, origin.y()
    // - area.bottom().
    const QRect onScreen(origin.x() + area.left(), origin.y() - area.bottom(), area.width(), area.height());
    const double share = ImagePixels::shareUnlike(map, onScreen, unlike, 24);
    QVERIFY2(share >= least && share <= most, qPrintable(QStringLiteral("%1 of the area stands out").arg(share)));
}

QTEST_MAIN(TestStiffVisual)
#include "tst_stiffvisual.moc"
