// Shapefile writers: polyline and polygon shapefiles read back with OGR, the
// projection file beside them, the save-name dialog, and the replacement of an
// old shapefile only once the new one is complete.

#include "app/GAppData.h"
#include "app/ShapefileWriter.h"
#include "app/XUtility.h"
#include "app/ZPoint2D.h"
#include "app/ZPolygon2D.h"
#include "support/PromptRecorder.h"

#include "support/TestPaths.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <gdal_priv.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <memory>

namespace {

struct DatasetCloser {
    void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};
using Dataset = std::unique_ptr<GDALDataset, DatasetCloser>;

Dataset openShapefile(const QString& path)
{
    return Dataset(static_cast<GDALDataset*>(
        GDALOpenEx(path.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr)));
}

// Creates the file with one byte of content so that it exists and is not empty.
void touch(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

// Lists only regular, non-hidden files, sorted by name, so results can be compared directly with
// sorted string lists.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// The layer's projection is the map's world Mercator on WGS 84.
void verifyMercatorProjection(OGRLayer* layer)
{
    const OGRSpatialReference* srs = layer->GetSpatialRef();
    QVERIFY2(srs, "no projection read from the .prj");
    OGRSpatialReference mercator;
    // Sets the axis mapping before parsing so the reference is built with the same axis order the
    // layer uses.
    mercator.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    // Builds the expected reference from an authority code; the comparison fails if GDAL cannot
    // resolve the code.
    QCOMPARE(mercator.SetFromUserInput("ESRI:54004"), OGRERR_NONE);
    QVERIFY(srs->IsSame(&mercator));
}

} // namespace

// Qt Test runs each private slot as a test. initTestCase runs once, and init runs before every
// test, so each test starts with a fresh temporary folder and the real program data folder.
class TestShapefileWriters : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void polylineReadBack();
    void polygonReadBack();
    void polygonWithoutParts();
    void saveNameKeepsOldFiles();
    void saveNameCancelled();
    void writerReplacesComponents_data();
    void writerReplacesComponents();
    void writerCleanUpAndProjectionName();
    void failedWriteKeepsOldShapefile_data();
    void failedWriteKeepsOldShapefile();
    void missingProjectionFile();
    void unwritableFolder();
    void textsKeepTheirCharacters_data();
    void textsKeepTheirCharacters();

private:
    // Created once in initTestCase and kept alive for the whole run.
    std::unique_ptr<GAppData> m_AppData;
    // Replaced in init, which destroys the previous QTemporaryDir and with it the previous test's
    // folder.
    std::unique_ptr<QTemporaryDir> m_Dir;
};

void TestShapefileWriters::initTestCase()
{
    // Registers the drivers. Without this, GDALOpenEx and GetDriverByName would not find the ESRI
    // Shapefile driver.
    GDALAllRegister();
    m_AppData = std::make_unique<GAppData>();
}

void TestShapefileWriters::init()
{
    // Reset before every test because missingProjectionFile points it at an empty folder. Without
    // the data folder's contents, no .prj is written.
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
    m_Dir = std::make_unique<QTemporaryDir>();
}

