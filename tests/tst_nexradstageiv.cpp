// The NEXRAD Stage IV data object without the service: the HRAP transform, the cells of an area with
// their mask, index block, corners and areas, the cell under a map point, the records' stream forms,
// the aggregation of stored steps over a date window, the value range, and both text reports.
#include "support/GzipBytes.h"
#include "support/PromptRecorder.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "charts/XEnum.h"
#include "layers/grids/GridStepStore.h"
#include "layers/grids/NexradSt4PrecipGridData.h"
#include "layers/grids/ZNEXRADStageIV.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Registers the step type so it, and lists of it, can fill QTest data columns.
Q_DECLARE_METATYPE(NexradSt4PrecipGridResult)

namespace {

// The NODATA marker used in the steps, the grids and the expected report text.
constexpr double kNoData = -9999.0;
// Width and height of the national HRAP window in cells.
constexpr int kColumns = 1121;
constexpr int kRows = 881;
// The report's rule line of 98 dashes.
const QString kSeparator(98, QLatin1Char('-'));

// The latitude and longitude of an HRAP position (one-based, fractions allowed).
ZPoint2D hrapDegrees(double col, double row)
{
    double latitude = 0.0;
    double longitude = 0.0;
    // Fills latitude and longitude; they are returned as a point with x as longitude and y as
    // latitude.
    ZNEXRADStageIV::hrapToLatLon(col, row, latitude, longitude);
    return ZPoint2D(longitude, latitude);
}

// Map coordinates of an HRAP position, through the same geodetic-to-Mercator call on WGE that the
// map code is compared against. Note that it takes latitude before longitude.
ZPoint2D hrapMapPoint(double col, double row)
{
    const ZPoint2D degrees = hrapDegrees(col, row);
    ZPoint2D point;
    XUtility::geodeticToMercator(degrees.y, degrees.x, QStringLiteral("WGE"), &point.x, &point.y,
                                 QStringLiteral("WGE"));
    return point;
}

// An area whose outline runs along the HRAP lines around the one-based cells col0..col1 × row0..row1,
// with its box.
void setHrapArea(ZNEXRADStageIV& map, int col0, int col1, int row0, int row1)
{
    // The corners sit half a cell outside the outer cell centres, so exactly those centres lie
    // inside. For example, 501..501 × 401..401 encloses only the zero-based cell at column 500,
    // row 400.
    ZPolygon2D polygon;
    polygon.m_Points = {hrapDegrees(col0 - 0.5, row0 - 0.5), hrapDegrees(col1 + 0.5, row0 - 0.5),
                        hrapDegrees(col1 + 0.5, row1 + 0.5), hrapDegrees(col0 - 0.5, row1 + 0.5)};
    polygon.m_PartStarts = {0};
    map.m_AreaPolygon = polygon;
    // Starting from ±1e9 lets the first point set every side of the box, which is kept in degrees.
    map.m_AreaXMin = map.m_AreaYMin = 1e9;
    map.m_AreaXMax = map.m_AreaYMax = -1e9;
    for (const ZPoint2D& point : polygon.m_Points) {
        map.m_AreaXMin = qMin(map.m_AreaXMin, point.x);
        map.m_AreaXMax = qMax(map.m_AreaXMax, point.x);
        map.m_AreaYMin = qMin(map.m_AreaYMin, point.y);
        map.m_AreaYMax = qMax(map.m_AreaYMax, point.y);
    }
}

// Sum and count take only the values other than NODATA. For example, {1.0, kNoData} gives a sum of
// 1 and a count of 1.
NexradSt4PrecipGridResult step(int year, int month, int day, int hour, const QList<double>& values)
{
    NexradSt4PrecipGridResult result;
    result.year = year;
    result.month = month;
    result.day = day;
    result.hour = hour;
    result.values = values;
    for (double value : values) {
        if (value != kNoData) {
            result.sumOfCellValues += value;
            ++result.numberOfCellValues;
        }
    }
    return result;
}

// The report ends each line with CRLF, so splitting leaves an empty last string; the expected
// lists end with an empty string to match. A missing file gives an empty list.
QStringList reportLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(file.readAll()).split(QStringLiteral("\r\n"));
}

} // namespace

// Each case gets a fresh project file in a new temporary folder, with the metric unit system set.
// GridStepStore writes steps into that file, and aggregation and the reports read them back from
// it.
class TestNexradStageIV : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void hrapTransform_data();
    void hrapTransform();
    void oneCellArea();
    void secondSearchKeepsTheIndexBlock();
    void indexBlockOfCellsFiveAndNine();
    void boxBoundedSearchFindsEveryCell();
    void cellAtMapPoint_data();
    void cellAtMapPoint();

    void gridBlockRoundTrip();
    void plainStepReadsEveryField();
    void damagedBlockBuildsNoGeometry();

    void aggregation_data();
    void aggregation();
    void equalMeansGiveTwoClasses();

    void reportsLineByLine_data();
    void reportsLineByLine();
    void reportUnitOfTheAcreVariant();
    void reportWithAMissingUnitPair();
    void reportRefusals();

