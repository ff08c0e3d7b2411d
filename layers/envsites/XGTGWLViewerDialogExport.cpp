// The GeoTracker groundwater-level viewer's "Export Data": the levels of the selected wells (and of
// the well picked on the map) into a workbook with a "Wells" sheet and one sheet per well, lengths
// in the user's unit, levels inside the chart's time window (all of them under automatic x range).
#include "layers/envsites/XGTGWLViewerDialog.h"

#include "app/UnitFactor.h"
#include "app/XUtility.h"
#include "charts/ExportWorkbook.h"
#include "charts/RecordTableModel.h"
#include "charts/chartOptions.h"
#include "layers/envsites/GTWellWorkbook.h"
#include "layers/envsites/XGTWellItem.h"
#include "layers/envsites/ZGTWells.h"
#include "platform/SpreadsheetSheet.h"
#include "service/DBGTGWLElevationData.h"

namespace {
// Rows 1 to 7 of a well's sheet: title, time range, well and the column titles.
void writeGTWLSheetHead(SpreadsheetSheet* sheet, const GTWellRecord& well, const QString& range,
    const ExportWorkbook::Formats& formats)
{
    sheet->setCol(0, 0, 30);
    sheet->setCol(1, 7, 20);
    sheet->setMerge(0, 0, 0, 7);
    sheet->writeStr(0, 0, QStringLiteral("Groundwater Elevation"), formats.title);
    sheet->writeStr(1, 0, QStringLiteral("Time Range"));
    sheet->writeStr(1, 1, range);
    GTWellWorkbook::writeWellLines(sheet, 2, well, formats.value);
    const QString unit = RecordTableModel::metricUser() ? QStringLiteral("[m]") : QStringLiteral("[ft]");
    const QStringList titles = { QStringLiteral("GWL Measurement Date"), QStringLiteral("GWL Elevation %1").arg(unit),
        QStringLiteral("Depth to GWL %1").arg(unit), QStringLiteral("Well Activity"), QStringLiteral("GS Datum"),
        QStringLiteral("GS Elevation %1").arg(unit), QStringLiteral("Riser Height %1").arg(unit),
        QStringLiteral("GS Survey Date") };
    for (int column = 0; column < titles.size(); ++column)
        sheet->writeStr(6, column, titles.at(column), formats.header);
}

// A stored length in the user's unit, 2 decimals; the no-data mark stays as stored.
double gtLength(double stored, std::optional<double> factor)
{
    return XUtility::roundToDecimals(*UnitFactor::convert(stored, factor), 2);
}
} // namespace

void XGTGWLViewerDialog::Export_Clicked()
{
    const bool charted = !m_Curves.isEmpty() || m_ActiveCurve;
    GTWellWorkbook::exportWells(this, charted, m_Item ? m_Item->m_WellsData : nullptr, &ZGTWells::m_GWLOptions,
        [this](SpreadsheetSheet* sheet, const GTWellRecord& record, const GTWellWorkbook::Window& window,
            const ExportWorkbook::Formats& formats) {
            writeGTWLSheetHead(sheet, record, window.text(), formats);
            const DBGTGWLElevationData* series = levelDataFor(QString::number(record.m_WellID));
            const std::optional<double> factor = wellUnitFactor(&record);
            if (!series || series->m_Records.empty() || !factor) {
                sheet->writeStr(7, 0, QStringLiteral("no data"));
                return;
            }
            const bool wholeSeries = options().m_XRangeMode == 1;
            int row = 7;
            for (const GTGWLElevationRecord& level : series->m_Records) {
                const QDateTime when = XUtility::secondsToDateTime(level.MeasurementDateTime / 1000.0);
                if (!wholeSeries && (when < window.first || when > window.last))
                    continue;
                sheet->writeNum(row, 0, XUtility::secondsToExcelSerial(level.MeasurementDateTime / 1000.0),
                    formats.dateTime);
                sheet->writeNum(row, 1, gtLength(level.GWElevation, factor));
                sheet->writeNum(row, 2, gtLength(level.DTW, factor));
                ExportWorkbook::writeText(sheet, row, 3, QString::fromUtf8(level.WellActivity));
                ExportWorkbook::writeText(sheet, row, 4, QString::fromUtf8(level.VerticalDatum));
                sheet->writeNum(row, 5, gtLength(level.GSElevation, factor));
                sheet->writeNum(row, 6, gtLength(level.RiserHeight, factor));
                sheet->writeNum(row, 7, XUtility::secondsToExcelSerial(level.SurveyDate / 1000.0), formats.dateTime);
                ++row;
            }
        });
}
