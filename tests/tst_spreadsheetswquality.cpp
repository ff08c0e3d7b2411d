// The surface-water quality export of a station collection: the dialog's state from the
// collection's saved choices, the analyte groups and the Custom switch, the analyte limit, the
// query the local data service receives and the workbook written from its results, read back
// from the saved file.
#include "support/PromptRecorder.h"
#include "support/QualityExportBed.h"
#include "support/RecordingProgressBar.h"
#include "support/SqliteFile.h"
#include "support/StationTestService.h"
#include "support/UrlRecorder.h"
#include "support/XlsxReadBack.h"
#include "support/Screenshot.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "layers/surfacewater/SWQualitySheet.h"
#include "layers/surfacewater/XSWQReportDialog.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "service/DBAnalyteGroup.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Converts a date-time to a spreadsheet serial number the way XlsxReadBack reports numeric cells,
// as "n:" plus the value. Whole days count from 30 December 1899 and the time of day is added as a
// fraction of 86,400,000 ms. Midnight on 1 January 2031 gives n:47849, and 09:30 adds 34,200,000 /
// 86,400,000 ≈ 0.395833. Formatting with 'g' and 12 significant digits lets a midnight value print
// with no decimals.
QString swqSerial(const QDateTime& at)
{
    const double serial = QDate(1899, 12, 30).daysTo(at.date()) + at.time().msecsSinceStartOfDay() / 86400000.0;
    return QStringLiteral("n:") + QString::number(serial, 'g', 12);
}

// Builds a displayed station with fixed county, group and type ids. The header rows in
// workbookAndQuery expect these ids to resolve to "Sutter, CA", "N/A" and "Reservoir" through the
// fixture lists.
SWStationData swqStation(int id, bool selected, const QString& name)
{
    SWStationData station;
    station.SWStationID = id;
    station.Selected = selected;
    station.Displayed = true;
    station.Name = name;
    station.CountyID = 51;
    station.StationGroupID = 0;
    station.StationTypeID = 3;
    return station;
}

} // namespace

// Each slot drives a real XSWQReportDialog against the shared test service. Export tests check the
// statements the service received and the workbook read back from disk.
class TestSpreadsheetSWQuality : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void initializeFromRecord_data();
    void initializeFromRecord();
    void customSwitch_data();
    void customSwitch();
    void workbookAndQuery();
    void chosenMethodOnly();
    void analyteWithoutIdIsSkipped();
    void analyteLimit_data();
    void analyteLimit();
    void rememberedAndRestored();
    void dialogScreenshot();

private:
    // Builds a dialog bound to the current station item, with the given analyte ids in table order
    // and the given measurement method id.
    std::unique_ptr<XSWQReportDialog> dialog(const QStringList& ids, const QString& method = "0");
    // Renders the analyte table's first column as strings, so whole tables can be compared at
    // once.
    QStringList tableRows(const XSWQReportDialog& d) const;
    void fillAnalytes(int count);

    // Started once in initTestCase and shared by every test. Per-test state is reset in init.
    StationTestService m_Service;
    // Holds the exported workbooks. Each test writes to its own file name, so a leftover file
    // cannot satisfy a later read-back.
    QTemporaryDir m_Files;
    XSWStationItem* m_Item = nullptr;
    // Points at the same collection data given to m_Item in init. cleanup only clears this
    // pointer; it deletes just the item.
    ZSWStationData* m_Data = nullptr;
};

// Runs once per test run. The lists and the two stations with their 2031 samples stay in the
// service's database for every test.
void TestSpreadsheetSWQuality::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    GAppData& app = *m_Service.app;
    QualityExportBed::fillLists(app);
    // Method ids 0, 1 and 2 show as All, Laboratory and Field. The tests read these names from
    // cbMeasurementMethod and the workbook's method column.
    WellTestService::fillList(app.m_MeasurementMethodList, { "0", "1", "2" }, { "All", "Laboratory", "Field" });

    // Two public stations of their own, and their samples in 2031, apart from the demo data.
    QVERIFY(SqliteFile::exec(m_Service.valley(), QStringLiteral(
        "INSERT INTO SWStation (SWStationID, [Name]) VALUES (9001, 'North'), (9002, 'South');")
        + QualityExportBed::samplesSql({ QStringLiteral("SWSample (ID, SWStationID"),
                                         QStringLiteral("SWSampleResult (ID, SWSampleID"),
                                         QStringLiteral("1.23456") })));
}

