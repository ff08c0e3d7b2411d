// The menus of a station collection in a shown main window, through the local data service: the
// entries of the folder, layer, map, station and legend-row menus by state, that their entries
// reach the collection, the photo and document viewers, the attribute table, and Modify.
#include "support/LegendRowMenu.h"
#include "support/MenuProbe.h"
#include "support/ModalAnswer.h"
#include "support/PromptRecorder.h"
#include "support/RecordingStationViewers.h"
#include "support/Screenshot.h"
#include "support/SqliteFile.h"
#include "support/StationTestService.h"
#include "support/TestPaths.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "charts/XFileViewerDialog.h"
#include "charts/XPhotoViewerDialog.h"
#include "framework/AttributeTableDialog.h"
#include "framework/AttributeTableModel.h"
#include "framework/XObjectList.h"
#include "layers/surfacewater/XSWStationFolder.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/XSWStationSymbolCheckListItem.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "shell/Mainform.h"

#include <QMenu>
#include <QPainter>
#include <QTableView>
#include <QTest>

#include <vtkRenderer.h>

#include <functional>
#include <memory>

// Qt Test case in which init() builds a new shown main window and a new six-station collection for
// each slot, and cleanup() drops both; the data service and user identity set in initTestCase()
// last across every slot.
class TestStationMenus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void folderMenu_data();
    void folderMenu();
    void layerMenu_data();
    void layerMenu();
    void mapMenu_data();
    void mapMenu();
    void stationMenu_data();
    void stationMenu();
    void menusReachTheCollection();
    void legendRowMenu_data();
    void legendRowMenu();
    void photosAndDocuments();
    void attributeTable();
    void modify_data();
    void modify();
    void stationMenuScreenshot();

private:
    // Returns each RunTimeLog message that contains the method name, so a slot can count before
    // and after an action and expect exactly one more line.
    QStringList usageLines(const QString& method) const;

    // The running local data service and the application state that all slots share; it is started
    // once, in initTestCase().
    StationTestService m_Service;
    // Owned here and reset in cleanup(), so each slot opens its menus over a new window.
    std::unique_ptr<Mainform> m_Window;
    // The collection with stations 1 to 6 that init() adds; only a pointer, cleared in cleanup()
    // before the window goes.
    XSWStationItem* m_Item = nullptr;
};

void TestStationMenus::initTestCase()
{
    // Points the program at the data folder beside the test binary; cleanupTestCase() clears it
    // again.
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
    QString error;
    // Stops the whole run with the service's own error text if it cannot start.
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    UserData& user = *m_Service.app->m_UserData;
    // The user, database and project IDs are set once here and are not reset by init().
    user.m_UserID = 1;
    user.m_DatabaseID = 2;
    user.m_ProjectID = 1;
    m_Service.answerStationChoice();
}

void TestStationMenus::init()
{
    // Clears any fault an earlier slot injected, such as the one modify() uses, so each slot
    // starts against a working service.
    QVERIFY(m_Service.service.injectFault(QStringLiteral("clear")));
    // Selection and loading flags are reset here as well, so a slot that fails halfway cannot
    // leave them set for the next one.
    m_Service.app->m_SelectedItem = nullptr;
    m_Service.app->m_SelectedFeatureID.clear();
    m_Service.app->m_Loading = false;
    m_Window = std::make_unique<Mainform>();
    m_Window->resize(1000, 700);
    m_Window->show();
    // Menus are opened and the window is grabbed later, so the window must be exposed before any
    // slot runs.
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
    // Stations 1 to 6 are the fixture that every expected list and count below assumes.
    m_Item = m_Service.addStations({ "1", "2", "3", "4", "5", "6" });
    QVERIFY(m_Item);
}

void TestStationMenus::cleanup()
{
    m_Item = nullptr;
    m_Window.reset();
}

void TestStationMenus::cleanupTestCase()
{
    XUtility::setProgramDataFolder(QString());
}

QStringList TestStationMenus::usageLines(const QString& method) const
{
    // The method name is placed between '%' wildcards of a LIKE pattern, so any message containing
    // it matches.
    return SqliteFile::rows(m_Service.service.databaseFile(QStringLiteral("Quorvel")),
        QStringLiteral("select LogMessage from RunTimeLog where LogMessage like '%") + method + QStringLiteral("%'"));
}

