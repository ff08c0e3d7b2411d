// Remote SQL, the usage log and the preferences through the real SOAP path: the program's helpers
// talking to a devservice process started on a fresh copy of the demo databases.
#include "support/DevService.h"
#include "support/PromptRecorder.h"

#include "app/GAppData.h"
#include "app/PreferencesData.h"
#include "app/ProgramGlobals.h"
#include "app/ServiceCredentials.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceProxies.h"
#include "service/ServiceSettings.h"

#include "soapDataService2SoapProxy.h"

#include <QFile>
#include <QTest>

#include <memory>
#include <sqlite3.h>
#include <thread>

namespace {

// Rows of a database file of the running copy, read with plain SQLite; NULL reads as "<null>".
QStringList rawRows(const QString& file, const QString& sql)
{
    QStringList rows;
    sqlite3* db = nullptr;
    // The file is opened read-only, so these checks can never change the service's copy. A
    // statement that fails to prepare gives an empty list, just as a query with no rows does.
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList values;
            // Each column of a row is read as text and the columns are joined with tabs. A NULL
            // column reads as "<null>", so a NULL can be told from an empty string: user 0, an
            // empty database name and two NULL columns give "0\t\t<null>\t<null>".
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                values << (text ? QString::fromUtf8(text) : QStringLiteral("<null>"));
            }
            rows << values.join(QLatin1Char('\t'));
        }
    }
    // Finalize and close run even when prepare failed; SQLite's finalize accepts a null statement.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// The 18 preference values in the column order of "QVXPreferences".
QStringList columnValues(const PreferencesData& p)
{
    // The order here must match the table's columns after UserID. Joined with tabs, the list then
    // equals a raw row minus its first column, which is how the preference tests compare a loaded
    // object with the file.
    QStringList values;
    for (int v : {p.GWLSymbolID, p.GWQSymbolID, p.TimeSeriesSymbolID, p.WESymbolID, p.SFSymbolID, p.EFSymbolID,
                  p.SWQSymbolID, p.GWLSymbolSizeID, p.GWQSymbolSizeID, p.TimeSeriesSymbolSizeID, p.WESymbolSizeID,
                  p.SFSymbolSizeID, p.EFSymbolSizeID, p.SWQSymbolSizeID, p.WQStandardID, p.SoilStandardID,
                  p.NonDetectOption, p.MapCacheLimit})
        values << QString::number(v);
    return values;
}

// StoredPreferences is the row that user 1 already has in DemoValley. NewUserPreferences is the
// row expected once a user without one has been loaded.
const QString StoredPreferences = QStringLiteral("1\t2\t3\t4\t5\t6\t7\t1\t3\t1\t0\t0\t1\t3\t4\t12\t1\t100");
const QString NewUserPreferences = QStringLiteral("0\t1\t0\t0\t0\t0\t1\t2\t2\t2\t2\t2\t2\t2\t3\t12\t0\t50");

} // namespace

// Every slot talks to one service process, which initTestCase starts once. Database changes made
// by one slot stay for the later slots, while init resets the user, database and faults before
// each slot.
class TestRemoteSql : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void sendingForm_data();
    void sendingForm();
    void textOutsideAsciiWithoutClearCodeIsRefused();
    void blankTextsMakeNoCall();
    void failedCallIsToldFromNoRows();
    void scalarInt_data();
    void scalarInt();
    void commandChangesRows();
    void commandKeepsLatin1AndRefusesBeyond();
    void unsuccessfulCommandCostsThreeCalls();
    void updateRecordValue_data();
    void updateRecordValue();
    void updateRecordWithoutChangeFails_data();
    void updateRecordWithoutChangeFails();
    void threshold_data();
    void threshold();
    void removeFileOfTheStore();
    void credentialContentSignsIn();

    void preferenceTextsInEveryDatabase_data();
    void preferenceTextsInEveryDatabase();
    void preferencesLoadStoredRow();
    void preferencesNewUserAndUnsetUnitSystem();
    void preferencesSaveAndReload();
    void preferencesFailedQueryKeepsServerRow();

    void usageLogLine();
    void errorReportLine();
    void failedLogIsDroppedSilently();
    void workerThreadUsesItsOwnProxy();

