// The NWIS site dialog against devweb's site service: the strips of a box
// and their requests as received, merging strips, a few requests in flight
// at a time, a saved view's outline, the inactive area, "Stop", failing and
// damaged replies, the site cap, nothing sent after Stop or the cap, the
// question before a search of the whole world, replies of earlier
// searches, https with the test's authority and plain http refused; then
// moving sites between the lists, acceptance (palette colours, kept flags
// and styles, stored area) and cancelling.
#include "support/DevWeb.h"
#include "support/FakeHostInfo.h"
#include "support/ProgressWindow.h"
#include "support/PromptRecorder.h"
#include "support/SearchBoundWatch.h"
#include "support/SiteSearchViews.h"
#include "support/StreamBytes.h"
#include "support/TestAuthority.h"
#include "support/Screenshot.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "charts/SiteSelectionArea.h"
#include "charts/ZViewData.h"
#include "framework/XDialogSettings.h"
#include "layers/nwis/NWISDialog.h"
#include "layers/nwis/ZNWISStationData.h"
#include "layers/nwis/ZNWISWellData.h"
#include "service/RequestPool.h"
#include "service/ServiceSettings.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// One row of the demo site list read in initTestCase: a line of six tab-separated fields gives the
// number (field 0), latitude (2), longitude (3), site type (4) and comma-separated data types (5);
// field 1 is not kept.
struct DemoSite
{
    QString number;
    // Degrees, compared directly against a box's south and north edges in expected().
    double latitude;
    double longitude;
    QString type;
    // A site matches a data-type filter when any one of these appears in the filter.
    QStringList dataTypes;
};

using Box = SearchBox;

// The valley in two strips that meet at -121.5, where one demo well lies.
const Box ValleyBox { 38.5, -122.0, 40.3, -121.0 };
// One strip each, side by side.
const Box WestBox { 38.5, -122.0, 39.4, -121.6 };
// Its west edge, -121.6, is WestBox's east edge, so the two boxes touch without overlapping.
const Box EastBox { 38.5, -121.6, 39.4, -121.2 };
// Nine strips with the valley's sites among them, and eighteen.
const Box WideBox { 38.5, -124.0, 40.3, -119.0 };
// 1.8 by 10 degrees, where WideBox is 1.8 by 5: twice the area, and stripCount gives 18 strips
// here against 9 there.
const Box WiderBox { 38.5, -126.0, 40.3, -116.0 };

} // namespace

// QTest runs each private slot as a test, calling init before it and cleanup after it; the devweb
// server, demo sites and app data stay alive across all of them.
class TestNWISSearch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void stripCounts_data();
    void stripCounts();
    void stripRequestsAsReceived_data();
    void stripRequestsAsReceived();
    void stripsMergeWithoutDuplicates();
    void boundedSearchFindsTheSameSites();
    void savedViewOutline();
    void inactiveAreaSendsNothing();
    void stopKeepsTheRows();
    void failingReplies_data();
    void failingReplies();
    void siteCap();
    void nothingSentAfterTheEnd_data();
    void nothingSentAfterTheEnd();
    void wholeWorldAsksFirst_data();
    void wholeWorldAsksFirst();
    void earlierSearchesRepliesAreDropped_data();
    void earlierSearchesRepliesAreDropped();
    void httpsWithTheTestAuthority();
    void plainHttpToOtherHostsRefused();
    void movingSitesBetweenTheLists();
    void acceptColoursAndKeptSites();
    void storedAreaNoLongerOffered();
    void cancelLeavesTheLayerUntouched();
    void stationsHaveNoDataAvailabilityPage();

private:
    // Builds a site-service endpoint from a fresh settings file holding only the given scheme and
    // host.
    WebServiceEndpoint endpoint(const QString& scheme, const QString& host);
    // A dialog on the data with the area active over the saved view, auto
    // apply off, asking devweb.
    std::unique_ptr<NWISDialog> open(ZNWISData& data, const QString& view);
    // Starts the search and waits until it ends.
    void search(NWISDialog& dialog);
    // The demo sites of the box with one of the site types and, unless
    // dataTypes is empty, one of the data types; inside the view's outline
    // when a view is given.
    QStringList expected(const Box& box, const QStringList& types, const QStringList& dataTypes,
        const ZViewData* view = nullptr) const;
    // Starts counting the replies the dialog's network manager finishes. The spy is kept in
    // m_Replies so that cleanup releases it.
    QSignalSpy* watchReplies(NWISDialog& dialog);

    // One server for the whole run, so its received counts grow from test to test; tests read a
    // count before searching and compare the difference.
    DevWeb m_Web;
    // Filled once in initTestCase. expected() filters these to predict what a search must list.
    QList<DemoSite> m_DemoSites;
    std::unique_ptr<FakeHostInfo> m_Host;
    std::unique_ptr<GAppData> m_App;
    std::unique_ptr<PromptRecorder> m_Prompts;
    std::unique_ptr<QSignalSpy> m_Replies;
    // Saved views that a test adds get keys that open() stores as the area name; cleanup clears
    // them again.
    SiteSearchViews m_Views { QStringLiteral("view") };
    QTemporaryDir m_Dir;
};

