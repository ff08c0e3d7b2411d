// The production viewer on a well collection served by the local data service: the production
// steps, both y axes' scaling (with the shared rules of the left range and of a current curve that
// outgrows the axis), the level curves on the right axis, the current well's curves, the
// control table's edits and header, picks, the options' right-axis choice, the unit texts of a
// time-period change, the data table's sorting, the export guard, the saved settings and the
// wells layer's calls through its viewer set.
#include "support/ModalAnswer.h"
#include "support/PromptRecorder.h"
#include "support/ProxySorting.h"
#include "support/RecordingProgressBar.h"
#include "support/ServiceOutage.h"
#include "support/SqliteFile.h"
#include "support/WellSeriesFixture.h"
#include "support/WellTestService.h"
#include "support/WellViewerBed.h"
#include "support/Screenshot.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/UserData.h"
#include "charts/HydrographOptionDialog.h"
#include "charts/XPlotCurve.h"
#include "charts/XTabWidget.h"
#include "charts/XTableWidget.h"
#include "charts/XViewerCurves.h"
#include "charts/chartOptions.h"
#include "framework/XDialogSettings.h"
#include "framework/XFolder.h"
#include "layers/wellcharts/GWProductionModel.h"
#include "layers/wellcharts/GWProductionProxyModel.h"
#include "layers/wellcharts/XGWProductionPlot.h"
#include "layers/wellcharts/XGWProductionViewerDialog.h"
#include "layers/wellcharts/XGWProductionZoomer.h"
#include "layers/wells/WellViewerSet.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "service/DBGWLElevationData.h"
#include "service/DBGWProductionData.h"

#include <QComboBox>
#include <QLabel>
#include <QSettings>
#include <QSplitter>
#include <QTreeWidget>
#include <QTest>

#include <qwt_scale_div.h>

#include <memory>

namespace {
// Chart seconds of 2010-01-01 00:00 plus whole days.
double prodDay(double days)
{
    // Adds 86400 seconds per whole day to the base instant, so prodDay(30) lies 2,592,000 chart
    // seconds after 2010-01-01 00:00; fractional days scale the same way.
    return WellSeriesFixture::chartSeconds(QStringLiteral("2010-01-01 00:00:00")) + days * 86400.0;
}

// Builds one production period on the heap; the caller hands it to a DBGWProductionData's
// m_Records. A dubious value of 0 marks good data and any other value marks it dubious.
GWProductionRecord* prodPeriod(double startDay, double endDay, double volume, int dubious = 0)
{
    auto* record = new GWProductionRecord;
    // Records keep their times in milliseconds while the chart works in seconds, so both ends are
    // scaled by 1000 here; productionSteps compares its x values against prodDay seconds, which
    // shows the viewer scales them back.
    record->StartDateTime = prodDay(startDay) * 1000.0;
    record->EndDateTime = prodDay(endDay) * 1000.0;
    record->ProductionVolume = volume;
    record->IsDubious = dubious;
    return record;
}

// Builds one level measurement at a whole or fractional day, with the same millisecond timestamps
// and dubious flag as prodPeriod.
GWLElevationRecord* prodLevel(double day, double value, int dubious = 0)
{
    auto* record = new GWLElevationRecord;
    record->MeasurementDateTime = prodDay(day) * 1000.0;
    record->GWLElevation = value;
    record->IsDubious = dubious;
    return record;
}
} // namespace

// WellViewerBed supplies the collection (m_Data), the layer item (m_Item), the service and app
// (m_Service), the recorded prompts (m_Prompts) and the progress bar (m_Bar) used below. QObject
// lets Qt Test find the private slots. Each name_data slot feeds the slot of the same name row by
// row.
class TestProdViewer : public QObject, public WellViewerBed
{
    Q_OBJECT
private slots:
    // Runs once per run; init and cleanup bracket every test with a fresh bed.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // Data-driven pairs: Qt Test calls each _data slot first and then its namesake once per row.
    void productionSteps_data();
    void productionSteps();
    void axisScales_data();
    void axisScales();
    void leftRangeRules_data();
    void leftRangeRules();
    void outgrowsAxis_data();
    void outgrowsAxis();
    void definedRightRange_data();
    void definedRightRange();
    void currentWellCurves_data();
    void currentWellCurves();
    void removingAWellRemovesBothCurves();
    void missingUnitPair();
    void pickDuringSetupIsIgnored();
    void uncheckingAndCheckingARow();
    void optionsGiveLevelCurves();
    void timePeriodChangeUnits();
    void outageAsksOncePerOperation_data();
    void outageAsksOncePerOperation();
    void symbolHeaderOnEmptyTable();
    void dataSorting_data();
    void dataSorting();
    void addWellsClearsLoading();
    void reopenedWithDubiousData_data();
    void reopenedWithDubiousData();
    void exportWithoutData();
    void settingsKeys();
    void viewerSetRows();
    void viewerScreenshot();

private:
    // Builds the dialog on m_Item with no parent; the unique_ptr deletes it when the test returns,
    // before cleanup closes the bed.
    std::unique_ptr<XGWProductionViewerDialog> openViewer();
    // Series held in the collection's caches (owned there).
    void holdProduction(const QString& id, QList<GWProductionRecord*> records);
    void holdLevels(const QString& id, QList<GWLElevationRecord*> records);
    // Every well of the collection unselected, and only these wells selected and checked.
    void selectOnly(const QStringList& ids);
};

void TestProdViewer::initTestCase()
{
    QString error;
    // A failed start fails the whole run, with the bed's own error text as the message.
    QVERIFY2(startBed(QString(), &error), qPrintable(error));
}

void TestProdViewer::init()
{
    // Each test gets a newly opened bed, so cache and well changes from one test do not reach the
    // next.
    QVERIFY(openBed({ 11, 14 }));
    // Each test starts with the loading flag off; addWellsClearsLoading checks that AddWells
    // leaves it off again.
    m_Service.app->m_Loading = false;
    // Every well is shown in the production viewer and uses volume unit 103, the same unit
    // holdProduction gives its cached series; missingUnitPair replaces it to leave a well without
    // a matching unit.
    for (WellData& well : m_Data->m_Wells) {
        well.GWPShown = 1;
        well.VolumeUnitID = 103;
    }
    // Default options on every test, so range modes, the right-axis choice and the dubious switch
    // set by earlier tests do not carry over.
    m_Data->m_ProductionChartOptions = chartOptions();
    chartOptions& options = m_Data->m_ProductionChartOptions;
    // US titles, which timePeriodChangeUnits expects to return after switching to unit system 2
    // and back to 1.
    options.m_TitleY = QStringLiteral("Production Rate [acre-ft/day]");
    options.m_TitleYRight1 = QStringLiteral("Groundwater Level Elevation [ft]");
    options.m_XRangeMode = 1;
}

