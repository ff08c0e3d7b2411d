// The downloads of the environmental-site layers through the local data service: the count, the
// pages of at most 1000 sites with the progress bar, the area polygon, the site the map projection
// refuses, and every way a download fails (count, page call, missing, damaged, empty and
// overlong pages), with the sites read before a failure kept.
#include "support/RecordingProgressBar.h"
#include "support/SqliteFile.h"
#include "support/WellTestService.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "layers/envsites/ZESSite.h"
#include "layers/envsites/ZGTSite.h"
#include "layers/envsites/ZGTUST.h"

#include <QTest>

namespace {

// Operation name under which the service logs each EnviroStor page request; pageRequests counts
// the logged requests of this name whose arguments match a given start and size.
const char* const EnviroStorPages = "GetEnviroStorSites2GZip";

// The demo valley, which holds 1500 EnviroStor sites, and its western part with 800 of them.
template <typename Data>
void setValley(Data& data)
{
    data.minLongitude = -122.15;
    data.maxLongitude = -121.25;
    data.minLatitude = 38.35;
    data.maxLatitude = 39.55;
}

// Keeps the valley's latitudes and narrows only the longitudes, so the box holds 800 sites, which
// fit in one page of at most 1000.
template <typename Data>
void setWestValley(Data& data)
{
    setValley(data);
    data.minLongitude = -122.2;
    data.maxLongitude = -121.73;
}

// A box that the tests use to get a count of zero: countOfZero expects every layer to fail on it.
template <typename Data>
void setEmptyBox(Data& data)
{
    data.minLongitude = 0.0;
    data.maxLongitude = 1.0;
    data.minLatitude = 0.0;
    data.maxLatitude = 1.0;
}

// Points are longitude in x and latitude in y, so latitude is passed first. The same
// geodeticToMercator call is used to check site positions, so the polygon and the sites share one
// projection.
ZPolygon2D mercatorRing(const QList<QPointF>& lonLat)
{
    ZPolygon2D polygon;
    for (const QPointF& p : lonLat) {
        double x = 0.0, y = 0.0;
        XUtility::geodeticToMercator(p.y(), p.x(), QStringLiteral("WGE"), &x, &y, QStringLiteral("WGE"));
        polygon.m_Points.append(ZPoint2D(x, y));
    }
    // A single part starting at point 0, and the first point is not repeated to close the ring.
    polygon.m_PartStarts = { 0 };
    return polygon;
}

} // namespace

// Needed so addColumn and QFETCH can carry ZPolygon2D values in the data-driven rows of
// polygonFilter.
Q_DECLARE_METATYPE(ZPolygon2D)

class TestEnvSiteDownload : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void twoPagesShowTheBar();
    void restoredLayerShowsNoBar();
    void barShownByAnotherStays();
    void onePageShowsNoBar();
    void classesAndTextsOfTheSites();
    void polygonFilter_data();
    void polygonFilter();
    void failedSecondPageKeepsTheFirst();
    void pageFaults_data();
    void pageFaults();
    void shortPageGoesOn();
    void failedCount();
    void countOfZero();
    void refusedLatitudeIsCountedButDropped();
    void geoTrackerSites();
    void countKeepsEveryDigitOfTheBounds();
    void tankFacilities();

private:
    // Page requests of the operation with "<startingRecord> <requestedChunkSize>" so far.
    int pageRequests(const char* operation, int startingRecord, int size) const
    {
        // The service runs for the whole test case, so its request log is cumulative. Tests read
        // this count before a download and compare it with the count afterwards instead of
        // expecting absolute values.
        return m_Service.service.operationsReceiving(QStringLiteral("%1 %2").arg(startingRecord).arg(size))
            .count(QLatin1String(operation));
    }

    // Started once in initTestCase and shared by every test, including the app whose progress bar
    // pointer init replaces.
    WellTestService m_Service;
    QWidget m_Window;
    // Recreated in init for each test, with m_Window as its parent widget.
    std::unique_ptr<RecordingProgressBar> m_Bar;
};

void TestEnvSiteDownload::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
}

