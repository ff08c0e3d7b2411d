// The Piper diagram options and the per-sample settings map that every
// Piper-capable data object stores with itself.

#include "charts/PiperOptions.h"
#include "charts/PiperSampleSetting.h"

#include <QDataStream>
#include <QTest>

namespace {

using SettingMap = QMap<QString, PiperSampleSetting>;

// Writes the stored items 1-22 of an options record, as every version has
// them, with the given version text and distinct values.
void writeItemsUpTo22(QDataStream& out, const QString& version)
{
    // Writes twenty-two items: a flag, the version text, two texts, two ints, four doubles, four
    // flags, two doubles, three ints and three colours. `olderVersions` expects the ints 6 and 9
    // in `m_SymbolStyle` and `m_SymbolColorRamp`, 5 and 0 in `m_MinorGridStyle` and
    // `m_SymbolSize`, and the last colour in `m_BackgroundColor`.
    out << true << version << QStringLiteral("first") << QStringLiteral("second")
        << qint32(6) << qint32(9)
        << 1.0 << 2.0 << 3.0 << 4.0
        << false << true << false << true
        << 5.0 << 16.0
        << qint32(1) << qint32(5) << qint32(0)
        << QColor(1, 2, 3) << QColor(4, 5, 6) << QColor(7, 8, 9);
}

// Items 23 to 28, which only version 1.01 and later carry: two flags, then text, frame and
// highlight outline colours, then the highlight outline width 7.
void writeItems23To28(QDataStream& out)
{
    out << true << true << QColor(10, 11, 12) << QColor(13, 14, 15) << QColor(16, 17, 18) << qint32(7);
}

// Items 29 to 32, present from version 1.02: a reserved flag, then frame line width 9 and the two
// reserved ints 21 and 22.
void writeItems29To32(QDataStream& out)
{
    out << true << qint32(9) << qint32(21) << qint32(22);
}

// Takes a non-const object because `write` stamps `m_Version` as well as serialising, as
// `roundTripIsByteIdentical` checks after the call.
QByteArray bytesOf(PiperOptions& options)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    options.write(out);
    return bytes;
}

// Serialises the whole map through its stream operator, so the entry order on the wire is whatever
// that operator chooses.
QByteArray bytesOf(const SettingMap& settings)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << settings;
    return bytes;
}

// Leaves `m_Version` at the constructor's value, so every entry built here is written as the
// current entry version.
PiperSampleSetting setting(const QColor& color, int shown, int highlighted, int kind, const QString& comment)
{
    PiperSampleSetting s;
    s.m_Color = color;
    s.m_Shown = shown;
    s.m_Highlighted = highlighted;
    s.m_SymbolKind = kind;
    s.m_Comment = comment;
    return s;
}

} // namespace

class TestPiperOptions : public QObject
{
    Q_OBJECT
private slots:
    void defaults();
    void roundTripIsByteIdentical();
    void olderVersions_data();
    void olderVersions();
    void repeatedItemsKeepTheLastCopy();
    void shortStreamFails();

    void sampleDefaults();
    void mapWrittenGreatestKeyFirst();
    void versionOneEntryGetsDefaultKind();
    void truncatedMapIsEmpty_data();
    void truncatedMapIsEmpty();
};

// A default-constructed record has no version text; only `write` supplies one.
void TestPiperOptions::defaults()
{
    const PiperOptions o;
    QVERIFY(o.m_Version.isEmpty());
    QCOMPARE(o.m_BackgroundColor, QColor(Qt::white));
    QCOMPARE(o.m_TextColor, QColor(Qt::black));
    QCOMPARE(o.m_FrameColor, QColor(Qt::black));
    QCOMPARE(o.m_FrameLineWidth, 3);
    QCOMPARE(o.m_SymbolSize, 4);                // "Large"
    QCOMPARE(o.m_SymbolStyle, 1);
    QCOMPARE(o.m_SymbolColorRamp, 1);
    QCOMPARE(o.m_ShowSampleDate, true);         // the only legend switch on
    QCOMPARE(o.m_ShowSampleID, false);
    QCOMPARE(o.m_ShowComments, false);
    QCOMPARE(o.m_ShowHighlightedOnly, false);
    QCOMPARE(o.m_MajorGridVisible, true);
    QCOMPARE(o.m_MinorGridVisible, false);
    QCOMPARE(o.m_MajorGridStyle, 3);            // dotted
    QCOMPARE(o.m_MinorGridStyle, 3);
    QCOMPARE(o.m_MajorGridColor, QColor(192, 192, 192));
    QCOMPARE(o.m_MinorGridColor, QColor(192, 192, 192));
    QCOMPARE(o.m_HighlightOutlineColor, QColor(Qt::black));
    QCOMPARE(o.m_HighlightOutlineWidth, 1);
    QCOMPARE(o.m_ReservedInt1, 1);
    QCOMPARE(o.m_ReservedInt2, 1);
}

