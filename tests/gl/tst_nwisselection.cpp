// Choosing and removing the sites of NWIS layers in a shown main window: the two map menus in
// both kinds' words, the selection limit and its three warnings, rectangle and polygon borders,
// the radius search and its circle, the keys S, V and R through the map, deselection and the
// kept pick, the removals and the property table, and every request the layer makes of an open
// viewer (a recording one), from the commands, the legend row and "Modify...".
#include "NWISMapFixture.h"

#include "support/MenuProbe.h"
#include "support/RecordingNWISViewer.h"
#include "support/Screenshot.h"
#include "support/SearchCircleWatch.h"

#include "app/ZPoint2D.h"
#include "app/ZPolygon2D.h"
#include "layers/nwis/XNWISPropertyTable.h"
#include "layers/nwis/XNWISSymbolCheckListItem.h"

#include <QMenu>
#include <QPointer>
#include <QtNumeric>

namespace {

const QString OneSiteLimit = QStringLiteral("The number of selected NWIS sites (%1) may not exceed 500");
const QString AreaLimit = QStringLiteral("The number of selected sites (%1) may not exceed 500");
const QString RadiusLimit = QStringLiteral("The number of selected wells (%1) may not exceed 500");
const QString AllLimit
    = QStringLiteral("Total number of displayed wells is %1. \nThe number of selected wells may not exceed 500");

ZPolygon2D nwisSquare(double x0, double y0, double x1, double y1)
{
    ZPolygon2D polygon;
    polygon.m_Points = { ZPoint2D(x0, y0), ZPoint2D(x1, y0), ZPoint2D(x1, y1), ZPoint2D(x0, y1) };
    polygon.m_PartStarts = { 0 };
    return polygon;
}

QString siteNumber(int n)
{
    return QStringLiteral("3857%1").arg(n, 11, 10, QLatin1Char('0'));
}

} // namespace

class TestNWISSelection : public QObject, public NWISMapFixture
{
    Q_OBJECT
private slots:
    void initTestCase() { startNWISFixture(); }
    void init();
    void cleanup();
    void cleanupTestCase() { stopNWISFixture(); }

    void mapMenus_data();
    void mapMenus();
    void selectionLimit_data();
    void selectionLimit();
    void oneSiteInAndOutOfTheViewer();
    void rectangleAndPolygonBorders();
    void keysThroughTheMapOnSearchedSites();
    void radius();
    void radiusOutOfRangeKeepsTheSelection();
    void radiusCentreOffTheGlobe();
    void deselectAllKeepsThePick();
    void removals();
    void viewerDataTableAfterRemovals();
    void legendRowAndModifyReachTheViewer();
    void viewerFollowsTheLayer();
    void screenshot();

private:
    // Five wells: A and B on the valley's middle, C 10 m and D 2 km east, E 5 km north; the
    // recording viewer is the layer's.
    void addWells();
    QStringList selectedIDs() const;
    // n made-up displayed sites dx, dy from the valley's middle, numbered from first on.
    QStringList addMadeUpSites(int n, int first, bool selected, double dx, double dy);
    XNWISSymbolCheckListItem* legendRow() const { return dynamic_cast<XNWISSymbolCheckListItem*>(m_Item->child(0)); }

    XNWISItem* m_Item = nullptr;
    RecordingNWISViewer* m_Viewer = nullptr;
};

void TestNWISSelection::init()
{
    openNWISWindow();
    m_Service.app->m_FeaturePicked = false;
}

void TestNWISSelection::cleanup()
{
    m_Item = nullptr;
    m_Viewer = nullptr;
    closeWindow();
}

void TestNWISSelection::addWells()
{
    m_Item = addLayer(wellFolder(),
        { nwisSite(siteNumber(1), QStringLiteral("Well A"), 0, 0), nwisSite(siteNumber(2), QStringLiteral("Well B"), 0, 0),
            nwisSite(siteNumber(3), QStringLiteral("Well C"), 10, 0),
            nwisSite(siteNumber(4), QStringLiteral("Well D"), 2000, 0),
            nwisSite(siteNumber(5), QStringLiteral("Well E"), 0, 5000) });
    QVERIFY(m_Item);
    m_Viewer = new RecordingNWISViewer(m_Item, m_Service.app->m_MainForm);
    m_Item->m_Viewer = m_Viewer;
    m_Item->m_SearchCircleSeconds[0] = m_Item->m_SearchCircleSeconds[1] = 0.0;
    viewSite(m_Item, siteNumber(4), 20.0);
}

