// The vegetation-index data object through the local data service: the scene grid's geometry, the
// cell list of a request and the payload's values, the download with its validity rule, statistics
// and cache rows, the time-step aggregation over the cache, the classes, and the project stream.
#include "support/PromptRecorder.h"
#include "support/ReadOnlyFile.h"
#include "support/SqliteFile.h"
#include "support/VegIndexFixture.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/XUtility.h"
#include "layers/basemaps/NDVIResult.h"
#include "layers/basemaps/ZNDVI.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cfloat>
#include <cmath>

// Lets ZPolygon2D serve as a QTest data column.
Q_DECLARE_METATYPE(ZPolygon2D)

namespace {

// The datum name passed on both sides of each coordinate conversion below.
const QString kWge = QStringLiteral("WGE");

// A layer of image type 1 over the region with the reference scene and the scenes given.
void setUpLayer(ZNDVI& layer, const ZPolygon2D& region, const QStringList& scenes)
{
    // Image type 1 is the type of the reference scene's row in the fixture's service, the row that
    // the scene-ID test copies.
    layer.m_ImageTypeID = 1;
    layer.m_ReferenceSceneID = VegIndexFixture::referenceScene();
    layer.m_AreaPolygon = region;
    layer.m_SceneIDs = scenes;
}

// Joins the cells as decimal text with commas, so {3, 17} gives "3,17", the form in which the
// service logs the cells it decoded.
QString cellList(const QVector<int>& cells)
{
    QStringList texts;
    for (int cell : cells)
        texts.append(QString::number(cell));
    return texts.join(QLatin1Char(','));
}

QByteArray writeLayer(ZNDVI& layer)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The same stream version is set here and in readLayer, so a layer written by one reads back
    // with the other.
    out.setVersion(ZObjectData::StreamVersion);
    layer.write(out);
    return bytes;
}

// Reads a stream as the folder does: the first type string chose the family.
void readLayer(const QByteArray& bytes, ZNDVI& layer)
{
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    QString objectType;
    in >> objectType;
    // The type string is read and dropped before read(). The checks after it require that read()
    // consumes exactly what was written, without a stream error.
    layer.read(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
}

// Fills only the scene, date and values; every other field keeps NDVIResult's default.
NDVIResult dated(const QString& scene, const QDate& date, const QVector<double>& values)
{
    NDVIResult result;
    result.sceneID = scene;
    result.acquisitionDate = date;
    result.values = values;
    return result;
}

} // namespace

// The fixture's service runs for the whole test case, and init gives each test a new project file.
class TestVegIndexData : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void cellCentreAndCellAt();
    void cellsInRegion_data();
    void cellsInRegion();
    void requestSendsTheRegionsCells();
    void payloadValues_data();
    void payloadValues();
    void unknownImageTypeAnswersNoValues();

    void validity_data();
    void validity();
    void statistics_data();
    void statistics();
    void recordBlobRoundTrip();

    void readOnlyProjectFile();
    void noGridRowForTheReference();
    void sceneIDReachesTheServiceUnchanged_data();
    void sceneIDReachesTheServiceUnchanged();
    void retrievalCachesEveryScene();
    void otherGridSceneLeavesNoTrace();
    void allInvalidSceneIsCachedWithCountZero();
    void regionWithoutCellsSendsNoRequest();

    void aggregationWindows_data();
    void aggregationWindows();
    void undatedKeyHidesNothing();
    void classesOfValues();
    void equalMeansGiveTwoClasses();

    void legacyStreamWritesBackTheNewVersion();
    void pathAndRowBelowOne();
    void cellListsOutOfStepAreDropped();
    void restoredLayerKeepsItsCellCorners_data();
    void restoredLayerKeepsItsCellCorners();

    void reportOfASmallLayer();
    void reportRefusals();

private:
    // The cache record of the layer's row for the scene.
    bool cachedRecord(ZNDVI& layer, const QString& scene, NDVIResult& record);

    VegIndexFixture m_Fixture;
};

void TestVegIndexData::initTestCase()
{
    QString error;
    QVERIFY2(m_Fixture.start(&error), qPrintable(error));
}

void TestVegIndexData::init()
{
    m_Fixture.newProjectFile();
}

void TestVegIndexData::cleanupTestCase()
{
    m_Fixture.stop();
}

bool TestVegIndexData::cachedRecord(ZNDVI& layer, const QString& scene, NDVIResult& record)
{
    // Walks the layer's cache keys and takes the first one ending in "_" plus the scene ID, then
    // loads its blob from the temporary raster table and decodes it. The result is false when no
    // key matches or when the load or the decoding fails.
    QStringList keys;
    layer.TempRasterKeys(keys);
    for (const QString& key : qAsConst(keys)) {
        if (!key.endsWith(QLatin1Char('_') + scene))
            continue;
        QByteArray blob;
        return layer.LoadRaster(key, blob, QLatin1String(ZObjectData::TempRasterTable)) && record.fromByteArray(blob);
    }
    return false;
}

