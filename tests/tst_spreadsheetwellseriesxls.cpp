// The Excel exports of a well collection's series (groundwater levels, production, efficiency):
// the dialogs' stored choices, the wells exported, the sheet "Wells" and the sheets of the wells,
// read back from the written files. The series come from the local data service.
#include "support/LayerPick.h"
#include "support/ModalAnswer.h"
#include "support/PromptRecorder.h"
#include "support/RecordingProgressBar.h"
#include "support/SqliteFile.h"
#include "support/UrlRecorder.h"
#include "support/WellTestService.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "layers/LayerFamilies.h"
#include "layers/wellcharts/WellReportWorkbook.h"
#include "layers/wellcharts/XGWProductionReportDialog.h"
#include "layers/wellcharts/XGroundwaterLevelReportDialog.h"
#include "layers/wellcharts/XWellEfficiencyReportDialog.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"

#include <QDomDocument>
#include <QTemporaryDir>
#include <QTest>

#include <freexl.h>
#include <quazip.h>
#include <quazipfile.h>

#include <memory>

namespace {

// One cell read back: its text, or its number with the number format of its style.
struct Cell {
    // Set only when the cell's t attribute is "s", meaning its value is an index into the shared
    // string table; text then holds the looked-up string and number stays 0.
    bool isText = false;
    QString text;
    double number = 0.0;
    // The numFmtId of the cell's style, taken from cellXfs at the cell's s index; a cell with no s
    // attribute gets the format of style 0.
    int numFormat = 0;
};

// A sheet's cells by reference ("A1"), with its merged ranges.
struct Sheet {
    // The name comes from the sheet's entry in xl/workbook.xml, not from the worksheet part.
    QString name;
    // Keyed by the r attribute exactly as written, for example "B12"; a later <c> with the same
    // reference would replace the earlier one.
    QMap<QString, Cell> cells;
    // Merged ranges as their ref texts, for example "A1:E1", in document order.
    QStringList merges;

    // Like number below, a missing reference yields the default value (empty text, 0.0), so tests
    // use has() to tell a missing cell from an empty one.
    QString text(const QString& ref) const { return cells.value(ref).text; }
    double number(const QString& ref) const { return cells.value(ref).number; }
    bool has(const QString& ref) const { return cells.contains(ref); }
    // The texts of a row from column A to the last one given.
    QStringList row(int row, int columns) const
    {
        QStringList texts;
        // Builds single-letter column references, so it only covers columns A to Z.
        for (int c = 0; c < columns; ++c) {
            const QString ref = QString(QChar('A' + c)) + QString::number(row);
            const Cell cell = cells.value(ref);
            // A missing cell gives an empty string, a text cell its text, and a number up to ten
            // significant digits: 200.0 becomes "200" and 252.5 becomes "252.5", so rounding seen
            // in the tests is the export's own.
            texts << (!cells.contains(ref) ? QString() : cell.isText ? cell.text : QString::number(cell.number, 'g', 10));
        }
        return texts;
    }
};

// Returns an empty document when the archive cannot be opened, the part does not exist or it
// cannot be read. Callers then find no elements, so a missing part gives empty lists and not an
// error.
QDomDocument zipPart(const QString& path, const QString& part)
{
    QuaZip zip(path);
    QDomDocument doc;
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(part))
        return doc;
    QuaZipFile file(&zip);
    if (file.open(QIODevice::ReadOnly))
        doc.setContent(file.readAll(), true);
    return doc;
}

// Gathers every descendant with the tag name at any depth, in document order, as a list that works
// with range-for.
QList<QDomElement> elements(const QDomDocument& doc, const QString& name)
{
    QList<QDomElement> list;
    const QDomNodeList nodes = doc.elementsByTagName(name);
    for (int i = 0; i < nodes.size(); ++i)
        list << nodes.at(i).toElement();
    return list;
}

// The sheets of an .xlsx book, in order.
QList<Sheet> readXlsx(const QString& path)
{
    // The shared string table in file order; the index of each <si> is the number stored in a
    // t="s" cell's <v>. si.text() joins the text of all rich-text runs.
    QStringList strings;
    for (const QDomElement& si : elements(zipPart(path, "xl/sharedStrings.xml"), "si"))
        strings << si.text();
    // Indexed by style position, so numFormats[s] is the number format of any cell whose s
    // attribute is that index.
    QList<int> numFormats;
    const QDomDocument styles = zipPart(path, "xl/styles.xml");
    const QDomElement cellXfs = styles.documentElement().firstChildElement("cellXfs");
    for (QDomElement xf = cellXfs.firstChildElement("xf"); !xf.isNull(); xf = xf.nextSiblingElement("xf"))
        numFormats << xf.attribute("numFmtId").toInt();

    QList<Sheet> sheets;
    // Sheet entries come in book order, which the tests compare with sheetNames.
    const QList<QDomElement> entries = elements(zipPart(path, "xl/workbook.xml"), "sheet");
    for (int i = 0; i < entries.size(); ++i) {
        Sheet sheet;
        sheet.name = entries.at(i).attribute("name");
        // The i-th <sheet> entry is mapped to xl/worksheets/sheet(i+1).xml by position, without
        // reading the workbook relationships.
        const QDomDocument doc = zipPart(path, QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1));
        for (const QDomElement& c : elements(doc, "c")) {
            Cell cell;
            const QString value = c.firstChildElement("v").text();
            cell.isText = c.attribute("t") == QLatin1String("s");
            if (cell.isText)
                cell.text = strings.value(value.toInt());
            else
                cell.number = value.toDouble();
            // A cell without an s attribute gives toInt() == 0 and so the format of the first xf;
            // an index past the list gives 0.
            cell.numFormat = numFormats.value(c.attribute("s").toInt());
            sheet.cells.insert(c.attribute("r"), cell);
        }
        // Merges are read from the same worksheet document that supplied the cells.
        for (const QDomElement& m : elements(doc, "mergeCell"))
            sheet.merges << m.attribute("ref");
        sheets << sheet;
    }
    return sheets;
}

// Sheet names in book order, the form most tests compare against.
QStringList sheetNames(const QList<Sheet>& sheets)
{
    QStringList names;
    for (const Sheet& sheet : sheets)
        names << sheet.name;
    return names;
}

// Chart milliseconds of a local date-time text.
double ms(const QString& text)
{
    // Parses a "yyyy-MM-dd HH:mm:ss" text as local time and converts it with the same helper the
    // charts use, scaled from seconds to milliseconds.
    return XUtility::dateTimeToSeconds(QDateTime::fromString(text, "yyyy-MM-dd HH:mm:ss")) * 1000.0;
}

