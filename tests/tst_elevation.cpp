// Elevation services against a loopback server that answers the three XML
// forms: request URLs, status texts, fallbacks, time-outs and profiles.

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XStatusBarLabels.h"
#include "app/ZMapQuestElevation.h"
#include "canvas/XCanvas3D.h"

#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>

namespace {

// The MapQuest key the tests configure; every MapQuest request ends with key=k3y.
const QString Key = QStringLiteral("k3y");

// An HTTP server on 127.0.0.1 that records each request target and answers
// it with what the test's answer function says; "hang" never answers.
class LoopbackServer : public QObject
{
public:
    // status is the HTTP status and body the XML sent; with hang set nothing is written and the
    // connection stays open, so the client runs into its time-out.
    struct Answer {
        int status = 200;
        QByteArray body;
        bool hang = false;
    };

    LoopbackServer()
    {
        // Port 0 lets the system pick a free port; host() reports it so the settings can point
        // every provider at this one server.
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this]() {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                // Sockets become children of the server object and are deleted with it.
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { read(socket); });
            }
        });
    }

    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(server.serverPort()); }

    // Chooses the reply for each request target; when unset, read answers 404 with an empty body.
    std::function<Answer(const QString& target)> answer;
    // Every request target in arrival order, recorded before the answer is chosen, so hung
    // requests count too.
    QStringList requests;

private:
    void read(QTcpSocket* socket)
    {
        // Bytes collect per socket until the blank line that ends the HTTP headers, so a request
        // split over several reads waits for the rest.
        QByteArray& buffer = m_Buffers[socket];
        buffer += socket->readAll();
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        // The target is the second space-separated word of the request line: "GET
        // /epqs/pqs.php?x=... HTTP/1.1" gives "/epqs/pqs.php?x=...".
        const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
        // Drops the headers just handled; a request body is never read.
        buffer.remove(0, end + 4);
        const QString target = QString::fromLatin1(requestLine.value(1));
        requests << target;
        const Answer a = answer ? answer(target) : Answer { 404, QByteArray(), false };
        if (a.hang)
            return;
        // Content-Length and Connection: close tell the client where the body ends; any status
        // other than 200 is sent with the reason "Error".
        QByteArray response = "HTTP/1.1 " + QByteArray::number(a.status) + (a.status == 200 ? " OK" : " Error")
            + "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " + QByteArray::number(a.body.size())
            + "\r\nConnection: close\r\n\r\n" + a.body;
        socket->write(response);
        socket->disconnectFromHost();
    }

    QTcpServer server;
    QHash<QTcpSocket*, QByteArray> m_Buffers;
};

// A National Map point answer with the given text in Elevation; its Units element says Feet
// whatever unit the request asked for.
QByteArray nationalMap(const QString& elevation)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<USGS_Elevation_Point_Query_Service>\n"
                          "  <Elevation_Query x=\"-119.1\" y=\"36.5\">\n    <Data_Source>3DEP 1/3 arc-second</Data_Source>\n"
                          "    <Elevation>%1</Elevation>\n    <Units>Feet</Units>\n  </Elevation_Query>\n"
                          "</USGS_Elevation_Point_Query_Service>\n")
        .arg(elevation)
        .toUtf8();
}

// A Google answer with a free status text, so tests can send statuses such as OVER_QUERY_LIMIT or
// INVALID_REQUEST.
QByteArray google(const QString& status, const QString& elevation)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ElevationResponse>\n <status>%1</status>\n"
                          " <result>\n  <location>\n   <lat>36.5</lat>\n   <lng>-119.1</lng>\n  </location>\n"
                          "  <elevation>%2</elevation>\n  <resolution>9.5</resolution>\n </result>\n</ElevationResponse>\n")
        .arg(status, elevation)
        .toUtf8();
}

// A MapQuest profile answer with one distanceHeight entry per pair, distance first and height
// second.
QByteArray mapQuest(const QList<QPair<QString, QString>>& distanceHeights)
{
    QString entries;
    for (const auto& dh : distanceHeights)
        entries += QStringLiteral("<distanceHeight><distance>%1</distance><height>%2</height></distanceHeight>").arg(dh.first, dh.second);
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><response><info><statusCode>0</statusCode>"
                          "<messages/></info><shapePoints>36.5,-119.1</shapePoints><elevationProfile>%1</elevationProfile>"
                          "</response>")
        .arg(entries)
        .toUtf8();
}

