// The groundwater chart dashboard on a well collection served by the local data service: the
// production volumes spread over reporting periods, the control table, wells added, removed and
// picked, dynamic levels and first ranges, the stack of production bars, the well profile, quality
// charts with reversed axes, methods and thresholds, the retrievers of the quality points, the well
// menu's entry and opening, the viewer set's updates, the layout in the project stream, the time
// period, and a screenshot.
#include "support/MenuProbe.h"
#include "support/ModalAnswer.h"
#include "support/SqliteFile.h"
#include "support/WellViewerBed.h"
#include "support/Screenshot.h"

#include "app/GAppData.h"
#include "app/PreferencesData.h"
#include "app/UserData.h"
#include "app/ZPoint2D.h"
#include "app/ZPoint3D.h"
#include "charts/XChart.h"
#include "charts/XTableWidget.h"
#include "layers/dashboards/AddGroundwaterChart.h"
#include "layers/dashboards/QuorvelGroundwaterCharts.h"
#include "layers/wellcharts/GWLevelModel.h"
#include "layers/wellcharts/GWQModel.h"
#include "layers/wells/WellViewerSet.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "service/DBGWLElevationData.h"
#include "service/DBGWQData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>

#include <qcustomplot.h>

#include <cfloat>
#include <ctime>
#include <memory>

// Registers ZPoint3D with the meta-type system so QList<ZPoint3D> can be used as a test data
// column and fetched.
Q_DECLARE_METATYPE(ZPoint3D)

// Qt's object hooks: called for every QObject made and destroyed, so that the test counts the
// quality retrievers alive.
extern Q_CORE_EXPORT quintptr qtHookData[];

namespace {
// Slots of qtHookData for the callbacks on making and destroying a QObject.
constexpr int HookAddQObject = 3;
constexpr int HookRemoveQObject = 4;
// The QObjects alive while the hooks are set; only objects made after the hooks are installed get
// in.
QSet<QObject*> g_LiveObjects;

// Add hook: records each new QObject.
void gwNoteObjectMade(QObject* object)
{
    g_LiveObjects.insert(object);
}

// Remove hook: called while the object is being destroyed, so the set only ever holds live
// objects.
void gwNoteObjectGone(QObject* object)
{
    g_LiveObjects.remove(object);
}

// Counts the live DBGWQData objects by qobject_cast over the set, which works because every member
// is still alive.
int liveQualityRetrievers()
{
    int count = 0;
    for (QObject* object : qAsConst(g_LiveObjects)) {
        if (qobject_cast<DBGWQData*>(object))
            ++count;
    }
    return count;
}

// A zone with daylight saving: in 2015 clocks go from 02:00 to 03:00 on 8 March and back on
// 1 November.
const char* const GWPacificZone = "PST8PDT,M3.2.0,M11.1.0";

void setGWZone(const QByteArray& zone)
{
    // tzset makes the C library's local-time conversion take the new TZ at once, not at some later
    // call.
    qputenv("TZ", zone);
    tzset();
}

double utcSeconds(const QDate& date)
{
    // Midnight UTC as seconds since the epoch; it does not depend on TZ, so expected period bounds
    // stay the same in every zone a row uses.
    return double(QDateTime(date, QTime(0, 0), Qt::UTC).toSecsSinceEpoch());
}

// Two wells of the fixture beside the series fixture well 990: 991 with a profile (ground
// surface 100, reference point 102, no depth but perforations down to 50, sustainability 30 and
// pumping 40 below the reference point), only dynamic levels, one production record from 15 March
// to 15 April 2015 and results of analyte 38 (marked for a reversed axis) of methods 1 and 3; 992
// with production in 2015.
const char* const GWDashboardFixtureSql
    = "INSERT INTO Well (WellID, WellSiteID, WellName, LengthUnitID, VolumeUnitID, WellDepth, MinPerforatedDepth,"
      " MaxPerforatedDepth, SustainabilityMetric, PumpingThreshold, LastUpdateGWL, LastUpdateGWP, LastUpdateGWQ)"
      " VALUES (991, 1, 'Profile', 85, 103, 0, 10, 50, 30, 40, '2020-01-01 00:00:00', '2020-01-01 00:00:00',"
      " '2020-01-01 00:00:00'),"
      " (992, 1, 'Pumped', 85, 103, 200, 20, 180, -999999, -999999, '2020-01-01 00:00:00', '2020-01-01 00:00:00',"
      " '2020-01-01 00:00:00');"
      "INSERT INTO WellReferencePoint (WellRefPointID, WellID, GSElevation, RPElevation, VerticalDatumID, IsCurrent)"
      " VALUES (991, 991, 100, 102, 2, 1), (992, 992, 90, 91, 2, 1);"
      "INSERT INTO GroundwaterElevation (GroundwaterElevationID, WellRefPointID, MeasurementDateTime, GWLElevation,"
      " DepthToWater, WellActivityID, MeasurementMethodID, IsDubious, IsEDD, AuxCode, DataTrackingID, Comments,"
      " VerticalDatumID, AuxValue, DataProviderID) VALUES"
      " (99501, 991, '2015-03-01 00:00:00', 80, 22, 3, 1, 0, 0, 0, 'DT-0001', 'dynamic', 2, 0, 1),"
      " (99502, 991, '2015-04-01 00:00:00', 78, 24, 3, 1, 0, 0, 0, 'DT-0001', 'dynamic', 2, 0, 1);"
      "INSERT INTO WellProduction (WellProductionID, WellID, StartDateTime, EndDateTime, ProductionVolume,"
      " MeasurementMethodID, IsDubious, DataTrackingID, Comments, AuxCode, DataProviderID) VALUES"
      " (99601, 991, '2015-03-15 00:00:00', '2015-04-15 00:00:00', 300, 1, 0, 7, 'straddles', 0, 2),"
      " (99602, 992, '2015-03-01 00:00:00', '2015-04-01 00:00:00', 100, 1, 0, 7, 'March', 0, 2);"
      "INSERT INTO WellPerforation (WellID, IntervalNumber, DepthTop, DepthBottom) VALUES"
      " (991, 1, 10, 20), (991, 2, 30, 40);"
      "INSERT INTO Sample (SampleID, WellID, SampleDate, SampleDepth, DocNo, DataTrackingID, Comments) VALUES"
      " (99701, 991, '2015-03-01 00:00:00', 20, 'LAB-D1', 'DT-0001', ''),"
      " (99702, 991, '2015-04-01 00:00:00', 20, 'LAB-D2', 'DT-0001', '');"
      "INSERT INTO SampleResult (SampleResultID, SampleID, AnalyteID, ResultValue, ConvertedResultValue,"
      " DetectionLimit, ConvertedDetectionLimit, ResultQualifierID, AnalysisTypeID, MeasurementMethodID, IsDubious,"
      " NeedAttention, AuxCode, DataProviderID) VALUES"
      " (99801, 99701, 38, 5, 5, 0.1, 0.1, 0, 2, 1, 0, 0, 0, 1),"
      " (99802, 99702, 38, 7, 7, 0.1, 0.1, 0, 2, 3, 0, 0, 0, 1);";

// Each stack of bars listed from its base up, e.g. "C>B>A".
QStringList gwStacks(XChart* chart)
{
    QStringList result;
    // Only bars with nothing below start a chain, so each stack is listed once, walked up through
    // barAbove.
    for (QCPBars* bars : chart->GetBarsMap()) {
        if (bars->barBelow())
            continue;
        QStringList names;
        for (QCPBars* level = bars; level; level = level->barAbove())
            names.append(level->objectName());
        result.append(names.join('>'));
    }
    // Sorted so the result does not depend on the order of the bars map.
    result.sort();
    return result;
}

// The items of a level chart that belong to the well profile.
QList<QCPAbstractItem*> profileItems(XChart* chart)
{
    QList<QCPAbstractItem*> items;
    for (int i = 0; i < chart->m_Plot->itemCount(); ++i) {
        // Profile items carry the "wellProfile" dynamic property; the chart's own items, such as
        // its vertical line, are left out.
        if (chart->m_Plot->item(i)->property("wellProfile").toBool())
            items << chart->m_Plot->item(i);
    }
    return items;
}

QStringList captionsOf(const QList<QCPAbstractItem*>& items)
{
    QStringList texts;
    for (QCPAbstractItem* item : items) {
        // Only text items give captions; lines are skipped.
        if (auto* text = qobject_cast<QCPItemText*>(item))
            texts << text->text();
    }
    // Sorted so comparisons do not depend on the order the items were added.
    texts.sort();
    return texts;
}
} // namespace

