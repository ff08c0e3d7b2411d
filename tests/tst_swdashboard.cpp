// The surface-water chart dashboard on a station collection served by the local data service: the
// saved layout and its restore, the synchronised x axes and aligned margins, the chart menu, the
// image of the stack, the station colours and the black curve of an unselected pick, flow types,
// dubious records and measurement methods, the add-chart dialogs, the control table, the data
// tables and exports, the wiring in the station layer, and a screenshot.
#include "support/MenuProbe.h"
#include "support/ModalAnswer.h"
#include "support/PromptRecorder.h"
#include "support/SqliteFile.h"
#include "support/StationTestService.h"
#include "support/Screenshot.h"

#include "app/GAppData.h"
#include "charts/TableViewDialog.h"
#include "charts/XChart.h"
#include "charts/XColorPicker.h"
#include "charts/XTableWidget.h"
#include "framework/XDialogSettings.h"
#include "framework/XFolder.h"
#include "layers/LayerFamilies.h"
#include "layers/dashboards/AddGroundwaterChart.h"
#include "layers/dashboards/AddSurfaceWaterChart.h"
#include "layers/dashboards/QuorvelSurfaceWaterCharts.h"
#include "layers/surfacewater/QVFlowModel.h"
#include "layers/surfacewater/QVSWQModel.h"
#include "layers/surfacewater/SWStationViewerSet.h"
#include "layers/surfacewater/XFlowReportDialog.h"
#include "layers/surfacewater/XSWQReportDialog.h"
#include "layers/surfacewater/XSWQViewerDialog.h"
#include "layers/surfacewater/XSWStationFolder.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "service/DBSWFlowData.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QTreeWidget>

#include <qcustomplot.h>

#include <cmath>
#include <memory>


namespace {

// Milliseconds since 1900-01-01 00:00 of a date at noon, as the records carry them.
double dashboardMs(const QDate& date)
{
    // Seconds between 1900-01-01 00:00 and noon of the date, times 1000. For example, 1900-01-02
    // gives 36 h, which is 129,600,000 ms. The charts show these keys as seconds since 1970.
    return QDateTime(QDate(1900, 1, 1), QTime(0, 0)).secsTo(QDateTime(date, QTime(12, 0))) * 1000.0;
}

// Returned as a raw pointer; heldFlows puts the records into the collection's flow cache.
FlowRecord* dashboardFlow(int id, int type, const QDate& date, double value, int dubious = 0)
{
    auto* record = new FlowRecord;
    record->FlowID = id;
    record->FlowTypeID = type;
    record->MeasurementDateTime = dashboardMs(date);
    record->FlowValue = value;
    record->IsDubious = dubious;
    return record;
}

QCPScatterStyle::ScatterShape shapeOf(QCPGraph* graph)
{
    return graph->scatterStyle().shape();
}

} // namespace

class TestSWDashboard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void firstDashboardStoresOneRecord();
    void layoutRestored();
    void xRangesInStepAndMarginsAligned();
    void chartMenuEnabling_data();
    void chartMenuEnabling();
    void moveAndRemove();
    void imageOfTheStack();
    void selectedColourAndBlackPick();
    void flowTypesAndDubiousBox();
    void measurementMethods();
    void addChartDialog();
    void groundwaterAddChartDialog();
    void addChartBelowFromTheMenu();
    void controlTableSwitchColourSymbol();
    void controlTableSortAndTurnOff();
    void rowChangesCoalesce();
    void dataTables_data();
    void dataTables();
    void exportsAndUsageLines_data();
    void exportsAndUsageLines();
    void wiringInTheStationLayer();
    void stationRemovedDuringAFlowFetch_data();
    void stationRemovedDuringAFlowFetch();
    void dashboardScreenshot();

private:
    std::unique_ptr<QuorvelSurfaceWaterCharts> openDashboard();
    DBSWFlowData* heldFlows(const QString& id, QList<FlowRecord*> records);
    void holdTypicalFlows();
    QStringList usageLines(const QString& method) const;
    XChart* chartNamed(QuorvelSurfaceWaterCharts& dashboard, const QString& name) const;
    int rowOf(QuorvelSurfaceWaterCharts& dashboard, const QString& id) const;

    // The local data service, started once for the whole run.
    StationTestService m_Service;
    // Stations loaded once in initTestCase. Each test's collection gets its own copy.
    QMap<QString, SWStationData> m_Loaded;
    QTreeWidget m_Tree;
    XFolder* m_Root = nullptr;
    XSWStationFolder* m_Folder = nullptr;
    // Recreated in every init and deleted in every cleanup.
    XSWStationItem* m_Item = nullptr;
    ZSWStationData* m_Data = nullptr;
    // Recreated for each test, so recorded prompts and queued answers start empty.
    std::unique_ptr<PromptRecorder> m_Prompts;
};

void TestSWDashboard::initTestCase()
{
    // The items open their viewers and reports through the factories the families register.
    registerLayerFamilies();
    QString error;
    // If the service cannot start, the test run fails with its error text.
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    m_Service.fillLookupLists();
    m_Service.fillStationLists();
    GAppData& app = *m_Service.app;
    // Measurement method ids 0, 1 and 3, where 0 stands for all methods and is listed first in the
    // chart's method box.
    WellTestService::fillList(app.m_MeasurementMethodList, { "0", "1", "3" }, { "All", "Method one", "Method three" });
    WellTestService::fillList(app.m_DBAnalyteList, { "9", "49" }, { "Carbonate", "Chloride" });
    WellTestService::fillList(app.m_DBWQUnitList2, { "1" }, { "mg/L" });
    // Both analytes map to unit 1 (mg/L), which gives the quality chart the axis label "Chloride
    // [mg/L]".
    app.m_DBAnalyteUnitList.m_NameToID = { { "Chloride", "1" }, { "Carbonate", "1" } };
    // One chloride result of station 2 without a value.
    QVERIFY(SqliteFile::exec(m_Service.service.databaseFile(QStringLiteral("DemoValley")),
        QStringLiteral("update SWSampleResult set ConvertedResultValue = -999999 where ID = (select min(sr.ID) "
                       "from SWSampleResult sr join SWSample s on sr.SWSampleID = s.ID where s.SWStationID = 2 "
                       "and sr.AnalyteID = 49 and sr.IsDubious = 0)")));
    ZSWStationData loader;
    // The five stations come from the service's demo valley database.
    QVERIFY(loader.LoadStations({ "1", "2", "3", "4", "5" }));
    m_Loaded = loader.m_Stations;
    QCOMPARE(m_Loaded.size(), 5);
    int colour = 0;
    for (SWStationData& station : m_Loaded) {
        // Hues 0, 40, 80, 120 and 160 give each station a distinct colour.
        station.DashboardColor = QColor::fromHsv(40 * colour++, 255, 200);
        // Stored in the display units of unit system 1: factors of 1.
        station.FlowUnitID = 16;
        station.EffluentUnitID = 19;
    }
    m_Root = new XFolder(&m_Tree, QStringLiteral("Layers"));
    m_Folder = new XSWStationFolder(m_Root, QStringLiteral("Stations"));
}

void TestSWDashboard::init()
{
    // By default both rights 14 and 21 are granted. dataTables and wiringInTheStationLayer sign in
    // again with fewer rights.
    m_Service.signIn({ 14, 21 });
    // Clears saved dialog geometry and header states, so nothing one test saved is restored in the
    // next.
    QSettings(XDialogSettings::fileName(), QSettings::IniFormat).clear();
    m_Prompts = std::make_unique<PromptRecorder>();
    // No application-wide pick carries over between tests.
    m_Service.app->m_SelectedFeatureID.clear();
    m_Item = new XSWStationItem(m_Folder, nullptr, QStringLiteral("stations"));
    m_Data = new ZSWStationData;
    m_Data->m_Name = QStringLiteral("stations");
    m_Data->m_LabelContent = 1;
    // The item and the data point to each other, and the item uses the same data as its collection
    // data.
    m_Item->m_CollectionData = m_Data;
    m_Item->m_Data = m_Data;
    m_Data->m_Item = m_Item;
    // A copy, so a test's edits never reach m_Loaded.
    m_Data->m_Stations = m_Loaded;
    for (SWStationData& station : m_Data->m_Stations)
        station.Selected = station.Displayed = true;
    m_Data->m_Stations[QStringLiteral("4")].Selected = false;
    m_Data->m_Stations[QStringLiteral("5")].Selected = false;
    // Keys in map order: "1" to "5".
    m_Data->m_StationIDs = m_Data->m_Stations.keys();
}

