// The gridded map through the real SOAP path: its download from the local data service (grid type by
// remote SQL, window and cell index, the 12-month chunks of GetASCIIGridDataGZip, the steps in the
// project file), the grid type's available-data range, and its project stream of every version.
#include "support/GridServiceFixture.h"
#include "support/PromptRecorder.h"
#include "support/ReadOnlyFile.h"

#include "app/GAppData.h"
#include "devservice/GridValueEngine.h"
#include "layers/grids/GridResult.h"
#include "layers/grids/GridStepStore.h"
#include "layers/grids/ZRM.h"

#include <QBuffer>
#include <QTest>


// Registered so that ZPolygon2D can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(ZPolygon2D)

namespace {

// The SOAP operation whose received request texts the tests look for.
constexpr const char* kOperation = "GetASCIIGridDataGZip";

// Square test grids of half a degree, 4 × 2 cells from (-122, 38): type 10 with a unit multiplier
// of 0, type 11 with one of 2.
const char* const kTestGridTypes =
    "INSERT INTO GridType (GridTypeID, Name, Description, xllcorner, yllcorner, cellsize, nodata, ncols, nrows,"
    " unitid, unitmultiplier, coordinateSystemID, AvailableData, AggregateSum, DataTypeID, shift) VALUES"
    " (10, 'Test grid', '', -122.0, 38.0, 0.5, -9999.0, 4, 2, 1, 0.0, 5, 32, 1, 603, 0.0),"
    " (11, 'Test grid halved', '', -122.25, 37.75, 0.5, -9999.0, 4, 2, 92, 2.0, 5, 32, 0, 603, 0.25);"
    "INSERT INTO ProjectGridType (ProjectID, GridTypeID) VALUES (1, 10), (1, 11);"
    // The same grid on the NAD27 datum, and on a datum the coordinate engine does not know.
    "INSERT INTO HorizontalDatum (DatumId, Name, Description) VALUES (4, 'XYZ-Q', 'Unknown');"
    "INSERT INTO CoordinateSystem (CoordinateSystemId, ProjectionID, DatumID) VALUES (6, 3, 3), (7, 3, 4);"
    "INSERT INTO GridType (GridTypeID, Name, Description, xllcorner, yllcorner, cellsize, nodata, ncols, nrows,"
    " unitid, unitmultiplier, coordinateSystemID, AvailableData, AggregateSum, DataTypeID, shift) VALUES"
    " (12, 'Test grid NAD27', '', -122.0, 38.0, 0.5, -9999.0, 4, 2, 1, 1.0, 6, 32, 1, 603, 0.0),"
    " (13, 'Test grid unknown datum', '', -122.0, 38.0, 0.5, -9999.0, 4, 2, 1, 1.0, 7, 32, 1, 603, 0.0);";

// Midnight on the first day of the month.
QDateTime spanStart(int year, int month)
{
    return QDateTime(QDate(year, month, 1), QTime(0, 0));
}

// The last millisecond of the month: for February 2005 it goes to 1 March, back one day to the
// 28th, at 23:59:59.999. For December, addMonths moves on to January of the next year.
QDateTime spanEnd(int year, int month)
{
    return QDateTime(QDate(year, month, 1).addMonths(1).addDays(-1), QTime(23, 59, 59, 999));
}

// A single-part polygon that starts at point 0; the first point is not repeated at the end.
ZPolygon2D polygonOf(const QList<ZPoint2D>& points)
{
    ZPolygon2D polygon;
    polygon.m_Points = points;
    polygon.m_PartStarts = {0};
    return polygon;
}

// A map of a test grid over a box in degrees.
void setArea(ZRM& map, int gridType, double xmin, double xmax, double ymin, double ymax)
{
    map.m_GridTypeID = gridType;
    map.m_AreaXMin = xmin;
    map.m_AreaXMax = xmax;
    map.m_AreaYMin = ymin;
    map.m_AreaYMax = ymax;
}

} // namespace

// m_Grid is started once with the extra grid types 10 to 13, and prepared and cleaned around each
// test. Tests run Retrieve or a stream read on a ZRM and then inspect the requests the service
// received, the map's fields and the stored steps.
class TestGriddedMap : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void chunkRequests_data();
    void chunkRequests();
    void windowAndCellIndex_data();
    void windowAndCellIndex();
    void valuesInDisplayUnits_data();
    void valuesInDisplayUnits();
    void datumOfTheGrid_data();
    void datumOfTheGrid();
    void readOnlyProjectFile();
    void faultMidDownloadKeepsStoredSteps();
    void listsOfAnotherLengthFailTheChunk();
    void availableDataRange();

    void streamVersions_data();
    void streamVersions();
    void streamRoundTrip();
    void streamWithoutDataDownloads();
    void streamCutShort_data();
    void streamCutShort();

