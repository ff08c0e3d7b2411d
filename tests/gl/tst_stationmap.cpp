// Surface-water stations on the map in a shown main window, through the local data service: new
// collections (names, the built layer with its tables, the Report menu and the usage line; a
// cancelled choice, no station and a failed load), the real selection dialog, picks, legend rows,
// setting-table edits, showing and hiding, and save and restore, also through the File menu.
#include "support/CollectionRoundTrip.h"
#include "support/FolderAdd.h"
#include "support/ModalAnswer.h"
#include "support/PromptRecorder.h"
#include "support/Screenshot.h"
#include "support/SharedMainWindow.h"
#include "support/SqliteFile.h"
#include "support/StationTestService.h"
#include "support/TestPaths.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "charts/XSliderControl.h"
#include "framework/ReportActions.h"
#include "framework/XComboBox.h"
#include "framework/XObjectList.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XSettingDockWindow.h"
#include "layers/surfacewater/SWStations.h"
#include "layers/surfacewater/VSWStation.h"
#include "layers/surfacewater/XSWStationFolder.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/XSWStationPropertyTable.h"
#include "layers/surfacewater/XSWStationSettingTable.h"
#include "layers/surfacewater/XSWStationSymbolCheckListItem.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "shell/FileMenu.h"
#include "shell/Mainform.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <vtkActor.h>
#include <vtkMapper.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <memory>

namespace {

// Counts the Report menu's updates and passes them on to the menu.
class ReportUpdateCounter : public ReportActions
{
public:
    // Saves whichever ReportActions is current and installs this counter in its place. Each
    // counter must live inside one test's scope, because the destructor puts the saved one back;
    // nested counters unwind in reverse order.
    ReportUpdateCounter()
        : m_Menu(ReportActions::current())
    {
        ReportActions::setCurrent(this);
    }
    ~ReportUpdateCounter() override { ReportActions::setCurrent(m_Menu); }
    // Counts the update and then forwards it, so the real Report menu still refreshes while it is
    // being counted.
    void updateReportActions() override
    {
        ++updates;
        // No menu may have been current when the counter was built; in that case the update is
        // only counted.
        if (m_Menu)
            m_Menu->updateReportActions();
    }
    int updates = 0;

private:
    // The ReportActions that was current before this counter was installed. The destructor
    // restores it.
    ReportActions* m_Menu;
};

// The number of symbol cells drawn for a legend group; 0 when the group has no actor.
int groupCells(const XSWStationItem* item, int group)
{
    // Counts cells, not points. In addEndsWithTheLayerReady, three stations of type 1 give one
    // actor with 3 cells.
    auto* actor = vtkActor::SafeDownCast(item->m_CollectionVisual->m_GroupProps.value(group));
    return actor ? int(vtkPolyData::SafeDownCast(actor->GetMapper()->GetInput())->GetNumberOfCells()) : 0;
}

} // namespace

// QtTest runs initTestCase once, then init, each test function and cleanup for every function and
// data row, and cleanupTestCase at the end.
class TestStationMap : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void newCollectionsAreNumbered();
    void addEndsWithTheLayerReady();
    void nothingChosenOrLoadedLeavesNothing_data();
    void nothingChosenOrLoadedLeavesNothing();
    void addRunsTheSelectionDialog_data();
    void addRunsTheSelectionDialog();
    void picks_data();
    void picks();
    void legendRowsShowAndHideGroups();
    void settingTableEdits();
    void renameRules_data();
    void renameRules();
    void showAndHide();
    void storedCollectionsRestore();
    void damagedStoredCollectionIsDropped();
    void twoCollectionsThroughTheProjectFile();
    void demoProjectScreenshot();

private:
    // Sets the chooser's answer to ids and runs the folder's add. It returns the new collection,
    // framed on the map, or null when nothing was added.
    XSWStationItem* addCollection(const QStringList& ids);
    XSWStationFolder* folder() const;
    // Centres the map on the collection's stations, the larger span taking that share of the
    // view, and redraws the collection.
    void frame(XSWStationItem* item, double share = 1.0) const;
    // Usage lines that the folder's add wrote to the service's log table. Tests compare counts
    // before and after, because the log keeps rows from earlier tests.
    QStringList usageLines() const;
    // One serialized stream per collection in the folder, in child order, for byte-for-byte
    // round-trip checks.
    QList<QByteArray> streams() const;
    // Collections of the stations 1 to 3 and 4 to 6, the second labelled by id, grouped by station
    // group and hidden.
    QPair<XSWStationItem*, XSWStationItem*> addTwoCollections();

    StationTestService m_Service;
    SharedMainWindow m_Windows;
    // Set again in each init from the shared window helper.
    Mainform* m_Window = nullptr;
    // Read by the chooser lambda at call time, so addCollection can change it after init.
    QStringList m_Chosen;               // what the selection dialog answers
    // The chooser's return value; false acts as a cancelled dialog.
    bool m_Accept = true;
};

void TestStationMap::initTestCase()
{
    // The program data folder must point at the build tree's data before the service starts.
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
    QString error;
    // A failed start aborts the whole test case and prints the service's error text.
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    UserData& user = *m_Service.app->m_UserData;
    // These fixed IDs are set on the shared user data once, before any test runs.
    user.m_UserID = 1;
    user.m_DatabaseID = 2;
    user.m_ProjectID = 1;
}

