// The tree nodes of the object tree: check propagation, bulk show, hide and
// remove, moves, siblings, group folders, legend snapping, and the layer
// item's redraw, picks, names and legend picture.

#include "app/GAppData.h"
#include "canvas/XCanvas3D.h"
#include "framework/AttributeTableDialog.h"
#include "framework/ReportActions.h"
#include "framework/VObject.h"
#include "framework/XObjectItem.h"
#include "framework/XObjectList.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XPropertyTableWidget.h"
#include "framework/XQVFolder.h"
#include "framework/XSettingDockWindow.h"
#include "framework/ZObjectData.h"
#include "layers/LayerFamilies.h"
#include "layers/envsites/XGTFolder.h"
#include "layers/nwis/XNWISFolder.h"
#include "layers/wqp/XNWQMCFolder.h"
#include "support/FakeHostInfo.h"
#include "support/PromptRecorder.h"
#include "support/TestFolder.h"

#include <QApplication>
#include <QPointer>
#include <QTableWidget>
#include <QTest>

#include <vtkActor.h>
#include <vtkPropCollection.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>

#include <memory>

// Registers the button type so it can serve as a QTest data column.
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

namespace {
// Points at the test's log from init to cleanup; null otherwise, so items that are deleted later
// during cleanup log nothing.
QStringList* g_Log = nullptr;

void record(const QString& entry)
{
    if (g_Log)
        *g_Log << entry;
}

// A layer item that writes what the framework asks of it into the log.
class LoggingItem : public XObjectItem
{
public:
    // The check state is set at construction; items are checked unless told otherwise.
    LoggingItem(XItem* parent, const QString& text, bool checked = true)
        : XObjectItem(parent, text)
    {
        setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    }
    // The base Show runs first, so its effects are in place before the entry is logged.
    void Show(bool render) override
    {
        XObjectItem::Show(render);
        record(QStringLiteral("show ") + text(0));
    }
    void Hide(bool render) override
    {
        XObjectItem::Hide(render);
        record(QStringLiteral("hide ") + text(0));
    }
    // These two log only and skip the base, so tests see the order of stop, hide and cleanup
    // without real teardown.
    void aboutToRemove() override { record(QStringLiteral("stop ") + text(0)); }
    void cleanupData() override { record(QStringLiteral("cleanup ") + text(0)); }
    void Redraw(bool render) override
    {
        // The render flag and the app's loading flag appear as 1 or 0, as the expected entries
        // show.
        record(QStringLiteral("redraw %1 %2 loading %3").arg(text(0)).arg(render).arg(g_AppData->m_Loading));
    }
    void removeFromMap(bool render) override
    {
        record(QStringLiteral("remove %1 %2").arg(text(0)).arg(render));
    }
};

// A visual with one feature id per pick and a log of its probe labels.
class PickVisual : public VObject
{
public:
    using VObject::VObject;
    // Every pick maps to nextFeature, whatever prop and cell were hit; an empty nextFeature stands
    // for a pick on no feature.
    QString pickedFeatureId(vtkProp*, vtkIdType) override { return nextFeature; }
    bool onFeaturePicked(const QString& featureId) override
    {
        record(QStringLiteral("probe ") + featureId);
        return true;
    }
    void refreshActors() override { record(QStringLiteral("refresh actors")); }
    // Empties the main props each time and adds one actor only when buildSomething is set; the
    // return value tells the caller whether anything was built.
    bool Rebuild(bool, bool) override
    {
        m_MainProps->RemoveAllItems();
        if (buildSomething)
            m_MainProps->AddItem(vtkSmartPointer<vtkActor>::New());
        return buildSomething;
    }
    QString nextFeature;
    bool buildSomething = true;
};

// A layer item as families make it: activation and feature picks logged,
// the picked feature remembered.
class PickItem : public XObjectItem
{
public:
    using XObjectItem::XObjectItem;
    void OnClicked() override { record(QStringLiteral("activate ") + text(0)); }
    // Runs the framework's handling first, then records the feature as selected in the app state
    // and logs it with the caller id.
    void FeaturePicked(const QString& featureId, int callerId) override
    {
        XObjectItem::FeaturePicked(featureId, callerId);
        g_AppData->m_SelectedFeatureID = featureId;
        record(QStringLiteral("feature %1 %2").arg(featureId).arg(callerId));
    }
};

// Counts how often a redraw asks the settings table to refresh.
class CountingTable : public XPropertyTableWidget
{
public:
    using XPropertyTableWidget::XPropertyTableWidget;
    void updateInformation() override { ++updates; }
    int updates = 0;
};

// Counts how often report actions are refreshed after a bulk removal.
class RecordingReportMenu : public ReportActions
{
public:
    void updateReportActions() override { ++updates; }
    int updates = 0;
};

// A solid 16 x 16 square used as a legend row icon, so pixel colours in the picture show where the
// icon was drawn.
QPixmap filled(const QColor& colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return pixmap;
}
}

class TestLayerTree : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void checkingAFolderShowsItsCheckedChildren();
    void appliedStateChangesNothing();
    void effectiveVisibility();
    void moves_data();
    void moves();
    void siblings();
    void showAllAndHideAll();
    void removeAll_data();
    void removeAll();
    void removedItemsLiveUntilTheEventLoop();
    void refreshItemsStopsEveryItem();
    void bulkOperationsNeedAVisibleFamilyFolder();
    void groupFolders();
    void folderActivationEmptiesTheDocks();
    void snapLegendEdge_data();
    void snapLegendEdge();
    void uniqueNames();
    void redraw_data();
    void redraw();
    void probeAndPick();
    void featurePickedActivatesOnce();
    void legendPictureSize_data();
    void legendPictureSize();
    void legendRowsDrawnBelowTheTitle_data();
    void legendRowsDrawnBelowTheTitle();
    void deleteChildren();
    void attributeTableFollowsTheItem();
    void timerRedraws();

