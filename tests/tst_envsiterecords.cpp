// The environmental-site records, payloads and project blocks: one payload per family written here
// byte by byte and decoded field by field, the EnviroStor classes of site types, the GeoTracker
// site-type names, the code-list decoding, and the blocks of the three data objects written and read
// back (GeoTracker blocks of every older version too, and a short block reported as failed).
#include "support/StreamBytes.h"
#include "support/WellTestService.h"

#include "app/GAppData.h"
#include "layers/envsites/EnvSiteLinks.h"
#include "layers/envsites/EnvSiteTables.h"
#include "layers/envsites/ZESSite.h"
#include "layers/envsites/ZGTSite.h"
#include "layers/envsites/ZGTUST.h"
#include "service/ServicePageReader.h"

#include <QTest>

#include <vtkImageData.h>
#include <vtkTexture.h>

namespace {

// Payload fields in the service's little-endian form, written one by one.
class SitePayload
{
public:
    // The stream writes straight into m_Bytes, which is declared first and so exists before the
    // stream takes its address. Little-endian order matches what the payload reader expects;
    // QDataStream would otherwise write big-endian and every number would come back byte-swapped.
    SitePayload() : m_Out(&m_Bytes, QIODevice::WriteOnly) { m_Out.setByteOrder(QDataStream::LittleEndian); }
    // A qint32 goes out as exactly four bytes, so each call here lines up with one 32-bit number
    // field of a record.
    SitePayload& number(qint32 value)
    {
        m_Out << value;
        return *this;
    }
    // With the stream's default floating-point precision a double takes eight bytes.
    SitePayload& real(double value)
    {
        m_Out << value;
        return *this;
    }
    // QDataStream writes a 32-bit length and then the bytes, with no terminator; a null array gets
    // the null marker in place of a length, which enviroStorPayload uses to check that it reads as
    // an empty text.
    SitePayload& text(const QByteArray& utf8)
    {
        m_Out << utf8;
        return *this;
    }
    // Returns the buffer itself: the stream has already put every field into it, so nothing needs
    // flushing before the payload is decoded.
    const QByteArray& bytes() const { return m_Bytes; }

private:
    QByteArray m_Bytes;
    QDataStream m_Out;
};

// Decodes every record of the payload.
template <typename Record>
QList<Record> decode(const QByteArray& payload, bool* whole = nullptr)
{
    // Records are appended in payload order, so records.at(1) is the second record sent.
    QList<Record> records;
    ServicePageReader in(payload);
    // readRecords calls the first function once per record and hands each result to the second.
    // Its result, passed out through whole, is true for a payload that ends on a record boundary,
    // an empty one included, and false when the last record is cut short, in which case only the
    // complete records were delivered.
    const bool ok = in.readRecords(
        [](ServicePageReader& reader) {
            // A fresh default-constructed record per call, so fields the payload does not carry
            // keep the defaults that the tests check.
            Record record;
            record.read(reader);
            return record;
        },
        [&records](const Record& record) { records.append(record); });
    // whole is optional; callers that only need the records pass nothing.
    if (whole)
        *whole = ok;
    return records;
}

ZPolygon2D square()
{
    ZPolygon2D polygon;
    // Four corners of a 10 by 10 square without repeating the first point, so a round trip must
    // give back exactly four points.
    polygon.m_Points = { ZPoint2D(0, 0), ZPoint2D(10, 0), ZPoint2D(10, 10), ZPoint2D(0, 10) };
    // One part, starting at the first point.
    polygon.m_PartStarts = { 0 };
    return polygon;
}

// A GeoTracker block of an older version, written as the program of that version wrote it.
QByteArray geoTrackerBlock(const QString& version, int labelMode, bool polygon, bool labelField)
{
    // The default site only supplies the header and the common object data; the GeoTracker fields
    // after them are written by hand below.
    ZGTSite base;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The same stream version the objects are written with, so the QDateTime and QString values
    // are encoded the way the reader expects.
    out.setVersion(ZObjectData::StreamVersion);
    // The version string in the header is what the reader goes by to decide which of the optional
    // fields follow.
    base.writeHeader(out, version);
    base.ZObjectData::write(out);
    // olderGeoTrackerBlocks reads these back as displayType 1, the label mode, a bounding box
    // whose minimum latitude is 38, the two period dates and layer 700.
    out << qint32(1) << qint32(labelMode) << qint32(0) << -122.0 << -121.0 << 38.0 << 39.0
        << QDateTime(QDate(2020, 1, 1), QTime(0, 0)) << QDateTime(QDate(2021, 1, 1), QTime(0, 0)) << qint32(700);
    // Four flags that the reader takes into sectionExpanded.
    out << true << false << true << false;
    // Written only for versions 1.01 and later, as the data rows pass it.
    if (polygon)
        out << square();
    // Written from 1.02 on; blocks without it read back labelField 1.
    if (labelField)
        out << qint32(2);
    // The parameters end the block: version text, symbol size 5, a number and a visibility list of
    // only three entries, which the reader must pad out to the ten GeoTracker classes.
    out << QStringLiteral("1.00") << qint32(5) << qint32(10) << QList<bool> { true, false, true };
    return bytes;
}

} // namespace

