// Wells on the map in a shown main window, through the local data service:
// new collections from the selection dialog (names, the built layer, its
// tables and usage line, empty results) and from a well-ID list file, the
// symbols and labels of each legend class, period marks that follow the time
// period, picks, legend rows, setting-table edits, save and restore (also
// through the File menu), and zooms.
#include "support/CollectionRoundTrip.h"
#include "support/PromptRecorder.h"
#include "support/SqliteFile.h"
#include "support/WellTestService.h"

#include "support/TestPaths.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "charts/XSliderControl.h"
#include "framework/XComboBox.h"
#include "framework/XObjectList.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XSettingDockWindow.h"
#include "layers/wells/VStation.h"
#include "layers/wells/WellImportFromDBDialog.h"
#include "layers/wells/XStationFolder.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/XStationPropertyTable.h"
#include "layers/wells/XStationSettingTable.h"
#include "layers/wells/XWellSymbolCheckListItem.h"
#include "layers/wells/ZStationData.h"
#include "service/DBGetMappedListWithSymbol.h"
#include "service/ZTimePeriod.h"
#include "shell/FileMenu.h"
#include "shell/Mainform.h"

#include <QBuffer>
#include <QComboBox>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkCell.h>
#include <vtkDataArray.h>
#include <vtkMapper.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkRenderer.h>
#include <vtkTexture.h>

#include <memory>

namespace {
// The selection dialog is shown before it runs, so it never becomes the
// active modal widget: poll the top-level widgets for it and answer it once
// it runs (the service calls made between showing and running process
// events too).
template <typename Answer>
void answerSelectionDialog(QObject* scope, Answer answer)
{
    // The timer is a child of scope, so it dies with the caller's scope object and cannot fire
    // after the test function returns. Its 10 ms polls run only while some event loop spins, such
    // as the one the dialog runs.
    auto* timer = new QTimer(scope);
    // The lambda keeps its own copies of timer and answer. With scope as the connection's context,
    // the slot is dropped together with scope.
    QObject::connect(timer, &QTimer::timeout, scope, [timer, answer]() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<WellImportFromDBDialog*>(widget);
            // Only a visible dialog marked modal is answered. A dialog that is merely shown,
            // before its own loop starts, does not match yet.
            if (dialog && dialog->isVisible() && dialog->testAttribute(Qt::WA_ShowModal)) {
                // Stopping before answering means the answer runs at most once, even if the dialog
                // is still visible and events keep being processed while the answer works.
                timer->stop();
                answer(dialog);
                return;
            }
        }
    });
    timer->start(10);
}
} // namespace

// One well service serves the whole run. Each test gets a fresh main window and starts with its
// chooser answering m_Chosen and m_Accept.
class TestWellMap : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void newCollectionsAreNamedAndBuilt();
    void emptyOrCancelledChoiceLeavesNothing_data();
    void emptyOrCancelledChoiceLeavesNothing();
    void oneTexturedActorPerClass();
    void labelsAndMarks();
    void pickFillsThePropertyTable();
    void legendRowsShowAndHideClasses();
    void settingTableEdits();
    void savedCollectionsRestoreEqual();
    void zoomToSelectedWells();
    void addRunsTheSelectionDialog_data();
    void addRunsTheSelectionDialog();
    void modifyChangesTheWells_data();
    void modifyChangesTheWells();
    void importFromFileMakesACollection();
    void periodMarksFollowThePeriod();
    void twoCollectionsThroughTheProjectFile();

private:
    // Sets the chooser's answer to ids, has the service add a collection, and frames the view on
    // it when one is made. It returns null when no collection was added.
    XStationItem* addCollection(const QStringList& ids);
    XStationFolder* folder() const;
    // Gives the polygons of the class actor for a legend code, or null when the entry for that
    // code is not an actor.
    vtkPolyData* classGeometry(XStationItem* item, int code) const;
    // Counts RunTimeLog rows whose message contains "XStationFolder::" followed by the method
    // name. Comparing counts taken before and after an action shows how many usage lines that
    // action logged.
    QStringList usageLines(const QString& method = QStringLiteral("AddXItem")) const;
    void useTestChooser();
    // The wells under the period marks of the collection.
    QStringList periodMarkedWells(XStationItem* item) const;

    // The service and the app data it holds outlive every window, so app state must be reset in
    // init.
    WellTestService m_Service;
    std::unique_ptr<Mainform> m_Window;
    QStringList m_WellIDs;              // demo wells of the valley
    QStringList m_Chosen;               // what the selection dialog answers
    // The chooser returns this value; false acts as a cancelled dialog.
    bool m_Accept = true;
};

