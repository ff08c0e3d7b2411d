// The surface-water quality viewer on a station collection served by the local data service: the
// analyte list and its SQL, the parameter it opens with, the quality and flow curves, the axis
// scaling, the picks, the measurement method, the "On" switch, removing stations, opening from the
// item and its menu, the notifications of the station layer, the saved settings and a screenshot.
#include "support/MenuProbe.h"
#include "support/PromptRecorder.h"
#include "support/QualityAxisTitleRows.h"
#include "support/SWStationViewerBed.h"
#include "support/ZoomerClicks.h"
#include "support/Screenshot.h"

#include "app/GAppData.h"
#include "charts/XPlotCurve.h"
#include "charts/XTabWidget.h"
#include "charts/XTableWidget.h"
#include "charts/XViewerCurves.h"
#include "charts/chartOptions.h"
#include "framework/XDialogSettings.h"
#include "framework/XFolder.h"
#include "layers/surfacewater/QVSWQModel.h"
#include "layers/surfacewater/SWStationViewerSet.h"
#include "layers/surfacewater/XSWQPlot.h"
#include "layers/surfacewater/XSWQViewerDialog.h"
#include "layers/surfacewater/XSWQZoomer.h"
#include "layers/surfacewater/XSWStationFolder.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "service/DBSWFlowData.h"
#include "service/DBSWQData.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <qwt_scale_div.h>
#include <qwt_scale_draw.h>
#include <qwt_text.h>

#include <cmath>
#include <memory>

namespace {

// Milliseconds on the program's time axis of a date at noon.
double swqViewerMs(const QDate& date)
{
    // Same time axis as the model tests: milliseconds from 1900-01-01 00:00 to noon of the date.
    return QDateTime(QDate(1900, 1, 1), QTime(0, 0)).secsTo(QDateTime(date, QTime(12, 0))) * 1000.0;
}

// The attention argument goes into AuxCode; in qualityCurve, results with AuxCode 1 get a marker
// on the curve.
SWQRecord* viewerResult(int id, const QDate& date, double result, int dubious, int attention,
                        const QString& method = QStringLiteral("1"))
{
    auto* record = new SWQRecord;
    record->SampleResultID = id;
    record->AnalyteID = 49;
    record->MeasurementDateTime = swqViewerMs(date);
    record->Result = result;
    record->IsDubious = dubious;
    record->AuxCode = attention;
    record->MeasurementMethod = method;
    return record;
}

// Builds a new flow record; the type decides which kind of flow curve draws it, as
// flowCurvesOfTheChosenKind shows with types 1 and 2.
FlowRecord* viewerFlow(int id, int type, const QDate& date, double value)
{
    auto* record = new FlowRecord;
    record->FlowID = id;
    record->FlowTypeID = type;
    record->MeasurementDateTime = swqViewerMs(date);
    record->FlowValue = value;
    return record;
}

} // namespace

// m_Service, m_Data, m_Item and m_Folder, and the helpers heldFlows, addCurve, rescaleAxes, rowOf,
// verifyZoomerClicks and saveScreenshot, come from SWStationViewerBed; each test opens a fresh bed
// in init and closes it in cleanup.
class TestSWQViewer : public QObject, public SWStationViewerBed
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void analyteList();
    void openingChoosesAParameter_data();
    void openingChoosesAParameter();
    void qualityCurve();
    void flowCurvesOfTheChosenKind_data();
    void flowCurvesOfTheChosenKind();
    void axisScaling_data();
    void axisScaling();
    void rightAxisOfAFixedRange();
    void leftAxisTitles_data();
    void leftAxisTitles();
    void picksAndEcho();
    void methodChangeReloads();
    void onSwitch();
    void removingWithDataDroppedFetchesAgain();
    void seamNotifications();
    void openingFromTheMenu();
    void settings();
    void trackerText();
    void zoomerClicks();
    void viewerScreenshot();

private:
    // The dialog is made without a parent on the bed's station item, and the returned pointer
    // deletes it at the end of the test.
    std::unique_ptr<XSWQViewerDialog> openViewer();
    // Sets the combo to the named analyte and runs Analyte_Clicked for that index, as a user's
    // choice would; a name not in the list fails the test with the name as its message.
    void chooseAnalyte(XSWQViewerDialog& viewer, const QString& name);
    // Replaces the station's cached results (the cache owns them).
    DBSWQData* heldResults(const QString& id, QList<SWQRecord*> records);
    // Number of service operations that received exactly this text.
    int operationsFor(const QString& text) const { return m_Service.service.operationsReceiving(text).size(); }
};

