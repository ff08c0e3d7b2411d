// The report definitions of the demo project databases: the groundwater and surface-water reports
// that the local service renders, the projects that offer them, and the members of the analyte
// groups from which the report dialogs choose analytes.
#include "devservice/DemoDataGenerator.h"

bool DemoDataGenerator::writeReports(SqliteConnection& db, const ProjectDatabase& plan)
{
    if (!exec(db, QStringLiteral(
            "CREATE TABLE Report (ReportID INTEGER PRIMARY KEY, GUID TEXT, ReportName TEXT, ReportPath TEXT,"
            " ReportType INTEGER, NeedWells INTEGER, NeedStations INTEGER, NeedDatetime INTEGER,"
            " NeedAliasSourceID INTEGER, NeedWellReferenceType INTEGER, NeedAnalyteIDsGW INTEGER,"
            " NeedAnalyteIDsSW INTEGER, comments TEXT, OrderByFields TEXT);"
            "CREATE TABLE ProjectReport (ProjectID INTEGER, ReportID INTEGER);"
            "CREATE TABLE AnalyteInGroup (AnalyteGroupID INTEGER, AnalyteID INTEGER);")))
        return false;
    // The members of the analyte groups that the report dialogs offer; "Field parameters" has none.
    if (!insert(db, QStringLiteral("AnalyteInGroup"), {"AnalyteGroupID", "AnalyteID"},
                {{1, 4}, {1, 47}, {1, 49}, {1, 7}, {1, 21}, {1, 36}, {1, 32}, {2, 12}, {3, 25}}))
        return false;
    // The second database offers no reports.
    if (!plan.primary)
        return true;
    const QStringList columns = {"ReportID", "GUID", "ReportName", "ReportPath", "ReportType", "NeedWells",
                                 "NeedStations", "NeedDatetime", "NeedAliasSourceID", "NeedWellReferenceType",
                                 "NeedAnalyteIDsGW", "NeedAnalyteIDsSW", "comments", "OrderByFields"};
    // Project 1 offers five reports and one link to a definition that no longer exists (id 9);
    // project 2 offers two; project 3 none.
    return insert(db, QStringLiteral("Report"), columns,
                  {{1, "6f1c2a40-0b1e-4d8a-9c31-2f7a5e0d1a01", "Groundwater Level Summary",
                    "/QuorvelReports/Groundwater/LevelSummary", 1, 1, 0, 1, 1, 0, 0, 0,
                    "Levels of the chosen wells in the time span", "WellName"},
                   {2, "6f1c2a40-0b1e-4d8a-9c31-2f7a5e0d1a02", "Groundwater Quality Summary",
                    "/QuorvelReports/Groundwater/QualitySummary", 1, 1, 0, 1, 0, 0, 1, 0,
                    "Results of the chosen analytes", "WellName, SampleDate"},
                   {3, "6f1c2a40-0b1e-4d8a-9c31-2f7a5e0d1a03", "Well Inventory",
                    "/QuorvelReports/Groundwater/WellInventory", 1, 1, 0, 0, 1, 1, 0, 0, "", ""},
                   {4, "6f1c2a40-0b1e-4d8a-9c31-2f7a5e0d1a04", "Stream Flow Summary",
                    "/QuorvelReports/SurfaceWater/FlowSummary", 2, 0, 1, 1, 1, 0, 0, 0, "", "Name"},
                   {5, "6f1c2a40-0b1e-4d8a-9c31-2f7a5e0d1a05", "Surface Water Quality Summary",
                    "/QuorvelReports/SurfaceWater/QualitySummary", 2, 0, 1, 1, 0, 0, 0, 1, "", ""},
                   {6, "6f1c2a40-0b1e-4d8a-9c31-2f7a5e0d1a06", "Basin Overview",
                    "/QuorvelReports/Basin/Overview", 3, 0, 0, 0, 0, 0, 0, 0, "Not offered by any project", ""}})
        && insert(db, QStringLiteral("ProjectReport"), {"ProjectID", "ReportID"},
                  {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 9}, {2, 1}, {2, 4}});
}
