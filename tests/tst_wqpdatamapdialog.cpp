// The Water Quality Portal data map's creation dialog against devweb and
// the demo data service: the form as initialised, OK's strips and their
// request texts with the one characteristic filter, the area choices (saved
// view with its outline, project area, a deleted or empty view), Stop with
// late replies, the site cap, and where the dialog keeps its place.
#include "layers/wqp/NWQMCLookup.h"
#include "layers/wqp/WQPStationSearch.h"
#include "layers/wqp/WQP_DMDialog.h"
#include "layers/wqp/ZWQP_DM.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "charts/SiteSelectionArea.h"
#include "charts/ZViewData.h"
#include "framework/XDialogSettings.h"
#include "framework/XFolder.h"
#include "service/DBProject.h"
#include "service/TableFetch.h"
#include "service/ZTimePeriod.h"
#include "support/PortalTestService.h"
#include "support/ProgressWindow.h"
#include "support/PromptRecorder.h"
#include "support/SavedViewBox.h"

#include <QNetworkReply>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

namespace {

// Builds the request path that the tests expect for one strip's station search. The box text is
// passed in as the dialog is expected to format it, and an empty analyte still leaves a trailing
// characteristicName= with no value.
QString stationTarget(const QString& box, const QString& analyte)
{
    return QStringLiteral("/data/Station/search?zip=yes&mimeType=tsv&bBox=%1&characteristicName=%2").arg(box, analyte);
}

// Returns the sites' identifiers in sorted order, so two searches can be compared as lists no
// matter what order their strips came back in.
QStringList siteIds(const QList<NWQMCSite>& sites)
{
    QStringList ids;
    for (const NWQMCSite& site : sites)
        ids << site.m_SiteID;
    ids.sort();
    return ids;
}

} // namespace

class TestWQPDataMapDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void spanOfTheCurrentPeriod();
    void initializeFillsTheForm();
    void stripsAndRequests_data();
    void stripsAndRequests();
    void emptyAnalyteStillSent();
    void savedViewOutline();
    void projectArea();
    void areaFailureKeepsTheDialogOpen();
    void emptyAreaFindsNothing();
    void declinedWorldSearchKeepsTheDialogOpen();
    void stopKeepsTheDialogOpen();
    void dialogButtonsDuringTheSearch_data();
    void dialogButtonsDuringTheSearch();
    void siteCap();
    void cancelStoresNoPlace();

private:
    // A dialog on a new data map over the area entry with the analyte.
    std::unique_ptr<WQP_DMDialog> open(const QString& area, const QString& analyte = QStringLiteral("Nitrate"));
    // The sites that a completed search over the area finds.
    QStringList found(const QString& area, const QString& analyte = QStringLiteral("Nitrate"));

    // Runs devweb with the demo data and the application data that the dialog reads. It is started
    // once, for the whole test case, in initTestCase.
    PortalTestService m_Portal;
    DevWeb& m_Web = m_Portal.web;
    // Made new for each test in init and dropped in cleanup, so its messages and queued button
    // answers belong to one test only.
    std::unique_ptr<PromptRecorder> m_Prompts;
    // Replaced on each call to open, which destroys the data map that an earlier dialog in the
    // same test pointed at.
    std::unique_ptr<ZWQP_DM> m_Data;
    QTreeWidget m_Tree;
    // Saved views are added under this folder. Each test starts with it empty, because cleanup
    // deletes every child.
    XFolder* m_Views = nullptr;
    int m_ViewCount = 0;
};

void TestWQPDataMapDialog::initTestCase()
{
    // Set before anything reads it; the dialog settings group used below is keyed by version
    // through XDialogSettings::versionGroup.
    QCoreApplication::setApplicationVersion(QStringLiteral("4.1.12"));
    QString error;
    QVERIFY2(m_Portal.start(&error), qPrintable(error));
    // The folder hangs under a tree the test owns and is given to the application as its view
    // folder, so the dialog's area list picks up the saved views the tests add.
    m_Views = new XFolder(&m_Tree, QStringLiteral("Views"));
    m_Portal.service.app->m_ViewFolder = m_Views;
}

void TestWQPDataMapDialog::init()
{
    m_Prompts = std::make_unique<PromptRecorder>();
    // Clears any fault that an earlier test left on devweb. Then the stored dialog place is
    // removed, so no test sees a place that another one saved; cancelStoresNoPlace depends on
    // this.
    QVERIFY(m_Web.injectFault(QStringLiteral("clear")));
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.remove(XDialogSettings::versionGroup(QStringLiteral("DataMappingDialogGeometry")));
}

