// The water-quality exports' shared test set-up: lookup lists, the samples of site 9001, the groups.
#include "support/QualityExportBed.h"

#include "support/WellTestService.h"

#include "app/GAppData.h"
#include "service/DBAnalyteGroup.h"

#include <QDate>
#include <QStringList>
#include <QTest>

// The group GUID that the saved-group case of savedChoiceRows saves and expects shown as "Major
// ions".
const QString QualityExportBed::MajorIons = QStringLiteral("5B0E7A52-3C41-4F8E-9A0B-2D6C1E8F4A11");

// Each list is filled pair by pair from parallel id and name lists: the analyte units pair Arsenic
// with 2, Calcium and Chloride with 1, Turbidity with 11 and pH with 4; the result units 1, 2 and
// 4 are mg/L, ug/L and pH.
void QualityExportBed::fillLists(GAppData& app)
{
    app.m_ApplicationName = QStringLiteral("Quorvel Explorer");
    WellTestService::fillList(app.m_DBAnalyteUnitList, { "2", "1", "1", "11", "4" },
                              { "Arsenic", "Calcium", "Chloride", "Turbidity", "pH" });
    WellTestService::fillList(app.m_DBWQUnitList2, { "1", "2", "4" }, { "mg/L", "ug/L", "pH" });
    // Qualifier 1 is "<" (below the detection limit) and 2 is "J" (estimated); result 900102
    // carries 1 and 900103 carries 2.
    WellTestService::fillList(app.m_DBQualifierList, { "1", "2" }, { "<", "J" });
    WellTestService::fillList(app.m_DBQualifierNameList, { "1", "2" },
                              { "Below the detection limit", "Estimated value" });
}

void QualityExportBed::fillAnalytes(GAppData& app)
{
    WellTestService::fillList(app.m_DBAnalyteList, { "12", "7", "49", "15", "14" },
                              { "Arsenic", "Calcium", "Chloride", "Turbidity", "pH" });
}

QString QualityExportBed::samplesSql(const QualitySampleTables& tables)
{
    // The table strings supply each INSERT's table name, opening parenthesis and first two
    // columns, so "Sample (SampleID, WellID" gives "INSERT INTO Sample (SampleID, WellID,
    // SampleDate, ...". %3 is result 900101's value, stored with each family's rounding. Both
    // statements are in one string, separated by a semicolon.
    return QStringLiteral(
        "INSERT INTO %1, SampleDate, IsFieldDuplicate) VALUES"
        " (900001, 9001, '2031-01-01 00:00:00', 0), (900002, 9001, '2031-03-05 09:30:00', 0),"
        " (900003, 9001, '2031-03-05 09:30:00', 1), (900004, 9001, '2031-06-30 00:00:00', 0),"
        " (900005, 9001, '2031-06-30 10:00:00', 0), (900006, 9001, '2030-12-31 23:00:00', 0);"
        "INSERT INTO %2, AnalyteID, ConvertedResultValue,"
        " ConvertedDetectionLimit, ResultQualifierID, MeasurementMethodID, IsDubious) VALUES"
        " (900101, 900001, 49, %3, 0.5, NULL, 1, 0),"           // rounded to 3 decimals
        " (900102, 900002, 49, NULL, 0.5, 1, 1, 0),"            // non-detect with a limit
        " (900103, 900002, 12, NULL, NULL, 2, 1, 0),"           // no value, no limit
        " (900104, 900002, 14, 7.2, NULL, NULL, 2, 0),"         // same time, another method
        " (900105, 900002, 7, 40.0, NULL, NULL, 1, 0),"         // an analyte not chosen
        " (900106, 900002, 15, 3.0, NULL, NULL, 1, 1),"         // dubious
        " (900107, 900003, 49, 55.0, NULL, NULL, 1, 0),"        // field duplicate
        " (900108, 900004, 14, 7.0, NULL, NULL, 2, 0),"         // 00:00 on the end date
        " (900109, 900005, 49, 1.0, NULL, NULL, 1, 0),"         // 10:00 on the end date
        " (900110, 900006, 49, 2.0, NULL, NULL, 1, 0);")        // the evening before the start
        .arg(tables.samples, tables.results, tables.firstResult);
}

// All five containers are emptied together, so none keeps an entry the others lost.
void QualityExportBed::clearAnalyteGroups(GAppData& app)
{
    app.m_DBAnalyteGroup.m_Names.clear();
    app.m_DBAnalyteGroup.m_GUIDs.clear();
    app.m_DBAnalyteGroup.m_GUIDByName.clear();
    app.m_DBAnalyteGroup.m_NameByGUID.clear();
    app.m_DBAnalyteGroup.m_Groups.clear();
}

void QualityExportBed::savedChoiceRows()
{
    QTest::addColumn<int>("saved");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("guid");
    QTest::addColumn<int>("selectedOnly");
    QTest::addColumn<bool>("groups");
    QTest::addColumn<QStringList>("rows");      // names of the rows, ticked ones marked with "+"
    QTest::addColumn<QString>("group");         // "" when the box is hidden
    QTest::addColumn<QString>("description");
    QTest::addColumn<QDate>("start");

    const QStringList all = { "Arsenic", "Calcium", "Chloride", "Turbidity", "pH" };
    // A collection never exported ticks nothing and takes the chart period's start, 2031-01-01;
    // every saved case expects 2020-05-01 instead.
    QTest::newRow("never exported: period of the chart")
        << 0 << QStringList() << "-1" << 0 << true << all << "Custom" << "Customized list of analytes."
        << QDate(2031, 1, 1);
    QTest::newRow("saved custom list") << 1 << QStringList({ "Chloride", "pH" }) << "-1" << 0 << true
                                       << QStringList({ "Arsenic", "Calcium", "+Chloride", "Turbidity", "+pH" })
                                       << "Custom" << "Customized list of analytes." << QDate(2020, 5, 1);
    // A saved group shows its current members ticked, Calcium and Chloride, not the saved Arsenic.
    QTest::newRow("saved group: its current members")
        << 1 << QStringList({ "Arsenic" }) << MajorIons << 0 << true
        << QStringList({ "Arsenic", "+Calcium", "+Chloride", "Turbidity", "pH" }) << "Major ions"
        << "Cations and anions" << QDate(2020, 5, 1);
    // A GUID that matches no group falls back to Custom with the saved analytes ticked.
    QTest::newRow("saved group that is gone: Custom with the saved analytes")
        << 1 << QStringList({ "Arsenic" }) << "{0000}" << 0 << true
        << QStringList({ "+Arsenic", "Calcium", "Chloride", "Turbidity", "pH" }) << "Custom"
        << "Customized list of analytes." << QDate(2020, 5, 1);
    QTest::newRow("project without groups: the box hidden")
        << 1 << QStringList({ "Turbidity" }) << "-1" << 0 << false
        << QStringList({ "Arsenic", "Calcium", "Chloride", "+Turbidity", "pH" }) << ""
        << "Customized list of analytes." << QDate(2020, 5, 1);
    // With selectedOnly 1 the table lists only the saved analytes, all ticked, in saved order (pH
    // before Chloride).
    QTest::newRow("selected analytes only, in saved order")
        << 1 << QStringList({ "pH", "Chloride" }) << "-1" << 1 << false << QStringList({ "+pH", "+Chloride" }) << ""
        << "Customized list of analytes." << QDate(2020, 5, 1);
}