private:
    std::unique_ptr<FakeHostInfo> m_Host;
    std::unique_ptr<GAppData> m_App;
    QStringList m_Log;
};

void TestLayerTree::initTestCase()
{
    // Families are registered once for the whole run.
    registerLayerFamilies();
}

void TestLayerTree::init()
{
    // Each test gets fresh host info and app state; the app state is created after the host info.
    m_Host = std::make_unique<FakeHostInfo>();
    m_App = std::make_unique<GAppData>();
    m_Log.clear();
    g_Log = &m_Log;
}

void TestLayerTree::cleanup()
{
    g_Log = nullptr;
    // g_Log is cleared first, then items still awaiting deferred deletion are destroyed while the
    // app state exists, and the app state and host info go in the reverse order of their creation.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_App.reset();
    m_Host.reset();
}

void TestLayerTree::checkingAFolderShowsItsCheckedChildren()
{
    QTreeWidget tree;
    TestFolder folder(&tree, QStringLiteral("Wells"));
    TestFolder empty(&tree, QStringLiteral("Stations"));
    new LoggingItem(&folder, QStringLiteral("a"), true);
    new LoggingItem(&folder, QStringLiteral("b"), false);
    new LoggingItem(&empty, QStringLiteral("c"), false);

    // The second argument propagates the check to the children: only the checked child is shown.
    folder.setChecked(true, true);
    QCOMPARE(m_Log, QStringList({ "show a" }));
    QVERIFY(folder.m_Shown);
    folder.setChecked(false, true);
    // Unchecking hides only what was shown; b was never shown and is not hidden.
    QCOMPARE(m_Log, QStringList({ "show a", "hide a" }));
    // Children keep their own check states.
    QVERIFY(!static_cast<XItem*>(folder.child(1))->isChecked());

    m_Log.clear();
    // A folder with no checked child logs nothing, yet it is still marked as shown.
    empty.setChecked(true, true);
    QVERIFY(m_Log.isEmpty());
    QVERIFY(empty.m_Shown);
}

void TestLayerTree::appliedStateChangesNothing()
{
    QTreeWidget tree;
    TestFolder folder(&tree, QStringLiteral("Wells"));
    new LoggingItem(&folder, QStringLiteral("a"));
    // A new folder is already hidden, so hiding it again does nothing: no show or hide, no
    // modified flag, no wait cursor left over.
    folder.setVisible(false);
    QVERIFY(m_Log.isEmpty());
    QVERIFY(!m_App->m_Modified);
    QVERIFY(!QApplication::overrideCursor());

    m_App->m_Stop = true;
    // A real change marks the project modified, clears the stop request and restores the cursor.
    folder.setVisible(true);
    QVERIFY(m_App->m_Modified);
    QVERIFY(!m_App->m_Stop);
    QVERIFY(!QApplication::overrideCursor());
    m_App->m_Modified = false;
    // Asking for the state already applied neither shows a again nor marks the project modified.
    folder.setVisible(true);
    QCOMPARE(m_Log, QStringList({ "show a" }));
    QVERIFY(!m_App->m_Modified);
}

void TestLayerTree::effectiveVisibility()
{
    QTreeWidget tree;
    TestFolder group(&tree, QStringLiteral("group"));
    auto* family = new TestFolder(&group, QStringLiteral("family"));
    auto* item = new LoggingItem(family, QStringLiteral("a"));
    QVERIFY(item->isChecked());
    // The item's own check is not enough; every ancestor up to the root must be checked too.
    QVERIFY(!item->isCheckedUpToRoot());
    family->setCheckState(0, Qt::Checked);
    QVERIFY(!item->isCheckedUpToRoot());
    group.setCheckState(0, Qt::Checked);
    QVERIFY(item->isCheckedUpToRoot());

    group.setCheckState(0, Qt::Unchecked);
    family->setCheckState(0, Qt::Unchecked);
    item->setCheckState(0, Qt::Unchecked);
    // setCheckedUpToRoot checks the item and every ancestor, marks both folders shown and shows
    // the item.
    item->setCheckedUpToRoot(true);
    QVERIFY(item->isCheckedUpToRoot());
    QVERIFY(family->m_Shown);
    QVERIFY(group.m_Shown);
    QVERIFY(m_Log.contains(QStringLiteral("show a")));
}

void TestLayerTree::moves_data()
{
    QTest::addColumn<bool>("topLevel");
    QTest::newRow("children of a folder") << false;
    QTest::newRow("top-level nodes") << true;
}

