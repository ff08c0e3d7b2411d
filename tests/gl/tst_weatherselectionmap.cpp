// Selecting, removing and zooming to the stations of a weather-station collection in a shown main
// window, through the local data service: the selection limit and its warnings, rectangle, polygon
// and radius borders, hidden networks, the keys, the removal questions, the zooms and the map menus.
#include "support/MenuProbe.h"
#include "support/ModalAnswer.h"
#include "support/PromptRecorder.h"
#include "support/RadiusAnswer.h"
#include "support/SiteSelectionBed.h"
#include "support/WeatherMapFixture.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "app/ZPolygon2D.h"
#include "canvas/RadiusDialog.h"
#include "canvas/XCanvas3D.h"
#include "layers/weather/VWeatherStation.h"
#include "layers/weather/XWeatherStationItem.h"
#include "layers/weather/XWeatherStationSymbolCheckListItem.h"
#include "layers/weather/ZWeatherStation.h"
#include "shell/Mainform.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <vtkCamera.h>
#include <vtkRenderer.h>

namespace {

// The %1 is filled by each data row in selectionLimit_data; for a single station it shows the
// count already selected (500), while for a rectangle or polygon it shows the total the selection
// would reach (495 + 10 = 505).
const QString WxLimitText = QStringLiteral("The number of selected Stations (%1) may not exceed 500");

// The demo stations of networks 1 (12, 18, 24, 30, 36) and 5 (10, 16, 22, 28, 34).
const QStringList WxStations { "10", "12", "16", "18", "22", "24", "28", "30", "34", "36" };

// The weather-station records for the shared selection helpers (the made-up stations come from
// the weather map fixture).
struct WeatherSites
{
    using Data = ZWeatherStation;
    using Record = WeatherStationRecord;
    // The map is returned by reference, so the shared bed helpers read and change the collection's
    // own station records.
    static QMap<QString, WeatherStationRecord>& sites(ZWeatherStation& data) { return data.m_Stations; }
};
using WeatherBed = SiteSelectionBed<WeatherSites>;

} // namespace

// QTest runs each private slot as a test function. initTestCase and cleanupTestCase bracket the
// whole run, and init and cleanup bracket every single test.
class TestWeatherSelectionMap : public QObject, public WeatherMapFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void selectionLimit_data();
    void selectionLimit();
    void rectangleAndPolygonBorders();
    void hiddenNetworksAreNeverCaught();
    void radius();
    void oneStationAndItsKeys();
    void allAndNone();
    void removals_data();
    void removals();
    void zooms_data();
    void zooms();
    void mapMenus();

private:
    QStringList selectedIDs() const;
    XWeatherStationSymbolCheckListItem* legendRow(int networkPosition) const;
    void answerRadius(double metres);

    // The collection under test. init sets it and cleanup clears it, so every test starts from a
    // fresh collection of the ten demo stations.
    XWeatherStationItem* m_Item = nullptr;
};

void TestWeatherSelectionMap::initTestCase()
{
    QString error;
    // If the fixture cannot start, the whole run stops, and the fixture's error text is the
    // failure message.
    QVERIFY2(startFixture(&error), qPrintable(error));
}

void TestWeatherSelectionMap::init()
{
    QVERIFY(openWindow());
    // The size check proves that each of the ten ids became a station.
    m_Item = m_Service.addCollection(WxStations);
    QVERIFY(m_Item);
    QCOMPARE(m_Item->m_CollectionData->m_Stations.size(), WxStations.size());
    viewAt(m_Item, -13553000.0, 4736000.0, 450.0);
    // Every test counts from all ten stations being visible, so a station that is not displayed
    // fails the setup before any test runs.
    for (const WeatherStationRecord& station : qAsConst(m_Item->m_CollectionData->m_Stations))
        QVERIFY(station.Displayed);
}

void TestWeatherSelectionMap::cleanup()
{
    // The pointer is dropped before the window closes; the next init assigns a new collection.
    m_Item = nullptr;
    closeWindow();
}

void TestWeatherSelectionMap::cleanupTestCase()
{
    stopFixture();
}

QStringList TestWeatherSelectionMap::selectedIDs() const
{
    // The tests compare this list with lists written in ascending id order, such as WxStations.
    return WeatherBed::selectedIDs(*m_Item->m_CollectionData);
}

