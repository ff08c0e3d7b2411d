// The NWIS records and data objects: site defaults and copies, statistic
// code names, the layer stream (round trip, older versions, empty site
// numbers, damaged streams), the selection queries, the attribute table and
// the tab-separated export.
#include "support/FakeHostInfo.h"
#include "support/PromptRecorder.h"
#include "support/StreamBytes.h"

#include "app/GAppData.h"
#include "app/ProgramGlobals.h"
#include "app/UserData.h"
#include "framework/AttributeTableModel.h"
#include "layers/nwis/NWISSiteStream.h"
#include "layers/nwis/NWISTimeSeries.h"
#include "layers/nwis/StatisticCodeName.h"
#include "layers/nwis/ZNWISStationData.h"
#include "layers/nwis/ZNWISWellData.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Map coordinates are longitude and latitude times 1000, and the display position is pushed off
// the map position by (+55, -20) with spread 1, so a reader that resets display and spread leaves
// a visible difference. For longitude -121.5 and latitude 38.5 the map position is (-121500,
// 38500) and the display position (-121445, 38480).
NWISSite makeSite(const QString& id, const QString& name, double latitude, double longitude)
{
    NWISSite site;
    site.m_SiteID = id;
    site.m_SiteName = name;
    site.m_Latitude = latitude;
    site.m_Longitude = longitude;
    site.m_MapX = longitude * 1000.0;
    site.m_MapY = latitude * 1000.0;
    site.m_DisplayX = site.m_MapX + 55.0;     // spread apart by the visual
    site.m_DisplayY = site.m_MapY - 20.0;
    site.m_Spread = 1.0;
    return site;
}

// A layer with every kind of field set away from its default.
void fillLayer(ZNWISData& data)
{
    data.m_Name = QStringLiteral("Valley wells");
    data.m_GuidKey = QStringLiteral("{5a0c6c1e-0000-4000-8000-000000000001}");
    data.m_FilterOptions.m_AreaName = QStringLiteral("{view-1}");
    data.m_FilterOptions.m_AreaActive = true;
    data.m_FilterOptions.m_DataAvailability = 0;
    data.m_FilterOptions.m_AutoApply = 0;
    // The filter options carry a second site map, keyed like the layer's own by site ID; the
    // stream tests check both maps.
    data.m_FilterOptions.m_FoundSites.insert(QStringLiteral("384512121453001"),
        makeSite(QStringLiteral("384512121453001"), QStringLiteral("011N002E12A001M"), 38.75, -121.75));
    data.m_ChartOptions.m_Title = QStringLiteral("My levels");
    data.m_Reserved = 7;
    data.m_Layer = 1500;
    data.m_GeneralExpanded = false;
    // Only the first class is hidden, against the all-true default checked in layerDefaults.
    data.m_ClassVisible = { false, true, true, true, true };
    data.m_LabelField = 2;
    data.m_LabelDisplay = 3;
    // The ñ in the name checks that non-ASCII text survives the stream and comes out in the UTF-8
    // of the TSV export.
    NWISSite first = makeSite(QStringLiteral("11447650"), QStringLiteral("Cañon Creek"), 38.5, -121.5);
    first.m_Text1 = QStringLiteral("spare one");
    first.m_Text4 = QStringLiteral("spare four");
    first.m_SpareInt = 42;
    first.m_Selected = true;
    first.m_Displayed = true;
    first.m_GWLCurveColor = Qt::darkCyan;
    first.m_FlowSymbolColor = Qt::yellow;
    first.m_GWLSymbol = 5;
    first.m_FlowCurveShown = 0;
    first.m_InView = false;
    // Sites are keyed by their own m_SiteID; later tests look them up by that key and expect
    // 11447650 to come before 11447800.
    data.m_Sites.insert(first.m_SiteID, first);
    const NWISSite second = makeSite(QStringLiteral("11447800"), QStringLiteral("DEMO CR NR VALLEY CA"), 38.6, -121.4);
    data.m_Sites.insert(second.m_SiteID, second);
}

