#pragma once

#include "charts/AnalyteExportChoice.h"
#include "layers/wells/WellExportBook.h"

#include <QDate>
#include <QString>
#include <QStringList>

class SpreadsheetSheet;
class ZStationData;

// The sheet of one well in the groundwater-quality workbook: a header block,
// a row of analyte titles, then one row per sample time and measurement
// method with the well's results of the chosen analytes, as the data service
// returns them for the reporting period.
class GroundwaterQualitySheet
{
public:
    // The user's choices, as the export dialog holds them.
    using Choice = AnalyteExportChoice;

    GroundwaterQualitySheet() = delete;

    // The title of an analyte's column: its name and its unit's abbreviation
    // in brackets, "[-]" for the dimensionless units 11 and 63.
    static QString analyteColumnTitle(const QString& analyteName);
    // The table variable of the chosen analytes that the results queries join: "DECLARE @t" and an
    // insert of each analyte's id, as a number (a name without an id adds none).
    static QString analyteTableSql(const QStringList& analyteNames);
    // The query of the well's results: the analytes as numbers, results that
    // are neither field duplicates nor dubious, of the method unless it is
    // "0", of wells the user may see, sampled from the start date to the end
    // date (both at 00:00); ordered by sample date and analyte.
    static QString resultsQuery(const QString& wellID, const Choice& choice);

    // Writes the sheet of the well, querying its results.
    static void write(SpreadsheetSheet* sheet, const ZStationData& data, const QString& wellID, const Choice& choice,
                      const ExportWorkbook::Formats& formats);
    // Places result rows (eight TAB-separated values each) from firstRow on:
    // one row per distinct sample date and method, one column per analyte.
    static void placeResults(SpreadsheetSheet* sheet, int firstRow, const QStringList& rows,
                             const QStringList& analyteIDs, const ExportWorkbook::Formats& formats);
};