XWeatherStationSymbolCheckListItem* TestWeatherSelectionMap::legendRow(int networkPosition) const
{
    // Only the item's direct children are searched. The first symbol row with the asked network
    // position is returned, or nullptr if there is none; callers dereference the result unchecked,
    // so that row must exist. Position 0 holds network 1: hiding it leaves 10, 16, 22, 28 and 34.
    for (int i = 0; i < m_Item->childCount(); ++i) {
        auto* row = dynamic_cast<XWeatherStationSymbolCheckListItem*>(m_Item->child(i));
        if (row && row->m_NetworkPosition == networkPosition)
            return row;
    }
    return nullptr;
}

void TestWeatherSelectionMap::answerRadius(double metres)
{
    // This is queued before each SelectStationswithinRadius call in radius(), to answer the radius
    // dialog that call opens.
    RadiusAnswer::metres(this, metres);
}

void TestWeatherSelectionMap::selectionLimit_data()
{
    // selectedBefore is how many stations are already selected, and unselected is how many
    // candidates there are. An empty warning means the operation must succeed with no prompt.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("selectedBefore");
    QTest::addColumn<int>("unselected");
    QTest::addColumn<QString>("warning");
    QTest::newRow("one station at 499") << "one" << 499 << 1 << QString();
    QTest::newRow("one station at 500") << "one" << 500 << 1 << WxLimitText.arg(500);
    // 490 + 10 = 500 stays inside the limit, while 495 + 10 in the next rows goes over it.
    QTest::newRow("rectangle of 10 at 490") << "rectangle" << 490 << 10 << QString();
    QTest::newRow("rectangle of 10 at 495") << "rectangle" << 495 << 10 << WxLimitText.arg(505);
    QTest::newRow("polygon of 10 at 495") << "polygon" << 495 << 10 << WxLimitText.arg(505);
    QTest::newRow("all of 500") << "all" << 0 << 500 << QString();
    // For "all", the 501 includes the ten demo stations; selectionLimit tops the collection up to
    // this total.
    QTest::newRow("all of 501") << "all" << 0 << 501
        << QStringLiteral("Total number of displayed Stations is 501. \nThe number of selected Stations may not exceed 500");
}

void TestWeatherSelectionMap::selectionLimit()
{
    QFETCH(QString, operation);
    QFETCH(int, selectedBefore);
    QFETCH(int, unselected);
    QFETCH(QString, warning);
    ZWeatherStation* data = m_Item->m_CollectionData;
    // Made-up stations far from the demo's: the selected ones 5 km north, the candidates 5 km south.
    const WeatherStationRecord model = data->m_Stations.value(QStringLiteral("10"));
    addMadeUpStations(m_Item, selectedBefore, true, 0, QStringLiteral("10"), 0.0, 5000.0);
    QStringList candidates;
    if (operation == "all") {
        // Every station held counts, the demo's ten included; one network hidden still counts.
        candidates = addMadeUpStations(m_Item, unselected - data->m_Stations.size(), false, 1000, QStringLiteral("10"),
            0.0, -5000.0);
        legendRow(0)->setChecked(false, true);
    } else {
        candidates = addMadeUpStations(m_Item, unselected, false, 1000, QStringLiteral("10"), 0.0, -5000.0);
    }
    viewAt(m_Item, model.MapX, model.MapY, 50.0);
    // Taken now so that a refused operation can be shown to leave the selection exactly as it was.
    const QStringList before = selectedIDs();

    // It records the prompts raised from here on; its messages are checked below.
    PromptRecorder prompts;
    if (operation == "one") {
        m_Item->SelectFeature(candidates.first());
    } else if (operation == "rectangle") {
        // The arguments are x bounds, then y bounds. This 20 m square sits 5 km south of station
        // 10, around the candidates, so the demo stations and the already selected stations 5 km
        // north stay outside it.
        m_Item->selectSites(model.MapX - 10.0, model.MapX + 10.0, model.MapY - 5010.0, model.MapY - 4990.0);
    } else if (operation == "polygon") {
        // The same square as the rectangle case, given as a polygon from two opposite corners.
        m_Item->selectSitesInPolygon(WeatherBed::rectangle(model.MapX - 10.0, model.MapY - 5010.0, model.MapX + 10.0, model.MapY - 4990.0));
    } else {
        m_Item->SelectAll();
    }
    if (warning.isEmpty()) {
        QVERIFY2(prompts.messages.isEmpty(), qPrintable(prompts.texts().join('|')));
        if (operation == "all")
            QCOMPARE(selectedIDs().size(), data->m_Stations.size());
        else
            QCOMPARE(selectedIDs().size(), before.size() + (operation == "one" ? 1 : candidates.size()));
    } else {
        QCOMPARE(prompts.texts(), QStringList { warning });
        QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Warning);
        // The limit refuses the whole operation; it does not select a partial set up to 500.
        QCOMPARE(selectedIDs(), before);
    }
}