void TestWQPDataMapDialog::cleanup()
{
    m_Prompts.reset();
    // Deletes every saved view, so the next test's area list holds only the views it adds,
    // starting at combo index 2.
    while (m_Views->childCount() > 0)
        delete m_Views->takeChild(0);
}

std::unique_ptr<WQP_DMDialog> TestWQPDataMapDialog::open(const QString& area, const QString& analyte)
{
    m_Data = std::make_unique<ZWQP_DM>();
    auto dialog = std::make_unique<WQP_DMDialog>();
    dialog->m_Data = m_Data.get();
    dialog->initialize();
    // An area name that is not in the list gives -1, which qMax turns into index 0, the current
    // view.
    dialog->cbArea->setCurrentIndex(qMax(0, dialog->m_ViewDataNames.indexOf(area)));
    // If the analyte is not in the lookup, findText gives -1 and the combo is left with no current
    // item.
    dialog->cbAnalyte->setCurrentIndex(dialog->cbAnalyte->findText(analyte));
    return dialog;
}

QStringList TestWQPDataMapDialog::found(const QString& area, const QString& analyte)
{
    auto dialog = open(area, analyte);
    // The search is started directly, not through accept, so the analyte is put on the data map by
    // hand before DownloadSiteList runs.
    m_Data->m_Analyte = analyte;
    // A failed search gives a one-entry marker list. Comparing it against a real site list then
    // fails visibly and is not mistaken for an empty result.
    if (!dialog->DownloadSiteList())
        return { QStringLiteral("search failed") };
    return siteIds(dialog->m_Sites);
}

void TestWQPDataMapDialog::spanOfTheCurrentPeriod()
{
    GAppData* app = m_Portal.service.app.get();
    QVERIFY(app->m_DBTimePeriod.m_TimePeriods.size() >= 2);
    const ZTimePeriod* period = app->m_DBTimePeriod.m_TimePeriods.at(1);
    const int current = app->m_TimePeriodID;
    // The data map reads the application's current period when it is built. The period at index 1
    // is made current for the construction only.
    app->m_TimePeriodID = period->m_TimePeriodID;
    ZWQP_DM map;
    // The old period is restored before the comparisons, because a failing QCOMPARE returns at
    // once and would otherwise leave the wrong period for later tests.
    app->m_TimePeriodID = current;
    QCOMPARE(map.m_StartDateTime, period->m_StartDateTime);
    QCOMPARE(map.m_EndDateTime, period->m_EndDateTime);
}

void TestWQPDataMapDialog::initializeFillsTheForm()
{
    const QString view = addSavedViewBox(m_Views, QStringLiteral("{form}"), 38.5, -122.0, 39.0, -121.5);
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(XDialogSettings::versionGroup(QStringLiteral("DataMappingDialogGeometry")));
    // A place is stored under the dialog's settings group before the dialog exists. sync writes it
    // to the file, so the dialog's own QSettings reads it.
    const QRect stored(140, 120, 520, 330);
    settings.setValue("x", stored.x());
    settings.setValue("y", stored.y());
    settings.setValue("width", stored.width());
    settings.setValue("height", stored.height());
    settings.sync();

    ZWQP_DM data;
    data.m_StartDateTime = QDateTime(QDate(2011, 4, 5), QTime(6, 30));
    data.m_EndDateTime = QDateTime(QDate(2016, 7, 8), QTime(18, 0));
    WQP_DMDialog dialog;
    dialog.m_Data = &data;
    // The window title is checked before initialize, so it must already be set when the dialog is
    // constructed.
    QCOMPARE(dialog.windowTitle(), QStringLiteral("NWQMC Scatter Map"));
    dialog.initialize();
    QStringList analytes;
    for (int i = 0; i < dialog.cbAnalyte->count(); ++i)
        analytes << dialog.cbAnalyte->itemText(i);
    QCOMPARE(analytes, m_Portal.service.app->m_NWQMCLookup->m_CharacteristicNames);
    // The expected layout is two fixed entries, then one per saved view. m_ViewDataNames keeps the
    // view's key in parallel with the combo's display text.
    QCOMPARE(dialog.cbArea->count(), 3);
    QCOMPARE(dialog.cbArea->itemText(0), QStringLiteral("Current View"));
    QCOMPARE(dialog.cbArea->itemText(1), QStringLiteral("Project Area"));
    QCOMPARE(dialog.cbArea->itemText(2), QStringLiteral("View {form}"));
    QCOMPARE(dialog.m_ViewDataNames, QStringList({ "Current View", "Project Area", view }));
    QCOMPARE(dialog.deStartDate->date(), QDate(2011, 4, 5));
    QCOMPARE(dialog.deEndDate->date(), QDate(2016, 7, 8));
    // Only the size is compared here; the stored x and y are not checked.
    QCOMPARE(dialog.size(), stored.size());
    QCOMPARE(dialog.search()->m_MaxSites, 50000);
}

