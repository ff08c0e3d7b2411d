// The groundwater-level viewer on a well collection served by the local data service: the control
// table, the well operations of the wells layer, picks, the automatic axis scaling, symbol sizes,
// the level zoomer's marks, the data page, the export guard and the saved settings.
#include "support/ModalAnswer.h"
#include "support/PromptRecorder.h"
#include "support/RecordingProgressBar.h"
#include "support/ServiceOutage.h"
#include "support/SqliteFile.h"
#include "support/WellSeriesFixture.h"
#include "support/WellTestService.h"
#include "support/WellViewerBed.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "charts/HydrographOptionDialog.h"
#include "charts/XPlotCurve.h"
#include "charts/XTableWidget.h"
#include "charts/XViewerCurves.h"
#include "charts/chartOptions.h"
#include "framework/XDialogSettings.h"
#include "framework/XFolder.h"
#include "framework/XTableView.h"
#include "layers/wellcharts/GWLevelModel.h"
#include "layers/wellcharts/WellControlRows.h"
#include "layers/wellcharts/XGWLevelProxyModel.h"
#include "layers/wellcharts/XWLPlot.h"
#include "layers/wellcharts/XWLViewerDialog.h"
#include "layers/wellcharts/XWLZoomer.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "service/DBGWLElevationData.h"
#include "service/ZTimePeriod.h"

#include <QHeaderView>
#include <QMenu>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTreeWidget>
#include <QTest>
#include <QToolButton>

#include <qwt_scale_div.h>
#include <qwt_symbol.h>

#include <memory>

// Drives the groundwater-level viewer dialog, XWLViewerDialog, over the well collection that
// WellViewerBed provides, whose members m_Service, m_Data, m_Item, m_Prompts and m_Bar come from
// that base. initTestCase starts the bed once with two perforation rows for well 990, and init
// reopens it before each test: it clears injected service faults, empties the stored period-level
// records, makes period 20 current, shows every well's curve and resets the chart options. Each
// test opens a fresh viewer with openViewer and drives its slots directly or through simulated
// mouse input. It then checks the control table, the curves, the recorded prompts and progress
// events, the saved settings and the operations the test service received. Data-driven tests pair
// a `_data` method with the test of the same name, which runs once per row.
class TestWLViewer : public QObject, public WellViewerBed
{
    Q_OBJECT
private slots:
    // QtTest calls initTestCase once before all tests, init and cleanup around every test function
    // and data row, and cleanupTestCase once at the end.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // Each `_data` slot declares columns and rows; its test reads them with QFETCH or compares
    // against them with QTEST.
    void controlTableCells_data();
    void controlTableCells();
    void addingAListedWellAgain();
    void addWellsProgress_data();
    void addWellsProgress();
    void oneCheckEditPlotsOnce();
    void wellIdHeaderSorts();
    void headerRecolouring_data();
    void headerRecolouring();
    void colourCellEdits_data();
    void colourCellEdits();
    void rowChangeGivesOnePick();
    void picks_data();
    void picks();
    void failedFetchIsTriedAgain();
    void outageAsksOncePerOperation_data();
    void outageAsksOncePerOperation();
    void axisScaling_data();
    void axisScaling();
    void symbolSizes_data();
    void symbolSizes();
    void dataFilters_data();
    void dataFilters();
    void periodLevelMarks_data();
    void periodLevelMarks();
    void altTogglesEdd();
    void trackerText();
    void wellProfile();
    void dataColumnsByRole_data();
    void dataColumnsByRole();
    void dataSorting_data();
    void dataSorting();
    void exportWithoutData();
    void settings_data();
    void settings();

private:
    // A new viewer over the collection (its wells as init made them).
    std::unique_ptr<XWLViewerDialog> openViewer();
    // The row of the well in the control table, -1 when not listed.
    static int rowOf(const XWLViewerDialog& viewer, const QString& wellID);
    // A curve of samples (x seconds, y) in the viewer's list.
    static XPlotCurve* addCurve(XWLViewerDialog& viewer, const QVector<QPointF>& samples);
    // The record id of each of the curve's samples.
    static QVector<int> sampleIdsOf(const XPlotCurve& curve);
    // Counts how many of the operations the test service reports for this SQL text are
    // ExecuteNonQuery3UTF; altTogglesEdd expects exactly one such command.
    int commandsReceived(const QString& sql) const
    {
        return m_Service.service.operationsReceiving(sql).count(QLatin1String("ExecuteNonQuery3UTF"));
    }
};

void TestWLViewer::initTestCase()
{
    QString error;
    // Two perforated intervals of the fixture well, the second without a top depth.
    QVERIFY2(startBed(QStringLiteral(
        "INSERT INTO WellPerforation (WellID, IntervalNumber, DepthTop, DepthBottom) VALUES (990, 1, 10, 20),"
        " (990, 2, -999999, 40)"), &error), qPrintable(error));
}

void TestWLViewer::init()
{
    // Faults injected by an earlier test, such as failing store or fetch operations, would
    // otherwise carry over into this one.
    QVERIFY(m_Service.service.injectFault(QStringLiteral("clear")));
    QVERIFY(openBed({ 11, 14, 15, 16, 17 }));
    // With the records emptied and period 20 current, periodLevelMarks can treat a record for (20,
    // 990) as proof that its own click stored it.
    m_Service.app->m_DBGWLByTimePeriodData.m_Records.clear();
    m_Service.app->m_DBGWLByTimePeriodData.m_TimePeriodID = 20;
    // Every well starts with its level curve shown; tests that need a well without a curve set
    // GWLShown to 0 before opening the viewer.
    for (WellData& well : m_Data->m_Wells)
        well.GWLShown = 1;
    // Default options, so that axis modes and symbol sizes set by one test do not leak into the
    // next.
    m_Data->m_LevelChartOptions = chartOptions();
}

void TestWLViewer::cleanup()
{
    closeBed();
}

void TestWLViewer::cleanupTestCase()
{
    stopBed();
}

std::unique_ptr<XWLViewerDialog> TestWLViewer::openViewer()
{
    // No parent and the bed's station item. The unique_ptr destroys the viewer at the end of its
    // scope, which lets failedFetchIsTriedAgain and settings close one viewer before opening the
    // next.
    return std::make_unique<XWLViewerDialog>(nullptr, m_Item, Qt::WindowFlags());
}

