// The Water Quality Portal site search against devweb, on a shown map canvas
// for the current view: strips and their coordinates, the filter parameters
// as devweb received them, the areas (current view, project area, saved view
// and its outline, a deleted view), the reading of station replies, a few
// requests in flight at a time, the site cap, nothing sent after Stop or the
// cap, the question before a search of the whole world, failing replies,
// Stop and replies of earlier searches; then the
// dialog: the stored area, moving sites, acceptance colours and kept sites,
// Clear Filters, Cancel and the screenshot.
#include "support/DevWeb.h"
#include "support/PortalEndpoint.h"
#include "support/ProgressWindow.h"
#include "support/PromptRecorder.h"
#include "support/SearchBoundWatch.h"
#include "support/SiteSearchViews.h"
#include "support/WellTestService.h"
#include "support/Screenshot.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "charts/SiteSelectionArea.h"
#include "charts/ZViewData.h"
#include "framework/XDialogSettings.h"
#include "framework/XFolder.h"
#include "layers/wqp/NWQMCDialog.h"
#include "layers/wqp/NWQMCLookup.h"
#include "layers/wqp/NWQMCPortal.h"
#include "layers/wqp/WQPStationSearch.h"
#include "layers/wqp/ZNWQMCData.h"
#include "service/DBProject.h"
#include "service/RequestPool.h"
#include "service/TableFetch.h"

#include <QBuffer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <vtkGenericOpenGLRenderWindow.h>

#include <quazip.h>
#include <quazipfile.h>

#include <algorithm>
#include <memory>

namespace {

using Box = SearchBox;

// A demo site as devweb's station file lists it. The first two columns place it for devweb's box
// matching, and the named columns are what its reply row says, so the two positions may differ.
struct PortalSite
{
    QString id;
    QString name;
    QString type;
    double boxLatitude;     // where devweb places it
    double boxLongitude;
    double latitude;        // as its row says
    double longitude;
};

// Two strips that meet at -121.5, where a demo site lies.
const Box ValleyBox { 39.2, -122.0, 39.7, -121.0 };
// One strip each, side by side.
const Box WestBox { 38.5, -122.0, 39.4, -121.75 };
// EastBox shares WestBox's -121.75 edge, and each is one strip, so two searches over them never
// ask for the same sites.
const Box EastBox { 38.5, -121.75, 39.4, -121.5 };
// Seven strips over the valley and beyond, and eighteen.
const Box WideBox { 39.2, -122.5, 39.7, -119.0 };
// WiderBox is 0.5 by 9 degrees; at four strips per square degree, as the strip-count cases show,
// that makes 4.5 x 4 = 18 strips.
const Box WiderBox { 39.2, -123.0, 39.7, -114.0 };
// The header of a reply table. readStations finds the columns by these names, and a header that
// lacks LatitudeMeasure yields no sites.
const char* const StationColumns = "OrganizationIdentifier\tMonitoringLocationIdentifier\tMonitoringLocationName\t"
                                   "MonitoringLocationTypeName\tLatitudeMeasure\tLongitudeMeasure";

// Wraps a table as a zip archive holding a single station.tsv, the form of a zip=yes reply. If the
// archive cannot be created the result is empty, and if the member cannot be opened the archive is
// written with no member.
QByteArray zipped(const QByteArray& table)
{
    QByteArray archive;
    QBuffer buffer(&archive);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdCreate))
        return {};
    QuaZipFile member(&zip);
    if (member.open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("station.tsv")))) {
        member.write(table);
        member.close();
    }
    zip.close();
    return archive;
}

// A site built in memory, for tests that fill the dialog's lists without any request. By default
// it sits inside the valley boxes and has the type Well.
NWQMCSite madeSite(const QString& id, double latitude = 38.6, double longitude = -121.6)
{
    NWQMCSite site;
    site.m_SiteID = id;
    site.m_SiteName = QStringLiteral("Site ") + id;
    site.m_SiteType = QStringLiteral("Well");
    site.m_Latitude = latitude;
    site.m_Longitude = longitude;
    return site;
}

// The box the strips' requests cover: its edges as the requests write them.
Box requestedBox(const Box& box)
{
    // Each edge is rounded through numberText, so the expected box carries exactly the six
    // significant digits that the requests send. For example, -121.766666 becomes -121.767.
    auto written = [](double value) { return WQPStationSearch::numberText(value).toDouble(); };
    const int strips = WQPStationSearch::stripCount(box.south, box.west, box.north, box.east);
    // Strips split the longitude evenly. For ValleyBox that is 1.0 / 2 = 0.5 degrees, so the last
    // west edge is -121.5 and the east edge -121.0. The east edge is computed from the last
    // strip's west edge plus one width instead of being copied from the box.
    const double width = (box.east - box.west) / strips;
    const double lastWest = box.west + (strips - 1) * width;
    return { written(box.south), written(box.west), written(box.north), written(lastWest + width) };
}

// bBox takes the form west,south,east,north, as in -121.6,38.5,-121.5,38.6. The tests also pass
// the start of a box, such as "-122,", to pick out one strip's requests.
QString portalQuery(const QString& box)
{
    return QStringLiteral("/data/Station/search?zip=yes&mimeType=tsv&bBox=") + box;
}

} // namespace

class TestWQPSearch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void stripCounts_data();
    void stripCounts();
    void numberTexts_data();
    void numberTexts();
    void stripsAsReceived_data();
    void stripsAsReceived();
    void filterParameters_data();
    void filterParameters();
    void currentView();
    void projectArea();
    void savedViewOutline();
    void areaFailures_data();
    void areaFailures();
    void stationReplies_data();
    void stationReplies();
    void stripsMergeFirstReplyWins();
    void boundedSearchFindsTheSameSites();
    void siteCap();
    void nothingSentAfterTheEnd_data();
    void nothingSentAfterTheEnd();
    void wholeWorldAsksFirst_data();
    void wholeWorldAsksFirst();
    void failingReplies_data();
    void failingReplies();
    void lateRepliesDropped_data();
    void lateRepliesDropped();
    void areaOffStopsTheSearch();
    void plainHttpElsewhereRefused();
    void storedArea_data();
    void storedArea();
    void movingSites();
    void acceptColoursAndPositions();
    void reEditKeepsSites();
    void clearFiltersWithAutoApplyOff();
    void autoApplyWaitsForTheSelections();
    void cancelWritesNothing();

private:
    // A dialog on the data with the area active over the area key, auto
    // apply off.
    std::unique_ptr<NWQMCDialog> open(ZNWQMCData& data, const QString& area);
    // Starts the search and waits until it ends.
    void search(NWQMCDialog& dialog);
    // The demo sites devweb answers for the box that the search keeps:
    // inside the view's outline when a view is given.
    QStringList expected(const Box& box, const ZViewData* view = nullptr) const;
    // Spies on finished() of the network manager that the search owns as a child. An aborted
    // request counts too (see lateRepliesDropped). m_Replies owns the spy until cleanup().
    QSignalSpy* watchReplies(NWQMCDialog& dialog);

    DevWeb m_Web;
    WellTestService m_Service;
    // The demo sites read once from devweb's station file. The expected() results are built from
    // these instead of from the code under test.
    QList<PortalSite> m_Sites;
    std::unique_ptr<XCanvas3D> m_Canvas;
    std::unique_ptr<PromptRecorder> m_Prompts;
    std::unique_ptr<QSignalSpy> m_Replies;
    // Saved views for the area combo. They are cleared after each test, so each test's first added
    // view sits at combo index 2, after Current View and Project Area.
    SiteSearchViews m_Views { QStringLiteral("wqp-view") };
};