void TestStationMap::init()
{
    // Clears any fault injected by an earlier row, such as "failed load", so each test starts with
    // a fault-free service.
    QVERIFY(m_Service.service.injectFault(QStringLiteral("clear")));
    // Refills the lookup lists, because signInDemo in some tests replaces them.
    m_Service.fillStationLists();
    m_Accept = true;
    m_Chosen = QStringList { "1", "2", "3", "4", "5", "6" };
    m_Service.app->m_SelectedItem = nullptr;
    m_Service.app->m_SelectedFeatureID.clear();
    // Replaces the selection dialog. The lambda fills ids with m_Chosen and accepts or cancels
    // according to m_Accept.
    SWStations::setStationChooser([this](ZSWStationData*, XSWStationItem*, QStringList* ids) {
        *ids = m_Chosen;
        return m_Accept;
    });
    // The fixed window size fixes the canvas size, which frame() uses for its aspect ratio.
    m_Window = &m_Windows.show(*m_Service.app, QSize(1260, 1000));
    // Every test reaches the folder through this cast, so a missing folder fails here instead of
    // crashing later.
    QVERIFY(folder());
}

void TestStationMap::cleanup()
{
    // Hands the station folder to the shared window helper to empty, so collections from one test
    // do not reach the next. The window itself is closed only in cleanupTestCase.
    m_Windows.empty(*m_Service.app, { folder() });
}

void TestStationMap::cleanupTestCase()
{
    m_Windows.close();
    // Clears the chooser so no lambda capturing this test object outlives it.
    SWStations::setStationChooser({});
    // Resets the program data folder set in initTestCase.
    XUtility::setProgramDataFolder(QString());
}

XSWStationFolder* TestStationMap::folder() const
{
    // Yields null if the app's station folder is not an XSWStationFolder; init verifies that it is
    // not.
    return qobject_cast<XSWStationFolder*>(m_Service.app->m_SWStationFolder);
}

XSWStationItem* TestStationMap::addCollection(const QStringList& ids)
{
    m_Chosen = ids;
    // FolderAdd runs the folder's add, which calls the chooser installed in init; null means
    // nothing was created.
    auto* item = FolderAdd::run<XSWStationItem>(folder());
    // Only a created collection is framed and redrawn.
    if (item)
        frame(item);
    return item;
}

void TestStationMap::frame(XSWStationItem* item, double share) const
{
    // The extremes start far outside any coordinate, so the first station replaces all four.
    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
    for (const SWStationData& station : qAsConst(item->m_CollectionData->m_Stations)) {
        xmin = std::min(xmin, station.OriginalMapX);
        xmax = std::max(xmax, station.OriginalMapX);
        ymin = std::min(ymin, station.OriginalMapY);
        ymax = std::max(ymax, station.OriginalMapY);
    }
    XCanvas3D* canvas = m_Service.app->m_Canvas;
    // Canvas height over width; max(1, …) keeps a zero-width canvas from dividing by zero.
    const double aspect = double(canvas->height()) / std::max(1, canvas->width());
    // The whole span by default: the layer's extent reaches a fifth beyond the view, so stations
    // at its edge are drawn, while the map stays well inside the nothing-drawn limit.
    const double scale = 0.5 / share * std::max(ymax - ymin, (xmax - xmin) * aspect) + 1000.0;
    // Example: x span 10000, y span 4000 and aspect 0.8 give max(4000, 8000) = 8000. With share
    // 1.0 the scale is 0.5 × 8000 + 1000 = 5000; with share 0.9 it is about 5444.
    canvas->jumpTo((xmin + xmax) / 2, (ymin + ymax) / 2, scale);
    // Rebuilds the layer for the new view so the tests can inspect its actors.
    item->Redraw(true);
}

QStringList TestStationMap::usageLines() const
{
    // Reads the log rows that mention XSWStationFolder::AddXItem from the service's database file.
    return SqliteFile::rows(m_Service.service.databaseFile(QStringLiteral("Quorvel")),
        QStringLiteral("select LogMessage from RunTimeLog where LogMessage like '%XSWStationFolder::AddXItem%'"));
}

QList<QByteArray> TestStationMap::streams() const
{
    QList<QByteArray> written;
    for (int i = 0; i < folder()->childCount(); ++i) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // Assumes every child of the folder is a station collection; each one writes its own data,
        // as the project file does.
        dynamic_cast<XSWStationItem*>(folder()->child(i))->m_CollectionData->write(out);
        written << bytes;
    }
    return written;
}

QPair<XSWStationItem*, XSWStationItem*> TestStationMap::addTwoCollections()
{
    // The first collection stays visible with default settings.
    XSWStationItem* first = addCollection({ "1", "2", "3" });
    XSWStationItem* second = addCollection({ "4", "5", "6" });
    if (second) {
        // The value 1 is what the setting table stores for the label combo's second entry and for
        // the legend combo's second entry (see renameRules and settingTableEdits).
        second->m_CollectionData->m_LabelContent = 1;
        second->m_CollectionData->m_LegendClassification = 1;
        // Called after the direct field changes, which bypass the setting table.
        second->legendPixmap();
        // Hidden, so that restore tests can check that the unchecked, undrawn state survives.
        second->setChecked(false, true);
    }
    return qMakePair(first, second);
}

