/*
 * Unit tests for the colour ramp table, its preview pixmap and the way ClassificationParameters
 * builds, measures and stores its class breaks. Each check fills a ClassificationParameters, calls
 * a builder (setRampClasses or setStandardClasses) and compares the resulting breaks as one text
 * line produced by breaksOf and describe. Text comparison matches break values to six significant
 * digits and keeps duplicate breaks visible. The stream tests pin the exact byte layout, show that
 * a block reads back unchanged with the reader's unstored fields left alone, and show that
 * truncated or inflated blocks leave the stream in a non-Ok state.
 */
#include "framework/ClassificationParameters.h"
#include "framework/colorRamp.h"

#include <QDataStream>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include <cfloat>
#include <memory>

namespace {
using Breaks = QList<QPair<double, QColor>>;

// Collects the breaks in the map's iteration order, so two breaks with equal values both appear,
// in the order the map holds them.
Breaks breaksOf(const ClassificationParameters& parameters)
{
    Breaks result;
    for (auto it = parameters.m_ClassColors.constBegin(); it != parameters.m_ClassColors.constEnd(); ++it)
        result << qMakePair(it.key(), it.value());
    return result;
}

QString describe(const Breaks& breaks)
{
    QStringList parts;
    for (const auto& b : breaks)
        parts << QStringLiteral("%1 %2").arg(b.first, 0, 'g', 6).arg(b.second.name());
    return parts.join(QStringLiteral(", "));
}

Breaks breaks(std::initializer_list<QPair<double, QColor>> list)
{
    // Lets a data row list expected breaks inline; the result is then passed to describe so it can
    // be compared with the real breaks.
    return Breaks(list);
}

QColor pixel(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}
} // namespace

class TestClassification : public QObject
{
    Q_OBJECT
private slots:
    void rampTable_data();
    void rampTable();
    void rampOutsideTheTable();
    void preview_data();
    void preview();
    void defaults();
    void rampClasses_data();
    void rampClasses();
    void unknownRampUsesTheDefault();
    void standardClasses_data();
    void standardClasses();
    void range();
    void storedForm();
    void storedRoundTrip();
    void damagedBlock_data();
    void damagedBlock();
};