void TestShapefileWriters::polylineReadBack()
{
    // The layer name read back below is the file's base name, "baselines".
    const QString path = m_Dir->filePath(QStringLiteral("baselines.shp"));
    // The middle polyline is empty; it must still produce a feature, which is why three features
    // are expected.
    const QList<QList<ZPoint2D>> lines = { { { 0, 0 }, { 1000.5, -20 }, { 2000, 0 } }, {}, { { -5, 7 }, { 6, 8 } } };
    // Records any prompt raised during the write; a successful write must raise none.
    PromptRecorder prompts;
    QVERIFY(XUtility::writePolylineShapefile(lines, path));
    QVERIFY(prompts.messages.isEmpty());

    Dataset dataset = openShapefile(path);
    QVERIFY(dataset);
    QCOMPARE(dataset->GetLayerCount(), 1);
    OGRLayer* layer = dataset->GetLayer(0);
    QCOMPARE(QString::fromUtf8(layer->GetName()), QStringLiteral("baselines"));
    QCOMPARE(wkbFlatten(layer->GetGeomType()), wkbLineString);
    OGRFeatureDefn* definition = layer->GetLayerDefn();
    QCOMPARE(definition->GetFieldCount(), 1);
    QCOMPARE(QString::fromUtf8(definition->GetFieldDefn(0)->GetNameRef()), QStringLiteral("Name"));
    QCOMPARE(definition->GetFieldDefn(0)->GetType(), OFTString);
    QCOMPARE(definition->GetFieldDefn(0)->GetWidth(), 32);
    // One feature for each input line, including the empty one.
    QCOMPARE(layer->GetFeatureCount(), GIntBig(3));
    verifyMercatorProjection(layer);

    layer->ResetReading();
    for (int i = 0; i < lines.size(); ++i) {
        std::unique_ptr<OGRFeature> feature(layer->GetNextFeature());
        QVERIFY(feature);
        QCOMPARE(QString::fromUtf8(feature->GetFieldAsString("Name")), QStringLiteral("polyline"));
        const OGRGeometry* geometry = feature->GetGeometryRef();
        if (lines[i].isEmpty()) {
            // An empty input line may come back either with no geometry or with an empty geometry.
            QVERIFY(!geometry || geometry->IsEmpty());
            continue;
        }
        const OGRLineString* line = geometry->toLineString();
        QCOMPARE(line->getNumPoints(), lines[i].size());
        for (int p = 0; p < lines[i].size(); ++p) {
            // Compares the doubles exactly; the values, such as 1000.5, must survive the round
            // trip unchanged.
            QCOMPARE(line->getX(p), lines[i][p].x);
            QCOMPARE(line->getY(p), lines[i][p].y);
        }
    }
}

void TestShapefileWriters::polygonReadBack()
{
    const QString path = m_Dir->filePath(QStringLiteral("view.shp"));
    ZPolygon2D polygon;
    polygon.m_Points = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 10, 10 }, { 20, 10 }, { 20, 20 }, { 10, 20 } };
    // Part starts 0 and 3 split the seven points into rings of points 0–2 and 3–6. Each part
    // becomes its own feature, and each ring is closed by repeating its first point, giving 4 and
    // 5 points.
    polygon.m_PartStarts = { 0, 3 };
    QVERIFY(XUtility::writePolygonShapefile(polygon, path));

    Dataset dataset = openShapefile(path);
    QVERIFY(dataset);
    OGRLayer* layer = dataset->GetLayer(0);
    QCOMPARE(wkbFlatten(layer->GetGeomType()), wkbPolygon);
    QCOMPARE(layer->GetFeatureCount(), GIntBig(2));
    verifyMercatorProjection(layer);

    const QList<QList<ZPoint2D>> rings = { { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 0 } },
        { { 10, 10 }, { 20, 10 }, { 20, 20 }, { 10, 20 }, { 10, 10 } } };
    layer->ResetReading();
    for (const QList<ZPoint2D>& expected : rings) {
        std::unique_ptr<OGRFeature> feature(layer->GetNextFeature());
        QVERIFY(feature);
        QCOMPARE(QString::fromUtf8(feature->GetFieldAsString("Name")), QStringLiteral("polygon"));
        const OGRPolygon* shape = feature->GetGeometryRef()->toPolygon();
        QCOMPARE(shape->getNumInteriorRings(), 0);
        const OGRLinearRing* ring = shape->getExteriorRing();
        QCOMPARE(ring->getNumPoints(), expected.size());
        // Shapefiles store outer rings clockwise: compare in either direction.
        const bool reversed = ring->getX(1) != expected[1].x || ring->getY(1) != expected[1].y;
        for (int p = 0; p < expected.size(); ++p) {
            // Mirrors the index when the ring is reversed. With 4 points, p=1 maps to q=2. Because
            // the ring is closed, expected[0] matches both ends.
            const int q = reversed ? expected.size() - 1 - p : p;
            QCOMPARE(ring->getX(q), expected[p].x);
            QCOMPARE(ring->getY(q), expected[p].y);
        }
    }
}

void TestShapefileWriters::polygonWithoutParts()
{
    const QString path = m_Dir->filePath(QStringLiteral("empty.shp"));
    // A polygon with no points and no parts still writes a valid shapefile that has zero features.
    QVERIFY(XUtility::writePolygonShapefile(ZPolygon2D(), path));
    Dataset dataset = openShapefile(path);
    QVERIFY(dataset);
    QCOMPARE(dataset->GetLayer(0)->GetFeatureCount(), GIntBig(0));
}

