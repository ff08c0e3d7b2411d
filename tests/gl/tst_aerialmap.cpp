// Aerial-photo layers on a shown map: the level chosen for the view, the
// order of tile requests, the budget of tiles a view may load, pruning, the
// depth of the quads, the tile events of
// the download pool, and the tree item with its tables, on the demo mosaics
// of the local data service (level 0 from the demo tile database) and on
// small mosaics in map coordinates made by the test.
#include "support/FakeHostInfo.h"
#include "support/PromptRecorder.h"
#include "support/Screenshot.h"
#include "support/WellTestService.h"

#include "support/TestPaths.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XStatusBarLabels.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "charts/XSliderControl.h"
#include "framework/XObjectList.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XSettingDockWindow.h"
#include "layers/basemaps/TransactionEndEvent.h"
#include "layers/basemaps/VMapTile.h"
#include "layers/basemaps/VTiledMap.h"
#include "layers/basemaps/XMapFolder.h"
#include "layers/basemaps/XTiledMapItem.h"
#include "layers/basemaps/XTiledMapPropertyTable.h"
#include "layers/basemaps/XTiledMapSettingTable.h"
#include "layers/basemaps/ZMapTile.h"
#include "layers/basemaps/ZTiledMapData.h"
#include "layers/wells/XStationFolder.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "service/AerialPhotoData.h"
#include "shell/FileMenu.h"
#include "shell/Mainform.h"

#include <QTemporaryDir>
#include <QTest>

#include <QVTKOpenGLNativeWidget.h>

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkMapper.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkRenderer.h>

#include <cmath>
#include <memory>

namespace {
// The valley mosaic is found by this UID among the aerial photo records the service's map table
// loads; valleyRecord compares each record's UID with it.
const QString ValleyUid = QStringLiteral("6E1F8A2B-3C4D-4E5F-8A9B-0C1D2E3F4A51");
// The demo project's coordinate system in map coordinates.
constexpr int MapSystemId = 4;

// A visual that notes the tiles it is asked for instead of fetching them.
class RecordingTiledMap : public VTiledMap
{
public:
    using VTiledMap::VTiledMap;
    // Only the tile number is kept and the level is dropped, so a test can check the order and the
    // count of requests without any download.
    void RequestTile(int tileNumber, int level) override
    {
        Q_UNUSED(level);
        requested.append(tileNumber);
    }
    // Holds the tile numbers in the order they were asked for; a test clears it before it loads
    // again.
    QList<int> requested;
};

// The area of the current view extent in map units, for example 400 by 300 gives 120000; fabs
// keeps it positive whichever way the corners come back.
double viewArea()
{
    double xmin = 0.0;
    double ymin = 0.0;
    double xmax = 0.0;
    double ymax = 0.0;
    g_AppData->GetViewExtent(&xmin, &ymin, &xmax, &ymax, true);
    return std::fabs(xmax - xmin) * std::fabs(ymax - ymin);
}

// The depth of the first point of a piece's quad.
double pieceDepth(VMapTile* piece)
{
    // Only the first prop of the piece is read, and only the z of its first point, so this reports
    // one depth per piece; a first prop that is not an actor gives 0.
    vtkCollectionSimpleIterator it;
    piece->m_MainProps->InitTraversal(it);
    auto* actor = vtkActor::SafeDownCast(piece->m_MainProps->GetNextProp(it));
    return actor ? vtkPolyData::SafeDownCast(actor->GetMapper()->GetInput())->GetPoint(0)[2] : 0.0;
}
} // namespace

// Each test gets a new shown Mainform and a new prompt recorder, while the service and its map
// table live for the whole case, so changes to the valley record carry over to later tests unless
// a test puts them back.
class TestAerialMap : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void levelHiddenAboveTheAreaRatio();
    void requestsFromTheMiddleOutwards();
    void tileBudgetOfALevel_data();
    void tileBudgetOfALevel();
    void depthOfTheQuads();
    void itemOfTheValleyMosaic();
    void pruningAndTheBackground();
    void tileEvents_data();
    void tileEvents();
    void uncheckingRaisesTheStopFlag();
    void zoomToASmallMosaic();
    void layerSliderReloadsTheTiles();
    void renamedLayerAfterSaveAndReopen();
    void valleyMosaicUnderTheWells();

