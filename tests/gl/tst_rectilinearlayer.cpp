// Rectilinear grid layers in a shown main window, through the local data service: a service grid
// from the creation dialog, a grid file through the folder's "Import...", the property table's
// figures and units, the setting table's edits and observation span, and both kinds of layer
// saved, closed and reopened.
#include "support/FolderAdd.h"
#include "support/LayerWindowFixture.h"
#include "support/ModalAnswer.h"
#include "support/ProjectFileCycle.h"
#include "support/PromptRecorder.h"
#include "support/Screenshot.h"
#include "support/SqliteFile.h"
#include "support/TestPaths.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "charts/XSliderControl.h"
#include "framework/XComboBox.h"
#include "framework/XObjectList.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XSettingDockWindow.h"
#include "layers/grids/GridStepStore.h"
#include "layers/grids/RasterMapDialog.h"
#include "layers/grids/VRG.h"
#include "layers/grids/XRGItem.h"
#include "layers/grids/XRGPropertyTable.h"
#include "layers/grids/XRGSettingTable.h"
#include "layers/grids/XRMFolder.h"
#include "layers/grids/ZRG.h"
#include "shell/FileMenu.h"
#include "shell/Mainform.h"
#include "shell/ViewMenu.h"

#include <QDateEdit>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <vtkPropCollection.h>

#include <algorithm>
#include <memory>

namespace {

// Handed to XUtility::geodeticToMercator by rgLayerMapPoint as both of its datum arguments.
const QString kRgLayerWGE = QStringLiteral("WGE");

// The months of 2020 of the demo's rectilinear grid types 7 ("Valley model recharge", summed over
// time, unit 92) and 8 ("Delta model heads", not summed, unit 85), so that the creation dialog
// offers them.
const char* const kRectilinearMonths =
    "WITH RECURSIVE m(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM m WHERE n < 12)"
    " INSERT INTO Grid (GridTypeID, YEAR, MONTH, Day) SELECT t, 2020, n, 1 FROM m, (SELECT 7 AS t UNION SELECT 8);";

// Turns a longitude and latitude into the map coordinates that the canvas's jumpTo takes. The
// caller passes longitude first, but the argument order is swapped for the utility, which takes
// latitude first.
QPointF rgLayerMapPoint(double longitude, double latitude)
{
    double x = 0.0, y = 0.0;
    XUtility::geodeticToMercator(latitude, longitude, kRgLayerWGE, &x, &y, kRgLayerWGE);
    return QPointF(x, y);
}

// The import tests rely on this file's content: 20 cells, three time steps, and figures in ft (for
// example a 2.667 ft mean over the steps at the first area cell).
QString fixtureGrid()
{
    return TestPaths::sourceDir() + QStringLiteral("/tests/data/grids/valley-recharge-model.txt");
}

} // namespace

// Qt Test runs each private slot as a test function. m_Service, m_Window, m_Dir, openWindow,
// closeWindow, startService, stopService and saveScreenshot are used here without being declared,
// so they come from LayerWindowFixture.
class TestRectilinearLayer : public QObject, public LayerWindowFixture
{
    Q_OBJECT
private slots:
    // Qt Test calls initTestCase once before any test and cleanupTestCase once after all of them.
    // It calls init and cleanup around every test function, and around every data row of a
    // data-driven one, so each row gets a freshly opened window.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void newLayerFromTheDialog();
    void importThroughTheFolder();
    // A slot ending in _data fills the rows that the same-named test reads back with QFETCH, one
    // run per row.
    void failedImportsLeaveNoLayer_data();
    void failedImportsLeaveNoLayer();
    void propertyRows_data();
    void propertyRows();
    void propertySectionsAndPicks();
    void settingTableEdits_data();
    void settingTableEdits();
    void observationSpan();
    void savedClosedAndReopened();
    void layerScreenshot();

private:
    // qobject_cast yields null when the raster map folder is not an XRMFolder. init verifies this,
    // so the tests can then dereference it.
    XRMFolder* folder() const { return qobject_cast<XRMFolder*>(m_Service.app->m_RasterMapFolder); }
    // "Add..." with the dialog answered: the grid type, monthly over 2020, the current view
    // centred on the grid.
    XRGItem* addLayer(const QString& gridType);
    // "Import..." answered with the file.
    XRGItem* importLayer(const QString& path);
    // Returns every RunTimeLog message in the service's "Quorvel" database that contains entry.
    // The tests take the count before and after an action and expect exactly one more.
    QStringList usageLines(const QString& entry) const;
    // Counts the keys that a GridStepStore in Reading mode finds for this GUID, so it reflects the
    // steps written to storage rather than the ones held in memory.
    int storedSteps(const QString& guid) const;
    // The first area cell, picked.
    int pickFirstCell(XRGItem* item);

};