void TestShapefileWriters::saveNameKeepsOldFiles()
{
    const QStringList files = { "roads.dbf", "roads.prj", "roads.shp", "roads.shx" };
    for (const QString& file : files)
        touch(m_Dir->filePath(file));

    PromptRecorder prompts;
    // Queues the path the save dialog will return.
    prompts.fileAnswers.enqueue(m_Dir->filePath(QStringLiteral("roads.shp")));
    QCOMPARE(XUtility::getShapefileSaveName(), m_Dir->filePath(QStringLiteral("roads.shp")));
    QCOMPARE(prompts.fileRequests.size(), 1);
    QCOMPARE(prompts.fileRequests[0].kind, XPromptHandler::FileKind::Save);
    QCOMPARE(prompts.fileRequests[0].caption, QStringLiteral("Save As Shapefile"));
    QCOMPARE(prompts.fileRequests[0].filter, QStringLiteral("ESRI Shapefile Files (*.shp)"));
    // The old shapefile goes only when a writer has completed the new one.
    QCOMPARE(filesIn(m_Dir->path()), files);
    // Choosing a file makes its folder the current directory. Canonical paths are compared so that
    // symbolic links in the temporary path do not matter.
    QCOMPARE(QDir::current().canonicalPath(), QDir(m_Dir->path()).canonicalPath());
}

void TestShapefileWriters::saveNameCancelled()
{
    touch(m_Dir->filePath(QStringLiteral("roads.shp")));
    PromptRecorder prompts;
    // A blank answer counts as a cancel. The second call finds the queue empty and is also a
    // cancel.
    prompts.fileAnswers.enqueue(QStringLiteral("   "));
    QCOMPARE(XUtility::getShapefileSaveName(), QString());
    QCOMPARE(XUtility::getShapefileSaveName(), QString()); // no answer: cancelled
    // Cancelling must leave the existing file in place.
    QCOMPARE(filesIn(m_Dir->path()), QStringList { "roads.shp" });
}

void TestShapefileWriters::writerReplacesComponents_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("kept");
    // Components are matched case-insensitively (".SHX"), and sidecars such as .shp.xml, .qix and
    // .cpg go too. "roads.a.shp" has a different complete base name, and "roads.txt" is not a
    // component, so both stay.
    QTest::newRow("components go, other files stay")
        << QStringList { "roads.shp", "roads.SHX", "roads.dbf", "roads.prj", "roads.shp.xml", "roads.qix", "roads.cpg",
               "roads.txt", "roads.a.shp", "other.shp" }
        << "roads.shp" << QStringList { "other.shp", "roads.a.shp", "roads.txt" };
    // The complete base name of "my.roads.shp" is "my.roads", so my.shp and my.dbf belong to a
    // different shapefile and stay.
    QTest::newRow("complete base name")
        << QStringList { "my.shp", "my.dbf", "my.roads.shp", "my.roads.dbf", "my.roads.shp.xml", "my.roads.txt" }
        << "my.roads.shp" << QStringList { "my.dbf", "my.roads.txt", "my.shp" };
    // Choosing my.shp removes my.shp.xml but not my.roads.shp.xml, whose base name differs.
    QTest::newRow("another shapefile's metadata stays")
        << QStringList { "my.shp", "my.shp.xml", "my.roads.shp", "my.roads.shp.xml" } << "my.shp"
        << QStringList { "my.roads.shp", "my.roads.shp.xml" };
}

void TestShapefileWriters::writerReplacesComponents()
{
    QFETCH(QStringList, files);
    QFETCH(QString, chosen);
    QFETCH(QStringList, kept);
    for (const QString& file : files)
        touch(m_Dir->filePath(file));

    QVERIFY(XUtility::writePolylineShapefile({ { { 0, 0 }, { 1, 1 } } }, m_Dir->filePath(chosen)));
    const QString base = QFileInfo(chosen).completeBaseName();
    QStringList expected = kept;
    // The writer leaves exactly these five files beside the kept ones. They are sorted below to
    // match the order filesIn returns.
    for (const char* suffix : { ".cpg", ".dbf", ".prj", ".shp", ".shx" })
        expected << base + QLatin1String(suffix);
    expected.sort();
    QCOMPARE(filesIn(m_Dir->path()), expected);
    Dataset dataset = openShapefile(m_Dir->filePath(chosen));
    QVERIFY(dataset);
    QCOMPARE(dataset->GetLayer(0)->GetFeatureCount(), GIntBig(1));
}

