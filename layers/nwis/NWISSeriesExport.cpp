// The NWIS viewers' workbook export: the sites sheet, a sheet per site with
// its header block and values, and the run from the viewer's action.
#include "layers/nwis/NWISSeriesExport.h"

#include "app/GAppData.h"
#include "app/UnitFactor.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "charts/ExportWorkbook.h"
#include "charts/RecordTableModel.h"
#include "charts/chartOptions.h"
#include "layers/nwis/NWISSite.h"
#include "layers/nwis/NWISTimeSeries.h"
#include "layers/nwis/StatisticCodeName.h"
#include "layers/nwis/XNWISViewer.h"
#include "layers/nwis/ZNWISData.h"
#include "platform/SpreadsheetBook.h"
#include "platform/SpreadsheetSheet.h"

namespace {

// Row of "no data" and of the first value: row 9.
constexpr int FirstValueRow = 8;

// Writes row 0 as column titles, then one row per site in the order given, starting at row 1.
void writeSitesSheet(SpreadsheetBook& book, const QList<const NWISSite*>& sites,
    const ExportWorkbook::Formats& formats)
{
    SpreadsheetSheet* sheet = book.addSheet(QStringLiteral("Sites"));
    // If the book gives no sheet, nothing is written and the site sheets are still attempted by
    // fill.
    if (!sheet)
        return;
    sheet->setCol(0, 5, 20);
    const QStringList titles = { QStringLiteral("Site ID"), QStringLiteral("Site Name"), QStringLiteral("Longitude"),
        QStringLiteral("Latitude") };
    for (int column = 0; column < titles.size(); ++column)
        sheet->writeStr(0, column, titles.at(column), formats.header);
    int row = 1;
    for (const NWISSite* site : sites) {
        ExportWorkbook::writeText(sheet, row, 0, site->m_SiteID);
        ExportWorkbook::writeText(sheet, row, 1, site->m_SiteName);
        // Coordinates are rounded to six decimals here and in the site head, so both sheets show
        // the same numbers.
        sheet->writeNum(row, 2, XUtility::roundToDecimals(site->m_Longitude, 6));
        sheet->writeNum(row, 3, XUtility::roundToDecimals(site->m_Latitude, 6));
        ++row;
    }
}

// Rows 1 to 8 of a site's sheet: title, time range, the site, column titles.
void writeSiteHead(SpreadsheetSheet* sheet, const NWISSite& site, const QString& heading, const QString& range,
    const ExportWorkbook::Formats& formats)
{
    sheet->setCol(0, 0, 30);
    sheet->setCol(1, 3, 20);
    // The title spans the first four columns of row 0, which hold date, value, statistic and an
    // unused fourth.
    sheet->setMerge(0, 0, 0, 3);
    sheet->writeStr(0, 0, heading, formats.title);
    sheet->writeStr(1, 0, QStringLiteral("Time Range"));
    sheet->writeStr(1, 1, range);
    sheet->writeStr(2, 0, QStringLiteral("Site ID:"));
    ExportWorkbook::writeText(sheet, 2, 1, site.m_SiteID);
    sheet->writeStr(3, 0, QStringLiteral("Site Name:"));
    ExportWorkbook::writeText(sheet, 3, 1, site.m_SiteName);
    sheet->writeStr(4, 0, QStringLiteral("Longitude (WGS 84):"));
    sheet->writeNum(4, 1, XUtility::roundToDecimals(site.m_Longitude, 6), formats.value);
    sheet->writeStr(5, 0, QStringLiteral("Latitude (WGS 84):"));
    sheet->writeNum(5, 1, XUtility::roundToDecimals(site.m_Latitude, 6), formats.value);
    // Row 7 (the eighth row) holds the column titles and row 6 stays empty, so the values start at
    // FirstValueRow.
    sheet->writeStr(7, 0, QStringLiteral("Date/Time"), formats.header);
    sheet->writeStr(7, 1, heading, formats.header);
    sheet->writeStr(7, 2, QStringLiteral("Statistic Code"), formats.header);
}

} // namespace

// The label follows the same metric check as the table model, so the sheet heading and the
// "Measured Value" heading agree.
QString NWISSeriesExport::unitLabel(Kind kind)
{
    const bool metric = RecordTableModel::metricUser();
    if (kind == Kind::StreamFlow)
        return metric ? QStringLiteral("[m^3/s]") : QStringLiteral("[cfs]");
    return metric ? QStringLiteral("[m]") : QStringLiteral("[ft]");
}

std::optional<double> NWISSeriesExport::unitFactor(Kind kind)
{
    if (kind == Kind::StreamFlow)
        return UnitFactor::flowRate(UnitFactor::CubicFeetPerSecond, 1);
    return UnitFactor::length(UnitFactor::Feet);
}