// Fills the method list with ids 1 to 3 and the unit lists used for the analyte and axis texts; a
// failed start stops the case with the bed's error text.
void TestSWQViewer::initTestCase()
{
    QString error;
    const bool started = startBed(
        [](GAppData& app) {
            WellTestService::fillList(app.m_MeasurementMethodList, { "1", "2", "3" },
                                      { "Steel tape", "Electric sounder", "Pressure transducer" });
            WellTestService::fillList(app.m_DBWQUnitList2, { "1", "3" }, { "mg/L", "uS/cm" });
            app.m_DBAnalyteUnitList.m_NameToID = { { "Chloride", "1" }, { "Carbonate", "1" },
                                                   { "Specific conductance", "3" } };
        },
        &error);
    QVERIFY2(started, qPrintable(error));
}

void TestSWQViewer::init()
{
    QVERIFY(openBed());
}

// s_CurrentTimePeriod is static and axisScaling replaces it with its own period, so it is cleared
// after every test to keep that period out of later tests.
void TestSWQViewer::cleanup()
{
    closeBed();
    XViewerCurves::s_CurrentTimePeriod = {};
}

void TestSWQViewer::cleanupTestCase()
{
    stopBed();
}

std::unique_ptr<XSWQViewerDialog> TestSWQViewer::openViewer()
{
    return std::make_unique<XSWQViewerDialog>(nullptr, m_Item, Qt::WindowFlags());
}

void TestSWQViewer::chooseAnalyte(XSWQViewerDialog& viewer, const QString& name)
{
    const int index = viewer.cbAnalyte->findText(name);
    QVERIFY2(index >= 0, qPrintable(name));
    viewer.cbAnalyte->setCurrentIndex(index);
    viewer.Analyte_Clicked(index);
}

// The old cache entry is taken out and deleted before the new one is inserted, so the station
// never has two series; the returned pointer stays owned by the cache.
DBSWQData* TestSWQViewer::heldResults(const QString& id, QList<SWQRecord*> records)
{
    auto* data = new DBSWQData(id.toInt(), 49, -1);
    data->m_Records = records;
    delete m_Data->m_SWQDataCache.take(id);
    m_Data->m_SWQDataCache.insert(id, data);
    return data;
}

// Checks the analyte SQL built from the collection's selected stations, the names and ids the
// service answers with, and that a station made current joins the SQL.
void TestSWQViewer::analyteList()
{
    // The picked feature belongs to another layer: its id text must not reach the SQL.
    m_Service.app->m_SelectedFeatureID = QStringLiteral("1'); DROP TABLE Analyte; --");
    // Station 4 is deselected, so the table variable gets rows 1, 2, 3 and 5 only.
    m_Data->m_Stations[QStringLiteral("4")].Selected = false;
    auto viewer = openViewer();
    const QString sql = viewer->analyteListSql();
    QCOMPARE(sql, QStringLiteral("DECLARE @t table (SWStationID int) "
                                 " INSERT INTO @t (SWStationID) VALUES('1') "
                                 " INSERT INTO @t (SWStationID) VALUES('2') "
                                 " INSERT INTO @t (SWStationID) VALUES('3') "
                                 " INSERT INTO @t (SWStationID) VALUES('5') "
                                 " SELECT a.AnalyteId, a.Name FROM  Analyte AS a "
                                 " INNER JOIN SWSampleResult AS sr ON a.AnalyteId = sr.AnalyteId "
                                 " INNER JOIN [SWSample] AS s  ON sr.SWSampleId = s.ID "
                                 " INNER JOIN @t ON [@t].SWStationID = s.SWStationID "
                                 " group by a.AnalyteId, a.Name ORDER BY a.Name"));
    // The service answered through GetMappedList2GZip: the names in order, their ids kept.
    QVERIFY(m_Service.service.operationsReceiving(sql).contains(QStringLiteral("GetMappedList2GZip")));
    // The combo shows names while m_AnalyteIDs keeps the id for each name; Chloride is analyte 49.
    QVERIFY(viewer->m_AnalyteNames.contains(QStringLiteral("Chloride")));
    QCOMPARE(viewer->m_AnalyteIDs.value(QStringLiteral("Chloride")), QStringLiteral("49"));
    // The names must already come in ascending order, as the ORDER BY a.Name of the query asks.
    QStringList sorted = viewer->m_AnalyteNames;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(viewer->m_AnalyteNames, sorted);
    QCOMPARE(viewer->cbAnalyte->count(), viewer->m_AnalyteNames.size());
    // A station of the collection picked but not selected joins the list.
    viewer->m_CurrentStationID = QStringLiteral("4");
    QVERIFY(viewer->analyteListSql().contains(QStringLiteral("VALUES('4')")));
    // No current station in the label and table of a viewer opened without a station pick.
    QCOMPARE(viewer->m_Model->rowCount(), 0);
    QVERIFY(!viewer->m_ActiveCurve);
}