// Providers are told apart by the start of the request target, since all three share one host.
bool isNationalMap(const QString& target)
{
    return target.startsWith(QLatin1String("/epqs/pqs.php?"));
}

bool isGoogle(const QString& target)
{
    return target.startsWith(QLatin1String("/maps/api/elevation/xml?"));
}

} // namespace

// The program around the elevation object, as the tests set it.
struct FakeProgram {
    // online, closing and pointerOverMap are what the environment functions set in makeElevation
    // report to the elevation object.
    bool online = true;
    bool closing = false;
    bool pointerOverMap = true;
    // In these tests 1 asks for feet and 2 for metres, as the expected labels show.
    int unitSystem = 1;
    // Starts as "(unchanged)" so that any write, even of an empty text, can be seen.
    QString text = QStringLiteral("(unchanged)");
    int textChanges = 0;
};

class TestElevation : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pointRequests_data();
    void pointRequests();
    void pointBounds_data();
    void pointBounds();
    void samePointAskedOnce();
    void pointerLeftTheMap();
    void timeOutSwitchesProviderOff();
    void profileVertexByVertex_data();
    void profileVertexByVertex();
    void mapQuestProfile_data();
    void mapQuestProfile();
    void closingDropsProfile();
    void settingsFromConfiguration();
    void programEnvironment();

private:
    void makeElevation();
    // Lets the National Map service (and optionally Google) time out once.
    void switchOff(bool google);

    // Made in init and reset in cleanup, so every test has its own server, elevation object and
    // empty request list.
    std::unique_ptr<LoopbackServer> m_Server;
    std::unique_ptr<ZMapQuestElevation> m_Elevation;
    FakeProgram m_Program;
    // The settings handed to each new elevation object; switchOff shortens time-outs here for the
    // rest of one test.
    ZMapQuestElevation::Settings m_Settings;
    // Every ProfileReady emission, as its name and points.
    QList<QPair<QString, QList<ZPoint2D>>> m_Profiles;
};

void TestElevation::init()
{
    m_Server = std::make_unique<LoopbackServer>();
    m_Program = FakeProgram();
    m_Profiles.clear();
    // Every host is the loopback server and every time-out 5000 ms, so only switchOff's 20 ms
    // time-outs expire during a test.
    m_Settings = ZMapQuestElevation::Settings();
    m_Settings.scheme = QStringLiteral("http");
    m_Settings.nationalMapHost = m_Settings.googleHost = m_Settings.mapQuestHost = m_Server->host();
    m_Settings.mapQuestKey = Key;
    m_Settings.nationalMapPointTimeout = m_Settings.nationalMapVertexTimeout = 5000;
    m_Settings.googleTimeout = m_Settings.mapQuestTimeout = 5000;
    makeElevation();
}

void TestElevation::cleanup()
{
    m_Elevation.reset();
    m_Server.reset();
}

void TestElevation::makeElevation()
{
    // Replaces any earlier object: the unique_ptr deletes it, and with it its connection and
    // whatever providers it had switched off.
    m_Elevation = std::make_unique<ZMapQuestElevation>();
    m_Elevation->setSettings(m_Settings);
    ZMapQuestElevation::Environment environment;
    // Each function reads m_Program when called, so a test may change it while a request is in
    // flight, as pointerLeftTheMap and closingDropsProfile do.
    environment.isOnline = [this]() { return m_Program.online; };
    environment.isClosing = [this]() { return m_Program.closing; };
    environment.unitSystem = [this]() { return m_Program.unitSystem; };
    environment.isPointerOverMap = [this]() { return m_Program.pointerOverMap; };
    environment.elevationText = [this]() { return m_Program.text; };
    environment.setElevationText = [this](const QString& text) {
        m_Program.text = text;
        ++m_Program.textChanges;
    };
    m_Elevation->setEnvironment(environment);
    // Collects each finished profile with its name.
    connect(m_Elevation.get(), &ZMapQuestElevation::ProfileReady, this,
        [this](const QString& name, const QList<ZPoint2D>& profile) { m_Profiles.append({ name, profile }); });
}