void TestSWDashboard::cleanup()
{
    delete m_Item;
    m_Item = nullptr;
    // Only cleared here, so no later test can reach the previous test's data through it.
    m_Data = nullptr;
    m_Prompts.reset();
}

void TestSWDashboard::cleanupTestCase()
{
    // Releases the service's application data at the end of the run.
    m_Service.app.reset();
}

std::unique_ptr<QuorvelSurfaceWaterCharts> TestSWDashboard::openDashboard()
{
    // No parent. The returned unique_ptr deletes the dashboard when the test's variable goes out
    // of scope.
    auto dashboard = std::make_unique<QuorvelSurfaceWaterCharts>(nullptr, m_Item, Qt::WindowFlags());
    // The item's seam reaches the dashboard as one it opened itself.
    m_Item->m_Charts = dashboard.get();
    dashboard->show();
    // The dashboard is shown before initialize runs, in every test that opens one.
    dashboard->initialize();
    return dashboard;
}

DBSWFlowData* TestSWDashboard::heldFlows(const QString& id, QList<FlowRecord*> records)
{
    // The station id as a number plus flow unit 16 and effluent unit 19, the same ids the stations
    // carry.
    auto* data = new DBSWFlowData(id.toInt(), 16, 19);
    data->m_Records = records;
    // Any earlier entry for the station is deleted before the new one goes in.
    // stationRemovedDuringAFlowFetch relies on this when it replaces station 1's typical flows.
    delete m_Data->m_FlowDataCache.take(id);
    m_Data->m_FlowDataCache.insert(id, data);
    return data;
}

// Stations 1 to 5 with stream flows of 2010 to 2012 and effluent flows of 2011; the flows of
// station 3 reach 0.
void TestSWDashboard::holdTypicalFlows()
{
    for (int station = 1; station <= 5; ++station) {
        const QString id = QString::number(station);
        QList<FlowRecord*> flows;
        for (int month = 0; month < 36; ++month) {
            // Values are 10 × station + month. For example, station 2 in month 0 gives 20, and
            // station 3's last value is 30 + 35 = 65. Month 5 of station 3 is 0, which rules out a
            // logarithmic discharge axis.
            const double value = station == 3 && month == 5 ? 0.0 : 10.0 * station + month;
            // Stream flows (type 1) run monthly from 2010-01-15 to 2012-12-15. Only month 7 is
            // dubious, so 35 of the 36 are normally drawn.
            flows << dashboardFlow(station * 1000 + month, 1, QDate(2010, 1, 15).addMonths(month), value,
                month == 7 ? 1 : 0);
        }
        for (int month = 0; month < 12; ++month)
            flows << dashboardFlow(station * 1000 + 100 + month, 2, QDate(2011, 1, 10).addMonths(month), 2.0 + month);
        heldFlows(id, flows);
    }
}

QStringList TestSWDashboard::usageLines(const QString& method) const
{
    // Counts log lines that end with the given text; the LIKE pattern matches any prefix.
    return SqliteFile::rows(m_Service.service.databaseFile(QStringLiteral("Quorvel")),
        QStringLiteral("select LogMessage from RunTimeLog where LogMessage like '%") + method + QStringLiteral("'"));
}

XChart* TestSWDashboard::chartNamed(QuorvelSurfaceWaterCharts& dashboard, const QString& name) const
{
    // Finds a chart by object name and gives nullptr when none has it.
    for (XChart* chart : qAsConst(dashboard.m_ChartList)) {
        if (chart->objectName() == name)
            return chart;
    }
    return nullptr;
}

int TestSWDashboard::rowOf(QuorvelSurfaceWaterCharts& dashboard, const QString& id) const
{
    // Returns -1 when the station has no row in the control table.
    for (int row = 0; row < dashboard.m_ControlTable->rowCount(); ++row) {
        if (dashboard.FeatureIDAtRow(row) == id)
            return row;
    }
    return -1;
}

void TestSWDashboard::firstDashboardStoresOneRecord()
{
    holdTypicalFlows();
    {
        auto dashboard = openDashboard();
        // With no stored layout, the dashboard opens a single discharge chart.
        QCOMPARE(dashboard->m_ChartList.size(), 1);
        XChart* chart = dashboard->m_ChartList.first();
        QCOMPARE(chart->objectName(), QStringLiteral("DischargeChart"));
        QCOMPARE(int(chart->m_Type), int(XEnum::ctSWF));
        // The three selected and displayed stations are drawn; the rows go to the top one by one.
        QCOMPARE(chart->GetGraphMap().keys(), QStringList({ "1", "2", "3" }));
        // Rows are inserted at the top in key order, so station 3, inserted last, ends up first.
        QCOMPARE(dashboard->FeatureIDAtRow(0), QStringLiteral("3"));
        QCOMPARE(chart->m_Plot->yAxis->label(), QStringLiteral("Stream Flow Rate [cfs]"));
        QVERIFY(chart->m_XRangeFitted && chart->m_YRangeFitted);
        QSignalSpy closed(dashboard.get(), &XChartDashboard::dialogClosed);
        // Accepting emits dialogClosed once and writes the layout into the collection, which is
        // checked after the dashboard has been destroyed.
        dashboard->accept();
        QCOMPARE(closed.count(), 1);
    }
    QCOMPARE(m_Data->m_ChartLayout.size(), 1);
    const ComboChart& record = m_Data->m_ChartLayout.first();
    QCOMPARE(record.m_Name, QStringLiteral("DischargeChart"));
    QCOMPARE(record.m_ChartType, int(XEnum::ctSWF));
    QCOMPARE(record.m_Version, 2);
    QVERIFY(record.m_HasTableGeometry);
    // The records store milliseconds since 1900, but the layout stores chart keys in seconds since
    // 1970. One second either way allows for rounding.
    QVERIFY(record.m_XMax > record.m_XMin);
    // The x range spans the stream flows of 2010 to 2012 in seconds since 1970.
    QVERIFY(record.m_XMin <= QDateTime(QDate(2010, 1, 15), QTime(12, 0)).toSecsSinceEpoch() + 1);
    QVERIFY(record.m_XMax >= QDateTime(QDate(2012, 12, 15), QTime(12, 0)).toSecsSinceEpoch() - 1);
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    // The settings live under a versioned group of the dashboard's dialog name.
    settings.beginGroup(XDialogSettings::versionGroup(QStringLiteral("Dialogs/QuorvelSurfaceWaterCharts")));
    QCOMPARE(settings.value(QStringLiteral("HeaderStateVersion")).toInt(), 4);
    QVERIFY(settings.contains(QStringLiteral("geometry")));
    QVERIFY(settings.contains(QStringLiteral("ControlTableHorizontalHeaderState")));
}

