// The tree item of a web base map in a shown main window, with the base maps
// of the demo project from the local data service and their tiles from
// devweb: the item made from a record and from a project stream (a map the
// server no longer lists is dropped), checking, showing and hiding, the
// setting and property tables, the menu, "Store Tiles for Offline Use" (the
// question, a few tiles in flight, Stop, no other input while it runs), the
// item's end, and the street map drawn under a well collection.
#include "support/DevWeb.h"
#include "support/FakeHostInfo.h"
#include "support/MenuProbe.h"
#include "support/PromptRecorder.h"
#include "support/RunningReplies.h"
#include "support/Screenshot.h"
#include "support/WellTestService.h"

#include "support/TestPaths.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "charts/XSliderControl.h"
#include "framework/XObjectList.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XSettingDockWindow.h"
#include "layers/basemaps/OSMTile.h"
#include "layers/basemaps/VOSM.h"
#include "layers/basemaps/VOSMTile.h"
#include "layers/basemaps/XOSMFolder.h"
#include "layers/basemaps/XOSMItem.h"
#include "layers/basemaps/XOSMPropertyTable.h"
#include "layers/basemaps/XOSMSettingTable.h"
#include "layers/basemaps/ZOSM.h"
#include "layers/wells/VStation.h"
#include "layers/wells/XStationFolder.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "service/OSMData.h"
#include "service/RequestPool.h"
#include "shell/Mainform.h"

#include <QMenu>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <QVTKOpenGLNativeWidget.h>

#include <vtkActor.h>
#include <vtkGeometryFilter.h>
#include <vtkOpenGLActor.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>

#include <memory>

namespace {
const QString StreetUid = QStringLiteral("0A6F2C1E-5B3D-4E8A-9C7F-1D2E3F4A5B61");

// The share of the picture's pixels within a few steps of the colour.
double shareOf(const QImage& picture, const QColor& colour)
{
    int near = 0;
    for (int y = 0; y < picture.height(); y += 2) {
        for (int x = 0; x < picture.width(); x += 2) {
            const QRgb p = picture.pixel(x, y);
            near += qAbs(qRed(p) - colour.red()) < 8 && qAbs(qGreen(p) - colour.green()) < 8
                && qAbs(qBlue(p) - colour.blue()) < 8;
        }
    }
    return near / double(((picture.width() + 1) / 2) * ((picture.height() + 1) / 2));
}

void setSlider(XSliderControl* slider, int value)
{
    slider->setValue(value);
    slider->sliderReleased();
}
} // namespace

class TestBaseMapItem : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void itemOfARecord();
    void checkShowHideChain();
    void blankNameIsRefused();
    void opacityChangesOpacityOnly();
    void layerSlider();
    void zoomRange_data();
    void zoomRange();
    void storeTilesEntry_data();
    void storeTilesEntry();
    void storeTilesRequestsEveryLevel();
    void storeTilesAsksAndStops_data();
    void storeTilesAsksAndStops();
    void storeTilesRefusesInput_data();
    void storeTilesRefusesInput();
    void collapsedMapDataIsSaved();
    void restoredMapOfTheServerList_data();
    void restoredMapOfTheServerList();
    void endOfTheItemFreesItsRecord();
    void folderPassesStopAndUpkeepOn();
    void streetMapUnderTheWells();

private:
    XOSMFolder* folder() const { return dynamic_cast<XOSMFolder*>(m_Service.app->m_BaseMapFolder); }
    OSMData* record(const QString& uid) const;
    // The base map of the record, made as the folder makes it, and its
    // tiles of the view loaded.
    XOSMItem* addMap(const QString& uid);
    void loadTiles(XOSMItem* item);
    // The map's block as a project file holds it, positioned after its type key.
    QByteArray savedBlock(XOSMItem* item);
    XOSMItem* restore(const QByteArray& block);
    void frameValley();

    DevWeb m_Web;
    WellTestService m_Service;
    FakeHostInfo m_Host;
    std::unique_ptr<Mainform> m_Window;
    std::unique_ptr<PromptRecorder> m_Prompts;
    // The time that the rows of storeTilesRefusesInput share to reach Stop: a busy machine may need
    // much of it, and a walk that never gets there is stopped and fails within the test's limit.
    QDeadlineTimer m_StopTime;
};

