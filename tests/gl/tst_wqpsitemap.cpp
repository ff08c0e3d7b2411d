// Water Quality Portal site collections in a shown main window against
// devweb: new collections from the real site search (names, the empty
// search, usage lines), the visual as actor contents (cells, texture
// coordinates and type scalars, the 1500 units cut-off, the fan, labels),
// legend rows per site type, both dock tables, the selection commands with
// their limit, the radius circle, stored collections, the shapefile read
// back with OGR, the menus and a demo picture.
#include "EnvSiteMapFixture.h"

#include "support/DevWeb.h"
#include "support/MenuProbe.h"
#include "support/ModalAnswer.h"
#include "support/ProjectFileCycle.h"
#include "support/PortalEndpoint.h"
#include "support/ShapefileKeptCheck.h"
#include "support/Screenshot.h"
#include "support/SearchCircleWatch.h"
#include "support/ShapefileReadBack.h"
#include "support/FolderAdd.h"
#include "support/RadiusAnswer.h"

#include "app/ObjectStore.h"
#include "app/ZPoint2D.h"
#include "app/ZPolygon2D.h"
#include "canvas/RadiusDialog.h"
#include "layers/wqp/NWQMCDialog.h"
#include "layers/wqp/NWQMCLookup.h"
#include "layers/wqp/NWQMCPortal.h"
#include "layers/wqp/VNWQMC.h"
#include "layers/wqp/WQPStationSearch.h"
#include "layers/wqp/XNWQMCPropertyTable.h"
#include "layers/wqp/XNWQMCSettingTable.h"
#include "layers/wqp/XNWQMCSiteFolder.h"
#include "layers/wqp/XNWQMCSiteItem.h"
#include "layers/wqp/XNWQMCSymbolCheckListItem.h"
#include "layers/wqp/ZNWQMCData.h"
#include "shell/FileMenu.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>

#include <gdal.h>

#include <vtkDataArray.h>
#include <vtkLookupTable.h>
#include <vtkPointData.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>

namespace {

// The valley's middle in degrees. wqpSite places every helper site relative to its Mercator image.
// The shapefile test reads the latitude written for W-1 (dy = 0) back against this exact value.
constexpr double WQPCentreLongitude = -121.7, WQPCentreLatitude = 38.95;

// A site dx, dy map metres from the valley's middle.
NWQMCSite wqpSite(const QString& id, const QString& type, double dx, double dy)
{
    // Map offsets are added to the Mercator centre in map units. Degrees are offset with fixed
    // divisors, so they only approximate the map position away from the middle. Example: dy = 5000
    // gives latitude 38.95 + 5000 / 111000 ≈ 38.99505.
    const QPointF centre = mercator(WQPCentreLongitude, WQPCentreLatitude);
    NWQMCSite site;
    site.m_SiteID = id;
    site.m_SiteName = QStringLiteral("Site ") + id;
    site.m_SiteType = type;
    site.m_OrgID = QStringLiteral("DVWA_WQX");
    site.m_OrgName = QStringLiteral("Demo Valley Water Agency");
    site.m_HUC = QStringLiteral("18020104");
    // The drawn position (m_X, m_Y) starts equal to the own position (m_Position). The tests
    // expect a redraw to bring the drawn position back to the own position, except while a picked
    // site fans coincident sites out.
    site.m_X = site.m_Position[0] = centre.x() + dx;
    site.m_Y = site.m_Position[1] = centre.y() + dy;
    site.m_Latitude = WQPCentreLatitude + dy / 111000.0;
    site.m_Longitude = WQPCentreLongitude + dx / 86000.0;
    return site;
}

// The polygon of one rectangle.
ZPolygon2D wqpRectangle(double xmin, double ymin, double xmax, double ymax)
{
    // Four corners counter-clockwise from the lower left. They form one part starting at point 0,
    // and the first point is not repeated at the end.
    ZPolygon2D polygon;
    polygon.m_Points = { ZPoint2D(xmin, ymin), ZPoint2D(xmax, ymin), ZPoint2D(xmax, ymax), ZPoint2D(xmin, ymax) };
    polygon.m_PartStarts = { 0 };
    return polygon;
}

QByteArray wqpBlock(ZNWQMCData* data)
{
    QByteArray bytes;
    // The stream version is fixed to ZObjectData's, so two blocks of equal data compare byte for
    // byte. The restore and project tests use that comparison to show a round trip keeps every
    // setting and site.
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(ZObjectData::StreamVersion);
    data->write(out);
    return bytes;
}

} // namespace

// Each slot gets a freshly opened window from init and loses it in cleanup, so collections made in
// one slot do not reach the next. The local web server, the portal settings and the site-type code
// lists are set up once, in initTestCase, for the whole run.
class TestWQPSiteMap : public QObject, public EnvSiteMapFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void addFromTheSiteSearch();
    void emptySearchKeepsTheCollection();
    void namesSkipTakenNumbers();
    void iconsAsActorContents();
    void nothingFromFifteenHundredUnitsPerPixel();
    void coincidentSitesFanOut();
    void labels_data();
    void labels();
    void legendRows();
    void settingTable();
    void propertyTable();
    void selectionLimit_data();
    void selectionLimit();
    void areaSelections();
    void singleSitesAndRemoval();
    void modifyDropsTheSitesLeftOut();
    void radiusCentres_data();
    void radiusCentres();
    void radiusOutOfRange();
    void menus();
    void zooming();
    void storedCollectionsComeBack();
    void projectSavedAndReopened();
    void shapefile();
    void shapefileOverwriteFailureKeepsOldFiles();
    void demoScreenshot();

private:
    // Null if the application's site folder is not an XNWQMCSiteFolder. init verifies it is
    // present before any slot runs.
    XNWQMCSiteFolder* siteFolder() const;
    // "Add..." answered in the real site dialog: with search every site of
    // the current view is displayed; without, none; with cancel, nothing.
    XNWQMCSiteItem* addBySearch(bool search, bool cancel = false);
    // A collection of the sites made as "Add..." makes it.
    XNWQMCSiteItem* addCollection(const QList<NWQMCSite>& sites);
    // Five sites: two on the valley's middle, one 10 m and one 2 km east,
    // one 5 km north; wells but the third, a river.
    XNWQMCSiteItem* addFiveSites();
    // n sites of the type in a row 1 m apart from (dx, dy), ids prefix + i.
    static QList<NWQMCSite> siteRow(const QString& prefix, int n, double dx, double dy);
    // The view centred on the site at units map units per pixel (not below), redrawn.
    void viewSite(XNWQMCSiteItem* item, const QString& id, double units);
    // A negative value cancels the radius dialog; any other value is typed in as metres and
    // accepted.
    void answerRadius(double metres);
    // Ids of the selected sites, in the collection's key order. The comparisons below therefore
    // list ids sorted, such as "W-3", "W-4".
    QStringList selectedIds(XNWQMCSiteItem* item) const;

    // The local HTTP server that the portal settings point at. It is started in initTestCase and
    // stopped in cleanupTestCase.
    DevWeb m_Web;
    // One temporary folder for the whole run. It holds the project file and the exported
    // shapefiles and is removed when the test object is destroyed.
    QTemporaryDir m_Dir;
};

void TestWQPSiteMap::initTestCase()
{
    // Registered so that queued connections and signal spies can carry network replies between
    // threads.
    qRegisterMetaType<QNetworkReply*>();
    // OGR drivers must be registered before ShapefileReadBack opens the exported files.
    GDALAllRegister();
    QString error;
    // Without the server neither the code lists nor the site search can be answered, so a start
    // failure stops the run with its error text.
    QVERIFY2(m_Web.start(&error), qPrintable(error));
    // The code lists and the station search come from devweb.
    NWQMCPortal::setSettings(PortalEndpoint::at(QStringLiteral("http"), QStringLiteral("127.0.0.1:%1").arg(m_Web.port())));
    // The portal settings are set before the fixture starts, so the lookup reads its code lists
    // from devweb. The run then waits up to 20 s for them, because "Add..." and every site-type
    // index used below depend on the lookup being complete.
    startFixture();
    QTRY_VERIFY_WITH_TIMEOUT(m_Service.app->m_NWQMCLookup->isComplete(), 20000);
}

void TestWQPSiteMap::init()
{
    // The folder and its ancestors are checked so that new collections draw. No feature starts
    // picked, and the selection limit is 500, which every row of selectionLimit_data is written
    // against.
    openWindow();
    QVERIFY(siteFolder());
    siteFolder()->setCheckedUpToRoot(true);
    siteFolder()->setChecked(true, true);
    m_Service.app->m_FeaturePicked = false;
    m_Service.app->m_MaxSelectedFeatures = 500;
}

void TestWQPSiteMap::cleanup()
{
    // Closing the window discards the collections this slot made, so folder counts and "Collection
    // #n" names start afresh next time.
    closeWindow();
}

void TestWQPSiteMap::cleanupTestCase()
{
    m_Web.stop();
    stopFixture();
}

XNWQMCSiteFolder* TestWQPSiteMap::siteFolder() const
{
    // qobject_cast yields null instead of a wrong pointer when the folder is of another class.
    return qobject_cast<XNWQMCSiteFolder*>(m_Service.app->m_NWQMCSiteFolder);
}