// Sets non-default values across all three item groups so that a reader dropping or misplacing any
// item would change the rewritten bytes.
void TestPiperOptions::roundTripIsByteIdentical()
{
    PiperOptions o;
    o.m_ReservedFlag = true;
    o.m_ReservedText = QStringLiteral("kept");
    o.m_ReservedValue = 2.5;
    o.m_MinorGridVisible = true;
    o.m_ShowSampleID = true;
    o.m_SymbolStyle = 5;
    o.m_SymbolColorRamp = 12;
    o.m_MajorGridStyle = 1;
    o.m_SymbolSize = 0;
    o.m_BackgroundColor = QColor(250, 240, 230);
    o.m_ShowComments = true;
    o.m_TextColor = QColor(Qt::darkBlue);
    o.m_HighlightOutlineWidth = 10;
    o.m_FrameLineWidth = 7;
    o.m_ReservedInt2 = 8;
    o.m_ShowHighlightedOnly = true;
    o.m_ReservedFlag2 = true;
    const QByteArray bytes = bytesOf(o);
    // The version is "1.02" after writing even though the object started with an empty version.
    QCOMPARE(o.m_Version, QStringLiteral("1.02"));

    PiperOptions read;
    QDataStream in(bytes);
    read.read(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    // At end means the reader consumed exactly what the writer produced, with no item left over.
    QVERIFY(in.atEnd());
    QCOMPARE(read.m_Version, QStringLiteral("1.02"));
    QCOMPARE(read.m_TextColor, QColor(Qt::darkBlue));
    QCOMPARE(read.m_FrameLineWidth, 7);
    QCOMPARE(read.m_ReservedText, QStringLiteral("kept"));
    // Writing what was read must reproduce the input byte for byte, so every stored item, reserved
    // ones included, survives a round trip.
    QCOMPARE(bytesOf(read), bytes);
    PiperOptions defaults;
    // Defaults differ only in the reserved text, which is written twice. "kept" is 4 UTF-16 units
    // of 2 bytes, so 2 copies × 4 × 2 = 16 bytes; an empty text still costs its 4-byte length,
    // like the non-empty one.
    QCOMPARE(bytesOf(defaults).size(), bytes.size() - 2 * 2 * 4);    // the two reserved texts
}

// Any version text other than 1.01 or 1.02, whether empty, non-numeric or zero, is read as "1.00"
// with only the first group of items.
void TestPiperOptions::olderVersions_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("expectedVersion");
    QTest::addColumn<int>("groups");            // item groups present: 1 = 1-22, 2 = to 28, 3 = to 32
    QTest::newRow("1.00") << "1.00" << "1.00" << 1;
    QTest::newRow("empty text") << "" << "1.00" << 1;
    QTest::newRow("not a number") << "abc" << "1.00" << 1;
    QTest::newRow("zero") << "0.0" << "1.00" << 1;
    QTest::newRow("1.01") << "1.01" << "1.01" << 2;
    QTest::newRow("1.02") << "1.02" << "1.02" << 3;
}

