// The NWIS groundwater-level viewer opened from a well layer in a shown main
// window: the axis direction of each parameter, the curves of a site's series
// (the symbol on the daily values of the highest statistic, sizes before and
// after the chart options, no-data series), the automatic time range, the
// black curves of a picked site that is not selected, picks from the chart,
// the viewer's life (one at a time, title, rename, settings, closing), the
// downloads anew after the parameter or the manual-values box changed, the
// viewer or layer going while a reply is parsed, the workbook export from
// the "More Actions" menu, and a picture.
#include "NWISMapFixture.h"

#include "support/ModalAnswer.h"
#include "support/NWISSeriesFixture.h"
#include "support/PromptRecorder.h"
#include "support/Screenshot.h"
#include "support/TestMainWindow.h"
#include "support/TestTimePeriod.h"
#include "support/UrlRecorder.h"
#include "support/XlsxReadBack.h"

#include "app/UnitFactor.h"
#include "charts/HydrographOptionDialog.h"
#include "charts/XDataViewerDialog.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/XTableWidget.h"
#include "framework/XDialogSettings.h"
#include "framework/XTableView.h"
#include "layers/nwis/NWISGWLModel.h"
#include "layers/nwis/NWISSeriesCurve.h"
#include "layers/nwis/NWISTimeSeries.h"
#include "layers/nwis/NWISTimeSeriesRetriever.h"
#include "layers/nwis/XNWISGWLPlot.h"
#include "layers/nwis/XNWISGWLViewerDialog.h"
#include "layers/nwis/XNWISSettingTable.h"
#include "layers/nwis/XNWISWFViewerDialog.h"
#include "service/ZTimePeriod.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>

#include <qwt_scale_div.h>
#include <qwt_symbol.h>

#include <vtkCamera.h>

namespace {

// Returns the statistic code of the series behind a chart curve, or "-" when the curve is no
// NWISSeriesCurve or holds no series. A wrong curve then fails a comparison with a readable value
// instead of dereferencing null.
QString statisticOf(const XPlotCurve* curve)
{
    // dynamic_cast, not static_cast: any XPlotCurve may be passed, and a curve of another kind
    // yields null here.
    const auto* seriesCurve = dynamic_cast<const NWISSeriesCurve*>(curve);
    return seriesCurve && seriesCurve->m_Series ? seriesCurve->m_Series->m_StatisticCode : QStringLiteral("-");
}

} // namespace

// Each test builds its own layer on the shown main window of NWISMapFixture and opens that layer's
// level viewer. Qt Test calls initTestCase once, init and cleanup around every test function, and
// cleanupTestCase once at the end.
class TestNWISGWLViewer : public QObject, public NWISMapFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void axisDirectionFollowsTheParameter_data();
    void axisDirectionFollowsTheParameter();
    void curvesOfTheStatistics_data();
    void curvesOfTheStatistics();
    void noDataSeriesDrawsNothing();
    void metricValues();
    void automaticTimeRange_data();
    void automaticTimeRange();
    void periodChangeReachesTheViewer_data();
    void periodChangeReachesTheViewer();
    void pickedUnselectedSiteGetsBlackCurves();
    void chartClickPicksTheSiteOnTheMap();
    void symbolColumnChoice();
    void mapNavigation_data();
    void mapNavigation();
    void oneViewerTitledAfterTheLayer();
    void manualValuesAndParameterDownloadAgain();
    void goneWhileAReplyIsParsed_data();
    void goneWhileAReplyIsParsed();
    void exportDataFromTheMenu();
    void threeSites();

private:
    // The made-up well layer (sites A, B selected, C not).
    XNWISItem* madeUpLayer();
    // A layer of demo wells with daily values and field measurements, all selected.
    XNWISItem* demoLayer(int count);
    // Opens the level viewer of the layer through the fixture. A second call on the same layer
    // returns the viewer that is already open, as oneViewerTitledAfterTheLayer checks.
    XNWISGWLViewerDialog* openViewer(XNWISItem* item);
    // The made-up layer with daily means of A and B stored, in its viewer.
    XNWISGWLViewerDialog* openWithMeans(const QList<double>& a, const QList<double>& b);

    // Built in initTestCase on the fixture's web server. It supplies the demo site lists and the
    // made-up layer that every test starts from.
    std::unique_ptr<NWISSeriesFixture> m_Demo;
    // The layer of the running test. cleanup sets it to null before the window closes, so no test
    // can read the previous test's layer.
    XNWISItem* m_Item = nullptr;
};

void TestNWISGWLViewer::initTestCase()
{
    startNWISFixture();
    // m_Web is started by startNWISFixture, so the demo fixture is built only after that call.
    m_Demo = std::make_unique<NWISSeriesFixture>(m_Web);
}

void TestNWISGWLViewer::init()
{
    openNWISWindow();
    // Unit system 1 gives titles in feet ("[ft]") and 2 gives metres. Tests that want metres
    // switch to 2 after this reset.
    g_CurrentUser->m_UnitSystemID = 1;
    // Drops the viewer's stored window settings, so each viewer opens at its default size.
    // oneViewerTitledAfterTheLayer relies on this when it checks a width it stored itself.
    QSettings(XDialogSettings::fileName(), QSettings::IniFormat)
        .remove(XDialogSettings::versionGroup(XNWISGWLViewerDialog::settingsGroup()));
}

void TestNWISGWLViewer::cleanup()
{
    // Cleared before closeWindow so that no later code reads a layer that went away with the
    // window.
    m_Item = nullptr;
    closeWindow();
}

void TestNWISGWLViewer::cleanupTestCase()
{
    stopNWISFixture();
}

XNWISItem* TestNWISGWLViewer::madeUpLayer()
{
    return addMadeUpLayer(wellFolder(), *m_Demo);
}

