// Aerial-photo mosaics off the map: the pyramid arithmetic and project block
// of a mosaic record, the tile store's three sources (its table, a small
// tile database made by the test, and the local data service's
// DownloadAerialChunk3 with faults injected), and the download pool.
#include "support/DevService.h"
#include "support/PromptRecorder.h"
#include "support/SqliteFile.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/UserData.h"
#include "layers/LayerFamilies.h"
#include "layers/basemaps/TileRequest.h"
#include "layers/basemaps/TiledMapDownloadThread.h"
#include "layers/basemaps/ZMapTile.h"
#include "layers/basemaps/ZTiledMapData.h"
#include "service/AerialPhotoData.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceSettings.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <vtkImageData.h>

#include <memory>

namespace {
// valley() finds the demo mosaic in the project's list by this UID.
const QString ValleyUid = QStringLiteral("6E1F8A2B-3C4D-4E5F-8A9B-0C1D2E3F4A51");
// The server path of tile 95 at level 2 of the demo mosaic, built as
// serverTilePathOfTheListedNames shows: folder, base name, level folder, then base name, level and
// tile joined by underscores.
const QString ValleyTilePath = QStringLiteral("AerialPhotos/2019/valley_2019/level2/valley_2019_2_95");

// A mosaic 1000 x 500 units with three levels, as the pyramid examples use.
AerialPhotoData* exampleMosaic(double width = 1000.0, double height = 500.0, double levels = 3.0)
{
    auto* photo = new AerialPhotoData;
    photo->Name = QStringLiteral("Example");
    photo->BaseName = QStringLiteral("example");
    photo->Path = QStringLiteral("Photos/example.qvt");
    // With the defaults the corners are (2000, 7000) and (3000, 7500), which rectangleOfATile
    // checks.
    photo->XLL = 2000.0;
    photo->YLL = 7000.0;
    photo->XUR = 2000.0 + width;
    photo->YUR = 7000.0 + height;
    photo->NumberOfResolutionLevels = levels;
    // Must follow the extents and level count, since LevelOffsets is computed from them.
    photo->ComputeResolutionLevels();
    return photo;
}

// PNG bytes for the tile database blobs; a failed save would give an empty array.
QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
} // namespace

class TestAerialTiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void pyramidGrids_data();
    void pyramidGrids();
    void rectangleOfATile();
    void blockTakesTheListsRecord();
    void oldBlockCarriesTheWholeRecord();

    void localTileDatabase_data();
    void localTileDatabase();
    void colourKeyOfTheTileImage();
    void downloadNamesTheServerTilePath();
    void serverTilePathOfTheListedNames_data();
    void serverTilePathOfTheListedNames();
    void tileOutsideThePyramid();
    void threeFailedCallsAreReported();
    void heldTilesAreNotFetchedAgain();

    void busyPoolSpreadsRequestsOverEveryThread();
    void requestsUnderTheStopFlagNeverReachTheService();
    void requestAddedWhileTheThreadEndsIsServed();
    void requestOfAClosedProjectMakesNoCall();

private:
    // The demo mosaic from the service's list, or null when it is not listed.
    AerialPhotoData* valley() const;
    // The calls the service received for the tile's server path.
    int tileCalls(const ZTiledMapData& store, int tileNumber, int level) const;
    // Stores the blob under the key in the Objects table of data.db, the file init() makes the
    // tile database path.
    void writeTileDatabase(const QString& key, const QByteArray& blob);

    DevService m_Service;
    QTemporaryDir m_Folder;
    std::unique_ptr<GAppData> m_App;
    std::unique_ptr<PromptRecorder> m_Prompts;
    // Wait lengths recorded by the retry hook set in initTestCase, so retries take no time and
    // their delays can be checked.
    QList<int> m_Waits;
};

void TestAerialTiles::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    // Retries record their waits instead of sleeping; cleanupTestCase puts the default wait back.
    ServiceAttempt::setWait([this](int ms) { m_Waits.append(ms); });
    registerLayerFamilies();
    m_App = std::make_unique<GAppData>();
    m_App->m_DatabaseName = "DemoValley";
    m_App->m_UserData->m_UserID = 1;
    m_App->m_UserData->m_ProjectID = 1;
    // Loads the demo project's map list from the service; the tests below expect two aerial
    // mosaics in it.
    m_App->m_DBMapTable.getAllFields();
    QCOMPARE(m_App->m_DBMapTable.m_AerialPhotos.size(), 2);
}

