// The groundwater-level retriever through the real SOAP path: count, pages, progress, attempts,
// decoding, the cached block and its currency, against a devservice process started on a fresh copy
// of the demo databases. Also: the proxy keeps no answer after a call.
#include "support/AllocationProbe.h"
#include "support/DevService.h"
#include "support/RecordingProgressBar.h"
#include "support/SqliteFile.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/ProgramGlobals.h"
#include "app/XUtility.h"
#include "service/DBGWLElevationData.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceCallScope.h"
#include "service/ServiceSettings.h"

#include "soapDataService2SoapProxy.h"

#include <QDataStream>
#include <QSignalSpy>
#include <QtEndian>
#include <QTest>

#include <memory>

namespace {

// Cache table for the level blocks; cacheKeyAndTable checks that a run leaves a row here and in
// none of the other tables it names.
const QString Table = QStringLiteral("GWL");

// Test wells added to the running copy: ids from 900 on, each with its own number of levels.
QString addWellSql(int wellID, int levels)
{
    // The reference point takes the well's own id, so the levels below can use %1 as their
    // WellRefPointID. LastUpdateGWL starts at a fixed past time; serverChangeDecidesReuse moves it
    // around a block's save time.
    QString sql = QStringLiteral(
        "INSERT INTO Well (WellID, WellSiteID, WellName, LengthUnitID, LastUpdateGWL) VALUES (%1, 1, 'T-%1', 85,"
        " '2020-01-01 00:00:00');"
        "INSERT INTO WellReferencePoint (WellRefPointID, WellID, GSElevation, RPElevation, VerticalDatumID,"
        " IsCurrent) VALUES (%1, %1, 50, 51, 2, 1);")
                      .arg(wellID);
    // With no levels the well gets no GroundwaterElevation rows at all; well 900 relies on this.
    if (levels > 0) {
        // The recursive count runs i from 0 to %2 inclusive, so %2 is levels - 1. For 10 levels on
        // well 901: ids 90100000 to 90100009, days 2000-01-01 to 2000-01-10, elevation 40.5 - i *
        // 0.001 and depth 10.5 + i * 0.001, so the first depth is 10.5.
        sql += QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %2)"
            " INSERT INTO GroundwaterElevation (GroundwaterElevationID, WellRefPointID, MeasurementDateTime,"
            " GWLElevation, DepthToWater, WellActivityID, MeasurementMethodID, IsDubious, IsEDD, AuxCode,"
            " DataTrackingID, Comments, VerticalDatumID, AuxValue, DataProviderID)"
            " SELECT %1 * 100000 + i, %1, datetime('2000-01-01', '+' || i || ' days'), 40.5 - i * 0.001,"
            " 10.5 + i * 0.001, 1, 3, 0, 0, 0, 'DT-0001', '', 2, 0.0, 1 FROM n;")
                   .arg(wellID)
                   .arg(levels - 1);
    }
    return sql;
}

// Chart time in milliseconds of a date-time text of the server's tables, read as local time.
double chartMilliseconds(const QString& iso)
{
    // A text in another format gives an invalid QDateTime, and every time comparison made with it
    // would fail.
    return XUtility::dateTimeToSeconds(QDateTime::fromString(iso, QStringLiteral("yyyy-MM-dd HH:mm:ss"))) * 1000.0;
}

// Ids in record order, so comparing two lists checks order, gaps and duplicates at once.
QList<int> idsOf(const QList<GWLElevationRecord*>& records)
{
    QList<int> ids;
    for (const GWLElevationRecord* record : records)
        ids.append(record->GroundwaterElevationID);
    return ids;
}

// A block as an older program wrote it: block version, save time, records of that record version.
QByteArray oldBlock(const QString& version, const QDateTime& saved)
{
    QByteArray block;
    QDataStream out(&block, QIODevice::WriteOnly);
    // Same stream version as the block reader in cacheKeyAndTable, so QDateTime and doubles are
    // laid out alike.
    out.setVersion(QDataStream::Qt_4_6);
    // A block of exactly one record; the record repeats the block's version text as its own.
    out << version << saved << quint32(1);
    // The numeric version decides which fields follow, e.g. "1.02" writes the dropped text and the
    // datum pair but no provider.
    const double v = version.toDouble();
    out << version << qint32(77) << qint32(2) << qint32(1);
    // Present from 1.01 on; recordVersions expects IsEDD 1 for such blocks and 0 for "1.0".
    if (v >= 1.01)
        out << qint32(1);
    out << 12.5 << 30.25 << 3.6e12 << qint32(9);
    // Only versions up to 1.02 carry this text; the reader must skip it and still find the
    // tracking id and comments after it.
    if (v <= 1.02)
        out << QStringLiteral("dropped text");
    out << QStringLiteral("DT-0002") << QStringLiteral("old comment");
    // From 1.02 on: vertical datum 2 and aux value 0.75; older blocks must read as -1 and 0.0.
    if (v >= 1.02)
        out << qint32(2) << 0.75;
    // Provider 4 from 1.03 on; older blocks must read as -1.
    if (v >= 1.03)
        out << qint32(4);
    return block;
}

} // namespace

