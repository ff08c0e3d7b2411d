// The lookup-list retrievers through the real SOAP path against a devservice process: the rows as each
// class reads them (trimmed or simplified, repeated ids), symbol images, the "-1"/"Unknown" entry, the
// cached blocks with their versions and the maps rebuilt from them, attempts and stops.
#include "support/DevService.h"
#include "support/SqliteFile.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/XUtility.h"
#include "service/DBGetList.h"
#include "service/DBGetMappedList.h"
#include "service/DBGetMappedListWithSymbol.h"
#include "service/DBGetSimpleMappedList.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceSettings.h"

#include <QDataStream>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Chooses what fetch() builds and how it starts it: Mapped is a DBGetMappedList started with
// execute(), Symbol is a DBGetMappedListWithSymbol started with run(), and Simple is a
// DBGetSimpleMappedList started with run().
enum Kind { Mapped, Symbol, Simple };

// The cache table that holds every block. The helpers and init() pass it to getBlob, putBlob and
// deleteAllRows.
const QString Objects = QStringLiteral("Objects");
// Rows with blanks around and inside their texts, a repeated id and a repeated name, in row order.
const QString ListSql = QStringLiteral("select ID, Name, Path from TestList order by Pos");
// Only the simple list is given this count query, as m_SQL2. It counts the four TestList rows.
const QString ListCountSql = QStringLiteral("select count(*) from TestList");
// The well-status symbol list of the application, as the program sends it.
const QString WellStatusSql = QStringLiteral(
    "select ws.WellStatusId, ws.[Name], rft.Path + rf.StoredFileName from WellStatus as ws, ReferenceFile as rf,"
    " ReferenceFileType as rft  where ws.ReferenceFileID = rf.ReferenceFileID and rf.FileTypeID = rft.FileTypeID "
    " order by ws.[Name]");

// The lists of a retriever of any kind: ids (keys) and names (values) in row order.
struct Lists
{
    // The retriever's m_Status. The tests expect 5 after a good fetch, 4 after the attempts run
    // out, 3 after a stop during a wait, and 0 when nothing ran.
    int status = 0;
    QStringList ids;
    QStringList names;
};

} // namespace

// One devservice process and one GAppData serve every test function. init() resets faults, cached
// blocks and the TestList change time before each function.
class TestLookupLists : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void tableStatusListThroughService();
    void rowsAsEachClassReadsThem_data();
    void rowsAsEachClassReadsThem();
    void laterRowWinsInMaps();
    void symbolImages();
    void unknownEntryAfterFreshFetchOnly();
    void blockVersions_data();
    void blockVersions();
    void mapsRebuiltFromCache();
    void executeWithoutCacheReadStillSaves();
    void emptyAnswerSavesEmptyLists();
    void attempts_data();
    void attempts();
    void stopDuringWait_data();
    void stopDuringWait();
    void plainListOfStrings();

private:
    // Runs a retriever of the kind on the SQL with the given key (none: no cache at all).
    Lists fetch(Kind kind, const QString& sql, const QString& key = QString(), bool useCache = true);
    // With an empty key the list stays uncached. Otherwise it shares the application's store and
    // key, and it depends on TestList, whose change time in m_DBTableStatusList decides whether a
    // block is stale.
    template <typename List>
    void cacheable(List& list, const QString& key) const
    {
        if (key.isEmpty())
            return;
        list.m_CacheStore = m_App->m_Cache;
        list.m_CacheKey = key;
        list.m_Tables = QStringList{QStringLiteral("TestList")};
    }
    // Returns an empty string when no block is stored under the key. The tests use that to check
    // that nothing was saved.
    QString blockVersion(const QString& key) const;
    // Writes a block in the layout the retrievers read: version, save time, two string lists and,
    // for symbol lists, an image list. The save time is now, which is later than the change time
    // init() sets, so the block counts as fresh.
    void putBlock(const QString& key, const QString& version, const QStringList& first, const QStringList& second,
                  bool images) const;
    // Requests with ListSql since the test function began.
    int listRequests() const { return m_Service.operationsReceiving(ListSql).size() - m_ListRequestsBefore; }

    // Started once in initTestCase. The tests query it for the operations each SQL text reached,
    // and they inject faults into it.
    DevService m_Service;
    std::unique_ptr<GAppData> m_App;
    // Delays passed to the wait hook, in call order, in milliseconds. Cleared before each test
    // function.
    QList<int> m_Waits;
    // Called from inside each wait, so a test can stop a retriever between attempts.
    std::function<void()> m_OnWait;
    // Baseline taken in init(), so that listRequests() counts only the current test function.
    int m_ListRequestsBefore = 0;
};

