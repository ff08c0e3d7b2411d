// The NWIS viewers' workbook export: which sites are exported, the "Sites"
// sheet, a site's header block and value rows inside the chart's time range
// (ends included, "no data" overwritten by a later series), the units of
// both series kinds, the file names and kinds, and the refusals and failures
// of a run from a viewer. Books are read back from the saved files (the XML
// parts for .xlsx, FreeXL for .xls).
#include "support/PromptRecorder.h"
#include "support/UrlRecorder.h"
#include "support/XlsxReadBack.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "charts/XPlotCurve.h"
#include "layers/nwis/NWISSeriesExport.h"
#include "layers/nwis/NWISTimeSeries.h"
#include "layers/nwis/XNWISViewer.h"
#include "layers/nwis/ZNWISWellData.h"
#include "platform/SpreadsheetBook.h"

#include <QTemporaryDir>
#include <QTest>

#include <freexl.h>

#include <memory>

namespace {

// The property text both goes to the exporter and is the viewer's combo entry. It comes back as
// the sheet's title and value heading with the unit appended in brackets, e.g. "... water level
// [ft]".
const QString LevelProperty = QStringLiteral("Depth from land surface to water level");

NWISSite nwisExportSite(const QString& number, const QString& name, bool selected, bool displayed)
{
    NWISSite site;
    site.m_SiteID = number;
    site.m_SiteName = name;
    site.m_Selected = selected;
    site.m_Displayed = displayed;
    site.m_Longitude = -117.1234567;
    site.m_Latitude = 34.5555557;
    return site;
}

// A daily series of the site with the values at the times; stored last.
void nwisExportSeries(ZNWISData& data, const QString& site, const QString& statistic,
    const QList<QPair<QDateTime, double>>& values)
{
    // Every series uses parameter code "72019", the code the viewer's combo carries. The name is
    // looked up from m_Sites, so the site must be inserted before its series; a missing site gives
    // an empty name.
    auto* series = new NWISTimeSeries(site, data.m_Sites.value(site).m_SiteName, QStringLiteral("72019"), statistic,
        NWISTimeSeries::DailyValues);
    for (const auto& value : values) {
        NWISTimeSeriesRecord record;
        record.m_DateTime = value.first;
        record.m_Value = value.second;
        series->m_Records.append(record);
    }
    data.m_Series.insert(site, series);
}

// Local times on whole hours; without an hour the time is midnight.
QDateTime at(int year, int month, int day, int hour = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, 0));
}

// Days since the spreadsheet's day 0, the time of day as the fraction.
QString serialText(const QDateTime& when)
{
    // For example, 18:00 on 1 January 1990 is 32874 days after 30 December 1899, plus 0.75 of a
    // day, which gives "n:32874.75", the literal in valueRows_data. Twelve significant digits keep
    // the fraction of any whole hour that the tests use.
    const double serial = QDate(1899, 12, 30).daysTo(when.date()) + when.time().msecsSinceStartOfDay() / 86400000.0;
    return QStringLiteral("n:") + QString::number(serial, 'g', 12);
}

} // namespace

// init builds a fresh application object and site data for each test, and cleanup drops them.
// Changes such as the unit system or the cleared conversion pairs therefore do not leak into the
// next test.
class TestSpreadsheetNWISSeries : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sitesSheet();
    void siteSheetHead();
    void valueRows_data();
    void valueRows();
    void units_data();
    void units();
    void fileNames_data();
    void fileNames();
    void binaryBook();
    void nothingCharted_data();
    void nothingCharted();
    void failedSave();

private:
    // The layer's book written by the exporter and saved; its path.
    QString writeBook(NWISSeriesExport::Kind kind, const QString& property, const QString& name);
    // A viewer of the layer with one charted curve.
    std::unique_ptr<XNWISViewer> viewer();

    std::unique_ptr<GAppData> m_App;
    std::unique_ptr<ZNWISWellData> m_Data;
    // One folder serves every test of the run, so each test writes its own file name; units
    // rewrites "units.xlsx" for each of its rows.
    QTemporaryDir m_Files;
};

