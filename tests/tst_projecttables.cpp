// The project list, the time periods and the coordinate systems through the real SOAP path: the
// shared table fetch loop (count, pages, failures, empty answers, stop), the conversion of project
// extents, the period times and their cached block.
#include "support/DevService.h"
#include "support/SqliteFile.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "service/DBCoordinateSystemTable.h"
#include "service/DBProject.h"
#include "service/DBTimePeriod.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceSettings.h"

#include <QDataStream>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// The cache table where the retrievers keep their saved blocks.
const QString Objects = QStringLiteral("Objects");

// A change time as the server's table-status list gives it.
QString serverText(const QDateTime& time)
{
    // The C locale keeps the digits and the AM/PM marker independent of the machine's language.
    return QLocale::c().toString(time, QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

} // namespace

// All tests share one application data object, its cache and a devservice whose log accumulates.
// Request counts are therefore taken as differences from a count read before the action.
class TestProjectTables : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void timePeriodsOfProject();
    void periodTimesFromMilliseconds();
    void pagesOfAtMostThousand();
    void projectWithoutPeriodsFails();
    void pageFailures_data();
    void pageFailures();
    void shortPageContinuesWhereItEnded();
    void failedCountLeavesNothing();
    void stopBetweenAttempts();
    void periodLookups();
    void periodBlockReusedWhileCurrent();
    void periodBlockPerProjectAndDatabase();
    void olderPeriodBlockIsNotCurrent();
    void coordinateSystemsWidenFloats();
    void emptyCoordinateTableIsComplete();
    void projectsInMapCoordinates();
    void unconvertibleProjectLeftOutWithoutDuplicates();

private:
    QString valley() const { return m_Service.databaseFile(QStringLiteral("DemoValley")); }
    // Counts how many logged calls of the given operation received exactly this text.
    int requests(const QString& operation, const QString& text) const
    {
        return m_Service.operationsReceiving(text).count(operation);
    }
    void loadCoordinateSystems();

    DevService m_Service;
    std::unique_ptr<GAppData> m_App;
    // Each retry wait, in milliseconds, in the order the fetch loop asked for it.
    QList<int> m_Waits;
    // Runs inside a wait, which lets a test act between two attempts.
    std::function<void()> m_OnWait;
};

void TestProjectTables::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    // Waits are recorded instead of slept, so failure rows finish at once and still show how long
    // the loop would have paused.
    ServiceAttempt::setWait([this](int ms) {
        m_Waits.append(ms);
        if (m_OnWait)
            m_OnWait();
    });
    m_App = std::make_unique<GAppData>();
    m_App->m_DatabaseName = "DemoValley";
    m_App->m_UserData->m_UserID = 1;
    m_App->m_UserData->m_ProjectID = 1;
    m_App->m_DBHorizontalDatumList.m_IDToName = {{"1", "WGE"}, {"2", "NAR-C"}, {"3", "NAS-C"}};

    // Project 4: periods at the time origin; project 5: 2500 periods; project 6: none.
    QVERIFY(SqliteFile::exec(valley(), QStringLiteral(
        "INSERT INTO TimePeriod VALUES (901, 'Origin', '1900-01-01 00:00:00', '1900-01-02 00:00:00');"
        "INSERT INTO TimePeriod VALUES (902, 'Ünïcode', '2001-02-03 04:05:06', '2001-02-03 04:05:07');"
        "INSERT INTO ProjectTimePeriod VALUES (4, 901, 0);"
        "INSERT INTO ProjectTimePeriod VALUES (4, 902, 0);"
        "WITH RECURSIVE n(i) AS (SELECT 1001 UNION ALL SELECT i + 1 FROM n WHERE i < 3500)"
        " INSERT INTO TimePeriod SELECT i, 'Period ' || i, '2010-01-01 00:00:00', '2010-12-31 00:00:00' FROM n;"
        "INSERT INTO ProjectTimePeriod SELECT 5, TimePeriodID, 0 FROM TimePeriod WHERE TimePeriodID > 1000;")));
}

void TestProjectTables::init()
{
    // Resets what earlier tests change: recorded waits, the hook, service failures, saved blocks,
    // database and project. An empty table-status list means no table has a known change time.
    m_Waits.clear();
    m_OnWait = nullptr;
    QVERIFY(m_Service.injectFault(QStringLiteral("clear")));
    QVERIFY(m_App->m_Cache->deleteAllRows(Objects));
    m_App->m_DatabaseName = "DemoValley";
    m_App->m_UserData->m_ProjectID = 1;
    m_App->m_DBTableStatusList.m_IDToName.clear();
}