void TestWQPDataMapDialog::stripsAndRequests_data()
{
    QTest::addColumn<double>("south");
    QTest::addColumn<double>("west");
    QTest::addColumn<double>("north");
    QTest::addColumn<double>("east");
    QTest::addColumn<int>("strips");
    QTest::addColumn<QString>("firstBox");
    // Just under a degree, so that no rounding of the view's corners adds a
    // strip: four strips a quarter degree wide.
    QTest::newRow("1 x 1 degree: 4 strips") << 38.5 << -122.0 << 39.49999 << -121.00001 << 4
                                            << "-122,38.5,-121.75,39.5";
    QTest::newRow("0.3 x 0.3 degrees: 1 strip") << 38.5 << -122.0 << 38.8 << -121.7 << 1 << "-122,38.5,-121.7,38.8";
    // -117.12345678 has more than six significant digits and is written as -117.123, and 34.0 is
    // written as 34.
    QTest::newRow("six significant digits") << 34.0 << -117.12345678 << 34.1 << -117.0 << 1 << "-117.123,34,-117,34.1";
}

void TestWQPDataMapDialog::stripsAndRequests()
{
    QFETCH(double, south);
    QFETCH(double, west);
    QFETCH(double, north);
    QFETCH(double, east);
    QFETCH(int, strips);
    QFETCH(QString, firstBox);
    const QString view = addSavedViewBox(m_Views, QStringLiteral("{strips}"), south, west, north, east);
    auto dialog = open(view);
    dialog->deStartDate->setDate(QDate(2012, 2, 3));
    dialog->deEndDate->setDate(QDate(2014, 5, 6));
    // Only the date edits are changed, so the start time is recorded to check that accept keeps it
    // and replaces only the date.
    const QTime startTime = m_Data->m_StartDateTime.time();
    QSignalSpy closed(dialog.get(), &WQP_DMDialog::closed);
    // Counts are taken as differences from their earlier values, because devweb's counters run for
    // the whole test case.
    const int before = m_Web.receivedCount();
    const int firstBefore = m_Web.requestCount(stationTarget(firstBox, QStringLiteral("Nitrate")));
    dialog->accept();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(closed.count(), 1);
    QVERIFY(m_Prompts->messages.isEmpty());
    QCOMPARE(m_Web.receivedCount() - before, strips);
    QCOMPARE(dialog->search()->requestsSent(), strips);
    QCOMPARE(m_Web.requestCount(stationTarget(firstBox, QStringLiteral("Nitrate"))), firstBefore + 1);
    // The search's window stays closed: no timer of its own shows it later.
    QVERIFY(dialog->search()->progress()->isHidden());
    QVERIFY(!progressShowPending(dialog->search()->progress()));

    QCOMPARE(m_Data->m_Analyte, QStringLiteral("Nitrate"));
    // Index 2 is the first saved view: the list holds Current View, Project Area, then the views.
    // m_AreaRect is laid out as west, east, south, north.
    QCOMPARE(m_Data->m_AreaChoice, 2);
    QVERIFY(qAbs(m_Data->m_AreaRect[0] - west) < 1e-9);
    QVERIFY(qAbs(m_Data->m_AreaRect[1] - east) < 1e-9);
    QVERIFY(qAbs(m_Data->m_AreaRect[2] - south) < 1e-9);
    QVERIFY(qAbs(m_Data->m_AreaRect[3] - north) < 1e-9);
    QCOMPARE(m_Data->m_StartDateTime.date(), QDate(2012, 2, 3));
    QCOMPARE(m_Data->m_StartDateTime.time(), startTime);
    QCOMPARE(m_Data->m_EndDateTime.date(), QDate(2014, 5, 6));
    // A plain box view gives a four-point outline; the project area, in projectArea, gives none.
    QCOMPARE(m_Data->m_AreaPolygon.m_Points.size(), 4);
    for (const NWQMCSite& site : dialog->m_Sites) {
        QVERIFY(site.m_Latitude >= south && site.m_Latitude <= north);
        QVERIFY(site.m_Longitude != 0.0 && !site.m_SiteID.isEmpty());
    }
}

