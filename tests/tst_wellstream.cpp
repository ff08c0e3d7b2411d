// The well collection's stream: the "1.23" layout written and read back byte for byte, the version
// gates of older streams, a failed fetch at open that must not lose wells, ids from the file kept
// out of SQL unless they are whole numbers, and damaged or random streams that must fail cleanly.
#include "support/PromptRecorder.h"
#include "support/StreamBytes.h"
#include "support/WellTestService.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "layers/wells/CrossSectionBaseline.h"
#include "layers/wells/ZStationData.h"

#include <QRandomGenerator>
#include <QTest>

#include <functional>

namespace {

// Serializes a collection exactly as a save would, by calling its own write. readInto skips one
// leading string before read, so the round trips in these tests work only because write starts
// with the type string.
QByteArray streamOf(ZStationData& data)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Writer and reader both pin the same stream version, so the Qt types in the stream are
    // encoded identically in both directions.
    out.setVersion(ZObjectData::StreamVersion);
    data.write(out);
    return bytes;
}

// Reads a stream as the project reader does: the first type string chooses the class.
QDataStream::Status readInto(ZStationData& data, const QByteArray& bytes)
{
    // A stream built on a const byte array is read-only, so the bytes passed in are never
    // modified.
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    QString type;
    in >> type;
    // Once read has run, a read past the end of the bytes leaves the stream in ReadPastEnd.
    // Returning the status lets tests spot truncated or damaged input even though read itself
    // reports nothing.
    data.read(in);
    return in.status();
}

// Builds the byte run that a list of ids plus its qint32 count produce. For {"100", "20", "3"}
// that is a 4-byte list length, the three strings, then a 4-byte count. Tests search a saved
// stream for this run to patch either its first 4 bytes (the list length) or its last 4 (the
// count).
QByteArray idListBytes(const QStringList& ids)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(ZObjectData::StreamVersion);
    out << ids << qint32(ids.size());
    return bytes;
}

// What an older program wrote: the collection stream of the version, with the parts that version
// had. The per-well blocks and the filter block are handed in as written by the caller.
struct LegacyStream
{
    QString version;
    int labelField = 2;
    int labelDisplay = 2;
    QStringList ids;
    // Called after the id list; each test writes one block per id in that list, in that order.
    std::function<void(QDataStream&)> wellBlocks;
    // When set, replaces the default filter options for versions whose filter layout a test writes
    // by hand.
    std::function<void(QDataStream&)> filterBlock;
    QMap<QString, PiperSampleSetting> samples;
    int piperSymbol = 3;
    QMap<QString, int> accessClasses { { "Public", 0 } };
    QList<int> splitter { 300, 200 };

