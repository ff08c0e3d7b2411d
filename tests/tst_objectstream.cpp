// The object stream of a layer's data object: the byte layout of the base
// block, the stream header, and the older block versions a project file may
// still hold.

#include "app/ZTransformationData.h"
#include "framework/ZObjectData.h"

#include <QDataStream>
#include <QTest>

namespace {

// Every value the base block carries, set apart from the defaults so that a
// field read from the wrong place or left at its default shows.
struct Fields {
    // Kept in the braced form that defaultsAfterConstruction expects of a fresh key, so a read of
    // the wrong string would still look like a key.
    QString guid = QStringLiteral("{0a1b2c3d-1111-2222-3333-444455556666}");
    double opacity = 42.5;
    qint32 displayMode = 3;
    // The constructor fills extent i with i * 1.5 + 0.25, so each index holds its own value; index
    // 15, which readsEveryBlockVersion compares, holds 22.75.
    double extents[ZObjectData::ExtentCount];
    QDateTime stamps[ZObjectData::TimeStampCount] = {
        QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)),
        QDateTime(QDate(2002, 3, 4), QTime(5, 6, 7)),
        QDateTime(QDate(2003, 4, 5), QTime(6, 7, 8)),
    };
    QDateTime periodStart = QDateTime(QDate(2010, 1, 1), QTime(0, 0));
    QDateTime periodEnd = QDateTime(QDate(2011, 6, 30), QTime(12, 0));
    // Flags by their number 1 to 17; index 0 unused.
    bool flags[18] = {};
    QString legendText = QStringLiteral("legend text");
    QImage legendPicture;
    double legendX = 7.5, legendY = 60.25, legendWidth = 210.0, legendHeight = 90.0;
    double legendOpacity = 70.0;
    qint32 legendWidthSetting = 25;
    bool legendVisible = true, legendFlag2 = false, legendFlag3 = false;
    double coefficients[14];    // c1 .. c14
    qint32 coefficientInt = 77;

    Fields()
    {
        for (int i = 0; i < ZObjectData::ExtentCount; ++i)
            extents[i] = i * 1.5 + 0.25;
        // Coefficient i holds 100 + i, so c1 is 100.0 and c14 is 113.0; distinct values make any
        // swap in the shuffled order that block() writes show up as a byte difference.
        for (int i = 0; i < 14; ++i)
            coefficients[i] = 100.0 + i;
        // Two pixels, one opaque and one with alpha 128, so the image written inside the legend
        // block must keep alpha to compare equal.
        legendPicture = QImage(2, 1, QImage::Format_ARGB32);
        legendPicture.setPixel(0, 0, qRgba(10, 20, 30, 255));
        legendPicture.setPixel(1, 0, qRgba(200, 100, 50, 128));
    }
};

// The flag numbers in the order of the base block: eleven bytes, then,
// after the legend block, three booleans.
const int ByteFlagOrder[] = { 1, 2, 3, 4, 5, 6, 11, 7, 8, 9, 10 };
const int TailFlagOrder[] = { 16, 17, 15 };

// Maps a flag number to the member it lives in: 1 to 10 go to the named booleans, and 11 to 17 go
// to m_SectionExpanded[0] to [6]. So flag 11 is section 1, and flag 15 is m_SectionExpanded[4].
// Callers pass only 1 to 17.
bool* flagMember(ZObjectData& data, int number)
{
    switch (number) {
    case 1: return &data.m_UseLOD;
    case 2: return &data.m_Wireframe;
    case 3: return &data.m_Drawn;
    case 4: return &data.m_Flag4;
    case 5: return &data.m_Pickable;
    case 6: return &data.m_Flag6;
    case 7: return &data.m_Flag7;
    case 8: return &data.m_Flag8;
    case 9: return &data.m_ItemExpanded;
    case 10: return &data.m_ItemChecked;
    default: return &data.m_SectionExpanded[number - 11];
    }
}

