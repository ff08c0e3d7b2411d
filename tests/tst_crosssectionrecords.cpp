// The cross-section records of a well collection: baselines with their
// vertices and ground profile, the per-well records, and the collection's
// cross-section options.

#include "layers/wells/CrossSectionBaseline.h"
#include "layers/wells/CrossSectionOption.h"

#include <QDataStream>
#include <QRegularExpression>
#include <QTest>

namespace {

// Every stored field differs from a new baseline's default. The middle vertex has well id 0 and
// the middle profile point the -999 no-value mark, so both must survive a round trip unchanged.
CrossSectionBaseline sampleBaseline()
{
    CrossSectionBaseline b;
    b.m_Name = QStringLiteral("North-south section");
    b.m_Width = 7;
    b.m_Color = QColor(12, 34, 56);
    b.m_Comments = QStringLiteral("through the field wells");
    b.m_Visible = false;
    b.m_ProfileOutdated = false;
    b.m_Vertices = { ZVertex2D(101, -13.0e6, 4.1e6), ZVertex2D(0, -13.1e6, 4.15e6),
                     ZVertex2D(202, -13.2e6, 4.2e6) };
    b.m_GroundProfile = { ZPoint2D(0.0, 120.5), ZPoint2D(250.0, -999.0), ZPoint2D(500.0, 118.25) };
    return b;
}

// Serialises through the class's own stream operator at the stream's default version, so equal
// values must give equal bytes.
QByteArray bytesOf(const CrossSectionBaseline& baseline)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << baseline;
    return bytes;
}

QByteArray bytesOf(const CrossSectionOption& options)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << options;
    return bytes;
}

// Options with every stored field away from its default.
CrossSectionOption sampleOptions()
{
    // Compared with optionDefaults, each switch is flipped, ShowLegend is turned on, and the
    // numbers, colours, titles and output choices are changed, so a field lost in writing or
    // reading shows up in a comparison.
    CrossSectionOption o;
    o.m_ReservedInt = 5;
    o.m_ReservedSwitch = false;
    o.m_ShowGridlines = false;
    o.m_ShowGeophysicalLog = false;
    o.m_ShowLithologyLog = false;
    o.m_ShowWellScreen = false;
    o.m_ShowWaterLevel = false;
    o.m_ShowLabel = false;
    o.m_ShowLegend = true;
    o.m_ShowCaption = false;
    o.m_GetGSElevation = false;
    o.m_WellScreenColor = QColor(1, 2, 3);
    o.m_GeophysicalLogColor = QColor(4, 5, 6);
    o.m_GridlineColor = QColor(7, 8, 9);
    o.m_WellScreenUnitWidth = 4;
    o.m_GeophysicalLogUnitWidth = 31;
    o.m_LithologyUnitWidth = 48;
    o.m_GeophysicalLogType = 3;
    o.m_GridlineWidth = 1;
    o.m_WellScreenWidth = 2;
    o.m_GeophysicalLogWidth = 1;
    o.m_LithologyLogWidth = 2;
    o.m_ReservedInt10 = 10;
    o.m_YRangeMode = 1;
    o.m_ReservedInt12 = 12;
    o.m_ReservedInt13 = 13;
    o.m_ReservedFloat1 = 1.5f;
    o.m_ReservedFloat2 = 2.5f;
    o.m_YRangeMin = -50.25f;
    o.m_YRangeMax = 750.5f;
    o.m_ReservedFloat5 = 5.5f;
    o.m_ReservedFloat6 = 6.5f;
    o.m_ReservedFloat7 = 7.5f;
    o.m_ReservedFloat8 = 8.5f;
    o.m_DepthTitle = QStringLiteral("Depth [m]");
    o.m_YTitle = QStringLiteral("Elevation [m]");
    o.m_XTitle = QStringLiteral("Distance [m]");
    o.m_ReservedTitle = QStringLiteral("fourth");
    o.m_Resolution = 3;
    o.m_Orientation = 0;
    o.m_OutputSize = 4;
    o.m_OutputWidth = 210.0;
    o.m_OutputHeight = 297.0;
    return o;
}

