// devweb, the local stand-in for the public web services: the tiles of its
// demo sets in PNG and JPEG, what it does not find, the faults of its control
// files, its request log with the requests open at once, and https with a
// certificate authority of the test.
#include "support/DevWeb.h"
#include "support/TestAuthority.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace {
// What fetch reads from a finished reply; status stays 0 when no HTTP answer came, as for a closed
// connection.
struct Fetched
{
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray type;
    QByteArray body;
};

// True when red, green and blue each differ by at most tolerance; alpha is not compared. A channel
// of 120 against 125 passes at 6 and fails at 2.
bool sameColour(QRgb a, QColor b, int tolerance)
{
    return qAbs(qRed(a) - b.red()) <= tolerance && qAbs(qGreen(a) - b.green()) <= tolerance
        && qAbs(qBlue(a) - b.blue()) <= tolerance;
}
} // namespace

class TestDevWeb : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void tilesOfTheDemoSets_data();
    void tilesOfTheDemoSets();
    void everyTileIsItsOwn();
    void notFound_data();
    void notFound();
    void onlyGet();
    void faults_data();
    void faults();
    void delayedAnswer();
    void requestLog();
    void openRequestsAreCounted();
    void httpsWithTheTestAuthority();
    void seriesRequestsOutsideTheirForm_data();
    void seriesRequestsOutsideTheirForm();

private:
    // The answer to a GET, through the test's network manager or the one given.
    Fetched fetch(const QString& url, const QSslConfiguration* ssl = nullptr, QNetworkAccessManager* network = nullptr);

    // One server serves the whole test case; it is started in initTestCase, and its faults are
    // cleared before each test.
    DevWeb m_Web;
    QNetworkAccessManager m_Network;
};

void TestDevWeb::initTestCase()
{
    // When start fails it fills error with the reason, which QVERIFY2 prints.
    QString error;
    QVERIFY2(m_Web.start(&error), qPrintable(error));
}

void TestDevWeb::init()
{
    // Faults stay until cleared, so each test starts without those of the previous test or row.
    QVERIFY(m_Web.injectFault(QStringLiteral("clear")));
}

Fetched TestDevWeb::fetch(const QString& url, const QSslConfiguration* ssl, QNetworkAccessManager* network)
{
    QNetworkRequest request{ QUrl(url) };
    if (ssl)
        request.setSslConfiguration(*ssl);
    // The unique_ptr deletes the reply when fetch returns; every field is copied out before that.
    std::unique_ptr<QNetworkReply> reply((network ? network : &m_Network)->get(request));
    Fetched fetched;
    // Waits up to 20 seconds and then only warns, so a hung request fails in the comparisons that
    // follow.
    if (!QTest::qWaitFor([&reply]() { return reply->isFinished(); }, 20000))
        qWarning("no answer from %s", qPrintable(url));
    fetched.error = reply->error();
    fetched.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    fetched.type = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    fetched.body = reply->readAll();
    return fetched;
}

void TestDevWeb::tilesOfTheDemoSets_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("street map") << "street" << "png" << QByteArray("image/png") << QByteArray("png")
                                << QColor("#f2efe9");
    QTest::newRow("terrain") << "terrain" << "png" << QByteArray("image/png") << QByteArray("png")
                             << QColor("#cfe3b4");
    QTest::newRow("imagery") << "imagery" << "jpg" << QByteArray("image/jpeg") << QByteArray("jpeg")
                             << QColor("#7d8f76");
    QTest::newRow("street map as JPEG") << "street" << "jpg" << QByteArray("image/jpeg") << QByteArray("jpeg")
                                        << QColor("#f2efe9");
}