void TestAerialTiles::init()
{
    // A fresh recorder for each test, so prompts from earlier tests are not counted.
    m_Prompts = std::make_unique<PromptRecorder>();
    m_Waits.clear();
    m_App->m_Stop = false;
    m_App->m_SaveObjects.clear();
    // Removes faults injected by an earlier test.
    QVERIFY(m_Service.injectFault(QStringLiteral("clear")));
    QVERIFY(m_Folder.isValid());
    // Each test starts with no tile database. localTileDatabase relies on the file being absent to
    // check that a missing database is not created.
    QFile::remove(m_Folder.filePath(QStringLiteral("data.db")));
    ZTiledMapData::setTileDatabasePath(m_Folder.filePath(QStringLiteral("data.db")));
}

void TestAerialTiles::cleanup()
{
    // The tile threads are stopped and waited for between tests, then the flag is lowered so the
    // next test's requests are served.
    m_App->SetStopFlag(true);
    m_App->WaitForTileThreads();
    m_App->m_Stop = false;
    m_Prompts.reset();
}

void TestAerialTiles::cleanupTestCase()
{
    // The app and its threads go before the global tile path and service settings are restored.
    m_App.reset();
    ZTiledMapData::setTileDatabasePath(QString());
    ServiceAttempt::setWait(ServiceAttempt::Wait());
    ServiceSettings::restoreDefaults();
}

AerialPhotoData* TestAerialTiles::valley() const
{
    for (AerialPhotoData* photo : qAsConst(m_App->m_DBMapTable.m_AerialPhotos)) {
        if (photo->UID == ValleyUid)
            return photo;
    }
    return nullptr;
}

// Counts the download operations that carried this tile's path; the tests compare a count taken
// before a call with one taken after.
int TestAerialTiles::tileCalls(const ZTiledMapData& store, int tileNumber, int level) const
{
    return m_Service.operationsReceiving(store.serverTilePath(tileNumber, level))
        .count(QStringLiteral("DownloadAerialChunk3"));
}

void TestAerialTiles::writeTileDatabase(const QString& key, const QByteArray& blob)
{
    ObjectStore store(m_Folder.filePath(QStringLiteral("data.db")), false);
    QVERIFY(store.putBlob(key, blob, QStringLiteral("Objects")));
}

void TestAerialTiles::pyramidGrids_data()
{
    // LevelOffsets holds levels+1 running tile totals from 0, and grids holds a columns, rows pair
    // per level.
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("levels");
    QTest::addColumn<QVector<int>>("offsets");
    QTest::addColumn<QVector<int>>("grids");   // columns, rows per level

    // Each level doubles columns and rows: 6x3 = 18, 12x6 = 72, 24x12 = 288, so the offsets run 0,
    // 18, 90, 378.
    QTest::newRow("1000 x 500, three levels") << 1000.0 << 500.0 << 3.0 << QVector<int>{ 0, 18, 90, 378 }
                                             << QVector<int>{ 6, 3, 12, 6, 24, 12 };
    // Without levels only the starting offset remains and there is no grid to check.
    QTest::newRow("no levels") << 1000.0 << 500.0 << 0.0 << QVector<int>{ 0 } << QVector<int>{};
    // With no width every level has a 0x0 grid, so all three offsets stay 0.
    QTest::newRow("zero width") << 0.0 << 500.0 << 2.0 << QVector<int>{ 0, 0, 0 } << QVector<int>{ 0, 0, 0, 0 };
    QTest::newRow("zero height") << 1000.0 << 0.0 << 2.0 << QVector<int>{ 0, 0, 0 } << QVector<int>{ 0, 0, 0, 0 };
    // Level 14 would hold 4^16 tiles, more than an int counts: it and the
    // levels after it get none.
    QTest::newRow("tile counts beyond int")
        << 1000.0 << 1000.0 << 18.0
        << QVector<int>{ 0, 16, 80, 336, 1360, 5456, 21840, 87376, 349520, 1398096, 5592400, 22369616, 89478480,
               357913936, 1431655760, 1431655760, 1431655760, 1431655760, 1431655760 }
        << QVector<int>{};
}