void TestSpreadsheetNWISSeries::init()
{
    m_App = std::make_unique<GAppData>();
    m_App->m_ApplicationName = QStringLiteral("Quorvel Explorer");
    // Factors are keyed by a pair of unit ids. The units rows show which pair is used where:
    // 12.34567 × 0.3048 = 3.76296 for levels and 12.34567 × 0.0283168 = 0.349588 for flow in unit
    // system 2.
    m_App->m_DBUnitConversionTable.m_Factors = { { { 85, 86 }, 0.3048 }, { { 16, 81 }, 0.0283168 } };
    // The selected feature id is passed to the exporter as the picked site. This is why "0200" is
    // exported although it is not selected.
    m_App->m_SelectedFeatureID = QStringLiteral("0200");
    // Unit system 1 keeps the stored units, ft and cfs, which the units rows "levels in feet" and
    // "flow in cfs" confirm.
    g_CurrentUser->m_UnitSystemID = 1;

    m_Data = std::make_unique<ZNWISWellData>();
    ZNWISData& data = *m_Data;
    // "0100" selected, "0200" picked only, "0500" and "0600" selected; "0300"
    // selected but hidden, "0400" neither selected nor picked.
    data.m_Sites.insert(QStringLiteral("0100"), nwisExportSite(QStringLiteral("0100"), QStringLiteral("Mühlbach Well"), true, true));
    data.m_Sites.insert(QStringLiteral("0200"), nwisExportSite(QStringLiteral("0200"), QStringLiteral("Picked"), false, true));
    data.m_Sites.insert(QStringLiteral("0300"), nwisExportSite(QStringLiteral("0300"), QStringLiteral("Hidden"), true, false));
    data.m_Sites.insert(QStringLiteral("0400"), nwisExportSite(QStringLiteral("0400"), QStringLiteral("Other"), false, true));
    data.m_Sites.insert(QStringLiteral("0500"), nwisExportSite(QStringLiteral("0500"), QStringLiteral("Old"), true, true));
    data.m_Sites.insert(QStringLiteral("0600"), nwisExportSite(QStringLiteral("0600"), QString(), true, true));
    // The chart range runs from midnight on 1 January 1990 to 06:00 on 31 December 1990. Records
    // exactly at either end are exported; 23:00 the day before and 07:00 on the last day fall
    // outside.
    data.m_ChartOptions.m_X0 = XUtility::dateTimeToSeconds(at(1990, 1, 1));
    data.m_ChartOptions.m_X1 = XUtility::dateTimeToSeconds(at(1990, 12, 31, 6));

    // "0100": an empty first series, then two with values around both ends.
    nwisExportSeries(data, QStringLiteral("0100"), QStringLiteral("00003"), {});
    // Traced against valueRows, 1.0 and 2.0 fall outside the range and are dropped. 12.34567 is
    // written rounded to 12.346, 20.0 stays as it is, and -999999.0, though a no-data value, is
    // written unchanged because it lies inside the range.
    nwisExportSeries(data, QStringLiteral("0100"), QStringLiteral("00003"),
        { { at(1989, 12, 31, 23), 1.0 }, { at(1990, 1, 1), 12.34567 }, { at(1990, 1, 1, 18), 20.0 },
            { at(1990, 12, 31, 6), -999999.0 }, { at(1990, 12, 31, 7), 2.0 } });
    // A second statistic for "0100", written after the "00003" rows and labelled "Daily Maximum
    // (00001)".
    nwisExportSeries(data, QStringLiteral("0100"), QStringLiteral("00001"), { { at(1990, 6, 1, 12), 7.5 } });
    // "0300" and "0400" have values but are not exported.
    nwisExportSeries(data, QStringLiteral("0300"), QStringLiteral("00003"), { { at(1990, 6, 1), 3.0 } });
    // "0300" is hidden and "0400" is neither selected nor picked, so their in-range values must
    // never reach a sheet.
    nwisExportSeries(data, QStringLiteral("0400"), QStringLiteral("00003"), { { at(1990, 6, 1), 4.0 } });
    // "0500": values outside the range only; "0600": an empty series only.
    nwisExportSeries(data, QStringLiteral("0500"), QStringLiteral("00003"), { { at(1991, 1, 1), 5.0 } });
    // A site whose only series is empty still gets a sheet, with the single row "no data".
    nwisExportSeries(data, QStringLiteral("0600"), QStringLiteral("00008"), {});
}

