// How data-service calls travel: the attempt rule, the transport rule (https verified, plain http
// for loopback), and a proxy per thread.
#include "support/RecordingHttpServer.h"
#include "support/SoapEnvelope.h"

#include "app/ProgramGlobals.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceProxies.h"
#include "service/ServiceSettings.h"

#include "soapDataService2SoapProxy.h"

#include <QTest>

#include <QProcess>
#include <QSemaphore>
#include <QTemporaryDir>

// QTest columns hold only registered types, so the answers and answer lists need these
// declarations.
Q_DECLARE_METATYPE(RecordingHttpServer::Answer)
Q_DECLARE_METATYPE(QList<RecordingHttpServer::Answer>)

namespace {

// Requests point at these strings, so they live for the whole run.
std::string s_Account = "svc-account";
std::string s_Password = "svc-password";
std::string s_Database = "DemoProject";

// A response with one project, so the result element is present and getProjects succeeds.
RecordingHttpServer::Answer projectsAnswer()
{
    return SoapEnvelope::answer("<GetProjectsResponse xmlns=\"" + SoapEnvelope::serviceNamespace()
        + "\"><GetProjectsResult><Project><ProjectID>5</ProjectID></Project></GetProjectsResult>"
          "</GetProjectsResponse>");
}

// A well-formed response without a result element: the call returns SOAP_OK and the result pointer
// stays null.
RecordingHttpServer::Answer noResultAnswer(const QByteArray& operation)
{
    return SoapEnvelope::answer("<" + operation + "Response xmlns=\"" + SoapEnvelope::serviceNamespace() + "\"/>");
}

// One attempt as the callers make it: the call succeeded and the result is there.
bool getProjects(DataService2SoapProxy& proxy)
{
    _ns1__GetProjects request;
    request.databaseName = &s_Database;
    request.UserName = &s_Account;
    request.Password = &s_Password;
    request.UserID = 12;
    _ns1__GetProjectsResponse response;
    // An answer without its result counts as a failure even when the SOAP call itself returned
    // SOAP_OK.
    return proxy.GetProjects(&request, response) == SOAP_OK && response.GetProjectsResult;
}

bool getDatabases(DataService2SoapProxy& proxy)
{
    // The request borrows this array by pointer, so it must last until the call returns, which it
    // does as a local.
    unsigned char bytes[] = {1, 2, 3};
    xsd__base64Binary content;
    content.__ptr = bytes;
    content.__size = 3;
    _ns1__GetDatabases request;
    request.content = &content;
    _ns1__GetDatabasesResponse response;
    return proxy.GetDatabases(&request, response) == SOAP_OK && response.GetDatabasesResult;
}

// The connection hook that ServiceProxies::configure gave a proxy under test, and the hook that takes
// its place: the same connection, judged by the same rule, opened to the loopback address.
SOAP_SOCKET (*s_RuleOpen)(struct soap*, const char*, const char*, int) = nullptr;

// Keeps the endpoint and the port, so the rule still judges the configured host and the Host
// header still names it, while the socket goes to loopback. s_RuleOpen must be set before the
// proxy calls this.
SOAP_SOCKET openOnLoopback(struct soap* soap, const char* endpoint, const char*, int port)
{
    return s_RuleOpen(soap, endpoint, "127.0.0.1", port);
}

// Writes the configuration file with the given [DataService] lines into the folder and loads it.
void loadSettings(const QString& folder, const QByteArray& lines)
{
    QFile file(folder + QLatin1Char('/') + ServiceSettings::fileName());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file is written whole each time, so keys from an earlier call, such as CaFile, do not
    // carry over.
    file.write("[DataService]\n" + lines);
    file.close();
    ServiceSettings::load(folder);
}

}

// Shares one recording server and the global proxy across slots; init resets the queue, the
// default answer and the recorded waits before each one.
class TestServiceTransport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void attemptsPerOperation_data();
    void attemptsPerOperation();
    void attemptRule_data();
    void attemptRule();

    void transportRule_data();
    void transportRule();
    void plainHttpElsewhereNeedsConfiguration_data();
    void plainHttpElsewhereNeedsConfiguration();
    void httpsVerifiesTheCertificate_data();
    void httpsVerifiesTheCertificate();

    void proxyPerThread();

private:
    RecordingHttpServer m_Server;
    // Milliseconds passed to the wait hook, in call order.
    QList<int> m_Waits;
    // Holds the settings file and the generated key and certificate.
    QTemporaryDir m_Dir;
};