void TestBaseMapItem::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral("4.1.12"));
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
    QString error;
    QVERIFY2(m_Web.start(&error), qPrintable(error));
    m_Service.service.setWebAddress(m_Web.address());
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    m_Host.list << FakeHostInfo::interface(2, QStringLiteral("02:00:00:00:00:01"));
    m_Service.app->CheckOnline();
    UserData& user = *m_Service.app->m_UserData;
    user.m_UserID = 1;
    user.m_DatabaseID = 2;
    user.m_ProjectID = 1;
    user.m_UserName = DevService::demoUserName();
    user.m_Password = DevService::demoPassword();
    // The demo project as after sign-in: its lookup lists with their
    // symbols, its tables and its base maps.
    m_Service.app->InitializeProjectData();
}

void TestBaseMapItem::init()
{
    m_Prompts = std::make_unique<PromptRecorder>();
    m_Service.app->m_UserData->m_UserID = 1;
    m_Service.app->m_DBOpenStreetMapTable.run();
    QCOMPARE(m_Service.app->m_DBOpenStreetMapTable.m_BaseMaps.size(), 3);
    m_Window = std::make_unique<Mainform>();
    m_Window->resize(1000, 700);
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
    QVERIFY(folder());
    folder()->setChecked(true, true);
    frameValley();
}

void TestBaseMapItem::cleanup()
{
    m_Window.reset();
    m_Prompts.reset();
}

void TestBaseMapItem::cleanupTestCase()
{
    XStationFolder::setWellChooser(XStationFolder::WellChooser());
    XUtility::setProgramDataFolder(QString());
}

void TestBaseMapItem::frameValley()
{
    // A view of about 40 km around Sacramento.
    m_Service.app->m_Canvas->jumpTo(-13530000.0, 4660000.0, 20000.0);
}

OSMData* TestBaseMapItem::record(const QString& uid) const
{
    for (OSMData* source : qAsConst(m_Service.app->m_DBOpenStreetMapTable.m_BaseMaps)) {
        if (source->uid == uid)
            return source;
    }
    return nullptr;
}

XOSMItem* TestBaseMapItem::addMap(const QString& uid)
{
    OSMData* source = record(uid);
    auto* item = new XOSMItem(folder(), *source);
    source->Item = item;
    source->Selected = 1;
    loadTiles(item);
    return item;
}

void TestBaseMapItem::loadTiles(XOSMItem* item)
{
    item->Redraw(true);
    QTRY_VERIFY(!item->m_MapVisual->m_Tiles.isEmpty());
    QTRY_VERIFY(item->m_Map->m_Pending.isEmpty());
}

QByteArray TestBaseMapItem::savedBlock(XOSMItem* item)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(ZObjectData::StreamVersion);
    item->m_Map->write(out);
    return bytes;
}

XOSMItem* TestBaseMapItem::restore(const QByteArray& block)
{
    QDataStream in(block);
    in.setVersion(ZObjectData::StreamVersion);
    QString type;
    in >> type;
    const int count = folder()->childCount();
    folder()->restoreItem(in);
    return folder()->childCount() > count ? dynamic_cast<XOSMItem*>(folder()->child(count)) : nullptr;
}