double serial(const QString& text)
{
    // The Excel serial day number the export writes for that moment; date cells are compared with
    // it instead of with hand-computed serials.
    return XUtility::secondsToExcelSerial(ms(text) / 1000.0);
}

void fill(DBGetMappedList& list, const QMap<QString, QString>& names)
{
    // Replaces the whole ID-to-name map of a lookup list; keys are ID texts such as "4", matching
    // how the export looks names up.
    list.m_IDToName = names;
}

WellData well(int id, bool displayed, bool selected)
{
    // The name has leading, trailing and repeated spaces and the owner a tab, so the assertions
    // ("Well 9301", "Owner 9301") show that the export collapses whitespace.
    WellData record;
    record.WellID = id;
    record.Displayed = displayed;
    record.Selected = selected;
    record.WellName = QStringLiteral("  Well   %1 ").arg(id);
    record.Owner = QStringLiteral("Owner\t %1").arg(id);
    // Status 1, zone 4 and frequency 2 are the IDs the tests expect to read back as "Active",
    // "North Zone" and "Semi-Annual".
    record.WellStatusID = 1;
    record.ManagementZoneID = 4;
    record.FrequencyID = 2;
    // Ground surface 250 and reference point 252.5 are the values the sheets read back in feet, or
    // times 0.3048 in metres.
    record.GSElevation = 250.0;
    record.RPElevation = 252.5;
    // The map position is derived from latitude 38.5 and longitude -121.25, and the Wells sheet
    // must give those two values back in its Latitude and Longitude columns.
    XUtility::geodeticToMercator(38.5, -121.25, QStringLiteral("WGE"), &record.MapX, &record.MapY,
                                 QStringLiteral("WGE"));
    return record;
}

} // namespace

// Each slot exports a workbook through one of the three report dialogs, or checks a dialog's
// stored choices, against wells and series set up in initTestCase and init.
class TestWellSeriesXlsExports : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void levelWorkbook();
    void levelWorkbookInMetricUnits();
    void orgxSheetNames();
    void sheetNamesTheBookRefuses();
    void validSheetName_data();
    void validSheetName();
    void noExportedWell();
    void fileNames_data();
    void fileNames();
    void cancelledFileDialogStoresChoices();
    void failedSaveIsReported();
    void initializeOffersStoredOrChartPeriod_data();
    void initializeOffersStoredOrChartPeriod();
    void productionWorkbook();
    void productionTitlesInMetricUnits();
    void efficiencyWorkbook();
    void openersRunTheDialogsAndLogUse_data();
    void openersRunTheDialogsAndLogUse();

private:
    // Answers the file dialog with the name, runs the export and reads the book back.
    template <typename Dialog>
    QList<Sheet> exportBook(const QString& name, Dialog* dialog = nullptr);

    // Started once for the whole run; its database rows and the app's lookup lists are shared by
    // every test.
    WellTestService m_Service;
    // Like the recorders and the progress bar below, recreated for every test in init and released
    // in cleanup, so a file answer or message left by one test cannot reach the next.
    std::unique_ptr<QTemporaryDir> m_Dir;
    std::unique_ptr<PromptRecorder> m_Prompts;
    std::unique_ptr<UrlRecorder> m_Opened;
    std::unique_ptr<RecordingProgressBar> m_Bar;
    // The well collection item that every dialog receives as m_StationItem and whose slots the
    // opener test invokes.
    std::unique_ptr<XStationItem> m_Item;
    // Points at the collection data made in init and handed to m_Item as both m_CollectionData and
    // m_Data; this class never deletes it.
    ZStationData* m_Data = nullptr;
};

void TestWellSeriesXlsExports::initTestCase()
{
    // The items open their viewers and reports through the factories the families register.
    registerLayerFamilies();
    QString error;
    // Any failure to start the data service aborts the whole run, with its error text as the
    // message.
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    // Wells 9301 to 9303 and 10301 with levels, production periods and efficiency tests around 2016.
    QVERIFY(SqliteFile::exec(m_Service.valley(), QStringLiteral(
        "INSERT INTO Well (WellID, WellSiteID, WellName, LengthUnitID, LastUpdateGWL, LastUpdateGWP) VALUES"
        " (9301, 1, 'a', 85, '2020-01-01 00:00:00', '2020-01-01 00:00:00'),"
        " (9302, 1, 'b', 85, '2020-01-01 00:00:00', '2020-01-01 00:00:00'),"
        " (9303, 1, 'c', 85, '2020-01-01 00:00:00', '2020-01-01 00:00:00'),"
        " (10301, 1, 'd', 85, '2020-01-01 00:00:00', '2020-01-01 00:00:00');"
        "INSERT INTO WellReferencePoint (WellRefPointID, WellID, GSElevation, RPElevation, VerticalDatumID,"
        " IsCurrent) VALUES (9301, 9301, 250, 252.5, 2, 1), (10301, 10301, 250, 252.5, 2, 1);"
        "INSERT INTO GroundwaterElevation (GroundwaterElevationID, WellRefPointID, MeasurementDateTime,"
        " GWLElevation, DepthToWater, WellActivityID, MeasurementMethodID, IsDubious, IsEDD, AuxCode,"
        " DataTrackingID, Comments, VerticalDatumID, AuxValue, DataProviderID) VALUES"
        " (930101, 9301, '2015-12-31 23:59:59', 1, 1, 1, 1, 0, 0, 0, '', '', 2, 0, 1),"
        " (930102, 9301, '2016-01-01 00:00:00', 200, 52.5, 1, 1, 0, 0, 0, '', '', 2, 0, 1),"
        " (930103, 9301, '2016-06-15 12:00:00', 195.5, 57, 2, 1, 0, 0, 0, '', '', 1, 0, 1),"
        " (930104, 9301, '2016-06-20 00:00:00', 3, 3, 1, 1, 1, 0, 0, '', '', 2, 0, 1),"
        " (930105, 9301, '2016-12-31 00:00:00', 190, -999999, 1, 1, 0, 0, 0, '', '', 9, 0, 1),"
        " (930106, 9301, '2016-12-31 10:00:00', 4, 4, 1, 1, 0, 0, 0, '', '', 2, 0, 1),"
        " (1030101, 10301, '2017-01-01 00:00:00', 5, 5, 1, 1, 0, 0, 0, '', '', 2, 0, 1);"
        "INSERT INTO WellProduction (WellProductionID, WellID, StartDateTime, EndDateTime, ProductionVolume,"
        " MeasurementMethodID, IsDubious, DataTrackingID, Comments, AuxCode, DataProviderID) VALUES"
        " (930101, 9301, '2015-12-20 00:00:00', '2016-01-10 00:00:00', 21, 1, 0, 0, '', 0, 10),"
        " (930102, 9301, '2015-12-01 00:00:00', '2017-01-31 00:00:00', 99, 1, 0, 0, '', 0, 10),"
        " (930103, 9301, '2016-03-01 00:00:00', '2016-03-06 00:00:00', 10, 2, 0, 0, '', 0, 11),"
        " (930104, 9301, '2016-05-01 00:00:00', '2016-05-01 00:00:00', 7, 9, 0, 0, '', 0, 99),"
        " (930105, 9301, '2016-07-01 00:00:00', '2016-07-31 00:00:00', 8, 1, 1, 0, '', 0, 10);"
        "INSERT INTO WellEfficiency (WellEfficiencyID, WellID, TestDate, DischargePressure, StaticLevel,"
        " PumpingLevel, FrictionLoss, PumpingRate, KWInput, MotorEfficiency, MotorHP, PumpEfficiency,"
        " TotalHead, MotorLoad, OverallEfficiency, IsDubious, DataTrackingID, Comments) VALUES"
        " (930101, 9301, '2016-01-01 08:00:00', 10, 1.234, 2, 3, 400, 10, 90.5, 50, 70.25, 120, 85, 63.125,"
        " 0, '', 'first'),"
        " (930102, 9301, '2016-12-31 00:00:00', 20, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, '', 'last'),"
        " (930103, 9301, '2016-12-31 09:30:00', 30, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, '', 'late'),"
        " (930104, 9301, '2016-06-01 00:00:00', 40, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, '', 'dubious'),"
        " (1030101, 10301, '2016-03-01 00:00:00', 50, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, '', 'dubious');")));
    // Fills the standard lookup lists first; the fill calls below then replace only the lists
    // whose names the tests check.
    m_Service.fillLookupLists();
    GAppData* app = m_Service.app.get();
    fill(app->m_DBManagementZoneList, { { "4", "North Zone" } });
    fill(app->m_DBVerticalDatumList, { { "1", "NGVD29" }, { "2", "NAVD88" } });
    fill(app->m_DBWellActivityList, { { "1", "Static" }, { "2", "Pumping" } });
    fill(app->m_DBWellProductionMethodList, { { "1", "Meter" }, { "2", "Estimate" } });
    fill(app->m_DBOrganizationList, { { "10", "Valley District" }, { "11", "City" } });
    // Conversion factors keyed by (from unit, to unit); the metric tests expect lengths times
    // 0.3048 and volumes times 1233.48, and a pair not listed means no conversion.
    app->m_DBUnitConversionTable.m_Factors.insert(qMakePair(85, 86), 0.3048);
    app->m_DBUnitConversionTable.m_Factors.insert(qMakePair(103, 99), 1233.48);
    // The application name is the title failedSaveIsReported expects on the error message.
    app->m_ApplicationName = QStringLiteral("Quorvel Explorer");
}

