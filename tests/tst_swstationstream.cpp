// The station collection's stream: the "1.08" layout written and read back byte for byte, the
// version gates of older streams, stations the service no longer knows, a failed fetch at open that
// must not lose stations, and streams cut short, with bad counts or random bytes that must fail
// cleanly.
#include "support/PromptRecorder.h"
#include "support/SqliteFile.h"
#include "support/StationTestService.h"
#include "support/StreamBytes.h"

#include "app/GAppData.h"
#include "layers/surfacewater/ZSWStationData.h"

#include <QRandomGenerator>
#include <QTest>

#include <functional>
#include <optional>

namespace {

// Serializes with the collection's own stream version, so that floats and the other values are
// encoded as the collection encodes them. The result can be searched for inside the collection's
// output or used as a legacy stream.
QByteArray bytesOf(const std::function<void(QDataStream&)>& write)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(ZObjectData::StreamVersion);
    write(out);
    return bytes;
}

// A station record of the saved form, with colours of its own.
SWStationData settings(int id, int shade)
{
    SWStationData record;
    record.SWStationID = id;
    record.Selected = true;
    // Even shades are displayed, odd ones hidden.
    record.Displayed = shade % 2 == 0;
    // The shade becomes the red component, so tests expect the colour (id × 10, 10, 20) from
    // settings(id, id × 10).
    record.SFLineColor = QColor(shade, 10, 20);
    record.SWQSymbol = shade;
    record.PiperComment = QStringLiteral("station %1").arg(id);
    return record;
}

// What an older program wrote: the collection stream of the version, with the parts it had. The
// station records are written as given.
struct LegacyStream
{
    QString version;
    int labelContent = 0;
    QStringList ids;
    QList<SWStationData> records;
    std::optional<int> count;   // the stored record count; the number of records when none

    // Writes the header, the base object data and every later part in the order a reader of this
    // version expects. Each field added by a version is written only from that version on.
    QByteArray bytes() const
    {
        const double v = version.toDouble();
        return bytesOf([&](QDataStream& out) {
            // A default collection supplies the base object data.
            ZSWStationData base;
            out << QStringLiteral("SWStation") << QStringLiteral("Old Rivers") << QStringLiteral("Monitoring Stations")
                << QString() << version;
            base.ZObjectData::write(out);
            // Symbol size 9.0, then the label content as the stream stores it.
            out << 9.0f << qint32(labelContent);
            if (v >= 1.06)
                out << qint32(3);
            if (v >= 1.07)
                out << qint32(1);
            // Drawing layer 450 from 1.04. Older rows expect the default of 600.
            if (v >= 1.04)
                out << qint32(450);
            // Indicators are off from 1.05. Older rows expect the default, which is on.
            if (v >= 1.05)
                out << false;
            out << qint8(0);
            // Three chart option blocks, all the same.
            chartOptions chart;
            chart.m_Title = QStringLiteral("Old chart");
            for (int i = 0; i < 3; ++i)
                chart.write(out);
            // The station filter as the first programs wrote it.
            out << QStringLiteral("1.00");
            // Eleven integers alternating 0 and 1. The first and the eleventh (indexes 0 and 10)
            // are 0 and the second is 1, which versionGates reads back as type 0, group 1 and name
            // pattern 0.
            for (int i = 0; i < 11; ++i)
                out << qint32(i % 2);
            // ID pattern "1*", an empty name pattern, and auto apply 0.
            out << QStringLiteral("1*") << QString() << qint32(0);
            out << QStringList { "Stream gauge" } << QStringList() << QStringList { "Yolo, CA" } << QStringList()
                << QStringList();
            // Symbol style 5 is written only from 1.02. Before that the reader keeps the default
            // style, which is 1.
            PiperOptions piper;
            piper.m_SymbolStyle = 5;
            if (v >= 1.02) {
                piper.write(out);
                piper.write(out);
            }
            if (v >= 1.01) {
                // The first export block of version "1.00", then two of "1.01".
                out << QStringLiteral("1.00") << qint32(1) << qint32(1) << 10.0 << 20.0 << QStringList { "6" }
                    << qint32(0);
                // Both "1.01" blocks carry GUID {G}; versionGates expects it in the water-quality
                // report.
                SurfaceWaterReportData report;
                report.m_AnalyteGroupGUID = QStringLiteral("{G}");
                report.write(out);
                report.write(out);
            }
            // The IDs, then the record count: the stored override when one is set, otherwise the
            // number of records. The damage tests use the override.
            out << ids << qint32(count.value_or(records.size()));
            // Records are written whatever the ID list holds, so a test can have records with no
            // matching ID.
            for (const SWStationData& record : records)
                record.write(out);
            out << QMap<QString, PiperSampleSetting> { { QStringLiteral("SW-1"), PiperSampleSetting() } };
            out << QMap<int, int> { { 1, 0 }, { 2, 1 } };
            // Group visibility exists only from 1.07. It hides group 3, which older rows therefore
            // expect to be shown.
            if (v >= 1.07)
                out << QMap<int, int> { { 1, 1 }, { 3, 0 } };
            // The dashboard part of 1.08: two charts, a splitter count of 3 with sizes 300, 200
            // and 100, and the dubious-data switch.
            if (v >= 1.08) {
                out << QList<ComboChart> { ComboChart(), ComboChart() } << quint32(3) << qint32(300) << qint32(200)
                    << qint32(100) << true;
            }
        });
    }
};

} // namespace

