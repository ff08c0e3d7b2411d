/*
 * Exercises the desktop framework pieces against fresh application state for every test. Tree
 * folders list, find and collect their items' object data by GUID key. Widgets publish themselves
 * into the GAppData built in init and clear that slot again when destroyed. The property dock
 * swaps tables without owning them. It also checks tile counting for aerial photo mosaics, the SQL
 * condition and id query for wells a user may reach, completeness of the water quality code lists,
 * and the menu tool tip for its active entry.
 */
#include "app/GAppData.h"
#include "app/UserData.h"
#include "canvas/XCanvas3D.h"
#include "framework/XMenu.h"
#include "framework/XObjectItem.h"
#include "framework/XObjectList.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/ZObjectData.h"
#include "layers/LayerFamilies.h"
#include "layers/wells/ZStationData.h"
#include "layers/wqp/NWQMCLookup.h"
#include "service/AerialPhotoData.h"
#include "support/FakeHostInfo.h"
#include "support/TestFolder.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QPointer>
#include <QTableWidget>
#include <QToolTip>
#include <QTest>

#include <vtkPropCollection.h>

#include <algorithm>
#include <memory>

// QTest runs each private slot as a test in declaration order, calling initTestCase once before
// all of them and init and cleanup around each; a slot ending in _data supplies the rows of the
// slot with the same stem.
class TestFramework : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void folderNameLists();
    void findItemByDataName();
    void collectObjectDataWalksSubFolders();
    void objectListPublishesItselfAndRestoresInOrder();
    void canvasPublishesItself();
    void propertyDockDefaultTable();
    void propertyDockSwitchesTables();
    void aerialPhotoLevels_data();
    void aerialPhotoLevels();
    void aerialPhotoDegenerateMosaic();
    void wellAccessCondition_data();
    void wellAccessCondition();
    void accessibleWellIds();
    void codeListsComplete();
    void menuShowsTheActiveEntrysToolTip();

private:
    std::unique_ptr<FakeHostInfo> m_Host;
    // The widget tests compare its pointers with the widget they construct, so this instance must
    // exist before any such widget is built.
    std::unique_ptr<GAppData> m_App;
};

void TestFramework::initTestCase()
{
    registerLayerFamilies();
}

void TestFramework::init()
{
    m_Host = std::make_unique<FakeHostInfo>();
    m_App = std::make_unique<GAppData>();
}

void TestFramework::cleanup()
{
    // The application data goes before the host it was created after, the reverse of construction.
    m_App.reset();
    m_Host.reset();
}

void TestFramework::folderNameLists()
{
    QTreeWidget tree;
    TestFolder folder(&tree, QStringLiteral("Wells"));
    ZObjectData first;
    ZObjectData third;
    // The folder owns the items given it as parent; the data objects live on the stack and the
    // items only point to them, so they must outlive the checks.
    auto* a = new XObjectItem(&folder, QStringLiteral("first"));
    a->m_Data = &first;
    a->setCheckState(0, Qt::Checked);
    // An item without data still counts as a named child but yields no data name.
    auto* b = new XObjectItem(&folder, QStringLiteral("second, no data"));
    b->setCheckState(0, Qt::Checked);
    auto* c = new XObjectItem(&folder, QStringLiteral("third"));
    c->m_Data = &third;
    c->setCheckState(0, Qt::Unchecked);

    QCOMPARE(folder.childNames(false), QStringList({ "first", "second, no data", "third" }));
    // Passing true keeps only checked children, so the unchecked third item drops out.
    QCOMPARE(folder.childNames(true), QStringList({ "first", "second, no data" }));
    // Data names are the GUID keys of the attached data in child order, skipping items whose data
    // pointer is unset.
    QCOMPARE(folder.childDataNames(false), QStringList({ first.m_GuidKey, third.m_GuidKey }));
    QCOMPARE(folder.childDataNames(true), QStringList({ first.m_GuidKey }));
    QVERIFY(first.m_GuidKey.startsWith(QLatin1Char('{')));
    QVERIFY(first.m_GuidKey != third.m_GuidKey);
    // The folder's own check box does not follow its children: two of three are checked, yet it
    // reads unchecked.
    QCOMPARE(folder.checkState(0), Qt::Unchecked);
    QVERIFY(folder.m_IsFolder);
}

