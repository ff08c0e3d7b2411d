// The groundwater-level viewer as the well collection opens it and keeps it in step, in a shown main
// window through the local data service: the titles of the collection's four viewers, one viewer per
// collection, the pick announced once, deferred deletion, visibility with the layer, the selections
// and removals, the time period, the name, the legend and the alias source reaching it, and a
// picture of it over the map.
#include "support/MenuProbe.h"
#include "support/ModalAnswer.h"
#include "support/PromptRecorder.h"
#include "support/SqliteFile.h"
#include "support/Screenshot.h"
#include "support/TestMainWindow.h"
#include "support/WellCollectionFixture.h"
#include "support/RadiusAnswer.h"

#include "app/GAppData.h"
#include "canvas/RadiusDialog.h"
#include "charts/XTableWidget.h"
#include "framework/XComboBox.h"
#include "framework/XMenu.h"
#include "framework/XObjectList.h"
#include "layers/wellcharts/GWLevelModel.h"
#include "layers/wellcharts/XGWProductionViewerDialog.h"
#include "layers/wellcharts/XWEViewerDialog.h"
#include "layers/wellcharts/XWLPlot.h"
#include "layers/wellcharts/XWLViewerDialog.h"
#include "layers/wellcharts/XWQViewerDialog.h"
#include "layers/wells/VStation.h"
#include "layers/wells/WellImportFromDBDialog.h"
#include "layers/wells/XStationFolder.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/XStationSettingTable.h"
#include "layers/wells/XWellSymbolCheckListItem.h"
#include "layers/wells/ZStationData.h"
#include "platform/HeapRetention.h"
#include "service/DBGWLElevationData.h"
#include "service/ZTimePeriod.h"
#include "shell/Mainform.h"

#include <qwt_scale_div.h>

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Each slot runs against a collection that init opens and cleanup closes, while the service and
// the four offered wells set up in initTestCase are shared by every slot; m_Service, m_Item,
// m_Window and m_WellIDs come from WellCollectionFixture.
class TestWellViewers : public QObject, public WellCollectionFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void timeSeriesSubmenuOpensTheViewer();
    // QtTest runs the paired slot once per row that a _data slot adds, with init and cleanup
    // around each run.
    void viewersAreTitledWithTheCollectionName_data();
    void viewersAreTitledWithTheCollectionName();
    void openingAnnouncesThePickOnce_data();
    void openingAnnouncesThePickOnce();
    void closingDeletesLaterAndReopensNew();
    void viewerFollowsTheLayersVisibility();
    void itemTakesItsViewerAlong();
    void selectionsReachTheViewer_data();
    void selectionsReachTheViewer();
    void removalFromDisplay_data();
    void removalFromDisplay();
    void memoryGoesBackOncePerOperation_data();
    void memoryGoesBackOncePerOperation();
    void periodChangeRedrawsTheViewer();
    void renameLegendAndAliasReachTheViewer();
    void viewerOverTheMap();

private:
    // Asks the item to display its level viewer and returns the pointer the item keeps, so the
    // tests can check that a second call hands back the same dialog.
    XWLViewerDialog* openViewer();
    // The well ids of the viewer's control table, in row order.
    QStringList listedWells() const;
    // The sorted subset of the four wells for which the open viewer has a curve; empty when no
    // viewer is open.
    QStringList drawnWells() const;
    // Counts the run-time log rows written for DisplayWaterLevel, so a test can compare the count
    // before and after an action.
    int usageLines() const;

    // Rebuilt for every slot, so recorded prompt texts and queued button answers never carry over
    // from one test to the next.
    std::unique_ptr<PromptRecorder> m_Prompts;
};

void TestWellViewers::initTestCase()
{
    QString error;
    // A service that fails to start stops the whole run, with its error text as the message.
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    m_Service.signInDemo();
    m_Service.fillLookupLists();
    m_WellIDs = m_Service.nearbyPublicWells(4);
    // The tests index wells 0 to 3 directly, so exactly four are required.
    QCOMPARE(m_WellIDs.size(), 4);
    offerWells();
}

