// Geocoding: the user's account from the data service (through devservice), and forward and
// reverse requests to the two providers, played by loopback servers with canned XML answers.
#include "support/DevService.h"
#include "support/PromptRecorder.h"
#include "support/RecordingHttpServer.h"

#include "app/XGeocoder.h"
#include "app/XUtility.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceSettings.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <QTest>

#include <memory>

// Registers Answer with the meta-type system so it can be a column of QTest data, as in
// forwardNotFound_data.
Q_DECLARE_METATYPE(RecordingHttpServer::Answer)

namespace {

// These are the exact texts the geocoder puts in the message and in the prompt; tests compare
// against them verbatim.
const QString ForwardFailure = QStringLiteral("Could not determine the coordinates of the given address.");
const QString ReverseFailure = QStringLiteral("Could not determine the address.");

// Builds a canned reply with an XML content type. The status defaults to 200, and passing another
// lets a row pair a valid body with an error code.
RecordingHttpServer::Answer xml(const QByteArray& body, int status = 200)
{
    RecordingHttpServer::Answer answer;
    answer.status = status;
    answer.contentType = "application/xml; charset=utf-8";
    answer.body = body;
    return answer;
}

// Holds two results; forwardFound expects the first one's formatted address and coordinates.
RecordingHttpServer::Answer googleFound()
{
    return xml("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GeocodeResponse>\n <status>OK</status>\n <result>\n"
               "  <type>street_address</type>\n  <formatted_address>915 Capitol Mall, Sacramento, CA 95814, USA"
               "</formatted_address>\n  <geometry>\n   <location>\n    <lat>38.5771440</lat>\n"
               "    <lng>-121.4981350</lng>\n   </location>\n  </geometry>\n </result>\n <result>\n"
               "  <formatted_address>Sacramento, CA, USA</formatted_address>\n  <geometry><location><lat>38.58</lat>"
               "<lng>-121.49</lng></location></geometry>\n </result>\n</GeocodeResponse>\n");
}

// Holds one location whose name and formatted address agree; both the forward and the reverse
// tests expect its point and address.
RecordingHttpServer::Answer bingFound()
{
    return xml("<?xml version=\"1.0\" encoding=\"utf-8\"?><Response xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
               " xmlns=\"http://schemas.microsoft.com/search/local/ws/rest/v1\"><StatusCode>200</StatusCode>"
               "<StatusDescription>OK</StatusDescription><ResourceSets><ResourceSet><EstimatedTotal>1</EstimatedTotal>"
               "<Resources><Location><Name>1315 10th St, Sacramento, CA 95814</Name><Point><Latitude>38.576668"
               "</Latitude><Longitude>-121.493629</Longitude></Point><Address><AddressLine>1315 10th St"
               "</AddressLine><FormattedAddress>1315 10th St, Sacramento, CA 95814</FormattedAddress></Address>"
               "</Location></Resources></ResourceSet></ResourceSets></Response>");
}

// Takes everything after the first '?' as the query; with no '?', indexOf gives -1 and the whole
// path is parsed.
QUrlQuery queryOf(const RecordingHttpServer::Request& request)
{
    const QByteArray path = request.path;
    return QUrlQuery(QString::fromLatin1(path.mid(path.indexOf('?') + 1)));
}

} // namespace

class TestGeocoding : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void accountOfTheUser();
    void accountFallback_data();
    void accountFallback();

    void forwardRequest_data();
    void forwardRequest();
    void forwardFound_data();
    void forwardFound();
    void forwardNotFound_data();
    void forwardNotFound();
    void forwardWithoutAddressElement();
    void otherHostSendsNothing();
    void silentServiceTimesOut();

    void reverseRequest_data();
    void reverseRequest();
    void reverseFound();
    void reverseNotFound();

