// Selecting and removing the wells of a collection in a shown main window,
// through the local data service: the selection limit and its messages,
// rectangle and polygon selections with their borders, the radius selection
// (strictly inside, its centre, the order of flag and viewer updates), legend
// classes, the keys, the removal confirmations, and the updates the open
// viewers receive, read from a recording viewer set.
#include "support/ModalAnswer.h"
#include "support/PromptRecorder.h"
#include "support/RadiusAnswer.h"
#include "support/SiteSelectionBed.h"
#include "support/SqliteFile.h"
#include "support/WellTestService.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "app/ZPolygon2D.h"
#include "canvas/RadiusDialog.h"
#include "canvas/XCanvas3D.h"
#include "framework/XObjectList.h"
#include "layers/wells/VStation.h"
#include "layers/wells/WellViewerSet.h"
#include "layers/wells/XStationFolder.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/XWellSymbolCheckListItem.h"
#include "layers/wells/ZStationData.h"
#include "shell/Mainform.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>

#include <memory>

namespace {

// The well records for the shared selection helpers.
struct WellSites
{
    using Data = ZStationData;
    using Record = WellData;
    // Gives the shared selection bed the collection's record map and its list of well IDs.
    static QMap<QString, WellData>& sites(ZStationData& data) { return data.m_Wells; }
    static QStringList& order(ZStationData& data) { return data.m_WellIDs; }
    // Sets only the ID and the map position; the other fields stay as copied from the source well.
    static void place(WellData& well, int id, double x, double y)
    {
        well.WellID = id;
        well.MapX = x;
        well.MapY = y;
    }
};
using WellBed = SiteSelectionBed<WellSites>;

// Records every viewer update with the selected flag ("+" or "-") that the
// wells named in it have at the time of the call.
class RecordingViewers : public WellViewerSet
{
public:
    // data supplies the selection flags written into the log; open is the viewer count reported to
    // the item and the number of advance calls per well.
    RecordingViewers(ZStationData* data, int open)
        : m_Data(data)
        , m_Open(open)
    {
    }

    int openViewerCount() const override { return m_Open; }
    // Logs the record's WellID as well, so a test can see that the record passed matches the ID.
    void selectOneWell(const QString& id, const WellData& record) override
    {
        calls << QStringLiteral("selectOne %1%2 record %3").arg(id, flag(id)).arg(record.WellID);
    }
    void deselectOneWell(const QString& id) override { calls << QStringLiteral("deselectOne ") + id + flag(id); }
    void addOneByOne(const QString& id) override { calls << QStringLiteral("addOne ") + id + flag(id); }
    void afterAdding(bool withPiperTable) override
    {
        calls << (withPiperTable ? QStringLiteral("afterAdding piper table") : QStringLiteral("afterAdding"));
    }
    void addList(const QStringList& ids) override { calls << QStringLiteral("addList ") + flags(ids); }
    void removeList(const QStringList& ids) override { calls << QStringLiteral("removeList ") + flags(ids); }
    void deselectAll(const QStringList& ids) override { calls << QStringLiteral("deselectAll ") + flags(ids); }
    void removeOneFromDisplay(const QString& id, bool replot) override
    {
        calls << QStringLiteral("removeOne %1 replot %2").arg(id).arg(replot);
    }
    void removeListFromDisplay(const QStringList& ids, bool replot, bool dropData) override
    {
        calls << QStringLiteral("removeListFromDisplay %1 replot %2 drop %3").arg(ids.join(',')).arg(replot).arg(dropData);
    }
    void addListBack(const QStringList& ids, bool replot) override
    {
        calls << QStringLiteral("addListBack %1 replot %2").arg(ids.join(',')).arg(replot);
    }
    void clearCurrentWell() override { calls << QStringLiteral("clearCurrentWell"); }
    // Calls advance once per open viewer, twice in these tests.
    void addToEachViewer(const QString& id, const std::function<void()>& advance) override
    {
        calls << QStringLiteral("addToEach ") + id + flag(id);
        for (int i = 0; i < m_Open; ++i)
            advance();
    }
    void removeFromEachViewer(const QString& id, const std::function<void()>& advance) override
    {
        calls << QStringLiteral("removeFromEach ") + id + flag(id);
        for (int i = 0; i < m_Open; ++i)
            advance();
    }
    void refreshCrossSection() override { calls << QStringLiteral("refreshCrossSection"); }

    // The calls whose text starts with the prefix.
    QStringList starting(const QString& prefix) const
    {
        QStringList found;
        for (const QString& call : calls) {
            if (call.startsWith(prefix))
                found << call;
        }
        return found;
    }

    QStringList calls;

private:
    // The flag is read at the time of the call, so "+" on an add shows that the well was selected
    // before the viewers heard of it.
    QString flag(const QString& id) const { return m_Data->IsSiteSelected(id) ? QStringLiteral("+") : QStringLiteral("-"); }
    QString flags(const QStringList& ids) const
    {
        QStringList marked;
        for (const QString& id : ids)
            marked << id + flag(id);
        return marked.join(',');
    }

    ZStationData* m_Data;
    int m_Open;
};

// n is the count that the refused selection would have reached, or already had.
QString limitMessage(int n)
{
    return QStringLiteral("The number of selected wells (%1) may not exceed 500").arg(n);
}

} // namespace

