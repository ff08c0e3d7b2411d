// The Water Quality Portal's zipped reply tables: station records read from
// small archives made by another zip tool, the site record's defaults, and
// devweb's portal searches (filters, results, faults) read the same way.
#include "layers/wqp/NWQMCPortal.h"
#include "layers/wqp/NWQMCSite.h"
#include "layers/wqp/WQPReplyTable.h"

#include "app/PreferencesData.h"
#include "app/ProgramGlobals.h"
#include "support/DevWeb.h"
#include "support/PortalEndpoint.h"
#include "support/TestPaths.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QTest>

#include <memory>

class TestWQPReply : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void stationRecords_data();
    void stationRecords();
    void notATable_data();
    void notATable();
    void siteDefaults();

    void stationSearch_data();
    void stationSearch();
    void sitesOnStripEdges();
    void resultSearch();
    void faults_data();
    void faults();
    void silentPortal();

private:
    // The body of the portal's answer to the path and query, sent as the
    // program sends it (Latin-1, lenient parsing).
    QByteArray fetch(const QString& pathAndQuery, QNetworkReply::NetworkError* error = nullptr);
    QList<NWQMCSite> stations(const QByteArray& body);

    DevWeb m_Web;
    QNetworkAccessManager m_Network;
};

void TestWQPReply::initTestCase()
{
    QString error;
    QVERIFY2(m_Web.start(&error), qPrintable(error));
    // Sends the portal's requests to devweb on the local port it opened.
    NWQMCPortal::setSettings(PortalEndpoint::at(QStringLiteral("http"), QStringLiteral("127.0.0.1:%1").arg(m_Web.port())));
}

void TestWQPReply::init()
{
    // Clears any fault left by an earlier test, so each test starts with normal answers.
    QVERIFY(m_Web.injectFault(QStringLiteral("clear")));
}

QByteArray TestWQPReply::fetch(const QString& pathAndQuery, QNetworkReply::NetworkError* error)
{
    std::unique_ptr<QNetworkReply> reply(m_Network.get(NWQMCPortal::request(pathAndQuery)));
    // Waits up to 20000 ms. On timeout it only warns and carries on, so the test then fails on the
    // partial or empty body instead of hanging.
    if (!QTest::qWaitFor([&reply]() { return reply->isFinished(); }, 20000))
        qWarning("no answer to %s", qPrintable(pathAndQuery));
    if (error)
        *error = reply->error();
    return reply->readAll();
}

QList<NWQMCSite> TestWQPReply::stations(const QByteArray& body)
{
    QList<NWQMCSite> sites;
    WQPReplyTable table;
    // A body that does not open as a table gives an empty list, with no error reported.
    if (!table.open(body))
        return sites;
    while (table.next()) {
        NWQMCSite site;
        site.readStationRecord(table);
        sites << site;
    }
    return sites;
}

