// The station visual on a real canvas, over stations placed by the test: one textured actor per
// legend group and the pick numbering of its cells, labels by display mode on both sides of the
// zoomed-in threshold, the nothing-drawn limit, the spread round the picked station, the flow
// arrows, the overlay squares and indicators, the pick cross and the probe label.
#include "support/PropGeometry.h"
#include "support/TestPaths.h"
#include "support/VisualCanvasFixture.h"
#include "support/WellTestService.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "layers/surfacewater/VSWStation.h"
#include "layers/surfacewater/ZSWStationData.h"

#include <QTest>

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkCell.h>
#include <vtkDataArray.h>
#include <vtkMapper.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>

#include <cmath>
#include <memory>

namespace {

// One station as a test lays it out: the id becomes both the key and SWStationID, type and group
// select entries of the lists filled in initTestCase, and x and y are map units used as both the
// current and the original position.
struct PlacedStation
{
    int id;
    int type;
    int group;
    double x;
    double y;
    // False leaves the station in the collection but gives it no symbol cell, as station 10 in
    // oneTexturedActorPerGroup shows.
    bool displayed;
};

// The actors of a collection drawn with the texture.
QList<vtkActor*> actorsWithTexture(vtkPropCollection* props, vtkTexture* texture)
{
    // Walks the collection in its own order, so the result keeps that order; props that are not
    // actors are skipped, and a null texture would match every untextured actor.
    QList<vtkActor*> found;
    for (int i = 0; i < props->GetNumberOfItems(); ++i) {
        auto* actor = vtkActor::SafeDownCast(props->GetItemAsObject(i));
        if (actor && actor->GetTexture() == texture)
            found << actor;
    }
    return found;
}

// The centre of each cell of the actor's geometry.
QList<QPointF> cellCentres(vtkActor* actor)
{
    QList<QPointF> centres;
    // Each centre is the middle of a cell's bounding box in x and y only, which for the upright
    // symbol squares is the station's position; a null geometry gives an empty list.
    vtkPolyData* data = PropGeometry::of(actor);
    for (vtkIdType c = 0; data && c < data->GetNumberOfCells(); ++c) {
        double b[6];
        data->GetCell(c)->GetBounds(b);
        centres << QPointF((b[0] + b[1]) / 2, (b[2] + b[3]) / 2);
    }
    return centres;
}

// The tolerance is absolute, not relative, so callers with large coordinates pass one scaled to
// them.
bool near(double a, double b, double tolerance = 1e-6)
{
    return std::fabs(a - b) <= tolerance;
}

} // namespace

// Every test slot starts from init's fresh data and visual at 5 map units per pixel, and cleanup
// tears them down; the canvas, the app data and its symbol lists last for the whole run.
class TestStationVisual : public QObject, public VisualCanvasFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // Each _data slot feeds its matching test one row at a time through QFETCH.
    void oneTexturedActorPerGroup_data();
    void oneTexturedActorPerGroup();
    void labelsByDisplayMode_data();
    void labelsByDisplayMode();
    void labelAnchorsAndColour();
    void nothingDrawnLimit_data();
    void nothingDrawnLimit();
    void spreadRoundThePick_data();
    void spreadRoundThePick();
    void flowArrows_data();
    void flowArrows();
    void overlaySquares_data();
    void overlaySquares();
    void pickCrossAndProbeLabel();

private:
    // Appends the stations in the given order after any already there.
    void place(const QList<PlacedStation>& stations);
    // Zooms the map round the origin to the given map units per pixel and rebuilds.
    void zoomTo(double unitsPerPixel);
    // Tests change data or zoom first and then call this so that the visual is redrawn from them.
    void rebuild();
    // The line actors of the first collection at the height.
    QList<vtkPolyData*> lineGeometry(double z) const;

    // Handed to the visual as a raw pointer, so it must outlive m_Visual; cleanup resets them in
    // that order.
    std::unique_ptr<ZSWStationData> m_Data;
    std::unique_ptr<VSWStation> m_Visual;
};