// The Grid rows are inserted into the valley database before signInDemo. The check afterwards
// expects grid type 7 among the app's known grid type IDs, which the dialog in addLayer needs.
void TestRectilinearLayer::initTestCase()
{
    startService();
    // The recursive query yields months 1 to 12, crossed with types 7 and 8, giving 24 rows for
    // 2020.
    QVERIFY(SqliteFile::exec(m_Service.valley(), QLatin1String(kRectilinearMonths)));
    m_Service.signInDemo();
    QVERIFY(m_Service.app->m_DBGridTypeTable.m_IDs.contains(QStringLiteral("7")));
}

// Each test starts from grids.quorvel with the app's date window set to March 2020. That window is
// why a monthly layer reports one shown step (m_StepCount 1) and why the step range row reads
// 03/01/2020 - 03/31/2020.
void TestRectilinearLayer::init()
{
    openWindow(QStringLiteral("grids.quorvel"));
    QVERIFY(folder());
    m_Service.app->m_StartDate = QDate(2020, 3, 1);
    m_Service.app->m_EndDate = QDate(2020, 3, 31);
    // The window opens centred on the valley at scale 20000, the same place addLayer uses for type
    // 7.
    const QPointF centre = rgLayerMapPoint(-122.05, 38.97);
    m_Service.app->m_Canvas->jumpTo(centre.x(), centre.y(), 20000.0);
}

void TestRectilinearLayer::cleanup()
{
    closeWindow();
}

void TestRectilinearLayer::cleanupTestCase()
{
    stopService();
}

// The canvas is moved first because the dialog is told to take the current view as its area
// (cbArea index 0). The dialog's answer is registered before FolderAdd::run, which is where the
// dialog runs.
XRGItem* TestRectilinearLayer::addLayer(const QString& gridType)
{
    // Type 8 lies in the south of the project area, type 7 in the valley's west.
    const QPointF centre = gridType == QLatin1String("8") ? rgLayerMapPoint(-121.69, 38.52)
                                                          : rgLayerMapPoint(-122.05, 38.97);
    m_Service.app->m_Canvas->jumpTo(centre.x(), centre.y(), 20000.0);
    answerRunning<RasterMapDialog>(this, [gridType](RasterMapDialog* dialog) {
        dialog->cbDataType->setCurrentIndex(dialog->cbDataType->findData(QStringLiteral("607")));
        dialog->cbGridType->setCurrentIndex(dialog->cbGridType->findData(gridType));
        // findData returns -1 when no entry carries 32. std::max then falls back to the first
        // interval instead of leaving no selection.
        dialog->cbInterval->setCurrentIndex(std::max(0, dialog->cbInterval->findData(32)));
        dialog->deStartDate->setDate(QDate(2020, 1, 1));
        dialog->deEndDate->setDate(QDate(2020, 12, 31));
        dialog->cbArea->setCurrentIndex(0);
        dialog->accept();
    });
    return FolderAdd::run<XRGItem>(folder());
}

// Success is judged by the child count. A cancelled or failed import returns nullptr, and
// otherwise the newest child is cast; that cast also gives null if the new child is not an
// XRGItem.
XRGItem* TestRectilinearLayer::importLayer(const QString& path)
{
    PromptRecorder prompts;
    prompts.fileAnswers << path;
    const int before = folder()->childCount();
    folder()->ImportXItem();
    if (folder()->childCount() == before)
        return nullptr;
    return dynamic_cast<XRGItem*>(folder()->child(folder()->childCount() - 1));
}

QStringList TestRectilinearLayer::usageLines(const QString& entry) const
{
    // The entry is placed between % wildcards, so any message containing it matches.
    return SqliteFile::rows(m_Service.service.databaseFile(QStringLiteral("Quorvel")),
        QStringLiteral("select LogMessage from RunTimeLog where LogMessage like '%%1%'").arg(entry));
}

int TestRectilinearLayer::storedSteps(const QString& guid) const
{
    // The probe only needs m_GuidKey. The store is opened to read, and its key count is the number
    // of stored steps.
    ZRG probe;
    probe.m_GuidKey = guid;
    GridStepStore store(probe, GridStepStore::Reading);
    return store.keys().size();
}

// m_CellsInArea.value(0, -1) gives -1 for an empty area, so the pick then receives "-1". The
// picked index is returned so that callers can compare it with m_PickedID or set it back into the
// table.
int TestRectilinearLayer::pickFirstCell(XRGItem* item)
{
    const int cell = item->m_RGData->m_CellsInArea.value(0, -1);
    item->FeaturePicked(QString::number(cell), -1);
    return cell;
}