// Copies every field of f onto data, so that written() can be compared byte for byte with block().
// It dereferences m_Transformation, which a constructed ZObjectData already holds
// (defaultsAfterConstruction reads it too).
void apply(const Fields& f, ZObjectData& data)
{
    data.m_GuidKey = f.guid;
    data.m_Opacity = f.opacity;
    data.m_DisplayMode = f.displayMode;
    std::copy(std::begin(f.extents), std::end(f.extents), data.m_Extents);
    std::copy(std::begin(f.stamps), std::end(f.stamps), data.m_TimeStamps);
    data.m_PeriodStart = f.periodStart;
    data.m_PeriodEnd = f.periodEnd;
    // Copies all seventeen flags, sections 2 to 4 included, even though flagPositions has no rows
    // for those three.
    for (int number = 1; number <= 17; ++number)
        *flagMember(data, number) = f.flags[number];
    LogoData& legend = data.m_Legend;
    legend.m_Text = f.legendText;
    legend.m_Picture = f.legendPicture;
    legend.m_Position = ZPoint2D(f.legendX, f.legendY);
    legend.m_Size = ZPoint2D(f.legendWidth, f.legendHeight);
    legend.m_Opacity = f.legendOpacity;
    legend.m_WidthSetting = f.legendWidthSetting;
    legend.m_Visible = f.legendVisible;
    legend.m_Flag2 = f.legendFlag2;
    legend.m_Flag3 = f.legendFlag3;
    ZTransformationData& t = *data.m_Transformation;
    for (int i = 0; i < 14; ++i)
        t.m_Coefficients[i] = f.coefficients[i];
    t.m_Integer = f.coefficientInt;
}

// A base block built field by field as the format lays it out, for the
// given version text. Older versions leave out what they did not have;
// trueByte is the value of a set flag byte.
QByteArray block(const Fields& f, const QString& versionText, int streamVersion, qint8 trueByte = 1)
{
    // A version text that is empty or blank stands for 1.0, the oldest block; any other text is
    // parsed, so "1.04" gives 1.04. The comparisons below use this value to leave out what the
    // older versions did not have.
    const double version = versionText.simplified().isEmpty() ? 1.0 : versionText.toDouble();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(streamVersion);
    // The version text written here is the base block's own version, not the family's m_Version.
    out << f.guid << f.opacity << versionText;
    // Display mode is present from 1.04 on; for 1.0 to 1.03 it is absent, and reading leaves it at
    // -1.
    if (version >= 1.04)
        out << f.displayMode;
    // Five empty strings sit at this place in every version; written() must emit them too for the
    // byte comparison to hold.
    for (int i = 0; i < 5; ++i)
        out << QString();
    // Six reserved floats: 8 bytes each at stream version 12, 4 at 6.
    const int floatSize = streamVersion >= QDataStream::Qt_4_6 ? 8 : 4;
    // Written raw as zero bytes, so their size follows only floatSize: 48 bytes at stream version
    // 12, 24 at version 6.
    out.writeRawData(QByteArray(6 * floatSize, '\0').constData(), 6 * floatSize);
    // Six zero doubles follow; QDataStream writes each double as 8 bytes at both stream versions
    // used here.
    for (int i = 0; i < 6; ++i)
        out << 0.0;
    for (double extent : f.extents)
        out << extent;
    for (const QDateTime& stamp : f.stamps)
        out << stamp;
    // The period came with 1.03; a block without it leaves the reader's fixed wide range, as
    // checked in readsEveryBlockVersion.
    if (version >= 1.03)
        out << f.periodStart << f.periodEnd;
    // Flags 1 to 11 go one byte each in ByteFlagOrder, so flag 11 sits between flags 6 and 7. A
    // set flag is written as trueByte, which lets a test store 7 to show that any nonzero byte
    // reads as set.
    for (int number : ByteFlagOrder)
        out << qint8(f.flags[number] ? trueByte : 0);
    // Three zero bytes close the flag bytes; none of them carries a flag.
    out << qint8(0) << qint8(0) << qint8(0);
    // The legend fields and flags 16 and 17 came with 1.01. The booleans here go through
    // QDataStream's bool operator, one byte each.
    if (version >= 1.01) {
        out << f.legendText << f.legendPicture << f.legendX << f.legendY << f.legendWidth << f.legendHeight
            << f.legendOpacity << f.legendWidthSetting << f.legendVisible << f.legendFlag2 << f.legendFlag3;
        out << f.flags[16] << f.flags[17];
    }
    // Flag 15 (section 5) came with 1.02 and is stored after 16 and 17, the order TailFlagOrder
    // gives.
    if (version >= 1.02)
        out << f.flags[15];
    // The coefficients are not in index order. The stream holds c2, c3, c1, c4, then c12 to c14,
    // then c5 to c11, then the integer. With the constructor's values, the first three doubles are
    // 101, 102 and 100.
    const double* c = f.coefficients;
    out << c[1] << c[2] << c[0] << c[3] << c[11] << c[12] << c[13] << c[4] << c[5] << c[6] << c[7] << c[8] << c[9]
        << c[10] << f.coefficientInt;
    return bytes;
}