void TestLayerTree::moves()
{
    QFETCH(bool, topLevel);
    QTreeWidget tree;
    TestFolder* folder = topLevel ? nullptr : new TestFolder(&tree, QStringLiteral("Wells"));
    QList<XItem*> nodes;
    for (const char* name : { "first", "second", "last" }) {
        if (topLevel)
            nodes << new TestFolder(&tree, QString::fromLatin1(name));
        else
            nodes << new LoggingItem(folder, QString::fromLatin1(name));
    }
    // A plain child under the middle node and its expansion show that a move keeps both.
    new QTreeWidgetItem(nodes[1], QStringList(QStringLiteral("symbol row")));
    nodes[1]->setExpanded(true);
    auto captions = [&] {
        QStringList texts;
        QTreeWidgetItem* parent = topLevel ? tree.invisibleRootItem() : folder;
        for (int i = 0; i < parent->childCount(); ++i)
            texts << parent->child(i)->text(0);
        return texts;
    };
    const QStringList before = captions();

    // The first node cannot go up and the last cannot go down; both calls return false and leave
    // the order alone.
    QVERIFY(!nodes[0]->moveUp());
    QVERIFY(!nodes[2]->moveDown());
    QCOMPARE(captions(), before);

    QVERIFY(nodes[1]->moveUp());
    QStringList expected = before;
    // The middle node swaps with the one before it: index 1 moves to index 0.
    expected.move(before.indexOf("second"), before.indexOf("second") - 1);
    QCOMPARE(captions(), expected);
    QVERIFY(nodes[1]->isExpanded());
    // The moved node becomes the tree's current item.
    QCOMPARE(tree.currentItem(), nodes[1]);
    QCOMPARE(nodes[1]->childCount(), 1);

    // Moving it back down restores the first order.
    QVERIFY(nodes[1]->moveDown());
    QCOMPARE(captions(), before);
    QVERIFY(nodes[1]->isExpanded());
}

void TestLayerTree::siblings()
{
    QTreeWidget tree;
    auto* first = new TestFolder(&tree, QStringLiteral("first"));
    auto* last = new TestFolder(&tree, QStringLiteral("last"));
    QCOMPARE(first->nextSiblingItem(), last);
    // The last top-level node has no next sibling and the first none before it.
    QVERIFY(!last->nextSiblingItem());
    QVERIFY(!first->previousSiblingItem());
    QCOMPARE(last->previousSiblingItem(), first);

    auto* a = new LoggingItem(first, QStringLiteral("a"));
    new QTreeWidgetItem(first, QStringList(QStringLiteral("plain row")));
    auto* c = new LoggingItem(first, QStringLiteral("c"));
    QVERIFY(!a->nextSiblingItem()); // the next node is no XItem
    QCOMPARE(a->nextSiblingItem(c), nullptr);
    QCOMPARE(first->firstChild(), static_cast<QTreeWidgetItem*>(a));
    QVERIFY(!last->firstChild());
    // false counts every child, the plain row included: 3.
    QCOMPARE(first->childCount(false), 3);
    c->setCheckState(0, Qt::Unchecked);
    // true counts only checked children: a remains, since the plain row has no check and c was
    // just unchecked.
    QCOMPARE(first->childCount(true), 1);
}

void TestLayerTree::showAllAndHideAll()
{
    QTreeWidget tree;
    TestFolder folder(&tree, QStringLiteral("Wells"));
    new LoggingItem(&folder, QStringLiteral("on"), true);
    auto* off = new LoggingItem(&folder, QStringLiteral("off"), false);
    // ShowAll checks the folder and every child, the unchecked one too, and clears the busy flag
    // when done.
    folder.ShowAll();
    QVERIFY(folder.isChecked());
    QVERIFY(off->isChecked());
    QVERIFY(m_Log.contains(QStringLiteral("show on")));
    QVERIFY(off->m_Shown); // checked with propagation: its own setVisible applied it
    QVERIFY(!folder.m_Busy);

    auto* sub = new TestFolder(&folder, QStringLiteral("sub"));
    auto* deep = new LoggingItem(sub, QStringLiteral("deep"), true);
    m_Log.clear();
    // HideAll reaches items in sub-folders as well, unchecks them and marks the project modified.
    folder.HideAll();
    QVERIFY(m_Log.contains(QStringLiteral("hide on")));
    QVERIFY(m_Log.contains(QStringLiteral("hide off")));
    QVERIFY(m_Log.contains(QStringLiteral("hide deep")));
    QVERIFY(!off->isChecked());
    QVERIFY(!deep->isChecked());
    QVERIFY(folder.isChecked()); // the folder's own check stays
    QVERIFY(m_App->m_Modified);
}

void TestLayerTree::removeAll_data()
{
    QTest::addColumn<bool>("askUser");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QStringList>("log");
    // The project's close: no cleanup, temporary rasters stay. A sub-folder
    // decides by its own removal state.
    QTest::newRow("closing the project") << false << QMessageBox::NoButton
                                         << QStringList({ "stop a", "hide a", "stop b", "hide b" });
    // The user's Yes removes everything too, and the folder's own item a is also cleaned up.
    QTest::newRow("user removes all") << true << QMessageBox::Yes
                                      << QStringList({ "stop a", "hide a", "cleanup a", "stop b", "hide b" });
    // A No leaves everything in place and logs nothing.
    QTest::newRow("user declines") << true << QMessageBox::No << QStringList();
}