// Pins every stop of ramps 0 to 57. Most odd rows list the previous row's stops in reverse, but
// each row is checked on its own, so exceptions are pinned as well.
void TestClassification::rampTable_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("stops");
    QTest::newRow("0") << 0 << QStringList { "#FFFF7F", "#960000" };
    QTest::newRow("1") << 1 << QStringList { "#960000", "#FFFF7F" };
    QTest::newRow("2") << 2 << QStringList { "#FEE1E1", "#FF0000", "#000000" };
    QTest::newRow("3") << 3 << QStringList { "#000000", "#FF0000", "#FEE1E1" };
    QTest::newRow("4") << 4 << QStringList { "#FEEEE1", "#FE9B4B", "#863C00" };
    QTest::newRow("5") << 5 << QStringList { "#863C00", "#FE9B4B", "#FEEEE1" };
    QTest::newRow("6") << 6 << QStringList { "#FEFAE1", "#FED700", "#867100" };
    QTest::newRow("7") << 7 << QStringList { "#867100", "#FED700", "#FEFAE1" };
    QTest::newRow("8") << 8 << QStringList { "#F6FEE1", "#CBFE4B", "#608600" };
    QTest::newRow("9") << 9 << QStringList { "#608600", "#CBFE4B", "#F6FEE1" };
    QTest::newRow("10") << 10 << QStringList { "#E6FEE6", "#00FF00", "#015400" };
    QTest::newRow("11") << 11 << QStringList { "#015400", "#00FF00", "#E6FEE6" };
    QTest::newRow("12") << 12 << QStringList { "#E1FEF5", "#4BFEC8", "#00865D" };
    QTest::newRow("13") << 13 << QStringList { "#E1FEFE", "#4BFEFE", "#009A9A" };
    QTest::newRow("14") << 14 << QStringList { "#E1E1FE", "#4B4EFE", "#000286" };
    QTest::newRow("15") << 15 << QStringList { "#000286", "#4B4EFE", "#E1E1FE" };
    QTest::newRow("16") << 16 << QStringList { "#FAD7FE", "#EAFEF9", "#5C0063" };
    QTest::newRow("17") << 17 << QStringList { "#5C0063", "#EAFEF9", "#FAD7FE" };
    QTest::newRow("18") << 18 << QStringList { "#FEE1F6", "#FE4BCE", "#860062" };
    QTest::newRow("19") << 19 << QStringList { "#860062", "#FE4BCE", "#FEE1F6" };
    QTest::newRow("20") << 20 << QStringList { "#F5F5F5", "#919191", "#000000" };
    QTest::newRow("21") << 21 << QStringList { "#000000", "#919191", "#F5F5F5" };
    QTest::newRow("22") << 22 << QStringList { "#0000FF", "#FFFFFF", "#FF0000" };
    QTest::newRow("23") << 23 << QStringList { "#FF0000", "#FFFFFF", "#0000FF" };
    QTest::newRow("24") << 24 << QStringList { "#555555", "#FFFFFF", "#FF0000" };
    QTest::newRow("25") << 25 << QStringList { "#FF0000", "#FFFFFF", "#555555" };
    QTest::newRow("26") << 26 << QStringList { "#0000FF", "#FFFFFF", "#DB6200" };
    QTest::newRow("27") << 27 << QStringList { "#DB6200", "#FFFFFF", "#0000FF" };
    QTest::newRow("28") << 28 << QStringList { "#C500DB", "#FFFFFF", "#DB6200" };
    QTest::newRow("29") << 29 << QStringList { "#DB6200", "#FFFFFF", "#C500DB" };
    QTest::newRow("30") << 30 << QStringList { "#02DC00", "#FFFFFF", "#DB0000" };
    QTest::newRow("31") << 31 << QStringList { "#DB0000", "#FFFFFF", "#02DC00" };
    QTest::newRow("32") << 32 << QStringList { "#02DC00", "#FFFFFF", "#DB6200" };
    QTest::newRow("33") << 33 << QStringList { "#DB6200", "#FFFFFF", "#02DC00" };
    QTest::newRow("34") << 34 << QStringList { "#00DBDB", "#FFFFFF", "#DB0000" };
    QTest::newRow("35") << 35 << QStringList { "#DB0000", "#FFFFFF", "#00DBDB" };
    QTest::newRow("36") << 36 << QStringList { "#00DBDB", "#FFFFFF", "#DB6200" };
    QTest::newRow("37") << 37 << QStringList { "#DB6200", "#FFFFFF", "#00DBDB" };
    QTest::newRow("38") << 38 << QStringList { "#F7FE00", "#FFAD00", "#FF0000" };
    QTest::newRow("39") << 39 << QStringList { "#FF0000", "#FFAD00", "#F7FE00" };
    QTest::newRow("40") << 40 << QStringList { "#DC0000", "#FF00FF", "#0000FF" };
    QTest::newRow("41") << 41 << QStringList { "#0000FF", "#FF00FF", "#DC0000" };
    QTest::newRow("42") << 42 << QStringList { "#00FE3A", "#00FEED", "#0000FF" };
    QTest::newRow("43") << 43 << QStringList { "#0000FF", "#00FEED", "#00FE3A" };
    QTest::newRow("44") << 44 << QStringList { "#FFFF00", "#00FF00", "#000082" };
    QTest::newRow("45") << 45 << QStringList { "#000082", "#00FF00", "#FFFF00" };
    QTest::newRow("46") << 46 << QStringList { "#D2FEDA", "#9DFEE1", "#00FFFF", "#7EBFFE", "#419ADB", "#0000FF", "#0D0082" };
    QTest::newRow("47") << 47 << QStringList { "#0D0082", "#0000FF", "#419ADB", "#7EBFFE", "#00FFFF", "#9DFEE1", "#D2FEDA" };
    QTest::newRow("48") << 48 << QStringList { "#CD853F", "#FFFF00", "#00CD66", "#008B00", "#1F4791" };
    QTest::newRow("49") << 49 << QStringList { "#1F4791", "#008B00", "#00CD66", "#FFFF00", "#CD853F" };
    QTest::newRow("50") << 50 << QStringList { "#FFFFFF", "#0000FF", "#00FEB1", "#FFFF00", "#B30000" };
    QTest::newRow("51") << 51 << QStringList { "#B30000", "#FFFF00", "#00FEB1", "#0000FF", "#FFFFFF" };
    QTest::newRow("52") << 52 << QStringList { "#FFEC8B", "#EEC900", "#CDAD00", "#A2CD5A", "#00CD00", "#7A8A34", "#016400" };
    QTest::newRow("53") << 53 << QStringList { "#016400", "#7A8A34", "#00CD00", "#A2CD5A", "#CDAD00", "#EEC900", "#FFEC8B" };
    QTest::newRow("54") << 54 << QStringList { "#CD3333", "#EEC900", "#BCEE68", "#ABDB76", "#00CD00", "#7A8A34", "#016400" };
    QTest::newRow("55") << 55 << QStringList { "#016400", "#016400", "#7A8A34", "#00CD00", "#ABDB76", "#BCEE68", "#EEC900", "#CD3333" };
    QTest::newRow("56") << 56 << QStringList { "#0000FF", "#FF0000" };
    QTest::newRow("57") << 57 << QStringList { "#FF0000", "#0000FF" };
}