void TestWellViewers::init()
{
    // Created before the collection opens, so this test's recorder sees every prompt from here on.
    m_Prompts = std::make_unique<PromptRecorder>();
    openCollection();
    // Two of the four wells selected.
    for (const QString& id : m_WellIDs.mid(0, 2))
        m_Item->m_CollectionData->SetSiteSelected(id, true);
    // Wells 0 and 1 selected is the baseline that most checks compare against through
    // m_WellIDs.mid(0, 2).
    m_Service.frameCollection(m_Item);
}

void TestWellViewers::cleanup()
{
    closeCollection();
    m_Prompts.reset();
}

void TestWellViewers::cleanupTestCase()
{
    forgetWells();
}

XWLViewerDialog* TestWellViewers::openViewer()
{
    m_Item->DisplayWaterLevel();
    return m_Item->m_WLViewer;
}

QStringList TestWellViewers::listedWells() const
{
    QStringList ids;
    XWLViewerDialog* viewer = m_Item->m_WLViewer;
    // The viewer check inside the loop condition gives an empty list when no viewer is open.
    for (int row = 0; viewer && row < viewer->m_ControlTable->rowCount(); ++row)
        ids << viewer->getWellID(row);
    // Sorted, so callers compare sets of ids and not row order: rows w2, w1 come back as w1, w2.
    std::sort(ids.begin(), ids.end());
    return ids;
}

