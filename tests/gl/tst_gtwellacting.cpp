// Acting on the wells of a GeoTracker collection in a shown main window, through the local data
// service: the two map menus, the selection limit and its warnings, rectangle and saved-view
// borders, the keys S, V and R through the map, the radius search and its circle, deselection,
// removal, and the requests the open viewers receive.
#include "EnvSiteMapFixture.h"

#include "support/MenuProbe.h"
#include "support/SearchCircleWatch.h"

#include "app/ZPoint2D.h"
#include "app/ZPolygon2D.h"
#include "layers/envsites/GTWellViewers.h"
#include "layers/envsites/VGTWells.h"
#include "layers/envsites/XGTWellsPropertyTable.h"
#include "layers/envsites/ZGTWells.h"

#include <QMenu>

namespace {

// Checks how a GeoTracker well collection in a shown main window selects, deselects and removes
// its wells through its menus, map keys, rectangles, polygons, the radius search and its own
// commands. Before each test, init opens the window, adds a collection, gives it a
// RecordingGTWellViewers and centres the view on well 7001. Each test then calls the item's
// methods and compares two things: the ids whose m_Selected flag is set, and the request lines the
// recorder collected. The recorder is new for each test, so its lines always start empty.
// GTLimitText is the expected warning when a selection passes 500, with %1 filled in by the count
// the code reports.
const QString GTLimitText = QStringLiteral("The number of selected wells (%1) may not exceed 500");

// The requests the selection and removal commands make of the open viewers, one line each.
class RecordingGTWellViewers : public GTWellViewers
{
public:
    // Each override appends exactly one line, and the tests compare whole lists, so both the order
    // and the number of viewer requests are checked, not only their content.
    void selectOneWell(const GTWellRecord& well) override { lines << "select " + QString::number(well.m_WellID); }
    void deselectOneWell(const QString& id) override { lines << "deselect " + id; }
    void addOneByOne(const QString& id) override { lines << "add " + id; }
    void afterAdding() override { lines << QStringLiteral("after adding"); }
    void addList(const QStringList& ids) override { lines << "add list " + ids.join(','); }
    void removeList(const QStringList& ids) override { lines << "remove list " + ids.join(','); }
    // Only the count of ids is recorded, so a test can check how many wells were deselected
    // without listing them.
    void deselectAll(const QStringList& ids) override { lines << "deselect all " + QString::number(ids.size()); }
    void removeOneFromDisplay(const QString& id, bool replot) override
    {
        // QString::arg has no bool overload, so the bool is promoted to int and prints as 1 or 0;
        // the expected lines read "replot 1".
        lines << QStringLiteral("remove %1 replot %2").arg(id).arg(replot);
    }
    void removeListFromDisplay(const QStringList& ids, bool replot, bool dropData) override
    {
        lines << QStringLiteral("remove %1 replot %2 drop %3").arg(ids.join(',')).arg(replot).arg(dropData);
    }
    void clearCurrentWell() override { lines << QStringLiteral("clear current"); }

    // Filled only by the overrides above; tests read it directly and may index from its end.
    QStringList lines;
};

// Builds a single-part, four-corner ring: (x0,y0), (x1,y0), (x1,y1), (x0,y1). The first point is
// not repeated at the end. m_PartStarts {0} says the only part starts at point 0.
ZPolygon2D gtRectangle(double x0, double y0, double x1, double y1)
{
    ZPolygon2D polygon;
    polygon.m_Points = { ZPoint2D(x0, y0), ZPoint2D(x1, y0), ZPoint2D(x1, y1), ZPoint2D(x0, y1) };
    polygon.m_PartStarts = { 0 };
    return polygon;
}

} // namespace

// Qt Test runs init before each private slot and cleanup after it, so every test gets a fresh
// window and collection. The fixture itself is started once.
class TestGTWellActing : public QObject, public EnvSiteMapFixture
{
    Q_OBJECT
private slots:
    void initTestCase() { startFixture(); }
    void init();
    void cleanup();
    void cleanupTestCase() { stopFixture(); }