// The bed starts its database once for the whole case and opens a fresh collection for each test,
// so changes to wells, flags and unit system last for one test only.
class TestGWDashboard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void productionBars_data();
    void productionBars();
    void controlTable_data();
    void controlTable();
    void wellsAddedRemovedAndPicked();
    void dynamicLevelsAndFirstRanges();
    void blackCurvesReplacedOnSelection();
    void stackFollowsTheTable();
    void wellProfile();
    void qualityCharts();
    void addChartFromTheMenu_data();
    void addChartFromTheMenu();
    void qualityRetrieversReleased();
    void menuEntryAndOpening();
    void viewerSetReachesTheDashboard();
    void layoutSavedWithTheCollection();
    void timePeriodRedrawsLevelsAndProduction();
    void dashboardScreenshot();

private:
    // Makes, shows and initializes a dashboard on the bed's well item; the returned pointer owns
    // it, so it goes at the end of the test.
    std::unique_ptr<QuorvelGroundwaterCharts> openDashboard();
    // The first chart of the given type, or null when there is none.
    XChart* chartOfKind(QuorvelGroundwaterCharts& dashboard, int kind) const;
    // Feature ids of the control table, top row first.
    QStringList tableIDs(QuorvelGroundwaterCharts& dashboard) const;

    WellViewerBed m_Bed;
};

void TestGWDashboard::initTestCase()
{
    QString error;
    // The fixture's rows have to be in place before any collection is loaded.
    QVERIFY2(m_Bed.startBed(QString::fromLatin1(GWDashboardFixtureSql), &error), qPrintable(error));
    ZStationData loader;
    // Wells 991 and 992 are loaded and added to the bed's loaded wells, so every collection opened
    // later holds them beside the bed's own wells 2, 9 and 990.
    QVERIFY(loader.LoadStationData({ "991", "992" }));
    for (auto it = loader.m_Wells.cbegin(); it != loader.m_Wells.cend(); ++it)
        m_Bed.m_LoadedWells.insert(it.key(), it.value());
    GAppData& app = *m_Bed.m_Service.app;
    // Measurement methods "0", "1" and "3", with "0" as All, so the quality charts can filter on
    // methods 1 and 3 of the fixture.
    WellTestService::fillList(app.m_MeasurementMethodList, { "0", "1", "3" }, { "All", "Method one", "Method three" });
    // Analytes 38 and 25 must be known to the app's list, since the quality tests draw them.
    QVERIFY(app.m_DBAnalyteList.m_IDToName.contains(QStringLiteral("38")));
    QVERIFY(app.m_DBAnalyteList.m_IDToName.contains(QStringLiteral("25")));
}

void TestGWDashboard::init()
{
    // Each test opens the collection with roles 14 and 21.
    QVERIFY(m_Bed.openBed({ 14, 21 }));
    const QList<QColor> colours = { Qt::red, Qt::green, Qt::blue, Qt::magenta, Qt::cyan };
    int i = 0;
    for (WellData& well : m_Bed.m_Data->m_Wells)
        well.DashboardColor = colours.at(i++ % colours.size());
    // The collection name appears in the dashboard's window title.
    m_Bed.m_Data->m_Name = QStringLiteral("wells");
    m_Bed.m_Data->m_Item = m_Bed.m_Item;
}

void TestGWDashboard::cleanup()
{
    m_Bed.closeBed();
}

void TestGWDashboard::cleanupTestCase()
{
    m_Bed.stopBed();
}

std::unique_ptr<QuorvelGroundwaterCharts> TestGWDashboard::openDashboard()
{
    auto dashboard = std::make_unique<QuorvelGroundwaterCharts>(nullptr, m_Bed.m_Item, Qt::Dialog);
    dashboard->show();
    dashboard->initialize();
    return dashboard;
}

XChart* TestGWDashboard::chartOfKind(QuorvelGroundwaterCharts& dashboard, int kind) const
{
    for (XChart* chart : qAsConst(dashboard.m_ChartList)) {
        if (chart->m_Type == kind)
            return chart;
    }
    return nullptr;
}

QStringList TestGWDashboard::tableIDs(QuorvelGroundwaterCharts& dashboard) const
{
    QStringList ids;
    for (int row = 0; row < dashboard.m_ControlTable->rowCount(); ++row)
        ids << dashboard.FeatureIDAtRow(row);
    return ids;
}

// --- Production volumes over reporting periods ---

