#pragma once

class ZESSite;
class ZGTSite;
class ZGTUST;
class ZGTWells;

// The point shapefiles of the environmental-site layers, behind the items'
// "Export Sites to Shapefile" ("Export Wells to Shapefile"): one feature per site at its Mercator
// position, in a layer "site" with the family's fields, and the Mercator
// projection file beside it. Each asks for the target first (a cancelled
// dialog ends silently); the old shapefile is replaced only by a complete
// new one, and failures are warned of.
class EnvSiteShapefile
{
public:
    EnvSiteShapefile() = delete;

    // Every site, whatever its class's visibility.
    static bool exportESSites(const ZESSite& data);
    // The sites that pass the layer's display type.
    static bool exportGTSites(const ZGTSite& data);
    // Every facility.
    static bool exportGTUST(const ZGTUST& data);
    // Every monitoring well, in map order, at its drawn position.
    static bool exportGTWells(const ZGTWells& data);
};
