// Selecting, removing and zooming to the stations of a collection in a shown main window, through
// the local data service: the selection limit and its three warnings, rectangle and polygon
// borders, legend classes with their progress, the keys, the removal questions, the zooms and the
// scale bar after them, and the calls the open dialogs receive, read from a recording dialog set.
#include "support/PromptRecorder.h"
#include "support/RecordingStationViewers.h"
#include "support/SiteSelectionBed.h"
#include "support/StationTestService.h"
#include "support/TestMainWindow.h"
#include "support/TestPaths.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XProgressBar.h"
#include "app/XUtility.h"
#include "canvas/VScale.h"
#include "canvas/XCanvas3D.h"
#include "framework/XObjectList.h"
#include "layers/surfacewater/VSWStation.h"
#include "layers/surfacewater/XSWStationFolder.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/XSWStationSettingTable.h"
#include "layers/surfacewater/XSWStationSymbolCheckListItem.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "shell/Mainform.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <vtkCamera.h>
#include <vtkRenderer.h>

#include <memory>

namespace {

// The station records for the shared selection helpers.
struct StationSites
{
    using Data = ZSWStationData;
    using Record = SWStationData;
    // The selection helpers reach the stations through these accessors: the record map and the ID
    // list whose order the dialog calls follow.
    static QMap<QString, SWStationData>& sites(ZSWStationData& data) { return data.m_Stations; }
    static QStringList& order(ZSWStationData& data) { return data.m_StationIDs; }
    // Both the current and the Original coordinates get the made-up position, so the two agree.
    static void place(SWStationData& station, int id, double x, double y)
    {
        station.SWStationID = id;
        station.MapX = station.OriginalMapX = x;
        station.MapY = station.OriginalMapY = y;
    }
};
using StationBed = SiteSelectionBed<StationSites>;

// Records the range and the values of the first bar.
class StepRecordingBar : public XProgressBar
{
public:
    void setProgress(int value, int maximum) override
    {
        events << QStringLiteral("%1/%2").arg(value).arg(maximum);
        XProgressBar::setProgress(value, maximum);
    }
    void setValue(int value) override
    {
        events << QString::number(value);
        XProgressBar::setValue(value);
    }
    QStringList events;
};

// For a single pick, %1 is the count before the pick (500 in the data).
const QString LimitOne = QStringLiteral("The number of selected stations (%1) may not exceed 500");
// For a class, %1 is the count the class would reach (501 in the data).
const QString LimitClass = QStringLiteral("The number of selected SWStations (%1) may not exceed 500");
// For select-all, %1 is the displayed total, and the message holds a line break.
const QString LimitAll
    = QStringLiteral("Total number of displayed SWStations is %1. \nThe number of selected stations may not exceed 500");

} // namespace

class TestStationSelectionMap : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void selectionLimit_data();
    void selectionLimit();
    void bandAndPolygonBordersAreInclusive_data();
    void bandAndPolygonBordersAreInclusive();
    void oneStationAndItsKeys();
    void repickStaysOnThisLayer();
    void allAndNone();
    void classOperations_data();
    void classOperations();
    void classOperationsNeedARowOfThisLayer();
    void removals_data();
    void removals();
    void removeOneStation();
    void leavingOnlyTheDialogs();
    void legendRowsTellTheDialogs();
    void zooms_data();
    void zooms();

private:
    // Adds count made-up stations at (x, y), copies of station `model` with the given flag; their
    // ids start at 90000000 + first.
    QStringList addMadeUpStations(int count, double x, double y, bool selected, int first = 0,
        const QString& model = QStringLiteral("6"));
    QStringList selectedIDs() const;
    // The row is made current in the object list and selected, which is what the group operations
    // read. The result is null, with nothing selected, when the child is not a legend row.
    XSWStationSymbolCheckListItem* selectRow(int index) const;
    // The setting table's displayed row, column 1, is parsed as an integer.
    int displayedCount() const;

    StationTestService m_Service;
    std::unique_ptr<Mainform> m_Window;
    XSWStationItem* m_Item = nullptr;
    RecordingStationViewers* m_Viewers = nullptr;
};

void TestStationSelectionMap::initTestCase()
{
    // The program data folder points under the build directory for the whole test case and is
    // cleared again in cleanupTestCase.
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    UserData& user = *m_Service.app->m_UserData;
    user.m_UserID = 1;
    user.m_DatabaseID = 2;
    user.m_ProjectID = 1;
    // The station-choice answer is set once for the test case, before any init adds stations.
    m_Service.answerStationChoice();
}

