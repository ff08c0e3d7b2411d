#pragma once

#include <QString>
#include <QUrl>

class WebServiceEndpoint;

// The USGS inventory page of a site, opened from the property table and
// written into shapefiles: the scheme and web host of the [NWIS] group of
// the configuration file, the path "/nwis/inventory/" and the query
// "agency_cd=USGS&site_no=<number>", the site number one encoded value so
// that no number can change host, path or query.
class NWISInventoryLink
{
public:
    NWISInventoryLink() = delete;

    static QUrl url(const WebServiceEndpoint& endpoint, const QString& siteNumber);
    // With the program's configuration.
    static QUrl url(const QString& siteNumber);
};