    // Fields are written in the reader's order and only for versions that had them. QDataStream
    // has no field markers, so one extra or missing field shifts everything after it.
    QByteArray bytes() const
    {
        // The gates compare numbers, not strings. "1.10" becomes 1.1, so it fails the v >= 1.12
        // gate just like "1.1". "1.2" passes the 1.19 gate but not the 1.21 one.
        const double v = version.toDouble();
        ZStationData base;
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(ZObjectData::StreamVersion);
        out << QStringLiteral("Well") << QStringLiteral("Old Wells") << QStringLiteral("Well") << QString() << version;
        // The qualified call writes only the base object's part. ZStationData::write would add a
        // full current-layout collection.
        base.ZObjectData::write(out);
        out << 3.5f << qint32(1) << qint32(labelField);
        if (v >= 1.19)
            out << qint32(labelDisplay);
        if (v >= 1.23)
            out << qint32(2);
        // This value is the draw level. versionGates expects 300 from streams of 1.15 or later and
        // 500 from older ones, which have no such field.
        if (v >= 1.15)
            out << qint32(300);
        out << qint8(0) << qint8(1);
        if (v >= 1.13)
            out << false;
        // The same default chart options fill every chart block that the version had.
        chartOptions chart;
        chart.write(out);
        if (v >= 1.02)
            chart.write(out);
        PiperOptions piper;
        // Both diagram blocks carry this symbol. sampleSymbolsOfOldStreams relies on it for 1.13
        // streams.
        piper.m_SymbolStyle = piperSymbol;
        if (v >= 1.03)
            piper.write(out);
        if (v >= 1.04)
            piper.write(out);
        if (v >= 1.05) {
            if (filterBlock) {
                filterBlock(out);
            } else {
                WellFiltrationOptions filter;
                filter.write(out);
            }
        }
        if (v >= 1.06) {
            for (int i = 0; i < 3; ++i) {
                WellReportData report;
                report.write(out);
            }
        }
        if (v >= 1.1)
            chart.write(out);
        if (v >= 1.12)
            chart.write(out);
        // From 1.08 on the ids are followed by a separate count. Older streams have only the list.
        out << ids;
        if (v >= 1.08)
            out << qint32(ids.size());
        if (wellBlocks)
            wellBlocks(out);
        if (v >= 1.04)
            out << samples;
        QMap<QString, qint32> statuses { { "Active", 0 } };
        if (v >= 1.07)
            out << statuses << statuses;
        if (v >= 1.09)
            out << statuses << statuses;
        if (v >= 1.21)
            out << accessClasses;
        // One baseline with two vertices is written, so versionGates expects exactly one baseline
        // from 1.16 on and none before.
        if (v >= 1.16) {
            CrossSectionOption options;
            CrossSectionBaseline baseline;
            baseline.m_Name = QStringLiteral("A-A'");
            baseline.m_Vertices = { ZVertex2D(0, 0.0, 0.0), ZVertex2D(0, 10.0, 5.0) };
            out << options << quint32(1) << baseline;
        }
        if (v >= 1.17)
            out << false << false << qint32(7) << qint32(60);
        if (v >= 1.18)
            out << false;
        // From 1.2 on, one chart layout entry is written, then the splitter count, each size and a
        // flag. Older streams leave the reader's default sizes, 480 and 140.
        if (v >= 1.2) {
            out << QList<ComboChart> { ComboChart() } << quint32(splitter.size());
            for (int size : splitter)
                out << qint32(size);
            out << true;
        }
        if (v >= 1.22)
            out << false;
        return bytes;
    }
};

} // namespace

class TestWellStream : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void roundTripIsByteForByte();
    void savedIdsComeFromTheRecords();
    void versionGates_data();
    void versionGates();
    void sampleSymbolsOfOldStreams_data();
    void sampleSymbolsOfOldStreams();
    void oldWellBlockCopiesTheLevelCurve();
    void oldFilterBlockMergesOwnerLists();
    void failedFetchAtOpenKeepsEveryWell();
    void idsFromTheFileMustBeWholeNumbers();
    void countBeyondTheIdList();
    void hugeCountsFailCleanly_data();
    void hugeCountsFailCleanly();
    void fuzzedStreamsNeverCrash();

private:
    // A collection of demo wells 20, 3 and 100, in that order, with settings of its own.
    void fill(ZStationData& data);

    // Started once for the whole test class and shared by every test. init resets its faults
    // before each one.
    WellTestService m_Service;
};

// Runs once before all tests. If the service fails to start, the message it filled in explains
// why.
void TestWellStream::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    m_Service.fillLookupLists();
}

// Runs before every test. It clears faults injected earlier, for example by
// failedFetchAtOpenKeepsEveryWell. It also rebuilds the accessible-well list as ids 1 through 400,
// which covers every id these tests use: 3, 5, 7, 8, 20 and 100.
void TestWellStream::init()
{
    QVERIFY(m_Service.service.injectFault(QStringLiteral("clear")));
    g_CurrentUser->m_UnitSystemID = 1;
    delete m_Service.app->m_AccessibleWellIDs;
    m_Service.app->m_AccessibleWellIDs = new QList<int>;
    for (int id = 1; id <= 400; ++id)
        m_Service.app->m_AccessibleWellIDs->append(id);
    // The installed handler returns false for any notice text.
    ZStationData::setExclusionNotice([](const QString&) { return false; });
}