// Runs the object's own write at the given stream version; this is the counterpart that block() is
// compared against.
QByteArray written(ZObjectData& data, int streamVersion)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(streamVersion);
    data.write(out);
    return bytes;
}

// A family's object as the project file keeps it.
class SiteMapData : public ZObjectData
{
public:
    // Sets the type, name and kind strings that the family header carries; familyStreamHeader
    // clears name and kind on its reader to show that they come back from the stream.
    SiteMapData()
    {
        m_ObjectType = QStringLiteral("GeoTracker Site Map");
        m_Name = QStringLiteral("Site Map");
        m_Kind = QStringLiteral("Cleanup Sites");
    }
    // The order is header, then base block, then the family's own field, and read takes them in
    // the same order. writeHeader also leaves m_Version at the text it is given, as
    // familyStreamHeader checks.
    void write(QDataStream& out) override
    {
        writeHeader(out, QStringLiteral("1.00"));
        ZObjectData::write(out);
        out << m_Radius;
    }
    // readHeader starts after the first type string, which the caller has already taken. The
    // radius is read only for a family version of 1.0 or more, and the "1.00" written above meets
    // that.
    void read(QDataStream& in) override
    {
        readHeader(in);
        ZObjectData::read(in);
        if (m_Version.toDouble() >= 1.0)
            in >> m_Radius;
    }
    double m_Radius = 0.0;
};

} // namespace

// Checks ZObjectData's base block against a layout built by hand. It also checks the defaults, the
// reading of each older block version, the family header around the block, and the legend block
// alone.
class TestObjectStream : public QObject
{
    Q_OBJECT
private slots:
    void baseBlockLayout_data();
    void baseBlockLayout();
    void flagPositions_data();
    void flagPositions();
    void defaultsAfterConstruction();
    void readsEveryBlockVersion_data();
    void readsEveryBlockVersion();
    void rewritingUpgradesTheBlock();
    void familyStreamHeader();
    void legendBlockRoundTrip();
};

// Stream version 12 (Qt_4_6) stores each reserved float in 8 bytes, and stream version 6 (Qt_3_3)
// in 4, so the two rows differ by 24 bytes.
void TestObjectStream::baseBlockLayout_data()
{
    QTest::addColumn<int>("streamVersion");
    QTest::newRow("stream version 12") << int(QDataStream::Qt_4_6);
    QTest::newRow("stream version 6") << int(QDataStream::Qt_3_3);
}

void TestObjectStream::baseBlockLayout()
{
    QFETCH(int, streamVersion);
    Fields f;
    // A pattern of set flags that no shift of positions keeps.
    for (int number : { 1, 4, 6, 7, 9, 16 })
        f.flags[number] = true;
    ZObjectData data;
    apply(f, data);
    data.m_Version = QStringLiteral("1.23"); // the family's version does not enter the base block
    // The expected block is the 1.04 layout: the writer emits it even though m_Version says 1.23.
    QCOMPARE(written(data, streamVersion), block(f, QStringLiteral("1.04"), streamVersion));
}

