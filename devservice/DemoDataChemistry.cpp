// Who may see the water-quality results of the wells and stations: the quality access modes, the
// source organisation of each result, the data types of the tracked data and the data of the
// projects. In the main database one well and one station are open to the demo user only through
// the data of its project, one well and one station not at all; the viewer holds every quality right.
#include "devservice/DemoDataGenerator.h"

#include "devservice/SqliteConnection.h"

bool DemoDataGenerator::writeChemistryAccess(SqliteConnection& db, const ProjectDatabase& plan)
{
    if (!exec(db, QStringLiteral(
            "ALTER TABLE Well ADD COLUMN GWQAccessModeID INTEGER NOT NULL DEFAULT 1;"
            "ALTER TABLE SWStation ADD COLUMN SWQAccessModeID INTEGER NOT NULL DEFAULT 1;"
            "ALTER TABLE SampleResult ADD COLUMN SourceOrganizationID INTEGER;"
            "ALTER TABLE SWSampleResult ADD COLUMN SourceOrganizationID INTEGER;"
            "ALTER TABLE DataTracking ADD COLUMN DataTypeID INTEGER;"
            "CREATE TABLE ProjectDataTracking (ProjectID INTEGER, DataTrackingID TEXT);"
            "UPDATE SampleResult SET SourceOrganizationID = 1;"
            "UPDATE SWSampleResult SET SourceOrganizationID = 1;")))
        return false;
    if (!plan.primary)
        return true;
    const int viewer = plan.firstUserID + 1;
    // The last two public wells and stations with calcium results: the second to last is restricted
    // (mode 2) with data of project 1, the last confidential (mode 3) with data the demo user neither
    // tracks nor shares an organisation with.
    const QString wells = QStringLiteral(
        "SELECT w.WellID FROM Well w JOIN WellSite ws ON ws.WellSiteID = w.WellSiteID WHERE ws.AccessModeID = 1"
        " AND EXISTS (SELECT 1 FROM Sample s JOIN SampleResult r ON r.SampleID = s.SampleID"
        " WHERE s.WellID = w.WellID AND r.AnalyteID = 7) ORDER BY w.WellID DESC LIMIT 1 OFFSET %1");
    const QString stations = QStringLiteral(
        "SELECT t.SWStationID FROM SWStation t WHERE t.AccessModeID = 1"
        " AND EXISTS (SELECT 1 FROM SWSample s JOIN SWSampleResult r ON r.SWSampleID = s.ID"
        " WHERE s.SWStationID = t.SWStationID AND r.AnalyteID = 7) ORDER BY t.SWStationID DESC LIMIT 1 OFFSET %1");
    return insert(db, QStringLiteral("DataTracking"), {"DataTrackingID", "AddedBy", "DataManager", "DataProcessor",
                                                       "DataTypeID"},
                  {{"DT-PRJ1", viewer, viewer, viewer, 1}, {"DT-CONF", viewer, viewer, viewer, 1}})
        && insert(db, QStringLiteral("ProjectDataTracking"), {"ProjectID", "DataTrackingID"}, {{1, "DT-PRJ1"}})
        && insert(db, QStringLiteral("userInRole"), {"UserID", "UserRoleID"},
                  {{viewer, 103}, {viewer, 104}, {viewer, 203}, {viewer, 204}})
        && exec(db, QStringLiteral(
               "UPDATE Well SET GWQAccessModeID = 2 WHERE WellID = (%1);"
               "UPDATE Sample SET DataTrackingID = 'DT-PRJ1' WHERE WellID = (%1);"
               "UPDATE SampleResult SET SourceOrganizationID = 2"
               " WHERE SampleID IN (SELECT SampleID FROM Sample WHERE WellID = (%1));"
               "UPDATE Well SET GWQAccessModeID = 3 WHERE WellID = (%2);"
               "UPDATE Sample SET DataTrackingID = 'DT-CONF' WHERE WellID = (%2);"
               "UPDATE SampleResult SET SourceOrganizationID = 2"
               " WHERE SampleID IN (SELECT SampleID FROM Sample WHERE WellID = (%2));"
               "UPDATE SWStation SET SWQAccessModeID = 2 WHERE SWStationID = (%3);"
               "UPDATE SWSample SET DataTrackingID = 'DT-PRJ1' WHERE SWStationID = (%3);"
               "UPDATE SWSampleResult SET SourceOrganizationID = 2"
               " WHERE SWSampleID IN (SELECT ID FROM SWSample WHERE SWStationID = (%3));"
               "UPDATE SWStation SET SWQAccessModeID = 3 WHERE SWStationID = (%4);"
               "UPDATE SWSample SET DataTrackingID = 'DT-CONF' WHERE SWStationID = (%4);"
               "UPDATE SWSampleResult SET SourceOrganizationID = 2"
               " WHERE SWSampleID IN (SELECT ID FROM SWSample WHERE SWStationID = (%4));")
                         .arg(wells.arg(1), wells.arg(0), stations.arg(1), stations.arg(0)));
}
