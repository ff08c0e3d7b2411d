// Shapefile layers in a shown main window, through the local data service:
// the project's default shapefiles at the default configuration (a failed
// download keeps its item), "Add/Remove..." (a failure unticks its record,
// unticking removes a layer, ticking makes a new one), "Import..." with its
// role and its refusals, legend rows, "Zoom to", saved views from picked
// polygons, picks, the project file round trip of a disk and a server layer,
// and the demo project's layers on the map.
#include "support/MenuProbe.h"
#include "support/ModalAnswer.h"
#include "support/PromptRecorder.h"
#include "support/Screenshot.h"
#include "support/ShapefileFixture.h"
#include "support/SqliteFile.h"
#include "support/TableLookup.h"
#include "support/TestPaths.h"
#include "support/WellTestService.h"

#include "app/GAppData.h"
#include "app/ProgramGlobals.h"
#include "app/UserData.h"
#include "app/XProgressBar.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "canvas/XViewFolder.h"
#include "canvas/XViewItem.h"
#include "charts/XGetItemDialog.h"
#include "charts/ZViewData.h"
#include "framework/XObjectList.h"
#include "framework/XPropertyTableWidget.h"
#include "layers/shapefiles/ShapePoly.h"
#include "layers/shapefiles/VShapefile.h"
#include "layers/shapefiles/XShapeFolder.h"
#include "layers/shapefiles/XShapeItem.h"
#include "layers/shapefiles/XShapeSymbolCheckListItem.h"
#include "layers/shapefiles/XShapefilePropertyTable.h"
#include "layers/shapefiles/XShapefileSelectionDialog.h"
#include "layers/shapefiles/ZShapeData.h"
#include "layers/shapefiles/ZSymbolData.h"
#include "service/ShapefileData.h"
#include "shell/FileMenu.h"
#include "shell/Mainform.h"

#include <QDir>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QVTKOpenGLNativeWidget.h>

#include <gdal_priv.h>
#include <vtkCamera.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkPropCollection.h>
#include <vtkRenderer.h>

#include <memory>

namespace {
// Record names as the selection dialog lists them in its name column; the layers the folder makes
// carry the same text.
const QString Subbasins = QStringLiteral("Subbasin boundaries");
const QString Sites = QStringLiteral("Monitoring sites");
const QString Canals = QStringLiteral("Canals");
// The first download of the subbasins' ".shp" fails with all its attempts.
const QString SubbasinsFail = QStringLiteral("downloadFileGZip fail 3");

// Builds a closed square ring as WKT, with its lower left corner at (x0, y0), `points` points in
// total, and coordinates written to three decimals. The points - 1 open points are spread over the
// four edges, and the first point of each edge is its corner. For 9 points, each edge gets 2
// points: corner and midpoint. For 32, the 31 open points split 8, 8, 8, 7.
QString ringWkt(double x0, double y0, double side, int points)
{
    // Clockwise along the edges, the corners among the points.
    QStringList coordinates;
    // The closing point is added separately, so only points - 1 are spread. With fewer than 5,
    // some edges get no point and lose their corner.
    const int open = points - 1;
    // Corner 4 repeats corner 0, so edge 3 can read corners[edge + 1] as its end.
    const double corners[5][2] = { { x0, y0 }, { x0, y0 + side }, { x0 + side, y0 + side }, { x0 + side, y0 },
        { x0, y0 } };
    for (int edge = 0; edge < 4; ++edge) {
        // The remainder goes to the first edges. For open = 30: 7 each plus one more on edges 0
        // and 1, giving 8, 8, 7 and 7.
        const int onEdge = open / 4 + (edge < open % 4 ? 1 : 0);
        for (int i = 0; i < onEdge; ++i) {
            // t runs from 0 up to just below 1, so an edge never emits its end corner; the next
            // edge emits it as its own start.
            const double t = double(i) / onEdge;
            coordinates << QStringLiteral("%1 %2")
                               .arg(corners[edge][0] + t * (corners[edge + 1][0] - corners[edge][0]), 0, 'f', 3)
                               .arg(corners[edge][1] + t * (corners[edge + 1][1] - corners[edge][1]), 0, 'f', 3);
        }
    }
    // Repeats the first coordinate to close the ring, as a WKT polygon needs.
    coordinates << coordinates.first();
    return QStringLiteral("(") + coordinates.join(QLatin1Char(',')) + QStringLiteral(")");
}
} // namespace

// The tests share one service and application object (m_Service) for the whole run. Each test gets
// a fresh main window, prompt recorder and temporary folder from init(), and cleanup() tears them
// down.
class TestShapefileLayer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void projectOpenKeepsAFailedItem();
    void addRemoveUnticksAFailedRecord();
    void untickRemovesTickMakesANewLayer();
    void addRemoveWaitsForTheList();
    void folderMenu_data();
    void folderMenu();
    void importFromDisk_data();
    void importFromDisk();
    void itemMenuAndZoom();
    void viewsFromPolygons_data();
    void viewsFromPolygons();
    void appendToAView();
    void legendRows_data();
    void legendRows();
    void pickFillsThePropertyTable();
    void projectFileRoundTrip();
    void restoredLayerOfAGoneRecordIsDropped();
    void demoLayersOnTheMap();

