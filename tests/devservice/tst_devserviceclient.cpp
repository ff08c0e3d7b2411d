// The local data service through the program's own client: the generated
// proxy talking SOAP over loopback to a devservice process started on a
// fresh copy of the demo databases.
#include "support/DevService.h"
#include "support/GzipBytes.h"

#include "app/ContentScrambler.h"
#include "service/ServicePageReader.h"
#include "service/ServiceProxies.h"
#include "service/ServiceSettings.h"

#include "soapDataService2SoapProxy.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QPoint>
#include <QTest>

#include <sqlite3.h>

namespace {

// A byte block over the bytes (which must outlive the request).
xsd__base64Binary blockOf(QByteArray& bytes)
{
    // The block borrows the array's buffer instead of copying it, so anything that reallocates or
    // frees bytes before the call is sent leaves the request pointing at stale memory.
    xsd__base64Binary block;
    block.__ptr = reinterpret_cast<unsigned char*>(bytes.data());
    block.__size = bytes.size();
    return block;
}

// Copies the block's bytes into a new array. A missing block gives a null QByteArray, which
// faultOmitsTheResult checks with isNull() to tell an omitted page from a page that came back
// empty.
QByteArray bytesOf(const xsd__base64Binary* block)
{
    return block ? QByteArray(reinterpret_cast<const char*>(block->__ptr), block->__size) : QByteArray();
}

// Keeps the service's order. A null list gives an empty QStringList, so an omitted result and a
// result with no rows read the same to callers.
QStringList stringsOf(const ns1__ArrayOfString* list)
{
    QStringList out;
    if (list) {
        for (const std::string& s : list->string)
            out.append(QString::fromStdString(s));
    }
    return out;
}

// Rows of a database file of the running copy, read with plain SQLite.
QList<QVariantList> rawRows(const QString& file, const QString& sql)
{
    // Reads the service's files directly, opened read-only, so tests can check what the service
    // answered against what is stored. If the statement does not prepare, the result is simply no
    // rows.
    QList<QVariantList> rows;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QVariantList row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                // Each column is mapped by its storage type, so a NULL stays an invalid QVariant
                // and is not turned into empty text. The null-tracking comparison in
                // levelPagesDecodeToTheStoredRecords depends on this.
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_NULL:
                    row << QVariant();
                    break;
                case SQLITE_INTEGER:
                    // Integers are taken as 32-bit values, matching the qint32 fields of
                    // LevelRecord they are compared with.
                    row << sqlite3_column_int(stmt, c);
                    break;
                case SQLITE_FLOAT:
                    row << sqlite3_column_double(stmt, c);
                    break;
                default:
                    // Text and any other storage type are decoded as UTF-8 text.
                    row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
                }
            }
            rows << row;
        }
    }
    // Both calls run even when open or prepare failed; finalize is given a statement that may
    // still be null.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// One decoded groundwater-level record of a page.
struct LevelRecord
{
    // The fields are declared in the order readLevel takes them from the page. time holds
    // milliseconds since a fixed UTC origin, as a double, which is how
    // levelPagesDecodeToTheStoredRecords compares it.
    qint32 isEdd = 0, activity = 0, auxCode = 0, dubious = 0;
    double elevation = 0, depth = 0, time = 0;
    qint32 id = 0;
    QByteArray tracking, comments;
    qint32 verticalDatum = 0;
    double auxValue = 0;
    qint32 provider = 0;
};

// The wire order is fixed: four int32, three doubles, the int32 id, two byte arrays, an int32, a
// double and an int32. The same order appears in the SELECT of the stored-row check. Reading one
// field out of order shifts every later field and record of the page.
LevelRecord readLevel(ServicePageReader& in)
{
    LevelRecord r;
    r.isEdd = in.readInt32();
    r.activity = in.readInt32();
    r.auxCode = in.readInt32();
    r.dubious = in.readInt32();
    r.elevation = in.readDouble();
    r.depth = in.readDouble();
    r.time = in.readDouble();
    r.id = in.readInt32();
    r.tracking = in.readBytes();
    r.comments = in.readBytes();
    r.verticalDatum = in.readInt32();
    r.auxValue = in.readDouble();
    r.provider = in.readInt32();
    return r;
}

} // namespace

// The service process and its account live for the whole run. Each test gets its own proxy from
// init, so proxy settings changed by one test do not reach the next.
class TestDevServiceClient : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void demoAccountIsTheProgramsDefault();
    void wrongServiceAccountIsRefused_data();
    void wrongServiceAccountIsRefused();
    void releaseInfo();
    void databasesOfAUser_data();
    void databasesOfAUser();
    void projectsAndTheirCount();
    void scrambledSelectOneAnswersOne();
    void adaptedSql_data();
    void adaptedSql();
    void sqlErrorIsAFault();
    void commandThroughTheUtf8Path();
    void usageLogIsStored();
    void levelPagesDecodeToTheStoredRecords();
    void emptyWellGivesAnEmptyPage();
    void levelPagesAreSlicesOfTheSeries_data();
    void levelPagesAreSlicesOfTheSeries();
    void levelPageFollowsAChangeBetweenPages();
    void faultFailsTheNextCalls();
    void faultOmitsTheResult();
    void faultTruncatesThePage();
    void faultCutsARecordShort();
    void faultAnswersInSoap11();
    void faultDelaysTheAnswer();
    void fileDownloadInChunks();
    void pathsOutsideTheStoreAreRefused_data();
    void pathsOutsideTheStoreAreRefused();
    void removeFileInsideTheStore();
    void otherPathsAreNotServed();

