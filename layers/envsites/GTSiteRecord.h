#pragma once

#include "service/EntityData.h"

#include <QString>

class ServicePageReader;

// One GeoTracker cleanup site as the data service sends it, with its
// Mercator position and the visual's two flags. The site-type code is also
// the site's class.
class GTSiteRecord : public EntityData
{
public:
    GTSiteRecord() = default;
    GTSiteRecord(const GTSiteRecord&) = default;
    GTSiteRecord& operator=(const GTSiteRecord&) = default;
    ~GTSiteRecord() override;

    // Reads the 12 payload fields of one record; texts are simplified.
    void read(ServicePageReader& in);

    int siteId = 0;
    int siteTypeCode = 0;       // 0..5
    double mapX = 0.0;
    double mapY = 0.0;
    double latitude = 0.0;
    double longitude = 0.0;
    bool outOfView = false;
    bool drawn = true;
    int caseClosed = 0;         // 1 closed, 0 open
    QString businessName;
    QString agency;
    QString globalId;
    QString city;
    QString zip;
    QString address;
    QString lastUpdate;
};