    void mapMenus();
    void selectionLimit_data();
    void selectionLimit();
    void rectangleAndPolygonBorders();
    void keysThroughTheMap();
    void radius();
    void radiusOutOfRangeKeepsTheSelection();
    void deselection();
    void removals();

private:
    QStringList selectedIDs() const;
    // Returns the collection's first child when it is the symbol check-list row, and null
    // otherwise. Unchecking it hides every well from display.
    XEnvSiteSymbolCheckListItem* legendRow() const
    {
        return dynamic_cast<XEnvSiteSymbolCheckListItem*>(m_Item->child(0));
    }
    // n made-up wells at the position of well 7001 moved by (dx, dy) on the map, with the latitude
    // and longitude of that position, ids from firstId on.
    QStringList addMadeUpWells(int n, int firstId, bool selected, double dx, double dy);

    // Set by init and cleared by cleanup. It points into the window's object tree, so it is only
    // valid between those two calls.
    XGTWellItem* m_Item = nullptr;
    RecordingGTWellViewers* m_Viewers = nullptr;
};

void TestGTWellActing::init()
{
    openWindow();
    m_Item = addGTWells();
    QVERIFY(m_Item);
    // Well 7001 must exist: it is the view centre and the template for addMadeUpWells.
    QVERIFY(m_Item->m_WellsData->m_Wells.contains(QStringLiteral("7001")));
    // Each test gets a new recorder, so indexes such as lines.mid(2) count only that test's
    // requests.
    m_Viewers = new RecordingGTWellViewers;
    m_Item->setViewers(m_Viewers);
    // Close enough for the wells to be drawn and picked.
    viewGTWell(m_Item, QStringLiteral("7001"), 20.0);
    m_Item->m_SearchCircleSeconds[0] = m_Item->m_SearchCircleSeconds[1] = 0.0;
    // Cleared so that the radius tests must mark a feature as picked themselves before
    // SelectWellswithinRadius.
    m_Service.app->m_FeaturePicked = false;
}

void TestGTWellActing::cleanup()
{
    // The pointers are dropped before the window closes, so no test can reach an item from a
    // window that is gone.
    m_Item = nullptr;
    m_Viewers = nullptr;
    closeWindow();
}

// QMap iterates in key order, so the ids come back sorted as text. For example "7009" comes before
// "7010", which is the order the expected lists use.
QStringList TestGTWellActing::selectedIDs() const
{
    QStringList ids;
    const QMap<QString, GTWellRecord>& wells = m_Item->m_WellsData->m_Wells;
    for (auto well = wells.cbegin(); well != wells.cend(); ++well) {
        if (well->m_Selected)
            ids << well.key();
    }
    return ids;
}

// Each copy gets the shifted map and display position. Latitude and longitude are recomputed from
// the shifted map position, with the same datum as input and output. With n=3 and firstId=100000
// the ids are "100000", "100001" and "100002". n=0 inserts nothing and returns an empty list. An
// id already present is replaced.
QStringList TestGTWellActing::addMadeUpWells(int n, int firstId, bool selected, double dx, double dy)
{
    QMap<QString, GTWellRecord>& wells = m_Item->m_WellsData->m_Wells;
    GTWellRecord model = wells.value(QStringLiteral("7001"));
    model.m_MapX = model.m_DisplayX = model.m_MapX + dx;
    model.m_MapY = model.m_DisplayY = model.m_MapY + dy;
    model.m_Selected = selected;
    const QString datum = QStringLiteral("WGE");
    XUtility::mercatorToGeodetic(model.m_MapX, model.m_MapY, datum, &model.m_Latitude, &model.m_Longitude, datum);
    QStringList ids;
    for (int i = 0; i < n; ++i) {
        GTWellRecord well = model;
        well.m_WellID = firstId + i;
        ids << QString::number(well.m_WellID);
        wells.insert(ids.last(), well);
    }
    return ids;
}