private:
    // Points the four common request fields at the fixture's members rather than copying them. The
    // members must outlive the call. Tests may overwrite single pointers after this call, as the
    // wrong-account test does, and UserID is always 1 here.
    template <typename Request>
    void credentials(Request& request)
    {
        request.UserName = &m_Account;
        request.Password = &m_Password;
        request.UserID = 1;
        request.databaseName = &m_Database;
    }
    // getContent with the SQL scrambled, or getContentClearCode in clear;
    // the rows, or "error" alone when the call failed.
    QStringList query(const QString& sql, int nValues, bool clear = false);
    // Gives -1 when the call fails, so a failure stays distinct from an empty well's 0.
    int levelCount(int wellID);
    // Returns the page still gzip-compressed. When rc is given, it receives the call's SOAP code
    // even when the result is omitted.
    QByteArray levelPage(int wellID, int start, int size, int* rc = nullptr);
    // The decoded records of one page.
    QList<LevelRecord> levelRecords(int wellID, int start, int size);

    // Started once in initTestCase. Its account, password and pass phrase are copied into the
    // members below.
    DevService m_Service;
    std::unique_ptr<DataService2SoapProxy> m_Proxy;
    // The request structures hold pointers to these strings, so they stay members for as long as
    // any request uses them.
    std::string m_Account, m_Password, m_Database = "DemoValley";
    // The key for ContentScrambler::scramble on every scrambled request. The clear paths do not
    // use it.
    QString m_PassPhrase;
};

// Runs once before all tests. If the service does not start, its error text becomes the failure
// message, and every later test would be talking to nothing.
void TestDevServiceClient::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    m_Account = m_Service.account().toStdString();
    m_Password = m_Service.password().toStdString();
    m_PassPhrase = m_Service.passPhrase();
    QVERIFY(!m_Account.empty() && !m_Password.empty() && !m_PassPhrase.isEmpty());
}

void TestDevServiceClient::init()
{
    // A new proxy for each test means a changed endpoint, receive timeout or SOAP version cannot
    // carry over from an earlier test.
    m_Proxy = std::make_unique<DataService2SoapProxy>();
    ServiceProxies::configure(*m_Proxy, m_Service.endpoint());
    // Sends the "clear" command before every test, so the fault tests start with only the fault
    // they set themselves. If the service rejects the command, the test fails here.
    QVERIFY(m_Service.injectFault("clear"));
}

void TestDevServiceClient::cleanup()
{
    // init builds the next proxy, so nothing keeps the old one alive between tests.
    m_Proxy.reset();
}

// On the scrambled path, the scrambled text goes as Latin-1 bytes; on the clear path, the SQL goes
// as plain UTF-8. bytes is a local that outlives the call, which the borrowed block needs.
QStringList TestDevServiceClient::query(const QString& sql, int nValues, bool clear)
{
    QByteArray bytes = clear ? sql.toUtf8() : ContentScrambler::latin1Bytes(ContentScrambler::scramble(sql, m_PassPhrase));
    xsd__base64Binary content = blockOf(bytes);
    int rc = SOAP_OK;
    QStringList rows;
    if (clear) {
        _ns1__getContentClearCode request;
        request.content = &content;
        request.nValues = nValues;
        credentials(request);
        _ns1__getContentClearCodeResponse response;
        rc = m_Proxy->getContentClearCode(&request, response);
        rows = stringsOf(response.getContentClearCodeResult);
    } else {
        _ns1__getContent request;
        request.content = &content;
        request.nValues = nValues;
        credentials(request);
        _ns1__getContentResponse response;
        rc = m_Proxy->getContent(&request, response);
        rows = stringsOf(response.getContentResult);
    }
    // Any non-OK code, including a timeout or a refused endpoint, collapses to the single row
    // "error". An OK call whose result is missing gives an empty list instead.
    return rc == SOAP_OK ? rows : QStringList{QStringLiteral("error")};
}

// After restoring defaults, the program's own settings must equal what the started service
// reports. An unconfigured client therefore authenticates without setup.
void TestDevServiceClient::demoAccountIsTheProgramsDefault()
{
    // A program without configuration reaches a fresh service.
    ServiceSettings::restoreDefaults();
    QCOMPARE(ServiceSettings::account(), m_Account);
    QCOMPARE(ServiceSettings::password(), m_Password);
    QCOMPARE(ServiceSettings::passPhrase(), m_PassPhrase);
}

// Placeholders in the rows: an empty cell means "use the correct value" and "-" means "send an
// empty string". So "wrong password" keeps the real account, "wrong account" keeps the real
// password, and "empty account" sends both empty.
void TestDevServiceClient::wrongServiceAccountIsRefused_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::newRow("wrong password") << "" << "not-the-password";
    QTest::newRow("wrong account") << "someone-else" << "";
    QTest::newRow("empty account") << "-" << "-";
}

