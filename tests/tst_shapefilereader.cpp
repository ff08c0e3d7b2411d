// The shapefile reader over files written with OGR: records in file order with
// Null records kept in place (features without geometry and rows marked deleted),
// part starts, elevations and measures, content lengths, files that are no
// shapefile, the attribute table's fields and cells in their encodings, and a
// ".shp" without its index, which is never restored beside a user's file.
#include "support/ShapeRecordText.h"
#include "support/ShapefileFixture.h"

#include "layers/shapefiles/ShapeRecord.h"
#include "layers/shapefiles/ShapefileSource.h"
#include "layers/shapefiles/ShpDbfReader.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gdal_priv.h>

namespace {

// Square runs clockwise and Hole the other way inside it, so together they form one polygon with a
// hole. Each ring repeats its first point, giving five points.
const QString Square = QStringLiteral("(0 0,0 10,10 10,10 0,0 0)");
const QString Hole = QStringLiteral("(2 2,4 2,4 4,2 4,2 2)");

// The files of a case, written into the folder as "case.shp" and its parts.
bool writeReaderCase(const QString& key, const QString& folder)
{
    // Every case is written as "case", so readShapes() can open case.shp and case.dbf whatever the
    // key. An unknown key writes nothing yet returns true.
    const QString path = folder + QStringLiteral("/case.shp");
    QString error;
    bool ok = true;
    if (key == QLatin1String("header only")) {
        ok = ShapefileFixture(path, wkbPolygon).field("NAME", OFTString, 10).write(&error);
    } else if (key == QLatin1String("text file")) {
        QFile file(path);
        // 160 bytes of 'x' are longer than the 100-byte shapefile header but hold no valid file
        // code.
        ok = file.open(QIODevice::WriteOnly) && file.write(QByteArray(160, 'x')) == 160;
    } else if (key == QLatin1String("wrong file code")) {
        ok = ShapefileFixture(path, wkbPoint).feature("POINT (1 2)").write(&error);
        QFile file(path);
        // Opening without truncation overwrites only the first four bytes, writing 9995 big-endian
        // where a shapefile keeps 9994. Everything after those bytes stays valid.
        ok = ok && file.open(QIODevice::ReadWrite) && file.write(QByteArray::fromHex("0000270B")) == 4;
    } else if (key == QLatin1String("null records")) {
        // A null QString writes a feature without geometry, which becomes the middle, Null,
        // record.
        ok = ShapefileFixture(path, wkbPoint).feature("POINT (1 2)").feature(QString()).feature("POINT (5 6)")
                 .write(&error);
    } else if (key == QLatin1String("polyline z")) {
        ok = ShapefileFixture(path, wkbLineString25D).feature("LINESTRING Z (1 2 3,4 5 6)").write(&error);
    } else if (key == QLatin1String("polyline zm")) {
        ok = ShapefileFixture(path, wkbLineStringZM).feature("LINESTRING ZM (1 2 3 7,4 5 6 8)").write(&error);
    } else if (key == QLatin1String("polyline m")) {
        ok = ShapefileFixture(path, wkbLineStringM).feature("MULTILINESTRING M ((1 2 7,4 5 8),(6 6 9,7 7 9))")
                 .write(&error);
    } else if (key == QLatin1String("point z")) {
        ok = ShapefileFixture(path, wkbPoint25D).feature("POINT Z (1 2 3)").write(&error);
    } else if (key == QLatin1String("point zm")) {
        ok = ShapefileFixture(path, wkbPointZM).feature("POINT ZM (1 2 3 4)").write(&error);
    } else if (key == QLatin1String("multipoint m")) {
        ok = ShapefileFixture(path, wkbMultiPointM).feature("MULTIPOINT M ((1 2 3),(4 5 6))").write(&error);
    } else if (key == QLatin1String("multipatch")) {
        ok = ShapefileFixture(path, wkbPolyhedralSurfaceZ)
                 .feature("POLYHEDRALSURFACE Z (((0 0 0,0 1 0,1 1 0,0 0 0)),((0 0 0,1 1 0,1 0 1,0 0 0)))")
                 .write(&error);
    } else if (key == QLatin1String("rings")) {
        ok = ShapefileFixture(path, wkbPolygon)
                 .feature(QStringLiteral("POLYGON (%1,%2)").arg(Square, Hole))
                 .feature("MULTIPOLYGON (((20 0,20 5,25 5,25 0,20 0)),((30 0,30 5,35 5,35 0,30 0)))")
                 .write(&error);
    } else if (key == QLatin1String("deleted row")) {
        // Row 1, "second", is marked deleted in the table, while its shape stays in the .shp.
        ok = ShapefileFixture(path, wkbPolygon)
                 .field("NAME", OFTString, 10)
                 .feature(QStringLiteral("POLYGON (%1)").arg(Square), { "first" })
                 .feature("POLYGON ((20 0,20 5,25 5,25 0,20 0))", { "second" })
                 .feature("POLYGON ((30 0,30 5,35 5,35 0,30 0))", { "third" })
                 .deleted(1)
                 .write(&error);
    }
    // Writer errors are only printed; the returned flag alone decides the check.
    if (!error.isEmpty())
        qWarning() << error;
    return ok;
}

} // namespace

class TestShapefileReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void readShapes_data();
    void readShapes();
    void readTable();
    void textEncodings_data();
    void textEncodings();
    void missingIndex_data();
    void missingIndex();
    void tableUnderAnotherCase();
};

void TestShapefileReader::initTestCase()
{
    // OGR's shapefile driver must be registered before any fixture can be written.
    GDALAllRegister();
}

// Each record reads as its number, its shape type, its coordinates or parts, point count, box, z
// and m ranges, and len, the content length in 16-bit words.
void TestShapefileReader::readShapes_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("fileType");
    QTest::addColumn<QStringList>("records");

    // Type 5 comes from the header even though there are no records.
    QTest::newRow("header only") << "header only" << true << 5 << QStringList();
    QTest::newRow("not a shapefile") << "text file" << false << -1 << QStringList();
    QTest::newRow("file code 9995") << "wrong file code" << false << -1 << QStringList();
    // A Null record is only its 4-byte type 0, so len is 2. A point is 4 + 16 bytes, so len is 10.
    QTest::newRow("features without geometry are Null records in place")
        << "null records" << true << 1 << QStringList { "#1 1 1 2 len=10", "#2 0 len=2", "#3 1 5 6 len=10" };
    // 60 + 4 x parts + 24 x points bytes without measures, 16 + 8 x points more with them.
    QTest::newRow("PolyLineZ without M")
        << "polyline z" << true << 13 << QStringList { "#1 13 parts=0 n=2 box=1,2,4,5 z=3..6 m=none len=56" };
    // Traced: 60 + 4 + 48 = 112 bytes, or 56 words, without M. Adding 16 + 8 x 2 gives 144 bytes,
    // or 72 words.
    QTest::newRow("PolyLineZ with M")
        << "polyline zm" << true << 13 << QStringList { "#1 13 parts=0 n=2 box=1,2,4,5 z=3..6 m=7..8 len=72" };
    // PolyLineM has no z block: 44 + 8 for two part starts + 64 for four points + 16 + 32 for
    // measures is 164 bytes, or 82 words.
    QTest::newRow("PolyLineM of two parts")
        << "polyline m" << true << 23 << QStringList { "#1 23 parts=0,2 n=4 box=1,2,7,7 m=7..9 len=82" };
    // A PointZ record always carries a measure, 0 when none was given, so both rows are 36 bytes,
    // len 18.
    QTest::newRow("PointZ without M") << "point z" << true << 11 << QStringList { "#1 11 1 2 3 0 len=18" };
    QTest::newRow("PointZ with M") << "point zm" << true << 11 << QStringList { "#1 11 1 2 3 4 len=18" };
    // 40 + 32 for two points + 16 + 16 for measures is 104 bytes, or 52 words.
    QTest::newRow("MultiPointM")
        << "multipoint m" << true << 28 << QStringList { "#1 28 n=2 box=1,2,4,5 m=3..6 len=52" };
    // OGR gives the patches back as triangles: each is an outer ring.
    QTest::newRow("MultiPatch")
        << "multipatch" << true << 31 << QStringList { "#1 31 parts=0,4 types=2,2 n=8 box=0,0,1,1 z=0..1 m=none len=134" };
    // A five-point ring is 80 bytes. With 44 bytes of header and 8 of part starts, two rings make
    // 212 bytes, len 106; a single ring makes 44 + 4 + 80 = 128 bytes, len 64.
    QTest::newRow("a hole and a record of two rings")
        << "rings" << true << 5
        << QStringList { "#1 5 parts=0,5 n=10 box=0,0,10,10 len=106", "#2 5 parts=0,5 n=10 box=20,0,35,5 len=106" };
    // The deleted row keeps its place as a Null record, so record 3 stays third.
    QTest::newRow("a row marked deleted in the .dbf is a Null record")
        << "deleted row" << true << 5
        << QStringList { "#1 5 parts=0 n=5 box=0,0,10,10 len=64", "#2 0 len=2", "#3 5 parts=0 n=5 box=30,0,35,5 len=64" };
}