void TestLayerTree::removeAll()
{
    QFETCH(bool, askUser);
    QFETCH(QMessageBox::StandardButton, answer);
    QTreeWidget tree;
    TestFolder folder(&tree, QStringLiteral("Raster Maps"));
    new LoggingItem(&folder, QStringLiteral("a"));
    auto* sub = new TestFolder(&folder, QStringLiteral("sub"));
    new LoggingItem(sub, QStringLiteral("b"), false);
    RecordingReportMenu menu;
    ReportActions::setCurrent(&menu);
    PromptRecorder prompts;
    // The recorder gives this answer to the question; RemoveAll never asks, so its NoButton is
    // never used.
    prompts.buttonAnswers << answer;

    if (askUser)
        folder.removeAllObjects();
    else
        folder.RemoveAll();

    QTEST(m_Log, "log");
    // Only a No keeps the items; RemoveAll always removes.
    const bool removed = answer != QMessageBox::No;
    QCOMPARE(folder.childCount(), removed ? 1 : 2); // the sub-folder stays
    QCOMPARE(sub->childCount(), removed ? 0 : 1);
    QVERIFY(!folder.m_RemovingAll);
    QVERIFY(!folder.m_Busy);
    // Report actions are refreshed only after a removal the user confirmed.
    QCOMPARE(menu.updates, askUser && removed ? 1 : 0);
    if (askUser) {
        QCOMPARE(prompts.messages.size(), 1);
        const XPromptHandler::Message& question = prompts.messages.first();
        QCOMPARE(question.kind, XPromptHandler::MessageKind::Question);
        QCOMPARE(question.title, QStringLiteral("Quorvel Explorer"));
        QCOMPARE(question.text, QStringLiteral("Do you want to remove all items of the selected folder from Display?"));
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(question.defaultButton, QMessageBox::No);
        // A confirmed removal sets the app's stop request; a declined one leaves it unset.
        QCOMPARE(m_App->m_Stop.load(), removed);
    }
    // Unset before the local menu is destroyed, so the current report menu does not point at a
    // dead object.
    ReportActions::setCurrent(nullptr);
}

void TestLayerTree::removedItemsLiveUntilTheEventLoop()
{
    // An item may remove its own folder's items from inside one of its
    // slots (a menu action); it is deleted only when control is back in the
    // event loop.
    QTreeWidget tree;
    TestFolder folder(&tree, QStringLiteral("Wells"));
    QPointer<XObjectItem> item = new LoggingItem(&folder, QStringLiteral("a"));
    folder.RemoveAll();
    QCOMPARE(folder.childCount(), 0);
    // The item still exists but no longer belongs to the tree.
    QVERIFY(item);
    QVERIFY(!item->treeWidget());
    // Only the deferred deletion destroys it, which nulls the QPointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!item);

    QPointer<XObjectItem> top = new LoggingItem(static_cast<XItem*>(nullptr), QStringLiteral("top"));
    tree.addTopLevelItem(top);
    // discard takes a top-level item out of the tree too and leaves its deletion to the event
    // loop.
    top->discard();
    QCOMPARE(tree.indexOfTopLevelItem(top), -1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!top);
}

void TestLayerTree::refreshItemsStopsEveryItem()
{
    QTreeWidget tree;
    TestFolder folder(&tree, QStringLiteral("Aerial Photos"));
    new LoggingItem(&folder, QStringLiteral("a"), false);
    auto* sub = new TestFolder(&folder, QStringLiteral("sub"));
    new LoggingItem(sub, QStringLiteral("b"));
    // refreshItems stops every item, unchecked ones and those in sub-folders too, and hides none.
    folder.refreshItems();
    QCOMPARE(m_Log, QStringList({ "stop a", "stop b" }));
    QVERIFY(m_App->m_Modified);

    // The application state's collected objects are only appended to.
    ZObjectData data;
    static_cast<XItem*>(folder.child(0))->m_Data = &data;
    folder.collectObjectData();
    folder.collectObjectData();
    // Two calls give two entries: nothing is deduplicated or cleared between calls.
    QCOMPARE(m_App->m_SaveObjects, QList<ZObjectData*>({ &data, &data }));
}

void TestLayerTree::bulkOperationsNeedAVisibleFamilyFolder()
{
    QTreeWidget tree;
    TestFolder group(&tree, QStringLiteral("group"));
    auto* family = new TestFolder(&group, QStringLiteral("family"));
    ZObjectData data;
    PickVisual visual(&data);
    auto* a = new LoggingItem(family, QStringLiteral("a"));
    a->m_Visual = &visual;
    new LoggingItem(family, QStringLiteral("b"), false);

    // While the group is unchecked, none of these bulk calls reaches an item.
    family->redrawItems();
    family->updateVisuals();
    family->refreshCheckedItems(true);
    QVERIFY(m_Log.isEmpty()); // the group is not checked

    group.setCheckState(0, Qt::Checked);
    family->setCheckState(0, Qt::Checked);
    family->redrawItems();
    family->updateVisuals();
    family->refreshCheckedItems(false);
    // Only the checked item a takes part: redrawn with render on and the loading flag set during
    // the redraw, its visual's actors refreshed, then taken off the map without rendering.
    QCOMPARE(m_Log, QStringList({ "redraw a 1 loading 1", "refresh actors", "remove a 0" }));
    // The loading flag is cleared again after the redraw.
    QVERIFY(!m_App->m_Loading);

    m_Log.clear();
    // A folder flagged as a group is skipped by redrawItems.
    family->m_IsGroup = true;
    family->redrawItems();
    QVERIFY(m_Log.isEmpty());
}