int TestWLViewer::rowOf(const XWLViewerDialog& viewer, const QString& wellID)
{
    // Searches by well ID rather than position, so it still finds a well after the rows have been
    // sorted or refilled.
    for (int row = 0; row < viewer.m_ControlTable->rowCount(); ++row) {
        if (viewer.getWellID(row) == wellID)
            return row;
    }
    return -1;
}

XPlotCurve* TestWLViewer::addCurve(XWLViewerDialog& viewer, const QVector<QPointF>& samples)
{
    // The id is "7" followed by the current curve count; for example, the first curve added to an
    // empty list gets "70".
    auto* curve = new XPlotCurve(QStringLiteral("7%1").arg(viewer.m_Curves.size()));
    curve->setSamples(samples);
    // The curve is attached to the plot and appended to m_Curves, so axisScaling sees
    // UpdateAxisScales take these samples into account.
    curve->attach(viewer.m_WLPlot);
    viewer.m_Curves << curve;
    return curve;
}

QVector<int> TestWLViewer::sampleIdsOf(const XPlotCurve& curve)
{
    QVector<int> ids;
    // One record id per sample, in sample order; dataFilters uses this to test which records
    // survived the filters.
    for (int index = 0; index < int(curve.dataSize()); ++index)
        ids.append(curve.sampleId(index));
    return ids;
}

void TestWLViewer::controlTableCells_data()
{
    // unitSystem is the user's unit system and wellUnit is well 990's LengthUnitID; the header
    // follows the user's system only.
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<int>("wellUnit");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("ground");      // well 990: ground surface 50
    QTest::addColumn<bool>("curve");

    QTest::newRow("feet") << 1 << 85 << "Ground Surface\nElevation [ft]" << "50.00" << true;
    // A ground elevation of 50 m shown in feet is 50 × 3.28084 ≈ 164.04.
    QTest::newRow("metres shown in feet") << 1 << 86 << "Ground Surface\nElevation [ft]" << "164.04" << true;
    QTest::newRow("metric user") << 2 << 86 << "Ground Surface\nElevation [m]" << "50.00" << true;
    // With unit ID 4711 the well's ground cell stays empty and well 990 gets no curve, while the
    // header still shows metres.
    QTest::newRow("unit pair missing") << 2 << 4711 << "Ground Surface\nElevation [m]" << "" << false;
}

void TestWLViewer::controlTableCells()
{
    QFETCH(int, unitSystem);
    QFETCH(int, wellUnit);
    m_Service.app->m_UserData->m_UnitSystemID = unitSystem;
    m_Data->m_Wells["990"].LengthUnitID = wellUnit;
    // Well 9's ground elevation is set to -999999, which the last check expects to be shown as an
    // empty cell.
    m_Data->m_Wells["9"].GSElevation = -999999.0;
    auto viewer = openViewer();

    // The listed wells are 2, 9 and 990.
    QCOMPARE(viewer->m_ControlTable->rowCount(), 3);
    const int row = rowOf(*viewer, QStringLiteral("990"));
    QVERIFY(row >= 0);
    QTEST(viewer->m_ControlTable->item(row, XWLViewerDialog::GroundSurfaceColumn)->text(), "ground");
    QTEST(viewer->m_ControlTable->horizontalHeaderItem(XWLViewerDialog::GroundSurfaceColumn)->text(), "header");
    QTEST(viewer->findCurve(QStringLiteral("990")) != nullptr, "curve");
    const int empty = rowOf(*viewer, QStringLiteral("9"));
    QCOMPARE(viewer->m_ControlTable->item(empty, XWLViewerDialog::GroundSurfaceColumn)->text(), QString());
}

void TestWLViewer::addingAListedWellAgain()
{
    auto viewer = openViewer();
    const int rows = viewer->m_ControlTable->rowCount();
    const int curves = viewer->m_Curves.size();
    // AddWell refuses a well that is already listed and an ID that is not in the collection;
    // neither call may add a row or a curve.
    QVERIFY(!viewer->AddWell(QStringLiteral("990")));
    QVERIFY(!viewer->AddWell(QStringLiteral("123456")));
    QCOMPARE(viewer->m_ControlTable->rowCount(), rows);
    QCOMPARE(viewer->m_Curves.size(), curves);
}

void TestWLViewer::addWellsProgress_data()
{
    QTest::addColumn<QStringList>("wells");
    QTest::addColumn<bool>("barHidden");
    QTest::newRow("one well") << QStringList{ "990" } << true;
    QTest::newRow("two wells") << QStringList{ "990", "2" } << false;
}

void TestWLViewer::addWellsProgress()
{
    QFETCH(QStringList, wells);
    QFETCH(bool, barHidden);
    // The wells are unselected so that the viewer opens without them; they are selected again
    // before AddWells adds them.
    for (const QString& id : wells)
        m_Data->m_Wells[id].Selected = false;
    auto viewer = openViewer();
    QCOMPARE(viewer->m_ControlTable->rowCount(), 3 - wells.size());
    for (const QString& id : wells)
        m_Data->m_Wells[id].Selected = true;
    bool hiddenDuringSteps = true;
    // The callback stays true only if the first bar was hidden at every step. With one well it
    // stays hidden; with two wells it shows at some step.
    m_Bar->onFirstStep = [&](int) { hiddenDuringSteps = hiddenDuringSteps && m_Bar->m_FirstBar->isHidden(); };
    // The recorder is reset so that only the events of AddWells are counted, not those of opening
    // the viewer.
    m_Bar->events.clear();
    m_Bar->firstSteps = 0;
    viewer->AddWells(wells);
    QCOMPARE(m_Bar->message(), QStringLiteral("Downloading groundwater level data..."));
    // One first-bar step per well added.
    QCOMPARE(m_Bar->firstSteps, wells.size());
    QCOMPARE(hiddenDuringSteps, barHidden);
    // Whether or not the bar showed, the progress widget ends hidden, and the application's
    // loading flag is cleared afterwards.
    QVERIFY(m_Bar->events.contains(QStringLiteral("widget hidden")));
    QCOMPARE(viewer->m_ControlTable->rowCount(), 3);
    QVERIFY(!m_Service.app->m_Loading);
}

