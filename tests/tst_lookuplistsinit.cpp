// The project data of a database and project through the local service: the order, progress and
// cache keys of the initialisation, what a second one asks of the service, the lists of another
// project and database, and the ids of the surface-water stations the user may see.
#include "support/DevService.h"
#include "support/PromptRecorder.h"
#include "support/RecordingProgressBar.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "layers/basemaps/XOSMFolder.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceSettings.h"

#include <QTest>

#include <QLabel>
#include <QProgressBar>
#include <QTreeWidget>

#include <memory>

namespace {

// Each query text is matched character for character against what the service received, so
// received() finds a list's fetches only while the text here equals the one the application sends.
const QString TableStatusText = QStringLiteral("SELECT TableName, LastUpdate from TableStatus");
const QString AnalytesText = QStringLiteral("SELECT AnalyteID, Name from Analyte order by Name");
const QString WQUnitsText =
    QStringLiteral("SELECT UnitID, Abbreviation from [Unit] where UnitTypeID = 5 or UnitTypeID = 9 order by UnitID");
const QString LengthUnitsText = QStringLiteral("SELECT UnitID, Abbreviation from [Unit] where UnitID in (85, 86, 92, "
                                               "93, 94, 95, 96, 97, 98, 105) order by UnitID");
const QString CountiesText = QStringLiteral("select c.CountyID, (c.Name + ', ' + s.Abbreviation) as [Name] from County "
                                            "as c, State as s where s.StateID = c.stateid order by [Name]");
const QString WellStatusText = QStringLiteral(
    "select ws.WellStatusId, ws.[Name], rft.Path + rf.StoredFileName from WellStatus as ws, ReferenceFile as rf, "
    "ReferenceFileType as rft  where ws.ReferenceFileID = rf.ReferenceFileID and rf.FileTypeID = rft.FileTypeID  "
    "order by ws.[Name]");
// The text itself switches to "geotracker3", so these site codes are asked of that database
// whatever m_DatabaseName holds; otherDatabase checks this under "DemoCoast".
const QString ConfirmedText = QStringLiteral("use geotracker3; select Valid_Value, Value_description from "
                                             "EnviroStorLookup where Table_Name = 'Sites' and Field_Name = "
                                             "'CONFIRMED_COC'");

// Builds the alias-source query of one project: aliasText(2) differs from aliasText(1) only in
// "ProjectID = 2", which lets aliasSourcesKeyedByProject count the fetches of each project apart.
QString aliasText(int project)
{
    return QStringLiteral("SELECT was.WellAliasSourceID, was.Name as sName from ProjectWellAliasSource as pwa, "
                          "WellAliasSource as was where ProjectID = %1 and pwa.WellAliasSourceID = "
                          "was.WellAliasSourceID order by sName")
        .arg(project);
}

// A base-map folder in a tree, so that it can be hidden.
class BaseMapFolder : public XOSMFolder
{
public:
    using XOSMFolder::XOSMFolder;
    // Both overrides do nothing; the tests read only the folder's hidden state after an
    // initialisation.
    void setStopLoading(bool) override {}
    void ClearCache() override {}
};

} // namespace

// Every slot shares one service and one GAppData; init() resets the user, database, progress bar,
// base-map folder and lists before each slot, so state a slot changes does not reach the next.
class TestLookupListsInit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void initialisationOrderAndProgress();
    void secondInitialisationAsksOnlyUncached();
    void blocksAreCommitted();
    void measurementMethodsEndWithAll();
    void aliasSourcesKeyedByProject();
    void otherDatabase();
    void projectWithoutBaseMapsOrPeriods();
    void accessibleStations_data();
    void accessibleStations();