void TestLayerTree::groupFolders()
{
    QTreeWidget tree;
    XQVFolder product(&tree, QStringLiteral("Quorvel"));
    XGTFolder sites(&tree, QStringLiteral("GeoTracker/EnviroStor"));
    XNWISFolder usgs(&tree, QStringLiteral("USGS - NWIS"));
    XNWQMCFolder portal(&tree, QStringLiteral("NWQMC - WQP"));
    // Each group folder has its own item type: 3017, 3009, 3013 and 3022.
    QCOMPARE(product.type(), 3017);
    QCOMPARE(sites.type(), 3009);
    QCOMPARE(usgs.type(), 3013);
    QCOMPARE(portal.type(), 3022);
    QVERIFY(product.m_IsGroup && sites.m_IsGroup && usgs.m_IsGroup && portal.m_IsGroup);

    auto* wells = new TestFolder(&product, QStringLiteral("Wells"));
    wells->setCheckState(0, Qt::Checked);
    new LoggingItem(wells, QStringLiteral("well layer"));
    auto* monitoring = new TestFolder(&sites, QStringLiteral("Monitoring Wells"));
    monitoring->setCheckState(0, Qt::Checked);
    monitoring->legendVisible = true;
    new LoggingItem(monitoring, QStringLiteral("monitoring layer"));

    for (int index : { 20, 9 }) {
        // Stored states for the folder slots 20 and 9, which restoreState of the product and site
        // groups applies.
        m_App->m_FolderExpanded[index] = true;
        m_App->m_FolderVisible[index] = true;
    }
    product.restoreState();
    sites.restoreState();
    QVERIFY(product.isExpanded() && product.isChecked());
    QVERIFY(sites.isExpanded() && sites.isChecked());
    // The product group shows its folders' layers; the site group only
    // takes the check state.
    QVERIFY(m_Log.contains(QStringLiteral("show well layer")));
    QVERIFY(!m_Log.contains(QStringLiteral("show monitoring layer")));
    QVERIFY(!sites.anyLegendVisible()); // folders below are not searched

    usgs.setExpanded(true);
    // Expanding the NWIS group writes its slot 13 in the app state.
    QVERIFY(m_App->m_FolderExpanded[13]);
    portal.setVisible(true);
    // Making the portal group visible writes its slot 16.
    QVERIFY(m_App->m_FolderVisible[16]);
    sites.setExpanded(false);
    // Collapsing writes the slot back as well as collapsing the item.
    QVERIFY(!m_App->m_FolderExpanded[9]);
    QVERIFY(!sites.isExpanded());
}

void TestLayerTree::folderActivationEmptiesTheDocks()
{
    QWidget window;
    XSettingDockWindow settings(QStringLiteral("Settings"), &window);
    XPropertyDockWindow properties(QStringLiteral("Properties"), &window);
    QTableWidget settingTable;
    QTableWidget propertyTable;
    settings.setTable(&settingTable);
    properties.setTable(&propertyTable);
    ZObjectData data;
    PickVisual visual(&data);
    m_App->m_SelectedItem = &visual;
    m_App->m_SelectedFeatureID = QStringLiteral("12");

    QTreeWidget tree;
    TestFolder folder(&tree, QStringLiteral("Wells"));
    // Clicking a folder puts both docks back on their default tables and clears the selected
    // visual and feature.
    folder.OnClicked();
    QCOMPARE(settings.m_CurrentTable, static_cast<QWidget*>(settings.m_DefaultTable));
    QCOMPARE(properties.m_CurrentTable, static_cast<QWidget*>(properties.m_DefaultTable));
    QVERIFY(!m_App->m_SelectedItem);
    QVERIFY(m_App->m_SelectedFeatureID.isEmpty());
    // The local tables are destroyed before the docks, so the docks are detached from them first.
    settings.setTable(nullptr);
    properties.setTable(nullptr);
}

void TestLayerTree::snapLegendEdge_data()
{
    QTest::addColumn<int>("edge");
    QTest::addColumn<double>("position");
    QTest::addColumn<bool>("snaps");
    QTest::addColumn<double>("result");
    // The other legend: x 100, y 50, width 200, height 100 in a 1000 x 500
    // viewport; tolerance 4 pixels.
    QTest::newRow("top within") << 0 << 151.0 / 500 << true << 150.0 / 500;
    QTest::newRow("top outside") << 0 << 155.0 / 500 << false << 155.0 / 500;
    // The right edge is x + width = 300 px; 297 is 3 px away.
    QTest::newRow("right within") << 1 << 297.0 / 1000 << true << 300.0 / 1000;
    QTest::newRow("bottom within") << 2 << 53.0 / 500 << true << 50.0 / 500;
    // The left edge is at 100 px: 3.5 px snaps and 4.5 px exceeds the tolerance of 4.
    QTest::newRow("left within") << 3 << 103.5 / 1000 << true << 100.0 / 1000;
    QTest::newRow("left outside") << 3 << 104.5 / 1000 << false << 104.5 / 1000;
    // Edge numbers other than 0 to 3 never snap and leave the value alone.
    QTest::newRow("unknown edge") << 4 << 0.1 << false << 0.1;
}