void TestStationSelectionMap::init()
{
    // A fresh main window is shown for each test, and the six stations are added to it.
    TestMainWindow::show(*m_Service.app, m_Window);
    m_Item = m_Service.addStations({ "1", "2", "3", "4", "5", "6" });
    QVERIFY(m_Item);
    QCOMPARE(m_Item->m_CollectionData->m_Stations.size(), 6);
    // The 2 is the number of open dialogs the recorder stands for; classOperations expects
    // stations times this count as its progress steps.
    m_Viewers = new RecordingStationViewers(m_Item->m_CollectionData, 2);
    m_Item->setViewerSet(m_Viewers);
}

void TestStationSelectionMap::cleanup()
{
    // The raw pointers are cleared before the window is reset, so no test can use them once the
    // window is destroyed.
    m_Item = nullptr;
    m_Viewers = nullptr;
    m_Window.reset();
}

void TestStationSelectionMap::cleanupTestCase()
{
    XUtility::setProgramDataFolder(QString());
}

QStringList TestStationSelectionMap::addMadeUpStations(int count, double x, double y, bool selected, int first,
    const QString& model)
{
    ZSWStationData* data = m_Item->m_CollectionData;
    // A missing model ID gives a default-constructed record through QMap::value.
    return StationBed::addMadeUpSites(*data, data->m_Stations.value(model), count, x, y, selected, first);
}

QStringList TestStationSelectionMap::selectedIDs() const
{
    return StationBed::selectedIDs(*m_Item->m_CollectionData);
}

XSWStationSymbolCheckListItem* TestStationSelectionMap::selectRow(int index) const
{
    auto* row = dynamic_cast<XSWStationSymbolCheckListItem*>(m_Item->child(index));
    if (row) {
        m_Service.app->m_ObjectList->setCurrentItem(row);
        row->setSelected(true);
    }
    return row;
}

int TestStationSelectionMap::displayedCount() const
{
    auto* table = qobject_cast<XSWStationSettingTable*>(m_Item->m_SettingTable);
    return table->item(XSWStationSettingTable::DisplayedRow, 1)->text().toInt();
}

void TestStationSelectionMap::selectionLimit_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("selectedBefore");
    QTest::addColumn<int>("candidates");
    QTest::addColumn<QString>("message");

    // Candidates: made-up unselected stations on one spot; for "class" the four unselected stations
    // of station type 1; for "all" every displayed station (selectedBefore + 6 + candidates).
    QTest::newRow("one station at 499") << "one" << 499 << 1 << QString();
    QTest::newRow("one station at 500") << "one" << 500 << 1 << LimitOne.arg(500);
    QTest::newRow("band 499 + 1") << "band" << 499 << 1 << QString();
    // A band or polygon at 499 with 2 candidates would reach 501 and is refused, with 501 in the
    // message.
    QTest::newRow("band 499 + 2") << "band" << 499 << 2 << LimitOne.arg(501);
    QTest::newRow("polygon 499 + 2") << "polygon" << 499 << 2 << LimitOne.arg(501);
    // For a class, 495 + 4 = 499 and 496 + 4 = 500 pass, while 497 + 4 = 501 is refused.
    QTest::newRow("class 495 + 4") << "class" << 495 << 4 << QString();
    QTest::newRow("class 496 + 4") << "class" << 496 << 4 << QString();
    QTest::newRow("class 497 + 4") << "class" << 497 << 4 << LimitClass.arg(501);
    // For select-all, 6 + 493 = 499 and 6 + 494 = 500 displayed stations pass, while 6 + 495 = 501
    // is refused.
    QTest::newRow("all 499 displayed") << "all" << 0 << 493 << QString();
    QTest::newRow("all 500 displayed") << "all" << 0 << 494 << QString();
    QTest::newRow("all 501 displayed") << "all" << 0 << 495 << LimitAll.arg(501);
}