void TestNWISSearch::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral("4.1.12"));
    // QSignalSpy can only record finished(QNetworkReply*) when the pointer type is a registered
    // metatype.
    qRegisterMetaType<QNetworkReply*>();
    QString error;
    // Without the server no test can run, so the case stops here and reports the server's error
    // text.
    QVERIFY2(m_Web.start(&error), qPrintable(error));
    QFile file(m_Web.dataFolder() + QStringLiteral("/nwis/sites.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Only lines that split into exactly six fields become sites, so the empty piece after a
    // trailing newline is skipped.
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QStringList fields = QString::fromUtf8(line).split(QLatin1Char('\t'));
        if (fields.size() == 6)
            m_DemoSites.append({ fields[0], fields[2].toDouble(), fields[3].toDouble(), fields[4],
                fields[5].split(QLatin1Char(',')) });
    }
    // Guards against a missing or truncated data file, which would make every expected list
    // trivially empty.
    QVERIFY(m_DemoSites.size() > 300);
    m_Host = std::make_unique<FakeHostInfo>();
    m_App = std::make_unique<GAppData>();
    m_App->m_ViewFolder = m_Views.setUp();
}

void TestNWISSearch::cleanupTestCase()
{
    // Released in reverse order of creation.
    m_App.reset();
    m_Host.reset();
}

void TestNWISSearch::init()
{
    m_Prompts = std::make_unique<PromptRecorder>();
    // Undoes ServiceSettings::load from the https test, so later dialogs use the default service
    // settings again.
    ServiceSettings::restoreDefaults();
    // Removes any fault an earlier test injected, so every test starts with normal answers.
    QVERIFY(m_Web.injectFault(QStringLiteral("clear")));
}

void TestNWISSearch::cleanup()
{
    m_Replies.reset();
    m_Prompts.reset();
    // Each test's first m_Views.add is then the first saved view in the area combo, which
    // earlierSearchesRepliesAreDropped relies on when it picks index 2.
    m_Views.clear();
}

WebServiceEndpoint TestNWISSearch::endpoint(const QString& scheme, const QString& host)
{
    const QString path = m_Dir.filePath(QStringLiteral("endpoint.ini"));
    // Removing the file first keeps keys written by an earlier call from reaching this endpoint.
    QFile::remove(path);
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(QStringLiteral("NWIS/Scheme"), scheme);
    settings.setValue(QStringLiteral("NWIS/ServicesHost"), host);
    return WebServiceEndpoint(settings, QStringLiteral("NWIS"), QStringLiteral("https"), QString(), QString());
}

// The endpoint is set before initialize(). Tests that need another endpoint call setEndpoint again
// after open(), before they search.
std::unique_ptr<NWISDialog> TestNWISSearch::open(ZNWISData& data, const QString& view)
{
    data.m_FilterOptions.m_AreaName = view;
    data.m_FilterOptions.m_AreaActive = true;
    data.m_FilterOptions.m_AutoApply = 0;
    auto dialog = std::make_unique<NWISDialog>(&data);
    dialog->setEndpoint(endpoint(QStringLiteral("http"), QStringLiteral("127.0.0.1:%1").arg(m_Web.port())));
    dialog->initialize();
    return dialog;
}

void TestNWISSearch::search(NWISDialog& dialog)
{
    dialog.applyFiltersClicked();
    // QTRY keeps the event loop running while it polls, which is what lets replies arrive; the
    // test fails if the search has not stopped within 30 s.
    QTRY_VERIFY_WITH_TIMEOUT(dialog.searchStopped(), 30000);
}

QSignalSpy* TestNWISSearch::watchReplies(NWISDialog& dialog)
{
    // Uses the first QNetworkAccessManager child the dialog owns.
    m_Replies = std::make_unique<QSignalSpy>(dialog.findChild<QNetworkAccessManager*>(),
        &QNetworkAccessManager::finished);
    return m_Replies.get();
}