QStringList TestNWISSelection::selectedIDs() const
{
    QStringList ids;
    const QMap<QString, NWISSite>& sites = m_Item->m_NWISData->m_Sites;
    for (auto site = sites.cbegin(); site != sites.cend(); ++site) {
        if (site->m_Selected)
            ids << site.key();
    }
    return ids;
}

QStringList TestNWISSelection::addMadeUpSites(int n, int first, bool selected, double dx, double dy)
{
    QStringList ids;
    for (int i = 0; i < n; ++i) {
        NWISSite site = nwisSite(siteNumber(first + i), QStringLiteral("Made up"), dx, dy);
        site.m_Displayed = true;
        site.m_Selected = selected;
        m_Item->m_NWISData->m_Sites.insert(site.m_SiteID, site);
        ids << site.m_SiteID;
    }
    return ids;
}

void TestNWISSelection::mapMenus_data()
{
    QTest::addColumn<bool>("stations");
    QTest::addColumn<QString>("one");
    QTest::addColumn<QString>("many");
    QTest::addColumn<QStringList>("viewerEntry");
    QTest::newRow("wells") << false << "Well" << "Wells" << QStringList { "-", "Groundwater Level Time Series" };
    QTest::newRow("stations") << true << "Station" << "Stations" << QStringList { "-", "Stream Flow Time Series" };
}

void TestNWISSelection::mapMenus()
{
    QFETCH(bool, stations);
    QFETCH(QString, one);
    QFETCH(QString, many);
    QFETCH(QStringList, viewerEntry);
    m_Item = addLayer(stations ? stationFolder() : wellFolder(),
        { nwisSite(siteNumber(1), QStringLiteral("A"), 0, 0), nwisSite(siteNumber(2), QStringLiteral("B"), 50, 0) });
    QMenu* shown = nullptr;
    QStringList lines;
    bool iconsDrawn = true;
    auto open = [&](const std::function<void()>& show) {
        shown = nullptr;
        lines.clear();
        MenuProbe::whileOpen([&](QMenu* menu) {
            shown = menu;
            lines = MenuProbe::describe(menu);
            if (!menu)
                return;
            QVERIFY(menu->parent() == m_Service.app->m_Canvas);
            for (QAction* action : menu->actions())
                iconsDrawn = iconsDrawn && (action->isSeparator() || !action->icon().pixmap(16).isNull());
        });
        show();
        QCoreApplication::processEvents();
    };

    open([&] { m_Item->mapMenu(); });
    QVERIFY(shown);
    QCOMPARE(lines,
        QStringList({ "Select " + many + " within Radius", "Select All " + many, "Deselect All " + many + " (off)", "-",
            "Remove Selected " + many + " from Display (off)" }));
    open([&] { m_Item->mapFeatureMenu(siteNumber(2)); });
    QCOMPARE(m_Item->m_MenuSiteID, siteNumber(2));
    QCOMPARE(lines,
        QStringList({ "Select " + one + " [S]", "Deselect " + one + " [V] (off)", "Remove " + one + " from Display [R]",
            "-", "Select " + many + " within Radius", "Select All " + many, "Deselect All " + many + " (off)",
            "Remove Selected " + many + " from Display (off)" }) + viewerEntry);
    QVERIFY(iconsDrawn);

    // "Select" from the menu selects the menu's site; then the states turn.
    MenuProbe::whileOpen([&](QMenu* menu) { MenuProbe::findAction(menu, "Select " + one)->trigger(); });
    m_Item->mapFeatureMenu(siteNumber(2));
    QCOMPARE(selectedIDs(), QStringList { siteNumber(2) });
    open([&] { m_Item->mapFeatureMenu(siteNumber(2)); });
    QCOMPARE(lines.mid(0, 2), QStringList({ "Select " + one + " [S] (off)", "Deselect " + one + " [V]" }));
    QCOMPARE(lines.mid(6), QStringList({ "Deselect All " + many, "Remove Selected " + many + " from Display" }) + viewerEntry);
    open([&] { m_Item->mapMenu(); });
    QCOMPARE(lines.mid(2), QStringList({ "Deselect All " + many, "-", "Remove Selected " + many + " from Display" }));

    // No menu on a blank id, nor on an empty spot while no site is displayed.
    open([&] { m_Item->mapFeatureMenu(QStringLiteral(" ")); });
    QVERIFY(!shown);
    legendRow()->setChecked(false, true);
    open([&] { m_Item->mapMenu(); });
    QVERIFY(!shown);
}