void TestWellSeriesXlsExports::init()
{
    m_Dir = std::make_unique<QTemporaryDir>();
    m_Prompts = std::make_unique<PromptRecorder>();
    m_Opened = std::make_unique<UrlRecorder>();
    m_Bar = std::make_unique<RecordingProgressBar>();
    GAppData* app = m_Service.app.get();
    // The export reports progress through the app's bar, so the recording bar sees the messages
    // and steps the tests assert.
    app->m_ProgressBar = m_Bar.get();
    // Unit system 1 gives the "[ft]" titles; the metric tests switch to 2.
    app->m_UserData->m_UnitSystemID = 1;
    // Organization 10 gives the "City Wells" alias column; orgxSheetNames and
    // sheetNamesTheBookRefuses switch to 14, which brings in the ORGX columns and names sheets by
    // XREF ID.
    app->m_UserData->m_OrganizationID = 10;
    // Cleared here because the ORGX tests fill these lists and the service's app outlives each
    // test.
    app->m_DBORGXIDList.m_IDToName.clear();
    app->m_DBORGXXREFIDList.m_IDToName.clear();

    // Exported: 10301 (selected) and 9301 (selected), 9302 (picked); not 9303 (selected, hidden).
    m_Item = std::make_unique<XStationItem>(nullptr, QStringLiteral("wells"));
    // A single data object acts as both the collection data and the item data, so options stored
    // by one dialog are seen by all of them.
    m_Data = new ZStationData;
    m_Item->m_CollectionData = m_Data;
    m_Item->m_Data = m_Data;
    m_Data->m_Wells.insert("9301", well(9301, true, true));
    m_Data->m_Wells.insert("9302", well(9302, true, false));
    m_Data->m_Wells.insert("9303", well(9303, false, true));
    m_Data->m_Wells.insert("10301", well(10301, true, true));
    // Picks 9302 in the layer, which makes it exported although it is not selected; noExportedWell
    // clears this pick through m_SelectedFeatureID.
    LayerPick::inLayer(m_Item.get(), QStringLiteral("9302"));
    // The no-data value, so the Wells sheet leaves 10301's ground surface cell out (J2) and the
    // metric and efficiency tests can see how it is treated.
    m_Data->m_Wells["10301"].GSElevation = -999999.0;
    // An empty name gives an empty Name cell on the Wells sheet and "N/A" on the well's own sheet.
    m_Data->m_Wells["10301"].WellName.clear();
    // With alias source 1 only 9301 has an alias (CW-1); the other wells show "N/A" in the alias
    // column.
    m_Data->m_FilterOptions.m_AliasSourceID = 1;
    m_Data->m_AliasList.m_IDToName.insert("9301", "CW-1");
    // The level and production chart periods, 2016-01-01 to 2016-12-31, are what initialize offers
    // as the report period when nothing is stored.
    m_Data->m_LevelChartOptions.m_X0 = XUtility::dateAndTimeToSeconds(QDate(2016, 1, 1), QTime(0, 0));
    m_Data->m_LevelChartOptions.m_X1 = XUtility::dateAndTimeToSeconds(QDate(2016, 12, 31), QTime(0, 0));
    m_Data->m_ProductionChartOptions.m_X0 = XUtility::dateAndTimeToSeconds(QDate(2016, 1, 1), QTime(0, 0));
    m_Data->m_ProductionChartOptions.m_X1 = XUtility::dateAndTimeToSeconds(QDate(2016, 12, 31), QTime(0, 0));
}

void TestWellSeriesXlsExports::cleanup()
{
    // The item goes first, then the app's progress bar pointer is cleared before the bar is
    // destroyed, so the shared app never points at a freed bar.
    m_Item.reset();
    m_Service.app->m_ProgressBar = nullptr;
    m_Bar.reset();
    m_Opened.reset();
    m_Prompts.reset();
    m_Dir.reset();
}