void TestStationSelectionMap::selectionLimit()
{
    QFETCH(QString, operation);
    QFETCH(int, selectedBefore);
    QFETCH(int, candidates);
    QFETCH(QString, message);

    ZSWStationData* data = m_Item->m_CollectionData;
    const SWStationData anchor = data->m_Stations.value("1");
    // Selected stations far away, of station type 3 (outside the class of the first row).
    addMadeUpStations(selectedBefore, anchor.MapX + 50000.0, anchor.MapY, true);
    const double cx = anchor.MapX + 30000.0, cy = anchor.MapY;
    QStringList fresh;
    // For "class" there are no made-up candidates; the candidates are the unselected members of
    // row 0's class.
    if (operation != "class")
        fresh = addMadeUpStations(candidates, cx, cy, false, 1000);
    const QStringList before = selectedIDs();
    // This confirms the setup: only the padding is selected so far.
    QCOMPARE(before.size(), selectedBefore);

    // The recorder captures every prompt while it is in scope, so no message box blocks the test.
    PromptRecorder prompts;
    if (operation == "one") {
        m_Item->SelectFeature(fresh.first());
    } else if (operation == "band") {
        m_Item->selectSites(cx - 10.0, cx + 10.0, cy - 10.0, cy + 10.0);
    } else if (operation == "polygon") {
        m_Item->selectSitesInPolygon(StationBed::rectangle(cx - 10, cy - 10, cx + 10, cy + 10));
    } else if (operation == "class") {
        QVERIFY(selectRow(0));
        // This confirms the data's candidate count before the group is selected.
        QCOMPARE(data->UnselectedSiteCountInGroup(1), candidates);
        m_Item->SelectGroup();
    } else {
        m_Item->SelectAll();
    }

    if (message.isEmpty()) {
        QVERIFY2(prompts.messages.isEmpty(), qPrintable(prompts.texts().join('\n')));
        // For "all", every displayed station ends up selected: the six stations plus the
        // candidates.
        const int expected = operation == "all" ? 6 + candidates : selectedBefore + candidates;
        QCOMPARE(data->SelectedSiteCount(), expected);
        QVERIFY(!m_Viewers->calls.isEmpty());
    } else {
        // The helper checks the message and its title and that the selection is still the one
        // saved in before. A failure inside it only returns from the helper, so the test checks
        // and stops here.
        StationBed::verifyRefused(prompts, message, m_Service.app->m_ApplicationName, *data, before);
        if (QTest::currentTestFailed())
            return;
        // A refused selection tells the dialogs nothing.
        QVERIFY(m_Viewers->calls.isEmpty());
    }
}

void TestStationSelectionMap::bandAndPolygonBordersAreInclusive_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("top");
    QTest::addColumn<bool>("inside");

    // Offsets of the sides from the station's position.
    QTest::newRow("band: on the left side") << "band" << 0.0 << 5.0 << -5.0 << 5.0 << true;
    // With right and top at 0, the station sits exactly on the top right corner.
    QTest::newRow("band: on the top right corner") << "band" << -5.0 << 0.0 << -5.0 << 0.0 << true;
    // A rectangle of zero size on the station still contains it.
    QTest::newRow("band: a point") << "band" << 0.0 << 0.0 << 0.0 << 0.0 << true;
    // Moving the left side 0.001 to the right of the station puts it outside.
    QTest::newRow("band: just right of it") << "band" << 0.001 << 5.0 << -5.0 << 5.0 << false;
    QTest::newRow("polygon: on the left side") << "polygon" << 0.0 << 5.0 << -5.0 << 5.0 << true;
    QTest::newRow("polygon: on the bottom side") << "polygon" << -5.0 << 5.0 << 0.0 << 5.0 << true;
    QTest::newRow("polygon: just below it") << "polygon" << -5.0 << 5.0 << 0.001 << 5.0 << false;
}