private:
    QString valley() const { return m_Service.databaseFile(QStringLiteral("DemoValley")); }
    QString master() const { return m_Service.databaseFile(QStringLiteral("Quorvel")); }
    // Gives user id, database name, computer name and IP, tab-joined, for each master-database log
    // row whose message is exactly the given text, oldest first.
    QStringList logRows(const QString& message) const
    {
        return rawRows(master(), QStringLiteral("select UserID, DatabaseName, ClientComputerName, ClientComputerIP"
                                                " from RunTimeLog where LogMessage = '%1' order by LogID")
                                     .arg(message));
    }

    // The running service and its copy of the demo databases and file store, shared by all slots.
    DevService m_Service;
    // Tests set its database name and user id to choose which database and user the helpers' calls
    // use.
    std::unique_ptr<GAppData> m_App;
    // Each pause that ServiceAttempt asks for, in milliseconds, recorded instead of slept. {1000,
    // 1000} means three attempts with two pauses between them; an empty list means the first
    // attempt was enough.
    QList<int> m_Waits;
};

// The order matters: the service must run and the program must be connected to it before any call.
// The wait recorder goes in before the app data is made.
void TestRemoteSql::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    // The program's configuration holds the secrets of this copy of the service.
    QVERIFY(m_Service.connectProgram());
    // Replacing the wait makes retries instant and lets each test count them.
    ServiceAttempt::setWait([this](int ms) { m_Waits.append(ms); });
    m_App = std::make_unique<GAppData>();
}

void TestRemoteSql::init()
{
    m_Waits.clear();
    m_App->m_DatabaseName = "DemoValley";
    m_App->m_UserData->m_UserID = 1;
    // A fault left over from the previous slot, such as "fail 3", would otherwise make this slot's
    // first calls fail.
    QVERIFY(m_Service.injectFault(QStringLiteral("clear")));
}

void TestRemoteSql::cleanupTestCase()
{
    // The app data is destroyed first; then the default wait and settings return for anything that
    // runs afterwards.
    m_App.reset();
    ServiceAttempt::setWait(ServiceAttempt::Wait());
    ServiceSettings::restoreDefaults();
}

// Each row names the service operation expected for a text. Up to 100 characters go scrambled
// through getContent. At 101, with clear code allowed, the text goes through getContentClearCode;
// without it, the text stays on getContent.
void TestRemoteSql::sendingForm_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("allowClearCode");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("operation");
    // Padding gives exactly 100 characters, so adding one blank gives the first length over the
    // limit.
    const QString hundred = QStringLiteral("select 'x' as x").leftJustified(100, QLatin1Char(' '));
    QTest::newRow("100 characters") << hundred << true << "x" << "getContent";
    QTest::newRow("101 characters") << hundred + QLatin1Char(' ') << true << "x" << "getContentClearCode";
    QTest::newRow("101 characters, scrambled only")
        << QStringLiteral("select 'y' as y").leftJustified(101, QLatin1Char(' ')) << false << "y" << "getContent";
    // Characters equal to the pass phrase's at their position (here blanks) scramble to NUL bytes.
    QTest::newRow("NUL bytes in the content") << QStringLiteral("      select 'NUL' as x") << false << "NUL"
                                               << "getContent";
    // Outside ASCII a short text goes in clear too: the scrambled form would change it.
    QTest::newRow("short text outside ASCII") << QStringLiteral("select 'Z\u00fcrich \u03a9' as x") << true
                                              << QStringLiteral("Z\u00fcrich \u03a9") << "getContentClearCode";
}

