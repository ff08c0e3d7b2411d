// The Water Quality Portal's code lists through devweb: reading, order and
// duplicates, the site-type index and colours, the cache record, and the
// failures that keep the cached lists.
#include "layers/LayerFamilies.h"
#include "layers/wqp/NWQMCLookup.h"
#include "layers/wqp/NWQMCPortal.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "support/DevWeb.h"
#include "support/FakeHostInfo.h"
#include "support/PortalEndpoint.h"

#include <QDataStream>
#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>
#include <memory>

// A QtTest object with its own devweb server, FakeHostInfo and application data; the cache the
// lookups write lives in m_App and is shared by every test.
class TestWQPCodes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void codeListsFromThePortal();
    void siteTypeIndex_data();
    void siteTypeIndex();
    void siteTypeColours();
    void cacheRecordBytes();
    void cachedListsAtStart();
    void failuresKeepTheCachedLists_data();
    void failuresKeepTheCachedLists();
    void failuresWithoutCache();
    void plainHttpElsewhereRefused();

private:
    // A lookup whose five requests have been answered.
    std::unique_ptr<NWQMCLookup> answeredLookup();
    QByteArray cached(NWQMCLookup::List list) const;

    DevWeb m_Web;
    std::unique_ptr<FakeHostInfo> m_Host;
    std::unique_ptr<GAppData> m_App;
};

void TestWQPCodes::initTestCase()
{
    // QSignalSpy can record QNetworkAccessManager::finished only if its QNetworkReply* argument is
    // a registered meta type.
    qRegisterMetaType<QNetworkReply*>();
    QString error;
    // devweb serves the code lists for every test; start fills error when it cannot.
    QVERIFY2(m_Web.start(&error), qPrintable(error));
    m_Host = std::make_unique<FakeHostInfo>();
    registerLayerFamilies();
    m_App = std::make_unique<GAppData>();
}

void TestWQPCodes::cleanupTestCase()
{
    // Destroys the application data before the host information, the reverse of their creation.
    m_App.reset();
    m_Host.reset();
}

void TestWQPCodes::init()
{
    // Points the portal at devweb before each test, because cachedListsAtStart and
    // plainHttpElsewhereRefused change the settings.
    NWQMCPortal::setSettings(PortalEndpoint::at(QStringLiteral("http"), QStringLiteral("127.0.0.1:%1").arg(m_Web.port())));
    QVERIFY(m_Web.injectFault(QStringLiteral("clear")));
}

// Constructing the lookup sends its requests; the spy then waits up to 20 seconds for ListCount
// replies and, if fewer arrive, only warns, so the caller's own checks report what is missing.
std::unique_ptr<NWQMCLookup> TestWQPCodes::answeredLookup()
{
    auto lookup = std::make_unique<NWQMCLookup>();
    QSignalSpy answered(lookup->m_Manager, &QNetworkAccessManager::finished);
    if (!QTest::qWaitFor([&answered]() { return answered.count() == NWQMCLookup::ListCount; }, 20000))
        qWarning("the portal answered %d of the five code lists", answered.count());
    return lookup;
}

// Reads one list's record from the cache's Objects section under the lookup's key for that list.
QByteArray TestWQPCodes::cached(NWQMCLookup::List list) const
{
    QByteArray record;
    m_App->m_Cache->getBlob(record, NWQMCLookup::cacheKey(list), QStringLiteral("Objects"));
    return record;
}

void TestWQPCodes::codeListsFromThePortal()
{
    const QStringList targets { "/Codes/providers?mimeType=xml", "/Codes/Samplemedia?mimeType=xml",
        "/Codes/Characteristicname?mimeType=xml", "/Codes/Characteristictype?mimeType=xml",
        "/Codes/Sitetype?mimeType=xml" };
    // devweb's counts carry over between tests, so each is taken before the lookup and compared
    // after.
    QList<int> before;
    for (const QString& target : targets)
        before << m_Web.requestCount(target);
    auto lookup = answeredLookup();
    QVERIFY(lookup->isComplete());
    // Each list asked once, as the portal received it.
    for (int i = 0; i < targets.size(); ++i)
        QCOMPARE(m_Web.requestCount(targets.at(i)), before.at(i) + 1);
    // Served unsorted: the lists come in code-point order.
    QCOMPARE(lookup->m_Providers, QStringList({ "NWIS", "STEWARDS", "STORET" }));
    QCOMPARE(lookup->m_SampleMedia,
        QStringList({ "Air", "Biological", "Habitat", "Other", "Sediment", "Soil", "Tissue", "Water" }));
    QCOMPARE(lookup->m_CharacteristicTypes,
        QStringList({ "Inorganics, Major, Metals", "Inorganics, Major, Non-metals", "Inorganics, Minor, Metals",
            "Microbiological", "Nutrient", "Organics, Pesticide", "Physical" }));
    // "pH" was listed twice; capitals before small letters, whatever the locale says.
    const QStringList& names = lookup->m_CharacteristicNames;
    QCOMPARE(names.count(QStringLiteral("pH")), 1);
    QVERIFY(names.indexOf(QStringLiteral("Phosphorus")) < names.indexOf(QStringLiteral("pH")));
    QCOMPARE(names.last(), QStringLiteral("pH"));
    QCOMPARE(names.first(), QStringLiteral("Arsenic"));
    QCOMPARE(names.size(), 13);
    // The served types in sorted order, with "All others" appended after them although it would
    // not sort last.
    QCOMPARE(lookup->m_SiteTypes,
        QStringList({ "Aggregate groundwater use", "Atmosphere", "Estuary", "Facility", "Lake, Reservoir, Impoundment",
            "Land", "Ocean", "Spring", "Stream", "Well", "Wetland", "All others" }));
    // One colour per site type, in the same order.
    QCOMPARE(lookup->m_SiteTypeColors.size(), lookup->m_SiteTypes.size());
}

