// Selecting and removing the sites of a Piper layer in a shown main window,
// through the local data service: the selection limit and its messages,
// band and outline selections with their borders, the radius selection and
// its search circle, selecting and deselecting all, the keys, the removal
// questions, the map menus, the dock tables and the legend entries.
#include "support/MenuProbe.h"
#include "support/ModalAnswer.h"
#include "support/PiperLayerFixture.h"
#include "support/PiperTestLayer.h"
#include "support/PromptRecorder.h"
#include "support/RadiusAnswer.h"
#include "support/Screenshot.h"
#include "support/SearchCircleWatch.h"
#include "support/TestPaths.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "app/ZPoint2D.h"
#include "app/ZPolygon2D.h"
#include "canvas/RadiusDialog.h"
#include "canvas/XCanvas3D.h"
#include "charts/XSliderControl.h"
#include "framework/XComboBox.h"
#include "framework/XObjectList.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XSettingDockWindow.h"
#include "layers/chemistry/VPiper.h"
#include "layers/chemistry/XPiperFolder.h"
#include "layers/chemistry/XPiperItem.h"
#include "layers/chemistry/XPiperPropertyTable.h"
#include "layers/chemistry/XPiperSettingTable.h"
#include "layers/chemistry/XPiperSymbolCheckListItem.h"
#include "layers/chemistry/ZPiper.h"
#include "shell/Mainform.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QTest>

#include <vtkActor.h>
#include <vtkActorCollection.h>
#include <vtkCallbackCommand.h>
#include <vtkMapper.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>

#include <cmath>
#include <memory>

namespace {

// Builds the prompt expected when a band, outline or single-site selection would go over 500. The
// number is the count that the data rows expect the code to report. For example, 499 selected plus
// 2 candidates gives 501.
QString siteLimitMessage(int n)
{
    return QStringLiteral("The number of selected sites (%1) may not exceed 500").arg(n);
}

using RenderWatch = SearchCircleWatch;

} // namespace

// The test slots run inside a shown main window. m_Service, m_Windows, m_Window and m_Item are
// used here but not declared in this class, so they come through the PiperLayerFixture base.
// QObject supplies the slot machinery that QtTest needs.
class TestPiperSelection : public QObject, public PiperLayerFixture
{
    Q_OBJECT
private slots:
    // QtTest runs this once, before every other slot.
    void initTestCase();
    // QtTest runs this before each test function, and again for each data row. Each row therefore
    // gets a fresh layer.
    void init();
    // Runs after each test function or data row, even when a check has failed.
    void cleanup();
    void cleanupTestCase();

    // Each *_data slot fills the rows that QtTest feeds, one at a time, to the slot of the same
    // name without the suffix.
    void selectionLimit_data();
    void selectionLimit();
    void selectAllLimit_data();
    void selectAllLimit();
    void bandEdgesAndModifier();
    void outlineSelection();
    void radiusIsStrictlyLess_data();
    void radiusIsStrictlyLess();
    void radiusOverTheLimitStillShowsTheCircle();
    void radiusCentreOffTheGlobe();
    void deselectAllClearsEveryFlag();
    void oneSiteAndItsKeys();
    void removal_data();
    void removal();
    void mapMenus_data();
    void mapMenus();
    void emptySpotMenuNeedsASite();
    void propertyTable();
    void collapsedGeneralSurvivesSaveAndReopen();
    void settingTableRows();
    void settingTableEdits();
    void legendEntries();
    void selectionScreenshot();

private:
    // Adds a new test layer to the fixture's folder and returns it. init fails the test when this
    // returns null.
    XPiperItem* addLayer();
    // Adds count made-up wells at (x, y) with ids "W" + (90000000 + first + i).
    QStringList addSites(int count, double x, double y, bool selected, int first = 0, int kind = 0);
    // Lists the ids of every site whose flag is set, hidden sites included. The ids come in the
    // map's iteration order, which is why callers compare against sorted lists.
    QStringList selectedIDs() const;
    // Returns the first site of that kind in iteration order. If no site has that kind, it falls
    // back to the first site, which then has another kind. Callers that go on to add sites keep a
    // copy of the result, not the reference.
    const PiperSite& firstOfKind(int kind) const;
    // Answers the next radius dialog with the radius in metres, or with its
    // shown value when metres is negative.
    void answerRadius(double metres);
    // Converts both Mercator positions to latitude and longitude, then takes the haversine
    // distance between them. A radius built from this value is compared on the same ground
    // distance, not on the Mercator offset.
    static double distance(const PiperSite& a, const PiperSite& b);
    // qobject_cast yields null when the layer's setting table is not an XPiperSettingTable.
    XPiperSettingTable* settingTable() const { return qobject_cast<XPiperSettingTable*>(m_Item->m_SettingTable); }
    XPiperPropertyTable* shownPropertyTable() const
    {
        return qobject_cast<XPiperPropertyTable*>(m_Item->m_PropertyTable);
    }
    // Gives each legend child as its text plus " on" or " off" from its check state, for example
    // "Station off". Children that are not symbol entries are skipped.
    QStringList entries() const;

};

void TestPiperSelection::initTestCase()
{
    startService();
}