// A layer stream as an older version wrote it: the options record of
// version 1.00 (no data availability), no label content before 1.01 and
// no label display before 1.02.
QByteArray olderLayerStream(ZNWISData& data, const QString& version)
{
    // Writes the fields in the order a reader of that version expects, ending with the sites; the
    // damaged-stream test relies on the sites being last.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(ZObjectData::StreamVersion);
    data.writeHeader(out, version);
    data.ZObjectData::write(out);
    const NWISFiltrationOptions& options = data.m_FilterOptions;
    // The options record carries its own version text "1.00", then area flag, area name, auto
    // apply and two fixed true flags, with no data availability among them.
    out << QStringLiteral("1.00") << options.m_AreaActive << options.m_AreaName << qint32(options.m_AutoApply) << true
        << true;
    NWISSiteStream::writeSites(out, options.m_FoundSites);
    data.m_ChartOptions.write(out);
    out << qint32(data.m_Reserved) << qint32(data.m_SiteKind) << qint32(data.m_Layer) << data.m_GeneralExpanded
        << data.m_SiteDataExpanded << data.m_ClassVisible;
    if (version.toDouble() >= 1.01)
        out << qint32(data.m_LabelField);
    if (version.toDouble() >= 1.02)
        out << qint32(data.m_LabelDisplay);
    NWISSiteStream::writeSites(out, data.m_Sites);
    return bytes;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that could not be opened yields a marker text, so the comparison fails with a
    // readable value rather than an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

class TestNWISData : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void siteDefaultsAndCopies();
    void seriesDefaults();
    void statisticCodeNames_data();
    void statisticCodeNames();
    void layerDefaults();
    void streamRoundTripIsByteEqual_data();
    void streamRoundTripIsByteEqual();
    void readingPutsDisplayAtMapPosition();
    void emptySiteNumbersAreNotStored();
    void olderLayerStreams_data();
    void olderLayerStreams();
    void damagedStreamsFailAndKeepTheSites_data();
    void damagedStreamsFailAndKeepTheSites();
    void selectionQueries();
    void attributeTable();
    void exportTSV();
    void exportTSVCannotWrite();

private:
    // Host, application data and prompt recorder are made anew by init before each test and
    // dropped by cleanup after it, so no test sees another's state.
    std::unique_ptr<FakeHostInfo> m_Host;
    std::unique_ptr<GAppData> m_App;
    std::unique_ptr<PromptRecorder> m_Prompts;
    // One temporary directory serves every test of the object; each export uses its own file name
    // in it.
    QTemporaryDir m_Dir;
};

void TestNWISData::init()
{
    // These IDs equal the defaults the tests expect later: site symbols 3 and 6, and chart symbol
    // sizes 4 for wells and 1 for stations.
    g_Preferences.GWLSymbolID = 3;
    g_Preferences.SFSymbolID = 6;
    g_Preferences.GWLSymbolSizeID = 4;
    g_Preferences.SFSymbolSizeID = 1;
    m_Host = std::make_unique<FakeHostInfo>();
    m_App = std::make_unique<GAppData>();
    // olderLayerStreams sets the unit system on this user data before each read.
    m_App->m_UserData = new UserData;
    m_Prompts = std::make_unique<PromptRecorder>();
}

void TestNWISData::cleanup()
{
    // Released in reverse order of creation.
    m_Prompts.reset();
    m_App.reset();
    m_Host.reset();
}