QStringList TestWellViewers::drawnWells() const
{
    QStringList ids;
    for (const QString& id : m_WellIDs) {
        // Only the four test wells are looked up, so curves of any other well are never counted.
        if (m_Item->m_WLViewer && m_Item->m_WLViewer->findCurve(id))
            ids << id;
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

int TestWellViewers::usageLines() const
{
    // The LIKE pattern with a leading % matches any prefix before the method name; absolute counts
    // are never used, only differences.
    return SqliteFile::rows(m_Service.service.databaseFile(QStringLiteral("Quorvel")),
        QStringLiteral("select LogMessage from RunTimeLog where LogMessage like '%XStationItem::DisplayWaterLevel'"))
        .size();
}

void TestWellViewers::timeSeriesSubmenuOpensTheViewer()
{
    // Baseline log count, so the check at the end sees exactly one new usage row for this open.
    const int logged = usageLines();
    QString icon;
    bool isXMenu = false;
    // The callback runs on the menu that mapFeatureMenu shows below and triggers the level action
    // from inside it.
    MenuProbe::whileOpen([&](QMenu* menu) {
        // A top-level action with that text is the fallback; the first entry of a Time Series
        // submenu replaces it when that submenu exists.
        QAction* level = MenuProbe::findAction(menu, QStringLiteral("Groundwater Level"));
        for (QAction* action : menu->actions()) {
            if (action->text() == QStringLiteral("Time Series")) {
                isXMenu = qobject_cast<XMenu*>(action->menu()) != nullptr;
                // Turned into a marker string, so a missing icon compares as empty against "icon".
                icon = action->icon().isNull() ? QString() : QStringLiteral("icon");
                // value(0) yields null on an empty submenu, which the QVERIFY below then reports.
                level = action->menu()->actions().value(0);
            }
        }
        QVERIFY(level);
        level->trigger();
    });
    m_Item->mapFeatureMenu(m_WellIDs.at(0));
    // Lets the effects of the triggered action take place before the checks.
    QCoreApplication::processEvents();
    QVERIFY(isXMenu);
    QCOMPARE(icon, QStringLiteral("icon"));
    QVERIFY(m_Item->m_WLViewer);
    QVERIFY(m_Item->m_WLViewer->isVisible());
    // Parented to the shown main window, yet not modal, as checked next.
    QCOMPARE(m_Item->m_WLViewer->parentWidget(), static_cast<QWidget*>(m_Window.get()));
    QCOMPARE(m_Item->m_WLViewer->windowTitle(),
        QStringLiteral("Groundwater Level Time Series [") + m_Item->m_CollectionData->m_Name + "]");
    QVERIFY(!m_Item->m_WLViewer->isModal());
    // Only the two baseline-selected wells are listed.
    QCOMPARE(listedWells(), m_WellIDs.mid(0, 2));
    QCOMPARE(usageLines(), logged + 1);
}

void TestWellViewers::viewersAreTitledWithTheCollectionName_data()
{
    // kind picks the branch of the switch: 0 level, 1 production, 2 quality, anything else
    // efficiency.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::newRow("level") << 0 << "Groundwater Level Time Series [";
    QTest::newRow("production") << 1 << "Groundwater Production Time Series [";
    QTest::newRow("quality") << 2 << "GW Quality/Subsurface Parameter Time Series [";
    QTest::newRow("efficiency") << 3 << "Well Efficiency Time Series [";
}

void TestWellViewers::viewersAreTitledWithTheCollectionName()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    // The shown name, never the layer's internal key.
    m_Item->m_CollectionData->m_Name = QStringLiteral("North Field wells");
    QWidget* viewer = nullptr;
    switch (kind) {
    case 0:
        m_Item->DisplayWaterLevel();
        viewer = m_Item->m_WLViewer;
        break;
    case 1:
        m_Item->DisplayWaterProduction();
        viewer = m_Item->m_WPViewer;
        break;
    case 2:
        m_Item->DisplayWaterQuality();
        viewer = m_Item->m_WQViewer;
        break;
    default:
        m_Item->DisplayWellEfficiency();
        viewer = m_Item->m_WEViewer;
        break;
    }
    QVERIFY(viewer);
    // For the production row the expected title is "Groundwater Production Time Series [North
    // Field wells]".
    QCOMPARE(viewer->windowTitle(), title + QStringLiteral("North Field wells]"));
}

void TestWellViewers::openingAnnouncesThePickOnce_data()
{
    QTest::addColumn<QString>("pickOn");
    // announced is how many times each of the two pick signals must fire on opening, 0 or 1.
    QTest::addColumn<int>("announced");
    QTest::newRow("a well of this collection") << "this layer" << 1;
    // Another layer's feature 3 is no well of this collection.
    QTest::newRow("a feature of another layer") << "another layer" << 0;
    QTest::newRow("no pick") << "none" << 0;
}

void TestWellViewers::openingAnnouncesThePickOnce()
{
    QFETCH(QString, pickOn);
    QFETCH(int, announced);
    const QString picked = m_WellIDs.at(3);     // not selected: its curve is the black one
    if (pickOn == "this layer") {
        // A pick on this item itself, which the opening viewer must take up as its current well.
        m_Item->FeaturePicked(picked, -1);
    } else if (pickOn == "another layer") {
        // A selected feature id with no selected item stands for a pick made on another layer,
        // which the viewer must ignore even though the id matches a well.
        m_Service.app->m_SelectedFeatureID = picked;
        m_Service.app->m_SelectedItem = nullptr;
    }
    // Spies start after the pick has been prepared, so only emissions caused by opening are
    // counted.
    QSignalSpy wellPicks(m_Item, &XStationItem::WellPickedSignal);
    QSignalSpy pointPicks(m_Item, &XStationItem::PointPickedSignal);
    const int logged = usageLines();

    QPointer<XWLViewerDialog> viewer = openViewer();
    QVERIFY(viewer);
    QCOMPARE(wellPicks.count(), announced);
    QCOMPARE(pointPicks.count(), announced);
    if (announced) {
        // The signal carries the well id as an int and -1 as its second argument.
        QCOMPARE(wellPicks.at(0), QVariantList({ picked.toInt(), -1 }));
        QCOMPARE(viewer->m_CurrentWellID, picked);
        QVERIFY(viewer->m_DataLabel->text().contains(QStringLiteral("Well ID = [%1]").arg(picked)));
        QVERIFY(viewer->m_ActiveCurve);
    } else {
        QVERIFY(viewer->m_CurrentWellID.isEmpty());
        QVERIFY(viewer->m_DataLabel->text().isEmpty());
    }

    // Opening again shows the same dialog normal again and announces nothing.
    viewer->showMinimized();
    // Minimizing is applied asynchronously by the window system, hence the polling wait.
    QTRY_VERIFY(viewer->isMinimized());
    XWLViewerDialog* again = openViewer();
    QCOMPARE(again, viewer.data());
    QVERIFY(!viewer->isMinimized());
    QVERIFY(viewer->isVisible());
    QCOMPARE(wellPicks.count(), announced);
    // Both opens log usage, including the second that only reshows the existing dialog.
    QCOMPARE(usageLines(), logged + 2);
}

void TestWellViewers::closingDeletesLaterAndReopensNew()
{
    QPointer<XWLViewerDialog> first = openViewer();
    QVERIFY(first);
    // Closing clears the item's pointer at once, while the dialog object itself is only scheduled
    // for deletion.
    first->close();
    QVERIFY(!m_Item->m_WLViewer);
    // Still alive until the event loop has run.
    QVERIFY(first);
    // Flushing just the deferred deletes destroys the dialog without running a full event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);

    QPointer<XWLViewerDialog> second = openViewer();
    QVERIFY(second);
    QVERIFY(second->isVisible());
    // The OK button closes it the same way.
    second->OK_Clicked();
    QVERIFY(!m_Item->m_WLViewer);
    QVERIFY(second);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!second);
}