void TestEnvSiteDownload::init()
{
    // Each test starts with no injected fault, whatever an earlier test left pending.
    QVERIFY(m_Service.service.injectFault(QStringLiteral("clear")));
    // A fresh, hidden bar for each test, so its recorded steps and events belong to this test
    // only, and a download starts with no other owner having shown it.
    m_Bar = std::make_unique<RecordingProgressBar>(&m_Window);
    m_Bar->setVisible(false);
    m_Service.app->m_ProgressBar = m_Bar.get();
}

void TestEnvSiteDownload::cleanupTestCase()
{
    // The app outlives the bar, so its pointer is cleared before the bar is destroyed.
    if (m_Service.app)
        m_Service.app->m_ProgressBar = nullptr;
    m_Bar.reset();
}

void TestEnvSiteDownload::twoPagesShowTheBar()
{
    ZESSite sites;
    setValley(sites);
    // 1500 sites make two pages: 1000 from record 0, then the remaining 500 from record 1000.
    const int first = pageRequests(EnviroStorPages, 0, 1000);
    const int second = pageRequests(EnviroStorPages, 1000, 500);
    QString messageDuringPages;
    // The message is read at the first step, while pages are downloading, because it may be reset
    // once the download ends.
    m_Bar->onFirstStep = [&](int) { messageDuringPages = m_Bar->message(); };
    QVERIFY(sites.Retrieve());
    QVERIFY(sites.retrieved);
    QCOMPARE(sites.records.size(), 1500);
    QCOMPARE(pageRequests(EnviroStorPages, 0, 1000), first + 1);
    QCOMPARE(pageRequests(EnviroStorPages, 1000, 500), second + 1);
    // Two pages give three steps: 0/2 before the first page, then one step after each page.
    QCOMPARE(m_Bar->firstBar, QStringList({ "0/2", "1/2", "2/2" }));
    QCOMPARE(messageDuringPages, QStringLiteral("Downloading EnviroStor Site Data..."));
    QVERIFY(m_Bar->events.contains(QStringLiteral("second bar hidden")));
    // The download showed the bar, so it hides it again.
    QVERIFY(m_Bar->isHidden());
}

void TestEnvSiteDownload::restoredLayerShowsNoBar()
{
    ZESSite sites;
    setValley(sites);
    // With showProgress off, as for a restored layer, the bar receives no steps and records no
    // events.
    sites.showProgress = false;
    QVERIFY(sites.Retrieve());
    QCOMPARE(sites.records.size(), 1500);
    QVERIFY(m_Bar->firstBar.isEmpty());
    QVERIFY(m_Bar->events.isEmpty());
}

void TestEnvSiteDownload::barShownByAnotherStays()
{
    // Another owner has already shown the bar and set its message before the download starts.
    m_Bar->show();
    m_Bar->setMessage(QStringLiteral("Loading project..."));
    ZESSite sites;
    setValley(sites);
    QVERIFY(sites.Retrieve());
    // The bar is advanced but keeps its owner's message, and stays shown.
    QCOMPARE(m_Bar->firstSteps, 2);
    QCOMPARE(m_Bar->message(), QStringLiteral("Loading project..."));
    QVERIFY(!m_Bar->isHidden());
    QVERIFY(!m_Bar->events.contains(QStringLiteral("widget hidden")));
}

void TestEnvSiteDownload::onePageShowsNoBar()
{
    ZESSite sites;
    setWestValley(sites);
    // 800 sites fit in one page, so a single request of size 800 is expected and no bar appears.
    const int requests = pageRequests(EnviroStorPages, 0, 800);
    QVERIFY(sites.Retrieve());
    QCOMPARE(sites.records.size(), 800);
    QCOMPARE(pageRequests(EnviroStorPages, 0, 800), requests + 1);
    QVERIFY(m_Bar->firstBar.isEmpty());
    QVERIFY(m_Bar->events.isEmpty());
}

