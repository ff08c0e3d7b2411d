/*
 * Fetches ground elevations from web services for a single point, shown as status text, or along a
 * line, handed back by ProfileReady. A request goes to the first service still enabled, in the
 * order National Map, Google, MapQuest; send routes each reply to the slot it names, which parses
 * the XML, and a point answer that leaves no text is passed to the next service. m_Busy turns new
 * requests away while one is pending. Each request except a MapQuest profile starts that service's
 * timer, and when it expires, timerEvent disables the service for the rest of the run and clears
 * m_Busy.
 */
#include "app/ZMapQuestElevation.h"

#include "app/XUtility.h"
#include "service/ServiceSettings.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QFileInfo>
#include <QNetworkReply>
#include <QSettings>
#include <QTimerEvent>
#include <QUrl>

#include <limits>

namespace {

// Google answers in metres, so its values are multiplied by this when the unit system is US
// customary.
const double FeetPerMetre = 3.2808399;

// The answer's text, simplified, with escaped markup restored, as a document.
bool readAnswer(QNetworkReply* reply, QDomDocument& document)
{
    // Whitespace is collapsed and escaped angle brackets and quotes are restored, so markup sent
    // as escaped text parses as elements; a text that still fails to parse gives false.
    QString text = QString::fromUtf8(reply->readAll()).simplified();
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    return document.setContent(text);
}

QString firstText(const QDomDocument& document, const QString& tag)
{
    // A missing tag yields a null node, so the result is an empty string.
    return document.elementsByTagName(tag).at(0).toElement().text();
}

QString coordinate(double degrees)
{
    // Six decimals: -105.1234567 becomes "-105.123457".
    return QString::number(degrees, 'f', 6);
}

// A National Map elevation: a number of at least -900000.
bool nationalMapElevation(const QDomDocument& document, double& value)
{
    const QString text = firstText(document, QStringLiteral("Elevation"));
    bool ok = false;
    value = text.toDouble(&ok);
    // Empty or non-numeric text fails, as does any value below -900000, such as -1000000.
    return !text.isEmpty() && ok && value >= -900000.0;
}

// A Google elevation in metres: status "OK" and an "elevation" element.
bool googleElevation(const QDomDocument& document, double& value)
{
    // Leading and trailing spaces and case are ignored, so " ok " passes.
    if (firstText(document, QStringLiteral("status")).trimmed().toUpper() != QLatin1String("OK"))
        return false;
    const QDomNodeList elevations = document.elementsByTagName(QStringLiteral("elevation"));
    if (elevations.isEmpty())
        return false;
    // The text is not checked; a non-number reads as 0 and still succeeds.
    value = elevations.at(0).toElement().text().toDouble();
    return true;
}

// A MapQuest elevation: a number from -100000 to 500000.
bool mapQuestElevation(const QDomDocument& document, double& value)
{
    const QString text = firstText(document, QStringLiteral("height"));
    bool ok = false;
    value = text.toDouble(&ok);
    return !text.isEmpty() && ok && value >= -100000.0 && value <= 500000.0;
}

} // namespace

// NaN never compares equal, so the first point request is never taken for a repeat.
ZMapQuestElevation::ZMapQuestElevation(QObject* parent)
    : QObject(parent)
    , m_LastLatitude(std::numeric_limits<double>::quiet_NaN())
    , m_LastLongitude(std::numeric_limits<double>::quiet_NaN())
    , m_Settings(programSettings())
    , m_Environment(programEnvironment())
{
}

// programEnvironment() reads the map's pointer flag: it is defined with the
// map, in canvas/ZMapQuestElevationEnvironment.cpp.

ZMapQuestElevation::Settings ZMapQuestElevation::programSettings()
{
    // The configuration file sits beside the executable; without it every setting keeps its
    // default.
    const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + ServiceSettings::fileName();
    if (!QFileInfo::exists(path))
        return Settings();
    QSettings configuration(path, QSettings::IniFormat);
    return readSettings(configuration);
}

