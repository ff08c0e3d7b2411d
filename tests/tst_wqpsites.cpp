// The Water Quality Portal site collection: its defaults, its stream in a
// project file (round trip, exact bytes, damaged streams), the site-type
// switches in counts and export, the attribute table and the symbols.
#include "layers/LayerFamilies.h"
#include "layers/wqp/NWQMCLookup.h"
#include "layers/wqp/ZNWQMCData.h"

#include "app/GAppData.h"
#include "app/PreferencesData.h"
#include "app/ProgramGlobals.h"
#include "framework/AttributeTableModel.h"
#include "support/PromptRecorder.h"
#include "support/ReadOnlyFile.h"
#include "support/StreamBytes.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The code lists' site types of these tests: "Stream" at 2, "All others" last.
const QStringList kSiteTypes { "Lake, Reservoir, Impoundment", "Spring", "Stream", "Well", "All others" };

// Builds a fully filled site so every streamed field has a known value; with the default
// coordinates the export and attribute table show 34.500000 and -118.250000. m_Position[0] and [1]
// copy X and Y, so the drawn position equals the projected point before any write.
NWQMCSite wqpSite(const QString& id, const QString& type, double latitude = 34.5, double longitude = -118.25)
{
    NWQMCSite site;
    site.m_SiteID = id;
    site.m_SiteName = QStringLiteral("Site ") + id;
    site.m_SiteType = type;
    site.m_HUC = QStringLiteral("18070104");
    site.m_CountryCode = QStringLiteral("US");
    site.m_StateCode = QStringLiteral("6");
    site.m_CountyCode = QStringLiteral("37");
    site.m_OrgID = QStringLiteral("USGS-CA");
    site.m_OrgName = QStringLiteral("USGS California Water Science Center");
    site.m_Latitude = latitude;
    site.m_Longitude = longitude;
    site.m_X = -13163000.5;
    site.m_Y = 4070000.25;
    site.m_Position[0] = site.m_X;
    site.m_Position[1] = site.m_Y;
    return site;
}

// Returns an empty array when the file cannot be opened, so a missing export fails the byte
// comparison instead of stopping the test.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The cases share one GAppData whose lookup lists kSiteTypes; the collection maps each site's type
// string to an index in that list for its flags, counts and present-type list.
class TestWQPSites : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void constructorValues();
    void streamRoundTrip();
    void laterBlockOfAnIdWins();
    void handMadeStreamBytes();
    void damagedStreamsFailCleanly();
    void siteTypeFlagsAfterRead_data();
    void siteTypeFlagsAfterRead();
    void countsAndSelection();
    void exportText();
    void failedExportKeepsTheOldFile();
    void attributeTable();
    void symbolImages_data();
    void symbolImages();

private:
    // A collection of five sites: two wells, a lake, a "River/Stream" and a
    // spring, with the spring's type switched off.
    std::unique_ptr<ZNWQMCData> collection() const;

    // Lives for the whole run and is dropped in cleanupTestCase. The application name set on it is
    // the title the export error test expects.
    std::unique_ptr<GAppData> m_App;
    // Holds the export files; the directory and its contents go when the pointer is destroyed.
    std::unique_ptr<QTemporaryDir> m_Dir;
};

// The symbol preference is set before the collections are built; the 3 that ends each hand-made
// site block in handMadeStreamBytes matches this value.
void TestWQPSites::initTestCase()
{
    g_Preferences.GWQSymbolID = 3;
    registerLayerFamilies();
    m_App = std::make_unique<GAppData>();
    m_App->m_ApplicationName = QStringLiteral("Quorvel Explorer");
    m_App->m_NWQMCLookup->m_SiteTypes = kSiteTypes;
    m_Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Dir->isValid());
}

void TestWQPSites::cleanupTestCase()
{
    m_App.reset();
}

std::unique_ptr<ZNWQMCData> TestWQPSites::collection() const
{
    auto data = std::make_unique<ZNWQMCData>();
    for (const NWQMCSite& site : { wqpSite("USGS-1", "Well"), wqpSite("USGS-2", "Well"),
             wqpSite("USGS-3", "Lake, Reservoir, Impoundment"), wqpSite("USGS-4", "River/Stream"),
             wqpSite("USGS-5", "Spring") })
        data->m_Sites.insert(site.m_SiteID, site);
    // Index 1 of kSiteTypes is "Spring", so USGS-5 is hidden while the other four sites stay on.
    data->m_SiteTypeVisible[1] = false;     // "Spring"
    return data;
}

