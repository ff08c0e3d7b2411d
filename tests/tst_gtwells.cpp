// GeoTracker monitoring-well collections through the local data service: the count and the pages
// of wells, the ways a download fails, the level and quality retrievers, the counts, the attribute
// table and tab-separated file, the project block and its restore (also when the wells cannot be
// fetched), and the creation dialog.
#include "support/PromptRecorder.h"
#include "support/RecordingProgressBar.h"
#include "support/SqliteFile.h"
#include "support/StreamBytes.h"
#include "support/WellTestService.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "charts/ZViewData.h"
#include "framework/AttributeTableModel.h"
#include "framework/XDialogSettings.h"
#include "framework/XFolder.h"
#include "framework/XObjectItem.h"
#include "layers/envsites/EnvSiteLinks.h"
#include "layers/envsites/GTWellDialog.h"
#include "layers/envsites/ZGTWells.h"
#include "service/DBGTGWLElevationData.h"
#include "service/DBGTGWQData.h"

#include <QDate>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Operation name under which the service logs each page download, together with its starting
// record and page size; pageRequests counts entries under this name.
const char* const WellPages = "GetGeoTrackerWells5GZip";
// The demo's wells: 2488 generated ones (ids 1 to 2488, fewer than 31 levels each) and the twelve
// measured wells 7001 to 7012 of the level and quality series (60 levels each).
const int DemoWellCount = 2500;
// setMeasuredWells keeps exactly this many wells.
const int MeasuredWellCount = 12;
// As a minimum level count this keeps only the measured wells, since the generated ones have fewer
// than 31 levels and the measured ones have 60.
const int MeasuredLevelCount = 31;

// A box around the whole demo valley whose bounds have few digits.
void setWideBox(ZGTWells& wells)
{
    // The bounds are exact in binary and short in decimal, so threePagesOfWells can compare the
    // count query text letter by letter.
    wells.minLongitude = -122.5;
    wells.maxLongitude = -121;
    wells.minLatitude = 38.25;
    wells.maxLatitude = 39.75;
}

// The measured wells alone.
void setMeasuredWells(ZGTWells& wells)
{
    // Takes the wide box first, then narrows it by the minimum level count, which leaves the
    // twelve measured wells.
    setWideBox(wells);
    wells.m_MinValueCountGWL = MeasuredLevelCount;
}

// Converts degrees to Mercator through XUtility::geodeticToMercator, passing the same code string
// for both sides; dialogClampsTheView uses that string for the inverse.
ZPoint2D mercatorPoint(double latitude, double longitude)
{
    const QString wge = QStringLiteral("WGE");
    double x = 0.0, y = 0.0;
    XUtility::geodeticToMercator(latitude, longitude, wge, &x, &y, wge);
    return ZPoint2D(x, y);
}

// Builds a record without the service. The counts follow from the id: id 9 gives 18 levels and 27
// results, and the global id is "T1000" plus the id ("T10009"), the values attributeTable and
// tabSeparatedFile expect.
GTWellRecord handMadeWell(int id, const QString& name, double latitude, double longitude)
{
    GTWellRecord well;
    well.m_WellID = id;
    well.m_WellName = name;
    well.m_GlobalID = QStringLiteral("T1000%1").arg(id);
    well.m_County = QStringLiteral("YOLO");
    well.m_Latitude = latitude;
    well.m_Longitude = longitude;
    well.m_WLCount = id * 2;
    well.m_WQCount = id * 3;
    return well;
}

// Writes a collection block as a project of that older version held it: the header, the base
// block, and the fields up to the version (the counts from 1.03, the outline from 1.01, the
// label field from 1.02), then the parameters, options and the lists.
QByteArray olderBlock(ZGTWells& source, const QString& version, const QStringList& ids, const QStringList& names)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Must match the collection's own stream version, so QString, date and list encodings read
    // back the same way.
    out.setVersion(ZObjectData::StreamVersion);
    source.writeHeader(out, version);
    source.ZObjectData::write(out);
    // The version gates the optional fields below: "1.00" gives 1.0 and writes none of them, while
    // "1.03" writes the counts, the outline and the label field.
    const double v = version.toDouble();
    // The values olderStreams checks come from these writes: the comment text here, the layer 1500
    // on the next line, and the section flags after that.
    out << qint32(0) << qint32(2) << qint32(0) << QStringLiteral("comment");
    out << source.minLongitude << source.maxLongitude << source.minLatitude << source.maxLatitude;
    out << source.m_PeriodStart << source.m_PeriodEnd << qint32(1500);
    // The five flags come back in the section-expanded fields that olderStreams checks.
    out << false << true << true << false << true << quint8(0) << quint8(0);
    // For "1.03" the restore reads 31 as the minimum level count; for "1.00" it keeps its default
    // of 0.
    if (v >= 1.03)
        out << qint32(source.m_MinValueCountGWL) << qint32(source.m_MinValueCountGWQ);
    // A three-point outline for "1.03"; an empty one for "1.00".
    if (v >= 1.01)
        out << source.areaPolygon;
    // Read back as the label field 3; older blocks keep the default label field 1.
    if (v >= 1.02)
        out << qint32(3);
    // The parameter and option blocks go through their own write methods, in the same order the
    // collection reads them.
    source.m_Parameters.write(out);
    source.m_GWLOptions.write(out);
    source.m_GWQOptions.write(out);
    // Global ids and field point names. With both lists empty, a restore has no stored wells and
    // downloads nothing.
    out << ids << names;
    return bytes;
}

} // namespace

// Qt Test runs the private slots in declaration order, calling init before each and cleanup after
// each. One WellTestService serves the whole run, so request logs and counters grow across tests.
class TestGTWells : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void defaults();
    void threePagesOfWells();
    void countKeepsEveryDigitOfTheBounds();
    void outlineDropsButCounts();
    void failedSecondPageKeepsTheFirst();
    void pageFaults_data();
    void pageFaults();
    void countFailedOrZero_data();
    void countFailedOrZero();
    void selectionAndCounts();
    void levelRetrievers();
    void qualityRetrievers();
    void attributeTable();
    void tabSeparatedFile();
    void unwritableFileKeepsTheOldOne();
    void streamRoundTrip();
    void olderStreams_data();
    void olderStreams();
    void changedWellKeepsItsDefaults();
    void failedOpenKeepsTheStoredWells();
    void damagedStreams_data();
    void damagedStreams();
    void dialogAreas();
    void dialogSavedView();
    void dialogRemovedView();
    void dialogClampsTheView();
    void dialogGeometry_data();
    void dialogGeometry();

private:
    // The service's log covers the whole run, so tests read this count before a download and
    // compare after. For example, 2500 wells come in pages (0,1000), (1000,1000) and (2000,500).
    int pageRequests(int startingRecord, int size) const
    {
        return m_Service.service.operationsReceiving(QStringLiteral("%1 %2").arg(startingRecord).arg(size))
            .count(QLatin1String(WellPages));
    }
    // A saved view of that box (degrees) with the outline, or the box's corners without one.
    QString addView(double south, double west, double north, double east, const QList<QPointF>& outline = {});
    // Looks the view up by its guid key; returns null once the item is gone.
    ZViewData* viewOf(const QString& key) const;

    // Started once in initTestCase; its app member gives access to the application data the
    // collection reads.
    WellTestService m_Service;
    QWidget m_Window;
    // Recreated in each init so steps and events start empty; the app holds only a raw pointer to
    // it.
    std::unique_ptr<RecordingProgressBar> m_Bar;
    QTreeWidget m_Tree;
    // Installed as the application's view folder, which the dialog lists; cleanup empties it after
    // each test.
    XFolder* m_Views = nullptr;
    // Never reset, so keys and "View N" names keep counting across tests; dialogAreas expects
    // "View 1" and "View 2" because it is the first test that adds views.
    int m_ViewCount = 0;
    // Holds the exported files; it is removed together with the test object.
    QTemporaryDir m_Dir;
};