void TestWeatherSelectionMap::rectangleAndPolygonBorders()
{
    ZWeatherStation* data = m_Item->m_CollectionData;
    const WeatherStationRecord a = data->m_Stations.value(QStringLiteral("12"));
    // The bounds are the station's own position: caught.
    m_Item->selectSites(a.DisplayX, a.DisplayX + 1.0, a.DisplayY - 1.0, a.DisplayY);
    QCOMPARE(selectedIDs(), QStringList { "12" });
    // Just beside it: nothing more is caught, nothing is deselected.
    m_Item->deselectSites(a.DisplayX + 0.001, a.DisplayX + 1.0, a.DisplayY - 1.0, a.DisplayY);
    QCOMPARE(selectedIDs(), QStringList { "12" });
    // This time the station lies on the upper x edge and the lower y edge; deselecting it shows
    // those edges are inclusive too.
    m_Item->deselectSites(a.DisplayX - 1.0, a.DisplayX, a.DisplayY, a.DisplayY + 1.0);
    QVERIFY(selectedIDs().isEmpty());

    // A 200 m square centred on station 12; the check below shows that no other demo station lies
    // inside it.
    const ZPolygon2D square = WeatherBed::rectangle(a.DisplayX - 100.0, a.DisplayY - 100.0, a.DisplayX + 100.0, a.DisplayY + 100.0);
    m_Item->selectSitesInPolygon(square);
    QCOMPARE(selectedIDs(), QStringList { "12" });
    m_Item->deselectSitesInPolygon(square);
    QVERIFY(selectedIDs().isEmpty());
}

void TestWeatherSelectionMap::hiddenNetworksAreNeverCaught()
{
    ZWeatherStation* data = m_Item->m_CollectionData;
    // Station 10 belongs to network 5, which is hidden next.
    data->SetSiteSelected(QStringLiteral("10"), true);
    // Position 4 is network 5; hiding it leaves only network 1's stations catchable.
    legendRow(4)->setChecked(false, true);
    const double wide = 1e9;
    m_Item->selectSites(-wide, wide, -wide, wide);
    // Station 10 stays selected beside network 1's five, while 16, 22, 28 and 34 of the hidden
    // network are skipped.
    QCOMPARE(selectedIDs(), (QStringList { "10", "12", "18", "24", "30", "36" }));
    // The hidden network's selected station stays selected through deselection too.
    m_Item->deselectSites(-wide, wide, -wide, wide);
    QCOMPARE(selectedIDs(), QStringList { "10" });
    const ZPolygon2D everything = WeatherBed::rectangle(-wide, -wide, wide, wide);
    m_Item->selectSitesInPolygon(everything);
    QCOMPARE(selectedIDs().size(), 6);
    m_Item->deselectSitesInPolygon(everything);
    QCOMPARE(selectedIDs(), QStringList { "10" });
}