void TestProjectTables::cleanupTestCase()
{
    m_App.reset();
    ServiceAttempt::setWait(ServiceAttempt::Wait());
    ServiceSettings::restoreDefaults();
}

// Fills the application's coordinate-system table. DBProject converts extents through it, and the
// last test shows nothing converts once it is empty.
void TestProjectTables::loadCoordinateSystems()
{
    DBCoordinateSystemTable& systems = m_App->m_DBCoordinateSystemTable;
    systems.m_CacheStore = m_App->m_Cache;
    systems.run();
    QCOMPARE(systems.m_Status, 5);
}

void TestProjectTables::timePeriodsOfProject()
{
    // "1 0 24" is project 1, offset 0 and 24 periods, the text the single page call of project 1
    // carries.
    const int before = requests(QStringLiteral("GetTimePeriods"), QStringLiteral("1 0 24"));
    DBTimePeriod periods;
    periods.m_CacheStore = m_App->m_Cache;
    // actionEnds fires once per run with the final status as its first argument.
    QSignalSpy ends(&periods, &dataRetriever::actionEnds);
    periods.run();
    QCOMPARE(periods.m_Status, 5);
    QCOMPARE(ends.size(), 1);
    QCOMPARE(ends.first().first().toInt(), 5);

    const QStringList rows = SqliteFile::rows(
        valley(), QStringLiteral("select t.TimePeriodID, t.Name, t.StartDateTime, t.EndDateTime from TimePeriod t"
                                 " join ProjectTimePeriod p on p.TimePeriodID = t.TimePeriodID"
                                 " where p.ProjectID = 1 order by t.TimePeriodID"));
    // 24 periods stay under the page limit, so record count and page size are both 24.
    QCOMPARE(rows.size(), 24);
    QCOMPARE(periods.m_RecordCount, 24);
    QCOMPARE(periods.m_PageSize, 24);
    QStringList lines;
    for (const ZTimePeriod* period : periods.m_TimePeriods) {
        QCOMPARE(period->m_Version, QStringLiteral("1.0"));
        lines << QStringList{QString::number(period->m_TimePeriodID), period->m_Name,
                             period->m_StartDateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                             period->m_EndDateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}
                     .join(QLatin1Char('\t'));
    }
    // Each period matches its database row in the same order, with times compared to the second.
    QCOMPARE(lines, rows);
    QCOMPARE(requests(QStringLiteral("GetTimePeriods"), QStringLiteral("1 0 24")) - before, 1);
}

void TestProjectTables::periodTimesFromMilliseconds()
{
    m_App->m_UserData->m_ProjectID = 4;
    DBTimePeriod periods;
    periods.run();
    QCOMPARE(periods.m_Status, 5);
    QCOMPARE(periods.m_TimePeriods.size(), 2);
    const ZTimePeriod* origin = periods.m_TimePeriods.at(0);
    // Milliseconds count from 1900-01-01 00:00. The origin period starts at 0 and ends 86400000
    // ms, one day, later; the second period's one-second span gives 1000.
    QCOMPARE(origin->m_StartMilliseconds, 0.0);
    QCOMPARE(origin->m_EndMilliseconds, 86400000.0);
    QCOMPARE(origin->m_StartDateTime, QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    QCOMPARE(origin->m_EndDateTime, QDateTime(QDate(1900, 1, 2), QTime(0, 0)));
    const ZTimePeriod* later = periods.m_TimePeriods.at(1);
    QCOMPARE(later->m_Name, QStringLiteral("Ünïcode"));
    QCOMPARE(later->m_StartDateTime, QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));
    QCOMPARE(later->m_EndMilliseconds - later->m_StartMilliseconds, 1000.0);
}