QStringList TestNWISSearch::expected(const Box& box, const QStringList& types, const QStringList& dataTypes,
    const ZViewData* view) const
{
    QStringList ids;
    for (const DemoSite& site : m_DemoSites) {
        // An empty dataTypes list accepts every site; otherwise one matching data type is enough.
        // For example, the filter {"dv","gw"} accepts a site whose only data type is "gw".
        bool hasData = dataTypes.isEmpty();
        for (const QString& type : dataTypes)
            hasData = hasData || site.dataTypes.contains(type);
        // Edges are inclusive, so a site exactly on a shared border falls inside both boxes.
        if (site.latitude >= box.south && site.latitude <= box.north && site.longitude >= box.west
            && site.longitude <= box.east && types.contains(site.type) && hasData
            && (!view || SiteSelectionArea::inFootprint(view, site.longitude, site.latitude)))
            ids << site.number;
    }
    // Sorted so the result compares equal to SiteSearchViews::sortedIds whatever order the table
    // rows are in.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The expected counts match one strip per started square degree: 0.5×3 = 1.5 gives 2, 1×2 = 2
// gives 2, 0.1×0.1 = 0.01 gives 1 and 1.8×1 = 1.8 gives 2. A box with no height, or with north
// below south, gives none.
void TestNWISSearch::stripCounts_data()
{
    QTest::addColumn<double>("south");
    QTest::addColumn<double>("west");
    QTest::addColumn<double>("north");
    QTest::addColumn<double>("east");
    QTest::addColumn<int>("strips");
    QTest::newRow("0.5 x 3 degrees") << 38.5 << -122.0 << 39.0 << -119.0 << 2;
    QTest::newRow("exactly 2 square degrees") << 38.0 << -122.0 << 39.0 << -120.0 << 2;
    QTest::newRow("0.01 square degrees") << 38.5 << -121.6 << 38.6 << -121.5 << 1;
    QTest::newRow("1.8 square degrees") << 38.5 << -122.0 << 40.3 << -121.0 << 2;
    QTest::newRow("empty box") << 38.0 << -122.0 << 38.0 << -121.0 << 0;
    QTest::newRow("inverted box") << 39.0 << -122.0 << 38.0 << -121.0 << 0;
}

void TestNWISSearch::stripCounts()
{
    QFETCH(double, south);
    QFETCH(double, west);
    QFETCH(double, north);
    QFETCH(double, east);
    QFETCH(int, strips);
    QCOMPARE(NWISDialog::stripCount(south, west, north, east), strips);
}

// Availability 0 asks for "dv", 1 for "gw" and 2 for both. Stations ask for lake, stream and
// spring types, always with "dv".
void TestNWISSearch::stripRequestsAsReceived_data()
{
    QTest::addColumn<bool>("wells");
    QTest::addColumn<int>("availability");
    QTest::addColumn<QString>("query");
    QTest::newRow("wells, automated") << true << 0 << "siteType=GW&hasDataTypeCd=dv";
    QTest::newRow("wells, manual") << true << 1 << "siteType=GW&hasDataTypeCd=gw";
    QTest::newRow("wells, all") << true << 2 << "siteType=GW&hasDataTypeCd=dv,gw";
    QTest::newRow("stations") << false << 0 << "siteType=LK,ST,SP&hasDataTypeCd=dv";
}

void TestNWISSearch::stripRequestsAsReceived()
{
    QFETCH(bool, wells);
    QFETCH(int, availability);
    QFETCH(QString, query);
    // The layer type decides which site types and which data-availability filter go into the
    // query.
    std::unique_ptr<ZNWISData> data(wells ? static_cast<ZNWISData*>(new ZNWISWellData) : new ZNWISStationData);
    data->m_FilterOptions.m_DataAvailability = availability;
    // 0.5 by 3 degrees: two strips of 1.5 degrees of longitude.
    auto dialog = open(*data, m_Views.add({ 38.5, -122.0, 39.0, -119.0 }));
    const int before = m_Web.receivedCount();
    search(*dialog);
    // Exactly two requests, one for each strip and with nothing resent.
    QCOMPARE(m_Web.receivedCount() - before, 2);
    const QString start = QStringLiteral("/nwis/site/?format=mapper&") + query;
    // The box goes out as west,south,east,north without trailing zeros (-122, not -122.0), and the
    // strips split the longitudes evenly: -122 to -120.5 and -120.5 to -119. The paths must match
    // character for character.
    QCOMPARE(m_Web.requestCount(start + QStringLiteral("&bBox=-122,38.5,-120.5,39")), 1);
    QCOMPARE(m_Web.requestCount(start + QStringLiteral("&bBox=-120.5,38.5,-119,39")), 1);
}

void TestNWISSearch::stripsMergeWithoutDuplicates()
{
    ZNWISWellData data;
    auto dialog = open(data, m_Views.add(ValleyBox));
    const int before = m_Web.receivedCount();
    search(*dialog);
    // The valley box covers 1.8 square degrees, so two strips.
    QCOMPARE(m_Web.receivedCount() - before, 2);
    const QStringList sites = expected(ValleyBox, { "GW" }, { "dv", "gw" });
    // The well on the meridian where the strips meet comes from both.
    QVERIFY(sites.contains(QStringLiteral("385400121300001")));
    // expected() lists every ID once, so this comparison fails if the meridian well is added
    // twice.
    QCOMPARE(SiteSearchViews::sortedIds(dialog->table_filteredWells), sites);
    QCOMPARE(dialog->textLabelFW->text(), QStringLiteral("Number of sites in this list: %1").arg(sites.size()));
    // Both strips must be counted as answered, not only the one that delivered the shared well
    // first.
    QCOMPARE(dialog->stripsAnswered(), 2);
    QVERIFY(dialog->progress()->isHidden());
    // A search quicker than the window's delay must not bring the window up afterwards.
    QVERIFY(!progressShowPending(dialog->progress()));
    QVERIFY(m_Prompts->messages.isEmpty());
}

void TestNWISSearch::boundedSearchFindsTheSameSites()
{
    // Every answer is held a while, so that the strips overlap as far as
    // the bound lets them: no more in flight, on either side, and the same
    // sites as the demo data hold for the box.
    ZNWISWellData data;
    auto dialog = open(data, m_Views.add(WideBox));
    // Here 9 strips, from 1.8 by 5 degrees.
    QCOMPARE(NWISDialog::stripCount(WideBox.south, WideBox.west, WideBox.north, WideBox.east), 9);
    QVERIFY(m_Web.injectFault(QStringLiteral("/nwis/site/ delay 9 200")));
    const SearchBoundWatch watch(m_Web, dialog->findChild<QNetworkAccessManager*>());
    search(*dialog);
    QCOMPARE(watch.received(), 9);
    QCOMPARE(dialog->stripsAnswered(), 9);
    // Peaks equal to the bound show that the pool filled up to it and never went past it, both as
    // the server counts running requests and as the client counts open ones.
    QCOMPARE(watch.peakRunning(), RequestPool::MaxInFlight);
    QCOMPARE(watch.peakOpen(), RequestPool::MaxInFlight);
    const QStringList sites = expected(WideBox, { "GW" }, { "dv", "gw" });
    // WideBox contains ValleyBox, so it can never hold fewer sites; anything else points to broken
    // demo data.
    QVERIFY(sites.size() >= expected(ValleyBox, { "GW" }, { "dv", "gw" }).size());
    QCOMPARE(SiteSearchViews::sortedIds(dialog->table_filteredWells), sites);
    QVERIFY(m_Prompts->messages.isEmpty());
    QVERIFY(dialog->progress()->isHidden());
}

void TestNWISSearch::savedViewOutline()
{
    // The south-western half of the valley's box.
    ZNWISWellData data;
    // The outline is a triangle with its corners at the box's south-west, north-west and
    // south-east.
    const QString key = m_Views.add(ValleyBox, { { 38.5, -122.0 }, { 40.3, -122.0 }, { 38.5, -121.0 } });
    auto dialog = open(data, key);
    search(*dialog);
    // Combo entries are "Current View", "Project Area", then the saved views, so index 2 picks the
    // view with this key.
    const ZViewData* view = SiteSelectionArea::savedView({ "Current View", "Project Area", key }, 2);
    const QStringList inside = expected(ValleyBox, { "GW" }, { "dv", "gw" }, view);
    QVERIFY(!inside.isEmpty());
    // The outline must leave out some sites but not all of them, or the test could not tell box
    // filtering from outline filtering.
    QVERIFY(inside.size() < expected(ValleyBox, { "GW" }, { "dv", "gw" }).size());
    QCOMPARE(SiteSearchViews::sortedIds(dialog->table_filteredWells), inside);
}

void TestNWISSearch::inactiveAreaSendsNothing()
{
    ZNWISWellData data;
    NWISSite stored;
    stored.m_SiteID = QStringLiteral("stored");
    // A found site left from earlier must survive a search that sends nothing.
    data.m_FilterOptions.m_FoundSites.insert(stored.m_SiteID, stored);
    auto dialog = open(data, m_Views.add(WestBox));
    dialog->cbArea->setChecked(false);
    const int before = m_Web.receivedCount();
    dialog->applyFiltersClicked();
    // Gives any queued request the chance to go out before the server's count is compared.
    QCoreApplication::processEvents();
    QCOMPARE(dialog->table_filteredWells->rowCount(), 0);
    QCOMPARE(dialog->textLabelFW->text(), QStringLiteral("Number of sites in this list: 0"));
    QCOMPARE(m_Web.receivedCount(), before);
    dialog->accept();
    // Accepting while the area is inactive leaves the stored found sites as they were and records
    // the area as off.
    QCOMPARE(data.m_FilterOptions.m_FoundSites.keys(), QStringList { "stored" });
    QVERIFY(!data.m_FilterOptions.m_AreaActive);
}

void TestNWISSearch::stopKeepsTheRows()
{
    ZNWISWellData data;
    auto dialog = open(data, m_Views.add(ValleyBox));
    QSignalSpy* replies = watchReplies(*dialog);
    QVERIFY(m_Web.injectFault(QStringLiteral("/nwis/site/ delay 1 3000")));
    dialog->applyFiltersClicked();
    // Waits for the first finished reply; the fault holds the server's answers, so a further
    // strip's reply is still pending when Stop is clicked.
    QTRY_COMPARE_WITH_TIMEOUT(replies->count(), 1, 10000);
    const QStringList first = SiteSearchViews::sortedIds(dialog->table_filteredWells);
    QVERIFY(!first.isEmpty());
    QPushButton* stop = dialog->progress()->findChild<QPushButton*>();
    QVERIFY(stop);
    QCOMPARE(stop->text(), QStringLiteral("Stop"));
    stop->click();
    // Stop takes effect at once, without waiting for the event loop.
    QVERIFY(dialog->searchStopped());
    QVERIFY(dialog->progress()->isHidden());
    // Rows from strips answered before Stop stay in the list.
    QCOMPARE(SiteSearchViews::sortedIds(dialog->table_filteredWells), first);
}

void TestNWISSearch::failingReplies_data()
{
    QTest::addColumn<QString>("fault");
    // The network stack sends a request once more when its connection
    // closes without an answer.
    QTest::newRow("connection closed") << "fail 3";
    QTest::newRow("HTTP 500") << "error";
    QTest::newRow("empty answer") << "empty";
    QTest::newRow("cut short") << "malformed";
}

// WestBox is a single strip, so one reply decides the whole result.
void TestNWISSearch::failingReplies()
{
    QFETCH(QString, fault);
    ZNWISWellData data;
    auto dialog = open(data, m_Views.add(WestBox));
    QVERIFY(m_Web.injectFault(QStringLiteral("/nwis/site/ ") + fault));
    search(*dialog);
    // A failed strip still counts as answered, so the search can end.
    QCOMPARE(dialog->stripsAnswered(), 1);
    // Failures are handled silently: no message box.
    QVERIFY(m_Prompts->messages.isEmpty());
    const QStringList all = expected(WestBox, { "GW" }, { "dv", "gw" });
    const QStringList rows = SiteSearchViews::sortedIds(dialog->table_filteredWells);
    // Each fault except the truncated answer leaves the list empty.
    if (fault != QLatin1String("malformed")) {
        QCOMPARE(rows, QStringList());
        return;
    }
    // The sites before the cut stay.
    QVERIFY(!rows.isEmpty());
    // A truncated answer keeps the sites read before the cut; each of them must be a real site of
    // the box.
    QVERIFY(rows.size() < all.size());
    for (const QString& id : rows)
        QVERIFY2(all.contains(id), qPrintable(id));
}

void TestNWISSearch::siteCap()
{
    ZNWISWellData data;
    auto dialog = open(data, m_Views.add(ValleyBox));
    QVERIFY(m_Web.injectFault(QStringLiteral("/nwis/site/ dense 2 30000")));
    search(*dialog);
    // The table stops at 50000 rows even though the fault's answers offer more.
    QCOMPARE(dialog->table_filteredWells->rowCount(), 50000);
    QCOMPARE(dialog->textLabelFW->text(), QStringLiteral("Number of sites in this list: 50000"));
    QCOMPARE(m_Prompts->texts(), QStringList { "The query resulted in more than 50000 sites. Only the first 50000 "
                                               "sites have been retrieved." });
    // removeDuplicates returns how many entries it dropped, so 0 means each of the 50000 IDs is
    // unique.
    QCOMPARE(SiteSearchViews::sortedIds(dialog->table_filteredWells).removeDuplicates(), 0);
}

void TestNWISSearch::nothingSentAfterTheEnd_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("stop");
    // Two ways the search ends early: the user clicks Stop, or the site cap is reached while
    // strips remain.
    QTest::newRow("Stop after the first replies") << "delay 18 300" << true;
    QTest::newRow("site cap after three replies") << "dense 18 20000" << false;
}

