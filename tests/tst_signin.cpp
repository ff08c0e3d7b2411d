// Sign-in and project switch through the real SOAP path: the database list of GetDatabases and the
// switch to another database and project, against a devservice process on a fresh copy of the
// demo databases; the reading of GetDatabases answers the local service never gives, against a
// loopback server with canned answers.
#include "support/DevService.h"
#include "support/PromptRecorder.h"
#include "support/RecordingHttpServer.h"
#include "support/SoapEnvelope.h"
#include "support/SqliteFile.h"

#include "app/GAppData.h"
#include "app/ProgramGlobals.h"
#include "app/UserData.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceProxies.h"
#include "service/ServiceSettings.h"

#include "soapDataService2SoapProxy.h"

#include <QTest>

#include <memory>

using DatabaseMap = QMap<QString, QString>;
// Lets the map of database id text to database name be used as a QTest data column and in QFETCH;
// the map is ordered by key, so comparisons do not depend on the answer's order.
Q_DECLARE_METATYPE(DatabaseMap)

namespace {

// The refusal warning must match exactly, including the trailing space and the two newlines.
const QString RefusedText = QStringLiteral("The user may not access the selected database. \n\n");

// Builds the exact user lookup text sent on a switch, so a test can ask the service which
// operations received it; the values are pasted in as given, so a caller expecting doubled quotes
// must pass them already doubled.
QString userQuery(const QString& database, const QString& userName, const QString& password)
{
    return QStringLiteral("use ") + database
        + QStringLiteral("; Select UserId, FirstName, LastName, UserName, [Password], OrganizationID from [User]"
                         " where IsAuthorized = 1 and UserName = '")
        + userName + QStringLiteral("' and [Password] = '") + password + QStringLiteral("'");
}

} // namespace

// One devservice process and one GAppData serve every test function; init puts the record back to
// the signed-in state on the main database before each test, so a test may change the user record
// freely, but edits to database files persist.
class TestSignIn : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void databaseListOfTheUser();
    void refusedSignInGivesNoDatabase_data();
    void refusedSignInGivesNoDatabase();
    void databaseListIsOneAttempt();
    void databaseListReadsPairs_data();
    void databaseListReadsPairs();

    void switchToAnotherDatabase();
    void switchWithinTheDatabaseAsksNothing();
    void refusedSwitchChangesNothing_data();
    void refusedSwitchChangesNothing();
    void emptyValueKeepsItsPlace();
    void quotesInTheSignInStayInTheirLiterals();

private:
    // Database files of the service's copy, edited directly with SqliteFile by some tests.
    QString valley() const { return m_Service.databaseFile(QStringLiteral("DemoValley")); }
    QString coast() const { return m_Service.databaseFile(QStringLiteral("DemoCoast")); }
    QStringList usageLines() const
    {
        // Rows come back ordered by LogID, so last() is the newest switch; the expected strings
        // show each row's columns joined by tabs.
        return SqliteFile::rows(m_Service.databaseFile(QStringLiteral("Quorvel")),
                                QStringLiteral("select UserID, DatabaseName, LogMessage from RunTimeLog"
                                               " where LogMessage like 'QVX: GAppData::SwitchProject%' order by LogID"));
    }
    // The demo user signed in to the main database, project 1.
    void signInToValley();

    DevService m_Service;
    std::unique_ptr<GAppData> m_App;
    QList<int> m_Waits;
};

void TestSignIn::initTestCase()
{
    QString error;
    // A failed start reports the service's error text instead of a bare failure.
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    // Retry delays are recorded instead of slept; databaseListIsOneAttempt relies on this list
    // staying empty when no retry happens.
    ServiceAttempt::setWait([this](int ms) { m_Waits.append(ms); });
    m_App = std::make_unique<GAppData>();
}

void TestSignIn::init()
{
    // Cleared per test, as is any injected fault left by an earlier test.
    m_Waits.clear();
    QVERIFY(m_Service.injectFault(QStringLiteral("clear")));
    signInToValley();
}

