// The Landsat scenes of the vegetation-index layers: image types, sixteen scenes of WRS path 44, row 33
// over the demo valley on a UTM zone 10 grid of 1 km cells (two on one date, one without tracking
// data, one on a coarser grid, four of 2024), and the tracking rows with the scenes' data types.
#include "devservice/DemoDataGenerator.h"

#include "devservice/SqliteConnection.h"

namespace {

// The scene grids: lower-left corner and cell size in metres, columns and rows.
struct LandsatDemoGrid
{
    double xll, yll, cellsize;
    int ncols, nrows;
};

const LandsatDemoGrid kLandsatGrid { 560000.0, 4240000.0, 1000.0, 100, 140 };
const LandsatDemoGrid kLandsatCoarseGrid { 560000.0, 4240000.0, 2000.0, 50, 70 };

} // namespace

bool DemoDataGenerator::writeLandsatScenes(SqliteConnection& db)
{
    if (!exec(db, QStringLiteral(
            "CREATE TABLE ImageType (ImageTypeID INTEGER PRIMARY KEY, [Name] TEXT);"
            "CREATE TABLE Image (ImageID INTEGER PRIMARY KEY, SceneID TEXT, ImageTypeID INTEGER, [Path] INTEGER,"
            " [Row] INTEGER, AcquisitionDateTime DATETIME, xllcorner REAL, yllcorner REAL, xcellsize REAL,"
            " ycellsize REAL, ncols INTEGER, nrows INTEGER, CoordinateSystemID INTEGER, DataTrackingID TEXT,"
            " fill_value INTEGER, scale_factor REAL);")))
        return false;
    struct Scene
    {
        const char* sceneID;
        int imageType;
        const char* acquired;
        const char* tracking;
        const LandsatDemoGrid& grid;
    };
    const Scene scenes[] = {
        { "LC80440332014068LGN00", 1, "2014-03-09 18:45:12", "DT-LC8", kLandsatGrid },
        { "LC80440332014164LGN00", 1, "2014-06-13 18:44:51", "DT-LC8", kLandsatGrid },
        { "LE70440332014252EDC00", 1, "2014-09-09 18:39:27", "DT-LE7", kLandsatGrid },
        { "LC80440332015071LGN00", 1, "2015-03-12 18:43:58", "DT-LC8", kLandsatGrid },
        { "LC80440332015071LGN01", 1, "2015-03-12 18:44:22", "DT-LC8", kLandsatGrid },
        { "LE70440332015167EDC00", 1, "2015-06-16 18:40:05", "DT-LSX", kLandsatGrid },
        { "LC80440332015247LGN00", 1, "2015-09-04 18:44:30", "DT-LC8", kLandsatCoarseGrid },
        { "LC80440332014068LGN00", 2, "2014-03-09 18:45:12", "DT-LC8", kLandsatGrid },
        { "LC80440332014164LGN00", 2, "2014-06-13 18:44:51", "DT-LC8", kLandsatGrid },
        { "LC80440332015071LGN00", 2, "2015-03-12 18:43:58", "DT-LC8", kLandsatGrid },
        { "LE70440332015167EDC00", 2, "2015-06-16 18:40:05", "DT-LE7", kLandsatGrid },
        { "LC80440332015311LGN00", 2, "2015-11-07 18:45:40", "DT-LC8", kLandsatGrid },
        // Scenes of 2024, the year of the demo's last time periods.
        { "LC80440332024105LGN00", 1, "2024-04-14 18:46:02", "DT-LC8", kLandsatGrid },
        { "LC80440332024201LGN00", 1, "2024-07-19 18:46:31", "DT-LC8", kLandsatGrid },
        { "LC80440332024105LGN00", 2, "2024-04-14 18:46:02", "DT-LC8", kLandsatGrid },
        { "LC80440332024201LGN00", 2, "2024-07-19 18:46:31", "DT-LC8", kLandsatGrid },
    };
    QList<QVariantList> rows;
    int id = 1;
    for (const Scene& scene : scenes) {
        // Coordinate system 2 is UTM zone 10 North.
        rows.append({ id++, scene.sceneID, scene.imageType, 44, 33, scene.acquired, scene.grid.xll, scene.grid.yll,
                      scene.grid.cellsize, scene.grid.cellsize, scene.grid.ncols, scene.grid.nrows, 2, scene.tracking,
                      -9999, 0.0001 });
    }
    const QStringList columns = { "ImageID", "SceneID", "ImageTypeID", "Path", "Row", "AcquisitionDateTime",
                                  "xllcorner", "yllcorner", "xcellsize", "ycellsize", "ncols", "nrows",
                                  "CoordinateSystemID", "DataTrackingID", "fill_value", "scale_factor" };
    // "DT-LSX" has no tracking row: that scene has no metadata.
    return insert(db, QStringLiteral("ImageType"), { "ImageTypeID", "Name" },
                  { { 1, "Normalized Difference Vegetation Index (NDVI)" },
                    { 2, "Enhanced Vegetation Index (EVI)" } })
        && insert(db, QStringLiteral("Image"), columns, rows)
        && insert(db, QStringLiteral("DataTracking"),
                  { "DataTrackingID", "AddedBy", "DataManager", "DataProcessor", "DataTypeID" },
                  { { "DT-LC8", 1, 1, 1, 900 }, { "DT-LE7", 1, 1, 1, 901 } });
}