private:
    // The geocoder picks the provider by comparing the host it is given with these settings, so
    // each server is reached through the spelling init stores for it.
    QString googleHost() const { return QStringLiteral("localhost:%1").arg(m_Google.port()); }
    QString bingHost() const { return QStringLiteral("127.0.0.1:%1").arg(m_Bing.port()); }

    // Started once for the whole case; faults injected into it are cleared in init.
    DevService m_Service;
    // Each server records the requests it receives and replies with its default answer.
    RecordingHttpServer m_Google;
    RecordingHttpServer m_Bing;
};

void TestGeocoding::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    // The waiting hook of ServiceAttempt is replaced with a no-op so that no test sleeps.
    ServiceAttempt::setWait([](int) {});
}

void TestGeocoding::init()
{
    // Every test starts from settings that point both providers at the loopback servers over plain
    // HTTP, with a fallback key for when the account cannot be read.
    XGeocoder::Settings settings;
    settings.scheme = QStringLiteral("http");
    settings.googleHost = googleHost();
    settings.bingHost = bingHost();
    settings.fallbackKey = QStringLiteral("fallback-key");
    XGeocoder::setSettings(settings);
    // Logs are emptied and the default answers restored, since single tests change them.
    m_Google.clear();
    m_Bing.clear();
    m_Google.setDefaultAnswer(googleFound());
    m_Bing.setDefaultAnswer(bingFound());
    // Any fault a row injected is cleared so that it cannot reach the next test.
    QVERIFY(m_Service.injectFault(QStringLiteral("clear")));
}

void TestGeocoding::cleanupTestCase()
{
    // A default-constructed Wait restores the default waiting, and the service settings go back to
    // their defaults.
    ServiceAttempt::setWait(ServiceAttempt::Wait());
    ServiceSettings::restoreDefaults();
}

void TestGeocoding::accountOfTheUser()
{
    // The account comes back as a host and a key, in that order.
    QCOMPARE(XUtility::getGeocodingAccountData(DevService::demoUserName(), DevService::demoPassword()),
             (QStringList{"dev.virtualearth.net", "demo-valley-geocoding-key"}));
}

void TestGeocoding::accountFallback_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("fault");
    QTest::newRow("call fails once") << DevService::demoUserName() << DevService::demoPassword()
                                     << "GetGeocodingAccountData fail 1";
    QTest::newRow("answer without the array") << DevService::demoUserName() << DevService::demoPassword()
                                              << "GetGeocodingAccountData omit 1";
    // Rejected credentials and a user with no account fall back in the same way as a failing call.
    QTest::newRow("password not accepted") << DevService::demoUserName() << "wrong" << QString();
    QTest::newRow("user without an account") << "viewer" << "viewer-pass" << QString();
}

void TestGeocoding::accountFallback()
{
    QFETCH(QString, userName);
    QFETCH(QString, password);
    QFETCH(QString, fault);
    if (!fault.isEmpty())
        QVERIFY(m_Service.injectFault(fault));
    // On any failure the result is the Bing host and the fallback key from the settings.
    QCOMPARE(XUtility::getGeocodingAccountData(userName, password), (QStringList{bingHost(), "fallback-key"}));
    // One attempt: a fault for one call is used up, and the next call answers the account.
    if (!fault.isEmpty())
        QCOMPARE(XUtility::getGeocodingAccountData(userName, password).value(1),
                 QStringLiteral("demo-valley-geocoding-key"));
}

void TestGeocoding::forwardRequest_data()
{
    QTest::addColumn<bool>("google");
    QTest::addColumn<QString>("address");
    QTest::newRow("Google, plain") << true << "915 Capitol Mall, Sacramento";
    // Characters that separate query parameters must be percent-encoded so that they stay inside
    // the address.
    QTest::newRow("Google, & and #") << true << "Smith & Sons, 12 Main St #4, a=b";
    QTest::newRow("Bing, plain") << false << "1315 10th St, Sacramento";
    QTest::newRow("Bing, & and #") << false << "R&D Center #7 & Annex";
    // Non-ASCII letters must survive the encoding too.
    QTest::newRow("Bing, outside ASCII") << false << QStringLiteral("Stra\u00dfe 5, K\u00f6ln");
}