void TestGTWellActing::mapMenus()
{
    QMenu* shown = nullptr;
    QStringList lines;
    // Accumulates over every menu opened in this test. One action without an icon, other than a
    // separator, fails the final check.
    bool iconsDrawn = true;
    // Runs show() with a probe that records the menu and its description once it opens. The
    // captures are reset first, so a menu that never opens leaves shown null and lines empty.
    auto open = [&](const std::function<void()>& show) {
        shown = nullptr;
        lines.clear();
        MenuProbe::whileOpen([&](QMenu* menu) {
            shown = menu;
            lines = MenuProbe::describe(menu);
            // The probe is also called with null when no menu appeared; in that case there is
            // nothing to inspect.
            if (!menu)
                return;
            for (QAction* action : menu->actions())
                iconsDrawn = iconsDrawn && (action->isSeparator() || !action->icon().pixmap(16).isNull());
        });
        show();
        // A menu that never opened leaves the probe to run now, while its captures live.
        QCoreApplication::processEvents();
    };

    open([&] { m_Item->mapMenu(); });
    QVERIFY(shown);
    // In the described lines, "-" is a separator and " (off)" marks a disabled action. With
    // nothing selected, deselect and remove are off.
    QCOMPARE(lines, QStringList({ "Select Wells within Radius", "Select All Wells", "Deselect All Wells (off)", "-",
                        "Remove Selected Wells from Display (off)" }));
    open([&] { m_Item->mapFeatureMenu(QStringLiteral("7001")); });
    // Opening the feature menu records its well as the current feature, and later menu actions act
    // on it.
    QCOMPARE(m_Item->m_CurrentFeatureId, QStringLiteral("7001"));
    QCOMPARE(lines, QStringList({ "Select Well [S]", "Deselect Well [V] (off)", "Remove Well from Display [R]", "-",
                        "Select Wells within Radius", "Select All Wells", "Deselect All Wells (off)",
                        "Remove Selected Wells from Display (off)", "-", "Groundwater Level Time Series",
                        "Groundwater Parameter Time Series" }));
    QVERIFY(iconsDrawn);

    // "Select Well" from the menu selects the menu's well; then the states turn.
    MenuProbe::triggerWhenOpen(QStringLiteral("Select Well"));
    m_Item->mapFeatureMenu(QStringLiteral("7002"));
    QCOMPARE(selectedIDs(), QStringList { "7002" });
    open([&] { m_Item->mapFeatureMenu(QStringLiteral("7002")); });
    QCOMPARE(lines.mid(0, 2), QStringList({ "Select Well [S] (off)", "Deselect Well [V]" }));
    // Items 6 and 7 of the feature menu are the collection-wide deselect and remove actions, now
    // enabled by the one selection.
    QCOMPARE(lines.mid(6, 2), QStringList({ "Deselect All Wells", "Remove Selected Wells from Display" }));
    open([&] { m_Item->mapMenu(); });
    QCOMPARE(lines.mid(2), QStringList({ "Deselect All Wells", "-", "Remove Selected Wells from Display" }));

    // No menu on a blank id, nor on an empty spot while the legend row hides every well.
    open([&] { m_Item->mapFeatureMenu(QStringLiteral("  ")); });
    QVERIFY(!shown);
    // Unchecking the legend row hides every well, so DisplayedSiteCount drops to 0 and the
    // empty-spot menu is suppressed.
    legendRow()->setChecked(false, true);
    QCOMPARE(m_Item->m_WellsData->DisplayedSiteCount(), 0);
    open([&] { m_Item->mapMenu(); });
    QVERIFY(!shown);
}