void TestNWISSelection::selectionLimit_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("selectedBefore");
    QTest::addColumn<int>("candidates");
    QTest::addColumn<QString>("warning");
    QTest::newRow("one site at 499") << "one" << 499 << 1 << QString();
    QTest::newRow("one site at 500") << "one" << 500 << 1 << OneSiteLimit.arg(500);
    QTest::newRow("rectangle of 10 at 490") << "rectangle" << 490 << 10 << QString();
    QTest::newRow("rectangle of 10 at 495") << "rectangle" << 495 << 10 << AreaLimit.arg(505);
    QTest::newRow("polygon of 10 at 495") << "polygon" << 495 << 10 << AreaLimit.arg(505);
    QTest::newRow("radius of 10 at 490") << "radius" << 490 << 10 << QString();
    QTest::newRow("radius of 10 at 495") << "radius" << 495 << 10 << RadiusLimit.arg(505);
    QTest::newRow("all of 500") << "all" << 0 << 500 << QString();
    QTest::newRow("all of 500 with 20 selected") << "all" << 20 << 480 << QString();
    QTest::newRow("all of 501") << "all" << 0 << 501 << AllLimit.arg(501);
}

void TestNWISSelection::selectionLimit()
{
    QFETCH(QString, operation);
    QFETCH(int, selectedBefore);
    QFETCH(int, candidates);
    QFETCH(QString, warning);
    addWells();
    // Only made-up sites: the selected ones 5 km north of the middle, the candidates 5 km south.
    m_Item->m_NWISData->m_Sites.clear();
    addMadeUpSites(selectedBefore, 1000, true, 0.0, 5000.0);
    const QStringList found = addMadeUpSites(candidates, 2000, false, 0.0, -5000.0);
    // A selected site of a hidden class does not count towards the limit.
    NWISSite hidden = nwisSite(siteNumber(9999), QStringLiteral("Hidden"), 0.0, 5000.0);
    hidden.m_Selected = true;
    m_Item->m_NWISData->m_Sites.insert(hidden.m_SiteID, hidden);
    const QStringList before = selectedIDs();
    const NWISSite south = nwisSite(siteNumber(0), QString(), 0.0, -5000.0);

    PromptRecorder prompts;
    SearchCircleWatch watch(m_Service.app->m_Renderer);
    if (operation == "one") {
        m_Item->SelectFeature(found.first());
    } else if (operation == "rectangle") {
        m_Item->selectSites(south.m_DisplayX - 10.0, south.m_DisplayX + 10.0, south.m_DisplayY - 10.0,
            south.m_DisplayY + 10.0);
    } else if (operation == "polygon") {
        m_Item->selectSitesInPolygon(nwisSquare(south.m_DisplayX - 10.0, south.m_DisplayY - 10.0,
            south.m_DisplayX + 10.0, south.m_DisplayY + 10.0));
    } else if (operation == "radius") {
        m_Service.app->m_FeaturePicked = true;
        m_Item->m_PickedSiteID = found.first();
        answerRadius(this, 100.0);
        m_Item->SelectWellswithinRadius();
    } else {
        m_Item->SelectAll();
    }

    if (warning.isEmpty()) {
        QVERIFY2(prompts.messages.isEmpty(), qPrintable(prompts.texts().join('|')));
        QCOMPARE(selectedIDs().size(), before.size() + (operation == "one" ? 1 : found.size()));
    } else {
        QCOMPARE(prompts.texts(), QStringList { warning });
        QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Warning);
        QCOMPARE(prompts.messages.first().title, m_Service.app->m_ApplicationName);
        QCOMPARE(selectedIDs(), before);
        QVERIFY(m_Viewer->lines.isEmpty());
    }
    if (operation == "all" && warning.isEmpty()) {
        // Every displayed site goes to the viewer, also those selected before.
        QCOMPARE(m_Viewer->lines.first(), "add sites " + (before.mid(0, selectedBefore) + found).join(','));
        QCOMPARE(m_Viewer->listed.size(), 500);
    }
    // The circle follows the radius search, also after its warning.
    QCOMPARE(watch.circlePoints, operation == "radius" ? 61 : 0);
}

