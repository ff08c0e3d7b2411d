// The shapefile layer's project stream: a layer stored in the project written as
// "1.14" and read back with its map coordinates, fields and values, the version
// gates of older streams (point symbols before 1.12, sizes up to 1.08, uncounted
// values before 1.14, the link blocks by id and by UID), and damaged streams whose
// counts cannot fit into the bytes left.
#include "support/ShapeRecordText.h"
#include "support/ShapefileFixture.h"
#include "support/StreamBytes.h"

#include "app/GAppData.h"
#include "app/ProgramGlobals.h"
#include "layers/shapefiles/ShapePoint.h"
#include "layers/shapefiles/ShapePoly.h"
#include "layers/shapefiles/ZShapeData.h"
#include "layers/shapefiles/ZSymbolData.h"
#include "service/CoordinateSystemRecord.h"
#include "service/ShapefileData.h"

#include <QDataStream>
#include <QTemporaryDir>
#include <QtEndian>
#include <QTest>

#include <gdal_priv.h>

#include <memory>

namespace {

// What an older program wrote: the stream of a version with the parts it had,
// a stored layer of points for versions from 1.10 on.
struct LegacyShapeStream
{
    // Compared as a number, so "1.10" counts as 1.1 and passes the 1.1 gates.
    QString version;
    // Written as the third and fourth ints of the symbol block, which the reader maps by version.
    int pointSymbol = 1;
    int pointSizeIndex = 2;
    // Stored shapes are written only from 1.10 on and only when this is non-zero.
    int storeInProject = 0;
    // Written only in streams up to 1.03, whose link block names the shapefile by id.
    int shapefileId = 2;
    // Written in streams after 1.03, whose link is the server UID.
    QString serverUID;
    QList<QPointF> points;
    QStringList fields;
    QStringList values;

    // Writes the fields in the order an older ZShapeData wrote them; each version check adds the
    // data of that version, so the reader's gates can be checked one by one.
    QByteArray bytes() const
    {
        const double v = version.toDouble();
        ZShapeData base;
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The stream version is the one ZObjectData uses for its own data.
        out.setVersion(ZObjectData::StreamVersion);
        // Type, name, type again and an empty string come before the version string the reader
        // gates on.
        out << QStringLiteral("Shapefile") << QStringLiteral("Old layer") << QStringLiteral("Shapefile") << QString()
            << version;
        // The ZObjectData part is written by the base class alone, without the shape data.
        base.ZObjectData::write(out);
        // The second colour is what legacyVersions expects back as m_SymbolColor2.
        out << QColor(1, 2, 3) << QColor(4, 5, 6);
        out << qint32(1) << qint32(3) << qint32(pointSymbol) << qint32(pointSizeIndex);
        if (v >= 1.05)
            out << qint32(1) << qint8(0);
        out << qint8(0) << qint8(0);
        if (v >= 1.03)
            out << qint8(0) << qint8(1);
        if (v >= 1.06)
            out << qint8(0);
        if (v >= 1.03)
            out << qint32(1) << qint32(4) << qint32(2) << qint32(3) << QColor(7, 8, 9);
        if (v >= 1.11)
            out << qint32(2);
        if (v >= 1.02)
            out << qint8(0);
        if (v >= 1.03) {
            for (int spare = 0; spare < 2; ++spare)
                out << qint32(5) << qint32(6) << qint32(7) << QColor(Qt::red);
        }
        // Streams up to 1.03 carry the link block with the shapefile id; from 1.01 it also has its
        // own version string and a second int.
        if (v <= 1.03) {
            const QString linkVersion = QStringLiteral("1.02");
            if (v >= 1.01)
                out << linkVersion;
            out << qint8(1) << qint32(shapefileId) << qint32(9);
            if (v >= 1.01)
                out << qint32(9);
            out << QStringLiteral("a") << QStringLiteral("b") << QStringLiteral("c") << qint64(123) << qint32(1)
                << qint32(2);
        } else {
            if (v >= 1.1)
                out << qint32(storeInProject);
            out << serverUID;
        }
        // From 1.07 the layer is written as 1500; older streams read back with layer 1000.
        if (v >= 1.07)
            out << qint32(1500);
        if (v >= 1.08)
            out << qint32(12);
        ZSymbolData symbology;
        symbology.write(out);
        // Each point record is number, content length 10, type 1, X and Y; each field is its name,
        // type C, length 10, no decimals and offset 1 + 10 × i, so the second field sits at 11.
        if (v >= 1.1 && storeInProject) {
            out << quint32(points.size()) << qint32(fields.size());
            for (int i = 0; i < points.size(); ++i)
                out << qint32(i + 1) << qint32(10) << qint32(1) << points.at(i).x() << points.at(i).y();
            for (int i = 0; i < fields.size(); ++i)
                out << fields.at(i) << quint8('C') << quint8(10) << quint8(0) << quint64(1 + 10 * i);
            // Only 1.14 counts the values; 1.10 to 1.13 write them without a count.
            if (v >= 1.14)
                out << quint32(values.size());
            for (const QString& value : values)
                out << value;
        }
        return bytes;
    }
};

// The ShapefileData a stream's link resolves to; serverLinks expects its path, coordinate system
// 3, layer 310, UsePrj and date back in the layer.
ShapefileData* serverFile(int id, const QString& uid, const QString& name)
{
    auto* file = new ShapefileData;
    file->ShapefileId = id;
    file->UID = uid;
    file->StoredFilename = name;
    file->Path = QStringLiteral("Shapefiles/") + name;
    file->CoordinateSystemId = 3;
    file->Layer = 310;
    file->UsePrj = 1;
    file->FileDateTime = QDateTime(QDate(2019, 1, 2), QTime(3, 4, 5));
    return file;
}

// Each field reads as name, type letter, length.decimals and "@" offset, e.g. "AREA N 12.3 @17".
QStringList fieldTexts(const ZShapeData& data)
{
    QStringList texts;
    for (const DbfField& field : data.m_Fields) {
        texts << QStringLiteral("%1 %2 %3.%4 @%5")
                     .arg(field.m_Name, QString(QLatin1Char(field.m_Type)))
                     .arg(field.m_Length)
                     .arg(field.m_DecimalCount)
                     .arg(field.m_Offset);
    }
    return texts;
}

} // namespace