void TestWLViewer::oneCheckEditPlotsOnce()
{
    m_Data->m_Wells["990"].Selected = false;
    auto viewer = openViewer();
    m_Data->m_Wells["990"].Selected = true;
    // With GWLShown 0, AddWell lists the well without drawing it, so the check edit below is what
    // draws it.
    m_Data->m_Wells["990"].GWLShown = 0;
    QVERIFY(viewer->AddWell(QStringLiteral("990")));
    QVERIFY(!viewer->findCurve(QStringLiteral("990")));
    const int row = rowOf(*viewer, QStringLiteral("990"));
    viewer->m_ControlTable->item(row, XWLViewerDialog::CheckColumn)->setData(Qt::CheckStateRole, Qt::Checked);
    // Exactly one curve with id 990 must exist after the single check edit, and the checked state
    // is written back to GWLShown.
    int curves = 0;
    for (XPlotCurve* curve : viewer->m_Curves)
        curves += curve->m_Id == QLatin1String("990");
    QCOMPARE(curves, 1);
    QCOMPARE(m_Data->m_Wells["990"].GWLShown, 1);
}

void TestWLViewer::wellIdHeaderSorts()
{
    auto viewer = openViewer();
    // Well 9 is made current so the test can see whether the current row follows its well through
    // both sorts.
    viewer->m_ControlTable->setCurrentCell(rowOf(*viewer, QStringLiteral("9")), 0);
    // The first click orders the IDs 990, 9, 2 and the second reverses them; each time the current
    // row moves with well 9.
    viewer->ControlTableHeaderClicked(XWLViewerDialog::WellIdColumn);
    QStringList order;
    for (int row = 0; row < 3; ++row)
        order << viewer->getWellID(row);
    QCOMPARE(order, QStringList({ "990", "9", "2" }));
    QCOMPARE(viewer->getWellID(viewer->m_ControlTable->currentRow()), QStringLiteral("9"));
    viewer->ControlTableHeaderClicked(XWLViewerDialog::WellIdColumn);
    order.clear();
    for (int row = 0; row < 3; ++row)
        order << viewer->getWellID(row);
    QCOMPARE(order, QStringList({ "2", "9", "990" }));
    QCOMPARE(viewer->m_CurrentWellID, QStringLiteral("9"));
    QCOMPARE(viewer->getWellID(viewer->m_ControlTable->currentRow()), QStringLiteral("9"));
}

void TestWLViewer::headerRecolouring_data()
{
    QTest::addColumn<QColor>("answer");
    QTest::newRow("red") << QColor(Qt::red);
    QTest::newRow("cancelled") << QColor();
}

void TestWLViewer::headerRecolouring()
{
    QFETCH(QColor, answer);
    // Well 2 has no curve, and recolouring from the header must not create one or change the curve
    // count.
    m_Data->m_Wells["2"].GWLShown = 0;
    auto viewer = openViewer();
    const QColor before = m_Data->m_Wells["990"].GWLLineColor;
    const int curves = viewer->m_Curves.size();
    // The "cancelled" row queues no colour, so the colour prompt gets no answer and well 990 keeps
    // its previous line colour.
    if (answer.isValid())
        m_Prompts->colorAnswers << answer;
    viewer->ControlTableHeaderClicked(XWLViewerDialog::LineColorColumn);
    QCOMPARE(m_Data->m_Wells["990"].GWLLineColor, answer.isValid() ? answer : before);
    QCOMPARE(viewer->m_Curves.size(), curves);
    QVERIFY(!viewer->findCurve(QStringLiteral("2")));
    if (XPlotCurve* curve = viewer->findCurve(QStringLiteral("990")))
        QCOMPARE(curve->pen().color(), answer.isValid() ? answer : before);
    // Every row's colour cell must match its own well's line colour after the header click,
    // whether or not a colour was chosen.
    for (int row = 0; row < viewer->m_ControlTable->rowCount(); ++row) {
        const QColor line = m_Data->m_Wells[viewer->getWellID(row)].GWLLineColor;
        QCOMPARE(WellControlRows::cellColor(viewer->m_ControlTable, row, XWLViewerDialog::LineColorColumn), line);
    }
}

void TestWLViewer::colourCellEdits_data()
{
    QTest::addColumn<int>("column");
    QTest::newRow("line colour") << int(XWLViewerDialog::LineColorColumn);
    QTest::newRow("symbol colour") << int(XWLViewerDialog::SymbolColorColumn);
}

void TestWLViewer::colourCellEdits()
{
    // A colour chosen in the control table's picker reaches the well, its curve and the project, and
    // the cell keeps it when the rows are filled again.
    QFETCH(int, column);
    // A reference, so the checks below read the well's values after the picker has changed them.
    WellData& well = m_Data->m_Wells["990"];
    // Distinct line and symbol colours and symbol 1 give the curve a symbol, so both pen and brush
    // colours can be checked separately.
    well.GWLLineColor = Qt::blue;
    well.GWLSymbolColor = Qt::yellow;
    well.GWLSymbol = 1;
    auto viewer = openViewer();
    // The dialog is shown and exposed so that visualRect and the simulated click hit a real,
    // laid-out viewport.
    viewer->resize(1100, 760);
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer.get()));
    XTableWidget* table = viewer->m_ControlTable;
    const int row = rowOf(*viewer, QStringLiteral("990"));
    QCOMPARE(WellControlRows::cellColor(table, row, XWLViewerDialog::LineColorColumn), QColor(Qt::blue));
    QCOMPARE(WellControlRows::cellColor(table, row, XWLViewerDialog::SymbolColorColumn), QColor(Qt::yellow));
    // The cell holds no editor widget; the picker menu only opens on the click below.
    QVERIFY(!table->cellWidget(row, column));
    // The flag is cleared so that the later check proves the colour edit marked the project as
    // modified.
    g_AppData->m_Modified = false;

    const QRect cell = table->visualRect(table->model()->index(row, column));
    // If the cell lay outside the viewport, the click would miss it and no picker would open.
    QVERIFY(table->viewport()->rect().contains(cell.center()));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    // The popup opens asynchronously, so QTRY polls the event loop until the active popup is a
    // QMenu.
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    QToolButton* darkGreen = nullptr;
    // The swatch is found by its tooltip; the test fails if no "Dark green" swatch exists.
    for (QToolButton* swatch : QApplication::activePopupWidget()->findChildren<QToolButton*>()) {
        if (swatch->toolTip() == QLatin1String("Dark green"))
            darkGreen = swatch;
    }
    QVERIFY(darkGreen);
    darkGreen->click();

    // Only the colour of the edited column changes; the other keeps the value set before opening.
    const bool line = column == XWLViewerDialog::LineColorColumn;
    QCOMPARE(well.GWLLineColor, line ? QColor(Qt::darkGreen) : QColor(Qt::blue));
    QCOMPARE(well.GWLSymbolColor, line ? QColor(Qt::yellow) : QColor(Qt::darkGreen));
    QVERIFY(g_AppData->m_Modified);
    XPlotCurve* curve = viewer->findCurve(QStringLiteral("990"));
    QVERIFY(curve && curve->symbol());
    QCOMPARE(curve->pen().color(), well.GWLLineColor);
    QCOMPARE(curve->symbol()->brush().color(), well.GWLSymbolColor);

    // TimePeriodChanged refills the rows, so well 990's row is looked up again before reading its
    // cells.
    viewer->TimePeriodChanged();
    const int refilled = rowOf(*viewer, QStringLiteral("990"));
    QCOMPARE(WellControlRows::cellColor(table, refilled, XWLViewerDialog::LineColorColumn), well.GWLLineColor);
    QCOMPARE(WellControlRows::cellColor(table, refilled, XWLViewerDialog::SymbolColorColumn), well.GWLSymbolColor);
}