void TestShapefileWriters::writerCleanUpAndProjectionName()
{
    // The .sbn is a component and is removed; the .txt and the other shapefile stay.
    for (const char* file : { "my.roads.shp", "my.roads.sbn", "my.roads.txt", "my.shp", "my.dbf" })
        touch(m_Dir->filePath(QLatin1String(file)));
    QVERIFY(XUtility::writePolylineShapefile({ { { 0, 0 }, { 1, 1 } } }, m_Dir->filePath(QStringLiteral("my.roads.shp"))));
    QCOMPARE(filesIn(m_Dir->path()),
        (QStringList { "my.dbf", "my.roads.cpg", "my.roads.dbf", "my.roads.prj", "my.roads.shp", "my.roads.shx",
            "my.roads.txt", "my.shp" }));
    QFile prj(m_Dir->filePath(QStringLiteral("my.roads.prj")));
    QVERIFY(prj.open(QIODevice::ReadOnly));
    // The projection text begins with the World Mercator PROJCS header.
    QVERIFY(prj.readAll().startsWith("PROJCS[\"World_Mercator\""));
}

void TestShapefileWriters::failedWriteKeepsOldShapefile_data()
{
    QTest::addColumn<bool>("driverMissing");
    // Here the callback runs, writes one feature, then reports failure. In the other row, the
    // driver is missing and the callback never runs.
    QTest::newRow("failure after a feature was written") << false;
    QTest::newRow("driver not available") << true;
}

