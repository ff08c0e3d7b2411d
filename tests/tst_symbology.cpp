// The shapefile symbology record: its stream block written and read back, the
// blocks of versions 1.00 and 1.01 and their defaults, break texts with their
// range cut, the working copy, the colour schemes, and the rules that make
// unique values, data ranges, breaks and graduated colours from a layer's table.
#include "support/PromptRecorder.h"
#include "support/ShapeAttributeTable.h"
#include "support/StreamBytes.h"

#include "framework/colorRamp.h"
#include "layers/shapefiles/ZShapeData.h"
#include "layers/shapefiles/ZSymbolData.h"

#include <QDataStream>
#include <QTest>
#include <QtEndian>

namespace {

// A block as an older program wrote it: items 1 to 13, the data range and the
// logarithmic flag from 1.01, the single symbol's label from 1.02, then the
// entries.
QByteArray olderBlock(const QString& version, const QStringList& breaks)
{
    // A version text that is no number, such as "new", converts to 0.0 here, so neither optional
    // part below is written and the block has the 1.00 layout.
    const double v = version.toDouble();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The block must use the same stream version that ZSymbolData reads with, or QDataStream may
    // encode the texts and colours differently.
    out.setVersion(ZObjectData::StreamVersion);
    // The fourth item is the unique count (1, matching the single "north" entry) and the sixth is
    // the class count (one per break text); 2.5 and 40.0 are the range that olderBlocks expects in
    // m_RangeMin and m_RangeMax.
    out << version << qint32(2) << qint32(1) << quint32(1) << qint32(3) << quint32(breaks.size()) << qint32(1)
        << qint32(0) << qint32(22) << QStringLiteral("AREA") << QStringLiteral("None") << 2.5 << 40.0;
    // From 1.01 on: a data range of 1.0 to 50.0 and the logarithmic flag set to 1.
    if (v >= 1.01)
        out << 1.0 << 50.0 << qint32(1);
    if (v >= 1.02)
        out << QStringLiteral("Every basin");
    out << qint32(0);
    // Each entry is a text, a colour and a visible flag, unique entries first.
    out << QStringLiteral("north") << QColor(Qt::red) << qint32(0);
    // The break texts go out as given; olderBlocks shows the reader keeping "2.5" of "2.5 to 10"
    // while "to 5" and "3 TO 4" stay whole.
    for (const QString& text : breaks)
        out << text << QColor(Qt::blue) << qint32(1);
    return bytes;
}

// QColor::name() gives "#rrggbb" without alpha; upper-casing it lets the expected colours be
// written as "#B33300" and the like.
QStringList colorNames(const QVector<QColor>& colors)
{
    QStringList names;
    for (const QColor& color : colors)
        names << color.name().toUpper();
    return names;
}

} // namespace

// Data-driven tests: each *_data slot adds rows and the slot of the same name fetches the row's
// columns by name.
class TestSymbology : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAndWorkingCopy();
    void roundTrip();
    void olderBlocks_data();
    void olderBlocks();
    void damagedEntryCount();
    void schemeColours_data();
    void schemeColours();
    void uniqueValues();
    void uniqueValueLimit_data();
    void uniqueValueLimit();
    void dataRange_data();
    void dataRange();
    void breaks_data();
    void breaks();
    void graduatedColours_data();
    void graduatedColours();
};

void TestSymbology::defaultsAndWorkingCopy()
{
    ZSymbolData record;
    // A fresh record starts as version 1.00, with a visible single symbol labelled "All Objects"
    // and no unique values.
    QCOMPARE(record.m_Version, QStringLiteral("1.00"));
    QCOMPARE(record.m_SingleSymbolLabel, QStringLiteral("All Objects"));
    QCOMPARE(record.m_SingleSymbolVisible, 1);
    QCOMPARE(record.m_UniqueValueCount, 0u);

    record.m_ShowType = 1;
    record.m_ColorRamp = 12;
    record.m_SingleSymbolVisible = 0;
    // setUniqueValues sizes m_UniqueVisible to match, which is why index 1 can be assigned on the
    // next line.
    record.setUniqueValues({ "a", "b" });
    record.m_UniqueVisible[1] = 0;
    record.m_GraduateValues = { "0", "5" };
    record.m_GraduateColors = { Qt::black, Qt::white };
    record.m_GraduateVisible = { 0, 0 };
    record.m_ClassCount = 2;
    record.m_RangeMax = 5.0;

    // The working copy keeps the classification settings but not the version or label texts, and
    // it resets every visibility flag to 1.
    const ZSymbolData copy(record);
    // The copy's version and label are empty texts, not the defaults a fresh record gets.
    QCOMPARE(copy.m_Version, QString());
    QCOMPARE(copy.m_SingleSymbolLabel, QString());
    QCOMPARE(copy.m_ShowType, 1);
    QCOMPARE(copy.m_ColorRamp, 12);
    QCOMPARE(copy.m_UniqueValues, (QVector<QString> { "a", "b" }));
    // Both flags are 1 although the original had 0 at index 1; the graduated flags and the single
    // symbol are shown again in the same way.
    QCOMPARE(copy.m_UniqueVisible, (QVector<qint32> { 1, 1 }));
    QCOMPARE(copy.m_GraduateVisible, (QVector<qint32> { 1, 1 }));
    QCOMPARE(copy.m_SingleSymbolVisible, 1);
    QCOMPARE(copy.m_RangeMax, 5.0);
}

