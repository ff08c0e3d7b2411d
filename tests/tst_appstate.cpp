/*
 * Tests the application-wide state object GAppData: the defaults its constructor sets, the globals
 * it sets and clears, its version text, its folder state arrays, the host identity and online
 * check, its queries over layer folders, and the tile download threads it owns. init gives each
 * test a fresh FakeHostInfo and clears the host-name and version globals, so every GAppData built
 * in a test reads a known host and version. cleanup drops the fake. RecordingBaseMapFolder and
 * addLayer build tree content for the tests that hand folders to GAppData.
 */
#include "app/GAppData.h"
#include "app/ProgramGlobals.h"
#include "app/UserData.h"
#include "app/XUpdateTimer.h"
#include "framework/XObjectItem.h"
#include "framework/XObjectList.h"
#include "framework/ZObjectData.h"
#include "layers/LayerFamilies.h"
#include "layers/basemaps/TiledMapDownloadThread.h"
#include "layers/basemaps/XOSMFolder.h"
#include "support/FakeHostInfo.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <vtkCell.h>
#include <vtkGeometryFilter.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>
#include <vtkUnstructuredGrid.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {
// Base-map folder that records the stop flags passed to it.
class RecordingBaseMapFolder : public XOSMFolder
{
public:
    using XOSMFolder::XOSMFolder;
    // Records each flag instead of acting on it, so a test can check the values and the order
    // GAppData passes down.
    void setStopLoading(bool stop) override { stops << stop; }
    void ClearCache() override {}
    // Always false, so this folder never makes a legend query come out true.
    bool anyLegendVisible() override { return false; }
    QList<bool> stops;
};

// Adds a layer item with a data object of its own to the folder.
XObjectItem* addLayer(XFolder* folder, const QString& caption, bool checked,
    std::vector<std::unique_ptr<ZObjectData>>& owned)
{
    // The item is created as a child of the folder, so the tree deletes it along with the folder.
    auto* item = new XObjectItem(folder, caption);
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    // The caller's vector owns the data object and must outlive the item, because m_Data holds
    // only a raw pointer to it.
    owned.push_back(std::make_unique<ZObjectData>());
    item->m_Data = owned.back().get();
    return item;
}
}

// QTest runs each private slot in declaration order, calling init before each one and cleanup
// after it.
class TestAppState : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void constructionValues();
    void geometryFilterKeepsCellOrder();
    void userRecordIsTheCurrentUser();
    void versionText_data();
    void versionText();
    void folderStateDefaults();
    void resetFolderStatesReappliesThroughTree();
    void userDataFolderIsCreated();
    void hostIdentity();
    void checkOnline_data();
    void checkOnline();
    void folderQueriesBeforeTree();
    void wellAndStationQueries();
    void anyLegendVisible();
    void stopFlagReachesBaseMapFolder();
    void tileThreadsCreatedNotStarted();
    void waitForTileThreadsReturnsWhenAllEnded();
    void destructorStopsAndDeletesTileThreads();

private:
    // Replaced for every test. Tests fill in its user, host and interface list before they build a
    // GAppData, because the values are read at construction.
    std::unique_ptr<FakeHostInfo> m_Host;
};

void TestAppState::initTestCase()
{
    // Done once for the whole run, not per test.
    registerLayerFamilies();
}

void TestAppState::init()
{
    m_Host = std::make_unique<FakeHostInfo>();
    // The host name is written by GAppData and the version numbers are read by it. Resetting them
    // keeps one test's values from leaking into the next.
    g_HostName.clear();
    g_VersionMajor = g_VersionMinor = g_VersionPatch = 0;
}

void TestAppState::cleanup()
{
    m_Host.reset();
    g_HostName.clear();
}