// The demo stations and the two stations added in initTestCase are shared by every test.
class TestSWStationStream : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Clears injected faults before each test, so a fault set in one test never affects the next.
    void init();

    void roundTripIsByteForByte();
    void savedIdsComeFromTheRecords();
    void versionGates_data();
    void versionGates();
    void filterBlockGates_data();
    void filterBlockGates();
    void unknownStationLeavesTheOthersSettings();
    void failedFetchKeepsIdsAndSettings();
    void answeredWithoutStationsEmptiesTheCollection();
    void idsFromTheFileMustBeWholeNumbers();
    void recordBeyondTheIdList();
    void damagedStreamsFail_data();
    void damagedStreamsFail();
    void fuzzedStreamsNeverCrash();

private:
    // A collection of demo stations 10, 9, 5, 4 and 1 with settings of its own.
    void fill(ZSWStationData& data);

    StationTestService m_Service;
};

void TestSWStationStream::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    // Two stations whose ids sort as texts: "10" before "9".
    QVERIFY(SqliteFile::exec(m_Service.valley(), QStringLiteral(
        "INSERT INTO SWStation (SWStationID, Name, CoordinateSystemID, StationGroupID, StationTypeID, XCoord, YCoord,"
        " longitude, latitude, XYMethodID, CountyID, NumberOfPhotos, NumberOfDocuments) VALUES"
        " (9, 'Cache Creek at Yolo', 5, 3, 1, -121.9, 38.72, -121.9, 38.72, 1, 57, 0, 0),"
        " (10, 'Yuba River near Marysville', 5, 3, 1, -121.52, 39.18, -121.52, 39.18, 1, 58, 0, 0);")));
}

void TestSWStationStream::init()
{
    // Faults are injected with a command text; "clear" removes them all.
    QVERIFY(m_Service.service.injectFault(QStringLiteral("clear")));
}