// An options block as an older version stored it, from the values of
// sampleOptions(): the items each version holds, in their order.
QByteArray olderOptionsBlock(double version)
{
    // Thresholds: above 1.0 adds the caption switch; above 1.01 the grid-line switch, colour and
    // width; above 1.02 the reserved switch; from 1.04 the ground-elevation switch. A 1.02 block
    // therefore holds no reserved switch, since 1.02 > 1.02 is false.
    const CrossSectionOption o = sampleOptions();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << version << o.m_ReservedInt;
    if (version > 1.0)
        out << o.m_ShowCaption;
    if (version > 1.01)
        out << o.m_ShowGridlines;
    if (version > 1.02)
        out << o.m_ReservedSwitch;
    out << o.m_ShowGeophysicalLog << o.m_ShowLithologyLog << o.m_ShowWellScreen << o.m_ShowWaterLevel
        << o.m_ShowLabel << o.m_ShowLegend;
    if (version >= 1.04)
        out << o.m_GetGSElevation;
    out << o.m_WellScreenUnitWidth << o.m_GeophysicalLogUnitWidth << o.m_LithologyUnitWidth
        << o.m_GeophysicalLogType;
    if (version > 1.01)
        out << o.m_GridlineColor;
    out << o.m_WellScreenColor << o.m_GeophysicalLogColor;
    if (version > 1.01)
        out << o.m_GridlineWidth;
    out << o.m_WellScreenWidth << o.m_GeophysicalLogWidth << o.m_LithologyLogWidth << o.m_ReservedInt10
        << o.m_YRangeMode << o.m_ReservedInt12 << o.m_ReservedInt13
        << o.m_ReservedFloat1 << o.m_ReservedFloat2 << o.m_YRangeMin << o.m_YRangeMax
        << o.m_ReservedFloat5 << o.m_ReservedFloat6 << o.m_ReservedFloat7 << o.m_ReservedFloat8
        << o.m_DepthTitle << o.m_YTitle << o.m_XTitle << o.m_ReservedTitle;
    out << qint32(4711);    // what the enclosing stream stores next
    return bytes;
}

} // namespace

// The first group checks baselines and their per-well records; the second checks the options
// block, including blocks written by older versions, cut-short input and unit-title rewriting.
class TestCrossSectionRecords : public QObject
{
    Q_OBJECT
private slots:
    void newBaseline();
    void perWellRecordDefaults();
    void baselineRoundTrip();
    void versionOneHundredBaseline();
    void copyIsTheSameBaselineWithItsOwnRecords();
    void baselineListRoundTrip();
    void damagedBaselineList_data();
    void damagedBaselineList();

    void optionDefaults();
    void optionRoundTripIsByteIdentical();
    void olderOptionBlocks_data();
    void olderOptionBlocks();
    void optionBlockCutShort();
    void setUnitSystem_data();
    void setUnitSystem();
};

void TestCrossSectionRecords::newBaseline()
{
    // Each new baseline gets a lowercase, brace-wrapped UUID, and a second default baseline
    // differs, so ids are made fresh per construction.
    const CrossSectionBaseline b;
    QVERIFY(QRegularExpression(QStringLiteral("^\\{[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}\\}$"))
                .match(b.m_id).hasMatch());
    QVERIFY(b.m_id != CrossSectionBaseline().m_id);
    QCOMPARE(b.m_Version, 1.01);
    QCOMPARE(b.m_Name, QStringLiteral("Cross Section"));
    QCOMPARE(b.m_Width, 4);
    QCOMPARE(b.m_Color, QColor(Qt::blue));
    QVERIFY(b.m_Comments.isEmpty());
    QVERIFY(b.m_Visible);
    QVERIFY(b.m_ProfileOutdated);
    QVERIFY(b.m_DataOutdated);
    QVERIFY(b.m_Vertices.isEmpty());
    QVERIFY(b.m_GroundProfile.isEmpty());
    QCOMPARE(b.m_XMin, 0.0);
    QCOMPARE(b.m_XMax, 0.0);
    QCOMPARE(b.m_YMin, 0.0);
    QCOMPARE(b.m_YMax, 0.0);
    // A new baseline has no owner.
    QVERIFY(!b.m_Owner);
    const ZVertex2D vertex;
    QCOMPARE(vertex.m_WellID, 0);
    QCOMPARE(vertex.m_X, 0.0);
    QCOMPARE(vertex.m_Y, 0.0);
}

