// The find-well and find-station tools of the View menu against the local
// data service: the lists of the displayed wells (two layers sharing a well,
// a hidden well, ids in text order, names, aliases of a source), the queries
// that resolve a name or an alias (an apostrophe doubled), the flight, the
// tree's current layer and the pick, and the organisation that searches by
// alias first.
#include "support/PromptRecorder.h"
#include "support/SqliteFile.h"
#include "support/StationTestService.h"
#include "support/TestPaths.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "framework/XObjectList.h"
#include "layers/surfacewater/XSWStationFolder.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "layers/wells/XStationFolder.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "shell/FindStationDialog.h"
#include "shell/FindWellDialog.h"
#include "shell/Mainform.h"
#include "shell/ViewMenu.h"

#include <QAction>
#include <QComboBox>
#include <QTest>

#include <vtkCamera.h>

#include <memory>

namespace {
// Two layers of demo wells that share well 10; well 118's name holds an apostrophe, wells 8 and 17
// alone have city-well aliases.
const QStringList FirstLayer { "9", "10", "118", "57" };
// The second layer repeats well 10 from the first layer. That is why the id list shows 10 only
// once, and why finding 10 picks the first layer.
const QStringList SecondLayer { "10", "100", "33", "17", "8" };
// init checks this against the loaded well 118, so the doubled-quote query expected by
// nameWithApostropheIsFound rests on the real data.
const QString ApostropheName = QStringLiteral("O'Brien Ranch 118");
} // namespace

// Each test gets a fresh Mainform with two well layers added in init and destroyed in cleanup. The
// local service, the well chooser hook and the user identity are set once in initTestCase and last
// for the whole run.
class TestFindSites : public QObject
{
    Q_OBJECT
private slots:
    // Starts the local service once. The chooser hook installed here answers with m_Chosen, so
    // whatever addWells puts there becomes the wells of the next collection.
    void initTestCase();
    // Builds a new window and adds FirstLayer, then SecondLayer, so the first layer always sits
    // before the second in the tree.
    void init();
    void cleanup();
    void cleanupTestCase();

    void wellListHoldsTheDisplayedWells_data();
    void wellListHoldsTheDisplayedWells();
    void aliasListOfASource_data();
    void aliasListOfASource();
    void organisationPreselectsTheFirstAliasSource_data();
    void organisationPreselectsTheFirstAliasSource();
    void nameWithApostropheIsFound();
    void sharedWellIsPickedInTheFirstLayer();
    void aliasIsResolvedAmongTheDisplayedWells();
    void unresolvedNameMovesNothing();
    void uncheckedLayersRefuseTheTool();
    void stationsByIdAndName();

private:
    // Returns null when the service adds no collection; init fails the test in that case.
    XStationItem* addWells(const QStringList& ids);
    // Dereferenced without a check; every caller triggers the Find Well action first.
    FindWellDialog& wellDialog() const { return *m_Window->m_ViewMenu->m_FindWellDialog; }
    // Lists every item in combo order, so comparisons also check order and duplicates.
    QStringList listed(QComboBox* box) const;
    // setCurrentIndex alone does not emit activated, so the signal a user's choice would send is
    // emitted by hand. A missing text records a failure naming it and returns from this helper
    // only.
    void choose(QComboBox* box, const QString& text) const;
    // Only x and y are returned, for comparison with a well's MapX and MapY.
    QPointF focalPoint() const;
    // The table of the displayed wells that the name and alias queries begin with: the wells of both
    // layers in folder and key order.
    static QString wellIdTable();
    // The service's database, which SqliteFile reads for expected values and edits directly.
    QString valley() const { return m_Service.valley(); }

    StationTestService m_Service;
    std::unique_ptr<Mainform> m_Window;
    // Ids the chooser hook hands to the next added collection; addWells sets it.
    QStringList m_Chosen;
    // Both layer pointers are reassigned in every init, after cleanup has destroyed the previous
    // window.
    XStationItem* m_First = nullptr;
    XStationItem* m_Second = nullptr;
};