void TestWQPSearch::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral("4.1.12"));
    // QSignalSpy can only record the QNetworkReply* argument of finished() once that type is
    // registered.
    qRegisterMetaType<QNetworkReply*>();
    QString error;
    QVERIFY2(m_Web.start(&error), qPrintable(error));
    // The portal is devweb over plain http on this computer; plainHttpElsewhereRefused shows that
    // plain http to any other host is refused.
    NWQMCPortal::setSettings(PortalEndpoint::at(QStringLiteral("http"), QStringLiteral("127.0.0.1:%1").arg(m_Web.port())));
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    m_Service.signInDemo();
    // The code lists come from devweb.
    QTRY_VERIFY_WITH_TIMEOUT(m_Service.app->m_NWQMCLookup->isComplete(), 20000);

    // The lookup lists must be complete before any dialog opens, so the wait above comes first.
    // This file gives each site's devweb position and its reply row.
    QFile file(m_Web.dataFolder() + QStringLiteral("/portal/stations.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    const QStringList header = QString::fromUtf8(lines.value(0)).split(QLatin1Char('\t'));
    const int id = header.indexOf(QStringLiteral("MonitoringLocationIdentifier"));
    const int name = header.indexOf(QStringLiteral("MonitoringLocationName"));
    const int type = header.indexOf(QStringLiteral("MonitoringLocationTypeName"));
    const int latitude = header.indexOf(QStringLiteral("LatitudeMeasure"));
    const int longitude = header.indexOf(QStringLiteral("LongitudeMeasure"));
    for (const QByteArray& line : lines.mid(1)) {
        const QStringList fields = QString::fromUtf8(line).split(QLatin1Char('\t'));
        // A row whose field count differs from the header's, such as the empty text after the
        // final newline, is skipped. Quotes are removed from names, matching the "Old Mill" case
        // in stationReplies.
        if (fields.size() == header.size())
            m_Sites.append({ fields[id], QString(fields[name]).remove(QLatin1Char('"')), fields[type], fields[0].toDouble(),
                fields[1].toDouble(), fields[latitude].toDouble(), fields[longitude].toDouble() });
    }
    // With at least 600 sites, the boxes below are expected to hold sites; several tests check
    // that their lists are not empty.
    QVERIFY(m_Sites.size() >= 600);

    // The search reads saved views from m_ViewFolder, so the folder is set up before any dialog is
    // opened.
    m_Service.app->m_ViewFolder = m_Views.setUp();
    m_Canvas = std::make_unique<XCanvas3D>();
    m_Canvas->resize(600, 400);
    m_Canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Canvas.get()));
    // The canvas is drawn once before the tests run, so that currentView reads the extent of a
    // canvas that has been shown and drawn.
    m_Canvas->m_RenderWindow->Render();
}

void TestWQPSearch::cleanupTestCase()
{
    m_Canvas.reset();
}

void TestWQPSearch::init()
{
    m_Prompts = std::make_unique<PromptRecorder>();
    // Each test starts with a fresh prompt recorder and without the faults of earlier tests, since
    // injected faults would otherwise slow down or break later searches.
    QVERIFY(m_Web.injectFault(QStringLiteral("clear")));
}

void TestWQPSearch::cleanup()
{
    // The spy goes first, then the recorder. Clearing the views returns the combo to its two fixed
    // entries for the next test.
    m_Replies.reset();
    m_Prompts.reset();
    m_Views.clear();
}

std::unique_ptr<NWQMCDialog> TestWQPSearch::open(ZNWQMCData& data, const QString& area)
{
    // With m_AutoApply 0, list selections start no search on their own; each test starts one
    // through applyFiltersClicked.
    data.m_FiltrationOptions.m_Area = area;
    data.m_FiltrationOptions.m_AreaActive = true;
    data.m_FiltrationOptions.m_AutoApply = 0;
    auto dialog = std::make_unique<NWQMCDialog>(&data);
    dialog->initialize();
    return dialog;
}

void TestWQPSearch::search(NWQMCDialog& dialog)
{
    // The click only starts the search, and the replies come in through the event loop, which QTRY
    // keeps turning for up to 30 s until isRunning() is false.
    dialog.applyFiltersClicked();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.search()->isRunning(), 30000);
}

QSignalSpy* TestWQPSearch::watchReplies(NWQMCDialog& dialog)
{
    m_Replies = std::make_unique<QSignalSpy>(dialog.search()->findChild<QNetworkAccessManager*>(),
        &QNetworkAccessManager::finished);
    return m_Replies.get();
}

// Sites with a latitude or longitude of exactly 0 are left out, as readStations drops them (see
// stationReplies). The ids are sorted so they compare with sortedIds.
QStringList TestWQPSearch::expected(const Box& box, const ZViewData* view) const
{
    QStringList ids;
    for (const PortalSite& site : m_Sites) {
        if (site.boxLatitude >= box.south && site.boxLatitude <= box.north && site.boxLongitude >= box.west
            && site.boxLongitude <= box.east && site.latitude != 0.0 && site.longitude != 0.0
            && (!view || SiteSelectionArea::inFootprint(view, site.longitude, site.latitude)))
            ids << site.id;
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

void TestWQPSearch::stripCounts_data()
{
    QTest::addColumn<double>("south");
    QTest::addColumn<double>("west");
    QTest::addColumn<double>("north");
    QTest::addColumn<double>("east");
    QTest::addColumn<int>("strips");
    // The cases agree with four strips per square degree, rounded up: 2 x 3 = 6 gives 24; 1 x 1
    // gives 4; 0.3 x 0.3 = 0.09 gives 0.36, so 1. A flat or inverted box gives none.
    QTest::newRow("2 x 3 degrees") << 38.0 << -122.0 << 40.0 << -119.0 << 24;
    QTest::newRow("1 x 1 degree") << 38.0 << -122.0 << 39.0 << -121.0 << 4;
    QTest::newRow("0.3 x 0.3 degrees") << 38.0 << -122.0 << 38.3 << -121.7 << 1;
    QTest::newRow("0.1 x 0.1 degrees") << 38.5 << -121.6 << 38.6 << -121.5 << 1;
    QTest::newRow("zero area") << 38.0 << -122.0 << 38.0 << -121.0 << 0;
    QTest::newRow("inverted box") << 39.0 << -122.0 << 38.0 << -121.0 << 0;
}

void TestWQPSearch::stripCounts()
{
    QFETCH(double, south);
    QFETCH(double, west);
    QFETCH(double, north);
    QFETCH(double, east);
    QFETCH(int, strips);
    QCOMPARE(WQPStationSearch::stripCount(south, west, north, east), strips);
}

void TestWQPSearch::numberTexts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // Six significant digits in %g style: trailing zeros are dropped, 38.9999996 rounds to 39, and
    // a very small value turns to exponent form.
    QTest::newRow("six significant digits") << -117.123456 << "-117.123";
    QTest::newRow("whole number") << 34.0 << "34";
    QTest::newRow("trailing zeros dropped") << -121.5 << "-121.5";
    QTest::newRow("rounded up") << 38.9999996 << "39";
    QTest::newRow("tiny value in exponent notation") << 0.0000001 << "1e-07";
}

void TestWQPSearch::numberTexts()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(WQPStationSearch::numberText(value), text);
}

void TestWQPSearch::stripsAsReceived_data()
{
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("strips");
    QTest::addColumn<QString>("firstStrip");
    // Just under 2 x 3 degrees, so that no rounding of the saved view's
    // corners adds a strip; the strips are 0.125 degrees wide.
    QTest::newRow("2 x 3 degrees") << 1.99999 << 2.99999 << 24 << "-122,38,-121.875,40";
    // A single strip's bBox is the whole box in west,south,east,north order: -122,38,-121.9,38.1.
    QTest::newRow("0.1 x 0.1 degrees") << 0.1 << 0.1 << 1 << "-122,38,-121.9,38.1";
    QTest::newRow("zero area") << 0.0 << 1.0 << 0 << "";
}

