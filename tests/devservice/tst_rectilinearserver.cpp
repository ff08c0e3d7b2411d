// The rectilinear grid of a service grid type through the real SOAP path: the grid-type row (origin
// datum, corners, widths and heights), the chunks of GetRectilinearGridDataGZip with their progress,
// the values in display units, the area cells asked for, the failures and the refetch of a layer
// stored without its grid.
#include "support/DevService.h"
#include "support/PromptRecorder.h"
#include "support/ReadOnlyFile.h"
#include "support/RecordingProgressBar.h"
#include "support/SqliteFile.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/UserData.h"
#include "charts/XEnum.h"
#include "devservice/GridValueEngine.h"
#include "layers/grids/GridResult.h"
#include "layers/grids/GridStepStore.h"
#include "layers/grids/ZRG.h"
#include "service/ServiceSettings.h"

#include <QTemporaryDir>
#include <QTest>

#include <cfloat>
#include <cmath>
#include <memory>

namespace {

// Tests ZRG against the local service using grid type 20, a 3 × 2 rectilinear grid that
// initTestCase() inserts into the DemoValley database and init() resets before every slot. Where a
// slot needs other values, setTestType() changes the row. Each slot then sets up a ZRG over a box
// around the grid with setUp() and calls Retrieve() or read(). It checks the request texts the
// service logged, the progress messages, the corners, widths and heights, and the steps stored in
// the temporary project file. init() gives each slot a new project file and progress bar, and
// cleanup() detaches both from the app before they are destroyed.
constexpr const char* kOperation = "GetRectilinearGridDataGZip";
// Matches GridTypeID 20 in the SQL below; when all 6 cells are asked for, request texts end in "
// 6".
constexpr int kTestType = 20;

// A 3 × 2 grid of widths 100, 200, 300 m and heights 250 m at (-121.5, 38.5), azimuth 90, in inches
// sent as millimetres (multiplier 25.4), summed over time; and the coordinate system of NAD27.
const char* const kTestGridType =
    "INSERT INTO CoordinateSystem (CoordinateSystemId, ProjectionID, DatumID) VALUES (16, 3, 3);"
    "INSERT INTO GridType (GridTypeID, Name, Description, xllcorner, yllcorner, cellsize, nodata, ncols, nrows,"
    " unitid, unitmultiplier, coordinateSystemID, AvailableData, AggregateSum, DataTypeID, azimuth, dx, dy,"
    " validvalue) VALUES (20, 'Test rectilinear grid', '', -121.5, 38.5, 0.0, -999.0, 3, 2, 92, 25.4, 5, 16, 1,"
    " 607, 90.0, '100,200,300', '250', '');"
    "INSERT INTO ProjectGridType (ProjectID, GridTypeID) VALUES (1, 20);";

// The test grid type as the row stands at the start of every test.
const char* const kResetTestGridType =
    "UPDATE GridType SET xllcorner = -121.5, yllcorner = 38.5, cellsize = 0.0, ncols = 3, nrows = 2,"
    " unitmultiplier = 25.4, coordinateSystemID = 5, dx = '100,200,300', dy = '250', validvalue = ''"
    " WHERE GridTypeID = 20;";

// A span from dayStart(first) to dayEnd(last) covers both days whole.
QDateTime dayStart(const QDate& day)
{
    return QDateTime(day, QTime(0, 0));
}

QDateTime dayEnd(const QDate& day)
{
    return QDateTime(day, QTime(23, 59, 59, 999));
}

// One part starting at point 0; callers close the ring by repeating the first point.
ZPolygon2D polygonOf(const QList<ZPoint2D>& points)
{
    ZPolygon2D polygon;
    polygon.m_Points = points;
    polygon.m_PartStarts = {0};
    return polygon;
}

// A service grid over a box around the test grid, daily steps over the days given.
void setUp(ZRG& grid, const QDate& first, const QDate& last, int interval = XEnum::Daily)
{
    // The box -122 to -121 by 38 to 39 encloses the whole grid, about 0.0069° east and 0.0045°
    // north of (-121.5, 38.5); no polygon is set, so such grids ask for all six cells.
    grid.m_GridTypeID = kTestType;
    grid.m_Interval = interval;
    grid.m_AreaXMin = -122.0;
    grid.m_AreaXMax = -121.0;
    grid.m_AreaYMin = 38.0;
    grid.m_AreaYMax = 39.0;
    grid.m_ObservationStart = dayStart(first);
    grid.m_ObservationEnd = dayEnd(last);
}

bool near(double a, double b)
{
    // The tolerance is relative above 1 and absolute below: for b = 100 the allowed gap is 1e-7,
    // for b = 0.01 it is 1e-9.
    return qAbs(a - b) <= 1e-9 * qMax(1.0, qAbs(b));
}

} // namespace