void TestFramework::findItemByDataName()
{
    QTreeWidget tree;
    TestFolder folder(&tree, QStringLiteral("Wells"));
    auto* sub = new TestFolder(&folder, QStringLiteral("sub-folder"));
    ZObjectData inSub;
    auto* deep = new XObjectItem(sub, QStringLiteral("deep"));
    deep->m_Data = &inSub;
    ZObjectData data;
    auto* item = new XObjectItem(&folder, QStringLiteral("item"));
    item->m_Data = &data;

    QCOMPARE(folder.findItemByDataName(data.m_GuidKey), item);
    QVERIFY(!folder.findItemByDataName(inSub.m_GuidKey));      // direct children only
    QVERIFY(!folder.findItemByDataName(QStringLiteral("{unknown}")));
    // An empty key matches nothing, not even the data-less sub-folder entry.
    QVERIFY(!folder.findItemByDataName(QString()));
}

void TestFramework::collectObjectDataWalksSubFolders()
{
    QTreeWidget tree;
    TestFolder group(&tree, QStringLiteral("group"));
    auto* family = new TestFolder(&group, QStringLiteral("family"));
    ZObjectData one;
    ZObjectData two;
    (new XObjectItem(&group, QStringLiteral("one")))->m_Data = &one;
    (new XObjectItem(family, QStringLiteral("two")))->m_Data = &two;
    new XObjectItem(&group, QStringLiteral("without data"));

    // The collected pointers land in the shared application data rather than being returned.
    group.collectObjectData();
    // The walk goes depth first in child order: the family folder was added before item one, so
    // the object inside it comes first, and the data-less item is passed over.
    QCOMPARE(m_App->m_SaveObjects, QList<ZObjectData*>({ &two, &one }));
}

void TestFramework::objectListPublishesItselfAndRestoresInOrder()
{
    QStringList log;
    {
        // Constructing the list publishes it in the application data; leaving this scope clears
        // the slot again.
        XObjectList tree;
        QCOMPARE(m_App->m_ObjectList, &tree);
        for (const char* caption : { "Views", "Captions", "Base Maps" })
            tree.m_Folders << new TestFolder(&tree, QString::fromLatin1(caption), &log);
        // Each TestFolder appends its caption to the log when its state is restored, so the log
        // records the visiting order.
        tree.restoreFolderStates();
    }
    // Folders are restored in the order they were appended to m_Folders.
    QCOMPARE(log, QStringList({ "Views", "Captions", "Base Maps" }));
    QVERIFY(!m_App->m_ObjectList);
}

void TestFramework::canvasPublishesItself()
{
    {
        // Like the object list, the canvas registers itself on construction and unregisters on
        // destruction.
        XCanvas3D canvas;
        QCOMPARE(m_App->m_Canvas, &canvas);
        QVERIFY(!canvas.m_MouseInside);
        // A new canvas highlights nothing: its VTK prop collection starts empty.
        QCOMPARE(canvas.m_HighlightProps->GetNumberOfItems(), 0);
    }
    QVERIFY(!m_App->m_Canvas);
}

void TestFramework::propertyDockDefaultTable()
{
    QWidget window;
    XPropertyDockWindow dock(QStringLiteral("Properties"), &window);
    QCOMPARE(m_App->m_PropertyDockWindow, &dock);
    QTableWidget* table = dock.m_DefaultTable;
    // Until a table is set, the dock shows its own default table.
    QCOMPARE(dock.widget(), static_cast<QWidget*>(table));
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("Property"));
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Value"));
    QCOMPARE(table->columnWidth(0), 130);
    QVERIFY(table->verticalHeader()->isHidden());
}