void TestWellViewers::viewerFollowsTheLayersVisibility()
{
    XWLViewerDialog* viewer = openViewer();
    QVERIFY(viewer->isVisible());
    // Unchecking the layer hides its viewer and rechecking shows it again; the same dialog
    // survives both steps.
    m_Item->setChecked(false, true);
    QVERIFY(!viewer->isVisible());
    m_Item->setChecked(true, true);
    QVERIFY(viewer->isVisible());
    QCOMPARE(m_Item->m_WLViewer.data(), viewer);
}

void TestWellViewers::itemTakesItsViewerAlong()
{
    QPointer<XWLViewerDialog> viewer = openViewer();
    QVERIFY(viewer);
    // The pointer is checked without flushing deferred deletes, so the viewer has to go
    // synchronously with its item.
    delete m_Item;
    // Cleared so that m_Item does not dangle when cleanup runs.
    m_Item = nullptr;
    QVERIFY(!viewer);
}

void TestWellViewers::selectionsReachTheViewer_data()
{
    QTest::addColumn<QString>("operation");
    // Single-digit entries are indexes into the four wells; the two class rows carry a word
    // instead, and their expectation is computed inside the test.
    QTest::addColumn<QStringList>("listed");    // indexes into the four wells
    QTest::newRow("select one well") << "select one" << QStringList { "0", "1", "2" };
    QTest::newRow("deselect one well") << "deselect one" << QStringList { "1" };
    QTest::newRow("select all") << "select all" << QStringList { "0", "1", "2", "3" };
    QTest::newRow("deselect all") << "deselect all" << QStringList {};
    // The two-unit box around well 3 is expected to catch that well only, adding it to the
    // baseline 0 and 1.
    QTest::newRow("rectangle around a well") << "rectangle" << QStringList { "0", "1", "3" };
    QTest::newRow("radius around a picked well") << "radius" << QStringList { "0", "1", "3" };
    QTest::newRow("rectangle deselection") << "rectangle off" << QStringList { "1" };
    QTest::newRow("legend class selected") << "class" << QStringList { "class" };
    QTest::newRow("legend class deselected") << "class off" << QStringList { "class off" };
}