void TestBaseMapItem::itemOfARecord()
{
    m_Service.app->m_Modified = false;
    XOSMItem* item = addMap(StreetUid);
    QCOMPARE(item->text(0), QStringLiteral("Street map"));
    QCOMPARE(item->type(), 100);
    QVERIFY(item->m_Created);
    QVERIFY(item->isChecked());
    QVERIFY(m_Service.app->m_Modified);
    QCOMPARE(item->m_UID, StreetUid);
    QCOMPARE(item->objectName(), item->m_Map->m_GuidKey);
    QCOMPARE(item->m_Map->m_Name, QStringLiteral("Street map"));
    QCOMPARE(item->m_Map->m_UrlTemplate, m_Web.address() + QStringLiteral("/tiles/street/{z}/{x}/{y}.png"));
    QCOMPARE(item->m_Map->m_Layer, 1200);
    QCOMPARE(item->m_Map->m_MaxZoom, 19);
    QCOMPARE(item->m_Map->m_Item, item);
    QVERIFY(item->m_Map->m_Drawn);
    QVERIFY(item->m_Map->m_ItemChecked);
    // The tiles of the view lie on the map at the depth of layer 1200.
    for (VOSMTile* tile : qAsConst(item->m_MapVisual->m_Tiles)) {
        QVERIFY(m_Service.app->m_Renderer->HasViewProp(tile->m_Actor));
        QCOMPARE(tile->m_Filter->GetOutput()->GetPoint(0)[2], -24000.0);
    }
    QVERIFY(qobject_cast<XOSMSettingTable*>(item->m_SettingTable));
    QVERIFY(qobject_cast<XOSMPropertyTable*>(item->m_PropertyTable));

    m_Service.app->m_ObjectList->ClickedItem(item, 0);
    QCOMPARE(m_Service.app->m_SettingDockWindow->m_CurrentTable, item->m_SettingTable);
    QCOMPARE(m_Service.app->m_PropertyDockWindow->m_CurrentTable, item->m_PropertyTable);
    auto* properties = static_cast<XOSMPropertyTable*>(item->m_PropertyTable);
    QCOMPARE(properties->item(0, 0)->text(), QStringLiteral("Map Data"));
    QCOMPARE(properties->item(1, 1)->text(), item->m_Map->m_UrlTemplate);
    QCOMPARE(properties->item(2, 0)->text(), QStringLiteral("Credits"));
    QCOMPARE(properties->item(2, 1)->text(), QStringLiteral("Streets and places"));
}

void TestBaseMapItem::checkShowHideChain()
{
    XOSMItem* item = addMap(StreetUid);
    const QList<VOSMTile*> tiles = item->m_MapVisual->m_Tiles.values();
    item->setChecked(false, true);
    QVERIFY(!item->m_Map->m_ItemChecked);
    QVERIFY(item->m_Map->m_StopLoading);
    QVERIFY(!item->m_Map->m_Drawn);
    for (VOSMTile* tile : tiles)
        QVERIFY(!m_Service.app->m_Renderer->HasViewProp(tile->m_Actor));

    // Shown again, the kept quads come back without a request.
    const int received = m_Web.receivedCount();
    item->setChecked(true, true);
    QVERIFY(item->m_Timer->isActive());
    QVERIFY(item->m_Map->m_ItemChecked);
    QVERIFY(!item->m_Map->m_StopLoading);
    QTRY_VERIFY(item->m_Map->m_Drawn);
    QTRY_VERIFY(m_Service.app->m_Renderer->HasViewProp(tiles.first()->m_Actor));
    QCOMPARE(m_Web.receivedCount(), received);
    // The redraw after a check change runs once, not every 200 ms.
    QTRY_VERIFY(!item->m_Timer->isActive());

    // Hiding the folder hides the map, its checked flag stays.
    folder()->setChecked(false, true);
    QVERIFY(item->m_Map->m_ItemChecked);
    QVERIFY(!item->m_Map->m_Drawn);
    QVERIFY(!m_Service.app->m_Renderer->HasViewProp(tiles.first()->m_Actor));
}

void TestBaseMapItem::blankNameIsRefused()
{
    XOSMItem* item = addMap(StreetUid);
    auto* table = static_cast<XOSMSettingTable*>(item->m_SettingTable);
    table->item(XOSMSettingTable::NameRow, 1)->setText(QStringLiteral("   "));
    QCOMPARE(m_Prompts->texts(), QStringList{ QStringLiteral("The name of the object may not be blank.\n\n") });
    QCOMPARE(table->item(XOSMSettingTable::NameRow, 1)->text(), QStringLiteral("Street map"));
    QCOMPARE(item->m_Map->m_Name, QStringLiteral("Street map"));

    table->item(XOSMSettingTable::NameRow, 1)->setText(QStringLiteral("  Valley   streets "));
    QCOMPARE(item->m_Map->m_Name, QStringLiteral("Valley streets"));
    QCOMPARE(item->text(0), QStringLiteral("Valley streets"));
    QCOMPARE(m_Prompts->texts().size(), 1);
}