void TestClassification::rampTable()
{
    QFETCH(int, index);
    QFETCH(QStringList, stops);
    const QList<QColor> ramp = colorRamp(index);
    QStringList names;
    for (const QColor& color : ramp) {
        // name() drops alpha, so opacity is checked separately.
        QCOMPARE(color.alpha(), 255);
        // name() gives lowercase hex, while the table is uppercase.
        names << color.name().toUpper();
    }
    QCOMPARE(names, stops);
}

void TestClassification::rampOutsideTheTable()
{
    // 58 and -1 fall just outside the 0 to 57 table and must give an empty list, not a
    // neighbouring ramp.
    QVERIFY(colorRamp(58).isEmpty());
    QVERIFY(colorRamp(-1).isEmpty());
    // Ramp 55 has two equal first stops and is not ramp 54 reversed.
    QList<QColor> reversed = colorRamp(54);
    // Ramp 55 has eight stops and ramp 54 has seven, so the reversed list differs in length as
    // well as in content.
    std::reverse(reversed.begin(), reversed.end());
    QVERIFY(colorRamp(55) != reversed);
}

void TestClassification::preview_data()
{
    QTest::addColumn<int>("ramp");
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<QList<QColor>>("colors");

    // One segment spread over 100 columns: column 0 is the first stop, column 99 the last, and
    // column 1 lies one ninety-ninth of the way from red to blue.
    QTest::newRow("ramp 57, 100 wide") << 57 << 100 << QList<int> { 0, 1, 99 }
                                       << QList<QColor> { QColor(255, 0, 0), QColor(252, 0, 2), QColor(0, 0, 255) };
    // Three stops make two segments of 101 / 2 = 50 columns each. Column 49 ends the first segment
    // at red, column 50 starts the second at red, column 99 reaches the last stop, and the
    // leftover column 100 stays white.
    QTest::newRow("ramp 3, 101 wide")
        << 3 << 101 << QList<int> { 0, 49, 50, 99, 100 }
        << QList<QColor> { QColor(0, 0, 0), QColor(255, 0, 0), QColor(255, 0, 0), QColor(254, 225, 225), Qt::white };
    // With 2 / 2 = 1 column per segment, each column shows its segment's starting stop.
    QTest::newRow("one column per segment")
        << 3 << 2 << QList<int> { 0, 1 } << QList<QColor> { QColor(0, 0, 0), QColor(255, 0, 0) };
    // 1 / 2 = 0 columns per segment, so nothing is drawn and the column keeps the white fill.
    QTest::newRow("narrower than the segments") << 3 << 1 << QList<int> { 0 } << QList<QColor> { Qt::white };
}