void TestWeatherSelectionMap::radius()
{
    ZWeatherStation* data = m_Item->m_CollectionData;
    m_Item->m_SearchCircleSeconds[0] = 0.0;
    m_Item->m_SearchCircleSeconds[1] = 0.0;
    const WeatherStationRecord centre = data->m_Stations.value(QStringLiteral("12"));
    const WeatherStationRecord other = data->m_Stations.value(QStringLiteral("18"));
    double latitude = 0.0, longitude = 0.0;
    // The circle's centre comes from station 12's display position converted back to latitude and
    // longitude, and a return of 0 marks success. Because of this, the centre need not match the
    // station's stored coordinates exactly.
    QCOMPARE(XUtility::mercatorToGeodetic(centre.DisplayX, centre.DisplayY, QStringLiteral("WGE"), &latitude,
                 &longitude, QStringLiteral("WGE")),
        0);
    const double distance = XUtility::haversineDistance(latitude, longitude, other.Latitude, other.Longitude);
    // Any small gap left by the conversion shows up here, which is why the check below accepts
    // station 12 only when toCentre < distance.
    const double toCentre = XUtility::haversineDistance(latitude, longitude, centre.Latitude, centre.Longitude);
    m_Service.app->m_FeaturePicked = true;
    // The search is centred on the current station.
    m_Item->m_CurrentStationID = QStringLiteral("12");

    // Exactly at the radius: not caught (the centre station itself is).
    answerRadius(distance);
    m_Item->SelectStationswithinRadius();
    // A station exactly at the radius is not caught, so the boundary is exclusive.
    QVERIFY(!data->m_Stations.value("18").Selected);
    QCOMPARE(data->m_Stations.value("12").Selected, toCentre < distance);
    data->SetSiteSelected(QStringLiteral("12"), false);
    // Raising the radius by one part in a million is enough to include station 18.
    answerRadius(distance * 1.000001);
    m_Item->SelectStationswithinRadius();
    QVERIFY(data->m_Stations.value("18").Selected);

    // Over the limit: refused, the circle still drawn; a hidden network is never caught.
    m_Item->DeselectAll();
    legendRow(0)->setChecked(false, true);
    // 1e6 m covers every demo station, yet only the visible network 5 is caught.
    answerRadius(1e6);
    m_Item->SelectStationswithinRadius();
    QCOMPARE(selectedIDs(), (QStringList { "10", "16", "22", "28", "34" }));
    m_Item->DeselectAll();
    addMadeUpStations(m_Item, 499, true, 0, QStringLiteral("10"), 0.0, 5000.0);
    PromptRecorder prompts;
    answerRadius(1e6);
    m_Item->SelectStationswithinRadius();
    // 499 made-up stations are already selected, plus network 5's 5 visible stations, gives 504.
    // Network 1 is still hidden and adds nothing.
    QCOMPARE(prompts.texts(), QStringList { WxLimitText.arg(504) });
}

void TestWeatherSelectionMap::oneStationAndItsKeys()
{
    ZWeatherStation* data = m_Item->m_CollectionData;
    // Ids not held and stations already in the asked state change nothing.
    m_Item->SelectFeature(QStringLiteral("99"));
    m_Item->SelectFeature(QString());
    m_Item->DeselectFeature(QStringLiteral("12"));
    QVERIFY(selectedIDs().isEmpty());
    m_Item->SelectFeature(QStringLiteral("12"));
    QCOMPARE(selectedIDs(), QStringList { "12" });
    // Selecting a station also makes it the current station.
    QCOMPARE(m_Item->m_CurrentStationID, QStringLiteral("12"));

    // The last deselected station is announced as the pick again.
    m_Service.app->m_SelectedFeatureID.clear();
    m_Item->DeselectFeature(QStringLiteral("12"));
    QVERIFY(selectedIDs().isEmpty());
    QCOMPARE(m_Service.app->m_SelectedFeatureID, QStringLiteral("12"));
    QVERIFY(m_Service.app->m_SelectedItem == m_Item->m_CollectionVisual);

    // R asks first; "&No" keeps the station.
    PromptRecorder prompts;
    // An id that is not held raises no question at all.
    m_Item->RemoveFeature(QStringLiteral("99"));
    QVERIFY(prompts.messages.isEmpty());
    m_Item->RemoveFeature(QStringLiteral("12"));
    QCOMPARE(prompts.texts(), QStringList { "Do you want to remove the Station from Display?" });
    QVERIFY(data->m_Stations.contains(QStringLiteral("12")));
}