private:
    // static_cast does no check, so this depends on the app's aerial photo folder being an
    // XMapFolder; init verifies that it is not null.
    XMapFolder* folder() const { return static_cast<XMapFolder*>(m_Service.app->m_AerialPhotoFolder); }
    AerialPhotoData* valleyRecord() const;
    XTiledMapItem* addMosaic(AerialPhotoData* record);
    // Waits until every tile the layer asked for is settled.
    void settle(XTiledMapItem* item);
    // A mosaic in map coordinates owned by the test.
    AerialPhotoData* testMosaic(double xll, double yll, double width, double height, int levels);
    // A tile of the level under the view's centre.
    int tileAtCentre(ZTiledMapData* store, int level);

    // Started once in initTestCase; it provides the app, the data folder and the demo records that
    // every test shares.
    WellTestService m_Service;
    FakeHostInfo m_Host;
    std::unique_ptr<Mainform> m_Window;
    std::unique_ptr<PromptRecorder> m_Prompts;
    // The mosaics made by testMosaic; cleanup deletes them after the window, and with it any item
    // that points at them, is gone.
    QList<AerialPhotoData*> m_Mosaics;
};

// The order matters: the data folder is set before the service starts, the tile database path
// comes from the started service, and the user and project ids are set before
// InitializeProjectData and the map table load, after which the valley record must exist or the
// whole case fails.
void TestAerialMap::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral("4.1.12"));
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    ZTiledMapData::setTileDatabasePath(m_Service.service.dataFolder() + QStringLiteral("/data.db"));
    m_Host.list << FakeHostInfo::interface(2, QStringLiteral("02:00:00:00:00:01"));
    UserData& user = *m_Service.app->m_UserData;
    user.m_UserID = 1;
    user.m_DatabaseID = 2;
    user.m_ProjectID = 1;
    user.m_UserName = DevService::demoUserName();
    user.m_Password = DevService::demoPassword();
    m_Service.app->InitializeProjectData();
    m_Service.app->m_DBMapTable.getAllFields();
    QVERIFY(valleyRecord());
}

// The stop flag is cleared first because the previous cleanup raised it. The window is shown and
// exposed so that the view has a size, the folder is checked up to the root so that its layers can
// draw, and UpdateViewSizePerScale runs last so that it sees the 1000 by 700 window.
void TestAerialMap::init()
{
    m_Prompts = std::make_unique<PromptRecorder>();
    m_Service.app->m_Stop = false;
    m_Window = std::make_unique<Mainform>();
    m_Window->resize(1000, 700);
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
    QVERIFY(folder());
    folder()->setCheckedUpToRoot(true);
    folder()->setChecked(true, true);
    m_Service.app->UpdateViewSizePerScale();
}

// The stop flag is raised and the tile threads are joined before the window goes, so no loading
// thread is still working on items that are being destroyed; the flag is lowered again for the
// next test.
void TestAerialMap::cleanup()
{
    m_Service.app->SetStopFlag(true);
    m_Service.app->WaitForTileThreads();
    m_Window.reset();
    m_Prompts.reset();
    qDeleteAll(m_Mosaics);
    m_Mosaics.clear();
    m_Service.app->m_Stop = false;
}

// Resets the global tile database path, the well chooser set by valleyMosaicUnderTheWells and the
// program data folder, so nothing leaks into other test programs.
void TestAerialMap::cleanupTestCase()
{
    ZTiledMapData::setTileDatabasePath(QString());
    XStationFolder::setWellChooser(XStationFolder::WellChooser());
    XUtility::setProgramDataFolder(QString());
}

// A linear search over the loaded records that returns nullptr when no record has the valley UID.
AerialPhotoData* TestAerialMap::valleyRecord() const
{
    for (AerialPhotoData* record : qAsConst(m_Service.app->m_DBMapTable.m_AerialPhotos)) {
        if (record->UID == ValleyUid)
            return record;
    }
    return nullptr;
}

// Links the record to its new item and marks it selected; itemOfTheValleyMosaic checks that
// deleting the item undoes both.
XTiledMapItem* TestAerialMap::addMosaic(AerialPhotoData* record)
{
    auto* item = new XTiledMapItem(folder(), record);
    record->Item = item;
    record->Selected = true;
    return item;
}

