// The well-efficiency viewer on a well collection served by the local data service: the scaling of
// the three axes, the current well's black curve, the dubious-data switch, the profile that follows
// the chart's right edge with its perforations fetched on each draw, the zoomer's reset, the data
// table's sorting, the user's roles, the saved settings and the wells layer's calls.
#include "support/LayerPick.h"
#include "support/ModalAnswer.h"
#include "support/PromptRecorder.h"
#include "support/ProxySorting.h"
#include "support/SqliteFile.h"
#include "support/WellSeriesFixture.h"
#include "support/WellViewerBed.h"
#include "support/Screenshot.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "charts/HydrographOptionDialog.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/XTabWidget.h"
#include "charts/XTableWidget.h"
#include "charts/chartOptions.h"
#include "framework/XDialogSettings.h"
#include "framework/XFolder.h"
#include "framework/XTableView.h"
#include "layers/wellcharts/WellEfficiencyModel.h"
#include "layers/wellcharts/XWEPlot.h"
#include "layers/wellcharts/XWEViewerDialog.h"
#include "layers/wellcharts/XWEZoomer.h"
#include "layers/wellcharts/XWellEfficiencyProxyModel.h"
#include "layers/wells/WellViewerSet.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "service/DBWellEfficiencyData.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QSettings>
#include <QSplitter>
#include <QTest>

#include <qwt_plot_canvas.h>
#include <qwt_scale_div.h>
#include <qwt_symbol.h>

#include <memory>

namespace {
// Chart seconds of 2010-01-01 00:00 plus whole days.
double effDay(double days)
{
    // 86400 seconds per day; holdTests multiplies the result by 1000 to store TestDate in
    // milliseconds.
    return WellSeriesFixture::chartSeconds(QStringLiteral("2010-01-01 00:00:00")) + days * 86400.0;
}

// Two perforated intervals of the fixture well, 150 to 180 and 190 to 200 ft below the ground.
const char* const kEffPerforationsSql =
    "DELETE FROM WellPerforation WHERE WellID = 990;"
    "INSERT INTO WellPerforation (WellID, IntervalNumber, DepthTop, DepthBottom) VALUES"
    " (990, 1, 150, 180), (990, 2, 190, 200);";
} // namespace

// The WellViewerBed base supplies the members used below but not declared here: m_Service, m_Data,
// m_Item, m_Tree, m_Folder and m_Prompts, together with the start, open, close and stop helpers.
class TestWEViewer : public QObject, public WellViewerBed
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void leftAxis_data();
    void leftAxis();
    void timeAxis_data();
    void timeAxis();
    void profileAxis_data();
    void profileAxis();
    void editedTestOfCurrentWell();
    void dubiousSwitchRedrawsAtOnce();
    void resizeFetchesPerforationsAgain();
    void failedPerforationFetchDrawsCasing();
    void noProfileRefreshWithinARefresh();
    void rightClickReset();
    void optionsResizeSymbols();
    void dataSorting_data();
    void dataSorting();
    void activationKeepsTreeSelection();
    void userRoles_data();
    void userRoles();
    void pickDuringSetupIsIgnored();
    void reopenedWithDubiousData_data();
    void reopenedWithDubiousData();
    void exportWithoutData();
    void settingsKeys();
    void viewerSetRows();
    void viewerScreenshot();

private:
    std::unique_ptr<XWEViewerDialog> openViewer();
    // Tests (day, overall efficiency) held in the collection's cache; the dubious ones listed by index.
    void holdTests(const QString& id, const QList<QPointF>& tests, const QList<int>& dubious = {});
    // Every well of the collection unselected, and only these wells selected and checked.
    void selectOnly(const QStringList& ids);
    int perforationFetches() const;
    // Well 990 alone selected, 500 ft of ground surface and 250 ft deep, with these tests, and picked.
    void currentWellWithProfile(const QList<QPointF>& tests);
};

void TestWEViewer::initTestCase()
{
    QString error;
    // The bed starts once for the whole case, with well 990's perforations replaced by the two
    // intervals of kEffPerforationsSql; a failure ends the case and prints the bed's error text.
    QVERIFY2(startBed(QString::fromLatin1(kEffPerforationsSql), &error), qPrintable(error));
}

void TestWEViewer::init()
{
    QVERIFY(openBed({ 11, 14 }));
    m_Service.app->m_Loading = false;
    // Every well starts as shown on this viewer; selectOnly then narrows the set for each test.
    for (WellData& well : m_Data->m_Wells)
        well.WEShown = 1;
    chartOptions& options = m_Data->m_EfficiencyChartOptions;
    // The chart options go back to their defaults before each test, then get a 0 to 100 left axis
    // with steps of 10; leftAxis and editedTestOfCurrentWell change these options afterwards.
    options = chartOptions();
    options.m_TitleY = QStringLiteral("Overall Well Efficiency [%]");
    options.m_Y0 = 0.0;
    options.m_Y1 = 100.0;
    options.m_StepY = 10.0;
    options.m_XRangeMode = 1;
}