private:
    void storeSteps(const ZNEXRADStageIV& map, const QList<NexradSt4PrecipGridResult>& steps);
    // A map of the cells 0 and 1122 of the national window: cell areas of 1 and 2 km², unit 1.
    void fillTwoCells(ZNEXRADStageIV& map);

    // One GAppData for the whole run; its grid type names and unit factors are filled once in
    // initTestCase.
    std::unique_ptr<GAppData> m_App;
    std::unique_ptr<QTemporaryDir> m_Dir;
};

// Grid type 6's name becomes the report's title line. The factor 25.4 from unit 93 to 105 turns
// 2.0 into 50.8 in the metric report, and unit 94 is left without a factor on purpose.
void TestNexradStageIV::initTestCase()
{
    m_App = std::make_unique<GAppData>();
    m_App->m_DBGridTypeTable.m_NameByID.insert(QStringLiteral("6"), QStringLiteral("Stage IV precipitation"));
    m_App->m_DBUnitConversionTable.m_Factors.insert(qMakePair(93, 105), 25.4);
}

void TestNexradStageIV::init()
{
    m_Dir = std::make_unique<QTemporaryDir>();
    const QString file = m_Dir->filePath(QStringLiteral("project.quorvel"));
    { ObjectStore create(file, true); }
    m_App->m_ProjectFile = file;
    // Unit system 2 gives the metric report and 1 the customary one.
    m_App->m_UserData->m_UnitSystemID = 2;
}

// The project path is cleared before the folder that holds the file is removed.
void TestNexradStageIV::cleanup()
{
    m_App->m_ProjectFile.clear();
    m_Dir.reset();
}

void TestNexradStageIV::cleanupTestCase()
{
    m_App.reset();
}

void TestNexradStageIV::storeSteps(const ZNEXRADStageIV& map, const QList<NexradSt4PrecipGridResult>& steps)
{
    // All steps go into one chunk: begin, store each step, then commit.
    GridStepStore store(map, GridStepStore::Writing);
    QVERIFY(store.beginChunk());
    for (const NexradSt4PrecipGridResult& one : steps)
        QVERIFY(store.store(one));
    QVERIFY(store.commitChunk());
}

void TestNexradStageIV::fillTwoCells(ZNEXRADStageIV& map)
{
    GridData& grid = map.m_GridData;
    grid.ncols = kColumns;
    grid.nrows = kRows;
    grid.nodata = kNoData;
    grid.unitID = 1;
    grid.sumOfCellValues = 5.0;
    grid.numberOfCellValues = 1;
    // Cell 0 has a sum of 12 over 2 steps, giving a mean of 6. Cell 1 has no counted step, so its
    // mean is NODATA in the reports.
    grid.cellSums = {12.0, 0.0};
    grid.cellCounts = {2, 0};
    map.m_GridTypeID = 6;
    // Cells 0 and 1122 are zero-based (0, 0) and (1, 1), written in the metric report as "0 0 1 1
    // ".
    map.m_CellsInArea = {0, kColumns + 1};
    map.m_CellCount = 2;
    map.m_CellAreas = {1e6, 2e6};
}

void TestNexradStageIV::hrapTransform_data()
{
    // NaN in latitude and longitude marks rows where only the round trip back to the cell is
    // checked.
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    // The origin is fixed; the others are read back to their own cell.
    QTest::newRow("(1, 1): the origin") << 1 << 1 << 23.117 << 240.977 - 360.0;
    QTest::newRow("(500, 400)") << 500 << 400 << qQNaN() << qQNaN();
    QTest::newRow("(1121, 881): the far corner") << 1121 << 881 << qQNaN() << qQNaN();
    QTest::newRow("(60, 800): north-west") << 60 << 800 << qQNaN() << qQNaN();
}

void TestNexradStageIV::hrapTransform()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    const ZPoint2D degrees = hrapDegrees(col, row);
    if (!qIsNaN(latitude)) {
        QVERIFY(qAbs(degrees.y - latitude) < 1e-6);
        QVERIFY(qAbs(degrees.x - longitude) < 1e-6);
    }
    int backCol = 0;
    int backRow = 0;
    ZNEXRADStageIV::latLonToHrap(degrees.y, degrees.x, backCol, backRow);
    QCOMPARE(backCol, col);
    QCOMPARE(backRow, row);
    // Half a cell off still rounds to the cell.
    const ZPoint2D near = hrapDegrees(col + 0.4, row - 0.4);
    ZNEXRADStageIV::latLonToHrap(near.y, near.x, backCol, backRow);
    QCOMPARE(backCol, col);
    QCOMPARE(backRow, row);
}