void TestWellMap::initTestCase()
{
    // The label font lies in the program's data folder of the build.
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
    QString error;
    // Every later test depends on the service, so a failed start stops the case here with the
    // service's error text.
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    m_Service.fillLookupLists();
    // Codes 1 to 3 of each list draw a coloured picture of their own.
    const QColor colours[3] = { Qt::red, Qt::green, Qt::blue };
    // The well status list and the site-use list both get one picture per ID. The colour cycles
    // with the index: index 0 is red, 1 green, 2 blue and 3 red again.
    for (DBGetMappedListWithSymbol* list : { &m_Service.app->m_DBWellStatusList, &m_Service.app->m_DBWellSiteUseList }) {
        list->m_Images.clear();
        for (int i = 0; i < list->m_IDs.size(); ++i) {
            QImage image(16, 16, QImage::Format_ARGB32);
            image.fill(colours[i % 3]);
            list->m_Images << image;
        }
    }
    g_CurrentUser->m_RoleIDs = { 33, 34 };
    // The ids are sorted as text so that slices such as mid(0, 3) and mid(3, 4) line up with the
    // text-ordered keys of the collections' well maps.
    m_WellIDs = m_Service.nearbyPublicWells(12);
    std::sort(m_WellIDs.begin(), m_WellIDs.end());
    // Tests use slices up to the well at index 4 and groups of three and four, so fewer than six
    // wells would leave those checks without data.
    QVERIFY(m_WellIDs.size() >= 6);
    UserData& user = *m_Service.app->m_UserData;
    // The user, database and project ids set here identify the user for the service calls that
    // follow.
    user.m_UserID = 1;
    user.m_DatabaseID = 2;
    user.m_ProjectID = 1;
}

void TestWellMap::useTestChooser()
{
    // Replaces the selection dialog for every test: it ignores the station data, hands out
    // m_Chosen and reports m_Accept. It captures this, so cleanupTestCase puts the default chooser
    // back.
    XStationFolder::setWellChooser([this](ZStationData*, QStringList* ids) {
        *ids = m_Chosen;
        return m_Accept;
    });
}

void TestWellMap::init()
{
    // Clears every fault devweb still holds, so a fault from an earlier test cannot reach this
    // one.
    QVERIFY(m_Service.service.injectFault(QStringLiteral("clear")));
    m_Accept = true;
    m_Chosen = m_WellIDs;
    // The selection, the picked feature and the period levels live in the app data, which outlives
    // each window, so they are cleared before the next window is built.
    m_Service.app->m_SelectedItem = nullptr;
    m_Service.app->m_SelectedFeatureID.clear();
    m_Service.app->m_DBGWLByTimePeriodData.m_Records.clear();
    useTestChooser();
    m_Window = std::make_unique<Mainform>();
    m_Window->resize(1000, 700);
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
    // The new main window must have set up the app's well folder as an XStationFolder; the test
    // helpers rely on it.
    QVERIFY(folder());
}

void TestWellMap::cleanup()
{
    // Destroying the window before the next init means each test starts from a folder with no
    // collections.
    m_Window.reset();
}

void TestWellMap::cleanupTestCase()
{
    // The chooser and the data folder are static settings, so they are reset to their defaults
    // once the case ends.
    XStationFolder::setWellChooser(XStationFolder::WellChooser());
    XUtility::setProgramDataFolder(QString());
}

XStationFolder* TestWellMap::folder() const
{
    // qobject_cast yields null when the app's well folder is not an XStationFolder.
    return qobject_cast<XStationFolder*>(m_Service.app->m_WellFolder);
}

XStationItem* TestWellMap::addCollection(const QStringList& ids)
{
    // This must be set before the service runs the chooser, because the chooser reads it at that
    // moment.
    m_Chosen = ids;
    XStationItem* item = m_Service.addCollection();
    // Only a collection that was made is framed; a cancelled or empty choice returns null straight
    // away.
    if (item)
        m_Service.frameCollection(item);
    return item;
}

vtkPolyData* TestWellMap::classGeometry(XStationItem* item, int code) const
{
    auto* actor = vtkActor::SafeDownCast(item->m_CollectionVisual->m_ClassActors[code]);
    return actor ? vtkPolyData::SafeDownCast(actor->GetMapper()->GetInput()) : nullptr;
}

QStringList TestWellMap::usageLines(const QString& method) const
{
    // For the method AddXItem the pattern matches any message containing
    // "XStationFolder::AddXItem", wherever it stands in the message.
    return SqliteFile::rows(m_Service.service.databaseFile(QStringLiteral("Quorvel")),
        QStringLiteral("select LogMessage from RunTimeLog where LogMessage like '%XStationFolder::%1%'").arg(method));
}

QStringList TestWellMap::periodMarkedWells(XStationItem* item) const
{
    QStringList marked;
    vtkPropCollection* marks = item->m_CollectionVisual->m_OverlayProps;
    for (int i = 0; i < marks->GetNumberOfItems(); ++i) {
        auto* actor = vtkActor::SafeDownCast(marks->GetItemAsObject(i));
        // Only overlay actors textured with the app's selection-X texture are period marks; every
        // other overlay actor is skipped.
        if (!actor || actor->GetTexture() != m_Service.app->m_SelectionXTexture)
            continue;
        auto* squares = vtkPolyData::SafeDownCast(actor->GetMapper()->GetInput());
        for (vtkIdType c = 0; c < squares->GetNumberOfCells(); ++c) {
            double b[6];
            squares->GetCell(c)->GetBounds(b);
            for (const WellData& well : qAsConst(item->m_CollectionData->m_Wells)) {
                // A cell marks a well when its bounding-box centre lies within one map unit of the
                // well in both x and y.
                if (qAbs(well.MapX - (b[0] + b[1]) / 2) < 1.0 && qAbs(well.MapY - (b[2] + b[3]) / 2) < 1.0)
                    marked << QString::number(well.WellID);
            }
        }
    }
    // Sorting lets the result be compared with id lists that were sorted as text.
    std::sort(marked.begin(), marked.end());
    return marked;
}

