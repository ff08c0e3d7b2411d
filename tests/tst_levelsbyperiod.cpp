// The levels chosen per well and time period through the real SOAP path against a devservice
// process: the fetch in pages of at most 500 (each call made once), storing (a second store of a well
// replaces its level) and deleting, with the server's table checked after each change; and the level
// charts' hooks, which the application state points at its own levels.
#include "support/DevService.h"
#include "support/SqliteFile.h"

#include "app/GAppData.h"
#include "charts/XPlotCurve.h"
#include "layers/LayerFamilies.h"
#include "service/DBGWLByTimePeriodData.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceSettings.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The demo data choose levels for every third well in period 20; test periods from 900 on.
const int DemoPeriod = 20;
const int LargePeriod = 901;        // 1001 levels: pages of 500, 500 and 1
const int EmptyPeriod = 902;
const int ChangePeriod = 903;       // stores and deletes

QString line(const GWLByTimePeriodRecord& r)
{
    return QStringLiteral("%1\t%2\t%3\t%4").arg(r.WellID).arg(r.TimePeriodID).arg(r.GWLElevation).arg(r.GWLDateTime * 1000.0, 0, 'f', 0);
}

QStringList linesOf(const QVector<GWLByTimePeriodRecord>& records)
{
    QStringList lines;
    for (const GWLByTimePeriodRecord& r : records)
        lines.append(line(r));
    return lines;
}

} // namespace

class TestLevelsByPeriod : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void fetchOfDemoPeriod();
    void pagesOfAtMost500_data();
    void pagesOfAtMost500();
    void failedCallsAreNotRepeated_data();
    void failedCallsAreNotRepeated();
    void storeReplacesAndAppends();
    void storeAttempts_data();
    void storeAttempts();
    void deleteFollowsServiceAnswer();
    void findRecordNeedsPeriodAndWell();
    void chartHooksReachTheApplicationsLevels();

private:
    QString valley() const { return m_Service.databaseFile(QStringLiteral("DemoValley")); }
    QStringList serverRows(int period) const
    {
        return SqliteFile::rows(valley(), QStringLiteral("select WellID, TimePeriodID, printf('%g', GWLElevation),"
                                                         " printf('%.0f', GWLDateTime) from GWLByTimePeriod"
                                                         " where TimePeriodID = %1 order by WellID")
                                              .arg(period));
    }
    // Page requests of the period: "<period> <startingRecord> <requestedChunkSize>".
    int pageRequests(const QString& text) const
    {
        return m_Service.operationsReceiving(text).count(QStringLiteral("GetGWLByTimePeriodRecords"));
    }

    DevService m_Service;
    std::unique_ptr<GAppData> m_App;
    QList<int> m_Waits;
};

void TestLevelsByPeriod::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    ServiceAttempt::setWait([this](int ms) { m_Waits.append(ms); });
    // The chart hooks are set when the families register, as at start-up.
    registerLayerFamilies();
    m_App = std::make_unique<GAppData>();
    m_App->m_DatabaseName = "DemoValley";

    // 1001 levels of wells 1001 to 2001 (no such wells are needed to read them back).
    QVERIFY(SqliteFile::exec(valley(), QStringLiteral(
        "INSERT INTO TimePeriod (TimePeriodID, Name, StartDateTime, EndDateTime) VALUES"
        " (901, 'Large', '2023-01-01 00:00:00', '2023-12-31 23:59:59'),"
        " (902, 'Empty', '2022-01-01 00:00:00', '2022-12-31 23:59:59'),"
        " (903, 'Changes', '2021-01-01 00:00:00', '2021-12-31 23:59:59');"
        "WITH RECURSIVE n(i) AS (SELECT 1001 UNION ALL SELECT i + 1 FROM n WHERE i < 2001)"
        " INSERT INTO GWLByTimePeriod (WellID, TimePeriodID, GWLElevation, GWLDateTime)"
        " SELECT i, 901, i / 8.0, 3.8e12 + i * 1000 FROM n;")));
}

void TestLevelsByPeriod::init()
{
    m_Waits.clear();
    QVERIFY(m_Service.injectFault(QStringLiteral("clear")));
}

void TestLevelsByPeriod::cleanupTestCase()
{
    m_App.reset();
    ServiceAttempt::setWait(ServiceAttempt::Wait());
    ServiceSettings::restoreDefaults();
}