void TestGTWells::initTestCase()
{
    // Set before anything reads it: dialogGeometry expects the settings group
    // "4.1.12/GTWellDialogGeometry".
    QCoreApplication::setApplicationVersion(QStringLiteral("4.1.12"));
    QString error;
    // Every test needs the service, so a failed start stops the run here and shows the service's
    // error text.
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    // The title that unwritableFileKeepsTheOldOne and dialogRemovedView expect on their message
    // boxes.
    m_Service.app->m_ApplicationName = QStringLiteral("Quorvel Explorer");
    m_Views = new XFolder(&m_Tree, QStringLiteral("Views"));
    m_Service.app->m_ViewFolder = m_Views;
}

void TestGTWells::init()
{
    // Clears faults injected by the previous test so that, for example, a failing page call does
    // not carry over.
    QVERIFY(m_Service.service.injectFault(QStringLiteral("clear")));
    // A fresh bar per test. It starts hidden, and tests check that it is hidden again after a
    // download.
    m_Bar = std::make_unique<RecordingProgressBar>(&m_Window);
    m_Bar->setVisible(false);
    m_Service.app->m_ProgressBar = m_Bar.get();
}

void TestGTWells::cleanup()
{
    // Detaches each view before deleting it, so the next test's dialog lists only the views that
    // test adds.
    while (m_Views->childCount() > 0)
        delete m_Views->takeChild(0);
}

void TestGTWells::cleanupTestCase()
{
    // app may be null if the start failed. Its pointers are cleared before the bar is released, so
    // it keeps no pointer to a freed bar.
    if (m_Service.app) {
        m_Service.app->m_ProgressBar = nullptr;
        m_Service.app->m_ViewFolder = nullptr;
    }
    m_Bar.reset();
}

QString TestGTWells::addView(double south, double west, double north, double east, const QList<QPointF>& outline)
{
    // South-west and north-east corners in Mercator; the extent's rectangle is built from these
    // two points.
    const ZPoint2D lower = mercatorPoint(south, west);
    const ZPoint2D upper = mercatorPoint(north, east);
    auto* view = new ZViewData;
    view->m_GuidKey = QStringLiteral("{view-%1}").arg(++m_ViewCount);
    view->m_Extent = QRectF(lower.x, upper.y, upper.x - lower.x, upper.y - lower.y);
    // Points are (latitude, longitude) pairs, matching mercatorPoint(corner.x(), corner.y()).
    // Without an outline, the box's corners are used in the order south-west, south-east,
    // north-east, north-west.
    const QList<QPointF> corners = outline.isEmpty()
        ? QList<QPointF> { { south, west }, { south, east }, { north, east }, { north, west } }
        : outline;
    view->m_Polygon.m_Points.clear();
    for (const QPointF& corner : corners)
        view->m_Polygon.m_Points.append(mercatorPoint(corner.x(), corner.y()));
    // A single part that starts at point 0.
    view->m_Polygon.m_PartStarts = { 0 };
    // The item text is what the dialog's area list shows; m_Data carries the view that the dialog
    // reads.
    auto* item = new XObjectItem(m_Views, QStringLiteral("View %1").arg(m_ViewCount));
    item->m_Data = view;
    // Tests compare the key with the dialog's m_AreaKeys or use it to find the view again.
    return view->m_GuidKey;
}

ZViewData* TestGTWells::viewOf(const QString& key) const
{
    XObjectItem* item = m_Views->findItemByDataName(key);
    // Null if the item is missing or its data is not a view.
    return item ? dynamic_cast<ZViewData*>(item->m_Data) : nullptr;
}

void TestGTWells::defaults()
{
    GTWellRecord well;
    QCOMPARE(well.m_LengthUnit, 85);
    QCOMPARE(well.m_GWLCurveShown, 1);
    QCOMPARE(well.m_GWQCurveShown, 1);
    QCOMPARE(well.m_GWLColor, QColor(Qt::blue));
    QCOMPARE(well.m_GWQSymbolColor, QColor(Qt::blue));
    QVERIFY(!well.m_Selected && !well.m_Spread && !well.m_OutOfView && !well.m_Displayed);
    QCOMPARE(well.m_WLCount + well.m_WQCount, 0);
    well.m_WellName = QStringLiteral("MW-1");
    well.m_GWQSymbol = 7;
    well.m_MapY = 4.5;
    // The copy must keep the fields set above: name, symbol and map position.
    const GTWellRecord copy(well);
    QCOMPARE(copy.m_WellName, well.m_WellName);
    QCOMPARE(copy.m_GWQSymbol, 7);
    QCOMPARE(copy.m_MapY, 4.5);

    ZGTWells wells;
    QCOMPARE(wells.m_ObjectType, QStringLiteral("GeoTracker Wells"));
    QCOMPARE(wells.m_Name, QStringLiteral("Well Collection"));
    QCOMPARE(wells.m_Kind, QStringLiteral("GeoTracker Wells"));
    QVERIFY(wells.m_SubKind.isEmpty());
    QCOMPARE(wells.m_Version, QStringLiteral("1.00"));
    QCOMPARE(wells.m_Opacity, 95.0);
    QVERIFY(wells.m_Pickable);
    QCOMPARE(wells.layer, 1000);
    QCOMPARE(wells.labelField, 1);
    QCOMPARE(wells.labelMode, 0);
    QVERIFY(wells.showProgress && !wells.retrieved && wells.m_WellSectionExpanded);
    QCOMPARE(wells.m_Parameters.symbolSize, 3);
    QCOMPARE(wells.m_Parameters.classVisible, QList<bool>() << true << true << true << true << true << true << true
                                                             << true << true << true);
    QCOMPARE(wells.m_GWLOptions.m_TitleY, QStringLiteral("Groundwater Level Elevation [ft]"));

    // Without a current time period the period is empty at chart time 0, as the options' range.
    const int periodID = m_Service.app->m_TimePeriodID;
    // The period is taken at construction, so the id can be restored before the checks below.
    m_Service.app->m_TimePeriodID = -4711;
    const ZGTWells unset;
    m_Service.app->m_TimePeriodID = periodID;
    QCOMPARE(unset.m_PeriodStart, m_Service.app->m_NullDateTime);
    QCOMPARE(unset.m_PeriodEnd, unset.m_PeriodStart);
    QCOMPARE(unset.m_GWLOptions.m_X0, 0.0);
    QCOMPARE(unset.m_GWLOptions.m_X1, 0.0);
}

