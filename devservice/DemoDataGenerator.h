#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include "devservice/DemoRandom.h"

class SqliteConnection;

// Writes the demo data of the local data service into a folder: the master
// database "Quorvel", the project databases "DemoValley" (a Sacramento Valley
// project with a few hundred wells and twenty years of groundwater levels)
// and "DemoCoast" (a small second database), the "Climate" and "geotracker3"
// databases that SQL texts name, the file store and the service settings.
// Every value comes from a random source with a fixed seed, so two runs
// write the same data.
class DemoDataGenerator
{
public:
    // releaseVersion "major.minor.build": the release the service announces.
    DemoDataGenerator(const QString& folder, const QString& releaseVersion);

    bool run(QString& error);

    // The demo sign-in, documented in the README.
    static QString demoUserName() { return QStringLiteral("demo"); }
    static QString demoPassword() { return QStringLiteral("valley-demo"); }
    // The login choices (DemoDataLogins.cpp): a user of the main database and of "DemoHills" (id 10)
    // with several projects in each, and a user of "DemoHills" alone, with one project.
    static QString hydroUserName() { return QStringLiteral("hydro"); }
    static QString hydroPassword() { return QStringLiteral("hills-water"); }
    static QString quotedUserName() { return QStringLiteral("o'neil"); }
    static QString quotedPassword() { return QStringLiteral("shamrock-7"); }

private:
    struct ProjectDatabase
    {
        QString name;
        bool primary;       // the full demo project; the other database is small
        int wellCount;
        double west, east, south, north; // where its wells lie, degrees
        int firstUserID;    // user ids differ between the databases
    };