// All slots share one service process and one GAppData. init empties the GWL cache table and the
// injected faults before each slot, but rows the slots add or change in the demo copy stay for
// later slots.
class TestGwlRetriever : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void pageLayoutFieldByField();
    void pagesAndProgress_data();
    void pagesAndProgress();
    void shortPageContinuesAfterLastRecord();
    void wellWithoutLevels();
    void cacheKeyAndTable();
    void recordVersions_data();
    void recordVersions();
    void serverChangeDecidesReuse_data();
    void serverChangeDecidesReuse();
    void useCacheOffStillWritesBlock();
    void failedPages_data();
    void failedPages();
    void emptyAnswersEndAfterThreeAttempts();
    void stopDuringDownload_data();
    void stopDuringDownload();
    void unreadableBlockIsDownloadedAgain_data();
    void unreadableBlockIsDownloadedAgain();
    void answersAreFreedAfterEachCall();

private:
    // Path of the DemoValley database inside the service's copy, the file the retriever's answers
    // come from.
    QString valley() const { return m_Service.databaseFile(QStringLiteral("DemoValley")); }
    // cacheKeyAndTable checks that a run sets exactly this key; slots that call loadFromCache
    // without a run set it by hand.
    QString key(int wellID) const { return QStringLiteral("DemoValley_DBGWLElevationData_%1").arg(wellID); }
    // Page requests the service received with that text ("<well> <startingRecord> <requestedChunkSize>").
    int pageRequests(const QString& text) const
    {
        // Counts only GetGWLRecordsGZip operations. Callers take a count before the run and
        // compare after, since earlier slots may have sent the same text.
        return m_Service.operationsReceiving(text).count(QStringLiteral("GetGWLRecordsGZip"));
    }
    QStringList logLines(const QString& message) const
    {
        // Log rows whose message matches exactly; failedPages compares counts before and after, as
        // earlier runs may have logged the same line.
        return SqliteFile::rows(m_Service.databaseFile(QStringLiteral("Quorvel")),
                                QStringLiteral("select LogMessage from RunTimeLog where LogMessage = '%1'").arg(message));
    }
    bool hasBlock(int wellID) const
    {
        // A block counts as present when its row has a non-empty save-time text 't'; the blob
        // itself is not read.
        QString text;
        m_App->m_Cache->getText(text, key(wellID), QStringLiteral("t"), Table);
        return !text.isEmpty();
    }

    DevService m_Service;
    std::unique_ptr<GAppData> m_App;
    // Parent of the progress widget; it is never shown.
    QWidget m_Window;
    // Made anew in init, so its event list holds only the current slot's events.
    std::unique_ptr<RecordingProgressBar> m_Bar;
    // The wait hook set in initTestCase appends each requested wait here, in milliseconds, instead
    // of the default wait; init clears it.
    QList<int> m_Waits;
};

void TestGwlRetriever::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    // Retries between failed attempts then take no time, and the waits can be compared, e.g. three
    // failed calls give two waits of 1000 ms.
    ServiceAttempt::setWait([this](int ms) { m_Waits.append(ms); });
    m_App = std::make_unique<GAppData>();
    // The cache keys built by key() start with this name.
    m_App->m_DatabaseName = "DemoValley";

    // Level counts on both sides of the 4000-record page: 4000 fits one page, 4001 needs a second
    // page of 1. Well 900 has none, and 904's 25 keep the fault runs small.
    QVERIFY(SqliteFile::exec(valley(), addWellSql(900, 0) + addWellSql(901, 10) + addWellSql(902, 4000)
                                           + addWellSql(903, 4001) + addWellSql(904, 25)));
}