void TestGeocoding::forwardRequest()
{
    QFETCH(bool, google);
    QFETCH(QString, address);
    double latitude = 0;
    double longitude = 0;
    QString message;
    // The key holds & and # as well, to show that it is encoded like the address.
    QVERIFY(XUtility::geocodeAddress(google ? googleHost() : bingHost(), QStringLiteral("K&y#1"), address, &latitude,
                                     &longitude, message, false));
    RecordingHttpServer& server = google ? m_Google : m_Bing;
    QCOMPARE(server.requests().size(), 1);
    const RecordingHttpServer::Request request = server.requests().first();
    QCOMPARE(request.method, QByteArray("GET"));
    QVERIFY2(request.path.startsWith(google ? "/maps/api/geocode/xml?address=" : "/REST/v1/Locations?q="),
             request.path.constData());
    // A raw # would turn the rest of the URL into a fragment that is never sent.
    QVERIFY(!request.path.contains('#'));
    // The typed address arrives as one parameter, whatever it holds.
    const QUrlQuery query = queryOf(request);
    using Items = QList<QPair<QString, QString>>;
    // Google gets the address and sensor=false with no key; Bing gets the query, the XML output
    // flag and the key, each in that order.
    const Items expected = google ? Items{{"address", address}, {"sensor", "false"}}
                                  : Items{{"q", address}, {"o", "xml"}, {"key", "K&y#1"}};
    // Comparing fully decoded values shows that each parameter arrived intact and that no extra
    // parameters were split off.
    QCOMPARE(query.queryItems(QUrl::FullyDecoded), expected);
}

void TestGeocoding::forwardFound_data()
{
    QTest::addColumn<bool>("google");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("address");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::newRow("Google") << true << googleHost() << "915 Capitol Mall, Sacramento, CA 95814, USA" << 38.577144
                            << -121.498135;
    // A host in capitals still selects the Google server, so host matching ignores case.
    QTest::newRow("Google host in capitals") << true << googleHost().toUpper()
                                             << "915 Capitol Mall, Sacramento, CA 95814, USA" << 38.577144
                                             << -121.498135;
    QTest::newRow("Bing") << false << bingHost() << "1315 10th St, Sacramento, CA 95814" << 38.576668 << -121.493629;
}

void TestGeocoding::forwardFound()
{
    QFETCH(bool, google);
    QFETCH(QString, host);
    QFETCH(QString, address);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    PromptRecorder prompts;
    double lat = 0;
    double lng = 0;
    QString message;
    // showMessage is true, yet a found address raises no prompt.
    QVERIFY(XUtility::geocodeAddress(host, QStringLiteral("key"), QStringLiteral("somewhere"), &lat, &lng, message, true));
    // On success the message carries the provider's formatted address.
    QCOMPARE(message, address);
    QCOMPARE(lat, latitude);
    QCOMPARE(lng, longitude);
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE((google ? m_Google : m_Bing).requests().size(), 1);
}

void TestGeocoding::forwardNotFound_data()
{
    QTest::addColumn<bool>("google");
    QTest::addColumn<RecordingHttpServer::Answer>("answer");
    QTest::newRow("Google, zero results")
        << true << xml("<GeocodeResponse><status>ZERO_RESULTS</status></GeocodeResponse>");
    // A Google reply is judged by its own status element; Bing's element does not count as OK for
    // it.
    QTest::newRow("Google, Bing's status element")
        << true << xml("<GeocodeResponse><StatusDescription>OK</StatusDescription></GeocodeResponse>");
    QTest::newRow("Bing, not OK") << false
                                  << xml("<Response><StatusDescription>Unauthorized</StatusDescription></Response>");
    // Unclosed XML counts as not found.
    QTest::newRow("not XML") << true << xml("<GeocodeResponse><status>OK</status>");
    // A 500 status fails even with a body that would otherwise be found.
    QTest::newRow("server error") << false << xml(bingFound().body, 500);
}