void TestStationMenus::folderMenu_data()
{
    // In the expected lists "-" stands for a separator and an entry ending in "(off)" is expected
    // to be disabled.
    QTest::addColumn<int>("collections");
    QTest::addColumn<bool>("loading");
    QTest::addColumn<QStringList>("entries");

    // With no collection the folder menu offers only "Add...".
    QTest::newRow("empty folder") << 0 << false << QStringList { "Add..." };
    QTest::newRow("one collection") << 1 << false
                                    << QStringList { "Add...", "-", "Show All Items", "Hide All Items", "-",
                                           "Remove All Items" };
    // While loading, "Remove All Items" and the separator before it are left out, but showing and
    // hiding stay.
    QTest::newRow("while loading") << 1 << true
                                   << QStringList { "Add...", "-", "Show All Items", "Hide All Items" };
}

void TestStationMenus::folderMenu()
{
    QFETCH(int, collections);
    QFETCH(bool, loading);
    QFETCH(QStringList, entries);

    // For the empty case the collection from init() is deleted and its pointer nulled, so nothing
    // later in this slot uses it.
    if (collections == 0) {
        delete m_Item;
        m_Item = nullptr;
    }
    QCOMPARE(m_Service.stationFolder()->childCount(), collections);
    // Loading is set only while the menu opens and is cleared before the comparison, so a mismatch
    // does not leave it set.
    m_Service.app->m_Loading = loading;
    const QStringList lines = MenuProbe::describeOpened([this] { m_Service.stationFolder()->contextMenu(); });
    m_Service.app->m_Loading = false;
    QCOMPARE(lines, entries);
}

void TestStationMenus::layerMenu_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("entries");

    // The menu of a shown, checked, lone collection; the other rows are derived from it by index.
    const QStringList shown { "Show All Items", "Hide All Items", "-", "Open Attribute Table", "Export Station Data",
        "Export Stations to Shapefile", "-", "Zoom to All Stations", "Zoom to Selected Stations", "-", "Modify...", "-",
        "Remove Item", "-" };
    QStringList hidden = shown;
    // Indexes 7 and 8 are the two zoom entries, which turn off once no station is displayed.
    hidden.replace(7, "Zoom to All Stations (off)");
    hidden.replace(8, "Zoom to Selected Stations (off)");
    QStringList unchecked = hidden;
    // Unchecking also hides the stations, so it starts from the hidden list and additionally
    // disables index 3, "Open Attribute Table".
    unchecked.replace(3, "Open Attribute Table (off)");
    QTest::newRow("shown, none selected") << "shown" << shown;
    QTest::newRow("no station displayed") << "no station displayed" << hidden;
    QTest::newRow("unchecked") << "unchecked" << unchecked;
    // With two collections only the order entry differs: the first gets "Move Down" appended and
    // the second "Move Up".
    QTest::newRow("first of two") << "first of two" << (QStringList(shown) << "Move Down");
    QTest::newRow("second of two") << "second of two" << (QStringList(shown) << "Move Up");
}

void TestStationMenus::layerMenu()
{
    QFETCH(QString, state);
    QFETCH(QStringList, entries);

    XSWStationItem* item = m_Item;
    if (state == "no station displayed")
        m_Item->hideAllItems();
    else if (state == "unchecked")
        m_Item->setChecked(false, true);
    else if (state.endsWith("of two")) {
        // A second collection with stations 1 and 2, added after the first one, which gives the
        // two collections an order.
        XSWStationItem* second = m_Service.addStations({ "1", "2" });
        QVERIFY(second);
        if (state == "second of two")
            item = second;
    }
    QCOMPARE(MenuProbe::describeOpened([item] { item->contextMenu(); }), entries);
}

void TestStationMenus::mapMenu_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("none selected") << 0 << false
                                   << QStringList { "Select All Stations", "Deselect All Stations (off)", "-",
                                          "Remove Selected Stations from Display (off)",
                                          "Remove Unselected Stations from Display" };
    QTest::newRow("some selected") << 2 << false
                                   << QStringList { "Select All Stations", "Deselect All Stations", "-",
                                          "Remove Selected Stations from Display",
                                          "Remove Unselected Stations from Display" };
    QTest::newRow("all selected") << 6 << false
                                  << QStringList { "Select All Stations", "Deselect All Stations", "-",
                                         "Remove Selected Stations from Display",
                                         "Remove Unselected Stations from Display (off)" };
    QTest::newRow("no station displayed") << 0 << true << QStringList();
}

