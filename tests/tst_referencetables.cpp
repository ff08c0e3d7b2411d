// The analyte groups, unit conversion factors and grid types of the current database through the real
// SOAP path and its remote SQL: their lookups, repeated keys, cached blocks and failures.
#include "support/DevService.h"
#include "support/SqliteFile.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/UserData.h"
#include "service/DBAnalyteGroup.h"
#include "service/DBGridTypeTable.h"
#include "service/DBUnitConversionTable.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceSettings.h"

#include <QDataStream>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The cache table where each reference table's block is stored under its key.
const QString Objects = QStringLiteral("Objects");

// Renders a time as the tests expect the server to write it: C locale, month first and a 12-hour
// clock, so a quarter past two in the afternoon ends in "2:15:00 PM".
QString serverText(const QDateTime& time)
{
    return QLocale::c().toString(time, QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

} // namespace

class TestReferenceTables : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void analyteGroupsInArrivalOrder();
    void analyteGroupsWithOneName();
    void analyteGroupsFromCacheInGuidOrder();
    void analyteGroupCountFailureSkipsFetch();
    void unitFactorsByOrderedPair();
    void unitFactorsReplacedBySwitch();
    void unitFactorsKeptWhenQueryFails();
    void unitFactorBlock();
    void gridTypesOfProject();
    void gridTypeQueryFailure();

private:
    QString valley() const { return m_Service.databaseFile(QStringLiteral("DemoValley")); }

    DevService m_Service;
    std::unique_ptr<GAppData> m_App;
    QList<int> m_Waits;
};

void TestReferenceTables::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    // Retries record their wait instead of sleeping, so failure tests run without pauses and can
    // check the waits.
    ServiceAttempt::setWait([this](int ms) { m_Waits.append(ms); });
    m_App = std::make_unique<GAppData>();
    m_App->m_UserData->m_UserID = 1;
}

void TestReferenceTables::init()
{
    m_Waits.clear();
    QVERIFY(m_Service.injectFault(QStringLiteral("clear")));
    // Every test starts with no cached block, so a run reads from the service unless the test
    // stores one first.
    QVERIFY(m_App->m_Cache->deleteAllRows(Objects));
    // Tests that switch the database or the project get the defaults back.
    m_App->m_DatabaseName = "DemoValley";
    m_App->m_UserData->m_ProjectID = 1;
    // With no table status recorded, runs here read from the service.
    // analyteGroupsFromCacheInGuidOrder adds a status to read its block instead.
    m_App->m_DBTableStatusList.m_IDToName.clear();
}

void TestReferenceTables::cleanupTestCase()
{
    m_App.reset();
    ServiceAttempt::setWait(ServiceAttempt::Wait());
    ServiceSettings::restoreDefaults();
}

void TestReferenceTables::analyteGroupsInArrivalOrder()
{
    DBAnalyteGroup groups;
    // With a cache store set, the run also saves its block, which countKey finds at the end.
    groups.m_CacheStore = m_App->m_Cache;
    QSignalSpy ends(&groups, &dataRetriever::actionEnds);
    groups.run();
    QCOMPARE(groups.m_Status, 5);
    QCOMPARE(ends.size(), 1);
    // The key joins the database name and the class name.
    QCOMPARE(groups.m_CacheKey, QStringLiteral("DemoValley_DBAnalyteGroup"));
    // The record count comes from remote SQL sent through getContent. The page text "0 4" asks for
    // 4 records from record 0.
    QCOMPARE(m_Service.operationsReceiving(QStringLiteral("select count(*) from AnalyteGroup")),
             QStringList{"getContent"});
    QCOMPARE(m_Service.operationsReceiving(QStringLiteral("0 4")).count(QStringLiteral("getAnalyteGroups")), 1);

    // The database's own rows in ID order give the expected order of m_Names and m_GUIDs.
    const QStringList rows = SqliteFile::rows(
        valley(), QStringLiteral("select AnalyteGroupID, Name, GUID, coalesce(comments, '') from AnalyteGroup"
                                 " order by AnalyteGroupID"));
    QCOMPARE(rows.size(), 4);
    QStringList names, guids;
    for (const QString& row : rows) {
        const QStringList c = row.split(QLatin1Char('\t'));
        names << c[1];
        guids << c[2];
        QVERIFY(groups.m_Groups.contains(c[2]));
        const AnalyteGroup& group = groups.m_Groups[c[2]];
        QCOMPARE(group.AnalyteGroupID, c[0].toInt());
        QCOMPARE(group.Name, c[1]);
        // A group without a comment is read back as an empty string by the coalesce.
        QCOMPARE(group.comments, c[3]);     // a comment the service leaves out reads as empty
        QCOMPARE(groups.m_NameByGUID.value(c[2]), c[1]);
        QCOMPARE(groups.m_GUIDByName.value(c[1]), c[2]);
    }
    QCOMPARE(groups.m_Names, names);
    QCOMPARE(groups.m_GUIDs, guids);
    QCOMPARE(m_App->m_Cache->countKey(groups.m_CacheKey, Objects), 1);
}