// The cell index is 400 × 1121 + 500 = 448900. The mask holds one byte per cell of the whole
// window and is set only there.
void TestNexradStageIV::oneCellArea()
{
    ZNEXRADStageIV map;
    map.m_GridData.ncols = kColumns;
    map.m_GridData.nrows = kRows;
    setHrapArea(map, 501, 501, 401, 401);
    map.findAreaCells();
    const int cell = 400 * kColumns + 500;
    QCOMPARE(map.m_CellsInArea, QList<int>{cell});
    QCOMPARE(map.m_CellCount, 1);
    QCOMPARE(map.m_CellMask.size(), kColumns * kRows);
    QCOMPARE(map.m_CellMask.count('\1'), 1);
    QCOMPARE(int(map.m_CellMask.at(cell)), 1);

    map.buildGridNodes(kColumns, kRows);
    // Only the cell's corners are kept: lower-left, lower-right, upper-left, upper-right in node order.
    const int p0 = 400 * (kColumns + 1) + 500;
    QCOMPARE(map.m_CornerNodes, (QVector<int>{p0, p0 + 1, p0 + kColumns + 1, p0 + kColumns + 2}));
    QCOMPARE(map.m_CornerPoints.size(), 4);
    QCOMPARE(map.m_GridNodesRadians.size(), 4);
    QVERIFY(map.m_GridNodes.isEmpty());
    // Nodes that are not corners of an area cell are not stored, so gridNode returns null for
    // them.
    QVERIFY(!map.gridNode(p0 - 1));
    QVERIFY(!map.gridNode(p0 + 2));
    // The lower-left node of the cell at one-based (501, 401) lies half a cell below and to the
    // left, at (500.5, 400.5).
    const ZPoint2D lowerLeft = hrapMapPoint(500.5, 400.5);
    QVERIFY(map.gridNode(p0));
    QVERIFY(qAbs(map.gridNode(p0)->x - lowerLeft.x) < 1e-6);
    QVERIFY(qAbs(map.gridNode(p0)->y - lowerLeft.y) < 1e-6);
    const ZPoint2D upperRight = hrapMapPoint(501.5, 401.5);
    QVERIFY(qAbs(map.gridNode(p0 + kColumns + 2)->x - upperRight.x) < 1e-6);
    QVERIFY(qAbs(map.gridNode(p0 + kColumns + 2)->y - upperRight.y) < 1e-6);
    QVERIFY(map.m_Extents[0] < map.m_Extents[4]);
    QVERIFY(map.m_Extents[1] < map.m_Extents[5]);

    map.computeCellAreas();
    QCOMPARE(map.m_CellAreas.size(), 1);
    // About 4.2 km square at 40° north on the HRAP grid (4.7625 km at 60°).
    QVERIFY2(map.m_CellAreas.first() > 15e6 && map.m_CellAreas.first() < 20e6,
             qPrintable(QString::number(map.m_CellAreas.first())));
    // Computing the areas empties the radian node list it used.
    QVERIFY(map.m_GridNodesRadians.isEmpty());
}

// The second search rebuilds the list and the mask for its two cells and clears the old cell, but
// m_CellIndexBlock must stay equal to the first search's block.
void TestNexradStageIV::secondSearchKeepsTheIndexBlock()
{
    ZNEXRADStageIV map;
    map.m_GridData.ncols = kColumns;
    map.m_GridData.nrows = kRows;
    setHrapArea(map, 501, 501, 401, 401);
    map.findAreaCells();
    const QByteArray first = map.m_CellIndexBlock;
    QVERIFY(!first.isEmpty());
    setHrapArea(map, 601, 602, 301, 301);
    map.findAreaCells();
    // The cells are 300 × 1121 + 600 and the next one to the right.
    QCOMPARE(map.m_CellsInArea, (QList<int>{300 * kColumns + 600, 300 * kColumns + 601}));
    QCOMPARE(map.m_CellMask.count('\1'), 2);
    QCOMPARE(int(map.m_CellMask.at(400 * kColumns + 500)), 0);
    QCOMPARE(map.m_CellIndexBlock, first);
}

void TestNexradStageIV::indexBlockOfCellsFiveAndNine()
{
    ZNEXRADStageIV map;
    map.m_GridData.ncols = 4;
    map.m_GridData.nrows = 3;
    // On a 4 by 3 grid, one-based column 2 and rows 2 to 3 are zero-based column 1, rows 1 and 2:
    // cells 1·4+1 = 5 and 2·4+1 = 9.
    setHrapArea(map, 2, 2, 2, 3);
    map.findAreaCells();
    QCOMPARE(map.m_CellsInArea, (QList<int>{5, 9}));
    // The block is gzip-compressed; inflated, it holds 5 and 9 as four-byte little-endian
    // integers.
    QCOMPARE(GzipBytes::inflate(map.m_CellIndexBlock), QByteArray::fromHex("0500000009000000"));
}