void TestSignIn::cleanupTestCase()
{
    // The app goes first; the wait hook is then replaced by an empty one because the installed
    // lambda captures this test object.
    m_App.reset();
    ServiceAttempt::setWait(ServiceAttempt::Wait());
    ServiceSettings::restoreDefaults();
}

void TestSignIn::signInToValley()
{
    // The signed-in state is written straight into the record instead of signing in through the
    // service; refusedSwitchChangesNothing compares against exactly these ids and roles.
    UserData& user = *m_App->m_UserData;
    user.m_UserName = DevService::demoUserName();
    user.m_Password = DevService::demoPassword();
    user.m_UserID = 1;
    user.m_FullName = QStringLiteral("Dana Demo");
    user.m_OrganizationID = 1;
    user.m_DatabaseID = 2;
    user.m_ProjectID = 1;
    user.m_RoleIDs = {11, 14, 15, 16, 17, 19};
    m_App->m_DatabaseName = "DemoValley";
    // Stands for an earlier GetDatabaseList answer that listed both demo databases.
    m_App->m_ListedDatabaseNames = QStringList{QStringLiteral("DemoValley"), QStringLiteral("DemoCoast")};
}

void TestSignIn::databaseListOfTheUser()
{
    // Emptied first so that the comparison below proves the call refilled it.
    m_App->m_ListedDatabaseNames.clear();
    const DatabaseMap databases = m_App->GetDatabaseList(DevService::demoUserName(), DevService::demoPassword());
    QCOMPARE(databases, (DatabaseMap{{"2", "DemoValley"}, {"3", "DemoCoast"}}));
    QCOMPARE(m_App->m_ListedDatabaseNames, (QStringList{"DemoValley", "DemoCoast"}));
    // The viewer may open the main database only.
    QCOMPARE(m_App->GetDatabaseList(QStringLiteral("viewer"), QStringLiteral("viewer-pass")),
             (DatabaseMap{{"2", "DemoValley"}}));
    // The list is replaced by the latest answer, not merged with the previous one.
    QCOMPARE(m_App->m_ListedDatabaseNames, QStringList{"DemoValley"});
}

void TestSignIn::refusedSignInGivesNoDatabase_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("password");
    QTest::newRow("wrong password") << DevService::demoUserName() << "valley-dem";
    QTest::newRow("unknown user") << "nobody" << DevService::demoPassword();
    QTest::newRow("access withdrawn") << "former" << "former-pass";
    // The scrambled block carries ASCII only; such a name is not sent at all.
    QTest::newRow("name outside ASCII") << QStringLiteral("d\u00e9mo") << DevService::demoPassword();
}

void TestSignIn::refusedSignInGivesNoDatabase()
{
    QFETCH(QString, userName);
    QFETCH(QString, password);
    // Every refused case yields an empty map, with no error raised to the caller.
    QVERIFY(m_App->GetDatabaseList(userName, password).isEmpty());
}

void TestSignIn::databaseListIsOneAttempt()
{
    // The next GetDatabases call fails once.
    QVERIFY(m_Service.injectFault(QStringLiteral("GetDatabases fail 1")));
    QVERIFY(m_App->GetDatabaseList(DevService::demoUserName(), DevService::demoPassword()).isEmpty());
    // No retry was scheduled, so no wait was recorded.
    QVERIFY(m_Waits.isEmpty());
    // The failed call keeps the names of the last answer.
    QCOMPARE(m_App->m_ListedDatabaseNames, (QStringList{"DemoValley", "DemoCoast"}));
    // The fault was used up by that single call.
    QCOMPARE(m_App->GetDatabaseList(DevService::demoUserName(), DevService::demoPassword()).size(), 2);
}