void TestNWISData::siteDefaultsAndCopies()
{
    const NWISSite site;
    QVERIFY(site.m_SiteID.isEmpty() && site.m_SiteName.isEmpty() && site.m_Text1.isEmpty() && site.m_Text4.isEmpty());
    QCOMPARE(site.m_GWLCurveShown, 1);
    QCOMPARE(site.m_FlowCurveShown, 1);
    QCOMPARE(site.m_GWLCurveColor, QColor(Qt::blue));
    QCOMPARE(site.m_FlowCurveColor, QColor(Qt::blue));
    QVERIFY(!site.m_GWLSymbolColor.isValid() && !site.m_FlowSymbolColor.isValid());
    QCOMPARE(site.m_GWLSymbol, 3);
    QCOMPARE(site.m_FlowSymbol, 6);
    QVERIFY(site.m_InView);
    QVERIFY(!site.m_Selected && !site.m_Displayed);
    QCOMPARE(site.m_LegendClass + site.m_SpareInt, 0);
    for (double value : { site.m_DisplayX, site.m_DisplayY, site.m_Latitude, site.m_Longitude, site.m_MapX,
             site.m_MapY, site.m_Spread })
        QCOMPARE(value, 0.0);

    // Copies are taken from a filled site, so a member left out of copying or assignment would
    // differ from its non-default value.
    ZNWISWellData layer;
    fillLayer(layer);
    const NWISSite& original = layer.m_Sites.first();
    NWISSite copy(original);
    NWISSite assigned;
    assigned = original;
    // Both the copy and the assigned site are streamed and compared byte for byte with the
    // original. Display, spread, spare int and Text4 are also compared directly, so the check does
    // not depend on which fields the stream holds.
    for (const NWISSite* other : { &copy, &assigned }) {
        QByteArray a, b;
        QDataStream outA(&a, QIODevice::WriteOnly), outB(&b, QIODevice::WriteOnly);
        NWISSiteStream::writeSite(outA, original);
        NWISSiteStream::writeSite(outB, *other);
        QCOMPARE(b, a);
        QCOMPARE(other->m_DisplayX, original.m_DisplayX);
        QCOMPARE(other->m_Spread, original.m_Spread);
        QCOMPARE(other->m_SpareInt, 42);
        QCOMPARE(other->m_Text4, QStringLiteral("spare four"));
    }
}

void TestNWISData::seriesDefaults()
{
    // The kind is passed as FieldMeasurements and must read back as 1; the statistic code stays
    // the empty string given, and no records or curve exist yet.
    const NWISTimeSeries series(QStringLiteral("11447650"), QStringLiteral("Creek"), QStringLiteral("00060,00061"),
        QString(), NWISTimeSeries::FieldMeasurements);
    QCOMPARE(series.m_StatisticCode, QString());
    QCOMPARE(series.m_NoDataValue, -999999.0);
    QVERIFY(series.m_Records.isEmpty());
    QVERIFY(!series.m_CurveBuilt);
    QCOMPARE(series.m_Kind, 1);
    const NWISTimeSeriesRecord record;
    QVERIFY(record.m_Qualifiers.isEmpty() && record.m_DateTime.isNull());
}

void TestNWISData::statisticCodeNames_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    // A known code gives its name with the code in parentheses; codes not in the table, text that
    // is no number and the empty string come back unchanged.
    QTest::newRow("daily mean") << "00003" << "Daily Mean (00003)";
    QTest::newRow("noon") << "31200" << "Observation at 12:00 (31200)";
    QTest::newRow("daily maximum") << "00001" << "Daily Maximum (00001)";
    QTest::newRow("instantaneous") << "00011" << "INSTANTANEOUS (00011)";
    QTest::newRow("sum is unknown") << "00006" << "00006";
    QTest::newRow("not in the table") << "32400" << "32400";
    QTest::newRow("not a number") << "abc" << "abc";
    QTest::newRow("empty") << "" << "";
}

void TestNWISData::statisticCodeNames()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QCOMPARE(StatisticCodeName(code), name);
}

