// The menus of a well collection in a shown main window, through the local
// data service: the entries of the tree, map, well, legend-row and baseline
// menus by state, that their entries reach the collection, and the removal
// of a baseline point.
#include "support/LegendRowMenu.h"
#include "support/MenuProbe.h"
#include "support/PromptRecorder.h"
#include "support/SqliteFile.h"
#include "support/TestMainWindow.h"
#include "support/WellTestService.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "canvas/XCanvas3D.h"
#include "framework/XObjectList.h"
#include "layers/wells/CrossSectionBaseline.h"
#include "layers/wells/XStationFolder.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/XWellSymbolCheckListItem.h"
#include "layers/wells/ZStationData.h"
#include "shell/Mainform.h"

#include <QMenu>
#include <QTest>

#include <functional>
#include <memory>

// A Qt test of the menus of a well collection item in a shown main window, backed by a local data
// service. initTestCase starts the service, reads six accessible well IDs and installs a well
// chooser that answers with m_Chosen. addCollection sets m_Chosen just before asking the service
// for a collection, so each collection gets the wells the test names. init shows a fresh window
// with a six-well collection for each test, and cleanup drops both. The expected menu lines mark
// disabled entries with "(off)", separators with "-" and submenu entries with a two-space indent.
class TestWellMenus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void mapMenuEntries_data();
    void mapMenuEntries();
    void mapMenuReachesTheCollection();
    void wellMenuEntries_data();
    void wellMenuEntries();
    void wellMenuRightsAndFiles_data();
    void wellMenuRightsAndFiles();
    void qualityViewerToolTip();
    void treeMenuEntries();
    void legendRowMenu_data();
    void legendRowMenu();
    void baselineMenuAndRemoveVertex_data();
    void baselineMenuAndRemoveVertex();

private:
    XStationItem* addCollection(const QStringList& ids);
    XStationFolder* folder() const;
    void selectWells(int count);

    // The local data service; its app supplies the window's application data, the well folder and
    // the object list.
    WellTestService m_Service;
    std::unique_ptr<Mainform> m_Window;
    // Six well IDs, sorted as strings; tests pick wells by their index here.
    QStringList m_WellIDs;
    // What the installed well chooser hands back on its next call.
    QStringList m_Chosen;
    // The collection made in init. It is not owned here and is only cleared in cleanup.
    XStationItem* m_Item = nullptr;
};

void TestWellMenus::initTestCase()
{
    QString error;
    // Stops the whole run, with the service's own error text, if the service cannot start.
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    m_Service.fillLookupLists();
    // Roles 33 and 34 are the default rights. wellMenuRightsAndFiles swaps them for each row and
    // puts these back.
    g_CurrentUser->m_RoleIDs = { 33, 34 };
    // Takes the first six wells, by WellID, whose site has AccessModeID 1.
    m_WellIDs = SqliteFile::rows(m_Service.valley(),
        QStringLiteral("select w.WellID from Well w join WellSite ws on ws.WellSiteID = w.WellSiteID"
                       " where ws.AccessModeID = 1 order by w.WellID limit 6"));
    // Sorts as strings, which can differ from the query's order for integer IDs: "10" sorts before
    // "9".
    std::sort(m_WellIDs.begin(), m_WellIDs.end());
    // Every test below indexes up to six wells, and "all selected" expects exactly six.
    QCOMPARE(m_WellIDs.size(), 6);
    // Replaces the folder's interactive well picker. Each request gets m_Chosen and is accepted,
    // and the station data argument is ignored.
    XStationFolder::setWellChooser([this](ZStationData*, QStringList* ids) {
        *ids = m_Chosen;
        return true;
    });
}

void TestWellMenus::init()
{
    // A newly shown window for every test, so selections, hidden items and baselines from one test
    // do not reach the next.
    TestMainWindow::show(*m_Service.app, m_Window);
    // All six wells, so the map menu rows can count from none to all selected.
    m_Item = addCollection(m_WellIDs);
    QVERIFY(m_Item);
}

void TestWellMenus::cleanup()
{
    m_Item = nullptr;
    m_Window.reset();
}

void TestWellMenus::cleanupTestCase()
{
    // Puts back a default-constructed chooser so nothing keeps calling a lambda that captures this
    // finished test object.
    XStationFolder::setWellChooser(XStationFolder::WellChooser());
}

XStationFolder* TestWellMenus::folder() const
{
    // Yields null if m_WellFolder is not an XStationFolder.
    return qobject_cast<XStationFolder*>(m_Service.app->m_WellFolder);
}