void TestGTWellActing::selectionLimit_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("selectedBefore");
    QTest::addColumn<int>("unselected");
    QTest::addColumn<QString>("warning");
    // Each row gives the operation, the wells already selected, the candidates added unselected,
    // and the expected warning (empty for none). 499+1 reaches 500 and passes; 500+1 warns.
    QTest::newRow("one well at 499") << "one" << 499 << 1 << QString();
    // The single-well warning shows the count before the new well (500). The area rows show the
    // total they would reach: 495+10 shows 505.
    QTest::newRow("one well at 500") << "one" << 500 << 1 << GTLimitText.arg(500);
    QTest::newRow("rectangle of 10 at 490") << "rectangle" << 490 << 10 << QString();
    QTest::newRow("rectangle of 10 at 495") << "rectangle" << 495 << 10 << GTLimitText.arg(505);
    QTest::newRow("polygon of 10 at 495")
        << "polygon" << 495 << 10 << QStringLiteral("The number of selected GeoTracker wells (505) may not exceed 500");
    QTest::newRow("radius of 10 at 495") << "radius" << 495 << 10 << GTLimitText.arg(505);
    // For "all", the limit is checked against every displayed well: 500 passes, 501 warns with its
    // own text.
    QTest::newRow("all of 500") << "all" << 0 << 500 << QString();
    QTest::newRow("all of 501") << "all" << 0 << 501
                                << QStringLiteral("Total number of displayed wells is 501. \nThe number of selected "
                                                  "wells may not exceed 500");
}

void TestGTWellActing::selectionLimit()
{
    QFETCH(QString, operation);
    QFETCH(int, selectedBefore);
    QFETCH(int, unselected);
    QFETCH(QString, warning);
    ZGTWells* data = m_Item->m_WellsData;
    // Only made-up wells: the selected ones 5 km north of well 7001, the candidates 5 km south.
    const GTWellRecord model = data->m_Wells.value(QStringLiteral("7001"));
    QMap<QString, GTWellRecord> demo;
    demo.insert(QStringLiteral("7001"), model);
    // Swapping leaves only 7001 in the collection, so the counts below are exact.
    data->m_Wells.swap(demo);
    addMadeUpWells(selectedBefore, 100000, true, 0.0, 5000.0);
    // For "all", 7001 stays and counts as a candidate, so one fewer made-up well is added. For
    // example, 501 candidates means 500 made-up wells plus 7001.
    const QStringList candidates = addMadeUpWells(unselected - (operation == "all" ? 1 : 0), 200000, false, 0.0, -5000.0);
    // Every other operation drops 7001, so it does not fall inside their areas.
    if (operation != "all")
        data->m_Wells.remove(QStringLiteral("7001"));
    // The wells count whether they are in view or not; the made-up ones are out of this one.
    m_Service.app->m_Canvas->jumpTo(model.m_MapX, model.m_MapY, 200.0);
    m_Item->Redraw(false);
    const QStringList before = selectedIDs();

    PromptRecorder prompts;
    SearchCircleWatch watch(m_Service.app->m_Renderer);
    // Every candidate sits at the same point, 5000 map units south of 7001. A box of ±10 around
    // that point catches all of them and none of the selected wells to the north.
    const double south = model.m_DisplayY - 5000.0;
    if (operation == "one") {
        m_Item->SelectFeature(candidates.first());
    } else if (operation == "rectangle") {
        m_Item->selectSites(model.m_DisplayX - 10.0, model.m_DisplayX + 10.0, south - 10.0, south + 10.0);
    } else if (operation == "polygon") {
        m_Item->selectSitesInPolygon(
            gtRectangle(model.m_DisplayX - 10.0, south - 10.0, model.m_DisplayX + 10.0, south + 10.0));
    } else if (operation == "radius") {
        // The radius search starts from the picked current feature. The dialog answer of 100 is
        // queued before the call that asks for it.
        m_Service.app->m_FeaturePicked = true;
        m_Item->m_CurrentFeatureId = candidates.first();
        answerRadius(this, 100.0);
        m_Item->SelectWellswithinRadius();
    } else {
        m_Item->SelectAll();
    }
    if (warning.isEmpty()) {
        QVERIFY2(prompts.messages.isEmpty(), qPrintable(prompts.texts().join('|')));
        // For example, "rectangle of 10 at 490" expects 490+10 = 500. "all of 500" expects every
        // well in the map, 7001 included.
        QCOMPARE(selectedIDs().size(), operation == "all" ? data->m_Wells.size()
                                                          : before.size() + (operation == "one" ? 1 : candidates.size()));
    } else {
        QCOMPARE(prompts.texts(), QStringList { warning });
        QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Warning);
        // When the limit is hit the selection is left exactly as it was, and no request reaches
        // the viewers.
        QCOMPARE(selectedIDs(), before);
        QVERIFY(m_Viewers->lines.isEmpty());
    }
    // The circle follows the radius search, also after its warning.
    QCOMPARE(watch.circlePoints, operation == "radius" ? 61 : 0);
}