class TestRectilinearServer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void originDatum_data();
    void originDatum();
    void cornersFromValidValue_data();
    void cornersFromValidValue();
    void widthsAndHeights_data();
    void widthsAndHeights();
    void chunkRequests_data();
    void chunkRequests();
    void valuesInDisplayUnits();
    void areaCellsAsked();
    void failures_data();
    void failures();
    void faultKeepsStoredSteps();
    void streamWithoutDataRefetches();

private:
    // Counts the GetRectilinearGridDataGZip entries among the operations the service logged as
    // receiving text.
    int received(const QString& text) const
    {
        return m_Service.operationsReceiving(text).count(QLatin1String(kOperation));
    }
    void setTestType(const QString& assignments) const
    {
        // Changes only row 20 in the service's database; init() restores it before the next slot.
        QVERIFY(SqliteFile::exec(m_Service.databaseFile(QStringLiteral("DemoValley")),
                                 QStringLiteral("UPDATE GridType SET %1 WHERE GridTypeID = 20;").arg(assignments)));
    }
    QList<GridResult> storedSteps(const ZRG& grid) const;

    DevService m_Service;
    std::unique_ptr<GAppData> m_App;
    // Parent widget of the recording bar, which lives for one slot only.
    QWidget m_Window;
    std::unique_ptr<RecordingProgressBar> m_Bar;
    // A fresh temporary directory per slot holds that slot's project file.
    std::unique_ptr<QTemporaryDir> m_Dir;
};

void TestRectilinearServer::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    // The grid type row goes in before the app fetches its grid type table, so the fetch sees type
    // 20.
    QVERIFY(SqliteFile::exec(m_Service.databaseFile(QStringLiteral("DemoValley")), QLatin1String(kTestGridType)));
    m_App = std::make_unique<GAppData>();
    DevService::fillDemoUser(*m_App->m_UserData);
    m_App->m_DatabaseName = "DemoValley";
    m_App->m_DBGridTypeTable.fetch(false);
    QCOMPARE(m_App->m_DBGridTypeTable.m_Status, 5);
}

void TestRectilinearServer::init()
{
    // Clearing faults and resetting row 20 keep one slot's changes from reaching the next.
    QVERIFY(m_Service.injectFault(QStringLiteral("clear")));
    QVERIFY(SqliteFile::exec(m_Service.databaseFile(QStringLiteral("DemoValley")), QLatin1String(kResetTestGridType)));
    m_Dir = std::make_unique<QTemporaryDir>();
    const QString file = m_Dir->filePath(QStringLiteral("project.quorvel"));
    { ObjectStore create(file, true); }
    m_App->m_ProjectFile = file;
    m_Bar = std::make_unique<RecordingProgressBar>(&m_Window);
    // The bar starts hidden, so isHidden() after Retrieve() shows that it was hidden again.
    m_Bar->setVisible(false);
    m_App->m_ProgressBar = m_Bar.get();
}

void TestRectilinearServer::cleanup()
{
    // The app's pointer is cleared before the bar is destroyed, and the project path before its
    // directory is removed.
    m_App->m_ProgressBar = nullptr;
    m_Bar.reset();
    m_App->m_ProjectFile.clear();
    m_Dir.reset();
}