class TestShapefileStream : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void storedLayerRoundTrip_data();
    void storedLayerRoundTrip();
    void settingsRoundTrip();
    void legacyVersions_data();
    void legacyVersions();
    void storedShapesOfOlderStreams_data();
    void storedShapesOfOlderStreams();
    void serverLinks_data();
    void serverLinks();
    void damagedStreams_data();
    void damagedStreams();

private:
    // Holds the two service files links are looked up in: id 2 with UID 4EAD6A5C named canals, and
    // id 3 named sites.
    std::unique_ptr<GAppData> m_App;
    QTemporaryDir m_Folder;
};

void TestShapefileStream::initTestCase()
{
    // Drivers are registered and the world Mercator reference is set up before any shapefile is
    // written or loaded.
    GDALAllRegister();
    QVERIFY(initWorldMercatorSRS());
    m_App = std::make_unique<GAppData>();
    m_App->m_DBShapefileTable.m_Shapefiles << serverFile(2, "4EAD6A5C", "canals") << serverFile(3, "5FBE7B6D", "sites");
}

void TestShapefileStream::cleanupTestCase()
{
    m_App.reset();
}

void TestShapefileStream::storedLayerRoundTrip_data()
{
    QTest::addColumn<int>("geometryType");
    QTest::addColumn<QStringList>("wkts");
    QTest::addColumn<int>("kept");  // 0 the whole shape, 1 X and Y of points, 2 no geometry

    QTest::newRow("polygons with a hole and two rings")
        << int(wkbPolygon)
        << QStringList { "POLYGON ((600000 4300000,600000 4310000,610000 4310000,610000 4300000,600000 4300000),"
                         "(602000 4302000,604000 4302000,604000 4304000,602000 4304000,602000 4302000))",
                         "MULTIPOLYGON (((620000 4300000,620000 4305000,625000 4305000,625000 4300000,620000 4300000)),"
                         "((630000 4300000,630000 4305000,635000 4305000,635000 4300000,630000 4300000)))" }
        << 0;
    QTest::newRow("PolyLineZ with measures")
        << int(wkbLineStringZM) << QStringList { "LINESTRING ZM (600000 4300000 10 1,601000 4301000 20 2)" } << 0;
    // The empty string adds a second feature; a record with no shape or of Null type is expected
    // back with only its number, type and length.
    QTest::newRow("PolyLineZ without measures")
        << int(wkbLineString25D) << QStringList { "LINESTRING Z (600000 4300000 10,601000 4301000 20)", QString() }
        << 0;
    QTest::newRow("PolygonM")
        << int(wkbPolygonM)
        << QStringList { "POLYGON M ((600000 4300000 1,600000 4310000 2,610000 4300000 3,600000 4300000 1))" } << 0;
    QTest::newRow("points keep X and Y")
        << int(wkbPointZM) << QStringList { "POINT ZM (600000 4300000 5 6)", QString() } << 1;
    QTest::newRow("multipoints are saved without geometry")
        << int(wkbMultiPoint) << QStringList { "MULTIPOINT ((600000 4300000),(601000 4301000))" } << 2;
}

