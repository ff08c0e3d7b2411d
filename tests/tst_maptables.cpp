// The project's aerial photos, web tile sources and shapefiles through the real SOAP path: record
// fields, joined paths, false origins, tile levels, colours and the cached blocks; the service's
// tile-server templates name the web stand-in it was started with.
#include "support/DevService.h"
#include "support/SqliteFile.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "service/AerialPhotoData.h"
#include "service/DBGetMappedList.h"
#include "service/DBMapTable.h"
#include "service/DBOpenStreetMapTable.h"
#include "service/DBShapefileTable.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceSettings.h"

#include <QDataStream>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// Name of the cache table that holds the saved blocks; init empties it, and the tests count or
// plant blocks in it by key.
const QString Objects = QStringLiteral("Objects");
// The web stand-in's address handed to the service; nothing connects to it here.
const QString WebAddress = QStringLiteral("http://127.0.0.1:9");

// Formats a time in the C locale, so AP always gives AM or PM whatever the system locale is. For
// example, 15 March 2020 08:30 becomes "3/15/2020 8:30:00 AM". The tests put this text into the
// table status list as a table's last change.
QString serverText(const QDateTime& time)
{
    return QLocale::c().toString(time, QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

// Builds a coordinate system record on the heap with a fixed ProjectionID of 1. The record is
// handed to setSystems, and the table's list then owns it.
CoordinateSystemRecord* system(int id, double falseEasting, double falseNorthing)
{
    auto* record = new CoordinateSystemRecord;
    record->CoordinateSystemId = id;
    record->ProjectionID = 1;
    record->FalseEasting = falseEasting;
    record->FalseNorthing = falseNorthing;
    return record;
}

} // namespace

// The slots run in declaration order. init resets fault injection, the cache, the known table
// changes and the coordinate systems before each one, so no case depends on a block or setting
// left by an earlier case.
class TestMapTables : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void aerialPhotosOfProject();
    void aerialPhotoTileLevels();
    void falseOriginBySystemId_data();
    void falseOriginBySystemId();
    void tileSourcesInOneRequest();
    void tileSourceRequestFailures_data();
    void tileSourceRequestFailures();
    void failedSourceCountIsSentAsIs();
    void tileSourcesFromCache();
    void olderTileSourceRecords_data();
    void olderTileSourceRecords();
    void tileSourceTemplatesByRemoteSql_data();
    void tileSourceTemplatesByRemoteSql();
    void tileSourcesChangeAtEachStart();
    void shapefilesOfProject();
    void shapefilesFromCache();
    void shapefileTypesOfProject_data();
    void shapefileTypesOfProject();

private:
    // The SQLite file behind the DemoValley database of the running service; tests edit it
    // directly to change what the service answers.
    QString valley() const { return m_Service.databaseFile(QStringLiteral("DemoValley")); }
    void setSystems(const QList<CoordinateSystemRecord*>& systems);

    // Started once for the whole run in initTestCase, with the web address given before the start.
    DevService m_Service;
    std::unique_ptr<GAppData> m_App;
    // The delays ServiceAttempt asked for between attempts; the wait hook records them instead of
    // sleeping, so retries cost no time.
    QList<int> m_Waits;
};

void TestMapTables::initTestCase()
{
    QString error;
    // Must come before start, because the tile source templates the service hands out begin with
    // this address.
    m_Service.setWebAddress(WebAddress);
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    // Retries call this hook in place of a real wait, so a case can check both the number and the
    // length of its pauses.
    ServiceAttempt::setWait([this](int ms) { m_Waits.append(ms); });
    m_App = std::make_unique<GAppData>();
    m_App->m_DatabaseName = "DemoValley";
    m_App->m_UserData->m_UserID = 1;
    m_App->m_UserData->m_ProjectID = 1;
}

// With no known table change and no cached block, every run in a case fetches from the service
// unless the case plants a change or a block itself.
void TestMapTables::init()
{
    m_Waits.clear();
    QVERIFY(m_Service.injectFault(QStringLiteral("clear")));
    QVERIFY(m_App->m_Cache->deleteAllRows(Objects));
    m_App->m_DBTableStatusList.m_IDToName.clear();
    setSystems({});
}