void TestStationMap::newCollectionsAreNumbered()
{
    // Each add makes one collection, whatever number of stations it holds.
    XSWStationItem* first = addCollection({ "1", "2" });
    XSWStationItem* second = addCollection({ "3" });
    XSWStationItem* third = addCollection({ "4", "5" });
    QVERIFY(first && second && third);
    QCOMPARE(first->text(0), QStringLiteral("Station Collection #1"));
    QCOMPARE(second->text(0), QStringLiteral("Station Collection #2"));
    QCOMPARE(third->text(0), QStringLiteral("Station Collection #3"));
    // The name is stored in the collection data as well as in the tree text.
    QCOMPARE(third->m_CollectionData->m_Name, QStringLiteral("Station Collection #3"));
    // Three children count after #2 goes: #3 is taken, so the next is #4.
    delete second;
    XSWStationItem* fourth = addCollection({ "6" });
    QCOMPARE(fourth->text(0), QStringLiteral("Station Collection #4"));
}

void TestStationMap::addEndsWithTheLayerReady()
{
    // Installed before the add, so exactly the add's own report update is counted.
    ReportUpdateCounter reports;
    // A baseline count, because the log table persists across tests.
    const int logged = usageLines().size();
    XSWStationItem* item = addCollection({ "5", "1", "3" });
    QVERIFY(item && item->m_Created);
    ZSWStationData* data = item->m_CollectionData;
    // m_StationIDs keeps the chosen order. The map of stations lists its keys in string order, so
    // "10" would come before "2".
    QCOMPARE(data->m_StationIDs, QStringList({ "5", "1", "3" }));
    QCOMPARE(data->m_Stations.keys(), QStringList({ "1", "3", "5" }));
    // The flow network among the chosen stations: 3 and 1 run to 5.
    QCOMPARE(data->m_FlowNetwork, (QVector<QPair<int, int>> { { 3, 5 }, { 1, 5 } }));
    QVERIFY(item->isChecked() && item->isExpanded());
    QVERIFY(data->m_Drawn && data->m_ItemChecked && data->m_ItemExpanded);
    QVERIFY(folder()->isChecked() && folder()->isExpanded());
    // The add makes the new collection current and shows its two tables in the docks.
    QCOMPARE(m_Service.app->m_ObjectList->currentItem(), item);
    QCOMPARE(m_Service.app->m_SettingDockWindow->m_CurrentTable, item->m_SettingTable);
    QCOMPARE(m_Service.app->m_PropertyDockWindow->m_CurrentTable, item->m_PropertyTable);
    QVERIFY(qobject_cast<XSWStationSettingTable*>(item->m_SettingTable));
    QVERIFY(qobject_cast<XSWStationPropertyTable*>(item->m_PropertyTable));
    // Exactly one report update per successful add.
    QCOMPARE(reports.updates, 1);
    QCOMPARE(usageLines().size(), logged + 1);
    // On the map: the stations of type 1 in one actor, with the network's arrows.
    QCOMPARE(groupCells(item, 1), 3);
    QVERIFY(m_Service.app->m_Renderer->HasViewProp(item->m_CollectionVisual->m_GroupProps.value(1)));
    auto* settings = qobject_cast<XSWStationSettingTable*>(item->m_SettingTable);
    // The information rows show 3 displayed stations and none selected yet.
    QCOMPARE(settings->item(XSWStationSettingTable::DisplayedRow, 1)->text(), QStringLiteral("3"));
    QCOMPARE(settings->item(XSWStationSettingTable::SelectedRow, 1)->text(), QStringLiteral("0"));
}

void TestStationMap::nothingChosenOrLoadedLeavesNothing_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QString>("fault");

    // Four ways an add can end without a collection: cancelled, empty choice, ids the service
    // doesn't know, and a load failure injected into the service.
    QTest::newRow("cancelled") << false << QStringList { "1" } << QString();
    QTest::newRow("no station chosen") << true << QStringList() << QString();
    QTest::newRow("unknown stations") << true << QStringList { "9001", "9002" } << QString();
    // The fault text is passed to the service's injectFault; init clears it before the next row.
    QTest::newRow("failed load") << true << QStringList { "1", "2" } << "getStationsFromIDs fail 3";
}

void TestStationMap::nothingChosenOrLoadedLeavesNothing()
{
    QFETCH(bool, accept);
    QFETCH(QStringList, ids);
    QFETCH(QString, fault);
    PromptRecorder prompts;
    ReportUpdateCounter reports;
    if (!fault.isEmpty())
        QVERIFY(m_Service.service.injectFault(fault));
    const int logged = usageLines().size();
    m_Accept = accept;
    // Every row must leave addCollection returning null.
    QVERIFY(!addCollection(ids));
    QCOMPARE(folder()->childCount(), 0);
    // None of the rows may prompt the user; on failure the recorded texts are printed.
    QVERIFY2(prompts.messages.isEmpty(), qPrintable(prompts.texts().join('\n')));
    // No report update and no usage line when nothing was added.
    QCOMPARE(reports.updates, 0);
    QCOMPARE(usageLines().size(), logged);
}

void TestStationMap::addRunsTheSelectionDialog_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("cancelled") << false;
}