void TestSymbology::roundTrip()
{
    ZSymbolData written;
    written.m_ShowType = 2;
    written.m_ValueField = 3;
    written.m_ColorScheme = 4;
    written.m_GraduateValueField = 2;
    written.m_NormalizationField = 1;
    written.m_ColorRamp = 22;
    written.m_GraduateValueFieldName = QStringLiteral("AREA");
    written.m_NormalizationFieldName = QStringLiteral("COUNT");
    written.m_SingleSymbolLabel = QStringLiteral("Basins");
    written.m_SingleSymbolVisible = 0;
    written.setUniqueValues({ "x", "y", "z" });
    written.m_UniqueVisible[2] = 0;
    written.m_GraduateValues = { "1", "10", "100" };
    written.m_GraduateColors = { QColor(1, 2, 3), QColor(4, 5, 6), QColor(7, 8, 9) };
    written.m_GraduateVisible = { 1, 0, 1 };
    written.m_ClassCount = 3;
    written.m_RangeMin = 1.0;
    written.m_RangeMax = 100.0;
    written.m_DataMin = 0.5;
    written.m_DataMax = 200.0;
    written.m_LogScale = 1;

    ZSymbolData read;
    QVERIFY(StreamBytes::read(read, StreamBytes::of(written), false));
    // Writing stamps the written record itself with 1.02, although it was created as 1.00.
    QCOMPARE(written.m_Version, QStringLiteral("1.02"));
    QCOMPARE(read.m_Version, QStringLiteral("1.02"));
    QCOMPARE((QList<qint32> { read.m_ShowType, read.m_ValueField, read.m_ColorScheme, read.m_GraduateValueField,
                              read.m_NormalizationField, read.m_ColorRamp, read.m_SingleSymbolVisible, read.m_LogScale }),
             (QList<qint32> { 2, 3, 4, 2, 1, 22, 0, 1 }));
    QCOMPARE(read.m_GraduateValueFieldName, QStringLiteral("AREA"));
    QCOMPARE(read.m_NormalizationFieldName, QStringLiteral("COUNT"));
    QCOMPARE(read.m_SingleSymbolLabel, QStringLiteral("Basins"));
    QCOMPARE(read.m_UniqueValueCount, 3u);
    QCOMPARE(read.m_UniqueValues, written.m_UniqueValues);
    QCOMPARE(read.m_UniqueColors, written.m_UniqueColors);
    // Unlike the working copy, the stream keeps each visibility flag, so the 0 set on "z"
    // survives.
    QCOMPARE(read.m_UniqueVisible, (QVector<qint32> { 1, 1, 0 }));
    QCOMPARE(read.m_ClassCount, 3u);
    QCOMPARE(read.m_GraduateValues, written.m_GraduateValues);
    QCOMPARE(read.m_GraduateColors, written.m_GraduateColors);
    QCOMPARE(read.m_GraduateVisible, written.m_GraduateVisible);
    QCOMPARE((QList<double> { read.m_RangeMin, read.m_RangeMax, read.m_DataMin, read.m_DataMax }),
             (QList<double> { 1.0, 100.0, 0.5, 200.0 }));
}