void TestWLViewer::rowChangeGivesOnePick()
{
    auto viewer = openViewer();
    viewer->show();
    QSignalSpy picks(m_Item, &XStationItem::WellPickedSignal);
    // Two current-row changes in quick succession must yield one WellPickedSignal, carrying the
    // second row's well and caller -1.
    viewer->m_ControlTable->setCurrentCell(0, 4);
    viewer->m_ControlTable->setCurrentCell(1, 4);
    // The pick arrives through the event loop, hence QTRY. Afterwards m_DataTableTimer must be
    // idle and no second pick may follow.
    QTRY_COMPARE(picks.size(), 1);
    QCOMPARE(picks.first().at(0).toInt(), viewer->getWellID(1).toInt());
    QCOMPARE(picks.first().at(1).toInt(), -1);
    QVERIFY(!viewer->m_DataTableTimer.isActive());
    QCOMPARE(picks.size(), 1);
}

void TestWLViewer::picks_data()
{
    QTest::addColumn<int>("callerID");
    QTest::addColumn<bool>("listed");
    // A pick from caller 0 is ignored; caller -1 picks well 990 whether or not it is listed in the
    // control table.
    QTest::newRow("CallerID 0") << 0 << true;
    QTest::newRow("listed") << -1 << true;
    QTest::newRow("not listed") << -1 << false;
}

void TestWLViewer::picks()
{
    QFETCH(int, callerID);
    QFETCH(bool, listed);
    m_Data->m_Wells["990"].Selected = listed;
    auto viewer = openViewer();
    viewer->WellPickedSlot(990, callerID);
    // For caller 0 no well becomes current and the data page stays empty.
    if (callerID == 0) {
        QVERIFY(viewer->m_CurrentWellID.isEmpty());
        QCOMPARE(viewer->m_Model->rowCount(), 0);
        return;
    }
    QCOMPARE(viewer->m_CurrentWellID, QStringLiteral("990"));
    QVERIFY(viewer->m_Model->rowCount() > 0);
    // m_ActiveCurve exists only for an unlisted well, drawn in black with no current row; a listed
    // well becomes the current row instead.
    QCOMPARE(viewer->m_ActiveCurve != nullptr, !listed);
    if (!listed) {
        QCOMPARE(viewer->m_ActiveCurve->pen().color(), QColor(Qt::black));
        QCOMPARE(viewer->m_ControlTable->currentRow(), -1);
    } else {
        QCOMPARE(viewer->getWellID(viewer->m_ControlTable->currentRow()), QStringLiteral("990"));
    }
}

// The levels of the picked well cannot be fetched: the viewer says so and shows nothing, and nothing
// of the attempt is kept, so that the next viewer fetches the levels and shows them.
void TestWLViewer::failedFetchIsTriedAgain()
{
    // The fixture well's ID as a string, 990, used as the key of both caches.
    const QString well = QString::number(WellSeriesFixture::WellID);
    // Fetched for the pick only, and not from the local cache.
    m_Data->m_Wells[well].Selected = false;
    m_Service.app->m_Cache->deleteKeysContaining(QStringLiteral("GWL"), QStringLiteral("DBGWLElevationData_") + well);
    {
        auto viewer = openViewer();
        // The fault makes GetGWLRecordsGZip fail for the pick made by this first viewer.
        QVERIFY(m_Service.service.injectFault(QStringLiteral("GetGWLRecordsGZip fail 3")));
        viewer->WellPickedSlot(WellSeriesFixture::WellID, -1);
        // Exactly one prompt, with this text, is raised for the failed fetch.
        QCOMPARE(m_Prompts->texts(),
            QStringList{ QStringLiteral("Failed to retrieve the groundwater level data of well 990!\nIt might be "
                                        "caused by temporary Internet connection problems. Please try again at a "
                                        "later time.") });
        QVERIFY(viewer->m_DataLabel->text().isEmpty());
        QCOMPARE(viewer->m_Model->rowCount(), 0);
        QVERIFY(!viewer->m_ActiveCurve);
        // Nothing for the well is left in the level cache, so a later pick starts from scratch.
        QVERIFY(!m_Data->m_LevelCache.contains(well));
    }
    // The first viewer has been destroyed at the end of the block; this one picks the same well
    // again.
    auto viewer = openViewer();
    viewer->WellPickedSlot(WellSeriesFixture::WellID, -1);
    // The second pick succeeds without raising a further message, so the only message is still the
    // one from the failure.
    QCOMPARE(m_Prompts->messages.size(), 1);
    QVERIFY(viewer->m_DataLabel->text().startsWith(QStringLiteral("Well ID = [990]")));
    QVERIFY(viewer->m_Model->rowCount() > 0);
    QVERIFY(viewer->m_ActiveCurve);
    // The cached entry for the well now records a finished retrieval.
    QCOMPARE(m_Data->m_LevelCache.value(well)->m_Status, int(dataRetriever::StatusDone));
}