private:
    // Null when the application's shape folder is not an XShapeFolder; init() verifies it is set.
    XShapeFolder* folder() const { return dynamic_cast<XShapeFolder*>(m_Service.app->m_ShapeFolder); }
    XViewFolder* views() const { return dynamic_cast<XViewFolder*>(m_Service.app->m_ViewFolder); }
    ShapefileData* record(const QString& name) const;
    XShapeItem* itemNamed(const QString& name) const;
    QStringList itemNames() const;
    // Runs "Add/Remove..." with these project shapefiles ticked.
    void addRemove(const QStringList& ticked);
    // A layer of a shapefile written on disk, imported as the user does.
    XShapeItem* importFile(const QString& path);
    // A polygon file of rings of the given sizes, 2 km squares side by side.
    QString writeRings(const QList<int>& sizes);
    void frameValley();
    bool inRenderer(XShapeItem* item) const;

    // Lives for the whole run, so the shapefile records and user roles it holds carry over between
    // tests unless a test restores them.
    WellTestService m_Service;
    std::unique_ptr<Mainform> m_Window;
    std::unique_ptr<PromptRecorder> m_Prompts;
    // Receives the shapefiles written by writeRings and the saved project file; deleted with its
    // contents after each test.
    std::unique_ptr<QTemporaryDir> m_Files;
};

void TestShapefileLayer::initTestCase()
{
    // Set before the service starts and the project data are read.
    QCoreApplication::setApplicationVersion(QStringLiteral("4.1.12"));
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
    // Registers the GDAL drivers, which ShapefileFixture needs to write the ".shp" files used by
    // the import tests.
    GDALAllRegister();
    QVERIFY(initWorldMercatorSRS());
    QString error;
    // On failure, the error text reported by start() becomes the failure message.
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    m_Service.app->CheckOnline();
    DevService::fillDemoUser(*m_Service.app->m_UserData);
    m_Service.app->InitializeProjectData();
    // The shapefile list must be fully loaded once here. Every test relies on these four records,
    // which addRemove ticks or unticks by name.
    QCOMPARE(m_Service.app->m_DBShapefileTable.m_Status, 5);
    QCOMPARE(m_Service.app->m_DBShapefileTable.m_Shapefiles.size(), 4);
}

void TestShapefileLayer::init()
{
    // Faults injected by an earlier test would otherwise make this test's downloads fail.
    QVERIFY(m_Service.service.injectFault(QStringLiteral("clear")));
    // Removes the downloaded copies, so each test downloads the server shapefiles afresh.
    QDir(m_Service.app->GetUserDataFolder() + QStringLiteral("File/Shapefile")).removeRecursively();
    // The records outlive the windows. Without this reset, a record would still point at an item
    // deleted with the previous window and count as in use.
    for (ShapefileData* file : qAsConst(m_Service.app->m_DBShapefileTable.m_Shapefiles)) {
        file->InUse = false;
        file->Item = nullptr;
    }
    m_Files = std::make_unique<QTemporaryDir>();
    // Made before the window, so prompts raised while the window starts up are recorded too.
    m_Prompts = std::make_unique<PromptRecorder>();
    m_Window = std::make_unique<Mainform>();
    m_Window->resize(1000, 700);
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
    QVERIFY(folder());
    // Every test starts from the same camera over the demo valley.
    frameValley();
}

void TestShapefileLayer::cleanup()
{
    // The window goes first, and its deferred deletions run while the prompt recorder and the
    // temporary files still exist.
    m_Window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_Prompts.reset();
    m_Files.reset();
}

void TestShapefileLayer::cleanupTestCase()
{
    // Clears the folder set in initTestCase so the setting does not outlast the run.
    XUtility::setProgramDataFolder(QString());
}

void TestShapefileLayer::frameValley()
{
    // The demo valley, about 150 km across.
    m_Service.app->m_Canvas->jumpTo(-13530000.0, 4700000.0, 120000.0);
}

ShapefileData* TestShapefileLayer::record(const QString& name) const
{
    // Linear search by exact name; the first match wins, and the result is null when no record has
    // that name.
    for (ShapefileData* file : qAsConst(m_Service.app->m_DBShapefileTable.m_Shapefiles)) {
        if (file->Name == name)
            return file;
    }
    return nullptr;
}

XShapeItem* TestShapefileLayer::itemNamed(const QString& name) const
{
    // Looks only at the folder's direct children and skips any that are not shapefile items; null
    // if none matches.
    for (int i = 0; i < folder()->childCount(); ++i) {
        auto* item = dynamic_cast<XShapeItem*>(folder()->child(i));
        if (item && item->text(0) == name)
            return item;
    }
    return nullptr;
}

QStringList TestShapefileLayer::itemNames() const
{
    QStringList names;
    // Every direct child is counted, in tree order, which the tests use to check where new layers
    // land.
    for (int i = 0; i < folder()->childCount(); ++i)
        names << folder()->child(i)->text(0);
    return names;
}

bool TestShapefileLayer::inRenderer(XShapeItem* item) const
{
    // Checks the first of the visual's main props. The result is false for a null item, an item
    // without a visual (as after a failed download), or a prop the renderer does not hold.
    VShapefile* visual = item ? item->m_ShapeVisual : nullptr;
    auto* prop = visual ? vtkProp::SafeDownCast(visual->m_MainProps->GetItemAsObject(0)) : nullptr;
    return prop && m_Service.app->m_Renderer->HasViewProp(prop);
}