void TestObjectStream::flagPositions_data()
{
    QTest::addColumn<int>("number");
    for (int number = 1; number <= 17; ++number) {
        if (number >= 12 && number <= 14)
            continue; // sections 2 to 4 are kept by the families
        QTest::newRow(qPrintable(QStringLiteral("flag %1").arg(number))) << number;
    }
}

void TestObjectStream::flagPositions()
{
    // One flag set, all others cleared: the written block equals the
    // layout with that one flag at its place.
    QFETCH(int, number);
    Fields f;
    f.flags[number] = true;
    ZObjectData data;
    apply(f, data);
    // Written at ZObjectData::StreamVersion, the version the object's streams use elsewhere in
    // these tests.
    QCOMPARE(written(data, ZObjectData::StreamVersion), block(f, QStringLiteral("1.04"), ZObjectData::StreamVersion));
}

void TestObjectStream::defaultsAfterConstruction()
{
    // Taken before construction, because the default period is set to the time of construction and
    // must not be earlier than this.
    const QDateTime before = QDateTime::currentDateTime();
    ZObjectData data;
    QCOMPARE(data.m_Version, QStringLiteral("1.0"));
    QVERIFY(!QUuid(data.m_GuidKey).isNull());
    QVERIFY(data.m_GuidKey.startsWith(QLatin1Char('{')));
    QCOMPARE(data.m_Opacity, 100.0);
    QCOMPARE(data.m_DisplayMode, -1);
    // Start and end are equal, so the default is an empty period at construction time.
    QVERIFY(data.m_PeriodStart >= before && data.m_PeriodStart == data.m_PeriodEnd);
    // Indexed by flag number: flags 3, 4 and 6 and every section flag from 11 to 17 start set, and
    // the rest start cleared; index 0 is filler.
    const bool expected[18] = { false, false, false, true, true, false, true, false, false, false, false,
        true, true, true, true, true, true, true };
    for (int number = 1; number <= 17; ++number)
        QCOMPARE(*flagMember(data, number), expected[number]);
    QCOMPARE(data.m_Legend.m_Position.x, 6.0);
    QCOMPARE(data.m_Legend.m_Position.y, 50.0);
    QCOMPARE(data.m_Legend.m_Size.x, 200.0);
    QCOMPARE(data.m_Legend.m_Opacity, 85.0);
    QCOMPARE(data.m_Legend.m_WidthSetting, 20);
    QVERIFY(!data.m_Legend.m_Visible);
    // Of the coefficients, only index 3 (c4) is checked; it defaults to 1.0.
    QCOMPARE(data.m_Transformation->m_Coefficients[3], 1.0);
}

void TestObjectStream::readsEveryBlockVersion_data()
{
    QTest::addColumn<QString>("versionText");
    QTest::addColumn<int>("streamVersion");
    // Both an empty and a blank version text must read as a 1.0 block; one older version is also
    // read at stream version 6, with its shorter reserved floats.
    QTest::newRow("1.0 (no version text)") << QString() << int(QDataStream::Qt_4_6);
    QTest::newRow("1.0 (blank text)") << QStringLiteral("  ") << int(QDataStream::Qt_4_6);
    QTest::newRow("1.01") << QStringLiteral("1.01") << int(QDataStream::Qt_4_6);
    QTest::newRow("1.02") << QStringLiteral("1.02") << int(QDataStream::Qt_4_6);
    QTest::newRow("1.03") << QStringLiteral("1.03") << int(QDataStream::Qt_4_6);
    QTest::newRow("1.04") << QStringLiteral("1.04") << int(QDataStream::Qt_4_6);
    QTest::newRow("1.02 at stream version 6") << QStringLiteral("1.02") << int(QDataStream::Qt_3_3);
}

