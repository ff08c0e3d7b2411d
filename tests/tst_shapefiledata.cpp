// The shapefile data object loading files written with OGR: the companion files
// found in any letter case, the attribute texts, tables longer and shorter than
// the shapes, the label field clamped, the conversion through a UTM zone 10
// ".prj" (against cs2cs) and the fall-back to the coordinate system when the
// ".prj" cannot be used, and files that are no shapefile.
#include "support/PromptRecorder.h"
#include "support/ShapeRecordText.h"
#include "support/ShapefileFixture.h"

#include "app/GAppData.h"
#include "app/ProgramGlobals.h"
#include "app/XUtility.h"
#include "layers/shapefiles/ShapePoint.h"
#include "layers/shapefiles/ShapePoly.h"
#include "layers/shapefiles/ZShapeData.h"
#include "service/CoordinateSystemRecord.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gdal_priv.h>

#include <memory>

namespace {

// A point of UTM zone 10 on NAD83 and where cs2cs puts it in the map's world Mercator:
// echo "600000 4300000" | cs2cs -f %.4f EPSG:26910 ESRI:54004
const double UtmX = 600000.0;
const double UtmY = 4300000.0;
const double MercatorX = -13564025.2971;
const double MercatorY = 4672423.6541;

// Writes the bytes to a new file at the path. If the file cannot be opened, QVERIFY records the
// failure and returns from this helper only, so the calling test goes on and fails at its own
// later checks.
void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

// Runs the shapefile loader against files built at run time, each written through GDAL with the
// fixture helper. It then checks what ends up in the data object's public fields.
class TestShapefileData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void attributeTexts();
    void tableLongerOrShorterThanShapes_data();
    void tableLongerOrShorterThanShapes();
    void labelFieldClamped_data();
    void labelFieldClamped();
    void companionsInAnyCase();
    void notShapefiles_data();
    void notShapefiles();
    void wrongExtension_data();
    void wrongExtension();
    void projection_data();
    void projection();
    void attributeValueOutOfRange();
    void symbolImages();

private:
    // Files made here sit in the one temporary folder kept for the whole run, so names used
    // through this helper must differ between tests. Tests that rename or replace companion files
    // make their own QTemporaryDir instead.
    QString fixturePath(const QString& name) const { return m_Folder.filePath(name); }

    // Created in initTestCase and reset in cleanupTestCase, so it exists for every test slot in
    // between.
    std::unique_ptr<GAppData> m_App;
    QTemporaryDir m_Folder;
};

// GDAL drivers must be registered before any fixture is written, and the world Mercator reference
// must be set up, or no conversion in the projection tests can reach map coordinates.
void TestShapefileData::initTestCase()
{
    GDALAllRegister();
    QVERIFY(initWorldMercatorSRS());
    m_App = std::make_unique<GAppData>();
    // Coordinate system 2 as the demo defines it: UTM zone 10 North on NAD83.
    auto* utm10 = new CoordinateSystemRecord;
    utm10->CoordinateSystemId = 2;
    utm10->ProjectionID = 1;
    utm10->DatumID = 2;
    utm10->ZoneNumber = 10;
    utm10->Hemisphere = QStringLiteral("North");
    // The record is appended as a raw pointer; this test does not delete it itself.
    m_App->m_DBCoordinateSystemTable.m_CoordinateSystems.append(utm10);
    // The datum table is keyed by the ID as text, so DatumID 2 above finds "NAR-C" through the key
    // "2".
    m_App->m_DBHorizontalDatumList.m_IDToName = { { "1", "WGE" }, { "2", "NAR-C" } };
}

void TestShapefileData::cleanupTestCase()
{
    m_App.reset();
}