void TestWellMap::newCollectionsAreNamedAndBuilt()
{
    // The baseline count of usage lines, so the check below sees only the lines this test adds.
    const int logged = usageLines().size();
    XStationItem* first = addCollection(m_WellIDs.mid(0, 3));
    QVERIFY(first);
    QCOMPARE(first->text(0), QStringLiteral("Well Collection #1"));
    QVERIFY(first->m_Created);
    QVERIFY(first->isChecked());
    QCOMPARE(first->m_CollectionData->m_Wells.size(), 3);
    QCOMPARE(m_Service.app->m_ObjectList->currentItem(), first);
    QCOMPARE(m_Service.app->m_SettingDockWindow->m_CurrentTable, first->m_SettingTable);
    QCOMPARE(m_Service.app->m_PropertyDockWindow->m_CurrentTable, first->m_PropertyTable);
    // Adding one collection logs exactly one AddXItem usage line.
    QCOMPARE(usageLines().size(), logged + 1);

    XStationItem* second = addCollection(m_WellIDs.mid(3, 3));
    QCOMPARE(second->text(0), QStringLiteral("Well Collection #2"));
    // With #1 gone and #2 kept, two children count: the candidate 2 is
    // taken, so the next is 3.
    delete first;
    XStationItem* third = addCollection(m_WellIDs.mid(0, 2));
    QCOMPARE(third->text(0), QStringLiteral("Well Collection #3"));
    // Each of the three added collections logged one line; deleting the first one logged none.
    QCOMPARE(usageLines().size(), logged + 3);
}

void TestWellMap::emptyOrCancelledChoiceLeavesNothing_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QStringList>("ids");

    // The rows cover a cancelled chooser, an accepted empty list, and accepted ids that name no
    // well. None of them may leave a collection behind.
    QTest::newRow("cancelled") << false << m_WellIDs;
    QTest::newRow("empty table") << true << QStringList();
    QTest::newRow("unknown wells") << true << QStringList { "99999991", "99999992" };
}

void TestWellMap::emptyOrCancelledChoiceLeavesNothing()
{
    QFETCH(bool, accept);
    QFETCH(QStringList, ids);
    PromptRecorder prompts;
    const int logged = usageLines().size();
    m_Accept = accept;
    QVERIFY(!addCollection(ids));
    QCOMPARE(folder()->childCount(), 0);
    // No case may pop up a message: an empty or unknown choice is dropped without a prompt.
    QVERIFY(prompts.messages.isEmpty());
    // Nothing is logged when no collection is made.
    QCOMPARE(usageLines().size(), logged);
}

void TestWellMap::oneTexturedActorPerClass()
{
    XStationItem* item = addCollection(m_WellIDs);
    QVERIFY(item);
    ZStationData* data = item->m_CollectionData;
    // The wells are grouped by status ID. m_Wells iterates in key order, so each class list is in
    // well-ID text order, which is the cell order checked below.
    QMap<int, QStringList> byClass;
    for (const WellData& well : qAsConst(data->m_Wells))
        byClass[well.WellStatusID] << QString::number(well.WellID);
    // u is world units per pixel at depth -10000, kept at 0.1 or more, and h is seven pixels of
    // it. For example, at 20 units per pixel h is 140, so a symbol's first corner lies at (MapX -
    // 140, MapY + 140).
    const double u = std::max(m_Service.app->m_Canvas->worldUnitsPerPixel(-10000.0), 0.1);
    const double h = 7.0 * u;
    int actors = 0;
    for (auto it = byClass.cbegin(); it != byClass.cend(); ++it) {
        vtkPolyData* geometry = classGeometry(item, it.key());
        QVERIFY2(geometry, qPrintable(QString::number(it.key())));
        ++actors;
        QCOMPARE(int(geometry->GetNumberOfCells()), it.value().size());
        QCOMPARE(int(geometry->GetNumberOfPoints()), 4 * it.value().size());
        // Cell k is the k-th well of the class in well-ID text order.
        for (int k = 0; k < it.value().size(); ++k) {
            const WellData& well = data->m_Wells.value(it.value().at(k));
            double p[3];
            geometry->GetPoint(4 * k, p);
            // The tolerance grows with the size of the coordinate, because map metres can run to
            // millions.
            QVERIFY(qAbs(p[0] - (well.MapX - h)) < 1e-6 * std::max(1.0, qAbs(well.MapX)));
            QVERIFY(qAbs(p[1] - (well.MapY + h)) < 1e-6 * std::max(1.0, qAbs(well.MapY)));
            QCOMPARE(p[2], -10000.0);
            double t[2];
            // Point 2 of each symbol quad carries the texture corner (1, 0).
            geometry->GetPointData()->GetTCoords()->GetTuple(4 * k + 2, t);
            QCOMPARE(t[0], 1.0);
            QCOMPARE(t[1], 0.0);
            // pickedFeatureId turns an actor and a cell index back into the well id of that cell.
            QCOMPARE(item->m_CollectionVisual->pickedFeatureId(item->m_CollectionVisual->m_ClassActors[it.key()], k),
                it.value().at(k));
        }
    }
    // The class actors and nothing else in the first collection (no pick, no spread lines).
    QCOMPARE(int(item->m_CollectionVisual->m_MainProps->GetNumberOfItems()), actors);
    // A null actor yields an empty id.
    QCOMPARE(item->m_CollectionVisual->pickedFeatureId(nullptr, 0), QString());
}