// Runs before each test and each data row. It signs in again, clears the picked feature and the
// progress bar, and empties the analyte groups, so groups exist only where a test calls
// m_DBAnalyteGroup.run().
void TestSpreadsheetSWQuality::init()
{
    GAppData& app = *m_Service.app;
    m_Service.signIn({});
    app.m_SelectedFeatureID.clear();
    app.m_ProgressBar = nullptr;
    QualityExportBed::clearAnalyteGroups(app);
    // Restores the five fixture analytes, because analyteLimit replaces the list with made-up
    // ones.
    fillAnalytes(0);

    m_Item = new XSWStationItem(nullptr, nullptr, QStringLiteral("stations"));
    m_Data = new ZSWStationData;
    m_Item->m_CollectionData = m_Data;
    m_Item->m_Data = m_Data;
    // Cleared before the dialog is built, so initializeFromRecord can check that merely opening
    // the dialog leaves the application unmodified.
    app.m_Modified = false;
    // Only 9001 is selected; 9002 is displayed but not selected. workbookAndQuery relies on this
    // to show that a picked station is handled differently from a selected one.
    m_Data->m_Stations.insert(QStringLiteral("9001"), swqStation(9001, true, QStringLiteral("North")));
    m_Data->m_Stations.insert(QStringLiteral("9002"), swqStation(9002, false, QStringLiteral("South")));
    m_Data->m_StationIDs = m_Data->m_Stations.keys();
    chartOptions& chart = m_Data->m_WaterParameterChartOptions;
    // This chart window is the time range an export uses when the dialog is not filled from a
    // saved record. It is why workbookAndQuery's query and Time Range row read 01/01/2031 to
    // 06/30/2031.
    chart.m_X0 = XUtility::dateTimeToSeconds(QDateTime(QDate(2031, 1, 1), QTime(0, 0)));
    chart.m_X1 = XUtility::dateTimeToSeconds(QDateTime(QDate(2031, 6, 30), QTime(0, 0)));
}

// Deletes the item built in init and nulls both pointers, so no test sees a previous test's
// collection.
void TestSpreadsheetSWQuality::cleanup()
{
    delete m_Item;
    m_Item = nullptr;
    m_Data = nullptr;
}

// The five analytes of the fixture, or count made-up ones.
void TestSpreadsheetSWQuality::fillAnalytes(int count)
{
    // Zero means the fixture's own analytes rather than an empty list.
    if (count == 0) {
        QualityExportBed::fillAnalytes(*m_Service.app);
        return;
    }
    QStringList ids;
    QStringList names;
    // Ids and names start at 1000. For example, count 201 yields ids 1000 to 1200 named "Analyte
    // 1000" to "Analyte 1200".
    for (int i = 0; i < count; ++i) {
        ids << QString::number(1000 + i);
        names << QStringLiteral("Analyte %1").arg(1000 + i);
    }
    WellTestService::fillList(m_Service.app->m_DBAnalyteList, ids, names);
}

// Shared by the export tests. Callers that need other initialize arguments build the dialog
// themselves.
std::unique_ptr<XSWQReportDialog> TestSpreadsheetSWQuality::dialog(const QStringList& ids, const QString& method)
{
    auto d = std::make_unique<XSWQReportDialog>(nullptr, Qt::WindowFlags());
    d->m_StationItem = m_Item;
    d->initialize(0, 0, ids, method);
    return d;
}