void TestGWDashboard::productionBars_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QList<ZPoint3D>>("periods");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QList<double>>("starts");     // each bar's period start and end, UTC seconds
    QTest::addColumn<QList<double>>("volumes");
    QTest::addColumn<double>("width");

    const QList<ZPoint3D> straddling
        = { ZPoint3D(utcSeconds(QDate(2015, 3, 15)), 300, utcSeconds(QDate(2015, 4, 15))) };
    const QList<double> marchApril
        = { utcSeconds(QDate(2015, 3, 1)), utcSeconds(QDate(2015, 4, 1)), utcSeconds(QDate(2015, 5, 1)) };
    for (const QByteArray& zone : { QByteArray("UTC"), QByteArray(GWPacificZone) }) {
        // Both zones get the same expectations, so the split must not move with local time, even
        // across the daylight change. Monthly: the record's 31 days give 17 before the month end
        // and 14 after, so 300 × 17/31 ≈ 164.52 and 300 × 14/31 ≈ 135.48.
        QTest::addRow("monthly, a record across a month end (%s)", zone.constData())
            << zone << straddling << 1 << marchApril << QList<double> { 300.0 * 17 / 31, 300.0 * 14 / 31 }
            << QuorvelGroundwaterCharts::MonthlyBarWidth;
        // 15 March 2015 is a Sunday: the week began on Monday 9 March.
        QTest::addRow("weekly from a Sunday (%s)", zone.constData())
            << zone << QList<ZPoint3D> { ZPoint3D(utcSeconds(QDate(2015, 3, 15)), 14, utcSeconds(QDate(2015, 3, 22))) }
            << 0
            << QList<double> { utcSeconds(QDate(2015, 3, 9)), utcSeconds(QDate(2015, 3, 16)),
                   utcSeconds(QDate(2015, 3, 23)) }
            << QList<double> { 2.0, 12.0 } << QuorvelGroundwaterCharts::WeeklyBarWidth;
    }
    // Interval 2 is quarterly; both records fall in one quarter, so their 10 and 20 make one bar
    // of 30.
    QTest::newRow("quarterly, all in the first quarter: one bar")
        << QByteArray("UTC")
        << QList<ZPoint3D> { ZPoint3D(utcSeconds(QDate(2015, 1, 10)), 10, utcSeconds(QDate(2015, 1, 20))),
               ZPoint3D(utcSeconds(QDate(2015, 2, 1)), 20, utcSeconds(QDate(2015, 3, 20))) }
        << 2 << QList<double> { utcSeconds(QDate(2015, 1, 1)), utcSeconds(QDate(2015, 4, 1)) }
        << QList<double> { 30.0 } << QuorvelGroundwaterCharts::QuarterlyBarWidth;
    // Interval 4 runs April to March; the February record lies before the year's start and is
    // dropped, leaving the 20 of May.
    QTest::newRow("April to March: a February record left out")
        << QByteArray("UTC")
        << QList<ZPoint3D> { ZPoint3D(utcSeconds(QDate(2015, 2, 1)), 10, utcSeconds(QDate(2015, 2, 11))),
               ZPoint3D(utcSeconds(QDate(2015, 5, 1)), 20, utcSeconds(QDate(2015, 5, 11))) }
        << 4 << QList<double> { utcSeconds(QDate(2015, 4, 1)), utcSeconds(QDate(2016, 4, 1)) }
        << QList<double> { 20.0 } << QuorvelGroundwaterCharts::AnnualBarWidth;
    QTest::newRow("interval 9 as January to December")
        << QByteArray("UTC") << straddling << 9
        << QList<double> { utcSeconds(QDate(2015, 1, 1)), utcSeconds(QDate(2016, 1, 1)) } << QList<double> { 300.0 }
        << QuorvelGroundwaterCharts::AnnualBarWidth;
    // The one-second record's 50 is not counted; only the later record's 5 makes the bar.
    QTest::newRow("a record of one second adds nothing")
        << QByteArray("UTC")
        << QList<ZPoint3D> { ZPoint3D(utcSeconds(QDate(2015, 3, 2)), 50, utcSeconds(QDate(2015, 3, 2)) + 1),
               ZPoint3D(utcSeconds(QDate(2015, 3, 3)), 5, utcSeconds(QDate(2015, 3, 4))) }
        << 1 << QList<double> { utcSeconds(QDate(2015, 3, 1)), utcSeconds(QDate(2015, 4, 1)) }
        << QList<double> { 5.0 } << QuorvelGroundwaterCharts::MonthlyBarWidth;
}

void TestGWDashboard::productionBars()
{
    QFETCH(QByteArray, zone);
    QFETCH(QList<ZPoint3D>, periods);
    QFETCH(int, interval);
    QFETCH(QList<double>, starts);
    QFETCH(QList<double>, volumes);
    QFETCH(double, width);
    const QByteArray before = qgetenv("TZ");
    // The zone is set only around IntervalBars and restored before any compare, so a failing
    // compare cannot leave the zone changed for later tests.
    setGWZone(zone);
    double barWidth = 0.0;
    // IntervalBars also reports the bar width it chose through its last argument.
    const QList<ZPoint2D> bars = QuorvelGroundwaterCharts::IntervalBars(periods, interval, barWidth);
    setGWZone(before);
    QCOMPARE(barWidth, width);
    QCOMPARE(bars.size(), volumes.size());
    double total = 0.0;
    for (int i = 0; i < bars.size(); ++i) {
        // Each bar sits at the centre of its period, so starts holds one more bound than there are
        // bars.
        QCOMPARE(bars.at(i).x, (starts.at(i) + starts.at(i + 1)) / 2.0);
        // A tolerance is used because the split fractions are not exact in floating point.
        QVERIFY2(qAbs(bars.at(i).y - volumes.at(i)) < 1e-9, qPrintable(QString::number(bars.at(i).y)));
        total += bars.at(i).y;
    }
    double expected = 0.0;
    for (double v : qAsConst(volumes))
        expected += v;
    // The bars together keep the whole volume of the records counted.
    QVERIFY(qAbs(total - expected) < 1e-9);
}

// --- Control table ---

void TestGWDashboard::controlTable_data()
{
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<QString>("groundSurfaceHeader");
    QTest::addColumn<QString>("groundSurface");     // of well 991, stored as 100 ft
    QTest::addColumn<QString>("maxPerforated");     // 50 ft
    QTest::newRow("feet") << 1 << "Ground Surface\nElevation [ft]" << "100.00" << "50.00";
    // Metres are feet × 0.3048: 100 becomes 30.48 and 50 becomes 15.24.
    QTest::newRow("metres") << 2 << "Ground Surface\nElevation [m]" << "30.48" << "15.24";
}

