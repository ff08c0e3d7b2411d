// The groundwater-quality export of a well collection: the dialog's state from the collection's
// saved choices and its analyte choice, and the workbook it writes from the local data service's
// results, read back from the saved file (QuaZip and the XML parts for .xlsx, FreeXL for .xls).
#include "support/LayerPick.h"
#include "support/ModalAnswer.h"
#include "support/PromptRecorder.h"
#include "support/QualityExportBed.h"
#include "support/RecordingProgressBar.h"
#include "support/SqliteFile.h"
#include "support/UrlRecorder.h"
#include "support/WellTestService.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "layers/LayerFamilies.h"
#include "layers/wellcharts/XGroundwaterQualityReportDialog.h"
#include "layers/wells/GroundwaterQualitySheet.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "platform/SpreadsheetBook.h"
#include "service/DBAnalyteGroup.h"

#include <QDomDocument>
#include <QTemporaryDir>
#include <QTest>

#include <freexl.h>
#include <quazip.h>
#include <quazipfile.h>

namespace {

// Days since the spreadsheet's day 0 (1899-12-30 for dates after February 1900), with the time
// of day as the fraction.
double serial(const QDateTime& at)
{
    return QDate(1899, 12, 30).daysTo(at.date()) + at.time().msecsSinceStartOfDay() / 86400000.0;
}

// Eight significant digits, the form readXlsx gives every non-text cell; for example 12.346 gives
// "n:12.346".
QString number(double value)
{
    return QStringLiteral("n:") + QString::number(value, 'g', 8);
}

// Opens the saved book as a zip archive and parses one part with namespaces processed. Any failure
// gives a null document, so later lookups find no elements and the comparisons fail rather than
// crash.
QDomDocument zipPart(const QString& path, const QString& part)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(part))
        return QDomDocument();
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return QDomDocument();
    QDomDocument doc;
    doc.setContent(file.readAll(), true);
    return doc;
}

// Collects the matching elements at any depth below the node, in document order. A document is
// searched from its root element.
QList<QDomElement> elements(const QDomNode& parent, const QString& name)
{
    QList<QDomElement> list;
    const QDomElement element = parent.isDocument() ? parent.toDocument().documentElement() : parent.toElement();
    const QDomNodeList nodes = element.elementsByTagName(name);
    for (int i = 0; i < nodes.size(); ++i)
        list.append(nodes.at(i).toElement());
    return list;
}

// One sheet of a written .xlsx book: per row the cells from column A to the last one, "t:" text,
// "n:" number (8 digits) or "" where there is none; the number-format text and fill colour of
// every cell's format; the merged ranges and the column widths.
struct Sheet {
    QString name;
    QList<QStringList> rows;
    QMap<QString, QString> numFormats;  // cell reference -> format code of a custom number format
    QMap<QString, QString> fills;       // cell reference -> indexed fill colour
    QStringList merges;
    QStringList columns;                // "min-max:width"
    // Cells are joined with '|'. Rows past the end give "", the same as a stored blank row, so a
    // missing row and an empty one compare alike.
    QString row(int r) const { return r < rows.size() ? rows.at(r).join(QLatin1Char('|')) : QString(); }
};

// Reads the leading letters in base 26. "C9" gives 3 − 1 = 2, and "AA10" gives 1 × 26 + 1 − 1 =
// 26; reading stops at the first digit.
int columnOf(const QString& reference)
{
    int column = 0;
    for (const QChar c : reference) {
        if (!c.isLetter())
            break;
        column = column * 26 + (c.unicode() - 'A' + 1);
    }
    return column - 1;
}

// Shared strings are indexed by their position and custom number formats by their id. Fills are
// listed in order with their indexed foreground colour. A cell's "s" attribute picks an entry of
// cellXfs, which links to both. Worksheet parts are read as sheet1.xml, sheet2.xml and so on, in
// the order of the workbook's sheet entries.
QList<Sheet> readXlsx(const QString& path)
{
    QStringList strings;
    for (const QDomElement& si : elements(zipPart(path, QStringLiteral("xl/sharedStrings.xml")), QStringLiteral("si")))
        strings << si.text();
    const QDomDocument styles = zipPart(path, QStringLiteral("xl/styles.xml"));
    QMap<QString, QString> formatCodes;
    for (const QDomElement& f : elements(styles, QStringLiteral("numFmt")))
        formatCodes.insert(f.attribute(QStringLiteral("numFmtId")), f.attribute(QStringLiteral("formatCode")));
    QStringList fillColours;
    for (const QDomElement& fill : elements(styles, QStringLiteral("fill"))) {
        // The fill's first child holds the fgColor; a fill without an indexed colour adds "", so
        // positions still line up with fillId.
        const QDomElement fg = fill.firstChildElement().firstChildElement(QStringLiteral("fgColor"));
        fillColours << fg.attribute(QStringLiteral("indexed"));
    }
    // Only the xf elements under cellXfs are taken, so a cell's style index points into the right
    // list.
    const QList<QDomElement> xfs =
        elements(styles.documentElement().firstChildElement(QStringLiteral("cellXfs")), QStringLiteral("xf"));

    QList<Sheet> sheets;
    const QList<QDomElement> names = elements(zipPart(path, QStringLiteral("xl/workbook.xml")), QStringLiteral("sheet"));
    for (int i = 0; i < names.size(); ++i) {
        Sheet sheet;
        sheet.name = names.at(i).attribute(QStringLiteral("name"));
        const QDomDocument part = zipPart(path, QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1));
        for (const QDomElement& row : elements(part, QStringLiteral("row"))) {
            // Row numbers start at 1 in the file. Missing rows are padded with empty lists so that
            // rows[r] is always row r + 1.
            const int r = row.attribute(QStringLiteral("r")).toInt() - 1;
            while (sheet.rows.size() <= r)
                sheet.rows.append(QStringList());
            QStringList& cells = sheet.rows[r];
            for (const QDomElement& c : elements(row, QStringLiteral("c"))) {
                const QString ref = c.attribute(QStringLiteral("r"));
                const int col = columnOf(ref);
                while (cells.size() <= col)
                    cells.append(QString());
                const QString v = c.firstChildElement(QStringLiteral("v")).text();
                // Only cells marked t="s" are read as text; every other cell is read as a number
                // from its value.
                cells[col] = c.attribute(QStringLiteral("t")) == QLatin1String("s")
                    ? QStringLiteral("t:") + strings.value(v.toInt())
                    : number(v.toDouble());
                if (c.hasAttribute(QStringLiteral("s"))) {
                    const QDomElement xf = xfs.value(c.attribute(QStringLiteral("s")).toInt());
                    // Built-in formats have no numFmt entry, so only cells with a custom format
                    // code are recorded.
                    const QString code = formatCodes.value(xf.attribute(QStringLiteral("numFmtId")));
                    if (!code.isEmpty())
                        sheet.numFormats.insert(ref, code);
                    const QString fill = fillColours.value(xf.attribute(QStringLiteral("fillId")).toInt());
                    if (!fill.isEmpty())
                        sheet.fills.insert(ref, fill);
                }
            }
        }
        for (const QDomElement& m : elements(part, QStringLiteral("mergeCell")))
            sheet.merges << m.attribute(QStringLiteral("ref"));
        for (const QDomElement& c : elements(part, QStringLiteral("col"))) {
            // Each column range is recorded as written, e.g. "1-12:20" for columns 1 to 12 at
            // width 20.
            sheet.columns << QStringLiteral("%1-%2:%3")
                                 .arg(c.attribute(QStringLiteral("min")), c.attribute(QStringLiteral("max")),
                                      c.attribute(QStringLiteral("width")));
        }
        sheets << sheet;
    }
    return sheets;
}

