// The flow export of a station collection: its period, the "Stations" sheet
// and one sheet of stream-flow or effluent values per exported station.
#include "layers/surfacewater/XFlowReportDialog.h"

#include "app/GAppData.h"
#include "app/UnitFactor.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "charts/ExportWorkbook.h"
#include "layers/surfacewater/SWStationExportBook.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "platform/SpreadsheetBook.h"
#include "platform/SpreadsheetSheet.h"
#include "service/DBSWFlowData.h"

#include <memory>
#include <optional>

namespace {

QDate flowReportDateOf(double seconds)
{
    return XUtility::secondsToDateTime(seconds).date();
}

// Seconds since 1900-01-01 00:00 of the date at 00:00.
double flowReportSecondsOf(const QDate& date)
{
    return XUtility::dateTimeToSeconds(QDateTime(date, QTime(0, 0)));
}

} // namespace

XFlowReportDialog::XFlowReportDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    // Builds the date edits and the view check box that initialize fills afterwards.
    setupUi(this);
}

ZSWStationData* XFlowReportDialog::stationData() const
{
    return m_StationItem ? m_StationItem->m_CollectionData : nullptr;
}

void XFlowReportDialog::initialize(int flowtypeid)
{
    m_FlowType = flowtypeid;
    if (flowtypeid == 1) {
        setWindowTitle(tr("Export Stream Flow Data"));
    } else if (flowtypeid == 2) {
        setWindowTitle(tr("Export Effluent/Water Supply Data"));
    } else {
        // An unsupported type only raises the prompt; the dates are still filled, from the
        // effluent options, because any type other than 1 selects them below.
        XPrompt::critical(this, tr("Error"), tr("FlowType %1 is not supported!").arg(flowtypeid));
    }
    const ZSWStationData* data = stationData();
    if (!data)
        return;
    const SurfaceWaterReportData& saved = data->m_FlowReportData;
    // A record saved by an earlier export takes precedence over the chart's range, so the last
    // period and view choice come back.
    if (saved.m_Initialized != 0) {
        dateEdit1->setDate(flowReportDateOf(saved.m_StartTime));
        dateEdit2->setDate(flowReportDateOf(saved.m_EndTime));
        cbDisplayResult->setChecked(saved.m_OpenExportedFile != 0);
        return;
    }
    // The chart's x range is in seconds, so it goes through the same conversion to dates as the
    // saved record.
    const chartOptions& chart = flowtypeid == 1 ? data->m_FlowChartOptions : data->m_EffluentChartOptions;
    dateEdit1->setDate(flowReportDateOf(chart.m_X0));
    dateEdit2->setDate(flowReportDateOf(chart.m_X1));
    cbDisplayResult->setChecked(true);
}

void XFlowReportDialog::CreateReportClicked()
{
    const QString fileName = ExportWorkbook::askFileName(this);
    // An empty name, as from a cancelled file prompt, skips the export but still stores the period
    // and closes the dialog; an export that could not make a book returns here, storing nothing
    // and leaving the dialog open.
    if (!fileName.isEmpty() && !exportWorkbook(fileName))
        return;
    if (ZSWStationData* data = stationData()) {
        SurfaceWaterReportData& saved = data->m_FlowReportData;
        // Both ends are stored as seconds at 00:00, which flowReportDateOf turns back into the
        // same dates.
        saved.m_StartTime = flowReportSecondsOf(dateEdit1->date());
        saved.m_EndTime = flowReportSecondsOf(dateEdit2->date());
        saved.m_OpenExportedFile = cbDisplayResult->isChecked() ? 1 : 0;
        saved.m_Initialized = 1;
    }
    accept();
}