void TestWLViewer::outageAsksOncePerOperation_data()
{
    QTest::addColumn<QString>("operation");
    // Each row expects the number of asks for wells 2, 9 and 990 in that order.
    QTest::addColumn<QVector<int>>("asks");     // of wells 2, 9 and 990, 990 current before the operation

    QTest::newRow("opening") << "open" << QVector<int>{ 1, 1, 1 };
    // A pick of well 2 fetches only that well; wells 9 and 990 are not asked again.
    QTest::newRow("pick") << "pick 2" << QVector<int>{ 1, 0, 0 };
    QTest::newRow("period change") << "period" << QVector<int>{ 1, 1, 1 };
    QTest::newRow("data switch") << "switch" << QVector<int>{ 1, 1, 1 };
}

// The service fails for every well: one operation of the viewer asks for each well it draws once
// (with all its attempts), however many steps use the series; the next operation asks again.
void TestWLViewer::outageAsksOncePerOperation()
{
    QFETCH(QString, operation);
    const QVector<int> wells{ 2, 9, 990 };
    // Both the in-memory level cache and the service's local cache are emptied, so every well must
    // be fetched from the service.
    for (int id : wells) {
        delete m_Data->m_LevelCache.take(QString::number(id));
        m_Service.app->m_Cache->deleteKeysContaining(QStringLiteral("GWL"),
            QStringLiteral("DBGWLElevationData_") + QString::number(id));
    }
    // From here on, the service fails for every well; outage counts the requests it receives.
    ServiceOutage outage(m_Service.service.endpoint());

    auto viewer = openViewer();
    if (operation != QLatin1String("open")) {
        // Apart from opening, the operation runs on a viewer where 990 is already current, and the
        // counts are cleared so only that operation is measured.
        viewer->WellPickedSlot(990, -1);
        QCOMPARE(viewer->m_CurrentWellID, QStringLiteral("990"));
        outage.clear();
        if (operation == QLatin1String("pick 2"))
            viewer->WellPickedSlot(2, -1);
        else if (operation == QLatin1String("period"))
            viewer->TimePeriodChanged();
        else
            viewer->cbShowDubiousData->click();
    }
    QFETCH(QVector<int>, asks);
    // GetNumberofGWLRecords requests are counted per wellID parameter, in the order of wells.
    const QVector<int> asked = outage.asks("GetNumberofGWLRecords", QStringLiteral("wellID"), wells);
    QVERIFY2(asked == asks, qPrintable(ServiceOutage::describe(wells, asked)));
    // After failures nothing is cached, so the next operation has to ask again.
    QVERIFY(m_Data->m_LevelCache.isEmpty());
}

void TestWLViewer::axisScaling_data()
{
    QTest::addColumn<QVector<QPointF>>("samples");
    QTest::addColumn<int>("yMode");
    QTest::addColumn<double>("definedY0");
    QTest::addColumn<double>("definedStep");
    QTest::addColumn<double>("x0");
    QTest::addColumn<double>("x1");
    QTest::addColumn<double>("y0");
    QTest::addColumn<double>("y1");
    QTest::addColumn<double>("yStep");

    // t is an arbitrary time in seconds; year is 365 days and hundredDays is 100 days, both in
    // seconds.
    const double t = 3.5e9;
    const double year = 31536000.0;
    const double hundredDays = 8640000.0;
    // A single sample spans one year either side of it on x, and one unit above and below it on y,
    // with step 1.
    QTest::newRow("one sample") << QVector<QPointF>{ { t, 10.0 } } << 0 << 0.0 << 0.0 << t - year << t + year
                                << 9.0 << 11.0 << 1.0;
    const double span = 10 * 86400.0;
    // For a ten-day span the bottom axis gets span/50 plus 100 days of padding on each side,
    // unlike the 400-day rows, which get span/50 only.
    QTest::newRow("ten days") << QVector<QPointF>{ { t, 10.0 }, { t + span, 10.0 } } << 0 << 0.0 << 0.0
                              << t - span / 50 - hundredDays << t + span + span / 50 + hundredDays << 9.0 << 11.0
                              << 1.0;
    const QVector<QPointF> wide{ { t, 101.3 }, { t + 400 * 86400.0, 148.9 } };
    // d is 400 days / 50 = 691200 s, that is 8 days of padding on each side.
    const double d = 400 * 86400.0 / 50;
    // Levels 101.3 to 148.9 give a left axis from 99 to 153 with step 3: both bounds are multiples
    // of the step and enclose the data.
    QTest::newRow("101.3 to 148.9") << wide << 0 << 0.0 << 0.0 << t - d << t + 400 * 86400.0 + d << 99.0 << 153.0
                                    << 3.0;
    // Defined mode with both bounds 0 (Y1 is set to 0 below only for this row) gives the same
    // result as automatic scaling.
    QTest::newRow("defined 0 to 0") << wide << 1 << 0.0 << 5.0 << t - d << t + 400 * 86400.0 + d << 99.0 << 153.0
                                    << 3.0;
    // A step of -1 in defined mode also gives the automatic bounds and step.
    QTest::newRow("defined step -1") << wide << 1 << 50.0 << -1.0 << t - d << t + 400 * 86400.0 + d << 99.0 << 153.0
                                     << 3.0;
    // Valid defined bounds 50 to 200 with step 25 are used as given.
    QTest::newRow("defined") << wide << 1 << 50.0 << 25.0 << t - d << t + 400 * 86400.0 + d << 50.0 << 200.0 << 25.0;
    // Without data the bottom axis shows the current time period (the test makes the first one current).
    QVERIFY(!m_Service.app->m_DBTimePeriod.m_TimePeriods.isEmpty());
    const ZTimePeriod* period = m_Service.app->m_DBTimePeriod.m_TimePeriods.first();
    // With no curve, the bottom axis spans the current period, converted from milliseconds to
    // seconds, and the left axis shows -1 to 1.
    QTest::newRow("empty chart") << QVector<QPointF>{} << 0 << 0.0 << 0.0 << period->m_StartMilliseconds / 1000.0
                                 << period->m_EndMilliseconds / 1000.0 << -1.0 << 1.0 << 1.0;
}