void TestWQPSearch::stripsAsReceived()
{
    QFETCH(double, height);
    QFETCH(double, width);
    QFETCH(int, strips);
    QFETCH(QString, firstStrip);
    ZNWQMCData data;
    // The saved view's corners are south, west, north and east, starting at 38, -122 in each case.
    auto dialog = open(data, m_Views.add({ 38.0, -122.0, 38.0 + height, -122.0 + width }));
    const int before = m_Web.receivedCount();
    search(*dialog);
    QCOMPARE(m_Web.receivedCount() - before, strips);
    QCOMPARE(dialog->search()->requestsSent(), strips);
    QVERIFY(m_Prompts->messages.isEmpty());
    if (strips == 0)
        return;
    // The first of 24 strips spans 3 / 24 = 0.125 degrees of longitude and the full height, so it
    // runs from -122 to -121.875 and from 38 to 40.
    QCOMPARE(m_Web.requestCount(portalQuery(firstStrip)), 1);
    // The progress range counts strips. Once all have answered, the window is hidden.
    QCOMPARE(dialog->search()->progress()->maximum(), strips);
    QCOMPARE(dialog->search()->stripsAnswered(), strips);
    QVERIFY(dialog->search()->progress()->isHidden());
    // A search quicker than the window's delay must not bring the window up afterwards.
    QVERIFY(!progressShowPending(dialog->search()->progress()));
}

void TestWQPSearch::filterParameters_data()
{
    QTest::addColumn<QStringList>("active");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QStringList>("siteTypes");
    QTest::addColumn<QStringList>("providers");
    QTest::addColumn<QStringList>("media");
    QTest::addColumn<QString>("query");
    const QStringList all { "names", "types", "siteTypes", "providers", "media" };
    const QStringList none;
    QTest::newRow("every page active") << all << QStringList { "pH" } << QStringList { "Nutrient" }
                                       << QStringList { "Well" } << QStringList { "NWIS" } << QStringList { "Water" }
                                       << "&characteristicName=pH&characteristicType=Nutrient&siteType=Well"
                                          "&providers=NWIS&sampleMedia=Water";
    QTest::newRow("every page inactive") << none << QStringList { "pH" } << QStringList { "Nutrient" }
                                         << QStringList { "Well" } << QStringList { "NWIS" }
                                         << QStringList { "Water" } << "";
    QTest::newRow("two names in selection order")
        << QStringList { "names" } << QStringList { "pH", "Nitrate" } << none << none << none << none
        << "&characteristicName=pH;Nitrate";
    QTest::newRow("active page without a selection") << all << none << none << none << none << none << "";
    QTest::newRow("first provider only") << QStringList { "providers" } << none << none << none
                                         << QStringList { "STORET", "NWIS" } << none << "&providers=STORET";
    QTest::newRow("a site type with blanks and commas")
        << QStringList { "siteTypes" } << none << none << QStringList { "Stream", "Lake, Reservoir, Impoundment" }
        << none << none << "&siteType=Stream;Lake%2C%20Reservoir%2C%20Impoundment";
    QTest::newRow("a name holding & and +")
        << QStringList { "names" } << QStringList { "Nitrate & Nitrite + Ammonia" } << none << none << none << none
        << "&characteristicName=Nitrate%20%26%20Nitrite%20%2B%20Ammonia";
}

void TestWQPSearch::filterParameters()
{
    QFETCH(QStringList, active);
    QFETCH(QStringList, names);
    QFETCH(QStringList, types);
    QFETCH(QStringList, siteTypes);
    QFETCH(QStringList, providers);
    QFETCH(QStringList, media);
    QFETCH(QString, query);

    ZNWQMCData data;
    auto dialog = open(data, m_Views.add({ 38.5, -121.6, 38.6, -121.5 }));
    // The lists are paired with their page checkboxes and page names in the same order, so index i
    // names one page throughout the loop.
    const QList<QPair<QListWidget*, QStringList>> lists { { dialog->lbAnalyteName, names },
        { dialog->lbAnalyteType, types }, { dialog->lbSiteType, siteTypes }, { dialog->lbProvider, providers },
        { dialog->lbSampleMedia, media } };
    const QList<QCheckBox*> boxes { dialog->cbAnalyteName, dialog->cbAnalyteType, dialog->cbSiteType,
        dialog->cbProvider, dialog->cbSampleMedia };
    const QStringList pages { "names", "types", "siteTypes", "providers", "media" };
    for (int i = 0; i < lists.size(); ++i) {
        QListWidget* list = lists.at(i).first;
        for (const QString& text : lists.at(i).second) {
            QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
            // A value missing from the lookup's list is added first, so that the query can be
            // tested with blanks, commas, & and +.
            if (items.isEmpty()) {
                list->addItem(text);
                items = list->findItems(text, Qt::MatchExactly);
            }
            // The provider list takes one selection; select as a user adds to it.
            if (list == dialog->lbProvider)
                list->setSelectionMode(QAbstractItemView::MultiSelection);
            items.first()->setSelected(true);
        }
        // A page is active only when the row lists it; the selections of an inactive page must
        // leave no trace in the query.
        boxes.at(i)->setChecked(active.contains(pages.at(i)));
    }
    // The full request text is compared, so parameter order, the ';' between values and the
    // percent-encoding (", " becomes %2C%20) are all checked together.
    const QString target = portalQuery(QStringLiteral("-121.6,38.5,-121.5,38.6")) + query;
    const int before = m_Web.requestCount(target);
    search(*dialog);
    QCOMPARE(dialog->filterQuery(), query);
    QCOMPARE(m_Web.requestCount(target), before + 1);
    QVERIFY(m_Prompts->messages.isEmpty());
}

void TestWQPSearch::currentView()
{
    // The canvas looks at the valley; the search covers what it shows.
    const QString wge = QStringLiteral("WGE");
    double x = 0.0, y = 0.0;
    XUtility::geodeticToMercator(38.8, -121.6, wge, &x, &y, wge);
    // The same view as the data-map dialog test, so that both searches cover the same valley.
    m_Canvas->jumpTo(x, y, 30000.0);
    double xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
    m_Service.app->GetViewExtent(&xmin, &ymin, &xmax, &ymax, true);
    Box box {};
    XUtility::mercatorToGeodetic(xmin, ymin, wge, &box.south, &box.west, wge);
    XUtility::mercatorToGeodetic(xmax, ymax, wge, &box.north, &box.east, wge);
    const int strips = WQPStationSearch::stripCount(box.south, box.west, box.north, box.east);
    QVERIFY(strips >= 1);

    ZNWQMCData data;
    auto dialog = open(data, QStringLiteral("Current View"));
    QCOMPARE(dialog->comboArea->currentIndex(), 0);
    const int before = m_Web.receivedCount();
    search(*dialog);
    QCOMPARE(m_Web.receivedCount() - before, strips);
    // The expected box uses the rounded edges that the requests carry, since devweb answers for
    // exactly those edges.
    QCOMPARE(SiteSearchViews::sortedIds(dialog->table_filteredSites), expected(requestedBox(box)));
    QVERIFY(dialog->table_filteredSites->rowCount() > 0);
}