bool XFlowReportDialog::exportWorkbook(QString fileName)
{
    ZSWStationData* data = stationData();
    std::unique_ptr<SpreadsheetBook> book = XUtility::createExcelBook(fileName);
    if (!book || !data)
        return false;
    const QString unitLabel = UnitFactor::flowRateLabel(m_FlowType);

    // The flag is handed to restoreCursor, so only a wait cursor this call set is taken back.
    bool cursorSet = XUtility::setWaitCursor();
    const QStringList stationIDs = SWStationExportBook::exportedStationIDs(*data);
    // One step for the "Stations" sheet and one per exported station, the picked one included.
    ExportWorkbook::showProgress(stationIDs.size() + 1);
    const ExportWorkbook::Formats formats = ExportWorkbook::createFormats(*book);
    SWStationExportBook::writeStationsSheet(*book, *data, stationIDs, formats);
    ExportWorkbook::stepProgress();
    const QDate start = dateEdit1->date();
    const QDate end = dateEdit2->date();
    // Both bounds are 00:00, so a record later than midnight on the end date compares greater than
    // last and is left out.
    const QDateTime first(start, QTime(0, 0));
    const QDateTime last(end, QTime(0, 0));
    for (const QString& id : stationIDs) {
        SpreadsheetSheet* sheet = book->addSheet(id);
        // A sheet that cannot be added still counts its progress step, so the bar reaches the
        // total set above.
        if (!sheet) {
            ExportWorkbook::stepProgress();
            continue;
        }
        sheet->setCol(0, 0, 30);
        sheet->setCol(1, 1, 20);
        sheet->setCol(2, 2, 60);
        sheet->setMerge(0, 0, 0, 2);
        sheet->writeStr(0, 0, QStringLiteral("Surface Water Flow"), formats.title);
        sheet->writeStr(1, 0, QStringLiteral("Time Range"));
        sheet->writeStr(1, 1, SWStationExportBook::periodText(start, end));
        const SWStationData station = data->m_Stations.value(id);
        // Rows 1 up to blockEnd-1, the time range included, have their value spread over columns 1
        // and 2. Row blockEnd spans all three columns, and the table header follows on the next
        // row.
        const int blockEnd = SWStationExportBook::writeStationBlock(sheet, id, station, formats);
        for (int row = 1; row < blockEnd; ++row)
            sheet->setMerge(row, row, 1, 2);
        sheet->setMerge(blockEnd, blockEnd, 0, 2);
        const int header = blockEnd + 1;
        sheet->writeStr(header, 0, QStringLiteral("Date/Time"), formats.header);
        if (m_FlowType == 1 || m_FlowType == 2)
            sheet->writeStr(header, 1, QStringLiteral("Flow %1").arg(unitLabel), formats.header);
        sheet->writeStr(header, 2, QStringLiteral("Measurement Type"), formats.header);

        // A unit pair the conversion table lacks gives no factor: the flow cells stay empty.
        std::optional<double> factor = 1.0;
        // Other flow types keep the factor 1.0.
        if (m_FlowType == 1)
            factor = station.GetFlowUnitFactor();
        else if (m_FlowType == 2)
            factor = station.GetEffluentUnitFactor();
        int row = header + 1;
        if (const DBSWFlowData* flows = data->GetFlowData(id)) {
            for (const FlowRecord* record : flows->m_Records) {
                // Dubious records and records of the other flow type are skipped.
                if (record->IsDubious != 0 || record->FlowTypeID != m_FlowType)
                    continue;
                // The stored time is in milliseconds, and it is divided by 1000 to get the seconds
                // secondsToDateTime takes.
                const QDateTime t = XUtility::secondsToDateTime(record->MeasurementDateTime / 1000.0);
                if (t < first || t > last)
                    continue;
                sheet->writeNum(row, 0, ExportWorkbook::serialOf(record->MeasurementDateTime, true),
                                formats.dateTime);
                // When there is no factor, the flow cell stays blank, but the date and type of the
                // record are still written.
                if (const std::optional<double> flow = UnitFactor::convert(record->FlowValue, factor))
                    sheet->writeNum(row, 1, *flow);
                // Measurement types are looked up by their id as text. Without app data or a known
                // id, the type is passed to textOrNA as an empty string.
                const QString type = g_AppData ? g_AppData->m_DBFlowMeasurementTypeList.m_IDToName.value(
                                                     QString::number(record->MeasurementTypeID))
                                               : QString();
                sheet->writeStr(row, 2, ExportWorkbook::textOrNA(type));
                ++row;
            }
        }
        if (row == header + 1)
            sheet->writeStr(row, 0, QStringLiteral("no data"));
        ExportWorkbook::stepProgress();
    }

    const bool saved = ExportWorkbook::saveWorkbook(*book, fileName);
    XUtility::restoreCursor(cursorSet);
    ExportWorkbook::reportSave(saved, *book, fileName, cbDisplayResult->isChecked(), this);
    // The result is true whether or not the save succeeded, because true means a book was made;
    // reportSave tells the user of a failed save, and the period is still stored.
    return true;
}

void XFlowReportDialog::Cancel_Clicked()
{
    reject();
}

void XFlowReportDialog::Date1Changed(const QDate& date)
{
    // Each date edit bounds the other, so the start can never be after the end.
    dateEdit2->setMinimumDate(date);
}

void XFlowReportDialog::Date2Changed(const QDate& date)
{
    dateEdit1->setMaximumDate(date);
}

void XFlowReportDialog::languageChange()
{
    retranslateUi(this);
}