void TestGTWells::threePagesOfWells()
{
    ZGTWells wells;
    setWideBox(wells);
    // The three requests expected for 2500 wells, counted before the download.
    const int pages[3] = { pageRequests(0, 1000), pageRequests(1000, 1000), pageRequests(2000, 500) };
    QString message;
    // Records the message at the first step, because the bar is hidden by the time Retrieve
    // returns.
    m_Bar->onFirstStep = [&](int) { message = m_Bar->message(); };
    QVERIFY(wells.Retrieve());
    QVERIFY(wells.retrieved);
    QVERIFY(!wells.fetchFailed);
    QCOMPARE(wells.m_Wells.size(), DemoWellCount);
    // The count text as the service received it: two blanks after the first two "and".
    QCOMPARE(m_Service.service
                 .operationsReceiving(QStringLiteral(
                     "use [GeoTracker3]; SELECT count(*) from WellView4 where longitude >= -122.5 and  longitude <= "
                     "-121 and  latitude >= 38.25 and latitude <= 39.75 and WLCount >= 0 and WQCount >= 0"))
                 .size(),
        1);
    // Each page is asked for exactly once.
    QCOMPARE(pageRequests(0, 1000), pages[0] + 1);
    QCOMPARE(pageRequests(1000, 1000), pages[1] + 1);
    QCOMPARE(pageRequests(2000, 500), pages[2] + 1);
    // One step before the first page and one after each of the three pages.
    QCOMPARE(m_Bar->firstBar, QStringList({ "0/3", "1/3", "2/3", "3/3" }));
    QCOMPARE(message, QStringLiteral("Downloading GeoTracker Wells..."));
    QVERIFY(m_Bar->events.contains(QStringLiteral("second bar hidden")));
    QVERIFY(m_Bar->isHidden());

    // A measured well as the payload gave it, at its own Mercator position.
    const GTWellRecord& well = wells.m_Wells.value(QStringLiteral("7001"));
    QCOMPARE(well.m_WellID, 7001);
    QCOMPARE(well.m_WellName, QStringLiteral("MW-A"));
    QCOMPARE(well.m_County, QStringLiteral("YOLO"));
    QCOMPARE(well.m_GlobalID, QStringLiteral("T10000010000"));
    QCOMPARE(well.m_WLCount, 60);
    QVERIFY(well.m_WQCount > 0);
    QCOMPARE(well.m_ExtraInt2, 0);
    QCOMPARE(wells.m_Wells.value(QStringLiteral("7004")).m_ExtraInt2, 3);
    // A well's last monitoring update is the day of its last level.
    const QStringList lastLevels = SqliteFile::rows(m_Service.service.databaseFile(QStringLiteral("geotracker3")),
        QStringLiteral("select WellId, max(MeasurementDate) from GWLView group by WellId"));
    // More rows than measured wells, since generated wells have levels too.
    QVERIFY(lastLevels.size() > MeasuredWellCount);
    for (const QString& row : lastLevels) {
        const QString id = row.section(QLatin1Char('\t'), 0, 0);
        // The first ten characters hold the day as yyyy-MM-dd, while the collection keeps
        // MM/dd/yyyy; comparing QDate values makes the two formats meet.
        const QDate day = QDate::fromString(row.section(QLatin1Char('\t'), 1).left(10), QStringLiteral("yyyy-MM-dd"));
        QCOMPARE(QDate::fromString(wells.m_Wells.value(id).m_LastUpdate, QStringLiteral("MM/dd/yyyy")), day);
    }
    // Both the map and the display position equal the well's own Mercator point.
    const ZPoint2D own = mercatorPoint(well.m_Latitude, well.m_Longitude);
    QCOMPARE(well.m_MapX, own.x);
    QCOMPARE(well.m_MapY, own.y);
    QCOMPARE(well.m_DisplayX, own.x);
    QCOMPARE(well.m_DisplayY, own.y);
    // Texts beyond ASCII arrive whole.
    QCOMPARE(wells.m_Wells.value(QStringLiteral("11")).m_WellName, QStringLiteral("Pozo Ñ-11"));
    // Wells without levels or results are there too.
    QCOMPARE(wells.m_Wells.value(QStringLiteral("7")).m_WLCount, 0);
    QCOMPARE(wells.m_Wells.value(QStringLiteral("5")).m_WQCount, 0);

    // A restored collection shows no bar.
    ZGTWells restored;
    // Set up like a project restore: no bar, and firstBar cleared so that only this download could
    // add steps.
    setMeasuredWells(restored);
    restored.showProgress = false;
    m_Bar->firstBar.clear();
    QVERIFY(restored.Retrieve());
    QCOMPARE(restored.m_Wells.size(), MeasuredWellCount);
    QVERIFY(m_Bar->firstBar.isEmpty());
}

void TestGTWells::countKeepsEveryDigitOfTheBounds()
{
    // A western edge just west of a measured well whose six-digit form lies east of the well: the
    // count then would leave the well out while the pages bring it.
    const QStringList longitudes = SqliteFile::rows(m_Service.service.databaseFile(QStringLiteral("geotracker3")),
        QStringLiteral("select longitude from WellView4 where id > 7000 order by longitude"));
    QCOMPARE(longitudes.size(), MeasuredWellCount);
    double edge = 0.0;
    double well = 0.0;
    for (const QString& text : longitudes) {
        const double longitude = text.toDouble();
        // Tries an edge 1e-7 west of each well. A well at -121.5000004 gives the edge
        // -121.5000005, whose six-digit form -121.5 lies east of the well.
        const double candidate = longitude - 1e-7;
        if (QString::number(candidate, 'g', 6).toDouble() > longitude) {
            edge = candidate;
            well = longitude;
            break;
        }
    }
    // The data must hold such a well, or the test proves nothing.
    QVERIFY2(edge != 0.0, "no measured well lies east of its six-digit edge");
    ZGTWells wells;
    setMeasuredWells(wells);
    wells.minLongitude = edge;
    QVERIFY(wells.Retrieve());
    // Every measured well east of the edge, the one by the edge among them.
    int east = 0;
    // Expected size: every measured well at or east of the edge.
    for (const QString& text : longitudes)
        east += text.toDouble() >= edge ? 1 : 0;
    QCOMPARE(wells.m_Wells.size(), east);
    bool found = false;
    for (const GTWellRecord& kept : qAsConst(wells.m_Wells))
        found = found || kept.m_Longitude == well;
    QVERIFY(found);
    // The query carries the edge with 17 significant digits, enough to read back the same double.
    QVERIFY(wells.countQuery().contains(QStringLiteral("longitude >= ") + QString::number(edge, 'g', 17) + " and"));
}

void TestGTWells::outlineDropsButCounts()
{
    // A triangle over the valley: wells outside it are read and counted, but not kept.
    ZGTWells wells;
    setWideBox(wells);
    // Corners as (latitude, longitude): a triangle over part of the valley.
    for (const QPointF& corner : QList<QPointF> { { 38.3, -122.2 }, { 39.6, -122.2 }, { 38.3, -121.2 } })
        wells.areaPolygon.m_Points.append(mercatorPoint(corner.x(), corner.y()));
    wells.areaPolygon.m_PartStarts = { 0 };
    // The last page is still requested, because the outline filters wells only after all 2500 are
    // read.
    const int last = pageRequests(2000, 500);
    QVERIFY(wells.Retrieve());
    QCOMPARE(pageRequests(2000, 500), last + 1);
    QVERIFY(wells.m_Wells.size() > 500);
    QVERIFY(wells.m_Wells.size() < 2000);
    for (const GTWellRecord& well : qAsConst(wells.m_Wells))
        QVERIFY(XUtility::isPointInPolygon(wells.areaPolygon, ZPoint2D(well.m_MapX, well.m_MapY)));

    // An outline of two points is no outline.
    ZGTWells line;
    setMeasuredWells(line);
    // Two points and no part starts: the outline is ignored and all twelve measured wells stay.
    line.areaPolygon.m_Points = { mercatorPoint(38.3, -122.2), mercatorPoint(39.6, -121.2) };
    QVERIFY(line.Retrieve());
    QCOMPARE(line.m_Wells.size(), MeasuredWellCount);
}