void TestGTWellActing::rectangleAndPolygonBorders()
{
    ZGTWells* data = m_Item->m_WellsData;
    const GTWellRecord a = data->m_Wells.value(QStringLiteral("7003"));
    // Cleared so the check at the end shows that neither rectangle call set it.
    m_Service.app->m_Modified = false;
    // The bounds are the well's own drawn position: caught.
    m_Item->selectSites(a.m_DisplayX, a.m_DisplayX + 1.0, a.m_DisplayY - 1.0, a.m_DisplayY);
    QVERIFY(selectedIDs().contains(QStringLiteral("7003")));
    const QStringList caught = selectedIDs();
    // The whole catch is reported as one "add list" request with all the caught ids, joined in key
    // order.
    QCOMPARE(m_Viewers->lines, QStringList { "add list " + caught.join(',') });
    // Just beside it: nothing more is caught, nothing deselected.
    m_Item->deselectSites(a.m_DisplayX + 0.001, a.m_DisplayX + 1.0, a.m_DisplayY - 1.0, a.m_DisplayY);
    QCOMPARE(selectedIDs(), caught);
    // Here the well lies on the right and bottom edges and is deselected, so those borders are
    // inclusive too.
    m_Item->deselectSites(a.m_DisplayX - 1.0, a.m_DisplayX, a.m_DisplayY, a.m_DisplayY + 1.0);
    QVERIFY(selectedIDs().isEmpty());
    QCOMPARE(m_Viewers->lines.last(), "remove list " + caught.join(','));
    // Neither marks the project: the rubber band's redraw follows.
    QVERIFY(!m_Service.app->m_Modified);

    // A one-unit square centred on the well; it catches the same wells the rectangle did.
    const ZPolygon2D square = gtRectangle(a.m_DisplayX - 0.5, a.m_DisplayY - 0.5, a.m_DisplayX + 0.5, a.m_DisplayY + 0.5);
    m_Item->selectSitesInPolygon(square);
    QCOMPARE(selectedIDs(), caught);
    m_Item->deselectSitesInPolygon(square);
    QVERIFY(selectedIDs().isEmpty());
}

