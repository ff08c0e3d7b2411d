// The GeoTracker water-quality viewer on a shown main window against the local data service: the
// analyte and unit statements, curves of the chosen unit, the black preview of a picked well, the
// well table's header clicks and sorting, the axis rules and the export guard.
#include "EnvSiteMapFixture.h"

#include "support/PromptRecorder.h"
#include "support/UrlRecorder.h"
#include "support/XlsxReadBack.h"
#include "support/Screenshot.h"

#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/XTableWidget.h"
#include "framework/XDialogSettings.h"
#include "layers/envsites/GTGWQModel.h"
#include "layers/envsites/XGTGWQPlot.h"
#include "layers/envsites/XGTGWQViewerDialog.h"
#include "layers/envsites/ZGTWells.h"
#include "service/DBGTGWQData.h"

#include "app/XUtility.h"

#include <QComboBox>
#include <QSet>
#include <QTemporaryDir>
#include <QSettings>
#include <QTest>

#include <qwt_scale_div.h>

namespace {
// Sorted item texts of a combo, so a check compares the offered choices whatever order the dialog
// filled them in.
QStringList gtwqComboTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    texts.sort();
    return texts;
}

// Sorted curve titles, one per entry of m_Curves, so a test can name the wells that got a curve
// without depending on the order the curves were built.
QStringList gtwqCurveTitles(const XGTGWQViewerDialog& viewer)
{
    QStringList titles;
    for (XPlotCurve* curve : viewer.m_Curves)
        titles << curve->title().text();
    titles.sort();
    return titles;
}
} // namespace

// Each private slot runs between init and cleanup, so every test starts from a freshly opened
// window with the GeoTracker wells item added and nothing selected on the map.
class TestGTWQViewer : public QObject, public EnvSiteMapFixture
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Started once for the whole run and paired with stopFixture in cleanupTestCase.
        startFixture();
    }
    void init();
    void cleanup();
    void cleanupTestCase() { stopFixture(); }

    void nothingSelected();
    void unitsOfAnAnalyteWithAQuote();
    void curvesOfTheChosenUnit();
    void previewCurve();
    void headerClicks();
    void timeAxis_data();
    void timeAxis();
    void exportGuardAndNoItem();
    void workbookReadBack();
    void threeWellsAndAPreview();
    void hiddenLegendClassKeepsTheListedWells();

private:
    XGTGWQViewerDialog* openViewer(const QStringList& selected, const QString& analyte);
    void chooseUnit(const QString& unit);

    // Neither pointer owns its object: m_Item comes from addGTWells and m_Viewer from the item's
    // m_GWQViewer, and cleanup resets both.
    XGTWellItem* m_Item = nullptr;
    XGTGWQViewerDialog* m_Viewer = nullptr;
    UrlRecorder m_Desktop;      // takes the workbooks the export hands to the desktop
};

void TestGTWQViewer::init()
{
    openWindow();
    m_Item = addGTWells();
    QVERIFY(m_Item);
    // Wells 11, 12 and 7001 must be loaded before any test runs; QVERIFY2 reports the missing id.
    for (const char* id : { "11", "12", "7001" })
        QVERIFY2(m_Item->m_WellsData->m_Wells.contains(QString::fromLatin1(id)), id);
    // Cleared so a pick from an earlier test cannot leak in; workbookReadBack relies on its own
    // pick setting this id.
    m_Service.app->m_SelectedFeatureID.clear();
}

void TestGTWQViewer::cleanup()
{
    // Reset before the window closes, so no later test reaches a viewer or item of a closed
    // window.
    m_Viewer = nullptr;
    m_Item = nullptr;
    closeWindow();
}