void TestSignIn::databaseListReadsPairs_data()
{
    QTest::addColumn<QByteArray>("strings");
    QTest::addColumn<DatabaseMap>("expected");
    QTest::newRow("pairs") << QByteArray("<string>1</string><string>Alpha</string><string>7</string><string>Beta</string>")
                           << DatabaseMap{{"1", "Alpha"}, {"7", "Beta"}};
    // A repeated id keeps the later name.
    QTest::newRow("same id twice")
        << QByteArray("<string>1</string><string>Alpha</string><string>1</string><string>Gamma</string>")
        << DatabaseMap{{"1", "Gamma"}};
    // A trailing id with no name after it is dropped.
    QTest::newRow("id without a name")
        << QByteArray("<string>1</string><string>Alpha</string><string>7</string>") << DatabaseMap{{"1", "Alpha"}};
    QTest::newRow("empty array") << QByteArray() << DatabaseMap();
    // The UTF-8 bytes of the answer are decoded into the name.
    QTest::newRow("UTF-8 names") << QByteArray("<string>4</string><string>K\xc3\xb6ln</string>")
                                 << DatabaseMap{{"4", QStringLiteral("K\u00f6ln")}};
}

void TestSignIn::databaseListReadsPairs()
{
    QFETCH(QByteArray, strings);
    QFETCH(DatabaseMap, expected);
    RecordingHttpServer server;
    server.setDefaultAnswer(SoapEnvelope::answer("<GetDatabasesResponse xmlns=\"" + SoapEnvelope::serviceNamespace()
                                                 + "\"><GetDatabasesResult>" + strings
                                                 + "</GetDatabasesResult></GetDatabasesResponse>"));
    // Points the shared proxy at the loopback server for this one call.
    ServiceProxies::configure(g_ServiceProxy, server.url());
    const DatabaseMap databases = m_App->GetDatabaseList(QStringLiteral("dana"), QStringLiteral("pw"));
    // Restored before any comparison, because a failing QCOMPARE returns at once and would leave
    // the proxy on a server that is about to close.
    ServiceProxies::configure(g_ServiceProxy, g_ServiceEndpoint);
    QCOMPARE(databases, expected);
    // Exactly one request, so the list is read from a single answer with no retry.
    QCOMPARE(server.requests().size(), 1);
}

void TestSignIn::switchToAnotherDatabase()
{
    // Collects every prompt shown during the switch; a successful switch must show none.
    PromptRecorder prompts;
    const int linesBefore = usageLines().size();
    // Switches to database 3, project 2: the name, ids and user row are taken from the second demo
    // database.
    m_App->SwitchProject(3, 2);
    QVERIFY(prompts.messages.isEmpty());
    const UserData& user = *m_App->m_UserData;
    QCOMPARE(QString::fromStdString(m_App->m_DatabaseName), QStringLiteral("DemoCoast"));
    QCOMPARE(user.m_DatabaseID, 3);
    QCOMPARE(user.m_ProjectID, 2);
    // The user id is replaced by the user's id in the new database, while name and organization
    // come out the same because that row matches.
    QCOMPARE(user.m_UserID, 5);
    QCOMPARE(user.m_FullName, QStringLiteral("Dana Demo"));
    QCOMPARE(user.m_UserName, DevService::demoUserName());
    QCOMPARE(user.m_OrganizationID, 1);
    // Roles of the new database are appended after the existing ones, in the order shown.
    QCOMPARE(user.m_RoleIDs, (QList<int>{11, 14, 15, 16, 17, 19, 21, 18}));
    // The service keeps a stored form of the password; the record keeps the password itself, so
    // that the next credential block still signs in.
    QCOMPARE(user.m_Password, DevService::demoPassword());
    // The kept password still passes GetDatabaseList after the switch.
    QCOMPARE(m_App->GetDatabaseList(user.m_UserName, user.m_Password).size(), 2);
    // The project data of the new database were loaded.
    QVERIFY(m_App->m_AccessibleWellIDs);

    const QStringList lines = usageLines();
    // One log line per switch, written under the new user id and database.
    QCOMPARE(lines.size(), linesBefore + 1);
    QCOMPARE(lines.last(), QStringLiteral("5\tDemoCoast\tQVX: GAppData::SwitchProject-> switched to databaseID: 3; "
                                          "ProjectID: 2"));
}