void TestBaseMapItem::opacityChangesOpacityOnly()
{
    XOSMItem* item = addMap(StreetUid);
    const QHash<QString, VOSMTile*> tiles = item->m_MapVisual->m_Tiles;
    const int received = m_Web.receivedCount();
    auto* table = static_cast<XOSMSettingTable*>(item->m_SettingTable);
    setSlider(table->m_Opacity, 40);
    QCOMPARE(item->m_Map->m_Opacity, 40.0);
    for (VOSMTile* tile : tiles)
        QCOMPARE(tile->m_Actor->GetProperty()->GetOpacity(), 0.4);
    QCOMPARE(item->m_MapVisual->m_Tiles, tiles);
    QVERIFY(item->m_Map->m_Pending.isEmpty());
    QCOMPARE(m_Web.receivedCount(), received);
}

void TestBaseMapItem::layerSlider()
{
    XOSMItem* item = addMap(StreetUid);
    const QHash<QString, VOSMTile*> tiles = item->m_MapVisual->m_Tiles;
    auto* table = static_cast<XOSMSettingTable*>(item->m_SettingTable);
    setSlider(table->m_Layer, 1200);
    QCOMPARE(item->m_MapVisual->m_Tiles, tiles);

    // Another layer rebuilds the quads at its depth (from the memory cache).
    // The old tiles stay until the rebuild, so wait for every quad to stand at
    // the new depth; pointers are not compared, as a new tile may take the
    // address of a freed one.
    setSlider(table->m_Layer, 1500);
    QCOMPARE(item->m_Map->m_Layer, 1500);
    const auto allAtNewDepth = [item, count = tiles.size()] {
        const QHash<QString, VOSMTile*>& now = item->m_MapVisual->m_Tiles;
        if (now.size() != count)
            return false;
        for (VOSMTile* tile : now)
            if (tile->m_Filter->GetOutput()->GetPoint(0)[2] != -30000.0)
                return false;
        return true;
    };
    QTRY_VERIFY(allAtNewDepth());
}

void TestBaseMapItem::zoomRange_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("equal levels") << 8 << 8 << false;
    QTest::newRow("inverted levels") << 12 << 5 << false;
    QTest::newRow("a range") << 3 << 10 << true;
}

void TestBaseMapItem::zoomRange()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(bool, accepted);
    XOSMItem* item = addMap(StreetUid);
    ZOSM& map = *item->m_Map;
    auto* table = static_cast<XOSMSettingTable*>(item->m_SettingTable);
    const int zoom = map.m_CurrentZoom;
    table->m_MaxZoom->setValue(maximum);
    setSlider(table->m_MinZoom, minimum);
    if (!accepted) {
        QCOMPARE(m_Prompts->texts(),
            QStringList{ QStringLiteral("Max. Zoom Level must be greater than Min. Zoom Level.\n\n") });
        QCOMPARE(map.m_MinZoom, 0);
        QCOMPARE(map.m_MaxZoom, 19);
        QCOMPARE(int(table->m_MinZoom->value()), 0);
        QCOMPARE(int(table->m_MaxZoom->value()), 19);
        QCOMPARE(map.m_CurrentZoom, zoom);
        return;
    }
    QVERIFY(m_Prompts->texts().isEmpty());
    QCOMPARE(map.m_MinZoom, minimum);
    QCOMPARE(map.m_MaxZoom, maximum);
    QVERIFY(map.m_CurrentZoom <= maximum);
    // The tiles of the view come anew at the new finest level.
    QTRY_VERIFY(!item->m_MapVisual->m_Tiles.isEmpty());
    for (VOSMTile* tile : qAsConst(item->m_MapVisual->m_Tiles))
        QCOMPARE(tile->m_Tile->m_Zoom, maximum);
}

void TestBaseMapItem::storeTilesEntry_data()
{
    QTest::addColumn<bool>("custom");
    QTest::addColumn<int>("user");
    QTest::addColumn<QStringList>("entries");
    const QString store = QStringLiteral("Store Tiles for Offline Use");
    QTest::newRow("server map, designated user") << false << 1
                                                 << QStringList{ "Remove Item", store, "-", "Move Up" };
    QTest::newRow("server map, another user") << false << 7 << QStringList{ "Remove Item", "-", "Move Up" };
    QTest::newRow("custom map, designated user") << true << 1 << QStringList{ "Remove Item", "-", "Move Up" };
}