// Waits up to 20 seconds for the layer's pending count to reach zero, then joins the tile threads
// and delivers events that are already posted, so arrivals that were queued are handled before the
// test looks at ShownTiles.
void TestAerialMap::settle(XTiledMapItem* item)
{
    QTRY_COMPARE_WITH_TIMEOUT(item->Data->PendingTiles.load(), 0, 20000);
    m_Service.app->WaitForTileThreads();
    QCoreApplication::sendPostedEvents();
}

// The upper right corner is the lower left plus the size. The level count is set before
// ComputeResolutionLevels, which works out the levels from it, and layer 1000 is what gives the
// quad depths checked in depthOfTheQuads.
AerialPhotoData* TestAerialMap::testMosaic(double xll, double yll, double width, double height, int levels)
{
    auto* photo = new AerialPhotoData;
    photo->Name = QStringLiteral("Test mosaic");
    photo->BaseName = QStringLiteral("test_mosaic");
    photo->Path = QStringLiteral("Photos/test_mosaic.qvt");
    photo->CoordinateSystemId = MapSystemId;
    photo->XLL = xll;
    photo->YLL = yll;
    photo->XUR = xll + width;
    photo->YUR = yll + height;
    photo->Layer = 1000;
    photo->NumberOfResolutionLevels = levels;
    photo->ComputeResolutionLevels();
    m_Mosaics.append(photo);
    return photo;
}

// LevelOffsets holds the first tile number of each level, so level L's tiles run from offsets[L]
// up to offsets[L+1] minus one, and level+1 must be a valid index. The view centre is tested as a
// rectangle of zero size; -1 means no tile of that level covers it.
int TestAerialMap::tileAtCentre(ZTiledMapData* store, int level)
{
    double xmin = 0.0;
    double ymin = 0.0;
    double xmax = 0.0;
    double ymax = 0.0;
    m_Service.app->GetViewExtent(&xmin, &ymin, &xmax, &ymax, true);
    double x = (xmin + xmax) / 2.0;
    double y = (ymin + ymax) / 2.0;
    double x2 = x;
    double y2 = y;
    store->ToPhotoCoordinates(x, y, x2, y2);
    const QVector<int>& offsets = store->Photo->LevelOffsets;
    for (int tile = offsets.at(level); tile < offsets.at(level + 1); ++tile) {
        if (store->TileIntersects(level, tile, x, y, x, y))
            return tile;
    }
    return -1;
}

void TestAerialMap::levelHiddenAboveTheAreaRatio()
{
    // The view size depends on the window, so the width below is found from the measured view area
    // and not fixed.
    m_Service.app->m_Canvas->jumpTo(5000.0, 5000.0, 20000.0);
    const double view = viewArea();
    QVERIFY(view > 0.0);
    // A mosaic 1024 units high whose area is just 40 times below the view:
    // the narrowest width at which 40 times its area is not below the view.
    double width = view / 40.0 / 1024.0;
    while (width * 1024.0 * 40.0 < view)
        width = std::nextafter(width, 1e300);
    while (std::nextafter(width, 0.0) * 1024.0 * 40.0 >= view)
        width = std::nextafter(width, 0.0);
    AerialPhotoData* photo = testMosaic(0.0, 0.0, width, 1024.0, 3);
    // The mosaic is in map coordinates, so its map area is exactly width times height, with no
    // reprojection.
    QCOMPARE(photo->GetMapArea(), width * 1024.0);
    QVERIFY(photo->SelectResolutionLevel() >= 0);
    // With XLL at 0, one step off XUR makes 40 times the area fall just below the view, and the
    // level turns to -1.
    photo->XUR = std::nextafter(width, 0.0);
    QCOMPARE(photo->SelectResolutionLevel(), -1);
    // Without levels the mosaic shows level 0.
    AerialPhotoData* flat = testMosaic(0.0, 0.0, 8000.0, 8000.0, 0);
    // With no levels the offsets hold only the start of level 0.
    QCOMPARE(flat->LevelOffsets, QVector<int>{ 0 });
    QCOMPARE(flat->SelectResolutionLevel(), 0);
    // A mosaic in an unknown system cannot be measured and is not shown.
    flat->CoordinateSystemId = 77;
    QCOMPARE(flat->SelectResolutionLevel(), -1);
}

