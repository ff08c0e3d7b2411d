// The CMIP climate-projection map through the real SOAP path: its download from the local data
// service (the nine-column grid-type query, the window and cell index over the area, the chunks of
// GetCMIPGridDataGZip by interval, values in display units) and its project stream of every version,
// a stream without data downloading again.
#include "support/GridServiceFixture.h"
#include "support/LocalServerFiles.h"
#include "support/PromptRecorder.h"
#include "support/ReadOnlyFile.h"

#include "app/GAppData.h"
#include "charts/XEnum.h"
#include "devservice/GridValueEngine.h"
#include "layers/grids/GridResult.h"
#include "layers/grids/GridStepStore.h"
#include "layers/grids/ZCMIP.h"

#include <QTest>

#include <cfloat>

// Registers the polygon type with the meta-type system, so that windowAndCellIndex_data can make
// it a QTest data column and windowAndCellIndex can QFETCH it.
Q_DECLARE_METATYPE(ZPolygon2D)

namespace {

// The operation name that requests() looks for as the first field of each request-log line, that
// received() counts, and that failedChunkKeepsEarlierSteps names when it injects its fault.
constexpr const char* kOperation = "GetCMIPGridDataGZip";
constexpr int kDailyType = 4;     // demo "CMIP daily precipitation": 24 × 20 cells of 1/8° from (-122.75, 38.25)
constexpr int kMonthlyType = 5;   // demo "CMIP monthly runoff": 12 × 10 cells of 1/4° from (-123, 38)

// The grid type's row as the CMIP download asks for it (nine columns, no shift), before its id.
const char* const kGridTypeQuery =
    "select xllcorner, yllcorner, cellsize, ncols, nrows, cs.DatumID, nodata, unitid, unitmultiplier from GridType, "
    "CoordinateSystem as cs where GridType.CoordinateSystemID = cs.CoordinateSystemID and GridTypeID = ";

// Test grid types of half a degree, 4 × 2 cells from (-122, 38): type 14 with a unit multiplier of
// 0, type 15 on the NAD27 datum.
const char* const kCMIPTestTypes =
    "INSERT INTO CoordinateSystem (CoordinateSystemId, ProjectionID, DatumID) VALUES (6, 3, 3);"
    "INSERT INTO GridType (GridTypeID, Name, Description, xllcorner, yllcorner, cellsize, nodata, ncols, nrows,"
    " unitid, unitmultiplier, coordinateSystemID, AvailableData, AggregateSum, DataTypeID) VALUES"
    " (14, 'CMIP test', '', -122.0, 38.0, 0.5, -9999.0, 4, 2, 1, 0.0, 5, 16, 1, 605),"
    " (15, 'CMIP test NAD27', '', -122.0, 38.0, 0.5, -9999.0, 4, 2, 1, 1.0, 6, 16, 0, 605);"
    "INSERT INTO ProjectGridType (ProjectID, GridTypeID) VALUES (1, 14), (1, 15);";

// Midnight at the start of the day; used as an observation start.
QDateTime dayStart(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0));
}

// The last millisecond of the day, so a span that ends on this date still holds all of it: 1 to 3
// January gives three daily steps in onlyNoDataLeavesTheRange.
QDateTime dayEnd(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(23, 59, 59, 999));
}

// A single-part polygon: one part start at point 0 makes every point one ring. Nothing closes the
// ring, so three points give three vertices and four give four.
ZPolygon2D polygonOf(const QList<ZPoint2D>& points)
{
    ZPolygon2D polygon;
    polygon.m_Points = points;
    polygon.m_PartStarts = {0};
    return polygon;
}

// The box is in the order x minimum, x maximum, y minimum, y maximum, not corner by corner; at()
// needs all four entries.
void setArea(ZCMIP& map, int gridType, const QList<double>& box)
{
    map.m_GridTypeID = gridType;
    map.m_AreaXMin = box.at(0);
    map.m_AreaXMax = box.at(1);
    map.m_AreaYMin = box.at(2);
    map.m_AreaYMax = box.at(3);
}

// Boxes whose windows are columns 2-6, rows 2-4 of the daily grid and columns 2-4, rows 2-4 of the
// monthly grid.
const QList<double> kDailyBox{-122.5, -122.0, 38.5, 38.75};
// Monthly grid of 1/4° from (-123, 38): (-122.5 + 123) / 0.25 = 2 and (-122 + 123) / 0.25 = 4 give
// columns 2-4; (38.5 - 38) / 0.25 = 2 and (39 - 38) / 0.25 = 4 give rows 2-4. The daily box gives
// 2-6 and 2-4 the same way with 1/8° cells.
const QList<double> kMonthlyBox{-122.5, -122.0, 38.5, 39.0};
// Larger than the 4 × 2 test grid on every side; the expected window "0-4 0-2" is the whole grid,
// so the request stops at the grid's edges.
const QList<double> kTestBox{-123.0, -119.0, 37.0, 40.0};