void TestElevation::switchOff(bool alsoGoogle)
{
    // Only the providers meant to be switched off get the short time-out: a
    // short one on the provider still in use fails under load.
    m_Settings.nationalMapPointTimeout = 20;
    if (alsoGoogle)
        m_Settings.googleTimeout = 20;
    makeElevation();
    m_Server->requests.clear();
    // Every request hangs, so the provider asked never answers and its 20 ms time-out fires.
    m_Server->answer = [](const QString&) { return LoopbackServer::Answer { 200, QByteArray(), true }; };
    m_Elevation->RequestElevation(10.0, 10.0);
    // The first point goes to the National Map; the 100 ms wait lets its 20 ms time-out pass.
    QTRY_COMPARE(m_Server->requests.size(), 1);
    QTest::qWait(100); // the National Map time-out passes
    if (alsoGoogle) {
        // With the National Map off, a new point goes to Google, which also hangs and times out.
        m_Elevation->RequestElevation(11.0, 11.0);
        QTRY_COMPARE(m_Server->requests.size(), 2);
        QVERIFY(isGoogle(m_Server->requests.last()));
        QTest::qWait(100);
    }
    // Clears the requests and label count so the caller sees only what follows.
    m_Server->requests.clear();
    m_Program.textChanges = 0;
}

void TestElevation::pointRequests_data()
{
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<QByteArray>("nationalMapAnswer"); // empty: HTTP error 500
    QTest::addColumn<QByteArray>("googleAnswer");
    QTest::addColumn<QByteArray>("mapQuestAnswer");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QString>("text");

    // Coordinates are written with six decimals, so -119.1234567 becomes -119.123457; the National
    // Map takes x=longitude first, Google and MapQuest take latitude first.
    const QString nm = QStringLiteral("/epqs/pqs.php?x=-119.123457&y=36.500000&units=%1&output=xml");
    const QString g = QStringLiteral("/maps/api/elevation/xml?locations=36.500000,-119.123457");
    const QString mq = QStringLiteral("/elevation/v1/profile?&shapeFormat=raw&useFilter=true&outFormat=xml&unit=%1"
                                      "&latLngCollection=36.500000,-119.123457&key=k3y");
    // A Google answer whose status is not OK, which moves the request on to MapQuest.
    const QByteArray noGoogle = google(QStringLiteral("OVER_QUERY_LIMIT"), QStringLiteral("0"));

    // Elevations are shown with two decimals: 1234.567 becomes 1234.57.
    QTest::newRow("National Map, feet") << 1 << nationalMap("1234.567") << QByteArray() << QByteArray()
                                        << QStringList { nm.arg("Feet") } << "Elevation (National Map): 1234.57 [ft]";
    QTest::newRow("National Map, metres") << 2 << nationalMap("-80") << QByteArray() << QByteArray()
                                          << QStringList { nm.arg("Meters") } << "Elevation (National Map): -80.00 [m]";
    // -900000 is still accepted, while -1000000 in the next row counts as no value and falls back.
    QTest::newRow("National Map at its lower bound") << 2 << nationalMap("-900000") << QByteArray() << QByteArray()
                                                     << QStringList { nm.arg("Meters") } << "Elevation (National Map): -900000.00 [m]";
    // Google gives metres: 100 × 3.2808399 = 328.08399, shown as 328.08 [ft]; the status " ok " is
    // accepted despite its spaces and case.
    QTest::newRow("below -900000 falls back to Google, metres converted to feet")
        << 1 << nationalMap("-1000000") << google(" ok ", "100") << QByteArray() << QStringList { nm.arg("Feet"), g }
        << "Elevation (Google): 328.08 [ft]";
    // An empty Elevation element also falls back to Google.
    QTest::newRow("Google in metres") << 2 << nationalMap("") << google("OK", "100") << QByteArray()
                                      << QStringList { nm.arg("Meters"), g } << "Elevation (Google): 100.00 [m]";
    // An empty body is sent as HTTP 500, which also moves on to Google; 1 m shows as 3.28 ft.
    QTest::newRow("HTTP error falls back") << 1 << QByteArray() << google("OK", "1") << QByteArray()
                                           << QStringList { nm.arg("Feet"), g } << "Elevation (Google): 3.28 [ft]";
    // MapQuest is asked with unit=f in unit system 1 and unit=m in 2; "n/a" is no number and falls
    // back.
    QTest::newRow("Google refuses, MapQuest answers")
        << 1 << nationalMap("n/a") << noGoogle << mapQuest({ { "0", "42" } }) << QStringList { nm.arg("Feet"), g, mq.arg("f") }
        << "Elevation (MapQuest): 42.00 [ft]";
    // A MapQuest height of 500001 is rejected, and with no provider left the label is set to an
    // empty text.
    QTest::newRow("MapQuest out of range") << 2 << nationalMap("-1000000") << noGoogle << mapQuest({ { "0", "500001" } })
                                           << QStringList { nm.arg("Meters"), g, mq.arg("m") } << "";
    // Every provider answers HTTP 500; each is asked once, in order.
    QTest::newRow("nobody knows the point") << 2 << QByteArray() << QByteArray() << QByteArray()
                                            << QStringList { nm.arg("Meters"), g, mq.arg("m") } << "";
}