void TestShapefileReader::readShapes()
{
    QFETCH(QString, fixture);
    QFETCH(bool, read);
    QFETCH(int, fileType);
    QFETCH(QStringList, records);

    QTemporaryDir folder;
    QVERIFY(writeReaderCase(fixture, folder.path()));
    // The false third argument reads the files as a user's, the case missingIndex contrasts with a
    // folder of ours.
    const ShapefileSource source(folder.filePath("case.shp"), folder.filePath("case.dbf"), false);
    // Starting at -1 lets the failing rows show that no type was set.
    int type = -1;
    std::vector<std::unique_ptr<ShapeRecord>> shapes;
    QCOMPARE(ShpDbfReader::readShapes(source, &type, &shapes), read);
    QCOMPARE(type, fileType);
    QCOMPARE(ShapeRecordText::describeAll(shapes), records);
}

void TestShapefileReader::readTable()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("table.shp");
    // Row 1 gives only NAME, leaving its other cells blank; row 2 is marked deleted.
    QVERIFY(ShapefileFixture(path, wkbPoint)
                .field("NAME", OFTString, 20)
                .field("COUNT", OFTInteger, 6)
                .field("VALUE", OFTReal, 12, 3)
                .field("DAY", OFTDate, 8)
                .feature("POINT (1 2)", { "abc", 42, 12.5, QDate(2020, 1, 31) })
                .feature("POINT (3 4)", { "x" })
                .feature("POINT (5 6)", { "gone", 7, 1.25, QDate(2021, 2, 3) })
                .deleted(2)
                .write());
    const ShapefileSource source(path, folder.filePath("table.dbf"), false);
    QVector<DbfField> fields;
    QStringList cells;
    // Four rows are asked for, one more than the three written.
    QVERIFY(ShpDbfReader::readTable(source, 4, &fields, &cells));

    QStringList described;
    for (const DbfField& field : fields) {
        described << QStringLiteral("%1 %2 %3.%4 @%5")
                         .arg(field.m_Name, QString(QLatin1Char(field.m_Type)))
                         .arg(field.m_Length)
                         .arg(field.m_DecimalCount)
                         .arg(field.m_Offset);
    }
    // Offsets start at 1 because each dBASE record begins with its deletion flag byte. Each next
    // offset adds the previous length: 21, 27, 39.
    QCOMPARE(described, (QStringList { "NAME C 20.0 @1", "COUNT N 6.0 @21", "VALUE N 12.3 @27", "DAY D 8.0 @39" }));
    // Blank cells, the deleted row and a row past the end of the table are empty.
    QCOMPARE(cells, (QStringList { "abc", "42", "12.5", "20200131", "x", "", "", "", "", "", "", "", "", "", "", "" }));

    // A second call appends rather than replaces: four more fields make 8, and one row of four
    // cells makes 20.
    QVERIFY(ShpDbfReader::readTable(source, 1, &fields, &cells));
    QCOMPARE(fields.size(), 8);
    QCOMPARE(cells.size(), 20);

    const ShapefileSource missing(folder.filePath("none.shp"), folder.filePath("none.dbf"), false);
    // A missing table fails and leaves the 20 cells already read untouched.
    QVERIFY(!ShpDbfReader::readTable(missing, 1, &fields, &cells));
    QCOMPARE(cells.size(), 20);
}

void TestShapefileReader::textEncodings_data()
{
    // In the third row the fixture is given an empty encoding, which writes neither a .cpg nor a
    // code page.
    QTest::addColumn<bool>("named");
    QTest::addColumn<QString>("encoding");

    QTest::newRow("UTF-8 named in a .cpg") << true << "UTF-8";
    QTest::newRow("ISO-8859-1 by the code page of OGR") << false << QString();
    QTest::newRow("no code page: UTF-8") << true << QString("");
}