void TestStationMap::addRunsTheSelectionDialog()
{
    QFETCH(bool, accept);
    // With no chooser, the folder falls back to the real SWStations dialog; init reinstalls the
    // lambda for the next row.
    SWStations::setStationChooser({});
    const int logged = usageLines().size();
    QWidget* parent = nullptr;
    ZSWStationData* collection = nullptr;
    // The context object handed to answerShown; it lives until this function returns.
    QObject scope;
    // Runs when the dialog is shown. It records the dialog's parent and collection, filters by id
    // pattern, adds every match, and then accepts or cancels.
    answerShown<SWStations>(&scope, [&](SWStations* dialog) {
        parent = dialog->parentWidget();
        collection = dialog->m_pSWStationData;
        dialog->cbMatchStationID->setChecked(true);
        // The demo user without rights sees the public stations 1 and 2 only.
        dialog->leStationIDPattern->setText(QStringLiteral("1,2,6"));
        // The filter is applied before Add All, so only the stations it lets through are added.
        dialog->applyFiltersClicked();
        dialog->addAllClicked();
        (accept ? dialog->pbOK : dialog->pbCancel)->click();
    });
    // AddXItem runs the modal dialog, which the handler above answers.
    folder()->AddXItem();
    // The dialog is parented to the main window.
    QCOMPARE(parent, static_cast<QWidget*>(m_Window));
    QVERIFY(collection);
    if (!accept) {
        QCOMPARE(folder()->childCount(), 0);
        QCOMPARE(usageLines().size(), logged);
        return;
    }
    QCOMPARE(folder()->childCount(), 1);
    auto* item = dynamic_cast<XSWStationItem*>(folder()->child(0));
    QVERIFY(item && item->m_Created);
    // The created collection keeps the very data object the dialog filled.
    QCOMPARE(item->m_CollectionData, collection);
    QCOMPARE(item->m_CollectionData->m_Stations.keys(), QStringList({ "1", "2" }));
    // The filter pattern is stored in the collection even though station 6 was not added.
    QCOMPARE(item->m_CollectionData->m_FiltrationOptions.m_StationIDPattern, QStringLiteral("1,2,6"));
    QCOMPARE(m_Service.app->m_ObjectList->currentItem(), item);
    QCOMPARE(usageLines().size(), logged + 1);
}

void TestStationMap::picks_data()
{
    QTest::addColumn<QString>("picked");
    QTest::addColumn<int>("id");            // 0: ignored
    QTest::addColumn<QString>("name");      // the property table's name row

    // Leading zeros are dropped, so the key becomes "42". Station 42 is not in the collection, so
    // the name row stays empty.
    QTest::newRow("leading zeros") << "0042" << 42 << "";
    // Surrounding spaces are ignored, so the pick resolves to station 3.
    QTest::newRow("station of the collection") << " 0003 " << 3 << "Butte Creek near Durham";
    // Zero, negative and non-numeric picks are ignored: no signal and no picked id.
    QTest::newRow("zero") << "0" << 0 << "";
    QTest::newRow("negative") << "-5" << 0 << "";
    QTest::newRow("no number") << "abc" << 0 << "";
}

void TestStationMap::picks()
{
    QFETCH(QString, picked);
    QFETCH(int, id);
    QFETCH(QString, name);
    XSWStationItem* item = addCollection({ "1", "3", "5" });
    QVERIFY(item);
    // Another node is current and no layer shows its tables: the pick must bring this collection
    // back.
    m_Service.app->m_SettingDockWindow->setTable(nullptr);
    m_Service.app->m_SelectedItem = nullptr;
    m_Service.app->m_ObjectList->setCurrentItem(folder());
    QSignalSpy picks(item, &XSWStationItem::FeaturePickedSignal);
    QSignalSpy points(item, &XObjectItem::PointPickedSignal);
    // The second argument, 13, is expected back unchanged in FeaturePickedSignal.
    item->FeaturePicked(picked, 13);
    // Even an ignored pick makes the collection current and shows its setting table.
    QCOMPARE(m_Service.app->m_ObjectList->currentItem(), item);
    QCOMPARE(m_Service.app->m_SettingDockWindow->m_CurrentTable, item->m_SettingTable);
    auto* table = qobject_cast<XSWStationPropertyTable*>(item->m_PropertyTable);
    if (id == 0) {
        QCOMPARE(picks.count(), 0);
        QCOMPARE(points.count(), 0);
        QVERIFY(item->m_PickedSWStationID.isEmpty());
        return;
    }
    const QString key = QString::number(id);
    QCOMPARE(item->m_PickedSWStationID, key);
    QCOMPARE(m_Service.app->m_SelectedFeatureID, key);
    // The app's selected item is the collection's visual, not the tree item.
    QCOMPARE(m_Service.app->m_SelectedItem, static_cast<VObject*>(item->m_CollectionVisual));
    QCOMPARE(picks.count(), 1);
    // The signal carries the numeric id and the second argument of FeaturePicked.
    QCOMPARE(picks.first(), (QList<QVariant> { id, 13 }));
    QCOMPARE(points.count(), 1);
    QCOMPARE(points.first().first().toString(), key);
    QCOMPARE(table->m_FeatureId, key);
    // Row 2 of the property table is the name row.
    QCOMPARE(table->item(2, 1)->text(), name);
    if (name.isEmpty()) {
        // A station the collection does not hold empties the table and has no cross.
        QCOMPARE(table->item(1, 1)->text(), QString());
        // No highlight cross is added for a station outside the collection.
        QCOMPARE(int(m_Service.app->m_Canvas->m_HighlightProps->GetNumberOfItems()), 0);
        return;
    }
    QCOMPARE(table->item(1, 1)->text(), key);
    // Coordinates are shown with six decimals.
    QCOMPARE(table->item(3, 1)->text(), QStringLiteral("39.512000"));
    QCOMPARE(table->item(4, 1)->text(), QStringLiteral("-121.779200"));
    QCOMPARE(table->item(5, 1)->text(), QStringLiteral("Tributaries"));
    QCOMPARE(table->item(6, 1)->text(), QStringLiteral("Stream gauge"));
    QCOMPARE(table->item(7, 1)->text(), QStringLiteral("Butte, CA"));
    // One cross marks the picked station.
    QCOMPARE(int(m_Service.app->m_Canvas->m_HighlightProps->GetNumberOfItems()), 1);
    // Collapsing "Station Data" hides the rows; the General flag is the collection's.
    table->CellClicked(XSWStationPropertyTable::SectionRow, 0);
    QVERIFY(table->isRowHidden(1));
    QVERIFY(!item->m_CollectionData->m_SectionExpanded[1]);
}