void TestLookupLists::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    // The hook replaces the real pause between attempts. It records the delay and calls m_OnWait,
    // so retry tests take no time.
    ServiceAttempt::setWait([this](int ms) {
        m_Waits.append(ms);
        if (m_OnWait)
            m_OnWait();
    });
    m_App = std::make_unique<GAppData>();
    m_App->m_DatabaseName = "DemoValley";

    // Row 1 has a padded id, inner blank runs and a symbol path. Row 3 repeats id 7. Rows 2 and 4
    // share the name Twin, and row 4 has a NULL path. EmptyList has no rows.
    QVERIFY(SqliteFile::exec(m_Service.databaseFile(QStringLiteral("DemoValley")), QStringLiteral(
        "CREATE TABLE TestList (Pos INTEGER, ID TEXT, Name TEXT, Path TEXT);"
        "INSERT INTO TestList VALUES (1, ' 7 ', '  North   zone ', 'Symbols/circle_blue.png'),"
        " (2, '8', 'Twin', 'Documents/ReadMe.txt'), (3, '7', 'Later seven', 'Symbols/none.png'),"
        " (4, '9', 'Twin', NULL);"
        "CREATE TABLE EmptyList (ID INTEGER, Name TEXT, Path TEXT);")));
}

void TestLookupLists::init()
{
    m_Waits.clear();
    m_OnWait = nullptr;
    // Counts requests made by earlier functions, so each function starts its listRequests() count
    // at zero.
    m_ListRequestsBefore = m_Service.operationsReceiving(ListSql).size();
    // Drops any fault left by the previous function.
    QVERIFY(m_Service.injectFault(QStringLiteral("clear")));
    // Every test function starts with no cached blocks.
    QVERIFY(m_App->m_Cache->deleteAllRows(Objects));
    // The lists' table changed long before any block of the test is written.
    m_App->m_DBTableStatusList.m_IDToName.clear();
    // A fixed change time, earlier than any block a test writes. Blocks stay fresh unless a test
    // moves this time forward.
    m_App->m_DBTableStatusList.m_IDToName.insert(QStringLiteral("TestList"), QStringLiteral("12/31/2024 6:00:00 PM"));
}

void TestLookupLists::cleanupTestCase()
{
    // The application goes before the wait hook and settings are reset. The hook captures this
    // test object, so it must not outlive it.
    m_App.reset();
    ServiceAttempt::setWait(ServiceAttempt::Wait());
    ServiceSettings::restoreDefaults();
}

Lists TestLookupLists::fetch(Kind kind, const QString& sql, const QString& key, bool useCache)
{
    Lists lists;
    // The simple list has its own fields (m_SQL1, m_SQL2, m_Keys, m_Values), so it is handled
    // apart from the two mapped kinds.
    if (kind == Simple) {
        DBGetSimpleMappedList list;
        list.m_SQL1 = sql;
        list.m_SQL2 = ListCountSql;
        cacheable(list, key);
        list.run();
        return {list.m_Status, list.m_Keys, list.m_Values};
    }
    // Both mapped kinds share the DBGetMappedList fields, so one pointer serves both.
    std::unique_ptr<DBGetMappedList> list =
        kind == Symbol ? std::make_unique<DBGetMappedListWithSymbol>() : std::make_unique<DBGetMappedList>();
    list->m_SQL = sql;
    cacheable(*list, key);
    // A plain mapped list must use execute(): its run() fetches nothing, as
    // tableStatusListThroughService shows. The symbol list does its work in run().
    if (kind == Symbol)
        list->run();
    else
        list->execute(useCache);
    return {list->m_Status, list->m_IDs, list->m_Names};
}