void TestShapefileReader::textEncodings()
{
    QFETCH(bool, named);
    QFETCH(QString, encoding);

    QTemporaryDir folder;
    const QString path = folder.filePath("names.shp");
    ShapefileFixture fixture(path, wkbPoint);
    fixture.field("NAME", OFTString, 20).feature("POINT (1 2)", { QStringLiteral("Grüße") });
    if (named)
        fixture.encoding(encoding);
    QVERIFY(fixture.write());
    // Byte 29 of a dBASE header holds the code page. With it 0 and the .cpg removed, the reader
    // has no hint and must fall back to UTF-8.
    if (named && encoding.isEmpty()) {
        // Neither a ".cpg" nor a code page in the table's header.
        QFile::remove(folder.filePath("names.cpg"));
        QFile table(folder.filePath("names.dbf"));
        QVERIFY(table.open(QIODevice::ReadOnly));
        QCOMPARE(table.read(30).at(29), '\0');
    }

    const ShapefileSource source(path, folder.filePath("names.dbf"), false);
    QVector<DbfField> fields;
    QStringList cells;
    QVERIFY(ShpDbfReader::readTable(source, 1, &fields, &cells));
    // The umlaut and sharp s must come back whichever way the encoding is learned.
    QCOMPARE(cells, QStringList { QStringLiteral("Grüße") });
}

void TestShapefileReader::missingIndex_data()
{
    QTest::addColumn<bool>("ownFolder");

    QTest::newRow("in a folder of ours the index is restored in place") << true;
    QTest::newRow("a user's file is read through a copy") << false;
}

void TestShapefileReader::missingIndex()
{
    QFETCH(bool, ownFolder);

    QTemporaryDir folder;
    const QString path = folder.filePath("wells.shp");
    QVERIFY(ShapefileFixture(path, wkbPoint)
                .field("NAME", OFTString, 10)
                .feature("POINT (1 2)", { "a" })
                .feature("POINT (3 4)", { "b" })
                .write());
    QVERIFY(QFile::remove(folder.filePath("wells.shx")));
    // Listing the folder now lets the user's-file row show that reading wrote nothing there.
    const QStringList before = QDir(folder.path()).entryList(QDir::Files, QDir::Name);

    int type = 0;
    std::vector<std::unique_ptr<ShapeRecord>> shapes;
    {
        // The source lives only in this block, so it is destroyed before the folder is listed and
        // the index looked for.
        const ShapefileSource source(path, folder.filePath("wells.dbf"), ownFolder);
        QVERIFY(ShpDbfReader::readShapes(source, &type, &shapes));
    }
    QCOMPARE(ShapeRecordText::describeAll(shapes), (QStringList { "#1 1 1 2 len=10", "#2 1 3 4 len=10" }));
    QCOMPARE(QFile::exists(folder.filePath("wells.shx")), ownFolder);
    if (!ownFolder)
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files, QDir::Name), before);

    // The table reads the same whether or not the index was restored.
    const ShapefileSource table(path, folder.filePath("wells.dbf"), ownFolder);
    QVector<DbfField> fields;
    QStringList cells;
    QVERIFY(ShpDbfReader::readTable(table, 2, &fields, &cells));
    QCOMPARE(cells, (QStringList { "a", "b" }));
}

void TestShapefileReader::tableUnderAnotherCase()
{
    // OGR pairs "Roads.shp" only with "Roads.dbf" or "Roads.DBF"; the table
    // found as "roads.dbf" is linked in, so its deleted row still counts.
    QTemporaryDir folder;
    QVERIFY(ShapefileFixture(folder.filePath("Roads.shp"), wkbPoint)
                .field("NAME", OFTString, 10)
                .feature("POINT (1 2)", { "a" })
                .feature("POINT (3 4)", { "b" })
                .deleted(0)
                .write());
    // After the rename, the table sits under a name OGR would not pair with Roads.shp.
    QVERIFY(QFile::rename(folder.filePath("Roads.dbf"), folder.filePath("roads.dbf")));
    const QStringList before = QDir(folder.path()).entryList(QDir::Files, QDir::Name);

    const ShapefileSource source(folder.filePath("Roads.shp"), folder.filePath("roads.dbf"), false);
    int type = 0;
    std::vector<std::unique_ptr<ShapeRecord>> shapes;
    QVERIFY(ShpDbfReader::readShapes(source, &type, &shapes));
    // Row 0 is deleted in the renamed table, so record 1 reads as Null even though its point is in
    // the .shp.
    QCOMPARE(ShapeRecordText::describeAll(shapes), (QStringList { "#1 0 len=2", "#2 1 3 4 len=10" }));
    QVector<DbfField> fields;
    QStringList cells;
    QVERIFY(ShpDbfReader::readTable(source, 2, &fields, &cells));
    QCOMPARE(cells, (QStringList { "", "b" }));
    // Linking the table in leaves no new file in the folder.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files, QDir::Name), before);
}

QTEST_GUILESS_MAIN(TestShapefileReader)
#include "tst_shapefilereader.moc"