// Pins each default the constructor sets, so a changed default has to be changed here as well.
void TestAppState::constructionValues()
{
    GAppData app;
    QCOMPARE(g_AppData, &app);

    QCOMPARE(app.m_DatabaseName, std::string("Quorvel"));
    QCOMPARE(app.m_ProjectTitle, QStringLiteral("untitled"));
    QCOMPARE(app.m_ApplicationName, QStringLiteral("Quorvel Explorer"));
    QCOMPARE(app.m_ShortName, QStringLiteral("quorvel"));
    QCOMPARE(app.m_MaxSelectedFeatures, 500);
    QCOMPARE(app.m_FlySteps, 80);
    QCOMPARE(app.m_StartDate, QDate(2000, 1, 1));
    QCOMPARE(app.m_EndDate, QDate(2000, 12, 31));
    QCOMPARE(app.m_NullDateTime, QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    QVERIFY(app.m_SavedDateTime1.isNull());
    QCOMPARE(app.m_StationIdKind, 1);
    QCOMPARE(app.m_TimeStepIndex, 4);
    QCOMPARE(app.m_FrameDelay, 1000u);
    QCOMPARE(app.m_TimeStepLabelFontSize, 20u);
    QCOMPARE(app.m_FindFormatIndex, 2);
    QCOMPARE(app.m_FindZoneIndex, 10);
    QCOMPARE(app.m_FindDatumIndex, 2);
    QCOMPARE(app.m_WQStandardID, 3);
    QCOMPARE(app.m_SoilStandardID, 12);
    QCOMPARE(app.m_ImageFormatIndex, 1);
    QCOMPARE(app.m_RulerUnit1, 3);
    QCOMPARE(app.m_SearchRadiusUnit, 3);
    QCOMPARE(app.m_SearchRadius, 1.0);
    QCOMPARE(app.m_LegacyInt, 5000000);
    QCOMPARE(app.m_AerialPhotoAreaRatio, 40.0);
    QVERIFY(app.m_RenderImmediately);
    QVERIFY(app.m_SaveSucceeded);
    QVERIFY(!app.m_Stop);
    QVERIFY(!app.m_Modified);
    QVERIFY(app.m_NWQMCLookup);
    // The update timer's parent is the app, so Qt deletes it with the app.
    QVERIFY(app.m_UpdateTimer && app.m_UpdateTimer->parent() == &app);
    // The blink timer runs from construction and repeats every 1000 ms, not once.
    QVERIFY(app.m_BlinkTimer.isActive());
    QCOMPARE(app.m_BlinkTimer.interval(), 1000);
    QVERIFY(!app.m_BlinkTimer.isSingleShot());
    QCOMPARE(app.m_BlinkOpacity, 0.95);
    // The links to the window, the object tree, the canvas, the renderer and the well folder all
    // stay null until something assigns them.
    QVERIFY(!app.m_MainForm && !app.m_ObjectList && !app.m_Canvas && !app.m_Renderer && !app.m_WellFolder);
}

// Visuals turn a picked cell id into a feature by the order they inserted the cells; the geometry
// filter between them must hand the cells back in that order, every time.
void TestAppState::geometryFilterKeepsCellOrder()
{
    GAppData app;
    // 200 quads per round. The 20 rounds make an order that changes between runs likely to show
    // up.
    const int n = 200;
    for (int round = 0; round < 20; ++round) {
        auto points = vtkSmartPointer<vtkPoints>::New();
        auto grid = vtkSmartPointer<vtkUnstructuredGrid>::New();
        grid->Allocate(n);
        for (int i = 0; i < n; ++i) {
            // Quad i starts at x = 10*i and is 1 wide, so its smallest x bound is exactly 10*i.
            // Cell 3, for example, must report bounds[0] == 30.
            const double x = 10.0 * i;
            points->InsertNextPoint(x, 0.0, 0.0);
            points->InsertNextPoint(x + 1.0, 0.0, 0.0);
            points->InsertNextPoint(x + 1.0, 1.0, 0.0);
            points->InsertNextPoint(x, 1.0, 0.0);
            // These ids point at the four corners inserted just above, in winding order.
            const vtkIdType ids[4] = { 4 * i, 4 * i + 1, 4 * i + 2, 4 * i + 3 };
            grid->InsertNextCell(VTK_POLYGON, 4, ids);
        }
        grid->SetPoints(points);
        auto filter = vtkSmartPointer<vtkGeometryFilter>::New();
        filter->SetInputData(grid);
        filter->Update();
        vtkPolyData* out = filter->GetOutput();
        QCOMPARE(out->GetNumberOfCells(), vtkIdType(n));
        for (int i = 0; i < n; ++i) {
            double bounds[6];
            out->GetCell(i)->GetBounds(bounds);
            // Passes only if output cell i is still the i-th quad that was inserted.
            QCOMPARE(bounds[0], 10.0 * i);
        }
    }
}

// The inner scope lets the test check both globals after the app is destroyed: construction
// installs the app as g_AppData and its user record as g_CurrentUser.
void TestAppState::userRecordIsTheCurrentUser()
{
    {
        GAppData app;
        QVERIFY(app.m_UserData);
        QCOMPARE(g_CurrentUser, app.m_UserData);
        QCOMPARE(app.m_UserData->m_UserID, 0);
        QCOMPARE(app.m_UserData->m_DatabaseID, 1);
        QCOMPARE(app.m_UserData->m_DefaultDatabaseID, 1);
        QCOMPARE(app.m_UserData->m_UnitSystemID, 1);
        QVERIFY(!app.m_UserData->m_IsDataManager);
        QVERIFY(app.m_UserData->m_RoleIDs.isEmpty());
    }
    // Neither global points at a destroyed object.
    QVERIFY(!g_AppData);
    QVERIFY(!g_CurrentUser);
}

// The rows show the text is the major number, a dot, then the minor and patch numbers written one
// after the other with no padding. For example, 4, 1, 12 gives "4." + "1" + "12" = "4.112".
void TestAppState::versionText_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("patch");
    QTest::addColumn<QString>("text");
    QTest::newRow("two-digit patch") << 4 << 1 << 12 << "4.112";
    QTest::newRow("one-digit patch") << 4 << 1 << 2 << "4.12";
    QTest::newRow("no version file") << 0 << 0 << 0 << "0.00";
    QTest::newRow("two-digit major") << 10 << 0 << 5 << "10.05";
}