QString TestLookupLists::blockVersion(const QString& key) const
{
    QByteArray block;
    if (!m_App->m_Cache->getBlob(block, key, Objects))
        return QString();
    QDataStream in(block);
    // Must be the same stream version putBlock writes with, or the leading QString would be
    // decoded differently.
    in.setVersion(QDataStream::Qt_4_6);
    QString version;
    in >> version;
    return version;
}

void TestLookupLists::putBlock(const QString& key, const QString& version, const QStringList& first,
                               const QStringList& second, bool images) const
{
    QByteArray block;
    QDataStream out(&block, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_6);
    // The field order the retrievers expect. emptyAnswerSavesEmptyLists reads it back as version,
    // time, names, ids.
    out << version << QDateTime::currentDateTime() << first << second;
    if (images)
        out << QList<QImage>{QImage(4, 4, QImage::Format_ARGB32)};
    QVERIFY(m_App->m_Cache->putBlob(key, block, Objects));
}

void TestLookupLists::tableStatusListThroughService()
{
    // The application's first list: never cached, read by every cache test.
    DBGetMappedList& status = m_App->m_DBTableStatusList;
    // Clears the map init() filled, so the values checked below come from this fetch alone.
    status.m_IDToName.clear();
    status.m_SQL = QStringLiteral("SELECT TableName, LastUpdate from TableStatus");
    QSignalSpy ends(&status, &dataRetriever::actionEnds);
    status.execute(true);
    // Exactly one actionEnds is emitted, and it carries the same success status.
    QCOMPARE(status.m_Status, 5);
    QCOMPARE(ends.size(), 1);
    QCOMPARE(ends.first().first().toInt(), 5);
    // The status list makes one request and uses the GetMappedList2GZip operation.
    QCOMPARE(m_Service.operationsReceiving(status.m_SQL), QStringList{QStringLiteral("GetMappedList2GZip")});
    bool ok = false;
    // The change times come back as text that XUtility::parseDateTime reads.
    QCOMPARE(XUtility::parseDateTime(status.m_IDToName.value(QStringLiteral("Analyte")), &ok),
             QDateTime(QDate(2024, 12, 31), QTime(18, 0)));
    QVERIFY(ok);
    QCOMPARE(status.m_IDs.size(), status.m_Names.size());
    QVERIFY(status.m_IDs.contains(QStringLiteral("WellStatus")));
    // Without key and store nothing is cached.
    QVERIFY(m_App->m_Cache->selectColumn(QStringLiteral("GuidKey"), Objects, QStringLiteral("1 = 1")).isEmpty());

    // A plain mapped list's run() is the base's: nothing is asked, nothing emitted.
    DBGetMappedList plain;
    // Only run() is called here, so no request may reach the service.
    plain.m_SQL = ListSql;
    QSignalSpy plainEnds(&plain, &dataRetriever::actionEnds);
    plain.run();
    QCOMPARE(plain.m_Status, 0);
    QCOMPARE(plainEnds.size(), 0);
    QCOMPARE(listRequests(), 0);
}

void TestLookupLists::rowsAsEachClassReadsThem_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("names");

    // Ends are trimmed by all; inner runs of blanks survive only in the plain mapped list.
    QTest::newRow("mapped") << int(Mapped) << QStringList{"7", "8", "7", "9"}
                            << QStringList{"North   zone", "Twin", "Later seven", "Twin"};
    // The symbol list trims the ends and also collapses inner blank runs to one blank.
    QTest::newRow("symbol") << int(Symbol) << QStringList{"7", "8", "7", "9"}
                            << QStringList{"North zone", "Twin", "Later seven", "Twin"};
    // The simple list reads the rows in the same way as the symbol list.
    QTest::newRow("simple") << int(Simple) << QStringList{"7", "8", "7", "9"}
                            << QStringList{"North zone", "Twin", "Later seven", "Twin"};
}