void TestNWISData::layerDefaults()
{
    const ZNWISStationData stations;
    const ZNWISWellData wells;
    QCOMPARE(QStringList({ stations.m_ObjectType, stations.m_Name, stations.m_Kind, stations.m_SubKind }),
        QStringList({ "NWISSWSTATION", "NWISSWSTATION", "NWISSWSTATION", "" }));
    QCOMPARE(QStringList({ wells.m_ObjectType, wells.m_Name, wells.m_Kind, wells.m_SubKind }),
        QStringList({ "NWISWELL", "NWISWELL", "NWISWELL", "" }));
    // Stations and wells differ in site kind (1 and 0), chart titles and symbol size; both start
    // at version 1.00, which writing raises to 1.03.
    QCOMPARE(stations.m_SiteKind, 1);
    QCOMPARE(wells.m_SiteKind, 0);
    QCOMPARE(stations.m_ChartOptions.m_TitleY, QStringLiteral("Flow Rate [cfs]"));
    QCOMPARE(wells.m_ChartOptions.m_Title, QStringLiteral("Groundwater Level Time Series"));
    QCOMPARE(stations.m_ChartOptions.m_SymbolSize, 1);
    QCOMPARE(wells.m_ChartOptions.m_SymbolSize, 4);
    QCOMPARE(wells.m_Version, QStringLiteral("1.00"));
    QCOMPARE(wells.m_Opacity, 95.0);
    QVERIFY(wells.m_Pickable);
    QVERIFY(wells.m_Retriever && stations.m_Retriever);
    QCOMPARE(wells.m_FilterOptions.m_AreaName, QStringLiteral("Current View"));
    // The default data availability, 2, is the value olderLayerStreams expects a fresh layer to
    // keep.
    QCOMPARE(wells.m_FilterOptions.m_DataAvailability, 2);
    QCOMPARE(wells.m_ClassVisible, QList<bool>({ true, true, true, true, true }));
}

void TestNWISData::streamRoundTripIsByteEqual_data()
{
    QTest::addColumn<bool>("wells");
    QTest::newRow("wells") << true;
    QTest::newRow("stations") << false;
}

void TestNWISData::streamRoundTripIsByteEqual()
{
    QFETCH(bool, wells);
    // The cast gives both branches of the conditional the common type ZNWISData*.
    std::unique_ptr<ZNWISData> written(wells ? static_cast<ZNWISData*>(new ZNWISWellData) : new ZNWISStationData);
    std::unique_ptr<ZNWISData> read(wells ? static_cast<ZNWISData*>(new ZNWISWellData) : new ZNWISStationData);
    fillLayer(*written);
    // The series store is not part of the stream and is freed with the layer.
    written->m_Series.insert(QStringLiteral("11447650"),
        new NWISTimeSeries(QStringLiteral("11447650"), QString(), QStringLiteral("00060"), QStringLiteral("00003"), 0));
    const QByteArray bytes = StreamBytes::of(*written);
    QCOMPARE(written->m_Version, QStringLiteral("1.03"));
    QVERIFY(StreamBytes::read(*read, bytes, true));
    // Writing the read layer again must give the same bytes, which catches any field that is
    // skipped or read into the wrong member.
    QCOMPARE(StreamBytes::of(*read), bytes);
    QCOMPARE(read->m_Name, QStringLiteral("Valley wells"));
    QCOMPARE(read->m_FilterOptions.m_DataAvailability, 0);
    QCOMPARE(read->m_FilterOptions.m_FoundSites.keys(), QStringList { "384512121453001" });
    QCOMPARE(read->m_Sites.value(QStringLiteral("11447650")).m_SiteName, QStringLiteral("Cañon Creek"));
    QCOMPARE(read->m_LabelDisplay, 3);
    QCOMPARE(read->m_ChartOptions.m_Title, QStringLiteral("My levels"));
}

void TestNWISData::readingPutsDisplayAtMapPosition()
{
    ZNWISWellData written;
    fillLayer(written);
    ZNWISWellData read;
    QVERIFY(StreamBytes::read(read, StreamBytes::of(written), true));
    QCOMPARE(read.m_Sites.size(), 2);
    for (const NWISSite& site : qAsConst(read.m_Sites)) {
        const NWISSite& original = written.m_Sites.value(site.m_SiteID);
        QCOMPARE(site.m_MapX, original.m_MapX);
        QCOMPARE(site.m_MapY, original.m_MapY);
        // After reading, display sits on the map position and spread is 0, though makeSite wrote
        // them offset by (+55, -20) and 1. Site 11447650 is written at display X -121445 and read
        // back at -121500.
        QCOMPARE(site.m_DisplayX, original.m_MapX);
        QCOMPARE(site.m_DisplayY, original.m_MapY);
        QCOMPARE(site.m_Spread, 0.0);
    }
}