class TestWellSelectionMap : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void selectionLimit_data();
    void selectionLimit();
    void selectAllAtTheLimit_data();
    void selectAllAtTheLimit();
    void rectangleIncludesItsBorder_data();
    void rectangleIncludesItsBorder();
    void polygonSelection();
    void radiusIsStrictlyLess_data();
    void radiusIsStrictlyLess();
    void radiusCentreAtTheCursor();
    void radiusRefusedOverTheLimit();
    void oneWellAndItsKeys();
    void deselectAllTellsTheViewers();
    void groupSelection_data();
    void groupSelection();
    void removalConfirmations_data();
    void removalConfirmations();
    void removeOneWell();
    void legendRowsTellTheViewers();
    void radiusDialogRefusesBadValues_data();
    void radiusDialogRefusesBadValues();
    void radiusDialogConvertsAndStores();

private:
    XStationItem* addCollection(const QStringList& ids);
    XStationFolder* folder() const;
    // Adds count made-up wells at (x, y), copies of the first well with
    // the given flags; their ids start at 90000000 + first.
    QStringList addMadeUpWells(XStationItem* item, int count, double x, double y, bool selected, int first = 0);
    // Sets the flags on the data directly, so the viewers receive no calls.
    void selectFirst(XStationItem* item, int count);
    QStringList selectedIDs(XStationItem* item) const;
    // Answers the next radius dialog with the radius in metres.
    void answerRadius(double metres);
    // The distance the radius selection measures between two wells.
    static double distance(const WellData& a, const WellData& b);

    // Started once per test case; each test gets a new main window and collection.
    WellTestService m_Service;
    std::unique_ptr<Mainform> m_Window;
    QStringList m_WellIDs;
    // The IDs that the chooser hands to the next collection; addCollection sets it.
    QStringList m_Chosen;
    XStationItem* m_Item = nullptr;
    // Points at the viewer set handed to m_Item in init.
    RecordingViewers* m_Viewers = nullptr;
};

void TestWellSelectionMap::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    m_Service.fillLookupLists();
    g_CurrentUser->m_RoleIDs = { 33, 34 };
    // Up to ten wells with access mode 1, taken nearest first (by squared longitude and latitude
    // difference) to the first such site, then sorted as strings so that index order matches
    // sorted ID lists.
    m_WellIDs = SqliteFile::rows(m_Service.valley(),
        QStringLiteral("select w.WellID from Well w join WellSite ws on ws.WellSiteID = w.WellSiteID,"
                       " (select longitude x0, latitude y0 from WellSite where AccessModeID = 1 limit 1)"
                       " where ws.AccessModeID = 1"
                       " order by (ws.longitude - x0) * (ws.longitude - x0) + (ws.latitude - y0) * (ws.latitude - y0)"
                       " limit 10"));
    std::sort(m_WellIDs.begin(), m_WellIDs.end());
    // The tests use indexes up to 4, and selectAllAtTheLimit adds 500 minus this count made-up
    // wells.
    QVERIFY(m_WellIDs.size() >= 6);
    // The chooser captures this test object and reads m_Chosen each time, so it must be removed in
    // cleanupTestCase.
    XStationFolder::setWellChooser([this](ZStationData*, QStringList* ids) {
        *ids = m_Chosen;
        return true;
    });
}

void TestWellSelectionMap::init()
{
    // Tests change the pick state, so it is reset before each new window.
    m_Service.app->m_SelectedItem = nullptr;
    m_Service.app->m_SelectedFeatureID.clear();
    m_Service.app->m_FeaturePicked = false;
    m_Window = std::make_unique<Mainform>();
    m_Window->resize(1000, 700);
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
    m_Item = addCollection(m_WellIDs);
    QVERIFY(m_Item);
    QCOMPARE(m_Item->m_CollectionData->m_Wells.size(), m_WellIDs.size());
    m_Item->m_SearchCircleSeconds[0] = m_Item->m_SearchCircleSeconds[1] = 0.0;
    // Two open viewers, so each addToEach and removeFromEach logs one call and advances twice.
    m_Viewers = new RecordingViewers(m_Item->m_CollectionData, 2);
    m_Item->setViewerSet(m_Viewers);
}

void TestWellSelectionMap::cleanup()
{
    m_Item = nullptr;
    m_Viewers = nullptr;
    // The pointers are cleared before the window goes; init sets both again.
    m_Window.reset();
}

void TestWellSelectionMap::cleanupTestCase()
{
    XStationFolder::setWellChooser(XStationFolder::WellChooser());
}

XStationFolder* TestWellSelectionMap::folder() const
{
    // qobject_cast gives null if the well folder is not an XStationFolder.
    return qobject_cast<XStationFolder*>(m_Service.app->m_WellFolder);
}

XStationItem* TestWellSelectionMap::addCollection(const QStringList& ids)
{
    // Must be set before the service adds the collection, because the chooser reads it then.
    m_Chosen = ids;
    XStationItem* item = m_Service.addCollection();
    if (item)
        m_Service.frameCollection(item);
    return item;
}