void TestShapefileLayer::addRemove(const QStringList& ticked)
{
    // The answer is registered before AddXItem opens the modal dialog. All four records are set
    // either way, so a record left out of `ticked` is explicitly unticked.
    answerModal<XShapefileSelectionDialog>(this, [ticked](XShapefileSelectionDialog* dialog) {
        for (const QString& name : { Subbasins, Sites, Canals, QStringLiteral("Aqueduct") }) {
            // Column 2 holds the record name and column 1 its check box.
            const int row = TableLookup::rowWithText(dialog->m_Table, 2, name);
            QVERIFY(row >= 0);
            dialog->m_Table->item(row, 1)->setCheckState(ticked.contains(name) ? Qt::Checked : Qt::Unchecked);
        }
        dialog->accept();
    });
    folder()->AddXItem();
    // Flushes items queued for deletion, so the folder's children reflect the dialog's result when
    // the caller reads them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

XShapeItem* TestShapefileLayer::importFile(const QString& path)
{
    // The queued path answers the next file dialog; an empty path acts as the user cancelling it.
    m_Prompts->fileAnswers.enqueue(path);
    const int before = folder()->childCount();
    folder()->AddOfflineXItem();
    // A new layer is expected at the end of the folder. No new child means the import was refused
    // or cancelled, and the result is null.
    return folder()->childCount() > before ? dynamic_cast<XShapeItem*>(folder()->child(before)) : nullptr;
}

QString TestShapefileLayer::writeRings(const QList<int>& sizes)
{
    // Each call writes to the same name in this test's temporary folder, so a test can write only
    // one set of rings.
    const QString path = m_Files->filePath(QStringLiteral("rings.shp"));
    ShapefileFixture fixture(path, wkbPolygon);
    // NAME is text of width 20; VALUE is real, width 10 with 2 decimals. A ".prj" is written with
    // the projection.
    fixture.field("NAME", OFTString, 20).field("VALUE", OFTReal, 10, 2).projection(26910);
    double x = 600000.0;
    // For { 5, 9 }, ring 0 spans x 600000 to 602000 with 5 points and VALUE 0, and ring 1 spans
    // 603000 to 605000 with 9 points and VALUE 10. Squares are 2000 wide with 1000 between them.
    for (int i = 0; i < sizes.size(); ++i) {
        fixture.feature(QStringLiteral("POLYGON(%1)").arg(ringWkt(x, 4300000.0, 2000.0, sizes.at(i))),
            { QStringLiteral("ring %1").arg(i), 10.0 * i });
        x += 3000.0;
    }
    QString error;
    // Returns the error text instead of the path on failure; callers catch it when the path does
    // not exist or the import returns null.
    return fixture.write(&error) ? path : error;
}

void TestShapefileLayer::projectOpenKeepsAFailedItem()
{
    // The subbasins and the sites are shown by default; the subbasins' download fails.
    QVERIFY(m_Service.service.injectFault(SubbasinsFail));
    // The failed download must not stop the default configuration from making both items.
    m_Window->loadDefaultConfiguration();
    QCOMPARE(itemNames(), QStringList({ Subbasins, Sites }));
    XShapeItem* failed = itemNamed(Subbasins);
    XShapeItem* sites = itemNamed(Sites);
    // The failed item stays in the tree but is neither created nor drawn.
    QVERIFY(!failed->m_Created && !failed->m_ShapeVisual);
    QVERIFY(sites->m_Created && sites->m_ShapeData->m_Shapes.size() == 12);
    QCOMPARE(m_Prompts->texts(),
        QStringList { "Failed to download the shapefile subbasins.dbf (or .shp). Please try again later!" });
    QCOMPARE(record(Subbasins)->Item, failed);
    QCOMPARE(record(Sites)->Item, sites);
    QVERIFY(record(Subbasins)->InUse && record(Sites)->InUse);
    QVERIFY(!record(Canals)->InUse && !record(Canals)->Item);
    // The failed download leaves no ".shp" in the download folder.
    QVERIFY(!QFile::exists(m_Service.app->GetUserDataFolder() + QStringLiteral("File/Shapefile/subbasins/subbasins.shp")));
    // The folder is checked and open, and the sites are on the map at once.
    QVERIFY(folder()->isChecked() && folder()->isExpanded());
    QVERIFY(m_Service.app->m_FolderVisible[2] && m_Service.app->m_FolderExpanded[2]);
    QVERIFY(inRenderer(sites));
    QVERIFY(!m_Service.app->m_Loading);

    // Loading again keeps the items of the records that have one.
    QVERIFY(folder()->loadProjectShapefiles());
    QCOMPARE(folder()->childCount(), 2);
    QCOMPARE(itemNamed(Sites), sites);
}

void TestShapefileLayer::addRemoveUnticksAFailedRecord()
{
    QVERIFY(m_Service.service.injectFault(SubbasinsFail));
    // Unlike loading the default configuration, a failure through the dialog removes the item and
    // unticks its record.
    addRemove({ Subbasins, Sites });
    QCOMPARE(itemNames(), QStringList { Sites });
    QCOMPARE(m_Prompts->texts(),
        QStringList { "Failed to download the shapefile subbasins.dbf (or .shp). Please try again later!" });
    QVERIFY(!record(Subbasins)->InUse && !record(Subbasins)->Item);
    QCOMPARE(record(Sites)->Item, itemNamed(Sites));
    QVERIFY(folder()->isChecked() && folder()->isExpanded());
    QVERIFY(inRenderer(itemNamed(Sites)));
    QVERIFY(!m_Service.app->m_Loading);
    // The loading flag and the progress bar are both reset after the failure, so the interface is
    // not left busy.
    QVERIFY(!m_Service.app->m_ProgressBar->isVisible());
    // The failure is also logged by the service. At least one row of the run-time log in its
    // database must name XShapeFolder::AddXItem.
    QVERIFY(!SqliteFile::rows(m_Service.service.databaseFile(QStringLiteral("Quorvel")),
        QStringLiteral("select LogMessage from RunTimeLog where LogMessage like '%XShapeFolder::AddXItem%'"))
                 .isEmpty());
}

void TestShapefileLayer::untickRemovesTickMakesANewLayer()
{
    addRemove({ Sites, Canals });
    // Canals comes before Sites here, in the order the first dialog made them.
    QCOMPARE(itemNames(), QStringList({ Canals, Sites }));
    XShapeItem* canals = itemNamed(Canals);
    QVERIFY(canals->m_Created && inRenderer(canals));
    // The record's colour (red in the lowest byte) and weights reach the
    // layer: blue, 1 pixel, 80 %.
    QCOMPARE(canals->m_ShapeData->m_SymbolColor, QColor(0, 0, 255));
    QCOMPARE(canals->m_ShapeData->m_Opacity, 80.0);
    QCOMPARE(canals->m_ShapeData->m_ShapeType, int(ShapeRecord::PolyLine));

    addRemove({ Sites });
    QCOMPARE(itemNames(), QStringList { Sites });
    QVERIFY(!record(Canals)->InUse && !record(Canals)->Item);

    // Ticking Canals again appends a new item after Sites rather than reviving the removed one, so
    // the order differs from the first round.
    addRemove({ Sites, Canals });
    QCOMPARE(itemNames(), QStringList({ Sites, Canals }));
    QVERIFY(itemNamed(Canals)->m_Created && inRenderer(itemNamed(Canals)));
    QCOMPARE(record(Canals)->Item, itemNamed(Canals));
    QVERIFY(m_Prompts->texts().isEmpty());
}

void TestShapefileLayer::addRemoveWaitsForTheList()
{
    DBShapefileTable& list = m_Service.app->m_DBShapefileTable;
    // While the list is still loading, AddXItem must not open the dialog. No modal answer is
    // registered for this call, and the status is restored right after.
    list.m_Status = dataRetriever::StatusRunning;
    folder()->AddXItem();
    list.m_Status = dataRetriever::StatusDone;
    QCOMPARE(folder()->childCount(), 0);
    // Cancelled: nothing changes.
    answerModal<XShapefileSelectionDialog>(this, [](XShapefileSelectionDialog* dialog) { dialog->reject(); });
    folder()->AddXItem();
    QCOMPARE(folder()->childCount(), 0);
}

void TestShapefileLayer::folderMenu_data()
{
    QTest::addColumn<QList<int>>("roles");
    QTest::addColumn<bool>("withLayer");
    QTest::addColumn<bool>("loading");
    QTest::addColumn<QStringList>("entries");

    // The expected entries show "Import..." only when role 20 is among the user's roles.
    QTest::newRow("without role 20") << QList<int> { 11, 14 } << false << false << QStringList { "Add/Remove..." };
    QTest::newRow("with role 20") << QList<int> { 11, 20 } << false << false
                                  << QStringList { "Add/Remove...", "-", "Import..." };
    QTest::newRow("with layers")
        << QList<int> { 11 } << true << false
        << QStringList { "Add/Remove...", "-", "Show All Items", "Hide All Items", "-", "Remove All Items" };
    // While loading, the entry that removes all items is left out.
    QTest::newRow("with layers while loading")
        << QList<int> { 11 } << true << true << QStringList { "Add/Remove...", "-", "Show All Items", "Hide All Items" };
}

void TestShapefileLayer::folderMenu()
{
    QFETCH(QList<int>, roles);
    QFETCH(bool, withLayer);
    QFETCH(bool, loading);
    QFETCH(QStringList, entries);
    UserData& user = *m_Service.app->m_UserData;
    // Saved and restored, since the user's roles live in the shared service for the whole run.
    const QList<int> before = user.m_RoleIDs;
    user.m_RoleIDs = roles;
    if (withLayer)
        addRemove({ Sites });
    m_Service.app->m_Loading = loading;
    QStringList seen;
    seen = MenuProbe::describeOpened([&] { folder()->contextMenu(); });
    // Restored before QCOMPARE, because a failed comparison returns at once and would otherwise
    // leave the flag set and the roles changed for later tests.
    m_Service.app->m_Loading = false;
    user.m_RoleIDs = before;
    QCOMPARE(seen, entries);
}

void TestShapefileLayer::importFromDisk_data()
{
    // "cancel" gives the file dialog an empty answer; an empty value keeps all companions.
    QTest::addColumn<QString>("missing");       // a companion left out, "bad" for a ".prj" without projection
    QTest::addColumn<QString>("message");

    QTest::newRow("a shapefile with its companions") << "" << "";
    QTest::newRow("no .dbf") << ".dbf" << "Could not find the required file 'rings.dbf' in '%1'";
    QTest::newRow("no .prj") << ".prj" << "Could not find the required file 'rings.prj' in '%1'";
    QTest::newRow("a .prj without projection, its .dbf present")
        << "bad" << "The file 'rings.prj' does not contain valid projection information.";
    QTest::newRow("cancelled") << "cancel" << "";
}

void TestShapefileLayer::importFromDisk()
{
    QFETCH(QString, missing);
    QFETCH(QString, message);
    // Two rings of 5 and 9 points. A write error would show up as a path that does not exist.
    const QString path = writeRings({ 5, 9 });
    QVERIFY2(QFile::exists(path), qPrintable(path));
    if (missing.startsWith('.')) {
        QVERIFY(QFile::remove(m_Files->filePath(QStringLiteral("rings") + missing)));
    } else if (missing == "bad") {
        QFile prj(m_Files->filePath(QStringLiteral("rings.prj")));
        QVERIFY(prj.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Overwrites the written ".prj" with text that holds no projection the import accepts,
        // while the ".dbf" stays.
        prj.write("PROJCS[\"nothing we know\"]");
    }
    XShapeItem* item = importFile(missing == "cancel" ? QString() : path);
    const QString folderPath = QFileInfo(path).absolutePath();
    if (!message.isEmpty()) {
        // The expected message names the folder of the chosen file, filled in through %1.
        QCOMPARE(m_Prompts->texts(), QStringList { message.arg(folderPath) });
        QCOMPARE(m_Prompts->messages.first().title, QStringLiteral("Select Shapefile"));
    } else {
        QVERIFY(m_Prompts->texts().isEmpty());
    }
    // Each row, the cancelled one included, asks for exactly one file.
    QCOMPARE(m_Prompts->fileRequests.size(), 1);
    QCOMPARE(m_Prompts->fileRequests.first().caption, QStringLiteral("Open File"));
    QCOMPARE(m_Prompts->fileRequests.first().filter, QStringLiteral("Shapefiles (*.shp)"));
    // A refused or cancelled import leaves no item.
    if (!missing.isEmpty()) {
        QVERIFY(!item);
        QCOMPARE(folder()->childCount(), 0);
        return;
    }
    QVERIFY(item && item->m_Created);
    QCOMPARE(item->text(0), QStringLiteral("rings"));
    const ZShapeData& d = *item->m_ShapeData;
    // A file imported from disk is stored in the project and read with its ".prj". It has no
    // server uid and a simplification tolerance of 5.
    QCOMPARE(d.m_StoreInProject, 1);
    QCOMPARE(d.m_UsePrj, 1);
    QCOMPARE(d.m_SimplifyTolerance, 5);
    QVERIFY(d.m_ServerUID.isEmpty());
    QCOMPARE(int(d.m_Shapes.size()), 2);
    // The folder remembers where the file came from; the last dialog of this test checks that the
    // next request starts there.
    QCOMPARE(folder()->m_LastDirectory, folderPath);
    QCOMPARE(m_Service.app->m_ObjectList->currentItem(), item);
    QVERIFY(folder()->isChecked() && inRenderer(item));
    // The next dialog starts in that folder.
    importFile(QString());
    QCOMPARE(m_Prompts->fileRequests.last().directory, folderPath);
}

void TestShapefileLayer::itemMenuAndZoom()
{
    // One ring of 5 points, so a single square layer.
    XShapeItem* item = importFile(writeRings({ 5 }));
    QVERIFY(item);
    QStringList seen;
    seen = MenuProbe::describeOpened([&] { item->contextMenu(); });
    QCOMPARE(seen, QStringList({ "Show All Items", "Hide All Items", "-", "Zoom to", "-", "Remove Item", "-" }));

    // A layer under 1000 map units in each direction is shown as a 1000-unit square.
    ZShapeData& d = *item->m_ShapeData;
    // The layer's extent goes from (100, 200) to (600, 900). The zoom must centre on (350, 550),
    // and the spans of 500 and 700 are both below 1000.
    d.m_Extents[0] = 100.0;
    d.m_Extents[1] = 200.0;
    d.m_Extents[4] = 600.0;
    d.m_Extents[5] = 900.0;
    // Cleared first, so the check below shows the zoom itself marks the project modified.
    m_Service.app->m_Modified = false;
    item->ZoomToShapefile();
    vtkCamera* camera = m_Service.app->m_Camera;
    double focus[3];
    camera->GetFocalPoint(focus);
    QCOMPARE(focus[0], 350.0);
    QCOMPARE(focus[1], 550.0);
    // A 1000-unit square fitted to the view with a 1.1 margin. The scale is the larger of the two
    // ratios, so both directions fit.
    const double expected = 1.1 * std::max(1000.0 / m_Service.app->m_ViewWidthPerScale,
                                    1000.0 / m_Service.app->m_ViewHeightPerScale);
    // Compared with a relative tolerance of 1e-6 rather than exactly, since the scale is computed
    // in floating point.
    QVERIFY2(std::abs(camera->GetParallelScale() - expected) < 1e-6 * expected,
        qPrintable(QString::number(camera->GetParallelScale())));
    QVERIFY(m_Service.app->m_Modified);
}

void TestShapefileLayer::viewsFromPolygons_data()
{
    QTest::addColumn<int>("ringPoints");
    QTest::addColumn<int>("viewPoints");

    // 31 points once the closing point is dropped: more than 30, thinned to
    // its corners and last point; 30: taken whole. A view has a midpoint
    // after each corner.
    QTest::newRow("ring of 32 points") << 32 << 2 * 5;
    // 31 points: edges of 8, 8, 7 and 7, which leaves 30 once the closing point is dropped.
    QTest::newRow("ring of 31 points") << 31 << 2 * 30;
}

void TestShapefileLayer::viewsFromPolygons()
{
    QFETCH(int, ringPoints);
    QFETCH(int, viewPoints);
    XShapeItem* item = importFile(writeRings({ ringPoints }));
    QVERIFY(item);
    // The outline conversion alone gives half the view's points: the corners, without the
    // midpoints the view adds.
    const ZPolygon2D outline = item->ShapeToPolygon(item->m_ShapeData->m_Shapes[0]->poly());
    QCOMPARE(outline.m_Points.size(), viewPoints / 2);
    QCOMPARE(outline.m_PartStarts, QList<int> { 0 });

    // "Create View" on the map menu of the picked polygon.
    QStringList seen;
    // The probe acts on the next menu to open, which is the one mapFeatureMenu shows for feature
    // id "0".
    MenuProbe::whileOpen([&seen](QMenu* menu) {
        seen = MenuProbe::describe(menu);
        if (QAction* create = MenuProbe::findAction(menu, QStringLiteral("Create View")))
            create->trigger();
    });
    item->mapFeatureMenu(QStringLiteral("0"));
    QCOMPARE(seen, QStringList { "Create View" });
    QCOMPARE(views()->childCount(), 1);
    auto* view = dynamic_cast<XViewItem*>(views()->child(0));
    QCOMPARE(view->m_ViewData->m_Polygon.m_Points.size(), viewPoints);
    QVERIFY(views()->isChecked() && views()->isExpanded());

    // No menu for an id that names no polygon.
    bool opened = false;
    MenuProbe::whileOpen([&opened](QMenu* menu) { opened = menu != nullptr; });
    // A blank id and id 7 both name no polygon, since the layer holds only ring 0.
    item->mapFeatureMenu(QStringLiteral(" "));
    item->mapFeatureMenu(QStringLiteral("7"));
    // Lets any queued menu appear before the check, so a late menu would still set `opened`.
    QCoreApplication::processEvents();
    QVERIFY(!opened);
}

void TestShapefileLayer::appendToAView()
{
    XShapeItem* item = importFile(writeRings({ 5, 9 }));
    QVERIFY(item);
    // A view of 6 corners: 12 points; a second view of 4 corners.
    ZPolygon2D hexagon;
    hexagon.m_PartStarts = { 0 };
    for (int i = 0; i < 6; ++i)
        hexagon.m_Points << ZPoint2D(-13500000.0 + 1000 * std::cos(i * M_PI / 3), 4700000.0 + 1000 * std::sin(i * M_PI / 3));
    views()->addViewFromPolygon(hexagon);
    ZPolygon2D square;
    square.m_PartStarts = { 0 };
    // Four corners, so the second view holds 8 points.
    square.m_Points << ZPoint2D(0, 0) << ZPoint2D(0, 10) << ZPoint2D(10, 10) << ZPoint2D(10, 0);
    views()->addViewFromPolygon(square);
    QCOMPARE(views()->childCount(), 2);
    auto* first = dynamic_cast<XViewItem*>(views()->child(0));
    auto* second = dynamic_cast<XViewItem*>(views()->child(1));
    QCOMPARE(first->m_ViewData->m_Polygon.m_Points.size(), 12);

    // With two checked views the user picks one: the first.
    answerModal<XGetItemDialog>(this, [](XGetItemDialog* dialog) {
        dialog->comboBox->setCurrentIndex(0);
        dialog->accept();
    });
    QStringList seen;
    MenuProbe::whileOpen([&seen](QMenu* menu) {
        seen = MenuProbe::describe(menu);
        MenuProbe::findAction(menu, QStringLiteral("Append to Existing View"))->trigger();
    });
    // Feature id "1" is the 9-point ring.
    item->mapFeatureMenu(QStringLiteral("1"));
    QCOMPARE(seen, QStringList({ "Create View", "-", "Append to Existing View" }));
    const ZPolygon2D& appended = first->m_ViewData->m_Polygon;
    // The 9-point ring: 8 corners and midpoints after the view's 12 points.
    QCOMPARE(appended.m_PartStarts, QList<int>({ 0, 12 }));
    QCOMPARE(appended.m_Points.size(), 12 + 2 * 8);
    QCOMPARE(second->m_ViewData->m_Polygon.m_Points.size(), 8);
    // The extent takes in the appended part.
    const QRectF& extent = first->m_ViewData->m_Extent;
    // More than the hexagon's own width of 2000, so the appended ring was counted in the extent.
    QVERIFY(extent.width() > 2000.0);

    // A cancelled choice keeps the first view.
    answerModal<XGetItemDialog>(this, [](XGetItemDialog* dialog) { dialog->reject(); });
    // Sets the pick directly, so AppendView works on ring 0 (4 corners, 8 view points) without a
    // menu.
    item->m_PickedShape = item->m_ShapeData->m_Shapes[0].get();
    item->AppendView();
    // The new part starts at 28 = 12 + 16.
    QCOMPARE(first->m_ViewData->m_Polygon.m_PartStarts, QList<int>({ 0, 12, 28 }));
}

void TestShapefileLayer::legendRows_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("single symbol") << 0 << QStringList { "All Objects" };
    // " ring  0" is listed as "ring 0", with leading and doubled blanks collapsed.
    QTest::newRow("unique values, blanks collapsed") << 1 << QStringList { "ring 0", "ring 1" };
    // Three break values give two classes.
    QTest::newRow("graduated 0, 10 and 20") << 2 << QStringList { " 0 to 10", " 10 to 20" };
}

void TestShapefileLayer::legendRows()
{
    QFETCH(int, style);
    QFETCH(QStringList, rows);
    // Three rings of 5 points, named "ring 0" to "ring 2" with VALUE 0, 10 and 20.
    XShapeItem* item = importFile(writeRings({ 5, 5, 5 }));
    QVERIFY(item);
    ZShapeData& d = *item->m_ShapeData;
    ZSymbolData& s = *d.m_Symbology;
    s.m_ShowType = style;
    // The value fields point at column 1, the VALUE column written by writeRings.
    s.m_ValueField = 1;
    s.m_UniqueValues = { " ring  0", "ring 1" };
    s.m_UniqueValueCount = 2;
    s.m_UniqueColors = { Qt::red, Qt::blue };
    s.m_UniqueVisible = { 1, 1 };
    s.m_GraduateValueField = 1;
    s.m_GraduateValueFieldName = QStringLiteral("VALUE");
    s.m_GraduateValues = { "0", " 10", "20" };
    s.m_ClassCount = 3;
    s.m_GraduateColors = { Qt::red, Qt::blue, Qt::black };
    s.m_GraduateVisible = { 1, 1, 1 };
    d.m_SymbolColor = Qt::green;
    // legendPixmap and Redraw(true) rebuild the legend rows and the drawn records from the
    // symbology set above.
    item->legendPixmap();
    item->Redraw(true);
    // Flushes deferred deletions before the rows are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList labels;
    for (int i = 0; i < item->childCount(); ++i) {
        auto* row = dynamic_cast<XShapeSymbolCheckListItem*>(item->child(i));
        QVERIFY(row && row->m_Live && row->isChecked());
        QCOMPARE(row->m_Style, style);
        QCOMPARE(row->m_Index, i);
        labels << row->text(0);
    }
    QCOMPARE(labels, rows);
    // The row's picture: a square outlined in black, filled in its colour.
    const QImage icon = item->child(0)->data(0, Qt::DecorationRole).value<QPixmap>().toImage();
    // 17 by 15 pixels. Pixel (1, 1) is on the black outline, (7, 7) is inside the square, and
    // column 16 lies outside it on white.
    QCOMPARE(icon.size(), QSize(17, 15));
    QCOMPARE(QColor(icon.pixel(1, 1)), QColor(Qt::black));
    // With a single symbol the layer colour fills the square; otherwise the first class colour,
    // red, does.
    QCOMPARE(QColor(icon.pixel(7, 7)), style == 0 ? QColor(Qt::green) : QColor(Qt::red));
    QCOMPARE(QColor(icon.pixel(16, 7)), QColor(Qt::white));

    // Unticking the first row hides its records at once; ticking shows them.
    auto* first = dynamic_cast<XShapeSymbolCheckListItem*>(item->child(0));
    // Values 0, 10 and 20: ring 2 has no unique entry; rings 0 and 1 are the
    // first graduated class (10 on the shared break), ring 2 the second.
    const int drawn = int(item->m_ShapeVisual->m_RecordRanges.size());
    QCOMPARE(drawn, style == 1 ? 2 : 3);
    first->setCheckState(0, Qt::Unchecked);
    // Single symbol hides all 3 rings, unique values hides ring 0, and graduated hides rings 0 and
    // 1.
    const int hidden = style == 0 ? 3 : style == 1 ? 1 : 2;
    QCOMPARE(int(item->m_ShapeVisual->m_RecordRanges.size()), drawn - hidden);
    first->setCheckState(0, Qt::Checked);
    QCOMPARE(int(item->m_ShapeVisual->m_RecordRanges.size()), drawn);

    // Hide and show every class from the item's menu.
    item->hideAllShapeTypes();
    QVERIFY(item->m_ShapeVisual->m_RecordRanges.empty());
    QVERIFY(!dynamic_cast<XItem*>(item->child(0))->isChecked());
    item->showAllShapeTypes();
    QCOMPARE(int(item->m_ShapeVisual->m_RecordRanges.size()), drawn);
}

void TestShapefileLayer::pickFillsThePropertyTable()
{
    // Subbasins is downloaded from the service, with no fault injected.
    addRemove({ Subbasins });
    XShapeItem* item = itemNamed(Subbasins);
    QVERIFY(item && item->m_Created);
    // The feature id is passed as text.
    item->FeaturePicked(QStringLiteral("1"), -1);
    auto* table = qobject_cast<XShapefilePropertyTable*>(item->m_PropertyTable);
    // One header row, "Feature Data", then one row per field, with the field name in column 0 and
    // its value in column 1.
    QCOMPARE(table->rowCount(), 1 + item->m_ShapeData->m_FieldCount);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Feature Data"));
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("NAME"));
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("Delta Islands"));
    QCOMPARE(table->item(3, 1)->text(), QStringLiteral("600"));
    // The pick selects the layer's visual and draws both highlight actors.
    QCOMPARE(m_Service.app->m_SelectedItem, static_cast<VObject*>(item->m_ShapeVisual));
    QCOMPARE(m_Service.app->m_SelectedFeatureID, QStringLiteral("1"));
    QCOMPARE(item->m_PickedFeature, QStringLiteral("1"));
    QVERIFY(m_Service.app->m_HighlightActor1 && m_Service.app->m_HighlightActor2);
    QCOMPARE(m_Service.app->m_ObjectList->currentItem(), item);

    // "Feature Data" closes and opens.
    table->CellClicked(0, 0);
    // Clicking the header hides the field rows and stores the closed state in the layer's data.
    QVERIFY(table->isRowHidden(1) && !item->m_ShapeData->m_FeatureDataExpanded);
    table->CellClicked(0, 0);
    QVERIFY(!table->isRowHidden(1));
    // A record the table does not hold: the field names with empty values.
    table->showRecord(9);
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("NAME"));
    QCOMPARE(table->item(1, 1)->text(), QString());

    // A click on the unchecked layer releases the pick.
    item->setChecked(false, true);
    item->OnClicked();
    QVERIFY(!m_Service.app->m_SelectedItem);
    QVERIFY(!m_Service.app->m_HighlightActor1);
}