void TestRectilinearServer::cleanupTestCase()
{
    m_App.reset();
    ServiceSettings::restoreDefaults();
}

QList<GridResult> TestRectilinearServer::storedSteps(const ZRG& grid) const
{
    GridStepStore store(grid, GridStepStore::Reading);
    QList<GridResult> steps;
    for (const QString& key : store.keys()) {
        GridResult step;
        // One step that fails to load empties the whole result, so a count check fails rather than
        // passing on part of the steps.
        if (!store.load(key, step))
            return {};
        steps.append(step);
    }
    return steps;
}

void TestRectilinearServer::originDatum_data()
{
    QTest::addColumn<int>("coordinateSystem");
    QTest::addColumn<bool>("moved");
    // Coordinate system 5 leaves the origin as stored; 16 is the NAD27 system inserted above.
    QTest::newRow("WGE keeps the origin") << 5 << false;
    QTest::newRow("NAD27 is shifted to WGS 84") << 16 << true;
}

void TestRectilinearServer::originDatum()
{
    QFETCH(int, coordinateSystem);
    QFETCH(bool, moved);
    setTestType(QStringLiteral("coordinateSystemID = %1").arg(coordinateSystem));
    ZRG grid;
    setUp(grid, QDate(2010, 4, 1), QDate(2010, 4, 2));
    QVERIFY(grid.Retrieve());
    // Comparing against the stored -121.5 and 38.5 tells whether any shift happened.
    QCOMPARE(grid.m_GridData.xllcorner != -121.5, moved);
    QCOMPARE(grid.m_GridData.yllcorner != 38.5, moved);
    // A datum shift in California moves the origin by about a thousandth of a degree, and the
    // corners start at the shifted origin.
    QVERIFY(qAbs(grid.m_GridData.xllcorner + 121.5) < 0.01);
    QVERIFY(qAbs(grid.m_GridData.yllcorner - 38.5) < 0.01);
    // Corners are kept in radians, so the first one converted to degrees equals the origin,
    // shifted or not.
    QCOMPARE(grid.m_Corners.first().x * 180.0 / M_PI, grid.m_GridData.xllcorner);
}

void TestRectilinearServer::cornersFromValidValue_data()
{
    QTest::addColumn<QString>("validValue");
    QTest::addColumn<bool>("explicitCorners");
    // Pairs read latitude first; the comma plus blank in the first row and the double blanks in
    // the second are still accepted.
    QTest::newRow("eight numbers fix the corners")
        << "38.5,-121.5 38.5022,-121.5 38.5022,-121.4931, 38.5,-121.4931" << true;
    QTest::newRow("eight numbers separated by blanks")
        << "38.5 -121.5  38.5022 -121.5 38.5022   -121.4931 38.5 -121.4931" << true;
    // Six numbers, ten numbers, or eight tokens with one non-number all fall back to corners
    // computed from widths and heights.
    QTest::newRow("six numbers: computed") << "38.5,-121.5,38.5022,-121.5,38.5022,-121.4931" << false;
    QTest::newRow("ten numbers: computed")
        << "38.5,-121.5,38.5022,-121.5,38.5022,-121.4931,38.5,-121.4931,38.6,-121.6" << false;
    QTest::newRow("eight tokens, one no number: computed")
        << "38.5,-121.5,38.5022,-121.5,38.5022,-121.4931,38.5,west" << false;
}