// Writes the map with the same stream version that CMIPStreamReader and olderStream use, so the
// bytes read back field for field.
QByteArray bytesOf(ZCMIP& map)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(ZObjectData::StreamVersion);
    map.write(out);
    return bytes;
}

// A stream positioned after its four type strings, as the folder hands it to the data object.
struct CMIPStreamReader
{
    // The QDataStream over a const byte array can only read. The four type strings are consumed
    // here, so read() starts at the class version, as the tests expect.
    explicit CMIPStreamReader(const QByteArray& bytes) : in(bytes)
    {
        in.setVersion(ZObjectData::StreamVersion);
        in >> types[0] >> types[1] >> types[2] >> types[3];
    }
    // Declared before types, so the stream exists before the constructor body reads into the
    // strings.
    QDataStream in;
    QString types[4];
};

} // namespace

// Every test shares one fixture: the service starts once with the extra grid types, and each test
// is wrapped in beginTest and endTest. The request log grows across tests, so the counts are
// compared before and after each Retrieve or read.
class TestCMIPGrids : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void defaults();
    void chunks_data();
    void chunks();
    void endBeforeStartAsksNothing();
    void windowAndCellIndex_data();
    void windowAndCellIndex();
    void datumOfTheGrid_data();
    void datumOfTheGrid();
    void valuesInDisplayUnits_data();
    void valuesInDisplayUnits();
    void onlyNoDataLeavesTheRange();
    void readOnlyProjectFile();
    void failedChunkKeepsEarlierSteps();

    void streamRoundTrip();
    void olderStreams_data();
    void olderStreams();
    void streamWithoutDataDownloads();
    void streamCutShort_data();
    void streamCutShort();

private:
    // The CMIP requests the service logged since it started, and those of one text.
    int requests() const;
    // Among the operations whose request contains the text, those named by the CMIP operation;
    // tests that send a unique date span can require exactly one.
    int received(const QString& text) const
    {
        return m_Grid.service.operationsReceiving(text).count(QLatin1String(kOperation));
    }
    // Builds a stream in the layout of an older class version, with or without its grid block.
    QByteArray olderStream(const QString& version, bool hasData) const;

    // Holds the service, the progress bar and the application that every test uses.
    GridServiceFixture m_Grid;
};

// Adds the test types 14 and 15 to the service's database at start-up; if the fixture fails, the
// whole case stops with its error text.
void TestCMIPGrids::initTestCase()
{
    QString error;
    QVERIFY2(m_Grid.start(&error, QLatin1String(kCMIPTestTypes)), qPrintable(error));
}

void TestCMIPGrids::init()
{
    QVERIFY(m_Grid.beginTest());
}

void TestCMIPGrids::cleanup()
{
    m_Grid.endTest();
}

void TestCMIPGrids::cleanupTestCase()
{
    m_Grid.stop();
}

// Counts the log lines whose first field is the CMIP operation. Callers take differences from a
// count made earlier, because lines from earlier tests stay in the log.
int TestCMIPGrids::requests() const
{
    int count = 0;
    for (const QStringList& line : LocalServerFiles::requestLog(m_Grid.service.dataFolder()))
        count += line.value(0) == QLatin1String(kOperation) ? 1 : 0;
    return count;
}

// A new map starts at version 1.02; only writing it gives 1.03 (see streamRoundTrip).
void TestCMIPGrids::defaults()
{
    ZCMIP map;
    QCOMPARE(map.m_ObjectType, QStringLiteral("Gridded Map"));
    QCOMPARE(map.m_Kind, QStringLiteral("Gridded Map"));
    QCOMPARE(map.m_SubKind, QStringLiteral("ZCMIP"));
    QCOMPARE(map.m_Version, QStringLiteral("1.02"));
    QVERIFY(map.m_HasData);
    QCOMPARE(map.m_Interval, int(XEnum::Daily));
    QCOMPARE(map.m_Layer, 1000);
    QCOMPARE(map.m_GridColor, QColor(Qt::black));
    QVERIFY(!map.m_ShowGrid);
}