void TestStationMap::legendRowsShowAndHideGroups()
{
    XSWStationItem* item = addCollection({ "1", "2", "3", "4", "5", "6" });
    QVERIFY(item);
    ZSWStationData* data = item->m_CollectionData;
    // One row per station type present, in the list's order, with its symbol.
    QStringList rows;
    for (int i = 0; i < item->childCount(); ++i) {
        auto* row = dynamic_cast<XSWStationSymbolCheckListItem*>(item->child(i));
        // Each legend row is an active, checked symbol row of class kind 0, which is the by-type
        // legend.
        QVERIFY(row && row->m_bActive && row->isChecked());
        QCOMPARE(row->m_ClassKind, 0);
        QCOMPARE(row->type(), 128);
        // Each row reports its collection as its object item.
        QCOMPARE(row->asObjectItem(), static_cast<XObjectItem*>(item));
        QVERIFY(!row->data(0, Qt::DecorationRole).value<QPixmap>().isNull());
        rows << row->text(0);
    }
    // Group 1 holds 4 stations and the other two types 1 each, for 6 in all.
    QCOMPARE(rows, QStringList({ "Stream gauge", "Canal gauge", "Reservoir" }));
    QCOMPARE(groupCells(item, 1), 4);

    auto* settings = qobject_cast<XSWStationSettingTable*>(item->m_SettingTable);
    auto* gauges = dynamic_cast<XSWStationSymbolCheckListItem*>(item->child(0));
    // Unchecking the first row hides every station of type 1.
    gauges->setChecked(false, true);
    QCOMPARE(data->m_StationTypeVisible.value(1), 0);
    // 6 stations minus the 4 of type 1 leaves 2 displayed.
    QCOMPARE(data->DisplayedSiteCount(), 2);
    QCOMPARE(settings->item(XSWStationSettingTable::DisplayedRow, 1)->text(), QStringLiteral("2"));
    QCOMPARE(groupCells(item, 1), 0);
    // The hidden group's actor is removed from the map, not left empty.
    QVERIFY(!item->m_CollectionVisual->m_GroupProps.contains(1));
    QCOMPARE(groupCells(item, 2), 1);
    gauges->setChecked(true, true);
    QCOMPARE(data->DisplayedSiteCount(), 6);
    QCOMPARE(groupCells(item, 1), 4);

    // A group that no station of the collection belongs to gets no row.
    XSWStationItem* small = addCollection({ "4" });
    QCOMPARE(small->childCount(), 1);
    QCOMPARE(small->child(0)->text(0), QStringLiteral("Canal gauge"));
}