void TestDevServiceClient::wrongServiceAccountIsRefused()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    // Resolves the placeholders described in the data function, for example "" becomes m_Account
    // and "-" becomes an empty std::string.
    std::string account = user.isEmpty() ? m_Account : user == "-" ? std::string() : user.toStdString();
    std::string secret = password.isEmpty() ? m_Password : password == "-" ? std::string() : password.toStdString();

    // The SQL is valid and correctly scrambled, so the only thing that can cause a refusal is the
    // account.
    QByteArray sql = ContentScrambler::latin1Bytes(ContentScrambler::scramble("select 1", m_PassPhrase));
    xsd__base64Binary content = blockOf(sql);
    _ns1__getContent request;
    request.content = &content;
    request.nValues = 1;
    credentials(request);
    // Overrides the fields credentials() just set, so only the account and secret under test reach
    // the service.
    request.UserName = &account;
    request.Password = &secret;
    _ns1__getContentResponse response;
    QVERIFY(m_Proxy->getContent(&request, response) != SOAP_OK);
    // A refused call must also leave no result behind, not a partial one.
    QVERIFY(!response.getContentResult);

    // The same account is tried on the record-count and flow-network operations, so the refusal is
    // checked on more than one operation.
    _ns1__GetNumberofGWLRecords count;
    credentials(count);
    count.UserName = &account;
    count.Password = &secret;
    count.wellID = 1;
    _ns1__GetNumberofGWLRecordsResponse countResponse;
    QVERIFY(m_Proxy->GetNumberofGWLRecords(&count, countResponse) != SOAP_OK);

    std::string stations = "1,5";
    _ns1__GetFlowNetwork network;
    credentials(network);
    network.UserName = &account;
    network.Password = &secret;
    network.SWStationIDs = &stations;
    _ns1__GetFlowNetworkResponse networkResponse;
    QVERIFY(m_Proxy->GetFlowNetwork(&network, networkResponse) != SOAP_OK);
    QVERIFY(!networkResponse.GetFlowNetworkResult);

    // The credential block carries the account itself.
    QByteArray block = ContentScrambler::latin1Bytes(ContentScrambler::scramble(
        QStringList{QString::fromStdString(account), QString::fromStdString(secret), DevService::demoUserName(),
                    DevService::demoPassword(), "QVX"}
            .join('\t'),
        m_PassPhrase));
    // The block is tab-joined in this order: service account, service secret, user name, user
    // password, then QVX. The demo user here is valid, so only the service account can cause the
    // refusal.
    xsd__base64Binary blockContent = blockOf(block);
    _ns1__GetDatabases databases;
    databases.content = &blockContent;
    _ns1__GetDatabasesResponse databasesResponse;
    QVERIFY(m_Proxy->GetDatabases(&databases, databasesResponse) != SOAP_OK);
}

void TestDevServiceClient::releaseInfo()
{
    // This operation is called at start-up, before a database is chosen, hence the null database
    // name on the next lines.
    _ns1__GetLastQuorvelGUIReleaseInfo request;
    credentials(request);
    request.databaseName = nullptr; // start-up sends no database name
    _ns1__GetLastQuorvelGUIReleaseInfoResponse response;
    QCOMPARE(m_Proxy->GetLastQuorvelGUIReleaseInfo(&request, response), SOAP_OK);
    QVERIFY(response.GetLastQuorvelGUIReleaseInfoResult);
    const ns1__QuorvelGUIReleaseInfo& info = *response.GetLastQuorvelGUIReleaseInfoResult;
    // The newest release is the program's own version, so no update is offered.
    QCOMPARE(QStringLiteral("%1.%2.%3").arg(info.MajorVersion).arg(info.MinorVersion).arg(info.Build),
             QStringLiteral(QUORVEL_VERSION));
    // ReleaseDateTime is read as seconds since the Unix epoch, in UTC.
    QCOMPARE(QDateTime::fromSecsSinceEpoch(info.ReleaseDateTime, Qt::UTC), QDateTime(QDate(2025, 1, 15), QTime(12, 0), Qt::UTC));
}

// Expected lists alternate database id and name. An unauthorised, unknown or mistyped user expects
// an empty list; the wrong password differs from the real one only by a trailing space.
void TestDevServiceClient::databasesOfAUser_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("demo user") << DevService::demoUserName() << DevService::demoPassword()
                               << QStringList{"2", "DemoValley", "3", "DemoCoast"};
    QTest::newRow("user of one database") << "viewer" << "viewer-pass" << QStringList{"2", "DemoValley"};
    QTest::newRow("user no longer authorised") << "former" << "former-pass" << QStringList{};
    QTest::newRow("wrong password") << DevService::demoUserName() << "valley-demo " << QStringList{};
    QTest::newRow("unknown user") << "nobody" << "valley-demo" << QStringList{};
    // %HASH% is replaced at run time by the hash stored for user 1. This row checks that sending
    // the stored hash does not log in.
    QTest::newRow("stored hash as password") << DevService::demoUserName() << "%HASH%" << QStringList{};
}

void TestDevServiceClient::databasesOfAUser()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QStringList, expected);
    // Fetches the stored password of user 1 straight from the file, with plain SQLite.
    if (password == "%HASH%") {
        const auto stored = rawRows(m_Service.databaseFile("DemoValley"), "select Password from [User] where UserId = 1");
        QCOMPARE(stored.size(), 1);
        password = stored.first().first().toString();
        // Confirms the stored value really is a pbkdf2 hash, so the row tests the hash and not a
        // plaintext password.
        QVERIFY(password.startsWith("pbkdf2-sha256$"));
    }
    const QString line = QStringList{QString::fromStdString(m_Account), QString::fromStdString(m_Password), user,
                                     password, "QVX"}
                             .join('\t');
    QByteArray block = ContentScrambler::latin1Bytes(ContentScrambler::scramble(line, m_PassPhrase));
    xsd__base64Binary content = blockOf(block);
    _ns1__GetDatabases request;
    request.content = &content;
    _ns1__GetDatabasesResponse response;
    // A refused user still gets SOAP_OK with an empty list. A wrong service account, by contrast,
    // fails the whole call.
    QCOMPARE(m_Proxy->GetDatabases(&request, response), SOAP_OK);
    QVERIFY(response.GetDatabasesResult);
    QCOMPARE(stringsOf(response.GetDatabasesResult), expected);
}