void TestGwlRetriever::init()
{
    m_Waits.clear();
    // Drops any fault an earlier slot left in the service.
    QVERIFY(m_Service.injectFault(QStringLiteral("clear")));
    // Every slot starts without cached blocks, so a run downloads unless the slot wrote a block
    // itself.
    QVERIFY(m_App->m_Cache->deleteAllRows(Table));
    // Inside a window that is never shown: the widget's own show and hide stay off the screen.
    m_Bar = std::make_unique<RecordingProgressBar>(&m_Window);
    m_Bar->setVisible(false);
    // The retriever reports its progress through this widget, which records each show, hide and
    // step.
    m_App->m_ProgressBar = m_Bar.get();
}

void TestGwlRetriever::cleanupTestCase()
{
    // The app is detached from the widget before the widget is destroyed, so it never points at a
    // freed one.
    m_App->m_ProgressBar = nullptr;
    m_Bar.reset();
    m_App.reset();
    // Puts back the default wait and service settings so nothing set here outlives the test case.
    ServiceAttempt::setWait(ServiceAttempt::Wait());
    ServiceSettings::restoreDefaults();
}

void TestGwlRetriever::pageLayoutFieldByField()
{
    // Well 3 has texts outside ASCII, NULL tracking ids, pumping and dubious levels.
    DBGWLElevationData levels(3, 85);
    QSignalSpy ends(&levels, &dataRetriever::actionEnds);
    levels.run();
    // 5 is the status of a completed run throughout these slots; runs that fail end at 4.
    QCOMPARE(levels.m_Status, 5);
    QCOMPARE(ends.size(), 1);
    // actionEnds fires once, its first argument carrying the same status.
    QCOMPARE(ends.first().first().toInt(), 5);

    // The same order as the retriever's records: by time, ties broken by id. SqliteFile::rows
    // joins columns with tabs and shows NULL as "<null>".
    const QStringList rows = SqliteFile::rows(
        valley(), QStringLiteral("select g.IsEDD, g.WellActivityID, g.AuxCode, g.IsDubious, g.GWLElevation,"
                                 " g.DepthToWater, g.MeasurementDateTime, g.GroundwaterElevationID, g.DataTrackingID,"
                                 " g.Comments, g.VerticalDatumID, g.AuxValue, g.DataProviderID"
                                 " from GroundwaterElevation g join WellReferencePoint wp"
                                 " on wp.WellRefPointID = g.WellRefPointID where wp.WellID = 3"
                                 " order by g.MeasurementDateTime, g.GroundwaterElevationID"));
    // More than 200 rows yet one page, since no progress events are expected at the end.
    QVERIFY(rows.size() > 200);
    QCOMPARE(levels.m_Records.size(), rows.size());
    QCOMPARE(levels.m_RecordCount, rows.size());
    bool sawNullText = false, sawSymbols = false;
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList v = rows[i].split(QLatin1Char('\t'));
        const GWLElevationRecord& r = *levels.m_Records[i];
        const QString where = QStringLiteral("record %1").arg(i);
        // Every record read from the service carries record version "1.03".
        QVERIFY2(r.Version == QLatin1String("1.03"), qPrintable(where));
        QVERIFY2(r.IsEDD == v[0].toInt() && r.WellActivityID == v[1].toInt() && r.AuxCode == v[2].toInt()
                     && r.IsDubious == v[3].toInt(),
                 qPrintable(where));
        QVERIFY2(r.GWLElevation == v[4].toDouble() && r.DepthToWater == v[5].toDouble(), qPrintable(where));
        QVERIFY2(r.MeasurementDateTime == chartMilliseconds(v[6]), qPrintable(where));
        QVERIFY2(r.GroundwaterElevationID == v[7].toInt(), qPrintable(where));
        // A NULL text on the server becomes a null QString in the record.
        const QString tracking = v[8] == QLatin1String("<null>") ? QString() : v[8];
        const QString comments = v[9] == QLatin1String("<null>") ? QString() : v[9];
        QVERIFY2(r.DataTrackingID == tracking && r.Comments == comments, qPrintable(where));
        QVERIFY2(r.VerticalDatumID == v[10].toInt() && r.AuxValue == v[11].toDouble()
                     && r.DataProviderID == v[12].toInt(),
                 qPrintable(where));
        // Without these flags the loop could pass on data that holds no NULL text and no character
        // outside ASCII (U+2013).
        sawNullText = sawNullText || v[8] == QLatin1String("<null>");
        sawSymbols = sawSymbols || comments.contains(QChar(0x2013));
    }
    QVERIFY(sawNullText);
    QVERIFY(sawSymbols);
    QVERIFY2(m_Bar->events.isEmpty(), "one page shows no progress");
}