void TestCrossSectionRecords::perWellRecordDefaults()
{
    // The loaders start every record with ids 0, empty texts, log type 0
    // and every other number at the no-value mark.
    const ZLithology lithology;
    QVERIFY(lithology.m_WellID.isEmpty());
    QCOMPARE(lithology.m_WellSiteLithologyID, 0);
    QCOMPARE(lithology.m_LithologyID, 0);
    QCOMPARE(lithology.m_DepthFrom, -999.0);
    QCOMPARE(lithology.m_DepthTo, -999.0);
    QCOMPARE(lithology.m_Distance, -999.0);
    QCOMPARE(lithology.m_GSElevation, -999.0);
    const ZPerforation perforation;
    QCOMPARE(perforation.m_WellID, 0);
    QCOMPARE(perforation.m_DepthTop, -999.0);
    QCOMPARE(perforation.m_DepthBottom, -999.0);
    const ZGeophysics sample;
    // The log type starts at 0, not at -999 like the other numbers of a sample.
    QCOMPARE(sample.m_GeophysicalLogTypeID, 0.0);
    QCOMPARE(sample.m_Depth, -999.0);
    QCOMPARE(sample.m_Value, -999.0);
    QCOMPARE(sample.m_GSElevation, -999.0);
}

void TestCrossSectionRecords::baselineRoundTrip()
{
    const CrossSectionBaseline source = sampleBaseline();
    const QByteArray bytes = bytesOf(source);

    CrossSectionBaseline read;
    // Both are preset away from their defaults: reading must overwrite the version with the stored
    // 1.01 but leave the unstored DataOutdated untouched.
    read.m_DataOutdated = false;
    read.m_Version = 0.5;
    QDataStream in(bytes);
    in >> read;
    QCOMPARE(in.status(), QDataStream::Ok);
    // atEnd shows that the reader consumes exactly what the writer produced.
    QVERIFY(in.atEnd());
    QCOMPARE(read.m_id, source.m_id);
    QCOMPARE(read.m_Name, source.m_Name);
    QCOMPARE(read.m_Width, 7);
    QCOMPARE(read.m_Color, QColor(12, 34, 56));
    QCOMPARE(read.m_Comments, source.m_Comments);
    QCOMPARE(read.m_Visible, false);
    QCOMPARE(read.m_ProfileOutdated, false);
    QCOMPARE(read.m_Version, 1.01);
    QCOMPARE(read.m_DataOutdated, false);       // not stored: left as it was
    QCOMPARE(read.m_Vertices.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(read.m_Vertices[i].m_WellID, source.m_Vertices[i].m_WellID);
        QCOMPARE(read.m_Vertices[i].m_X, source.m_Vertices[i].m_X);
        QCOMPARE(read.m_Vertices[i].m_Y, source.m_Vertices[i].m_Y);
    }
    QCOMPARE(read.m_GroundProfile.size(), 3);
    QCOMPARE(read.m_GroundProfile[1].x, 250.0);
    QCOMPARE(read.m_GroundProfile[1].y, -999.0);
    // Writing the read baseline again gives the very same bytes.
    QCOMPARE(bytesOf(read), bytes);

    // Derived data is not stored: a baseline carrying it writes the same bytes.
    CrossSectionBaseline derived = source;
    derived.m_WellIDs = { 101, 202 };
    derived.m_WellDistance.insert(101, 0.0);
    derived.m_Lithology.append(ZLithology());
    derived.m_XMax = 500.0;
    derived.m_DataOutdated = false;
    QCOMPARE(bytesOf(derived), bytes);
}