QStringList TestWellSelectionMap::addMadeUpWells(XStationItem* item, int count, double x, double y, bool selected,
    int first)
{
    ZStationData* data = item->m_CollectionData;
    // The made-up wells are copies of the first well in the collection's record map.
    return WellBed::addMadeUpSites(*data, data->m_Wells.first(), count, x, y, selected, first);
}

void TestWellSelectionMap::selectFirst(XStationItem* item, int count)
{
    for (int i = 0; i < count; ++i)
        item->m_CollectionData->SetSiteSelected(m_WellIDs.at(i), true);
}

QStringList TestWellSelectionMap::selectedIDs(XStationItem* item) const
{
    return WellBed::selectedIDs(*item->m_CollectionData);
}

void TestWellSelectionMap::answerRadius(double metres)
{
    RadiusAnswer::metres(this, metres);
}

double TestWellSelectionMap::distance(const WellData& a, const WellData& b)
{
    double lat1, lon1, lat2, lon2;
    // Map positions are converted from Mercator to latitude and longitude on the "WGE" datum, and
    // the haversine distance between them is returned; the radius tests compare it with radii
    // given in metres.
    XUtility::mercatorToGeodetic(a.MapX, a.MapY, "WGE", &lat1, &lon1, "WGE");
    XUtility::mercatorToGeodetic(b.MapX, b.MapY, "WGE", &lat2, &lon2, "WGE");
    return XUtility::haversineDistance(lat1, lon1, lat2, lon2);
}

void TestWellSelectionMap::selectionLimit_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("selectedBefore");
    QTest::addColumn<int>("candidates");
    QTest::addColumn<QString>("message");

    // The limit counts differently by operation: one well at 500 already selected is refused with
    // 500 (the count it has), while a rectangle or polygon of 2 at 499 is refused with 501 (the
    // count it would reach).
    QTest::newRow("one well at 499") << "well" << 499 << 1 << QString();
    QTest::newRow("one well at 500") << "well" << 500 << 1 << limitMessage(500);
    QTest::newRow("rectangle 499 + 1") << "rectangle" << 499 << 1 << QString();
    QTest::newRow("rectangle 499 + 2") << "rectangle" << 499 << 2 << limitMessage(501);
    QTest::newRow("polygon 499 + 1") << "polygon" << 499 << 1 << QString();
    QTest::newRow("polygon 499 + 2") << "polygon" << 499 << 2 << limitMessage(501);
}

void TestWellSelectionMap::selectionLimit()
{
    QFETCH(QString, operation);
    QFETCH(int, selectedBefore);
    QFETCH(int, candidates);
    QFETCH(QString, message);

    // Selected wells far away; unselected candidates on one spot.
    const WellData anchor = m_Item->m_CollectionData->m_Wells.first();
    // The selected wells lie 50000 map units east and the candidates 30000 east, so the 20-unit
    // box around the candidates catches only the candidates.
    addMadeUpWells(m_Item, selectedBefore, anchor.MapX + 50000.0, anchor.MapY, true);
    const double cx = anchor.MapX + 30000.0, cy = anchor.MapY;
    const QStringList fresh = addMadeUpWells(m_Item, candidates, cx, cy, false, 1000);
    QCOMPARE(m_Item->m_CollectionData->SelectedSiteCount(), selectedBefore);
    const QStringList before = selectedIDs(m_Item);

    PromptRecorder prompts;
    if (operation == "well") {
        m_Item->m_MenuWellID = fresh.first();
        m_Item->SelectWell();
    } else if (operation == "rectangle") {
        m_Item->selectSites(cx - 10.0, cx + 10.0, cy - 10.0, cy + 10.0);
    } else {
        m_Item->selectSitesInPolygon(WellBed::rectangle(cx - 10, cy - 10, cx + 10, cy + 10));
    }

    if (message.isEmpty()) {
        QVERIFY(prompts.messages.isEmpty());
        QCOMPARE(m_Item->m_CollectionData->SelectedSiteCount(), selectedBefore + candidates);
        QVERIFY(m_Item->m_CollectionData->IsSiteSelected(fresh.first()));
    } else {
        // Checks the message with the application's name as title, and that the selection is the
        // one saved beforehand.
        WellBed::verifyRefused(prompts, message, m_Service.app->m_ApplicationName, *m_Item->m_CollectionData, before);
        if (QTest::currentTestFailed())
            return;
        // A refused selection must not reach the viewers.
        QVERIFY(m_Viewers->calls.isEmpty());
    }
}

void TestWellSelectionMap::selectAllAtTheLimit_data()
{
    QTest::addColumn<int>("displayed");
    QTest::addColumn<QString>("message");

    QTest::newRow("500 displayed") << 500 << QString();
    QTest::newRow("501 displayed") << 501
                                   << QStringLiteral("Total number of displayed wells is 501. \n"
                                                     "The number of selected wells may not exceed 500");
}