void TestPiperSelection::init()
{
    // Resets the pick and the radius state that tests change, so every test starts with nothing
    // picked. The radius goes back to 1.0 in unit 3, the default that
    // radiusOverTheLimitStillShowsTheCircle expects to be one mile.
    m_Service.app->m_SelectedItem = nullptr;
    m_Service.app->m_SelectedFeatureID.clear();
    m_Service.app->m_FeaturePicked = false;
    m_Service.app->m_SearchRadius = 1.0;
    m_Service.app->m_SearchRadiusUnit = 3;
    // A fresh window for each test. cleanup empties it again.
    m_Window = &m_Windows.show(*m_Service.app);
    QVERIFY(folder());
    m_Item = addLayer();
    QVERIFY(m_Item);
    // The menu, removal and legend tests assume the layer has both wells (kind 0) and stations
    // (kind 1).
    QVERIFY(m_Item->m_PiperData->hasSitesOfKind(0) && m_Item->m_PiperData->hasSitesOfKind(1));
    m_Item->m_SearchCircleSeconds[0] = m_Item->m_SearchCircleSeconds[1] = 0.0;
    // The layer's sites on a 1 km grid round the first well, so that the
    // zoomed-in view draws both kinds.
    const PiperSite well = firstOfKind(0);
    int i = 0;
    // Lays the sites out in rows of five, 1000 m apart, starting at the first well. For example,
    // the site at index 7 goes to column 7 % 5 = 2 and row 7 / 5 = 1, so it sits at +2000, +1000.
    // Both the current and the home position are set so they agree.
    for (PiperSite& site : m_Item->m_PiperData->m_Sites) {
        site.m_X = site.m_HomeX = well.m_HomeX + 1000.0 * (i % 5);
        site.m_Y = site.m_HomeY = well.m_HomeY + 1000.0 * (i / 5);
        ++i;
    }
    // Centres the view on the third column of the third row of the grid.
    m_Service.app->m_Canvas->jumpTo(well.m_HomeX + 2000.0, well.m_HomeY + 2000.0, 8000.0);
    m_Item->Redraw(false);
    // Both kinds drawn means one prop entry per kind. Tests that hide a kind check that its entry
    // goes away.
    QCOMPARE(m_Item->m_PiperVisual->m_PropByKind.size(), 2);
}

void TestPiperSelection::cleanup()
{
    // Dropped before the folder is emptied, so the fixture holds no pointer to a layer that has
    // been removed.
    m_Item = nullptr;
    m_Windows.empty(*m_Service.app, { folder() });
}

void TestPiperSelection::cleanupTestCase()
{
    stopService();
}

XPiperItem* TestPiperSelection::addLayer()
{
    return PiperTestLayer::add(folder());
}

QStringList TestPiperSelection::addSites(int count, double x, double y, bool selected, int first, int kind)
{
    // Each made-up site is inserted under its own id. A second call with the same first, kind and
    // count would replace the earlier sites rather than add to them. This is why tests pass
    // distinct first values such as 10, 1000 or 5000.
    ZPiper* data = m_Item->m_PiperData;
    QStringList ids;
    for (int i = 0; i < count; ++i) {
        PiperSite site;
        // Kind 0 gives a "W" prefix and any other kind gives "S". For example, first = 1000 and i
        // = 2 give "W90001002".
        site.m_ID = (kind == 0 ? QStringLiteral("W") : QStringLiteral("S")) + QString::number(90000000 + first + i);
        site.m_Name = QStringLiteral("Made-up ") + site.m_ID;
        site.m_Kind = kind;
        site.m_X = site.m_HomeX = x;
        site.m_Y = site.m_HomeY = y;
        site.m_Selected = selected;
        data->m_Sites.insert(site.m_ID, site);
        ids << site.m_ID;
    }
    return ids;
}

QStringList TestPiperSelection::selectedIDs() const
{
    QStringList ids;
    for (const PiperSite& site : qAsConst(m_Item->m_PiperData->m_Sites)) {
        if (site.m_Selected)
            ids << site.m_ID;
    }
    return ids;
}

const PiperSite& TestPiperSelection::firstOfKind(int kind) const
{
    for (const PiperSite& site : qAsConst(m_Item->m_PiperData->m_Sites)) {
        if (site.m_Kind == kind)
            return site;
    }
    return m_Item->m_PiperData->m_Sites.first();
}

void TestPiperSelection::answerRadius(double metres)
{
    // Enqueues the answer before the caller opens the radius dialog.
    if (metres >= 0.0)
        RadiusAnswer::metres(this, metres);
    else
        RadiusAnswer::shown(this);
}

double TestPiperSelection::distance(const PiperSite& a, const PiperSite& b)
{
    double lat1, lon1, lat2, lon2;
    XUtility::mercatorToGeodetic(a.m_X, a.m_Y, "WGE", &lat1, &lon1, "WGE");
    XUtility::mercatorToGeodetic(b.m_X, b.m_Y, "WGE", &lat2, &lon2, "WGE");
    return XUtility::haversineDistance(lat1, lon1, lat2, lon2);
}

QStringList TestPiperSelection::entries() const
{
    QStringList texts;
    // Only the legend entries count. Their order follows the child order: well first, then
    // station.
    for (int i = 0; i < m_Item->childCount(); ++i) {
        auto* entry = dynamic_cast<XPiperSymbolCheckListItem*>(m_Item->child(i));
        if (entry)
            texts << entry->text(0) + (entry->isChecked() ? QStringLiteral(" on") : QStringLiteral(" off"));
    }
    return texts;
}

void TestPiperSelection::selectionLimit_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("selectedBefore");
    QTest::addColumn<int>("candidates");
    QTest::addColumn<QString>("message");

    // The limit is inclusive: 499 selected plus 1 candidate makes 500 and passes with no prompt.
    QTest::newRow("band 499 + 1") << "band" << 499 << 1 << QString();
    // One over the limit refuses the whole selection, and the message carries the would-be total
    // of 501.
    QTest::newRow("band 499 + 2") << "band" << 499 << 2 << siteLimitMessage(501);
    QTest::newRow("outline 499 + 1") << "outline" << 499 << 1 << QString();
    QTest::newRow("outline 499 + 2") << "outline" << 499 << 2 << siteLimitMessage(501);
    // Selecting one site is checked against the count already selected. At 499, the site is added.
    QTest::newRow("one site at 499") << "site" << 499 << 1 << QString();
    // At 500 the single site is refused, and the message shows 500, the count before the site, not
    // 501.
    QTest::newRow("one site at 500") << "site" << 500 << 1 << siteLimitMessage(500);
}