private:
    // True when a GetASCIIGridDataGZip request carried text. Tests use a span of months that no
    // other test asks for, so an earlier request cannot match.
    bool received(const QString& text) const
    {
        return m_Grid.service.operationsReceiving(text).contains(QLatin1String(kOperation));
    }
    QByteArray legacyStream(const QString& version, bool hasData = true) const;

    GridServiceFixture m_Grid;
};

// Without kTestGridTypes, grid types 10 to 13 used below would not exist.
void TestGriddedMap::initTestCase()
{
    QString error;
    QVERIFY2(m_Grid.start(&error, QLatin1String(kTestGridTypes)), qPrintable(error));
}

void TestGriddedMap::init()
{
    QVERIFY(m_Grid.beginTest());
}

void TestGriddedMap::cleanup()
{
    m_Grid.endTest();
}

void TestGriddedMap::cleanupTestCase()
{
    m_Grid.stop();
}

void TestGriddedMap::chunkRequests_data()
{
    QTest::addColumn<QDateTime>("first");
    QTest::addColumn<QDateTime>("last");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QStringList>("progress");
    // 13 months are split into a 12-month chunk and a 1-month chunk. Progress texts are recorded
    // only for these two calls; the single-call rows expect none.
    QTest::newRow("13 months: two calls") << spanStart(2005, 1) << spanEnd(2006, 1)
        << QStringList{"2005.01 2005.12 0-4 0-2 0 0", "2006.01 2006.01 0-4 0-2 0 0"}
        << QStringList{"Time: 01/2005 to 12/2005", "Time: 01/2006 to 01/2006"};
    QTest::newRow("12 months: one call") << spanStart(2007, 4) << spanEnd(2008, 3)
        << QStringList{"2007.04 2008.03 0-4 0-2 0 0"} << QStringList();
    QTest::newRow("one month: equal dates") << spanStart(2009, 3) << spanEnd(2009, 3)
        << QStringList{"2009.03 2009.03 0-4 0-2 0 0"} << QStringList();
}

void TestGriddedMap::chunkRequests()
{
    QFETCH(QDateTime, first);
    QFETCH(QDateTime, last);
    QFETCH(QStringList, requests);
    QFETCH(QStringList, progress);
    QStringList messages;
    // Collects the bar's second message each time a step is reported.
    m_Grid.bar->onStep = [&](int) { messages.append(m_Grid.bar->secondMessage()); };
    ZRM map;
    // This box covers the whole 4 × 2 grid from (-122, 38) to (-120, 39), so the window asked for
    // is 0-4 0-2.
    setArea(map, 10, -123.0, -119.0, 37.0, 40.0);
    map.m_ObservationStart = first;
    map.m_ObservationEnd = last;
    QVERIFY(map.Retrieve());
    // Each expected chunk must be asked for exactly once, never repeated.
    for (const QString& text : requests)
        QVERIFY2(m_Grid.service.operationsReceiving(text).count(QLatin1String(kOperation)) == 1, qPrintable(text));
    QCOMPARE(messages, progress);
    QVERIFY(m_Grid.bar->isHidden());
    // For January 2005 to January 2006: 1 × 12 + 1 - 1 + 1 = 13 steps.
    const int months =
        (last.date().year() - first.date().year()) * 12 + last.date().month() - first.date().month() + 1;
    QCOMPARE(map.timeStepCount(), months);
}