void TestStationMap::settingTableEdits()
{
    PromptRecorder prompts;
    XSWStationItem* item = addCollection({ "1", "2", "3", "4", "5", "6" });
    ZSWStationData* data = item->m_CollectionData;
    auto* table = qobject_cast<XSWStationSettingTable*>(item->m_SettingTable);
    QVERIFY(table);
    // The 15 rows include section headers such as General, On-map Legend and Additional
    // Information.
    QCOMPARE(table->rowCount(), 15);
    QStringList labels;
    for (int row = 0; row < table->rowCount(); ++row)
        labels << table->item(row, 0)->text();
    QCOMPARE(labels, QStringList({ "General", "Name", "Label", "Display Label", "Legend", "Opacity", "Indicators",
                         "On-map Legend", "Visible", "Opacity", "Width", "Reset Legend", "Additional Information",
                         "Number of displayed stations", "Number of selected stations" }));
    // Returns the combo box in the value column of a row, or null if the cell holds another
    // widget.
    auto box = [table](int row) { return qobject_cast<XComboBox*>(table->cellWidget(row, 1)); };
    // The second label entry, which renameRules selects to make m_LabelContent 1.
    QCOMPARE(box(XSWStationSettingTable::LabelRow)->itemText(1), QStringLiteral("Stataion ID"));
    auto symbols = [item]() { return item->m_CollectionVisual->m_GroupProps.value(1); };

    // The same entry again changes nothing and draws nothing.
    vtkProp* before = symbols();
    for (int row : { XSWStationSettingTable::LabelRow, XSWStationSettingTable::LabelDisplayRow,
             XSWStationSettingTable::LegendRow })
        table->ValueChanged(row, 1);
    QCOMPARE(symbols(), before);

    // Labels always: one label actor per group.
    box(XSWStationSettingTable::LabelDisplayRow)->setCurrentIndex(2);
    QCOMPARE(data->m_LabelDisplay, 2);
    QVERIFY(symbols() != before);
    QCOMPARE(int(item->m_CollectionVisual->m_FourthProps->GetNumberOfItems()), 3);
    // Label content 0 removes all label actors.
    box(XSWStationSettingTable::LabelRow)->setCurrentIndex(0);
    QCOMPARE(data->m_LabelContent, 0);
    QCOMPARE(int(item->m_CollectionVisual->m_FourthProps->GetNumberOfItems()), 0);

    // By station group: rows and actors of the groups.
    box(XSWStationSettingTable::LegendRow)->setCurrentIndex(1);
    QCOMPARE(data->m_LegendClassification, 1);
    QCOMPARE(item->childCount(), 3);
    QCOMPARE(dynamic_cast<XSWStationSymbolCheckListItem*>(item->child(0))->m_ClassKind, 1);
    QCOMPARE(item->child(0)->text(0), QStringLiteral("Sacramento River"));
    QCOMPARE(groupCells(item, 1), 2);

    auto* opacity = qobject_cast<XSliderControl*>(table->cellWidget(XSWStationSettingTable::OpacityRow, 1));
    // The slider value reaches the data only through the explicit ValueChanged call that follows.
    opacity->setValue(40);
    table->ValueChanged(XSWStationSettingTable::OpacityRow, 1);
    QCOMPARE(data->m_Opacity, 40.0);
    // Changing the check state alone updates the data; no ValueChanged call is made.
    table->item(XSWStationSettingTable::IndicatorsRow, 1)->setCheckState(Qt::Unchecked);
    QVERIFY(!data->m_ShowIndicators);

    // The on-map legend: width scales the size, Reset restores all but the visibility.
    table->item(XSWStationSettingTable::LegendVisibleRow, 1)->setCheckState(Qt::Checked);
    QVERIFY(data->m_Legend.m_Visible);
    auto* width = qobject_cast<XSliderControl*>(table->cellWidget(XSWStationSettingTable::LegendWidthRow, 1));
    // 400 is twice the reset size of 200 for twice the reset width of 20.
    width->setValue(40);
    table->ValueChanged(XSWStationSettingTable::LegendWidthRow, 1);
    QCOMPARE(data->m_Legend.m_WidthSetting, 40);
    QCOMPARE(data->m_Legend.m_Size.x, 400.0);
    // From a width of 0 nothing scales: the size stays.
    data->m_Legend.m_WidthSetting = 0;
    width->setValue(30);
    table->ValueChanged(XSWStationSettingTable::LegendWidthRow, 1);
    QCOMPARE(data->m_Legend.m_WidthSetting, 30);
    QCOMPARE(data->m_Legend.m_Size.x, 400.0);
    data->m_Legend.m_Position = ZPoint2D { 300.0, 20.0 };
    // Reset restores position (6, 50), size 200, opacity 85 and width 20, and moves the slider to
    // match. Visibility stays as it was.
    table->ValueChanged(XSWStationSettingTable::ResetRow, 1);
    QCOMPARE(data->m_Legend.m_Position.x, 6.0);
    QCOMPARE(data->m_Legend.m_Position.y, 50.0);
    QCOMPARE(data->m_Legend.m_Size.x, 200.0);
    QCOMPARE(data->m_Legend.m_Opacity, 85.0);
    QCOMPARE(data->m_Legend.m_WidthSetting, 20);
    QCOMPARE(width->value(), 20.0f);
    QVERIFY(data->m_Legend.m_Visible);

    // Sections close and open with the collection's flags; a property table made afterwards starts
    // with "General" closed too.
    table->CellClicked(XSWStationSettingTable::GeneralRow, 0);
    QVERIFY(table->isRowHidden(XSWStationSettingTable::NameRow));
    QVERIFY(!table->isRowHidden(XSWStationSettingTable::LegendVisibleRow));
    QVERIFY(!data->m_SectionExpanded[1]);
    // A property table built now reads the collection's flag at index 1, so its row 1 starts
    // hidden.
    XSWStationPropertyTable later(item, nullptr);
    QVERIFY(later.isRowHidden(1));
    // Additional Information uses flag index 5 and the on-map legend section uses index 6.
    table->CellClicked(XSWStationSettingTable::InformationRow, 0);
    QVERIFY(table->isRowHidden(XSWStationSettingTable::SelectedRow));
    QVERIFY(!data->m_SectionExpanded[5]);
    table->CellClicked(XSWStationSettingTable::LegendSectionRow, 0);
    QVERIFY(table->isRowHidden(XSWStationSettingTable::ResetRow));
    QVERIFY(!data->m_SectionExpanded[6]);
    // None of these edits may prompt the user.
    QVERIFY(prompts.messages.isEmpty());
}

void TestStationMap::renameRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<QString>("name");

    // Each warning text ends with a blank line.
    const QString blank = QStringLiteral("The name of the object may not be blank.\n\n");
    const QString unique = QStringLiteral("The name of the station collection must be unique within the Stations folder.\n\n");
    QTest::newRow("another collection's name") << "Station Collection #1" << QStringList { unique } << "Station Collection #2";
    // A blank name draws both warnings, blank first, and the name reverts to the collection's own.
    QTest::newRow("blank") << "   " << QStringList { blank, unique } << "Station Collection #2";
    // An accepted name is stored exactly as typed, spaces included.
    QTest::newRow("new name, kept as entered") << " North  Gauges" << QStringList() << " North  Gauges";
}