// The app goes first; then the default, empty Wait puts the real pause back, and the service
// settings are reset.
void TestMapTables::cleanupTestCase()
{
    m_App.reset();
    ServiceAttempt::setWait(ServiceAttempt::Wait());
    ServiceSettings::restoreDefaults();
}

// The list owns its records, so the old ones are deleted before the new list replaces them;
// passing an empty list leaves the table without systems.
void TestMapTables::setSystems(const QList<CoordinateSystemRecord*>& systems)
{
    QList<CoordinateSystemRecord*>& list = m_App->m_DBCoordinateSystemTable.m_CoordinateSystems;
    qDeleteAll(list);
    list = systems;
}

// One run issues a single getAerialPhotos2 call, whose arguments include the text "1 0 2", and
// signals actionEnds once. The empty cache key shows that this table keeps no cached block.
void TestMapTables::aerialPhotosOfProject()
{
    DBMapTable photos;
    QSignalSpy ends(&photos, &dataRetriever::actionEnds);
    photos.run();
    QCOMPARE(photos.m_Status, 5);
    QCOMPARE(ends.size(), 1);
    QVERIFY(photos.m_CacheKey.isEmpty());
    QCOMPARE(photos.m_AerialPhotos.size(), 2);
    QCOMPARE(m_Service.operationsReceiving(QStringLiteral("1 0 2")).count(QStringLiteral("getAerialPhotos2")), 1);

    const AerialPhotoData* mosaic = photos.m_AerialPhotos.at(0);
    QCOMPARE(mosaic->AerialPhotoId, 1);
    QCOMPARE(mosaic->CoordinateSystemId, 2);
    QCOMPARE(mosaic->FileTypeId, 1);
    QCOMPARE(mosaic->Name, QStringLiteral("Valley mosaic 2019"));
    QCOMPARE(mosaic->Description, QStringLiteral("Half-metre colour mosaic"));
    QCOMPARE(mosaic->Subfolder, QStringLiteral("2019"));
    QCOMPARE(mosaic->Filename, QStringLiteral("valley_2019.qvt"));
    // Path joins the folder "AerialPhotos", the subfolder and the filename with slashes. BaseName
    // removes only the last suffix from the filename.
    QCOMPARE(mosaic->Path, QStringLiteral("AerialPhotos/2019/valley_2019.qvt"));
    QCOMPARE(mosaic->BaseName, QStringLiteral("valley_2019"));
    QCOMPARE(mosaic->UID, QStringLiteral("6E1F8A2B-3C4D-4E5F-8A9B-0C1D2E3F4A51"));
    // Without the photo's system in the table the corners stay as sent.
    QCOMPARE(mosaic->XLL, 570000.0);
    QCOMPARE(mosaic->YUR, 4410000.0);
    QCOMPARE(mosaic->PixelX, 160000);
    QCOMPARE(mosaic->PixelY, 300000);
    QCOMPARE(mosaic->Layer, 100);
    QCOMPARE(mosaic->DefaultOn, 1);
    // Stored as seconds since the epoch of the UTC time sent by the service.
    QCOMPARE(mosaic->FileDateTime, QDateTime(QDate(2020, 3, 15), QTime(8, 30), Qt::UTC).toSecsSinceEpoch());
    QCOMPARE(mosaic->TileResolution, 262144.0);
    QCOMPARE(mosaic->NumberOfResolutionLevels, 4.0);
    QCOMPARE(mosaic->IsBackground, 1);

    // A subfolder of blanks is no subfolder.
    const AerialPhotoData* strip = photos.m_AerialPhotos.at(1);
    // No empty folder segment appears between "AerialPhotos" and the filename.
    QCOMPARE(strip->Path, QStringLiteral("AerialPhotos/levee_corridor.2022.qvt"));
    QCOMPARE(strip->BaseName, QStringLiteral("levee_corridor.2022"));
    QCOMPARE(strip->IsBackground, 0);
}