XNWQMCSiteItem* TestWQPSiteMap::addBySearch(bool search, bool cancel)
{
    XNWQMCSiteFolder* folder = siteFolder();
    // The handler is armed before FolderAdd::run opens the folder's add dialog. FolderAdd::run
    // returns the new item, or null when none was made; a cancel gives null, as
    // addFromTheSiteSearch checks.
    answerShown<NWQMCDialog>(this, [search, cancel](NWQMCDialog* dialog) {
        if (cancel) {
            dialog->pbCancel->click();
            return;
        }
        if (search) {
            // Auto-apply is switched off, so the filters are applied exactly once, by the explicit
            // call below. The area filter uses the first entry of the area list.
            dialog->cbAutoApplyFilters->setChecked(false);
            dialog->cbArea->setChecked(true);
            dialog->comboArea->setCurrentIndex(0);
            dialog->applyFiltersClicked();
            // The search runs asynchronously. After 30 s the helper only warns and goes on to add
            // whatever sites the dialog holds, so a slow server shows up as a failed count later
            // rather than a hang here.
            if (!QTest::qWaitFor([dialog]() { return !dialog->search()->isRunning(); }, 30000))
                qWarning("the site search did not end");
            dialog->addAllClicked();
        }
        // OK is pressed even with no sites added. If the dialog stays open after OK, Cancel closes
        // it so that the modal loop cannot block the test.
        dialog->pbOK->click();
        if (dialog->isVisible())
            dialog->pbCancel->click();
    });
    return FolderAdd::run<XNWQMCSiteItem>(folder);
}

XNWQMCSiteItem* TestWQPSiteMap::addCollection(const QList<NWQMCSite>& sites)
{
    // Builds the data the way the dialog would. Sites are keyed by id, and each site-type index is
    // recorded once, in the order first met; two wells give one entry.
    auto* data = new ZNWQMCData;
    for (const NWQMCSite& site : sites) {
        data->m_Sites.insert(site.m_SiteID, site);
        // The type string is mapped through the code lists. iconsAsActorContents shows that
        // "River/Stream" lands on the "Stream" index.
        const int index = ZNWQMCData::siteTypeIndex(site.m_SiteType);
        if (!data->m_SiteTypesPresent.contains(index))
            data->m_SiteTypesPresent.append(index);
    }
    auto* item = new XNWQMCSiteItem(siteFolder(), data, QStringLiteral("Collection"));
    // The folder is checked again after the item exists, so that the new collection is checked
    // like the folder and gets drawn.
    siteFolder()->setChecked(true, true);
    return item;
}

XNWQMCSiteItem* TestWQPSiteMap::addFiveSites()
{
    // Keys W-1 to W-5 sort in creation order, so drawn cell i is site W-(i+1) while all five are
    // displayed. W-1 and W-2 coincide; W-3 is 10 m east of them.
    return addCollection({ wqpSite(QStringLiteral("W-1"), QStringLiteral("Well"), 0, 0),
        wqpSite(QStringLiteral("W-2"), QStringLiteral("Well"), 0, 0),
        wqpSite(QStringLiteral("W-3"), QStringLiteral("River/Stream"), 10, 0),
        wqpSite(QStringLiteral("W-4"), QStringLiteral("Well"), 2000, 0),
        wqpSite(QStringLiteral("W-5"), QStringLiteral("Spring"), 0, 5000) });
}

QList<NWQMCSite> TestWQPSiteMap::siteRow(const QString& prefix, int n, double dx, double dy)
{
    QList<NWQMCSite> sites;
    // Ids are zero-padded to four digits so key order equals row order. For example, prefix "S-"
    // with i = 7 gives "S-0007", placed at dx + 7.
    for (int i = 0; i < n; ++i)
        sites << wqpSite(prefix + QString::number(i).rightJustified(4, QLatin1Char('0')), QStringLiteral("Well"),
            dx + i, dy);
    return sites;
}

void TestWQPSiteMap::viewSite(XNWQMCSiteItem* item, const QString& id, double units)
{
    XCanvas3D* canvas = m_Service.app->m_Canvas;
    const NWQMCSite& site = item->m_NWQMCData->m_Sites[id];
    const double x = site.m_Position[0], y = site.m_Position[1];
    // First jumps at a known scale of 10000 to measure how many world units one pixel covers at
    // the layer's depth there.
    canvas->jumpTo(x, y, 10000.0);
    const double now = canvas->worldUnitsPerPixel(item->m_NWQMCVisual->depth());
    // Units per pixel scale linearly with the jump scale. For example, 40 units per pixel measured
    // at 10000 and 20 wanted gives a scale of 5000.
    double scale = 10000.0 * units / now;
    canvas->jumpTo(x, y, scale);
    // Rounding can leave the result a hair below the target. Nudging the scale up by a relative
    // 1e-13 until it is reached lets thresholds such as 7.0 and 1500 be tested exactly at their
    // boundary rather than just under it.
    while (canvas->worldUnitsPerPixel(item->m_NWQMCVisual->depth()) < units) {
        scale *= 1.0 + 1e-13;
        canvas->jumpTo(x, y, scale);
    }
    // The view change alone does not rebuild the visual; this redraw makes the actors match the
    // new scale before the checks.
    item->Redraw(false);
}

void TestWQPSiteMap::answerRadius(double metres)
{
    if (metres < 0.0)
        RadiusAnswer::cancel(this);
    else
        RadiusAnswer::metres(this, metres);
}

QStringList TestWQPSiteMap::selectedIds(XNWQMCSiteItem* item) const
{
    QStringList ids;
    // Reads the m_Selected flag of each site directly, so a selection made by any route (data,
    // commands, radius) is seen the same way.
    for (const NWQMCSite& site : qAsConst(item->m_NWQMCData->m_Sites)) {
        if (site.m_Selected)
            ids << site.m_SiteID;
    }
    return ids;
}

void TestWQPSiteMap::addFromTheSiteSearch()
{
    // Counts the usage lines already logged, so the test expects exactly one more after a
    // successful add, and none after a cancelled one.
    const int logged = usageLines(QStringLiteral("XNWQMCSiteFolder::AddXItem")).size();
    // "Add..." waits for the code lists.
    MenuProbe::whileOpen([](QMenu* menu) {
        QCOMPARE(MenuProbe::describe(menu).value(0), QStringLiteral("Add..."));
    });
    siteFolder()->contextMenu();

    XNWQMCSiteItem* item = addBySearch(true);
    QVERIFY(item);
    QCOMPARE(item->type(), 129);
    QCOMPARE(item->text(0), QStringLiteral("Collection #1"));
    const ZNWQMCData& data = *item->m_NWQMCData;
    // The count goes into the failure message so that a short search result shows how many sites
    // arrived.
    QVERIFY2(data.m_Sites.size() > 10, qPrintable(QString::number(data.m_Sites.size())));
    QCOMPARE(m_Service.app->m_ObjectList->currentItem(), item);
    QVERIFY(item->isChecked() && item->isExpanded() && item->m_Data->m_Drawn);
    // A new collection becomes the current item, and its own tables become the current ones in
    // both dock windows.
    QCOMPARE(m_Service.app->m_SettingDockWindow->m_CurrentTable, item->m_SettingTable);
    QCOMPARE(m_Service.app->m_PropertyDockWindow->m_CurrentTable, item->m_PropertyTable);
    QCOMPARE(usageLines(QStringLiteral("XNWQMCSiteFolder::AddXItem")).size(), logged + 1);
    // One legend row per site type present, in code-list order, each with its icon.
    const NWQMCLookup& lookup = *m_Service.app->m_NWQMCLookup;
    // Expected rows are built by walking the code list in order and keeping the indexes present.
    // The legend order therefore follows the code list, not the order in which sites arrived.
    QStringList expected;
    for (int i = 0; i < lookup.m_SiteTypes.size(); ++i) {
        if (data.m_SiteTypesPresent.contains(i))
            expected << lookup.m_SiteTypes.at(i);
    }
    QStringList rows;
    for (int i = 0; i < item->childCount(); ++i) {
        rows << item->child(i)->text(0);
        QVERIFY(!item->child(i)->icon(0).isNull());
        QVERIFY(item->child(i)->checkState(0) == Qt::Checked);
    }
    QCOMPARE(rows, expected);
    // At least two site types are expected among the search results from devweb.
    QVERIFY(rows.size() >= 2);

    // A cancelled search leaves nothing and logs nothing.
    QVERIFY(!addBySearch(false, true));
    QCOMPARE(siteFolder()->childCount(), 1);
    QCOMPARE(usageLines(QStringLiteral("XNWQMCSiteFolder::AddXItem")).size(), logged + 1);
}

void TestWQPSiteMap::emptySearchKeepsTheCollection()
{
    // PromptRecorder catches every message box shown while it lives, so the single expected
    // warning can be compared as text.
    PromptRecorder prompts;
    XNWQMCSiteItem* item = addBySearch(false);
    // OK on an empty dialog still creates the collection. The user is told no site was found, and
    // the collection takes the first free name.
    QVERIFY(item && item->m_Created);
    QCOMPARE(prompts.texts(), QStringList { QStringLiteral("Could not find any site within the selected area.") });
    QCOMPARE(item->text(0), QStringLiteral("Collection #1"));
    QVERIFY(item->m_NWQMCData->m_Sites.isEmpty());
    // With no sites there is no glyph actor and no legend row.
    QVERIFY(!item->m_NWQMCVisual->m_GlyphActor);
    QCOMPARE(item->childCount(), 0);
}

