// Gridded-map layers in a shown main window, through the local data service: new layers from the
// creation dialog (names, the usage line, no data, an untitled project), the tables, legend rows
// and menus of a layer, the View menu's date window, removal with the stored steps, and a layer
// saved, closed and reopened.
#include "support/GridLayerWindowFixture.h"
#include "support/MenuProbe.h"
#include "support/ProjectFileCycle.h"
#include "support/PromptRecorder.h"
#include "support/RasterMapAnswer.h"
#include "support/RecordingProgressBar.h"
#include "support/Screenshot.h"
#include "support/SqliteFile.h"
#include "support/TestPaths.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/UserData.h"
#include "canvas/XCanvas3D.h"
#include "framework/XComboBox.h"
#include "framework/XObjectList.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XSettingDockWindow.h"
#include "layers/grids/GridStepStore.h"
#include "layers/grids/VRM.h"
#include "layers/grids/XRMFolder.h"
#include "layers/grids/XRMItem.h"
#include "layers/grids/XRMPropertyTable.h"
#include "layers/grids/XRMSettingTable.h"
#include "layers/grids/XRMSymbolCheckListItem.h"
#include "layers/grids/ZRM.h"
#include "shell/FileMenu.h"
#include "shell/Mainform.h"
#include "shell/ViewMenu.h"

#include <QTemporaryDir>
#include <QTest>

#include <vtkPropCollection.h>

#include <memory>

namespace {

// A millimetre grid (unit 105) over the demo grid's place, with its months of 2020 and the factor to
// kilometres its volumes need.
const char* const kMillimetreGrid =
    "INSERT INTO GridType (GridTypeID, Name, Description, xllcorner, yllcorner, cellsize, nodata, ncols, nrows,"
    " unitid, unitmultiplier, coordinateSystemID, AvailableData, AggregateSum, DataTypeID, shift) VALUES"
    " (40, 'Rain in millimetres', '', -122.5, 38.0, 0.0416667, -9999.0, 48, 40, 105, 1.0, 5, 32, 1, 603, 0.0);"
    "INSERT INTO ProjectGridType (ProjectID, GridTypeID) VALUES (1, 40);"
    "INSERT INTO UnitConversion (FromUnitID, ToUnitID, ConversionFactor) VALUES (105, 96, 0.000001);"
    "INSERT INTO Grid (GridTypeID, YEAR, MONTH, Day) VALUES (40, 2020, 1, 1), (40, 2020, 2, 1), (40, 2020, 3, 1),"
    " (40, 2020, 4, 1), (40, 2020, 5, 1), (40, 2020, 6, 1), (40, 2020, 7, 1), (40, 2020, 8, 1), (40, 2020, 9, 1),"
    " (40, 2020, 10, 1), (40, 2020, 11, 1), (40, 2020, 12, 1);";

} // namespace

// Each test gets a freshly opened grid window from init and loses it in cleanup, while the local
// service lives for the whole run. m_GridType and the span feed addLayer and are reset in init, so
// a test that changes them, as propertyRows and discardedNewLayerTakesItsSteps do, does not carry
// the change into the next test.
class TestGriddedMapLayer : public QObject, public GridLayerWindowFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void newLayersAreNamedAndLogged();
    void noDataMakesNoLayer();
    void untitledProjectAsksToSave();
    void folderMenuByState();
    void layerMenusByPlace();
    void legendRowsAndClasses();
    void dateWindowRedrawsTimeStepLayersOnly();
    void settingTableEdits();
    // Rows for propertyRows; QTest runs propertyRows once per row, each time with its own init and
    // cleanup.
    void propertyRows_data();
    void propertyRows();
    void removalDeletesTheStoredSteps();
    void discardedNewLayerTakesItsSteps();
    void droppedRestoredLayerKeepsItsSteps();
    void savedClosedAndReopened();
    void demoLayerScreenshot();