// System 2 now has a false easting of 500000, so the corners shift, but the tile levels are still
// computed from the unshifted corners.
void TestMapTables::aerialPhotoTileLevels()
{
    setSystems({system(2, 500000.0, 0.0)});
    DBMapTable photos;
    photos.run();
    QCOMPARE(photos.m_Status, 5);
    const AerialPhotoData* mosaic = photos.m_AerialPhotos.at(0);
    // The levels come from the corners as sent: 80000 m wide, 150000 m high, four levels above 0.
    const double width = 80000.0, height = 150000.0;
    QVector<int> offsets;
    int offset = 0, rows = 0, columns = 0;
    // Worked example of the loop. Level 0: rows are ceil(sqrt(16·1.875)) = 6 and columns are
    // ceil(80000/25000) = 4, giving 24 cells. Level 1 gives 11×6 = 66, level 2 gives 22×12 = 264,
    // level 3 gives 44×24 = 1056, and level 4 gives 88×47. Each level's offset is appended before
    // its cells are added, so there are five offsets.
    for (int level = 0; level <= 4; ++level) {
        offsets.append(offset);
        // The row count grows as 4^(level+2) times the height-to-width ratio, and the column count
        // keeps the cells square: the width divided by one row's height.
        rows = static_cast<int>(std::ceil(std::sqrt(std::pow(4.0, level + 2.0) * height / width)));
        columns = static_cast<int>(std::ceil(width / (height / rows)));
        offset += rows * columns;
    }
    QCOMPARE(mosaic->LevelOffsets, offsets);
    QCOMPARE(mosaic->LevelOffsets, (QVector<int>{0, 24, 90, 354, 1410}));
    // Rows and Columns hold the last level's grid, 88 by 47.
    QCOMPARE(mosaic->Rows, rows);
    QCOMPARE(mosaic->Columns, columns);
    // The false easting is subtracted from the corner: 570000 − 500000 = 70000.
    QCOMPARE(mosaic->XLL, 70000.0);
    QCOMPARE(photos.m_AerialPhotos.at(1)->LevelOffsets.size(), 4);
}

// The dx and dy columns are how far each corner moves: minus the false easting and minus the false
// northing of the matching system.
void TestMapTables::falseOriginBySystemId_data()
{
    QTest::addColumn<int>("systemId");
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");

    // The table lists systems 5, 3 and 1, in that order.
    QTest::newRow("system 3, second in the table") << 3 << -500000.0 << 0.0;
    QTest::newRow("system 1, last in the table") << 1 << -1000.0 << -2000.0;
    // A system id missing from the table, including 0, leaves the corners as sent.
    QTest::newRow("unknown system") << 99 << 0.0 << 0.0;
    QTest::newRow("system 0") << 0 << 0.0 << 0.0;
}

// The database row is put back to system 2 right after the run and before any check. A failing
// QCOMPARE returns at once, so a later restore would be skipped and the changed row would leak
// into later cases.
void TestMapTables::falseOriginBySystemId()
{
    QFETCH(int, systemId);
    QFETCH(double, dx);
    QFETCH(double, dy);

    // The order 5, 3, 1 makes the lookup pass over earlier entries, so a match on the first entry
    // alone cannot pass the rows for systems 3 and 1.
    setSystems({system(5, 0.0, 0.0), system(3, 500000.0, 0.0), system(1, 1000.0, 2000.0)});
    QVERIFY(SqliteFile::exec(valley(),
                             QStringLiteral("UPDATE AerialPhoto SET CoordinateSystemId = %1 WHERE AerialPhotoId = 1")
                                 .arg(systemId)));
    DBMapTable photos;
    photos.run();
    QVERIFY(SqliteFile::exec(valley(),
                             QStringLiteral("UPDATE AerialPhoto SET CoordinateSystemId = 2 WHERE AerialPhotoId = 1")));
    QCOMPARE(photos.m_Status, 5);
    const AerialPhotoData* mosaic = photos.m_AerialPhotos.at(0);
    QCOMPARE(mosaic->CoordinateSystemId, systemId);
    QCOMPARE(mosaic->XLL, 570000.0 + dx);
    QCOMPARE(mosaic->XUR, 650000.0 + dx);
    QCOMPARE(mosaic->YLL, 4260000.0 + dy);
    QCOMPARE(mosaic->YUR, 4410000.0 + dy);
}