void TestClassification::preview()
{
    QFETCH(int, ramp);
    QFETCH(int, width);
    QFETCH(QList<int>, columns);
    QFETCH(QList<QColor>, colors);
    // The returned pixmap is handed to unique_ptr, so the test deletes it.
    const std::unique_ptr<QPixmap> picture(colorRampPixmap(width, 15, colorRamp(ramp)));
    QCOMPARE(picture->size(), QSize(width, 15));
    const QImage image = picture->toImage();
    for (int i = 0; i < columns.size(); ++i) {
        // Rows 7 and 14 are sampled to show that every row below the top carries the same colour.
        QCOMPARE(pixel(image, columns[i], 7), colors[i]);
        QCOMPARE(pixel(image, columns[i], 14), colors[i]);
    }
    // The top row is never drawn.
    for (int x = 0; x < width; ++x)
        QCOMPARE(pixel(image, x, 0), QColor(Qt::white));
}

void TestClassification::defaults()
{
    const ClassificationParameters parameters;
    // Reference value -999999 is the "no reference" marker that makes setStandardClasses fall back
    // to ramp classes, as the last standardClasses row shows.
    QCOMPARE(parameters.m_Version, QStringLiteral("1.00"));
    QCOMPARE(parameters.m_ColorRamp, 57);
    QCOMPARE(parameters.m_ClassCount, 6);
    QVERIFY(parameters.m_Logarithmic);
    QVERIFY(parameters.m_ClassColors.isEmpty());
    // Six true flags, one per default class.
    QCOMPARE(parameters.m_ClassVisible, QList<bool>(QVector<bool>(6, true).toList()));
    QCOMPARE(parameters.m_SymbolSizes[0], 2.0);
    QCOMPARE(parameters.m_SymbolSizes[9], 64.0);
    QCOMPARE(parameters.m_ReferenceValue, -999999.0);
}

void TestClassification::rampClasses_data()
{
    QTest::addColumn<int>("ramp");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<bool>("logarithmic");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("visible");

    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    // Logarithmic is asked for, but the minimum is 0, so the breaks are spaced linearly: (100 - 0)
    // / (6 - 1) = 20. The first five breaks step from red to blue in quarters (255 * 3 / 4 gives
    // 191), and the last break repeats blue.
    QTest::newRow("ramp 57, 6 classes, 0 to 100 (linear: lo not positive)")
        << 57 << 6 << 0.0 << 100.0 << true
        << describe(breaks({ { 0, red }, { 20, QColor(191, 0, 63) }, { 40, QColor(127, 0, 127) },
                             { 60, QColor(63, 0, 191) }, { 80, blue }, { 100, blue } }))
        << true;
    // Logarithmic spacing splits log10 1 to log10 1000 = 3 into five steps of 0.6: 10^0.6 =
    // 3.98107, 10^1.2 = 15.8489, and so on up to 10^3 = 1000.
    QTest::newRow("logarithmic 1 to 1000")
        << 57 << 6 << 1.0 << 1000.0 << true
        << describe(breaks({ { 1, red }, { 3.98107, QColor(191, 0, 63) }, { 15.8489, QColor(127, 0, 127) },
                             { 63.0957, QColor(63, 0, 191) }, { 251.189, blue }, { 1000, blue } }))
        << true;
    // With the minimum above the maximum, the expected breaks still run from -2 up to 2, with
    // linear spacing.
    QTest::newRow("logarithmic asked with a negative maximum")
        << 57 << 3 << 2.0 << -2.0 << true << describe(breaks({ { -2, blue }, { 0, blue }, { 2, red } })) << true;
    QTest::newRow("three stops") << 22 << 4 << 0.0 << 3.0 << false
                                 << describe(breaks({ { 0, blue }, { 1, Qt::white }, { 2, red }, { 3, red } }))
                                 << true;
    QTest::newRow("two classes take the first colour")
        << 57 << 2 << 10.0 << 20.0 << false << describe(breaks({ { 10, red }, { 20, red } })) << true;
    // A single class gets one break at the maximum, not at the minimum.
    QTest::newRow("one class at the maximum")
        << 57 << 1 << 10.0 << 20.0 << false << describe(breaks({ { 20, red } })) << true;
    // Zero classes give no breaks, so describe yields the empty string.
    QTest::newRow("no classes") << 57 << 0 << 10.0 << 20.0 << false << QString() << true;
    QTest::newRow("equal ends") << 3 << 4 << 5.0 << 5.0 << true
                                << describe(breaks({ { 5, red }, { 5, red }, { 5, red }, { 5, red } })) << true;
    // DBL_MAX and -DBL_MAX are what an unset range looks like. The builder must then place every
    // break at 0 and mark every class hidden, which is the only row with visible false.
    QTest::newRow("range never set") << 57 << 3 << DBL_MAX << -DBL_MAX << true
                                     << describe(breaks({ { 0, red }, { 0, red }, { 0, red } })) << false;
}