void TestRectilinearLayer::newLayerFromTheDialog()
{
    PromptRecorder prompts;
    // This is a baseline count, because the log database keeps entries from earlier tests.
    const int logged = usageLines(QStringLiteral("XRMFolder::AddXItem")).size();
    XRGItem* first = addLayer(QStringLiteral("7"));
    // On failure the message shows every recorded prompt text, joined with " | ".
    QVERIFY2(first, qPrintable(prompts.texts().join(" | ")));
    QVERIFY(first->m_Created);
    QCOMPARE(first->text(0), QStringLiteral("Valley model recharge #1"));
    QCOMPARE(first->type(), 117);
    // The generic raster pointer and the rectilinear one must be the same object, not two copies
    // of the data.
    QCOMPARE(first->m_RMData, first->m_RGData);
    QCOMPARE(first->m_RGData->m_GridTypeID, 7);
    // The dialog answers give 12 columns and 120 area cells in the current view. The span is
    // twelve monthly steps across 2020, but only March falls in the window set by init, hence one
    // shown step.
    QCOMPARE(first->m_RGData->m_GridData.ncols, 12);
    QCOMPARE(first->m_RGData->m_CellsInArea.size(), 120);
    QCOMPARE(first->m_RGData->timeStepCount(), 12);
    QCOMPARE(first->m_RGData->m_StepCount, 1);
    QVERIFY(first->rgVisual()->m_MainProps->GetNumberOfItems() > 0);
    // Adding a layer logs one usage line for XRMFolder::AddXItem.
    QCOMPARE(usageLines(QStringLiteral("XRMFolder::AddXItem")).size(), logged + 1);
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(m_Service.app->m_ObjectList->currentItem(), first);
    QVERIFY(qobject_cast<XRGSettingTable*>(first->m_SettingTable));
    QVERIFY(qobject_cast<XRGPropertyTable*>(first->m_PropertyTable));
    QCOMPARE(m_Service.app->m_SettingDockWindow->m_CurrentTable, first->m_SettingTable);
    QCOMPARE(m_Service.app->m_PropertyDockWindow->m_CurrentTable, first->m_PropertyTable);
    // The new layer is also the current item, and both dock windows show its two tables.
    QVERIFY(first->childCount() > 0);   // the legend rows

    // A second layer of the same type gets the next number in its default name, #2.
    XRGItem* second = addLayer(QStringLiteral("7"));
    QVERIFY(second);
    QCOMPARE(second->text(0), QStringLiteral("Valley model recharge #2"));
}

void TestRectilinearLayer::importThroughTheFolder()
{
    // This is a baseline count, taken for the same reason as in the dialog test.
    const int logged = usageLines(QStringLiteral("XRMFolder::ImportXItem")).size();
    XRGItem* item = importLayer(fixtureGrid());
    QVERIFY(item);
    QVERIFY(item->m_Created);
    ZRG& d = *item->m_RGData;
    QCOMPARE(item->text(0), QStringLiteral("valley-recharge-model.txt"));
    // A grid read from a file has no grid type, marked by -1, and takes the file name as its layer
    // name.
    QCOMPARE(d.m_GridTypeID, -1);
    QCOMPARE(d.m_GridData.ncols * d.m_GridData.nrows, 20);
    QCOMPARE(d.timeStepCount(), 3);
    QCOMPARE(d.m_StepCount, 1);       // March in the View menu's window
    // All three steps of the file were written under the layer's GUID, not only the one shown for
    // March.
    QCOMPARE(storedSteps(d.m_GuidKey), 3);
    QVERIFY(item->rgVisual()->m_MainProps->GetNumberOfItems() > 0);
    QCOMPARE(usageLines(QStringLiteral("XRMFolder::ImportXItem")).size(), logged + 1);
    QCOMPARE(m_Service.app->m_ObjectList->currentItem(), item);
    // The layer's data key is its grid's GUID.
    QCOMPARE(item->m_DataKey, d.m_GuidKey);

    // No observation span to fetch again: its rows stay hidden, also with the legend section
    // closed and opened.
    auto* settings = qobject_cast<XRGSettingTable*>(item->m_SettingTable);
    QVERIFY(settings);
    // The setting table has 17 rows, the same number as for a layer from the dialog.
    QCOMPARE(settings->rowCount(), 17);
    // The header is clicked twice. The legend width row being visible afterwards shows the second
    // click reopened the section, and that reopening did not unhide the span rows.
    settings->CellClicked(XRGSettingTable::LegendSectionRow, 0);
    settings->CellClicked(XRGSettingTable::LegendSectionRow, 0);
    QVERIFY(!settings->isRowHidden(XRGSettingTable::LegendWidthRow));
    // The loop covers SpanSectionRow through EndRow inclusive, so those rows must lie next to each
    // other.
    for (int row = XRGSettingTable::SpanSectionRow; row <= XRGSettingTable::EndRow; ++row)
        QVERIFY(settings->isRowHidden(row));

    // The report of the grid, through the save dialog.
    PromptRecorder prompts;
    // The report goes to the fixture's temporary folder, and the recorded answer fills the save
    // dialog that ExportData opens.
    const QString report = m_Dir->filePath(QStringLiteral("report.txt"));
    prompts.fileAnswers << report;
    item->ExportData();
    QVERIFY(QFileInfo(report).size() > 0);
}