void TestWellViewers::selectionsReachTheViewer()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, listed);
    ZStationData* data = m_Item->m_CollectionData;
    XWLViewerDialog* viewer = openViewer();
    QCOMPARE(listedWells(), m_WellIDs.mid(0, 2));
    const int cachedBefore = data->m_LevelCache.size();

    // Builds a box two map units wide centred on the well's map position, for selecting or
    // deselecting.
    const auto around = [&](const QString& id, bool select) {
        const WellData& well = data->m_Wells[id];
        if (select)
            m_Item->selectSites(well.MapX - 1.0, well.MapX + 1.0, well.MapY - 1.0, well.MapY + 1.0);
        else
            m_Item->deselectSites(well.MapX - 1.0, well.MapX + 1.0, well.MapY - 1.0, well.MapY + 1.0);
    };
    QStringList expected;
    for (const QString& index : listed) {
        // Entries of one character are the numeric indexes; "class" and "class off" are skipped,
        // so expected stays empty until the class branch fills it.
        if (index.size() == 1)
            expected << m_WellIDs.at(index.toInt());
    }
    std::sort(expected.begin(), expected.end());
    if (operation == "select one") {
        // m_MenuWellID is the well that the menu actions SelectWell, UnselectWell and RemoveWell
        // act on.
        m_Item->m_MenuWellID = m_WellIDs.at(2);
        m_Item->SelectWell();
    } else if (operation == "deselect one") {
        m_Item->m_MenuWellID = m_WellIDs.at(0);
        m_Item->UnselectWell();
    } else if (operation == "select all") {
        m_Item->SelectAll();
    } else if (operation == "deselect all") {
        m_Item->DeselectAll();
    } else if (operation == "rectangle") {
        around(m_WellIDs.at(3), true);
    } else if (operation == "radius") {
        // A metre around the picked well takes that well only.
        m_Item->FeaturePicked(m_WellIDs.at(3), -1);
        m_Service.app->m_FeaturePicked = true;
        m_Item->m_SearchCircleSeconds[0] = m_Item->m_SearchCircleSeconds[1] = 0.0;
        RadiusAnswer::metres(this, 1.0);
        m_Item->SelectWellswithinRadius();
    } else if (operation == "rectangle off") {
        around(m_WellIDs.at(0), false);
    } else {
        // The first legend row's class, chosen in the tree.
        auto* row = dynamic_cast<XWellSymbolCheckListItem*>(m_Item->child(0));
        QVERIFY(row);
        const int code = ZStationData::attributeCode(row->text(0), data->m_LegendCategory);
        const bool select = operation == "class";
        // The class expectation starts from the baseline: if the class holds wells 1 and 3,
        // selecting gives 0, 1, 3 and deselecting gives 0.
        const QStringList selectedBefore = m_WellIDs.mid(0, 2);
        QSet<QString> ids(selectedBefore.begin(), selectedBefore.end());
        for (const QString& id : m_WellIDs) {
            if (data->isWellInClass(id.toInt(), code)) {
                if (select)
                    ids.insert(id);
                else
                    ids.remove(id);
            }
        }
        expected = ids.values();
        std::sort(expected.begin(), expected.end());
        // The row is made both current and selected in the tree before the group action runs.
        m_Service.app->m_ObjectList->setCurrentItem(row);
        row->setSelected(true);
        if (select)
            m_Item->SelectGroup();
        else
            m_Item->UnselectGroup();
    }

    QCOMPARE(listedWells(), expected);
    // Every listed well that has levels is drawn, and no other.
    QCOMPARE(drawnWells(), expected);
    // Deselections keep the series; the viewer fetched only what it lacked.
    QVERIFY(data->m_LevelCache.size() >= cachedBefore);
    // The baseline wells' series stay cached even in the cases that deselect them.
    for (const QString& id : m_WellIDs.mid(0, 2))
        QVERIFY(data->m_LevelCache.contains(id));
    // The viewer is updated in place, never replaced.
    QCOMPARE(m_Item->m_WLViewer.data(), viewer);
    QVERIFY(m_Prompts->texts().isEmpty());
}