void TestSymbology::olderBlocks_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("breaks");
    QTest::addColumn<double>("dataMin");
    QTest::addColumn<double>("dataMax");
    QTest::addColumn<int>("logScale");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("read");

    // A 1.00 block has no data range of its own, so the data range is read as the classification
    // range 2.5 to 40; the log flag is 0 and the label is the default.
    QTest::newRow("1.00: the data range is the classification range")
        << "1.00" << QStringList { "2.5 to 10", "10" } << 2.5 << 40.0 << 0 << "All Objects"
        << QStringList { "2.5", "10" };
    QTest::newRow("1.01: a data range of its own")
        << "1.01" << QStringList { "0.5 to 1.5" } << 1.0 << 50.0 << 1 << "All Objects" << QStringList { "0.5" };
    QTest::newRow("1.02: the single symbol's label")
        << "1.02" << QStringList { "to 5", "3 TO 4" } << 1.0 << 50.0 << 1 << "Every basin"
        << QStringList { "to 5", "3 TO 4" };
    // The version is kept as the text "new" (compared on the record below), but the block is read
    // with the 1.00 layout and defaults.
    QTest::newRow("a version that is no number reads as 1.00")
        << "new" << QStringList() << 2.5 << 40.0 << 0 << "All Objects" << QStringList();
}

void TestSymbology::olderBlocks()
{
    QFETCH(QString, version);
    QFETCH(QStringList, breaks);
    QFETCH(double, dataMin);
    QFETCH(double, dataMax);
    QFETCH(int, logScale);
    QFETCH(QString, label);
    QFETCH(QStringList, read);

    ZSymbolData record;
    QVERIFY(StreamBytes::read(record, olderBlock(version, breaks), false));
    QCOMPARE(record.m_Version, version);
    // The classification range comes from the core items in every version.
    QCOMPARE(record.m_RangeMin, 2.5);
    QCOMPARE(record.m_RangeMax, 40.0);
    QCOMPARE(record.m_DataMin, dataMin);
    QCOMPARE(record.m_DataMax, dataMax);
    QCOMPARE(record.m_LogScale, logScale);
    QCOMPARE(record.m_SingleSymbolLabel, label);
    QCOMPARE(record.m_UniqueValues, QVector<QString> { "north" });
    QCOMPARE(QStringList(record.m_GraduateValues.toList()), read);
    // Each break read gets its own colour, so the two lists stay the same length.
    QCOMPARE(record.m_GraduateColors.size(), read.size());
}

void TestSymbology::damagedEntryCount()
{
    ZSymbolData written;
    written.setUniqueValues({ "a" });
    QByteArray bytes = StreamBytes::of(written);
    // The unique count is the fourth item, behind the version text (its length and four
    // UTF-16 characters) and two ints.
    const int offset = (4 + 4 * 2) + 2 * 4;
    // Reading 1 at the offset first confirms that the offset is right before the count is
    // overwritten; QDataStream writes big-endian by default.
    QCOMPARE(qFromBigEndian<quint32>(bytes.constData() + offset), 1u);
    // 0x40000000 is 1073741824 entries, far more than the bytes that follow. The read must report
    // failure and leave the record with zero counts and no values.
    qToBigEndian(quint32(0x40000000), bytes.data() + offset);
    ZSymbolData read;
    QVERIFY(!StreamBytes::read(read, bytes, false));
    QCOMPARE(read.m_UniqueValueCount, 0u);
    QVERIFY(read.m_UniqueValues.isEmpty());
    QCOMPARE(read.m_ClassCount, 0u);
}

void TestSymbology::schemeColours_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<QStringList>("colours");

    // Seventeen values for a sixteen-colour scheme show that the colours wrap around: value 16
    // takes the colour of value 0.
    QTest::newRow("Desert Sand: entry 16 repeats entry 0")
        << 0 << QStringList { "#B33300", "#B38C00", "#80B300", "#27B302", "#B30026", "#F34500", "#FF6D34", "#00B333",
                              "#B30080", "#34C5FF", "#00AEF3", "#00B38C", "#8D00B3", "#3300B3", "#0026FF", "#0080B3",
                              "#B33300" };
    QTest::newRow("Minerals") << 6 << QStringList { "#F3898B", "#7BFECD", "#B3B07B" };
    QTest::newRow("Pastels") << 5 << QStringList { "#D2D2D2", "#9DC0C0" };
}

void TestSymbology::schemeColours()
{
    QFETCH(int, scheme);
    QFETCH(QStringList, colours);

    ZSymbolData record;
    record.m_ColorScheme = scheme;
    QStringList values;
    // One distinct text per expected colour, "0" to "n-1", so the count and the colour list line
    // up.
    for (int i = 0; i < colours.size(); ++i)
        values << QString::number(i);
    record.setUniqueValues(values);
    QCOMPARE(record.m_UniqueValueCount, quint32(colours.size()));
    QCOMPARE(colorNames(record.m_UniqueColors), colours);
    QCOMPARE(record.m_UniqueVisible, QVector<qint32>(colours.size(), 1));
    // Scheme colours are fully opaque.
    QCOMPARE(record.m_UniqueColors.first().alpha(), 255);
}