void TestGriddedMap::windowAndCellIndex_data()
{
    QTest::addColumn<QList<double>>("box");
    QTest::addColumn<ZPolygon2D>("polygon");
    QTest::addColumn<int>("month");
    QTest::addColumn<bool>("retrieved");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QList<double>>("corner");
    const QList<double> box{-121.25, -120.75, 38.25, 38.75};
    // With cells of 0.5 from -122, x = -121.25 falls in column 1 and -120.75 in column 2, giving
    // columns 1-3 and a corner of -121.5. y = 38.25 and 38.75 fall in rows 0 and 1, giving a 2 × 2
    // window.
    QTest::newRow("a box clipping the grid") << box << ZPolygon2D() << 3 << true << "2005.03 2005.03 1-3 0-2 0 0"
                                             << QList<double>{-121.5, 38.0, 2, 2};
    // A square of four vertices over the window's western column: two cells.
    QTest::newRow("a polygon of four vertices lists its cells") << box
        << polygonOf({ZPoint2D(-121.5, 38.0), ZPoint2D(-121.0, 38.0), ZPoint2D(-121.0, 39.0), ZPoint2D(-121.5, 39.0)})
        << 4 << true << "2005.04 2005.04 1-3 0-2 1 2" << QList<double>{-121.5, 38.0, 2, 2};
    QTest::newRow("three vertices: no cell index, an empty list") << box
        << polygonOf({ZPoint2D(-121.5, 38.0), ZPoint2D(-121.0, 38.0), ZPoint2D(-121.0, 39.0)}) << 5 << true
        << "2005.05 2005.05 1-3 0-2 0 0" << QList<double>{-121.5, 38.0, 2, 2};
    // The grid ends at -122 + 4 × 0.5 = -120, so this box yields the empty column window 4-4. The
    // request is still sent, but Retrieve reports failure and the grid has 0 columns.
    QTest::newRow("a box touching the grid's eastern edge is still asked")
        << QList<double>{-120.0, -119.0, 38.0, 39.0} << ZPolygon2D() << 6 << false << "2005.06 2005.06 4-4 0-2 0 0"
        << QList<double>{-120.0, 38.0, 0, 2};
}

void TestGriddedMap::windowAndCellIndex()
{
    QFETCH(QList<double>, box);
    QFETCH(ZPolygon2D, polygon);
    QFETCH(int, month);
    QFETCH(bool, retrieved);
    QFETCH(QString, request);
    QFETCH(QList<double>, corner);
    ZRM map;
    setArea(map, 10, box.at(0), box.at(1), box.at(2), box.at(3));
    map.m_AreaPolygon = polygon;
    map.m_ObservationStart = spanStart(2005, month);
    map.m_ObservationEnd = spanEnd(2005, month);
    // Each row uses its own month, so the request must not have been seen before this Retrieve.
    QVERIFY(!received(request));
    QCOMPARE(map.Retrieve(), retrieved);
    QVERIFY2(received(request), qPrintable(request));
    QCOMPARE(map.m_GridData.xllcorner, corner.at(0));
    QCOMPARE(map.m_GridData.yllcorner, corner.at(1));
    QCOMPARE(map.m_GridData.ncols, int(corner.at(2)));
    QCOMPARE(map.m_GridData.nrows, int(corner.at(3)));
    // A 2 × 2 window has 3 × 3 = 9 nodes and 4 cell areas; the empty window has 3 nodes and no
    // areas.
    QCOMPARE(map.m_GridNodes.size(), (int(corner.at(2)) + 1) * (int(corner.at(3)) + 1));
    QCOMPARE(map.m_CellAreas.size(), int(corner.at(2)) * int(corner.at(3)));
}

void TestGriddedMap::valuesInDisplayUnits_data()
{
    QTest::addColumn<int>("gridType");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("aggregateSum");
    // The service sends values times the multiplier; the map holds them divided again.
    QTest::newRow("a multiplier of 0 acts as 1") << 10 << "mg/L" << true;
    // Type 11 is stored at -122.25 with a shift of 0.25, yet the test expects the same -122.0
    // corner as type 10. Its unit id 92 shows as "in", and its AggregateSum of 0 gives false.
    QTest::newRow("a multiplier of 2, the corners shifted") << 11 << "in" << false;
}

void TestGriddedMap::valuesInDisplayUnits()
{
    QFETCH(int, gridType);
    QFETCH(QString, unit);
    QFETCH(bool, aggregateSum);
    ZRM map;
    setArea(map, gridType, -123.0, -119.0, 37.0, 40.0);
    map.m_ObservationStart = spanStart(2005, 3);
    map.m_ObservationEnd = spanEnd(2005, 4);
    QVERIFY(map.Retrieve());
    QCOMPARE(map.m_GridData.xllcorner, -122.0);
    QCOMPARE(map.m_GridData.unitAbbreviation, unit);
    QCOMPARE(map.m_AggregateSum, aggregateSum);
    QCOMPARE(map.m_UnitID, map.m_GridData.unitID);

    // The March step under the object's key; cell 5 has no data and keeps NODATA unconverted.
    QByteArray blob;
    // Steps are stored under "raster.", the map's GuidKey, then year, month and two zeros, in the
    // tempRasters table.
    QVERIFY(map.LoadRaster(QStringLiteral("raster.%1_2005_3_0_0").arg(map.m_GuidKey), blob,
                           QStringLiteral("tempRasters")));
    const GridResult march(blob);
    QCOMPARE(march.values.size(), 8);
    double sum = 0.0;
    for (int cell = 0; cell < 8; ++cell) {
        if (GridValueEngine::isNoDataCell(cell)) {
            QCOMPARE(march.values.at(cell), -9999.0);
            continue;
        }
        // The engine's value rounded to float must equal the stored value exactly, so the values
        // come back at float precision.
        const double expected = float(GridValueEngine::value(gridType, cell, 2005, 3, 0, 0));
        QCOMPARE(march.values.at(cell), expected);
        sum += expected;
    }
    QVERIFY(qAbs(march.sumOfCellValues - sum) < 1e-6);
    // The span is March and April: 7 cells with data × 2 months = 14 values. Cell 0 counts both
    // months, and the no-data cell 5 counts none.
    QCOMPARE(map.m_GridData.numberOfCellValues, 14);
    QCOMPARE(map.m_GridData.cellCounts.at(5), 0);
    QCOMPARE(map.m_GridData.cellCounts.at(0), 2);

    // Every classification is set after the download.
    QVERIFY(!map.m_AverageClasses.m_ClassColors.isEmpty());
    QVERIFY(!map.m_SumClasses.m_ClassColors.isEmpty());
    QCOMPARE(map.m_AverageStepClasses.m_MinValue, map.m_AverageClasses.m_MinValue);
    QCOMPARE(map.m_SumStepClasses.m_MaxValue, map.m_SumClasses.m_MaxValue);
}