void TestBaseMapItem::storeTilesEntry()
{
    QFETCH(bool, custom);
    QFETCH(int, user);
    QFETCH(QStringList, entries);
    addMap(StreetUid);
    OSMData own = *record(StreetUid);
    if (custom)
        own.uid.clear();
    own.name = QStringLiteral("Second");
    auto* item = new XOSMItem(folder(), own);
    m_Service.app->m_UserData->m_UserID = user;
    QStringList lines;
    MenuProbe::whileOpen([&lines](QMenu* menu) { lines = MenuProbe::describe(menu); });
    item->contextMenu();
    QCOMPARE(lines, entries);
}

void TestBaseMapItem::storeTilesRequestsEveryLevel()
{
    XOSMItem* item = addMap(StreetUid);
    ZOSM& map = *item->m_Map;
    const int zoom = map.m_CurrentZoom;
    map.m_MinZoom = zoom - 1;
    map.m_MaxZoom = zoom + 1;
    const QHash<QString, VOSMTile*> tiles = item->m_MapVisual->m_Tiles;
    RunningReplies running(map.m_Network);
    const int before = m_Web.receivedCount();
    m_Prompts->buttonAnswers.enqueue(QMessageBox::Yes);
    QMenu* opened = nullptr;
    MenuProbe::whileOpen([&opened](QMenu* menu) {
        opened = menu;
        MenuProbe::findAction(menu, QStringLiteral("Store Tiles for Offline Use"))->trigger();
    });
    item->contextMenu();
    QVERIFY(opened);
    // The user was told how many tiles come before any did.
    QCOMPARE(m_Prompts->messages.size(), 1);
    const QRegularExpressionMatch asked
        = QRegularExpression(QStringLiteral("^Store Tiles for Offline Use fetches the (\\d+) tiles of this view from "
                                            "zoom level %1 to %2, at most 4 at a time.\n\nDo you want to start\\?$")
                                 .arg(zoom - 1)
                                 .arg(zoom + 1))
              .match(m_Prompts->texts().first());
    QVERIFY2(asked.hasMatch(), qPrintable(m_Prompts->texts().first()));
    const int total = asked.captured(1).toInt();
    QTRY_VERIFY(map.m_Pending.isEmpty());
    // Every tile came, but those of the shown level that were in memory.
    const int fetched = m_Web.receivedCount() - before;
    QVERIFY2(fetched <= total && fetched >= total - tiles.size(), qPrintable(QStringLiteral("%1 of %2").arg(fetched).arg(total)));
    QVERIFY(fetched > RequestPool::MaxInFlight);
    QCOMPARE(running.peak(), RequestPool::MaxInFlight);
    QVERIFY(m_Web.peakOpen(before) <= RequestPool::MaxInFlight);
    // The finer level was fetched without being drawn.
    double xmin, ymin, xmax, ymax;
    m_Service.app->GetViewExtent(&xmin, &ymin, &xmax, &ymax, true);
    double latitude, longitude;
    XUtility::mercatorToGeodetic((xmin + xmax) / 2, (ymin + ymax) / 2, QStringLiteral("WGE"), &latitude, &longitude,
        QStringLiteral("WGE"));
    const int x = map.longitudeToTileX(longitude, zoom + 1);
    const int y = map.latitudeToTileY(latitude, zoom + 1);
    QCOMPARE(m_Web.requestCount(QStringLiteral("/tiles/street/%1/%2/%3.png").arg(zoom + 1).arg(x).arg(y)), 1);
    QCOMPARE(item->m_MapVisual->m_Tiles, tiles);
    QVERIFY(!m_Service.app->m_Loading);

    // Drawing goes on afterwards.
    map.m_TileCache.clear();
    item->m_MapVisual->reloadTiles();
    QTRY_VERIFY(!item->m_MapVisual->m_Tiles.isEmpty());
}

void TestBaseMapItem::storeTilesAsksAndStops_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("declined") << false;
    QTest::newRow("stopped after the first tiles") << true;
}