void TestVegIndexData::cellCentreAndCellAt()
{
    ZNDVI layer;
    NDVIGridData& grid = layer.m_Grid;
    grid.xllcorner = VegIndexFixture::GridXll;
    grid.yllcorner = VegIndexFixture::GridYll;
    grid.xcellsize = grid.ycellsize = VegIndexFixture::GridCell;
    grid.ncols = VegIndexFixture::GridColumns;
    grid.nrows = VegIndexFixture::GridRows;
    // Zone 10 is set by hand; the other grid values come from the fixture.
    grid.zoneNumber = 10;
    // Cell 0: half a cell right of the left edge and half a cell below the top.
    double latitude = 0.0, longitude = 0.0;
    XUtility::utmToGeodetic(560500.0, 4380000.0 - 500.0, 'N', 10, kWge, &latitude, &longitude, kWge);
    // cellCentre gives the longitude in x and the latitude in y.
    const ZPoint2D centre = layer.cellCentre(0);
    // The expected point comes from XUtility's conversion with the same datum and must match to
    // within 1e-9 degrees.
    QVERIFY(qAbs(centre.x - longitude) < 1e-9 && qAbs(centre.y - latitude) < 1e-9);

    // The map point of cell (7, 3)'s centre lies in that cell; points off the grid in none.
    const ZPoint2D inner = layer.cellCentre(3 * grid.ncols + 7);
    double x = 0.0, y = 0.0;
    // cellAt takes map coordinates, so the centre is converted to Mercator first; the conversion
    // takes latitude before longitude.
    XUtility::geodeticToMercator(inner.y, inner.x, kWge, &x, &y, kWge);
    int column = -1, row = -1;
    QVERIFY(layer.cellAt(x, y, &column, &row));
    QCOMPARE(column, 7);
    QCOMPARE(row, 3);
    // gridRegion takes points in cell units as (column, row), as the region rows below use them.
    // Column -0.5 lies half a cell west of the first column, and row -0.01 lies just above the
    // top.
    const ZPoint2D west = VegIndexFixture::gridRegion({ QPointF(-0.5, 10.0) }).m_Points.first();
    XUtility::geodeticToMercator(west.y, west.x, kWge, &x, &y, kWge);
    QVERIFY(!layer.cellAt(x, y, &column, &row));
    const ZPoint2D north = VegIndexFixture::gridRegion({ QPointF(10.0, -0.01) }).m_Points.first();
    XUtility::geodeticToMercator(north.y, north.x, kWge, &x, &y, kWge);
    QVERIFY(!layer.cellAt(x, y, &column, &row));
    // The corners of a cell run top-left, bottom-left, bottom-right, top-right.
    const QList<ZPoint2D> corners = layer.cellCorners(0);
    QCOMPARE(corners.size(), 4);
    // Top-left lies above bottom-left, bottom-right lies east of bottom-left, and top-right lies
    // above bottom-right.
    QVERIFY(corners.at(0).y > corners.at(1).y && corners.at(2).x > corners.at(1).x
            && corners.at(3).y > corners.at(2).y);
}

void TestVegIndexData::cellsInRegion_data()
{
    QTest::addColumn<ZPolygon2D>("region");
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector<int>>("first");
    const int n = VegIndexFixture::GridColumns;
    // Rows -20 to -5 lie wholly above the grid, so no cell centre falls inside.
    QTest::newRow("above the grid") << VegIndexFixture::gridRegion(
        { QPointF(10, -20), QPointF(10, -5), QPointF(30, -5), QPointF(30, -20) }) << 0 << QVector<int>();
    // A region reaching past every edge takes every cell, numbered row by row, so the list starts
    // 0, 1, 2.
    QTest::newRow("over the whole grid, row-major")
        << VegIndexFixture::gridRegion({ QPointF(-5, -5), QPointF(-5, 145), QPointF(105, 145), QPointF(105, -5) })
        << VegIndexFixture::GridColumns * VegIndexFixture::GridRows << QVector<int>{ 0, 1, 2 };
    // cellBlock's bounds are inclusive: columns 4 to 6 by rows 6 to 7 give 3 × 2 = 6 cells, the
    // first being 6 × n + 4.
    QTest::newRow("a block of 3 x 2 cells")
        << VegIndexFixture::cellBlock(4, 6, 6, 7) << 6 << QVector<int>{ 6 * n + 4, 6 * n + 5, 6 * n + 6, 7 * n + 4,
                                                                        7 * n + 5, 7 * n + 6 };
    // A triangle over cells 10..12 × 20..22: the centres beyond its diagonal lie inside its box only.
    QTest::newRow("inside the box, outside the polygon")
        << VegIndexFixture::gridRegion({ QPointF(10.1, 20.1), QPointF(10.1, 23.4), QPointF(13.4, 20.1) }) << 6
        << QVector<int>{ 20 * n + 10, 20 * n + 11, 20 * n + 12, 21 * n + 10, 21 * n + 11, 22 * n + 10 };
    // The eastern corners lie in zone 11; in the grid's own zone they close the rows 10..12 at the
    // grid's right edge.
    QTest::newRow("across the zone line")
        << VegIndexFixture::gridRegion({ QPointF(90.25, 10.25), QPointF(90.25, 12.75), QPointF(230, 12.75),
                                         QPointF(230, 10.25) })
        << 30 << QVector<int>{ 10 * n + 90, 10 * n + 91 };
}

void TestVegIndexData::cellsInRegion()
{
    QFETCH(ZPolygon2D, region);
    QFETCH(int, count);
    QFETCH(QVector<int>, first);
    ZNDVI layer;
    // Only the reference scene is used to find the grid.
    const QVector<int> cells = layer.cellsInRegion(VegIndexFixture::referenceScene(), region);
    QCOMPARE(cells.size(), count);
    // With count 0, both the prefix and first are empty.
    QCOMPARE(cells.mid(0, first.size()), first);
    // The cell list must come back in ascending order.
    QVERIFY(std::is_sorted(cells.begin(), cells.end()));
}

void TestVegIndexData::requestSendsTheRegionsCells()
{
    ZNDVI layer;
    layer.m_ImageTypeID = 1;
    // Columns 30 to 33 by rows 40 to 41 give 4 × 2 = 8 cells.
    const ZPolygon2D region = VegIndexFixture::cellBlock(30, 40, 33, 41);
    const QVector<int> cells = layer.cellsInRegion(VegIndexFixture::referenceScene(), region);
    QCOMPARE(cells.size(), 8);
    bool ok = false;
    const QVector<double> values = layer.requestSceneValues(VegIndexFixture::referenceScene(), region, &ok);
    QVERIFY(ok);
    QCOMPARE(values.size(), cells.size());
    // The service decoded the same cells from the compressed list, in the same order.
    const QString logged = QStringLiteral("%1 1 %2").arg(VegIndexFixture::referenceScene(), cellList(cells));
    // The service logs the scene, the image type and the cells it decoded, and only the grid-data
    // operation may have received this text.
    QCOMPARE(m_Fixture.service.operationsReceiving(logged), QStringList{ "GetNDVIGridDataGZip" });
    QCOMPARE(layer.m_Grid.version, 1.0);
}

void TestVegIndexData::payloadValues_data()
{
    // The payload is little-endian: a double version, an int32 count N, then N int16 values.
    QTest::addColumn<qint32>("announced");
    QTest::addColumn<QVector<qint16>>("stored");
    QTest::addColumn<QVector<double>>("expected");
    QTest::newRow("extremes and the fill value unchanged")
        << qint32(3) << QVector<qint16>{ 32767, -32768, -9999 } << QVector<double>{ 32767.0, -32768.0, -9999.0 };
    // A count of 0 yields no values even when more bytes follow.
    QTest::newRow("N = 0: no values") << qint32(0) << QVector<qint16>{ 5, 6 } << QVector<double>();
    // Reading stops at the end of the data: 4 values announced, 2 present, 2 returned.
    QTest::newRow("fewer values than announced") << qint32(4) << QVector<qint16>{ 1, 2 } << QVector<double>{ 1.0, 2.0 };
}