void TestNWISData::emptySiteNumbersAreNotStored()
{
    ZNWISWellData written;
    fillLayer(written);
    // Sites with an empty key in either map must not come back after reading, while the numbered
    // sites do.
    written.m_Sites.insert(QString(), makeSite(QString(), QStringLiteral("no number"), 38.0, -121.0));
    written.m_FilterOptions.m_FoundSites.insert(QString(), makeSite(QString(), QStringLiteral("none"), 38.0, -121.0));
    ZNWISWellData read;
    QVERIFY(StreamBytes::read(read, StreamBytes::of(written), true));
    QCOMPARE(read.m_Sites.keys(), QStringList({ "11447650", "11447800" }));
    QCOMPARE(read.m_FilterOptions.m_FoundSites.keys(), QStringList { "384512121453001" });
}

void TestNWISData::olderLayerStreams_data()
{
    QTest::addColumn<QString>("typeKey");
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<int>("labelField");
    QTest::addColumn<int>("labelDisplay");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("titleY");
    const QString wellTitle = QStringLiteral("Groundwater Level Time Series");
    const QString feet = QStringLiteral("Depth from Land Surface to Water Level [ft]");
    // Well layers get the standard well title and a Y title chosen by unit system, whatever was
    // stored: code 2 gives metres, 1 and 7 give feet. Label field stays 1 until 1.01 stores 2, and
    // label display stays 1 until 1.02 stores 3. The station row keeps its stored titles.
    QTest::newRow("well 1.00, metric") << "NWISWELL" << "1.00" << 2 << 1 << 1 << wellTitle << "Depth to Water Level [m]";
    QTest::newRow("well 1.01, US") << "NWISWELL" << "1.01" << 1 << 2 << 1 << wellTitle << feet;
    QTest::newRow("well 1.02, other unit code") << "NWISWELL" << "1.02" << 7 << 2 << 3 << wellTitle << feet;
    QTest::newRow("station 1.00 keeps its titles")
        << "NWISSWSTATION" << "1.00" << 2 << 1 << 1 << "My levels" << "Flow Rate [cfs]";
}

void TestNWISData::olderLayerStreams()
{
    QFETCH(QString, typeKey);
    QFETCH(QString, version);
    QFETCH(int, unitSystem);
    QFETCH(int, labelField);
    QFETCH(int, labelDisplay);
    QFETCH(QString, title);
    QFETCH(QString, titleY);
    // The unit system is set before reading because the Y title of an older well stream follows
    // it.
    m_App->m_UserData->m_UnitSystemID = unitSystem;
    const bool wells = typeKey == QLatin1String("NWISWELL");
    std::unique_ptr<ZNWISData> old(wells ? static_cast<ZNWISData*>(new ZNWISWellData) : new ZNWISStationData);
    fillLayer(*old);
    // Wells store a Y title unlike any expected one, so a title kept from the stream would fail;
    // stations store their expected title.
    old->m_ChartOptions.m_TitleY = wells ? QStringLiteral("stored title") : QStringLiteral("Flow Rate [cfs]");
    const QByteArray bytes = olderLayerStream(*old, version);

    std::unique_ptr<ZNWISData> read(wells ? static_cast<ZNWISData*>(new ZNWISWellData) : new ZNWISStationData);
    // Presetting 1 shows that a 1.00 options record leaves the reader's data availability as it
    // was instead of writing a default.
    read->m_FilterOptions.m_DataAvailability = 1;
    QVERIFY(StreamBytes::read(*read, bytes, true));
    QCOMPARE(read->m_Version, version);
    QCOMPARE(read->m_LabelField, labelField);
    QCOMPARE(read->m_LabelDisplay, labelDisplay);
    QCOMPARE(read->m_ChartOptions.m_Title, title);
    QCOMPARE(read->m_ChartOptions.m_TitleY, titleY);
    // The options record of version 1.00 holds no data availability.
    QCOMPARE(read->m_FilterOptions.m_Version, QStringLiteral("1.00"));
    QCOMPARE(read->m_FilterOptions.m_DataAvailability, 1);
    QCOMPARE(read->m_FilterOptions.m_AreaName, QStringLiteral("{view-1}"));
    QCOMPARE(read->m_Sites.size(), 2);

    // A new layer reading a 1.00 options record keeps the default, 2.
    ZNWISWellData fresh;
    QVERIFY(StreamBytes::read(fresh, bytes, true));
    QCOMPARE(fresh.m_FilterOptions.m_DataAvailability, 2);
}