void TestSWQViewer::openingChoosesAParameter_data()
{
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QString>("chosen");
    // An empty text stands for the first name of the list.
    QTest::newRow("none remembered: the first") << QString() << QString();
    QTest::newRow("remembered and measured") << "Chloride" << "Chloride";
    QTest::newRow("remembered, not measured: the first") << "Boron" << QString();
}

// m_ExtraText holds the remembered parameter name; opening must pick that name if the stations
// measured it, or else the first name, and write the choice back.
void TestSWQViewer::openingChoosesAParameter()
{
    QFETCH(QString, remembered);
    QFETCH(QString, chosen);
    m_Data->m_WaterParameterChartOptions.m_ExtraText = remembered;
    auto viewer = openViewer();
    QVERIFY(viewer->m_AnalyteNames.size() > 1);
    // An empty expected name in the data row stands for the first name of the list.
    if (chosen.isEmpty())
        chosen = viewer->m_AnalyteNames.first();
    QCOMPARE(viewer->cbAnalyte->currentText(), chosen);
    // The chosen parameter is charted at once: its title and the stations' curves.
    QCOMPARE(m_Data->m_WaterParameterChartOptions.m_ExtraText, chosen);
    // The chosen name becomes the plot title and station 1's quality curve is drawn without any
    // further call.
    QCOMPARE(viewer->m_SWQPlot->title().text(), chosen);
    QVERIFY(viewer->FindCurve(QStringLiteral("1"), true));
}

// Replaces station 1's results with five prepared ones and checks which of them the curve draws
// and which get markers, with the dubious box off and on.
void TestSWQViewer::qualityCurve()
{
    auto viewer = openViewer();
    chooseAnalyte(*viewer, QStringLiteral("Chloride"));
    QVERIFY(viewer->FindCurve(QStringLiteral("1"), true));
    // Result 2 has no value, 3 is dubious and needs attention, 4 needs attention, 5 is of method 3.
    heldResults(QStringLiteral("1"), { viewerResult(1, QDate(2021, 1, 1), 4.0, 0, 0),
                                       viewerResult(2, QDate(2021, 2, 1), -999999.0, 0, 0),
                                       viewerResult(3, QDate(2021, 3, 1), 9.0, 1, 1),
                                       viewerResult(4, QDate(2021, 4, 1), 6.0, 0, 1),
                                       viewerResult(5, QDate(2021, 5, 1), 7.0, 0, 0, QStringLiteral("3")) });
    // ParameterID "1" keeps only method 1, so result 5 (method 3) is dropped in both checks below.
    m_Data->m_WaterParameterChartOptions.m_ParameterID = QStringLiteral("1");
    // With dubious data hidden, result 3 is dropped as well, leaving results 1, 2 and 4, three
    // samples.
    viewer->cbShowDubiousData->setChecked(false);
    viewer->ReplotCurve(1);
    XPlotCurve* curve = viewer->FindCurve(QStringLiteral("1"), true);
    QVERIFY(curve);
    QCOMPARE(curve->dataSize(), size_t(3));
    // Sample 1 is result 2, whose missing value (-999999) is drawn at 0.
    QCOMPARE(curve->sample(1).y(), 0.0);
    QCOMPARE(curve->m_SampleIds, (QVector<int>{ 1, 2, 4 }));
    // The dubious result left the curve but keeps its cross.
    QCOMPARE(curve->m_Markers.keys(), (QList<int>{ 3, 4 }));
    QCOMPARE(viewer->m_SWQPlot->m_Zoomer->m_CurrentCurve, curve);

    // With the box checked the dubious result is drawn too.
    viewer->cbShowDubiousData->setChecked(true);
    viewer->ShowDubiousDataClicked();
    QVERIFY(m_Data->m_WaterParameterChartOptions.m_ShowDubiousData);
    QCOMPARE(viewer->FindCurve(QStringLiteral("1"), true)->dataSize(), size_t(4));
}

void TestSWQViewer::flowCurvesOfTheChosenKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVector<double>>("values");
    // Kind 1 draws records 1 and 3 (type 1) and kind 2 only record 2 (type 2), in date order.
    QTest::newRow("none") << 0 << QVector<double>();
    QTest::newRow("stream flow") << 1 << QVector<double>{ 10.0, -999999.0 };
    QTest::newRow("effluent") << 2 << QVector<double>{ 3.0 };
}