void TestElevation::pointRequests()
{
    QFETCH(int, unitSystem);
    QFETCH(QByteArray, nationalMapAnswer);
    QFETCH(QByteArray, googleAnswer);
    QFETCH(QByteArray, mapQuestAnswer);
    QFETCH(QStringList, requests);
    QFETCH(QString, text);

    m_Program.unitSystem = unitSystem;
    // The lambda holds the fetched answers by reference; it is only called while this function
    // waits below.
    m_Server->answer = [&](const QString& target) {
        const QByteArray body = isNationalMap(target) ? nationalMapAnswer : isGoogle(target) ? googleAnswer : mapQuestAnswer;
        return LoopbackServer::Answer { body.isEmpty() ? 500 : 200, body, false };
    };
    m_Elevation->RequestElevation(-119.1234567, 36.5);
    QTRY_COMPARE(m_Server->requests, requests);
    // The label is written once per request, so after n providers there are n writes, the last
    // holding the final text.
    QTRY_COMPARE(m_Program.textChanges, requests.size());
    QCOMPARE(m_Program.text, text);
    // A short wait then shows that no request beyond the expected list followed.
    QTest::qWait(20);
    QCOMPARE(m_Server->requests.size(), requests.size()); // no further fallback
}

void TestElevation::pointBounds_data()
{
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("sent");
    // Longitude 180 and latitude -90 are still sent; 180.000001 and 90.5 are not, and nothing is
    // sent while offline.
    QTest::newRow("longitude 180") << 180.0 << 0.0 << true << true;
    QTest::newRow("latitude -90") << 0.0 << -90.0 << true << true;
    QTest::newRow("longitude 180.000001") << 180.000001 << 0.0 << true << false;
    QTest::newRow("latitude 90.5") << 0.0 << 90.5 << true << false;
    QTest::newRow("offline") << 0.0 << 0.0 << false << false;
}

void TestElevation::pointBounds()
{
    QFETCH(double, longitude);
    QFETCH(double, latitude);
    QFETCH(bool, online);
    QFETCH(bool, sent);
    m_Program.online = online;
    m_Server->answer = [](const QString&) { return LoopbackServer::Answer { 200, nationalMap("1"), false }; };
    m_Elevation->RequestElevation(longitude, latitude);
    if (sent)
        QTRY_COMPARE(m_Server->requests.size(), 1);
    // A rejected point gives nothing to wait for, so this fixed wait must pass with no request
    // arriving.
    QTest::qWait(20);
    QCOMPARE(m_Server->requests.size(), sent ? 1 : 0);
}

void TestElevation::samePointAskedOnce()
{
    m_Server->answer = [](const QString&) { return LoopbackServer::Answer { 200, nationalMap("5"), false }; };
    m_Elevation->RequestElevation(1.5, 2.5);
    QTRY_COMPARE(m_Program.textChanges, 1);
    // The point just answered is not asked again and leaves the label alone; a new latitude sends
    // a second request.
    m_Elevation->RequestElevation(1.5, 2.5);
    m_Elevation->RequestElevation(1.5, 2.6);
    QTRY_COMPARE(m_Program.textChanges, 2);
    QCOMPARE(m_Server->requests.size(), 2);
}

void TestElevation::pointerLeftTheMap()
{
    m_Server->answer = [this](const QString&) {
        m_Program.pointerOverMap = false; // the pointer leaves before the answer arrives
        return LoopbackServer::Answer { 200, nationalMap("-1000000"), false };
    };
    m_Elevation->RequestElevation(1.0, 2.0);
    QTRY_COMPARE(m_Program.textChanges, 1);
    // The label is cleared, and no fallback follows once the pointer is off the map.
    QCOMPARE(m_Program.text, QString());
    QTest::qWait(20);
    QCOMPARE(m_Server->requests.size(), 1); // no fallback to Google
}