ZMapQuestElevation::Settings ZMapQuestElevation::readSettings(QSettings& configuration)
{
    Settings s;
    configuration.beginGroup(QStringLiteral("Elevation"));
    s.scheme = configuration.value(QStringLiteral("Scheme"), s.scheme).toString();
    s.nationalMapHost = configuration.value(QStringLiteral("NationalMapHost"), s.nationalMapHost).toString();
    s.googleHost = configuration.value(QStringLiteral("GoogleHost"), s.googleHost).toString();
    s.mapQuestHost = configuration.value(QStringLiteral("MapQuestHost"), s.mapQuestHost).toString();
    s.mapQuestKey = configuration.value(QStringLiteral("MapQuestKey"), s.mapQuestKey).toString();
    s.nationalMapPointTimeout = configuration.value(QStringLiteral("NationalMapPointTimeout"), s.nationalMapPointTimeout).toInt();
    s.nationalMapVertexTimeout = configuration.value(QStringLiteral("NationalMapVertexTimeout"), s.nationalMapVertexTimeout).toInt();
    s.googleTimeout = configuration.value(QStringLiteral("GoogleTimeout"), s.googleTimeout).toInt();
    s.mapQuestTimeout = configuration.value(QStringLiteral("MapQuestTimeout"), s.mapQuestTimeout).toInt();
    configuration.endGroup();
    return s;
}

// --- Environment ---

bool ZMapQuestElevation::online() const
{
    // An unset function reads as false, so with no environment every request is dropped as
    // offline.
    return m_Environment.isOnline && m_Environment.isOnline();
}

bool ZMapQuestElevation::closing() const
{
    return m_Environment.isClosing && m_Environment.isClosing();
}

bool ZMapQuestElevation::metric() const
{
    // Only unit system 2 is metric; any other value, or none, means feet.
    return m_Environment.unitSystem && m_Environment.unitSystem() == 2;
}

bool ZMapQuestElevation::pointerOverMap() const
{
    return m_Environment.isPointerOverMap && m_Environment.isPointerOverMap();
}

QString ZMapQuestElevation::elevationText() const
{
    return m_Environment.elevationText ? m_Environment.elevationText() : QString();
}

void ZMapQuestElevation::setElevationText(const QString& text)
{
    if (m_Environment.setElevationText)
        m_Environment.setElevationText(text);
}

QString ZMapQuestElevation::unitText() const
{
    return metric() ? QStringLiteral(" [m]") : QStringLiteral(" [ft]");
}

// --- Requests ---

void ZMapQuestElevation::send(const QString& pathAndQuery, const QString& host, ReplySlot slot)
{
    // For example "https" + "://" + "nationalmap.gov" + "/epqs/pqs.php?...".
    m_Request.setUrl(QUrl(m_Settings.scheme + QStringLiteral("://") + host + pathAndQuery));
    QNetworkReply* reply = m_Network.get(m_Request);
    // Each reply goes to the slot of its own request, also when it comes
    // after its time-out while another service is being asked.
    connect(reply, &QNetworkReply::finished, this, [this, reply, slot]() { (this->*slot)(reply); });
}

void ZMapQuestElevation::restartTimer(int& timerId, int milliseconds)
{
    // Stopping first keeps at most one live timer per service, so an old id can't fire after a new
    // request.
    stopTimer(timerId);
    timerId = startTimer(milliseconds, Qt::CoarseTimer);
}

void ZMapQuestElevation::stopTimer(int& timerId)
{
    // An id of 0 means no timer is running.
    if (timerId) {
        killTimer(timerId);
        timerId = 0;
    }
}

void ZMapQuestElevation::RequestElevation(double longitude, double latitude)
{
    // Only a point already sent to National Map or Google is remembered, so a repeat after those
    // is skipped, while MapQuest-only requests are always sent.
    if (longitude == m_LastLongitude && latitude == m_LastLatitude)
        return;
    // Out-of-range coordinates or an offline program drop the request without a status change.
    if (longitude < -180.0 || longitude > 180.0 || latitude < -90.0 || latitude > 90.0 || !online())
        return;
    if (m_UseNationalMap)
        startNationalMapPoint(longitude, latitude);
    else if (m_UseGoogle)
        startGooglePoint(longitude, latitude);
    else
        startMapQuestPoint(longitude, latitude);
}

void ZMapQuestElevation::startNationalMapPoint(double longitude, double latitude)
{
    // A request arriving while another is pending is dropped, not queued.
    if (m_Busy || closing())
        return;
    if (!m_UseNationalMap) {
        m_Busy = false;
        startGooglePoint(longitude, latitude);
        return;
    }
    m_Busy = true;
    // Remembered so an empty answer can be retried at Google with the same point, and for the
    // repeat check.
    m_LastLatitude = latitude;
    m_LastLongitude = longitude;
    // National Map takes x = longitude, y = latitude and answers in the requested unit, so its
    // value needs no conversion.
    send(QStringLiteral("/epqs/pqs.php?x=%1&y=%2&%3&output=xml")
             .arg(coordinate(longitude), coordinate(latitude),
                 metric() ? QStringLiteral("units=Meters") : QStringLiteral("units=Feet")),
        m_Settings.nationalMapHost, &ZMapQuestElevation::NationalMapElevationReady);
    restartTimer(m_NationalMapTimer, m_Settings.nationalMapPointTimeout);
}