void TestAerialMap::requestsFromTheMiddleOutwards()
{
    // One column of sixteen tiles 100 high; the view's height meets ten of
    // them (tiles 3 to 12).
    AerialPhotoData* photo = testMosaic(0.0, 0.0, 100.0, 1600.0, 1);
    int columns = 0;
    int rows = 0;
    QCOMPARE(photo->GetLevelGrid(0, columns, rows), 16);
    QCOMPARE(columns, 1);
    // Centred on the middle of the column at scale 450. The list below starts at tile 8 and then
    // takes one tile below and one above in turn, 7 and 9, then 6 and 10, down to 3, which is the
    // tenth and last.
    m_Service.app->m_Canvas->jumpTo(50.0, 800.0, 450.0);
    ZTiledMapData store(photo);
    RecordingTiledMap visual(&store);
    visual.LoadLevel(0, true);
    QCOMPARE(visual.requested, QList<int>({ 8, 7, 9, 6, 10, 5, 11, 4, 12, 3 }));
    // Under the stop flag nothing is asked for.
    visual.requested.clear();
    m_Service.app->m_Stop = true;
    visual.LoadLevel(0, true);
    QVERIFY(visual.requested.isEmpty());
}

void TestAerialMap::tileBudgetOfALevel_data()
{
    // The 512 limit in the notice text puts level 2 (16 by 16 = 256 tiles) within the budget and
    // level 3 (32 by 32 = 1024) and level 8 (1024 by 1024) above it.
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("tiles");
    QTest::addColumn<bool>("loads");
    // Level L of a square mosaic has 2^(L+2) by 2^(L+2) tiles, all in view.
    QTest::newRow("level 2: 256 tiles") << 2 << 256 << true;
    QTest::newRow("level 3: 1024 tiles") << 3 << 1024 << false;
    QTest::newRow("level 8: a million tiles") << 8 << 1048576 << false;
}

void TestAerialMap::tileBudgetOfALevel()
{
    QFETCH(int, level);
    QFETCH(int, tiles);
    QFETCH(bool, loads);
    // A square mosaic of 100000 with nine levels, seen from its centre at scale 60000 so that
    // every tile of the chosen level is in the view.
    AerialPhotoData* photo = testMosaic(0.0, 0.0, 100000.0, 100000.0, 9);
    m_Service.app->m_Canvas->jumpTo(50000.0, 50000.0, 60000.0);
    ZTiledMapData store(photo);
    RecordingTiledMap visual(&store);
    visual.LoadLevel(level, true);
    // The status bar of the shown window carries the budget notice, so the visual and the window
    // are checked to agree.
    XStatusBarLabels* status = m_Window->m_StatusBarLabels;
    if (loads) {
        QCOMPARE(visual.requested.size(), tiles);
        QCOMPARE(status->noticeText(), QString());
        return;
    }
    // Over the budget no tile at all is asked for; the notice states the tile count and the same
    // text appears in the status bar.
    QVERIFY(visual.requested.isEmpty());
    const QString notice = QStringLiteral("Zoom in to see \"Test mosaic\": this view needs %1 of its tiles, more than "
                                          "the 512 a view may load.")
                               .arg(tiles);
    QCOMPARE(visual.Budget.notice(), notice);
    QCOMPARE(status->noticeText(), notice);
    // A level that fits takes the notice away.
    visual.LoadLevel(2, true);
    QCOMPARE(visual.requested.size(), 256);
    QCOMPARE(status->noticeText(), QString());
}

