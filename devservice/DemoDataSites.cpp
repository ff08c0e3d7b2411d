// The construction details and lithology of the demo wells, and the identifiers of the weather
// stations, which the station tables send.
#include "devservice/DemoDataGenerator.h"

#include <QDate>

#include "devservice/SqliteConnection.h"
#include "devservice/SqliteStatement.h"

namespace {

const quint64 kSitesSeed = 0x5349544553ULL;

double roundedTenth(double value)
{
    return qRound(value * 10.0) / 10.0;
}

} // namespace

// Adds the well detail columns and the lithology table, draws each well's values in C++, stages
// them in the temporary WellDetail table, then copies them into Well with one UPDATE and drops the
// stage. Each step runs only if the one before succeeded, so a failure returns false and leaves
// the earlier steps applied. It must run once per database, because SQLite rejects adding a column
// or creating a table that already exists.
bool DemoDataGenerator::writeWellDetails(SqliteConnection& db, const ProjectDatabase& plan)
{
    // Seeding from kSitesSeed, plus one for a non-primary plan, keeps each database's values the
    // same from run to run and different between the two databases.
    DemoRandom random(kSitesSeed + (plan.primary ? 0 : 1));
    if (!exec(db, QStringLiteral(
            "ALTER TABLE Well ADD COLUMN MinPerforatedDepth REAL;"
            "ALTER TABLE Well ADD COLUMN MaxPerforatedDepth REAL;"
            "ALTER TABLE Well ADD COLUMN SustainabilityMetric REAL;"
            "ALTER TABLE Well ADD COLUMN PumpingThreshold REAL;"
            "ALTER TABLE Well ADD COLUMN CompletionDate TEXT;"
            "ALTER TABLE Well ADD COLUMN AuxUnitID INTEGER;"
            "ALTER TABLE Well ADD COLUMN VolumeUnitID INTEGER;"
            "CREATE TABLE WellSiteLithology (WellSiteLithologyID INTEGER PRIMARY KEY, WellSiteID INTEGER,"
            " TopDepth REAL, BottomDepth REAL, Description TEXT);"
            "CREATE INDEX WellSiteLithologyBySite ON WellSiteLithology (WellSiteID);"
            "CREATE TEMP TABLE WellDetail (WellID INTEGER PRIMARY KEY, MinPerforatedDepth REAL,"
            " MaxPerforatedDepth REAL, SustainabilityMetric REAL, PumpingThreshold REAL, CompletionDate TEXT);")))
        return false;

    // Indexed by random.integer(0, 7) below, so this list and that bound must change together.
    static const char* const layers[] = {"Clay", "Sandy clay", "Silt", "Fine sand", "Coarse sand", "Gravel",
                                         "Sand and gravel", "Cemented gravel"};
    QList<QVariantList> details, lithology;
    // Shared by the lithology rows of all wells, so their keys stay unique across the whole table.
    int lithologyID = 1;
    // The random draws are taken in this order, so sorting by WellID decides which well gets which
    // values; changing the order or the filter changes every value that follows.
    SqliteStatement wells(db.handle(), QStringLiteral("SELECT WellID, WellSiteID, WellDepth FROM Well ORDER BY WellID"));
    while (wells.next()) {
        const int wellID = wells.intValue(0);
        const double depth = wells.doubleValue(2);
        // Most wells have a perforated interval and a completion date; some have thresholds.
        QVariant top, bottom, sustainability, threshold, completed;
        // Every 17th well (17, 34, ...) keeps a null interval and skips two draws. For a 200 deep
        // well the top falls between 70 and 120 and the bottom between 150 and 190, so the top
        // always lies above the bottom.
        if (wellID % 17 != 0) {
            top = roundedTenth(depth * random.uniform(0.35, 0.6));
            bottom = roundedTenth(depth * random.uniform(0.75, 0.95));
        }
        // About 40% of wells get both values, and the threshold always lies 10 to 40 above the
        // metric; for example, a metric of 100.0 gives a threshold of 110.0 to 140.0.
        if (random.chance(0.4)) {
            sustainability = roundedTenth(random.uniform(60.0, 160.0));
            threshold = roundedTenth(sustainability.toDouble() + random.uniform(10.0, 40.0));
        }
        // Every 11th well has no completion date. The others fall between 1955-01-01 and 21900
        // days later, which is mid-December 2014.
        if (wellID % 11 != 0) {
            const QDate day = QDate(1955, 1, 1).addDays(random.integer(0, 60 * 365));
            completed = day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
        }
        details.append({wellID, top, bottom, sustainability, threshold, completed});
        // About 65% of wells get between two and seven layers. The loop ends early once a layer
        // reaches the well depth, and each row is keyed by the well's site (column 1), not by its
        // WellID.
        if (random.chance(0.65)) {
            double from = 0.0;
            const int count = random.integer(2, 7);
            for (int i = 0; i < count && from < depth; ++i) {
                // The last layer always ends exactly at the well depth, so the layers cover the
                // full column. Earlier layers are 10 to a third of the depth thick, capped at the
                // depth.
                const double to = i == count - 1 ? depth : roundedTenth(qMin(depth, from + random.uniform(10.0, depth / 3)));
                lithology.append({lithologyID++, wells.intValue(1), from, to, layers[random.integer(0, 7)]});
                from = to;
            }
        }
    }
    // Every well has one WellDetail row, so each correlated subquery finds exactly one match.
    // Wells whose values were left empty get NULL, and the unit ids are set on all wells alike.
    return insert(db, "WellDetail",
                  {"WellID", "MinPerforatedDepth", "MaxPerforatedDepth", "SustainabilityMetric", "PumpingThreshold",
                   "CompletionDate"},
                  details)
        && insert(db, "WellSiteLithology", {"WellSiteLithologyID", "WellSiteID", "TopDepth", "BottomDepth",
                                            "Description"},
                  lithology)
        && exec(db, QStringLiteral(
               "UPDATE Well SET AuxUnitID = 93, VolumeUnitID = 103,"
               " MinPerforatedDepth = (SELECT d.MinPerforatedDepth FROM WellDetail AS d WHERE d.WellID = Well.WellID),"
               " MaxPerforatedDepth = (SELECT d.MaxPerforatedDepth FROM WellDetail AS d WHERE d.WellID = Well.WellID),"
               " SustainabilityMetric = (SELECT d.SustainabilityMetric FROM WellDetail AS d"
               "  WHERE d.WellID = Well.WellID),"
               " PumpingThreshold = (SELECT d.PumpingThreshold FROM WellDetail AS d WHERE d.WellID = Well.WellID),"
               " CompletionDate = (SELECT d.CompletionDate FROM WellDetail AS d WHERE d.WellID = Well.WellID);"
               "DROP TABLE WellDetail;"));
}