void TestShapefileStream::storedLayerRoundTrip()
{
    QFETCH(int, geometryType);
    QFETCH(QStringList, wkts);
    QFETCH(int, kept);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("stored.shp"));
    ShapefileFixture fixture(path, OGRwkbGeometryType(geometryType));
    // NAME is a 16-character string and AREA a 12.3 real; each feature gets "feature i" and 10.5 ×
    // i.
    fixture.field("NAME", OFTString, 16).field("AREA", OFTReal, 12, 3).projection(26910);
    for (int i = 0; i < wkts.size(); ++i)
        fixture.feature(wkts.at(i), { QStringLiteral("feature %1").arg(i), 10.5 * i });
    QVERIFY(fixture.write());

    ZShapeData saved;
    // UsePrj and store-in-project are set before loading, so the file's projection gives a
    // transformation and the shapes go into the stream.
    saved.m_UsePrj = 1;
    saved.m_StoreInProject = 1;
    saved.m_Name = QStringLiteral("Stored layer");
    QVERIFY(saved.LoadFromFile(path));
    QVERIFY(saved.m_PrjTransformation);
    ZShapeData read;
    // The layer goes through its own bytes and back; the read must succeed.
    QVERIFY(StreamBytes::read(read, StreamBytes::of(saved), true));

    QCOMPARE(read.m_Version, QStringLiteral("1.14"));
    QCOMPARE(read.m_Name, QStringLiteral("Stored layer"));
    QCOMPARE(read.m_StoreInProject, 1);
    QCOMPARE(read.m_OnServer, 0);
    QCOMPARE(read.m_UsePrj, 0);             // map coordinates are stored
    // The stored layer reads back in coordinate system 2, whatever the file's projection.
    QCOMPARE(read.m_CoordinateSystemId, 2);
    QCOMPARE(read.m_ShapeType, saved.m_ShapeType);
    QCOMPARE(read.m_RecordCount, int(wkts.size()));
    // Expected texts come from the saved records: points kept as X and Y to 12 digits, shapeless
    // records as number, type and length, and the rest as full descriptions.
    QStringList expected;
    for (const std::unique_ptr<ShapeRecord>& record : saved.m_Shapes) {
        const QString head = QStringLiteral("#%1 %2").arg(record->m_RecordNumber).arg(record->m_ShapeType);
        const QString length = QStringLiteral("len=%1").arg(record->m_ContentLength);
        if (kept == 1 && record->point()) {
            expected << QStringList { head, QString::number(record->point()->m_X, 'g', 12),
                                      QString::number(record->point()->m_Y, 'g', 12), length }.join(' ');
        } else if (kept == 2 || !record->m_Shape || record->m_ShapeType == ShapeRecord::Null) {
            expected << head + QLatin1Char(' ') + length;
        } else {
            expected << ShapeRecordText::describe(*record, true);
        }
    }
    QCOMPARE(ShapeRecordText::describeAll(read.m_Shapes, true), expected);
    // Offsets follow from the lengths: NAME at 1, AREA at 1 + 16 = 17.
    QCOMPARE(fieldTexts(read), (QStringList { "NAME C 16.0 @1", "AREA N 12.3 @17" }));
    QCOMPARE(read.m_Values, saved.m_Values);
    QCOMPARE(read.m_Values.first(), QStringLiteral("feature 0"));
    // Layers saved without geometry are not compared on extents.
    if (kept != 2) {
        for (int i : { 0, 1, 4, 5 })
            QCOMPARE(read.m_Extents[i], saved.m_Extents[i]);
        QCOMPARE(read.m_ExtentArea, saved.m_ExtentArea);
        // The fixture's X values are all positive, so an X extent below -1e7 shows the stored
        // coordinates are not the file's own.
        QVERIFY(read.m_Extents[0] < -1e7);
    }
}