void TestCrossSectionRecords::versionOneHundredBaseline()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // A hand-built 1.00 block: version, id, a switch, name, width, colour, comments, three
        // vertices as bare x/y pairs without well ids, a switch, one profile point (0, 99), then a
        // sentinel from an enclosing stream.
        out << 1.00 << QStringLiteral("{00000000-0000-0000-0000-000000000001}") << true
            << QStringLiteral("Old") << qint32(3) << QColor(Qt::red) << QStringLiteral("c")
            << quint32(3) << 1.0 << 2.0 << 3.0 << 4.0 << 5.0 << 6.0
            << true
            << quint32(1) << 0.0 << 99.0
            << qint32(31337);
    }
    CrossSectionBaseline b;
    QDataStream in(bytes);
    in >> b;
    QCOMPARE(in.status(), QDataStream::Ok);
    // Reading lifts the version to the current 1.01.
    QCOMPARE(b.m_Version, 1.01);
    QCOMPARE(b.m_id, QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
    QCOMPARE(b.m_Name, QStringLiteral("Old"));
    QCOMPARE(b.m_Vertices.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(b.m_Vertices[i].m_WellID, 0);
        // The pairs (1,2), (3,4), (5,6) follow 2i+1 and 2i+2; for i = 2 that gives 5 and 6. Each
        // vertex gets well id 0.
        QCOMPARE(b.m_Vertices[i].m_X, 2.0 * i + 1.0);
        QCOMPARE(b.m_Vertices[i].m_Y, 2.0 * i + 2.0);
    }
    QCOMPARE(b.m_ProfileOutdated, true);
    QCOMPARE(b.m_GroundProfile.size(), 1);
    QCOMPARE(b.m_GroundProfile[0].y, 99.0);
    qint32 next = 0;
    in >> next;
    // The sentinel proves the reader stopped exactly at the end of the old block.
    QCOMPARE(next, 31337);
}

void TestCrossSectionRecords::copyIsTheSameBaselineWithItsOwnRecords()
{
    // Allocated on the heap so the copy can be deleted first; the source's records must still read
    // correctly afterwards.
    auto* source = new CrossSectionBaseline(sampleBaseline());
    ZLithology lithology;
    lithology.m_Code = QStringLiteral("CL");
    lithology.m_Description = QStringLiteral("clay");
    source->m_Lithology.append(lithology);
    source->m_Perforations.append(ZPerforation());
    source->m_WellDepth.insert(101, 350.0);

    auto* copy = new CrossSectionBaseline(*source);
    // A copy keeps the source's id rather than making a new one.
    QCOMPARE(copy->m_id, source->m_id);
    // Edits to the copy's lithology and vertices must not reach the source.
    copy->m_Lithology[0].m_Description = QStringLiteral("changed in the copy");
    copy->m_Vertices[0].m_X = 0.0;
    delete copy;

    QCOMPARE(source->m_Lithology.size(), 1);
    QCOMPARE(source->m_Lithology[0].m_Code, QStringLiteral("CL"));
    QCOMPARE(source->m_Lithology[0].m_Description, QStringLiteral("clay"));
    QCOMPARE(source->m_Vertices[0].m_X, -13.0e6);
    QCOMPARE(source->m_WellDepth.value(101), 350.0);
    delete source;
}

void TestCrossSectionRecords::baselineListRoundTrip()
{
    CrossSectionBaseline second;
    second.m_Name = QStringLiteral("Second");
    const QList<CrossSectionBaseline> baselines = { sampleBaseline(), second };
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << baselines;
    }
    // Pre-filled with one baseline to show that reading replaces the list's contents rather than
    // appending to them.
    QList<CrossSectionBaseline> read = { CrossSectionBaseline() };
    QDataStream in(bytes);
    in >> read;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(read.size(), 2);
    QCOMPARE(read[0].m_id, baselines[0].m_id);
    QCOMPARE(read[1].m_Name, QStringLiteral("Second"));
    QByteArray again;
    QDataStream out(&again, QIODevice::WriteOnly);
    out << read;
    // The read list also writes back to identical bytes.
    QCOMPARE(again, bytes);
}