void TestRemoteSql::sendingForm()
{
    QFETCH(QString, sql);
    QFETCH(bool, allowClearCode);
    QFETCH(QString, row);
    QFETCH(QString, operation);
    // For the NUL row, this first proves that the scrambled form really holds a NUL byte, so the
    // row tests what its name says.
    if (QByteArray(QTest::currentDataTag()).startsWith("NUL"))
        QVERIFY(XUtility::latin1Content(XUtility::scrambleText(sql, ServiceSettings::passPhrase())).contains('\0'));
    bool ok = false;
    // One string per result row; each query here yields a single row holding the selected value.
    QCOMPARE(XUtility::getContent(sql, 1, allowClearCode, &ok), QStringList{row});
    QVERIFY(ok);
    // Exactly one operation received this text, so the call succeeded without a retry.
    QCOMPARE(m_Service.operationsReceiving(sql), QStringList{operation});
}

void TestRemoteSql::textOutsideAsciiWithoutClearCodeIsRefused()
{
    // An unchanged count of received texts proves that the refusal happened in the program, before
    // any call.
    const int before = m_Service.receivedTextCount();
    bool ok = true;
    QString error;
    const QString sql = QStringLiteral("select UserId from [User] where UserName = 'J\u00f6rg' and [Password] = 'x'");
    QVERIFY(XUtility::getContent(sql, 1, false, &ok, &error).isEmpty());
    QVERIFY(!ok);
    QVERIFY(error.contains(QLatin1String("outside ASCII")));
    QCOMPARE(m_Service.receivedTextCount(), before);
}

// Every helper returns early for a text of only whitespace. The query helpers return no rows with
// ok true, executeNonQuery returns 0 and getScalarInt returns -1, with no traffic and no waits.
void TestRemoteSql::blankTextsMakeNoCall()
{
    const int before = m_Service.receivedTextCount();
    const QString blanks = QStringLiteral("  \t \n ");
    bool ok = false;
    QVERIFY(XUtility::getContent(blanks, 1, false, &ok).isEmpty() && ok);
    ok = false;
    // 120 blanks with clear code allowed checks that the long-text path also stops before sending.
    QVERIFY(XUtility::getContent(QString(120, QLatin1Char(' ')), 1, true, &ok).isEmpty() && ok);
    QVERIFY(XUtility::getContentClearCode(blanks, 1).isEmpty());
    QCOMPARE(XUtility::executeNonQuery(blanks), 0);
    QCOMPARE(XUtility::getScalarInt(blanks), -1);
    QCOMPARE(m_Service.receivedTextCount(), before);
    QVERIFY(m_Waits.isEmpty());
}

// An empty result alone is not an error: ok separates "no rows" from a failed call.
void TestRemoteSql::failedCallIsToldFromNoRows()
{
    const QString sql = QStringLiteral("select UserName from [User] where UserId = -5");
    bool ok = false;
    QVERIFY(XUtility::getContent(sql, 1, false, &ok).isEmpty());
    QVERIFY(ok);
    QVERIFY(m_Waits.isEmpty());

    // Every one of the three attempts fails, so two 1000 ms pauses are recorded and ok turns
    // false.
    QVERIFY(m_Service.injectFault(QStringLiteral("getContent fail 3")));
    QString error;
    QVERIFY(XUtility::getContent(sql, 1, false, &ok, &error).isEmpty());
    QVERIFY(!ok);
    QVERIFY(!error.isEmpty());
    QCOMPARE(m_Waits, (QList<int>{1000, 1000}));

    // A failure of one attempt is made good by the next.
    m_Waits.clear();
    QVERIFY(m_Service.injectFault(QStringLiteral("getContent fail 1")));
    QCOMPARE(XUtility::getContent(QStringLiteral("select UserName from [User] where UserId = 2"), 1, false, &ok),
             QStringList{QStringLiteral("viewer")});
    QVERIFY(ok);
    QCOMPARE(m_Waits, QList<int>{1000});
}