void TestProdViewer::cleanup()
{
    closeBed();
}

void TestProdViewer::cleanupTestCase()
{
    stopBed();
}

std::unique_ptr<XGWProductionViewerDialog> TestProdViewer::openViewer()
{
    return std::make_unique<XGWProductionViewerDialog>(nullptr, m_Item, Qt::WindowFlags());
}

// Drops any series already cached for the id before inserting the new one. QHash::take returns
// null for a missing key, and deleting null does nothing. The new series takes over the given
// records.
void TestProdViewer::holdProduction(const QString& id, QList<GWProductionRecord*> records)
{
    delete m_Data->m_ProductionCache.take(id);
    // The unit 103 matches the VolumeUnitID that init gives every well.
    auto* data = new DBGWProductionData(id.toInt(), 103);
    data->m_Records = records;
    m_Data->m_ProductionCache.insert(id, data);
}

// Same replace-then-insert pattern as holdProduction, for the level cache.
void TestProdViewer::holdLevels(const QString& id, QList<GWLElevationRecord*> records)
{
    delete m_Data->m_LevelCache.take(id);
    auto* data = new DBGWLElevationData(id.toInt(), 85);
    data->m_Records = records;
    m_Data->m_LevelCache.insert(id, data);
}

void TestProdViewer::selectOnly(const QStringList& ids)
{
    // GWPShown is the well's show flag for this viewer, so the chosen wells are both selected and
    // checked in its control table.
    selectOnlyWells(ids, &WellData::GWPShown);
}

void TestProdViewer::productionSteps_data()
{
    // Each period is one inner list with start day, end day, volume and dubious flag. Its rate is
    // volume divided by length in days, times factor: 30 over 30 days gives 1, and with factor 2.5
    // it gives 2.5.
    QTest::addColumn<QList<QList<double>>>("periods");     // start day, end day, volume, dubious
    QTest::addColumn<double>("factor");
    QTest::addColumn<bool>("showDubious");
    QTest::addColumn<QList<QPointF>>("points");            // day, rate

    QTest::newRow("30 over 30 days") << QList<QList<double>>{ { 0, 30, 30, 0 } } << 1.0 << false
                                     << QList<QPointF>{ { 0, 1 }, { 30, 1 } };
    QTest::newRow("unit factor") << QList<QList<double>>{ { 0, 30, 30, 0 } } << 2.5 << false
                                 << QList<QPointF>{ { 0, 2.5 }, { 30, 2.5 } };
    // A period with no length, or a negative one, yields no points at all, so its rate is never
    // computed from a zero or negative span.
    QTest::newRow("end at start") << QList<QList<double>>{ { 5, 5, 30, 0 } } << 1.0 << false << QList<QPointF>{};
    QTest::newRow("end before start") << QList<QList<double>>{ { 9, 5, 30, 0 } } << 1.0 << false
                                      << QList<QPointF>{};
    // Each period gives two points at its start and end with the same rate, which draws a step.
    // The periods give 20/10 = 2 and 50/10 = 5, so at day 10 the curve has two points, one at 2
    // and one at 5, and rises straight up.
    QTest::newRow("consecutive periods meet")
        << QList<QList<double>>{ { 0, 10, 20, 0 }, { 10, 20, 50, 0 } } << 1.0 << false
        << QList<QPointF>{ { 0, 2 }, { 10, 2 }, { 10, 5 }, { 20, 5 } };
    // A dubious period is dropped unless showDubious is set, in which case it is drawn like any
    // other.
    QTest::newRow("dubious left out") << QList<QList<double>>{ { 0, 10, 20, 1 } } << 1.0 << false
                                      << QList<QPointF>{};
    QTest::newRow("dubious shown") << QList<QList<double>>{ { 0, 10, 20, 1 } } << 1.0 << true
                                   << QList<QPointF>{ { 0, 2 }, { 10, 2 } };
}

// Calls the static step builder directly, so no viewer or service is involved.
void TestProdViewer::productionSteps()
{
    QFETCH(QList<QList<double>>, periods);
    QFETCH(double, factor);
    QFETCH(bool, showDubious);
    QFETCH(QList<QPointF>, points);
    DBGWProductionData data(990, 103);
    for (const QList<double>& p : periods)
        data.m_Records << prodPeriod(p.at(0), p.at(1), p.at(2), int(p.at(3)));
    // Static call: only the series, the unit factor and the dubious switch decide the points.
    const QVector<QPointF> steps = XGWProductionViewerDialog::productionSteps(data, factor, showDubious);
    // Counts first, so a missing or extra point fails before the per-point checks read past the
    // end of either list.
    QCOMPARE(steps.size(), points.size());
    for (int i = 0; i < steps.size(); ++i) {
        // Expected days go through prodDay, so the steps must come back in chart seconds, not in
        // the records' milliseconds.
        QCOMPARE(steps.at(i).x(), prodDay(points.at(i).x()));
        QCOMPARE(steps.at(i).y(), points.at(i).y());
    }
}