void TestNWISSearch::nothingSentAfterTheEnd()
{
    // Eighteen strips: the search ends early, and with it the sending.
    QFETCH(QString, fault);
    QFETCH(bool, stop);
    ZNWISWellData data;
    auto dialog = open(data, m_Views.add(WiderBox));
    // Here 18 strips, from 1.8 by 10 degrees.
    QCOMPARE(NWISDialog::stripCount(WiderBox.south, WiderBox.west, WiderBox.north, WiderBox.east), 18);
    QVERIFY(m_Web.injectFault(QStringLiteral("/nwis/site/ ") + fault));
    const SearchBoundWatch watch(m_Web, dialog->findChild<QNetworkAccessManager*>());
    dialog->applyFiltersClicked();
    if (stop) {
        QTRY_VERIFY_WITH_TIMEOUT(dialog->stripsAnswered() >= 1, 10000);
        dialog->progress()->findChild<QPushButton*>()->click();
    }
    QTRY_VERIFY_WITH_TIMEOUT(dialog->searchStopped(), 30000);
    const int answered = dialog->stripsAnswered();
    // When the search reports stopped, no request may still be in flight.
    QCOMPARE(dialog->requestPool()->inFlight(), 0);
    // endedEarly returns text describing any request sent after the end, or an empty string when
    // none was.
    const QString early = watch.endedEarly(answered, 18);
    QVERIFY2(early.isEmpty(), qPrintable(early));
    // The answered count read when the search stopped must not change afterwards: a late reply may
    // not count as an answer.
    QCOMPARE(dialog->stripsAnswered(), answered);
    // Only the cap shows a message; a user's Stop does not.
    QCOMPARE(m_Prompts->texts(), stop ? QStringList()
                                      : QStringList { "The query resulted in more than 50000 sites. Only the first "
                                                      "50000 sites have been retrieved." });
    if (!stop)
        QCOMPARE(dialog->table_filteredWells->rowCount(), 50000);
}