class TestEnvSiteRecords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void enviroStorPayload();
    void geoTrackerPayload();
    void tankPayload();
    void emptyPayloadHasNoRecord();
    void cutPayloadKeepsWholeRecords();
    void recordCopyKeepsEveryField();
    void classOfSiteType_data();
    void classOfSiteType();
    void parameterDefaults();
    void siteTypeNames();
    void decodedCodes_data();
    void decodedCodes();
    void coordinateTexts_data();
    void coordinateTexts();
    void profileLinks();

    void enviroStorBlockRoundTrip();
    void geoTrackerBlocksRoundTrip();
    void olderGeoTrackerBlocks_data();
    void olderGeoTrackerBlocks();
    void shortBlocksFail();

private:
    // Lives for the whole test case; the code lists filled into it are what decodedCodes turns
    // codes into names with.
    std::unique_ptr<GAppData> m_App;
};

void TestEnvSiteRecords::initTestCase()
{
    // Built once before any test; each list pairs service codes with the display names
    // decodedCodes expects, in the same order.
    m_App = std::make_unique<GAppData>();
    WellTestService::fillList(m_App->m_DBConfirmedCOCList, { "ARSENIC", "BENZENE", "TCE" },
        { "Arsenic", "Benzene", "Trichloroethylene (TCE)" });
    WellTestService::fillList(m_App->m_DBPotentialCOCList, { "LEAD", "MTBE" }, { "Lead", "MTBE" });
    WellTestService::fillList(m_App->m_DBPotentialMediaAffectedList, { "SOIL", "SVAPOR" }, { "Soil", "Soil vapor" });
}