private:
    // The lists of rows 1 to 39 of the initialisation, in the order of their fetch.
    QList<DBGetMappedList*> listsInOrder() const;
    void clearLists();
    // Keys of the cache's "Objects" table under an empty prefix; the tests look in it for whole
    // key names such as "DemoValley_m_DBAnalyteList".
    QStringList cachedKeys() const { return m_App->m_Cache->selectKeysWithPrefix(QStringLiteral("Objects"), QString()); }
    // Number of operations the service has received for exactly this text; tests take it before
    // and after an initialisation, so a rise of 1 means one fetch.
    int received(const QString& text) const { return m_Service.operationsReceiving(text).size(); }

    // Started once in initTestCase and kept for the whole run; every initialisation of every slot
    // talks to it.
    DevService m_Service;
    // Made only after the program is connected to the service, and reset in cleanupTestCase before
    // the wait and the service settings are restored.
    std::unique_ptr<GAppData> m_App;
};

void TestLookupListsInit::initTestCase()
{
    QString error;
    // A failed start puts the service's error text into the failure message.
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    // The wait between attempts becomes a no-op taking the wait value, so repeated attempts return
    // at once; cleanupTestCase puts back a default-constructed Wait.
    ServiceAttempt::setWait([](int) {});
    m_App = std::make_unique<GAppData>();
}

void TestLookupListsInit::init()
{
    // Undoes the user, organisation, role and database changes that otherDatabase and
    // accessibleStations make.
    DevService::fillDemoUser(*m_App->m_UserData);
    m_App->m_DatabaseName = "DemoValley";
    // Tests point these at objects on their own stack; without the reset the next slot's
    // initialisation would reach destroyed objects.
    m_App->m_ProgressBar = nullptr;
    m_App->m_BaseMapFolder = nullptr;
    clearLists();
    // Drops any failure a previous slot injected, such as the one measurementMethodsEndWithAll
    // sets up.
    QVERIFY(m_Service.injectFault(QStringLiteral("clear")));
}

void TestLookupListsInit::clearLists()
{
    // A test sees only the lists its own initialisation fills.
    for (DBGetMappedList* list : listsInOrder()) {
        // Only m_IDs and m_Names are emptied; the tests judge a list filled by m_IDs alone.
        list->m_IDs.clear();
        list->m_Names.clear();
    }
}

QList<DBGetMappedList*> TestLookupListsInit::listsInOrder() const
{
    GAppData& a = *m_App;
    // The order of these 39 entries must follow the fetch order: initialisationOrderAndProgress
    // fails if a list here fills before one listed ahead of it.
    return {&a.m_DBTableStatusList, &a.m_DBAccessModeListX, &a.m_DBHorizontalDatumList, &a.m_DBVerticalDatumList,
            &a.m_DBOrganizationList, &a.m_DBWellProductionMethodList, &a.m_DBReferenceFileTypeList,
            &a.m_DBWellAliasSourceList_, &a.m_DBAnalysisTypeList, &a.m_DBGWBasinList, &a.m_DBWellOwnerList,
            &a.m_DBWellStatusList, &a.m_DBWellActivityList, &a.m_DBWellSiteUseList, &a.m_DBWellSiteTypeList,
            &a.m_DBMeasurementFrequencyList, &a.m_DBCountyList, &a.m_DBQualifierList, &a.m_DBQualifierNameList,
            &a.m_DBWQUnitList2, &a.m_DBWQStandardList, &a.m_DBSoilStandardList, &a.m_DBSpeedUnitList,
            &a.m_DBLengthUnitList, &a.m_DBAnalyteUnitList, &a.m_DBAnalyteList, &a.m_DBAnalyteIDUnitNameList,
            &a.m_DBAnalyteID_SoilUnitNameList, &a.m_DBAnalyteID_AirUnitNameList, &a.m_DBORGXIDList,
            &a.m_DBORGXXREFIDList, &a.m_DBStationTypeList, &a.m_DBStationGroupList2, &a.m_DBSymbolList1,
            &a.m_DBFlowMeasurementTypeList, &a.m_DBXYMethodList, &a.m_MeasurementMethodList,
            &a.m_DBManagementZoneList, &a.m_DBGeophysicalLogTypeList};
}

