// The tile source of a web base map: URL templates and their placeholders,
// quadkeys and tile arithmetic, the fetch of tiles from devweb and from a
// recording server (duplicates, memory cache, offline and stop gates, the
// User-Agent rule, failures), the project stream of every version, the purge
// of a map's cached tiles through the local data service, and the persistent
// tile store with its switch turned on for the test.
#include "support/DevService.h"
#include "support/DevWeb.h"
#include "support/FakeHostInfo.h"
#include "support/RecordingHttpServer.h"
#include "support/SqliteFile.h"
#include "support/TestPaths.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "layers/basemaps/ZOSM.h"
#include "service/OSMData.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceSettings.h"

#include <QBuffer>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
// Uid of the street map. streetMap gives it to every map it builds, so the tile store keys and the
// purge rows in these tests begin with it.
const QString StreetUid = QStringLiteral("0A6F2C1E-5B3D-4E8A-9C7F-1D2E3F4A5B61");
// Uid of a second map. It appears only in the purge tests, where its key "_0" must survive every
// purge of another uid and, in one row, is the purged uid itself.
const QString ImageryUid = QStringLiteral("2C8B4E3A-7D5F-4A1C-9E7B-3F4A5B6C7D83");

// Encodes an 8 by 8 image of one colour as PNG. It serves as the blob stored in the cache and as
// the body the recording server answers with.
QByteArray pngBytes(const QColor& colour)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Builds the record a ZOSM is made from, with a fixed name. An omitted uid stays empty, which is
// how the custom-map cases are built.
OSMData record(const QString& url, const QString& uid = QString())
{
    OSMData data;
    data.name = QStringLiteral("Test map");
    data.URL = url;
    data.uid = uid;
    return data;
}

// The block of a map as an older program wrote it: header, the fields of
// the version, a base block; the type key, which the tree reads, first.
QByteArray oldStream(const QString& version, const QString& uid, const std::function<void(QDataStream&)>& fields)
{
    // The type key is written first, so the reader must take it off before calling ZOSM::read,
    // just as with a real written map.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(ZObjectData::StreamVersion);
    // Header strings. The second one, "Saved map", is the name olderStreams expects back, whatever
    // name a 1.0 block carries.
    out << QStringLiteral("Base Map") << QStringLiteral("Saved map") << QStringLiteral("Base Map") << QString()
        << version;
    // Only blocks of version 1.0 or lower carry the name, template and zoom range inline.
    // olderStreams expects this bracket template back in braces, with zoom 3 to 9.
    if (version.toDouble() <= 1.0)
        out << QStringLiteral("old name") << QStringLiteral("http://old/[Z]/[X]/[Y].png") << QString() << qint32(3)
            << qint32(9);
    // The uid follows whether or not it is empty. The read uses it to decide whether the project's
    // list overrides the stored fields.
    out << uid;
    // The caller writes the fields that depend on the version: the layer, and the template block.
    fields(out);
    ZObjectData base;
    // A default base block closes the stream, so the `in.atEnd()` checks prove that read consumed
    // exactly what an older writer produced.
    base.write(out);
    return bytes;
}
} // namespace

class TestWebMapTiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void urlTemplates_data();
    void urlTemplates();
    void quadkeys_data();
    void quadkeys();
    void quadkeyWithALetter();
    void tileArithmetic();
    void tileIntersects_data();
    void tileIntersects();

    void pendingTileIsAskedOnce();
    void cachedTileIsAnnouncedAtOnceEvenOffline();
    void offlineMissDoesNothing();
    void stoppedMapDoesNothing();
    void failedTileIsAskedAgain_data();
    void failedTileIsAskedAgain();
    void undecodableTileGivesNoSignal();
    void userAgentOnlyForTheOpenStreetMapServers_data();
    void userAgentOnlyForTheOpenStreetMapServers();

    void streamRoundTrip();
    void olderStreams_data();
    void olderStreams();

    void purgeOfStaleTiles_data();
    void purgeOfStaleTiles();
    void offlineMapIsNotPurged();
    void tileStoreWhenSwitchedOn();

private:
    // Builds a fresh map on devweb's street tile path with StreetUid. Each call gives a separate
    // object, which lets tests compare maps that share a store but not an in-memory cache.
    std::unique_ptr<ZOSM> streetMap() const;
    // Switches the fake host between having one network interface and none, then makes the
    // application re-check, so online checks follow at once.
    void setOnline(bool online);
    // Keys of the Maps table, sorted so that comparisons ignore the order of storage.
    QStringList cachedKeys() const;

    // Local web server that serves tiles, counts requests per path and takes fault commands.
    DevWeb m_Web;
    // Local data service. purgeOfStaleTiles edits its database file and checks the queries it
    // received.
    DevService m_Service;
    // Its interface list alone decides whether the application sees itself online.
    FakeHostInfo m_Host;
    // Owned here and reset first in cleanupTestCase, before the hooks it may use are restored.
    std::unique_ptr<GAppData> m_App;
};

