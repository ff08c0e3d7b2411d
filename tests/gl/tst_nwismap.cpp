// NWIS layers in a shown main window: new layers from the real site dialog
// against devweb's site service (names, the empty search, usage lines),
// the visual as actor contents (depth, cells, labels, the fan, the 1500
// units cut-off, picks), the legend row, both tables, the menus, zooming,
// "Modify...", time periods, stored layers, the attribute table, the
// shapefile export read back with OGR, and a demo picture.
#include "NWISMapFixture.h"

#include "support/MenuProbe.h"
#include "support/Screenshot.h"
#include "support/ShapefileKeptCheck.h"
#include "support/ShapefileReadBack.h"

#include "framework/XFolder.h"
#include "layers/nwis/NWISDialog.h"
#include "layers/nwis/VNWIS.h"
#include "layers/nwis/XNWISPropertyTable.h"
#include "layers/nwis/XNWISSettingTable.h"
#include "layers/nwis/XNWISStationFolder.h"
#include "layers/nwis/XNWISStationItem.h"
#include "layers/nwis/XNWISSymbolCheckListItem.h"
#include "layers/nwis/XNWISWellFolder.h"
#include "layers/nwis/XNWISWellItem.h"
#include "layers/nwis/ZNWISStationData.h"
#include "layers/nwis/ZNWISWellData.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>

#include <gdal.h>
#include <ogr_core.h>

#include <vtkProperty.h>

namespace {

// The lowest x of the label geometry near the site's height, right of its centre.
double labelLeft(VNWIS* visual, const NWISSite& site)
{
    // Starts far above any real coordinate, so if no label point passes the filter the caller's
    // offset is huge and its tolerance check fails instead of passing by accident.
    double best = 1e300;
    // World units per screen pixel at the current view; the 10-pixel and half-pixel margins below
    // are scaled by it so the filter holds at any zoom.
    const double px = visual->pixelScale();
    // The labels test treats this collection as the label props: when it is empty, no label is
    // drawn.
    for (int i = 0; i < visual->m_FourthProps->GetNumberOfItems(); ++i) {
        // Props without geometry give a null pointer, and the loop condition then skips them.
        vtkPolyData* text = envGeometry(vtkProp::SafeDownCast(visual->m_FourthProps->GetItemAsObject(i)));
        for (vtkIdType p = 0; text && p < text->GetNumberOfPoints(); ++p) {
            double point[3];
            text->GetPoint(p, point);
            // Keeps points within 10 pixels of the site's height and no more than half a pixel
            // left of its centre. For example, with 2 units per pixel and a site at (100, 50),
            // only points with y between 30 and 70 and x above 99 count, and the smallest such x
            // is returned.
            if (std::fabs(point[1] - site.m_DisplayY) < 10 * px && point[0] > site.m_DisplayX - 0.5 * px
                && point[0] < best)
                best = point[0];
        }
    }
    return best;
}

} // namespace

// QtTest runs each private slot as a test. The fixture base supplies the window, the site service,
// the layer helpers and the prompt, URL and usage-log recorders used below.
class TestNWISMap : public QObject, public NWISMapFixture
{
    Q_OBJECT
private slots:
    // QtTest calls this once before the first test, and calls cleanupTestCase once after the last.
    void initTestCase();
    // QtTest calls this before every test and calls cleanup after it, so each test gets its own
    // window.
    void init();
    void cleanup();
    void cleanupTestCase();

    void newLayersFromTheSiteSearch();
    void emptySearchKeepsTheLayer();
    void namesSkipTakenNumbers();
    void iconsAsActorContents();
    // Feeds rows of (label mode, units per pixel, whether a label prop is expected) to labels,
    // which runs once per row.
    void labels_data();
    void labels();
    void coincidentSitesFanOut();
    void nothingFromFifteenHundredUnitsPerPixel();
    void legendRow();
    void picksAndActivation();
    void settingTable();
    void propertyTable();
    void menus();
    void zooming();
    void modifyDropsSites();
    void timePeriodRedrawsCheckedLayers();
    void storedLayersComeBack();
    void attributeTable();
    void shapefile();
    void shapefileEdgeCases();
    void demoScreenshot();

private:
    // Five wells: two on the valley's middle, one 10 m and one 2 km east,
    // one 5 km north.
    XNWISItem* addFiveWells();
};

void TestNWISMap::initTestCase()
{
    // Runs once, so the fixture and its site service are shared by all tests; stopNWISFixture
    // undoes it at the end.
    startNWISFixture();
}

void TestNWISMap::init()
{
    // A fresh window per test keeps folders empty at the start. That is why every test's first
    // layer is expected to be named "Collection #1".
    openNWISWindow();
}

void TestNWISMap::cleanup()
{
    closeWindow();
}

void TestNWISMap::cleanupTestCase()
{
    stopNWISFixture();
}

XNWISItem* TestNWISMap::addFiveWells()
{
    // nwisSite takes an id, a name and an east and north offset in metres. A and B share one spot
    // so they can fan out, C is 10 m from them, and D and E are far enough away to leave the view
    // at close zooms.
    return addLayer(wellFolder(),
        { nwisSite(QStringLiteral("385700121420001"), QStringLiteral("Well A"), 0, 0),
            nwisSite(QStringLiteral("385700121420002"), QStringLiteral("Well B"), 0, 0),
            nwisSite(QStringLiteral("385700121420003"), QStringLiteral("Well C"), 10, 0),
            nwisSite(QStringLiteral("385700121420004"), QStringLiteral("Well D"), 2000, 0),
            nwisSite(QStringLiteral("385700121420005"), QStringLiteral("Well E"), 0, 5000) });
}

