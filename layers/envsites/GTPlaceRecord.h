#pragma once

#include "service/EntityData.h"

#include <QString>

class ServicePageReader;

// What a GeoTracker cleanup site and a permitted UST facility share as the data service sends them:
// the site id, the position in degrees and on the Mercator map, the visual's two flags and the
// place's texts.
class GTPlaceRecord : public EntityData
{
public:
    ~GTPlaceRecord() override;

    int siteId = 0;
    double mapX = 0.0;
    double mapY = 0.0;
    double latitude = 0.0;
    double longitude = 0.0;
    bool outOfView = false;
    bool drawn = true;
    QString businessName;
    QString globalId;
    QString city;
    QString zip;
    QString address;
    QString lastUpdate;

protected:
    // The payload after the leading numbers: longitude, latitude, then the texts (simplified) of the
    // business name, the agency (into agency), Global ID, city, zip, address and last update.
    void readPlace(ServicePageReader& in, QString& agency);
};