void TestWQPSearch::projectArea()
{
    // The project's extent is stored in Mercator units and converted here the same way as the
    // current view's.
    const ZProject* project = m_Service.app->m_DBProject.getProject(TableFetch::currentProjectID());
    QVERIFY(project);
    const QString wge = QStringLiteral("WGE");
    Box box {};
    XUtility::mercatorToGeodetic(project->m_XMin, project->m_YMin, wge, &box.south, &box.west, wge);
    XUtility::mercatorToGeodetic(project->m_XMax, project->m_YMax, wge, &box.north, &box.east, wge);

    ZNWQMCData data;
    auto dialog = open(data, QStringLiteral("Project Area"));
    QCOMPARE(dialog->comboArea->currentIndex(), 1);
    const int before = m_Web.receivedCount();
    search(*dialog);
    QCOMPARE(m_Web.receivedCount() - before, WQPStationSearch::stripCount(box.south, box.west, box.north, box.east));
    const QStringList sites = expected(requestedBox(box));
    QVERIFY(!sites.isEmpty());
    QCOMPARE(SiteSearchViews::sortedIds(dialog->table_filteredSites), sites);
    QCOMPARE(dialog->textLabelFW->text(), QStringLiteral("Number of sites in this list: %1").arg(sites.size()));
}

void TestWQPSearch::savedViewOutline()
{
    // The south-western half of the box: sites inside the box but beyond
    // the diagonal are not listed.
    ZNWQMCData data;
    // The outline is a triangle through the south-west, north-west and south-east corners, so
    // sites north-east of the diagonal fall outside it even though they lie inside the box.
    const QString key = m_Views.add(ValleyBox, { { 39.2, -122.0 }, { 39.7, -122.0 }, { 39.2, -121.0 } });
    auto dialog = open(data, key);
    search(*dialog);
    // The combo's three texts with index 2 pick out the first saved view; the search must keep the
    // same view object to test sites against its outline.
    const ZViewData* view = SiteSelectionArea::savedView({ "Current View", "Project Area", key }, 2);
    QCOMPARE(dialog->search()->selectedView(), view);
    const QStringList inside = expected(ValleyBox, view);
    QVERIFY(!inside.isEmpty());
    // Fewer sites than in the whole box shows that the outline, and not only the box, filtered the
    // list.
    QVERIFY(inside.size() < expected(ValleyBox).size());
    QCOMPARE(SiteSearchViews::sortedIds(dialog->table_filteredSites), inside);
}

void TestWQPSearch::areaFailures_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("message");
    QTest::newRow("deleted view") << "view" << "Failed to determine the extent of the selected view.";
    QTest::newRow("no current project") << "project" << "Failed to determine the extent of the project area.";
}

void TestWQPSearch::areaFailures()
{
    QFETCH(QString, failure);
    QFETCH(QString, message);
    ZNWQMCData data;
    auto dialog = open(data, m_Views.add(WestBox));
    QSignalSpy* replies = watchReplies(*dialog);
    // The project ID is restored straight after the click, before any check, so a failing
    // comparison cannot leave the service without its project.
    const int projectID = m_Service.app->m_UserData->m_ProjectID;
    if (failure == QLatin1String("view")) {
        // The view is deleted after the dialog has listed it, so the combo still offers a key that
        // no longer resolves.
        delete m_Views.folder()->takeChild(0);
    } else {
        dialog->comboArea->setCurrentIndex(1);
        // An ID given to no project, so the project area cannot be found.
        m_Service.app->m_UserData->m_ProjectID = 987654;
    }
    dialog->applyFiltersClicked();
    m_Service.app->m_UserData->m_ProjectID = projectID;
    QCOMPARE(m_Prompts->texts(), QStringList { message });
    QVERIFY(!dialog->search()->isRunning());
    // Events are processed once, so that any request already queued would have finished; zero
    // replies shows that nothing was sent.
    QCoreApplication::processEvents();
    QCOMPARE(replies->count(), 0);
    QCOMPARE(dialog->table_filteredSites->rowCount(), 0);
}

void TestWQPSearch::stationReplies_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QStringList>("sites");
    const QByteArray header = QByteArray(StationColumns) + '\n';
    // Duplicate rows within one reply are all kept, in order. A quoted name loses its quotes, as
    // checked below.
    QTest::newRow("kept in reply order, duplicates too")
        << header + "ORG\tB-2\tSecond\tWell\t38.6\t-121.6\nORG\tA-1\t\"Old\" Mill\tWell\t38.7\t-121.7\n"
                    "ORG\tB-2\tAgain\tWell\t38.6\t-121.6\n"
        << QStringList { "B-2", "A-1", "B-2" };
    QTest::newRow("latitude 0 dropped") << header + "ORG\tA-1\tA\tWell\t0\t-121.6\nORG\tB-2\tB\tWell\t38.6\t-121.6\n"
                                        << QStringList { "B-2" };
    QTest::newRow("longitude 0 dropped") << header + "ORG\tA-1\tA\tWell\t38.6\t0.0\n" << QStringList();
    QTest::newRow("unreadable latitude dropped") << header + "ORG\tA-1\tA\tWell\tN38\t-121.6\n" << QStringList();
    QTest::newRow("empty id dropped") << header + "ORG\t\tA\tWell\t38.6\t-121.6\nORG\tB-2\tB\tWell\t38.6\t-121.6\n"
                                      << QStringList { "B-2" };
    QTest::newRow("header without LatitudeMeasure")
        << QByteArray("OrganizationIdentifier\tMonitoringLocationIdentifier\tLongitudeMeasure\nORG\tA-1\t-121.6\n")
        << QStringList();
    QTest::newRow("header only") << header << QStringList();
}

void TestWQPSearch::stationReplies()
{
    QFETCH(QByteArray, table);
    QFETCH(QStringList, sites);
    QList<NWQMCSite> read;
    // A zipped table is read even when it yields no sites. The same bytes unzipped are refused and
    // append nothing.
    QVERIFY(WQPStationSearch::readStations(zipped(table), nullptr, read));
    QStringList ids;
    for (const NWQMCSite& site : read)
        ids << site.m_SiteID;
    QCOMPARE(ids, sites);
    if (sites.size() == 3)
        QCOMPARE(read.at(1).m_SiteName, QStringLiteral("Old Mill"));

    QList<NWQMCSite> none;
    QVERIFY(!WQPStationSearch::readStations(table, nullptr, none));
    QVERIFY(none.isEmpty());
}

void TestWQPSearch::stripsMergeFirstReplyWins()
{
    ZNWQMCData data;
    auto dialog = open(data, m_Views.add(ValleyBox));
    const int before = m_Web.receivedCount();
    search(*dialog);
    // ValleyBox spans 1 x 0.5 degrees, which is two strips that meet at -121.5.
    QCOMPARE(m_Web.receivedCount() - before, 2);
    // The site on the meridian where the strips meet comes in both replies.
    const QStringList sites = expected(ValleyBox);
    // A site exactly on -121.5 comes back from both strips, yet the list equals the unique ids, so
    // the merge must have dropped the second copy.
    QVERIFY(std::any_of(m_Sites.cbegin(), m_Sites.cend(), [&sites](const PortalSite& site) {
        return site.boxLongitude == -121.5 && sites.contains(site.id);
    }));
    QCOMPARE(SiteSearchViews::sortedIds(dialog->table_filteredSites), sites);
    QVERIFY(m_Prompts->messages.isEmpty());

    // Within the dialog's list the first reply of a site wins.
    NWQMCSite first = madeSite(QStringLiteral("SAME-1"));
    NWQMCSite later = first;
    later.m_SiteName = QStringLiteral("Later name");
    const int rows = dialog->table_filteredSites->rowCount();
    // m_AddSites returns the list's row count. SAME-1 is already listed, so its later copies are
    // ignored; OTHER-2, listed twice, adds one row: rows + 2.
    QCOMPARE(dialog->search()->m_AddSites({ first }), rows + 1);
    QCOMPARE(dialog->search()->m_AddSites({ later, madeSite(QStringLiteral("OTHER-2")), later }), rows + 2);
    dialog->addAllClicked();
    dialog->accept();
    // The stored site keeps the name of its first reply, not "Later name".
    QCOMPARE(data.m_Sites.value(QStringLiteral("SAME-1")).m_SiteName, first.m_SiteName);
    QCOMPARE(data.m_FiltrationOptions.m_FoundSites.size(), rows + 2);
}