void TestStationSelectionMap::bandAndPolygonBordersAreInclusive()
{
    QFETCH(QString, shape);
    QFETCH(double, left);
    QFETCH(double, right);
    QFETCH(double, bottom);
    QFETCH(double, top);
    QFETCH(bool, inside);

    // A station of its own, far from the others; a hidden one on the same spot stays out.
    const SWStationData anchor = m_Item->m_CollectionData->m_Stations.value("1");
    // The spot is 40000 units from station 1 in both directions, so only the made-up stations can
    // fall inside.
    const double x = anchor.MapX + 40000.0, y = anchor.MapY + 40000.0;
    const QString id = addMadeUpStations(1, x, y, false).first();
    // first = 10 gives the hidden station an ID distinct from the first made-up station.
    const QString hidden = addMadeUpStations(1, x, y, false, 10).first();
    m_Item->m_CollectionData->m_Stations[hidden].Displayed = false;
    const ZPolygon2D square = StationBed::rectangle(x + left, y + bottom, x + right, y + top);

    if (shape == "band")
        m_Item->selectSites(x + left, x + right, y + bottom, y + top);
    else
        m_Item->selectSitesInPolygon(square);
    QCOMPARE(selectedIDs(), inside ? QStringList { id } : QStringList());
    // The recorder writes each ID followed by its selected flag, here already "+".
    QCOMPARE(m_Viewers->calls, inside ? QStringList { "stationsAdded " + id + "+" } : QStringList());

    // The same area deselects it again (the hidden station, selected meanwhile, keeps its flag).
    m_Viewers->calls.clear();
    // The hidden station is flagged selected directly; the area deselect below skips it because it
    // is not displayed.
    m_Item->m_CollectionData->m_Stations[hidden].Selected = true;
    if (shape == "band")
        m_Item->deselectSites(x + left, x + right, y + bottom, y + top);
    else
        m_Item->deselectSitesInPolygon(square);
    QCOMPARE(selectedIDs(), QStringList { hidden });
    QCOMPARE(m_Viewers->calls, inside ? QStringList { "stationsDeselected " + id + "-" } : QStringList());
}

void TestStationSelectionMap::oneStationAndItsKeys()
{
    PromptRecorder prompts;
    m_Service.app->m_Modified = false;
    m_Item->SelectFeature(QStringLiteral("3"));
    QCOMPARE(m_Item->m_CurrentSWStationID, QStringLiteral("3"));
    QCOMPARE(selectedIDs(), QStringList { "3" });
    // The flag is set before the dialogs hear of the station.
    QCOMPARE(m_Viewers->calls, QStringList({ "oneSelected 3+ record 3", "analytes" }));
    QVERIFY(m_Service.app->m_Modified);

    // Keys on a station in the wrong state, or on no station of the collection, do nothing.
    m_Viewers->calls.clear();
    // This covers reselecting a selected station, deselecting an unselected one, an unknown ID for
    // select and remove, and an empty ID. None of them prompts, calls the dialogs or changes the
    // current station.
    m_Item->SelectFeature(QStringLiteral("3"));
    m_Item->DeselectFeature(QStringLiteral("4"));
    m_Item->SelectFeature(QStringLiteral("9999"));
    m_Item->RemoveFeature(QStringLiteral("9999"));
    m_Item->SelectFeature(QString());
    QVERIFY(prompts.messages.isEmpty());
    QVERIFY(m_Viewers->calls.isEmpty());
    QCOMPARE(m_Item->m_CurrentSWStationID, QStringLiteral("3"));

    m_Item->DeselectFeature(QStringLiteral("3"));
    QVERIFY(selectedIDs().isEmpty());
    QCOMPARE(m_Viewers->calls, QStringList { "oneDeselected 3-" });
}

void TestStationSelectionMap::repickStaysOnThisLayer()
{
    // A station picked on this layer is picked again after the selection changes.
    m_Item->FeaturePicked(QStringLiteral("2"), -1);
    QSignalSpy picks(m_Item, &XSWStationItem::FeaturePickedSignal);
    m_Item->SelectFeature(QStringLiteral("4"));
    // Selecting station 4 emits the pick of station 2 once more, and the application's selected
    // feature stays on it.
    QCOMPARE(picks.size(), 1);
    QCOMPARE(picks.first().at(0).toInt(), 2);
    QCOMPARE(m_Service.app->m_SelectedFeatureID, QStringLiteral("2"));

    // A pick of another layer, whose feature id happens to name a station here, is left alone.
    picks.clear();
    // With no selected item the application's pick belongs to no layer here, even though feature
    // ID "5" names one of these stations.
    m_Service.app->m_SelectedItem = nullptr;
    m_Service.app->m_SelectedFeatureID = QStringLiteral("5");
    m_Item->SelectFeature(QStringLiteral("6"));
    m_Item->SelectAll();
    QVERIFY(picks.isEmpty());
    // The item keeps its own earlier pick, station 2.
    QCOMPARE(m_Item->m_PickedSWStationID, QStringLiteral("2"));
    QCOMPARE(m_Service.app->m_SelectedFeatureID, QStringLiteral("5"));
}