void TestPiperSelection::selectionLimit()
{
    QFETCH(QString, operation);
    QFETCH(int, selectedBefore);
    QFETCH(int, candidates);
    QFETCH(QString, message);

    // Selected sites far away; unselected candidates on one spot.
    const PiperSite anchor = firstOfKind(0);
    // The already selected sites sit 50 km east of the first well, well outside the 20 m box and
    // the triangle used below.
    addSites(selectedBefore, anchor.m_X + 50000.0, anchor.m_Y, true);
    const double cx = anchor.m_X + 30000.0, cy = anchor.m_Y;
    // first = 1000 keeps the candidate ids apart from up to 1000 selected ids, which start at
    // 90000000.
    const QStringList fresh = addSites(candidates, cx, cy, false, 1000);
    // The layer's own sites start unselected, so the count equals selectedBefore exactly.
    QCOMPARE(m_Item->m_PiperData->SelectedSiteCount(), selectedBefore);
    const QStringList before = selectedIDs();

    PromptRecorder prompts;
    if (operation == "band") {
        // A 20 m square centred on the candidates. The arguments are xmin, xmax, ymin, ymax.
        m_Item->selectSites(cx - 10.0, cx + 10.0, cy - 10.0, cy + 10.0);
    } else if (operation == "outline") {
        ZPolygon2D triangle;
        // The triangle spans cx - 5 to cx + 5 at height cy, so the candidates at (cx, cy) lie
        // inside it.
        triangle.m_Points = { ZPoint2D(cx - 10.0, cy - 10.0), ZPoint2D(cx + 10.0, cy - 10.0), ZPoint2D(cx, cy + 10.0) };
        // One ring, starting at point 0.
        triangle.m_PartStarts = { 0 };
        m_Item->selectSitesInPolygon(triangle);
    } else {
        // The single-site path acts on the menu's site id, as the map menu does.
        m_Item->m_MenuSiteID = fresh.first();
        m_Item->SelectSite();
    }
    // Either no prompt at all or exactly the one limit message.
    QCOMPARE(prompts.texts(), message.isEmpty() ? QStringList() : QStringList { message });
    QStringList expected = before;
    // A refused selection leaves the flags exactly as before. An accepted one adds every
    // candidate, or only the first for the single-site path. The list is sorted to match
    // selectedIDs.
    if (message.isEmpty()) {
        expected += operation == "site" ? fresh.mid(0, 1) : QList<QString>(fresh);
        expected.sort();
    }
    QCOMPARE(selectedIDs(), expected);
}

void TestPiperSelection::selectAllLimit_data()
{
    QTest::addColumn<int>("displayed");
    QTest::addColumn<int>("selectedBefore");
    QTest::addColumn<int>("hidden");
    QTest::addColumn<QString>("message");

    // 500 displayed sites can all be selected.
    QTest::newRow("500 displayed") << 500 << 0 << 0 << QString();
    // The refusal counts displayed wells, not the candidates still unselected. With 501 displayed,
    // Select All is refused even though 500 are already selected.
    QTest::newRow("501 displayed, 500 of them selected")
        << 501 << 500 << 0 << "Total number of displayed wells is 501. \nThe number of selected wells may not exceed 500";
    // A hidden site does not count toward the limit, so 500 displayed plus one hidden still
    // passes.
    QTest::newRow("500 displayed and a hidden one") << 500 << 0 << 1 << QString();
}

void TestPiperSelection::selectAllLimit()
{
    QFETCH(int, displayed);
    QFETCH(int, selectedBefore);
    QFETCH(int, hidden);
    QFETCH(QString, message);

    ZPiper* data = m_Item->m_PiperData;
    const PiperSite anchor = firstOfKind(0);
    const int present = data->m_Sites.size();
    // Tops the layer up to the row's displayed count, counting the sites init created. If the
    // layer already has more, a negative count adds nothing.
    addSites(displayed - present, anchor.m_X + 2000.0, anchor.m_Y, false);
    const QStringList hiddenIDs = addSites(hidden, anchor.m_X + 3000.0, anchor.m_Y, false, 5000);
    for (const QString& id : hiddenIDs)
        data->m_Sites[id].m_Displayed = false;
    // Marks the first selectedBefore displayed sites, in iteration order.
    int marked = 0;
    for (PiperSite& site : data->m_Sites) {
        if (marked < selectedBefore && site.m_Displayed) {
            site.m_Selected = true;
            ++marked;
        }
    }
    const QStringList before = selectedIDs();

    PromptRecorder prompts;
    m_Item->SelectAll();
    QCOMPARE(prompts.texts(), message.isEmpty() ? QStringList() : QStringList { message });
    if (!message.isEmpty()) {
        QCOMPARE(selectedIDs(), before);
        return;
    }
    // Every displayed site is now selected, and the hidden ones stay unselected.
    QCOMPARE(data->SelectedSiteCount(), displayed);
    for (const QString& id : hiddenIDs)
        QVERIFY(!data->m_Sites[id].m_Selected);
}

void TestPiperSelection::bandEdgesAndModifier()
{
    ZPiper* data = m_Item->m_PiperData;
    const PiperSite anchor = firstOfKind(0);
    // 40 km away on both axes, clear of the grid.
    const double x = anchor.m_X + 40000.0, y = anchor.m_Y + 40000.0;
    const QString onEdge = addSites(1, x, y, false).first();
    // A hidden site that is already selected, 5 m up and to the right, inside the deselection box
    // below.
    const QString hidden = addSites(1, x + 5.0, y + 5.0, true, 10).first();
    data->m_Sites[hidden].m_Displayed = false;

    // Just short of the site: nothing; the right and the upper edge through it: selected.
    m_Item->selectSites(x - 100.0, x - 0.001, y - 100.0, y + 100.0);
    QVERIFY(!data->IsSiteSelected(onEdge));
    // The site lies on the right and upper edges, so those edges are inclusive.
    m_Item->selectSites(x - 100.0, x, y - 100.0, y);
    QVERIFY(data->IsSiteSelected(onEdge));

    // With the modifier: the left and lower edges through the site deselect it;
    // a hidden site inside keeps its flag.
    m_Item->deselectSites(x, x + 100.0, y, y + 100.0);
    QVERIFY(!data->IsSiteSelected(onEdge));
    // Deselection skips sites that are not displayed.
    QVERIFY(data->m_Sites[hidden].m_Selected);
}