void TestNWISMap::newLayersFromTheSiteSearch()
{
    // The usage log outlives a test, so the counts are read first and each check below compares
    // against them as a difference.
    const int wellLines = usageLines(QStringLiteral("XNWISWellFolder::AddXItem")).size();
    const int stationLines = usageLines(QStringLiteral("XNWISStationFolder::AddXItem")).size();
    // The second argument chooses whether the search finds sites: with false the layer ends up
    // empty, as the next test shows.
    XNWISItem* wells = addBySearch(wellFolder(), true);
    QVERIFY(wells);
    // 126 is the type of a well layer, 127 of a station layer, and 125 of the legend row under
    // either.
    QCOMPARE(wells->type(), 126);
    QCOMPARE(wells->text(0), QStringLiteral("Collection #1"));
    // The sites come from the fixture's site service, and every one of them starts displayed.
    QVERIFY(wells->m_NWISData->m_Sites.size() > 10);
    QCOMPARE(wells->m_NWISData->DisplayedSiteCount(), wells->m_NWISData->m_Sites.size());
    // A new layer becomes the current item, and the setting and property docks switch to its
    // tables.
    QCOMPARE(m_Service.app->m_ObjectList->currentItem(), wells);
    QVERIFY(wells->isChecked() && wells->isExpanded());
    QCOMPARE(wells->childCount(), 1);
    QCOMPARE(wells->child(0)->text(0), QStringLiteral("Wells"));
    QCOMPARE(static_cast<XItem*>(wells->child(0))->type(), 125);
    QCOMPARE(m_Service.app->m_SettingDockWindow->m_CurrentTable, wells->m_SettingTable);
    QCOMPARE(m_Service.app->m_PropertyDockWindow->m_CurrentTable, wells->m_PropertyTable);
    // Each addition writes exactly one usage line.
    QCOMPARE(usageLines(QStringLiteral("XNWISWellFolder::AddXItem")).size(), wellLines + 1);

    // Station layers are numbered apart from well layers, so this one is also "Collection #1".
    XNWISItem* stations = addBySearch(stationFolder(), true);
    QVERIFY(stations);
    QCOMPARE(stations->type(), 127);
    QCOMPARE(stations->text(0), QStringLiteral("Collection #1"));
    QCOMPARE(stations->child(0)->text(0), QStringLiteral("Stations"));
    QCOMPARE(stations->m_NWISData->m_SiteKind, int(ZNWISData::Stations));
    QCOMPARE(usageLines(QStringLiteral("XNWISStationFolder::AddXItem")).size(), stationLines + 1);

    // A cancelled search leaves nothing and logs nothing.
    QVERIFY(!addBySearch(wellFolder(), false, true));
    // Only the layer added earlier remains under the folder.
    QCOMPARE(wellFolder()->childCount(), 1);
    QCOMPARE(usageLines(QStringLiteral("XNWISWellFolder::AddXItem")).size(), wellLines + 1);
}

void TestNWISMap::emptySearchKeepsTheLayer()
{
    // Read before the search so the check below counts only this addition.
    const int logged = usageLines(QStringLiteral("XNWISStationFolder::AddXItem")).size();
    PromptRecorder prompts;
    XNWISItem* item = addBySearch(stationFolder(), false);
    // An empty result still creates and keeps the layer; the user gets one prompt and the addition
    // is still logged.
    QVERIFY(item && item->m_Created);
    QCOMPARE(prompts.texts(), QStringList { QStringLiteral("Could not find any data within the selected area.") });
    QCOMPARE(item->text(0), QStringLiteral("Collection #1"));
    QVERIFY(item->m_NWISData->m_Sites.isEmpty());
    // With no sites, no actor is built.
    QCOMPARE(item->m_NWISVisual->m_ActorCount, 0);
    QCOMPARE(usageLines(QStringLiteral("XNWISStationFolder::AddXItem")).size(), logged + 1);
}

void TestNWISMap::namesSkipTakenNumbers()
{
    PromptRecorder prompts;
    // The recorder catches any prompt the additions raise, so nothing blocks the test.
    XNWISItem* first = addLayer(wellFolder(), {});
    XNWISItem* second = addLayer(wellFolder(), {});
    XNWISItem* third = addLayer(wellFolder(), {});
    QCOMPARE(first->text(0), QStringLiteral("Collection #1"));
    QCOMPARE(second->text(0), QStringLiteral("Collection #2"));
    // Renaming the third layer frees "#3". Both the item text and the data name are set, so the
    // check does not depend on which one the numbering reads.
    third->setText(0, QStringLiteral("Collection #4"));
    third->m_NWISData->m_Name = QStringLiteral("Collection #4");
    // The next number comes after the highest one taken (4), so the freed 3 is not reused.
    QCOMPARE(addLayer(wellFolder(), {})->text(0), QStringLiteral("Collection #5"));
}

void TestNWISMap::iconsAsActorContents()
{
    XNWISItem* item = addFiveWells();
    ZNWISData& data = *item->m_NWISData;
    // viewSite centres the view on a site at the given units per pixel. At 20, all five wells are
    // in view.
    viewSite(item, QStringLiteral("385700121420001"), 20.0);
    VNWIS* visual = item->m_NWISVisual;
    // One icon actor: a 16-pixel quad per site in view at z -20000, the well picture.
    QCOMPARE(visual->m_ActorCount, 1);
    QCOMPARE(int(visual->m_MainProps->GetNumberOfItems()), 1);
    vtkPolyData* icons = envGeometry(visual->m_Actors[0]);
    // One cell per site in view, so all five wells count.
    QCOMPARE(int(icons->GetNumberOfCells()), 5);
    double point[3];
    icons->GetPoint(0, point);
    QCOMPARE(point[2], -20000.0);
    // The quad is 16 pixels wide in world units at any zoom: 16 × pixelScale.
    QVERIFY(std::fabs(squareSide(visual->m_Actors[0]) - 16.0 * visual->pixelScale()) < 1e-6);
    auto* actor = vtkActor::SafeDownCast(visual->m_Actors[0]);
    QCOMPARE(actor->GetTexture(), visual->m_WellTexture.Get());
    QVERIFY(actor->GetPickable());
    // Cells run over the sites in view in site-number order.
    QCOMPARE(visual->pickedFeatureId(visual->m_Actors[0], 3), QStringLiteral("385700121420004"));
    // A null actor names no site.
    QVERIFY(visual->pickedFeatureId(nullptr, 0).isEmpty());
    // A deeper layer; a site out of view gets no cell and shifts the ids.
    data.m_Layer = 2000;
    // At 1 unit per pixel around D, E (5 km north) is out of view and gets no cell.
    viewSite(item, QStringLiteral("385700121420004"), 1.0);
    icons = envGeometry(visual->m_Actors[0]);
    icons->GetPoint(0, point);
    QCOMPARE(point[2], -40000.0);
    QVERIFY(!data.m_Sites[QStringLiteral("385700121420005")].m_InView);
    // Fewer than four sites are in view now, so no cell 3 exists and its pick is empty.
    QCOMPARE(visual->pickedFeatureId(visual->m_Actors[0], 3), QString());
    // No site in view: an old actor's pick names no site.
    vtkProp* old = visual->m_Actors[0];
    // Jumps away from all five wells. The actor kept from before must not report a stale site.
    m_Service.app->m_Canvas->jumpTo(0.0, 0.0, 1000.0);
    QVERIFY(visual->pickedFeatureId(old, 0).isEmpty());
    // A station layer draws the gauge picture.
    XNWISItem* stations = addLayer(stationFolder(), { nwisSite(QStringLiteral("11447650"), QStringLiteral("River"), 0, 0) });
    viewSite(stations, QStringLiteral("11447650"), 20.0);
    // Station layers texture their icons with the flow picture, not the well one.
    QCOMPARE(vtkActor::SafeDownCast(stations->m_NWISVisual->m_Actors[0])->GetTexture(),
        stations->m_NWISVisual->m_FlowTexture.Get());
}