// Every field of one EnviroStor record in the order the record reads them; the blanks inside and
// around some texts show that nothing is trimmed or collapsed.
void TestEnvSiteRecords::enviroStorPayload()
{
    SitePayload payload;
    payload.text("2023-04-05").number(4711).text("60001234").real(-121.75).real(38.5).text("01/02/2019");
    payload.text("  12.5 ").text("100  Main St").text("001-200-03").text("4").text("Davis");
    payload.text("ARSENIC, TCE").text("YOLO").text("s1").text("s2").text("DTSC").text("s3").text("Plating");
    payload.text("LEAD").text("SOIL").text("Jane Roe").text("  Old  Mill ").text("RWQCB").text("NO").text("3");
    // The null array stands for a field the service sent as null.
    payload.text("s4").text("s5").text("Voluntary Cleanup").text("s6").text("s7").text(QByteArray()).text("ACTIVE");
    payload.text("John Doe").text("95616");

    // Starts false so that the check below proves decode set it.
    bool whole = false;
    // No bytes remain after the last field, so exactly one whole record is expected.
    const QList<ESSiteRecord> records = decode<ESSiteRecord>(payload.bytes(), &whole);
    QVERIFY(whole);
    QCOMPARE(records.size(), 1);
    const ESSiteRecord& r = records.first();
    QCOMPARE(r.lastUpdate, QStringLiteral("2023-04-05"));
    QCOMPARE(r.siteId, 4711);
    QCOMPARE(r.globalId, QStringLiteral("60001234"));
    QCOMPARE(r.longitude, -121.75);
    QCOMPARE(r.latitude, 38.5);
    QCOMPARE(r.statusDate, QStringLiteral("01/02/2019"));
    // EnviroStor texts stay exactly as sent.
    QCOMPARE(r.acres, QStringLiteral("  12.5 "));
    QCOMPARE(r.address, QStringLiteral("100  Main St"));
    QCOMPARE(r.apn, QStringLiteral("001-200-03"));
    QCOMPARE(r.assemblyDistrict, QStringLiteral("4"));
    QCOMPARE(r.city, QStringLiteral("Davis"));
    QCOMPARE(r.confirmedContaminants, QStringLiteral("ARSENIC, TCE"));
    QCOMPARE(r.county, QStringLiteral("YOLO"));
    QCOMPARE(r.spareText1, QStringLiteral("s1"));
    QCOMPARE(r.spareText2, QStringLiteral("s2"));
    QCOMPARE(r.leadAgency, QStringLiteral("DTSC"));
    QCOMPARE(r.spareText3, QStringLiteral("s3"));
    QCOMPARE(r.pastUses, QStringLiteral("Plating"));
    QCOMPARE(r.potentialContaminants, QStringLiteral("LEAD"));
    QCOMPARE(r.potentialMedia, QStringLiteral("SOIL"));
    QCOMPARE(r.projectManager, QStringLiteral("Jane Roe"));
    QCOMPARE(r.siteName, QStringLiteral("  Old  Mill "));
    QCOMPARE(r.regulatoryAgencies, QStringLiteral("RWQCB"));
    QCOMPARE(r.restrictedUse, QStringLiteral("NO"));
    QCOMPARE(r.senateDistrict, QStringLiteral("3"));
    QCOMPARE(r.spareText4, QStringLiteral("s4"));
    QCOMPARE(r.spareText5, QStringLiteral("s5"));
    QCOMPARE(r.siteType, QStringLiteral("Voluntary Cleanup"));
    QCOMPARE(r.spareText6, QStringLiteral("s6"));
    QCOMPARE(r.spareText7, QStringLiteral("s7"));
    // A null byte array is an empty text.
    QVERIFY(r.spareText8.isEmpty());
    QCOMPARE(r.status, QStringLiteral("ACTIVE"));
    QCOMPARE(r.supervisor, QStringLiteral("John Doe"));
    QCOMPARE(r.zip, QStringLiteral("95616"));
    // Not part of the payload: the defaults of a new record.
    QCOMPARE(r.outOfView, false);
    QCOMPARE(r.drawn, true);
    QCOMPARE(r.classIndex, 0);
}