void TestPiperSelection::outlineSelection()
{
    ZPiper* data = m_Item->m_PiperData;
    const PiperSite anchor = firstOfKind(0);
    const double x = anchor.m_X + 40000.0, y = anchor.m_Y;
    // Two sites on the same spot, both inside the triangle, which reaches 100 m each way.
    const QStringList inner = addSites(2, x, y, false);
    // 500 m up and to the right, beyond every edge of the triangle.
    const QString outside = addSites(1, x + 500.0, y + 500.0, false, 10).first();
    ZPolygon2D triangle;
    triangle.m_Points = { ZPoint2D(x - 100.0, y - 100.0), ZPoint2D(x + 100.0, y - 100.0), ZPoint2D(x, y + 100.0) };
    triangle.m_PartStarts = { 0 };

    m_Item->selectSitesInPolygon(triangle);
    // Only the two inner sites, in id order.
    QCOMPARE(selectedIDs(), inner);
    QVERIFY(!data->IsSiteSelected(outside));
    // Selected by hand, so the outline deselection below must leave it alone.
    data->SetSiteSelected(outside, true);
    m_Item->deselectSitesInPolygon(triangle);
    QCOMPARE(selectedIDs(), QStringList { outside });
}

void TestPiperSelection::radiusIsStrictlyLess_data()
{
    QTest::addColumn<double>("extra");
    QTest::addColumn<bool>("selected");

    // A radius equal to the distance leaves the outer site out, so the comparison is strictly less
    // than.
    QTest::newRow("exactly the distance") << 0.0 << false;
    // One millimetre more takes it in. The centre is selected in both rows.
    QTest::newRow("a millimetre more") << 0.001 << true;
}

void TestPiperSelection::radiusIsStrictlyLess()
{
    QFETCH(double, extra);
    QFETCH(bool, selected);

    // The centre is the picked site; a second site lies 5 m away, far from every other.
    const PiperSite anchor = firstOfKind(0);
    // The centre sits 60 km east, away from the grid. The outer site is 5 m further in Mercator x.
    // The ground distance comes from distance(), not from those 5 m.
    const QString centreID = addSites(1, anchor.m_X + 60000.0, anchor.m_Y, false).first();
    const QString outerID = addSites(1, anchor.m_X + 60005.0, anchor.m_Y, false, 10).first();
    // The pick is set on the layer, and the application flag is set alongside it, before the
    // radius selection runs.
    m_Item->FeaturePicked(centreID, -1);
    m_Service.app->m_FeaturePicked = true;
    const ZPiper* data = m_Item->m_PiperData;
    const double radius = distance(data->m_Sites[centreID], data->m_Sites[outerID]) + extra;

    PromptRecorder prompts;
    // The watch counts the points of the search circle drawn on the renderer during the selection.
    RenderWatch watch(m_Service.app->m_Renderer);
    answerRadius(radius);
    m_Item->SelectWellswithinRadius();
    // A selection within the limit raises no prompt.
    QVERIFY(prompts.messages.isEmpty());
    QStringList expected { centreID };
    if (selected)
        expected << outerID;
    QCOMPARE(selectedIDs(), expected);
    QCOMPARE(watch.circlePoints, 61);
}

void TestPiperSelection::radiusOverTheLimitStillShowsTheCircle()
{
    // The default radius, one mile: a site just inside and one just outside
    // of 1609.344 m east of the picked centre.
    const PiperSite anchor = firstOfKind(0);
    const double cx = anchor.m_X + 60000.0, cy = anchor.m_Y;
    const QString centreID = addSites(1, cx, cy, true).first();
    // probe is a copy of the centre site, used only to measure distances. It is never inserted.
    PiperSite probe = m_Item->m_PiperData->m_Sites[centreID];
    double dx = 1609.344;
    // Refines the Mercator offset so that its ground distance comes out at one mile. Each pass
    // scales dx by the target over the measured distance. For example, if the first dx measured
    // 1300 m, dx would grow to 1609.344 × 1609.344 / 1300, about 1992.3. Four passes let it
    // settle.
    for (int i = 0; i < 4; ++i) {
        probe.m_X = cx + dx;
        dx *= 1609.344 / distance(m_Item->m_PiperData->m_Sites[centreID], probe);
    }
    // A relative margin of one millionth on either side puts one site just inside the one-mile
    // circle and one just outside.
    const QString inside = addSites(1, cx + dx * (1.0 - 1e-6), cy, false, 10).first();
    const QString outside = addSites(1, cx + dx * (1.0 + 1e-6), cy, false, 20).first();
    m_Item->FeaturePicked(centreID, -1);
    m_Service.app->m_FeaturePicked = true;

    {
        PromptRecorder prompts;
        // Accepts the dialog's shown value, the default set in init.
        answerRadius(-1.0);
        m_Item->SelectWellswithinRadius();
        QVERIFY(prompts.messages.isEmpty());
        // Accepting the shown value leaves the unit as it was.
        QCOMPARE(m_Service.app->m_SearchRadiusUnit, 3);
        QCOMPARE(selectedIDs(), QStringList({ centreID, inside }));
        // Unselected again, so the next step starts from the centre alone.
        m_Item->m_PiperData->SetSiteSelected(inside, false);
    }

    // 498 more selected far away: the centre, they and the two candidates
    // within 5 km make 502.
    addSites(498, cx + 50000.0, cy, true, 1000);
    PromptRecorder prompts;
    RenderWatch watch(m_Service.app->m_Renderer);
    answerRadius(5000.0);
    m_Item->SelectWellswithinRadius();
    // The refusal names the would-be total.
    QCOMPARE(prompts.texts(), QStringList { "The number of selected wells (501) may not exceed 500" });
    // Nothing is added: the centre and the 498 far sites stay selected, and the candidates stay
    // unselected.
    QCOMPARE(m_Item->m_PiperData->SelectedSiteCount(), 499);
    QVERIFY(!m_Item->m_PiperData->IsSiteSelected(inside) && !m_Item->m_PiperData->IsSiteSelected(outside));
    // The circle is drawn even though the selection was refused.
    QCOMPARE(watch.circlePoints, 61);
}

void TestPiperSelection::radiusCentreOffTheGlobe()
{
    double lat, lon;
    // Converting an infinite x reports failure through a nonzero return. The test relies on this
    // for the off-globe centre below.
    QVERIFY(XUtility::mercatorToGeodetic(qInf(), 0.0, "WGE", &lat, &lon, "WGE") != 0);
    const PiperSite anchor = firstOfKind(0);
    const QString centreID = addSites(1, qInf(), 0.0, false).first();
    addSites(1, anchor.m_X, anchor.m_Y, false, 10);
    // The pick is set directly, without FeaturePicked.
    m_Item->m_PickedSiteID = centreID;
    m_Service.app->m_FeaturePicked = true;

    PromptRecorder prompts;
    RenderWatch watch(m_Service.app->m_Renderer);
    // Even a radius of 10 000 km selects nothing around a centre that cannot be converted. The
    // conversion failure, not the distance, stops the selection.
    answerRadius(1e7);
    m_Item->SelectWellswithinRadius();
    QVERIFY(prompts.messages.isEmpty());
    QVERIFY(selectedIDs().isEmpty());
    // No circle is drawn when the centre cannot be converted.
    QCOMPARE(watch.circlePoints, 0);
}