// Sets a value other than the default in every saved part, so the round trip would show any part
// being lost.
void TestSWStationStream::fill(ZSWStationData& data)
{
    data.m_Name = QStringLiteral("Station Collection #2");
    data.m_SymbolSize = 9.5f;
    data.m_LabelContent = 1;
    data.m_LabelDisplay = 2;
    data.m_LegendClassification = 1;
    data.m_DrawingLayer = 620;
    data.m_ShowIndicators = false;
    data.m_SectionExpanded[1] = false;
    data.m_FlowChartOptions.m_ShowDubiousData = true;
    data.m_EffluentChartOptions.m_Title = QStringLiteral("Effluent");
    data.m_FiltrationOptions.m_StationTypes = QStringList { "Stream gauge" };
    data.m_FiltrationOptions.m_AccessModes = QStringList { "Public", "Restricted" };
    data.m_FiltrationOptions.m_Area = QStringLiteral("Project Area");
    data.m_MultiStationPiperOptions.m_SymbolStyle = 4;
    data.m_SWQReportData.m_SelectedAnalyteIDs = QStringList { "4", "6" };
    data.m_StationTypeVisible[2] = 0;
    data.m_StationGroupVisible[3] = 0;
    data.m_PiperSampleSettings.insert(QStringLiteral("SW-7"), PiperSampleSetting());
    data.m_ChartLayout = { ComboChart() };
    data.m_ChartSplitterSizes = { 500, 100, 20 };
    data.m_ChartShowDubiousData = true;
    // Fetches the five stations from the service; the test fails if the load does not succeed.
    QVERIFY(data.LoadStations(QStringList { "10", "9", "5", "4", "1" }));
    // The IDs are set in an order that is not sorted; reading them back returns text order.
    data.m_StationIDs = QStringList { "10", "9", "5", "4", "1" };
    data.m_Stations["9"].Selected = true;
    data.m_Stations["9"].Displayed = true;
    data.m_Stations["10"].SFLineColor = QColor(10, 20, 30);
    data.m_Stations["4"].PiperComment = QStringLiteral("a comment");
    data.m_Stations["1"].DashboardSymbol = 7;
}

void TestSWStationStream::roundTripIsByteForByte()
{
    ZSWStationData data;
    fill(data);
    // Writing stamps the versions: 1.08 for the collection, 1.07 for the filter and 1.01 for the
    // flow report.
    const QByteArray first = StreamBytes::of(data);
    QCOMPARE(data.m_Version, QStringLiteral("1.08"));
    QCOMPARE(data.m_FiltrationOptions.m_Version, QStringLiteral("1.07"));
    QCOMPARE(data.m_FlowReportData.m_Version, QStringLiteral("1.01"));

    ZSWStationData read;
    QVERIFY(StreamBytes::read(read, first, true));
    QCOMPARE(read.m_Name, QStringLiteral("Station Collection #2"));
    // The IDs come back in text order, "1" before "10" before "4", not in the order fill set.
    QCOMPARE(read.m_StationIDs, QStringList({ "1", "10", "4", "5", "9" }));
    QCOMPARE(read.m_Stations.value("10").SFLineColor, QColor(10, 20, 30));
    QCOMPARE(read.m_Stations.value("4").PiperComment, QStringLiteral("a comment"));
    QCOMPARE(read.m_Stations.value("1").DashboardSymbol, 7);
    QVERIFY(read.m_Stations.value("9").Selected && read.m_Stations.value("9").Displayed);
    QVERIFY(!read.m_Stations.value("1").Selected);
    // Names and positions come fresh from the service, the network with them.
    QCOMPARE(read.m_Stations.value("9").Name, QStringLiteral("Cache Creek at Yolo"));
    QVERIFY(read.m_Stations.value("9").MapX != 0.0);
    // The flow network is fetched again at read time, with the station IDs in text order.
    QCOMPARE(read.m_FlowNetwork, (QVector<QPair<int, int>> { { 4, 5 }, { 1, 5 } }));
    // The service saw the joined ID text, so the network request was made with the stations read
    // from the stream.
    QVERIFY(m_Service.service.operationsReceiving(QStringLiteral("1,10,4,5,9 1")).contains("GetFlowNetwork"));
    QCOMPARE(read.m_SymbolSize, 9.5f);
    QCOMPARE(QList<int>({ read.m_LabelContent, read.m_LabelDisplay, read.m_LegendClassification, read.m_DrawingLayer }),
        QList<int>({ 1, 2, 1, 620 }));
    QVERIFY(!read.m_ShowIndicators);
    QVERIFY(!read.m_SectionExpanded[1]);
    QVERIFY(read.m_Pickable);
    QVERIFY(read.m_FlowChartOptions.m_ShowDubiousData);
    QCOMPARE(read.m_FiltrationOptions.m_AccessModes, QStringList({ "Public", "Restricted" }));
    QCOMPARE(read.m_FiltrationOptions.m_Area, QStringLiteral("Project Area"));
    QCOMPARE(read.m_MultiStationPiperOptions.m_SymbolStyle, 4);
    QCOMPARE(read.m_SWQReportData.m_SelectedAnalyteIDs, QStringList({ "4", "6" }));
    QCOMPARE(read.m_StationTypeVisible.value(2), 0);
    QCOMPARE(read.m_StationGroupVisible.value(3), 0);
    QCOMPARE(read.m_PiperSampleSettings.keys(), QStringList({ "SW-7" }));
    QCOMPARE(read.m_ChartLayout.size(), 1);
    QCOMPARE(read.m_ChartSplitterSizes, QList<int>({ 500, 100, 20 }));
    QVERIFY(read.m_ChartShowDubiousData);
    // Writing the read collection again gives the same bytes, so nothing was lost or changed in
    // between.
    QCOMPARE(StreamBytes::of(read), first);
}