// In the int-overflow row the last offset, 1431655760, is the sum of 4^2 through 4^15, the tiles
// of levels 0 to 13.
void TestAerialTiles::pyramidGrids()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, levels);
    QFETCH(QVector<int>, offsets);
    QFETCH(QVector<int>, grids);
    std::unique_ptr<AerialPhotoData> photo(exampleMosaic(width, height, levels));
    QCOMPARE(photo->LevelOffsets, offsets);
    // Only grids.size()/2 levels are checked, so rows with an empty grid list check offsets alone.
    for (int level = 0; level < grids.size() / 2; ++level) {
        int columns = -1;
        int rows = -1;
        // GetLevelGrid returns the tile count and sets columns and rows through the references;
        // the -1 starting values show they were written.
        QCOMPARE(photo->GetLevelGrid(level, columns, rows), grids.at(2 * level) * grids.at(2 * level + 1));
        QCOMPARE(columns, grids.at(2 * level));
        QCOMPARE(rows, grids.at(2 * level + 1));
    }
    // Without a view the level test has nothing to measure, but a mosaic
    // without area is never shown.
    if (width == 0.0 || height == 0.0)
        QCOMPARE(photo->SelectResolutionLevel(), -1);
}

void TestAerialTiles::rectangleOfATile()
{
    std::unique_ptr<AerialPhotoData> photo(exampleMosaic());
    double xmin = 0.0;
    double ymin = 0.0;
    double xmax = 0.0;
    double ymax = 0.0;
    // Tile 20 is level 1, local 2: column 2 of the top row.
    photo->GetTileExtent(1, 20, xmin, ymin, xmax, ymax);
    // Level 1 has 12 columns, each 1000/12 wide, and 6 rows, each 500/6 high. Its rows count down
    // from the top edge at 7500.
    QCOMPARE(xmin, 2000.0 + 2 * 1000.0 / 12);
    QCOMPARE(xmax, 2000.0 + 3 * 1000.0 / 12);
    QCOMPARE(ymax, 7500.0);
    QCOMPARE(ymin, 7500.0 - 500.0 / 6);
    // The last tile of level 2 is the south-east corner.
    photo->GetTileExtent(2, 377, xmin, ymin, xmax, ymax);
    // 377 is 90 + 287, the last tile of the 24x12 grid: column 23, row 11.
    QCOMPARE(xmax, 3000.0);
    QCOMPARE(ymin, 7000.0);
}