void TestShapefileStream::settingsRoundTrip()
{
    ZShapeData saved;
    saved.m_Name = QStringLiteral("Canals");
    saved.m_SymbolColor = QColor(10, 20, 30);
    saved.m_SymbolColor2 = QColor(40, 50, 60);
    saved.m_ShapeType = 3;
    saved.m_LineWeight = 4;
    saved.m_PointSymbol = 9;
    saved.m_PointSizeIndex = 6;
    saved.m_IdentifyField = 2;
    saved.m_FeatureDataExpanded = false;
    saved.m_SectionExpanded[1] = false;
    saved.m_PolygonExpanded = false;
    saved.m_ShowLabels = 1;
    saved.m_LabelField = 3;
    saved.m_LabelSizeIndex = 4;
    saved.m_LabelDistanceIndex = 5;
    saved.m_LabelColor = QColor(1, 2, 3);
    saved.m_LabelDisplay = 2;
    saved.m_FillPolygon = false;
    // This UID matches the app's file with id 2, so the read links the layer to canals.
    saved.m_ServerUID = QStringLiteral("4EAD6A5C");
    saved.m_Layer = 1700;
    saved.m_SimplifyTolerance = 7;
    saved.m_Symbology->m_ShowType = 2;
    saved.m_Symbology->m_GraduateValueFieldName = QStringLiteral("AREA");

    ZShapeData read;
    QVERIFY(StreamBytes::read(read, StreamBytes::of(saved), true));
    QCOMPARE(read.m_SymbolColor, saved.m_SymbolColor);
    QCOMPARE(read.m_SymbolColor2, saved.m_SymbolColor2);
    QCOMPARE((QList<int> { read.m_ShapeType, read.m_LineWeight, read.m_PointSymbol, read.m_PointSizeIndex,
                           read.m_IdentifyField, read.m_ShowLabels, read.m_LabelField, read.m_LabelSizeIndex,
                           read.m_LabelDistanceIndex, read.m_LabelDisplay, read.m_Layer, read.m_SimplifyTolerance }),
             (QList<int> { 3, 4, 9, 6, 2, 1, 3, 4, 5, 2, 1700, 7 }));
    // Flags never set here are expected true after the read.
    QCOMPARE((QList<bool> { read.m_FeatureDataExpanded, read.m_SectionExpanded[1], read.m_PointExpanded,
                            read.m_PolylineExpanded, read.m_PolygonExpanded, read.m_LabelExpanded, read.m_FillPolygon }),
             (QList<bool> { false, false, true, true, false, true, false }));
    QCOMPARE(read.m_LabelColor, QColor(1, 2, 3));
    QCOMPARE(read.m_Symbology->m_ShowType, 2);
    QCOMPARE(read.m_Symbology->m_GraduateValueFieldName, QStringLiteral("AREA"));
    // A layer of the service: its link is taken from the project's shapefile of that UID, no shapes.
    QCOMPARE(read.m_ServerUID, QStringLiteral("4EAD6A5C"));
    QCOMPARE(read.m_OnServer, 1);
    QCOMPARE(read.m_StoredFileName, QStringLiteral("canals"));
    QVERIFY(read.m_Shapes.empty());
}

void TestShapefileStream::legacyVersions_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("storedSymbol");
    QTest::addColumn<int>("storedSize");
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("labelDisplay");
    QTest::addColumn<int>("layer");

    // Older symbols and sizes are remapped: size 2 becomes 3 up to 1.08; before 1.12 symbol 1
    // becomes 0, 5 becomes 2, 6 becomes 4 and past 6 becomes 8, while 1.03 maps 4 to 8 and 1.00
    // maps 0 to 10; label display is 1 before 1.11 and layer 1000 before 1.07.
    QTest::newRow("1.00") << "1.00" << 0 << 2 << 10 << 3 << 1 << 1000;
    QTest::newRow("1.03") << "1.03" << 4 << 2 << 8 << 3 << 1 << 1000;
    QTest::newRow("1.08: size 2 is 3") << "1.08" << 1 << 2 << 0 << 3 << 1 << 1500;
    QTest::newRow("1.09 keeps size 2") << "1.09" << 1 << 2 << 0 << 2 << 1 << 1500;
    QTest::newRow("1.11: symbol 1 is the triangle 0") << "1.11" << 1 << 2 << 0 << 2 << 2 << 1500;
    QTest::newRow("1.11: symbol 5 is 2, 6 is 4") << "1.11" << 6 << 2 << 4 << 2 << 2 << 1500;
    QTest::newRow("1.11: symbols past 6 are circles") << "1.11" << 9 << 2 << 8 << 2 << 2 << 1500;
    QTest::newRow("1.12 keeps symbol 1") << "1.12" << 1 << 2 << 1 << 2 << 2 << 1500;
    QTest::newRow("1.14") << "1.14" << 7 << 5 << 7 << 5 << 2 << 1500;
}

