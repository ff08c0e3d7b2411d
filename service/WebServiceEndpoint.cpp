// Hosts of the public web services from the configuration file, and the
// transport rules of the requests sent to them.
#include "service/WebServiceEndpoint.h"

#include "service/ServiceProxies.h"
#include "service/ServiceSettings.h"

#include <QCoreApplication>
#include <QSettings>
#include <QSslCertificate>
#include <QSslConfiguration>

WebServiceEndpoint::WebServiceEndpoint(QSettings& configuration, const QString& group, const QString& defaultScheme,
    const QString& defaultServicesHost, const QString& defaultWebHost)
{
    // Keys are read inside the group, and the group is closed again, so the caller's QSettings
    // ends at the group it started in.
    configuration.beginGroup(group);
    // Only the scheme is trimmed and lower-cased, so " HTTPS " becomes "https"; the hosts are only
    // trimmed.
    m_Scheme = configuration.value(QStringLiteral("Scheme"), defaultScheme).toString().trimmed().toLower();
    m_ServicesHost = configuration.value(QStringLiteral("ServicesHost"), defaultServicesHost).toString().trimmed();
    m_WebHost = configuration.value(QStringLiteral("WebHost"), defaultWebHost).toString().trimmed();
    configuration.endGroup();
}

QString WebServiceEndpoint::configurationPath()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + ServiceSettings::fileName();
}

WebServiceEndpoint WebServiceEndpoint::nwis()
{
    // A missing file gives an empty QSettings, so every value falls back to the defaults passed
    // here.
    QSettings configuration(configurationPath(), QSettings::IniFormat);
    return WebServiceEndpoint(configuration, QStringLiteral("NWIS"), QStringLiteral("https"),
        QStringLiteral("waterservices.usgs.gov"), QStringLiteral("waterdata.usgs.gov"));
}

WebServiceEndpoint WebServiceEndpoint::singleHost(QSettings& configuration, const QString& group,
    const QString& defaultScheme, const QString& defaultHost)
{
    // Built through the private default constructor, so m_WebHost stays empty and webUrl has no
    // host to put in.
    WebServiceEndpoint endpoint;
    configuration.beginGroup(group);
    endpoint.m_Scheme = configuration.value(QStringLiteral("Scheme"), defaultScheme).toString().trimmed().toLower();
    endpoint.m_ServicesHost = configuration.value(QStringLiteral("Host"), defaultHost).toString().trimmed();
    configuration.endGroup();
    return endpoint;
}

WebServiceEndpoint WebServiceEndpoint::waterQualityPortal()
{
    QSettings configuration(configurationPath(), QSettings::IniFormat);
    return singleHost(configuration, QStringLiteral("WaterQualityPortal"), QStringLiteral("https"),
        QStringLiteral("www.waterqualitydata.us"));
}

QUrl WebServiceEndpoint::servicesUrl(const QString& pathAndQuery) const
{
    return QUrl::fromEncoded((m_Scheme + QStringLiteral("://") + m_ServicesHost + pathAndQuery).toLatin1());
}

QUrl WebServiceEndpoint::webUrl(const QString& pathAndQuery) const
{
    return QUrl::fromEncoded((m_Scheme + QStringLiteral("://") + m_WebHost + pathAndQuery).toLatin1());
}

bool WebServiceEndpoint::isAllowed(const QUrl& url)
{
    return ServiceProxies::isEndpointAllowed(url.toString());
}

QNetworkRequest WebServiceEndpoint::request(const QUrl& url)
{
    QNetworkRequest request(url);
    // Starts from the process-wide default configuration so its system authorities stay, then
    // forces peer verification on top of it.
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    const QString caFile = ServiceSettings::caFile();
    // The CA file's certificates are appended to the defaults, not put in their place; a path that
    // yields no certificates adds nothing.
    if (!caFile.isEmpty())
        ssl.setCaCertificates(ssl.caCertificates() + QSslCertificate::fromPath(caFile));
    request.setSslConfiguration(ssl);
    return request;
}