void TestFramework::propertyDockSwitchesTables()
{
    // QPointer turns null if its widget is deleted, which is how the end of the test tells whether
    // the dock destroyed the tables.
    QPointer<QTableWidget> first = new QTableWidget;
    QPointer<QTableWidget> second = new QTableWidget;
    {
        QWidget window;
        XPropertyDockWindow dock(QStringLiteral("Properties"), &window);
        // Showing the window gives the dock's tables a real visibility state for the hidden checks
        // below.
        window.show();
        dock.setTable(first);
        QCOMPARE(dock.widget(), first.data());
        dock.setTable(second);
        QCOMPARE(dock.widget(), second.data());
        QVERIFY(first->isHidden());
        // A null table brings back the default table, shown, and hides the one shown before.
        dock.setTable(nullptr);
        QCOMPARE(dock.m_CurrentTable, static_cast<QWidget*>(dock.m_DefaultTable));
        QVERIFY(!dock.m_DefaultTable->isHidden());
        QVERIFY(second->isHidden());
        // A table is left installed while the dock is destroyed, to check that it survives that
        // too.
        dock.setTable(first);
    }
    // The layer tables belong to their items: the dock deleted neither.
    QVERIFY(first);
    QVERIFY(second);
    QVERIFY(!m_App->m_PropertyDockWindow);
    delete first;
    delete second;
}

// Each row gives the mosaic size and level count, then the start index of each level's tiles and
// the grid of the last, finest level. Each level doubles both columns and rows, so two square
// levels give offsets 0, 0+16 and 16+64 = 80 and a finest grid of 16 by 16.
void TestFramework::aerialPhotoLevels_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("levels");
    QTest::addColumn<QVector<int>>("offsets");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    // A square mosaic has 16, 64, 256 ... tiles per level.
    QTest::newRow("square, two levels") << 1000.0 << 1000.0 << 2.0 << QVector<int>({ 0, 16, 80 }) << 16 << 16;
    // The count is cut to 1, so level 1 of 8 by 8 tiles is the finest, and its offset 16 follows
    // the 16 tiles of level 0.
    QTest::newRow("count is truncated") << 1000.0 << 1000.0 << 1.9 << QVector<int>({ 0, 16 }) << 8 << 8;
    QTest::newRow("single level") << 1000.0 << 1000.0 << 0.0 << QVector<int>({ 0 }) << 4 << 4;
    // A negative count yields no levels at all and a 0 by 0 grid.
    QTest::newRow("negative count") << 1000.0 << 1000.0 << -1.0 << QVector<int>() << 0 << 0;
    // Twice as wide as high: rows ceil(sqrt(16 / 2)) = 3, columns 6.
    QTest::newRow("wide") << 4000.0 << 2000.0 << 1.0 << QVector<int>({ 0, 18 }) << 12 << 6;
}

void TestFramework::aerialPhotoLevels()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, levels);
    AerialPhotoData photo;
    // The corners are moved off the origin so that only the width and height can drive the result.
    photo.XLL = 500.0;
    photo.YLL = 800.0;
    photo.XUR = 500.0 + width;
    photo.YUR = 800.0 + height;
    photo.NumberOfResolutionLevels = levels;
    photo.ComputeResolutionLevels();
    QTEST(photo.LevelOffsets, "offsets");
    QTEST(photo.Columns, "columns");
    QTEST(photo.Rows, "rows");
}

