// The project databases of the demo: schema, users, projects, time periods,
// coordinate systems and lookup tables.
#include "devservice/DemoDataGenerator.h"

#include <QStringList>

#include "devservice/PasswordHash.h"
#include "devservice/SqliteConnection.h"
#include "devservice/SqliteStatement.h"

namespace {

// Fixed time of the last change of every table of the demo.
const char* const kLastUpdate = "2024-12-31 18:00:00";

} // namespace

// Builds one project database from its plan as a single chain. create opens the connection, the
// user and project schemas come before the lookups, standards and data writers that fill them, and
// finish closes it. The chain stops at the first step that returns false. Order matters where a
// step reads what an earlier one wrote. writeMinorIons reads the sample results stored by the
// steps before it. writeTableStatus lists only the tables that exist when it runs, so a table
// created after it would have no status row.
bool DemoDataGenerator::writeProjectDatabase(const ProjectDatabase& plan)
{
    // The connection lives only for this call, one per database built.
    SqliteConnection db;
    // create opens the database named by plan.name; writeLoginUsers repeats these first five steps
    // for a database it builds itself.
    return create(db, plan.name) && writeUserTables(db) && writeProjectSchema(db) && writeLookups(db)
        && writeStandards(db) && writeUsers(db, plan)
        && writeProjects(db, plan)
        && writeWells(db, plan)
        && writeWellDetails(db, plan)
        && writeSeries(db, plan)
        && writeStationAccess(db, plan)
        && writeChemistryAccess(db, plan)
        && writeStationQualityMarks(db, plan)
        && writeWellConstruction(db, plan)
        && writeProjectMaterial(db, plan)
        && writeLevelsByPeriod(db)
        && writeReferenceFiles(db)
        && writeLibrary(db)
        && writeStationExtras(db, plan)
        && writeReports(db, plan)
        && writeWellSelectionData(db, plan)
        && writeFindWellData(db, plan)
        && writeCrossSectionData(db, plan)
        && writeDataMapSamples(db, plan)
        && writeMinorIons(db, plan)
        && writeLandsatScenes(db)
        && writePlaceData(db, plan)
        && writeTableStatus(db)
        && finish(db);
}