void TestWQPDataMapDialog::emptyAnalyteStillSent()
{
    const QString view = addSavedViewBox(m_Views, QStringLiteral("{empty}"), 38.5, -121.6, 38.6, -121.5);
    auto dialog = open(view);
    // With the combo emptied there is no current text. The test expects the search to go out
    // anyway, with an empty characteristic name.
    dialog->cbAnalyte->clear();
    const QString target = stationTarget(QStringLiteral("-121.6,38.5,-121.5,38.6"), QString());
    const int before = m_Web.requestCount(target);
    dialog->accept();
    QCOMPARE(m_Web.requestCount(target), before + 1);
    QCOMPARE(m_Data->m_Analyte, QString());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
}

void TestWQPDataMapDialog::savedViewOutline()
{
    // The south-western half of the box: sites inside the box but beyond
    // the diagonal are left out.
    const QString box = addSavedViewBox(m_Views, QStringLiteral("{box}"), 38.3, -122.2, 39.6, -121.2);
    // The same box without an outline is searched first, as the reference set that the outlined
    // search must be a strict, non-empty subset of.
    const QStringList inBox = found(box);
    const QString half = addSavedViewBox(m_Views, QStringLiteral("{half}"), 38.3, -122.2, 39.6, -121.2,
        { { 38.3, -122.2 }, { 39.6, -122.2 }, { 38.3, -121.2 } });
    auto dialog = open(half);
    dialog->accept();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // Index 3, because {box} took index 2 when it was added first in this test.
    const ZViewData* view = SiteSelectionArea::savedView(dialog->m_ViewDataNames, 3);
    QVERIFY(view);
    QCOMPARE(m_Data->m_AreaPolygon.m_Points.size(), 3);
    // The data map's outline is expected to be copied from the saved view, checked here on the
    // second point's y.
    QCOMPARE(m_Data->m_AreaPolygon.m_Points.at(1).y, view->m_Polygon.m_Points.at(1).y);
    const QStringList inside = siteIds(dialog->m_Sites);
    QVERIFY(!inside.isEmpty());
    QVERIFY(inside.size() < inBox.size());
    for (const NWQMCSite& site : dialog->m_Sites) {
        QVERIFY(inBox.contains(site.m_SiteID));
        QVERIFY(SiteSelectionArea::inFootprint(view, site.m_Longitude, site.m_Latitude));
    }
}

void TestWQPDataMapDialog::projectArea()
{
    const ZProject* project = m_Portal.service.app->m_DBProject.getProject(TableFetch::currentProjectID());
    QVERIFY(project);
    const QString wge = QStringLiteral("WGE");
    double south = 0.0, west = 0.0, north = 0.0, east = 0.0;
    // The project's Mercator corners are turned into the expected geodetic bounds. The minimum
    // corner gives south and west, and the maximum gives north and east, in the same form the
    // dialog is expected to use, which is why the comparisons below are exact.
    XUtility::mercatorToGeodetic(project->m_XMin, project->m_YMin, wge, &south, &west, wge);
    XUtility::mercatorToGeodetic(project->m_XMax, project->m_YMax, wge, &north, &east, wge);
    auto dialog = open(QStringLiteral("Project Area"));
    const int before = m_Web.receivedCount();
    dialog->accept();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(m_Data->m_AreaChoice, 1);
    QCOMPARE(m_Data->m_AreaRect[0], west);
    QCOMPARE(m_Data->m_AreaRect[1], east);
    QCOMPARE(m_Data->m_AreaRect[2], south);
    QCOMPARE(m_Data->m_AreaRect[3], north);
    QVERIFY(m_Data->m_AreaPolygon.m_Points.isEmpty());
    // The number of requests is expected to match the shared search's own strip count for these
    // bounds.
    QCOMPARE(m_Web.receivedCount() - before, WQPStationSearch::stripCount(south, west, north, east));
    QVERIFY(!dialog->m_Sites.isEmpty());
}