void TestStationVisual::initTestCase()
{
    m_Host = std::make_unique<FakeHostInfo>();
    // The label font lies in the program's data folder of the build.
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
    // Built after the data folder is set, so the font and font texture checked next can be loaded.
    m_App = std::make_unique<GAppData>();
    QVERIFY(m_App->m_Font && m_App->m_FontTexture);
    // Type ids 1 to 3 and group ids 1 and 2; the tests use 9 and type 4 as values these lists
    // lack.
    WellTestService::fillList(m_App->m_DBStationTypeList, { "1", "2", "3" }, { "Stream gauge", "Canal", "Reservoir" });
    WellTestService::fillList(m_App->m_DBStationGroupList2, { "1", "2" }, { "North", "South" });
    for (DBGetMappedListWithSymbol* list : { &m_App->m_DBStationTypeList, &m_App->m_DBStationGroupList2 }) {
        for (int i = 0; i < list->m_IDs.size(); ++i) {
            // Each list gets one flat 16 by 16 symbol per id, its hue stepping by 60 per entry, so
            // every legend entry has an image to texture with.
            QImage symbol(16, 16, QImage::Format_ARGB32);
            symbol.fill(QColor::fromHsv(60 * i, 200, 200));
            list->m_Images << symbol;
        }
    }
    // The canvas stays open across all tests; cleanupTestCase closes it.
    openWideCanvas();
}

void TestStationVisual::init()
{
    // Fresh data for each test; label display 3 is the never mode in labelsByDisplayMode's table,
    // so labels stay off unless a test picks a mode.
    m_Data = std::make_unique<ZSWStationData>();
    m_Data->m_LabelDisplay = 3;
    m_Visual = std::make_unique<VSWStation>(nullptr, m_Data.get());
    // Clears any pick an earlier test left on the app.
    m_App->m_SelectedItem = nullptr;
    m_App->m_SelectedFeatureID.clear();
    // Every test starts at 5 map units per pixel, the p that the expected sizes below are
    // multiplied by.
    zoomTo(5.0);
}

void TestStationVisual::cleanup()
{
    // The pick is released before the props leave the renderer, and the visual is destroyed before
    // the data it points at.
    XUtility::releasePick(m_Visual.get(), false);
    m_Visual->removeFromRenderer(m_App->m_Renderer, false);
    m_Visual.reset();
    m_Data.reset();
}

void TestStationVisual::cleanupTestCase()
{
    closeCanvas();
    // Resets the data folder set in initTestCase.
    XUtility::setProgramDataFolder(QString());
}

void TestStationVisual::place(const QList<PlacedStation>& stations)
{
    // The key in m_Stations and the entry in m_StationIDs are the id as text, which is why "10"
    // sorts before "2" in key order.
    for (const PlacedStation& placed : stations) {
        SWStationData station;
        station.SWStationID = placed.id;
        station.Name = QStringLiteral("Station %1").arg(placed.id);
        station.StationTypeID = placed.type;
        station.StationGroupID = placed.group;
        // Storing the original position as well is what lets a released pick put a spread station
        // back.
        station.MapX = station.OriginalMapX = placed.x;
        station.MapY = station.OriginalMapY = placed.y;
        station.Displayed = placed.displayed;
        m_Data->m_Stations.insert(QString::number(placed.id), station);
        m_Data->m_StationIDs << QString::number(placed.id);
    }
}

void TestStationVisual::zoomTo(double unitsPerPixel)
{
    // Zooms at the height the visual draws at; -12000 is used only when no visual exists yet.
    const double z = m_Visual ? m_Visual->drawingHeight() : -12000.0;
    // zoomAt reports the units per pixel it reached, checked to 1e-9 of the target once above 1; a
    // failing QVERIFY here returns only from this helper, so the calling test goes on at the wrong
    // zoom.
    QVERIFY(near(zoomAt(z, unitsPerPixel), unitsPerPixel, 1e-9 * std::max(1.0, unitsPerPixel)));
}

void TestStationVisual::rebuild()
{
    m_Visual->Rebuild(false, false);
}

QList<vtkPolyData*> TestStationVisual::lineGeometry(double z) const
{
    QList<vtkPolyData*> found;
    // Only the main collection is scanned and only the first point's height is compared, exactly,
    // which tells leader lines at the layer height from flow arrows at -11000.
    vtkPropCollection* props = m_Visual->m_MainProps;
    for (int i = 0; i < props->GetNumberOfItems(); ++i) {
        vtkPolyData* data = PropGeometry::of(vtkProp::SafeDownCast(props->GetItemAsObject(i)));
        if (data && data->GetNumberOfLines() > 0 && data->GetNumberOfPoints() > 0 && data->GetPoint(0)[2] == z)
            found << data;
    }
    return found;
}