void TestBaseMapItem::storeTilesAsksAndStops()
{
    // Four levels down from the view's own: hundreds of tiles, each answer
    // held a while.
    QFETCH(bool, accept);
    XOSMItem* item = addMap(StreetUid);
    ZOSM& map = *item->m_Map;
    map.m_MinZoom = map.m_CurrentZoom;
    map.m_MaxZoom = map.m_CurrentZoom + 3;
    QVERIFY(m_Web.injectFault(QStringLiteral("/tiles/street/ delay 1000 200")));
    const int before = m_Web.receivedCount();
    m_Prompts->buttonAnswers.enqueue(accept ? QMessageBox::Yes : QMessageBox::No);
    // Stop, as the user would, once a few tiles have come.
    int atStop = -1;
    QTimer stopper;
    connect(&stopper, &QTimer::timeout, this, [&]() {
        auto* progress = m_Window->findChild<QProgressDialog*>();
        if (!progress || m_Web.receivedCount() - before < RequestPool::MaxInFlight + 2)
            return;
        stopper.stop();
        atStop = m_Web.receivedCount() - before;
        progress->findChild<QPushButton*>()->click();
    });
    stopper.start(20);
    item->cacheTiles();
    QCOMPARE(m_Prompts->messages.size(), 1);
    QVERIFY(map.m_Pending.isEmpty());
    QVERIFY(!m_Window->findChild<QProgressDialog*>());
    QVERIFY(!m_Service.app->m_Loading);
    QTest::qWait(600);
    const int sent = m_Web.receivedCount() - before;
    if (!accept) {
        QCOMPARE(sent, 0);
        return;
    }
    QVERIFY(atStop > 0);
    // No more than what was on its way when Stop came, and far from all.
    QVERIFY2(sent <= atStop + RequestPool::MaxInFlight, qPrintable(QStringLiteral("%1, %2 at Stop").arg(sent).arg(atStop)));
    QVERIFY(sent < 100);
    QVERIFY(m_Web.peakOpen(before) <= RequestPool::MaxInFlight);
    // Downloads are drawn again afterwards.
    map.m_MinZoom = 0;
    map.m_TileCache.clear();
    item->m_MapVisual->reloadTiles();
    QTRY_VERIFY(!item->m_MapVisual->m_Tiles.isEmpty());
}

void TestBaseMapItem::storeTilesRefusesInput_data()
{
    m_StopTime.setRemainingTime(90000);
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("answer");
    QTest::newRow("remove the map") << QStringLiteral("Remove Item") << int(QMessageBox::Yes);
    QTest::newRow("store again") << QStringLiteral("Store Tiles for Offline Use") << int(QMessageBox::No);
}

