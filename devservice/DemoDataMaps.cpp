// The reference tables and map material of a demo project database.
#include "devservice/DemoDataGenerator.h"

#include <QDate>
#include <QVariant>

// Builds the grid and map material of one project database in three stages. One batch creates
// every table it fills. A chain of inserts then writes the reference rows, the grid types with
// their dates and the project links. In a primary database only, a second chain adds aerial photos
// and shapefiles. Each chain stops at the first step that returns false. The tables must not exist
// yet, and the create batch must come first, because every later insert and the grid-date helpers
// write into them.
bool DemoDataGenerator::writeProjectMaterial(SqliteConnection& db, const ProjectDatabase& plan)
{
    // GridType's azimuth, dx, dy and validvalue stay NULL in rows that do not name them, and shift
    // is 0 in every row. Grid and the link tables have no key, so nothing stops a duplicate row;
    // the two date writers stay apart by writing different grid types. The ID columns declared
    // INTEGER PRIMARY KEY reject a repeated ID, so each lookup row needs its own.
    if (!exec(db, QStringLiteral(
            "CREATE TABLE AnalyteGroup (AnalyteGroupID INTEGER PRIMARY KEY, GUID TEXT, [Name] TEXT, comments TEXT);"
            "CREATE TABLE UnitConversion (FromUnitID INTEGER, ToUnitID INTEGER, ConversionFactor REAL);"
            "CREATE TABLE DataType (DataTypeID INTEGER PRIMARY KEY, [Name] TEXT);"
            "CREATE TABLE GridType (GridTypeID INTEGER PRIMARY KEY, [Name] TEXT, [Description] TEXT, xllcorner REAL,"
            " yllcorner REAL, cellsize REAL, nodata REAL, ncols INTEGER, nrows INTEGER, unitid INTEGER,"
            " unitmultiplier REAL, coordinateSystemID INTEGER, AvailableData INTEGER, AggregateSum INTEGER,"
            " DataTypeID INTEGER, azimuth REAL, dx TEXT, dy TEXT, validvalue TEXT, shift REAL DEFAULT 0);"
            "CREATE TABLE Grid (GridTypeID INTEGER, [YEAR] INTEGER, [MONTH] INTEGER, [Day] INTEGER);"
            "CREATE TABLE ProjectGridType (ProjectID INTEGER, GridTypeID INTEGER);"
            "CREATE TABLE OpenStreetMap (OpenStreetMapID INTEGER PRIMARY KEY, [Name] TEXT, URL TEXT, Comments TEXT,"
            " uid TEXT, minZoomLevel INTEGER, maxZoomLevel INTEGER, DefaultOn INTEGER, Layer INTEGER,"
            " Opacity INTEGER, OSMTypeID INTEGER, CacheMap INTEGER, lastupdate VARCHAR(10));"
            "CREATE TABLE ProjectOSM (ProjectID INTEGER, OpenStreetMapID INTEGER);"
            "CREATE TABLE AerialPhoto (AerialPhotoId INTEGER PRIMARY KEY, CoordinateSystemId INTEGER, [Name] TEXT,"
            " [Description] TEXT, [Path] TEXT, FileTypeId INTEGER, Subfolder TEXT, Filename TEXT, UID TEXT,"
            " XLL REAL, YLL REAL, XUR REAL, YUR REAL, PixelX INTEGER, PixelY INTEGER, Layer INTEGER,"
            " DefaultOn INTEGER, xBlocks INTEGER, yBlocks INTEGER, FileDateTime TEXT, fractionRate REAL,"
            " TileResolution REAL, NumberOfResolutionLevels INTEGER, IsBackground INTEGER);"
            "CREATE TABLE ProjectAerialPhoto (ProjectID INTEGER, AerialPhotoId INTEGER);"
            "CREATE TABLE Shapefile (ShapefileId INTEGER PRIMARY KEY, CoordinateSystemId INTEGER, FileTypeId INTEGER,"
            " [Name] TEXT, [Path] TEXT, Subfolder TEXT, StoredFilename TEXT, UID TEXT, Layer INTEGER,"
            " DefaultOn INTEGER, FillPolygon INTEGER, DefaultLineWidth INTEGER, RGB INTEGER, DefaultOpacity REAL,"
            " LabelField INTEGER, LabelRGB INTEGER, LabelSize INTEGER, ShowLabel INTEGER, FileDateTime TEXT,"
            " UsePrj INTEGER);"
            "CREATE TABLE ProjectShapefile (ProjectID INTEGER, ShapefileId INTEGER);"
            "CREATE TABLE ShapefileType (ShapefileTypeID INTEGER PRIMARY KEY, [Name] TEXT);"
            "CREATE TABLE AerialPhotoType (AerialPhotoTypeID INTEGER PRIMARY KEY, [Name] TEXT);"
            "CREATE TABLE OSMType (OSMTypeID INTEGER PRIMARY KEY, [Name] TEXT);")))
        return false;

    // ok keeps the result of the shared chain for the primary-only part below. Conversion factors
    // pair up between IDs of the Unit table: 85 to 86 by 0.3048 and back by 3.280839895, while 105
    // to 86 by 0.001 has no reverse row. The link lists spell out QList<QVariantList> because a
    // conditional operator cannot take two braced lists. A primary database links project 1 to
    // grid types 1 to 9 and project 2 to type 1; any other links only project 1 to type 1. All
    // nine types are written in both cases.
    const bool ok = insert(db, "AnalyteGroup", {"AnalyteGroupID", "GUID", "Name", "comments"},
                           {{1, "5B0E7A52-3C41-4F8E-9A0B-2D6C1E8F4A11", "Major ions", "Cations and anions"},
                            {2, "1F3D9C77-8E25-4B6A-B1C4-7A2E5D9F0C32", "Metals", ""},
                            {3, "C8A4E1B9-6D72-4F03-8E5B-9B1F3A7C6D53", "Nutrients", "Nitrogen and phosphorus"},
                            {4, "9E6B2F14-A3C8-47D5-9F1E-5C8D2B4A7E74", "Field parameters", QVariant()}})
        && insert(db, "ShapefileType", {"ShapefileTypeID", "Name"},
                  {{1, "Monitoring"}, {2, "Roads"}, {3, "Water conveyance"}, {4, "Land use"}, {5, "Boundaries"}})
        && insert(db, "AerialPhotoType", {"AerialPhotoTypeID", "Name"},
                  {{1, "Regional mosaics"}, {2, "Project strips"}, {3, "Historic photos"}})
        && insert(db, "OSMType", {"OSMTypeID", "Name"}, {{1, "Street and terrain"}, {2, "Imagery"}, {3, "Custom"}})
        && insert(db, "UnitConversion", {"FromUnitID", "ToUnitID", "ConversionFactor"},
                  {{85, 86, 0.3048}, {86, 85, 3.280839895}, {92, 93, 1.0}, {93, 92, 1.0}, {93, 105, 25.4},
                   {105, 93, 0.0393700787}, {95, 96, 1.609344}, {96, 95, 0.621371192}, {105, 86, 0.001},
                   {304, 306, 0.44704}, {306, 304, 2.2369362921}})
        && insert(db, "DataType", {"DataTypeID", "Name"},
                  {{1, "Precipitation"}, {2, "Air temperature"}, {3, "Groundwater head"}, {603, "ASCII grid"},
                   {604, "Precipitation (NEXRAD Stage IV)"}, {605, "Climate projection (daily)"},
                   {606, "Climate projection (monthly)"}, {607, "Rectilinear model grid"}})
        // A model grid without description: its empty column keeps the following ones in place.
        && insert(db, "GridType",
                  {"GridTypeID", "Name", "Description", "xllcorner", "yllcorner", "cellsize", "nodata", "ncols",
                   "nrows", "unitid", "unitmultiplier", "coordinateSystemID", "AvailableData", "AggregateSum",
                   "DataTypeID"},
                  {{1, "Monthly precipitation", "Gridded monthly precipitation, 4 km", -122.5, 38.0, 0.0416667,
                    -9999.0, 48, 40, 92, 1.0, 5, 32, 1, 603},
                   // Reported monthly and annually (AvailableData 0x60).
                   {2, "Maximum temperature", "Gridded monthly maximum temperature", -122.5, 38.0, 0.0416667,
                    -9999.0, 48, 40, 9, 1.0, 5, 96, 0, 603},
                   {3, "Layer 1 heads", "", 560000.0, 4250000.0, 500.0, -999.0, 220, 300, 85, 0.3048, 2, 0, 0, 607}})
        && writeAsciiGridDates(db)
        && writeGriddedFamilyTypes(db)
        && writeClimateProjectionDates(db)
        && insert(db, "ProjectGridType", {"ProjectID", "GridTypeID"},
                  plan.primary ? QList<QVariantList>{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8},
                                                     {1, 9}, {2, 1}}
                               : QList<QVariantList>{{1, 1}})
        && insert(db, "OpenStreetMap",
                  {"OpenStreetMapID", "Name", "URL", "Comments", "uid", "minZoomLevel", "maxZoomLevel", "DefaultOn",
                   "Layer", "Opacity", "OSMTypeID", "CacheMap", "lastupdate"},
                  // The tile servers are devweb's; the service puts its address in place of the token.
                  {{1, "Street map", "{devweb}/tiles/street/{z}/{x}/{y}.png", "Streets and places",
                    "0A6F2C1E-5B3D-4E8A-9C7F-1D2E3F4A5B61", 0, 19, 1, 1200, 100, 1, 1, "2024-06-01"},
                   {2, "Terrain", "{devweb}/tiles/terrain/%Z/%X/%Y.png", "",
                    "1B7A3D2F-6C4E-4F9B-8D6A-2E3F4A5B6C72", 2, 17, 0, 1100, 80, 1, 1, "2023-11-15"},
                   {3, "Imagery", "{devweb}/tiles/imagery/{z}/{x}/{y}.jpg", "Imagery: Demo Valley Water Agency, 2023",
                    "2C8B4E3A-7D5F-4A1C-9E7B-3F4A5B6C7D83", 0, 18, 0, 1000, 100, 2, 0, QVariant()}})
        && insert(db, "ProjectOSM", {"ProjectID", "OpenStreetMapID"},
                  plan.primary ? QList<QVariantList>{{1, 1}, {1, 2}, {1, 3}, {2, 1}} : QList<QVariantList>{{1, 2}});
    // A failed chain returns false here, and a non-primary database ends here with true, so only
    // primary databases get aerial photos and shapefiles.
    if (!ok || !plan.primary)
        return ok;

    // The photo extents and pixel counts agree with their descriptions. Photo 1 spans 650000 −
    // 570000 = 80000 m over 160000 pixels, 0.5 m each, and photo 2 spans 12000 m over 48000
    // pixels, 0.25 m. The blocks cut them into squares of 4000 and 8000 pixels (160000 / 40,
    // 192000 / 24). Subfolders appear as text, as an empty string and as two spaces. Shapefile 2
    // is linked to both projects.
    return insert(db, "AerialPhoto",
                  {"AerialPhotoId", "CoordinateSystemId", "Name", "Description", "Path", "FileTypeId", "Subfolder",
                   "Filename", "UID", "XLL", "YLL", "XUR", "YUR", "PixelX", "PixelY", "Layer", "DefaultOn", "xBlocks",
                   "yBlocks", "FileDateTime", "fractionRate", "TileResolution", "NumberOfResolutionLevels",
                   "IsBackground"},
                  {{1, 2, "Valley mosaic 2019", "Half-metre colour mosaic", "AerialPhotos/", 1, "2019",
                    "valley_2019.qvt", "6E1F8A2B-3C4D-4E5F-8A9B-0C1D2E3F4A51", 570000.0, 4260000.0, 650000.0,
                    4410000.0, 160000, 300000, 100, 1, 40, 75, "2020-03-15 08:30:00", 1.0, 262144.0, 4, 1},
                   {2, 2, "Levee corridor 2022", "Quarter-metre strip", "AerialPhotos/", 2, "  ",
                    "levee_corridor.2022.qvt", "7F2A9B3C-4D5E-4F6A-9B0C-1D2E3F4A5B62", 600000.0, 4300000.0,
                    612000.0, 4348000.0, 48000, 192000, 110, 0, 6, 24, "2022-11-02 17:45:10", 1.0, 262144.0, 3, 0}})
        && insert(db, "ProjectAerialPhoto", {"ProjectID", "AerialPhotoId"}, {{1, 1}, {1, 2}})
        && insert(db, "Shapefile",
                  {"ShapefileId", "CoordinateSystemId", "FileTypeId", "Name", "Path", "Subfolder", "StoredFilename",
                   "UID", "Layer", "DefaultOn", "FillPolygon", "DefaultLineWidth", "RGB", "DefaultOpacity",
                   "LabelField", "LabelRGB", "LabelSize", "ShowLabel", "FileDateTime", "UsePrj"},
                  {{1, 2, 5, "Subbasin boundaries", "Shapefiles/", "Boundaries", "subbasins",
                    "3D9C5F4B-8E6A-4B2D-AF8C-4A5B6C7D8E91", 300, 1, 0, 2, 255, 100.0, 1, 0, 10, 1,
                    "2021-06-30 14:05:09.250", 1},
                   {2, 2, 3, "Canals", "Shapefiles/", "", "canals", "4EAD6A5C-9F7B-4C3E-B09D-5B6C7D8E9FA2", 310,
                    0, 0, 1, 16711680, 80.0, 0, 16777216, 1, 0, "2019-01-02 03:04:05.000", 0},
                   {3, 2, 1, "Monitoring sites", "Shapefiles/", "  ", "sites",
                    "5FBE7B6D-A08C-4D4F-C1AE-6C7D8E9FA0B3", 320, 1, 1, 1, 65280, 50.0, 2, 65535, 8, 1,
                    "2023-12-31 23:59:59.999", 0},
                   // A second file of the canals' type, listed after the others.
                   {4, 2, 3, "Aqueduct", "Shapefiles/", "", "aqueduct", "60CF8C7E-B19D-4E5A-D2BF-7D8E9FA0B1C4", 330,
                    0, 0, 2, 16744448, 100.0, 0, 16777216, 1, 0, "2022-04-01 09:00:00.000", 1}})
        && insert(db, "ProjectShapefile", {"ProjectID", "ShapefileId"}, {{1, 1}, {1, 2}, {1, 3}, {2, 2}, {1, 4}});
}