void TestWQPDataMapDialog::areaFailureKeepsTheDialogOpen()
{
    const QString view = addSavedViewBox(m_Views, QStringLiteral("{gone}"), 38.5, -121.6, 38.6, -121.5);
    auto dialog = open(view);
    // The view is deleted after the dialog has listed it. The dialog still offers the name, but it
    // can no longer find the view's extent.
    delete m_Views->takeChild(0);
    QSignalSpy closed(dialog.get(), &WQP_DMDialog::closed);
    const int before = m_Web.receivedCount();
    dialog->accept();
    QCOMPARE(m_Prompts->texts(), QStringList { "Failed to determine the extent of the selected view." });
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QCOMPARE(closed.count(), 0);
    QCOMPARE(m_Web.receivedCount(), before);
}

void TestWQPDataMapDialog::emptyAreaFindsNothing()
{
    // No strip: nothing is sent, and the data map gets no site.
    const QString view = addSavedViewBox(m_Views, QStringLiteral("{line}"), 38.5, -121.6, 38.5, -121.5);
    auto dialog = open(view);
    const int before = m_Web.receivedCount();
    dialog->accept();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(m_Web.receivedCount(), before);
    QVERIFY(dialog->m_Sites.isEmpty());
    QVERIFY(m_Prompts->messages.isEmpty());
}

void TestWQPDataMapDialog::declinedWorldSearchKeepsTheDialogOpen()
{
    // About 245 000 strips: the shared search asks first; declined, nothing
    // is sent and the dialog stays open.
    const QString world = addSavedViewBox(m_Views, QStringLiteral("{world}"), -85.0, -180.0, 85.0, 180.0);
    auto dialog = open(world);
    QSignalSpy closed(dialog.get(), &WQP_DMDialog::closed);
    // The recorder answers No to the confirmation that the search asks before sending a very large
    // number of requests.
    m_Prompts->buttonAnswers.enqueue(QMessageBox::No);
    const int before = m_Web.receivedCount();
    dialog->accept();
    QCOMPARE(m_Prompts->messages.size(), 1);
    QVERIFY2(m_Prompts->texts().first().startsWith(QLatin1String("This search sends ")), qPrintable(m_Prompts->texts().first()));
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QCOMPARE(closed.count(), 0);
    QVERIFY(!dialog->search()->isRunning());
    // Pending events are run before counting, so a request that was queued but not yet sent would
    // still show up in the count.
    QCoreApplication::processEvents();
    QCOMPARE(m_Web.receivedCount(), before);
}

void TestWQPDataMapDialog::stopKeepsTheDialogOpen()
{
    const QString west = addSavedViewBox(m_Views, QStringLiteral("{west}"), 38.5, -122.0, 39.4, -121.75);
    const QString east = addSavedViewBox(m_Views, QStringLiteral("{east}"), 38.5, -121.75, 39.4, -121.5);
    // Both areas are searched completely first. The east sites become the expected result, and the
    // west ones are checked to differ, so a stray west reply would change the final list.
    const QStringList eastSites = found(east);
    QVERIFY(!eastSites.isEmpty());
    QVERIFY(found(west) != eastSites);

    auto dialog = open(west);
    QSignalSpy closed(dialog.get(), &WQP_DMDialog::closed);
    QPushButton* stop = dialog->search()->progress()->findChild<QPushButton*>();
    QVERIFY(stop);
    // Station searches are slowed, so Stop can be pressed while a reply is still pending.
    QVERIFY(m_Web.injectFault(QStringLiteral("/data/Station/search delay 1 800")));
    const int before = m_Web.receivedCount();
    QTimer poll;
    // The poll fires while accept is running its search. It presses Stop once devweb has seen a
    // request and the search is still running.
    connect(&poll, &QTimer::timeout, stop, [&]() {
        if (m_Web.receivedCount() > before && dialog->search()->isRunning())
            stop->click();
    });
    poll.start(10);
    dialog->accept();
    poll.stop();
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QCOMPARE(closed.count(), 0);
    QVERIFY(!dialog->search()->isRunning());
    QVERIFY(dialog->m_Sites.isEmpty());

    // OK again over the east: the first search's reply, late, adds nothing.
    QSignalSpy replies(dialog->search()->findChild<QNetworkAccessManager*>(), &QNetworkAccessManager::finished);
    // This delay is set so that the stopped west reply can arrive while the east search is still
    // waiting.
    QVERIFY(m_Web.injectFault(QStringLiteral("/data/Station/search delay 1 2500")));
    dialog->cbArea->setCurrentIndex(dialog->m_ViewDataNames.indexOf(east));
    dialog->accept();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(closed.count(), 1);
    QCOMPARE(siteIds(dialog->m_Sites), eastSites);
    // At least one reply has finished, and the sites still equal the east set, so any late west
    // reply was discarded.
    QVERIFY(replies.count() >= 1);
}