void TestEnvSiteDownload::classesAndTextsOfTheSites()
{
    ZESSite sites;
    setWestValley(sites);
    QVERIFY(sites.Retrieve());
    QHash<QString, QSet<int>> classes;
    bool blanksKept = false;
    for (const ESSiteRecord& site : qAsConst(sites.records)) {
        classes[site.siteType].insert(site.classIndex);
        // The name's leading and doubled inner blanks must be kept as received.
        blanksKept = blanksKept || site.siteName.startsWith(QLatin1String("  Old  Mill Yard "));
        // The Mercator position of the site's own coordinates.
        double x = 0.0, y = 0.0;
        const QString datum = QStringLiteral("WGE");
        XUtility::geodeticToMercator(site.latitude, site.longitude, datum, &x, &y, datum);
        QCOMPARE(site.mapX, x);
        QCOMPARE(site.mapY, y);
    }
    // The class index depends on the exact site type text, case included: the capitalised and
    // lower-case spellings get different indexes, and a blank type shares index 12 with other
    // types.
    QCOMPARE(classes.value(QStringLiteral("Voluntary Cleanup")), QSet<int> { 10 });
    QCOMPARE(classes.value(QStringLiteral("voluntary cleanup")), QSet<int> { 12 });
    QCOMPARE(classes.value(QString()), QSet<int> { 12 });
    QCOMPARE(classes.value(QStringLiteral("Historical")), QSet<int> { 4 });
    QCOMPARE(classes.value(QStringLiteral("Non-Operating")), QSet<int> { 12 });
    QVERIFY(blanksKept);
}

void TestEnvSiteDownload::polygonFilter_data()
{
    QTest::addColumn<ZPolygon2D>("polygon");
    QTest::addColumn<int>("kept");
    // With no polygon, all 800 sites in the west valley are kept.
    QTest::newRow("no polygon") << ZPolygon2D() << 800;
    const ZPolygon2D two = mercatorRing({ { -125.0, 30.0 }, { -124.0, 31.0 } });
    // A polygon with only two vertices does not filter anything.
    QTest::newRow("two vertices filter nothing") << two << 800;
    const ZPolygon2D away = mercatorRing({ { -125.0, 30.0 }, { -124.0, 30.0 }, { -124.0, 31.0 } });
    QTest::newRow("every site outside") << away << 0;
    const ZPolygon2D around = mercatorRing({ { -123.0, 38.0 }, { -121.0, 38.0 }, { -121.0, 40.0 }, { -123.0, 40.0 } });
    QTest::newRow("every site inside") << around << 800;
}

void TestEnvSiteDownload::polygonFilter()
{
    QFETCH(ZPolygon2D, polygon);
    QFETCH(int, kept);
    ZESSite sites;
    setWestValley(sites);
    sites.areaPolygon = polygon;
    // Sites outside the polygon are counted as received: the download succeeds, even with none kept.
    QVERIFY(sites.Retrieve());
    QCOMPARE(sites.records.size(), kept);
}

void TestEnvSiteDownload::failedSecondPageKeepsTheFirst()
{
    ZESSite sites;
    setValley(sites);
    // The fault is set at the bar's step 1, after the first page arrived, so only the call for the
    // second page fails.
    m_Bar->onFirstStep = [this](int step) {
        if (step == 1)
            QVERIFY(m_Service.service.injectFault(QStringLiteral("GetEnviroStorSites2GZip fail 1")));
    };
    QVERIFY(!sites.Retrieve());
    QVERIFY(!sites.retrieved);
    // The 1000 sites from the first page stay in records even though Retrieve reports failure.
    QCOMPARE(sites.records.size(), 1000);
    QVERIFY(m_Bar->isHidden());
}

void TestEnvSiteDownload::pageFaults_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("kept");
    // Each row's fault applies to one page call of the single 800-site page. kept is how many
    // sites remain after the failure: 799 when the page ends inside the last record, 803 when
    // three sites beyond the count arrive, and none otherwise.
    QTest::newRow("page call fails") << "GetEnviroStorSites2GZip fail 1" << 0;
    QTest::newRow("result missing") << "GetEnviroStorSites2GZip omit 1" << 0;
    QTest::newRow("page cannot be inflated") << "GetEnviroStorSites2GZip truncate 1" << 0;
    QTest::newRow("page ends inside a record") << "GetEnviroStorSites2GZip cut 1" << 799;
    QTest::newRow("more sites than counted") << "GetEnviroStorSites2GZip extra 1 3" << 803;
    QTest::newRow("empty page") << "GetEnviroStorSites2GZip short 1 0" << 0;
}