private:
    // "Add..." with the dialog answered: grid type 1 over 2020 in the current view.
    XRMItem* addLayer();
    // Reads the RunTimeLog lines of the service's Quorvel database that mention
    // XRMFolder::AddXItem; tests compare counts before and after an add, so only the difference
    // matters.
    QStringList usageLines() const;
    // Counts the step keys a read-only GridStepStore finds under a guid, so stored steps can be
    // checked after the layer itself is gone.
    int storedSteps(const QString& guid) const;

    // Grid type id given to the creation dialog; propertyRows switches it to 40 or 2.
    QString m_GridType = QStringLiteral("1");
    QDate m_SpanStart = QDate(2020, 1, 1);
    QDate m_SpanEnd = QDate(2020, 12, 31);
};

void TestGriddedMapLayer::initTestCase()
{
    // The service must be started before its valley database can take the millimetre grid type.
    startService();
    // The millimetre grid is inserted before sign-in; propertyRows adds a layer of type 40, so
    // that type has to be offered.
    QVERIFY(SqliteFile::exec(m_Service.valley(), QLatin1String(kMillimetreGrid)));
    m_Service.signInDemo();
    // Without grid type ids the folder menu drops "Add..." (see folderMenuByState), and no test
    // could add a layer.
    QVERIFY(!m_Service.app->m_DBGridTypeTable.m_IDs.isEmpty());
}

void TestGriddedMapLayer::init()
{
    // Fields are reset here as well as at declaration, because the same test object runs every
    // test.
    m_GridType = QStringLiteral("1");
    m_SpanStart = QDate(2020, 1, 1);
    m_SpanEnd = QDate(2020, 12, 31);
    // The view is centred at -121.5, 38.8, inside the grid's place: the millimetre row spans
    // -122.5 to -120.5 (48 × 0.0416667) and 38.0 to about 39.67 (40 × 0.0416667). The date window
    // covers March 2020 only.
    openGridWindow(QStringLiteral("grids.quorvel"), QDate(2020, 3, 1), QDate(2020, 3, 31), -121.5, 38.8, 120000.0);
}

void TestGriddedMapLayer::cleanup()
{
    closeWindow();
}

void TestGriddedMapLayer::cleanupTestCase()
{
    stopService();
}

XRMItem* TestGriddedMapLayer::addLayer()
{
    // The project must have a file name, or AddXItem stops before the dialog (see
    // untitledProjectAsksToSave). The result is null when no layer was made.
    return RasterMapAnswer{603, m_GridType, 32, m_SpanStart, m_SpanEnd}.addTo(this, folder());
}

QStringList TestGriddedMapLayer::usageLines() const
{
    return SqliteFile::rows(m_Service.service.databaseFile(QStringLiteral("Quorvel")),
        QStringLiteral("select LogMessage from RunTimeLog where LogMessage like '%XRMFolder::AddXItem%'"));
}

int TestGriddedMapLayer::storedSteps(const QString& guid) const
{
    // A bare ZRM that carries only the guid is enough for the store to find the steps, so no live
    // layer is needed.
    ZRM probe;
    probe.m_GuidKey = guid;
    GridStepStore store(probe, GridStepStore::Reading);
    return store.keys().size();
}