void TestWellSelectionMap::selectAllAtTheLimit()
{
    QFETCH(int, displayed);
    QFETCH(QString, message);

    const WellData anchor = m_Item->m_CollectionData->m_Wells.first();
    // Tops the collection up to the displayed count: with 10 real wells and 500 displayed, 490
    // made-up wells are added.
    addMadeUpWells(m_Item, displayed - m_WellIDs.size(), anchor.MapX + 50000.0, anchor.MapY, false);
    // A hidden well is neither counted nor selected.
    const QStringList hidden = addMadeUpWells(m_Item, 1, anchor.MapX, anchor.MapY, false, 5000);
    m_Item->m_CollectionData->m_Wells[hidden.first()].Displayed = false;
    QCOMPARE(m_Item->m_CollectionData->DisplayedSiteCount(), displayed);

    PromptRecorder prompts;
    m_Item->SelectAll();
    if (message.isEmpty()) {
        QVERIFY(prompts.messages.isEmpty());
        QCOMPARE(m_Item->m_CollectionData->SelectedSiteCount(), displayed);
        QVERIFY(!m_Item->m_CollectionData->IsSiteSelected(hidden.first()));
        // One addOne per displayed well, each already "+", then a plain afterAdding with no piper
        // table.
        QCOMPARE(m_Viewers->starting("addOne").size(), displayed);
        QVERIFY(m_Viewers->starting("addOne").filter("-").isEmpty());
        QCOMPARE(m_Viewers->calls.last(), QStringLiteral("afterAdding"));
    } else {
        QCOMPARE(prompts.texts(), QStringList { message });
        // A refused select-all leaves every well unselected.
        QVERIFY(selectedIDs(m_Item).isEmpty());
        QVERIFY(m_Viewers->calls.isEmpty());
    }
}

void TestWellSelectionMap::rectangleIncludesItsBorder_data()
{
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("top");
    QTest::addColumn<bool>("inside");

    // Offsets of the rectangle's sides from the well's position.
    QTest::newRow("on the left side") << 0.0 << 5.0 << -5.0 << 5.0 << true;
    QTest::newRow("on the top right corner") << -5.0 << 0.0 << -5.0 << 0.0 << true;
    // All sides are inclusive: a well on a side, on a corner or at a point rectangle is selected,
    // and one 0.001 outside is not.
    QTest::newRow("a point rectangle") << 0.0 << 0.0 << 0.0 << 0.0 << true;
    QTest::newRow("just right of the well") << 0.001 << 5.0 << -5.0 << 5.0 << false;
    QTest::newRow("just below the well") << -5.0 << 5.0 << -5.0 << -0.001 << false;
}

void TestWellSelectionMap::rectangleIncludesItsBorder()
{
    QFETCH(double, left);
    QFETCH(double, right);
    QFETCH(double, bottom);
    QFETCH(double, top);
    QFETCH(bool, inside);

    const QString id = m_WellIDs.at(2);
    const WellData well = m_Item->m_CollectionData->m_Wells.value(id);
    m_Item->selectSites(well.MapX + left, well.MapX + right, well.MapY + bottom, well.MapY + top);
    QCOMPARE(selectedIDs(m_Item), inside ? QStringList { id } : QStringList());
    // A rectangle selection gives a single addList with the flag already set.
    QCOMPARE(m_Viewers->calls, inside ? QStringList { "addList " + id + "+" } : QStringList());

    // Deselecting with the same rectangle takes it out again.
    m_Viewers->calls.clear();
    m_Item->deselectSites(well.MapX + left, well.MapX + right, well.MapY + bottom, well.MapY + top);
    QVERIFY(selectedIDs(m_Item).isEmpty());
    // The matching deselection gives a single removeList with the flag already cleared.
    QCOMPARE(m_Viewers->calls, inside ? QStringList { "removeList " + id + "-" } : QStringList());
}

void TestWellSelectionMap::polygonSelection()
{
    // A triangle round two wells; a third well outside; a hidden well inside.
    ZStationData* data = m_Item->m_CollectionData;
    const WellData a = data->m_Wells.value(m_WellIDs.at(0));
    const QStringList inner = addMadeUpWells(m_Item, 2, a.MapX + 100.0, a.MapY + 100.0, false, 100);
    const QStringList hidden = addMadeUpWells(m_Item, 1, a.MapX + 150.0, a.MapY + 120.0, false, 200);
    data->m_Wells[hidden.first()].Displayed = false;
    addMadeUpWells(m_Item, 1, a.MapX + 1000.0, a.MapY + 100.0, false, 300);
    ZPolygon2D triangle;
    triangle.m_Points = { ZPoint2D(a.MapX + 50, a.MapY + 50), ZPoint2D(a.MapX + 300, a.MapY + 50),
        ZPoint2D(a.MapX + 50, a.MapY + 300) };
    // One part, starting at point 0.
    triangle.m_PartStarts = { 0 };

    m_Item->selectSitesInPolygon(triangle);
    QCOMPARE(selectedIDs(m_Item), inner);
    // join("+,") plus a final "+" gives "id1+,id2+", matching the logger's format.
    QCOMPARE(m_Viewers->calls, QStringList { "addList " + inner.join("+,") + "+" });

    m_Viewers->calls.clear();
    // The hidden well is selected on the data directly; the polygon deselection must skip it
    // because it is not displayed.
    data->SetSiteSelected(hidden.first(), true);
    m_Item->deselectSitesInPolygon(triangle);
    // A hidden well keeps its flag.
    QCOMPARE(selectedIDs(m_Item), hidden);
    QCOMPARE(m_Viewers->calls, QStringList { "removeList " + inner.join("-,") + "-" });
}