// A single GetBaseMapRecords call brings all three sources. The record count, 3, travels in its
// arguments as "1 0 3".
void TestMapTables::tileSourcesInOneRequest()
{
    DBOpenStreetMapTable sources;
    QSignalSpy ends(&sources, &dataRetriever::actionEnds);
    sources.run();
    QCOMPARE(sources.m_Status, 5);
    QCOMPARE(ends.size(), 1);
    QCOMPARE(sources.m_CacheStore, m_App->m_Cache);
    // The key is built from the database name, the class name and the current project id;
    // shapefilesFromCache shows the key ending in 2 for project 2.
    QCOMPARE(sources.m_CacheKey, QStringLiteral("DemoValley_DBOpenStreetMapTable_1"));
    QCOMPARE(sources.m_RecordCount, 3);
    QCOMPARE(m_Service.operationsReceiving(QStringLiteral("1 0 3")).count(QStringLiteral("GetBaseMapRecords")), 1);
    QCOMPARE(sources.m_BaseMaps.size(), 3);

    const OSMData* street = sources.m_BaseMaps.at(0);
    QCOMPARE(street->name, QStringLiteral("Street map"));
    // URL templates start with the web address given to the service at its start. Both the {z} and
    // the %Z placeholder styles come back as stored.
    QCOMPARE(street->URL, WebAddress + QStringLiteral("/tiles/street/{z}/{x}/{y}.png"));
    QCOMPARE(street->comments, QStringLiteral("Streets and places"));
    QCOMPARE(street->uid, QStringLiteral("0A6F2C1E-5B3D-4E8A-9C7F-1D2E3F4A5B61"));
    QCOMPARE(street->minZoomLevel, 0);
    QCOMPARE(street->maxZoomLevel, 19);
    QCOMPARE(street->Layer, 1200);
    QCOMPARE(street->Opacity, 100);
    QCOMPARE(street->DefaultOn, 1);
    QCOMPARE(street->Selected, 0);
    QCOMPARE(street->OSMTypeID, 1);
    QCOMPARE(street->CacheMap, true);
    QCOMPARE(sources.m_BaseMaps.at(1)->URL, WebAddress + QStringLiteral("/tiles/terrain/%Z/%X/%Y.png"));
    const OSMData* imagery = sources.m_BaseMaps.at(2);
    QCOMPARE(imagery->OSMTypeID, 2);
    QCOMPARE(imagery->CacheMap, false);
    // A run that fetched from the service leaves exactly one block under its key.
    QCOMPARE(m_App->m_Cache->countKey(sources.m_CacheKey, Objects), 1);
}

// "fail N" makes the next N calls fail, and "omit N" makes them answer without a result. After two
// failures the third attempt succeeds, with status 5 and all three sources; three failures end
// with status 4 and no sources.
void TestMapTables::tileSourceRequestFailures_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("sources");

    QTest::newRow("two failures") << "GetBaseMapRecords fail 2" << 5 << 3;
    QTest::newRow("three failures") << "GetBaseMapRecords fail 3" << 4 << 0;
    QTest::newRow("answers without result") << "GetBaseMapRecords omit 3" << 4 << 0;
}

void TestMapTables::tileSourceRequestFailures()
{
    QFETCH(QString, fault);
    QFETCH(int, status);
    QFETCH(int, sources);

    QVERIFY(m_Service.injectFault(fault));
    DBOpenStreetMapTable table;
    table.run();
    QCOMPARE(table.m_Status, status);
    QCOMPARE(table.m_BaseMaps.size(), sources);
    // Every row shows two 1000 ms pauses: at most three attempts are made, and a success on the
    // third still follows two waits.
    QCOMPARE(m_Waits, (QList<int>{1000, 1000}));
    // A block is saved only when the fetch succeeds.
    QCOMPARE(m_App->m_Cache->countKey(table.m_CacheKey, Objects), status == 5 ? 1 : 0);
}

// When the count request fails all three times, m_RecordCount stays −1. That −1 is still sent with
// the source request, and the sources still arrive.
void TestMapTables::failedSourceCountIsSentAsIs()
{
    // The count text is long, so it travels in clear.
    QVERIFY(m_Service.injectFault(QStringLiteral("getContentClearCode fail 3")));
    DBOpenStreetMapTable sources;
    sources.run();
    QCOMPARE(sources.m_RecordCount, -1);
    QCOMPARE(m_Service.operationsReceiving(QStringLiteral("1 0 -1")).count(QStringLiteral("GetBaseMapRecords")), 1);
    QCOMPARE(sources.m_Status, 5);
    QCOMPARE(sources.m_BaseMaps.size(), 3);
}