void TestNexradStageIV::boxBoundedSearchFindsEveryCell()
{
    // A state-sized pentagon: the search that tests only the rows and columns of the box finds
    // exactly the cells of a test over the whole window.
    ZNEXRADStageIV map;
    map.m_GridData.ncols = kColumns;
    map.m_GridData.nrows = kRows;
    map.m_AreaPolygon.m_Points = {ZPoint2D(-124.4, 42.0), ZPoint2D(-120.0, 42.0), ZPoint2D(-114.1, 34.9),
                                  ZPoint2D(-117.1, 32.5), ZPoint2D(-124.4, 38.0)};
    map.m_AreaPolygon.m_PartStarts = {0};
    map.m_AreaXMin = -124.4;
    map.m_AreaXMax = -114.1;
    map.m_AreaYMin = 32.5;
    map.m_AreaYMax = 42.0;
    map.findAreaCells();
    // The brute-force search tests every centre of the window at one-based HRAP positions, with
    // the same box and point-in-polygon test, in row-major order. Equality therefore also checks
    // the order of the cells.
    QList<int> everywhere;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const ZPoint2D centre = hrapDegrees(c + 1, r + 1);
            if (centre.y >= 32.5 && centre.y <= 42.0 && centre.x >= -124.4 && centre.x <= -114.1
                && XUtility::isPointInPolygon(map.m_AreaPolygon, centre))
                everywhere.append(r * kColumns + c);
        }
    }
    // Guards against an area so small that an empty or tiny result would match trivially.
    QVERIFY(everywhere.size() > 10000);
    QCOMPARE(map.m_CellsInArea, everywhere);
}

// col and row are one-based HRAP positions, while cellCol and cellRow are the zero-based cell
// expected. For example, 500.4 and 399.6 round to 500 and 400, which is zero-based 499 and 399.
void TestNexradStageIV::cellAtMapPoint_data()
{
    QTest::addColumn<double>("col");
    QTest::addColumn<double>("row");
    QTest::addColumn<bool>("inside");
    QTest::addColumn<int>("cellCol");
    QTest::addColumn<int>("cellRow");
    QTest::newRow("HRAP (1, 1)") << 1.0 << 1.0 << true << 0 << 0;
    QTest::newRow("near a corner of (500, 400)") << 500.4 << 399.6 << true << 499 << 399;
    QTest::newRow("the far corner cell") << 1121.0 << 881.0 << true << 1120 << 880;
    QTest::newRow("west of the window") << -2.0 << 10.0 << false << 0 << 0;
    QTest::newRow("south of the window") << 10.0 << -2.0 << false << 0 << 0;
    // Row 883 lies beyond the last row, 881, and its half-cell edge.
    QTest::newRow("north of the window") << 10.0 << 883.0 << false << 0 << 0;
}

void TestNexradStageIV::cellAtMapPoint()
{
    QFETCH(double, col);
    QFETCH(double, row);
    QFETCH(bool, inside);
    QFETCH(int, cellCol);
    QFETCH(int, cellRow);
    ZNEXRADStageIV map;
    map.m_GridData.ncols = kColumns;
    map.m_GridData.nrows = kRows;
    const ZPoint2D point = hrapMapPoint(col, row);
    int c = -1;
    int r = -1;
    // The call goes through a ZRM reference, the way map code holding the base type makes it.
    ZRM& base = map;
    QCOMPARE(base.cellAtMapPoint(point.x, point.y, c, r), inside);
    if (inside) {
        QCOMPARE(c, cellCol);
        QCOMPARE(r, cellRow);
    }
}