void TestAerialTiles::blockTakesTheListsRecord()
{
    AerialPhotoData* listed = valley();
    QVERIFY(listed);
    ZTiledMapData saved(listed);
    // These values go into the block and are then changed on the listed record. After reading,
    // Selected and Layer come from the block, while Description comes from the list as it stands.
    listed->Selected = true;
    listed->Layer = 1500;
    QByteArray block;
    {
        QDataStream out(&block, QIODevice::WriteOnly);
        // Writer and reader must use the same stream version for the encoded values to match.
        out.setVersion(ZObjectData::StreamVersion);
        saved.write(out);
    }
    listed->Selected = false;
    listed->Layer = 100;
    listed->Description = QStringLiteral("Described after saving");

    QDataStream in(block);
    in.setVersion(ZObjectData::StreamVersion);
    QString type;
    in >> type;
    QCOMPARE(type, QStringLiteral("Aerial Photo"));
    ZTiledMapData restored;
    restored.read(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    // atEnd proves read() takes exactly what write() wrote.
    QVERIFY(in.atEnd());
    const AerialPhotoData& photo = *restored.Photo;
    QCOMPARE(restored.m_Version, QStringLiteral("1.01"));
    QCOMPARE(photo.Version, QStringLiteral("1.11"));
    QVERIFY(photo.Selected);
    QCOMPARE(photo.Layer, 1500);
    QCOMPARE(photo.UID, ValleyUid);
    QCOMPARE(photo.Name, QStringLiteral("Valley mosaic 2019"));
    QCOMPARE(photo.Description, QStringLiteral("Described after saving"));
    QCOMPARE(photo.BaseName, QStringLiteral("valley_2019"));
    QCOMPARE(photo.XUR, listed->XUR);
    QCOMPARE(photo.LevelOffsets, listed->LevelOffsets);
    QCOMPARE(restored.m_Name, QStringLiteral("Valley mosaic 2019"));
    QCOMPARE(restored.m_Extents[4], listed->XUR);
    // The listed description is put back, since oldBlockCarriesTheWholeRecord expects it.
    listed->Description = QStringLiteral("Half-metre colour mosaic");
}

void TestAerialTiles::oldBlockCarriesTheWholeRecord()
{
    // Record version "1.00" behind a container below 1.01: no version
    // string and no ignored integer; the list is searched by name.
    QByteArray block;
    {
        QDataStream out(&block, QIODevice::WriteOnly);
        out.setVersion(ZObjectData::StreamVersion);
        // A record laid out by hand in the old form, followed by a sentinel value.
        out << qint8(1) << qint32(7) << qint32(2) << QStringLiteral("Valley mosaic 2019")
            << QStringLiteral("D:\\photos\\valley_2019.old.sid") << QStringLiteral("old text") << qint64(99)
            << 1.0 << 2.0 << 3.0 << 4.0 << qint32(10) << qint32(20) << qint32(1200) << qint32(0);
        out << qint32(12345);
    }
    QDataStream in(block);
    in.setVersion(ZObjectData::StreamVersion);
    AerialPhotoData photo;
    photo.read(in, QStringLiteral("1.0"));
    qint32 next = 0;
    in >> next;
    QCOMPARE(next, 12345);
    QCOMPARE(photo.Version, QStringLiteral("1.00"));
    QVERIFY(photo.Selected);
    QCOMPARE(photo.Path, QStringLiteral("D:\\photos\\valley_2019.old.sid"));
    // The base name is the file name of the path without its last extension: "valley_2019.old.sid"
    // gives "valley_2019.old".
    QCOMPARE(photo.BaseName, QStringLiteral("valley_2019.old"));
    // UID, id, description and corner come from the listed record, found by the name in the block.
    QCOMPARE(photo.UID, ValleyUid);
    QCOMPARE(photo.AerialPhotoId, 1);
    QCOMPARE(photo.Description, QStringLiteral("Half-metre colour mosaic"));
    QCOMPARE(photo.XLL, valley()->XLL);
    QCOMPARE(photo.NumberOfResolutionLevels, 4.0);
}

void TestAerialTiles::localTileDatabase_data()
{
    QTest::addColumn<QString>("baseName");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("blob");
    QTest::addColumn<bool>("found");

    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(QColor(30, 120, 60));
    // The store asks for tile 95 of level 2, so only the key "example_2_95" matches.
    QTest::newRow("tile of level 2") << "example" << QStringLiteral("example_2_95") << png(image) << true;
    QTest::newRow("another key") << "example" << QStringLiteral("example_2_96") << png(image) << false;
    QTest::newRow("empty blob") << "example" << QStringLiteral("example_2_95") << QByteArray() << false;
    QTest::newRow("no image") << "example" << QStringLiteral("example_2_95") << QByteArray("not a picture") << false;
    // An empty key means no database file is written at all.
    QTest::newRow("no database") << "example" << QString() << QByteArray() << false;
    // The base name comes from the service's list, placeholders and all.
    QTest::newRow("placeholders in the base name") << "ex%1am%2ple" << QStringLiteral("ex%1am%2ple_2_95") << png(image)
                                                   << true;
}

void TestAerialTiles::localTileDatabase()
{
    QFETCH(QString, baseName);
    QFETCH(QString, key);
    QFETCH(QByteArray, blob);
    QFETCH(bool, found);
    if (!key.isEmpty())
        writeTileDatabase(key, blob);
    std::unique_ptr<AerialPhotoData> photo(exampleMosaic());
    photo->BaseName = baseName;
    ZTiledMapData store(photo.get());
    QCOMPARE(store.LoadLocalTile(95, 2), found);
    QCOMPARE(store.hasTile(95), found);
    // A missing database is not created.
    QCOMPARE(QFile::exists(ZTiledMapData::tileDatabasePath()), !key.isEmpty());
    if (!found)
        return;
    const ZMapTile* tile = store.tile(95);
    double xmin = 0.0;
    double ymin = 0.0;
    double xmax = 0.0;
    double ymax = 0.0;
    photo->GetTileExtent(2, 95, xmin, ymin, xmax, ymax);
    QCOMPARE(tile->Level, 2);
    QCOMPARE(tile->XMin, xmin);
    QCOMPARE(tile->YMax, ymax);
    QCOMPARE(tile->Image->GetDimensions()[0], 4);
    // Held tiles are answered from the table.
    QFile::remove(ZTiledMapData::tileDatabasePath());
    // The tile is already held, so the call succeeds without the file.
    QVERIFY(store.LoadLocalTile(95, 2));
}

void TestAerialTiles::colourKeyOfTheTileImage()
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(QColor(200, 180, 160));
    image.setPixel(0, 0, qRgb(5, 5, 5));      // top left
    image.setPixel(1, 0, qRgb(10, 0, 10));    // within the tolerance
    image.setPixel(2, 0, qRgb(11, 5, 5));     // just outside it
    // The key names tile 3 of level 0.
    writeTileDatabase(QStringLiteral("example_0_3"), png(image));
    std::unique_ptr<AerialPhotoData> photo(exampleMosaic());
    ZTiledMapData store(photo.get());
    QVERIFY(store.LoadLocalTile(3, 0));
    vtkImageData* pixels = store.tile(3)->Image;
    // The image's top row is the highest row of the image data.
    auto alpha = [pixels](int x, int y) {
        // Four components per pixel; index 3 is alpha.
        return static_cast<unsigned char*>(pixels->GetScalarPointer(x, y, 0))[3];
    };
    // Image pixel (0,0) sits at (0,1) of the two-row image data; it and the pixel within the
    // tolerance become transparent.
    QCOMPARE(int(alpha(0, 1)), 0);
    QCOMPARE(int(alpha(1, 1)), 0);
    QCOMPARE(int(alpha(2, 1)), 255);
    QCOMPARE(int(alpha(0, 0)), 255);
}