template <typename Dialog>
QList<Sheet> TestWellSeriesXlsExports::exportBook(const QString& name, Dialog* given)
{
    // A local dialog is always constructed, but it is only used when none is given.
    Dialog local(nullptr, Qt::WindowFlags());
    Dialog* dialog = given ? given : &local;
    dialog->m_StationItem = m_Item.get();
    dialog->initialize();
    // The recorder answers the next save-file prompt with this path; CreateReportClicked then runs
    // the whole export.
    m_Prompts->fileAnswers.enqueue(m_Dir->filePath(name));
    dialog->CreateReportClicked();
    QString path = m_Dir->filePath(name);
    // The suffix check is case-sensitive and only handles a missing ".xlsx"; tests with other
    // names use fileNames instead. If nothing was written, readXlsx returns an empty list.
    if (!path.endsWith(".xlsx"))
        path += ".xlsx";
    return readXlsx(path);
}

void TestWellSeriesXlsExports::levelWorkbook()
{
    XGroundwaterLevelReportDialog dialog(nullptr, Qt::WindowFlags());
    const QList<Sheet> book = exportBook("levels.xlsx", &dialog);

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Wells sheet first, then one sheet per exported well in text order of the IDs, so "10301"
    // comes before "9301"; 9303 is left out because it is hidden.
    QCOMPARE(sheetNames(book), QStringList({ "Wells", "10301", "9301", "9302" }));
    const XPromptHandler::FileRequest& request = m_Prompts->fileRequests.value(0);
    QCOMPARE(request.caption, QStringLiteral("Save File"));
    QCOMPARE(request.filter, QStringLiteral("Excel Workbook (*.xlsx);;Excel 97-2003 Workbook (*.xls)"));
    QCOMPARE(m_Bar->message(), QStringLiteral("Exporting Data..."));
    // Only the first step count the bar received is checked.
    QCOMPARE(m_Bar->firstSteps, 4);
    // The written book is handed to the URL recorder exactly once, because the view option is on
    // by default.
    QCOMPARE(m_Opened->urls, QList<QUrl>({ QUrl::fromLocalFile(m_Dir->filePath("levels.xlsx")) }));

    const Sheet& wells = book.at(0);
    // Reading twelve columns shows that the header ends at K, with no twelfth column.
    QCOMPARE(wells.row(1, 12), QStringList({ "Well ID", "City Wells", "Name", "Owner", "Status", "Management Zone",
                                             "WL Measurement Frequency", "Latitude", "Longitude", "GS Elevation [ft]",
                                             "RP Elevation [ft]" , ""}));
    // 10301 has no alias, so "N/A"; its empty name gives an empty cell; the owner's tab and spaces
    // are collapsed.
    QCOMPARE(wells.row(2, 7), QStringList({ "10301", "N/A", "", "Owner 10301", "Active", "North Zone", "Semi-Annual" }));
    QCOMPARE(wells.row(3, 3), QStringList({ "9301", "CW-1", "Well 9301" }));
    QCOMPARE(wells.number("H3"), 38.5);
    QCOMPARE(wells.number("I3"), -121.25);
    // With a -999999 ground surface the cell is left out entirely, while the reference point at K2
    // is still written.
    QVERIFY(!wells.has("J2"));                      // no ground surface known
    QCOMPARE(wells.number("K2"), 252.5);
    QCOMPARE(wells.number("J3"), 250.0);

    // Sheet 2 is 9301, the only well with level records in 2016.
    const Sheet& levels = book.at(2);
    // The title spans five columns, one per column of the data table.
    QCOMPARE(levels.merges, QStringList({ "A1:E1" }));
    QCOMPARE(levels.text("A1"), QStringLiteral("Groundwater Level Elevation"));
    QCOMPARE(levels.row(2, 2), QStringList({ "Time Range", "01/01/2016 to 12/31/2016" }));
    QCOMPARE(levels.row(3, 2), QStringList({ "Well ID:", "9301" }));
    QCOMPARE(levels.row(4, 2), QStringList({ "City Wells:", "CW-1" }));
    QCOMPARE(levels.row(5, 2), QStringList({ "Well Name:", "Well 9301" }));
    QCOMPARE(levels.row(6, 2), QStringList({ "Well Owner:", "Owner 9301" }));
    QCOMPARE(levels.row(7, 2), QStringList({ "Ground Surface Elevation [ft]:", "250" }));
    QCOMPARE(levels.row(8, 2), QStringList({ "Reference Point Elevation [ft]:", "252.5" }));
    QCOMPARE(levels.row(10, 5), QStringList({ "Date/Time", "GWL Elevation [ft]", "Depth from RP to GWL Elevation [ft]",
                                              "Vertical Datum", "Well Activity" }));
    // The first moment of the period and midnight of its last day are in; dubious records are not.
    QCOMPARE(levels.number("A11"), serial("2016-01-01 00:00:00"));
    QCOMPARE(levels.cells.value("A11").numFormat >= 164, true);
    QCOMPARE(levels.row(11, 5).mid(1), QStringList({ "200", "52.5", "NAVD88", "Static" }));
    QCOMPARE(levels.number("A12"), serial("2016-06-15 12:00:00"));
    QCOMPARE(levels.row(12, 5).mid(1), QStringList({ "195.5", "57", "NGVD29", "Pumping" }));
    QCOMPARE(levels.number("A13"), serial("2016-12-31 00:00:00"));
    // The -999999 depth is written as is, and vertical datum 9 has no name in the list, so its
    // cell is empty. The dubious reading of 06-20 and the 10:00 reading on 12-31 are left out.
    QCOMPARE(levels.row(13, 5).mid(1), QStringList({ "190", "-999999", "", "Static" }));
    QVERIFY(!levels.has("A14"));

    // No record in the period, no series at all.
    QCOMPARE(book.at(1).text("A11"), QStringLiteral("no data"));
    QCOMPARE(book.at(1).row(5, 2), QStringList({ "Well Name:", "N/A" }));
    QCOMPARE(book.at(3).text("A11"), QStringLiteral("no data"));
}