void TestWQPSearch::boundedSearchFindsTheSameSites()
{
    // Every answer is held a while, so that the strips overlap as far as
    // the bound lets them: no more in flight, on either side, and the sites
    // that devweb holds for the box.
    ZNWQMCData data;
    auto dialog = open(data, m_Views.add(WideBox));
    QCOMPARE(WQPStationSearch::stripCount(WideBox.south, WideBox.west, WideBox.north, WideBox.east), 7);
    QVERIFY(m_Web.injectFault(QStringLiteral("/data/Station/search delay 7 200")));
    const SearchBoundWatch watch(m_Web, dialog->search()->findChild<QNetworkAccessManager*>());
    search(*dialog);
    QCOMPARE(watch.received(), 7);
    QCOMPARE(dialog->search()->stripsAnswered(), 7);
    // The peaks equal the bound: the held answers let it fill, and neither the running count nor
    // the open count exceeds it.
    QCOMPARE(watch.peakRunning(), RequestPool::MaxInFlight);
    QCOMPARE(watch.peakOpen(), RequestPool::MaxInFlight);
    const QStringList sites = expected(requestedBox(WideBox));
    // WideBox contains ValleyBox, so it yields at least as many sites.
    QVERIFY(sites.size() >= expected(ValleyBox).size());
    QCOMPARE(SiteSearchViews::sortedIds(dialog->table_filteredSites), sites);
    QVERIFY(m_Prompts->messages.isEmpty());
}

void TestWQPSearch::nothingSentAfterTheEnd_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("stop");
    QTest::newRow("Stop after the first replies") << "delay 18 300" << true;
    QTest::newRow("site cap after three replies") << "dense 18 20000" << false;
}

void TestWQPSearch::nothingSentAfterTheEnd()
{
    // Eighteen strips: the search ends early, and with it the sending.
    QFETCH(QString, fault);
    QFETCH(bool, stop);
    ZNWQMCData data;
    auto dialog = open(data, m_Views.add(WiderBox));
    QCOMPARE(WQPStationSearch::stripCount(WiderBox.south, WiderBox.west, WiderBox.north, WiderBox.east), 18);
    QVERIFY(m_Web.injectFault(QStringLiteral("/data/Station/search ") + fault));
    const SearchBoundWatch watch(m_Web, dialog->search()->findChild<QNetworkAccessManager*>());
    dialog->applyFiltersClicked();
    if (stop) {
        QTRY_VERIFY_WITH_TIMEOUT(dialog->search()->stripsAnswered() >= 1, 10000);
        // Stop is the progress window's only push button, so findChild reaches it.
        dialog->search()->progress()->findChild<QPushButton*>()->click();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->search()->isRunning(), 60000);
    const int answered = dialog->search()->stripsAnswered();
    QCOMPARE(dialog->search()->requestPool()->inFlight(), 0);
    // endedEarly returns an empty text when no request followed the end; otherwise it describes
    // the late requests.
    const QString early = watch.endedEarly(answered, 18);
    QVERIFY2(early.isEmpty(), qPrintable(early));
    QCOMPARE(dialog->search()->stripsAnswered(), answered);
    // Stop is silent; only the site cap raises its message.
    QCOMPARE(m_Prompts->texts(), stop ? QStringList()
                                      : QStringList { "The query resulted in more than 50000 sites. Only the first "
                                                      "50000 sites have been retrieved." });
    if (!stop)
        QCOMPARE(dialog->table_filteredSites->rowCount(), 50000);
}

void TestWQPSearch::wholeWorldAsksFirst_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("declined") << false;
    QTest::newRow("accepted, then stopped") << true;
}

void TestWQPSearch::wholeWorldAsksFirst()
{
    // About 245 000 strips: the user is told how many requests go out
    // before any does, and an accepted search keeps to the bound until
    // stopped.
    QFETCH(bool, accept);
    ZNWQMCData data;
    auto dialog = open(data, m_Views.add({ -85.0, -180.0, 85.0, 180.0 }));
    // The answer is queued before the click, because the question is asked inside
    // applyFiltersClicked, before any request is sent.
    m_Prompts->buttonAnswers.enqueue(accept ? QMessageBox::Yes : QMessageBox::No);
    QVERIFY(m_Web.injectFault(QStringLiteral("/data/Station/search delay 1000 100")));
    const SearchBoundWatch watch(m_Web, dialog->search()->findChild<QNetworkAccessManager*>());
    dialog->applyFiltersClicked();
    QCOMPARE(m_Prompts->messages.size(), 1);
    QCOMPARE(m_Prompts->messages.first().kind, XPromptHandler::MessageKind::Question);
    // The strip count is read from the question's text, where it follows the portal's name.
    const int strips
        = SearchBoundWatch::announcedRequests(m_Prompts->texts().first(), QStringLiteral("the Water Quality Portal"));
    // 170 x 360 degrees = 61,200 square degrees, and at four strips per square degree that makes
    // 244,800.
    QVERIFY2(strips >= 244800, qPrintable(m_Prompts->texts().first()));
    if (!accept) {
        QVERIFY(!dialog->search()->isRunning());
        // The wait gives a stray request time to reach devweb after the question was declined.
        QTest::qWait(300);
        QCOMPARE(watch.received(), 0);
        return;
    }
    // Twelve answers are enough for the bound to fill before Stop, so the peak comparisons below
    // mean something.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->search()->stripsAnswered() >= 12, 20000);
    QVERIFY(dialog->search()->isRunning());
    dialog->search()->progress()->findChild<QPushButton*>()->click();
    const int answered = dialog->search()->stripsAnswered();
    const QString early = watch.endedEarly(answered, strips);
    QVERIFY2(early.isEmpty(), qPrintable(early));
    QCOMPARE(watch.peakRunning(), RequestPool::MaxInFlight);
    QCOMPARE(watch.peakOpen(), RequestPool::MaxInFlight);
    QCOMPARE(dialog->search()->stripsAnswered(), answered);
}

void TestWQPSearch::siteCap()
{
    // Three strips: the first brings 49,990 sites, the second 20 of which
    // 10 fit, the third comes after the list is full and is dropped.
    ZNWQMCData data;
    auto dialog = open(data, m_Views.add({ 38.0, -122.0, 39.0, -121.3 }));
    QSignalSpy* replies = watchReplies(*dialog);
    // Each strip is picked out by its west edge. The box is 0.7 degrees wide in three strips of
    // about 0.2333 each, giving -122, -121.767 and -121.533 once rounded.
    const QString strip = portalQuery(QStringLiteral("%1,"));
    // The second strip has two faults, many sites and a hold, while the third is held longer, so
    // its answer would come only after the list is full.
    QVERIFY(m_Web.injectFault(strip.arg(QStringLiteral("-122")) + QStringLiteral(" dense 1 49990\n")
        + strip.arg(QStringLiteral("-121.767")) + QStringLiteral(" dense 1 20\n")
        + strip.arg(QStringLiteral("-121.767")) + QStringLiteral(" delay 1 4000\n")
        + strip.arg(QStringLiteral("-121.533")) + QStringLiteral(" delay 1 8000\n")));
    dialog->applyFiltersClicked();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->search()->isRunning(), 60000);
    QCOMPARE(dialog->table_filteredSites->rowCount(), 50000);
    QCOMPARE(dialog->textLabelFW->text(), QStringLiteral("Number of sites in this list: 50000"));
    QCOMPARE(m_Prompts->texts(), QStringList { "The query resulted in more than 50000 sites. Only the first 50000 "
                                               "sites have been retrieved." });
    // The third strip's request was aborted when the list filled.
    QCOMPARE(replies->count(), 3);
    QCOMPARE(dialog->table_filteredSites->rowCount(), 50000);
    QCOMPARE(m_Prompts->messages.size(), 1);
    // removeDuplicates returns how many ids it removed, so 0 means that no site is listed twice
    // under the cap.
    QCOMPARE(SiteSearchViews::sortedIds(dialog->table_filteredSites).removeDuplicates(), 0);
    QVERIFY(dialog->search()->progress()->isHidden());
}