void TestWellMap::labelsAndMarks()
{
    XStationItem* item = addCollection(m_WellIDs.mid(0, 4));
    ZStationData* data = item->m_CollectionData;
    VStation* visual = item->m_CollectionVisual;
    // Labels only in the display modes that show them.
    data->m_LabelDisplay = 0;
    item->Redraw(false);
    QCOMPARE(int(visual->m_FourthProps->GetNumberOfItems()), 0);
    data->m_LabelDisplay = 2;
    item->Redraw(false);
    QVERIFY(visual->m_FourthProps->GetNumberOfItems() > 0);
    // One quad per character of the well ids, each of its glyph's size (a
    // font that is not found collapses every quad onto its anchor).
    int characters = 0;
    // For example, a well id of 40213 needs five character quads.
    for (const WellData& well : qAsConst(data->m_Wells))
        characters += QString::number(well.WellID).size();
    int quads = 0;
    for (int i = 0; i < visual->m_FourthProps->GetNumberOfItems(); ++i) {
        auto* labels = vtkActor::SafeDownCast(visual->m_FourthProps->GetItemAsObject(i));
        QCOMPARE(labels->GetTexture(), m_Service.app->m_FontTexture);
        auto* geometry = vtkPolyData::SafeDownCast(labels->GetMapper()->GetInput());
        quads += int(geometry->GetNumberOfCells());
        for (vtkIdType c = 0; c < geometry->GetNumberOfCells(); ++c) {
            double b[6];
            geometry->GetCell(c)->GetBounds(b);
            // Every glyph quad must have a positive width and height.
            QVERIFY(b[1] - b[0] > 0.0 && b[3] - b[2] > 0.0);
        }
    }
    QCOMPARE(quads, characters);

    // One selection square and one document mark per marked well.
    for (WellData& well : data->m_Wells) {
        well.Selected = false;
        well.NumberOfDocuments = 0;
        well.NumberOfPhotos = 0;
        well.LithologyCount = 0;
    }
    data->m_Wells.first().Selected = true;
    data->m_Wells.last().NumberOfDocuments = 2;
    item->Redraw(false);
    // One overlay actor holds the selection square and one holds the document mark.
    QCOMPARE(int(visual->m_OverlayProps->GetNumberOfItems()), 2);
    // With the indicators off, only the selection actor remains.
    data->m_ShowIndicators = false;
    item->Redraw(false);
    QCOMPARE(int(visual->m_OverlayProps->GetNumberOfItems()), 1);
}

void TestWellMap::pickFillsThePropertyTable()
{
    XStationItem* item = addCollection(m_WellIDs.mid(0, 4));
    const QString id = m_WellIDs.at(2);
    QSignalSpy picks(item, &XStationItem::WellPickedSignal);
    QSignalSpy points(item, &XObjectItem::PointPickedSignal);
    // The id is padded with spaces and the property table still shows it bare, so the pick trims
    // its text. The -1 is passed through to the signal.
    item->FeaturePicked(QStringLiteral(" %1 ").arg(id), -1);
    auto* table = qobject_cast<XStationPropertyTable*>(item->m_PropertyTable);
    QVERIFY(table);
    // Row 1 of the property table holds the well id and row 3 holds the well name.
    QCOMPARE(table->item(1, 1)->text(), id);
    QCOMPARE(table->item(3, 1)->text(), item->m_CollectionData->m_Wells.value(id).WellName);
    QCOMPARE(picks.count(), 1);
    QCOMPARE(picks.first().at(0).toInt(), id.toInt());
    QCOMPARE(picks.first().at(1).toInt(), -1);
    QCOMPARE(points.count(), 1);
    QCOMPARE(m_Service.app->m_SelectedFeatureID, id);
    QCOMPARE(m_Service.app->m_SelectedItem, static_cast<VObject*>(item->m_CollectionVisual));
    // The picked well gets exactly one highlight prop on the canvas.
    QCOMPARE(int(m_Service.app->m_Canvas->m_HighlightProps->GetNumberOfItems()), 1);

    // A pick that is no well id only makes the collection current.
    item->FeaturePicked(QStringLiteral("abc"), 3);
    QCOMPARE(picks.count(), 1);
    QCOMPARE(m_Service.app->m_SelectedFeatureID, id);
}

void TestWellMap::legendRowsShowAndHideClasses()
{
    XStationItem* item = addCollection(m_WellIDs);
    QVERIFY(item->childCount() > 0);
    auto* row = dynamic_cast<XWellSymbolCheckListItem*>(item->child(0));
    QVERIFY(row && row->m_Ready && row->isChecked());
    // The code is taken from the row's text under legend category 0, the same code that keys the
    // class actors.
    const int code = ZStationData::attributeCode(row->text(0), 0);
    QVERIFY(classGeometry(item, code)->GetNumberOfCells() > 0);
    const int displayed = item->m_CollectionData->DisplayedSiteCount();

    // Unchecking the row zeroes its status class and empties that class's geometry. The setting
    // table's displayed count then drops below the earlier total.
    row->setChecked(false, true);
    QCOMPARE(item->m_CollectionData->m_StatusClasses.value(row->text(0)), 0);
    QCOMPARE(classGeometry(item, code)->GetNumberOfCells(), vtkIdType(0));
    auto* settings = qobject_cast<XStationSettingTable*>(item->m_SettingTable);
    QVERIFY(settings->item(XStationSettingTable::DisplayedRow, 1)->text().toInt() < displayed);

    // Hiding and then showing all classes brings back the full displayed count and the geometry of
    // the class.
    item->hideAllItems();
    QCOMPARE(item->m_CollectionData->DisplayedSiteCount(), 0);
    item->showAllItems();
    QCOMPARE(item->m_CollectionData->DisplayedSiteCount(), displayed);
    QVERIFY(classGeometry(item, code)->GetNumberOfCells() > 0);
}

