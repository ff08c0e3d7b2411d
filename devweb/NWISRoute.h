#pragma once

#include "devweb/WebRoute.h"

#include <QList>
#include <QString>

// The USGS site service: "/nwis/site/?format=mapper&siteType=<types>&
// hasDataTypeCd=<types>&bBox=<w>,<s>,<e>,<n>" answers an XML document of
// "site" elements ("sno", "sna", "cat", "lat", "lng") for the demo sites
// inside the box whose site type is listed and which have one of the data
// types (any when none is asked). The sites are the data folder's
// "nwis/sites.txt" (tab-separated: number, name, latitude, longitude, site
// type, data types joined by commas). A "dense" fault answers that many
// made-up "GW" sites spread over the box instead, numbered after the box.
class NWISRoute : public WebRoute
{
public:
    struct Site
    {
        QString number;
        QString name;
        double latitude = 0.0;
        double longitude = 0.0;
        QString type;
        QStringList dataTypes;
    };

    explicit NWISRoute(const QString& dataFolder);

    static QString sitesFile() { return QStringLiteral("nwis/sites.txt"); }

    QString family() const override { return QStringLiteral("nwis"); }
    QString prefix() const override { return QStringLiteral("/nwis/"); }
    WebReply answer(const WebRequest& request) override;

private:
    QList<Site> m_Sites;
};