XNWISItem* TestNWISGWLViewer::demoLayer(int count)
{
    // Demo sites with daily values and field measurements, under the well folder.
    XNWISItem* item = addDemoLayer(wellFolder(), *m_Demo, m_Demo->sites(QStringLiteral("GW"), QStringLiteral("dv,gw"), count));
    // "72019" is the code the depth entry of the parameter box stores. The download targets in
    // manualValuesAndParameterDownloadAgain are built with the same code.
    item->m_NWISData->m_ChartOptions.m_ExtraText = QStringLiteral("72019");
    return item;
}

XNWISGWLViewerDialog* TestNWISGWLViewer::openViewer(XNWISItem* item)
{
    return openNWISViewer<XNWISGWLViewerDialog>(item);
}

XNWISGWLViewerDialog* TestNWISGWLViewer::openWithMeans(const QList<double>& a, const QList<double>& b)
{
    m_Item = madeUpLayer();
    // Only A and B get daily means (statistic "00003"), so C has no series in any test that uses
    // this helper.
    storeNWISSeries(m_Item->m_NWISData, QStringLiteral("A"), QStringLiteral("00003"), NWISTimeSeries::DailyValues, a);
    storeNWISSeries(m_Item->m_NWISData, QStringLiteral("B"), QStringLiteral("00003"), NWISTimeSeries::DailyValues, b);
    return openViewer(m_Item);
}

void TestNWISGWLViewer::axisDirectionFollowsTheParameter_data()
{
    // "codes" is the item data of an entry in the parameter box. A comma list such as
    // "72020,62610" is kept whole.
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("downwards");
    // Only the depth parameter turns the left axis downwards; the three elevation entries run
    // upwards.
    QTest::newRow("depth") << "72019" << "Depth from land surface to water level [ft]" << true;
    QTest::newRow("NGVD 1929") << "72020,62610" << "Elevation above NGVD 1929 [ft]" << false;
    QTest::newRow("NAVD 1988") << "62611" << "Elevation above NAVD 1988 [ft]" << false;
    QTest::newRow("sea level") << "72150" << "Elevation above Mean Sea Level [ft]" << false;
}

void TestNWISGWLViewer::axisDirectionFollowsTheParameter()
{
    QFETCH(QString, codes);
    QFETCH(QString, title);
    QFETCH(bool, downwards);

    m_Item = madeUpLayer();
    ZNWISData* data = m_Item->m_NWISData;
    storeNWISSeries(data, QStringLiteral("A"), QStringLiteral("00003"), NWISTimeSeries::DailyValues, risingValues(10.0, 41));
    data->m_ChartOptions.m_ExtraText = QStringLiteral("72019");
    XNWISGWLViewerDialog* viewer = openViewer(m_Item);
    QVERIFY(viewer);
    // Four entries, one for each data row below.
    QCOMPARE(viewer->cbProperty->count(), 4);

    // The parameter chosen as the user does: its title, its codes kept, its direction.
    const int index = viewer->cbProperty->findData(codes);
    QVERIFY(index >= 0);
    // In Qt, setting the index that a combo box already shows emits no change signal. For the
    // first entry the slot is therefore called by hand.
    viewer->cbProperty->setCurrentIndex(index);
    if (index == 0)
        viewer->PropertyChanged();
    const chartOptions& options = data->m_ChartOptions;
    // The chosen entry's codes replace the stored ones in the chart options, so the next download
    // uses them.
    QCOMPARE(options.m_ExtraText, codes);
    QCOMPARE(options.m_TitleY, title);
    QCOMPARE(viewer->m_SeriesPlot->axisTitle(QwtPlot::yLeft).text(), title);
    viewer->m_SeriesPlot->replot();
    // Values 10 to 50: rounded out to 9 and 52 in steps of 3.
    const QwtScaleDiv& left = viewer->m_SeriesPlot->axisScaleDiv(QwtPlot::yLeft);
    // For depth the bounds swap, putting the larger value at the bottom of the chart. m_Y0 keeps
    // whichever bound is drawn lower, so the options keep the drawn order.
    QCOMPARE(left.lowerBound(), downwards ? 52.0 : 9.0);
    QCOMPARE(left.upperBound(), downwards ? 9.0 : 52.0);
    QCOMPARE(options.m_Y0, left.lowerBound());
    QCOMPARE(options.m_StepY, 3.0);
}

void TestNWISGWLViewer::curvesOfTheStatistics_data()
{
    QTest::addColumn<QStringList>("statistics");
    // Which of the stored series carries the site's symbol. For { "00001", "00002", "00003" } it
    // is index 2, the highest code. With equal codes the first stored wins, and codes "00000" or
    // empty give no symbol curve at all.
    QTest::addColumn<int>("mainIndex");     // in storing order; -1 none
    QTest::newRow("three statistics") << QStringList { "00001", "00002", "00003" } << 2;
    QTest::newRow("highest stored first") << QStringList { "00003", "00001" } << 0;
    QTest::newRow("equal codes: the first") << QStringList { "00002", "00002" } << 0;
    QTest::newRow("statistic 0") << QStringList { "00000" } << -1;
    QTest::newRow("no statistic") << QStringList { "" } << -1;
}