void TestWQPDataMapDialog::dialogButtonsDuringTheSearch_data()
{
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("result");
    QTest::newRow("Cancel") << "Cancel" << int(QDialog::Rejected);
    QTest::newRow("close box") << "close box" << int(QDialog::Rejected);
    // A second OK starts no search of its own: the running one completes and is taken.
    QTest::newRow("OK again") << "OK" << int(QDialog::Accepted);
}

// The dialog run as the folder runs it, its buttons pressed while the search waits for its one
// strip: the progress window is up at once, Cancel and the close box end the search with the
// dialog rejected (the folder then makes no data map), and a second OK is ignored.
void TestWQPDataMapDialog::dialogButtonsDuringTheSearch()
{
    QFETCH(QString, press);
    QFETCH(int, result);
    const QString area = addSavedViewBox(m_Views, QStringLiteral("{buttons}"), 38.5, -122.0, 39.4, -121.75);
    auto dialog = open(area);
    // The one strip's reply is delayed, so the buttons are pressed while the search waits for it.
    QVERIFY(m_Web.injectFault(QStringLiteral("/data/Station/search delay 1 800")));
    const int before = m_Web.receivedCount();
    bool pressed = false;
    bool progressShown = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, dialog.get(), [&]() {
        // The poll presses one button once: only after devweb has received the request, and never
        // twice, because of the pressed flag.
        if (pressed || m_Web.receivedCount() == before)
            return;
        pressed = true;
        // The progress window's visibility is recorded when the button is pressed, which shows it
        // was up during the search.
        progressShown = dialog->search()->progress()->isVisible();
        if (press == QLatin1String("Cancel"))
            dialog->pbCancel->click();
        else if (press == QLatin1String("close box"))
            dialog->close();
        else
            dialog->pbOK->click();
    });
    poll.start(10);
    // OK is clicked from inside exec's event loop, so the dialog runs as a modal dialog, as the
    // folder runs it.
    QTimer::singleShot(0, dialog->pbOK, &QPushButton::click);
    QCOMPARE(dialog->exec(), result);
    poll.stop();
    QVERIFY(pressed);
    QVERIFY(progressShown);
    // One request in all, so the second OK in the OK row started no new search.
    QCOMPARE(dialog->search()->requestsSent(), 1);
    QVERIFY(!dialog->search()->isRunning());
    QVERIFY(!dialog->search()->progress()->isVisible());
}

void TestWQPDataMapDialog::siteCap()
{
    auto dialog = open(QStringLiteral("Project Area"));
    // The cap is lowered to 3, so the project area's search goes over it.
    dialog->search()->m_MaxSites = 3;
    QSignalSpy closed(dialog.get(), &WQP_DMDialog::closed);
    dialog->accept();
    QCOMPARE(m_Prompts->texts(),
        QStringList { "The query resulted in more than 3 sites. Only the first 3 sites have been retrieved." });
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QCOMPARE(closed.count(), 0);
    // Rejected, but the sites found up to the cap are kept on the dialog.
    QCOMPARE(dialog->m_Sites.size(), 3);
    QVERIFY(!dialog->search()->isRunning());
}

void TestWQPDataMapDialog::cancelStoresNoPlace()
{
    const QString group = XDialogSettings::versionGroup(QStringLiteral("DataMappingDialogGeometry"));
    const QString view = addSavedViewBox(m_Views, QStringLiteral("{place}"), 38.5, -121.6, 38.6, -121.5);
    auto dialog = open(view);
    dialog->reject();
    // The first dialog was rejected, so no x key may be in the settings file; init removed any
    // earlier group.
    QVERIFY(!QSettings(XDialogSettings::fileName(), QSettings::IniFormat).contains(group + QStringLiteral("/x")));
    // Assigning the new dialog destroys the rejected one before the accepted one runs.
    dialog = open(view);
    dialog->accept();
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    // After an accepted dialog, all four place keys must be stored.
    for (const char* key : { "x", "y", "width", "height" })
        QVERIFY2(settings.contains(group + QLatin1Char('/') + QLatin1String(key)), key);
}

QTEST_MAIN(TestWQPDataMapDialog)
#include "tst_wqpdatamapdialog.moc"