void TestNWISSelection::oneSiteInAndOutOfTheViewer()
{
    addWells();
    ZNWISData* data = m_Item->m_NWISData;
    m_Item->FeaturePicked(siteNumber(4), -1);
    m_Service.app->m_Modified = false;

    m_Item->m_MenuSiteID = siteNumber(1);
    m_Item->SelectSite();
    QCOMPARE(m_Viewer->lines, QStringList({ "add site " + siteNumber(1), "plot " + siteNumber(1), "update chart" }));
    QVERIFY(data->IsSiteSelected(siteNumber(1)));
    QVERIFY(m_Service.app->m_Modified);
    // The pick is kept.
    QCOMPARE(m_Service.app->m_SelectedFeatureID, siteNumber(4));
    QCOMPARE(m_Item->m_PickedSiteID, siteNumber(4));

    // A site the viewer lists already is not plotted again; one whose level curve is off is
    // only listed.
    m_Viewer->lines.clear();
    m_Viewer->listed.insert(siteNumber(2));
    data->m_Sites[siteNumber(3)].m_GWLCurveShown = 0;
    m_Item->m_MenuSiteID = siteNumber(2);
    m_Item->SelectSite();
    m_Item->m_MenuSiteID = siteNumber(3);
    m_Item->SelectSite();
    QCOMPARE(m_Viewer->lines, QStringList({ "add site " + siteNumber(2), "add site " + siteNumber(3) }));
    QCOMPARE(selectedIDs(), QStringList({ siteNumber(1), siteNumber(2), siteNumber(3) }));

    m_Viewer->lines.clear();
    m_Item->m_MenuSiteID = siteNumber(1);
    m_Item->UnselectSite();
    QCOMPARE(m_Viewer->lines,
        QStringList({ "remove row " + siteNumber(1), "remove curve " + siteNumber(1), "axes", "replot" }));

    // An empty menu site does nothing.
    m_Viewer->lines.clear();
    m_Item->m_MenuSiteID.clear();
    m_Item->SelectSite();
    m_Item->UnselectSite();
    QVERIFY(m_Viewer->lines.isEmpty());
}

void TestNWISSelection::rectangleAndPolygonBorders()
{
    addWells();
    const NWISSite d = m_Item->m_NWISData->m_Sites.value(siteNumber(4));
    m_Service.app->m_Modified = false;
    // The bounds are the site's own drawn position: caught.
    m_Item->selectSites(d.m_DisplayX, d.m_DisplayX + 1.0, d.m_DisplayY - 1.0, d.m_DisplayY);
    QCOMPARE(selectedIDs(), QStringList { siteNumber(4) });
    QCOMPARE(m_Viewer->lines, QStringList { "add sites " + siteNumber(4) });
    // Just beside it: nothing more is caught, nothing deselected.
    m_Item->selectSites(d.m_DisplayX + 0.001, d.m_DisplayX + 1.0, d.m_DisplayY - 1.0, d.m_DisplayY);
    m_Item->deselectSites(d.m_DisplayX + 0.001, d.m_DisplayX + 1.0, d.m_DisplayY - 1.0, d.m_DisplayY);
    QCOMPARE(selectedIDs(), QStringList { siteNumber(4) });
    QCOMPARE(m_Viewer->lines.size(), 1);
    m_Item->deselectSites(d.m_DisplayX - 1.0, d.m_DisplayX, d.m_DisplayY, d.m_DisplayY + 1.0);
    QVERIFY(selectedIDs().isEmpty());
    QCOMPARE(m_Viewer->lines.last(), "remove and refresh " + siteNumber(4));
    // Neither marks the project: the rubber band's redraw follows.
    QVERIFY(!m_Service.app->m_Modified);

    // A site hidden by its legend row is not caught.
    const ZPolygon2D square = nwisSquare(d.m_DisplayX - 0.5, d.m_DisplayY - 0.5, d.m_DisplayX + 0.5, d.m_DisplayY + 0.5);
    m_Item->m_NWISData->m_Sites[siteNumber(4)].m_Displayed = false;
    m_Item->selectSitesInPolygon(square);
    QVERIFY(selectedIDs().isEmpty());
    m_Item->m_NWISData->m_Sites[siteNumber(4)].m_Displayed = true;
    m_Item->selectSitesInPolygon(square);
    QCOMPARE(selectedIDs(), QStringList { siteNumber(4) });
    m_Item->deselectSitesInPolygon(square);
    QVERIFY(selectedIDs().isEmpty());
    QCOMPARE(m_Viewer->lines.mid(2),
        QStringList({ "add sites " + siteNumber(4), "remove and refresh " + siteNumber(4) }));
}