// The saved IDs come from the record keys: the record under "0" is skipped and the one-element
// m_StationIDs is ignored.
void TestSWStationStream::savedIdsComeFromTheRecords()
{
    ZSWStationData data;
    fill(data);
    data.m_Stations.insert(QStringLiteral("0"), SWStationData());     // a record of no station is not saved
    data.m_StationIDs = QStringList { "9" };                           // the list does not decide what is saved
    const QByteArray bytes = StreamBytes::of(data);
    const QStringList ids { "1", "10", "4", "5", "9" };
    // The stream holds the five record keys in text order, followed by the count 5.
    QVERIFY(bytes.contains(bytesOf([&ids](QDataStream& out) { out << ids << qint32(5); })));
}

// Each row gives the values a stream of that version must yield once read. Fields the version
// lacks keep their defaults.
void TestSWStationStream::versionGates_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("labelContent");
    QTest::addColumn<int>("labelDisplay");
    QTest::addColumn<int>("classification");
    QTest::addColumn<int>("drawingLayer");
    QTest::addColumn<bool>("indicators");
    QTest::addColumn<int>("piperSymbol");
    QTest::addColumn<QString>("groupGUID");
    QTest::addColumn<QList<int>>("splitter");
    QTest::addColumn<int>("group3Shown");

    // A default PiperOptions has symbol style 1; a fresh collection shows every group.
    QTest::newRow("1.00: labels counted from 0") << "1.00" << 1 << 1 << 0 << 600 << true << 1 << "-1"
                                                 << QList<int>({ 480, 140 }) << 1;
    QTest::newRow("1.02: Piper options") << "1.02" << 1 << 1 << 0 << 600 << true << 5 << "{G}"
                                         << QList<int>({ 480, 140 }) << 1;
    // From 1.03 the stored 0 is read as 0.
    QTest::newRow("1.03: labels counted from 1") << "1.03" << 0 << 1 << 0 << 600 << true << 5 << "{G}"
                                                 << QList<int>({ 480, 140 }) << 1;
    // By 1.06 the label display (3), the drawing layer (450) and the indicator switch (off) are
    // all present.
    QTest::newRow("1.06: label display") << "1.06" << 0 << 3 << 0 << 450 << false << 5 << "{G}"
                                         << QList<int>({ 480, 140 }) << 1;
    QTest::newRow("1.07: classification and groups") << "1.07" << 0 << 3 << 1 << 450 << false << 5 << "{G}"
                                                     << QList<int>({ 480, 140 }) << 0;
    // Only 1.08 carries the three splitter sizes; earlier versions keep the defaults 480 and 140.
    QTest::newRow("1.08: dashboard") << "1.08" << 0 << 3 << 1 << 450 << false << 5 << "{G}"
                                     << QList<int>({ 300, 200, 100 }) << 0;
}

