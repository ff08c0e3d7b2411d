// devweb's point elevation service, asked by the program's elevation object:
// a profile across the demo valley in both unit systems, the no-data answer
// for points off the globe, and unknown paths.
#include "support/DevWeb.h"

#include "app/ZMapQuestElevation.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace {

// Feet in one metre; a feet answer must equal the metres answer times this.
const double FeetPerMetre = 3.2808399;

} // namespace

class TestDevWebElevation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void profileAcrossTheValley_data();
    void profileAcrossTheValley();
    void queryAnswers_data();
    void queryAnswers();

private:
    // The profile along the vertices under a unit system; empty when none came.
    QList<ZPoint2D> profile(const QList<ZPoint2D>& vertices, int unitSystem);
    // Returns the body of a GET on the server; status gets the HTTP code, or 0 if nothing came
    // within 10 seconds.
    QByteArray get(const QString& target, int* status);

    DevWeb m_Web;
};

void TestDevWebElevation::initTestCase()
{
    QString error;
    QVERIFY2(m_Web.start(&error), qPrintable(error));
}

QList<ZPoint2D> TestDevWebElevation::profile(const QList<ZPoint2D>& vertices, int unitSystem)
{
    // A fresh elevation object for each call, so no state carries over between unit systems.
    ZMapQuestElevation elevation;
    ZMapQuestElevation::Settings settings;
    settings.scheme = QStringLiteral("http");
    // All three host settings point at the local server, whichever service the object picks.
    settings.nationalMapHost = settings.googleHost = settings.mapQuestHost
        = QStringLiteral("127.0.0.1:%1").arg(m_Web.port());
    elevation.setSettings(settings);
    ZMapQuestElevation::Environment environment;
    // The environment hooks report online, not closing, and the unit system asked for.
    environment.isOnline = []() { return true; };
    environment.isClosing = []() { return false; };
    environment.unitSystem = [unitSystem]() { return unitSystem; };
    elevation.setEnvironment(environment);
    QList<ZPoint2D> answer;
    bool answered = false;
    // The lambda captures locals by reference; the connection ends when elevation is destroyed at
    // return, before the locals go.
    connect(&elevation, &ZMapQuestElevation::ProfileReady, this, [&](const QString&, const QList<ZPoint2D>& points) {
        answer = points;
        answered = true;
    });
    elevation.RequestProfile(QStringLiteral("A-A'"), vertices);
    QElapsedTimer waited;
    waited.start();
    // Polls every 20 milliseconds for up to 20 seconds; answer stays empty if ProfileReady never
    // fires.
    while (!answered && waited.elapsed() < 20000)
        QTest::qWait(20);
    return answer;
}

QByteArray TestDevWebElevation::get(const QString& target, int* status)
{
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(QNetworkRequest(QUrl(m_Web.address() + target)));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    finished.wait(10000);
    *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return body;
}

void TestDevWebElevation::profileAcrossTheValley_data()
{
    QTest::addColumn<int>("unitSystem");
    QTest::newRow("feet") << 1;
    QTest::newRow("metres") << 2;
}

// West to east across the valley: every vertex has ground, the floor lies
// lower than both ends, and feet are the metres converted.
void TestDevWebElevation::profileAcrossTheValley()
{
    QFETCH(int, unitSystem);
    const QList<ZPoint2D> vertices = { { -122.3, 38.6 }, { -121.8, 38.6 }, { -121.3, 38.6 } };
    // The metre profile is the reference for both rows.
    const QList<ZPoint2D> metres = profile(vertices, 2);
    const QList<ZPoint2D> shown = profile(vertices, unitSystem);
    QCOMPARE(shown.size(), 3);
    QCOMPARE(metres.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QVERIFY2(shown[i].y > 0.0, qPrintable(QString::number(shown[i].y)));
        const double expected = unitSystem == 2 ? metres[i].y : metres[i].y * FeetPerMetre;
        // A point of 100 m must read about 328.08 ft, within 0.02.
        QVERIFY2(std::fabs(shown[i].y - expected) < 0.02, qPrintable(QStringLiteral("%1 %2").arg(shown[i].y).arg(expected)));
    }
    QVERIFY(shown[1].y < shown[0].y);
    QVERIFY(shown[1].y < shown[2].y);
    // x grows from point to point, west to east.
    QVERIFY(shown[0].x < shown[1].x && shown[1].x < shown[2].x);
}

void TestDevWebElevation::queryAnswers_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("elevation");
    // Points off the globe and non-numeric or missing coordinates still answer 200, with the
    // no-data elevation.
    QTest::newRow("off the globe") << "/epqs/pqs.php?x=-200.0&y=38.0&units=Feet&output=xml" << 200 << "-1000000.00";
    QTest::newRow("not a number") << "/epqs/pqs.php?x=west&y=38.0&units=Feet&output=xml" << 200 << "-1000000.00";
    QTest::newRow("no coordinates") << "/epqs/pqs.php?units=Meters&output=xml" << 200 << "-1000000.00";
    QTest::newRow("unknown path") << "/epqs/other.php?x=-121.8&y=38.6" << 404 << "";
}

void TestDevWebElevation::queryAnswers()
{
    QFETCH(QString, target);
    QFETCH(int, status);
    QFETCH(QString, elevation);
    int answered = 0;
    const QByteArray body = get(target, &answered);
    QCOMPARE(answered, status);
    // The 404 row checks only the status.
    if (!elevation.isEmpty())
        QVERIFY2(body.contains(QStringLiteral("<Elevation>%1</Elevation>").arg(elevation).toUtf8()), body.constData());
}

QTEST_MAIN(TestDevWebElevation)
#include "tst_devwebelevation.moc"