// Checks how each field type becomes text. Strings are trimmed, reals lose trailing zeros, 1e20
// becomes "1E+20", a null real gives "0", a date gives yyyymmdd and a null date gives "".
void TestShapefileData::attributeTexts()
{
    const QString path = fixturePath("attributes.shp");
    QVERIFY(ShapefileFixture(path, wkbPoint)
                .field("NAME", OFTString, 20)
                .field("LEVEL", OFTReal, 12, 3)
                .field("HUGE", OFTReal, 24, 0)
                .field("BLANK", OFTReal, 10, 2)
                .field("COUNT", OFTInteger, 5)
                .field("SAMPLED", OFTDate, 8)
                .feature("POINT (1 2)", { "  Main Canal  ", 12.5, 1e20, QVariant(), 42, QDate(2020, 1, 31) })
                .feature("POINT (3 4)", { "Lateral", 0.1, -3.0, 7.75, -1, QVariant() })
                .write());
    // The number cell as the table holds it.
    QFile table(fixturePath("attributes.dbf"));
    QVERIFY(table.open(QIODevice::ReadOnly));
    // The table stores the real padded to width 12 with three decimals. The shorter text "12.5"
    // checked below therefore comes from the loader and not from the file.
    QVERIFY(table.readAll().contains("      12.500"));

    ZShapeData data;
    data.m_CoordinateSystemId = 4;  // none of the application: the texts are what counts here
    QVERIFY(data.LoadFromFile(path));
    QCOMPARE(data.m_RecordCount, 2);
    QCOMPARE(data.m_FieldCount, 6);
    // The values are flat and row by row: index = record × field count + field. So record 1, field
    // 0 is 1 × 6 + 0 = 6, which is "Lateral".
    QCOMPARE(data.m_Values, (QStringList { "Main Canal", "12.5", "1E+20", "0", "42", "20200131",
                                           "Lateral", "0.1", "-3", "7.75", "-1", "" }));
    // attributeValue takes the field first and the record second: field 2 of record 0 is "1E+20".
    QCOMPARE(data.attributeValue(2, 0), QStringLiteral("1E+20"));
    QCOMPARE(data.attributeValue(0, 1), QStringLiteral("Lateral"));
}

// The values expected follow the shape count. Extra rows are dropped, and shapes without a row get
// an empty text.
void TestShapefileData::tableLongerOrShorterThanShapes_data()
{
    QTest::addColumn<int>("shapes");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("values");

    QTest::newRow("more rows than shapes: the first ones") << 2 << 3 << QStringList { "a", "b" };
    QTest::newRow("fewer rows than shapes: empty values") << 3 << 2 << QStringList { "a", "b", "" };
}

void TestShapefileData::tableLongerOrShorterThanShapes()
{
    QFETCH(int, shapes);
    QFETCH(int, rows);
    QFETCH(QStringList, values);

    QTemporaryDir folder;
    // Writes count points named "a", "b", "c" and so on, with point i at (i, i).
    const auto points = [](int count, const QString& path) {
        ShapefileFixture fixture(path, wkbPoint);
        fixture.field("NAME", OFTString, 8);
        for (int i = 0; i < count; ++i)
            fixture.feature(QStringLiteral("POINT (%1 %1)").arg(i), { QString(QChar('a' + i)) });
        return fixture.write();
    };
    QVERIFY(points(shapes, folder.filePath("layer.shp")));
    QVERIFY(points(rows, folder.filePath("table.shp")));
    // Swaps in the .dbf of the other layer so that the table and the shapes differ in length while
    // the .shp stays untouched.
    QVERIFY(QFile::remove(folder.filePath("layer.dbf")));
    QVERIFY(QFile::copy(folder.filePath("table.dbf"), folder.filePath("layer.dbf")));

    ZShapeData data;
    QVERIFY(data.LoadFromFile(folder.filePath("layer.shp")));
    QCOMPARE(data.m_RecordCount, shapes);
    QCOMPARE(data.m_Values, values);
}