void TestGwlRetriever::pagesAndProgress_data()
{
    QTest::addColumn<int>("wellID");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QStringList>("events");

    // Below 4000 a single page asks for exactly the count, here "901 0 10".
    QTest::newRow("10 records, one page") << 901 << 10 << QStringList{"901 0 10"} << QStringList();
    QTest::newRow("4000 records, one page") << 902 << 4000 << QStringList{"902 0 4000"} << QStringList();
    // Progress of a two-page run: the first bar hides, the second counts 0 of 2 and steps once per
    // page, then the bars and the widget hide.
    const QStringList twoPages = {"first bar hidden", "second bar shown", "second 0/2", "step", "step",
                                  "second bar hidden", "widget hidden", "second bar hidden", "first bar hidden"};
    QTest::newRow("4001 records, pages of 4000 and 1")
        << 903 << 4001 << QStringList{"903 0 4000", "903 4000 1"} << twoPages;
    // Well 7's 7305 levels give a full page and a second of 7305 - 4000 = 3305.
    QTest::newRow("7305 daily levels") << 7 << 7305 << QStringList{"7 0 4000", "7 4000 3305"} << twoPages;
}

void TestGwlRetriever::pagesAndProgress()
{
    QFETCH(int, wellID);
    QFETCH(int, count);
    QFETCH(QStringList, requests);
    QFETCH(QStringList, events);

    // Baselines per request text, as other slots send some of the same texts.
    QList<int> before;
    for (const QString& request : requests)
        before.append(pageRequests(request));
    // One received text per page: no page is asked for twice and none is added.
    const int texts = m_Service.receivedTextCount();
    DBGWLElevationData levels(wellID, 85);
    levels.run();
    QCOMPARE(levels.m_Status, 5);
    QCOMPARE(levels.m_Records.size(), count);
    QCOMPARE(levels.m_RecordCount, count);
    // E.g. 10 records give a page size of 10, 4001 give 4000.
    QCOMPARE(levels.m_PageSize, qMin(count, 4000));
    for (int i = 0; i < requests.size(); ++i)
        QVERIFY2(pageRequests(requests[i]) == before[i] + 1, qPrintable(requests[i]));
    QCOMPARE(m_Service.receivedTextCount() - texts, requests.size());
    QCOMPARE(m_Bar->events, events);
    // The messages are only checked when the run shows progress, that is with two pages or more.
    if (!events.isEmpty()) {
        QCOMPARE(m_Bar->message(), QStringLiteral("Downloading groundwater level data..."));
        QCOMPARE(m_Bar->secondMessage(), QStringLiteral("Well ID %1: ").arg(wellID));
        QVERIFY(m_Bar->isHidden());
    }
    // A completed run leaves its block in the cache.
    QVERIFY(hasBlock(wellID));
}

void TestGwlRetriever::shortPageContinuesAfterLastRecord()
{
    // The first page brings 1500 of 4000 records; the next asks for the 2501 still missing.
    QVERIFY(m_Service.injectFault(QStringLiteral("GetGWLRecordsGZip short 1 1500")));
    // Baselines for the request that must follow the short page and for the one a fixed 4000 step
    // would send.
    const int second = pageRequests(QStringLiteral("903 1500 2501"));
    const int pageSized = pageRequests(QStringLiteral("903 4000 1"));
    DBGWLElevationData levels(903, 85);
    levels.run();
    QCOMPARE(levels.m_Status, 5);
    QCOMPARE(pageRequests(QStringLiteral("903 1500 2501")), second + 1);
    // The next page starts after the last record received, not at 4000, so this request must not
    // be sent.
    QCOMPARE(pageRequests(QStringLiteral("903 4000 1")), pageSized);
    QList<int> expected;
    // Ids 90300000 to 90304000 in order: nothing lost or repeated across the short page.
    for (int i = 0; i < 4001; ++i)
        expected.append(903 * 100000 + i);
    QCOMPARE(idsOf(levels.m_Records), expected);
}