// A row gets a leading "+" when its EditRole value is positive, meaning ticked, and the trimmed
// display name follows. A ticked Chloride row becomes "+Chloride"; a ticked row with no name
// becomes just "+".
QStringList TestSpreadsheetSWQuality::tableRows(const XSWQReportDialog& d) const
{
    QStringList rows;
    for (int row = 0; row < d.pTableWidget->rowCount(); ++row) {
        const QTableWidgetItem* item = d.pTableWidget->item(row, 0);
        rows << (item->data(Qt::EditRole).toInt() > 0 ? "+" : "") + item->data(Qt::DisplayRole).toString().trimmed();
    }
    return rows;
}

// The rows are defined in QualityExportBed so other quality-export tests can share them.
void TestSpreadsheetSWQuality::initializeFromRecord_data()
{
    QualityExportBed::savedChoiceRows();
}

// Fills the collection's saved record from the data row and checks that a no-argument initialize
// restores each choice into the dialog.
void TestSpreadsheetSWQuality::initializeFromRecord()
{
    QFETCH(int, saved);
    QFETCH(QStringList, names);
    QFETCH(QString, guid);
    QFETCH(int, selectedOnly);
    QFETCH(bool, groups);
    // Analyte groups are loaded only for rows that expect a group in the combo box.
    if (groups) {
        m_Service.app->m_DBAnalyteGroup.run();
        QVERIFY(m_Service.app->m_DBAnalyteGroup.m_Groups.contains(QualityExportBed::MajorIons));
    }
    SurfaceWaterReportData& record = m_Data->m_SWQReportData;
    record.m_Initialized = saved;
    record.m_StartTime = XUtility::dateTimeToSeconds(QDateTime(QDate(2020, 5, 1), QTime(0, 0)));
    record.m_EndTime = XUtility::dateTimeToSeconds(QDateTime(QDate(2021, 4, 30), QTime(0, 0)));
    // Set opposite to the saved flag, so the cbDisplayResult check below holds whether the box
    // came from the record or from the unsaved default.
    record.m_OpenExportedFile = saved ? 0 : 1;
    record.m_SelectedAnalyteIDs = names;
    record.m_AnalyteGroupGUID = guid;
    record.m_SelectedAnalytesOnly = selectedOnly;
    // The viewer's method, not the one of the last export.
    m_Data->m_WaterParameterChartOptions.m_ParameterID = QStringLiteral("2");

    XSWQReportDialog d(nullptr, Qt::WindowFlags());
    d.m_StationItem = m_Item;
    d.initialize();

    QTEST(tableRows(d), "rows");
    QFETCH(QString, group);
    // The group box is expected to stay hidden exactly when the row names no group.
    QCOMPARE(d.groupBox_2->isHidden(), group.isEmpty());
    if (!group.isEmpty())
        QCOMPARE(d.cbAnalyteGroup->currentText(), group);
    QTEST(d.groupDescrption->text(), "description");
    QCOMPARE(d.m_GUIDofAnalyteGroup, guid);
    QTEST(d.dateEdit1->date(), "start");
    QCOMPARE(d.windowTitle(), QStringLiteral("Export Surface Water Data"));
    QCOMPARE(d.cbDisplayResult->isChecked(), saved == 0);
    QCOMPARE(d.cbShowSelectedAnalytesOnly->isChecked(), selectedOnly != 0);
    QCOMPARE(d.cbMeasurementMethod->currentText(), QStringLiteral("Field"));
    // The save button is expected to be enabled only while at least one table row is ticked.
    QCOMPARE(d.buttonSaveReport->isEnabled(), tableRows(d).join(QString()).contains(QLatin1Char('+')));
    // Opening and initializing the dialog must not flag the application as modified.
    QVERIFY(!m_Service.app->m_Modified);
}

// Each row starts from the Major ions group and changes the ticks one way. It gives the table
// expected afterwards and whether export is then allowed.
void TestSpreadsheetSWQuality::customSwitch_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("exportable");

    QTest::newRow("select all") << "all" << QStringList({ "+Arsenic", "+Calcium", "+Chloride", "+Turbidity", "+pH" })
                                << true;
    QTest::newRow("clear") << "clear" << QStringList({ "Arsenic", "Calcium", "Chloride", "Turbidity", "pH" })
                           << false;
    QTest::newRow("one tick") << "tick" << QStringList({ "+Arsenic", "+Calcium", "+Chloride", "Turbidity", "pH" })
                              << true;
}