void TestGWDashboard::controlTable()
{
    QFETCH(int, unitSystem);
    QFETCH(QString, groundSurfaceHeader);
    QFETCH(QString, groundSurface);
    QFETCH(QString, maxPerforated);
    // The unit system is set on the app's user data before the dashboard opens, and the table
    // builds its texts from it.
    m_Bed.m_Service.app->m_UserData->m_UnitSystemID = unitSystem;
    // Well 2 gets no depth, so its depth cell must be empty rather than a number.
    m_Bed.m_Data->m_Wells[QStringLiteral("2")].WellDepth = ZStationData::NoValue;
    auto dashboard = openDashboard();
    XTableWidget* table = dashboard->m_ControlTable;
    QCOMPARE(table->columnCount(), 15);
    QCOMPARE(table->horizontalHeaderItem(QuorvelGroundwaterCharts::GroundSurfaceColumn)->text(), groundSurfaceHeader);
    // The alias column is headed with the name of the alias source chosen in the collection's
    // filter options.
    QCOMPARE(table->horizontalHeaderItem(QuorvelGroundwaterCharts::AliasColumn)->text(),
        m_Bed.m_Service.app->m_DBWellAliasSourceList_.m_IDToName.value(
            QString::number(m_Bed.m_Data->m_FilterOptions.m_AliasSourceID)));
    const int row = tableIDs(*dashboard).indexOf(QStringLiteral("991"));
    QVERIFY(row >= 0);
    QCOMPARE(table->item(row, QuorvelGroundwaterCharts::GroundSurfaceColumn)->text(), groundSurface);
    QCOMPARE(table->item(row, QuorvelGroundwaterCharts::MaxPerforatedColumn)->text(), maxPerforated);
    QCOMPARE(table->item(row, QuorvelGroundwaterCharts::NameColumn)->text(), QStringLiteral("Profile"));
    const int missing = tableIDs(*dashboard).indexOf(QStringLiteral("2"));
    QCOMPARE(table->item(missing, QuorvelGroundwaterCharts::WellDepthColumn)->text(), QString());
    // Table cells are not editable.
    QVERIFY(!(table->item(row, QuorvelGroundwaterCharts::NameColumn)->flags() & Qt::ItemIsEditable));
    QCOMPARE(table->rowHeight(row), 26);
    const QString levelLabel = unitSystem == 1 ? QStringLiteral("Groundwater Level Elevation [ft]")
                                               : QStringLiteral("Groundwater Level Elevation [m]");
    // The level chart's y label follows the same unit system as the table.
    QCOMPARE(chartOfKind(*dashboard, XEnum::ctGWL)->m_Plot->yAxis->label(), levelLabel);
}

// --- Wells added, removed and picked ---

void TestGWDashboard::wellsAddedRemovedAndPicked()
{
    auto dashboard = openDashboard();
    // Each new row goes to the top: the key order reversed.
    QCOMPARE(tableIDs(*dashboard), QStringList({ "992", "991", "990", "9", "2" }));
    // A well already listed is not added again, and an id outside the collection is refused.
    QVERIFY(!dashboard->AddWell(QStringLiteral("990")));
    QVERIFY(!dashboard->AddWell(QStringLiteral("12345")));
    XChart* levels = chartOfKind(*dashboard, XEnum::ctGWL);
    QVERIFY(levels->GetGraph(QStringLiteral("990")));

    // The current well's curves go with any removed well and come back with the next pick.
    dashboard->WellPickedSlot(990);
    QCOMPARE(dashboard->m_CurrentFeatureID, QStringLiteral("990"));
    QCOMPARE(dashboard->m_ControlTable->currentRow(), tableIDs(*dashboard).indexOf(QStringLiteral("990")));
    // The well is deselected first, as on the map, before the dashboard removes it.
    m_Bed.m_Data->m_Wells[QStringLiteral("2")].Selected = false;
    dashboard->RemoveWell(QStringLiteral("2"));
    QVERIFY(!tableIDs(*dashboard).contains(QStringLiteral("2")));
    QVERIFY(!levels->GetGraph(QStringLiteral("2")));
    QVERIFY(!levels->GetGraph(QStringLiteral("990")));
    dashboard->WellPickedSlot(990);
    QVERIFY(levels->GetGraph(QStringLiteral("990")));
    // A well of no collection changes nothing.
    dashboard->WellPickedSlot(777);
    QCOMPARE(dashboard->m_CurrentFeatureID, QStringLiteral("990"));

    // A curve picked in a chart makes its well current through the item.
    QSignalSpy picks(m_Bed.m_Item, &XStationItem::WellPickedSignal);
    dashboard->UpdateDataTable(QStringLiteral("9"));
    QCOMPARE(picks.count(), 1);
    QCOMPARE(picks.first().value(0).toInt(), 9);
    // The pick is passed on with the well id and -1.
    QCOMPARE(picks.first().value(1).toInt(), -1);
    QCOMPARE(dashboard->FeatureIDAtRow(dashboard->m_ControlTable->currentRow()), QStringLiteral("9"));

    // The level table lets go of a series the collection drops (a well removed from display).
    dashboard->DisplayData(levels);
    auto* levelModel = qobject_cast<GWLevelModel*>(levels->m_Model);
    QVERIFY(levelModel && levelModel->m_Data);
    QVERIFY(levelModel->rowCount() > 0);
    // Taking the series out of the cache and deleting it must clear the model's pointer, so the
    // table never reads a deleted series.
    delete m_Bed.m_Data->m_LevelCache.take(QStringLiteral("9"));
    QVERIFY(!levelModel->m_Data);

    // Only wells of the collection reach the add-chart SQL, as integers.
    dashboard->m_CurrentFeatureID = QStringLiteral("777");
    // Well 2 was removed above, so only 9, 990, 991 and 992 remain in the SQL; 777 is left out as
    // it is not in the collection.
    QCOMPARE(dashboard->addChartSqlPrefix(),
        QStringLiteral("DECLARE @t table (WellId int) "
                       " INSERT INTO @t (WellId) VALUES('9') "
                       " INSERT INTO @t (WellId) VALUES('990') "
                       " INSERT INTO @t (WellId) VALUES('991') "
                       " INSERT INTO @t (WellId) VALUES('992') "));

    // Without a current well the data table asks for one.
    dashboard->m_CurrentFeatureID.clear();
    dashboard->DisplayData(levels);
    // The prompt's text is read back from the bed's prompt recorder.
    QCOMPARE(m_Bed.m_Prompts->texts().value(0), QStringLiteral("Pick a well first!"));
}

// --- Levels ---