void TestStationVisual::oneTexturedActorPerGroup_data()
{
    // Classification 0 sorts symbols by station type and 1 by station group; cells lists the keys
    // each group's actor must hold, in cell order.
    QTest::addColumn<int>("classification");
    QTest::addColumn<QList<int>>("groups");
    QTest::addColumn<QList<QStringList>>("cells");

    // Keys in text order: "1", "10", "2", "3", "4", "5"; station 10 is hidden, station 5 has a type
    // and a group that neither list holds.
    QTest::newRow("by station type") << 0 << QList<int> { 1, 2 }
                                     << QList<QStringList> { { "1", "3" }, { "2", "4" } };
    QTest::newRow("by station group") << 1 << QList<int> { 1, 2 }
                                      << QList<QStringList> { { "1", "2" }, { "3", "4" } };
}

void TestStationVisual::oneTexturedActorPerGroup()
{
    QFETCH(int, classification);
    QFETCH(QList<int>, groups);
    QFETCH(QList<QStringList>, cells);
    // Station 10 is hidden and station 5 has type and group 9, which neither list holds, so
    // neither gets a cell in any group.
    place({ { 1, 1, 1, 0, 0, true }, { 10, 1, 1, 300, 0, false }, { 2, 2, 1, 600, 0, true },
        { 3, 1, 2, 900, 0, true }, { 4, 2, 2, 1200, 0, true }, { 5, 9, 9, 1500, 0, true } });
    m_Data->m_LegendClassification = classification;
    rebuild();
    // p is init's zoom; each square reaches 8 p = 40 map units from its station, so station 2 at x
    // 600 spans 560 to 640.
    const double p = 5.0;
    // Symbols are drawn at -20 times the drawing layer.
    const double z = -20.0 * m_Data->m_DrawingLayer;
    QCOMPARE(m_Visual->m_GroupProps.keys(), groups);
    // The group actors and nothing else: no pick, no flow network.
    QCOMPARE(int(m_Visual->m_MainProps->GetNumberOfItems()), groups.size());
    for (int g = 0; g < groups.size(); ++g) {
        vtkProp* prop = m_Visual->m_GroupProps.value(groups.at(g));
        auto* actor = vtkActor::SafeDownCast(prop);
        // Each group actor must carry a texture and be pickable, since picks on it are mapped back
        // to ids through pickedFeatureId.
        QVERIFY(actor && actor->GetTexture() && actor->GetPickable());
        vtkPolyData* squares = PropGeometry::of(actor);
        const QStringList expected = cells.at(g);
        QCOMPARE(int(squares->GetNumberOfCells()), expected.size());
        // Four points per square, none shared between cells, so point 4k + c is corner c of cell
        // k.
        QCOMPARE(int(squares->GetNumberOfPoints()), 4 * expected.size());
        // Corners run top-left, top-right, bottom-right, bottom-left, and the texture coordinates
        // follow them so that each symbol stands upright.
        static const double corners[4][2] = { { -1, 1 }, { 1, 1 }, { 1, -1 }, { -1, -1 } };
        static const double textures[4][2] = { { 0, 1 }, { 1, 1 }, { 1, 0 }, { 0, 0 } };
        for (int k = 0; k < expected.size(); ++k) {
            const SWStationData& station = m_Data->m_Stations.value(expected.at(k));
            for (int c = 0; c < 4; ++c) {
                double point[3], t[2];
                squares->GetPoint(4 * k + c, point);
                squares->GetPointData()->GetTCoords()->GetTuple(4 * k + c, t);
                QVERIFY(near(point[0], station.MapX + corners[c][0] * 8 * p, 1e-6));
                QVERIFY(near(point[1], station.MapY + corners[c][1] * 8 * p, 1e-6));
                QCOMPARE(point[2], z);
                QCOMPARE(t[0], textures[c][0]);
                QCOMPARE(t[1], textures[c][1]);
            }
            // The hidden station 10 comes between 1 and 3 in key order yet takes no cell.
            QCOMPARE(m_Visual->pickedFeatureId(prop, k), expected.at(k));
        }
        // One past the last cell, and a null prop below, both give an empty id.
        QCOMPARE(m_Visual->pickedFeatureId(prop, expected.size()), QString());
    }
    QCOMPARE(m_Visual->pickedFeatureId(nullptr, 0), QString());
}