void TestStationSelectionMap::allAndNone()
{
    // A hidden station is neither counted nor selected; the ids go in list order.
    m_Item->m_CollectionData->m_Stations["4"].Displayed = false;
    m_Item->m_CollectionData->m_StationIDs = QStringList { "6", "5", "4", "3", "2", "1" };
    m_Item->SelectAll();
    // selectedIDs is in ascending ID order, while the dialog calls below follow the reversed
    // m_StationIDs order and skip hidden station 4.
    QCOMPARE(selectedIDs(), QStringList({ "1", "2", "3", "5", "6" }));
    QCOMPARE(m_Viewers->calls,
        QStringList({ "added 6+", "added 5+", "added 3+", "added 2+", "added 1+", "bulkAddFinished" }));

    // Deselecting all hands the dialogs the whole list; the hidden station keeps its flag.
    m_Item->m_CollectionData->m_Stations["4"].Selected = true;
    m_Viewers->calls.clear();
    m_Item->DeselectAll();
    QCOMPARE(selectedIDs(), QStringList { "4" });
    // Deselect-all passes every ID in list order, including hidden station 4, which keeps its "+".
    QCOMPARE(m_Viewers->calls, QStringList { "allDeselected 6-,5-,4+,3-,2-,1-" });
}

void TestStationSelectionMap::classOperations_data()
{
    QTest::addColumn<bool>("select");
    QTest::newRow("select") << true;
    QTest::newRow("deselect") << false;
}

void TestStationSelectionMap::classOperations()
{
    QFETCH(bool, select);

    // Row 0: station type 1 (stations 1, 2, 3 and 5); station 4 stays selected throughout.
    ZSWStationData* data = m_Item->m_CollectionData;
    // Station 4 belongs to another class, so it stays selected in both directions.
    data->m_Stations["4"].Selected = true;
    if (!select) {
        for (const char* id : { "1", "2", "3", "5" })
            data->m_Stations[id].Selected = true;
    }
    // Station 5 is hidden but still a member of the class, so it changes with the others.
    data->m_Stations["5"].Displayed = false;    // hidden members change too
    QVERIFY(selectRow(0));
    StepRecordingBar bar;
    XProgressBar* programBar = m_Service.app->m_ProgressBar;
    m_Service.app->m_ProgressBar = &bar;
    if (select)
        m_Item->SelectGroup();
    else
        m_Item->UnselectGroup();
    // The program's bar is restored before any comparison, because a failing QCOMPARE returns at
    // once and would leave the application pointing at this destroyed local bar.
    m_Service.app->m_ProgressBar = programBar;

    QCOMPARE(selectedIDs(), select ? QStringList({ "1", "2", "3", "4", "5" }) : QStringList { "4" });
    // "loading" marks calls made while the application's loading flag was set; the flag is cleared
    // by the end.
    const QString call = select ? QStringLiteral("added %1+ loading") : QStringLiteral("deselected %1- loading");
    QCOMPARE(m_Viewers->calls,
        QStringList({ call.arg(1), call.arg(2), call.arg(3), call.arg(5), QStringLiteral("bulkAddFinished") }));
    // Four stations, two open dialogs: eight steps.
    QCOMPARE(bar.events, QStringList({ "0/8", "1", "2", "3", "4", "5", "6", "7", "8" }));
    QCOMPARE(bar.m_FirstLabel->text(), QStringLiteral("Updating data..."));
    QVERIFY(!m_Service.app->m_Loading);
}

void TestStationSelectionMap::classOperationsNeedARowOfThisLayer()
{
    // The layer itself, or a row of another collection, selected in the tree: nothing happens.
    XSWStationItem* other = m_Service.addStations({ "1", "2" });
    QVERIFY(other);
    PromptRecorder prompts;
    // The layer node itself and a legend row of another collection are each tried in turn.
    // clearSelection runs first so that only the node under test is selected.
    for (QTreeWidgetItem* node : { static_cast<QTreeWidgetItem*>(m_Item), other->child(0) }) {
        m_Service.app->m_ObjectList->clearSelection();
        m_Service.app->m_ObjectList->setCurrentItem(node);
        node->setSelected(true);
        m_Item->SelectGroup();
        m_Item->UnselectGroup();
        m_Item->RemoveGroup();
    }
    QVERIFY(prompts.messages.isEmpty());
    QVERIFY(selectedIDs().isEmpty());
    QVERIFY(m_Viewers->calls.isEmpty());
    // RemoveGroup asked nothing and removed nothing in either case.
    QCOMPARE(m_Item->m_CollectionData->m_Stations.size(), 6);
}