void TestWellSeriesXlsExports::levelWorkbookInMetricUnits()
{
    // Metric units change titles and convert lengths by the 85-to-86 factor.
    m_Service.app->m_UserData->m_UnitSystemID = 2;
    // Unit 77 has no factor to metres, so 9302's elevations are left out instead of being written
    // unconverted.
    m_Data->m_Wells["9302"].LengthUnitID = 77;     // no conversion to metres known
    const QList<Sheet> book = exportBook<XGroundwaterLevelReportDialog>("metric.xlsx");

    QCOMPARE(book.at(0).text("J1"), QStringLiteral("GS Elevation [m]"));
    QCOMPARE(book.at(0).text("K1"), QStringLiteral("RP Elevation [m]"));
    QCOMPARE(book.at(0).number("K3"), 252.5 * 0.3048);
    QVERIFY(!book.at(0).has("K4"));                 // 9302: the unit cannot be converted
    const Sheet& levels = book.at(2);
    QCOMPARE(levels.text("A7"), QStringLiteral("Ground Surface Elevation [m]:"));
    // 250 ft gives 76.2 m on the well's sheet, the same conversion as on the Wells sheet.
    QCOMPARE(levels.number("B7"), 250 * 0.3048);
    QCOMPARE(levels.text("C10"), QStringLiteral("Depth from RP to GWL Elevation [m]"));
    QCOMPARE(levels.number("B11"), 200 * 0.3048);
    QCOMPARE(levels.number("C11"), 52.5 * 0.3048);
    // The no-data depth is not multiplied, so -999999 still shows a missing value after
    // conversion.
    QCOMPARE(levels.number("C13"), -999999.0);        // no data stays recognisable
}

void TestWellSeriesXlsExports::orgxSheetNames()
{
    // Organization 14 replaces the alias column with ORGX ID and ORGX XREF ID columns, which
    // shifts RP Elevation from K to L.
    m_Service.app->m_UserData->m_OrganizationID = 14;
    m_Service.app->m_DBORGXXREFIDList.m_IDToName.insert("10301", "X1");
    m_Service.app->m_DBORGXIDList.m_IDToName.insert("9302", "ORG-2");
    const QList<Sheet> book = exportBook<XGroundwaterLevelReportDialog>("orgx.xlsx");

    // 10301's sheet is named after its XREF ID; 9301 and 9302 have none and get generated names in
    // book order.
    QCOMPARE(sheetNames(book), QStringList({ "Wells", "X1", "NA_0", "NA_1" }));
    const Sheet& wells = book.at(0);
    QCOMPARE(wells.row(1, 4), QStringList({ "Well ID", "ORGX ID", "ORGX XREF ID", "Name" }));
    QCOMPARE(wells.text("L1"), QStringLiteral("RP Elevation [ft]"));
    QCOMPARE(wells.row(2, 3), QStringList({ "10301", "NA", "X1" }));
    QCOMPARE(wells.row(3, 3), QStringList({ "9301", "NA", "NA_1" }));
    QCOMPARE(wells.row(4, 3), QStringList({ "9302", "ORG-2", "NA_2" }));
    // Sheet 3 is 9302, which has an ORGX ID but no XREF ID, so the XREF line shows "N/A".
    const Sheet& third = book.at(3);
    QCOMPARE(third.row(4, 2), QStringList({ "ORGX ID:", "ORG-2" }));
    QCOMPARE(third.row(5, 2), QStringList({ "ORGX XREF ID:", "N/A" }));
    QCOMPARE(third.row(6, 2), QStringList({ "Well Name:", "Well 9302" }));
    QCOMPARE(third.text("A11"), QStringLiteral("Date/Time"));
    // The extra ORGX line moves the table header to row 11, so 9301's first 2016 level lands in
    // B12.
    QCOMPARE(book.at(2).number("B12"), 200.0);
}

void TestWellSeriesXlsExports::sheetNamesTheBookRefuses()
{
    // Two wells with one XREF id, one that the format forbids, one that looks like a generated name.
    m_Service.app->m_UserData->m_OrganizationID = 14;
    // Sheet names must be unique regardless of letter case: "A/B" becomes "A_B", "a/b" becomes
    // "a_b" and then clashes with it, and 9303's generated name clashes with "na_0".
    m_Service.app->m_DBORGXXREFIDList.m_IDToName = { { "10301", "na_0" }, { "9301", "A/B" }, { "9302", "a/b" } };
    // Showing 9303 makes it exported too, because it is already selected.
    m_Data->m_Wells["9303"].Displayed = true;
    const QList<Sheet> book = exportBook<XGroundwaterLevelReportDialog>("refused.xlsx");

    // Each clash is resolved by appending " (2)", the first free number, while the first name
    // keeps its form.
    QCOMPARE(sheetNames(book), QStringList({ "Wells", "na_0", "A_B", "a_b (2)", "NA_0 (2)" }));
    // Each well's records land on its own sheet.
    QCOMPARE(book.at(2).text("B3"), QStringLiteral("9301"));
    QCOMPARE(book.at(2).number("B12"), 200.0);
    QCOMPARE(book.at(3).text("B3"), QStringLiteral("9302"));
    QCOMPARE(book.at(4).text("B3"), QStringLiteral("9303"));
}

void TestWellSeriesXlsExports::validSheetName_data()
{
    // Each row gives the wanted name, the names already in the book and the name the book must
    // get.
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("name");
    const QString long40 = QString(40, QLatin1Char('x'));
    QTest::newRow("plain") << "12" << QStringList { "Wells" } << "12";
    QTest::newRow("forbidden characters") << "a:b\\c/d?e*f[g]" << QStringList() << "a_b_c_d_e_f_g_";
    // Only the apostrophes at the ends are replaced; the inner one stays.
    QTest::newRow("apostrophes at the ends") << "'q'r'" << QStringList() << "_q'r_";
    // Names are cut to 31 characters, the sheet name limit.
    QTest::newRow("too long") << long40 << QStringList() << QString(31, QLatin1Char('x'));
    QTest::newRow("taken, letter case aside") << "wells" << QStringList { "Wells" } << "wells (2)";
    // "x1 (2)" is taken regardless of case, so numbering moves on to 3.
    QTest::newRow("taken twice") << "X1" << QStringList { "X1", "x1 (2)" } << "X1 (3)";
    // The suffix must fit inside the 31 characters, so the base is cut to 27 before " (2)" is
    // added: 27 + 4 = 31.
    QTest::newRow("long and taken") << long40 << QStringList { QString(31, QLatin1Char('x')) }
                                    << QString(27, QLatin1Char('x')) + " (2)";
    // An empty wanted name becomes a single underscore.
    QTest::newRow("empty") << "" << QStringList() << "_";
}

void TestWellSeriesXlsExports::validSheetName()
{
    QFETCH(QString, wanted);
    QFETCH(QStringList, taken);
    QFETCH(QString, name);
    QCOMPARE(WellReportWorkbook::validSheetName(wanted, taken), name);
}