void TestLookupListsInit::initialisationOrderAndProgress()
{
    // With no blocks in the cache every list is fetched, so each fetch is seen by a progress step.
    QVERIFY(m_App->m_Cache->deleteAllRows(QStringLiteral("Objects")));
    RecordingProgressBar progress;
    m_App->m_ProgressBar = &progress;
    QTreeWidget tree;
    BaseMapFolder baseMaps(&tree, QStringLiteral("Base Maps"));
    m_App->m_BaseMapFolder = &baseMaps;
    // At every step the lists filled so far are the first ones of the fetch order.
    const QList<DBGetMappedList*> order = listsInOrder();
    QList<int> filled;
    // Runs at each step of the first bar: n counts the leading filled lists, then no later list
    // may be filled yet; e.g. lists 1 to 3 and 5 filled gives n = 3 and the message "list 5 before
    // list 4".
    progress.onFirstStep = [&](int) {
        QCOMPARE(progress.m_FirstBar->maximum(), 60);
        QCOMPARE(progress.message(), QStringLiteral("Initializing Project Data"));
        int n = 0;
        while (n < order.size() && !order[n]->m_IDs.isEmpty())
            ++n;
        for (int i = n; i < order.size(); ++i)
            QVERIFY2(order[i]->m_IDs.isEmpty(), qPrintable(QStringLiteral("list %1 before list %2").arg(i + 1).arg(n + 1)));
        // One entry per step, so filled holds the length of the filled prefix as it grows.
        filled << n;
    };

    m_App->InitializeProjectData();

    // One step per list of rows 1 to 39, per project table, for the geocoding account, the levels
    // of the time period, the base-map folder and each id list; none for the site codes.
    QCOMPARE(progress.firstSteps, 54);
    // The table-status list is already filled when the first step is reported.
    QCOMPARE(filled.first(), 1);
    // No step fills more than one list, so every list of the order has a step of its own.
    for (int i = 1; i < filled.size(); ++i)
        QVERIFY(filled[i] - filled[i - 1] <= 1);
    // By the last step all 39 lists are filled.
    QCOMPARE(filled.last(), order.size());
    // After the initialisation the bar is hidden while its label stays shown.
    QVERIFY(progress.events.contains(QStringLiteral("widget hidden")));
    QVERIFY(progress.m_FirstBar->isHidden());
    QVERIFY(!progress.m_FirstLabel->isHidden());

    // The site codes come from their own database.
    QCOMPARE(m_App->m_DBConfirmedCOCList.m_IDToName.value(QStringLiteral("ARSENIC")), QStringLiteral("Arsenic"));
    QCOMPARE(m_App->m_DBPotentialCOCList.m_IDs.size(), 3);
    QCOMPARE(m_App->m_DBPotentialMediaAffectedList.m_IDs.size(), 3);
    // One operation in all, GetMappedList2GZip, carried the site-code text.
    QCOMPARE(m_Service.operationsReceiving(ConfirmedText), QStringList{"GetMappedList2GZip"});
    QCOMPARE(m_App->m_GeocodingHost, QStringLiteral("dev.virtualearth.net"));
    QCOMPARE(m_App->m_GeocodingKey, QStringLiteral("demo-valley-geocoding-key"));
    QVERIFY(!m_App->m_AccessibleWellIDs->isEmpty());
    // The demo user's stations, matching the "demo user" row of accessibleStations_data.
    QCOMPARE(*m_App->m_AccessibleSWStationIDs, (QList<int>{1, 2, 4, 5}));
    // Project 1 has base maps, so the folder stays shown; projectWithoutBaseMapsOrPeriods covers
    // the hidden case.
    QVERIFY(!baseMaps.isHidden());

    // Cache keys: the database, "_" and the list's name; the project's list adds the project id;
    // the never-cached lists have none.
    QCOMPARE(m_App->m_DBAnalyteList.m_CacheKey, QStringLiteral("DemoValley_m_DBAnalyteList"));
    QCOMPARE(m_App->m_DBWellAliasSourceList_.m_CacheKey, QStringLiteral("DemoValley_m_DBWellAliasSourceList_1"));
    // The well-status list names each of the three tables its query joins.
    QCOMPARE(m_App->m_DBWellStatusList.m_Tables,
             (QStringList{"WellStatus", "ReferenceFile", "ReferenceFileType"}));
    const QStringList keys = cachedKeys();
    for (const char* key : {"DemoValley_m_DBAnalyteList", "DemoValley_m_DBWellAliasSourceList_1",
                               "DemoValley_m_DBAccessModeListX", "DemoValley_m_DBWQUnitList2",
                               "DemoValley_m_MeasurementMethodList"})
        QVERIFY2(keys.contains(key), qPrintable(key));
    // Neither the table-status list nor the site codes has a key, and no cached key contains their
    // names.
    QVERIFY(m_App->m_DBTableStatusList.m_CacheKey.isEmpty());
    QVERIFY(m_App->m_DBConfirmedCOCList.m_CacheKey.isEmpty());
    for (const QString& key : keys)
        QVERIFY2(!key.contains(QLatin1String("TableStatus")) && !key.contains(QLatin1String("COC")), qPrintable(key));
}