void TestWellSelectionMap::radiusIsStrictlyLess_data()
{
    QTest::addColumn<double>("extra");
    QTest::addColumn<bool>("selected");

    QTest::newRow("exactly the distance") << 0.0 << false;
    QTest::newRow("a millimetre more") << 0.001 << true;
}

void TestWellSelectionMap::radiusIsStrictlyLess()
{
    QFETCH(double, extra);
    QFETCH(bool, selected);

    // The centre is the picked well of the collection; a second well lies
    // 5 m away, nearer than any other.
    ZStationData* data = m_Item->m_CollectionData;
    const QString centreID = m_WellIDs.at(0);
    const WellData centre = data->m_Wells.value(centreID);
    const QString outerID = addMadeUpWells(m_Item, 1, centre.MapX + 5.0, centre.MapY, false).first();
    // The centre comes from the picked well only while m_FeaturePicked is true;
    // radiusCentreAtTheCursor covers the false case.
    m_Item->FeaturePicked(centreID, -1);
    m_Service.app->m_FeaturePicked = true;
    // Every real well must lie farther than the radius, so that only the made-up well decides the
    // outcome.
    double nearest = 1e300;
    for (const QString& id : qAsConst(m_WellIDs)) {
        if (id != centreID)
            nearest = std::min(nearest, distance(centre, data->m_Wells.value(id)));
    }
    // The comparison is strict: a radius of exactly the distance leaves the made-up well out, and
    // one millimetre more takes it in.
    const double radius = distance(centre, data->m_Wells.value(outerID)) + extra;
    QVERIFY(nearest > radius);

    PromptRecorder prompts;
    answerRadius(radius);
    m_Item->SelectWellswithinRadius();
    QVERIFY(prompts.messages.isEmpty());
    // After the dialog is answered, the stored unit is index 0.
    QCOMPARE(m_Service.app->m_SearchRadiusUnit, 0);
    // The centre itself, at distance 0, is always selected.
    QStringList expected { centreID };
    if (selected)
        expected << outerID;
    expected.sort();
    QCOMPARE(selectedIDs(m_Item), expected);
    // Each well is selected before the viewers are given it.
    QStringList calls;
    for (const QString& id : qAsConst(expected))
        calls << "addOne " + id + "+";
    // A radius selection ends with afterAdding with the piper table, unlike select-all and group
    // selection.
    calls << "afterAdding piper table";
    QCOMPARE(m_Viewers->calls, calls);
}

void TestWellSelectionMap::radiusCentreAtTheCursor()
{
    // No well picked: the centre is the last event position on the map,
    // here the display position of one well.
    ZStationData* data = m_Item->m_CollectionData;
    const QString id = m_WellIDs.at(3);
    const WellData well = data->m_Wells.value(id);
    vtkRenderer* renderer = m_Service.app->m_Renderer;
    // The well's world position is turned into display coordinates and rounded to the nearest
    // pixel before it is set as the event position.
    renderer->SetWorldPoint(well.MapX, well.MapY, 0.0, 1.0);
    renderer->WorldToDisplay();
    double display[3];
    renderer->GetDisplayPoint(display);
    m_Service.app->m_Interactor->SetEventPosition(int(display[0] + 0.5), int(display[1] + 0.5));
    m_Service.app->m_FeaturePicked = false;
    // A picked well is set, but with m_FeaturePicked false it must not be used as the centre.
    m_Item->m_PickedWellID = m_WellIDs.at(0);

    const double pixel = m_Service.app->m_Canvas->worldUnitsPerPixel(0.0);
    // A radius of two pixels' worth of world units plus one covers the rounding of the cursor
    // position, while still picking only this well.
    answerRadius(2.0 * pixel + 1.0);
    m_Item->SelectWellswithinRadius();
    QCOMPARE(selectedIDs(m_Item), QStringList { id });
}

void TestWellSelectionMap::radiusRefusedOverTheLimit()
{
    ZStationData* data = m_Item->m_CollectionData;
    const WellData centre = data->m_Wells.value(m_WellIDs.at(0));
    addMadeUpWells(m_Item, 499, centre.MapX + 50000.0, centre.MapY, true);
    addMadeUpWells(m_Item, 2, centre.MapX + 10.0, centre.MapY, false, 1000);
    // The picked well is unselected and inside the radius, so it counts toward the limit.
    m_Item->FeaturePicked(m_WellIDs.at(0), -1);
    m_Service.app->m_FeaturePicked = true;

    PromptRecorder prompts;
    answerRadius(100.0);
    m_Item->SelectWellswithinRadius();
    // The picked well and the two made-up wells: 499 + 3.
    QCOMPARE(prompts.texts(), QStringList { limitMessage(502) });
    QCOMPARE(data->SelectedSiteCount(), 499);
    QVERIFY(m_Viewers->calls.isEmpty());
}