void TestStationSelectionMap::removals_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("gone");
    QTest::addColumn<int>("rows");

    // Stations 2 and 3 are selected; station 4 (type 2) is hidden by its legend row.
    const QString selected = QStringLiteral("Do you want to remove the selected stations from the display?");
    const QString unselected = QStringLiteral("Do you want to remove the unselected stations from Display?");
    const QString group = QStringLiteral("Do you want to remove the selected group of SWStations from Display?");
    // Removing the selected stations 2 and 3 leaves type 1 with 1 and 5, so all three rows remain.
    QTest::newRow("selected, yes") << "selected" << true << selected << QStringList { "2", "3" } << 3;
    QTest::newRow("selected, no") << "selected" << false << selected << QStringList() << 3;
    // The unselected stations include hidden station 4; only 2 and 3 remain, which leaves one
    // legend row.
    QTest::newRow("unselected, yes") << "unselected" << true << unselected << QStringList { "1", "4", "5", "6" } << 1;
    QTest::newRow("unselected, no") << "unselected" << false << unselected << QStringList() << 3;
    // The group is row 0's whole class, 1, 2, 3 and 5, whether selected or not, which leaves two
    // rows.
    QTest::newRow("group, yes") << "group" << true << group << QStringList { "1", "2", "3", "5" } << 2;
    QTest::newRow("group, no") << "group" << false << group << QStringList() << 3;
}

void TestStationSelectionMap::removals()
{
    QFETCH(QString, operation);
    QFETCH(bool, yes);
    QFETCH(QString, question);
    QFETCH(QStringList, gone);
    QFETCH(int, rows);

    ZSWStationData* data = m_Item->m_CollectionData;
    data->m_Stations["2"].Selected = data->m_Stations["3"].Selected = true;
    auto* typeTwo = dynamic_cast<XSWStationSymbolCheckListItem*>(m_Item->child(1));
    QVERIFY(typeTwo && typeTwo->m_ClassID == 2);
    // Unchecking the type 2 row hides station 4 before the removal, and the calls this makes are
    // cleared below.
    typeTwo->setChecked(false, true);
    QVERIFY(!data->m_Stations.value("4").Displayed);
    QCOMPARE(m_Item->childCount(), 3);
    m_Viewers->calls.clear();
    QVERIFY(selectRow(0));

    PromptRecorder prompts;
    // One answer is queued, because each removal asks one question.
    prompts.buttonAnswers << (yes ? QMessageBox::Yes : QMessageBox::No);
    if (operation == "selected")
        m_Item->RemoveSelectedStations();
    else if (operation == "unselected")
        m_Item->RemoveUnselectedStations();
    else
        m_Item->RemoveGroup();

    // The helper checks the question text; a failure inside it only returns from the helper, so
    // the test checks and stops here.
    StationBed::verifyRemovalQuestion(prompts, question);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(prompts.messages.first().title, m_Service.app->m_ApplicationName);
    if (!yes) {
        QCOMPARE(data->m_Stations.size(), 6);
        QVERIFY(m_Viewers->calls.isEmpty());
        return;
    }
    QStringList left = QStringList({ "1", "2", "3", "4", "5", "6" });
    for (const QString& id : qAsConst(gone))
        left.removeOne(id);
    // QMap keys come out sorted, and left is built in ascending order, so both the map and the ID
    // list must match it.
    QCOMPARE(data->m_Stations.keys(), left);
    QCOMPARE(data->m_StationIDs, left);
    // A removal reaches the dialogs as one call listing every removed ID.
    QCOMPARE(m_Viewers->calls, QStringList { QStringLiteral("leave %1 replot 1 from 1").arg(gone.join(',')) });
    // The legend rows were made again: a class that lost every station has no row left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(m_Item->childCount(), rows);
    QVERIFY(m_Item->m_Data->m_Drawn);
    QCOMPARE(displayedCount(), data->DisplayedSiteCount());
}