void TestWellViewers::removalFromDisplay_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("one well from its menu") << "one";
    QTest::newRow("the selected wells") << "selected";
    QTest::newRow("a legend class hidden") << "class hidden";
}

void TestWellViewers::removalFromDisplay()
{
    QFETCH(QString, operation);
    ZStationData* data = m_Item->m_CollectionData;
    // Well 0 is picked first, so the viewer opens with a current well that the removal then takes
    // away.
    const QString current = m_WellIDs.at(0);
    m_Item->FeaturePicked(current, -1);
    XWLViewerDialog* viewer = openViewer();
    QCOMPARE(viewer->m_CurrentWellID, current);
    QVERIFY(data->m_LevelCache.contains(current));

    QStringList gone;
    // Whether the removal also drops cached series; only hiding a legend class keeps them.
    bool dropped = true;
    if (operation == "one") {
        // The queued Yes answers the confirmation asked before removing.
        m_Prompts->buttonAnswers.enqueue(QMessageBox::Yes);
        m_Item->m_MenuWellID = current;
        m_Item->RemoveWell();
        gone << current;
    } else if (operation == "selected") {
        m_Prompts->buttonAnswers.enqueue(QMessageBox::Yes);
        m_Item->RemoveSelectedStations();
        gone = m_WellIDs.mid(0, 2);
    } else {
        // Unchecking the current well's legend row takes its class off the viewer, series kept.
        const int code = VStation::classCode(data->m_Wells[current], data->m_LegendCategory);
        XWellSymbolCheckListItem* row = nullptr;
        // Scans every child for the row of the current well's class; if several match, the last
        // one wins.
        for (int i = 0; i < m_Item->childCount(); ++i) {
            auto* candidate = dynamic_cast<XWellSymbolCheckListItem*>(m_Item->child(i));
            if (candidate && ZStationData::attributeCode(candidate->text(0), data->m_LegendCategory) == code)
                row = candidate;
        }
        QVERIFY(row);
        row->setCheckState(0, Qt::Unchecked);
        // Only baseline wells can leave the viewer, since no others were listed.
        for (const QString& id : m_WellIDs.mid(0, 2)) {
            if (data->isWellInClass(id.toInt(), code))
                gone << id;
        }
        dropped = false;
    }

    for (const QString& id : gone) {
        QVERIFY2(!listedWells().contains(id), qPrintable(id));
        QVERIFY2(!drawnWells().contains(id), qPrintable(id));
        // Removed wells lose their cached series and hidden ones keep them, as the dropped flag
        // says.
        QCOMPARE(data->m_LevelCache.contains(id), !dropped);
    }
    // The data table no longer shows the removed well, and the row that became current by the
    // removal is not picked a moment later.
    QVERIFY(!viewer->m_DataTableTimer.isActive());
    QVERIFY(viewer->m_CurrentWellID.isEmpty());
    QVERIFY(viewer->m_DataLabel->text().isEmpty());
    QCOMPARE(viewer->m_Model->rowCount(), 0);
}

void TestWellViewers::memoryGoesBackOncePerOperation_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("select all wells, the level viewer open") << "select all";
    QTest::newRow("remove all items") << "remove all";
}

