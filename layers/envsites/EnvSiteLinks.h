#pragma once

#include <QString>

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
};
