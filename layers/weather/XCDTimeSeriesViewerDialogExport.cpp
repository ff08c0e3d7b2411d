// The climate viewer's "Export Data": the current parameter's series of the selected stations (and
// of the station picked on the map) into a workbook with a "Stations" sheet and one sheet per
// station, values in the user's unit system.
#include "layers/weather/XCDTimeSeriesViewerDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "charts/ExportWorkbook.h"
#include "charts/chartOptions.h"
#include "layers/weather/XWeatherStationItem.h"
#include "layers/weather/ZWeatherStation.h"
#include "platform/SpreadsheetBook.h"
#include "platform/SpreadsheetSheet.h"
#include "service/DBCDTimeSeriesData.h"

#include <QApplication>

#include <cmath>

namespace {
// Rounds to four decimal places by scaling, rounding to the nearest whole number and scaling back,
// e.g. 12.345678 becomes 123456.78, then 123457, then 12.3457.
double climateRounded(double value)
{
    return std::round(value * 10000.0) / 10000.0;
}

// Writes one header row, then one row per station from row 1, in the order of the list it is
// given. If the book gives no sheet, nothing is written.
void writeClimateStationsSheet(SpreadsheetBook& book, const QList<const WeatherStationRecord*>& stations,
    const ExportWorkbook::Formats& formats)
{
    SpreadsheetSheet* sheet = book.addSheet(QStringLiteral("Stations"));
    if (!sheet)
        return;
    sheet->setCol(0, 4, 20);
    const QStringList titles = { QStringLiteral("Network"), QStringLiteral("Station ID"), QStringLiteral("Station Name"),
        QStringLiteral("Station ID within Network"), QStringLiteral("Latitude"), QStringLiteral("Longitude") };
    for (int column = 0; column < titles.size(); ++column)
        sheet->writeStr(0, column, titles.at(column), formats.header);
    int row = 1;
    for (const WeatherStationRecord* station : stations) {
        ExportWorkbook::writeText(sheet, row, 0, station->NetworkName);
        // The numeric station ID goes in as text, while the coordinates below go in as numbers
        // rounded to six decimal places.
        ExportWorkbook::writeText(sheet, row, 1, QString::number(station->StationID));
        ExportWorkbook::writeText(sheet, row, 2, station->StationName);
        ExportWorkbook::writeText(sheet, row, 3, station->NetworkStationID);
        sheet->writeNum(row, 4, std::round(station->Latitude * 1e6) / 1e6);
        sheet->writeNum(row, 5, std::round(station->Longitude * 1e6) / 1e6);
        ++row;
    }
}
} // namespace