void TestSignIn::switchWithinTheDatabaseAsksNothing()
{
    PromptRecorder prompts;
    // Roles are emptied so that any role reading during this switch would show up.
    m_App->m_UserData->m_RoleIDs.clear();
    m_App->SwitchProject(2, 7);
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(m_App->m_UserData->m_ProjectID, 7);
    QCOMPARE(m_App->m_UserData->m_UserID, 1);
    // No user row and no roles were read.
    QVERIFY(m_App->m_UserData->m_RoleIDs.isEmpty());
    // Neither the database name lookup nor the user query reached the service for a switch within
    // the same database.
    QVERIFY(m_Service.operationsReceiving(QStringLiteral("Use Quorvel; select [name] from [database] where "
                                                         "[databaseid] = 2")).isEmpty());
    QVERIFY(m_Service
                .operationsReceiving(userQuery(QStringLiteral("DemoValley"), DevService::demoUserName(),
                                               DevService::demoPassword()))
                .isEmpty());
    // The switch is still logged, under the unchanged user id 1.
    QCOMPARE(usageLines().last(),
             QStringLiteral("1\tDemoValley\tQVX: GAppData::SwitchProject-> switched to databaseID: 2; ProjectID: 7"));
}

void TestSignIn::refusedSwitchChangesNothing_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("databaseID");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<bool>("userQuerySent");
    // The viewer exists in the main database only.
    QTest::newRow("user unknown there") << "viewer" << "viewer-pass" << 3 << QStringList{"DemoValley", "DemoCoast"}
                                        << true;
    QTest::newRow("password not accepted") << DevService::demoUserName() << "wrong" << 3
                                           << QStringList{"DemoValley", "DemoCoast"} << true;
    // A database the service did not list for the user is not named in any SQL text.
    QTest::newRow("database not listed") << DevService::demoUserName() << DevService::demoPassword() << 3
                                         << QStringList{"DemoValley"} << false;
    QTest::newRow("retired database") << DevService::demoUserName() << DevService::demoPassword() << 4
                                      << QStringList{"DemoValley", "DemoCoast"} << false;
    QTest::newRow("unknown database") << DevService::demoUserName() << DevService::demoPassword() << 99
                                      << QStringList{"DemoValley", "DemoCoast"} << false;
}

void TestSignIn::refusedSwitchChangesNothing()
{
    QFETCH(QString, userName);
    QFETCH(QString, password);
    QFETCH(int, databaseID);
    QFETCH(QStringList, listed);
    QFETCH(bool, userQuerySent);
    m_App->m_UserData->m_UserName = userName;
    m_App->m_UserData->m_Password = password;
    // Replaces the list of databases the service is taken to have named for this user.
    m_App->m_ListedDatabaseNames = listed;
    // Sentinels: a reload of project data would overwrite the host and replace the well id list.
    m_App->m_GeocodingHost = QStringLiteral("untouched");
    QList<int>* wells = m_App->m_AccessibleWellIDs;
    const int linesBefore = usageLines().size();
    // Ids other than 3 use DemoRetired for the query text; for 99 that text is only counted, and
    // it must stay unchanged because no query is expected.
    const QString database = databaseID == 3 ? QStringLiteral("DemoCoast") : QStringLiteral("DemoRetired");
    // Counted before the switch, since earlier tests may have sent the same text.
    const int queriesBefore = m_Service.operationsReceiving(userQuery(database, userName, password)).size();
    PromptRecorder prompts;

    m_App->SwitchProject(databaseID, 5);

    // Exactly one prompt, the refusal warning.
    QCOMPARE(prompts.texts(), QStringList{RefusedText});
    QCOMPARE(prompts.messages.first().title, QStringLiteral("Quorvel Explorer"));
    QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Warning);
    const UserData& user = *m_App->m_UserData;
    QCOMPARE(QString::fromStdString(m_App->m_DatabaseName), QStringLiteral("DemoValley"));
    QCOMPARE(user.m_DatabaseID, 2);
    QCOMPARE(user.m_ProjectID, 1);
    QCOMPARE(user.m_UserID, 1);
    // The user name stays as this test set it; a refusal does not restore the earlier one.
    QCOMPARE(user.m_UserName, userName);
    QCOMPARE(user.m_RoleIDs, (QList<int>{11, 14, 15, 16, 17, 19}));
    // The project data were not reloaded and no switch was logged.
    QCOMPARE(m_App->m_GeocodingHost, QStringLiteral("untouched"));
    // Compared as a pointer: the same list object means nothing was reloaded.
    QCOMPARE(m_App->m_AccessibleWellIDs, wells);
    QCOMPARE(usageLines().size(), linesBefore);
    QCOMPARE(m_Service.operationsReceiving(userQuery(database, userName, password)).size(),
             queriesBefore + (userQuerySent ? 1 : 0));
}

