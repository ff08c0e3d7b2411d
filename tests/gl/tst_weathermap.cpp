// Weather-station collections on the map in a shown main window, through the local data service:
// captions, legend rows per network, the symbols per network and their pictures as drawn, the zoom
// limits, labels, the fan-out round the picked station, picking a cell, the setting and property
// tables, and collections saved and restored.
#include "support/ImagePixels.h"
#include "support/LocalServerFiles.h"
#include "support/PromptRecorder.h"
#include "support/Screenshot.h"
#include "support/WeatherMapFixture.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "canvas/XCanvas3D.h"
#include "charts/XSliderControl.h"
#include "framework/XComboBox.h"
#include "framework/XObjectList.h"
#include "framework/XPushButton.h"
#include "framework/ZObjectData.h"
#include "layers/weather/VWeatherStation.h"
#include "layers/weather/XWeatherStationFolder.h"
#include "layers/weather/XWeatherStationItem.h"
#include "layers/weather/XWeatherStationPropertytable.h"
#include "layers/weather/XWeatherStationSettingTable.h"
#include "layers/weather/XWeatherStationSymbolCheckListItem.h"
#include "layers/weather/ZWeatherStation.h"
#include "shell/Mainform.h"

#include <QIcon>
#include <QVTKOpenGLNativeWidget.h>
#include <QSignalSpy>
#include <QTest>

#include <vtkDataArray.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>

#include <cmath>

namespace {

// Demo stations: 12 (network 1, position 0), 10 (network 5, position 4, at 100 m), 11 (network 6,
// position 5, in a unit without factors); 9 to 40 spread over networks 1 to 6.
QStringList stationRange(int first, int last)
{
    // Builds the decimal id strings from first to last inclusive, so stationRange(9, 12) gives
    // "9", "10", "11", "12"; when last is below first the loop never runs and the list is empty.
    QStringList ids;
    for (int id = first; id <= last; ++id)
        ids << QString::number(id);
    return ids;
}

// Renders both the icon and the resource at 16 by 16 and compares the images pixel by pixel, so
// two different QIcon objects count as the same when they draw the same picture.
bool sameIcon(const QIcon& icon, const char* resource)
{
    return icon.pixmap(16, 16).toImage() == QIcon(QLatin1String(resource)).pixmap(16, 16).toImage();
}

// Keeps only those children of the collection item that are legend rows, in child order; any other
// child fails the dynamic_cast and is skipped.
QList<XWeatherStationSymbolCheckListItem*> legendRows(XWeatherStationItem* item)
{
    QList<XWeatherStationSymbolCheckListItem*> rows;
    for (int i = 0; i < item->childCount(); ++i) {
        if (auto* row = dynamic_cast<XWeatherStationSymbolCheckListItem*>(item->child(i)))
            rows << row;
    }
    return rows;
}

} // namespace

// The fixture is started once for the whole run, while init and cleanup open and close a main
// window around each slot; m_Item holds the collection under test for the current slot only.
class TestWeatherMap : public QObject, public WeatherMapFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void captionsAndRefusals();
    void legendRowsPerNetwork();
    void symbolsPerNetwork();
    void everyNetworksSymbolIsSeen_data();
    void everyNetworksSymbolIsSeen();
    void drawableByZoom_data();
    void drawableByZoom();
    void labels_data();
    void labels();
    void labelOffsets();
    void fanOut();
    void pickedCell();
    void legendRowHidesItsNetwork();
    void settingEdits();
    void propertyRows_data();
    void propertyRows();
    void modify();
    void savedAndRestored();
    void demoScreenshot();

private:
    // Set to null in both init and cleanup, so a slot that forgets to add a collection does not
    // reach the previous slot's item.
    XWeatherStationItem* m_Item = nullptr;
};

void TestWeatherMap::initTestCase()
{
    QString error;
    // A failed start aborts the run with the error text the fixture reports, before any slot uses
    // the service.
    QVERIFY2(startFixture(&error), qPrintable(error));
}

void TestWeatherMap::init()
{
    // Every slot starts from a freshly opened window; if it cannot be opened the slot fails here.
    QVERIFY(openWindow());
    m_Item = nullptr;
}

void TestWeatherMap::cleanup()
{
    // The pointer is cleared before the window goes away, and the next slot sets its own
    // collection.
    m_Item = nullptr;
    closeWindow();
}

void TestWeatherMap::cleanupTestCase()
{
    // Pairs with startFixture in initTestCase.
    stopFixture();
}