void TestWEViewer::cleanup()
{
    // Clears any fault a test injected into the service, such as the failing perforation call, so
    // the next test gets served normally.
    m_Service.service.injectFault(QStringLiteral("clear"));
    closeBed();
}

void TestWEViewer::cleanupTestCase()
{
    stopBed();
}

std::unique_ptr<XWEViewerDialog> TestWEViewer::openViewer()
{
    // No parent widget and the bed's station item; the unique_ptr destroys the viewer when the
    // test ends.
    return std::make_unique<XWEViewerDialog>(nullptr, m_Item, Qt::WindowFlags());
}

void TestWEViewer::holdTests(const QString& id, const QList<QPointF>& tests, const QList<int>& dubious)
{
    // Any earlier entry for the well is removed and deleted first, so the cache holds only these
    // tests; deleting the null that take returns for an absent id does nothing.
    delete m_Data->m_EfficiencyCache.take(id);
    auto* data = new DBWellEfficiencyData(id.toInt(), -1);
    for (int i = 0; i < tests.size(); ++i) {
        WellEfficiencyRecord test;
        test.WellID = id.toInt();
        // Record IDs start at 1000, apart from the served record 99401 that
        // editedTestOfCurrentWell looks up.
        test.WellEfficiencyID = 1000 + i;
        // Day 30, for example, is the base chart second plus 2,592,000 seconds, multiplied by 1000
        // into milliseconds.
        test.TestDate = effDay(tests.at(i).x()) * 1000.0;
        test.OverallEfficiency = float(tests.at(i).y());
        test.IsDubious = dubious.contains(i);
        data->m_Records.push_back(test);
    }
    m_Data->m_EfficiencyCache.insert(id, data);
}

void TestWEViewer::selectOnly(const QStringList& ids)
{
    // The WEShown member tells the fixture which flag marks a well as checked for this viewer.
    selectOnlyWells(ids, &WellData::WEShown);
}

int TestWEViewer::perforationFetches() const
{
    // Counts the perforation-count calls that the service received for well 990; tests compare
    // this count before and after a redraw.
    return m_Service.service.operationsReceiving(QStringLiteral("990"))
        .count(QStringLiteral("GetNumberofWellPerforations"));
}

void TestWEViewer::currentWellWithProfile(const QList<QPointF>& tests)
{
    selectOnly({ "990" });
    m_Data->m_Wells["990"].GSElevation = 500.0;
    m_Data->m_Wells["990"].WellDepth = 250.0;
    holdTests(QStringLiteral("990"), tests);
    // Makes 990 the picked well of the layer, so a viewer that opens afterwards takes it as the
    // current well and draws its profile.
    LayerPick::inLayer(m_Item, QStringLiteral("990"));
}

void TestWEViewer::leftAxis_data()
{
    QTest::addColumn<QList<double>>("efficiencies");    // one test per 30 days
    QTest::addColumn<int>("yMode");
    QTest::addColumn<QList<double>>("defined");         // minimum, maximum, step
    QTest::addColumn<QList<double>>("left");            // lower, upper, step
    QTest::addColumn<QList<double>>("stored");          // y range of all data, stored maximum

    // With yMode 0 the axis keeps the options' 0 to 100 by 10 even though the data run from 45 to
    // 80; the stored data range comes out as 40 to 80, and the stored maximum as 100.
    QTest::newRow("45 and 80") << QList<double>{ 45, 80 } << 0 << QList<double>{ 0, 100, 10 }
                               << QList<double>{ 0, 100, 10 } << QList<double>{ 40, 80, 100 };
    // A single value of 50 stores a data range of 0 to 100.
    QTest::newRow("one value") << QList<double>{ 50 } << 0 << QList<double>{ 0, 100, 10 }
                               << QList<double>{ 0, 100, 10 } << QList<double>{ 0, 100, 100 };
    QTest::newRow("defined range") << QList<double>{ 45, 80 } << 1 << QList<double>{ 20, 90, 5 }
                                   << QList<double>{ 20, 90, 5 } << QList<double>{ 40, 80, 90 };
    // Equal defined ends raise the upper end by 1, from 50 to 51, and 51 is written back as the
    // stored maximum.
    QTest::newRow("defined 50 to 50") << QList<double>{ 45, 80 } << 1 << QList<double>{ 50, 50, 5 }
                                      << QList<double>{ 50, 51, 5 } << QList<double>{ 40, 80, 51 };
    // Defined ends of 0 and 0, or a negative step, make the axis fall back to 0 to 100 by 10; the
    // stored maximum keeps the defined 0 in one case and 90 in the other.
    QTest::newRow("defined 0 to 0") << QList<double>{ 45, 80 } << 1 << QList<double>{ 0, 0, 5 }
                                    << QList<double>{ 0, 100, 10 } << QList<double>{ 40, 80, 0 };
    QTest::newRow("defined step -1") << QList<double>{ 45, 80 } << 1 << QList<double>{ 20, 90, -1 }
                                     << QList<double>{ 0, 100, 10 } << QList<double>{ 40, 80, 90 };
}

