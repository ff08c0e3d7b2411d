// CMIP climate-projection layers in a shown main window, through the local data service: new layers
// from the creation dialog (names, data object, visual), a download without values, the View menu's
// date window by display type, a project saved and reopened with and without the grid type.
#include "support/GridLayerWindowFixture.h"
#include "support/ProjectFileCycle.h"
#include "support/PromptRecorder.h"
#include "support/RasterMapAnswer.h"
#include "support/RecordingProgressBar.h"
#include "support/Screenshot.h"
#include "support/SqliteFile.h"
#include "support/TestPaths.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "canvas/XCanvas3D.h"
#include "layers/grids/GridStepStore.h"
#include "layers/grids/VCMIP.h"
#include "layers/grids/XCMIPItem.h"
#include "layers/grids/XRMFolder.h"
#include "layers/grids/XRMPropertyTable.h"
#include "layers/grids/ZCMIP.h"
#include "shell/FileMenu.h"
#include "shell/Mainform.h"
#include "shell/ViewMenu.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <vtkPropCollection.h>
#include <vtkSmartPointer.h>

#include <memory>

namespace {

const QString kDailyCMIPType = QStringLiteral("4");   // "CMIP daily precipitation", data type 605
constexpr int kDailyCMIPData = 605;

} // namespace

// The service and the signed-in user live for the whole run, while each test gets a fresh window
// from init and loses it in cleanup, so layers and caption numbers never carry over from one test
// to the next.
class TestCMIPLayer : public QObject, public GridLayerWindowFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void newLayersAreNamedAndDrawn();
    void noValuesWarnsOnce_data();
    void noValuesWarnsOnce();
    void dateWindowByDisplayType_data();
    void dateWindowByDisplayType();
    void exportDataWritesTheReport();
    void projectWithoutTheGridType();
    void demoLayerScreenshot();

private:
    // "Add..." with the dialog answered: the daily CMIP grid type from 1 March 2021 to the span's
    // end (10 March unless set), current view.
    XCMIPItem* addLayer();
    // Counts the rows of the project file's tempRasters table. A failed download must leave 0
    // rows, and a map that is read but not shown must leave all 10 of its daily steps.
    int storedSteps() const
    {
        return SqliteFile::rows(m_Service.app->m_ProjectFile, QStringLiteral("select count(*) from tempRasters"))
            .value(0).toInt();
    }

    // Last day the creation dialog is answered with. init resets it to 10 March, so the widened
    // span in noValuesWarnsOnce stays in that test.
    QDate m_SpanEnd;
};

void TestCMIPLayer::initTestCase()
{
    // Started and signed in once for every test.
    startService();
    signInWithGridType(kDailyCMIPType);
}

void TestCMIPLayer::init()
{
    // The window shows 3 to 5 March, inside the layer's span of 1 to 10 March. A new layer
    // therefore holds timeStepCount 10 but m_StepCount 3 (the 3rd, 4th and 5th).
    openGridWindow(QStringLiteral("cmip.quorvel"), QDate(2021, 3, 3), QDate(2021, 3, 5), -121.3, 39.4, 40000.0);
    m_SpanEnd = QDate(2021, 3, 10);
}

void TestCMIPLayer::cleanup()
{
    // Closing the window drops every layer the test added, so the next test's first layer is again
    // "#1".
    closeWindow();
}

void TestCMIPLayer::cleanupTestCase()
{
    stopService();
}

XCMIPItem* TestCMIPLayer::addLayer()
{
    // The interval 16 comes back as m_Interval. The dynamic_cast yields null when no layer is
    // created, which noValuesWarnsOnce expects.
    const RasterMapAnswer answer{kDailyCMIPData, kDailyCMIPType, 16, QDate(2021, 3, 1), m_SpanEnd};
    return dynamic_cast<XCMIPItem*>(answer.addTo(this, folder()));
}

