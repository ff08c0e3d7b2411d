#pragma once

#include <QString>

#include <functional>

class OGRLayer;

// Writes ESRI shapefiles without risking the user's old one of the same name:
// the driver writes under a temporary name in the target's folder, and only
// the complete new shapefile replaces the old one's component files.
class ShapefileWriter
{
public:
    ShapefileWriter() = delete;

    // Creates the data source and the layer (geometryType an
    // OGRwkbGeometryType, no spatial reference) under a temporary name; fill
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
};