void TestWebMapTiles::initTestCase()
{
    // The name and version set here are what the User-Agent test expects, joined by a space.
    QCoreApplication::setApplicationName(QStringLiteral("Quorvel Explorer"));
    QCoreApplication::setApplicationVersion(QStringLiteral("4.1.12"));
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
    QString error;
    QVERIFY2(m_Web.start(&error), qPrintable(error));
    // The service is told devweb's address before it starts.
    m_Service.setWebAddress(m_Web.address());
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    // Replaces the wait between service attempts with one that returns at once, so failures do not
    // slow the tests. cleanupTestCase restores the default.
    ServiceAttempt::setWait([](int) {});
    m_App = std::make_unique<GAppData>();
    // Must match the database file that purgeOfStaleTiles edits through m_Service.
    m_App->m_DatabaseName = "DemoValley";
    m_App->m_UserData->m_UserID = 1;
    m_App->m_UserData->m_ProjectID = 1;
}

void TestWebMapTiles::init()
{
    // Each test starts online, with no injected faults and an empty tile store, so request counts
    // and cachedKeys see only that test's work.
    setOnline(true);
    QVERIFY(m_Web.injectFault(QStringLiteral("clear")));
    m_App->m_Cache->deleteAllRows(QStringLiteral("Maps"));
}

void TestWebMapTiles::cleanup()
{
    // The tile store switch is static, so it is turned off after every test. Otherwise
    // tileStoreWhenSwitchedOn would leak stored tiles into later tests.
    ZOSM::s_UseTileStore = false;
    // The list owns its entries, such as the one olderStreams adds with new, so they are deleted
    // here before the list is cleared.
    qDeleteAll(m_App->m_DBOpenStreetMapTable.m_BaseMaps);
    m_App->m_DBOpenStreetMapTable.m_BaseMaps.clear();
}

void TestWebMapTiles::cleanupTestCase()
{
    m_App.reset();
    XUtility::setProgramDataFolder(QString());
    ServiceAttempt::setWait(ServiceAttempt::Wait());
    ServiceSettings::restoreDefaults();
}

void TestWebMapTiles::setOnline(bool online)
{
    m_Host.list.clear();
    if (online)
        m_Host.list << FakeHostInfo::interface(2, QStringLiteral("02:00:00:00:00:01"));
    m_App->CheckOnline();
}

std::unique_ptr<ZOSM> TestWebMapTiles::streetMap() const
{
    return std::make_unique<ZOSM>(record(m_Web.address() + QStringLiteral("/tiles/street/{z}/{x}/{y}.png"), StreetUid));
}

QStringList TestWebMapTiles::cachedKeys() const
{
    // An empty prefix selects every key in the table.
    QStringList keys = m_App->m_Cache->selectKeysWithPrefix(QStringLiteral("Maps"), QString());
    keys.sort();
    return keys;
}

void TestWebMapTiles::urlTemplates_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("tile");
    // The tile of column 3, row 5 at zoom 3; its quadkey is 213.
    QTest::newRow("per-cent capitals") << "http://h/%Z/%X/%Y.png" << "http://h/3/3/5.png";
    QTest::newRow("per-cent small") << "http://h/%z/%x/%y.png" << "http://h/3/3/5.png";
    QTest::newRow("bracket capitals") << "http://h/[Z]/[X]/[Y].png" << "http://h/3/3/5.png";
    QTest::newRow("bracket small") << "http://h/[z]/[x]/[y].png" << "http://h/3/3/5.png";
    QTest::newRow("brace capitals") << "http://h/{Z}/{X}/{Y}.png" << "http://h/3/3/5.png";
    // The swapped placeholders show that {y} takes the row (5) and {x} the column (3), whatever
    // their order.
    QTest::newRow("brace small") << "http://h/{z}/{y}/{x}.jpg" << "http://h/3/5/3.jpg";
    QTest::newRow("quadkey in brackets") << "http://h/t/[k].png?g=1" << "http://h/t/213.png?g=1";
    QTest::newRow("quadkey with per-cent") << "http://h/%K.jpeg" << "http://h/213.jpeg";
    QTest::newRow("quadkey in braces") << "http://h/{K}/{k}" << "http://h/213/213";
    // Only coordinates and quadkeys are replaced. A subdomain placeholder stays in the URL.
    QTest::newRow("subdomain stays") << "http://{s}.h/{z}/{x}/{y}" << "http://{s}.h/3/3/5";
    // Outer white space goes, and the tab inside becomes one space, which is left in the URL.
    QTest::newRow("white space simplified") << "  http://h/{z}\t/{x}/{y} " << "http://h/3 /3/5";
    QTest::newRow("no placeholder") << "http://h/tile.png" << "http://h/tile.png";
}