void TestGriddedMap::datumOfTheGrid_data()
{
    QTest::addColumn<int>("gridType");
    QTest::addColumn<bool>("moved");
    QTest::newRow("WGS 84: as stored") << 10 << false;
    QTest::newRow("NAD27: corners shifted onto WGS 84") << 12 << true;
    QTest::newRow("an unknown datum: corners as stored") << 13 << false;
}

void TestGriddedMap::datumOfTheGrid()
{
    QFETCH(int, gridType);
    QFETCH(bool, moved);
    ZRM map;
    setArea(map, gridType, -123.0, -119.0, 37.0, 40.0);
    map.m_ObservationStart = spanStart(2005, 3);
    map.m_ObservationEnd = spanEnd(2005, 3);
    QVERIFY(map.Retrieve());
    const GridData& grid = map.m_GridData;
    // Only a grid on NAD27 has both its corner and its cell size changed; WGS 84 and the unknown
    // datum keep their stored values.
    QCOMPARE(grid.xllcorner != -122.0, moved);
    QCOMPARE(grid.cellsize != 0.5, moved);
    // A datum shift in California moves the corners by about a thousandth of a degree.
    QVERIFY(qAbs(grid.xllcorner + 122.0) < 0.01);
    QVERIFY(qAbs(grid.yllcorner - 38.0) < 0.01);
    QVERIFY(qAbs(grid.cellsize - 0.5) < 0.001);
}

void TestGriddedMap::readOnlyProjectFile()
{
    ZRM map;
    setArea(map, 10, -123.0, -119.0, 37.0, 40.0);
    map.m_ObservationStart = spanStart(2011, 5);
    map.m_ObservationEnd = spanEnd(2011, 5);
    // The project file must be read-only here, and Retrieve must stop before any request for May
    // 2011.
    ReadOnlyFile readOnly(m_Grid.app->m_ProjectFile);
    QVERIFY(readOnly.isReadOnly());
    PromptRecorder prompts;
    QVERIFY(!map.Retrieve());
    QCOMPARE(prompts.texts(), QStringList{"Cannot continue. The current file is read-only"});
    QVERIFY(!received(QStringLiteral("2011.05 2011.05 0-4 0-2 0 0")));
}

void TestGriddedMap::faultMidDownloadKeepsStoredSteps()
{
    ZRM map;
    setArea(map, 10, -123.0, -119.0, 37.0, 40.0);
    map.m_ObservationStart = spanStart(2012, 1);
    map.m_ObservationEnd = spanEnd(2013, 6);
    // The fault is armed from the bar's callback at step 1; the first 12-month chunk still stores
    // its 12 steps, as checked below.
    m_Grid.bar->onStep = [&](int step) {
        if (step == 1)
            QVERIFY(m_Grid.service.injectFault(QStringLiteral("GetASCIIGridDataGZip fail 1")));
    };
    QVERIFY(!map.Retrieve());
    QCOMPARE(map.timeStepCount(), 12);
    QVERIFY(received(QStringLiteral("2012.01 2012.12 0-4 0-2 0 0")));
    // What came is still drawn: nodes, areas and classes are built.
    QCOMPARE(map.m_GridNodes.size(), 15);
    QCOMPARE(map.m_CellAreas.size(), 8);
    QVERIFY(!map.m_AverageClasses.m_ClassColors.isEmpty());
    QVERIFY(m_Grid.bar->isHidden());

    // A new download first deletes the steps of the old one.
    map.m_ObservationStart = spanStart(2014, 2);
    map.m_ObservationEnd = spanEnd(2014, 2);
    // The single February 2014 step is all that remains, so the 12 earlier steps were removed.
    QVERIFY(map.Retrieve());
    QCOMPARE(map.timeStepCount(), 1);
}