void TestNWISSearch::wholeWorldAsksFirst_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("declined") << false;
    QTest::newRow("accepted, then stopped") << true;
}

void TestNWISSearch::wholeWorldAsksFirst()
{
    // About 61 000 strips: the user is told how many requests go out before
    // any does, and an accepted search keeps to the bound until stopped.
    QFETCH(bool, accept);
    ZNWISWellData data;
    // 170 by 360 degrees is 61200 square degrees, which is where the bound of 61200 strips below
    // comes from.
    auto dialog = open(data, m_Views.add({ -85.0, -180.0, 85.0, 180.0 }));
    // The answer is queued before the click because the question comes up inside
    // applyFiltersClicked, before it returns.
    m_Prompts->buttonAnswers.enqueue(accept ? QMessageBox::Yes : QMessageBox::No);
    QVERIFY(m_Web.injectFault(QStringLiteral("/nwis/site/ delay 1000 100")));
    const SearchBoundWatch watch(m_Web, dialog->findChild<QNetworkAccessManager*>());
    dialog->applyFiltersClicked();
    QCOMPARE(m_Prompts->messages.size(), 1);
    QCOMPARE(m_Prompts->messages.first().kind, XPromptHandler::MessageKind::Question);
    const int strips
        = SearchBoundWatch::announcedRequests(m_Prompts->texts().first(), QStringLiteral("the USGS site service"));
    QVERIFY2(strips >= 61200, qPrintable(m_Prompts->texts().first()));
    if (!accept) {
        QVERIFY(dialog->searchStopped());
        // Declining sends nothing, not even later: after a wait the server still has not received
        // a request.
        QTest::qWait(300);
        QCOMPARE(watch.received(), 0);
        return;
    }
    // Twelve answers are enough to show that the accepted search really sends, while the strips
    // still pending make sure it is far from done.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->stripsAnswered() >= 12, 20000);
    QVERIFY(!dialog->searchStopped());
    dialog->progress()->findChild<QPushButton*>()->click();
    const int answered = dialog->stripsAnswered();
    const QString early = watch.endedEarly(answered, strips);
    QVERIFY2(early.isEmpty(), qPrintable(early));
    // A search this large must still keep to the same in-flight bound.
    QCOMPARE(watch.peakRunning(), RequestPool::MaxInFlight);
    QCOMPARE(watch.peakOpen(), RequestPool::MaxInFlight);
    QCOMPARE(dialog->stripsAnswered(), answered);
}