void TestWellMap::settingTableEdits()
{
    PromptRecorder prompts;
    XStationItem* first = addCollection(m_WellIDs.mid(0, 3));
    XStationItem* second = addCollection(m_WellIDs.mid(3, 3));
    auto* table = qobject_cast<XStationSettingTable*>(second->m_SettingTable);
    QVERIFY(table);
    QSignalSpy renames(table, &XStationSettingTable::NameChanged);

    // A name already used by another collection is refused with a prompt, and the cell goes back
    // to the old name.
    table->item(XStationSettingTable::NameRow, 1)->setText(first->text(0));
    QCOMPARE(prompts.texts().size(), 1);
    QVERIFY(prompts.texts().first().startsWith("The name of the well collection must be unique"));
    QCOMPARE(table->item(XStationSettingTable::NameRow, 1)->text(), QStringLiteral("Well Collection #2"));
    // A name of blanks only is refused with a different prompt.
    table->item(XStationSettingTable::NameRow, 1)->setText(QStringLiteral("   "));
    QVERIFY(prompts.texts().last().startsWith("The name of the object may not be blank."));
    // Inner double spaces are kept as typed, and the rename reaches the tree text, the data and
    // exactly one NameChanged signal.
    table->item(XStationSettingTable::NameRow, 1)->setText(QStringLiteral("East  Wells"));
    QCOMPARE(renames.count(), 1);
    QCOMPARE(second->text(0), QStringLiteral("East  Wells"));
    QCOMPARE(second->m_CollectionData->m_Name, QStringLiteral("East  Wells"));

    // Another legend category replaces the rows by rows of its classes.
    auto* legend = qobject_cast<XComboBox*>(table->cellWidget(XStationSettingTable::LegendRow, 1));
    // Index 2 of the legend box sets category 2 and rebuilds the child rows for its classes.
    legend->setCurrentIndex(2);
    QCOMPARE(second->m_CollectionData->m_LegendCategory, 2);
    auto* row = dynamic_cast<XWellSymbolCheckListItem*>(second->child(0));
    QVERIFY(row);
    QCOMPARE(row->m_Category, 2);

    auto* opacity = qobject_cast<XSliderControl*>(table->cellWidget(XStationSettingTable::OpacityRow, 1));
    opacity->setValue(40);
    // The slider's value reaches the data only once the table is told that the opacity row
    // changed.
    table->ValueChanged(XStationSettingTable::OpacityRow, 1);
    QCOMPARE(second->m_CollectionData->m_Opacity, 40.0);

    // The "General" group closes and its flag stays with the collection.
    table->CellClicked(XStationSettingTable::GeneralRow, 0);
    QVERIFY(table->isRowHidden(XStationSettingTable::NameRow));
    QVERIFY(!second->m_CollectionData->m_SectionExpanded[1]);
}

void TestWellMap::savedCollectionsRestoreEqual()
{
    XStationItem* first = addCollection(m_WellIDs.mid(0, 3));
    XStationItem* second = addCollection(m_WellIDs.mid(3, 4));
    second->m_CollectionData->m_LabelField = 2;
    second->setChecked(false, true);
    QByteArray stored[2];
    for (int i = 0; i < 2; ++i) {
        // Each collection is written to its own byte array before both items are deleted.
        QDataStream out(&stored[i], QIODevice::WriteOnly);
        (i == 0 ? first : second)->m_CollectionData->write(out);
    }
    delete first;
    delete second;
    QCOMPARE(folder()->childCount(), 0);

    for (const QByteArray& bytes : stored) {
        QDataStream in(bytes);
        QString type;
        in >> type;
        QCOMPARE(type, QStringLiteral("Well"));
        folder()->restoreItem(in);
    }
    QCOMPARE(folder()->childCount(), 2);
    auto* a = dynamic_cast<XStationItem*>(folder()->child(0));
    auto* b = dynamic_cast<XStationItem*>(folder()->child(1));
    // The restored items keep their names, check states, label field and well ids, in the order
    // they were restored.
    QCOMPARE(a->text(0), QStringLiteral("Well Collection #1"));
    QCOMPARE(b->text(0), QStringLiteral("Well Collection #2"));
    QVERIFY(a->isChecked());
    QVERIFY(!b->isChecked());
    QCOMPARE(b->m_CollectionData->m_LabelField, 2);
    QCOMPARE(a->m_CollectionData->m_Wells.keys(), QStringList(m_WellIDs.mid(0, 3)));
    QCOMPARE(b->m_CollectionData->m_WellIDs, m_WellIDs.mid(3, 4));
    // The restored item's data key equals its data's GUID key.
    QCOMPARE(a->m_DataKey, a->m_CollectionData->m_GuidKey);
    QVERIFY(a->m_SettingTable && a->m_PropertyTable && a->childCount() > 0);
}