void TestProdViewer::axisScales_data()
{
    // With a volume of ten times the rate over ten days, each listed value is exactly the drawn
    // rate, so rates 3 and 47 span 3 to 47.
    QTest::addColumn<QList<double>>("rates");       // one 10-day period per rate
    QTest::addColumn<int>("rightChoice");
    QTest::addColumn<double>("ground");             // of well 990, -999999: none
    // Ground 100 with the well depth of 40 set in axisScales gives the right axis data range of 60
    // to 100, which is the range every row with ground 100 expects.
    QTest::addColumn<QList<double>>("levels");      // of well 990; the last one dubious
    QTest::addColumn<bool>("showDubious");
    QTest::addColumn<QList<double>>("left");        // lower, upper, step
    QTest::addColumn<QList<double>>("right");
    QTest::addColumn<int>("levelCurves");

    const QList<double> noLevels;
    // Left axis for rates 3 to 47 is 0 to 50 in steps of 5. With no right-axis data the right axis
    // falls back to 0 to 1 in steps of 0.5, the same range the left axis gets with no data.
    QTest::newRow("rates 3 to 47") << QList<double>{ 3, 47 } << 0 << -999999.0 << noLevels << false
                                   << QList<double>{ 0, 50, 5 } << QList<double>{ 0, 1, 0.5 } << 0;
    QTest::newRow("no data") << QList<double>{} << 0 << -999999.0 << noLevels << false
                             << QList<double>{ 0, 1, 0.5 } << QList<double>{ 0, 1, 0.5 } << 0;
    QTest::newRow("levels on the right") << QList<double>{ 3, 47 } << 1 << 100.0 << QList<double>{ 70, 95, 80 }
                                         << false << QList<double>{ 0, 50, 5 } << QList<double>{ 60, 100, 5 } << 1;
    // A drawn dubious level of 150 lifts the right top from 100 to 150, and the step grows from 5
    // to 10.
    QTest::newRow("dubious level drawn") << QList<double>{ 3, 47 } << 1 << 100.0 << QList<double>{ 70, 95, 150 }
                                         << true << QList<double>{ 0, 50, 5 } << QList<double>{ 60, 150, 10 } << 1;
    QTest::newRow("dubious level left out") << QList<double>{ 3, 47 } << 1 << 100.0
                                            << QList<double>{ 70, 95, 150 } << false << QList<double>{ 0, 50, 5 }
                                            << QList<double>{ 60, 100, 5 } << 1;
    // Right choice 0 draws no level curves, yet the right axis still gets 60 to 100 from ground
    // and depth.
    QTest::newRow("right axis none") << QList<double>{ 3, 47 } << 0 << 100.0 << QList<double>{ 70, 95, 150 }
                                     << false << QList<double>{ 0, 50, 5 } << QList<double>{ 60, 100, 5 } << 0;
}

void TestProdViewer::axisScales()
{
    QFETCH(QList<double>, rates);
    QFETCH(int, rightChoice);
    QFETCH(double, ground);
    QFETCH(QList<double>, levels);
    QFETCH(bool, showDubious);
    QFETCH(QList<double>, left);
    QFETCH(QList<double>, right);
    QFETCH(int, levelCurves);
    // Only well 990 is shown, so the axes depend on this row's data alone.
    selectOnly({ "990" });
    WellData& well = m_Data->m_Wells["990"];
    well.GSElevation = ground;
    well.WellDepth = 40.0;
    QList<GWProductionRecord*> periods;
    for (int i = 0; i < rates.size(); ++i)
        periods << prodPeriod(10.0 * i, 10.0 * i + 10.0, 10.0 * rates.at(i));
    holdProduction(QStringLiteral("990"), periods);
    QList<GWLElevationRecord*> records;
    for (int i = 0; i < levels.size(); ++i)
        records << prodLevel(i, levels.at(i), i == levels.size() - 1 ? 1 : 0);
    holdLevels(QStringLiteral("990"), records);
    chartOptions& options = m_Data->m_ProductionChartOptions;
    // Options are set before openViewer, because the viewer reads them while it is built.
    options.m_AuxCurve = rightChoice;
    options.m_ShowDubiousData = showDubious;

    auto viewer = openViewer();
    // The dubious check box is loaded from the options when the viewer opens.
    QCOMPARE(viewer->cbShowDubiousData->isChecked(), showDubious);
    const QwtScaleDiv leftAxis = viewer->m_ProductionPlot->axisScaleDiv(QwtPlot::yLeft);
    QCOMPARE(leftAxis.lowerBound(), left.at(0));
    QCOMPARE(leftAxis.upperBound(), left.at(1));
    // The viewer writes the step it chose back into the options, so the step is read there and not
    // from the plot.
    QCOMPARE(options.m_StepY, left.at(2));
    const QwtScaleDiv rightAxis = viewer->m_ProductionPlot->axisScaleDiv(QwtPlot::yRight);
    QCOMPARE(rightAxis.lowerBound(), right.at(0));
    QCOMPARE(rightAxis.upperBound(), right.at(1));
    QCOMPARE(options.m_StepYRight, right.at(2));
    // The right axis data range is stored in the options as well as drawn.
    QCOMPARE(options.m_DataYRight0, right.at(0));
    QCOMPARE(options.m_DataYRight1, right.at(1));
    // Level curves are the ones with m_Secondary set; production curves have it clear.
    int drawnLevels = 0;
    for (const XPlotCurve* curve : qAsConst(viewer->m_Curves))
        drawnLevels += curve->m_Secondary ? 1 : 0;
    QCOMPARE(drawnLevels, levelCurves);
    // A production curve exists for 990 only when at least one rate was held.
    QCOMPARE(viewer->findCurve(QStringLiteral("990"), true) != nullptr, !rates.isEmpty());
}

void TestProdViewer::leftRangeRules_data()
{
    QTest::addColumn<QList<double>>("rates");       // one 10-day period per rate
    QTest::addColumn<int>("yMode");
    QTest::addColumn<QList<double>>("defined");     // minimum, maximum, step
    QTest::addColumn<QList<double>>("left");        // lower, upper, step
    // With range mode 0 the options' maximum becomes the drawn top (60 for a single rate of 30). A
    // defined range keeps its own maximum.
    QTest::addColumn<double>("storedTop");          // the options' maximum afterwards
    // The data range is stored even when a defined range is drawn. Rates 3 and 47 store 0 and 50,
    // the same ends the automatic axis would use.
    QTest::addColumn<QList<double>>("dataRange");   // the stored range over all data

    // A flat range over all data runs from 0 to twice its value, not one unit above it.
    QTest::newRow("one rate") << QList<double>{ 30 } << 0 << QList<double>{ 0, 0, 0 } << QList<double>{ 0, 60, 10 }
                              << 60.0 << QList<double>{ 0, 60 };
    // Mode 1 draws exactly the defined 20 to 90 in steps of 5, although the data reach only 47.
    QTest::newRow("defined") << QList<double>{ 3, 47 } << 1 << QList<double>{ 20, 90, 5 }
                             << QList<double>{ 20, 90, 5 } << 90.0 << QList<double>{ 0, 50 };
    // A defined range of no height is drawn one higher; the options keep what was defined.
    QTest::newRow("defined 50 to 50") << QList<double>{ 3, 47 } << 1 << QList<double>{ 50, 50, 5 }
                                      << QList<double>{ 50, 51, 5 } << 50.0 << QList<double>{ 0, 50 };
}