// Reads a stream of each version with stations 4 and 1 and checks every part against the row's
// expected values and the fixed defaults.
void TestSWStationStream::versionGates()
{
    QFETCH(QString, version);
    LegacyStream legacy;
    legacy.version = version;
    legacy.ids = QStringList { "4", "1" };
    legacy.records = { settings(4, 40), settings(1, 10) };
    ZSWStationData read;
    QVERIFY(StreamBytes::read(read, legacy.bytes(), true));
    QCOMPARE(read.m_Name, QStringLiteral("Old Rivers"));
    QCOMPARE(read.m_SymbolSize, 9.0f);
    QTEST(read.m_LabelContent, "labelContent");
    QTEST(read.m_LabelDisplay, "labelDisplay");
    QTEST(read.m_LegendClassification, "classification");
    QTEST(read.m_DrawingLayer, "drawingLayer");
    QTEST(read.m_ShowIndicators, "indicators");
    QTEST(read.m_SingleStationPiperOptions.m_SymbolStyle, "piperSymbol");
    QTEST(read.m_MultiStationPiperOptions.m_SymbolStyle, "piperSymbol");
    QTEST(read.m_ChartSplitterSizes, "splitter");
    QTEST(read.m_StationGroupVisible.value(3), "group3Shown");
    // Group 1 is shown in every version: the default shows every group, and 1.07 writes 1 for it.
    QCOMPARE(read.m_StationGroupVisible.value(1), 1);
    // Type visibility is written by every version, so it is always read as written.
    QCOMPARE(read.m_StationTypeVisible, (QMap<int, int> { { 1, 0 }, { 2, 1 } }));
    QCOMPARE(read.m_ChartLayout.size(), version == "1.08" ? 2 : 0);
    QCOMPARE(read.m_ChartShowDubiousData, version == "1.08");

    // The export blocks: none before 1.01, then a "1.00" block before two of "1.01".
    const bool reports = version.toDouble() >= 1.01;
    // The flow report counts as initialized only when export blocks are present, that is from
    // 1.01.
    QCOMPARE(read.m_FlowReportData.m_Initialized, reports ? 1 : 0);
    QCOMPARE(read.m_FlowReportData.m_SelectedAnalyteIDs, reports ? QStringList { "6" } : QStringList());
    QCOMPARE(read.m_FlowReportData.m_AnalyteGroupGUID, QStringLiteral("-1"));
    QTEST(read.m_SWQReportData.m_AnalyteGroupGUID, "groupGUID");

    // The filter block of version "1.00" leaves the later fields at their defaults.
    const SWStationFiltrationOptions& filter = read.m_FiltrationOptions;
    QCOMPARE(QList<int>({ filter.m_StationTypeActive, filter.m_StationGroupActive, filter.m_StationNamePatternActive }),
        QList<int>({ 0, 1, 0 }));
    QCOMPARE(filter.m_StationIDPattern, QStringLiteral("1*"));
    QCOMPARE(filter.m_Counties, QStringList({ "Yolo, CA" }));
    // Fields the "1.00" filter block lacks keep their defaults: auto apply 0, area "Current View"
    // and reserved field 4 set to 1.
    QCOMPARE(filter.m_AutoApply, 0);
    QCOMPARE(filter.m_Area, QStringLiteral("Current View"));
    QCOMPARE(filter.m_Reserved4, 1);

    // The IDs come back in text order.
    QCOMPARE(read.m_StationIDs, QStringList({ "1", "4" }));
    QCOMPARE(read.m_Stations.value("4").SFLineColor, QColor(40, 10, 20));
    QCOMPARE(read.m_Stations.value("1").PiperComment, QStringLiteral("station 1"));
    // The name comes from the service, not from the stream.
    QCOMPARE(read.m_Stations.value("1").Name, QStringLiteral("Sacramento River at Colusa"));
    QCOMPARE(read.m_PiperSampleSettings.size(), 1);
}