void TestSWQViewer::flowCurvesOfTheChosenKind()
{
    QFETCH(int, kind);
    QFETCH(QVector<double>, values);
    // Only station 1 is selected, so there is a single flow curve to inspect.
    for (SWStationData& station : m_Data->m_Stations)
        station.Selected = station.SWStationID == 1;
    heldFlows(QStringLiteral("1"), 16, 19, { viewerFlow(1, 1, QDate(2021, 1, 1), 10.0),
                                     viewerFlow(2, 2, QDate(2021, 1, 2), 3.0),
                                     viewerFlow(3, 1, QDate(2021, 1, 3), -999999.0) });
    // m_AuxCurve selects the flow type to draw; 0 draws no flow curve and leaves the right axis
    // off.
    m_Data->m_WaterParameterChartOptions.m_AuxCurve = kind;
    auto viewer = openViewer();
    chooseAnalyte(*viewer, QStringLiteral("Chloride"));
    XPlotCurve* flow = viewer->FindFlowCurve(QStringLiteral("1"));
    QCOMPARE(flow != nullptr, kind > 0);
    QCOMPARE(viewer->m_SWQPlot->axisEnabled(QwtPlot::yRight), kind > 0);
    if (!flow)
        return;
    QVector<double> drawn;
    for (size_t i = 0; i < flow->dataSize(); ++i)
        drawn << flow->sample(i).y();
    // A flow of -999999 is drawn as stored.
    QCOMPARE(drawn, values);
    // Flow curves hang on the right axis, are marked secondary and use a dotted pen.
    QCOMPARE(flow->yAxis(), int(QwtPlot::yRight));
    QVERIFY(flow->m_Secondary);
    QCOMPARE(flow->pen().style(), Qt::DotLine);
    // The flow curve does not count in the left axis's range.
    QVERIFY(viewer->m_SWQPlot->axisScaleDiv(QwtPlot::yLeft).lowerBound() > -1000.0);
}

void TestSWQViewer::axisScaling_data()
{
    QTest::addColumn<QVector<QPointF>>("samples");
    QTest::addColumn<int>("xMode");
    QTest::addColumn<QVector<double>>("fixed");   // y min, y max, y step of a fixed left axis; empty: none
    QTest::addColumn<double>("x0");
    QTest::addColumn<double>("x1");
    QTest::addColumn<double>("y0");
    QTest::addColumn<double>("y1");
    QTest::addColumn<double>("yStep");

    // x values are seconds: one day is 86400, and p0 is noon of 2022-01-01, the start of the
    // period that axisScaling sets.
    const double day = 86400.0;
    const double p0 = swqViewerMs(QDate(2022, 1, 1)) / 1000.0;
    const double p1 = p0 + 1000 * day;
    // Mode 0 takes the x range from the current period, p0 to p0 + 1000 days; samples from 3.2 to
    // 47.9 give a left axis of 1 to 51 in steps of 3.
    QTest::newRow("3.2 to 47.9 in the period") << QVector<QPointF>{ { p0 + day, 3.2 }, { p0 + 400 * day, 47.9 } } << 0
                                               << QVector<double>() << p0 << p1 << 1.0 << 51.0 << 3.0;
    const double t = p0 + 50 * day;
    // In mode 1 a single sample gets a year on either side, and its y value 5 a range of 3 to 7 in
    // steps of 1.
    QTest::newRow("single sample") << QVector<QPointF>{ { t, 5.0 } } << 1 << QVector<double>() << t - 365 * day
                                   << t + 365 * day << 3.0 << 7.0 << 1.0;
    // The pad is a fiftieth of the data span: 40 days / 50 = 0.8 day, 69,120 s; the expected ends
    // add another 100 days on each side.
    const double pad = 40 * day / 50.0;
    QTest::newRow("40 days") << QVector<QPointF>{ { t, 5.0 }, { t + 40 * day, 6.0 } } << 1 << QVector<double>()
                             << t - pad - 100 * day << t + 40 * day + pad + 100 * day << 3.0 << 7.0 << 1.0;
    // With no curve, mode 0 still uses the period for x and gives y from -1 to 1.
    QTest::newRow("empty chart in mode 0") << QVector<QPointF>() << 0 << QVector<double>() << p0 << p1 << -1.0 << 1.0
                                           << 1.0;
    // A fixed range of 0 to 47 by 5 is drawn from 0 to 50, while the options keep 47.
    QTest::newRow("fixed 0 to 47 by 5") << QVector<QPointF>{ { t, 5.0 } } << 1 << QVector<double>{ 0.0, 47.0, 5.0 }
                                        << t - 365 * day << t + 365 * day << 0.0 << 50.0 << 5.0;
    // y min = y max once took the logarithm of 0; the exponent is 0 now.
    QTest::newRow("fixed 5 to 5") << QVector<QPointF>{ { t, 5.0 } } << 1 << QVector<double>{ 5.0, 5.0, 1.0 }
                                  << t - 365 * day << t + 365 * day << 5.0 << 5.0 << 1.0;
}