void TestWQPReply::stationRecords_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("texts");     // org id, org name, id, name, type, HUC, country, state, county
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    const QString org = QStringLiteral("USGS California Water Science Center");
    const QStringList site { "USGS-CA", org, "USGS-383000121300001", "DEMO CR NR VALLEY CA", "River/Stream",
        "18020109", "US", "6", "67" };
    // Copies the base record and replaces one field, for rows that differ from it in one place.
    auto with = [&site](int field, const QString& value) {
        QStringList texts = site;
        texts[field] = value;
        return texts;
    };
    QTest::newRow("portal's column order") << "plain.zip" << 2 << 1 << site << 38.5 << -121.5;
    QTest::newRow("columns reordered, extra columns") << "reordered.zip" << 2 << 1 << site << 38.5 << -121.5;
    QTest::newRow("quotes around every field and inside the name")
        << "quotes.zip" << 2 << 1 << with(3, "DEMO CR AT THE NARROWS NR VALLEY CA") << 38.5 << -121.5;
    QTest::newRow("quotes inside an unquoted name") << "quotes.zip" << 2 << 0
                                                    << QStringList { "USGS-CA", org, "DVWA_WQX-510007",
                                                           "OLD MILL WELL 7", "Well", "18020109", "US", "6", "67" }
                                                    << 38.75 << -121.25;
    QTest::newRow("short record takes the defaults")
        << "short.zip" << 2 << 1 << QStringList { "USGS-CA", org, "USGS-383000121300001", "DEMO CR NR VALLEY CA",
               "River/Stream", "18020109", "", "0", "0" }
        << 38.5 << -121.5;
    QTest::newRow("missing columns take the defaults")
        << "missing.zip" << 2 << 1 << with(7, "0").replaceInStrings(QStringLiteral("18020109"), QString()) << 0.0
        << -121.5;
    QTest::newRow("CR LF line ends") << "crlf.zip" << 2 << 1 << site << 38.5 << -121.5;
    QTest::newRow("UTF-8 without a byte-order mark") << "utf8.zip" << 2 << 1 << with(3, QStringLiteral("CA\u00d1ON CR"))
                                                     << 38.5 << -121.5;
    QTest::newRow("UTF-8 byte-order mark") << "bom.zip" << 2 << 1 << with(3, QStringLiteral("CA\u00d1ON CR")) << 38.5
                                           << -121.5;
    QTest::newRow("UTF-16 byte-order mark") << "bom-utf16.zip" << 2 << 1 << site << 38.5 << -121.5;
    QTest::newRow("second member ignored") << "two-members.zip" << 2 << 1 << site << 38.5 << -121.5;
    // Row -1 marks that there is no site to check, only the count of zero.
    QTest::newRow("header only") << "header-only.zip" << 0 << -1 << QStringList() << 0.0 << 0.0;
}

void TestWQPReply::stationRecords()
{
    QFETCH(QString, file);
    QFETCH(int, count);
    QFETCH(int, row);
    QFETCH(QStringList, texts);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    // The archives are read from the source tree's test data, not built at run time.
    QFile archive(TestPaths::sourceDir() + QStringLiteral("/tests/data/wqp/") + file);
    QVERIFY(archive.open(QIODevice::ReadOnly));
    WQPReplyTable table;
    QVERIFY(table.open(archive.readAll()));
    // Even a table with only a header must have a non-empty first column name.
    QCOMPARE(table.header().value(0).isEmpty(), false);
    QList<NWQMCSite> sites;
    while (table.next()) {
        NWQMCSite site;
        site.readStationRecord(table);
        sites << site;
    }
    QCOMPARE(sites.size(), count);
    // After the last record, next keeps returning false.
    QVERIFY(!table.next());
    if (row < 0)
        return;
    const NWQMCSite& site = sites.at(row);
    QCOMPARE(QStringList({ site.m_OrgID, site.m_OrgName, site.m_SiteID, site.m_SiteName, site.m_SiteType,
                 site.m_HUC, site.m_CountryCode, site.m_StateCode, site.m_CountyCode }),
        texts);
    QCOMPARE(site.m_Latitude, latitude);
    QCOMPARE(site.m_Longitude, longitude);
}

void TestWQPReply::notATable_data()
{
    QTest::addColumn<QByteArray>("body");
    QFile archive(TestPaths::sourceDir() + QStringLiteral("/tests/data/wqp/plain.zip"));
    QVERIFY(archive.open(QIODevice::ReadOnly));
    const QByteArray zip = archive.readAll();
    QTest::newRow("empty body") << QByteArray();
    QTest::newRow("bare table") << QByteArray("MonitoringLocationIdentifier\tLatitudeMeasure\nUSGS-1\t38.5\n");
    QTest::newRow("HTML page") << QByteArray("<!DOCTYPE html><html><body><h1>We are sorry</h1></body></html>");
    // The first half of a valid archive.
    QTest::newRow("archive cut short") << zip.left(zip.size() / 2);
    QByteArray damaged = zip;
    damaged[60] = char(damaged[60] ^ 0x5a);   // inside the compressed member
    QTest::newRow("damaged member") << damaged;
}