void TestBaseMapItem::storeTilesRefusesInput()
{
    // Right at the start of the fetch, the user right-clicks the map in the
    // tree and picks the entry, then presses Stop, all as window input: the
    // menu must not open, and Stop ends the walk.
    QFETCH(QString, entry);
    QFETCH(int, answer);
    QPointer<XOSMItem> item = addMap(StreetUid);
    ZOSM& map = *item->m_Map;
    map.m_MinZoom = map.m_CurrentZoom;
    map.m_MaxZoom = map.m_CurrentZoom + 3;
    QVERIFY(m_Web.injectFault(QStringLiteral("/tiles/street/ delay 1000 200")));
    XObjectList* tree = m_Service.app->m_ObjectList;
    tree->scrollToItem(item);
    tree->setCurrentItem(item);
    const QRect row = tree->visualItemRect(item);
    QVERIFY(!row.isEmpty());
    QWindow* window = tree->window()->windowHandle();
    const QPoint onRow = tree->viewport()->mapTo(tree->window(), row.center());
    const int before = m_Web.receivedCount();
    m_Prompts->buttonAnswers.enqueue(QMessageBox::Yes);
    m_Prompts->buttonAnswers.enqueue(QMessageBox::StandardButton(answer));

    // A menu that opens has the entry picked.
    bool opened = false;
    QTimer menuWatch;
    connect(&menuWatch, &QTimer::timeout, this, [&]() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        menuWatch.stop();
        opened = true;
        if (QAction* action = MenuProbe::findAction(menu, entry))
            action->trigger();
        menu->close();
    });
    // The click comes as soon as the first tiles are asked for.
    QElapsedTimer clock;
    QTimer clicker;
    connect(&clicker, &QTimer::timeout, this, [&]() {
        if (map.m_Pending.isEmpty())
            return;
        clicker.stop();
        menuWatch.start(10);
        QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, onRow);
        clock.start();
    });
    // Stop once the window shows, the click is made and the service has the first request, and a few
    // tiles have come or two seconds have passed since the click should the walk have stalled. However
    // long a busy machine takes to get there, Stop comes only then; but a walk that has not ended when
    // the rows' time is up is stopped all the same, and fails here rather than running to its end.
    int atStop = -1;
    QString stall;
    QTimer stopper;
    connect(&stopper, &QTimer::timeout, this, [&]() {
        auto* progress = m_Window->findChild<QProgressDialog*>();
        if (!progress)
            return;
        const int received = m_Web.receivedCount() - before;
        // Pressed again at each tick until the walk ends: the window shows before the walk begins.
        if (m_StopTime.hasExpired() && progress->isVisible()) {
            // No click after this Stop: the walk's end lifts the window's hold on input.
            clicker.stop();
            if (stall.isEmpty()) {
                stall = atStop >= 0
                    ? QStringLiteral("The walk went on after Stop")
                    : QStringLiteral("No Stop within the rows' 90 s: the click %1, %2 tile requests")
                          .arg(clock.isValid() ? "made" : "not made")
                          .arg(received);
            }
            progress->findChild<QPushButton*>()->click();
            return;
        }
        if (atStop >= 0 || !progress->isVisible() || !clock.isValid() || received == 0
            || (received < RequestPool::MaxInFlight + 2 && clock.elapsed() < 2000))
            return;
        atStop = received;
        auto* stop = progress->findChild<QPushButton*>();
        QTest::mouseClick(progress->windowHandle(), Qt::LeftButton, Qt::NoModifier,
            stop->mapTo(progress, stop->rect().center()));
    });
    clicker.start(10);
    stopper.start(20);
    item->cacheTiles();
    clicker.stop();
    stopper.stop();
    menuWatch.stop();
    QVERIFY2(stall.isEmpty(), qPrintable(stall));

    QVERIFY(!opened);
    QCOMPARE(m_Prompts->messages.size(), 1);
    QVERIFY(item);
    QCOMPARE(folder()->childCount(), 1);
    QVERIFY(m_Service.app->m_Renderer->HasViewProp(item->m_MapVisual->m_Tiles.begin().value()->m_Actor));
    QVERIFY(!m_Window->findChild<QProgressDialog*>());
    QVERIFY(!m_Service.app->m_Loading);
    QVERIFY(atStop > 0);
    QTest::qWait(600);
    const int sent = m_Web.receivedCount() - before;
    QVERIFY2(sent <= atStop + RequestPool::MaxInFlight, qPrintable(QStringLiteral("%1, %2 at Stop").arg(sent).arg(atStop)));
    QVERIFY(sent < 100);
}

void TestBaseMapItem::collapsedMapDataIsSaved()
{
    XOSMItem* item = addMap(StreetUid);
    auto* properties = static_cast<XOSMPropertyTable*>(item->m_PropertyTable);
    QVERIFY(!properties->isRowHidden(XOSMPropertyTable::UrlRow));
    properties->CellClicked(XOSMPropertyTable::MapDataRow, 1);
    QVERIFY(!properties->isRowHidden(XOSMPropertyTable::UrlRow));
    properties->CellClicked(XOSMPropertyTable::MapDataRow, 0);
    QVERIFY(properties->isRowHidden(XOSMPropertyTable::UrlRow));
    QVERIFY(properties->isRowHidden(XOSMPropertyTable::CreditsRow));

    XOSMItem* restored = restore(savedBlock(item));
    QVERIFY(restored);
    auto* restoredProperties = static_cast<XOSMPropertyTable*>(restored->m_PropertyTable);
    QVERIFY(restoredProperties->isRowHidden(XOSMPropertyTable::UrlRow));
    QVERIFY(restoredProperties->isRowHidden(XOSMPropertyTable::CreditsRow));
}

void TestBaseMapItem::restoredMapOfTheServerList_data()
{
    QTest::addColumn<QString>("uid");
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<bool>("kept");
    QTest::newRow("listed map") << StreetUid << false << true;
    QTest::newRow("custom map") << QString() << false << true;
    QTest::newRow("map the server no longer lists") << QStringLiteral("9F9F9F9F-0000-4000-8000-000000000000")
                                                    << false << false;
    QTest::newRow("block cut short") << StreetUid << true << false;
}