void TestWQPSiteMap::namesSkipTakenNumbers()
{
    PromptRecorder prompts;
    // Empty collections are enough to test naming, since a name does not depend on the sites.
    XNWQMCSiteItem* first = addCollection({});
    XNWQMCSiteItem* second = addCollection({});
    QCOMPARE(first->text(0), QStringLiteral("Collection #1"));
    QCOMPARE(second->text(0), QStringLiteral("Collection #2"));
    // Renamed by hand in its setting table, the first takes the second's name.
    auto* table = qobject_cast<XNWQMCSettingTable*>(first->m_SettingTable);
    // Editing the name cell renames the tree item directly, even to a name another collection
    // already uses.
    table->item(XNWQMCSettingTable::NameRow, 1)->setText(QStringLiteral("Collection #2"));
    QCOMPARE(first->text(0), QStringLiteral("Collection #2"));
    // Now #1 is free and #2 is held by the renamed first. The next name is still #3, so the number
    // goes past the highest one taken rather than back to the lowest free.
    delete second;
    QCOMPARE(addCollection({})->text(0), QStringLiteral("Collection #3"));
}

void TestWQPSiteMap::iconsAsActorContents()
{
    XNWQMCSiteItem* item = addFiveSites();
    ZNWQMCData& data = *item->m_NWQMCData;
    // At 20 units per pixel, with the view on W-1, all five sites fall in view; W-5 is 5 km north.
    viewSite(item, QStringLiteral("W-1"), 20.0);
    VNWQMC* visual = item->m_NWQMCVisual;
    // A single build for the first draw. The main props hold only the glyph actor, because no site
    // is picked and so no leader lines exist.
    QCOMPARE(visual->m_BuildCount, 1);
    QCOMPARE(int(visual->m_MainProps->GetNumberOfItems()), 1);
    vtkPolyData* icons = envGeometry(visual->m_GlyphActor);
    QCOMPARE(int(icons->GetNumberOfCells()), 5);
    // A square of twice the symbol size, clockwise from the top left, at the layer's height.
    const double h = 7.0 * visual->pixelScale();
    const NWQMCSite& fourth = data.m_Sites[QStringLiteral("W-4")];
    const double corners[4][2] = { { -h, h }, { h, h }, { h, -h }, { -h, -h } };
    const double tcoords[4][2] = { { 0, 1 }, { 1, 1 }, { 1, 0 }, { 0, 0 } };
    vtkDataArray* coords = icons->GetPointData()->GetTCoords();
    vtkDataArray* scalars = icons->GetPointData()->GetScalars();
    QVERIFY(coords && scalars);
    vtkIdList* ids = vtkIdList::New();
    // Cell 3 is W-4 because cells follow key order. Its four points run clockwise from the top
    // left.
    icons->GetCellPoints(3, ids);
    QCOMPARE(int(ids->GetNumberOfIds()), 4);
    for (int c = 0; c < 4; ++c) {
        double point[3];
        icons->GetPoint(ids->GetId(c), point);
        QVERIFY(std::fabs(point[0] - (fourth.m_X + corners[c][0])) < 1e-6);
        QVERIFY(std::fabs(point[1] - (fourth.m_Y + corners[c][1])) < 1e-6);
        // The default layer puts the icons at z = -20000. Setting the layer to 2000 below moves
        // them to -40000.
        QCOMPARE(point[2], -20000.0);
        // Texture coordinates span 0 to 1 on both axes, so the whole symbol texture is stretched
        // over each square.
        QCOMPARE(coords->GetComponent(ids->GetId(c), 0), tcoords[c][0]);
        QCOMPARE(coords->GetComponent(ids->GetId(c), 1), tcoords[c][1]);
    }
    ids->Delete();
    // The scalars are the site-type indexes; "River/Stream" counts as "Stream".
    const NWQMCLookup& lookup = *m_Service.app->m_NWQMCLookup;
    const int expected[5] = { int(lookup.m_SiteTypes.indexOf("Well")), int(lookup.m_SiteTypes.indexOf("Well")),
        int(lookup.m_SiteTypes.indexOf("Stream")), int(lookup.m_SiteTypes.indexOf("Well")),
        int(lookup.m_SiteTypes.indexOf("Spring")) };
    for (int cell = 0; cell < 5; ++cell) {
        QVERIFY(expected[cell] >= 0);
        // Each cell has four points carrying the same scalar, so 4 * cell is that cell's first
        // point.
        QCOMPARE(int(scalars->GetTuple1(4 * cell)), expected[cell]);
    }
    // Coloured through the site-type table with the collection's texture, pickable.
    auto* actor = vtkActor::SafeDownCast(visual->m_GlyphActor);
    // The textures are indexed by symbol type. The default type 4, also the setting table's
    // default symbol choice, selects texture 4.
    QCOMPARE(actor->GetTexture(), visual->m_Textures[4].Get());
    QVERIFY(actor->GetPickable());
    // With the lookup table's own range, scalar value i picks table entry i: one colour per
    // code-list site type.
    QVERIFY(actor->GetMapper()->GetUseLookupTableScalarRange());
    QCOMPARE(int(visual->m_LookupTable->GetNumberOfTableValues()), int(lookup.m_SiteTypes.size()));
    double rgba[4];
    visual->m_LookupTable->GetTableValue(expected[0], rgba);
    // The "Well" entry of the site-type table is a pure green, (0, 216, 0).
    QCOMPARE(QColor::fromRgbF(rgba[0], rgba[1], rgba[2]), QColor(0, 216, 0));
    // Cells follow the displayed sites in key order; a site out of view neither.
    QCOMPARE(visual->pickedFeatureId(visual->m_GlyphActor, 3), QStringLiteral("W-4"));
    // A new symbol, a new layer, and W-5 moved 100 km north. The next redraw must drop W-5 and
    // rebuild both the texture and the heights.
    data.m_SymbolType = 8;
    data.m_Layer = 2000;
    data.m_Sites[QStringLiteral("W-5")].m_Position[1] += 100000.0;
    viewSite(item, QStringLiteral("W-4"), 20.0);
    QVERIFY(!data.m_Sites[QStringLiteral("W-5")].m_Displayed);
    icons = envGeometry(visual->m_GlyphActor);
    QCOMPARE(int(icons->GetNumberOfCells()), 4);
    double point[3];
    icons->GetPoint(0, point);
    QCOMPARE(point[2], -40000.0);
    QCOMPARE(vtkActor::SafeDownCast(visual->m_GlyphActor)->GetTexture(), visual->m_Textures[8].Get());
    // Cell 4 no longer exists once W-5 is out of view, and a null actor is not this visual's, so
    // both give an empty id.
    QVERIFY(visual->pickedFeatureId(visual->m_GlyphActor, 4).isEmpty());
    QVERIFY(visual->pickedFeatureId(nullptr, 0).isEmpty());
}

void TestWQPSiteMap::nothingFromFifteenHundredUnitsPerPixel()
{
    XNWQMCSiteItem* item = addFiveSites();
    // At 1499 units per pixel the icons are still drawn. Picking W-1 makes this collection's
    // visual the application's selected item.
    viewSite(item, QStringLiteral("W-1"), 1499.0);
    QVERIFY(item->m_NWQMCVisual->m_GlyphActor);
    item->FeaturePicked(QStringLiteral("W-1"), -1);
    QCOMPARE(m_Service.app->m_SelectedItem, item->m_Visual);
    // From 1500 units per pixel nothing is drawn: main, label and overlay props are all empty, and
    // the pick held by the collection is released.
    viewSite(item, QStringLiteral("W-1"), 1500.0);
    QVERIFY(!item->m_NWQMCVisual->m_GlyphActor);
    QCOMPARE(int(item->m_NWQMCVisual->m_MainProps->GetNumberOfItems()), 0);
    QCOMPARE(int(item->m_NWQMCVisual->m_FourthProps->GetNumberOfItems()), 0);
    QCOMPARE(int(item->m_NWQMCVisual->m_OverlayProps->GetNumberOfItems()), 0);
    QVERIFY(!m_Service.app->m_SelectedItem);
    QVERIFY(m_Service.app->m_SelectedFeatureID.isEmpty());
}

void TestWQPSiteMap::coincidentSitesFanOut()
{
    XNWQMCSiteItem* item = addFiveSites();
    ZNWQMCData& data = *item->m_NWQMCData;
    NWQMCSite& a = data.m_Sites[QStringLiteral("W-1")];
    NWQMCSite& b = data.m_Sites[QStringLiteral("W-2")];
    NWQMCSite& c = data.m_Sites[QStringLiteral("W-3")];
    // W-3 is moved a further 40 to 50 units east, so it no longer coincides closely enough with
    // W-1 and W-2 to fan out with them.
    c.m_Position[0] += 40.0;
    // At 0.5 units per pixel the 30-pixel ring is small in map units but still far wider than the
    // shared position.
    viewSite(item, a.m_SiteID, 0.5);
    // Picking one of two sites on the same spot fans them out around their common own position.
    item->FeaturePicked(a.m_SiteID, -1);
    VNWQMC* visual = item->m_NWQMCVisual;
    const double ring = 30.0 * visual->pixelScale();
    // The third position component marks a fanned site with 1.0; W-3, 50 units away, stays 0.0.
    QCOMPARE(a.m_Position[2], 1.0);
    QCOMPARE(b.m_Position[2], 1.0);
    QCOMPARE(c.m_Position[2], 0.0);
    // About 30 and 240 degrees clockwise from north, 30 pixels out.
    auto bearing = [&a](const NWQMCSite& s) {
        // atan2(dx, dy) gives the bearing clockwise from north. A negative result is wrapped, so
        // -120 becomes 240.
        double degrees = std::atan2(s.m_X - a.m_Position[0], s.m_Y - a.m_Position[1]) * 180.0 / M_PI;
        return degrees < 0 ? degrees + 360.0 : degrees;
    };
    QVERIFY2(std::fabs(bearing(a) - 30.0) < 0.01, qPrintable(QString::number(bearing(a))));
    QVERIFY2(std::fabs(bearing(b) - 240.0) < 0.01, qPrintable(QString::number(bearing(b))));
    for (const NWQMCSite* s : { &a, &b })
        QVERIFY(std::fabs(std::hypot(s->m_X - s->m_Position[0], s->m_Y - s->m_Position[1]) - ring) < 1e-6);
    // The own position stays; the leader lines: one unpickable white actor of two width-2 lines.
    QCOMPARE(int(visual->m_MainProps->GetNumberOfItems()), 2);
    auto* lines = vtkActor::SafeDownCast(visual->m_MainProps->GetItemAsObject(0));
    QVERIFY(lines && !lines->GetPickable());
    QCOMPARE(int(envGeometry(lines)->GetNumberOfLines()), 2);
    QCOMPARE(lines->GetProperty()->GetLineWidth(), 2.0f);
    // Not from the symbol size (7 map units per pixel) on.
    viewSite(item, a.m_SiteID, 7.0);
    QCOMPARE(a.m_Position[2], 0.0);
    QCOMPARE(a.m_X, a.m_Position[0]);
    QCOMPARE(int(visual->m_MainProps->GetNumberOfItems()), 1);
}

