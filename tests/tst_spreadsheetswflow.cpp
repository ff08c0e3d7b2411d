// The flow export of a station collection: the dialog's title and period, the workbook of stream
// flow or effluent values of the exported stations, read back from the saved file (the XML parts
// for .xlsx, FreeXL for .xls), and the options it remembers.
#include "support/PromptRecorder.h"
#include "support/RecordingProgressBar.h"
#include "support/StationTestService.h"
#include "support/UrlRecorder.h"
#include "support/XlsxReadBack.h"
#include "support/Screenshot.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "layers/surfacewater/XFlowReportDialog.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "service/DBSWFlowData.h"

#include <QTemporaryDir>
#include <QTest>

#include <freexl.h>

#include <memory>

namespace {

// Converts a local date and time to milliseconds counted from midnight of 1 January 1900, the form
// swFlow stores in MeasurementDateTime; for example, 1900-01-02 00:00 gives 86400000.
double swFlowMs(const QDateTime& at)
{
    return QDateTime(QDate(1900, 1, 1), QTime(0, 0)).secsTo(at) * 1000.0;
}

// Days since the spreadsheet's day 0, with the time of day as the fraction.
QString swFlowSerial(const QDateTime& at)
{
    // Counts whole days from 1899-12-30 and adds the time of day as a fraction of 86400000 ms, so
    // 1900-01-01 12:00 gives 2 + 0.5 = 2.5 and the text "n:2.5". The 'g' form with twelve
    // significant digits and the "n:" prefix give the same text as the read-back numeric cells the
    // tests compare against.
    const double serial = QDate(1899, 12, 30).daysTo(at.date()) + at.time().msecsSinceStartOfDay() / 86400000.0;
    return QStringLiteral("n:") + QString::number(serial, 'g', 12);
}

// Builds a heap record that callers place in a DBSWFlowData's m_Records. By default it is not
// dubious and has measurement type 1, which initTestCase names "Measured".
FlowRecord* swFlow(int type, const QDateTime& at, double value, int dubious = 0, int measurementType = 1)
{
    auto* record = new FlowRecord;
    record->FlowTypeID = type;
    record->MeasurementDateTime = swFlowMs(at);
    record->FlowValue = value;
    record->IsDubious = dubious;
    record->MeasurementTypeID = measurementType;
    return record;
}

// Gives every station county 4 and group 2, which the workbook tests expect to read back as
// "Butte, CA" and "Feather River", and type 9, which reads back as an empty cell.
SWStationData swFlowStation(int id, bool selected, bool displayed, const QString& name)
{
    SWStationData station;
    station.SWStationID = id;
    station.Selected = selected;
    station.Displayed = displayed;
    station.Name = name;
    station.CountyID = 4;
    station.StationGroupID = 2;
    station.StationTypeID = 9;     // no name in the type list
    station.FlowUnitID = 81;       // m^3/sec, shown in cfs
    station.EffluentUnitID = 19;
    return station;
}

} // namespace

// Each slot starts from the station collection that init builds afresh. Exported files go into
// m_Files, a temporary folder shared by all slots.
class TestSpreadsheetSWFlow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void initialize_data();
    void initialize();
    void streamFlowWorkbook();
    void effluentWorkbook_data();
    void effluentWorkbook();
    void binaryBook();
    void cancelAndRemembered();
    void dialogScreenshot();

private:
    // Returns an initialized dialog bound to m_Item, without showing it.
    std::unique_ptr<XFlowReportDialog> dialog(int flowType);
    // Runs one export to name inside m_Files and returns that path, or an empty string if the
    // dialog was not accepted or showed any message.
    QString exportTo(int flowType, const QString& name, RecordingProgressBar* progress = nullptr);

    StationTestService m_Service;
    QTemporaryDir m_Files;
    // Deleted and cleared in cleanup, whereas m_Data is only cleared, not deleted.
    XSWStationItem* m_Item = nullptr;
    ZSWStationData* m_Data = nullptr;
};