void TestCrossSectionRecords::damagedBaselineList_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << QList<CrossSectionBaseline>({ sampleBaseline(), sampleBaseline() });
    }
    // Five bytes short cuts into the last ground-profile point.
    QTest::newRow("cut in the last profile") << bytes.left(bytes.size() - 5);
    // The second baseline's vertex count sits after its comments; cutting
    // inside its vertices leaves a partly read baseline behind.
    QTest::newRow("cut in the second baseline's vertices") << bytes.left(bytes.size() - 100);
    QByteArray hugeCount = bytes;
    // The list count is the stream's first four bytes, big-endian by default; setting its top byte
    // claims over four billion baselines.
    hugeCount[0] = char(0xff);
    QTest::newRow("huge list count") << hugeCount;
    // A vertex count claiming billions of vertices in the first baseline
    // (a colour takes 11 bytes: spec, alpha, red, green, blue, padding).
    const CrossSectionBaseline first = sampleBaseline();
    // Bytes before the vertex count: list count 4, version 8, id string 4 plus 2 per character,
    // switch 1, name string, width 4, colour 11, comments string. For the sample, with id 38, name
    // 19 and comments 23 characters: 4 + 8 + 80 + 1 + 42 + 4 + 11 + 50 = 200.
    const int vertexCountAt = 4 + 8 + (4 + 2 * first.m_id.size()) + 1 + (4 + 2 * first.m_Name.size()) + 4
                              + 11 + (4 + 2 * first.m_Comments.size());
    QByteArray hugeVertices = bytes;
    hugeVertices[vertexCountAt] = char(0xff);
    QTest::newRow("huge vertex count") << hugeVertices;
}

void TestCrossSectionRecords::damagedBaselineList()
{
    QFETCH(QByteArray, bytes);
    // Starts with one baseline; every damaged input must leave an error status and an empty list,
    // never a partial one.
    QList<CrossSectionBaseline> baselines = { CrossSectionBaseline() };
    QDataStream in(bytes);
    in >> baselines;
    QVERIFY(in.status() != QDataStream::Ok);
    QVERIFY(baselines.isEmpty());
}

void TestCrossSectionRecords::optionDefaults()
{
    const CrossSectionOption o;
    // Both version fields start at 1.05, the layout that sampleOptions round-trips and older
    // blocks read into.
    QCOMPARE(o.m_ReadVersion, 1.05);
    QCOMPARE(o.m_Version, 1.05);
    QCOMPARE(o.m_ShowGridlines, true);
    QCOMPARE(o.m_ShowGeophysicalLog, true);
    QCOMPARE(o.m_ShowLithologyLog, true);
    QCOMPARE(o.m_ShowWellScreen, true);
    QCOMPARE(o.m_ShowWaterLevel, true);
    QCOMPARE(o.m_ShowLabel, true);
    QCOMPARE(o.m_ShowLegend, false);
    QCOMPARE(o.m_ShowCaption, true);
    QCOMPARE(o.m_GetGSElevation, true);
    QCOMPARE(o.m_ReservedSwitch, true);
    QCOMPARE(o.m_WellScreenColor, QColor(0, 0, 128));
    QCOMPARE(o.m_GeophysicalLogColor, QColor(0, 128, 0));
    QCOMPARE(o.m_GridlineColor, QColor(210, 210, 210));
    QCOMPARE(o.m_WellScreenUnitWidth, 3);
    QCOMPARE(o.m_GeophysicalLogUnitWidth, 30);
    QCOMPARE(o.m_LithologyUnitWidth, 22);
    QCOMPARE(o.m_GeophysicalLogType, 1);
    QCOMPARE(o.m_YRangeMode, 0);
    QCOMPARE(o.m_YRangeMin, 0.0f);
    QCOMPARE(o.m_YRangeMax, 1000.0f);
    QCOMPARE(o.m_DepthTitle, QStringLiteral("Depth [ft]"));
    QCOMPARE(o.m_YTitle, QStringLiteral("Elevation [ft]"));
    QCOMPARE(o.m_XTitle, QStringLiteral("Distance along Baseline [ft]"));
    // The output choices default to resolution 2, orientation 1 and size 1 at 11 by 8.5;
    // olderOptionBlocks expects these when a block predates them.
    QCOMPARE(o.m_Resolution, 2);
    QCOMPARE(o.m_Orientation, 1);
    QCOMPARE(o.m_OutputSize, 1);
    QCOMPARE(o.m_OutputWidth, 11.0);
    QCOMPARE(o.m_OutputHeight, 8.5);
}

