// The NEXRAD Stage IV map through the real SOAP path: its download from the local data service (the
// HRAP grid type by remote SQL, the area's cells, the chunks of GetNexradStageIVPrecipGridDataGZip by
// interval, a failed chunk tried again from its next day, values in display units), and its project
// stream of every version, a stream without data downloading again.
#include "support/GridServiceFixture.h"
#include "support/PromptRecorder.h"
#include "support/ReadOnlyFile.h"

#include "app/GAppData.h"
#include "charts/XEnum.h"
#include "devservice/GridValueEngine.h"
#include "layers/grids/GridStepStore.h"
#include "layers/grids/NexradSt4PrecipGridData.h"
#include "layers/grids/ZNEXRADStageIV.h"

#include <QSet>
#include <QTest>

#include <algorithm>


namespace {

// Drives ZNEXRADStageIV end to end against the local data service. Each slot sets up a map over a
// small valley area and calls Retrieve() or read(). It then checks which request texts the service
// logged, the progress bar's steps, the cells and corner nodes found, and the steps stored in the
// project file. GridServiceFixture starts the service once per run, and init() and cleanup()
// bracket every slot with beginTest() and endTest(). olderStream() builds streams of older
// versions field by field, in the order read() takes them, so what read() restores can be checked
// against known values.
constexpr const char* kOperation = "GetNexradStageIVPrecipGridDataGZip";
constexpr int kGridType = 6;    // the demo's Stage IV grid: HRAP 1121 × 881, inches sent × 25.4

// A span from dayStart(d1) to dayEnd(d2) covers both days whole, and the request texts below show
// such spans as pairs like 2003.0101 2003.0131.
QDateTime dayStart(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0));
}

QDateTime dayEnd(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(23, 59, 59, 999));
}

// A map over a small square of the valley (a few HRAP cells).
void setValleyArea(ZNEXRADStageIV& map)
{
    // Only the grid type, polygon and box are set here; interval and observation span are left to
    // each slot, and the box is the polygon's own extent.
    map.m_GridTypeID = kGridType;
    map.m_AreaPolygon.m_Points = {ZPoint2D(-121.6, 38.4), ZPoint2D(-121.5, 38.4), ZPoint2D(-121.5, 38.5),
                                  ZPoint2D(-121.6, 38.5)};
    // A single part starting at point 0, so the four points form one ring.
    map.m_AreaPolygon.m_PartStarts = {0};
    map.m_AreaXMin = -121.6;
    map.m_AreaXMax = -121.5;
    map.m_AreaYMin = 38.4;
    map.m_AreaYMax = 38.5;
}

} // namespace

class TestNexradRetrieve : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void chunks_data();
    void chunks();
    void failedChunkMovesOnOneDay();
    void valuesInDisplayUnits();
    void refusals();
    void readOnlyProjectFile();

    void streamRoundTrip();
    void olderStreams_data();
    void olderStreams();
    void streamWithoutDataDownloads();
    void streamCutShort_data();
    void streamCutShort();

private:
    // Counts how many of the operations the service logged as receiving text were the Stage IV
    // download, so 1 means that exact chunk was asked for once and 0 that it never reached the
    // log.
    int received(const QString& text) const
    {
        return m_Grid.service.operationsReceiving(text).count(QLatin1String(kOperation));
    }
    // A stream of an older version; before 1.03 it carries the window's grid nodes.
    QByteArray olderStream(const QString& version, bool hasData,
                           const QList<ZPoint2D>& nodes = {ZPoint2D(1.0, 2.0), ZPoint2D(3.0, 4.0)}) const;

    // Owns the service, the app data and the recording progress bar used as m_Grid.service,
    // m_Grid.app and m_Grid.bar by every slot.
    GridServiceFixture m_Grid;
};

void TestNexradRetrieve::initTestCase()
{
    QString error;
    // A service that fails to start stops the whole run with its error text.
    QVERIFY2(m_Grid.start(&error), qPrintable(error));
}

void TestNexradRetrieve::init()
{
    QVERIFY(m_Grid.beginTest());
}