// Two records back to back, the second starting right after the first's last text: a reader that
// took one field too many or too few would misplace every field of the second record.
void TestEnvSiteRecords::geoTrackerPayload()
{
    SitePayload payload;
    // siteId 77, siteTypeCode 5 and caseClosed 1, then longitude and latitude.
    payload.number(77).number(5).number(1).real(-121.5).real(39.25).text("  Valley   Fuel ").text("RWQCB 5S");
    // The tab in the city and the double blanks in the address show that any run of white space,
    // not only blanks, becomes one blank.
    payload.text(" T0611300 ").text("Yuba\tCity").text(QByteArray()).text("12  Oak  Ave ").text("2022-01-31");
    // Single-letter texts make a shifted field easy to spot; the last one, "L", must land in
    // lastUpdate.
    payload.number(78).number(0).number(0).real(-121.6).real(39.0).text("B").text("A").text("G").text("C");
    payload.text("Z").text("D").text("L");

    const QList<GTSiteRecord> records = decode<GTSiteRecord>(payload.bytes());
    QCOMPARE(records.size(), 2);
    const GTSiteRecord& r = records.first();
    QCOMPARE(r.siteId, 77);
    QCOMPARE(r.siteTypeCode, 5);
    QCOMPARE(r.caseClosed, 1);
    QCOMPARE(r.longitude, -121.5);
    QCOMPARE(r.latitude, 39.25);
    // GeoTracker texts are simplified: outer blanks gone, inner runs of white space one blank.
    QCOMPARE(r.businessName, QStringLiteral("Valley Fuel"));
    QCOMPARE(r.agency, QStringLiteral("RWQCB 5S"));
    QCOMPARE(r.globalId, QStringLiteral("T0611300"));
    QCOMPARE(r.city, QStringLiteral("Yuba City"));
    QVERIFY(r.zip.isEmpty());
    QCOMPARE(r.address, QStringLiteral("12 Oak Ave"));
    QCOMPARE(r.lastUpdate, QStringLiteral("2022-01-31"));
    QCOMPARE(records.at(1).siteId, 78);
    QCOMPARE(records.at(1).caseClosed, 0);
    QCOMPARE(records.at(1).lastUpdate, QStringLiteral("L"));
}

// A permitted-tank record has two numbers, siteId and spareNumber, before its coordinates, then
// seven texts simplified like the GeoTracker site texts.
void TestEnvSiteRecords::tankPayload()
{
    SitePayload payload;
    payload.number(901).number(31).real(-122.0).real(38.75).text(" Corner  Station").text("YOLO  EHD");
    payload.text("FA0001").text("Woodland").text("95695").text("1 Pine  Rd ").text("2021-06-30");

    const QList<GTUSTRecord> records = decode<GTUSTRecord>(payload.bytes());
    QCOMPARE(records.size(), 1);
    const GTUSTRecord& r = records.first();
    QCOMPARE(r.siteId, 901);
    QCOMPARE(r.spareNumber, 31);
    QCOMPARE(r.longitude, -122.0);
    QCOMPARE(r.latitude, 38.75);
    QCOMPARE(r.businessName, QStringLiteral("Corner Station"));
    QCOMPARE(r.permittingAgency, QStringLiteral("YOLO EHD"));
    QCOMPARE(r.globalId, QStringLiteral("FA0001"));
    QCOMPARE(r.city, QStringLiteral("Woodland"));
    QCOMPARE(r.zip, QStringLiteral("95695"));
    QCOMPARE(r.address, QStringLiteral("1 Pine Rd"));
    QCOMPARE(r.lastUpdate, QStringLiteral("2021-06-30"));
}

// Zero bytes are a complete payload of zero records, so whole stays true rather than reporting a
// cut.
void TestEnvSiteRecords::emptyPayloadHasNoRecord()
{
    bool whole = false;
    QVERIFY(decode<ESSiteRecord>(QByteArray(), &whole).isEmpty());
    QVERIFY(whole);
    QVERIFY(decode<GTSiteRecord>(QByteArray()).isEmpty());
    QVERIFY(decode<GTUSTRecord>(QByteArray()).isEmpty());
}

// The first record is complete: two numbers, two reals and seven texts. The second stops after its
// first text, six fields short.
void TestEnvSiteRecords::cutPayloadKeepsWholeRecords()
{
    SitePayload payload;
    payload.number(1).number(2).real(-122.0).real(38.0).text("a").text("b").text("c").text("d").text("e");
    payload.text("f").text("g");
    payload.number(3).number(4).real(-122.0).real(38.0).text("a");
    // Starts true so that the check proves decode cleared it.
    bool whole = true;
    const QList<GTUSTRecord> records = decode<GTUSTRecord>(payload.bytes(), &whole);
    QVERIFY(!whole);
    // The partial second record is dropped rather than delivered half filled.
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().siteId, 1);
}