XStationItem* TestWellMenus::addCollection(const QStringList& ids)
{
    // Set first, because the chooser installed in initTestCase reads m_Chosen when the service
    // asks for wells while adding the collection.
    m_Chosen = ids;
    return m_Service.addCollection();
}

void TestWellMenus::selectWells(int count)
{
    // Marks the first count wells of m_WellIDs selected. count must be at most six, since at()
    // expects a valid index.
    for (int i = 0; i < count; ++i)
        m_Item->m_CollectionData->SetSiteSelected(m_WellIDs.at(i), true);
}

void TestWellMenus::mapMenuEntries_data()
{
    // Rows give how many wells to select, whether to hide every item, and the expected menu lines.
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QStringList>("entries");

    // With none selected, the deselect and remove-selected entries are off. With all six selected,
    // "Remove Unselected" is off instead.
    QTest::newRow("none selected") << 0 << false
                                   << QStringList { "Select Wells within Radius", "Select All Wells",
                                          "Deselect All Wells (off)", "-", "Remove Selected Wells from Display (off)",
                                          "Remove Unselected Wells from Display" };
    QTest::newRow("some selected") << 2 << false
                                   << QStringList { "Select Wells within Radius", "Select All Wells",
                                          "Deselect All Wells", "-", "Remove Selected Wells from Display",
                                          "Remove Unselected Wells from Display" };
    QTest::newRow("all selected") << 6 << false
                                  << QStringList { "Select Wells within Radius", "Select All Wells",
                                         "Deselect All Wells", "-", "Remove Selected Wells from Display",
                                         "Remove Unselected Wells from Display (off)" };
    // With every item hidden, no menu opens, so the expected list is empty.
    QTest::newRow("no well displayed") << 0 << true << QStringList();
}

void TestWellMenus::mapMenuEntries()
{
    QFETCH(int, selected);
    QFETCH(bool, hidden);
    QFETCH(QStringList, entries);

    selectWells(selected);
    // Hides every item after selecting, so the hidden row still has a collection but nothing
    // displayed.
    if (hidden)
        m_Item->hideAllItems();
    bool opened = false;
    // describeOpened runs the call, returns the lines of any menu it opened and reports through
    // opened whether one appeared.
    QCOMPARE(MenuProbe::describeOpened([this] { m_Item->mapMenu(); }, &opened), entries);
    QCOMPARE(opened, !hidden);
}

void TestWellMenus::mapMenuReachesTheCollection()
{
    // Arms the probe to trigger "Select All Wells" once the map menu shows. The modal menu would
    // otherwise block mapMenu.
    MenuProbe::triggerWhenOpen(QStringLiteral("Select All Wells"));
    m_Item->mapMenu();
    // Lets work queued by the triggered action run before the selection is counted.
    QCoreApplication::processEvents();
    // The action must reach the collection data, not just close the menu: all six wells are now
    // selected.
    QCOMPARE(m_Item->m_CollectionData->SelectedSiteCount(), m_WellIDs.size());
}

void TestWellMenus::wellMenuEntries_data()
{
    QTest::addColumn<bool>("wellSelected");
    QTest::addColumn<QStringList>("entries");

    // Only "Select Well [S]" and "Deselect Well [V]" differ between the rows, toggling with the
    // clicked well's own state.
    QTest::newRow("unselected well") << false
                                     << QStringList { "Select", "  Select Well [S]", "  Select Wells within Radius",
                                            "  Select All Wells", "Deselect", "  Deselect Well [V] (off)",
                                            "  Deselect All Wells", "Remove", "  Remove Well from Display [R]",
                                            "  Remove Selected Wells from Display",
                                            "  Remove Unselected Wells from Display", "-" };
    QTest::newRow("selected well") << true
                                   << QStringList { "Select", "  Select Well [S] (off)",
                                          "  Select Wells within Radius", "  Select All Wells", "Deselect",
                                          "  Deselect Well [V]", "  Deselect All Wells", "Remove",
                                          "  Remove Well from Display [R]", "  Remove Selected Wells from Display",
                                          "  Remove Unselected Wells from Display", "-" };
}