// The step counts are days or months: daily 1 January to 31 March 2001 is 31 + 28 + 31 = 90;
// monthly January 2001 to June 2003 is 12 + 12 + 6 = 30; February 2004 is a leap month of 29.
// Daily spans appear in the requests as yyyy.MMdd, monthly ones as yyyy.MM, followed by the column
// and row windows and "0 0" when there is no cell index.
void TestCMIPGrids::chunks_data()
{
    QTest::addColumn<int>("gridType");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QDateTime>("first");
    QTest::addColumn<QDateTime>("last");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QStringList>("progress");
    QTest::addColumn<int>("steps");
    QTest::newRow("daily, 1 January to 31 March: a month each") << kDailyType << int(XEnum::Daily)
        << dayStart(2001, 1, 1) << dayEnd(2001, 3, 31)
        << QStringList{"2001.0101 2001.0131 2-6 2-4 0 0", "2001.0201 2001.0228 2-6 2-4 0 0",
                       "2001.0301 2001.0331 2-6 2-4 0 0"}
        << QStringList{"Time: 01/01/2001 to 01/31/2001", "Time: 02/01/2001 to 02/28/2001",
                       "Time: 03/01/2001 to 03/31/2001"}
        << 90;
    QTest::newRow("monthly, January 2001 to June 2003: a year each, the last cut back") << kMonthlyType
        << int(XEnum::Monthly) << dayStart(2001, 1, 1) << dayEnd(2003, 6, 30)
        << QStringList{"2001.01 2001.12 2-4 2-4 0 0", "2002.01 2002.12 2-4 2-4 0 0", "2003.01 2003.06 2-4 2-4 0 0"}
        << QStringList{"Time: 01/2001 to 12/2001", "Time: 01/2002 to 12/2002", "Time: 01/2003 to 06/2003"}
        << 30;
    // A single chunk records no second progress message, so the expected list is empty.
    QTest::newRow("one month of daily steps: one call, no second bar") << kDailyType << int(XEnum::Daily)
        << dayStart(2004, 2, 1) << dayEnd(2004, 2, 29) << QStringList{"2004.0201 2004.0229 2-6 2-4 0 0"}
        << QStringList() << 29;
    // Annual steps are not defined for the service's CMIP chunks: a year each, and the loop ends.
    QTest::newRow("annual steps terminate") << kMonthlyType << int(XEnum::Annual) << dayStart(2004, 1, 1)
        << dayEnd(2005, 12, 31) << QStringList{"2004.01 2004.12 2-4 2-4 0 0", "2005.01 2005.12 2-4 2-4 0 0"}
        << QStringList{"Time: 01/2004 to 12/2004", "Time: 01/2005 to 12/2005"} << 2;
}

// Each expected request must be received exactly once, and the number of new log lines must equal
// their count, so no chunk may be sent twice or added. The bar must be hidden once Retrieve
// returns.
void TestCMIPGrids::chunks()
{
    QFETCH(int, gridType);
    QFETCH(int, interval);
    QFETCH(QDateTime, first);
    QFETCH(QDateTime, last);
    QFETCH(QStringList, requests);
    QFETCH(QStringList, progress);
    QFETCH(int, steps);
    QStringList messages;
    // The lambda fills messages by reference at each bar step, in the order the chunks run.
    m_Grid.bar->onStep = [&](int) { messages.append(m_Grid.bar->secondMessage()); };
    ZCMIP map;
    setArea(map, gridType, gridType == kDailyType ? kDailyBox : kMonthlyBox);
    map.m_Interval = interval;
    map.m_ObservationStart = first;
    map.m_ObservationEnd = last;
    const int before = this->requests();
    QVERIFY(map.Retrieve());
    for (const QString& text : requests)
        QVERIFY2(received(text) == 1, qPrintable(text));
    QCOMPARE(this->requests() - before, requests.size());
    QCOMPARE(messages, progress);
    QVERIFY(m_Grid.bar->isHidden());
    QCOMPARE(map.timeStepCount(), steps);
}

// An end before the start makes Retrieve fail before any request is sent or any step is stored.
void TestCMIPGrids::endBeforeStartAsksNothing()
{
    ZCMIP map;
    setArea(map, kDailyType, kDailyBox);
    map.m_ObservationStart = dayStart(2003, 5, 1);
    map.m_ObservationEnd = dayEnd(2003, 4, 30);
    const int before = requests();
    QVERIFY(!map.Retrieve());
    QCOMPARE(requests(), before);
    QCOMPARE(map.timeStepCount(), 0);
}

void TestCMIPGrids::windowAndCellIndex_data()
{
    QTest::addColumn<ZPolygon2D>("polygon");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("request");
    // The window's western half: the centres of its two western columns lie inside.
    QTest::newRow("four vertices list the cells inside") << polygonOf({ZPoint2D(-122.5, 38.5), ZPoint2D(-122.25, 38.5),
                                                                      ZPoint2D(-122.25, 38.75), ZPoint2D(-122.5, 38.75)})
                                                         << 1 << "2002.0501 2002.0501 2-6 2-4 1 4";
    QTest::newRow("three vertices: no cell index, an empty list")
        << polygonOf({ZPoint2D(-122.5, 38.5), ZPoint2D(-122.25, 38.5), ZPoint2D(-122.25, 38.75)}) << 2
        << "2002.0502 2002.0502 2-6 2-4 0 0";
    QTest::newRow("no polygon: no cell index") << ZPolygon2D() << 3 << "2002.0503 2002.0503 2-6 2-4 0 0";
}