XGTGWQViewerDialog* TestGTWQViewer::openViewer(const QStringList& selected, const QString& analyte)
{
    // Selection is set on the wells data before DisplayWaterQuality, which builds the viewer from
    // the wells selected at that moment.
    for (const QString& id : selected)
        m_Item->m_WellsData->SetSiteSelected(id, true);
    // A defined time range that holds every demo result: the data table lists them all.
    chartOptions& o = m_Item->m_WellsData->m_GWQOptions;
    // Mode 2 is the defined range, as in the "defined" row of timeAxis_data; m_StepX sets the axis
    // step.
    o.m_XRangeMode = 2;
    o.m_X0 = 1.0;
    o.m_X1 = 5.0e9;
    o.m_StepX = 365.0;
    m_Item->DisplayWaterQuality();
    // May be null; every caller checks the returned pointer with QVERIFY.
    m_Viewer = m_Item->m_GWQViewer.data();
    if (m_Viewer && !analyte.isEmpty()) {
        // findText gives -1 for a missing analyte, which clears the combo. Setting the index here
        // does not run the handler, so Analyte_Clicked is called directly with the same index.
        m_Viewer->cbAnalyte->setCurrentIndex(m_Viewer->cbAnalyte->findText(analyte));
        m_Viewer->Analyte_Clicked(m_Viewer->cbAnalyte->currentIndex());
    }
    return m_Viewer;
}

void TestGTWQViewer::chooseUnit(const QString& unit)
{
    // Same pattern as for the analyte: pick the text, then call Unit_Clicked with the resulting
    // index.
    m_Viewer->cbUnit->setCurrentIndex(m_Viewer->cbUnit->findText(unit));
    m_Viewer->Unit_Clicked(m_Viewer->cbUnit->currentIndex());
}

void TestGTWQViewer::nothingSelected()
{
    QVERIFY(openViewer({}, QString()));
    // With no wells the statement still declares @t but inserts nothing, so the join yields no
    // analytes and both combos stay empty.
    QCOMPARE(m_Viewer->analyteStatement(),
        QStringLiteral("DECLARE @t table (WellId int) Use GeoTracker3; select distinct Analyte from GWQView INNER JOIN "
                       "@t ON [@t].WellId = GWQView.WellId;"));
    QCOMPARE(m_Viewer->cbAnalyte->count(), 0);
    QCOMPARE(m_Viewer->cbUnit->count(), 0);
    QVERIFY(m_Item->m_WellsData->m_GWQData.isEmpty());
    // Clicking index 0 of an empty analyte combo must load no data and build no curves.
    m_Viewer->Analyte_Clicked(0);
    QVERIFY(m_Item->m_WellsData->m_GWQData.isEmpty());
    QVERIFY(m_Viewer->m_Curves.isEmpty());
    // The title carries the name of the wells collection in brackets.
    QCOMPARE(m_Viewer->windowTitle(), QStringLiteral("Groundwater Parameter Time Series [%1]")
                                          .arg(m_Item->m_WellsData->m_Name));
}

void TestGTWQViewer::unitsOfAnAnalyteWithAQuote()
{
    // The analyte holds a single quote, so the unit statement must double it ('4,4''-DDT'); the
    // wells are passed as 12, 11 to show the statement reorders them.
    QVERIFY(openViewer({ "12", "11" }, QStringLiteral("4,4'-DDT")));
    QCOMPARE(gtwqComboTexts(m_Viewer->cbAnalyte), QStringList({ "4,4'-DDT", "CHROMIUM" }));
    // The well ids in map (text) order, then the analyte as one quoted text.
    QCOMPARE(m_Viewer->unitStatement(),
        QStringLiteral("DECLARE @t table (WellId int)  INSERT INTO @t (WellId) VALUES('11')  INSERT INTO @t (WellId) "
                       "VALUES('12') Use GeoTracker3; select distinct Unit from GWQView INNER JOIN @t ON [@t].WellId = "
                       "GWQView.WellId and GWQView.Analyte = '4,4''-DDT';"));
    QCOMPARE(gtwqComboTexts(m_Viewer->cbUnit), QStringList({ "NG/L", "UG/L" }));
    // The chosen analyte is kept unescaped in the chart options.
    QCOMPARE(m_Item->m_WellsData->m_GWQOptions.m_ExtraText, QStringLiteral("4,4'-DDT"));
}