void TestSpreadsheetSWFlow::initTestCase()
{
    QString error;
    // The service is started once for all slots, and its error text becomes the failure message.
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    GAppData& app = *m_Service.app;
    // cancelAndRemembered expects this name as the title of the critical message shown when a save
    // cannot be written.
    app.m_ApplicationName = QStringLiteral("Quorvel Explorer");
    // Measurement types 1 and 2 get names here, so a record of type 7 finds no name and is written
    // as "N/A".
    WellTestService::fillList(app.m_DBFlowMeasurementTypeList, { "1", "2" }, { "Measured", "Estimated" });
    // 1 m^3/sec = 35.3147 cfs; the effluent unit of station "9" has no pair.
    app.m_DBUnitConversionTable.m_Factors.insert(qMakePair(81, 16), 35.3147);
}

void TestSpreadsheetSWFlow::init()
{
    m_Service.signIn({});
    // Makes station "9" the picked station, which is exported even though it is not selected.
    m_Service.app->m_SelectedFeatureID = QStringLiteral("9");
    // Leaves no progress bar installed unless exportTo sets one for the length of a single export.
    m_Service.app->m_ProgressBar = nullptr;
    m_Item = new XSWStationItem(nullptr, nullptr, QStringLiteral("stations"));
    m_Data = new ZSWStationData;
    // Points both the collection and the item's own data at one object, so the dialog reads the
    // stations and the remembered options from m_Data.
    m_Item->m_CollectionData = m_Data;
    m_Item->m_Data = m_Data;
    // "10" selected; "9" picked but not selected, its flow units without a pair; "11"
    // and "13" selected but hidden; "12" neither selected nor picked.
    m_Data->m_Stations.insert(QStringLiteral("10"), swFlowStation(10, true, true, QStringLiteral("Mühlbach")));
    SWStationData picked = swFlowStation(9, false, true, QString());
    // Unit IDs 99 and 77 have no entry in the conversion table, so this station's value cells stay
    // empty in every export.
    picked.FlowUnitID = 99;
    picked.EffluentUnitID = 77;
    picked.CountyID = 0;
    m_Data->m_Stations.insert(QStringLiteral("9"), picked);
    m_Data->m_Stations.insert(QStringLiteral("11"), swFlowStation(11, true, false, QStringLiteral("Hidden")));
    m_Data->m_Stations.insert(QStringLiteral("12"), swFlowStation(12, false, true, QStringLiteral("Other")));
    m_Data->m_Stations.insert(QStringLiteral("13"), swFlowStation(13, true, false, QStringLiteral("Hidden too")));
    // Uses the keys in the collection's own order; the sheet-order check expects this to place
    // "10" before "9".
    m_Data->m_StationIDs = m_Data->m_Stations.keys();
    // The flow chart runs from 2031-01-01 to 2031-06-30 and the effluent chart from 2030-02-03 to
    // 2030-04-05. When nothing is stored, initialize expects each range to become the dialog's
    // period for its flow type.
    m_Data->m_FlowChartOptions.m_X0 = XUtility::dateTimeToSeconds(QDateTime(QDate(2031, 1, 1), QTime(0, 0)));
    m_Data->m_FlowChartOptions.m_X1 = XUtility::dateTimeToSeconds(QDateTime(QDate(2031, 6, 30), QTime(0, 0)));
    m_Data->m_EffluentChartOptions.m_X0 = XUtility::dateTimeToSeconds(QDateTime(QDate(2030, 2, 3), QTime(0, 0)));
    m_Data->m_EffluentChartOptions.m_X1 = XUtility::dateTimeToSeconds(QDateTime(QDate(2030, 4, 5), QTime(0, 0)));

    // The three arguments repeat the station's ID, FlowUnitID and EffluentUnitID set above. Of the
    // six records, the stream-flow sheet expects rows only for 2.0 and 5.0: 1.0 comes before the
    // start, 3.0 is dubious, 4.5 is type 2, and 6.0 at 10:00 falls after 00:00 of the end date.
    auto* flows = new DBSWFlowData(10, 81, 19);
    flows->m_Records = {
        swFlow(1, QDateTime(QDate(2030, 12, 31), QTime(23, 0)), 1.0),        // before the start
        swFlow(1, QDateTime(QDate(2031, 1, 1), QTime(0, 0)), 2.0),           // the start
        swFlow(1, QDateTime(QDate(2031, 3, 5), QTime(9, 30)), 3.0, 1),       // dubious
        swFlow(2, QDateTime(QDate(2031, 3, 5), QTime(9, 30)), 4.5, 0, 2),    // effluent
        swFlow(1, QDateTime(QDate(2031, 6, 30), QTime(0, 0)), 5.0, 0, 7),    // 00:00 of the end date
        swFlow(1, QDateTime(QDate(2031, 6, 30), QTime(10, 0)), 6.0),         // later that day
    };
    // The cache is keyed by the station's ID text, the same keys used in m_Stations.
    m_Data->m_FlowDataCache.insert(QStringLiteral("10"), flows);
    auto* pickedFlows = new DBSWFlowData(9, 99, 77);
    pickedFlows->m_Records = { swFlow(1, QDateTime(QDate(2031, 2, 1), QTime(12, 0)), 8.0),
        swFlow(2, QDateTime(QDate(2031, 2, 1), QTime(12, 0)), 9.0) };
    m_Data->m_FlowDataCache.insert(QStringLiteral("9"), pickedFlows);
    // Station "12" gets an empty record list; it is neither selected nor picked, so it never gets
    // a sheet.
    m_Data->m_FlowDataCache.insert(QStringLiteral("12"), new DBSWFlowData(12, 81, 19));
}