void TestGTWellActing::keysThroughTheMap()
{
    ZGTWells* data = m_Item->m_WellsData;
    // Column -1 picks the well. The item's visual becomes the selected item and 7004 becomes the
    // pick that the keys act on.
    m_Item->FeaturePicked(QStringLiteral("7004"), -1);
    QCOMPARE(m_Service.app->m_SelectedItem, m_Item->m_Visual);

    mapKey(Qt::Key_S, QStringLiteral("s"));
    QCOMPARE(selectedIDs(), QStringList { "7004" });
    QCOMPARE(m_Viewers->lines, QStringList { "select 7004" });
    // The pick is kept.
    QCOMPARE(m_Service.app->m_SelectedFeatureID, QStringLiteral("7004"));
    // Upper case S on a well that is already selected sends no further request; the list still
    // holds one line.
    mapKey(Qt::Key_S, QStringLiteral("S"));
    QCOMPARE(m_Viewers->lines.size(), 1);

    mapKey(Qt::Key_V, QStringLiteral("v"));
    QVERIFY(selectedIDs().isEmpty());
    QCOMPARE(m_Viewers->lines.last(), QStringLiteral("deselect 7004"));

    // R asks; "&No" keeps the well, "&Yes" takes it out.
    {
        PromptRecorder prompts;
        // Each queued answer is taken by the next question box. No keeps the well.
        prompts.buttonAnswers.enqueue(QMessageBox::No);
        mapKey(Qt::Key_R, QStringLiteral("r"));
        QCOMPARE(prompts.texts(), QStringList { "Do you want to remove the well from Display?" });
        // No is also the box's default button.
        QCOMPARE(prompts.messages.first().defaultButton, QMessageBox::No);
        QVERIFY(data->m_Wells.contains(QStringLiteral("7004")));
    }
    PromptRecorder prompts;
    prompts.buttonAnswers.enqueue(QMessageBox::Yes);
    // Upper case R asks the same question; the queued Yes removes the well and drops the pick.
    mapKey(Qt::Key_R, QStringLiteral("R"));
    QVERIFY(!data->m_Wells.contains(QStringLiteral("7004")));
    QVERIFY(m_Service.app->m_SelectedFeatureID.isEmpty());
    // Skips the select and deselect lines. The single removal replots and then clears the current
    // well.
    QCOMPARE(m_Viewers->lines.mid(2), QStringList({ "remove 7004 replot 1", "clear current" }));

    // Ids the collection does not hold change nothing.
    m_Item->SelectFeature(QStringLiteral("7004"));
    m_Item->SelectFeature(QString());
    m_Item->RemoveFeature(QStringLiteral("999999"));
    QVERIFY(selectedIDs().isEmpty());
    QCOMPARE(prompts.texts(), QStringList { "Do you want to remove the well from Display?" });
}

void TestGTWellActing::radius()
{
    ZGTWells* data = m_Item->m_WellsData;
    const QString datum = QStringLiteral("WGE");
    const GTWellRecord centre = data->m_Wells.value(QStringLiteral("7001"));
    // A well due east of the centre whose distance is the radius.
    const QString other = addMadeUpWells(1, 300000, false, 900.0, 0.0).first();
    const GTWellRecord placed = data->m_Wells.value(other);
    double latitude = 0.0, longitude = 0.0;
    // A return of 0 means the conversion succeeded. The centre's geodetic position is taken from
    // its display position, which the search uses as the centre.
    QCOMPARE(XUtility::mercatorToGeodetic(centre.m_DisplayX, centre.m_DisplayY, datum, &latitude, &longitude, datum), 0);
    // The great-circle distance from the centre to the placed well, which is the radius used
    // below.
    const double distance = XUtility::haversineDistance(latitude, longitude, placed.m_Latitude, placed.m_Longitude);
    m_Service.app->m_FeaturePicked = true;
    m_Item->m_CurrentFeatureId = QStringLiteral("7001");

    // Cancelled: nothing selected and no circle.
    {
        SearchCircleWatch watch(m_Service.app->m_Renderer);
        // A negative answer stands for a cancelled dialog.
        answerRadius(this, -1.0);
        m_Item->SelectWellswithinRadius();
        QVERIFY(selectedIDs().isEmpty());
        QCOMPARE(watch.circlePoints, 0);
    }
    // Exactly at the radius: not caught; just beyond it: caught.
    SearchCircleWatch watch(m_Service.app->m_Renderer);
    // With the radius exactly equal to the well's distance, the well is left out: a distance must
    // be strictly less than the radius.
    answerRadius(this, distance);
    m_Item->SelectWellswithinRadius();
    QVERIFY(!selectedIDs().contains(other));
    QCOMPARE(watch.circlePoints, 61);
    // The loading flag is cleared again after the search.
    QVERIFY(!m_Service.app->m_Loading);
    const QStringList first = selectedIDs();
    // The first search's wells are deselected on the data directly, so the second search starts
    // with nothing selected.
    for (const QString& id : first)
        data->SetSiteSelected(id, false);
    // About 900 m × 0.000001, roughly a millimetre more, is enough to bring the well inside.
    answerRadius(this, distance * 1.000001);
    m_Item->SelectWellswithinRadius();
    QVERIFY(selectedIDs().contains(other));
    // Found wells are reported one by one with "add" lines, and the list ends with "after adding".
    QCOMPARE(m_Viewers->lines.last(), QStringLiteral("after adding"));
    QVERIFY(m_Viewers->lines.contains("add " + other));
}