// Starts a viewer with no station selected, adds at most one prepared curve, rescales and compares
// both axes' bounds and the step.
void TestSWQViewer::axisScaling()
{
    QFETCH(QVector<QPointF>, samples);
    QFETCH(int, xMode);
    QFETCH(QVector<double>, fixed);
    for (SWStationData& station : m_Data->m_Stations)
        station.Selected = false;
    const double p0 = swqViewerMs(QDate(2022, 1, 1));
    // The period is given in milliseconds, 1000 days from p0; the axis bounds expected by the data
    // rows are the same times in seconds.
    XViewerCurves::s_CurrentTimePeriod = [p0](double* start, double* end) {
        *start = p0;
        *end = p0 + 1000 * 86400000.0;
        return true;
    };
    auto viewer = openViewer();
    QVERIFY(viewer->m_Curves.isEmpty());
    if (!samples.isEmpty())
        addCurve(*viewer, viewer->m_SWQPlot, samples);
    chartOptions& options = m_Data->m_WaterParameterChartOptions;
    rescaleAxes(*viewer, viewer->m_SWQPlot, options, xMode, fixed);
    const QwtScaleDiv& x = viewer->m_SWQPlot->axisScaleDiv(QwtPlot::xBottom);
    const QwtScaleDiv& y = viewer->m_SWQPlot->axisScaleDiv(QwtPlot::yLeft);
    QTEST(x.lowerBound(), "x0");
    QTEST(x.upperBound(), "x1");
    QVERIFY(std::isfinite(y.lowerBound()) && std::isfinite(y.upperBound()));
    // An empty fixed range gives no scale to compare, only finite bounds.
    if (fixed.isEmpty() || fixed.at(0) != fixed.at(1)) {
        QTEST(y.lowerBound(), "y0");
        QTEST(y.upperBound(), "y1");
    }
    // An automatic axis stores its step in m_StepY; a fixed one uses the step given in the row.
    QTEST(fixed.isEmpty() ? options.m_StepY : fixed.at(2), "yStep");
    if (!fixed.isEmpty()) {
        // A fixed range stays as the user set it.
        QCOMPARE(options.m_Y0, fixed.at(0));
        QCOMPARE(options.m_Y1, fixed.at(1));
    }
}

// Checks that the automatic right axis is scaled only from the flows inside a fixed x range.
void TestSWQViewer::rightAxisOfAFixedRange()
{
    for (SWStationData& station : m_Data->m_Stations)
        station.Selected = station.SWStationID == 1;
    // Only the flows inside the fixed x range count: 120 and 480, not 5000 outside it.
    heldFlows(QStringLiteral("1"), 16, 19, { viewerFlow(1, 1, QDate(2021, 1, 1), 120.0),
                                     viewerFlow(2, 1, QDate(2021, 6, 1), 480.0),
                                     viewerFlow(3, 1, QDate(2023, 1, 1), 5000.0) });
    chartOptions& options = m_Data->m_WaterParameterChartOptions;
    options.m_AuxCurve = 1;
    auto viewer = openViewer();
    // The fixed x range, December 2020 to the end of 2021 in seconds, is set after opening and
    // covers the flows of 120 and 480 but not 5000.
    options.m_XRangeMode = 2;
    options.m_X0 = swqViewerMs(QDate(2020, 12, 1)) / 1000.0;
    options.m_X1 = swqViewerMs(QDate(2021, 12, 31)) / 1000.0;
    options.m_YRightRangeMode = 0;
    // The right scale is recomputed first and the axes updated, so axisScaleDiv reflects the new
    // bounds.
    viewer->UpdateRightAxisScale();
    viewer->m_SWQPlot->updateAxes();
    const QwtScaleDiv& right = viewer->m_SWQPlot->axisScaleDiv(QwtPlot::yRight);
    // p = 100: 100 to 500 in steps of 50.
    QCOMPARE(right.lowerBound(), 100.0);
    QCOMPARE(right.upperBound(), 500.0);
    QCOMPARE(options.m_StepYRight, 50.0);
    // The right axis's title is the first right-axis title of the options.
    QCOMPARE(viewer->m_SWQPlot->axisTitle(QwtPlot::yRight).text(), options.m_TitleYRight1);
}

void TestSWQViewer::leftAxisTitles_data()
{
    // The rows come from the shared helper and give the unit and title columns read below.
    addQualityAxisTitleRows(1, "other");
}

void TestSWQViewer::leftAxisTitles()
{
    QFETCH(int, unit);
    QTEST(XSWQViewerDialog::leftAxisTitle(unit, QStringLiteral("u")), "title");
}