void TestGTWells::failedSecondPageKeepsTheFirst()
{
    ZGTWells wells;
    setWideBox(wells);
    // When the bar reports step 1 (the first page is in), a fault is injected for the next page
    // call.
    m_Bar->onFirstStep = [this](int step) {
        if (step == 1)
            QVERIFY(m_Service.service.injectFault(QStringLiteral("GetGeoTrackerWells5GZip fail 1")));
    };
    const int third = pageRequests(2000, 500);
    QVERIFY(!wells.Retrieve());
    QVERIFY(!wells.retrieved);
    QVERIFY(wells.fetchFailed);
    // The 1000 wells of the first page stay; only retrieved and fetchFailed show the failure.
    QCOMPARE(wells.m_Wells.size(), 1000);
    // The third page is never asked for once the second fails.
    QCOMPARE(pageRequests(2000, 500), third);
    // The bar is hidden on the failure path too.
    QVERIFY(m_Bar->isHidden());
}

void TestGTWells::pageFaults_data()
{
    // kept is the number of wells left after the fault; failed is the expected fetchFailed.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("kept");
    QTest::addColumn<bool>("failed");
    QTest::newRow("page call fails") << "GetGeoTrackerWells5GZip fail 1" << 0 << true;
    QTest::newRow("result missing") << "GetGeoTrackerWells5GZip omit 1" << 0 << true;
    QTest::newRow("page cannot be inflated") << "GetGeoTrackerWells5GZip truncate 1" << 0 << true;
    // The page breaks off inside a record: 11 of the 12 wells are kept.
    QTest::newRow("page ends inside a record") << "GetGeoTrackerWells5GZip cut 1" << 11 << true;
    QTest::newRow("empty page") << "GetGeoTrackerWells5GZip short 1 0" << 0 << true;
    // The last well twice: one well of that id, more wells read than counted.
    QTest::newRow("one id twice") << "GetGeoTrackerWells5GZip extra 1 1" << 12 << false;
}

// Each row downloads the twelve measured wells, which the count puts on a single page (0,12).
void TestGTWells::pageFaults()
{
    QFETCH(QString, fault);
    QFETCH(int, kept);
    QFETCH(bool, failed);
    ZGTWells wells;
    setMeasuredWells(wells);
    QVERIFY(m_Service.service.injectFault(fault));
    const int requests = pageRequests(0, MeasuredWellCount);
    // Every row makes Retrieve return false and leaves retrieved false.
    QVERIFY(!wells.Retrieve());
    QVERIFY(!wells.retrieved);
    QCOMPARE(wells.fetchFailed, failed);
    QCOMPARE(wells.m_Wells.size(), kept);
    // One attempt: a page that brings nothing while wells are missing ends the download instead of
    // being asked for again. (The service logs no request that it fails on purpose.)
    const bool failedOnPurpose = fault.contains(QLatin1String(" fail "));
    QCOMPARE(pageRequests(0, MeasuredWellCount), requests + (failedOnPurpose ? 0 : 1));
}

void TestGTWells::countFailedOrZero_data()
{
    // chunk is the page size the follow-up page request carries: -1 after a failed count, 0 after
    // a count of zero.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("emptyBox");
    QTest::addColumn<int>("chunk");
    QTest::addColumn<bool>("failed");
    QTest::newRow("count fails") << "getContentClearCode fail 3" << false << -1 << true;
    // No fault: the empty box alone gives a count of zero, which is not a failure.
    QTest::newRow("no wells counted") << "" << true << 0 << false;
}

void TestGTWells::countFailedOrZero()
{
    QFETCH(QString, fault);
    QFETCH(bool, emptyBox);
    QFETCH(int, chunk);
    QFETCH(bool, failed);
    ZGTWells wells;
    setWideBox(wells);
    if (emptyBox)
        wells.minLongitude = wells.maxLongitude = 0.0;
    // An empty fault text skips injection.
    if (!fault.isEmpty())
        QVERIFY(m_Service.service.injectFault(fault));
    const int requests = pageRequests(0, chunk);
    QVERIFY(!wells.Retrieve());
    QCOMPARE(wells.fetchFailed, failed);
    QVERIFY(wells.m_Wells.isEmpty());
    // The one page request that goes with the count, answered with an empty page.
    QCOMPARE(pageRequests(0, chunk), requests + 1);
    // The progress bar takes no steps when there is nothing to page through.
    QVERIFY(m_Bar->firstBar.isEmpty());
}

void TestGTWells::selectionAndCounts()
{
    ZGTWells wells;
    for (int id : { 9, 10, 11 })
        wells.m_Wells.insert(QString::number(id), handMadeWell(id, QStringLiteral("MW"), 38.5, -121.5));
    // Id 12 is not in the collection: selecting it adds nothing, so the size stays 3.
    wells.SetSiteSelected(QStringLiteral("10"), true);
    wells.SetSiteSelected(QStringLiteral("12"), true);
    QVERIFY(wells.IsSiteSelected(QStringLiteral("10")));
    QVERIFY(!wells.IsSiteSelected(QStringLiteral("9")));
    QVERIFY(!wells.IsSiteSelected(QStringLiteral("12")));
    QCOMPARE(wells.m_Wells.size(), 3);
    QCOMPARE(wells.SelectedSiteCount(), 1);
    QCOMPARE(wells.DisplayedSiteCount(), 3);
    // Hiding class 0 drops both counts to 0, so all three hand-made wells fall in that class.
    wells.m_Parameters.classVisible[0] = false;
    QCOMPARE(wells.SelectedSiteCount(), 0);
    QCOMPARE(wells.DisplayedSiteCount(), 0);
    // 85 is the record's default length unit; an unknown id also gives 85.
    QCOMPARE(wells.wellLengthUnit(QStringLiteral("9")), 85);
    wells.m_Wells[QStringLiteral("9")].m_LengthUnit = 86;
    QCOMPARE(wells.wellLengthUnit(QStringLiteral("9")), 86);
    QCOMPARE(wells.wellLengthUnit(QStringLiteral("12")), 85);
}