void TestWellSeriesXlsExports::noExportedWell()
{
    // Clears the pick made in init, and the loop clears every selection, so no well is exported.
    m_Service.app->m_SelectedFeatureID.clear();
    for (WellData& record : m_Data->m_Wells)
        record.Selected = false;
    const QList<Sheet> book = exportBook<XGroundwaterLevelReportDialog>("empty.xlsx");

    QCOMPARE(sheetNames(book), QStringList({ "Wells" }));
    // Only the eleven header cells of the Wells sheet remain, and the book is still written and
    // opened once.
    QCOMPARE(book.at(0).cells.size(), 11);
    QCOMPARE(m_Opened->urls.size(), 1);
}

void TestWellSeriesXlsExports::fileNames_data()
{
    QTest::addColumn<QString>("typed");
    // The typed name, the file name that must exist afterwards, whether it is in the binary .xls
    // format, and whether the URL recorder is present.
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("binary");
    QTest::addColumn<bool>("desktopOpensFiles");
    QTest::newRow("no suffix") << "report" << "report.xlsx" << false << true;
    // Any suffix other than .xlsx or .xls gets ".xlsx" appended; the upper-case suffixes below are
    // kept as typed.
    QTest::newRow("other suffix") << "report.txt" << "report.txt.xlsx" << false << true;
    QTest::newRow("XLSX") << "report.XLSX" << "report.XLSX" << false << true;
    QTest::newRow("XLS") << "report.XLS" << "report.XLS" << true << true;
    // The test's platform has no program for files at all: the user is told where the book is.
    QTest::newRow("no program opens it") << "report" << "report.xlsx" << false << false;
}

void TestWellSeriesXlsExports::fileNames()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(bool, binary);
    QFETCH(bool, desktopOpensFiles);
    if (!desktopOpensFiles)
        m_Opened.reset();
    XGWProductionReportDialog dialog(nullptr, Qt::WindowFlags());
    dialog.m_StationItem = m_Item.get();
    dialog.initialize();
    // With nothing stored, the view option starts checked, so the export tries to open the file.
    QVERIFY(dialog.cbDisplayResult->isChecked());
    m_Prompts->fileAnswers.enqueue(m_Dir->filePath(typed));
    dialog.CreateReportClicked();

    const QString path = m_Dir->filePath(written);
    QVERIFY(QFileInfo::exists(path));
    if (desktopOpensFiles) {
        QCOMPARE(m_Opened->urls, QList<QUrl>({ QUrl::fromLocalFile(path) }));
        QVERIFY(m_Prompts->messages.isEmpty());
    } else {
        QCOMPARE(m_Prompts->messages.size(), 1);
        QCOMPARE(m_Prompts->messages.first().kind, XPromptHandler::MessageKind::Warning);
        QCOMPARE(m_Prompts->messages.first().text,
            QStringLiteral("The file was saved as\n%1\nIt could not be opened: no program on this computer was found "
                           "to open it.")
                .arg(path));
    }
    if (!binary) {
        // Four sheets are the Wells sheet and the three exported wells.
        QCOMPARE(sheetNames(readXlsx(path)).size(), 4);
        return;
    }
    const void* handle = nullptr;
    // The .xls file is read with FreeXL, which opens only the binary BIFF format.
    QCOMPARE(freexl_open(QFile::encodeName(path).constData(), &handle), FREEXL_OK);
    unsigned sheets = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets);
    const char* name = nullptr;
    // Sheet index 2 is the third sheet, 9301's, which checks that the binary book keeps the same
    // order as the .xlsx one.
    freexl_get_worksheet_name(handle, 2, &name);
    const QString third = QString::fromUtf8(name);
    freexl_close(handle);
    QCOMPARE(sheets, 4u);
    QCOMPARE(third, QStringLiteral("9301"));
}

void TestWellSeriesXlsExports::cancelledFileDialogStoresChoices()
{
    XGroundwaterLevelReportDialog dialog(nullptr, Qt::WindowFlags());
    dialog.m_StationItem = m_Item.get();
    dialog.initialize();
    dialog.dateEdit1->setDate(QDate(2010, 3, 4));
    dialog.dateEdit2->setDate(QDate(2011, 5, 6));
    dialog.cbDisplayResult->setChecked(false);
    // No file answer is queued, so the recorder's save prompt returns as if cancelled.
    dialog.CreateReportClicked();      // no file answer: cancelled

    // Even a cancelled file prompt closes the dialog as accepted and stores its choices, but
    // writes nothing and reports no progress.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(QDir(m_Dir->path()).entryList(QDir::Files), QStringList());
    QVERIFY(m_Bar->events.isEmpty());
    const WellReportData& stored = m_Data->m_SeriesReportOptions;
    // The flag marks the options as stored; the unchecked view box is stored as 0 and both dates
    // as midnight seconds.
    QCOMPARE(stored.m_SetFlag, 1);
    QCOMPARE(stored.m_ViewFile, 0);
    QCOMPARE(stored.m_FromDate, XUtility::dateAndTimeToSeconds(QDate(2010, 3, 4), QTime(0, 0)));
    QCOMPARE(stored.m_ToDate, XUtility::dateAndTimeToSeconds(QDate(2011, 5, 6), QTime(0, 0)));

    // Cancel stores nothing.
    XGWProductionReportDialog other(nullptr, Qt::WindowFlags());
    other.m_StationItem = m_Item.get();
    other.initialize();
    other.dateEdit1->setDate(QDate(2001, 1, 1));
    // Cancelling the dialog itself rejects it and leaves the stored period of the level export
    // untouched.
    other.buttonCancel->click();
    QCOMPARE(other.result(), int(QDialog::Rejected));
    QCOMPARE(stored.m_FromDate, XUtility::dateAndTimeToSeconds(QDate(2010, 3, 4), QTime(0, 0)));
}