// One batch of statements adds the columns and fills them from StationID and NetworkID. For
// example, station 3 of network 1 gets ConnectDate 1957-07-01, WMOID 72493 and WBANID 23233, while
// stations of other networks get empty WMO and WBAN ids. The connect year has two digits only up
// to StationID 17, since it is 48 plus three times the id. The last two statements override the
// general UPDATE for stations 7 and 8, so they must follow it.
bool DemoDataGenerator::writeWeatherStationDetails(SqliteConnection& db)
{
    // Station 8 has no known elevation and station 7 no longer reports.
    if (!exec(db, QStringLiteral(
            "ALTER TABLE Station ADD COLUMN WMOID TEXT;"
            "ALTER TABLE Station ADD COLUMN WBANID TEXT;"
            "ALTER TABLE Station ADD COLUMN NWSID TEXT;"
            "ALTER TABLE Station ADD COLUMN Country TEXT;"
            "ALTER TABLE Station ADD COLUMN OperatingAgency TEXT;"
            "ALTER TABLE Station ADD COLUMN ConnectDate TEXT;"
            "ALTER TABLE Station ADD COLUMN DisconnectDate TEXT;"
            "ALTER TABLE Station ADD COLUMN AuxCode INTEGER;"
            "UPDATE Station SET Country = 'US', AuxCode = 0, ConnectDate = '19' || (48 + StationID * 3) || '-07-01',"
            " WMOID = CASE WHEN NetworkID = 1 THEN '7249' || StationID ELSE '' END,"
            " WBANID = CASE WHEN NetworkID = 1 THEN '2' || (3200 + StationID * 11) ELSE '' END,"
            " NWSID = upper(substr(StationName, 1, 3)) || 'C1',"
            " OperatingAgency = CASE WHEN NetworkID = 1 THEN 'National Weather Service'"
            "  ELSE 'Department of Water Resources' END,"
            " County = CASE StationID WHEN 1 THEN 'Yolo' WHEN 2 THEN 'Yolo' WHEN 3 THEN 'Colusa' WHEN 4 THEN 'Colusa'"
            "  WHEN 5 THEN 'Yuba' WHEN 6 THEN 'Butte' WHEN 7 THEN 'Glenn' ELSE 'Sacramento' END;"
            "UPDATE Station SET IsActive = 0, DisconnectDate = '2019-06-30' WHERE StationID = 7;"
            "UPDATE Station SET Elevation = -999999, ElevationUnitID = -999999 WHERE StationID = 8;")))
        return false;
    return true;
}