void TestGTWells::levelRetrievers()
{
    ZGTWells wells;
    setWideBox(wells);
    QVERIFY(wells.Retrieve());
    // No levels, or no such well: no retriever and no request.
    const int texts = m_Service.service.receivedTextCount();
    // Well 7 has no levels and 99999 is not in the collection; neither gets a retriever.
    QVERIFY(!wells.getGWLevelData(QStringLiteral("7")));
    QVERIFY(!wells.getGWLevelData(QStringLiteral("99999")));
    QCOMPARE(m_Service.service.receivedTextCount(), texts);
    QVERIFY(wells.m_GWLData.isEmpty());

    // The first call builds the retriever and keeps it in m_GWLData under the well id.
    DBGTGWLElevationData* levels = wells.getGWLevelData(QStringLiteral("7001"));
    QVERIFY(levels);
    QCOMPARE(levels->m_WellID, 7001);
    QCOMPARE(levels->m_LengthUnitID, 85);
    QCOMPARE(int(levels->m_Records.size()), 60);
    const int afterFirst = m_Service.service.receivedTextCount();
    // A second call returns the same retriever without asking the service again.
    QCOMPARE(wells.getGWLevelData(QStringLiteral("7001")), levels);
    QCOMPARE(m_Service.service.receivedTextCount(), afterFirst);

    // The selected wells under the progress widget: two wells, two steps.
    for (const QString& id : { QStringLiteral("7002"), QStringLiteral("7003"), QStringLiteral("7") })
        wells.SetSiteSelected(id, true);
    m_Bar->firstBar.clear();
    wells.downloadGWLevelData();
    QCOMPARE(wells.m_GWLData.size(), 3);
    QVERIFY(wells.m_GWLData.contains(QStringLiteral("7002")) && wells.m_GWLData.contains(QStringLiteral("7003")));
    QCOMPARE(wells.m_GWLData.value(QStringLiteral("7001")), levels);
    // The first recorded step.
    QCOMPARE(m_Bar->firstBar.value(0), QStringLiteral("0/3"));
    QCOMPARE(m_Bar->message(), QStringLiteral("Downloading groundwater level data..."));
    QVERIFY(m_Bar->isHidden());
    // The application's loading flag is cleared after the download.
    QVERIFY(!m_Service.app->m_Loading);
}

void TestGTWells::qualityRetrievers()
{
    ZGTWells wells;
    setMeasuredWells(wells);
    QVERIFY(wells.Retrieve());
    // Not built without an analyte; a well outside the collection may have one.
    QVERIFY(!wells.getGWQualityData(QStringLiteral("7001"), QString()));
    // Ids outside the collection still get a retriever, which simply finds no records.
    DBGTGWQData* other = wells.getGWQualityData(QStringLiteral("99999"), QStringLiteral("TCE"));
    QVERIFY(other);
    QVERIFY(other->m_Records.empty());
    DBGTGWQData* benzene = wells.getGWQualityData(QStringLiteral("7001"), QStringLiteral("BENZENE"));
    QVERIFY(benzene);
    QVERIFY(!benzene->m_Records.empty());
    // Keyed by the well alone, whatever analyte it was built for.
    QCOMPARE(wells.getGWQualityData(QStringLiteral("7001"), QStringLiteral("MTBE")), benzene);

    wells.SetSiteSelected(QStringLiteral("7001"), true);
    wells.SetSiteSelected(QStringLiteral("7002"), true);
    // A guarded pointer shows whether the download deletes the old retriever.
    QPointer<DBGTGWQData> dropped(benzene);
    // Replaces the retrievers: the earlier one for 7001 is deleted, and the map ends up holding
    // only the two selected wells, each built for MTBE.
    wells.downloadGWQualityData(QStringLiteral("MTBE"));
    QVERIFY(dropped.isNull());
    QCOMPARE(wells.m_GWQData.size(), 2);
    for (DBGTGWQData* results : qAsConst(wells.m_GWQData))
        QCOMPARE(results->m_Analyte, QStringLiteral("MTBE"));
    QVERIFY(!wells.m_GWQData.value(QStringLiteral("7002"))->m_Records.empty());
    QCOMPARE(m_Bar->message(), QStringLiteral("Downloading data..."));
}

void TestGTWells::attributeTable()
{
    ZGTWells wells;
    // Seven decimals, so the table's six-decimal text is visibly rounded: 38.1234567 becomes
    // "38.123457".
    wells.m_Wells.insert(QStringLiteral("9"), handMadeWell(9, QStringLiteral("MW-9"), 38.1234567, -121.5));
    wells.m_Wells.insert(QStringLiteral("10"), handMadeWell(10, QStringLiteral("MW-10"), 38.5, -121.9876543));
    AttributeTableModel model(&wells);
    QCOMPARE(model.m_HeaderTexts, QStringList({ "ID", "Field Point Name", "County", "WL Value Count",
                                      "WQ Value Count", "Longitude", "Latitude" }));
    // Seven columns, all of the same kind.
    QCOMPARE(model.m_ColumnKinds, QVector<int>(7, 5).toList());
    QCOMPARE(model.m_ColumnWidths, QList<int>({ 70, 140, 70, 70, 70, 70, 70 }));
    QCOMPARE(model.m_LatitudeColumn, 6);
    QCOMPARE(model.m_LongitudeColumn, 5);
    // Latitude, longitude, then the two count columns.
    QCOMPARE(model.m_NumericColumns, QList<int>({ 6, 5, 3, 4 }));
    QVERIFY(model.m_HiddenColumns.isEmpty());
    QCOMPARE(model.rowCount(), 2);
    // "10" before "9": the text order of the ids.
    QCOMPARE(model.m_Cells.mid(0, 8), QVariantList({ 0, 10, "MW-10", "YOLO", 20, 30, "-121.987654", "38.500000" }));
    QCOMPARE(model.m_Cells.mid(8, 8), QVariantList({ 0, 9, "MW-9", "YOLO", 18, 27, "-121.500000", "38.123457" }));
}

