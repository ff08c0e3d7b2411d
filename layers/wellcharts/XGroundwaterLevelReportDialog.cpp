/*
 * Writes one groundwater-level sheet per well for the level export: the well header and elevation
 * rows, the column titles, then one row per measurement inside the reporting period. Dubious
 * measurements are skipped. Lengths pass through the well's length unit factor, and vertical datum
 * and well activity ids are written as the names found in the application's lists. The dialog
 * hands this writer, the level chart options and the date-time format to the shared report form.
 */
#include "layers/wellcharts/XGroundwaterLevelReportDialog.h"

#include "app/GAppData.h"
#include "layers/wells/WellUnitFactors.h"
#include "layers/wells/ZStationData.h"
#include "platform/SpreadsheetSheet.h"
#include "service/DBGWLElevationData.h"

namespace {

// Every row position is relative to r, the row returned after the header: titles go on r+5 and
// data starts on r+6. For example, r = 3 puts the titles on row 8 and the first measurement on row
// 9.
void writeLevelSheet(WellReportWorkbook& book, SpreadsheetSheet* sheet, const QString& wellID,
                     const WellData& well, ZStationData& data)
{
    // Column 0 gets width 30 and columns 1 to 3 get width 20; column 4 keeps the sheet's default.
    sheet->setCol(0, 0, 30);
    sheet->setCol(1, 3, 20);
    sheet->setMerge(0, 0, 0, 4);
    const int r = book.writeWellHeader(sheet, wellID, QStringLiteral("Groundwater Level Elevation"));
    book.writeElevationRows(sheet, r, well);
    const QString unit = book.lengthLabel();
    book.writeTitles(sheet, r + 5,
        { QStringLiteral("Date/Time"), QStringLiteral("GWL Elevation %1").arg(unit),
          QStringLiteral("Depth from RP to GWL Elevation %1").arg(unit), QStringLiteral("Vertical Datum"),
          QStringLiteral("Well Activity") });

    int row = r + 6;
    const std::optional<double> factor = wellLengthUnitFactor(well);
    if (const DBGWLElevationData* series = data.getGWLevelData(wellID, false)) {
        for (const GWLElevationRecord* record : series->m_Records) {
            // A skipped record leaves row unchanged, so the written rows stay contiguous.
            if (record->IsDubious != 0 || !book.inPeriod(record->MeasurementDateTime))
                continue;
            sheet->writeNum(row, 0, ExportWorkbook::serialOf(record->MeasurementDateTime, true),
                            book.dateFormat());
            book.writeLength(sheet, row, 1, record->GWLElevation, factor, false);
            book.writeLength(sheet, row, 2, record->DepthToWater, factor, false);
            // Both names are looked up by the decimal text of the record's id.
            WellReportWorkbook::writeText(sheet, row, 3, g_AppData->m_DBVerticalDatumList.m_IDToName.value(
                                        QString::number(record->VerticalDatumID)));
            WellReportWorkbook::writeText(sheet, row, 4, g_AppData->m_DBWellActivityList.m_IDToName.value(
                                        QString::number(record->WellActivityID)));
            ++row;
        }
    }
    // If row never moved, nothing was written. This covers a well with no level series and a well
    // whose every measurement was dubious or out of period. "no data" then takes the first data
    // row.
    if (row == r + 6)
        sheet->writeStr(row, 0, QStringLiteral("no data"));
}

} // namespace

XGroundwaterLevelReportDialog::XGroundwaterLevelReportDialog(QWidget* parent, Qt::WindowFlags flags)
    : WellReportForm(parent, flags, { &ZStationData::m_LevelChartOptions, WellReportWorkbook::DateFormat::DateTime,
                                       writeLevelSheet })
{
}