// Creates the role, project, coordinate, lookup, well, sample and surface-water tables in one
// batch, leaving users, preferences and standards to writeUserTables. Both must run on each
// database, and neither may run twice: no statement uses IF NOT EXISTS, and SQLite rejects a table
// that already exists. Every later writer inserts into tables made here, so this comes before any
// of them.
bool DemoDataGenerator::writeProjectSchema(SqliteConnection& db)
{
    // TableStatus keys on the table name, so each table can have only one status row. Sample and
    // SWSample get IsFieldDuplicate 0 and MatrixID 1 when an insert leaves them out, and Analyte's
    // ReverseYAxis starts at 0. The indexes pair each child table's parent ID with its date or
    // analyte. DataTrackingID is TEXT everywhere except in WellProduction, where it is INTEGER.
    return exec(db, QStringLiteral(
        // Roles; the users and their preferences are written by writeUserTables.
        "CREATE TABLE UserRole (UserRoleID INTEGER PRIMARY KEY, [Name] TEXT);"
        "CREATE TABLE userInRole (UserID INTEGER, UserRoleID INTEGER);"
        "CREATE TABLE UserInDMRole (UserID INTEGER, DMUserRoleID INTEGER);"
        // Projects and time periods.
        "CREATE TABLE Project (ProjectID INTEGER PRIMARY KEY, [Name] TEXT, nZoomSteps INTEGER, IsActive INTEGER,"
        " CoordinateSystemID INTEGER, xmin REAL, ymin REAL, xmax REAL, ymax REAL);"
        "CREATE TABLE ProjectUser (ProjectID INTEGER, UserID INTEGER);"
        "CREATE TABLE TimePeriod (TimePeriodID INTEGER PRIMARY KEY, [Name] TEXT, StartDateTime TEXT,"
        " EndDateTime TEXT);"
        "CREATE TABLE ProjectTimePeriod (ProjectID INTEGER, TimePeriodID INTEGER, IsDefault INTEGER);"
        "CREATE TABLE TableStatus (TableName TEXT PRIMARY KEY, LastUpdate TEXT);"
        // Coordinates.
        "CREATE TABLE HorizontalDatum (DatumId INTEGER PRIMARY KEY, [Name] TEXT, [Description] TEXT);"
        "CREATE TABLE VerticalDatum (DatumId INTEGER PRIMARY KEY, [Name] TEXT, [Description] TEXT);"
        "CREATE TABLE CoordinateSystem (CoordinateSystemId INTEGER PRIMARY KEY, ProjectionID INTEGER,"
        " DatumID INTEGER, ZoneNumber INTEGER, FalseEasting REAL, FalseNorthing REAL, [Description] TEXT,"
        " XYDatumID INTEGER, ZDatumID INTEGER, XYUnitID INTEGER, ZUnitID INTEGER, YShift REAL, Projection TEXT,"
        " ProjectionZone TEXT, Hemisphere TEXT);"
        // Lookup tables.
        "CREATE TABLE ReferenceFileType (FileTypeId INTEGER PRIMARY KEY, [Name] TEXT, [Path] TEXT);"
        "CREATE TABLE ReferenceFile (ReferenceFileID INTEGER PRIMARY KEY, FileTypeID INTEGER, ProviderID INTEGER,"
        " FileName TEXT, StoredFileName TEXT, [Description] TEXT);"
        "CREATE TABLE AccessMode (AccessModeID INTEGER PRIMARY KEY, [Name] TEXT, ReferenceFileID INTEGER);"
        "CREATE TABLE Organization (OrganizationID INTEGER PRIMARY KEY, [Name] TEXT, Abbreviation TEXT);"
        "CREATE TABLE WellProductionMethod (WellProductionMethodID INTEGER PRIMARY KEY, [Name] TEXT);"
        "CREATE TABLE WellAliasSource (WellAliasSourceID INTEGER PRIMARY KEY, [Name] TEXT);"
        "CREATE TABLE ProjectWellAliasSource (ProjectID INTEGER, WellAliasSourceID INTEGER);"
        "CREATE TABLE AnalysisType (AnalysisTypeID INTEGER PRIMARY KEY, [Name] TEXT);"
        "CREATE TABLE GroundwaterBasin (GroundwaterBasinId INTEGER PRIMARY KEY, [Name] TEXT);"
        "CREATE TABLE WellStatus (WellStatusId INTEGER PRIMARY KEY, [Name] TEXT, ReferenceFileID INTEGER);"
        "CREATE TABLE WellActivity (WellActivityId INTEGER PRIMARY KEY, [Name] TEXT);"
        "CREATE TABLE WellSiteUse (WellsiteUseID INTEGER PRIMARY KEY, [Name] TEXT, ReferenceFileID INTEGER);"
        "CREATE TABLE WellSiteType (WellsiteTypeID INTEGER PRIMARY KEY, [Name] TEXT, ReferenceFileID INTEGER);"
        "CREATE TABLE Frequency (FrequencyID INTEGER PRIMARY KEY, [Name] TEXT, ReferenceFileID INTEGER);"
        "CREATE TABLE State (StateID INTEGER PRIMARY KEY, [Name] TEXT, Abbreviation TEXT);"
        "CREATE TABLE County (CountyID INTEGER PRIMARY KEY, [Name] TEXT, StateID INTEGER);"
        "CREATE TABLE ResultQualifier (ResultQualifierID INTEGER PRIMARY KEY, Qualifier TEXT, [Name] TEXT);"
        "CREATE TABLE [Unit] (UnitID INTEGER PRIMARY KEY, [Name] TEXT, Abbreviation TEXT, UnitTypeID INTEGER);"
        "CREATE TABLE Analyte (AnalyteID INTEGER PRIMARY KEY, [Name] TEXT, UnitID INTEGER, UnitIDSoil INTEGER,"
        " UnitIDAir INTEGER, ReverseYAxis INTEGER DEFAULT 0);"
        "CREATE TABLE StationType (StationTypeID INTEGER PRIMARY KEY, [Name] TEXT, ReferenceFileID INTEGER);"
        "CREATE TABLE StationGroup (StationGroupID INTEGER PRIMARY KEY, [Name] TEXT, ReferenceFileID INTEGER);"
        "CREATE TABLE FlowMeasurementType (FlowMeasurementTypeID INTEGER PRIMARY KEY, [Name] TEXT);"
        "CREATE TABLE XYMethod (XYMethodID INTEGER PRIMARY KEY, [Name] TEXT);"
        "CREATE TABLE MeasurementMethod (MeasurementMethodID INTEGER PRIMARY KEY, [Name] TEXT);"
        "CREATE TABLE ManagementZone (ManagementZoneID INTEGER PRIMARY KEY, [Name] TEXT);"
        "CREATE TABLE GeophysicalLogType (GeophysicalLogTypeId INTEGER PRIMARY KEY, [Name] TEXT, Unit TEXT);"
        // Wells and their levels.
        "CREATE TABLE DataTracking (DataTrackingID TEXT PRIMARY KEY, AddedBy INTEGER, DataManager INTEGER,"
        " DataProcessor INTEGER);"
        "CREATE TABLE WellSite (WellSiteID INTEGER PRIMARY KEY, [Name] TEXT, CoordinateSystemID INTEGER,"
        " XCoord REAL, YCoord REAL, longitude REAL, latitude REAL, XYMethodID INTEGER, CountyID INTEGER,"
        " GroundwaterBasinID INTEGER, ManagementZoneID INTEGER, OwnerOrganizationId INTEGER, AccessModeID INTEGER,"
        " WellStatusId INTEGER, WellsiteUseID INTEGER, WellsiteTypeID INTEGER, FrequencyID INTEGER,"
        " DataTrackingID TEXT, BedrockEncountered INTEGER, BOAElevation REAL);"
        "CREATE TABLE Well (WellID INTEGER PRIMARY KEY, WellSiteID INTEGER, WellName TEXT, WellDepth REAL,"
        " LengthUnitID INTEGER, DataTrackingID TEXT, LastUpdateGWL TEXT, LastUpdateGWP TEXT, LastUpdateGWQ TEXT);"
        "CREATE TABLE WellAlias (WellID INTEGER, WellAliasSourceID INTEGER, Alias TEXT);"
        "CREATE TABLE WellReferencePoint (WellRefPointID INTEGER PRIMARY KEY, WellID INTEGER, GSElevation REAL,"
        " RPElevation REAL, VerticalDatumID INTEGER, IsCurrent INTEGER);"
        "CREATE TABLE GroundwaterElevation (GroundwaterElevationID INTEGER PRIMARY KEY, WellRefPointID INTEGER,"
        " MeasurementDateTime TEXT, GWLElevation REAL, DepthToWater REAL, WellActivityID INTEGER,"
        " MeasurementMethodID INTEGER, IsDubious INTEGER, IsEDD INTEGER, AuxCode INTEGER, DataTrackingID TEXT,"
        " Comments TEXT, VerticalDatumID INTEGER, AuxValue REAL, DataProviderID INTEGER);"
        "CREATE INDEX GroundwaterElevationByPoint ON GroundwaterElevation (WellRefPointID, MeasurementDateTime);"
        "CREATE INDEX WellReferencePointByWell ON WellReferencePoint (WellID);"
        "CREATE TABLE wellaccesscontrolpro (UserID INTEGER, WellID INTEGER);"
        "CREATE TABLE wellaccesscontrol (UserID INTEGER, ManagementZoneID INTEGER);"
        // Production and quality of the wells.
        "CREATE TABLE WellProduction (WellProductionID INTEGER PRIMARY KEY, WellID INTEGER, StartDateTime TEXT,"
        " EndDateTime TEXT, ProductionVolume REAL, MeasurementMethodID INTEGER, IsDubious INTEGER,"
        " DataTrackingID INTEGER, Comments TEXT, AuxCode INTEGER, DataProviderID INTEGER);"
        "CREATE INDEX WellProductionByWell ON WellProduction (WellID, StartDateTime);"
        "CREATE TABLE Sample (SampleID INTEGER PRIMARY KEY, WellID INTEGER, SampleDate TEXT, SampleDepth REAL,"
        " DocNo TEXT, DataTrackingID TEXT, Comments TEXT, IsFieldDuplicate INTEGER NOT NULL DEFAULT 0,"
        " MatrixID INTEGER NOT NULL DEFAULT 1);"
        "CREATE INDEX SampleByWell ON Sample (WellID, SampleDate);"
        "CREATE TABLE SampleResult (SampleResultID INTEGER PRIMARY KEY, SampleID INTEGER, AnalyteID INTEGER,"
        " ResultValue REAL, ConvertedResultValue REAL, DetectionLimit REAL, ConvertedDetectionLimit REAL,"
        " ResultQualifierID INTEGER, AnalysisTypeID INTEGER, MeasurementMethodID INTEGER, IsDubious INTEGER,"
        " NeedAttention INTEGER, AuxCode INTEGER, DataProviderID INTEGER);"
        "CREATE INDEX SampleResultBySample ON SampleResult (SampleID, AnalyteID);"
        // Surface-water stations, their flows and their quality.
        "CREATE TABLE SWStation (SWStationID INTEGER PRIMARY KEY, [Name] TEXT, CoordinateSystemID INTEGER,"
        " StationGroupID INTEGER, StationTypeID INTEGER, XCoord REAL, YCoord REAL, longitude REAL, latitude REAL,"
        " XYMethodID INTEGER, CountyID INTEGER, NumberOfPhotos INTEGER, NumberOfDocuments INTEGER,"
        " LastUpdateFlow TEXT, LastUpdateSWQ TEXT);"
        "CREATE TABLE Flow (FlowID INTEGER PRIMARY KEY, SWStationID INTEGER, MeasurementDateTime TEXT,"
        " FlowValue REAL, FlowTypeID INTEGER, MeasurementTypeID INTEGER, IsDubious INTEGER, DataTrackingID TEXT,"
        " DocNo TEXT, Comments TEXT, MeasuredFlowValue REAL, MeasurementUnitID INTEGER);"
        "CREATE INDEX FlowByStation ON Flow (SWStationID, MeasurementDateTime);"
        "CREATE TABLE SWSample (ID INTEGER PRIMARY KEY, SWStationID INTEGER, SampleDate TEXT, DocNo TEXT,"
        " DataTrackingID TEXT, Comments TEXT, MatrixID INTEGER NOT NULL DEFAULT 1,"
        " IsFieldDuplicate INTEGER NOT NULL DEFAULT 0);"
        "CREATE INDEX SWSampleByStation ON SWSample (SWStationID, SampleDate);"
        "CREATE TABLE SWSampleResult (ID INTEGER PRIMARY KEY, SWSampleID INTEGER, AnalyteID INTEGER,"
        " ConvertedResultValue REAL, ConvertedDetectionLimit REAL, ResultQualifierID INTEGER,"
        " AnalysisTypeID INTEGER, MeasurementMethodID INTEGER, IsDubious INTEGER, AuxCode INTEGER);"
        "CREATE INDEX SWSampleResultBySample ON SWSampleResult (SWSampleID, AnalyteID);"));
}