void TestAppState::versionText()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, patch);
    // Set before construction, because the text is built there.
    g_VersionMajor = major;
    g_VersionMinor = minor;
    g_VersionPatch = patch;
    GAppData app;
    QTEST(app.m_VersionText, "text");
}

// Exactly indexes 9, 13, 16, 19, 20 and 24 start expanded and visible. Every other index starts
// false in both arrays.
void TestAppState::folderStateDefaults()
{
    GAppData app;
    const QSet<int> open { 9, 13, 16, 19, 20, 24 };
    for (int i = 0; i < GAppData::FolderStateCount; ++i) {
        QCOMPARE(app.m_FolderExpanded[i], open.contains(i));
        QCOMPARE(app.m_FolderVisible[i], open.contains(i));
    }
}

// Every entry is first set to the opposite of its default (all true except 9), so the reset shows
// at each index checked. ResetFolderStates must restore the defaults and then reach each folder of
// the XObjectList built here, in tree order, without being passed the tree. The TestFolder log
// records that order.
void TestAppState::resetFolderStatesReappliesThroughTree()
{
    GAppData app;
    for (int i = 0; i < GAppData::FolderStateCount; ++i)
        app.m_FolderExpanded[i] = app.m_FolderVisible[i] = (i != 9);

    XObjectList tree;
    QStringList log;
    tree.m_Folders << new TestFolder(&tree, QStringLiteral("Views"), &log)
                   << new TestFolder(&tree, QStringLiteral("Places"), &log);
    app.ResetFolderStates();

    QCOMPARE(log, QStringList({ "Views", "Places" }));
    QVERIFY(app.m_FolderExpanded[9] && app.m_FolderVisible[9]);
    QVERIFY(!app.m_FolderExpanded[25] && !app.m_FolderVisible[25]);
    // Checks both ends of the arrays: index 0 in one and index 27 in the other.
    QVERIFY(!app.m_FolderExpanded[0] && !app.m_FolderVisible[27]);
}

// HOME points at a path whose parent folders do not exist yet. The constructor must therefore
// create the whole chain. The scope guard puts HOME back even when a check fails.
void TestAppState::userDataFolderIsCreated()
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", (home.path() + QStringLiteral("/not/yet")).toLocal8Bit());
    auto restore = qScopeGuard([&] { qputenv("HOME", oldHome); });

    GAppData app;
    const QString expected = home.path() + QStringLiteral("/not/yet/Quorvel/");
    QVERIFY(QDir(expected).exists());

    // With the folder removed, GetUserDataFolder must create it again itself. The path it returns
    // keeps its trailing slash.
    QVERIFY(QDir(expected).removeRecursively());
    QCOMPARE(app.GetUserDataFolder(), expected);
    QVERIFY(QDir(expected).exists());
}

