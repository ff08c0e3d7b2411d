// The Water Quality Portal viewer's "Export Data": a "Sites" sheet of the
// selected sites (and the site picked on the map) and one sheet per site
// with its results of the chosen characteristic and unit inside the chart's
// time range.
#include "layers/wqp/XNWQMCViewerDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "charts/ExportWorkbook.h"
#include "charts/chartOptions.h"
#include "layers/wellcharts/WellReportWorkbook.h"
#include "layers/wqp/NWQMCTimeSeries.h"
#include "layers/wqp/ZNWQMCData.h"
#include "platform/SpreadsheetBook.h"
#include "platform/SpreadsheetSheet.h"

namespace {
// The first sheet: one row per exported site.
void writeWQPSitesSheet(SpreadsheetBook& book, const QList<const NWQMCSite*>& sites, SpreadsheetFormat* header)
{
    // When the book refuses the sheet, nothing is written. Titles go in row 0, and one site per
    // row follows from row 1 in the order given. Coordinates are rounded to six decimals.
    SpreadsheetSheet* sheet = book.addSheet(QStringLiteral("Sites"));
    if (!sheet)
        return;
    sheet->setCol(0, 5, 20);
    const QStringList titles = { QStringLiteral("Site ID"), QStringLiteral("Site Name"), QStringLiteral("Longitude"),
        QStringLiteral("Latitude"), QStringLiteral("Organization ID"), QStringLiteral("Organization Name") };
    for (int column = 0; column < titles.size(); ++column)
        sheet->writeStr(0, column, titles.at(column), header);
    int row = 1;
    for (const NWQMCSite* site : sites) {
        ExportWorkbook::writeText(sheet, row, 0, site->m_SiteID);
        ExportWorkbook::writeText(sheet, row, 1, site->m_SiteName);
        sheet->writeNum(row, 2, XUtility::roundToDecimals(site->m_Longitude, 6));
        sheet->writeNum(row, 3, XUtility::roundToDecimals(site->m_Latitude, 6));
        ExportWorkbook::writeText(sheet, row, 4, site->m_OrgID);
        ExportWorkbook::writeText(sheet, row, 5, site->m_OrgName);
        ++row;
    }
}

// Adds the time of day as a fraction of a day to the date's serial number; for example, 06:00 adds
// 21600 / 86400 = 0.25. An invalid time leaves the date at midnight.
double wqpExcelDateOf(const NWQMCTimeSeriesRecord& record)
{
    const QDate& date = record.m_Date;
    double serial = XUtility::excelSerialDate(date.day(), date.month(), date.year());
    if (record.m_Time.isValid())
        serial += QTime(0, 0).secsTo(record.m_Time) / 86400.0;
    return serial;
}
} // namespace