void TestLayerTree::snapLegendEdge()
{
    QFETCH(int, edge);
    QFETCH(double, position);
    vtkSmartPointer<vtkRenderWindow> window = vtkSmartPointer<vtkRenderWindow>::New();
    // The viewport size converts the fractional position into pixels for the tolerance check.
    window->SetSize(1000, 500);
    vtkSmartPointer<vtkRenderer> renderer = vtkSmartPointer<vtkRenderer>::New();
    window->AddRenderer(renderer);
    m_App->m_Renderer = renderer;

    QTreeWidget tree;
    TestFolder folder(&tree, QStringLiteral("group"));
    folder.setCheckState(0, Qt::Checked);
    auto* sub = new TestFolder(&folder, QStringLiteral("family"));
    sub->setCheckState(0, Qt::Checked);
    ZObjectData shown, dragged, hidden;
    shown.m_Legend.m_Visible = true;
    shown.m_Legend.m_Position = ZPoint2D(100, 50);
    shown.m_Legend.m_Size = ZPoint2D(200, 100);
    // The dragged legend and an invisible one lie exactly on the position.
    for (ZObjectData* data : { &dragged, &hidden }) {
        // Legend positions and sizes are held in pixels, while the value passed to snapLegendEdge
        // is a fraction of the viewport.
        data->m_Legend.m_Position = ZPoint2D(position * 1000, position * 500);
        data->m_Legend.m_Size = ZPoint2D(0, 0);
    }
    // The dragged legend is excluded from its own search, and the hidden one, lying on the same
    // spot, is skipped for being invisible.
    dragged.m_Legend.m_Visible = true;
    auto* draggedItem = new LoggingItem(&folder, QStringLiteral("dragged"));
    draggedItem->m_Data = &dragged;
    (new LoggingItem(&folder, QStringLiteral("hidden")))->m_Data = &hidden;
    (new LoggingItem(sub, QStringLiteral("shown")))->m_Data = &shown;

    double value = position;
    QTEST(folder.snapLegendEdge(edge, draggedItem, &value, 4.0), "snaps");
    QTEST(value, "result");
    // The project is marked modified on every row, whether or not the edge snapped.
    QVERIFY(m_App->m_Modified);

    // An unchecked family folder is not searched.
    sub->setCheckState(0, Qt::Unchecked);
    value = position;
    QVERIFY(!folder.snapLegendEdge(edge, draggedItem, &value, 4.0));

    // Without a viewport size nothing snaps.
    vtkSmartPointer<vtkRenderer> windowless = vtkSmartPointer<vtkRenderer>::New();
    m_App->m_Renderer = windowless;
    sub->setCheckState(0, Qt::Checked);
    // A renderer without a window gives no viewport size, so nothing snaps even with the folder
    // checked again.
    QVERIFY(!folder.snapLegendEdge(edge, draggedItem, &value, 4.0));
    // Cleared before the local renderer is released, so the app state keeps no pointer to it.
    m_App->m_Renderer = nullptr;
}

void TestLayerTree::uniqueNames()
{
    QTreeWidget tree;
    TestFolder folder(&tree, QStringLiteral("Cleanup Program Sites"));
    auto add = [&folder](const QString& name) {
        auto* data = new ZObjectData;
        data->m_Name = name;
        auto* item = new LoggingItem(&folder, name);
        item->m_Data = data;
        // The number starts from the folder's child count and goes up while the name is taken; the
        // name is written into the data object too.
        item->makeNameUnique();
        return item;
    };
    XObjectItem* first = add(QStringLiteral("Site Map"));
    XObjectItem* second = add(QStringLiteral("Site Map"));
    // Even the first item gets a number: one child, so #1.
    QCOMPARE(first->text(0), QStringLiteral("Site Map #1"));
    QCOMPARE(first->m_Data->m_Name, QStringLiteral("Site Map #1"));
    QCOMPARE(second->text(0), QStringLiteral("Site Map #2"));

    // After removing #1 the count is back at 2, which is taken: #3.
    delete first->m_Data;
    delete first;
    XObjectItem* third = add(QStringLiteral("Site Map"));
    QCOMPARE(third->text(0), QStringLiteral("Site Map #3"));
    XObjectItem* other = add(QStringLiteral("Well Collection"));
    // Counting is across the folder, not per name: three children give #3, which is free for this
    // name.
    QCOMPARE(other->text(0), QStringLiteral("Well Collection #3"));
    // The folder deletes its items, but their data objects were allocated here and are freed here.
    for (int i = 0; i < folder.childCount(); ++i)
        delete static_cast<XItem*>(folder.child(i))->m_Data;
}

void TestLayerTree::redraw_data()
{
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("buildSomething");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<int>("tableUpdates");
    QTest::newRow("visible layer") << true << true << true << 1;
    // A visual that builds nothing leaves the layer not drawn, yet the settings table is still
    // refreshed.
    QTest::newRow("nothing built") << true << false << false << 1;
    // Inside an unchecked folder the layer is neither drawn nor its table refreshed.
    QTest::newRow("inside an unchecked folder") << false << true << false << 0;
}

void TestLayerTree::redraw()
{
    QFETCH(bool, visible);
    QFETCH(bool, buildSomething);
    // The canvas publishes its own renderer; the test's replaces it after.
    XCanvas3D canvas;
    vtkSmartPointer<vtkRenderer> renderer = vtkSmartPointer<vtkRenderer>::New();
    m_App->m_Renderer = renderer;
    QTreeWidget tree;
    TestFolder folder(&tree, QStringLiteral("Wells"));
    folder.setCheckState(0, visible ? Qt::Checked : Qt::Unchecked);
    ZObjectData data;
    // Pickable data makes the drawn actor register in the canvas's pick hash.
    data.m_Pickable = true;
    auto* item = new XObjectItem(&folder, QStringLiteral("layer"));
    item->setCheckState(0, Qt::Checked);
    PickVisual visual(&data);
    visual.buildSomething = buildSomething;
    item->m_Data = &data;
    item->m_Visual = &visual;
    CountingTable table(nullptr);
    item->m_SettingTable = &table;

    // What the last redraw put on the map leaves it first.
    auto old = vtkSmartPointer<vtkActor>::New();
    visual.m_MainProps->AddItem(old);
    visual.addToRenderer(renderer, false);
    item->Redraw(true);

    QVERIFY(!renderer->HasViewProp(old));
    QTEST(data.m_Drawn, "drawn");
    // A drawn layer leaves exactly its new actor in the renderer and one pick entry.
    QCOMPARE(renderer->GetViewProps()->GetNumberOfItems(), data.m_Drawn ? 1 : 0);
    QCOMPARE(canvas.m_PickHash.size(), data.m_Drawn ? 1 : 0);
    QTEST(table.updates, "tableUpdates");
    // Any redraw with a visual marks the project modified.
    QVERIFY(m_App->m_Modified);
    // Cleared before the local renderer goes away.
    m_App->m_Renderer = nullptr;

    // Without a visual nothing happens.
    XObjectItem bare(&folder, QStringLiteral("bare"));
    bare.m_Data = &data;
    m_App->m_Modified = false;
    // An item without a visual returns at once and leaves the project unmodified.
    bare.Redraw(true);
    QVERIFY(!m_App->m_Modified);
}