void TestWebMapTiles::urlTemplates()
{
    QFETCH(QString, url);
    QFETCH(QString, tile);
    ZOSM map(record(url));
    QCOMPARE(map.tileUrl(3, 5, 3), tile);
}

void TestWebMapTiles::quadkeys_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QString>("quadkey");
    // Each level gives one digit, x bit plus twice y bit, from the top bit down. With x 011 and y
    // 101 that gives 0+2, 1+0, 1+2, so "213".
    QTest::newRow("3, 5 at zoom 3") << 3 << 5 << 3 << "213";
    // At zoom 0 the quadkey is empty, and decoding an empty key must still give 0, 0, 0.
    QTest::newRow("zoom 0") << 0 << 0 << 0 << "";
    QTest::newRow("corner of zoom 1") << 1 << 1 << 1 << "3";
    // All ten bits of x are set and y is 0, so each digit is 1.
    QTest::newRow("zoom 10") << 1023 << 0 << 10 << "1111111111";
}

void TestWebMapTiles::quadkeys()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, zoom);
    QFETCH(QString, quadkey);
    // Each row also decodes its own key, proving the two conversions invert each other and that
    // zoom comes from the key's length.
    QCOMPARE(ZOSM::tileToQuadkey(x, y, zoom), quadkey);
    int dx = -1, dy = -1, dz = -1;
    ZOSM::quadkeyToTile(quadkey, dx, dy, dz);
    QCOMPARE(dx, x);
    QCOMPARE(dy, y);
    QCOMPARE(dz, zoom);
}

void TestWebMapTiles::quadkeyWithALetter()
{
    // Decoded as "203".
    int x = -1, y = -1, zoom = -1;
    // The letter keeps its place and counts as a zero. Digits 2, 0, 3 give y bits 101 and x bits
    // 001, so x is 1, y is 5, and zoom is the length, 3.
    ZOSM::quadkeyToTile(QStringLiteral("2x3"), x, y, zoom);
    QCOMPARE(x, 1);
    QCOMPARE(y, 5);
    QCOMPARE(zoom, 3);
}

void TestWebMapTiles::tileArithmetic()
{
    ZOSM map;
    // Column is floor((longitude + 180) / 360 * 2^zoom). The east edge at zoom 1 gives 2, one past
    // the last column, because nothing clamps it.
    QCOMPARE(map.longitudeToTileX(180.0, 1), 2);
    QCOMPARE(map.longitudeToTileX(-180.0, 1), 0);
    // 58.5 / 360 * 4096 = 665.6, and the floor is 665.
    QCOMPARE(map.longitudeToTileX(-121.5, 12), 665);
    QCOMPARE(map.latitudeToTileY(0.0, 1), 1);
    // The equator is row 2^(zoom - 1): 1 at zoom 1, 32 at zoom 6.
    QCOMPARE(map.latitudeToTileY(0.0, 6), 32);
    QCOMPARE(map.latitudeToTileY(38.5, 12), 1572);
    QCOMPARE(map.tileXToLongitude(2, 1), 180.0);
    // 665 * 360 / 4096 - 180 = 58.447265625 - 180. The result is the west edge of that column.
    QCOMPARE(map.tileXToLongitude(665, 12), -121.552734375);
    QCOMPARE(map.tileYToLatitude(1, 1), 0.0);
    // Row 0 at zoom 0 begins at the Mercator limit, not at the pole.
    QVERIFY(qAbs(map.tileYToLatitude(0, 0) - 85.0511287798) < 1e-9);
    // A row's north edge maps back onto the row.
    QCOMPARE(map.latitudeToTileY(map.tileYToLatitude(1572, 12) - 1e-9, 12), 1572);
}