void TestNWISSearch::earlierSearchesRepliesAreDropped_data()
{
    QTest::addColumn<bool>("stopFirst");
    QTest::newRow("new search while the first runs") << false;
    QTest::newRow("new search after Stop") << true;
}

void TestNWISSearch::earlierSearchesRepliesAreDropped()
{
    // The first search's reply comes while the second one still waits for
    // its own: it neither enters the new list nor ends the new search.
    QFETCH(bool, stopFirst);
    ZNWISWellData data;
    // Added before the west view, so the east view becomes the combo's first saved view, at index
    // 2.
    const QString east = m_Views.add(EastBox);
    auto dialog = open(data, m_Views.add(WestBox));
    QSignalSpy* replies = watchReplies(*dialog);
    const int before = m_Web.receivedCount();
    QVERIFY(m_Web.injectFault(QStringLiteral("/nwis/site/ delay 1 800")));
    dialog->applyFiltersClicked();
    // The first search's request must have reached the server before the second search starts, so
    // its reply is still pending.
    QTRY_COMPARE(m_Web.receivedCount(), before + 1);
    if (stopFirst)
        dialog->progress()->findChild<QPushButton*>()->click();

    // The second search's answer is held longer than the first's, so the old reply arrives while
    // the new search still waits.
    QVERIFY(m_Web.injectFault(QStringLiteral("/nwis/site/ delay 1 2500")));
    // The east view was added first: the combo's first saved view.
    dialog->comboArea->setCurrentIndex(2);
    QCOMPARE(SiteSelectionArea::savedView({ "Current View", "Project Area", east }, 2)->m_GuidKey, east);
    // Both boxes must hold sites; otherwise a dropped or wrongly kept reply could not show in the
    // table.
    QVERIFY(!expected(WestBox, { "GW" }, { "dv", "gw" }).isEmpty());
    const QStringList eastSites = expected(EastBox, { "GW" }, { "dv", "gw" });
    QVERIFY(!eastSites.isEmpty());
    dialog->applyFiltersClicked();
    if (!stopFirst) {
        // The first search's reply: dropped, the new search goes on.
        QTRY_COMPARE_WITH_TIMEOUT(replies->count(), 1, 10000);
        // The west reply did not enter the new list.
        QCOMPARE(dialog->table_filteredWells->rowCount(), 0);
        QVERIFY(!dialog->searchStopped());
    }
    QTRY_VERIFY_WITH_TIMEOUT(dialog->searchStopped(), 10000);
    QCOMPARE(SiteSearchViews::sortedIds(dialog->table_filteredWells), eastSites);
    // Only the new search's one strip counts; the earlier search's reply does not.
    QCOMPARE(dialog->stripsAnswered(), 1);
}

void TestNWISSearch::httpsWithTheTestAuthority()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Writes the authority and the server certificate and key into the temporary folder.
    QVERIFY(TestAuthority::make(dir.path()));
    DevWeb secure;
    QString error;
    QVERIFY2(secure.start(&error, dir.filePath(QStringLiteral("server.pem")), dir.filePath(QStringLiteral("server.key"))),
        qPrintable(error));
    const QString host = QStringLiteral("127.0.0.1:%1").arg(secure.port());

    // Without the authority the site service's certificate is refused.
    ZNWISWellData data;
    auto dialog = open(data, m_Views.add(WestBox));
    dialog->setEndpoint(endpoint(QStringLiteral("https"), host));
    search(*dialog);
    QCOMPARE(dialog->table_filteredWells->rowCount(), 0);
    // The handshake fails, so the server never sees a request.
    QCOMPARE(secure.receivedCount(), 0);

    QFile settings(dir.filePath(ServiceSettings::fileName()));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    // The authority file is named relative to the settings folder, which ServiceSettings::load
    // then reads. init restores the defaults for later tests.
    settings.write("[DataService]\nCaFile=ca.pem\n");
    settings.close();
    ServiceSettings::load(dir.path());
    auto trusting = open(data, m_Views.add(WestBox));
    trusting->setEndpoint(endpoint(QStringLiteral("https"), host));
    search(*trusting);
    QCOMPARE(SiteSearchViews::sortedIds(trusting->table_filteredWells), expected(WestBox, { "GW" }, { "dv", "gw" }));
    // Exactly one request, for WestBox's single strip.
    QCOMPARE(secure.receivedCount(), 1);
}