void TestShapefileLayer::projectFileRoundTrip()
{
    // One layer from disk and one from the server, each with a setting changed from its default.
    XShapeItem* disk = importFile(writeRings({ 5, 9 }));
    QVERIFY(disk);
    disk->m_ShapeData->m_LabelExpanded = false;
    disk->m_ShapeData->m_LineWeight = 3;
    addRemove({ Canals });
    XShapeItem* server = itemNamed(Canals);
    QVERIFY(server && server->m_Created);
    server->m_ShapeData->m_ShowLabels = 1;
    // Unchecked, to show that the project restores check state as well.
    server->setChecked(false, true);
    // Serialises each layer's data in folder order. Comparing bytes before and after shows that
    // every field written comes back unchanged.
    auto streams = [this]() {
        QList<QByteArray> written;
        for (int i = 0; i < folder()->childCount(); ++i) {
            QByteArray bytes;
            QDataStream out(&bytes, QIODevice::WriteOnly);
            dynamic_cast<XShapeItem*>(folder()->child(i))->m_ShapeData->write(out);
            written << bytes;
        }
        return written;
    };
    const QList<QByteArray> before = streams();
    const QStringList names = itemNames();

    const QString path = m_Files->filePath(QStringLiteral("layers.quorvel"));
    FileMenu& menu = *m_Window->m_FileMenu;
    // saveProjectFile is expected to return 0 on success.
    QCOMPARE(menu.saveProjectFile(path), 0);
    menu.closeProject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Closing the project removes every layer and frees the record's item.
    QCOMPARE(folder()->childCount(), 0);
    QVERIFY(!record(Canals)->Item);
    // The server layer's copy is gone: opening downloads it again.
    QDir(m_Service.app->GetUserDataFolder() + QStringLiteral("File/Shapefile")).removeRecursively();

    // Reopening must re-import the disk layer and download the server layer without any prompt.
    menu.openProjectFile(path);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(m_Prompts->texts().isEmpty(), qPrintable(m_Prompts->texts().join('\n')));
    QCOMPARE(itemNames(), names);
    QCOMPARE(streams(), before);
    auto* restoredDisk = dynamic_cast<XShapeItem*>(folder()->child(0));
    auto* restoredServer = dynamic_cast<XShapeItem*>(folder()->child(1));
    QVERIFY(restoredDisk->isChecked() && !restoredServer->isChecked());
    QVERIFY(restoredServer->m_Created && restoredServer->m_ShapeData->m_Shapes.size() == 3);
    QVERIFY(QFile::exists(restoredServer->m_ShapeData->downloadPath(QStringLiteral(".shp"))));
    // The restored disk layer keeps the key saved with its data.
    QCOMPARE(restoredDisk->m_DataKey, restoredDisk->m_ShapeData->m_GuidKey);
    // The "Label" section opens as it was saved.
    auto* settings = qobject_cast<QTableWidget*>(restoredDisk->m_SettingTable);
    // Row 14 is hidden and row 1 shown, following the m_LabelExpanded = false saved above.
    QVERIFY(settings->isRowHidden(14) && !settings->isRowHidden(1));
}

