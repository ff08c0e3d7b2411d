/*
 * Writes one well's sheet of the production report: the shared header and elevation rows, a title
 * row, then one row per non-dubious production period with its volume, daily rate, dates,
 * measurement method and data provider. The dialog only hands writeProductionSheet, the production
 * chart options and the short-date format to WellReportForm.
 */
#include "layers/wellcharts/XGWProductionReportDialog.h"

#include "app/GAppData.h"
#include "app/UnitFactor.h"
#include "layers/wells/ZStationData.h"
#include "platform/SpreadsheetSheet.h"
#include "service/DBGWProductionData.h"

namespace {

void writeProductionSheet(WellReportWorkbook& book, SpreadsheetSheet* sheet, const QString& wellID,
                          const WellData& well, ZStationData& data)
{
    sheet->setCol(0, 0, 30);
    sheet->setCol(1, 5, 20);
    sheet->setMerge(0, 0, 0, 5);
    // With r = 4 the header fills rows 0 to 5 and the elevations rows 6 and 7. Row 8 stays blank,
    // the titles go in row 9 and the periods start at row 10.
    const int r = book.writeWellHeader(sheet, wellID, QStringLiteral("Groundwater Production"));
    book.writeElevationRows(sheet, r, well);
    const bool metric = book.metricUnits();
    book.writeTitles(sheet, r + 5,
        { QStringLiteral("Production Volume %1").arg(metric ? QStringLiteral("[m^3]") : QStringLiteral("[acre-ft]")),
          QStringLiteral("Production Rate %1")
              .arg(metric ? QStringLiteral("[m^3/day]") : QStringLiteral("[acre-ft/day]")),
          QStringLiteral("Start Date"), QStringLiteral("End Date"), QStringLiteral("Measurement Method"),
          QStringLiteral("Data Provider") });

    int row = r + 6;
    if (const DBGWProductionData* series = data.getGWProductionData(wellID, false)) {
        // The volumes come in the unit the series was fetched in.
        const std::optional<double> factor = UnitFactor::volume(series->m_VolumeUnitID);
        for (const GWProductionRecord* record : series->m_Records) {
            // A period is kept when its start or its end lies in the reporting period. A period
            // that spans the whole reporting period with both ends outside it is left out.
            if (record->IsDubious != 0
                || !(book.inPeriod(record->StartDateTime) || book.inPeriod(record->EndDateTime)))
                continue;
            // A volume whose unit cannot be converted is left empty, and so is its rate; a volume
            // that is the no-data mark has the mark as its rate too.
            if (const std::optional<double> volume = UnitFactor::convert(record->ProductionVolume, factor)) {
                // The rate is the converted volume per day: 30 units over 2,592,000 seconds (30
                // days) give 1 unit per day. A zero or negative length writes N/A.
                const double seconds = (record->EndDateTime - record->StartDateTime) / 1000.0;
                sheet->writeNum(row, 0, *volume);
                if (record->ProductionVolume == UnitFactor::NoData)
                    sheet->writeNum(row, 1, *volume);
                else if (seconds > 0.0)
                    sheet->writeNum(row, 1, *volume / (seconds / 86400.0));
                else
                    sheet->writeStr(row, 1, QStringLiteral("N/A"));
            }
            sheet->writeNum(row, 2, ExportWorkbook::serialOf(record->StartDateTime, false), book.dateFormat());
            sheet->writeNum(row, 3, ExportWorkbook::serialOf(record->EndDateTime, false), book.dateFormat());
            // An id missing from the list yields an empty name, which leaves the cell empty.
            WellReportWorkbook::writeText(sheet, row, 4, g_AppData->m_DBWellProductionMethodList.m_IDToName.value(
                                        QString::number(record->MeasurementMethodID)));
            WellReportWorkbook::writeText(sheet, row, 5, g_AppData->m_DBOrganizationList.m_IDToName.value(
                                        QString::number(record->DataProviderID)));
            ++row;
        }
    }
    // A row still at its start means no period was written; this includes a well without a series.
    if (row == r + 6)
        sheet->writeStr(row, 0, QStringLiteral("no data"));
}

} // namespace

XGWProductionReportDialog::XGWProductionReportDialog(QWidget* parent, Qt::WindowFlags flags)
    : WellReportForm(parent, flags, { &ZStationData::m_ProductionChartOptions, WellReportWorkbook::DateFormat::ShortDate,
                                       writeProductionSheet })
{
}