// The fields are set by hand rather than through credentials(), with the same values. The count
// and the list must agree, and there must be three projects in order.
void TestDevServiceClient::projectsAndTheirCount()
{
    _ns1__GetNumberOfProjects countRequest;
    countRequest.databaseName = &m_Database;
    countRequest.UserName = &m_Account;
    countRequest.Password = &m_Password;
    countRequest.UserID = 1;
    _ns1__GetNumberOfProjectsResponse countResponse;
    QCOMPARE(m_Proxy->GetNumberOfProjects(&countRequest, countResponse), SOAP_OK);

    _ns1__GetProjects request;
    request.databaseName = &m_Database;
    request.UserName = &m_Account;
    request.Password = &m_Password;
    request.UserID = 1;
    _ns1__GetProjectsResponse response;
    QCOMPARE(m_Proxy->GetProjects(&request, response), SOAP_OK);
    QVERIFY(response.GetProjectsResult);
    const auto& projects = response.GetProjectsResult->Project;
    QCOMPARE(static_cast<int>(projects.size()), countResponse.GetNumberOfProjectsResult);
    QCOMPARE(static_cast<int>(projects.size()), 3);
    const ns1__Project& valley = *projects[0];
    QCOMPARE(valley.ProjectID, 1);
    QCOMPARE(QString::fromStdString(*valley.Name), QStringLiteral("Sacramento Valley Demo"));
    QCOMPARE(valley.CoordinateSystemID, 2);
    QCOMPARE(valley.isActive, 1);
    // UTM zone 10 metres around the Sacramento Valley.
    QVERIFY(valley.xmin > 550000 && valley.xmax < 680000 && valley.xmin < valley.xmax);
    QVERIFY(valley.ymin > 4200000 && valley.ymax < 4420000 && valley.ymin < valley.ymax);
    // The third project is the inactive one, yet it is still listed.
    QCOMPARE(projects[2]->isActive, 0);

    // Another user sees only the project he belongs to.
    countRequest.UserID = 2;
    QCOMPARE(m_Proxy->GetNumberOfProjects(&countRequest, countResponse), SOAP_OK);
    QCOMPARE(countResponse.GetNumberOfProjectsResult, 1);
    std::string unknown = "NoSuchDatabase";
    countRequest.databaseName = &unknown;
    // An unknown database fails the call rather than counting zero projects.
    QVERIFY(m_Proxy->GetNumberOfProjects(&countRequest, countResponse) != SOAP_OK);
}

void TestDevServiceClient::scrambledSelectOneAnswersOne()
{
    // The same SQL through both paths must give the same single value.
    QCOMPARE(query("select 1", 1), QStringList{"1"});
    QCOMPARE(query("select 1", 1, true), QStringList{"1"});
}

// The SQL is written with Use prefixes, bracketed and three-part names, top, + for text, table
// variables, convert and cast, while the files behind it are SQLite. Multi-column rows come back
// tab-joined, and nValues is their column count.
void TestDevServiceClient::adaptedSql_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("nValues");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("Use prefix, bracketed names")
        << "Use Quorvel; select [name] from [database] where [databaseid] = 2" << 1 << QStringList{"DemoValley"};
    QTest::newRow("three-part names, password column")
        << "Use Quorvel; select userid from DemoValley.[dbo].[user] where [password] = 'valley-demo' and "
           "[username] = 'demo'"
        << 1 << QStringList{"1"};
    QTest::newRow("three-part names in a join")
        << "Use Quorvel; select distinct p.projectid from DemoValley.[dbo].ProjectUser as pu, "
           "DemoValley.[dbo].Project as p where p.IsActive = 1 and pu.ProjectID = p.ProjectID and  UserID = 1"
        << 1 << QStringList{"1", "2"};
    QTest::newRow("use of the project database, user row")
        << "use DemoValley; Select UserId, FirstName, LastName, UserName, OrganizationID from [User] where "
           "IsAuthorized = 1 and UserName = 'demo' and [Password] = 'valley-demo'"
        << 5 << QStringList{"1\tDana\tDemo\tdemo\t1"};
    // Names are zero-padded, as SV-001 shows. The right row below takes the last three characters,
    // so WellID 12 gives "012".
    QTest::newRow("top") << "select top 3 WellName from Well order by WellID" << 1
                         << QStringList{"SV-001", "SV-002", "SV-003"};
    QTest::newRow("plus joins texts")
        << "select c.CountyID, (c.Name + ', ' + s.Abbreviation) as [Name] from County as c, State as s where "
           "s.StateID = c.stateid and c.CountyID = 6"
        << 2 << QStringList{"6\tColusa, CA"};
    QTest::newRow("plus joins two text columns")
        << "select rft.Path + rf.StoredFileName from ReferenceFile as rf, ReferenceFileType as rft where "
           "rf.FileTypeID = rft.FileTypeID and rf.ReferenceFileID = 1"
        << 1 << QStringList{"Symbols/circle_blue.png"};
    QTest::newRow("table variable")
        << "DECLARE @t table (WellId int)  INSERT INTO @t (WellId) VALUES('2')  INSERT INTO @t (WellId) VALUES('5') "
           " Select well.WellName from well INNER JOIN @t ON [@t].WellId = well.WellId order by well.WellId"
        << 1 << QStringList{"SV-002", "SV-005"};
    QTest::newRow(";WITH, row_number, cast, left")
        << ";WITH result as (SELECT row_number() over (order by w.WellId) as RN, w.WellId, (w.WellName + '~~' + "
           "cast(ws.longitude as varchar(15)) + '~~' + cast(ws.Latitude as varchar(15))) as WN from Well as w, "
           "WellSite as ws where w.WellSiteID = ws.WellSiteID) select RN, left(WN, 8) from result where RN between 4 "
           "and 5"
        << 2 << QStringList{"4\tSV-004~~", "5\tSV-005~~"};
    QTest::newRow("right") << "select right(WellName, 3) from Well where WellID = 12" << 1 << QStringList{"012"};
    // Stored times are read elsewhere in this file as yyyy-MM-dd HH:mm:ss text, so this
    // month/day/year literal has to be compared as a date.
    QTest::newRow("date literal compared as a date")
        << "select count(*) from GroundwaterElevation where WellRefPointID = 7 and MeasurementDateTime >= "
           "'01/01/2024 00:00:00'"
        << 1 << QStringList{"366"};
    // Dates come back as month/day/year with no leading zeros and a 12-hour clock with AM/PM. The
    // date-time row below uses the same form.
    QTest::newRow("convert, cast, coalesce on another database")
        << "Use Climate; select MIN(Convert(date, CAST([MONTH] as varchar(2)) + '/' + CAST(coalesce([Day], 1) as "
           "varchar(2)) + '/' + CAST([YEAR] as varchar(4)),101)) from [Data] where StationID = 1 and DataTypeID = 1"
        << 1 << QStringList{"1/1/2020 12:00:00 AM"};
    QTest::newRow("lower-case use of geotracker3")
        << "use geotracker3; select Valid_Value, Value_description from EnviroStorLookup where Table_Name = "
           "'Sites' and Field_Name = 'POTENTIAL_COC'"
        << 2 << QStringList{"LEAD\tLead", "MTBE\tMethyl tert-butyl ether (MTBE)", "PCE\tTetrachloroethylene (PCE)"};
    QTest::newRow("date-time form") << "SELECT LastUpdate from TableStatus where TableName = 'Well'" << 1
                                    << QStringList{"12/31/2024 6:00:00 PM"};
    // A NULL column gives an empty field after the tab, not the word NULL.
    QTest::newRow("NULL as an empty text") << "select WellID, LastUpdateGWP from Well where WellID = 1" << 2
                                           << QStringList{"1\t"};
}