// The months with data of the two ASCII grid types (January 2000 to December 2023), as the
// available-data query reads them: no day.
bool DemoDataGenerator::writeAsciiGridDates(SqliteConnection& db)
{
    // One row per grid type and month: 2 types × 24 years × 12 months = 576 rows, gathered so that
    // one insert writes them all.
    QList<QVariantList> months;
    // Only types 1 and 2 get dates here; type 3, the model grid, gets none.
    for (int gridType = 1; gridType <= 2; ++gridType) {
        for (int year = 2000; year <= 2023; ++year) {
            // Day is NULL rather than a day number.
            for (int month = 1; month <= 12; ++month)
                months.append({gridType, year, month, QVariant()});
        }
    }
    return insert(db, "Grid", {"GridTypeID", "YEAR", "MONTH", "Day"}, months);
}

// The dates with data of the two CMIP grid types: the days of 2020 to 2025 (type 4, daily) and the
// months of 2006 to 2060 (type 5, monthly, no day).
bool DemoDataGenerator::writeClimateProjectionDates(SqliteConnection& db)
{
    // Both families go into one list and one insert.
    QList<QVariantList> dates;
    // Stepping with addDays follows month lengths and leap days, and the loop ends once the date
    // reaches 2026. With 2020 and 2024 as leap years, that gives 366 + 365 + 365 + 365 + 366 + 365
    // = 2192 daily rows for type 4.
    for (QDate day(2020, 1, 1); day.year() <= 2025; day = day.addDays(1))
        dates.append({4, day.year(), day.month(), day.day()});
    // 55 years × 12 months = 660 monthly rows for type 5, 2852 rows in all.
    for (int year = 2006; year <= 2060; ++year) {
        for (int month = 1; month <= 12; ++month)
            dates.append({5, year, month, QVariant()});
    }
    return insert(db, "Grid", {"GridTypeID", "YEAR", "MONTH", "Day"}, dates);
}