// mapX, outOfView, drawn and classIndex are not in any payload; the copy must still carry them.
void TestEnvSiteRecords::recordCopyKeepsEveryField()
{
    ESSiteRecord site;
    site.siteName = QStringLiteral("Mill");
    site.mapX = 12.5;
    site.outOfView = true;
    site.drawn = false;
    site.classIndex = 7;
    const ESSiteRecord copy(site);
    QCOMPARE(copy.siteName, site.siteName);
    QCOMPARE(copy.mapX, 12.5);
    QCOMPARE(copy.outOfView, true);
    QCOMPARE(copy.drawn, false);
    QCOMPARE(copy.classIndex, 7);
}

// A site type picks a class only by an exact match with that class's name; any other text, even
// one that differs only in letter case or a trailing blank, falls to the last class, 12. So
// "voluntary cleanup" gets 12, not 10.
void TestEnvSiteRecords::classOfSiteType_data()
{
    QTest::addColumn<QString>("siteType");
    QTest::addColumn<int>("classIndex");
    QTest::newRow("first class") << "Border Zone / Haz Waste Evaluation" << 0;
    QTest::newRow("historical") << "Historical" << 4;
    QTest::newRow("voluntary cleanup") << "Voluntary Cleanup" << 10;
    QTest::newRow("hazardous waste facility") << "Hazardous Waste Facility" << 11;
    QTest::newRow("other letter case") << "voluntary cleanup" << 12;
    QTest::newRow("outer blank") << "Evaluation " << 12;
    QTest::newRow("empty") << "" << 12;
    // "Others" is the name of class 12 itself, so matched by name or fallen through, the result is
    // the same 12.
    QTest::newRow("the others class's own name") << "Others" << 12;
}

void TestEnvSiteRecords::classOfSiteType()
{
    QFETCH(QString, siteType);
    QFETCH(int, classIndex);
    // A default ESParameters carries the class names the lookup compares against.
    QCOMPARE(ESParameters().classOfSiteType(siteType), classIndex);
}

// Thirteen EnviroStor classes, 0 to 12, all visible by default; from index 13 on the names are
// empty and the colours invalid.
void TestEnvSiteRecords::parameterDefaults()
{
    const ESParameters es;
    QCOMPARE(es.version, QStringLiteral("1.00"));
    QCOMPARE(es.symbolSize, 3);
    QCOMPARE(es.classVisible, QList<bool>() << true << true << true << true << true << true << true << true << true
                                            << true << true << true << true);
    QCOMPARE(es.className[4], QStringLiteral("Historical"));
    QCOMPARE(es.classColor[4], QColor(160, 160, 164));
    QCOMPARE(es.classColor[10], QColor(246, 142, 38));
    QCOMPARE(es.className[12], QStringLiteral("Others"));
    QVERIFY(es.className[13].isEmpty());
    QVERIFY(!es.classColor[13].isValid());
    QCOMPARE(es.sizeTable[9], 42.0);
    // The glyph is drawn into the resources: its texture holds a picture.
    QVERIFY(es.hazWasteTexture);
    QVERIFY(es.hazWasteTexture->GetInput());

    // The GeoTracker parameters have ten classes, and the visibility list matches that count.
    const GTParameters gt;
    QCOMPARE(gt.classCount, 10);
    QCOMPARE(gt.classVisible.size(), 10);
    QCOMPARE(gt.sizeTable[3], 6.0);
    // Every site image, open and closed, is among the resources.
    for (const auto& texture : gt.siteTextures) {
        QVERIFY(texture);
        auto* image = vtkImageData::SafeDownCast(texture->GetInput());
        QVERIFY(image);
        // Every site image is 16 pixels wide.
        QCOMPARE(image->GetDimensions()[0], 16);
    }
}