void TestStationVisual::labelsByDisplayMode_data()
{
    QTest::addColumn<int>("display");
    QTest::addColumn<double>("unitsPerPixel");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<bool>("probed");

    // The index into this table is the m_LabelDisplay value.
    const char* const modes[4] = { "when mouseover", "when zoomed in", "always", "never" };
    const bool drawnBelow[4] = { false, true, true, false };
    const bool drawnAbove[4] = { false, false, true, false };
    // Each mode gets a row just under and just over 7 map units per pixel; only mode 1 differs
    // between the two, and every mode but 3 still probes.
    for (int mode = 0; mode < 4; ++mode) {
        QTest::addRow("%s, p 6.9", modes[mode]) << mode << 6.9 << drawnBelow[mode] << (mode != 3);
        QTest::addRow("%s, p 7.1", modes[mode]) << mode << 7.1 << drawnAbove[mode] << (mode != 3);
    }
}

void TestStationVisual::labelsByDisplayMode()
{
    QFETCH(int, display);
    QFETCH(double, unitsPerPixel);
    QFETCH(bool, drawn);
    QFETCH(bool, probed);
    // Ids 12 and 345 with label content 1 give 2 + 3 = 5 glyph quads when labels are drawn.
    place({ { 12, 1, 1, 0, 0, true }, { 345, 2, 1, 2000, 0, true } });
    m_Data->m_LabelContent = 1;
    m_Data->m_LabelDisplay = display;
    zoomTo(unitsPerPixel);
    rebuild();
    // One label actor per group, one glyph quad per character of the station ids.
    const QList<vtkActor*> labels = actorsWithTexture(m_Visual->m_FourthProps, m_App->m_FontTexture);
    // The fourth collection must hold the labels and nothing else, since its item count equals the
    // number of font-textured actors.
    QCOMPARE(int(m_Visual->m_FourthProps->GetNumberOfItems()), drawn ? 2 : 0);
    QCOMPARE(labels.size(), drawn ? 2 : 0);
    vtkIdType quads = 0;
    for (vtkActor* label : labels)
        quads += PropGeometry::of(label)->GetNumberOfCells();
    QCOMPARE(int(quads), drawn ? 5 : 0);

    vtkPropCollection* probe = m_Canvas->m_ProbeProps;
    // onFeaturePicked reports whether it placed a probe label, and the probe collection must
    // agree.
    QCOMPARE(m_Visual->onFeaturePicked(QStringLiteral("345")), probed);
    QCOMPARE(int(probe->GetNumberOfItems()), probed ? 1 : 0);
    // Without a label text nothing is probed in any mode.
    m_Data->m_LabelContent = 0;
    QVERIFY(!m_Visual->onFeaturePicked(QStringLiteral("345")));
    QCOMPARE(int(probe->GetNumberOfItems()), 0);
    // Takes the probe props off the renderer so that no label carries into the next row.
    XUtility::removePropsFromRenderer(probe, m_App->m_Renderer, false);
}

void TestStationVisual::labelAnchorsAndColour()
{
    // The same text beside a selected and an unselected station: the selected one's label stands
    // 8 pixels further right.
    place({ { 1, 1, 1, 0, 0, true }, { 2, 2, 1, 0, 1000, true } });
    // Equal names give equal label widths, so the left edges differ only through the selection.
    m_Data->m_Stations["1"].Name = QStringLiteral("Gauge");
    m_Data->m_Stations["2"].Name = QStringLiteral("Gauge");
    m_Data->m_Stations["2"].Selected = true;
    // Label content 2 and display mode 2, always drawn.
    m_Data->m_LabelContent = 2;
    m_Data->m_LabelDisplay = 2;
    rebuild();
    const QList<vtkActor*> labels = actorsWithTexture(m_Visual->m_FourthProps, m_App->m_FontTexture);
    QCOMPARE(labels.size(), 2);
    double left[2];
    for (int i = 0; i < 2; ++i) {
        double bounds[6];
        PropGeometry::of(labels.at(i))->GetBounds(bounds);
        left[i] = bounds[0];
        double colour[3];
        labels.at(i)->GetProperty()->GetColor(colour);
        // Both labels take the colour (0.25, 1, 1), selected or not.
        QCOMPARE(colour[0], 0.25);
        QCOMPARE(colour[1], 1.0);
        QCOMPARE(colour[2], 1.0);
    }
    // labels.at(1) is selected station 2's label and starts 8 p = 40 units further right; the
    // unselected label starts at least 40 and less than 65 units right of its station at x 0.
    QVERIFY(near(left[1] - left[0], 8 * 5.0, 1e-6));
    QVERIFY(left[0] >= 8 * 5.0 && left[0] < 8 * 5.0 + 5 * 5.0);
}