// A bulk operation gives the memory it freed back in one trim, at its end and under its wait cursor,
// not once per well it downloads or layer it deletes.
void TestWellViewers::memoryGoesBackOncePerOperation()
{
    QFETCH(QString, operation);
    ZStationData* data = m_Item->m_CollectionData;
    // The viewer is opened empty and every well's series is purged from the in-memory cache and
    // from the app cache, so SelectAll has to download all four wells.
    if (operation == QLatin1String("select all")) {
        // Every well is downloaded as the selection adds it to the open viewer.
        m_Item->DeselectAll();
        openViewer();
        QVERIFY(listedWells().isEmpty());
        for (const QString& id : qAsConst(m_WellIDs)) {
            // take returns null for a key that is absent, and deleting null does nothing.
            delete data->m_LevelCache.take(ZStationData::wellKey(id));
            m_Service.app->m_Cache->deleteKeysContaining(QStringLiteral("GWL"), QStringLiteral("DBGWLElevationData_") + id);
        }
    }
    // Pending work from the setup runs before the observer is installed, so it cannot add trims to
    // the count.
    QCoreApplication::processEvents();

    QList<Qt::CursorShape> cursorsAtTrims;
    // Records the override cursor in effect at each trim, with the arrow standing for none.
    HeapRetention::setTrimObserver([&cursorsAtTrims] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        cursorsAtTrims << (cursor ? cursor->shape() : Qt::ArrowCursor);
    });
    // Removes the observer on every exit, including a failing QCOMPARE, so no later trim calls a
    // lambda that refers to this slot's dead local list.
    const auto observerGone = qScopeGuard([] { HeapRetention::setTrimObserver({}); });

    if (operation == QLatin1String("select all")) {
        m_Item->SelectAll();
        QCOMPARE(listedWells().size(), m_WellIDs.size());
        QCOMPARE(data->m_LevelCache.size(), m_WellIDs.size());
    } else {
        m_Prompts->buttonAnswers.enqueue(QMessageBox::Yes);
        m_Service.app->m_WellFolder->removeAllObjects();
        // removeAllObjects deletes the item as well, so the pointer is cleared here.
        m_Item = nullptr;
    }
    // Deferred deletes and queued events are flushed so any late trim would still be recorded
    // before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    // Exactly one trim, made while the wait cursor was up, and the cursor is removed afterwards.
    QCOMPARE(cursorsAtTrims, QList<Qt::CursorShape> { Qt::WaitCursor });
    QVERIFY(!QGuiApplication::overrideCursor());
    if (operation == QLatin1String("remove all"))
        QCOMPARE(m_Service.app->m_WellFolder->childCount(), 0);
}

void TestWellViewers::periodChangeRedrawsTheViewer()
{
    TestMainWindow::fillTimePeriods(*m_Service.app, *m_Window);
    QComboBox* box = m_Window->m_TimePeriodBox;
    QVERIFY(box->count() >= 2);
    // The chart's time axis set to the time period.
    m_Item->m_CollectionData->m_LevelChartOptions.m_XRangeMode = 0;
    XWLViewerDialog* viewer = openViewer();
    // Picks an index other than the current one: 0 leads to 1, anything else to 0.
    const int other = box->currentIndex() == 0 ? 1 : 0;
    const ZTimePeriod* period = m_Service.app->m_DBTimePeriod.getTimePeriod(box->itemData(other).toInt());
    QVERIFY(period);
    // Lower bound of the time axis before the change, to prove that the change moves it.
    const double before = viewer->m_WLPlot->axisScaleDiv(QwtPlot::xBottom).lowerBound();

    box->setCurrentIndex(other);
    // setCurrentIndex does not emit activated, which Qt emits only for user choices, so the test
    // emits it itself.
    emit box->activated(other);

    const double after = viewer->m_WLPlot->axisScaleDiv(QwtPlot::xBottom).lowerBound();
    QVERIFY(after != before);
    QCOMPARE(after, m_Item->m_CollectionData->m_LevelChartOptions.m_PeriodX0);
    // The period start is stored in milliseconds and the axis is in seconds, so 1.5e12 ms must
    // give a lower bound of 1.5e9.
    QCOMPARE(after, period->m_StartMilliseconds / 1000.0);
    QCOMPARE(listedWells(), m_WellIDs.mid(0, 2));
}

