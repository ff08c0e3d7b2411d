// Server reports through the local data service: the report list of a project with its count text,
// pages and the synchronised report options; reports created, downloaded on a worker thread and
// announced to the parent on the GUI thread, e-mailed, refused; file names chosen by the service.
#include "support/DevService.h"
#include "support/RecordingHttpServer.h"
#include "support/SoapEnvelope.h"

#include "app/GAppData.h"
#include "app/ProgramGlobals.h"
#include "app/UserData.h"
#include "service/DBReportTable.h"
#include "service/ReportCreatedEvent.h"
#include "service/ReportCreator.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceSettings.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include <zlib.h>

namespace {

// Report path of the first definition listed for project 1; reportListOfProjects compares it with
// the first record, and the creator tests pass it as the path of the report to render.
const QString LevelSummaryPath = QStringLiteral("/QuorvelReports/Groundwater/LevelSummary");

// Records the report events it receives and the thread that handled each.
class EventReceiver : public QObject
{
public:
    // One snapshot per ReportCreatedEvent: its fields plus the thread on which customEvent ran.
    // The tests compare that thread with the application's thread to show the worker's event was
    // delivered through the GUI thread's event queue.
    struct Received
    {
        QString reportName;
        QString filePath;
        QString format;
        bool success;
        QThread* thread;
    };
    QList<Received> events;

protected:
    // Any other custom event type is ignored, and the static_cast is reached only after the type
    // check has matched.
    void customEvent(QEvent* event) override
    {
        if (event->type() != ReportCreatedEvent::EventType)
            return;
        const auto* report = static_cast<ReportCreatedEvent*>(event);
        events.append({report->m_ReportName, report->m_FilePath, report->m_Format, report->m_Success,
                       QThread::currentThread()});
    }
};

// A file that cannot be opened yields an empty array, so a missing file and an empty file read the
// same.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// windowBits 31 (15 plus 16) makes zlib write a gzip header and trailer instead of a zlib one. The
// buffer is deflateBound plus 32 spare bytes so that one deflate call with Z_FINISH can hold the
// whole stream; it is then cut to total_out.
QByteArray gzip(const QByteArray& data)
{
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(static_cast<int>(deflateBound(&stream, static_cast<uLong>(data.size()))) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(static_cast<int>(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// Wraps the children in the element with the service namespace as default xmlns. For example,
// element "a" and children "<b/>" give <a xmlns="…"><b/></a>, with the service namespace in the
// quotes.
QByteArray inServiceNamespace(const QByteArray& element, const QByteArray& children)
{
    return "<" + element + " xmlns=\"" + SoapEnvelope::serviceNamespace() + "\">" + children + "</" + element + ">";
}

// The one-chunk answer of downloadFileGZip for the content.
RecordingHttpServer::Answer chunkAnswer(const QByteArray& content)
{
    // Little-endian record: content size as int32, two empty byte arrays, content size again as
    // int64, the int32 values 1 and 0, then the content itself.
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << qint32(content.size()) << QByteArray() << QByteArray() << qint64(content.size()) << qint32(1) << qint32(0)
        << content;
    // The record is gzipped, then base64-encoded as the text of downloadFileGZipResult inside a
    // SOAP answer.
    return SoapEnvelope::answer(inServiceNamespace(
        "downloadFileGZipResponse", "<downloadFileGZipResult>" + gzip(record).toBase64() + "</downloadFileGZipResult>"));
}

} // namespace

// Drives DBReportTable and ReportCreator against one DevService started for the whole run. Because
// the service keeps its history of operations across rows, tests count operations before and after
// an action rather than in absolute terms.
class TestServerReports : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void reportListOfProjects_data();
    void reportListOfProjects();
    void reportListInShortPages();
    void countsAndNamesByType_data();
    void countsAndNamesByType();
    void optionsFollowTheList();
    void reportCreated_data();
    void reportCreated();
    void reportByEMail_data();
    void reportByEMail();
    void serverFileNamesStayInTheReportsFolder_data();
    void serverFileNamesStayInTheReportsFolder();

private:
    // Names come out in record order, so comparing with an expected list checks order as well as
    // content.
    QStringList reportNames(const DBReportTable& table) const
    {
        QStringList names;
        for (const ReportData* report : table.m_Records)
            names.append(report->ReportName);
        return names;
    }
    // Files still present in the service's own Reports store; this shows whether the creator asked
    // the server to delete what it produced.
    QStringList serverReportFiles() const
    {
        return QDir(m_Service.storeFolder() + QStringLiteral("/Reports")).entryList(QDir::Files);
    }
    // The user data folder text is joined without a separator, so its value must end in one. The
    // trailing slash here lets event paths be checked with startsWith and joined directly with a
    // local name.
    QString reportsFolder() const { return m_App->GetUserDataFolder() + QStringLiteral("Reports/"); }
    // Runs the creator to its event.
    bool runCreator(EventReceiver& receiver, ReportCreator* creator)
    {
        // The event only arrives while the GUI thread runs its event loop, which qWaitFor does,
        // for up to 30 seconds. wait() then joins the worker so its remaining work, such as
        // deleting the server file, is done before any check. processEvents delivers any further
        // queued event so that a size of 1 proves exactly one event was sent.
        creator->start();
        if (!QTest::qWaitFor([&]() { return !receiver.events.isEmpty(); }, 30000))
            return false;
        creator->wait();
        QCoreApplication::processEvents();
        return receiver.events.size() == 1;
    }

    // Shared by every test; init clears its injected faults but not its record of operations.
    DevService m_Service;
    std::unique_ptr<GAppData> m_App;
};

void TestServerReports::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    // Waits are skipped; worker threads wait too, so nothing is recorded.
    ServiceAttempt::setWait([](int) {});
    // Database DemoValley, user 1, project 1: the base state the tests assume. init restores the
    // project before each row.
    m_App = std::make_unique<GAppData>();
    m_App->m_DatabaseName = "DemoValley";
    m_App->m_UserData->m_UserID = 1;
    m_App->m_UserData->m_ProjectID = 1;
}

void TestServerReports::init()
{
    // Faults injected by an earlier row would otherwise carry over into this one.
    QVERIFY(m_Service.injectFault(QStringLiteral("clear")));
    m_App->m_UserData->m_ProjectID = 1;
    // Settings, temporary files and both Reports folders are emptied, so file counts and setting
    // keys start from nothing in each row.
    m_App->m_ReportSettings.clear();
    m_App->m_TempFiles.clear();
    QDir(reportsFolder()).removeRecursively();
    QDir(m_Service.storeFolder() + QStringLiteral("/Reports")).removeRecursively();
}

void TestServerReports::cleanupTestCase()
{
    // The application object goes first; the global wait hook and service settings are then put
    // back for anything else run in this process.
    m_App.reset();
    ServiceAttempt::setWait(ServiceAttempt::Wait());
    ServiceSettings::restoreDefaults();
}

void TestServerReports::reportListOfProjects_data()
{
    QTest::addColumn<int>("project");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("groundwater");
    QTest::addColumn<int>("surfaceWater");

    // Project 1 also links a definition that no longer exists: the count leaves it out.
    QTest::newRow("five reports") << 1
                                  << QStringList{"Groundwater Level Summary", "Groundwater Quality Summary",
                                                 "Well Inventory", "Stream Flow Summary",
                                                 "Surface Water Quality Summary"}
                                  << 3 << 2;
    // Project 2 has one definition of each of types 1 and 2.
    QTest::newRow("two reports") << 2 << QStringList{"Groundwater Level Summary", "Stream Flow Summary"} << 1 << 1;
    // Project 3 links no reports, so it exercises the path that asks for no page.
    QTest::newRow("no reports") << 3 << QStringList() << 0 << 0;
}

void TestServerReports::reportListOfProjects()
{
    QFETCH(int, project);
    QFETCH(QStringList, names);
    QFETCH(int, groundwater);
    QFETCH(int, surfaceWater);

    m_App->m_UserData->m_ProjectID = project;
    // The count statement must match character for character, including the missing space after
    // "=": project 2 gives "…ProjectID =2".
    const QString countText = QStringLiteral("select count(ReportID) from ProjectReport where ReportID in"
                                             " (Select ReportID from Report) and ProjectID =%1")
                                  .arg(project);
    QCOMPARE(DBReportTable::countSql(project), countText);
    // Page text is project, start and count; for project 1 this is "1 0 5".
    const QString page = QStringLiteral("%1 0 %2").arg(project).arg(names.size());
    const int countsBefore = m_Service.operationsReceiving(countText).size();

    DBReportTable table;
    // actionEnds must fire exactly once, whether or not a page was requested.
    QSignalSpy ends(&table, &dataRetriever::actionEnds);
    // run returns only after the fetch is over, since the checks below read its results straight
    // away.
    table.run();

    QCOMPARE(m_Service.operationsReceiving(countText).size(), countsBefore + 1);
    QCOMPARE(table.m_RecordCount, names.size());
    QCOMPARE(reportNames(table), names);
    // A project without reports asks no page and leaves the status as it was.
    QCOMPARE(table.m_Status, names.isEmpty() ? int(dataRetriever::StatusIdle) : int(dataRetriever::StatusDone));
    QCOMPARE(m_Service.operationsReceiving(page).count(QStringLiteral("getReports")), names.isEmpty() ? 0 : 1);
    QCOMPARE(ends.count(), 1);
    // Counts by report type are taken from the records just fetched.
    QCOMPARE(table.countReports(1), groundwater);
    QCOMPARE(table.countReports(2), surfaceWater);
    if (!names.isEmpty()) {
        const ReportData* first = table.m_Records.first();
        QCOMPARE(first->ReportID, 1);
        QCOMPARE(first->GUID, QStringLiteral("6f1c2a40-0b1e-4d8a-9c31-2f7a5e0d1a01"));
        QCOMPARE(first->ReportPath, LevelSummaryPath);
        QCOMPARE(first->ReportType, 1);
        QCOMPARE(first->NeedWells, 1);
        QCOMPARE(first->NeedStations, 0);
        QCOMPARE(first->NeedDatetime, 1);
        QCOMPARE(first->NeedAliasSourceID, 1);
        QCOMPARE(first->comments, QStringLiteral("Levels of the chosen wells in the time span"));
        QCOMPARE(first->OrderByFields, QStringLiteral("WellName"));
    }
}

void TestServerReports::reportListInShortPages()
{
    // Pages of at most two definitions: each request starts after the last definition received
    // and asks only for those still missing.
    const QStringList pages = {"1 0 5", "1 2 3", "1 4 1"};
    // Per-page counts are taken beforehand because the service's history spans all tests.
    QList<int> before;
    for (const QString& page : pages)
        before.append(m_Service.operationsReceiving(page).count(QStringLiteral("getReports")));
    QVERIFY(m_Service.injectFault(QStringLiteral("getReports short 3 2")));
    DBReportTable table;
    table.run();
    QCOMPARE(table.m_Status, int(dataRetriever::StatusDone));
    QCOMPARE(table.m_Records.size(), 5);
    for (int i = 0; i < pages.size(); ++i)
        QCOMPARE(m_Service.operationsReceiving(pages[i]).count(QStringLiteral("getReports")), before[i] + 1);
    // The fifth record must still be the last definition, so the short pages kept their order.
    QCOMPARE(table.m_Records.at(4)->ReportName, QStringLiteral("Surface Water Quality Summary"));
}

void TestServerReports::countsAndNamesByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("type 0") << 0 << QStringList();
    QTest::newRow("groundwater") << 1 << QStringList{"a", "e"};
    QTest::newRow("surface water") << 2 << QStringList{"b"};
    QTest::newRow("type 3") << 3 << QStringList{"c", "d"};
    QTest::newRow("type 4") << 4 << QStringList();
}

void TestServerReports::countsAndNamesByType()
{
    QFETCH(int, type);
    QFETCH(QStringList, names);

    DBReportTable table;
    // A table with no records counts 0 before any are added.
    QCOMPARE(table.countReports(1), 0);
    // Types 1,2,3,3,1,4 go with names a to f. Type 1 therefore yields a and e, and type 3 yields c
    // and d. The rows expect nothing for type 4 even though f has that type, and nothing for type
    // 0.
    const QList<int> types = {1, 2, 3, 3, 1, 4};
    const QString texts = QStringLiteral("abcdef");
    for (int i = 0; i < types.size(); ++i) {
        auto* report = new ReportData;
        report->ReportType = types[i];
        report->ReportName = texts.at(i);
        table.m_Records.append(report);
    }
    QCOMPARE(table.countReports(type), names.size());
    QCOMPARE(table.getReportNames(type), names);
}

void TestServerReports::optionsFollowTheList()
{
    const QString known = QStringLiteral("6f1c2a40-0b1e-4d8a-9c31-2f7a5e0d1a01");
    ReportSetting chosen;
    chosen.m_OutputFormat = QStringLiteral("Excel");
    chosen.m_Recipients = QStringLiteral("someone@example.org");
    m_App->m_ReportSettings.insert(known, chosen);
    // A key that matches no fetched report; a complete fetch drops it.
    m_App->m_ReportSettings.insert(QStringLiteral("a report that is gone"), ReportSetting());
    const auto before = m_App->m_ReportSettings.keys();

    // A failed fetch and a project without reports leave the options as they are.
    QVERIFY(m_Service.injectFault(QStringLiteral("getReports fail 3")));
    DBReportTable table;
    table.run();
    QCOMPARE(table.m_Status, int(dataRetriever::StatusFailed));
    QCOMPARE(m_App->m_ReportSettings.keys(), before);
    // Project 3 asks for no page, so it leaves the options untouched too.
    m_App->m_UserData->m_ProjectID = 3;
    table.run();
    QCOMPARE(m_App->m_ReportSettings.keys(), before);

    // A complete fetch: one entry per report, known ones keep their options, new ones get defaults.
    m_App->m_UserData->m_ProjectID = 1;
    table.run();
    QCOMPARE(table.m_Status, int(dataRetriever::StatusDone));
    QStringList guids;
    for (const ReportData* report : table.m_Records)
        guids.append(report->GUID);
    // The settings keys come back in sorted order, so the GUIDs are sorted before comparing.
    guids.sort();
    QCOMPARE(m_App->m_ReportSettings.keys(), guids);
    QCOMPARE(m_App->m_ReportSettings.value(known).m_OutputFormat, QStringLiteral("Excel"));
    QCOMPARE(m_App->m_ReportSettings.value(known).m_Recipients, QStringLiteral("someone@example.org"));
    // A known entry keeps its options, and its empty name is not filled in; only added entries get
    // their GUID as name.
    QVERIFY(m_App->m_ReportSettings.value(known).m_Name.isEmpty());
    // The largest GUID is expected to belong to an entry added with default values.
    const ReportSetting added = m_App->m_ReportSettings.value(guids.last());
    QCOMPARE(added.m_Name, guids.last());
    QCOMPARE(added.m_OutputFormat, QStringLiteral("PDF"));
    QCOMPARE(added.m_AnalyteSelection, QStringLiteral("-1"));
    QCOMPARE(added.m_StartDate, QDate(1755, 1, 1));
    // Every entry left after a complete fetch is marked in use.
    for (const ReportSetting& setting : m_App->m_ReportSettings)
        QCOMPARE(setting.m_InUse, 1);
}

void TestServerReports::reportCreated_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("success");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("beginning");
    QTest::addColumn<int>("serverFilesLeft");