void TestStationSelectionMap::removeOneStation()
{
    ZSWStationData* data = m_Item->m_CollectionData;
    // Station 3 is picked first so that its removal has a pick to release.
    m_Item->FeaturePicked(QStringLiteral("3"), -1);
    QCOMPARE(m_Service.app->m_SelectedFeatureID, QStringLiteral("3"));

    PromptRecorder prompts;
    // The first removal is answered No and the second Yes.
    prompts.buttonAnswers << QMessageBox::No << QMessageBox::Yes;
    m_Item->RemoveFeature(QStringLiteral("3"));
    QCOMPARE(prompts.texts(), QStringList { QStringLiteral("Do you want to remove the station from Display?") });
    QVERIFY(data->m_Stations.contains("3"));
    QVERIFY(m_Viewers->calls.isEmpty());

    m_Item->RemoveFeature(QStringLiteral("3"));
    QVERIFY(!data->m_Stations.contains("3"));
    QVERIFY(!data->m_StationIDs.contains("3"));
    // The pick of the removed station is released.
    QVERIFY(m_Item->m_PickedSWStationID.isEmpty());
    QVERIFY(m_Service.app->m_SelectedFeatureID.isEmpty());
    // The dialogs first hear that the station leaves and then that the current station was
    // removed.
    QCOMPARE(m_Viewers->calls, QStringList({ "leaves 3 replot 1", "currentRemoved 3" }));
    QCOMPARE(displayedCount(), 5);
}

void TestStationSelectionMap::leavingOnlyTheDialogs()
{
    // Without fromCollection the stations leave the dialogs only.
    ZSWStationData* data = m_Item->m_CollectionData;
    const QStringList ids = data->m_StationIDs;
    const QStringList keys = data->m_Stations.keys();
    m_Item->FeaturePicked(QStringLiteral("2"), -1);
    // With both flags false the call reads "replot 0 from 0" and the collection keeps every
    // station, yet the pick of station 2 is still released.
    m_Item->RemoveStations({ "2", "5" }, false, false);
    QCOMPARE(data->m_StationIDs, ids);
    QCOMPARE(data->m_Stations.keys(), keys);
    QCOMPARE(m_Viewers->calls, QStringList { "leave 2,5 replot 0 from 0" });
    QVERIFY(m_Item->m_PickedSWStationID.isEmpty());

    // An empty list does nothing.
    m_Viewers->calls.clear();
    // Empty lists make no call, even with the flags set.
    m_Item->RemoveStations({}, true, true);
    m_Item->AddStationsToViewers({}, true);
    QVERIFY(m_Viewers->calls.isEmpty());
}

void TestStationSelectionMap::legendRowsTellTheDialogs()
{
    // Unchecking a row takes its selected stations out of the dialogs (they stay selected in the
    // collection); checking it puts them back.
    ZSWStationData* data = m_Item->m_CollectionData;
    for (const char* id : { "2", "4", "5" })
        data->m_Stations[id].Selected = true;
    auto* row = dynamic_cast<XSWStationSymbolCheckListItem*>(m_Item->child(0));
    QVERIFY(row && row->isChecked());
    // Only the selected members of the unchecked class (2 and 5) leave; station 4 is of another
    // class. That leaves 4 and 6 displayed, a count of 2.
    row->setCheckState(0, Qt::Unchecked);
    QCOMPARE(m_Viewers->calls, QStringList { "leave 2,5 replot 1 from 0" });
    QVERIFY(data->IsSiteSelected("2") && !data->m_Stations.value("2").Displayed);
    QCOMPARE(displayedCount(), 2);

    m_Viewers->calls.clear();
    row->setCheckState(0, Qt::Checked);
    QCOMPARE(m_Viewers->calls, QStringList { "shownAgain 2,5 replot 1" });

    // Hiding and showing all rows at once leaves the dialogs alone, and the counts follow.
    m_Viewers->calls.clear();
    // Hiding and showing all rows at once reaches no dialog, while both counts follow: 0, then 6.
    m_Item->hideAllItems();
    QCOMPARE(displayedCount(), 0);
    QCOMPARE(data->DisplayedSiteCount(), 0);
    m_Item->showAllItems();
    QCOMPARE(displayedCount(), 6);
    QVERIFY(m_Viewers->calls.isEmpty());
}

void TestStationSelectionMap::zooms_data()
{
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QStringList>("framed");
    QTest::addColumn<QString>("warning");

    // For "all", only station 3 is left displayed, so the view frames just that one station.
    QTest::newRow("all, one station displayed") << "all" << QStringList() << QStringList { "3" } << QString();
    QTest::newRow("selected") << "selected" << QStringList { "3" } << QStringList { "3" } << QString();
    QTest::newRow("selected, none selected")
        << "selected" << QStringList() << QStringList() << QStringLiteral("No stations have been selected!");
    // The group zoom frames row 0's class, stations 1, 2, 3 and 5.
    QTest::newRow("group of row 0") << "group" << QStringList() << QStringList { "1", "2", "3", "5" } << QString();
}