void TestRectilinearServer::cornersFromValidValue()
{
    QFETCH(QString, validValue);
    QFETCH(bool, explicitCorners);
    setTestType(QStringLiteral("validvalue = '%1'").arg(validValue));
    ZRG grid;
    setUp(grid, QDate(2010, 4, 1), QDate(2010, 4, 1));
    QVERIFY(grid.Retrieve());
    QCOMPARE(grid.m_Corners.size(), 4);
    constexpr double degrees = 180.0 / M_PI;
    // The computed top-left corner lies 500 m north of the origin (azimuth 90): 0.0045°, not the
    // given 0.0022°.
    const double north = grid.m_Corners.at(1).y * degrees - 38.5;
    if (explicitCorners) {
        // Corner 2 takes the third pair, latitude 38.5022 and longitude -121.4931, as y and x.
        QVERIFY(near(grid.m_Corners.at(2).x * degrees, -121.4931));
        QVERIFY(near(grid.m_Corners.at(2).y * degrees, 38.5022));
        QVERIFY(qAbs(north - 0.0022) < 1e-9);
    } else {
        QVERIFY(qAbs(north - 0.0045) < 1e-4);
    }
}

void TestRectilinearServer::widthsAndHeights_data()
{
    QTest::addColumn<QString>("assignments");
    QTest::addColumn<bool>("fetched");
    QTest::addColumn<QList<double>>("widths");
    QTest::addColumn<QList<double>>("heights");
    // An empty assignment keeps the reset row: dx 100,200,300 and dy 250 for both rows.
    QTest::newRow("one width per column, one height for all")
        << "" << true << QList<double>{100, 200, 300} << QList<double>{250, 250};
    QTest::newRow("dx 150 gives three widths") << "dx = '150'" << true << QList<double>{150, 150, 150}
                                               << QList<double>{250, 250};
    // Extra parts are ignored: four widths for three columns keep 100, 200, 300, and three heights
    // for two rows keep 250, 260.
    QTest::newRow("more parts than columns: the first ones") << "dx = '100,200,300,400', dy = '250,260,270'" << true
                                                             << QList<double>{100, 200, 300} << QList<double>{250, 260};
    // A nonzero cellsize sets every width and height, so the dx 'x' does not matter.
    QTest::newRow("a cellsize wins over dx and dy") << "cellsize = 120.0, dx = 'x'" << true
                                                    << QList<double>{120, 120, 120} << QList<double>{120, 120};
    // Refusing rows stop before the download, so no request is logged for them.
    QTest::newRow("dx 100,,200: an empty part fails") << "dx = '100,,200'" << false << QList<double>() << QList<double>();
    QTest::newRow("too few widths") << "dx = '100,200'" << false << QList<double>() << QList<double>();
    QTest::newRow("dy no number") << "dy = 'tall'" << false << QList<double>() << QList<double>();
    QTest::newRow("dy empty") << "dy = ''" << false << QList<double>() << QList<double>();
    QTest::newRow("no rows") << "nrows = 0" << false << QList<double>() << QList<double>();
    // 100000 × 100000 = 10^10 cells is refused.
    QTest::newRow("more cells than a grid may have") << "ncols = 100000, nrows = 100000, cellsize = 10.0" << false
                                                     << QList<double>() << QList<double>();
}

void TestRectilinearServer::widthsAndHeights()
{
    QFETCH(QString, assignments);
    QFETCH(bool, fetched);
    QFETCH(QList<double>, widths);
    QFETCH(QList<double>, heights);
    if (!assignments.isEmpty())
        setTestType(assignments);
    ZRG grid;
    setUp(grid, QDate(2010, 4, 1), QDate(2010, 4, 1));
    const QString request = QStringLiteral("2010.0401 2010.0401 6");
    const int before = received(request);
    QCOMPARE(grid.Retrieve(), fetched);
    // Either exactly one download of the six cells or none.
    QCOMPARE(received(request) - before, fetched ? 1 : 0);
    if (fetched) {
        QCOMPARE(grid.m_ColumnWidths, widths);
        QCOMPARE(grid.m_RowHeights, heights);
        QCOMPARE(grid.m_CellAreas.size(), 6);
        // Cell 5 is the last in row-major order, column 2 of row 1, e.g. 300 × 250 = 75 000 m² for
        // the reset row.
        QCOMPARE(grid.m_CellAreas.at(5), widths.at(2) * heights.at(1));
    }
}