void TestNexradRetrieve::cleanup()
{
    m_Grid.endTest();
}

void TestNexradRetrieve::cleanupTestCase()
{
    m_Grid.stop();
}

void TestNexradRetrieve::chunks_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<QDateTime>("first");
    QTest::addColumn<QDateTime>("last");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<int>("progressSteps");
    QTest::addColumn<int>("steps");
    // Daily spans split at calendar-month ends: 1 January to 15 February 2008 gives 0101–0131 and
    // 0201–0215, and its 46 days make 46 steps; a single chunk leaves the bar at 0 steps.
    QTest::newRow("daily, 1 to 31 January: one call") << int(XEnum::Daily) << dayStart(2003, 1, 1)
        << dayEnd(2003, 1, 31) << QStringList{"2003.0101 2003.0131"} << 0 << 31;
    QTest::newRow("daily, 1 January to 15 February: two calls") << int(XEnum::Daily) << dayStart(2008, 1, 1)
        << dayEnd(2008, 2, 15) << QStringList{"2008.0101 2008.0131", "2008.0201 2008.0215"} << 2 << 46;
    // Hourly spans go in three-day chunks, 6 days × 24 = 144 steps; six-hourly ones in five-day
    // chunks, so 1 to 6 June is 0601–0605 plus 0606–0606 and 6 × 4 = 24 steps.
    QTest::newRow("hourly, six days: two calls of three days") << int(XEnum::Hourly) << dayStart(2003, 5, 1)
        << dayEnd(2003, 5, 6) << QStringList{"2003.0501 2003.0503", "2003.0504 2003.0506"} << 2 << 144;
    QTest::newRow("six-hourly, six days: five days and one") << int(XEnum::Six_Hourly) << dayStart(2003, 6, 1)
        << dayEnd(2003, 6, 6) << QStringList{"2003.0601 2003.0605", "2003.0606 2003.0606"} << 2 << 24;
}

void TestNexradRetrieve::chunks()
{
    QFETCH(int, interval);
    QFETCH(QDateTime, first);
    QFETCH(QDateTime, last);
    QFETCH(QStringList, requests);
    QFETCH(int, progressSteps);
    QFETCH(int, steps);
    ZNEXRADStageIV map;
    setValleyArea(map);
    map.m_Interval = interval;
    map.m_ObservationStart = first;
    map.m_ObservationEnd = last;
    QVERIFY(map.Retrieve());
    QVERIFY(map.m_CellCount > 0);
    for (const QString& text : requests) {
        // The service logs a request as first day, last day and cell count, so each expected text
        // gets the map's own cell count appended.
        const QString logged = text + QStringLiteral(" %1").arg(map.m_CellCount);
        QVERIFY2(received(logged) == 1, qPrintable(logged));
    }
    // The bar only counts steps when there is more than one chunk; either way it is hidden again
    // after Retrieve().
    QCOMPARE(m_Grid.bar->steps, progressSteps);
    QVERIFY(m_Grid.bar->isHidden());
    QCOMPARE(map.timeStepCount(), steps);
}

void TestNexradRetrieve::failedChunkMovesOnOneDay()
{
    // The second of three monthly chunks fails: the next call starts on that month's second day.
    ZNEXRADStageIV map;
    setValleyArea(map);
    map.m_ObservationStart = dayStart(2002, 1, 1);
    map.m_ObservationEnd = dayEnd(2002, 3, 31);
    // The hook runs as the bar advances; at step 1, after the January chunk, the injected fault
    // makes the February download fail.
    m_Grid.bar->onStep = [&](int step) {
        if (step == 1)
            QVERIFY(m_Grid.service.injectFault(QStringLiteral("%1 fail 1").arg(QLatin1String(kOperation))));
    };
    QVERIFY(map.Retrieve());
    const QString cells = QStringLiteral(" %1").arg(map.m_CellCount);
    QCOMPARE(received(QStringLiteral("2002.0101 2002.0131") + cells), 1);
    QCOMPARE(received(QStringLiteral("2002.0201 2002.0228") + cells), 0);    // failed before the log
    // After the failure the chunk restarts one day later and runs a month from there, 2 February
    // to 1 March, which moves the March chunk to start on the 2nd.
    QCOMPARE(received(QStringLiteral("2002.0202 2002.0301") + cells), 1);
    QCOMPARE(received(QStringLiteral("2002.0302 2002.0331") + cells), 1);
    // No later chunk covers 1 February, so the 90 days of January to March give 89 steps: 31 + 28
    // + 30.
    QCOMPARE(map.timeStepCount(), 31 + 28 + 30);
}