    // WellIDs are quoted because the value itself contains commas.
    QTest::newRow("comma-delimited") << "CSV (COMMA DELIMITED)" << "" << true << 5
                                     << QByteArray("Groundwater Level Summary\r\nParameter,Value\r\n"
                                                   "DatabaseName,DemoValley\r\nWellIDs,\"1,2,3\"\r\n")
                                     << 0;
    QTest::newRow("PDF") << "PDF" << "" << true << 5 << QByteArray("%PDF-1.4\n") << 0;
    // The service cannot render it: no file, nothing to delete.
    QTest::newRow("format refused") << "EXCEL" << "" << false << 4 << QByteArray() << 0;
    // With no file details in the answer, the file produced on the server is left there.
    QTest::newRow("answer without file details") << "PDF" << "createReportFile omit" << false << 4 << QByteArray()
                                                 << 1;
    // The file was produced but not downloaded: the server file is deleted all the same.
    QTest::newRow("download fails") << "PDF" << "downloadFileGZip fail 3" << false << 5 << QByteArray() << 0;
}

void TestServerReports::reportCreated()
{
    QFETCH(QString, format);
    QFETCH(QString, fault);
    QFETCH(bool, success);
    QFETCH(int, status);
    QFETCH(QByteArray, beginning);
    QFETCH(int, serverFilesLeft);

    // Counts createReportFile operations that carried this exact format text, so one more after
    // the run proves a single request.
    const int formatRequests = m_Service.operationsReceiving(format).count(QStringLiteral("createReportFile"));
    if (!fault.isEmpty())
        QVERIFY(m_Service.injectFault(fault));
    EventReceiver receiver;
    auto* creator = new ReportCreator(&receiver, QStringLiteral("Groundwater Level Summary"), LevelSummaryPath,
                                      format, QStringLiteral("DatabaseName;WellIDs;StartDate;EndDate;UnitSystemID"),
                                      QStringLiteral("DemoValley;1,2,3;01/01/2020;12/31/2024;1"), 0, QString());
    // The thread works with the credentials of its making: a database switch afterwards (the other
    // database offers no reports) changes nothing for it.
    m_App->m_DatabaseName = "DemoCoast";
    const bool ran = runCreator(receiver, creator);
    // Restored before the check, so a failed row does not leave DemoCoast in place for later rows.
    m_App->m_DatabaseName = "DemoValley";
    QVERIFY(ran);

    const EventReceiver::Received& event = receiver.events.first();
    // Delivered on the application's thread, not on the worker that sent it.
    QCOMPARE(event.thread, QCoreApplication::instance()->thread());
    QCOMPARE(event.reportName, QStringLiteral("Groundwater Level Summary"));
    QCOMPARE(event.success, success);
    QCOMPARE(creator->m_Status.load(), status);
    // The format text reaches the service exactly as given, in one request.
    QCOMPARE(m_Service.operationsReceiving(format).count(QStringLiteral("createReportFile")), formatRequests + 1);
    QCOMPARE(serverReportFiles().size(), serverFilesLeft);
    if (success) {
        QCOMPARE(event.format, format);
        QVERIFY(event.filePath.startsWith(reportsFolder()));
        QVERIFY(readAll(event.filePath).startsWith(beginning));
        // The downloaded file is the only temporary file recorded.
        QCOMPARE(m_App->m_TempFiles, QStringList{event.filePath});
    } else {
        QVERIFY(event.format.isEmpty());
        QVERIFY(event.filePath.isEmpty());
        QVERIFY(m_App->m_TempFiles.isEmpty());
    }
}