void TestWQPSearch::failingReplies_data()
{
    QTest::addColumn<QString>("fault");
    // The network stack sends a request once more when its connection
    // closes without an answer.
    QTest::newRow("connection dropped") << "fail 3";
    QTest::newRow("HTTP 500") << "error";
    QTest::newRow("HTML page with status 200") << "html";
    QTest::newRow("bare table, no archive") << "nozip";
    QTest::newRow("archive cut short") << "malformed";
}

void TestWQPSearch::failingReplies()
{
    // The failing strip adds nothing and counts as answered; the other
    // strip's sites are listed and the search completes without a message.
    QFETCH(QString, fault);
    ZNWQMCData data;
    auto dialog = open(data, m_Views.add(ValleyBox));
    // The fault matches only the strip with west edge -122; the strip from -121.5 is answered
    // normally.
    QVERIFY(m_Web.injectFault(portalQuery(QStringLiteral("-122,")) + QLatin1Char(' ') + fault));
    search(*dialog);
    // The failed strip still counts as answered, so the search can end.
    QCOMPARE(dialog->search()->stripsAnswered(), 2);
    QVERIFY(m_Prompts->messages.isEmpty());
    // Only the sites of the eastern strip, from -121.5 to -121.0, are expected.
    const QStringList east = expected({ ValleyBox.south, -121.5, ValleyBox.north, ValleyBox.east });
    QCOMPARE(SiteSearchViews::sortedIds(dialog->table_filteredSites), east);
}

void TestWQPSearch::lateRepliesDropped_data()
{
    QTest::addColumn<bool>("stopFirst");
    QTest::newRow("Stop, then a new search") << true;
    QTest::newRow("a new search while the first runs") << false;
}

void TestWQPSearch::lateRepliesDropped()
{
    // The first search's reply arrives while the second waits for its own:
    // it adds nothing and does not end the new search.
    QFETCH(bool, stopFirst);
    ZNWQMCData data;
    // The east view is added first, so it sits at combo index 2 and the west view at 3, which
    // open() selects.
    const QString east = m_Views.add(EastBox);
    auto dialog = open(data, m_Views.add(WestBox));
    QSignalSpy* replies = watchReplies(*dialog);
    const int before = m_Web.receivedCount();
    QVERIFY(m_Web.injectFault(QStringLiteral("/data/Station/search delay 1 800")));
    dialog->applyFiltersClicked();
    // The first search's request must have reached devweb before it is stopped or replaced.
    QTRY_COMPARE(m_Web.receivedCount(), before + 1);
    if (stopFirst) {
        QPushButton* stop = dialog->search()->progress()->findChild<QPushButton*>();
        QVERIFY(stop);
        QCOMPARE(stop->text(), QStringLiteral("Stop"));
        stop->click();
        QCOMPARE(replies->count(), 1);      // aborted and released at once
        QVERIFY(!dialog->search()->isRunning());
        QVERIFY(dialog->search()->progress()->isHidden());
    }
    QVERIFY(m_Web.injectFault(QStringLiteral("/data/Station/search delay 1 2500")));
    dialog->comboArea->setCurrentIndex(2);      // the east view, added first
    const QStringList eastSites = expected(EastBox);
    QVERIFY(!eastSites.isEmpty());
    QVERIFY(!expected(WestBox).isEmpty());
    dialog->applyFiltersClicked();
    // One finished reply with an empty list: whatever finished belonged to the first search and
    // added no rows.
    QTRY_COMPARE_WITH_TIMEOUT(replies->count(), 1, 10000);
    QCOMPARE(dialog->table_filteredSites->rowCount(), 0);
    QVERIFY(dialog->search()->isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->search()->isRunning(), 10000);
    QCOMPARE(SiteSearchViews::sortedIds(dialog->table_filteredSites), eastSites);
    // Only the new search's single strip is counted; the first search's late reply is not.
    QCOMPARE(dialog->search()->stripsAnswered(), 1);
}

void TestWQPSearch::areaOffStopsTheSearch()
{
    // With the area off Apply Filters only empties the list: nothing sent,
    // the stored found sites kept.
    ZNWQMCData data;
    NWQMCSite stored = madeSite(QStringLiteral("STORED-1"));
    data.m_FiltrationOptions.m_FoundSites.insert(stored.m_SiteID, stored);
    auto dialog = open(data, m_Views.add(WestBox));
    // The stored site is put in the list as well, so the check shows that Apply with the area off
    // empties the list.
    dialog->search()->m_AddSites({ stored });
    dialog->cbArea->setChecked(false);
    const int before = m_Web.receivedCount();
    dialog->applyFiltersClicked();
    QCoreApplication::processEvents();
    QCOMPARE(m_Web.receivedCount(), before);
    QCOMPARE(dialog->table_filteredSites->rowCount(), 0);
    dialog->accept();
    // Accept keeps the stored found sites and writes the area as off.
    QCOMPARE(data.m_FiltrationOptions.m_FoundSites.keys(), QStringList { "STORED-1" });
    QVERIFY(!data.m_FiltrationOptions.m_AreaActive);

    // Turning the area off stops a running search: its reply adds nothing.
    dialog = open(data, m_Views.add(WestBox));
    QSignalSpy* replies = watchReplies(*dialog);
    QVERIFY(m_Web.injectFault(QStringLiteral("/data/Station/search delay 1 500")));
    dialog->applyFiltersClicked();
    QVERIFY(dialog->search()->isRunning());
    dialog->cbArea->setChecked(false);
    dialog->applyFiltersClicked();
    QVERIFY(!dialog->search()->isRunning());
    // The request still gets its reply, but the stopped search adds nothing from it.
    QTRY_COMPARE_WITH_TIMEOUT(replies->count(), 1, 10000);
    QCOMPARE(dialog->table_filteredSites->rowCount(), 0);
    QCOMPARE(dialog->textLabelFW->text(), QStringLiteral("Number of sites in this list: 0"));
    QVERIFY(dialog->search()->progress()->isHidden());
}

void TestWQPSearch::plainHttpElsewhereRefused()
{
    // The endpoint is restored straight after the click and before any check, so later tests keep
    // talking to devweb.
    const WebServiceEndpoint devweb = NWQMCPortal::settings();
    NWQMCPortal::setSettings(PortalEndpoint::at(QStringLiteral("http"), QStringLiteral("192.0.2.10:8080")));
    ZNWQMCData data;
    auto dialog = open(data, m_Views.add(WestBox));
    QSignalSpy* replies = watchReplies(*dialog);
    dialog->applyFiltersClicked();
    NWQMCPortal::setSettings(devweb);
    // The refusal comes before any request: no reply and no request sent.
    QVERIFY(!dialog->search()->isRunning());
    QCOMPARE(m_Prompts->texts(), QStringList { "The Water Quality Portal's address http://192.0.2.10:8080 is not "
                                               "allowed: plain http goes only to this computer." });
    QCoreApplication::processEvents();
    QCOMPARE(replies->count(), 0);
    QCOMPARE(dialog->search()->requestsSent(), 0);
}