void TestWellMenus::wellMenuEntries()
{
    QFETCH(bool, wellSelected);
    QFETCH(QStringList, entries);

    // Another well is selected, so "Deselect All Wells" is on in both rows.
    selectWells(1);
    // Index 3 is outside the one selected well, so only the row decides this well's state.
    const QString id = m_WellIDs.at(3);
    m_Item->m_CollectionData->SetSiteSelected(id, wellSelected);
    const QStringList lines = MenuProbe::describeOpened([&] { m_Item->mapFeatureMenu(id); });
    // Only the leading lines are compared. The entries after the first separator are checked in
    // wellMenuRightsAndFiles.
    QCOMPARE(lines.mid(0, entries.size()), entries);
    // The item records which well its feature menu was opened for.
    QCOMPARE(m_Item->m_MenuWellID, id);

    // A blank id opens nothing and keeps the menu's well.
    bool opened = true;
    MenuProbe::describeOpened([&] { m_Item->mapFeatureMenu(QStringLiteral("  ")); }, &opened);
    QVERIFY(!opened);
    QCOMPARE(m_Item->m_MenuWellID, id);
}

void TestWellMenus::wellMenuRightsAndFiles_data()
{
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<int>("photos");
    QTest::addColumn<int>("documents");
    QTest::addColumn<QStringList>("entries");

    // Roles 33 and 34 give no "Attributes" entry, and zero photos or documents turn those entries
    // off. Role 11 adds "Attributes". Role 21 adds "Multivariate Chart" under "Time Series".
    QTest::newRow("no right, no files")
        << QList<int> { 33, 34 } << 0 << 0
        << QStringList { "Photos/Images (off)", "All Documents (off)", "Cross Sections", "Piper Diagram", "  Individual Wells", "  Multiple Selected Wells", "Time Series", "  Groundwater Level", "  GW Quality/Subsurface Parameter", "Export", "  Groundwater Level", "  GW Quality/Subsurface Parameter", "  Well Data" };
    QTest::newRow("right 11, photos and documents")
        << QList<int> { 11, 33 } << 2 << 3
        << QStringList { "Attributes", "Photos/Images", "All Documents", "Cross Sections", "Piper Diagram", "  Individual Wells", "  Multiple Selected Wells", "Time Series", "  Groundwater Level", "  GW Quality/Subsurface Parameter", "Export", "  Groundwater Level", "  GW Quality/Subsurface Parameter", "  Well Data" };
    QTest::newRow("right 21, documents only")
        << QList<int> { 21 } << 0 << 1
        << QStringList { "Photos/Images (off)", "All Documents", "Cross Sections", "Piper Diagram", "  Individual Wells", "  Multiple Selected Wells", "Time Series", "  Groundwater Level", "  GW Quality/Subsurface Parameter", "  -", "  Multivariate Chart", "Export", "  Groundwater Level", "  GW Quality/Subsurface Parameter", "  Well Data" };
}

void TestWellMenus::qualityViewerToolTip()
{
    QString toolTip;
    // The callback runs while the menu is open. Each lookup is guarded, so a missing menu, submenu
    // or entry leaves toolTip empty and fails the compare instead of crashing.
    MenuProbe::whileOpen([&](QMenu* menu) {
        QAction* series = menu ? MenuProbe::findAction(menu, QStringLiteral("Time Series")) : nullptr;
        QAction* quality = series && series->menu()
            ? MenuProbe::findAction(series->menu(), QStringLiteral("GW Quality/Subsurface Parameter"))
            : nullptr;
        if (quality)
            toolTip = quality->toolTip();
    });
    m_Item->mapFeatureMenu(m_WellIDs.at(2));
    QCOMPARE(toolTip, QStringLiteral("Display time-series of groundwater quality data or\nsubsurface parameters"));
}

void TestWellMenus::wellMenuRightsAndFiles()
{
    QFETCH(QList<int>, rights);
    QFETCH(int, photos);
    QFETCH(int, documents);
    QFETCH(QStringList, entries);

    // Saved so the user's roles can be restored after this row.
    const QList<int> before = g_CurrentUser->m_RoleIDs;
    g_CurrentUser->m_RoleIDs = rights;
    const QString id = m_WellIDs.at(2);
    // The counts are edited in place in the collection's well data before the menu is built, so
    // the menu reads them.
    WellData& well = m_Item->m_CollectionData->m_Wells[id];
    well.NumberOfPhotos = photos;
    well.NumberOfDocuments = documents;
    const QStringList lines = MenuProbe::describeOpened([&] { m_Item->mapFeatureMenu(id); });
    // Restored before any compare, so a failing row does not leave the changed rights for later
    // tests.
    g_CurrentUser->m_RoleIDs = before;
    // What follows the separator after the three submenus.
    const int separator = lines.indexOf(QStringLiteral("-"));
    QVERIFY(separator > 0);
    QCOMPARE(lines.mid(separator + 1), entries);
}

