/*
 * Writes the sheet of one well for the well efficiency export: a well header, the two elevations
 * in feet and one row per pump-efficiency test. WellReportForm drives it with the collection's
 * production chart options and the short date format. A test is written only if it is not dubious
 * and falls within the book's period. Each row holds the test date, fourteen values rounded to two
 * decimals, and the comments.
 */
#include "layers/wellcharts/XWellEfficiencyReportDialog.h"

#include "app/XUtility.h"
#include "layers/wells/ZStationData.h"
#include "platform/SpreadsheetSheet.h"
#include "service/DBWellEfficiencyData.h"

namespace {

// Rows follow the r that writeWellHeader answers: elevations at r+2 and r+3, titles at r+5, tests
// from r+6. With r = 3, the titles land in row 8 and the first test in row 9.
void writeEfficiencySheet(WellReportWorkbook& book, SpreadsheetSheet* sheet, const QString& wellID,
                          const WellData& well, ZStationData& data)
{
    sheet->setCol(0, 0, 30);
    sheet->setCol(1, 15, 20);
    sheet->setMerge(0, 0, 0, 4);
    const int r = book.writeWellHeader(sheet, wellID, QStringLiteral("Well Efficiency"));
    // The tests are recorded in feet: the elevations are shown as stored, no data included.
    sheet->writeStr(r + 2, 0, QStringLiteral("Ground Surface Elevation (ft):"));
    sheet->writeNum(r + 2, 1, well.GSElevation, book.valueFormat());
    sheet->writeStr(r + 3, 0, QStringLiteral("Reference Point Elevation (ft):"));
    sheet->writeNum(r + 3, 1, well.RPElevation, book.valueFormat());
    book.writeTitles(sheet, r + 5,
        { QStringLiteral("Test Date"), QStringLiteral("Discharge Pressure [PSI]"),
          QStringLiteral("Discharge Head [ft]"), QStringLiteral("Static Level [ft]"),
          QStringLiteral("Pumping Level [ft]"), QStringLiteral("Friction Loss [ft]"),
          QStringLiteral("Pumping Rate [GPM]"), QStringLiteral("Power Input [KW]"),
          QStringLiteral("Power Input [HP]"), QStringLiteral("Motor Efficiency [%]"), QStringLiteral("Motor HP"),
          QStringLiteral("Motor Load [%]"), QStringLiteral("Total head [ft]"),
          QStringLiteral("Pump Efficiency [%]"), QStringLiteral("Overall Efficiency [%]"),
          QStringLiteral("Comments") });

    int row = r + 6;
    const DBWellEfficiencyData* series = data.getWellEfficiencyData(wellID);
    const std::vector<WellEfficiencyRecord> none;
    // Without a series, the loop runs over an empty vector.
    for (const WellEfficiencyRecord& test : series ? series->m_Records : none) {
        if (test.IsDubious || !book.inPeriod(test.TestDate))
            continue;
        // Head in feet is the pressure in PSI times 2.31, and HP is KW times 1.341: 10 PSI gives
        // 23.1 ft, and 50 KW gives 67.05 HP. The fourteen values fill columns 1 to 14, and the
        // comments go in column 15.
        const double values[] = { test.DischargePressure, test.DischargePressure * 2.31, test.StaticLevel,
                                  test.PumpingLevel, test.FrictionLoss, test.PumpingRate, test.KWInput,
                                  test.KWInput * 1.341, test.MotorEfficiency, test.MotorHP, test.MotorLoad,
                                  test.TotalHead, test.PumpEfficiency, test.OverallEfficiency };
        sheet->writeNum(row, 0, ExportWorkbook::serialOf(test.TestDate, false), book.dateFormat());
        int col = 1;
        for (double value : values)
            sheet->writeNum(row, col++, XUtility::roundToDecimals(value, 2));
        WellReportWorkbook::writeText(sheet, row, col, test.Comments);
        ++row;
    }
    // When no test was written, "no data" fills the first data row.
    if (row == r + 6)
        sheet->writeStr(row, 0, QStringLiteral("no data"));
}

} // namespace

// The options are the production chart's, so the efficiency export shares its period and choices.
XWellEfficiencyReportDialog::XWellEfficiencyReportDialog(QWidget* parent, Qt::WindowFlags flags)
    : WellReportForm(parent, flags, { &ZStationData::m_ProductionChartOptions, WellReportWorkbook::DateFormat::ShortDate,
                                       writeEfficiencySheet })
{
}