void TestWQPSites::constructorValues()
{
    // A fresh collection with no sites; Retrieve() must still succeed on it.
    ZNWQMCData data;
    QCOMPARE(data.m_ObjectType, QStringLiteral("NWQMCSITE"));
    QCOMPARE(data.m_Name, QStringLiteral("NWQMCSITE"));
    QCOMPARE(data.m_Kind, QStringLiteral("NWQMCSITE"));
    QCOMPARE(data.m_SubKind, QString());
    QCOMPARE(data.m_Version, QStringLiteral("1.00"));
    QCOMPARE(data.m_Opacity, 95.0);
    QVERIFY(data.m_Pickable);
    QCOMPARE(data.m_ChartOptions.m_Title, QStringLiteral("Water Parameter"));
    QCOMPARE(data.m_ChartOptions.m_TitleX, QStringLiteral("Date"));
    QCOMPARE(data.m_ChartOptions.m_TitleY, QStringLiteral("Concentration []"));
    QCOMPARE(data.m_ChartOptions.m_SymbolSize, 3);
    QCOMPARE(data.m_SiteTypeVisible, QList<bool>({ true, true, true, true, true }));
    QVERIFY(data.m_Retriever);
    QCOMPARE(data.m_FiltrationOptions.m_Area, QStringLiteral("Current View"));
    QCOMPARE(data.m_FiltrationOptions.m_AutoApply, 1);
    QVERIFY(!data.m_FiltrationOptions.m_AreaActive && !data.m_FiltrationOptions.m_SampleMediaActive);
    // Nothing is loaded: no sites, no series and no present types until a read fills them.
    QVERIFY(data.m_Sites.isEmpty() && data.m_SeriesTable.isEmpty() && data.m_SiteTypesPresent.isEmpty());
    QCOMPARE(data.m_SymbolType, 4);
    QCOMPARE(data.m_SymbolSize, 7);
    QCOMPARE(data.m_SpareInt, 0);
    QCOMPARE(data.m_LabelField, 1);
    QCOMPARE(data.m_LabelMode, 0);
    QCOMPARE(data.m_Layer, 1000);
    QVERIFY(data.m_GeneralSectionOpen && data.m_SiteDataSectionOpen);
    QVERIFY(data.Retrieve());
}