void TestAerialMap::depthOfTheQuads()
{
    // No request is made for level 1 or 2 tiles; they are put in the store by hand with a plain
    // green image, tile 100 at level 2 and tile 20 at level 1.
    AerialPhotoData* photo = testMosaic(0.0, 0.0, 1000.0, 500.0, 3);
    m_Service.app->m_Canvas->jumpTo(500.0, 250.0, 400.0);
    ZTiledMapData store(photo);
    VTiledMap visual(&store);
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::darkGreen);
    for (int tile : { 100, 20 }) {
        auto* mapTile = new ZMapTile(&store, tile, tile == 100 ? 2 : 1);
        ZTiledMapData::fillTileImage(image, mapTile);
        store.addTile(mapTile);
    }
    // Three pending requests for the three CreateVObject calls below; each call settles one,
    // whether or not its tile is in the store.
    store.PendingTiles = 3;
    visual.CreateVObject(100);
    visual.CreateVObject(20);
    visual.CreateVObject(21);   // not in the store: only settled
    QCOMPARE(store.PendingTiles.load(), 0);
    QCOMPARE(visual.ShownTiles.size(), 2);
    // Layer 1000: level 2 at 40 - 20000, level 1 below it.
    QCOMPARE(pieceDepth(visual.ShownTiles.value(QStringLiteral("100"))), -19960.0);
    QCOMPARE(pieceDepth(visual.ShownTiles.value(QStringLiteral("20"))), -19980.0);
    QCOMPARE(visual.m_MainProps->GetNumberOfItems(), 2);
    // A removed tile leaves no prop behind, on the map or in the store.
    QVERIFY(visual.RemoveTile(100));
    QCOMPARE(visual.m_MainProps->GetNumberOfItems(), 1);
    QVERIFY(!store.hasTile(100));
    // Under the stop flag an arrival only settles its request.
    store.PendingTiles = 1;
    m_Service.app->m_Stop = true;
    // The second arrival finds no pending request, and the count stays at zero.
    visual.CreateVObject(20);
    QCOMPARE(store.PendingTiles.load(), 0);
    visual.CreateVObject(20);
    QCOMPARE(store.PendingTiles.load(), 0);
}

void TestAerialMap::itemOfTheValleyMosaic()
{
    // Cleared first so that the test can see that adding the item marks the project modified.
    m_Service.app->m_Modified = false;
    AerialPhotoData* record = valleyRecord();
    XTiledMapItem* item = addMosaic(record);
    QVERIFY(item->m_Created);
    QCOMPARE(item->type(), 101);
    QCOMPARE(item->text(0), QStringLiteral("Valley mosaic 2019"));
    QCOMPARE(item->UID, ValleyUid);
    QVERIFY(item->isChecked());
    QVERIFY(m_Service.app->m_Modified);
    QVERIFY(item->Data->m_Drawn);
    QCOMPARE(item->Visual->m_OwnerItem, item);
    // ZoomToAerialPhoto starts the loading, and settle waits for the arrivals to finish.
    item->ZoomToAerialPhoto();
    settle(item);
    // The level-0 tiles came from the tile database, finer ones from the service.
    QVERIFY(item->Visual->ShownTiles.size() > 0);
    QVERIFY(m_Service.app->m_Renderer->GetViewProps()->GetNumberOfItems() > 0);
    // The mosaic lies in UTM zone 10: its quads are reprojected onto the
    // map, about the map rectangle of its corners (the UTM rectangle turns
    // a little on the map).
    double x1 = record->XLL;
    double y1 = record->YLL;
    double x2 = record->XUR;
    double y2 = record->YUR;
    // Both corners go through the same conversion to map coordinates, which must return 0, and the
    // quads may lie up to 5% of the mapped width outside that rectangle, on x and y alike.
    QCOMPARE(XUtility::toMapCoordinates(record->CoordinateSystemId, &x1, &y1, false), 0);
    QCOMPARE(XUtility::toMapCoordinates(record->CoordinateSystemId, &x2, &y2, false), 0);
    for (VMapTile* piece : qAsConst(item->Visual->ShownTiles)) {
        vtkCollectionSimpleIterator it;
        piece->m_MainProps->InitTraversal(it);
        const double* bounds = piece->m_MainProps->GetNextProp(it)->GetBounds();
        const double margin = 0.05 * (x2 - x1);
        QVERIFY(bounds[0] >= x1 - margin && bounds[1] <= x2 + margin);
        QVERIFY(bounds[2] >= y1 - margin && bounds[3] <= y2 + margin);
    }
    // The layer shows exactly the level that the record chooses for the current view.
    QCOMPARE(item->Data->ShownLevel, record->SelectResolutionLevel());

    // A click on the item in the object list makes its setting and property tables the current
    // ones in the two dock windows.
    m_Service.app->m_ObjectList->ClickedItem(item, 0);
    QCOMPARE(m_Service.app->m_SettingDockWindow->m_CurrentTable, item->m_SettingTable);
    QCOMPARE(m_Service.app->m_PropertyDockWindow->m_CurrentTable, item->m_PropertyTable);
    auto* properties = qobject_cast<XTiledMapPropertyTable*>(item->m_PropertyTable);
    QCOMPARE(properties->item(0, 0)->text(), QStringLiteral("Map Information"));
    QCOMPARE(properties->item(1, 1)->text(), QStringLiteral("Half-metre colour mosaic"));
    // A click on the section header in row 0 hides the row under it and records the section as
    // collapsed in the layer's data.
    properties->CellClicked(0, 0);
    QVERIFY(properties->isRowHidden(1));
    QVERIFY(!item->Data->m_SectionExpanded[0]);
    auto* settings = qobject_cast<XTiledMapSettingTable*>(item->m_SettingTable);
    QCOMPARE(settings->item(1, 1)->text(), QStringLiteral("Valley mosaic 2019"));
    // A name that is only blanks is refused with one prompt, and the cell returns to the old name.
    settings->item(1, 1)->setText(QStringLiteral("   "));
    QCOMPARE(m_Prompts->messages.size(), 1);
    QCOMPARE(m_Prompts->messages.first().text, QStringLiteral("The name of the object may not be blank.\n\n"));
    QCOMPARE(settings->item(1, 1)->text(), QStringLiteral("Valley mosaic 2019"));

    // The item's end frees its record.
    delete item;
    QVERIFY(!record->Item);
    QVERIFY(!record->Selected);
}