void TestSpreadsheetSWFlow::cleanup()
{
    delete m_Item;
    m_Item = nullptr;
    m_Data = nullptr;
}

std::unique_ptr<XFlowReportDialog> TestSpreadsheetSWFlow::dialog(int flowType)
{
    // m_StationItem must be set before initialize, because initialize reads the chart ranges and
    // the remembered options through it.
    auto d = std::make_unique<XFlowReportDialog>(nullptr, Qt::WindowFlags());
    d->m_StationItem = m_Item;
    d->initialize(flowType);
    return d;
}

QString TestSpreadsheetSWFlow::exportTo(int flowType, const QString& name, RecordingProgressBar* progress)
{
    PromptRecorder prompts;
    const QString file = m_Files.filePath(name);
    // Queues the path so that the file prompt answers with it. With nothing queued, the prompt
    // counts as cancelled, as in cancelAndRemembered.
    prompts.fileAnswers.enqueue(file);
    m_Service.app->m_ProgressBar = progress;
    auto d = dialog(flowType);
    // Unchecked so the export does not open the saved file.
    d->cbDisplayResult->setChecked(false);
    d->CreateReportClicked();
    // Cleared straight after the export so that later slots do not report to a progress bar that
    // has gone out of scope.
    m_Service.app->m_ProgressBar = nullptr;
    // A failed save still accepts the dialog but records a critical message, so messages must be
    // checked as well as the result.
    if (d->result() != QDialog::Accepted || !prompts.messages.isEmpty())
        return QString();
    return file;
}

void TestSpreadsheetSWFlow::initialize_data()
{
    QTest::addColumn<int>("flowType");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<bool>("view");

    // Type 3 is not supported, so the dialog keeps the title set on the form but still takes the
    // effluent chart's range. With stored options, both the dates and the unchecked view box come
    // from m_FlowReportData.
    QTest::newRow("stream flow: the chart's range") << 1 << false << "Export Stream Flow Data" << QDate(2031, 1, 1)
                                                    << QDate(2031, 6, 30) << true;
    QTest::newRow("effluent: its chart's range") << 2 << false << "Export Effluent/Water Supply Data"
                                                 << QDate(2030, 2, 3) << QDate(2030, 4, 5) << true;
    QTest::newRow("stored options win") << 2 << true << "Export Effluent/Water Supply Data" << QDate(2024, 7, 8)
                                        << QDate(2025, 1, 2) << false;
    QTest::newRow("unsupported type keeps the form's title")
        << 3 << false << "Export Surface Water Flow Data" << QDate(2030, 2, 3) << QDate(2030, 4, 5) << true;
}