void TestServiceTransport::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    // Points the shared proxy at the recording server once for all tests.
    ServiceProxies::configure(g_ServiceProxy, m_Server.url());
    // Waits are recorded instead of slept, so retries cost no time and their lengths can be
    // checked.
    ServiceAttempt::setWait([this](int milliseconds) { m_Waits.append(milliseconds); });
}

void TestServiceTransport::init()
{
    m_Server.clear();
    // Any request without an enqueued answer gets a SOAP fault, so an unexpected extra attempt
    // fails instead of succeeding.
    m_Server.setDefaultAnswer(SoapEnvelope::fault("unexpected request"));
    m_Waits.clear();
}

void TestServiceTransport::cleanup()
{
    // Otherwise settings loaded by one test would decide the transport rule for the next.
    ServiceSettings::restoreDefaults();
}

void TestServiceTransport::attemptsPerOperation_data()
{
    QTest::addColumn<QByteArray>("operation");
    QTest::addColumn<int>("attempts");
    // Operations that are sent at most once.
    for (const char* once : {"GetDatabases", "GetGeocodingAccountData", "GetNumberofGWLByTimePeriodRecords",
             "GetGWLByTimePeriodRecords", "DeleteGWLByTimePeriod", "GetNumberofWellPerforations",
             "getWellPerforationFromIDs", "createReportFile", "createReportFileforEmail"})
        QTest::newRow(once) << QByteArray(once) << 1;
    // Names are matched by case: "getdatabases" gets three attempts while "GetDatabases" gets one.
    for (const char* repeated : {"GetProjects", "getContent", "StoreGWLByTimePeriod", "GetNumberofGWLRecords",
             "getdatabases"})
        QTest::newRow(repeated) << QByteArray(repeated) << 3;
}

void TestServiceTransport::attemptsPerOperation()
{
    QFETCH(QByteArray, operation);
    QFETCH(int, attempts);
    QCOMPARE(ServiceAttempt::attemptsFor(operation.constData()), attempts);
}

void TestServiceTransport::attemptRule_data()
{
    QTest::addColumn<QByteArray>("operation");
    QTest::addColumn<QList<RecordingHttpServer::Answer>>("answers");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<int>("requests");

    // Faults in both SOAP versions count as failed attempts.
    const RecordingHttpServer::Answer fault12 = SoapEnvelope::fault("busy");
    const RecordingHttpServer::Answer fault11 = SoapEnvelope::fault("busy", SoapEnvelope::Soap11);
    QTest::newRow("three failures, then give up")
        << QByteArray("GetProjects") << QList<RecordingHttpServer::Answer>{fault12, fault11, fault12} << false << 3;
    QTest::newRow("an answer without its result is a failed attempt")
        << QByteArray("GetProjects") << QList<RecordingHttpServer::Answer>{noResultAnswer("GetProjects"),
               noResultAnswer("GetProjects"), noResultAnswer("GetProjects")} << false << 3;
    QTest::newRow("success on the third attempt")
        << QByteArray("GetProjects") << QList<RecordingHttpServer::Answer>{fault12, fault11, projectsAnswer()}
        << true << 3;
    QTest::newRow("success at once") << QByteArray("GetProjects")
                                     << QList<RecordingHttpServer::Answer>{projectsAnswer()} << true << 1;
    QTest::newRow("sent once") << QByteArray("GetDatabases") << QList<RecordingHttpServer::Answer>{fault12}
                               << false << 1;
}

void TestServiceTransport::attemptRule()
{
    QFETCH(QByteArray, operation);
    QFETCH(QList<RecordingHttpServer::Answer>, answers);
    QFETCH(bool, succeeds);
    QFETCH(int, requests);
    for (const RecordingHttpServer::Answer& answer : answers)
        m_Server.enqueue(answer);

    // run calls the lambda until it returns true or until attemptsFor(operation) attempts are used
    // up, and reports the outcome.
    const bool result = ServiceAttempt::run(operation.constData(), [&operation]() {
        return operation == "GetDatabases" ? getDatabases(g_ServiceProxy) : getProjects(g_ServiceProxy);
    });

    QCOMPARE(result, succeeds);
    // Each attempt is one request. For example, "success on the third attempt" records 3 requests
    // and waits {1000, 1000}, and "success at once" records 1 request and no wait.
    QCOMPARE(m_Server.requests().size(), requests);
    // A wait of 1000 ms follows every failed attempt that has another one after it.
    QCOMPARE(m_Waits, QVector<int>(requests - 1, 1000).toList());
}