void TestWeatherSelectionMap::allAndNone()
{
    ZWeatherStation* data = m_Item->m_CollectionData;
    // Reset so that the check after SelectAll proves SelectAll marks the data modified.
    m_Service.app->m_Modified = false;
    legendRow(4)->setChecked(false, true);
    m_Item->SelectAll();
    // Network 5 is hidden, yet all ten stations are selected; unlike the rectangle, polygon and
    // radius searches, SelectAll ignores hidden networks.
    QCOMPARE(selectedIDs(), WxStations);
    QVERIFY(m_Service.app->m_Modified);
    m_Item->DeselectAll();
    QVERIFY(selectedIDs().isEmpty());
    // The selected count agrees with the per-station flags.
    QCOMPARE(data->SelectedSiteCount(), 0);
}

void TestWeatherSelectionMap::removals_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("removed");
    // station removes the current station; selected removes the two stations preselected in
    // removals; group removes all of network 5, whose legend row is selected first.
    QTest::newRow("station") << "station" << "Do you want to remove the Station from Display?" << QStringList { "12" };
    QTest::newRow("selected") << "selected" << "Do you want to remove the selected Stations from Display?"
                              << QStringList { "16", "18" };
    QTest::newRow("group") << "group" << "Do you want to remove the selected group of stations from Display?"
                           << QStringList { "10", "16", "22", "28", "34" };
}

void TestWeatherSelectionMap::removals()
{
    QFETCH(QString, operation);
    QFETCH(QString, question);
    QFETCH(QStringList, removed);
    ZWeatherStation* data = m_Item->m_CollectionData;
    data->SetSiteSelected(QStringLiteral("16"), true);
    data->SetSiteSelected(QStringLiteral("18"), true);
    m_Item->m_CurrentStationID = QStringLiteral("12");
    // The removed station holds the pick.
    m_Item->FeaturePicked(removed.first(), -1);
    QVERIFY(m_Service.app->m_SelectedItem == m_Item->m_CollectionVisual);
    if (operation == "group")
        selectNode(legendRow(4));
    // The lambda is run twice, first answered No and then Yes, so each operation is checked both
    // ways.
    const auto run = [&]() {
        if (operation == "station") {
            // RemoveStation takes no id; the current station id names the one to remove.
            m_Item->m_CurrentStationID = QStringLiteral("12");
            m_Item->RemoveStation();
        } else if (operation == "selected") {
            m_Item->RemoveSelectedStations();
        } else {
            m_Item->RemoveGroup();
        }
    };
    {
        PromptRecorder prompts;
        prompts.buttonAnswers.enqueue(QMessageBox::No);
        run();
        QCOMPARE(prompts.texts(), QStringList { question });
        // No is also the default button, so refusing is the path an accidental Enter takes.
        QCOMPARE(prompts.messages.first().defaultButton, QMessageBox::No);
        QCOMPARE(data->m_Stations.size(), WxStations.size());
    }
    PromptRecorder prompts;
    prompts.buttonAnswers.enqueue(QMessageBox::Yes);
    run();
    QStringList kept = WxStations;
    for (const QString& id : removed)
        kept.removeAll(id);
    // QMap keys come back sorted, and WxStations is sorted with removeAll keeping its order, so
    // both lists line up.
    QCOMPARE(data->m_Stations.keys(), kept);
    // This list is sorted before the comparison because the check covers its contents, not its
    // order.
    QStringList ids = data->m_StationIDs;
    ids.sort();
    QCOMPARE(ids, kept);
    QVERIFY(m_Service.app->m_SelectedFeatureID.isEmpty());
    QVERIFY(m_Item->m_CurrentStationID.isEmpty() || !removed.contains(m_Item->m_CurrentStationID));
    // The network 5 row disappears only when its whole group is removed; removing 12, or 16 and
    // 18, keeps it.
    QCOMPARE(legendRow(4) != nullptr, operation != "group");
}

void TestWeatherSelectionMap::zooms_data()
{
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<QStringList>("framed");
    QTest::newRow("all") << "all" << WxStations;
    QTest::newRow("network of one station") << "group" << QStringList { "12" };
}