void TestLookupListsInit::secondInitialisationAsksOnlyUncached()
{
    // The first call fills the cache, so the counts taken below come after every cacheable block
    // exists.
    m_App->InitializeProjectData();
    // A block of a list that skips the cache read is written again.
    QVERIFY(m_App->m_Cache->deleteKey(QStringLiteral("DemoValley_m_DBLengthUnitList"), QStringLiteral("Objects")));
    // what labels a failure; again is how many more fetches of the text the second initialisation
    // must make.
    struct Text { const char* what; QString text; int again; };
    // Table status and site codes are never cached and quality and length units skip the cache
    // read, so these four are fetched again; the other four come from their blocks.
    const QList<Text> texts = {{"table status", TableStatusText, 1}, {"site codes", ConfirmedText, 1},
                               {"quality units", WQUnitsText, 1}, {"length units", LengthUnitsText, 1},
                               {"analytes", AnalytesText, 0}, {"counties", CountiesText, 0},
                               {"well status symbols", WellStatusText, 0}, {"alias sources", aliasText(1), 0}};
    QList<int> before;
    for (const Text& t : texts)
        before << received(t.text);

    m_App->InitializeProjectData();

    for (int i = 0; i < texts.size(); ++i)
        QVERIFY2(received(texts[i].text) == before[i] + texts[i].again, texts[i].what);
    // The length-unit block deleted above exists again after its fetch.
    QVERIFY(cachedKeys().contains(QStringLiteral("DemoValley_m_DBLengthUnitList")));
    // Lists read from their blocks are whole.
    QCOMPARE(m_App->m_DBAnalyteList.m_IDs.size(), 16);
    QVERIFY(!m_App->m_DBWellStatusList.m_Images.isEmpty());
}

void TestLookupListsInit::blocksAreCommitted()
{
    // An empty cache makes the initialisation write every block, which the second connection then
    // has to see.
    QVERIFY(m_App->m_Cache->deleteAllRows(QStringLiteral("Objects")));
    m_App->InitializeProjectData();
    // Another connection to the cache file reads the blocks written: none is left uncommitted.
    ObjectStore other(m_App->GetUserDataFolder() + QStringLiteral("QVXCache"), false);
    const QStringList keys = other.selectKeysWithPrefix(QStringLiteral("Objects"), QString());
    for (const char* key : {"DemoValley_m_DBAccessModeListX", "DemoValley_m_DBWellAliasSourceList_1",
                               "DemoValley_m_DBLengthUnitList", "DemoValley_m_DBGeophysicalLogTypeList"})
        QVERIFY2(keys.contains(key), key);
    // The cache is out of its transaction: a later write starts one of its own.
    QVERIFY(m_App->m_Cache->beginTransaction());
    QVERIFY(m_App->m_Cache->commitTransaction());
}