void TestSWDashboard::layoutRestored()
{
    holdTypicalFlows();
    // Both bounds are local midnights, as seconds since 1970.
    const double x0 = QDateTime(QDate(2011, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
    const double x1 = QDateTime(QDate(2011, 6, 1), QTime(0, 0)).toSecsSinceEpoch();
    ComboChart effluent;
    effluent.m_ChartType = XEnum::ctEffluent;
    effluent.m_Height = 100;
    effluent.m_XMin = x0;
    effluent.m_XMax = x1;
    effluent.m_YMin = 1.0;
    effluent.m_YMax = 20.0;
    effluent.m_YScaleType = 1;      // effluent flows are all above 0: stays logarithmic
    effluent.m_XScaleType = 1;      // the x axis is linear whatever the record says
    effluent.m_LegendVisible = true;
    ComboChart unknown;
    // A groundwater chart type, which a surface water dashboard does not restore.
    unknown.m_ChartType = XEnum::ctWellEfficiency;
    ComboChart discharge;
    discharge.m_ChartType = XEnum::ctSWF;
    discharge.m_Height = 300;
    discharge.m_XMin = x0;
    discharge.m_XMax = x1;
    discharge.m_YScaleType = 1;     // station 3 reaches 0: comes back linear
    ComboChart quality;
    quality.m_ChartType = XEnum::ctSWQ;
    quality.m_Parameter = QStringLiteral("49");
    quality.m_MeasurementMethodID = 3;
    quality.m_XMin = x0;
    quality.m_XMax = x1;
    m_Data->m_ChartLayout = { effluent, unknown, discharge, quality };
    {
        // Geometry of a 300 × 200 widget, saved as the effluent chart's table geometry.
        QWidget probe;
        probe.setGeometry(40, 50, 300, 200);
        effluent.m_TableGeometry = probe.saveGeometry();
    }
    // The layout already holds a copy of the effluent record taken earlier, so the geometry is
    // written into that stored copy.
    m_Data->m_ChartLayout[0].m_HasTableGeometry = true;
    m_Data->m_ChartLayout[0].m_TableGeometry = effluent.m_TableGeometry;

    auto dashboard = openDashboard();
    QCOMPARE(dashboard->m_ChartList.size(), 3);
    QStringList order;
    for (int i = 0; i < dashboard->m_ChartSplitter->count(); ++i)
        order << dashboard->m_ChartSplitter->widget(i)->objectName();
    // The order follows the records, without the unknown one.
    QCOMPARE(order, QStringList({ "EffluentChart", "DischargeChart", "SWQChart" }));
    const QList<int> sizes = dashboard->m_ChartSplitter->sizes();
    // Heights of 100 and 300 are restored as splitter sizes, with discharge more than twice the
    // effluent chart.
    QVERIFY2(sizes.at(1) > 2 * sizes.at(0), qPrintable(QString::number(sizes.at(0)) + " " + QString::number(sizes.at(1))));

    XChart* effluentChart = chartNamed(*dashboard, QStringLiteral("EffluentChart"));
    XChart* dischargeChart = chartNamed(*dashboard, QStringLiteral("DischargeChart"));
    XChart* qualityChart = chartNamed(*dashboard, QStringLiteral("SWQChart"));
    QCOMPARE(effluentChart->m_Plot->xAxis->range().lower, x0);
    QCOMPARE(effluentChart->m_Plot->xAxis->range().upper, x1);
    QCOMPARE(effluentChart->m_Plot->yAxis->range().lower, 1.0);
    QCOMPARE(effluentChart->m_Plot->yAxis->scaleType(), QCPAxis::stLogarithmic);
    QCOMPARE(effluentChart->m_Plot->xAxis->scaleType(), QCPAxis::stLinear);
    QVERIFY(effluentChart->m_Plot->legend->visible());
    // The data table gets the saved 300 × 200 size back.
    QCOMPARE(effluentChart->m_DataTable->geometry().size(), QSize(300, 200));
    QCOMPARE(dischargeChart->m_Plot->yAxis->scaleType(), QCPAxis::stLinear);
    QVERIFY(!dischargeChart->m_Plot->legend->visible());
    QCOMPARE(qualityChart->GetParameter(), QStringLiteral("49"));
    QCOMPARE(qualityChart->GetMeasurementMethodID(), QStringLiteral("3"));
    // The quality axis label is the analyte name with its unit.
    QCOMPARE(qualityChart->m_Plot->yAxis->label(), QStringLiteral("Chloride [mg/L]"));
    // Restored ranges are fitted: the curves drawn afterwards keep them.
    QCOMPARE(dischargeChart->m_Plot->xAxis->range().lower, x0);

    // Captured again: the unknown record is gone, and the x scale is written as it is now.
    dashboard->updateSettings();
    QCOMPARE(m_Data->m_ChartLayout.size(), 3);
    // The x scale is written as 0 (linear) even though the record read had 1.
    QCOMPARE(m_Data->m_ChartLayout.at(0).m_XScaleType, 0);
    QCOMPARE(m_Data->m_ChartLayout.at(0).m_YScaleType, 1);
    // Record 1 is now the discharge chart; its y axis came back linear and is stored as 0.
    QCOMPARE(m_Data->m_ChartLayout.at(1).m_YScaleType, 0);
    QCOMPARE(m_Data->m_ChartLayout.at(2).m_MeasurementMethodID, 3);
    QCOMPARE(m_Data->m_ChartLayout.at(2).m_Parameter, QStringLiteral("49"));
}

void TestSWDashboard::xRangesInStepAndMarginsAligned()
{
    holdTypicalFlows();
    auto dashboard = openDashboard();
    XChart* discharge = dashboard->m_ChartList.first();
    // The quality chart is inserted below the discharge chart.
    XChart* quality = dashboard->InsertSWQChart(1, QStringLiteral("49"));
    discharge->SetXRange(1.0e9, 1.1e9);
    // Setting the range on one chart moves the other's range to match.
    QCOMPARE(quality->m_Plot->xAxis->range().lower, 1.0e9);
    quality->SetXRange(1.2e9, 1.3e9);
    QCOMPARE(discharge->m_Plot->xAxis->range().upper, 1.3e9);
    // A chart added later follows, and moves the others.
    XChart* effluent = dashboard->InsertEffluentChart(0);
    discharge->SetXRange(1.25e9, 1.35e9);
    QCOMPARE(effluent->m_Plot->xAxis->range().lower, 1.25e9);
    effluent->SetXRange(1.0e9, 1.4e9);
    QCOMPARE(quality->m_Plot->xAxis->range().upper, 1.4e9);
    QCOMPARE(discharge->m_Plot->xAxis->range().upper, 1.4e9);

    // Wide tick labels on one chart move every left margin with it.
    effluent->SetYRange(1.0e6, 9.9e6);
    // The effluent chart's left margin becomes the reference for every chart.
    const int left = effluent->m_Plot->axisRect()->margins().left();
    for (XChart* chart : qAsConst(dashboard->m_ChartList))
        QCOMPARE(chart->m_Plot->axisRect()->margins().left(), left);
    // The margin is wider than the font's point size, so the long labels did widen it.
    QVERIFY(left > discharge->m_Plot->yAxis->tickLabelFont().pointSize());
    effluent->SetYRange(0.0, 1.0);
    const int narrower = effluent->m_Plot->axisRect()->margins().left();
    // Short labels narrow every margin again, not only the effluent chart's.
    QVERIFY(narrower < left);
    for (XChart* chart : qAsConst(dashboard->m_ChartList))
        QCOMPARE(chart->m_Plot->axisRect()->margins().left(), narrower);
}

void TestSWDashboard::chartMenuEnabling_data()
{
    QTest::addColumn<int>("charts");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("remove");
    // The only chart can neither move nor be removed.
    QTest::newRow("one chart") << 1 << 0 << false << false << false;
    QTest::newRow("top of three") << 3 << 0 << false << true << true;
    QTest::newRow("middle of three") << 3 << 1 << true << true << true;
    QTest::newRow("bottom of three") << 3 << 2 << true << false << true;
}

void TestSWDashboard::chartMenuEnabling()
{
    QFETCH(int, charts);
    QFETCH(int, position);
    QFETCH(bool, up);
    QFETCH(bool, down);
    QFETCH(bool, remove);
    holdTypicalFlows();
    auto dashboard = openDashboard();
    // The three charts stack as discharge (0), effluent (1) and quality (2).
    if (charts == 3) {
        dashboard->InsertEffluentChart(1);
        dashboard->InsertSWQChart(2, QStringLiteral("49"));
    }
    auto* chart = qobject_cast<XChart*>(dashboard->m_ChartSplitter->widget(position));
    // Emitting the plot's signal opens the chart menu as a right click would, and makes that chart
    // current.
    emit chart->m_Plot->customContextMenuRequested(QPoint(20, 20));
    QCOMPARE(dashboard->m_CurrentChart, chart);
    QMenu* menu = nullptr;
    // The menu is found as the visible QMenu among the dashboard's children.
    for (QMenu* candidate : dashboard->findChildren<QMenu*>()) {
        if (candidate->isVisible())
            menu = candidate;
    }
    QVERIFY(menu);
    const QStringList lines = MenuProbe::describe(menu);
    QCOMPARE(MenuProbe::findAction(menu, QStringLiteral("Move Chart Up"))->isEnabled(), up);
    QCOMPARE(MenuProbe::findAction(menu, QStringLiteral("Move Chart Down"))->isEnabled(), down);
    QCOMPARE(MenuProbe::findAction(menu, QStringLiteral("Remove Chart"))->isEnabled(), remove);
    QVERIFY(MenuProbe::findAction(menu, QStringLiteral("Show Legend")));
    // Logarithmic scale only for data above 0: the stream flows of station 3 reach 0, the
    // effluent flows do not.
    const bool positive = chart->objectName() == QLatin1String("EffluentChart")
        || chart->objectName() == QLatin1String("SWQChart");
    QCOMPARE(MenuProbe::findAction(menu, QStringLiteral("Use Logarithmic Scale")) != nullptr,
        positive && chart->GetDataBounds().bottom() > 0.0);
    // "Display Data" is the first entry.
    QVERIFY2(lines.first().contains(QStringLiteral("Display Data")), qPrintable(lines.join('|')));
    menu->close();
    if (positive && chart->GetDataBounds().bottom() > 0.0) {
        // After switching to logarithmic, the menu offers the way back, and switching to linear
        // restores it.
        dashboard->LogScale();
        QCOMPARE(chart->m_Plot->yAxis->scaleType(), QCPAxis::stLogarithmic);
        emit chart->m_Plot->customContextMenuRequested(QPoint(20, 20));
        QMenu* again = nullptr;
        for (QMenu* candidate : dashboard->findChildren<QMenu*>()) {
            if (candidate->isVisible())
                again = candidate;
        }
        QVERIFY(again && MenuProbe::findAction(again, QStringLiteral("Use Linear Scale")));
        again->close();
        dashboard->LinearScale();
        QCOMPARE(chart->m_Plot->yAxis->scaleType(), QCPAxis::stLinear);
    }
}

void TestSWDashboard::moveAndRemove()
{
    holdTypicalFlows();
    auto dashboard = openDashboard();
    // The effluent chart goes below the discharge chart.
    XChart* effluent = dashboard->InsertEffluentChart(1);
    dashboard->m_CurrentChart = effluent;
    dashboard->MoveChartUp();
    QCOMPARE(dashboard->m_ChartSplitter->indexOf(effluent), 0);
    // At the top, moving up again leaves it in place.
    dashboard->MoveChartUp();
    QCOMPARE(dashboard->m_ChartSplitter->indexOf(effluent), 0);
    dashboard->MoveChartDown();
    QCOMPARE(dashboard->m_ChartSplitter->indexOf(effluent), 1);
    dashboard->updateSettings();
    QCOMPARE(m_Data->m_ChartLayout.at(1).m_Name, QStringLiteral("EffluentChart"));
    dashboard->ShowLegend();
    QVERIFY(effluent->m_Plot->legend->visible());
    // ShowLegend updates the stored record itself; no second updateSettings call is needed.
    QVERIFY(m_Data->m_ChartLayout.at(1).m_LegendVisible);
    dashboard->RemoveCurrentChart();
    QCOMPARE(dashboard->m_ChartList.size(), 1);
    // Removing the current chart also clears the current chart.
    QVERIFY(!dashboard->m_CurrentChart);
    // Without a current chart the menu's actions do nothing.
    dashboard->RemoveCurrentChart();
    dashboard->ZoomOut();
    dashboard->ShowLegend();
    QCOMPARE(dashboard->m_ChartList.size(), 1);
}

void TestSWDashboard::imageOfTheStack()
{
    holdTypicalFlows();
    auto dashboard = openDashboard();
    dashboard->InsertEffluentChart(1);
    dashboard->InsertSWQChart(2, QStringLiteral("49"));
    // The middle chart is collapsed to height 0.
    dashboard->m_ChartSplitter->setSizes({ 200, 0, 150 });
    // Lets the splitter apply the sizes before they are read.
    QCoreApplication::processEvents();
    const QList<int> sizes = dashboard->m_ChartSplitter->sizes();
    QCOMPARE(sizes.at(1), 0);
    // The image is 2000 wide. Each visible plot is scaled to that width and stacked with 10 pixels
    // above each, plus 10 at the top. For example, a 500 × 250 plot adds 1000 + 10. The collapsed
    // chart adds nothing.
    int expected = 10;
    for (int i : { 0, 2 }) {
        auto* chart = qobject_cast<XChart*>(dashboard->m_ChartSplitter->widget(i));
        QVERIFY(chart->m_Plot->width() > 0);
        expected += int(double(chart->m_Plot->height()) * 2000 / chart->m_Plot->width()) + 10;
    }
    const QPixmap image = dashboard->RenderCharts();
    QCOMPARE(image.width(), 2000);
    QCOMPARE(image.height(), expected);
    // White above the first chart, something drawn below it.
    const QImage pixels = image.toImage();
    // Row 5 falls inside the top 10-pixel band.
    QCOMPARE(pixels.pixelColor(1000, 5), QColor(Qt::white));
}

void TestSWDashboard::selectedColourAndBlackPick()
{
    holdTypicalFlows();
    auto dashboard = openDashboard();
    XChart* chart = dashboard->m_ChartList.first();
    // A selected station is drawn in its dashboard colour.
    QCOMPARE(chart->GetGraph(QStringLiteral("2"))->pen().color(), m_Data->m_Stations.value(QStringLiteral("2")).DashboardColor);
    // Unselected station 4 has no curve.
    QVERIFY(!chart->GetGraph(QStringLiteral("4")));
    // Station 4 is not selected: picked, it is drawn black as the transient curve.
    m_Item->FeaturePicked(QStringLiteral("4"), -1);
    QCPGraph* black = chart->GetGraph(QStringLiteral("4"));
    QVERIFY(black);
    QCOMPARE(black->pen().color(), QColor(Qt::black));
    // The black curve becomes the chart's current graph, and the pick becomes the dashboard's
    // current feature.
    QCOMPARE(chart->m_CurrentGraph, black);
    QCOMPARE(dashboard->m_CurrentFeatureID, QStringLiteral("4"));
    // Picking another unselected station replaces it.
    m_Item->FeaturePicked(QStringLiteral("5"), -1);
    QVERIFY(!chart->GetGraph(QStringLiteral("4")));
    QCOMPARE(chart->GetGraph(QStringLiteral("5"))->pen().color(), QColor(Qt::black));
    // Selected on the map, station 5 gets its own colour in place of the black curve.
    m_Data->m_Stations[QStringLiteral("5")].Selected = true;
    // Selecting through the viewer set moves station 5's row to the top.
    m_Item->viewerSet()->oneSelected(QStringLiteral("5"), m_Data->m_Stations.value(QStringLiteral("5")));
    QCOMPARE(rowOf(*dashboard, QStringLiteral("5")), 0);
    QCOMPARE(chart->GetGraph(QStringLiteral("5"))->pen().color(), m_Data->m_Stations.value(QStringLiteral("5")).DashboardColor);
    // With the black curve gone, no graph is current any more.
    QVERIFY(!chart->m_CurrentGraph);
    // A pick of another layer's feature (not in the collection) changes nothing.
    dashboard->StationPickedSlot(999);
    QCOMPARE(dashboard->m_CurrentFeatureID, QStringLiteral("5"));
}

void TestSWDashboard::flowTypesAndDubiousBox()
{
    holdTypicalFlows();
    // An empty layout gives the default single discharge chart.
    m_Data->m_ChartLayout.clear();
    auto dashboard = openDashboard();
    XChart* discharge = dashboard->m_ChartList.first();
    XChart* effluent = dashboard->InsertEffluentChart(1);
    XChart* quality = dashboard->InsertSWQChart(2, QStringLiteral("49"));
    // 36 stream flows of which one is dubious; 12 effluent flows.
    QCOMPARE(discharge->GetGraph(QStringLiteral("1"))->dataCount(), 35);
    QCOMPARE(effluent->GetGraph(QStringLiteral("1"))->dataCount(), 12);
    QCOMPARE(effluent->m_Plot->yAxis->label(), QStringLiteral("Effluent Flow Rate [MGD]"));
    // Station 2's first stream flow is 10 × 2 + 0.
    QCOMPARE(discharge->GetGraph(QStringLiteral("2"))->data()->at(0)->value, 20.0);
    const int qualityBefore = quality->GetGraph(QStringLiteral("1"))->dataCount();
    // The check box stores the choice in the collection and redraws every chart.
    dashboard->cbShowDubiousData->setChecked(true);
    QVERIFY(m_Data->m_ChartShowDubiousData);
    QCOMPARE(discharge->GetGraph(QStringLiteral("1"))->dataCount(), 36);
    // No effluent flow is dubious, so its count does not change.
    QCOMPARE(effluent->GetGraph(QStringLiteral("1"))->dataCount(), 12);
    // Station 1 has three dubious chloride results.
    QCOMPARE(quality->GetGraph(QStringLiteral("1"))->dataCount(), qualityBefore + 3);
    dashboard->cbShowDubiousData->setChecked(false);
    QVERIFY(!m_Data->m_ChartShowDubiousData);
    QCOMPARE(discharge->GetGraph(QStringLiteral("1"))->dataCount(), 35);
    // The x axis counts seconds since 1970.
    const double first = discharge->GetGraph(QStringLiteral("1"))->data()->at(0)->key;
    // The chart key is the record's date converted from milliseconds since 1900 to seconds since
    // 1970.
    QCOMPARE(first, double(QDateTime(QDate(2010, 1, 15), QTime(12, 0)).toSecsSinceEpoch()));
}

void TestSWDashboard::measurementMethods()
{
    holdTypicalFlows();
    auto dashboard = openDashboard();
    XChart* quality = dashboard->InsertSWQChart(1, QStringLiteral("49"));
    QCOMPARE(quality->cbMeasurementMethod->itemText(0), QStringLiteral("All"));
    QCOMPARE(quality->GetMeasurementMethodID(), QStringLiteral("0"));
    // Points for station 1 and chloride under method "0" (all) and under method "3".
    const QList<ZPoint2D> all = dashboard->SWQPoints(QStringLiteral("1"), QStringLiteral("49"), QStringLiteral("0"));
    const QList<ZPoint2D> third = dashboard->SWQPoints(QStringLiteral("1"), QStringLiteral("49"), QStringLiteral("3"));
    QVERIFY(!third.isEmpty());
    // Method 3 gives a real subset of all results.
    QVERIFY(third.size() < all.size());
    QCOMPARE(quality->GetGraph(QStringLiteral("1"))->dataCount(), all.size());
    // Choosing method 3 in the box redraws the curve with only that method's points.
    quality->cbMeasurementMethod->setCurrentIndex(quality->cbMeasurementMethod->findData(QStringLiteral("3")));
    QCOMPARE(quality->GetGraph(QStringLiteral("1"))->dataCount(), third.size());
    // Station 2 measured chloride with method 1 only: no curve for method 3.
    QVERIFY(!quality->GetGraph(QStringLiteral("2")));
    // A result without a value is drawn at 0.
    const QList<ZPoint2D> station2 = dashboard->SWQPoints(QStringLiteral("2"), QStringLiteral("49"), QStringLiteral("0"));
    // Exactly one point at 0: the result whose value initTestCase replaced.
    int zeros = 0;
    for (const ZPoint2D& point : station2)
        zeros += point.y == 0.0 ? 1 : 0;
    QCOMPARE(zeros, 1);
}

void TestSWDashboard::addChartDialog()
{
    // The application's pick of station 1 is listed again at the end of the SQL prefix.
    m_Service.app->m_SelectedFeatureID = QStringLiteral("1");
    holdTypicalFlows();
    auto dashboard = openDashboard();
    // The current station is listed again; a pick of another layer never reaches the SQL.
    const QString prefix = dashboard->addChartSqlPrefix();
    QCOMPARE(prefix, QStringLiteral("DECLARE @t table (StationID int) "
                                    " INSERT INTO @t (StationID) VALUES('1') "
                                    " INSERT INTO @t (StationID) VALUES('2') "
                                    " INSERT INTO @t (StationID) VALUES('3') "
                                    " INSERT INTO @t (StationID) VALUES('1') "));
    // A feature id carrying SQL text does not reach the prefix.
    dashboard->m_CurrentFeatureID = QStringLiteral("1'); DROP TABLE Analyte; --");
    QVERIFY(!dashboard->addChartSqlPrefix().contains(QStringLiteral("DROP")));
    dashboard->m_CurrentFeatureID = QStringLiteral("1");

    QSize closedSize;
    {
        AddSurfaceWaterChart dialog(nullptr, prefix);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Chart"));
        // Three chart types. The analyte box is enabled only for the third, water quality.
        QCOMPARE(dialog.cbChartType->count(), 3);
        // The item text has a trailing space.
        QCOMPARE(dialog.cbChartType->itemText(1), QStringLiteral("Effluent "));
        QVERIFY(!dialog.cbAnalyte->isEnabled());
        QVERIFY(!dialog.labelAnalyte->isEnabled());
        QCOMPARE(dialog.GetChartType(), int(XEnum::ctSWF));
        dialog.cbChartType->setCurrentIndex(2);
        QVERIFY(dialog.cbAnalyte->isEnabled());
        QCOMPARE(dialog.GetChartType(), int(XEnum::ctSWQ));
        // The analyte query is the prefix followed by a select joined through the @t table.
        const QString sql = prefix
            + QStringLiteral(" SELECT a.AnalyteId, a.Name FROM  Analyte AS a "
                             " INNER JOIN SWSampleResult AS sr ON a.AnalyteId = sr.AnalyteId "
                             " INNER JOIN [SWSample] AS s  ON sr.SWSampleId = s.ID "
                             " INNER JOIN @t ON [@t].StationID = s.SWStationID "
                             " group by a.AnalyteId, a.Name ORDER BY a.Name");
        QCOMPARE(dialog.m_AnalyteList.m_SQL, sql);
        // The service received exactly this SQL through GetMappedList2GZip.
        QVERIFY(m_Service.service.operationsReceiving(sql).contains(QStringLiteral("GetMappedList2GZip")));
        // Station 1 listed twice still gives each analyte once, in name order.
        QStringList names;
        for (int i = 0; i < dialog.cbAnalyte->count(); ++i)
            names << dialog.cbAnalyte->itemText(i);
        // removeDuplicates returns how many it removed. Zero means the group by gave station 1's
        // analytes once, even though it was listed twice.
        QCOMPARE(names.removeDuplicates(), 0);
        // Fifteen analytes from the demo database, starting with "Alkalinity".
        QCOMPARE(names.size(), 15);
        QCOMPARE(names.first(), QStringLiteral("Alkalinity"));
        dialog.cbAnalyte->setCurrentIndex(dialog.cbAnalyte->findText(QStringLiteral("Chloride")));
        QCOMPARE(dialog.GetAnalyteID(), QStringLiteral("49"));
        // The size at close is saved, and a new dialog opens with it.
        dialog.resize(620, 330);
        dialog.close();
        closedSize = dialog.size();
    }
    AddSurfaceWaterChart again(nullptr, prefix);
    QCOMPARE(again.size(), closedSize);
    // No listed station has results: the analyte list stays empty, and so does the id.
    AddSurfaceWaterChart empty(nullptr, QStringLiteral("DECLARE @t table (StationID int) "));
    QCOMPARE(empty.cbAnalyte->count(), 0);
    QCOMPARE(empty.GetAnalyteID(), QString());
}

void TestSWDashboard::groundwaterAddChartDialog()
{
    // Well 3 is listed twice.
    const QString prefix = QStringLiteral("DECLARE @t table (WellId int) "
                                          " INSERT INTO @t (WellId) VALUES('3') "
                                          " INSERT INTO @t (WellId) VALUES('6') "
                                          " INSERT INTO @t (WellId) VALUES('3') ");
    AddGroundwaterChart dialog(nullptr, prefix);
    QCOMPARE(dialog.objectName(), QStringLiteral("AddGroundwaterChart"));
    QVERIFY(!dialog.cbAnalyte->isEnabled());
    QVERIFY(!dialog.cbInterval->isEnabled());
    // The interval defaults to index 2, "Quarterly", but stays disabled until the third chart type
    // is chosen.
    QCOMPARE(dialog.cbInterval->currentIndex(), 2);
    QCOMPARE(dialog.cbInterval->currentText(), QStringLiteral("Quarterly"));
    // The quality type enables only the analyte box.
    dialog.cbChartType->setCurrentIndex(1);
    QVERIFY(dialog.cbAnalyte->isEnabled());
    QVERIFY(!dialog.cbInterval->isEnabled());
    QCOMPARE(dialog.GetChartType(), int(XEnum::ctGWQ));
    // The third type enables the interval and disables the analyte box.
    dialog.cbChartType->setCurrentIndex(2);
    QVERIFY(!dialog.cbAnalyte->isEnabled());
    QVERIFY(dialog.labelInterval->isEnabled() && dialog.cbInterval->isEnabled());
    QCOMPARE(dialog.GetChartType(), int(XEnum::ctGWP));
    QCOMPARE(dialog.GetInterval(), 2);
    const QString sql = prefix
        + QStringLiteral(" SELECT a.AnalyteId, a.Name FROM  Analyte AS a "
                         " INNER JOIN SampleResult AS sr ON a.AnalyteId = sr.AnalyteId "
                         " INNER JOIN [Sample] AS s  ON sr.SampleId = s.SampleId "
                         " INNER JOIN @t ON [@t].WellId = s.WellId "
                         " group by a.AnalyteId, a.Name ORDER BY a.Name");
    QCOMPARE(dialog.m_AnalyteList.m_SQL, sql);
    QVERIFY(m_Service.service.operationsReceiving(sql).contains(QStringLiteral("GetMappedList2GZip")));
    // Well 3 listed twice: each analyte once.
    QStringList names;
    for (int i = 0; i < dialog.cbAnalyte->count(); ++i)
        names << dialog.cbAnalyte->itemText(i);
    QVERIFY(!names.isEmpty());
    QCOMPARE(names.removeDuplicates(), 0);
}

void TestSWDashboard::addChartBelowFromTheMenu()
{
    holdTypicalFlows();
    auto dashboard = openDashboard();
    // Without a current chart nothing opens.
    dashboard->AddChartBelow();
    QCOMPARE(dashboard->m_ChartList.size(), 1);
    dashboard->m_CurrentChart = dashboard->m_ChartList.first();
    // The answers below are registered on this scope object.
    QObject scope;
    // Answers the next Add Chart dialog by choosing a chloride quality chart.
    answerModal<AddSurfaceWaterChart>(&scope, [](AddSurfaceWaterChart* dialog) {
        dialog->cbChartType->setCurrentIndex(2);
        dialog->cbAnalyte->setCurrentIndex(dialog->cbAnalyte->findText(QStringLiteral("Chloride")));
        dialog->accept();
    });
    dashboard->AddChartBelow();
    QCOMPARE(dashboard->m_ChartList.size(), 2);
    // Added below the current chart, at index 0, so it lands at index 1.
    auto* added = qobject_cast<XChart*>(dashboard->m_ChartSplitter->widget(1));
    QCOMPARE(added->objectName(), QStringLiteral("SWQChart"));
    QCOMPARE(added->GetParameter(), QStringLiteral("49"));
    QVERIFY(added->GetGraph(QStringLiteral("1")));
    answerModal<AddSurfaceWaterChart>(&scope, [](AddSurfaceWaterChart* dialog) {
        dialog->cbChartType->setCurrentIndex(1);
        dialog->accept();
    });
    // The effluent chart goes above the current chart and becomes the top one.
    dashboard->AddChartAbove();
    QCOMPARE(dashboard->m_ChartSplitter->widget(0)->objectName(), QStringLiteral("EffluentChart"));
}

void TestSWDashboard::controlTableSwitchColourSymbol()
{
    holdTypicalFlows();
    auto dashboard = openDashboard();
    XChart* discharge = dashboard->m_ChartList.first();
    XChart* effluent = dashboard->InsertEffluentChart(1);
    XTableWidget* table = dashboard->m_ControlTable;
    // Ten columns. Column 0 shows an icon instead of a header text; column 1 is "Color".
    QCOMPARE(table->columnCount(), 10);
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Color"));
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QString());
    QVERIFY(!table->horizontalHeaderItem(0)->icon().isNull());
    const int first = rowOf(*dashboard, QStringLiteral("1"));
    // Column 3 holds the station id and column 4 its name. Column 5 has six digits after the
    // point, for example "123.456789".
    QCOMPARE(table->item(first, 3)->text(), QStringLiteral("1"));
    QCOMPARE(table->item(first, 4)->text(), m_Data->m_Stations.value(QStringLiteral("1")).Name);
    QCOMPARE(table->item(first, 5)->text().section(QLatin1Char('.'), 1).size(), 6);
    QVERIFY(!(table->item(first, 3)->flags() & Qt::ItemIsEditable));
    QCOMPARE(table->rowHeight(first), 26);

    const int row = rowOf(*dashboard, QStringLiteral("2"));
    // Unchecking column 0 stores DashboardShown = 0 and removes the station's curve from every
    // chart. Checking it brings the curves back.
    table->item(row, 0)->setCheckState(Qt::Unchecked);
    QCOMPARE(m_Data->m_Stations.value(QStringLiteral("2")).DashboardShown, 0);
    QVERIFY(!discharge->GetGraph(QStringLiteral("2")));
    QVERIFY(!effluent->GetGraph(QStringLiteral("2")));
    table->item(row, 0)->setCheckState(Qt::Checked);
    QVERIFY(discharge->GetGraph(QStringLiteral("2")));
    QVERIFY(effluent->GetGraph(QStringLiteral("2")));

    // One colour for all from the "Color" header.
    m_Prompts->colorAnswers.enqueue(QColor(10, 200, 30));
    // A click on the "Color" header asks for one colour and gives it to every listed station and
    // every chart.
    dashboard->ControlTableHeaderClicked(1);
    QCOMPARE(m_Prompts->colorRequests.size(), 1);
    for (const QString& id : QStringList{ "1", "2", "3" }) {
        QCOMPARE(m_Data->m_Stations.value(id).DashboardColor, QColor(10, 200, 30));
        QCOMPARE(discharge->GetGraph(id)->pen().color(), QColor(10, 200, 30));
        QCOMPARE(effluent->GetGraph(id)->pen().color(), QColor(10, 200, 30));
    }
    // A cancelled colour dialog changes nothing.
    dashboard->ControlTableHeaderClicked(1);
    QCOMPARE(discharge->GetGraph(QStringLiteral("1"))->pen().color(), QColor(10, 200, 30));

    // One symbol for all from the "Symbol" header.
    m_Prompts->itemAnswers.enqueue(QStringLiteral("Downward Triangle"));
    // A click on the "Symbol" header asks once with the title "Curve Symbol". "Downward Triangle"
    // is stored as 10 and drawn as ssTriangleInverted at size 6.
    dashboard->ControlTableHeaderClicked(2);
    QCOMPARE(m_Prompts->itemRequests.last().title, QStringLiteral("Curve Symbol"));
    for (const QString& id : QStringList{ "1", "2", "3" }) {
        QCOMPARE(m_Data->m_Stations.value(id).DashboardSymbol, 10);
        QCOMPARE(shapeOf(discharge->GetGraph(id)), QCPScatterStyle::ssTriangleInverted);
        QCOMPARE(discharge->GetGraph(id)->scatterStyle().size(), 6.0);
    }
    // "None" removes the symbol but keeps the line.
    m_Prompts->itemAnswers.enqueue(QStringLiteral("None"));
    dashboard->ControlTableHeaderClicked(2);
    QCOMPARE(shapeOf(effluent->GetGraph(QStringLiteral("3"))), QCPScatterStyle::ssNone);
    QCOMPARE(effluent->GetGraph(QStringLiteral("3"))->lineStyle(), QCPGraph::lsLine);
}

void TestSWDashboard::controlTableSortAndTurnOff()
{
    holdTypicalFlows();
    // All five stations are selected, so five rows exist.
    for (const QString& id : QStringList{ "4", "5" })
        m_Data->m_Stations[id].Selected = true;
    auto dashboard = openDashboard();
    XTableWidget* table = dashboard->m_ControlTable;
    // New rows go to the top: reverse key order.
    QCOMPARE(dashboard->FeatureIDAtRow(0), QStringLiteral("5"));
    // A row is selected before sorting, to check that the selection moves with it.
    table->setCurrentCell(rowOf(*dashboard, QStringLiteral("2")), 0);
    // The first click on the id header leaves 5 on top. The second reverses the order so 1 is on
    // top, and the selection stays on station 2, now at row 1.
    dashboard->ControlTableHeaderClicked(3);
    QCOMPARE(dashboard->FeatureIDAtRow(0), QStringLiteral("5"));
    QCOMPARE(table->selectionModel()->selectedRows().value(0).row(), rowOf(*dashboard, QStringLiteral("2")));
    dashboard->ControlTableHeaderClicked(3);
    QCOMPARE(dashboard->FeatureIDAtRow(0), QStringLiteral("1"));
    QCOMPARE(table->selectionModel()->selectedRows().value(0).row(), 1);
    // The colour pickers follow their rows.
    for (int row = 0; row < table->rowCount(); ++row)
        QCOMPARE(qobject_cast<XColorPicker*>(table->cellWidget(row, 1))->m_Row, row);

    // "Turn Off All But This" from the table's menu.
    QStringList entries;
    // The callback runs when the menu opens; it records the entries and closes it.
    MenuProbe::whileOpen([&entries](QMenu* menu) {
        entries = MenuProbe::describe(menu);
        menu->close();
    });
    // The table's menu has a single entry.
    dashboard->ControlTableContextMenuRequest(QPoint(5, 5));
    QCOMPARE(entries, QStringList({ "Turn Off All But This" }));
    table->setCurrentCell(rowOf(*dashboard, QStringLiteral("3")), 0);
    // Only station 3 stays shown, and the current row stays on it.
    dashboard->TurnOffAllButThis();
    int on = 0;
    // Adds up DashboardShown over all stations.
    for (const SWStationData& station : qAsConst(m_Data->m_Stations))
        on += station.DashboardShown;
    QCOMPARE(on, 1);
    QCOMPARE(m_Data->m_Stations.value(QStringLiteral("3")).DashboardShown, 1);
    QCOMPARE(table->currentRow(), rowOf(*dashboard, QStringLiteral("3")));
    QCOMPARE(dashboard->m_ChartList.first()->GetGraphMap().keys(), QStringList({ "3" }));
}

void TestSWDashboard::rowChangesCoalesce()
{
    holdTypicalFlows();
    auto dashboard = openDashboard();
    // Watches the picks the item sends out.
    QSignalSpy picks(m_Item, &XSWStationItem::FeaturePickedSignal);
    QCOMPARE(dashboard->m_DataTableTimer->interval(), 300);
    // Three quick row changes land within the 300 ms timer.
    for (const QString& id : QStringList{ "1", "3", "2" })
        dashboard->m_ControlTable->setCurrentCell(rowOf(*dashboard, id), 4);
    // No pick yet: the timer has not fired.
    QCOMPARE(picks.count(), 0);
    // Exactly one pick, for the last row chosen, with -1 as the second argument.
    QTRY_COMPARE(picks.count(), 1);
    QCOMPARE(picks.first().at(0).toInt(), 2);
    QCOMPARE(picks.first().at(1).toInt(), -1);
    // The pick also becomes the application's selected feature.
    QCOMPARE(m_Service.app->m_SelectedFeatureID, QStringLiteral("2"));
    // The pick came back: station 2's curve is the selected one.
    QVERIFY(dashboard->m_ChartList.first()->GetGraph(QStringLiteral("2"))->selected());
}

void TestSWDashboard::dataTables_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<QList<int>>("hidden");
    QTest::addColumn<QString>("title");
    // With right 14 only the id column is hidden. Without it the dubious column is hidden as well.
    QTest::newRow("discharge, right 14") << int(XEnum::ctSWF) << QList<int>{ 14 }
                                         << QList<int>{ QVFlowModel::FlowIdColumn } << "Streamflow/Discharge Data";
    QTest::newRow("effluent, no right 14")
        << int(XEnum::ctEffluent) << QList<int>{}
        << QList<int>{ QVFlowModel::FlowIdColumn, QVFlowModel::DubiousColumn } << "Effluent Data";
    QTest::newRow("quality, right 14") << int(XEnum::ctSWQ) << QList<int>{ 14 }
                                       << QList<int>{ QVSWQModel::SampleResultIdColumn } << "Surface Water Parameter";
    QTest::newRow("quality, no right 14")
        << int(XEnum::ctSWQ) << QList<int>{}
        << QList<int>{ QVSWQModel::SampleResultIdColumn, QVSWQModel::DubiousColumn } << "Surface Water Parameter";
}