void TestPiperSelection::deselectAllClearsEveryFlag()
{
    ZPiper* data = m_Item->m_PiperData;
    // Every flag is set, including that of the hidden site below.
    for (PiperSite& site : data->m_Sites)
        site.m_Selected = true;
    data->m_Sites.first().m_Displayed = false;
    const QString picked = data->m_Sites.lastKey();
    m_Item->FeaturePicked(picked, -1);

    // Clears hidden sites too, but leaves the pick on the layer and in the application.
    m_Item->DeselectAll();
    QVERIFY(selectedIDs().isEmpty());
    QCOMPARE(m_Service.app->m_SelectedFeatureID, picked);
    QCOMPARE(m_Item->m_PickedSiteID, picked);
}

void TestPiperSelection::oneSiteAndItsKeys()
{
    ZPiper* data = m_Item->m_PiperData;
    // a is the first well and b the first station.
    const QString a = firstOfKind(0).m_ID, b = firstOfKind(1).m_ID;
    m_Item->FeaturePicked(b, -1);
    PromptRecorder prompts;

    // Selecting a site by key also sets the menu site id.
    m_Item->SelectFeature(a);
    QCOMPARE(m_Item->m_MenuSiteID, a);
    QCOMPARE(selectedIDs(), QStringList { a });
    // The pick stays where it was.
    QCOMPARE(m_Service.app->m_SelectedFeatureID, b);

    // Keys on a site in the wrong state, on no site of the layer (well 4 has no samples) or on a
    // blank id do nothing.
    m_Item->SelectFeature(a);
    m_Item->DeselectFeature(b);
    // Guards that the id used below really is absent from the layer.
    QVERIFY(!data->m_Sites.contains(QStringLiteral("W4")));
    m_Item->SelectFeature(QStringLiteral("W4"));
    m_Item->RemoveFeature(QStringLiteral("W4"));
    // A whitespace-only id counts as blank.
    m_Item->SelectFeature(QStringLiteral("  "));
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(selectedIDs(), QStringList { a });

    // V deselects and picks the site.
    m_Item->DeselectFeature(a);
    QVERIFY(selectedIDs().isEmpty());
    QCOMPARE(m_Service.app->m_SelectedFeatureID, a);

    // R asks; "&No" keeps the site.
    prompts.buttonAnswers.enqueue(QMessageBox::No);
    m_Item->RemoveFeature(b);
    QCOMPARE(prompts.texts(), QStringList { "Do you want to remove the site from Display?" });
    QVERIFY(data->m_Sites.contains(b));
}

void TestPiperSelection::removal_data()
{
    QTest::addColumn<bool>("selectedSites");
    QTest::addColumn<bool>("yes");

    QTest::newRow("one site, yes") << false << true;
    QTest::newRow("one site, no") << false << false;
    QTest::newRow("selected sites, yes") << true << true;
    QTest::newRow("selected sites, no") << true << false;
}

void TestPiperSelection::removal()
{
    QFETCH(bool, selectedSites);
    QFETCH(bool, yes);

    // Every station goes (the one shown in the property table among them),
    // or the one station shown.
    ZPiper* data = m_Item->m_PiperData;
    // The station shown in the property table. Every station is selected when the row removes the
    // selected sites.
    const QString shown = firstOfKind(1).m_ID;
    QStringList stations;
    for (const PiperSite& site : qAsConst(data->m_Sites)) {
        if (site.m_Kind == 1)
            stations << site.m_ID;
    }
    QVERIFY(stations.size() >= 1);
    // The row decides whether the stations start selected.
    for (const QString& id : stations)
        data->SetSiteSelected(id, selectedSites);
    m_Item->FeaturePicked(shown, -1);
    // Clicking the layer after the pick fills its property table.
    m_Item->OnClicked();
    // The Site ID row shows the id without its first letter.
    QCOMPARE(shownPropertyTable()->item(XPiperPropertyTable::IdRow, 1)->text(), shown.mid(1));
    // Captured in the map's key order. The expected list below keeps that order after removals.
    const QStringList keysBefore = data->m_Sites.keys();

    PromptRecorder prompts;
    prompts.buttonAnswers.enqueue(yes ? QMessageBox::Yes : QMessageBox::No);
    if (selectedSites) {
        m_Item->RemoveDisplayedSites();
    } else {
        m_Item->m_MenuSiteID = shown;
        m_Item->RemoveSite();
    }
    QCOMPARE(prompts.texts(), QStringList { selectedSites ? "Do you want to remove the selected sites from Display?"
                                                          : "Do you want to remove the site from Display?" });
    // The question defaults to No.
    QCOMPARE(prompts.messages.first().defaultButton, QMessageBox::No);
    // No removes nothing and keeps the pick.
    if (!yes) {
        QCOMPARE(data->m_Sites.keys(), keysBefore);
        QCOMPARE(m_Service.app->m_SelectedFeatureID, shown);
        return;
    }
    QStringList expected = keysBefore;
    // Either every station goes or only the shown one.
    for (const QString& id : selectedSites ? stations : QStringList { shown })
        expected.removeOne(id);
    QCOMPARE(data->m_Sites.keys(), expected);
    // The property table is cleared and the pick released.
    QVERIFY(!shownPropertyTable()->item(XPiperPropertyTable::IdRow, 1));
    QVERIFY(m_Service.app->m_SelectedFeatureID.isEmpty());
    QVERIFY(m_Item->m_PickedSiteID.isEmpty());
    // Legend entries and the visual follow: without stations, no "Station" entry and no station squares.
    const bool stationsLeft = data->hasSitesOfKind(1);
    QCOMPARE(entries(), stationsLeft ? QStringList({ "Well on", "Station on" }) : QStringList { "Well on" });
    QCOMPARE(m_Item->m_PiperVisual->m_PropByKind.contains(1), stationsLeft);
}