// The status, zone and frequency ids read back as "Active", "Central zone" and "Semi-Annual". The
// ground elevation NoValue gives an empty cell, and the reference elevation gives 250 (76.2 in
// metres).
WellData well(int id, bool selected, bool displayed, const QString& name)
{
    WellData record;
    record.WellID = id;
    record.Selected = selected;
    record.Displayed = displayed;
    record.WellName = name;
    record.WellStatusID = 1;
    record.ManagementZoneID = 2;
    record.FrequencyID = 2;
    record.GSElevation = ZStationData::NoValue;
    record.RPElevation = 250.0;
    return record;
}

} // namespace

class TestSpreadsheetQualityExport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void initializeFromRecord_data();
    void initializeFromRecord();
    void openedForOneAnalyte();
    void tickingAndButtons();
    void queryText_data();
    void queryText();
    void workbookOfSmallCollection();
    void progressCountsExportedWells();
    void methodLimitsResults();
    void laterResultReplacesEarlier();
    void unitSystemTwo_data();
    void unitSystemTwo();
    void orgxSheetNames_data();
    void orgxSheetNames();
    void analyteLimit_data();
    void analyteLimit();
    void cancelPaths();
    void saveFailureReported();
    void binaryBookAndSuffix();
    void openedFromTheCollection();

private:
    // A dialog over the collection, its analytes chosen by id, the period of the fixture samples.
    std::unique_ptr<XGroundwaterQualityReportDialog> dialog(const QStringList& ids, const QString& method = "0");
    Sheet sheetNamed(const QList<Sheet>& sheets, const QString& name);

    // Started once in initTestCase; the lookup lists and the sample rows it holds serve every
    // test.
    WellTestService m_Test;
    QTemporaryDir m_Files;
    // Created in init and deleted in cleanup, which only forgets m_Data, the collection data that
    // the item holds in both of its data fields.
    XStationItem* m_Item = nullptr;
    ZStationData* m_Data = nullptr;
};

void TestSpreadsheetQualityExport::initTestCase()
{
    // The items open their viewers and reports through the factories the families register.
    registerLayerFamilies();
    // The service's start error is shown as the failure message.
    QString error;
    QVERIFY2(m_Test.start(&error), qPrintable(error));
    GAppData& app = *m_Test.app;
    app.m_UserData->m_UserID = 1;
    app.m_UserData->m_ProjectID = 1;
    m_Test.fillLookupLists();
    QualityExportBed::fillLists(app);
    QualityExportBed::fillAnalytes(app);
    WellTestService::fillList(app.m_DBManagementZoneList, {"2"}, {"Central zone"});
    // The method lists pair ids with names, so method "0" is "All" and "2" is "Field".
    WellTestService::fillList(app.m_MeasurementMethodList, {"1", "2", "0"}, {"Laboratory", "Field", "All"});
    // In unit system 2 this factor turns the reference elevation 250 into 250 × 0.3048 = 76.2.
    app.m_DBUnitConversionTable.m_Factors.insert(qMakePair(85, 86), 0.3048);

    // Two public wells of their own, and their samples in 2031, apart from the demo data.
    QVERIFY(SqliteFile::exec(m_Test.valley(), QStringLiteral(
        "INSERT INTO WellSite (WellSiteID, AccessModeID) VALUES (9001, 1), (10002, 1);"
        "INSERT INTO Well (WellID, WellSiteID) VALUES (9001, 9001), (10002, 10002);")
        + QualityExportBed::samplesSql({ QStringLiteral("Sample (SampleID, WellID"),
                                         QStringLiteral("SampleResult (SampleResultID, SampleID"),
                                         QStringLiteral("12.34567") })));
}

void TestSpreadsheetQualityExport::init()
{
    GAppData& app = *m_Test.app;
    // init restores the unit system, the organization, the modified flag and the progress bar.
    // Tests change them, and several checks depend on their starting values.
    app.m_UserData->m_UnitSystemID = 1;
    app.m_UserData->m_OrganizationID = 1;
    app.m_Modified = false;
    app.m_ProgressBar = nullptr;
    QualityExportBed::clearAnalyteGroups(app);

    m_Item = new XStationItem(nullptr, QStringLiteral("North"));
    m_Data = new ZStationData;
    m_Item->m_CollectionData = m_Data;
    m_Item->m_Data = m_Data;
    m_Data->m_FilterOptions.m_AliasSourceID = 6;
    // With this alias source, 9001 reads back "SWN-1" as its State Well Number, and its padded
    // name reads back simplified as "North Well"; 10002 has neither and gets "N/A" and an empty
    // name.
    m_Data->m_AliasList.m_IDToName.insert(QStringLiteral("9001"), QStringLiteral("SWN-1"));
    // 9001 selected; 10002 picked on the map; 12 selected but filtered out.
    m_Data->m_Wells.insert(QStringLiteral("9001"), well(9001, true, true, QStringLiteral("  North   Well ")));
    m_Data->m_Wells.insert(QStringLiteral("10002"), well(10002, false, true, QString()));
    m_Data->m_Wells.insert(QStringLiteral("12"), well(12, true, false, QStringLiteral("Hidden")));
    // The pick is what brings 10002 into the export without being selected.
    LayerPick::inLayer(m_Item, QStringLiteral("10002"));
    // The chart period, 1 January to 30 June 2031, becomes the dialog's period, and the fixture
    // samples lie within it.
    m_Data->m_QualityChartOptions.m_X0 = XUtility::dateTimeToSeconds(QDateTime(QDate(2031, 1, 1), QTime(0, 0)));
    m_Data->m_QualityChartOptions.m_X1 = XUtility::dateTimeToSeconds(QDateTime(QDate(2031, 6, 30), QTime(0, 0)));
}