void TestSWQViewer::picksAndEcho()
{
    auto viewer = openViewer();
    chooseAnalyte(*viewer, QStringLiteral("Chloride"));
    // qOverload selects the two-int form of the pick signal.
    QSignalSpy sent(viewer.get(), qOverload<int, int>(&XSWQViewerDialog::FeaturePickedSignal));
    // Selecting station 2's row and updating the table must send one pick, (2, 2), set the item's
    // picked station and fill the label and table.
    viewer->m_ControlTable->setCurrentCell(rowOf(*viewer, QStringLiteral("2")), 0);
    viewer->UpdateDataTable();
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.first(), (QVariantList{ 2, 2 }));
    QCOMPARE(m_Item->m_PickedSWStationID, QStringLiteral("2"));
    QVERIFY(viewer->m_DataLabel->text().startsWith(QStringLiteral("Station ID = [2]")));
    QVERIFY(viewer->m_Model->rowCount() > 0);
    // The echo of the viewer's own pick is ignored; another caller's pick is taken.
    viewer->FeaturePicked(1, 2);
    QCOMPARE(viewer->m_CurrentStationID, QStringLiteral("2"));
    viewer->FeaturePicked(1, -1);
    QCOMPARE(viewer->m_CurrentStationID, QStringLiteral("1"));
    QCOMPARE(viewer->m_ControlTable->currentRow(), rowOf(*viewer, QStringLiteral("1")));
}

void TestSWQViewer::methodChangeReloads()
{
    // Station 1 is the selected feature, so the table lists its chloride results.
    m_Service.app->m_SelectedFeatureID = QStringLiteral("1");
    auto viewer = openViewer();
    chooseAnalyte(*viewer, QStringLiteral("Chloride"));
    const int allRows = viewer->m_Model->rowCount();
    QVERIFY(allRows > 0);
    const int before = m_Service.service.receivedTextCount();
    // Method 3 (pressure transducer): a third of station 1's chloride results.
    viewer->cbMeasurementMethod->setCurrentIndex(viewer->cbMeasurementMethod->findData(QStringLiteral("3")));
    QCOMPARE(m_Data->m_WaterParameterChartOptions.m_ParameterID, QStringLiteral("3"));
    QVERIFY(m_Service.service.receivedTextCount() > before);
    const int methodRows = viewer->m_Model->rowCount();
    // Method 3 must give some rows but fewer than all methods together, every one showing
    // "Pressure transducer".
    QVERIFY(methodRows > 0 && methodRows < allRows);
    for (int row = 0; row < methodRows; ++row)
        QCOMPARE(viewer->m_Model->data(viewer->m_Model->index(row, QVSWQModel::MethodColumn)).toString(),
                 QStringLiteral("Pressure transducer"));
    // Choosing the method that is current already changes nothing.
    const int after = m_Service.service.receivedTextCount();
    // QComboBox emits no change when the index stays the same, so nothing is sent.
    viewer->cbMeasurementMethod->setCurrentIndex(viewer->cbMeasurementMethod->currentIndex());
    QCOMPARE(m_Service.service.receivedTextCount(), after);
}

void TestSWQViewer::onSwitch()
{
    // Stations 1 and 2 are selected and flow type 1 is drawn, so station 1 has both a quality and
    // a flow curve.
    for (SWStationData& station : m_Data->m_Stations)
        station.Selected = station.SWStationID == 1 || station.SWStationID == 2;
    m_Data->m_WaterParameterChartOptions.m_AuxCurve = 1;
    auto viewer = openViewer();
    chooseAnalyte(*viewer, QStringLiteral("Chloride"));
    QVERIFY(viewer->FindCurve(QStringLiteral("1"), true));
    QVERIFY(viewer->FindFlowCurve(QStringLiteral("1")));
    const int row = rowOf(*viewer, QStringLiteral("1"));
    // Setting the On cell to 0 marks the station as not shown and removes its curve; setting it to
    // 1 brings back both curves and makes the quality curve the zoomer's current one.
    viewer->m_ControlTable->item(row, XSWQViewerDialog::OnColumn)->setData(Qt::EditRole, 0);
    QCOMPARE(m_Data->m_Stations[QStringLiteral("1")].SWQShown, 0);
    QVERIFY(!viewer->FindCurve(QStringLiteral("1"), false));
    viewer->m_ControlTable->item(row, XSWQViewerDialog::OnColumn)->setData(Qt::EditRole, 1);
    XPlotCurve* quality = viewer->FindCurve(QStringLiteral("1"), true);
    QVERIFY(quality);
    QVERIFY(viewer->FindFlowCurve(QStringLiteral("1")));
    QCOMPARE(viewer->m_SWQPlot->m_Zoomer->m_CurrentCurve, quality);
}