void TestNWISGWLViewer::curvesOfTheStatistics()
{
    QFETCH(QStringList, statistics);
    QFETCH(int, mainIndex);

    m_Item = madeUpLayer();
    ZNWISData* data = m_Item->m_NWISData;
    NWISSite& site = data->m_Sites[QStringLiteral("B")];
    site.m_GWLCurveColor = QColor(Qt::darkGreen);
    site.m_GWLSymbolColor = QColor(Qt::yellow);
    // Symbol number 3 is mapped through XDataViewerDialog::toQwtSymbolStyle, and that same mapping
    // is checked on the main curve below.
    site.m_GWLSymbol = 3;
    QList<NWISTimeSeries*> stored;
    // Each statistic starts its values at a different height (10, 20, 30 …), so the curves stay
    // apart.
    for (int i = 0; i < statistics.size(); ++i)
        stored << storeNWISSeries(data, QStringLiteral("B"), statistics.at(i), NWISTimeSeries::DailyValues,
            risingValues(10.0 * (i + 1), 30));
    // Field measurements have no statistic code. They are stored next to the daily values and
    // drawn by their own rules.
    NWISTimeSeries* field = storeNWISSeries(data, QStringLiteral("B"), QString(), NWISTimeSeries::FieldMeasurements,
        { 12.0, 14.0 });
    XNWISGWLViewerDialog* viewer = openViewer(m_Item);
    QVERIFY(viewer);

    // Drawn when the viewer asked for the site (stored: nothing sent).
    const QList<XPlotCurve*> curves = nwisSiteCurves(*viewer, QStringLiteral("B"));
    // One curve for each stored series, plus one for the field measurements.
    QCOMPARE(curves.size(), statistics.size() + 1);
    QVERIFY(field->m_CurveBuilt);
    XPlotCurve* main = nullptr;
    for (XPlotCurve* curve : curves) {
        const NWISTimeSeries* series = static_cast<NWISSeriesCurve*>(curve)->m_Series;
        QVERIFY(series->m_CurveBuilt);
        QCOMPARE(curve->pen().color(), QColor(Qt::darkGreen));
        QVERIFY(curve->m_Pickable);
        // The field-measurement curve is dotted and has a 4 x 4 rectangle in the site's symbol
        // colour, whatever symbol the site has chosen.
        if (series == field) {
            QCOMPARE(curve->pen().style(), Qt::DotLine);
            QVERIFY(curve->symbol());
            QCOMPARE(curve->symbol()->style(), QwtSymbol::Rect);
            QCOMPARE(curve->symbol()->size(), QSize(4, 4));
            QCOMPARE(curve->symbol()->brush().color(), QColor(Qt::yellow));
        } else if (curve->symbol()) {
            // Only one daily curve may carry the site's symbol; every other daily curve is drawn
            // without one.
            QVERIFY2(!main, "one curve with the site's symbol");
            main = curve;
        }
    }
    if (mainIndex < 0) {
        QVERIFY(!main);
    } else {
        QVERIFY(main);
        QCOMPARE(static_cast<NWISSeriesCurve*>(main)->m_Series, stored.at(mainIndex));
        // The main curve's symbol is filled in the symbol colour and outlined in the curve colour.
        // It is 8 x 8 until chart options are accepted.
        QCOMPARE(main->symbol()->style(), QwtSymbol::Style(XDataViewerDialog::toQwtSymbolStyle(3)));
        QCOMPARE(main->symbol()->brush().color(), QColor(Qt::yellow));
        QCOMPARE(main->symbol()->pen().color(), QColor(Qt::darkGreen));
        QCOMPARE(main->symbol()->size(), QSize(8, 8));
    }
    // FindSiteCurve with false returns the symbol curve; this is only checked when such a curve
    // exists.
    if (main)
        QCOMPARE(viewer->FindSiteCurve(QStringLiteral("B"), false), main);

    // A series is drawn once: asked again, nothing new.
    QVERIFY(!viewer->PlotWell(QStringLiteral("B")));
    QCOMPARE(nwisSiteCurves(*viewer, QStringLiteral("B")).size(), curves.size());
    // Removed, every series may be drawn again, and the same main curve returns.
    viewer->RemoveCurve(QStringLiteral("B"));
    QVERIFY(nwisSiteCurves(*viewer, QStringLiteral("B")).isEmpty());
    QVERIFY(!field->m_CurveBuilt);
    main = viewer->PlotWell(QStringLiteral("B"));
    QCOMPARE(main != nullptr, mainIndex >= 0);
    if (main)
        QCOMPARE(static_cast<NWISSeriesCurve*>(main)->m_Series, stored.at(mainIndex));

    // Accepted chart options give the daily symbol 2 x 2 + 5 pixels; the
    // field measurements keep theirs.
    answerModal<HydrographOptionDialog>(this, [](HydrographOptionDialog* dialog) { dialog->accept(); });
    viewer->Options_Clicked();
    for (XPlotCurve* curve : nwisSiteCurves(*viewer, QStringLiteral("B"))) {
        if (static_cast<NWISSeriesCurve*>(curve)->m_Series == field)
            QCOMPARE(curve->symbol()->size(), QSize(4, 4));
        else if (curve->symbol())
            QCOMPARE(curve->symbol()->size(), QSize(9, 9));
    }
}

void TestNWISGWLViewer::noDataSeriesDrawsNothing()
{
    m_Item = madeUpLayer();
    ZNWISData* data = m_Item->m_NWISData;
    // Every value is the no-data value, so this series yields no points.
    NWISTimeSeries* empty = storeNWISSeries(data, QStringLiteral("A"), QStringLiteral("00003"), NWISTimeSeries::DailyValues,
        flatValues(-999999.0, 20));
    // Three records, one of them no-data, so the curve keeps 2 points.
    storeNWISSeries(data, QStringLiteral("A"), QStringLiteral("00001"), NWISTimeSeries::DailyValues,
        { 5.0, -999999.0, 7.0 });
    chartOptions& options = data->m_ChartOptions;
    // Range mode 2 with fixed bounds from 10 days before the first record to 100 days after it.
    // All 23 stored records fall inside this range.
    options.m_XRangeMode = 2;
    options.m_X0 = nwisChartSeconds(NWISSeriesStart.addDays(-10));
    options.m_X1 = nwisChartSeconds(NWISSeriesStart.addDays(100));
    options.m_StepX = 10;
    XNWISGWLViewerDialog* viewer = openViewer(m_Item);
    QVERIFY(viewer);

    // Only the series with values has a curve, without its no-data value;
    // the empty one is marked and not tried again.
    const QList<XPlotCurve*> curves = nwisSiteCurves(*viewer, QStringLiteral("A"));
    QCOMPARE(curves.size(), 1);
    QCOMPARE(curves.first()->dataSize(), size_t(2));
    // With the 00003 series drawing nothing, the symbol goes to the 00001 curve.
    QCOMPARE(statisticOf(curves.first()), QStringLiteral("00001"));
    QVERIFY(curves.first()->symbol());
    // The empty series is still marked built, so PlotWell finds nothing left to draw.
    QVERIFY(empty->m_CurveBuilt);
    QVERIFY(!viewer->PlotWell(QStringLiteral("A")));
    QCOMPARE(nwisSiteCurves(*viewer, QStringLiteral("A")).size(), 1);

    // The data table still lists every record inside the time range.
    viewer->PopulateData(QStringLiteral("A"), true);
    // 20 + 3 = 23: the table lists the no-data records too, unlike the chart.
    QCOMPARE(viewer->m_Model->rowCount(), 23);
    QCOMPARE(viewer->DataLabel->text(), QStringLiteral("Site ID = [A]  Site Name = [Well A]"));
}