void TestLevelsByPeriod::fetchOfDemoPeriod()
{
    DBGWLByTimePeriodData levels;
    levels.m_TimePeriodID = DemoPeriod;
    QSignalSpy ends(&levels, &dataRetriever::actionEnds);
    levels.run();
    QCOMPARE(levels.m_Status, 5);
    QCOMPARE(ends.size(), 1);
    QCOMPARE(ends.first().first().toInt(), 5);
    const QStringList expected = serverRows(DemoPeriod);
    QVERIFY(expected.size() > 50);
    QCOMPARE(levels.m_RecordCount, expected.size());
    QCOMPARE(linesOf(levels.m_Records), expected);
    // Times are kept in seconds.
    const GWLByTimePeriodRecord& first = levels.m_Records.first();
    QCOMPARE(first.GWLDateTime,
             SqliteFile::rows(valley(), QStringLiteral("select GWLDateTime from GWLByTimePeriod where TimePeriodID = 20"
                                                       " order by WellID limit 1"))
                     .first()
                     .toDouble()
                 / 1000.0);
}

void TestLevelsByPeriod::pagesOfAtMost500_data()
{
    QTest::addColumn<int>("period");
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<int>("records");

    QTest::newRow("1001 levels") << LargePeriod << QStringList{"901 0 500", "901 500 500", "901 1000 1"} << 1001;
    // A period without levels asks once for none and is done.
    QTest::newRow("no levels") << EmptyPeriod << QStringList{"902 0 0"} << 0;
}

void TestLevelsByPeriod::pagesOfAtMost500()
{
    QFETCH(int, period);
    QFETCH(QStringList, pages);
    QFETCH(int, records);

    DBGWLByTimePeriodData levels;
    levels.m_TimePeriodID = period;
    levels.run();
    QCOMPARE(levels.m_Status, 5);
    QCOMPARE(levels.m_Records.size(), records);
    QCOMPARE(levels.m_PageSize, qMin(records, 500));
    for (const QString& page : pages)
        QCOMPARE(pageRequests(page), 1);
    if (records > 0)
        QCOMPARE(linesOf(levels.m_Records), serverRows(period));
    QVERIFY(m_Waits.isEmpty());
}

void TestLevelsByPeriod::failedCallsAreNotRepeated_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("records");

    QTest::newRow("count fails") << "GetNumberofGWLByTimePeriodRecords fail" << LargePeriod << 0;
    QTest::newRow("page fails") << "GetGWLByTimePeriodRecords fail" << LargePeriod << 0;
    QTest::newRow("no array") << "GetGWLByTimePeriodRecords omit" << LargePeriod << 0;
    // A page that brings nothing while levels are missing ends the fetch instead of asking again.
    QTest::newRow("empty page") << "GetGWLByTimePeriodRecords short 1 0" << LargePeriod << 0;
    // More levels than counted are kept, and the fetch is not done.
    QTest::newRow("more than counted") << "GetGWLByTimePeriodRecords extra 1 2" << DemoPeriod
                                       << serverRows(DemoPeriod).size() + 2;
}

void TestLevelsByPeriod::failedCallsAreNotRepeated()
{
    QFETCH(QString, fault);
    QFETCH(int, period);
    QFETCH(int, records);

    QVERIFY(m_Service.injectFault(fault));
    DBGWLByTimePeriodData levels;
    levels.m_TimePeriodID = period;
    levels.run();
    QCOMPARE(levels.m_Status, 4);
    QCOMPARE(levels.m_Records.size(), records);
    QVERIFY(m_Waits.isEmpty());
}

void TestLevelsByPeriod::storeReplacesAndAppends()
{
    DBGWLByTimePeriodData levels;
    levels.m_TimePeriodID = ChangePeriod;
    levels.run();
    QCOMPARE(levels.m_Status, 5);
    QVERIFY(levels.m_Records.isEmpty());

    QVERIFY(levels.storeRecord(3, 12.5f, 3600000.0));
    QCOMPARE(levels.m_Records.size(), 1);
    QCOMPARE(levels.m_Records[0].GWLDateTime, 3600.0);
    QCOMPARE(levels.m_Records[0].GWLElevation, 12.5);
    QCOMPARE(levels.m_Records[0].TimePeriodID, ChangePeriod);
    QVERIFY(levels.storeRecord(6, 20.25f, 7200000.0));
    // A second level of well 3 replaces the first, here and on the server.
    QVERIFY(levels.storeRecord(3, 11.75f, 3.9e12));
    QCOMPARE(levels.m_Records.size(), 2);
    QCOMPARE(linesOf(levels.m_Records),
             (QStringList{"3\t903\t11.75\t3900000000000", "6\t903\t20.25\t7200000"}));
    QCOMPARE(serverRows(ChangePeriod), (QStringList{"3\t903\t11.75\t3900000000000", "6\t903\t20.25\t7200000"}));

    // A fetch reads the same back.
    DBGWLByTimePeriodData again;
    again.m_TimePeriodID = ChangePeriod;
    again.run();
    QCOMPARE(linesOf(again.m_Records), linesOf(levels.m_Records));
    QVERIFY(SqliteFile::exec(valley(), QStringLiteral("DELETE FROM GWLByTimePeriod WHERE TimePeriodID = 903")));
}

