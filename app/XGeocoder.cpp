#include "app/XGeocoder.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "service/ServiceSettings.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QFileInfo>
#include <QMutex>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QUrl>

#include <optional>

namespace {

// Both settings() and setSettings() take this lock.
QMutex s_SettingsLock;
// Empty until the first settings() or setSettings() call.
std::optional<XGeocoder::Settings> s_Settings;

XGeocoder::Settings programSettings()
{
    const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + ServiceSettings::fileName();
    // A missing file yields the struct's defaults.
    if (!QFileInfo::exists(path))
        return XGeocoder::Settings();
    QSettings configuration(path, QSettings::IniFormat);
    return XGeocoder::readSettings(configuration);
}

// The text of the first element of that name anywhere in the document;
// null when there is none.
QString firstElementText(const QDomDocument& document, const QString& name)
{
    // The search covers the whole tree in document order, so the first match at any depth wins.
    const QDomNodeList elements = document.elementsByTagName(name);
    return elements.isEmpty() ? QString() : elements.at(0).toElement().text();
}

} // namespace

XGeocoder::Settings XGeocoder::readSettings(QSettings& configuration)
{
    Settings s;
    configuration.beginGroup(QStringLiteral("Geocoding"));
    s.scheme = configuration.value(QStringLiteral("Scheme"), s.scheme).toString();
    s.googleHost = configuration.value(QStringLiteral("GoogleHost"), s.googleHost).toString();
    s.bingHost = configuration.value(QStringLiteral("BingHost"), s.bingHost).toString();
    s.fallbackKey = configuration.value(QStringLiteral("FallbackKey"), s.fallbackKey).toString();
    s.timeout = configuration.value(QStringLiteral("Timeout"), s.timeout).toInt();
    configuration.endGroup();
    return s;
}

XGeocoder::Settings XGeocoder::settings()
{
    QMutexLocker lock(&s_SettingsLock);
    // Loaded on first use only; later calls return the cached copy until setSettings replaces it.
    if (!s_Settings)
        s_Settings = programSettings();
    // A copy, so the caller keeps its values while another thread replaces the settings.
    return *s_Settings;
}

void XGeocoder::setSettings(const Settings& settings)
{
    QMutexLocker lock(&s_SettingsLock);
    s_Settings = settings;
}

// The host is fixed here, so a later setSettings does not change this geocoder's m_Host.
XGeocoder::XGeocoder(const QString& host, const QString& path)
    : m_Host(host.isEmpty() ? settings().googleHost : host),
      m_Path(path.isEmpty() ? QStringLiteral("/maps/api/geocode/xml?latlng=53.0778997,7.3502377&sensor=false") : path)
{
    connect(&m_ForwardNetwork, &QNetworkAccessManager::finished, this, &XGeocoder::ForwardGeocodingDone);
    connect(&m_ReverseNetwork, &QNetworkAccessManager::finished, this, &XGeocoder::ReverseGeocodingDone);
    m_Timer.setSingleShot(true);
    connect(&m_Timer, &QTimer::timeout, this, &XGeocoder::timeout);
}

QString XGeocoder::ForwardGeocoding()
{
    return request(m_ForwardNetwork);
}

QString XGeocoder::ReverseGeocoding()
{
    return request(m_ReverseNetwork);
}

QString XGeocoder::request(QNetworkAccessManager& network)
{
    // The path arrives encoded by the caller.
    const QUrl url = QUrl::fromEncoded((settings().scheme + QStringLiteral("://") + m_Host + m_Path).toLatin1(),
                                       QUrl::TolerantMode);
    m_Busy = true;
    bool cursorSet = XUtility::setWaitCursor();
    // m_Busy is set before the request is sent, so a reply that finishes inside the loop ends it.
    m_Reply = network.get(QNetworkRequest(url));
    // settings() is read again for each request, so a timeout changed through setSettings applies
    // to the next call.
    m_Timer.start(settings().timeout);
    while (m_Busy)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    m_Timer.stop();
    XUtility::restoreCursor(cursorSet);
    return m_Result;
}

void XGeocoder::timeout()
{
    m_Timer.stop();
    m_Busy = false;
    m_ReverseOK = false;
    m_ForwardOK = false;
    m_Result = QStringLiteral("Geocoding failed.");
    // A late answer must not overwrite the failure: the request is given up.
    QNetworkReply* reply = m_Reply;
    m_Reply = nullptr;
    if (reply) {
        reply->abort();
        reply->deleteLater();
    }
}

void XGeocoder::ForwardGeocodingDone(QNetworkReply* reply)
{
    // A reply that is not the one in flight, such as an aborted one, is deleted and changes no
    // result.
    if (reply != m_Reply) {
        reply->deleteLater();
        return;
    }
    m_ForwardOK = readAnswer(reply, QStringLiteral("Could not determine the coordinates of the given address."));
}

void XGeocoder::ReverseGeocodingDone(QNetworkReply* reply)
{
    if (reply != m_Reply) {
        reply->deleteLater();
        return;
    }
    m_ReverseOK = readAnswer(reply, QStringLiteral("Could not determine the address."));
}

bool XGeocoder::readAnswer(QNetworkReply* reply, const QString& failureText)
{
    // The failure text is set first, so every early return leaves it, and the wait loop ends
    // whatever the outcome.
    m_Result = failureText;
    m_Reply = nullptr;
    m_Busy = false;
    reply->deleteLater();
    // While the program is closing, the answer is discarded.
    if ((g_AppData && g_AppData->m_Closing) || reply->error() != QNetworkReply::NoError)
        return false;

    QString text = QString::fromUtf8(reply->readAll()).simplified();
    // Escaped markup becomes real markup before parsing, e.g. "&lt;lat&gt;" turns into "<lat>".
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    QDomDocument document;
    if (!document.setContent(text))
        return false;

    // The comparison ignores case, so "Maps.GoogleAPIs.com" counts as the Google host; any other
    // host is read with the other element names.
    const bool google = m_Host.compare(settings().googleHost, Qt::CaseInsensitive) == 0;
    // A missing status element gives a null string, which fails the comparison.
    if (firstElementText(document, google ? QStringLiteral("status") : QStringLiteral("StatusDescription"))
        != QLatin1String("OK"))
        return false;
    const QDomNodeList addresses =
        document.elementsByTagName(google ? QStringLiteral("formatted_address") : QStringLiteral("FormattedAddress"));
    // Without an address element, m_Result keeps the failure text while the call still returns
    // true.
    if (!addresses.isEmpty())
        m_Result = addresses.at(0).toElement().text();
    // A missing element stores an empty string, replacing the coordinates of an earlier answer.
    m_Location.m_Latitude = firstElementText(document, google ? QStringLiteral("lat") : QStringLiteral("Latitude"));
    m_Location.m_Longitude = firstElementText(document, google ? QStringLiteral("lng") : QStringLiteral("Longitude"));
    return true;
}