void TestGeocoding::forwardNotFound()
{
    QFETCH(bool, google);
    QFETCH(RecordingHttpServer::Answer, answer);
    (google ? m_Google : m_Bing).setDefaultAnswer(answer);
    // Preset so that the test can see failure reset the coordinates to zero.
    double latitude = 12.0;
    double longitude = 34.0;
    QString message;
    {
        PromptRecorder prompts;
        QVERIFY(!XUtility::geocodeAddress(google ? googleHost() : bingHost(), QStringLiteral("key"),
                                          QStringLiteral("nowhere"), &latitude, &longitude, message, true));
        // Exactly one prompt is shown, carrying the failure text.
        QCOMPARE(prompts.texts(), QStringList{ForwardFailure});
        QCOMPARE(prompts.messages.first().title, QStringLiteral("Address"));
        QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Information);
    }
    // The message also receives the failure text, and both coordinates are zeroed.
    QCOMPARE(message, ForwardFailure);
    QCOMPARE(latitude, 0.0);
    QCOMPARE(longitude, 0.0);

    // Without showMessage nothing is shown.
    PromptRecorder quiet;
    QVERIFY(!XUtility::geocodeAddress(google ? googleHost() : bingHost(), QStringLiteral("key"),
                                      QStringLiteral("nowhere"), &latitude, &longitude, message, false));
    QVERIFY(quiet.messages.isEmpty());
}

void TestGeocoding::forwardWithoutAddressElement()
{
    // Found, but nothing to show: the failure text stays the message while the coordinates count.
    m_Google.setDefaultAnswer(xml("<GeocodeResponse><status>OK</status><result><geometry><location><lat>1.5</lat>"
                                  "<lng>2.5</lng></location></geometry></result></GeocodeResponse>"));
    double latitude = 0;
    double longitude = 0;
    QString message;
    QVERIFY(XUtility::geocodeAddress(googleHost(), QString(), QStringLiteral("x"), &latitude, &longitude, message, true));
    QCOMPARE(message, ForwardFailure);
    // The call returns true and the coordinates are written even though the message holds the
    // failure text.
    QCOMPARE(latitude, 1.5);
    QCOMPARE(longitude, 2.5);
}

void TestGeocoding::otherHostSendsNothing()
{
    PromptRecorder prompts;
    double latitude = 12.0;
    double longitude = 34.0;
    QString message = QStringLiteral("before");
    // An unknown host fails before any request is made: no output is touched and no prompt
    // appears, unlike a provider's not-found answer, which zeroes the coordinates.
    QVERIFY(!XUtility::geocodeAddress(QStringLiteral("geocoder.example.org"), QStringLiteral("key"),
                                      QStringLiteral("x"), &latitude, &longitude, message, true));
    QCOMPARE(latitude, 12.0);
    QCOMPARE(longitude, 34.0);
    QCOMPARE(message, QStringLiteral("before"));
    QString address = QStringLiteral("before");
    // Reverse geocoding takes longitude before latitude.
    QVERIFY(!XUtility::reverseGeocode(QStringLiteral("geocoder.example.org"), QStringLiteral("key"), &longitude,
                                      &latitude, address, true));
    QCOMPARE(address, QStringLiteral("before"));
    QCOMPARE(longitude, 34.0);
    QVERIFY(prompts.messages.isEmpty());
    QVERIFY(m_Google.requests().isEmpty());
    QVERIFY(m_Bing.requests().isEmpty());
}