void TestWellSeriesXlsExports::failedSaveIsReported()
{
    // An ordinary file named "blocker" makes any path beneath it impossible to create, so the save
    // must fail.
    QFile blocker(m_Dir->filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    XWellEfficiencyReportDialog dialog(nullptr, Qt::WindowFlags());
    dialog.m_StationItem = m_Item.get();
    dialog.initialize();
    m_Prompts->fileAnswers.enqueue(m_Dir->filePath("blocker/tests.xlsx"));
    dialog.CreateReportClicked();

    // Exactly one message, titled with the application name and naming the path, and nothing is
    // opened.
    QCOMPARE(m_Prompts->messages.size(), 1);
    QCOMPARE(m_Prompts->messages.at(0).title, QStringLiteral("Quorvel Explorer"));
    QVERIFY2(m_Prompts->messages.at(0).text.contains("blocker/tests.xlsx"), qPrintable(m_Prompts->messages.at(0).text));
    QVERIFY(m_Opened->urls.isEmpty());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The choices are stored before the save is attempted, so they survive the failure.
    QCOMPARE(m_Data->m_SeriesReportOptions.m_SetFlag, 1);
    // The progress bar must be hidden again even though the export failed.
    QVERIFY(m_Bar->events.contains("widget hidden"));
}

void TestWellSeriesXlsExports::initializeOffersStoredOrChartPeriod_data()
{
    // 0 levels, 1 production, 2 efficiency; the chart rows expect a chart's dates and a checked
    // view box, the stored rows the stored dates and an unchecked box.
    QTest::addColumn<int>("kind");     // 0 levels, 1 production, 2 efficiency
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<bool>("view");
    for (int kind = 0; kind < 3; ++kind) {
        const QByteArray name = QByteArray::number(kind);
        // Levels offer the level chart's range, production and efficiency the production chart's.
        QTest::newRow(name + " chart") << kind << false << (kind == 0 ? QDate(2001, 2, 3) : QDate(2004, 5, 6))
                                       << (kind == 0 ? QDate(2002, 3, 4) : QDate(2005, 6, 7)) << true;
        QTest::newRow(name + " stored") << kind << true << QDate(2012, 1, 2) << QDate(2013, 4, 5) << false;
    }
}

void TestWellSeriesXlsExports::initializeOffersStoredOrChartPeriod()
{
    QFETCH(int, kind);
    QFETCH(bool, stored);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(bool, view);
    // The times of day (07:00, 23:00) must be dropped, showing that only dates reach the date
    // edits.
    m_Data->m_LevelChartOptions.m_X0 = XUtility::dateAndTimeToSeconds(QDate(2001, 2, 3), QTime(7, 0));
    m_Data->m_LevelChartOptions.m_X1 = XUtility::dateAndTimeToSeconds(QDate(2002, 3, 4), QTime(0, 0));
    m_Data->m_ProductionChartOptions.m_X0 = XUtility::dateAndTimeToSeconds(QDate(2004, 5, 6), QTime(0, 0));
    m_Data->m_ProductionChartOptions.m_X1 = XUtility::dateAndTimeToSeconds(QDate(2005, 6, 7), QTime(23, 0));
    // The efficiency chart's start is set so a test would fail if the efficiency dialog offered it
    // instead of the production chart's period.
    m_Data->m_EfficiencyChartOptions.m_X0 = XUtility::dateAndTimeToSeconds(QDate(1990, 1, 1), QTime(0, 0));
    if (stored) {
        // Stored by another kind of export: all three offer it.
        WellReportData& record = m_Data->m_SeriesReportOptions;
        record.m_SetFlag = 1;
        record.m_ViewFile = 0;
        record.m_FromDate = XUtility::dateAndTimeToSeconds(QDate(2012, 1, 2), QTime(0, 0));
        record.m_ToDate = XUtility::dateAndTimeToSeconds(QDate(2013, 4, 5), QTime(0, 0));
    }
    // Held through the shared base class; the concrete pointer is kept only long enough to take
    // its date edits and view box.
    std::unique_ptr<XWellReportDialog> dialog;
    QDateEdit* startEdit = nullptr;
    QDateEdit* endEdit = nullptr;
    QCheckBox* viewBox = nullptr;
    if (kind == 0) {
        auto* d = new XGroundwaterLevelReportDialog(nullptr, Qt::WindowFlags());
        startEdit = d->dateEdit1, endEdit = d->dateEdit2, viewBox = d->cbDisplayResult;
        dialog.reset(d);
    } else if (kind == 1) {
        auto* d = new XGWProductionReportDialog(nullptr, Qt::WindowFlags());
        startEdit = d->dateEdit1, endEdit = d->dateEdit2, viewBox = d->cbDisplayResult;
        dialog.reset(d);
    } else {
        auto* d = new XWellEfficiencyReportDialog(nullptr, Qt::WindowFlags());
        startEdit = d->dateEdit1, endEdit = d->dateEdit2, viewBox = d->cbDisplayResult;
        dialog.reset(d);
    }
    // The box starts opposite to the expected state, so initialize must set it in either case.
    viewBox->setChecked(!view);
    dialog->m_StationItem = m_Item.get();
    dialog->initialize();
    QCOMPARE(startEdit->date(), start);
    QCOMPARE(endEdit->date(), end);
    QCOMPARE(viewBox->isChecked(), view);
}

void TestWellSeriesXlsExports::productionWorkbook()
{
    // Production records are kept by end date: one must end within the period and not be dubious.
    const QList<Sheet> book = exportBook<XGWProductionReportDialog>("production.xlsx");

    QCOMPARE(sheetNames(book), QStringList({ "Wells", "10301", "9301", "9302" }));
    QCOMPARE(book.at(0).text("J1"), QStringLiteral("GS Elevation [ft]"));
    const Sheet& sheet = book.at(2);
    QCOMPARE(sheet.merges, QStringList({ "A1:F1" }));
    QCOMPARE(sheet.text("A1"), QStringLiteral("Groundwater Production"));
    QCOMPARE(sheet.row(7, 2), QStringList({ "Ground Surface Elevation [ft]:", "250" }));
    // The table has no Date/Time column: volume and rate come first, then the period dates.
    QCOMPARE(sheet.row(10, 6), QStringList({ "Production Volume [acre-ft]", "Production Rate [acre-ft/day]",
                                             "Start Date", "End Date", "Measurement Method", "Data Provider" }));
    // Ends within the period: written; spans the whole period: not; dubious: not.
    QCOMPARE(sheet.row(11, 2), QStringList({ "21", "1" }));
    QCOMPARE(sheet.number("C11"), serial("2015-12-20 00:00:00"));
    // Production dates use built-in number format 14, a date without time.
    QCOMPARE(sheet.cells.value("C11").numFormat, 14);
    QCOMPARE(sheet.number("D11"), serial("2016-01-10 00:00:00"));
    QCOMPARE(sheet.row(11, 6).mid(4), QStringList({ "Meter", "Valley District" }));
    // 10 acre-ft over the 5 days from 03-01 to 03-06 give a rate of 2.
    QCOMPARE(sheet.row(12, 2), QStringList({ "10", "2" }));
    QCOMPARE(sheet.row(12, 6).mid(4), QStringList({ "Estimate", "City" }));
    // Start and end on the same day give zero days, so the rate reads "N/A"; method 9 and provider
    // 99 have no names, so their cells are empty.
    QCOMPARE(sheet.row(13, 2), QStringList({ "7", "N/A" }));
    QCOMPARE(sheet.row(13, 6).mid(4), QStringList({ "", "" }));
    // The record spanning 2015-12-01 to 2017-01-31 and the dubious July record are left out, so
    // the table ends at row 13.
    QVERIFY(!sheet.has("A14"));
    QCOMPARE(book.at(1).text("A11"), QStringLiteral("no data"));

    // The period stored here is what the level export offers next.
    XGroundwaterLevelReportDialog level(nullptr, Qt::WindowFlags());
    level.m_StationItem = m_Item.get();
    // The level chart's start is zeroed, so the 2016-01-01 offered next can only come from the
    // options stored by the production export.
    m_Data->m_LevelChartOptions.m_X0 = 0.0;
    level.initialize();
    QCOMPARE(level.dateEdit1->date(), QDate(2016, 1, 1));
}

void TestWellSeriesXlsExports::productionTitlesInMetricUnits()
{
    m_Service.app->m_UserData->m_UnitSystemID = 2;
    // Volume unit 103 has a factor of 1233.48 to cubic metres, so volumes and rates are multiplied
    // by it.
    m_Data->m_Wells["9301"].VolumeUnitID = 103;
    const QList<Sheet> book = exportBook<XGWProductionReportDialog>("metric.xlsx");
    const Sheet& sheet = book.at(2);
    QCOMPARE(sheet.row(10, 2), QStringList({ "Production Volume [m^3]", "Production Rate [m^3/day]" }));
    QCOMPARE(sheet.text("A7"), QStringLiteral("Ground Surface Elevation [m]:"));
    // 10 acre-ft become 12334.8 m^3, and the rate of 2 per day becomes 2466.96 m^3/day.
    QCOMPARE(sheet.number("A12"), 10 * 1233.48);
    QCOMPARE(sheet.number("B12"), 2 * 1233.48);
}

void TestWellSeriesXlsExports::efficiencyWorkbook()
{
    m_Service.app->m_UserData->m_UnitSystemID = 2;
    // The no-data ground surface drops J3 on the Wells sheet, yet the well's own sheet still
    // prints it.
    m_Data->m_Wells["9301"].GSElevation = -999999.0;
    const QList<Sheet> book = exportBook<XWellEfficiencyReportDialog>("efficiency.xlsx");

    QCOMPARE(sheetNames(book), QStringList({ "Wells", "10301", "9301", "9302" }));
    QCOMPARE(book.at(0).text("J1"), QStringLiteral("GS Elevation [m]"));
    QVERIFY(!book.at(0).has("J3"));
    QCOMPARE(book.at(0).number("K3"), 252.5 * 0.3048);
    const Sheet& sheet = book.at(2);
    // The title spans five columns although the table has sixteen.
    QCOMPARE(sheet.merges, QStringList({ "A1:E1" }));
    QCOMPARE(sheet.text("A1"), QStringLiteral("Well Efficiency"));
    // The well's own sheet shows the stored feet, no data included.
    QCOMPARE(sheet.row(7, 2), QStringList({ "Ground Surface Elevation (ft):", "-999999" }));
    QCOMPARE(sheet.row(8, 2), QStringList({ "Reference Point Elevation (ft):", "252.5" }));
    QCOMPARE(sheet.row(10, 16).mid(0, 3), QStringList({ "Test Date", "Discharge Pressure [PSI]", "Discharge Head [ft]" }));
    QCOMPARE(sheet.text("P10"), QStringLiteral("Comments"));
    // Any time on the start date and midnight of the end date are in; later that day and dubious tests are not.
    QCOMPARE(sheet.number("A11"), serial("2016-01-01 00:00:00"));
    QCOMPARE(sheet.cells.value("A11").numFormat, 14);
    // Values are rounded to two decimals where needed: 1.234 becomes 1.23 and 63.125 becomes
    // 63.13, while 10 PSI shows as 23.1 ft of head.
    QCOMPARE(sheet.row(11, 16).mid(1), QStringList({ "10", "23.1", "1.23", "2", "3", "400", "10", "13.41", "90.5",
                                                      "50", "85", "120", "70.25", "63.13", "first" }));
    QCOMPARE(sheet.number("A12"), serial("2016-12-31 00:00:00"));
    QCOMPARE(sheet.text("P12"), QStringLiteral("last"));
    // The 09:30 test on the end date and the dubious June test are left out, so the table ends at
    // row 12.
    QVERIFY(!sheet.has("A13"));
    // The only test of 10301 is dubious.
    QCOMPARE(book.at(1).text("A11"), QStringLiteral("no data"));
}

void TestWellSeriesXlsExports::openersRunTheDialogsAndLogUse_data()
{
    // The item slot invoked by name and the window title its dialog must have.
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("title");
    QTest::newRow("levels") << "GroundwaterLevelReport" << "Export Groundwater Level Data";
    QTest::newRow("production") << "GroundwaterProductionReport" << "Export Groundwater Production Data";
    QTest::newRow("efficiency") << "WellEfficiencyReport" << "Export Well Efficiency Data";
}

void TestWellSeriesXlsExports::openersRunTheDialogsAndLogUse()
{
    QFETCH(QString, slot);
    QFETCH(QString, title);
    QString seenTitle;
    QDate seenStart;
    Qt::WindowFlags seenFlags;
    QObject scope;
    // Answers the next modal dialog of this type, created while scope lives: it records the title,
    // flags and offered start date, then presses Cancel.
    answerModal<XWellReportDialog>(&scope, [&](XWellReportDialog* dialog) {
        seenTitle = dialog->windowTitle();
        seenFlags = dialog->windowFlags();
        seenStart = dialog->findChild<QDateEdit*>("dateEdit1")->date();
        dialog->findChild<QPushButton*>("buttonCancel")->click();
    });
    // Invoking by name checks that the slot is callable through the meta-object system, as menus
    // call it.
    QVERIFY(QMetaObject::invokeMethod(m_Item.get(), slot.toLatin1().constData()));

    QCOMPARE(seenTitle, title);
    QCOMPARE(seenStart, QDate(2016, 1, 1));
    // Only the flag bits above the window-type mask are compared, so the window type itself does
    // not matter.
    QCOMPARE(int(seenFlags & ~Qt::WindowType_Mask), 0x8003000);
    // Cancelling the opened dialog stores no choices.
    QCOMPARE(m_Data->m_SeriesReportOptions.m_SetFlag, 0);
    // Each opener writes exactly one row to the run-time log, naming the item class and slot.
    const QStringList logged = SqliteFile::rows(m_Service.service.databaseFile("Quorvel"),
        QStringLiteral("select count(*) from RunTimeLog where LogMessage = 'QVX: XStationItem::%1'").arg(slot));
    QCOMPARE(logged, QStringList({ "1" }));
}

QTEST_MAIN(TestWellSeriesXlsExports)
#include "tst_spreadsheetwellseriesxls.moc"