void TestGwlRetriever::wellWithoutLevels()
{
    // Even with no levels one page request is made, asking for 0 records.
    const int before = pageRequests(QStringLiteral("900 0 0"));
    DBGWLElevationData levels(900, 85);
    levels.run();
    QCOMPARE(levels.m_Status, 5);
    QVERIFY(levels.m_Records.isEmpty());
    QCOMPARE(levels.m_PageSize, 0);
    QCOMPARE(pageRequests(QStringLiteral("900 0 0")), before + 1);
    QVERIFY(m_Bar->events.isEmpty());

    // The empty block is cached and read back as a whole block of no records.
    DBGWLElevationData cached(900, 85);
    cached.m_CacheKey = key(900);
    // A readable block returns its save time, later than noTime(), even when it holds no record.
    QVERIFY(cached.loadFromCache() > dataRetriever::noTime());
    QVERIFY(cached.m_Records.isEmpty());
}

void TestGwlRetriever::cacheKeyAndTable()
{
    DBGWLElevationData levels(904, 85);
    // The retriever uses the app's cache store from construction on.
    QCOMPARE(levels.m_CacheStore, m_App->m_Cache);
    levels.run();
    QCOMPARE(levels.m_CacheKey, key(904));
    // init emptied the table, so the run's key is its only row.
    QCOMPARE(m_App->m_Cache->selectColumn(QStringLiteral("GuidKey"), Table, QString()), QStringList{key(904)});
    for (const char* other : {"Objects", "GWQ", "GWP", "FLOW", "SWQ"})
        QVERIFY(m_App->m_Cache->selectColumn(QStringLiteral("GuidKey"), QLatin1String(other), QString())
                    .isEmpty());

    // The block: version "1.03", the save time, the count and the records in their cached layout.
    QByteArray block;
    QVERIFY(m_App->m_Cache->getBlob(block, key(904), Table));
    QDataStream in(block);
    in.setVersion(QDataStream::Qt_4_6);
    QString version;
    QDateTime saved;
    quint32 count = 0;
    in >> version >> saved >> count;
    QCOMPARE(version, QStringLiteral("1.03"));
    // The save time is the time of the run, within a minute.
    QVERIFY(qAbs(saved.secsTo(QDateTime::currentDateTime())) < 60);
    QCOMPARE(count, 25u);
    QString recordVersion;
    qint32 id = 0;
    in >> recordVersion >> id;
    QCOMPARE(recordVersion, QStringLiteral("1.03"));
    QCOMPARE(id, 904 * 100000);
}

void TestGwlRetriever::recordVersions_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("isEDD");
    QTest::addColumn<int>("verticalDatum");
    QTest::addColumn<double>("auxValue");
    QTest::addColumn<int>("provider");

    // Only a "1.03" block is accepted as current; older ones give noTime() though their records
    // are still read. Absent fields are expected at -1, 0.0 and -1.
    QTest::newRow("1.0") << "1.0" << false << 0 << -1 << 0.0 << -1;
    QTest::newRow("1.01") << "1.01" << false << 1 << -1 << 0.0 << -1;
    QTest::newRow("1.02") << "1.02" << false << 1 << 2 << 0.75 << -1;
    QTest::newRow("1.03") << "1.03" << true << 1 << 2 << 0.75 << 4;
}

void TestGwlRetriever::recordVersions()
{
    QFETCH(QString, version);
    QFETCH(bool, accepted);
    QFETCH(int, isEDD);
    QFETCH(int, verticalDatum);
    QFETCH(double, auxValue);
    QFETCH(int, provider);

    // A fixed save time so an accepted block can be compared exactly.
    const QDateTime saved(QDate(2024, 5, 1), QTime(10, 0));
    QVERIFY(m_App->m_Cache->putBlob(key(1), oldBlock(version, saved), Table));
    DBGWLElevationData levels(1, 85);
    levels.m_CacheKey = key(1);
    QCOMPARE(levels.loadFromCache(), accepted ? saved : dataRetriever::noTime());
    // The records are read whatever the block version.
    QCOMPARE(levels.m_Records.size(), 1);
    const GWLElevationRecord& r = *levels.m_Records.first();
    // Records of any older version are held as version "1.03" after reading.
    QCOMPARE(r.Version, QStringLiteral("1.03"));
    QCOMPARE(r.GroundwaterElevationID, 77);
    QCOMPARE(r.IsEDD, isEDD);
    QCOMPARE(r.GWLElevation, 12.5);
    QCOMPARE(r.MeasurementDateTime, 3.6e12);
    QCOMPARE(r.AuxCode, 9);
    QCOMPARE(r.DataTrackingID, QStringLiteral("DT-0002"));
    QCOMPARE(r.Comments, QStringLiteral("old comment"));
    QCOMPARE(r.VerticalDatumID, verticalDatum);
    QCOMPARE(r.AuxValue, auxValue);
    QCOMPARE(r.DataProviderID, provider);
}