void TestLevelsByPeriod::storeAttempts_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("wellID");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("waits");

    QTest::newRow("two failures") << "StoreGWLByTimePeriod fail 2" << 3 << true << 2;
    QTest::newRow("three failures") << "StoreGWLByTimePeriod fail 3" << 3 << false << 2;
    // The service keeps no level of a well it does not know and answers false, three times.
    QTest::newRow("unknown well") << "" << 99999 << false << 2;
}

void TestLevelsByPeriod::storeAttempts()
{
    QFETCH(QString, fault);
    QFETCH(int, wellID);
    QFETCH(bool, stored);
    QFETCH(int, waits);

    if (!fault.isEmpty())
        QVERIFY(m_Service.injectFault(fault));
    DBGWLByTimePeriodData levels;
    levels.m_TimePeriodID = ChangePeriod;
    levels.m_Records.append(GWLByTimePeriodRecord(wellID, ChangePeriod, 1.0, 2.0));
    QCOMPARE(levels.storeRecord(wellID, 30.5f, 5000.0), stored);
    QCOMPARE(m_Waits.size(), waits);
    QCOMPARE(levels.m_Records.size(), 1);
    QCOMPARE(levels.m_Records[0].GWLElevation, stored ? 30.5 : 1.0);
    QCOMPARE(serverRows(ChangePeriod).size(), stored ? 1 : 0);
    QVERIFY(SqliteFile::exec(valley(), QStringLiteral("DELETE FROM GWLByTimePeriod WHERE TimePeriodID = 903")));
}

void TestLevelsByPeriod::deleteFollowsServiceAnswer()
{
    DBGWLByTimePeriodData levels;
    levels.m_TimePeriodID = ChangePeriod;
    QVERIFY(levels.storeRecord(3, 12.0f, 1000.0));
    QVERIFY(levels.storeRecord(6, 13.0f, 2000.0));

    QVERIFY(levels.deleteRecord(3));
    QCOMPARE(levels.m_Records.size(), 1);
    QCOMPARE(levels.m_Records[0].WellID, 6);
    QCOMPARE(serverRows(ChangePeriod), QStringList{"6\t903\t13\t2000"});

    // The service has no level of well 3 any more: it answers false and nothing changes here.
    levels.m_Records.append(GWLByTimePeriodRecord(3, ChangePeriod, 12.0, 1.0));
    QVERIFY(!levels.deleteRecord(3));
    QCOMPARE(levels.m_Records.size(), 2);

    // A failed call is made once.
    QVERIFY(m_Service.injectFault(QStringLiteral("DeleteGWLByTimePeriod fail")));
    QVERIFY(!levels.deleteRecord(6));
    QCOMPARE(levels.m_Records.size(), 2);
    QVERIFY(m_Waits.isEmpty());
    QCOMPARE(serverRows(ChangePeriod).size(), 1);
    QVERIFY(SqliteFile::exec(valley(), QStringLiteral("DELETE FROM GWLByTimePeriod WHERE TimePeriodID = 903")));
}

void TestLevelsByPeriod::findRecordNeedsPeriodAndWell()
{
    DBGWLByTimePeriodData levels;
    levels.m_Records = {GWLByTimePeriodRecord(5, 20, 1.0, 0.0), GWLByTimePeriodRecord(5, 21, 2.0, 0.0),
                        GWLByTimePeriodRecord(5, 21, 3.0, 0.0)};
    QCOMPARE(levels.findRecord(21, 5), &levels.m_Records[1]);
    QCOMPARE(levels.findRecord(22, 5), nullptr);
    QCOMPARE(levels.findRecord(21, 6), nullptr);
}

void TestLevelsByPeriod::chartHooksReachTheApplicationsLevels()
{
    DBGWLByTimePeriodData& levels = m_App->m_DBGWLByTimePeriodData;
    levels.m_TimePeriodID = ChangePeriod;
    levels.m_Records.clear();
    QVERIFY(XPlotCurve::s_StoreLevel && XPlotCurve::s_DeleteLevel);
    QVERIFY(XPlotCurve::s_StoreLevel(9, 40.0f, 86400000.0));
    QCOMPARE(linesOf(levels.m_Records), QStringList{"9\t903\t40\t86400000"});
    QCOMPARE(serverRows(ChangePeriod), QStringList{"9\t903\t40\t86400000"});
    QVERIFY(XPlotCurve::s_DeleteLevel(9));
    QVERIFY(levels.m_Records.isEmpty());
    QVERIFY(serverRows(ChangePeriod).isEmpty());
}

QTEST_MAIN(TestLevelsByPeriod)
#include "tst_levelsbyperiod.moc"