void TestProdViewer::leftRangeRules()
{
    QFETCH(QList<double>, rates);
    QFETCH(int, yMode);
    QFETCH(QList<double>, defined);
    QFETCH(QList<double>, left);
    QFETCH(double, storedTop);
    QFETCH(QList<double>, dataRange);
    selectOnly({ "990" });
    QList<GWProductionRecord*> periods;
    for (int i = 0; i < rates.size(); ++i)
        periods << prodPeriod(10.0 * i, 10.0 * i + 10.0, 10.0 * rates.at(i));
    holdProduction(QStringLiteral("990"), periods);
    chartOptions& options = m_Data->m_ProductionChartOptions;
    // No right-axis curves, so only the left axis and its options are checked.
    options.m_AuxCurve = 0;
    options.m_YRangeMode = yMode;
    options.m_Y0 = defined.at(0);
    options.m_Y1 = defined.at(1);
    options.m_StepY = defined.at(2);

    auto viewer = openViewer();
    const QwtScaleDiv axis = viewer->m_ProductionPlot->axisScaleDiv(QwtPlot::yLeft);
    QCOMPARE(axis.lowerBound(), left.at(0));
    QCOMPARE(axis.upperBound(), left.at(1));
    QCOMPARE(options.m_StepY, left.at(2));
    // The 50 to 50 row draws 51 but stores 50 here, which shows the one-unit lift changes the plot
    // and not the options.
    QCOMPARE(options.m_Y1, storedTop);
    QCOMPARE(options.m_DataY0, dataRange.at(0));
    QCOMPARE(options.m_DataY1, dataRange.at(1));
}

void TestProdViewer::outgrowsAxis_data()
{
    // The rule under test: a curve outgrows the axis when it lies wholly above or below it, or
    // when it is more than ten times as tall. On a 0 to 10 axis, a height of 100 still fits and
    // 101 outgrows.
    QTest::addColumn<double>("lower");      // of the axis
    QTest::addColumn<double>("upper");
    QTest::addColumn<double>("least");      // of the curve
    QTest::addColumn<double>("greatest");
    QTest::addColumn<bool>("outgrows");

    QTest::newRow("inside") << 0.0 << 100.0 << 10.0 << 90.0 << false;
    // Partial overlap at either end never counts as outgrowing, however far the curve reaches past
    // the axis.
    QTest::newRow("overlapping the top") << 0.0 << 10.0 << 5.0 << 15.0 << false;
    QTest::newRow("overlapping the bottom") << 0.0 << 10.0 << -5.0 << 5.0 << false;
    QTest::newRow("ten times as high") << 0.0 << 10.0 << 0.0 << 100.0 << false;
    QTest::newRow("more than ten times as high") << 0.0 << 10.0 << 0.0 << 101.0 << true;
    QTest::newRow("wholly above") << 0.0 << 10.0 << 20.0 << 25.0 << true;
    QTest::newRow("wholly below") << 0.0 << 10.0 << -5.0 << -1.0 << true;
}

// Static rule on XWellViewerDialog, tested with plain numbers and no plot.
void TestProdViewer::outgrowsAxis()
{
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(double, least);
    QFETCH(double, greatest);
    // A curve's bounds as Qwt gives them: top() is the least value.
    const QRectF bounds(0.0, least, 10.0, greatest - least);
    // QTEST fetches the "outgrows" column itself and compares it with the result.
    QTEST(XWellViewerDialog::outgrowsAxis(bounds, lower, upper), "outgrows");
}

void TestProdViewer::definedRightRange_data()
{
    QTest::addColumn<QList<double>>("defined");     // minimum, maximum, step
    QTest::addColumn<QList<double>>("right");       // lower, upper, step
    // Ends are rounded outward at their magnitude: 12 goes down to 10 and 87 goes up to 90, while
    // the step of 10 is kept.
    QTest::newRow("rounded to its magnitude") << QList<double>{ 12, 87, 10 } << QList<double>{ 10, 90, 10 };
    QTest::newRow("equal ends raised by 1") << QList<double>{ 50, 50, 0.5 } << QList<double>{ 50, 51, 0.5 };
    // A defined range of 0 to 0, or a step of -1, falls back to the automatic 60 to 100 in steps
    // of 5 that ground 100 and depth 40 give.
    QTest::newRow("0 to 0 is automatic") << QList<double>{ 0, 0, 10 } << QList<double>{ 60, 100, 5 };
    QTest::newRow("step -1 is automatic") << QList<double>{ 12, 87, -1 } << QList<double>{ 60, 100, 5 };
}

void TestProdViewer::definedRightRange()
{
    QFETCH(QList<double>, defined);
    QFETCH(QList<double>, right);
    selectOnly({ "990" });
    m_Data->m_Wells["990"].GSElevation = 100.0;
    m_Data->m_Wells["990"].WellDepth = 40.0;
    // One production period, so a production curve exists while the right axis range is tested.
    holdProduction(QStringLiteral("990"), { prodPeriod(0, 30, 30) });
    auto viewer = openViewer();
    chartOptions& options = m_Data->m_ProductionChartOptions;
    // The options change after the viewer has opened, so the new range only takes effect through
    // UpdateRightAxisScale.
    options.m_YRightRangeMode = 1;
    options.m_YRight0 = defined.at(0);
    options.m_YRight1 = defined.at(1);
    options.m_StepYRight = defined.at(2);
    viewer->UpdateRightAxisScale();
    // QwtPlot::updateAxes rebuilds the scale divisions, so axisScaleDiv below reflects the range
    // just set.
    viewer->m_ProductionPlot->updateAxes();
    const QwtScaleDiv axis = viewer->m_ProductionPlot->axisScaleDiv(QwtPlot::yRight);
    QCOMPARE(axis.lowerBound(), right.at(0));
    QCOMPARE(axis.upperBound(), right.at(1));
    // The step is read as the gap between the first two major ticks, which needs at least two
    // ticks.
    const QList<double> ticks = axis.ticks(QwtScaleDiv::MajorTick);
    QVERIFY(ticks.size() > 1);
    QCOMPARE(ticks.at(1) - ticks.at(0), right.at(2));
    // The stored data range stays 60 to 100 from ground and depth whatever range was defined.
    QCOMPARE(options.m_DataYRight0, 60.0);
    QCOMPARE(options.m_DataYRight1, 100.0);
}

