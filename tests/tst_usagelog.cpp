// The usage and error log on the wire: the elements of both requests in their order, and the box
// of the error report, against a recording loopback server.
#include "support/PromptRecorder.h"
#include "support/RecordingHttpServer.h"
#include "support/SoapEnvelope.h"

#include "app/GAppData.h"
#include "app/ProgramGlobals.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceProxies.h"
#include "service/ServiceSettings.h"

#include <QXmlStreamReader>
#include <QTest>

#include <memory>
#include <thread>

namespace {

using Elements = QList<QPair<QString, QString>>;

// The request element's children as (name without prefix, text) pairs, in the order written.
Elements elementsOf(const RecordingHttpServer::Request& request)
{
    Elements elements;
    // The prefixes are declared on the envelope, outside this part of the body.
    QXmlStreamReader xml(SoapEnvelope::requestBody(request));
    // With namespace processing off, each name comes back as written, prefix and colon included.
    xml.setNamespaceProcessing(false);
    // The first start element is the request element itself; the loop reads only its direct
    // children.
    if (xml.readNextStartElement()) {
        // readElementText consumes each child through its end tag, so the next call lands on the
        // following sibling, and the loop stops at the request element's end tag.
        while (xml.readNextStartElement()) {
            const QString name = xml.qualifiedName().toString();
            // Everything up to the first colon is dropped, so "ns:UserName" gives "UserName". A
            // name without a colon stays whole, because indexOf returns -1 and mid(0) keeps it
            // all.
            elements.append({name.mid(name.indexOf(QLatin1Char(':')) + 1), xml.readElementText()});
        }
    }
    return elements;
}

} // namespace

// One server and one app data object serve every test; init resets what the tests change.
class TestUsageLog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void usageLogElementsInOrder();
    void errorReportElementsInOrder();
    void errorReportBox_data();
    void errorReportBox();
    void noBoxOnAWorkerThread();

private:
    // The service's empty answer to the operation, for every request of the test.
    void answerEmpty(const QByteArray& operation)
    {
        // Every request in the test gets the same empty response element, named after the
        // operation with "Response" added, in the service's namespace.
        m_Server.setDefaultAnswer(
            SoapEnvelope::answer("<" + operation + "Response xmlns=\"" + SoapEnvelope::serviceNamespace() + "\"/>"));
    }

    RecordingHttpServer m_Server;
    // It is held by pointer so that it is made after the endpoint points at the server and
    // destroyed in cleanupTestCase.
    std::unique_ptr<GAppData> m_App;
    // Read once; the UserName and Password elements must carry these settings.
    std::string m_Account;
    std::string m_Password;
};

void TestUsageLog::initTestCase()
{
    // The service endpoint points at the loopback server before the app data is made or any call
    // is sent.
    g_ServiceEndpoint = m_Server.url();
    ServiceProxies::configure(g_ServiceProxy, g_ServiceEndpoint);
    // A wait that returns at once replaces the real one for the whole run; cleanupTestCase puts
    // the default back.
    ServiceAttempt::setWait([](int) {});
    m_App = std::make_unique<GAppData>();
    m_Account = ServiceSettings::account();
    m_Password = ServiceSettings::password();
}

// Each test starts with no recorded requests, user ID 0, no database name and fixed machine names.
void TestUsageLog::init()
{
    m_Server.clear();
    m_App->m_UserData->m_UserID = 0;
    m_App->m_DatabaseName.clear();
    m_App->m_HostName = QStringLiteral("office-pc");
    m_App->m_MacAddress = QStringLiteral("52:54:00:12:34:56");
}

void TestUsageLog::cleanupTestCase()
{
    m_App.reset();
    ServiceAttempt::setWait(ServiceAttempt::Wait());
}