void TestRectilinearLayer::failedImportsLeaveNoLayer_data()
{
    // An empty path queues no file answer at all.
    QTest::addColumn<QString>("file");          // empty: the dialog is cancelled
    QTest::addColumn<bool>("untitled");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("no file chosen") << QString() << false << QStringList();
    // The expected text includes the line where parsing stopped, with its trailing blank lines.
    QTest::newRow("a file that is no grid") << QStringLiteral("broken")
        << false << QStringList { "The selected file does not contain valid data.\nError found in line number 1\n\n" };
    // Save As is cancelled: the import goes on, and cannot store its steps.
    QTest::newRow("an untitled project") << fixtureGrid() << true
        << QStringList { "Please save the Quorvel file before adding a raster map",
                         "The selected file does not contain valid data.\nError found in line number 12\n\n" };
}

void TestRectilinearLayer::failedImportsLeaveNoLayer()
{
    QFETCH(QString, file);
    QFETCH(bool, untitled);
    QFETCH(QStringList, texts);
    if (file == QLatin1String("broken")) {
        file = m_Dir->filePath(QStringLiteral("broken.txt"));
        QFile broken(file);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("this is not a grid\n");
    }
    // The project path is kept so it can be restored right after the import. The tempRasters query
    // below then reads the real project file, not "untitled".
    const QString project = m_Service.app->m_ProjectFile;
    if (untitled)
        m_Service.app->m_ProjectFile = QStringLiteral("untitled");
    PromptRecorder prompts;
    // Answers are queued in the order the prompts arrive: the Save As answer first, then the file
    // to import.
    if (untitled)
        prompts.fileAnswers << QString();     // Save As cancelled
    if (!file.isEmpty())
        prompts.fileAnswers << file;
    folder()->ImportXItem();
    m_Service.app->m_ProjectFile = project;
    // Every row must end with an empty folder and with exactly the expected prompt texts, in
    // order.
    QCOMPARE(folder()->childCount(), 0);
    QCOMPARE(prompts.texts(), texts);
    // The failed import leaves no rows behind in the project's tempRasters table.
    QCOMPARE(SqliteFile::rows(project, QStringLiteral("select count(*) from tempRasters")),
             QStringList { QStringLiteral("0") });
}

// The expected mean is sum / count, converted to the unit system. For example, 100 / 2 = 50 °F
// becomes (50 − 32) × 5 / 9 = 10 °C. A count of 0 gives "N/A", with no division. US customary (1)
// shows areas in acres; systems 2 and 3 show them in km^2.
void TestRectilinearLayer::propertyRows_data()
{
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("sum");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("average");       // row 7
    QTest::addColumn<QString>("areaUnit");      // rows 2 and 3
    QTest::addColumn<QString>("gap");           // row 7's tool tip
    // This is the degree sign, U+00B0.
    const QString degree = QString(QChar(0xB0));
    QTest::newRow("metric, Fahrenheit grid: 50 as 10 degrees Celsius")
        << 2 << 10 << 100.0 << 2 << QString("10 [%1C]").arg(degree) << "[km^2]" << QString();
    // The mean is 10 / 1 = 10 °C, and 10 × 9 / 5 + 32 = 50 °F.
    QTest::newRow("US customary, Celsius grid: 10 as 50 degrees Fahrenheit")
        << 1 << 9 << 10.0 << 1 << QString("50 [%1F]").arg(degree) << "[acre]" << QString();
    QTest::newRow("no observation: N/A in either system") << 1 << 9 << 0.0 << 0 << "N/A" << "[acre]" << QString();
    QTest::newRow("no observation, metric") << 2 << 93 << 0.0 << 0 << "N/A" << "[km^2]" << QString();
    // The mean is 3 / 2 = 1.5.
    QTest::newRow("US customary, inches") << 1 << 92 << 3.0 << 2 << "1.5 [inch]" << "[acre]" << QString();
    // With no conversion factor the value stays 1.5 in its own unit, and the tool tip names the
    // missing pair of units.
    QTest::newRow("metric, inches without a factor to mm: kept in their own unit")
        << 2 << 92 << 3.0 << 2 << "1.5 [in]" << "[km^2]"
        << "The unit conversion table has no factor from unit 92 to unit 105.";
    // The mean is 2 / 1 = 2 inches, and 2 × 25.4 = 50.8 mm.
    QTest::newRow("metric, inches to mm") << 2 << 93 << 2.0 << 1 << "50.8 [mm]" << "[km^2]" << QString();
    QTest::newRow("metric, micrograms") << 2 << 64 << 2.0 << 1 << "2 [ug/L]" << "[km^2]" << QString();
    QTest::newRow("US customary, another unit") << 1 << 30 << 2.0 << 1 << "2 [-]" << "[acre]" << QString();
    // In unit system 3 the mean of 50 / 1 is shown without conversion.
    QTest::newRow("another unit system: as stored") << 3 << 10 << 50.0 << 1 << "50 [in]" << "[km^2]" << QString();
}