void TestNWISMap::labels_data()
{
    // Mode numbers, as the row names show: 0 on mouse-over, 1 when zoomed in, 2 always, 3 never.
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("units");
    QTest::addColumn<bool>("drawn");
    // In mode 1, labels are drawn below 7 units per pixel: 6.9 draws and 7.0 does not.
    QTest::newRow("when zoomed in, 6.9") << 1 << 6.9 << true;
    QTest::newRow("when zoomed in, 7.0") << 1 << 7.0 << false;
    // Mode 2 draws even at 500 units per pixel.
    QTest::newRow("always, 500") << 2 << 500.0 << true;
    QTest::newRow("on mouse-over") << 0 << 2.0 << false;
    QTest::newRow("never") << 3 << 2.0 << false;
}

void TestNWISMap::labels()
{
    QFETCH(int, mode);
    QFETCH(double, units);
    QFETCH(bool, drawn);
    XNWISItem* item = addFiveWells();
    ZNWISData& data = *item->m_NWISData;
    data.m_LabelDisplay = mode;
    const QString id = QStringLiteral("385700121420004");
    viewSite(item, id, units);
    VNWIS* visual = item->m_NWISVisual;
    // Compares whether any label prop exists with the row's expectation.
    QCOMPARE(visual->m_FourthProps->GetNumberOfItems() > 0, drawn);
    // The hover label shows the name whenever labels are not "Never".
    QCOMPARE(visual->onFeaturePicked(id), mode != 3);
    // An id not in the layer gets no hover label in any mode.
    QVERIFY(!visual->onFeaturePicked(QStringLiteral("0")));
    // The position checks need drawn labels in mode 1, so only the 6.9 row goes on.
    if (!drawn || mode != 1)
        return;
    // A label starts 1 pixel right of the site's centre, 7 pixels for a selected site.
    const double px = visual->pixelScale();
    // Offset of the label's left edge from the site's drawn x. It must be about 1 pixel, within
    // 0.3 pixel; the message shows the offset in pixels if it fails.
    const double plain = labelLeft(visual, data.m_Sites[id]) - data.m_Sites[id].m_DisplayX;
    QVERIFY2(std::fabs(plain - px) < 0.3 * px, qPrintable(QString::number(plain / px)));
    data.SetSiteSelected(id, true);
    // A selection change only shows after a redraw, so the label is measured again after it.
    item->Redraw(false);
    const double selected = labelLeft(visual, data.m_Sites[id]) - data.m_Sites[id].m_DisplayX;
    QVERIFY2(std::fabs(selected - 7 * px) < 0.3 * px, qPrintable(QString::number(selected / px)));
    // Label field 0: nothing drawn, no hover label.
    data.m_LabelField = 0;
    item->Redraw(false);
    QCOMPARE(int(visual->m_FourthProps->GetNumberOfItems()), 0);
    QVERIFY(!visual->onFeaturePicked(id));
}

void TestNWISMap::coincidentSitesFanOut()
{
    XNWISItem* item = addFiveWells();
    ZNWISData& data = *item->m_NWISData;
    NWISSite& a = data.m_Sites[QStringLiteral("385700121420001")];
    NWISSite& b = data.m_Sites[QStringLiteral("385700121420002")];
    NWISSite& c = data.m_Sites[QStringLiteral("385700121420003")];
    // C 50 m east: beyond 15 pixels at 0.5 units per pixel, within them at 6.
    c.m_MapX += 40.0;
    viewSite(item, a.m_SiteID, 0.5);
    // Picking A is what fans out the coincident sites around it.
    item->FeaturePicked(a.m_SiteID, -1);
    VNWIS* visual = item->m_NWISVisual;
    const double px = visual->pixelScale();
    // Fanned sites sit on a ring of 30 pixels, in world units at this zoom.
    const double ring = 30.0 * px;
    QCOMPARE(a.m_Spread, 1.0);
    QCOMPARE(b.m_Spread, 1.0);
    // C is too far away at this zoom, so it is not spread and stays where it is.
    QCOMPARE(c.m_Spread, 0.0);
    // The expected bearings, in radians. The first is just under π/6 (30°). The second adds half a
    // turn and another 30°, giving about 240°. Bearings run clockwise from north, so x uses sin
    // and y uses cos.
    const double first = 0.5235833333333334, second = first + 6.2831853 / 2 + 0.5235987750000001;
    QVERIFY(std::fabs(a.m_DisplayX - (a.m_MapX + std::sin(first) * ring)) < 1e-6);
    QVERIFY(std::fabs(a.m_DisplayY - (a.m_MapY + std::cos(first) * ring)) < 1e-6);
    QVERIFY(std::fabs(b.m_DisplayX - (b.m_MapX + std::sin(second) * ring)) < 1e-6);
    QVERIFY(std::fabs(b.m_DisplayY - (b.m_MapY + std::cos(second) * ring)) < 1e-6);
    // About 30 and 240 degrees clockwise from north.
    QVERIFY(std::fabs(first * 180 / M_PI - 30.0) < 0.01);
    QVERIFY(std::fabs(second * 180 / M_PI - 240.0) < 0.01);
    // The leader lines: the first main actor, two white cells of width 2, not pickable.
    QCOMPARE(int(visual->m_MainProps->GetNumberOfItems()), 2);
    auto* lines = vtkActor::SafeDownCast(visual->m_MainProps->GetItemAsObject(0));
    QVERIFY(lines && !lines->GetPickable());
    // One leader line per spread site: A and B.
    QCOMPARE(int(envGeometry(lines)->GetNumberOfCells()), 2);
    QCOMPARE(lines->GetProperty()->GetLineWidth(), 2.0f);
    // The icon actor is the one kept as the first entry of m_Actors.
    QCOMPARE(visual->m_Actors[0], vtkProp::SafeDownCast(visual->m_MainProps->GetItemAsObject(1)));

    // A member beyond 20 units from the centre keeps its bearing and moves onto the ring.
    viewSite(item, a.m_SiteID, 6.0);
    item->Redraw(false);
    const double px6 = visual->pixelScale();
    QCOMPARE(c.m_Spread, 1.0);
    // Centroid of the three map positions: x = (0 + 0 + 50) / 3 ≈ 16.7 m east of A. C is then
    // about 33.3 m from it, beyond 20 units, while A and B are about 16.7 m from it.
    double cx = 0, cy = 0;
    for (const NWISSite* s : { &a, &b, &c }) {
        cx += s->m_MapX / 3;
        cy += s->m_MapY / 3;
    }
    // C keeps the bearing it has from the centroid on the map.
    QVERIFY(std::fabs(std::atan2(c.m_DisplayY - cy, c.m_DisplayX - cx) - std::atan2(c.m_MapY - cy, c.m_MapX - cx)) < 1e-9);
    // C moves onto the 30-pixel ring, measured at the new scale.
    QVERIFY(std::fabs(std::hypot(c.m_DisplayX - cx, c.m_DisplayY - cy) - 30.0 * px6) < 1e-6);

    // No fan from 7 units per pixel, nor once another layer holds the pick.
    viewSite(item, a.m_SiteID, 7.0);
    QCOMPARE(a.m_Spread, 0.0);
    QCOMPARE(a.m_DisplayX, a.m_MapX);
    // Returning to 0.5 brings the fan back, because the layer still holds the pick.
    viewSite(item, a.m_SiteID, 0.5);
    QCOMPARE(a.m_Spread, 1.0);
    XNWISItem* other = addFiveWells();
    viewSite(other, a.m_SiteID, 0.5);
    // The second layer picks the same site id, and the pick moves to that layer.
    other->FeaturePicked(a.m_SiteID, -1);
    item->Redraw(false);
    // Having lost the pick, the first layer drops its fan and its leader-line actor on redraw.
    QCOMPARE(a.m_Spread, 0.0);
    QCOMPARE(int(visual->m_MainProps->GetNumberOfItems()), 1);
}