void TestWQPSiteMap::labels_data()
{
    // Each row gives a label mode, the units per pixel to view at, and whether labels should be
    // drawn there. Rows test both sides of the 7-unit zoom threshold and the modes that never draw
    // at rest.
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("units");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("when zoomed in, 6.9") << 1 << 6.9 << true;
    QTest::newRow("when zoomed in, 7.0") << 1 << 7.0 << false;
    QTest::newRow("always, 500") << 2 << 500.0 << true;
    QTest::newRow("on mouse-over") << 0 << 2.0 << false;
    QTest::newRow("never") << 3 << 2.0 << false;
}

void TestWQPSiteMap::labels()
{
    QFETCH(int, mode);
    QFETCH(double, units);
    QFETCH(bool, drawn);
    XNWQMCSiteItem* item = addFiveSites();
    ZNWQMCData& data = *item->m_NWQMCData;
    data.m_LabelMode = mode;
    // Field 5 is the "Organization Name" entry of the label combo box, as settingTable shows.
    data.m_LabelField = 5;
    viewSite(item, QStringLiteral("W-4"), units);
    VNWQMC* visual = item->m_NWQMCVisual;
    // Drawn labels live in the fourth prop collection, so a non-empty collection means labels are
    // on the map.
    QCOMPARE(visual->m_FourthProps->GetNumberOfItems() > 0, drawn);
    QCOMPARE(visual->labelText(data.m_Sites[QStringLiteral("W-4")]), QStringLiteral("Demo Valley Water Agency"));
    // The hover label, unless "Never".
    QCOMPARE(visual->onFeaturePicked(QStringLiteral("W-4")), mode != 3);
    QVERIFY(!visual->onFeaturePicked(QStringLiteral("nowhere")));
    // With field 0 no labels are drawn and hovering shows none, whatever the mode.
    data.m_LabelField = 0;
    item->Redraw(false);
    QCOMPARE(int(visual->m_FourthProps->GetNumberOfItems()), 0);
    QVERIFY(!visual->onFeaturePicked(QStringLiteral("W-4")));
}

void TestWQPSiteMap::legendRows()
{
    XNWQMCSiteItem* item = addFiveSites();
    ZNWQMCData& data = *item->m_NWQMCData;
    // W-3 is selected first, so that switching off its type can be seen to drop the selection as
    // well.
    data.SetSiteSelected(QStringLiteral("W-3"), true);
    viewSite(item, QStringLiteral("W-1"), 20.0);
    // Three rows, for the Well, Stream and Spring types present among the five sites.
    QCOMPARE(item->childCount(), 3);
    const NWQMCLookup& lookup = *m_Service.app->m_NWQMCLookup;
    const int stream = int(lookup.m_SiteTypes.indexOf("Stream"));
    XNWQMCSymbolCheckListItem* streamRow = nullptr;
    for (int i = 0; i < item->childCount(); ++i) {
        auto* row = dynamic_cast<XNWQMCSymbolCheckListItem*>(item->child(i));
        QVERIFY(row && row->live && row->isChecked());
        if (row->classIndex == stream)
            streamRow = row;
    }
    QVERIFY(streamRow);
    QCOMPARE(streamRow->text(0), QStringLiteral("Stream"));
    // The "Stream" row switches the "River/Stream" site: hidden, not drawn, not selectable.
    streamRow->setChecked(false, true);
    QVERIFY(!data.m_SiteTypeVisible[stream]);
    QVERIFY(!data.m_Sites[QStringLiteral("W-3")].m_Displayed);
    QCOMPARE(int(envGeometry(item->m_NWQMCVisual->m_GlyphActor)->GetNumberOfCells()), 4);
    // With W-3 hidden, the cells shift down, and cell 2 now belongs to W-4.
    QCOMPARE(item->m_NWQMCVisual->pickedFeatureId(item->m_NWQMCVisual->m_GlyphActor, 2), QStringLiteral("W-4"));
    QCOMPARE(data.SelectedSiteCount(), 0);
    QCOMPARE(int(item->m_NWQMCVisual->m_OverlayProps->GetNumberOfItems()), 0);
    data.SetSiteSelected(QStringLiteral("W-3"), false);
    const NWQMCSite& river = data.m_Sites[QStringLiteral("W-3")];
    // A rectangle around the hidden site selects nothing, since only displayed sites take part.
    item->selectSites(river.m_X - 1.0, river.m_X + 1.0, river.m_Y - 1.0, river.m_Y + 1.0);
    QVERIFY(selectedIds(item).isEmpty());
    streamRow->setChecked(true, true);
    QVERIFY(data.m_Sites[QStringLiteral("W-3")].m_Displayed);
    QCOMPARE(int(envGeometry(item->m_NWQMCVisual->m_GlyphActor)->GetNumberOfCells()), 5);

    // "Hide All Items" releases the layer's pick and unchecks every row; "Show All Items" checks them.
    item->FeaturePicked(QStringLiteral("W-1"), -1);
    item->hideAllItems();
    QVERIFY(!m_Service.app->m_SelectedItem);
    QVERIFY(!item->m_NWQMCVisual->m_GlyphActor);
    for (int i = 0; i < item->childCount(); ++i)
        QVERIFY(!static_cast<XItem*>(item->child(i))->isChecked());
    item->showAllItems();
    QCOMPARE(int(envGeometry(item->m_NWQMCVisual->m_GlyphActor)->GetNumberOfCells()), 5);
}