void TestProjectTables::pagesOfAtMostThousand()
{
    m_App->m_UserData->m_ProjectID = 5;
    DBTimePeriod periods;
    periods.run();
    QCOMPARE(periods.m_Status, 5);
    // Project 5's 2500 periods, ids 1001 to 3500, exceed the limit of 1000. They are fetched as
    // three calls: offsets 0, 1000 and 2000 with counts 1000, 1000 and 500.
    QCOMPARE(periods.m_RecordCount, 2500);
    QCOMPARE(periods.m_PageSize, 1000);
    QCOMPARE(periods.m_TimePeriods.size(), 2500);
    QCOMPARE(periods.m_TimePeriods.first()->m_TimePeriodID, 1001);
    QCOMPARE(periods.m_TimePeriods.last()->m_TimePeriodID, 3500);
    QCOMPARE(requests(QStringLiteral("GetTimePeriods"), QStringLiteral("5 0 1000")), 1);
    QCOMPARE(requests(QStringLiteral("GetTimePeriods"), QStringLiteral("5 1000 1000")), 1);
    QCOMPARE(requests(QStringLiteral("GetTimePeriods"), QStringLiteral("5 2000 500")), 1);
    // Pages that arrive whole never trigger a wait.
    QVERIFY(m_Waits.isEmpty());
}

void TestProjectTables::projectWithoutPeriodsFails()
{
    m_App->m_UserData->m_ProjectID = 6;
    DBTimePeriod periods;
    periods.m_CacheStore = m_App->m_Cache;
    periods.run();
    // A project without periods ends as failed. It sends no page call and leaves no block in the
    // cache.
    QCOMPARE(periods.m_Status, 4);
    QVERIFY(periods.m_TimePeriods.isEmpty());
    QCOMPARE(requests(QStringLiteral("GetTimePeriods"), QStringLiteral("6 0 0")), 0);
    QVERIFY(!m_App->m_Cache->countKey(QStringLiteral("DemoValley_DBTimePeriod_6"), Objects));
}

void TestProjectTables::pageFailures_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("periods");
    QTest::addColumn<int>("served");     // page calls that reached the table (a failure is not logged)

    // At most three attempts are made. "fail 2" fails twice and gets the page on the third try.
    // "omit 3" is answered three times, but no answer is usable. "short 2 0" logs two empty
    // answers and then the full page.
    QTest::newRow("two failures, then the page") << "GetTimePeriods fail 2" << 5 << 24 << 1;
    QTest::newRow("three failures") << "GetTimePeriods fail 3" << 4 << 0 << 0;
    QTest::newRow("answers without result") << "GetTimePeriods omit 3" << 4 << 0 << 3;
    QTest::newRow("two empty answers, then the page") << "GetTimePeriods short 2 0" << 5 << 24 << 3;
    // Empty answers must not keep the loop asking for ever.
    QTest::newRow("empty answers") << "GetTimePeriods short 5 0" << 4 << 0 << 3;
}

void TestProjectTables::pageFailures()
{
    QFETCH(QString, fault);
    QFETCH(int, status);
    QFETCH(int, periods);
    QFETCH(int, served);

    const int before = requests(QStringLiteral("GetTimePeriods"), QStringLiteral("1 0 24"));
    QVERIFY(m_Service.injectFault(fault));
    DBTimePeriod retriever;
    retriever.m_CacheStore = m_App->m_Cache;
    retriever.run();
    QCOMPARE(retriever.m_Status, status);
    QCOMPARE(retriever.m_TimePeriods.size(), periods);
    QCOMPARE(requests(QStringLiteral("GetTimePeriods"), QStringLiteral("1 0 24")) - before, served);
    // Every row waits twice for 1000 ms, because each has at least two failed or empty attempts.
    QCOMPARE(m_Waits, (QList<int>{1000, 1000}));
    // Only a completed fetch writes the block.
    QCOMPARE(m_App->m_Cache->countKey(QStringLiteral("DemoValley_DBTimePeriod_1"), Objects), status == 5 ? 1 : 0);
}

void TestProjectTables::shortPageContinuesWhereItEnded()
{
    const int before = requests(QStringLiteral("GetTimePeriods"), QStringLiteral("1 0 24"));
    // The first answer carries only 5 periods. The loop then asks from offset 5 for the remaining
    // 19, and, since a short page is no failure, without waiting.
    QVERIFY(m_Service.injectFault(QStringLiteral("GetTimePeriods short 1 5")));
    DBTimePeriod periods;
    periods.run();
    QCOMPARE(periods.m_Status, 5);
    QCOMPARE(periods.m_TimePeriods.size(), 24);
    QCOMPARE(requests(QStringLiteral("GetTimePeriods"), QStringLiteral("1 0 24")) - before, 1);
    QCOMPARE(requests(QStringLiteral("GetTimePeriods"), QStringLiteral("1 5 19")), 1);
    QCOMPARE(periods.m_TimePeriods.at(5)->m_TimePeriodID, 6);
    QVERIFY(m_Waits.isEmpty());
}