void TestWellSelectionMap::oneWellAndItsKeys()
{
    ZStationData* data = m_Item->m_CollectionData;
    const QString a = m_WellIDs.at(1), b = m_WellIDs.at(2);
    PromptRecorder prompts;

    // SelectFeature also sets m_MenuWellID and gives the viewers a single selectOne with the
    // well's own record.
    m_Item->SelectFeature(a);
    QCOMPARE(m_Item->m_MenuWellID, a);
    QCOMPARE(selectedIDs(m_Item), QStringList { a });
    QCOMPARE(m_Viewers->calls, QStringList { QStringLiteral("selectOne %1+ record %1").arg(a) });

    // Keys on a well in the wrong state, or on no well of the collection, do nothing.
    m_Viewers->calls.clear();
    // Each of these is a no-op: a is already selected, b is not selected, 99999999 is not in the
    // collection, and the ID is empty. m_MenuWellID keeps a.
    m_Item->SelectFeature(a);
    m_Item->DeselectFeature(b);
    m_Item->SelectFeature(QStringLiteral("99999999"));
    m_Item->RemoveFeature(QStringLiteral("99999999"));
    m_Item->SelectFeature(QString());
    QVERIFY(prompts.messages.isEmpty());
    QVERIFY(m_Viewers->calls.isEmpty());
    QCOMPARE(m_Item->m_MenuWellID, a);

    // Deselecting the last selected well makes the viewers show it as picked.
    QSignalSpy picks(m_Item, &XStationItem::WellPickedSignal);
    // Deselecting the only selected well emits WellPickedSignal for it and makes it the selected
    // feature; the well stays in the collection.
    m_Item->DeselectFeature(a);
    QVERIFY(selectedIDs(m_Item).isEmpty());
    QCOMPARE(m_Viewers->calls, QStringList { "deselectOne " + a + "-" });
    QCOMPARE(picks.size(), 1);
    QCOMPARE(picks.first().at(0).toInt(), a.toInt());
    QCOMPARE(m_Service.app->m_SelectedFeatureID, a);
    QVERIFY(data->m_Wells.contains(a));
}

void TestWellSelectionMap::deselectAllTellsTheViewers()
{
    selectFirst(m_Item, 3);
    // The pick is made before the log is cleared; DeselectAll keeps it.
    m_Item->FeaturePicked(m_WellIDs.at(4), -1);
    m_Viewers->calls.clear();
    m_Item->DeselectAll();
    QVERIFY(selectedIDs(m_Item).isEmpty());
    // The call lists every well of the collection, each already "-", not only the three that were
    // selected.
    QCOMPARE(m_Viewers->calls, QStringList { "deselectAll " + m_WellIDs.join("-,") + "-" });
    QCOMPARE(m_Service.app->m_SelectedFeatureID, m_WellIDs.at(4));
}

void TestWellSelectionMap::groupSelection_data()
{
    QTest::addColumn<bool>("select");
    QTest::addColumn<int>("selectedElsewhere");
    QTest::addColumn<bool>("refused");

    QTest::newRow("select") << true << 0 << false;
    QTest::newRow("deselect") << false << 0 << false;
    QTest::newRow("select over the limit") << true << 500 << true;
}

void TestWellSelectionMap::groupSelection()
{
    QFETCH(bool, select);
    QFETCH(int, selectedElsewhere);
    QFETCH(bool, refused);

    ZStationData* data = m_Item->m_CollectionData;
    QVERIFY(m_Item->childCount() > 0);
    auto* row = dynamic_cast<XWellSymbolCheckListItem*>(m_Item->child(0));
    QVERIFY(row);
    // The class is the one of the first legend row under the current category.
    const int code = ZStationData::attributeCode(row->text(0), data->m_LegendCategory);
    QStringList members;
    // Wells outside the class are selected first, so the test shows the group action leaves them
    // alone.
    for (const QString& id : qAsConst(m_WellIDs)) {
        if (data->isWellInClass(id.toInt(), code))
            members << id;
        else
            data->SetSiteSelected(id, true);    // outside the class: untouched either way
    }
    QVERIFY(!members.isEmpty());
    if (!select) {
        for (const QString& id : qAsConst(members))
            data->SetSiteSelected(id, true);
    }
    if (selectedElsewhere) {
        // Made-up wells of another class.
        const QStringList other = addMadeUpWells(m_Item, selectedElsewhere, 0.0, 0.0, true);
        for (const QString& id : other)
            data->m_Wells[id].WellStatusID = code + 1;
    }
    const QStringList before = selectedIDs(m_Item);
    // The group actions work on the object list's current, selected row.
    m_Service.app->m_ObjectList->setCurrentItem(row);
    row->setSelected(true);

    PromptRecorder prompts;
    if (select)
        m_Item->SelectGroup();
    else
        m_Item->UnselectGroup();

    if (refused) {
        // n: the class's unselected wells and every selected displayed well.
        QCOMPARE(prompts.texts(), QStringList { limitMessage(members.size() + before.size()) });
        QCOMPARE(selectedIDs(m_Item), before);
        QVERIFY(m_Viewers->calls.isEmpty());
        return;
    }
    QVERIFY(prompts.messages.isEmpty());
    for (const QString& id : qAsConst(m_WellIDs))
        QCOMPARE(data->IsSiteSelected(id), members.contains(id) ? select : true);
    QStringList calls;
    for (const QString& id : qAsConst(members))
        calls << (select ? "addToEach " + id + "+" : "removeFromEach " + id + "-");
    calls << QStringLiteral("afterAdding");
    QCOMPARE(m_Viewers->calls, calls);
    // The loading flag must be cleared again when the group action ends.
    QVERIFY(!m_Service.app->m_Loading);
}