void TestSymbology::uniqueValues()
{
    ZShapeData layer;
    // Each inner list is one field's column, in the order of the field names.
    ShapeAttributeTable::fill(layer, { "ID", "CLASS" },
                              { { "1", "2", "3", "4", "5", "6" }, { "2", "10", "9", "10", " 2", "2" } });
    ZSymbolData record;
    // The field index counts from 1, so 2 is CLASS; index 0 is no field and clears the list while
    // still returning true.
    QVERIFY(record.collectUniqueValues(layer, 2));
    // Texts as stored, ordered by their character codes whatever the field's type.
    QCOMPARE(record.m_UniqueValues, (QVector<QString> { " 2", "10", "2", "9" }));
    // The default scheme colours the sorted values in order, starting at the Desert Sand colours.
    QCOMPARE(colorNames(record.m_UniqueColors), (QStringList { "#B33300", "#B38C00", "#80B300", "#27B302" }));

    QVERIFY(record.collectUniqueValues(layer, 0));
    QCOMPARE(record.m_UniqueValueCount, 0u);
    QVERIFY(record.m_UniqueValues.isEmpty());
}

void TestSymbology::uniqueValueLimit_data()
{
    QTest::addColumn<int>("distinct");
    QTest::addColumn<bool>("accepted");

    // The limit is inclusive: exactly 10000 distinct texts still pass.
    QTest::newRow("10000 texts are accepted") << 10000 << true;
    QTest::newRow("10001 texts are too many") << 10001 << false;
}

void TestSymbology::uniqueValueLimit()
{
    QFETCH(int, distinct);
    QFETCH(bool, accepted);

    // Records the texts of the messages raised while it exists, so the refusal's message can be
    // checked.
    PromptRecorder prompts;
    QStringList texts;
    for (int i = 0; i < distinct; ++i)
        texts << QString::number(i);
    ZShapeData layer;
    ShapeAttributeTable::fill(layer, { "ID" }, { texts });
    ZSymbolData record;
    // A value set beforehand shows that a refused collection leaves the old list untouched, with
    // the count still 1.
    record.setUniqueValues({ "kept" });
    QCOMPARE(record.collectUniqueValues(layer, 1), accepted);
    QCOMPARE(record.m_UniqueValueCount, accepted ? quint32(distinct) : 1u);
    QCOMPARE(prompts.texts(), accepted ? QStringList()
                                       : QStringList { "The number of unique values exceeds the limitation of 10000.\n\n" });
}

void TestSymbology::dataRange_data()
{
    QTest::addColumn<QString>("valueField");
    QTest::addColumn<QString>("normalization");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");

    // Both ranges are -3 to 40; " 40 " counts as 40 despite its spaces.
    QTest::newRow("the field's range") << "AREA" << "None" << -3.0 << 40.0;
    // Each AREA value is divided by COUNT: 10/5=2, 40/0 stays 40, -3/2=-1.5 and 12/1=12, giving
    // -1.5 to 40.
    QTest::newRow("normalized; a divisor of 0 leaves the value") << "AREA" << "COUNT" << -1.5 << 40.0;
    QTest::newRow("an unknown normalization field is none") << "AREA" << "OTHER" << -3.0 << 40.0;
    // Without a value field both ranges are 0 to 0, overwriting the 99 set below.
    QTest::newRow("no value field") << "None" << "COUNT" << 0.0 << 0.0;
    QTest::newRow("an unknown value field") << "DEPTH" << "None" << 0.0 << 0.0;
}

void TestSymbology::dataRange()
{
    QFETCH(QString, valueField);
    QFETCH(QString, normalization);
    QFETCH(double, low);
    QFETCH(double, high);

    ZShapeData layer;
    ShapeAttributeTable::fill(layer, { "AREA", "COUNT" },
                              { { "10", " 40 ", "-3", "12", "x" }, { "5", "0", "2", "1", "4" } });
    ZSymbolData record;
    // Preset to 99 so the test shows that each case writes both ranges, even when the result is 0.
    record.m_RangeMin = record.m_DataMin = 99.0;
    record.computeDataRange(layer, valueField, normalization);
    QCOMPARE((QList<double> { record.m_RangeMin, record.m_RangeMax, record.m_DataMin, record.m_DataMax }),
             (QList<double> { low, high, low, high }));
}