void TestSpreadsheetQualityExport::cleanup()
{
    delete m_Item;
    m_Item = nullptr;
    m_Data = nullptr;
}

std::unique_ptr<XGroundwaterQualityReportDialog> TestSpreadsheetQualityExport::dialog(const QStringList& ids,
                                                                                       const QString& method)
{
    auto d = std::make_unique<XGroundwaterQualityReportDialog>(nullptr, Qt::WindowFlags());
    d->m_StationItem = m_Item;
    // The analytes are chosen by id, but the record later keeps their names.
    d->initialize(0, 0, ids, method);
    return d;
}

Sheet TestSpreadsheetQualityExport::sheetNamed(const QList<Sheet>& sheets, const QString& name)
{
    for (const Sheet& sheet : sheets) {
        if (sheet.name == name)
            return sheet;
    }
    // A missing sheet gives an empty Sheet, whose rows all read "".
    return Sheet();
}

void TestSpreadsheetQualityExport::initializeFromRecord_data()
{
    // The rows and their columns come from the shared bed.
    QualityExportBed::savedChoiceRows();
}

void TestSpreadsheetQualityExport::initializeFromRecord()
{
    QFETCH(int, saved);
    QFETCH(QStringList, names);
    QFETCH(QString, guid);
    QFETCH(int, selectedOnly);
    QFETCH(bool, groups);
    if (groups) {
        m_Test.app->m_DBAnalyteGroup.run();
        QCOMPARE(m_Test.app->m_DBAnalyteGroup.m_Names.size(), 4);
    }
    WellReportData& record = m_Data->m_QualityReportOptions;
    record.m_SetFlag = saved;
    record.m_FromDate = XUtility::dateTimeToSeconds(QDateTime(QDate(2020, 5, 1), QTime(13, 0)));
    record.m_ToDate = XUtility::dateTimeToSeconds(QDateTime(QDate(2021, 4, 30), QTime(0, 0)));
    // The saved flag and the view-file setting are set as opposites: an unsaved record has
    // m_ViewFile 1, which is why the display box is expected ticked when saved is 0.
    record.m_ViewFile = saved ? 0 : 1;
    record.m_AnalyteIDs = names;
    record.m_AnalyteGroup = guid;
    record.m_SelectedAnalytesOnly = selectedOnly;
    m_Data->m_QualityChartOptions.m_ParameterID = QStringLiteral("2");

    XGroundwaterQualityReportDialog d(nullptr, Qt::WindowFlags());
    d.m_StationItem = m_Item;
    d.initialize();

    QStringList rows;
    for (int row = 0; row < d.pTableWidget->rowCount(); ++row) {
        const QTableWidgetItem* item = d.pTableWidget->item(row, 0);
        // Ticked rows carry a value above zero in the edit role and are marked with "+".
        rows << (item->data(Qt::EditRole).toInt() > 0 ? "+" : "") + item->data(Qt::DisplayRole).toString();
    }
    QTEST(rows, "rows");
    QFETCH(QString, group);
    QCOMPARE(d.AnalyteGroupBox->isHidden(), group.isEmpty());
    if (!group.isEmpty())
        QCOMPARE(d.cbAnalyteGroup->currentText(), group);
    QTEST(d.groupDescrption->text(), "description");
    QCOMPARE(d.m_AnalyteGroupGUID, guid);
    QTEST(d.dateEdit1->date(), "start");
    QCOMPARE(d.cbDisplayResult->isChecked(), saved == 0);
    QCOMPARE(d.cbShowSelectedAnalytesOnly->isChecked(), selectedOnly != 0);
    QCOMPARE(d.cbMeasurementMethod->currentText(), QStringLiteral("Field"));
    // The export button is enabled only when at least one analyte is ticked.
    QCOMPARE(d.buttonSaveReport->isEnabled(), rows.join(QString()).contains(QLatin1Char('+')));
    // Filling the dialog from the saved record must not mark the project as modified.
    QVERIFY(!m_Test.app->m_Modified);
}

void TestSpreadsheetQualityExport::openedForOneAnalyte()
{
    // As the quality viewer opens it: one analyte, selected analytes only, an unknown method.
    XGroundwaterQualityReportDialog d(nullptr, Qt::WindowFlags());
    d.m_StationItem = m_Item;
    // Called by name through the meta-object, with the unknown method "7". The method box falls
    // back to its first entry, "All".
    QVERIFY(QMetaObject::invokeMethod(&d, "initialize", Q_ARG(int, 1), Q_ARG(int, 1),
                                      Q_ARG(QStringList, QStringList({"12"})), Q_ARG(QString, "7")));
    QCOMPARE(d.pTableWidget->rowCount(), 1);
    QCOMPARE(d.pTableWidget->item(0, 0)->text(), QStringLiteral("Arsenic"));
    QCOMPARE(d.pTableWidget->item(0, 0)->checkState(), Qt::Checked);
    QVERIFY(d.buttonSaveReport->isEnabled());
    QCOMPARE(d.m_AnalyteGroupGUID, QStringLiteral("-1"));
    QCOMPARE(d.cbMeasurementMethod->currentIndex(), 0);
    QCOMPARE(d.cbMeasurementMethod->currentText(), QStringLiteral("All"));
    QCOMPARE(d.windowTitle(), QStringLiteral("Export Groundwater Data"));
    QVERIFY(d.buttonCancel->isDefault());
    QVERIFY(!d.buttonSaveReport->isDefault());
}