void ZMapQuestElevation::startGooglePoint(double longitude, double latitude)
{
    if (m_Busy || closing())
        return;
    if (!m_UseGoogle) {
        m_Busy = false;
        startMapQuestPoint(longitude, latitude);
        return;
    }
    m_Busy = true;
    m_LastLatitude = latitude;
    m_LastLongitude = longitude;
    // Google wants latitude before longitude and always answers in metres.
    send(QStringLiteral("/maps/api/elevation/xml?locations=%1,%2").arg(coordinate(latitude), coordinate(longitude)),
        m_Settings.googleHost, &ZMapQuestElevation::GoogleElevationReady);
    restartTimer(m_GoogleTimer, m_Settings.googleTimeout);
}

void ZMapQuestElevation::startMapQuestPoint(double longitude, double latitude)
{
    // MapQuest is the last service; when it is disabled the point gets no answer.
    if (m_Busy || closing() || !m_UseMapQuest)
        return;
    m_Busy = true;
    // The key is percent-encoded before being appended, so characters such as '&' in it don't
    // split the query.
    send(QStringLiteral("/elevation/v1/profile?&shapeFormat=raw&useFilter=true&outFormat=xml%1&latLngCollection=%2,%3&key=")
                .arg(metric() ? QStringLiteral("&unit=m") : QStringLiteral("&unit=f"), coordinate(latitude),
                    coordinate(longitude))
            + QString::fromLatin1(QUrl::toPercentEncoding(m_Settings.mapQuestKey)),
        m_Settings.mapQuestHost, &ZMapQuestElevation::MapQuestElevationReady);
    restartTimer(m_MapQuestTimer, m_Settings.mapQuestTimeout);
}

// --- Point answers ---

// The common part of a point answer: the service's timer stopped, then, unless the program is closing or
// the pointer left the map, the status text "Elevation (<service>): <value><unit>" from the elevation that
// read takes from the answer, or empty when the answer failed or holds none (unchanged when the answer is
// no document). False when the answer was dropped.
bool ZMapQuestElevation::takePointAnswer(QNetworkReply* reply, int& timerId, const QString& service,
                                         const std::function<bool(const QDomDocument&, double&)>& read)
{
    // Deleted later rather than now, since the reply is still emitting finished.
    reply->deleteLater();
    stopTimer(timerId);
    // The answer is stale: the text is cleared and false stops any fallback to the next service.
    if (closing() || !pointerOverMap()) {
        setElevationText(QString());
        m_Busy = false;
        return false;
    }
    QDomDocument document;
    // A network error clears the text, while an answer that doesn't parse leaves the previous text
    // in place.
    if (reply->error() != QNetworkReply::NoError) {
        setElevationText(QString());
    } else if (readAnswer(reply, document)) {
        double value = 0.0;
        if (read(document, value))
            setElevationText(QStringLiteral("Elevation (") + service + QStringLiteral("): ")
                             + QString::number(value, 'f', 2) + unitText());
        else
            setElevationText(QString());
    }
    // Cleared only after the text is set, so a fallback started by the caller finds the object
    // free.
    m_Busy = false;
    return true;
}

void ZMapQuestElevation::NationalMapElevationReady(QNetworkReply* reply)
{
    // An empty text after a usable answer means National Map had no value, so Google is asked for
    // the same point.
    if (takePointAnswer(reply, m_NationalMapTimer, QStringLiteral("National Map"), nationalMapElevation)
        && elevationText().isEmpty())
        startGooglePoint(m_LastLongitude, m_LastLatitude);
}

void ZMapQuestElevation::GoogleElevationReady(QNetworkReply* reply)
{
    // Converts after reading: 100 m becomes 328.08 ft when not metric.
    const auto read = [this](const QDomDocument& document, double& value) {
        if (!googleElevation(document, value))
            return false;
        if (!metric())
            value *= FeetPerMetre;
        return true;
    };
    if (takePointAnswer(reply, m_GoogleTimer, QStringLiteral("Google"), read) && elevationText().isEmpty())
        startMapQuestPoint(m_LastLongitude, m_LastLatitude);
}