void TestWQPSearch::storedArea_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<int>("index");
    QTest::newRow("current view") << "Current View" << 0;
    QTest::newRow("project area") << "Project Area" << 1;
    QTest::newRow("second saved view") << "view 2" << 3;
    QTest::newRow("deleted view") << "{deleted}" << 0;
}

void TestWQPSearch::storedArea()
{
    QFETCH(QString, area);
    QFETCH(int, index);
    m_Views.add(WestBox);
    const QString second = m_Views.add(EastBox);
    ZNWQMCData data;
    // "view 2" stands for the second view's key. "{deleted}" is a key of no view, which falls back
    // to index 0.
    data.m_FiltrationOptions.m_Area = area == QLatin1String("view 2") ? second : area;
    data.m_FiltrationOptions.m_AreaActive = false;
    NWQMCDialog dialog(&data);
    // The combo holds Current View, Project Area and the two saved views, so 4 entries; the last
    // is titled with the view count.
    QCOMPARE(dialog.comboArea->count(), 4);
    QCOMPARE(dialog.comboArea->itemText(3), QStringLiteral("View %1").arg(m_Views.count()));
    dialog.initialize();
    QCOMPARE(dialog.comboArea->currentIndex(), index);
    dialog.accept();
    // Accept writes back the chosen entry: the key of a saved view, or the fixed text. A deleted
    // view is written as Current View.
    const QString written = index == 3 ? second : QString::fromLatin1(index == 1 ? "Project Area" : "Current View");
    QCOMPARE(data.m_FiltrationOptions.m_Area, written);
}

void TestWQPSearch::movingSites()
{
    // Three sites listed, ten found of which two are listed already: Add
    // All leaves eleven rows.
    ZNWQMCData data;
    // S-1 and S-2 are listed already among the ten found, so Add All adds eight to the three: 11
    // rows.
    for (int i : { 1, 2, 90 }) {
        NWQMCSite site = madeSite(QStringLiteral("S-%1").arg(i));
        data.m_Sites.insert(site.m_SiteID, site);
    }
    auto dialog = open(data, QStringLiteral("Current View"));
    dialog->cbArea->setChecked(false);
    QTableWidget* filtered = dialog->table_filteredSites;
    QTableWidget* displayed = dialog->table_displayedSites;
    QCOMPARE(displayed->rowCount(), 3);
    QCOMPARE(dialog->textLabelWD->text(), QStringLiteral("Number of sites in this list: 3"));
    QList<NWQMCSite> found;
    for (int i = 1; i <= 10; ++i)
        found << madeSite(QStringLiteral("S-%1").arg(i));
    QCOMPARE(dialog->search()->m_AddSites(found), 10);

    // Add stays disabled until a found row is selected.
    QVERIFY(!dialog->pbAdd->isEnabled());
    filtered->sortItems(0);
    filtered->selectRow(0);     // S-1, listed already
    QVERIFY(dialog->pbAdd->isEnabled());
    // Adding S-1, which is already listed, changes nothing but clears the selection.
    dialog->addClicked();
    QCOMPARE(displayed->rowCount(), 3);
    QVERIFY(filtered->selectedItems().isEmpty());
    dialog->addAllClicked();
    QCOMPARE(displayed->rowCount(), 11);
    QCOMPARE(dialog->textLabelWD->text(), QStringLiteral("Number of sites in this list: 11"));
    // A second Add All finds every site listed already.
    dialog->addAllClicked();
    QCOMPARE(displayed->rowCount(), 11);

    displayed->sortItems(0);
    // The id is taken after sorting, so the same row is both named and removed.
    const QString removed = displayed->item(1, 0)->text();
    displayed->selectRow(1);
    QVERIFY(dialog->pbRemove->isEnabled());
    dialog->removeClicked();
    QCOMPARE(displayed->rowCount(), 10);
    QVERIFY(!SiteSearchViews::sortedIds(displayed).contains(removed));
    QVERIFY(!dialog->pbRemove->isEnabled());
    QCOMPARE(dialog->textLabelWD->text(), QStringLiteral("Number of sites in this list: 10"));
    dialog->accept();
    QCOMPARE(data.m_Sites.size(), 10);
    QVERIFY(!data.m_Sites.contains(removed));

    auto again = open(data, QStringLiteral("Current View"));
    again->removeAllClicked();
    QCOMPARE(again->table_displayedSites->rowCount(), 0);
    again->accept();
    QVERIFY(data.m_Sites.isEmpty());
    // Removing every site also empties the site types present.
    QVERIFY(data.m_SiteTypesPresent.isEmpty());
}

void TestWQPSearch::acceptColoursAndPositions()
{
    ZNWQMCData data;
    auto dialog = open(data, QStringLiteral("Current View"));
    dialog->cbArea->setChecked(false);
    QList<NWQMCSite> found;
    for (int i = 0; i < 18; ++i) {
        // Zero-padded ids make the sort order follow the numbers; latitudes run from 38.50 to
        // 38.67.
        NWQMCSite site = madeSite(QStringLiteral("C-%1").arg(i, 2, 10, QLatin1Char('0')), 38.5 + i * 0.01);
        site.m_SiteType = i % 2 ? QStringLiteral("Stream") : QStringLiteral("Well");
        found << site;
    }
    // A site whose position cannot be converted is left out.
    found << madeSite(QStringLiteral("C-99"), 95.0);
    dialog->search()->m_AddSites(found);
    dialog->addAllClicked();
    dialog->table_displayedSites->sortItems(0);
    dialog->accept();

    QCOMPARE(data.m_Sites.size(), 18);
    QVERIFY(!data.m_Sites.contains(QStringLiteral("C-99")));
    const NWQMCSite& first = data.m_Sites.value(QStringLiteral("C-00"));
    // Colours follow the rows of the sorted table: C-00 is blue, C-01 black and C-02 red, and C-16
    // is blue again, so the cycle is 16 colours long.
    QCOMPARE(first.m_Color, QColor(Qt::blue));
    QCOMPARE(first.m_AssignedColor, QColor(Qt::blue));
    QCOMPARE(data.m_Sites.value(QStringLiteral("C-01")).m_Color, QColor(Qt::black));
    QCOMPARE(data.m_Sites.value(QStringLiteral("C-02")).m_Color, QColor(Qt::red));
    QCOMPARE(data.m_Sites.value(QStringLiteral("C-15")).m_Color, QColor(Qt::darkGray));
    QCOMPARE(data.m_Sites.value(QStringLiteral("C-16")).m_AssignedColor, QColor(Qt::blue));
    QCOMPARE(data.m_Sites.value(QStringLiteral("C-17")).m_Color, QColor(Qt::black));

    const QString wge = QStringLiteral("WGE");
    double x = 0.0, y = 0.0;
    XUtility::geodeticToMercator(38.5, -121.6, wge, &x, &y, wge);
    // The position is the site's latitude and longitude through the same conversion, with height
    // 0.
    QCOMPARE(first.m_X, x);
    QCOMPARE(first.m_Y, y);
    QCOMPARE(first.m_Position[0], x);
    QCOMPARE(first.m_Position[1], y);
    QCOMPARE(first.m_Position[2], 0.0);
    const QList<int> types { ZNWQMCData::siteTypeIndex(QStringLiteral("Well")),
        ZNWQMCData::siteTypeIndex(QStringLiteral("Stream")) };
    QVERIFY(types.at(0) != types.at(1));
    // Each type appears once: Well, from C-00, then Stream.
    QCOMPARE(data.m_SiteTypesPresent, types);

    // The found sites keep all 19, C-99 included; only the listed sites drop it.
    QCOMPARE(data.m_FiltrationOptions.m_FoundSites.size(), 19);
    // Accept saves the dialog's geometry and the three spv keys under the version group.
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(XDialogSettings::versionGroup(QStringLiteral("NWQMCDialogGeometry")));
    for (const char* key : { "x", "y", "width", "height", "spv0", "spv1", "spv2" })
        QVERIFY2(settings.contains(QLatin1String(key)), key);
}

