// The "Base Maps" and "Aerial Photos" folders in a shown main window, with
// the demo project's lists from the local data service and the web tiles
// from devweb: the folder menus, adding and removing layers with and
// without the selection dialogs, custom maps kept in the project file, the
// project's default layers, the stop flag, view changes and world resets,
// and the world beyond a map's tile budget.
#include "support/DevWeb.h"
#include "support/FakeHostInfo.h"
#include "support/MenuProbe.h"
#include "support/ModalAnswer.h"
#include "support/ProjectFileCycle.h"
#include "support/PromptRecorder.h"
#include "support/Screenshot.h"
#include "support/SqliteFile.h"
#include "support/TableLookup.h"
#include "support/TestPaths.h"
#include "support/WellTestService.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XStatusBarLabels.h"
#include "app/XUtility.h"
#include "canvas/VLogo.h"
#include "canvas/XCanvas3D.h"
#include "framework/XDialogSettings.h"
#include "framework/XObjectList.h"
#include "framework/XPropertyTableWidget.h"
#include "layers/basemaps/AddBaseMapDialog.h"
#include "layers/basemaps/VOSM.h"
#include "layers/basemaps/VOSMTile.h"
#include "layers/basemaps/VTiledMap.h"
#include "layers/basemaps/XMapFolder.h"
#include "layers/basemaps/XMapSelectionDialog.h"
#include "layers/basemaps/XOSMFolder.h"
#include "layers/basemaps/XOSMItem.h"
#include "layers/basemaps/XOSMSelectionDialog.h"
#include "layers/basemaps/XTiledMapItem.h"
#include "layers/basemaps/ZOSM.h"
#include "layers/basemaps/ZTiledMapData.h"
#include "service/AerialPhotoData.h"
#include "service/OSMData.h"
#include "shell/FileMenu.h"
#include "shell/Mainform.h"

#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <vtkActor2D.h>
#include <vtkOpenGLActor.h>
#include <vtkPropCollection.h>
#include <vtkRenderer.h>

#include <memory>

namespace {
// UIDs matched against the records the data service returns: the first two are base map records,
// the third an aerial photo.
const QString StreetUid = QStringLiteral("0A6F2C1E-5B3D-4E8A-9C7F-1D2E3F4A5B61");
const QString TerrainUid = QStringLiteral("1B7A3D2F-6C4E-4F9B-8D6A-2E3F4A5B6C72");
const QString ValleyUid = QStringLiteral("6E1F8A2B-3C4D-4E5F-8A9B-0C1D2E3F4A51");
} // namespace

// DevWeb serves the tile images and WellTestService runs the local data service together with the
// app under test; each test gets a new main window and prompt recorder.
class TestBaseMapFolders : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void folderMenus_data();
    void folderMenus();
    void oneBaseMapWithoutDialog();
    void noBaseMapIsReported();
    void untickingDeletesTheItem();
    void cancelChangesNothing();
    void projectDefaults();
    void hidingStopsTheMaps();
    void customMapSurvivesSaveAndReopen();
    void panStopsAndUpdatesTheMaps();
    void aerialPhotosThroughTheDialog();
    void zoomToWorldClearsTheAerialLevels();
    void worldBeyondTheTileBudget();

private:
    // dynamic_cast yields null if the app's base map folder is not an XOSMFolder, which init
    // checks before any test runs.
    XOSMFolder* baseMaps() const { return dynamic_cast<XOSMFolder*>(m_Service.app->m_BaseMapFolder); }
    XMapFolder* aerial() const { return static_cast<XMapFolder*>(m_Service.app->m_AerialPhotoFolder); }
    // A reference to the app's own list, so keepBaseMaps and other edits change what the folders
    // see.
    QList<OSMData*>& records() const { return m_Service.app->m_DBOpenStreetMapTable.m_BaseMaps; }
    OSMData* record(const QString& uid) const;
    AerialPhotoData* valley() const;
    // Keeps only the first n base maps of the project's list.
    void keepBaseMaps(int n);
    // Ticks (unticks) the named record in the running selection dialog and accepts it.
    template <typename Dialog>
    void answerSelection(const QMap<QString, bool>& ticks, bool accept);
    void frameValley();
    void settle(XTiledMapItem* item);

    DevWeb m_Web;
    WellTestService m_Service;
    FakeHostInfo m_Host;
    std::unique_ptr<Mainform> m_Window;
    std::unique_ptr<PromptRecorder> m_Prompts;
};