void TestSpreadsheetQualityExport::tickingAndButtons()
{
    m_Test.app->m_DBAnalyteGroup.run();
    XGroundwaterQualityReportDialog d(nullptr, Qt::WindowFlags());
    d.m_StationItem = m_Item;
    d.initialize(1, 0, {}, "0", QualityExportBed::MajorIons);
    QCOMPARE(d.cbAnalyteGroup->currentText(), QStringLiteral("Major ions"));

    // A tick by the user: the list is custom now, the project modified.
    d.pTableWidget->item(3, 0)->setData(Qt::CheckStateRole, Qt::Checked);
    // A manual tick drops the group and sets the GUID to "-1", but the description keeps the last
    // group's text.
    QCOMPARE(d.cbAnalyteGroup->currentIndex(), 0);
    QCOMPARE(d.m_AnalyteGroupGUID, QStringLiteral("-1"));
    QCOMPARE(d.groupDescrption->text(), QStringLiteral("Cations and anions"));
    QVERIFY(m_Test.app->m_Modified);

    // Picking a group again ticks its members only.
    d.cbAnalyteGroup->setCurrentIndex(d.cbAnalyteGroup->findText(QStringLiteral("Metals")));
    // The handler is called directly after the index is set, and it replaces the ticks with the
    // group's members.
    d.analyteGroupChanged(QStringLiteral("Metals"));
    QCOMPARE(d.m_AnalyteGroupGUID, QStringLiteral("1F3D9C77-8E25-4B6A-B1C4-7A2E5D9F0C32"));
    QCOMPARE(d.pTableWidget->item(0, 0)->data(Qt::EditRole).toInt(), 1);
    QCOMPARE(d.pTableWidget->item(3, 0)->data(Qt::EditRole).toInt(), 0);

    // Unticking the last ticked analyte disables the export.
    d.pTableWidget->item(0, 0)->setData(Qt::CheckStateRole, Qt::Unchecked);
    QVERIFY(!d.buttonSaveReport->isEnabled());

    d.pbSelectAll->click();
    QVERIFY(d.buttonSaveReport->isEnabled());
    // An unticked row disappears from the selected-only view, 4 of 5 rows, and returns unticked
    // when the box is cleared.
    d.pTableWidget->item(1, 0)->setData(Qt::CheckStateRole, Qt::Unchecked);
    d.cbShowSelectedAnalytesOnly->click();
    QCOMPARE(d.pTableWidget->rowCount(), 4);
    d.cbShowSelectedAnalytesOnly->click();
    QCOMPARE(d.pTableWidget->rowCount(), 5);
    QCOMPARE(d.pTableWidget->item(1, 0)->data(Qt::EditRole).toInt(), 0);

    d.pbClear->click();
    QVERIFY(!d.buttonSaveReport->isEnabled());
    // "Select All" after a group was picked: the whole list is the choice, not the group.
    d.cbAnalyteGroup->setCurrentIndex(d.cbAnalyteGroup->findText(QStringLiteral("Metals")));
    d.analyteGroupChanged(QStringLiteral("Metals"));
    d.pbSelectAll->click();
    QCOMPARE(d.cbAnalyteGroup->currentIndex(), 0);
    QCOMPARE(d.m_AnalyteGroupGUID, QStringLiteral("-1"));
    d.pbClear->click();
    // Nothing ticked: the selected-only table is empty, yet "Select All" enables the export.
    d.cbShowSelectedAnalytesOnly->click();
    QCOMPARE(d.pTableWidget->rowCount(), 0);
    d.pbSelectAll->click();
    QVERIFY(d.buttonSaveReport->isEnabled());
}

void TestSpreadsheetQualityExport::queryText_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("inserts");
    QTest::addColumn<QString>("methodCondition");

    // Each chosen name becomes one insert of its id: Chloride 49, pH 14, Arsenic 12. Method "0" or
    // "" adds no condition; any other id adds a MeasurementMethodID test.
    QTest::newRow("all methods") << QStringList({"Chloride", "pH"}) << "0"
                                 << " INSERT INTO @t (AnalyteId) VALUES(49)  INSERT INTO @t (AnalyteId) VALUES(14) "
                                 << "";
    QTest::newRow("one method") << QStringList({"pH"}) << "2" << " INSERT INTO @t (AnalyteId) VALUES(14) "
                                << " and sr.MeasurementMethodID = 2";
    // A name without an id in the analyte list is dropped from the inserts, not reported.
    QTest::newRow("name without an id adds no analyte")
        << QStringList({"Unknown", "Arsenic"}) << "" << " INSERT INTO @t (AnalyteId) VALUES(12) " << "";
}

void TestSpreadsheetQualityExport::queryText()
{
    QFETCH(QStringList, names);
    QFETCH(QString, method);
    GroundwaterQualitySheet::Choice choice;
    choice.analyteNames = names;
    choice.methodID = method;
    choice.start = QDate(2031, 1, 1);
    choice.end = QDate(2031, 6, 30);
    QFETCH(QString, inserts);
    QFETCH(QString, methodCondition);
    // The period is written as MM/dd/yyyy, the well id is placed in the text, and the rows are
    // ordered by sample date and then analyte id.
    const QString expected = "DECLARE @t table (AnalyteId int) " + inserts
        + " SELECT sr.analyteid, sr.convertedresultvalue, sr.ConvertedDetectionLimit, sr.ResultQualifierID,"
          " s.SampleID, sr.sampleresultid, s.SampleDate, sr.MeasurementMethodID "
          " FROM "
          " [Well] as w, [WellSite] as ws, [Sample] as s, SampleResult as sr, @t "
          " where "
          " s.SampleID = sr.SampleID  and s.IsFieldDuplicate = 0 and sr.isDubious = 0 and sr.analyteid = "
          "[@t].AnalyteId "
          " and w.WellID = s.WellID and w.WellSiteID = ws.WellSiteID "
        + methodCondition + " and  w.WellID = 9001 and " + ZStationData::accessCondition()
        + " and s.SampleDate >= '01/01/2031' and s.SampleDate <= '06/30/2031' order by s.sampledate, sr.analyteid";
    QCOMPARE(GroundwaterQualitySheet::resultsQuery(QStringLiteral("9001"), choice), expected);
}