void TestFindSites::initTestCase()
{
    // Cleared again in cleanupTestCase.
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
    QString error;
    // The error text filled by start becomes the failure message.
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    m_Service.fillLookupLists();
    g_CurrentUser->m_RoleIDs = { 33, 34 };
    UserData& user = *m_Service.app->m_UserData;
    user.m_UserID = 1;
    user.m_DatabaseID = 2;
    user.m_ProjectID = 1;
    m_Service.app->m_ApplicationName = QStringLiteral("Quorvel Explorer");
    // Answers every well choice with m_Chosen, so adding a collection needs no dialog.
    XStationFolder::setWellChooser([this](ZStationData*, QStringList* ids) {
        *ids = m_Chosen;
        return true;
    });
    m_Service.answerStationChoice();
}

void TestFindSites::init()
{
    // Resets the organisation here because organisationPreselectsTheFirstAliasSource changes it.
    m_Service.app->m_UserData->m_OrganizationID = 1;
    // Selection and found well live on the app object, which outlives each window, so they are
    // cleared before each test.
    m_Service.app->m_SelectedItem = nullptr;
    m_Service.app->m_SelectedFeatureID.clear();
    m_Service.app->m_FoundWellID.clear();
    m_Window = std::make_unique<Mainform>();
    m_Window->resize(1000, 700);
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
    m_First = addWells(FirstLayer);
    m_Second = addWells(SecondLayer);
    QVERIFY(m_First && m_Second);
    // Confirms the loaded name so the apostrophe tests depend on actual data.
    QCOMPARE(m_First->m_CollectionData->m_Wells.value("118").WellName, ApostropheName);
    // Close enough for the layers to draw their wells (and keep a pick) wherever Pan To goes.
    const WellData& well = m_First->m_CollectionData->m_Wells.value("9");
    m_Service.app->m_Canvas->jumpTo(well.MapX, well.MapY, 20000.0);
}

void TestFindSites::cleanup()
{
    // Destroys the window and its layers and dialogs; m_First and m_Second must not be used until
    // init runs again.
    m_Window.reset();
}

void TestFindSites::cleanupTestCase()
{
    // Restores the default chooser so the hook no longer captures this test object.
    XStationFolder::setWellChooser(XStationFolder::WellChooser());
    XUtility::setProgramDataFolder(QString());
}

XStationItem* TestFindSites::addWells(const QStringList& ids)
{
    m_Chosen = ids;
    XStationItem* item = m_Service.addCollection();
    // Frames the collection only when one was added.
    if (item)
        m_Service.frameCollection(item);
    return item;
}

QStringList TestFindSites::listed(QComboBox* box) const
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

void TestFindSites::choose(QComboBox* box, const QString& text) const
{
    // findText matches exactly and case-sensitively by default.
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

QPointF TestFindSites::focalPoint() const
{
    double f[3];
    m_Service.app->m_Camera->GetFocalPoint(f);
    return QPointF(f[0], f[1]);
}

QString TestFindSites::wellIdTable()
{
    // Ids follow folder order and then sorted string keys: first layer 10, 118, 57, 9, then second
    // layer 10, 100, 17, 33, 8. Hidden or duplicate wells stay in the table.
    QString sql = QStringLiteral("DECLARE @t table (WellId int) ");
    for (const QString& id : QStringList { "10", "118", "57", "9", "10", "100", "17", "33", "8" })
        sql += QStringLiteral(" INSERT INTO @t (WellId) VALUES('%1') ").arg(id);
    return sql;
}

void TestFindSites::wellListHoldsTheDisplayedWells_data()
{
    QTest::addColumn<QString>("searchBy");
    QTest::addColumn<QStringList>("texts");
    // Unique, in text order; well 57 is hidden by its layer.
    QTest::newRow("well ids") << "Well ID" << QStringList { "10", "100", "118", "17", "33", "8", "9" };
    QStringList names;
    // The seven displayed wells; 118's name comes from the constant, the others from the database.
    for (const QString& id : QStringList { "9", "10", "118", "100", "33", "17", "8" }) {
        names << (id == "118" ? ApostropheName
                              : SqliteFile::rows(valley(), "select WellName from Well where WellID = " + id).value(0));
    }
    // Sorted to match the dialog's text order.
    std::sort(names.begin(), names.end());
    QTest::newRow("well names") << "Well Name" << names;
}

void TestFindSites::wellListHoldsTheDisplayedWells()
{
    QFETCH(QString, searchBy);
    QFETCH(QStringList, texts);
    // Hidden before the tool opens, so the list the dialog builds leaves it out.
    m_First->m_CollectionData->m_Wells["57"].Displayed = false;
    m_Window->m_ViewMenu->m_FindWellAction->trigger();
    FindWellDialog& dialog = wellDialog();
    QVERIFY(dialog.isVisible());
    // Five search modes, with Well ID preselected under organisation 1.
    QCOMPARE(listed(dialog.cbSearchBy), (QStringList { "Well ID", "Well Name", "City Wells", "State Well Number",
                                           "Local ID" }));
    QCOMPARE(dialog.cbSearchBy->currentIndex(), 0);
    choose(dialog.cbSearchBy, searchBy);
    QCOMPARE(listed(dialog.cbWells), texts);
}

void TestFindSites::aliasListOfASource_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("sourceID");
    // Each row pairs a search mode with the WellAliasSourceID whose aliases it should list.
    QTest::newRow("state well numbers") << "State Well Number" << 6;
    QTest::newRow("city wells, not every well has one") << "City Wells" << 1;
}