void TestServerReports::reportByEMail_data()
{
    QTest::addColumn<QString>("recipients");
    QTest::addColumn<bool>("accepted");

    // Each row still sends one createReportFileforEmail request carrying the recipients text,
    // including the rows that are refused.
    QTest::newRow("two recipients") << "hydro@example.org, basin@example.org" << true;
    QTest::newRow("no recipient") << "" << false;
    QTest::newRow("no address") << "hydro" << false;
}

void TestServerReports::reportByEMail()
{
    QFETCH(QString, recipients);
    QFETCH(bool, accepted);

    EventReceiver receiver;
    auto* creator = new ReportCreator(&receiver, QStringLiteral("Well Inventory"),
                                      QStringLiteral("/QuorvelReports/Groundwater/WellInventory"), QStringLiteral("PDF"),
                                      QStringLiteral("DatabaseName;WellIDs"), QStringLiteral("DemoValley;4"), 1,
                                      recipients);
    QVERIFY(runCreator(receiver, creator));

    const EventReceiver::Received& event = receiver.events.first();
    QCOMPARE(event.reportName, QStringLiteral("Well Inventory"));
    QCOMPARE(event.success, accepted);
    // An e-mailed report leaves no local file, whether or not it is accepted.
    QVERIFY(event.filePath.isEmpty());
    QCOMPARE(m_Service.operationsReceiving(recipients).count(QStringLiteral("createReportFileforEmail")), 1);
    QVERIFY(serverReportFiles().isEmpty());
    QVERIFY(m_App->m_TempFiles.isEmpty());
}