// Fills the lookup tables with fixed IDs that other writers and the stored data refer to by value,
// so the IDs are not contiguous and must not be renumbered. Grid types name units 9, 85, 92 and 94
// and coordinate systems 1, 2, 5 and 9. The unit conversions name units 85 to 306, writeMinorIons
// weighs analytes such as 4, 25 and 38, and the standards name analytes 12 to 49. The first
// failing insert stops the rest.
bool DemoDataGenerator::writeLookups(SqliteConnection& db)
{
    // Geographic coordinate systems have XYUnitID 0, projected ones 86 (metres), and every one has
    // ZUnitID 85 (feet). ID 9 is the one grid type 6 uses; ID 2 is the one the aerial photos,
    // shapefiles and grid type 3 use. The ReferenceFileID columns of the lookups further down all
    // point at symbol files 1 to 8, and writePlaceData adds ID 30 to the same table. The Analyte
    // insert does not name ReverseYAxis, so the UPDATE must follow it to set the flag.
    return insert(db, "HorizontalDatum", {"DatumId", "Name", "Description"},
                  {{1, "WGE", "World Geodetic System 1984"},
                   {2, "NAR-C", "North American Datum 1983, contiguous United States"},
                   {3, "NAS-C", "North American Datum 1927, contiguous United States"}})
        && insert(db, "VerticalDatum", {"DatumId", "Name", "Description"},
                  {{1, "NGVD29", "National Geodetic Vertical Datum of 1929"},
                   {2, "NAVD88", "North American Vertical Datum of 1988"}})
        // Projections: 1 UTM, 2 equidistant cylindrical, 3 geographic, 4 map (Mercator) coordinates,
        // 5 the polar stereographic radar-precipitation grid (its map areas are outlines).
        && insert(db, "CoordinateSystem",
                  {"CoordinateSystemId", "ProjectionID", "DatumID", "ZoneNumber", "FalseEasting", "FalseNorthing",
                   "Description", "XYDatumID", "ZDatumID", "XYUnitID", "ZUnitID", "YShift", "Projection",
                   "ProjectionZone", "Hemisphere"},
                  {{1, 3, 2, 0, 0.0, 0.0, "Geographic, NAD83", 2, 2, 0, 85, 0.0, "Geographic", "", "N"},
                   {2, 1, 2, 10, 0.0, 0.0, "UTM zone 10 North, NAD83, metres", 2, 2, 86, 85, 0.0, "UTM", "10", "N"},
                   {3, 1, 2, 11, 0.0, 0.0, "UTM zone 11 North, NAD83, metres", 2, 2, 86, 85, 0.0, "UTM", "11", "N"},
                   {4, 4, 1, 0, 0.0, 0.0, "World Mercator, WGS84 (map coordinates)", 1, 2, 86, 85, 0.0,
                    "Mercator", "", "N"},
                   {5, 3, 1, 0, 0.0, 0.0, "Geographic, WGS84", 1, 2, 0, 85, 0.0, "Geographic", "", "N"},
                   {9, 5, 1, 0, 0.0, 0.0, "HRAP polar stereographic, WGS84", 1, 2, 0, 85, 0.0, "HRAP", "", "N"}})
        && insert(db, "ReferenceFileType", {"FileTypeId", "Name", "Path"},
                  {{1, "Symbols", "Symbols/"}, {2, "Documents", "Documents/"}})
        && insert(db, "ReferenceFile",
                  {"ReferenceFileID", "FileTypeID", "ProviderID", "FileName", "StoredFileName", "Description"},
                  {{1, 1, 1, "Blue circle", "circle_blue.png", ""},
                   {2, 1, 1, "Green circle", "circle_green.png", ""},
                   {3, 1, 1, "Red circle", "circle_red.png", ""},
                   {4, 1, 1, "Gray square", "square_gray.png", ""},
                   {5, 1, 1, "Orange square", "square_orange.png", ""},
                   {6, 1, 1, "Purple triangle", "triangle_purple.png", ""},
                   {7, 1, 1, "Teal triangle", "triangle_teal.png", ""},
                   {8, 1, 1, "Brown diamond", "diamond_brown.png", ""},
                   {9, 2, 1, "Monitoring plan", "ValleyMonitoringPlan.pdf", "Groundwater monitoring plan"},
                   {10, 2, 1, "Read me", "ReadMe.txt", "About the file store"}})
        && insert(db, "AccessMode", {"AccessModeID", "Name", "ReferenceFileID"},
                  {{1, "Public", 2}, {2, "Restricted", 5}, {3, "Confidential", 3}})
        && insert(db, "Organization", {"OrganizationID", "Name", "Abbreviation"},
                  {{1, "Valley Water Agency", "VWA"},
                   {2, "Sutter Basin Irrigation District", "SBID"},
                   {3, "Colusa County Water Resources", "CCWR"},
                   {4, "Private well owners", "PRIV"},
                   {5, "State Groundwater Program", "SGP"}})
        && insert(db, "WellProductionMethod", {"WellProductionMethodID", "Name"},
                  {{1, "Metered"}, {2, "Estimated from power use"}, {3, "Estimated from crop demand"}})
        && insert(db, "WellAliasSource", {"WellAliasSourceID", "Name"},
                  {{1, "Local Name"}, {6, "State Well Number"}, {12, "Cross Reference ID"}})
        && insert(db, "ProjectWellAliasSource", {"ProjectID", "WellAliasSourceID"}, {{1, 1}, {1, 6}, {1, 12}, {2, 6}})
        && insert(db, "AnalysisType", {"AnalysisTypeID", "Name"}, {{1, "Field"}, {2, "Laboratory"}})
        && insert(db, "GroundwaterBasin", {"GroundwaterBasinId", "Name"},
                  {{1, "Colusa Subbasin"}, {2, "Sutter Subbasin"}, {3, "Yolo Subbasin"},
                   {4, "North American Subbasin"}, {5, "Salinas Valley 180/400 Foot Aquifer"}})
        && insert(db, "WellStatus", {"WellStatusId", "Name", "ReferenceFileID"},
                  {{1, "Active", 2}, {2, "Inactive", 4}, {3, "Destroyed", 6}})
        && insert(db, "WellActivity", {"WellActivityId", "Name"},
                  {{1, "Static"}, {2, "Pumping"}, {3, "Recently pumped"}, {4, "Nearby well pumping"}})
        && insert(db, "WellSiteUse", {"WellsiteUseID", "Name", "ReferenceFileID"},
                  {{1, "Irrigation", 2}, {2, "Domestic", 1}, {3, "Municipal", 5}, {4, "Observation", 7}})
        && insert(db, "WellSiteType", {"WellsiteTypeID", "Name", "ReferenceFileID"},
                  {{1, "Single well", 1}, {2, "Nested wells", 8}, {3, "Well cluster", 6}})
        && insert(db, "Frequency", {"FrequencyID", "Name", "ReferenceFileID"},
                  {{1, "Monthly", 1}, {2, "Semi-annual", 5}, {3, "Continuous", 3}})
        && insert(db, "State", {"StateID", "Name", "Abbreviation"}, {{6, "California", "CA"}})
        && insert(db, "County", {"CountyID", "Name", "StateID"},
                  {{4, "Butte", 6}, {6, "Colusa", 6}, {11, "Glenn", 6}, {27, "Monterey", 6}, {34, "Sacramento", 6},
                   {51, "Sutter", 6}, {57, "Yolo", 6}, {58, "Yuba", 6}})
        && insert(db, "ResultQualifier", {"ResultQualifierID", "Qualifier", "Name"},
                  {{1, "<", "Below the detection limit"}, {2, "J", "Estimated value"}, {3, ">", "Above the range"}})
        && insert(db, "Unit", {"UnitID", "Name", "Abbreviation", "UnitTypeID"},
                  {{1, "milligrams per liter", "mg/L", 5}, {2, "micrograms per liter", "ug/L", 5},
                   {3, "microsiemens per centimeter", "uS/cm", 9}, {4, "standard units", "pH", 9},
                   {5, "milligrams per kilogram", "mg/kg", 6}, {6, "micrograms per cubic meter", "ug/m3", 7},
                   {9, "degrees Celsius", "degC", 8}, {10, "degrees Fahrenheit", "degF", 8},
                   {106, "kelvin", "K", 8}, {304, "miles per hour", "mph", 10},
                   {306, "meters per second", "m/s", 10},
                   {85, "feet", "ft", 1}, {86, "meters", "m", 1}, {92, "inches (grid)", "in", 1},
                   {93, "inches", "in", 1}, {94, "millimeters (grid)", "mm", 1}, {95, "miles", "mi", 1},
                   {96, "kilometers", "km", 1}, {97, "yards", "yd", 1}, {98, "decimeters", "dm", 1},
                   {105, "millimeters", "mm", 1}, {121, "acre-feet", "af", 12}})
        && insert(db, "Analyte", {"AnalyteID", "Name", "UnitID", "UnitIDSoil", "UnitIDAir"},
                  {{1, "Alkalinity", 1, 5, 6}, {47, "Sulfate", 1, 5, 6}, {49, "Chloride", 1, 5, 6},
                   {7, "Calcium", 1, 5, 6}, {21, "Magnesium", 1, 5, 6}, {36, "Sodium", 1, 5, 6},
                   {32, "Potassium", 1, 5, 6}, {9, "Carbonate", 1, 5, 6}, {4, "Bicarbonate", 1, 5, 6},
                   {25, "Nitrate as N", 1, 5, 6}, {38, "Total dissolved solids", 1, 5, 6},
                   {12, "Arsenic", 2, 5, 6}, {13, "Specific conductance", 3, 3, 3}, {14, "pH", 4, 4, 4}})
        // Total dissolved solids is charted with its values growing downward.
        && exec(db, QStringLiteral("UPDATE Analyte SET ReverseYAxis = 1 WHERE AnalyteID = 38"))
        && insert(db, "StationType", {"StationTypeID", "Name", "ReferenceFileID"},
                  {{1, "Stream gauge", 1}, {2, "Canal gauge", 7}, {3, "Reservoir", 8}})
        && insert(db, "StationGroup", {"StationGroupID", "Name", "ReferenceFileID"},
                  {{1, "Sacramento River", 1}, {2, "Feather River", 2}, {3, "Tributaries", 5}})
        && insert(db, "FlowMeasurementType", {"FlowMeasurementTypeID", "Name"},
                  {{1, "Mean daily discharge"}, {2, "Instantaneous discharge"}, {3, "Field measurement"}})
        && insert(db, "XYMethod", {"XYMethodID", "Name"},
                  {{1, "GPS"}, {2, "Interpolated from map"}, {3, "Surveyed"}})
        && insert(db, "MeasurementMethod", {"MeasurementMethodID", "Name"},
                  {{1, "Steel tape"}, {2, "Electric sounder"}, {3, "Pressure transducer"}, {4, "Acoustic sounder"}})
        && insert(db, "ManagementZone", {"ManagementZoneID", "Name"},
                  {{1, "Northern zone"}, {2, "Central zone"}, {3, "Southern zone"}})
        && insert(db, "GeophysicalLogType", {"GeophysicalLogTypeId", "Name", "Unit"},
                  {{1, "Natural gamma", "API"}, {2, "Resistivity", "ohm-m"}, {3, "Spontaneous potential", "mV"}})
        && insert(db, "UserRole", {"UserRoleID", "Name"},
                  {{11, "Well attributes and photos"}, {14, "Edit well tables"}, {15, "Edit level tables"},
                   {16, "Edit quality tables"}, {17, "Edit production tables"}, {19, "Change password"},
                   {21, "Multivariate charts"}});
}