void TestLookupListsInit::measurementMethodsEndWithAll()
{
    m_App->InitializeProjectData();
    const DBGetMappedList& methods = m_App->m_MeasurementMethodList;
    // Four fetched methods and the appended "All", which has the id "0" and sits last in both
    // lists and both maps.
    QCOMPARE(methods.m_IDs.size(), 5);
    QCOMPARE(methods.m_IDs.last(), QStringLiteral("0"));
    QCOMPARE(methods.m_Names.last(), QStringLiteral("All"));
    QCOMPARE(methods.m_IDToName.value(QStringLiteral("0")), QStringLiteral("All"));
    QCOMPARE(methods.m_NameToID.value(QStringLiteral("All")), QStringLiteral("0"));

    // When the fetch fails, "All" is all there is; it is never part of the block.
    QVERIFY(m_App->m_Cache->deleteAllRows(QStringLiteral("Objects")));
    clearLists();
    RecordingProgressBar progress;
    m_App->m_ProgressBar = &progress;
    bool injected = false;
    // The step after the XY-method list fills comes just before the measurement-method fetch;
    // injected keeps the failure from being set up more than once.
    progress.onFirstStep = [&](int) {
        if (!injected && !m_App->m_DBXYMethodList.m_IDs.isEmpty()) {
            injected = true;
            QVERIFY(m_Service.injectFault(QStringLiteral("GetMappedList2GZip fail 3")));
        }
    };
    m_App->InitializeProjectData();
    QVERIFY(injected);
    // With the fetch failed only the appended "All" remains, the proof that it is added after the
    // fetch and not stored with the block.
    QCOMPARE(methods.m_IDs, QStringList{"0"});
    QCOMPARE(methods.m_Names, QStringList{"All"});
    // The management-zone list, fetched after the methods, still fills despite the failed fetch
    // before it.
    QVERIFY(!m_App->m_DBManagementZoneList.m_IDs.isEmpty());
}

void TestLookupListsInit::aliasSourcesKeyedByProject()
{
    m_App->InitializeProjectData();
    // Project 1 has three alias sources, in name order as the query sorts them.
    QCOMPARE(m_App->m_DBWellAliasSourceList_.m_Names, (QStringList{"Cross Reference ID", "Local Name",
                                                                   "State Well Number"}));
    const int analytes = received(AnalytesText);
    const int project2 = received(aliasText(2));
    // Collects any message shown while switching, so the switch can be checked for a silent one.
    PromptRecorder prompts;
    m_App->SwitchProject(2, 2);
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(m_App->m_DBWellAliasSourceList_.m_CacheKey, QStringLiteral("DemoValley_m_DBWellAliasSourceList_2"));
    QCOMPARE(m_App->m_DBWellAliasSourceList_.m_Names, QStringList{"State Well Number"});
    // Switching fetches the alias sources of project 2 once and leaves the analytes alone.
    QCOMPARE(received(aliasText(2)), project2 + 1);
    QCOMPARE(received(AnalytesText), analytes);
    const QStringList keys = cachedKeys();
    QVERIFY(keys.contains(QStringLiteral("DemoValley_m_DBWellAliasSourceList_1")));
    // The block of project 1 stays beside that of project 2, since the key carries the project id.
    QVERIFY(keys.contains(QStringLiteral("DemoValley_m_DBWellAliasSourceList_2")));
}

void TestLookupListsInit::otherDatabase()
{
    QTreeWidget tree;
    BaseMapFolder baseMaps(&tree, QStringLiteral("Base Maps"));
    m_App->m_BaseMapFolder = &baseMaps;
    // init() sets "DemoValley" and the demo user again before the next slot.
    m_App->m_DatabaseName = "DemoCoast";
    m_App->m_UserData->m_UserID = 5;
    m_App->m_UserData->m_DatabaseID = 3;
    const int siteCodes = received(ConfirmedText);
    m_App->InitializeProjectData();
    // Every list of the database is filled, under keys of its own.
    for (DBGetMappedList* list : listsInOrder())
        QVERIFY2(!list->m_IDs.isEmpty(), qPrintable(list->m_SQL));
    QCOMPARE(m_App->m_DBAnalyteList.m_CacheKey, QStringLiteral("DemoCoast_m_DBAnalyteList"));
    // The site codes come from "geotracker3" whichever database is current.
    QCOMPARE(received(ConfirmedText), siteCodes + 1);
    QCOMPARE(m_App->m_DBConfirmedCOCList.m_IDs.size(), 4);
    // User 5 sees only the first two stations.
    QCOMPARE(*m_App->m_AccessibleSWStationIDs, (QList<int>{1, 2}));
}