void TestElevation::timeOutSwitchesProviderOff()
{
    switchOff(false);
    QCOMPARE(m_Program.textChanges, 0); // a time-out leaves the label as it was

    // Later points go to Google directly, and the National Map stays off.
    m_Server->answer = [](const QString&) { return LoopbackServer::Answer { 200, google("OK", "10"), false }; };
    // 10 m from Google shows as 32.81 ft, since 10 × 3.2808399 = 32.808.
    m_Elevation->RequestElevation(3.0, 4.0);
    QTRY_COMPARE(m_Program.textChanges, 1);
    // value(0) yields an empty string when nothing arrived, so the check fails instead of reading
    // past the list.
    QVERIFY(isGoogle(m_Server->requests.value(0)));
    QCOMPARE(m_Program.text, QStringLiteral("Elevation (Google): 32.81 [ft]"));

    // With Google off too only MapQuest is left, and it asks again for the same point.
    switchOff(true);
    m_Server->answer = [](const QString&) { return LoopbackServer::Answer { 200, mapQuest({ { "0", "7" } }), false }; };
    m_Elevation->RequestElevation(5.0, 6.0);
    QTRY_COMPARE(m_Program.textChanges, 1);
    m_Elevation->RequestElevation(5.0, 6.0);
    QTRY_COMPARE(m_Program.textChanges, 2);
    // Two requests for one point: on the MapQuest-only path the same point is asked again, unlike
    // in samePointAskedOnce.
    QCOMPARE(m_Server->requests.size(), 2);
    for (const QString& target : m_Server->requests)
        QVERIFY(target.startsWith(QLatin1String("/elevation/v1/profile?")));
}

void TestElevation::profileVertexByVertex_data()
{
    QTest::addColumn<bool>("viaGoogle");
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<double>("lastDistance");
    QTest::addColumn<double>("lastElevation");
    // Two segments of one degree on the sphere of radius 6378137 m.
    const double metres = 2 * 6378137.0 * M_PI / 180.0;
    QTest::newRow("National Map, metres") << false << 2 << metres << 30.0;
    // The National Map is asked in the chosen unit and its value taken as is, so the elevation
    // stays 30; Google gives metres, so 30 becomes about 98.43 ft in the last row.
    QTest::newRow("National Map, feet") << false << 1 << metres * 3.2808399 << 30.0;
    QTest::newRow("Google, metres") << true << 2 << metres << 30.0;
    QTest::newRow("Google, feet") << true << 1 << metres * 3.2808399 << 30.0 * 3.2808399;
}

