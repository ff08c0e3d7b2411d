// The project data of a database and project through the local service: the ids of the wells and
// surface-water stations the user may see, and every lookup text of the initialisation answered by
// the service's tables.
#include "support/DevService.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceSettings.h"

#include <QtTest>

#include <memory>

class TestLookupListsInit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void accessibleStations_data();
    void accessibleStations();
    void lookupTextsAnswer_data();
    void lookupTextsAnswer();

private:
    DevService m_Service;
    std::unique_ptr<GAppData> m_App;
};

void TestLookupListsInit::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    ServiceAttempt::setWait([](int) {});
    m_App = std::make_unique<GAppData>();
}

void TestLookupListsInit::init()
{
    UserData& user = *m_App->m_UserData;
    user.m_UserName = DevService::demoUserName();
    user.m_Password = DevService::demoPassword();
    user.m_UserID = 1;
    user.m_OrganizationID = 1;
    user.m_DatabaseID = 2;
    user.m_ProjectID = 1;
    user.m_RoleIDs = {11, 14, 15, 16, 17, 19};
    m_App->m_DatabaseName = "DemoValley";
}

void TestLookupListsInit::cleanupTestCase()
{
    m_App.reset();
    ServiceAttempt::setWait(ServiceAttempt::Wait());
    ServiceSettings::restoreDefaults();
}

void TestLookupListsInit::accessibleStations_data()
{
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
    m_App->m_UserData->m_RoleIDs = rights;
    std::unique_ptr<QList<int>> ids(ZSWStationData::GetAccessibleSWStationIDs());
    std::sort(ids->begin(), ids->end());
    QCOMPARE(*ids, stations);
}