// The tables that the preference texts read without naming a database, so
// they are in every database that can be the current one: users with their
// unit system, their preferences and the water-quality standards.
bool DemoDataGenerator::writeUserTables(SqliteConnection& db)
{
    // Creates the user, preference and standard tables that writeProjectSchema leaves out. The
    // statement only succeeds on a connection where a collation named PWHASH is registered, since
    // SQLite rejects a column naming an unknown collation sequence. QVXPreferences keys on UserID,
    // so a second row for the same user fails. WQStandardValue has no key, which lets one standard
    // hold two rows for the same analyte.
    return exec(db, QStringLiteral(
        // Passwords are salted hashes; the PWHASH collation compares a hash
        // equal to its password.
        "CREATE TABLE [User] (UserId INTEGER PRIMARY KEY, FirstName TEXT, LastName TEXT, UserName TEXT NOT NULL,"
        " [Password] TEXT COLLATE PWHASH, OrganizationID INTEGER, UnitSystemID INTEGER, IsAuthorized INTEGER,"
        " Email TEXT);"
        "CREATE TABLE QVXPreferences (UserID INTEGER PRIMARY KEY, GWLSymbolID INTEGER, GWQSymbolID INTEGER,"
        " TimeSeriesSymbolID INTEGER, WESymbolID INTEGER, SFSymbolID INTEGER, EFSymbolID INTEGER,"
        " SWQSymbolID INTEGER, GWLSymbolSizeID INTEGER, GWQSymbolSizeID INTEGER, TimeSeriesSymbolSizeID INTEGER,"
        " WESymbolSizeID INTEGER, SFSymbolSizeID INTEGER, EFSymbolSizeID INTEGER, SWQSymbolSizeID INTEGER,"
        " WQStandardID INTEGER, SoilStandardID INTEGER, NonDetectOption INTEGER, MapCacheLimit INTEGER);"
        "CREATE TABLE WQStandard (WQStandardID INTEGER PRIMARY KEY, [Name] TEXT, MatrixID INTEGER);"
        "CREATE TABLE WQStandardValue (WQStandardID INTEGER, AnalyteID INTEGER, ThresholdValue REAL,"
        " IsUpperLimit INTEGER);"));
}