void TestWQPSites::streamRoundTrip()
{
    // Every field below is changed from its default so the round trip can tell a restored value
    // from a default one.
    auto stored = collection();
    stored->m_Name = QStringLiteral("Collection #2");
    stored->m_SymbolType = 7;
    stored->m_SymbolSize = 9;
    stored->m_SpareInt = 5;
    stored->m_LabelField = 2;
    stored->m_LabelMode = 1;
    stored->m_Layer = 1200;
    stored->m_GeneralSectionOpen = false;
    stored->m_ChartOptions.m_ExtraText = QStringLiteral("Nitrate");
    stored->m_ChartOptions.m_Unit = QStringLiteral("mg/L");
    stored->m_Sites[QStringLiteral("USGS-2")].m_Selected = true;
    NWQMCSite& site = stored->m_Sites[QStringLiteral("USGS-3")];
    site.m_Displayed = true;
    site.m_SpareInt = 8;
    site.m_PlotOn = 0;
    site.m_Color = QColor(10, 20, 30);
    site.m_AssignedColor = QColor(40, 50, 60);
    site.m_SymbolID = 6;
    NWQMCFiltrationOptions& options = stored->m_FiltrationOptions;
    options.m_Area = QStringLiteral("Project Area");
    options.m_CharacteristicNames = QStringList { "Nitrate", "pH" };
    options.m_CharacteristicTypes = QStringList { "Nutrient" };
    options.m_SiteTypes = QStringList { "Well" };
    options.m_Providers = QStringList { "NWIS", "STORET" };
    options.m_SampleMedia = QStringList { "Water" };
    options.m_FoundSites.insert(QStringLiteral("F-1"), wqpSite("F-1", "Spring"));
    options.m_FoundSites.insert(QString(), wqpSite(QString(), "Spring"));    // not stored: no id
    options.m_AreaActive = options.m_ProviderActive = true;
    options.m_AutoApply = 0;

    // The whole collection is written through its own writer and read into a fresh object.
    const QByteArray bytes = StreamBytes::of(*stored);
    ZNWQMCData read;
    QVERIFY(StreamBytes::read(read, bytes, true));
    QCOMPARE(read.m_Name, QStringLiteral("Collection #2"));
    // Opacity was not changed, so it comes back at the constructor's 95.
    QCOMPARE(read.m_Opacity, 95.0);
    QCOMPARE(read.m_SymbolType, 7);
    QCOMPARE(read.m_SymbolSize, 9);
    QCOMPARE(read.m_SpareInt, 5);
    QCOMPARE(read.m_LabelField, 2);
    QCOMPARE(read.m_LabelMode, 1);
    QCOMPARE(read.m_Layer, 1200);
    QVERIFY(!read.m_GeneralSectionOpen && read.m_SiteDataSectionOpen);
    QCOMPARE(read.m_SiteTypeVisible, stored->m_SiteTypeVisible);
    QCOMPARE(read.m_ChartOptions.m_ExtraText, QStringLiteral("Nitrate"));
    QCOMPARE(read.m_ChartOptions.m_Unit, QStringLiteral("mg/L"));
    // The chart symbol size was left at its default 3 and must survive the read.
    QCOMPARE(read.m_ChartOptions.m_SymbolSize, 3);
    const NWQMCFiltrationOptions& got = read.m_FiltrationOptions;
    QCOMPARE(got.m_Version, QStringLiteral("1.00"));
    QCOMPARE(got.m_Area, options.m_Area);
    QCOMPARE(got.m_CharacteristicNames, options.m_CharacteristicNames);
    QCOMPARE(got.m_CharacteristicTypes, options.m_CharacteristicTypes);
    QCOMPARE(got.m_SiteTypes, options.m_SiteTypes);
    QCOMPARE(got.m_Providers, options.m_Providers);
    QCOMPARE(got.m_SampleMedia, options.m_SampleMedia);
    QVERIFY(got.m_AreaActive && got.m_ProviderActive && !got.m_CharacteristicNameActive);
    QCOMPARE(got.m_AutoApply, 0);
    // Only "F-1" comes back, because the found site with an empty id is skipped on write.
    QCOMPARE(got.m_FoundSites.keys(), QStringList { "F-1" });
    QCOMPARE(read.m_Sites.keys(), stored->m_Sites.keys());
    // The series table is not part of the stream, so it is empty after a read.
    QVERIFY(read.m_SeriesTable.isEmpty());
    for (const NWQMCSite& want : qAsConst(stored->m_Sites)) {
        const NWQMCSite& have = read.m_Sites.value(want.m_SiteID);
        QCOMPARE(have.m_SiteName, want.m_SiteName);
        QCOMPARE(have.m_SiteType, want.m_SiteType);
        QCOMPARE(have.m_HUC, want.m_HUC);
        QCOMPARE(have.m_CountryCode, want.m_CountryCode);
        QCOMPARE(have.m_StateCode, want.m_StateCode);
        QCOMPARE(have.m_CountyCode, want.m_CountyCode);
        QCOMPARE(have.m_OrgID, want.m_OrgID);
        QCOMPARE(have.m_OrgName, want.m_OrgName);
        QCOMPARE(have.m_Selected, want.m_Selected);
        QCOMPARE(have.m_Displayed, want.m_Displayed);
        QCOMPARE(have.m_Latitude, want.m_Latitude);
        QCOMPARE(have.m_Longitude, want.m_Longitude);
        QCOMPARE(have.m_SpareInt, want.m_SpareInt);
        QCOMPARE(have.m_PlotOn, want.m_PlotOn);
        QCOMPARE(have.m_Color, want.m_Color);
        QCOMPARE(have.m_AssignedColor, want.m_AssignedColor);
        QCOMPARE(have.m_SymbolID, want.m_SymbolID);
        // The stored position is where the site is drawn, and its own position with mark 0.
        QCOMPARE(have.m_X, want.m_Position[0]);
        QCOMPARE(have.m_Y, want.m_Position[1]);
        // After the read, m_Position is rebuilt from the stored X and Y, and its third component
        // is 0.
        QCOMPARE(have.m_Position[0], have.m_X);
        QCOMPARE(have.m_Position[1], have.m_Y);
        QCOMPARE(have.m_Position[2], 0.0);
    }
    // Key order: "Well" (USGS-1, -2), "Lake..." (USGS-3), "Stream" (USGS-4), "Spring" (USGS-5).
    QCOMPARE(read.m_SiteTypesPresent, QList<int>({ 3, 0, 2, 1 }));
}