void TestGTWells::tabSeparatedFile()
{
    ZGTWells wells;
    wells.m_Wells.insert(QStringLiteral("9"), handMadeWell(9, QStringLiteral("Pozo Ñ-9"), 38.1234567, -121.5));
    wells.m_Wells.insert(QStringLiteral("10"), handMadeWell(10, QStringLiteral("MW 10"), 38.5, -121.9876543));
    const QString path = m_Dir.filePath(QStringLiteral("wells.tsv"));
    // The recorder answers the next file dialog with the queued path and records any message.
    PromptRecorder prompts;
    prompts.fileAnswers.enqueue(path);
    wells.ExportTSV();
    QVERIFY(prompts.texts().isEmpty());
    QCOMPARE(prompts.fileRequests.size(), 1);
    QCOMPARE(prompts.fileRequests.first().caption, QStringLiteral("Save"));
    QCOMPARE(prompts.fileRequests.first().filter, QStringLiteral("Tab-separated files (*.tsv)"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The link's host is the GeoTrackerHost setting (its default without a configured one).
    const QString link = QStringLiteral("http://") + EnvSiteLinks::geoTrackerHost()
        + QStringLiteral("/profile_report.asp?cmd=MWEDFResults&global_id=");
    // The expected link holds only while no host is configured.
    QCOMPARE(EnvSiteLinks::geoTrackerHost(), EnvSiteLinks::defaultGeoTrackerHost());
    // Rows in the text order of the ids, ending in CRLF; coordinates have six decimals, and names
    // stay unescaped in the link, space and Ñ included.
    QCOMPARE(QString::fromUtf8(file.readAll()),
        QStringLiteral("GlobalID\tWellName\tLatitude\tLongitude\tCounty\tLink to Well Details\r\n"
                       "T100010\tMW 10\t38.500000\t-121.987654\tYOLO\t%1T100010&assigned_name=MW 10\r\n"
                       "T10009\tPozo Ñ-9\t38.123457\t-121.500000\tYOLO\t%1T10009&assigned_name=Pozo Ñ-9\r\n")
            .arg(link));
}

void TestGTWells::unwritableFileKeepsTheOldOne()
{
    ZGTWells wells;
    wells.m_Wells.insert(QStringLiteral("9"), handMadeWell(9, QStringLiteral("MW-9"), 38.1, -121.5));
    PromptRecorder prompts;
    // The directory does not exist, so the file cannot be opened.
    prompts.fileAnswers.enqueue(m_Dir.filePath(QStringLiteral("missing/wells.tsv")));
    wells.ExportTSV();
    QCOMPARE(prompts.texts(), QStringList { QStringLiteral("Could not open the selected file for writing.\n") });
    QCOMPARE(prompts.messages.first().title, QStringLiteral("Quorvel Explorer"));
    // A cancelled file dialog writes nothing and says nothing.
    PromptRecorder cancelled;
    wells.ExportTSV();
    QVERIFY(cancelled.texts().isEmpty());
}

void TestGTWells::streamRoundTrip()
{
    ZGTWells wells;
    setMeasuredWells(wells);
    wells.m_MinValueCountGWQ = 1;
    wells.m_Comment = QStringLiteral("kept");
    wells.labelMode = 2;
    wells.labelField = 3;
    wells.layer = 1700;
    // Non-default settings throughout, so the round trip shows which of them the block carries.
    wells.sectionExpanded[2] = false;
    wells.m_WellSectionExpanded = false;
    wells.m_Parameters.classVisible[0] = false;
    wells.m_GWQOptions.m_Title = QStringLiteral("Quality");
    for (const QPointF& corner : QList<QPointF> { { 38.0, -122.5 }, { 39.9, -122.5 }, { 38.0, -121.0 } })
        wells.areaPolygon.m_Points.append(mercatorPoint(corner.x(), corner.y()));
    wells.areaPolygon.m_PartStarts = { 0 };
    // The triangle holds all twelve measured wells, as the next check confirms.
    QVERIFY(wells.Retrieve());
    QCOMPARE(wells.m_Wells.size(), MeasuredWellCount);
    // Per-well settings that must survive the round trip.
    GTWellRecord& seventh = wells.m_Wells[QStringLiteral("7007")];
    seventh.m_Selected = true;
    seventh.m_GWLColor = QColor(10, 20, 30);
    seventh.m_GWQSymbol = 6;
    seventh.m_GWLCurveShown = 0;
    const QByteArray first = StreamBytes::of(wells);

    ZGTWells restored;
    // The restore downloads the wells again and lays the stored per-well settings over them.
    QVERIFY(StreamBytes::read(restored, first, true));
    // The block is written as 1.04 whatever version the collection had.
    QCOMPARE(restored.m_Version, QStringLiteral("1.04"));
    QCOMPARE(restored.m_Wells.size(), MeasuredWellCount);
    QCOMPARE(restored.m_Comment, QStringLiteral("kept"));
    QCOMPARE(restored.labelMode, 2);
    QCOMPARE(restored.labelField, 3);
    QCOMPARE(restored.layer, 1700);
    QCOMPARE(restored.m_MinValueCountGWQ, 1);
    QVERIFY(!restored.m_WellSectionExpanded && !restored.sectionExpanded[2] && restored.sectionExpanded[1]);
    QCOMPARE(restored.areaPolygon.m_Points.size(), 3);
    QCOMPARE(restored.m_GWQOptions.m_Title, QStringLiteral("Quality"));
    const GTWellRecord& back = restored.m_Wells.value(QStringLiteral("7007"));
    QVERIFY(back.m_Selected);
    QCOMPARE(back.m_GWLColor, QColor(10, 20, 30));
    QCOMPARE(back.m_GWQSymbol, 6);
    QCOMPARE(back.m_GWLCurveShown, 0);
    QVERIFY(!restored.m_Wells.value(QStringLiteral("7008")).m_Selected);
    // After a successful fetch there is nothing stored to carry forward.
    QVERIFY(restored.m_StoredWells.isEmpty());
    // A second write gives the same bytes as the first.
    QCOMPARE(StreamBytes::of(restored), first);

    // The lists run in the text order of the ids: "10" before "9".
    ZGTWells small;
    small.m_Wells.insert(QStringLiteral("9"), handMadeWell(9, QStringLiteral("nine"), 38.1, -121.5));
    small.m_Wells.insert(QStringLiteral("10"), handMadeWell(10, QStringLiteral("ten"), 38.1, -121.5));
    const QByteArray bytes = StreamBytes::of(small);
    // QString goes to the stream as UTF-16, so each letter in the patterns is followed by a zero
    // byte.
    QVERIFY(bytes.indexOf(QByteArray("t\0e\0n", 5)) < bytes.indexOf(QByteArray("n\0i\0n\0e", 7)));
}

void TestGTWells::olderStreams_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("minLevels");
    QTest::addColumn<int>("labelField");
    QTest::addColumn<int>("outlinePoints");
    // 1.00 holds neither counts, outline nor label field: the collection keeps its defaults.
    QTest::newRow("1.00") << "1.00" << 0 << 1 << 0;
    QTest::newRow("1.03") << "1.03" << MeasuredLevelCount << 3 << 3;
}

void TestGTWells::olderStreams()
{
    QFETCH(QString, version);
    QFETCH(int, minLevels);
    QFETCH(int, labelField);
    QFETCH(int, outlinePoints);
    ZGTWells source;
    setMeasuredWells(source);
    for (const QPointF& corner : QList<QPointF> { { 38.0, -122.5 }, { 39.9, -122.5 }, { 38.0, -121.0 } })
        source.areaPolygon.m_Points.append(mercatorPoint(corner.x(), corner.y()));
    source.areaPolygon.m_PartStarts = { 0 };
    // Empty id and name lists, so no download follows.
    const QByteArray bytes = olderBlock(source, version, {}, {});
    ZGTWells restored;
    QVERIFY(StreamBytes::read(restored, bytes, true));
    // The version is kept as read, not raised to 1.04.
    QCOMPARE(restored.m_Version, version);
    QCOMPARE(restored.labelMode, 1);
    QCOMPARE(restored.m_Comment, QStringLiteral("comment"));
    // 1500 comes from the block, not from the default of 1000.
    QCOMPARE(restored.layer, 1500);
    QVERIFY(!restored.sectionExpanded[0] && restored.sectionExpanded[2] && restored.sectionExpanded[1]);
    QVERIFY(!restored.m_WellSectionExpanded && restored.sectionExpanded[3]);
    QCOMPARE(restored.m_MinValueCountGWL, minLevels);
    QCOMPARE(restored.labelField, labelField);
    QCOMPARE(restored.areaPolygon.m_Points.size(), outlinePoints);
    // Without stored wells nothing is downloaded.
    QVERIFY(restored.m_Wells.isEmpty());
    QVERIFY(!restored.retrieved);
}

void TestGTWells::changedWellKeepsItsDefaults()
{
    ZGTWells wells;
    setMeasuredWells(wells);
    QVERIFY(wells.Retrieve());
    // Every well selected and given a red quality color, to see which ones keep their settings.
    for (GTWellRecord& well : wells.m_Wells) {
        well.m_Selected = true;
        well.m_GWQColor = QColor(200, 0, 0);
    }
    // The project knew 7002 under another field point name.
    wells.m_Wells[QStringLiteral("7002")].m_WellName = QStringLiteral("MW-old");
    const QByteArray bytes = StreamBytes::of(wells);
    ZGTWells restored;
    QVERIFY(StreamBytes::read(restored, bytes, true));
    QCOMPARE(restored.m_Wells.size(), MeasuredWellCount);
    const GTWellRecord& renamed = restored.m_Wells.value(QStringLiteral("7002"));
    // The fetched name wins, and that well's stored settings are dropped, so it is back to its
    // defaults.
    QCOMPARE(renamed.m_WellName, QStringLiteral("MW-B"));
    QVERIFY(!renamed.m_Selected);
    QCOMPARE(renamed.m_GWQColor, QColor(Qt::blue));
    // Its block was skipped, so the next well still reads its own.
    QVERIFY(restored.m_Wells.value(QStringLiteral("7003")).m_Selected);
    QCOMPARE(restored.m_Wells.value(QStringLiteral("7012")).m_GWQColor, QColor(200, 0, 0));
    // All but the renamed well.
    QCOMPARE(restored.SelectedSiteCount(), MeasuredWellCount - 1);
}

void TestGTWells::failedOpenKeepsTheStoredWells()
{
    ZGTWells wells;
    setMeasuredWells(wells);
    QVERIFY(wells.Retrieve());
    wells.m_Wells[QStringLiteral("7005")].m_Selected = true;
    wells.m_Wells[QStringLiteral("7006")].m_GWLSymbol = 8;
    const QByteArray stored = StreamBytes::of(wells);

    // The wells cannot be fetched while the project opens: the stored ids, names and settings
    // stay and are written back unchanged.
    QVERIFY(m_Service.service.injectFault(QStringLiteral("GetGeoTrackerWells5GZip fail 1")));
    ZGTWells failed;
    QVERIFY(StreamBytes::read(failed, stored, true));
    QVERIFY(failed.fetchFailed);
    QVERIFY(failed.m_Wells.isEmpty());
    // The stored ids, names and settings are kept for the next write.
    QCOMPARE(failed.m_StoredWells.size(), MeasuredWellCount);
    // Written back byte for byte as read.
    QCOMPARE(StreamBytes::of(failed), stored);

    // Opened again with the service back, the settings are all there.
    ZGTWells again;
    // This read fetches the wells, so the stored settings are laid over them again.
    QVERIFY(StreamBytes::read(again, StreamBytes::of(failed), true));
    QVERIFY(again.m_StoredWells.isEmpty());
    QVERIFY(again.m_Wells.value(QStringLiteral("7005")).m_Selected);
    QCOMPARE(again.m_Wells.value(QStringLiteral("7006")).m_GWLSymbol, 8);

    // An empty answer is no failure: the collection is empty and saves empty.
    ZGTWells source;
    setMeasuredWells(source);
    QVERIFY(source.Retrieve());
    // Raised after the download, so the block keeps its twelve ids while the restore's fetch finds
    // no wells.
    source.m_MinValueCountGWL = 100000;
    const QByteArray emptied = StreamBytes::of(source);
    ZGTWells gone;
    QVERIFY(StreamBytes::read(gone, emptied, true));
    // An empty answer counts as no failure, and the stored wells are dropped.
    QVERIFY(!gone.fetchFailed);
    QVERIFY(gone.m_StoredWells.isEmpty());
    QVERIFY(gone.m_Wells.isEmpty());
}

void TestGTWells::damagedStreams_data()
{
    QTest::addColumn<int>("cut");
    QTest::addColumn<bool>("hugeCount");
    // Chops the last 20 bytes of a full block.
    QTest::newRow("cut inside the settings blocks") << 20 << false;
    QTest::newRow("cut inside the lists") << -1 << false;
    QTest::newRow("list count beyond the bytes left") << 0 << true;
}

void TestGTWells::damagedStreams()
{
    QFETCH(int, cut);
    QFETCH(bool, hugeCount);
    ZGTWells source;
    setMeasuredWells(source);
    QVERIFY(source.Retrieve());
    QByteArray bytes = StreamBytes::of(source);
    if (hugeCount) {
        // The global-id list's count: the last 12 settings blocks and two lists follow it.
        bytes = olderBlock(source, QStringLiteral("1.04"), {}, {});
        // Removes the two empty lists' counts, four bytes each, and writes a count of 0x7fffffff
        // plus an empty list in their place.
        bytes.chop(8);
        QDataStream out(&bytes, QIODevice::Append);
        out << quint32(0x7fffffff) << quint32(0);
    } else if (cut < 0) {
        // Inside the last field point name, which only the name list holds.
        bytes.truncate(bytes.indexOf(QByteArray("\0M\0W\0-\0L", 8)) + 4);
    } else {
        bytes.chop(cut);
    }
    const int requests = pageRequests(0, MeasuredWellCount);
    ZGTWells restored;
    QDataStream::Status status = QDataStream::Ok;
    // The read reports failure, and the stream's status shows why.
    QVERIFY(!StreamBytes::read(restored, bytes, true, &status));
    QVERIFY(status != QDataStream::Ok);
    // A stream cut inside the lists never reaches the download.
    if (cut <= 0)
        QCOMPARE(pageRequests(0, MeasuredWellCount), requests);
}

void TestGTWells::dialogAreas()
{
    ZGTWells wells;
    // 999999 is the spin box maximum, so the value is shown unclamped.
    wells.m_MinValueCountGWL = 12;
    wells.m_MinValueCountGWQ = 999999;
    GTWellDialog dialog(nullptr, Qt::Dialog);
    dialog.m_Target = &wells;
    dialog.initialize();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("GeoTracker Monitoring Wells"));
    // Without saved views only the two fixed areas are offered.
    QCOMPARE(dialog.cbArea->count(), 2);
    QCOMPARE(dialog.cbArea->itemText(0), QStringLiteral("Current View"));
    QCOMPARE(dialog.cbArea->itemText(1), QStringLiteral("Project Area"));
    QCOMPARE(dialog.sbMinValueCountWL->value(), 12);
    QCOMPARE(dialog.sbMinValueCountWQ->value(), 999999);
    QCOMPARE(dialog.sbMinValueCountWL->maximum(), 999999);
    QCOMPARE(dialog.sbMinValueCountWL->minimum(), 0);

    const QString first = addView(38.5, -122.0, 39.0, -121.5);
    const QString second = addView(38.0, -121.5, 38.5, -121.0);
    GTWellDialog two(nullptr, Qt::Dialog);
    two.m_Target = &wells;
    two.initialize();
    QCOMPARE(two.cbArea->count(), 4);
    QCOMPARE(two.cbArea->itemText(2), QStringLiteral("View 1"));
    QCOMPARE(two.cbArea->itemText(3), QStringLiteral("View 2"));
    // The two fixed keys, then the guid keys in folder order.
    QCOMPARE(two.m_AreaKeys, QStringList({ "Current View", "Project Area", first, second }));
}

