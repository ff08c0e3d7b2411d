#pragma once

#include <QNetworkRequest>
#include <QString>
#include <QUrl>

class QSettings;

// The address of a public web service the program reaches, from a group of
// the configuration file "quorvel.ini" beside "version.txt" (hosts are
// settings so that tests and the demo point them at local stand-ins), and
// the transport rules every request to it follows: https is verified with
// the system's authorities plus the [DataService] CaFile, plain http goes
// only to loopback hosts unless [DataService] AllowPlainHttp is set.
//
//   [NWIS]
//   Scheme=https                     http or https
//   ServicesHost=waterservices.usgs.gov   the site and series services (host[:port])
//   WebHost=waterdata.usgs.gov       the inventory pages of the sites
//
//   [WaterQualityPortal]
//   Scheme=https
//   Host=www.waterqualitydata.us     code lists, station and result searches
class WebServiceEndpoint
{
public:
    // The group's keys, missing ones at the defaults given.
    WebServiceEndpoint(QSettings& configuration, const QString& group, const QString& defaultScheme,
        const QString& defaultServicesHost, const QString& defaultWebHost);

    // The NWIS endpoint of the program's configuration file (its defaults
    // when there is none).
    static WebServiceEndpoint nwis();
    // A service of one host: the group's keys "Scheme" and "Host" (the
    // services host; there is no web host).
    static WebServiceEndpoint singleHost(QSettings& configuration, const QString& group, const QString& defaultScheme,
        const QString& defaultHost);
    // The Water Quality Portal's endpoint of the program's configuration file.
    static WebServiceEndpoint waterQualityPortal();

    QString scheme() const { return m_Scheme; }
    QString servicesHost() const { return m_ServicesHost; }
    QString webHost() const { return m_WebHost; }

    // Scheme, "://", the services host and the path with its query, taken as
    // already encoded (Latin-1).
    QUrl servicesUrl(const QString& pathAndQuery) const;
    QUrl webUrl(const QString& pathAndQuery) const;

    // Whether a request may go to the address: https always; http only to
    // a loopback host unless plain http is allowed; nothing else.
    static bool isAllowed(const QUrl& url);
    // A GET request for the address with the https settings above.
    static QNetworkRequest request(const QUrl& url);

private:
    WebServiceEndpoint() = default;
    // The program's configuration file beside "version.txt".
    static QString configurationPath();

    QString m_Scheme;
    QString m_ServicesHost;
    QString m_WebHost;
};