void TestWellSelectionMap::removalConfirmations_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");

    const QString selected = QStringLiteral("Do you want to remove the selected wells from Display?");
    const QString unselected = QStringLiteral("Do you want to remove the unselected wells from Display?");
    const QString group = QStringLiteral("Do you want to remove the selected group of wells from Display?");
    QTest::newRow("selected, yes") << "selected" << true << selected;
    QTest::newRow("selected, no") << "selected" << false << selected;
    QTest::newRow("unselected, yes") << "unselected" << true << unselected;
    QTest::newRow("unselected, no") << "unselected" << false << unselected;
    QTest::newRow("group, yes") << "group" << true << group;
    QTest::newRow("group, no") << "group" << false << group;
}

void TestWellSelectionMap::removalConfirmations()
{
    QFETCH(QString, operation);
    QFETCH(bool, yes);
    QFETCH(QString, question);

    ZStationData* data = m_Item->m_CollectionData;
    selectFirst(m_Item, 2);
    // A hidden unselected well goes with the unselected ones.
    const QString hidden = addMadeUpWells(m_Item, 1, 0.0, 0.0, false).first();
    data->m_Wells[hidden].Displayed = false;
    auto* row = dynamic_cast<XWellSymbolCheckListItem*>(m_Item->child(0));
    QVERIFY(row);
    const int code = ZStationData::attributeCode(row->text(0), data->m_LegendCategory);
    m_Service.app->m_ObjectList->setCurrentItem(row);
    row->setSelected(true);

    QStringList gone;
    // The wells to go are worked out from the flags before the removal, in the record map's key
    // order, which is the order of the viewer call.
    for (auto well = data->m_Wells.constBegin(); well != data->m_Wells.constEnd(); ++well) {
        if ((operation == "selected" && well->Selected) || (operation == "unselected" && !well->Selected)
            || (operation == "group" && data->isWellInClass(well->WellID, code)))
            gone << well.key();
    }
    QVERIFY(!gone.isEmpty());
    const int wellsBefore = data->m_Wells.size();
    const int rowsBefore = m_Item->childCount();

    PromptRecorder prompts;
    // The queued button answers the confirmation question.
    prompts.buttonAnswers << (yes ? QMessageBox::Yes : QMessageBox::No);
    if (operation == "selected")
        m_Item->RemoveSelectedStations();
    else if (operation == "unselected")
        m_Item->RemoveUnselectedStations();
    else
        m_Item->RemoveGroup();

    WellBed::verifyRemovalQuestion(prompts, question);
    if (QTest::currentTestFailed())
        return;
    if (!yes) {
        QCOMPARE(data->m_Wells.size(), wellsBefore);
        QVERIFY(m_Viewers->calls.isEmpty());
        return;
    }
    QCOMPARE(data->m_Wells.size(), wellsBefore - gone.size());
    for (const QString& id : qAsConst(gone)) {
        QVERIFY2(!data->m_Wells.contains(id), qPrintable(id));
        QVERIFY2(!data->m_WellIDs.contains(id), qPrintable(id));
    }
    // The first viewer call removes the wells from display with replot and data drop both set.
    QCOMPARE(m_Viewers->calls.first(), QStringLiteral("removeListFromDisplay %1 replot 1 drop 1").arg(gone.join(',')));
    // The legend rows were made again; a removed class has no row left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Only the group removal takes out a whole class, and with it one legend row.
    if (operation == "group")
        QCOMPARE(m_Item->childCount(), rowsBefore - 1);
    QVERIFY(m_Item->m_Data->m_Drawn);
}

void TestWellSelectionMap::removeOneWell()
{
    ZStationData* data = m_Item->m_CollectionData;
    const QString id = m_WellIDs.at(2);
    m_Item->FeaturePicked(id, -1);
    // Picking the well also makes it the application's selected feature.
    QCOMPARE(m_Service.app->m_SelectedFeatureID, id);

    PromptRecorder prompts;
    // The first attempt is answered No and must keep the well; the second is answered Yes.
    prompts.buttonAnswers << QMessageBox::No;
    m_Item->RemoveFeature(id);
    QCOMPARE(prompts.texts(), QStringList { QStringLiteral("Do you want to remove the well from Display?") });
    QVERIFY(data->m_Wells.contains(id));

    prompts.buttonAnswers << QMessageBox::Yes;
    m_Item->RemoveFeature(id);
    QVERIFY(!data->m_Wells.contains(id));
    QVERIFY(!data->m_WellIDs.contains(id));
    // The pick of the removed well is released.
    QVERIFY(m_Item->m_PickedWellID.isEmpty());
    QVERIFY(m_Service.app->m_SelectedFeatureID.isEmpty());
    QCOMPARE(m_Viewers->starting("removeOne"), QStringList { "removeOne " + id + " replot 1" });
    // The current well is cleared only after the well is removed from the viewers.
    QVERIFY(m_Viewers->calls.indexOf("clearCurrentWell") > m_Viewers->calls.indexOf("removeOne " + id + " replot 1"));
}