// The web server starts first because its address is handed to the service before the service
// starts. A fake network interface is listed before CheckOnline, and the demo user, database and
// project ids are set before InitializeProjectData. getAllFields loads the aerial photo list that
// valley() searches.
void TestBaseMapFolders::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral("4.1.12"));
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
    QString error;
    QVERIFY2(m_Web.start(&error), qPrintable(error));
    m_Service.service.setWebAddress(m_Web.address());
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    ZTiledMapData::setTileDatabasePath(m_Service.service.dataFolder() + QStringLiteral("/data.db"));
    m_Host.list << FakeHostInfo::interface(2, QStringLiteral("02:00:00:00:00:01"));
    m_Service.app->CheckOnline();
    UserData& user = *m_Service.app->m_UserData;
    user.m_UserID = 1;
    user.m_DatabaseID = 2;
    user.m_ProjectID = 1;
    user.m_UserName = DevService::demoUserName();
    user.m_Password = DevService::demoPassword();
    m_Service.app->InitializeProjectData();
    m_Service.app->m_DBMapTable.getAllFields();
    QVERIFY(valley());
}

// Tests delete or edit base map records, so each test runs the table again and expects three
// records. The window must be exposed before the view size per scale is updated and the valley
// framed.
void TestBaseMapFolders::init()
{
    m_Prompts = std::make_unique<PromptRecorder>();
    m_Service.app->m_Stop = false;
    m_Service.app->m_DBOpenStreetMapTable.run();
    QCOMPARE(records().size(), 3);
    m_Window = std::make_unique<Mainform>();
    m_Window->resize(1000, 700);
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
    QVERIFY(baseMaps());
    QVERIFY(aerial());
    m_Service.app->UpdateViewSizePerScale();
    frameValley();
}

// Loading is stopped and tile threads are awaited before the window and its items are destroyed;
// the flags are then reset and the dialog settings file is removed so no remembered dialog state
// reaches the next test.
void TestBaseMapFolders::cleanup()
{
    m_Service.app->SetStopFlag(true);
    m_Service.app->WaitForTileThreads();
    m_Window.reset();
    m_Prompts.reset();
    m_Service.app->m_Stop = false;
    m_Service.app->m_Loading = false;
    QFile::remove(XDialogSettings::fileName());
}

void TestBaseMapFolders::cleanupTestCase()
{
    ZTiledMapData::setTileDatabasePath(QString());
    XUtility::setProgramDataFolder(QString());
}

// Linear search by UID in the live record list; returns null when no record matches.
OSMData* TestBaseMapFolders::record(const QString& uid) const
{
    for (OSMData* source : qAsConst(records())) {
        if (source->uid == uid)
            return source;
    }
    return nullptr;
}

AerialPhotoData* TestBaseMapFolders::valley() const
{
    for (AerialPhotoData* photo : qAsConst(m_Service.app->m_DBMapTable.m_AerialPhotos)) {
        if (photo->UID == ValleyUid)
            return photo;
    }
    return nullptr;
}

// Records are removed from the end and deleted, so the first n keep their order; n of 0 empties
// the list.
void TestBaseMapFolders::keepBaseMaps(int n)
{
    while (records().size() > n)
        delete records().takeLast();
}