void TestWeatherMap::captionsAndRefusals()
{
    XWeatherStationFolder* folder = m_Service.weatherFolder();
    {
        // Cancelled: nothing is left behind; no station found: refused with the warning.
        PromptRecorder prompts;
        QVERIFY(!m_Service.addCollection({ "12" }, false));
        QVERIFY(prompts.messages.isEmpty());
        // The id "99" yields no station here, so the add is refused and exactly one warning text
        // is recorded.
        QVERIFY(!m_Service.addCollection({ "99" }));
        QCOMPARE(prompts.texts(), QStringList { "Could not find any Stations within the selected area." });
        // Neither the cancelled add nor the refused one leaves a child in the folder.
        QCOMPARE(folder->childCount(), 0);
    }
    // Each accepted add takes the next running number for its caption: "Collection #1", "#2",
    // "#3".
    XWeatherStationItem* first = m_Service.addCollection({ "12" });
    QVERIFY(first);
    QVERIFY(m_Service.addCollection({ "13" }));
    QVERIFY(m_Service.addCollection({ "14" }));
    QCOMPARE(folder->childNames(false), (QStringList { "Collection #1", "Collection #2", "Collection #3" }));
    // A new collection is drawn and checked straight after it is added.
    QVERIFY(first->m_CollectionData->m_Drawn && first->isChecked());

    PromptRecorder prompts;
    // The queued Yes answers the confirmation that removing an object asks for.
    prompts.buttonAnswers.enqueue(QMessageBox::Yes);
    m_Service.app->m_ObjectList->setCurrentItem(first);
    m_Service.app->m_ObjectList->removeObject();
    // QTRY_COMPARE polls the event loop until the folder holds two children, because the removal
    // need not be complete when removeObject returns.
    QTRY_COMPARE(folder->childCount(), 2);
    QVERIFY(m_Service.addCollection({ "15" }));
    // The running number is not reused: after #1 is removed the next caption is #4, not #1.
    QCOMPARE(folder->childNames(false), (QStringList { "Collection #2", "Collection #3", "Collection #4" }));
}

void TestWeatherMap::legendRowsPerNetwork()
{
    // Stations 12, 10 and 11 lie in three different networks, so there is one legend row per
    // network, ordered by network position 0, 4 and 5.
    m_Item = m_Service.addCollection({ "12", "10", "11" });
    QVERIFY(m_Item);
    const QList<XWeatherStationSymbolCheckListItem*> rows = legendRows(m_Item);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0)->text(0), QStringLiteral("Cooperative Observer Network"));
    QCOMPARE(rows.at(0)->m_NetworkPosition, 0);
    // Position 0 has a picture of its own, while positions 4 and 5 both fall back to the station
    // icon.
    QVERIFY(sameIcon(rows.at(0)->icon(0), ":/images/ghcnd.png"));
    QCOMPARE(rows.at(1)->text(0), QStringLiteral("Agricultural Research Network"));
    QCOMPARE(rows.at(1)->m_NetworkPosition, 4);
    QVERIFY(sameIcon(rows.at(1)->icon(0), ":/images/weatherstation.png"));
    QCOMPARE(rows.at(2)->text(0), QStringLiteral("Volunteer Rain Gauges"));
    QCOMPARE(rows.at(2)->m_NetworkPosition, 5);
    QVERIFY(sameIcon(rows.at(2)->icon(0), ":/images/weatherstation.png"));
    for (XWeatherStationSymbolCheckListItem* row : rows) {
        QVERIFY(row->isChecked() && row->m_Live);
        // Legend rows and the collection item share item type 133; the folder is 3020.
        QCOMPARE(row->type(), 133);
    }
    QCOMPARE(m_Item->type(), 133);
    QCOMPARE(m_Service.weatherFolder()->type(), 3020);
}

void TestWeatherMap::symbolsPerNetwork()
{
    // Stations 9 to 40 are viewed around one fixed map point at 450 map units per pixel, which
    // places some networks in view.
    m_Item = m_Service.addCollection(stationRange(9, 40));
    QVERIFY(m_Item);
    ZWeatherStation* data = m_Item->m_CollectionData;
    viewAt(m_Item, -13553000.0, 4736000.0, 450.0);
    VWeatherStation* visual = m_Item->m_CollectionVisual;
    const double p = visual->pixelSize();
    // h is half a symbol's side, 6 pixels converted to map units through the visual's pixel size.
    const double h = 6.0 * p;
    // Each position k in the network list has its own actor; a network with no station in view
    // must have no actor at all.
    for (int k = 0; k < data->m_NetworkList.m_IDs.size(); ++k) {
        const int networkID = data->m_NetworkList.m_IDs.at(k).toInt();
        QList<WeatherStationRecord> members;
        for (const WeatherStationRecord& station : qAsConst(data->m_Stations)) {
            if (station.NetworkID == networkID && !station.OutOfView)
                members << station;
        }
        vtkPolyData* squares = geometry(visual->m_NetworkActors[k]);
        if (members.isEmpty()) {
            QVERIFY2(!visual->m_NetworkActors[k], qPrintable(QString::number(k)));
            continue;
        }
        QVERIFY(squares);
        // Each station in view gets one quad cell with four points of its own.
        QCOMPARE(squares->GetNumberOfCells(), vtkIdType(members.size()));
        QCOMPARE(squares->GetNumberOfPoints(), vtkIdType(4 * members.size()));
        vtkDataArray* coords = squares->GetPointData()->GetTCoords();
        QVERIFY(coords);
        // Only the first quad's texture corners are checked: top-left, top-right, bottom-right,
        // bottom-left, which keeps the picture upright.
        const double expected[4][2] = { { 0, 1 }, { 1, 1 }, { 1, 0 }, { 0, 0 } };
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(coords->GetTuple2(i)[0], expected[i][0]);
            QCOMPARE(coords->GetTuple2(i)[1], expected[i][1]);
        }
        double corner[3];
        squares->GetPoint(0, corner);
        // Point 0 is the first member's top-left corner, h left of and h above its display
        // position, allowing a tolerance relative to h.
        QVERIFY(std::fabs(corner[0] - (members.first().DisplayX - h)) < 1e-6 * h);
        QVERIFY(std::fabs(corner[1] - (members.first().DisplayY + h)) < 1e-6 * h);
        // The quads lie in the plane at the visual's drawing depth.
        QCOMPARE(corner[2], visual->drawingDepth());
    }
    // Network 7 has no station; every drawn station is marked displayed.
    QVERIFY(!visual->m_NetworkActors[6]);
    for (const WeatherStationRecord& station : qAsConst(data->m_Stations))
        QVERIFY(station.OutOfView || station.Displayed);
    // With the default layer the depth is -20000; settingEdits shows layer 1500 giving -30000.
    QCOMPARE(visual->drawingDepth(), -20000.0);
}