void TestGTWellActing::radiusOutOfRangeKeepsTheSelection()
{
    // A centre at about 80 degrees north with a radius reaching the pole: the circle's northern
    // point has no map position.
    ZGTWells* data = m_Item->m_WellsData;
    const QString datum = QStringLiteral("WGE");
    // The centre starts as a copy of 7001; its display position is then moved to latitude 80.
    const QString centreId = addMadeUpWells(1, 400000, false, 0.0, 0.0).first();
    GTWellRecord& centre = data->m_Wells[centreId];
    QCOMPARE(XUtility::geodeticToMercator(80.0, -121.5, datum, &centre.m_DisplayX, &centre.m_DisplayY, datum), 0);
    double latitude = 0.0, longitude = 0.0;
    // Reads the position back so the stored latitude and longitude match the display position
    // exactly.
    QCOMPARE(XUtility::mercatorToGeodetic(centre.m_DisplayX, centre.m_DisplayY, datum, &latitude, &longitude, datum), 0);
    centre.m_Latitude = latitude;
    centre.m_Longitude = longitude;
    m_Service.app->m_FeaturePicked = true;
    m_Item->m_CurrentFeatureId = centreId;

    PromptRecorder prompts;
    SearchCircleWatch watch(m_Service.app->m_Renderer);
    // Arc length to the pole on a sphere of radius 6378137: about 10° gives 0.174533 × 6378137 ≈
    // 1,113,195 m.
    answerRadius(this, (90.0 - latitude) * M_PI / 180.0 * 6378137.0);
    m_Item->SelectWellswithinRadius();
    QCOMPARE(prompts.texts(), QStringList { "The search radius is out of range." });
    // After the out-of-range message, the centre well is selected and no other well is.
    QCOMPARE(selectedIDs(), QStringList { centreId });
    // No circle is drawn and the loading flag is cleared again.
    QCOMPARE(watch.circlePoints, 0);
    QVERIFY(!m_Service.app->m_Loading);
}

void TestGTWellActing::deselection()
{
    ZGTWells* data = m_Item->m_WellsData;
    // Every well is selected, also out of view; the legend row hides them all.
    for (GTWellRecord& well : data->m_Wells)
        well.m_Selected = true;
    m_Item->FeaturePicked(QStringLiteral("7006"), -1);
    legendRow()->setChecked(false, true);
    m_Service.app->m_Modified = false;
    // DeselectAll clears even hidden wells, marks the project as modified and sends one request
    // counting all wells. The pick on 7006 stays.
    m_Item->DeselectAll();
    QVERIFY(selectedIDs().isEmpty());
    QVERIFY(m_Service.app->m_Modified);
    QCOMPARE(m_Viewers->lines, QStringList { "deselect all " + QString::number(data->m_Wells.size()) });
    QCOMPARE(m_Service.app->m_SelectedFeatureID, QStringLiteral("7006"));
    legendRow()->setChecked(true, true);

    // Deselecting the last selected well makes it the pick.
    data->SetSiteSelected(QStringLiteral("7007"), true);
    XUtility::clearPick();
    m_Item->m_CurrentFeatureId = QStringLiteral("7007");
    // Deselects m_CurrentFeatureId, here 7007.
    m_Item->DeselectWell();
    QVERIFY(selectedIDs().isEmpty());
    QCOMPARE(m_Service.app->m_SelectedFeatureID, QStringLiteral("7007"));
    QCOMPARE(m_Service.app->m_SelectedItem, m_Item->m_Visual);

    // With another well still selected the pick stays as it was.
    data->SetSiteSelected(QStringLiteral("7007"), true);
    data->SetSiteSelected(QStringLiteral("7008"), true);
    XUtility::clearPick();
    // 7008 is still selected, so deselecting 7007 leaves the cleared pick empty.
    m_Item->DeselectWell();
    QVERIFY(m_Service.app->m_SelectedFeatureID.isEmpty());
}