// m_Sites is a QMap, so the sites come out in ascending site-number order. A displayed site that
// is picked on the map but not selected is still included.
QList<const NWISSite*> NWISSeriesExport::exportedSites(const ZNWISData& data, const QString& pickedID)
{
    QList<const NWISSite*> sites;
    for (auto it = data.m_Sites.cbegin(); it != data.m_Sites.cend(); ++it) {
        if (it->m_Displayed && (it->m_Selected || it.key() == pickedID))
            sites << &it.value();
    }
    return sites;
}

void NWISSeriesExport::fill(SpreadsheetBook& book, const ExportWorkbook::Formats& formats, const ZNWISData& data,
    Kind kind, const QString& property, const QString& pickedID)
{
    const QList<const NWISSite*> sites = exportedSites(data, pickedID);
    writeSitesSheet(book, sites, formats);

    // For a property text of "Discharge" and a stream-flow viewer with a non-metric user, the
    // heading is "Discharge [cfs]".
    const QString heading = QStringLiteral("%1 %2").arg(property, unitLabel(kind));
    const std::optional<double> factor = unitFactor(kind);
    const double x0 = data.m_ChartOptions.m_X0;
    const double x1 = data.m_ChartOptions.m_X1;
    // Both ends of the chart's range are shown as MM/dd/yyyy dates; the time of day is dropped.
    const QString range = XUtility::secondsToDateTime(x0).toString(QStringLiteral("MM/dd/yyyy"))
        + QStringLiteral(" to ") + XUtility::secondsToDateTime(x1).toString(QStringLiteral("MM/dd/yyyy"));
    for (const NWISSite* site : sites) {
        // Each site's sheet is named by its site number; a site whose sheet cannot be made is
        // skipped.
        SpreadsheetSheet* sheet = book.addSheet(site->m_SiteID);
        if (!sheet)
            continue;
        writeSiteHead(sheet, *site, heading, range, formats);
        // One row counter runs across all of the site's series, so their values follow one another
        // and column 2 tells them apart.
        int row = FirstValueRow;
        for (const NWISTimeSeries* series : data.seriesOf(site->m_SiteID)) {
            // Without a unit factor no value can be shown in the user's unit.
            if (!series || series->m_Records.isEmpty() || !factor) {
                // The note goes into the first value row only while nothing has been written
                // there. A later series with values writes over it, since row is still
                // FirstValueRow.
                if (row == FirstValueRow)
                    sheet->writeStr(FirstValueRow, 0, QStringLiteral("no data"));
                continue;
            }
            const QString statistic = StatisticCodeName(series->m_StatisticCode);
            for (const NWISTimeSeriesRecord& record : series->m_Records) {
                const double seconds = XUtility::dateTimeToSeconds(record.m_DateTime);
                // Records outside the chart's time range are skipped, both ends included, the same
                // test as the table model's.
                if (seconds < x0 || seconds > x1)
                    continue;
                // The date is written as a spreadsheet serial number in the date-time format, not
                // as text.
                sheet->writeNum(row, 0, XUtility::secondsToExcelSerial(seconds), formats.dateTime);
                // The factor was checked above; the series' no-data value is passed so that
                // convert can treat it apart from measured values.
                const double value = *UnitFactor::convert(record.m_Value, factor, series->m_NoDataValue);
                sheet->writeNum(row, 1, XUtility::roundToDecimals(value, 3));
                ExportWorkbook::writeText(sheet, row, 2, statistic);
                ++row;
            }
        }
    }
}

void NWISSeriesExport::run(XNWISViewer& viewer, Kind kind)
{
    const QString title = g_AppData ? g_AppData->m_ApplicationName : QString();
    // The export is refused when nothing is charted (no curves and no current daily curve) or the
    // viewer has no data.
    if ((viewer.m_Curves.isEmpty() && !viewer.m_CurrentDailyCurve) || !viewer.m_Data) {
        XPrompt::warning(&viewer, title, QObject::tr("No data to be exported!"), QMessageBox::Ok);
        return;
    }
    const ZNWISData& data = *viewer.m_Data;
    const QString property = viewer.cbProperty->currentText();
    const QString picked = g_AppData ? g_AppData->m_SelectedFeatureID : QString();
    // The lambda captures data, property and picked by reference, so it has to run before run
    // returns.
    ExportWorkbook::exportToFile(&viewer, [&](SpreadsheetBook& book, const ExportWorkbook::Formats& formats) {
        fill(book, formats, data, kind, property, picked);
    });
}