void TestLookupLists::rowsAsEachClassReadsThem()
{
    QFETCH(int, kind);
    QFETCH(QStringList, ids);
    QFETCH(QStringList, names);

    // No key is given, so each fetch goes to the service, once.
    const Lists lists = fetch(Kind(kind), ListSql);
    QCOMPARE(lists.status, 5);
    QCOMPARE(lists.ids, ids);
    QCOMPARE(lists.names, names);
    QCOMPARE(listRequests(), 1);
}

void TestLookupLists::laterRowWinsInMaps()
{
    DBGetMappedList list;
    list.m_SQL = ListSql;
    // execute(false) skips any cache read and fetches straight from the service.
    list.execute(false);
    QCOMPARE(list.m_Status, 5);
    // Four rows carry three distinct ids. The later row with id 7 overwrites the earlier one.
    QCOMPARE(list.m_IDToName.size(), 3);
    QCOMPARE(list.m_IDToName.value(QStringLiteral("7")), QStringLiteral("Later seven"));
    // Twin appears on rows 2 and 4, and the name map keeps the id of row 4.
    QCOMPARE(list.m_NameToID.value(QStringLiteral("Twin")), QStringLiteral("9"));
    // The name map uses the names as the plain mapped list keeps them, inner blanks included.
    QCOMPARE(list.m_NameToID.value(QStringLiteral("North   zone")), QStringLiteral("7"));
}

void TestLookupLists::symbolImages()
{
    DBGetMappedListWithSymbol status;
    status.m_SQL = WellStatusSql;
    status.run();
    QCOMPARE(status.m_Status, 5);
    // The rows come ordered by name, so the ids follow that order rather than numeric order.
    QCOMPARE(status.m_Names, (QStringList{"Active", "Destroyed", "Inactive"}));
    QCOMPARE(status.m_IDs, (QStringList{"1", "3", "2"}));
    QCOMPARE(status.m_Images.size(), 3);
    const QImage green(m_Service.storeFolder() + QStringLiteral("/Symbols/circle_green.png"));
    QVERIFY(!green.isNull());
    // Both images are converted to one format first, so the comparison depends only on pixels.
    QCOMPARE(status.m_Images[0].convertToFormat(QImage::Format_ARGB32),
             green.convertToFormat(QImage::Format_ARGB32));

    // A text file, a missing file and no path give null images in place; the rows stay.
    DBGetMappedListWithSymbol odd;
    odd.m_SQL = ListSql;
    odd.run();
    QCOMPARE(odd.m_Status, 5);
    QCOMPARE(odd.m_Images.size(), 4);
    // Only row 1 names a loadable picture. It loads at 16 by 16.
    QCOMPARE(odd.m_Images[0].size(), QSize(16, 16));
    QVERIFY(odd.m_Images[1].isNull());
    QVERIFY(odd.m_Images[2].isNull());
    QVERIFY(odd.m_Images[3].isNull());
}