void TestAerialMap::pruningAndTheBackground()
{
    AerialPhotoData* record = valleyRecord();
    XTiledMapItem* item = addMosaic(record);
    item->ZoomToAerialPhoto();
    settle(item);
    // Level 0 begins at tile 0, so the start of level 1 is the number of level 0 tiles; ShownTiles
    // is keyed by the decimal tile number, so a key below it is a level 0 tile.
    const int baseTiles = record->LevelOffsets.at(1);
    auto levelZeroShown = [item, baseTiles]() {
        int count = 0;
        for (auto it = item->Visual->ShownTiles.constBegin(); it != item->Visual->ShownTiles.constEnd(); ++it)
            count += it.key().toInt() < baseTiles;
        return count;
    };
    QCOMPARE(levelZeroShown(), baseTiles);
    // Panned far away (the mosaic still large enough in the view): a
    // background mosaic keeps level 0 and loses everything else.
    const double scale = m_Service.app->m_Camera->GetParallelScale();
    // Moved six parallel scales east at the same scale, so the mosaic is still large enough for a
    // level but its finer tiles are out of view and are pruned.
    m_Service.app->m_Canvas->jumpTo(-13545000.0 + 6.0 * scale, 4740000.0, scale);
    item->Visual->UpdateView();
    settle(item);
    QCOMPARE(item->Visual->ShownTiles.size(), baseTiles);
    QCOMPARE(item->Data->tileCount(), baseTiles);
    // Seen from far above the mosaic is too small: every tile goes.
    m_Service.app->m_Canvas->jumpTo(-13545000.0, 4740000.0, 3000000.0);
    item->Visual->UpdateView();
    QCOMPARE(item->Data->ShownLevel, -1);
    QVERIFY(item->Visual->ShownTiles.isEmpty());
    QCOMPARE(item->Visual->m_MainProps->GetNumberOfItems(), 0);
}

void TestAerialMap::tileEvents_data()
{
    QTest::addColumn<int>("levelBelow");   // the event's level below the chosen one
    QTest::addColumn<bool>("stop");
    QTest::addColumn<bool>("shown");

    // Each row sets which level the event carries and whether the stop flag is up, with the
    // expected outcome: the chosen level and two levels coarser are shown, one level coarser and
    // any arrival under the stop flag are not.
    QTest::newRow("chosen level") << 0 << false << true;
    QTest::newRow("one level coarser") << 1 << false << false;
    QTest::newRow("two levels coarser") << 2 << false << true;
    QTest::newRow("under the stop flag") << 0 << true << false;
}