void ZMapQuestElevation::MapQuestElevationReady(QNetworkReply* reply)
{
    // Last service, so an empty answer ends here.
    takePointAnswer(reply, m_MapQuestTimer, QStringLiteral("MapQuest"), mapQuestElevation);
}

// --- Profiles ---

void ZMapQuestElevation::RequestProfile(const QString& name, const QList<ZPoint2D>& vertices)
{
    // Offline: no ProfileReady is emitted.
    if (!online())
        return;
    if (m_UseNationalMap)
        startNationalMapProfile(name, vertices);
    else if (m_UseGoogle)
        startGoogleProfile(name, vertices);
    else
        startMapQuestProfile(name, vertices);
}

// Sets up a vertex-by-vertex profile; false when there is nothing to ask.
bool ZMapQuestElevation::beginProfile(const QString& name, const QList<ZPoint2D>& vertices)
{
    // Resets the walk; an empty vertex list emits an empty profile at once and leaves m_Busy
    // unset.
    m_ProfileName = name;
    m_Profile.clear();
    m_Vertices = vertices;
    m_VertexIndex = 0;
    if (vertices.isEmpty()) {
        emit ProfileReady(name, QList<ZPoint2D>());
        return false;
    }
    m_Busy = true;
    return true;
}

void ZMapQuestElevation::startNationalMapProfile(const QString& name, const QList<ZPoint2D>& vertices)
{
    if (m_Busy || closing())
        return;
    // The chain falls to Google and then to MapQuest as services are disabled.
    if (!m_UseNationalMap) {
        m_Busy = false;
        startGoogleProfile(name, vertices);
        return;
    }
    if (beginProfile(name, vertices))
        sendNationalMapVertex();
}

void ZMapQuestElevation::startGoogleProfile(const QString& name, const QList<ZPoint2D>& vertices)
{
    if (m_Busy || closing())
        return;
    if (!m_UseGoogle) {
        m_Busy = false;
        startMapQuestProfile(name, vertices);
        return;
    }
    if (beginProfile(name, vertices))
        sendGoogleVertex();
}

void ZMapQuestElevation::sendNationalMapVertex()
{
    // Vertices hold x = longitude, y = latitude, sent in the order each service expects.
    const ZPoint2D& vertex = m_Vertices[m_VertexIndex];
    send(QStringLiteral("/epqs/pqs.php?x=%1&y=%2&%3&output=xml")
             .arg(coordinate(vertex.x), coordinate(vertex.y),
                 metric() ? QStringLiteral("units=Meters") : QStringLiteral("units=Feet")),
        m_Settings.nationalMapHost, &ZMapQuestElevation::GetElevationFromNationalMapResponse);
    // Each vertex gets the shorter vertex time-out, 5000 ms by default, instead of the point one.
    restartTimer(m_NationalMapTimer, m_Settings.nationalMapVertexTimeout);
}

void ZMapQuestElevation::sendGoogleVertex()
{
    const ZPoint2D& vertex = m_Vertices[m_VertexIndex];
    send(QStringLiteral("/maps/api/elevation/xml?locations=%1,%2").arg(coordinate(vertex.y), coordinate(vertex.x)),
        m_Settings.googleHost, &ZMapQuestElevation::GetElevationFromGoogleResponse);
    restartTimer(m_GoogleTimer, m_Settings.googleTimeout);
}

// Sums great-circle legs from vertex 0 up to index, so index 0 gives 0 and each call walks every
// leg before it.
double ZMapQuestElevation::vertexDistance(int index) const
{
    double metres = 0.0;
    for (int i = 1; i <= index; ++i) {
        // The helper's result is treated as metres.
        metres += XUtility::haversineDistance(m_Vertices[i - 1].y, m_Vertices[i - 1].x, m_Vertices[i].y, m_Vertices[i].x);
    }
    return metric() ? metres : metres * FeetPerMetre;
}

// Asks for the next vertex, or hands back the profile after the last one.
void ZMapQuestElevation::nextVertex(void (ZMapQuestElevation::*sendVertex)())
{
    // A vertex whose answer failed adds no point, so the profile can be shorter than the vertex
    // list while each point keeps its own vertex's distance.
    ++m_VertexIndex;
    if (m_VertexIndex < m_Vertices.size()) {
        (this->*sendVertex)();
        return;
    }
    // Freed before emitting so a receiver can start the next request straight away.
    m_Busy = false;
    emit ProfileReady(m_ProfileName, m_Profile);
}