void TestEnvSiteDownload::pageFaults()
{
    QFETCH(QString, fault);
    QFETCH(int, kept);
    ZESSite sites;
    setWestValley(sites);
    QVERIFY(m_Service.service.injectFault(fault));
    const int requests = pageRequests(EnviroStorPages, 0, 800);
    // Every fault in the table makes the download fail, including the extra sites that are still
    // kept.
    QVERIFY(!sites.Retrieve());
    QVERIFY(!sites.retrieved);
    QCOMPARE(sites.records.size(), kept);
    // One attempt per page: a page that brings nothing while sites are missing ends the download
    // instead of being asked for again. (The service logs no request that it fails on purpose.)
    const bool failedOnPurpose = fault.contains(QLatin1String(" fail "));
    QCOMPARE(pageRequests(EnviroStorPages, 0, 800), requests + (failedOnPurpose ? 0 : 1));
}

void TestEnvSiteDownload::shortPageGoesOn()
{
    ZESSite sites;
    setWestValley(sites);
    // The first page brings only 300 of the 800 sites. The download then asks for the remaining
    // 500 from record 300 and succeeds.
    QVERIFY(m_Service.service.injectFault(QStringLiteral("GetEnviroStorSites2GZip short 1 300")));
    const int rest = pageRequests(EnviroStorPages, 300, 500);
    QVERIFY(sites.Retrieve());
    QCOMPARE(sites.records.size(), 800);
    QCOMPARE(pageRequests(EnviroStorPages, 300, 500), rest + 1);
}

void TestEnvSiteDownload::failedCount()
{
    ZESSite sites;
    setWestValley(sites);
    // When the count call fails, no page is requested at all.
    QVERIFY(m_Service.service.injectFault(QStringLiteral("GetNumberOfEnviroStorSites fail 1")));
    const int requests = pageRequests(EnviroStorPages, 0, 800);
    QVERIFY(!sites.Retrieve());
    QCOMPARE(pageRequests(EnviroStorPages, 0, 800), requests);

    ZGTUST tanks;
    setValley(tanks);
    // For the tanks, the third getContentClearCode call fails, and Retrieve fails without keeping
    // any record.
    QVERIFY(m_Service.service.injectFault(QStringLiteral("getContentClearCode fail 3")));
    QVERIFY(!tanks.Retrieve());
    QVERIFY(tanks.records.isEmpty());
}

void TestEnvSiteDownload::countOfZero()
{
    // EnviroStor and permitted UST ask for one page of size 0, then fail; cleanup sites ask for none.
    ZESSite sites;
    setEmptyBox(sites);
    // Every requested page here has a start of 0 and a size of 0.
    const int esRequests = pageRequests(EnviroStorPages, 0, 0);
    QVERIFY(!sites.Retrieve());
    QCOMPARE(pageRequests(EnviroStorPages, 0, 0), esRequests + 1);

    ZGTUST tanks;
    setEmptyBox(tanks);
    const int ustRequests = pageRequests("GetGeoTrackerUST4GZip", 0, 0);
    QVERIFY(!tanks.Retrieve());
    QCOMPARE(pageRequests("GetGeoTrackerUST4GZip", 0, 0), ustRequests + 1);

    ZGTSite cleanup;
    setEmptyBox(cleanup);
    const int gtRequests = pageRequests("GetGeoTrackerSites4GZip", 0, 0);
    QVERIFY(!cleanup.Retrieve());
    QCOMPARE(pageRequests("GetGeoTrackerSites4GZip", 0, 0), gtRequests);
    // None of the three failed downloads touches the bar.
    QVERIFY(m_Bar->events.isEmpty());
}

void TestEnvSiteDownload::refusedLatitudeIsCountedButDropped()
{
    ZESSite sites;
    sites.minLongitude = -122.0;
    sites.maxLongitude = -121.8;
    // A box next to the pole: the count finds one site, but the map projection refuses its
    // latitude.
    sites.minLatitude = 89.0;
    sites.maxLatitude = 90.0;
    // The refused site is counted as received, so the download still succeeds, with no site kept.
    QVERIFY(sites.Retrieve());
    QVERIFY(sites.records.isEmpty());
    // Compared with an absolute 1 because no other test asks for a page of size 1.
    QCOMPARE(pageRequests(EnviroStorPages, 0, 1), 1);
}