void TestStationMenus::mapMenu()
{
    QFETCH(int, selected);
    QFETCH(bool, hidden);
    QFETCH(QStringList, entries);

    // Selects stations 1 to selected; with 6 every station is selected, so "Remove Unselected
    // Stations from Display" turns off.
    for (int id = 1; id <= selected; ++id)
        m_Item->m_CollectionData->SetSiteSelected(QString::number(id), true);
    if (hidden)
        m_Item->hideAllItems();
    // When no station is displayed the map menu does not open at all, which the empty list and
    // opened == false check together.
    bool opened = false;
    QCOMPARE(MenuProbe::describeOpened([this] { m_Item->mapMenu(); }, &opened), entries);
    QCOMPARE(opened, !hidden);
}

void TestStationMenus::stationMenu_data()
{
    QTest::addColumn<QString>("station");
    QTest::addColumn<bool>("stationSelected");
    QTest::addColumn<QStringList>("entries");

    // Station 5 is selected as well, so "Deselect All Stations" is on in every row. Station 1 has a
    // photo and a document, station 2 a document only, station 3 neither.
    const auto menu = [](bool selected, bool photos, bool documents) {
        // Only three kinds of entry vary: the Select/Deselect station pair follows the station's
        // own selection, and the photo and document entries are off when the station has none; the
        // list has 24 entries, the count stationMenuScreenshot() expects.
        return QStringList { "Select", selected ? "  Select Station [S] (off)" : "  Select Station [S]",
            "  Select All Stations", "Deselect", selected ? "  Deselect Station [V]" : "  Deselect Station [V] (off)",
            "  Deselect All Stations", "Remove", "  Remove Station from Display [R]",
            "  Remove Selected Stations from Display", "  Remove Unselected Stations from Display", "-",
            photos ? "Photos/Images" : "Photos/Images (off)", documents ? "All Documents" : "All Documents (off)",
            "Piper Diagram", "  Individual Stations", "  Multiple Selected Stations", "Time Series", "  Stream Flow", "  Effluent/Water Supply", "  Water Parameter", "Export", "  Stream Flow",
            "  Effluent/Water Supply", "  Water Parameter" };
    };
    QTest::newRow("unselected, photos and documents") << "1" << false << menu(false, true, true);
    QTest::newRow("selected") << "1" << true << menu(true, true, true);
    QTest::newRow("documents only") << "2" << false << menu(false, false, true);
    QTest::newRow("no files") << "3" << false << menu(false, false, false);
}

void TestStationMenus::stationMenu()
{
    QFETCH(QString, station);
    QFETCH(bool, stationSelected);
    QFETCH(QStringList, entries);

    ZSWStationData* data = m_Item->m_CollectionData;
    // Station 5 is selected first and the station under test second, so for station 1 in the
    // "selected" row both end up selected.
    data->SetSiteSelected(QStringLiteral("5"), true);
    data->SetSiteSelected(station, stationSelected);
    QCOMPARE(MenuProbe::describeOpened([&] { m_Item->mapFeatureMenu(station); }), entries);
    // Opening the menu records its station as the item's current one, which the photo, document
    // and attribute-table slots read.
    QCOMPARE(m_Item->m_CurrentSWStationID, station);

    // A blank id opens nothing and keeps the menu's station.
    bool opened = true;
    // The id is whitespace only, so it is expected to count as blank.
    MenuProbe::describeOpened([this] { m_Item->mapFeatureMenu(QStringLiteral("  ")); }, &opened);
    QVERIFY(!opened);
    QCOMPARE(m_Item->m_CurrentSWStationID, station);
}

void TestStationMenus::menusReachTheCollection()
{
    // "Select Station" of the station menu selects it; "Select All Stations" of the map menu the rest.
    MenuProbe::triggerWhenOpen(QStringLiteral("Select Station"));
    // The helper triggers the named entry once the menu opens; the selection is read only after
    // processEvents() has run.
    m_Item->mapFeatureMenu(QStringLiteral("4"));
    QCoreApplication::processEvents();
    QVERIFY(m_Item->m_CollectionData->IsSiteSelected(QStringLiteral("4")));
    // A count of 1 shows that "Select Station" selected only station 4.
    QCOMPARE(m_Item->m_CollectionData->SelectedSiteCount(), 1);

    MenuProbe::triggerWhenOpen(QStringLiteral("Select All Stations"));
    m_Item->mapMenu();
    QCoreApplication::processEvents();
    // All six stations are selected after "Select All Stations".
    QCOMPARE(m_Item->m_CollectionData->SelectedSiteCount(), 6);
}