void TestStationSelectionMap::zooms()
{
    QFETCH(QString, zoom);
    QFETCH(QStringList, selected);
    QFETCH(QStringList, framed);
    QFETCH(QString, warning);

    ZSWStationData* data = m_Item->m_CollectionData;
    if (zoom == "all") {
        // For "all", each station's display flag is set by whether the row lists it among the
        // framed stations.
        for (auto station = data->m_Stations.begin(); station != data->m_Stations.end(); ++station)
            station->Displayed = framed.contains(station.key());
    }
    for (const QString& id : qAsConst(selected))
        data->m_Stations[id].Selected = true;
    if (zoom == "group")
        QVERIFY(selectRow(0));
    // The view's size per unit of scale, as the program has measured it by the time its laid-out
    // window offers a zoom (at the project's first zoom or any resize).
    m_Service.app->UpdateViewSizePerScale();
    vtkCamera* camera = m_Service.app->m_Renderer->GetActiveCamera();
    // The scale is saved so the warning case can show that the camera did not move.
    const double scaleBefore = camera->GetParallelScale();

    XCanvas3D* canvas = m_Service.app->m_Canvas;
    canvas->createScale();
    // The bar labels are read before the zoom so that the change can be shown afterwards.
    const QStringList barBefore { canvas->m_Scale->metricLabel(), canvas->m_Scale->imperialLabel() };

    PromptRecorder prompts;
    // The flag is cleared before the zoom; it is expected to be set even when the zoom only warns.
    m_Service.app->m_Modified = false;
    if (zoom == "all")
        m_Item->ZoomToAllSWStations();
    else if (zoom == "selected")
        m_Item->ZoomToSelectedSWStations();
    else
        m_Item->ZoomToGroup();
    QVERIFY(m_Service.app->m_Modified);

    if (!warning.isEmpty()) {
        QCOMPARE(prompts.texts(), QStringList { warning });
        QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Warning);
        QCOMPARE(camera->GetParallelScale(), scaleBefore);
        return;
    }
    QVERIFY(prompts.messages.isEmpty());
    // This builds the bounding box of the framed stations.
    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
    for (const QString& id : qAsConst(framed)) {
        const SWStationData station = data->m_Stations.value(id);
        xmin = std::min(xmin, station.MapX);
        xmax = std::max(xmax, station.MapX);
        ymin = std::min(ymin, station.MapY);
        ymax = std::max(ymax, station.MapY);
    }
    double w = xmax - xmin, h = ymax - ymin;
    // Only when both sides are at most 1000 does the box become 1000 by 1000; a single station (0
    // by 0) gets it, while 5000 by 200 keeps its own sides.
    if (w <= 1000.0 && h <= 1000.0)
        w = h = 1000.0;
    // The larger of the two fits gets a 10 % margin. With w = h = 1000, a width per scale of 2 and
    // a height per scale of 1.5, this is max(500, 666.7) × 1.1 ≈ 733.3.
    const double scale = std::max(w / m_Service.app->m_ViewWidthPerScale, h / m_Service.app->m_ViewHeightPerScale) * 1.1;
    double focal[3];
    camera->GetFocalPoint(focal);
    // The focal point must lie on the box centre within a relative 1e-6, with a floor of 1 for
    // values near zero.
    QVERIFY(qAbs(focal[0] - (xmin + xmax) / 2) < 1e-6 * std::max(1.0, qAbs(focal[0])));
    QVERIFY(qAbs(focal[1] - (ymin + ymax) / 2) < 1e-6 * std::max(1.0, qAbs(focal[1])));
    QVERIFY2(qAbs(camera->GetParallelScale() - scale) < 1e-6 * scale,
        qPrintable(QStringLiteral("%1 != %2").arg(camera->GetParallelScale()).arg(scale)));

    // The scale bar shows the new view: a bar built for it now reads the same.
    const QStringList barAfter { canvas->m_Scale->metricLabel(), canvas->m_Scale->imperialLabel() };
    // The zoom itself changed the bar's labels; rebuilding the bar then gives the same text, so
    // the labels already matched the new view.
    QVERIFY(barAfter != barBefore);
    canvas->m_Scale->update();
    QCOMPARE(barAfter, (QStringList { canvas->m_Scale->metricLabel(), canvas->m_Scale->imperialLabel() }));
}

QTEST_MAIN(TestStationSelectionMap)
#include "tst_stationselectionmap.moc"
