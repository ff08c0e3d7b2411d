#pragma once

#include "layers/wells/GroundwaterQualitySheet.h"

#include <QString>

class SpreadsheetSheet;
class ZSWStationData;

// The sheet of one station in the surface-water quality workbook: the
// station block, a row of analyte titles, then one row per sample date and
// measurement method with the station's results of the chosen analytes, as
// the data service returns them for the reporting period. Titles and result
// rows are placed as in the groundwater-quality workbook.
class SWQualitySheet
{
public:
    using Choice = GroundwaterQualitySheet::Choice;

    SWQualitySheet() = delete;

    // The query of the station's results: the analytes as numbers (a name
    // without an id adds none), results that are neither field duplicates
    // nor dubious, of the method unless it is "0", of stations the user may
    // see, sampled from the start date to the end date; ordered by sample
    // date and analyte.
    static QString resultsQuery(const QString& stationID, const Choice& choice);
    // Writes the sheet of the station, querying its results.
    static void write(SpreadsheetSheet* sheet, const ZSWStationData& data, const QString& stationID,
                      const Choice& choice, const ExportWorkbook::Formats& formats);
};