void TestAerialTiles::downloadNamesTheServerTilePath()
{
    ZTiledMapData store(valley());
    QCOMPARE(store.serverTilePath(95, 2), ValleyTilePath);
    // After a success the count keeps its value; failures in the tests below each take one request
    // off it.
    store.PendingTiles = 1;
    QVERIFY(store.DownloadTile(95, 2));
    // Exactly one operation reached the service with this path.
    QCOMPARE(m_Service.operationsReceiving(ValleyTilePath), QStringList{ QStringLiteral("DownloadAerialChunk3") });
    QCOMPARE(store.PendingTiles.load(), 1);
    // The service's tile: 256 pixels with a near-black border the colour
    // key takes away, and an opaque middle.
    vtkImageData* pixels = store.tile(95)->Image;
    QCOMPARE(pixels->GetDimensions()[0], 256);
    // (2,2) lies in the border and is made transparent; (60,128) lies in the opaque middle.
    QCOMPARE(int(static_cast<unsigned char*>(pixels->GetScalarPointer(2, 2, 0))[3]), 0);
    QCOMPARE(int(static_cast<unsigned char*>(pixels->GetScalarPointer(60, 128, 0))[3]), 255);
}

// The folder and the base name come from the service's list: the tile's path holds them as listed.
void TestAerialTiles::serverTilePathOfTheListedNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("baseName");
    QTest::addColumn<QString>("tilePath");
    // Backslashes in Path become slashes, and the file name is replaced by a folder named after
    // the base name.
    QTest::newRow("plain") << "Photos\\2019\\example.qvt" << "example" << "Photos/2019/example/level2/example_2_95";
    QTest::newRow("placeholders") << "Photos/a%3/example.qvt" << "ex%1am%2ple"
                                  << "Photos/a%3/ex%1am%2ple/level2/ex%1am%2ple_2_95";
}