void TestWEViewer::leftAxis()
{
    QFETCH(QList<double>, efficiencies);
    QFETCH(int, yMode);
    QFETCH(QList<double>, defined);
    QFETCH(QList<double>, left);
    QFETCH(QList<double>, stored);
    selectOnly({ "990" });
    QList<QPointF> tests;
    for (int i = 0; i < efficiencies.size(); ++i)
        tests << QPointF(30.0 * i, efficiencies.at(i));
    holdTests(QStringLiteral("990"), tests);
    chartOptions& options = m_Data->m_EfficiencyChartOptions;
    options.m_YRangeMode = yMode;
    options.m_Y0 = defined.at(0);
    options.m_Y1 = defined.at(1);
    options.m_StepY = defined.at(2);

    auto viewer = openViewer();
    // Axes are computed explicitly because the viewer is never shown or laid out in this test.
    viewer->m_WEPlot->updateAxes();
    const QwtScaleDiv axis = viewer->m_WEPlot->axisScaleDiv(QwtPlot::yLeft);
    QCOMPARE(axis.lowerBound(), left.at(0));
    QCOMPARE(axis.upperBound(), left.at(1));
    // A step wider than the range leaves one tick: the step is then read from the options.
    const QList<double> ticks = axis.ticks(QwtScaleDiv::MajorTick);
    QCOMPARE(ticks.size() > 1 ? ticks.at(1) - ticks.at(0) : options.m_StepY, left.at(2));
    // The viewer writes the data's y range and its chosen maximum back into the shared chart
    // options.
    QCOMPARE(options.m_DataY0, stored.at(0));
    QCOMPARE(options.m_DataY1, stored.at(1));
    QCOMPARE(options.m_Y1, stored.at(2));
}

void TestWEViewer::timeAxis_data()
{
    QTest::addColumn<QList<double>>("days");
    QTest::addColumn<double>("from");       // days
    QTest::addColumn<double>("to");
    QTest::newRow("one test") << QList<double>{ 0 } << -365.0 << 365.0;
    // A fiftieth of the span, 0.2 days, then 100 days on each side.
    QTest::newRow("ten days") << QList<double>{ 0, 10 } << -100.2 << 110.2;
    // A fiftieth of 500 days is 10 days, which gives -10 to 510.
    QTest::newRow("a year") << QList<double>{ 0, 500 } << -10.0 << 510.0;
}

void TestWEViewer::timeAxis()
{
    QFETCH(QList<double>, days);
    QFETCH(double, from);
    QFETCH(double, to);
    selectOnly({ "990" });
    QList<QPointF> tests;
    for (double day : days)
        tests << QPointF(day, 60.0);
    holdTests(QStringLiteral("990"), tests);
    auto viewer = openViewer();
    const QwtScaleDiv axis = viewer->m_WEPlot->axisScaleDiv(QwtPlot::xBottom);
    QCOMPARE(axis.lowerBound(), effDay(from));
    QCOMPARE(axis.upperBound(), effDay(to));
    // The chosen time range is also stored in the options, next to the axis.
    QCOMPARE(m_Data->m_EfficiencyChartOptions.m_X0, effDay(from));
    QCOMPARE(m_Data->m_EfficiencyChartOptions.m_X1, effDay(to));
}

void TestWEViewer::profileAxis_data()
{
    QTest::addColumn<double>("ground");
    QTest::addColumn<double>("depth");
    QTest::addColumn<double>("minPerforated");
    QTest::addColumn<double>("maxPerforated");
    QTest::addColumn<QList<double>>("right");      // lower, upper, step
    QTest::addColumn<double>("casingBottom");     // 0: no casing bar

    // 523.4 − 310 puts the casing bottom at 213.4 ft; the right axis spans 200 to 600 in steps of
    // 50.
    QTest::newRow("523.4 ft, 310 ft deep") << 523.4 << 310.0 << 150.0 << 200.0 << QList<double>{ 200, 600, 50 }
                                           << 213.4;
    // The axis reaches the shallowest perforation, the bar the deepest one.
    QTest::newRow("depth unknown") << 523.4 << -999999.0 << 120.0 << 200.0 << QList<double>{ 400, 600, 50 }
                                   << 323.4;
    // Every end equal: the upper end is raised by 1, which keeps the scale finite.
    QTest::newRow("span of zero") << 100.0 << 0.0 << -999999.0 << -999999.0 << QList<double>{ 100, 101, 0.5 }
                                  << 0.0;
}