void TestRectilinearLayer::propertyRows()
{
    QFETCH(int, unitSystem);
    QFETCH(int, unit);
    QFETCH(double, sum);
    QFETCH(int, count);
    QFETCH(QString, average);
    QFETCH(QString, areaUnit);
    QFETCH(QString, gap);

    PromptRecorder prompts;
    XRGItem* item = addLayer(QStringLiteral("7"));
    QVERIFY(item);
    // The table is filled during the pick, so the chosen unit system only has to hold until then.
    // Restoring it right after keeps later tests on the user's own setting.
    const int system = m_Service.app->m_UserData->m_UnitSystemID;
    m_Service.app->m_UserData->m_UnitSystemID = unitSystem;
    ZRG& d = *item->m_RGData;
    // The unit and the first entries of cellSums and cellCounts are overwritten. The expected mean
    // in each row is computed from these values.
    d.m_GridData.unitID = unit;
    d.m_GridData.cellSums[0] = sum;
    d.m_GridData.cellCounts[0] = count;
    pickFirstCell(item);
    m_Service.app->m_UserData->m_UnitSystemID = system;
    auto* table = qobject_cast<XRGPropertyTable*>(item->m_PropertyTable);
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 12);
    QCOMPARE(table->item(XRGPropertyTable::IntervalRow, 1)->text(), QStringLiteral("Monthly"));
    QVERIFY(!table->isRowHidden(XRGPropertyTable::IntervalRow));
    QCOMPARE(table->item(XRGPropertyTable::SpanMeanRow, 0)->text(), QStringLiteral("Monthly Average at the Cell"));
    QCOMPARE(table->item(XRGPropertyTable::SpanMeanRow, 1)->text(), average);
    QCOMPARE(table->item(XRGPropertyTable::SpanMeanRow, 1)->toolTip(), gap);
    QVERIFY(table->item(XRGPropertyTable::CellAreaRow, 1)->text().endsWith(areaUnit));
    QVERIFY(table->item(XRGPropertyTable::ShadedAreaRow, 1)->text().endsWith(areaUnit));
    // The span holds 12 monthly steps, but only March's single step falls in the window set by
    // init.
    QCOMPARE(table->item(XRGPropertyTable::SpanCountRow, 1)->text(), QStringLiteral("12"));
    QCOMPARE(table->item(XRGPropertyTable::StepCountRow, 1)->text(), QStringLiteral("1"));
    QCOMPARE(table->item(XRGPropertyTable::StepRangeRow, 1)->text(), QStringLiteral("03/01/2020 - 03/31/2020"));
    QCOMPARE(table->item(XRGPropertyTable::SpanRangeRow, 1)->text(), QStringLiteral("01/01/2020 - 12/31/2020"));
}

