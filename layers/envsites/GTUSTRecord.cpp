// The permitted UST facility record and its payload layout.
#include "layers/envsites/GTUSTRecord.h"

#include "service/ServicePageReader.h"

GTUSTRecord::~GTUSTRecord() = default;

void GTUSTRecord::read(ServicePageReader& in)
{
    siteId = in.readInt32();
    spareNumber = in.readInt32();
    longitude = in.readDouble();
    latitude = in.readDouble();
    businessName = in.readText().simplified();
    permittingAgency = in.readText().simplified();
    globalId = in.readText().simplified();
    city = in.readText().simplified();
    zip = in.readText().simplified();
    address = in.readText().simplified();
    lastUpdate = in.readText().simplified();
}