void TestDevServiceClient::adaptedSql()
{
    QFETCH(QString, sql);
    QFETCH(int, nValues);
    QFETCH(QStringList, expected);
    // Rows with SQL longer than 100 characters take the clear path and shorter ones the scrambled
    // path, so both are exercised. For example, the right(WellName, 3) query is short and goes
    // scrambled, while the table-variable query goes clear.
    QCOMPARE(query(sql, nValues, sql.size() > 100), expected);
}

void TestDevServiceClient::sqlErrorIsAFault()
{
    QCOMPARE(query("select nothing from nowhere", 1), QStringList{"error"});
    // A delete through getContent also faults. The count of 300 that follows shows the rows are
    // still there.
    QCOMPARE(query("delete from Well", 1), QStringList{"error"});
    QCOMPARE(query("select count(*) from Well", 1), QStringList{"300"});
}

void TestDevServiceClient::commandThroughTheUtf8Path()
{
    // Unlike query(), the scrambled text is encoded as UTF-8, so characters outside Latin-1 reach
    // the service intact. The lambda returns the SOAP code and hands back the result through the
    // out-parameter.
    auto execute = [this](const QString& sql, ns1__executionResult** result) {
        QByteArray bytes = ContentScrambler::scramble(sql, m_PassPhrase).toUtf8();
        xsd__base64Binary content = blockOf(bytes);
        _ns1__ExecuteNonQuery3UTF request;
        request.content = &content;
        credentials(request);
        _ns1__ExecuteNonQuery3UTFResponse response;
        const int rc = m_Proxy->ExecuteNonQuery3UTF(&request, response);
        *result = response.ExecuteNonQuery3UTFResult;
        return rc;
    };
    ns1__executionResult* result = nullptr;
    QCOMPARE(execute(QStringLiteral("update Well set WellName = 'SV-003 \u00e9t\u00e9' where WellID = 3"), &result), SOAP_OK);
    QVERIFY(result);
    QVERIFY2(result->successful, result->errorMessage ? result->errorMessage->c_str() : "");
    QCOMPARE(result->numberOfRowAffected, 1);
    // Reads the name back in clear to check that the accented text was stored unchanged.
    QCOMPARE(query("select WellName from Well where WellID = 3", 1, true), QStringList{"SV-003 \u00e9t\u00e9"});

    // A failing statement still gets SOAP_OK. The failure is carried in successful and
    // errorMessage, unlike getContent, which faults.
    QCOMPARE(execute("update Well set NoSuchColumn = 1", &result), SOAP_OK);
    QVERIFY(result);
    QVERIFY(!result->successful);
    QVERIFY(result->errorMessage && !result->errorMessage->empty());
}

// The extended call stores the computer name and address. The plain one leaves them empty, which
// shows up as two empty tab fields. Both rows take DatabaseName from the request's databaseName.
void TestDevServiceClient::usageLogIsStored()
{
    std::string line = "QVX: XStationFolder::AddXItem";
    std::string computer = "demo-host";
    std::string address = "02:00:00:00:00:01";
    _ns1__StoreRunTimeLogEx request;
    credentials(request);
    request.logMessage = &line;
    request.clientComputerName = &computer;
    request.clientComputerIP = &address;
    _ns1__StoreRunTimeLogExResponse response;
    QCOMPARE(m_Proxy->StoreRunTimeLogEx(&request, response), SOAP_OK);

    std::string error = "QVX: something failed";
    _ns1__StoreRunTimeLog plain;
    credentials(plain);
    plain.logMessage = &error;
    _ns1__StoreRunTimeLogResponse plainResponse;
    QCOMPARE(m_Proxy->StoreRunTimeLog(&plain, plainResponse), SOAP_OK);

    // Ordered by LogID, so the extended call's entry comes first.
    QCOMPARE(query("Use Quorvel; select LogMessage, ClientComputerName, ClientComputerIP, DatabaseName from "
                   "RunTimeLog order by LogID",
                   4),
             (QStringList{"QVX: XStationFolder::AddXItem\tdemo-host\t02:00:00:00:00:01\tDemoValley",
                          "QVX: something failed\t\t\tDemoValley"}));
}

int TestDevServiceClient::levelCount(int wellID)
{
    _ns1__GetNumberofGWLRecords request;
    request.wellID = wellID;
    credentials(request);
    _ns1__GetNumberofGWLRecordsResponse response;
    return m_Proxy->GetNumberofGWLRecords(&request, response) == SOAP_OK ? response.GetNumberofGWLRecordsResult : -1;
}