void TestCrossSectionRecords::optionRoundTripIsByteIdentical()
{
    const CrossSectionOption source = sampleOptions();
    const QByteArray bytes = bytesOf(source);
    CrossSectionOption read;
    // Set to 0 so the check below proves that reading records the block's version.
    read.m_ReadVersion = 0.0;
    QDataStream in(bytes);
    in >> read;
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QCOMPARE(read.m_ReadVersion, 1.05);
    QCOMPARE(read.m_YRangeMax, 750.5f);
    QCOMPARE(read.m_OutputHeight, 297.0);
    QCOMPARE(read.m_ReservedTitle, QStringLiteral("fourth"));
    // ReservedInt1 is not in the block, so the read object keeps its default 1.
    QCOMPARE(read.m_ReservedInt1, 1);           // not stored
    QCOMPARE(bytesOf(read), bytes);

    // The block starts with the version and the first int, then the caption
    // switch before the grid-line switch.
    QDataStream head(bytes);
    double version = 0.0;
    qint32 first = 0;
    bool caption = true, grid = true, reserved = false;
    // The head is the version, the first int, then the caption, grid-line and reserved switches,
    // the same order olderOptionsBlock writes.
    head >> version >> first >> caption >> grid >> reserved;
    QCOMPARE(version, 1.05);
    QCOMPARE(first, 5);
    QCOMPARE(caption, false);
    QCOMPARE(grid, false);
    QCOMPARE(reserved, false);
}

void TestCrossSectionRecords::olderOptionBlocks_data()
{
    QTest::addColumn<double>("version");
    QTest::addColumn<bool>("reservedSwitch");
    // reservedSwitch is what reading yields: blocks up to 1.02 lack the switch and leave the
    // default true, while 1.03 and 1.04 carry sampleOptions' false.
    QTest::newRow("1.00") << 1.00 << true;
    QTest::newRow("1.01") << 1.01 << true;
    QTest::newRow("1.02") << 1.02 << true;
    QTest::newRow("1.03") << 1.03 << false;
    QTest::newRow("1.04") << 1.04 << false;
}

void TestCrossSectionRecords::olderOptionBlocks()
{
    QFETCH(double, version);
    QFETCH(bool, reservedSwitch);
    const QByteArray bytes = olderOptionsBlock(version);
    CrossSectionOption o;
    QDataStream in(bytes);
    in >> o;
    QCOMPARE(in.status(), QDataStream::Ok);
    const CrossSectionOption stored = sampleOptions();
    const CrossSectionOption defaults;
    // Each of these fields comes from the block only from the version olderOptionsBlock first
    // writes it; before that, the reader keeps the default.
    QCOMPARE(o.m_ShowCaption, version > 1.0 ? stored.m_ShowCaption : defaults.m_ShowCaption);
    QCOMPARE(o.m_ShowGridlines, version > 1.01 ? stored.m_ShowGridlines : defaults.m_ShowGridlines);
    QCOMPARE(o.m_ReservedSwitch, reservedSwitch);
    QCOMPARE(o.m_GetGSElevation, version >= 1.04 ? stored.m_GetGSElevation : defaults.m_GetGSElevation);
    QCOMPARE(o.m_GridlineColor, version > 1.01 ? stored.m_GridlineColor : defaults.m_GridlineColor);
    QCOMPARE(o.m_GridlineWidth, version > 1.01 ? stored.m_GridlineWidth : defaults.m_GridlineWidth);
    // Before 1.05 the output choices were not stored: the first follows the
    // reserved switch, the others keep their defaults.
    QCOMPARE(o.m_Resolution, reservedSwitch ? 2 : 0);
    QCOMPARE(o.m_Orientation, defaults.m_Orientation);
    QCOMPARE(o.m_OutputSize, defaults.m_OutputSize);
    QCOMPARE(o.m_OutputWidth, defaults.m_OutputWidth);
    QCOMPARE(o.m_OutputHeight, defaults.m_OutputHeight);
    // Fields that every version stores come back as written.
    QCOMPARE(o.m_ShowLegend, stored.m_ShowLegend);
    QCOMPARE(o.m_GeophysicalLogType, stored.m_GeophysicalLogType);
    QCOMPARE(o.m_WellScreenColor, stored.m_WellScreenColor);
    QCOMPARE(o.m_LithologyLogWidth, stored.m_LithologyLogWidth);
    QCOMPARE(o.m_YRangeMode, stored.m_YRangeMode);
    QCOMPARE(o.m_YRangeMin, stored.m_YRangeMin);
    QCOMPARE(o.m_ReservedFloat8, stored.m_ReservedFloat8);
    QCOMPARE(o.m_XTitle, stored.m_XTitle);
    QCOMPARE(o.m_ReservedTitle, stored.m_ReservedTitle);
    // Whatever version the block carried, the object reports 1.05 after reading.
    QCOMPARE(o.m_ReadVersion, 1.05);
    qint32 next = 0;
    in >> next;
    // The sentinel written after the block reads back, so the reader took exactly the items each
    // version holds.
    QCOMPARE(next, 4711);
}