void TestLookupListsInit::cleanupTestCase()
{
    // The application goes first, while the service it talks to is still running.
    m_App.reset();
    ServiceAttempt::setWait(ServiceAttempt::Wait());
    ServiceSettings::restoreDefaults();
}

void TestLookupListsInit::accessibleStations_data()
{
    // Each row sets the user, organisation and role ids and gives the stations expected, sorted.
    QTest::addColumn<int>("userID");
    QTest::addColumn<int>("organizationID");
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<QList<int>>("stations");
    // Station 3 is restricted and owned by organisation 2, 4 restricted with data the demo user
    // tracks, 5 confidential and granted to the demo user, 6 confidential and owned by organisation 1.
    QTest::newRow("demo user") << 1 << 1 << QList<int>{11, 19} << QList<int>{1, 2, 4, 5};
    QTest::newRow("all restricted") << 1 << 1 << QList<int>{43} << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("own organisation, confidential") << 1 << 1 << QList<int>{42} << QList<int>{1, 2, 4, 5, 6};
    QTest::newRow("own organisation, restricted") << 1 << 2 << QList<int>{41} << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("all of both") << 1 << 3 << QList<int>{43, 44} << QList<int>{1, 2, 3, 4, 5, 6};
    // User 2 at organisation 2 does not see station 3 with these roles, though the "own
    // organisation, restricted" row at organisation 2 does: the organisation alone is not enough.
    QTest::newRow("another user") << 2 << 2 << QList<int>{11} << QList<int>{1, 2};
}

void TestLookupListsInit::accessibleStations()
{
    QFETCH(int, userID);
    QFETCH(int, organizationID);
    QFETCH(QList<int>, rights);
    QFETCH(QList<int>, stations);
    m_App->m_UserData->m_UserID = userID;
    m_App->m_UserData->m_OrganizationID = organizationID;
    // These changes last until init() refills the demo user.
    m_App->m_UserData->m_RoleIDs = rights;
    // The returned list is owned here; it is sorted so the comparison does not depend on the order
    // it comes in.
    std::unique_ptr<QList<int>> ids(ZSWStationData::GetAccessibleSWStationIDs());
    std::sort(ids->begin(), ids->end());
    QCOMPARE(*ids, stations);
}

void TestLookupListsInit::projectWithoutBaseMapsOrPeriods()
{
    QTreeWidget tree;
    BaseMapFolder baseMaps(&tree, QStringLiteral("Base Maps"));
    m_App->m_BaseMapFolder = &baseMaps;
    // Distinct values: 5 in the application and -7 in the groundwater data show whether the
    // initialisation copies one into the other.
    m_App->m_TimePeriodID = 5;
    m_App->m_DBGWLByTimePeriodData.m_TimePeriodID = -7;
    // The archived study has neither base maps nor time periods.
    m_App->m_UserData->m_ProjectID = 3;
    m_App->InitializeProjectData();
    // Project 3 has no time periods, so the groundwater data keeps -7 and the folder is hidden.
    QVERIFY(m_App->m_DBTimePeriod.m_TimePeriods.isEmpty());
    QCOMPARE(m_App->m_DBGWLByTimePeriodData.m_TimePeriodID, -7);
    QVERIFY(baseMaps.isHidden());

    m_App->m_UserData->m_ProjectID = 1;
    // Project 1 has periods, so the groundwater data takes the application's 5 and the folder is
    // shown again.
    m_App->InitializeProjectData();
    QCOMPARE(m_App->m_DBGWLByTimePeriodData.m_TimePeriodID, 5);
    QVERIFY(!baseMaps.isHidden());
}

QTEST_MAIN(TestLookupListsInit)
#include "tst_lookuplistsinit.moc"