void TestWebMapTiles::tileIntersects_data()
{
    QTest::addColumn<QRectF>("area");
    QTest::addColumn<bool>("overlaps");
    // Tile 0, 0 at zoom 1: longitudes -180 .. 0, latitudes 0 .. 85.05.
    QTest::newRow("inside") << QRectF(-100, 40, 10, 10) << true;
    QTest::newRow("touching its east edge") << QRectF(0, 40, 10, 10) << true;
    QTest::newRow("touching its south edge") << QRectF(-100, 0, 10, 10) << true;
    QTest::newRow("east of it") << QRectF(0.5, 40, 10, 10) << false;
    QTest::newRow("south of it") << QRectF(-100, -0.5, 10, 10) << false;
    QTest::newRow("north of it") << QRectF(-100, 89, 10, 2) << false;
}

void TestWebMapTiles::tileIntersects()
{
    QFETCH(QRectF, area);
    QFETCH(bool, overlaps);
    ZOSM map;
    // Tile 0, 0 at zoom 1. The rows show that touching edges count as overlap and a half-degree
    // gap does not.
    QCOMPARE(map.tileIntersects(0, 0, 1, area), overlaps);
}

void TestWebMapTiles::pendingTileIsAskedOnce()
{
    std::unique_ptr<ZOSM> map = streetMap();
    QSignalSpy ready(map.get(), &ZOSM::tileDownloaded);
    const QString url = map->tileUrl(660, 1570, 12);
    // The second identical call comes while the first is pending. The duplicate guard must drop
    // it, so only one quadkey is pending and one request reaches devweb.
    map->requestTile(url, 660, 1570, 12);
    map->requestTile(url, 660, 1570, 12);
    QCOMPARE(map->m_Pending, QSet<QString>{ ZOSM::tileToQuadkey(660, 1570, 12) });
    QTRY_COMPARE(ready.size(), 1);
    // The signal's first argument is the quadkey, not the URL.
    QCOMPARE(ready.first().first().toString(), ZOSM::tileToQuadkey(660, 1570, 12));
    QVERIFY(map->m_Pending.isEmpty());
    QCOMPARE(m_Web.requestCount(QStringLiteral("/tiles/street/12/660/1570.png")), 1);
    // The decoded image stays in the in-memory cache under its quadkey.
    QVERIFY(!map->m_TileCache.object(ZOSM::tileToQuadkey(660, 1570, 12))->isNull());
}

void TestWebMapTiles::cachedTileIsAnnouncedAtOnceEvenOffline()
{
    std::unique_ptr<ZOSM> map = streetMap();
    QSignalSpy ready(map.get(), &ZOSM::tileDownloaded);
    map->requestTile(map->tileUrl(661, 1570, 12), 661, 1570, 12);
    QTRY_COMPARE(ready.size(), 1);
    setOnline(false);
    // The cache is checked before the online gate. The signal comes synchronously, with no QTRY,
    // and no second request is made.
    map->requestTile(map->tileUrl(661, 1570, 12), 661, 1570, 12);
    QCOMPARE(ready.size(), 2);
    QCOMPARE(m_Web.requestCount(QStringLiteral("/tiles/street/12/661/1570.png")), 1);
}

void TestWebMapTiles::offlineMissDoesNothing()
{
    std::unique_ptr<ZOSM> map = streetMap();
    QSignalSpy ready(map.get(), &ZOSM::tileDownloaded);
    setOnline(false);
    const int received = m_Web.receivedCount();
    // Offline with nothing cached, the request stops before anything is marked pending. The
    // received count covers every path, so no request of any kind is made.
    map->requestTile(map->tileUrl(662, 1570, 12), 662, 1570, 12);
    QVERIFY(map->m_Pending.isEmpty());
    QCOMPARE(ready.size(), 0);
    QCOMPARE(m_Web.receivedCount(), received);
}

void TestWebMapTiles::stoppedMapDoesNothing()
{
    std::unique_ptr<ZOSM> map = streetMap();
    QSignalSpy ready(map.get(), &ZOSM::tileDownloaded);
    map->requestTile(map->tileUrl(663, 1570, 12), 663, 1570, 12);
    QTRY_COMPARE(ready.size(), 1);
    // The stop flag wins even over a cached tile: 663, 1570 is in memory, yet no signal follows.
    map->m_StopLoading = true;
    const int received = m_Web.receivedCount();
    map->requestTile(map->tileUrl(663, 1570, 12), 663, 1570, 12);
    map->requestTile(map->tileUrl(663, 1571, 12), 663, 1571, 12);
    QVERIFY(map->m_Pending.isEmpty());
    QCOMPARE(ready.size(), 1);
    QCOMPARE(m_Web.receivedCount(), received);

    // A reply that comes back while stopped only leaves the pending list.
    map->m_StopLoading = false;
    // Sent while loading is allowed, then stopped before the reply comes back.
    map->requestTile(map->tileUrl(663, 1572, 12), 663, 1572, 12);
    map->m_StopLoading = true;
    QTRY_VERIFY(map->m_Pending.isEmpty());
    QCOMPARE(m_Web.requestCount(QStringLiteral("/tiles/street/12/663/1572.png")), 1);
    QCOMPARE(ready.size(), 1);
    // A reply that arrives while stopped is not decoded into the cache.
    QVERIFY(!map->m_TileCache.contains(ZOSM::tileToQuadkey(663, 1572, 12)));
}