void TestGTWQViewer::curvesOfTheChosenUnit()
{
    // Under UG/L only well 11 has results, giving one curve of 2 points, while the well table
    // still lists both selected wells.
    QVERIFY(openViewer({ "11", "12" }, QStringLiteral("CHROMIUM")));
    chooseUnit(QStringLiteral("UG/L"));
    QCOMPARE(m_Viewer->m_WellTable->rowCount(), 2);
    QCOMPARE(gtwqCurveTitles(*m_Viewer), QStringList({ "11" }));
    QCOMPARE(m_Viewer->m_Curves.first()->dataSize(), size_t(2));
    QCOMPARE(m_Viewer->m_GTPlot->axisTitle(QwtPlot::yLeft).text(), QStringLiteral("Measurement [UG/L]"));
    // Switching to MG/L rebuilds the curves for both wells and stores the unit in the options.
    chooseUnit(QStringLiteral("MG/L"));
    QCOMPARE(gtwqCurveTitles(*m_Viewer), QStringList({ "11", "12" }));
    QCOMPARE(m_Item->m_WellsData->m_GWQOptions.m_Unit, QStringLiteral("MG/L"));
    QCOMPARE(m_Viewer->m_WellTable->rowCount(), 2);
}

void TestGTWQViewer::previewCurve()
{
    QVERIFY(openViewer({ "11" }, QStringLiteral("CHROMIUM")));
    chooseUnit(QStringLiteral("MG/L"));
    QCOMPARE(gtwqCurveTitles(*m_Viewer), QStringList({ "11" }));

    // A picked well that is not selected: the black, unpickable preview and its results of every unit.
    m_Item->FeaturePicked(QStringLiteral("12"), -1);
    // Picking an unselected well adds a separate preview curve held in m_ActiveCurve, not in
    // m_Curves.
    XPlotCurve* preview = m_Viewer->m_ActiveCurve;
    QVERIFY(preview);
    QCOMPARE(preview->title().text(), QStringLiteral("12"));
    QVERIFY(!preview->m_Pickable);
    QCOMPARE(preview->pen().color(), QColor(Qt::black));
    QCOMPARE(preview->pen().widthF(), 2.0);
    // The data table lists the preview well's results of every unit: 2 rows for well 12, against 3
    // for well 11 after the next pick.
    QCOMPARE(m_Viewer->m_DataModel->rowCount(), 2);
    QVERIFY(m_Viewer->m_WellNameLabel.text().startsWith(QStringLiteral("Well Name = [")));

    // Picking the selected well replaces the preview with none; its curve becomes current.
    m_Item->FeaturePicked(QStringLiteral("11"), -1);
    QVERIFY(!m_Viewer->m_ActiveCurve);
    // The zoomer's current curve and the table's current row both move to the picked selected
    // well.
    QCOMPARE(m_Viewer->m_GTPlot->m_Zoomer->m_CurrentCurve, m_Viewer->FindCurve(QStringLiteral("11")));
    QCOMPARE(m_Viewer->m_DataModel->rowCount(), 3);
    QCOMPARE(m_Viewer->getWellID(m_Viewer->m_WellTable->currentRow()), QStringLiteral("11"));
}