void TestProdViewer::currentWellCurves_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("blackCurves");
    QTest::newRow("not selected") << false << true;
    QTest::newRow("selected") << true << false;
}

void TestProdViewer::currentWellCurves()
{
    QFETCH(bool, selected);
    QFETCH(bool, blackCurves);
    // Well 2 keeps the viewer's table non-empty, and 990 is picked in both rows.
    selectOnly(selected ? QStringList{ "2", "990" } : QStringList{ "2" });
    holdProduction(QStringLiteral("990"), { prodPeriod(0, 30, 30) });
    holdLevels(QStringLiteral("990"), { prodLevel(0, 50), prodLevel(10, 55) });
    m_Data->m_ProductionChartOptions.m_AuxCurve = 1;
    auto viewer = openViewer();
    // A second argument of -1 is the form the viewer acts on; pickDuringSetupIsIgnored shows that
    // 0 is ignored.
    viewer->WellPickedSlot(990, -1);
    QCOMPARE(viewer->m_CurrentWellID, QStringLiteral("990"));
    QCOMPARE(viewer->m_ActiveCurve != nullptr, blackCurves);
    QCOMPARE(viewer->m_ActiveSecondaryCurve != nullptr, blackCurves);
    if (blackCurves) {
        // The current-well production curve is black, 2 wide and cannot be picked. Its level curve
        // is dotted and sits on the right axis.
        QCOMPARE(viewer->m_ActiveCurve->pen().color(), QColor(Qt::black));
        QCOMPARE(viewer->m_ActiveCurve->pen().width(), 2);
        QVERIFY(!viewer->m_ActiveCurve->m_Pickable);
        QCOMPARE(viewer->m_ActiveSecondaryCurve->pen().style(), Qt::DotLine);
        QCOMPARE(viewer->m_ActiveSecondaryCurve->yAxis(), int(QwtPlot::yRight));
    } else {
        // The selected well's own curves are raised and highlighted instead.
        QCOMPARE(viewer->m_ProductionPlot->m_Zoomer->m_CurrentCurve,
                 static_cast<QwtPlotCurve*>(viewer->findCurve(QStringLiteral("990"), true)));
        QCOMPARE(viewer->m_ProductionPlot->m_Zoomer->m_SecondaryCurve,
                 static_cast<QwtPlotCurve*>(viewer->findGWLCurve(QStringLiteral("990"))));
    }
    // The data label names the picked well first.
    QVERIFY(viewer->m_DataLabel->text().startsWith(QStringLiteral("Well ID = [990]")));
    // The data page shows the very object held in the cache, compared by pointer.
    QCOMPARE(viewer->m_Model->m_Data.data(), m_Data->m_ProductionCache.value(QStringLiteral("990")));
}

void TestProdViewer::removingAWellRemovesBothCurves()
{
    // No selectOnly here, so 990's rows come from the bed's own selection with init's show flags.
    holdProduction(QStringLiteral("990"), { prodPeriod(0, 30, 30) });
    holdLevels(QStringLiteral("990"), { prodLevel(0, 50), prodLevel(10, 55) });
    m_Data->m_ProductionChartOptions.m_AuxCurve = 1;
    auto viewer = openViewer();
    QVERIFY(viewer->findCurve(QStringLiteral("990"), true));
    QVERIFY(viewer->findGWLCurve(QStringLiteral("990")));
    // Both curves of 990 exist at this point, so removal must drop exactly two.
    const int curves = viewer->m_Curves.size();
    // Making 990 current first points the zoomer at its curves, so the later null checks show that
    // removal clears them.
    viewer->SetCurrentCurve(QStringLiteral("990"));
    // With true the cached series goes as well, as the last check shows.
    QVERIFY(viewer->RemoveWell(QStringLiteral("990"), true));
    QVERIFY(!viewer->findCurve(QStringLiteral("990"), false));
    QCOMPARE(viewer->m_Curves.size(), curves - 2);
    QVERIFY(!viewer->m_ProductionPlot->m_Zoomer->m_CurrentCurve);
    QVERIFY(!viewer->m_ProductionPlot->m_Zoomer->m_SecondaryCurve);
    QVERIFY(!viewer->isWellIDInControlTable(QStringLiteral("990")));
    QVERIFY(!m_Data->m_ProductionCache.contains(QStringLiteral("990")));
}

void TestProdViewer::missingUnitPair()
{
    selectOnly({ "990" });
    // Both unit IDs are replaced, so the well has neither a length unit nor a volume unit that the
    // viewer can pair.
    m_Data->m_Wells["990"].LengthUnitID = 4711;
    m_Data->m_Wells["990"].VolumeUnitID = 4711;
    m_Data->m_Wells["990"].GSElevation = 50.0;
    holdProduction(QStringLiteral("990"), { prodPeriod(0, 30, 30) });
    holdLevels(QStringLiteral("990"), { prodLevel(0, 50), prodLevel(10, 55) });
    m_Data->m_ProductionChartOptions.m_AuxCurve = 1;
    auto viewer = openViewer();
    // The row is still listed, but its ground surface cell stays empty and no curve is drawn.
    QCOMPARE(viewer->m_ControlTable->rowCount(), 1);
    QCOMPARE(viewer->m_ControlTable->item(0, XGWProductionViewerDialog::GroundSurfaceColumn)->text(), QString());
    QVERIFY(viewer->m_Curves.isEmpty());
    viewer->WellPickedSlot(990, -1);
    QVERIFY(!viewer->m_ActiveCurve);
    QVERIFY(!viewer->m_ActiveSecondaryCurve);
}