void TestWebMapTiles::failedTileIsAskedAgain_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("server error") << "/tiles/street error";
    QTest::newRow("not found") << "/tiles/street/12 error 1 404";
    QTest::newRow("empty body") << "/tiles/ empty";
    QTest::newRow("body cut short") << "/tiles/street cut";
    // The network manager tries a closed connection again by itself.
    QTest::newRow("connection closed") << "/tiles/street/12/664 close 10";
}

void TestWebMapTiles::failedTileIsAskedAgain()
{
    QFETCH(QString, fault);
    QVERIFY(m_Web.injectFault(fault));
    std::unique_ptr<ZOSM> map = streetMap();
    QSignalSpy ready(map.get(), &ZOSM::tileDownloaded);
    const QString path = QStringLiteral("/tiles/street/12/664/1570.png");
    const int before = m_Web.requestCount(path);
    map->requestTile(map->tileUrl(664, 1570, 12), 664, 1570, 12);
    // A failed reply must still leave the pending set. Otherwise the duplicate guard would block
    // every later request for this tile.
    QTRY_VERIFY(map->m_Pending.isEmpty());
    QCOMPARE(ready.size(), 0);
    QVERIFY(!map->m_TileCache.contains(ZOSM::tileToQuadkey(664, 1570, 12)));
    const int failed = m_Web.requestCount(path);
    // A later count, not an exact one, because a closed connection may be retried by the network
    // manager before the failure reaches the map.
    QVERIFY(failed > before);

    // The next view update asks again.
    QVERIFY(m_Web.injectFault(QStringLiteral("clear")));
    map->requestTile(map->tileUrl(664, 1570, 12), 664, 1570, 12);
    QTRY_COMPARE(ready.size(), 1);
    // Exactly one more request: the failure was not cached, and nothing else retried.
    QCOMPARE(m_Web.requestCount(path), failed + 1);
}

void TestWebMapTiles::undecodableTileGivesNoSignal()
{
    RecordingHttpServer server;
    // A success status with a PNG type but an HTML body. Only a failed decode can reject it.
    server.setDefaultAnswer({ 200, "image/png", "<html>not a tile</html>" });
    ZOSM map(record(QStringLiteral("http://127.0.0.1:%1/t/{z}/{x}/{y}.png").arg(server.port())));
    QSignalSpy ready(&map, &ZOSM::tileDownloaded);
    map.requestTile(map.tileUrl(1, 2, 3), 1, 2, 3);
    QTRY_VERIFY(map.m_Pending.isEmpty());
    QCOMPARE(ready.size(), 0);
    QCOMPARE(server.requests().size(), 1);
    // Tile 1, 2 at zoom 3: x bits 001 and y bits 010 give digits 0, 2, 1.
    QVERIFY(!map.m_TileCache.contains(QStringLiteral("021")));
}

void TestWebMapTiles::userAgentOnlyForTheOpenStreetMapServers_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("named");
    QTest::newRow("OpenStreetMap tile server") << "/a.tile.openstreetmap.org/{z}/{x}/{y}.png" << true;
    // The server host is part of the local URL's path, so the test drives only the text match on
    // the template.
    QTest::newRow("other tile server") << "/tiles.example.org/{z}/{x}/{y}.png" << false;
    // The match is case sensitive: the same domain in capitals gets no named agent.
    QTest::newRow("domain in other letter case") << "/TILE.OpenStreetMap.org/{z}/{x}/{y}.png" << false;
}