void TestVegIndexData::payloadValues()
{
    QFETCH(qint32, announced);
    QFETCH(QVector<qint16>, stored);
    QFETCH(QVector<double>, expected);
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // QDataStream writes a double as 8 bytes by default, so 1.5 fills the whole version field.
    out << 1.5 << announced;
    for (qint16 value : stored)
        out << value;
    double version = 0.0;
    QCOMPARE(ZNDVI::readScenePayload(payload, &version), expected);
    QCOMPARE(version, 1.5);
}

void TestVegIndexData::unknownImageTypeAnswersNoValues()
{
    // The grid row is found, but the service holds no scene of that type: N = 0.
    ZNDVI layer;
    // The service's database holds no scene of type 7 outside the scene-ID test, and that test
    // deletes its copies again.
    layer.m_ImageTypeID = 7;
    bool ok = false;
    const QVector<double> values =
        layer.requestSceneValues(VegIndexFixture::referenceScene(), VegIndexFixture::cellBlock(1, 1, 2, 2), &ok);
    // An answer with no values still counts as success.
    QVERIFY(ok);
    QVERIFY(values.isEmpty());
}

void TestVegIndexData::validity_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("valid");
    // Both ends of ±10000 are valid; half a unit past either end is not.
    QTest::newRow("-10000") << -10000.0 << true;
    QTest::newRow("10000") << 10000.0 << true;
    QTest::newRow("-10000.5") << -10000.5 << false;
    QTest::newRow("10000.5") << 10000.5 << false;
    // A value within 1e-6 of the fill value counts as fill, while one 1e-4 away does not.
    QTest::newRow("fill + 1e-6") << -9999.0 + 1e-6 << false;
    QTest::newRow("fill - 1e-6") << -9999.0 - 1e-6 << false;
    QTest::newRow("fill + 1e-4") << -9999.0 + 1e-4 << true;
    QTest::newRow("0") << 0.0 << true;
}

void TestVegIndexData::validity()
{
    QFETCH(double, value);
    QFETCH(bool, valid);
    QCOMPARE(ZNDVI::isValidValue(value, -9999.0), valid);
}

void TestVegIndexData::statistics_data()
{
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("variance");
    QTest::addColumn<double>("median");
    // InvalidValue entries are skipped, so {4, x, 1, 3, 2} leaves {1, 2, 3, 4}. That gives mean
    // 2.5 and variance (2.25 + 0.25 + 0.25 + 2.25) / 4 = 1.25, divided by the count. The median is
    // the element at index 4 / 2 = 2 of the sorted list, which is 3.
    const double x = NDVIResult::InvalidValue;
    QTest::newRow("{1, 2, 3, 4}: the upper middle") << QVector<double>{ 4, x, 1, 3, 2 } << 4 << 2.5 << 1.25 << 3.0;
    QTest::newRow("{5}") << QVector<double>{ x, 5 } << 1 << 5.0 << 0.0 << 5.0;
    // With no valid value, every statistic is 0.
    QTest::newRow("all invalid") << QVector<double>{ x, x } << 0 << 0.0 << 0.0 << 0.0;
}

void TestVegIndexData::statistics()
{
    QFETCH(QVector<double>, values);
    QFETCH(int, count);
    QFETCH(double, mean);
    QFETCH(double, variance);
    QFETCH(double, median);
    NDVIResult result;
    result.values = values;
    ZNDVI::computeStatistics(result);
    QCOMPARE(result.count, count);
    QCOMPARE(result.mean, mean);
    QCOMPARE(result.variance, variance);
    // stdDev is the square root of the variance.
    QCOMPARE(result.stdDev, std::sqrt(variance));
    QCOMPARE(result.median, median);
}

void TestVegIndexData::recordBlobRoundTrip()
{
    NDVIResult result = dated(QStringLiteral("LC8X"), QDate(2015, 3, 12), { 1.0, NDVIResult::InvalidValue, 3.0 });
    result.fillValue = -32768;
    result.dataTypeID = 901;
    result.scaleFactor = 0.5;
    result.median = 3.0;
    result.count = 2;
    const QByteArray blob = result.toByteArray();
    // Big-endian: the scene ID's length comes first, high byte first.
    QCOMPARE(blob.left(4), QByteArray::fromHex("00000008"));
    NDVIResult back;
    QVERIFY(back.fromByteArray(blob));
    QCOMPARE(back.sceneID, result.sceneID);
    QCOMPARE(back.acquisitionDate, result.acquisitionDate);
    QCOMPARE(back.values, result.values);
    QCOMPARE(back.fillValue, result.fillValue);
    QCOMPARE(back.dataTypeID, 901);
    QCOMPARE(back.count, 2);
    // A short blob fills what it holds.
    NDVIResult part;
    // Six bytes short, the blob still decodes: the fields it holds are set, and count, which it
    // lacks, stays 0.
    QVERIFY(part.fromByteArray(blob.left(blob.size() - 6)));
    QCOMPARE(part.sceneID, result.sceneID);
    QCOMPARE(part.count, 0);
}

void TestVegIndexData::readOnlyProjectFile()
{
    // ReadOnlyFile makes the project file read-only while it lives; where that cannot be done, the
    // test is skipped.
    ReadOnlyFile readOnly(m_Fixture.app->m_ProjectFile);
    if (!readOnly.isReadOnly())
        QSKIP("The project file cannot be made read-only here.");
    PromptRecorder prompts;
    ZNDVI layer;
    setUpLayer(layer, VegIndexFixture::cellBlock(1, 1, 2, 2), { VegIndexFixture::referenceScene() });
    const int requests = m_Fixture.requestCount(QStringLiteral("GetNDVIGridDataGZip"));
    // Retrieve refuses with this one prompt and sends no grid request.
    QVERIFY(!layer.Retrieve());
    QCOMPARE(prompts.texts(), QStringList{ "Cannot continue. The current file is read-only" });
    QCOMPARE(m_Fixture.requestCount(QStringLiteral("GetNDVIGridDataGZip")), requests);
}