void TestPiperSelection::mapMenus_data()
{
    QTest::addColumn<bool>("siteSelected");
    QTest::addColumn<QStringList>("expected");

    // The two rows differ only in which entries carry "(off)". With the site unselected, Deselect
    // Site, Deselect All Sites and Remove Selected Sites from Display are off. With it selected,
    // only Select Site is off.
    QTest::newRow("unselected site, nothing selected")
        << false
        << QStringList { "Select Site [S]", "Deselect Site [V] (off)", "Remove Site from Display [R]", "-",
               "Select Sites within Radius", "Select All Sites", "Deselect All Sites (off)",
               "Remove Selected Sites from Display (off)", "-", "Piper Diagram", "  Individual Sites",
               "  Multiple Selected Sites" };
    QTest::newRow("selected site")
        << true
        << QStringList { "Select Site [S] (off)", "Deselect Site [V]", "Remove Site from Display [R]", "-",
               "Select Sites within Radius", "Select All Sites", "Deselect All Sites",
               "Remove Selected Sites from Display", "-", "Piper Diagram", "  Individual Sites",
               "  Multiple Selected Sites" };
}

void TestPiperSelection::mapMenus()
{
    QFETCH(bool, siteSelected);
    QFETCH(QStringList, expected);

    const QString id = firstOfKind(0).m_ID;
    m_Item->m_PiperData->SetSiteSelected(id, siteSelected);
    QStringList seen;
    // The lambda opens the menu while the probe captures its entries.
    seen = MenuProbe::describeOpened([&] { m_Item->mapFeatureMenu(id); });
    QCOMPARE(seen, expected);
    // Opening the menu over a site records that site for the entries' actions.
    QCOMPARE(m_Item->m_MenuSiteID, id);

    // The same state over an empty spot.
    QStringList spot;
    MenuProbe::whileOpen([&spot](QMenu* menu) { spot = MenuProbe::describe(menu); });
    m_Item->mapMenu();
    // The empty-spot menu has five entries. The enabled states of its "Deselect All Sites" and
    // "Remove Selected Sites from Display" entries, found at expected positions 6 and 7, follow
    // the same selection state.
    QCOMPARE(spot, QStringList({ "Select Sites within Radius", "Select All Sites", expected.at(6), "-", expected.at(7) }));

    // Triggering an entry acts on the menu's site.
    MenuProbe::triggerWhenOpen(siteSelected ? QStringLiteral("Deselect Site") : QStringLiteral("Select Site"));
    m_Item->mapFeatureMenu(id);
    QCOMPARE(m_Item->m_PiperData->IsSiteSelected(id), !siteSelected);
}

void TestPiperSelection::emptySpotMenuNeedsASite()
{
    // A blank id opens nothing; an empty layer has no empty-spot menu.
    bool opened = true;
    // opened starts as true, so the check passes only if the probe reports a null menu.
    MenuProbe::whileOpen([&opened](QMenu* menu) { opened = menu != nullptr; });
    m_Item->mapFeatureMenu(QStringLiteral("   "));
    // Lets queued events run, so the probe has reported before the check.
    QCoreApplication::processEvents();
    QVERIFY(!opened);
    // With no sites left, the empty-spot menu does not open either.
    m_Item->m_PiperData->m_Sites.clear();
    opened = true;
    MenuProbe::whileOpen([&opened](QMenu* menu) { opened = menu != nullptr; });
    m_Item->mapMenu();
    QCoreApplication::processEvents();
    QVERIFY(!opened);
}

void TestPiperSelection::propertyTable()
{
    // A reference into the map, so the latitude and longitude set below are what the table reads.
    PiperSite& well = m_Item->m_PiperData->m_Sites[firstOfKind(0).m_ID];
    well.m_Latitude = 34.0;
    // Chosen to check six-decimal formatting: -118.123456789 shows as "-118.123457", and 34.0 as
    // "34.000000".
    well.m_Longitude = -118.123456789;
    m_Item->FeaturePicked(well.m_ID, -1);
    XPiperPropertyTable* table = shownPropertyTable();
    QCOMPARE(m_Service.app->m_PropertyDockWindow->m_CurrentTable, table);
    QCOMPARE(table->rowCount(), 6);
    QCOMPARE(table->columnCount(), 2);
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("Property"));
    // The header cell in row 0 spans both columns.
    QCOMPARE(table->columnSpan(0, 0), 2);
    const QStringList captions { "General", "Site Type", "Site ID", "Site Name", "Latitude", "Longitude" };
    // The values are offset by one, because row 0 is the "General" caption and has no value.
    const QStringList values { "Well", well.m_ID.mid(1), well.m_Name, "34.000000", "-118.123457" };
    for (int row = 0; row < 6; ++row) {
        QCOMPARE(table->item(row, 0)->text(), captions.at(row));
        if (row > 0)
            QCOMPARE(table->item(row, 1)->text(), values.at(row - 1));
    }
    // Guards that the shown id really differs from the full id, so the Site ID check above tests
    // the stripped form.
    QVERIFY(!well.m_ID.mid(1).startsWith('W'));

    // A station reads "Station".
    m_Item->FeaturePicked(firstOfKind(1).m_ID, -1);
    QCOMPARE(table->item(XPiperPropertyTable::TypeRow, 1)->text(), QStringLiteral("Station"));

    // "General" collapses rows 1 to 5, and the next site shown keeps them hidden.
    table->CellClicked(0, 1);
    QVERIFY(!table->isRowHidden(1));
    table->CellClicked(0, 0);
    // The collapsed state is kept on the layer's data. That is why the next site shown keeps the
    // rows hidden.
    QVERIFY(!m_Item->m_PiperData->m_PropertiesExpanded);
    for (int row = 1; row < 6; ++row)
        QVERIFY(table->isRowHidden(row));
    m_Item->FeaturePicked(well.m_ID, -1);
    for (int row = 1; row < 6; ++row)
        QVERIFY(table->isRowHidden(row));
    table->CellClicked(0, 0);
    QVERIFY(!table->isRowHidden(3));
}