void TestWeatherMap::everyNetworksSymbolIsSeen_data()
{
    QTest::addColumn<QString>("station");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("picture");
    // Stations 12, 13, 14, 9, 10 and 11 belong to networks 1 to 6, positions 0 to 5 of the list;
    // the networks past the fourth have no picture of their own and show the station icon.
    QTest::newRow("position 0") << "12" << 0 << ":/images/ghcnd.png";
    QTest::newRow("position 1") << "13" << 1 << ":/images/coop.png";
    QTest::newRow("position 2") << "14" << 2 << ":/images/cimis.png";
    QTest::newRow("position 3") << "9" << 3 << ":/images/cdec.png";
    QTest::newRow("position 4") << "10" << 4 << ":/images/weatherstation.png";
    QTest::newRow("position 5") << "11" << 5 << ":/images/weatherstation.png";
}

void TestWeatherMap::everyNetworksSymbolIsSeen()
{
    QFETCH(QString, station);
    QFETCH(int, position);
    QFETCH(QString, picture);
    m_Item = m_Service.addCollection({ station });
    QVERIFY(m_Item);
    ZWeatherStation* data = m_Item->m_CollectionData;
    // The station's network must sit at the row's position in the collection's network list.
    QCOMPARE(data->networkPosition(data->m_Stations.value(station).NetworkID), position);
    // Symbols of 48 pixels (size 24 to each side) in the middle of the map.
    data->m_CDParameters.m_SymbolSizeIndex = 6;
    viewStation(m_Item, station, 100.0);
    XCanvas3D* canvas = m_Service.app->m_Canvas;
    // Rendering before the grab puts this collection's symbols into the framebuffer.
    canvas->render();
    const QImage map = canvas->m_VTKWidget->grabFramebuffer();
    // A 40 by 40 square at the image centre, inside the 48 pixel symbol drawn round the viewed
    // station.
    const QRect symbol(map.width() / 2 - 20, map.height() / 2 - 20, 40, 40);
    // A picture: a good part of the square is neither the map's background nor white (an
    // untextured square is white all over).
    const double share = ImagePixels::shareUnlike(map, symbol, { QColor(230, 230, 210), QColor(Qt::white) }, 24);
    // Requires more than 15 percent of the square to differ from both colours by more than the
    // tolerance of 24.
    QVERIFY2(share > 0.15, qPrintable(QString::number(share)));
    // Saves the square with a 20 pixel margin on each side, 80 by 80 pixels, in a file named by
    // network position.
    saveScreenshot(map.copy(symbol.adjusted(-20, -20, 20, 20)),
        QStringLiteral("weather-network-%1.png").arg(position));
    // The legend row shows the picture drawn on the map.
    const QList<XWeatherStationSymbolCheckListItem*> rows = legendRows(m_Item);
    QCOMPARE(rows.size(), 1);
    QVERIFY(sameIcon(rows.first()->icon(0), qPrintable(picture)));
}

void TestWeatherMap::drawableByZoom_data()
{
    // Drawing is limited both by station count and by zoom: at 600 units per pixel 9999 stations
    // are drawn and 10000 are not, at 450 units 10000 are drawn, and a few stations are drawn at
    // 4900 units but not at 5100.
    QTest::addColumn<double>("unitsPerPixel");
    QTest::addColumn<int>("stations");
    QTest::addColumn<bool>("drawable");
    QTest::newRow("600, 9 999 stations") << 600.0 << 9999 << true;
    QTest::newRow("600, 10 000 stations") << 600.0 << 10000 << false;
    QTest::newRow("450, 10 000 stations") << 450.0 << 10000 << true;
    QTest::newRow("4 900, few stations") << 4900.0 << 10 << true;
    QTest::newRow("5 000, few stations") << 5100.0 << 10 << false;
}

void TestWeatherMap::drawableByZoom()
{
    QFETCH(double, unitsPerPixel);
    QFETCH(int, stations);
    QFETCH(bool, drawable);
    m_Item = m_Service.addCollection({ "10" });
    QVERIFY(m_Item);
    // Adds stations minus one made-up stations next to station 10, so the total equals the row's
    // count, as checked below.
    addMadeUpStations(m_Item, stations - 1, false);
    QCOMPARE(m_Item->m_CollectionData->m_Stations.size(), stations);
    viewStation(m_Item, QStringLiteral("10"), unitsPerPixel);
    VWeatherStation* visual = m_Item->m_CollectionVisual;
    QCOMPARE(visual->isDrawable(), drawable);
    // When the collection is not drawable the main prop collection stays empty.
    QCOMPARE(visual->m_MainProps->GetNumberOfItems() > 0, drawable);
}