void TestStationMap::renameRules()
{
    QFETCH(QString, text);
    QFETCH(QStringList, warnings);
    QFETCH(QString, name);
    PromptRecorder prompts;
    // The first collection takes "Station Collection #1", so the edited one is #2.
    addCollection({ "1" });
    XSWStationItem* item = addCollection({ "2" });
    auto* table = qobject_cast<XSWStationSettingTable*>(item->m_SettingTable);
    QSignalSpy renames(table, &XSWStationSettingTable::NameChanged);
    // Editing the name cell alone triggers the check.
    table->item(XSWStationSettingTable::NameRow, 1)->setText(text);
    QCOMPARE(prompts.texts(), warnings);
    QCOMPARE(item->m_CollectionData->m_Name, name);
    QCOMPARE(item->text(0), name);
    QCOMPARE(table->item(XSWStationSettingTable::NameRow, 1)->text(), name);
    // NameChanged is emitted only when the rename is accepted.
    QCOMPARE(renames.count(), warnings.isEmpty() ? 1 : 0);
    // Later edits still take effect.
    qobject_cast<XComboBox*>(table->cellWidget(XSWStationSettingTable::LabelRow, 1))->setCurrentIndex(1);
    QCOMPARE(item->m_CollectionData->m_LabelContent, 1);
}

void TestStationMap::showAndHide()
{
    XSWStationItem* item = addCollection({ "1", "2" });
    vtkRenderer* renderer = m_Service.app->m_Renderer;
    // The pick is made first, so the check below shows that hiding releases it.
    item->FeaturePicked(QStringLiteral("1"), -1);
    item->setChecked(false, true);
    QVERIFY(!item->m_CollectionData->m_Drawn);
    QVERIFY(!item->m_CollectionData->m_ItemChecked);
    QVERIFY(!renderer->HasViewProp(item->m_CollectionVisual->m_GroupProps.value(1)));
    // The pick on the hidden layer is released.
    QCOMPARE(m_Service.app->m_SelectedItem, nullptr);
    // Hiding what is not drawn does nothing.
    item->Hide(true);
    QVERIFY(!item->m_CollectionData->m_Drawn);
    item->setChecked(true, true);
    QVERIFY(item->m_CollectionData->m_Drawn);
    vtkProp* symbols = item->m_CollectionVisual->m_GroupProps.value(1);
    QVERIFY(renderer->HasViewProp(symbols));
    // Showing what is drawn does nothing.
    item->Show(true);
    // Show on a drawn collection keeps the same actor instead of rebuilding it.
    QCOMPARE(item->m_CollectionVisual->m_GroupProps.value(1), symbols);
    // A hidden folder takes the layer off the map, and showing it brings the layer back.
    folder()->setChecked(false, true);
    QVERIFY(!renderer->HasViewProp(symbols));
    folder()->setChecked(true, true);
    QVERIFY(renderer->HasViewProp(item->m_CollectionVisual->m_GroupProps.value(1)));
    // A time period change redraws the checked collections.
    symbols = item->m_CollectionVisual->m_GroupProps.value(1);
    // A new actor pointer shows that the time period change redrew the collection.
    folder()->setTimePeriod(3);
    QVERIFY(item->m_CollectionVisual->m_GroupProps.value(1) != symbols);
}

void TestStationMap::storedCollectionsRestore()
{
    const auto collections = addTwoCollections();
    QVERIFY(collections.first && collections.second);
    // Serializes both collections, deletes them, and restores them from the bytes.
    const QList<QByteArray> stored = streams();
    delete collections.first;
    delete collections.second;
    QCOMPARE(folder()->childCount(), 0);

    PromptRecorder prompts;
    for (const QByteArray& bytes : stored) {
        QDataStream in(bytes);
        QString type;
        in >> type;
        QCOMPARE(type, QStringLiteral("SWStation"));
        folder()->restoreItem(in);
    }
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(folder()->childCount(), 2);
    auto* a = dynamic_cast<XSWStationItem*>(folder()->child(0));
    auto* b = dynamic_cast<XSWStationItem*>(folder()->child(1));
    QCOMPARE(a->text(0), QStringLiteral("Station Collection #1"));
    QCOMPARE(b->text(0), QStringLiteral("Station Collection #2"));
    QVERIFY(a->isChecked() && a->m_CollectionData->m_Drawn);
    // The second collection comes back unchecked and undrawn, as it was saved.
    QVERIFY(!b->isChecked() && !b->m_CollectionData->m_Drawn);
    // The item's data key is the collection's own key.
    QCOMPARE(a->m_DataKey, a->m_CollectionData->m_GuidKey);
    QCOMPARE(b->m_CollectionData->m_LabelContent, 1);
    QCOMPARE(b->m_CollectionData->m_StationIDs, QStringList({ "4", "5", "6" }));
    QCOMPARE(dynamic_cast<XSWStationSymbolCheckListItem*>(b->child(0))->m_ClassKind, 1);
    QVERIFY(a->m_SettingTable && a->m_PropertyTable);
    QCOMPARE(groupCells(a, 1), 3);
    // Writing the restored collections again gives byte-identical streams.
    QCOMPARE(streams(), stored);
    // The hidden one comes on the map when checked.
    b->setChecked(true, true);
    QVERIFY(b->m_CollectionData->m_Drawn);
    // This collection is classified by station group, so its actors are keyed by group; group 2 is
    // among those present.
    QVERIFY(m_Service.app->m_Renderer->HasViewProp(b->m_CollectionVisual->m_GroupProps.value(2)));
}