void TestSWDashboard::dataTables()
{
    QFETCH(int, kind);
    QFETCH(QList<int>, rights);
    QFETCH(QList<int>, hidden);
    QFETCH(QString, title);
    // These rights replace the rights granted in init.
    m_Service.signIn(rights);
    holdTypicalFlows();
    auto dashboard = openDashboard();
    XChart* chart = kind == XEnum::ctSWF ? dashboard->m_ChartList.first()
        : kind == XEnum::ctEffluent      ? dashboard->InsertEffluentChart(1)
                                         : dashboard->InsertSWQChart(1, QStringLiteral("49"));
    // With no station picked, the dashboard prompts once and does not show a table.
    dashboard->DisplayData(chart);
    QCOMPARE(m_Prompts->messages.size(), 1);
    QCOMPARE(m_Prompts->messages.first().text, QStringLiteral("Pick a Station first!"));
    QVERIFY(!chart->m_DataTable->isVisible());

    m_Item->FeaturePicked(QStringLiteral("1"), -1);
    dashboard->DisplayData(chart);
    QVERIFY(chart->m_DataTable->isVisible());
    QCOMPARE(chart->m_DataTable->windowTitle(), title);
    QVERIFY(chart->m_Model);
    // Discharge has 36 rows with right 14 and 35 without, since the dubious record is left out.
    // Effluent has 12. For quality only a non-zero row count is checked.
    const int expectedRows = kind == XEnum::ctSWF ? (rights.isEmpty() ? 35 : 36) : kind == XEnum::ctEffluent ? 12 : -1;
    if (expectedRows >= 0)
        QCOMPARE(chart->m_Model->rowCount(), expectedRows);
    else
        QVERIFY(chart->m_Model->rowCount() > 0);
    // Each column is hidden exactly when the row's list names it.
    for (int column = 0; column < chart->m_Model->columnCount(); ++column)
        QCOMPARE(chart->m_DataTable->tableView->isColumnHidden(column), hidden.contains(column));
    // The label format has no space after "Station Name =".
    const QString label = kind == XEnum::ctSWQ
        ? QStringLiteral("Station ID = [1]; Station Name =[%1]; Analyte = [Chloride]")
        : QStringLiteral("Station ID = [1]; Station Name =[%1]");
    QCOMPARE(chart->m_DataTable->label->text(), label.arg(m_Data->m_Stations.value(QStringLiteral("1")).Name));
    // The same model serves the next station.
    QAbstractItemModel* model = chart->m_Model;
    m_Item->FeaturePicked(QStringLiteral("2"), -1);
    QCOMPARE(chart->m_Model, model);
}