void TestWQPSiteMap::settingTable()
{
    PromptRecorder prompts;
    XNWQMCSiteItem* item = addFiveSites();
    ZNWQMCData& data = *item->m_NWQMCData;
    // One selected site is made, so the "Number of selected sites" row has something to count.
    data.SetSiteSelected(QStringLiteral("W-2"), true);
    item->refreshSettingTable();
    auto* table = qobject_cast<XNWQMCSettingTable*>(item->m_SettingTable);
    QVERIFY(table);
    const QStringList captions { "General", "Name", "Symbol type", "Label", "Display Label", "Opacity", "Layer",
        "On-map Legend", "Visible", "Opacity", "Width", "Reset Legend", "Additional Information",
        "Number of displayed sites", "Number of selected sites" };
    QCOMPARE(table->rowCount(), captions.size());
    for (int row = 0; row < captions.size(); ++row)
        QCOMPARE(table->item(row, 0)->text(), captions.at(row));
    // The information rows count the five displayed sites and the one selected.
    QCOMPARE(table->item(XNWQMCSettingTable::DisplayedRow, 1)->text(), QStringLiteral("5"));
    QCOMPARE(table->item(XNWQMCSettingTable::SelectedRow, 1)->text(), QStringLiteral("1"));
    // Ten symbol shapes, the last being "star"; the default is index 4.
    QCOMPARE(table->m_SymbolBox->count(), 10);
    QCOMPARE(table->m_SymbolBox->itemText(9), QStringLiteral("star"));
    QCOMPARE(table->m_SymbolBox->currentIndex(), 4);
    QCOMPARE(qobject_cast<XComboBox*>(table->cellWidget(XNWQMCSettingTable::LabelRow, 1))->itemText(5),
        QStringLiteral("Organization Name"));

    // A blank name is refused; another is taken as typed.
    table->item(XNWQMCSettingTable::NameRow, 1)->setText(QStringLiteral("  "));
    QCOMPARE(prompts.texts(), QStringList { QStringLiteral("The name of the object may not be blank.\n\n") });
    QCOMPARE(table->item(XNWQMCSettingTable::NameRow, 1)->text(), QStringLiteral("Collection #1"));
    QSignalSpy renamed(table, &XNWQMCSettingTable::NameChanged);
    // Leading and doubled spaces are kept as typed. The rename is announced exactly once.
    table->item(XNWQMCSettingTable::NameRow, 1)->setText(QStringLiteral(" Valley  sites"));
    QCOMPARE(item->text(0), QStringLiteral(" Valley  sites"));
    QCOMPARE(renamed.count(), 1);

    // The same label choice again does not redraw; a new one does (a redraw shows as the drawn
    // position following a moved own position).
    viewSite(item, QStringLiteral("W-1"), 20.0);
    NWQMCSite& moved = data.m_Sites[QStringLiteral("W-4")];
    // The lambda returns whether the drawn position has caught up with the moved own position,
    // then moves that position again. Each later call therefore reports only a redraw made since
    // the previous call.
    auto redrawn = [&moved]() {
        const bool followed = moved.m_X == moved.m_Position[0];
        moved.m_Position[0] += 1.0;
        return followed;
    };
    // Moves W-4's own position so that a redraw shows up as m_X changing.
    moved.m_Position[0] += 1.0;
    auto* label = qobject_cast<XComboBox*>(table->cellWidget(XNWQMCSettingTable::LabelRow, 1));
    label->setCurrentIndex(2);
    // Setting the same index again emits no change, so only the first call redraws. That is why
    // the check after it still finds the position followed.
    label->setCurrentIndex(2);
    QVERIFY(redrawn());
    // A cell change with the label choice unchanged must not redraw, so the drawn position stays
    // behind.
    emit table->cellChanged(XNWQMCSettingTable::LabelRow, 1);
    QVERIFY(!redrawn());
    QCOMPARE(data.m_LabelField, 2);
    // The symbol shape redraws and paints the legend rows anew.
    const QIcon before = item->child(0)->icon(0);
    // A new symbol type redraws the map and repaints the legend icons, which shows as a new cache
    // key on the first row's icon.
    table->m_SymbolBox->setCurrentIndex(9);
    QCOMPARE(data.m_SymbolType, 9);
    QVERIFY(redrawn());
    QVERIFY(item->child(0)->icon(0).cacheKey() != before.cacheKey());

    // Sections: each folds its own rows.
    table->CellClicked(XNWQMCSettingTable::LegendSectionRow, 0);
    for (int row = 0; row < table->rowCount(); ++row)
        QCOMPARE(table->isRowHidden(row), row >= 8 && row <= 11);
    // The information header folds its two count rows and keeps itself visible.
    table->CellClicked(XNWQMCSettingTable::InformationRow, 0);
    QVERIFY(table->isRowHidden(13) && table->isRowHidden(14) && !table->isRowHidden(12));
    table->CellClicked(XNWQMCSettingTable::GeneralRow, 0);
    QVERIFY(table->isRowHidden(1) && table->isRowHidden(6) && !table->isRowHidden(7));
    // The folds are stored in the data, so they travel with the collection when it is saved.
    QVERIFY(!data.m_GeneralSectionOpen && !data.m_SectionExpanded[6] && !data.m_SectionExpanded[5]);

    // Reset Legend: 85 and 20 on the sliders and in the legend block.
    data.m_Legend.m_Opacity = 40;
    data.m_Legend.m_WidthSetting = 55;
    emit table->cellChanged(XNWQMCSettingTable::ResetRow, 1);
    QCOMPARE(qobject_cast<XSliderControl*>(table->cellWidget(XNWQMCSettingTable::LegendOpacityRow, 1))->value(), 85.0f);
    QCOMPARE(qobject_cast<XSliderControl*>(table->cellWidget(XNWQMCSettingTable::LegendWidthRow, 1))->value(), 20.0f);
    QCOMPARE(int(data.m_Legend.m_Opacity), 85);
    QCOMPARE(data.m_Legend.m_WidthSetting, 20);
}

void TestWQPSiteMap::propertyTable()
{
    XNWQMCSiteItem* item = addFiveSites();
    ZNWQMCData& data = *item->m_NWQMCData;
    // Eight decimals are set so that the display can be seen to round to six: 38.12345678 becomes
    // 38.123457.
    data.m_Sites[QStringLiteral("W-4")].m_Latitude = 38.12345678;
    item->FeaturePicked(QStringLiteral("W-4"), -1);
    auto* table = qobject_cast<XNWQMCPropertyTable*>(item->m_PropertyTable);
    QVERIFY(table);
    const QStringList captions { "Site Data", "Site Name", "Site ID", "Site Type", "Latitude", "Longitude",
        "Organization ID", "Organization Name", "8-Digit HUC" };
    QCOMPARE(table->rowCount(), 9);
    for (int row = 0; row < 9; ++row) {
        QCOMPARE(table->item(row, 0)->text(), captions.at(row));
        QVERIFY(!table->isRowHidden(row));
    }
    QCOMPARE(table->item(XNWQMCPropertyTable::SiteIdRow, 1)->text(), QStringLiteral("W-4"));
    QCOMPARE(table->item(XNWQMCPropertyTable::LatitudeRow, 1)->text(), QStringLiteral("38.123457"));
    QCOMPARE(table->item(XNWQMCPropertyTable::HucRow, 1)->text(), QStringLiteral("18020104"));
    // The property values are read-only.
    QVERIFY(!(table->item(XNWQMCPropertyTable::NameRow, 1)->flags() & Qt::ItemIsEditable));
    // Collapsed, a picked site shows only its header row.
    table->CellClicked(0, 0);
    QVERIFY(!data.m_SiteDataSectionOpen);
    // A new pick refills the values but keeps rows 1 to 8 hidden while collapsed.
    item->FeaturePicked(QStringLiteral("W-1"), -1);
    QCOMPARE(table->item(XNWQMCPropertyTable::SiteIdRow, 1)->text(), QStringLiteral("W-1"));
    QVERIFY(!table->isRowHidden(0));
    for (int row = 1; row < 9; ++row)
        QVERIFY(table->isRowHidden(row));
    // A site the collection lacks leaves the table empty.
    table->showSite(QStringLiteral("nowhere"));
    QCOMPARE(table->rowCount(), 0);
}

void TestWQPSiteMap::selectionLimit_data()
{
    // Each row gives the command, the sites already selected, the candidate sites and the expected
    // warning; an empty warning means none. The limit is the 500 set in init, and the warning
    // wording differs by command.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("selectedBefore");
    QTest::addColumn<int>("unselected");
    QTest::addColumn<QString>("warning");
    // 499 plus one reaches 500 exactly and is allowed; at 500, one more is refused.
    QTest::newRow("one site at 499") << "one" << 499 << 1 << QString();
    QTest::newRow("one site at 500") << "one" << 500 << 1
                                     << "The number of selected NWQMC sites (500) may not exceed 500";
    // "Select All" is refused when more than 500 sites are displayed, even if they are all already
    // selected. With 300 + 200 = 500 it succeeds.
    QTest::newRow("all of 600 displayed, all selected") << "all" << 600 << 0
                                                       << "Total number of displayed wells is 600. \n"
                                                          "The number of selected wells may not exceed 500";
    QTest::newRow("all of 500 displayed") << "all" << 300 << 200 << QString();
    QTest::newRow("rectangle, 490 + 10") << "rectangle" << 490 << 10 << QString();
    QTest::newRow("rectangle, 490 + 20") << "rectangle" << 490 << 20
                                         << "The number of selected sites (510) may not exceed 500";
    QTest::newRow("polygon, 490 + 20") << "polygon" << 490 << 20
                                       << "The number of selected sites (510) may not exceed 500";
    QTest::newRow("radius, 490 + 20") << "radius" << 490 << 20
                                      << "The number of selected wells (510) may not exceed 500";
}

void TestWQPSiteMap::selectionLimit()
{
    QFETCH(QString, operation);
    QFETCH(int, selectedBefore);
    QFETCH(int, unselected);
    QFETCH(QString, warning);
    // The selected sites 10 m north, the candidates in a 20 m row 1 km south of the middle.
    QList<NWQMCSite> sites = siteRow(QStringLiteral("S-"), selectedBefore, 0.0, 10.0);
    for (NWQMCSite& site : sites)
        site.m_Selected = true;
    sites += siteRow(QStringLiteral("U-"), unselected, 0.0, -1000.0);
    PromptRecorder prompts;
    // The view first: a jump renders the squares still sized for the view before it, and at the
    // valley's view those of several hundred sites each cover the whole map at this one.
    const QPointF centre = mercator(WQPCentreLongitude, WQPCentreLatitude);
    // The view is centred 500 m south at scale 2000, so both rows lie in view.
    m_Service.app->m_Canvas->jumpTo(centre.x(), centre.y() - 500.0, 2000.0);
    XNWQMCSiteItem* item = addCollection(sites);
    // Set to zero on both entries, as in the radius tests, before the redraw that follows.
    item->m_SearchCircleSeconds[0] = item->m_SearchCircleSeconds[1] = 0.0;
    item->Redraw(false);
    const QStringList before = selectedIds(item);
    const double south = centre.y() - 1000.0;
    if (operation == "one") {
        item->SelectFeature(QStringLiteral("U-0000"));
    } else if (operation == "rectangle") {
        // x from -1 to +30 covers candidates 0 to 19 at most, and y within 1 unit of the southern
        // row excludes the selected row 1010 units north of it.
        item->selectSites(centre.x() - 1.0, centre.x() + 30.0, south - 1.0, south + 1.0);
    } else if (operation == "polygon") {
        item->selectSitesInPolygon(wqpRectangle(centre.x() - 1.0, south - 1.0, centre.x() + 30.0, south + 1.0));
    } else if (operation == "radius") {
        // The radius centres on the picked site when a feature is picked. A 100 m circle round
        // U-0000 takes in the whole 20 m row but not the selected row about 1 km away.
        m_Service.app->m_FeaturePicked = true;
        item->m_PickedSiteID = QStringLiteral("U-0000");
        answerRadius(100.0);
        item->SelectWellswithinRadius();
    } else {
        item->SelectAll();
    }
    if (warning.isEmpty()) {
        QVERIFY2(prompts.messages.isEmpty(), qPrintable(prompts.texts().join('|')));
        // On success, "one" adds a single site and every other command adds all the candidates.
        QCOMPARE(selectedIds(item).size(), selectedBefore + (operation == "one" ? 1 : unselected));
    } else {
        QCOMPARE(prompts.texts(), QStringList { warning });
        // A refused command leaves exactly the selection that existed before, not part of it.
        QCOMPARE(selectedIds(item), before);
    }
}