void TestReferenceTables::analyteGroupsWithOneName()
{
    // A fifth group reuses the name Metals. It is deleted right after the run, so other tests keep
    // four groups.
    QVERIFY(SqliteFile::exec(valley(), QStringLiteral(
        "INSERT INTO AnalyteGroup VALUES (5, '00000000-0000-4000-8000-000000000005', 'Metals', 'Second list')")));
    DBAnalyteGroup groups;
    groups.run();
    QVERIFY(SqliteFile::exec(valley(), QStringLiteral("DELETE FROM AnalyteGroup WHERE AnalyteGroupID = 5")));
    QCOMPARE(groups.m_Status, 5);
    // Both names stay in the list and both groups in the map.
    QCOMPARE(groups.m_Names.count(QStringLiteral("Metals")), 2);
    QCOMPARE(groups.m_Groups.size(), 5);
    // The later group's GUID wins the name lookup, while the earlier GUID still maps to Metals.
    QCOMPARE(groups.m_GUIDByName.value(QStringLiteral("Metals")), QStringLiteral("00000000-0000-4000-8000-000000000005"));
    QCOMPARE(groups.m_NameByGUID.value(QStringLiteral("1F3D9C77-8E25-4B6A-B1C4-7A2E5D9F0C32")),
             QStringLiteral("Metals"));
}

void TestReferenceTables::analyteGroupsFromCacheInGuidOrder()
{
    DBAnalyteGroup fetched;
    fetched.m_CacheStore = m_App->m_Cache;
    fetched.run();
    QCOMPARE(fetched.m_Status, 5);

    // The block: version, save time, count, then each group after its GUID, greatest GUID first.
    QByteArray block;
    QVERIFY(m_App->m_Cache->getBlob(block, fetched.m_CacheKey, Objects));
    QDataStream in(block);
    // The block is read with the stream version it is written with.
    in.setVersion(QDataStream::Qt_4_6);
    QString version, key, recordVersion, name, guid;
    QDateTime saved;
    quint32 count = 0;
    qint32 id = 0;
    in >> version >> saved >> count >> key >> recordVersion >> id >> name >> guid;
    QCOMPARE(version, QStringLiteral("1.0"));
    QCOMPARE(count, quint32(4));
    QStringList sorted = fetched.m_GUIDs;
    std::sort(sorted.begin(), sorted.end());
    // The first record belongs to the greatest GUID, and its key is that GUID.
    QCOMPARE(key, sorted.last());
    QCOMPARE(guid, key);
    QCOMPARE(name, fetched.m_NameByGUID.value(key));

    // A table status older than the saved block lets the next run load the block instead of asking
    // the service.
    m_App->m_DBTableStatusList.m_IDToName.insert(QStringLiteral("AnalyteGroup"),
                                                 serverText(QDateTime::currentDateTime().addDays(-1)));
    // The page requests so far, to show that the cached run adds none.
    const int pages = m_Service.operationsReceiving(QStringLiteral("0 4")).count(QStringLiteral("getAnalyteGroups"));
    DBAnalyteGroup cached;
    cached.m_CacheStore = m_App->m_Cache;
    cached.run();
    QCOMPARE(cached.m_Status, 5);
    QCOMPARE(m_Service.operationsReceiving(QStringLiteral("0 4")).count(QStringLiteral("getAnalyteGroups")), pages);
    // Loaded from the block, the GUIDs come out in ascending order, and the names follow them.
    QCOMPARE(cached.m_GUIDs, sorted);
    QCOMPARE(cached.m_Names.size(), 4);
    for (int i = 0; i < sorted.size(); ++i)
        QCOMPARE(cached.m_Names.at(i), fetched.m_NameByGUID.value(sorted.at(i)));
    QCOMPARE(cached.m_GUIDByName, fetched.m_GUIDByName);
    QCOMPARE(cached.m_Groups.value(sorted.first()).comments, fetched.m_Groups.value(sorted.first()).comments);
}