void TestStationMenus::legendRowMenu_data()
{
    // The helper adds the data columns that the slot fetches, "checked" and "entries", and its
    // rows.
    LegendRowMenu::addCases();
}

void TestStationMenus::legendRowMenu()
{
    QFETCH(bool, checked);
    QFETCH(QStringList, entries);

    // Row 0: station type 1 (stations 1, 2, 3 and 5).
    auto* row = dynamic_cast<XSWStationSymbolCheckListItem*>(m_Item->child(0));
    // The slot needs the first legend row to be station type 1.
    QVERIFY(row && row->m_ClassID == 1);
    QCOMPARE(LegendRowMenu::open(*m_Service.app->m_ObjectList, *row, checked), entries);
    // For an unchecked row only the menu entries are compared.
    if (!checked)
        return;

    // Selecting the type-1 group should select stations 1, 2, 3 and 5 and leave 4 and 6
    // unselected, as the loop checks.
    LegendRowMenu::selectGroup(*row);
    for (int id = 1; id <= 6; ++id)
        QCOMPARE(m_Item->m_CollectionData->IsSiteSelected(QString::number(id)), id != 4 && id != 6);
}

void TestStationMenus::photosAndDocuments()
{
    QObject scope;
    QList<QList<int>> opened;   // kind (0 photos, 1 documents), parent is the main window, id, object kind
    // Each handler records the dialog's kind, parent, object id and object kind, then rejects the
    // dialog so the modal call returns.
    answerModal<XPhotoViewerDialog>(&scope, [&](XPhotoViewerDialog* dialog) {
        opened.append({ 0, dialog->parentWidget() == m_Window.get(), dialog->m_ObjectID, dialog->m_ObjectType });
        dialog->reject();
    });
    // Log counts taken before any call, so the final checks count only the lines that this slot
    // adds.
    const int photoLines = usageLines(QStringLiteral("XSWStationItem::DisplayPhotos")).size();
    const int documentLines = usageLines(QStringLiteral("XSWStationItem::DisplayDocuments")).size();

    // Without a menu station nothing opens and nothing is logged.
    m_Item->DisplayPhotos();
    m_Item->DisplayDocuments();
    // The collection is new from init(), so it has no menu station yet and neither call may open a
    // dialog.
    QVERIFY(opened.isEmpty());

    // Station 1 has both a photo and a document, as stationMenu_data() notes.
    m_Item->m_CurrentSWStationID = QStringLiteral("1");
    m_Item->DisplayPhotos();
    // The document handler is registered only after the photo call, so each handler can only
    // record its own kind of dialog.
    answerModal<XFileViewerDialog>(&scope, [&](XFileViewerDialog* dialog) {
        opened.append({ 1, dialog->parentWidget() == m_Window.get(), dialog->m_ObjectID, dialog->m_ObjectType });
        dialog->reject();
    });
    m_Item->DisplayDocuments();
    // Both entries read: parented by the main window (1), object id 1 and object kind 1.
    QCOMPARE(opened, (QList<QList<int>> { { 0, 1, 1, 1 }, { 1, 1, 1, 1 } }));
    // Exactly one new line for each method shows that the calls made without a station logged
    // nothing.
    QCOMPARE(usageLines(QStringLiteral("XSWStationItem::DisplayPhotos")).size(), photoLines + 1);
    QCOMPARE(usageLines(QStringLiteral("XSWStationItem::DisplayDocuments")).size(), documentLines + 1);
}

