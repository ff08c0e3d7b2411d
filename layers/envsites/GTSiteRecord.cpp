// The GeoTracker cleanup-site record and its payload layout.
#include "layers/envsites/GTSiteRecord.h"

#include "service/ServicePageReader.h"

GTSiteRecord::~GTSiteRecord() = default;

void GTSiteRecord::read(ServicePageReader& in)
{
    siteId = in.readInt32();
    siteTypeCode = in.readInt32();
    caseClosed = in.readInt32();
    longitude = in.readDouble();
    latitude = in.readDouble();
    businessName = in.readText().simplified();
    agency = in.readText().simplified();
    globalId = in.readText().simplified();
    city = in.readText().simplified();
    zip = in.readText().simplified();
    address = in.readText().simplified();
    lastUpdate = in.readText().simplified();
}