void TestDevWeb::tilesOfTheDemoSets()
{
    QFETCH(QString, set);
    QFETCH(QString, extension);
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, format);
    QFETCH(QColor, colour);
    // Every row asks for the same tile numbers; only the set and the extension differ.
    const Fetched tile = fetch(m_Web.tileUrl(set, 12, 660, 1570, extension));
    QCOMPARE(tile.error, QNetworkReply::NoError);
    QCOMPARE(tile.status, 200);
    QCOMPARE(tile.type, type);
    QBuffer buffer;
    buffer.setData(tile.body);
    // QImageReader looks at the bytes themselves, so this checks the real encoding and not only
    // the Content-Type header.
    QCOMPARE(QImageReader(&buffer).format(), format);
    const QImage image = QImage::fromData(tile.body);
    QCOMPARE(image.size(), QSize(256, 256));
    // The set's colour between the grid lines, a darker line every 64 pixels.
    const int tolerance = extension == QLatin1String("png") ? 0 : 6;
    QVERIFY(sameColour(image.pixel(20, 20), colour, tolerance));
    QVERIFY(sameColour(image.pixel(200, 230), colour, tolerance));
    // x = 64 and y = 128 are multiples of 64 and lie on grid lines, which must differ from the
    // fill by more than 2 in some channel.
    QVERIFY(!sameColour(image.pixel(64, 20), colour, 2));
    QVERIFY(!sameColour(image.pixel(20, 128), colour, 2));
}

void TestDevWeb::everyTileIsItsOwn()
{
    // Equal requests must give equal bytes, and changing any one number of the tile must give
    // different bytes.
    const Fetched first = fetch(m_Web.tileUrl(QStringLiteral("street"), 3, 3, 5));
    const Fetched again = fetch(m_Web.tileUrl(QStringLiteral("street"), 3, 3, 5));
    const Fetched neighbour = fetch(m_Web.tileUrl(QStringLiteral("street"), 3, 4, 5));
    const Fetched deeper = fetch(m_Web.tileUrl(QStringLiteral("street"), 4, 3, 5));
    QCOMPARE(again.body, first.body);
    QVERIFY(neighbour.body != first.body);
    QVERIFY(deeper.body != first.body);
}

void TestDevWeb::notFound_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("unknown set") << "/tiles/ocean/3/3/5.png";
    // At zoom level 3 the columns run from 0 to 7, so 8 is outside; at level 0 only row 0 exists.
    QTest::newRow("column outside the zoom level") << "/tiles/street/3/8/5.png";
    QTest::newRow("row outside the zoom level") << "/tiles/street/0/0/1.png";
    QTest::newRow("other format") << "/tiles/street/3/3/5.gif";
    QTest::newRow("missing row") << "/tiles/street/3/3.png";
    QTest::newRow("no route") << "/nwis/site";
}

void TestDevWeb::notFound()
{
    QFETCH(QString, path);
    const Fetched answer = fetch(m_Web.address() + path);
    QCOMPARE(answer.status, 404);
    // Qt reports a 404 as ContentNotFoundError.
    QCOMPARE(answer.error, QNetworkReply::ContentNotFoundError);
}

void TestDevWeb::onlyGet()
{
    QNetworkRequest request{ QUrl(m_Web.tileUrl(QStringLiteral("street"), 1, 0, 0)) };
    // A POST without a content type makes Qt warn and choose one itself; only the method matters
    // here.
    request.setHeader(QNetworkRequest::ContentTypeHeader, "text/plain");
    std::unique_ptr<QNetworkReply> reply(m_Network.post(request, QByteArray("x=1")));
    QTRY_VERIFY(reply->isFinished());
    // A POST is answered 405.
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 405);
}

void TestDevWeb::faults_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<int>("bodySize");
    // Each row is a control line for injectFault; bodySize -1 skips the body check, and -2 asks
    // for a whole 256-pixel tile.
    QTest::newRow("server error") << "/tiles/street error" << 500 << true << -1;
    // The status given after the count is the one answered.
    QTest::newRow("chosen status") << "/tiles/ error 1 503" << 503 << true << -1;
    QTest::newRow("empty body") << "/tiles/street/2 empty" << 200 << false << 0;
    // A cut body keeps status 200, yet the reply ends in an error.
    QTest::newRow("body cut short") << "/tiles/street cut 1 100" << 200 << true << -1;
    // The network manager tries a closed connection again by itself: the
    // fault stays until it is cleared.
    QTest::newRow("connection closed") << "* close 10" << 0 << true << -1;
    // A fault on the terrain set leaves the street tile untouched.
    QTest::newRow("fault of another path") << "/tiles/terrain error" << 200 << false << -2;
}