void TestGTWQViewer::headerClicks()
{
    QVERIFY(openViewer({ "11", "12" }, QStringLiteral("CHROMIUM")));
    chooseUnit(QStringLiteral("MG/L"));
    // The recorder answers the colour, item and file prompts from its queues, so each answer is
    // enqueued before the click that asks for it.
    PromptRecorder prompts;

    // "Line Color": every row takes the colour; only curves of wells that are on are built again.
    const int row12 = m_Viewer->getWellID(0) == QLatin1String("12") ? 0 : 1;
    // Setting the On column to 0 switches well 12 off: its curve is removed but its row stays.
    m_Viewer->m_WellTable->item(row12, XGTGWQViewerDialog::OnColumn)->setData(Qt::EditRole, 0);
    QCOMPARE(gtwqCurveTitles(*m_Viewer), QStringList({ "11" }));
    prompts.colorAnswers.enqueue(QColor(Qt::red));
    // The colour goes to every row, including switched-off well 12 (checked below), yet only well
    // 11's curve is rebuilt.
    m_Viewer->ControlTableHeaderClicked(XGTGWQViewerDialog::LineColorColumn);
    QCOMPARE(gtwqCurveTitles(*m_Viewer), QStringList({ "11" }));
    QCOMPARE(m_Viewer->FindCurve(QStringLiteral("11"))->pen().color(), QColor(Qt::red));
    QCOMPARE(m_Item->m_WellsData->m_Wells.value(QStringLiteral("12")).m_GWQColor, QColor(Qt::red));

    // The symbol choice goes through the item prompt.
    prompts.itemAnswers.enqueue(QStringLiteral("Diamond"));
    // The "Diamond" answer is stored as symbol index 3; exactly one item prompt is asked.
    m_Viewer->ControlTableHeaderClicked(XGTGWQViewerDialog::SymbolColumn);
    QCOMPARE(prompts.itemRequests.size(), 1);
    QCOMPARE(m_Item->m_WellsData->m_Wells.value(QStringLiteral("11")).m_GWQSymbol, 3);

    // Sorting by "Well ID": descending first, then ascending; the current well stays selected.
    m_Viewer->SetCurrentRowOnControlTable(QStringLiteral("11"));
    // The first click on "Well ID" sorts descending, putting 12 in row 0; the second sorts
    // ascending.
    m_Viewer->ControlTableHeaderClicked(XGTGWQViewerDialog::WellIdColumn);
    QCOMPARE(m_Viewer->getWellID(0), QStringLiteral("12"));
    QCOMPARE(m_Viewer->getWellID(m_Viewer->m_WellTable->currentRow()), QStringLiteral("11"));
    m_Viewer->ControlTableHeaderClicked(XGTGWQViewerDialog::WellIdColumn);
    QCOMPARE(m_Viewer->getWellID(0), QStringLiteral("11"));
    QCOMPARE(m_Viewer->getWellID(m_Viewer->m_WellTable->currentRow()), QStringLiteral("11"));
}

void TestGTWQViewer::timeAxis_data()
{
    // Each row gives sample offsets in days from 4.0e9 seconds, the range mode, m_X0 and the
    // expected bottom-axis bounds.
    QTest::addColumn<QList<double>>("days");
    QTest::addColumn<int>("xMode");
    QTest::addColumn<double>("x0");
    QTest::addColumn<double>("expectedFirst");
    QTest::addColumn<double>("expectedLast");

    const double day = 86400.0;
    const double base = 4.0e9;
    // Both samples at one instant: the automatic mode widens the axis by 365 days on each side.
    QTest::newRow("one instant: a year each side") << QList<double>({ 0.0, 0.0 }) << 1 << 0.0
                                                   << base - 365.0 * day << base + 365.0 * day;
    // A 10-day span gets a margin of span/50 (10 days / 50 = 0.2 day = 17280 s) plus 100 days on
    // each side.
    const double d = 10.0 * day / 50.0;
    QTest::newRow("ten days: 100 days wider") << QList<double>({ 0.0, 10.0 }) << 1 << 0.0
                                              << base - d - 100.0 * day << base + 10.0 * day + d + 100.0 * day;
    // Defined mode with m_X0 of 0: the lower bound becomes the data start less span/50 (200 / 50 =
    // 4 days), and the upper bound stays m_X1, which timeAxis sets to 1.0.
    QTest::newRow("defined with x0 0 takes the data start")
        << QList<double>({ 0.0, 200.0 }) << 2 << 0.0 << base - 4.0 * day << 1.0;
}

void TestGTWQViewer::timeAxis()
{
    QFETCH(QList<double>, days);
    QFETCH(int, xMode);
    QFETCH(double, x0);
    QFETCH(double, expectedFirst);
    QFETCH(double, expectedLast);

    // An empty viewer, so only the hand-made curve below shapes the axis.
    QVERIFY(openViewer({}, QString()));
    chartOptions& o = m_Item->m_WellsData->m_GWQOptions;
    o.m_XRangeMode = xMode;
    o.m_X0 = x0;
    o.m_X1 = 1.0;
    o.m_StepX = 5.0;
    // Attached to the plot and appended to m_Curves, because UpdateAxisScales computes the range
    // from m_Curves.
    auto* curve = new XPlotCurve(QStringLiteral("1"));
    QVector<QPointF> points;
    for (double day : days)
        points << QPointF(4.0e9 + day * 86400.0, 3.0);
    curve->setSamples(points);
    curve->attach(m_Viewer->m_GTPlot);
    m_Viewer->m_Curves << curve;
    m_Viewer->UpdateAxisScales();
    // updateAxes applies the new scales before axisScaleDiv is read back.
    m_Viewer->m_GTPlot->updateAxes();
    const QwtScaleDiv& x = m_Viewer->m_GTPlot->axisScaleDiv(QwtPlot::xBottom);
    QCOMPARE(x.lowerBound(), expectedFirst);
    QCOMPARE(x.upperBound(), expectedLast);
}