void TestLayerTree::probeAndPick()
{
    XCanvas3D canvas;
    XObjectList tree;
    auto* other = new PickItem(&tree, QStringLiteral("other"));
    auto* layer = new PickItem(&tree, QStringLiteral("layer"));
    ZObjectData data;
    PickVisual visual(&data);
    layer->m_Data = &data;
    layer->m_Visual = &visual;
    tree.setCurrentItem(other);
    auto prop = vtkSmartPointer<vtkActor>::New();

    // A probe lets the visual label the feature and changes nothing else.
    m_App->m_Probing = true;
    visual.nextFeature = QStringLiteral("17");
    // While probing, only the visual labels the feature: the current item and the selection stay
    // as they were.
    layer->OnPick(prop);
    QCOMPARE(m_Log, QStringList({ "probe 17" }));
    QVERIFY(m_App->m_FeaturePicked);
    QCOMPARE(tree.currentItem(), other);
    QVERIFY(!m_App->m_SelectedItem);
    m_App->m_Loading = true;
    layer->OnPick(prop);
    // While loading, a probe yields no label.
    QCOMPARE(m_Log.size(), 1); // no probe labels while loading
    m_App->m_Loading = false;
    m_App->m_Probing = false;

    // A pick activates the layer each time, the feature only once.
    m_Log.clear();
    layer->OnPick(prop);
    layer->OnPick(prop);
    // The first pick activates the layer and reports feature 17 with caller -1; repeating the same
    // feature only activates again.
    QCOMPARE(m_Log, QStringList({ "activate layer", "feature 17 -1", "activate layer" }));
    QCOMPARE(tree.currentItem(), layer);
    // A pick selects the layer's visual in the app state.
    QCOMPARE(m_App->m_SelectedItem, &visual);

    // Another feature is reported; a pick on no feature only activates.
    m_Log.clear();
    visual.nextFeature = QStringLiteral("18");
    layer->OnPick(prop);
    visual.nextFeature.clear();
    layer->OnPick(prop);
    // A new feature, 18, is reported; an empty feature id only activates.
    QCOMPARE(m_Log, QStringList({ "activate layer", "feature 18 -1", "activate layer" }));
}

void TestLayerTree::featurePickedActivatesOnce()
{
    XObjectList tree;
    auto* other = new PickItem(&tree, QStringLiteral("other"));
    auto* layer = new PickItem(&tree, QStringLiteral("layer"));
    tree.setCurrentItem(other);
    // The framework's handling makes the layer current and activates it.
    layer->XObjectItem::FeaturePicked(QStringLiteral("5"), -1);
    QCOMPARE(tree.currentItem(), layer);
    QCOMPARE(m_Log, QStringList({ "activate layer" }));
    layer->XObjectItem::FeaturePicked(QStringLiteral("6"), 3);
    // A second report, for another feature and caller 3, activates nothing more.
    QCOMPARE(m_Log.size(), 1);

    // While layers load, a click only selects.
    tree.setCurrentItem(other);
    m_App->m_Loading = true;
    // While loading, a click selects the layer without activating it.
    tree.ClickedItem(layer, 0);
    QCOMPARE(tree.currentItem(), layer);
    QCOMPARE(m_Log.size(), 1);
    m_App->m_Loading = false;
}

void TestLayerTree::legendPictureSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("checkedRows");
    QTest::addColumn<int>("uncheckedRows");
    QTest::addColumn<int>("widthSetting");
    QTest::addColumn<QSize>("size");
    // Width 10 x setting; height 22 per checked row + 5, + 30 with a title;
    // the picture is twice that.
    QTest::newRow("title and rows") << QStringLiteral("Wells #1") << 3 << 2 << 20 << QSize(400, 2 * 101);
    // A name of blanks counts as no title: 71 high.
    QTest::newRow("blank name") << QStringLiteral("   ") << 3 << 0 << 20 << QSize(400, 2 * 71);
    // No checked rows: 5 + 30 = 35 high, and width 10 x 30 = 300.
    QTest::newRow("no rows") << QStringLiteral("Sites") << 0 << 1 << 30 << QSize(600, 2 * 35);
    // 45 checked rows count as 40: 22 x 40 + 5 + 30 = 915.
    QTest::newRow("at most 40 rows") << QStringLiteral("Sites") << 45 << 0 << 20 << QSize(400, 2 * 915);
}