// Whatever the polygon, the grid is the 4 × 2 window. That gives 8 cell sums and 8 cell areas, and
// (4 + 1) × (2 + 1) = 15 nodes.
void TestCMIPGrids::windowAndCellIndex()
{
    QFETCH(ZPolygon2D, polygon);
    QFETCH(int, day);
    QFETCH(QString, request);
    ZCMIP map;
    setArea(map, kDailyType, kDailyBox);
    map.m_AreaPolygon = polygon;
    map.m_ObservationStart = dayStart(2002, 5, day);
    map.m_ObservationEnd = dayEnd(2002, 5, day);
    QVERIFY(map.Retrieve());
    QVERIFY2(received(request) == 1, qPrintable(request));
    const GridData& grid = map.m_GridData;
    // The window's corner is the type's corner moved by two cells: -122.75 + 2 × 0.125 = -122.5
    // and 38.25 + 2 × 0.125 = 38.5.
    QCOMPARE(grid.xllcorner, -122.5);
    QCOMPARE(grid.yllcorner, 38.5);
    QCOMPARE(grid.ncols, 4);
    QCOMPARE(grid.nrows, 2);
    QCOMPARE(grid.cellSums.size(), 8);
    QCOMPARE(map.m_GridNodes.size(), 15);
    QCOMPARE(map.m_CellAreas.size(), 8);
    // Cells outside the index come as NODATA.
    const bool indexed = polygon.m_Points.size() > 3;
    // Cell 3 is the eastern cell of the southern row, outside the western half, so it counts no
    // value when the index is used. Cell 0 lies inside and counts the single day.
    QCOMPARE(grid.cellCounts.at(3), indexed ? 0 : 1);
    QCOMPARE(grid.cellCounts.at(0), 1);
}

void TestCMIPGrids::datumOfTheGrid_data()
{
    QTest::addColumn<int>("gridType");
    QTest::addColumn<bool>("moved");
    QTest::newRow("WGE: corners and cell size as stored") << 14 << false;
    QTest::newRow("NAD27: corners shifted onto WGS 84") << 15 << true;
}

// Type 15 uses coordinate system 6, which the test SQL puts on datum 3. Its corners and cell size
// differ from the stored values but stay within 0.01° and 0.001° of them.
void TestCMIPGrids::datumOfTheGrid()
{
    QFETCH(int, gridType);
    QFETCH(bool, moved);
    ZCMIP map;
    setArea(map, gridType, kTestBox);
    map.m_ObservationStart = dayStart(2005, 3, 1);
    map.m_ObservationEnd = dayEnd(2005, 3, 1);
    QVERIFY(map.Retrieve());
    // Both rows send the same request text, so only its presence is checked, not a count of one.
    QVERIFY(received(QStringLiteral("2005.0301 2005.0301 0-4 0-2 0 0")));
    const GridData& grid = map.m_GridData;
    QCOMPARE(grid.xllcorner != -122.0, moved);
    QCOMPARE(grid.yllcorner != 38.0, moved);
    QCOMPARE(grid.cellsize != 0.5, moved);
    QVERIFY(qAbs(grid.xllcorner + 122.0) < 0.01);
    QVERIFY(qAbs(grid.cellsize - 0.5) < 0.001);
}

// The window column gives the window's first column, its first row and the type's number of
// columns; together they turn a step's value index into the cell number of the full grid.
void TestCMIPGrids::valuesInDisplayUnits_data()
{
    QTest::addColumn<int>("gridType");
    QTest::addColumn<QList<double>>("box");
    QTest::addColumn<QList<int>>("window");   // first column and row of the window, the type's columns
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("aggregateSum");
    // The service sends values times the multiplier; the map holds them divided again.
    QTest::newRow("a multiplier of 0 acts as 1") << 14 << kTestBox << QList<int>{0, 0, 4} << "mg/L" << true;
    QTest::newRow("millimetres sent for inches (25.4)") << kDailyType << kDailyBox << QList<int>{2, 2, 24} << "in"
                                                        << true;
}

