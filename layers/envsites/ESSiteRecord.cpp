// The EnviroStor site record and its payload layout.
#include "layers/envsites/ESSiteRecord.h"

#include "service/ServicePageReader.h"

ESSiteRecord::~ESSiteRecord() = default;

// Fields are read in payload order, which differs from member order: lastUpdate comes first,
// siteId is a 32-bit integer, and longitude comes before latitude. Moving or dropping any read
// shifts every later field. The reader's state is not checked here, and mapX, mapY, outOfView,
// drawn and classIndex keep whatever values they had.
void ESSiteRecord::read(ServicePageReader& in)
{
    lastUpdate = in.readText();
    siteId = in.readInt32();
    globalId = in.readText();
    longitude = in.readDouble();
    latitude = in.readDouble();
    statusDate = in.readText();
    acres = in.readText();
    address = in.readText();
    apn = in.readText();
    assemblyDistrict = in.readText();
    city = in.readText();
    confirmedContaminants = in.readText();
    county = in.readText();
    spareText1 = in.readText();
    spareText2 = in.readText();
    leadAgency = in.readText();
    spareText3 = in.readText();
    pastUses = in.readText();
    potentialContaminants = in.readText();
    potentialMedia = in.readText();
    projectManager = in.readText();
    siteName = in.readText();
    regulatoryAgencies = in.readText();
    restrictedUse = in.readText();
    senateDistrict = in.readText();
    spareText4 = in.readText();
    spareText5 = in.readText();
    siteType = in.readText();
    spareText6 = in.readText();
    spareText7 = in.readText();
    spareText8 = in.readText();
    status = in.readText();
    supervisor = in.readText();
    zip = in.readText();
}