void TestWQPCodes::siteTypeIndex_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("index");
    // Indexes refer to the twelve types of codeListsFromThePortal: 9 is "Well", 8 "Stream", 11
    // "All others".
    QTest::newRow("in the list") << "Well" << 9;
    // "River/Stream" is taken as "Stream"; otherwise matching is exact and case-sensitive, so
    // "well" and an empty type fall to "All others".
    QTest::newRow("River/Stream as Stream") << "River/Stream" << 8;
    QTest::newRow("Stream") << "Stream" << 8;
    QTest::newRow("not in the list") << "Canal Drainage" << 11;
    QTest::newRow("other letter case") << "well" << 11;
    QTest::newRow("empty") << "" << 11;
}

void TestWQPCodes::siteTypeIndex()
{
    QFETCH(QString, type);
    QFETCH(int, index);
    auto lookup = answeredLookup();
    QCOMPARE(lookup->siteTypeIndex(type), index);
    // An unknown type indexes the "All others" entry of m_SiteTypes.
    QCOMPARE(lookup->m_SiteTypes.at(lookup->siteTypeIndex(QStringLiteral("Canal Drainage"))), QStringLiteral("All others"));
}

void TestWQPCodes::siteTypeColours()
{
    auto lookup = answeredLookup();
    // Looks a colour up by the type's position, since the two lists run parallel.
    auto colour = [&lookup](const QString& type) { return lookup->m_SiteTypeColors.at(lookup->m_SiteTypes.indexOf(type)); };
    QCOMPARE(colour(QStringLiteral("Well")), QColor(0, 216, 0));
    QCOMPARE(colour(QStringLiteral("Ocean")), QColor(255, 255, 64));
    QCOMPARE(colour(QStringLiteral("Stream")), QColor(64, 64, 255));
    QCOMPARE(colour(QStringLiteral("Lake, Reservoir, Impoundment")), QColor(0, 255, 255));
    // The other types take named colours.
    const QStringList fixed { "Well", "Ocean", "Stream", "Lake, Reservoir, Impoundment" };
    const QStringList named = QColor::colorNames();
    QSet<QRgb> others;
    for (int i = 0; i < lookup->m_SiteTypes.size(); ++i) {
        const QColor c = lookup->m_SiteTypeColors.at(i);
        // Every colour, fixed or not, is fully opaque.
        QCOMPARE(c.alpha(), 255);
        if (fixed.contains(lookup->m_SiteTypes.at(i)))
            continue;
        others.insert(c.rgb());
        bool isNamed = false;
        for (const QString& name : named)
            isNamed = isNamed || QColor(name) == c;
        QVERIFY2(isNamed, qPrintable(lookup->m_SiteTypes.at(i)));
    }
    // Not all of one colour.
    QVERIFY(others.size() > 1);

    // The same list gives the same colours again, whatever the process's
    // own random numbers did meanwhile.
    std::srand(4711);
    // Drawing numbers moves the C library's generator away from its seeded state, so equal colours
    // below show that the assignment does not depend on that generator's state.
    for (int i = 0; i < 17; ++i)
        std::rand();
    const QList<QColor> first = lookup->m_SiteTypeColors;
    lookup->assignSiteTypeColors();
    QCOMPARE(lookup->m_SiteTypeColors, first);
    // A new lookup on the same served lists repeats the colours too.
    auto again = answeredLookup();
    QCOMPARE(again->m_SiteTypeColors, first);
}

void TestWQPCodes::cacheRecordBytes()
{
    // One second of slack on each side of the moment of writing.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    // The lookup is dropped at once; only the record it wrote to the cache is read.
    answeredLookup();
    const QByteArray record = cached(NWQMCLookup::Providers);
    // "1.0" as a version-12 string: its byte length, then UTF-16 big-endian.
    const QByteArray version = QByteArray::fromHex("00000006" "0031002e0030");
    QCOMPARE(record.left(version.size()), version);
    // Then the date-time: Julian day, milliseconds of the day, time spec.
    QDataStream in(record.mid(version.size()));
    // Reading at Qt_4_6 matches the date-time layout counted in dateTimeBytes.
    in.setVersion(QDataStream::Qt_4_6);
    QDateTime written;
    in >> written;
    QVERIFY(written >= before && written <= QDateTime::currentDateTime().addSecs(1));
    // The list's count therefore starts 9 bytes after the version string.
    const int dateTimeBytes = 4 + 4 + 1;
    // The count, unsigned 32 bits, and the entries.
    QCOMPARE(record.mid(version.size() + dateTimeBytes),
        QByteArray::fromHex("00000003"
                            "00000008" "004e005700490053"
                            "00000010" "00530054004500570041005200440053"
                            "0000000c" "00530054004f005200450054"));
}