void TestCMIPGrids::valuesInDisplayUnits()
{
    QFETCH(int, gridType);
    QFETCH(QList<double>, box);
    QFETCH(QList<int>, window);
    QFETCH(QString, unit);
    QFETCH(bool, aggregateSum);
    ZCMIP map;
    setArea(map, gridType, box);
    map.m_ObservationStart = dayStart(2005, 3, 1);
    map.m_ObservationEnd = dayEnd(2005, 3, 2);
    QVERIFY(map.Retrieve());
    // The type's row must have been asked for with the nine-column query and this type's id.
    QVERIFY(!m_Grid.service.operationsReceiving(QLatin1String(kGridTypeQuery) + QString::number(gridType)).isEmpty());
    const GridData& grid = map.m_GridData;
    QCOMPARE(grid.unitAbbreviation, unit);
    QCOMPARE(map.m_AggregateSum, aggregateSum);
    QCOMPARE(map.m_UnitID, grid.unitID);
    QVERIFY(grid.unitMultiplier != 0.0);

    // The step of 2 March under the object's key: the window's cells, row after row from the south.
    QByteArray blob;
    // A step is stored under the raster key "raster.<guid key>_<year>_<month>_<day>_0" in the
    // temporary raster table.
    QVERIFY(map.LoadRaster(QStringLiteral("raster.%1_2005_3_2_0").arg(map.m_GuidKey), blob,
                           QStringLiteral("tempRasters")));
    const GridResult step(blob);
    QCOMPARE(step.values.size(), grid.ncols * grid.nrows);
    double sum = 0.0;
    int valid = 0;
    for (int i = 0; i < step.values.size(); ++i) {
        // Value i lies in window row i / ncols and window column i % ncols. Daily, i = 5: row 2 +
        // 1 = 3, so 3 × 24 + 2 + 1 = 75.
        const int cell = (window.at(1) + i / grid.ncols) * window.at(2) + window.at(0) + i % grid.ncols;
        if (GridValueEngine::isNoDataCell(cell)) {
            QCOMPARE(step.values.at(i), -9999.0);
            continue;
        }
        const double expected = GridValueEngine::value(gridType, cell, 2005, 3, 2, 0);
        // A relative tolerance of 1e-9, with absolute 1e-9 for values below 1.
        QVERIFY2(qAbs(step.values.at(i) - expected) <= 1e-9 * qMax(1.0, qAbs(expected)),
                 qPrintable(QStringLiteral("cell %1: %2 for %3").arg(cell).arg(step.values.at(i)).arg(expected)));
        sum += expected;
        ++valid;
    }
    QVERIFY(qAbs(step.sumOfCellValues - sum) < 1e-6);
    QCOMPARE(step.numberOfCellValues, valid);
    // Two days are downloaded, and NODATA depends on the cell only, so the span counts each valid
    // cell twice.
    QCOMPARE(grid.numberOfCellValues, 2 * valid);
    QVERIFY(grid.minValue <= grid.maxValue);

    // Every classification is set after the download, the step classes as copies.
    QVERIFY(!map.m_AverageClasses.m_ClassColors.isEmpty());
    QVERIFY(!map.m_SumClasses.m_ClassColors.isEmpty());
    // The step classes are copies of the span classes, so their maxima must be equal.
    QCOMPARE(map.m_AverageStepClasses.m_MaxValue, map.m_AverageClasses.m_MaxValue);
    QCOMPARE(map.m_SumStepClasses.m_MaxValue, map.m_SumClasses.m_MaxValue);
}

void TestCMIPGrids::onlyNoDataLeavesTheRange()
{
    // Cell 5 of the test grid (row 1, column 1) has no data: the chunk's minimum and maximum are
    // NODATA and leave the record's range as the reset left it.
    ZCMIP map;
    // Column (-121.5 + 122) / 0.5 = 1 and row (38.5 - 38) / 0.5 = 1 give the single cell 1 × 4 + 1
    // = 5, which has no data.
    setArea(map, 14, {-121.5, -121.0, 38.5, 39.0});
    map.m_ObservationStart = dayStart(2006, 1, 1);
    map.m_ObservationEnd = dayEnd(2006, 1, 3);
    // Retrieve reports failure, yet the three daily steps of 1 to 3 January are still stored.
    QVERIFY(!map.Retrieve());
    QVERIFY(received(QStringLiteral("2006.0101 2006.0103 1-2 1-2 0 0")));
    QCOMPARE(map.m_GridData.minValue, DBL_MAX);
    QCOMPARE(map.m_GridData.maxValue, -DBL_MAX);
    QCOMPARE(map.m_GridData.numberOfCellValues, 0);
    QCOMPARE(map.timeStepCount(), 3);
}

// The project file is made read-only and prompts are recorded. Retrieve must stop with the one
// warning before any CMIP request is sent.
void TestCMIPGrids::readOnlyProjectFile()
{
    ZCMIP map;
    setArea(map, kDailyType, kDailyBox);
    map.m_ObservationStart = dayStart(2007, 5, 1);
    map.m_ObservationEnd = dayEnd(2007, 5, 1);
    ReadOnlyFile readOnly(m_Grid.app->m_ProjectFile);
    QVERIFY(readOnly.isReadOnly());
    PromptRecorder prompts;
    const int before = requests();
    QVERIFY(!map.Retrieve());
    QCOMPARE(prompts.texts(), QStringList{"Cannot continue. The current file is read-only"});
    QCOMPARE(requests(), before);
}

// The fault is armed when the bar reaches step 1, after January's chunk has arrived. Only one CMIP
// request is logged, and January's 31 steps stay.
void TestCMIPGrids::failedChunkKeepsEarlierSteps()
{
    // The second of three monthly chunks fails: one attempt, the download ends, January stays.
    ZCMIP map;
    setArea(map, kDailyType, kDailyBox);
    map.m_ObservationStart = dayStart(2008, 1, 1);
    map.m_ObservationEnd = dayEnd(2008, 3, 31);
    m_Grid.bar->onStep = [&](int step) {
        if (step == 1)
            QVERIFY(m_Grid.service.injectFault(QStringLiteral("%1 fail 1").arg(QLatin1String(kOperation))));
    };
    const int before = requests();
    QVERIFY(!map.Retrieve());
    QCOMPARE(requests() - before, 1);
    QCOMPARE(map.timeStepCount(), 31);
    // What came is still drawn: nodes, areas and classes are built.
    QCOMPARE(map.m_GridNodes.size(), 15);
    QVERIFY(!map.m_AverageClasses.m_ClassColors.isEmpty());
}