// Wells are fetched from the service first, then the id list is set in insertion order and
// per-well settings are changed on the fetched records. The baseline gets its owner before the
// extent is computed from its vertices (1,2) and (3,4).
void TestWellStream::fill(ZStationData& data)
{
    data.m_Name = QStringLiteral("Well Collection #2");
    data.m_LegendCategory = 2;
    data.m_LabelField = 3;
    data.m_LabelDisplay = 2;
    data.m_LabelSize = 3;
    data.m_DrawLevel = 420;
    data.m_WellSiteGroupExpanded = false;
    data.m_StatusClasses[QStringLiteral("Inactive")] = 0;
    data.m_FilterOptions.m_AliasSourceID = 12;
    data.m_FilterOptions.m_WellOwners = QStringList { "Valley Water" };
    data.m_QualityReportOptions.m_AnalyteIDs = QStringList { "10", "12" };
    data.m_LevelChartOptions.m_Title = QStringLiteral("Levels");
    data.m_SampleSettings.insert(QStringLiteral("S-1"), PiperSampleSetting());
    data.m_ShowDynamicWL = false;
    data.m_ChartSplitterSizes = { 500, 100, 20 };
    data.m_ChartLayout = { ComboChart() };
    QVERIFY(data.LoadStationData(QStringList { "20", "3", "100" }));
    data.m_WellIDs = QStringList { "20", "3", "100" };
    data.m_Wells["3"].Selected = true;
    data.m_Wells["3"].Displayed = true;
    data.m_Wells["20"].GWLLineColor = QColor(10, 20, 30);
    data.m_Wells["100"].PiperComment = QStringLiteral("a comment");
    auto* baseline = new CrossSectionBaseline;
    baseline->m_Owner = &data;
    baseline->m_Vertices = { ZVertex2D(0, 1.0, 2.0), ZVertex2D(0, 3.0, 4.0) };
    data.m_Baselines.append(baseline);
    data.computeBaselineExtent();
}

// The version strings are checked after streamOf, so they show what write stamped on the
// collection and its option blocks. The ids come back as "100", "20", "3", which is string order,
// not the "20", "3", "100" order set in fill. Writing the read copy again must give the same
// bytes.
void TestWellStream::roundTripIsByteForByte()
{
    ZStationData data;
    fill(data);
    const QByteArray first = streamOf(data);
    QCOMPARE(data.m_Version, QStringLiteral("1.23"));
    QCOMPARE(data.m_FilterOptions.m_Version, QStringLiteral("1.07"));
    QCOMPARE(data.m_SeriesReportOptions.m_Version, QStringLiteral("1.02"));
    QCOMPARE(data.m_LevelChartOptions.m_Version, QStringLiteral("1.09"));
    QCOMPARE(data.m_SwPiperOptions.m_Version, QStringLiteral("1.02"));

    ZStationData read;
    QCOMPARE(readInto(read, first), QDataStream::Ok);
    QCOMPARE(read.m_Name, QStringLiteral("Well Collection #2"));
    QCOMPARE(read.m_WellIDs, QStringList({ "100", "20", "3" }));
    QCOMPARE(read.m_Wells.value("20").GWLLineColor, QColor(10, 20, 30));
    QCOMPARE(read.m_Wells.value("100").PiperComment, QStringLiteral("a comment"));
    QVERIFY(read.m_Wells.value("3").Selected);
    QCOMPARE(read.m_Wells.value("3").WellName, QStringLiteral("SV-003"));
    QCOMPARE(read.m_LabelSize, 3);
    QCOMPARE(read.m_DrawLevel, 420);
    QCOMPARE(read.m_StatusClasses.value("Inactive"), 0);
    QCOMPARE(read.m_Baselines.size(), 1);
    QCOMPARE(read.m_Baselines.first()->m_Owner, &read);
    // With baseline vertices at x 1 and 3 and y 2 and 4, the extent at index 2 must come back as
    // 3.0.
    QCOMPARE(read.m_Extents[2], 3.0);
    QCOMPARE(read.m_ChartSplitterSizes, QList<int>({ 500, 100, 20 }));
    QVERIFY(!read.m_ShowDynamicWL);
    // The reader fills the alias list for alias source 12, so well 3's alias is available right
    // after reading.
    QCOMPARE(read.m_AliasList.m_IDToName.value("3"), QStringLiteral("X40021"));
    QCOMPARE(streamOf(read), first);
}