void TestNWISMap::nothingFromFifteenHundredUnitsPerPixel()
{
    XNWISItem* item = addFiveWells();
    const QString id = QStringLiteral("385700121420001");
    // Just under the cut-off the layer still draws its icon actor and can take a pick.
    viewSite(item, id, 1499.0);
    QCOMPARE(item->m_NWISVisual->m_ActorCount, 1);
    item->FeaturePicked(id, -1);
    QCOMPARE(m_Service.app->m_SelectedItem, item->m_Visual);
    QCOMPARE(m_Service.app->m_SelectedFeatureID, id);
    // At 1500 units per pixel nothing is drawn, neither icons nor labels, and the layer's pick is
    // released.
    viewSite(item, id, 1500.0);
    QCOMPARE(item->m_NWISVisual->m_ActorCount, 0);
    QCOMPARE(int(item->m_NWISVisual->m_MainProps->GetNumberOfItems()), 0);
    QCOMPARE(int(item->m_NWISVisual->m_FourthProps->GetNumberOfItems()), 0);
    QVERIFY(!m_Service.app->m_SelectedItem);
}

void TestNWISMap::legendRow()
{
    XNWISItem* item = addFiveWells();
    ZNWISData& data = *item->m_NWISData;
    // D is selected before drawing, so the selected count can be checked across hiding and
    // showing.
    data.SetSiteSelected(QStringLiteral("385700121420004"), true);
    viewSite(item, QStringLiteral("385700121420001"), 20.0);
    auto* row = dynamic_cast<XNWISSymbolCheckListItem*>(item->child(0));
    // The legend row is the layer's first child. It starts checked, with live set and an icon in
    // its decoration.
    QVERIFY(row && row->isChecked() && row->live);
    QCOMPARE(row->data(0, Qt::DecorationRole).value<QPixmap>().isNull(), false);
    QCOMPARE(data.DisplayedSiteCount(), 5);
    // Unchecking the row hides legend class 0. Hidden sites are not counted as displayed or
    // selected, and neither icons nor overlay props remain.
    row->setChecked(false, true);
    QVERIFY(!data.m_ClassVisible[0]);
    QCOMPARE(data.DisplayedSiteCount(), 0);
    QCOMPARE(data.SelectedSiteCount(), 0);
    QCOMPARE(item->m_NWISVisual->m_ActorCount, 0);
    QCOMPARE(int(item->m_NWISVisual->m_OverlayProps->GetNumberOfItems()), 0);
    // Checking the row again restores the selection count of 1, so the selection was kept while
    // the sites were hidden.
    row->setChecked(true, true);
    QCOMPARE(data.DisplayedSiteCount(), 5);
    QCOMPARE(data.SelectedSiteCount(), 1);
    QCOMPARE(item->m_NWISVisual->m_ActorCount, 1);

    // "Hide All Items" releases the layer's pick and unchecks the row; "Show All Items" checks it.
    item->FeaturePicked(QStringLiteral("385700121420001"), -1);
    item->hideAllItems();
    QVERIFY(!row->isChecked() && !data.m_ClassVisible[0]);
    QVERIFY(!m_Service.app->m_SelectedItem);
    item->showAllItems();
    QVERIFY(row->isChecked() && data.m_ClassVisible[0]);
}

void TestNWISMap::picksAndActivation()
{
    XNWISItem* first = addFiveWells();
    XNWISItem* second = addFiveWells();
    // Spies on both signals the layer emits when a site is picked.
    QSignalSpy picked(first, &XNWISItem::FeaturePickedSignal);
    QSignalSpy pointPicked(first, &XObjectItem::PointPickedSignal);
    // The second argument (7) is passed through unchanged as the signal's second value.
    first->FeaturePicked(QStringLiteral("385700121420003"), 7);
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.at(0).at(0).toString(), QStringLiteral("385700121420003"));
    QCOMPARE(picked.at(0).at(1).toInt(), 7);
    QCOMPARE(pointPicked.count(), 1);
    QCOMPARE(first->m_PickedSiteID, QStringLiteral("385700121420003"));
    QCOMPARE(m_Service.app->m_SelectedItem, first->m_Visual);
    QCOMPARE(m_Service.app->m_ObjectList->currentItem(), first);
    // An empty id only makes the layer current.
    first->FeaturePicked(QString(), -1);
    QCOMPARE(picked.count(), 1);
    QCOMPARE(first->m_PickedSiteID, QStringLiteral("385700121420003"));

    // Clicking another layer hands it the pick (its own last site: none) and its tables.
    second->OnClicked();
    QCOMPARE(m_Service.app->m_SelectedItem, second->m_Visual);
    QVERIFY(m_Service.app->m_SelectedFeatureID.isEmpty());
    QCOMPARE(m_Service.app->m_SettingDockWindow->m_CurrentTable, second->m_SettingTable);
    // Clicking the first layer again restores its own last pick (C).
    first->OnClicked();
    QCOMPARE(m_Service.app->m_SelectedFeatureID, QStringLiteral("385700121420003"));
    // An unchecked layer only clears the pick; hiding a layer releases its pick.
    second->setChecked(false, true);
    // Clicking an unchecked layer does not select it; the selection is simply cleared.
    second->OnClicked();
    QVERIFY(!m_Service.app->m_SelectedItem);
    first->OnClicked();
    QCOMPARE(m_Service.app->m_SelectedItem, first->m_Visual);
    // Unchecking the layer that holds the pick releases it and marks its data as not drawn.
    // Checking it again draws it again.
    first->setChecked(false, true);
    QVERIFY(!m_Service.app->m_SelectedItem);
    QVERIFY(!first->m_Data->m_Drawn);
    first->setChecked(true, true);
    QVERIFY(first->m_Data->m_Drawn);
}