void TestNWISData::damagedStreamsFailAndKeepTheSites_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("cut in the last site") << "cut";
    QTest::newRow("site count beyond the bytes left") << "count";
}

void TestNWISData::damagedStreamsFailAndKeepTheSites()
{
    QFETCH(QString, damage);
    ZNWISWellData written;
    fillLayer(written);
    QByteArray bytes = StreamBytes::of(written);
    if (damage == QLatin1String("cut")) {
        // Dropping the last 30 bytes cuts the second site record short.
        bytes.chop(30);
    } else {
        // The layer's site count is the int before the two site records.
        QByteArray sites;
        QDataStream out(&sites, QIODevice::WriteOnly);
        out.setVersion(ZObjectData::StreamVersion);
        // The sites alone, written with the same stream version, are the tail of the layer stream.
        // Subtracting their length from the whole gives the offset of the site count: for a stream
        // of N bytes with S bytes of sites, the count sits at N - S.
        NWISSiteStream::writeSites(out, written.m_Sites);
        const int at = bytes.size() - sites.size();
        QDataStream patch(&bytes, QIODevice::ReadWrite);
        patch.device()->seek(at);
        // A count of 200,000,000 sites is far more than the bytes that follow can hold.
        patch << qint32(200000000);
    }
    ZNWISWellData read;
    // A site already in the reader must be the only one after the failed read, so a failure keeps
    // the old sites rather than a partial set.
    const NWISSite kept = makeSite(QStringLiteral("000"), QStringLiteral("kept"), 1.0, 2.0);
    read.m_Sites.insert(kept.m_SiteID, kept);
    QDataStream::Status status = QDataStream::Ok;
    // The fourth argument receives the stream status, which must show the failure.
    QVERIFY(!StreamBytes::read(read, bytes, true, &status));
    QVERIFY(status != QDataStream::Ok);
    QCOMPARE(read.m_Sites.keys(), QStringList { "000" });
}

void TestNWISData::selectionQueries()
{
    ZNWISWellData data;
    fillLayer(data);
    // The extra site is selected but not displayed.
    NWISSite hidden = makeSite(QStringLiteral("3"), QStringLiteral("hidden"), 38.0, -121.0);
    hidden.m_Selected = true;
    data.m_Sites.insert(hidden.m_SiteID, hidden);
    // 11447650 selected and displayed, 11447800 neither, 3 selected but hidden.
    QCOMPARE(data.DisplayedSiteCount(), 1);
    // SelectedSiteCount gives 1 while two sites are selected, so it counts only selected sites
    // that are displayed; IsSiteSelected still answers true for 3.
    QCOMPARE(data.SelectedSiteCount(), 1);
    QVERIFY(data.IsSiteSelected(QStringLiteral("3")));
    QVERIFY(!data.IsSiteSelected(QStringLiteral("unknown")));
    // Selecting an unknown ID adds no site.
    data.SetSiteSelected(QStringLiteral("unknown"), true);
    QCOMPARE(data.m_Sites.size(), 3);
    data.SetSiteSelected(QStringLiteral("11447800"), true);
    data.m_Sites[QStringLiteral("11447800")].m_Displayed = true;
    QCOMPARE(data.SelectedSiteCount(), 2);
    QCOMPARE(data.DisplayedSiteCount(), 2);
}

