#pragma once

#include "devweb/WebRoute.h"

#include <QHash>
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
//
// The series services answer WaterML for one site:
// "/nwis/dv/?format=waterml,1.1&sites=<n>&startDT=<y-m-d>&endDT=<y-m-d>&
// parameterCD=<codes>" the daily values, "/nwis/gwlevels/?format=waterml,1.2&
// ..." the field measurements (see seriesAnswer).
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
    // The demo site of that number, null when there is none.
    const Site* findSite(const QString& number) const;
    // A WaterML document with the site's series of the asked parameters
    // inside the dates. Daily values: the sites with data type "dv" (any
    // number under a "dense" fault) have the wells' parameters 72019, 62611
    // and 72150, the stream and lake stations' discharge 00060 or the
    // springs' 00061 (all of them when none is asked), each as three series,
    // the statistics 00001, 00002 and 00003 in that order; the well on the
    // meridian -121.5 has one series of statistic 31200 instead. Days run
    // from a start year of the site's to 2024-12-31 ("dense" N: the last N
    // days; the last stream station with daily values in the file: the last
    // 10 days, the one before it: the last 11), every 97th value is the
    // no-data value,
    // times are written with fractions ("...T00:00:00.000") and qualifiers
    // "A" ("P" for the last 120 days). Field measurements: the sites with
    // data type "gw", one series (statistic 00000) of a measurement about
    // every 91 days at a time of day, written with offsets ("-08:00",
    // "-07:00"), every third one also with a fraction. Any other site or
    // parameter gets a document without series.
    WebReply seriesAnswer(const WebRequest& request, bool fieldMeasurements) const;

    QList<Site> m_Sites;
    QHash<QString, int> m_ShortRecordDays;      // stations of few daily values: their number of days
};