void TestNWISMap::settingTable()
{
    PromptRecorder prompts;
    XNWISItem* item = addFiveWells();
    ZNWISData& data = *item->m_NWISData;
    // B is selected so the selected-sites row reads 1.
    data.SetSiteSelected(QStringLiteral("385700121420002"), true);
    // Rebuilds the table so it shows the current counts.
    item->refreshSettingTable();
    auto* table = qobject_cast<XNWISSettingTable*>(item->m_SettingTable);
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 14);
    // "Opacity" appears twice: row 4 belongs to General and row 8 to the On-map Legend section
    // (rows 7 to 10).
    const QStringList captions { "General", "Name", "Label", "Display Label", "Opacity", "Layer", "On-map Legend",
        "Visible", "Opacity", "Width", "Reset Legend", "Additional Information", "Number of displayed sites",
        "Number of selected sites" };
    for (int row = 0; row < 14; ++row)
        QCOMPARE(table->item(row, 0)->text(), captions.at(row));
    QCOMPARE(table->item(12, 1)->text(), QStringLiteral("5"));
    QCOMPARE(table->item(13, 1)->text(), QStringLiteral("1"));
    auto* label = qobject_cast<XComboBox*>(table->cellWidget(2, 1));
    // The label field combo holds three entries, and index 2 is the site id.
    QCOMPARE(label->count(), 3);
    QCOMPARE(label->itemText(2), QStringLiteral("Site ID"));

    // A blank name is refused; blanks around and inside a name are kept as typed.
    table->item(1, 1)->setText(QStringLiteral("   "));
    QCOMPARE(prompts.texts(), QStringList { QStringLiteral("The name of the object may not be blank.\n\n") });
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("Collection #1"));
    // The spy starts after the refused name, so it counts only the accepted rename.
    QSignalSpy renamed(table, &XNWISSettingTable::NameChanged);
    table->item(1, 1)->setText(QStringLiteral(" USGS  wells "));
    QCOMPARE(item->text(0), QStringLiteral(" USGS  wells "));
    QCOMPARE(data.m_Name, QStringLiteral(" USGS  wells "));
    QCOMPARE(renamed.count(), 1);
    // The signal carries the name as it was before the change.
    QCOMPARE(renamed.at(0).at(0).toString(), QStringLiteral("Collection #1"));

    // An unchanged label does not redraw; a change and the opacity do. A redraw shows as the
    // display position following a moved map position.
    viewSite(item, QStringLiteral("385700121420001"), 20.0);
    NWISSite& moved = data.m_Sites[QStringLiteral("385700121420004")];
    // Returns whether the display x had caught up with the moved map x, which shows a redraw
    // happened. It then moves the map x again, so the next call needs a new redraw to return true.
    auto redrawn = [&moved]() {
        const bool followed = moved.m_DisplayX == moved.m_MapX;
        moved.m_MapX += 1.0;
        return followed;
    };
    // The first move. It is made after viewSite, so only a later redraw can follow it.
    moved.m_MapX += 1.0;
    QCOMPARE(label->currentIndex(), data.m_LabelField);
    // The combo still holds the data's value, so this change redraws nothing.
    emit table->cellChanged(2, 1);
    QVERIFY(!redrawn());
    // The combo change alone updates the data's label field and redraws, without cellChanged being
    // emitted.
    label->setCurrentIndex(2);
    QCOMPARE(data.m_LabelField, 2);
    QVERIFY(redrawn());
    auto* opacity = qobject_cast<XSliderControl*>(table->cellWidget(4, 1));
    // Setting the opacity to the value it already has still redraws once cellChanged is emitted.
    opacity->setValue(float(data.m_Opacity));
    emit table->cellChanged(4, 1);
    QVERIFY(redrawn());
    auto* layer = qobject_cast<XSliderControl*>(table->cellWidget(5, 1));
    // The layer slider's value is stored as the data's layer.
    layer->setValue(1500);
    emit table->cellChanged(5, 1);
    QCOMPARE(data.m_Layer, 1500);

    // "Reset" puts 85 and 20 back; a width from 20 to 40 doubles the legend's x; from 0 it stays.
    LogoData& legend = data.m_Legend;
    auto* width = qobject_cast<XSliderControl*>(table->cellWidget(9, 1));
    // A width away from the default, so the reset's effect can be seen.
    width->setValue(70);
    // Row 10 is "Reset Legend". It puts the legend opacity back to 85 and its width to 20.
    qobject_cast<XPushButton*>(table->cellWidget(10, 1))->click();
    QCOMPARE(int(qobject_cast<XSliderControl*>(table->cellWidget(8, 1))->value()), 85);
    QCOMPARE(int(width->value()), 20);
    // Going from width 20 to 40 scales the legend's x size by 40 / 20 = 2.
    const double before = legend.m_Size.x;
    width->setValue(40);
    emit table->cellChanged(9, 1);
    QCOMPARE(legend.m_Size.x, 2 * before);
    // With a stored width of 0, a new width of 30 leaves the x size as it was and finite.
    legend.m_WidthSetting = 0;
    width->setValue(30);
    emit table->cellChanged(9, 1);
    QCOMPARE(legend.m_Size.x, 2 * before);
    QVERIFY(std::isfinite(legend.m_Size.x));

    // "On-map Legend" folds rows 7 to 10 only; "Additional Information" rows 12 and 13.
    table->CellClicked(6, 0);
    for (int row = 7; row <= 10; ++row)
        QVERIFY(table->isRowHidden(row));
    QVERIFY(!table->isRowHidden(11) && !table->isRowHidden(12) && !table->isRowHidden(13));
    table->CellClicked(11, 0);
    QVERIFY(table->isRowHidden(12) && table->isRowHidden(13));
    // Both folds are kept in the data's section flags, which a new table can read back.
    QVERIFY(!data.m_SectionExpanded[5] && !data.m_SectionExpanded[6]);
    // Row 0 folds the whole General section.
    table->CellClicked(0, 0);
    QVERIFY(!data.m_GeneralExpanded && table->isRowHidden(1) && table->isRowHidden(5));
}