void TestProjectTables::failedCountLeavesNothing()
{
    const int before = requests(QStringLiteral("GetTimePeriods"), QStringLiteral("1 0 24"));
    // A count that fails three times ends the fetch before any page call.
    QVERIFY(m_Service.injectFault(QStringLiteral("GetNumberofTimePeriods fail 3")));
    DBTimePeriod periods;
    QSignalSpy ends(&periods, &dataRetriever::actionEnds);
    periods.run();
    QCOMPARE(periods.m_Status, 4);
    QCOMPARE(ends.first().first().toInt(), 4);
    QVERIFY(periods.m_TimePeriods.isEmpty());
    QCOMPARE(m_Waits, (QList<int>{1000, 1000}));
    QCOMPARE(requests(QStringLiteral("GetTimePeriods"), QStringLiteral("1 0 24")) - before, 0);
}

void TestProjectTables::stopBetweenAttempts()
{
    m_App->m_UserData->m_ProjectID = 5;
    QVERIFY(m_Service.injectFault(QStringLiteral("GetTimePeriods fail 1")));
    DBTimePeriod periods;
    periods.m_CacheStore = m_App->m_Cache;
    // The hook stops the retriever during the first wait, so there is no second attempt: status 3,
    // one wait and no block.
    m_OnWait = [&periods]() { periods.stop(); };
    periods.run();
    QCOMPARE(periods.m_Status, 3);
    QVERIFY(periods.m_TimePeriods.isEmpty());
    QCOMPARE(m_Waits.size(), 1);
    QVERIFY(!m_App->m_Cache->countKey(QStringLiteral("DemoValley_DBTimePeriod_5"), Objects));
}

void TestProjectTables::periodLookups()
{
    DBTimePeriod periods;
    // The ids 7, 3 and 7 get the names P0, P1 and P2. The repeated 7 resolves to the first entry,
    // index 0 and "P0", while the absent 8 gives -1 and nullptr.
    for (int id : {7, 3, 7}) {
        auto* period = new ZTimePeriod;
        period->m_TimePeriodID = id;
        period->m_Name = QStringLiteral("P%1").arg(periods.m_TimePeriods.size());
        periods.m_TimePeriods.append(period);
    }
    QCOMPARE(periods.indexOf(7), 0);
    QCOMPARE(periods.indexOf(3), 1);
    QCOMPARE(periods.indexOf(8), -1);
    QVERIFY(periods.getTimePeriod(7));
    QCOMPARE(periods.getTimePeriod(7)->m_Name, QStringLiteral("P0"));
    QCOMPARE(periods.getTimePeriod(8), nullptr);
}

void TestProjectTables::periodBlockReusedWhileCurrent()
{
    const int before = requests(QStringLiteral("GetTimePeriods"), QStringLiteral("1 0 24"));
    DBTimePeriod periods;
    periods.m_CacheStore = m_App->m_Cache;
    periods.run();
    QCOMPARE(periods.m_Status, 5);
    // The key joins the database name, the retriever's class name and the project id.
    QCOMPARE(periods.m_CacheKey, QStringLiteral("DemoValley_DBTimePeriod_1"));
    QCOMPARE(m_App->m_Cache->countKey(periods.m_CacheKey, Objects), 1);

    // No newer change on the server: the block answers, field for field.
    m_App->m_DBTableStatusList.m_IDToName.insert(QStringLiteral("TimePeriod"),
                                                 serverText(QDateTime::currentDateTime().addDays(-1)));
    // TimePeriod's change time, a day ago, is older than the block just saved, so this run reads
    // the block and sends no page call.
    DBTimePeriod cached;
    cached.m_CacheStore = m_App->m_Cache;
    cached.run();
    QCOMPARE(cached.m_Status, 5);
    QCOMPARE(requests(QStringLiteral("GetTimePeriods"), QStringLiteral("1 0 24")) - before, 1);
    QCOMPARE(cached.m_TimePeriods.size(), periods.m_TimePeriods.size());
    for (int i = 0; i < cached.m_TimePeriods.size(); ++i) {
        const ZTimePeriod* a = periods.m_TimePeriods.at(i);
        const ZTimePeriod* b = cached.m_TimePeriods.at(i);
        QCOMPARE(b->m_TimePeriodID, a->m_TimePeriodID);
        QCOMPARE(b->m_Name, a->m_Name);
        QCOMPARE(b->m_StartDateTime, a->m_StartDateTime);
        QCOMPARE(b->m_EndDateTime, a->m_EndDateTime);
        QCOMPARE(b->m_StartMilliseconds, a->m_StartMilliseconds);
        QCOMPARE(b->m_EndMilliseconds, a->m_EndMilliseconds);
    }

    // A later change of the project's period links asks the service again.
    m_App->m_DBTableStatusList.m_IDToName.insert(QStringLiteral("ProjectTimePeriod"),
                                                 serverText(QDateTime::currentDateTime().addDays(1)));
    // ProjectTimePeriod's change time is checked too. A day ahead, it is newer than the block, so
    // the service is asked again.
    cached.run();
    QCOMPARE(cached.m_Status, 5);
    QCOMPARE(requests(QStringLiteral("GetTimePeriods"), QStringLiteral("1 0 24")) - before, 2);
}