void TestGTWellActing::removals()
{
    ZGTWells* data = m_Item->m_WellsData;
    // The cast returns null unless the item's property table is the GeoTracker one.
    auto* table = qobject_cast<XGTWellsPropertyTable*>(m_Item->m_PropertyTable);
    QVERIFY(table);
    const int before = data->m_Wells.size();
    data->SetSiteSelected(QStringLiteral("7009"), true);
    data->SetSiteSelected(QStringLiteral("7010"), true);

    // "&No" changes nothing.
    {
        PromptRecorder prompts;
        // A No answer removes nothing and sends no viewer request.
        prompts.buttonAnswers.enqueue(QMessageBox::No);
        m_Item->RemoveSelectedWells();
        QCOMPARE(prompts.texts(), QStringList { "Do you want to remove the selected wells from Display?" });
        QCOMPARE(data->m_Wells.size(), before);
        QVERIFY(m_Viewers->lines.isEmpty());
    }

    // The picked well goes: the pick is dropped and the property table shows nothing.
    m_Item->FeaturePicked(QStringLiteral("7011"), -1);
    QVERIFY(table->rowCount() > 0);
    PromptRecorder prompts;
    prompts.buttonAnswers.enqueue(QMessageBox::Yes);
    // The queued Yes answers the removal question for 7011.
    m_Item->RemoveFeature(QStringLiteral("7011"));
    QCOMPARE(data->m_Wells.size(), before - 1);
    QVERIFY(m_Service.app->m_SelectedFeatureID.isEmpty());
    QVERIFY(!m_Service.app->m_SelectedItem);
    QCOMPARE(table->rowCount(), 0);
    QVERIFY(m_Item->m_CurrentFeatureId.isEmpty());

    // The selected wells go with their cached series; the visual draws the rest.
    m_Service.app->m_Modified = false;
    prompts.buttonAnswers.enqueue(QMessageBox::Yes);
    m_Item->RemoveSelectedWells();
    // before - 3: 7011 above, plus 7009 and 7010 here.
    QCOMPARE(data->m_Wells.size(), before - 3);
    QVERIFY(!data->m_Wells.contains(QStringLiteral("7009")) && !data->m_Wells.contains(QStringLiteral("7010")));
    QVERIFY(m_Service.app->m_Modified);
    // The single removal replots and clears the current well. The list removal replots and drops
    // the wells' data, which is the "drop 1".
    QCOMPARE(m_Viewers->lines, QStringList({ "remove 7011 replot 1", "clear current", "remove 7009,7010 replot 1 drop 1" }));
    // Counts the wells still flagged as displayed. The first symbol actor must hold one cell for
    // each of them.
    int drawn = 0;
    for (const GTWellRecord& well : qAsConst(data->m_Wells))
        drawn += well.m_Displayed ? 1 : 0;
    QCOMPARE(int(envGeometry(m_Item->m_WellsVisual->symbolActors[0])->GetNumberOfCells()), drawn);
}

QTEST_MAIN(TestGTWellActing)
#include "tst_gtwellacting.moc"
