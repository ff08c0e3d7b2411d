// The well-data workbook export ("Export Well Data") through the local data service: the form and
// its saved choices, both sheets read back from the written book, which wells are exported, the ORGX
// identifiers, the metric unit system, a cancelled file dialog, the two errors that keep the dialog
// open, a failed save, and the collection's menu slot that opens it.
#include "support/ModalAnswer.h"
#include "support/PromptRecorder.h"
#include "support/RecordingProgressBar.h"
#include "support/SqliteFile.h"
#include "support/UrlRecorder.h"
#include "support/WellTestService.h"
#include "support/XlsxReadBack.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "framework/XFolder.h"
#include "layers/LayerFamilies.h"
#include "layers/wellcharts/XWellConstructionReportDialog.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "service/DBWellPerforationData.h"

#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTest>

#include <memory>

namespace {

// Fills the three parallel members from one map. QMap keeps its keys in string order, so for {
// "2", "10" } the ids come out as "10", "2" and the names as "ORGX-10", "ORGX-2", still pairwise
// aligned.
void fill(DBGetMappedList& list, const QMap<QString, QString>& entries)
{
    list.m_IDToName = entries;
    list.m_IDs = entries.keys();
    list.m_Names = entries.values();
}

// Builds the cell text the read-back gives for a date-time: spreadsheet day serial (days since
// 1899-12-30) plus the fraction of the day. For 15 April 2024 10:30 that is 45397 +
// 37800000/86400000 = 45397.4375, written as "n:45397.4375".
QString excelSerial(const QDate& date, const QTime& time)
{
    return QStringLiteral("n:") + QString::number(QDate(1899, 12, 30).daysTo(date) + time.msecsSinceStartOfDay() / 86400000.0, 'g', 12);
}

// Header of "Wells" for the default unit system, in the read-back's "t:" text form; other tests
// derive their variants from it by swapping "[ft]" or inserting ORGX columns.
const QStringList WellTitlesFt = {
    "t:Well ID", "t:State Well Number", "t:Well Name", "t:Owner", "t:Status", "t:Latitude", "t:Longitude",
    "t:GS Elevation [ft]", "t:RP Elevation [ft]", "t:Well Depth [ft]", "t:Min Perforated Depth [ft]",
    "t:Max Perforated Depth [ft]", "t:Sustainability Metric (Depth from RP) [ft]",
    "t:Pumping Threshold (Depth from RP) [ft]", "t:Completion Date", "t:Selected GWL", "t:DateTime of Selected GWL"
};
// Header of "Perforation_Details": the first ten columns repeat the well's identity and lengths,
// then the interval number and its two depths.
const QStringList PerforationTitlesFt = {
    "t:Well ID", "t:State Well Number", "t:Well Name", "t:Owner", "t:Status", "t:Latitude", "t:Longitude",
    "t:GS Elevation [ft]", "t:RP Elevation [ft]", "t:Well Depth [ft]", "t:Perforation Interval",
    "t:Perforation Depth (Top) [ft]", "t:Perforation Depth (Bottom) [ft]"
};
// What a missing value reads as in either sheet.
const QString NoData = QStringLiteral("t:no data");

} // namespace

class TestWellDataExport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formAndSavedChoices_data();
    void formAndSavedChoices();
    void exportOfSelectedWells();
    void exportedWells_data();
    void exportedWells();
    void orgxIdentifiers();
    void metricUnits();
    void cancelledFileDialogStoresTheChoices();
    void noWellToExport();
    void failedPerforationFetch();
    void failedSave();
    void menuSlotOpensTheDialog();

private:
    // Runs the export with the file answer (none: the dialog is cancelled).
    void runExport(const QString& fileAnswer, bool selectedOnly = true);
    // The perforation rows the service holds for the wells, in its order, as the sheet shows the
    // interval and both depths converted by the factor.
    QStringList expectedIntervals(const QString& wellIDs, double factor) const;
    // Every file the tests write lands in the temporary directory, removed with the fixture.
    QString path(const QString& name) const { return m_Dir.filePath(name); }
    // How often the intervals of the wells (ids as sent, in that order) were asked for.
    int perforationRequests(const QStringList& ids) const;

    // Local data service shared by every test; it is started once and answers the dialog's
    // perforation requests.
    WellTestService m_Service;
    // Tree that owns the folder the station items hang under.
    QTreeWidget m_Tree;
    XFolder* m_Folder = nullptr;
    XStationItem* m_Item = nullptr;
    ZStationData* m_Data = nullptr;
    // Recreated in init() for each test and reset before the item it points at is deleted.
    std::unique_ptr<XWellConstructionReportDialog> m_Dialog;
    std::unique_ptr<PromptRecorder> m_Prompts;
    std::unique_ptr<UrlRecorder> m_Urls;
    // Parent widget for the progress bar, so the bar has a window to live in.
    QWidget m_Window;
    std::unique_ptr<RecordingProgressBar> m_Bar;
    QTemporaryDir m_Dir;
    // Wells as the loader read them once, copied into a fresh ZStationData by each init().
    QMap<QString, WellData> m_LoadedWells;
};