void TestNWISGWLViewer::metricValues()
{
    // Metric units. The conversion table gets the factor that UnitFactor::length(Feet) is expected
    // to return.
    g_CurrentUser->m_UnitSystemID = 2;
    m_Service.app->m_DBUnitConversionTable.m_Factors.insert(qMakePair(85, 86), 0.3048);
    const std::optional<double> factor = UnitFactor::length(UnitFactor::Feet);
    // value_or(0.0) makes a missing factor fail the comparison instead of throwing on an empty
    // optional.
    QCOMPARE(factor.value_or(0.0), 0.3048);
    m_Item = madeUpLayer();
    storeNWISSeries(m_Item->m_NWISData, QStringLiteral("A"), QStringLiteral("00003"), NWISTimeSeries::DailyValues,
        { 100.0, 200.0 });
    XNWISGWLViewerDialog* viewer = openViewer(m_Item);
    QVERIFY(viewer);
    const QList<XPlotCurve*> curves = nwisSiteCurves(*viewer, QStringLiteral("A"));
    QCOMPARE(curves.size(), 1);
    // Values are converted when they are charted: 200 ft becomes 60.96 m.
    QCOMPARE(curves.first()->sample(1).y(), 200.0 * *factor);
    viewer->PopulateData(QStringLiteral("A"), true);
    QCOMPARE(viewer->m_Model->headerData(NWISGWLModel::ValueColumn, Qt::Horizontal).toString(),
        QStringLiteral("Measured Value [m]"));
    // Index 2 is the NAVD 1988 entry, and its title takes the metric unit.
    viewer->cbProperty->setCurrentIndex(2);
    QCOMPARE(m_Item->m_NWISData->m_ChartOptions.m_TitleY, QStringLiteral("Elevation above NAVD 1988 [m]"));
}

void TestNWISGWLViewer::automaticTimeRange_data()
{
    QTest::addColumn<int>("days");
    // Below a span threshold, a fixed number of days is added on each side. The 96-day and 98-day
    // rows lie on either side of that threshold, and a single instant gets a full year.
    QTest::addColumn<double>("widening");   // days added on each side besides a fiftieth of the span
    QTest::newRow("a single instant") << 1 << 365.0;
    QTest::newRow("thirty days") << 31 << 100.0;
    QTest::newRow("ninety-six days") << 96 << 100.0;
    QTest::newRow("ninety-eight days") << 98 << 0.0;
    QTest::newRow("two years") << 731 << 0.0;
}

void TestNWISGWLViewer::automaticTimeRange()
{
    QFETCH(int, days);
    QFETCH(double, widening);

    m_Item = madeUpLayer();
    storeNWISSeries(m_Item->m_NWISData, QStringLiteral("A"), QStringLiteral("00003"), NWISTimeSeries::DailyValues,
        risingValues(10.0, days));
    XNWISGWLViewerDialog* viewer = openViewer(m_Item);
    QVERIFY(viewer);
    const double first = nwisChartSeconds(NWISSeriesStart);
    const double last = nwisChartSeconds(NWISSeriesStart.addDays(days - 1));
    // Each side is widened by a fiftieth of the span. For 31 days the span is 30 days, so d is 0.6
    // day and X0 lies 100.6 days before the first record.
    const double d = (last - first) / 50.0;
    const chartOptions& options = m_Item->m_NWISData->m_ChartOptions;
    // The options hold the computed range, and the axis below shows exactly that range.
    QCOMPARE(options.m_X0, first - d - widening * 86400.0);
    QCOMPARE(options.m_X1, last + d + widening * 86400.0);
    const QwtScaleDiv& bottom = viewer->m_SeriesPlot->axisScaleDiv(QwtPlot::xBottom);
    QCOMPARE(bottom.lowerBound(), options.m_X0);
    QCOMPARE(bottom.upperBound(), options.m_X1);
}

void TestNWISGWLViewer::periodChangeReachesTheViewer_data()
{
    // The flow viewer of a station layer goes through the same base class, XNWISSeriesViewer.
    QTest::addColumn<bool>("wells");      // else a station layer and its flow viewer
    QTest::addColumn<QString>("unit");      // of the y-axis title in metric units
    QTest::newRow("well layer, level viewer") << true << "[m]";
    QTest::newRow("station layer, flow viewer") << false << "[m^3/sec]";
}

