#pragma once

#include <QString>

class GAppData;

// The tables of one family's water-quality samples: the sample table with its key and site
// columns, the result table with its key and sample columns, and the first result's value as
// stored (the two families round it differently).
struct QualitySampleTables
{
    QString samples;        // e.g. "Sample (SampleID, WellID"
    QString results;        // e.g. "SampleResult (SampleResultID, SampleID"
    QString firstResult;    // ConvertedResultValue of result 900101
};

// What the tests of the two water-quality exports (wells and surface-water stations) set up
// alike: the application's analyte, unit and qualifier lists; the samples of their own site 9001
// in 2031 and around the period's ends; the analyte groups emptied before each test; and the cases
// of a dialog opened on a collection's saved choices.
class QualityExportBed
{
public:
    // The application's name in messages, the analyte units and the result units and qualifiers.
    static void fillLists(GAppData& app);
    // The five analytes the samples measure: Arsenic 12, Calcium 7, Chloride 49, Turbidity 15, pH 14.
    static void fillAnalytes(GAppData& app);
    // Site 9001's six samples and ten results in the family's tables (the site itself the test's).
    static QString samplesSql(const QualitySampleTables& tables);
    // No analyte group known until a test runs the query of the groups.
    static void clearAnalyteGroups(GAppData& app);
    // The columns and rows of a dialog opened on a saved record: saved flag, saved analyte names,
    // group id, selected-only flag, whether the project has groups; the table's rows (ticked ones
    // marked "+"), the group box's text ("" when hidden), the description and the start date.
    static void savedChoiceRows();

    // The demo project's group of major ions.
    static const QString MajorIons;
};