QByteArray TestDevServiceClient::levelPage(int wellID, int start, int size, int* rc)
{
    _ns1__GetGWLRecordsGZip request;
    request.wellID = wellID;
    request.startingRecord = start;
    request.requestedChunkSize = size;
    credentials(request);
    _ns1__GetGWLRecordsGZipResponse response;
    const int code = m_Proxy->GetGWLRecordsGZip(&request, response);
    if (rc)
        *rc = code;
    return bytesOf(response.GetGWLRecordsGZipResult);
}

// Each request asks for at most 4000 records. start advances by the number of records actually
// decoded, not by the size asked for. With 4001 records, the first request asks for min(4000,
// 4001) = 4000 and the second for min(4000, 1) = 1.
void TestDevServiceClient::levelPagesDecodeToTheStoredRecords()
{
    // Well 13 holds 4001 levels: a page of 4000 and one of 1, as the
    // program asks for them.
    const int total = levelCount(13);
    QCOMPARE(total, 4001);
    QList<LevelRecord> records;
    for (int start = 0; start < total;) {
        bool complete = false;
        const QByteArray page = GzipBytes::inflate(levelPage(13, start, qMin(4000, total - start)), &complete);
        // complete is false when the gzip stream ends early, so a truncated page cannot pass for a
        // short one.
        QVERIFY(complete);
        ServicePageReader reader(page);
        const int before = records.size();
        QVERIFY(reader.readRecords(readLevel, [&records](LevelRecord r) { records.append(r); }));
        // The loop requires at least one new record per page, so an empty page cannot make it spin
        // forever.
        QVERIFY(records.size() > before);
        start = records.size();
    }
    QCOMPARE(records.size(), total);

    // Ordered by measurement time, the order in which the pages must deliver the records.
    const QList<QVariantList> stored = rawRows(
        m_Service.databaseFile("DemoValley"),
        "select g.IsEDD, g.WellActivityID, g.AuxCode, g.IsDubious, g.GWLElevation, g.DepthToWater, "
        "g.MeasurementDateTime, g.GroundwaterElevationID, g.DataTrackingID, g.Comments, g.VerticalDatumID, "
        "g.AuxValue, g.DataProviderID from GroundwaterElevation as g, WellReferencePoint as wp where "
        "wp.WellRefPointID = g.WellRefPointID and wp.WellID = 13 order by g.MeasurementDateTime");
    QCOMPARE(stored.size(), total);
    const QDateTime origin(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC);
    int nullTracking = 0;
    for (int i = 0; i < total; ++i) {
        const LevelRecord& r = records[i];
        const QVariantList& s = stored[i];
        QCOMPARE(r.isEdd, s[0].toInt());
        QCOMPARE(r.activity, s[1].toInt());
        QCOMPARE(r.auxCode, s[2].toInt());
        QCOMPARE(r.dubious, s[3].toInt());
        QCOMPARE(r.elevation, s[4].toDouble());
        QCOMPARE(r.depth, s[5].toDouble());
        // Parsed with the UTC spec set below, so no local time offset enters the millisecond
        // comparison.
        QDateTime time = QDateTime::fromString(s[6].toString(), "yyyy-MM-dd HH:mm:ss");
        time.setTimeSpec(Qt::UTC);
        QCOMPARE(r.time, double(origin.msecsTo(time)));
        QCOMPARE(r.id, s[7].toInt());
        // A NULL tracking value must arrive as a null array, not an empty one. The text comparison
        // two lines down cannot tell the two apart.
        QCOMPARE(r.tracking.isNull(), s[8].isNull());
        nullTracking += r.tracking.isNull() ? 1 : 0;
        QCOMPARE(QString::fromUtf8(r.tracking), s[8].toString());
        QCOMPARE(QString::fromUtf8(r.comments), s[9].toString());
        QCOMPARE(r.verticalDatum, s[10].toInt());
        QCOMPARE(r.auxValue, s[11].toDouble());
        QCOMPARE(r.provider, s[12].toInt());
    }
    QVERIFY(nullTracking > 0); // null texts travel as null arrays

    // The first record of the daily logger: 2014-01-16 00:00 in milliseconds since 1900.
    QCOMPARE(records.first().time, double(origin.msecsTo(QDateTime(QDate(2014, 1, 16), QTime(0, 0), Qt::UTC))));

    // Comments in UTF-8 survive the page.
    ServicePageReader reader(GzipBytes::inflate(levelPage(3, 0, 1)));
    // Reads only the first record of well 3's one-record page.
    const LevelRecord third = readLevel(reader);
    QCOMPARE(QString::fromUtf8(third.comments), QStringLiteral("Reading estimated \u00b10.5 ft \u2013 cap stuck"));
}

// An empty well gives count 0 and an empty page that still inflates completely with SOAP_OK. An
// unknown well id also counts 0 rather than faulting.
void TestDevServiceClient::emptyWellGivesAnEmptyPage()
{
    QCOMPARE(levelCount(61), 0);
    int rc = -1;
    bool complete = false;
    QCOMPARE(GzipBytes::inflate(levelPage(61, 0, 0, &rc), &complete), QByteArray());
    QCOMPARE(rc, SOAP_OK);
    QVERIFY(complete);
    QCOMPARE(levelCount(999999), 0);
}

// Ignores readRecords' result and the gzip completeness flag. A damaged page just yields fewer
// records, which the callers catch by comparing sizes.
QList<LevelRecord> TestDevServiceClient::levelRecords(int wellID, int start, int size)
{
    QList<LevelRecord> records;
    ServicePageReader reader(GzipBytes::inflate(levelPage(wellID, start, size)));
    reader.readRecords(readLevel, [&records](LevelRecord r) { records.append(r); });
    return records;
}