void TestDevWeb::faults()
{
    QFETCH(QString, fault);
    QFETCH(int, status);
    QFETCH(bool, failed);
    QFETCH(int, bodySize);
    QVERIFY(m_Web.injectFault(fault));
    // Every row asks for the same street tile at level 2.
    const Fetched answer = fetch(m_Web.tileUrl(QStringLiteral("street"), 2, 1, 1));
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.error != QNetworkReply::NoError, failed);
    if (bodySize >= 0)
        QCOMPARE(answer.body.size(), bodySize);
    else if (bodySize == -2)
        QCOMPARE(QImage::fromData(answer.body).size(), QSize(256, 256));
    // A fault plays as often as its line says.
    QVERIFY(m_Web.injectFault(QStringLiteral("clear")));
    // After the clear the same tile answers normally, so no fault outlives its clearing.
    const Fetched next = fetch(m_Web.tileUrl(QStringLiteral("street"), 2, 1, 1));
    QCOMPARE(next.error, QNetworkReply::NoError);
    QCOMPARE(QImage::fromData(next.body).size(), QSize(256, 256));
}

void TestDevWeb::delayedAnswer()
{
    // Holds the answer to the first request under street level 5 for 400 milliseconds.
    QVERIFY(m_Web.injectFault(QStringLiteral("/tiles/street/5 delay 1 400")));
    QElapsedTimer clock;
    clock.start();
    const Fetched slow = fetch(m_Web.tileUrl(QStringLiteral("street"), 5, 1, 1));
    // The clock starts before the request, so the elapsed time covers the held answer.
    QVERIFY(clock.elapsed() >= 400);
    QCOMPARE(slow.error, QNetworkReply::NoError);
    QCOMPARE(QImage::fromData(slow.body).size(), QSize(256, 256));
}

void TestDevWeb::requestLog()
{
    const int before = m_Web.receivedCount();
    // The query string is part of the logged target.
    const QString target = QStringLiteral("/tiles/street/7/20/49.png?session=abc");
    // The fault makes the answers 500, yet the requests are still logged.
    QVERIFY(m_Web.injectFault(QStringLiteral("/tiles/street/7 error")));
    fetch(m_Web.address() + target);
    fetch(m_Web.address() + target);
    fetch(m_Web.address() + QStringLiteral("/elsewhere"));
    // requestCount matches the whole target, query included; receivedCount counts every request,
    // whatever its path.
    QCOMPARE(m_Web.requestCount(target), 2);
    QCOMPARE(m_Web.requestCount(QStringLiteral("/elsewhere")), 1);
    QCOMPARE(m_Web.receivedCount(), before + 3);
}

void TestDevWeb::openRequestsAreCounted()
{
    // Three held answers at once, over three connections of one manager.
    const int before = m_Web.receivedCount();
    // Holds three answers for 500 milliseconds each, long enough for all three requests to be open
    // together.
    QVERIFY(m_Web.injectFault(QStringLiteral("/tiles/street/6 delay 3 500")));
    // A QNetworkAccessManager opens several connections to one host in parallel, so the three
    // requests reach the server at the same time.
    QNetworkAccessManager network;
    std::vector<std::unique_ptr<QNetworkReply>> replies;
    for (int x = 0; x < 3; ++x)
        replies.emplace_back(network.get(QNetworkRequest(QUrl(m_Web.tileUrl(QStringLiteral("street"), 6, x, 1)))));
    QVERIFY(QTest::qWaitFor([&replies]() {
        for (const auto& reply : replies) {
            if (!reply->isFinished())
                return false;
        }
        return true;
    }, 20000));
    QCOMPARE(m_Web.receivedCount(), before + 3);
    // Counted from the point before, the three held requests were open at the same moment.
    QCOMPARE(m_Web.peakOpen(before), 3);

    // A held request whose client goes away is no longer open.
    QVERIFY(m_Web.injectFault(QStringLiteral("/tiles/street/7 silent 1")));
    std::unique_ptr<QNetworkReply> held(network.get(QNetworkRequest(QUrl(m_Web.tileUrl(QStringLiteral("street"), 7, 1, 1)))));
    // Waits until the server has taken the request in, so the abort comes while the request is
    // open.
    QTRY_COMPARE(m_Web.receivedCount(), before + 4);
    held->abort();
    // Gives the server time to see the connection close.
    QTest::qWait(100);
    const int after = m_Web.receivedCount();
    QCOMPARE(fetch(m_Web.tileUrl(QStringLiteral("street"), 2, 1, 1)).error, QNetworkReply::NoError);
    // From this point the aborted request no longer counts as open, so the peak is the single new
    // fetch.
    QCOMPARE(m_Web.peakOpen(after), 1);
}