void TestSymbology::breaks_data()
{
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<int>("logScale");
    QTest::addColumn<int>("classes");
    QTest::addColumn<QStringList>("breaks");

    // Breaks include both ends and are evenly spaced: 5 breaks over 0 to 100 step by 100/4 = 25.
    QTest::newRow("5 over 0 to 100") << 0.0 << 100.0 << 0 << 5 << QStringList { "0", "25", "50", "75", "100" };
    // Logarithmic breaks are evenly spaced in powers: 1 to 1000 in 4 gives 10^0 to 10^3.
    QTest::newRow("logarithmic 4 over 1 to 1000") << 1.0 << 1000.0 << 1 << 4 << QStringList { "1", "10", "100", "1000" };
    // With a low end of 0 the logarithm is skipped and the breaks are linear: 0, 500, 1000.
    QTest::newRow("logarithmic needs both ends above 0")
        << 0.0 << 1000.0 << 1 << 3 << QStringList { "0", "500", "1000" };
    // Breaks are written with 6 significant digits, so 1/3 becomes "0.333333" and large values
    // switch to the "1.5e+06" form.
    QTest::newRow("6 significant digits") << 0.0 << 1.0 << 0 << 4 << QStringList { "0", "0.333333", "0.666667", "1" };
    QTest::newRow("exponents") << 0.0 << 3e6 << 0 << 3 << QStringList { "0", "1.5e+06", "3e+06" };
    QTest::newRow("one break: the low end") << 5.0 << 9.0 << 0 << 1 << QStringList { "5" };
    QTest::newRow("one logarithmic break: the high end") << 5.0 << 9.0 << 1 << 1 << QStringList { "9" };
    QTest::newRow("no classes") << 5.0 << 9.0 << 0 << 0 << QStringList();
}

void TestSymbology::breaks()
{
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(int, logScale);
    QFETCH(int, classes);
    QFETCH(QStringList, breaks);

    ZShapeData layer;
    // The layer has an AREA field, so makeBreaks finds the field named below; the one row does not
    // affect the breaks, which come from the preset range.
    ShapeAttributeTable::fill(layer, { "AREA" }, { { "1" } });
    ZSymbolData record;
    record.m_RangeMin = low;
    record.m_RangeMax = high;
    record.m_LogScale = logScale;
    record.makeBreaks(layer, QStringLiteral("AREA"), classes);
    QCOMPARE(QStringList(record.m_GraduateValues.toList()), breaks);
    QCOMPARE(record.m_ClassCount, quint32(breaks.size()));
    QCOMPARE(record.m_GraduateColors.size(), breaks.size());
    // Each new break gets a colour and a visible flag of 1, and the class count follows the number
    // of breaks.
    QCOMPARE(record.m_GraduateVisible, QVector<qint32>(breaks.size(), 1));

    // Without the value field nothing changes.
    record.makeBreaks(layer, QStringLiteral("None"), 7);
    QCOMPARE(QStringList(record.m_GraduateValues.toList()), breaks);
}

void TestSymbology::graduatedColours_data()
{
    QTest::addColumn<QList<QColor>>("ramp");
    QTest::addColumn<int>("classes");
    QTest::addColumn<QStringList>("colours");

    // Class i takes the ramp colour at i/classes, so the last class never reaches white: 255*1/4 =
    // 63.75 gives 63, 127.5 gives 127 and 191.25 gives 191.
    QTest::newRow("black to white in 4: grey levels 0, 63, 127, 191")
        << QList<QColor> { Qt::black, Qt::white } << 4 << QStringList { "#000000", "#3F3F3F", "#7F7F7F", "#BFBFBF" };
    // With three stops, class 1 at position 1/2 falls exactly on the middle stop, green.
    QTest::newRow("three stops in 2") << QList<QColor> { Qt::red, Qt::green, Qt::blue } << 2
                                      << QStringList { "#FF0000", "#00FF00" };
    QTest::newRow("preset 0 in 1") << colorRamp(0) << 1 << QStringList { "#FFFF7F" };
}

void TestSymbology::graduatedColours()
{
    QFETCH(QList<QColor>, ramp);
    QFETCH(int, classes);
    QFETCH(QStringList, colours);

    ZSymbolData record;
    record.makeGraduatedColors(classes, ramp);
    QCOMPARE(colorNames(record.m_GraduateColors), colours);
    // makeGraduatedColors also sets the class count to the number of colours it made.
    QCOMPARE(record.m_ClassCount, quint32(classes));

    // An empty ramp changes nothing.
    record.makeGraduatedColors(7, QList<QColor>());
    QCOMPARE(colorNames(record.m_GraduateColors), colours);
}

// Generates main(), which runs every private slot of the test class in order.
QTEST_MAIN(TestSymbology)
#include "tst_symbology.moc"