void TestVegIndexData::noGridRowForTheReference()
{
    ZNDVI layer;
    setUpLayer(layer, VegIndexFixture::cellBlock(1, 1, 2, 2), { VegIndexFixture::referenceScene() });
    // The service has no grid row for this ID, so Retrieve fails and caches nothing.
    layer.m_ReferenceSceneID = QStringLiteral("LC8-no-such-scene");
    QVERIFY(!layer.Retrieve());
    QStringList keys;
    layer.TempRasterKeys(keys);
    QVERIFY(keys.isEmpty());
}

// A scene ID comes from the service or a project file: whatever it holds, the query names it as it
// is, beside the layer's image type, and finds the scene's grid.
void TestVegIndexData::sceneIDReachesTheServiceUnchanged_data()
{
    QTest::addColumn<QString>("sceneID");
    QTest::newRow("placeholder") << "LC08%1X";
    QTest::newRow("two placeholders") << "LC%2%1";
    QTest::newRow("quote and placeholder") << "LC8'x%1";
}

void TestVegIndexData::sceneIDReachesTheServiceUnchanged()
{
    QFETCH(QString, sceneID);
    // The reference scene's row again, under the new ID and an image type of its own.
    const QString valley = m_Fixture.service.databaseFile(QStringLiteral("DemoValley"));
    // Quotes are doubled inside the SQL literal, so LC8'x%1 becomes 'LC8''x%1'.
    const QString quoted = QStringLiteral("'") + QString(sceneID).replace(QLatin1Char('\''), QStringLiteral("''"))
        + QStringLiteral("'");
    // The copy takes every column of the reference scene's type-1 row except the scene ID and the
    // image type, which becomes 7.
    QVERIFY(SqliteFile::exec(valley,
        QStringLiteral("insert into Image (SceneID, ImageTypeID, [Path], [Row], AcquisitionDateTime, xllcorner,"
                       " yllcorner, xcellsize, ycellsize, ncols, nrows, CoordinateSystemID, DataTrackingID, fill_value,"
                       " scale_factor) select ") + quoted
            + QStringLiteral(", 7, [Path], [Row], AcquisitionDateTime, xllcorner, yllcorner, xcellsize, ycellsize,"
                             " ncols, nrows, CoordinateSystemID, DataTrackingID, fill_value, scale_factor from Image"
                             " where ImageTypeID = 1 and SceneID = '")
            + VegIndexFixture::referenceScene() + QStringLiteral("'")));
    PromptRecorder prompts;
    ZNDVI layer;
    setUpLayer(layer, VegIndexFixture::cellBlock(1, 1, 2, 2), { sceneID });
    layer.m_ReferenceSceneID = sceneID;
    layer.m_ImageTypeID = 7;
    // Its result is not checked; only the grid it found matters.
    layer.Retrieve();
    // The copies are deleted before the comparisons, which return early on failure, so later tests
    // never meet them.
    QVERIFY(SqliteFile::exec(valley, QStringLiteral("delete from Image where ImageTypeID = 7")));
    // Path 44, row 33 and zone 10 belong to the copied row, and they are found only if the ID
    // reached the query as it is.
    QCOMPARE(layer.m_Grid.wrsPath, 44);
    QCOMPARE(layer.m_Grid.wrsRow, 33);
    QCOMPARE(layer.m_Grid.zoneNumber, 10);
}