void TestWeatherMap::labels_data()
{
    // Per the row names and the expected label text, content 0 to 3 means none, name, id and
    // network station id; display 0, 1, 2 and 3 means on hover, zoomed in, always and never.
    QTest::addColumn<int>("content");
    QTest::addColumn<int>("display");
    QTest::addColumn<double>("unitsPerPixel");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<bool>("hover");
    QTest::newRow("none, always") << 0 << 2 << 5.0 << false << false;
    QTest::newRow("none, on hover") << 0 << 0 << 5.0 << false << false;
    QTest::newRow("name, always") << 1 << 2 << 50.0 << true << true;
    QTest::newRow("name, on hover") << 1 << 0 << 5.0 << false << true;
    QTest::newRow("name, never") << 1 << 3 << 5.0 << false << false;
    // The zoomed-in rows show the label limit lies between 7 and 9 units per pixel: drawn at 7,
    // not at 9, though hovering still works at both.
    QTest::newRow("id, zoomed in at 7") << 2 << 1 << 7.0 << true << true;
    QTest::newRow("id, zoomed in at 9") << 2 << 1 << 9.0 << false << true;
    QTest::newRow("network id, always") << 3 << 2 << 5.0 << true << true;
}

void TestWeatherMap::labels()
{
    QFETCH(int, content);
    QFETCH(int, display);
    QFETCH(double, unitsPerPixel);
    QFETCH(bool, drawn);
    QFETCH(bool, hover);
    m_Item = m_Service.addCollection({ "12" });
    QVERIFY(m_Item);
    m_Item->m_CollectionData->m_LabelContent = content;
    m_Item->m_CollectionData->m_LabelDisplay = display;
    viewStation(m_Item, QStringLiteral("12"), unitsPerPixel);
    VWeatherStation* visual = m_Item->m_CollectionVisual;
    // Drawn labels live in the fourth prop collection.
    QCOMPARE(visual->m_FourthProps->GetNumberOfItems() > 0, drawn);
    // Hovering yields a probe label only when there is label content and display is not never.
    QCOMPARE(visual->onFeaturePicked(QStringLiteral("12")), hover);
    QCOMPARE(m_Service.app->m_Canvas->m_ProbeProps->GetNumberOfItems() > 0, hover);
    const WeatherStationRecord station = m_Item->m_CollectionData->m_Stations.value(QStringLiteral("12"));
    // The expected text is chosen by content: 1 the station name, 2 the id "12", 3 the network
    // station id, anything else empty.
    const QString expected = content == 1 ? station.StationName : content == 2 ? QStringLiteral("12")
        : content == 3                                                         ? station.NetworkStationID
                                                                               : QString();
    QCOMPARE(visual->labelText(station), expected);
}

void TestWeatherMap::labelOffsets()
{
    m_Item = m_Service.addCollection({ "12" });
    QVERIFY(m_Item);
    m_Item->m_CollectionData->m_LabelDisplay = 2;
    // The first glyph starts one font pixel into its quad: the offsets differ by 8 pixels.
    double offsets[2] = { 0, 0 };
    for (bool selected : { false, true }) {
        // Draws the same station first unselected, then selected.
        m_Item->m_CollectionData->SetSiteSelected(QStringLiteral("12"), selected);
        viewStation(m_Item, QStringLiteral("12"), 10.0);
        VWeatherStation* visual = m_Item->m_CollectionVisual;
        const double p = visual->pixelSize();
        const WeatherStationRecord station = m_Item->m_CollectionData->m_Stations.value(QStringLiteral("12"));
        vtkPolyData* label = geometry(vtkProp::SafeDownCast(visual->m_FourthProps->GetItemAsObject(0)));
        QVERIFY(label);
        double bounds[6];
        label->GetBounds(bounds);
        // With a label bound at DisplayX + 7.5p this gives (7.5p - 6p) / p = 1.5.
        offsets[selected ? 1 : 0] = (bounds[0] - station.DisplayX - 6.0 * p) / p;
        // The selection square lies under the selected station only.
        QCOMPARE(visual->m_OverlayProps->GetNumberOfItems() > 0, selected);
    }
    QVERIFY2(offsets[0] >= 1.0 && offsets[0] < 2.5, qPrintable(QString::number(offsets[0])));
    // The selected station's label starts exactly 8 pixels further right than the unselected
    // one's.
    QVERIFY2(std::fabs(offsets[1] - offsets[0] - 8.0) < 1e-6, qPrintable(QString::number(offsets[1])));
}