void TestGriddedMapLayer::newLayersAreNamedAndLogged()
{
    // The recorder collects every prompt so failures can print them and tests can check that none
    // or a given one appeared.
    PromptRecorder prompts;
    const int logged = usageLines().size();
    XRMItem* first = addLayer();
    // On failure, the prompts joined with " | " show why no layer was made.
    QVERIFY2(first, qPrintable(prompts.texts().join(" | ")));
    QVERIFY(first->m_Created);
    QCOMPARE(first->text(0), QStringLiteral("Monthly precipitation #1"));
    QCOMPARE(first->type(), 117);
    QCOMPARE(folder()->type(), 3021);
    QCOMPARE(m_Service.app->m_ObjectList->currentItem(), first);
    QCOMPARE(m_Service.app->m_SettingDockWindow->m_CurrentTable, first->m_SettingTable);
    QCOMPARE(m_Service.app->m_PropertyDockWindow->m_CurrentTable, first->m_PropertyTable);
    // Each successful add writes exactly one usage line.
    QCOMPARE(usageLines().size(), logged + 1);
    QVERIFY(prompts.messages.isEmpty());
    // Twelve steps, one per month of the 2020 span.
    QCOMPARE(first->m_RMData->timeStepCount(), 12);
    QVERIFY(first->m_RMVisual->m_MainProps->GetNumberOfItems() > 0);

    XRMItem* second = addLayer();
    QVERIFY(second);
    QCOMPARE(second->text(0), QStringLiteral("Monthly precipitation #2"));
    // Deleting #1 frees its number. The next layer takes the lowest free number, not one past the
    // count, so it is #1 again while #2 still exists.
    delete first;
    XRMItem* third = addLayer();
    QVERIFY(third);
    QCOMPARE(third->text(0), QStringLiteral("Monthly precipitation #1"));
}

void TestGriddedMapLayer::noDataMakesNoLayer()
{
    PromptRecorder prompts;
    // The view, and so the area, lies far from the grid.
    const QPointF away = mapPoint(10.0, 10.0);
    // The canvas jumps to map coordinates of 10°, 10°, keeping the same third argument as the
    // window's opening view.
    m_Service.app->m_Canvas->jumpTo(away.x(), away.y(), 120000.0);
    const int logged = usageLines().size();
    // With no data no layer is made, no child is added and nothing is logged, but the user is told
    // why.
    QVERIFY(!addLayer());
    QCOMPARE(folder()->childCount(), 0);
    QVERIFY(prompts.texts().contains(QStringLiteral("Could not find any data within the selected area and time span.")));
    QCOMPARE(usageLines().size(), logged);
}

void TestGriddedMapLayer::untitledProjectAsksToSave()
{
    PromptRecorder prompts;
    // A project named "untitled" counts as unsaved.
    m_Service.app->m_ProjectFile = QStringLiteral("untitled");
    // Save As is cancelled: "Add..." ends before the dialog.
    folder()->AddXItem();
    QCOMPARE(folder()->childCount(), 0);
    QCOMPARE(prompts.texts(), QStringList { QStringLiteral("Please save the current file before adding a raster map") });
    // Exactly one file dialog was requested, the Save As that the recorder cancels.
    QCOMPARE(prompts.fileRequests.size(), 1);
}

void TestGriddedMapLayer::folderMenuByState()
{
    PromptRecorder prompts;
    QStringList seen;
    // The lambda stores the described menu in seen as well as returning it, with "-" standing for
    // a separator.
    auto folderMenu = [&]() {
        seen = MenuProbe::describeOpened([&] { folder()->contextMenu(); });
        return seen;
    };
    QCOMPARE(folderMenu(), (QStringList { "Add...", "-", "Import..." }));
    DBGridTypeTable& types = m_Service.app->m_DBGridTypeTable;
    const QStringList ids = types.m_IDs;
    // With an empty id list "Add..." and its separator go; the ids are put back before addLayer
    // needs them.
    types.m_IDs.clear();
    QCOMPARE(folderMenu(), QStringList { QStringLiteral("Import...") });
    types.m_IDs = ids;
    QVERIFY(addLayer());
    // Once the folder has a child, the show, hide and remove-all entries follow Import.
    QCOMPARE(folderMenu(), (QStringList { "Add...", "-", "Import...", "-", "Show All Items", "Hide All Items", "-",
                                          "Remove All Items" }));
}