void TestDevServiceClient::levelPagesAreSlicesOfTheSeries_data()
{
    // Pages asked one after another, each as (start, size).
    QTest::addColumn<QList<QPoint>>("pages");
    QTest::newRow("in order") << QList<QPoint>{{0, 1000}, {1000, 1000}, {2000, 1000}, {3000, 1001}};
    // whole.mid clamps at the end of the series. So {3999, 2} gives the last two records, while
    // {4000, 5} expects only one.
    QTest::newRow("from the middle") << QList<QPoint>{{3999, 2}, {17, 3}, {4000, 5}};
    // {30, 4000} runs past the end, so it expects 4001 - 30 = 3971 records.
    QTest::newRow("the same page again") << QList<QPoint>{{10, 20}, {10, 20}, {30, 4000}};
    // Starts at or past the end expect an empty page.
    QTest::newRow("past the end") << QList<QPoint>{{4001, 10}, {5000, 10}};
}

void TestDevServiceClient::levelPagesAreSlicesOfTheSeries()
{
    QFETCH(QList<QPoint>, pages);
    // Well 13 holds 4001 levels, all in one page of the largest size.
    const QList<LevelRecord> whole = levelRecords(13, 0, 10000);
    QCOMPARE(whole.size(), 4001);
    for (const QPoint& page : pages) {
        const QList<LevelRecord> records = levelRecords(13, page.x(), page.y());
        const QList<LevelRecord> expected = whole.mid(page.x(), page.y());
        QCOMPARE(records.size(), expected.size());
        for (int i = 0; i < records.size(); ++i)
            QCOMPARE(records.at(i).id, expected.at(i).id);
    }
}