void TestRectilinearLayer::propertySectionsAndPicks()
{
    PromptRecorder prompts;
    XRGItem* item = importLayer(fixtureGrid());
    QVERIFY(item);
    const int cell = pickFirstCell(item);
    auto* table = qobject_cast<XRGPropertyTable*>(item->m_PropertyTable);
    QVERIFY(table);
    // The property table has 12 rows, the same as for a grid from the dialog.
    QCOMPARE(table->rowCount(), 12);
    // An imported grid: no interval row, the average in the file's own unit.
    QVERIFY(table->isRowHidden(XRGPropertyTable::IntervalRow));
    QCOMPARE(table->item(XRGPropertyTable::SpanMeanRow, 0)->text(), QStringLiteral("Average at the Cell"));
    // The three-step mean is shown to three decimals, which fits a total of 8 ft over the three
    // steps. The March step alone averages 2 ft.
    QCOMPARE(table->item(XRGPropertyTable::SpanMeanRow, 1)->text(), QStringLiteral("2.667 [ft]"));
    QCOMPARE(table->item(XRGPropertyTable::StepMeanRow, 1)->text(), QStringLiteral("2 [ft]"));
    QCOMPARE(table->item(XRGPropertyTable::CellAreaRow, 1)->text(), QStringLiteral("0.3 [km^2]"));
    // The pick also selects the layer's visual and highlights the cell.
    QCOMPARE(m_Service.app->m_SelectedItem, item->m_RMVisual);
    QCOMPARE(item->m_PickedID, QString::number(cell));
    QVERIFY(m_Service.app->m_HighlightActor1);

    // Closing the General section hides rows 1 to 3; opening it keeps the interval row hidden.
    table->CellClicked(XRGPropertyTable::GeneralRow, 0);
    // Index 2 of m_SectionOpen is the flag that this click clears.
    QVERIFY(!item->m_RGData->m_SectionOpen[2]);
    for (int row : { 1, 2, 3 })
        QVERIFY(table->isRowHidden(row));
    table->CellClicked(XRGPropertyTable::GeneralRow, 0);
    // Reopening the section shows its rows again, except the interval row, which an imported grid
    // never shows.
    QVERIFY(table->isRowHidden(XRGPropertyTable::IntervalRow));
    QVERIFY(!table->isRowHidden(XRGPropertyTable::CellAreaRow));

    // A pick outside the area cells leaves the table as it was.
    const QString before = table->item(XRGPropertyTable::SpanMeanRow, 1)->text();
    // The grid has 20 cells, indexed 0 to 19, so 20 is outside it. The table still records 20 as
    // its cell index but keeps the old figures.
    item->FeaturePicked(QString::number(20), -1);
    QCOMPARE(table->item(XRGPropertyTable::SpanMeanRow, 1)->text(), before);
    QCOMPARE(table->m_CellIndex, 20);
    // The View menu's new window shows the last area cell shown with its new step figures.
    table->m_CellIndex = cell;
    // Moving the View menu's window to February refills the step figures for the recorded cell: 5
    // ft there, against 2 ft in March.
    emit m_Window->m_ViewMenu->DateChanged(QDate(2020, 2, 1), QDate(2020, 2, 29));
    QCOMPARE(table->item(XRGPropertyTable::StepMeanRow, 1)->text(), QStringLiteral("5 [ft]"));
}

void TestRectilinearLayer::settingTableEdits_data()
{
    QTest::addColumn<QString>("gridType");
    QTest::addColumn<int>("displayTypes");
    // Type 7 offers four display types, the last carrying data 3. Type 8 offers two, the last
    // carrying data 2.
    QTest::newRow("summed over time: four display types") << "7" << 4;
    QTest::newRow("without AggregateSum: the two averages") << "8" << 2;
}

void TestRectilinearLayer::settingTableEdits()
{
    QFETCH(QString, gridType);
    QFETCH(int, displayTypes);
    PromptRecorder prompts;
    XRGItem* item = addLayer(gridType);
    QVERIFY2(item, qPrintable(prompts.texts().join(" | ")));
    auto* table = qobject_cast<XRGSettingTable*>(item->m_SettingTable);
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 17);
    auto* box = qobject_cast<XComboBox*>(table->cellWidget(XRGSettingTable::DisplayTypeRow, 1));
    QCOMPARE(box->count(), displayTypes);
    QCOMPARE(box->itemData(box->count() - 1).toInt(), displayTypes == 4 ? 3 : 2);
    // Unlike the imported grid, a grid from the service shows its observation span rows.
    for (int row = XRGSettingTable::SpanSectionRow; row <= XRGSettingTable::EndRow; ++row)
        QVERIFY(!table->isRowHidden(row));

    // The display type it already has changes nothing; another one redraws in its classes.
    vtkProp* before = vtkProp::SafeDownCast(item->rgVisual()->m_MainProps->GetItemAsObject(0));
    emit table->cellChanged(XRGSettingTable::DisplayTypeRow, 1);
    QCOMPARE(vtkProp::SafeDownCast(item->rgVisual()->m_MainProps->GetItemAsObject(0)), before);
    box->setCurrentIndex(1);
    emit table->cellChanged(XRGSettingTable::DisplayTypeRow, 1);
    QCOMPARE(item->m_RGData->m_DisplayType, box->itemData(1).toInt());
    QVERIFY(vtkProp::SafeDownCast(item->rgVisual()->m_MainProps->GetItemAsObject(0)) != before);

    // A blank name is refused and put back.
    const QString name = item->text(0);
    // setText alone triggers the table's change handling. The blank name brings up a prompt and
    // the previous name is written back into the cell.
    table->item(XRGSettingTable::NameRow, 1)->setText(QStringLiteral("   "));
    QCOMPARE(prompts.texts().last(), QStringLiteral("The name of the object may not be blank.\n\n"));
    QCOMPARE(table->item(XRGSettingTable::NameRow, 1)->text(), name);
    // A valid name reaches both the tree item's text and the grid's m_Name.
    table->item(XRGSettingTable::NameRow, 1)->setText(QStringLiteral("Model grid"));
    QCOMPARE(item->text(0), QStringLiteral("Model grid"));
    QCOMPARE(item->m_RGData->m_Name, QStringLiteral("Model grid"));

    // Legend width 20 → 40 doubles the legend's width; Reset brings back its place and size.
    LogoData& legend = item->m_RGData->m_Legend;
    QCOMPARE(legend.m_WidthSetting, 20);
    const double width = legend.m_Size.x;
    auto* slider = qobject_cast<XSliderControl*>(table->cellWidget(XRGSettingTable::LegendWidthRow, 1));
    QVERIFY(slider);
    // 40 against the default of 20 is a factor of 40 / 20 = 2, applied to the legend's width.
    slider->setValue(40.0f);
    emit table->cellChanged(XRGSettingTable::LegendWidthRow, 1);
    QCOMPARE(legend.m_Size.x, 2.0 * width);
    // Position and opacity are moved away from their defaults so that Reset has something to
    // restore.
    legend.m_Position = { 30.0, 80.0 };
    legend.m_Opacity = 40.0;
    // Reset restores width setting 20, opacity 85, position (6, 50) and width 200.
    emit table->cellChanged(XRGSettingTable::ResetLegendRow, 1);
    QCOMPARE(legend.m_WidthSetting, 20);
    QCOMPARE(legend.m_Opacity, 85.0);
    QCOMPARE(legend.m_Position.x, 6.0);
    QCOMPARE(legend.m_Position.y, 50.0);
    QCOMPARE(legend.m_Size.x, 200.0);
}