// Writes the three standards and their thresholds into the tables of writeUserTables, which must
// run first. Standard 3 stores pH as two rows: 6.5 with IsUpperLimit 0 and 8.5 with IsUpperLimit
// 1. Standard 12 belongs to matrix 3 and holds only arsenic, 0.11. Both preference rows of
// insertPreferences name soil standard 12 and water standard 3 or 4, all written here.
bool DemoDataGenerator::writeStandards(SqliteConnection& db)
{
    // Matrix 1 water, 3 soil; 3 and 12 are the standards a new user starts with.
    return insert(db, "WQStandard", {"WQStandardID", "Name", "MatrixID"},
                  {{3, "Drinking water limit", 1}, {4, "Agricultural water goal", 1},
                   {12, "Residential soil screening level", 3}})
        // pH has a lower and an upper limit; the agricultural arsenic goal
        // names the analyte without a value yet.
        && insert(db, "WQStandardValue", {"WQStandardID", "AnalyteID", "ThresholdValue", "IsUpperLimit"},
                  {{3, 25, 10.0, 1}, {3, 12, 10.0, 1}, {3, 38, 500.0, 1}, {3, 49, 250.0, 1}, {3, 47, 250.0, 1},
                   {3, 14, 6.5, 0}, {3, 14, 8.5, 1}, {4, 49, 106.0, 1}, {4, 36, 69.0, 1}, {4, 13, 700.0, 1},
                   {4, 12, QVariant(), 1}, {12, 12, 0.11, 1}});
}