// The stream is built from the collection's own block writers, so only the site order and the
// duplicate id differ from a normal write.
void TestWQPSites::laterBlockOfAnIdWins()
{
    // Blocks in stream order: Well, Well, Lake; the second block has the first's id.
    auto stored = std::make_unique<ZNWQMCData>();
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The writer and reader must use the same QDataStream version or the bytes decode
        // differently.
        out.setVersion(ZObjectData::StreamVersion);
        stored->writeHeader(out, QStringLiteral("1.00"));
        stored->ZObjectData::write(out);
        stored->m_FiltrationOptions.write(out);
        stored->m_ChartOptions.write(out);
        // Layer fields at the constructor's values, ending with the site count 3 for the three
        // blocks below.
        out << qint32(7) << stored->m_SiteTypeVisible << qint32(0) << qint32(4) << qint32(1000) << true << true
            << qint32(1) << qint32(0) << qint32(3);
        NWQMCSite later = wqpSite("B", "Well");
        later.m_SiteName = QStringLiteral("later");
        // Same id "B" written twice: the plain site first, then the one named "later", so the map
        // insert from the second block replaces the first.
        wqpSite("B", "Well").write(out);
        later.write(out);
        wqpSite("A", "Lake, Reservoir, Impoundment").write(out);
    }
    ZNWQMCData read;
    QVERIFY(StreamBytes::read(read, bytes, true));
    // The map sorts its keys, so "A" comes first although its block was written last.
    QCOMPARE(read.m_Sites.keys(), QStringList({ "A", "B" }));
    QCOMPARE(read.m_Sites.value(QStringLiteral("B")).m_SiteName, QStringLiteral("later"));
    // The present-type list follows block order, not key order: the first Well block gives 3, the
    // Lake block gives 0, and the second Well adds nothing, giving {3, 0}.
    QCOMPARE(read.m_SiteTypesPresent, QList<int>({ 3, 0 }));
}

// The layout after the base block, written out by hand.
void TestWQPSites::handMadeStreamBytes()
{
    auto data = std::make_unique<ZNWQMCData>();
    NWQMCSite site = wqpSite("USGS-9", "Well");
    site.m_Selected = true;
    site.m_AssignedColor = QColor(1, 2, 3);
    data->m_Sites.insert(site.m_SiteID, site);
    // Putting the same site in the found sites makes the filtration block carry a site block too,
    // so the site layout is checked in both places.
    data->m_FiltrationOptions.m_FoundSites.insert(site.m_SiteID, site);
    data->m_FiltrationOptions.m_Providers = QStringList { "NWIS" };
    const QByteArray bytes = StreamBytes::of(*data);

    QByteArray expected;
    QDataStream out(&expected, QIODevice::WriteOnly);
    out.setVersion(ZObjectData::StreamVersion);
    // Header: object type, name and kind, an empty sub-kind, then the version.
    out << QStringLiteral("NWQMCSITE") << QStringLiteral("NWQMCSITE") << QStringLiteral("NWQMCSITE") << QString()
        << QStringLiteral("1.00");
    // The base block is written by the base writer itself; only what follows is spelled out by
    // hand.
    data->ZObjectData::write(out);
    // One site block: version, text fields, two flags, the drawn position, latitude and longitude,
    // then the spare int, plot fields, default blue and the assigned colour, and the symbol id 3.
    const auto siteBlock = [&out, &site]() {
        out << QStringLiteral("1.00") << site.m_OrgID << site.m_OrgName << site.m_SiteID << site.m_SiteName
            << site.m_SiteType << site.m_HUC << site.m_CountryCode << site.m_StateCode << site.m_CountyCode
            << true << false << site.m_Position[0] << site.m_Position[1] << 34.5 << -118.25 << qint32(0)
            << true << qint32(1) << QColor(Qt::blue) << QColor(1, 2, 3) << qint32(3);
    };
    // Filtration block: version, six off flags, the area and auto-apply, five string lists with
    // only the providers filled, then a found-site count of 1.
    out << QStringLiteral("1.00") << false << false << false << false << false << false
        << QStringLiteral("Current View") << qint32(1) << QStringList() << QStringList() << QStringList()
        << QStringList { "NWIS" } << QStringList() << qint32(1);
    siteBlock();
    data->m_ChartOptions.write(out);
    // QDataStream writes a QList<bool> as a quint32 count followed by one byte per flag, so five
    // bytes of 1 stand for the five visible flags.
    out << qint32(7) << quint32(5);
    for (int i = 0; i < 5; ++i)
        out << quint8(1);
    // The two section flags are written as single bytes of 1, the same bytes a bool true gives;
    // the final 1 is the site count.
    out << qint32(0) << qint32(4) << qint32(1000) << quint8(1) << quint8(1) << qint32(1) << qint32(0) << qint32(1);
    siteBlock();
    // Hex strings make a failure show where the two byte runs part.
    QCOMPARE(bytes.toHex(), expected.toHex());
}

