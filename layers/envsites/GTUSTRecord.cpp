// The permitted UST facility record and its payload layout.
#include "layers/envsites/GTUSTRecord.h"

#include "service/ServicePageReader.h"

void GTUSTRecord::read(ServicePageReader& in)
{
    siteId = in.readInt32();
    spareNumber = in.readInt32();
    readPlace(in, permittingAgency);
}
