#pragma once

#include "service/EntityData.h"

#include <QString>

class ServicePageReader;

// One permitted underground-storage-tank facility as the data service sends
// it, with its Mercator position and the visual's two flags. The payload's
// second number is kept uninterpreted.
class GTUSTRecord : public EntityData
{
public:
    GTUSTRecord() = default;
    GTUSTRecord(const GTUSTRecord&) = default;
    GTUSTRecord& operator=(const GTUSTRecord&) = default;
    ~GTUSTRecord() override;

    // Reads the 11 payload fields of one record; texts are simplified.
    void read(ServicePageReader& in);

    int siteId = 0;
    int spareNumber = 0;
    double mapX = 0.0;
    double mapY = 0.0;
    double latitude = 0.0;
    double longitude = 0.0;
    bool outOfView = false;
    bool drawn = true;
    QString businessName;
    QString permittingAgency;
    QString address;
    QString globalId;
    QString city;
    QString zip;
    QString lastUpdate;
};