void TestSpreadsheetNWISSeries::cleanup()
{
    m_Data.reset();
    m_App.reset();
}

// The book is always .xlsx, whatever the suffix of the name. A failed save only logs the writer's
// message, so the caller's open of the read-back fails and ends the test.
QString TestSpreadsheetNWISSeries::writeBook(NWISSeriesExport::Kind kind, const QString& property,
    const QString& name)
{
    const QString path = m_Files.filePath(name);
    SpreadsheetBook book(SpreadsheetBook::Kind::Xlsx);
    NWISSeriesExport::fill(book, ExportWorkbook::createFormats(book), *m_Data, kind, property,
        m_App->m_SelectedFeatureID);
    if (!book.save(path))
        qWarning("%s", qPrintable(book.errorMessage()));
    return path;
}

std::unique_ptr<XNWISViewer> TestSpreadsheetNWISSeries::viewer()
{
    // A viewer with no parent or owner arguments; it works on the test's own data through m_Data.
    auto v = std::make_unique<XNWISViewer>(nullptr, nullptr);
    v->m_Data = m_Data.get();
    // The item data "72019" matches the series' parameter code, and the text becomes the exported
    // property.
    v->cbProperty->addItem(LevelProperty, QStringLiteral("72019"));
    // One site curve is enough for run to go on to the file dialog; nothingCharted removes it to
    // test the refusal.
    v->m_Curves << new XPlotCurve(QStringLiteral("0100"));
    return v;
}

void TestSpreadsheetNWISSeries::sitesSheet()
{
    XlsxReadBack book;
    QVERIFY(book.open(writeBook(NWISSeriesExport::Kind::GroundwaterLevel, LevelProperty, QStringLiteral("sites.xlsx"))));
    // Displayed and (selected or picked), by site number; a sheet each in that order.
    QCOMPARE(book.sheetNames(), QStringList({ "Sites", "0100", "0200", "0500", "0600" }));
    // Row 0 holds the four headings, styled bold, filled, bordered, centred and wrapped, as the
    // next check shows.
    QCOMPARE(book.row(0, 0), QStringList({ "t:Site ID", "t:Site Name", "t:Longitude", "t:Latitude" }));
    QCOMPARE(book.styleSummary(book.cell(0, 0, 3).style), QStringLiteral("bold fill13 border h:center v:center wrap"));
    QCOMPARE(book.row(0, 1), QStringList({ "t:0100", "t:Mühlbach Well", "n:-117.123457", "n:34.555556" }));
    QCOMPARE(book.row(0, 2), QStringList({ "t:0200", "t:Picked", "n:-117.123457", "n:34.555556" }));
    QCOMPARE(book.row(0, 3), QStringList({ "t:0500", "t:Old", "n:-117.123457", "n:34.555556" }));
    // A site without a name leaves its name cell absent, which reads back as "".
    QCOMPARE(book.row(0, 4), QStringList({ "t:0600", "", "n:-117.123457", "n:34.555556" }));
    // Five rows: the heading row plus the four exported sites.
    QCOMPARE(book.rows(0).size(), 5);
    QCOMPARE(book.styleSummary(book.cell(0, 1, 2).style), QString());
    // Six columns get width 20 although only four hold data; column 6 carries no width and reads
    // back 0.0.
    for (int column = 0; column < 6; ++column)
        QCOMPARE(book.columnWidth(0, column), 20.0);
    QCOMPARE(book.columnWidth(0, 6), 0.0);
}