void TestWellDataExport::initTestCase()
{
    // The items open their viewers and reports through the factories the families register.
    registerLayerFamilies();
    // A start failure stops the whole suite with the service's own message.
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Dir.isValid());
    m_Service.fillLookupLists();
    // The application name later titles the failed-save message.
    GAppData* app = m_Service.app.get();
    app->m_ApplicationName = QStringLiteral("Quorvel Explorer");
    // Only well 2 gets an ORGX cross-reference, so well 9 exercises the missing-identifier text.
    fill(app->m_DBORGXIDList, { { "2", "ORGX-2" }, { "10", "ORGX-10" } });
    fill(app->m_DBORGXXREFIDList, { { "2", "XR-2" } });
    // Only level records of period 21 count: well 2's record gives the "Selected GWL" cells,
    // 123.456 shown rounded as 123.46.
    app->m_TimePeriodID = 21;
    app->m_DBGWLByTimePeriodData.m_Records.append(GWLByTimePeriodRecord(
        2, 21, 123.456, XUtility::dateAndTimeToSeconds(QDate(2024, 4, 15), QTime(10, 30))));
    // Well 9's record is in period 20, so well 9 shows no level even though it has a record.
    app->m_DBGWLByTimePeriodData.m_Records.append(GWLByTimePeriodRecord(9, 20, 50.0, 0.0));   // another period

    // An interval of well 9 without a top depth.
    QVERIFY(SqliteFile::exec(m_Service.valley(), QStringLiteral(
        "INSERT INTO WellPerforation (WellID, IntervalNumber, DepthTop, DepthBottom) VALUES (9, 7, -999999, 120)")));

    // The station data is loaded from the service once, because each test only changes flags and
    // attributes on a copy.
    ZStationData loader;
    QVERIFY(loader.LoadStationData({ "2", "9", "10", "11" }));
    m_LoadedWells = loader.m_Wells;
    // Keys are strings, so "10" and "11" sort before "2"; the sheets' row order in the tests
    // follows this order.
    QCOMPARE(m_LoadedWells.keys(), QStringList({ "10", "11", "2", "9" }));
    m_Folder = new XFolder(&m_Tree, QStringLiteral("Wells"));
}