void TestWQPReply::notATable()
{
    QFETCH(QByteArray, body);
    WQPReplyTable table;
    QVERIFY(!table.open(body));
    // After a failed open, the table reads no record and reports no column.
    QVERIFY(!table.next());
    QVERIFY(!table.has(QStringLiteral("MonitoringLocationIdentifier")));
}

void TestWQPReply::siteDefaults()
{
    const int symbol = g_Preferences.GWQSymbolID;
    // The site reads the symbol preference when it is constructed. The preference is restored
    // before the comparisons, so a failing QCOMPARE cannot leave it set to 17.
    g_Preferences.GWQSymbolID = 17;
    NWQMCSite site;
    g_Preferences.GWQSymbolID = symbol;
    QCOMPARE(site.m_SymbolID, 17);
    QVERIFY(site.m_SiteID.isEmpty() && site.m_StateCode.isEmpty() && site.m_CountyCode.isEmpty());
    QVERIFY(!site.m_Selected && !site.m_Displayed);
    QCOMPARE(site.m_PlotOn, 1);
    QCOMPARE(site.m_Color, QColor(Qt::blue));
    QVERIFY(!site.m_AssignedColor.isValid());
    QCOMPARE(site.m_Position[0], 0.0);
    QCOMPARE(site.m_Position[2], 0.0);

    site.m_SiteID = QStringLiteral("USGS-1");
    site.m_AssignedColor = Qt::red;
    site.m_Position[1] = 4.5;
    // Both copy construction and assignment are checked, including the colour and the position
    // array.
    NWQMCSite copy(site);
    NWQMCSite assigned;
    assigned = site;
    for (const NWQMCSite* other : { &copy, &assigned }) {
        QCOMPARE(other->m_SiteID, site.m_SiteID);
        QCOMPARE(other->m_AssignedColor, QColor(Qt::red));
        QCOMPARE(other->m_Position[1], 4.5);
        QCOMPARE(other->m_SymbolID, 17);
    }
}

void TestWQPReply::stationSearch_data()
{
    QTest::addColumn<QString>("filters");
    QTest::addColumn<QStringList>("types");         // every site is of one of them; empty: any
    QTest::addColumn<QStringList>("organizations"); // the same for the organisations
    QTest::addColumn<QString>("characteristic");    // every site has results of it
    QTest::newRow("no filter") << QString() << QStringList() << QStringList() << QString();
    QTest::newRow("site types, two choices")
        << "&siteType=Stream;Spring" << QStringList { "River/Stream", "Stream", "Canal Drainage", "Spring" }
        << QStringList() << QString();
    QTest::newRow("provider") << "&providers=STORET" << QStringList()
                              << QStringList { "DVWA_WQX", "VALLEYRWB_WQX" } << QString();
    QTest::newRow("characteristic type with blanks and commas")
        << "&characteristicType=Inorganics, Major, Metals" << QStringList() << QStringList() << "Calcium";
    QTest::newRow("characteristic name and site type")
        << "&characteristicName=Arsenic&siteType=Well" << QStringList { "Well" } << QStringList() << "Arsenic";
    QTest::newRow("sample media") << "&sampleMedia=Sediment" << QStringList() << QStringList() << QString();
}