// version is set to 1.5, yet the stream starts with 1.0 and reads back as 1.0. A step read back
// reports version 1.04.
void TestNexradStageIV::gridBlockRoundTrip()
{
    NexradSt4PrecipGridData grid;
    grid.version = 1.5;
    grid.xllcorner = -119.0;
    grid.yllcorner = 23.1;
    grid.cellsize = 4.7625;
    grid.ncols = kColumns;
    grid.nrows = kRows;
    grid.nodata = -99.0;
    grid.sumOfCellValues = 12.5;
    grid.numberOfCellValues = 3;
    grid.minValue = 1.5;
    grid.maxValue = 8.0;
    grid.unitID = 92;
    grid.unitAbbreviation = QStringLiteral("in");
    grid.unitMultiplier = 25.4;
    grid.cellSums = {4.5, 8.0};
    grid.cellCounts = {2, 1};
    grid.results = {step(2005, 3, 2, 6, {1.5, 8.0})};

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << grid;
    }
    QDataStream in(bytes);
    // Reads the first double only, then seeks back to the start for the full read.
    double first = 0.0;
    in >> first;
    QCOMPARE(first, 1.0);
    in.device()->seek(0);
    NexradSt4PrecipGridData back;
    in >> back;
    QCOMPARE(in.status(), QDataStream::Ok);
    // The read must consume the whole block.
    QVERIFY(in.atEnd());
    QCOMPARE(back.version, 1.0);
    QCOMPARE(back.xllcorner, grid.xllcorner);
    QCOMPARE(back.yllcorner, grid.yllcorner);
    QCOMPARE(back.cellsize, grid.cellsize);
    QCOMPARE(back.ncols, grid.ncols);
    QCOMPARE(back.nrows, grid.nrows);
    QCOMPARE(back.nodata, grid.nodata);
    QCOMPARE(back.sumOfCellValues, grid.sumOfCellValues);
    QCOMPARE(back.numberOfCellValues, grid.numberOfCellValues);
    QCOMPARE(back.minValue, grid.minValue);
    QCOMPARE(back.maxValue, grid.maxValue);
    QCOMPARE(back.unitID, grid.unitID);
    QCOMPARE(back.unitAbbreviation, grid.unitAbbreviation);
    QCOMPARE(back.unitMultiplier, grid.unitMultiplier);
    QCOMPARE(back.cellSums, grid.cellSums);
    QCOMPARE(back.cellCounts, grid.cellCounts);
    QCOMPARE(back.results.size(), 1);
    QCOMPARE(back.results.first().toByteArray(), grid.results.first().toByteArray());
    QCOMPARE(back.results.first().version, 1.04);

    // Into a gridded-map record and back: the same fields, the record's azimuth untouched.
    GridData record;
    record.azimuth = 75.0;
    // copyTo leaves fields of the record that the grid does not carry, such as azimuth, unchanged.
    back.copyTo(record);
    QCOMPARE(record.azimuth, 75.0);
    QCOMPARE(record.cellSums, grid.cellSums);
    QCOMPARE(record.results.size(), 1);
    const NexradSt4PrecipGridData again(record);
    QCOMPARE(again.unitAbbreviation, grid.unitAbbreviation);
    QCOMPARE(again.results.first().toByteArray(), grid.results.first().toByteArray());
}

void TestNexradStageIV::plainStepReadsEveryField()
{
    // A step element of version 1.0 in its plain form: every field stands in the stream.
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // This is the stream form of a list: a count of 1, then version, sum, count, year, month,
        // day, hour and the values. After the read the step reports version 1.04.
        out << quint32(1) << 1.0 << 7.5 << qint32(2) << qint32(2004) << qint32(7) << qint32(14) << qint32(18)
            << QList<double>{kNoData, 3.0, 4.5};
    }
    QDataStream in(bytes);
    QList<NexradSt4PrecipGridResult> steps;
    in >> steps;
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QCOMPARE(steps.size(), 1);
    const NexradSt4PrecipGridResult& one = steps.first();
    QCOMPARE(one.version, 1.04);
    QCOMPARE(one.sumOfCellValues, 7.5);
    QCOMPARE(one.numberOfCellValues, 2);
    QCOMPARE(one.year, 2004);
    QCOMPARE(one.month, 7);
    QCOMPARE(one.day, 14);
    QCOMPARE(one.hour, 18);
    QCOMPARE(one.values, (QList<double>{kNoData, 3.0, 4.5}));
}

void TestNexradStageIV::damagedBlockBuildsNoGeometry()
{
    // A block claiming a window of 40 000 × 40 000 cells, cut short: no mask of 1.6 GB is made.
    ZNEXRADStageIV map;
    // 40000 × 40000 cells would need a 1.6 GB mask at one byte per cell. The search instead finds
    // no cells and leaves the mask empty, and buildGridNodes builds no nodes.
    map.m_GridData.ncols = 40000;
    map.m_GridData.nrows = 40000;
    setHrapArea(map, 2, 2, 2, 2);
    map.findAreaCells();
    QCOMPARE(map.m_CellCount, 0);
    QVERIFY(map.m_CellMask.isEmpty());
    map.buildGridNodes(40000, 40000);
    QVERIFY(map.m_GridNodes.isEmpty());
}