// The saved ids come from the well records, not from m_WellIDs. The "0" record is dropped, and the
// list shrunk to {"3"} is ignored: the stream still holds all three ids in key order.
void TestWellStream::savedIdsComeFromTheRecords()
{
    ZStationData data;
    fill(data);
    data.m_SymbolRadius = 3.5f;
    data.m_Wells.insert(QStringLiteral("0"), WellData());     // a record of no well is not saved
    data.m_WellIDs = QStringList { "3" };                      // the list does not decide what is saved
    const QByteArray bytes = streamOf(data);
    QVERIFY(bytes.contains(idListBytes({ "100", "20", "3" })));

    ZStationData read;
    read.m_SymbolRadius = 1.0f;
    QCOMPARE(readInto(read, bytes), QDataStream::Ok);
    // A radius of 3.5 written is read back as 7.0. The 1.0 the reader held beforehand has no
    // effect.
    QCOMPARE(read.m_SymbolRadius, 7.0f);
    QCOMPARE(read.m_Wells.keys(), QStringList({ "100", "20", "3" }));
}

// Each row gives what a stream of that version must read back as. A label field written as 2 comes
// back as 3 for 1.1 and 1.10 but stays 2 from 1.12. A label display is 1 until 1.19 writes 2.
// Splitter sizes stay at 480 and 140 until 1.2 writes 300 and 200. The "Public" access class reads
// 1 until 1.21 writes 0.
void TestWellStream::versionGates_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("labelField");
    QTest::addColumn<int>("labelDisplay");
    QTest::addColumn<int>("baselines");
    QTest::addColumn<QList<int>>("splitter");
    QTest::addColumn<int>("publicShown");

    QTest::newRow("1.1: labels counted from 0") << "1.1" << 3 << 1 << 0 << QList<int>({ 480, 140 }) << 1;
    QTest::newRow("1.10 is 1.1") << "1.10" << 3 << 1 << 0 << QList<int>({ 480, 140 }) << 1;
    QTest::newRow("1.12 keeps the label field") << "1.12" << 2 << 1 << 0 << QList<int>({ 480, 140 }) << 1;
    QTest::newRow("1.16 has baselines") << "1.16" << 2 << 1 << 1 << QList<int>({ 480, 140 }) << 1;
    QTest::newRow("1.19 has the label display") << "1.19" << 2 << 2 << 1 << QList<int>({ 480, 140 }) << 1;
    QTest::newRow("1.2 has the chart layout") << "1.2" << 2 << 2 << 1 << QList<int>({ 300, 200 }) << 1;
    QTest::newRow("1.21 has access classes") << "1.21" << 2 << 2 << 1 << QList<int>({ 300, 200 }) << 0;
}