void TestObjectStream::readsEveryBlockVersion()
{
    QFETCH(QString, versionText);
    QFETCH(int, streamVersion);
    const double version = versionText.simplified().isEmpty() ? 1.0 : versionText.toDouble();
    Fields f;
    // Flags 1, 5, 8, 10 and 11 are stored set, and 15 to 17 are stored cleared. Since 15 to 17
    // default to set, they show whether each was read or left at its default.
    for (int number : { 1, 5, 8, 10, 11, 15, 16, 17 })
        f.flags[number] = number < 15;  // sections 15 to 17 stored cleared, unlike their default
    // Any nonzero flag byte reads as set.
    const QByteArray bytes = block(f, versionText, streamVersion, 7);

    ZObjectData data;
    QDataStream in(bytes);
    in.setVersion(streamVersion);
    data.read(in);
    // The reader must take exactly the bytes of the version it finds: no stream error and nothing
    // left over.
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());

    QCOMPARE(data.m_GuidKey, f.guid);
    QCOMPARE(data.m_Opacity, f.opacity);
    QCOMPARE(data.m_Extents[15], f.extents[15]);
    QCOMPARE(data.m_TimeStamps[2], f.stamps[2]);
    for (int number : ByteFlagOrder)
        QCOMPARE(*flagMember(data, number), f.flags[number]);
    QCOMPARE(data.m_Transformation->m_Coefficients[0], f.coefficients[0]);
    QCOMPARE(data.m_Transformation->m_Coefficients[13], f.coefficients[13]);
    QCOMPARE(data.m_Transformation->m_Integer, f.coefficientInt);

    // -1 is the constructor default, kept when the block predates 1.04.
    QCOMPARE(data.m_DisplayMode, version >= 1.04 ? f.displayMode : -1);
    if (version >= 1.03) {
        QCOMPARE(data.m_PeriodStart, f.periodStart);
        QCOMPARE(data.m_PeriodEnd, f.periodEnd);
    } else {
        // A block before 1.03 has no period, and the reader sets this fixed wide range instead of
        // the construction-time default.
        QCOMPARE(data.m_PeriodStart, QDateTime(QDate(1800, 1, 1), QTime(0, 0)));
        QCOMPARE(data.m_PeriodEnd, QDateTime(QDate(3000, 12, 31), QTime(23, 59, 59, 999)));
    }
    const bool hasLegend = version >= 1.01;
    // Without a legend block, the legend keeps its defaults: empty text, width setting 20, and not
    // visible.
    QCOMPARE(data.m_Legend.m_Text, hasLegend ? f.legendText : QString());
    QCOMPARE(data.m_Legend.m_WidthSetting, hasLegend ? f.legendWidthSetting : 20);
    QCOMPARE(data.m_Legend.m_Visible, hasLegend && f.legendVisible);
    QCOMPARE(data.m_SectionExpanded[5], !hasLegend);   // section 6: stored cleared, default set
    QCOMPARE(data.m_SectionExpanded[6], !hasLegend);   // section 7
    // Section 5 (flag 15) is read only from 1.02 on, and before that it keeps its set default; so
    // 1.01 gives true and 1.02 gives false.
    QCOMPARE(data.m_SectionExpanded[4], version < 1.02); // section 5
}