void TestFramework::aerialPhotoDegenerateMosaic()
{
    // A mosaic without width or height has no tiles instead of undefined counts.
    AerialPhotoData photo;
    photo.XLL = photo.XUR = 10.0;
    photo.YUR = 500.0;
    photo.NumberOfResolutionLevels = 2.0;
    photo.ComputeResolutionLevels();
    QCOMPARE(photo.LevelOffsets, QVector<int>({ 0, 0, 0 }));
    // Preset to -1 so the check sees GetLevelGrid overwrite the outputs.
    int columns = -1;
    int rows = -1;
    QCOMPARE(photo.GetLevelGrid(0, columns, rows), 0);
    QCOMPARE(columns, 0);

    // Levels whose tiles no longer fit the numbering add none.
    AerialPhotoData huge;
    huge.XUR = huge.YUR = 1000.0;
    // At 40 levels the finest would hold 16 × 4^40 tiles, far past what an int offset can count.
    huge.NumberOfResolutionLevels = 40.0;
    huge.ComputeResolutionLevels();
    QCOMPARE(huge.LevelOffsets.size(), 41);
    // Sorted offsets show that no level's total wrapped around to a smaller value.
    QVERIFY(std::is_sorted(huge.LevelOffsets.cbegin(), huge.LevelOffsets.cend()));
    // The level count is reported as asked, even though the upper levels add no tiles.
    QCOMPARE(huge.GetNumberofResolutionLevels(), 40);
}

void TestFramework::wellAccessCondition_data()
{
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<QString>("condition");
    // The mode 2 and mode 3 clauses admit records that user 7 added, manages or processes, and
    // wells granted to that user; each leaves two parentheses open for the row to close.
    const QString mode2 = " (  ws.AccessModeID = 2  and ( ws.datatrackingid in (select distinct datatrackingid "
                          "from DataTracking where AddedBy = 7 or DataManager = 7 or DataProcessor = 7) or "
                          "w.wellid in (select distinct wellid from wellaccesscontrolpro where userid = 7)";
    const QString mode3 = " (  ws.AccessModeID = 3  and ( ws.datatrackingid in (select distinct datatrackingid "
                          "from DataTracking where AddedBy = 7 or DataManager = 7 or DataProcessor = 7) or "
                          "w.wellid in (select distinct wellid from wellaccesscontrolpro where userid = 7)";
    // The zone clause widens a mode to wells in management zones granted to user 7 or owned by
    // organization 40, the values set in the test.
    const QString zones = " or  ws.managementzoneid in (select distinct ManagementZoneID from wellaccesscontrol "
                          "where userid = 7) or  ws.OwnerOrganizationId = 40";
    QTest::newRow("all rights") << QList<int>({ 33, 34 })
                                << " (  ws.AccessModeID = 1  or  ws.AccessModeID = 2  or  ws.AccessModeID = 3  ) ";
    QTest::newRow("no rights") << QList<int>()
                               << " (  ws.AccessModeID = 1  or " + mode2 + " ))  or " + mode3 + " ))  ) ";
    QTest::newRow("zone rights") << QList<int>({ 31, 32 })
                                 << " (  ws.AccessModeID = 1  or " + mode2 + zones + " ))  or " + mode3 + zones
            + " ))  ) ";
    // Mode 3 is open here while mode 2 carries the zone clause, so each listed right acts on its
    // own part of the condition.
    QTest::newRow("mixed") << QList<int>({ 34, 31 })
                           << " (  ws.AccessModeID = 1  or " + mode2 + zones + " ))  or  ws.AccessModeID = 3  ) ";
}

void TestFramework::wellAccessCondition()
{
    QFETCH(QList<int>, rights);
    g_CurrentUser->m_UserID = 7;
    g_CurrentUser->m_OrganizationID = 40;
    g_CurrentUser->m_RoleIDs = rights;
    // The condition is compared as an exact string, spacing included, and is built from the global
    // current user's fields set above.
    QTEST(ZStationData::accessCondition(), "condition");
}