void TestWellStream::versionGates()
{
    QFETCH(QString, version);
    LegacyStream legacy;
    legacy.version = version;
    legacy.ids = QStringList { "5" };
    // A single selected block for well 5, so each version's id list and well block can be checked
    // alongside the settings.
    legacy.wellBlocks = [](QDataStream& out) {
        WellData block;
        block.WellID = 5;
        block.Selected = true;
        block.write(out);
    };
    ZStationData read;
    QCOMPARE(readInto(read, legacy.bytes()), QDataStream::Ok);
    QTEST(read.m_LabelField, "labelField");
    QTEST(read.m_LabelDisplay, "labelDisplay");
    QTEST(int(read.m_Baselines.size()), "baselines");
    QTEST(read.m_ChartSplitterSizes, "splitter");
    QTEST(read.m_AccessModeClasses.value("Public"), "publicShown");
    QCOMPARE(read.m_Name, QStringLiteral("Old Wells"));
    QCOMPARE(read.m_WellIDs, QStringList({ "5" }));
    QVERIFY(read.m_Wells.value("5").Selected);
    QCOMPARE(read.m_ChartLayout.size(), version.toDouble() >= 1.2 ? 1 : 0);
    QCOMPARE(read.m_DrawLevel, version.toDouble() >= 1.15 ? 300 : 500);
}

// For 1.13, each sample's kind comes from the diagram symbol plus one: 3 becomes 4, while 0 stays
// 0. From 1.14 on, the kind 6 stored with the sample is kept.
void TestWellStream::sampleSymbolsOfOldStreams_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("piperSymbol");
    QTest::addColumn<int>("kind");

    QTest::newRow("1.13 takes the diagram's symbol, one higher") << "1.13" << 3 << 4;
    QTest::newRow("1.13 symbol 0 stays") << "1.13" << 0 << 0;
    QTest::newRow("1.14 keeps its kinds") << "1.14" << 3 << 6;
}

void TestWellStream::sampleSymbolsOfOldStreams()
{
    QFETCH(QString, version);
    LegacyStream legacy;
    legacy.version = version;
    QFETCH(int, piperSymbol);
    legacy.piperSymbol = piperSymbol;
    PiperSampleSetting setting;
    setting.m_SymbolKind = 6;
    legacy.samples.insert(QStringLiteral("S-1"), setting);
    legacy.samples.insert(QStringLiteral("S-2"), setting);
    ZStationData read;
    QCOMPARE(readInto(read, legacy.bytes()), QDataStream::Ok);
    QCOMPARE(read.m_SampleSettings.size(), 2);
    for (const PiperSampleSetting& sample : qAsConst(read.m_SampleSettings))
        QTEST(sample.m_SymbolKind, "kind");
}

// A 1.1 collection holding a well block of layout "1.01": a qint8 selection flag, a line colour, a
// symbol colour and a symbol number. The reader must copy each of these to all four curves.
void TestWellStream::oldWellBlockCopiesTheLevelCurve()
{
    LegacyStream legacy;
    legacy.version = QStringLiteral("1.1");
    legacy.ids = QStringList { "5" };
    legacy.wellBlocks = [](QDataStream& out) {
        out << QStringLiteral("1.01") << qint8(1) << QColor(200, 0, 0) << QColor(0, 200, 0) << qint32(4);
    };
    ZStationData read;
    QCOMPARE(readInto(read, legacy.bytes()), QDataStream::Ok);
    const WellData well = read.m_Wells.value("5");
    QVERIFY(well.Selected);
    for (const QColor& line : { well.GWLLineColor, well.GWQLineColor, well.GWPLineColor, well.WELineColor })
        QCOMPARE(line, QColor(200, 0, 0));
    for (const QColor& fill : { well.GWLSymbolColor, well.GWQSymbolColor, well.GWPSymbolColor, well.WESymbolColor })
        QCOMPARE(fill, QColor(0, 200, 0));
    QCOMPARE(QList<int>({ well.GWLSymbol, well.GWQSymbol, well.GWPSymbol, well.WESymbol }), QList<int>({ 4, 4, 4, 4 }));
}

