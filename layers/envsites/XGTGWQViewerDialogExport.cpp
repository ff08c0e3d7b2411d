// The GeoTracker water-quality viewer's "Export Data": the chosen analyte's results of the selected
// wells (and of the well picked on the map) into a workbook with a "Wells" sheet and one sheet per
// well, results of every unit inside the chart's time range.
#include "layers/envsites/XGTGWQViewerDialog.h"

#include "app/XUtility.h"
#include "charts/ExportWorkbook.h"
#include "layers/envsites/GTWellWorkbook.h"
#include "layers/envsites/XGTWellItem.h"
#include "layers/envsites/ZGTWells.h"
#include "platform/SpreadsheetSheet.h"
#include "service/DBGTGWQData.h"

#include <cmath>

namespace {
// Rounds to steps of 1/scale, with halves away from zero: with 1e3, 2.34567 becomes 2.346.
double gtwqRounded(double value, double scale)
{
    return std::round(value * scale) / scale;
}
} // namespace

void XGTGWQViewerDialog::Export_Clicked()
{
    // True when any curve, selected or preview, is on the chart.
    const bool charted = !m_Curves.isEmpty() || m_ActiveCurve;
    GTWellWorkbook::exportWells(this, charted, m_Item ? m_Item->m_WellsData : nullptr, &ZGTWells::m_GWQOptions,
        [this](SpreadsheetSheet* sheet, const GTWellRecord& record, const GTWellWorkbook::Window& window,
            const ExportWorkbook::Formats& formats) {
            // One fetch per exported well, keyed by its number and the current analyte.
            DBGTGWQData* series = GetWellData(QString::number(record.m_WellID));
            sheet->setCol(0, 0, 30);
            sheet->setCol(1, 4, 20);
            sheet->setMerge(0, 0, 0, 4);
            sheet->writeStr(0, 0, QStringLiteral("GW Quality/Subsurface Parameter"), formats.title);
            sheet->writeStr(1, 0, QStringLiteral("Analyte"));
            ExportWorkbook::writeText(sheet, 1, 1, cbAnalyte->currentText());
            sheet->writeStr(2, 0, QStringLiteral("Time Range"));
            sheet->writeStr(2, 1, window.text());
            GTWellWorkbook::writeWellLines(sheet, 3, record, formats.value);
            const QStringList titles = { QStringLiteral("GWQ Log Date"), QStringLiteral("Test Result"),
                QStringLiteral("Qualifier"), QStringLiteral("Unit"), QStringLiteral("Analysis Method") };
            for (int column = 0; column < titles.size(); ++column)
                sheet->writeStr(7, column, titles.at(column), formats.header);
            // A well without a series or records still gets its sheet, with "no data" below the
            // headers.
            if (!series || series->m_Records.empty()) {
                sheet->writeStr(8, 0, QStringLiteral("no data"));
                return;
            }
            int row = 8;
            // Unlike the chart, results of every unit are written. Only those outside the window's
            // first and last times, both kept, are skipped. The row advances only on a write, so
            // no blank rows are left.
            for (const GTGWQRecord& result : series->m_Records) {
                const QDateTime when = XUtility::secondsToDateTime(result.MeasurementDateTime / 1000.0);
                if (when < window.first || when > window.last)
                    continue;
                // Written as a spreadsheet date serial in the date-time format.
                sheet->writeNum(row, 0, XUtility::secondsToExcelSerial(result.MeasurementDateTime / 1000.0),
                    formats.dateTime);
                sheet->writeNum(row, 1, gtwqRounded(result.ParValue, 1e3));
                ExportWorkbook::writeText(sheet, row, 2, result.Qualifier);
                ExportWorkbook::writeText(sheet, row, 3, result.Unit);
                ExportWorkbook::writeText(sheet, row, 4, result.AnalysisMethodCode);
                ++row;
            }
        });
}