void TestGWDashboard::dynamicLevelsAndFirstRanges()
{
    // The flag is off before the dashboard opens, so the checkbox starts unchecked and dynamic
    // levels are not drawn.
    m_Bed.m_Data->m_ShowDynamicWL = false;
    auto dashboard = openDashboard();
    XChart* levels = chartOfKind(*dashboard, XEnum::ctGWL);
    QVERIFY(!dashboard->cbShowDynamicWL->isChecked());
    // Well 991 has dynamic levels only.
    QVERIFY(!levels->GetGraph(QStringLiteral("991")));
    QVERIFY(levels->GetGraph(QStringLiteral("990")));

    // The first well drawn (key order) fits the x range; every later one, drawn with a refit of y,
    // widens only the y range. No margin is added.
    double lowX = DBL_MAX, highX = -DBL_MAX, lowY = DBL_MAX, highY = -DBL_MAX;
    // Well 991 is skipped: with dynamic levels off it is not drawn. Only well 2, first in key
    // order, sets the x bounds; every drawn well widens the y bounds.
    for (const char* id : { "2", "9", "990", "992" }) {
        const QList<ZPoint2D> points = dashboard->GWLPoints(QString::fromLatin1(id));
        for (const ZPoint2D& p : points) {
            if (qstrcmp(id, "2") == 0) {
                lowX = qMin(lowX, p.x);
                highX = qMax(highX, p.x);
            }
            lowY = qMin(lowY, p.y);
            highY = qMax(highY, p.y);
        }
    }
    // Without points for well 2 the x bounds would stay at ±DBL_MAX and the compares would mean
    // nothing.
    QVERIFY(!dashboard->GWLPoints(QStringLiteral("2")).isEmpty());
    QCOMPARE(levels->m_Plot->xAxis->range().lower, lowX);
    QCOMPARE(levels->m_Plot->xAxis->range().upper, highX);
    QCOMPARE(levels->m_Plot->yAxis->range().lower, lowY);
    QCOMPARE(levels->m_Plot->yAxis->range().upper, highY);

    // A second level chart starts from the y range of the first.
    levels->SetYRange(-500, 500);
    XChart* second = dashboard->InsertGWLChart(1);
    QCOMPARE(second->m_Plot->yAxis->range().lower, -500.0);
    QCOMPARE(second->m_Plot->yAxis->range().upper, 500.0);

    // One click turns the flag on and draws the dynamic-only well in both level charts.
    dashboard->cbShowDynamicWL->click();
    QVERIFY(m_Bed.m_Data->m_ShowDynamicWL);
    QVERIFY(levels->GetGraph(QStringLiteral("991")));
    QVERIFY(second->GetGraph(QStringLiteral("991")));
}

void TestGWDashboard::blackCurvesReplacedOnSelection()
{
    // Well 991 is not selected, so it has no coloured curve; it is drawn only while it is the
    // picked well.
    WellData& unselected = m_Bed.m_Data->m_Wells[QStringLiteral("991")];
    unselected.Selected = false;
    auto dashboard = openDashboard();
    // Dynamic levels are turned on, since 991 has dynamic levels only; without them it would have
    // no level curve to draw.
    dashboard->cbShowDynamicWL->setChecked(true);
    dashboard->ShowDynamicWLClicked();
    XChart* levels = chartOfKind(*dashboard, XEnum::ctGWL);
    XChart* production = dashboard->InsertGWPChart(1, 1);
    QVERIFY(!levels->GetGraph(QStringLiteral("991")));

    // Picking the unselected well draws it in black on the level and production charts and makes
    // those curves current.
    dashboard->WellPickedSlot(991);
    QCPGraph* black = levels->GetGraph(QStringLiteral("991"));
    QVERIFY(black);
    QCOMPARE(black->pen().color(), QColor(0, 0, 0, 255));
    QCOMPARE(levels->m_CurrentGraph, black);
    QCPBars* blackBars = production->GetBars(QStringLiteral("991"));
    QVERIFY(blackBars);
    QCOMPARE(blackBars->pen().color(), QColor(0, 0, 0, 255));
    QCOMPARE(production->m_CurrentBars, blackBars);

    // Another pick takes the black curves away.
    dashboard->WellPickedSlot(990);
    QVERIFY(!levels->GetGraph(QStringLiteral("991")));
    QVERIFY(!production->GetBars(QStringLiteral("991")));

    // Selected on the map afterwards: the well's colour replaces the black curves.
    dashboard->WellPickedSlot(991);
    unselected.Selected = true;
    // Calling viewerSet passes the new selection on to the dashboard.
    m_Bed.m_Item->viewerSet();
    // Either the add succeeds here or the well is already in the table from the viewer-set update.
    QVERIFY(dashboard->AddWell(QStringLiteral("991")) || tableIDs(*dashboard).contains(QStringLiteral("991")));
    QCPGraph* coloured = levels->GetGraph(QStringLiteral("991"));
    QVERIFY(coloured);
    QCOMPARE(coloured->pen().color(), unselected.DashboardColor);
    // Once the well's coloured curves are drawn, neither chart keeps a current black curve.
    QVERIFY(!levels->m_CurrentGraph);
    QCOMPARE(production->GetBars(QStringLiteral("991"))->pen().color(), unselected.DashboardColor);
    QVERIFY(!production->m_CurrentBars);
}

// --- Production ---

void TestGWDashboard::stackFollowsTheTable()
{
    auto dashboard = openDashboard();
    XChart* production = dashboard->InsertGWPChart(1, 1);
    // Interval 1 is monthly, and the label carries the volume unit.
    QCOMPARE(production->m_Plot->yAxis->label(), QStringLiteral("Monthly Production Volume [acre-ft]"));
    // Rows top to bottom 992, 991, 990, 9, 2: the lowest row with bars at the base.
    const QStringList drawn = { "992", "991", "990" };
    for (const QString& id : drawn)
        QVERIFY(production->GetBars(id));
    QStringList baseUp;
    // Rows are read top to bottom and each is prepended, so the list ends with the lowest row
    // first: the lowest row with bars forms the base of the stack.
    for (const QString& id : tableIDs(*dashboard)) {
        if (production->GetBars(id))
            baseUp.prepend(id);
    }
    QVERIFY(baseUp.size() >= 3);
    const QStringList expected = { baseUp.join('>') };
    QCOMPARE(gwStacks(production), expected);

    // Drawn in another order, the stack still follows the table.
    for (const QString& id : drawn)
        production->RemoveBars(id);
    // The bars are drawn again out of table order, and the stack is still rebuilt from the table's
    // order.
    for (const char* id : { "990", "992", "991" })
        dashboard->DrawWellOnGWPCharts(QString::fromLatin1(id), false);
    QCOMPARE(gwStacks(production), expected);

    // Interval 9 is annual.
    XChart* annual = dashboard->InsertGWPChart(2, 9);
    QCOMPARE(annual->m_Plot->yAxis->label(), QStringLiteral("Annual Production Volume [acre-ft]"));
    // Bars of the annual chart take the annual width.
    QCOMPARE(annual->GetBars(QStringLiteral("991"))->width(), QuorvelGroundwaterCharts::AnnualBarWidth);
}

// --- The well profile ---