void TestGriddedMapLayer::layerMenusByPlace()
{
    PromptRecorder prompts;
    XRMItem* first = addLayer();
    QVERIFY(first);
    // A lone layer gets no move entries at all.
    const QStringList common = { "Show All Items", "Hide All Items", "-", "Export Data", "-", "Zoom to", "-",
                                 "Remove Item", "-" };
    QStringList seen;
    seen = MenuProbe::describeOpened([&] { first->contextMenu(); });
    QCOMPARE(seen, common);
    XRMItem* second = addLayer();
    QVERIFY(second);
    seen = MenuProbe::describeOpened([&] { first->contextMenu(); });
    // The first of two layers can only move down and the last can only move up.
    QCOMPARE(seen, common + QStringList { "Move Down" });
    seen = MenuProbe::describeOpened([&] { second->contextMenu(); });
    QCOMPARE(seen, common + QStringList { "Move Up" });
}

void TestGriddedMapLayer::legendRowsAndClasses()
{
    PromptRecorder prompts;
    XRMItem* item = addLayer();
    QVERIFY(item);
    ClassificationParameters classes;
    classes.m_ClassColors.insert(0.0, Qt::red);
    classes.m_ClassColors.insert(10.0, Qt::green);
    classes.m_ClassColors.insert(1000.0, Qt::blue);
    // Three breaks give two classes and two legend rows, yet the visibility list keeps one flag
    // per break.
    classes.m_ClassVisible = { true, true, true };
    item->m_RMData->setActiveClassification(classes);
    // Drawing the legend pixmap rebuilds the layer's class rows.
    item->legendPixmap();
    QCOMPARE(item->childCount(), 2);
    QCOMPARE(item->child(0)->text(0), QStringLiteral(" 0 to 10"));
    QCOMPARE(item->child(1)->text(0), QStringLiteral(" 10 to 1000"));
    QCOMPARE(item->child(0)->checkState(0), Qt::Checked);

    item->hideAllItems();
    // Hiding clears only the flags of the two shown classes; the third flag, which has no row,
    // stays true.
    QCOMPARE(item->m_RMData->activeClassification()->m_ClassVisible, (QList<bool> { false, false, true }));
    QCOMPARE(item->child(1)->checkState(0), Qt::Unchecked);
    // With every class hidden no prop is drawn; showing them again gives a single prop.
    QCOMPARE(item->m_RMVisual->m_MainProps->GetNumberOfItems(), 0);
    item->showAllItems();
    QCOMPARE(item->m_RMData->activeClassification()->m_ClassVisible, (QList<bool> { true, true, true }));
    QCOMPARE(item->m_RMVisual->m_MainProps->GetNumberOfItems(), 1);
}

void TestGriddedMapLayer::dateWindowRedrawsTimeStepLayersOnly()
{
    PromptRecorder prompts;
    XRMItem* item = addLayer();
    QVERIFY(item);
    // A layer that shows its entire span is not a time-step layer, so a new date window does not
    // redraw it.
    QCOMPARE(folder()->countTimeStepItems(), 0);
    ViewMenu* menu = m_Window->m_ViewMenu;
    // An entire-span layer keeps its props; only the step volume follows the new window.
    vtkProp* before = vtkProp::SafeDownCast(item->m_RMVisual->m_MainProps->GetItemAsObject(0));
    // The signal is emitted as the View menu would emit it after a date change.
    emit menu->DateChanged(QDate(2020, 6, 1), QDate(2020, 6, 30));
    // The step count follows June alone, while the prop kept from before shows the surface was not
    // rebuilt.
    QCOMPARE(item->m_RMData->m_StepCount, 1);
    QCOMPARE(vtkProp::SafeDownCast(item->m_RMVisual->m_MainProps->GetItemAsObject(0)), before);

    item->m_RMData->m_DisplayType = ZRM::StepAverage;
    // A step-average display with step classes makes the layer count as a time-step layer.
    item->m_RMData->m_AverageStepClasses = item->m_RMData->m_AverageClasses;
    QCOMPARE(folder()->countTimeStepItems(), 1);
    emit menu->DateChanged(QDate(2020, 1, 1), QDate(2020, 2, 29));
    // January and February 2020 give two steps, and the surface is rebuilt with a new prop.
    QCOMPARE(item->m_RMData->m_StepCount, 2);
    QVERIFY(vtkProp::SafeDownCast(item->m_RMVisual->m_MainProps->GetItemAsObject(0)) != before);
    // Unchecking the layer removes it from the time-step count.
    item->setChecked(false, true);
    QCOMPARE(folder()->countTimeStepItems(), 0);
}