void TestFramework::accessibleWellIds()
{
    g_CurrentUser->m_RoleIDs = { 33, 34 };
    QStringList sent;
    // The callback stands in for the database: it records the SQL, the value count and the flag,
    // sets ok and returns the rows.
    auto answer = [&sent](const QString& sql, int nValues, bool allowClearCode, bool* ok) {
        sent << QStringLiteral("%1|%2|%3").arg(sql).arg(nValues).arg(allowClearCode);
        *ok = true;
        // The duplicate 12 is dropped while first-seen order is kept, giving 12, 7, 30.
        return QStringList({ "12", "7", "12", "30" });
    };
    std::unique_ptr<QList<int>> ids(ZStationData::getAccessibleWellIDs(answer));
    QCOMPARE(*ids, QList<int>({ 12, 7, 30 }));
    // The suffix |1|1 shows one value per row and the flag passed as true.
    QCOMPARE(sent, QStringList({ "select distinct w.wellid from well as w, wellsite as ws where w.wellsiteid = "
                                 "ws.wellsiteid and  (  ws.AccessModeID = 1  or  ws.AccessModeID = 2  or  "
                                 "ws.AccessModeID = 3  ) |1|1" }));

    std::unique_ptr<QList<int>> none(
        ZStationData::getAccessibleWellIDs([](const QString&, int, bool, bool* ok) {
            *ok = true;
            return QStringList();
        }));
    // A successful query with no rows gives an empty list, not a null pointer.
    QVERIFY(none);
    QVERIFY(none->isEmpty());

    // A failed query is no empty answer: the caller must not take every well as inaccessible.
    std::unique_ptr<QList<int>> unknown(
        ZStationData::getAccessibleWellIDs([](const QString&, int, bool, bool* ok) {
            *ok = false;
            return QStringList();
        }));
    QVERIFY(!unknown);
}

void TestFramework::codeListsComplete()
{
    NWQMCLookup lookup;
    QVERIFY(lookup.m_Manager);
    QVERIFY(!lookup.isComplete());
    lookup.m_Providers << "STORET";
    lookup.m_SampleMedia << "Water";
    lookup.m_CharacteristicNames << "Nitrate";
    lookup.m_CharacteristicTypes << "Nutrient";
    QVERIFY(!lookup.isComplete());
    lookup.m_SiteTypes << "Well" << "All others";
    // Only once the site types are filled as well does the lookup report complete.
    QVERIFY(lookup.isComplete());
}

void TestFramework::menuShowsTheActiveEntrysToolTip()
{
    // Tool tip fading and animation are switched off so that showing and hiding happen at once and
    // isVisible reflects the last event.
    QApplication::setEffectEnabled(Qt::UI_FadeTooltip, false);
    QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
    XMenu menu(QStringLiteral("Time Series"));
    QAction* plain = menu.addAction(QStringLiteral("Groundwater Level"));
    QAction* tipped = menu.addAction(QStringLiteral("GW Quality/Subsurface Parameter"));
    tipped->setToolTip(QStringLiteral("Display time-series of groundwater quality data or\nsubsurface parameters"));
    menu.popup(QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    const QPoint inside = menu.actionGeometry(tipped).center();
    // Sends a tool tip help event at the middle of the tipped entry, as if the pointer rested
    // there.
    const auto askForTip = [&menu, inside]() {
        QHelpEvent help(QEvent::ToolTip, inside, menu.mapToGlobal(inside));
        QCoreApplication::sendEvent(&menu, &help);
    };

    // No active entry: no tip.
    menu.setActiveAction(nullptr);
    askForTip();
    QVERIFY(!QToolTip::isVisible());

    menu.setActiveAction(tipped);
    askForTip();
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tipped->toolTip());

    // Any other event puts the tip away.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&menu, &leave);
    // QTRY_VERIFY polls because the tip may be put away only after the event returns.
    QTRY_VERIFY(!QToolTip::isVisible());

    // An entry without a tool tip of its own shows its text.
    menu.setActiveAction(plain);
    askForTip();
    // The point still lies over the tipped entry, yet the plain entry's text appears: the tip
    // follows the active entry, not the position.
    QCOMPARE(QToolTip::text(), QStringLiteral("Groundwater Level"));
    QToolTip::hideText();
}

QTEST_MAIN(TestFramework)
#include "tst_framework.moc"