void TestStationVisual::nothingDrawnLimit_data()
{
    QTest::addColumn<double>("unitsPerPixel");
    QTest::addColumn<bool>("drawn");
    // The limit: p times the symbol size 7 above 1000.
    QTest::newRow("just below") << 142.85 << true;
    QTest::newRow("just above") << 142.86 << false;
}

void TestStationVisual::nothingDrawnLimit()
{
    QFETCH(double, unitsPerPixel);
    QFETCH(bool, drawn);
    place({ { 1, 1, 1, 0, 0, true } });
    // A pick on station 1 of this layer, which the nothing-drawn case must release.
    m_App->m_SelectedItem = m_Visual.get();
    m_App->m_SelectedFeatureID = QStringLiteral("1");
    zoomTo(unitsPerPixel);
    rebuild();
    QCOMPARE(m_Visual->m_GroupProps.size(), drawn ? 1 : 0);
    QCOMPARE(int(m_Visual->m_MainProps->GetNumberOfItems()), drawn ? 1 : 0);
    // The pick on this layer is released once nothing is drawn.
    QCOMPARE(m_App->m_SelectedItem, drawn ? static_cast<VObject*>(m_Visual.get()) : nullptr);
    QCOMPARE(m_App->m_SelectedFeatureID, drawn ? QStringLiteral("1") : QString());
    // Nor does a selection change draw its squares on a map without symbols.
    m_Data->m_Stations["1"].Selected = true;
    // refreshOverlay redraws the selection squares without a rebuild; with no symbols drawn it
    // adds none.
    m_Visual->refreshOverlay();
    QCOMPARE(int(m_Visual->m_OverlayProps->GetNumberOfItems()), drawn ? 1 : 0);
}

void TestStationVisual::spreadRoundThePick_data()
{
    QTest::addColumn<QList<QPointF>>("positions");
    QTest::addColumn<double>("unitsPerPixel");
    // Where each station ends, in key order, as (x, y); empty: where it stood.
    QTest::addColumn<QList<QPointF>>("spread");

    // r = 30 p = 150 map units is the spread circle's radius at this zoom.
    const double p = 5.0;
    const double r = 30 * p;
    const double start = 0.5235833333333334;
    const double pairStep = 6.2831853 / 2 + 0.523598775;
    // tripleStep is a third of 6.2831853, so three stations sit evenly round the circle; a pair is
    // set pairStep apart instead.
    const double tripleStep = 6.2831853 / 3;
    // The angle is measured clockwise from straight up: sin gives the x offset and cos the y
    // offset, so angle 0 lies r above the centre.
    auto slot = [r](double cx, double cy, double angle) {
        return QPointF(cx + std::sin(angle) * r, cy + std::cos(angle) * r);
    };
    QTest::newRow("two coincident") << QList<QPointF> { { 0, 0 }, { 0, 0 } } << p
                                    << QList<QPointF> { slot(0, 0, start), slot(0, 0, pairStep + start) };
    QTest::newRow("three coincident")
        << QList<QPointF> { { 0, 0 }, { 0, 0 }, { 0, 0 } } << p
        << QList<QPointF> { slot(0, 0, start), slot(0, 0, tripleStep + start), slot(0, 0, 2 * tripleStep + start) };
    // The third stands 60 units east: the centre moves 20 east, the first two keep their slots and
    // the third moves radially onto the circle.
    QTest::newRow("one beyond 20 units moves radially")
        << QList<QPointF> { { 0, 0 }, { 0, 0 }, { 60, 0 } } << p
        << QList<QPointF> { slot(20, 0, start), slot(20, 0, tripleStep + start), QPointF(20 + r, 0) };
    // At 80 units apart the pair is not gathered, while the 60 units in the row above is; nothing
    // moves and no leaders are drawn.
    QTest::newRow("beyond the capture radius") << QList<QPointF> { { 0, 0 }, { 80, 0 } } << p << QList<QPointF>();
    // At 7 units per pixel the map is not zoomed in, so even coincident stations stay where they
    // are.
    QTest::newRow("not zoomed in") << QList<QPointF> { { 0, 0 }, { 0, 0 } } << 7.0 << QList<QPointF>();
}