void TestAerialMap::tileEvents()
{
    QFETCH(int, levelBelow);
    QFETCH(bool, stop);
    QFETCH(bool, shown);
    XTiledMapItem* item = addMosaic(valleyRecord());
    item->ZoomToAerialPhoto();
    settle(item);
    // Close enough for the finest level.
    m_Service.app->m_Canvas->jumpTo(-13545000.0, 4740000.0, 3000.0);
    const int chosen = item->Data->Photo->SelectResolutionLevel();
    QCOMPARE(chosen, 3);
    const int level = chosen - levelBelow;
    const int tile = tileAtCentre(item->Data, level);
    QVERIFY(tile >= 0);
    // The tile is fetched into the layer's store but not yet shown; only the event below decides
    // whether it appears.
    QVERIFY(item->Data->DownloadTile(tile, level));
    QVERIFY(!item->Visual->ShownTiles.contains(QString::number(tile)));
    // Two pending requests, so that settling one of them leaves 1 whether or not the tile is
    // shown.
    item->Data->PendingTiles = 2;
    m_Service.app->m_Stop = stop;
    TransactionEndEvent event(tile, level, item->Data);
    // sendEvent delivers at once to the item, without the event queue.
    QVERIFY(QCoreApplication::sendEvent(item, &event));
    QCOMPARE(item->Visual->ShownTiles.contains(QString::number(tile)), shown);
    QCOMPARE(item->Data->PendingTiles.load(), 1);
    // Never below zero.
    item->Data->PendingTiles = 0;
    QVERIFY(QCoreApplication::sendEvent(item, &event));
    QVERIFY(item->Data->PendingTiles.load() >= 0);
}

void TestAerialMap::uncheckingRaisesTheStopFlag()
{
    XTiledMapItem* item = addMosaic(valleyRecord());
    item->ZoomToAerialPhoto();
    settle(item);
    // Unchecking and hiding together raise the global stop flag, clear the layer's drawn and
    // checked state and settle every pending request.
    item->setChecked(false, false);
    item->setVisible(false);
    QVERIFY(m_Service.app->m_Stop);
    QVERIFY(!item->Data->m_Drawn);
    QVERIFY(!item->Data->m_ItemChecked);
    QCOMPARE(item->Data->PendingTiles.load(), 0);
    // The map no longer holds the layer's props.
    vtkCollectionSimpleIterator it;
    item->Visual->m_MainProps->InitTraversal(it);
    // The props remain in the visual's collection, but none of them is still in the renderer.
    while (vtkProp* prop = item->Visual->m_MainProps->GetNextProp(it))
        QVERIFY(!m_Service.app->m_Renderer->HasViewProp(prop));
    // Checking and showing again lowers the stop flag and draws the layer again.
    item->setChecked(true, false);
    item->setVisible(true);
    QVERIFY(!m_Service.app->m_Stop);
    QVERIFY(item->Data->m_Drawn);
}

void TestAerialMap::zoomToASmallMosaic()
{
    // A mosaic of 300 by 200 at (10000, 20000) with two levels, in map coordinates.
    AerialPhotoData* photo = testMosaic(10000.0, 20000.0, 300.0, 200.0, 2);
    XTiledMapItem* item = addMosaic(photo);
    m_Service.app->m_Modified = false;
    item->ZoomToAerialPhoto();
    QVERIFY(m_Service.app->m_Modified);
    // Refreshed after the zoom, so the sizes per scale used in the expected scale are those of the
    // shown window.
    m_Service.app->UpdateViewSizePerScale();
    const double expected = std::max(1000.0 / m_Service.app->m_ViewWidthPerScale,
                                1000.0 / m_Service.app->m_ViewHeightPerScale)
        * 1.1;
    QCOMPARE(m_Service.app->m_Camera->GetParallelScale(), expected);
    const double* focal = m_Service.app->m_Camera->GetFocalPoint();
    // The focal point is the mosaic's centre: 10000 plus 150 and 20000 plus 100.
    QCOMPARE(focal[0], 10150.0);
    QCOMPARE(focal[1], 20100.0);
}