void TestClassification::rampClasses()
{
    QFETCH(int, ramp);
    QFETCH(int, count);
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(bool, logarithmic);
    QFETCH(QString, expected);
    QFETCH(bool, visible);

    ClassificationParameters parameters;
    parameters.m_ColorRamp = ramp;
    parameters.m_ClassCount = count;
    parameters.m_MinValue = lo;
    parameters.m_MaxValue = hi;
    parameters.m_Logarithmic = logarithmic;
    // setRampClasses reads the ramp, count, range and logarithmic flag set above and rebuilds both
    // m_ClassColors and m_ClassVisible.
    parameters.setRampClasses();
    QCOMPARE(describe(breaksOf(parameters)), expected);
    // The visibility list must have exactly one flag per requested class.
    QCOMPARE(parameters.m_ClassVisible, QList<bool>(QVector<bool>(count, visible).toList()));
}

void TestClassification::unknownRampUsesTheDefault()
{
    // A ramp number from a damaged block must not leave the builder without colours.
    ClassificationParameters parameters;
    // 99 is beyond the ramp table, where colorRamp returns an empty list.
    parameters.m_ColorRamp = 99;
    parameters.m_MaxValue = 100.0;
    parameters.m_Logarithmic = false;
    parameters.setRampClasses();
    // Six classes from the default count, with the red and blue ends that ramp 57 gives.
    QCOMPARE(parameters.m_ClassColors.size(), 6);
    QCOMPARE(parameters.m_ClassColors.first(), QColor(255, 0, 0));
    QCOMPARE(parameters.m_ClassColors.last(), QColor(0, 0, 255));
}

void TestClassification::standardClasses_data()
{
    QTest::addColumn<double>("reference");
    QTest::addColumn<double>("hi");
    QTest::addColumn<QString>("expected");

    const QColor white(255, 255, 255), blue(0, 0, 255), green(0, 255, 0), yellow(255, 255, 0),
        orange(248, 156, 45), red(255, 0, 0), darkRed(128, 0, 0), black(0, 0, 0);
    // The scale starts at 0 and at half the reference, then doubles: 5, 10, 20, 40. Since 40 is
    // the first break above the maximum of 25, it is the last break.
    QTest::newRow("stops at the first break above the maximum")
        << 10.0 << 25.0
        << describe(breaks({ { 0, white }, { 5, blue }, { 10, green }, { 20, yellow }, { 40, orange } }));
    // Doubling reaches 160 without passing 500, so 500 itself is added as a final black break.
    QTest::newRow("the maximum closes the scale")
        << 10.0 << 500.0
        << describe(breaks({ { 0, white }, { 5, blue }, { 10, green }, { 20, yellow }, { 40, orange }, { 80, red },
                             { 160, darkRed }, { 500, black } }));
    // The maximum equals the doubled break 160, so no extra black break is added.
    QTest::newRow("the maximum at 16 times the reference")
        << 10.0 << 160.0
        << describe(breaks({ { 0, white }, { 5, blue }, { 10, green }, { 20, yellow }, { 40, orange }, { 80, red },
                             { 160, darkRed } }));
    // A maximum of 0 leaves only the white break at 0.
    QTest::newRow("no positive maximum") << 10.0 << 0.0 << describe(breaks({ { 0, white } }));
    // Without a reference, the result matches the ramp classes from the defaults: ramp 57, six
    // classes and linear spacing, because the minimum is 0.
    QTest::newRow("no reference: ramp classes")
        << -999999.0 << 100.0
        << describe(breaks({ { 0, red }, { 20, QColor(191, 0, 63) }, { 40, QColor(127, 0, 127) },
                             { 60, QColor(63, 0, 191) }, { 80, blue }, { 100, blue } }));
}