void TestSpreadsheetSWFlow::initialize()
{
    QFETCH(int, flowType);
    QFETCH(bool, stored);
    QFETCH(QString, title);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(bool, view);

    // Written before the dialog is built; m_OpenExportedFile 0 is what leaves the view box
    // unchecked.
    if (stored) {
        SurfaceWaterReportData& saved = m_Data->m_FlowReportData;
        saved.m_Initialized = 1;
        saved.m_StartTime = XUtility::dateTimeToSeconds(QDateTime(start, QTime(0, 0)));
        saved.m_EndTime = XUtility::dateTimeToSeconds(QDateTime(end, QTime(0, 0)));
        saved.m_OpenExportedFile = 0;
    }
    PromptRecorder prompts;
    auto d = dialog(flowType);
    QCOMPARE(d->windowTitle(), title);
    QCOMPARE(d->dateEdit1->date(), start);
    QCOMPARE(d->dateEdit2->date(), end);
    QCOMPARE(d->cbDisplayResult->isChecked(), view);
    // Only the unsupported type shows a prompt, and that prompt carries the title "Error".
    QCOMPARE(prompts.texts(), flowType == 3 ? QStringList { "FlowType 3 is not supported!" } : QStringList());
    if (flowType == 3)
        QCOMPARE(prompts.messages.first().title, QStringLiteral("Error"));
}

void TestSpreadsheetSWFlow::streamFlowWorkbook()
{
    RecordingProgressBar progress;
    const QString file = exportTo(1, QStringLiteral("flow.xlsx"), &progress);
    QVERIFY(!file.isEmpty());
    // The "Stations" sheet and the two exported stations, the picked one included (not the three
    // selected ones).
    QCOMPARE(progress.message(), QStringLiteral("Exporting Data..."));
    // Three steps: the "Stations" sheet plus the two exported stations, "10" and "9".
    QCOMPARE(progress.firstBar.value(0), QStringLiteral("0/3"));
    QCOMPARE(progress.firstSteps, 3);

    XlsxReadBack book;
    QVERIFY(book.open(file));
    // Key order of the ID texts: "10" before "9"; hidden "11", "13" and unpicked "12" are left out.
    QCOMPARE(book.sheetNames(), QStringList({ "Stations", "10", "9" }));
    QCOMPARE(book.row(0, 0), QStringList({ "t:Station ID", "t:Station Name", "t:County", "t:Station Group",
                                           "t:Station Type", "t:Latitude", "t:Longitude" }));
    // The Station Type cell is empty because type 9 has no name, and latitude and longitude are
    // never set, so both are 0.
    QCOMPARE(book.row(0, 1), QStringList({ "t:10", "t:Mühlbach", "t:Butte, CA", "t:Feather River", "", "n:0", "n:0" }));
    // On the overview sheet, station "9" leaves its empty name and county 0 blank, while its own
    // sheet shows "N/A" for both.
    QCOMPARE(book.row(0, 2), QStringList({ "t:9", "", "", "t:Feather River", "", "n:0", "n:0" }));
    QCOMPARE(book.rows(0).size(), 3);
    QCOMPARE(book.columnWidth(0, 10), 20.0);
    QCOMPARE(book.styleSummary(book.cell(0, 0, 0).style), QStringLiteral("bold fill13 border h:center v:center wrap"));

    const int s10 = book.sheetIndex(QStringLiteral("10"));
    // The period is written as mm/dd/yyyy text. The values are 2 × 35.3147 = 70.6294 and 5 ×
    // 35.3147 = 176.5735 cfs.
    const QList<QStringList> block = {
        { "t:Surface Water Flow" },
        { "t:Time Range", "t:01/01/2031 to 06/30/2031" },
        { "t:Station ID:", "t:10" },
        { "t:Station Name:", "t:Mühlbach" },
        { "t:County:", "t:Butte, CA" },
        { "t:Station Group:", "t:Feather River" },
        { "t:Station Type:" },
        {},
        { "t:Date/Time", "t:Flow [cfs]", "t:Measurement Type" },
        // 2 m^3/sec and 5 m^3/sec in cfs; type 7 has no name.
        { swFlowSerial(QDateTime(QDate(2031, 1, 1), QTime(0, 0))), "n:70.6294", "t:Measured" },
        { swFlowSerial(QDateTime(QDate(2031, 6, 30), QTime(0, 0))), "n:176.5735", "t:N/A" },
    };
    for (int r = 0; r < block.size(); ++r)
        QCOMPARE(book.row(s10, r), block.at(r));
    // The count is one less than the eleven rows compared above, matching the blank eighth row.
    QCOMPARE(book.rows(s10).size(), block.size() - 1);
    // Columns A to C are merged for the title and the blank row; for each label row, only the
    // value cells B to C are merged.
    QCOMPARE(book.merges(s10), QStringList({ "A1:C1", "B2:C2", "B3:C3", "B4:C4", "B5:C5", "B6:C6", "B7:C7", "A8:C8" }));
    QCOMPARE(book.columnWidth(s10, 0), 30.0);
    QCOMPARE(book.columnWidth(s10, 1), 20.0);
    QCOMPARE(book.columnWidth(s10, 2), 60.0);
    QCOMPARE(book.styleSummary(book.cell(s10, 0, 0).style), QStringLiteral("bold fill32 h:left"));
    QCOMPARE(book.styleSummary(book.cell(s10, 2, 1).style), QStringLiteral("h:left"));
    // The first data row's date cell is stored as a serial number in this format, and swFlowSerial
    // gives the same number.
    QCOMPARE(book.styleSummary(book.cell(s10, 9, 0).style), QStringLiteral("numFmt:mm/dd/yyyy hh:mm:ss"));

    // The picked station: no name, county "N/A", and its unit pair missing: the flow cell stays empty.
    const int s9 = book.sheetIndex(QStringLiteral("9"));
    QCOMPARE(book.row(s9, 3), QStringList({ "t:Station Name:", "t:N/A" }));
    QCOMPARE(book.row(s9, 4), QStringList({ "t:County:", "t:N/A" }));
    // Only the 2031-02-01 type-1 record falls in the period. Unit 99 has no conversion pair, so
    // the value cell is empty, and the type-2 record is not written to the stream-flow sheet.
    QCOMPARE(book.row(s9, 9), QStringList({ swFlowSerial(QDateTime(QDate(2031, 2, 1), QTime(12, 0))), "",
                                            "t:Measured" }));
    // Nine rows: the seven label rows, the header and the single data row, with the blank row not
    // counted.
    QCOMPARE(book.rows(s9).size(), 9);
}