void TestRectilinearLayer::observationSpan()
{
    PromptRecorder prompts;
    XRGItem* item = addLayer(QStringLiteral("7"));
    QVERIFY(item);
    pickFirstCell(item);
    auto* properties = qobject_cast<XRGPropertyTable*>(item->m_PropertyTable);
    QCOMPARE(properties->rowCount(), 12);
    auto* table = qobject_cast<XRGSettingTable*>(item->m_SettingTable);
    // The start edit shows month and year only, in the M/yyyy format.
    QCOMPARE(table->m_StartDateEdit->displayFormat(), QStringLiteral("M/yyyy"));

    // A start after the end is refused before anything is fetched.
    const int received = m_Service.service.receivedTextCount();
    item->m_RGData->m_ObservationEnd = QDateTime(QDate(2020, 6, 30), QTime(23, 59, 59));
    // The maximum is raised so that September falls inside the edit's range; QDateEdit clamps
    // dates outside its range.
    table->m_StartDateEdit->setMaximumDate(QDate(2020, 12, 31));
    table->m_StartDateEdit->setDate(QDate(2020, 9, 1));
    // The edit-finished handler is called directly, as if the user had left the field.
    table->startDateEditFinished();
    QCOMPARE(prompts.texts().last(), QStringLiteral("Start Date may not be later than End Date."));
    QCOMPARE(m_Service.service.receivedTextCount(), received);
    // The refused start leaves the span starting on 1 January, and the table's rows untouched.
    QCOMPARE(item->m_RGData->m_ObservationStart.date(), QDate(2020, 1, 1));
    QCOMPARE(properties->rowCount(), 12);

    // A new start inside the span fetches the shorter span and empties the property table.
    const QString cells = QString::number(item->m_RGData->m_CellsInArea.size());
    // The request is expected to carry the new start, the end and the number of area cells,
    // written as "2020.0301 2020.0630 N".
    const QString chunk = QStringLiteral("2020.0301 2020.0630 ") + cells;
    QCOMPARE(m_Service.service.operationsReceiving(chunk).size(), 0);
    table->m_StartDateEdit->setDate(QDate(2020, 3, 1));
    table->startDateEditFinished();
    QCOMPARE(m_Service.service.operationsReceiving(chunk), QStringList { "GetRectilinearGridDataGZip" });
    QCOMPARE(item->m_RGData->m_ObservationStart, QDateTime(QDate(2020, 3, 1), QTime(0, 0)));
    // March through June gives 4 monthly steps. The end edit's minimum follows the new start.
    QCOMPARE(item->m_RGData->timeStepCount(), 4);
    QCOMPARE(table->m_EndDateEdit->minimumDate(), QDate(2020, 3, 1));
    QCOMPARE(properties->rowCount(), 0);
}