void TestSWDashboard::exportsAndUsageLines_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("usage");
    QTest::addColumn<QString>("title");
    QTest::newRow("discharge") << int(XEnum::ctSWF) << "QuorvelSurfaceWaterCharts::ExportData Flow"
                               << "Export Stream Flow Data";
    QTest::newRow("effluent") << int(XEnum::ctEffluent) << "QuorvelSurfaceWaterCharts::ExportData Effluent"
                              << "Export Effluent/Water Supply Data";
    QTest::newRow("quality") << int(XEnum::ctSWQ) << "QuorvelSurfaceWaterCharts::ExportData WQ"
                             << "Export Surface Water Data";
}

void TestSWDashboard::exportsAndUsageLines()
{
    QFETCH(int, kind);
    QFETCH(QString, usage);
    QFETCH(QString, title);
    holdTypicalFlows();
    auto dashboard = openDashboard();
    XChart* chart = kind == XEnum::ctSWF ? dashboard->m_ChartList.first()
        : kind == XEnum::ctEffluent      ? dashboard->InsertEffluentChart(1)
                                         : dashboard->InsertSWQChart(1, QStringLiteral("49"));
    if (kind == XEnum::ctSWQ)
        chart->cbMeasurementMethod->setCurrentIndex(chart->cbMeasurementMethod->findData(QStringLiteral("3")));
    // Log lines counted before the export, so exactly one new line can be checked for.
    const int before = usageLines(usage).size();
    QString shownTitle;
    QWidget* parent = nullptr;
    QString method;
    bool selectedOnly = false;
    bool displayResult = false;
    QObject scope;
    // Records what the dialog shows, then rejects it, so the export is cancelled.
    const auto answer = [&](QDialog* dialog) {
        shownTitle = dialog->windowTitle();
        parent = dialog->parentWidget();
        if (auto* quality = qobject_cast<XSWQReportDialog*>(dialog)) {
            method = quality->cbMeasurementMethod->currentData().toString();
            selectedOnly = quality->cbShowSelectedAnalytesOnly->isChecked();
            displayResult = quality->cbDisplayResult->isChecked();
        }
        dialog->reject();
    };
    dashboard->m_CurrentChart = chart;
    if (kind == XEnum::ctSWQ)
        answerModal<XSWQReportDialog>(&scope, answer);
    else
        answerModal<XFlowReportDialog>(&scope, answer);
    // ExportData acts on the current chart.
    dashboard->ExportData();
    // Only the start of the title is compared.
    QVERIFY2(shownTitle.startsWith(title), qPrintable(shownTitle));
    // A usage line is logged even though the dialog was rejected.
    QCOMPARE(usageLines(usage).size(), before + 1);
    // The quality export is the dashboard's child; the flow exports belong to the main window.
    QCOMPARE(parent == dashboard.get(), kind == XEnum::ctSWQ);
    if (kind == XEnum::ctSWQ) {
        // The chart's method, only the selected analyte, the file shown after saving.
        QCOMPARE(method, QStringLiteral("3"));
        QVERIFY(selectedOnly);
        QVERIFY(displayResult);
    }
}