void TestFindSites::aliasListOfASource()
{
    QFETCH(QString, source);
    QFETCH(int, sourceID);
    // Expected aliases: distinct values across all eight wells of both layers, sorted.
    QStringList expected = SqliteFile::rows(valley(),
        QStringLiteral("select distinct Alias from WellAlias where WellAliasSourceID = %1 and WellID in "
                       "(9, 10, 118, 57, 100, 33, 17, 8)")
            .arg(sourceID));
    std::sort(expected.begin(), expected.end());
    // At least two aliases, so the comparison also checks their order.
    QVERIFY(expected.size() >= 2);
    m_Window->m_ViewMenu->m_FindWellAction->trigger();
    choose(wellDialog().cbSearchBy, source);
    QCOMPARE(listed(wellDialog().cbWells), expected);
    // The dialog must have loaded the source's aliases with this exact query.
    QVERIFY(!m_Service.service.operationsReceiving(
                 QStringLiteral("select wellid, alias from wellalias where WellAliasSourceID = %1 order by wellid")
                     .arg(sourceID))
                 .isEmpty());
}

void TestFindSites::organisationPreselectsTheFirstAliasSource_data()
{
    QTest::addColumn<int>("organization");
    QTest::addColumn<QString>("searchBy");
    // Organisation 14 preselects City Wells; any other organisation falls back to Well ID.
    QTest::newRow("organisation 14") << 14 << "City Wells";
    QTest::newRow("another organisation") << 13 << "Well ID";
}

void TestFindSites::organisationPreselectsTheFirstAliasSource()
{
    QFETCH(int, organization);
    QFETCH(QString, searchBy);
    m_Service.app->m_UserData->m_OrganizationID = organization;
    QAction* tool = m_Window->m_ViewMenu->m_FindWellAction;
    // Runs twice: the choice is changed to Well Name and the dialog is closed each time. The
    // second opening must show the preselection again, and closing must uncheck the tool.
    for (int opening = 0; opening < 2; ++opening) {
        tool->trigger();
        QCOMPARE(wellDialog().cbSearchBy->currentText(), searchBy);
        // Another choice does not outlive the closing.
        choose(wellDialog().cbSearchBy, QStringLiteral("Well Name"));
        QTest::mouseClick(wellDialog().pushButton, Qt::LeftButton);
        QVERIFY(!tool->isChecked());
    }
}