void TestShapefileWriters::failedWriteKeepsOldShapefile()
{
    QFETCH(bool, driverMissing);
    const QString path = m_Dir->filePath(QStringLiteral("roads.shp"));
    // Writes a good two-line shapefile first, then snapshots every file's bytes for the comparison
    // at the end.
    QVERIFY(XUtility::writePolylineShapefile({ { { 0, 0 }, { 1, 1 } }, { { 2, 2 }, { 3, 3 } } }, path));
    QMap<QString, QByteArray> before;
    for (const QString& file : filesIn(m_Dir->path())) {
        QFile f(m_Dir->filePath(file));
        QVERIFY(f.open(QIODevice::ReadOnly));
        before.insert(file, f.readAll());
    }

    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("ESRI Shapefile");
    QVERIFY(driver);
    // Deregisters the driver only for the write below. It is registered again before any check can
    // return early, so later tests still find it.
    if (driverMissing)
        GetGDALDriverManager()->DeregisterDriver(driver);
    PromptRecorder prompts;
    int featuresWritten = 0;
    // The callback fills the layer, and its return value decides whether the write succeeds.
    // Returning false forces a failure after a feature was already created.
    const bool written = ShapefileWriter::write(path, "roads", wkbLineString, [&](OGRLayer* layer) {
        OGRFeature* feature = OGRFeature::CreateFeature(layer->GetLayerDefn());
        OGRLineString line;
        line.addPoint(9, 9);
        line.addPoint(8, 8);
        feature->SetGeometry(&line);
        // Counts only features the layer accepted; the comparison result converts to 0 or 1.
        featuresWritten += layer->CreateFeature(feature) == OGRERR_NONE;
        OGRFeature::DestroyFeature(feature);
        return false;
    });
    if (driverMissing)
        GetGDALDriverManager()->RegisterDriver(driver);
    QVERIFY(!written);
    // A count of 0 with the driver missing shows the callback was never called.
    QCOMPARE(featuresWritten, driverMissing ? 0 : 1);
    if (driverMissing)
        QCOMPARE(prompts.texts(), QStringList { QStringLiteral("ESRI Shapefile driver not available.\n") });

    // Byte for byte the old shapefile, and no temporary file left beside it.
    QCOMPARE(filesIn(m_Dir->path()), before.keys());
    // Includes hidden files, which filesIn skips, so a hidden temporary file would also be caught.
    QCOMPARE(QDir(m_Dir->path()).entryList(QDir::Files | QDir::Hidden).size(), before.size());
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        QFile f(m_Dir->filePath(it.key()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY2(f.readAll() == it.value(), qPrintable(it.key()));
    }
}

void TestShapefileWriters::missingProjectionFile()
{
    QTemporaryDir emptyData;
    // An empty data folder has no projection file, so the writer skips the .prj but still
    // succeeds.
    XUtility::setProgramDataFolder(emptyData.path());
    QVERIFY(XUtility::writePolylineShapefile({ { { 0, 0 }, { 1, 1 } } }, m_Dir->filePath(QStringLiteral("a.shp"))));
    QCOMPARE(filesIn(m_Dir->path()), (QStringList { "a.cpg", "a.dbf", "a.shp", "a.shx" }));
}

void TestShapefileWriters::unwritableFolder()
{
    PromptRecorder prompts;
    // Silences GDAL's own error output while creation fails in the folder that does not exist.
    CPLPushErrorHandler(CPLQuietErrorHandler);
    const bool written = XUtility::writePolylineShapefile({}, m_Dir->filePath(QStringLiteral("missing/a.shp")));
    CPLPopErrorHandler();
    QVERIFY(!written);
    // The driver may defer the failure from the data source to its layer.
    QCOMPARE(prompts.messages.size(), 1);
    QVERIFY2(prompts.texts()[0] == QLatin1String("Creation of shapefile failed.\n")
            || prompts.texts()[0] == QLatin1String("Layer creation failed.\n"),
        qPrintable(prompts.texts()[0]));
    // Only one warning is expected, titled with the application name.
    QCOMPARE(prompts.messages[0].kind, XPromptHandler::MessageKind::Warning);
    QCOMPARE(prompts.messages[0].title, QStringLiteral("Quorvel Explorer"));
}

void TestShapefileWriters::textsKeepTheirCharacters_data()
{
    QTest::addColumn<QString>("text");
    // Each row holds characters outside plain ASCII; some are outside Latin-1 as well.
    QTest::newRow("okina") << QStringLiteral("Wai\u02BBanae Well");
    QTest::newRow("CJK") << QStringLiteral("\u6C34\u4E95 \u4E00\u53F7");
    QTest::newRow("euro sign") << QStringLiteral("\u20AC 5 fee");
    QTest::newRow("typographic quotes and dash") << QStringLiteral("\u201CDeep\u201D well \u2013 north");
    QTest::newRow("Latin-1") << QStringLiteral("Se\u00F1ora Creek");
}

void TestShapefileWriters::textsKeepTheirCharacters()
{
    QFETCH(QString, text);
    const QString path = m_Dir->filePath(QStringLiteral("sites.shp"));
    const bool written = ShapefileWriter::write(path, "site", wkbPoint, [&text](OGRLayer* layer) {
        // A 50-character text field created through the writer's helper before any feature is
        // added.
        const ShapefileWriter::Field field { "Name", OFTString, 50 };
        if (!ShapefileWriter::createFields(layer, &field, 1))
            return false;
        OGRFeature* feature = OGRFeature::CreateFeature(layer->GetLayerDefn());
        feature->SetField("Name", text.toUtf8().constData());
        OGRPoint point(1.0, 2.0);
        feature->SetGeometry(&point);
        return ShapefileWriter::addFeature(layer, feature);
    });
    QVERIFY(written);
    QFile cpg(m_Dir->filePath(QStringLiteral("sites.cpg")));
    QVERIFY(cpg.open(QIODevice::ReadOnly));
    // The .cpg declares UTF-8, so the DBF text is read back as UTF-8 and must equal the original
    // string.
    QCOMPARE(cpg.readAll().trimmed(), QByteArray("UTF-8"));

    Dataset dataset = openShapefile(path);
    QVERIFY(dataset);
    OGRLayer* layer = dataset->GetLayer(0);
    std::unique_ptr<OGRFeature> feature(layer->GetNextFeature());
    QVERIFY(feature);
    QCOMPARE(QString::fromUtf8(feature->GetFieldAsString("Name")), text);
}

QTEST_MAIN(TestShapefileWriters)
#include "tst_shapefilewriters.moc"