void TestNWISMap::propertyTable()
{
    // Records the URLs the table asks to open, so no browser starts.
    UrlRecorder opened;
    XNWISItem* item = addFiveWells();
    ZNWISData& data = *item->m_NWISData;
    // A latitude with seven decimals, to check the six-decimal display: 38.1234566 shows as
    // 38.123457.
    data.m_Sites[QStringLiteral("385700121420001")].m_Latitude = 38.1234566;
    auto* table = qobject_cast<XNWISPropertyTable*>(item->m_PropertyTable);
    QVERIFY(table);
    // Only the header before a pick; a click on it then opens nothing.
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Site Data"));
    table->CellClicked(1, 1);
    QVERIFY(opened.urls.isEmpty());

    // Picking a site fills the header and four rows: the name, then the id, then the latitude as
    // read-only text.
    item->FeaturePicked(QStringLiteral("385700121420001"), -1);
    QCOMPARE(table->rowCount(), 5);
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("Well A"));
    QCOMPARE(table->item(2, 1)->text(), QStringLiteral("385700121420001"));
    QCOMPARE(table->item(3, 1)->text(), QStringLiteral("38.123457"));
    QVERIFY(!table->item(3, 1)->flags().testFlag(Qt::ItemIsEditable));
    // Clicking the name opens the site's inventory page. The host and port come from the fixture's
    // settings.
    table->CellClicked(1, 1);
    QCOMPARE(opened.urls.size(), 1);
    QCOMPARE(opened.urls.at(0).toString(),
        QStringLiteral("http://127.0.0.1:9/nwis/inventory/?agency_cd=USGS&site_no=385700121420001"));

    // A site number with "&" and "#" stays one value of the query.
    NWISSite odd = nwisSite(QStringLiteral("12&x=1#y"), QStringLiteral("Odd"), 0, 100);
    data.m_Sites.insert(odd.m_SiteID, odd);
    // showSite fills the table for a site without a pick.
    table->showSite(odd.m_SiteID);
    table->CellClicked(1, 1);
    QCOMPARE(opened.urls.size(), 2);
    QCOMPARE(opened.urls.at(1).host(), QStringLiteral("127.0.0.1"));
    QCOMPARE(opened.urls.at(1).path(), QStringLiteral("/nwis/inventory/"));
    QCOMPARE(QUrlQuery(opened.urls.at(1)).queryItemValue(QStringLiteral("site_no"), QUrl::FullyDecoded), odd.m_SiteID);

    // Collapsed: the rows hide; a layer saved collapsed shows it so in a new table.
    table->CellClicked(0, 0);
    QVERIFY(!data.m_SiteDataExpanded);
    for (int row = 1; row < 5; ++row)
        QVERIFY(table->isRowHidden(row));
    // A new table over the same layer reads the stored flag, so it shows the header with its rows
    // hidden.
    XNWISPropertyTable fresh(item, nullptr);
    fresh.showSite(QStringLiteral("385700121420002"));
    QCOMPARE(fresh.rowCount(), 5);
    QVERIFY(fresh.isRowHidden(1) && !fresh.isRowHidden(0));

    // An unknown site leaves the table without contents.
    table->showSite(QStringLiteral("999"));
    QCOMPARE(table->rowCount(), 0);
}

void TestNWISMap::menus()
{
    // Captures the entries of the context menu while it is open. The strings use "-" for
    // separators and add " (off)" to entries that cannot be used now.
    auto menuOf = [](XItem* node) {
        QStringList lines;
        MenuProbe::whileOpen([&lines](QMenu* menu) { lines = MenuProbe::describe(menu); });
        node->contextMenu();
        return lines;
    };
    XNWISSiteFolder* folder = stationFolder();
    // An empty folder offers only "Add...".
    QCOMPARE(menuOf(folder), QStringList { QStringLiteral("Add...") });
    XNWISItem* first = addLayer(folder, { nwisSite(QStringLiteral("11447650"), QStringLiteral("River"), 0, 0) });
    XNWISItem* second = addLayer(folder, { nwisSite(QStringLiteral("11447651"), QStringLiteral("Creek"), 0, 0) });
    // While loading, the folder menu adds a separator and the show and hide entries; outside
    // loading it has six lines.
    m_Service.app->m_Loading = true;
    QCOMPARE(menuOf(folder), QStringList({ "Add...", "-", "Show All Items", "Hide All Items" }));
    m_Service.app->m_Loading = false;
    QCOMPARE(menuOf(folder).size(), 6);

    const QStringList lead { "Open Attribute Table", "Export Station Data", "Export Stations to Shapefile", "-",
        "Zoom to All Stations", "Zoom to Selected Stations (off)", "-", "Modify...", "-", "Remove Item", "-" };
    // The lines are the same for both layers except the move entry: the first can only move down,
    // the last only up.
    QCOMPARE(menuOf(first), lead + QStringList { "Move Down" });
    QCOMPARE(menuOf(second), lead + QStringList { "Move Up" });
    // Selecting a site makes "Zoom to Selected Stations" usable.
    first->m_NWISData->SetSiteSelected(QStringLiteral("11447650"), true);
    QVERIFY(menuOf(first).contains(QStringLiteral("Zoom to Selected Stations")));
    // Unchecked: neither the table nor the zooms.
    first->setChecked(false, true);
    const QStringList off = menuOf(first);
    QVERIFY(off.contains(QStringLiteral("Open Attribute Table (off)")));
    QVERIFY(off.contains(QStringLiteral("Zoom to All Stations (off)")));
    QVERIFY(off.contains(QStringLiteral("Zoom to Selected Stations (off)")));
    // Wells use their words.
    XNWISItem* wells = addFiveWells();
    QVERIFY(menuOf(wells).contains(QStringLiteral("Export Wells to Shapefile")));
    QVERIFY(menuOf(wells).contains(QStringLiteral("Export Well Data")));
}

void TestNWISMap::zooming()
{
    XNWISItem* item = addLayer(wellFolder(), { nwisSite(QStringLiteral("385700121420009"), QStringLiteral("Lone"), 0, 0) });
    const NWISSite site = item->m_NWISData->m_Sites.first();
    XCanvas3D* canvas = m_Service.app->m_Canvas;
    viewSite(item, site.m_SiteID, 50.0);
    double before[3];
    canvas->m_Camera->GetFocalPoint(before);
    // Nothing selected: no flight, but the project is marked.
    m_Service.app->m_Modified = false;
    // Nothing is selected, so the camera stays, yet the project is still marked as modified.
    item->ZoomToSelectedLocations();
    QVERIFY(m_Service.app->m_Modified);
    double focal[3];
    canvas->m_Camera->GetFocalPoint(focal);
    QCOMPARE(focal[0], before[0]);
    // Starts far away so the zoom to all sites has to move the camera.
    canvas->jumpTo(0.0, 0.0, 100000.0);
    item->ZoomToAllLocations();
    canvas->m_Camera->GetFocalPoint(focal);
    QVERIFY(std::fabs(focal[0] - site.m_DisplayX) < 1.0 && std::fabs(focal[1] - site.m_DisplayY) < 1.0);
    // A single site gets a 1000-unit extent plus 10%, fitted to the tighter of the two view
    // ratios. For example, with 2 and 1.5 width and height per scale, the scale is max(500, 666.7)
    // × 1.1 ≈ 733.3.
    const double expected
        = std::max(1000.0 / m_Service.app->m_ViewWidthPerScale, 1000.0 / m_Service.app->m_ViewHeightPerScale) * 1.1;
    QVERIFY(std::fabs(canvas->m_Camera->GetParallelScale() - expected) < 1e-6 * expected);
}