// The table is marked as changed a day ago. The block saved just now is newer, so the second table
// loads it without calling the service, and the Selected mark set before saving comes back with
// it.
void TestMapTables::tileSourcesFromCache()
{
    DBOpenStreetMapTable fetched;
    fetched.run();
    QCOMPARE(fetched.m_Status, 5);
    // The folder marks what it shows; the mark is kept with the block.
    fetched.m_BaseMaps.at(1)->Selected = 1;
    fetched.saveToCache();

    m_App->m_DBTableStatusList.m_IDToName.insert(QStringLiteral("OpenStreetMap"),
                                                 serverText(QDateTime::currentDateTime().addDays(-1)));
    // Baseline count of source requests, so the cached run can be shown to add none.
    const int requests = m_Service.operationsReceiving(QStringLiteral("1 0 3")).count(QStringLiteral("GetBaseMapRecords"));
    DBOpenStreetMapTable cached;
    cached.run();
    QCOMPARE(cached.m_Status, 5);
    QCOMPARE(m_Service.operationsReceiving(QStringLiteral("1 0 3")).count(QStringLiteral("GetBaseMapRecords")), requests);
    QCOMPARE(cached.m_BaseMaps.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const OSMData* a = fetched.m_BaseMaps.at(i);
        const OSMData* b = cached.m_BaseMaps.at(i);
        // Records read from a block carry version 1.2, the form saveToCache writes.
        QCOMPARE(b->m_Version, QStringLiteral("1.2"));
        QCOMPARE(b->name, a->name);
        QCOMPARE(b->URL, a->URL);
        QCOMPARE(b->comments, a->comments);
        QCOMPARE(b->minZoomLevel, a->minZoomLevel);
        QCOMPARE(b->maxZoomLevel, a->maxZoomLevel);
        QCOMPARE(b->Layer, a->Layer);
        QCOMPARE(b->Opacity, a->Opacity);
        QCOMPARE(b->DefaultOn, a->DefaultOn);
        QCOMPARE(b->Selected, a->Selected);
        QCOMPARE(b->uid, a->uid);
        QCOMPARE(b->OSMTypeID, a->OSMTypeID);
        QCOMPARE(b->CacheMap, a->CacheMap);
    }

    // A later change of the project's sources asks the service again.
    m_App->m_DBTableStatusList.m_IDToName.insert(QStringLiteral("ProjectOSM"),
                                                 serverText(QDateTime::currentDateTime().addDays(1)));
    // The project's sources changed a day ahead, which is later than the block, so the same table
    // fetches again.
    cached.run();
    QCOMPARE(m_Service.operationsReceiving(QStringLiteral("1 0 3")).count(QStringLiteral("GetBaseMapRecords")),
             requests + 1);
    // The fresh list from the service replaces the cached one, so the Selected mark kept in the
    // block is gone.
    QCOMPARE(cached.m_BaseMaps.at(1)->Selected, 0);
}

// The current column says whether loadFromCache returns the block's saved time rather than 1
// January 1900. The type and cacheMap columns hold what the record ends up with: 1 and true where
// the stream lacks them.
void TestMapTables::olderTileSourceRecords_data()
{
    QTest::addColumn<QString>("blockVersion");
    QTest::addColumn<QString>("recordVersion");
    QTest::addColumn<bool>("current");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("cacheMap");

    // Record 1.0 ends after its uid, 1.1 after its type; what a record lacks keeps its default.
    QTest::newRow("record 1.0") << "1.1" << "1.0" << true << 1 << true;
    QTest::newRow("record 1.1") << "1.1" << "1.1" << true << 3 << true;
    QTest::newRow("record 1.2") << "1.1" << "1.2" << true << 3 << false;
    QTest::newRow("block 1.0") << "1.0" << "1.2" << false << 3 << false;
}