// getScalarInt reads the first column of the first row. '12abc' gives 0 rather than 12, so a text
// that is only partly a number is not read by its leading digits. No row and NULL give -1 with the
// call counted as answered; a failed call also gives -1 but reports unanswered.
void TestRemoteSql::scalarInt_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("fault");
    QTest::newRow("number") << "select 42" << 42 << true << "";
    QTest::newRow("digits then letters") << "select '12abc'" << 0 << true << "";
    QTest::newRow("no row") << "select UserId from [User] where UserId = -5" << -1 << true << "";
    QTest::newRow("NULL") << "select NULL" << -1 << true << "";
    QTest::newRow("failed call") << "select 42" << -1 << false << "getContent fail 3";
}

void TestRemoteSql::scalarInt()
{
    QFETCH(QString, sql);
    QFETCH(int, value);
    QFETCH(bool, ok);
    QFETCH(QString, fault);
    if (!fault.isEmpty())
        QVERIFY(m_Service.injectFault(fault));
    // Starting at the opposite of the expected value proves that the helper wrote the flag.
    bool answered = !ok;
    QCOMPARE(XUtility::getScalarInt(sql, &answered), value);
    QCOMPARE(answered, ok);
}

// executeNonQuery returns the count of changed rows, checked here against the file itself.
// Organizations 1 and 2 keep the abbreviation 'X' for the later slots.
void TestRemoteSql::commandChangesRows()
{
    QCOMPARE(XUtility::executeNonQuery(QStringLiteral("update Organization set Abbreviation = 'X' where "
                                                      "OrganizationID in (1, 2)")),
             2);
    QCOMPARE(rawRows(valley(), QStringLiteral("select count(*) from Organization where Abbreviation = 'X'")),
             QStringList{QStringLiteral("2")});
    QCOMPARE(XUtility::executeNonQuery(QStringLiteral("update Organization set Abbreviation = 'X' where "
                                                      "OrganizationID = -1")),
             0);
}

// The stored name must read back with its accents, so a Latin-1 text must survive the UTF
// operation and the database unchanged.
void TestRemoteSql::commandKeepsLatin1AndRefusesBeyond()
{
    // Latin-1 letters survive the UTF-8 path of commands.
    const QString latin1 = QStringLiteral("update Organization set [Name] = 'Caf\u00e9 \u00c5s' where OrganizationID = 4");
    QCOMPARE(XUtility::executeNonQuery(latin1), 1);
    QCOMPARE(m_Service.operationsReceiving(latin1), QStringList{QStringLiteral("ExecuteNonQuery3UTF")});
    QCOMPARE(rawRows(valley(), QStringLiteral("select [Name] from Organization where OrganizationID = 4")),
             QStringList{QStringLiteral("Caf\u00e9 \u00c5s")});

    const int before = m_Service.receivedTextCount();
    QString error;
    // Omega is beyond Latin-1: the call is refused with -1 and an error, nothing is sent, and the
    // earlier name stays in place.
    QCOMPARE(XUtility::executeNonQuery(
                 QStringLiteral("update Organization set [Name] = '\u03a9' where OrganizationID = 4"), &error),
             -1);
    QVERIFY(error.contains(QLatin1String("beyond Latin-1")));
    QCOMPARE(m_Service.receivedTextCount(), before);
    QCOMPARE(rawRows(valley(), QStringLiteral("select [Name] from Organization where OrganizationID = 4")),
             QStringList{QStringLiteral("Caf\u00e9 \u00c5s")});
}

// -1 comes only after the same text has been sent three times with two pauses, so an unsuccessful
// result is retried like a failed call.
void TestRemoteSql::unsuccessfulCommandCostsThreeCalls()
{
    // The service runs the text and reports it unsuccessful each time.
    const QString sql = QStringLiteral("update NoSuchTable set x = 1");
    QCOMPARE(XUtility::executeNonQuery(sql), -1);
    QCOMPARE(m_Service.operationsReceiving(sql), (QStringList{"ExecuteNonQuery3UTF", "ExecuteNonQuery3UTF", "ExecuteNonQuery3UTF"}));
    QCOMPARE(m_Waits, (QList<int>{1000, 1000}));
}

