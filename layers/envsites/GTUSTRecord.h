#pragma once

#include "layers/envsites/GTPlaceRecord.h"

// One permitted underground-storage-tank facility as the data service sends
// it, with its Mercator position and the visual's two flags. The payload's
// second number is kept uninterpreted.
class GTUSTRecord : public GTPlaceRecord
{
public:
    // Reads the 11 payload fields of one record; texts are simplified.
    void read(ServicePageReader& in);

    int spareNumber = 0;
    QString permittingAgency;
};