void TestWellViewers::renameLegendAndAliasReachTheViewer()
{
    ZStationData* data = m_Item->m_CollectionData;
    XWLViewerDialog* viewer = openViewer();
    auto* table = qobject_cast<XStationSettingTable*>(m_Item->m_SettingTable);
    QVERIFY(table);

    // A rename retitles the viewer.
    table->item(XStationSettingTable::NameRow, 1)->setText(QStringLiteral("East Field"));
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Groundwater Level Elevation Time Series [East Field]"));

    // A legend change brings the list in line with the collection (a selection made behind the
    // viewer's back shows up).
    data->SetSiteSelected(m_WellIDs.at(3), true);
    data->SetSiteSelected(m_WellIDs.at(0), false);
    auto* legend = qobject_cast<XComboBox*>(table->cellWidget(XStationSettingTable::LegendRow, 1));
    QVERIFY(legend);
    // Switches to an index other than the current category: 1 goes to 2, anything else goes to 1.
    legend->setCurrentIndex(data->m_LegendCategory == 1 ? 2 : 1);
    QStringList shown;
    // The expected list is rebuilt from the data: wells that are both selected and displayed.
    for (auto well = data->m_Wells.cbegin(); well != data->m_Wells.cend(); ++well) {
        if (well->Selected && well->Displayed)
            shown << well.key();
    }
    std::sort(shown.begin(), shown.end());
    // Makes sure the change behind the viewer actually differs from what was listed before.
    QVERIFY(shown != m_WellIDs.mid(0, 2));
    QCOMPARE(listedWells(), shown);

    // "Modify..." with another alias source refreshes the alias column.
    const int aliasColumn = XWLViewerDialog::AliasColumn;
    const QString before = viewer->m_ControlTable->horizontalHeaderItem(aliasColumn)->text();
    QString chosen;
    // The scope object bounds how long the dialog answer below stays in force.
    QObject scope;
    answerRunning<WellImportFromDBDialog>(&scope, [&chosen](WellImportFromDBDialog* dialog) {
        // Steps to the next alias option and wraps around: with three options, index 2 goes to 0.
        dialog->cbShowAliasAs->setCurrentIndex((dialog->cbShowAliasAs->currentIndex() + 1)
            % dialog->cbShowAliasAs->count());
        chosen = dialog->cbShowAliasAs->currentText();
        dialog->accept();
    });
    m_Item->Modify();
    QVERIFY(!chosen.isEmpty());
    QVERIFY(chosen != before);
    QCOMPARE(viewer->m_ControlTable->horizontalHeaderItem(aliasColumn)->text(), chosen);
    for (int row = 0; row < viewer->m_ControlTable->rowCount(); ++row) {
        const QString id = viewer->getWellID(row);
        // QMap::value gives an empty string for an id with no alias, so such rows must show an
        // empty cell.
        QCOMPARE(viewer->m_ControlTable->item(row, aliasColumn)->text(), data->m_AliasList.m_IDToName.value(id));
    }
}

void TestWellViewers::viewerOverTheMap()
{
    m_Item->FeaturePicked(m_WellIDs.at(0), -1);
    XWLViewerDialog* viewer = openViewer();
    // A fixed size and an offset from the main window place the viewer over the map for the
    // picture.
    viewer->resize(760, 520);
    viewer->move(m_Window->x() + 470, m_Window->y() + 380);
    // Waits until the window system has actually shown the viewer before the checks and the grab.
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    QCOMPARE(listedWells(), m_WellIDs.mid(0, 2));
    QCOMPARE(drawnWells(), m_WellIDs.mid(0, 2));
    if (screenshotsWanted()) {
        QCoreApplication::processEvents();
        // grabWindow(0) grabs the whole screen, so the map behind the viewer is part of the
        // picture.
        saveScreenshot(QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
            QStringLiteral("level-viewer-over-map.png"));
    }
}

// QTEST_MAIN creates the application and runs the slots; the moc include is needed because the
// Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestWellViewers)
#include "tst_wellviewers.moc"