    bool writeMaster();
    bool writeProjectDatabase(const ProjectDatabase& plan);
    bool writeProjectSchema(SqliteConnection& db);
    bool writeLookups(SqliteConnection& db);
    bool writeUsers(SqliteConnection& db, const ProjectDatabase& plan);
    bool writeUserTables(SqliteConnection& db);
    bool writeStandards(SqliteConnection& db);
    bool insertUsers(SqliteConnection& db, const QList<QVariantList>& users);
    bool insertPreferences(SqliteConnection& db, int demoUserID, bool primary);
    bool writeProjects(SqliteConnection& db, const ProjectDatabase& plan);
    bool writeWells(SqliteConnection& db, const ProjectDatabase& plan);
    // Perforations, thresholds, completion dates and lithology intervals of the wells, from a random
    // source of their own (DemoDataSites.cpp).
    bool writeWellDetails(SqliteConnection& db, const ProjectDatabase& plan);
    // Production, quality and the surface-water stations with their flows and quality, from a
    // random source of their own, so that the data written before them stay as they are.
    bool writeSeries(SqliteConnection& db, const ProjectDatabase& plan);
    bool writeProduction(SqliteConnection& db, const ProjectDatabase& plan, DemoRandom& random);
    bool writeWellQuality(SqliteConnection& db, const ProjectDatabase& plan, DemoRandom& random);
    bool writeStations(SqliteConnection& db, const ProjectDatabase& plan, DemoRandom& random);
    // The flow units and factors, effluent flows, the flow network and the photo and document
    // counts of the stations (DemoDataStations.cpp), after the reference files.
    bool writeStationExtras(SqliteConnection& db, const ProjectDatabase& plan);
    // The project's reference tables and map material: analyte groups, unit factors, grid types,
    // web tile sources, aerial photos and shapefiles.
    bool writeProjectMaterial(SqliteConnection& db, const ProjectDatabase& plan);
    bool writeGriddedFamilyTypes(SqliteConnection& db);
    // The Landsat image types, scenes and their tracking rows (DemoDataLandsat.cpp).
    bool writeLandsatScenes(SqliteConnection& db);
    bool writeAsciiGridDates(SqliteConnection& db);
    bool writeClimateProjectionDates(SqliteConnection& db);
    // The levels chosen per well for some time periods, taken from the wells' levels.
    bool writeLevelsByPeriod(SqliteConnection& db);
    // Photos and documents attached to wells, stations and the project; writePhotos puts the photos
    // into the file store.
    bool writeReferenceFiles(SqliteConnection& db);
    bool writePhotos();
    // The project shapefiles of the file store, written through OGR (DemoDataShapefiles.cpp).
    bool writeShapefiles();
    // The project library: reports, well logs and documents with their dates and providers, the link
    // views of the documents viewer (DemoDataLibrary.cpp); writeLibraryFiles puts the files into the store.
    bool writeLibrary(SqliteConnection& db);
    bool writeLibraryFiles();
    // The report definitions and the projects that offer them (DemoDataReports.cpp).
    bool writeReports(SqliteConnection& db, const ProjectDatabase& plan);
    bool writeTableStatus(SqliteConnection& db);
    // Counties of a second state, geophysical logs and the other rows the well selection filters on
    // (DemoDataWellSelection.cpp).
    bool writeWellSelectionData(SqliteConnection& db, const ProjectDatabase& plan);
    // A well name with an apostrophe, for the find-well tool's name query (DemoDataFindWell.cpp).
    bool writeFindWellData(SqliteConnection& db, const ProjectDatabase& plan);
    // Lithology classes and intervals, well casings, a well in metres, reference points without ground
    // elevation and dense logs, for the cross sections (DemoDataCrossSections.cpp).
    bool writeCrossSectionData(SqliteConnection& db, const ProjectDatabase& plan);
    bool writeMetreWell(SqliteConnection& db);
    // Soil and soil-gas samples of a few wells and the production volume factor, for the data maps
    // (DemoDataDataMaps.cpp).
    bool writeDataMapSamples(SqliteConnection& db, const ProjectDatabase& plan);
    // Silica and fluoride of the water samples, and a few samples without a major ion or with a
    // dubious one, after every other sample result (DemoDataMinorIons.cpp).
    bool writeMinorIons(SqliteConnection& db, const ProjectDatabase& plan);
    // Access modes, owners and grants of the surface-water stations (DemoDataAccess.cpp).
    bool writeStationAccess(SqliteConnection& db, const ProjectDatabase& plan);
    // Quality access modes, result organisations, tracked data types and project data of the wells
    // and stations (DemoDataChemistry.cpp).
    bool writeChemistryAccess(SqliteConnection& db, const ProjectDatabase& plan);
    // Attention flags, non-detects without a limit and a second method on station results
    // (DemoDataStationQuality.cpp).
    bool writeStationQualityMarks(SqliteConnection& db, const ProjectDatabase& plan);
    // The geocoding accounts of the users, in the master database (DemoDataAccess.cpp).
    bool writeGeocodingAccounts(SqliteConnection& db);
    bool writeClimate();
    // The identifiers, agencies and dates of the weather stations (DemoDataSites.cpp).
    bool writeWeatherStationDetails(SqliteConnection& db);
    bool writeGeoTracker();
    // The EnviroStor sites, GeoTracker cleanup sites and permitted UST facilities (DemoDataEnvSites.cpp).
    bool writeEnvironmentalSites(SqliteConnection& db);
    // Well efficiency tests and perforations, climate flags and data types 6 and 7, GeoTracker levels
    // and results (DemoDataSiteSeries.cpp).
    bool writeWellConstruction(SqliteConnection& db, const ProjectDatabase& plan);
    bool writeClimateSeries();
    // Further weather networks and a few hundred stations (DemoDataWeatherStations.cpp), daily values
    // of 2024 at some of them.
    bool writeWeatherNetworks();
    bool writeFurtherClimateValues(SqliteConnection& db, const QList<int>& stations);
    // The data range of every station and data type, taken from the climate values, for the
    // station selection's presence filters (DemoDataWeatherStations.cpp).
    bool writeClimateRanges(SqliteConnection& db);
    bool writeGeoTrackerSeries();
    // The GeoTracker monitoring wells (DemoDataGTWells.cpp).
    bool writeGeoTrackerWells();
    // Opens a database written before for more tables, in a transaction that finish() ends.
    bool reopen(SqliteConnection& db, const QString& name);
    bool writeStore();
    // The program's local tile database "data.db" with level 0 of the valley mosaic (DemoDataAerialTiles.cpp).
    bool writeAerialTileDatabase();
    // The database "DemoHills" and the users of the login choices (DemoDataLogins.cpp).
    bool writeLoginUsers();
    // The geocoding role of the demo user and the place icon of the symbol list; writePlaceSymbol
    // puts the icon into the store (DemoDataPlaces.cpp).
    bool writePlaceData(SqliteConnection& db, const ProjectDatabase& plan);
    bool writePlaceSymbol();

    bool create(SqliteConnection& db, const QString& name);
    bool exec(SqliteConnection& db, const QString& sql);
    bool insert(SqliteConnection& db, const QString& table, const QStringList& columns,
                const QList<QVariantList>& rows);
    // Sets the column of each well of the rows (the value, then the well id) (DemoDataSeries.cpp).
    bool updateWells(SqliteConnection& db, const QString& column, const QList<QVariantList>& updates);
    bool finish(SqliteConnection& db);

    QString m_Folder;
    QString m_ReleaseVersion;
    DemoRandom m_Random;
    QString m_Error;
};