void TestSignIn::emptyValueKeepsItsPlace()
{
    // An empty first name tests that the fields of the user row are read by position.
    QVERIFY(SqliteFile::exec(coast(), QStringLiteral("update [User] set FirstName = '' where UserId = 5")));
    PromptRecorder prompts;
    m_App->SwitchProject(3, 1);
    // Put back before the comparisons, because the database file keeps the edit for later tests
    // and a failing QCOMPARE would skip this line.
    QVERIFY(SqliteFile::exec(coast(), QStringLiteral("update [User] set FirstName = 'Dana' where UserId = 5")));
    QVERIFY(prompts.messages.isEmpty());
    const UserData& user = *m_App->m_UserData;
    QCOMPARE(user.m_UserID, 5);
    // The full name is first name, a space, then last name; the empty first name leaves only the
    // leading space.
    QCOMPARE(user.m_FullName, QStringLiteral(" Demo"));
    QCOMPARE(user.m_UserName, DevService::demoUserName());
    QCOMPARE(user.m_OrganizationID, 1);
}

void TestSignIn::quotesInTheSignInStayInTheirLiterals()
{
    // A user whose name and password hold quotes, with the password stored as is.
    QVERIFY(SqliteFile::exec(coast(), QStringLiteral(
        "insert into [User] (UserId, FirstName, LastName, UserName, [Password], OrganizationID, UnitSystemID,"
        " IsAuthorized) values (40, 'Ciaran', 'O''Brien', 'o''brien', 'it''s '' or ''1''=''1', 2, 1, 1);"
        "insert into userInRole (UserID, UserRoleID) values (40, 11)")));
    // Set raw; the switch itself must double the quotes inside its SQL literals.
    m_App->m_UserData->m_UserName = QStringLiteral("o'brien");
    m_App->m_UserData->m_Password = QStringLiteral("it's ' or '1'='1");
    PromptRecorder prompts;
    m_App->SwitchProject(3, 1);
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(m_App->m_UserData->m_UserID, 40);
    QCOMPARE(m_App->m_UserData->m_FullName, QStringLiteral("Ciaran O'Brien"));
    QCOMPARE(m_App->m_UserData->m_RoleIDs, QList<int>{11});
    // The text with doubled quotes reached the service in exactly one operation, named as shown.
    QCOMPARE(m_Service.operationsReceiving(userQuery(QStringLiteral("DemoCoast"), QStringLiteral("o''brien"),
                                                     QStringLiteral("it''s '' or ''1''=''1"))),
             QStringList{"getContentClearCode"});

    // A wrong password with a quote is still refused, not read as SQL.
    signInToValley();
    m_App->m_UserData->m_UserName = QStringLiteral("o'brien");
    m_App->m_UserData->m_Password = QStringLiteral("x' or '1'='1");
    m_App->SwitchProject(3, 1);
    QCOMPARE(prompts.texts(), QStringList{RefusedText});
    // The refused switch leaves the user id of the main database.
    QCOMPARE(m_App->m_UserData->m_UserID, 1);
}

QTEST_MAIN(TestSignIn)
#include "tst_signin.moc"