void TestWQPSiteMap::areaSelections()
{
    XNWQMCSiteItem* item = addFiveSites();
    ZNWQMCData& data = *item->m_NWQMCData;
    // W-5 is moved 100 km north, out of the view.
    data.m_Sites[QStringLiteral("W-5")].m_Position[1] += 100000.0;
    viewSite(item, QStringLiteral("W-1"), 20.0);
    const NWQMCSite& d = data.m_Sites[QStringLiteral("W-4")];
    // An edge through a site's position selects it; a rectangle a hair short does not.
    item->selectSites(d.m_X + 1e-3, d.m_X + 10.0, d.m_Y, d.m_Y + 10.0);
    QVERIFY(selectedIds(item).isEmpty());
    item->selectSites(d.m_X, d.m_X + 10.0, d.m_Y, d.m_Y + 10.0);
    QCOMPARE(selectedIds(item), QStringList { "W-4" });
    // A site out of the view is not displayed and takes no part.
    const NWQMCSite& north = data.m_Sites[QStringLiteral("W-5")];
    QVERIFY(!north.m_Displayed);
    item->selectSitesInPolygon(wqpRectangle(north.m_X - 5, north.m_Y - 5, north.m_X + 5, north.m_Y + 5));
    QCOMPARE(selectedIds(item), QStringList { "W-4" });
    // The polygon and deselections.
    const NWQMCSite& a = data.m_Sites[QStringLiteral("W-1")];
    // The 40-unit square round W-1 reaches W-2 (same spot) and W-3 (10 units east). W-4 was
    // already selected.
    item->selectSitesInPolygon(wqpRectangle(a.m_X - 20, a.m_Y - 20, a.m_X + 20, a.m_Y + 20));
    QCOMPARE(selectedIds(item), QStringList({ "W-1", "W-2", "W-3", "W-4" }));
    // A 10-unit square round W-1 deselects W-1 and W-2 but misses W-3, which lies 10 units east,
    // beyond the 5-unit half width.
    item->deselectSitesInPolygon(wqpRectangle(a.m_X - 5, a.m_Y - 5, a.m_X + 5, a.m_Y + 5));
    QCOMPARE(selectedIds(item), QStringList({ "W-3", "W-4" }));
    // A zero-size rectangle on W-4 still deselects it, because the edges are inclusive.
    item->deselectSites(d.m_X, d.m_X, d.m_Y, d.m_Y);
    QCOMPARE(selectedIds(item), QStringList { "W-3" });
    // Deselect All keeps the pick.
    item->FeaturePicked(QStringLiteral("W-2"), -1);
    item->DeselectAll();
    QVERIFY(selectedIds(item).isEmpty());
    QCOMPARE(m_Service.app->m_SelectedFeatureID, QStringLiteral("W-2"));
    QCOMPARE(m_Service.app->m_SelectedItem, item->m_Visual);
}

void TestWQPSiteMap::singleSitesAndRemoval()
{
    XNWQMCSiteItem* item = addFiveSites();
    ZNWQMCData& data = *item->m_NWQMCData;
    viewSite(item, QStringLiteral("W-1"), 20.0);
    // The flag is cleared so that the selection can be seen to mark the project as modified.
    m_Service.app->m_Modified = false;
    // The keys: S selects, V deselects; unknown or unchanged sites do nothing.
    item->SelectFeature(QStringLiteral("W-4"));
    QCOMPARE(selectedIds(item), QStringList { "W-4" });
    QVERIFY(m_Service.app->m_Modified);
    // One overlay prop is drawn for the selected site.
    QCOMPARE(int(item->m_NWQMCVisual->m_OverlayProps->GetNumberOfItems()), 1);
    // An unknown id and a site that is not selected leave the selection as it was.
    item->SelectFeature(QStringLiteral("nowhere"));
    item->DeselectFeature(QStringLiteral("W-1"));
    QCOMPARE(selectedIds(item), QStringList { "W-4" });
    item->DeselectFeature(QStringLiteral("W-4"));
    QVERIFY(selectedIds(item).isEmpty());
    QCOMPARE(m_Service.app->m_SelectedFeatureID, QStringLiteral("W-4"));

    // R asks; No keeps the site; Yes removes it with the pick and the property table's rows.
    PromptRecorder prompts;
    item->FeaturePicked(QStringLiteral("W-2"), -1);
    // Answers are queued in the order the prompts will appear; No keeps the site.
    prompts.buttonAnswers.enqueue(QMessageBox::No);
    item->RemoveFeature(QStringLiteral("W-2"));
    QCOMPARE(prompts.texts(), QStringList { "Do you want to remove the site from Display?" });
    QVERIFY(data.m_Sites.contains(QStringLiteral("W-2")));
    prompts.buttonAnswers.enqueue(QMessageBox::Yes);
    item->RemoveFeature(QStringLiteral("W-2"));
    QVERIFY(!data.m_Sites.contains(QStringLiteral("W-2")));
    QVERIFY(!m_Service.app->m_SelectedItem);
    QVERIFY(item->m_PickedSiteID.isEmpty());
    QCOMPARE(qobject_cast<XNWQMCPropertyTable*>(item->m_PropertyTable)->rowCount(), 0);
    // Four cells remain after W-2 is removed.
    QCOMPARE(int(envGeometry(item->m_NWQMCVisual->m_GlyphActor)->GetNumberOfCells()), 4);

    // The selected sites leave together, whatever their type's switch.
    data.SetSiteSelected(QStringLiteral("W-1"), true);
    data.SetSiteSelected(QStringLiteral("W-5"), true);
    prompts.buttonAnswers.enqueue(QMessageBox::No);
    // A No answer to the prompt keeps all four sites.
    item->RemoveDisplayedSites();
    QCOMPARE(data.m_Sites.size(), 4);
    prompts.buttonAnswers.enqueue(QMessageBox::Yes);
    item->RemoveDisplayedSites();
    // Yes removes W-1 and W-5 together, leaving the unselected W-3 and W-4.
    QCOMPARE(data.m_Sites.keys(), QStringList({ "W-3", "W-4" }));
}

void TestWQPSiteMap::modifyDropsTheSitesLeftOut()
{
    XNWQMCSiteItem* item = addFiveSites();
    ZNWQMCData& data = *item->m_NWQMCData;
    viewSite(item, QStringLiteral("W-1"), 20.0);
    data.SetSiteSelected(QStringLiteral("W-3"), true);
    item->FeaturePicked(QStringLiteral("W-1"), -1);
    // The rows of W-1 and W-2 leave the dialog's list; the dialog accepted.
    answerRunning<NWQMCDialog>(this, [](NWQMCDialog* dialog) {
        QTableWidget* list = dialog->table_displayedSites;
        // MultiSelection lets each selectRow add to the selection rather than replace it, so both
        // rows are removed at once.
        list->setSelectionMode(QAbstractItemView::MultiSelection);
        for (int row = 0; row < list->rowCount(); ++row) {
            // Ids are trimmed, because the cell text may carry padding.
            const QString id = list->item(row, 0)->text().trimmed();
            if (id == QLatin1String("W-1") || id == QLatin1String("W-2"))
                list->selectRow(row);
        }
        dialog->removeClicked();
        dialog->pbOK->click();
    });
    item->Modify();
    QCOMPARE(data.m_Sites.keys(), QStringList({ "W-3", "W-4", "W-5" }));
    // A site that stays keeps its selection; the pick on a dropped site went
    // with it; the map and the counts follow.
    QVERIFY(data.IsSiteSelected(QStringLiteral("W-3")));
    QVERIFY(!m_Service.app->m_SelectedItem);
    QVERIFY(item->m_PickedSiteID.isEmpty());
    // Three cells, three displayed sites and W-3 still selected: the map and the setting table are
    // refreshed after the dialog.
    QCOMPARE(int(envGeometry(item->m_NWQMCVisual->m_GlyphActor)->GetNumberOfCells()), 3);
    auto* table = qobject_cast<XNWQMCSettingTable*>(item->m_SettingTable);
    QCOMPARE(table->item(XNWQMCSettingTable::DisplayedRow, 1)->text(), QStringLiteral("3"));
    QCOMPARE(table->item(XNWQMCSettingTable::SelectedRow, 1)->text(), QStringLiteral("1"));

    // A cancelled dialog changes nothing.
    answerRunning<NWQMCDialog>(this, [](NWQMCDialog* dialog) {
        // Even "remove all" changes nothing when the dialog is cancelled.
        dialog->removeAllClicked();
        dialog->pbCancel->click();
    });
    item->Modify();
    QCOMPARE(data.m_Sites.size(), 3);
}

void TestWQPSiteMap::radiusCentres_data()
{
    QTest::addColumn<bool>("picked");
    QTest::newRow("on the picked site") << true;
    QTest::newRow("on the cursor") << false;
}