void TestGriddedMap::listsOfAnotherLengthFailTheChunk()
{
    // The service cuts every per-cell and step list to 3 cells of the 8 asked for: the chunk fails
    // and leaves no step behind, nothing is written past the lists.
    ZRM map;
    setArea(map, 10, -123.0, -119.0, 37.0, 40.0);
    map.m_ObservationStart = spanStart(2015, 1);
    map.m_ObservationEnd = spanEnd(2015, 2);
    QVERIFY(m_Grid.service.injectFault(QStringLiteral("GetASCIIGridDataGZip short 1 3")));
    QVERIFY(!map.Retrieve());
    QVERIFY(received(QStringLiteral("2015.01 2015.02 0-4 0-2 0 0")));
    QCOMPARE(map.timeStepCount(), 0);
    // cellSums keeps one entry for each of the 8 cells asked for, while no value is counted.
    QCOMPARE(map.m_GridData.cellSums.size(), 8);
    QCOMPARE(map.m_GridData.numberOfCellValues, 0);
}

void TestGriddedMap::availableDataRange()
{
    // This must match, character for character, the text the map sends for grid type 1.
    const QString sql = QStringLiteral(
        "select MIN(Convert(date, CAST((case when ([MONTH] IS NULL) THEN 1 when ([MONTH] > 12) THEN 12 ELSE [MONTH] "
        "END) as varchar(2))  + '/' + CAST(coalesce([Day], 1) as varchar(2))  + '/' + CAST([YEAR] as varchar(4)),"
        "101)), "
        "MAX(Convert(date, CAST((case when ([MONTH] IS NULL) THEN 1 when ([MONTH] > 12) THEN 12 ELSE [MONTH] END) as "
        "varchar(2))  + '/' + CAST(coalesce([Day], 1) as varchar(2))  + '/' + CAST([YEAR] as varchar(4)),101)) from "
        "Grid where [GridTypeID] = 1");
    ZRM map;
    QDate first(1999, 5, 5);
    QDate last(1999, 6, 6);
    // Grid type 1's dates in the fixture give the range 2000-01-01 to 2023-12-31, which replaces
    // the placeholder dates passed in.
    map.getAvailableDataRange(first, last, 1);
    QVERIFY(!m_Grid.service.operationsReceiving(sql).isEmpty());
    QCOMPARE(first, QDate(2000, 1, 1));
    QCOMPARE(last, QDate(2023, 12, 31));

    // A grid type without dates leaves the range as it was.
    first = QDate(1999, 5, 5);
    last = QDate(1999, 6, 6);
    map.getAvailableDataRange(first, last, 3);
    QCOMPARE(first, QDate(1999, 5, 5));
    QCOMPARE(last, QDate(1999, 6, 6));
}