void TestServiceTransport::transportRule_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("plainHttpAllowed");
    QTest::addColumn<bool>("allowed");
    // https passes. Plain http passes for 127.x.y.z addresses, localhost in any case and ::1, and
    // elsewhere only with AllowPlainHttp. Names that merely begin with a loopback name, other
    // schemes and a missing scheme do not pass in these rows.
    QTest::newRow("https") << "https://data.example.org/quorvelservices/dataservice2.asmx" << false << true;
    QTest::newRow("http 127.0.0.1") << "http://127.0.0.1:8080/quorvelservices/dataservice2.asmx" << false << true;
    QTest::newRow("http 127.3.4.5") << "http://127.3.4.5/x" << false << true;
    QTest::newRow("http localhost") << "http://LocalHost:81/x" << false << true;
    QTest::newRow("http ::1") << "http://[::1]:8080/x" << false << true;
    QTest::newRow("http elsewhere") << "http://data.example.org/x" << false << false;
    QTest::newRow("http private address") << "http://192.168.1.10/x" << false << false;
    QTest::newRow("http lookalike host") << "http://localhost.example.org/x" << false << false;
    QTest::newRow("http 127 as a name part") << "http://127.0.0.1.example.org/x" << false << false;
    QTest::newRow("other scheme") << "ftp://127.0.0.1/x" << false << false;
    QTest::newRow("no scheme") << "127.0.0.1:8080/x" << false << false;
    QTest::newRow("http elsewhere, allowed") << "http://data.example.org/x" << true << true;
    QTest::newRow("other scheme, plain http allowed") << "ftp://data.example.org/x" << true << false;
}

void TestServiceTransport::transportRule()
{
    QFETCH(QString, url);
    QFETCH(bool, plainHttpAllowed);
    QFETCH(bool, allowed);
    // Both values are written out, so the default from restoreDefaults plays no part.
    loadSettings(m_Dir.path(), plainHttpAllowed ? "AllowPlainHttp=true\n" : "AllowPlainHttp=false\n");
    QCOMPARE(ServiceProxies::isEndpointAllowed(url), allowed);
}

void TestServiceTransport::plainHttpElsewhereNeedsConfiguration_data()
{
    QTest::addColumn<QString>("host");
    QTest::newRow("host name") << "data.example.org";
    QTest::newRow("address outside loopback") << "192.0.2.10";
}

void TestServiceTransport::plainHttpElsewhereNeedsConfiguration()
{
    QFETCH(QString, host);
    // The proxy's endpoint names a host outside loopback, and the transport rule judges that endpoint;
    // the socket the proxy opens leads to the loopback test server whatever the host, so that the test
    // never leaves loopback, not even when the rule fails.
    m_Server.setDefaultAnswer(projectsAnswer());
    DataService2SoapProxy proxy;
    // The endpoint is plain http to a host outside loopback, which the rule refuses while
    // AllowPlainHttp is unset.
    ServiceProxies::configure(proxy, m_Server.url(host));
    // The hook installed by configure is saved before it is replaced, since openOnLoopback calls
    // through it.
    s_RuleOpen = proxy.fopen;
    proxy.fopen = openOnLoopback;
    QVERIFY(!getProjects(proxy));
    // The rule refuses inside the connection hook, before any byte is sent, so the server records
    // nothing.
    QVERIFY2(m_Server.requests().isEmpty(), "the refused connection is never made");

    // The same proxy, not configured again, now succeeds, so the rule reads the settings when the
    // connection opens.
    loadSettings(m_Dir.path(), "AllowPlainHttp=true\n");
    QVERIFY(getProjects(proxy));
    QCOMPARE(m_Server.requests().size(), 1);
    // The Host header carries the original host and the server's port, showing that only the
    // socket was redirected.
    QCOMPARE(m_Server.requests().first().headers.value("host"),
             QStringLiteral("%1:%2").arg(host).arg(m_Server.port()).toLatin1());
}