// A change of the time period in the main window reaches the open viewer of an NWIS layer: its time
// axis follows the new period and its y-axis title the user's units.
void TestNWISGWLViewer::periodChangeReachesTheViewer()
{
    QFETCH(bool, wells);
    QFETCH(QString, unit);
    // Two periods, of 2009 and of 2012 (milliseconds since 1900), the first one current.
    GAppData& app = *m_Service.app;
    const int current = app.m_TimePeriodID;
    const int periods = app.m_DBTimePeriod.m_TimePeriods.size();
    // Restores the current period and deletes the periods this test added, even when a failed
    // QCOMPARE returns early.
    const auto restore = qScopeGuard([&app, current, periods]() {
        app.m_TimePeriodID = current;
        while (app.m_DBTimePeriod.m_TimePeriods.size() > periods)
            delete app.m_DBTimePeriod.m_TimePeriods.takeLast();
    });
    // The first added period is made current; the second is the one switched to later.
    TestTimePeriod::add(app, 9101, 3.4397e12, 3.4712e12);
    const ZTimePeriod* period = TestTimePeriod::add(app, 9102, 3.5344e12, 3.5659e12);
    app.m_TimePeriodID = 9101;
    // Fills the main window's period box from the app's periods, so findData can find 9102.
    TestMainWindow::fillTimePeriods(app, *m_Window);
    QComboBox* box = m_Window->m_TimePeriodBox;
    m_Item = addMadeUpLayer(wells ? wellFolder() : stationFolder(), *m_Demo);
    storeNWISSeries(m_Item->m_NWISData, QStringLiteral("A"), QStringLiteral("00003"), NWISTimeSeries::DailyValues,
        risingValues(10.0, 30));
    // The time axis follows the time period.
    m_Item->m_NWISData->m_ChartOptions.m_XRangeMode = 0;
    // The conditional operator needs one type, so the level viewer is cast to the common base
    // class.
    XNWISSeriesViewer* viewer = wells ? static_cast<XNWISSeriesViewer*>(openNWISViewer<XNWISGWLViewerDialog>(m_Item))
                                      : openNWISViewer<XNWISWFViewerDialog>(m_Item);
    QVERIFY(viewer);
    const int other = box->findData(9102);
    // Checked first, so the comparison after the switch proves that the axis actually moved.
    QVERIFY(viewer->m_SeriesPlot->axisScaleDiv(QwtPlot::xBottom).lowerBound() != period->m_StartMilliseconds / 1000.0);

    // Units are switched before the period change, so the redraw it causes must also pick up
    // metric titles.
    g_CurrentUser->m_UnitSystemID = 2;
    // Qt emits activated only on user interaction, not on setCurrentIndex, so the signal is
    // emitted by hand.
    box->setCurrentIndex(other);
    emit box->activated(other);

    // The period stores milliseconds and the chart uses seconds, hence the division by 1000.
    QCOMPARE(viewer->m_SeriesPlot->axisScaleDiv(QwtPlot::xBottom).lowerBound(), period->m_StartMilliseconds / 1000.0);
    const QString title = viewer->m_SeriesPlot->axisTitle(QwtPlot::yLeft).text();
    QVERIFY2(title.endsWith(unit), qPrintable(title));
}

void TestNWISGWLViewer::pickedUnselectedSiteGetsBlackCurves()
{
    m_Item = madeUpLayer();
    ZNWISData* data = m_Item->m_NWISData;
    storeNWISSeries(data, QStringLiteral("A"), QStringLiteral("00003"), NWISTimeSeries::DailyValues, risingValues(20.0, 30));
    storeNWISSeries(data, QStringLiteral("B"), QStringLiteral("00003"), NWISTimeSeries::DailyValues, risingValues(30.0, 30));
    // C gets two statistics: 00001 starting at 41 and 00003 starting at 40. The black daily curve
    // must take the mean.
    storeNWISSeries(data, QStringLiteral("C"), QStringLiteral("00001"), NWISTimeSeries::DailyValues, risingValues(41.0, 30));
    NWISTimeSeries* mean =
        storeNWISSeries(data, QStringLiteral("C"), QStringLiteral("00003"), NWISTimeSeries::DailyValues, risingValues(40.0, 30));
    storeNWISSeries(data, QStringLiteral("C"), QString(), NWISTimeSeries::FieldMeasurements, { 40.5, 45.0, 50.0 });
    XNWISGWLViewerDialog* viewer = openViewer(m_Item);
    QVERIFY(viewer);
    // Only the selected sites A and B have rows.
    QCOMPARE(viewer->pControlTable->rowCount(), 2);

    // C is picked without being selected, so the viewer draws it in separate black curves.
    m_Item->FeaturePicked(QStringLiteral("C"), -1);
    QCOMPARE(viewer->m_CurrentSiteID, QStringLiteral("C"));
    XPlotCurve* daily = viewer->m_CurrentDailyCurve;
    XPlotCurve* field = viewer->m_CurrentFieldCurve;
    QVERIFY(daily && field);
    QCOMPARE(daily->pen().color(), QColor(Qt::black));
    QCOMPARE(daily->pen().widthF(), 2.0);
    QVERIFY(!daily->m_Pickable && !field->m_Pickable);
    QVERIFY(!daily->symbol());
    // The black daily curve follows the 00003 series: same record count, and its first value is
    // 40, not 41.
    QCOMPARE(daily->dataSize(), size_t(mean->m_Records.size()));
    QCOMPARE(daily->sample(0).y(), 40.0);
    QCOMPARE(field->pen().style(), Qt::DotLine);
    QCOMPARE(field->symbol()->brush().color(), QColor(Qt::black));
    QCOMPARE(field->dataSize(), size_t(3));
    // The black curves are kept out of m_Curves, and they cannot be picked.
    QVERIFY(!viewer->m_Curves.contains(daily));
    // Its values in the data table, no row in the control table.
    QCOMPARE(viewer->m_Model->rowCount(), 63);
    QCOMPARE(viewer->pControlTable->rowCount(), 2);
    QVERIFY(!viewer->IsSiteInControlTable(QStringLiteral("C")));

    // A selected site picked: the black curves go, its row and curve become current.
    m_Item->FeaturePicked(QStringLiteral("B"), -1);
    QVERIFY(!viewer->m_CurrentDailyCurve);
    QVERIFY(!viewer->m_CurrentFieldCurve);
    QCOMPARE(viewer->siteIdOfRow(viewer->pControlTable->currentRow()), QStringLiteral("B"));
    QCOMPARE(viewer->m_SeriesPlot->m_Zoomer->m_CurrentCurve, viewer->FindSiteCurve(QStringLiteral("B"), false));
    // B has one series of 30 records.
    QCOMPARE(viewer->m_Model->rowCount(), 30);
}