void TestSWStationStream::filterBlockGates_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QList<int>>("ints");          // area active, reserved 3 and 4, access mode active
    QTest::addColumn<QString>("area");
    QTest::addColumn<QStringList>("accessModes");

    QTest::newRow("1.00") << "1.00" << QList<int>({ 0, 0, 1, 0 }) << "Current View" << QStringList();
    QTest::newRow("1.01: area switch") << "1.01" << QList<int>({ 1, 6, 1, 0 }) << "Current View" << QStringList();
    QTest::newRow("1.02: area") << "1.02" << QList<int>({ 1, 6, 1, 0 }) << "North view" << QStringList();
    QTest::newRow("1.03: reserved") << "1.03" << QList<int>({ 1, 6, 8, 0 }) << "North view" << QStringList();
    QTest::newRow("1.06 as 1.03") << "1.06" << QList<int>({ 1, 6, 8, 0 }) << "North view" << QStringList();
    QTest::newRow("1.07: access modes") << "1.07" << QList<int>({ 1, 6, 8, 1 }) << "North view"
                                        << QStringList({ "Public" });
}

// Writes one filter block by itself and reads it with SWStationFiltrationOptions::read. The string
// after the block checks that the reader takes exactly the bytes of that version, no more and no
// less.
void TestSWStationStream::filterBlockGates()
{
    QFETCH(QString, version);
    const double v = version.toDouble();
    const QByteArray block = bytesOf([&](QDataStream& out) {
        out << version;
        // The integers 1 to 11 give each field a distinct value, so a field read from the wrong
        // place shows up.
        for (int i = 1; i <= 11; ++i)
            out << qint32(i);
        out << QStringLiteral("1*") << QStringLiteral("*River*") << qint32(0);
        out << QStringList { "Stream gauge" } << QStringList { "Tributaries" } << QStringList() << QStringList { "x" }
            << QStringList { "y" };
        // 1.01 adds the area switch and reserved field 3; 1.06 adds nothing after 1.03.
        if (v >= 1.01)
            out << qint32(1) << qint32(6);
        if (v >= 1.02)
            out << QStringLiteral("North view");
        if (v >= 1.03)
            out << qint32(8);
        if (v >= 1.07)
            out << qint32(1) << QStringList { "Public" };
        out << QStringLiteral("after the block");
    });
    QDataStream in(block);
    in.setVersion(ZObjectData::StreamVersion);
    SWStationFiltrationOptions filter;
    filter.read(in);
    QString after;
    in >> after;
    QCOMPARE(after, QStringLiteral("after the block"));
    // The first, fifth and eleventh integers land in these fields.
    QCOMPARE(QList<int>({ filter.m_StationTypeActive, filter.m_Reserved2, filter.m_StationNamePatternActive }),
        QList<int>({ 1, 5, 11 }));
    QCOMPARE(filter.m_StationNamePattern, QStringLiteral("*River*"));
    QCOMPARE(filter.m_AutoApply, 0);
    QCOMPARE(filter.m_StationGroups, QStringList({ "Tributaries" }));
    QCOMPARE(filter.m_ValueList5, QStringList({ "y" }));
    QTEST(QList<int>({ filter.m_AreaActive, filter.m_Reserved3, filter.m_Reserved4, filter.m_AccessModeActive }),
        "ints");
    QTEST(filter.m_Area, "area");
    QTEST(filter.m_AccessModes, "accessModes");
    QCOMPARE(filter.m_Version, version);
}

// Station 777 is unknown to the service. Its record is dropped, and the other three keep their own
// settings.
void TestSWStationStream::unknownStationLeavesTheOthersSettings()
{
    LegacyStream legacy;
    legacy.version = QStringLiteral("1.08");
    legacy.ids = QStringList { "10", "777", "4", "9" };
    legacy.records = { settings(10, 100), settings(777, 77), settings(4, 40), settings(9, 90) };
    ZSWStationData read;
    QVERIFY(StreamBytes::read(read, legacy.bytes(), true));
    QCOMPARE(read.m_StationIDs, QStringList({ "10", "4", "9" }));
    QCOMPARE(read.m_Stations.keys(), QStringList({ "10", "4", "9" }));
    for (int id : { 10, 4, 9 }) {
        const SWStationData& station = read.m_Stations.value(QString::number(id));
        QCOMPARE(station.SFLineColor, QColor(id * 10, 10, 20));
        QCOMPARE(station.SWQSymbol, id * 10);
        QCOMPARE(station.PiperComment, QStringLiteral("station %1").arg(id));
    }
    // Settings of a station the service does not return are not held back for later.
    QVERIFY(read.m_UnfetchedSettings.isEmpty());
}