void TestClassification::standardClasses()
{
    QFETCH(double, reference);
    QFETCH(double, hi);
    QFETCH(QString, expected);
    ClassificationParameters parameters;
    parameters.m_ReferenceValue = reference;
    parameters.m_MaxValue = hi;
    parameters.setStandardClasses();
    QCOMPARE(describe(breaksOf(parameters)), expected);
    QCOMPARE(parameters.m_ClassVisible.size(), parameters.m_ClassColors.size());
    // Standard classes are all visible, one flag per break.
    QVERIFY(!parameters.m_ClassVisible.contains(false));
}

void TestClassification::range()
{
    ClassificationParameters parameters;
    double lowest = -1, highest = -1;
    // With no breaks, both ends are reported as 0, not left unchanged.
    parameters.getRange(lowest, highest);
    QCOMPARE(lowest, 0.0);
    QCOMPARE(highest, 0.0);
    // A single break is both the lowest and the highest value.
    parameters.m_ClassColors.insert(7.0, Qt::red);
    parameters.getRange(lowest, highest);
    QCOMPARE(lowest, 7.0);
    QCOMPARE(highest, 7.0);
    parameters.m_ClassColors.insert(-2.0, Qt::red);
    parameters.m_ClassColors.insert(30.0, Qt::red);
    parameters.getRange(lowest, highest);
    QCOMPARE(lowest, -2.0);
    QCOMPARE(highest, 30.0);
}

void TestClassification::storedForm()
{
    ClassificationParameters parameters;
    // The stored version is written as "1.00" whatever m_Version holds.
    parameters.m_Version = QStringLiteral("0.90");     // the writer always writes "1.00"
    parameters.m_MinSizeIndex = 1;
    parameters.m_MaxSizeIndex = 3;
    parameters.m_SymbolType = 5;
    parameters.m_Logarithmic = false;
    parameters.m_ColorRamp = 12;
    parameters.m_ClassCount = 4;
    parameters.m_MinValue = 0.5;
    parameters.m_MaxValue = 200.0;
    parameters.m_DefaultClassCount = 6;
    parameters.m_DefaultMinValue = 0.0;
    parameters.m_DefaultMaxValue = 10.0;
    parameters.m_ClassColors.insert(2.0, QColor(1, 2, 3));
    parameters.m_ClassColors.insert(7.0, QColor(4, 5, 6));
    // Two flags for two breaks, with one false so that the flag order shows in the bytes.
    parameters.m_ClassVisible = { true, false };

    QByteArray written;
    {
        QDataStream out(&written, QIODevice::WriteOnly);
        out << parameters;
    }
    // The breaks go from the highest value down.
    QByteArray expected;
    {
        QDataStream out(&expected, QIODevice::WriteOnly);
        // Stored order: version, the three qint32 symbol settings, the logarithmic flag, ramp,
        // count, min and max, the three defaults, the break count, value and colour pairs, then
        // the flag count and the flags. m_ReferenceValue and m_SymbolSizes are not included.
        out << QStringLiteral("1.00") << qint32(1) << qint32(3) << qint32(5) << false << qint32(12) << qint32(4)
            << 0.5 << 200.0 << qint32(6) << 0.0 << 10.0 << quint32(2) << 7.0 << QColor(4, 5, 6) << 2.0
            << QColor(1, 2, 3) << quint32(2) << true << false;
    }
    QCOMPARE(written.toHex(), expected.toHex());
}