void TestNexradStageIV::aggregation_data()
{
    QTest::addColumn<QList<NexradSt4PrecipGridResult>>("steps");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QList<double>>("sums");
    QTest::addColumn<QList<double>>("averages");
    QTest::addColumn<int>("count");
    // Cell 1's NODATA on 1 March is left out of its sum and mean.
    const QList<NexradSt4PrecipGridResult> daily{step(2005, 3, 1, 0, {1.0, kNoData}), step(2005, 3, 2, 0, {3.0, 4.0}),
                                                 step(2005, 3, 20, 0, {5.0, 6.0})};
    // No step falls in April, so every cell is NODATA and the step count is 0.
    QTest::newRow("a window without steps: NODATA, no step")
        << daily << QDate(2005, 4, 1) << QDate(2005, 4, 30) << QList<double>{kNoData, kNoData}
        << QList<double>{kNoData, kNoData} << 0;
    // Cell 0 sums 1 + 3 = 4 with a mean of 2; cell 1 has only 4, giving a mean of 4.
    QTest::newRow("two days, a NODATA value left out")
        << daily << QDate(2005, 3, 1) << QDate(2005, 3, 2) << QList<double>{4.0, 4.0} << QList<double>{2.0, 4.0} << 2;
    const QList<NexradSt4PrecipGridResult> monthly{step(2005, 2, 0, 0, {2.0, 2.0}), step(2005, 3, 0, 0, {4.0, 6.0})};
    // Day 0 marks a month's step. February and March give 2 + 4 = 6 and 2 + 6 = 8, with means 3
    // and 4.
    QTest::newRow("a day-0 step counts when the window ends on its month's last day")
        << monthly << QDate(2005, 2, 1) << QDate(2005, 3, 31) << QList<double>{6.0, 8.0} << QList<double>{3.0, 4.0}
        << 2;
    // The window ends on 15 March, so only February's step counts.
    QTest::newRow("a day-0 step ends the scan when the window ends earlier in its month")
        << monthly << QDate(2005, 2, 1) << QDate(2005, 3, 15) << QList<double>{2.0, 2.0} << QList<double>{2.0, 2.0}
        << 1;
    QList<NexradSt4PrecipGridResult> undated = daily;
    // Month 13 makes no valid date, so its values of 100 never enter the sums: 1 + 3 + 5 = 9 and 4
    // + 6 = 10.
    undated.insert(1, step(2005, 13, 1, 0, {100.0, 100.0}));
    QTest::newRow("a key without a valid date is skipped, later steps count")
        << undated << QDate(2005, 3, 1) << QDate(2005, 3, 31) << QList<double>{9.0, 10.0}
        << QList<double>{3.0, 5.0} << 3;
    QList<NexradSt4PrecipGridResult> short_ = daily;
    // The 2 March step has one value for two cells and is dropped: 1 + 5 = 6 with a mean of 3, and
    // 6 alone with a mean of 6.
    short_[1].values = {3.0};
    QTest::newRow("a step of fewer values than cells is left out")
        << short_ << QDate(2005, 3, 1) << QDate(2005, 3, 31) << QList<double>{6.0, 6.0} << QList<double>{3.0, 6.0}
        << 2;
}

void TestNexradStageIV::aggregation()
{
    QFETCH(QList<NexradSt4PrecipGridResult>, steps);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QList<double>, sums);
    QFETCH(QList<double>, averages);
    QFETCH(int, count);
    ZNEXRADStageIV map;
    map.m_GridData.nodata = kNoData;
    // Two cells, so each stored step must carry two values to be counted.
    map.m_CellCount = 2;
    storeSteps(map, steps);
    map.aggregateTimeSteps(from, to);
    QCOMPARE(map.m_RangeSums, sums);
    QCOMPARE(map.m_RangeMeans, averages);
    QCOMPARE(map.m_StepCount, count);
}

void TestNexradStageIV::equalMeansGiveTwoClasses()
{
    ZNEXRADStageIV map;
    map.m_GridData.nodata = kNoData;
    // The means are 4/2 = 2 and 6/3 = 2. The NODATA sum and the cell with a count of 0 are left
    // out, so minimum and maximum are both 2, yet two classes are made.
    map.m_GridData.cellSums = {4.0, 6.0, kNoData, 7.0};
    map.m_GridData.cellCounts = {2, 3, 1, 0};
    map.computeValueRange(0);
    QCOMPARE(map.m_AverageClasses.m_MinValue, 2.0);
    QCOMPARE(map.m_AverageClasses.m_MaxValue, 2.0);
    QCOMPARE(map.m_AverageClasses.m_ClassCount, 2);
    map.computeValueRange(1);
    // For sums, the cell with a count of 0 is still left out, so 7 does not raise the maximum
    // above 6.
    QCOMPARE(map.m_SumClasses.m_MinValue, 4.0);
    QCOMPARE(map.m_SumClasses.m_MaxValue, 6.0);
}