void TestReferenceTables::analyteGroupCountFailureSkipsFetch()
{
    const int pages = m_Service.operationsReceiving(QStringLiteral("0 4")).count(QStringLiteral("getAnalyteGroups"));
    // The count query fails three times, so the fetch is skipped.
    QVERIFY(m_Service.injectFault(QStringLiteral("getContent fail 3")));
    DBAnalyteGroup groups;
    groups.run();
    // The count reads -1 and the status 0, and nothing is loaded.
    QCOMPARE(groups.m_RecordCount, -1);
    QCOMPARE(groups.m_Status, 0);
    QVERIFY(groups.m_Names.isEmpty());
    QVERIFY(groups.m_Groups.isEmpty());
    QCOMPARE(m_Service.operationsReceiving(QStringLiteral("0 4")).count(QStringLiteral("getAnalyteGroups")), pages);
}

void TestReferenceTables::unitFactorsByOrderedPair()
{
    // Adds a second row for the pair (85, 86) next to the existing 0.3048 that later tests read.
    QVERIFY(SqliteFile::exec(valley(), QStringLiteral("INSERT INTO UnitConversion VALUES (85, 86, 0.31)")));
    DBUnitConversionTable units;
    units.getAllFields();
    QVERIFY(SqliteFile::exec(valley(), QStringLiteral("DELETE FROM UnitConversion WHERE ConversionFactor = 0.31")));
    QCOMPARE(units.m_CacheKey, QStringLiteral("DemoValley_m_DBUnitConversionTable"));
    // The later of two rows for one pair holds.
    QCOMPARE(units.getFactor(85, 86), 0.31);
    // A pair is ordered, and the reverse direction has a factor of its own.
    QCOMPARE(units.getFactor(86, 85), 3.280839895);
    QCOMPARE(units.getFactor(93, 105), 25.4);
    QCOMPARE(units.getFactor(304, 306), 0.44704);
    // A unit to itself, or a pair without a row, gives -1.
    QCOMPARE(units.getFactor(85, 85), -1.0);
    QCOMPARE(units.getFactor(93, 95), -1.0);
    // The flow units: cfs to MGD and to m^3/sec.
    QCOMPARE(units.getFactor(16, 19), 0.646316889);
    QCOMPARE(units.getFactor(16, 81), 0.0283168466);
    // Production volumes: acre-feet to cubic metres.
    QCOMPARE(units.getFactor(103, 99), 1233.48183754752);
    // cfs to MGD has a row but MGD to cfs does not, so direction matters.
    QCOMPARE(units.getFactor(19, 16), -1.0);
    // The duplicate pair adds no entry, leaving 14 pairs.
    QCOMPARE(units.m_Factors.size(), 14);
}