void TestServerReports::serverFileNamesStayInTheReportsFolder_data()
{
    QTest::addColumn<QByteArray>("servicePath");
    QTest::addColumn<QString>("localName");

    // The local name is the last path component after splitting on both kinds of separator. A path
    // ending in ".." or in a separator gives an empty name, and then no download happens.
    QTest::newRow("parent of the store") << QByteArray("../QVXCache") << "QVXCache";
    QTest::newRow("backslashes") << QByteArray("..\\..\\Quorvel\\QVXCache") << "QVXCache";
    QTest::newRow("absolute path") << QByteArray("/home/someone/.bashrc") << ".bashrc";
    QTest::newRow("only a parent") << QByteArray("Reports/..") << "";
    QTest::newRow("a folder") << QByteArray("Reports/") << "";
}

void TestServerReports::serverFileNamesStayInTheReportsFolder()
{
    QFETCH(QByteArray, servicePath);
    QFETCH(QString, localName);

    // The existing cache file must be non-empty, so any overwrite by the download would show as a
    // changed content.
    const QString cacheFile = m_App->GetUserDataFolder() + QStringLiteral("QVXCache");
    const QByteArray cacheBefore = readAll(cacheFile);
    QVERIFY(!cacheBefore.isEmpty());

    // The server answers queued responses in order, then gives the removeFile answer to every
    // later request.
    RecordingHttpServer server;
    // A fileLength of 13 is the length of "report,values", the single chunk the download returns.
    server.enqueue(SoapEnvelope::answer(inServiceNamespace(
        "createReportFileResponse", "<createReportFileResult><chunkSize>0</chunkSize><fromPath>" + servicePath
                                        + "</fromPath><fileLength>13</fileLength><totalChunks>1</totalChunks>"
                                          "<chunkNumber>0</chunkNumber></createReportFileResult>")));
    // When no download is expected only two requests occur: createReportFile and removeFile.
    if (!localName.isEmpty())
        server.enqueue(chunkAnswer("report,values"));
    server.setDefaultAnswer(
        SoapEnvelope::answer(inServiceNamespace("removeFileResponse", "<removeFileResult>true</removeFileResult>")));
    // The global endpoint points the creator at this server; it is restored before the check below
    // so later tests talk to the service again.
    g_ServiceEndpoint = server.url();

    EventReceiver receiver;
    auto* creator = new ReportCreator(&receiver, QStringLiteral("Hostile"), LevelSummaryPath,
                                      QStringLiteral("CSV (COMMA DELIMITED)"), QStringLiteral("DatabaseName"),
                                      QStringLiteral("DemoValley"), 0, QString());
    const bool ran = runCreator(receiver, creator);
    g_ServiceEndpoint = m_Service.endpoint();
    QVERIFY(ran);

    const EventReceiver::Received& event = receiver.events.first();
    QCOMPARE(readAll(cacheFile), cacheBefore);
    const QList<RecordingHttpServer::Request> requests = server.requests();
    // Three requests means create, download and remove.
    QCOMPARE(requests.size(), localName.isEmpty() ? 2 : 3);
    // The service is asked to delete the file it named, as it named it.
    QVERIFY(SoapEnvelope::requestBody(requests.last()).contains("removeFile"));
    QVERIFY(SoapEnvelope::requestBody(requests.last()).contains(servicePath));
    if (localName.isEmpty()) {
        QVERIFY(!event.success);
        // The folder may never have been created when nothing was downloaded.
        QVERIFY(!QDir(reportsFolder()).exists() || QDir(reportsFolder()).isEmpty());
        return;
    }
    QVERIFY(event.success);
    QCOMPARE(event.filePath, reportsFolder() + localName);
    QCOMPARE(readAll(event.filePath), QByteArray("report,values"));
    // Hidden is included so that a dot-named file such as .bashrc is listed.
    QCOMPARE(QDir(reportsFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{localName});
}

QTEST_MAIN(TestServerReports)
#include "tst_serverreports.moc"
