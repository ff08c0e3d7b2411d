// What the well selection needs beyond the wells themselves: a second state with counties,
// geophysical logs, the well status and level date columns its tests name, and a well whose name holds the
// separator of the selection's result rows. Nothing here draws from the random source, so the
// data written before and after stay as they are.
#include "devservice/DemoDataGenerator.h"

#include "devservice/SqliteConnection.h"

bool DemoDataGenerator::writeWellSelectionData(SqliteConnection& db, const ProjectDatabase& plan)
{
    if (!plan.primary)
        return true;
    QList<QVariantList> logs;
    int logID = 1;
    for (int well = 3; well <= plan.wellCount; well += 10) {
        for (int step = 0; step < 5; ++step)
            logs.append({logID++, well, 1 + step % 3, 10.0 * (step + 1), 40.0 + 7.5 * ((well + step) % 9)});
    }
    return exec(db, QStringLiteral(
                   "CREATE TABLE GeophysicalData (GeophysicalDataID INTEGER PRIMARY KEY, WellSiteID INTEGER,"
                   " GeophysicalLogTypeId INTEGER, Depth REAL, [Value] REAL);"
                   // The levels' date-time under the name the presence test uses.
                   "ALTER TABLE GroundwaterElevation ADD COLUMN MeasurementDate TEXT"
                   " GENERATED ALWAYS AS (MeasurementDateTime) VIRTUAL;"
                   // The status of each well beside its site's, as the status filter reads it.
                   "ALTER TABLE Well ADD COLUMN WellStatusID INTEGER;"
                   "UPDATE Well SET WellStatusID = (SELECT ws.WellStatusId FROM WellSite AS ws"
                   " WHERE ws.WellSiteID = Well.WellSiteID);"
                   // Every 40th well, from the 20th on, lies in a county of the second state.
                   "UPDATE WellSite SET CountyID = 31 WHERE WellSiteID % 40 = 20;"
                   "UPDATE WellSite SET CountyID = 5 WHERE WellSiteID % 40 = 0;"
                   "UPDATE Well SET WellName = 'SV-250~~B' WHERE WellID = 250;"))
        && insert(db, "State", {"StateID", "Name", "Abbreviation"}, {{32, "Nevada", "NV"}})
        && insert(db, "County", {"CountyID", "Name", "StateID"}, {{5, "Douglas", 32}, {31, "Washoe", 32}})
        && insert(db, "GeophysicalData", {"GeophysicalDataID", "WellSiteID", "GeophysicalLogTypeId", "Depth", "Value"},
                  logs);
}