void TestReferenceTables::unitFactorsReplacedBySwitch()
{
    const QString coast = m_Service.databaseFile(QStringLiteral("DemoCoast"));
    // DemoCoast is changed to have no rows from unit 93 and an extra pair 1 → 2.
    QVERIFY(SqliteFile::exec(coast, QStringLiteral("DELETE FROM UnitConversion WHERE FromUnitID = 93;"
                                                   "INSERT INTO UnitConversion VALUES (1, 2, 1000);")));
    DBUnitConversionTable units;
    units.getAllFields();
    QCOMPARE(units.getFactor(93, 105), 25.4);
    m_App->m_DatabaseName = "DemoCoast";
    // getAllFields reads the database now named in the application data.
    units.getAllFields();
    // No factor of the previous database survives the switch.
    QCOMPARE(units.getFactor(93, 105), -1.0);
    QCOMPARE(units.getFactor(1, 2), 1000.0);
    QCOMPARE(units.getFactor(85, 86), 0.3048);
    QCOMPARE(units.m_CacheKey, QStringLiteral("DemoCoast_m_DBUnitConversionTable"));
}

void TestReferenceTables::unitFactorsKeptWhenQueryFails()
{
    DBUnitConversionTable units;
    units.getAllFields();
    QCOMPARE(units.m_Factors.size(), 14);
    QVERIFY(m_Service.injectFault(QStringLiteral("getContent fail 3")));
    units.getAllFields();
    // Three failing attempts give two waits of 1000 ms, and the earlier factors remain.
    QCOMPARE(m_Waits, (QList<int>{1000, 1000}));
    QCOMPARE(units.m_Factors.size(), 14);
    QCOMPARE(units.getFactor(85, 86), 0.3048);
}

void TestReferenceTables::unitFactorBlock()
{
    DBUnitConversionTable units;
    QCOMPARE(units.loadFromCache(), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));     // no store, no key
    units.m_CacheStore = m_App->m_Cache;
    units.getAllFields();
    // saveToCache writes the block under the key getAllFields set.
    units.saveToCache();

    QByteArray block;
    QVERIFY(m_App->m_Cache->getBlob(block, units.m_CacheKey, Objects));
    QDataStream in(block);
    in.setVersion(QDataStream::Qt_4_6);
    QString version;
    QDateTime saved;
    quint32 count = 0;
    qint32 from = 0, to = 0;
    double factor = 0.0;
    in >> version >> saved >> count >> from >> to >> factor;
    QCOMPARE(version, QStringLiteral("1.0"));
    QCOMPARE(count, quint32(14));
    // The greatest pair first.
    QCOMPARE(from, 306);
    QCOMPARE(to, 304);
    QCOMPARE(factor, 2.2369362921);

    DBUnitConversionTable loaded;
    loaded.m_CacheStore = m_App->m_Cache;
    loaded.m_CacheKey = units.m_CacheKey;
    // This preloaded factor must be gone after loading, which shows the load replaces the map
    // instead of adding to it.
    loaded.m_Factors.insert(qMakePair(1, 1), 9.0);
    // The returned time is no earlier than the save time read from the block, less a second.
    QVERIFY(loaded.loadFromCache() >= saved.addSecs(-1));
    QCOMPARE(loaded.m_Factors, units.m_Factors);

    // A block cut short leaves no factors.
    QVERIFY(m_App->m_Cache->putBlob(units.m_CacheKey, block.left(block.size() - 4), Objects));
    // The load then returns the same fallback time as without a store, and leaves the map empty.
    QCOMPARE(loaded.loadFromCache(), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    QVERIFY(loaded.m_Factors.isEmpty());
}