void TestWQPSites::damagedStreamsFailCleanly()
{
    auto stored = collection();
    // Filling the found sites with all five sites makes the filtration part carry site blocks, so
    // cuts also land inside those.
    stored->m_FiltrationOptions.m_FoundSites = stored->m_Sites;
    const QByteArray valid = StreamBytes::of(*stored);
    // Every cut: nothing crashes, a cut stream is no complete read, and the
    // sites read are whole blocks of the stored ones.
    for (int length = 0; length < valid.size(); length += 7) {
        ZNWQMCData read;
        QVERIFY(!StreamBytes::read(read, valid.left(length), true));
        for (const NWQMCSite& site : qAsConst(read.m_Sites))
            QCOMPARE(site.m_SiteName, stored->m_Sites.value(site.m_SiteID).m_SiteName);
    }
    // A fixed seed gives the same 300 damaged streams on every run; the read result is ignored
    // because only ending without a crash is checked.
    QRandomGenerator random(109);
    for (int round = 0; round < 300; ++round) {
        ZNWQMCData read;
        StreamBytes::read(read, StreamBytes::damaged(valid, random, round % 2 == 0), true);
    }
    // A huge site count in an otherwise short stream reserves nothing and ends.
    QByteArray siteList;
    {
        QDataStream out(&siteList, QIODevice::WriteOnly);
        out.setVersion(ZObjectData::StreamVersion);
        // The site map written alone gives the byte size of the stream's tail, which is cut off
        // below.
        NWQMCSiteMapStream::write(out, stored->m_Sites);
    }
    // The stream without its site list, then a count of 0x7fffffff with no blocks after it; the
    // read must fail and keep no sites.
    QByteArray huge = valid.left(valid.size() - siteList.size());
    {
        QDataStream out(&huge, QIODevice::Append);
        out << qint32(0x7fffffff);
    }
    ZNWQMCData read;
    QVERIFY(!StreamBytes::read(read, huge, true));
    QVERIFY(read.m_Sites.isEmpty());
}

void TestWQPSites::siteTypeFlagsAfterRead_data()
{
    QTest::addColumn<QList<bool>>("stored");
    QTest::addColumn<QList<bool>>("expected");
    // With five known types, a two-flag list is padded with true up to five, while a list of six
    // is kept as it is.
    QTest::newRow("shorter: grown with on") << QList<bool> { false, true } << QList<bool> { false, true, true, true, true };
    QTest::newRow("as long") << QList<bool> { true, false, true, false, true } << QList<bool> { true, false, true, false, true };
    QTest::newRow("longer: kept") << QList<bool> { false, false, false, false, false, false }
                                  << QList<bool> { false, false, false, false, false, false };
}