// Type codes 0 to 5 have names; 6 and negative codes give an empty text instead of failing.
void TestEnvSiteRecords::siteTypeNames()
{
    QCOMPARE(ZGTSite::siteTypeName(0), QStringLiteral("Land Disposal Site"));
    QCOMPARE(ZGTSite::siteTypeName(3), QStringLiteral("Military Cleanup Site"));
    QCOMPARE(ZGTSite::siteTypeName(5), QStringLiteral("LUST Cleanup Site"));
    QVERIFY(ZGTSite::siteTypeName(6).isEmpty());
    QVERIFY(ZGTSite::siteTypeName(-1).isEmpty());
}

// Each function splits the codes on blanks, tabs and commas, keeps only codes found in its own
// list from initTestCase and joins their display names with a comma and a blank, in the order
// given. "XYZ" is in no list and vanishes; "LEAD" and "SOIL" reach only the potential and media
// texts. NONE SPECIFIED in the codes makes all three texts that phrase, even beside known codes.
void TestEnvSiteRecords::decodedCodes_data()
{
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QString>("confirmed");
    QTest::addColumn<QString>("potential");
    QTest::addColumn<QString>("media");
    QTest::newRow("two known around an unknown") << "ARSENIC, XYZ, TCE" << "Arsenic, Trichloroethylene (TCE)" << ""
                                                 << "";
    QTest::newRow("none specified wins") << "BENZENE, NONE SPECIFIED LEAD" << "NONE SPECIFIED" << "NONE SPECIFIED"
                                         << "NONE SPECIFIED";
    QTest::newRow("blanks and commas alike") << "LEAD\tMTBE,,SOIL  SVAPOR" << "" << "Lead, MTBE"
                                             << "Soil, Soil vapor";
    // Codes not in upper case match nothing, so all three texts are empty.
    QTest::newRow("codes are case-sensitive") << "arsenic Lead soil" << "" << "" << "";
    QTest::newRow("empty") << "" << "" << "" << "";
}

void TestEnvSiteRecords::decodedCodes()
{
    QFETCH(QString, codes);
    QFETCH(QString, confirmed);
    QFETCH(QString, potential);
    QFETCH(QString, media);
    QCOMPARE(ZESSite::confirmedCOCText(codes), confirmed);
    QCOMPARE(ZESSite::potentialCOCText(codes), potential);
    QCOMPARE(ZESSite::potentialMediaText(codes), media);
}

// Six decimals, rounded: 34.1234567 has 7 in the seventh place, so the sixth digit goes from 6 to
// 7, giving 34.123457; whole and negative values keep all six zeros.
void TestEnvSiteRecords::coordinateTexts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("rounded") << 34.1234567 << "34.123457";
    QTest::newRow("whole") << 34.0 << "34.000000";
    QTest::newRow("negative") << -121.5 << "-121.500000";
}

void TestEnvSiteRecords::coordinateTexts()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(EnvSiteTables::coordinateText(value), text);
}

void TestEnvSiteRecords::profileLinks()
{
    // Without a configuration file the default hosts; the Global ID goes in unchanged.
    QCOMPARE(EnvSiteLinks::enviroStorProfile(QStringLiteral("60001234")),
        QStringLiteral("http://www.envirostor.dtsc.ca.gov/public/profile_report.asp?global_id=60001234"));
    QCOMPARE(EnvSiteLinks::geoTrackerProfile(QStringLiteral("T06 &1")),
        QStringLiteral("http://geotracker.waterboards.ca.gov/profile_report.asp?global_id=T06 &1"));
}