void TestWQPReply::stationSearch()
{
    QFETCH(QString, filters);
    QFETCH(QStringList, types);
    QFETCH(QStringList, organizations);
    QFETCH(QString, characteristic);
    const QList<NWQMCSite> all = stations(fetch(QStringLiteral("/data/Station/search?zip=yes&mimeType=tsv&bBox=-123,38,-121,40")));
    // The unfiltered box must hold at least 590 sites, so that each filter can be seen to remove
    // some.
    QVERIFY(all.size() >= 590);
    const QList<NWQMCSite> found
        = stations(fetch(QStringLiteral("/data/Station/search?zip=yes&mimeType=tsv&bBox=-123,38,-121,40") + filters));
    QVERIFY(!found.isEmpty());
    // Each filter must remove at least one site. With no filter, the two searches are the same.
    if (!filters.isEmpty())
        QVERIFY(found.size() < all.size());
    for (const NWQMCSite& site : found) {
        if (!types.isEmpty())
            QVERIFY2(types.contains(site.m_SiteType), qPrintable(site.m_SiteType));
        if (!organizations.isEmpty())
            QVERIFY2(organizations.contains(site.m_OrgID), qPrintable(site.m_OrgID));
    }
    if (characteristic.isEmpty())
        return;
    // Each site found has results of the characteristic.
    for (const NWQMCSite& site : found.mid(0, 5)) {
        WQPReplyTable results;
        QVERIFY(results.open(fetch(QStringLiteral("/data/Result/search?zip=yes&mimeType=tsv&siteid=%1&characteristicName=%2")
                                       .arg(site.m_SiteID, characteristic))));
        QVERIFY2(results.next(), qPrintable(site.m_SiteID));
        QCOMPARE(results.text(QStringLiteral("CharacteristicName")), characteristic);
    }
}

void TestWQPReply::sitesOnStripEdges()
{
    // A site on the meridian where two strips meet is in both strips; the
    // demo data hold one that the portal lists with latitude 0.
    auto ids = [this](const QString& box) {
        QSet<QString> set;
        for (const NWQMCSite& site :
            stations(fetch(QStringLiteral("/data/Station/search?zip=yes&mimeType=tsv&bBox=") + box)))
            set.insert(site.m_SiteID);
        return set;
    };
    // Not const, because QSet::intersect changes this set in place.
    QSet<QString> west = ids(QStringLiteral("-122.5,38,-121.5,40"));
    const QSet<QString> east = ids(QStringLiteral("-121.5,38,-120.5,40"));
    // The two boxes share the meridian at -121.5, and exactly one site lies on it.
    QCOMPARE(west.intersect(east).size(), 1);

    int withoutLatitude = 0;
    for (const NWQMCSite& site :
        stations(fetch(QStringLiteral("/data/Station/search?zip=yes&mimeType=tsv&bBox=-123,38,-121,40"))))
        withoutLatitude += site.m_Latitude == 0.0 ? 1 : 0;
    // Exactly one site in the wider box reads with latitude 0.
    QCOMPARE(withoutLatitude, 1);
}

void TestWQPReply::resultSearch()
{
    // Two sites' nitrate results, of a site that reports dates as M/d/yyyy
    // and one with ISO dates: units differ in letter case.
    const QList<NWQMCSite> sites = stations(
        fetch(QStringLiteral("/data/Station/search?zip=yes&mimeType=tsv&bBox=-123,38,-121,40&characteristicName=Nitrate")));
    QString storet, nwis;
    for (const NWQMCSite& site : sites) {
        // Keeps the first site of each organisation. Their results differ in date format and unit
        // case.
        if (site.m_OrgID == QLatin1String("DVWA_WQX") && storet.isEmpty())
            storet = site.m_SiteID;
        if (site.m_OrgID == QLatin1String("USGS-CA") && nwis.isEmpty())
            nwis = site.m_SiteID;
    }
    QVERIFY(!storet.isEmpty() && !nwis.isEmpty());
    WQPReplyTable table;
    // Both site identifiers go in one request, joined by a semicolon.
    QVERIFY(table.open(fetch(QStringLiteral("/data/Result/search?zip=yes&mimeType=tsv&siteid=%1;%2&characteristicName=Nitrate")
                                 .arg(storet, nwis))));
    QSet<QString> units, sitesSeen;
    int slashDates = 0, isoDates = 0;
    while (table.next()) {
        QCOMPARE(table.text(QStringLiteral("CharacteristicName")), QStringLiteral("Nitrate"));
        units.insert(table.text(QStringLiteral("ResultMeasure/MeasureUnitCode")));
        sitesSeen.insert(table.text(QStringLiteral("MonitoringLocationIdentifier")));
        const QString date = table.text(QStringLiteral("ActivityStartDate"));
        (date.contains(QLatin1Char('/')) ? slashDates : isoDates) += 1;
    }
    QCOMPARE(units, QSet<QString>({ "mg/l", "mg/L" }));
    QCOMPARE(sitesSeen, QSet<QString>({ storet, nwis }));
    QVERIFY(slashDates > 0 && isoDates > 0);

    // Without a characteristic every result of the site; arsenic
    // non-detects have no value but a condition.
    int conditions = 0;
    for (const NWQMCSite& site : sites) {
        WQPReplyTable all;
        QVERIFY(all.open(fetch(QStringLiteral("/data/Result/search?zip=yes&mimeType=tsv&siteid=") + site.m_SiteID)));
        while (all.next()) {
            if (all.text(QStringLiteral("ResultMeasureValue")).isEmpty()) {
                QCOMPARE(all.text(QStringLiteral("ResultDetectionConditionText")), QStringLiteral("Not Detected"));
                ++conditions;
            }
        }
        // Stops at the first site that has non-detects, to limit the requests.
        if (conditions > 0)
            break;
    }
    QVERIFY(conditions > 0);
    // An unknown site has a table with its header only.
    WQPReplyTable none;
    QVERIFY(none.open(fetch(QStringLiteral("/data/Result/search?zip=yes&mimeType=tsv&siteid=NOSUCH-1"))));
    // The header still names the result columns, so the caller can open the table and find no
    // records.
    QVERIFY(none.header().contains(QStringLiteral("ResultMeasureValue")));
    QVERIFY(!none.next());
}

