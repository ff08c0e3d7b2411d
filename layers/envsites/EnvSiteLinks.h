#pragma once

#include <QString>
#include <QUrl>

// The public profile pages of environmental sites. Their hosts are settings
// of the group [EnvironmentalSites] in the configuration file beside
// "version.txt": EnviroStorHost and GeoTrackerHost. The Global ID goes into
// the query unchanged.
class EnvSiteLinks
{
public:
    EnvSiteLinks() = delete;

    static QString defaultEnviroStorHost() { return QStringLiteral("www.envirostor.dtsc.ca.gov"); }
    static QString defaultGeoTrackerHost() { return QStringLiteral("geotracker.waterboards.ca.gov"); }

    // "http://<EnviroStorHost>/public/profile_report.asp?global_id=<id>"
    static QString enviroStorProfile(const QString& globalId);
    // "http://<GeoTrackerHost>/profile_report.asp?global_id=<id>"
    static QString geoTrackerProfile(const QString& globalId);
    // The configured GeoTrackerHost, read once for many well links.
    static QString geoTrackerHost();
    // "http://<host>/profile_report.asp?cmd=MWEDFResults&global_id=<id>&assigned_name=<name>",
    // the results page of one monitoring well.
    static QString geoTrackerWellProfile(const QString& host, const QString& globalId, const QString& wellName);

    // The same pages as addresses to open: scheme http, the configured host,
    // the fixed path, and the Global ID as the one encoded query value, so
    // that no Global ID can change host or path.
    static QUrl enviroStorProfileUrl(const QString& globalId);
    static QUrl geoTrackerProfileUrl(const QString& globalId);
    // The results page of one monitoring well, its Global ID and name each
    // one encoded query value.
    static QUrl geoTrackerWellProfileUrl(const QString& globalId, const QString& wellName);
};