// 30 January to 2 February 2009 crosses a month, so the daily download runs in two chunks for four
// steps. After write the version is 1.03, and read() must consume every byte without a request.
void TestCMIPGrids::streamRoundTrip()
{
    ZCMIP map;
    setArea(map, kDailyType, kDailyBox);
    map.m_AreaPolygon = polygonOf({ZPoint2D(-122.5, 38.5), ZPoint2D(-122.0, 38.5), ZPoint2D(-122.0, 38.75),
                                   ZPoint2D(-122.5, 38.75)});
    map.m_ObservationStart = dayStart(2009, 1, 30);
    map.m_ObservationEnd = dayEnd(2009, 2, 2);
    QVERIFY(map.Retrieve());
    map.m_Name = QStringLiteral("CMIP daily precipitation #1");
    map.m_DisplayType = ZRM::StepAverage;
    map.m_AreaType = 3;
    map.m_GridColor = QColor(10, 20, 30);
    map.m_ShowGrid = true;
    map.m_Layer = 1300;
    map.m_SectionOpen[4] = false;
    map.m_AverageStepClasses.m_ColorRamp = 5;

    const QByteArray bytes = bytesOf(map);
    QCOMPARE(map.m_Version, QStringLiteral("1.03"));
    CMIPStreamReader reader(bytes);
    QCOMPARE(QStringList({reader.types[0], reader.types[1], reader.types[2], reader.types[3]}),
             (QStringList{"Gridded Map", "CMIP daily precipitation #1", "Gridded Map", "ZCMIP"}));
    const int before = requests();
    ZCMIP copy;
    copy.read(reader.in);
    QCOMPARE(reader.in.status(), QDataStream::Ok);
    QVERIFY(reader.in.atEnd());
    QCOMPARE(requests(), before);

    QCOMPARE(copy.m_Version, QStringLiteral("1.03"));
    QCOMPARE(copy.m_SubKind, QStringLiteral("ZCMIP"));
    QCOMPARE(copy.m_GuidKey, map.m_GuidKey);
    QCOMPARE(copy.m_GridTypeID, kDailyType);
    QCOMPARE(copy.m_DisplayType, int(ZRM::StepAverage));
    QCOMPARE(copy.m_AreaType, 3);
    QCOMPARE(copy.m_Interval, int(XEnum::Daily));
    QCOMPARE(copy.m_AreaXMax, -122.0);
    QCOMPARE(copy.m_ObservationStart, map.m_ObservationStart);
    QCOMPARE(copy.m_ObservationEnd, map.m_ObservationEnd);
    QCOMPARE(copy.m_AreaPolygon.m_Points.size(), 4);
    QCOMPARE(copy.m_GridColor, QColor(10, 20, 30));
    QVERIFY(copy.m_ShowGrid);
    QCOMPARE(copy.m_Layer, 1300);
    QCOMPARE(copy.m_SectionOpen[4], false);
    // Only section 4 was closed before writing; section 3 keeps its open state.
    QCOMPARE(copy.m_SectionOpen[3], true);
    QCOMPARE(copy.m_AverageStepClasses.m_ColorRamp, 5);
    QCOMPARE(copy.m_SumClasses.m_ClassColors, map.m_SumClasses.m_ClassColors);
    QCOMPARE(copy.m_GridData.cellSums, map.m_GridData.cellSums);
    QCOMPARE(copy.m_GridData.cellCounts, map.m_GridData.cellCounts);
    QCOMPARE(copy.m_GridData.unitAbbreviation, QStringLiteral("in"));
    QCOMPARE(copy.m_UnitID, map.m_GridData.unitID);
    // Nodes and areas are computed again, not carried.
    QCOMPARE(copy.m_GridNodes.size(), map.m_GridNodes.size());
    QCOMPARE(copy.m_GridNodes.last().x, map.m_GridNodes.last().x);
    QCOMPARE(copy.m_CellAreas, map.m_CellAreas);
    QVERIFY(copy.m_AggregateSum);
    // The available range of the grid type (the demo's days of 2020 to 2025).
    QCOMPARE(copy.m_AvailableFrom.date(), QDate(2020, 1, 1));
    QCOMPARE(copy.m_AvailableTo, QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59, 999)));
    QCOMPARE(copy.timeStepCount(), 4);
}