void TestVegIndexData::retrievalCachesEveryScene()
{
    ZNDVI layer;
    // The second scene has no tracking row: its record keeps the defaults and an undated key.
    setUpLayer(layer, VegIndexFixture::cellBlock(20, 30, 29, 39),
               { VegIndexFixture::referenceScene(), "LC80440332015071LGN01", "LE70440332015167EDC00" });
    // Columns 20 to 29 by rows 30 to 39 make 100 cells.
    QVERIFY(layer.Retrieve());
    const NDVIGridData& grid = layer.m_Grid;
    QCOMPARE(grid.cellIndices.size(), 100);
    QCOMPARE(grid.zoneNumber, 10);
    QCOMPARE(grid.hemisphere, QStringLiteral("N"));
    QCOMPARE(grid.wrsPath, 44);
    QCOMPARE(grid.wrsRow, 33);
    // Eight doubles per cell: four corners, each an x and a y.
    QCOMPARE(layer.regionCellCorners().size(), 8 * 100);

    QStringList keys;
    layer.TempRasterKeys(keys);
    // A key is "index.", the layer's key, the image type, the date as year_month_day without zero
    // padding (or 0_0_0 when undated) and the scene ID.
    const QString prefix = QStringLiteral("index.%1_1_").arg(layer.m_GuidKey);
    QStringList expected{ prefix + "2014_3_9_LC80440332014068LGN00", prefix + "2015_3_12_LC80440332015071LGN01",
                          prefix + "0_0_0_LE70440332015167EDC00" };
    // Both lists are sorted, so the store's row order does not matter here.
    std::sort(keys.begin(), keys.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(keys, expected);

    // The span aggregates hold every valid value of the three scenes, as their records count them.
    int count = 0;
    for (const QString& scene : layer.m_SceneIDs) {
        NDVIResult record;
        QVERIFY(cachedRecord(layer, scene, record));
        QCOMPARE(record.values.size(), 100);
        count += record.count;
        for (double value : qAsConst(record.values))
            QVERIFY(value == NDVIResult::InvalidValue || ZNDVI::isValidValue(value, record.fillValue));
    }
    QCOMPARE(grid.spanCount, count);
    // spanCount is the sum of the three records' counts; a total under 300 shows that some values
    // were invalid.
    QVERIFY(count > 0 && count < 300);
    int cellTotal = 0;
    // The per-cell counts add up to the same total.
    for (int cellCount : grid.cellCount)
        cellTotal += cellCount;
    QCOMPARE(cellTotal, count);
    // The span mean is the span sum divided by the span count.
    QCOMPARE(grid.spanMean, grid.spanSum / grid.spanCount);
    NDVIResult undated;
    QVERIFY(cachedRecord(layer, "LE70440332015167EDC00", undated));
    QCOMPARE(undated.dataTypeID, 900);
    QCOMPARE(undated.scaleFactor, 0.0001);
    QVERIFY(!undated.acquisitionDate.isValid());
    NDVIResult reference;
    QVERIFY(cachedRecord(layer, VegIndexFixture::referenceScene(), reference));
    QCOMPARE(reference.acquisitionDate, QDate(2014, 3, 9));
    QCOMPARE(reference.fillValue, qint16(-9999));
    // The span classification has its range; the step's takes it over.
    QVERIFY(layer.m_SpanClasses.m_MinValue <= layer.m_SpanClasses.m_MaxValue);
    // After a retrieval, the step's minimum equals the span's.
    QCOMPARE(layer.m_StepClasses.m_MinValue, layer.m_SpanClasses.m_MinValue);

    // A second retrieval replaces the rows of the layer's type.
    layer.m_SceneIDs = QStringList{ VegIndexFixture::referenceScene() };
    QVERIFY(layer.Retrieve());
    layer.TempRasterKeys(keys);
    // Only the one key remains: the earlier rows of this image type were removed, not kept beside
    // it.
    QCOMPARE(keys, QStringList{ prefix + "2014_3_9_LC80440332014068LGN00" });
}

void TestVegIndexData::otherGridSceneLeavesNoTrace()
{
    ZNDVI layer;
    setUpLayer(layer, VegIndexFixture::cellBlock(20, 30, 29, 39),
               { VegIndexFixture::referenceScene(), VegIndexFixture::coarseScene() });
    // The last scene's count differs from the region's: the retrieval reports false.
    QVERIFY(!layer.Retrieve());
    QStringList keys;
    layer.TempRasterKeys(keys);
    // Only the reference scene's row is stored, not the coarse scene's.
    QCOMPARE(keys.size(), 1);
    QVERIFY(!keys.first().endsWith(VegIndexFixture::coarseScene()));
    NDVIResult reference;
    QVERIFY(cachedRecord(layer, VegIndexFixture::referenceScene(), reference));
    // The span aggregates count the reference scene alone.
    QCOMPARE(layer.m_Grid.spanCount, reference.count);
}

void TestVegIndexData::allInvalidSceneIsCachedWithCountZero()
{
    // A cell whose value is the fill value in the reference scene, as a region of its own.
    ZNDVI probe;
    probe.m_ImageTypeID = 1;
    const ZPolygon2D block = VegIndexFixture::cellBlock(0, 0, 19, 19);
    // Columns and rows 0 to 19, 400 cells, are searched for one holding -9999.
    const QVector<int> cells = probe.cellsInRegion(VegIndexFixture::referenceScene(), block);
    bool ok = false;
    const QVector<double> values = probe.requestSceneValues(VegIndexFixture::referenceScene(), block, &ok);
    QVERIFY(ok);
    const int at = values.indexOf(-9999.0);
    QVERIFY(at >= 0);
    // values and cells run in the same order, so position at gives the cell. Its column is cell
    // mod GridColumns and its row is cell / GridColumns; for example, 2 × GridColumns + 5 gives
    // column 5, row 2.
    const int cell = cells.at(at);
    const int column = cell % VegIndexFixture::GridColumns;
    const int row = cell / VegIndexFixture::GridColumns;

    ZNDVI layer;
    setUpLayer(layer, VegIndexFixture::cellBlock(column, row, column, row), { VegIndexFixture::referenceScene() });
    // A scene with no valid value still retrieves and is cached.
    QVERIFY(layer.Retrieve());
    QCOMPARE(layer.m_Grid.cellIndices, QVector<int>{ cell });
    QCOMPARE(layer.m_Grid.spanCount, 0);
    NDVIResult record;
    QVERIFY(cachedRecord(layer, VegIndexFixture::referenceScene(), record));
    QCOMPARE(record.count, 0);
    QCOMPARE(record.mean, 0.0);
    // The fill value is cached as InvalidValue, with count and mean both 0.
    QCOMPARE(record.values, QVector<double>{ NDVIResult::InvalidValue });
}

void TestVegIndexData::regionWithoutCellsSendsNoRequest()
{
    ZNDVI layer;
    // The triangle lies above the grid, so the region holds no cell.
    setUpLayer(layer, VegIndexFixture::gridRegion({ QPointF(10, -20), QPointF(10, -5), QPointF(30, -5) }),
               { VegIndexFixture::referenceScene(), "LC80440332014164LGN00" });
    const int requests = m_Fixture.requestCount(QStringLiteral("GetNDVIGridDataGZip"));
    QVERIFY(layer.Retrieve());
    // No request is made for either scene, yet Retrieve reports success.
    QCOMPARE(m_Fixture.requestCount(QStringLiteral("GetNDVIGridDataGZip")), requests);
    QVERIFY(layer.m_Grid.cellIndices.isEmpty());
    QCOMPARE(layer.m_Grid.spanCount, 0);
    QStringList keys;
    layer.TempRasterKeys(keys);
    QVERIFY(keys.isEmpty());
}

void TestVegIndexData::aggregationWindows_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("stepCount");
    QTest::addColumn<QVector<int>>("cellCounts");
    QTest::addColumn<double>("stepSum");
    QTest::addColumn<double>("classMin");
    // A window without dates leaves the step's classification as it was (42).
    QTest::newRow("no date in the window") << QDate(2013, 1, 1) << QDate(2013, 12, 31) << 0 << QVector<int>{ 0, 0 }
                                           << 0.0 << 42.0;
    // Only record A falls on that day: one value, 10, in cell 5.
    QTest::newRow("one day") << QDate(2014, 3, 9) << QDate(2014, 3, 9) << 1 << QVector<int>{ 1, 0 } << 10.0 << 10.0;
    // A and B give 10 and 20 to cell 5 and 30 to cell 6. C holds only -9999 and adds nothing, so
    // the count is 3 and the sum is 60. The class minimum 15 is the lower cell mean: (10 + 20) / 2
    // against 30.
    QTest::newRow("the whole span") << QDate(2014, 1, 1) << QDate(2015, 12, 31) << 3 << QVector<int>{ 2, 1 } << 60.0
                                    << 15.0;
}