void TestStationVisual::spreadRoundThePick()
{
    QFETCH(QList<QPointF>, positions);
    QFETCH(double, unitsPerPixel);
    QFETCH(QList<QPointF>, spread);
    QList<PlacedStation> stations;
    for (int i = 0; i < positions.size(); ++i)
        stations << PlacedStation { i + 1, 1, 1, positions.at(i).x(), positions.at(i).y(), true };
    place(stations);
    m_App->m_SelectedItem = m_Visual.get();
    // Station 1 is picked, and the spread gathers round it.
    m_App->m_SelectedFeatureID = QStringLiteral("1");
    zoomTo(unitsPerPixel);
    rebuild();
    const double z = -20.0 * m_Data->m_DrawingLayer;
    const QList<vtkPolyData*> leaders = lineGeometry(z);
    if (spread.isEmpty()) {
        QVERIFY(leaders.isEmpty());
        for (int i = 0; i < positions.size(); ++i)
            QCOMPARE(m_Data->m_Stations.value(QString::number(i + 1)).MapX, positions.at(i).x());
        return;
    }
    // One actor for all leaders, with one line per spread station.
    QCOMPARE(leaders.size(), 1);
    QCOMPARE(int(leaders.first()->GetNumberOfLines()), spread.size());
    // Cell k of group 1's actor is station k + 1, as single-digit ids keep key order and id order
    // the same.
    const QList<QPointF> symbols = cellCentres(vtkActor::SafeDownCast(m_Visual->m_GroupProps.value(1)));
    for (int i = 0; i < spread.size(); ++i) {
        const SWStationData& station = m_Data->m_Stations.value(QString::number(i + 1));
        QVERIFY2(near(station.MapX, spread.at(i).x(), 1e-6) && near(station.MapY, spread.at(i).y(), 1e-6),
            qPrintable(QStringLiteral("station %1 at %2, %3").arg(i + 1).arg(station.MapX).arg(station.MapY)));
        QVERIFY(station.Spread);
        QVERIFY(near(symbols.at(i).x(), station.MapX) && near(symbols.at(i).y(), station.MapY));
        // Each leader line runs from where the station stood to its new place.
        double from[3], to[3];
        // Line i is made of points 2i and 2i + 1.
        leaders.first()->GetPoint(2 * i, from);
        leaders.first()->GetPoint(2 * i + 1, to);
        QCOMPARE(from[0], positions.at(i).x());
        QVERIFY(near(to[0], station.MapX) && near(to[1], station.MapY));
    }
    // Releasing the pick puts every station back where it was loaded.
    XUtility::releasePick(m_Visual.get(), false);
    // The rebuild after releasing is what moves stations back to their original positions.
    rebuild();
    for (int i = 0; i < positions.size(); ++i)
        QCOMPARE(m_Data->m_Stations.value(QString::number(i + 1)).MapX, positions.at(i).x());
}

void TestStationVisual::flowArrows_data()
{
    QTest::addColumn<double>("distance");       // in pixels at the arrows' height
    QTest::addColumn<bool>("upDisplayed");
    QTest::addColumn<bool>("downDisplayed");
    QTest::addColumn<int>("downType");          // 4: a type the visibility map does not hold
    QTest::addColumn<double>("offset");         // map units both stations are moved east
    QTest::addColumn<bool>("drawn");

    QTest::newRow("far apart") << 100.0 << true << true << 1 << 0.0 << true;
    // Two clearances are 2 times 7 = 14 pixels: at 13.9 the pair is too close for an arrow, at
    // 14.1 it gets one.
    QTest::newRow("within two clearances") << 13.9 << true << true << 1 << 0.0 << false;
    QTest::newRow("just beyond two clearances") << 14.1 << true << true << 1 << 0.0 << true;
    QTest::newRow("one displayed end") << 100.0 << true << false << 1 << 0.0 << true;
    QTest::newRow("no displayed end") << 100.0 << false << false << 1 << 0.0 << false;
    // Type 2 is marked 0 in the visibility map set below, so the downstream end counts as hidden.
    QTest::newRow("downstream group hidden") << 100.0 << true << true << 2 << 0.0 << false;
    QTest::newRow("group missing from the map") << 100.0 << true << true << 4 << 0.0 << false;
    // Moving both ends 1e7 units east puts them outside the view's extent, so no arrow is drawn.
    QTest::newRow("both ends outside the extent") << 100.0 << true << true << 1 << 1.0e7 << false;
}