void TestSpreadsheetSWFlow::effluentWorkbook_data()
{
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QStringList>("row");

    const QString at = swFlowSerial(QDateTime(QDate(2031, 3, 5), QTime(9, 30)));
    // Under unit system 1, the 4.5 record is written unchanged.
    QTest::newRow("unit system 1: MGD") << 1 << "t:Flow [MGD]" << QStringList { at, "n:4.5", "t:Estimated" };
    // No m^3/sec pair of MGD is listed: the value cell stays empty.
    QTest::newRow("unit system 2: m^3/sec") << 2 << "t:Flow [m^3/sec]" << QStringList { at, "", "t:Estimated" };
}

void TestSpreadsheetSWFlow::effluentWorkbook()
{
    QFETCH(int, unitSystem);
    QFETCH(QString, header);
    QFETCH(QStringList, row);

    // The current user's unit system chooses the unit in the value header and whether a conversion
    // pair exists.
    g_CurrentUser->m_UnitSystemID = unitSystem;
    m_Data->m_FlowReportData.m_Initialized = 1;
    // The remembered period is set to the flow chart's 2031 range because the effluent chart's
    // 2030 range would leave out the effluent record dated 2031-03-05.
    m_Data->m_FlowReportData.m_StartTime = m_Data->m_FlowChartOptions.m_X0;
    m_Data->m_FlowReportData.m_EndTime = m_Data->m_FlowChartOptions.m_X1;
    const QString file = exportTo(2, QStringLiteral("effluent%1.xlsx").arg(unitSystem));
    QVERIFY(!file.isEmpty());
    XlsxReadBack book;
    QVERIFY(book.open(file));
    const int s10 = book.sheetIndex(QStringLiteral("10"));
    QCOMPARE(book.row(s10, 0), QStringList({ "t:Surface Water Flow" }));
    QCOMPARE(book.row(s10, 8).value(1), header);
    QCOMPARE(book.row(s10, 9), row);
    // Only the single type-2 record of station "10" appears, with measurement type 2, "Estimated".
    QCOMPARE(book.rows(s10).size(), 9);
    // The picked station's effluent unit has no pair either way.
    QCOMPARE(book.row(book.sheetIndex(QStringLiteral("9")), 9).value(1), QString());
}