void TestProdViewer::pickDuringSetupIsIgnored()
{
    selectOnly({ "2" });
    holdProduction(QStringLiteral("990"), { prodPeriod(0, 30, 30) });
    // Built with a null item, so the viewer is not set up until Setup is called.
    XGWProductionViewerDialog viewer(nullptr, nullptr, Qt::WindowFlags());
    connect(m_Item, &XStationItem::WellPickedSignal, &viewer, &XGWProductionViewerDialog::WellPickedSlot);
    // A pick that arrives before Setup leaves no current well and keeps m_Ready false.
    emit m_Item->WellPickedSignal(990, -1);
    QVERIFY(viewer.m_CurrentWellID.isEmpty());
    QVERIFY(!viewer.m_Ready);
    viewer.Setup(m_Item);
    QVERIFY(viewer.m_Ready && viewer.m_TableHandling);
    // After Setup, a pick whose second argument is 0 is ignored, and only -1 makes 990 current.
    emit m_Item->WellPickedSignal(990, 0);
    QVERIFY(viewer.m_CurrentWellID.isEmpty());
    emit m_Item->WellPickedSignal(990, -1);
    QCOMPARE(viewer.m_CurrentWellID, QStringLiteral("990"));
    QVERIFY(viewer.m_DataLabel->text().startsWith(QStringLiteral("Well ID = [990]")));
    QVERIFY(viewer.m_ActiveCurve);
}

void TestProdViewer::uncheckingAndCheckingARow()
{
    selectOnly({ "990" });
    holdProduction(QStringLiteral("990"), { prodPeriod(0, 30, 30) });
    holdLevels(QStringLiteral("990"), { prodLevel(0, 50), prodLevel(10, 55) });
    m_Data->m_ProductionChartOptions.m_AuxCurve = 1;
    auto viewer = openViewer();
    QCOMPARE(viewer->m_Curves.size(), 2);
    // Editing the check cell through EditRole removes both curves and writes GWPShown 0 back to
    // the well.
    viewer->m_ControlTable->item(0, XGWProductionViewerDialog::CheckColumn)->setData(Qt::EditRole, 0);
    QVERIFY(viewer->m_Curves.isEmpty());
    QCOMPARE(m_Data->m_Wells["990"].GWPShown, 0);
    // Checking the cell again redraws both curves and makes the production curve current in the
    // zoomer.
    viewer->m_ControlTable->item(0, XGWProductionViewerDialog::CheckColumn)->setData(Qt::EditRole, 1);
    QCOMPARE(viewer->m_Curves.size(), 2);
    XPlotCurve* production = viewer->findCurve(QStringLiteral("990"), true);
    QVERIFY(production && viewer->findGWLCurve(QStringLiteral("990")));
    QCOMPARE(viewer->m_ProductionPlot->m_Zoomer->m_CurrentCurve, static_cast<QwtPlotCurve*>(production));
}

void TestProdViewer::optionsGiveLevelCurves()
{
    // Level series are held for three wells, with production for 990 and 2 only, and the default
    // right-axis choice of 0 draws none.
    holdProduction(QStringLiteral("990"), { prodPeriod(0, 30, 30) });
    holdProduction(QStringLiteral("2"), { prodPeriod(0, 10, 30) });
    holdLevels(QStringLiteral("990"), { prodLevel(0, 50), prodLevel(10, 55) });
    holdLevels(QStringLiteral("2"), { prodLevel(0, 20), prodLevel(10, 25) });
    holdLevels(QStringLiteral("9"), { prodLevel(0, 20), prodLevel(10, 25) });
    auto viewer = openViewer();
    QVERIFY(!viewer->findGWLCurve(QStringLiteral("990")));
    // The handler runs once Options_Clicked shows the dialog modally: it picks the second
    // right-axis entry and accepts.
    answerModal<HydrographOptionDialog>(this, [](HydrographOptionDialog* dialog) {
        QVERIFY(dialog->cbAuxCurve->isEnabled());
        dialog->cbAuxCurve->setCurrentIndex(1);
        dialog->accept();
    });
    viewer->Options_Clicked();
    QCOMPARE(m_Data->m_ProductionChartOptions.m_AuxCurve, 1);
    // Each well with held levels gets a level curve, and the right axis is switched on.
    for (const QString& id : { QStringLiteral("2"), QStringLiteral("9"), QStringLiteral("990") })
        QVERIFY2(viewer->findGWLCurve(id), qPrintable(id));
    QVERIFY(viewer->m_ProductionPlot->axisEnabled(QwtPlot::yRight));
}

void TestProdViewer::timePeriodChangeUnits()
{
    auto viewer = openViewer();
    // Unit system 2 gives metric titles, and 1 brings back the US titles that init set.
    m_Service.app->m_UserData->m_UnitSystemID = 2;
    // TimePeriodChanged rebuilds both titles from the user's unit system and stores them in the
    // options as well as on the plot.
    viewer->TimePeriodChanged();
    const chartOptions& options = m_Data->m_ProductionChartOptions;
    QCOMPARE(options.m_TitleY, QStringLiteral("Production Rate [m^3/day]"));
    QCOMPARE(options.m_TitleYRight1, QStringLiteral("Groundwater Level Elevation [m]"));
    QCOMPARE(viewer->m_ProductionPlot->axisTitle(QwtPlot::yLeft).text(), QStringLiteral("Production Rate [m^3/day]"));
    m_Service.app->m_UserData->m_UnitSystemID = 1;
    viewer->TimePeriodChanged();
    QCOMPARE(options.m_TitleY, QStringLiteral("Production Rate [acre-ft/day]"));
    QCOMPARE(options.m_TitleYRight1, QStringLiteral("Groundwater Level Elevation [ft]"));
}

void TestProdViewer::outageAsksOncePerOperation_data()
{
    QTest::addColumn<bool>("periodChange");     // else the opening
    // Each entry counts the service calls for one well, in the order 2, 9, 990.
    QTest::addColumn<QVector<int>>("production");   // asks of wells 2, 9 and 990
    QTest::addColumn<QVector<int>>("levels");

    QTest::newRow("opening") << false << QVector<int>{ 1, 1, 1 } << QVector<int>{ 1, 1, 1 };
    QTest::newRow("period change") << true << QVector<int>{ 1, 1, 1 } << QVector<int>{ 1, 1, 1 };
}