void TestServiceTransport::httpsVerifiesTheCertificate_data()
{
    QTest::addColumn<QString>("certificateHost");
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<bool>("succeeds");
    // Success needs both a trusted certificate and one made out to the host that the endpoint
    // names.
    QTest::newRow("trusted certificate of the host") << "localhost" << true << true;
    QTest::newRow("untrusted certificate") << "localhost" << false << false;
    QTest::newRow("trusted certificate of another host") << "data.example.org" << true << false;
}

void TestServiceTransport::httpsVerifiesTheCertificate()
{
    QFETCH(QString, certificateHost);
    QFETCH(bool, trusted);
    QFETCH(bool, succeeds);

    // A self-signed certificate made for this case.
    const QString key = m_Dir.filePath(QStringLiteral("key.pem"));
    const QString certificate = m_Dir.filePath(QStringLiteral("certificate.pem"));
    QProcess openssl;
    // Makes a P-256 key without a passphrase and a certificate whose subject and subjectAltName
    // are the given host. The check waits up to 30 s and shows openssl's error output on failure.
    openssl.start(QStringLiteral("openssl"), {"req", "-x509", "-newkey", "ec", "-pkeyopt",
        "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2", "-keyout", key, "-out", certificate, "-subj",
        "/CN=" + certificateHost, "-addext", "subjectAltName=DNS:" + certificateHost});
    QVERIFY2(openssl.waitForFinished(30000) && openssl.exitCode() == 0, openssl.readAllStandardError().constData());
    QFile keyFile(key);
    QFile certificateFile(certificate);
    QVERIFY(keyFile.open(QIODevice::ReadOnly) && certificateFile.open(QIODevice::ReadOnly));
    // The server presents that certificate on any address, so a connection to localhost reaches
    // it.
    RecordingHttpServer server(QSslCertificate(certificateFile.readAll()), QSslKey(keyFile.readAll(), QSsl::Ec),
        QHostAddress::Any);
    server.setDefaultAnswer(projectsAnswer());

    // CaFile names the certificate by file name only; the file sits in the same folder as the
    // settings file.
    loadSettings(m_Dir.path(), trusted ? "CaFile=certificate.pem\n" : "");
    DataService2SoapProxy proxy;
    ServiceProxies::configure(proxy, server.url(QStringLiteral("localhost")));
    QCOMPARE(getProjects(proxy), succeeds);
    // A refused handshake ends the call before a request is sent.
    QCOMPARE(server.requests().size(), succeeds ? 1 : 0);
}

void TestServiceTransport::proxyPerThread()
{
    // The main thread gets the global proxy itself.
    QCOMPARE(&ServiceProxies::forCurrentThread(), &g_ServiceProxy);

    // Workers' proxies take their endpoint from g_ServiceEndpoint, so it is set before the threads
    // start and cleared once they are done.
    g_ServiceEndpoint = m_Server.url();
    m_Server.setDefaultAnswer(projectsAnswer());
    DataService2SoapProxy* first[2] = {nullptr, nullptr};
    DataService2SoapProxy* second[2] = {nullptr, nullptr};
    bool called[2] = {false, false};
    // bothHaveProxies lets the main thread wait until both workers hold a proxy, and release keeps
    // them there meanwhile. Because both threads are alive at once, two different proxies cannot
    // be one proxy reused after a thread ended.
    QSemaphore bothHaveProxies;
    QSemaphore release;
    QThread* threads[2];
    for (int i = 0; i < 2; ++i) {
        threads[i] = QThread::create([&, i]() {
            first[i] = &ServiceProxies::forCurrentThread();
            bothHaveProxies.release();
            release.acquire();
            second[i] = &ServiceProxies::forCurrentThread();
            called[i] = getProjects(*second[i]);
        });
        threads[i]->start();
    }
    bothHaveProxies.acquire(2);
    release.release(2);
    for (QThread* thread : threads) {
        // Waits at most 10 s per thread before the check fails.
        QVERIFY(thread->wait(10000));
        delete thread;
    }
    g_ServiceEndpoint.clear();

    for (int i = 0; i < 2; ++i) {
        QVERIFY(first[i] != &g_ServiceProxy);
        // A second request from the same thread returns the proxy it got the first time.
        QCOMPARE(second[i], first[i]);
        QVERIFY2(called[i], "a worker's proxy calls g_ServiceEndpoint");
    }
    QVERIFY(first[0] != first[1]);
    // One request from each worker.
    QCOMPARE(m_Server.requests().size(), 2);
}

QTEST_GUILESS_MAIN(TestServiceTransport)
#include "tst_servicetransport.moc"