void TestShapefileStream::legacyVersions()
{
    QFETCH(QString, version);
    QFETCH(int, storedSymbol);
    QFETCH(int, storedSize);
    QFETCH(int, symbol);
    QFETCH(int, size);
    QFETCH(int, labelDisplay);
    QFETCH(int, layer);

    LegacyShapeStream legacy;
    legacy.version = version;
    legacy.pointSymbol = storedSymbol;
    legacy.pointSizeIndex = storedSize;
    // No app file has id 99, so streams up to 1.03 read back without a server link.
    legacy.shapefileId = 99;
    ZShapeData read;
    QVERIFY(StreamBytes::read(read, legacy.bytes(), true));
    QCOMPARE(read.m_PointSymbol, symbol);
    QCOMPARE(read.m_PointSizeIndex, size);
    QCOMPARE(read.m_LabelDisplay, labelDisplay);
    QCOMPARE(read.m_Layer, layer);
    QCOMPARE(read.m_SymbolColor2, QColor(4, 5, 6));
    QCOMPARE(read.m_OnServer, 0);
}

void TestShapefileStream::storedShapesOfOlderStreams_data()
{
    QTest::addColumn<QString>("version");

    // 1.10 and 1.13 store the values without a count, so the reader must find their number itself;
    // 1.14 counts them.
    QTest::newRow("1.10: values without a count") << "1.10";
    QTest::newRow("1.13: values without a count") << "1.13";
    QTest::newRow("1.14: counted values") << "1.14";
}

void TestShapefileStream::storedShapesOfOlderStreams()
{
    QFETCH(QString, version);

    LegacyShapeStream legacy;
    legacy.version = version;
    legacy.storeInProject = 1;
    legacy.points = { QPointF(100, 200), QPointF(-50, 400) };
    legacy.fields = QStringList { "NAME", "KIND" };
    legacy.values = QStringList { "a", "1", "b", "2" };
    ZShapeData read;
    // Set to 4 beforehand, past the two stored fields; the read leaves it at 1.
    read.m_LabelField = 4;
    QVERIFY(StreamBytes::read(read, legacy.bytes(), true));
    QCOMPARE(read.m_RecordCount, 2);
    QCOMPARE(read.m_FieldCount, 2);
    QCOMPARE(read.m_LabelField, 1);
    // Each legacy point reads back as number, type 1, X, Y and content length 10.
    QCOMPARE(ShapeRecordText::describeAll(read.m_Shapes), (QStringList { "#1 1 100 200 len=10", "#2 1 -50 400 len=10" }));
    QCOMPARE(read.m_Values, legacy.values);
    // Values run record by record: record 1, field 1 is entry 1 × 2 + 1 = 3, which is "2".
    QCOMPARE(read.attributeValue(1, 1), QStringLiteral("2"));
    // Extents 0 and 1 are the minimum X and Y and 4 and 5 the maximum: X from -50 to 100, Y from
    // 200 to 400.
    QCOMPARE((QList<double> { read.m_Extents[0], read.m_Extents[1], read.m_Extents[4], read.m_Extents[5] }),
             (QList<double> { -50, 200, 100, 400 }));
}

void TestShapefileStream::serverLinks_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("shapefileId");
    QTest::addColumn<QString>("uid");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<int>("layer");

    // A link by id 3 takes the sites file and its layer 310; an unknown id leaves no link and
    // layer 1000, as 1.03 writes no layer.
    QTest::newRow("1.03 by the shapefile id") << "1.03" << 3 << QString() << "sites" << 310;
    QTest::newRow("1.03 with an unknown id") << "1.03" << 7 << QString() << QString() << 1000;
    // From 1.14 the UID links to canals; an unknown UID leaves no link and the written layer 1500.
    QTest::newRow("1.14 by the UID") << "1.14" << 0 << "4EAD6A5C" << "canals" << 1500;
    QTest::newRow("1.14 with an unknown UID") << "1.14" << 0 << "FFFF" << QString() << 1500;
}