void TestSpreadsheetSWQuality::customSwitch()
{
    QFETCH(QString, action);
    QFETCH(QStringList, rows);
    QFETCH(bool, exportable);

    // Groups must be loaded before initialize, otherwise the group GUID passed in would match no
    // entry in the combo box.
    m_Service.app->m_DBAnalyteGroup.run();
    XSWQReportDialog d(nullptr, Qt::WindowFlags());
    d.m_StationItem = m_Item;
    d.initialize(0, 0, {}, "0", QualityExportBed::MajorIons);
    QCOMPARE(d.cbAnalyteGroup->currentText(), QStringLiteral("Major ions"));
    if (action == QLatin1String("all"))
        d.pbSelectAll->click();
    else if (action == QLatin1String("clear"))
        d.pbClear->click();
    else
        d.pTableWidget->item(0, 0)->setData(Qt::EditRole, 1);
    QCOMPARE(tableRows(d), rows);
    // The list is no longer the group's: the group box says "Custom", and the export stores the
    // analytes, not the group.
    QCOMPARE(d.cbAnalyteGroup->currentText(), QStringLiteral("Custom"));
    QCOMPARE(d.m_GUIDofAnalyteGroup, QStringLiteral("-1"));
    QCOMPARE(d.buttonSaveReport->isEnabled(), exportable);

    // Choosing the group again fills its members back in.
    d.cbAnalyteGroup->setCurrentIndex(d.cbAnalyteGroup->findText(QStringLiteral("Major ions")));
    d.analyteGroupChanged(QStringLiteral("Major ions"));
    // Only Calcium and Chloride, the group's members, end up ticked. Arsenic's manual tick is
    // dropped.
    QCOMPARE(tableRows(d), QStringList({ "Arsenic", "+Calcium", "+Chloride", "Turbidity", "pH" }));
    QCOMPARE(d.m_GUIDofAnalyteGroup, QualityExportBed::MajorIons);
    QCOMPARE(d.groupDescrption->text(), QStringLiteral("Cations and anions"));
    // Exporting is attempted only where something is ticked. The recorder has no queued file
    // answer, yet the group GUID must still be stored.
    if (exportable) {
        PromptRecorder prompts;
        d.CreateReportClicked();
        QCOMPARE(m_Data->m_SWQReportData.m_AnalyteGroupGUID, QualityExportBed::MajorIons);
    }
}