void TestGwlRetriever::serverChangeDecidesReuse_data()
{
    // Offset of the server's LastUpdateGWL from the block's save time: a change at or before the
    // save time keeps the block, a later one asks for a new download.
    QTest::addColumn<int>("secondsAfterWriting");
    QTest::addColumn<bool>("reused");
    QTest::newRow("changed before the block was written") << -3600 << true;
    QTest::newRow("changed when it was written") << 0 << true;
    QTest::newRow("changed later") << 60 << false;
}

void TestGwlRetriever::serverChangeDecidesReuse()
{
    QFETCH(int, secondsAfterWriting);
    QFETCH(bool, reused);

    DBGWLElevationData first(901, 85);
    first.run();
    QCOMPARE(first.m_Status, 5);
    QString written;
    // The 't' text holds the save time in ISO form.
    QVERIFY(m_App->m_Cache->getText(written, key(901), QStringLiteral("t"), Table));
    // E.g. -3600 puts the server change one hour before the save time.
    const QDateTime changed = QDateTime::fromString(written, Qt::ISODate).addSecs(secondsAfterWriting);
    QVERIFY(SqliteFile::exec(valley(), QStringLiteral("update Well set LastUpdateGWL = '%1' where WellID = 901")
                                           .arg(changed.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))));
    // A cached block is also changed on the server side, so that a reuse is told from a download.
    QVERIFY(SqliteFile::exec(valley(), QStringLiteral("update GroundwaterElevation set DepthToWater = 99"
                                                      " where GroundwaterElevationID = 90100000")));

    const int pages = pageRequests(QStringLiteral("901 0 10"));
    DBGWLElevationData second(901, 85);
    second.run();
    QCOMPARE(second.m_Status, 5);
    QCOMPARE(second.m_Records.size(), 10);
    // A reused block sends no page request.
    QCOMPARE(pageRequests(QStringLiteral("901 0 10")), pages + (reused ? 0 : 1));
    QCOMPARE(second.m_Records.first()->DepthToWater, reused ? 10.5 : 99.0);
    // Puts back the depth so later slots see the value the well was built with.
    QVERIFY(SqliteFile::exec(valley(), QStringLiteral("update GroundwaterElevation set DepthToWater = 10.5"
                                                      " where GroundwaterElevationID = 90100000")));
}

void TestGwlRetriever::useCacheOffStillWritesBlock()
{
    DBGWLElevationData first(901, 85);
    first.run();
    const int pages = pageRequests(QStringLiteral("901 0 10"));
    DBGWLElevationData second(901, 85);
    // With the cache off the second run downloads again although the first run's block is in the
    // table, and the block is still written.
    second.m_UseCache = false;
    second.run();
    QCOMPARE(second.m_Status, 5);
    QCOMPARE(pageRequests(QStringLiteral("901 0 10")), pages + 1);
    QVERIFY(hasBlock(901));
}

void TestGwlRetriever::failedPages_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("records");
    QTest::addColumn<QString>("log");
    QTest::addColumn<QList<int>>("waits");

    // Three failed calls give three attempts with two waits of 1000 ms between them, and "#3" in
    // the log.
    QTest::newRow("three failed calls") << "GetGWLRecordsGZip fail 3" << 0
                                        << "QVX: DBGWLElevationData::getAllFields failed: #3"
                                        << QList<int>{1000, 1000};
    // A payload that does not inflate is not retried: no waits, "#0" in the log.
    QTest::newRow("payload that does not inflate")
        << "GetGWLRecordsGZip truncate" << 0 << "QVX: DBGWLElevationData::getAllFields inflater failed: #0"
        << QList<int>();
    QTest::newRow("answer without payload, three times")
        << "GetGWLRecordsGZip omit 3" << 0 << "QVX: DBGWLElevationData::getAllFields failed: #3"
        << QList<int>{1000, 1000};
    // A page that ends inside a record fails; the records before the cut are kept, none is made up.
    QTest::newRow("page ending inside a record") << "GetGWLRecordsGZip cut" << 24 << "" << QList<int>();
    // More records than the count announced: the series is not the one counted.
    QTest::newRow("more records than announced") << "GetGWLRecordsGZip extra 1 2" << 27 << "" << QList<int>();
}

