#pragma once

#include <QString>

class ZDM;

// The point shapefile of a data map: the layer "station" with one point per site whose value lies in
// a visible class, at the site's map position, with the field set of the map's kind (water quality,
// soil and soil gas; production; levels). Written through ShapefileWriter, so an old shapefile of
// the name is replaced only by a complete new one, with the projection file beside it.
class DataMapShapefileExport
{
public:
    DataMapShapefileExport() = delete;

    enum class FieldSet { Quality, Production, Level };

    // The field set of a data type; false for a data type that exports nothing.
    static bool fieldSetOf(int dataType, FieldSet& set);
    // Asks for the shapefile's name and writes it; nothing when the dialog is cancelled.
    static void exportShapefile(const ZDM& map, FieldSet set);
    // Writes the shapefile at path; false after a failure (warned of, except a field that cannot
    // be made).
    static bool write(const ZDM& map, FieldSet set, const QString& path);
};