void TestPiperSelection::collapsedGeneralSurvivesSaveAndReopen()
{
    m_Item->FeaturePicked(firstOfKind(0).m_ID, -1);
    // Collapses the property table's "General" section and the setting table's legend section, and
    // hides stations. All three states must come back after the round trip.
    shownPropertyTable()->CellClicked(0, 0);
    settingTable()->CellClicked(XPiperSettingTable::LegendSectionRow, 0);
    m_Item->m_PiperData->setKindShown(1, false);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // Both streams use the same version, so the read matches the write.
        out.setVersion(ZObjectData::StreamVersion);
        m_Item->m_PiperData->write(out);
    }
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    // The type string written first is read off before the rest of the data goes to restoreItem.
    QString type;
    in >> type;
    folder()->restoreItem(in);
    // The restored layer is the folder's last child, distinct from the one that was written.
    auto* restored = dynamic_cast<XPiperItem*>(folder()->child(folder()->childCount() - 1));
    QVERIFY(restored && restored != m_Item);
    auto* table = qobject_cast<XPiperPropertyTable*>(restored->m_PropertyTable);
    auto* settings = qobject_cast<XPiperSettingTable*>(restored->m_SettingTable);
    QVERIFY(table && settings);
    table->showFeature(firstOfKind(0).m_ID);
    for (int row = 1; row < 6; ++row)
        QVERIFY(table->isRowHidden(row));
    // The setting table's "General" section was left open, and the legend section was collapsed.
    QVERIFY(!settings->isRowHidden(XPiperSettingTable::NameRow));
    QVERIFY(settings->isRowHidden(XPiperSettingTable::LegendVisibleRow));
    // The restored layer's entries carry the stored kind flags.
    m_Item = restored;
    QCOMPARE(entries(), QStringList({ "Well on", "Station off" }));
}

void TestPiperSelection::settingTableRows()
{
    XPiperSettingTable* table = settingTable();
    QVERIFY(table);
    m_Item->OnClicked();
    QCOMPARE(m_Service.app->m_SettingDockWindow->m_CurrentTable, table);
    // The rows are "General", five layer settings, the "On-map Legend" caption and four legend
    // settings.
    QCOMPARE(table->rowCount(), 11);
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("Setting"));
    const QStringList captions { "General", "Name", "Label", "Display Label", "Opacity", "Layer", "On-map Legend",
        "Visible", "Opacity", "Width", "Reset Legend" };
    for (int row = 0; row < 11; ++row)
        QCOMPARE(table->item(row, 0)->text(), captions.at(row));
    QCOMPARE(table->item(1, 1)->text(), m_Item->m_PiperData->m_Name);
    auto* label = qobject_cast<XComboBox*>(table->cellWidget(2, 1));
    QVERIFY(label);
    QCOMPARE(label->count(), 3);
    QCOMPARE(label->itemText(1), QStringLiteral("Well/Station ID"));
    auto* display = qobject_cast<XComboBox*>(table->cellWidget(3, 1));
    QCOMPARE(display->itemText(3), QStringLiteral("Never"));
    // Default slider values: opacity 95, layer 1000, legend opacity 85 and legend width 20. The
    // legend starts hidden.
    QCOMPARE(int(qobject_cast<XSliderControl*>(table->cellWidget(4, 1))->value()), 95);
    QCOMPARE(int(qobject_cast<XSliderControl*>(table->cellWidget(5, 1))->value()), 1000);
    QCOMPARE(int(qobject_cast<XSliderControl*>(table->cellWidget(8, 1))->value()), 85);
    QCOMPARE(int(qobject_cast<XSliderControl*>(table->cellWidget(9, 1))->value()), 20);
    QCOMPARE(table->item(7, 1)->data(Qt::EditRole).toInt(), 0);

    // The sections open and close their rows with the layer's flags.
    table->CellClicked(XPiperSettingTable::GeneralRow, 0);
    QVERIFY(!m_Item->m_PiperData->m_SectionExpanded[1]);
    for (int row = 1; row <= 5; ++row)
        QVERIFY(table->isRowHidden(row));
    QVERIFY(!table->isRowHidden(7));
    table->CellClicked(XPiperSettingTable::LegendSectionRow, 0);
    QVERIFY(!m_Item->m_PiperData->m_SectionExpanded[6]);
    for (int row = 7; row <= 10; ++row)
        QVERIFY(table->isRowHidden(row));
}

void TestPiperSelection::settingTableEdits()
{
    XPiperSettingTable* table = settingTable();
    ZPiper* data = m_Item->m_PiperData;
    const QString oldName = data->m_Name;
    PromptRecorder prompts;

    // A blank name is refused and the old one comes back.
    table->item(1, 1)->setText(QStringLiteral("   "));
    QCOMPARE(prompts.texts(), QStringList { "The name of the object may not be blank.\n\n" });
    QCOMPARE(table->item(1, 1)->text(), oldName);
    QCOMPARE(data->m_Name, oldName);
    // A name is stored simplified and becomes the tree text.
    table->item(1, 1)->setText(QStringLiteral("  Major   ions "));
    QCOMPARE(data->m_Name, QStringLiteral("Major ions"));
    QCOMPARE(m_Item->text(0), QStringLiteral("Major ions"));

    // The same "Display Label" again causes no rebuild; another one does.
    vtkPropCollection* props = m_Item->m_PiperVisual->m_MainProps;
    const vtkMTimeType built = props->GetMTime();
    auto* display = qobject_cast<XComboBox*>(table->cellWidget(3, 1));
    // Re-emitting the change with the same index must leave the time unchanged.
    emit display->cellChanged(3, 1);
    QCOMPARE(props->GetMTime(), built);
    display->setCurrentIndex(2);
    QCOMPARE(data->m_LabelDisplay, 2);
    QVERIFY(props->GetMTime() > built);

    qobject_cast<XComboBox*>(table->cellWidget(2, 1))->setCurrentIndex(1);
    QCOMPARE(data->m_LabelContent, 1);
    auto* layer = qobject_cast<XSliderControl*>(table->cellWidget(5, 1));
    // The value is set, then the change is emitted by hand, as the test does for the other
    // sliders.
    layer->setValue(1500);
    emit layer->cellChanged(5, 1);
    QCOMPARE(data->m_Layer, 1500);
    QCOMPARE(m_Item->m_PiperVisual->depth(), -30000.0);

    // The legend: visible, then a width from a stored 0 keeps the size.
    table->item(7, 1)->setData(Qt::EditRole, 1);
    QVERIFY(data->m_Legend.m_Visible);
    QVERIFY(m_Item->m_LegendWidget);
    // A stored width of 0 followed by a new width must leave the legend's size as it was.
    data->m_Legend.m_WidthSetting = 0;
    data->m_Legend.m_Opacity = 40.0;
    data->m_Legend.m_Position = ZPoint2D(300.0, 300.0);
    const double sizeBefore = data->m_Legend.m_Size.x;
    auto* width = qobject_cast<XSliderControl*>(table->cellWidget(9, 1));
    width->setValue(40);
    emit width->cellChanged(9, 1);
    QCOMPARE(data->m_Legend.m_WidthSetting, 40);
    QCOMPARE(data->m_Legend.m_Size.x, sizeBefore);

    // "Reset Legend": 85 and 20 in the data and on the sliders.
    emit table->cellChanged(10, 1);
    QCOMPARE(data->m_Legend.m_Opacity, 85.0);
    QCOMPARE(data->m_Legend.m_WidthSetting, 20);
    QCOMPARE(data->m_Legend.m_Position.x, 6.0);
    QCOMPARE(int(qobject_cast<XSliderControl*>(table->cellWidget(8, 1))->value()), 85);
    QCOMPARE(int(width->value()), 20);
    // The blank-name refusal is the only prompt in the whole test.
    QCOMPARE(prompts.messages.size(), 1);
}