void TestWeatherMap::fanOut()
{
    m_Item = m_Service.addCollection({ "12", "18", "24", "30" });
    QVERIFY(m_Item);
    ZWeatherStation* data = m_Item->m_CollectionData;
    const WeatherStationRecord centre = data->m_Stations.value(QStringLiteral("12"));
    // 18 on 12; 24 is 45 map units east; 30 stays far away.
    data->m_Stations[QStringLiteral("18")].MapX = centre.MapX;
    data->m_Stations[QStringLiteral("18")].MapY = centre.MapY;
    VWeatherStation* visual = m_Item->m_CollectionVisual;
    const auto place = [&](const char* id) {
        const WeatherStationRecord station = data->m_Stations.value(QLatin1String(id));
        return QPointF(station.DisplayX, station.DisplayY);
    };

    // Not the pick holder: nothing moves.
    viewStation(m_Item, QStringLiteral("12"), 5.0);
    // With no pick holder, each display position equals its map position.
    QCOMPARE(place("18"), QPointF(centre.MapX, centre.MapY));

    // Making this visual and station 12 the application's pick holder switches on the fan-out at
    // the next view.
    m_Service.app->m_SelectedItem = visual;
    m_Service.app->m_SelectedFeatureID = QStringLiteral("12");
    viewStation(m_Item, QStringLiteral("12"), 5.0);
    const double p = visual->pixelSize();
    // Members are placed on a circle of 32 pixels round the group centre; x takes the sine and y
    // the cosine, so angle 0 points up and angles grow clockwise.
    const double ring = 32.0 * p;
    const double t0 = 0.5235833333333334;
    // With two members the second sits at t0 + 7π/6.
    const double t1 = t0 + M_PI + M_PI / 6.0;
    QVERIFY(std::fabs(place("12").x() - (centre.MapX + ring * std::sin(t0))) < 1e-6);
    QVERIFY(std::fabs(place("12").y() - (centre.MapY + ring * std::cos(t0))) < 1e-6);
    QVERIFY(std::fabs(place("18").x() - (centre.MapX + ring * std::sin(t1))) < 1e-6);
    QVERIFY(std::fabs(place("18").y() - (centre.MapY + ring * std::cos(t1))) < 1e-6);
    // Station 30 is outside the group and stays at its map point.
    QCOMPARE(place("30"), QPointF(data->m_Stations.value("30").MapX, data->m_Stations.value("30").MapY));
    // Two symbol actors at most plus the leader lines: one line per member.
    vtkPolyData* leaders = nullptr;
    for (int i = 0; i < visual->m_MainProps->GetNumberOfItems(); ++i) {
        vtkPolyData* candidate = geometry(vtkProp::SafeDownCast(visual->m_MainProps->GetItemAsObject(i)));
        if (candidate && candidate->GetNumberOfLines() > 0)
            leaders = candidate;
    }
    QVERIFY(leaders);
    // One leader line per group member: two, for 12 and 18.
    QCOMPARE(leaders->GetNumberOfLines(), vtkIdType(2));

    // A third member 45 units east: the centre moves 15 east; the far member keeps its bearing.
    data->m_Stations[QStringLiteral("24")].MapX = centre.MapX + 45.0;
    data->m_Stations[QStringLiteral("24")].MapY = centre.MapY;
    viewStation(m_Item, QStringLiteral("12"), 5.0);
    // The centre is the mean of the three members' x: (0 + 0 + 45) / 3 = 15 east of 12.
    const double cx = centre.MapX + 15.0;
    // 24 lies due east of the new centre, so it lands at cx + ring with y unchanged.
    QVERIFY(std::fabs(place("24").x() - (cx + ring)) < 1e-6);
    QVERIFY(std::fabs(place("24").y() - centre.MapY) < 1e-6);
    // Three members split the circle in steps of 2π/3, and 18 sits one step after t0.
    const double step = 2.0 * M_PI / 3.0;
    QVERIFY(std::fabs(place("18").x() - (cx + ring * std::sin(step + t0))) < 1e-6);

    // Zoomed out to 40 units per pixel: no fan-out.
    viewStation(m_Item, QStringLiteral("12"), 41.0);
    QCOMPARE(place("18"), QPointF(centre.MapX, centre.MapY));

    // A hidden network keeps its stations out of the fan-out: 12 and 18 are both in network 1,
    // 24 (network 1) too; hiding network 1 leaves no group.
    data->m_CDParameters.m_NetworkVisible[0] = false;
    viewStation(m_Item, QStringLiteral("12"), 5.0);
    QCOMPARE(place("18"), QPointF(centre.MapX, centre.MapY));
    // The hidden network also loses its actor.
    QVERIFY(!visual->m_NetworkActors[0]);
}

void TestWeatherMap::pickedCell()
{
    m_Item = m_Service.addCollection(stationRange(9, 40));
    QVERIFY(m_Item);
    viewAt(m_Item, -13553000.0, 4736000.0, 450.0);
    ZWeatherStation* data = m_Item->m_CollectionData;
    VWeatherStation* visual = m_Item->m_CollectionVisual;
    // Network 5 at position 4: its third station in map order ("10" < "16" < "22" < "28" ...).
    QStringList members;
    for (const WeatherStationRecord& station : qAsConst(data->m_Stations)) {
        if (station.NetworkID == 5 && !station.OutOfView)
            members << QString::number(station.StationID);
    }
    QVERIFY(members.size() >= 3);
    // Cell 2 of network 4's actor maps to the third member; a cell index equal to the member count
    // is past the end and gives an empty id, as does a null actor.
    QCOMPARE(visual->pickedFeatureId(visual->m_NetworkActors[4], 2), members.at(2));
    QCOMPARE(visual->pickedFeatureId(visual->m_NetworkActors[4], members.size()), QString());
    QCOMPARE(visual->pickedFeatureId(visual->m_NetworkActors[0], 0),
        QString::number(data->m_Stations.value(QStringLiteral("12")).StationID));
    QCOMPARE(visual->pickedFeatureId(nullptr, 0), QString());

    // The pick fills the property table and marks the station.
    m_Item->FeaturePicked(members.at(2), -1);
    QCOMPARE(m_Item->m_CurrentStationID, members.at(2));
    QCOMPARE(m_Service.app->m_SelectedFeatureID, members.at(2));
    QVERIFY(m_Service.app->m_SelectedItem == visual);
    auto* table = qobject_cast<XWeatherStationPropertytable*>(m_Item->m_PropertyTable);
    // Row 3, column 1 of the property table holds the station id, as in propertyRows.
    QCOMPARE(table->item(3, 1)->text(), members.at(2));
}