// Exports four analytes for the stations with the file opened afterwards. It checks the progress
// bar, the one results statement and the workbook's layout.
void TestSpreadsheetSWQuality::workbookAndQuery()
{
    PromptRecorder prompts;
    UrlRecorder urls;
    const QString file = m_Files.filePath(QStringLiteral("quality.xlsx"));
    prompts.fileAnswers.enqueue(file);
    RecordingProgressBar progress;
    m_Service.app->m_ProgressBar = &progress;
    // 9002 is displayed, not selected, but picked.
    m_Service.app->m_SelectedFeatureID = QStringLiteral("9002");
    auto d = dialog({ "12", "49", "15", "14" });
    d->cbDisplayResult->setChecked(true);
    d->CreateReportClicked();
    m_Service.app->m_ProgressBar = nullptr;
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(progress.message(), QStringLiteral("Exporting Data..."));
    // The progress bar is expected to report three steps, starting at "0/3".
    QCOMPARE(progress.firstBar.value(0), QStringLiteral("0/3"));
    QCOMPARE(progress.firstSteps, 3);
    // Checking cbDisplayResult makes the export open exactly the saved file.
    QCOMPARE(urls.urls, QList<QUrl>({ QUrl::fromLocalFile(file) }));

    // The statement as the service received it: analytes as numbers, in table order.
    const QString query = QStringLiteral(
        "DECLARE @t table (AnalyteId int)  INSERT INTO @t (AnalyteId) VALUES(12)  INSERT INTO @t (AnalyteId) "
        "VALUES(49)  INSERT INTO @t (AnalyteId) VALUES(15)  INSERT INTO @t (AnalyteId) VALUES(14)  SELECT "
        "sr.analyteid, sr.convertedresultvalue, sr.ConvertedDetectionLimit, sr.ResultQualifierID, s.ID as sampleid, "
        "sr.ID as sampleresultid, s.SampleDate, sr.MeasurementMethodID  FROM  [SWStation] as sws, [SWSample] as s, "
        "SWSampleResult as sr, @t  where  s.ID = sr.SWSampleID  and s.IsFieldDuplicate = 0 and sr.isDubious = 0 "
        "and sr.analyteid = [@t].AnalyteId  and sws.SWStationID = s.SWStationID  and sws.SWStationID = 9001 and ")
        + ZSWStationData::BuildSWStationAccessCondition()
        + QStringLiteral(" and s.SampleDate >= '01/01/2031' and s.SampleDate <= '06/30/2031' order by s.sampledate, "
                         "sr.analyteid");
    // The statement must reach the service exactly once. Station 9001's text is the one checked
    // here, not 9002's.
    QCOMPARE(m_Service.service.operationsReceiving(query).size(), 1);

    XlsxReadBack book;
    QVERIFY(book.open(file));
    QCOMPARE(book.sheetNames(), QStringList({ "Stations", "9001", "9002" }));
    // Row 1 of the Stations sheet, the first under the sheet's header row, describes 9001 with its
    // id, name, county and type. Its fourth cell is empty.
    QCOMPARE(book.row(0, 1), QStringList({ "t:9001", "t:North", "t:Sutter, CA", "", "t:Reservoir", "n:0", "n:0" }));
    const int s = book.sheetIndex(QStringLiteral("9001"));
    // Rows 0 to 8 are the sheet header, with row 8 blank. Row 9 names the columns in table order,
    // with units. Data rows follow sorted by date, one per date and method pair, so 5 March 09:30
    // splits into a Laboratory and a Field row. The 1.23456 result is written as 1.235.
    const QList<QStringList> expected = {
        { "t:Water Parameter" },
        { "t:Time Range", "t:01/01/2031 to 06/30/2031" },
        { "t:Station ID:", "t:9001" },
        { "t:Station Name:", "t:North" },
        { "t:Measurement Method:", "t:All" },
        { "t:County:", "t:Sutter, CA" },
        { "t:Station Group:", "t:N/A" },
        { "t:Station Type:", "t:Reservoir" },
        {},
        { "t:Sample Date", "t:Measurement Method", "t:Arsenic [ug/L]", "t:Chloride [mg/L]", "t:Turbidity [-]",
          "t:pH [pH]" },
        { swqSerial(QDateTime(QDate(2031, 1, 1), QTime(0, 0))), "t:Laboratory", "", "n:1.235" },
        { swqSerial(QDateTime(QDate(2031, 3, 5), QTime(9, 30))), "t:Laboratory", "t:Estimated value",
          "t:ND (< 0.5)" },
        { swqSerial(QDateTime(QDate(2031, 3, 5), QTime(9, 30))), "t:Field", "", "", "", "n:7.2" },
        { swqSerial(QDateTime(QDate(2031, 6, 30), QTime(0, 0))), "t:Field", "", "", "", "n:7" },
    };
    for (int r = 0; r < expected.size(); ++r)
        QCOMPARE(book.row(s, r), expected.at(r));
    // One less than the expected list, because the blank spacer row is not stored as a row.
    QCOMPARE(book.rows(s).size(), expected.size() - 1);
    QCOMPARE(book.merges(s), QStringList({ "A1:F1" }));
    QCOMPARE(book.columnWidth(s, 0), 30.0);
    QCOMPARE(book.columnWidth(s, 1), 20.0);
    QCOMPARE(book.columnWidth(s, 5), 20.0);
    // The sample date column holds serial numbers shown through a date-time number format.
    QCOMPARE(book.styleSummary(book.cell(s, 10, 0).style), QStringLiteral("numFmt:mm/dd/yyyy hh:mm:ss"));
    QCOMPARE(book.styleSummary(book.cell(s, 4, 1).style), QStringLiteral("h:left"));
    // A station without results keeps its header rows.
    QCOMPARE(book.rows(book.sheetIndex(QStringLiteral("9002"))).size(), 9);
}