// A hand-written filter block of layout "1.04" inside a 1.12 collection. Its two owner lists {A,B}
// and {B,C} must merge into {A,B,C} with the shared "B" kept once. Alias source 12 must produce
// the alias query shown.
void TestWellStream::oldFilterBlockMergesOwnerLists()
{
    LegacyStream legacy;
    legacy.version = QStringLiteral("1.12");
    legacy.filterBlock = [](QDataStream& out) {
        out << QStringLiteral("1.04");
        for (int value : { 1, 0, 0, 0, 1, 0 })
            out << qint32(value);
        out << qint32(1) << qint32(0);                         // two owner switches
        out << qint32(1) << qint32(0) << qint32(1);             // levels, quality, production
        out << qint32(0) << qint32(0) << qint32(1) << qint32(0);  // periods and the reserved int
        out << qint32(1) << qint32(0) << qint32(0) << QStringLiteral("SV-*") << QString() << QString();
        out << qint32(0) << qint32(12) << QStringLiteral("1.04");
        for (int i = 0; i < 6; ++i)
            out << QStringList();
        out << QStringList { "A", "B" } << QStringList { "B", "C" };
        out << qint32(1) << qint32(0) << QStringLiteral("Project Area");
    };
    ZStationData read;
    QCOMPARE(readInto(read, legacy.bytes()), QDataStream::Ok);
    const WellFiltrationOptions& filter = read.m_FilterOptions;
    QCOMPARE(filter.m_WellOwners, QStringList({ "A", "B", "C" }));
    QCOMPARE(filter.m_FilterWellOwner, 1);
    QCOMPARE(filter.m_CheckProductionData, 1);
    QCOMPARE(filter.m_WellIDPattern, QStringLiteral("SV-*"));
    QCOMPARE(filter.m_AliasSourceID, 12);
    QCOMPARE(filter.m_AreaName, QStringLiteral("Project Area"));
    QCOMPARE(filter.m_FilterAccessMode, 0);
    QCOMPARE(read.m_AliasList.m_SQL,
        QStringLiteral("select wellid, alias from wellAlias where wellaliassourceid = 12 order by wellid"));
}

// The fault makes the well fetch fail while the file is being read. The read still succeeds: the
// ids are kept, the records stay empty, and one warning names the collection. Writing again
// reproduces the saved bytes, so the per-well settings are held back rather than lost.
void TestWellStream::failedFetchAtOpenKeepsEveryWell()
{
    ZStationData data;
    fill(data);
    const QByteArray saved = streamOf(data);

    PromptRecorder prompts;
    QVERIFY(m_Service.service.injectFault(QStringLiteral("GetWellsFromIDsGZip fail 100")));
    ZStationData read;
    QCOMPARE(readInto(read, saved), QDataStream::Ok);
    QVERIFY(read.m_Wells.isEmpty());
    QCOMPARE(read.m_WellIDs, QStringList({ "100", "20", "3" }));
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Warning);
    QVERIFY(prompts.messages.first().text.contains(QStringLiteral("Well Collection #2")));
    QCOMPARE(streamOf(read), saved);

    // A later fetch brings the wells back with their saved settings.
    QVERIFY(m_Service.service.injectFault(QStringLiteral("clear")));
    // A successful fetch restores the records, applies the held settings and empties
    // m_UnfetchedSettings. The stream must then match the original save again.
    QVERIFY(read.LoadStationData(read.m_WellIDs));
    QVERIFY(read.m_UnfetchedSettings.isEmpty());
    QCOMPARE(read.m_Wells.value("20").GWLLineColor, QColor(10, 20, 30));
    QCOMPARE(read.m_Wells.value("3").WellName, QStringLiteral("SV-003"));
    QCOMPARE(streamOf(read), saved);
}