void TestWEViewer::profileAxis()
{
    QFETCH(double, ground);
    QFETCH(double, depth);
    QFETCH(double, minPerforated);
    QFETCH(double, maxPerforated);
    QFETCH(QList<double>, right);
    QFETCH(double, casingBottom);
    selectOnly({ "990" });
    WellData& well = m_Data->m_Wells["990"];
    well.GSElevation = ground;
    well.WellDepth = depth;
    well.MinPerforatedDepth = minPerforated;
    well.MaxPerforatedDepth = maxPerforated;
    holdTests(QStringLiteral("990"), { { 0, 60 }, { 30, 70 } });
    LayerPick::inLayer(m_Item, QStringLiteral("990"));

    auto viewer = openViewer();
    viewer->m_WEPlot->updateAxes();
    const QwtScaleDiv axis = viewer->m_WEPlot->axisScaleDiv(QwtPlot::yRight);
    QCOMPARE(axis.lowerBound(), right.at(0));
    QCOMPARE(axis.upperBound(), right.at(1));
    const QList<double> ticks = axis.ticks(QwtScaleDiv::MajorTick);
    QVERIFY(ticks.size() > 1);
    QCOMPARE(ticks.at(1) - ticks.at(0), right.at(2));

    // The casing first, then one bar per perforated interval.
    if (casingBottom == 0.0) {
        // With no casing bar, the two items are the bars of the two served perforated intervals.
        QCOMPARE(viewer->m_PlotItems.size(), 2);
        return;
    }
    QCOMPARE(viewer->m_PlotItems.size(), 3);
    auto* casing = dynamic_cast<XPlotCurve*>(viewer->m_PlotItems.first());
    QVERIFY(casing);
    QCOMPARE(casing->yAxis(), int(QwtPlot::yRight));
    // qFuzzyCompare allows for rounding in the subtraction, for example 523.4 − 310 not giving
    // exactly 213.4; the casing runs from the ground elevation down to casingBottom.
    QVERIFY(qFuzzyCompare(casing->sample(0).y(), ground));
    QVERIFY(qFuzzyCompare(casing->sample(1).y(), casingBottom));
}

void TestWEViewer::editedTestOfCurrentWell()
{
    // Well 990 keeps its served tests: 61.5 and 63, and 62 flagged dubious.
    selectOnly({ "2" });
    holdTests(QStringLiteral("2"), { { 0, 50 }, { 400, 55 } });
    chartOptions& options = m_Data->m_EfficiencyChartOptions;
    // X0 and X1 span from 365 days before the base day to 1095 days after it.
    options.m_XRangeMode = 2;
    options.m_X0 = effDay(-365);
    options.m_X1 = effDay(3 * 365);
    auto viewer = openViewer();
    // 990 is picked while only well 2 is selected; the second argument of -1 is the form that
    // pickDuringSetupIsIgnored shows to be accepted.
    viewer->WellPickedSlot(990, -1);
    QVERIFY(viewer->m_ActiveCurve);
    // The picked well's black curve holds its two tests that are not dubious; well 2 keeps the
    // only coloured curve.
    QCOMPARE(viewer->m_ActiveCurve->dataSize(), size_t(2));
    QCOMPARE(viewer->m_Curves.size(), 1);

    int row = -1;
    // Looks for the row of served record 99401 among all the model's rows; the last match wins.
    for (int r = 0; r < viewer->m_Model->rowCount(); ++r) {
        if (viewer->m_Model->index(r, WellEfficiencyModel::RecordIdColumn).data().toInt() == 99401)
            row = r;
    }
    QVERIFY(row >= 0);
    // Flagging the test through the model's check-state role must redraw the current well's curve
    // at once; dubious tests are hidden by default, so it drops to one sample.
    QVERIFY(viewer->m_Model->setData(viewer->m_Model->index(row, WellEfficiencyModel::DubiousColumn), Qt::Checked,
                                     Qt::CheckStateRole));
    QVERIFY(viewer->m_ActiveCurve);
    QCOMPARE(viewer->m_ActiveCurve->dataSize(), size_t(1));
    QCOMPARE(viewer->m_ActiveCurve->pen().color(), QColor(Qt::black));
    QCOMPARE(viewer->m_ActiveCurve->pen().widthF(), 2.0);
    QVERIFY(!viewer->m_ActiveCurve->m_Pickable);
    // The well gets no coloured curve.
    QCOMPARE(viewer->m_Curves.size(), 1);
    QCOMPARE(viewer->m_Curves.first()->m_Id, QStringLiteral("2"));
}