// The block is written by hand in the Qt 4.6 stream form. Its order is: block version, saved time,
// a count of one, the record version, name, URL, empty comments, six 32-bit integers, the uid,
// then the type from record 1.1 and the cache flag from 1.2. The checks below read the second
// integer as maxZoomLevel and the last as Selected.
void TestMapTables::olderTileSourceRecords()
{
    QFETCH(QString, blockVersion);
    QFETCH(QString, recordVersion);
    QFETCH(bool, current);
    QFETCH(int, type);
    QFETCH(bool, cacheMap);

    QByteArray block;
    {
        QDataStream out(&block, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_6);
        out << blockVersion << QDateTime::currentDateTime() << quint32(1) << recordVersion
            << QStringLiteral("Old source") << QStringLiteral("http://old.example.org/{z}/{x}/{y}.png") << QString();
        for (qint32 value : {3, 15, 900, 70, 1, 1})
            out << value;
        out << QStringLiteral("uid-1");
        if (recordVersion.toDouble() >= 1.1)
            out << qint32(3);
        if (recordVersion.toDouble() >= 1.2)
            out << false;
    }
    DBOpenStreetMapTable sources;
    sources.m_CacheStore = m_App->m_Cache;
    sources.m_CacheKey = QStringLiteral("DemoValley_DBOpenStreetMapTable_1");
    QVERIFY(m_App->m_Cache->putBlob(sources.m_CacheKey, block, Objects));
    const QDateTime saved = sources.loadFromCache();
    // A 1.1 block gives back its saved time; a 1.0 block gives 1 January 1900, older than any
    // change.
    QCOMPARE(saved == QDateTime(QDate(1900, 1, 1), QTime(0, 0)), !current);
    QCOMPARE(sources.m_BaseMaps.size(), 1);
    const OSMData* source = sources.m_BaseMaps.first();
    QCOMPARE(source->name, QStringLiteral("Old source"));
    QCOMPARE(source->maxZoomLevel, 15);
    QCOMPARE(source->Selected, 1);
    QCOMPARE(source->uid, QStringLiteral("uid-1"));
    QCOMPARE(source->OSMTypeID, type);
    QCOMPARE(source->CacheMap, cacheMap);

    // An older block counts as current only while no change of the tables is known.
    m_App->m_DBTableStatusList.m_IDToName.insert(QStringLiteral("OpenStreetMap"),
                                                 serverText(QDateTime::currentDateTime().addDays(-1)));
    sources.run();
    // A change a day ago is older than a current block, which is kept with its single source, but
    // newer than 1900, so the 1.0 block's table fetches the three sources.
    QCOMPARE(sources.m_BaseMaps.size(), current ? 1 : 3);
}

// Each SQL text runs at the service, whose SQL joins text with +.
void TestMapTables::tileSourceTemplatesByRemoteSql_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("answer");
    QTest::newRow("template") << "select URL from OpenStreetMap where OpenStreetMapID = 3"
                              << WebAddress + "/tiles/imagery/{z}/{x}/{y}.jpg";
    QTest::newRow("template with another column")
        << "select [Name] + ': ' + URL from OpenStreetMap where OpenStreetMapID = 1"
        << "Street map: " + WebAddress + "/tiles/street/{z}/{x}/{y}.png";
    // A character column answers its text as stored, not as a date-time.
    QTest::newRow("last update day") << "select lastupdate from OpenStreetMap where UID = "
                                        "'0A6F2C1E-5B3D-4E8A-9C7F-1D2E3F4A5B61'"
                                     << "2024-06-01";
    // A missing last-update value answers an empty string, yet ok is still set.
    QTest::newRow("no last update day") << "select lastupdate from OpenStreetMap where OpenStreetMapID = 3" << "";
}

void TestMapTables::tileSourceTemplatesByRemoteSql()
{
    QFETCH(QString, sql);
    QFETCH(QString, answer);
    bool ok = false;
    QCOMPARE(XUtility::getScalar(sql, &ok), answer);
    QVERIFY(ok);
}