void TestGTWells::dialogSavedView()
{
    const QString key =
        addView(38.5, -122.0, 39.5, -121.0, { { 38.5, -122.0 }, { 39.5, -122.0 }, { 38.5, -121.0 } });
    ZGTWells wells;
    GTWellDialog dialog(nullptr, Qt::Dialog);
    dialog.m_Target = &wells;
    dialog.initialize();
    QSignalSpy closed(&dialog, &GTWellDialog::closed);
    // Index 2 is the first saved view.
    dialog.cbArea->setCurrentIndex(2);
    dialog.sbMinValueCountWL->setValue(5);
    dialog.sbMinValueCountWQ->setValue(7);
    PromptRecorder prompts;
    dialog.accept();
    QVERIFY(prompts.texts().isEmpty());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(closed.count(), 1);
    // The collection takes the view's outline point by point.
    const QList<ZPoint2D>& outline = viewOf(key)->m_Polygon.m_Points;
    QCOMPARE(wells.areaPolygon.m_Points.size(), 3);
    for (int i = 0; i < outline.size(); ++i) {
        QCOMPARE(wells.areaPolygon.m_Points.at(i).x, outline.at(i).x);
        QCOMPARE(wells.areaPolygon.m_Points.at(i).y, outline.at(i).y);
    }
    QCOMPARE(wells.m_MinValueCountGWL, 5);
    QCOMPARE(wells.m_MinValueCountGWQ, 7);
    // The box is the view's extent converted back to degrees, equal to within 1e-6.
    QVERIFY(qAbs(wells.minLongitude + 122.0) < 1e-6 && qAbs(wells.maxLongitude + 121.0) < 1e-6);
    QVERIFY(qAbs(wells.minLatitude - 38.5) < 1e-6 && qAbs(wells.maxLatitude - 39.5) < 1e-6);

    // Wells in the view's rectangle but outside its outline are left out.
    QVERIFY(wells.Retrieve());
    // Same box and counts but no outline, for comparison.
    ZGTWells box;
    box.minLongitude = wells.minLongitude;
    box.maxLongitude = wells.maxLongitude;
    box.minLatitude = wells.minLatitude;
    box.maxLatitude = wells.maxLatitude;
    box.m_MinValueCountGWL = 5;
    box.m_MinValueCountGWQ = 7;
    QVERIFY(box.Retrieve());
    QVERIFY(wells.m_Wells.size() > 0);
    QVERIFY(wells.m_Wells.size() < box.m_Wells.size());
}