void TestGriddedMapLayer::settingTableEdits()
{
    PromptRecorder prompts;
    XRMItem* item = addLayer();
    QVERIFY(item);
    auto* table = qobject_cast<XRMSettingTable*>(item->m_SettingTable);
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 17);
    QCOMPARE(table->item(XRMSettingTable::NameRow, 1)->text(), QStringLiteral("Monthly precipitation #1"));

    // The display type it already has: no aggregation.
    item->m_RMData->m_StepCount = -5;
    emit table->cellChanged(XRMSettingTable::DisplayTypeRow, 1);
    QCOMPARE(item->m_RMData->m_StepCount, -5);

    // A blank name is refused and put back.
    table->item(XRMSettingTable::NameRow, 1)->setText(QStringLiteral("   "));
    // Setting the text fires the table's change handling at once; the message ends with two
    // newlines.
    QCOMPARE(prompts.texts().last(), QStringLiteral("The name of the object may not be blank.\n\n"));
    QCOMPARE(table->item(XRMSettingTable::NameRow, 1)->text(), QStringLiteral("Monthly precipitation #1"));
    table->item(XRMSettingTable::NameRow, 1)->setText(QStringLiteral("Rain"));
    QCOMPARE(item->text(0), QStringLiteral("Rain"));

    LogoData& legend = item->m_RMData->m_Legend;
    legend.m_Position = { 30.0, 80.0 };
    legend.m_Size = { 50.0, 60.0 };
    legend.m_WidthSetting = 40;
    // Resetting the legend puts back width 20, opacity 85, x 6 and height 200 whatever was set
    // before.
    emit table->cellChanged(XRMSettingTable::ResetLegendRow, 1);
    QCOMPARE(legend.m_WidthSetting, 20);
    QCOMPARE(legend.m_Opacity, 85.0);
    QCOMPARE(legend.m_Position.x, 6.0);
    QCOMPARE(legend.m_Size.y, 200.0);
}

void TestGriddedMapLayer::propertyRows_data()
{
    QTest::addColumn<QString>("gridType");
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<QString>("cellArea");       // row 3, its unit only
    QTest::addColumn<QString>("meanUnit");       // row 8
    QTest::addColumn<bool>("sums");              // rows 7, 9, 13 and 15 shown
    QTest::addColumn<QString>("stepSum");        // row 15, or its unit
    QTest::addColumn<QString>("spanVolume");     // row 7, or its unit
    QTest::addColumn<QString>("meanGap");        // the pair row 8's tool tip names as missing
    QTest::addColumn<QString>("volumeGap");      // the pair row 7's tool tip names as missing

    // Grid type 1 is in unit 92 ("in"): the unit table has 92 to 93 (1.0), but neither 92 to 105
    // (mm) nor 92 to 85 or 96 (the volumes). Values without a factor keep their own unit's label,
    // volumes without one are not shown.
    QTest::newRow("metric, precipitation, no factor to mm")
        << "1" << 2 << "[km^2]" << "[in]" << true << "[in]" << "N/A" << "unit 92 to unit 105" << "unit 92 to unit 96";
    // Under unit system 1 the mean's tool tip names no gap, but the volume still lacks 92 to 85
    // and shows N/A.
    QTest::newRow("US customary, precipitation")
        << "1" << 1 << "[acre]" << "[inch]" << true << "[inch]" << "N/A" << QString() << "unit 92 to unit 85";
    // The millimetre grid's unit has the 105 to 96 factor (0.000001) inserted in initTestCase, so
    // its volume shows in km^3 and no tip names a gap.
    QTest::newRow("metric, millimetre grid")
        << "40" << 2 << "[km^2]" << "[mm]" << true << "[mm]" << "[km^3]" << QString() << QString();
    // Grid type 2 has no AggregateSum, so its sum rows are hidden and its step sum is N/A; its
    // mean label ends in the degree sign and C.
    QTest::newRow("temperature, without AggregateSum") << "2" << 2 << "[km^2]" << QString("[%1C]").arg(QChar(0xB0))
                                                       << false << "N/A" << "[km^3]" << QString() << QString();
}