void TestGeocoding::silentServiceTimesOut()
{
    // A server that takes the connection and never answers.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    QList<QTcpSocket*> held;
    // Accepted sockets are kept so the connection stays open and the geocoder must give up through
    // its own timeout; they are children of the server and are deleted with it.
    connect(&silent, &QTcpServer::newConnection, this, [&]() { held << silent.nextPendingConnection(); });
    // Copied from the current settings so that only the Google host and the timeout change.
    XGeocoder::Settings settings = XGeocoder::settings();
    settings.googleHost = QStringLiteral("127.0.0.1:%1").arg(silent.serverPort());
    settings.timeout = 300;
    XGeocoder::setSettings(settings);

    QElapsedTimer clock;
    clock.start();
    double latitude = 5.0;
    double longitude = 6.0;
    QString message;
    QVERIFY(!XUtility::geocodeAddress(settings.googleHost, QString(), QStringLiteral("x"), &latitude, &longitude,
                                      message, false));
    // A timeout gives the generic failure text rather than the not-found one, and it still zeroes
    // the coordinates.
    QCOMPARE(message, QStringLiteral("Geocoding failed."));
    QCOMPARE(latitude, 0.0);
    QVERIFY(clock.elapsed() < 5000);
    // A single connection shows that one attempt was made.
    QCOMPARE(held.size(), 1);
}

void TestGeocoding::reverseRequest_data()
{
    QTest::addColumn<bool>("google");
    QTest::addColumn<QByteArray>("path");
    // Coordinates are written with six decimals, latitude first: 38.5815719 becomes 38.581572 and
    // -121.4944 becomes -121.494400.
    QTest::newRow("Google") << true << QByteArray("/maps/api/geocode/xml?latlng=38.581572,-121.494400&sensor=false");
    // Bing carries the point in the path, latitude first, followed by the XML flag and the key.
    QTest::newRow("Bing") << false << QByteArray("/REST/v1/Locations/38.581572,-121.494400?o=xml&key=the-key");
}

void TestGeocoding::reverseRequest()
{
    QFETCH(bool, google);
    QFETCH(QByteArray, path);
    double longitude = -121.4944;
    double latitude = 38.5815719;
    QString address;
    QVERIFY(XUtility::reverseGeocode(google ? googleHost() : bingHost(), QStringLiteral("the-key"), &longitude,
                                     &latitude, address, false));
    const QList<RecordingHttpServer::Request> requests = (google ? m_Google : m_Bing).requests();
    QCOMPARE(requests.size(), 1);
    // The whole path is compared, so the order and formatting of every parameter count.
    QCOMPARE(requests.first().path, path);
}

void TestGeocoding::reverseFound()
{
    double longitude = -121.5;
    double latitude = 38.5;
    QString address;
    // Success fills the address and also rewrites the coordinates with the point that was found.
    QVERIFY(XUtility::reverseGeocode(bingHost(), QStringLiteral("key"), &longitude, &latitude, address, true));
    QCOMPARE(address, QStringLiteral("1315 10th St, Sacramento, CA 95814"));
    QCOMPARE(latitude, 38.576668);
    QCOMPARE(longitude, -121.493629);
}

void TestGeocoding::reverseNotFound()
{
    m_Google.setDefaultAnswer(xml("<GeocodeResponse><status>ZERO_RESULTS</status></GeocodeResponse>"));
    PromptRecorder prompts;
    double longitude = -121.5;
    double latitude = 38.5;
    QString address;
    QVERIFY(!XUtility::reverseGeocode(googleHost(), QString(), &longitude, &latitude, address, true));
    QCOMPARE(address, ReverseFailure);
    // Unlike a failed forward request, the input coordinates are left as they were.
    QCOMPARE(longitude, -121.5);
    QCOMPARE(latitude, 38.5);
    // The same text is shown once, in a prompt titled Address.
    QCOMPARE(prompts.texts(), QStringList{ReverseFailure});
    QCOMPARE(prompts.messages.first().title, QStringLiteral("Address"));
}

QTEST_MAIN(TestGeocoding)
#include "tst_geocoding.moc"