void TestWQPSiteMap::radiusCentres()
{
    QFETCH(bool, picked);
    XNWQMCSiteItem* item = addFiveSites();
    // Set to zero on both entries before the radius command, as in selectionLimit.
    item->m_SearchCircleSeconds[0] = item->m_SearchCircleSeconds[1] = 0.0;
    ZNWQMCData& data = *item->m_NWQMCData;
    // The map centred 2 km east, on W-4: the cursor in the middle of the map.
    viewSite(item, QStringLiteral("W-4"), 20.0);
    if (picked) {
        item->FeaturePicked(QStringLiteral("W-1"), -1);
        m_Service.app->m_FeaturePicked = true;
    }
    vtkRenderWindowInteractor* interactor = m_Service.app->m_Interactor;
    const int* size = m_Service.app->m_RenderWindow->GetSize();
    // The event position is where the radius is centred when no feature is picked.
    interactor->SetEventPosition(size[0] / 2, size[1] / 2);
    SearchCircleWatch watch(m_Service.app->m_Renderer);
    answerRadius(50.0);
    item->SelectWellswithinRadius();
    // The watch counts the points of the circle that is drawn; a successful radius selection draws
    // one circle of 61 points.
    QCOMPARE(watch.circlePoints, 61);
    QVERIFY(!m_Service.app->m_Loading);
    // Around the picked W-1, 50 m covers W-1 and W-2 (0 m away) and W-3 (10 m), but not W-4 (2
    // km). Around the cursor, only W-4 lies within 50 m.
    QCOMPARE(selectedIds(item), picked ? QStringList({ "W-1", "W-2", "W-3" }) : QStringList { "W-4" });
    // Cancelled: nothing more.
    for (NWQMCSite& site : data.m_Sites)
        site.m_Selected = false;
    SearchCircleWatch none(m_Service.app->m_Renderer);
    answerRadius(-1.0);
    item->SelectWellswithinRadius();
    QVERIFY(selectedIds(item).isEmpty());
    QCOMPARE(none.circlePoints, 0);
}

void TestWQPSiteMap::radiusOutOfRange()
{
    // A site near 80 degrees north and a radius reaching the pole: the circle's northern point
    // has no map position.
    NWQMCSite polar = wqpSite(QStringLiteral("P-1"), QStringLiteral("Well"), 0, 0);
    const QString datum = QStringLiteral("WGE");
    // The site is placed at 80 degrees north. The conversion returns 0 here, and the check
    // requires that.
    QCOMPARE(XUtility::geodeticToMercator(80.0, -121.5, datum, &polar.m_X, &polar.m_Y, datum), 0);
    polar.m_Position[0] = polar.m_X;
    polar.m_Position[1] = polar.m_Y;
    XNWQMCSiteItem* item = addCollection({ polar });
    item->m_SearchCircleSeconds[0] = item->m_SearchCircleSeconds[1] = 0.0;
    viewSite(item, QStringLiteral("P-1"), 20.0);
    item->FeaturePicked(QStringLiteral("P-1"), -1);
    m_Service.app->m_FeaturePicked = true;
    double latitude = 0.0, longitude = 0.0;
    // The latitude is read back from the map position, so the radius is computed from the same
    // value the code will convert.
    XUtility::mercatorToGeodetic(polar.m_X, polar.m_Y, datum, &latitude, &longitude, datum);
    // The check is run with and without the loading flag. The flag must come back as it was in
    // both cases.
    for (bool loading : { false, true }) {
        item->m_NWQMCData->SetSiteSelected(QStringLiteral("P-1"), false);
        m_Service.app->m_Loading = loading;
        PromptRecorder prompts;
        SearchCircleWatch watch(m_Service.app->m_Renderer);
        // The radius is the arc to the pole on a sphere of the Earth's equatorial radius. For
        // example, 10 degrees gives 0.17453 × 6378137 ≈ 1113195 m, so the circle's northern point
        // reaches the pole.
        answerRadius((90.0 - latitude) * M_PI / 180.0 * 6378137.0);
        item->SelectWellswithinRadius();
        QCOMPARE(prompts.texts(), QStringList { "The search radius is out of range." });
        QCOMPARE(watch.circlePoints, 0);
        QCOMPARE(m_Service.app->m_Loading, loading);
        // The selection made stays.
        QCOMPARE(selectedIds(item), QStringList { "P-1" });
    }
    // Reset, so that later slots do not start in the loading state.
    m_Service.app->m_Loading = false;
}

void TestWQPSiteMap::menus()
{
    PromptRecorder prompts;
    XNWQMCSiteItem* item = addFiveSites();
    viewSite(item, QStringLiteral("W-1"), 20.0);
    QStringList lines;
    MenuProbe::whileOpen([&lines](QMenu* menu) { lines = MenuProbe::describe(menu); });
    // MenuProbe writes separators as "-" and marks entries that are not enabled with "(off)".
    item->contextMenu();
    QCOMPARE(lines, QStringList({ "Show All Items", "Hide All Items", "-", "Open Attribute Table",
                        "Export Site Data", "Export Sites to Shapefile", "-", "Zoom to All Sites",
                        "Zoom to Selected Sites (off)", "-", "Modify...", "-", "Remove Item", "-" }));
    MenuProbe::whileOpen([&lines](QMenu* menu) { lines = MenuProbe::describe(menu); });
    // The feature menu records which site it was opened for. Deselect and the commands on selected
    // sites are off while W-2 is not selected.
    item->mapFeatureMenu(QStringLiteral("W-2"));
    QCOMPARE(item->m_CurrentSiteID, QStringLiteral("W-2"));
    QCOMPARE(lines, QStringList({ "Select Site [S]", "Deselect Site [V] (off)", "Remove Site from Display [R]", "-",
                        "Select Sites within Radius", "Select All Sites", "Deselect All Sites (off)",
                        "Remove Selected Sites from Display (off)", "-", "Water Parameter Time Series" }));
    // Once W-2 is selected, the map menu enables "Deselect All Sites" and "Remove Selected Sites
    // from Display".
    item->m_NWQMCData->SetSiteSelected(QStringLiteral("W-2"), true);
    MenuProbe::whileOpen([&lines](QMenu* menu) { lines = MenuProbe::describe(menu); });
    item->mapMenu();
    QCOMPARE(lines, QStringList({ "Select Sites within Radius", "Select All Sites", "Deselect All Sites", "-",
                        "Remove Selected Sites from Display" }));
    // No menu on an empty spot while no site is displayed, nor on a blank site.
    XNWQMCSiteItem* empty = addCollection({});
    bool opened = false;
    MenuProbe::whileOpen([&opened](QMenu* menu) { opened = menu != nullptr; });
    // The empty collection's map menu and a blank site id must not open any menu.
    empty->mapMenu();
    item->mapFeatureMenu(QStringLiteral("  "));
    // Queued events are processed so that any menu opened late would be seen before the check.
    QCoreApplication::processEvents();
    QVERIFY(!opened);
    // The folder menu.
    MenuProbe::whileOpen([&lines](QMenu* menu) { lines = MenuProbe::describe(menu); });
    siteFolder()->contextMenu();
    QCOMPARE(lines, QStringList({ "Add...", "-", "Show All Items", "Hide All Items", "-", "Remove All Items" }));
}

void TestWQPSiteMap::zooming()
{
    XNWQMCSiteItem* item = addFiveSites();
    ZNWQMCData& data = *item->m_NWQMCData;
    viewSite(item, QStringLiteral("W-1"), 20.0);
    vtkCamera* camera = m_Service.app->m_Renderer->GetActiveCamera();
    // All sites: the box of every site, a tenth to spare.
    item->ZoomToAllLocations();
    double focal[3];
    camera->GetFocalPoint(focal);
    const NWQMCSite& a = data.m_Sites[QStringLiteral("W-1")];
    QVERIFY(std::fabs(focal[0] - (a.m_Position[0] + 1000.0)) < 1.0);
    QVERIFY(std::fabs(focal[1] - (a.m_Position[1] + 2500.0)) < 1.0);
    const double allScale = camera->GetParallelScale();
    // One selected site: the 1000-unit window round it.
    data.SetSiteSelected(QStringLiteral("W-4"), true);
    // A single selected site gets a fixed 1000-unit window round it, which is smaller than the box
    // of all sites.
    item->ZoomToSelectedLocations();
    camera->GetFocalPoint(focal);
    const NWQMCSite& d = data.m_Sites[QStringLiteral("W-4")];
    QVERIFY(std::fabs(focal[0] - d.m_X) < 1.0 && std::fabs(focal[1] - d.m_Y) < 1.0);
    const double oneScale = camera->GetParallelScale();
    QVERIFY(oneScale < allScale);
    // The scale is the larger of 1000 units over the view's width and over its height per scale
    // unit, with a tenth added to spare.
    QVERIFY(std::fabs(oneScale - std::max(1000.0 / m_Service.app->m_ViewWidthPerScale,
                                      1000.0 / m_Service.app->m_ViewHeightPerScale) * 1.1) < 1e-6 * oneScale);
}