// Of the five ids in the file, only whole positive numbers survive. "007" becomes "7" and keeps
// block 7's comment. The injected text, "-3" and "0" are dropped. The read stays Ok, so all five
// blocks are still consumed. Text is sent to the service, but no operation receives the dropped
// id.
void TestWellStream::idsFromTheFileMustBeWholeNumbers()
{
    LegacyStream legacy;
    legacy.version = QStringLiteral("1.23");
    legacy.ids = QStringList { "4); drop table Well; --", "-3", "0", "007", "8" };
    legacy.wellBlocks = [](QDataStream& out) {
        for (int id : { 4, 3, 0, 7, 8 }) {
            WellData block;
            block.WellID = id;
            block.PiperComment = QStringLiteral("well %1").arg(id);
            block.write(out);
        }
    };
    const int before = m_Service.service.receivedTextCount();
    ZStationData read;
    QCOMPARE(readInto(read, legacy.bytes()), QDataStream::Ok);
    QCOMPARE(read.m_WellIDs, QStringList({ "7", "8" }));
    QCOMPARE(read.m_Wells.value("7").PiperComment, QStringLiteral("well 7"));
    QCOMPARE(read.m_Wells.value("8").PiperComment, QStringLiteral("well 8"));
    QVERIFY(m_Service.service.receivedTextCount() > before);
    QVERIFY(m_Service.service.operationsReceiving(QStringLiteral("drop table")).isEmpty());
}

// The count after the id list is raised from 3 to 1000. The read status is ignored; what is
// checked is that the map still holds only the three wells named in the list.
void TestWellStream::countBeyondTheIdList()
{
    ZStationData data;
    fill(data);
    QByteArray bytes = streamOf(data);
    const QByteArray ids = idListBytes({ "100", "20", "3" });
    const int at = bytes.indexOf(ids);
    QVERIFY(at > 0);
    QByteArray count;
    QDataStream(&count, QIODevice::WriteOnly) << qint32(1000);
    bytes.replace(at + ids.size() - 4, 4, count);
    ZStationData read;
    readInto(read, bytes);
    QCOMPARE(read.m_Wells.size(), 3);
}

// Rows exist only for field values 0 and 2.
void TestWellStream::hugeCountsFailCleanly_data()
{
    QTest::addColumn<int>("field");     // 0 the id list, 1 the baselines, 2 the splitter sizes
    QTest::newRow("id list") << 0;
    QTest::newRow("splitter sizes") << 2;
}

// 0x7ffffff0 is written over a length prefix. For the id list, that is the first 4 bytes of the
// list run. For the splitter sizes, it is the count 3 at the start of the stream's tail (count,
// sizes 500, 100, 20, then two flags). The read must end with a non-Ok status.
void TestWellStream::hugeCountsFailCleanly()
{
    QFETCH(int, field);
    ZStationData data;
    fill(data);
    QByteArray bytes = streamOf(data);
    QByteArray huge;
    QDataStream(&huge, QIODevice::WriteOnly) << quint32(0x7ffffff0);
    if (field == 0) {
        const int at = bytes.indexOf(idListBytes({ "100", "20", "3" }));
        QVERIFY(at > 0);
        bytes.replace(at, 4, huge);
    } else {
        QByteArray tail;
        QDataStream out(&tail, QIODevice::WriteOnly);
        out << quint32(3) << qint32(500) << qint32(100) << qint32(20) << false << false;
        QVERIFY(bytes.endsWith(tail));
        bytes.replace(bytes.size() - tail.size(), 4, huge);
    }
    ZStationData read;
    QVERIFY(readInto(read, bytes) != QDataStream::Ok);
}

// The fixed seed makes every run damage the bytes the same way, so a failure can be repeated. The
// test passes as long as none of the 300 reads crashes; their status is ignored.
void TestWellStream::fuzzedStreamsNeverCrash()
{
    ZStationData data;
    fill(data);
    const QByteArray valid = streamOf(data);
    QRandomGenerator random(20261214);
    for (int round = 0; round < 300; ++round) {
        ZStationData read;
        readInto(read, StreamBytes::damaged(valid, random, round % 3 == 0));
    }
}

QTEST_MAIN(TestWellStream)
#include "tst_wellstream.moc"