// When the station fetch fails at read time, the stream still reads: the stations are empty, but
// the IDs stay and one warning naming the collection appears. Writing again gives the saved bytes
// unchanged, so the settings are kept.
void TestSWStationStream::failedFetchKeepsIdsAndSettings()
{
    ZSWStationData data;
    fill(data);
    const QByteArray saved = StreamBytes::of(data);

    PromptRecorder prompts;
    QVERIFY(m_Service.service.injectFault(QStringLiteral("getStationsFromIDs fail 3")));
    ZSWStationData read;
    QVERIFY(StreamBytes::read(read, saved, true));
    QVERIFY(read.m_Stations.isEmpty());
    QCOMPARE(read.m_StationIDs, QStringList({ "1", "10", "4", "5", "9" }));
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Warning);
    QVERIFY(prompts.messages.first().text.contains(QStringLiteral("Station Collection #2")));
    QCOMPARE(StreamBytes::of(read), saved);

    // A later load brings the stations back with their saved settings.
    QVERIFY(read.LoadStations(read.m_StationIDs));
    QVERIFY(read.m_UnfetchedSettings.isEmpty());
    QCOMPARE(read.m_Stations.value("10").SFLineColor, QColor(10, 20, 30));
    QVERIFY(read.m_Stations.value("9").Selected);
    QCOMPARE(read.m_Stations.value("10").Name, QStringLiteral("Yuba River near Marysville"));
    QCOMPARE(StreamBytes::of(read), saved);
}

// Unlike a failed fetch, a service that answers with no stations empties the collection
// completely, without a warning.
void TestSWStationStream::answeredWithoutStationsEmptiesTheCollection()
{
    PromptRecorder prompts;
    LegacyStream legacy;
    legacy.version = QStringLiteral("1.08");
    legacy.ids = QStringList { "701", "702" };
    legacy.records = { settings(701, 1), settings(702, 2) };
    ZSWStationData read;
    QVERIFY(StreamBytes::read(read, legacy.bytes(), true));
    QVERIFY(read.m_Stations.isEmpty());
    QVERIFY(read.m_StationIDs.isEmpty());
    QVERIFY(read.m_UnfetchedSettings.isEmpty());
    QVERIFY(prompts.messages.isEmpty());
}

// Only positive whole numbers are kept. "5); drop table SWStation; --", "-3" and "0" are dropped,
// and "005" becomes "5". Each record joins the station with its own ID, so station 5 gets the
// colour (50, 10, 20).
void TestSWStationStream::idsFromTheFileMustBeWholeNumbers()
{
    LegacyStream legacy;
    legacy.version = QStringLiteral("1.08");
    legacy.ids = QStringList { "5); drop table SWStation; --", "-3", "0", "005", "2" };
    legacy.records = { settings(99, 99), settings(3, 30), settings(0, 0), settings(5, 50), settings(2, 20) };
    ZSWStationData read;
    QVERIFY(StreamBytes::read(read, legacy.bytes(), true));
    QCOMPARE(read.m_StationIDs, QStringList({ "2", "5" }));
    QCOMPARE(read.m_Stations.value("5").SFLineColor, QColor(50, 10, 20));
    QCOMPARE(read.m_Stations.value("2").SFLineColor, QColor(20, 10, 20));
    // The service receives the kept IDs in stream order, "5,2", not in the sorted order that
    // m_StationIDs ends with.
    QCOMPARE(m_Service.service.operationsReceiving(QStringLiteral("5,2 0 2")), QStringList({ "getStationsFromIDs" }));
    QCOMPARE(m_Service.service.operationsReceiving(QStringLiteral("5,2 0")), QStringList({ "GetFlowNetwork" }));
}

