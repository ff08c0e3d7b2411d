#pragma once

#include <QString>

#include <ogr_core.h>

#include <functional>

class OGRFeature;
class OGRLayer;

// Writes ESRI shapefiles without risking the user's old one of the same name:
// the driver writes under a temporary name in the target's folder, and only
// the complete new shapefile replaces the old one's component files.
class ShapefileWriter
{
public:
    ShapefileWriter() = delete;

    // Creates the data source and the layer (geometryType an
    // OGRwkbGeometryType, no spatial reference, the .dbf in UTF-8 with a
    // .cpg naming it) under a temporary name; fill
    // creates the layer's fields and features and warns of its own failures.
    // Then the projection file "mercator_wgs84.prj" of the program data
    // folder is added, and the new files replace every component of the old
    // shapefile at path (other files of its base name stay). On any failure
    // the old files stay as they were and the temporary ones are removed. A
    // missing driver, data source or layer is warned of here.
    static bool write(const QString& path, const char* layerName, int geometryType,
                      const std::function<bool(OGRLayer*)>& fill);
    // A warning box with the main window as parent and the program's name as
    // title.
    static void warn(const QString& text);

    // A field of a layer: its name, type and width (0: the driver's default).
    struct Field
    {
        const char* name;
        OGRFieldType type;
        int width;
    };
    // Creates the fields in order (approximation allowed); false when one
    // cannot be made.
    static bool createFields(OGRLayer* layer, const Field* fields, int count);
    // Adds the feature to the layer and releases it; false, with the warning
    // "Failed to create feature in shapefile.\n", when the layer refuses it.
    static bool addFeature(OGRLayer* layer, OGRFeature* feature);
};