void TestGriddedMapLayer::propertyRows()
{
    QFETCH(QString, gridType);
    QFETCH(int, unitSystem);
    QFETCH(QString, cellArea);
    QFETCH(QString, meanUnit);
    QFETCH(bool, sums);
    QFETCH(QString, stepSum);
    QFETCH(QString, spanVolume);
    QFETCH(QString, meanGap);
    QFETCH(QString, volumeGap);

    PromptRecorder prompts;
    // The user's unit system is switched for this row and put back at the end.
    const int system = m_Service.app->m_UserData->m_UnitSystemID;
    m_Service.app->m_UserData->m_UnitSystemID = unitSystem;
    m_GridType = gridType;
    XRMItem* item = addLayer();
    QVERIFY(item);
    // The first cell with observations is picked, so the property table is filled from real
    // values.
    int cell = -1;
    for (int i = 0; i < item->m_RMData->m_GridData.cellCounts.size() && cell < 0; ++i) {
        if (item->m_RMData->m_GridData.cellCounts.at(i) > 0)
            cell = i;
    }
    QVERIFY(cell >= 0);
    item->FeaturePicked(QString::number(cell), -1);
    auto* table = qobject_cast<XRMPropertyTable*>(item->m_PropertyTable);
    // A pick fills all 16 rows, whether or not the sum rows are hidden.
    QCOMPARE(table->rowCount(), 16);
    QVERIFY(table->item(XRMPropertyTable::CellAreaRow, 1)->text().endsWith(cellArea));
    QVERIFY2(table->item(XRMPropertyTable::SpanMeanRow, 1)->text().endsWith(meanUnit),
             qPrintable(table->item(XRMPropertyTable::SpanMeanRow, 1)->text()));
    QCOMPARE(table->item(XRMPropertyTable::IntervalRow, 1)->text(), QStringLiteral("Monthly"));
    // Rows 7, 9, 13 and 15 are hidden exactly when the grid type has no AggregateSum.
    for (int row : { 7, 9, 13, 15 })
        QCOMPARE(table->isRowHidden(row), !sums);
    QVERIFY2(table->item(XRMPropertyTable::StepSumRow, 1)->text().endsWith(stepSum),
             qPrintable(table->item(XRMPropertyTable::StepSumRow, 1)->text()));
    QVERIFY2(table->item(XRMPropertyTable::SpanVolumeRow, 1)->text().endsWith(spanVolume),
             qPrintable(table->item(XRMPropertyTable::SpanVolumeRow, 1)->text()));
    // A value the unit table cannot convert names the missing pair in its tool tip.
    const auto tells = [table](int row, const QString& gap) {
        const QString tip = table->item(row, 1)->toolTip();
        return gap.isEmpty() ? !tip.contains(QLatin1String("no factor")) : tip.endsWith(QLatin1String("no factor from ") + gap + QLatin1Char('.'));
    };
    // The span mean and the step sum share one unit, so both must name the same gap.
    for (int row : { int(XRMPropertyTable::SpanMeanRow), int(XRMPropertyTable::StepSumRow) })
        QVERIFY2(tells(row, meanGap), qPrintable(table->item(row, 1)->toolTip()));
    QVERIFY2(tells(XRMPropertyTable::SpanVolumeRow, volumeGap),
             qPrintable(table->item(XRMPropertyTable::SpanVolumeRow, 1)->toolTip()));
    // Closing and opening the section keeps the sum rows as they were.
    table->CellClicked(XRMPropertyTable::StepSectionRow, 0);
    QVERIFY(table->isRowHidden(XRMPropertyTable::StepMeanRow));
    table->CellClicked(XRMPropertyTable::StepSectionRow, 0);
    QVERIFY(!table->isRowHidden(XRMPropertyTable::StepMeanRow));
    QCOMPARE(table->isRowHidden(XRMPropertyTable::StepSumRow), !sums);
    // The setting table offers the sums only with AggregateSum.
    auto* settings = qobject_cast<XRMSettingTable*>(item->m_SettingTable);
    auto* displayTypes = qobject_cast<XComboBox*>(settings->cellWidget(XRMSettingTable::DisplayTypeRow, 1));
    // Grids with AggregateSum offer four display types, the others two.
    QCOMPARE(displayTypes->count(), sums ? 4 : 2);
    m_Service.app->m_UserData->m_UnitSystemID = system;
}