// Every row must give nine values in the order of the column list: ID, first and last name, user
// name, hashed password, organisation, unit system, authorised flag and email. UserId is the
// primary key, so a repeated ID fails the insert.
bool DemoDataGenerator::insertUsers(SqliteConnection& db, const QList<QVariantList>& users)
{
    return insert(db, "User",
                  {"UserId", "FirstName", "LastName", "UserName", "Password", "OrganizationID", "UnitSystemID",
                   "IsAuthorized", "Email"},
                  users);
}

// Writes a single preference row, for demoUserID only. The 19 values follow the column list below,
// so WQStandardID is the 16th and NonDetectOption the 18th. The primary row sets standard 4,
// option 1 and a map cache of 100; the other row sets standard 3, option 0 and 50. That other row
// matches the hydrologist's row of writeLoginUsers in every column but these two, where that row
// has 4 and 2.
bool DemoDataGenerator::insertPreferences(SqliteConnection& db, int demoUserID, bool primary)
{
    // The demo user's stored preferences; in the main database they differ
    // from a new user's in every column, with symbol sizes that keep charts
    // of daily values readable (the smallest on the daily flows, 6 pixels;
    // "Regular", 13 pixels, on the sparse quality results). Other users have
    // no row yet.
    const QVariantList row = primary
        ? QVariantList{demoUserID, 1, 2, 3, 4, 5, 6, 7, 1, 3, 1, 0, 0, 1, 3, 4, 12, 1, 100}
        : QVariantList{demoUserID, 0, 1, 0, 0, 0, 0, 1, 2, 2, 2, 2, 2, 2, 2, 3, 12, 0, 50};
    // Wrapped as a list of one row; since UserID is the key, calling this twice for the same user
    // fails.
    return insert(db, "QVXPreferences",
                  {"UserID", "GWLSymbolID", "GWQSymbolID", "TimeSeriesSymbolID", "WESymbolID", "SFSymbolID",
                   "EFSymbolID", "SWQSymbolID", "GWLSymbolSizeID", "GWQSymbolSizeID", "TimeSeriesSymbolSizeID",
                   "WESymbolSizeID", "SFSymbolSizeID", "EFSymbolSizeID", "SWQSymbolSizeID", "WQStandardID",
                   "SoilStandardID", "NonDetectOption", "MapCacheLimit"},
                  {row});
}