void TestNexradRetrieve::valuesInDisplayUnits()
{
    ZNEXRADStageIV map;
    setValleyArea(map);
    map.m_ObservationStart = dayStart(2004, 7, 1);
    map.m_ObservationEnd = dayEnd(2004, 7, 2);
    QVERIFY(map.Retrieve());
    const GridData& grid = map.m_GridData;
    // The grid type's full HRAP window comes back, not just the area's cells, together with the
    // multiplier and unit used for display.
    QCOMPARE(grid.ncols, 1121);
    QCOMPARE(grid.nrows, 881);
    QCOMPARE(grid.unitMultiplier, 25.4);
    QCOMPARE(grid.unitAbbreviation, QStringLiteral("in"));
    QCOMPARE(map.m_UnitID, grid.unitID);
    // Cell sums and cell areas hold one entry per area cell.
    QCOMPARE(grid.cellSums.size(), map.m_CellCount);
    QCOMPARE(map.m_CellAreas.size(), map.m_CellCount);
    // The corners of the area's cells, each once, and no other node of the window.
    QSet<int> corners;
    for (int cell : qAsConst(map.m_CellsInArea)) {
        // With 1121 cells and so 1122 nodes a row, a cell's first node is row × 1122 + column;
        // cell 500 gives node 500 and corners 500, 501, 1622, 1623.
        const int p0 = (cell / 1121) * 1122 + cell % 1121;
        corners << p0 << p0 + 1 << p0 + 1122 << p0 + 1123;
    }
    // QSet drops the corners that neighbouring cells share, and sorting gives the ascending order
    // m_CornerNodes is compared in.
    QVector<int> expected = corners.values().toVector();
    std::sort(expected.begin(), expected.end());
    QCOMPARE(map.m_CornerNodes, expected);
    QCOMPARE(map.m_CornerPoints.size(), expected.size());
    // Only the corner nodes are kept; the full node lists of the window stay empty.
    QVERIFY(map.m_GridNodes.isEmpty());
    QVERIFY(map.m_GridNodesRadians.isEmpty());

    // The step of 2 July: the service's values divided by 25.4 again, NODATA cells kept.
    NexradSt4PrecipGridResult day;
    GridStepStore store(map, GridStepStore::Reading);
    // Steps are stored in the project file, keyed by the map's GUID, the date and the hour; the
    // daily step of 2 July has hour 0.
    QVERIFY(store.load(GridResult::rasterKey(map.m_GuidKey, 2004, 7, 2, 0), day));
    QCOMPARE(day.values.size(), map.m_CellCount);
    for (int i = 0; i < map.m_CellCount; ++i) {
        const int cell = map.m_CellsInArea.at(i);
        // NODATA cells keep the service's -9999 marker rather than a converted value.
        if (GridValueEngine::isNoDataCell(cell))
            QCOMPARE(day.values.at(i), -9999.0);
        else
            QVERIFY(qAbs(day.values.at(i) - GridValueEngine::value(kGridType, cell, 2004, 7, 2, 0)) < 1e-9);
    }
    // Classes of the span after the download; the time window aggregated on request.
    QVERIFY(!map.m_AverageClasses.m_ClassColors.isEmpty());
    // Aggregating a one-day window gives one step and one range sum per area cell.
    map.aggregateTimeSteps(QDate(2004, 7, 2), QDate(2004, 7, 2));
    QCOMPARE(map.m_StepCount, 1);
    QCOMPARE(map.m_RangeSums.size(), map.m_CellCount);
}