void TestNWISSearch::plainHttpToOtherHostsRefused()
{
    ZNWISWellData data;
    auto dialog = open(data, m_Views.add(WestBox));
    QSignalSpy* replies = watchReplies(*dialog);
    dialog->setEndpoint(endpoint(QStringLiteral("http"), QStringLiteral("192.0.2.10:8080")));
    dialog->applyFiltersClicked();
    // The refusal happens before anything is sent: the search is already stopped when
    // applyFiltersClicked returns.
    QVERIFY(dialog->searchStopped());
    QCOMPARE(m_Prompts->texts(), QStringList { "The site service's address http://192.0.2.10:8080 is not allowed: "
                                               "plain http goes only to this computer." });
    QCoreApplication::processEvents();
    // Once events have run, still no reply finished, so no connection was attempted.
    QCOMPARE(replies->count(), 0);
    QCOMPARE(dialog->table_filteredWells->rowCount(), 0);
}

void TestNWISSearch::movingSitesBetweenTheLists()
{
    ZNWISWellData data;
    auto dialog = open(data, m_Views.add(WestBox));
    search(*dialog);
    QTableWidget* filtered = dialog->table_filteredWells;
    QTableWidget* displayed = dialog->table_displayedWells;
    QVERIFY(filtered->rowCount() >= 3);
    // Add stays disabled until a row of the found list is selected.
    QVERIFY(!dialog->pbAdd->isEnabled());
    filtered->selectRow(0);
    QVERIFY(dialog->pbAdd->isEnabled());
    const QString first = filtered->item(0, 0)->text();
    dialog->addClicked();
    QCOMPARE(SiteSearchViews::sortedIds(displayed), QStringList { first });
    // Adding clears the selection in the found list.
    QVERIFY(filtered->selectedItems().isEmpty());
    dialog->addAllClicked();
    // Add All copies every found site, without a second row for the one already added.
    QCOMPARE(SiteSearchViews::sortedIds(displayed), SiteSearchViews::sortedIds(filtered));
    QCOMPARE(dialog->textLabelWD->text(), QStringLiteral("Number of sites in this list: %1").arg(filtered->rowCount()));
    if (screenshotsWanted()) {
        dialog->setWindowTitle(QStringLiteral("USGS Wells"));
        dialog->show();
        filtered->selectRow(2);
        saveScreenshot(dialog, QStringLiteral("nwis-site-dialog.png"));
        filtered->clearSelection();
    }

    displayed->selectRow(1);
    QVERIFY(dialog->pbRemove->isEnabled());
    const QString removed = displayed->item(1, 0)->text();
    dialog->removeClicked();
    QVERIFY(!SiteSearchViews::sortedIds(displayed).contains(removed));
    QCOMPARE(displayed->rowCount(), filtered->rowCount() - 1);
    // Removing clears the selection, so Remove is disabled again.
    QVERIFY(!dialog->pbRemove->isEnabled());
    dialog->accept();
    // Accepting writes the displayed list into the layer's sites, without the removed one.
    QCOMPARE(data.m_Sites.size(), filtered->rowCount() - 1);
    QVERIFY(!data.m_Sites.contains(removed));

    dialog->removeAllClicked();
    QCOMPARE(displayed->rowCount(), 0);
    // Clearing the displayed list after accepting leaves the stored found sites equal in number to
    // the found list.
    QCOMPARE(SiteSearchViews::sortedIds(filtered).size(), data.m_FilterOptions.m_FoundSites.size());
}