void TestRectilinearServer::chunkRequests_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QStringList>("progress");
    QTest::addColumn<int>("steps");
    // Daily spans go in month-long chunks from the first day: 15 January to 14 February, then 15
    // February clipped at 10 March; 17 + 28 + 10 = 55 daily steps.
    QTest::newRow("daily: two month chunks, the second clipped") << int(XEnum::Daily) << QDate(2010, 1, 15)
        << QDate(2010, 3, 10) << QStringList{"2010.0115 2010.0214 6", "2010.0215 2010.0310 6"}
        << QStringList{"Time: 01/15/2010 to 02/14/2010", "Time: 02/15/2010 to 03/10/2010"} << 55;
    // Monthly spans go by calendar year, each chunk ending on the first day of its last month
    // except the final one, clipped at 30 June; 12 + 12 + 6 = 30 monthly steps.
    QTest::newRow("monthly: three year chunks") << int(XEnum::Monthly) << QDate(2001, 1, 1) << QDate(2003, 6, 30)
        << QStringList{"2001.0101 2001.1201 6", "2002.0101 2002.1201 6", "2003.0101 2003.0630 6"}
        << QStringList{"Time: 01/01/2001 to 12/01/2001", "Time: 01/01/2002 to 12/01/2002",
                       "Time: 01/01/2003 to 06/30/2003"}
        << 30;
    // A single chunk leaves the bar without any event at all.
    QTest::newRow("one chunk shows no progress") << int(XEnum::Daily) << QDate(2010, 3, 1) << QDate(2010, 3, 20)
        << QStringList{"2010.0301 2010.0320 6"} << QStringList() << 20;
}

void TestRectilinearServer::chunkRequests()
{
    QFETCH(int, interval);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(QStringList, requests);
    QFETCH(QStringList, progress);
    QFETCH(int, steps);
    QStringList messages;
    // At each progress step, records the bar's second message, the chunk's span as MM/dd/yyyy.
    m_Bar->onStep = [&](int) { messages.append(m_Bar->secondMessage()); };
    ZRG grid;
    setUp(grid, first, last, interval);
    QVERIFY(grid.Retrieve());
    for (const QString& text : requests)
        QVERIFY2(received(text) == 1, qPrintable(text));
    QCOMPARE(messages, progress);
    if (progress.isEmpty())
        QCOMPARE(m_Bar->events, QStringList());
    else
        QVERIFY(m_Bar->events.contains(QStringLiteral("second 0/%1").arg(progress.size())));
    QVERIFY(m_Bar->isHidden());
    QCOMPARE(grid.timeStepCount(), steps);
}