void TestProjectTables::periodBlockPerProjectAndDatabase()
{
    DBTimePeriod periods;
    periods.m_CacheStore = m_App->m_Cache;
    periods.run();
    m_App->m_UserData->m_ProjectID = 4;
    // The same object run for another project or database builds a new key and fetches again.
    periods.run();
    QCOMPARE(periods.m_CacheKey, QStringLiteral("DemoValley_DBTimePeriod_4"));
    QCOMPARE(periods.m_TimePeriods.size(), 2);
    m_App->m_DatabaseName = "DemoCoast";
    m_App->m_UserData->m_ProjectID = 1;
    periods.run();
    QCOMPARE(periods.m_Status, 5);
    QCOMPARE(periods.m_CacheKey, QStringLiteral("DemoCoast_DBTimePeriod_1"));
    // The coastal project links five periods; the valley's block of project 1 is not reused.
    QCOMPARE(periods.m_TimePeriods.size(), 5);
    QCOMPARE(m_App->m_Cache->countKey(QStringLiteral("DemoValley_DBTimePeriod_1"), Objects), 1);
}

void TestProjectTables::olderPeriodBlockIsNotCurrent()
{
    const int before = requests(QStringLiteral("GetTimePeriods"), QStringLiteral("1 0 24"));
    DBTimePeriod periods;
    periods.m_CacheStore = m_App->m_Cache;
    // The key is set by hand so that loadFromCache reads the block put below.
    periods.m_CacheKey = QStringLiteral("DemoValley_DBTimePeriod_1");
    QByteArray block;
    {
        QDataStream out(&block, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_6);
        ZTimePeriod period;
        period.m_TimePeriodID = 77;
        // The block is laid out as version text, save time, period count and then each period.
        // Here the version is "0.9", whereas fetched periods carry "1.0".
        out << QStringLiteral("0.9") << QDateTime::currentDateTime() << quint32(1);
        period.write(out);
    }
    QVERIFY(m_App->m_Cache->putBlob(periods.m_CacheKey, block, Objects));
    // For this block loadFromCache returns 1900-01-01 00:00 instead of the save time written into
    // it.
    QCOMPARE(periods.loadFromCache(), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));

    // Current only while no change is known for the tables.
    periods.run();
    // With no change time known, even this block is used: one period and no page call.
    QCOMPARE(periods.m_TimePeriods.size(), 1);
    QCOMPARE(requests(QStringLiteral("GetTimePeriods"), QStringLiteral("1 0 24")) - before, 0);
    m_App->m_DBTableStatusList.m_IDToName.insert(QStringLiteral("TimePeriod"),
                                                 serverText(QDateTime::currentDateTime().addDays(-1)));
    // The block is put back so the second run starts from it again. A change a day ago is later
    // than 1900, so this run fetches all 24 periods.
    QVERIFY(m_App->m_Cache->putBlob(periods.m_CacheKey, block, Objects));
    periods.run();
    QCOMPARE(periods.m_TimePeriods.size(), 24);
    QCOMPARE(requests(QStringLiteral("GetTimePeriods"), QStringLiteral("1 0 24")) - before, 1);
}