void TestVegIndexData::aggregationWindows()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, stepCount);
    QFETCH(QVector<int>, cellCounts);
    QFETCH(double, stepSum);
    QFETCH(double, classMin);
    ZNDVI layer;
    // The records' values follow these two cells in order.
    layer.m_Grid.cellIndices = { 5, 6 };
    const double x = NDVIResult::InvalidValue;
    for (const NDVIResult& record : { dated("A", QDate(2014, 3, 9), { 10.0, x }),
                                      dated("B", QDate(2015, 6, 1), { 20.0, 30.0 }),
                                      dated("C", QDate(2015, 7, 1), { -9999.0, -9999.0 }) })
        QVERIFY(layer.StoreRaster(layer.cacheKey(record), record.toByteArray(),
                                  QLatin1String(ZObjectData::TempRasterTable)));
    ClassificationParameters classes;
    classes.m_MinValue = 42.0;
    // 42 marks the step classes, so an empty window shows they were left alone.
    layer.m_StepClasses = classes;
    layer.aggregateTimeStep(from, to);
    QCOMPARE(layer.m_StepCount, stepCount);
    QCOMPARE(layer.m_Grid.stepCellCount, cellCounts);
    QCOMPARE(layer.m_StepSum, stepSum);
    QCOMPARE(layer.m_StepMean, stepCount ? stepSum / stepCount : 0.0);
    QCOMPARE(layer.m_StepClasses.m_MinValue, classMin);
    // With nothing aggregated, each cell's minimum stays at DBL_MAX.
    if (stepCount == 0)
        QCOMPARE(layer.m_Grid.stepCellMin, QVector<double>(2, DBL_MAX));
}

void TestVegIndexData::undatedKeyHidesNothing()
{
    ZNDVI layer;
    layer.m_Grid.cellIndices = { 1 };
    // The undated scene is stored first, so it comes first in the store's row order.
    const NDVIResult undated = dated("U", QDate(), { 7.0 });
    const NDVIResult early = dated("E", QDate(2015, 1, 5), { 1.0 });
    const NDVIResult late = dated("L", QDate(2015, 2, 5), { 3.0 });
    for (const NDVIResult& record : { undated, early, late })
        QVERIFY(layer.StoreRaster(layer.cacheKey(record), record.toByteArray(),
                                  QLatin1String(ZObjectData::TempRasterTable)));
    // A dated key whose record has no date is passed over as well.
    NDVIResult mislabelled = dated("M", QDate(), { 100.0 });
    // The prefix plus a date and scene forms a key by hand, so the key is dated while the record
    // is not.
    QVERIFY(layer.StoreRaster(layer.cacheKeyPrefix() + "_2015_1_20_M", mislabelled.toByteArray(),
                              QLatin1String(ZObjectData::TempRasterTable)));
    QStringList keys;
    layer.TempRasterKeys(keys);
    // The undated key is the first one the store lists.
    QVERIFY(keys.first().contains(QStringLiteral("_0_0_0_U")));
    layer.aggregateTimeStep(QDate(2015, 1, 1), QDate(2015, 12, 31));
    // Only E and L count, 1 + 3 = 4. The undated U and the undated record under M's dated key are
    // both skipped.
    QCOMPARE(layer.m_StepCount, 2);
    QCOMPARE(layer.m_StepSum, 4.0);
    // Ordered by date, the undated key comes last.
    QCOMPARE(layer.cacheKeysByDate().last(), keys.first());
}

void TestVegIndexData::classesOfValues()
{
    ZNDVI layer;
    ClassificationParameters classes;
    // Breaks 0, 1 and 2 make class 0 from 0 to 1 and class 1 from 1 to 2, and the visibility list
    // hides class 1.
    classes.m_ClassColors.insert(0.0, Qt::red);
    classes.m_ClassColors.insert(1.0, Qt::green);
    classes.m_ClassColors.insert(2.0, Qt::blue);
    classes.m_ClassVisible = { true, false, true };
    layer.m_SpanClasses = classes;
    QCOMPARE(layer.classIndexOf(1.0), 0);     // an inner break: the lower class
    QCOMPARE(layer.classIndexOf(0.5), 0);
    QCOMPARE(layer.classIndexOf(1.5), -1);    // a hidden class
    QCOMPARE(layer.classIndexOf(2.5), -1);    // outside the breaks
    layer.m_DisplayType = 1;
    // Display type 1 has no classification, so no value gets a class.
    QVERIFY(!layer.currentClassification());
    QCOMPARE(layer.classIndexOf(0.5), -1);
    layer.m_DisplayType = ZNDVI::StepAverage;
    // StepAverage selects the step classes, and setCurrentClassification then writes into them.
    QCOMPARE(layer.currentClassification(), &layer.m_StepClasses);
    layer.setCurrentClassification(classes);
    QCOMPARE(layer.classIndexOf(1.0), 0);
    // A refreshed break map holds the same breaks and colours, unshared.
    ClassificationParameters copy = layer.m_StepClasses;
    layer.refreshClassBreaks(copy);
    QCOMPARE(copy.m_ClassColors, classes.m_ClassColors);
}

void TestVegIndexData::equalMeansGiveTwoClasses()
{
    ZNDVI layer;
    layer.m_Grid.cellIndices = { 0, 1, 2 };
    // The cell means are 4 / 2 = 2 and 2 / 1 = 2. Cell 2 has no count and is left out, so the
    // minimum and maximum are both 2.
    layer.m_Grid.cellSum = { 4.0, 2.0, 0.0 };
    layer.m_Grid.cellCount = { 2, 1, 0 };
    QCOMPARE(layer.m_SpanClasses.m_ClassCount, 11);
    // computeClassRange takes its bounds from the cell means of the span.
    layer.computeClassRange(ZNDVI::SpanAverage);
    QCOMPARE(layer.m_SpanClasses.m_MinValue, 2.0);
    QCOMPARE(layer.m_SpanClasses.m_MaxValue, 2.0);
    QCOMPARE(layer.m_SpanClasses.m_DefaultMaxValue, 2.0);
    // Equal bounds cut the class count from 11 to 2.
    QCOMPARE(layer.m_SpanClasses.m_ClassCount, 2);
}