void TestNexradRetrieve::refusals()
{
    ZNEXRADStageIV map;
    setValleyArea(map);
    map.m_ObservationStart = dayStart(2004, 8, 1);
    // Only the observation span of map is used, by the shortened case below; map itself is never
    // retrieved.
    map.m_ObservationEnd = dayEnd(2004, 8, 3);
    {
        // Fewer than three vertices: no call.
        ZNEXRADStageIV line;
        setValleyArea(line);
        // Dropping two of the four points leaves a two-point line, which Retrieve() refuses.
        line.m_AreaPolygon.m_Points.removeLast();
        line.m_AreaPolygon.m_Points.removeLast();
        QVERIFY(!line.Retrieve());
    }
    {
        // An area without a cell centre: no call.
        ZNEXRADStageIV tiny;
        setValleyArea(tiny);
        // Box and triangle are about 1e-6 degree wide, too small to hold any HRAP cell centre, so
        // no cells are found and no call is made.
        tiny.m_AreaXMax = tiny.m_AreaXMin + 1e-6;
        tiny.m_AreaPolygon.m_Points = {ZPoint2D(-121.6, 38.4), ZPoint2D(-121.599999, 38.4),
                                       ZPoint2D(-121.599999, 38.400001)};
        QVERIFY(!tiny.Retrieve());
        QCOMPARE(tiny.m_CellCount, 0);
    }
    {
        // A list of another length than the cells: the chunk fails, nothing written past it.
        QVERIFY(m_Grid.service.injectFault(QStringLiteral("%1 short 1 1").arg(QLatin1String(kOperation))));
        ZNEXRADStageIV shortened;
        setValleyArea(shortened);
        shortened.m_ObservationStart = map.m_ObservationStart;
        shortened.m_ObservationEnd = map.m_ObservationEnd;
        QVERIFY(!shortened.Retrieve());
        // The request is still logged once, so the failure comes from the answer, and neither a
        // step nor a cell value is kept from it.
        QCOMPARE(received(QStringLiteral("2004.0801 2004.0803 %1").arg(shortened.m_CellCount)), 1);
        QCOMPARE(shortened.timeStepCount(), 0);
        QCOMPARE(shortened.m_GridData.numberOfCellValues, 0);
    }
}

void TestNexradRetrieve::readOnlyProjectFile()
{
    ZNEXRADStageIV map;
    setValleyArea(map);
    map.m_ObservationStart = dayStart(2004, 10, 1);
    map.m_ObservationEnd = dayEnd(2004, 10, 2);
    // The read-only check comes before any query: the count of texts the service received stays
    // where it was.
    const int before = m_Grid.service.receivedTextCount();
    // ReadOnlyFile holds the project file read-only while it lives.
    ReadOnlyFile readOnly(m_Grid.app->m_ProjectFile);
    QVERIFY(readOnly.isReadOnly());
    // PromptRecorder captures the messages shown during Retrieve(), here exactly one.
    PromptRecorder prompts;
    QVERIFY(!map.Retrieve());
    QCOMPARE(prompts.texts(), QStringList{"Cannot continue. The current file is read-only"});
    QCOMPARE(m_Grid.service.receivedTextCount(), before);
    QCOMPARE(map.m_CellCount, 0);
}