void TestWebMapTiles::userAgentOnlyForTheOpenStreetMapServers()
{
    QFETCH(QString, path);
    QFETCH(bool, named);
    RecordingHttpServer server;
    server.setDefaultAnswer({ 200, "image/png", pngBytes(Qt::green) });
    ZOSM map(record(QStringLiteral("http://127.0.0.1:%1").arg(server.port()) + path));
    QSignalSpy ready(&map, &ZOSM::tileDownloaded);
    map.requestTile(map.tileUrl(3, 5, 3), 3, 5, 3);
    map.requestTile(map.tileUrl(4, 5, 3), 4, 5, 3);
    // Two tiles, so the header is checked on more than one request from the same map.
    QTRY_COMPARE(ready.size(), 2);
    QCOMPARE(server.requests().size(), 2);
    for (const RecordingHttpServer::Request& request : server.requests()) {
        const QByteArray agent = request.headers.value("user-agent");
        if (named)
            QCOMPARE(agent, QByteArray("Quorvel Explorer 4.1.12"));
        else
            QVERIFY2(!agent.contains("Quorvel"), agent.constData());
    }
}

void TestWebMapTiles::streamRoundTrip()
{
    // A bracket template, so the round trip also shows that it is stored in brace form.
    ZOSM map(record(QStringLiteral("http://h/[Z]/[X]/[Y].png"), StreetUid));
    map.m_Name = QStringLiteral("Streets");
    map.m_Layer = 1234;
    map.m_MinZoom = 4;
    map.m_MaxZoom = 15;
    map.m_Comments = QStringLiteral("Credits go here");
    map.m_LastUpdateCheck = QDate(2024, 3, 5);
    map.m_Opacity = 60;
    map.m_SectionExpanded[0] = false;
    map.m_ItemChecked = true;
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(ZObjectData::StreamVersion);
        // write puts the type key first, and the reader below takes it off before read, as the
        // project tree does.
        map.write(out);
    }
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    QString type;
    in >> type;
    QCOMPARE(type, QStringLiteral("Base Map"));
    ZOSM restored;
    restored.read(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    // The writer always stamps its own version, whatever the map held.
    QCOMPARE(restored.m_Version, QStringLiteral("1.05"));
    QCOMPARE(restored.m_Name, QStringLiteral("Streets"));
    QCOMPARE(restored.m_UID, StreetUid);
    QCOMPARE(restored.m_Layer, 1234);
    QCOMPARE(restored.m_UrlTemplate, QStringLiteral("http://h/{z}/{x}/{y}.png"));
    QCOMPARE(restored.m_MinZoom, 4);
    QCOMPARE(restored.m_MaxZoom, 15);
    QCOMPARE(restored.m_Comments, QStringLiteral("Credits go here"));
    QCOMPARE(restored.m_LastUpdateCheck, QDate(2024, 3, 5));
    // Opacity comes back as a double, so the set integer 60 compares as 60.0.
    QCOMPARE(restored.m_Opacity, 60.0);
    // The key is written and read back, not regenerated.
    QCOMPARE(restored.m_GuidKey, map.m_GuidKey);
    QCOMPARE(restored.m_SectionExpanded[0], false);
    QCOMPARE(restored.m_ItemChecked, true);
}

void TestWebMapTiles::olderStreams_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("uid");
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("minZoom");
    QTest::addColumn<int>("maxZoom");
    QTest::addColumn<QString>("comments");
    QTest::addColumn<int>("layer");
    // The project lists "U-1" with "http://server/[Z]/[X]/[Y].png", zoom
    // 2 to 16 and "Server credits". Stored: template "http://own/%Z/%X/%Y",
    // zoom 5 to 7, "Own credits", layer 1300 (where the version has them).
    const QString own = QStringLiteral("http://own/{z}/{x}/{y}");
    const QString server = QStringLiteral("http://server/{z}/{x}/{y}.png");
    // No layer field exists before 1.02, so a 1.0 stream yields layer 1500. Comments stay empty.
    QTest::newRow("1.0 with its own template") << "1.0" << "" << "http://old/{z}/{x}/{y}.png" << 3 << 9 << "" << 1500;
    // Without a template block or a uid, the template is empty and the zoom is 0 to 18.
    QTest::newRow("1.02 without uid") << "1.02" << "" << "" << 0 << 18 << "" << 1300;
    QTest::newRow("1.03 without uid keeps its template") << "1.03" << "" << own << 5 << 7 << "Own credits" << 1300;
    // A uid found in the project's list replaces template, zoom range and comments with the listed
    // values.
    QTest::newRow("1.03 with a listed uid takes all four") << "1.03" << "U-1" << server << 2 << 16 << "Server credits"
                                                           << 1300;
    QTest::newRow("1.02 with a listed uid takes all four") << "1.02" << "U-1" << server << 2 << 16
                                                           << "Server credits" << 1300;
    // A 1.03 block with a uid carries no template block of its own, so an unlisted uid yields the
    // defaults of row 1.02.
    QTest::newRow("1.03 with an unlisted uid") << "1.03" << "U-9" << "" << 0 << 18 << "" << 1300;
    // From 1.04 the stored zoom range beats the list. Only the template and comments still come
    // from the listed uid.
    QTest::newRow("1.04 with a listed uid keeps its zoom") << "1.04" << "U-1" << server << 5 << 7 << "Server credits"
                                                           << 1300;
    QTest::newRow("1.04 with an unlisted uid") << "1.04" << "U-9" << own << 5 << 7 << "Own credits" << 1300;
    QTest::newRow("1.04 without uid") << "1.04" << "" << own << 5 << 7 << "Own credits" << 1300;
}