void TestDevServiceClient::levelPageFollowsAChangeBetweenPages()
{
    // Pages are read before the change, then the file is written directly, bypassing the service.
    const QList<LevelRecord> first = levelRecords(13, 0, 100);
    QCOMPARE(first.size(), 100);
    const QList<LevelRecord> before = levelRecords(13, 150, 100);
    QCOMPARE(before.size(), 100);
    // Record 10 of the page starting at 150 is record 160 of the series.
    const int changed = before.at(10).id;
    sqlite3* db = nullptr;
    // Opened read-write with plain SQLite. The service is not told about the change.
    QCOMPARE(sqlite3_open(m_Service.databaseFile("DemoValley").toUtf8().constData(), &db), SQLITE_OK);
    const QByteArray update =
        QStringLiteral("update GroundwaterElevation set GWLElevation = 1234.5 where GroundwaterElevationID = %1")
            .arg(changed)
            .toUtf8();
    QCOMPARE(sqlite3_exec(db, update.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // The page asked next is read from the changed series, not from the answer kept before.
    const QList<LevelRecord> after = levelRecords(13, 150, 100);
    QCOMPARE(after.at(10).id, changed);
    QCOMPARE(after.at(10).elevation, 1234.5);
}

// The count sets how many following calls of that operation fail. Two failures come back as
// "error", and the third call answers again. The fault is tied to its operation name, and well 1
// holds 240 levels.
void TestDevServiceClient::faultFailsTheNextCalls()
{
    QVERIFY(m_Service.injectFault("getContent fail 2"));
    QCOMPARE(query("select 1", 1), QStringList{"error"});
    QCOMPARE(query("select 1", 1), QStringList{"error"});
    QCOMPARE(query("select 1", 1), QStringList{"1"});
    QVERIFY(m_Service.injectFault("GetNumberofGWLRecords fail 1"));
    QCOMPARE(levelCount(1), -1);
    QCOMPARE(levelCount(1), 240);
}

// The call still returns SOAP_OK, but the result element is missing. A client must check for the
// result, not only the code.
void TestDevServiceClient::faultOmitsTheResult()
{
    QVERIFY(m_Service.injectFault("getContent omit"));
    QByteArray bytes = ContentScrambler::latin1Bytes(ContentScrambler::scramble("select 1", m_PassPhrase));
    xsd__base64Binary content = blockOf(bytes);
    _ns1__getContent request;
    request.content = &content;
    request.nValues = 1;
    credentials(request);
    _ns1__getContentResponse response;
    QCOMPARE(m_Proxy->getContent(&request, response), SOAP_OK);
    QVERIFY(!response.getContentResult);

    QVERIFY(m_Service.injectFault("GetGWLRecordsGZip omit"));
    int rc = -1;
    // Missing page bytes come back as a null array from bytesOf.
    QVERIFY(levelPage(1, 0, 10, &rc).isNull());
    QCOMPARE(rc, SOAP_OK);
}

// Fetches the intact page first. The truncated answer must inflate to a strict prefix of it, with
// complete reporting false.
void TestDevServiceClient::faultTruncatesThePage()
{
    bool complete = false;
    const QByteArray whole = GzipBytes::inflate(levelPage(1, 0, 240), &complete);
    QVERIFY(complete);
    QVERIFY(m_Service.injectFault("GetGWLRecordsGZip truncate"));
    int rc = -1;
    const QByteArray cut = GzipBytes::inflate(levelPage(1, 0, 240, &rc), &complete);
    QCOMPARE(rc, SOAP_OK);
    QVERIFY(!complete);
    QVERIFY(cut.size() < whole.size());
    QVERIFY(whole.startsWith(cut));
}

// Here the gzip stream itself is whole, but the record data ends inside the fifth record.
// readRecords delivers the four complete records and then returns false.
void TestDevServiceClient::faultCutsARecordShort()
{
    QVERIFY(m_Service.injectFault("GetGWLRecordsGZip cut"));
    bool complete = false;
    ServicePageReader reader(GzipBytes::inflate(levelPage(1, 0, 5), &complete));
    QVERIFY(complete);
    int read = 0;
    QVERIFY(!reader.readRecords(readLevel, [&read](const LevelRecord&) { ++read; }));
    QCOMPARE(read, 4);
}

// After a SOAP 1.1 answer the proxy's version reads 1, and after the next normal answer it reads 2
// again. The fault therefore affects a single call.
void TestDevServiceClient::faultAnswersInSoap11()
{
    QVERIFY(m_Service.injectFault("getContent soap11"));
    QCOMPARE(query("select 2", 1), QStringList{"2"});
    QCOMPARE(int(m_Proxy->version), 1);
    QCOMPARE(query("select 3", 1), QStringList{"3"});
    QCOMPARE(int(m_Proxy->version), 2);
}

void TestDevServiceClient::faultDelaysTheAnswer()
{
    // Delays one getContent answer by 700 ms. The call still succeeds, only later.
    QVERIFY(m_Service.injectFault("getContent delay 1 700"));
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(query("select 1", 1), QStringList{"1"});
    QVERIFY(timer.elapsed() >= 700);

    // A client that waits less than the delay sees a failed call.
    QVERIFY(m_Service.injectFault("getContent delay 1 2500"));
    // gSOAP reads a positive recv_timeout as seconds. One second runs out before the 2.5 second
    // answer, so query() reports "error". init replaces the proxy, so the timeout does not reach
    // the next test.
    m_Proxy->recv_timeout = 1;
    QVERIFY(query("select 1", 1).first() == "error");
}

// A 250000-byte file read in chunks of 100000 takes three requests, giving 100000, 100000 and
// 250000 - 200000 = 50000 bytes.
void TestDevServiceClient::fileDownloadInChunks()
{
    QFile original(m_Service.storeFolder() + "/Documents/ValleyMonitoringPlan.pdf");
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray expected = original.readAll();
    QCOMPARE(expected.size(), 250000);
    std::string from = "Documents/ValleyMonitoringPlan.pdf";
    std::string to = "C:/Temp/plan.pdf";
    QByteArray received;
    for (int chunk = 0; chunk < 3; ++chunk) {
        _ns1__downloadFileGZip request;
        request.fromPath = &from;
        request.toPath = &to;
        request.requestedChunkSize = 100000;
        request.chunkNumber = chunk;
        credentials(request);
        _ns1__downloadFileGZipResponse response;
        QCOMPARE(m_Proxy->downloadFileGZip(&request, response), SOAP_OK);
        // Each decoded chunk holds: the chunk size, the toPath and fromPath texts, the total file
        // size as int64, the chunk count, the chunk number, and then the bytes. atEnd makes sure
        // nothing follows.
        ServicePageReader in(GzipBytes::inflate(bytesOf(response.downloadFileGZipResult)));
        const qint32 size = in.readInt32();
        QCOMPARE(in.readText(), QString::fromStdString(to));
        QCOMPARE(in.readText(), QString::fromStdString(from));
        QCOMPARE(in.readInt64(), qint64(250000));
        QCOMPARE(in.readInt32(), 3);
        QCOMPARE(in.readInt32(), chunk);
        const QByteArray content = in.readBytes();
        QVERIFY(in.ok() && in.atEnd());
        QCOMPARE(size, chunk < 2 ? 100000 : 50000);
        QCOMPARE(content.size(), size);
        received += content;
    }
    QCOMPARE(received, expected);
}

// %DATA% is replaced with the service's data folder, giving an absolute path to a real database. A
// missing file inside the store must fail the same way.
void TestDevServiceClient::pathsOutsideTheStoreAreRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("parent folder") << "../Quorvel.sqlite";
    QTest::newRow("backslashes up") << "Documents\\..\\..\\devservice.ini";
    QTest::newRow("absolute path") << "%DATA%/DemoValley.sqlite";
    QTest::newRow("system file") << "/etc/passwd";
    QTest::newRow("missing file") << "Documents/none.pdf";
}

void TestDevServiceClient::pathsOutsideTheStoreAreRefused()
{
    QFETCH(QString, path);
    path.replace("%DATA%", m_Service.dataFolder());
    std::string from = path.toStdString();
    std::string to = "out.bin";
    _ns1__downloadFileGZip download;
    download.fromPath = &from;
    download.toPath = &to;
    download.requestedChunkSize = 100000;
    download.chunkNumber = 0;
    credentials(download);
    _ns1__downloadFileGZipResponse downloadResponse;
    // The download must fail and carry no result.
    QVERIFY(m_Proxy->downloadFileGZip(&download, downloadResponse) != SOAP_OK);
    QVERIFY(!downloadResponse.downloadFileGZipResult);

    _ns1__removeFile remove;
    remove.filePath = &from;
    credentials(remove);
    _ns1__removeFileResponse removeResponse;
    QVERIFY(m_Proxy->removeFile(&remove, removeResponse) != SOAP_OK);
    // The remove call failed, and these checks confirm nothing was deleted anyway.
    QVERIFY(QFile::exists(m_Service.databaseFile("Quorvel")));
    QVERIFY(QFile::exists(m_Service.databaseFile("DemoValley")));
    QVERIFY(QFile::exists(m_Service.dataFolder() + "/devservice.ini"));
}

// A path with a backslash separator inside the store is accepted. After the call the file is gone
// from disk.
void TestDevServiceClient::removeFileInsideTheStore()
{
    const QString file = m_Service.storeFolder() + "/Documents/ReadMe.txt";
    QVERIFY(QFile::exists(file));
    std::string path = "Documents\\ReadMe.txt";
    _ns1__removeFile request;
    request.filePath = &path;
    credentials(request);
    _ns1__removeFileResponse response;
    QCOMPARE(m_Proxy->removeFile(&request, response), SOAP_OK);
    QVERIFY(response.removeFileResult);
    QVERIFY(!QFile::exists(file));
}

void TestDevServiceClient::otherPathsAreNotServed()
{
    // Same host and port with a different path. The calls on this proxy must then fail.
    const QString other = QStringLiteral("http://127.0.0.1:%1/other/service.asmx").arg(m_Service.port());
    ServiceProxies::configure(*m_Proxy, other);
    QVERIFY(query("select 1", 1).first() == "error");
}

QTEST_GUILESS_MAIN(TestDevServiceClient)
#include "tst_devserviceclient.moc"