void TestClassification::storedRoundTrip()
{
    ClassificationParameters original;
    original.m_ColorRamp = 46;
    original.m_ClassCount = 5;
    original.m_MinValue = 1.0;
    original.m_MaxValue = 1e4;
    // Logarithmic spacing from 1 to 1e4 in four steps of one decade gives 1, 10, 100, 1000 and
    // 10000. The two inserts below bring the total to seven breaks, three of them at 100, matching
    // the seven flags.
    original.setRampClasses();
    // Equal values stay separate breaks, in their order.
    original.m_ClassColors.insert(100.0, QColor(9, 9, 9));
    original.m_ClassColors.insert(100.0, QColor(8, 8, 8));
    original.m_ClassVisible = { true, false, true, true, false, true, true };
    original.m_DefaultMaxValue = 77.0;

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The trailing 4242 shows the reader consumes exactly the block and no more.
        out << original << qint32(4242);
    }
    ClassificationParameters read;
    // Clearing the version proves it is read from the stream rather than kept from construction.
    read.m_Version.clear();
    // Reference and symbol size are set to non-default values to show that reading leaves fields
    // outside the stream untouched.
    read.m_ReferenceValue = 10.0;
    read.m_SymbolSizes[3] = 99.0;
    QDataStream in(bytes);
    qint32 after = 0;
    in >> read >> after;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(after, 4242);
    QCOMPARE(read.m_Version, QStringLiteral("1.00"));
    // Comparing text keeps the three breaks at 100 and their colours in order.
    QCOMPARE(describe(breaksOf(read)), describe(breaksOf(original)));
    QCOMPARE(read.m_ClassVisible, original.m_ClassVisible);
    QCOMPARE(read.m_ColorRamp, 46);
    QCOMPARE(read.m_ClassCount, 5);
    QCOMPARE(read.m_MaxValue, 1e4);
    QCOMPARE(read.m_DefaultMaxValue, 77.0);
    // What is not stored keeps the reader's values.
    QCOMPARE(read.m_ReferenceValue, 10.0);
    QCOMPARE(read.m_SymbolSizes[3], 99.0);
}

void TestClassification::damagedBlock_data()
{
    // keep: the bytes kept, or (negative) the bytes cut off the end.
    QTest::addColumn<int>("keep");
    QTest::addColumn<bool>("hugeFlagCount");
    QTest::newRow("cut inside the settings") << 20 << false;
    QTest::newRow("cut inside the breaks") << 70 << false;
    // Chopping two bytes removes part of the one-byte bool flags at the end.
    QTest::newRow("cut inside the flags") << -2 << false;
    QTest::newRow("a flag count of two billion") << 0 << true;
}

void TestClassification::damagedBlock()
{
    QFETCH(int, keep);
    QFETCH(bool, hugeFlagCount);
    ClassificationParameters original;
    original.m_MaxValue = 10.0;
    // The defaults give six classes, so the block ends with a quint32 count of 6 followed by six
    // one-byte flags.
    original.setRampClasses();
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << original;
    }
    if (hugeFlagCount) {
        // The flag count is the last quint32 before the six flags.
        QByteArray count;
        QDataStream(&count, QIODevice::WriteOnly) << quint32(0x7FFFFFFF);
        // Reading past the end of the buffer must set a non-Ok status, because only six bytes
        // follow the count.
        bytes.replace(bytes.size() - 6 - 4, 4, count);
    } else if (keep > 0) {
        bytes.truncate(keep);
    } else {
        bytes.chop(-keep);
    }
    ClassificationParameters read;
    QDataStream in(bytes);
    in >> read;
    // Every kind of damage must be reported through the stream status.
    QVERIFY(in.status() != QDataStream::Ok);
}

// QTEST_MAIN runs each private slot, with every _data row for the slots that have one. The moc
// include is needed because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestClassification)
#include "tst_classification.moc"