void TestWeatherMap::legendRowHidesItsNetwork()
{
    // 10 and 16 both belong to the network at position 4, while 12 belongs to position 0.
    m_Item = m_Service.addCollection({ "12", "10", "16" });
    QVERIFY(m_Item);
    ZWeatherStation* data = m_Item->m_CollectionData;
    viewAt(m_Item, -13553000.0, 4736000.0, 450.0);
    // Selecting 10 before hiding shows that hiding its network keeps the selection.
    data->SetSiteSelected(QStringLiteral("10"), true);
    XWeatherStationSymbolCheckListItem* row = legendRows(m_Item).at(1);
    QCOMPARE(row->m_NetworkPosition, 4);
    // Unchecking the row at position 4 clears that network's visible flag, undisplays 10 and 16,
    // and drops only that network's actor.
    row->setChecked(false, true);
    QCOMPARE(data->m_CDParameters.m_NetworkVisible.at(4), false);
    QVERIFY(!data->m_Stations.value("10").Displayed && !data->m_Stations.value("16").Displayed);
    QVERIFY(data->m_Stations.value("10").Selected);
    QVERIFY(!m_Item->m_CollectionVisual->m_NetworkActors[4]);
    QVERIFY(m_Item->m_CollectionVisual->m_NetworkActors[0]);
    // Checking the row again displays the stations and rebuilds the actor.
    row->setChecked(true, true);
    QVERIFY(data->m_Stations.value("10").Displayed);
    QVERIFY(m_Item->m_CollectionVisual->m_NetworkActors[4]);

    // Hide All Items only stores the flags; the stations keep their displayed flags.
    m_Item->hideAllItems();
    for (XWeatherStationSymbolCheckListItem* each : legendRows(m_Item))
        QVERIFY(!each->isChecked() && each->m_Live);
    QVERIFY(data->m_Stations.value("12").Displayed);
    // While everything is hidden the main prop collection is empty, even though the stations are
    // still marked as displayed.
    QCOMPARE(m_Item->m_CollectionVisual->m_MainProps->GetNumberOfItems(), 0);
    m_Item->showAllItems();
    QVERIFY(m_Item->m_CollectionVisual->m_NetworkActors[0] && m_Item->m_CollectionVisual->m_NetworkActors[4]);
}

void TestWeatherMap::settingEdits()
{
    m_Item = m_Service.addCollection({ "12" });
    // A second collection makes "Collection #2" a taken name for the rename checks below.
    QVERIFY(m_Service.addCollection({ "13" }));
    QVERIFY(m_Item);
    auto* table = qobject_cast<XWeatherStationSettingTable*>(m_Item->m_SettingTable);
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 13);
    QCOMPARE(table->item(XWeatherStationSettingTable::NameRow, 1)->text(), QStringLiteral("Collection #1"));
    ZWeatherStation* data = m_Item->m_CollectionData;
    QSignalSpy renamed(table, &XWeatherStationSettingTable::NameChanged);
    // A blank name and a taken name are each refused with one message; the cell and the stored
    // name go back to the old name and NameChanged is never emitted.
    for (const QString& refused : { QStringLiteral("   "), QStringLiteral("Collection #2") }) {
        PromptRecorder prompts;
        table->item(XWeatherStationSettingTable::NameRow, 1)->setText(refused);
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(table->item(XWeatherStationSettingTable::NameRow, 1)->text(), QStringLiteral("Collection #1"));
        QCOMPARE(data->m_Name, QStringLiteral("Collection #1"));
    }
    QCOMPARE(renamed.count(), 0);
    // An accepted name emits NameChanged once and renames the tree item.
    table->item(XWeatherStationSettingTable::NameRow, 1)->setText(QStringLiteral("Valley"));
    QCOMPARE(renamed.count(), 1);
    QCOMPARE(m_Item->text(0), QStringLiteral("Valley"));

    // The same label field again: no redraw (the actors stay); another one redraws.
    viewStation(m_Item, QStringLiteral("12"), 50.0);
    vtkProp* before = m_Item->m_CollectionVisual->m_NetworkActors[0];
    auto* label = qobject_cast<XComboBox*>(table->cellWidget(XWeatherStationSettingTable::LabelRow, 1));
    label->setCurrentIndex(2);
    // Setting the same index again does not change the combo.
    label->setCurrentIndex(2);
    QCOMPARE(data->m_LabelContent, 2);
    vtkProp* after = m_Item->m_CollectionVisual->m_NetworkActors[0];
    QVERIFY(after != before);
    // Emitting cellChanged for the unchanged label value must not rebuild the actor.
    emit table->cellChanged(XWeatherStationSettingTable::LabelRow, 1);
    QCOMPARE(m_Item->m_CollectionVisual->m_NetworkActors[0], after);
    auto* size = qobject_cast<XComboBox*>(table->cellWidget(XWeatherStationSettingTable::SymbolSizeRow, 1));
    size->setCurrentIndex(6);
    QCOMPARE(data->m_CDParameters.m_SymbolSizeIndex, 6);
    // A slider reports its cell when the mouse lets go of it.
    const auto moveSlider = [table](int row, float value) {
        qobject_cast<XSliderControl*>(table->cellWidget(row, 1))->setValue(value);
        emit table->cellChanged(row, 1);
    };
    // Layer 1500 moves the drawing depth from the default -20000 to -30000.
    moveSlider(XWeatherStationSettingTable::LayerRow, 1500);
    QCOMPARE(data->m_Layer, 1500);
    QCOMPARE(m_Item->m_CollectionVisual->drawingDepth(), -30000.0);

    // The legend follows its width; Reset puts the first placement back and moves both sliders.
    auto* width = qobject_cast<XSliderControl*>(table->cellWidget(XWeatherStationSettingTable::LegendWidthRow, 1));
    // The size is ten times the width setting: a width of 40 gives a 400 by 200 legend, and
    // Reset's width of 20 gives 200.
    moveSlider(XWeatherStationSettingTable::LegendWidthRow, 40);
    QCOMPARE(data->m_Legend.m_Size.x, 400.0);
    QCOMPARE(data->m_Legend.m_Size.y, 200.0);
    // From a width of 0 the next width leaves the size as it is.
    moveSlider(XWeatherStationSettingTable::LegendWidthRow, 0);
    moveSlider(XWeatherStationSettingTable::LegendWidthRow, 30);
    QCOMPARE(data->m_Legend.m_Size.x, 0.0);
    QCOMPARE(data->m_Legend.m_WidthSetting, 30);
    moveSlider(XWeatherStationSettingTable::LegendOpacityRow, 40);
    QCOMPARE(data->m_Legend.m_Opacity, 40.0);
    // Reset is applied through cellChanged on its row and restores width 20, opacity 85, size 200
    // and position (6, 50), and it moves both sliders back.
    emit table->cellChanged(XWeatherStationSettingTable::ResetRow, 1);
    QCOMPARE(data->m_Legend.m_WidthSetting, 20);
    QCOMPARE(data->m_Legend.m_Opacity, 85.0);
    QCOMPARE(data->m_Legend.m_Size.x, 200.0);
    QCOMPARE(data->m_Legend.m_Position.x, 6.0);
    QCOMPARE(data->m_Legend.m_Position.y, 50.0);
    QCOMPARE(width->value(), 20.0f);
    QCOMPARE(qobject_cast<XSliderControl*>(table->cellWidget(XWeatherStationSettingTable::LegendOpacityRow, 1))->value(),
        85.0f);

    // Groups collapse by the collection's flags.
    table->CellClicked(XWeatherStationSettingTable::SymbolGroupRow, 0);
    QVERIFY(!data->m_GroupOpen[2]);
    QVERIFY(table->isRowHidden(XWeatherStationSettingTable::SymbolSizeRow));
    QVERIFY(!table->isRowHidden(XWeatherStationSettingTable::NameRow));
}