// sent is the literal expected in the update text. The value is quoted with its single quotes
// doubled, so a quote and a comment in it are stored as plain text. Only "NULL" in upper case goes
// unquoted and stores a real NULL; "null" is stored as the word.
void TestRemoteSql::updateRecordValue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("stored");
    QTest::newRow("quote") << "O'Brien" << "'O''Brien'" << "O'Brien";
    QTest::newRow("closing quote and comment") << "x'; delete from [User]; --" << "'x''; delete from [User]; --'"
                                               << "x'; delete from [User]; --";
    QTest::newRow("NULL") << "NULL" << "NULL" << "<null>";
    QTest::newRow("null in lower case") << "null" << "'null'" << "null";
}

void TestRemoteSql::updateRecordValue()
{
    QFETCH(QString, value);
    QFETCH(QString, sent);
    QFETCH(QString, stored);
    PromptRecorder prompts;
    QVERIFY(XUtility::updateRecord(QStringLiteral("[User]"), QStringLiteral("Email"), value,
                                   QStringLiteral(" where UserId = 2"), true));
    QCOMPARE(m_Service.operationsReceiving(QStringLiteral("update [User] set Email = ") + sent
                                           + QStringLiteral(" where UserId = 2")),
             QStringList{QStringLiteral("ExecuteNonQuery3UTF")});
    QCOMPARE(rawRows(valley(), QStringLiteral("select Email from [User] where UserId = 2")), QStringList{stored});
    // Four users remain, so the delete hidden in the value never ran.
    QCOMPARE(rawRows(valley(), QStringLiteral("select count(*) from [User]")), QStringList{QStringLiteral("4")});
    QVERIFY(prompts.messages.isEmpty());
}

void TestRemoteSql::updateRecordWithoutChangeFails_data()
{
    QTest::addColumn<bool>("showError");
    QTest::newRow("with box") << true;
    QTest::newRow("silent") << false;
}

// updateRecord returns false when no row matches. With showError, one critical box is expected,
// titled with the application name and naming the table; without it, no prompt at all.
void TestRemoteSql::updateRecordWithoutChangeFails()
{
    QFETCH(bool, showError);
    PromptRecorder prompts;
    QVERIFY(!XUtility::updateRecord(QStringLiteral("Organization"), QStringLiteral("Abbreviation"),
                                    QStringLiteral("Y"), QStringLiteral(" where OrganizationID = -1"), showError));
    QCOMPARE(prompts.texts(),
             showError ? QStringList{QStringLiteral("Failed to update a record of the Organization table")}
                       : QStringList());
    if (showError) {
        QVERIFY(prompts.messages.first().kind == XPromptHandler::MessageKind::Critical);
        QCOMPARE(prompts.messages.first().title, m_App->m_ApplicationName);
    }
}

// Analyte, standard and the expected threshold. When no value applies (no upper limit, or a limit
// without a value), -999999 comes back; with two limits, the upper one is returned.
void TestRemoteSql::threshold_data()
{
    QTest::addColumn<int>("analyte");
    QTest::addColumn<int>("standard");
    QTest::addColumn<double>("value");
    QTest::newRow("one upper limit") << 25 << 3 << 10.0;
    QTest::newRow("soil standard") << 12 << 12 << 0.11;
    QTest::newRow("upper of two limits") << 14 << 3 << 8.5;
    QTest::newRow("no limit") << 32 << 3 << -999999.0;
    QTest::newRow("limit without value") << 12 << 4 << -999999.0;
}