void TestElevation::profileVertexByVertex()
{
    QFETCH(bool, viaGoogle);
    QFETCH(int, unitSystem);
    QFETCH(double, lastDistance);
    QFETCH(double, lastElevation);
    // For the Google rows the National Map is first switched off by a time-out.
    if (viaGoogle)
        switchOff(false);
    m_Program.unitSystem = unitSystem;

    // Vertex x=1 (the middle one) has no elevation.
    m_Server->answer = [](const QString& target) {
        // The middle vertex (1, 0) reaches the National Map as x=1&y=0 and Google as
        // locations=0,1, latitude first.
        const bool middle = target.contains(QLatin1String("x=1.000000&y=0.000000"))
            || target.endsWith(QLatin1String("locations=0.000000,1.000000"));
        const bool last = target.contains(QLatin1String("x=1.000000&y=1.000000"))
            || target.endsWith(QLatin1String("locations=1.000000,1.000000"));
        const QString value = middle ? QStringLiteral("-1000000") : last ? QStringLiteral("30") : QStringLiteral("10");
        // The middle vertex gets -1000000 from the National Map and INVALID_REQUEST from Google,
        // so it has no elevation.
        const QByteArray body = isGoogle(target) ? (middle ? google("INVALID_REQUEST", "0") : google("OK", value))
                                                 : nationalMap(value);
        return LoopbackServer::Answer { 200, body, false };
    };
    // x = longitude, y = latitude: along the equator, then north.
    m_Elevation->RequestProfile(QStringLiteral("Section A-A'"), { { 0, 0 }, { 1, 0 }, { 1, 1 } });
    QTRY_COMPARE(m_Profiles.size(), 1);
    // One request per vertex, all to the same provider; the missing middle value brings no
    // fallback for that vertex.
    QCOMPARE(m_Server->requests.size(), 3);
    for (const QString& target : m_Server->requests)
        QCOMPARE(viaGoogle ? isGoogle(target) : isNationalMap(target), true);
    QCOMPARE(m_Profiles[0].first, QStringLiteral("Section A-A'"));
    const QList<ZPoint2D>& profile = m_Profiles[0].second;
    // The vertex without elevation is left out, but its segments still count: the last point lies
    // at the distance of both.
    QCOMPARE(profile.size(), 2);
    QCOMPARE(profile[0].x, 0.0);
    QVERIFY(qAbs(profile[1].x - lastDistance) < 1e-6);
    QVERIFY(qAbs(profile[1].y - lastElevation) < 1e-9);
    if (!viaGoogle)
        QCOMPARE(m_Server->requests[0], unitSystem == 2 ? QStringLiteral("/epqs/pqs.php?x=0.000000&y=0.000000&units=Meters&output=xml")
                                                        : QStringLiteral("/epqs/pqs.php?x=0.000000&y=0.000000&units=Feet&output=xml"));
    else
        QCOMPARE(m_Server->requests[2], QStringLiteral("/maps/api/elevation/xml?locations=1.000000,1.000000"));

    // A second profile runs from the start again.
    m_Elevation->RequestProfile(QStringLiteral("B"), { { 0, 0 } });
    QTRY_COMPARE(m_Profiles.size(), 2);
    // A profile of one vertex yields one point.
    QCOMPARE(m_Profiles[1].second.size(), 1);
}

void TestElevation::mapQuestProfile_data()
{
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("factor");
    // MapQuest distances come in kilometres or miles and are scaled by this factor to metres or
    // feet.
    QTest::newRow("metric: kilometres to metres") << 2 << "m" << 1000.0;
    QTest::newRow("US: miles to feet") << 1 << "f" << 5280.0;
}

void TestElevation::mapQuestProfile()
{
    QFETCH(int, unitSystem);
    QFETCH(QString, unit);
    QFETCH(double, factor);
    // Both point providers are switched off so the profile goes to MapQuest.
    switchOff(true);
    m_Program.unitSystem = unitSystem;
    m_Server->answer = [](const QString&) {
        return LoopbackServer::Answer { 200,
            mapQuest({ { "0", "12.5" }, { "0.5", "-500" }, { "1.25", "-499.5" }, { "2", "8" } }), false };
    };
    // All vertices go in one MapQuest request, each as latitude,longitude.
    m_Elevation->RequestProfile(QStringLiteral("Line 1"), { { -119.5, 36.25 }, { -119.25, 36.5 } });
    QTRY_COMPARE(m_Profiles.size(), 1);
    QCOMPARE(m_Server->requests,
        QStringList { QStringLiteral("/elevation/v1/profile?&shapeFormat=raw&useFilter=true&outFormat=xml&unit=%1"
                                     "&latLngCollection=36.250000,-119.500000,36.500000,-119.250000&key=k3y")
                          .arg(unit) });
    QCOMPARE(m_Profiles[0].first, QStringLiteral("Line 1"));
    const QList<ZPoint2D>& profile = m_Profiles[0].second;
    QCOMPARE(profile.size(), 3); // the height -500 is left out
    QCOMPARE(profile[0].x, 0.0);
    QCOMPARE(profile[0].y, 12.5);
    // 1.25 km becomes 1250 m and 1.25 miles 6600 ft; the height -499.5 is kept.
    QCOMPARE(profile[1].x, 1.25 * factor);
    QCOMPARE(profile[1].y, -499.5);
    QCOMPARE(profile[2].x, 2 * factor);
}