void TestWeatherMap::propertyRows_data()
{
    QTest::addColumn<QString>("station");
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<QString>("elevation");
    // Station 10 stands at 100 m: unit system 2 shows metres, while system 1 shows feet, 100 /
    // 0.3048 ≈ 328.084; station 11's unit has no factors, so it shows Unknown.
    QTest::newRow("feet") << "10" << 1 << "328.084 [ft]";
    QTest::newRow("metres") << "10" << 2 << "100 [m]";
    QTest::newRow("unit without factors") << "11" << 1 << "Unknown";
}

void TestWeatherMap::propertyRows()
{
    QFETCH(QString, station);
    QFETCH(int, unitSystem);
    QFETCH(QString, elevation);
    m_Item = m_Service.addCollection({ station });
    QVERIFY(m_Item);
    const int before = m_Service.app->m_UserData->m_UnitSystemID;
    // The unit system is changed only around showStation, which reads it while filling the rows,
    // and then restored so later slots see the old value.
    m_Service.app->m_UserData->m_UnitSystemID = unitSystem;
    auto* table = qobject_cast<XWeatherStationPropertytable*>(m_Item->m_PropertyTable);
    table->showStation(station.toInt());
    m_Service.app->m_UserData->m_UnitSystemID = before;
    // Fifteen rows; row 1 holds the network, row 3 the id, row 8 the latitude with six decimals
    // and row 10 the elevation.
    QCOMPARE(table->rowCount(), 15);
    const WeatherStationRecord record = m_Item->m_CollectionData->m_Stations.value(station);
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("Network"));
    QCOMPARE(table->item(1, 1)->text(), record.NetworkName);
    QCOMPARE(table->item(3, 1)->text(), station);
    QCOMPARE(table->item(8, 1)->text(), QString::number(record.Latitude, 'f', 6));
    QCOMPARE(table->item(10, 1)->text(), elevation);

    // Unknown activity and missing texts; an id not held leaves the table empty.
    WeatherStationRecord& held = m_Item->m_CollectionData->m_Stations[station];
    // An activity of -1, an empty connect date and an unknown elevation unit give "information not
    // available" in rows 11 and 12 and "Unknown" in row 10.
    held.IsActive = -1;
    held.ConnectDate.clear();
    held.ElevationUnitID = -999999;
    table->showStation(station.toInt());
    QCOMPARE(table->item(11, 1)->text(), QStringLiteral("information not available"));
    QCOMPARE(table->item(12, 1)->text(), QStringLiteral("information not available"));
    QCOMPARE(table->item(10, 1)->text(), QStringLiteral("Unknown"));

    // Collapsed, the next station is shown collapsed.
    table->CellClicked(0, 0);
    table->showStation(station.toInt());
    QVERIFY(table->isRowHidden(5));
    // 99 is not held by this collection, so the table is left without a row 1 value.
    table->showStation(99);
    QVERIFY(!table->item(1, 1));
}