void TestCrossSectionRecords::optionBlockCutShort()
{
    const QByteArray bytes = bytesOf(sampleOptions());
    // Cuts inside the leading version (5 bytes), partway through (40 bytes) and one byte short of
    // the end; each must end in ReadPastEnd.
    for (int cut : { 5, 40, bytes.size() - 1 }) {
        CrossSectionOption o;
        QDataStream in(bytes.left(cut));
        in >> o;
        QCOMPARE(in.status(), QDataStream::ReadPastEnd);
    }
}

void TestCrossSectionRecords::setUnitSystem_data()
{
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<QStringList>("titles");        // depth, elevation, distance
    QTest::addColumn<QStringList>("expected");
    // Each row sets all three titles, applies one unit system and expects the titles listed in the
    // third column.
    const QStringList feet = { "Depth [ft]", "Elevation [ft]", "Distance along Baseline [ft]" };
    const QStringList metres = { "Depth [m]", "Elevation [m]", "Distance along Baseline [m]" };
    QTest::newRow("metric") << 2 << feet << metres;
    QTest::newRow("US customary") << 1 << metres << feet;
    // Any system other than 2 counts as US customary and gives [ft].
    QTest::newRow("unknown system counts as US") << 0 << metres << feet;
    // Titles that are already metric stay as they are.
    QTest::newRow("metric twice") << 2 << metres << metres;
    // The [ft] unit is matched in any letter case.
    QTest::newRow("upper-case units") << 2 << QStringList({ "Depth [FT]", "Elevation [Ft]", "Dist [fT]" })
                                      << QStringList({ "Depth [m]", "Elevation [m]", "Dist [m]" });
    // [ft-ms] also becomes [m]; titles without a bracketed unit are left alone.
    QTest::newRow("elevation above sea level") << 2 << QStringList({ "D", "Elevation [ft-ms]", "X" })
                                               << QStringList({ "D", "Elevation [m]", "X" });
    // Upper-case [M] turns back into [ft] as well.
    QTest::newRow("US back from upper-case metres") << 1 << QStringList({ "D [M]", "E [M]", "X [M]" })
                                                    << QStringList({ "D [ft]", "E [ft]", "X [ft]" });
}

void TestCrossSectionRecords::setUnitSystem()
{
    QFETCH(int, unitSystem);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, expected);
    CrossSectionOption o;
    o.m_DepthTitle = titles[0];
    o.m_YTitle = titles[1];
    o.m_XTitle = titles[2];
    // Applied after all three titles are set, so it rewrites each of them.
    o.setUnitSystem(unitSystem);
    QCOMPARE(QStringList({ o.m_DepthTitle, o.m_YTitle, o.m_XTitle }), expected);
}

QTEST_GUILESS_MAIN(TestCrossSectionRecords)
#include "tst_crosssectionrecords.moc"