void TestWLViewer::axisScaling()
{
    QFETCH(QVector<QPointF>, samples);
    QFETCH(int, yMode);
    QFETCH(double, definedY0);
    QFETCH(double, definedStep);
    const int periodBefore = m_Service.app->m_TimePeriodID;
    // The first period is made current for the "empty chart" row; the guard restores the previous
    // period on every exit, including a failed check.
    m_Service.app->m_TimePeriodID = m_Service.app->m_DBTimePeriod.m_TimePeriods.first()->m_TimePeriodID;
    const auto restorePeriod = qScopeGuard([&] { m_Service.app->m_TimePeriodID = periodBefore; });
    // No well is listed, so the only curve is the one added below.
    for (WellData& well : m_Data->m_Wells)
        well.Selected = false;
    auto viewer = openViewer();
    if (!samples.isEmpty())
        addCurve(*viewer, samples);
    chartOptions& options = m_Data->m_LevelChartOptions;
    options.m_XRangeMode = 1;
    options.m_YRangeMode = yMode;
    options.m_Y0 = definedY0;
    // Y1 is 0 only in the "defined 0 to 0" row; every other row uses 200.
    options.m_Y1 = yMode == 1 && definedY0 == 0.0 ? 0.0 : 200.0;
    options.m_StepY = definedStep;
    viewer->UpdateAxisScales();
    // updateAxes makes axisScaleDiv report the scales that UpdateAxisScales has just set.
    viewer->m_WLPlot->updateAxes();
    const QwtScaleDiv& bottom = viewer->m_WLPlot->axisScaleDiv(QwtPlot::xBottom);
    const QwtScaleDiv& left = viewer->m_WLPlot->axisScaleDiv(QwtPlot::yLeft);
    QTEST(bottom.lowerBound(), "x0");
    QTEST(bottom.upperBound(), "x1");
    QTEST(left.lowerBound(), "y0");
    QTEST(left.upperBound(), "y1");
    // UpdateAxisScales writes the step it used back into the options.
    QTEST(options.m_StepY, "yStep");
}

void TestWLViewer::symbolSizes_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("newCurve");
    QTest::addColumn<int>("afterOptions");
    // A new curve and a curve resized by the options dialog use different sizes for the same
    // setting; for example, size 4 gives 21 and 13.
    QTest::newRow("0") << 0 << 6 << 5;
    QTest::newRow("2") << 2 << 9 << 9;
    QTest::newRow("4") << 4 << 21 << 13;
    QTest::newRow("5") << 5 << 37 << 15;
}

void TestWLViewer::symbolSizes()
{
    QFETCH(int, size);
    QTEST(XWLViewerDialog::newSymbolSize(size), "newCurve");
    QTEST(XWLViewerDialog::optionsSymbolSize(size), "afterOptions");
    m_Data->m_LevelChartOptions.m_SymbolSize = size;
    auto viewer = openViewer();
    XPlotCurve* curve = viewer->findCurve(QStringLiteral("990"));
    QVERIFY(curve && curve->symbol());
    QTEST(curve->symbol()->size().width(), "newCurve");

    // Accepting the options dialog resizes the symbols of the curves drawn.
    answerModal<HydrographOptionDialog>(this, [](HydrographOptionDialog* dialog) { dialog->buttonOk->click(); });
    viewer->Options_Clicked();
    // The same curve object is kept and only its symbol is resized; the stored size setting is
    // left unchanged.
    QCOMPARE(viewer->findCurve(QStringLiteral("990")), curve);
    QVERIFY(curve->symbol());
    QTEST(curve->symbol()->size().width(), "afterOptions");
    QCOMPARE(m_Data->m_LevelChartOptions.m_SymbolSize, size);
}

void TestWLViewer::dataFilters_data()
{
    QTest::addColumn<bool>("dubious");
    QTest::addColumn<bool>("dynamic");
    // Record 99002 appears only when both dubious and dynamic levels are shown, while 99001 is
    // always a sample.
    QTest::addColumn<bool>("shown");       // record 99002: activity 3 and dubious
    QTest::newRow("neither") << false << false << false;
    QTest::newRow("dubious only") << true << false << false;
    QTest::newRow("dynamic only") << false << true << false;
    QTest::newRow("both") << true << true << true;
}

void TestWLViewer::dataFilters()
{
    QFETCH(bool, dubious);
    QFETCH(bool, dynamic);
    m_Data->m_ShowDubiousData = dubious;
    m_Data->m_ShowDynamicWL = dynamic;
    auto viewer = openViewer();
    XPlotCurve* curve = viewer->findCurve(QStringLiteral("990"));
    QVERIFY(curve);
    QTEST(sampleIdsOf(*curve).contains(99002), "shown");
    QVERIFY(sampleIdsOf(*curve).contains(99001));
    // Whatever the filters, 99003 has a marker and 99002 has none.
    QVERIFY(!curve->m_Markers.contains(99002));
    QVERIFY(curve->m_Markers.contains(99003));
}

void TestWLViewer::periodLevelMarks_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QList<int>>("roles");
    QTest::addColumn<bool>("fail");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<int>("warnings");
    QTest::addColumn<bool>("drag");
    // Only a Ctrl-click by a user with role 16 whose store succeeds marks the level and stores a
    // record; a failed store gives one warning and no mark.
    QTest::newRow("Ctrl") << int(Qt::ControlModifier) << QList<int>{ 16 } << false << true << 0 << false;
    QTest::newRow("Ctrl, store fails") << int(Qt::ControlModifier) << QList<int>{ 16 } << true << false << 1
                                       << false;
    QTest::newRow("Ctrl without role 16") << int(Qt::ControlModifier) << QList<int>{ 15 } << false << false << 0
                                          << false;
    QTest::newRow("Ctrl with Shift") << int(Qt::ControlModifier | Qt::ShiftModifier) << QList<int>{ 16 } << false
                                     << false << 0 << false;
    QTest::newRow("Ctrl ending a drag") << int(Qt::ControlModifier) << QList<int>{ 16 } << false << false << 0
                                        << true;
    QTest::newRow("plain click ending a drag") << 0 << QList<int>{ 16 } << false << false << 0 << true;
}