void TestSWQViewer::removingWithDataDroppedFetchesAgain()
{
    auto viewer = openViewer();
    chooseAnalyte(*viewer, QStringLiteral("Chloride"));
    QVERIFY(m_Data->m_SWQDataCache.contains(QStringLiteral("2")));
    // Removing without dropping the data keeps the cache, so adding the station again draws it
    // without any text reaching the service.
    viewer->RemoveStation(QStringLiteral("2"), false);
    QVERIFY(m_Data->m_SWQDataCache.contains(QStringLiteral("2")));
    QVERIFY(!viewer->FindCurve(QStringLiteral("2"), false));
    int before = m_Service.service.receivedTextCount();
    QVERIFY(viewer->AddStation(QStringLiteral("2")));
    QCOMPARE(m_Service.service.receivedTextCount(), before);
    QVERIFY(viewer->FindCurve(QStringLiteral("2"), true));

    // Removing with the data dropped empties the cache, so adding the station again must fetch
    // from the service and cache the result.
    viewer->RemoveStation(QStringLiteral("2"), true);
    QVERIFY(!m_Data->m_SWQDataCache.contains(QStringLiteral("2")));
    before = m_Service.service.receivedTextCount();
    QVERIFY(viewer->AddStation(QStringLiteral("2")));
    QVERIFY(m_Service.service.receivedTextCount() > before);
    QVERIFY(m_Data->m_SWQDataCache.contains(QStringLiteral("2")));
}

void TestSWQViewer::seamNotifications()
{
    m_Data->m_Stations[QStringLiteral("4")].Selected = false;
    // The viewer is stored on the item so that the item's viewer set counts it and passes the
    // station layer's notifications to it.
    m_Item->m_SWQViewer = new XSWQViewerDialog(nullptr, m_Item, Qt::WindowFlags());
    XSWQViewerDialog* viewer = m_Item->m_SWQViewer;
    chooseAnalyte(*viewer, QStringLiteral("Chloride"));
    SWStationViewerSet* seam = m_Item->viewerSet();
    QCOMPARE(seam->openViewerCount(), 1);

    m_Data->m_Stations[QStringLiteral("4")].Selected = true;
    // Selecting station 4 adds it to the control table and to the analyte query.
    seam->oneSelected(QStringLiteral("4"), m_Data->m_Stations[QStringLiteral("4")]);
    QVERIFY(viewer->isStationIDInControlTable(QStringLiteral("4")));
    QVERIFY(viewer->analyteListSql().contains(QStringLiteral("VALUES('4')")));

    // Deselecting station 1 removes its row and its curve.
    seam->stationsDeselected({ QStringLiteral("1") });
    QVERIFY(!viewer->isStationIDInControlTable(QStringLiteral("1")));
    QVERIFY(!viewer->FindCurve(QStringLiteral("1"), false));

    // Picking station 3 fills the table; its leaving with both flags set empties the table and
    // label and drops its cached results.
    viewer->FeaturePicked(3, -1);
    QVERIFY(viewer->m_Model->rowCount() > 0);
    seam->stationsLeave({ QStringLiteral("3") }, true, true);
    QCOMPARE(viewer->m_Model->rowCount(), 0);
    QVERIFY(viewer->m_DataLabel->text().isEmpty());
    QVERIFY(!m_Data->m_SWQDataCache.contains(QStringLiteral("3")));

    // The legend change and Modify bring the list in line with the collection.
    m_Data->m_Stations[QStringLiteral("5")].Displayed = false;
    seam->synchronizeStations();
    QVERIFY(!viewer->isStationIDInControlTable(QStringLiteral("5")));

    // The folder's time period and a rename reach the viewer.
    m_Folder->setTimePeriod(0);
    // A rename reaches the viewer's window title.
    m_Item->RenameViewers(QStringLiteral("Gauges"));
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Surface Water Parameter Time Series [Gauges]"));
}