void TestPiperSelection::legendEntries()
{
    ZPiper* data = m_Item->m_PiperData;
    QCOMPARE(entries(), QStringList({ "Well on", "Station on" }));
    // The well entry comes first among the layer's children.
    auto* wellEntry = dynamic_cast<XPiperSymbolCheckListItem*>(m_Item->child(0));
    QCOMPARE(wellEntry->type(), 0);
    QCOMPARE(wellEntry->asObjectItem(), m_Item);
    // Each entry carries a symbol pixmap as its icon.
    QVERIFY(!wellEntry->data(0, Qt::DecorationRole).value<QPixmap>().isNull());
    const QString well = firstOfKind(0).m_ID;
    data->SetSiteSelected(well, true);

    // Unchecking "Well" in the tree hides the wells and keeps them selected.
    wellEntry->setCheckState(0, Qt::Unchecked);
    QCOMPARE(data->m_KindShown.value(0), 0);
    QVERIFY(!data->m_Sites[well].m_Displayed);
    QVERIFY(data->m_Sites[well].m_Selected);
    QVERIFY(!m_Item->m_PiperVisual->m_PropByKind.contains(0));
    QVERIFY(m_Item->m_PiperVisual->m_PropByKind.contains(1));
    wellEntry->setCheckState(0, Qt::Checked);
    QVERIFY(data->m_Sites[well].m_Displayed);
    QVERIFY(m_Item->m_PiperVisual->m_PropByKind.contains(0));

    // "Hide All Items" unchecks both, "Show All Items" checks both, from the tree menu.
    MenuProbe::triggerWhenOpen(QStringLiteral("Hide All Items"));
    m_Item->contextMenu();
    QCOMPARE(entries(), QStringList({ "Well off", "Station off" }));
    // One shown flag per kind, both cleared.
    QCOMPARE(data->m_KindShown, QList<int>({ 0, 0 }));
    QVERIFY(m_Item->m_PiperVisual->m_PropByKind.isEmpty());
    QVERIFY(data->m_Sites[well].m_Selected);
    MenuProbe::triggerWhenOpen(QStringLiteral("Show All Items"));
    m_Item->contextMenu();
    QCOMPARE(entries(), QStringList({ "Well on", "Station on" }));
    QCOMPARE(m_Item->m_PiperVisual->m_PropByKind.size(), 2);

    // Clicking an entry acts as a click on the layer.
    m_Service.app->m_ObjectList->setCurrentItem(folder());
    // Fetched again rather than reused from before the menus.
    wellEntry = dynamic_cast<XPiperSymbolCheckListItem*>(m_Item->child(0));
    wellEntry->OnClicked();
    QCOMPARE(m_Service.app->m_SettingDockWindow->m_CurrentTable, m_Item->m_SettingTable);
}

void TestPiperSelection::selectionScreenshot()
{
    // Selected sites of both kinds, labelled, the setting and property docks showing the layer.
    ZPiper* data = m_Item->m_PiperData;
    // Label content 1 is "Well/Station ID", and display index 2 shows the labels.
    qobject_cast<XComboBox*>(settingTable()->cellWidget(2, 1))->setCurrentIndex(1);
    qobject_cast<XComboBox*>(settingTable()->cellWidget(3, 1))->setCurrentIndex(2);
    // The first rows of the grid, the stations among them; the two left columns selected.
    const PiperSite well = firstOfKind(0);
    m_Service.app->m_Canvas->jumpTo(well.m_HomeX + 2000.0, well.m_HomeY + 1500.0, 2500.0);
    // Covers grid columns 0 and 1 in rows 0 to 3, as far as the layer has sites there.
    m_Item->selectSites(well.m_HomeX - 10.0, well.m_HomeX + 1010.0, well.m_HomeY - 10.0, well.m_HomeY + 3010.0);
    m_Item->Redraw(true);
    m_Item->FeaturePicked(firstOfKind(0).m_ID, -1);
    m_Item->OnClicked();
    QVERIFY(data->SelectedSiteCount() > 0);
    QCOMPARE(m_Service.app->m_PropertyDockWindow->m_CurrentTable, m_Item->m_PropertyTable);
    QCOMPARE(m_Service.app->m_SettingDockWindow->m_CurrentTable, m_Item->m_SettingTable);
    // Saved only after the picked site has filled the property dock and the layer's settings are
    // showing.
    saveScreenshot(m_Window, QStringLiteral("piper-selection.png"));
}

// Creates the application and runs every private slot of the class in declaration order.
QTEST_MAIN(TestPiperSelection)
#include "tst_piperselection.moc"