// The grid types of the families fetched by their own operations, whose values come from the grid
// value engine: CMIP daily and monthly windows, the HRAP grid, and rectilinear model grids given by
// column widths and row heights (dx, dy: one number for all, or one per column or row), an azimuth,
// and optionally their four corners as latitude-longitude pairs (validvalue). Their multipliers
// turn the service's millimetres into inches and metres into feet.
bool DemoDataGenerator::writeGriddedFamilyTypes(SqliteConnection& db)
{
    // Rows 4 to 9 add to types 1 to 3 of writeProjectMaterial, which must create GridType first.
    // Where dx or dy is a list, its count matches the grid. Type 7 has 12 widths for its 12
    // columns, 7200 in all, and one height of 500 for its 10 rows; type 9 has 8 heights for its 8
    // rows. Such grids store cellsize 0.0, while type 8 repeats its 250 there. Type 8's first
    // corner pair, 38.50000,-121.70000, equals its yllcorner and xllcorner. Types 7 and 9 store an
    // empty validvalue, types 4 to 6 NULL.
    return insert(db, "GridType",
                  {"GridTypeID", "Name", "Description", "xllcorner", "yllcorner", "cellsize", "nodata", "ncols", "nrows",
                   "unitid", "unitmultiplier", "coordinateSystemID", "AvailableData", "AggregateSum", "DataTypeID",
                   "azimuth", "dx", "dy", "validvalue"},
                  {{4, "CMIP daily precipitation", "Downscaled projection of daily precipitation, 1/8 degree", -122.75,
                    38.25, 0.125, -9999.0, 24, 20, 92, 25.4, 5, 16, 1, 605, QVariant(), QVariant(), QVariant(),
                    QVariant()},
                   {5, "CMIP monthly runoff", "Downscaled projection of monthly runoff, 1/4 degree", -123.0, 38.0, 0.25,
                    -9999.0, 12, 10, 94, 1.0, 5, 32, 1, 606, QVariant(), QVariant(), QVariant(), QVariant()},
                   {6, "Stage IV precipitation", "Radar and gauge precipitation on the HRAP grid", 0.5, 0.5, 1.0,
                    -9999.0, 1121, 881, 92, 25.4, 9, 28, 1, 604, QVariant(), QVariant(), QVariant(), QVariant()},
                   {7, "Valley model recharge", "Recharge of the valley model", -122.1, 38.95, 0.0, -999.0, 12, 10, 92,
                    25.4, 5, 48, 1, 607, 90.0, "800,800,600,600,400,400,400,400,600,600,800,800", "500", ""},
                   // Listed first in the creation dialog, so it lies inside the project area.
                   {8, "Delta model heads", "Heads of the rotated delta model", -121.7, 38.5, 250.0, -999.0, 16, 12, 85,
                    0.3048, 5, 32, 0, 607, 60.0, "250", "250",
                    "38.50000,-121.70000 38.52341,-121.71716 38.54143,-121.67753 38.51802,-121.66037"},
                   {9, "Sutter model layer 2 heads", "Model on the NAD83 datum", -121.85, 39.05, 0.0, -999.0, 10, 8, 85,
                    0.3048, 1, 16, 0, 607, 75.0, "300", "300,300,300,300,300,300,400,400", ""}});
}