// Subtracting one second allows for the stored text holding whole seconds only.
void TestMapTables::tileSourcesChangeAtEachStart()
{
    // The demo data say the tables last changed in 2024; each start of the
    // service moves the tile sources' change to the start, so that a list
    // cached by an earlier run (holding its web address) is fetched anew.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    // A second service instance with its own database file; only that file is read, and the
    // program is never connected to it.
    DevService second;
    QString error;
    QVERIFY2(second.start(&error), qPrintable(error));
    const QString database = second.databaseFile(QStringLiteral("DemoValley"));
    const QString status = QStringLiteral("select LastUpdate from TableStatus where TableName = '%1'");
    const QDateTime changed = QDateTime::fromString(
        SqliteFile::rows(database, status.arg(QStringLiteral("OpenStreetMap"))).value(0), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QVERIFY(changed.isValid());
    // The OpenStreetMap change must fall between just before this start and now, while ProjectOSM
    // keeps its demo value.
    QVERIFY(changed >= before);
    QVERIFY(changed <= QDateTime::currentDateTime());
    QCOMPARE(SqliteFile::rows(database, status.arg(QStringLiteral("ProjectOSM"))),
        QStringList { QStringLiteral("2024-12-31 18:00:00") });
}

// This table has no cache store by default here, so the case sets it before the run. One
// getShapefiles3 call carries "1 0 4" for the four files.
void TestMapTables::shapefilesOfProject()
{
    DBShapefileTable files;
    QSignalSpy ends(&files, &dataRetriever::actionEnds);
    files.m_CacheStore = m_App->m_Cache;
    files.run();
    QCOMPARE(files.m_Status, 5);
    QCOMPARE(ends.size(), 1);
    QCOMPARE(files.m_CacheKey, QStringLiteral("DemoValley_DBShapefileTable_1"));
    QCOMPARE(m_Service.operationsReceiving(QStringLiteral("1 0 4")).count(QStringLiteral("getShapefiles3")), 1);
    QCOMPARE(files.m_Shapefiles.size(), 4);

    const ShapefileData* basins = files.m_Shapefiles.at(0);
    QCOMPARE(basins->ShapefileId, 1);
    QCOMPARE(basins->CoordinateSystemId, 2);
    QCOMPARE(basins->FileTypeId, 5);
    QCOMPARE(basins->Name, QStringLiteral("Subbasin boundaries"));
    QCOMPARE(basins->StoredFilename, QStringLiteral("subbasins"));
    QCOMPARE(basins->Subfolder, QStringLiteral("Boundaries"));
    // The stored filename has no extension; Path joins "Shapefiles", the subfolder and that name.
    QCOMPARE(basins->Path, QStringLiteral("Shapefiles/Boundaries/subbasins"));
    QCOMPARE(basins->UID, QStringLiteral("3D9C5F4B-8E6A-4B2D-AF8C-4A5B6C7D8E91"));
    QCOMPARE(basins->Layer, 300);
    QCOMPARE(basins->DefaultOn, 1);
    QCOMPARE(basins->FillPolygon, 0);
    QCOMPARE(basins->DefaultLineWidth, 2);
    QCOMPARE(basins->DefaultOpacity, 100.0);
    QCOMPARE(basins->LabelField, 1);
    QCOMPARE(basins->LabelRGB, 0);
    QCOMPARE(basins->LabelSize, 10);
    QCOMPARE(basins->ShowLabel, 1);
    QCOMPARE(basins->UsePrj, 1);
    // The milliseconds survive in FileDateTime and again in MilliSecond.
    QCOMPARE(basins->FileDateTime, QDateTime(QDate(2021, 6, 30), QTime(14, 5, 9, 250)));
    QCOMPARE(basins->MilliSecond, 250);
    // InUse and Item are not sent by the service; a fetch leaves them false and null.
    QCOMPARE(basins->InUse, false);
    QCOMPARE(basins->Item, nullptr);

    // RGB holds red in its lowest byte.
    QCOMPARE((QList<int>{basins->Red, basins->Green, basins->Blue}), (QList<int>{255, 0, 0}));
    // With red in the lowest byte, pure blue sits two bytes up.
    const ShapefileData* canals = files.m_Shapefiles.at(1);
    QCOMPARE((QList<int>{canals->Red, canals->Green, canals->Blue}), (QList<int>{0, 0, 255}));
    QCOMPARE(canals->Path, QStringLiteral("Shapefiles/canals"));
    const ShapefileData* sites = files.m_Shapefiles.at(2);
    QCOMPARE((QList<int>{sites->Red, sites->Green, sites->Blue}), (QList<int>{0, 255, 0}));
    QCOMPARE(sites->Path, QStringLiteral("Shapefiles/sites"));
    // 23:59:59.999 keeps every millisecond and does not round into the next day.
    QCOMPARE(sites->FileDateTime, QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59, 999)));
    // A second file of the canals' type.
    const ShapefileData* aqueduct = files.m_Shapefiles.at(3);
    QCOMPARE(aqueduct->Name, QStringLiteral("Aqueduct"));
    // Two files share type 3, so shapefileTypesOfProject lists three types for project 1's four
    // files.
    QCOMPARE(aqueduct->FileTypeId, canals->FileTypeId);
    QCOMPARE(aqueduct->Path, QStringLiteral("Shapefiles/aqueduct"));
}