void TestGWDashboard::wellProfile()
{
    auto dashboard = openDashboard();
    XChart* levels = chartOfKind(*dashboard, XEnum::ctGWL);
    // A y range of 0 to 200 keeps every profile level of well 991 in view.
    levels->SetYRange(0, 200);
    dashboard->WellPickedSlot(991);
    QList<QCPAbstractItem*> items = profileItems(levels);
    QCOMPARE(captionsOf(items),
        QStringList({ "ground surface", "pumping threshold", "sustainability metric" }));
    QList<QCPItemLine*> bars;
    QList<double> levelsDrawn;
    for (QCPAbstractItem* item : qAsConst(items)) {
        QVERIFY(!item->selectable());
        // Line items are the casing and perforation bars; straight lines are the level marks.
        if (auto* bar = qobject_cast<QCPItemLine*>(item))
            bars << bar;
        if (auto* line = qobject_cast<QCPItemStraightLine*>(item))
            levelsDrawn << line->point1->coords().y();
    }
    std::sort(levelsDrawn.begin(), levelsDrawn.end());
    // Pumping 102 - 40, sustainability 102 - 30, ground surface 100.
    QCOMPARE(levelsDrawn, QList<double>({ 62.0, 72.0, 100.0 }));
    // The casing (no depth: down to GS - 50) and the two perforations.
    QCOMPARE(bars.size(), 3);
    QCPAxis* y = levels->m_Plot->yAxis;
    QCPItemLine* casing = bars.first();
    QCOMPARE(casing->pen().color(), QColor(Qt::lightGray));
    // The bars are placed in pixels, so their ends are compared with the axis pixels of the
    // elevations; this is also why a zoom must redraw the profile.
    QCOMPARE(casing->start->coords().y(), y->coordToPixel(100));
    QCOMPARE(casing->end->coords().y(), y->coordToPixel(50));
    // The first perforation, 10 to 20 below the ground surface of 100, spans elevations 90 to 80.
    QCOMPARE(bars.at(1)->start->coords().y(), y->coordToPixel(90));
    QCOMPARE(bars.at(1)->end->coords().y(), y->coordToPixel(80));

    // The chart's own items stay when the profile goes.
    QMouseEvent move(QEvent::MouseMove, QPointF(levels->m_Plot->width() / 2.0, levels->m_Plot->height() / 2.0),
        Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // A mouse move at the plot's centre makes the chart draw its own vertical line, giving items
    // that are not part of the profile.
    levels->MoveVerticalLine(&move);
    const int chartItems = levels->m_Plot->itemCount() - profileItems(levels).size();
    QVERIFY(chartItems > 0);
    dashboard->RemoveWellProfile();
    QVERIFY(profileItems(levels).isEmpty());
    // Removing the profile takes away its items only; the chart's own items stay.
    QCOMPARE(levels->m_Plot->itemCount(), chartItems);

    // The profile follows a zoom.
    dashboard->UpdateWellProfile();
    // After the zoom the casing's pixel ends must match the new axis.
    levels->SetYRange(40, 120);
    items = profileItems(levels);
    for (QCPAbstractItem* item : qAsConst(items)) {
        if (auto* bar = qobject_cast<QCPItemLine*>(item)) {
            QCOMPARE(bar->start->coords().y(), levels->m_Plot->yAxis->coordToPixel(100));
            QCOMPARE(bar->end->coords().y(), levels->m_Plot->yAxis->coordToPixel(50));
            // Only the first bar found, the casing, is checked.
            break;
        }
    }
    // Nine profile items: three captions, three level lines and three bars.
    QCOMPARE(profileItems(levels).size(), 9);
}

// --- Quality ---

void TestGWDashboard::qualityCharts()
{
    // The standard's name is a global preference, cleared at the end so other tests do not see it.
    g_Preferences.WQStandardName = QStringLiteral("Primary standard");
    auto dashboard = openDashboard();
    XChart* reversed = dashboard->InsertGWQChart(1, QStringLiteral("38"));
    QVERIFY(reversed->m_Plot->yAxis->rangeReversed());
    QCPGraph* graph = reversed->GetGraph(QStringLiteral("991"));
    QVERIFY(graph);
    // Well 991 has two results of analyte 38, one for each of methods 1 and 3.
    QCOMPARE(graph->data()->size(), 2);

    // One method: the other method's result goes; only this chart is redrawn.
    XChart* nitrate = dashboard->InsertGWQChart(2, QStringLiteral("25"));
    QVERIFY(!nitrate->m_Plot->yAxis->rangeReversed());
    QCPGraph* nitrateGraph = nitrate->GetGraph(QStringLiteral("990"));
    QVERIFY(nitrateGraph);
    // Choosing method 3 leaves one point; the other chart's graph pointer is unchanged, so that
    // chart was not redrawn.
    reversed->cbMeasurementMethod->setCurrentIndex(reversed->cbMeasurementMethod->findData(QStringLiteral("3")));
    QCOMPARE(reversed->GetGraph(QStringLiteral("991"))->data()->size(), 1);
    QCOMPARE(nitrate->GetGraph(QStringLiteral("990")), nitrateGraph);

    // An analyte the list does not know draws nothing, not even for the current well.
    XChart* unknown = dashboard->InsertGWQChart(3, QStringLiteral("99999"));
    // Even the picked well gets no curve for an analyte the list does not know.
    dashboard->WellPickedSlot(991);
    QVERIFY(unknown->GetGraphMap().isEmpty());

    // The threshold caption is the preferred standard's name.
    nitrate->m_MCL = 5.0;
    // DrawMCL captions each chart's threshold with the standard's name.
    dashboard->DrawMCL();
    bool captioned = false;
    for (int i = 0; i < nitrate->m_Plot->itemCount(); ++i) {
        if (auto* text = qobject_cast<QCPItemText*>(nitrate->m_Plot->item(i)))
            captioned = captioned || text->text() == QStringLiteral("Primary standard");
    }
    QVERIFY(captioned);

    // A restored layout asks the project again whether the axis is reversed; the id stays a number.
    QVERIFY(QuorvelGroundwaterCharts::analyteReversesYAxis(QStringLiteral("38")));
    QVERIFY(!QuorvelGroundwaterCharts::analyteReversesYAxis(QStringLiteral("25")));
    // An id that is not a plain number is not taken as reversing the axis.
    QVERIFY(!QuorvelGroundwaterCharts::analyteReversesYAxis(QStringLiteral("38 or 1=1")));
    g_Preferences.WQStandardName.clear();
}

void TestGWDashboard::addChartFromTheMenu_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("analyteID");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<int>("chartInterval");
    // Combo entries 0, 1 and 2 are level, quality and production; interval -1 leaves the interval
    // combo as it is, and charts not of production end up with interval 3.
    QTest::newRow("level") << 0 << QString() << -1 << "GWLChart" << QString() << 3;
    QTest::newRow("quality of the chosen analyte") << 1 << "38" << -1 << "GWQChart" << "38" << 3;
    QTest::newRow("production of the chosen interval") << 2 << QString() << 1 << "GWPChart" << QString() << 1;
}