void TestObjectStream::rewritingUpgradesTheBlock()
{
    Fields f;
    f.flags[3] = true;
    // An empty version text makes a 1.0 block: no display mode, no period and no legend.
    const QByteArray old = block(f, QString(), ZObjectData::StreamVersion);
    ZObjectData data;
    QDataStream in(old);
    in.setVersion(ZObjectData::StreamVersion);
    data.read(in);

    // Written again, the block is a 1.04 block of what was read, with the
    // defaults of the fields the old block lacked.
    ZObjectData reread;
    const QByteArray bytes = written(data, ZObjectData::StreamVersion);
    QDataStream again(bytes);
    again.setVersion(ZObjectData::StreamVersion);
    reread.read(again);
    QVERIFY(again.atEnd());
    QCOMPARE(reread.m_GuidKey, f.guid);
    // The period end was never in the old block; the reader's default is what the rewritten 1.04
    // block now carries.
    QCOMPARE(reread.m_PeriodEnd, QDateTime(QDate(3000, 12, 31), QTime(23, 59, 59, 999)));
    QCOMPARE(reread.m_DisplayMode, -1);
    QCOMPARE(reread.m_Legend.m_Size.x, 200.0);
    // Flag 3 was set in the old block and survives both the read and the rewrite.
    QVERIFY(reread.m_Drawn);

    // Reads only the three leading fields, to get at the version text of the rewritten block.
    QDataStream head(bytes);
    head.setVersion(ZObjectData::StreamVersion);
    QString guid, versionText;
    double opacity;
    head >> guid >> opacity >> versionText;
    QCOMPARE(versionText, QStringLiteral("1.04"));
}

void TestObjectStream::familyStreamHeader()
{
    SiteMapData stored;
    stored.m_SubKind = QStringLiteral("sub");
    stored.m_Radius = 2.5;
    // write overwrites this with the family version it passes to writeHeader.
    stored.m_Version = QStringLiteral("0.9");
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(ZObjectData::StreamVersion);
        stored.write(out);
    }
    QCOMPARE(stored.m_Version, QStringLiteral("1.00"));

    // The project file reads the first type string to choose the folder;
    // the family reads from the second on.
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    QString objectType;
    in >> objectType;
    QCOMPARE(objectType, QStringLiteral("GeoTracker Site Map"));
    SiteMapData restored;
    // Cleared so the checks below show that name and kind come from the stream, not from the
    // constructor.
    restored.m_Name.clear();
    restored.m_Kind.clear();
    restored.read(in);
    QVERIFY(in.atEnd());
    QCOMPARE(restored.m_Name, QStringLiteral("Site Map"));
    QCOMPARE(restored.m_Kind, QStringLiteral("Cleanup Sites"));
    QCOMPARE(restored.m_SubKind, QStringLiteral("sub"));
    QCOMPARE(restored.m_Version, QStringLiteral("1.00"));
    QCOMPARE(restored.m_GuidKey, stored.m_GuidKey);
    QCOMPARE(restored.m_Radius, 2.5);
}

void TestObjectStream::legendBlockRoundTrip()
{
    LogoData legend;
    legend.m_Text = QStringLiteral("t");
    legend.m_Picture = QImage(3, 2, QImage::Format_ARGB32);
    legend.m_Picture.fill(qRgba(1, 2, 3, 4));
    legend.m_Position = ZPoint2D(1.25, 2.5);
    legend.m_Size = ZPoint2D(300, 150);
    legend.m_Opacity = 33.0;
    legend.m_WidthSetting = 31;
    legend.m_Visible = true;
    // m_Flag3 is not set here, yet the read-back expects it set.
    legend.m_Flag2 = false;
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(ZObjectData::StreamVersion);
        // Uses LogoData's own stream operators, outside any base block; the read must end exactly
        // at the end of these bytes.
        out << legend;
    }
    LogoData read;
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    in >> read;
    QVERIFY(in.atEnd());
    QCOMPARE(read.m_Text, legend.m_Text);
    QCOMPARE(read.m_Picture, legend.m_Picture);
    QCOMPARE(read.m_Position.y, 2.5);
    QCOMPARE(read.m_Size.x, 300.0);
    QCOMPARE(read.m_Opacity, 33.0);
    QCOMPARE(read.m_WidthSetting, 31);
    QVERIFY(read.m_Visible);
    QVERIFY(!read.m_Flag2);
    QVERIFY(read.m_Flag3);
}

QTEST_MAIN(TestObjectStream)
#include "tst_objectstream.moc"