void TestWEViewer::dubiousSwitchRedrawsAtOnce()
{
    selectOnly({ "990" });
    // The test at index 1, day 30, is held as dubious.
    holdTests(QStringLiteral("990"), { { 0, 50 }, { 30, 60 }, { 60, 70 } }, { 1 });
    auto viewer = openViewer();
    viewer->resize(900, 700);
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer.get()));
    auto* canvas = qobject_cast<QwtPlotCanvas*>(viewer->m_WEPlot->canvas());
    QVERIFY(canvas);
    // Waits until the canvas has painted into its backing store, so that a null store later can
    // only come from a replot.
    QTRY_VERIFY(canvas->backingStore() && !canvas->backingStore()->isNull());
    // No well is picked, so the curve is looked up by well ID among the coloured curves.
    QVERIFY(viewer->m_CurrentWellID.isEmpty());
    QCOMPARE(viewer->findCurve(QStringLiteral("990"))->dataSize(), size_t(2));

    viewer->cbShowDubiousData->setChecked(true);
    // setChecked does not emit clicked, so the click's slot is called directly.
    viewer->ShowDubiousDataClicked();
    QVERIFY(m_Data->m_EfficiencyChartOptions.m_ShowDubiousData);
    QCOMPARE(viewer->findCurve(QStringLiteral("990"))->dataSize(), size_t(3));
    // The chart was replotted within the click: its painted image is gone, not left to a later paint.
    QVERIFY(canvas->backingStore()->isNull());
}

void TestWEViewer::resizeFetchesPerforationsAgain()
{
    currentWellWithProfile({ { 0, 50 }, { 300, 60 } });
    auto viewer = openViewer();
    viewer->resize(800, 600);
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer.get()));
    viewer->setPlotSize();
    QTRY_VERIFY(!viewer->m_PlotItems.isEmpty());
    // Processes pending events, so draws still queued from the layout are done before the fetch
    // count is taken as the baseline.
    QCoreApplication::processEvents();

    const int fetches = perforationFetches();
    auto* bar = dynamic_cast<XPlotCurve*>(viewer->m_PlotItems.first());
    // The first profile item's x and its pixel position; a wider window must move it more than 100
    // pixels to the right.
    const double x = bar->sample(0).x();
    const double pixel = viewer->m_WEPlot->transform(QwtPlot::xBottom, x);
    viewer->resize(1200, 800);
    viewer->setPlotSize();
    // A resize draws the profile again, and each draw asks the service for the perforations again.
    QTRY_VERIFY(perforationFetches() > fetches);
    QTRY_VERIFY(viewer->m_WEPlot->transform(QwtPlot::xBottom, x) > pixel + 100.0);
    bar = dynamic_cast<XPlotCurve*>(viewer->m_PlotItems.first());
    QVERIFY(bar);
    // The bar follows the zoomer's current right edge rather than keeping its old x.
    QCOMPARE(bar->sample(0).x(), viewer->m_WEPlot->m_Zoomer->zoomRect().right());
    QCOMPARE(viewer->m_PlotItems.size(), 3);
}

void TestWEViewer::failedPerforationFetchDrawsCasing()
{
    currentWellWithProfile({ { 0, 50 } });
    auto viewer = openViewer();
    QCOMPARE(viewer->m_PlotItems.size(), 3);
    // Only the next perforation-count call fails; cleanup clears the fault.
    QVERIFY(m_Service.service.injectFault(QStringLiteral("GetNumberofWellPerforations fail 1")));
    viewer->RefreshWellProfile(QStringLiteral("990"));
    // Without perforations only the casing is drawn, from the 500 ft ground surface down 250 ft,
    // which ends at 500 − 250 = 250.
    QCOMPARE(viewer->m_PlotItems.size(), 1);
    auto* casing = dynamic_cast<XPlotCurve*>(viewer->m_PlotItems.first());
    QVERIFY(casing);
    QCOMPARE(casing->sample(1).y(), 250.0);
}

namespace {
// A viewer whose profile drawing lays the chart out again once from inside, as events processed
// during a fetch would; it counts the drawings.
class NestingEffViewer : public XWEViewerDialog
{
public:
    NestingEffViewer()
        : XWEViewerDialog(nullptr, nullptr, Qt::WindowFlags())
    {
    }
    // Counts each drawing; on the first one, and only when m_Nest is set, it lays the chart out
    // again before drawing.
    void DrawWellProfile(QString id) override
    {
        if (++m_Draws == 1 && m_Nest)
            m_WEPlot->updateLayout();
        XWEViewerDialog::DrawWellProfile(id);
    }
    int m_Draws = 0;
    bool m_Nest = false;
};
} // namespace

void TestWEViewer::noProfileRefreshWithinARefresh()
{
    currentWellWithProfile({ { 0, 50 } });
    NestingEffViewer viewer;
    // Constructed without an item, the viewer is set up here; drawings during Setup happen while
    // m_Nest is still false.
    viewer.Setup(m_Item);
    QVERIFY(viewer.m_Ready);
    // Drawings made during Setup are not counted.
    viewer.m_Draws = 0;
    viewer.m_Nest = true;
    const int fetches = perforationFetches();
    viewer.m_WEPlot->updateLayout();
    // The nested layout must not start a second drawing: one drawing, one perforation fetch and
    // the usual casing plus two bars.
    QCOMPARE(viewer.m_Draws, 1);
    QCOMPARE(perforationFetches(), fetches + 1);
    QCOMPARE(viewer.m_PlotItems.size(), 3);
}