void TestLookupLists::unknownEntryAfterFreshFetchOnly()
{
    const QString key = QStringLiteral("DemoValley_m_DBWellStatusList");
    DBGetMappedListWithSymbol fresh;
    fresh.m_SQL = ListSql;
    cacheable(fresh, key);
    fresh.run();
    QCOMPARE(fresh.m_Status, 5);
    // After a fresh fetch, the pair -1/Unknown is added to both maps but not to m_IDs or m_Names.
    QCOMPARE(fresh.m_IDToName.value(QStringLiteral("-1")), QStringLiteral("Unknown"));
    QCOMPARE(fresh.m_NameToID.value(QStringLiteral("Unknown")), QStringLiteral("-1"));
    QVERIFY(!fresh.m_IDs.contains(QStringLiteral("-1")));
    // Symbol blocks are written with version 1.01.
    QCOMPARE(blockVersion(key), QStringLiteral("1.01"));

    DBGetMappedListWithSymbol cached;
    cached.m_SQL = ListSql;
    cacheable(cached, key);
    QSignalSpy ends(&cached, &dataRetriever::actionEnds);
    // The second list finds the block and makes no request. It still emits one actionEnds, and its
    // maps lack the -1 entry.
    cached.run();
    QCOMPARE(cached.m_Status, 5);
    QCOMPARE(ends.size(), 1);
    QCOMPARE(listRequests(), 1);
    QVERIFY(!cached.m_IDToName.contains(QStringLiteral("-1")));
    QCOMPARE(cached.m_IDs, fresh.m_IDs);
    QCOMPARE(cached.m_Names, fresh.m_Names);
    QCOMPARE(cached.m_Images.size(), 4);
    // The images go through the block, including the null images of rows 2 to 4.
    QCOMPARE(cached.m_Images[0], fresh.m_Images[0]);
    QVERIFY(cached.m_Images[1].isNull());

    // A failed fetch keeps only the entry.
    QVERIFY(m_App->m_Cache->deleteAllRows(Objects));
    // Every attempt of the symbol operation fails, and there is no block to fall back on.
    QVERIFY(m_Service.injectFault(QStringLiteral("GetMappedListwithSymbolGZip fail 3")));
    DBGetMappedListWithSymbol failed;
    failed.m_SQL = ListSql;
    failed.run();
    QCOMPARE(failed.m_Status, 4);
    QVERIFY(failed.m_IDs.isEmpty());
    // Even with no rows, the failed fetch leaves the -1 entry in the map.
    QCOMPARE(failed.m_IDToName.size(), 1);
    QCOMPARE(failed.m_IDToName.value(QStringLiteral("-1")), QStringLiteral("Unknown"));
}

// For each kind, the rows list block versions that are used and versions that are refetched. A
// used block gives its one row and no request. A refused block leads to a fetch of four rows and a
// block rewritten at the kind's own version: 1.0 for mapped and simple, 1.01 for symbol.
void TestLookupLists::blockVersions_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("used");
    QTest::addColumn<QString>("versionAfter");

    QTest::newRow("mapped 1.0") << int(Mapped) << "1.0" << true << "1.0";
    QTest::newRow("mapped 1.2") << int(Mapped) << "1.2" << true << "1.2";
    QTest::newRow("mapped 0.9") << int(Mapped) << "0.9" << false << "1.0";
    QTest::newRow("symbol 1.01") << int(Symbol) << "1.01" << true << "1.01";
    QTest::newRow("symbol 1.0") << int(Symbol) << "1.0" << false << "1.01";
    QTest::newRow("simple 1.0") << int(Simple) << "1.0" << true << "1.0";
    QTest::newRow("simple 0.5") << int(Simple) << "0.5" << false << "1.0";
}

void TestLookupLists::blockVersions()
{
    QFETCH(int, kind);
    QFETCH(QString, version);
    QFETCH(bool, used);
    QFETCH(QString, versionAfter);

    const QString key = QStringLiteral("DemoValley_versions");
    // Only symbol blocks carry an image list.
    putBlock(key, version, {"cached"}, {"42"}, kind == Symbol);
    const int before = listRequests();
    const Lists lists = fetch(Kind(kind), ListSql, key);
    QCOMPARE(lists.status, 5);
    QCOMPARE(listRequests() - before, used ? 0 : 1);
    QCOMPARE(lists.ids.size(), used ? 1 : 4);
    QCOMPARE(blockVersion(key), versionAfter);
}

void TestLookupLists::mapsRebuiltFromCache()
{
    const QString key = QStringLiteral("DemoValley_m_DBOrganizationList");
    DBGetMappedList fresh;
    fresh.m_SQL = ListSql;
    cacheable(fresh, key);
    fresh.execute(true);
    QCOMPARE(fresh.m_Status, 5);

    DBGetMappedList cached;
    cached.m_SQL = ListSql;
    cacheable(cached, key);
    // Same key, so this list reads the block. Its maps must match the fresh ones, so they are
    // rebuilt from the cached lists.
    cached.execute(true);
    QCOMPARE(cached.m_Status, 5);
    QCOMPARE(listRequests(), 1);
    QCOMPARE(cached.m_IDs, fresh.m_IDs);
    QCOMPARE(cached.m_Names, fresh.m_Names);
    QCOMPARE(cached.m_IDToName, fresh.m_IDToName);
    QCOMPARE(cached.m_NameToID, fresh.m_NameToID);

    // A change of the table after the block was written makes it stale.
    m_App->m_DBTableStatusList.m_IDToName.insert(
        QStringLiteral("TestList"),
        QLocale::c().toString(QDateTime::currentDateTime().addSecs(3600), QStringLiteral("M/d/yyyy h:mm:ss AP")));
    // The new change time is an hour ahead, written in the status list's M/d/yyyy h:mm:ss AP form.
    // It is later than the block, so the block is stale and a second request follows.
    DBGetMappedList stale;
    stale.m_SQL = ListSql;
    cacheable(stale, key);
    stale.execute(true);
    QCOMPARE(stale.m_Status, 5);
    QCOMPARE(listRequests(), 2);
}