void TestLookupListsInit::lookupTextsAnswer_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("sql");
    const QString w = QStringLiteral(" where ws.ReferenceFileID = rf.ReferenceFileID and rf.FileTypeID = rft.FileTypeID ");
    const QString o = QStringLiteral(" order by ws.[Name]");
    const QStringList texts = {
        "SELECT TableName, LastUpdate from TableStatus",
        "select am.AccessModeID, am.[Name], rft.Path + rf.StoredFileName from AccessMode as am, ReferenceFile as rf, "
        "ReferenceFileType as rft  "
        " where am.ReferenceFileID = rf.ReferenceFileID and rf.FileTypeID = rft.FileTypeID  order by AccessModeID",
        "SELECT DatumId, Name from HorizontalDatum order by Name",
        "SELECT DatumId, Name from VerticalDatum order by Name",
        "select OrganizationID, [Name] from Organization",
        "select WellProductionMethodID, [Name] from WellProductionMethod",
        "select FileTypeId, [Name] from ReferenceFileType",
        "SELECT was.WellAliasSourceID, was.Name as sName from ProjectWellAliasSource as pwa, WellAliasSource as was "
        "where ProjectID = 1 and pwa.WellAliasSourceID = was.WellAliasSourceID order by sName",
        "SELECT AnalysisTypeID, Name from AnalysisType order by Name",
        "SELECT GroundwaterBasinId, Name from GroundwaterBasin order by Name",
        "select o.OrganizationId, o.Name from Organization as o, WellSite as ws where ws.OwnerOrganizationId = "
        "o.OrganizationId group by o.OrganizationId, o.Name order by o.Name",
        "select ws.WellStatusId, ws.[Name], rft.Path + rf.StoredFileName from WellStatus as ws, ReferenceFile as rf, "
        "ReferenceFileType as rft " + w + o,
        "SELECT WellActivityId, Name from WellActivity order by Name",
        "select ws.WellsiteUseID, ws.[Name], rft.Path + rf.StoredFileName from WellSiteUse as ws, ReferenceFile as rf, "
        "ReferenceFileType as rft " + w + o,
        "select ws.WellsiteTypeID, ws.[Name], rft.Path + rf.StoredFileName from WellSiteType as ws, ReferenceFile as rf, "
        "ReferenceFileType as rft  " + w + o,
        "select ws.FrequencyID, ws.[Name], rft.Path + rf.StoredFileName from Frequency as ws, ReferenceFile as rf, "
        "ReferenceFileType as rft " + w + o,
        "select c.CountyID, (c.Name + ', ' + s.Abbreviation) as [Name] from County as c, State as s where s.StateID = "
        "c.stateid order by [Name]",
        "SELECT ResultQualifierID, Qualifier from ResultQualifier order by Qualifier",
        "SELECT ResultQualifierID, [Name] from ResultQualifier",
        "SELECT UnitID, Abbreviation from [Unit] where UnitTypeID = 5 or UnitTypeID = 9 order by UnitID",
        "SELECT WQStandardID, [Name] from WQStandard where MatrixID = 1 order by [Name]",
        "SELECT WQStandardID, [Name] from WQStandard where MatrixID = 3 order by [Name]",
        "SELECT UnitID, Abbreviation from [Unit] where UnitTypeID = 10 order by UnitID",
        "SELECT UnitID, Abbreviation from [Unit] where UnitID in (85, 86, 92, 93, 94, 95, 96, 97, 98, 105) order by UnitID",
        "SELECT UnitID, Name from Analyte order by UnitID",
        "SELECT AnalyteID, Name from Analyte order by Name",
        "SELECT a.AnalyteID, u.Abbreviation from Analyte as a, Unit as u where u.UnitID = a.UnitID ",
        "SELECT a.AnalyteID, u.Abbreviation from Analyte as a, Unit as u where u.UnitID = a.UnitIDSoil ",
        "SELECT a.AnalyteID, u.Abbreviation from Analyte as a, Unit as u where u.UnitID = a.UnitIDAir ",
        "select wellid, alias from wellalias where WellAliasSourceID = 6 order by wellid",
        "select wellid, alias from wellalias where WellAliasSourceID = 12 order by wellid",
        "select ws.StationTypeID, ws.[Name], rft.Path + rf.StoredFileName from StationType as ws, ReferenceFile as rf, "
        "ReferenceFileType as rft " + w + o,
        "select ws.StationGroupID, ws.[Name], rft.Path + rf.StoredFileName from StationGroup as ws, ReferenceFile as rf, "
        "ReferenceFileType as rft " + w + o,
        "select ReferenceFileID, FileName, rft.Path + rf.StoredFileName from ReferenceFile as rf, ReferenceFileType as "
        "rft   where rf.FileTypeID = rft.FileTypeID and rft.[Name] = 'Symbols' order by FileName",
        "SELECT FlowMeasurementTypeID, Name from FlowMeasurementType order by Name",
        "SELECT XYMethodID, Name from XYMethod order by Name",
        "SELECT MeasurementMethodID, Name from MeasurementMethod order by Name",
        "SELECT ManagementZoneID, Name from ManagementZone order by Name",
        "SELECT GeophysicalLogTypeId, Name + ' [' + Unit + ']'  from GeophysicalLogType order by GeophysicalLogTypeId",
        "use geotracker3; select Valid_Value, Value_description from EnviroStorLookup where Table_Name = 'Sites' and "
        "Field_Name = 'CONFIRMED_COC'",
        "use geotracker3; select Valid_Value, Value_description from EnviroStorLookup where Table_Name = 'Sites' and "
        "Field_Name = 'POTENTIAL_COC'",
        "use geotracker3; select Valid_Value, Value_description from EnviroStorLookup where Table_Name = 'Sites' and "
        "Field_Name = 'POTENTIAL_MEDIA_AFFECTED'"};
    QCOMPARE(texts.size(), 42);
    for (const QString& database : {QStringLiteral("DemoValley"), QStringLiteral("DemoCoast")}) {
        for (int i = 0; i < texts.size(); ++i)
            QTest::addRow("%s, row %d", qPrintable(database), i + 1) << database << texts[i];
    }
}

void TestLookupListsInit::lookupTextsAnswer()
{
    QFETCH(QString, database);
    QFETCH(QString, sql);
    m_App->m_DatabaseName = database.toStdString();
    bool ok = false;
    const QStringList rows = XUtility::getContentClearCode(sql, 3, &ok);
    QVERIFY(ok);
    QVERIFY(!rows.isEmpty());
    for (const QString& row : rows)
        QVERIFY2(!row.section(QLatin1Char('\t'), 0, 0).isEmpty() && !row.section(QLatin1Char('\t'), 1, 1).isEmpty(),
                 qPrintable(row));
}

QTEST_MAIN(TestLookupListsInit)
#include "tst_lookuplistsinit.moc"
