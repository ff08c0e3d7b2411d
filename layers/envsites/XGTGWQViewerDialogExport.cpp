// The GeoTracker water-quality viewer's "Export Data": the chosen analyte's results of the selected
// wells (and of the well picked on the map) into a workbook with a "Wells" sheet and one sheet per
// well, results of every unit inside the chart's time range.
#include "layers/envsites/XGTGWQViewerDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "charts/ExportWorkbook.h"
#include "charts/chartOptions.h"
#include "layers/envsites/GTWellTable.h"
#include "layers/envsites/XGTWellItem.h"
#include "layers/envsites/ZGTWells.h"
#include "platform/SpreadsheetBook.h"
#include "platform/SpreadsheetSheet.h"
#include "service/DBGTGWQData.h"

#include <cmath>

namespace {
double gtwqRounded(double value, double scale)
{
    return std::round(value * scale) / scale;
}
} // namespace

void XGTGWQViewerDialog::Export_Clicked()
{
    const QString title = g_AppData ? g_AppData->m_ApplicationName : QString();
    if ((m_Curves.isEmpty() && !m_ActiveCurve) || !m_Item || !m_Item->m_WellsData) {
        XPrompt::warning(this, title, tr("No data to be exported!"), QMessageBox::Ok);
        return;
    }
    ExportWorkbook::exportToFile(this, [&](SpreadsheetBook& book, const ExportWorkbook::Formats& formats) {
        const QList<const GTWellRecord*> wells = GTWellTable::exportedWells(m_Item->m_WellsData->m_Wells,
            g_AppData ? g_AppData->m_SelectedFeatureID : QString());
        GTWellTable::writeWellsSheet(book, wells, formats.header);

        const chartOptions& o = options();
        const QDateTime first = XUtility::secondsToDateTime(o.m_X0);
        const QDateTime last = XUtility::secondsToDateTime(o.m_X1);
        for (const GTWellRecord* record : qAsConst(wells)) {
            const QString id = QString::number(record->m_WellID);
            DBGTGWQData* series = GetWellData(id);
            SpreadsheetSheet* sheet = book.addSheet(id);
            if (!sheet)
                continue;
            sheet->setCol(0, 0, 30);
            sheet->setCol(1, 4, 20);
            sheet->setMerge(0, 0, 0, 4);
            sheet->writeStr(0, 0, QStringLiteral("GW Quality/Subsurface Parameter"), formats.title);
            sheet->writeStr(1, 0, QStringLiteral("Analyte"));
            ExportWorkbook::writeText(sheet, 1, 1, cbAnalyte->currentText());
            sheet->writeStr(2, 0, QStringLiteral("Time Range"));
            sheet->writeStr(2, 1, first.toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(" to ")
                    + last.toString(QStringLiteral("MM/dd/yyyy")));
            const QStringList labels = { QStringLiteral("Well ID:"), QStringLiteral("Well Name:"),
                QStringLiteral("County:") };
            const QStringList values = { id, record->m_GlobalID + QLatin1Char(':') + record->m_WellName,
                record->m_County };
            for (int i = 0; i < labels.size(); ++i) {
                sheet->writeStr(3 + i, 0, labels.at(i));
                ExportWorkbook::writeText(sheet, 3 + i, 1, values.at(i), formats.value);
            }
            const QStringList titles = { QStringLiteral("GWQ Log Date"), QStringLiteral("Test Result"),
                QStringLiteral("Qualifier"), QStringLiteral("Unit"), QStringLiteral("Analysis Method") };
            for (int column = 0; column < titles.size(); ++column)
                sheet->writeStr(7, column, titles.at(column), formats.header);
            if (!series || series->m_Records.empty()) {
                sheet->writeStr(8, 0, QStringLiteral("no data"));
                continue;
            }
            int row = 8;
            for (const GTGWQRecord& result : series->m_Records) {
                const QDateTime when = XUtility::secondsToDateTime(result.MeasurementDateTime / 1000.0);
                if (when < first || when > last)
                    continue;
                sheet->writeNum(row, 0, XUtility::secondsToExcelSerial(result.MeasurementDateTime / 1000.0),
                    formats.dateTime);
                sheet->writeNum(row, 1, gtwqRounded(result.ParValue, 1e3));
                ExportWorkbook::writeText(sheet, row, 2, result.Qualifier);
                ExportWorkbook::writeText(sheet, row, 3, result.Unit);
                ExportWorkbook::writeText(sheet, row, 4, result.AnalysisMethodCode);
                ++row;
            }
        }
    });
}