void TestSpreadsheetQualityExport::workbookOfSmallCollection()
{
    PromptRecorder prompts;
    UrlRecorder urls;
    const QString file = m_Files.filePath(QStringLiteral("quality.xlsx"));
    prompts.fileAnswers.enqueue(file);
    RecordingProgressBar progress;
    m_Test.app->m_ProgressBar = &progress;
    // Ids 12, 49, 15 and 14 come back in the record as Arsenic, Chloride, Turbidity and pH, in the
    // order of the analyte list.
    auto d = dialog({"12", "49", "15", "14"});
    d->cbDisplayResult->setChecked(true);
    d->CreateReportClicked();
    QCOMPARE(d->result(), int(QDialog::Accepted));
    // "Wells", then each well's sheet, one step each; hidden before and after saving.
    QCOMPARE(progress.message(), QStringLiteral("Exporting Data..."));
    QCOMPARE(progress.firstSteps, 3);
    QCOMPARE(progress.events.count(QStringLiteral("widget hidden")), 2);
    m_Test.app->m_ProgressBar = nullptr;
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(prompts.fileRequests.size(), 1);
    QCOMPARE(prompts.fileRequests.first().caption, QStringLiteral("Save File"));
    QCOMPARE(prompts.fileRequests.first().filter,
             QStringLiteral("Excel Workbook (*.xlsx);;Excel 97-2003 Workbook (*.xls)"));
    QCOMPARE(urls.urls, QList<QUrl>({QUrl::fromLocalFile(file)}));
    GroundwaterQualitySheet::Choice choice;
    choice.analyteNames = QStringList({"Arsenic", "Chloride", "Turbidity", "pH"});
    choice.methodID = QStringLiteral("0");
    choice.start = QDate(2031, 1, 1);
    choice.end = QDate(2031, 6, 30);
    // Exactly one results query for 9001 reached the service, with this exact text.
    QCOMPARE(m_Test.service.operationsReceiving(GroundwaterQualitySheet::resultsQuery("9001", choice)).size(), 1);

    const QList<Sheet> sheets = readXlsx(file);
    QStringList names;
    for (const Sheet& s : sheets)
        names << s.name;
    // Key order: "10002" before "9001"; the hidden well 12 is left out.
    QCOMPARE(names, QStringList({"Wells", "10002", "9001"}));

    const Sheet wells = sheets.at(0);
    QCOMPARE(wells.row(0), QStringLiteral("t:Well ID|t:State Well Number|t:Name|t:Owner|t:Status|t:Management Zone|"
                                          "t:WL Measurement Frequency|t:Latitude|t:Longitude|t:GS Elevation [ft]|"
                                          "t:RP Elevation [ft]"));
    // 10002 has no alias, name or owner, so it gets "N/A" and two empty cells; the ground
    // elevation is empty and the reference elevation is 250.
    QCOMPARE(wells.row(1), QStringLiteral("t:10002|t:N/A|||t:Active|t:Central zone|t:Semi-Annual|n:0|n:0||n:250"));
    QCOMPARE(wells.row(2), QStringLiteral("t:9001|t:SWN-1|t:North Well||t:Active|t:Central zone|t:Semi-Annual|"
                                          "n:0|n:0||n:250"));
    QCOMPARE(wells.rows.size(), 3);
    // One width setting covers columns 1 to 12.
    QCOMPARE(wells.columns, QStringList({"1-12:20"}));
    QCOMPARE(wells.fills.value(QStringLiteral("A1")), QStringLiteral("13"));

    const Sheet results = sheetNamed(sheets, QStringLiteral("9001"));
    const QStringList header = {
        "t:GW Quality/Subsurface Parameter",
        "t:Time Range: |t:01/01/2031 to 06/30/2031",
        "t:Well ID:|t:9001",
        "t:State Well Number:|t:SWN-1",
        "t:Well Name:|t:North Well",
        "t:Well Owner:|t:N/A",
        "t:Measurement Method:|t:All",
        "",
        "t:Sample Date|t:Measurement Method|t:Arsenic [ug/L]|t:Chloride [mg/L]|t:Turbidity [-]|t:pH [pH]"};
    for (int r = 0; r < header.size(); ++r)
        QCOMPARE(results.row(r), header.at(r));
    // Rows follow the sample date. Each analyte has its own column from C on, and the 12.34567
    // result is written as 12.346.
    QCOMPARE(results.row(9), number(serial(QDateTime(QDate(2031, 1, 1), QTime(0, 0)))) + "|t:Laboratory||n:12.346");
    QCOMPARE(results.row(10), number(serial(QDateTime(QDate(2031, 3, 5), QTime(9, 30))))
                                  + "|t:Laboratory|t:Estimated value|t:ND (< 0.5)");
    // The same time with another method takes a row of its own, so a row stands for one date and
    // method pair.
    QCOMPARE(results.row(11), number(serial(QDateTime(QDate(2031, 3, 5), QTime(9, 30)))) + "|t:Field||||n:7.2");
    QCOMPARE(results.row(12), number(serial(QDateTime(QDate(2031, 6, 30), QTime(0, 0)))) + "|t:Field||||n:7");
    // 13 rows: the nine header rows and four result rows.
    QCOMPARE(results.rows.size(), 13);
    QCOMPARE(results.merges, QStringList({"A1:F1"}));
    QCOMPARE(results.columns, QStringList({"1-1:30", "2-5:20"}));
    // A10 is the first result date, and it carries the date-time format.
    QCOMPARE(results.numFormats.value(QStringLiteral("A10")), QStringLiteral("mm/dd/yyyy hh:mm:ss"));
    QCOMPARE(results.fills.value(QStringLiteral("A1")), QStringLiteral("32"));
    QCOMPARE(results.fills.value(QStringLiteral("C9")), QStringLiteral("13"));

    // A well without results: its sheet ends with the header row.
    const Sheet empty = sheetNamed(sheets, QStringLiteral("10002"));
    // Nine rows: the head and the column headings, with no result rows.
    QCOMPARE(empty.rows.size(), 9);
    QCOMPARE(empty.row(3), QStringLiteral("t:State Well Number:|t:N/A"));
    QCOMPARE(empty.row(4), QStringLiteral("t:Well Name:|t:N/A"));

    // The choices are kept for the next time.
    const WellReportData& record = m_Data->m_QualityReportOptions;
    QCOMPARE(record.m_AnalyteIDs, QStringList({"Arsenic", "Chloride", "Turbidity", "pH"}));
    // The flag marks the record as saved, and the unticked display box shows as m_ViewFile 1.
    QCOMPARE(record.m_SetFlag, 1);
    QCOMPARE(record.m_ViewFile, 1);
    QCOMPARE(XUtility::secondsToDateTime(record.m_ToDate), QDateTime(QDate(2031, 6, 30), QTime(0, 0)));
}