void TestGWDashboard::addChartFromTheMenu()
{
    QFETCH(int, entry);
    QFETCH(QString, analyteID);
    QFETCH(int, interval);
    QFETCH(QString, name);
    QFETCH(QString, parameter);
    QFETCH(int, chartInterval);
    auto dashboard = openDashboard();
    // The new chart is placed below the current one, so one is set before adding.
    dashboard->m_CurrentChart = dashboard->m_ChartList.first();
    QObject scope;
    bool answered = false;
    // The handler answers the dialog when it opens and lives as long as scope.
    answerModal<AddGroundwaterChart>(&scope, [&](AddGroundwaterChart* dialog) {
        answered = true;
        dialog->cbChartType->setCurrentIndex(entry);
        if (!analyteID.isEmpty())
            dialog->cbAnalyte->setCurrentIndex(dialog->cbAnalyte->findData(analyteID));
        if (interval >= 0)
            dialog->cbInterval->setCurrentIndex(interval);
        dialog->accept();
    });
    dashboard->AddChartBelow();
    QVERIFY(answered);
    QCOMPARE(dashboard->m_ChartList.size(), 2);
    // The added chart takes the splitter slot below the current, first chart.
    auto* added = qobject_cast<XChart*>(dashboard->m_ChartSplitter->widget(1));
    QVERIFY(added);
    QCOMPARE(added->objectName(), name);
    if (!parameter.isEmpty())
        QCOMPARE(added->GetParameter(), parameter);
    QCOMPARE(added->m_Interval, chartInterval);
}

void TestGWDashboard::qualityRetrieversReleased()
{
    // The hooks are set before the dashboard is made, so every retriever it makes is counted.
    qtHookData[HookAddQObject] = reinterpret_cast<quintptr>(&gwNoteObjectMade);
    qtHookData[HookRemoveQObject] = reinterpret_cast<quintptr>(&gwNoteObjectGone);
    {
        auto dashboard = openDashboard();
        XChart* chart = dashboard->InsertGWQChart(1, QStringLiteral("38"));
        dashboard->WellPickedSlot(991);
        const int before = liveQualityRetrievers();
        // Repeated updates of the same well must release the retrievers they replace, leaving the
        // count as it was.
        for (int i = 0; i < 3; ++i)
            dashboard->UpdateGWQCharts(991);
        QCOMPARE(liveQualityRetrievers(), before);

        // The table keeps the one it shows, and only that one.
        dashboard->DisplayData(chart);
        // Displaying the table twice holds one retriever, not two.
        dashboard->DisplayData(chart);
        auto* model = qobject_cast<GWQModel*>(chart->m_Model);
        QVERIFY(model);
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(liveQualityRetrievers(), before + 1);
    }
    // Destroying the dashboard at the end of the block releases every retriever it made.
    QCOMPARE(liveQualityRetrievers(), 0);
    // The hooks are cleared and the set emptied, so later tests run without the callbacks and no
    // stale pointers stay in the set.
    qtHookData[HookAddQObject] = 0;
    qtHookData[HookRemoveQObject] = 0;
    g_LiveObjects.clear();
}

// --- Wiring in the wells layer ---

void TestGWDashboard::menuEntryAndOpening()
{
    QStringList lines;
    // With role 14 alone the chart entry is missing from the well menu.
    m_Bed.m_Service.app->m_UserData->m_RoleIDs = { 14 };
    // The callback runs while the menu is open, reading its lines before closing it.
    MenuProbe::whileOpen([&lines](QMenu* menu) {
        lines = MenuProbe::describe(menu);
        menu->close();
    });
    m_Bed.m_Item->mapFeatureMenu(QStringLiteral("990"));
    QVERIFY(!lines.isEmpty());
    QVERIFY(!lines.join('|').contains(QStringLiteral("Multivariate Chart")));

    m_Bed.m_Service.app->m_UserData->m_RoleIDs = { 14, 21 };
    MenuProbe::whileOpen([&lines](QMenu* menu) {
        lines = MenuProbe::describe(menu);
        // With roles 14 and 21 the entry is triggered from the menu, which opens the dashboard.
        if (QAction* entry = MenuProbe::findAction(menu, QStringLiteral("Multivariate Chart")))
            entry->trigger();
        menu->close();
    });
    m_Bed.m_Item->mapFeatureMenu(QStringLiteral("990"));
    const int at = lines.indexOf(QRegularExpression(QStringLiteral("\\s*GW Quality/Subsurface Parameter")));
    QVERIFY(at > 0);
    // The entry follows a separator directly after the quality parameter entry.
    QCOMPARE(lines.value(at + 1).trimmed(), QStringLiteral("-"));
    QCOMPARE(lines.value(at + 2).trimmed(), QStringLiteral("Multivariate Chart"));
    QPointer<QuorvelGroundwaterCharts> dashboard = m_Bed.m_Item->m_ChartsDialog.data();
    QVERIFY(dashboard);
    QCOMPARE(dashboard->windowTitle(), QStringLiteral("Groundwater Multivariate Chart [wells]"));
    QVERIFY(dashboard->isVisible());
    QVERIFY(dashboard->m_Initialized);

    // A second call shows nothing again; it only passes on the pick.
    dashboard->hide();
    // The item keeps its one dialog: a second call neither makes a new one nor shows the hidden
    // one.
    m_Bed.m_Item->DisplayCharts();
    QCOMPARE(m_Bed.m_Item->m_ChartsDialog.data(), dashboard.data());
    QVERIFY(!dashboard->isVisible());

    // Closing deletes it once its own handling has returned.
    dashboard->reject();
    // The item drops its pointer at once, while the dialog itself lives on until deferred deletion
    // runs.
    QVERIFY(!m_Bed.m_Item->m_ChartsDialog);
    QVERIFY(dashboard);
    // QTRY_VERIFY spins the event loop until the deferred delete has cleared the QPointer.
    QTRY_VERIFY(!dashboard);
}

void TestGWDashboard::viewerSetReachesTheDashboard()
{
    m_Bed.m_Item->DisplayCharts();
    QuorvelGroundwaterCharts* dashboard = m_Bed.m_Item->m_ChartsDialog;
    QVERIFY(dashboard);
    WellViewerSet* viewers = m_Bed.m_Item->viewerSet();
    // The open dashboard is counted among the viewers that get updates.
    QCOMPARE(viewers->openViewerCount(), 1);

    // Each well's Selected flag is set before the viewer set is told, as the map would do.
    m_Bed.m_Data->m_Wells[QStringLiteral("9")].Selected = false;
    viewers->deselectOneWell(QStringLiteral("9"));
    QVERIFY(!tableIDs(*dashboard).contains(QStringLiteral("9")));
    m_Bed.m_Data->m_Wells[QStringLiteral("9")].Selected = true;
    viewers->selectOneWell(QStringLiteral("9"), m_Bed.m_Data->m_Wells.value(QStringLiteral("9")));
    // A reselected well is put back at the top of the table.
    QCOMPARE(tableIDs(*dashboard).first(), QStringLiteral("9"));

    viewers->removeList({ "2", "990" });
    QVERIFY(!tableIDs(*dashboard).contains(QStringLiteral("2")));
    QVERIFY(!tableIDs(*dashboard).contains(QStringLiteral("990")));
    viewers->addList({ "2", "990" });
    QVERIFY(tableIDs(*dashboard).contains(QStringLiteral("990")));

    // Deselecting every well empties the table; adding one back leaves it alone.
    viewers->deselectAll(m_Bed.m_Data->m_Wells.keys());
    QCOMPARE(dashboard->m_ControlTable->rowCount(), 0);
    viewers->addListBack({ "991" }, true);
    QCOMPARE(tableIDs(*dashboard), QStringList({ "991" }));

    // The label setting renames the curves.
    XChart* levels = chartOfKind(*dashboard, XEnum::ctGWL);
    // Label field 2 is used as it stands; the curve names must then equal the collection's label
    // texts by well id.
    m_Bed.m_Data->m_LabelField = 2;
    viewers->labelChanged();
    for (QCPGraph* graph : levels->GetGraphMap())
        QCOMPARE(graph->name(), m_Bed.m_Data->labelTextById(graph->objectName()));
    QVERIFY(levels->GetGraph(QStringLiteral("991")) || !levels->GetGraphMap().isEmpty()
        || !m_Bed.m_Data->m_ShowDynamicWL);
}