void TestEnvSiteDownload::geoTrackerSites()
{
    ZGTSite cleanup;
    setValley(cleanup);
    QVERIFY(cleanup.Retrieve());
    // The valley holds 600 cleanup sites.
    QCOMPARE(cleanup.records.size(), 600);
    QSet<int> closedStates, types;
    for (const GTSiteRecord& site : qAsConst(cleanup.records)) {
        closedStates.insert(site.caseClosed);
        types.insert(site.siteTypeCode);
        // Business names and zips arrive with their whitespace simplified.
        QCOMPARE(site.businessName, site.businessName.simplified());
        QCOMPARE(site.zip, site.zip.simplified());
        // West of Greenwich and north of the equator, so x is negative and y is positive.
        QVERIFY(site.mapX < 0.0 && site.mapY > 0.0);
    }
    QCOMPARE(closedStates, QSet<int>({ 0, 1, 2 }));
    QCOMPARE(types, QSet<int>({ 0, 1, 2, 3, 4, 5 }));
    QCOMPARE(cleanup.records.at(3).businessName, QStringLiteral("Valley Fuel 3"));
}

void TestEnvSiteDownload::countKeepsEveryDigitOfTheBounds()
{
    // A box whose western edge lies just west of a site: with bounds cut to six digits the count
    // would leave that site out while the pages bring it.
    const QString geoTracker = m_Service.service.databaseFile(QStringLiteral("geotracker3"));
    // The westernmost site longitude in the valley's latitude band, read straight from the
    // service's database file, then moved 1e-7 further west.
    const double edge = SqliteFile::rows(geoTracker,
                                         QStringLiteral("select min(longitude) from site where latitude between "
                                                        "38.35 and 39.55"))
                            .value(0)
                            .toDouble()
        - 1e-7;
    ZGTSite cleanup;
    setValley(cleanup);
    cleanup.minLongitude = edge;
    QVERIFY(cleanup.Retrieve());
    QCOMPARE(cleanup.records.size(), 600);
    // The count query must carry the edge with 17 significant digits. Latitudes appear as their
    // full double expansions, so 38.35 becomes 38.350000000000001.
    const QString sql = QStringLiteral("use [GeoTracker3]; SELECT count(*) from site where longitude >= %1 and "
                                       "longitude <= -121.25 and latitude >= 38.350000000000001 and latitude <= "
                                       "39.549999999999997")
                            .arg(QString::number(edge, 'g', 17));
    // Exactly one count request carried this exact text.
    QCOMPARE(m_Service.service.operationsReceiving(sql).size(), 1);
}

void TestEnvSiteDownload::tankFacilities()
{
    ZGTUST tanks;
    setValley(tanks);
    QVERIFY(tanks.Retrieve());
    // The valley holds 400 permitted tank facilities.
    QCOMPARE(tanks.records.size(), 400);
    const GTUSTRecord& first = tanks.records.first();
    QCOMPARE(first.businessName, QStringLiteral("Corner Station 0"));
    QCOMPARE(first.permittingAgency, QStringLiteral("YOLO COUNTY EHD"));
    QCOMPARE(first.address, QStringLiteral("10 Pine Road"));
    QCOMPARE(first.siteId, 9000);
    QCOMPARE(first.spareNumber, 1000);
    // The tank count goes to the permitted_ust table with bounds at full precision, so -122.15
    // appears as -122.15000000000001.
    QVERIFY(!m_Service.service
                 .operationsReceiving(QStringLiteral(
                     "use [GeoTracker3]; SELECT count(*) from permitted_ust where longitude >= -122.15000000000001 "
                     "and longitude <= -121.25 and latitude >= 38.350000000000001 and latitude <= 39.549999999999997"))
                 .isEmpty());
}

// Creates the application and runs each private slot in turn, with init before every test. The moc
// include follows because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestEnvSiteDownload)
#include "tst_envsitedownload.moc"