void TestSpreadsheetQualityExport::progressCountsExportedWells()
{
    // The picked well 10002 is exported without being selected: the bar's range holds its sheet
    // too, so the last step fills the bar instead of running past it.
    PromptRecorder prompts;
    prompts.fileAnswers.enqueue(m_Files.filePath(QStringLiteral("progress.xlsx")));
    RecordingProgressBar progress;
    m_Test.app->m_ProgressBar = &progress;
    auto d = dialog({"49"});
    d->CreateReportClicked();
    m_Test.app->m_ProgressBar = nullptr;
    QCOMPARE(d->result(), int(QDialog::Accepted));
    // The range is 3 steps: the Wells sheet plus the two well sheets. It runs from 0/3 to 3/3.
    QCOMPARE(progress.firstBar.value(0), QStringLiteral("0/3"));
    QCOMPARE(progress.firstBar.last(), QStringLiteral("3/3"));
}

void TestSpreadsheetQualityExport::methodLimitsResults()
{
    PromptRecorder prompts;
    const QString file = m_Files.filePath(QStringLiteral("field.xlsx"));
    prompts.fileAnswers.enqueue(file);
    // Method "2", Field, keeps only the two field results. The head names the method, and the
    // sheet ends after row 10.
    auto d = dialog({"49", "14"}, "2");
    d->CreateReportClicked();
    const Sheet results = sheetNamed(readXlsx(file), QStringLiteral("9001"));
    QCOMPARE(results.row(6), QStringLiteral("t:Measurement Method:|t:Field"));
    QCOMPARE(results.row(9), number(serial(QDateTime(QDate(2031, 3, 5), QTime(9, 30)))) + "|t:Field||n:7.2");
    QCOMPARE(results.row(10), number(serial(QDateTime(QDate(2031, 6, 30), QTime(0, 0)))) + "|t:Field||n:7");
    QCOMPARE(results.rows.size(), 11);
}

void TestSpreadsheetQualityExport::laterResultReplacesEarlier()
{
    SpreadsheetBook book(SpreadsheetBook::Kind::Xlsx);
    const ExportWorkbook::Formats formats = ExportWorkbook::createFormats(book);
    SpreadsheetSheet* sheet = book.addSheet(QStringLiteral("S"));
    // Fields are tab-separated in the query's column order: analyte id, value, detection limit,
    // qualifier, sample id, result id, date and method. The chosen ids 12 and 49 map to columns 2
    // and 3, and rows start at 5.
    GroundwaterQualitySheet::placeResults(sheet, 5,
                                          {"49\t1.5\t\t\t1\t1\t3/5/2031 9:30:00 AM\t1",
                                           "49\t2.25\t\t\t1\t2\t3/5/2031 9:30:00 AM\t1",
                                           "49\t4\t\t\t2\t3\tnot a date\t1",
                                           "49\t1",   // a short row is skipped
                                           "9\t8\t\t\t2\t4\t3/6/2031 9:30:00 AM\t0"},
                                          {"12", "49"}, formats);
    const auto& rows = sheet->rows();
    // The two 3/5 results with method 1 share row 5, and the later 2.25 replaces 1.5. The skipped
    // short row takes no row number.
    QCOMPARE(rows.keys(), QList<int>({5, 6, 7}));
    QCOMPARE(rows.value(5).value(3).number, 2.25);
    // A date that does not read leaves its row without date and method; a key of its own.
    QCOMPARE(rows.value(6).keys(), QList<int>({3}));
    QCOMPARE(rows.value(7).size(), 2);          // date and "All" only: analyte 9 is not chosen
    QCOMPARE(rows.value(7).value(1).text, QStringLiteral("All"));
}

void TestSpreadsheetQualityExport::unitSystemTwo_data()
{
    QTest::addColumn<int>("lengthUnit");
    QTest::addColumn<QString>("rowEnd");

    // Latitude, longitude, no ground elevation, the reference elevation in metres.
    QTest::newRow("a well in feet") << 85 << "|n:0|n:0||n:76.2";
    // No factor: both elevations stay empty rather than negated.
    QTest::newRow("a unit the conversion table lacks") << 105 << "|n:0|n:0";
}

void TestSpreadsheetQualityExport::unitSystemTwo()
{
    QFETCH(int, lengthUnit);
    QFETCH(QString, rowEnd);
    m_Test.app->m_UserData->m_UnitSystemID = 2;
    // Unit 85 has the pair (85, 86), so 250 × 0.3048 = 76.2. Unit 105 has no factor, and the row
    // ends after the longitude.
    m_Data->m_Wells[QStringLiteral("9001")].LengthUnitID = lengthUnit;
    PromptRecorder prompts;
    const QString file = m_Files.filePath(QStringLiteral("metric.xlsx"));
    prompts.fileAnswers.enqueue(file);
    auto d = dialog({"49"});
    d->CreateReportClicked();
    const Sheet wells = readXlsx(file).value(0);
    // In unit system 2 both elevation headings name metres, whether or not a value converts.
    QVERIFY(wells.row(0).endsWith(QStringLiteral("|t:GS Elevation [m]|t:RP Elevation [m]")));
    QVERIFY2(wells.row(2).endsWith(rowEnd), qPrintable(wells.row(2)));
}

void TestSpreadsheetQualityExport::orgxSheetNames_data()
{
    QTest::addColumn<QStringList>("xrefs");         // of 10002, 12 (hidden), 9001
    QTest::addColumn<QStringList>("sheets");
    QTest::addColumn<QStringList>("wellsColumn");

    // Sheets take the XREF id where one exists. A well without one gets a generated "NA_" name,
    // while the Wells column shows the expected "NA_1".
    QTest::newRow("first with an id, the other without")
        << QStringList({"X1", "", ""}) << QStringList({"Wells", "X1", "NA_0"}) << QStringList({"X1", "NA_1"});
    // The characters '/', ':' and '*' become '_'. The second name clashes with the first once both
    // are cleaned, ignoring case, and gets " (2)". The Wells sheet keeps the raw ids.
    QTest::newRow("names a sheet cannot take")
        << QStringList({"A/B:C*", "", "a/b:c*"}) << QStringList({"Wells", "A_B_C_", "a_b_c_ (2)"})
        << QStringList({"A/B:C*", "a/b:c*"});
    // "wells" clashes with the Wells sheet ignoring case, and the 40-character id is cut to 31
    // characters for its sheet name.
    QTest::newRow("the name of the wells sheet and a long name")
        << QStringList({"wells", "", QString(40, QLatin1Char('L'))})
        << QStringList({"Wells", "wells (2)", QString(31, QLatin1Char('L'))})
        << QStringList({"wells", QString(40, QLatin1Char('L'))});
}