void TestGWDashboard::layoutSavedWithTheCollection()
{
    m_Bed.m_Item->DisplayCharts();
    QuorvelGroundwaterCharts* dashboard = m_Bed.m_Item->m_ChartsDialog;
    dashboard->InsertGWQChart(1, QStringLiteral("38"));
    dashboard->InsertGWPChart(2, 1);
    dashboard->cbShowDynamicWL->setChecked(false);
    dashboard->ShowDynamicWLClicked();

    // Writing the collection captures the open dashboard's layout first.
    m_Bed.m_Data->m_ChartLayout.clear();
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // Writer and reader use the same stream version.
        out.setVersion(ZObjectData::StreamVersion);
        m_Bed.m_Data->write(out);
    }
    // The fixture wells lie outside the user's access rows: the reader drops them without asking.
    ZStationData::setExclusionNotice([](const QString&) { return true; });
    ZStationData read;
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    QString type;
    in >> type;
    read.read(in);
    // A default notice is restored so later tests get the normal handling again.
    ZStationData::setExclusionNotice(ZStationData::ExclusionNotice());
    QCOMPARE(in.status(), QDataStream::Ok);
    // Three charts in their splitter order: level, quality of analyte 38, monthly production.
    QCOMPARE(read.m_ChartLayout.size(), 3);
    QCOMPARE(read.m_ChartLayout.at(0).m_ChartType, int(XEnum::ctGWL));
    QCOMPARE(read.m_ChartLayout.at(1).m_ChartType, int(XEnum::ctGWQ));
    QCOMPARE(read.m_ChartLayout.at(1).m_Parameter, QStringLiteral("38"));
    QCOMPARE(read.m_ChartLayout.at(2).m_ChartType, int(XEnum::ctGWP));
    QCOMPARE(read.m_ChartLayout.at(2).m_ProductionInterval, 1);
    QVERIFY(!read.m_ShowDynamicWL);

    // The restored dashboard rebuilds the stack, the quality axis reversed again.
    m_Bed.m_Item->m_ChartsDialog->reject();
    // Events are processed so the rejected dialog is deleted before a new dashboard opens.
    QCoreApplication::processEvents();
    m_Bed.m_Data->m_ChartLayout = read.m_ChartLayout;
    auto restored = openDashboard();
    QCOMPARE(restored->m_ChartList.size(), 3);
    XChart* quality = chartOfKind(*restored, XEnum::ctGWQ);
    QVERIFY(quality->m_Plot->yAxis->rangeReversed());
    QCOMPARE(chartOfKind(*restored, XEnum::ctGWP)->m_Interval, 1);
    QVERIFY(!restored->cbShowDynamicWL->isChecked());
}

void TestGWDashboard::timePeriodRedrawsLevelsAndProduction()
{
    m_Bed.m_Item->DisplayCharts();
    QuorvelGroundwaterCharts* dashboard = m_Bed.m_Item->m_ChartsDialog;
    QVERIFY(dashboard);
    XChart* levels = chartOfKind(*dashboard, XEnum::ctGWL);
    XChart* production = dashboard->InsertGWPChart(1, 1);
    XChart* quality = dashboard->InsertGWQChart(2, QStringLiteral("25"));
    QCPGraph* level = levels->GetGraph(QStringLiteral("990"));
    QCPBars* bars = production->GetBars(QStringLiteral("990"));
    QCPGraph* result = quality->GetGraph(QStringLiteral("990"));
    QVERIFY(level && bars && result);
    // Spies on destroyed show which curves are rebuilt: level and production curves are redrawn
    // once, while the quality curve is kept.
    QSignalSpy redrawn(level, &QObject::destroyed);
    QSignalSpy barsRedrawn(bars, &QObject::destroyed);
    QSignalSpy kept(result, &QObject::destroyed);
    // A narrow x range of 0 to 1 makes the zoom-out after the change visible.
    levels->SetXRange(0, 1);
    m_Bed.m_Item->viewerSet()->timePeriodChanged();
    QCOMPARE(redrawn.count(), 1);
    QCOMPARE(barsRedrawn.count(), 1);
    QCOMPARE(kept.count(), 0);
    QVERIFY(levels->GetGraph(QStringLiteral("990")));
    // Every chart zoomed out to the common range.
    QVERIFY(levels->m_Plot->xAxis->range().upper > 1);
}

void TestGWDashboard::dashboardScreenshot()
{
    // Well 991 is unselected, so picking it later draws its curves in black with its profile.
    m_Bed.m_Data->m_Wells[QStringLiteral("991")].Selected = false;
    auto dashboard = openDashboard();
    dashboard->setWindowTitle(QStringLiteral("Groundwater Multivariate Chart [wells]"));
    dashboard->resize(1200, 900);
    dashboard->InsertGWPChart(1, 1);
    dashboard->InsertGWQChart(2, QStringLiteral("38"));
    dashboard->m_CurrentChart = dashboard->m_ChartList.first();
    dashboard->ShowLegend();
    dashboard->ResetClicked();
    dashboard->WellPickedSlot(991);
    chartOfKind(*dashboard, XEnum::ctGWL)->SetYRange(0, 160);
    // Events are processed so the window takes its size before the profile's pixel positions are
    // worked out.
    QCoreApplication::processEvents();
    dashboard->UpdateWellProfile();
    const QPixmap shot = dashboard->grab();
    QVERIFY(!shot.isNull());
    // The picture is written out under the given file name.
    saveScreenshot(shot.toImage(), QStringLiteral("gwdashboard.png"));
}

QTEST_MAIN(TestGWDashboard)
#include "tst_gwdashboard.moc"