void TestRectilinearServer::valuesInDisplayUnits()
{
    // Cell 5 of the grid type is the service's NODATA cell; the others come in millimetres and
    // are read in inches.
    ZRG grid;
    // 30 January to 2 February: four daily steps across a month boundary.
    setUp(grid, QDate(2010, 1, 30), QDate(2010, 2, 2));
    QVERIFY(grid.Retrieve());
    const GridData& data = grid.m_GridData;
    QCOMPARE(data.unitMultiplier, 25.4);
    QCOMPARE(data.unitAbbreviation, QStringLiteral("in"));
    QCOMPARE(grid.m_UnitID, 92);
    QVERIFY(grid.m_AggregateSum);
    const QList<GridResult> steps = storedSteps(grid);
    QCOMPARE(steps.size(), 4);
    // Expected sums per cell over the four steps, compared with the grid's cellSums below.
    QList<double> sums(QVector<double>(6, 0.0).toList());
    double total = 0.0;
    double min = DBL_MAX;
    double max = -DBL_MAX;
    for (const GridResult& step : steps) {
        QCOMPARE(step.values.size(), 6);
        // Cell 5 stays at the grid type's nodata value, -999, in every step.
        QCOMPARE(step.values.at(5), -999.0);
        double stepSum = 0.0;
        for (int cell = 0; cell < 5; ++cell) {
            const double expected = GridValueEngine::value(kTestType, cell, step.year, step.month, step.day, step.hour);
            QVERIFY2(near(step.values.at(cell), expected), qPrintable(QString::number(step.values.at(cell))));
            sums[cell] += expected;
            stepSum += expected;
            min = qMin(min, expected);
            max = qMax(max, expected);
        }
        QVERIFY(near(step.sumOfCellValues, stepSum));
        // Five valid cells per step, so 4 × 5 = 20 values over the span.
        QCOMPARE(step.numberOfCellValues, 5);
        total += stepSum;
    }
    QVERIFY(near(data.sumOfCellValues, total));
    QCOMPARE(data.numberOfCellValues, 20);
    QVERIFY(near(data.minValue, min));
    QVERIFY(near(data.maxValue, max));
    for (int cell = 0; cell < 5; ++cell) {
        QVERIFY(near(data.cellSums.at(cell), sums.at(cell)));
        QCOMPARE(data.cellCounts.at(cell), 4);
    }
    // The nodata cell adds nothing to sums or counts.
    QCOMPARE(data.cellSums.at(5), 0.0);
    QCOMPARE(data.cellCounts.at(5), 0);
    // Both span and step classes are built after the download.
    QVERIFY(!grid.m_AverageClasses.m_ClassColors.isEmpty());
    QVERIFY(!grid.m_SumStepClasses.m_ClassColors.isEmpty());
}

void TestRectilinearServer::areaCellsAsked()
{
    // An area polygon around the centres of the two left cells of the top row.
    ZRG whole;
    setUp(whole, QDate(2010, 4, 1), QDate(2010, 4, 1));
    // The first fetch only supplies the cell centres that the polygon is drawn around.
    QVERIFY(whole.Retrieve());
    const ZPoint2D a = whole.m_CellCenters.at(0);
    const ZPoint2D b = whole.m_CellCenters.at(1);
    const double pad = 1e-5;
    ZRG grid;
    setUp(grid, QDate(2010, 4, 2), QDate(2010, 4, 3));
    // The strip uses a's latitude for both cells, 2e-5 tall and padded 1e-5 beyond each centre, so
    // it holds just the centres of cells 0 and 1.
    grid.m_AreaPolygon = polygonOf({{a.x - pad, a.y - pad}, {b.x + pad, a.y - pad}, {b.x + pad, a.y + pad},
                                    {a.x - pad, a.y + pad}, {a.x - pad, a.y - pad}});
    QVERIFY(grid.Retrieve());
    QCOMPARE(grid.m_CellsInArea, (QList<int>{0, 1}));
    // The request ends in 2: only the area's cells are asked for.
    QCOMPARE(received(QStringLiteral("2010.0402 2010.0403 2")), 1);
    QCOMPARE(grid.m_GridData.cellSums.size(), 2);
    const QList<GridResult> steps = storedSteps(grid);
    QCOMPARE(steps.size(), 2);
    // Values are stored in the order of m_CellsInArea, so index 1 holds cell 1.
    QVERIFY(near(steps.first().values.at(1), GridValueEngine::value(kTestType, 1, 2010, 4, 2, 0)));
    // The box now holds the grid's own extent.
    QVERIFY(grid.m_AreaXMin > -121.51 && grid.m_AreaXMax < -121.49);
}

void TestRectilinearServer::failures_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<int>("texts");  // sent to the service: only the grid-type query, if any
    QTest::newRow("read-only project file") << "read-only"
                                            << QStringList{"Cannot continue. The current file is read-only"} << 0;
    QTest::newRow("a grid type without a row") << "no row" << QStringList() << 1;
    QTest::newRow("the grid east of the area box") << "outside" << QStringList() << 1;
    QTest::newRow("no cell centre in the area") << "no centre" << QStringList() << 1;
}