void TestWellDataExport::init()
{
    // Drops any fault an earlier test injected, so each test starts with a service that answers
    // normally.
    QVERIFY(m_Service.service.injectFault(QStringLiteral("clear")));
    // Unit system 1 gives the "[ft]" titles and unconverted lengths; organization 10 gives titles
    // without ORGX columns.
    g_CurrentUser->m_UnitSystemID = 1;
    g_CurrentUser->m_OrganizationID = 10;
    m_Prompts = std::make_unique<PromptRecorder>();
    m_Urls = std::make_unique<UrlRecorder>();
    // A new recording bar per test, so its events and message belong to this test only.
    m_Bar = std::make_unique<RecordingProgressBar>(&m_Window);
    m_Bar->setVisible(false);
    m_Service.app->m_ProgressBar = m_Bar.get();

    // Well 2 with every attribute, well 9 with none; 10 is displayed but not selected, 11 selected
    // but hidden.
    m_Item = new XStationItem(m_Folder, QStringLiteral("wells"));
    m_Data = new ZStationData;
    m_Item->m_CollectionData = m_Data;
    m_Item->m_Data = m_Data;
    m_Data->m_Wells = m_LoadedWells;
    // Alias source and list feed the second column; well 2's alias carries extra spaces and a tab,
    // which the sheet shows collapsed to "02N 03E", and well 9 has no alias, so its cell is empty.
    m_Data->m_FilterOptions.m_AliasSourceID = 6;
    m_Data->m_AliasList.m_IDToName = { { "2", "  02N  03E \t" }, { "10", "A-10" } };

    WellData& full = m_Data->m_Wells["2"];
    full.Selected = full.Displayed = true;
    full.WellName = QStringLiteral("SV-002");
    full.Owner = QStringLiteral("Valley Water Agency");
    full.WellStatusID = 1;
    full.Latitude = 38.5;
    full.Longitude = -121.25;
    // Map coordinates are kept consistent with well 2's latitude and longitude; well 9 keeps zero
    // map coordinates, and its "Perforation_Details" rows show 0, 0 there while "Wells" shows 38
    // and -121.
    XUtility::geodeticToMercator(38.5, -121.25, QStringLiteral("WGE"), &full.MapX, &full.MapY, QStringLiteral("WGE"));
    full.LengthUnitID = 85;
    full.GSElevation = 100.0;
    full.RPElevation = 101.5;
    full.WellDepth = 300.0;
    full.MinPerforatedDepth = 150.0;
    full.MaxPerforatedDepth = 250.0;
    full.SustainabilityMetric = 80.125;
    full.PumpingThreshold = 95.0;
    // 14:00 gives the completion date cell a time part, yet the sheet shows only "06/30/2015" as
    // text.
    full.CompletionDate = QDateTime(QDate(2015, 6, 30), QTime(14, 0));

    WellData& empty = m_Data->m_Wells["9"];
    empty.Selected = empty.Displayed = true;
    empty.WellName.clear();
    empty.Owner.clear();
    // A status id with no known name; "Wells" then shows a blank and "Perforation_Details" an
    // empty cell.
    empty.WellStatusID = 99;
    empty.Latitude = 38.0;
    empty.Longitude = -121.0;
    empty.MapX = empty.MapY = 0.0;
    empty.LengthUnitID = 85;
    for (double* length : { &empty.GSElevation, &empty.RPElevation, &empty.WellDepth, &empty.MinPerforatedDepth,
                            &empty.MaxPerforatedDepth, &empty.SustainabilityMetric, &empty.PumpingThreshold })
        *length = -999999.0;
    // A default-constructed date, which the sheet shows as missing.
    empty.CompletionDate = WellData().CompletionDate;

    // Well 10 is displayed but not selected, so it only appears when all displayed wells are
    // exported.
    m_Data->m_Wells["10"].Selected = false;
    m_Data->m_Wells["10"].Displayed = true;
    m_Data->m_Wells["10"].LengthUnitID = 85;
    // Well 11 is selected but hidden, so no export includes it, and it does not count as a
    // selected well either.
    m_Data->m_Wells["11"].Selected = true;
    m_Data->m_Wells["11"].Displayed = false;

    m_Dialog = std::make_unique<XWellConstructionReportDialog>(nullptr, Qt::WindowFlags());
    m_Dialog->m_StationItem = m_Item;
    // initialize() reads the saved choices of m_Data into the check boxes before any test clicks.
    m_Dialog->initialize();
}

void TestWellDataExport::cleanup()
{
    // The dialog goes first because it holds m_StationItem, which is deleted next.
    m_Dialog.reset();
    delete m_Item;
    m_Item = nullptr;
    m_Data = nullptr;
    m_Service.app->m_ProgressBar = nullptr;
    m_Bar.reset();
    m_Urls.reset();
    m_Prompts.reset();
    // Clears the unit factors metricUnits installs, so later tests convert nothing.
    m_Service.app->m_DBUnitConversionTable.m_Factors.clear();
}

void TestWellDataExport::runExport(const QString& fileAnswer, bool selectedOnly)
{
    // A null string queues no answer, which the prompt recorder turns into a cancelled file
    // dialog; an empty but non-null string would still be queued.
    if (!fileAnswer.isNull())
        m_Prompts->fileAnswers.enqueue(fileAnswer);
    m_Dialog->cbExportSelectedWellsOnly->setChecked(selectedOnly);
    // Drives the same handler as the export button, so the whole export runs synchronously inside
    // this call.
    m_Dialog->CreateReportClicked();
}