void TestWQPCodes::cachedListsAtStart()
{
    auto filled = answeredLookup();
    // The portal unreachable: the lists are the cached ones at once.
    NWQMCPortal::setSettings(PortalEndpoint::at(QStringLiteral("http"), QStringLiteral("127.0.0.1:9")));
    NWQMCLookup lookup;
    // isComplete is true straight after construction, without waiting for any reply.
    QVERIFY(lookup.isComplete());
    QCOMPARE(lookup.m_Providers, filled->m_Providers);
    QCOMPARE(lookup.m_CharacteristicNames, filled->m_CharacteristicNames);
    QCOMPARE(lookup.m_SiteTypes, filled->m_SiteTypes);
    // The colours match as well, since equal site-type lists give equal colours.
    QCOMPARE(lookup.m_SiteTypeColors, filled->m_SiteTypeColors);
}

void TestWQPCodes::failuresKeepTheCachedLists_data()
{
    // Each row makes every /Codes/ request fail in another way: an error status, a dropped
    // connection, an HTML page, an empty body or cut-off XML.
    QTest::addColumn<QString>("fault");
    QTest::newRow("server error") << "error 5 500";
    QTest::newRow("dropped connection") << "close 20";
    QTest::newRow("HTML page with status 200") << "html 5";
    QTest::newRow("empty answer") << "empty 5";
    QTest::newRow("XML cut short") << "malformed 5 120";
}

void TestWQPCodes::failuresKeepTheCachedLists()
{
    QFETCH(QString, fault);
    // A first lookup fills the cache so the failing one has records to fall back on.
    auto filled = answeredLookup();
    QList<QByteArray> records;
    // The records' bytes are kept to show later that nothing rewrote them.
    for (int list = 0; list < NWQMCLookup::ListCount; ++list)
        records << cached(NWQMCLookup::List(list));
    // The prefix /Codes/ makes the fault apply to all five lists.
    QVERIFY(m_Web.injectFault(QStringLiteral("/Codes/ ") + fault));
    auto failed = answeredLookup();
    QCOMPARE(failed->m_Providers, filled->m_Providers);
    QCOMPARE(failed->m_SampleMedia, filled->m_SampleMedia);
    QCOMPARE(failed->m_CharacteristicNames, filled->m_CharacteristicNames);
    QCOMPARE(failed->m_CharacteristicTypes, filled->m_CharacteristicTypes);
    QCOMPARE(failed->m_SiteTypes, filled->m_SiteTypes);
    // The cache records were not written again (they carry their time).
    for (int list = 0; list < NWQMCLookup::ListCount; ++list)
        QCOMPARE(cached(NWQMCLookup::List(list)), records.at(list));
}

void TestWQPCodes::failuresWithoutCache()
{
    // Nothing cached and an error page: the lists stay empty, the site
    // types still end with "All others", and no site search can start.
    for (int list = 0; list < NWQMCLookup::ListCount; ++list)
        QVERIFY(m_App->m_Cache->deleteKey(NWQMCLookup::cacheKey(NWQMCLookup::List(list)), QStringLiteral("Objects")));
    QVERIFY(m_Web.injectFault(QStringLiteral("/Codes/ html 5")));
    auto lookup = answeredLookup();
    QVERIFY(lookup->m_Providers.isEmpty());
    QVERIFY(lookup->m_CharacteristicNames.isEmpty());
    QCOMPARE(lookup->m_SiteTypes, QStringList { "All others" });
    // "All others" still gets its colour with no served types.
    QCOMPARE(lookup->m_SiteTypeColors.size(), 1);
    QVERIFY(!lookup->isComplete());
    // The portal back: the lists fill.
    auto recovered = answeredLookup();
    QVERIFY(recovered->isComplete());
}

void TestWQPCodes::plainHttpElsewhereRefused()
{
    NWQMCPortal::setSettings(PortalEndpoint::at(QStringLiteral("http"), QStringLiteral("192.0.2.10:8080")));
    const int received = m_Web.receivedCount();
    NWQMCLookup lookup;
    // No reply object exists under the manager, so no request was even started.
    QVERIFY(lookup.m_Manager->findChildren<QNetworkReply*>().isEmpty());
    // Runs pending events in case a request was queued, before devweb's count is compared.
    QCoreApplication::processEvents();
    QCOMPARE(m_Web.receivedCount(), received);
}

QTEST_MAIN(TestWQPCodes)
#include "tst_wqpcodes.moc"