void TestRectilinearLayer::savedClosedAndReopened()
{
    PromptRecorder prompts;
    XRGItem* served = addLayer(QStringLiteral("7"));
    QVERIFY(served);
    XRGItem* imported = importLayer(fixtureGrid());
    QVERIFY(imported);
    pickFirstCell(imported);
    // The General section of the imported layer is closed, its grid lines are turned on and it is
    // unchecked, so that these three settings are saved with values that differ from a fresh
    // layer.
    qobject_cast<XRGPropertyTable*>(imported->m_PropertyTable)->CellClicked(XRGPropertyTable::GeneralRow, 0);
    imported->m_RGData->m_ShowGrid = true;
    imported->setChecked(false, true);
    // The figures are captured before the save, because the reopened items are new objects.
    QList<ZRG*> saved = { served->m_RGData, imported->m_RGData };
    struct Figures
    {
        QString name;
        int gridType;
        QList<int> cells;
        QList<double> sums;
        QList<ZPoint2D> corners;
        int steps;
        bool generalOpen;
        bool showGrid;
        bool checked;
    };
    QList<Figures> before;
    for (ZRG* d : saved) {
        before.append({ d->m_Name, d->m_GridTypeID, d->m_CellsInArea, d->m_GridData.cellSums, d->m_Corners,
                        d->timeStepCount(), d->m_SectionOpen[2], d->m_ShowGrid, d->m_ItemChecked });
    }
    const QString path = m_Service.app->m_ProjectFile;
    // saveAndClose returns 0 on success, and closing leaves the folder empty.
    QCOMPARE(ProjectFileCycle::saveAndClose(*m_Window->m_FileMenu, path), 0);
    QCOMPARE(folder()->childCount(), 0);
    ProjectFileCycle::reopen(*m_Window->m_FileMenu, path);
    // The restored children are expected in the order they were added: the service layer first,
    // then the imported one. before.at(i) depends on that order.
    QCOMPARE(folder()->childCount(), 2);
    for (int i = 0; i < 2; ++i) {
        auto* restored = dynamic_cast<XRGItem*>(folder()->child(i));
        QVERIFY(restored && restored->m_Created);
        ZRG& d = *restored->m_RGData;
        const Figures& f = before.at(i);
        QCOMPARE(restored->text(0), f.name);
        QCOMPARE(d.m_GridTypeID, f.gridType);
        QCOMPARE(d.m_CellsInArea, f.cells);
        QCOMPARE(d.m_GridData.cellSums, f.sums);
        QCOMPARE(d.m_Corners.size(), f.corners.size());
        for (int c = 0; c < f.corners.size(); ++c)
            QVERIFY(qAbs(d.m_Corners.at(c).x - f.corners.at(c).x) < 1e-12);
        QCOMPARE(d.timeStepCount(), f.steps);
        QCOMPARE(d.m_SectionOpen[2], f.generalOpen);
        QCOMPARE(d.m_ShowGrid, f.showGrid);
        QCOMPARE(restored->isChecked(), f.checked);
        QVERIFY(qobject_cast<XRGSettingTable*>(restored->m_SettingTable));
        QVERIFY(restored->childCount() > 0);
    }
    // The closed General section shows so when a cell is picked again.
    auto* restored = dynamic_cast<XRGItem*>(folder()->child(1));
    restored->setChecked(true, true);
    pickFirstCell(restored);
    auto* table = qobject_cast<XRGPropertyTable*>(restored->m_PropertyTable);
    QCOMPARE(table->rowCount(), 12);
    // The closed General section keeps the cell area row hidden, while the average row still
    // shows.
    QVERIFY(table->isRowHidden(XRGPropertyTable::CellAreaRow));
    QVERIFY(!table->isRowHidden(XRGPropertyTable::SpanMeanRow));
}

void TestRectilinearLayer::layerScreenshot()
{
    PromptRecorder prompts;
    XRGItem* item = addLayer(QStringLiteral("7"));
    QVERIFY(item);
    item->m_RGData->m_ShowGrid = true;
    item->m_RGData->m_Legend.m_Visible = true;
    // The on-map legend is created after m_Visible is set, and Redraw follows the zoom to scale
    // 4000.
    item->CreateOnMapLegend();
    const QPointF centre = rgLayerMapPoint(-122.06, 38.975);
    m_Service.app->m_Canvas->jumpTo(centre.x(), centre.y(), 4000.0);
    item->Redraw(true);
    const ZRG& d = *item->m_RGData;
    // Cells are counted row by row. With the 12 columns of a type 7 layer, row 5, column 6 is 5 ×
    // 12 + 6 = 66.
    const int cell = 5 * d.m_GridData.ncols + 6;
    item->FeaturePicked(QString::number(cell), -1);
    QCOMPARE(m_Service.app->m_SelectedItem, item->m_RMVisual);
    QVERIFY(m_Service.app->m_HighlightActor1);
    QCOMPARE(qobject_cast<XRGPropertyTable*>(item->m_PropertyTable)->rowCount(), 12);
    // The picked cell and the property table are checked first, so the image shows the highlight
    // and a filled table.
    saveScreenshot(m_Window, QStringLiteral("rectilinear-grid.png"));
}

// QTEST_MAIN provides main, which creates the application and runs every private slot. The
// included moc file supplies the Q_OBJECT code for this class.
QTEST_MAIN(TestRectilinearLayer)
#include "tst_rectilinearlayer.moc"