void TestWEViewer::rightClickReset()
{
    currentWellWithProfile({ { 0, 50 }, { 300, 60 } });
    auto viewer = openViewer();
    viewer->resize(900, 700);
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer.get()));
    XScrollZoomer* zoomer = viewer->m_WEPlot->m_Zoomer;
    const QRectF base = zoomer->zoomRect();
    // Zooms into the left quarter and upper half of the base rectangle, which is zoom level 1.
    zoomer->zoom(QRectF(base.left(), base.top(), base.width() / 4.0, base.height() / 2.0));
    QCOMPARE(zoomer->zoomRectIndex(), 1u);

    QWidget* canvas = viewer->m_WEPlot->canvas();
    const QPoint centre = canvas->rect().center();
    // A right press and release on the canvas returns the zoomer to its base level 0 and redraws
    // the profile.
    QTest::mousePress(canvas, Qt::RightButton, Qt::NoModifier, centre);
    QTest::mouseRelease(canvas, Qt::RightButton, Qt::NoModifier, centre);
    QCOMPARE(zoomer->zoomRectIndex(), 0u);
    QVERIFY(viewer->m_WellProfile);
    QCOMPARE(viewer->m_PlotItems.size(), 3);
    auto* bar = dynamic_cast<XPlotCurve*>(viewer->m_PlotItems.first());
    // After the reset the bar sits at the base rectangle's right edge, which equals the stored
    // m_X1.
    QCOMPARE(bar->sample(0).x(), zoomer->zoomRect().right());
    QCOMPARE(zoomer->zoomRect().right(), m_Data->m_EfficiencyChartOptions.m_X1);
}

void TestWEViewer::optionsResizeSymbols()
{
    selectOnly({ "990" });
    holdTests(QStringLiteral("990"), { { 0, 50 }, { 30, 60 } });
    m_Data->m_EfficiencyChartOptions.m_SymbolSize = 4;
    auto viewer = openViewer();
    // A stored symbol size of 4 draws 21 × 21 pixel symbols.
    QCOMPARE(viewer->findCurve(QStringLiteral("990"))->symbol()->size(), QSize(21, 21));
    // answerModal answers the options dialog that Options_Clicked opens: the auxiliary curve box
    // must be disabled, and the dialog is accepted as it opens.
    answerModal<HydrographOptionDialog>(this, [](HydrographOptionDialog* dialog) {
        QVERIFY(!dialog->cbAuxCurve->isEnabled());
        dialog->accept();
    });
    viewer->Options_Clicked();
    // Accepting the dialog redraws the symbols at 13 × 13 and leaves no auxiliary curve.
    QCOMPARE(viewer->findCurve(QStringLiteral("990"))->symbol()->size(), QSize(13, 13));
    QCOMPARE(m_Data->m_EfficiencyChartOptions.m_AuxCurve, 0);
}

void TestWEViewer::dataSorting_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QVariantList>("sorted");
    QTest::newRow("static level by value") << int(WellEfficiencyModel::StaticLevelColumn)
                                           << QVariantList{ 10.0, 9.5, 100.0 } << QVariantList{ 9.5, 10.0, 100.0 };
    // Tracking IDs are held as strings but compared as numbers, so "10" comes after "2".
    QTest::newRow("tracking id as number") << int(WellEfficiencyModel::DataTrackingColumn)
                                           << QVariantList{ "10", "2", "1" } << QVariantList{ "1", "2", "10" };
    // Comments sort as plain strings: "10" before "9.5" because '1' precedes '9', and digits
    // before "b".
    QTest::newRow("comments by the default rule") << int(WellEfficiencyModel::CommentsColumn)
                                                  << QVariantList{ "9.5", "b", "10" }
                                                  << QVariantList{ "10", "9.5", "b" };
}

void TestWEViewer::dataSorting()
{
    QFETCH(int, column);
    QFETCH(QVariantList, values);
    QFETCH(QVariantList, sorted);
    XWellEfficiencyProxyModel proxy;
    verifyProxySorting(proxy, WellEfficiencyModel::ColumnCount, column, values, sorted);
}

void TestWEViewer::activationKeepsTreeSelection()
{
    selectOnly({ "990" });
    holdTests(QStringLiteral("990"), { { 0, 50 } });
    m_Item->setChecked(true, false);
    // The folder is made the tree's current item, and activating the viewer must not move the
    // tree's current item to the well item.
    m_Tree.setCurrentItem(m_Folder);
    auto viewer = openViewer();
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer.get()));
    QApplication::setActiveWindow(viewer.get());
    QTRY_VERIFY(viewer->isActiveWindow());
    QCoreApplication::processEvents();
    QCOMPARE(m_Tree.currentItem(), static_cast<QTreeWidgetItem*>(m_Folder));
}

