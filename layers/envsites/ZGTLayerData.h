#pragma once

#include "layers/envsites/GTParameters.h"
#include "layers/envsites/ZEnvSiteData.h"

// What the GeoTracker cleanup-site and permitted UST data objects share:
// the display type, the GeoTracker display parameters, the site count by
// remote SQL and one project block (version "1.03", read back to "1.00").
class ZGTLayerData : public ZEnvSiteData
{
public:
    static constexpr const char* StreamVersion = "1.03";

    ZGTLayerData(const QString& objectType, const QString& kind, int displayType);
    ~ZGTLayerData() override;

    void write(QDataStream& out) override;
    // Reads a block of version "1.00" to "1.03" after its first type
    // string: "1.01" added the polygon, "1.02" the label field, and before
    // "1.03" the display-label mode reads as 1.
    void read(QDataStream& in) override;

    // Whether a site of that case state passes the display type: 0 every
    // site, 1 closed cases (non-zero), 2 open cases; any other type none.
    static bool passesDisplayType(int displayType, int caseClosed);

    int displayType;                // 0 all sites, 1 closed only, 2 open only
    GTParameters parameters;

protected:
    // The number of rows of the GeoTracker table in the area's box, by
    // remote SQL; false when the query failed.
    bool countSites(const QString& table, int& count) const;
};