void TestShapefileData::labelFieldClamped_data()
{
    QTest::addColumn<int>("labelField");
    QTest::addColumn<bool>("withTable");
    QTest::addColumn<int>("clamped");

    QTest::newRow("a field that exists stays") << 1 << true << 1;
    // Asking for field 5 of a two-field table is expected to give 1, the last field index.
    QTest::newRow("past the last field: the last one") << 5 << true << 1;
    // Without a .dbf there are no fields, and the label field is expected to become -1.
    QTest::newRow("no table") << 0 << false << -1;
}

void TestShapefileData::labelFieldClamped()
{
    QFETCH(int, labelField);
    QFETCH(bool, withTable);
    QFETCH(int, clamped);

    QTemporaryDir folder;
    const QString path = folder.filePath("labels.shp");
    QVERIFY(ShapefileFixture(path, wkbPoint)
                .field("ID", OFTInteger, 4)
                .field("NAME", OFTString, 8)
                .feature("POINT (1 1)", { 1, "one" })
                .write());
    if (!withTable)
        QVERIFY(QFile::remove(folder.filePath("labels.dbf")));
    ZShapeData data;
    data.m_LabelField = labelField;
    QVERIFY(data.LoadFromFile(path));
    QCOMPARE(data.m_LabelField, clamped);
    QCOMPARE(data.m_FieldCount, withTable ? 2 : 0);
    QCOMPARE(data.m_RecordCount, 1);

    // Loading again counts the records once.
    QVERIFY(data.LoadFromFile(path));
    QCOMPARE(data.m_RecordCount, 1);
    QCOMPARE(data.m_Values.size(), withTable ? 2 : 0);
}

// Each companion file gets its own letter case. The loader is expected to report the paths exactly
// as they exist on disk.
void TestShapefileData::companionsInAnyCase()
{
    QTemporaryDir folder;
    QVERIFY(ShapefileFixture(folder.filePath("Roads.shp"), wkbPoint)
                .field("NAME", OFTString, 8)
                .feature(QStringLiteral("POINT (%1 %2)").arg(UtmX).arg(UtmY), { "Main" })
                .projection(26910)
                .write());
    QVERIFY(QFile::rename(folder.filePath("Roads.shp"), folder.filePath("Roads.SHP")));
    QVERIFY(QFile::rename(folder.filePath("Roads.shx"), folder.filePath("Roads.SHX")));
    QVERIFY(QFile::rename(folder.filePath("Roads.dbf"), folder.filePath("roads.dbf")));
    QVERIFY(QFile::rename(folder.filePath("Roads.prj"), folder.filePath("ROADS.PRJ")));

    ZShapeData data;
    // Coordinate system 4 gives no conversion of its own, so the Mercator result can only come
    // through the .prj.
    data.m_UsePrj = 1;
    data.m_CoordinateSystemId = 4;
    QVERIFY(data.LoadFromFile(folder.filePath("Roads.SHP")));
    QCOMPARE(data.m_ShpPath, folder.filePath("Roads.SHP"));
    QCOMPARE(data.m_DbfPath, folder.filePath("roads.dbf"));
    QCOMPARE(data.m_PrjPath, folder.filePath("ROADS.PRJ"));
    QCOMPARE(data.m_Values, QStringList { "Main" });
    QVERIFY(data.m_PrjTransformation);
    const ShapePoint* point = data.m_Shapes.at(0)->point();
    QVERIFY(point);
    // The tolerance of 0.01 matches the four decimals of the cs2cs output.
    QVERIFY(qAbs(point->m_X - MercatorX) < 0.01);
    QVERIFY(qAbs(point->m_Y - MercatorY) < 0.01);
}

void TestShapefileData::notShapefiles_data()
{
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("no file") << QByteArray();
    // Repeated three times, so the text is long and the file is more than a near-empty one.
    QTest::newRow("a text") << QByteArray("Not a shapefile at all, only some text that is long enough. ").repeated(3);
}