void TestProjectTables::coordinateSystemsWidenFloats()
{
    // The values are changed only around the run and restored at once, so other tests see the demo
    // data.
    QVERIFY(SqliteFile::exec(valley(), QStringLiteral("UPDATE CoordinateSystem SET FalseEasting = 0.1,"
                                                      " FalseNorthing = 10000000 WHERE CoordinateSystemId = 5")));
    DBCoordinateSystemTable systems;
    systems.m_CacheStore = m_App->m_Cache;
    systems.run();
    QVERIFY(SqliteFile::exec(valley(), QStringLiteral("UPDATE CoordinateSystem SET FalseEasting = 0,"
                                                      " FalseNorthing = 0 WHERE CoordinateSystemId = 5")));
    QCOMPARE(systems.m_Status, 5);
    QCOMPARE(systems.m_CacheKey, QStringLiteral("DemoValley_DBCoordinateSystemTable"));
    QCOMPARE(systems.m_CoordinateSystems.size(), 6);
    const CoordinateSystemRecord* utm = systems.m_CoordinateSystems.at(1);
    QCOMPARE(utm->CoordinateSystemId, 2);
    QCOMPARE(utm->ProjectionID, 1);
    QCOMPARE(utm->DatumID, 2);
    QCOMPARE(utm->ZoneNumber, 10);
    QCOMPARE(utm->Hemisphere, QStringLiteral("N"));
    QCOMPARE(utm->Description, QStringLiteral("UTM zone 10 North, NAD83, metres"));
    const CoordinateSystemRecord* wgs84 = systems.m_CoordinateSystems.at(4);
    // The stored 0.1 comes back as a float widened to double, unequal to the double 0.1, while
    // 10000000 fits a float exactly.
    QCOMPARE(wgs84->FalseEasting, static_cast<double>(0.1f));
    QVERIFY(wgs84->FalseEasting != 0.1);
    QCOMPARE(wgs84->FalseNorthing, 10000000.0);

    // The block gives the same records back.
    DBCoordinateSystemTable cached;
    // A second table reads the block just saved, and its save time lies within the last minute.
    cached.m_CacheStore = m_App->m_Cache;
    cached.m_CacheKey = systems.m_CacheKey;
    QVERIFY(cached.loadFromCache() > QDateTime::currentDateTime().addSecs(-60));
    QCOMPARE(cached.m_CoordinateSystems.size(), 6);
    QCOMPARE(cached.m_CoordinateSystems.at(4)->FalseEasting, static_cast<double>(0.1f));
    QCOMPARE(cached.m_CoordinateSystems.at(1)->Description, utm->Description);
}

void TestProjectTables::emptyCoordinateTableIsComplete()
{
    // The rows are moved aside and restored right after the run.
    QVERIFY(SqliteFile::exec(valley(), QStringLiteral("CREATE TABLE SavedSystems AS SELECT * FROM CoordinateSystem;"
                                                      "DELETE FROM CoordinateSystem;")));
    DBCoordinateSystemTable systems;
    systems.m_CacheStore = m_App->m_Cache;
    systems.run();
    QVERIFY(SqliteFile::exec(valley(), QStringLiteral("INSERT INTO CoordinateSystem SELECT * FROM SavedSystems;"
                                                      "DROP TABLE SavedSystems;")));
    QCOMPARE(systems.m_Status, 5);
    // An empty table still completes with status 5, and its page size is 0.
    QCOMPARE(systems.m_RecordCount, 0);
    QCOMPARE(systems.m_PageSize, 0);
    QVERIFY(systems.m_CoordinateSystems.isEmpty());
    // One page call with nothing asked, and an empty table cached.
    QCOMPARE(requests(QStringLiteral("getCoordinateSystems"), QStringLiteral("0 0")), 1);
    QCOMPARE(m_App->m_Cache->countKey(systems.m_CacheKey, Objects), 1);
}