void TestNWISSelection::keysThroughTheMapOnSearchedSites()
{
    // A layer of the sites the USGS stand-in finds in the view.
    m_Item = addBySearch(wellFolder(), true);
    QVERIFY(m_Item);
    ZNWISData* data = m_Item->m_NWISData;
    QVERIFY(data->m_Sites.size() > 2);
    m_Viewer = new RecordingNWISViewer(m_Item, m_Service.app->m_MainForm);
    m_Item->m_Viewer = m_Viewer;
    const QString first = data->m_Sites.firstKey();
    viewSite(m_Item, first, 20.0);
    m_Item->FeaturePicked(first, -1);
    QCOMPARE(m_Service.app->m_SelectedItem, m_Item->m_Visual);

    mapKey(Qt::Key_S, QStringLiteral("s"));
    QCOMPARE(selectedIDs(), QStringList { first });
    QCOMPARE(m_Service.app->m_SelectedFeatureID, first);
    const int afterSelect = m_Viewer->lines.size();
    // Already selected: S does nothing; V deselects; V again does nothing.
    mapKey(Qt::Key_S, QStringLiteral("S"));
    QCOMPARE(m_Viewer->lines.size(), afterSelect);
    mapKey(Qt::Key_V, QStringLiteral("v"));
    QVERIFY(selectedIDs().isEmpty());
    const int afterDeselect = m_Viewer->lines.size();
    QVERIFY(afterDeselect > afterSelect);
    mapKey(Qt::Key_V, QStringLiteral("V"));
    QCOMPARE(m_Viewer->lines.size(), afterDeselect);

    // R asks; "&No" keeps the site, "&Yes" takes it out.
    const int before = data->m_Sites.size();
    {
        PromptRecorder prompts;
        prompts.buttonAnswers.enqueue(QMessageBox::No);
        mapKey(Qt::Key_R, QStringLiteral("r"));
        QCOMPARE(prompts.texts(), QStringList { "Do you want to remove the site from Display?" });
        QCOMPARE(prompts.messages.first().defaultButton, QMessageBox::No);
        QCOMPARE(data->m_Sites.size(), before);
    }
    PromptRecorder prompts;
    prompts.buttonAnswers.enqueue(QMessageBox::Yes);
    mapKey(Qt::Key_R, QStringLiteral("R"));
    QVERIFY(!data->m_Sites.contains(first));
    QVERIFY(m_Service.app->m_SelectedFeatureID.isEmpty());

    // Ids the layer does not hold change nothing and ask nothing.
    m_Item->SelectFeature(first);
    m_Item->DeselectFeature(QString());
    m_Item->RemoveFeature(QStringLiteral("999999999999999"));
    QVERIFY(selectedIDs().isEmpty());
    QCOMPARE(prompts.messages.size(), 1);
}