void TestLayerTree::legendPictureSize()
{
    QFETCH(QString, name);
    QFETCH(int, checkedRows);
    QFETCH(int, uncheckedRows);
    QFETCH(int, widthSetting);
    QTreeWidget tree;
    XObjectItem item(&tree, QStringLiteral("layer"));
    ZObjectData data;
    data.m_Name = name;
    data.m_Legend.m_WidthSetting = widthSetting;
    item.m_Data = &data;
    for (int i = 0; i < checkedRows; ++i)
        (new QTreeWidgetItem(&item, QStringList(QStringLiteral("row %1").arg(i))))->setCheckState(0, Qt::Checked);
    // Unchecked rows between them do not count.
    for (int i = 0; i < uncheckedRows; ++i) {
        auto* row = new QTreeWidgetItem(QStringList(QStringLiteral("off %1").arg(i)));
        row->setCheckState(0, Qt::Unchecked);
        // Inserted at position 1, the unchecked rows sit between the checked ones, or at the start
        // when there are none.
        item.insertChild(std::min(1, item.childCount()), row);
    }
    item.DrawOnMapLegend();
    QTEST(data.m_Legend.m_Picture.size(), "size");
    // Outside the rounded corner the picture is transparent.
    QCOMPARE(qAlpha(data.m_Legend.m_Picture.pixel(0, 0)), 0);
    // Inside the corner the background is white.
    QCOMPARE(data.m_Legend.m_Picture.pixelColor(20, data.m_Legend.m_Picture.height() / 2), QColor(Qt::white));
}

void TestLayerTree::legendRowsDrawnBelowTheTitle_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("iconTop");
    // The first row's icon: 32 pixels high at (12, 2 (y - 11)), y = 45
    // below a title, 15 without.
    QTest::newRow("with title") << QStringLiteral("Wells") << 68;
    // Title: 2 x (45 - 11) = 68; no title: 2 x (15 - 11) = 8.
    QTest::newRow("without title") << QString() << 8;
}

void TestLayerTree::legendRowsDrawnBelowTheTitle()
{
    QFETCH(QString, name);
    QFETCH(int, iconTop);
    QTreeWidget tree;
    XObjectItem item(&tree, QStringLiteral("layer"));
    ZObjectData data;
    data.m_Name = name;
    item.m_Data = &data;
    auto* hidden = new QTreeWidgetItem(&item, QStringList(QStringLiteral("hidden")));
    hidden->setCheckState(0, Qt::Unchecked);
    // The unchecked blue row comes first and must be skipped, so the red row is the one drawn
    // first.
    hidden->setData(0, Qt::DecorationRole, filled(Qt::blue));
    auto* shown = new QTreeWidgetItem(&item, QStringList(QStringLiteral("shown")));
    shown->setCheckState(0, Qt::Checked);
    shown->setIcon(0, QIcon(filled(Qt::red)));
    item.DrawOnMapLegend();
    const QImage& picture = data.m_Legend.m_Picture;
    // At x 28, inside the icon's 32 px width from 12, the middle of the icon is red, while 3 px
    // above and 3 px below its 32 px height are white.
    QCOMPARE(picture.pixelColor(28, iconTop + 16), QColor(Qt::red));
    QCOMPARE(picture.pixelColor(28, iconTop - 3), QColor(Qt::white));
    QCOMPARE(picture.pixelColor(28, iconTop + 35), QColor(Qt::white));
}

void TestLayerTree::deleteChildren()
{
    QTreeWidget tree;
    XObjectItem item(&tree, QStringLiteral("layer"));
    // With no children there is nothing to delete and the project stays unmodified.
    item.deleteChildren();
    QVERIFY(!m_App->m_Modified);
    new QTreeWidgetItem(&item, QStringList(QStringLiteral("row")));
    new LoggingItem(&item, QStringLiteral("node row"));
    // Plain rows and node rows alike are deleted, and the project is marked modified.
    item.deleteChildren();
    QCOMPARE(item.childCount(), 0);
    QVERIFY(m_App->m_Modified);
}

void TestLayerTree::attributeTableFollowsTheItem()
{
    QTreeWidget tree;
    XObjectItem item(&tree, QStringLiteral("layer"));
    ZObjectData data;
    data.m_Item = &item;
    item.m_Data = &data;
    item.Show(true); // no dialog attached: nothing to show
    auto* dialog = new AttributeTableDialog(nullptr, &data);
    item.m_AttributeTableDialog = dialog;
    item.Show(true);
    QVERIFY(dialog->isVisible());
    // Hiding the item hides its attribute table and drops the table's model.
    item.Hide(true);
    QVERIFY(!dialog->isVisible());
    QVERIFY(!dialog->m_Model);
    // Refreshing builds the model again.
    item.refreshAttributeTable();
    QVERIFY(dialog->m_Model);
    QVERIFY(m_App->m_Modified); // the layout was saved
    // The dialog is deleted before the item and the data it refers to go out of scope.
    delete dialog;
    // The item's name is its data's key, not its caption.
    QCOMPARE(item.name(), data.m_GuidKey);
    QCOMPARE(item.data(), &data);
    QCOMPARE(item.asObjectItem(), &item);
}

void TestLayerTree::timerRedraws()
{
    QTreeWidget tree;
    TestFolder folder(&tree, QStringLiteral("Wells"));
    auto* item = new LoggingItem(&folder, QStringLiteral("a"));
    // The redraw timer is a child of the item, so it is destroyed with it.
    QCOMPARE(item->m_Timer->parent(), item);
    item->m_Timer->setSingleShot(true);
    item->m_Timer->start(0);
    // The zero-delay shot fires on the next pass of the event loop, which QTRY_COMPARE runs; it
    // redraws with render on and outside loading.
    QTRY_COMPARE(m_Log, QStringList({ "redraw a 1 loading 0" }));
}

QTEST_MAIN(TestLayerTree)
#include "tst_layertree.moc"