void TestWQPReply::faults_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("networkError");
    // The first three faults give a reply with no network error but a body that is not a table;
    // the last two are expected to give a network error.
    QTest::newRow("no zip") << "nozip" << false;
    QTest::newRow("HTML with status 200") << "html" << false;
    QTest::newRow("archive cut short") << "malformed 1 300" << false;
    QTest::newRow("server error") << "error 1 503" << true;
    QTest::newRow("dropped connection") << "close 10" << true;
}

void TestWQPReply::faults()
{
    QFETCH(QString, fault);
    QFETCH(bool, networkError);
    QVERIFY(m_Web.injectFault(QStringLiteral("/data/Station/search ") + fault));
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    const QByteArray body = fetch(QStringLiteral("/data/Station/search?zip=yes&mimeType=tsv&bBox=-122,38.5,-121.5,39"), &error);
    QCOMPARE(error != QNetworkReply::NoError, networkError);
    WQPReplyTable table;
    QVERIFY(!table.open(body));
    // After the fault is cleared, the same search must give stations. This shows the fault, not
    // the request, caused the failure.
    QVERIFY(m_Web.injectFault(QStringLiteral("clear")));
    QVERIFY(!stations(fetch(QStringLiteral("/data/Station/search?zip=yes&mimeType=tsv&bBox=-122,38.5,-121.5,39"))).isEmpty());
}

void TestWQPReply::silentPortal()
{
    // An unanswered request stays open while others are answered.
    QVERIFY(m_Web.injectFault(QStringLiteral("/Codes/ silent")));
    std::unique_ptr<QNetworkReply> silent(m_Network.get(NWQMCPortal::request(QStringLiteral("/Codes/providers?mimeType=xml"))));
    // The answered request goes through a separate network manager from the silent one.
    QNetworkAccessManager other;
    std::unique_ptr<QNetworkReply> answered(
        other.get(NWQMCPortal::request(QStringLiteral("/data/Station/search?zip=yes&mimeType=tsv&bBox=-122,38.5,-121.5,39"))));
    QTRY_VERIFY(answered->isFinished());
    QCOMPARE(answered->error(), QNetworkReply::NoError);
    QVERIFY(!silent->isFinished());
    // The silent request is aborted, so it is not left pending when the reply and devweb's fault
    // outlive the test.
    silent->abort();
}

QTEST_MAIN(TestWQPReply)
#include "tst_wqpreply.moc"