void TestStationMenus::attributeTable()
{
    // Log count before the call, so exactly one new line is expected afterwards.
    const int logged = usageLines(QStringLiteral("XSWStationItem::OpenAttributeTable")).size();
    m_Item->m_CurrentSWStationID = QStringLiteral("3");
    m_Item->OpenAttributeTableSlot();
    // A QPointer, so the later QTRY_VERIFY can see the dialog being deleted.
    QPointer<AttributeTableDialog> dialog = m_Item->m_AttributeTableDialog;
    QVERIFY(dialog && dialog->isVisible());
    // The title carries the collection's number, #1 for the collection from init().
    QCOMPARE(dialog->windowTitle(), QStringLiteral("SW Station Attributes [Station Collection #1]"));
    QVERIFY(!dialog->isModal());
    QCOMPARE(dialog->parentWidget(), m_Window.get());
    QCOMPARE(usageLines(QStringLiteral("XSWStationItem::OpenAttributeTable")).size(), logged + 1);
    // Reads the id column of the single selected row through EditRole, and returns an empty string
    // when no row or several rows are selected.
    const auto selectedId = [&dialog]() {
        const QModelIndexList rows = dialog->table->selectionModel()->selectedRows();
        if (rows.size() != 1)
            return QString();
        return dialog->table->model()->index(rows.first().row(), dialog->m_Model->m_IdColumn).data(Qt::EditRole).toString();
    };
    QCOMPARE(selectedId(), QStringLiteral("3"));

    // The open table is reused; a station it lacks selects the first row.
    m_Item->m_CurrentSWStationID = QStringLiteral("9999");
    // Opening again with an id the table does not hold keeps the same dialog and selects row 0.
    m_Item->OpenAttributeTableSlot();
    QCOMPARE(m_Item->m_AttributeTableDialog.data(), dialog.data());
    const QModelIndexList rows = dialog->table->selectionModel()->selectedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().row(), 0);

    // Closing forgets it once control is back in the event loop.
    emit dialog->dialogClosed();
    // The item forgets the dialog at once, while the dialog itself is deleted only once events
    // run, so the second check waits with QTRY_VERIFY.
    QVERIFY(!m_Item->m_AttributeTableDialog);
    QTRY_VERIFY(!dialog);
}

void TestStationMenus::modify_data()
{
    // withoutSix removes station 6 before Modify, chosen is the list the service answers with,
    // fault is injected first, ids is the expected order afterwards and calls is what the viewers
    // record.
    QTest::addColumn<bool>("withoutSix");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("calls");

    const QStringList all { "1", "2", "3", "4", "5", "6" };
    const QStringList allButSix { "1", "2", "3", "4", "5" };
    // Choosing the same six stations leaves the list unchanged and only synchronizes the viewers.
    QTest::newRow("the same choice") << false << all << QString() << all << QStringList { "synchronize" };
    // Removing stations 2, 4 and 6 is reported to the viewers with their IDs before they
    // synchronize.
    QTest::newRow("some removed") << false << QStringList { "1", "3", "5" } << QString()
                                  << QStringList { "1", "3", "5" }
                                  << QStringList { "leave 2,4,6 replot 1 from 1", "synchronize" };
    // The padded " 6 ", the empty entry and the repeated "6" still give station 6 once, appended
    // after the kept stations, and only station 2 is reported as left.
    QTest::newRow("added and removed") << true << QStringList { " 6 ", "1", "3", "4", "5", "", "6" } << QString()
                                       << QStringList { "1", "3", "4", "5", "6" }
                                       << QStringList { "leave 2 replot 1 from 1", "synchronize" };
    // When fetching the new station fails, the collection keeps the other five and no prompt is
    // shown.
    QTest::newRow("the new station fails to load")
        << true << all << "getStationsFromIDs fail 3" << allButSix << QStringList { "synchronize" };
}

void TestStationMenus::modify()
{
    QFETCH(bool, withoutSix);
    QFETCH(QStringList, chosen);
    QFETCH(QString, fault);
    QFETCH(QStringList, ids);
    QFETCH(QStringList, calls);

    ZSWStationData* data = m_Item->m_CollectionData;
    if (withoutSix) {
        // Station 6 is removed from both the ID list and the station map so that the two stay
        // consistent.
        data->m_StationIDs.removeAll("6");
        data->m_Stations.remove("6");
    }
    // Installed on the item so that the calls Modify makes on its viewers are recorded in
    // viewers->calls.
    auto* viewers = new RecordingStationViewers(data, 2);
    m_Item->setViewerSet(viewers);
    // A held station is not fetched again: its local name survives.
    data->m_Stations["1"].Name = QStringLiteral("Kept here");
    if (!fault.isEmpty())
        QVERIFY(m_Service.service.injectFault(fault));

    // Records any message prompt during Modify; the check after Modify prints their texts if any
    // appeared.
    PromptRecorder prompts;
    m_Service.chosenStations = chosen;
    m_Item->Modify();
    QVERIFY2(prompts.messages.isEmpty(), qPrintable(prompts.texts().join('\n')));
    QCOMPARE(data->m_StationIDs, ids);
    // The station map's keys come back sorted, so the expected IDs are sorted before the
    // comparison.
    QStringList keys = ids;
    keys.sort();
    QCOMPARE(data->m_Stations.keys(), keys);
    QCOMPARE(data->m_Stations.value("1").Name, QStringLiteral("Kept here"));
    QCOMPARE(viewers->calls, calls);
    // A new station is on the map with its class.
    QCOMPARE(data->DisplayedSiteCount(), ids.size());
}