// A stream of the gridded map in an older layout: header, class version, base block, the settings
// of that version, a grid block of 4 × 2 cells carrying two steps (March and January 2005), the
// node and area lists and range lists where the version had them, and the section flags.
QByteArray TestGriddedMap::legacyStream(const QString& version, bool hasData) const
{
    // The version is compared as a number to decide which fields to write: "1.00" gives 1.0, so
    // the 1.02 and later fields and the last two flags are left out.
    const double v = version.toDouble();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(ZObjectData::StreamVersion);
    // The header is five strings. Readers take the first four themselves, so ZRM::read starts at
    // the version.
    out << QStringLiteral("Gridded Map") << QStringLiteral("Rain") << QStringLiteral("Gridded Map")
        << QStringLiteral("ZRM") << version;
    ZObjectData base;
    base.m_GuidKey = QStringLiteral("{legacy-map}");
    base.m_TimeStamps[1] = spanStart(2005, 1);
    base.m_TimeStamps[2] = spanEnd(2005, 3);
    base.write(out);
    // The map reads these back as grid type 1 and display type 2.
    out << qint32(1) << qint32(2) << qint32(1);
    // A stream older than 1.02 has no interval, and the 1.00 row expects 32 after reading.
    if (v >= 1.02)
        out << qint32(16);
    out << -123.0 << -119.0 << 37.0 << 40.0;
    out << spanStart(2005, 1) << spanEnd(2005, 3);
    out << qint32(1500);
    if (v >= 1.04)
        out << QColor(Qt::red) << true;
    out << polygonOf({ZPoint2D(-122.0, 38.0), ZPoint2D(-121.0, 38.0), ZPoint2D(-121.0, 39.0)});
    ClassificationParameters average;
    average.m_MinValue = 1.0;
    average.m_MaxValue = 9.0;
    average.setRampClasses();
    // The average classes have values 1 to 9 and the sum classes are empty. From 1.06 on, two more
    // sets follow, and an older stream's step classes must still read back with a maximum of 9.
    out << average << ClassificationParameters();
    if (v >= 1.06)
        out << ClassificationParameters() << average;
    out << hasData;
    if (!hasData) {
        // A stream without data ends with five flags; streamWithoutDataDownloads expects the fifth
        // to read back false.
        out << true << false << true << true << false;
        return bytes;
    }
    GridData grid;
    grid.xllcorner = -122.0;
    grid.yllcorner = 38.0;
    grid.cellsize = 0.5;
    grid.ncols = 4;
    grid.nrows = 2;
    grid.unitID = 92;
    grid.sumOfCellValues = 16.0;
    grid.numberOfCellValues = 14;
    // Each cell with data sums 2.0 over two steps of 1.0, for 7 cells × 2 = 14 values. Cell 5 is
    // no-data in every list.
    grid.cellSums = {2.0, 2.0, 2.0, 2.0, 2.0, -9999.0, 2.0, 2.0};
    grid.cellCounts = {2, 2, 2, 2, 2, 0, 2, 2};
    // Written March first, so the store has to put the steps back in date order.
    for (int month : {3, 1}) {
        GridResult step;
        step.year = 2005;
        step.month = month;
        step.sumOfCellValues = 7.0;
        step.numberOfCellValues = 7;
        step.values = {1, 1, 1, 1, 1, -9999, 1, 1};
        grid.results.append(step);
    }
    out << grid;
    // Before 1.07 the stream carries 15 nodes, (4 + 1) × (2 + 1), as the pairs (i, -i). Cell areas
    // 11 to 18 follow from 1.03 on, and range lists of means and sums from 1.05 on. A 1.07 stream
    // carries none of these.
    if (v < 1.07) {
        out << quint32(15);
        for (int i = 0; i < 15; ++i)
            out << double(i) << double(-i);
        if (v >= 1.03)
            out << QList<double>{11, 12, 13, 14, 15, 16, 17, 18};
        if (v >= 1.05)
            out << QList<double>{1, 1, 1, 1, 1, -9999, 1, 1} << QList<double>{2, 2, 2, 2, 2, -9999, 2, 2};
    }
    // Five flags are written, or three for 1.00. With five, flag 4 is true; the 1.00 row also
    // expects true there.
    out << false << true << false;
    if (v > 1.0)
        out << false << true;
    return bytes;
}

void TestGriddedMap::streamVersions_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QColor>("gridColor");
    QTest::addColumn<bool>("storedAreas");
    QTest::addColumn<int>("rangeCount");
    QTest::addColumn<bool>("lastSection");
    QTest::newRow("1.00") << "1.00" << 32 << QColor(Qt::black) << false << 0 << true;
    QTest::newRow("1.04") << "1.04" << 16 << QColor(Qt::red) << true << 0 << true;
    QTest::newRow("1.05: the range lists kept") << "1.05" << 16 << QColor(Qt::red) << true << 8 << true;
    QTest::newRow("1.07: nodes and areas computed") << "1.07" << 16 << QColor(Qt::red) << false << 0 << true;
}