void TestPiperOptions::olderVersions()
{
    QFETCH(QString, version);
    QFETCH(QString, expectedVersion);
    QFETCH(int, groups);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        writeItemsUpTo22(out, version);
        if (groups >= 2)
            writeItems23To28(out);
        if (groups >= 3)
            writeItems29To32(out);
        // A sentinel after the record shows whether the reader stopped at the right item for its
        // version.
        out << qint32(777);     // what the enclosing stream stores next
    }
    PiperOptions o;
    QDataStream in(bytes);
    o.read(in);
    QCOMPARE(o.m_Version, expectedVersion);
    QCOMPARE(o.m_ReservedFlag, true);
    QCOMPARE(o.m_SymbolStyle, 6);
    QCOMPARE(o.m_SymbolColorRamp, 9);
    QCOMPARE(o.m_MinorGridVisible, true);
    QCOMPARE(o.m_ShowSampleDate, false);
    QCOMPARE(o.m_MinorGridStyle, 5);
    QCOMPARE(o.m_SymbolSize, 0);
    QCOMPARE(o.m_BackgroundColor, QColor(7, 8, 9));

    // Items a version lacks must keep the constructor's defaults rather than take garbage or
    // values from the following bytes.
    const PiperOptions defaults;
    QCOMPARE(o.m_ShowComments, groups >= 2 ? true : defaults.m_ShowComments);
    QCOMPARE(o.m_ShowHighlightedOnly, groups >= 2 ? true : defaults.m_ShowHighlightedOnly);
    QCOMPARE(o.m_TextColor, groups >= 2 ? QColor(10, 11, 12) : defaults.m_TextColor);
    QCOMPARE(o.m_FrameColor, groups >= 2 ? QColor(13, 14, 15) : defaults.m_FrameColor);
    QCOMPARE(o.m_HighlightOutlineColor, groups >= 2 ? QColor(16, 17, 18) : defaults.m_HighlightOutlineColor);
    QCOMPARE(o.m_HighlightOutlineWidth, groups >= 2 ? 7 : defaults.m_HighlightOutlineWidth);
    QCOMPARE(o.m_ReservedFlag2, groups >= 3 ? true : defaults.m_ReservedFlag2);
    QCOMPARE(o.m_FrameLineWidth, groups >= 3 ? 9 : defaults.m_FrameLineWidth);
    QCOMPARE(o.m_ReservedInt1, groups >= 3 ? 21 : defaults.m_ReservedInt1);
    QCOMPARE(o.m_ReservedInt2, groups >= 3 ? 22 : defaults.m_ReservedInt2);

    // The reader consumed exactly the items of its version.
    qint32 next = 0;
    in >> next;
    QCOMPARE(next, 777);
    QCOMPARE(in.status(), QDataStream::Ok);
}

// In a 1.00 record the two texts both land in `m_ReservedText`, and of the two trailing doubles
// 16.0 lands in `m_ReservedValue`; each later copy overwrites the earlier one.
void TestPiperOptions::repeatedItemsKeepTheLastCopy()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        writeItemsUpTo22(out, QStringLiteral("1.00"));
    }
    PiperOptions o;
    QDataStream in(bytes);
    o.read(in);
    QCOMPARE(o.m_ReservedText, QStringLiteral("second"));
    QCOMPARE(o.m_ReservedValue, 16.0);
}

// Dropping the last 3 bytes cuts into the final colour, so the stream must report reading past the
// end.
void TestPiperOptions::shortStreamFails()
{
    PiperOptions source;
    const QByteArray bytes = bytesOf(source);
    PiperOptions o;
    QDataStream in(bytes.left(bytes.size() - 3));
    o.read(in);
    QCOMPARE(in.status(), QDataStream::ReadPastEnd);
}

// Sixteen palette entries, with `Qt::blue` listed twice; a default setting's colour only has to be
// one of them.
void TestPiperOptions::sampleDefaults()
{
    const QColor palette[] = { Qt::blue, Qt::black, Qt::red, Qt::darkRed, Qt::green, Qt::darkGreen,
                               Qt::blue, Qt::darkBlue, Qt::cyan, Qt::darkCyan, Qt::magenta,
                               Qt::darkMagenta, Qt::yellow, Qt::darkYellow, Qt::gray, Qt::darkGray };
    // Fifty constructions, so that a colour chosen per instance is checked many times and not just
    // once.
    for (int i = 0; i < 50; ++i) {
        const PiperSampleSetting s;
        QCOMPARE(s.m_Version, QStringLiteral("1.01"));
        QCOMPARE(s.m_Shown, 1);
        QCOMPARE(s.m_Highlighted, 0);
        QCOMPARE(s.m_SymbolKind, 2);
        QVERIFY(s.m_Comment.isEmpty());
        QVERIFY(std::find(std::begin(palette), std::end(palette), s.m_Color) != std::end(palette));
    }
}