// Warns and stops when there is no data, or when there is neither a listed curve nor a picked
// curve. Otherwise exportToFile hands the lambda the book to fill.
void XNWQMCViewerDialog::Export_Clicked()
{
    const QString title = g_AppData ? g_AppData->m_ApplicationName : QString();
    if ((m_Curves.isEmpty() && !m_PickedCurve) || !m_Data) {
        XPrompt::warning(this, title, tr("No data to be exported!"), QMessageBox::Ok);
        return;
    }
    ExportWorkbook::exportToFile(this, [this](SpreadsheetBook& book, const ExportWorkbook::Formats& formats) {
        // The exported sites are the selected ones plus the site picked on the map, even when it
        // is not selected, in the collection's order. The pointers refer to m_Data->m_Sites, so
        // that list must not change while the lambda runs.
        const QString picked = g_AppData ? g_AppData->m_SelectedFeatureID : QString();
        QList<const NWQMCSite*> sites;
        for (const NWQMCSite& site : qAsConst(m_Data->m_Sites)) {
            if (site.m_Selected || site.m_SiteID == picked)
                sites << &site;
        }
        writeWQPSitesSheet(book, sites, formats.header);

        const chartOptions& o = options();
        // The time range line comes from the options' x bounds, each formatted as month/day/year.
        const QString range = XUtility::secondsToDateTime(o.m_X0).toString(QStringLiteral("MM/dd/yyyy"))
            + QStringLiteral(" to ") + XUtility::secondsToDateTime(o.m_X1).toString(QStringLiteral("MM/dd/yyyy"));
        const QString characteristic = cbProperty->currentText();
        // The list is seeded with "Sites" so that no site sheet takes the first sheet's name.
        QStringList sheetNames{ QStringLiteral("Sites") };
        for (const NWQMCSite* site : qAsConst(sites)) {
            // A site id the workbook refuses as a name gets a shortened one; the
            // "Sites" sheet keeps the full id.
            const QString name = WellReportWorkbook::validSheetName(site->m_SiteID, sheetNames);
            SpreadsheetSheet* sheet = book.addSheet(name);
            // A refused sheet is skipped, and its name is not reserved for later sites.
            if (!sheet)
                continue;
            sheetNames << name;
            sheet->setCol(0, 0, 30);
            sheet->setCol(1, 3, 20);
            // The title cell spans columns 0 to 3 of row 0. Site details fill rows 1 to 5, row 6
            // stays empty, and column titles go in row 7.
            sheet->setMerge(0, 0, 0, 3);
            ExportWorkbook::writeText(sheet, 0, 0, characteristic, formats.title);
            sheet->writeStr(1, 0, QStringLiteral("Time Range"));
            sheet->writeStr(1, 1, range);
            sheet->writeStr(2, 0, QStringLiteral("Site ID:"));
            ExportWorkbook::writeText(sheet, 2, 1, site->m_SiteID);
            sheet->writeStr(3, 0, QStringLiteral("Site Name:"));
            ExportWorkbook::writeText(sheet, 3, 1, site->m_SiteName);
            sheet->writeStr(4, 0, QStringLiteral("Longitude (WGS 84):"));
            sheet->writeNum(4, 1, XUtility::roundToDecimals(site->m_Longitude, 6), formats.value);
            sheet->writeStr(5, 0, QStringLiteral("Latitude (WGS 84):"));
            sheet->writeNum(5, 1, XUtility::roundToDecimals(site->m_Latitude, 6), formats.value);
            const QStringList titles = { QStringLiteral("Date/Time"), characteristic, QStringLiteral("Unit"),
                QStringLiteral("Result Detection Condition"), QStringLiteral("Result Sample Fraction"),
                QStringLiteral("Laboratory Name"), QStringLiteral("Measure Qualifier Code"),
                QStringLiteral("Result Analytical Method") };
            for (int column = 0; column < titles.size(); ++column)
                sheet->writeStr(7, column, titles.at(column), formats.header);

            int row = 8;
            const QList<NWQMCTimeSeries*> series = m_Data->m_SeriesTable.values(site->m_SiteID);
            for (const NWQMCTimeSeries* one : series) {
                // "no data" is written only for an empty series met before any result row. Since
                // row stays at 8, a later series' first result overwrites that cell.
                if (one->m_Records.isEmpty() && row == 8)
                    sheet->writeStr(8, 0, QStringLiteral("no data"));
                for (const NWQMCTimeSeriesRecord& record : one->m_Records) {
                    // The filter uses the options' characteristic (m_ExtraText) and unit, not the
                    // combo boxes, and keeps results from X0 to X1 inclusive. A series whose
                    // results all fail the filter leaves only the titles.
                    if (record.m_DateValue < o.m_X0 || record.m_DateValue > o.m_X1
                        || record.m_CharacteristicName != o.m_ExtraText || record.m_Unit != o.m_Unit)
                        continue;
                    sheet->writeNum(row, 0, wqpExcelDateOf(record), formats.dateTime);
                    sheet->writeNum(row, 1, XUtility::roundToDecimals(record.m_Value, 6));
                    ExportWorkbook::writeText(sheet, row, 2, record.m_Unit);
                    ExportWorkbook::writeText(sheet, row, 3, record.m_DetectionCondition);
                    ExportWorkbook::writeText(sheet, row, 4, record.m_SampleFraction);
                    ExportWorkbook::writeText(sheet, row, 5, record.m_LaboratoryName);
                    ExportWorkbook::writeText(sheet, row, 6, record.m_QualifierCode);
                    ExportWorkbook::writeText(sheet, row, 7, record.m_AnalyticalMethod);
                    ++row;
                }
            }
        }
    });
}