void TestSWDashboard::wiringInTheStationLayer()
{
    holdTypicalFlows();
    // The entry needs right 21.
    m_Service.signIn({ 14 });
    QStringList lines;
    MenuProbe::whileOpen([&lines](QMenu* menu) {
        lines = MenuProbe::describe(menu);
        menu->close();
    });
    // Opens the map feature menu for station 1.
    m_Item->mapFeatureMenu(QStringLiteral("1"));
    QVERIFY(!lines.join('|').contains(QStringLiteral("Multivariate Chart")));
    m_Service.signIn({ 14, 21 });
    // The application's pick of station 4 should reach the dashboard when it opens.
    m_Service.app->m_SelectedFeatureID = QStringLiteral("4");
    MenuProbe::whileOpen([&lines](QMenu* menu) {
        lines = MenuProbe::describe(menu);
        // Triggering the entry opens the dashboard, which the item then holds in m_Charts.
        if (QAction* entry = MenuProbe::findAction(menu, QStringLiteral("Multivariate Chart")))
            entry->trigger();
    });
    m_Item->mapFeatureMenu(QStringLiteral("1"));
    // Entry texts carry their indentation. The entry follows a separator after "Water Parameter".
    const int at = lines.indexOf(QStringLiteral("  Water Parameter"));
    QVERIFY2(at >= 0, qPrintable(lines.join('|')));
    QCOMPARE(lines.value(at + 1).trimmed(), QStringLiteral("-"));
    QCOMPARE(lines.value(at + 2).trimmed(), QStringLiteral("Multivariate Chart"));

    // A guarded pointer, so the deletion after closing can be observed.
    QPointer<QuorvelSurfaceWaterCharts> dashboard = m_Item->m_Charts;
    QVERIFY(dashboard);
    QCOMPARE(dashboard->windowTitle(), QStringLiteral("Surface Water Multivariate Chart [stations]"));
    QVERIFY(dashboard->m_Initialized);
    // The application's pick reached the dashboard: station 4 drawn black.
    QCOMPARE(dashboard->m_CurrentFeatureID, QStringLiteral("4"));
    QCOMPARE(dashboard->m_ChartList.first()->GetGraph(QStringLiteral("4"))->pen().color(), QColor(Qt::black));
    QCOMPARE(usageLines(QStringLiteral("XSWStationItem::DisplayCharts")).size() >= 1, true);
    // Asking again reuses the open dashboard.
    m_Item->DisplayCharts();
    QCOMPARE(m_Item->m_Charts.data(), dashboard.data());

    // Selection changes reach it through the seam.
    m_Item->viewerSet()->stationsDeselected({ QStringLiteral("1") });
    QVERIFY(!dashboard->IsFeatureListed(QStringLiteral("1")));
    QVERIFY(!dashboard->m_ChartList.first()->GetGraph(QStringLiteral("1")));
    m_Item->viewerSet()->stationsAdded({ QStringLiteral("1") });
    QVERIFY(dashboard->IsFeatureListed(QStringLiteral("1")));
    // The station is taken off the dashboard, and its flow cache entry is dropped.
    m_Item->viewerSet()->stationLeaves(QStringLiteral("2"), true);
    QVERIFY(!dashboard->IsFeatureListed(QStringLiteral("2")));
    QVERIFY(!m_Data->m_FlowDataCache.contains(QStringLiteral("2")));

    // A label change renames the curves.
    m_Data->m_LabelContent = 2;
    dashboard->UpdateCurveNames();
    QCOMPARE(dashboard->m_ChartList.first()->GetGraph(QStringLiteral("3"))->name(),
        m_Data->GetStationLabelByID(QStringLiteral("3")));
    // The time period redraws and zooms every chart out.
    dashboard->m_ChartList.first()->SetXRange(1.0, 2.0);
    m_Item->TimePeriodChanged();
    QVERIFY(dashboard->m_ChartList.first()->m_Plot->xAxis->range().lower > 1.0e9);

    // Writing the collection captures the open layout first.
    m_Data->m_ChartLayout.clear();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    m_Data->write(out);
    QCOMPARE(m_Data->m_ChartLayout.size(), 1);

    // Closing deletes the dashboard after its signal returned.
    dashboard->reject();
    // The item drops its pointer at once, but the dashboard itself is deleted only later.
    QVERIFY(!m_Item->m_Charts);
    QTRY_VERIFY(dashboard.isNull());
}