void TestShapefileStream::serverLinks()
{
    QFETCH(QString, version);
    QFETCH(int, shapefileId);
    QFETCH(QString, uid);
    QFETCH(QString, storedName);
    QFETCH(int, layer);

    LegacyShapeStream legacy;
    legacy.version = version;
    legacy.shapefileId = shapefileId;
    legacy.serverUID = uid;
    ZShapeData read;
    QVERIFY(StreamBytes::read(read, legacy.bytes(), true));
    QCOMPARE(read.m_OnServer, storedName.isEmpty() ? 0 : 1);
    QCOMPARE(read.m_StoredFileName, storedName);
    QCOMPARE(read.m_Layer, layer);
    if (!storedName.isEmpty()) {
        // Path, coordinate system, UsePrj and date come from the app's ShapefileData, not from the
        // stream.
        QCOMPARE(read.m_ServerPath, QStringLiteral("Shapefiles/") + storedName);
        QCOMPARE(read.m_CoordinateSystemId, 3);
        QCOMPARE(read.m_UsePrj, 1);
        QCOMPARE(read.m_FileDateTime, QDateTime(QDate(2019, 1, 2), QTime(3, 4, 5)));
    }
}

void TestShapefileStream::damagedStreams_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("shapesRead");

    QTest::newRow("shape count beyond the bytes left") << "shape count" << 0;
    QTest::newRow("value count beyond the bytes left") << "value count" << 1;
    QTest::newRow("point count beyond the bytes left") << "point count" << 0;
    QTest::newRow("a part start beyond the points") << "part start" << 0;
    QTest::newRow("a stream cut short") << "cut" << 0;
}

void TestShapefileStream::damagedStreams()
{
    QFETCH(QString, damage);
    QFETCH(int, shapesRead);

    // One stored polygon of 4 points, no fields: its counts sit at known places.
    ZShapeData saved;
    // The stream is measured without stored shapes, so the shape count of the full stream starts
    // right after these bytes.
    saved.m_StoreInProject = 0;
    const int settingsBytes = StreamBytes::of(saved).size();
    saved.m_StoreInProject = 1;
    auto record = std::make_unique<ShapeRecord>();
    record->m_RecordNumber = 1;
    record->m_ShapeType = ShapeRecord::Polygon;
    auto poly = std::make_unique<ShapePoly>();
    // With "part start" the second part starts at point 9 of only 4.
    poly->m_Parts = { 0, damage == QLatin1String("part start") ? 9 : 2 };
    poly->m_Points = { QPointF(0, 0), QPointF(0, 1), QPointF(1, 1), QPointF(0, 0) };
    record->m_Shape = std::move(poly);
    saved.m_Shapes.push_back(std::move(record));
    QByteArray bytes = StreamBytes::of(saved);

    // Writes a big-endian 32-bit value over the stream bytes, matching QDataStream's default byte
    // order.
    const auto patch = [&bytes](int offset, quint32 value) {
        qToBigEndian(value, bytes.data() + offset);
    };
    // Shape count, field count; then the record's three ints, box, part and point counts.
    const int shapeCount = settingsBytes;
    // 8 bytes of shape and field count, 12 of the record's three ints, 32 of the four box doubles
    // and 4 of the part count put the point count 56 bytes after the shape count.
    const int pointCount = shapeCount + 8 + 12 + 32 + 4;
    // The shape and value counts are set to 0x7FFFFFFF, the point count to 0x10000000; with no
    // values, the value count is the stream's last four bytes; "cut" drops 20 bytes from the end.
    if (damage == QLatin1String("shape count"))
        patch(shapeCount, 0x7FFFFFFF);
    else if (damage == QLatin1String("value count"))
        patch(bytes.size() - 4, 0x7FFFFFFF);
    else if (damage == QLatin1String("point count"))
        patch(pointCount, 0x10000000);
    else if (damage == QLatin1String("cut"))
        bytes.chop(20);

    ZShapeData read;
    QDataStream::Status status = QDataStream::Ok;
    // The read must fail with a bad status; only the value count damage leaves the one shape read,
    // and no damage leaves any values.
    QVERIFY(!StreamBytes::read(read, bytes, true, &status));
    QVERIFY(status != QDataStream::Ok);
    QCOMPARE(int(read.m_Shapes.size()), shapesRead);
    QCOMPARE(read.m_RecordCount, shapesRead);
    QVERIFY(read.m_Values.isEmpty());
}

QTEST_MAIN(TestShapefileStream)
#include "tst_shapefilestream.moc"