void TestWEViewer::userRoles_data()
{
    QTest::addColumn<QList<int>>("roles");
    QTest::addColumn<bool>("dubious");
    QTest::newRow("role 14") << QList<int>{ 11, 14 } << true;
    QTest::newRow("without role 14") << QList<int>{ 11 } << false;
}

void TestWEViewer::userRoles()
{
    QFETCH(QList<int>, roles);
    QFETCH(bool, dubious);
    // The role list is set before the viewer opens, so Setup reads it.
    m_Service.app->m_UserData->m_RoleIDs = roles;
    selectOnly({ "990" });
    auto viewer = openViewer();
    // Only users with role 14 see the dubious switch and the dubious column; the EDD marks and
    // dynamic water level switches and the record ID column stay hidden for everyone.
    QCOMPARE(viewer->cbShowDubiousData->isVisibleTo(viewer.get()), dubious);
    QVERIFY(!viewer->cbShowEDDMarks->isVisibleTo(viewer.get()));
    QVERIFY(!viewer->cbShowDynamicWL->isVisibleTo(viewer.get()));
    QCOMPARE(viewer->m_DataTable->isColumnHidden(WellEfficiencyModel::DubiousColumn), !dubious);
    QVERIFY(viewer->m_DataTable->isColumnHidden(WellEfficiencyModel::RecordIdColumn));
    // The header carries the user's length unit.
    QCOMPARE(viewer->m_Model->headerData(WellEfficiencyModel::StaticLevelColumn, Qt::Horizontal).toString(),
             QStringLiteral("Static Level [ft]"));
}

void TestWEViewer::pickDuringSetupIsIgnored()
{
    selectOnly({ "2" });
    holdTests(QStringLiteral("990"), { { 0, 50 }, { 30, 60 } });
    // Constructed without an item, the viewer is not ready, so a pick that arrives before Setup
    // must leave no current well.
    XWEViewerDialog viewer(nullptr, nullptr, Qt::WindowFlags());
    connect(m_Item, &XStationItem::WellPickedSignal, &viewer, &XWEViewerDialog::WellPickedSlot);
    emit m_Item->WellPickedSignal(990, -1);
    QVERIFY(viewer.m_CurrentWellID.isEmpty());
    QVERIFY(!viewer.m_Ready);
    viewer.Setup(m_Item);
    QVERIFY(viewer.m_Ready && viewer.m_TableHandling && viewer.m_WellProfile);
    // A pick with 0 as its second argument is ignored; the one with -1 makes 990 current, fills
    // the label and draws the black curve.
    emit m_Item->WellPickedSignal(990, 0);
    QVERIFY(viewer.m_CurrentWellID.isEmpty());
    emit m_Item->WellPickedSignal(990, -1);
    QCOMPARE(viewer.m_CurrentWellID, QStringLiteral("990"));
    QVERIFY(viewer.m_DataLabel->text().startsWith(QStringLiteral("Well ID = [990]")));
    QVERIFY(viewer.m_ActiveCurve);
    QVERIFY(viewer.m_TableHandling);
}

void TestWEViewer::reopenedWithDubiousData_data()
{
    QTest::addColumn<bool>("role14");
    QTest::addColumn<int>("samples");
    QTest::newRow("with role 14") << true << 3;
    // The saved switch draws nothing hidden from the user.
    QTest::newRow("without role 14") << false << 2;
}

void TestWEViewer::reopenedWithDubiousData()
{
    QFETCH(bool, role14);
    QFETCH(int, samples);
    if (!role14)
        m_Service.app->m_UserData->m_RoleIDs = { 11 };
    // Well 990's served tests, one of them dubious.
    selectOnly({ "990" });
    m_Data->m_EfficiencyChartOptions.m_ShowDubiousData = true;
    // The switch is saved and read back through the settings before the viewer opens.
    roundTrip(m_Data->m_EfficiencyChartOptions);
    QVERIFY(m_Data->m_EfficiencyChartOptions.m_ShowDubiousData);
    auto viewer = openViewer();
    // Without role 14 the restored switch shows unchecked, and the dubious test stays hidden: 2
    // samples instead of 3.
    QCOMPARE(viewer->cbShowDubiousData->isChecked(), role14);
    QCOMPARE(viewer->findCurve(QStringLiteral("990"))->dataSize(), size_t(samples));
}

void TestWEViewer::exportWithoutData()
{
    // No well selected, so the export has nothing to write and shows exactly one prompt.
    selectOnly({});
    auto viewer = openViewer();
    viewer->Export_Clicked();
    QCOMPARE(m_Prompts->texts(), QStringList{ QStringLiteral("No data to be exported!") });
}