// A CMIP stream in an older layout: header, class version, base block, the settings of that
// version, a grid block of 4 × 2 cells carrying two daily steps (3 and 1 March 2005), the stored
// node and area lists, and the five section flags.
QByteArray TestCMIPGrids::olderStream(const QString& version, bool hasData) const
{
    // The version is compared as a number: 1.01 adds the grid colour and grid flag, 1.02 adds two
    // step classifications, and before 1.03 the node and area lists are written.
    const double v = version.toDouble();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(ZObjectData::StreamVersion);
    out << QStringLiteral("Gridded Map") << QStringLiteral("Projection") << QStringLiteral("Gridded Map")
        << QStringLiteral("ZCMIP") << version;
    ZObjectData base;
    base.m_GuidKey = QStringLiteral("{older-cmip}");
    base.write(out);
    // Grid type 14, display type 1, area type 2 and the daily interval; olderStreams expects these
    // values back.
    out << qint32(14) << qint32(1) << qint32(2) << qint32(XEnum::Daily);
    out << kTestBox.at(0) << kTestBox.at(1) << kTestBox.at(2) << kTestBox.at(3);
    out << dayStart(2005, 3, 1) << dayEnd(2005, 3, 3);
    out << qint32(1400);
    if (v >= 1.01)
        out << QColor(Qt::red) << true;
    // A three-point polygon, so no cell index would be built from it.
    out << polygonOf({ZPoint2D(-122.0, 38.0), ZPoint2D(-121.0, 38.0), ZPoint2D(-121.0, 39.0)});
    ClassificationParameters average;
    average.m_MinValue = 1.0;
    average.m_MaxValue = 9.0;
    average.setRampClasses();
    ClassificationParameters sum;
    sum.m_MinValue = 2.0;
    sum.m_MaxValue = 18.0;
    sum.setRampClasses();
    out << average << sum;
    if (v >= 1.02)
        out << ClassificationParameters() << average;
    out << hasData;
    if (hasData) {
        GridData grid;
        grid.xllcorner = -122.0;
        grid.yllcorner = 38.0;
        grid.cellsize = 0.5;
        grid.ncols = 4;
        grid.nrows = 2;
        grid.unitID = 1;
        // Seven valid cells with 1 on each of two days: cell sums of 2, cell counts of 2, and 7 ×
        // 2 = 14 in all. Cell 5 is NODATA in both.
        grid.sumOfCellValues = 14.0;
        grid.numberOfCellValues = 14;
        grid.cellSums = {2.0, 2.0, 2.0, 2.0, 2.0, -9999.0, 2.0, 2.0};
        grid.cellCounts = {2, 2, 2, 2, 2, 0, 2, 2};
        // 3 March is written before 1 March; no step of 2 March is carried.
        for (int day : {3, 1}) {
            GridResult step;
            step.year = 2005;
            step.month = 3;
            step.day = day;
            step.sumOfCellValues = 7.0;
            step.numberOfCellValues = 7;
            step.values = {1, 1, 1, 1, 1, -9999, 1, 1};
            grid.results.append(step);
        }
        out << grid;
        if (v < 1.03) {
            // Fifteen nodes at (i, -i) and areas 11 to 18. Node 1's x of 1 and a first area of 11
            // tell the stored lists from computed ones.
            out << quint32(15);
            for (int i = 0; i < 15; ++i)
                out << double(i) << double(-i);
            out << QList<double>{11, 12, 13, 14, 15, 16, 17, 18};
        }
    }
    // Five section flags, checked one by one against open[] in olderStreams.
    out << false << true << false << true << false;
    return bytes;
}

void TestCMIPGrids::olderStreams_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QColor>("gridColor");
    QTest::addColumn<bool>("showGrid");
    QTest::addColumn<double>("stepSumMax");
    QTest::addColumn<bool>("storedLists");
    // 1.00: the constructor's grid-line values; both step classes copied from the span classes.
    QTest::newRow("1.00") << "1.00" << QColor(Qt::black) << false << 18.0 << true;
    QTest::newRow("1.01: grid colour") << "1.01" << QColor(Qt::red) << true << 18.0 << true;
    // 1.02: its own step classes (the sum's is the stream's average classification).
    QTest::newRow("1.02: step classes") << "1.02" << QColor(Qt::red) << true << 9.0 << true;
    QTest::newRow("1.03: nodes and areas computed") << "1.03" << QColor(Qt::red) << true << 9.0 << false;
}