void TestShapefileLayer::restoredLayerOfAGoneRecordIsDropped()
{
    ZShapeData gone;
    // A layer with this server uid is written and then read back.
    gone.m_ServerUID = QStringLiteral("00000000-0000-0000-0000-000000000000");
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        gone.write(out);
    }
    QDataStream in(bytes);
    QString type;
    in >> type;
    QCOMPARE(type, QStringLiteral("Shapefile"));
    folder()->restoreItem(in);
    // No item is made and no prompt is raised.
    QCOMPARE(folder()->childCount(), 0);
    QVERIFY(m_Prompts->texts().isEmpty());
}

void TestShapefileLayer::demoLayersOnTheMap()
{
    // All three demo layers, downloaded without faults.
    addRemove({ Subbasins, Canals, Sites });
    QCOMPARE(folder()->childCount(), 3);
    for (const QString& name : { Subbasins, Canals, Sites }) {
        XShapeItem* item = itemNamed(name);
        QVERIFY2(item && item->m_Created && inRenderer(item), qPrintable(name));
        item->m_ShapeData->m_ShowLabels = 1;
        // Labels shown in black from field 0 of each layer.
        item->m_ShapeData->m_LabelDisplay = 2;
        item->m_ShapeData->m_LabelColor = Qt::black;
    }
    itemNamed(Subbasins)->m_ShapeData->m_FillPolygon = true;
    itemNamed(Subbasins)->m_ShapeData->m_Opacity = 40;
    itemNamed(Subbasins)->m_ShapeData->m_LabelField = 0;
    itemNamed(Canals)->m_ShapeData->m_LabelField = 0;
    itemNamed(Sites)->m_ShapeData->m_LabelField = 0;
    // Subbasins is drawn filled at 40 % opacity, and the sites use point size index 3.
    itemNamed(Sites)->m_ShapeData->m_PointSizeIndex = 3;
    // The whole valley; the zoom redraws the layers.
    itemNamed(Subbasins)->ZoomToShapefile();
    // The delta islands picked: white above the layer.
    itemNamed(Subbasins)->FeaturePicked(QStringLiteral("1"), -1);
    QVERIFY(m_Service.app->m_Renderer->HasViewProp(m_Service.app->m_HighlightActor2));
    for (const QString& name : { Subbasins, Canals, Sites })
        QVERIFY2(itemNamed(name)->m_ShapeVisual->m_FourthProps->GetNumberOfItems() == 1, qPrintable(name));
    // A null image would mean the map widget could not be captured.
    const QImage map = m_Service.app->m_Canvas->m_VTKWidget->grabFramebuffer();
    QVERIFY(!map.isNull());
    saveScreenshot(m_Window, QStringLiteral("shapefile-layers.png"));
}

QTEST_MAIN(TestShapefileLayer)
#include "tst_shapefilelayer.moc"