void TestSpreadsheetNWISSeries::siteSheetHead()
{
    XlsxReadBack book;
    QVERIFY(book.open(writeBook(NWISSeriesExport::Kind::GroundwaterLevel, LevelProperty, QStringLiteral("head.xlsx"))));
    // Sheets are found by name, because the position of "0100" depends on which sites are
    // exported.
    const int sheet = book.sheetIndex(QStringLiteral("0100"));
    // Rows 0–5 are the header block and row 6 is left blank. Row 7 holds the column headings, and
    // the values start at row 8.
    const QList<QStringList> head = {
        { "t:Depth from land surface to water level [ft]" },
        { "t:Time Range", "t:01/01/1990 to 12/31/1990" },
        { "t:Site ID:", "t:0100" },
        { "t:Site Name:", "t:Mühlbach Well" },
        { "t:Longitude (WGS 84):", "n:-117.123457" },
        { "t:Latitude (WGS 84):", "n:34.555556" },
        {},
        { "t:Date/Time", "t:Depth from land surface to water level [ft]", "t:Statistic Code" },
    };
    for (int r = 0; r < head.size(); ++r)
        QCOMPARE(book.row(sheet, r), head.at(r));
    // Only the title row is merged, over the four columns A to D.
    QCOMPARE(book.merges(sheet), QStringList({ "A1:D1" }));
    // The date column is 30 wide and the next three columns are 20; column 4 carries no width.
    QCOMPARE(book.columnWidth(sheet, 0), 30.0);
    for (int column = 1; column < 4; ++column)
        QCOMPARE(book.columnWidth(sheet, column), 20.0);
    QCOMPARE(book.columnWidth(sheet, 4), 0.0);
    QCOMPARE(book.styleSummary(book.cell(sheet, 0, 0).style), QStringLiteral("bold fill32 h:left"));
    QCOMPARE(book.styleSummary(book.cell(sheet, 1, 1).style), QString());
    // Only the longitude value is left-aligned; the latitude label in row 5 and the time range
    // value carry no style.
    QCOMPARE(book.styleSummary(book.cell(sheet, 4, 1).style), QStringLiteral("h:left"));
    QCOMPARE(book.styleSummary(book.cell(sheet, 5, 0).style), QString());
    QCOMPARE(book.styleSummary(book.cell(sheet, 7, 1).style),
        QStringLiteral("bold fill13 border h:center v:center wrap"));
    // The date cells carry the date-time number format, while the value cells beside them have no
    // style.
    QCOMPARE(book.styleSummary(book.cell(sheet, 8, 0).style), QStringLiteral("numFmt:mm/dd/yyyy hh:mm:ss"));
    QCOMPARE(book.styleSummary(book.cell(sheet, 8, 1).style), QString());
}

void TestSpreadsheetNWISSeries::valueRows_data()
{
    // Each row names a site and the cells expected from row 8 on, in the read-back's "t:"/"n:"
    // form.
    QTest::addColumn<QString>("site");
    QTest::addColumn<QList<QStringList>>("values");

    // The empty first series wrote "no data" into A9; the next series wrote
    // over it: records at both ends, a stored no-data value as it is, then
    // the third series (records in the order they were stored).
    QTest::newRow("three series, the first empty")
        << "0100"
        << QList<QStringList> { { serialText(at(1990, 1, 1)), "n:12.346", "t:Daily Mean (00003)" },
               { "n:32874.75", "n:20", "t:Daily Mean (00003)" },
               { serialText(at(1990, 12, 31, 6)), "n:-999999", "t:Daily Mean (00003)" },
               { serialText(at(1990, 6, 1, 12)), "n:7.5", "t:Daily Maximum (00001)" } };
    // A site without any series gets only the head: not even a "no data" row.
    QTest::newRow("no series: rows 1 to 8 only") << "0200" << QList<QStringList>();
    // Records that all fall outside the range write nothing. This differs from an empty series,
    // which writes "no data".
    QTest::newRow("values outside the range only") << "0500" << QList<QStringList>();
    QTest::newRow("an empty series only") << "0600" << QList<QStringList> { { "t:no data" } };
}