void TestAerialMap::layerSliderReloadsTheTiles()
{
    XTiledMapItem* item = addMosaic(valleyRecord());
    item->ZoomToAerialPhoto();
    settle(item);
    auto* settings = qobject_cast<XTiledMapSettingTable*>(item->m_SettingTable);
    // Raised first so that the test can see that releasing the slider lowers it again and starts a
    // reload.
    m_Service.app->m_Stop = true;
    settings->m_Layer->setValue(1500);
    settings->m_Layer->sliderReleased();
    QVERIFY(!m_Service.app->m_Stop);
    QCOMPARE(item->Data->Photo->Layer, 1500);
    settle(item);
    QVERIFY(!item->Visual->ShownTiles.isEmpty());
    for (VMapTile* piece : qAsConst(item->Visual->ShownTiles))
        QCOMPARE(pieceDepth(piece), 20.0 * piece->Tile->Level - 30000.0);
    // The valley record is shared with later tests, so its layer is set back to 100 rather than
    // left at 1500.
    valleyRecord()->Layer = 100;
}

void TestAerialMap::renamedLayerAfterSaveAndReopen()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("aerial.qvp"));
    XTiledMapItem* item = addMosaic(valleyRecord());
    item->ZoomToAerialPhoto();
    settle(item);
    auto* settings = qobject_cast<XTiledMapSettingTable*>(item->m_SettingTable);
    // Editing the name cell renames the tree item at once.
    settings->item(1, 1)->setText(QStringLiteral("Valley, spring flight"));
    QCOMPARE(item->text(0), QStringLiteral("Valley, spring flight"));
    FileMenu* files = m_Window->m_FileMenu;
    // saveProjectFile must return 0; after closing, the folder is empty while the app still holds
    // saved objects, which opening the project must clear.
    QCOMPARE(files->saveProjectFile(path), 0);
    files->closeProject();
    QCOMPARE(folder()->childCount(), 0);
    QVERIFY(!m_Service.app->m_SaveObjects.isEmpty());

    files->openProjectFile(path);
    // The closed project's objects are forgotten, so the new layer's
    // requests are served.
    QVERIFY(m_Service.app->m_SaveObjects.isEmpty());
    QCOMPARE(folder()->childCount(), 1);
    auto* restored = dynamic_cast<XTiledMapItem*>(folder()->child(0));
    QVERIFY(restored);
    // The reopened item shows the record's name in the tree, while its setting table shows the
    // name that was typed.
    QCOMPARE(restored->text(0), QStringLiteral("Valley mosaic 2019"));
    auto* restoredSettings = qobject_cast<XTiledMapSettingTable*>(restored->m_SettingTable);
    QCOMPARE(restoredSettings->item(1, 1)->text(), QStringLiteral("Valley, spring flight"));
    m_Service.app->m_Canvas->jumpTo(-13545000.0, 4740000.0, 3000.0);
    m_Service.app->m_Stop = false;
    restored->Visual->UpdateView();
    // The canvas's own refresh after the jump may stop and restart the
    // loading; the finest tiles arrive all the same.
    auto fineTiles = [restored]() {
        int fine = 0;
        for (VMapTile* piece : qAsConst(restored->Visual->ShownTiles))
            fine += piece->Tile->Level == 3;
        return fine;
    };
    QTRY_VERIFY_WITH_TIMEOUT(fineTiles() > 0, 20000);
}

void TestAerialMap::valleyMosaicUnderTheWells()
{
    // Twelve public wells near the mosaic; the chooser hands them over without a dialog, and
    // initTestCase's counterpart, cleanupTestCase, clears it again.
    const QStringList wells = m_Service.nearbyPublicWells(12);
    QCOMPARE(wells.size(), 12);
    XStationFolder::setWellChooser([wells](ZStationData*, QStringList* ids) {
        *ids = wells;
        return true;
    });
    XStationItem* collection = m_Service.addCollection();
    QVERIFY(collection);
    XTiledMapItem* item = addMosaic(valleyRecord());
    // Framing the collection moves the view, and redrawLayers makes the mosaic load for that view
    // before settle waits for it.
    m_Service.frameCollection(collection);
    m_Service.app->m_Canvas->redrawLayers();
    settle(item);
    QVERIFY(!item->Visual->ShownTiles.isEmpty());
    QVERIFY(collection->m_CollectionData->DisplayedSiteCount() > 0);
    // The grabbed window, with wells and mosaic both drawn, is saved under a fixed name.
    const QImage picture = m_Window->grab().toImage();
    saveScreenshot(picture, QStringLiteral("aerial-mosaic-under-wells.png"));
}

QTEST_MAIN(TestAerialMap)
#include "tst_aerialmap.moc"