void TestElevation::closingDropsProfile()
{
    m_Server->answer = [this](const QString&) {
        // The program starts closing during the first vertex request; the profile then stops with
        // no further request and no ProfileReady.
        m_Program.closing = true;
        return LoopbackServer::Answer { 200, nationalMap("10"), false };
    };
    m_Elevation->RequestProfile(QStringLiteral("A"), { { 0, 0 }, { 1, 0 } });
    QTRY_COMPARE(m_Server->requests.size(), 1);
    QTest::qWait(50);
    QCOMPARE(m_Server->requests.size(), 1);
    QVERIFY(m_Profiles.isEmpty());

    // Nothing starts while the program closes or is offline.
    m_Elevation->RequestProfile(QStringLiteral("B"), { { 0, 0 } });
    m_Program.closing = false;
    m_Program.online = false;
    m_Elevation->RequestProfile(QStringLiteral("C"), { { 0, 0 } });
    QTest::qWait(50);
    // Still only the single request made for profile A.
    QCOMPARE(m_Server->requests.size(), 1);
    QVERIFY(m_Profiles.isEmpty());
}

void TestElevation::settingsFromConfiguration()
{
    // An INI file in a temporary folder with four keys under Elevation; readSettings takes those
    // and leaves every other field at its default.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("quorvel.ini"));
    {
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue(QStringLiteral("Elevation/Scheme"), QStringLiteral("http"));
        ini.setValue(QStringLiteral("Elevation/GoogleHost"), QStringLiteral("127.0.0.1:8080"));
        ini.setValue(QStringLiteral("Elevation/MapQuestKey"), QStringLiteral("abc"));
        ini.setValue(QStringLiteral("Elevation/NationalMapPointTimeout"), 1234);
    }
    QSettings ini(path, QSettings::IniFormat);
    const ZMapQuestElevation::Settings settings = ZMapQuestElevation::readSettings(ini);
    const ZMapQuestElevation::Settings defaults;
    QCOMPARE(settings.scheme, QStringLiteral("http"));
    QCOMPARE(settings.googleHost, QStringLiteral("127.0.0.1:8080"));
    QCOMPARE(settings.mapQuestKey, QStringLiteral("abc"));
    QCOMPARE(settings.nationalMapPointTimeout, 1234);
    QCOMPARE(settings.nationalMapHost, defaults.nationalMapHost);
    // GoogleTimeout was not written, so 5000 is the default.
    QCOMPARE(settings.googleTimeout, 5000);
    // The defaults: https, 55000 ms for a National Map point, and no MapQuest key.
    QCOMPARE(defaults.scheme, QStringLiteral("https"));
    QCOMPARE(defaults.nationalMapPointTimeout, 55000);
    QVERIFY(defaults.mapQuestKey.isEmpty());
}

void TestElevation::programEnvironment()
{
    // Without the application state the program counts as offline.
    ZMapQuestElevation::Environment environment = ZMapQuestElevation::programEnvironment();
    // Before any GAppData exists the environment reports offline, no pointer over the map and unit
    // system 1, and drops a text write.
    QVERIFY(!environment.isOnline());
    QVERIFY(!environment.isPointerOverMap());
    QCOMPARE(environment.unitSystem(), 1);
    environment.setElevationText(QStringLiteral("x"));
    QCOMPARE(environment.elevationText(), QString());

    // The environment looks up application state at each call, so the one taken above sees these
    // objects once they exist.
    GAppData appData;
    XStatusBarLabels labels;
    XCanvas3D canvas;
    appData.m_StatusBarLabels = &labels;
    appData.m_NetworkOnline = true;
    appData.m_UserData->m_UnitSystemID = 2;
    // The pointer counts as over the map through the canvas's m_MouseInside.
    canvas.m_MouseInside = true;
    QVERIFY(environment.isOnline());
    QVERIFY(!environment.isClosing());
    QCOMPARE(environment.unitSystem(), 2);
    QVERIFY(environment.isPointerOverMap());
    // The label keeps the text with the double space reduced to one, and elevationText reads the
    // label back.
    environment.setElevationText(QStringLiteral("Elevation (Google):  3.00 [m]"));
    QCOMPARE(labels.elevationText(), QStringLiteral("Elevation (Google): 3.00 [m]"));
    QCOMPARE(environment.elevationText(), labels.elevationText());
    // Closing and the pointer leaving the canvas show at once through the same environment.
    appData.m_Closing = true;
    canvas.m_MouseInside = false;
    QVERIFY(environment.isClosing());
    QVERIFY(!environment.isPointerOverMap());
    // Clears the pointer before labels, destroyed ahead of appData, goes away.
    appData.m_StatusBarLabels = nullptr;
}

QTEST_MAIN(TestElevation)
#include "tst_elevation.moc"