void TestSpreadsheetNWISSeries::valueRows()
{
    QFETCH(QString, site);
    QFETCH(QList<QStringList>, values);

    XlsxReadBack book;
    QVERIFY(book.open(writeBook(NWISSeriesExport::Kind::GroundwaterLevel, LevelProperty, site + ".xlsx")));
    const int sheet = book.sheetIndex(site);
    // Index 0 is the "Sites" sheet, so a site sheet always has an index above zero.
    QVERIFY(sheet > 0);
    for (int r = 0; r < values.size(); ++r)
        QCOMPARE(book.row(sheet, 8 + r), values.at(r));
    // Rows 1 to 6 and 8 of the head, then the values.
    QCOMPARE(book.rows(sheet).size(), 7 + values.size());
    // The last entry of rows() is compared with a row index. With four values it is 7 + 4 = 11,
    // the twelfth row; with none it is the heading row 7, since the blank row 6 is not stored.
    QCOMPARE(book.rows(sheet).last(), values.isEmpty() ? 7 : 7 + values.size());
}

void TestSpreadsheetNWISSeries::units_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<bool>("pairListed");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QStringList>("firstValue");

    // The kinds pass through the data table as ints and are cast back in units.
    const int level = int(NWISSeriesExport::Kind::GroundwaterLevel);
    const int flow = int(NWISSeriesExport::Kind::StreamFlow);
    const QString start = serialText(at(1990, 1, 1));
    QTest::newRow("levels in feet") << level << 1 << true << "Elevation above NAVD 1988"
                                    << "Elevation above NAVD 1988 [ft]"
                                    << QStringList { start, "n:12.346", "t:Daily Mean (00003)" };
    // 12.34567 ft = 3.76296 m.
    QTest::newRow("levels in metres") << level << 2 << true << LevelProperty
                                      << "Depth from land surface to water level [m]"
                                      << QStringList { start, "n:3.763", "t:Daily Mean (00003)" };
    QTest::newRow("flow in cfs") << flow << 1 << true << "Stream flow" << "Stream flow [cfs]"
                                 << QStringList { start, "n:12.346", "t:Daily Mean (00003)" };
    // 12.34567 cfs = 0.349588 m^3/s.
    QTest::newRow("flow in m^3/s") << flow << 2 << true << "Stream flow" << "Stream flow [m^3/s]"
                                   << QStringList { start, "n:0.35", "t:Daily Mean (00003)" };
    // A unit system other than 1 or 2 keeps the stored value and unit.
    QTest::newRow("another unit system: as stored") << flow << 0 << true << "Stream flow" << "Stream flow [cfs]"
                                                    << QStringList { start, "n:12.346", "t:Daily Mean (00003)" };
    // Without the pair no value can be given in the user's unit.
    QTest::newRow("metres without the pair") << level << 2 << false << LevelProperty
                                             << "Depth from land surface to water level [m]"
                                             << QStringList { "t:no data" };
    QTest::newRow("m^3/s without the pair") << flow << 2 << false << "Stream flow" << "Stream flow [m^3/s]"
                                            << QStringList { "t:no data" };
}

void TestSpreadsheetNWISSeries::units()
{
    QFETCH(int, kind);
    QFETCH(int, unitSystem);
    QFETCH(bool, pairListed);
    QFETCH(QString, property);
    QFETCH(QString, heading);
    QFETCH(QStringList, firstValue);

    g_CurrentUser->m_UnitSystemID = unitSystem;
    // Clearing the factors removes both pairs. init builds a new application object for the next
    // row, so the pairs come back.
    if (!pairListed)
        m_App->m_DBUnitConversionTable.m_Factors.clear();
    XlsxReadBack book;
    QVERIFY(book.open(writeBook(NWISSeriesExport::Kind(kind), property, QStringLiteral("units.xlsx"))));
    const int sheet = book.sheetIndex(QStringLiteral("0100"));
    QCOMPARE(book.row(sheet, 0), QStringList({ "t:" + heading }));
    // The value column heading repeats the title, unit included.
    QCOMPARE(book.row(sheet, 7).value(1), "t:" + heading);
    QCOMPARE(book.row(sheet, 8), firstValue);
    // With the pair there are 11 rows: the 7 stored head rows plus the four values of "0100".
    // Without it there are 8: the head plus the single "no data" row.
    QCOMPARE(book.rows(sheet).size(), pairListed ? 11 : 8);
}