void TestWellMenus::treeMenuEntries()
{
    // A single collection: no moves; zooms by state.
    QStringList lines = MenuProbe::describeOpened([this] { m_Item->contextMenu(); });
    QCOMPARE(lines, QStringList({ "Show All Items", "Hide All Items", "-", "Open Attribute Table", "Export Well Data",
                        "Export Baselines to Shapefile (off)", "Export Wells to Shapefile", "-", "Zoom to All Wells",
                        "Zoom to Selected Wells (off)", "-", "Modify...", "-", "Remove Item", "-" }));

    // A hidden baseline exports nothing; a shown one does.
    auto* baseline = new CrossSectionBaseline;
    baseline->m_Owner = m_Item->m_CollectionData;
    baseline->m_Visible = false;
    m_Item->m_CollectionData->m_Baselines << baseline;
    // With only a hidden baseline, the export entry stays off.
    QVERIFY(MenuProbe::describeOpened([this] { m_Item->contextMenu(); })
                .contains("Export Baselines to Shapefile (off)"));
    baseline->m_Visible = true;
    QVERIFY(MenuProbe::describeOpened([this] { m_Item->contextMenu(); }).contains("Export Baselines to Shapefile"));

    selectWells(1);
    lines = MenuProbe::describeOpened([this] { m_Item->contextMenu(); });
    QVERIFY(lines.contains("Zoom to Selected Wells"));

    // Unchecked: nothing to zoom to.
    m_Item->setChecked(false, true);
    lines = MenuProbe::describeOpened([this] { m_Item->contextMenu(); });
    QVERIFY(lines.contains("Open Attribute Table (off)"));
    QVERIFY(lines.contains("Zoom to All Wells (off)"));
    QVERIFY(lines.contains("Zoom to Selected Wells (off)"));
    // Checked again so the two-collection case starts from a shown first collection.
    m_Item->setChecked(true, true);

    // Two collections: the first moves down only, the second up only.
    XStationItem* second = addCollection(m_WellIDs.mid(0, 2));
    QVERIFY(second);
    lines = MenuProbe::describeOpened([this] { m_Item->contextMenu(); });
    QVERIFY(lines.contains("Move Down") && !lines.contains("Move Up"));
    lines = MenuProbe::describeOpened([second] { second->contextMenu(); });
    QVERIFY(lines.contains("Move Up") && !lines.contains("Move Down"));
}

void TestWellMenus::legendRowMenu_data()
{
    // Adds the rows and the "checked" and "entries" columns fetched below.
    LegendRowMenu::addCases();
}

void TestWellMenus::legendRowMenu()
{
    QFETCH(bool, checked);
    QFETCH(QStringList, entries);

    // The collection's first legend row. The cast yields null if that child is not a well symbol
    // row.
    auto* row = dynamic_cast<XWellSymbolCheckListItem*>(m_Item->child(0));
    QVERIFY(row);
    QCOMPARE(LegendRowMenu::open(*m_Service.app->m_ObjectList, *row, checked), entries);
    // Unchecked rows only check the menu entries.
    if (!checked)
        return;

    // "Select Group" selects the class's wells.
    LegendRowMenu::selectGroup(*row);
    ZStationData* data = m_Item->m_CollectionData;
    // The class code of this row's text under the collection's current legend category.
    const int code = ZStationData::attributeCode(row->text(0), data->m_LegendCategory);
    // Each well must be selected exactly when it belongs to the row's class.
    for (const QString& id : qAsConst(m_WellIDs))
        QCOMPARE(data->IsSiteSelected(id), data->isWellInClass(id.toInt(), code));
}

// Visible baselines number their vertices in a row: the five-point one takes cells 0 to 4, the
// three-point one 5 to 7, and cell 8 hits none. Only well points of the five-point baseline offer
// removal. Removing an end drops it and its neighbouring handle. Removing the middle well replaces
// points 1 to 3 with one midpoint of points 0 and 4.
void TestWellMenus::baselineMenuAndRemoveVertex_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<bool>("offered");
    // The remaining points of the five-point baseline, as indexes of its
    // original points; -1 for the midpoint of the first and last.
    QTest::addColumn<QList<int>>("after");

    QTest::newRow("first well point") << 0 << true << QList<int> { 2, 3, 4 };
    QTest::newRow("handle") << 1 << false << QList<int> { 0, 1, 2, 3, 4 };
    QTest::newRow("middle well point") << 2 << true << QList<int> { 0, -1, 4 };
    QTest::newRow("last well point") << 4 << true << QList<int> { 0, 1, 2 };
    QTest::newRow("three-point baseline") << 5 << false << QList<int> { 0, 1, 2, 3, 4 };
    QTest::newRow("no baseline") << 8 << false << QList<int> { 0, 1, 2, 3, 4 };
}