void TestNexradRetrieve::streamRoundTrip()
{
    ZNEXRADStageIV map;
    setValleyArea(map);
    map.m_ObservationStart = dayStart(2004, 9, 1);
    map.m_ObservationEnd = dayEnd(2004, 9, 3);
    QVERIFY(map.Retrieve());
    // Display fields are set after the download, so the round trip checks that they are written
    // and read back.
    map.m_Name = QStringLiteral("Storm");
    map.m_GridColor = QColor(10, 20, 30);
    map.m_ShowGrid = true;
    map.m_Layer = 1300;
    map.m_SectionOpen[2] = false;
    QByteArray bytes;
    {
        // The stream is scoped so that it is done writing into bytes before they are read.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(ZObjectData::StreamVersion);
        map.write(out);
    }
    // write() stamps the current stream version on the map.
    QCOMPARE(map.m_Version, QStringLiteral("1.03"));
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    // read() expects the four header strings to be taken off the stream already, so the test reads
    // them first.
    QString kind, name, subKind, classKey;
    in >> kind >> name >> subKind >> classKey;
    QCOMPARE(classKey, QStringLiteral("ZNEXRADStageIV"));
    const QString request = QStringLiteral("2004.0901 2004.0903 %1").arg(map.m_CellCount);
    QCOMPARE(received(request), 1);
    ZNEXRADStageIV copy;
    copy.read(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    // Reading a stream that holds data downloads nothing: the request count is still 1.
    QCOMPARE(received(request), 1);
    QCOMPARE(copy.m_CellsInArea, map.m_CellsInArea);
    QCOMPARE(copy.m_CellCount, map.m_CellCount);
    QCOMPARE(copy.m_CellAreas, map.m_CellAreas);
    QCOMPARE(copy.m_CornerNodes, map.m_CornerNodes);
    // Corner points are compared by count only.
    QCOMPARE(copy.m_CornerPoints.size(), map.m_CornerPoints.size());
    QCOMPARE(copy.m_GridData.cellSums, map.m_GridData.cellSums);
    QCOMPARE(copy.m_GridData.cellCounts, map.m_GridData.cellCounts);
    QCOMPARE(copy.m_GridData.unitAbbreviation, map.m_GridData.unitAbbreviation);
    QCOMPARE(copy.m_GridColor, map.m_GridColor);
    QCOMPARE(copy.m_ShowGrid, true);
    QCOMPARE(copy.m_Layer, 1300);
    QCOMPARE(copy.m_SectionOpen[2], false);
    QCOMPARE(copy.m_AverageClasses.m_MaxValue, map.m_AverageClasses.m_MaxValue);
    QCOMPARE(copy.m_UnitID, map.m_GridData.unitID);
}

QByteArray TestNexradRetrieve::olderStream(const QString& version, bool hasData, const QList<ZPoint2D>& nodes) const
{
    // The version string is compared as a number, so "1.0", "1.01", "1.02" and "1.03" decide which
    // optional fields are written.
    const double v = version.toDouble();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(ZObjectData::StreamVersion);
    // The same four header strings the slots read before read(), followed by the version.
    out << QStringLiteral("Gridded Map") << QStringLiteral("Rain") << QStringLiteral("Gridded Map")
        << QStringLiteral("ZNEXRADStageIV") << version;
    ZObjectData base;
    base.m_GuidKey = QStringLiteral("{older-nexrad}");
    base.write(out);
    ZNEXRADStageIV area;
    setValleyArea(area);
    // Grid type, two ints and the interval, then the box, the span and the layer 1400 that
    // olderStreams checks.
    out << qint32(kGridType) << qint32(0) << qint32(1) << qint32(XEnum::Daily);
    out << area.m_AreaXMin << area.m_AreaXMax << area.m_AreaYMin << area.m_AreaYMax;
    out << dayStart(2001, 5, 1) << dayEnd(2001, 5, 2);
    out << qint32(1400);
    // Grid colour and show-grid flag exist from 1.01 on; olderStreams expects black and false
    // without them.
    if (v >= 1.01)
        out << QColor(Qt::red) << true;
    out << area.m_AreaPolygon;
    ClassificationParameters average;
    average.m_MinValue = 1.0;
    average.m_MaxValue = 9.0;
    average.setRampClasses();
    // Two classifications in every version, two more from 1.02 on.
    out << average << ClassificationParameters();
    if (v >= 1.02)
        out << ClassificationParameters() << average;
    // With the flag false no grid block follows, and streamWithoutDataDownloads expects read() to
    // download the span instead.
    out << hasData;
    if (hasData) {
        NexradSt4PrecipGridData grid;
        grid.ncols = 1121;
        grid.nrows = 881;
        grid.unitID = 92;
        // Totals agree with the steps: cell 500 has 2 + 2 = 4 over two values, cell 501 only 2,
        // from day 2, since day 1 is -9999, so 6 over 3 values.
        grid.sumOfCellValues = 6.0;
        grid.numberOfCellValues = 3;
        grid.cellSums = {4.0, 2.0};
        grid.cellCounts = {2, 1};
        for (int day : {1, 2}) {
            NexradSt4PrecipGridResult step;
            step.year = 2001;
            step.month = 5;
            step.day = day;
            step.values = {2.0, day == 1 ? -9999.0 : 2.0};
            grid.results.append(step);
        }
        out << grid;
        // Before 1.03 the grid nodes, area cells and cell areas follow the grid block; from 1.03
        // on they are not written.
        if (v < 1.03)
            out << nodes << QList<int>{500, 501} << QList<double>{16e6, 17e6};
    }
    // Three trailing flags; olderStreams reads the middle false back as m_SectionOpen[1].
    out << true << false << true;
    return bytes;
}

void TestNexradRetrieve::olderStreams_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("gridColor");
    QTest::addColumn<bool>("stepClasses");
    // gridColor and stepClasses say whether the 1.01 colour and the 1.02 step classes are in the
    // stream.
    QTest::newRow("1.0: no grid colour, no step classes of its own") << "1.0" << false << false;
    QTest::newRow("1.01: the grid colour") << "1.01" << true << false;
    QTest::newRow("1.02: the step classes") << "1.02" << true << true;
}