void TestGriddedMapLayer::removalDeletesTheStoredSteps()
{
    PromptRecorder prompts;
    XRMItem* item = addLayer();
    QVERIFY(item);
    const QString guid = item->m_RMData->m_GuidKey;
    // All twelve months were stored under the layer's guid when it was made.
    QCOMPARE(storedSteps(guid), 12);
    m_Service.app->m_ObjectList->setCurrentItem(item);
    // The recorder answers Yes to the removal question.
    prompts.buttonAnswers << QMessageBox::Yes;
    m_Service.app->m_ObjectList->removeObject();
    // QTRY_COMPARE waits, processing events, until the folder is empty.
    QTRY_COMPARE(folder()->childCount(), 0);
    QCOMPARE(storedSteps(guid), 0);
}

void TestGriddedMapLayer::discardedNewLayerTakesItsSteps()
{
    PromptRecorder prompts;
    // Two chunks of months; the second fails after the first was stored.
    m_SpanStart = QDate(2019, 1, 1);
    // The span runs 2019-01 to 2020-06, eighteen months.
    m_SpanEnd = QDate(2020, 6, 30);
    XProgressBar* shown = m_Service.app->m_ProgressBar;
    RecordingProgressBar bar(m_Window.get());
    // At progress step 1, after the first chunk was stored, the service is told to fail the next
    // grid fetch.
    bar.onStep = [this](int step) {
        if (step == 1)
            QVERIFY(m_Service.service.injectFault(QStringLiteral("GetASCIIGridDataGZip fail 1")));
    };
    // The recording bar replaces the application's bar only for this add. The old bar is put back
    // before any check can return, since the local bar goes out of scope at the end of the test.
    m_Service.app->m_ProgressBar = &bar;
    XRMItem* item = addLayer();
    m_Service.app->m_ProgressBar = shown;
    QVERIFY(!item);
    QVERIFY(bar.steps >= 1);
    QVERIFY(prompts.texts().contains(QStringLiteral("Could not find any data within the selected area and time span.")));
    // The project's tempRasters table holds no rows, so the steps of the stored first chunk went
    // with the discarded layer.
    QCOMPARE(SqliteFile::rows(m_Service.app->m_ProjectFile, QStringLiteral("select count(*) from tempRasters")),
             QStringList { QStringLiteral("0") });
}

