// The groundwater levels chosen per well and time period.
#include "devservice/DemoDataGenerator.h"

bool DemoDataGenerator::writeLevelsByPeriod(SqliteConnection& db)
{
    // Every third well has a chosen level in the year 2024 and in its spring and fall: its first level
    // in the period. Times are milliseconds since 1900-01-01 00:00, as the service sends them.
    return exec(db, QStringLiteral(
        "CREATE TABLE GWLByTimePeriod (WellID INTEGER, TimePeriodID INTEGER, GWLElevation REAL,"
        " GWLDateTime REAL, PRIMARY KEY (TimePeriodID, WellID));"
        "INSERT INTO GWLByTimePeriod (WellID, TimePeriodID, GWLElevation, GWLDateTime)"
        " SELECT r.WellID, t.TimePeriodID, g.GWLElevation,"
        " round((julianday(g.MeasurementDateTime) - julianday('1900-01-01 00:00:00')) * 86400000.0)"
        " FROM TimePeriod AS t, WellReferencePoint AS r, GroundwaterElevation AS g"
        " WHERE t.TimePeriodID IN (20, 21, 22) AND r.WellID % 3 = 0 AND g.GroundwaterElevationID ="
        " (SELECT min(f.GroundwaterElevationID) FROM GroundwaterElevation AS f WHERE f.WellRefPointID = r.WellRefPointID"
        " AND f.MeasurementDateTime BETWEEN t.StartDateTime AND t.EndDateTime);"));
}