void TestWLViewer::periodLevelMarks()
{
    QFETCH(int, modifiers);
    QFETCH(QList<int>, roles);
    QFETCH(bool, fail);
    QFETCH(bool, drag);
    m_Service.app->m_UserData->m_RoleIDs = roles;
    auto viewer = openViewer();
    viewer->resize(900, 700);
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer.get()));
    // SetCurrentCurve must find well 990's curve, which the click below acts on.
    QVERIFY(viewer->SetCurrentCurve(QStringLiteral("990")));
    XPlotCurve* curve = viewer->findCurve(QStringLiteral("990"));
    if (fail)
        QVERIFY(m_Service.service.injectFault(QStringLiteral("StoreGWLByTimePeriod fail 3")));
    // FeaturePicked must not be emitted by any of these clicks.
    QSignalSpy picked(viewer->m_WLPlot->m_Zoomer, &XScrollZoomer::FeaturePicked);
    QWidget* canvas = viewer->m_WLPlot->canvas();
    const QPoint pos = canvas->rect().center();
    QTest::mousePress(canvas, Qt::LeftButton, Qt::KeyboardModifiers(modifiers), pos);
    if (drag) {
        // A one-pixel move with the button held turns the press and release into a drag.
        QMouseEvent move(QEvent::MouseMove, pos + QPoint(1, 1), canvas->mapToGlobal(pos + QPoint(1, 1)),
                         Qt::NoButton, Qt::LeftButton, Qt::KeyboardModifiers(modifiers));
        QApplication::sendEvent(canvas, &move);
    }
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::KeyboardModifiers(modifiers), pos);
    QTEST(m_Prompts->messages.size(), "warnings");
    QTEST(curve->m_SelectedMarker != nullptr, "marked");
    // Because init emptied the records, a record for period 20 and well 990 exists only after the
    // "Ctrl" row.
    QCOMPARE(m_Service.app->m_DBGWLByTimePeriodData.findRecord(20, 990) != nullptr,
             QString(QTest::currentDataTag()) == QLatin1String("Ctrl"));
    QCOMPARE(picked.size(), 0);
}

void TestWLViewer::altTogglesEdd()
{
    auto viewer = openViewer();
    viewer->resize(900, 700);
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer.get()));
    viewer->WellPickedSlot(990, -1);
    XPlotCurve* curve = viewer->findCurve(QStringLiteral("990"));
    QVERIFY(curve);
    // The sample index of record 99001, whose pixel position is hit below.
    const int index = sampleIdsOf(*curve).indexOf(99001);
    QVERIFY(index >= 0);
    // The bottom axis is narrowed to 2 days before and 10 days after the sample, so the Alt-click
    // lands on that sample alone.
    viewer->m_WLPlot->setAxisScale(QwtPlot::xBottom, curve->sample(index).x() - 86400.0 * 2,
                                   curve->sample(index).x() + 86400.0 * 10);
    viewer->m_WLPlot->replot();
    // Plot coordinates are converted to canvas pixels with the axes' transforms.
    const QPoint pos(viewer->m_WLPlot->transform(QwtPlot::xBottom, curve->sample(index).x()),
                     viewer->m_WLPlot->transform(QwtPlot::yLeft, curve->sample(index).y()));
    QWidget* canvas = viewer->m_WLPlot->canvas();
    QTest::mousePress(canvas, Qt::LeftButton, Qt::AltModifier, pos);
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::AltModifier, pos);
    // The Alt-click sends exactly one update that sets IsEDD to '1' for record 99001.
    QCOMPARE(commandsReceived(QStringLiteral(
                 "update GroundWaterElevation set IsEDD = '1' where GroundWaterElevationId = 99001")),
             1);
}

void TestWLViewer::trackerText()
{
    auto viewer = openViewer();
    const double seconds = XUtility::dateAndTimeToSeconds(QDate(2010, 1, 2), QTime(0, 0));
    const QwtText text = viewer->m_WLPlot->m_WLZoomer->trackerTextF(QPointF(seconds, 123.456));
    // Month first, then day and a four-digit year, followed by the level to two decimals: 2 Jan
    // 2010 and 123.456 give "01/02/2010, 123.46".
    QCOMPARE(text.text(), QStringLiteral("01/02/2010, 123.46"));
}

void TestWLViewer::wellProfile()
{
    // A depth of 100 below the ground surface at 50 puts the casing's bottom at -50.
    m_Data->m_Wells["990"].WellDepth = 100.0;
    auto viewer = openViewer();
    viewer->resize(1100, 700);
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer.get()));
    viewer->WellPickedSlot(990, -1);
    XWLPlot* plot = viewer->m_WLPlot;

    // The casing from ground (50) to the well's bottom (-50) and the one interval with both depths.
    QCOMPARE(viewer->m_PlotItems.size(), 2);
    auto* casing = static_cast<XPlotCurve*>(viewer->m_PlotItems.at(0));
    auto* interval = static_cast<XPlotCurve*>(viewer->m_PlotItems.at(1));
    QCOMPARE(casing->sample(0).y(), 50.0);
    QCOMPARE(casing->sample(1).y(), -50.0);
    QCOMPARE(interval->sample(0).y(), 40.0);
    QCOMPARE(interval->sample(1).y(), 30.0);
    // The profile is drawn at the zoom rectangle's right edge.
    QCOMPARE(casing->sample(0).x(), plot->m_Zoomer->zoomRect().right());

    // Zooming keeps the right axis equal to the left one, and the profile at the right edge.
    const QRectF base = plot->m_Zoomer->zoomRect();
    // The zoom keeps base's left and top corner and halves both width and height.
    plot->m_Zoomer->zoom(QRectF(base.left(), base.top(), base.width() / 2, base.height() / 2));
    plot->updateAxes();
    const QwtScaleDiv& left = plot->axisScaleDiv(QwtPlot::yLeft);
    const QwtScaleDiv& right = plot->axisScaleDiv(QwtPlot::yRight);
    QCOMPARE(right.lowerBound(), left.lowerBound());
    QCOMPARE(right.upperBound(), left.upperBound());
    // After the resize and layout the profile moves to the new right edge, which lies left of the
    // unzoomed one.
    viewer->resize(1000, 650);
    plot->updateLayout();
    QCOMPARE(viewer->m_PlotItems.size(), 2);
    QCOMPARE(static_cast<XPlotCurve*>(viewer->m_PlotItems.at(0))->sample(0).x(), plot->m_Zoomer->zoomRect().right());
    QVERIFY(plot->m_Zoomer->zoomRect().right() < base.right());
}