void TestGTWQViewer::exportGuardAndNoItem()
{
    PromptRecorder prompts;
    QVERIFY(openViewer({}, QString()));
    // With no data, export shows one message and never asks for a file name.
    m_Viewer->Export_Clicked();
    QCOMPARE(prompts.texts(), QStringList({ "No data to be exported!" }));
    QVERIFY(prompts.fileRequests.isEmpty());

    // A viewer without an item writes no settings.
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    // The viewer's settings group is removed and synced first, so any key found afterwards must
    // come from the dialog built below.
    settings.remove(XDialogSettings::versionGroup(XGTGWQViewerDialog::settingsGroup()));
    settings.sync();
    // A dialog without an item is built and destroyed within the one statement.
    delete new XGTGWQViewerDialog(nullptr, nullptr, Qt::Dialog);
    // A fresh QSettings reads the file again rather than reusing the earlier object's state.
    QSettings after(XDialogSettings::fileName(), QSettings::IniFormat);
    after.beginGroup(XDialogSettings::versionGroup(XGTGWQViewerDialog::settingsGroup()));
    QVERIFY(after.childKeys().isEmpty());
}

void TestGTWQViewer::workbookReadBack()
{
    // Wells "100" (selected, no results) and "11" (picked, not selected) sort before "12"; "99" is
    // neither selected nor picked.
    QVERIFY(m_Item->m_WellsData->m_Wells.contains(QStringLiteral("100")));
    // Close enough for the pick to stay on the map; the viewer opens on the picked well.
    viewGTWell(m_Item, QStringLiteral("11"), 20.0);
    // The pick comes before the viewer opens; the viewer starts with well 11 as its preview curve.
    m_Item->FeaturePicked(QStringLiteral("11"), -1);
    QVERIFY(openViewer({ "12", "100" }, QStringLiteral("4,4'-DDT")));
    QCOMPARE(m_Service.app->m_SelectedFeatureID, QStringLiteral("11"));
    QVERIFY(m_Viewer->m_ActiveCurve);
    chartOptions& o = m_Item->m_WellsData->m_GWQOptions;
    // From the 1990 result's day (it is listed) to the last one's.
    o.m_X0 = XUtility::dateTimeToSeconds(QDateTime(QDate(1990, 5, 1), QTime(10, 0)));
    o.m_X1 = XUtility::dateTimeToSeconds(QDateTime(QDate(2018, 9, 11), QTime(10, 0)));
    PromptRecorder prompts;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("quality"));
    // The answer has no extension; the export writes it with ".xlsx" appended.
    prompts.fileAnswers.enqueue(path);
    m_Viewer->Export_Clicked();
    const QString saved = path + QStringLiteral(".xlsx");
    // QTRY_COMPARE polls while processing events until the workbook's URL reaches the desktop
    // recorder or the timeout runs out.
    QTRY_COMPARE(m_Desktop.urls.size() > 0, true);
    QCOMPARE(m_Desktop.urls.last(), QUrl::fromLocalFile(saved));
    m_Desktop.urls.clear();

    XlsxReadBack book;
    QVERIFY(book.open(saved));
    // A "Wells" sheet first, then one sheet per selected or previewed well in text order; well 99
    // gets none.
    QCOMPARE(book.sheetNames().join(QLatin1Char(' ')), QStringLiteral("Wells 100 11 12"));
    QCOMPARE(book.row(0, 0), (QStringList{ "t:ID", "t:Name", "t:Longitude", "t:Latitude", "t:County" }));
    QCOMPARE(book.cell(0, 1, 0).text, QStringLiteral("100"));
    QCOMPARE(book.columnWidth(0, 4), 20.0);
    const GTWellRecord& eleven = m_Item->m_WellsData->m_Wells[QStringLiteral("11")];
    // The Name column joins the well's global id and well name with a colon.
    QCOMPARE(book.cell(0, 2, 1).text, eleven.m_GlobalID + QLatin1Char(':') + eleven.m_WellName);

    const int sheet = book.sheetIndex(QStringLiteral("11"));
    // The sheet title spans A1:E1.
    QCOMPARE(book.merges(sheet), QStringList({ "A1:E1" }));
    QCOMPARE(book.cell(sheet, 0, 0).text, QStringLiteral("GW Quality/Subsurface Parameter"));
    QCOMPARE(book.cell(sheet, 1, 1).text, QStringLiteral("4,4'-DDT"));
    QCOMPARE(book.cell(sheet, 2, 1).text, QStringLiteral("05/01/1990 to 09/11/2018"));
    QCOMPARE(book.columnWidth(sheet, 0), 30.0);
    QCOMPARE(book.row(sheet, 7), (QStringList{ "t:GWQ Log Date", "t:Test Result", "t:Qualifier", "t:Unit",
                                     "t:Analysis Method" }));
    // Every unit, both ends of the range listed, results rounded to 3 decimals, date serials.
    QCOMPARE(book.rows(sheet).mid(6), (QList<int>{ 7, 8, 9, 10 }));
    // Dates are written as Excel serial numbers and formatted mm/dd/yyyy hh:mm:ss.
    QCOMPARE(book.cell(sheet, 8, 0).number,
        XUtility::secondsToExcelSerial(XUtility::dateTimeToSeconds(QDateTime(QDate(1990, 5, 1), QTime(10, 0)))));
    QCOMPARE(book.cell(sheet, 9, 1).number, 0.123);
    QCOMPARE(book.cell(sheet, 10, 3).text, QStringLiteral("NG/L"));
    // A selected well without results gets "no data" where its first result row would be.
    QCOMPARE(book.cell(book.sheetIndex(QStringLiteral("100")), 8, 0).text, QStringLiteral("no data"));
    QVERIFY(book.styleSummary(book.cell(sheet, 8, 0).style).contains(QStringLiteral("mm/dd/yyyy hh:mm:ss")));
}