void TestLookupLists::executeWithoutCacheReadStillSaves()
{
    const QString key = QStringLiteral("DemoValley_m_DBWQUnitList2");
    // An old one-row block that execute(false) must not read.
    putBlock(key, QStringLiteral("1.0"), {"old"}, {"1"}, false);
    // The fetch ignores the block, gets four rows from the service, and overwrites the block.
    QCOMPARE(fetch(Mapped, ListSql, key, false).ids.size(), 4);
    QCOMPARE(listRequests(), 1);
    // With the cache read allowed, the block written by the previous fetch is used: four rows, and
    // the request count stays at 1.
    const Lists again = fetch(Mapped, ListSql, key, true);
    QCOMPARE(again.ids.size(), 4);
    QCOMPARE(listRequests(), 1);
}

void TestLookupLists::emptyAnswerSavesEmptyLists()
{
    const QString sql = QStringLiteral("select ID, Name, Path from EmptyList");
    const QString key = QStringLiteral("DemoValley_empty");
    // An empty answer still counts as a success and writes a block.
    const Lists lists = fetch(Mapped, sql, key);
    QCOMPARE(lists.status, 5);
    QVERIFY(lists.ids.isEmpty());
    QByteArray block;
    QVERIFY(m_App->m_Cache->getBlob(block, key, Objects));
    QDataStream in(block);
    in.setVersion(QDataStream::Qt_4_6);
    QString version;
    QDateTime saved;
    QStringList names, ids;
    in >> version >> saved >> names >> ids;
    // The stream reads cleanly and ends after the two lists, so the block holds exactly version,
    // time and two lists.
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QCOMPARE(version, QStringLiteral("1.0"));
    QVERIFY(names.isEmpty() && ids.isEmpty());
}

void TestLookupLists::attempts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("waits");

    // The injected fault is prefixed by the SOAP operation each kind calls.
    const struct { int kind; const char* name; const char* operation; } kinds[] = {
        {Mapped, "mapped", "GetMappedList2GZip"},
        {Symbol, "symbol", "GetMappedListwithSymbolGZip"},
        {Simple, "simple", "GetMappedListGZip"}};
    for (const auto& k : kinds) {
        const QString op = QLatin1String(k.operation);
        // After two failures the third attempt succeeds, with two waits in between. A third
        // failure ends with status 4 after the same two waits, so there are three attempts.
        QTest::addRow("%s two failures", k.name) << k.kind << op + " fail 2" << 5 << 2;
        QTest::addRow("%s three failures", k.name) << k.kind << op + " fail 3" << 4 << 2;
        // Answers that carry no payload are retried in the same way as failures.
        QTest::addRow("%s no payload", k.name) << k.kind << op + " omit 3" << 4 << 2;
        // A payload that does not inflate is not asked again.
        QTest::addRow("%s broken page", k.name) << k.kind << op + " truncate" << 4 << 0;
    }
}

void TestLookupLists::attempts()
{
    QFETCH(int, kind);
    QFETCH(QString, fault);
    QFETCH(int, status);
    QFETCH(int, waits);

    QVERIFY(m_Service.injectFault(fault));
    const QString key = QStringLiteral("DemoValley_attempts");
    const Lists lists = fetch(Kind(kind), ListSql, key);
    QCOMPARE(lists.status, status);
    QCOMPARE(m_Waits.size(), waits);
    QCOMPARE(lists.ids.size(), status == 5 ? 4 : 0);
    // A block is written only when the fetch succeeded.
    QCOMPARE(blockVersion(key).isEmpty(), status != 5);
}

