#pragma once

#include <QString>

class ZWQP_DM;

// The point shapefile of a Water Quality Portal data map: the layer "site"
// with one point per record at its map position and the twelve fields of
// the site, its aggregates and the map's analyte, unit and span. Written
// through ShapefileWriter, so an old shapefile of the name is replaced only
// by a complete new one, with the projection file beside it.
class WQP_DMShapefileExport
{
public:
    WQP_DMShapefileExport() = delete;

    // Asks for the shapefile's name and writes it; nothing when the dialog
    // is cancelled.
    static void exportShapefile(const ZWQP_DM& map);
    // Writes the shapefile at path; false after a failure (warned of, except
    // a field that cannot be made, whose partial files are removed).
    static bool write(const ZWQP_DM& map, const QString& path);
};