void TestStationMenus::stationMenuScreenshot()
{
    // The station menu opened on station 1 of the framed collection, with its "Select" submenu
    // beside it, drawn into the window's picture where they stand.
    // The demo user's lists and symbols, as the program has them after signing in.
    m_Service.signInDemo();
    // A larger window, so that the menu and its submenu fit inside the picture.
    m_Window->resize(1260, 1000);
    // A second collection, beside the one from init(), that the screenshot is framed on.
    XSWStationItem* item = m_Service.addStations({ "1", "2", "3", "4", "5", "6" });
    QVERIFY(item);
    ZSWStationData* data = item->m_CollectionData;
    data->m_LabelDisplay = 2;
    data->SetSiteSelected(QStringLiteral("2"), true);
    // Bounding box of the stations' original map coordinates, used to centre and size the view.
    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
    for (const SWStationData& station : qAsConst(data->m_Stations)) {
        xmin = std::min(xmin, station.OriginalMapX);
        xmax = std::max(xmax, station.OriginalMapX);
        ymin = std::min(ymin, station.OriginalMapY);
        ymax = std::max(ymax, station.OriginalMapY);
    }
    // Centred on the box, with the larger side times 0.6 plus 1000 as the third argument; for a
    // box 10000 wide and 4000 high that is 0.6 * 10000 + 1000 = 7000.
    m_Service.app->m_Canvas->jumpTo((xmin + xmax) / 2, (ymin + ymax) / 2, 0.6 * std::max(xmax - xmin, ymax - ymin) + 1000.0);
    item->FeaturePicked(QStringLiteral("1"), -1);
    item->Redraw(true);
    vtkRenderer* renderer = m_Service.app->m_Renderer;
    const SWStationData station = data->m_Stations.value("1");
    // Projects station 1's current map position to VTK display coordinates, which are in device
    // pixels and count y from the bottom.
    renderer->SetWorldPoint(station.MapX, station.MapY, 0.0, 1.0);
    renderer->WorldToDisplay();
    double display[3];
    renderer->GetDisplayPoint(display);
    QWidget* canvas = m_Service.app->m_Canvas;
    const double ratio = canvas->devicePixelRatioF();
    // Divides by the pixel ratio and flips y to get widget coordinates; with ratio 2, display
    // (800, 600) and a canvas 900 high, the cursor goes to (400, 600).
    QCursor::setPos(canvas->mapToGlobal(QPoint(int(display[0] / ratio), canvas->height() - int(display[1] / ratio))));

    // The window as it stands before the menu opens.
    QImage picture = m_Window->grab().toImage();
    QStringList lines;
    // Runs while the menu is open: it records the entries and draws the menu's grab into the
    // picture at the menu's place in the window.
    MenuProbe::whileOpen([&](QMenu* menu) {
        QVERIFY(menu);
        lines = MenuProbe::describe(menu);
        QPainter painter(&picture);
        const QPoint at = m_Window->mapFromGlobal(menu->pos());
        painter.drawPixmap(at, menu->grab());
        // The first action is the "Select" submenu, which is not shown, so it is polished and
        // sized before being grabbed.
        QAction* select = menu->actions().first();
        select->menu()->ensurePolished();
        select->menu()->adjustSize();
        // The submenu is drawn against the menu's right edge, level with the "Select" row.
        painter.drawPixmap(at + QPoint(menu->width(), menu->actionGeometry(select).top()), select->menu()->grab());
    });
    item->mapFeatureMenu(QStringLiteral("1"));
    QCoreApplication::processEvents();
    // 24 is the length of the station menu list in stationMenu_data().
    QCOMPARE(lines.size(), 24);
    QVERIFY(!picture.isNull());
    saveScreenshot(picture, QStringLiteral("station-menu.png"));
    m_Service.fillStationLists();
}

QTEST_MAIN(TestStationMenus)
#include "tst_stationmenus.moc"