void TestSWQViewer::openingFromTheMenu()
{
    QStringList lines;
    QString tip;
    // The callback runs while the menu is open: it keeps the menu's lines and tooltip and triggers
    // the "Water Parameter" entry; mapFeatureMenu then opens the menu.
    MenuProbe::whileOpen([&](QMenu* menu) {
        lines = MenuProbe::describe(menu);
        if (QAction* entry = MenuProbe::findAction(menu, QStringLiteral("Water Parameter"))) {
            tip = entry->toolTip();
            entry->trigger();
        }
    });
    m_Item->mapFeatureMenu(QStringLiteral("1"));
    // The entry must appear three lines after "Time Series".
    const int at = lines.indexOf(QStringLiteral("Time Series"));
    QVERIFY2(at >= 0, qPrintable(lines.join('|')));
    QCOMPARE(lines.value(at + 3).trimmed(), QStringLiteral("Water Parameter"));
    QCOMPARE(tip, QStringLiteral("Display time-series of water quality data or\nchemical/physical parameters"));
    // A QPointer becomes null when the dialog is deleted, which the end of the test waits for.
    QPointer<XSWQViewerDialog> viewer = m_Item->m_SWQViewer;
    QVERIFY(viewer);
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Water Parameter Time Series [stations]"));
    // Asking again while a viewer is open reuses the same dialog.
    m_Item->DisplayWaterQuality();
    QCOMPARE(m_Item->m_SWQViewer.data(), viewer.data());
    // OK clears the item's pointer at once, but the dialog goes away later, so QTRY_VERIFY polls
    // until the QPointer is null.
    viewer->OK_Clicked();
    QVERIFY(!m_Item->m_SWQViewer);
    QTRY_VERIFY(viewer.isNull());
}

void TestSWQViewer::settings()
{
    {
        auto viewer = openViewer();
        viewer->resize(1000, 640);
        viewer->OK_Clicked();
    }
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(XDialogSettings::versionGroup(QStringLiteral("XSWQViewerDialogGeometry")));
    QCOMPARE(settings.value(QStringLiteral("width")).toInt(), 1000);
    // The stored header state carries version 4.
    QCOMPARE(settings.value(QStringLiteral("HeaderStateVersion")).toInt(), 4);
    QVERIFY(settings.contains(QStringLiteral("DataTableHorizontalHeaderState")));
    settings.endGroup();
    // A new viewer restores the saved width of 1000.
    auto again = openViewer();
    QCOMPARE(again->width(), 1000);
}

void TestSWQViewer::trackerText()
{
    auto viewer = openViewer();
    const double x = swqViewerMs(QDate(2010, 1, 2)) / 1000.0;
    const QString date = viewer->m_SWQPlot->axisScaleDraw(QwtPlot::xBottom)->label(x).text();
    // The tracker text is the bottom axis's date label for x, a comma and y with two decimals: 2.5
    // gives "2.50".
    QCOMPARE(viewer->m_SWQPlot->m_SWQZoomer->trackerTextF(QPointF(x, 2.5)).text(), date + QStringLiteral(", 2.50"));
    QCOMPARE(viewer->m_SWQPlot->objectName(), QStringLiteral("qwtPlot"));
}

void TestSWQViewer::zoomerClicks()
{
    // Stored on the item so its pick signal carries the picks; the window is shown and exposed
    // because the clicks need real widgets.
    m_Item->m_SWQViewer = new XSWQViewerDialog(nullptr, m_Item, Qt::WindowFlags());
    XSWQViewerDialog* viewer = m_Item->m_SWQViewer;
    chooseAnalyte(*viewer, QStringLiteral("Chloride"));
    viewer->resize(1000, 700);
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    QSignalSpy picks(m_Item, &XSWStationItem::FeaturePickedSignal);
    verifyZoomerClicks(viewer->m_SWQPlot, viewer->m_SWQPlot->m_SWQZoomer, m_Data->m_WaterParameterChartOptions, picks,
                       [viewer](const QString& id) { return viewer->isStationIDInControlTable(id); });
}

// Sets up a shown viewer with flows, a chart and a picked station's table and saves an image of
// it.
void TestSWQViewer::viewerScreenshot()
{
    m_Data->m_Stations[QStringLiteral("3")].Selected = false;
    m_Data->m_WaterParameterChartOptions.m_AuxCurve = 1;
    auto viewer = openViewer();
    viewer->setWindowTitle(XSWQViewerDialog::titleFor(m_Data->m_Name));
    viewer->resize(1100, 760);
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer.get()));
    chooseAnalyte(*viewer, QStringLiteral("Chloride"));
    // A station picked on the map but not selected: its black curves and its results.
    viewer->FeaturePicked(3, -1);
    // Switches to the second tab; setPlotSize resizes the plot and the test waits until it fills
    // the chart page to within 22 pixels before saving.
    viewer->m_TableTabs->m_TabWidget->setCurrentIndex(1);
    viewer->setPlotSize();
    QTRY_VERIFY(viewer->m_SWQPlot->width() >= viewer->m_ChartPage->width() - 22);
    QVERIFY(viewer->m_Model->rowCount() > 0);
    QVERIFY(viewer->m_ActiveCurve);
    saveScreenshot(viewer, QStringLiteral("swq-viewer.png"));
}

QTEST_MAIN(TestSWQViewer)
#include "tst_swqviewer.moc"