void TestWebMapTiles::olderStreams()
{
    QFETCH(QString, version);
    QFETCH(QString, uid);
    QFETCH(QString, url);
    QFETCH(int, minZoom);
    QFETCH(int, maxZoom);
    QFETCH(QString, comments);
    QFETCH(int, layer);
    // Appended to the list that cleanup deletes, so it is freed after each row.
    auto* listed = new OSMData(record(QStringLiteral("http://server/[Z]/[X]/[Y].png"), QStringLiteral("U-1")));
    listed->minZoomLevel = 2;
    listed->maxZoomLevel = 16;
    listed->comments = QStringLiteral("Server credits");
    m_App->m_DBOpenStreetMapTable.m_BaseMaps << listed;

    const double v = version.toDouble();
    const QByteArray bytes = oldStream(version, uid, [&](QDataStream& out) {
        // The layer field exists from 1.02 on.
        if (v >= 1.02)
            out << qint32(1300);
        // In 1.03 the template block was written only for maps without a uid. From 1.04 it is
        // written always.
        if (v >= 1.04 || (uid.isEmpty() && v >= 1.03))
            out << QStringLiteral("http://own/%Z/%X/%Y") << qint32(5) << qint32(7) << QStringLiteral("Own credits");
    });
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    QString type;
    in >> type;
    ZOSM map;
    // The type key was already read, so read starts at the name.
    map.read(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QCOMPARE(map.m_Name, QStringLiteral("Saved map"));
    QCOMPARE(map.m_UID, uid);
    QCOMPARE(map.m_UrlTemplate, url);
    QCOMPARE(map.m_MinZoom, minZoom);
    QCOMPARE(map.m_MaxZoom, maxZoom);
    QCOMPARE(map.m_Comments, comments);
    QCOMPARE(map.m_Layer, layer);
    // No older version carries a last check date.
    QVERIFY(map.m_LastUpdateCheck.isNull());
}

void TestWebMapTiles::purgeOfStaleTiles_data()
{
    QTest::addColumn<QString>("uid");
    QTest::addColumn<QDate>("lastCheck");
    QTest::addColumn<bool>("purged");
    // The street map's server day is 2024-06-01; the imagery has none.
    QTest::newRow("server day later than the last check") << StreetUid << QDate(2024, 5, 31) << true;
    QTest::newRow("server day of the last check") << StreetUid << QDate(2024, 6, 1) << false;
    QTest::newRow("first check") << StreetUid << QDate() << false;
    QTest::newRow("no server day") << ImageryUid << QDate(2020, 1, 1) << false;
    QTest::newRow("custom map") << QString() << QDate(2020, 1, 1) << false;
    // Its wildcards match only themselves.
    QTest::newRow("uid with LIKE wildcards") << "A_B%" << QDate(2024, 1, 1) << true;
}

void TestWebMapTiles::purgeOfStaleTiles()
{
    QFETCH(QString, uid);
    QFETCH(QDate, lastCheck);
    QFETCH(bool, purged);
    // Row 99 gives the wildcard uid a server day in the service database, so the last row purges.
    // It is deleted first, so each row inserts it anew.
    QVERIFY(SqliteFile::exec(m_Service.databaseFile(QStringLiteral("DemoValley")),
        QStringLiteral("delete from OpenStreetMap where OpenStreetMapID = 99;"
                       "insert into OpenStreetMap (OpenStreetMapID, [Name], URL, uid, lastupdate)"
                       " values (99, 'Wild', 'http://w/{z}/{x}/{y}.png', 'A_B%', '2024-06-01')")));
    ObjectStore& cache = *m_App->m_Cache;
    const QStringList others = { ImageryUid + QStringLiteral("_0"), QStringLiteral("AxBy_12"),
        QStringLiteral("A_B_0") };
    // For an empty uid these keys become "_0" and "_0213", which a custom map must not purge. For
    // ImageryUid the first one repeats a key in others.
    const QStringList own = { uid + QStringLiteral("_0"), uid + QStringLiteral("_0213") };
    for (const QString& key : others + own)
        QVERIFY(cache.putBlob(key, pngBytes(Qt::red), QStringLiteral("Maps")));
    // Turns auto-vacuum off so the check at the end shows that the purge turns it back on in every
    // row, purged or not.
    QVERIFY(cache.execDML(QStringLiteral("PRAGMA auto_vacuum = 0; VACUUM")));

    ZOSM map(record(QStringLiteral("http://h/{z}/{x}/{y}.png"), uid));
    map.m_LastUpdateCheck = lastCheck;
    map.purgeStaleTiles();

    // removeDuplicates handles the ImageryUid row, whose own list repeats ImageryUid_0.
    QStringList expected = purged ? others : others + own;
    expected.removeDuplicates();
    expected.sort();
    QCOMPARE(cachedKeys(), expected);
    // Online, every row records today as its last check, even when nothing was purged.
    QCOMPARE(map.m_LastUpdateCheck, QDate::currentDate());
    const QString sql = QStringLiteral("select lastupdate from OpenStreetMap where UID = '%1'").arg(uid);
    // The server day is fetched from the service by uid, even for an empty or unlisted uid.
    QVERIFY(!m_Service.operationsReceiving(sql).isEmpty());
    double mode = 0;
    QVERIFY(cache.queryDouble(QStringLiteral("PRAGMA auto_vacuum"), mode));
    // Mode 1 is full auto-vacuum.
    QCOMPARE(mode, 1.0);
}

void TestWebMapTiles::offlineMapIsNotPurged()
{
    const QString key = StreetUid + QStringLiteral("_0");
    QVERIFY(m_App->m_Cache->putBlob(key, pngBytes(Qt::red), QStringLiteral("Maps")));
    setOnline(false);
    // Counts text messages to the service, so the test can show that offline the purge sends none.
    const int received = m_Service.receivedTextCount();
    std::unique_ptr<ZOSM> map = streetMap();
    map->m_LastUpdateCheck = QDate(2020, 1, 1);
    map->purgeStaleTiles();
    QCOMPARE(cachedKeys(), QStringList{ key });
    // Offline, the last check stays as it was, so the next online run still compares against the
    // old date.
    QCOMPARE(map->m_LastUpdateCheck, QDate(2020, 1, 1));
    QCOMPARE(m_Service.receivedTextCount(), received);
}

void TestWebMapTiles::tileStoreWhenSwitchedOn()
{
    // A static switch shared by every map. cleanup turns it off again.
    ZOSM::s_UseTileStore = true;
    std::unique_ptr<ZOSM> map = streetMap();
    QSignalSpy ready(map.get(), &ZOSM::tileDownloaded);
    // A fetched tile is stored as the server sent it, keyed by map and quadkey.
    map->requestTile(map->tileUrl(3, 5, 3), 3, 5, 3);
    QTRY_COMPARE(ready.size(), 1);
    QCOMPARE(cachedKeys(), QStringList{ StreetUid + QStringLiteral("_213") });
    QByteArray stored;
    QVERIFY(m_App->m_Cache->getBlob(stored, StreetUid + QStringLiteral("_213"), QStringLiteral("Maps")));
    // The store keeps the bytes the server sent. Devweb's tile decodes at 256 by 256, unlike the 8
    // by 8 test images.
    QCOMPARE(QImage::fromData(stored).size(), QSize(256, 256));

    // Another map of the same server finds it stored without a request.
    std::unique_ptr<ZOSM> second = streetMap();
    // A second map with the same uid finds the blob under the same key. It loads it into its own
    // memory cache instead of asking the server.
    QVERIFY(!second->needsDownload(QStringLiteral("213")));
    QVERIFY(second->m_TileCache.contains(QStringLiteral("213")));

    // Offline, a child of the stored tile is stood in for by it.
    setOnline(false);
    std::unique_ptr<ZOSM> third = streetMap();
    // Tile 7, 11 at zoom 4 has quadkey "2133", and its parent "213" is stored. The caller owns the
    // returned image.
    std::unique_ptr<QImage> parent(third->loadStoredTile(ZOSM::tileToQuadkey(7, 11, 4)));
    QVERIFY(parent);
    QVERIFY(third->m_TileCache.contains(QStringLiteral("213")));
    // Quadkey "0000" has no stored ancestor, so offline the result is null.
    QVERIFY(!third->loadStoredTile(ZOSM::tileToQuadkey(0, 0, 4)));
}

QTEST_MAIN(TestWebMapTiles)
#include "tst_webmaptiles.moc"