void TestNWISSelection::radius()
{
    addWells();
    ZNWISData* data = m_Item->m_NWISData;
    const QString datum = QStringLiteral("WGE");
    // The distance from well A to well D, measured as the search measures it.
    const NWISSite a = data->m_Sites.value(siteNumber(1));
    const NWISSite d = data->m_Sites.value(siteNumber(4));
    double lat1 = 0.0, lon1 = 0.0, lat2 = 0.0, lon2 = 0.0;
    QCOMPARE(XUtility::mercatorToGeodetic(a.m_DisplayX, a.m_DisplayY, datum, &lat1, &lon1, datum), 0);
    QCOMPARE(XUtility::mercatorToGeodetic(d.m_DisplayX, d.m_DisplayY, datum, &lat2, &lon2, datum), 0);
    const double distance = XUtility::haversineDistance(lat1, lon1, lat2, lon2);
    m_Service.app->m_FeaturePicked = true;
    m_Item->m_PickedSiteID = siteNumber(1);

    // Cancelled: nothing selected and no circle.
    {
        SearchCircleWatch watch(m_Service.app->m_Renderer);
        answerRadius(this, -1.0);
        m_Item->SelectWellswithinRadius();
        QVERIFY(selectedIDs().isEmpty());
        QCOMPARE(watch.circlePoints, 0);
        QVERIFY(m_Viewer->lines.isEmpty());
    }
    // Exactly at the radius: not caught; just beyond it: caught.
    SearchCircleWatch watch(m_Service.app->m_Renderer);
    answerRadius(this, distance);
    m_Item->SelectWellswithinRadius();
    QCOMPARE(selectedIDs(), QStringList({ siteNumber(1), siteNumber(2), siteNumber(3) }));
    QCOMPARE(m_Viewer->lines,
        QStringList({ "add sites " + QStringList({ siteNumber(1), siteNumber(2), siteNumber(3) }).join(','), "refresh" }));
    QCOMPARE(watch.circlePoints, 61);
    QVERIFY(!m_Service.app->m_Loading);
    answerRadius(this, distance * 1.000001);
    m_Item->SelectWellswithinRadius();
    QCOMPARE(selectedIDs(), QStringList({ siteNumber(1), siteNumber(2), siteNumber(3), siteNumber(4) }));
    QCOMPARE(m_Viewer->lines.mid(2), QStringList({ "add sites " + siteNumber(4), "refresh" }));
}

void TestNWISSelection::radiusOutOfRangeKeepsTheSelection()
{
    // A centre at about 80 degrees north with a radius reaching the pole: the circle's northern
    // point has no map position.
    addWells();
    const QString datum = QStringLiteral("WGE");
    const QStringList ids = addMadeUpSites(2, 100, false, 0.0, 0.0);
    NWISSite& centre = m_Item->m_NWISData->m_Sites[ids.first()];
    QCOMPARE(XUtility::geodeticToMercator(80.0, -121.5, datum, &centre.m_DisplayX, &centre.m_DisplayY, datum), 0);
    NWISSite& beside = m_Item->m_NWISData->m_Sites[ids.last()];
    beside.m_DisplayX = centre.m_DisplayX + 10.0;
    beside.m_DisplayY = centre.m_DisplayY;
    m_Service.app->m_FeaturePicked = true;
    m_Item->m_PickedSiteID = ids.first();

    PromptRecorder prompts;
    SearchCircleWatch watch(m_Service.app->m_Renderer);
    answerRadius(this, 10.5 * M_PI / 180.0 * 6378137.0);
    m_Item->SelectWellswithinRadius();
    QCOMPARE(prompts.texts(), QStringList { "The search radius is out of range." });
    QCOMPARE(selectedIDs(), ids);
    QCOMPARE(m_Viewer->lines, QStringList({ "add sites " + ids.join(','), "refresh" }));
    QCOMPARE(watch.circlePoints, 0);
    QVERIFY(!m_Service.app->m_Loading);
}

void TestNWISSelection::radiusCentreOffTheGlobe()
{
    // The picked site has no place on the globe: nothing is measured, and no circle is drawn
    // round a made-up centre.
    addWells();
    double latitude = 0.0, longitude = 0.0;
    QVERIFY(XUtility::mercatorToGeodetic(qInf(), 0.0, "WGE", &latitude, &longitude, "WGE") != 0);
    const QString centre = addMadeUpSites(1, 100, false, 0.0, 0.0).first();
    m_Item->m_NWISData->m_Sites[centre].m_DisplayX = qInf();
    m_Service.app->m_FeaturePicked = true;
    m_Item->m_PickedSiteID = centre;

    PromptRecorder prompts;
    SearchCircleWatch watch(m_Service.app->m_Renderer);
    answerRadius(this, 1000.0);
    m_Item->SelectWellswithinRadius();
    QVERIFY(prompts.messages.isEmpty());
    QVERIFY(selectedIDs().isEmpty());
    QVERIFY(m_Viewer->lines.isEmpty());
    QCOMPARE(watch.circlePoints, 0);
}