void TestSWDashboard::stationRemovedDuringAFlowFetch_data()
{
    QTest::addColumn<bool>("dashboard");     // else the quality viewer's right axis
    QTest::newRow("dashboard discharge curve") << true;
    QTest::newRow("quality viewer flow axis") << false;
}

// Fetching flows processes pending events, user input included: a station taken off the display
// then must neither be walked into nor drawn or counted afterwards. Station 1, the first walked,
// leaves in the event processing of its own fetch; its flows are far above the others'.
void TestSWDashboard::stationRemovedDuringAFlowFetch()
{
    QFETCH(bool, dashboard);
    holdTypicalFlows();
    // Station 1 gets a single 5000 flow, so its curve or any axis it reached would stand out.
    heldFlows(QStringLiteral("1"), { dashboardFlow(1, 1, QDate(2011, 6, 15), 5000.0) });
    for (SWStationData& station : m_Data->m_Stations)
        station.SWQShown = 1;
    // Options for the quality viewer's flow curve on the right axis.
    m_Data->m_WaterParameterChartOptions.m_AuxCurve = 1;
    m_Data->m_WaterParameterChartOptions.m_XRangeMode = 1;
    std::unique_ptr<QuorvelSurfaceWaterCharts> charts;
    std::unique_ptr<XSWQViewerDialog> viewer;
    if (dashboard)
        charts = openDashboard();
    else
        viewer = std::make_unique<XSWQViewerDialog>(nullptr, m_Item, Qt::WindowFlags());

    // Queued, so the removal runs only when pending events are processed, which happens during the
    // fetch of station 1's flows.
    QMetaObject::invokeMethod(m_Item, [this]() { m_Item->RemoveStationFromCollection(QStringLiteral("1"), true); },
        Qt::QueuedConnection);
    // The drawing or rescaling starts with station 1 still in the collection.
    if (dashboard)
        charts->DrawDischargeCurves(QStringLiteral("1"), true);
    else
        viewer->UpdateRightAxisScale();
    // The removal happened during the call.
    QVERIFY(!m_Data->m_Stations.contains(QStringLiteral("1")));

    if (dashboard) {
        XChart* discharge = chartNamed(*charts, QStringLiteral("DischargeChart"));
        QVERIFY(discharge);
        // Station 1 left during its own fetch. Stations 4 and 5 are unselected.
        QCOMPARE(discharge->GetGraphMap().keys(), QStringList({ "2", "3" }));
    } else {
        // Stations 2 and 3 flow from 0 to 65: the axis ends at 70.
        QCOMPARE(m_Data->m_WaterParameterChartOptions.m_DataYRight0, 0.0);
        QCOMPARE(m_Data->m_WaterParameterChartOptions.m_DataYRight1, 70.0);
    }
}

void TestSWDashboard::dashboardScreenshot()
{
    holdTypicalFlows();
    // The pick of station 4 shows as a black curve in the screenshot.
    m_Service.app->m_SelectedFeatureID = QStringLiteral("4");
    auto dashboard = openDashboard();
    dashboard->setWindowTitle(QStringLiteral("Surface Water Multivariate Chart [stations]"));
    dashboard->InsertEffluentChart(1);
    dashboard->InsertSWQChart(2, QStringLiteral("49"));
    // The legend, the reset and DrawMCL all act on the discharge chart.
    dashboard->m_CurrentChart = dashboard->m_ChartList.first();
    dashboard->ShowLegend();
    dashboard->ResetClicked();
    dashboard->DrawMCL();
    // Lets the charts lay out and paint before the grab.
    QCoreApplication::processEvents();
    const QPixmap shot = dashboard->grab();
    QVERIFY(!shot.isNull());
    saveScreenshot(shot.toImage(), QStringLiteral("swdashboard.png"));
}

QTEST_MAIN(TestSWDashboard)
#include "tst_swdashboard.moc"