void TestWellSelectionMap::legendRowsTellTheViewers()
{
    // Hiding a class takes its selected wells out of the viewers (keeping
    // their data); showing it again puts them back.
    ZStationData* data = m_Item->m_CollectionData;
    auto* row = dynamic_cast<XWellSymbolCheckListItem*>(m_Item->child(0));
    // The row must start checked, so that unchecking it hides the class.
    QVERIFY(row && row->isChecked());
    const int code = ZStationData::attributeCode(row->text(0), data->m_LegendCategory);
    QStringList selectedOfClass;
    for (const QString& id : qAsConst(m_WellIDs)) {
        data->SetSiteSelected(id, true);
        if (data->isWellInClass(id.toInt(), code))
            selectedOfClass << id;
    }
    // As a click on the check box: the tree applies the new state.
    row->setCheckState(0, Qt::Unchecked);
    // Hiding the class sends drop 0: the records stay in the collection, marked as not displayed.
    QCOMPARE(m_Viewers->starting("removeListFromDisplay"),
        QStringList { QStringLiteral("removeListFromDisplay %1 replot 1 drop 0").arg(selectedOfClass.join(',')) });
    for (const QString& id : qAsConst(selectedOfClass))
        QVERIFY(data->m_Wells.contains(id) && !data->m_Wells.value(id).Displayed);

    m_Viewers->calls.clear();
    row->setCheckState(0, Qt::Checked);
    QCOMPARE(m_Viewers->starting("addListBack"),
        QStringList { QStringLiteral("addListBack %1 replot 1").arg(selectedOfClass.join(',')) });

    // The collection's hide-all leaves the viewers alone.
    m_Viewers->calls.clear();
    // Hiding everything through the collection gives the viewers no removeListFromDisplay.
    m_Item->hideAllItems();
    QVERIFY(m_Viewers->starting("removeListFromDisplay").isEmpty());
}

void TestWellSelectionMap::radiusDialogRefusesBadValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("byUnitChange");

    // Zero, a negative number, text that is not a number and empty text are all refused on OK;
    // text that is not a number is also refused on a unit change.
    QTest::newRow("zero on OK") << "0" << false;
    QTest::newRow("negative on OK") << "-2.5" << false;
    QTest::newRow("no number on OK") << "two" << false;
    QTest::newRow("empty on OK") << "" << false;
    QTest::newRow("no number on a unit change") << "two" << true;
}

void TestWellSelectionMap::radiusDialogRefusesBadValues()
{
    QFETCH(QString, text);
    QFETCH(bool, byUnitChange);

    // The stored radius and unit must survive the refusal unchanged.
    m_Service.app->m_SearchRadius = 2.0;
    m_Service.app->m_SearchRadiusUnit = 1;
    RadiusDialog dialog(m_Window.get(), Qt::Dialog);
    dialog.initialize();
    dialog.m_RadiusEdit->setText(text);
    PromptRecorder prompts;
    if (byUnitChange) {
        dialog.m_UnitCombo->setCurrentIndex(0);
        // unitChanged is called directly after the combo moves; a bad value leaves the edit's text
        // as typed.
        dialog.unitChanged(0);
        QCOMPARE(dialog.m_RadiusEdit->text(), text);
    } else {
        dialog.OKClicked();
    }
    QCOMPARE(prompts.texts(), QStringList { "Please enter a valid and positive numerical value for Radius" });
    // The dialog stays unaccepted after the refusal.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(m_Service.app->m_SearchRadius, 2.0);
    QCOMPARE(m_Service.app->m_SearchRadiusUnit, 1);
}

void TestWellSelectionMap::radiusDialogConvertsAndStores()
{
    // A stored radius of 1 with unit index 3 opens as "1.00" in Miles.
    m_Service.app->m_SearchRadius = 1.0;
    m_Service.app->m_SearchRadiusUnit = 3;
    {
        RadiusDialog dialog(m_Window.get(), Qt::Dialog);
        dialog.initialize();
        QCOMPARE(dialog.m_RadiusEdit->text(), QStringLiteral("1.00"));
        QCOMPARE(dialog.m_UnitCombo->currentText(), QStringLiteral("Miles"));
        // A mile in metres, then those metres in feet (from the shown, rounded value).
        dialog.m_UnitCombo->setCurrentIndex(0);
        dialog.unitChanged(0);
        // One mile is 1609.34 metres. Converting that rounded value to feet gives 1609.34 / 0.3048
        // = 5279.987, shown as "5279.99", not 5280.
        QCOMPARE(dialog.m_RadiusEdit->text(), QStringLiteral("1609.34"));
        dialog.m_UnitCombo->setCurrentIndex(2);
        dialog.unitChanged(2);
        QCOMPARE(dialog.m_RadiusEdit->text(), QStringLiteral("5279.99"));
        dialog.OKClicked();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    // OK stores the shown, rounded value together with the combo's unit index.
    QCOMPARE(m_Service.app->m_SearchRadius, 5279.99);
    QCOMPARE(m_Service.app->m_SearchRadiusUnit, 2);

    // The next dialog starts from what was accepted.
    RadiusDialog again(m_Window.get(), Qt::Dialog);
    again.initialize();
    QCOMPARE(again.m_RadiusEdit->text(), QStringLiteral("5279.99"));
    QCOMPARE(again.m_UnitCombo->currentIndex(), 2);
}

QTEST_MAIN(TestWellSelectionMap)
#include "tst_wellselectionmap.moc"