void TestStationVisual::flowArrows()
{
    QFETCH(double, distance);
    QFETCH(bool, upDisplayed);
    QFETCH(bool, downDisplayed);
    QFETCH(int, downType);
    QFETCH(double, offset);
    QFETCH(bool, drawn);
    // q converts pixels to map units at -11000, where the arrows are drawn, not at the symbols'
    // height.
    const double q = m_Canvas->worldUnitsPerPixel(-11000.0);
    const double d = distance * q;
    place({ { 1, 1, 1, offset, 0, upDisplayed }, { 2, downType, 1, offset + d, 0, downDisplayed } });
    // Types 1 and 3 are visible, type 2 is hidden, and type 4 has no entry.
    m_Data->m_StationTypeVisible = { { 1, 1 }, { 2, 0 }, { 3, 1 } };
    // The link to 77 names a station that is never placed and adds no lines, since a drawn arrow
    // has exactly three.
    m_Data->m_FlowNetwork = { { 1, 2 }, { 1, 77 } };
    rebuild();
    const QList<vtkPolyData*> arrows = lineGeometry(-11000.0);
    QCOMPARE(arrows.size(), drawn ? 1 : 0);
    // A group that the map lacks is entered in it as hidden.
    QCOMPARE(m_Data->m_StationTypeVisible.contains(4), downType == 4);
    // value gives -1 when the key is absent, so only the type 4 row reads 0.
    QCOMPARE(m_Data->m_StationTypeVisible.value(4, -1), downType == 4 ? 0 : -1);
    if (!drawn)
        return;
    // The shaft to the tip seven pixels (the symbol size) short of the downstream station, and the
    // head's two lines 15 pixels back, 7.5 pixels to either side.
    vtkPolyData* arrow = arrows.first();
    QCOMPARE(int(arrow->GetNumberOfLines()), 3);
    // The tip stops 7 pixels short of station 2, so at 100 pixels apart with offset 0 it lies at
    // 93 q.
    const double tip = offset + d - 7.0 * q;
    // Points pair up as lines: the shaft from station 1 to the tip, then the tip to each head end
    // 15 q back and 7.5 q off the axis.
    const double expected[6][2] = { { offset, 0 }, { tip, 0 }, { tip, 0 }, { tip - 15 * q, -7.5 * q }, { tip, 0 },
        { tip - 15 * q, 7.5 * q } };
    for (int i = 0; i < 6; ++i) {
        double point[3];
        arrow->GetPoint(i, point);
        // The x tolerance grows with the offset, so large coordinates are not held to 1e-6.
        QVERIFY2(near(point[0], expected[i][0], 1e-6 * std::max(1.0, offset))
                && near(point[1], expected[i][1], 1e-6),
            qPrintable(QStringLiteral("point %1 at %2, %3").arg(i).arg(point[0]).arg(point[1])));
    }
}

void TestStationVisual::overlaySquares_data()
{
    QTest::addColumn<int>("documents");
    QTest::addColumn<int>("photos");
    QTest::addColumn<bool>("indicators");
    QTest::addColumn<bool>("displayed");
    QTest::addColumn<int>("documentMarks");
    QTest::addColumn<int>("photoMarks");

    // A document mark shows only when documents outnumber photos, a photo mark whenever there is a
    // photo, and both need indicators on and the station displayed.
    QTest::newRow("documents beyond the photos") << 2 << 1 << true << true << 1 << 1;
    QTest::newRow("documents that are all photos") << 1 << 1 << true << true << 0 << 1;
    QTest::newRow("a document only") << 1 << 0 << true << true << 1 << 0;
    QTest::newRow("nothing") << 0 << 0 << true << true << 0 << 0;
    QTest::newRow("indicators off") << 2 << 1 << false << true << 0 << 0;
    QTest::newRow("hidden station") << 2 << 1 << true << false << 0 << 0;
}