void TestNWISData::attributeTable()
{
    ZNWISStationData data;
    // A layer without sites still has its four columns and no rows.
    AttributeTableModel empty(&data);
    QCOMPARE(empty.columnCount(), 4);
    QCOMPARE(empty.rowCount(), 0);

    fillLayer(data);
    AttributeTableModel model(&data);
    QCOMPARE(model.m_HeaderTexts, QStringList({ "Site ID", "Site Name", "Longitude", "Latitude" }));
    QCOMPARE(model.m_ColumnWidths, QList<int>({ 75, 140, 75, 75 }));
    QCOMPARE(model.m_LatitudeColumn, 3);
    QCOMPARE(model.m_LongitudeColumn, 2);
    QVERIFY(model.m_HiddenColumns.isEmpty());
    QCOMPARE(model.rowCount(), 2);
    // Rows follow site ID order, 11447650 then 11447800, and longitude (column 2) comes before
    // latitude (column 3).
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("11447650"));
    QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("Cañon Creek"));
    // Coordinates are shown with six decimals: -121.4 becomes "-121.400000".
    QCOMPARE(model.data(model.index(1, 2)).toString(), QStringLiteral("-121.400000"));
    QCOMPARE(model.data(model.index(1, 3)).toString(), QStringLiteral("38.600000"));
}

void TestNWISData::exportTSV()
{
    ZNWISWellData data;
    const QString emptyFile = m_Dir.filePath(QStringLiteral("empty.tsv"));
    // Each queued path answers one file dialog; a layer with no sites writes only the header line,
    // ended by CR LF.
    m_Prompts->fileAnswers.enqueue(emptyFile);
    data.ExportTSV();
    QCOMPARE(fileBytes(emptyFile), QByteArray("SiteID\tSiteName\tLatitude\tLongitude\r\n"));

    fillLayer(data);
    // 38.1234567 is written rounded to six decimals as 38.123457; the export puts latitude before
    // longitude, unlike the table.
    data.m_Sites[QStringLiteral("11447650")].m_Latitude = 38.1234567;
    const QString path = m_Dir.filePath(QStringLiteral("sites.tsv"));
    m_Prompts->fileAnswers.enqueue(path);
    data.ExportTSV();
    QCOMPARE(fileBytes(path),
        QStringLiteral("SiteID\tSiteName\tLatitude\tLongitude\r\n"
                       "11447650\tCañon Creek\t38.123457\t-121.500000\r\n"
                       "11447800\tDEMO CR NR VALLEY CA\t38.600000\t-121.400000\r\n")
            .toUtf8());
    // The last file request must offer the TSV filter, and a successful export shows no message.
    QCOMPARE(m_Prompts->fileRequests.last().filter, QStringLiteral("Tab-separated files (*.tsv)"));
    QVERIFY(m_Prompts->messages.isEmpty());

    // A cancelled file dialog writes nothing and says nothing.
    data.ExportTSV();
    QVERIFY(m_Prompts->messages.isEmpty());
}

void TestNWISData::exportTSVCannotWrite()
{
    ZNWISWellData data;
    fillLayer(data);
    // A path in a folder that does not exist cannot be opened, so the export reports this through
    // one message, trailing newline included.
    m_Prompts->fileAnswers.enqueue(m_Dir.filePath(QStringLiteral("missing-folder/sites.tsv")));
    data.ExportTSV();
    QCOMPARE(m_Prompts->texts(), QStringList { "Could not open the selected file for writing.\n" });
}

QTEST_MAIN(TestNWISData)
#include "tst_nwisdata.moc"