void TestCMIPLayer::newLayersAreNamedAndDrawn()
{
    // Records every prompt, so a failed add reports the prompt texts, and the test can check that
    // no prompt was raised.
    PromptRecorder prompts;
    XCMIPItem* first = addLayer();
    QVERIFY2(first, qPrintable(prompts.texts().join(" | ")));
    QVERIFY(first->m_Created);
    QCOMPARE(first->text(0), QStringLiteral("CMIP daily precipitation #1"));
    QCOMPARE(first->m_CMIPData->m_Name, first->text(0));
    QCOMPARE(first->type(), 117);
    QCOMPARE(first->m_CMIPData->m_SubKind, QStringLiteral("ZCMIP"));
    // The item's two data pointers must name the same object, and that object points back to the
    // item.
    QCOMPARE(first->m_RMData, first->m_CMIPData);
    QCOMPARE(first->m_CMIPData->m_Item, first);
    QCOMPARE(first->m_CMIPData->m_Interval, 16);
    // 1 to 10 March gives 10 steps in all, and 3 of them fall inside the window's 3 to 5 March.
    QCOMPARE(first->m_CMIPData->timeStepCount(), 10);
    QCOMPARE(first->m_CMIPData->m_StepCount, 3);
    QVERIFY(dynamic_cast<VCMIP*>(first->m_RMVisual));
    QVERIFY(first->m_RMVisual->m_MainProps->GetNumberOfItems() > 0);
    QVERIFY(first->m_CMIPData->m_ShadedArea > 0.0);
    QVERIFY(first->isChecked());
    QVERIFY(qobject_cast<XRMPropertyTable*>(first->m_PropertyTable));
    QVERIFY(first->childCount() > 0);
    QVERIFY(prompts.messages.isEmpty());

    XCMIPItem* second = addLayer();
    QVERIFY(second);
    QCOMPARE(second->text(0), QStringLiteral("CMIP daily precipitation #2"));
    XCMIPItem* third = addLayer();
    QVERIFY(third);
    QCOMPARE(third->text(0), QStringLiteral("CMIP daily precipitation #3"));
    // With the first gone, its caption is free again.
    delete first;
    XCMIPItem* fourth = addLayer();
    QVERIFY(fourth);
    // The lowest free number is reused. With #2 and #3 still present, the next caption is #1
    // rather than #4.
    QCOMPARE(fourth->text(0), QStringLiteral("CMIP daily precipitation #1"));
}

void TestCMIPLayer::noValuesWarnsOnce_data()
{
    QTest::addColumn<bool>("secondChunkFails");
    QTest::addColumn<double>("longitude");
    QTest::newRow("the second chunk fails: the first one's steps go too") << true << -121.3;
    QTest::newRow("the view lies outside the grid") << false << -110.0;
}

void TestCMIPLayer::noValuesWarnsOnce()
{
    QFETCH(bool, secondChunkFails);
    QFETCH(double, longitude);
    // Widening the span to 10 April makes the download come in more than one chunk, so a second
    // chunk exists to fail.
    m_SpanEnd = QDate(2021, 4, 10);
    XProgressBar* shown = m_Service.app->m_ProgressBar;
    // Collects progress steps. The app's own bar is put back right after addLayer, before any
    // check can return early.
    RecordingProgressBar bar(m_Window.get());
    // After the first step, a fault is armed in the service's GetCMIPGridDataGZip handling, so the
    // next chunk fails.
    bar.onStep = [&](int step) {
        if (step == 1 && secondChunkFails)
            QVERIFY(m_Service.service.injectFault(QStringLiteral("GetCMIPGridDataGZip fail 1")));
    };
    m_Service.app->m_ProgressBar = &bar;
    // At longitude -110 the view lies outside the grid, so no chunk arrives and the bar records 0
    // steps.
    const QPointF centre = mapPoint(longitude, 39.4);
    m_Service.app->m_Canvas->jumpTo(centre.x(), centre.y(), 40000.0);
    PromptRecorder prompts;
    XCMIPItem* item = addLayer();
    m_Service.app->m_ProgressBar = shown;
    QVERIFY(!item);
    QCOMPARE(bar.steps, secondChunkFails ? 1 : 0);
    // In both rows the user sees exactly one warning, no item is added, and even the steps already
    // stored from the first chunk are removed.
    QCOMPARE(prompts.texts(), QStringList{"Could not find any data within the selected area and time span."});
    QCOMPARE(folder()->childCount(), 0);
    QCOMPARE(storedSteps(), 0);
}

void TestCMIPLayer::dateWindowByDisplayType_data()
{
    QTest::addColumn<int>("displayType");
    QTest::addColumn<bool>("redrawn");
    // Span display types only recompute the statistic and keep their main prop, while step types
    // rebuild it.
    QTest::newRow("span average: only the statistic") << int(ZRM::SpanAverage) << false;
    QTest::newRow("span sum: only the statistic") << int(ZRM::SpanSum) << false;
    QTest::newRow("step average: redrawn") << int(ZRM::StepAverage) << true;
    QTest::newRow("step sum: redrawn") << int(ZRM::StepSum) << true;
}

void TestCMIPLayer::dateWindowByDisplayType()
{
    QFETCH(int, displayType);
    QFETCH(bool, redrawn);
    PromptRecorder prompts;
    XCMIPItem* item = addLayer();
    QVERIFY(item);
    ZCMIP& map = *item->m_CMIPData;
    map.m_DisplayType = displayType;
    // Redrawn after setting the display type, so that `before` is the prop drawn for that type.
    item->Redraw(false);
    // Held, so that a new prop cannot take the old one's address.
    vtkSmartPointer<vtkProp> before = vtkProp::SafeDownCast(item->m_RMVisual->m_MainProps->GetItemAsObject(0));
    QVERIFY(before);
    const double volumeBefore = map.m_StepVolume;
    QCOMPARE(map.m_StepCount, 3);
    // Widening the window to the whole span raises m_StepCount from 3 to 10. Every display type
    // recomputes m_StepVolume.
    emit m_Window->m_ViewMenu->DateChanged(QDate(2021, 3, 1), QDate(2021, 3, 10));
    QCOMPARE(map.m_StepCount, 10);
    vtkProp* after = vtkProp::SafeDownCast(item->m_RMVisual->m_MainProps->GetItemAsObject(0));
    QCOMPARE(after != before, redrawn);
    QVERIFY(map.m_StepVolume != volumeBefore);
}