// The user and host names are copied from the host info, and the host name also goes into
// g_HostName. The address comes from the interface that is not loopback.
void TestAppState::hostIdentity()
{
    m_Host->user = QStringLiteral("jdoe");
    m_Host->host = QStringLiteral("field-laptop");
    m_Host->list = { FakeHostInfo::interface(1, QStringLiteral("00:00:00:00:00:00"), true),
        FakeHostInfo::interface(2, QStringLiteral("52:54:00:12:34:56")) };
    GAppData app;
    QCOMPARE(app.m_WindowsUserName, QStringLiteral("jdoe"));
    QCOMPARE(app.m_HostName, QStringLiteral("field-laptop"));
    QCOMPARE(g_HostName, QStringLiteral("field-laptop"));
    QCOMPARE(app.m_MacAddress, QStringLiteral("52:54:00:12:34:56"));

    // A machine with nothing but the loopback interface sends no address.
    m_Host->list = { FakeHostInfo::interface(1, QStringLiteral("00:00:00:00:00:00"), true) };
    GAppData loopbackOnly;
    QCOMPARE(loopbackOnly.m_MacAddress, QString());
}

void TestAppState::checkOnline_data()
{
    QTest::addColumn<bool>("withNetwork");
    QTest::newRow("online") << true;
    QTest::newRow("offline") << false;
}

// The app counts as online only when an interface other than loopback exists. CheckOnline returns
// the result and IsOnline reports the same value afterwards.
void TestAppState::checkOnline()
{
    QFETCH(bool, withNetwork);
    // The loopback interface alone, with no address.
    m_Host->list = { FakeHostInfo::interface(1, QString(), true) };
    if (withNetwork)
        m_Host->list << FakeHostInfo::interface(2, QStringLiteral("52:54:00:12:34:56"));
    GAppData app;
    QCOMPARE(app.CheckOnline(), withNetwork);
    QCOMPARE(app.IsOnline(), withNetwork);
}

// With no folders assigned, each query returns an empty list and the legend query returns false,
// instead of touching null folders.
void TestAppState::folderQueriesBeforeTree()
{
    GAppData app;
    QVERIFY(app.GetWellDataNames(false).isEmpty());
    QVERIFY(app.GetWellItemTexts(true).isEmpty());
    QVERIFY(app.GetStationDataNames(false).isEmpty());
    QVERIFY(app.GetStationItemTexts(false).isEmpty());
    QVERIFY(!app.AnyLegendVisible());
}

// Well queries walk the well, the monitoring-well and the NWIS well folders in that order. With
// true, only checked items count. Data names hold the GuidKey of items that have a data object, so
// "no data object" appears among the texts but never among the names. That is why the unchecked
// name count is 3 while the text count is 4. The null surface-water folder is skipped.
void TestAppState::wellAndStationQueries()
{
    GAppData app;
    QTreeWidget tree;
    std::vector<std::unique_ptr<ZObjectData>> data;
    auto* wells = new TestFolder(&tree, QStringLiteral("Wells"));
    auto* monitoring = new TestFolder(&tree, QStringLiteral("Monitoring Wells"));
    auto* nwisWells = new TestFolder(&tree, QStringLiteral("NWIS Wells"));
    auto* nwisStations = new TestFolder(&tree, QStringLiteral("NWIS Stations"));
    const XObjectItem* a = addLayer(wells, QStringLiteral("A"), true, data);
    addLayer(wells, QStringLiteral("B"), false, data);
    const XObjectItem* c = addLayer(nwisWells, QStringLiteral("C"), true, data);
    auto* noData = new XObjectItem(monitoring, QStringLiteral("no data object"));
    noData->setCheckState(0, Qt::Checked);
    const XObjectItem* s = addLayer(nwisStations, QStringLiteral("S"), true, data);

    app.m_WellFolder = wells;
    app.m_GTWellFolder = monitoring;
    app.m_NWISWellFolder = nwisWells;
    app.m_NWISStationFolder = nwisStations;     // the surface-water folder stays null

    QCOMPARE(app.GetWellItemTexts(false), QStringList({ "A", "B", "no data object", "C" }));
    QCOMPARE(app.GetWellItemTexts(true), QStringList({ "A", "no data object", "C" }));
    QCOMPARE(app.GetWellDataNames(true), QStringList({ a->m_Data->m_GuidKey, c->m_Data->m_GuidKey }));
    QCOMPARE(app.GetWellDataNames(false).size(), 3);
    QCOMPARE(app.GetStationItemTexts(true), QStringList({ "S" }));
    QCOMPARE(app.GetStationDataNames(false), QStringList({ s->m_Data->m_GuidKey }));
}