void TestWEViewer::settingsKeys()
{
    {
        auto viewer = openViewer();
        viewer->m_Splitter->setSizes({ 300, 200 });
        viewer->SaveSettings();
    }
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(XDialogSettings::versionGroup(QStringLiteral("XWEViewerDialogGeometry")));
    QStringList keys = settings.childKeys();
    // Sorted, so the comparison does not depend on the order of childKeys.
    keys.sort();
    QCOMPARE(keys, (QStringList{ "ControlTableHorizontalHeaderState", "DataTableHorizontalHeaderState",
                                 "HeaderStateVersion", "height", "spv0", "spv1", "width", "x", "y" }));
    // The header state is saved with version 4.
    QCOMPARE(settings.value(QStringLiteral("HeaderStateVersion")).toInt(), 4);
}

void TestWEViewer::viewerSetRows()
{
    selectOnly({ "990" });
    holdTests(QStringLiteral("990"), { { 0, 50 }, { 30, 60 } });
    holdTests(QStringLiteral("2"), { { 0, 70 } });
    // Opening through the item stores the viewer in m_Item->m_WEViewer and counts it in the item's
    // viewer set.
    m_Item->DisplayWellEfficiency();
    XWEViewerDialog* viewer = m_Item->m_WEViewer;
    QVERIFY(viewer);
    const QString title = QStringLiteral("Well Efficiency Time Series [%1]").arg(m_Data->m_Name);
    QCOMPARE(viewer->windowTitle(), title);
    WellViewerSet* set = m_Item->viewerSet();
    QCOMPARE(set->openViewerCount(), 1);

    WellData& two = m_Data->m_Wells["2"];
    // The well's flags are set before the set is told, so the viewer adds its row and curve.
    two.Selected = true;
    two.WEShown = 1;
    set->selectOneWell(QStringLiteral("2"), two);
    QVERIFY(viewer->isWellIDInControlTable(QStringLiteral("2")));
    QVERIFY(viewer->findCurve(QStringLiteral("2")));

    two.Selected = false;
    set->deselectOneWell(QStringLiteral("2"));
    QVERIFY(!viewer->isWellIDInControlTable(QStringLiteral("2")));
    QVERIFY(!viewer->findCurve(QStringLiteral("2")));

    // A change of the time period lists the wells again and keeps the curves.
    set->timePeriodChanged();
    QCOMPARE(viewer->m_ControlTable->rowCount(), 1);
    QVERIFY(viewer->findCurve(QStringLiteral("990")));

    // A rename does not reach this viewer's title.
    set->collectionRenamed(QStringLiteral("renamed"));
    QCOMPARE(viewer->windowTitle(), title);

    // Removing 990 through the set with both flags true also drops its cached tests.
    set->removeListFromDisplay({ QStringLiteral("990") }, true, true);
    QVERIFY(!viewer->isWellIDInControlTable(QStringLiteral("990")));
    QVERIFY(!m_Data->m_EfficiencyCache.contains(QStringLiteral("990")));

    viewer->close();
    // QTRY because the item's pointer may only clear after events are processed.
    QTRY_VERIFY(!m_Item->m_WEViewer);
}

void TestWEViewer::viewerScreenshot()
{
    m_Data->m_Wells["990"].GSElevation = 520.0;
    m_Data->m_Wells["990"].WellDepth = 260.0;
    holdTests(QStringLiteral("990"), { { 0, 62 }, { 120, 58 }, { 240, 55 }, { 360, 61 }, { 480, 57 } });
    holdTests(QStringLiteral("2"), { { 30, 71 }, { 210, 68 }, { 400, 66 } });
    holdTests(QStringLiteral("9"), { { 60, 45 }, { 250, 49 }, { 450, 42 } });
    m_Data->m_Wells["2"].WELineColor = Qt::red;
    m_Data->m_Wells["9"].WELineColor = Qt::darkGreen;
    m_Data->m_EfficiencyChartOptions.m_Title = QStringLiteral("Well Efficiency");
    m_Data->m_EfficiencyChartOptions.m_TitleX = QStringLiteral("Date");
    LayerPick::inLayer(m_Item, QStringLiteral("990"));
    auto viewer = openViewer();
    viewer->resize(1100, 760);
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer.get()));
    // Switches to the second table tab before taking the shot.
    viewer->m_TableTabs->m_TabWidget->setCurrentIndex(1);
    viewer->setPlotSize();
    // Waits until the plot nearly fills the chart page, within 22 pixels, so the image shows the
    // laid-out chart.
    QTRY_VERIFY(viewer->m_WEPlot->width() >= viewer->m_ChartPage->width() - 22);
    // Three coloured curves, one for each of the three wells with held tests.
    QCOMPARE(viewer->m_Curves.size(), 3);
    saveScreenshot(viewer, QStringLiteral("efficiency-viewer.png"));
}

QTEST_MAIN(TestWEViewer)
#include "tst_weviewer.moc"