// Method id 2 limits the export to Field results. The expected statement is rebuilt through
// SWQualitySheet::resultsQuery with the same choices.
void TestSpreadsheetSWQuality::chosenMethodOnly()
{
    PromptRecorder prompts;
    const QString file = m_Files.filePath(QStringLiteral("field.xlsx"));
    prompts.fileAnswers.enqueue(file);
    auto d = dialog({ "49", "14" }, "2");
    QCOMPARE(d->cbMeasurementMethod->currentText(), QStringLiteral("Field"));
    d->CreateReportClicked();
    SWQualitySheet::Choice choice;
    choice.analyteNames = QStringList({ "Chloride", "pH" });
    choice.methodID = QStringLiteral("2");
    choice.start = QDate(2031, 1, 1);
    choice.end = QDate(2031, 6, 30);
    const QString query = SWQualitySheet::resultsQuery(QStringLiteral("9001"), choice);
    // The method condition sits between the station join and the station id condition.
    QVERIFY(query.contains(QStringLiteral(" and sws.SWStationID = s.SWStationID  and sr.MeasurementMethodID = 2 and "
                                          "sws.SWStationID = 9001 and ")));
    QCOMPARE(m_Service.service.operationsReceiving(query).size(), 1);
    XlsxReadBack book;
    QVERIFY(book.open(file));
    const int s = book.sheetIndex(QStringLiteral("9001"));
    QCOMPARE(book.row(s, 4), QStringList({ "t:Measurement Method:", "t:Field" }));
    QCOMPARE(book.row(s, 10), QStringList({ swqSerial(QDateTime(QDate(2031, 3, 5), QTime(9, 30))), "t:Field", "",
                                            "n:7.2" }));
    QCOMPARE(book.row(s, 11), QStringList({ swqSerial(QDateTime(QDate(2031, 6, 30), QTime(0, 0))), "t:Field", "",
                                            "n:7" }));
    // Eight header rows, the column names and two Field rows, with the blank spacer not counted.
    QCOMPARE(book.rows(s).size(), 11);
}

void TestSpreadsheetSWQuality::analyteWithoutIdIsSkipped()
{
    // A remembered analyte the project no longer lists: its row has no name and no id.
    PromptRecorder prompts;
    const QString file = m_Files.filePath(QStringLiteral("unlisted.xlsx"));
    prompts.fileAnswers.enqueue(file);
    auto d = std::make_unique<XSWQReportDialog>(nullptr, Qt::WindowFlags());
    d->m_StationItem = m_Item;
    // The second id is empty, so the table gets a ticked row with no name next to Chloride.
    d->initialize(0, 1, { "49", "" }, "0");
    QCOMPARE(tableRows(*d), QStringList({ "+Chloride", "+" }));
    d->CreateReportClicked();
    // The unnamed row raises no prompt, and the export still writes the file.
    QVERIFY(prompts.messages.isEmpty());
    XlsxReadBack book;
    QVERIFY(book.open(file));
    const int s = book.sheetIndex(QStringLiteral("9001"));
    // The listed analyte still gets its results.
    QCOMPARE(book.row(s, 10), QStringList({ swqSerial(QDateTime(QDate(2031, 1, 1), QTime(0, 0))), "t:Laboratory",
                                            "n:1.235" }));
}

// The boundary is 200 ticked analytes: exactly 200 export and 201 are refused.
void TestSpreadsheetSWQuality::analyteLimit_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("refused");

    QTest::newRow("200 export") << 200 << false;
    QTest::newRow("201 warn") << 201 << true;
}