// The coordinates are exact binary fractions such as -121.125 and 38.0625, so they come back
// through the stream bit for bit.
void TestEnvSiteRecords::enviroStorBlockRoundTrip()
{
    ZESSite site;
    // Defaults of a new EnviroStor layer.
    QCOMPARE(site.m_Version, QStringLiteral("1.00"));
    QCOMPARE(site.m_ObjectType, QStringLiteral("EnviroStor Site Map"));
    QCOMPARE(site.m_Opacity, 95.0);
    QVERIFY(site.m_Pickable);
    site.minLongitude = -122.25;
    site.maxLongitude = -121.125;
    site.minLatitude = 38.0625;
    site.maxLatitude = 39.5;
    site.layer = 1200;
    site.labelField = 3;
    site.labelMode = 2;
    site.sectionExpanded[1] = false;
    site.sectionExpanded[3] = false;
    site.areaPolygon = square();
    site.parameters.symbolSize = 6;
    site.parameters.classVisible[4] = false;
    // Set to an old version on purpose: the check after writing shows that writing stamps the
    // current version back onto the object's own parameters.
    site.parameters.version = QStringLiteral("0.5");
    const QByteArray bytes = StreamBytes::of(site);
    QCOMPARE(site.parameters.version, QStringLiteral("1.00"));

    ZESSite back;
    // read reports whether the stream stayed good; the checks below then compare field by field.
    QVERIFY(StreamBytes::read(back, bytes, true));
    // m_Name was never set, so this is the default name carried through the block.
    QCOMPARE(back.m_Name, QStringLiteral("Site Map"));
    QCOMPARE(back.m_GuidKey, site.m_GuidKey);
    QCOMPARE(back.minLongitude, -122.25);
    QCOMPARE(back.maxLongitude, -121.125);
    QCOMPARE(back.minLatitude, 38.0625);
    QCOMPARE(back.maxLatitude, 39.5);
    QCOMPARE(back.layer, 1200);
    QCOMPARE(back.labelField, 3);
    QCOMPARE(back.labelMode, 2);
    // Only the two flags cleared above change; the others keep their default true through the
    // round trip.
    QCOMPARE(back.sectionExpanded[0], true);
    QCOMPARE(back.sectionExpanded[1], false);
    QCOMPARE(back.sectionExpanded[2], true);
    QCOMPARE(back.sectionExpanded[3], false);
    QCOMPARE(back.areaPolygon.m_Points.size(), 4);
    QCOMPARE(back.areaPolygon.m_PartStarts, QList<int> { 0 });
    QCOMPARE(back.parameters.symbolSize, 6);
    QCOMPARE(back.parameters.classVisible, site.parameters.classVisible);
}

// The current GeoTracker block version is 1.03; a new site layer has displayType 2 and a tank
// layer displayType 0, and both kinds round-trip through the same stream calls.
void TestEnvSiteRecords::geoTrackerBlocksRoundTrip()
{
    ZGTSite site;
    QCOMPARE(site.m_Version, QStringLiteral("1.03"));
    QCOMPARE(site.displayType, 2);
    site.displayType = 1;
    site.labelMode = 2;
    site.labelField = 4;
    site.minLongitude = -122.5;
    site.maxLatitude = 39.75;
    site.layer = 900;
    site.sectionExpanded[2] = false;
    // The period start is part of the block and must come back unchanged.
    site.m_PeriodStart = QDateTime(QDate(2019, 10, 1), QTime(0, 0));
    site.areaPolygon = square();
    site.parameters.symbolSize = 1;
    site.parameters.classVisible[5] = false;
    ZGTSite back;
    QVERIFY(StreamBytes::read(back, StreamBytes::of(site), true));
    QCOMPARE(back.displayType, 1);
    QCOMPARE(back.labelMode, 2);
    QCOMPARE(back.labelField, 4);
    QCOMPARE(back.minLongitude, -122.5);
    QCOMPARE(back.maxLatitude, 39.75);
    QCOMPARE(back.layer, 900);
    QCOMPARE(back.sectionExpanded[2], false);
    QCOMPARE(back.sectionExpanded[1], true);
    QCOMPARE(back.m_PeriodStart, site.m_PeriodStart);
    QCOMPARE(back.areaPolygon.m_Points.size(), 4);
    QCOMPARE(back.parameters.symbolSize, 1);
    QCOMPARE(back.parameters.classVisible, site.parameters.classVisible);

    // The tank layer keeps its own object type and kind text.
    ZGTUST tanks;
    QCOMPARE(tanks.m_ObjectType, QStringLiteral("GeoTracker Permitted UST Map"));
    QCOMPARE(tanks.m_Kind, QStringLiteral("Permitted UST Map"));
    QCOMPARE(tanks.displayType, 0);
    tanks.maxLongitude = -121.0;
    tanks.labelField = 2;
    ZGTUST tanksBack;
    QVERIFY(StreamBytes::read(tanksBack, StreamBytes::of(tanks), true));
    QCOMPARE(tanksBack.maxLongitude, -121.0);
    QCOMPARE(tanksBack.labelField, 2);
    QCOMPARE(tanksBack.displayType, 0);
}