// Only the daily and six-hourly reports have a time series section. Each step adds a date line and
// a values line; a day with no valid value shows a sum of 0, a count of 0 and N/A.
void TestNexradStageIV::reportsLineByLine_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QList<NexradSt4PrecipGridResult>>("steps");
    QTest::addColumn<QStringList>("timeSeries");
    QTest::addColumn<QStringList>("stepLines");
    const QStringList dailyHead{kSeparator, "[Time Series]", "Time series data of the grid over the time span",
                                "Format: Year Month Day SumOfCellValues NumberOfCellValues AverageCellValue",
                                kSeparator};
    QTest::newRow("metric, one daily step") << true << int(XEnum::Daily)
        << QList<NexradSt4PrecipGridResult>{step(2005, 1, 9, 0, {5.0, kNoData})}
        << (dailyHead + QStringList{"2005 1 9 5 1 5"}) << QStringList{"2005 1 9 ", "5 -9999 "};
    QTest::newRow("metric, a day without a valid value") << true << int(XEnum::Daily)
        << QList<NexradSt4PrecipGridResult>{step(2005, 1, 9, 0, {5.0, kNoData}), step(2005, 1, 10, 0, {kNoData, kNoData})}
        << (dailyHead + QStringList{"2005 1 9 5 1 5", "2005 1 10 0 0  N/A "})
        << QStringList{"2005 1 9 ", "5 -9999 ", "2005 1 10 ", "-9999 -9999 "};
    QTest::newRow("metric, monthly: no time series") << true << int(XEnum::Monthly)
        << QList<NexradSt4PrecipGridResult>{step(2005, 1, 0, 0, {5.0, kNoData})} << QStringList()
        << QStringList{"2005 1 0 ", "5 -9999 "};
    QTest::newRow("customary, six-hourly with hours") << false << int(XEnum::Six_Hourly)
        << QList<NexradSt4PrecipGridResult>{step(2005, 1, 9, 18, {5.0, kNoData})}
        << QStringList{kSeparator, "[Time Series]", "Time series data of the grid over the time span",
                       "Format: Year Month Day Hour SumOfCellValues NumberOfCellValues AverageCellValue", kSeparator,
                       "2005 1 9 18 5 1 5"}
        << QStringList{"2005 1 9 18 ", "5 -9999 "};
}

void TestNexradStageIV::reportsLineByLine()
{
    QFETCH(bool, metric);
    QFETCH(int, interval);
    QFETCH(QList<NexradSt4PrecipGridResult>, steps);
    QFETCH(QStringList, timeSeries);
    QFETCH(QStringList, stepLines);
    m_App->m_UserData->m_UnitSystemID = metric ? 2 : 1;
    ZNEXRADStageIV map;
    fillTwoCells(map);
    map.m_Interval = interval;
    storeSteps(map, steps);
    const QString path = m_Dir->filePath(QStringLiteral("nexrad.txt"));
    PromptRecorder prompts;
    // The queued answer stands in for the file chosen in the save dialog.
    prompts.fileAnswers.enqueue(path);
    map.ExportTSV();
    QVERIFY2(prompts.messages.isEmpty(), qPrintable(prompts.texts().join(QLatin1Char('|'))));
    QCOMPARE(prompts.fileRequests.size(), 1);

    const ZPoint2D second = hrapDegrees(2, 2);
    // Cell 0's centre is the HRAP origin; cell 1122's centre is at (2, 2), printed with six
    // decimals.
    const QString centres = QStringLiteral("-119.023000 23.117000 %1 %2 ")
                                .arg(second.x, 0, 'f', 6)
                                .arg(second.y, 0, 'f', 6);
    QStringList expected{kSeparator};
    if (metric)
        expected << "[Metadata]";
    expected << "Stage IV precipitation" << "Exported by Quorvel Explorer" << kSeparator
             << "Observation Time Span = 1 Jan 2005 to 31 Jan 2005"
             << QStringLiteral("Observation Interval = ")
                    + (interval == XEnum::Daily ? "Daily" : interval == XEnum::Monthly ? "Monthly" : "Six_Hourly")
             << QStringLiteral("Number of Observations = %1").arg(steps.size()) << "Unit of Observed Cell Values = -"
             << "NODATA_value = -9999" << " Average Cell Value = 5";
    expected << timeSeries;
    expected << kSeparator << "Cell index [COL] [ROW] pairs:";
    // The metric report lists zero-based pairs and areas in km² (1 and 2 for 1e6 and 2e6 m²), and
    // averages come before sums. The customary report lists one-based pairs and areas in acres,
    // with 247.105381 for 1e6 m², and sums come before averages. The average 6.000000000 is 12/2;
    // cell 1 has no count and is NODATA.
    if (metric)
        expected << "COL and ROW are zero-based." << "The dimension of the original grid: NCOLS = 1121; NROWS = 881"
                 << kSeparator << "0 0 1 1 " << kSeparator << "Cell Area [km^2]" << kSeparator << "1 2 "
                 << kSeparator << "[WGS-84 (Longitude, Latitude) Coordinates of Cell Centers]" << kSeparator
                 << centres << QString() << kSeparator << "[Average Cell Values over the time span]"
                 << "Format: Space-separated values" << kSeparator << "6.000000000 -9999 " << kSeparator
                 << "[Sum of observed values at individual cells over the time span]"
                 << "Format: Space-separated values" << kSeparator << "12 0 " << kSeparator
                 << "[Cell Values of individual observations within the Time Span]"
                 << "Format: The following records are saved for each individual observation.";
    else
        expected << "based on the original grid with NCOLS = 1121 and NROWS = 881" << kSeparator << "1 1 2 2 "
                 << kSeparator << "Cell Area [acre]" << kSeparator << "247.105381 494.210762 " << kSeparator
                 << "WGS-84 (Longitude, Latitude) coordinates of cell centers:" << kSeparator << centres
                 << kSeparator << "Sum of observed values at individual cells over the time span"
                 << "Format: Space-separated values" << kSeparator << "12 0 " << kSeparator
                 << "Average Cell Values over the time span" << "Format: Space-separated values" << kSeparator
                 << "6.000000000 -9999 " << kSeparator << "Cell values of individual observations within the time span."
                 << "Format: The following records are saved for each individual observations.";
    expected << "  1. Year Month Day [Hour]" << "  2. Space-separated cell values"
             << "Note: [Hour] appears only if the Observation Interval is Hourly or 6-Hourly." << kSeparator;
    expected << stepLines << QString();
    const QStringList lines = reportLines(path);
    // Comparing line by line first reports the first differing line; the size check then catches
    // extra or missing lines.
    for (int i = 0; i < qMin(lines.size(), expected.size()); ++i)
        QCOMPARE(lines.at(i), expected.at(i));
    QCOMPARE(lines.size(), expected.size());
}