void TestAerialTiles::serverTilePathOfTheListedNames()
{
    QFETCH(QString, path);
    QFETCH(QString, baseName);
    QFETCH(QString, tilePath);
    std::unique_ptr<AerialPhotoData> photo(exampleMosaic());
    photo->Path = path;
    photo->BaseName = baseName;
    ZTiledMapData store(photo.get());
    QCOMPARE(store.serverTilePath(95, 2), tilePath);
}

void TestAerialTiles::tileOutsideThePyramid()
{
    ZTiledMapData store(valley());
    store.PendingTiles = 2;
    // A tile number past the last level offset lies outside the pyramid.
    const int beyond = valley()->LevelOffsets.last() + 5;
    QVERIFY(!store.DownloadTile(beyond, 3));
    // One call is still made, but there is no retry wait, no failure log line and no stored tile.
    QCOMPARE(tileCalls(store, beyond, 3), 1);
    QVERIFY(m_Waits.isEmpty());
    QVERIFY(SqliteFile::rows(m_Service.databaseFile(QStringLiteral("Quorvel")),
        QStringLiteral("select LogMessage from RunTimeLog where LogMessage like '%Failed to download%'"))
                .isEmpty());
    // The failed request took one off the count, from 2 to 1.
    QCOMPARE(store.PendingTiles.load(), 1);
    QCOMPARE(store.tileCount(), 0);
}

void TestAerialTiles::threeFailedCallsAreReported()
{
    ZTiledMapData store(valley());
    store.PendingTiles = 2;
    // The next three download calls fail.
    QVERIFY(m_Service.injectFault(QStringLiteral("DownloadAerialChunk3 fail 3")));
    QVERIFY(!store.DownloadTile(95, 2));
    // Three calls, 100 ms apart (the failed calls leave no log line).
    QCOMPARE(m_Waits, QList<int>({ 100, 100 }));
    QCOMPARE(SqliteFile::rows(m_Service.databaseFile(QStringLiteral("Quorvel")),
                 QStringLiteral("select LogMessage from RunTimeLog where LogMessage like '%Failed to download%'")),
        QStringList{ QStringLiteral("QVX: Failed to download tile 95, resolution: 2 of Valley mosaic 2019") });
    // The failure is logged but shows no prompt to the user.
    QVERIFY(m_Prompts->messages.isEmpty());
    QCOMPARE(store.PendingTiles.load(), 1);
    QVERIFY(!store.hasTile(95));
    // The tile may be asked for again later.
    const int calls = tileCalls(store, 95, 2);
    QVERIFY(store.DownloadTile(95, 2));
    QCOMPARE(tileCalls(store, 95, 2), calls + 1);
    // Settling never goes below zero.
    store.PendingTiles = 0;
    store.settleRequest();
    QCOMPARE(store.PendingTiles.load(), 0);
}

void TestAerialTiles::heldTilesAreNotFetchedAgain()
{
    ZTiledMapData store(valley());
    // Tile 30 of level 1 is fetched once; the second request is answered from the table.
    QVERIFY(store.DownloadTile(30, 1));
    QVERIFY(store.DownloadTile(3, 0));
    const int levelOne = tileCalls(store, 30, 1);
    const int levelZero = tileCalls(store, 3, 0);
    QVERIFY(store.DownloadTile(30, 1));
    QCOMPARE(tileCalls(store, 30, 1), levelOne);
    // Level 0 is fetched every time; the new tile is added beside the old.
    QVERIFY(store.DownloadTile(3, 0));
    QCOMPARE(tileCalls(store, 3, 0), levelZero + 1);
    // Tile 30 plus two copies of tile 3 make 3; removeTile(3) takes both copies, leaving 1.
    QCOMPARE(store.tileCount(), 3);
    store.removeTile(3);
    QCOMPARE(store.tileCount(), 1);
}