void TestNWISMap::modifyDropsSites()
{
    XNWISItem* item = addFiveWells();
    ZNWISData& data = *item->m_NWISData;
    viewSite(item, QStringLiteral("385700121420004"), 20.0);
    // A is picked, so dropping it must also release the pick.
    item->FeaturePicked(QStringLiteral("385700121420001"), -1);
    QString title;
    // Rows of sites A and B leave the dialog's list; the dialog accepted.
    answerDialog([&title](NWISDialog* dialog) {
            title = dialog->windowTitle();
            QTableWidget* list = dialog->table_displayedWells;
            // Multi-selection lets each selectRow add to the selection instead of replacing it.
            list->setSelectionMode(QAbstractItemView::MultiSelection);
            for (int row = 0; row < list->rowCount(); ++row) {
                // Ids end in 01 and 02 only for A and B.
                const QString id = list->item(row, 0)->text().trimmed();
                if (id.endsWith(QLatin1String("01")) || id.endsWith(QLatin1String("02")))
                    list->selectRow(row);
            }
            dialog->removeClicked();
            dialog->pbOK->click();
    });
    item->Modify();
    QCOMPARE(title, QStringLiteral("NWIS - Wells"));
    // The three remaining sites stay in id order.
    QCOMPARE(data.m_Sites.keys(),
        QStringList({ "385700121420003", "385700121420004", "385700121420005" }));
    // The pick on a dropped site went with it; the map and the counts follow.
    QVERIFY(!m_Service.app->m_SelectedItem);
    QVERIFY(item->m_PickedSiteID.isEmpty());
    // The property table is read through its rowCount property; dropping the picked site leaves it
    // empty.
    QCOMPARE(item->m_PropertyTable->property("rowCount").toInt(), 0);
    // Only the three remaining sites get cells, and the setting table's displayed count (row 12)
    // follows.
    QCOMPARE(int(envGeometry(item->m_NWISVisual->m_Actors[0])->GetNumberOfCells()), 3);
    QCOMPARE(qobject_cast<XNWISSettingTable*>(item->m_SettingTable)->item(12, 1)->text(), QStringLiteral("3"));

    // A cancelled dialog changes nothing.
    answerDialog([](NWISDialog* dialog) {
        // Removing everything and then cancelling keeps all three sites.
        dialog->removeAllClicked();
        dialog->pbCancel->click();
    });
    item->Modify();
    QCOMPARE(data.m_Sites.size(), 3);
}

void TestNWISMap::timePeriodRedrawsCheckedLayers()
{
    XNWISItem* shown = addFiveWells();
    XNWISItem* hidden = addFiveWells();
    viewSite(shown, QStringLiteral("385700121420001"), 20.0);
    // The hidden layer is drawn once first, so its display position exists before the map position
    // moves.
    hidden->Redraw(false);
    hidden->setChecked(false, true);
    // A redraw shows as the display position following a moved map position.
    NWISSite& a = shown->m_NWISData->m_Sites[QStringLiteral("385700121420001")];
    NWISSite& b = hidden->m_NWISData->m_Sites[QStringLiteral("385700121420001")];
    a.m_MapX += 1.0;
    b.m_MapX += 1.0;
    // A new time period redraws only checked layers: the shown layer's display x follows its map
    // x, the hidden layer's does not.
    wellFolder()->setTimePeriod(1);
    QCOMPARE(a.m_DisplayX, a.m_MapX);
    QVERIFY(b.m_DisplayX != b.m_MapX);
}

void TestNWISMap::storedLayersComeBack()
{
    // Writes a layer's data with the project stream version, as a project save would.
    auto block = [](XNWISItem* layer) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(ZObjectData::StreamVersion);
        layer->m_NWISData->write(out);
        return bytes;
    };
    // Reads a block back through the object list as if a project were being opened. It returns the
    // new child at the old child count, or null if no layer was added.
    auto reopen = [this](const QByteArray& bytes) -> XNWISWellItem* {
        const int before = wellFolder()->childCount();
        QDataStream in(bytes);
        const QString type = openBlock(in);
        m_Service.app->m_OpeningProject = true;
        m_Service.app->m_ObjectList->addObject(type, in);
        m_Service.app->m_OpeningProject = false;
        if (wellFolder()->childCount() == before)
            return nullptr;
        return dynamic_cast<XNWISWellItem*>(wellFolder()->child(before));
    };
    XNWISItem* item = addFiveWells();
    ZNWISData& data = *item->m_NWISData;
    // The block is saved with the legend row unchecked, the layer collapsed and the layer
    // unchecked, to check each of these comes back.
    static_cast<XItem*>(item->child(0))->setChecked(false, true);
    item->setExpanded(false);
    data.m_ItemExpanded = false;
    item->setChecked(false, true);
    const QByteArray bytes = block(item);
    // The layer is deleted so the folder is empty again and the reopened layer becomes its first
    // child.
    delete item;

    XNWISWellItem* again = reopen(bytes);
    QVERIFY(again);
    QCOMPARE(again->text(0), QStringLiteral("Collection #1"));
    QVERIFY(!again->isChecked() && !again->isExpanded());
    // The on-map legend was not visible when saved, so no legend widget is made.
    QVERIFY(!again->m_LegendWidget);
    QCOMPARE(again->m_DataKey, again->m_NWISData->m_GuidKey);
    // The legend row comes back unchecked without side effects: its sites hidden, the row live.
    auto* row = dynamic_cast<XNWISSymbolCheckListItem*>(again->child(0));
    // Although unchecked, the legend row is live and its five sites are kept but not displayed.
    QVERIFY(row && !row->isChecked() && row->live);
    QCOMPARE(again->m_NWISData->DisplayedSiteCount(), 0);
    QCOMPARE(again->m_NWISData->m_Sites.size(), 5);
    // Writing the reopened layer gives the same bytes as the stored block, so nothing changed on
    // the way back.
    QCOMPARE(block(again), bytes);

    // A layer saved with its on-map legend shown, checked and expanded, comes back so.
    again->setChecked(true, true);
    again->setExpanded(true);
    again->m_NWISData->m_ItemExpanded = true;
    // Turning the on-map legend on is what makes the widget and its representation come back.
    again->m_NWISData->m_Legend.m_Visible = true;
    const QByteArray shown = block(again);
    delete again;
    XNWISWellItem* third = reopen(shown);
    QVERIFY(third && third->isChecked() && third->isExpanded());
    QVERIFY(third->m_LegendWidget && third->m_LegendRepresentation);

    // A damaged block makes no layer.
    QVERIFY(!reopen(bytes.left(bytes.size() / 2)));
    QCOMPARE(wellFolder()->childCount(), 1);
}

void TestNWISMap::attributeTable()
{
    XNWISItem* item = addFiveWells();
    // Read before the opens so the check counts only this test's lines.
    const int logged = usageLines(QStringLiteral("XNWISItem::OpenAttributeTable")).size();
    item->FeaturePicked(QStringLiteral("385700121420003"), -1);
    item->OpenAttributeTableSlot();
    // Opening shows the attribute dialog, titled with the layer name.
    AttributeTableDialog* dialog = item->m_AttributeTableDialog;
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("NWIS Site Attributes [Collection #1]"));
    // A second open reuses the same dialog, but it is still logged, so the count rises by 2.
    item->OpenAttributeTableSlot();
    QCOMPARE(item->m_AttributeTableDialog.data(), dialog);
    QCOMPARE(usageLines(QStringLiteral("XNWISItem::OpenAttributeTable")).size(), logged + 2);
}