void TestVegIndexData::legacyStreamWritesBackTheNewVersion()
{
    ZNDVI layer;
    setUpLayer(layer, VegIndexFixture::cellBlock(1, 1, 2, 2), { "S1", "S2" });
    layer.m_SceneDates = QStringList{ "3/9/2014 12:00:00 AM", "6/13/2014 12:00:00 AM" };
    layer.m_Path = 44;
    layer.m_Row = 33;
    layer.m_Grid.ncols = layer.m_Grid.nrows = 20;
    layer.m_Grid.cellIndices = { 101, 102 };
    layer.m_Grid.cellSum = { 1.0, 2.0 };
    layer.m_Grid.cellCount = { 1, 1 };
    layer.m_Grid.cellMax = { 1.0, 2.0 };
    layer.m_Grid.cellMin = { 1.0, 2.0 };
    // The older form: the same fields without the scene-ID filter.
    QByteArray legacy;
    {
        QDataStream out(&legacy, QIODevice::WriteOnly);
        out.setVersion(ZObjectData::StreamVersion);
        // The header carries version 1.00, and the base class writes its part before the layer's
        // fields.
        layer.writeHeader(out, QStringLiteral("1.00"));
        layer.ZObjectData::write(out);
        out << layer.m_ReferenceSceneID << layer.m_ReferenceDate << layer.m_SceneIDs << layer.m_SceneDates
            << qint32(1) << qint32(0) << qint32(0) << qint32(44) << qint32(33);
        // The fourth double comes back as m_MaxLatitude, and 1200 as m_Layer.
        out << 1.0 << 2.0 << 3.0 << 4.0 << layer.m_SpanStart << layer.m_SpanEnd << qint32(1200) << QColor(Qt::black)
            << false << layer.m_AreaPolygon << layer.m_SpanClasses << layer.m_StepClasses << layer.m_Grid;
        // One flag per table section, all open except section 2.
        for (int i = 0; i < ZNDVI::TableSectionCount; ++i)
            out << (i != 2);
    }
    ZNDVI restored;
    // It is set before reading to show that the legacy read leaves it alone.
    restored.m_MatchSceneID = true;
    readLayer(legacy, restored);
    QCOMPARE(restored.m_SceneIDs, layer.m_SceneIDs);
    QCOMPARE(restored.m_MaxLatitude, 4.0);
    QCOMPARE(restored.m_Layer, 1200);
    QCOMPARE(restored.m_Grid.cellIndices, layer.m_Grid.cellIndices);
    QVERIFY(!restored.m_SectionOpen[2] && restored.m_SectionOpen[4]);
    QVERIFY(restored.m_MatchSceneID);   // not in the stream: left as it was

    restored.m_MatchSceneID = true;
    // The filter fields are set so that the rewritten stream must carry them.
    restored.m_SceneIDPattern = QStringLiteral("LC8*");
    ZNDVI again;
    readLayer(writeLayer(restored), again);
    // Written again, the stream carries version 1.01 along with the filter fields.
    QCOMPARE(again.m_Version, QStringLiteral("1.01"));
    QVERIFY(again.m_MatchSceneID);
    QCOMPARE(again.m_SceneIDPattern, QStringLiteral("LC8*"));
    QCOMPARE(again.m_Grid.cellSum, layer.m_Grid.cellSum);
}

void TestVegIndexData::pathAndRowBelowOne()
{
    ZNDVI layer;
    layer.m_Path = 0;
    layer.m_Row = -3;
    ZNDVI restored;
    readLayer(writeLayer(layer), restored);
    // A path or row below 1 reads back as 40 and 36.
    QCOMPARE(restored.m_Path, 40);
    QCOMPARE(restored.m_Row, 36);
}

void TestVegIndexData::cellListsOutOfStepAreDropped()
{
    // A block whose per-cell lists do not run with its cells keeps none of them.
    ZNDVI layer;
    layer.m_Grid.ncols = layer.m_Grid.nrows = 2;
    layer.m_Grid.cellIndices = { 1, 2, 3 };
    // Two sums for three cells put this list out of step, while the other lists match the cells.
    layer.m_Grid.cellSum = { 1.0, 2.0 };
    layer.m_Grid.cellCount = { 1, 1, 1 };
    layer.m_Grid.cellMax = { 1.0, 2.0, 3.0 };
    layer.m_Grid.cellMin = { 1.0, 2.0, 3.0 };
    layer.m_Grid.spanCount = 3;
    ZNDVI restored;
    readLayer(writeLayer(layer), restored);
    QVERIFY(restored.m_Grid.cellIndices.isEmpty());
    QVERIFY(restored.m_Grid.cellSum.isEmpty() && restored.m_Grid.cellCount.isEmpty());
    QVERIFY(restored.regionCellCorners().isEmpty());
}

void TestVegIndexData::restoredLayerKeepsItsCellCorners_data()
{
    QTest::addColumn<bool>("serviceKnowsTheScene");
    QTest::newRow("zone of the reference scene's grid") << true;
    QTest::newRow("zone of the region's centre") << false;
}

void TestVegIndexData::restoredLayerKeepsItsCellCorners()
{
    QFETCH(bool, serviceKnowsTheScene);
    ZNDVI layer;
    setUpLayer(layer, VegIndexFixture::cellBlock(40, 50, 43, 52), { VegIndexFixture::referenceScene() });
    QVERIFY(layer.Retrieve());
    const QVector<double> corners = layer.regionCellCorners();
    // Columns 40 to 43 by rows 50 to 52 make 12 cells of 8 doubles each.
    QCOMPARE(corners.size(), 8 * 12);
    if (!serviceKnowsTheScene)
        layer.m_ReferenceSceneID = QStringLiteral("LC8-gone");
    const int requests = m_Fixture.requestCount(QStringLiteral("GetNDVIGridDataGZip"));
    ZNDVI restored;
    readLayer(writeLayer(layer), restored);
    // Reading the stream sends no grid request.
    QCOMPARE(m_Fixture.requestCount(QStringLiteral("GetNDVIGridDataGZip")), requests);
    QCOMPARE(restored.m_Grid.zoneNumber, 10);
    QCOMPARE(restored.m_Grid.hemisphere, QStringLiteral("N"));
    QCOMPARE(restored.regionCellCorners(), corners);
    // The corners are those of each cell on its own.
    const QList<ZPoint2D> first = restored.cellCorners(restored.m_Grid.cellIndices.first());
    QCOMPARE(first.size(), 4);
    // The third corner, bottom-right, is the cell's x, y pair at indices 4 and 5.
    QVERIFY(qAbs(first.at(2).x - corners.at(4)) < 1e-6 && qAbs(first.at(2).y - corners.at(5)) < 1e-6);
}