void TestCMIPLayer::exportDataWritesTheReport()
{
    PromptRecorder prompts;
    XCMIPItem* item = addLayer();
    QVERIFY(item);
    const QString path = m_Dir->filePath(QStringLiteral("cmip.txt"));
    prompts.fileAnswers.enqueue(path);
    item->ExportData();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The report is split on CRLF, so its lines must end in "\r\n". It counts all 10 steps of the
    // span, not the window's 3.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    for (const char* line : {"CMIP daily precipitation", "Observation Interval = Daily", "Number of Observations = 10"})
        QVERIFY2(lines.contains(QLatin1String(line)), line);
}

void TestCMIPLayer::projectWithoutTheGridType()
{
    PromptRecorder prompts;
    XCMIPItem* item = addLayer();
    QVERIFY(item);
    // Captured before the save so the reopened map can be matched cell for cell and by its key.
    const QList<double> sums = item->m_CMIPData->m_GridData.cellSums;
    const QString guid = item->m_CMIPData->m_GuidKey;
    const QString path = m_Service.app->m_ProjectFile;
    QCOMPARE(ProjectFileCycle::saveAndClose(*m_Window->m_FileMenu, path), 0);
    ProjectFileCycle::reopen(*m_Window->m_FileMenu, path);
    QCOMPARE(folder()->childCount(), 1);
    auto* restored = dynamic_cast<XCMIPItem*>(folder()->child(0));
    QVERIFY(restored && restored->m_Created);
    QCOMPARE(restored->text(0), QStringLiteral("CMIP daily precipitation #1"));
    QCOMPARE(restored->m_CMIPData->m_SubKind, QStringLiteral("ZCMIP"));
    QCOMPARE(restored->m_CMIPData->m_GuidKey, guid);
    QCOMPARE(restored->m_CMIPData->m_GridData.cellSums, sums);
    QCOMPARE(restored->m_CMIPData->timeStepCount(), 10);
    // The reopened project keeps the window of 3 to 5 March, so 3 of the 10 steps show again.
    QCOMPARE(restored->m_CMIPData->m_StepCount, 3);
    QVERIFY(dynamic_cast<VCMIP*>(restored->m_RMVisual));
    QVERIFY(restored->childCount() > 0);

    // Saved again so the reopen below reads this same project once the grid type is withdrawn.
    QCOMPARE(ProjectFileCycle::saveAndClose(*m_Window->m_FileMenu, path), 0);
    // The project no longer has the grid type: the map is read but not shown, without a word, and
    // its steps stay in the file.
    const QString valley = m_Service.valley();
    // Grid type 4 is kDailyCMIPType, withdrawn from the project in the service's database.
    QVERIFY(SqliteFile::exec(valley, QStringLiteral("DELETE FROM ProjectGridType WHERE ProjectID = 1 AND GridTypeID = 4")));
    DBGridTypeTable& types = m_Service.app->m_DBGridTypeTable;
    // The in-memory table must forget the type as well, because the reopen checks against it
    // without fetching.
    types.m_IDs.removeAll(kDailyCMIPType);
    ProjectFileCycle::reopen(*m_Window->m_FileMenu, path);
    // The row is put back and the table refetched, so later tests on the shared service can still
    // add this layer.
    QVERIFY(SqliteFile::exec(valley, QStringLiteral("INSERT INTO ProjectGridType (ProjectID, GridTypeID) VALUES (1, 4)")));
    types.fetch(false);
    QCOMPARE(folder()->childCount(), 0);
    QVERIFY(prompts.texts().isEmpty());
    QCOMPARE(storedSteps(), 10);
}

void TestCMIPLayer::demoLayerScreenshot()
{
    PromptRecorder prompts;
    XCMIPItem* item = addLayer();
    QVERIFY(item);
    item->m_CMIPData->m_ShowGrid = true;
    item->m_CMIPData->m_Legend.m_Visible = true;
    item->CreateOnMapLegend();
    item->Redraw(true);
    const GridData& grid = item->m_CMIPData->m_GridData;
    // Row-major id of the middle cell. For example, ncols 20 and nrows 10 give 20 × 5 + 10 = 110.
    const QString id = QString::number(grid.ncols * (grid.nrows / 2) + grid.ncols / 2);
    item->FeaturePicked(id, -1);
    item->m_RMVisual->highlightFeature(id, true);
    QVERIFY(m_Service.app->m_HighlightActor1);
    saveScreenshot(m_Window, QStringLiteral("cmip-map.png"));
}

QTEST_MAIN(TestCMIPLayer)
#include "tst_cmiplayer.moc"