void TestSpreadsheetNWISSeries::fileNames_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("written");

    // ".xlsx" is appended unless the answer already ends in it, in any letter case. Any other
    // suffix is kept, and ".xlsx" is added after it.
    QTest::newRow("bare name") << "levels" << "levels.xlsx";
    QTest::newRow("xlsx kept") << "levels.XLSX" << "levels.XLSX";
    QTest::newRow("another suffix") << "levels.csv" << "levels.csv.xlsx";
}

void TestSpreadsheetNWISSeries::fileNames()
{
    QFETCH(QString, answer);
    QFETCH(QString, written);

    UrlRecorder desktop;
    PromptRecorder prompts;
    // The recorder answers the file dialog with this path instead of showing it.
    prompts.fileAnswers.enqueue(m_Files.filePath(answer));
    auto v = viewer();
    NWISSeriesExport::run(*v, NWISSeriesExport::Kind::GroundwaterLevel);

    // A successful export shows no message.
    QCOMPARE(prompts.messages.size(), 0);
    QCOMPARE(prompts.fileRequests.size(), 1);
    QCOMPARE(prompts.fileRequests.first().caption, QStringLiteral("Save File"));
    QCOMPARE(prompts.fileRequests.first().filter,
        QStringLiteral("Excel Workbook (*.xlsx);;Excel 97-2003 Workbook (*.xls)"));
    const QString path = m_Files.filePath(written);
    // Exactly one URL is recorded, the written file, so the export asks to open the book it saved
    // and nothing else.
    QCOMPARE(desktop.urls, QList<QUrl>({ QUrl::fromLocalFile(path) }));
    XlsxReadBack book;
    QVERIFY(book.open(path));
    QCOMPARE(book.sheetNames().size(), 5);
    // Sheet 1 is the first site sheet, "0100"; the viewer's property supplies the heading.
    QCOMPARE(book.row(1, 0), QStringList({ "t:Depth from land surface to water level [ft]" }));
}

void TestSpreadsheetNWISSeries::binaryBook()
{
    UrlRecorder desktop;
    PromptRecorder prompts;
    // An upper-case ".XLS" answer still selects the binary format and is used as given, without
    // ".xlsx" appended.
    const QString path = m_Files.filePath(QStringLiteral("LEVELS.XLS"));
    prompts.fileAnswers.enqueue(path);
    auto v = viewer();
    NWISSeriesExport::run(*v, NWISSeriesExport::Kind::GroundwaterLevel);
    QCOMPARE(desktop.urls, QList<QUrl>({ QUrl::fromLocalFile(path) }));
    QVERIFY(!QFile::exists(path + QStringLiteral(".xlsx")));

    const void* handle = nullptr;
    const QByteArray name = QFile::encodeName(path);
    QCOMPARE(freexl_open(name.constData(), &handle), FREEXL_OK);
    unsigned int count = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count);
    // The binary book has the same five sheets as the .xlsx one.
    QCOMPARE(count, 5u);
    // Worksheet 1 is "0100", whose title, site name and first values are checked below.
    QCOMPARE(freexl_select_active_worksheet(handle, 1), FREEXL_OK);
    FreeXL_CellValue cell;
    QCOMPARE(freexl_get_cell_value(handle, 0, 0, &cell), FREEXL_OK);
    QCOMPARE(QString::fromUtf8(cell.value.text_value), QStringLiteral("Depth from land surface to water level [ft]"));
    QCOMPARE(freexl_get_cell_value(handle, 3, 1, &cell), FREEXL_OK);
    QCOMPARE(QString::fromUtf8(cell.value.text_value), QStringLiteral("Mühlbach Well"));
    // 18:00 on 1 January 1990.
    QCOMPARE(freexl_get_cell_value(handle, 9, 0, &cell), FREEXL_OK);
    // FreeXL reports a number with a date format as a date-time cell and gives its value as text.
    QCOMPARE(cell.type, FREEXL_CELL_DATETIME);
    QCOMPARE(QString::fromUtf8(cell.value.text_value), QStringLiteral("1990-01-01 18:00:00"));
    QCOMPARE(freexl_get_cell_value(handle, 8, 1, &cell), FREEXL_OK);
    QCOMPARE(cell.type, FREEXL_CELL_DOUBLE);
    // The stored double itself is 12.346, not only its display, so the value is rounded to three
    // decimals before it is written.
    QCOMPARE(cell.value.double_value, 12.346);
    freexl_close(handle);
}