void TestFindSites::nameWithApostropheIsFound()
{
    m_Window->m_ViewMenu->m_FindWellAction->trigger();
    FindWellDialog& dialog = wellDialog();
    choose(dialog.cbSearchBy, QStringLiteral("Well Name"));
    choose(dialog.cbWells, ApostropheName);
    // Saved to show that Pan To moves the camera without zooming.
    const double scale = m_Service.app->m_Camera->GetParallelScale();
    QTest::mouseClick(dialog.pbPanto, Qt::LeftButton);

    // The name with its quote doubled.
    const QString sql = wellIdTable()
        + QStringLiteral(" Select top 1 well.wellid from well INNER JOIN @t ON [@t].WellId = well.WellId where "
                         "wellname = 'O''Brien Ranch 118'");
    // The name query went out exactly once, through GetList.
    QCOMPARE(m_Service.service.operationsReceiving(sql), QStringList { "GetList" });
    QCOMPARE(m_Service.app->m_FoundWellID, QStringLiteral("118"));
    const WellData& well = m_First->m_CollectionData->m_Wells.value("118");
    QVERIFY(std::abs(focalPoint().x() - well.MapX) < 1e-3);
    QVERIFY(std::abs(focalPoint().y() - well.MapY) < 1e-3);
    QVERIFY(std::abs(m_Service.app->m_Camera->GetParallelScale() - scale) < 1e-6 * scale);
    // The found well becomes the tree's current layer, the selected feature and the selected
    // visual.
    QCOMPARE(m_Service.app->m_ObjectList->currentItem(), static_cast<QTreeWidgetItem*>(m_First));
    QCOMPARE(m_Service.app->m_SelectedFeatureID, QStringLiteral("118"));
    QCOMPARE(m_Service.app->m_SelectedItem, m_First->m_Visual);
}

void TestFindSites::sharedWellIsPickedInTheFirstLayer()
{
    // The second layer is made current first, so choosing the first layer does not come from the
    // tree's existing state.
    m_Service.app->m_ObjectList->setCurrentItem(m_Second);
    m_Window->m_ViewMenu->m_FindWellAction->trigger();
    // Well ID is preselected under organisation 1, so 10 is an id here.
    choose(wellDialog().cbWells, QStringLiteral("10"));
    QTest::mouseClick(wellDialog().pbZoomto, Qt::LeftButton);
    QCOMPARE(m_Service.app->m_ObjectList->currentItem(), static_cast<QTreeWidgetItem*>(m_First));
    QCOMPARE(m_Service.app->m_SelectedItem, m_First->m_Visual);
    QCOMPARE(m_Service.app->m_FoundWellID, QStringLiteral("10"));
    // Zoom To, unlike Pan To, sets the scale to pointZoomScale.
    QVERIFY(std::abs(m_Service.app->m_Camera->GetParallelScale() - m_Service.app->pointZoomScale()) < 1e-6);
}

void TestFindSites::aliasIsResolvedAmongTheDisplayedWells()
{
    // Well 100's alias in source 12, which the Local ID mode queries (asserted below).
    const QString alias =
        SqliteFile::rows(valley(), "select Alias from WellAlias where WellAliasSourceID = 12 and WellID = 100").value(0);
    QVERIFY(!alias.isEmpty());
    m_Window->m_ViewMenu->m_FindWellAction->trigger();
    choose(wellDialog().cbSearchBy, QStringLiteral("Local ID"));
    choose(wellDialog().cbWells, alias);
    QTest::mouseClick(wellDialog().pbPanto, Qt::LeftButton);
    QCOMPARE(m_Service.app->m_FoundWellID, QStringLiteral("100"));
    // Well 100 exists only in the second layer.
    QCOMPARE(m_Service.app->m_ObjectList->currentItem(), static_cast<QTreeWidgetItem*>(m_Second));
    QCOMPARE(m_Service.app->m_SelectedFeatureID, QStringLiteral("100"));
    const QString sql = wellIdTable()
        + QStringLiteral(" Select top 1 wellalias.wellid from wellalias INNER JOIN @t ON [@t].WellId = "
                         "wellalias.WellId where WellAliasSourceID = 12 and wellalias.alias = '%1'")
              .arg(alias);
    QCOMPARE(m_Service.service.operationsReceiving(sql), QStringList { "GetList" });
}

void TestFindSites::unresolvedNameMovesNothing()
{
    m_Window->m_ViewMenu->m_FindWellAction->trigger();
    FindWellDialog& dialog = wellDialog();
    choose(dialog.cbSearchBy, QStringLiteral("Well Name"));
    choose(dialog.cbWells, ApostropheName);
    // The well is renamed on the server after the list was made.
    QVERIFY(SqliteFile::exec(valley(), "update Well set WellName = 'Renamed' where WellID = 118"));
    const QPointF before = focalPoint();
    QTest::mouseClick(dialog.pbPanto, Qt::LeftButton);
    // Restored before any check, so a failed comparison does not leave the shared database renamed
    // for later tests.
    QVERIFY(SqliteFile::exec(valley(), "update Well set WellName = 'O''Brien Ranch 118' where WellID = 118"));
    // Nothing resolved: camera unmoved, and no found well or selection set.
    QCOMPARE(focalPoint(), before);
    QVERIFY(m_Service.app->m_FoundWellID.isEmpty());
    QVERIFY(m_Service.app->m_SelectedFeatureID.isEmpty());
}