void TestBaseMapItem::restoredMapOfTheServerList()
{
    QFETCH(QString, uid);
    QFETCH(bool, damaged);
    QFETCH(bool, kept);
    XOSMItem* item = addMap(StreetUid);
    item->m_Map->m_UID = uid;
    item->m_Map->m_Name = QStringLiteral("Saved streets");
    item->m_Map->m_UrlTemplate = m_Web.address() + QStringLiteral("/tiles/terrain/{z}/{x}/{y}.png");
    QByteArray block = savedBlock(item);
    if (damaged)
        block.chop(block.size() / 3);
    delete item;

    XOSMItem* restored = restore(block);
    QCOMPARE(restored != nullptr, kept);
    QCOMPARE(folder()->childCount(), kept ? 1 : 0);
    if (!kept)
        return;
    QCOMPARE(restored->text(0), QStringLiteral("Saved streets"));
    QCOMPARE(restored->m_UID, uid);
    QVERIFY(restored->isChecked());
    // A listed map takes the server's template; a custom one keeps its own.
    QCOMPARE(restored->m_Map->m_UrlTemplate.contains(QLatin1String("/street/")), !uid.isEmpty());
    QTRY_VERIFY(!restored->m_MapVisual->m_Tiles.isEmpty());
}

void TestBaseMapItem::endOfTheItemFreesItsRecord()
{
    XOSMItem* item = addMap(StreetUid);
    QPointer<VOSM> visual = item->m_MapVisual;
    const QList<VOSMTile*> tiles = item->m_MapVisual->m_Tiles.values();
    OSMData* source = record(StreetUid);
    QCOMPARE(source->Item, item);
    delete item;
    QVERIFY(!source->Item);
    QCOMPARE(source->Selected, 0);
    QVERIFY(!m_Service.app->m_Renderer->HasViewProp(tiles.first()->m_Actor));
    QTRY_VERIFY(!visual);
}

void TestBaseMapItem::folderPassesStopAndUpkeepOn()
{
    XOSMItem* shown = addMap(StreetUid);
    XOSMItem* unchecked = addMap(QStringLiteral("1B7A3D2F-6C4E-4F9B-8D6A-2E3F4A5B6C72"));
    unchecked->setChecked(false, true);
    unchecked->m_Map->m_StopLoading = false;

    m_Service.app->SetStopFlag(true);
    QVERIFY(shown->m_Map->m_StopLoading);
    QVERIFY(!unchecked->m_Map->m_StopLoading);
    m_Service.app->SetStopFlag(false);
    QVERIFY(!shown->m_Map->m_StopLoading);

    // The periodic upkeep checks the server's day of the checked maps only.
    folder()->ClearCache();
    QCOMPARE(shown->m_Map->m_LastUpdateCheck, QDate::currentDate());
    QVERIFY(unchecked->m_Map->m_LastUpdateCheck.isNull());
}

void TestBaseMapItem::streetMapUnderTheWells()
{
    // Twelve public wells of the demo project close to each other, over the
    // street map.
    const QStringList wells = m_Service.nearbyPublicWells(12);
    QCOMPARE(wells.size(), 12);
    XStationFolder::setWellChooser([wells](ZStationData*, QStringList* ids) {
        *ids = wells;
        return true;
    });
    XStationItem* collection = m_Service.addCollection();
    QVERIFY(collection);
    m_Service.frameCollection(collection);
    XOSMItem* item = addMap(StreetUid);
    m_Service.app->m_Canvas->redrawLayers();
    QTRY_VERIFY(item->m_Map->m_Pending.isEmpty());
    for (VOSMTile* tile : qAsConst(item->m_MapVisual->m_Tiles))
        QVERIFY(tile->m_Filter->GetOutput()->GetBounds()[4] < -1000.0);

    const QImage picture = m_Window->grab().toImage();
    const QImage map = m_Service.app->m_Canvas->m_VTKWidget->grabFramebuffer();
    // Most of the map is the street map's colour, and the wells are on it.
    QVERIFY2(shareOf(map, QColor("#f2efe9")) > 0.5, "the street tiles fill the map");
    QVERIFY(collection->m_CollectionData->DisplayedSiteCount() > 0);
    saveScreenshot(picture, QStringLiteral("street-map-under-wells.png"));
}

QTEST_MAIN(TestBaseMapItem)
#include "tst_basemapitem.moc"