void TestWellMap::zoomToSelectedWells()
{
    PromptRecorder prompts;
    XStationItem* item = addCollection(m_WellIDs);
    XCanvas3D* canvas = m_Service.app->m_Canvas;
    double before[3];
    canvas->m_Camera->GetFocalPoint(before);
    item->ZoomToSelectedWells();
    // With no well selected, the zoom only shows this prompt and leaves the focal point where it
    // was.
    QCOMPARE(prompts.texts(), QStringList { "No wells have been selected!" });
    double after[3];
    canvas->m_Camera->GetFocalPoint(after);
    QCOMPARE(after[0], before[0]);

    // operator[] gives a reference into the map, so setting Selected changes the collection's own
    // well.
    WellData& well = item->m_CollectionData->m_Wells[m_WellIDs.at(1)];
    well.Selected = true;
    item->ZoomToSelectedWells();
    canvas->m_Camera->GetFocalPoint(after);
    // A single selected well ends up at the centre of the view, within one unit.
    QVERIFY(qAbs(after[0] - well.MapX) < 1.0);
    QVERIFY(qAbs(after[1] - well.MapY) < 1.0);

    // Two selected wells: the view holds both, centred, with little more
    // than their span in the dimension that fills it.
    WellData& other = item->m_CollectionData->m_Wells[m_WellIDs.at(4)];
    other.Selected = true;
    item->ZoomToSelectedWells();
    canvas->m_Camera->GetFocalPoint(after);
    QVERIFY(qAbs(after[0] - (well.MapX + other.MapX) / 2) < 1.0);
    QVERIFY(qAbs(after[1] - (well.MapY + other.MapY) / 2) < 1.0);
    double xmin, ymin, xmax, ymax;
    m_Service.app->GetViewExtent(&xmin, &ymin, &xmax, &ymax, false);
    for (const WellData* selected : { &well, &other }) {
        QVERIFY(selected->MapX > xmin && selected->MapX < xmax);
        QVERIFY(selected->MapY > ymin && selected->MapY < ymax);
    }
    const double w = qAbs(well.MapX - other.MapX);
    const double h = qAbs(well.MapY - other.MapY);
    // The two wells must lie more than 1000 units apart, so that the fit measured below means
    // something.
    QVERIFY(std::max(w, h) > 1000.0);
    // For example, with a span of 5000 by 1000 and a view of 5500 by 3800 the ratios are 1.1 and
    // 3.8; the smaller one, 1.1, must stay under 1.2. max(..., 1.0) keeps a zero span from
    // dividing by zero.
    QVERIFY(std::min((xmax - xmin) / std::max(w, 1.0), (ymax - ymin) / std::max(h, 1.0)) < 1.2);
}

void TestWellMap::addRunsTheSelectionDialog_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("cancelled") << false;
}

void TestWellMap::addRunsTheSelectionDialog()
{
    QFETCH(bool, accept);
    // With the default chooser, AddXItem runs the real selection dialog, which the timer answers.
    XStationFolder::setWellChooser(XStationFolder::WellChooser());
    const QStringList chosen = m_WellIDs.mid(0, 3);
    const int logged = usageLines().size();
    QWidget* parent = nullptr;
    int shown = -1;
    // The scope owns the polling timer, so the timer is gone once the test returns.
    QObject scope;
    answerSelectionDialog(&scope, [&](WellImportFromDBDialog* dialog) {
        parent = dialog->parentWidget();
        // Filtering by the id list and then adding every match fills the displayed table with the
        // chosen wells only.
        dialog->cbMatchWellID->setChecked(true);
        dialog->leWellIDPattern->setText(chosen.join(','));
        dialog->applyFiltersClicked();
        dialog->addAllClicked();
        shown = dialog->table_displayedWells->rowCount();
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
    // AddXItem blocks in the dialog's loop, and the polling timer answers the dialog from inside
    // that loop.
    folder()->AddXItem();
    QCOMPARE(parent, static_cast<QWidget*>(m_Window.get()));
    QCOMPARE(shown, chosen.size());
    // A rejected dialog makes no collection and logs no usage line.
    if (!accept) {
        QCOMPARE(folder()->childCount(), 0);
        QCOMPARE(usageLines().size(), logged);
        return;
    }
    QCOMPARE(folder()->childCount(), 1);
    auto* item = dynamic_cast<XStationItem*>(folder()->child(0));
    QVERIFY(item && item->m_Created);
    QCOMPARE(item->text(0), QStringLiteral("Well Collection #1"));
    // The chosen ids may come back in any order, so they are sorted before the comparison.
    QStringList ids = item->m_CollectionData->m_WellIDs;
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, chosen);
    QCOMPARE(item->m_CollectionData->m_Wells.keys(), chosen);
    // The dialog's filter settings stay with the collection.
    QCOMPARE(item->m_CollectionData->m_FilterOptions.m_MatchWellID, 1);
    QCOMPARE(item->m_CollectionData->m_FilterOptions.m_WellIDPattern, chosen.join(','));
    QCOMPARE(m_Service.app->m_ObjectList->currentItem(), item);
    QCOMPARE(usageLines().size(), logged + 1);
}

void TestWellMap::modifyChangesTheWells_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("cancelled") << false;
}