void TestWQPSiteMap::storedCollectionsComeBack()
{
    XNWQMCSiteItem* first = addFiveSites();
    XNWQMCSiteItem* second = addCollection({ wqpSite(QStringLiteral("X-1"), QStringLiteral("Spring"), 50, 50) });
    // The stored state is varied away from the defaults (selection, label mode, symbol, legend, an
    // unchecked row, an unchecked collection), so the round trip has to carry each of them.
    first->m_NWQMCData->SetSiteSelected(QStringLiteral("W-2"), true);
    first->m_NWQMCData->m_LabelMode = 2;
    first->m_NWQMCData->m_SymbolType = 7;
    second->m_NWQMCData->m_Legend.m_Visible = true;
    second->CreateOnMapLegend();
    static_cast<XItem*>(first->child(0))->setChecked(false, true);
    second->setChecked(false, true);
    // The blocks are taken before deletion, because deleting the items ends their data.
    const QByteArray blocks[2] = { wqpBlock(first->m_NWQMCData), wqpBlock(second->m_NWQMCData) };
    const QString names[2] = { first->text(0), second->text(0) };
    delete first;
    delete second;
    QCOMPARE(siteFolder()->childCount(), 0);
    for (const QByteArray& block : blocks) {
        QDataStream in(block);
        // openBlock reads the block header; the tag names the kind of object to restore.
        QCOMPARE(openBlock(in), QStringLiteral("NWQMCSITE"));
        siteFolder()->restoreItem(in);
    }
    QCOMPARE(siteFolder()->childCount(), 2);
    for (int i = 0; i < 2; ++i) {
        auto* item = dynamic_cast<XNWQMCSiteItem*>(siteFolder()->child(i));
        QVERIFY(item && item->m_Created);
        QCOMPARE(item->text(0), names[i]);
        // The restored item is linked to its data through the data's key.
        QCOMPARE(item->m_DataKey, item->m_NWQMCData->m_GuidKey);
        // Byte equality with the original block shows that every stored field came back unchanged.
        QCOMPARE(wqpBlock(item->m_NWQMCData), blocks[i]);
    }
    auto* restored = dynamic_cast<XNWQMCSiteItem*>(siteFolder()->child(0));
    // Check states come back too: the collection stays checked with its first row unchecked, and
    // the second collection stays unchecked.
    QVERIFY(restored->isChecked());
    QVERIFY(!static_cast<XItem*>(restored->child(0))->isChecked());
    QVERIFY(!static_cast<XItem*>(siteFolder()->child(1))->isChecked());
    // A damaged block leaves no item.
    QByteArray damaged = blocks[0].left(blocks[0].size() / 3);
    QDataStream in(damaged);
    openBlock(in);
    siteFolder()->restoreItem(in);
    QCOMPARE(siteFolder()->childCount(), 2);
}

void TestWQPSiteMap::projectSavedAndReopened()
{
    PromptRecorder prompts;
    XNWQMCSiteItem* first = addFiveSites();
    XNWQMCSiteItem* second = addCollection({ wqpSite(QStringLiteral("X-1"), QStringLiteral("Spring"), 50, 50) });
    first->m_NWQMCData->SetSiteSelected(QStringLiteral("W-4"), true);
    second->m_NWQMCData->m_LabelField = 3;
    const QByteArray blocks[2] = { wqpBlock(first->m_NWQMCData), wqpBlock(second->m_NWQMCData) };
    const QString file = m_Dir.filePath(QStringLiteral("wqp.quorvel"));
    { ObjectStore create(file, true); }
    m_Service.app->m_ProjectFile = file;
    // Saving and closing returns 0 and empties the folder, so the two collections found after
    // reopening come from the file.
    QCOMPARE(ProjectFileCycle::saveAndClose(*m_Window->m_FileMenu, file), 0);
    QCOMPARE(siteFolder()->childCount(), 0);
    ProjectFileCycle::reopen(*m_Window->m_FileMenu, file);
    // Cleared, so that no later slot writes into this project file.
    m_Service.app->m_ProjectFile.clear();
    QCOMPARE(siteFolder()->childCount(), 2);
    for (int i = 0; i < 2; ++i) {
        auto* item = dynamic_cast<XNWQMCSiteItem*>(siteFolder()->child(i));
        QVERIFY(item && item->m_Created);
        QCOMPARE(wqpBlock(item->m_NWQMCData), blocks[i]);
    }
    // The stored names come back as they were.
    QCOMPARE(siteFolder()->child(0)->text(0), QStringLiteral("Collection #1"));
    QCOMPARE(siteFolder()->child(1)->text(0), QStringLiteral("Collection #2"));
    QVERIFY2(prompts.messages.isEmpty(), qPrintable(prompts.texts().join('|')));
}

void TestWQPSiteMap::shapefile()
{
    XNWQMCSiteItem* item = addFiveSites();
    ZNWQMCData& data = *item->m_NWQMCData;
    // A 300-character name and a 12-character HUC test how the export shortens text to its field
    // widths.
    const QString longName = QString(300, QLatin1Char('n'));
    data.m_Sites[QStringLiteral("W-5")].m_SiteName = longName;
    data.m_Sites[QStringLiteral("W-4")].m_HUC = QStringLiteral("180201040506");
    // A switched-off type changes nothing: every site is written.
    static_cast<XItem*>(item->child(0))->setChecked(false, true);
    const QString folder = m_Dir.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/sites.shp");
    {
        PromptRecorder prompts;
        // The save dialog is answered with this path; no message may appear.
        prompts.fileAnswers.enqueue(path);
        item->ExportToShapefile();
        QVERIFY(prompts.texts().isEmpty());
    }
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
        QStringList({ "sites.cpg", "sites.dbf", "sites.prj", "sites.shp", "sites.shx" }));
    ShapefileReadBack back(path);
    QVERIFY(back.opened);
    // The schema, field by field: name, type and width.
    QCOMPARE(back.fields,
        QStringList({ "SiteID String 20", "SiteName String 254", "Latitude Real 24", "Longitude Real 24",
            "SiteType String 100", "OrgID String 100", "OrgName String 100", "HUC String 10" }));
    QCOMPARE(back.values.size(), 5);
    // The site type is written as stored, "River/Stream", not as its legend name.
    QCOMPARE(back.value(2, QStringLiteral("SiteType")), QStringLiteral("River/Stream"));
    // The 12-character HUC is cut to the field's 10 characters.
    QCOMPARE(back.value(3, QStringLiteral("HUC")), QStringLiteral("1802010405"));
    // The name is cut to 255 characters; the driver keeps 254 of them (its widest text field).
    QCOMPARE(back.value(4, QStringLiteral("SiteName")), longName.left(254));
    QCOMPARE(back.value(0, QStringLiteral("OrgName")), QStringLiteral("Demo Valley Water Agency"));
    QVERIFY(std::fabs(back.points.at(3).x() - data.m_Sites[QStringLiteral("W-4")].m_X) < 1e-6);
    // W-1 lies at dy = 0, so its written latitude equals the centre's exactly.
    QVERIFY(std::fabs(back.value(0, QStringLiteral("Latitude")).toDouble() - WQPCentreLatitude) < 1e-9);
}

void TestWQPSiteMap::shapefileOverwriteFailureKeepsOldFiles()
{
    PromptRecorder prompts;
    XNWQMCSiteItem* item = addFiveSites();
    // The helper runs the export and is given a change to make between runs, so that a later
    // export would differ from the files already on disk.
    ShapefileKeptCheck::verify(
        prompts, m_Dir.path(), [item] { item->ExportToShapefile(); },
        [item] { item->m_NWQMCData->m_Sites.remove(QStringLiteral("W-5")); });
}

void TestWQPSiteMap::demoScreenshot()
{
    XNWQMCSiteItem* item = addBySearch(true);
    QVERIFY(item && !item->m_NWQMCData->m_Sites.isEmpty());
    ZNWQMCData& data = *item->m_NWQMCData;
    // Labels always shown using field 1, and the legend made visible, for the picture.
    data.m_LabelMode = 2;
    data.m_LabelField = 1;
    data.m_Legend.m_Visible = true;
    // The site with the most neighbours within 2 km, and two sites moved beside it, so that
    // picking it fans the three out among the others.
    QString picked;
    int most = -1;
    for (const NWQMCSite& site : qAsConst(data.m_Sites)) {
        int near = 0;
        for (const NWQMCSite& other : qAsConst(data.m_Sites))
            near += std::hypot(other.m_Position[0] - site.m_Position[0], other.m_Position[1] - site.m_Position[1])
                    < 2000.0 ? 1 : 0;
        if (near > most) {
            most = near;
            picked = site.m_SiteID;
        }
    }
    NWQMCSite& centre = data.m_Sites[picked];
    int moved = 0;
    // Up to two sites that lie beyond 2 km are moved to 3 m and 6 m east and 2 m south of the
    // chosen site. The moved sites come from outside its neighbourhood, so no nearby site is
    // displaced.
    for (NWQMCSite& other : data.m_Sites) {
        if (other.m_SiteID == picked || moved == 2 || std::hypot(other.m_Position[0] - centre.m_Position[0],
                                                           other.m_Position[1] - centre.m_Position[1]) < 2000.0)
            continue;
        ++moved;
        other.m_Position[0] = centre.m_Position[0] + 3.0 * moved;
        other.m_Position[1] = centre.m_Position[1] - 2.0;
    }
    // The view is set off-centre, 600 east and 300 south of the chosen site, at scale 1500, with
    // room for the legend.
    m_Service.app->m_Canvas->jumpTo(centre.m_Position[0] + 600.0, centre.m_Position[1] - 300.0, 1500.0);
    item->CreateOnMapLegend();
    item->OnClicked();
    item->FeaturePicked(picked, -1);
    data.SetSiteSelected(picked, true);
    item->Redraw(true);
    // A third component of 1.0 shows that the pick fanned the three close sites out before the
    // picture is taken.
    QCOMPARE(centre.m_Position[2], 1.0);
    saveScreenshot(m_Window.get(), QStringLiteral("wqp-sites-map.png"));
}

// Creates the application object and runs every private slot, with init and cleanup around each
// one.
QTEST_MAIN(TestWQPSiteMap)
#include "tst_wqpsitemap.moc"