void TestNexradRetrieve::olderStreams()
{
    QFETCH(QString, version);
    QFETCH(bool, gridColor);
    QFETCH(bool, stepClasses);
    // The nodes of the window's first rows (1122 corners a row), node k at (k, -k).
    QList<ZPoint2D> nodes;
    // 2 × 1122 + 10 = 2254 nodes reach past node 1624, the last corner of cell 501, so every
    // corner needed is in the list.
    for (int k = 0; k < 2 * 1122 + 10; ++k)
        nodes.append(ZPoint2D(k, -k));
    const QByteArray bytes = olderStream(version, true, nodes);
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    QString kind, name, subKind, classKey;
    in >> kind >> name >> subKind >> classKey;
    ZNEXRADStageIV map;
    map.read(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QCOMPARE(map.m_GuidKey, QStringLiteral("{older-nexrad}"));
    QCOMPARE(map.m_Layer, 1400);
    // Without the 1.01 fields the colour falls back to black and the grid is hidden.
    QCOMPARE(map.m_GridColor, gridColor ? QColor(Qt::red) : QColor(Qt::black));
    QCOMPARE(map.m_ShowGrid, gridColor);
    // The step classes: read, or copied from the span classes when the stream has none
    // (the stream's span sums have no classes: their range comes from the cell sums, 2 to 4).
    QCOMPARE(map.m_AverageStepClasses.m_MaxValue, 9.0);
    QCOMPARE(map.m_SumClasses.m_MaxValue, 4.0);
    QCOMPARE(map.m_SumStepClasses.m_MaxValue, stepClasses ? 9.0 : 4.0);
    // The lists of the stream, as they stand.
    QCOMPARE(map.m_CellsInArea, (QList<int>{500, 501}));
    QCOMPARE(map.m_CellCount, 2);
    QCOMPARE(map.m_CellAreas, (QList<double>{16e6, 17e6}));
    // Of the stored nodes, the corners of cells 500 and 501 are kept as they stand.
    QCOMPARE(map.m_CornerNodes, (QVector<int>{500, 501, 502, 1622, 1623, 1624}));
    QVERIFY(map.m_GridNodes.isEmpty());
    // gridNode() looks a kept node up by index; node 1623 at (1623, -1623) shows it comes from the
    // stored list, and 499 is no corner, so it is absent.
    QVERIFY(map.gridNode(1623));
    QCOMPARE(map.gridNode(1623)->x, 1623.0);
    QCOMPARE(map.gridNode(1623)->y, -1623.0);
    QVERIFY(!map.gridNode(499));
    QCOMPARE(map.m_UnitID, 92);
    // The steps moved into the project file.
    QVERIFY(map.m_GridData.results.isEmpty());
    QCOMPARE(map.timeStepCount(), 2);
    map.aggregateTimeSteps(QDate(2001, 5, 1), QDate(2001, 5, 2));
    // The -9999 of cell 501 on 1 May is skipped, so the range sums equal the stream's cell sums, 4
    // and 2.
    QCOMPARE(map.m_RangeSums, (QList<double>{4.0, 2.0}));
    QCOMPARE(map.m_SectionOpen[1], false);
}

void TestNexradRetrieve::streamWithoutDataDownloads()
{
    // A 1.03 stream with the data flag false, so it holds no grid block.
    const QByteArray bytes = olderStream(QStringLiteral("1.03"), false);
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    QString kind, name, subKind, classKey;
    in >> kind >> name >> subKind >> classKey;
    ZNEXRADStageIV map;
    map.read(in);
    QVERIFY(in.atEnd());
    // m_HasData is set after the span, 1 and 2 May 2001, is downloaded: one call, two daily steps.
    QVERIFY(map.m_HasData);
    QVERIFY(map.m_CellCount > 0);
    QCOMPARE(received(QStringLiteral("2001.0501 2001.0502 %1").arg(map.m_CellCount)), 1);
    QCOMPARE(map.timeStepCount(), 2);
}

void TestNexradRetrieve::streamCutShort_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<double>("kept");
    QTest::addColumn<QByteArray>("cellCount");
    // kept is the fraction of the stream left after truncation; 1.0 keeps all of it.
    QTest::newRow("1.03 cut before the data flag") << "1.03" << 0.3 << QByteArray();
    QTest::newRow("1.03 cut in the grid block") << "1.03" << 0.8 << QByteArray();
    QTest::newRow("1.02 cut in the cell lists") << "1.02" << 0.97 << QByteArray();
    // The whole stream, but with the cell list's count overwritten by the given four bytes.
    QTest::newRow("1.02 with a cell count of 4 billion") << "1.02" << 1.0 << QByteArray("\xff\xff\xff\xf0", 4);
}