void TestStationMap::damagedStoredCollectionIsDropped()
{
    XSWStationItem* item = addCollection({ "1", "2" });
    const QByteArray bytes = streams().first();
    delete item;
    PromptRecorder prompts;
    // Cut inside the station records, and cut before them: neither becomes an empty collection,
    // and a sound one read afterwards still arrives.
    for (int length : { bytes.size() - 40, bytes.size() / 3 }) {
        // Example: a 300-byte stream is cut to 260 and to 100 bytes.
        QByteArray cut = bytes.left(length);
        QDataStream in(cut);
        QString type;
        in >> type;
        folder()->restoreItem(in);
        // Neither cut stream may leave a collection behind.
        QCOMPARE(folder()->childCount(), 0);
    }
    QDataStream in(bytes);
    QString type;
    in >> type;
    folder()->restoreItem(in);
    // The intact stream still restores after the failed reads, and nothing prompted.
    QCOMPARE(folder()->childCount(), 1);
    QVERIFY(prompts.messages.isEmpty());
}

void TestStationMap::twoCollectionsThroughTheProjectFile()
{
    PromptRecorder prompts;
    // Opening a project reads the project's lookup lists: the groups must be those before the
    // save as well.
    m_Service.signInDemo();
    // The demo sign-in comes first, so the lookup lists are the same before the save and after the
    // reopen.
    const auto collections = addTwoCollections();
    QVERIFY(collections.first && collections.second);
    // Non-default values, so the round trip is shown to keep more than the defaults.
    collections.first->m_CollectionData->m_Stations["2"].Selected = true;
    collections.first->m_CollectionData->m_Opacity = 60;
    const QList<QByteArray> before = streams();

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The file lives in a temporary folder that is removed when dir goes out of scope.
    const QString path = dir.filePath(QStringLiteral("stations.quorvel"));
    // Takes the File menu, the path, the prompt recorder, a counter of the folder's children and
    // the expected count 2.
    CollectionRoundTrip::verify(*m_Window->m_FileMenu, path, prompts, [this] { return folder()->childCount(); }, 2);
    // verify reports its failures through QTest, so the test returns here instead of reading
    // children that may be missing.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(streams(), before);
    auto* a = dynamic_cast<XSWStationItem*>(folder()->child(0));
    auto* b = dynamic_cast<XSWStationItem*>(folder()->child(1));
    QCOMPARE(a->text(0), QStringLiteral("Station Collection #1"));
    QCOMPARE(b->text(0), QStringLiteral("Station Collection #2"));
    QVERIFY(a->isChecked() && a->m_CollectionData->m_Drawn);
    QVERIFY(!b->isChecked() && !b->m_CollectionData->m_Drawn);
    QVERIFY(a->m_CollectionData->m_Stations.value("2").Selected);
    QCOMPARE(dynamic_cast<XSWStationSymbolCheckListItem*>(b->child(0))->m_ClassKind, 1);
    // The first collection is back on the map after the reopen.
    QVERIFY(m_Service.app->m_Renderer->HasViewProp(a->m_CollectionVisual->m_GroupProps.first()));
    // Restores the lookup lists that signInDemo replaced.
    m_Service.fillStationLists();
}

void TestStationMap::demoProjectScreenshot()
{
    m_Service.signInDemo();
    XSWStationItem* item = addCollection({ "1", "2", "3", "4", "5", "6" });
    QVERIFY(item);
    // Both are set before frame(), whose Redraw draws them.
    item->m_CollectionData->m_LabelDisplay = 2;
    item->m_CollectionData->m_Stations["4"].Selected = true;
    // A share of 0.9 leaves a margin around the stations in the picture.
    frame(item, 0.9);
    // Symbols of every group present, a label per station and the network's arrows.
    VSWStation* visual = item->m_CollectionVisual;
    // One group actor and one label actor per legend row.
    QCOMPARE(visual->m_GroupProps.size(), item->childCount());
    QCOMPARE(int(visual->m_FourthProps->GetNumberOfItems()), item->childCount());
    int lines = 0;
    // Counts lines over every actor in the visual's main props.
    for (int i = 0; i < visual->m_MainProps->GetNumberOfItems(); ++i) {
        auto* actor = vtkActor::SafeDownCast(visual->m_MainProps->GetItemAsObject(i));
        lines += int(vtkPolyData::SafeDownCast(actor->GetMapper()->GetInput())->GetNumberOfLines());
    }
    QCOMPARE(lines, 3 * 5);
    // The picture: station 2 picked, with its cross, and the legend rows in view.
    item->FeaturePicked(QStringLiteral("2"), -1);
    // Scrolls the last legend row into view for the picture.
    m_Service.app->m_ObjectList->scrollToItem(item->child(item->childCount() - 1));
    // The screenshot is saved as station-map.png.
    saveScreenshot(m_Window, QStringLiteral("station-map.png"));
    m_Service.fillStationLists();
}

// Creates the application and runs the private slots in declaration order. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestStationMap)
#include "tst_stationmap.moc"
