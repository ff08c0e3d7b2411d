// The payload tail that the GeoTracker cleanup-site and permitted UST records share.
#include "layers/envsites/GTPlaceRecord.h"

#include "service/ServicePageReader.h"

GTPlaceRecord::~GTPlaceRecord() = default;

void GTPlaceRecord::readPlace(ServicePageReader& in, QString& agency)
{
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