void TestGwlRetriever::failedPages()
{
    QFETCH(QString, fault);
    QFETCH(int, records);
    QFETCH(QString, log);
    QFETCH(QList<int>, waits);

    // Baseline of log lines, as earlier runs may have logged the same one.
    const int logged = log.isEmpty() ? 0 : logLines(log).size();
    QVERIFY(m_Service.injectFault(fault));
    DBGWLElevationData levels(904, 85);
    levels.run();
    QCOMPARE(levels.m_Status, 4);
    QCOMPARE(levels.m_Records.size(), records);
    // Waits come only from retried calls, so the cut and extra faults expect none.
    QCOMPARE(m_Waits, waits);
    if (!log.isEmpty())
        QCOMPARE(logLines(log).size(), logged + 1);
    // No failure leaves a block, not even when records were kept.
    QVERIFY2(!hasBlock(904), "nothing is cached");
}

void TestGwlRetriever::emptyAnswersEndAfterThreeAttempts()
{
    // Pages that bring no record while records are missing are failed attempts, not progress.
    QVERIFY(m_Service.injectFault(QStringLiteral("GetGWLRecordsGZip short 3 0")));
    const int before = pageRequests(QStringLiteral("904 0 25"));
    DBGWLElevationData levels(904, 85);
    levels.run();
    QCOMPARE(levels.m_Status, 4);
    QVERIFY(levels.m_Records.isEmpty());
    // Each empty answer is retried with the same request, "904 0 25", three times in all.
    QCOMPARE(pageRequests(QStringLiteral("904 0 25")), before + 3);
    QCOMPARE(m_Waits, (QList<int>{1000, 1000}));
    QVERIFY(!hasBlock(904));

    // One empty answer is made good by the next.
    m_Waits.clear();
    QVERIFY(m_Service.injectFault(QStringLiteral("GetGWLRecordsGZip short 1 0")));
    DBGWLElevationData again(904, 85);
    again.run();
    QCOMPARE(again.m_Status, 5);
    QCOMPARE(again.m_Records.size(), 25);
    QCOMPARE(m_Waits, QList<int>{1000});
}

void TestGwlRetriever::stopDuringDownload_data()
{
    QTest::addColumn<int>("stopAtStep");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("records");
    // A stop after the first page ends at 4 with the first page's 4000 records; a stop after the
    // last page ends at 3 with all 4001.
    QTest::newRow("after the first of two pages") << 1 << 4 << 4000;
    QTest::newRow("after the last page") << 2 << 3 << 4001;
}

void TestGwlRetriever::stopDuringDownload()
{
    QFETCH(int, stopAtStep);
    QFETCH(int, status);
    QFETCH(int, records);

    DBGWLElevationData levels(903, 85);
    // A stop issued by code that runs while the progress widget processes events.
    m_Bar->onStep = [&levels, stopAtStep](int step) {
        if (step == stopAtStep)
            levels.stop();
    };
    levels.run();
    QCOMPARE(levels.m_Status, status);
    QCOMPARE(levels.m_Records.size(), records);
    // A stopped run leaves no block, whichever page it stopped at.
    QVERIFY(!hasBlock(903));
    QVERIFY2(m_Bar->isHidden(), "the progress widget is restored");

    // A stop before the run is overtaken by the run.
    DBGWLElevationData stoppedEarly(904, 85);
    // A stop before the run sets 3, and the run that follows still completes with 5.
    stoppedEarly.stop();
    QCOMPARE(stoppedEarly.m_Status, 3);
    stoppedEarly.run();
    QCOMPARE(stoppedEarly.m_Status, 5);
}

void TestGwlRetriever::unreadableBlockIsDownloadedAgain_data()
{
    // Written straight into the cache file, past the cache API.
    QTest::addColumn<QByteArray>("stored");     // the row's Data as the cache file holds it
    // A block whose record section ends early, written later than any server change.
    QByteArray block;
    {
        QDataStream out(&block, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_6);
        // The header counts 25 records but only a record version and one id follow.
        out << QStringLiteral("1.03") << QDateTime::currentDateTime() << quint32(25) << QStringLiteral("1.03")
            << qint32(1);
    }
    QTest::newRow("records end early") << qCompress(block);
    // A damaged size header: a block of some hundred bytes that claims 1 GB.
    QByteArray claiming = qCompress(block);
    // qCompress starts its output with the uncompressed size as 4 big-endian bytes; this sets it
    // to 1 << 30 = 1073741824 bytes.
    qToBigEndian(quint32(1) << 30, claiming.data());
    QTest::newRow("size claims 1 GB") << claiming;
}