void TestStationVisual::overlaySquares()
{
    QFETCH(int, documents);
    QFETCH(int, photos);
    QFETCH(bool, indicators);
    QFETCH(bool, displayed);
    QFETCH(int, documentMarks);
    QFETCH(int, photoMarks);
    // Only station 1, at (100, 50), has documents, photos and selection; station 2 is an
    // unselected neighbour 500 units west.
    place({ { 1, 1, 1, 100, 50, displayed }, { 2, 1, 1, -400, 0, true } });
    m_Data->m_Stations["1"].NumberOfDocuments = documents;
    m_Data->m_Stations["1"].NumberOfPhotos = photos;
    m_Data->m_Stations["1"].Selected = true;
    m_Data->m_ShowIndicators = indicators;
    rebuild();
    vtkPropCollection* overlay = m_Visual->m_OverlayProps;
    // Counts the cells of the first overlay actor with that texture, or 0 when none has it.
    auto marks = [overlay](vtkTexture* texture) {
        const QList<vtkActor*> actors = actorsWithTexture(overlay, texture);
        return actors.isEmpty() ? 0 : int(PropGeometry::of(actors.first())->GetNumberOfCells());
    };
    QCOMPARE(marks(m_App->m_SelectionDocTexture), documentMarks);
    QCOMPARE(marks(m_App->m_SelectionPicTexture), photoMarks);
    // The selected station's square, as long as it is displayed: 16 pixels to either side.
    QCOMPARE(marks(m_App->m_SelectionSquareTexture), displayed ? 1 : 0);
    if (displayed) {
        double bounds[6];
        PropGeometry::of(actorsWithTexture(overlay, m_App->m_SelectionSquareTexture).first())->GetBounds(bounds);
        // 16 p = 80 units on either side of x 100: from 20 to 180.
        QVERIFY(near(bounds[0], 100 - 16 * 5.0) && near(bounds[1], 100 + 16 * 5.0));
    }
    // Selection changes redraw only the overlay.
    vtkProp* symbols = m_Visual->m_GroupProps.value(1);
    m_Data->m_Stations["1"].Selected = false;
    m_Visual->refreshOverlay();
    QCOMPARE(marks(m_App->m_SelectionSquareTexture), 0);
    QCOMPARE(m_Visual->m_GroupProps.value(1), symbols);
}

void TestStationVisual::pickCrossAndProbeLabel()
{
    place({ { 3, 1, 1, 100, 200, true } });
    m_Data->m_Stations["3"].Selected = true;
    m_Data->m_LabelContent = 2;
    m_Data->m_LabelDisplay = 0;
    rebuild();
    vtkPropCollection* cross = m_Canvas->m_HighlightProps;
    // The id is given with leading zeros, yet it still finds station 3.
    m_Visual->highlightFeature(QStringLiteral("0003"), false);
    QCOMPARE(int(cross->GetNumberOfItems()), 1);
    auto* mark = vtkActor::SafeDownCast(cross->GetItemAsObject(0));
    QCOMPARE(mark->GetTexture(), m_App->m_SelectionCrossTexture);
    QCOMPARE(mark->GetProperty()->GetOpacity(), 0.95);
    double bounds[6];
    PropGeometry::of(mark)->GetBounds(bounds);
    // 16 p = 80 units: the cross's left edge at x 20 and its top at y 280.
    QVERIFY(near(bounds[0], 100 - 16 * 5.0) && near(bounds[3], 200 + 16 * 5.0));
    // A station the collection does not hold leaves no cross.
    m_Visual->highlightFeature(QStringLiteral("4"), false);
    QCOMPARE(int(cross->GetNumberOfItems()), 0);

    // The probe label: yellow, 16 pixels right of a selected station and 10 above it.
    vtkPropCollection* probe = m_Canvas->m_ProbeProps;
    // Display mode 0 draws no labels but still probes, as labelsByDisplayMode also expects.
    QVERIFY(m_Visual->onFeaturePicked(QStringLiteral("3")));
    QCOMPARE(int(probe->GetNumberOfItems()), 1);
    auto* label = vtkActor::SafeDownCast(probe->GetItemAsObject(0));
    double colour[3];
    label->GetProperty()->GetColor(colour);
    QCOMPARE(colour[0], 1.0);
    // Red 1 and blue 0 make the yellow that the probe label uses.
    QCOMPARE(colour[2], 0.0);
    PropGeometry::of(label)->GetBounds(bounds);
    // The left edge lies at least 16 p = 80 right of x 100, so at 180 or beyond and under 205, and
    // the top no more than 10 p = 50 above y 200.
    QVERIFY(bounds[0] >= 100 + 16 * 5.0 && bounds[0] < 100 + 21 * 5.0);
    QVERIFY(bounds[3] <= 200 + 10 * 5.0 + 1e-6 && bounds[3] > 200);
    // An id the collection lacks returns false and leaves the probe collection empty.
    QVERIFY(!m_Visual->onFeaturePicked(QStringLiteral("99")));
    QCOMPARE(int(probe->GetNumberOfItems()), 0);
}

QTEST_MAIN(TestStationVisual)
#include "tst_stationvisual.moc"