void TestUsageLog::usageLogElementsInOrder()
{
    answerEmpty("StoreRunTimeLogEx");
    // The CR-LF and the two blanks collapse to one space, and the line gains the prefix seen in
    // the expected value.
    XUtility::storeRunTimeLogEx(QStringLiteral("FileMenu::fileLibraryAction_slot\r\n  opened"));
    const QList<RecordingHttpServer::Request> requests = m_Server.requests();
    QCOMPARE(requests.size(), 1);
    // The content type carries the operation's name.
    QVERIFY(requests.first().headers.value("content-type").contains("StoreRunTimeLogEx"));
    // The UserID and databaseName expected here are not the 0 and empty name that init set, while
    // the error report below sends them as set. The MAC address travels as clientComputerIP.
    const Elements expected{{"UserName", QString::fromStdString(m_Account)},
                            {"Password", QString::fromStdString(m_Password)},
                            {"UserID", "1"},
                            {"logMessage", "QVX: FileMenu::fileLibraryAction_slot opened"},
                            {"clientComputerName", "office-pc"},
                            {"clientComputerIP", "52:54:00:12:34:56"},
                            {"databaseName", "Quorvel"}};
    QCOMPARE(elementsOf(requests.first()), expected);
}

void TestUsageLog::errorReportElementsInOrder()
{
    answerEmpty("StoreRunTimeLog");
    XUtility::storeRunTimeLog(QStringLiteral("Tile\n lost"), false, false);
    const QList<RecordingHttpServer::Request> requests = m_Server.requests();
    QCOMPARE(requests.size(), 1);
    // The closing quote keeps the check from passing for StoreRunTimeLogEx, whose name begins with
    // StoreRunTimeLog.
    QVERIFY(requests.first().headers.value("content-type").contains("StoreRunTimeLog\""));
    // The error report has five elements and no computer name or address.
    const Elements expected{{"UserName", QString::fromStdString(m_Account)},
                            {"Password", QString::fromStdString(m_Password)},
                            {"UserID", "0"},
                            {"logMessage", "QVX: Tile lost"},
                            {"databaseName", ""}};
    QCOMPARE(elementsOf(requests.first()), expected);
}

void TestUsageLog::errorReportBox_data()
{
    QTest::addColumn<bool>("showDialog");
    QTest::addColumn<bool>("showRawMessage");
    QTest::addColumn<QStringList>("texts");
    // The box quotes the message as given, with its double blank and newline kept, while the sent
    // line collapses them.
    const QString wrapped =
        QStringLiteral("The following error has occured during the execution of Quorvel.\n\"Report  failed\n\"");
    QTest::newRow("wrapped") << true << false << QStringList{wrapped};
    QTest::newRow("raw") << true << true << QStringList{QStringLiteral("Report  failed\n")};
    QTest::newRow("no box") << false << false << QStringList();
}

void TestUsageLog::errorReportBox()
{
    QFETCH(bool, showDialog);
    QFETCH(bool, showRawMessage);
    QFETCH(QStringList, texts);
    answerEmpty("StoreRunTimeLog");
    PromptRecorder prompts;
    XUtility::storeRunTimeLog(QStringLiteral("Report  failed\n"), showDialog, showRawMessage);
    QCOMPARE(prompts.texts(), texts);
    if (!texts.isEmpty()) {
        QCOMPARE(prompts.messages.first().title, QStringLiteral("Quorvel"));
        QVERIFY(prompts.messages.first().kind == XPromptHandler::MessageKind::Warning);
    }
    // The line sent is the message, never the box's text.
    QCOMPARE(m_Server.requests().size(), 1);
    // value(3) is the fourth element, logMessage. value() returns an empty pair when the element
    // is missing, so a short list fails the comparison instead of reading past the end.
    QCOMPARE(elementsOf(m_Server.requests().first()).value(3).second, QStringLiteral("QVX: Report failed"));
}

void TestUsageLog::noBoxOnAWorkerThread()
{
    answerEmpty("StoreRunTimeLog");
    PromptRecorder prompts;
    // On a thread other than the GUI thread, no box appears even with showDialog true, yet the log
    // line is still sent.
    std::thread worker([]() { XUtility::storeRunTimeLog(QStringLiteral("Failed to download tile 3"), true, false); });
    // The thread is joined before the checks, so its request has been recorded by then.
    worker.join();
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(m_Server.requests().size(), 1);
    QCOMPARE(elementsOf(m_Server.requests().first()).value(3).second, QStringLiteral("QVX: Failed to download tile 3"));
}

QTEST_MAIN(TestUsageLog)
#include "tst_usagelog.moc"