void TestFindSites::uncheckedLayersRefuseTheTool()
{
    // Records the texts of prompts shown while it lives.
    PromptRecorder prompts;
    m_First->setChecked(false, true);
    m_Second->setChecked(false, true);
    QAction* tool = m_Window->m_ViewMenu->m_FindWellAction;
    tool->trigger();
    QCOMPARE(prompts.texts(),
        QStringList { "No wells have been added to the display yet. \nPlease add wells first!" });
    // Refusing leaves the tool unchecked and the dialog hidden.
    QVERIFY(!tool->isChecked());
    QVERIFY(!wellDialog().isVisible());
    // One checked layer with wells is enough.
    m_Second->setChecked(true, true);
    tool->trigger();
    QVERIFY(wellDialog().isVisible());
    // Only the checked second layer's wells are listed, in text order.
    QCOMPARE(listed(wellDialog().cbWells), (QStringList { "10", "100", "17", "33", "8" }));
}

void TestFindSites::stationsByIdAndName()
{
    XSWStationItem* stations = m_Service.addStations({ "1", "2", "3" });
    QVERIFY(stations);
    QStringList names = SqliteFile::rows(valley(), "select Name from SWStation where SWStationID in (1, 2, 3)");
    std::sort(names.begin(), names.end());
    QAction* tool = m_Window->m_ViewMenu->m_FindStationAction;
    tool->trigger();
    FindStationDialog& dialog = *m_Window->m_ViewMenu->m_FindStationDialog;
    QVERIFY(dialog.isVisible());
    // Station ID is the first mode and preselected, so ids are listed first.
    QCOMPARE(listed(dialog.cbSearchBy), (QStringList { "Station ID", "Station Name" }));
    QCOMPARE(listed(dialog.cbStations), (QStringList { "1", "2", "3" }));
    choose(dialog.cbSearchBy, QStringLiteral("Station Name"));
    QCOMPARE(listed(dialog.cbStations), names);

    const QString name = SqliteFile::rows(valley(), "select Name from SWStation where SWStationID = 2").value(0);
    choose(dialog.cbStations, name);
    QTest::mouseClick(dialog.pbZoomto, Qt::LeftButton);
    // Same table prefix as for wells, keyed by SWStationID, with the name quoted by
    // XUtility::sqlString.
    QString sql = QStringLiteral("DECLARE @t table (SWStationID int) ");
    for (const QString& id : QStringList { "1", "2", "3" })
        sql += QStringLiteral(" INSERT INTO @t (SWStationID) VALUES('%1') ").arg(id);
    sql += QStringLiteral(" Select top 1 s.SWStationID from SWStation as s INNER JOIN @t ON [@t].SWStationID = "
                          "s.SWStationID where s.Name = ")
        + XUtility::sqlString(name);
    QCOMPARE(m_Service.service.operationsReceiving(sql), QStringList { "GetList" });
    const SWStationData& station = stations->m_CollectionData->m_Stations.value("2");
    // Only x is compared for the station.
    QVERIFY(std::abs(focalPoint().x() - station.MapX) < 1e-3);
    QCOMPARE(m_Service.app->m_ObjectList->currentItem(), static_cast<QTreeWidgetItem*>(stations));
    QCOMPARE(m_Service.app->m_SelectedFeatureID, QStringLiteral("2"));
    // A station found is not kept as a found well.
    QVERIFY(m_Service.app->m_FoundWellID.isEmpty());
    // Closing the dialog unchecks the tool.
    QTest::mouseClick(dialog.pushButton, Qt::LeftButton);
    QVERIFY(!tool->isChecked());
}

// Generates main to run every private slot; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_MAIN(TestFindSites)
#include "tst_findsites.moc"