void TestSpreadsheetQualityExport::orgxSheetNames()
{
    QFETCH(QStringList, xrefs);
    GAppData& app = *m_Test.app;
    // Organization 14 brings the ORGX ID and ORGX XREF ID columns into the Wells sheet and the
    // well heads.
    app.m_UserData->m_OrganizationID = 14;
    WellTestService::fillList(app.m_DBORGXIDList, {"9001"}, {"ORG-9001"});
    QStringList ids, names;
    const QStringList wellIDs = {"10002", "12", "9001"};
    for (int i = 0; i < 3; ++i) {
        if (!xrefs.at(i).isEmpty()) {
            ids << wellIDs.at(i);
            names << xrefs.at(i);
        }
    }
    WellTestService::fillList(app.m_DBORGXXREFIDList, ids, names);
    PromptRecorder prompts;
    const QString file = m_Files.filePath(QStringLiteral("orgx.xlsx"));
    // The file is removed first, so a failed save cannot leave the previous row's book to be read.
    QFile::remove(file);
    prompts.fileAnswers.enqueue(file);
    auto d = dialog({"49"});
    d->CreateReportClicked();

    const QList<Sheet> sheets = readXlsx(file);
    QStringList sheetNames;
    for (const Sheet& s : sheets)
        sheetNames << s.name;
    QTEST(sheetNames, "sheets");
    const Sheet wells = sheets.at(0);
    QVERIFY(wells.row(0).startsWith(QStringLiteral("t:Well ID|t:ORGX ID|t:ORGX XREF ID|t:Name|")));
    QFETCH(QStringList, wellsColumn);
    QCOMPARE(wells.rows.value(1).value(2), "t:" + wellsColumn.at(0));
    QCOMPARE(wells.rows.value(2).value(2), "t:" + wellsColumn.at(1));
    QCOMPARE(wells.rows.value(1).value(1), QStringLiteral("t:NA"));
    QCOMPARE(wells.rows.value(2).value(1), QStringLiteral("t:ORG-9001"));
    // The two extra ORGX columns widen the width setting to 13 columns.
    QCOMPARE(wells.columns, QStringList({"1-13:20"}));

    // The sheet of 9001 holds its own data whatever its name became.
    const Sheet results = sheets.at(2);
    QCOMPARE(results.row(2), QStringLiteral("t:Well ID:|t:9001"));
    QCOMPARE(results.row(3), QStringLiteral("t:ORGX ID:|t:ORG-9001"));
    QCOMPARE(results.row(4), "t:ORGX XREF ID:|t:" + (xrefs.at(2).isEmpty() ? QStringLiteral("N/A") : xrefs.at(2)));
    QCOMPARE(results.row(9), QStringLiteral("t:Sample Date|t:Measurement Method|t:Chloride [mg/L]"));
    // The date is dropped, and the rest of the first result row is checked.
    QCOMPARE(results.row(10).section(QLatin1Char('|'), 1), QStringLiteral("t:Laboratory|n:12.346"));
}

void TestSpreadsheetQualityExport::analyteLimit_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("accepted");
    // 1000 analytes is the largest number accepted; one more is refused with a message before any
    // file is asked for.
    QTest::newRow("1000 analytes") << 1000 << true;
    QTest::newRow("1001 analytes") << 1001 << false;
}

void TestSpreadsheetQualityExport::analyteLimit()
{
    QFETCH(int, count);
    QFETCH(bool, accepted);
    // The shared analyte list is saved here and restored after the run, because later tests rely
    // on the list filled once in initTestCase.
    const QStringList keptIDs = m_Test.app->m_DBAnalyteList.m_IDs;
    const QStringList keptNames = m_Test.app->m_DBAnalyteList.m_Names;
    QStringList ids;
    QStringList names;
    for (int i = 0; i < count; ++i) {
        ids << QString::number(100 + i);
        // Each of the names, A0000, A0001 and so on, is distinct, so every id has its own row to
        // tick.
        names << QStringLiteral("A%1").arg(i, 4, 10, QLatin1Char('0'));
    }
    WellTestService::fillList(m_Test.app->m_DBAnalyteList, ids, names);
    PromptRecorder prompts;
    auto d = dialog({});
    d->pbSelectAll->click();
    d->CreateReportClicked();
    WellTestService::fillList(m_Test.app->m_DBAnalyteList, keptIDs, keptNames);

    QCOMPARE(d->result() == QDialog::Accepted, accepted);
    QCOMPARE(prompts.fileRequests.size(), accepted ? 1 : 0);
    QCOMPARE(prompts.texts(), accepted ? QStringList() : QStringList({"The number of selected analytes may not exceed 1000."}));
    // A refused choice leaves the record untouched: no analytes and an unsaved flag.
    QCOMPARE(m_Data->m_QualityReportOptions.m_AnalyteIDs.size(), accepted ? count : 0);
    QCOMPARE(m_Data->m_QualityReportOptions.m_SetFlag, accepted ? 1 : 0);
}