void TestSpreadsheetSWFlow::binaryBook()
{
    // Even with the extension in upper case, the export writes the binary format that FreeXL
    // opens. No progress bar is passed here.
    const QString file = exportTo(1, QStringLiteral("flow.XLS"));
    QVERIFY(!file.isEmpty());
    const void* handle = nullptr;
    const QByteArray path = QFile::encodeName(file);
    QCOMPARE(freexl_open(path.constData(), &handle), FREEXL_OK);
    unsigned int count = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count);
    QCOMPARE(count, 3u);
    // Sheet 1 is station "10", after the "Stations" sheet at index 0. The cell calls take the row
    // first and then the column.
    QCOMPARE(freexl_select_active_worksheet(handle, 1), FREEXL_OK);
    FreeXL_CellValue cell;
    QCOMPARE(freexl_get_cell_value(handle, 9, 0, &cell), FREEXL_OK);
    QVERIFY(cell.type == FREEXL_CELL_DATETIME || cell.type == FREEXL_CELL_DATE);
    QVERIFY(QString::fromUtf8(cell.value.text_value).startsWith(QStringLiteral("2031-01-01")));
    QCOMPARE(freexl_get_cell_value(handle, 10, 1, &cell), FREEXL_OK);
    QCOMPARE(cell.type, FREEXL_CELL_DOUBLE);
    QCOMPARE(cell.value.double_value, 176.5735);
    QCOMPARE(freexl_get_cell_value(handle, 3, 1, &cell), FREEXL_OK);
    QCOMPARE(QString::fromUtf8(cell.value.text_value), QStringLiteral("Mühlbach"));
    // Sheet 2 is station "9", whose unconverted flow cell reads back as a null cell.
    freexl_select_active_worksheet(handle, 2);
    QCOMPARE(freexl_get_cell_value(handle, 9, 1, &cell), FREEXL_OK);
    QCOMPARE(cell.type, FREEXL_CELL_NULL);
    freexl_close(handle);
}

void TestSpreadsheetSWFlow::cancelAndRemembered()
{
    {
        // A cancelled file dialog still remembers the period and closes the dialog.
        PromptRecorder prompts;
        auto d = dialog(1);
        d->dateEdit1->setDate(QDate(2029, 5, 6));
        d->cbDisplayResult->setChecked(false);
        // No file answer is queued, so the file prompt is cancelled, yet the dialog still closes
        // as accepted.
        d->CreateReportClicked();
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(prompts.fileRequests.size(), 1);
    }
    const SurfaceWaterReportData& saved = m_Data->m_FlowReportData;
    QCOMPARE(saved.m_Initialized, 1);
    QCOMPARE(saved.m_OpenExportedFile, 0);
    QCOMPARE(saved.m_StartTime, XUtility::dateTimeToSeconds(QDateTime(QDate(2029, 5, 6), QTime(0, 0))));
    // Reopening, for either flow type, starts from them.
    auto again = dialog(2);
    QCOMPARE(again->dateEdit1->date(), QDate(2029, 5, 6));
    QCOMPARE(again->dateEdit2->date(), QDate(2031, 6, 30));
    QVERIFY(!again->cbDisplayResult->isChecked());

    // A save that fails is reported with the book's reason; the options are still remembered.
    PromptRecorder prompts;
    // The folder does not exist, so writing the workbook there fails.
    prompts.fileAnswers.enqueue(m_Files.filePath(QStringLiteral("missing/folder/flow.xlsx")));
    again->dateEdit1->setDate(QDate(2020, 1, 1));
    again->CreateReportClicked();
    QCOMPARE(again->result(), int(QDialog::Accepted));
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Critical);
    QCOMPARE(prompts.messages.first().title, QStringLiteral("Quorvel Explorer"));
    QVERIFY(!prompts.messages.first().text.isEmpty());
    // The new start date was stored even though the save failed.
    QCOMPARE(saved.m_StartTime, XUtility::dateTimeToSeconds(QDateTime(QDate(2020, 1, 1), QTime(0, 0))));
}

void TestSpreadsheetSWFlow::dialogScreenshot()
{
    auto d = dialog(1);
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    // Cancel, not save, is the default button, so pressing Enter does not start an export.
    QVERIFY(d->buttonCancel->isDefault());
    QVERIFY(!d->buttonSaveReport->isDefault());
    saveScreenshot(d, QStringLiteral("flow-report-dialog.png"));
}

QTEST_MAIN(TestSpreadsheetSWFlow)
#include "tst_spreadsheetswflow.moc"