void TestNexradStageIV::reportUnitOfTheAcreVariant()
{
    // A length unit in the customary report: inches, the values as they are; in the metric one
    // millimetres by the table's factor.
    ZNEXRADStageIV map;
    fillTwoCells(map);
    map.m_GridData.unitID = 93;
    storeSteps(map, {step(2005, 1, 9, 0, {2.0, kNoData})});
    const QString path = m_Dir->filePath(QStringLiteral("nexrad.txt"));
    for (int system : {1, 2}) {
        m_App->m_UserData->m_UnitSystemID = system;
        PromptRecorder prompts;
        prompts.fileAnswers.enqueue(path);
        map.ExportTSV();
        const QStringList lines = reportLines(path);
        QVERIFY(lines.contains(system == 2 ? "Unit of Observed Cell Values = mm" : "Unit of Observed Cell Values = inch"));
        QVERIFY(lines.contains(system == 2 ? "Cell Area [km^2]" : "Cell Area [acre]"));
        // The last line before the empty string is the step's values: 2.0 × 25.4 = 50.8 in metric,
        // and 2 unchanged in customary.
        QCOMPARE(lines.at(lines.size() - 2), QString(system == 2 ? "50.8 -9999 " : "2 -9999 "));
    }
}

void TestNexradStageIV::reportWithAMissingUnitPair()
{
    // Unit 94 has no factor to millimetres: its values are written as the NODATA text, and the user
    // is told which pair is missing.
    ZNEXRADStageIV map;
    fillTwoCells(map);
    map.m_GridData.unitID = 94;
    storeSteps(map, {step(2005, 1, 9, 0, {2.0, kNoData})});
    const QString path = m_Dir->filePath(QStringLiteral("nexrad.txt"));
    PromptRecorder prompts;
    prompts.fileAnswers.enqueue(path);
    map.ExportTSV();
    // The message names the source unit and the metric target, 105, whose factor is missing.
    QCOMPARE(prompts.texts(), QStringList{"The unit conversion table has no factor from unit 94 to unit 105. "
                                          "Those values were written as NODATA_value.\n"});
    const QStringList lines = reportLines(path);
    QVERIFY(lines.contains(" Average Cell Value = -9999"));
    // The count of 1 is still written, while the sum and average become NODATA.
    QVERIFY(lines.contains("2005 1 9 -9999 1 -9999"));
    QVERIFY(lines.contains("-9999 -9999 "));
    QCOMPARE(lines.at(lines.size() - 2), QStringLiteral("-9999 -9999 "));
}

// With no stored steps, export stops with a message before any dialog, and the existing file keeps
// its bytes.
void TestNexradStageIV::reportRefusals()
{
    ZNEXRADStageIV map;
    fillTwoCells(map);
    const QString path = m_Dir->filePath(QStringLiteral("old.txt"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    {
        PromptRecorder prompts;
        prompts.fileAnswers.enqueue(path);
        map.ExportTSV();
        QCOMPARE(prompts.texts(), QStringList{"No data to be exported.\n"});
        QVERIFY(prompts.fileRequests.isEmpty());
    }
    storeSteps(map, {step(2005, 1, 9, 0, {2.0, kNoData})});
    {
        // No answer is queued, which the recorder treats as a cancelled dialog; export then writes
        // nothing and shows no message.
        PromptRecorder prompts;     // the save dialog cancelled
        map.ExportTSV();
        QCOMPARE(prompts.fileRequests.size(), 1);
        QCOMPARE(prompts.fileRequests.first().caption, QStringLiteral("Save"));
        QVERIFY(prompts.messages.isEmpty());
    }
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
}

QTEST_MAIN(TestNexradStageIV)
#include "tst_nexradstageiv.moc"