void TestDevWeb::httpsWithTheTestAuthority()
{
    // A certificate authority of the test signs the certificate of
    // 127.0.0.1 that devweb serves.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Writes ca.pem, server.pem and server.key into the directory.
    QVERIFY(TestAuthority::make(dir.path()));

    DevWeb secure;
    QString error;
    QVERIFY2(secure.start(&error, dir.filePath(QStringLiteral("server.pem")), dir.filePath(QStringLiteral("server.key"))),
        qPrintable(error));
    // Given a certificate and a key, the server answers over https.
    QVERIFY(secure.address().startsWith(QLatin1String("https://127.0.0.1:")));

    // Without the authority the certificate is refused; with it the tile
    // comes. Each through a network manager of its own, which would reuse
    // its connection.
    QNetworkAccessManager plain;
    // The default CA store lacks the test authority, so the handshake fails.
    const Fetched untrusted = fetch(secure.tileUrl(QStringLiteral("terrain"), 4, 2, 7), nullptr, &plain);
    QCOMPARE(untrusted.error, QNetworkReply::SslHandshakeFailedError);
    QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
    // Trusts the test authority's certificate in place of the default CA list.
    trusting.setCaCertificates(QSslCertificate::fromPath(dir.filePath(QStringLiteral("ca.pem"))));
    const Fetched trusted = fetch(secure.tileUrl(QStringLiteral("terrain"), 4, 2, 6), &trusting);
    QCOMPARE(trusted.error, QNetworkReply::NoError);
    QCOMPARE(QImage::fromData(trusted.body).size(), QSize(256, 256));
}

void TestDevWeb::seriesRequestsOutsideTheirForm_data()
{
    QTest::addColumn<QString>("target");
    const QString site = QStringLiteral("385400121300001");
    // Each row breaks the form of a series query: the format version of the other endpoint, no
    // site, or month 13. All must get 400.
    QTest::newRow("daily values in the field-measurement format")
        << "/nwis/dv/?format=waterml,1.2&sites=" + site + "&startDT=1900-1-1&endDT=2024-1-1&parameterCD=72019";
    QTest::newRow("field measurements in the daily-value format")
        << "/nwis/gwlevels/?format=waterml,1.1&sites=" + site + "&startDT=1900-1-1&endDT=2024-1-1&parameterCD=72019";
    QTest::newRow("no site") << QStringLiteral("/nwis/dv/?format=waterml,1.1&startDT=1900-1-1&endDT=2024-1-1");
    QTest::newRow("no such date")
        << "/nwis/dv/?format=waterml,1.1&sites=" + site + "&startDT=1900-13-1&endDT=2024-1-1&parameterCD=72019";
}

void TestDevWeb::seriesRequestsOutsideTheirForm()
{
    QFETCH(QString, target);
    const Fetched answer = fetch(m_Web.address() + target);
    QCOMPARE(answer.status, 400);
}

QTEST_MAIN(TestDevWeb)
#include "tst_devweb.moc"