void TestSpreadsheetSWQuality::analyteLimit()
{
    QFETCH(int, count);
    QFETCH(bool, refused);

    fillAnalytes(count);
    PromptRecorder prompts;
    const QString file = m_Files.filePath(QStringLiteral("many%1.xlsx").arg(count));
    prompts.fileAnswers.enqueue(file);
    auto d = dialog({});
    d->pbSelectAll->click();
    d->CreateReportClicked();
    if (refused) {
        // The limit check comes before the file dialog and before the choices are saved. The
        // refused case therefore asks for no file, leaves the dialog unaccepted and the record
        // uninitialized.
        QCOMPARE(prompts.texts(), QStringList { "The number of selected analytes may not exceed 200." });
        QCOMPARE(prompts.messages.first().title, QStringLiteral("Quorvel Explorer"));
        QVERIFY(prompts.fileRequests.isEmpty());
        QCOMPARE(d->result(), 0);
        QCOMPARE(m_Data->m_SWQReportData.m_Initialized, 0);
        return;
    }
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(d->result(), int(QDialog::Accepted));
    XlsxReadBack book;
    QVERIFY(book.open(file));
    // The column-name row holds Sample Date and Measurement Method plus one column per analyte, so
    // 200 analytes give 202 cells.
    QCOMPARE(book.row(book.sheetIndex(QStringLiteral("9001")), 9).size(), 202);
}

// Exports once to save the choices, then checks that a fresh dialog restores them from the record.
void TestSpreadsheetSWQuality::rememberedAndRestored()
{
    m_Service.app->m_DBAnalyteGroup.run();
    {
        PromptRecorder prompts;
        auto d = dialog({ "49", "14" }, "1");
        d->dateEdit1->setDate(QDate(2029, 5, 6));
        d->cbDisplayResult->setChecked(false);
        d->cbShowSelectedAnalytesOnly->click();
        // No file answer is queued, so the file dialog is cancelled, yet the choices are saved and
        // the dialog is accepted.
        d->CreateReportClicked();       // cancelled file dialog: still remembered
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }
    const SurfaceWaterReportData& saved = m_Data->m_SWQReportData;
    QCOMPARE(saved.m_Initialized, 1);
    // The record keeps analyte names, not the ids 49 and 14 the dialog was given.
    QCOMPARE(saved.m_SelectedAnalyteIDs, QStringList({ "Chloride", "pH" }));
    QCOMPARE(saved.m_AnalyteGroupGUID, QStringLiteral("-1"));
    QCOMPARE(saved.m_SelectedAnalytesOnly, 1);
    QCOMPARE(saved.m_OpenExportedFile, 0);
    QCOMPARE(saved.m_StartTime, XUtility::dateTimeToSeconds(QDateTime(QDate(2029, 5, 6), QTime(0, 0))));

    XSWQReportDialog again(nullptr, Qt::WindowFlags());
    again.m_StationItem = m_Item;
    again.initialize();
    QCOMPARE(tableRows(again), QStringList({ "+Chloride", "+pH" }));
    QCOMPARE(again.dateEdit1->date(), QDate(2029, 5, 6));
    // The end date was left untouched, so it matches the chart window's end.
    QCOMPARE(again.dateEdit2->date(), QDate(2031, 6, 30));
    QVERIFY(!again.cbDisplayResult->isChecked());
    QVERIFY(again.cbShowSelectedAnalytesOnly->isChecked());
    QCOMPARE(again.cbAnalyteGroup->currentText(), QStringLiteral("Custom"));
}

// Builds the dialog with Laboratory Chloride and pH and saves an image of it. It then checks that
// the group box is shown with Custom as the first entry.
void TestSpreadsheetSWQuality::dialogScreenshot()
{
    m_Service.app->m_DBAnalyteGroup.run();
    auto d = dialog({ "49", "14" }, "1");
    d->show();
    // Waits until the window is exposed so the screenshot captures the drawn dialog.
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    saveScreenshot(d, QStringLiteral("swq-report-dialog.png"));
    QVERIFY(d->groupBox_2->isVisible());
    QCOMPARE(d->cbAnalyteGroup->itemText(0), QStringLiteral("Custom"));
}

QTEST_MAIN(TestSpreadsheetSWQuality)
#include "tst_spreadsheetswquality.moc"