void TestNWISSearch::acceptColoursAndKeptSites()
{
    ZNWISWellData data;
    // A site of the layer with its own flags and styles, and one whose
    // coordinates the map cannot take.
    NWISSite kept;
    kept.m_SiteID = QStringLiteral("000000000000001");
    kept.m_SiteName = QStringLiteral("kept");
    kept.m_Latitude = 38.7;
    kept.m_Longitude = -121.8;
    kept.m_Selected = kept.m_Displayed = true;
    kept.m_GWLCurveShown = 0;
    kept.m_GWLCurveColor = QColor(1, 2, 3);
    kept.m_FlowSymbolColor = QColor(4, 5, 6);
    kept.m_GWLSymbol = 7;
    data.m_Sites.insert(kept.m_SiteID, kept);
    NWISSite outside = kept;
    outside.m_SiteID = QStringLiteral("000000000000002");
    outside.m_Latitude = 95.0;
    double x = 0.0, y = 0.0;
    // A latitude of 95 makes the conversion fail with a nonzero result, so this site cannot be
    // placed on the map.
    QVERIFY(XUtility::geodeticToMercator(95.0, -121.8, QStringLiteral("WGE"), &x, &y, QStringLiteral("WGE")) != 0);
    data.m_Sites.insert(outside.m_SiteID, outside);

    auto dialog = open(data, m_Views.add(WestBox));
    search(*dialog);
    dialog->addAllClicked();
    QTableWidget* displayed = dialog->table_displayedWells;
    QStringList order;
    for (int row = 0; row < displayed->rowCount(); ++row)
        order << displayed->item(row, 0)->text().trimmed();
    dialog->accept();

    // Sites whose coordinates cannot be converted are dropped when the dialog is accepted.
    QVERIFY(!data.m_Sites.contains(outside.m_SiteID));
    QCOMPARE(data.m_Sites.size(), order.size() - 1);
    const NWISSite& after = data.m_Sites.value(kept.m_SiteID);
    // A site the layer already had keeps its flags, colours and symbol.
    QVERIFY(after.m_Selected && after.m_Displayed);
    QCOMPARE(after.m_GWLCurveShown, 0);
    QCOMPARE(after.m_GWLCurveColor, QColor(1, 2, 3));
    QCOMPARE(after.m_FlowSymbolColor, QColor(4, 5, 6));
    QCOMPARE(after.m_GWLSymbol, 7);
    // Every other site takes the palette colour of its place among the
    // sites inserted before it.
    int counter = 0;
    for (const QString& id : qAsConst(order)) {
        if (id == outside.m_SiteID)
            continue;
        const NWISSite& site = data.m_Sites.value(id);
        if (id != kept.m_SiteID) {
            const QColor colour = XUtility::colorByIndex(counter % 16, Qt::blue);
            QCOMPARE(site.m_GWLCurveColor, colour);
            QCOMPARE(site.m_GWLSymbolColor, colour);
            QCOMPARE(site.m_FlowCurveColor, colour);
            QCOMPARE(site.m_FlowSymbolColor, colour);
            QVERIFY(!site.m_Selected && !site.m_Displayed);
            double mapX = 0.0, mapY = 0.0;
            XUtility::geodeticToMercator(site.m_Latitude, site.m_Longitude, QStringLiteral("WGE"), &mapX, &mapY,
                QStringLiteral("WGE"));
            QCOMPARE(site.m_MapX, mapX);
            // The map position is recomputed with the same conversion, from the site's own
            // coordinates.
            QCOMPARE(site.m_DisplayY, mapY);
        }
        ++counter;
    }
    // More than 16 sites make sure the palette wraps at least once.
    QVERIFY(counter > 16);

    const QString group = XDialogSettings::versionGroup(QStringLiteral("NWISDialogGeometry"));
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    // Accepting stores the dialog's geometry and splitter positions under the group for this
    // version.
    for (const char* key : { "x", "y", "width", "height", "spv0", "spv1", "spv2" })
        QVERIFY2(settings.contains(group + QLatin1Char('/') + QLatin1String(key)), key);
}

void TestNWISSearch::storedAreaNoLongerOffered()
{
    ZNWISWellData data;
    auto dialog = open(data, QStringLiteral("{deleted view}"));
    // A stored view that no longer exists selects nothing in the combo.
    QCOMPARE(dialog->comboArea->currentIndex(), -1);
    dialog->accept();
    // Accepting without a choice keeps the stored name as it was.
    QCOMPARE(data.m_FilterOptions.m_AreaName, QStringLiteral("{deleted view}"));

    auto again = open(data, QStringLiteral("{deleted view}"));
    again->comboArea->setCurrentIndex(1);
    again->accept();
    // Index 1 is "Project Area", which then replaces the stored name.
    QCOMPARE(data.m_FilterOptions.m_AreaName, QStringLiteral("Project Area"));
}

void TestNWISSearch::cancelLeavesTheLayerUntouched()
{
    ZNWISWellData data;
    NWISSite site;
    site.m_SiteID = QStringLiteral("000000000000001");
    site.m_Latitude = 38.7;
    site.m_Longitude = -121.8;
    data.m_Sites.insert(site.m_SiteID, site);
    auto dialog = open(data, m_Views.add(WestBox));
    // The layer's serialized bytes, taken before any change, show whether cancelling altered
    // anything.
    const QByteArray before = StreamBytes::of(data);
    search(*dialog);
    dialog->addAllClicked();
    dialog->rbManual->setChecked(true);
    dialog->pbCancel->click();
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    // Cancelling after a search, Add All and a change of apply mode leaves the layer byte for byte
    // unchanged.
    QCOMPARE(StreamBytes::of(data), before);
}

void TestNWISSearch::stationsHaveNoDataAvailabilityPage()
{
    ZNWISStationData stations;
    auto dialog = open(stations, m_Views.add(WestBox));
    // Stations offer only the area page; wells also have a data-availability page.
    QCOMPARE(dialog->filterToolbox->count(), 1);
    QCOMPARE(dialog->filterToolbox->itemText(0), QStringLiteral("Area"));
    search(*dialog);
    QCOMPARE(SiteSearchViews::sortedIds(dialog->table_filteredWells),
        expected(WestBox, { "LK", "ST", "SP" }, { "dv" }));

    ZNWISWellData wells;
    auto wellDialog = open(wells, m_Views.add(WestBox));
    QCOMPARE(wellDialog->filterToolbox->count(), 2);
    QCOMPARE(wellDialog->filterToolbox->itemText(1), QStringLiteral("Data Availability"));
}

QTEST_MAIN(TestNWISSearch)
#include "tst_nwissearch.moc"