void TestVegIndexData::reportOfASmallLayer()
{
    // Three cached scenes, two on one date; cell 3 has no value at all, cell 4 one on the earlier
    // date only; the last scene's ID is longer than its column.
    ZNDVI layer;
    layer.m_ImageTypeID = 1;
    NDVIGridData& grid = layer.m_Grid;
    grid.xllcorner = 600000.0;
    grid.yllcorner = 4300000.0;
    // Cells are 1000 m, in 3 columns by 2 rows, with the lower-left corner given in UTM zone 10.
    grid.xcellsize = grid.ycellsize = 1000.0;
    grid.ncols = 3;
    grid.nrows = 2;
    grid.wrsPath = 44;
    grid.wrsRow = 33;
    grid.zoneNumber = 10;
    grid.cellIndices = { 0, 3, 4, 5 };
    grid.cellSum = { 300.0, 0.0, 50.0, 300.0 };
    // The cell means are 300 / 2 = 150 for cell 0, 50 for cell 4 and 300 for cell 5; cell 3 has
    // none. With ncols 3, cell 0 is column 0, row 0, and cells 3, 4 and 5 are columns 0, 1 and 2
    // of row 1.
    grid.cellCount = { 2, 0, 1, 1 };
    grid.spanSum = 650.0;
    grid.spanCount = 4;
    const double x = NDVIResult::InvalidValue;
    QList<NDVIResult> records{ dated("LC80440332015071LGN00", QDate(2015, 3, 12), { 100.0, x, x, 300.0 }),
                               dated("LC80440332015071LGN01", QDate(2015, 3, 12), { 200.0, x, x, x }),
                               dated("LONGSCENEIDENTIFIER0123456789", QDate(2014, 6, 13), { x, x, 50.0, x }) };
    for (NDVIResult& record : records) {
        // Each record's statistics come from its own values: the first record's 100 and 300 give
        // mean 200, median 300 and variance 10000.
        ZNDVI::computeStatistics(record);
        QVERIFY(layer.StoreRaster(layer.cacheKey(record), record.toByteArray(),
                                  QLatin1String(ZObjectData::TempRasterTable)));
    }
    PromptRecorder prompts;
    const QString path = QDir(QFileInfo(m_Fixture.app->m_ProjectFile).path()).filePath("report.txt");
    // The file dialog is answered with a path beside the project file.
    prompts.fileAnswers.enqueue(path);
    layer.ExportTSV();
    // A successful export shows no prompt.
    QVERIFY(prompts.texts().isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Every line ends in CR-LF, the last one included, with no bare LF.
    QVERIFY(bytes.endsWith("\r\n"));
    QVERIFY(!bytes.contains("\n\n") && bytes.count('\n') == bytes.count("\r\n"));
    const QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    // Section rules are 98 dashes.
    const QString rule(98, QLatin1Char('-'));
    // Scenes are listed by date, the earlier first, and a scene ID longer than its column runs
    // straight into the date. The by-date table merges the two scenes of one day into count 3,
    // mean 200. The cell table leaves out cell 3, which has no value, while the by-date table
    // lists it with NA.
    const QStringList expected{
        "Normalized Difference Vegetation Index (NDVI)",
        "Exported by Quorvel Explorer",
        "",
        rule,
        "[Metadata]",
        rule,
        "Number of columns: 3",
        "Number of rows: 2",
        "Column width: 1000 [m]",
        "Row width: 1000 [m]",
        "WRS Path: 44",
        "WRS Row: 33",
        "Datum: \"WGS84\"",
        "Ellipsoid: \"WGS84\"",
        "MAP_Projection: \"UTM\"",
        "UTM Zone Number: 10",
        "UTM Hemisphere: N",
        "UTM Coordinates of the Lower-left of the grid: 600000, 4300000",
        "The variables used in this file are defined below:",
        "[Date] is the acquisition date of the Landsat image",
        "[SceneID] is the unique identifier of a Landsat image",
        "[Longitude] and [Latitude] are given in WGS84",
        "[Column] and [Row] are the column and row index, respectively. Rows are numbered from top-down. Columns "
        "are numbered from left to right",
        "[Count] is the number of valid values",
        "[std(X)] is standard deviation",
        "[var(X)] is variance",
        "[Scale Factor]: Actual index values = displayed values x [Scale Factor]",
        "",
        rule,
        "[Statistics of Index Values of the Region of Interest by Image]",
        rule,
        "SceneID                  Date        Mean           Median      Count  std(X)         var(X)         "
        "Scale Factor   ",
        "LONGSCENEIDENTIFIER012345678906/13/2014  50.000         50          1      0              0              "
        "0.0001         ",
        "LC80440332015071LGN00    03/12/2015  200.000        300         2      100            10000          "
        "0.0001         ",
        "LC80440332015071LGN01    03/12/2015  200.000        200         1      0              0              "
        "0.0001         ",
        "",
        rule,
        "[Mean Index Values of the Region of Interest by Date]",
        rule,
        "Date        Count  Mean        ",
        "06/13/2014  1      50          ",
        "03/12/2015  3      200         ",
        "",
        rule,
        "[Mean Index Values at Individual Cells]",
        rule,
        "Longitude       Latitude        Column  Row     Index Value     ",
        "-121.841733     38.856592       0       0       150             ",
        "-121.830358     38.847467       1       1       50              ",
        "-121.818836     38.847352       2       1       300             ",
        "",
        rule,
        "[Mean Index Values at Individual Cells by Date]",
        rule,
        "Longitude       Latitude        Column  Row     06/13/2014  03/12/2015  ",
        "-121.841733     38.856592       0       0       NA          150         ",
        "-121.841879     38.847582       0       1       NA          NA          ",
        "-121.830358     38.847467       1       1       50          NA          ",
        "-121.818836     38.847352       2       1       NA          300         ",
        "" };
    // Lines are compared one by one first, so a mismatch points at its line; the count is checked
    // afterwards.
    for (int i = 0; i < qMin(lines.size(), expected.size()); ++i)
        QCOMPARE(lines.at(i), expected.at(i));
    QCOMPARE(lines.size(), expected.size());
    // The report left the step aggregates of the map's window behind it.
    QCOMPARE(layer.m_StepCount, 0);
}

void TestVegIndexData::reportRefusals()
{
    PromptRecorder prompts;
    ZNDVI empty;
    empty.ExportTSV();
    // A layer with no span count is refused before the file dialog is shown.
    QCOMPARE(prompts.texts(), QStringList{ "No data to be exported.\n" });
    QVERIFY(prompts.fileRequests.isEmpty());
    ZNDVI layer;
    // A span count of 1 is enough to reach the file dialog.
    layer.m_Grid.spanCount = 1;
    prompts.fileAnswers.enqueue(QStringLiteral("/no/such/folder/report.txt"));
    layer.ExportTSV();
    // A path that cannot be opened for writing gives its own message.
    QCOMPARE(prompts.texts().last(), QStringLiteral("Could not open the selected file for writing.\n"));
}

QTEST_MAIN(TestVegIndexData)
#include "tst_vegindexdata.moc"