// The service fails for every well: one operation asks for each well's production and for its levels
// (the right axis) once, though the curves, the right axis and the data page each use them.
void TestProdViewer::outageAsksOncePerOperation()
{
    QFETCH(bool, periodChange);
    const QVector<int> wells{ 2, 9, 990 };
    // Both in-memory caches and the app's cached keys are cleared for every well, so each series
    // has to be requested from the service.
    for (int id : wells) {
        const QString well = QString::number(id);
        delete m_Data->m_ProductionCache.take(well);
        delete m_Data->m_LevelCache.take(well);
        m_Service.app->m_Cache->deleteKeysContaining(QStringLiteral("GWP"), QStringLiteral("DBGWProductionData_") + well);
        m_Service.app->m_Cache->deleteKeysContaining(QStringLiteral("GWL"), QStringLiteral("DBGWLElevationData_") + well);
    }
    m_Data->m_ProductionChartOptions.m_AuxCurve = 1;
    // The endpoint fails while outage lives, and outage records each request made to it.
    ServiceOutage outage(m_Service.service.endpoint());

    auto viewer = openViewer();
    // For the period-change row, a pick and the opening's requests are cleared first, so only
    // TimePeriodChanged's requests are counted.
    if (periodChange) {
        viewer->WellPickedSlot(990, -1);
        outage.clear();
        viewer->TimePeriodChanged();
    }
    QFETCH(QVector<int>, production);
    QFETCH(QVector<int>, levels);
    // Counts the record-count requests whose wellID matches each listed well.
    const QVector<int> productionAsked = outage.asks("GetNumberofGWPRecords", QStringLiteral("wellID"), wells);
    // On a mismatch the message lists each well with its count.
    QVERIFY2(productionAsked == production, qPrintable(ServiceOutage::describe(wells, productionAsked)));
    const QVector<int> levelsAsked = outage.asks("GetNumberofGWLRecords", QStringLiteral("wellID"), wells);
    QVERIFY2(levelsAsked == levels, qPrintable(ServiceOutage::describe(wells, levelsAsked)));
}

void TestProdViewer::symbolHeaderOnEmptyTable()
{
    // No wells, so the control table opens empty.
    selectOnly({});
    auto viewer = openViewer();
    QCOMPARE(viewer->m_ControlTable->rowCount(), 0);
    viewer->ControlTableHeaderClicked(XGWProductionViewerDialog::SymbolColumn);
    viewer->ControlTableHeaderClicked(XGWProductionViewerDialog::LineColorColumn);
    // Neither header click may ask for a symbol or a colour when there is no row to apply it to.
    QVERIFY(m_Prompts->itemRequests.isEmpty());
    QVERIFY(m_Prompts->colorRequests.isEmpty());
}

void TestProdViewer::dataSorting_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QVariantList>("sorted");
    // Rates compare as numbers: 9.5, 10, 100.
    QTest::newRow("rate by value") << int(GWProductionModel::RateColumn) << QVariantList{ 10.0, 9.5, 100.0 }
                                   << QVariantList{ 9.5, 10.0, 100.0 };
    // "b" sorts after "Meter", so the method comparison is not case-blind.
    QTest::newRow("method by text") << int(GWProductionModel::MethodColumn) << QVariantList{ "Meter", "Estimate", "b" }
                                    << QVariantList{ "Estimate", "Meter", "b" };
    // Tracking IDs are text but compare as numbers, giving 1, 2, 10 rather than the text order 1,
    // 10, 2.
    QTest::newRow("tracking id as number") << int(GWProductionModel::DataTrackingColumn)
                                           << QVariantList{ "10", "2", "1" } << QVariantList{ "1", "2", "10" };
}

void TestProdViewer::dataSorting()
{
    QFETCH(int, column);
    QFETCH(QVariantList, values);
    QFETCH(QVariantList, sorted);
    GWProductionProxyModel proxy;
    // The helper fills a model of ColumnCount columns, sorts the proxy on the given column and
    // compares the order.
    verifyProxySorting(proxy, GWProductionModel::ColumnCount, column, values, sorted);
}

void TestProdViewer::addWellsClearsLoading()
{
    // The viewer opens with well 9 only; 2 and 990 are selected afterwards and added in one call.
    selectOnly({ "9" });
    auto viewer = openViewer();
    m_Data->m_Wells["2"].Selected = m_Data->m_Wells["990"].Selected = true;
    viewer->AddWells({ QStringLiteral("2"), QStringLiteral("990") });
    // AddWells reports the download on the progress bar, leaves the loading flag off and lists all
    // three wells.
    QCOMPARE(m_Bar->message(), QStringLiteral("Downloading groundwater production data..."));
    QVERIFY(!m_Service.app->m_Loading);
    QCOMPARE(viewer->m_ControlTable->rowCount(), 3);
}

void TestProdViewer::reopenedWithDubiousData_data()
{
    QTest::addColumn<bool>("role14");
    QTest::addColumn<int>("samples");
    // Two periods give two points each, so 4 samples mean the dubious period is drawn and 2 mean
    // it is not.
    QTest::newRow("with role 14") << true << 4;
    // The saved switch draws nothing hidden from the user.
    QTest::newRow("without role 14") << false << 2;
}

void TestProdViewer::reopenedWithDubiousData()
{
    QFETCH(bool, role14);
    QFETCH(int, samples);
    // Without role 14 the user keeps only role 11.
    if (!role14)
        m_Service.app->m_UserData->m_RoleIDs = { 11 };
    selectOnly({ "990" });
    holdProduction(QStringLiteral("990"), { prodPeriod(0, 10, 30), prodPeriod(10, 20, 50, 1) });
    m_Data->m_ProductionChartOptions.m_ShowDubiousData = true;
    // The options go through roundTrip with the dubious switch on, and the switch survives the
    // trip.
    roundTrip(m_Data->m_ProductionChartOptions);
    QVERIFY(m_Data->m_ProductionChartOptions.m_ShowDubiousData);
    auto viewer = openViewer();
    // The check box follows the saved switch only for a user with role 14.
    QCOMPARE(viewer->cbShowDubiousData->isChecked(), role14);
    QCOMPARE(viewer->findCurve(QStringLiteral("990"), true)->dataSize(), size_t(samples));
    // Without role 14 the rest does not apply, because the check box stays unchecked.
    if (!role14)
        return;
    viewer->cbShowDubiousData->setChecked(false);
    // Unchecking the box and calling the handler stores the switch as off and redraws without the
    // dubious period.
    viewer->ShowDubiousDataClicked();
    QVERIFY(!m_Data->m_ProductionChartOptions.m_ShowDubiousData);
    QCOMPARE(viewer->findCurve(QStringLiteral("990"), true)->dataSize(), size_t(2));
}