void TestLookupLists::stopDuringWait_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("rows");

    // The mapped lists end at the stop; the simple list goes on, keeps its rows, and is not done.
    QTest::newRow("mapped") << int(Mapped) << 0;
    // The symbol list also ends at the stop and keeps no rows, like the plain mapped list.
    QTest::newRow("symbol") << int(Symbol) << 0;
    QTest::newRow("simple") << int(Simple) << 4;
}

void TestLookupLists::stopDuringWait()
{
    QFETCH(int, kind);
    QFETCH(int, rows);

    // The first request of any operation fails, so each kind waits exactly once before its second
    // attempt.
    QVERIFY(m_Service.injectFault(QStringLiteral("* fail 1")));
    const QString key = QStringLiteral("DemoValley_stopped");
    // Owns the retriever, which the lambda only points to, and deletes it when the function ends.
    std::unique_ptr<dataRetriever> retriever;
    Lists lists;
    if (kind == Simple) {
        auto* list = new DBGetSimpleMappedList;
        retriever.reset(list);
        list->m_SQL1 = ListSql;
        cacheable(*list, key);
        // The hook stops the list while it is inside the wait.
        m_OnWait = [list]() { list->stop(); };
        list->run();
        lists = {list->m_Status, list->m_Keys, list->m_Values};
    } else {
        auto* list = kind == Symbol ? new DBGetMappedListWithSymbol : new DBGetMappedList;
        retriever.reset(list);
        list->m_SQL = ListSql;
        cacheable(*list, key);
        m_OnWait = [list]() { list->stop(); };
        if (kind == Symbol)
            list->run();
        else
            list->execute(true);
        lists = {list->m_Status, list->m_IDs, list->m_Names};
    }
    // Status 3 for every kind, including the simple list that went on to fetch its rows.
    QCOMPARE(lists.status, 3);
    QCOMPARE(m_Waits.size(), 1);
    QCOMPARE(lists.ids.size(), rows);
    // Only the simple list sends its second request after the stop.
    QCOMPARE(listRequests(), rows > 0 ? 1 : 0);
    // No kind saves a block after a stop.
    QVERIFY(blockVersion(key).isEmpty());
}

void TestLookupLists::plainListOfStrings()
{
    DBGetList list;
    // The appended blanks are trimmed by DBGetList, so the names below have none. The rows come in
    // AnalyteID order.
    list.m_SQL1 = QStringLiteral("select Name + '  ' from Analyte where AnalyteID in (1, 47, 49) order by AnalyteID");
    list.m_SQL2 = QStringLiteral("select count(AnalyteID) from Analyte where AnalyteID in (1, 47, 49)");
    QSignalSpy ends(&list, &dataRetriever::actionEnds);
    list.run();
    QCOMPARE(list.m_Status, 5);
    QCOMPARE(list.m_List, (QStringList{"Alkalinity", "Sulfate", "Chloride"}));
    // Unlike the mapped lists, DBGetList emits no actionEnds.
    QCOMPARE(ends.size(), 0);
    // Both the list query and the count query go through GetList, once each.
    QCOMPARE(m_Service.operationsReceiving(list.m_SQL1), QStringList{QStringLiteral("GetList")});
    QCOMPARE(m_Service.operationsReceiving(list.m_SQL2), QStringList{QStringLiteral("GetList")});

    QVERIFY(m_Service.injectFault(QStringLiteral("GetList fail 3")));
    list.run();
    QCOMPARE(list.m_Status, 4);
    QVERIFY(list.m_List.isEmpty());
    // Three failed attempts are separated by two waits of 1000 ms each.
    QCOMPARE(m_Waits, (QList<int>{1000, 1000}));
}

QTEST_MAIN(TestLookupLists)
#include "tst_lookuplists.moc"