// Warns and stops when there is neither a curve nor an active curve, or when no collection data is
// reachable. Otherwise it hands a callback to ExportWorkbook::exportToFile that fills the book
// with the stations sheet and then one sheet per station.
void XCDTimeSeriesViewerDialog::Export_Clicked()
{
    const QString title = g_AppData ? g_AppData->m_ApplicationName : QString();
    if ((m_Curves.isEmpty() && !m_ActiveCurve) || !m_Item || !m_Item->m_CollectionData) {
        XPrompt::warning(this, title, tr("No data to be exported!"), QMessageBox::Ok);
        return;
    }
    ExportWorkbook::exportToFile(this, [&](SpreadsheetBook& book, const ExportWorkbook::Formats& formats) {
        // A station is exported when it is selected or when its decimal ID string equals the
        // picked one. Each record is tested once, so a picked station that is also selected
        // appears once. The order follows the collection's map.
        const QString picked = m_Item->pickedStationOfThisLayer();
        QList<const WeatherStationRecord*> stations;
        for (const WeatherStationRecord& record : qAsConst(m_Item->m_CollectionData->m_Stations)) {
            if (record.Selected || QString::number(record.StationID) == picked)
                stations << &record;
        }
        writeClimateStationsSheet(book, stations, formats);

        double f = 1.0;
        double a = 0.0;
        double c = 0.0;
        // Fills f, a and c for the conversion (value + a) * f + c. For example, with f = 2, a = 1
        // and c = 3, a value of 4 is written as 13.
        const bool converts = GetUnitConversion(f, a, c);
        const chartOptions& o = options();
        // m_X0 and m_X1 are in seconds. The same two dates feed the "Time Range" line and the row
        // filter below.
        const QDateTime first = XUtility::secondsToDateTime(o.m_X0);
        const QDateTime last = XUtility::secondsToDateTime(o.m_X1);
        const QString valueTitle = QStringLiteral("%1 [%2]").arg(o.m_ExtraText, GetUnitText());
        for (const WeatherStationRecord* station : qAsConst(stations)) {
            const QString id = QString::number(station->StationID);
            DBCDTimeSeriesData* series = GetSeries(id);
            // The sheet is named after the station ID. If no sheet can be added, the station is
            // skipped.
            SpreadsheetSheet* sheet = book.addSheet(id);
            if (!sheet)
                continue;
            sheet->setCol(0, 0, 30);
            sheet->setCol(1, 7, 20);
            // The title spans columns 0 to 7 of row 0. Station details take rows 2 to 5, the
            // column titles row 6, and data starts at row 7.
            sheet->setMerge(0, 0, 0, 7);
            sheet->writeStr(0, 0, QStringLiteral("Time Series"), formats.title);
            sheet->writeStr(1, 0, QStringLiteral("Time Range"));
            sheet->writeStr(1, 1, first.toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(" to ")
                    + last.toString(QStringLiteral("MM/dd/yyyy")));
            const QStringList labels = { QStringLiteral("Network:"), QStringLiteral("Station ID:"),
                QStringLiteral("Station Name:"), QStringLiteral("Station ID within Network:") };
            const QStringList values = { station->NetworkName, id, station->StationName, station->NetworkStationID };
            for (int i = 0; i < labels.size(); ++i) {
                sheet->writeStr(2 + i, 0, labels.at(i));
                ExportWorkbook::writeText(sheet, 2 + i, 1, values.at(i), formats.value);
            }
            const QStringList titles = { QStringLiteral("Observation Date"), valueTitle,
                QStringLiteral("Measurement Flag"), QStringLiteral("Quality Flag") };
            for (int column = 0; column < titles.size(); ++column)
                sheet->writeStr(6, column, titles.at(column), formats.header);
            // A station with no cached series, or an empty one, gets a single "no data" line under
            // the titles.
            if (!series || series->m_Records.isEmpty()) {
                sheet->writeStr(7, 0, QStringLiteral("no data"));
                continue;
            }
            int row = 7;
            for (const CDTimeSeriesRecord* record : qAsConst(series->m_Records)) {
                // MeasurementDateTime is in milliseconds, so it is divided by 1000 before the
                // seconds-based conversions.
                const QDateTime when = XUtility::secondsToDateTime(record->MeasurementDateTime / 1000.0);
                // Unless m_XRangeMode is 1, only records from first to last, both ends included,
                // are written. Skipped records do not advance the row, so the sheet has no gaps.
                if (o.m_XRangeMode != 1 && (when < first || when > last))
                    continue;
                sheet->writeNum(row, 0, XUtility::secondsToExcelSerial(record->MeasurementDateTime / 1000.0),
                    formats.dateTime);
                // A record whose quality flag contains 'M' still gets its date and flags, but its
                // value cell stays empty.
                if (!record->QualityFlag.contains('M')) {
                    // The no-value marks are written as they are: converted they would read as values.
                    if (record->Value == -999999.0 || record->Value == m_MissingValue)
                        sheet->writeNum(row, 1, record->Value);
                    else if (converts)
                        sheet->writeNum(row, 1, climateRounded((record->Value + a) * f + c));
                }
                // Both flags are read as Latin-1 text.
                ExportWorkbook::writeText(sheet, row, 2, QString::fromLatin1(record->MeasurementFlag));
                ExportWorkbook::writeText(sheet, row, 3, QString::fromLatin1(record->QualityFlag));
                ++row;
            }
        }
    });
}