void TestSpreadsheetQualityExport::cancelPaths()
{
    m_Test.app->m_DBAnalyteGroup.run();
    PromptRecorder prompts;
    {
        // "Cancel": nothing is kept.
        XGroundwaterQualityReportDialog d(nullptr, Qt::WindowFlags());
        d.m_StationItem = m_Item;
        d.initialize(1, 0, {}, "0", QualityExportBed::MajorIons);
        d.buttonCancel->click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(m_Data->m_QualityReportOptions.m_SetFlag, 0);
    }
    // The file dialog cancelled: the dialog closes and keeps the choice, group and period.
    XGroundwaterQualityReportDialog d(nullptr, Qt::WindowFlags());
    // The group is picked through initialize, and the selected-only view shows its 2 members in
    // the analyte list, Calcium and Chloride.
    d.m_StationItem = m_Item;
    d.initialize(0, 0, {}, "0", QualityExportBed::MajorIons);
    d.cbShowSelectedAnalytesOnly->click();
    QCOMPARE(d.pTableWidget->rowCount(), 2);
    d.dateEdit1->setDate(QDate(2019, 2, 3));
    // No file answer is queued for this dialog, so its file request is the cancelled one.
    d.CreateReportClicked();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(prompts.fileRequests.size(), 1);
    const WellReportData& record = m_Data->m_QualityReportOptions;
    QCOMPARE(record.m_SetFlag, 1);
    QCOMPARE(record.m_AnalyteIDs, QStringList({"Calcium", "Chloride"}));
    QCOMPARE(record.m_AnalyteGroup, QualityExportBed::MajorIons);
    QCOMPARE(record.m_ViewFile, 0);
    QCOMPARE(record.m_SelectedAnalytesOnly, 1);
    QCOMPARE(XUtility::secondsToDateTime(record.m_FromDate), QDateTime(QDate(2019, 2, 3), QTime(0, 0)));

    // Reopened: the group's members, the box and the period come back.
    XGroundwaterQualityReportDialog again(nullptr, Qt::WindowFlags());
    again.m_StationItem = m_Item;
    again.initialize();
    QCOMPARE(again.cbAnalyteGroup->currentText(), QStringLiteral("Major ions"));
    QVERIFY(again.cbShowSelectedAnalytesOnly->isChecked());
    // The group's current members, whether the analyte list knows them or not.
    QCOMPARE(again.pTableWidget->rowCount(), 7);
    QCOMPARE(again.dateEdit1->date(), QDate(2019, 2, 3));
}

void TestSpreadsheetQualityExport::saveFailureReported()
{
    PromptRecorder prompts;
    const QString file = m_Files.filePath(QStringLiteral("missing/folder/quality.xlsx"));
    prompts.fileAnswers.enqueue(file);
    UrlRecorder urls;
    auto d = dialog({"49"});
    d->cbDisplayResult->setChecked(true);
    d->CreateReportClicked();
    QCOMPARE(d->result(), int(QDialog::Accepted));
    // The one message is the save failure, under the application's name; nothing is opened, and no
    // file is left behind.
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.first().title, QStringLiteral("Quorvel Explorer"));
    QVERIFY(!prompts.messages.first().text.isEmpty());
    QVERIFY(urls.urls.isEmpty());
    QVERIFY(!QFile::exists(file));
    // The choices are kept even though the save failed.
    QCOMPARE(m_Data->m_QualityReportOptions.m_SetFlag, 1);
}

void TestSpreadsheetQualityExport::binaryBookAndSuffix()
{
    PromptRecorder prompts;
    UrlRecorder urls;
    // The answers are used in queue order, one for each dialog: an upper-case ".XLS" gives a
    // binary book as named, and "bare" gets ".xlsx" appended.
    const QString binary = m_Files.filePath(QStringLiteral("quality.XLS"));
    const QString bare = m_Files.filePath(QStringLiteral("bare"));
    prompts.fileAnswers.enqueue(binary);
    prompts.fileAnswers.enqueue(bare);
    auto first = dialog({"49"});
    first->cbDisplayResult->setChecked(true);
    first->CreateReportClicked();
    auto second = dialog({"49"});
    second->cbDisplayResult->setChecked(true);
    second->CreateReportClicked();
    QCOMPARE(urls.urls, QList<QUrl>({QUrl::fromLocalFile(binary), QUrl::fromLocalFile(bare + ".xlsx")}));
    QCOMPARE(readXlsx(bare + ".xlsx").size(), 3);

    const void* handle = nullptr;
    const QByteArray path = QFile::encodeName(binary);
    const int opened = freexl_open(path.constData(), &handle);
    QCOMPARE(opened, FREEXL_OK);
    unsigned int count = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count);
    QCOMPARE(count, 3u);
    const char* name = nullptr;
    // Index 2 is the third sheet, after "Wells" and "10002".
    freexl_get_worksheet_name(handle, 2, &name);
    QCOMPARE(QString::fromUtf8(name), QStringLiteral("9001"));
    QCOMPARE(freexl_select_active_worksheet(handle, 2), FREEXL_OK);
    FreeXL_CellValue cell;
    // Row 9 is the first result row, and column 2 is Chloride, the only analyte chosen; the value
    // is the rounded 12.346.
    QCOMPARE(freexl_get_cell_value(handle, 9, 2, &cell), FREEXL_OK);
    QCOMPARE(cell.type, FREEXL_CELL_DOUBLE);
    QCOMPARE(cell.value.double_value, 12.346);
    freexl_close(handle);
}

void TestSpreadsheetQualityExport::openedFromTheCollection()
{
    // A saved record makes the dialog start on its from date, which is checked through the modal
    // answer below.
    m_Data->m_QualityReportOptions.m_SetFlag = 1;
    m_Data->m_QualityReportOptions.m_FromDate =
        XUtility::dateTimeToSeconds(QDateTime(QDate(2024, 7, 8), QTime(0, 0)));
    // Opening the export from the collection writes one usage row to the master database's
    // RunTimeLog, and the count goes from 0 to 1.
    const QString usage = QStringLiteral("select count(*) from RunTimeLog where LogMessage ="
                                         " 'QVX: XStationItem::GroundwaterQualityReport'");
    const QString master = m_Test.service.databaseFile(QStringLiteral("Quorvel"));
    QCOMPARE(SqliteFile::rows(master, usage), QStringList({"0"}));
    Qt::WindowFlags flags;
    QDate start;
    QObject scope;
    // The callback runs once the dialog is shown modally. It records the flags and the start date,
    // then cancels, so the call below returns.
    answerModal<XGroundwaterQualityReportDialog>(&scope, [&](XGroundwaterQualityReportDialog* d) {
        flags = d->windowFlags();
        start = d->dateEdit1->date();
        d->buttonCancel->click();
    });
    m_Item->GroundwaterQualityReport();
    QCOMPARE(int(flags), 0x8003000 | int(Qt::Dialog));
    QCOMPARE(start, QDate(2024, 7, 8));
    QCOMPARE(SqliteFile::rows(master, usage), QStringList({"1"}));
}

QTEST_MAIN(TestSpreadsheetQualityExport)
#include "tst_spreadsheetqualityexport.moc"