void TestNWISSelection::deselectAllKeepsThePick()
{
    addWells();
    ZNWISData* data = m_Item->m_NWISData;
    for (NWISSite& site : data->m_Sites)
        site.m_Selected = true;
    // Not displayed: still deselected.
    data->m_Sites[siteNumber(1)].m_Displayed = false;
    m_Item->FeaturePicked(siteNumber(5), -1);
    m_Service.app->m_Modified = false;
    m_Item->DeselectAll();
    QVERIFY(selectedIDs().isEmpty());
    QVERIFY(m_Service.app->m_Modified);
    QCOMPARE(m_Viewer->lines, QStringList({ "remove sites " + data->m_Sites.keys().join(','), "replot" }));
    QCOMPARE(m_Service.app->m_SelectedFeatureID, siteNumber(5));
    QCOMPARE(m_Service.app->m_SelectedItem, m_Item->m_Visual);
    data->m_Sites[siteNumber(1)].m_Displayed = true;

    // Deselecting the last selected site picks it again, so the property table shows it.
    auto* table = qobject_cast<XNWISPropertyTable*>(m_Item->m_PropertyTable);
    data->SetSiteSelected(siteNumber(3), true);
    XUtility::clearPick();
    m_Item->DeselectFeature(siteNumber(3));
    QVERIFY(selectedIDs().isEmpty());
    QCOMPARE(m_Service.app->m_SelectedFeatureID, siteNumber(3));
    QCOMPARE(m_Service.app->m_SelectedItem, m_Item->m_Visual);
    QCOMPARE(table->rowCount(), int(XNWISPropertyTable::RowCount));
    QCOMPARE(table->item(XNWISPropertyTable::SiteIdRow, 1)->text(), siteNumber(3));

    // With another site still selected the pick stays as it was.
    data->SetSiteSelected(siteNumber(3), true);
    data->SetSiteSelected(siteNumber(4), true);
    XUtility::clearPick();
    m_Item->DeselectFeature(siteNumber(3));
    QVERIFY(m_Service.app->m_SelectedFeatureID.isEmpty());
}

void TestNWISSelection::removals()
{
    addWells();
    ZNWISData* data = m_Item->m_NWISData;
    auto* table = qobject_cast<XNWISPropertyTable*>(m_Item->m_PropertyTable);
    data->SetSiteSelected(siteNumber(1), true);
    data->SetSiteSelected(siteNumber(2), true);

    // "&No" changes nothing.
    {
        PromptRecorder prompts;
        prompts.buttonAnswers.enqueue(QMessageBox::No);
        m_Item->RemoveSelectedSites();
        QCOMPARE(prompts.texts(), QStringList { "Do you want to remove the selected sites from Display?" });
        QCOMPARE(data->m_Sites.size(), 5);
        QVERIFY(m_Viewer->lines.isEmpty());
    }

    // The picked site goes: the pick is dropped and the property table shows nothing.
    m_Item->FeaturePicked(siteNumber(5), -1);
    QCOMPARE(table->rowCount(), int(XNWISPropertyTable::RowCount));
    PromptRecorder prompts;
    prompts.buttonAnswers.enqueue(QMessageBox::Yes);
    m_Item->RemoveFeature(siteNumber(5));
    QVERIFY(!data->m_Sites.contains(siteNumber(5)));
    QVERIFY(m_Service.app->m_SelectedFeatureID.isEmpty());
    QVERIFY(!m_Service.app->m_SelectedItem);
    QVERIFY(m_Item->m_PickedSiteID.isEmpty());
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(m_Viewer->lines,
        QStringList({ "remove row " + siteNumber(5), "remove curve " + siteNumber(5), "axes", "replot" }));

    // The selected sites go, also while their class is hidden; the map and the counts follow.
    legendRow()->setChecked(false, true);
    legendRow()->setChecked(true, true);
    legendRow()->setChecked(false, true);
    m_Viewer->lines.clear();
    m_Service.app->m_Modified = false;
    prompts.buttonAnswers.enqueue(QMessageBox::Yes);
    m_Item->RemoveSelectedSites();
    QCOMPARE(data->m_Sites.keys(), QStringList({ siteNumber(3), siteNumber(4) }));
    QVERIFY(m_Service.app->m_Modified);
    QCOMPARE(m_Viewer->lines,
        QStringList({ "remove sites " + siteNumber(1) + "," + siteNumber(2), "axes", "replot" }));
    legendRow()->setChecked(true, true);
    QCOMPARE(int(envGeometry(m_Item->m_NWISVisual->m_Actors[0])->GetNumberOfCells()), 2);
}

