#pragma once

#include "layers/envsites/GTPlaceRecord.h"

// One GeoTracker cleanup site as the data service sends it, with its
// Mercator position and the visual's two flags. The site-type code is also
// the site's class.
class GTSiteRecord : public GTPlaceRecord
{
public:
    // Reads the 12 payload fields of one record; texts are simplified.
    void read(ServicePageReader& in);

    int siteTypeCode = 0;       // 0..5
    int caseClosed = 0;         // 1 closed, 0 open
    QString agency;
};