void TestNWISGWLViewer::chartClickPicksTheSiteOnTheMap()
{
    // A lies flat at 10 and B at 30.
    XNWISGWLViewerDialog* viewer = openWithMeans(flatValues(10.0, 60), flatValues(30.0, 60));
    QVERIFY(viewer);
    XNWISSeriesPlot* plot = viewer->m_SeriesPlot;
    // Waits until the canvas is laid out, so transform maps values to real pixels.
    QTRY_VERIFY(plot->canvas()->height() > 100);
    plot->replot();

    // At a value of 29 the click is 1 unit from B and 19 units from A, so B is picked.
    const QPoint at(plot->transform(QwtPlot::xBottom, nwisChartSeconds(NWISSeriesStart.addDays(30))),
        plot->transform(QwtPlot::yLeft, 29.0));
    QTest::mouseClick(plot->canvas(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(m_Item->m_PickedSiteID, QStringLiteral("B"));
    QCOMPARE(m_Service.app->m_SelectedFeatureID, QStringLiteral("B"));
    QCOMPARE(m_Service.app->m_SelectedItem, m_Item->m_Visual);
    // The viewer follows the pick: its data table and control-table row.
    QCOMPARE(viewer->m_CurrentSiteID, QStringLiteral("B"));
    QCOMPARE(viewer->siteIdOfRow(viewer->pControlTable->currentRow()), QStringLiteral("B"));
    // The data table now holds B's 60 records.
    QCOMPARE(viewer->m_Model->rowCount(), 60);
}

void TestNWISGWLViewer::symbolColumnChoice()
{
    XNWISGWLViewerDialog* viewer = openWithMeans(risingValues(10.0, 10), risingValues(20.0, 10));
    QVERIFY(viewer);
    ZNWISData* data = m_Item->m_NWISData;

    // Cancelled: nothing changes.
    PromptRecorder prompts;
    // No answer is queued, so the choice is cancelled, and A keeps symbol 0.
    viewer->ControlTableHeaderClicked(XNWISGWLViewerDialog::SymbolColumn);
    QCOMPARE(prompts.itemRequests.size(), 1);
    QCOMPARE(prompts.itemRequests.first().items.size(), 9);
    QCOMPARE(data->m_Sites.value(QStringLiteral("A")).m_GWLSymbol, 0);

    // "Star" for every row: the sites and their main curves take it.
    prompts.itemAnswers << QStringLiteral("Star");
    // "Star" is stored as symbol 4 on every listed site, and each site's symbol curve is redrawn
    // with it.
    viewer->ControlTableHeaderClicked(XNWISGWLViewerDialog::SymbolColumn);
    for (const QString& id : { QStringLiteral("A"), QStringLiteral("B") }) {
        QCOMPARE(data->m_Sites.value(id).m_GWLSymbol, 4);
        XPlotCurve* main = viewer->FindSiteCurve(id, false);
        QVERIFY(main && main->symbol());
        QCOMPARE(main->symbol()->style(), QwtSymbol::Style(XDataViewerDialog::toQwtSymbolStyle(4)));
    }

    // The "On" box off takes the site's curves away; on again draws them.
    const int row = viewer->pControlTable->item(0, 4)->text() == QLatin1String("A") ? 0 : 1;
    // Unchecking "On" removes A's curves and stores 0 in m_GWLCurveShown; checking it again
    // redraws A's single series.
    viewer->pControlTable->item(row, XNWISGWLViewerDialog::OnColumn)->setData(Qt::EditRole, 0);
    QVERIFY(nwisSiteCurves(*viewer, QStringLiteral("A")).isEmpty());
    QCOMPARE(data->m_Sites.value(QStringLiteral("A")).m_GWLCurveShown, 0);
    viewer->pControlTable->item(row, XNWISGWLViewerDialog::OnColumn)->setData(Qt::EditRole, 1);
    QCOMPARE(nwisSiteCurves(*viewer, QStringLiteral("A")).size(), 1);
}

void TestNWISGWLViewer::mapNavigation_data()
{
    QTest::addColumn<bool>("zoom");
    QTest::addColumn<QString>("warning");
    // The two buttons warn with different texts when no site is current.
    QTest::newRow("Zoom To") << true << "Pick a site first!";
    QTest::newRow("Pan To") << false << "Pick a well first!";
}

void TestNWISGWLViewer::mapNavigation()
{
    QFETCH(bool, zoom);
    QFETCH(QString, warning);
    m_Item = madeUpLayer();
    XNWISGWLViewerDialog* viewer = openViewer(m_Item);
    QVERIFY(viewer);
    QPushButton* button = zoom ? viewer->pbGoto : viewer->pbPanto;
    vtkCamera* camera = m_Service.app->m_Camera;
    const double scale = camera->GetParallelScale();

    PromptRecorder prompts;
    // Cleared so that the first click finds no current site and only warns.
    viewer->m_CurrentSiteID.clear();
    button->click();
    QCOMPARE(prompts.texts(), QStringList { warning });

    // The map flies to the current site, zoomed in or at its scale.
    viewer->m_CurrentSiteID = QStringLiteral("B");
    // Read before the click, while the camera is still at its old scale.
    const double zoomScale = m_Service.app->pointZoomScale();
    button->click();
    const NWISSite& site = m_Item->m_NWISData->m_Sites[QStringLiteral("B")];
    double focus[3];
    camera->GetFocalPoint(focus);
    // Either button centres the camera on the site's display position.
    QCOMPARE(focus[0], site.m_DisplayX);
    QCOMPARE(focus[1], site.m_DisplayY);
    // Zoom To also sets the point zoom scale; Pan To keeps the scale the map had.
    QCOMPARE(camera->GetParallelScale(), zoom ? zoomScale : scale);
    // The only message is the warning, so a successful click prompts nothing.
    QCOMPARE(prompts.messages.size(), 1);
}

void TestNWISGWLViewer::oneViewerTitledAfterTheLayer()
{
    m_Item = madeUpLayer();
    const QString name = m_Item->m_NWISData->m_Name;
    XNWISGWLViewerDialog* viewer = openViewer(m_Item);
    QVERIFY(viewer);
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Groundwater Level Time Series [%1]").arg(name));
    QVERIFY(!viewer->isModal());
    QVERIFY(viewer->windowFlags() & Qt::WindowMaximizeButtonHint);
    // Opening again returns the same viewer instead of a second one.
    QCOMPARE(openViewer(m_Item), viewer);
    QStringList tabs;
    for (int i = 0; i < viewer->ChartTabWidget->count(); ++i)
        tabs << viewer->ChartTabWidget->tabText(i);
    QCOMPARE(tabs, QStringList { "Chart" });
    QCOMPARE(viewer->pControlTable->horizontalHeaderItem(4)->text(), QStringLiteral("Site ID"));
    QCOMPARE(viewer->pControlTable->rowCount(), 2);

    // Renamed in the setting table: the title follows.
    auto* settings = qobject_cast<XNWISSettingTable*>(m_Item->m_SettingTable);
    QVERIFY(settings);
    // Editing the name cell of the setting table renames the layer, and the viewer's title
    // follows.
    settings->item(XNWISSettingTable::NameRow, 1)->setText(QStringLiteral("Valley wells"));
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Groundwater Level Time Series [Valley wells]"));

    // Closed: its window settings are kept, the layer forgets it, and the next
    // command makes a new one.
    viewer->resize(900, 640);
    QPointer<XNWISGWLViewerDialog> closed(viewer);
    viewer->buttonOk->click();
    // The layer forgets the viewer at once, while the deletion itself happens later, so QTRY waits
    // for the QPointer to turn null.
    QVERIFY(!m_Item->m_Viewer);
    QTRY_VERIFY(closed.isNull());
    QSettings stored(XDialogSettings::fileName(), QSettings::IniFormat);
    stored.beginGroup(XDialogSettings::versionGroup(XNWISGWLViewerDialog::settingsGroup()));
    QCOMPARE(stored.value(QStringLiteral("width")).toInt(), 900);
    QCOMPARE(stored.value(QStringLiteral("HeaderStateVersion")).toInt(), 4);
    QVERIFY(!stored.value(QStringLiteral("ControlTableHorizontalHeaderState")).toByteArray().isEmpty());
    stored.endGroup();
    XNWISGWLViewerDialog* again = openViewer(m_Item);
    QVERIFY(again);
    // The new viewer restores the stored width.
    QCOMPARE(again->width(), 900);
}

void TestNWISGWLViewer::manualValuesAndParameterDownloadAgain()
{
    m_Item = demoLayer(3);
    const QStringList sites = m_Item->m_NWISData->m_Sites.keys();
    XNWISGWLViewerDialog* viewer = openViewer(m_Item);
    QVERIFY(viewer);
    // Three statistics of each site's daily values, no field measurements.
    QVERIFY(seriesSettled(m_Item, 9));
    QCOMPARE(viewer->m_Curves.size(), 9);
    for (const QString& site : sites) {
        // One daily-value request per site and no field-measurement request until the box is
        // checked.
        QCOMPARE(m_Web.requestCount(NWISSeriesFixture::dailyValuesTarget(site, QStringLiteral("72019"))), 1);
        QCOMPARE(m_Web.requestCount(NWISSeriesFixture::fieldMeasurementsTarget(site, QStringLiteral("72019"))), 0);
    }

    // The manual-values box: every series again, with the field measurements.
    viewer->cbShowManualValues->setChecked(true);
    // Checking the box downloads everything again: daily counts rise to 2, and 3 field series
    // bring the total to 12.
    QVERIFY(seriesSettled(m_Item, 12));
    QCOMPARE(viewer->m_Curves.size(), 12);
    for (const QString& site : sites) {
        QCOMPARE(m_Web.requestCount(NWISSeriesFixture::dailyValuesTarget(site, QStringLiteral("72019"))), 2);
        QCOMPARE(m_Web.requestCount(NWISSeriesFixture::fieldMeasurementsTarget(site, QStringLiteral("72019"))), 1);
    }
    // Depths run downwards.
    const QwtScaleDiv& depth = viewer->m_SeriesPlot->axisScaleDiv(QwtPlot::yLeft);
    QVERIFY(depth.lowerBound() > depth.upperBound());

    // Another parameter chosen: the new one is downloaded and runs upwards.
    const int navd = viewer->cbProperty->findData(QStringLiteral("62611"));
    viewer->cbProperty->setCurrentIndex(navd);
    // Emitted by hand, because setCurrentIndex does not emit activated.
    emit viewer->cbProperty->activated(navd);
    QVERIFY(seriesSettled(m_Item, 12));
    // Every series stored after the switch carries the new parameter code.
    for (const NWISTimeSeries* series : qAsConst(m_Item->m_NWISData->m_Series))
        QCOMPARE(series->m_ParameterCodes, QStringLiteral("62611"));
    QCOMPARE(viewer->m_Curves.size(), 12);
    const QwtScaleDiv& elevation = viewer->m_SeriesPlot->axisScaleDiv(QwtPlot::yLeft);
    QVERIFY(elevation.lowerBound() < elevation.upperBound());
}

void TestNWISGWLViewer::goneWhileAReplyIsParsed_data()
{
    QTest::addColumn<bool>("removeLayer");
    QTest::newRow("viewer closed") << false;
    QTest::newRow("layer removed") << true;
}

void TestNWISGWLViewer::goneWhileAReplyIsParsed()
{
    QFETCH(bool, removeLayer);
    m_Item = demoLayer(1);
    const QString site = m_Item->m_NWISData->m_Sites.firstKey();
    QVERIFY(m_Web.injectFault(NWISSeriesFixture::dailyValuesTarget(site, QStringLiteral("72019"))
        + QStringLiteral(" dense 1 45000")));
    // QPointers let the test see the retriever and the viewer being deleted without touching freed
    // memory.
    QPointer<NWISTimeSeriesRetriever> retriever = m_Item->m_NWISData->m_Retriever;
    QPointer<XNWISGWLViewerDialog> viewer = openViewer(m_Item);
    QVERIFY(viewer);

    // Either the layer is deleted or the viewer is closed inside the callback that
    // NWISSeriesFixture::actWhileParsing runs against the retriever.
    QVERIFY(NWISSeriesFixture::actWhileParsing(retriever, [&]() {
        if (removeLayer)
            delete m_Item;
        else
            viewer->close();
    }));
    QTRY_VERIFY(viewer.isNull());
    if (removeLayer) {
        // The layer is already deleted here, so cleanup must not see it; the retriever goes with
        // the layer.
        m_Item = nullptr;
        QTRY_VERIFY(retriever.isNull());
        return;
    }
    // Only in the closed-viewer case does the layer outlive the callback. It has forgotten the
    // viewer and stored none of the series.
    QVERIFY(!m_Item->m_Viewer);
    QVERIFY(m_Item->m_NWISData->m_Series.isEmpty());
    QVERIFY(m_Web.injectFault(QStringLiteral("clear")));
}

void TestNWISGWLViewer::exportDataFromTheMenu()
{
    XNWISGWLViewerDialog* viewer = openWithMeans(risingValues(10.0, 5), flatValues(3.0, 2));
    QVERIFY(viewer);
    // C is neither selected nor picked; A and B are charted over all their days.
    const QList<QAction*> actions = viewer->pbAction->menu()->actions();
    // Three actions, and the first one is Export Data, with an icon.
    QCOMPARE(actions.size(), 3);
    QCOMPARE(actions.first()->text(), QStringLiteral("Export Data"));
    QVERIFY(!actions.first()->icon().isNull());

    UrlRecorder desktop;
    PromptRecorder prompts;
    QTemporaryDir dir;
    // The queued file answer has no extension; the saved file gets ".xlsx" added.
    prompts.fileAnswers.enqueue(dir.filePath(QStringLiteral("levels")));
    actions.first()->trigger();
    const QString saved = dir.filePath(QStringLiteral("levels.xlsx"));
    // After saving, the workbook is opened through the desktop exactly once, and UrlRecorder
    // records that open instead of performing it.
    QCOMPARE(desktop.urls, QList<QUrl>({ QUrl::fromLocalFile(saved) }));
    XlsxReadBack book;
    QVERIFY(book.open(saved));
    // The "Sites" sheet comes first, then one sheet per charted site. C has no sheet.
    QCOMPARE(book.sheetNames(), QStringList({ "Sites", "A", "B" }));
    const int a = book.sheetIndex(QStringLiteral("A"));
    QCOMPARE(book.row(a, 0), QStringList({ "t:Depth from land surface to water level [ft]" }));
    // Seven heading rows followed by one row per record; A has 5 records and B has 2.
    QCOMPARE(book.rows(a).size(), 7 + 5);
    QCOMPARE(book.row(a, 8).value(1), QStringLiteral("n:10"));
    QCOMPARE(book.row(a, 12).value(1), QStringLiteral("n:14"));
    QCOMPARE(book.row(a, 12).value(2), QStringLiteral("t:Daily Mean (00003)"));
    QCOMPARE(book.rows(book.sheetIndex(QStringLiteral("B"))).size(), 7 + 2);

    if (screenshotsWanted()) {
        viewer->resize(1000, 700);
        QMenu* menu = viewer->pbAction->menu();
        // The menu pops up above the button. It is a window of its own, so the whole screen is
        // grabbed rather than the viewer.
        menu->popup(viewer->pbAction->mapToGlobal(QPoint(0, -menu->sizeHint().height())));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QCoreApplication::processEvents();
        saveScreenshot(QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
            QStringLiteral("nwis-gwl-export-menu.png"));
        menu->hide();
    }
}

void TestNWISGWLViewer::threeSites()
{
    m_Item = demoLayer(3);
    m_Item->m_NWISData->m_ChartOptions.m_ShowEDDMarks = true;
    // Each site in its own colours, one with a symbol on its daily means.
    const QList<QColor> lines { QColor(31, 119, 180), QColor(214, 39, 40), QColor(44, 160, 44) };
    int i = 0;
    for (NWISSite& site : m_Item->m_NWISData->m_Sites) {
        site.m_GWLCurveColor = lines.at(i);
        site.m_GWLSymbolColor = lines.at(i).lighter(150);
        // Only the third site gets symbol 1; the other two keep 0.
        site.m_GWLSymbol = i == 2 ? 1 : 0;
        ++i;
    }
    XNWISGWLViewerDialog* viewer = openViewer(m_Item);
    QVERIFY(viewer);
    viewer->resize(1100, 760);
    // 12 = 3 sites x 3 daily statistics + 3 field series.
    QVERIFY(seriesSettled(m_Item, 12));
    const QString second = viewer->siteIdOfRow(1);
    // The site in the second control-table row is picked, so the picture shows it as the current
    // site.
    m_Item->FeaturePicked(second, -1);
    viewer->DataTabWidget->setCurrentIndex(0);
    // Lets the resize, the pick and the tab switch repaint before the picture is taken.
    QCoreApplication::processEvents();
    QCOMPARE(viewer->m_Curves.size(), 12);
    saveScreenshot(viewer, QStringLiteral("nwis-gwl-viewer.png"));
}

QTEST_MAIN(TestNWISGWLViewer)
#include "tst_nwisgwlviewer.moc"
