#pragma once

#include "service/EntityData.h"

#include <QString>

class ServicePageReader;

// One EnviroStor site as the data service sends it, with its Mercator
// position, the visual's two flags and its EnviroStor class. The spare
// texts are read to stay aligned with the payload and shown nowhere.
class ESSiteRecord : public EntityData
{
public:
    ESSiteRecord() = default;
    ESSiteRecord(const ESSiteRecord&) = default;
    ESSiteRecord& operator=(const ESSiteRecord&) = default;
    ~ESSiteRecord() override;

    // Reads the 34 payload fields of one record; texts are taken unchanged.
    void read(ServicePageReader& in);

    int siteId = 0;
    QString globalId;
    double longitude = 0.0;
    double latitude = 0.0;
    QString statusDate;
    QString acres;
    QString address;
    QString apn;
    QString assemblyDistrict;
    QString city;
    QString confirmedContaminants;      // lookup codes
    QString county;
    QString spareText1;
    QString spareText2;
    QString leadAgency;
    QString spareText3;
    QString pastUses;
    QString potentialContaminants;      // lookup codes
    QString potentialMedia;             // lookup codes
    QString projectManager;
    QString siteName;
    QString regulatoryAgencies;
    QString restrictedUse;
    QString senateDistrict;
    QString spareText4;
    QString spareText5;
    QString siteType;
    QString spareText6;
    QString spareText7;
    QString spareText8;
    QString status;
    QString supervisor;
    QString zip;
    QString lastUpdate;
    double mapX = 0.0;
    double mapY = 0.0;
    bool outOfView = false;
    bool drawn = true;
    int classIndex = 0;
};