void TestWellMap::modifyChangesTheWells()
{
    QFETCH(bool, accept);
    PromptRecorder prompts;
    XStationItem* item = addCollection(m_WellIDs.mid(0, 3));
    QVERIFY(item);
    // Keep the second and third wells, drop the first, add the fourth.
    const QStringList kept = m_WellIDs.mid(1, 2);
    const QString added = m_WellIDs.at(3);
    QStringList shownFirst;
    QWidget* parent = nullptr;
    QObject scope;
    answerSelectionDialog(&scope, [&](WellImportFromDBDialog* dialog) {
        parent = dialog->parentWidget();
        // Column 0 of the displayed table, read before any change, lists the wells the collection
        // already holds.
        for (int row = 0; row < dialog->table_displayedWells->rowCount(); ++row)
            shownFirst << dialog->table_displayedWells->item(row, 0)->text();
        // The table is emptied, then filtered to the kept and added ids, and every match is added
        // back.
        dialog->removeAllClicked();
        dialog->cbMatchWellID->setChecked(true);
        dialog->leWellIDPattern->setText(QStringList(kept + QStringList(added)).join(','));
        dialog->applyFiltersClicked();
        dialog->addAllClicked();
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
    item->Modify();
    QCOMPARE(parent, static_cast<QWidget*>(m_Window.get()));
    std::sort(shownFirst.begin(), shownFirst.end());
    QCOMPARE(shownFirst, m_WellIDs.mid(0, 3));

    // An accepted dialog gives the second, third and fourth wells; a rejected one leaves the first
    // three.
    QStringList expected = accept ? kept + QStringList(added) : m_WellIDs.mid(0, 3);
    std::sort(expected.begin(), expected.end());
    QStringList ids = item->m_CollectionData->m_WellIDs;
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, expected);
    QCOMPARE(item->m_CollectionData->m_Wells.keys(), expected);
    // Every displayed well is drawn once, in its class's actor.
    vtkIdType cells = 0;
    // Entries that are not actors are skipped. The cells summed over all class actors must equal
    // the number of wells.
    for (vtkProp* actor : item->m_CollectionVisual->m_ClassActors) {
        if (auto* drawn = vtkActor::SafeDownCast(actor))
            cells += vtkPolyData::SafeDownCast(drawn->GetMapper()->GetInput())->GetNumberOfCells();
    }
    QCOMPARE(cells, vtkIdType(expected.size()));
}

void TestWellMap::importFromFileMakesACollection()
{
    PromptRecorder prompts;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("wells.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // An id that is no well of the project is left out before the count.
    file.write(QStringList { m_WellIDs.at(2), QStringLiteral("99999991"), m_WellIDs.at(0), m_WellIDs.at(1) }
                   .join(',')
                   .toUtf8());
    file.close();
    const int logged = usageLines(QStringLiteral("importWellsFromFile")).size();
    prompts.fileAnswers.enqueue(path);
    // The file answer gives the path, and the filter answer picks the well-ID format for reading
    // it.
    prompts.filterAnswers.enqueue(QStringLiteral("QVX Well ID (*.*)"));
    folder()->importWellsFromFile();

    // The unknown id is not counted, so the prompt reports three wells.
    QCOMPARE(prompts.texts(), QStringList { "3 wells have been imported.\n" });
    QCOMPARE(folder()->childCount(), 1);
    auto* item = dynamic_cast<XStationItem*>(folder()->child(0));
    QVERIFY(item && item->m_Created);
    QCOMPARE(item->text(0), QStringLiteral("Well Collection #1"));
    // The collection's id list keeps the file order without the unknown id, while its well map is
    // keyed in text order.
    QCOMPARE(item->m_CollectionData->m_WellIDs, (QStringList { m_WellIDs.at(2), m_WellIDs.at(0), m_WellIDs.at(1) }));
    QCOMPARE(item->m_CollectionData->m_Wells.keys(), m_WellIDs.mid(0, 3));
    QCOMPARE(m_Service.app->m_ObjectList->currentItem(), item);
    QCOMPARE(m_Service.app->m_SettingDockWindow->m_CurrentTable, item->m_SettingTable);
    QCOMPARE(usageLines(QStringLiteral("importWellsFromFile")).size(), logged + 1);
}

void TestWellMap::periodMarksFollowThePeriod()
{
    GAppData& app = *m_Service.app;
    // Public wells with a level in 2024, nearest the first of them; all but
    // one have none in the spring.
    const QStringList levelled = SqliteFile::rows(m_Service.valley(),
        QStringLiteral("select g.WellID from GWLByTimePeriod g join Well w on w.WellID = g.WellID"
                       " join WellSite ws on ws.WellSiteID = w.WellSiteID,"
                       " (select s.longitude x0, s.latitude y0 from GWLByTimePeriod p join Well v on v.WellID = p.WellID"
                       "  join WellSite s on s.WellSiteID = v.WellSiteID where p.TimePeriodID = 20 and s.AccessModeID = 1"
                       "  order by p.WellID limit 1)"
                       " where g.TimePeriodID = 20 and ws.AccessModeID = 1"
                       " order by (ws.longitude - x0) * (ws.longitude - x0) + (ws.latitude - y0) * (ws.latitude - y0)"
                       " limit 3"));
    QCOMPARE(levelled.size(), 3);
    QStringList sorted = levelled;
    std::sort(sorted.begin(), sorted.end());
    // After the delete below, only the lowest of the three ids keeps a level in period 21.
    const QStringList spring = sorted.mid(0, 1);
    QVERIFY(SqliteFile::exec(m_Service.valley(),
        QStringLiteral("delete from GWLByTimePeriod where TimePeriodID = 21 and WellID in (%1)").arg(sorted.mid(1).join(','))));

    // The app's periods are replaced by period 20, the year, and period 21, the spring. Each box
    // entry carries its period id as item data.
    qDeleteAll(app.m_DBTimePeriod.m_TimePeriods);
    app.m_DBTimePeriod.m_TimePeriods.clear();
    const QDate starts[2] = { QDate(2024, 1, 1), QDate(2024, 3, 1) };
    const QDate ends[2] = { QDate(2024, 12, 31), QDate(2024, 5, 31) };
    const QStringList names { "Year 2024", "Spring 2024" };
    for (int i = 0; i < 2; ++i) {
        auto* period = new ZTimePeriod;
        period->m_TimePeriodID = 20 + i;
        period->m_Name = names.at(i);
        period->m_StartDateTime = QDateTime(starts[i], QTime(0, 0));
        period->m_EndDateTime = QDateTime(ends[i], QTime(23, 59, 59));
        app.m_DBTimePeriod.m_TimePeriods.append(period);
        m_Window->m_TimePeriodBox->addItem(names.at(i), 20 + i);
    }
    // Selecting period 20 and reading the levels gives all three wells a mark.
    app.m_TimePeriodID = 20;
    app.UpdateGWLByTimePeriod();

    XStationItem* item = addCollection(levelled);
    QVERIFY(item);
    // The framed view must come to at most 100 world units per pixel at depth -10000 before the
    // marks are checked.
    QVERIFY(app.m_Canvas->worldUnitsPerPixel(-10000.0) <= 100.0);
    QCOMPARE(periodMarkedWells(item), sorted);

    // The main window's period box: the levels are read again and the marks
    // move to the wells that have one in the new period.
    m_Window->m_TimePeriodBox->setCurrentIndex(1);
    emit m_Window->m_TimePeriodBox->activated(1);
    QCOMPARE(app.m_TimePeriodID, 21);
    QCOMPARE(periodMarkedWells(item), spring);
}

void TestWellMap::twoCollectionsThroughTheProjectFile()
{
    PromptRecorder prompts;
    // Opening a project reads the project's lookup lists: the legend class
    // names must be those before the save as well.
    m_Service.app->InitializeProjectData();
    XStationItem* first = addCollection(m_WellIDs.mid(0, 3));
    XStationItem* second = addCollection(m_WellIDs.mid(3, 4));
    first->m_CollectionData->m_Wells[m_WellIDs.at(1)].Selected = true;
    first->m_CollectionData->m_Opacity = 60;
    second->m_CollectionData->m_LabelField = 2;
    second->m_CollectionData->m_LegendCategory = 2;
    second->legendPixmap();
    second->setChecked(false, true);
    // Writes each child collection of the folder to its own byte array, in tree order, so that the
    // state before saving and after reopening can be compared byte for byte.
    auto streams = [this]() {
        QList<QByteArray> written;
        for (int i = 0; i < folder()->childCount(); ++i) {
            QByteArray bytes;
            QDataStream out(&bytes, QIODevice::WriteOnly);
            dynamic_cast<XStationItem*>(folder()->child(i))->m_CollectionData->write(out);
            written << bytes;
        }
        return written;
    };
    const QList<QByteArray> before = streams();

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("wells.quorvel"));
    // The round trip saves and reopens through the File menu at the given path, and expects two
    // collections afterwards.
    CollectionRoundTrip::verify(*m_Window->m_FileMenu, path, prompts, [this] { return folder()->childCount(); }, 2);
    // After a failed round trip the children may be missing, and the casts below would yield null.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(streams(), before);
    auto* a = dynamic_cast<XStationItem*>(folder()->child(0));
    auto* b = dynamic_cast<XStationItem*>(folder()->child(1));
    QCOMPARE(a->text(0), QStringLiteral("Well Collection #1"));
    QCOMPARE(b->text(0), QStringLiteral("Well Collection #2"));
    QVERIFY(a->isChecked());
    QVERIFY(!b->isChecked());
    QCOMPARE(b->m_CollectionData->m_WellIDs, m_WellIDs.mid(3, 4));
    QCOMPARE(b->m_CollectionData->m_LabelField, 2);
    QCOMPARE(b->m_CollectionData->m_LegendCategory, 2);
    QCOMPARE(dynamic_cast<XWellSymbolCheckListItem*>(b->child(0))->m_Category, 2);
    // The checked collection is on the map again, the other is not.
    QVERIFY(a->m_Data->m_Drawn);
    QVERIFY(!b->m_Data->m_Drawn);
    vtkProp* symbols = vtkProp::SafeDownCast(a->m_CollectionVisual->m_MainProps->GetItemAsObject(0));
    QVERIFY(m_Service.app->m_Renderer->HasViewProp(symbols));
    // The lookup lists are filled again from the service, as initTestCase filled them, before the
    // next test runs.
    m_Service.fillLookupLists();
}

QTEST_MAIN(TestWellMap)
#include "tst_wellmap.moc"