void TestProjectTables::projectsInMapCoordinates()
{
    loadCoordinateSystems();
    DBProject projects;
    QSignalSpy ends(&projects, &dataRetriever::actionEnds);
    projects.run();
    QCOMPARE(projects.m_Status, 5);
    QCOMPARE(ends.size(), 1);
    // The project list is kept without a cache key.
    QVERIFY(projects.m_CacheKey.isEmpty());
    QCOMPARE(projects.m_Projects.size(), 3);

    const QStringList rows = SqliteFile::rows(
        valley(), QStringLiteral("select ProjectID, Name, IsActive, nZoomSteps, CoordinateSystemID, xmin, ymin, xmax,"
                                 " ymax from Project order by ProjectID"));
    QCOMPARE(rows.size(), 3);
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList row = rows.at(i).split(QLatin1Char('\t'));
        const ZProject& project = projects.m_Projects.at(i);
        QCOMPARE(project.m_ProjectID, row[0].toInt());
        QCOMPARE(project.m_Name, row[1]);
        QCOMPARE(project.m_IsActive, row[2].toInt());
        QCOMPARE(project.m_ZoomSteps, row[3].toInt());
        QCOMPARE(project.m_CoordinateSystemID, row[4].toInt());
        double x0 = row[5].toDouble(), y0 = row[6].toDouble(), x1 = row[7].toDouble(), y1 = row[8].toDouble();
        // The expected extents are the database corners passed through the same conversion, which
        // must return 0 for every project.
        QCOMPARE(XUtility::toMapCoordinates(project.m_CoordinateSystemID, &x0, &y0, true), 0);
        QCOMPARE(XUtility::toMapCoordinates(project.m_CoordinateSystemID, &x1, &y1, true), 0);
        QCOMPARE(project.m_XMin, x0);
        QCOMPARE(project.m_YMin, y0);
        QCOMPARE(project.m_XMax, x1);
        QCOMPARE(project.m_YMax, y1);
        QCOMPARE(project.m_StartXMin, x0);
        QCOMPARE(project.m_StartYMin, y0);
        QCOMPARE(project.m_StartXMax, x1);
        QCOMPARE(project.m_StartYMax, y1);
        // Mercator metres of the Sacramento Valley, whether the project gave UTM metres or degrees.
        QVERIFY2(x0 > -13.65e6 && x1 < -13.45e6 && x0 < x1, qPrintable(QString::number(x0)));
        QVERIFY2(y0 > 4.3e6 && y1 < 4.85e6 && y0 < y1, qPrintable(QString::number(y0)));
    }

    ZProject* second = projects.getProject(2);
    QVERIFY(second);
    QCOMPARE(second->m_Name, QStringLiteral("Valley South"));
    // getProject returns a pointer into m_Projects, so a change through it shows in the list.
    second->m_ZoomSteps = 7;
    QCOMPARE(projects.m_Projects.at(1).m_ZoomSteps, 7);
    QCOMPARE(projects.getProject(42), nullptr);
}

void TestProjectTables::unconvertibleProjectLeftOutWithoutDuplicates()
{
    loadCoordinateSystems();
    // Project 7 uses coordinate system 99, which the loaded table lacks. Its link to user 1 makes
    // the service count it.
    QVERIFY(SqliteFile::exec(valley(), QStringLiteral(
        "INSERT INTO Project VALUES (7, 'Unknown system', 20, 1, 99, 0, 0, 10, 10);"
        "INSERT INTO ProjectUser VALUES (7, 1);")));
    DBProject projects;
    projects.run();
    QVERIFY(SqliteFile::exec(valley(), QStringLiteral("DELETE FROM ProjectUser WHERE ProjectID = 7;"
                                                      "DELETE FROM Project WHERE ProjectID = 7;")));
    // The service counts four projects; three convert. Repeated answers replace each other, and the
    // fetch ends as failed after three of them.
    QCOMPARE(projects.m_RecordCount, 4);
    QCOMPARE(projects.m_Status, 4);
    QCOMPARE(projects.m_Projects.size(), 3);
    QCOMPARE(projects.getProject(7), nullptr);
    QVERIFY(projects.getProject(1));
    // Three answers mean two waits of 1000 ms between them.
    QCOMPARE(m_Waits, (QList<int>{1000, 1000}));

    // Without the coordinate-system table no extent converts.
    qDeleteAll(m_App->m_DBCoordinateSystemTable.m_CoordinateSystems);
    m_App->m_DBCoordinateSystemTable.m_CoordinateSystems.clear();
    projects.run();
    QCOMPARE(projects.m_Status, 4);
    QVERIFY(projects.m_Projects.isEmpty());
}

QTEST_MAIN(TestProjectTables)
#include "tst_projecttables.moc"