// Writes the users from plan.firstUserID upward, with their roles, the demo user's data-manager
// role, two data-tracking IDs and well access. The extra users take the next two IDs, so a primary
// plan needs demo + 1 and demo + 2 free. Each password hash takes 16 new bytes of salt from
// m_Random, one draw per user. Adding or removing a user here therefore changes every value
// m_Random yields to the writers after it; writeLoginUsers draws from its own source instead.
bool DemoDataGenerator::writeUsers(SqliteConnection& db, const ProjectDatabase& plan)
{
    // The demo user may open both databases; in the main one a second
    // authorised user and one whose access was withdrawn exist as well.
    const int demo = plan.firstUserID;
    // The demo user belongs to organisation 1, uses unit system 1 and is authorised.
    QList<QVariantList> users = {{demo, "Dana", "Demo", demoUserName(),
                                  PasswordHash::make(demoPassword(), m_Random.bytes(16)), 1, 1, 1,
                                  "demo@example.org"}};
    // roles collects (user, role) pairs; the demo user gets all seven roles that writeLookups
    // defines, 11 to 21.
    QList<QVariantList> roles;
    // Right 21 opens the multivariate chart dashboards.
    for (int role : {11, 14, 15, 16, 17, 19, 21})
        roles.append({demo, role});
    // A non-primary plan writes the demo user only.
    if (plan.primary) {
        // The viewer has organisation 2 and unit system 2; each extra user's hash comes from a
        // literal password and its own salt.
        users.append({demo + 1, "Vic", "Viewer", "viewer", PasswordHash::make("viewer-pass", m_Random.bytes(16)), 2, 2,
                      1, "viewer@example.org"});
        // A unit system that was never set.
        users.append({demo + 2, "Fay", "Former", "former", PasswordHash::make("former-pass", m_Random.bytes(16)), 3,
                      QVariant(), 0, "former@example.org"});
        // Only the viewer gets a role, 11; the former user has none, along with IsAuthorized 0 and
        // a NULL unit system.
        roles.append({demo + 1, 11});
    }
    // The demo user is data manager with DM role 1, is named in all three columns of both
    // data-tracking rows, and reaches all three management zones of writeLookups. DataTracking
    // keys on its ID, so DT-0001 and DT-0002 can each be written once per database.
    return insertUsers(db, users) && insertPreferences(db, demo, plan.primary)
        && insert(db, "userInRole", {"UserID", "UserRoleID"}, roles)
        && insert(db, "UserInDMRole", {"UserID", "DMUserRoleID"}, {{demo, 1}})
        && insert(db, "DataTracking", {"DataTrackingID", "AddedBy", "DataManager", "DataProcessor"},
                  {{"DT-0001", demo, demo, demo}, {"DT-0002", demo, demo, demo}})
        && insert(db, "wellaccesscontrol", {"UserID", "ManagementZoneID"}, {{demo, 1}, {demo, 2}, {demo, 3}});
}

// Gives every table a status row with the fixed time kLastUpdate. It reads sqlite_master when
// called, so it must run after the last CREATE TABLE of the database, and only once, since
// TableStatus keys on the table name. The type test leaves out indexes, and the name test leaves
// out TableStatus itself.
bool DemoDataGenerator::writeTableStatus(SqliteConnection& db)
{
    // SQLite's default binary comparison orders names by bytes, so names with a capital initial
    // such as WellSite come before userInRole and wellaccesscontrol.
    SqliteStatement tables(db.handle(), QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'TableStatus' ORDER BY name"));
    QList<QVariantList> rows;
    // Every name gets the same time text; with no other tables, rows stays empty.
    while (tables.next())
        rows.append({tables.textValue(0), QString::fromLatin1(kLastUpdate)});
    return insert(db, "TableStatus", {"TableName", "LastUpdate"}, rows);
}