void TestGriddedMap::streamVersions()
{
    QFETCH(QString, version);
    QFETCH(int, interval);
    QFETCH(QColor, gridColor);
    QFETCH(bool, storedAreas);
    QFETCH(int, rangeCount);
    QFETCH(bool, lastSection);
    const QByteArray bytes = legacyStream(version);
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    QString kind, name, subKind, classKey;
    in >> kind >> name >> subKind >> classKey;
    ZRM map;
    map.read(in);
    // No error, and the stream fully consumed, show that every field the version wrote was read
    // and none was invented.
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());

    QCOMPARE(map.m_Version, version);
    QCOMPARE(map.m_SubKind, QStringLiteral("ZRM"));
    QCOMPARE(map.m_GuidKey, QStringLiteral("{legacy-map}"));
    QCOMPARE(map.m_GridTypeID, 1);
    QCOMPARE(map.m_DisplayType, 2);
    QCOMPARE(map.m_Interval, interval);
    QCOMPARE(map.m_Layer, 1500);
    QCOMPARE(map.m_GridColor, gridColor);
    QCOMPARE(map.m_ObservationEnd, spanEnd(2005, 3));
    QCOMPARE(map.m_AvailableFrom.date(), QDate(2000, 1, 1));
    QCOMPARE(map.m_AvailableTo, QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59, 999)));
    QCOMPARE(map.m_AreaPolygon.m_Points.size(), 3);
    QCOMPARE(map.m_UnitID, 92);
    QVERIFY(map.m_AggregateSum);
    QCOMPARE(map.m_GridNodes.size(), 15);
    QCOMPARE(map.m_CellAreas.size(), 8);
    // Only versions that stored the area list keep its first area of 11; the others have computed
    // areas.
    QCOMPARE(map.m_CellAreas.first() == 11.0, storedAreas);
    QCOMPARE(map.m_RangeMeans.size(), rangeCount);
    QCOMPARE(map.m_RangeSums.size(), rangeCount);
    QCOMPARE(map.m_SectionOpen[0], false);
    QCOMPARE(map.m_SectionOpen[1], true);
    QCOMPARE(map.m_SectionOpen[4], lastSection);
    // Step classes of older streams are copies of their span twins; empty span classes computed.
    QCOMPARE(map.m_AverageStepClasses.m_MaxValue, 9.0);
    QVERIFY(!map.m_SumClasses.m_ClassColors.isEmpty());

    // The steps the grid block carried are in the raster table now, found in date order.
    QVERIFY(map.m_GridData.results.isEmpty());
    GridStepStore store(map, GridStepStore::Reading);
    // Keys come out January before March, even though the stream held March first.
    QCOMPARE(store.keys(), (QStringList{"raster.{legacy-map}_2005_1_0_0", "raster.{legacy-map}_2005_3_0_0"}));
    // Over both steps, cell 0 sums 1 + 1 = 2.0; the no-data cell 5 keeps -9999 as its mean.
    map.aggregateTimeSteps(QDate(2005, 1, 1), QDate(2005, 3, 31));
    QCOMPARE(map.m_StepCount, 2);
    QCOMPARE(map.m_RangeSums.value(0), 2.0);
    QCOMPARE(map.m_RangeMeans.value(5), -9999.0);
}

void TestGriddedMap::streamRoundTrip()
{
    ZRM map;
    setArea(map, 10, -121.25, -120.75, 38.25, 38.75);
    map.m_AreaPolygon = polygonOf({ZPoint2D(-121.5, 38.0), ZPoint2D(-121.0, 38.0), ZPoint2D(-121.0, 39.0),
                                   ZPoint2D(-121.5, 39.0)});
    map.m_ObservationStart = spanStart(2006, 1);
    map.m_ObservationEnd = spanEnd(2006, 2);
    QVERIFY(map.Retrieve());
    map.m_Name = QStringLiteral("Test grid");
    map.m_DisplayType = ZRM::StepSum;
    map.m_GridColor = QColor(10, 20, 30);
    map.m_ShowGrid = true;
    map.m_Layer = 1200;
    map.m_SectionOpen[3] = false;
    map.m_SumStepClasses.m_ColorRamp = 7;

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(ZObjectData::StreamVersion);
        map.write(out);
    }
    // Writing sets the map's version to 1.07.
    QCOMPARE(map.m_Version, QStringLiteral("1.07"));
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    QString kind, name, subKind, classKey;
    in >> kind >> name >> subKind >> classKey;
    QCOMPARE(QStringList({kind, name, subKind, classKey}),
             (QStringList{"Gridded Map", "Test grid", "Gridded Map", "ZRM"}));
    ZRM copy;
    copy.read(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());

    QCOMPARE(copy.m_Version, QStringLiteral("1.07"));
    QCOMPARE(copy.m_GuidKey, map.m_GuidKey);
    QCOMPARE(copy.m_GridTypeID, 10);
    QCOMPARE(copy.m_DisplayType, int(ZRM::StepSum));
    QCOMPARE(copy.m_ObservationStart, map.m_ObservationStart);
    QCOMPARE(copy.m_ObservationEnd, map.m_ObservationEnd);
    QCOMPARE(copy.m_AreaXMin, -121.25);
    QCOMPARE(copy.m_AreaPolygon.m_Points.size(), 4);
    QCOMPARE(copy.m_GridColor, QColor(10, 20, 30));
    QVERIFY(copy.m_ShowGrid);
    QCOMPARE(copy.m_Layer, 1200);
    QCOMPARE(copy.m_SectionOpen[3], false);
    QCOMPARE(copy.m_SumStepClasses.m_ColorRamp, 7);
    QCOMPARE(copy.m_AverageClasses.m_ClassColors, map.m_AverageClasses.m_ClassColors);
    QCOMPARE(copy.m_GridData.cellSums, map.m_GridData.cellSums);
    QCOMPARE(copy.m_GridData.cellCounts, map.m_GridData.cellCounts);
    QCOMPARE(copy.m_GridData.xllcorner, map.m_GridData.xllcorner);
    QCOMPARE(copy.m_GridData.unitAbbreviation, map.m_GridData.unitAbbreviation);
    QCOMPARE(copy.m_GridNodes.size(), map.m_GridNodes.size());
    QCOMPARE(copy.m_GridNodes.last().x, map.m_GridNodes.last().x);
    QCOMPARE(copy.m_CellAreas, map.m_CellAreas);
    QCOMPARE(copy.m_Extents[4], map.m_Extents[4]);
    QVERIFY(copy.m_AggregateSum);
    // A 1.07 stream carries no range lists: they wait for the first aggregation.
    QVERIFY(copy.m_RangeMeans.isEmpty());
    // The copy has the same GuidKey, so it finds the January and February 2006 steps that map
    // stored under that key.
    QCOMPARE(copy.timeStepCount(), 2);
}