// The record for station 1 has no ID in the list and is not added. Reading still reaches the
// dashboard part, so every record the count states is consumed.
void TestSWStationStream::recordBeyondTheIdList()
{
    LegacyStream legacy;
    legacy.version = QStringLiteral("1.08");
    legacy.ids = QStringList { "4" };
    legacy.records = { settings(4, 40), settings(1, 10) };
    ZSWStationData read;
    QVERIFY(StreamBytes::read(read, legacy.bytes(), true));
    QCOMPARE(read.m_StationIDs, QStringList({ "4" }));
    QCOMPARE(read.m_Stations.value("4").SFLineColor, QColor(40, 10, 20));
    QCOMPARE(read.m_ChartLayout.size(), 2);
}

void TestSWStationStream::damagedStreamsFail_data()
{
    QTest::addColumn<int>("damage");    // 0 cut short, 1 negative count, 2 count beyond the records,
                                        // 3 huge id list, 4 huge splitter count
    QTest::newRow("cut in the header") << 0;
    QTest::newRow("negative record count") << 1;
    QTest::newRow("count beyond the records") << 2;
    QTest::newRow("huge id list") << 3;
    QTest::newRow("huge splitter count") << 4;
}

// Damages a valid 1.08 stream in one way per row and expects the read status to show a failure.
void TestSWStationStream::damagedStreamsFail()
{
    QFETCH(int, damage);
    LegacyStream legacy;
    legacy.version = QStringLiteral("1.08");
    legacy.ids = QStringList { "4", "1" };
    legacy.records = { settings(4, 40), settings(1, 10) };
    if (damage == 1)
        legacy.count = -1000;
    // There are only two records, so the reader runs out of bytes while looking for more.
    if (damage == 2)
        legacy.count = 1000000;
    QByteArray bytes = legacy.bytes();
    QByteArray huge;
    // A four-byte count far beyond what the stream holds.
    QDataStream(&huge, QIODevice::WriteOnly) << quint32(0x7ffffff0);
    // 200 bytes cut the stream within its header.
    if (damage == 0)
        bytes.truncate(200);
    if (damage == 3) {
        // Finds the serialized ID list and overwrites its four-byte element count.
        const int at = bytes.indexOf(bytesOf([](QDataStream& out) { out << QStringList { "4", "1" }; }));
        QVERIFY(at > 0);
        bytes.replace(at, 4, huge);
    }
    if (damage == 4) {
        // The splitter count is followed by its first size, 300. lastIndexOf finds that pair near
        // the end of the stream.
        const QByteArray tail = bytesOf([](QDataStream& out) { out << quint32(3) << qint32(300); });
        const int at = bytes.lastIndexOf(tail);
        QVERIFY(at > 0);
        bytes.replace(at, 4, huge);
    }
    const int received = m_Service.service.receivedTextCount();
    PromptRecorder prompts;
    ZSWStationData read;
    QDataStream::Status status = QDataStream::Ok;
    StreamBytes::read(read, bytes, true, &status);
    QVERIFY(status != QDataStream::Ok);
    // A stream that fails before its stations asks the service nothing.
    if (damage == 0 || damage == 1 || damage == 3)
        QCOMPARE(m_Service.service.receivedTextCount(), received);
}

// Reads 200 damaged copies of a valid stream; the test passes if every read returns.
void TestSWStationStream::fuzzedStreamsNeverCrash()
{
    PromptRecorder prompts;
    ZSWStationData data;
    fill(data);
    const QByteArray valid = StreamBytes::of(data);
    // A fixed seed makes every run damage the bytes the same way.
    QRandomGenerator random(20261214);
    for (int round = 0; round < 200; ++round) {
        ZSWStationData read;
        StreamBytes::read(read, StreamBytes::damaged(valid, random, round % 4 == 0), true);
    }
}

QTEST_MAIN(TestSWStationStream)
#include "tst_swstationstream.moc"