// Keys "10", "9" and "200" sort as strings to "10" < "200" < "9"; the writer emits them in the
// reverse order.
void TestPiperOptions::mapWrittenGreatestKeyFirst()
{
    SettingMap settings;
    settings.insert(QStringLiteral("10"), setting(Qt::red, 1, 0, 5, QStringLiteral("ten")));
    settings.insert(QStringLiteral("9"), setting(Qt::green, 0, 1, 7, QString()));
    settings.insert(QStringLiteral("200"), setting(Qt::cyan, 1, 1, 0, QStringLiteral("two hundred")));
    const QByteArray bytes = bytesOf(settings);

    QDataStream in(bytes);
    quint32 count = 0;
    in >> count;
    QCOMPARE(count, 3u);
    QStringList keys;
    for (quint32 i = 0; i < count; ++i) {
        QString key, version, comment;
        QColor color;
        qint32 shown, highlighted, kind;
        in >> key >> version >> color >> shown >> highlighted >> kind >> comment;
        QCOMPARE(version, QStringLiteral("1.01"));
        QCOMPARE(color, settings.value(key).m_Color);
        QCOMPARE(shown, settings.value(key).m_Shown);
        QCOMPARE(highlighted, settings.value(key).m_Highlighted);
        QCOMPARE(kind, settings.value(key).m_SymbolKind);
        QCOMPARE(comment, settings.value(key).m_Comment);
        keys << key;
    }
    // Reverse of the map's string order: greatest key first.
    QCOMPARE(keys, QStringList({ "9", "200", "10" }));
    QVERIFY(in.atEnd());

    // Reading back must rebuild the same keys whatever the wire order, and rewriting must give
    // identical bytes.
    SettingMap read;
    QDataStream back(bytes);
    back >> read;
    QCOMPARE(back.status(), QDataStream::Ok);
    QCOMPARE(read.keys(), settings.keys());
    for (const QString& key : settings.keys()) {
        QCOMPARE(read.value(key).m_Color, settings.value(key).m_Color);
        QCOMPARE(read.value(key).m_SymbolKind, settings.value(key).m_SymbolKind);
        QCOMPARE(read.value(key).m_Comment, settings.value(key).m_Comment);
    }
    QCOMPARE(bytesOf(read), bytes);
}

// A 1.00 entry has no kind item: key, version, colour, shown, highlighted, comment. A 1.01 entry
// adds its kind before the comment.
void TestPiperOptions::versionOneEntryGetsDefaultKind()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << quint32(2)
            << QStringLiteral("B") << QStringLiteral("1.00") << QColor(Qt::red) << qint32(0) << qint32(1)
            << QStringLiteral("old entry")
            << QStringLiteral("A") << QStringLiteral("1.01") << QColor(Qt::green) << qint32(1) << qint32(0)
            << qint32(6) << QStringLiteral("new entry");
    }
    SettingMap settings;
    QDataStream in(bytes);
    in >> settings;
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    const PiperSampleSetting old = settings.value(QStringLiteral("B"));
    // A version 1.00 entry is upgraded to "1.01" and given kind 2, the default kind, while its
    // stored fields are kept.
    QCOMPARE(old.m_Version, QStringLiteral("1.01"));
    QCOMPARE(old.m_SymbolKind, 2);
    QCOMPARE(old.m_Color, QColor(Qt::red));
    QCOMPARE(old.m_Shown, 0);
    QCOMPARE(old.m_Highlighted, 1);
    QCOMPARE(old.m_Comment, QStringLiteral("old entry"));
    // The 1.01 entry read after the old one still gets its own kind 6, so the old entry's missing
    // item did not shift the stream.
    QCOMPARE(settings.value(QStringLiteral("A")).m_SymbolKind, 6);
}

void TestPiperOptions::truncatedMapIsEmpty_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    SettingMap settings;
    settings.insert(QStringLiteral("1"), setting(Qt::red, 1, 0, 2, QStringLiteral("one")));
    settings.insert(QStringLiteral("2"), setting(Qt::blue, 1, 0, 3, QStringLiteral("two")));
    const QByteArray bytes = bytesOf(settings);
    // Cutting 2 bytes leaves the last comment short, so the stream reads past the end.
    QTest::newRow("cut in the last comment") << bytes.left(bytes.size() - 2) << int(QDataStream::ReadPastEnd);
    // A count the bytes left cannot hold is refused before any entry is read.
    QTest::newRow("count only") << bytes.left(4) << int(QDataStream::ReadCorruptData);
    QByteArray hugeCount = bytes;
    // QDataStream is big-endian by default, so a first byte of 0x7f makes the count at least
    // 0x7f000000 entries, far more than the bytes can hold.
    hugeCount[0] = char(0x7f);
    QTest::newRow("huge count") << hugeCount << int(QDataStream::ReadCorruptData);
}

void TestPiperOptions::truncatedMapIsEmpty()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    SettingMap settings;
    // A stale entry shows that a failed read clears the map and does not leave earlier contents
    // behind.
    settings.insert(QStringLiteral("stale"), PiperSampleSetting());
    QDataStream in(bytes);
    in >> settings;
    QCOMPARE(int(in.status()), status);
    QVERIFY(settings.isEmpty());
}

QTEST_GUILESS_MAIN(TestPiperOptions)
#include "tst_piperoptions.moc"