void TestGTWQViewer::threeWellsAndAPreview()
{
    // Three selected wells plus a preview of well 14, drawn for the saved screenshot.
    QVERIFY(openViewer({ "11", "12", "13" }, QStringLiteral("CHROMIUM")));
    chooseUnit(QStringLiteral("MG/L"));
    m_Item->FeaturePicked(QStringLiteral("14"), -1);
    QCOMPARE(gtwqCurveTitles(*m_Viewer), QStringList({ "11", "12", "13" }));
    QVERIFY(m_Viewer->m_ActiveCurve);
    QCOMPARE(m_Viewer->m_ActiveCurve->title().text(), QStringLiteral("14"));
    // The automatic time range, as a user first sees the chart.
    m_Item->m_WellsData->m_GWQOptions.m_XRangeMode = 1;
    m_Viewer->RescaleAndReplot();
    // A fixed size keeps the screenshot comparable; processEvents lets layout and painting finish
    // before it is taken.
    m_Viewer->resize(900, 700);
    QCoreApplication::processEvents();
    saveScreenshot(m_Viewer, QStringLiteral("gt-quality-viewer.png"));
}

// The quality viewer lists the selected wells also while the collection's legend class is
// hidden; a refill of its table keeps them.
void TestGTWQViewer::hiddenLegendClassKeepsTheListedWells()
{
    QVERIFY(openViewer({ "11", "12" }, QString()));
    QCOMPARE(m_Viewer->m_WellTable->rowCount(), 2);
    QList<bool>& visible = m_Item->m_WellsData->m_Parameters.classVisible;
    // Makes sure at least one legend class exists, so index 0 can be hidden.
    while (visible.isEmpty())
        visible << true;
    visible[0] = false;
    // Refilling the table with class 0 hidden must still list both selected wells.
    m_Viewer->PopulateControlTable();
    QCOMPARE(m_Viewer->m_WellTable->rowCount(), 2);
    QCOMPARE(QSet<QString>({ m_Viewer->getWellID(0), m_Viewer->getWellID(1) }), QSet<QString>({ "11", "12" }));
}

// QTEST_MAIN supplies main(); the moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestGTWQViewer)
#include "tst_gtwqviewer.moc"