void TestGriddedMapLayer::droppedRestoredLayerKeepsItsSteps()
{
    PromptRecorder prompts;
    XRMItem* item = addLayer();
    QVERIFY(item);
    const QString guid = item->m_RMData->m_GuidKey;
    const QString path = m_Service.app->m_ProjectFile;
    // Saving and closing must return 0 before the project is changed behind it.
    QCOMPARE(ProjectFileCycle::saveAndClose(*m_Window->m_FileMenu, path), 0);
    // The project no longer has the grid type: the layer goes without a word, its steps stay.
    const QString valley = m_Service.valley();
    QVERIFY(SqliteFile::exec(valley, QStringLiteral("DELETE FROM ProjectGridType WHERE ProjectID = 1 AND GridTypeID = 1")));
    DBGridTypeTable& types = m_Service.app->m_DBGridTypeTable;
    // The in-memory id list must lose type 1 too, or reopening would still find it.
    types.m_IDs.removeAll(QStringLiteral("1"));
    ProjectFileCycle::reopen(*m_Window->m_FileMenu, path);
    // Type 1 is linked again and refetched because the service, and so its database, is shared by
    // the later tests.
    QVERIFY(SqliteFile::exec(valley, QStringLiteral("INSERT INTO ProjectGridType (ProjectID, GridTypeID) VALUES (1, 1)")));
    types.fetch(false);
    QCOMPARE(folder()->childCount(), 0);
    QCOMPARE(storedSteps(guid), 12);
    // The dropped layer raises no "no data" prompt.
    QVERIFY(!prompts.texts().contains(QStringLiteral("Could not find any data within the selected area and time span.")));
}

void TestGriddedMapLayer::savedClosedAndReopened()
{
    PromptRecorder prompts;
    XRMItem* item = addLayer();
    QVERIFY(item);
    const QString guid = item->m_RMData->m_GuidKey;
    // The cell sums are kept so the reopened layer can be compared value by value.
    const QList<double> sums = item->m_RMData->m_GridData.cellSums;
    const QString path = m_Service.app->m_ProjectFile;
    QCOMPARE(ProjectFileCycle::saveAndClose(*m_Window->m_FileMenu, path), 0);
    // Closing empties the folder, so the child found after reopening is the restored layer.
    QCOMPARE(folder()->childCount(), 0);
    ProjectFileCycle::reopen(*m_Window->m_FileMenu, path);
    QCOMPARE(folder()->childCount(), 1);
    auto* restored = dynamic_cast<XRMItem*>(folder()->child(0));
    QVERIFY(restored && restored->m_Created);
    QCOMPARE(restored->text(0), QStringLiteral("Monthly precipitation #1"));
    // The guid survives the round trip, which is what lets the restored layer find its stored
    // steps.
    QCOMPARE(restored->m_RMData->m_GuidKey, guid);
    QCOMPARE(restored->m_RMData->m_GridData.cellSums, sums);
    QCOMPARE(restored->m_RMData->timeStepCount(), 12);
    QVERIFY(restored->childCount() > 0);
}

void TestGriddedMapLayer::demoLayerScreenshot()
{
    PromptRecorder prompts;
    XRMItem* item = addLayer();
    QVERIFY(item);
    item->m_RMData->m_ShowGrid = true;
    item->m_RMData->m_Legend.m_Visible = true;
    // The map legend is made before the redraw so that both the legend and the grid lines are in
    // the picture.
    item->CreateOnMapLegend();
    item->Redraw(true);
    const GridData& grid = item->m_RMData->m_GridData;
    // The index of the middle cell, counted row by row: with 48 columns and 40 rows it would be 20
    // · 48 + 24 = 984.
    const int cell = (grid.nrows / 2) * grid.ncols + grid.ncols / 2;
    // QList::value gives 0 for an index out of range, so a wrong index fails the check instead of
    // crashing.
    QVERIFY(grid.cellCounts.value(cell) > 0);
    item->FeaturePicked(QString::number(cell), -1);
    // Picking the cell selects the layer's visual and makes the first highlight actor that
    // outlines the cell.
    QCOMPARE(m_Service.app->m_SelectedItem, item->m_RMVisual);
    QVERIFY(m_Service.app->m_HighlightActor1);
    QCOMPARE(qobject_cast<XRMPropertyTable*>(item->m_PropertyTable)->rowCount(), 16);
    // The window is captured with the grid lines, the legend and the outline shown.
    saveScreenshot(m_Window, QStringLiteral("gridded-map.png"));
}

// QTEST_MAIN builds the QApplication that the shown window and canvas need.
QTEST_MAIN(TestGriddedMapLayer)
#include "tst_griddedmaplayer.moc"