void TestRectilinearServer::failures()
{
    QFETCH(QString, situation);
    QFETCH(QStringList, prompts);
    QFETCH(int, texts);
    ZRG grid;
    setUp(grid, QDate(2010, 4, 1), QDate(2010, 4, 1));
    std::unique_ptr<ReadOnlyFile> readOnly;
    if (situation == QLatin1String("read-only")) {
        readOnly = std::make_unique<ReadOnlyFile>(m_App->m_ProjectFile);
        QVERIFY(readOnly->isReadOnly());
    } else if (situation == QLatin1String("no row")) {
        // Grid type 99 has no row: one grid-type query, then nothing more.
        grid.m_GridTypeID = 99;
    } else if (situation == QLatin1String("outside")) {
        grid.m_AreaXMin = -121.49;  // the grid ends about 0.0069° east of -121.5
    } else {
        // A square half a degree east and north of the grid holds no cell centre.
        grid.m_AreaPolygon = polygonOf({{-121.0, 39.0}, {-120.9, 39.0}, {-120.9, 39.1}, {-121.0, 39.1}, {-121.0, 39.0}});
    }
    PromptRecorder recorder;
    const int before = m_Service.receivedTextCount();
    QVERIFY(!grid.Retrieve());
    QCOMPARE(recorder.texts(), prompts);
    // texts counts everything sent, so a failure after the grid-type query sends no download.
    QCOMPARE(m_Service.receivedTextCount() - before, texts);
    QCOMPARE(grid.timeStepCount(), 0);
}

void TestRectilinearServer::faultKeepsStoredSteps()
{
    ZRG grid;
    setUp(grid, QDate(2010, 1, 1), QDate(2010, 3, 31));
    // After step 1, the January chunk, the next download call fails.
    m_Bar->onStep = [&](int step) {
        if (step == 1)
            QVERIFY(m_Service.injectFault(QStringLiteral("GetRectilinearGridDataGZip fail 1")));
    };
    // A failed chunk ends the fetch with false; January's 31 steps stay stored and the March chunk
    // is not requested.
    QVERIFY(!grid.Retrieve());
    QCOMPARE(grid.timeStepCount(), 31);
    QCOMPARE(received(QStringLiteral("2010.0301 2010.0331 6")), 0);
    QVERIFY(m_Bar->isHidden());
    QCOMPARE(grid.m_CellAreas.size(), 6);

    // A new fetch first deletes the steps of the old one.
    m_Bar->onStep = nullptr;
    // setUp() only sets fields, so the same object is fetched again over 1 and 2 May.
    setUp(grid, QDate(2010, 5, 1), QDate(2010, 5, 2));
    QVERIFY(grid.Retrieve());
    // 2, not 33: the January steps are gone.
    QCOMPARE(grid.timeStepCount(), 2);
}

void TestRectilinearServer::streamWithoutDataRefetches()
{
    ZRG stored;
    setUp(stored, QDate(2010, 6, 1), QDate(2010, 6, 3));
    // Written with the data flag false and no fetch, so the stream holds no grid.
    stored.m_HasData = false;
    stored.m_SectionOpen[2] = false;
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(ZObjectData::StreamVersion);
        stored.write(out);
    }
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    QString kind, name, subKind, classKey;
    in >> kind >> name >> subKind >> classKey;
    ZRG grid;
    grid.read(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QVERIFY(grid.m_HasData);
    // Reading the stream downloads its span once for all six cells, gives three daily steps and
    // takes the widths from the grid type row.
    QCOMPARE(received(QStringLiteral("2010.0601 2010.0603 6")), 1);
    QCOMPARE(grid.timeStepCount(), 3);
    QCOMPARE(grid.m_ColumnWidths, (QList<double>{100, 200, 300}));
    QCOMPARE(grid.m_CellsInArea.size(), 6);
    // The section flag set before writing survives the refetch.
    QCOMPARE(grid.m_SectionOpen[2], false);
}

QTEST_MAIN(TestRectilinearServer)
#include "tst_rectilinearserver.moc"