void TestAerialTiles::busyPoolSpreadsRequestsOverEveryThread()
{
    ZTiledMapData store(valley());
    // Every download takes a while, so the first five requests keep the
    // five threads busy and the rest are drawn among them.
    QVERIFY(m_Service.injectFault(QStringLiteral("DownloadAerialChunk3 delay 100 300")));
    // A fixed seed makes the draw among busy threads repeat from run to run.
    TiledMapDownloadThread::seedRandom(52);
    for (int i = 0; i < 5; ++i)
        TiledMapDownloadThread::handOver(24 + i, 1, &store);
    QList<int> queued;
    for (int i = 0; i < 5; ++i)
        QVERIFY(m_App->m_TileThreads[i]->isBusy());
    for (int i = 0; i < 25; ++i)
        TiledMapDownloadThread::handOver(40 + i, 1, &store);
    for (int i = 0; i < 5; ++i) {
        // Each queue is read under its thread's lock.
        QMutexLocker locker(&m_App->m_TileThreads[i]->m_Lock);
        queued.append(m_App->m_TileThreads[i]->m_Requests.size());
    }
    // Every handed-over request counts as pending: 5 + 25 = 30.
    QCOMPARE(store.PendingTiles.load(), 30);
    for (int i = 0; i < 5; ++i)
        QVERIFY2(queued.at(i) > 0, qPrintable(QStringLiteral("thread %1 got no request").arg(i)));
    // The stop flag empties the queues; every dropped request is settled.
    m_App->SetStopFlag(true);
    m_App->WaitForTileThreads();
    int held = store.tileCount();
    // After stopping, only the requests that produced a tile are still counted, so every dropped
    // request was settled.
    QCOMPARE(store.PendingTiles.load(), held);
    for (int i = 0; i < 5; ++i)
        QVERIFY(!m_App->m_TileThreads[i]->isBusy());
}

void TestAerialTiles::requestsUnderTheStopFlagNeverReachTheService()
{
    ZTiledMapData store(valley());
    // The flag is raised before any request is handed over.
    m_App->m_Stop = true;
    for (int i = 0; i < 8; ++i)
        TiledMapDownloadThread::handOver(70 + i, 1, &store);
    m_App->WaitForTileThreads();
    for (int i = 0; i < 8; ++i)
        QCOMPARE(tileCalls(store, 70 + i, 1), 0);
    // No request made a call or stayed counted.
    QCOMPARE(store.PendingTiles.load(), 0);
    QCOMPARE(store.tileCount(), 0);
}

void TestAerialTiles::requestAddedWhileTheThreadEndsIsServed()
{
    ZTiledMapData store(valley());
    TiledMapDownloadThread* first = m_App->m_TileThreads[0];
    // Each request goes to the first thread the moment it runs dry, so many
    // land while its loop is ending.
    QList<int> tiles;
    for (int i = 0; i < 40; ++i) {
        const int tile = 90 + i;
        tiles.append(tile);
        // Waiting for the first thread to go idle before each request makes the request land on it
        // while its loop is ending.
        while (first->isBusy())
            QThread::yieldCurrentThread();
        TiledMapDownloadThread::handOver(tile, 2, &store);
    }
    // Allows up to 20 s for the 40 downloads.
    QTRY_VERIFY_WITH_TIMEOUT(!first->isBusy(), 20000);
    m_App->WaitForTileThreads();
    for (int tile : qAsConst(tiles))
        QVERIFY2(store.hasTile(tile), qPrintable(QStringLiteral("tile %1 was not served").arg(tile)));
    // Each served tile stays counted, 40 in all.
    QCOMPARE(store.PendingTiles.load(), tiles.size());
}

void TestAerialTiles::requestOfAClosedProjectMakesNoCall()
{
    ZTiledMapData store(valley());
    // A store in m_SaveObjects counts as belonging to the closed project, so its request makes no
    // call and yields no tile.
    m_App->m_SaveObjects.append(&store);
    TiledMapDownloadThread::handOver(81, 1, &store);
    m_App->WaitForTileThreads();
    QCOMPARE(tileCalls(store, 81, 1), 0);
    QCOMPARE(store.tileCount(), 0);
    // Once the list is emptied, as the next project's opening does, the
    // store's requests are served again.
    m_App->m_SaveObjects.clear();
    TiledMapDownloadThread::handOver(81, 1, &store);
    m_App->WaitForTileThreads();
    // With the list empty, the same request makes exactly one call and the tile is held.
    QCOMPARE(tileCalls(store, 81, 1), 1);
    QVERIFY(store.hasTile(81));
}

QTEST_MAIN(TestAerialTiles)
#include "tst_aerialtiles.moc"