void TestWLViewer::dataColumnsByRole_data()
{
    QTest::addColumn<QList<int>>("roles");
    QTest::addColumn<bool>("dubiousHidden");
    QTest::addColumn<bool>("eddHidden");
    // Roles 14 and 15 show both columns, role 15 alone shows only the EDD column, and no role
    // hides both; the record id column is always hidden.
    QTest::newRow("14 and 15") << QList<int>{ 14, 15 } << false << false;
    QTest::newRow("none") << QList<int>{} << true << true;
    QTest::newRow("15") << QList<int>{ 15 } << true << false;
}

void TestWLViewer::dataColumnsByRole()
{
    QFETCH(QList<int>, roles);
    m_Service.app->m_UserData->m_RoleIDs = roles;
    auto viewer = openViewer();
    QTEST(viewer->m_DataTable->isColumnHidden(GWLevelModel::DubiousColumn), "dubiousHidden");
    QTEST(viewer->m_DataTable->isColumnHidden(GWLevelModel::EddColumn), "eddHidden");
    QVERIFY(viewer->m_DataTable->isColumnHidden(GWLevelModel::RecordIdColumn));
}

void TestWLViewer::dataSorting_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("left");
    QTest::addColumn<QVariant>("right");
    QTest::addColumn<bool>("less");
    // Tracking IDs compare as numbers: 2 comes before 10, although as text "10" would come first.
    QTest::newRow("tracking id 2 before 10") << int(GWLevelModel::DataTrackingColumn) << QVariant("2")
                                             << QVariant("10") << true;
    QTest::newRow("tracking id 10 after 2") << int(GWLevelModel::DataTrackingColumn) << QVariant("10")
                                            << QVariant("2") << false;
    // "Zeta" before "alpha" holds only under a case-sensitive comparison, since 'Z' comes before
    // 'a' in character codes.
    QTest::newRow("provider by text") << int(GWLevelModel::DataProviderColumn) << QVariant("Zeta")
                                      << QVariant("alpha") << true;
    QTest::newRow("elevation by value") << int(GWLevelModel::ElevationColumn) << QVariant(9.5) << QVariant(10.0)
                                        << true;
}

void TestWLViewer::dataSorting()
{
    QFETCH(int, column);
    QFETCH(QVariant, left);
    QFETCH(QVariant, right);
    // A plain two-row model is enough, because lessThan reads only the two indexes it is given.
    QStandardItemModel source(2, GWLevelModel::ColumnCount);
    source.setData(source.index(0, column), left, Qt::EditRole);
    source.setData(source.index(1, column), right, Qt::EditRole);
    // The subclass only makes the protected lessThan callable from the test.
    struct Probe : XGWLevelProxyModel
    {
        using XGWLevelProxyModel::lessThan;
    } proxy;
    proxy.setSourceModel(&source);
    QTEST(proxy.lessThan(source.index(0, column), source.index(1, column)), "less");
}

void TestWLViewer::exportWithoutData()
{
    // With no well listed there is no data, so Export_Clicked only raises its prompt.
    for (WellData& well : m_Data->m_Wells)
        well.Selected = false;
    auto viewer = openViewer();
    viewer->Export_Clicked();
    QCOMPARE(m_Prompts->texts(), QStringList{ QStringLiteral("No data to be exported!") });
}

void TestWLViewer::settings_data()
{
    QTest::addColumn<bool>("allFour");
    QTest::addColumn<int>("headerVersion");
    // Header state is restored only when HeaderStateVersion is 4; the size is restored only when
    // width and height are saved along with x and y.
    QTest::newRow("only x and y, version 4") << false << 4;
    QTest::newRow("all four, version 0") << true << 0;
}

void TestWLViewer::settings()
{
    QFETCH(bool, allFour);
    QFETCH(int, headerVersion);
    {
        auto viewer = openViewer();
        // Moving section 4 to the front makes the restored header order visible below.
        viewer->m_ControlTable->horizontalHeader()->moveSection(4, 0);
        QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
        // The keys are written under the group that XDialogSettings derives for this dialog, where
        // the next viewer reads them.
        settings.beginGroup(XDialogSettings::versionGroup(QStringLiteral("XWLViewerDialogGeometry")));
        settings.setValue(QStringLiteral("ControlTableHorizontalHeaderState"),
                          viewer->m_ControlTable->horizontalHeader()->saveState());
        settings.setValue(QStringLiteral("HeaderStateVersion"), headerVersion);
        settings.setValue(QStringLiteral("x"), 321);
        settings.setValue(QStringLiteral("y"), 234);
        if (allFour) {
            settings.setValue(QStringLiteral("width"), 1100);
            settings.setValue(QStringLiteral("height"), 600);
        }
        // Splitter sizes 300 and 200, so the restored first pane must end up larger than the
        // second.
        settings.setValue(QStringLiteral("spv0"), 300);
        settings.setValue(QStringLiteral("spv1"), 200);
        viewer->m_Initialized = false;      // nothing written over the prepared keys
    }
    // A new viewer reads the prepared keys when it is shown.
    auto viewer = openViewer();
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer.get()));
    // With version 4 section 4 is first again; with version 0 the saved state is ignored and the
    // section stays at index 4.
    QCOMPARE(viewer->m_ControlTable->horizontalHeader()->visualIndex(4), headerVersion == 4 ? 0 : 4);
    if (allFour)
        QCOMPARE(viewer->size(), QSize(1100, 600));
    else
        QVERIFY(viewer->size() != QSize(1100, 600));
    const QList<int> sizes = viewer->m_Splitter->sizes();
    QCOMPARE(sizes.size(), 2);
    QVERIFY2(sizes.at(0) > sizes.at(1), "the splitter takes the saved proportions");
}

// QTEST_MAIN creates the application object and runs every private slot of TestWLViewer as a test.
QTEST_MAIN(TestWLViewer)
#include "tst_wlviewer.moc"