void TestWQPSites::siteTypeFlagsAfterRead()
{
    QFETCH(QList<bool>, stored);
    QFETCH(QList<bool>, expected);
    auto data = collection();
    data->m_SiteTypeVisible = stored;
    ZNWQMCData read;
    // Each row's flags go through a full write and read before the comparison.
    QVERIFY(StreamBytes::read(read, StreamBytes::of(*data), true));
    QCOMPARE(read.m_SiteTypeVisible, expected);
}

void TestWQPSites::countsAndSelection()
{
    auto data = collection();
    // The spring is switched off; "River/Stream" counts under "Stream".
    QCOMPARE(data->DisplayedSiteCount(), 4);
    QCOMPARE(data->SelectedSiteCount(), 0);
    // One well, the River/Stream site and the hidden spring are selected.
    for (const char* id : { "USGS-1", "USGS-4", "USGS-5" })
        data->SetSiteSelected(QLatin1String(id), true);
    // The hidden spring still reports itself as selected, but SelectedSiteCount counts only sites
    // of visible types: 3 selected minus the spring gives 2.
    QVERIFY(data->IsSiteSelected(QStringLiteral("USGS-5")));
    QCOMPARE(data->SelectedSiteCount(), 2);
    data->m_SiteTypeVisible[2] = false;     // "Stream"
    // With Stream also off, only the well USGS-1 is counted as selected; shown are the two wells
    // and the lake, giving 3.
    QCOMPARE(data->SelectedSiteCount(), 1);
    QCOMPARE(data->DisplayedSiteCount(), 3);
    // m_Displayed plays no part.
    data->m_Sites[QStringLiteral("USGS-1")].m_Displayed = true;
    QCOMPARE(data->DisplayedSiteCount(), 3);
    // Unknown ids.
    QVERIFY(!data->IsSiteSelected(QStringLiteral("nope")));
    // Selecting an unknown id adds no site.
    data->SetSiteSelected(QStringLiteral("nope"), true);
    QCOMPARE(data->m_Sites.size(), 5);
    QVERIFY(data->HasSite(QStringLiteral("USGS-3")));
    QVERIFY(!data->HasSite(QStringLiteral("nope")));
    // A flag list shorter than the type's index: switched off.
    data->m_SiteTypeVisible = QList<bool> { true, true, true };
    QCOMPARE(data->DisplayedSiteCount(), 3);   // lake, spring and stream; both wells beyond the list
}

void TestWQPSites::exportText()
{
    auto data = collection();
    // The long longitude shows the six-decimal rounding of the export: -118.123456789 becomes
    // -118.123457.
    data->m_Sites[QStringLiteral("USGS-2")].m_Longitude = -118.123456789;
    const QString path = m_Dir->filePath(QStringLiteral("sites.tsv"));
    // The recorder answers the save dialog with the queued path and keeps each request and message
    // for the checks.
    PromptRecorder prompts;
    prompts.fileAnswers.enqueue(path);
    data->ExportTSV();
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(prompts.fileRequests.size(), 1);
    QCOMPARE(prompts.fileRequests.first().caption, QStringLiteral("Save"));
    QCOMPARE(prompts.fileRequests.first().filter, QStringLiteral("Tab-separated files (*.tsv)"));
    // Each row ends with the organisation id and name and the HUC, with CRLF endings. USGS-5 is
    // missing from the expected text because its Spring type is switched off.
    const QByteArray org = "\tUSGS-CA\tUSGS California Water Science Center\t18070104\r\n";
    const QByteArray expected = "SiteID\tSiteName\tLatitude\tLongitude\tSiteType\tOrganizationID\tOrganizationName"
                                "\tEightDigitHUC\r\n"
                                "USGS-1\tSite USGS-1\t34.500000\t-118.250000\tWell"
        + org + "USGS-2\tSite USGS-2\t34.500000\t-118.123457\tWell" + org
        + "USGS-3\tSite USGS-3\t34.500000\t-118.250000\tLake, Reservoir, Impoundment" + org
        + "USGS-4\tSite USGS-4\t34.500000\t-118.250000\tRiver/Stream" + org;
    QCOMPARE(readAll(path), expected);
    // No file chosen: nothing happens.
    data->ExportTSV();
    QCOMPARE(readAll(path), expected);
}

