// The GeoTracker cleanup-site record and its payload layout.
#include "layers/envsites/GTSiteRecord.h"

#include "service/ServicePageReader.h"

void GTSiteRecord::read(ServicePageReader& in)
{
    siteId = in.readInt32();
    siteTypeCode = in.readInt32();
    caseClosed = in.readInt32();
    readPlace(in, agency);
}