void TestProdViewer::exportWithoutData()
{
    selectOnly({});
    auto viewer = openViewer();
    viewer->Export_Clicked();
    // Exactly one prompt, with this text, when nothing is shown.
    QCOMPARE(m_Prompts->texts(), QStringList{ QStringLiteral("No data to be exported!") });
}

void TestProdViewer::settingsKeys()
{
    {
        auto viewer = openViewer();
        viewer->m_Splitter->setSizes({ 300, 200 });
        viewer->SaveSettings();
    }
    // Sorted key names of the saved geometry group; spv0 and spv1 hold the splitter sizes.
    QCOMPARE(savedGeometryKeys(QStringLiteral("XGWProductionViewerDialogGeometry")),
             (QStringList{ "height", "spv0", "spv1", "width", "x", "y" }));
    auto reopened = openViewer();
    const QList<int> sizes = reopened->m_Splitter->sizes();
    // Only checks that the reopened splitter has some size, not that it has the saved 300 and 200.
    QCOMPARE(sizes.value(0) + sizes.value(1) > 0, true);
}

void TestProdViewer::viewerSetRows()
{
    selectOnly({ "990" });
    holdProduction(QStringLiteral("990"), { prodPeriod(0, 30, 30) });
    holdProduction(QStringLiteral("2"), { prodPeriod(0, 10, 30) });
    holdLevels(QStringLiteral("2"), { prodLevel(0, 20), prodLevel(10, 25) });
    m_Data->m_ProductionChartOptions.m_AuxCurve = 1;
    // The layer opens the viewer itself and keeps it in m_WPViewer, so the set's calls reach this
    // viewer.
    m_Item->DisplayWaterProduction();
    XGWProductionViewerDialog* viewer = m_Item->m_WPViewer;
    QVERIFY(viewer);
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Groundwater Production Time Series [%1]").arg(m_Data->m_Name));
    WellViewerSet* set = m_Item->viewerSet();
    QCOMPARE(set->openViewerCount(), 1);

    WellData& two = m_Data->m_Wells["2"];
    two.Selected = true;
    two.GWPShown = 1;
    // The right-axis choice is 1, so selecting well 2 adds its row, its production curve and its
    // level curve.
    set->selectOneWell(QStringLiteral("2"), two);
    QVERIFY(viewer->isWellIDInControlTable(QStringLiteral("2")));
    QVERIFY(viewer->findCurve(QStringLiteral("2"), true) && viewer->findGWLCurve(QStringLiteral("2")));

    two.Selected = false;
    set->deselectOneWell(QStringLiteral("2"));
    QVERIFY(!viewer->isWellIDInControlTable(QStringLiteral("2")));
    QVERIFY(!viewer->findCurve(QStringLiteral("2"), false));

    // deselectAll empties the table and the plot but keeps 990's cached series.
    set->deselectAll({ QStringLiteral("990") });
    QCOMPARE(viewer->m_ControlTable->rowCount(), 0);
    QVERIFY(viewer->m_Curves.isEmpty());
    QVERIFY(m_Data->m_ProductionCache.contains(QStringLiteral("990")));

    set->addListBack({ QStringLiteral("990") }, true);
    QVERIFY(viewer->findCurve(QStringLiteral("990"), true));
    // With both flags true, removing from display also drops the cached series.
    set->removeListFromDisplay({ QStringLiteral("990") }, true, true);
    QVERIFY(!viewer->isWellIDInControlTable(QStringLiteral("990")));
    QVERIFY(!m_Data->m_ProductionCache.contains(QStringLiteral("990")));

    int steps = 0;
    // The step callback runs once for each open viewer, and exactly one viewer is open.
    set->addToEachViewer(QStringLiteral("990"), [&steps]() { ++steps; });
    QCOMPARE(steps, 1);
    QVERIFY(viewer->isWellIDInControlTable(QStringLiteral("990")));

    viewer->close();
    // QTRY_VERIFY keeps processing events until the layer has dropped its pointer to the closed
    // viewer.
    QTRY_VERIFY(!m_Item->m_WPViewer);
}

void TestProdViewer::viewerScreenshot()
{
    // Three wells with production and levels and a right-axis choice of 1 give the six curves
    // checked below: one production and one level curve each.
    holdProduction(QStringLiteral("990"), { prodPeriod(0, 30, 30), prodPeriod(30, 61, 62), prodPeriod(61, 90, 20) });
    holdProduction(QStringLiteral("2"), { prodPeriod(0, 45, 90), prodPeriod(45, 90, 45) });
    holdProduction(QStringLiteral("9"), { prodPeriod(5, 50, 40), prodPeriod(50, 80, 90) });
    holdLevels(QStringLiteral("990"), { prodLevel(0, 40), prodLevel(30, 35), prodLevel(60, 38), prodLevel(90, 42) });
    holdLevels(QStringLiteral("2"), { prodLevel(0, 20), prodLevel(45, 18), prodLevel(90, 22) });
    holdLevels(QStringLiteral("9"), { prodLevel(0, 30), prodLevel(45, 26), prodLevel(90, 29) });
    m_Data->m_Wells["2"].GWPLineColor = Qt::red;
    m_Data->m_Wells["9"].GWPLineColor = Qt::darkGreen;
    m_Data->m_ProductionChartOptions.m_AuxCurve = 1;
    m_Data->m_ProductionChartOptions.m_Title = QStringLiteral("Groundwater Production");
    auto viewer = openViewer();
    viewer->resize(1100, 760);
    viewer->show();
    // The window must be shown and exposed before sizes and the grab mean anything.
    QVERIFY(QTest::qWaitForWindowExposed(viewer.get()));
    viewer->WellPickedSlot(990, -1);
    viewer->m_TableTabs->m_TabWidget->setCurrentIndex(0);
    viewer->setPlotSize();
    // Waits until the plot has grown to within 22 pixels of the chart page's width before the
    // grab.
    QTRY_VERIFY(viewer->m_ProductionPlot->width() >= viewer->m_ChartPage->width() - 22);
    QCOMPARE(viewer->m_Curves.size(), 6);
    saveScreenshot(viewer, QStringLiteral("production-viewer.png"));
}

// QTEST_MAIN supplies main() with a Qt application object and runs every private slot in order.
QTEST_MAIN(TestProdViewer)
#include "tst_prodviewer.moc"