void TestNexradRetrieve::streamCutShort()
{
    QFETCH(QString, version);
    QFETCH(double, kept);
    QFETCH(QByteArray, cellCount);
    QByteArray bytes = olderStream(version, true);
    bytes.truncate(int(bytes.size() * kept));
    if (!cellCount.isEmpty()) {
        // The cell list {500, 501} follows the two nodes.
        const int at = bytes.indexOf(QByteArray("\x00\x00\x00\x02\x00\x00\x01\xf4\x00\x00\x01\xf5", 12));
        QVERIFY(at > 0);
        // Only the list's leading count is replaced; the elements after it stay.
        bytes.replace(at, 4, cellCount);
    }
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    QString kind, name, subKind, classKey;
    in >> kind >> name >> subKind >> classKey;
    ZNEXRADStageIV cells;
    // A second map over the same area works out the cell count a download would send, so the test
    // can check that this exact request is not made.
    setValleyArea(cells);
    cells.m_GridData.ncols = 1121;
    cells.m_GridData.nrows = 881;
    // findAreaCells() needs the window size, so ncols and nrows are set by hand.
    cells.findAreaCells();
    const QString download = QStringLiteral("2001.0501 2001.0502 %1").arg(cells.m_CellCount);
    const int before = received(download);
    ZNEXRADStageIV map;
    map.read(in);
    // Every row leaves the stream in error, whether from truncation or from the oversized count.
    QVERIFY(in.status() != QDataStream::Ok);
    QVERIFY(map.m_CellsInArea.size() <= 2);
    // No corner points are derived from a damaged stream.
    QVERIFY(map.m_CornerPoints.isEmpty());
    // m_HasData is still true, yet no download follows.
    QVERIFY(map.m_HasData);
    // Nothing is downloaded for a damaged stream, and no step of it is stored.
    QCOMPARE(received(download), before);
    QCOMPARE(map.timeStepCount(), 0);
}

QTEST_MAIN(TestNexradRetrieve)
#include "tst_nexradretrieve.moc"