void TestRemoteSql::threshold()
{
    QFETCH(int, analyte);
    QFETCH(int, standard);
    QFETCH(double, value);
    QCOMPARE(XUtility::getWQStandardThreshold(analyte, standard), value);
    // Longer than 100 characters, the text goes in clear.
    QCOMPARE(m_Service.operationsReceiving(
                 QStringLiteral("Select ThresholdValue from WQStandardValue where WQStandardID = %1 and "
                                "IsUpperLimit = 1 and AnalyteID = %2")
                     .arg(standard)
                     .arg(analyte)),
             QStringList{QStringLiteral("getContentClearCode")});
}

void TestRemoteSql::removeFileOfTheStore()
{
    // The path given to removeFile is relative to the service's file store.
    const QString file = m_Service.storeFolder() + QStringLiteral("/Documents/ReadMe.txt");
    QVERIFY(QFile::exists(file));
    QVERIFY(XUtility::removeFile(QStringLiteral("Documents/ReadMe.txt")));
    QVERIFY(!QFile::exists(file));
    QVERIFY(m_Waits.isEmpty());
    // The service refuses a path that names no file of its store.
    QVERIFY(!XUtility::removeFile(QStringLiteral("Documents/ReadMe.txt")));
    QCOMPARE(m_Waits, (QList<int>{1000, 1000}));
}

// Credential content from the helper is sent straight through the shared proxy to GetDatabases. A
// successful sign-in answers with alternating database ids and names.
void TestRemoteSql::credentialContentSignsIn()
{
    QByteArray content;
    QVERIFY(XUtility::credentialContent(DevService::demoUserName(), DevService::demoPassword(),
                                        QStringLiteral("QVX"), &content));
    xsd__base64Binary block;
    // The block points into content's buffer, so content must live until the call returns.
    block.__ptr = reinterpret_cast<unsigned char*>(content.data());
    block.__size = content.size();
    _ns1__GetDatabases request;
    request.content = &block;
    _ns1__GetDatabasesResponse response;
    QCOMPARE(g_ServiceProxy.GetDatabases(&request, response), int(SOAP_OK));
    QVERIFY(response.GetDatabasesResult);
    QStringList answer;
    for (const std::string& s : response.GetDatabasesResult->string)
        answer << QString::fromStdString(s);
    QCOMPARE(answer, (QStringList{"2", "DemoValley", "3", "DemoCoast"}));
}

// Each database, the master included, must give the user's unit system, exactly one preferences
// row and the expected standard names after loading.
void TestRemoteSql::preferenceTextsInEveryDatabase_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<int>("userId");
    QTest::newRow("master") << "Quorvel" << 1;
    QTest::newRow("main project database") << "DemoValley" << 1;
    QTest::newRow("second project database") << "DemoCoast" << 5;
}

void TestRemoteSql::preferenceTextsInEveryDatabase()
{
    QFETCH(QString, database);
    QFETCH(int, userId);
    m_App->m_DatabaseName = database.toStdString();
    m_App->m_UserData->m_UserID = userId;
    PreferencesData p;
    p.Load(userId);
    QCOMPARE(p.UnitSystemID, 1);
    QCOMPARE(rawRows(m_Service.databaseFile(database),
                     QStringLiteral("select count(*) from QVXPreferences where UserID = %1").arg(userId)),
             QStringList{QStringLiteral("1")});
    QVERIFY(p.WQStandardName != QLatin1String("MCL"));
    QCOMPARE(p.SoilStandardName, QStringLiteral("Residential soil screening level"));
}

// Loading an existing row fills the fields by column and leaves the row in the file as it was.
void TestRemoteSql::preferencesLoadStoredRow()
{
    PreferencesData p;
    p.Load(1);
    // Filled by column: the third value is the time-series symbol, the tenth its size.
    QCOMPARE(columnValues(p).join(QLatin1Char('\t')), StoredPreferences);
    QCOMPARE(p.TimeSeriesSymbolID, 3);
    QCOMPARE(p.TimeSeriesSymbolSizeID, 1);
    QCOMPARE(p.UnitSystemID, 1);
    QCOMPARE(p.WQStandardName, QStringLiteral("Agricultural water goal"));
    QCOMPARE(p.SoilStandardName, QStringLiteral("Residential soil screening level"));
    QCOMPARE(rawRows(valley(), QStringLiteral("select * from QVXPreferences where UserID = 1")),
             QStringList{QStringLiteral("1\t") + StoredPreferences});
}