void TestSpreadsheetNWISSeries::nothingCharted_data()
{
    QTest::addColumn<bool>("curves");
    QTest::addColumn<bool>("currentCurve");
    QTest::addColumn<bool>("asked");

    QTest::newRow("no curve") << false << false << false;
    // Without site curves, a curve of the picked site still counts as charted data, and the file
    // dialog is shown.
    QTest::newRow("the black curve of a picked site") << false << true << true;
    QTest::newRow("site curves") << true << false << true;
}

void TestSpreadsheetNWISSeries::nothingCharted()
{
    QFETCH(bool, curves);
    QFETCH(bool, currentCurve);
    QFETCH(bool, asked);

    UrlRecorder desktop;
    PromptRecorder prompts;
    // The folder listing taken before the run must match the one after it, so no case writes any
    // file.
    const QStringList files = QDir(m_Files.path()).entryList(QDir::Files);
    auto v = viewer();
    if (!curves)
        v->RemoveAllCurves();
    if (currentCurve)
        v->m_CurrentDailyCurve = new XPlotCurve(QStringLiteral("0200"));
    // The file dialog, when asked, is cancelled: nothing follows.
    NWISSeriesExport::run(*v, NWISSeriesExport::Kind::GroundwaterLevel);
    QCOMPARE(prompts.fileRequests.size(), asked ? 1 : 0);
    // When nothing is charted, the only output is the warning; when the dialog is shown and
    // cancelled, there is no message at all.
    QCOMPARE(prompts.texts(), asked ? QStringList() : QStringList({ "No data to be exported!" }));
    if (!asked) {
        QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Warning);
        QCOMPARE(prompts.messages.first().title, QStringLiteral("Quorvel Explorer"));
    }
    QVERIFY(desktop.urls.isEmpty());
    QCOMPARE(QDir(m_Files.path()).entryList(QDir::Files), files);
}

void TestSpreadsheetNWISSeries::failedSave()
{
    UrlRecorder desktop;
    PromptRecorder prompts;
    // The folder does not exist, so the save fails after the user has chosen a file.
    prompts.fileAnswers.enqueue(m_Files.filePath(QStringLiteral("missing/folder/levels.xlsx")));
    auto v = viewer();
    NWISSeriesExport::run(*v, NWISSeriesExport::Kind::GroundwaterLevel);

    // The writer's own reason, under the application's name; nothing opened.
    SpreadsheetBook probe(SpreadsheetBook::Kind::Xlsx);
    probe.addSheet(QStringLiteral("Sites"));
    // Saving a probe book to the same path gives the writer's own error text, which the shown
    // message must equal word for word.
    QVERIFY(!probe.save(m_Files.filePath(QStringLiteral("missing/folder/levels.xlsx"))));
    QCOMPARE(prompts.messages.size(), 1);
    // The failure is shown as a critical message, and the desktop is never asked to open a file.
    QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Critical);
    QCOMPARE(prompts.messages.first().title, QStringLiteral("Quorvel Explorer"));
    QCOMPARE(prompts.messages.first().text, probe.errorMessage());
    QVERIFY(!prompts.messages.first().text.isEmpty());
    QVERIFY(desktop.urls.isEmpty());
}

QTEST_MAIN(TestSpreadsheetNWISSeries)
#include "tst_spreadsheetnwisseries.moc"