// answerModal answers the next dialog of type Dialog when it opens modally; each named record is
// found by its text in column 2, and its check box in column 1 is set before the dialog is
// accepted or rejected.
template <typename Dialog>
void TestBaseMapFolders::answerSelection(const QMap<QString, bool>& ticks, bool accept)
{
    answerModal<Dialog>(this, [ticks, accept](Dialog* dialog) {
        for (auto it = ticks.constBegin(); it != ticks.constEnd(); ++it) {
            const int row = TableLookup::rowWithText(dialog->m_Table, 2, it.key());
            dialog->m_Table->item(row, 1)->setData(Qt::CheckStateRole, it.value() ? Qt::Checked : Qt::Unchecked);
        }
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
}

// The framing used by init and restored by worldBeyondTheTileBudget; panStopsAndUpdatesTheMaps
// moves 40000 east of it with the same third argument.
void TestBaseMapFolders::frameValley()
{
    m_Service.app->m_Canvas->jumpTo(-13530000.0, 4660000.0, 20000.0);
}

// Waits up to 20 seconds for the item's pending tile count to reach zero, then for the tile
// threads, then delivers posted events so finished tiles reach the visual.
void TestBaseMapFolders::settle(XTiledMapItem* item)
{
    QTRY_COMPARE_WITH_TIMEOUT(item->Data->PendingTiles.load(), 0, 20000);
    m_Service.app->WaitForTileThreads();
    QCoreApplication::sendPostedEvents();
}

// Columns: which folder, how many base map records to keep, whether an item exists, the loading
// flag, and the expected menu lines, with "-" for separators. With no record there is no menu, so
// the list stays empty. A single record offers "Add..." only while no item exists; several records
// offer "Add/Remove...". While loading, "Remove All Items" and the separator before it are left
// out.
void TestBaseMapFolders::folderMenus_data()
{
    QTest::addColumn<bool>("aerialFolder");
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("withItem");
    QTest::addColumn<bool>("loading");
    QTest::addColumn<QStringList>("entries");

    const QStringList itemEntries {"-", "Show All Items", "Hide All Items", "-", "Remove All Items"};
    QTest::newRow("no base map") << false << 0 << false << false << QStringList();
    QTest::newRow("one base map, empty folder")
        << false << 1 << false << false << QStringList{"Add...", "-", "Add Custom Map..."};
    QTest::newRow("one base map with its item")
        << false << 1 << true << false << QStringList{"-", "Add Custom Map..."} + itemEntries;
    QTest::newRow("three base maps")
        << false << 3 << false << false << QStringList{"Add/Remove...", "-", "Add Custom Map..."};
    QTest::newRow("three base maps, loading")
        << false << 3 << true << true
        << QStringList{"Add/Remove...", "-", "Add Custom Map...", "-", "Show All Items", "Hide All Items"};
    QTest::newRow("aerial photos") << true << 2 << false << false << QStringList{"Add/Remove..."};
    QTest::newRow("aerial photos with an item")
        << true << 2 << true << false << QStringList{"Add/Remove..."} + itemEntries;
}

void TestBaseMapFolders::folderMenus()
{
    QFETCH(bool, aerialFolder);
    QFETCH(int, records);
    QFETCH(bool, withItem);
    QFETCH(bool, loading);
    QFETCH(QStringList, entries);
    XFolder* folder = aerialFolder ? static_cast<XFolder*>(aerial()) : baseMaps();
    if (!aerialFolder) {
        keepBaseMaps(records);
        if (withItem)
            new XOSMItem(baseMaps(), *this->records().first());
    } else if (withItem) {
        valley()->Item = new XTiledMapItem(aerial(), valley());
    }
    m_Service.app->m_Loading = loading;
    QStringList lines;
    // The probe sees the menu while it is open modally and records its lines; a null menu leaves
    // the list empty.
    MenuProbe::whileOpen([&lines](QMenu* menu) {
        if (menu)
            lines = MenuProbe::describe(menu);
    });
    folder->contextMenu();
    QCOMPARE(lines, entries);
}

// The logo is created first so that the attribution is seen to appear only with the item. The
// folder is unchecked beforehand so the checks show that adding checks and expands it. The
// service's RunTimeLog must hold exactly one entry for the call.
void TestBaseMapFolders::oneBaseMapWithoutDialog()
{
    keepBaseMaps(1);
    m_Service.app->m_Canvas->createLogo();
    QVERIFY(!m_Service.app->m_Canvas->m_Logo->m_Attribution);
    baseMaps()->setChecked(false, true);
    baseMaps()->AddXItem();
    QCOMPARE(baseMaps()->childCount(), 1);
    auto* item = dynamic_cast<XOSMItem*>(baseMaps()->child(0));
    QVERIFY(item);
    QCOMPARE(records().first()->Item, item);
    QCOMPARE(records().first()->Selected, 1);
    QVERIFY(baseMaps()->isChecked());
    QVERIFY(baseMaps()->isExpanded());
    QVERIFY(m_Prompts->messages.isEmpty());
    // The attribution is shown while the folder has base maps.
    QVERIFY(m_Service.app->m_Canvas->m_Logo->m_Attribution);
    QCOMPARE(SqliteFile::rows(m_Service.service.databaseFile(QStringLiteral("Quorvel")),
                              QStringLiteral("select LogMessage from RunTimeLog where LogMessage ="
                                             " 'QVX: XOSMFolder::AddXItem'")).size(),
             1);

    // Asked again: the same item, still no dialog.
    baseMaps()->AddXItem();
    QCOMPARE(baseMaps()->childCount(), 1);
}

// With no records AddXItem only shows a message titled "Base Maps" and adds nothing.
void TestBaseMapFolders::noBaseMapIsReported()
{
    keepBaseMaps(0);
    baseMaps()->AddXItem();
    QCOMPARE(m_Prompts->texts(), QStringList{"No base maps are assigned to the current project."});
    QCOMPARE(m_Prompts->messages.first().title, QStringLiteral("Base Maps"));
    QCOMPARE(baseMaps()->childCount(), 0);
}

// The second dialog run shows the existing items ticked; unticking Terrain deletes its item,
// clears its selection and leaves Street as the only child.
void TestBaseMapFolders::untickingDeletesTheItem()
{
    answerSelection<XOSMSelectionDialog>({{"Street map", true}, {"Terrain", true}}, true);
    baseMaps()->AddXItem();
    QCOMPARE(baseMaps()->childCount(), 2);
    OSMData* street = record(StreetUid);
    OSMData* terrain = record(TerrainUid);
    QVERIFY(street->Item);
    QVERIFY(terrain->Item);
    QVERIFY(baseMaps()->isChecked());

    // The dialog shows the items' records ticked; unticking one removes it.
    answerSelection<XOSMSelectionDialog>({{"Terrain", false}}, true);
    baseMaps()->AddXItem();
    QCOMPARE(baseMaps()->childCount(), 1);
    QVERIFY(!terrain->Item);
    QCOMPARE(terrain->Selected, 0);
    QCOMPARE(static_cast<XOSMItem*>(baseMaps()->child(0))->m_UID, StreetUid);
}

// A rejected dialog leaves every record unselected and without an item, even with boxes ticked.
void TestBaseMapFolders::cancelChangesNothing()
{
    answerSelection<XOSMSelectionDialog>({{"Street map", true}, {"Imagery", true}}, false);
    baseMaps()->AddXItem();
    QCOMPARE(baseMaps()->childCount(), 0);
    for (const OSMData* source : qAsConst(records())) {
        QCOMPARE(source->Selected, 0);
        QVERIFY(!source->Item);
    }
}

// loadDefaultConfiguration removes the Terrain item made beforehand and creates only the default
// Street item. Index 5 of m_FolderVisible is the flag hidingStopsTheMaps ties to the base map
// folder. The valley tiles are allowed to settle so none are still loading at cleanup.
void TestBaseMapFolders::projectDefaults()
{
    // An item of a map that is not shown by default, made before the project opens.
    OSMData* terrain = record(TerrainUid);
    terrain->Item = new XOSMItem(baseMaps(), *terrain);
    terrain->Selected = 1;
    m_Window->loadDefaultConfiguration();

    QVERIFY(!terrain->Item);
    QCOMPARE(baseMaps()->childCount(), 1);
    QCOMPARE(record(StreetUid)->Item, baseMaps()->child(0));
    QVERIFY(baseMaps()->isChecked());
    QVERIFY(!baseMaps()->isHidden());
    QVERIFY(m_Service.app->m_FolderVisible[5]);
    QVERIFY(m_Service.app->m_FolderExpanded[4]);
    // The valley mosaic is shown by default, the levee strip is not.
    QCOMPARE(aerial()->childCount(), 1);
    QCOMPARE(valley()->Item, aerial()->child(0));
    QVERIFY(aerial()->isChecked());
    QVERIFY(m_Service.app->m_FolderVisible[3]);
    QVERIFY(!m_Service.app->m_Loading);
    settle(valley()->Item);
}

// Unchecking the folder sets the stop flag on every map and clears its visibility flag; checking
// it again clears the stop flag on every map.
void TestBaseMapFolders::hidingStopsTheMaps()
{
    answerSelection<XOSMSelectionDialog>({{"Street map", true}, {"Terrain", true}}, true);
    baseMaps()->AddXItem();
    QCOMPARE(baseMaps()->childCount(), 2);
    QList<ZOSM*> maps;
    for (int i = 0; i < 2; ++i)
        maps << static_cast<XOSMItem*>(baseMaps()->child(i))->m_Map;

    baseMaps()->setChecked(false, true);
    for (ZOSM* map : maps)
        QVERIFY(map->m_StopLoading);
    QVERIFY(!m_Service.app->m_FolderVisible[5]);
    baseMaps()->setChecked(true, true);
    for (ZOSM* map : maps)
        QVERIFY(!map->m_StopLoading);
}

// The custom map uses devweb's street tiles through a {z}/{x}/{y} template, limited to zoom 5. It
// gets an empty UID and becomes the current list item, and the project's records stay at three.
// After the save and reopen it is found by its empty UID, and its name, zoom range and layer must
// be unchanged.
void TestBaseMapFolders::customMapSurvivesSaveAndReopen()
{
    answerModal<AddBaseMapDialog>(this, [this](AddBaseMapDialog* dialog) {
        dialog->leName->setText(QStringLiteral("Parcels"));
        dialog->leServer->setText(m_Web.address() + QStringLiteral("/tiles/street/{z}/{x}/{y}.png"));
        dialog->sbMinZoomLevel->setValue(5);
        dialog->sbMaxZoomLevel->setValue(5);
        dialog->sbLayer->setValue(900);
        dialog->sbOpacity->setValue(60);
        dialog->teComments->setPlainText(QStringLiteral("County parcels"));
        dialog->pbOK->click();
    });
    baseMaps()->AddCustomXOSMItem();
    QCOMPARE(baseMaps()->childCount(), 1);
    auto* item = static_cast<XOSMItem*>(baseMaps()->child(0));
    QCOMPARE(m_Service.app->m_ObjectList->currentItem(), item);
    QVERIFY(item->m_UID.isEmpty());
    QCOMPARE(item->m_Map->m_Name, QStringLiteral("Parcels"));
    QCOMPARE(records().size(), 3);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("custom.qvp"));
    QCOMPARE(ProjectFileCycle::saveAndClose(*m_Window->m_FileMenu, path), 0);
    ProjectFileCycle::reopen(*m_Window->m_FileMenu, path);
    XOSMItem* again = nullptr;
    for (int i = 0; i < baseMaps()->childCount(); ++i) {
        auto* child = dynamic_cast<XOSMItem*>(baseMaps()->child(i));
        if (child && child->m_UID.isEmpty())
            again = child;
    }
    QVERIFY(again);
    QCOMPARE(again->m_Map->m_Name, QStringLiteral("Parcels"));
    QCOMPARE(again->m_Map->m_MinZoom, 5);
    QCOMPARE(again->m_Map->m_MaxZoom, 5);
    QCOMPARE(again->m_Map->m_Layer, 900);
}

// Both maps first finish loading and their tile keys are recorded; after a pan 40000 east each map
// must show at least one key it lacked before, without its stop flag set, and the app must no
// longer be loading.
void TestBaseMapFolders::panStopsAndUpdatesTheMaps()
{
    answerSelection<XOSMSelectionDialog>({{"Street map", true}, {"Terrain", true}}, true);
    baseMaps()->AddXItem();
    QList<XOSMItem*> items;
    for (int i = 0; i < 2; ++i)
        items << static_cast<XOSMItem*>(baseMaps()->child(i));
    m_Service.app->m_Canvas->redrawLayers();
    QList<QSet<QString>> before;
    for (XOSMItem* item : items) {
        QTRY_VERIFY(item->m_Map->m_Pending.isEmpty() && !item->m_MapVisual->m_Tiles.isEmpty());
        const QList<QString> keys = item->m_MapVisual->m_Tiles.keys();
        before << QSet<QString>(keys.begin(), keys.end());
    }

    // Panned by a whole view: both maps take the tiles of the new view.
    m_Service.app->m_Canvas->jumpTo(-13490000.0, 4660000.0, 20000.0);
    m_Service.app->m_Canvas->redrawLayers();
    for (int i = 0; i < items.size(); ++i) {
        XOSMItem* item = items.at(i);
        QTRY_VERIFY(item->m_Map->m_Pending.isEmpty());
        const QList<QString> keys = item->m_MapVisual->m_Tiles.keys();
        QVERIFY(!(QSet<QString>(keys.begin(), keys.end()) - before.at(i)).isEmpty());
        QVERIFY(!item->m_Map->m_StopLoading);
    }
    QVERIFY(!m_Service.app->m_Loading);
}

// Aerial photos always go through XMapSelectionDialog; unticking the valley mosaic removes its
// item and clears its selection.
void TestBaseMapFolders::aerialPhotosThroughTheDialog()
{
    answerSelection<XMapSelectionDialog>({{"Valley mosaic 2019", true}}, true);
    aerial()->AddXItem();
    QCOMPARE(aerial()->childCount(), 1);
    QVERIFY(valley()->Item);
    QVERIFY(aerial()->isChecked());
    QVERIFY(!m_Service.app->m_Loading);
    settle(valley()->Item);

    answerSelection<XMapSelectionDialog>({{"Valley mosaic 2019", false}}, true);
    aerial()->AddXItem();
    QCOMPARE(aerial()->childCount(), 0);
    QVERIFY(!valley()->Item);
    QVERIFY(!valley()->Selected);
}

// The folder is checked up to the root so the item can show tiles; the jump frames part of the
// valley and updateTiledMaps loads tiles for it. Zoom to World must leave no shown tiles and no
// tiles in the data.
void TestBaseMapFolders::zoomToWorldClearsTheAerialLevels()
{
    auto* item = new XTiledMapItem(aerial(), valley());
    valley()->Item = item;
    aerial()->setCheckedUpToRoot(true);
    aerial()->setChecked(true, true);
    m_Service.app->m_Canvas->jumpTo(-13545000.0, 4740000.0, 60000.0);
    aerial()->updateTiledMaps();
    settle(item);
    QVERIFY(!item->Visual->ShownTiles.isEmpty());

    m_Service.app->m_Canvas->ZoomToWorld();
    settle(item);
    QVERIFY(item->Visual->ShownTiles.isEmpty());
    QCOMPARE(item->Data->tileCount(), 0);

    // Back over the valley the next update loads level 0 again.
    item->ZoomToAerialPhoto();
    aerial()->updateTiledMaps();
    settle(item);
    // LevelOffsets[1] is where level 1's tile keys begin, so a shown key below it belongs to level
    // 0.
    const int baseTiles = valley()->LevelOffsets.at(1);
    int levelZero = 0;
    for (auto it = item->Visual->ShownTiles.constBegin(); it != item->Visual->ShownTiles.constEnd(); ++it)
        levelZero += it.key().toInt() < baseTiles;
    QVERIFY(levelZero > 0);
}

// The request count is sampled before Zoom to World so the 300 ms wait shows that no tile was
// requested. The map's current zoom is held at its minimum of 10, and the notice must give a count
// above 500000, far over the budget of 512 named in the text.
void TestBaseMapFolders::worldBeyondTheTileBudget()
{
    // A street map whose minimum zoom is 10 would ask for about a million
    // tiles of the world: it asks for none and says so in the status bar.
    keepBaseMaps(1);
    records().first()->minZoomLevel = 10;
    XStatusBarLabels* status = m_Window->m_StatusBarLabels;
    const QRegularExpression notice(QStringLiteral("^Zoom in to see \"Street map\": this view needs (\\d+) of its "
                                                   "tiles, more than the 512 a view may load.$"));
    const int received = m_Web.receivedCount();
    m_Service.app->m_Canvas->ZoomToWorld();
    baseMaps()->AddXItem();
    auto* item = static_cast<XOSMItem*>(baseMaps()->child(0));
    QCOMPARE(item->m_Map->m_CurrentZoom, 10);
    QTest::qWait(300);
    QCOMPARE(m_Web.receivedCount(), received);
    QVERIFY(item->m_Map->m_Pending.isEmpty());
    QVERIFY(item->m_MapVisual->m_Tiles.isEmpty());
    QRegularExpressionMatch match = notice.match(status->noticeText());
    QVERIFY2(match.hasMatch(), qPrintable(status->noticeText()));
    QVERIFY(match.captured(1).toInt() > 500000);
    QVERIFY(!m_Service.app->m_Loading);

    // Over the valley the tiles come and the notice goes.
    frameValley();
    m_Service.app->m_Canvas->redrawLayers();
    QTRY_VERIFY(item->m_Map->m_Pending.isEmpty() && !item->m_MapVisual->m_Tiles.isEmpty());
    QVERIFY(m_Web.receivedCount() > received);
    QCOMPARE(status->noticeText(), QString());
    // The valley's tiles are kept to check that Zoom to World leaves their actors in the renderer
    // and in the visual's props while it refuses the world's tiles.
    const QList<VOSMTile*> valleyTiles = item->m_MapVisual->m_Tiles.values();

    // Zoom to World again: no request, and the valley's tiles stay shown.
    const int atValley = m_Web.receivedCount();
    m_Service.app->m_Canvas->ZoomToWorld();
    QTest::qWait(300);
    QCOMPARE(m_Web.receivedCount(), atValley);
    QVERIFY(notice.match(status->noticeText()).hasMatch());
    saveScreenshot(m_Window.get(), QStringLiteral("world-beyond-the-tile-budget.png"));
    for (VOSMTile* tile : valleyTiles) {
        QVERIFY(m_Service.app->m_Renderer->HasViewProp(tile->m_Actor));
        QVERIFY(item->m_MapVisual->m_MainProps->IsItemPresent(tile->m_Actor));
    }
    QVERIFY(!m_Service.app->m_Loading);

    // A hidden map takes its notice away.
    item->Hide(true);
    QCOMPARE(status->noticeText(), QString());
}

QTEST_MAIN(TestBaseMapFolders)
#include "tst_basemapfolders.moc"