void TestRemoteSql::preferencesNewUserAndUnsetUnitSystem()
{
    // The viewer has no preferences row and the metric system; the former user no unit system.
    PreferencesData viewer;
    // User 2 has no preferences row: loading writes the new-user row and takes unit system 2 from
    // the user record.
    viewer.Load(2);
    QCOMPARE(viewer.UnitSystemID, 2);
    QCOMPARE(rawRows(valley(), QStringLiteral("select * from QVXPreferences where UserID = 2")),
             QStringList{QStringLiteral("2\t") + NewUserPreferences});
    QCOMPARE(viewer.WQStandardName, QStringLiteral("Drinking water limit"));

    QCOMPARE(rawRows(valley(), QStringLiteral("select UnitSystemID from [User] where UserId = 3")),
             QStringList{QStringLiteral("<null>")});
    PreferencesData former;
    // User 3 has a NULL unit system: loading reads 1 and writes 1 back to the user record.
    former.Load(3);
    QCOMPARE(former.UnitSystemID, 1);
    QCOMPARE(rawRows(valley(), QStringLiteral("select UnitSystemID from [User] where UserId = 3")),
             QStringList{QStringLiteral("1")});
}

// Save writes the unit system to the user record and the other fields to the preferences row. It
// also refreshes the standard's name for the new WQStandardID.
void TestRemoteSql::preferencesSaveAndReload()
{
    PreferencesData p;
    p.Load(1);
    p.UnitSystemID = 2;
    p.SWQSymbolID = 8;
    p.TimeSeriesSymbolSizeID = 5;
    p.WQStandardID = 3;
    p.MapCacheLimit = 75;
    p.Save(1);
    QCOMPARE(p.WQStandardName, QStringLiteral("Drinking water limit"));

    PreferencesData reloaded;
    reloaded.Load(1);
    QCOMPARE(reloaded.UnitSystemID, 2);
    QCOMPARE(columnValues(reloaded), columnValues(p));
    QCOMPARE(rawRows(valley(), QStringLiteral("select UnitSystemID from [User] where UserId = 1")),
             QStringList{QStringLiteral("2")});
    QCOMPARE(rawRows(valley(), QStringLiteral("select SWQSymbolID, TimeSeriesSymbolSizeID, MapCacheLimit from "
                                              "QVXPreferences where UserID = 1")),
             QStringList{QStringLiteral("8\t5\t75")});
}

void TestRemoteSql::preferencesFailedQueryKeepsServerRow()
{
    // The coast database's demo user has a row; its query fails on every attempt.
    m_App->m_DatabaseName = "DemoCoast";
    m_App->m_UserData->m_UserID = 5;
    const QString file = m_Service.databaseFile(QStringLiteral("DemoCoast"));
    const QStringList before = rawRows(file, QStringLiteral("select * from QVXPreferences"));
    // All three attempts of the clear-code query fail. The file and the absent delete text show
    // that a failed read is not taken as a missing row to be replaced.
    QVERIFY(m_Service.injectFault(QStringLiteral("getContentClearCode fail 3")));
    PreferencesData p;
    p.Load(5);
    QCOMPARE(rawRows(file, QStringLiteral("select * from QVXPreferences")), before);
    QCOMPARE(m_Service.operationsReceiving(QStringLiteral("delete from QVXPreferences where UserID = 5")),
             QStringList());
}

