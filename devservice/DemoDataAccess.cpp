// Who may see which surface-water station, and the users' geocoding accounts.
#include "devservice/DemoDataGenerator.h"

#include "devservice/SqliteConnection.h"

bool DemoDataGenerator::writeStationAccess(SqliteConnection& db, const ProjectDatabase& plan)
{
    if (!exec(db, QStringLiteral(
            "ALTER TABLE SWStation ADD COLUMN AccessModeID INTEGER NOT NULL DEFAULT 1;"
            "ALTER TABLE SWStation ADD COLUMN OwnerOrganizationId INTEGER;"
            "ALTER TABLE SWStation ADD COLUMN DataTrackingID TEXT;"
            "CREATE TABLE swstationaccesscontrolpro (UserID INTEGER, SWStationID INTEGER);")))
        return false;
    if (!plan.primary)
        return true;
    // Access mode 1 is public. The demo user sees station 4 (restricted, data it tracks) and
    // station 5 (confidential, granted); not station 3 (restricted, another owner) nor station 6
    // (confidential, no grant).
    return exec(db, QStringLiteral(
               "UPDATE SWStation SET AccessModeID = 2, OwnerOrganizationId = 2 WHERE SWStationID = 3;"
               "UPDATE SWStation SET AccessModeID = 2, OwnerOrganizationId = 3, DataTrackingID = 'DT-0001'"
               " WHERE SWStationID = 4;"
               "UPDATE SWStation SET AccessModeID = 3, OwnerOrganizationId = 3 WHERE SWStationID = 5;"
               "UPDATE SWStation SET AccessModeID = 3, OwnerOrganizationId = 1 WHERE SWStationID = 6;"))
        && insert(db, QStringLiteral("swstationaccesscontrolpro"), {"UserID", "SWStationID"},
                  {{plan.firstUserID, 5}});
}

bool DemoDataGenerator::writeGeocodingAccounts(SqliteConnection& db)
{
    // The demo user geocodes through the Bing service; the viewer has no account of its own.
    return exec(db, QStringLiteral("CREATE TABLE GeocodingAccount (UserName TEXT PRIMARY KEY, Host TEXT, [Key] TEXT);"))
        && insert(db, QStringLiteral("GeocodingAccount"), {"UserName", "Host", "Key"},
                  {{demoUserName(), "dev.virtualearth.net", "demo-valley-geocoding-key"}});
}