void TestShapefileData::notShapefiles()
{
    QFETCH(QByteArray, content);

    QTemporaryDir folder;
    const QString path = folder.filePath("broken.shp");
    if (!content.isEmpty())
        writeText(path, content);
    ZShapeData data;
    // Unreadable content still makes LoadFromFile return true, unlike a wrong extension. The
    // object stays empty, and its extents keep their start values: minimums at 1e30 and maximums
    // at -1e30.
    QVERIFY(data.LoadFromFile(path));
    QVERIFY(data.m_Shapes.empty());
    QCOMPARE(data.m_RecordCount, 0);
    QCOMPARE(data.m_ShapeType, -1);
    QCOMPARE(data.m_FieldCount, 0);
    QCOMPARE((QList<double> { data.m_Extents[0], data.m_Extents[1], data.m_Extents[4], data.m_Extents[5] }),
             (QList<double> { 1e30, 1e30, -1e30, -1e30 }));
}

void TestShapefileData::wrongExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("messages");

    // An empty path fails without any prompt; only a named file with the wrong extension gets the
    // critical message.
    QTest::newRow("empty path") << QString() << QStringList();
    QTest::newRow("a .dbf") << "roads.dbf" << QStringList { "File extension of a shapefile must be shp" };
    QTest::newRow("no extension") << "roads" << QStringList { "File extension of a shapefile must be shp" };
}

void TestShapefileData::wrongExtension()
{
    QFETCH(QString, name);
    QFETCH(QStringList, messages);

    // Collects the prompts shown while it exists, so the texts and their kinds can be compared.
    PromptRecorder prompts;
    ZShapeData data;
    QVERIFY(!data.LoadFromFile(name.isEmpty() ? QString() : fixturePath(name)));
    QCOMPARE(prompts.texts(), messages);
    if (!messages.isEmpty())
        QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Critical);
}

// throughPrj means the .prj transformation made the points. converted means they reached map
// coordinates by any route.
void TestShapefileData::projection_data()
{
    QTest::addColumn<QByteArray>("prj");
    QTest::addColumn<int>("usePrj");
    QTest::addColumn<int>("coordinateSystem");
    QTest::addColumn<bool>("throughPrj");
    QTest::addColumn<bool>("converted");

    // The ".prj" names zone 11 where the coordinate system names zone 10, so the two ways differ.
    QTest::newRow("the .prj converts to the cs2cs values") << QByteArray("26910") << 1 << 4 << true << true;
    QTest::newRow("a .prj that cannot be read: the coordinate system")
        << QByteArray("PROJCS[\"broken") << 1 << 2 << false << true;
    QTest::newRow("without use of the .prj: the coordinate system") << QByteArray("26911") << 0 << 2 << false << true;
    QTest::newRow("no .prj: the coordinate system") << QByteArray() << 1 << 2 << false << true;
    QTest::newRow("no way to convert: points stay, no extent") << QByteArray() << 1 << 4 << false << false;
}