void TestWQPSites::failedExportKeepsTheOldFile()
{
    const QString path = m_Dir->filePath(QStringLiteral("old.tsv"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the old export\r\n");
    }
    // If the file cannot be made read-only here, the export could overwrite it, so the test is
    // skipped.
    ReadOnlyFile readOnly(path);
    if (!readOnly.isReadOnly())
        QSKIP("the file cannot be made read-only here");
    auto data = collection();
    PromptRecorder prompts;
    prompts.fileAnswers.enqueue(path);
    data->ExportTSV();
    // Exactly one message, with its trailing newline, and its title is the application name set in
    // initTestCase.
    QCOMPARE(prompts.texts(), QStringList { QStringLiteral("Could not open the selected file for writing.\n") });
    QCOMPARE(prompts.messages.first().title, QStringLiteral("Quorvel Explorer"));
    // The failed export leaves the old content untouched.
    QCOMPARE(readAll(path), QByteArray("the old export\r\n"));
}

void TestWQPSites::attributeTable()
{
    auto data = collection();
    // The model takes its columns and rows from the collection passed in.
    AttributeTableModel model(data.get());
    QCOMPARE(model.m_HeaderTexts,
        QStringList({ "Site ID", "Site Name", "Site Type", "Organization", "Organization ID", "8-Digit HUC",
            "Longitude", "Latitude" }));
    QCOMPARE(model.m_HeaderToolTips, model.m_HeaderTexts);
    QCOMPARE(model.m_ColumnWidths, QList<int>({ 75, 140, 75, 75, 75, 75, 75, 75 }));
    // All eight columns have kind 5.
    QCOMPARE(model.m_ColumnKinds, QVector<int>(8, 5).toList());
    QCOMPARE(model.m_LatitudeColumn, 7);
    QCOMPARE(model.m_LongitudeColumn, 6);
    // The numeric columns list latitude (7) before longitude (6).
    QCOMPARE(model.m_NumericColumns, QList<int>({ 7, 6 }));
    // Every site, the switched-off spring included, in key order.
    QCOMPARE(model.rowCount(), 5);
    // Row 4 is USGS-5, shown although its type is switched off.
    QCOMPARE(model.data(model.index(4, 0)).toString(), QStringLiteral("USGS-5"));
    // The raw "River/Stream" text is shown, not the type it is counted under.
    QCOMPARE(model.data(model.index(3, 2)).toString(), QStringLiteral("River/Stream"));
    // Column 3, "Organization", holds the organisation name, and column 4 holds its id.
    QCOMPARE(model.data(model.index(0, 3)).toString(), QStringLiteral("USGS California Water Science Center"));
    QCOMPARE(model.data(model.index(0, 4)).toString(), QStringLiteral("USGS-CA"));
    QCOMPARE(model.data(model.index(0, 6)).toString(), QStringLiteral("-118.250000"));
    QCOMPARE(model.data(model.index(0, 7)).toString(), QStringLiteral("34.500000"));
}

void TestWQPSites::symbolImages_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QString>("image");
    const char* const names[] = { "Triangle_Solid", "Triangle_Solid_Left", "Triangle_Solid_Down",
        "Triangle_Solid_Right", "Diamond_Solid", "Rectangle_Solid", "Pentagon_Solid", "Hexagon_Solid",
        "Circle_Solid", "Star_Solid" };
    // Shapes 0 to 9 take their image from this name list, in order.
    for (int shape = 0; shape < 10; ++shape)
        QTest::addRow("%d", shape) << shape << QStringLiteral(":/images/NWQMC/%1.png").arg(QLatin1String(names[shape]));
    // Shapes outside 0 to 9, on either side, fall back to the generic circle image.
    QTest::newRow("-1") << -1 << QStringLiteral(":/images/Circle_Solid.png");
    QTest::newRow("10") << 10 << QStringLiteral(":/images/Circle_Solid.png");
}

void TestWQPSites::symbolImages()
{
    QFETCH(int, shape);
    QFETCH(QString, image);
    const QImage got = ZNWQMCData::symbolImage(shape);
    // The null check comes first because a missing resource loads as a null QImage, and two null
    // images would compare equal.
    QVERIFY(!got.isNull());
    QCOMPARE(got, QImage(image));
}

QTEST_MAIN(TestWQPSites)
#include "tst_wqpsites.moc"