void TestGwlRetriever::unreadableBlockIsDownloadedAgain()
{
    QFETCH(QByteArray, stored);
    // The current time as 't', so the entry looks current by time and only its content can make it
    // unreadable.
    QVERIFY(SqliteFile::exec(m_App->m_Cache->filePath(),
                             QStringLiteral("replace into %1 values ('%2', '%3', X'%4')")
                                 .arg(Table, key(904), QDateTime::currentDateTime().toString(Qt::ISODate),
                                      QString::fromLatin1(stored.toHex()))));
    DBGWLElevationData probe(904, 85);
    probe.m_CacheKey = key(904);
    AllocationProbe::start();
    QCOMPARE(probe.loadFromCache(), dataRetriever::noTime());
    AllocationProbe::stop();
    // No allocation reaches 16u << 20 = 16777216 bytes, so the claimed 1 GB is never reserved up
    // front.
    QVERIFY2(AllocationProbe::largestSinceStart() < 16u << 20, "a block is read without the size it claims");
    // An unreadable block leaves no partial records behind.
    QVERIFY(probe.m_Records.isEmpty());
    QVERIFY(!probe.loadFromCacheIfCurrent());

    const int before = pageRequests(QStringLiteral("904 0 25"));
    DBGWLElevationData levels(904, 85);
    levels.run();
    QCOMPARE(levels.m_Status, 5);
    QCOMPARE(levels.m_Records.size(), 25);
    // The damaged entry costs one ordinary download, not a failure.
    QCOMPARE(pageRequests(QStringLiteral("904 0 25")), before + 1);
    // The damaged entry gave way to the block just fetched.
    DBGWLElevationData cached(904, 85);
    cached.m_CacheKey = key(904);
    QVERIFY(cached.loadFromCache() > dataRetriever::noTime());
    QCOMPARE(cached.m_Records.size(), 25);
}

void TestGwlRetriever::answersAreFreedAfterEachCall()
{
    // Without clean-up the proxy keeps an answer: the check below sees it.
    {
        _ns1__GetNumberofGWLRecords request;
        std::string user = m_Service.account().toStdString(), password = m_Service.password().toStdString(),
                    database = "DemoValley";
        request.wellID = 7;
        // The request points at these strings, so the call must be made while they are in scope.
        request.UserName = &user;
        request.Password = &password;
        request.databaseName = &database;
        _ns1__GetNumberofGWLRecordsResponse response;
        QCOMPARE(g_ServiceProxy.GetNumberofGWLRecords(&request, response), SOAP_OK);
        // Shows the check can see a kept answer; the scope made next is destroyed at the closing
        // brace and must release it.
        QVERIFY(!ServiceCallScope::isEmpty(g_ServiceProxy));
        ServiceCallScope scope(g_ServiceProxy);
    }
    QVERIFY(ServiceCallScope::isEmpty(g_ServiceProxy));

    // Every page of a download is released before the next one is asked for.
    QList<bool> emptyAtStep;
    // Samples the proxy at each of well 7's two page steps.
    m_Bar->onStep = [&emptyAtStep](int) { emptyAtStep.append(ServiceCallScope::isEmpty(g_ServiceProxy)); };
    DBGWLElevationData levels(7, 85);
    levels.run();
    QCOMPARE(levels.m_Status, 5);
    QCOMPARE(emptyAtStep, (QList<bool>{true, true}));
    QVERIFY(ServiceCallScope::isEmpty(g_ServiceProxy));

    // The currency query, remote SQL and the usage log release their answers too.
    DBGWLElevationData reused(7, 85);
    reused.run();
    QCOMPARE(reused.m_Status, 5);
    QVERIFY(ServiceCallScope::isEmpty(g_ServiceProxy));
    QCOMPARE(XUtility::getContent(QStringLiteral("select WellName from Well where WellID = 7"), 1, false),
             QStringList{QStringLiteral("SV-007")});
    QVERIFY(ServiceCallScope::isEmpty(g_ServiceProxy));
    // The update changes no value but still counts one row.
    QCOMPARE(XUtility::executeNonQuery(
                 QStringLiteral("update Organization set Abbreviation = Abbreviation where OrganizationID = 1")),
             1);
    QVERIFY(ServiceCallScope::isEmpty(g_ServiceProxy));
    XUtility::storeRunTimeLogEx(QStringLiteral("memory check"));
    QVERIFY(ServiceCallScope::isEmpty(g_ServiceProxy));
}

// A full QApplication, as the window and the progress widget need one.
QTEST_MAIN(TestGwlRetriever)
#include "tst_gwlretriever.moc"