void TestWellMenus::baselineMenuAndRemoveVertex()
{
    QFETCH(int, cell);
    QFETCH(bool, offered);
    QFETCH(QList<int>, after);

    // A hidden baseline (skipped by the cell numbering), a five-point one
    // through three wells and a three-point one.
    ZStationData* data = m_Item->m_CollectionData;
    QList<ZVertex2D> points;
    for (int i = 0; i < 5; ++i) {
        // Even indexes are the first three wells at their map positions. Odd ones are handles with
        // WellID 0; i = 3 gives (3000, 6000).
        if (i % 2 == 0) {
            const WellData w = data->m_Wells.value(m_WellIDs.at(i / 2));
            points << ZVertex2D(w.WellID, w.MapX, w.MapY);
        } else {
            points << ZVertex2D(0, 1000.0 * i, 2000.0 * i);
        }
    }
    // Its three points would otherwise take cells 0 to 2, so it shows that hidden baselines are
    // skipped.
    auto* hidden = new CrossSectionBaseline;
    hidden->m_Visible = false;
    hidden->m_Vertices = points.mid(0, 3);
    auto* five = new CrossSectionBaseline;
    five->m_Vertices = points;
    auto* three = new CrossSectionBaseline;
    three->m_Vertices = points.mid(0, 3);
    for (CrossSectionBaseline* baseline : { hidden, five, three }) {
        baseline->m_Owner = data;
        // Cleared so the end of the test can show whether the removal set them.
        baseline->m_ProfileOutdated = baseline->m_DataOutdated = false;
        data->m_Baselines << baseline;
    }

    bool opened = false;
    QStringList lines;
    // Records the menu and triggers "Remove Vertex" only when the menu offers it. Rows without the
    // entry leave the baseline as it was.
    MenuProbe::whileOpen([&](QMenu* menu) {
        opened = menu != nullptr;
        lines = MenuProbe::describe(menu);
        if (QAction* action = MenuProbe::findAction(menu, QStringLiteral("Remove Vertex")))
            action->trigger();
    });
    m_Item->baselineMenu(cell);
    // Lets the triggered removal finish before the baselines are inspected.
    QCoreApplication::processEvents();

    QVERIFY(opened);
    QCOMPARE(lines, offered ? QStringList({ "Cross Sections", "-", "Remove Vertex" }) : QStringList({ "Cross Sections" }));
    // Mirrors the cell numbering: cells 0 to 4 pick the five-point baseline and the cell itself,
    // cells 5 to 7 pick the three-point one and the cell minus 5, and cell 8 picks none with
    // vertex -1.
    if (cell < 5) {
        QCOMPARE(m_Item->m_CurrentBaseline, five);
        QCOMPARE(m_Item->m_CurrentVertex, cell);
    } else if (cell < 8) {
        QCOMPARE(m_Item->m_CurrentBaseline, three);
        QCOMPARE(m_Item->m_CurrentVertex, cell - 5);
    } else {
        QVERIFY(!m_Item->m_CurrentBaseline);
        QCOMPARE(m_Item->m_CurrentVertex, -1);
    }

    QCOMPARE(five->m_Vertices.size(), after.size());
    for (int i = 0; i < after.size(); ++i) {
        // A -1 entry stands for the new point halfway between points 0 and 4, with WellID 0. For
        // example, wells at (0, 0) and (100, 40) give (50, 20).
        const ZVertex2D expected = after.at(i) >= 0
            ? points.at(after.at(i))
            : ZVertex2D(0, (points.at(0).m_X + points.at(4).m_X) / 2.0, (points.at(0).m_Y + points.at(4).m_Y) / 2.0);
        QCOMPARE(five->m_Vertices.at(i).m_WellID, expected.m_WellID);
        QCOMPARE(five->m_Vertices.at(i).m_X, expected.m_X);
        QCOMPARE(five->m_Vertices.at(i).m_Y, expected.m_Y);
    }
    // Both outdated flags are set only when a vertex was actually removed.
    QCOMPARE(five->m_ProfileOutdated, offered);
    QCOMPARE(five->m_DataOutdated, offered);
    // The three-point baseline is never shortened by a click on the five-point one.
    QCOMPARE(three->m_Vertices.size(), 3);

    // The slot again on the shortened baseline (three points) changes nothing.
    if (offered) {
        // Calls the slot directly with the same current baseline, which now has three points. The
        // count must stay at three.
        m_Item->RemoveVertex();
        QCOMPARE(five->m_Vertices.size(), 3);
    }
}

QTEST_MAIN(TestWellMenus)
#include "tst_wellmenus.moc"