// The message is trimmed, its runs of whitespace become single blanks and "QVX: " is put in front.
// With user 0 and no database, the log line records user 1 and the master database.
void TestRemoteSql::usageLogLine()
{
    m_App->m_UserData->m_UserID = 0;
    m_App->m_DatabaseName.clear();
    m_App->m_HostName = QStringLiteral("field-laptop");
    m_App->m_MacAddress = QStringLiteral("02:00:5E:10:00:01");
    XUtility::storeRunTimeLogEx(QStringLiteral("  XStationFolder::AddXItem\n\n   Wells \t "));
    QCOMPARE(logRows(QStringLiteral("QVX: XStationFolder::AddXItem Wells")),
             QStringList{QStringLiteral("1\tQuorvel\tfield-laptop\t02:00:5E:10:00:01")});

    m_App->m_UserData->m_UserID = 1;
    m_App->m_DatabaseName = "DemoValley";
    // With a user and a database set, the line records them as they are.
    XUtility::storeRunTimeLogEx(QStringLiteral("XStationItem::GroundwaterLevelReport"));
    QCOMPARE(logRows(QStringLiteral("QVX: XStationItem::GroundwaterLevelReport")),
             QStringList{QStringLiteral("1\tDemoValley\tfield-laptop\t02:00:5E:10:00:01")});
}

void TestRemoteSql::errorReportLine()
{
    // The error report sends the user id and database as they are.
    m_App->m_UserData->m_UserID = 0;
    m_App->m_DatabaseName.clear();
    PromptRecorder prompts;
    // This message has a newline followed by a blank, which collapses to one space. The computer
    // name and IP go in as NULL, and no prompt appears.
    XUtility::storeRunTimeLog(QStringLiteral("Failed to download tile 7,\n resolution: 2 of 5"), false, false);
    QCOMPARE(logRows(QStringLiteral("QVX: Failed to download tile 7, resolution: 2 of 5")),
             QStringList{QStringLiteral("0\t\t<null>\t<null>")});
    QVERIFY(prompts.messages.isEmpty());
}

void TestRemoteSql::failedLogIsDroppedSilently()
{
    PromptRecorder prompts;
    // The log call fails on all three attempts: no row is written, two pauses are recorded, and
    // the user sees nothing.
    QVERIFY(m_Service.injectFault(QStringLiteral("StoreRunTimeLogEx fail 3")));
    XUtility::storeRunTimeLogEx(QStringLiteral("Lost::line"));
    QVERIFY(logRows(QStringLiteral("QVX: Lost::line")).isEmpty());
    QCOMPARE(m_Waits, (QList<int>{1000, 1000}));
    QVERIFY(prompts.messages.isEmpty());
}

void TestRemoteSql::workerThreadUsesItsOwnProxy()
{
    // The GUI thread's proxy points nowhere; a worker's proxy is made with the service endpoint.
    ServiceProxies::configure(g_ServiceProxy, QStringLiteral("http://127.0.0.1:1/quorvelservices/dataservice2.asmx"));
    bool removed = false;
    std::thread worker([&removed]() {
        XUtility::storeRunTimeLogEx(QStringLiteral("ReportCreator::run"));
        removed = XUtility::removeFile(QStringLiteral("Symbols/circle_red.png"));
    });
    worker.join();
    // The endpoint is restored before any check, so a failed check that ends the slot early cannot
    // leave the proxy broken.
    ServiceProxies::configure(g_ServiceProxy, g_ServiceEndpoint);
    QVERIFY(removed);
    QVERIFY(!QFile::exists(m_Service.storeFolder() + QStringLiteral("/Symbols/circle_red.png")));
    QCOMPARE(logRows(QStringLiteral("QVX: ReportCreator::run")).size(), 1);
    // No pauses: both worker calls succeeded on the first attempt.
    QVERIFY(m_Waits.isEmpty());
}

// Qt Test runs the private slots in the order they are declared, so database changes from earlier
// slots are in place for later ones.
QTEST_MAIN(TestRemoteSql)
#include "tst_remotesql.moc"