void TestGTWells::dialogRemovedView()
{
    addView(38.5, -122.0, 39.0, -121.5);
    ZGTWells wells;
    // Preset values show what a failed accept changes.
    wells.areaPolygon.m_Points = { ZPoint2D(1, 1), ZPoint2D(2, 2), ZPoint2D(1, 2) };
    wells.minLongitude = -100.0;
    GTWellDialog dialog(nullptr, Qt::Dialog);
    dialog.m_Target = &wells;
    dialog.initialize();
    dialog.cbArea->setCurrentIndex(2);
    // The selected view disappears before accept.
    delete m_Views->takeChild(0);
    QSignalSpy closed(&dialog, &GTWellDialog::closed);
    PromptRecorder prompts;
    dialog.accept();
    QCOMPARE(prompts.texts(), QStringList { QStringLiteral("Failed to determine the extent of the selected view.") });
    QCOMPARE(prompts.messages.first().title, QStringLiteral("Quorvel Explorer"));
    // The dialog stays open: no closed signal, and no Accepted result.
    QCOMPARE(closed.count(), 0);
    QVERIFY(dialog.result() != QDialog::Accepted);
    // The polygon is emptied; the box stays as it was.
    QVERIFY(wells.areaPolygon.m_Points.isEmpty());
    QCOMPARE(wells.minLongitude, -100.0);
}

void TestGTWells::dialogClampsTheView()
{
    // A view reaching beyond the Web-Mercator limits on every side.
    auto* view = new ZViewData;
    view->m_GuidKey = QStringLiteral("{wide-view}");
    // Reaches ±3e7 on both axes, past ±20037508.
    view->m_Extent = QRectF(-3.0e7, 3.0e7, 6.0e7, 6.0e7);
    auto* item = new XObjectItem(m_Views, QStringLiteral("World"));
    item->m_Data = view;
    ZGTWells wells;
    GTWellDialog dialog(nullptr, Qt::Dialog);
    dialog.m_Target = &wells;
    dialog.initialize();
    dialog.cbArea->setCurrentIndex(2);
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QString wge = QStringLiteral("WGE");
    double latitude = 0.0, longitude = 0.0;
    // The returned 0 is checked before the corners are compared; the bounds equal the geodetic
    // corners of the clamped extent.
    QCOMPARE(XUtility::mercatorToGeodetic(20037508.0, 20037508.0, wge, &latitude, &longitude, wge), 0);
    QCOMPARE(wells.maxLongitude, longitude);
    QCOMPARE(wells.maxLatitude, latitude);
    QCOMPARE(XUtility::mercatorToGeodetic(-20037508.0, -20037508.0, wge, &latitude, &longitude, wge), 0);
    QCOMPARE(wells.minLongitude, longitude);
    QCOMPARE(wells.minLatitude, latitude);
}

void TestGTWells::dialogGeometry_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("placed");
    QTest::newRow("all four keys") << QStringList({ "x", "y", "width", "height" }) << true;
    QTest::newRow("without height") << QStringList({ "x", "y", "width" }) << false;
}

void TestGTWells::dialogGeometry()
{
    QFETCH(QStringList, keys);
    QFETCH(bool, placed);
    // The settings group carries the application version set in initTestCase.
    const QString group = QStringLiteral("4.1.12/GTWellDialogGeometry");
    QCOMPARE(XDialogSettings::versionGroup(QStringLiteral("GTWellDialogGeometry")), group);
    {
        QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
        // Clears keys left by the previous row.
        settings.remove(group);
        const QMap<QString, int> values { { "x", 40 }, { "y", 50 }, { "width", 600 }, { "height", 320 } };
        for (const QString& key : keys)
            settings.setValue(group + QLatin1Char('/') + key, values.value(key));
    }
    ZGTWells wells;
    GTWellDialog dialog(nullptr, Qt::Dialog);
    dialog.m_Target = &wells;
    // The size before initialize is the dialog's default, 492 by 281.
    const QSize before = dialog.size();
    dialog.initialize();
    QCOMPARE(before, QSize(492, 281));
    // Three keys are not enough, so the dialog keeps its default size.
    QCOMPARE(dialog.size(), placed ? QSize(600, 320) : before);

    // Cancel saves nothing; the window's close button saves the place and announces the close.
    dialog.resize(510, 300);
    // Both rows wrote a width of 600, and reject leaves it as it was.
    dialog.reject();
    QCOMPARE(QSettings(XDialogSettings::fileName(), QSettings::IniFormat).value(group + "/width").toInt(), 600);
    QSignalSpy closed(&dialog, &GTWellDialog::closed);
    // Closing a shown window saves its geometry and emits closed.
    dialog.show();
    dialog.close();
    QCOMPARE(closed.count(), 1);
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    QCOMPARE(settings.value(group + "/width").toInt(), 510);
    QCOMPARE(settings.value(group + "/height").toInt(), 300);
}

// Creates the application object that the dialogs and widgets need, then runs the slots.
QTEST_MAIN(TestGTWells)
#include "tst_gtwells.moc"