void TestGriddedMap::streamWithoutDataDownloads()
{
    // A 1.06 stream with its data flag false; reading it must download the January to March 2005
    // span for grid type 1 of the fixture.
    const QByteArray bytes = legacyStream(QStringLiteral("1.06"), false);
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    QString kind, name, subKind, classKey;
    in >> kind >> name >> subKind >> classKey;
    ZRM map;
    map.read(in);
    QVERIFY(in.atEnd());
    QVERIFY(map.m_HasData);
    // Grid type 1 is 48 × 40 cells, so the whole window is 0-48 0-40.
    QVERIFY(received(QStringLiteral("2005.01 2005.03 0-48 0-40 0 0")));
    QCOMPARE(map.timeStepCount(), 3);
    QCOMPARE(map.m_GridData.ncols, 48);
    // The fifth of the flags written without data is false.
    QCOMPARE(map.m_SectionOpen[4], false);
}

void TestGriddedMap::streamCutShort_data()
{
    QTest::addColumn<double>("kept");
    QTest::addColumn<QByteArray>("nodeCount");
    // Each row keeps this fraction of a 1.05 stream's bytes. The last row keeps all of them but
    // overwrites the node count.
    QTest::newRow("cut before the data flag") << 0.3 << QByteArray();
    QTest::newRow("cut in the grid block") << 0.7 << QByteArray();
    QTest::newRow("cut in the range lists") << 0.97 << QByteArray();
    QTest::newRow("a node count of 4 billion") << 1.0 << QByteArray("\xff\xff\xff\xf0", 4);
}

void TestGriddedMap::streamCutShort()
{
    QFETCH(double, kept);
    QFETCH(QByteArray, nodeCount);
    QByteArray bytes = legacyStream(QStringLiteral("1.05"));
    // The cut point is int(size × kept) bytes.
    bytes.truncate(int(bytes.size() * kept));
    if (!nodeCount.isEmpty()) {
        // The node count, 15, follows the grid block and comes before the first node's x of 0.
        const int at = bytes.indexOf(QByteArray("\x00\x00\x00\x0f\x00\x00\x00\x00\x00\x00\x00\x00", 12));
        QVERIFY(at > 0);
        // Only the four count bytes are overwritten; the first node's x stays.
        bytes.replace(at, 4, nodeCount);
    }
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    QString kind, name, subKind, classKey;
    in >> kind >> name >> subKind >> classKey;
    const QString download = QStringLiteral("2005.01 2005.03 0-48 0-40 0 0");
    // Counted before the read, so only a download started by this damaged stream would change the
    // number.
    const int downloadsBefore = m_Grid.service.operationsReceiving(download).size();
    ZRM map;
    map.read(in);
    QVERIFY(in.status() != QDataStream::Ok);
    // A huge or cut node count must not leave more nodes than the 15 the stream holds.
    QVERIFY(map.m_GridNodes.size() <= 15);
    QVERIFY(map.m_HasData);
    // Nothing is downloaded for a damaged stream.
    QCOMPARE(m_Grid.service.operationsReceiving(download).size(), downloadsBefore);
}

// Unlike the SQL tests, this one uses QTEST_MAIN, which sets up a full application object when
// widgets are linked.
QTEST_MAIN(TestGriddedMap)
#include "tst_griddedmap.moc"
