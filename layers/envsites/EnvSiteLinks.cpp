// The profile-page addresses of EnviroStor and GeoTracker sites, with their
// hosts from the program's configuration file.
#include "layers/envsites/EnvSiteLinks.h"

#include "service/ServiceSettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QList>
#include <QPair>
#include <QUrlQuery>

namespace {

// The configuration file is looked up in the executable's directory on every call. A missing file
// or missing key gives the fallback, but a key that is present and empty gives an empty host.
QString envSiteHost(const QString& key, const QString& fallback)
{
    const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + ServiceSettings::fileName();
    if (!QFileInfo::exists(path))
        return fallback;
    QSettings configuration(path, QSettings::IniFormat);
    return configuration.value(QStringLiteral("EnvironmentalSites/") + key, fallback).toString();
}

// The address with the query values in order, each one encoded value.
QUrl envSiteProfileUrl(const QString& host, const QString& path, const QList<QPair<QString, QString>>& values)
{
    QUrl url;
    // The scheme and host are fixed here and the path is set separately, so the query values below
    // cannot alter them.
    url.setScheme(QStringLiteral("http"));
    url.setHost(host);
    url.setPath(path);
    QUrlQuery query;
    for (const auto& value : values)
        query.addQueryItem(value.first, QString::fromLatin1(QUrl::toPercentEncoding(value.second)));
    url.setQuery(query);
    return url;
}

} // namespace

QString EnvSiteLinks::enviroStorProfile(const QString& globalId)
{
    // Builds the text form by plain concatenation, reading the configured host afresh each time.
    return QStringLiteral("http://") + envSiteHost(QStringLiteral("EnviroStorHost"), defaultEnviroStorHost())
        + QStringLiteral("/public/profile_report.asp?global_id=") + globalId;
}

QString EnvSiteLinks::geoTrackerProfile(const QString& globalId)
{
    return QStringLiteral("http://") + geoTrackerHost() + QStringLiteral("/profile_report.asp?global_id=") + globalId;
}

QString EnvSiteLinks::geoTrackerHost()
{
    return envSiteHost(QStringLiteral("GeoTrackerHost"), defaultGeoTrackerHost());
}

// The caller passes the host so that it can be read once for many wells. The two-argument arg
// replaces %1 and %2 in a single pass, so a "%2" inside the Global ID is not replaced by the well
// name.
QString EnvSiteLinks::geoTrackerWellProfile(const QString& host, const QString& globalId, const QString& wellName)
{
    return QStringLiteral("http://") + host
        + QStringLiteral("/profile_report.asp?cmd=MWEDFResults&global_id=%1&assigned_name=%2").arg(globalId, wellName);
}

QUrl EnvSiteLinks::enviroStorProfileUrl(const QString& globalId)
{
    // Uses the same host setting and path as enviroStorProfile, but builds the address through
    // envSiteProfileUrl so that the Global ID is encoded.
    return envSiteProfileUrl(envSiteHost(QStringLiteral("EnviroStorHost"), defaultEnviroStorHost()),
        QStringLiteral("/public/profile_report.asp"), { { QStringLiteral("global_id"), globalId } });
}

QUrl EnvSiteLinks::geoTrackerProfileUrl(const QString& globalId)
{
    return envSiteProfileUrl(envSiteHost(QStringLiteral("GeoTrackerHost"), defaultGeoTrackerHost()),
        QStringLiteral("/profile_report.asp"), { { QStringLiteral("global_id"), globalId } });
}

QUrl EnvSiteLinks::geoTrackerWellProfileUrl(const QString& globalId, const QString& wellName)
{
    // The three query items keep the order cmd, global_id, assigned_name, matching the text form.
    return envSiteProfileUrl(geoTrackerHost(), QStringLiteral("/profile_report.asp"),
        { { QStringLiteral("cmd"), QStringLiteral("MWEDFResults") }, { QStringLiteral("global_id"), globalId },
            { QStringLiteral("assigned_name"), wellName } });
}