void TestReferenceTables::gridTypesOfProject()
{
    DBGridTypeTable grids;
    grids.fetch(false);
    QCOMPARE(grids.m_Status, 5);
    // Names come sorted by name, and m_IDs holds each name's ID at the same position.
    QCOMPARE(grids.m_Names, (QStringList{"CMIP daily precipitation", "CMIP monthly runoff", "Delta model heads",
                                         "Layer 1 heads", "Maximum temperature", "Monthly precipitation",
                                         "Stage IV precipitation", "Sutter model layer 2 heads",
                                         "Valley model recharge"}));
    QCOMPARE(grids.m_IDs, (QStringList{"4", "5", "8", "3", "2", "1", "6", "9", "7"}));
    QCOMPARE(grids.m_GridTypes.size(), 9);

    // An empty description keeps the following columns in their places.
    const GridTypeRecord& heads = grids.m_GridTypes.at(3);
    QCOMPARE(heads.GridTypeID, 3);
    QCOMPARE(heads.Description, QString());
    QCOMPARE(heads.xllcorner, 560000.0);
    QCOMPARE(heads.yllcorner, 4250000.0);
    QCOMPARE(heads.cellsize, 500.0);
    QCOMPARE(heads.nodata, -999.0);
    QCOMPARE(heads.ncols, 220);
    QCOMPARE(heads.nrows, 300);
    QCOMPARE(heads.unitid, 85);
    QCOMPARE(heads.unitmultiplier, 0.3048);
    QCOMPARE(heads.coordinateSystemID, 2);
    QCOMPARE(heads.AvailableData, 0);
    QCOMPARE(heads.AggregateSum, 0);
    QCOMPARE(heads.DataTypeID, QStringLiteral("607"));

    QCOMPARE(grids.m_NameByID.value(QStringLiteral("1")), QStringLiteral("Monthly precipitation"));
    QCOMPARE(grids.m_IDByName.value(QStringLiteral("Maximum temperature")), QStringLiteral("2"));
    QCOMPARE(grids.m_GridTypeByID.value(QStringLiteral("1")).AggregateSum, 1);
    // The map holds the data types of the project's grid types. Project 2 below keeps only 603.
    QCOMPARE(grids.m_DataTypeNameByID,
             (QMap<QString, QString>{{"603", "ASCII grid"},
                                     {"604", "Precipitation (NEXRAD Stage IV)"}, {"605", "Climate projection (daily)"},
                                     {"606", "Climate projection (monthly)"}, {"607", "Rectilinear model grid"}}));
    // Each family's grid types carry the data type the family is created by.
    QCOMPARE(grids.m_GridTypeByID.value(QStringLiteral("6")).DataTypeID, QStringLiteral("604"));
    QCOMPARE(grids.m_GridTypeByID.value(QStringLiteral("6")).ncols, 1121);
    QCOMPARE(grids.m_GridTypeByID.value(QStringLiteral("6")).nrows, 881);
    QCOMPARE(grids.m_GridTypeByID.value(QStringLiteral("4")).DataTypeID, QStringLiteral("605"));
    QCOMPARE(grids.m_GridTypeByID.value(QStringLiteral("5")).DataTypeID, QStringLiteral("606"));
    QCOMPARE(grids.m_GridTypeByID.value(QStringLiteral("9")).DataTypeID, QStringLiteral("607"));
    // The two ASCII grid types share their data type; the temperature grid is in degrees Celsius.
    QCOMPARE(grids.m_GridTypeByID.value(QStringLiteral("1")).DataTypeID, QStringLiteral("603"));
    QCOMPARE(grids.m_GridTypeByID.value(QStringLiteral("2")).DataTypeID, QStringLiteral("603"));
    QCOMPARE(grids.m_GridTypeByID.value(QStringLiteral("2")).unitid, 9);

    // Another project sees only its own grid types, and nothing of the earlier read.
    m_App->m_UserData->m_ProjectID = 2;
    grids.fetch(false);
    QCOMPARE(grids.m_IDs, QStringList{"1"});
    QCOMPARE(grids.m_DataTypeNameByID.keys(), QStringList{"603"});
    QVERIFY(!grids.m_GridTypeByID.contains(QStringLiteral("3")));
}

void TestReferenceTables::gridTypeQueryFailure()
{
    DBGridTypeTable grids;
    grids.fetch(false);
    QCOMPARE(grids.m_Names.size(), 9);
    // The grid-type text is long, so it travels in clear.
    QVERIFY(m_Service.injectFault(QStringLiteral("getContentClearCode fail 3")));
    grids.fetch(false);
    // The failure ends with status 4 and clears the lists the first fetch filled.
    QCOMPARE(grids.m_Status, 4);
    QVERIFY(grids.m_GridTypes.isEmpty());
    QVERIFY(grids.m_Names.isEmpty());
}

QTEST_MAIN(TestReferenceTables)
#include "tst_referencetables.moc"