// Each row writes a block of that version with label mode 3; blocks older than 1.03 read back
// label mode 1, so the stored mode is kept only from 1.03 on.
void TestEnvSiteRecords::olderGeoTrackerBlocks_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("polygon");
    QTest::addColumn<bool>("labelField");
    QTest::addColumn<int>("labelModeRead");
    QTest::newRow("1.00") << "1.00" << false << false << 1;
    QTest::newRow("1.01 adds the polygon") << "1.01" << true << false << 1;
    QTest::newRow("1.02 adds the label field") << "1.02" << true << true << 1;
    QTest::newRow("1.03 keeps the label mode") << "1.03" << true << true << 3;
}

void TestEnvSiteRecords::olderGeoTrackerBlocks()
{
    QFETCH(QString, version);
    QFETCH(bool, polygon);
    QFETCH(bool, labelField);
    QFETCH(int, labelModeRead);
    ZGTSite back;
    // Label mode 3 is written in every row; polygon and label field depend on the row.
    QVERIFY(StreamBytes::read(back, geoTrackerBlock(version, 3, polygon, labelField), true));
    QCOMPARE(back.labelMode, labelModeRead);
    QCOMPARE(back.areaPolygon.m_Points.size(), polygon ? 4 : 0);
    // A block without the label field reads 1; the written field is 2.
    QCOMPARE(back.labelField, labelField ? 2 : 1);
    // These fields are the same in every version and come from the fixed values geoTrackerBlock
    // writes.
    QCOMPARE(back.displayType, 1);
    QCOMPARE(back.minLatitude, 38.0);
    QCOMPARE(back.layer, 700);
    QCOMPARE(back.sectionExpanded[1], true);
    QCOMPARE(back.sectionExpanded[2], false);
    QCOMPARE(back.parameters.symbolSize, 5);
    // A stored list shorter than the classes is filled up with visible classes.
    QCOMPARE(back.parameters.classVisible.size(), 10);
    // at(1) is the stored false; at(9) lies past the three stored entries, so it comes from the
    // padding.
    QCOMPARE(back.parameters.classVisible.at(1), false);
    QCOMPARE(back.parameters.classVisible.at(9), true);
}

void TestEnvSiteRecords::shortBlocksFail()
{
    // A block cut short leaves the stream failed, which tells the folder to drop the layer. The cut
    // falls in the class list, whose stored count the bytes left can no longer hold: the read stops
    // there as corrupt, before it reads past the end.
    ZESSite site;
    // A default block; six bytes are then cut from its end.
    const QByteArray es = StreamBytes::of(site);
    ZESSite esBack;
    QDataStream::Status status = QDataStream::Ok;
    QVERIFY(!StreamBytes::read(esBack, es.left(es.size() - 6), true, &status));
    QCOMPARE(status, QDataStream::ReadCorruptData);
    // The failed read leaves the default thirteen-entry visibility list in place rather than a
    // partly filled one.
    QCOMPARE(esBack.parameters.classVisible.size(), 13);

    ZGTUST tanks;
    const QByteArray gt = StreamBytes::of(tanks);
    ZGTUST gtBack;
    status = QDataStream::Ok;
    QVERIFY(!StreamBytes::read(gtBack, gt.left(gt.size() - 6), true, &status));
    QCOMPARE(status, QDataStream::ReadCorruptData);
    // The same for a tank block: its default ten-entry list stays.
    QCOMPARE(gtBack.parameters.classVisible.size(), 10);
}

QTEST_MAIN(TestEnvSiteRecords)
#include "tst_envsiterecords.moc"
