// Marks on the surface-water quality results that the quality viewer shows: results that need
// attention, non-detects without a detection limit, and a second measurement method for one
// analyte, and field duplicates among the samples, which the quality export leaves out. In the
// main database they lie on the first station's chloride and the sixth station's carbonate
// results and on every fifth sample of the second station.
#include "devservice/DemoDataGenerator.h"

#include "devservice/SqliteConnection.h"

bool DemoDataGenerator::writeStationQualityMarks(SqliteConnection& db, const ProjectDatabase& plan)
{
    if (!plan.primary)
        return true;
    // Chloride (49) of station 1: the samples of 2019 need attention, every third result was
    // measured by method 3; carbonate (9) non-detects of station 6 of even id have no detection limit.
    const QString station1 = QStringLiteral("SELECT ID FROM SWSample WHERE SWStationID = 1");
    const QString station6 = QStringLiteral("SELECT ID FROM SWSample WHERE SWStationID = 6");
    return exec(db, QStringLiteral(
        "UPDATE SWSampleResult SET AuxCode = 1 WHERE AnalyteID = 49 AND SWSampleID IN (%1"
        " AND SampleDate LIKE '2019-%');"
        "UPDATE SWSampleResult SET MeasurementMethodID = 3 WHERE AnalyteID = 49 AND ID % 3 = 0"
        " AND SWSampleID IN (%1);"
        "UPDATE SWSampleResult SET ConvertedDetectionLimit = -999999 WHERE AnalyteID = 9"
        " AND ConvertedResultValue IS NULL AND ID % 2 = 0 AND SWSampleID IN (%2);"
        "UPDATE SWSample SET IsFieldDuplicate = 1 WHERE SWStationID = 2 AND ID % 5 = 0;").arg(station1, station6));
}