void TestWQPSearch::reEditKeepsSites()
{
    ZNWQMCData data;
    for (int i = 0; i < 3; ++i) {
        NWQMCSite site = madeSite(QStringLiteral("K-%1").arg(i));
        // Existing sites carry their own colour, symbol and flags, which accept must keep.
        site.m_Color = site.m_AssignedColor = QColor(10, 20, 30 + i);
        site.m_SymbolID = 7;
        site.m_Selected = i == 1;
        site.m_Displayed = true;
        site.m_PlotOn = 0;
        data.m_Sites.insert(site.m_SiteID, site);
    }
    auto dialog = open(data, QStringLiteral("Current View"));
    dialog->cbArea->setChecked(false);
    dialog->search()->m_AddSites({ madeSite(QStringLiteral("A-new")) });
    dialog->addAllClicked();
    dialog->table_displayedSites->sortItems(0);
    dialog->accept();

    QCOMPARE(data.m_Sites.size(), 4);
    // The new site is first in the table: counter 0.
    QCOMPARE(data.m_Sites.value(QStringLiteral("A-new")).m_Color, QColor(Qt::blue));
    for (int i = 0; i < 3; ++i) {
        const NWQMCSite site = data.m_Sites.value(QStringLiteral("K-%1").arg(i));
        QCOMPARE(site.m_Color, QColor(10, 20, 30 + i));
        QCOMPARE(site.m_AssignedColor, QColor(10, 20, 30 + i));
        QCOMPARE(site.m_SymbolID, 7);
        QCOMPARE(site.m_Selected, i == 1);
        QVERIFY(site.m_Displayed);
        QCOMPARE(site.m_PlotOn, 0);
    }
}

void TestWQPSearch::clearFiltersWithAutoApplyOff()
{
    ZNWQMCData data;
    NWQMCFiltrationOptions& options = data.m_FiltrationOptions;
    // The provider page is active without any selection, so clearing must turn off a page with an
    // empty list too.
    options.m_CharacteristicNameActive = options.m_SiteTypeActive = options.m_ProviderActive = true;
    options.m_CharacteristicNames = QStringList { "pH" };
    options.m_SiteTypes = QStringList { "Well" };
    auto dialog = open(data, m_Views.add(WestBox));
    dialog->cbArea->setChecked(false);
    QCOMPARE(dialog->lbAnalyteName->selectedItems().size(), 1);
    QCOMPARE(dialog->lbSiteType->selectedItems().size(), 1);
    dialog->search()->m_AddSites({ madeSite(QStringLiteral("OLD-1")) });
    const int before = m_Web.receivedCount();
    // The area is moved off index 0 first, so the reset to index 0 shows.
    dialog->comboArea->setCurrentIndex(2);

    dialog->clearFiltersClicked();
    QVERIFY(!dialog->cbAutoApplyFilters->isChecked());
    for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
        if (box != dialog->cbAutoApplyFilters)
            QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
    }
    QCOMPARE(dialog->comboArea->currentIndex(), 0);
    for (QListWidget* list : dialog->findChildren<QListWidget*>())
        QVERIFY2(list->selectedItems().isEmpty(), qPrintable(list->objectName()));
    QCOMPARE(dialog->table_filteredSites->rowCount(), 0);
    // With Auto Apply off, clearing must not leave the filter timer running; the timer, devweb's
    // count and requestsSent all show that no search ran.
    QTRY_VERIFY(!dialog->filterTimer()->isActive());
    QCOMPARE(m_Web.receivedCount(), before);
    QVERIFY(m_Prompts->messages.isEmpty());
    QCOMPARE(dialog->search()->requestsSent(), 0);
}

void TestWQPSearch::autoApplyWaitsForTheSelections()
{
    // Several selections in a row with Auto Apply Filters on cost one search.
    ZNWQMCData data;
    data.m_FiltrationOptions.m_SiteTypeActive = true;
    auto dialog = open(data, m_Views.add({ 38.5, -121.6, 38.6, -121.5 }));
    search(*dialog);
    const int before = m_Web.receivedCount();
    // Signals are blocked so that checking Auto Apply itself starts no search; only the two
    // selections may.
    dialog->cbAutoApplyFilters->blockSignals(true);
    dialog->cbAutoApplyFilters->setChecked(true);
    dialog->cbAutoApplyFilters->blockSignals(false);
    dialog->lbSiteType->findItems(QStringLiteral("Well"), Qt::MatchExactly).first()->setSelected(true);
    dialog->lbSiteType->findItems(QStringLiteral("Stream"), Qt::MatchExactly).first()->setSelected(true);
    QVERIFY(dialog->filterTimer()->isActive());
    // Each selection restarts the 300 ms timer, so the two selections become one request.
    QCOMPARE(dialog->filterTimer()->interval(), 300);
    QCOMPARE(m_Web.receivedCount(), before);
    QTRY_COMPARE_WITH_TIMEOUT(m_Web.receivedCount(), before + 1, 10000);
    QTRY_VERIFY(!dialog->search()->isRunning());
    // The site types go out in selection order, joined by ';'.
    QCOMPARE(m_Web.requestCount(portalQuery(QStringLiteral("-121.6,38.5,-121.5,38.6&siteType=Well;Stream"))), 1);

    // A list of an inactive page starts no search.
    dialog->lbAnalyteName->item(0)->setSelected(true);
    QVERIFY(!dialog->filterTimer()->isActive());
}

void TestWQPSearch::cancelWritesNothing()
{
    ZNWQMCData data;
    NWQMCSite kept = madeSite(QStringLiteral("KEPT-1"));
    data.m_Sites.insert(kept.m_SiteID, kept);
    auto dialog = open(data, m_Views.add(ValleyBox));
    search(*dialog);
    QVERIFY(dialog->table_filteredSites->rowCount() > 2);
    dialog->addAllClicked();
    dialog->cbSiteType->setChecked(true);
    dialog->cbAutoApplyFilters->blockSignals(true);
    dialog->cbAutoApplyFilters->setChecked(true);

    // The screenshot is taken only when it is wanted, and before reject(), so it shows the changed
    // state.
    if (screenshotsWanted()) {
        dialog->setWindowTitle(QStringLiteral("Water Quality Portal Sites"));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        dialog->table_filteredSites->selectRow(2);
        saveScreenshot(dialog, QStringLiteral("wqp-site-dialog.png"));
    }
    dialog->reject();
    // Reject undoes everything done since open(): the listed sites, the found sites, the active
    // page, Auto Apply and the site types present are all as before.
    QCOMPARE(data.m_Sites.keys(), QStringList { "KEPT-1" });
    QVERIFY(data.m_FiltrationOptions.m_FoundSites.isEmpty());
    QVERIFY(!data.m_FiltrationOptions.m_SiteTypeActive);
    QCOMPARE(data.m_FiltrationOptions.m_AutoApply, 0);
    QVERIFY(data.m_SiteTypesPresent.isEmpty());
}

QTEST_MAIN(TestWQPSearch)
#include "tst_wqpsearch.moc"