void TestShapefileData::projection()
{
    QFETCH(QByteArray, prj);
    QFETCH(int, usePrj);
    QFETCH(int, coordinateSystem);
    QFETCH(bool, throughPrj);
    QFETCH(bool, converted);

    QTemporaryDir folder;
    const QString path = folder.filePath("zone.shp");
    bool epsg = false;
    // A numeric value is an EPSG code that the fixture writes as a .prj. Other non-empty text is
    // written raw as the .prj, and an empty value leaves no .prj at all.
    const int code = prj.toInt(&epsg);
    ShapefileFixture fixture(path, wkbPolygon);
    // A 1000-unit square in UTM whose first point is (UtmX, UtmY), the corner checked below.
    fixture.feature(QStringLiteral("POLYGON ((%1 %2,%1 %3,%4 %3,%4 %2,%1 %2))")
                        .arg(UtmX).arg(UtmY).arg(UtmY + 1000).arg(UtmX + 1000));
    if (epsg)
        fixture.projection(code);
    QVERIFY(fixture.write());
    if (!epsg && !prj.isEmpty())
        writeText(folder.filePath("zone.prj"), prj);

    ZShapeData data;
    data.m_UsePrj = usePrj;
    data.m_CoordinateSystemId = coordinateSystem;
    QVERIFY(data.LoadFromFile(path));
    // A transformation is built only from a readable .prj with m_UsePrj set. The zone 11 row has
    // use switched off, so it gets none.
    QCOMPARE(bool(data.m_PrjTransformation), epsg && usePrj);
    const ShapePoly* poly = data.m_Shapes.at(0)->poly();
    QVERIFY(poly);
    const QPointF corner = poly->m_Points.at(0);

    // Expected corner. Through the .prj it is the cs2cs values. Through the coordinate system it
    // is the result of the utility's own conversion with system 2, whose 0 return means success.
    // Otherwise the UTM input is left as is.
    double x = UtmX, y = UtmY;
    if (throughPrj) {
        x = MercatorX;
        y = MercatorY;
    } else if (converted) {
        QCOMPARE(XUtility::toMapCoordinates(2, &x, &y, true), 0);
    }
    QVERIFY2(qAbs(corner.x() - x) < 0.01 && qAbs(corner.y() - y) < 0.01,
             qPrintable(QStringLiteral("%1 %2").arg(corner.x(), 0, 'f', 4).arg(corner.y(), 0, 'f', 4)));
    // Box corners are converted as well, but only the points make the extent.
    QCOMPARE(poly->m_Box[0] < -1e7, converted);
    if (converted) {
        QVERIFY(data.m_Extents[0] <= corner.x() && corner.x() - data.m_Extents[0] < 100);
        QVERIFY(data.m_Extents[1] <= corner.y() && corner.y() - data.m_Extents[1] < 100);
        // The far side lies about 1000 units from the corner before conversion, and the Mercator
        // scale at this latitude only stretches it. So the maximum extent lies more than 900 past
        // the corner.
        QVERIFY(data.m_Extents[4] > corner.x() + 900);
        QVERIFY(data.m_Extents[5] > corner.y() + 900);
        // At least 1000 × 1000 = 1e6 for the converted square.
        QVERIFY(data.m_ExtentArea > 1e6);
    } else {
        // Points that could not be converted are kept, but they do not update the extents.
        QCOMPARE((QList<double> { data.m_Extents[0], data.m_Extents[4] }), (QList<double> { 1e30, -1e30 }));
    }
}

// Checks out-of-range access on a table of two fields and three values.
void TestShapefileData::attributeValueOutOfRange()
{
    ZShapeData data;
    QCOMPARE(data.attributeValue(0, 0), QString());
    data.m_FieldCount = 2;
    data.m_Values = QStringList { "a", "b", "c" };
    // Field 0 of record 1 is index 1 × 2 + 0 = 2, which is "c".
    QCOMPARE(data.attributeValue(0, 1), QStringLiteral("c"));
    // Index 3 is past the three values, so the result is empty.
    QCOMPARE(data.attributeValue(1, 1), QString());
    // Field 2 is empty even though index 2 exists, because the field must be below m_FieldCount.
    QCOMPARE(data.attributeValue(2, 0), QString());
    QCOMPARE(data.attributeValue(-1, 0), QString());
    QCOMPARE(data.attributeValue(0, -1), QString());
}

// Each symbol from 0 to 9 must give a distinct 32×32 picture. Numbers outside that range must
// equal the picture of 8, the one at index 8 in the list.
void TestShapefileData::symbolImages()
{
    // Ten pictures for the symbols 0 to 9; 10 and any other number are the circle of 8.
    QList<QImage> images;
    for (int symbol = 0; symbol <= 9; ++symbol) {
        const QImage image = ZShapeData::symbolImage(symbol);
        QCOMPARE(image.size(), QSize(32, 32));
        QVERIFY2(!images.contains(image), qPrintable(QString::number(symbol)));
        images << image;
    }
    for (int other : { 10, -1, 11 })
        QCOMPARE(ZShapeData::symbolImage(other), images.at(8));
}

// QTEST_MAIN creates the application and runs each private slot. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestShapefileData)
#include "tst_shapefiledata.moc"