void ZMapQuestElevation::GetElevationFromNationalMapResponse(QNetworkReply* reply)
{
    reply->deleteLater();
    stopTimer(m_NationalMapTimer);
    // Closing abandons the profile without emitting ProfileReady.
    if (closing()) {
        m_Busy = false;
        return;
    }
    QDomDocument document;
    double value = 0.0;
    // A failed vertex is skipped and the walk goes on to the next one.
    if (reply->error() == QNetworkReply::NoError && readAnswer(reply, document)
        && nationalMapElevation(document, value))
        m_Profile.append(ZPoint2D(vertexDistance(m_VertexIndex), value));
    nextVertex(&ZMapQuestElevation::sendNationalMapVertex);
}

void ZMapQuestElevation::GetElevationFromGoogleResponse(QNetworkReply* reply)
{
    reply->deleteLater();
    stopTimer(m_GoogleTimer);
    if (closing()) {
        m_Busy = false;
        return;
    }
    QDomDocument document;
    double value = 0.0;
    if (reply->error() == QNetworkReply::NoError && readAnswer(reply, document) && googleElevation(document, value))
        m_Profile.append(ZPoint2D(vertexDistance(m_VertexIndex), metric() ? value : value * FeetPerMetre));
    nextVertex(&ZMapQuestElevation::sendGoogleVertex);
}

void ZMapQuestElevation::startMapQuestProfile(const QString& name, const QList<ZPoint2D>& vertices)
{
    if (m_Busy || closing())
        return;
    // All vertices go in one request as a flat list, latitude then longitude: (-105, 40), (-104,
    // 41) give "40.000000,-105.000000,41.000000,-104.000000".
    QStringList pairs;
    for (const ZPoint2D& vertex : vertices)
        pairs << coordinate(vertex.y) << coordinate(vertex.x);
    m_Busy = true;
    // The profile's name travels on the request and is read back from the reply, since MapQuest
    // answers in a single reply.
    m_Request.setAttribute(QNetworkRequest::User, name);
    // No timer is started here, so a MapQuest profile never times out.
    send(QStringLiteral("/elevation/v1/profile?&shapeFormat=raw&useFilter=true&outFormat=xml")
            + (metric() ? QStringLiteral("&unit=m") : QStringLiteral("&unit=f"))
            + QStringLiteral("&latLngCollection=") + pairs.join(QLatin1Char(',')) + QStringLiteral("&key=")
            + QString::fromLatin1(QUrl::toPercentEncoding(m_Settings.mapQuestKey)),
        m_Settings.mapQuestHost, &ZMapQuestElevation::GSProfileReady);
}

void ZMapQuestElevation::GSProfileReady(QNetworkReply* reply)
{
    reply->deleteLater();
    if (closing()) {
        m_Busy = false;
        return;
    }
    const QString name = reply->request().attribute(QNetworkRequest::User).toString();
    QList<ZPoint2D> points;
    QDomDocument document;
    if (reply->error() == QNetworkReply::NoError && readAnswer(reply, document)) {
        // Distances come in kilometres or miles.
        const double factor = metric() ? 1000.0 : 5280.0;
        const QDomNodeList entries = document.elementsByTagName(QStringLiteral("distanceHeight"));
        for (int i = 0; i < entries.size(); ++i) {
            const QDomElement entry = entries.at(i).toElement();
            const double height = entry.firstChildElement(QStringLiteral("height")).text().toDouble();
            // Heights of -500 or less are left out of the profile.
            if (height > -500.0) {
                const double distance = entry.firstChildElement(QStringLiteral("distance")).text().toDouble();
                points.append(ZPoint2D(distance * factor, height));
            }
        }
    }
    // ProfileReady is emitted even after an error, then with an empty list.
    m_Busy = false;
    emit ProfileReady(name, points);
}

// --- Time-outs ---

void ZMapQuestElevation::timerEvent(QTimerEvent* event)
{
    // A time-out disables its service for the rest of the run and frees the object, while the late
    // reply, if any, still reaches its slot.
    const int id = event->timerId();
    if (id == m_GoogleTimer) {
        m_UseGoogle = false;
        stopTimer(m_GoogleTimer);
    } else if (id == m_NationalMapTimer) {
        m_UseNationalMap = false;
        stopTimer(m_NationalMapTimer);
    } else if (id == m_MapQuestTimer) {
        m_UseMapQuest = false;
        stopTimer(m_MapQuestTimer);
    } else {
        // An unknown id is killed so it can't fire again.
        killTimer(id);
        return;
    }
    m_Busy = false;
}