// The answer is true as soon as any folder of the tree reports a visible legend. An empty tree, or
// one where no folder reports a legend, gives false.
void TestAppState::anyLegendVisible()
{
    GAppData app;
    XObjectList tree;
    QVERIFY(!app.AnyLegendVisible());
    auto* first = new TestFolder(&tree, QStringLiteral("first"));
    auto* second = new TestFolder(&tree, QStringLiteral("second"));
    tree.m_Folders << first << second;
    QVERIFY(!app.AnyLegendVisible());
    second->legendVisible = true;
    QVERIFY(app.AnyLegendVisible());
}

// SetStopFlag always sets m_Stop. Once a base-map folder is assigned, every call is passed to it,
// false included. The first call, made before the assignment, is not recorded.
void TestAppState::stopFlagReachesBaseMapFolder()
{
    GAppData app;
    app.SetStopFlag(true);
    QVERIFY(app.m_Stop);

    QTreeWidget tree;
    auto* baseMaps = new RecordingBaseMapFolder(&tree, QStringLiteral("Base Maps"));
    app.m_BaseMapFolder = baseMaps;
    app.SetStopFlag(false);
    app.SetStopFlag(true);
    QVERIFY(app.m_Stop);
    QCOMPARE(baseMaps->stops, QList<bool>({ false, true }));
}

// The constructor creates five tile threads without starting them. Each has no QObject parent and
// an empty request queue.
void TestAppState::tileThreadsCreatedNotStarted()
{
    GAppData app;
    QCOMPARE(app.m_TileThreadCount, 5);
    for (int i = 0; i < app.m_TileThreadCount; ++i) {
        QVERIFY(app.m_TileThreads[i]);
        QVERIFY(!app.m_TileThreads[i]->isRunning());
        QVERIFY(!app.m_TileThreads[i]->parent());
        QVERIFY(app.m_TileThreads[i]->m_Requests.isEmpty());
    }
    // With no thread running the wait returns at once.
    app.WaitForTileThreads();
}

// Threads 1 and 3 run event loops. The helper thread quits them 30 ms apart, so WaitForTileThreads
// must keep waiting until the last running thread has ended, not return after the first.
void TestAppState::waitForTileThreadsReturnsWhenAllEnded()
{
    GAppData app;
    TiledMapDownloadThread* first = app.m_TileThreads[1];
    TiledMapDownloadThread* second = app.m_TileThreads[3];
    first->start();
    second->start();
    std::thread stopper([first, second] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        first->quit();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        second->quit();
    });
    app.SetStopFlag(true);
    app.WaitForTileThreads();
    // The helper thread is joined before the threads are checked, so both quit calls have been
    // made.
    stopper.join();
    for (int i = 0; i < app.m_TileThreadCount; ++i)
        QVERIFY(!app.m_TileThreads[i]->isRunning());
}

// A QPointer turns null when its object is deleted, so every entry must be null once the app's
// scope ends.
void TestAppState::destructorStopsAndDeletesTileThreads()
{
    QList<QPointer<TiledMapDownloadThread>> threads;
    {
        GAppData app;
        for (int i = 0; i < app.m_TileThreadCount; ++i)
            threads << app.m_TileThreads[i];
        // A thread that has run and ended is deleted like the idle ones.
        app.m_TileThreads[0]->start();
        app.m_TileThreads[0]->quit();
        // Waiting here makes sure thread 0 has really finished before the destructor runs.
        QVERIFY(app.m_TileThreads[0]->wait(5000));
    }
    for (const auto& thread : qAsConst(threads))
        QVERIFY(thread.isNull());
}

QTEST_MAIN(TestAppState)
#include "tst_appstate.moc"