QStringList TestWellDataExport::expectedIntervals(const QString& wellIDs, double factor) const
{
    QStringList rows;
    // The expected rows come straight from the service database, ordered by well id and interval
    // number; wellIDs is pasted into the IN list, so it must be comma-separated.
    for (const QString& line : SqliteFile::rows(m_Service.valley(),
             QStringLiteral("select WellID, IntervalNumber, DepthTop, DepthBottom from WellPerforation"
                            " where WellID in (%1) order by WellID, IntervalNumber").arg(wellIDs))) {
        const QStringList parts = line.split(QLatin1Char('\t'));
        QStringList cells { QStringLiteral("t:") + parts[0], QStringLiteral("n:") + parts[1] };
        for (int i : { 2, 3 }) {
            // Each depth is multiplied by the factor and rounded to two decimals; a stored -999999
            // gives an empty cell. For a top of 150 ft and factor 0.3048 this is "n:45.72".
            const double depth = parts[i].toDouble();
            cells << (depth == -999999.0 ? QString()
                                         : QStringLiteral("n:") + QString::number(XUtility::roundToDecimals(depth * factor, 2), 'g', 12));
        }
        // Joined as "id|interval|top|bottom", the shape intervalsOf() produces from the sheet.
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

int TestWellDataExport::perforationRequests(const QStringList& ids) const
{
    // Counts the intervals stored for the wells, because the request text the dialog sends carries
    // that count after the ids.
    const QString count = SqliteFile::rows(m_Service.valley(),
        QStringLiteral("select count(*) from WellPerforation where WellID in (%1)").arg(ids.join(QLatin1Char(',')))).value(0);
    // Matches requests whose text is the space-joined ids, a 0, then the interval count; for wells
    // 2 and 9 with N intervals that is "2 9 0 N". Tests compare this count before and after an
    // export to prove exactly one fetch for exactly those wells.
    return m_Service.service.operationsReceiving(ids.join(QLatin1Char(' ')) + QStringLiteral(" 0 ") + count)
        .count(QStringLiteral("getWellPerforationFromIDs"));
}

// The perforation rows as the sheet holds them: well id, interval, top and bottom.
static QStringList intervalsOf(const XlsxReadBack& book, int sheet, int intervalColumn)
{
    // Row 0 is the header; rows without a trailing value come back short, so they are padded to
    // reach the bottom-depth column. Well 9's interval without a top reads "t:9|n:7||n:120".
    QStringList rows;
    for (int r : book.rows(sheet)) {
        if (r == 0)
            continue;
        QStringList cells = book.row(sheet, r);
        while (cells.size() < intervalColumn + 3)
            cells << QString();
        rows << QStringList { cells[0], cells[intervalColumn], cells[intervalColumn + 1], cells[intervalColumn + 2] }
                    .join(QLatin1Char('|'));
    }
    return rows;
}

void TestWellDataExport::formAndSavedChoices_data()
{
    // setFlag 0 means the dialog was never run: both boxes start checked whatever the other saved
    // values say.
    QTest::addColumn<int>("setFlag");
    QTest::addColumn<int>("viewFile");
    QTest::addColumn<int>("selectedOnly");
    QTest::addColumn<bool>("viewChecked");
    QTest::addColumn<bool>("selectedChecked");
    QTest::newRow("never run: both checked") << 0 << 0 << 0 << true << true;
    // With setFlag 1 the saved view and selection choices set the boxes directly: 0 unchecks, 1
    // checks.
    QTest::newRow("saved choices") << 1 << 0 << 1 << false << true;
    QTest::newRow("saved, all wells") << 1 << 1 << 0 << true << false;
}

void TestWellDataExport::formAndSavedChoices()
{
    QFETCH(int, setFlag);
    QFETCH(int, viewFile);
    QFETCH(int, selectedOnly);
    QFETCH(bool, viewChecked);
    QFETCH(bool, selectedChecked);
    m_Data->m_ConstructionReportOptions.m_SetFlag = setFlag;
    m_Data->m_ConstructionReportOptions.m_ViewFile = viewFile;
    m_Data->m_ConstructionReportOptions.m_SelectedWellsOnly = selectedOnly;
    XWellConstructionReportDialog dialog(nullptr, Qt::WindowFlags());
    dialog.m_StationItem = m_Item;
    // The boxes start opposite to the expected state, so the comparisons prove initialize() set
    // them.
    dialog.cbDisplayResult->setChecked(!viewChecked);
    dialog.cbExportSelectedWellsOnly->setChecked(!selectedChecked);
    dialog.initialize();
    QCOMPARE(dialog.cbDisplayResult->isChecked(), viewChecked);
    QCOMPARE(dialog.cbExportSelectedWellsOnly->isChecked(), selectedChecked);

    QCOMPARE(dialog.windowTitle(), QStringLiteral("Export Well Data"));
    QCOMPARE(dialog.cbExportSelectedWellsOnly->text(),
             QStringLiteral("Export Data of Selected Wells Only \n(Uncheck this box to export data of all displayed wells)"));
    QCOMPARE(dialog.buttonSaveReport->shortcut(), QKeySequence(QStringLiteral("Alt+E")));
    // Cancel is the default button, so Enter in the form does not start an export.
    QVERIFY(dialog.buttonCancel->isDefault());
    QVERIFY(!dialog.buttonSaveReport->isDefault());
    dialog.buttonCancel->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Cancelling leaves the saved options as they were.
    QCOMPARE(m_Data->m_ConstructionReportOptions.m_SetFlag, setFlag);
}

void TestWellDataExport::exportOfSelectedWells()
{
    // Baseline taken before the export, since earlier tests may have made the same request.
    const int asked = perforationRequests({ "2", "9" });
    runExport(path("wells"));

    // The name without suffix became an Office Open XML book, which the desktop is asked to show.
    const QString file = path("wells.xlsx");
    QVERIFY(QFileInfo::exists(file));
    QCOMPARE(m_Urls->urls, QList<QUrl>({ QUrl::fromLocalFile(file) }));
    QCOMPARE(m_Prompts->fileRequests.size(), 1);
    QCOMPARE(m_Prompts->fileRequests[0].caption, QStringLiteral("Save File"));
    QCOMPARE(m_Prompts->fileRequests[0].filter, QStringLiteral("Excel Workbook (*.xlsx);;Excel 97-2003 Workbook (*.xls)"));
    QVERIFY(m_Prompts->messages.isEmpty());
    QCOMPARE(m_Dialog->result(), int(QDialog::Accepted));
    // A completed export stores all three choices: ran, view the file, selected wells only.
    QCOMPARE(m_Data->m_ConstructionReportOptions.m_SetFlag, 1);
    QCOMPARE(m_Data->m_ConstructionReportOptions.m_ViewFile, 1);
    QCOMPARE(m_Data->m_ConstructionReportOptions.m_SelectedWellsOnly, 1);
    QCOMPARE(m_Bar->message(), QStringLiteral("Exporting Data..."));
    // The bar shows the export message while writing and is hidden again when done.
    QVERIFY(m_Bar->isHidden());
    // Only the exported wells' intervals were asked for.
    QCOMPARE(perforationRequests({ "2", "9" }), asked + 1);

    XlsxReadBack book;
    QVERIFY(book.open(file));
    QCOMPARE(book.sheetNames(), QStringList({ "Wells", "Perforation_Details" }));

    // "Wells": titles in the header format, one row per well in id-text order.
    QCOMPARE(book.row(0, 0), WellTitlesFt);
    for (int col = 0; col < WellTitlesFt.size(); ++col)
        QCOMPARE(book.styleSummary(book.cell(0, 0, col).style), QStringLiteral("bold fill13 border h:center v:center wrap"));
    // Only wells 2 and 9 are both selected and displayed; rows follow the string order of the ids.
    QCOMPARE(book.rows(0), QList<int>({ 0, 1, 2 }));
    // Lengths stay in feet and are rounded to two decimals (80.125 becomes 80.13); the last cell
    // is the period's level time as a day serial.
    QCOMPARE(book.row(0, 1), QStringList({ "t:2", "t:02N 03E", "t:SV-002", "t:Valley Water Agency", "t:Active",
                                           "n:38.5", "n:-121.25", "n:100", "n:101.5", "n:300", "n:150", "n:250",
                                           "n:80.13", "n:95", "t:06/30/2015", "n:123.46",
                                           excelSerial(QDate(2024, 4, 15), QTime(10, 30)) }));
    // Every length missing, no name, owner or known status, no completion date, no level in the period.
    QCOMPARE(book.row(0, 2), QStringList({ "t:9", "t:", "t: ", "t: ", "t: ", "n:38", "n:-121", NoData, NoData,
                                           NoData, NoData, NoData, NoData, NoData, NoData, NoData, NoData }));
    const QString dateTime = QStringLiteral("numFmt:mm/dd/yyyy hh:mm:ss");
    // Columns 14 and 16 carry the date-time number format; plain length cells carry no style.
    QCOMPARE(book.styleSummary(book.cell(0, 1, 14).style), dateTime);
    QCOMPARE(book.styleSummary(book.cell(0, 1, 16).style), dateTime);
    QCOMPARE(book.styleSummary(book.cell(0, 1, 7).style), QString());
    // Widths: 18 for the four identity columns, 14 up to the completion date, and no width set for
    // the last two.
    for (int col = 0; col < 17; ++col)
        QCOMPARE(book.columnWidth(0, col), col < 4 ? 18.0 : col <= 14 ? 14.0 : 0.0);

    // "Perforation_Details": one row per interval in the service's order.
    QCOMPARE(book.row(1, 0), PerforationTitlesFt);
    // Interval column 10 follows the ten well columns repeated on every perforation row.
    QCOMPARE(intervalsOf(book, 1, 10), expectedIntervals(QStringLiteral("2, 9"), 1.0));
    QVERIFY(intervalsOf(book, 1, 10).contains(QStringLiteral("t:9|n:7||n:120")));
    for (int r : book.rows(1)) {
        if (r == 0)
            continue;
        const QStringList cells = book.row(1, r).mid(0, 10);
        // Each interval row repeats its well's first ten columns, and only two wells are exported,
        // so any row not of well 2 is well 9's.
        if (cells[0] == QLatin1String("t:2")) {
            QCOMPARE(cells, QStringList({ "t:2", "t:02N 03E", "t:SV-002", "t:Valley Water Agency", "t:Active",
                                          "n:38.5", "n:-121.25", "n:100", "n:101.5", "n:300" }));
        } else {
            // The status cell stays empty here, where "Wells" shows a blank.
            QCOMPARE(cells, QStringList({ "t:9", "t:", "t: ", "t: ", "t:", "n:0", "n:0", NoData, NoData, NoData }));
        }
    }
    // All thirteen perforation columns have a width: 18 for the first four, 14 for the rest.
    for (int col = 0; col < 13; ++col)
        QCOMPARE(book.columnWidth(1, col), col < 4 ? 18.0 : 14.0);
}

void TestWellDataExport::exportedWells_data()
{
    QTest::addColumn<bool>("selectedOnly");
    QTest::addColumn<QStringList>("wells");
    QTest::addColumn<QString>("asked");
    // "asked" lists the ids as the service receives them, in the wells' string order; "10,2,9"
    // turns into the request text "10 2 9 0 N".
    QTest::newRow("selected and displayed") << true << QStringList({ "t:2", "t:9" }) << "2,9";
    QTest::newRow("all displayed") << false << QStringList({ "t:10", "t:2", "t:9" }) << "10,2,9";
}

void TestWellDataExport::exportedWells()
{
    QFETCH(bool, selectedOnly);
    QFETCH(QStringList, wells);
    QFETCH(QString, asked);
    // Display unchecked: no file is handed to the desktop, and m_ViewFile is saved as 0.
    m_Dialog->cbDisplayResult->setChecked(false);
    const int requests = perforationRequests(asked.split(QLatin1Char(',')));
    runExport(path("choice.xlsx"), selectedOnly);
    QVERIFY(m_Urls->urls.isEmpty());
    QCOMPARE(m_Data->m_ConstructionReportOptions.m_SelectedWellsOnly, selectedOnly ? 1 : 0);
    QCOMPARE(m_Data->m_ConstructionReportOptions.m_ViewFile, 0);
    QCOMPARE(perforationRequests(asked.split(QLatin1Char(','))), requests + 1);

    XlsxReadBack book;
    QVERIFY(book.open(path("choice.xlsx")));
    QStringList column;
    for (int r : book.rows(0)) {
        if (r > 0)
            column << QStringLiteral("t:") + book.cell(0, r, 0).text;
    }
    QCOMPARE(column, wells);
    // The intervals follow the service's order (by well id), not the order of "Wells".
    QCOMPARE(intervalsOf(book, 1, 10), expectedIntervals(QString(asked).replace(QLatin1Char(','), QLatin1String(", ")), 1.0));
}

void TestWellDataExport::orgxIdentifiers()
{
    // Organization 14 adds the ORGX columns: "ORGX ID" replaces the second column and "ORGX XREF
    // ID" follows it.
    g_CurrentUser->m_OrganizationID = 14;
    runExport(path("orgx.xlsx"));
    XlsxReadBack book;
    QVERIFY(book.open(path("orgx.xlsx")));

    QStringList titles = WellTitlesFt;
    titles.replace(1, QStringLiteral("t:ORGX ID"));
    titles.insert(2, QStringLiteral("t:ORGX XREF ID"));
    QCOMPARE(book.row(0, 0), titles);
    QCOMPARE(book.row(0, 1).mid(0, 4), QStringList({ "t:2", "t:ORGX-2", "t:XR-2", "t:SV-002" }));
    // Well 9 has no ORGX entries: "Wells" writes "NA" where "Perforation_Details" writes "N/A".
    QCOMPARE(book.row(0, 2).mid(0, 4), QStringList({ "t:9", "t:NA", "t:NA", "t: " }));
    // One column more than the default header gives 18 cells per row.
    QCOMPARE(book.row(0, 1).size(), 18);
    // The width pattern moves right by one: column 15 still has 14, column 16 none.
    QCOMPARE(book.columnWidth(0, 15), 14.0);
    QCOMPARE(book.columnWidth(0, 16), 0.0);

    QStringList perforationTitles = PerforationTitlesFt;
    perforationTitles.replace(1, QStringLiteral("t:ORGX ID"));
    perforationTitles.insert(2, QStringLiteral("t:ORGX XREF ID"));
    QCOMPARE(book.row(1, 0), perforationTitles);
    // The interval number moves from column 10 to column 11 with the added column.
    QCOMPARE(intervalsOf(book, 1, 11), expectedIntervals(QStringLiteral("2, 9"), 1.0));
    for (int r : book.rows(1)) {
        if (r == 0)
            continue;
        const QStringList ids = book.row(1, r).mid(0, 3);
        QCOMPARE(ids, ids[0] == QLatin1String("t:2") ? QStringList({ "t:2", "t:ORGX-2", "t:XR-2" })
                                                     : QStringList({ "t:9", "t:N/A", "t:N/A" }));
    }
    QCOMPARE(book.columnWidth(1, 13), 14.0);
}

void TestWellDataExport::metricUnits()
{
    // Well 2 is stored in feet; well 10 in a unit the conversion table has no pair for.
    g_CurrentUser->m_UnitSystemID = 2;
    // Factor 0.3048 is registered only for the pair (85, 86), which wells 2 and 9 use with unit
    // system 2; well 10 moves to unit 70, which has no pair.
    m_Service.app->m_DBUnitConversionTable.m_Factors = { { { 85, 86 }, 0.3048 } };
    m_Data->m_Wells["10"].LengthUnitID = 70;
    m_Data->m_Wells["10"].GSElevation = 12.0;
    // All displayed wells, so well 10 is exported as well.
    runExport(path("metric.xls"), false);

    // The .xls name gives a 97-2003 book (a compound document) under that name; the cells are
    // read from the .xlsx twin.
    QFile xls(path("metric.xls"));
    QVERIFY(xls.open(QIODevice::ReadOnly));
    // The first bytes show a 97-2003 compound file rather than a zip-based book.
    QCOMPARE(xls.read(8), QByteArray::fromHex("D0CF11E0A1B11AE1"));
    QVERIFY(m_Prompts->messages.isEmpty());
    // A new dialog, initialized from the choices the first run saved, performs the second export
    // to an .xlsx the read-back can open.
    m_Dialog = std::make_unique<XWellConstructionReportDialog>(nullptr, Qt::WindowFlags());
    m_Dialog->m_StationItem = m_Item;
    m_Dialog->initialize();
    runExport(path("metric.xlsx"), false);
    XlsxReadBack book;
    QVERIFY(book.open(path("metric.xlsx")));

    QStringList titles = WellTitlesFt;
    titles.replaceInStrings(QStringLiteral("[ft]"), QStringLiteral("[m]"));
    QCOMPARE(book.row(0, 0), titles);
    // Lengths converted and rounded to 2 decimals; the period's level is written as stored.
    QCOMPARE(book.row(0, 2).mid(7, 9), QStringList({ "n:30.48", "n:30.94", "n:91.44", "n:45.72", "n:76.2", "n:24.42",
                                                     "n:28.96", "t:06/30/2015", "n:123.46" }));
    // Without a factor the lengths are not shown turned by -1 but as missing.
    QCOMPARE(book.row(0, 1)[0], QStringLiteral("t:10"));
    // All seven lengths of well 10 are missing, even the GSElevation of 12 set above.
    QCOMPARE(book.row(0, 1).mid(7, 7), QVector<QString>(7, NoData).toList());

    QStringList perforationTitles = PerforationTitlesFt;
    perforationTitles.replaceInStrings(QStringLiteral("[ft]"), QStringLiteral("[m]"));
    QCOMPARE(book.row(1, 0), perforationTitles);
    QStringList expected = expectedIntervals(QStringLiteral("2, 9"), 0.3048);
    // Well 10's intervals keep id and interval number but lose both depths, since no factor
    // converts them.
    for (const QString& line : expectedIntervals(QStringLiteral("10"), 1.0))
        expected << line.section(QLatin1Char('|'), 0, 1) + QStringLiteral("||");
    QCOMPARE(intervalsOf(book, 1, 10), expected);
}

void TestWellDataExport::cancelledFileDialogStoresTheChoices()
{
    m_Dialog->cbDisplayResult->setChecked(false);
    const int asked = perforationRequests({ "10", "2", "9" });
    // No file answer: the file dialog is cancelled, and all wells are requested.
    runExport(QString(), false);
    // Cancelling the file dialog still accepts the export dialog and saves its choices.
    QCOMPARE(m_Dialog->result(), int(QDialog::Accepted));
    QCOMPARE(m_Data->m_ConstructionReportOptions.m_SetFlag, 1);
    QCOMPARE(m_Data->m_ConstructionReportOptions.m_ViewFile, 0);
    QCOMPARE(m_Data->m_ConstructionReportOptions.m_SelectedWellsOnly, 0);
    // The intervals were still fetched; no book was written or opened.
    QCOMPARE(perforationRequests({ "10", "2", "9" }), asked + 1);
    // The retriever created for the fetch stays on the data after the cancel.
    QVERIFY(m_Data->m_PerforationRetriever);
    QVERIFY(m_Urls->urls.isEmpty());
    QVERIFY(m_Prompts->messages.isEmpty());
    // The bar was never touched, because writing never began.
    QVERIFY(m_Bar->events.isEmpty());
}

void TestWellDataExport::noWellToExport()
{
    // Only well 11 stays selected, and it is hidden, so no well qualifies.
    m_Data->m_Wells["2"].Selected = false;
    m_Data->m_Wells["9"].Selected = false;
    const int texts = m_Service.service.receivedTextCount();
    runExport(path("none.xlsx"));
    QCOMPARE(m_Prompts->messages.size(), 1);
    QCOMPARE(int(m_Prompts->messages[0].kind), int(XPromptHandler::MessageKind::Critical));
    QCOMPARE(m_Prompts->messages[0].title, QStringLiteral("Error"));
    QCOMPARE(m_Prompts->messages[0].text, QStringLiteral("No wells have been selected."));
    QCOMPARE(m_Dialog->result(), int(QDialog::Rejected));
    // The error keeps the dialog open, and no choice is saved.
    QCOMPARE(m_Data->m_ConstructionReportOptions.m_SetFlag, 0);
    QVERIFY(!QFileInfo::exists(path("none.xlsx")));
    // The check happens before any request, so the service received no text.
    QCOMPARE(m_Service.service.receivedTextCount(), texts);     // nothing was asked of the service
}

void TestWellDataExport::failedPerforationFetch()
{
    // The injected fault makes the interval count request fail, which aborts the fetch.
    QVERIFY(m_Service.service.injectFault(QStringLiteral("GetNumberofWellPerforations fail 3")));
    runExport(path("failed.xlsx"));
    QCOMPARE(m_Prompts->texts(),
             QStringList({ "Failed to retrieve the well perforation data!\nIt might be caused by temporary Internet "
                           "connection problems. Please try again at a later time." }));
    QCOMPARE(m_Prompts->messages[0].title, QStringLiteral("Error"));
    QCOMPARE(m_Dialog->result(), int(QDialog::Rejected));
    QCOMPARE(m_Data->m_ConstructionReportOptions.m_SetFlag, 0);
    // The retriever is cleared after a failed fetch, unlike after a cancelled file dialog.
    QVERIFY(!m_Data->m_PerforationRetriever);
    QVERIFY(!QFileInfo::exists(path("failed.xlsx")));
    QVERIFY(m_Urls->urls.isEmpty());
}

void TestWellDataExport::failedSave()
{
    // The folder does not exist, so writing the book fails.
    const QString file = path("missing-folder/book.xlsx");
    runExport(file);
    QCOMPARE(m_Prompts->messages.size(), 1);
    QCOMPARE(int(m_Prompts->messages[0].kind), int(XPromptHandler::MessageKind::Critical));
    // The message is titled with the application name set in initTestCase and names the file.
    QCOMPARE(m_Prompts->messages[0].title, QStringLiteral("Quorvel Explorer"));
    QVERIFY2(m_Prompts->messages[0].text.contains(file), qPrintable(m_Prompts->messages[0].text));
    QVERIFY(m_Urls->urls.isEmpty());
    QVERIFY(m_Bar->isHidden());
    // The dialog was already accepted and the choices saved before the write failed.
    QCOMPARE(m_Dialog->result(), int(QDialog::Accepted));
    QCOMPARE(m_Data->m_ConstructionReportOptions.m_SetFlag, 1);
}

void TestWellDataExport::menuSlotOpensTheDialog()
{
    // Saved choices from an earlier run: display off, so the opened dialog shows the box
    // unchecked.
    m_Data->m_ConstructionReportOptions.m_SetFlag = 1;
    m_Data->m_ConstructionReportOptions.m_ViewFile = 0;
    QObject scope;
    Qt::WindowFlags flags;
    XStationItem* item = nullptr;
    bool viewChecked = true;
    // The handler runs while the modal dialog is open, records what the slot set up, then cancels
    // so the slot returns.
    answerModal<XWellConstructionReportDialog>(&scope, [&](XWellConstructionReportDialog* dialog) {
        flags = dialog->windowFlags();
        item = dialog->m_StationItem;
        viewChecked = dialog->cbDisplayResult->isChecked();
        dialog->buttonCancel->click();
    });
    // The menu slot builds the dialog, attaches its own item and runs it modally.
    m_Item->WellConstructionReport();
    QCOMPARE(item, m_Item);
    QVERIFY(!viewChecked);
    // The title bar keeps system menu and close buttons but no context-help button.
    for (Qt::WindowType hint : { Qt::WindowTitleHint, Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint })
        QVERIFY(flags.testFlag(hint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
    // The slot writes one run-time log entry naming itself.
    QCOMPARE(SqliteFile::rows(m_Service.service.databaseFile(QStringLiteral("Quorvel")),
                              QStringLiteral("select count(*) from RunTimeLog where LogMessage ="
                                             " 'QVX: XStationItem::WellConstructionReport'")),
             QStringList({ "1" }));
}

// Creates the application object the widgets need and runs every slot test in declaration order.
QTEST_MAIN(TestWellDataExport)
#include "tst_welldataexport.moc"