void TestWeatherMap::modify()
{
    m_Item = m_Service.addCollection({ "12", "10", "11" });
    QVERIFY(m_Item);
    ZWeatherStation* data = m_Item->m_CollectionData;
    // Every fetch of station records in the service's request log.
    const auto fetches = [this]() {
        int count = 0;
        for (const QStringList& line : LocalServerFiles::requestLog(m_Service.service.dataFolder()))
            count += line.value(0) == QLatin1String("getWeatherStationsFromIDsGZip") ? 1 : 0;
        return count;
    };
    const int before = fetches();
    // Only removing: no fetch; the network without stations loses its row.
    WeatherTestService::modifyCollection(m_Item, { "12", "10" });
    QCOMPARE(fetches(), before);
    QCOMPARE(data->m_Stations.keys(), (QStringList { "10", "12" }));
    QCOMPARE(data->m_StationIDs, (QStringList { "12", "10" }));
    QCOMPARE(legendRows(m_Item).size(), 2);
    // A removed station chosen again is loaded again; blank rows are skipped.
    WeatherTestService::modifyCollection(m_Item, { "12", "10", "11", " " });
    QCOMPARE(fetches(), before + 1);
    QCOMPARE(data->m_Stations.keys(), (QStringList { "10", "11", "12" }));
    QCOMPARE(data->m_StationIDs, (QStringList { "12", "10", "11" }));
    QCOMPARE(legendRows(m_Item).size(), 3);
}

void TestWeatherMap::savedAndRestored()
{
    XWeatherStationItem* first = m_Service.addCollection({ "12", "10", "11" });
    XWeatherStationItem* second = m_Service.addCollection({ "13", "14" });
    QVERIFY(first && second);
    first->m_CollectionData->SetSiteSelected(QStringLiteral("10"), true);
    first->m_CollectionData->m_LabelContent = 3;
    // The third row, network position 5, is unchecked before writing, so its hidden state is saved
    // too.
    legendRows(first).at(2)->setChecked(false, true);
    QList<QByteArray> blocks;
    for (XWeatherStationItem* item : { first, second }) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // Writer and reader use the same stream version, so the blocks read back field for field.
        out.setVersion(ZObjectData::StreamVersion);
        // Each collection is written to a block of its own, one restore per block.
        item->m_Data->write(out);
        blocks << bytes;
    }
    // Captions are recorded before deletion so the restored folder can be checked for the same
    // names in the same order.
    const QStringList names = m_Service.weatherFolder()->childNames(false);
    delete first;
    delete second;

    XWeatherStationFolder* folder = m_Service.weatherFolder();
    for (const QByteArray& block : qAsConst(blocks)) {
        QDataStream in(block);
        in.setVersion(ZObjectData::StreamVersion);
        QString type;
        in >> type;
        QCOMPARE(type, QStringLiteral("Weather Stations"));
        folder->restoreItem(in);
    }
    QCOMPARE(folder->childNames(false), names);
    auto* restored = dynamic_cast<XWeatherStationItem*>(folder->child(0));
    // The restored item is marked as created, and its setting and property tables are built, as
    // checked below.
    QVERIFY(restored && restored->m_Created);
    ZWeatherStation* data = restored->m_CollectionData;
    QCOMPARE(data->m_Stations.keys(), (QStringList { "10", "11", "12" }));
    QVERIFY(data->m_Stations.value("10").Selected);
    QCOMPARE(data->m_LabelContent, 3);
    const QList<XWeatherStationSymbolCheckListItem*> rows = legendRows(restored);
    QCOMPARE(rows.size(), 3);
    // Selection, label content and the hidden network all come back as saved.
    QVERIFY(rows.at(0)->isChecked() && !rows.at(2)->isChecked());
    QVERIFY(restored->m_SettingTable && restored->m_PropertyTable);
    QCOMPARE(dynamic_cast<XWeatherStationItem*>(folder->child(1))->m_CollectionData->m_Stations.size(), 2);
}

void TestWeatherMap::demoScreenshot()
{
    // Stations 9 to 120 fill the view around station 12.
    m_Item = m_Service.addCollection(stationRange(9, 120));
    QVERIFY(m_Item);
    ZWeatherStation* data = m_Item->m_CollectionData;
    data->m_LabelDisplay = 2;
    // Three stations on one spot round the picked one, one of them selected.
    const WeatherStationRecord centre = data->m_Stations.value(QStringLiteral("12"));
    // 18 and 24 are moved onto 12's map point to form a group.
    for (const char* id : { "18", "24" }) {
        data->m_Stations[QLatin1String(id)].MapX = centre.MapX;
        data->m_Stations[QLatin1String(id)].MapY = centre.MapY;
    }
    data->SetSiteSelected(QStringLiteral("18"), true);
    // Picking 12 makes it the pick holder, so the view fans the group out and 18's display x
    // leaves its map x.
    m_Item->FeaturePicked(QStringLiteral("12"), -1);
    viewStation(m_Item, QStringLiteral("12"), 30.0);
    QVERIFY(data->m_Stations.value("18").DisplayX != centre.MapX);
    QVERIFY(m_Item->m_CollectionVisual->m_FourthProps->GetNumberOfItems() > 0);
    // Scrolls the object list to the collection's last child so the legend rows appear in the
    // screenshot.
    m_Service.app->m_ObjectList->scrollToItem(m_Item->child(m_Item->childCount() - 1));
    saveScreenshot(m_Window, QStringLiteral("weather-map.png"));
}

QTEST_MAIN(TestWeatherMap)
#include "tst_weathermap.moc"