void TestWeatherSelectionMap::zooms()
{
    QFETCH(QString, zoom);
    QFETCH(QStringList, framed);
    ZWeatherStation* data = m_Item->m_CollectionData;
    if (zoom == "group") {
        // Network 1 keeps only station 12.
        for (const char* id : { "18", "24", "30", "36" })
            data->m_Stations.remove(QLatin1String(id));
        selectNode(legendRow(0));
    }
    // This fills the per-scale view width and height used for the expected scale below.
    m_Service.app->UpdateViewSizePerScale();
    m_Service.app->m_Modified = false;
    if (zoom == "all")
        m_Item->ZoomToAllLocations();
    else
        m_Item->ZoomToGroup();
    // The expected frame is the bounding box of the framed stations' display coordinates.
    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
    for (const QString& id : qAsConst(framed)) {
        const WeatherStationRecord station = data->m_Stations.value(id);
        xmin = std::min(xmin, station.DisplayX);
        xmax = std::max(xmax, station.DisplayX);
        ymin = std::min(ymin, station.DisplayY);
        ymax = std::max(ymax, station.DisplayY);
    }
    double w = xmax - xmin, h = ymax - ymin;
    // A box no larger than 1000 in both directions is widened to 1000 by 1000, and a single
    // station gives w = h = 0, so it becomes 1000.
    if (w <= 1000.0 && h <= 1000.0)
        w = h = 1000.0;
    // The larger of the two ratios, plus a 10% margin. Example: ratios of 2 and 3 give 3 × 1.1 =
    // 3.3.
    const double scale = std::max(w / m_Service.app->m_ViewWidthPerScale, h / m_Service.app->m_ViewHeightPerScale) * 1.1;
    vtkCamera* camera = m_Service.app->m_Renderer->GetActiveCamera();
    double focal[3];
    camera->GetFocalPoint(focal);
    // The tolerance is relative, with a floor of 1, so that coordinates near zero are compared to
    // within 1e-6.
    QVERIFY(qAbs(focal[0] - (xmin + xmax) / 2) < 1e-6 * std::max(1.0, qAbs(focal[0])));
    QVERIFY(qAbs(focal[1] - (ymin + ymax) / 2) < 1e-6 * std::max(1.0, qAbs(focal[1])));
    QVERIFY2(qAbs(camera->GetParallelScale() - scale) < 1e-6 * scale,
        qPrintable(QStringLiteral("%1 != %2").arg(camera->GetParallelScale()).arg(scale)));
}

void TestWeatherSelectionMap::mapMenus()
{
    m_Item->m_CollectionData->SetSiteSelected(QStringLiteral("16"), true);
    QStringList feature;
    // The callback runs on the menu while it is open; each described entry is its text and key,
    // "-" marks a separator and "(off)" a disabled entry.
    MenuProbe::whileOpen([&feature](QMenu* menu) { feature = MenuProbe::describe(menu); });
    m_Item->mapFeatureMenu(QStringLiteral("16"));
    // Select Station is off because station 16 is already selected.
    QCOMPARE(feature,
        (QStringList { "Select Station [S] (off)", "Deselect Station [V]", "Remove Station from Display [R]", "-",
            "Select Stations within Radius", "Select All Stations", "Deselect All Stations",
            "Remove Selected Stations from Display", "-", "Time Series" }));
    // Opening a station's menu makes that station current.
    QCOMPARE(m_Item->m_CurrentStationID, QStringLiteral("16"));

    m_Item->DeselectAll();
    QStringList empty;
    MenuProbe::whileOpen([&empty](QMenu* menu) { empty = MenuProbe::describe(menu); });
    m_Item->mapMenu();
    // With nothing selected, Deselect All and Remove Selected are disabled.
    QCOMPARE(empty,
        (QStringList { "Select Stations within Radius", "Select All Stations", "Deselect All Stations (off)", "-",
            "Remove Selected Stations from Display (off)" }));

    // No menu for a blank id, nor on an empty spot of a collection without stations.
    bool opened = false;
    // The callback records whether either of the calls below opens any menu.
    MenuProbe::whileOpen([&opened](QMenu* menu) { opened = menu != nullptr; });
    m_Item->mapFeatureMenu(QStringLiteral("  "));
    m_Item->m_CollectionData->m_Stations.clear();
    m_Item->mapMenu();
    // Pending events are run so that a menu opened later through the event queue would still be
    // seen before the check.
    QCoreApplication::processEvents();
    QVERIFY(!opened);
}

// The macro creates the application object and runs every test slot.
QTEST_MAIN(TestWeatherSelectionMap)
#include "tst_weatherselectionmap.moc"