void TestNWISSelection::viewerDataTableAfterRemovals()
{
    addWells();
    ZNWISData* data = m_Item->m_NWISData;
    PromptRecorder prompts;
    // One site removed while the table shows another: emptied all the same.
    m_Viewer->showSiteData(siteNumber(2));
    prompts.buttonAnswers.enqueue(QMessageBox::Yes);
    m_Item->RemoveFeature(siteNumber(1));
    QCOMPARE(m_Viewer->dataRows(), 0);
    QVERIFY(m_Viewer->DataLabel->text().isEmpty());

    // Selected sites removed: the table is emptied only when it showed one of them.
    data->SetSiteSelected(siteNumber(3), true);
    m_Viewer->showSiteData(siteNumber(2));
    prompts.buttonAnswers.enqueue(QMessageBox::Yes);
    m_Item->RemoveSelectedSites();
    QCOMPARE(m_Viewer->dataRows(), 3);
    QCOMPARE(m_Viewer->DataLabel->text(), siteNumber(2));
    data->SetSiteSelected(siteNumber(2), true);
    prompts.buttonAnswers.enqueue(QMessageBox::Yes);
    m_Item->RemoveSelectedSites();
    QCOMPARE(m_Viewer->dataRows(), 0);
    QCOMPARE(data->m_Sites.keys(), QStringList({ siteNumber(4), siteNumber(5) }));
}

void TestNWISSelection::legendRowAndModifyReachTheViewer()
{
    addWells();
    ZNWISData* data = m_Item->m_NWISData;
    data->SetSiteSelected(siteNumber(2), true);
    data->SetSiteSelected(siteNumber(4), true);
    const QString both = siteNumber(2) + "," + siteNumber(4);

    // The row takes its class's selected sites out of the viewer and hands them back (the tree
    // applies a check as a click does).
    legendRow()->setChecked(false, false);
    QCOMPARE(m_Viewer->lines, QStringList({ "remove sites " + both, "axes", "replot" }));
    legendRow()->setChecked(true, false);
    QCOMPARE(m_Viewer->lines.mid(3), QStringList({ "add sites " + both, "axes", "replot" }));
    // "Hide All Items" and a row set up from the stored flags leave the viewer alone.
    m_Viewer->lines.clear();
    m_Item->hideAllItems();
    m_Item->showAllItems();
    m_Item->legendPixmap();
    QVERIFY(m_Viewer->lines.isEmpty());

    // "Modify..." that drops sites B and D takes them out of the viewer.
    answerDialog([](NWISDialog* dialog) {
        QTableWidget* list = dialog->table_displayedWells;
        list->setSelectionMode(QAbstractItemView::MultiSelection);
        for (int row = 0; row < list->rowCount(); ++row) {
            const QString id = list->item(row, 0)->text().trimmed();
            if (id.endsWith(QLatin1String("02")) || id.endsWith(QLatin1String("04")))
                list->selectRow(row);
        }
        dialog->removeClicked();
        dialog->pbOK->click();
    });
    m_Item->Modify();
    QCOMPARE(data->m_Sites.keys(), QStringList({ siteNumber(1), siteNumber(3), siteNumber(5) }));
    QCOMPARE(m_Viewer->lines, QStringList({ "remove sites " + both, "axes", "replot" }));
}

void TestNWISSelection::viewerFollowsTheLayer()
{
    addWells();
    QPointer<RecordingNWISViewer> viewer = m_Viewer;
    viewer->show();
    // Unchecked in the tree the layer hides its viewer; checked again it shows it.
    m_Item->setChecked(false, false);
    QVERIFY(!viewer->isVisible());
    m_Item->setChecked(true, false);
    QVERIFY(viewer->isVisible());
    // The viewer goes with its layer.
    delete m_Item;
    m_Item = nullptr;
    QVERIFY(!viewer);
}

void TestNWISSelection::screenshot()
{
    addWells();
    viewSite(m_Item, siteNumber(3), 3.0);
    const NWISSite a = m_Item->m_NWISData->m_Sites.value(siteNumber(1));
    m_Item->selectSites(a.m_DisplayX - 1.0, a.m_DisplayX + 20.0, a.m_DisplayY - 1.0, a.m_DisplayY + 1.0);
    m_Item->FeaturePicked(siteNumber(3), -1);
    m_Item->Redraw(true);
    QCOMPARE(selectedIDs(), QStringList({ siteNumber(1), siteNumber(2), siteNumber(3) }));
    saveScreenshot(m_Window.get(), QStringLiteral("nwis-selection.png"));
}

QTEST_MAIN(TestNWISSelection)
#include "tst_nwisselection.moc"