// Reading an older stream sends no request. Its carried steps go to the raster table, the bar
// shows one "Raster Data:" message per step, and the in-memory result list is emptied.
void TestCMIPGrids::olderStreams()
{
    QFETCH(QString, version);
    QFETCH(QColor, gridColor);
    QFETCH(bool, showGrid);
    QFETCH(double, stepSumMax);
    QFETCH(bool, storedLists);
    const QByteArray bytes = olderStream(version, true);
    CMIPStreamReader reader(bytes);
    QStringList messages;
    m_Grid.bar->onStep = [&](int) { messages.append(m_Grid.bar->secondMessage()); };
    const int before = requests();
    ZCMIP map;
    map.read(reader.in);
    QCOMPARE(reader.in.status(), QDataStream::Ok);
    QVERIFY(reader.in.atEnd());
    QCOMPARE(requests(), before);

    QCOMPARE(map.m_Version, version);
    QCOMPARE(map.m_SubKind, QStringLiteral("ZCMIP"));
    QCOMPARE(map.m_GridTypeID, 14);
    QCOMPARE(map.m_DisplayType, 1);
    QCOMPARE(map.m_AreaType, 2);
    QCOMPARE(map.m_Layer, 1400);
    QCOMPARE(map.m_GridColor, gridColor);
    QCOMPARE(map.m_ShowGrid, showGrid);
    QCOMPARE(map.m_AverageStepClasses.m_MaxValue, 9.0);
    QCOMPARE(map.m_SumStepClasses.m_MaxValue, stepSumMax);
    QCOMPARE(map.m_UnitID, 1);
    QVERIFY(map.m_HasData);
    QVERIFY(map.m_AggregateSum);
    QCOMPARE(map.m_GridNodes.size(), 15);
    // Node 1's x is 1.0 only when the stored list is kept, that is, before 1.03.
    QCOMPARE(map.m_GridNodes.at(1).x == 1.0, storedLists);
    QCOMPARE(map.m_CellAreas.size(), 8);
    QCOMPARE(map.m_CellAreas.first() == 11.0, storedLists);
    const bool open[ZRM::SectionOpenCount] = {false, true, false, true, false};
    for (int i = 0; i < ZRM::SectionOpenCount; ++i)
        QCOMPARE(map.m_SectionOpen[i], open[i]);

    // The steps the grid block carried are in the raster table, counted under "Raster Data:".
    QVERIFY(map.m_GridData.results.isEmpty());
    QCOMPARE(messages, (QStringList{"Raster Data:", "Raster Data:"}));
    GridStepStore store(map, GridStepStore::Reading);
    QCOMPARE(store.keys(), (QStringList{"raster.{older-cmip}_2005_3_1_0", "raster.{older-cmip}_2005_3_3_0"}));
    // Over 1 to 3 March only the two stored steps count, and cell 0 sums 1 + 1 = 2.
    map.aggregateTimeSteps(QDate(2005, 3, 1), QDate(2005, 3, 3));
    QCOMPARE(map.m_StepCount, 2);
    QCOMPARE(map.m_RangeSums.value(0), 2.0);
}

// Without a grid block, read() downloads the stream's span over the test box, from 1 to 3 March
// over the full 4 × 2 grid, giving three steps; the section flags after the data flag still read.
void TestCMIPGrids::streamWithoutDataDownloads()
{
    CMIPStreamReader reader(olderStream(QStringLiteral("1.02"), false));
    ZCMIP map;
    map.read(reader.in);
    QVERIFY(reader.in.atEnd());
    QVERIFY(map.m_HasData);
    QVERIFY(received(QStringLiteral("2005.0301 2005.0303 0-4 0-2 0 0")));
    QCOMPARE(map.timeStepCount(), 3);
    QCOMPARE(map.m_GridData.ncols, 4);
    QCOMPARE(map.m_GridNodes.size(), 15);
    QCOMPARE(map.m_SectionOpen[1], true);
    QCOMPARE(map.m_SectionOpen[4], false);
}

void TestCMIPGrids::streamCutShort_data()
{
    // Where the stream ends, counted from the data flag (a stream without data has the flag and
    // five section flags after it) or from the end of the whole stream.
    QTest::addColumn<bool>("fromFlag");
    QTest::addColumn<int>("offset");
    // Nine bytes before the data flag falls inside the last step classification.
    QTest::newRow("cut before the data flag") << true << -9;
    // Forty bytes after the flag falls inside the grid block.
    QTest::newRow("cut in the grid block") << true << 40;
    // The stream ends with five one-byte section flags. The 8 stored areas take 64 bytes after
    // their count, so removing 20 more bytes leaves the list cut in the middle.
    QTest::newRow("cut in the stored area list") << false << -5 - 20;
}

void TestCMIPGrids::streamCutShort()
{
    QFETCH(bool, fromFlag);
    QFETCH(int, offset);
    QByteArray bytes = olderStream(QStringLiteral("1.02"), true);
    // A stream without data ends with the one-byte data flag and the five section flags.
    // Everything before them is the same in both streams, so size - 6 is the flag's offset in the
    // stream with data too.
    const int flag = olderStream(QStringLiteral("1.02"), false).size() - 6;
    bytes.truncate((fromFlag ? flag : bytes.size()) + offset);
    CMIPStreamReader reader(bytes);
    const int before = requests();
    ZCMIP map;
    map.read(reader.in);
    // Every cut must leave the stream in an error state; the map may hold a partial node list, but
    // never more than 15 nodes.
    QVERIFY(reader.in.status() != QDataStream::Ok);
    QVERIFY(map.m_GridNodes.size() <= 15);
    QVERIFY(map.m_HasData);
    // Nothing is downloaded for a damaged stream, and its steps are not stored.
    QCOMPARE(requests(), before);
    // A damaged stream sends no request and leaves no stored steps, while m_HasData stays set.
    QCOMPARE(map.timeStepCount(), 0);
}

QTEST_MAIN(TestCMIPGrids)
#include "tst_cmipgrids.moc"