void TestNWISMap::shapefile()
{
    XNWISItem* item = addFiveWells();
    ZNWISData& data = *item->m_NWISData;
    // A 300-character name, to check how long text is cut.
    const QString longName = QString(300, QLatin1Char('n'));
    data.m_Sites[QStringLiteral("385700121420005")].m_SiteName = longName;
    data.SetSiteSelected(QStringLiteral("385700121420003"), true);
    // At 0.5 units per pixel, picking A fans out A and B, so B's drawn position differs from its
    // map position.
    viewSite(item, QStringLiteral("385700121420001"), 0.5);
    item->FeaturePicked(QStringLiteral("385700121420001"), -1);
    const NWISSite spread = data.m_Sites[QStringLiteral("385700121420002")];
    QCOMPARE(spread.m_Spread, 1.0);
    // A hidden legend class changes nothing: every site is written.
    static_cast<XItem*>(item->child(0))->setChecked(false, true);

    const QString folder = m_Dir.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(folder));
    // A name with an extra dot checks that only the last suffix is replaced for the side files and
    // the layer name.
    const QString path = folder + QStringLiteral("/sites.old.shp");
    {
        PromptRecorder prompts;
        // The queued path answers the save dialog, and no prompt may appear.
        prompts.fileAnswers.enqueue(path);
        item->ExportToShapefile();
        QVERIFY(prompts.texts().isEmpty());
    }
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
        QStringList({ "sites.old.cpg", "sites.old.dbf", "sites.old.prj", "sites.old.shp", "sites.old.shx" }));
    ShapefileReadBack back(path);
    QVERIFY(back.opened);
    QCOMPARE(back.layerName, QStringLiteral("sites.old"));
    // Each field is listed as name, type and width.
    QCOMPARE(back.fields,
        QStringList({ "SiteID String 20", "SiteName String 254", "Latitude Real 24", "Longitude Real 24",
            "Link String 254" }));
    QCOMPARE(back.values.size(), 5);
    for (int row = 0; row < 5; ++row)
        QCOMPARE(back.value(row, QStringLiteral("SiteID")), QStringLiteral("38570012142000%1").arg(row + 1));
    // The name is cut to 255 characters; the driver keeps 254 of them (its widest text field).
    QCOMPARE(back.value(4, QStringLiteral("SiteName")), longName.left(254));
    QCOMPARE(back.value(2, QStringLiteral("Link")),
        QStringLiteral("http://127.0.0.1:9/nwis/inventory/?agency_cd=USGS&site_no=385700121420003"));
    // A lies at the fixture's centre latitude.
    QVERIFY(std::fabs(back.value(0, QStringLiteral("Latitude")).toDouble() - NWISCentreLatitude) < 1e-9);
    // The geometry is the drawn (spread) position.
    QVERIFY(std::fabs(back.points.at(1).x() - spread.m_DisplayX) < 1e-6);
    QVERIFY(std::fabs(back.points.at(1).y() - spread.m_DisplayY) < 1e-6);
    QVERIFY(std::fabs(back.points.at(1).x() - spread.m_MapX) > 1.0);
}

void TestNWISMap::shapefileEdgeCases()
{
    // An empty layer: the five fields, no feature, and the projection file.
    PromptRecorder prompts;
    // A station layer with no sites.
    XNWISItem* empty = addLayer(stationFolder(), {});
    const QString emptyPath = m_Dir.filePath(QStringLiteral("empty.shp"));
    prompts.fileAnswers.enqueue(emptyPath);
    empty->ExportToShapefile();
    ShapefileReadBack back(emptyPath);
    QVERIFY(back.opened);
    QCOMPARE(back.fields.size(), 5);
    QVERIFY(back.values.isEmpty());
    QVERIFY(QFileInfo::exists(m_Dir.filePath(QStringLiteral("empty.prj"))));
    // A cancelled file dialog writes nothing.
    prompts.fileAnswers.enqueue(QString());
    empty->ExportToShapefile();

    // A failing write leaves the old shapefile as it was.
    XNWISItem* item = addFiveWells();
    // The helper gets the prompts, the folder, the export to run, and a lambda that drops site E
    // from the layer.
    ShapefileKeptCheck::verify(
        prompts, m_Dir.path(), [item] { item->ExportToShapefile(); },
        [item] { item->m_NWISData->m_Sites.remove(QStringLiteral("385700121420005")); });
}

void TestNWISMap::demoScreenshot()
{
    XNWISItem* wells = addBySearch(wellFolder(), true);
    XNWISItem* stations = addBySearch(stationFolder(), true);
    QVERIFY(wells && stations);
    QVERIFY(!stations->m_NWISData->m_Sites.isEmpty());
    // The well nearest to a station, with two wells moved beside it, so that picking it fans the
    // three out next to the station; well names always shown.
    ZNWISData& data = *wells->m_NWISData;
    // Mode 2 means the labels are always drawn.
    data.m_LabelDisplay = 2;
    const NWISSite* station = nullptr;
    QString nearest;
    double best = 1e300;
    // Checks every pair of well and station and keeps the closest well and its station.
    for (const NWISSite& gauge : qAsConst(stations->m_NWISData->m_Sites)) {
        for (const NWISSite& well : qAsConst(data.m_Sites)) {
            const double d = std::hypot(well.m_MapX - gauge.m_MapX, well.m_MapY - gauge.m_MapY);
            if (d < best) {
                best = d;
                station = &gauge;
                nearest = well.m_SiteID;
            }
        }
    }
    // The closest pair must be within 3 km for the picture to show both together.
    QVERIFY(station && best < 3000.0);
    NWISSite& a = data.m_Sites[nearest];
    int moved = 0;
    // Moves the first two other wells next to the nearest one, 3 and 6 units east and 2 south, so
    // that picking it fans all three out.
    for (NWISSite& b : data.m_Sites) {
        if (b.m_SiteID == nearest || moved == 2)
            continue;
        ++moved;
        b.m_MapX = a.m_MapX + 3.0 * moved;
        b.m_MapY = a.m_MapY - 2.0;
    }
    // Centres the view between the well and the station, zoomed by their distance but no closer
    // than 600.
    m_Service.app->m_Canvas->jumpTo((a.m_MapX + station->m_MapX) / 2, (a.m_MapY + station->m_MapY) / 2,
        std::max(600.0, 0.8 * best));
    stations->m_NWISData->m_LabelDisplay = 2;
    stations->Redraw(false);
    wells->OnClicked();
    // Clicking the wells layer first makes it current; the pick then fans the group out, adding
    // the leader-line actor to the icons.
    wells->FeaturePicked(nearest, -1);
    QCOMPARE(a.m_Spread, 1.0);
    QCOMPARE(int(wells->m_NWISVisual->m_MainProps->GetNumberOfItems()), 2);
    QCOMPARE(stations->m_NWISVisual->m_ActorCount, 1);
    saveScreenshot(m_Window, QStringLiteral("nwis-map.png"));
}

QTEST_MAIN(TestNWISMap)
#include "tst_nwismap.moc"