// The records are compared through write(), so every field write() streams must match. InUse, set
// before saving, comes back through the block.
void TestMapTables::shapefilesFromCache()
{
    DBShapefileTable fetched;
    fetched.m_CacheStore = m_App->m_Cache;
    fetched.run();
    QCOMPARE(fetched.m_Status, 5);
    fetched.m_Shapefiles.at(2)->InUse = true;
    fetched.saveToCache();

    m_App->m_DBTableStatusList.m_IDToName.insert(QStringLiteral("Shapefile"),
                                                 serverText(QDateTime::currentDateTime().addDays(-1)));
    const int pages = m_Service.operationsReceiving(QStringLiteral("1 0 4")).count(QStringLiteral("getShapefiles3"));
    DBShapefileTable cached;
    cached.m_CacheStore = m_App->m_Cache;
    cached.run();
    QCOMPARE(cached.m_Status, 5);
    QCOMPARE(m_Service.operationsReceiving(QStringLiteral("1 0 4")).count(QStringLiteral("getShapefiles3")), pages);
    QCOMPARE(cached.m_Shapefiles.size(), 4);
    for (int i = 0; i < 4; ++i) {
        QByteArray a, b;
        {
            QDataStream out(&a, QIODevice::WriteOnly);
            fetched.m_Shapefiles.at(i)->write(out);
        }
        {
            QDataStream out(&b, QIODevice::WriteOnly);
            cached.m_Shapefiles.at(i)->write(out);
        }
        QCOMPARE(b, a);
    }
    QCOMPARE(cached.m_Shapefiles.at(2)->InUse, true);
    QCOMPARE(cached.m_Shapefiles.at(0)->FileDateTime, QDateTime(QDate(2021, 6, 30), QTime(14, 5, 9, 250)));
    QCOMPARE(cached.m_Shapefiles.at(1)->Blue, 255);

    // Another project has its own block.
    m_App->m_UserData->m_ProjectID = 2;
    // Project 2 has no block under its own key, so this run fetches. The project id is set back to
    // 1 before the checks, so a failed check cannot leave it changed.
    cached.run();
    m_App->m_UserData->m_ProjectID = 1;
    QCOMPARE(cached.m_CacheKey, QStringLiteral("DemoValley_DBShapefileTable_2"));
    QCOMPARE(cached.m_Shapefiles.size(), 1);
    QCOMPARE(cached.m_Shapefiles.first()->Name, QStringLiteral("Canals"));
}

// The ids come back as text, distinct and ordered by type name, as a list parallel to the names.
void TestMapTables::shapefileTypesOfProject_data()
{
    QTest::addColumn<int>("projectID");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("names");

    // Project 1's files have types 5, 1 and 3; ordered by name these are Boundaries, Monitoring
    // and Water conveyance. Project 2 has only the canals, of type 3.
    QTest::newRow("three types, by name") << 1 << QStringList { "5", "1", "3" }
                                          << QStringList { "Boundaries", "Monitoring", "Water conveyance" };
    QTest::newRow("one type") << 2 << QStringList { "3" } << QStringList { "Water conveyance" };
}

void TestMapTables::shapefileTypesOfProject()
{
    QFETCH(int, projectID);
    QFETCH(QStringList, ids);
    QFETCH(QStringList, names);

    // The groups of the shapefile selection: the types of the project's shapefiles.
    DBGetMappedList types;
    types.m_SQL = QStringLiteral("select distinct ft.ShapefileTypeID, ft.Name from ShapefileType ft, ProjectShapefile ps,"
                                 " Shapefile s where s.ShapefileID = ps.ShapefileID and ft.ShapefileTypeID ="
                                 " s.FileTypeId and ps.ProjectID = %1 order by ft.Name").arg(projectID);
    types.execute(false);
    QCOMPARE(types.m_Status, 5);
    QCOMPARE(types.m_IDs, ids);
    QCOMPARE(types.m_Names, names);
}

QTEST_MAIN(TestMapTables)
#include "tst_maptables.moc"
