// The places layer on a map: what the visual builds at which scale, picks, zooming to all places,
// adding a place where the map was right-clicked, removing places, the "Places" dialog kept in
// step with the map, and the dock tables. devweb answers geocoding in the Bing dialect.
#include "support/FakeHostInfo.h"
#include "support/GeocodingStandIn.h"
#include "support/PromptRecorder.h"
#include "support/Screenshot.h"
#include "support/StreamBytes.h"
#include "support/TestPaths.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "framework/XObjectList.h"
#include "framework/XTableView.h"
#include "layers/LayerFamilies.h"
#include "layers/places/PlaceLookup.h"
#include "layers/places/PlacesDialog.h"
#include "layers/places/PlacesModel.h"
#include "layers/places/VPOI.h"
#include "layers/places/XPOIFolder.h"
#include "layers/places/XPOIItem.h"
#include "layers/places/XPOIPropertyTable.h"
#include "layers/places/XPOISettingTable.h"
#include "layers/places/XPlacesProxyModel.h"
#include "layers/places/ZPOI.h"
#include "service/ServiceAttempt.h"

#include <QSignalSpy>
#include <QTest>

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkMapper.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>

#include <memory>

namespace {

// Expected geocoded address for points near m_Home. addPlaceAtCursor expects it for a click 120
// east and 80 south of home. propertyEdits expects it after the latitude is set to 34.05.
const QString OrangeGrove = QStringLiteral("1 Orange Grove Road, Loma Linda, CA 92354");

// Map coordinates of a geographic point.
QPointF mapPoint(double latitude, double longitude)
{
    // Zero-initialised, so the point is defined whatever toMap writes. toMap's return value is not
    // looked at here.
    double x = 0.0, y = 0.0;
    PlaceLookup::toMap(latitude, longitude, &x, &y);
    return QPointF(x, y);
}

// Builds a place whose map and geographic coordinates agree, because latitude and longitude are
// derived from the map point. Passing on as false gives a switched-off place, which
// offAndOutsidePlaces expects to get no icon.
POIRecord placeAt(const QString& name, QPointF point, bool on = true)
{
    POIRecord place;
    place.m_Name = name;
    place.m_On = on;
    place.m_X = point.x();
    place.m_Y = point.y();
    // Keeping both coordinate pairs in step matters to propertyEdits, which checks that m_Y equals
    // toMap of the final latitude and longitude.
    PlaceLookup::toGeographic(point.x(), point.y(), &place.m_Latitude, &place.m_Longitude);
    return place;
}

// Counts the cells of the first actor's poly data. All icons of a collection are cells of one
// actor, so drawingScale's two places give 2. An empty collection gives 0. A first item that is
// not an actor with poly data gives -1, which then fails any comparison with 0.
int cellCount(vtkPropCollection* props)
{
    if (props->GetNumberOfItems() == 0)
        return 0;
    auto* actor = vtkActor::SafeDownCast(props->GetItemAsObject(0));
    // SafeDownCast yields null for an input that is not poly data, and the -1 path follows.
    auto* data = actor ? vtkPolyData::SafeDownCast(actor->GetMapper()->GetInput()) : nullptr;
    return data ? int(data->GetNumberOfCells()) : -1;
}

} // namespace

// All tests share one GAppData, canvas and object tree built in initTestCase. Each test adds
// collections to the places folder and cleanup deletes them. Tests therefore see the camera left
// by the previous test, and each one sets its own view with viewAt before looking at the visual.
class TestPlacesLayer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void newCollections();
    void drawingScale_data();
    void drawingScale();
    void offAndOutsidePlaces();
    void zoomToAllPlaces_data();
    void zoomToAllPlaces();
    void removePlaces_data();
    void removePlaces();
    void addPlaceAtCursor_data();
    void addPlaceAtCursor();
    void dialogFollowsTheMap();
    void propertyEdits_data();
    void propertyEdits();
    void propertyTableOfARemovedPlace();
    void settingSections();
    void restoredCollection();
    void defaultSymbol_data();
    void defaultSymbol();
    void screenshot();

private:
    XPOIItem* addCollection(const QList<POIRecord>& places);
    // The view centred on the point with the given map units per pixel at the places' height.
    void viewAt(XPOIItem* item, QPointF centre, double unitsPerPixel);
    void rightClickAt(QPointF point);
    void setGeocoding(bool allowed);

    // Made first in initTestCase and reset last in cleanupTestCase, so it outlives the app data.
    std::unique_ptr<FakeHostInfo> m_Host;
    // Started once for the run. propertyEdits reads m_Web.receivedCount() to prove that no
    // geocoding request goes out without the role.
    GeocodingStandIn m_Geocoding;
    // Application data shared by every test. setGeocoding rewrites its user's role list before
    // each test.
    std::unique_ptr<GAppData> m_App;
    std::unique_ptr<XCanvas3D> m_Canvas;
    std::unique_ptr<XObjectList> m_Tree;
    // The app's places folder, cast to XPOIFolder. New collections are appended to it and cleanup
    // empties it.
    XPOIFolder* m_Folder = nullptr;
    // Map point of latitude 34.05, longitude -117.25. Most tests place collections around it and
    // give offsets in map units.
    QPointF m_Home = mapPoint(34.05, -117.25);
};

void TestPlacesLayer::initTestCase()
{
    // Done once before the app data and the tree exist.
    registerLayerFamilies();
    m_Host = std::make_unique<FakeHostInfo>();
    QString error;
    QVERIFY2(m_Geocoding.start(&error), qPrintable(error));
    // Place model pauses do nothing for the whole run; cleanupTestCase puts back a pause that
    // sleeps.
    PlacesModel::s_Pause = [](qint64) {};
    // No data service runs: the usage lines fail at once.
    ServiceAttempt::setWait([](int) {});
    // One map for all tests: making one takes a good second with software rendering.
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
    // Built between the two data-folder calls, so the app reads its files from the build tree's
    // data folder. The setting is then cleared again.
    m_App = std::make_unique<GAppData>();
    XUtility::setProgramDataFolder(QString());
    m_App->m_ApplicationName = QStringLiteral("Quorvel Explorer");
    // Needs the app data to exist, since it configures that object's geocoding.
    m_Geocoding.useBing(*m_App);
    m_Canvas = std::make_unique<XCanvas3D>();
    m_Canvas->resize(600, 500);
    m_Canvas->move(0, 0);
    m_Canvas->show();
    // The canvas is shown and exposed before its first Render, so the OpenGL window exists before
    // any test draws.
    QVERIFY(QTest::qWaitForWindowExposed(m_Canvas.get()));
    m_Canvas->m_RenderWindow->Render();
    m_Tree = std::make_unique<XObjectList>();
    m_Folder = qobject_cast<XPOIFolder*>(m_App->m_PlacesFolder);
    QVERIFY(m_Folder);
    // Checked once for all tests. newCollections expects each new collection under it to come out
    // checked.
    m_Folder->setCheckState(0, Qt::Checked);
}

void TestPlacesLayer::init()
{
    // Every test starts without the geocoding role. Tests that need it call setGeocoding(true)
    // after this.
    setGeocoding(false);
}

void TestPlacesLayer::cleanup()
{
    // Always deletes child 0. The loop relies on each delete taking the child out of the folder,
    // or it would never end.
    while (m_Folder->childCount() > 0)
        delete m_Folder->child(0);
    // Objects scheduled with deleteLater during the test are destroyed now rather than during the
    // next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The selection may still name a deleted collection's visual, so it is cleared by hand.
    m_App->m_SelectedItem = nullptr;
    m_App->m_SelectedFeatureID.clear();
    // defaultSymbol fills the symbol list. Emptying all five parts leaves later collections with
    // no default symbol, as the "no symbols" row expects.
    DBGetMappedListWithSymbol& symbols = m_App->m_DBSymbolList1;
    symbols.m_IDs.clear();
    symbols.m_Names.clear();
    symbols.m_IDToName.clear();
    symbols.m_NameToID.clear();
    symbols.m_Images.clear();
}

void TestPlacesLayer::cleanupTestCase()
{
    // Restores a pause that really sleeps, and resets ServiceAttempt's wait to an empty function.
    PlacesModel::s_Pause = [](qint64 milliseconds) { XUtility::sleep(milliseconds); };
    ServiceAttempt::setWait({});
    // Reset in the reverse of creation: tree and canvas first, then the app data they use, and the
    // host last.
    m_Tree.reset();
    m_Canvas.reset();
    m_App.reset();
    m_Host.reset();
}

void TestPlacesLayer::setGeocoding(bool allowed)
{
    // The two lists differ only by role 18, which is what turns geocoding on or off for the tests.
    m_App->m_UserData->m_RoleIDs = allowed ? QList<int>{ 11, 18 } : QList<int>{ 11 };
}

XPOIItem* TestPlacesLayer::addCollection(const QList<POIRecord>& places)
{
    // AddXItem appends the new collection as the folder's last child, which is why the last child
    // is taken.
    m_Folder->AddXItem();
    auto* item = dynamic_cast<XPOIItem*>(m_Folder->child(m_Folder->childCount() - 1));
    if (item)
        item->m_Places->m_Places = places;
    return item;
}

void TestPlacesLayer::viewAt(XPOIItem* item, QPointF centre, double unitsPerPixel)
{
    // Scale is measured at the height the places are drawn at, not at ground level.
    const double height = item->m_PlacesVisual->drawingHeight();
    // Jumps to camera height 10000 to measure units per pixel there. The second jump scales the
    // height linearly. For example, if `now` is 20 and 5 is wanted, the camera goes to 10000 × 5 /
    // 20 = 2500. This relies on units per pixel growing in proportion to the height.
    m_Canvas->jumpTo(centre.x(), centre.y(), 10000.0);
    const double now = m_Canvas->worldUnitsPerPixel(height);
    m_Canvas->jumpTo(centre.x(), centre.y(), 10000.0 * unitsPerPixel / now);
    // Rebuilds the visual for the new scale, so icon and label checks see it.
    item->Redraw(false);
}

void TestPlacesLayer::rightClickAt(QPointF point)
{
    vtkRenderer* renderer = m_App->m_Renderer;
    // Projects the point to display coordinates and stores them as the interactor's event
    // position, which AddPlaceAtCursor reads. No click event is sent. Rounding to whole pixels is
    // why callers allow a few map units of error.
    renderer->SetWorldPoint(point.x(), point.y(), 0.0, 1.0);
    renderer->WorldToDisplay();
    const double* display = renderer->GetDisplayPoint();
    m_App->m_Interactor->SetEventPosition(qRound(display[0]), qRound(display[1]));
}

void TestPlacesLayer::newCollections()
{
    XPOIItem* first = addCollection({});
    XPOIItem* second = addCollection({});
    QVERIFY(first && second);
    QCOMPARE(first->text(0), QStringLiteral("Place Collection #1"));
    QCOMPARE(second->text(0), QStringLiteral("Place Collection #2"));
    // Type compared as a plain value.
    QCOMPARE(second->type(), 130);
    QVERIFY(second->isChecked());
    viewAt(second, m_Home, 5.0);
    QCOMPARE(second->m_PlacesVisual->m_MainProps->GetNumberOfItems(), 0);
    QCOMPARE(second->m_PlacesVisual->m_FourthProps->GetNumberOfItems(), 0);
    double before[3], after[3];
    m_App->m_Camera->GetFocalPoint(before);
    const double scale = m_App->m_Camera->GetParallelScale();
    // An empty collection has nothing to fit, so neither the focal point nor the parallel scale
    // may change.
    second->ZoomToAllPlaces();
    m_App->m_Camera->GetFocalPoint(after);
    QCOMPARE(after[0], before[0]);
    QCOMPARE(m_App->m_Camera->GetParallelScale(), scale);
}

void TestPlacesLayer::drawingScale_data()
{
    // Display codes follow the row names: 0 is mouse over, 1 is zoomed in, 2 is always, 3 is
    // never. Rows sit just either side of the two scale limits: icons disappear from 200 units per
    // pixel, and zoomed-in labels from 7.
    QTest::addColumn<int>("display");
    QTest::addColumn<double>("unitsPerPixel");
    QTest::addColumn<bool>("icons");
    QTest::addColumn<bool>("labels");

    QTest::newRow("zoomed in, just under 200") << 1 << 199.0 << true << false;
    QTest::newRow("zoomed in, 200 and more") << 1 << 201.0 << false << false;
    QTest::newRow("zoomed in, under 7") << 1 << 6.9 << true << true;
    QTest::newRow("zoomed in, 7 and more") << 1 << 7.1 << true << false;
    QTest::newRow("always, far out") << 2 << 500.0 << true << true;
    QTest::newRow("mouse over, close") << 0 << 2.0 << true << false;
    QTest::newRow("never, close") << 3 << 2.0 << true << false;
}

void TestPlacesLayer::drawingScale()
{
    QFETCH(int, display);
    QFETCH(double, unitsPerPixel);
    QFETCH(bool, icons);
    QFETCH(bool, labels);
    // Two places 30 units apart east and 20 north; the east distance is what the bounds check
    // uses.
    XPOIItem* item = addCollection({ placeAt(QStringLiteral("Home"), m_Home),
        placeAt(QStringLiteral("Shed"), m_Home + QPointF(30.0, 20.0)) });
    item->m_Places->m_LabelDisplay = display;
    viewAt(item, m_Home, unitsPerPixel);
    VPOI* visual = item->m_PlacesVisual;
    // Both places are cells of one actor, so the count is 2 or 0, never 1.
    QCOMPARE(cellCount(visual->m_MainProps), icons ? 2 : 0);
    QCOMPARE(visual->m_FourthProps->GetNumberOfItems() > 0, labels);
    if (icons) {
        // 16-pixel icons.
        double bounds[6];
        vtkActor::SafeDownCast(visual->m_MainProps->GetItemAsObject(0))->GetMapper()->GetInput()->GetBounds(bounds);
        // Icon width in map units is 16 pixels times s, with s floored at 0.1. The bounds span the
        // 30-unit distance plus half an icon on each side. At 6.9 units per pixel that is 30 + 16
        // × 6.9 = 140.4.
        const double s = std::max(m_Canvas->worldUnitsPerPixel(visual->drawingHeight()), 0.1);
        QVERIFY(std::abs((bounds[1] - bounds[0]) - (30.0 + 16.0 * s)) < 0.01);
    }
}

// Off places and places outside the widened view get no icon and cannot be picked; they still
// count for "Zoom to All Places".
void TestPlacesLayer::offAndOutsidePlaces()
{
    // 50000 units east, far beyond a 600-pixel canvas at 2 units per pixel (about 1200 units
    // across).
    const QPointF far = m_Home + QPointF(50000.0, 0.0);
    XPOIItem* item = addCollection({ placeAt(QStringLiteral("Off"), m_Home + QPointF(-100.0, 0.0), false),
        placeAt(QStringLiteral("Far"), far), placeAt(QStringLiteral("Home"), m_Home) });
    item->m_Places->m_LabelDisplay = 2;
    viewAt(item, m_Home, 2.0);
    VPOI* visual = item->m_PlacesVisual;
    // Only Home is drawn; Off is switched off and Far lies outside the view.
    QCOMPARE(cellCount(visual->m_MainProps), 1);
    const QList<POIRecord>& places = item->m_Places->m_Places;
    // Switched-off places are neither drawn nor marked outside. Far is marked outside.
    QVERIFY(!places[0].m_Drawn && !places[0].m_Outside);
    QVERIFY(!places[1].m_Drawn && places[1].m_Outside);
    QVERIFY(places[2].m_Drawn);
    vtkProp* icons = vtkProp::SafeDownCast(visual->m_MainProps->GetItemAsObject(0));
    // Cell 0 of the icon actor maps back to place index 2, the only drawn place. Cell 1 does not
    // exist and gives an empty id.
    QCOMPARE(visual->pickedFeatureId(icons, 0), QStringLiteral("2"));
    QCOMPARE(visual->pickedFeatureId(icons, 1), QString());
    // Label props do not map to a place. When there are no labels, a null prop is passed and must
    // also give an empty id.
    QCOMPARE(visual->pickedFeatureId(visual->m_FourthProps->GetNumberOfItems() > 0
                     ? vtkProp::SafeDownCast(visual->m_FourthProps->GetItemAsObject(0))
                     : nullptr,
                 0),
        QString());
    // The hover label names the place, unless labels are never shown.
    QVERIFY(visual->onFeaturePicked(QStringLiteral("2")));
    // With labels never shown (3), a pick gives no hover label. Id 7 is not a place at all.
    item->m_Places->m_LabelDisplay = 3;
    QVERIFY(!visual->onFeaturePicked(QStringLiteral("2")));
    QVERIFY(!visual->onFeaturePicked(QStringLiteral("7")));

    item->ZoomToAllPlaces();
    double focal[3];
    m_App->m_Camera->GetFocalPoint(focal);
    // Off and Far still count for the fit. The focal x is the midpoint of home − 100 and home +
    // 50000, that is home.x + 24950.
    QVERIFY(std::abs(focal[0] - (m_Home.x() - 100.0 + far.x()) / 2.0) < 1.0);
    QVERIFY(std::abs(focal[1] - m_Home.y()) < 1.0);
}

void TestPlacesLayer::zoomToAllPlaces_data()
{
    // The "500 m apart" row expects a 1000 × 1000 box, as the expected-scale formula below shows.
    // The 5 km row fits only its width.
    QTest::addColumn<QList<double>>("offsets");    // metres east of the first place
    QTest::addColumn<double>("fitted");             // map units the view must hold across; 0 for one place

    QTest::newRow("one place") << QList<double>{ 0.0 } << 0.0;
    QTest::newRow("500 m apart") << QList<double>{ 0.0, 500.0 } << 1000.0;
    QTest::newRow("5 km apart") << QList<double>{ 0.0, 5000.0 } << 5000.0;
}

void TestPlacesLayer::zoomToAllPlaces()
{
    QFETCH(QList<double>, offsets);
    QFETCH(double, fitted);
    QList<POIRecord> places;
    for (double offset : offsets)
        places.append(placeAt(QStringLiteral("P"), m_Home + QPointF(offset, 0.0)));
    XPOIItem* item = addCollection(places);
    // Starts 200000 units west at 300 units per pixel, so the zoom must both move and rescale.
    viewAt(item, m_Home + QPointF(-200000.0, 0.0), 300.0);
    item->ZoomToAllPlaces();
    const double scale = m_App->m_Camera->GetParallelScale();
    // A single place zooms to the app's fixed point scale instead of fitting a box.
    if (fitted == 0.0) {
        QVERIFY2(std::abs(scale - m_App->pointZoomScale()) < 1e-6 * scale,
            qPrintable(QStringLiteral("%1 %2").arg(scale).arg(m_App->pointZoomScale())));
        return;
    }
    // Refreshes the view width and height per scale before they are read. For the 5 km row the
    // expectation is 1.1 × 5000 / width-per-scale, because that row has no height term.
    m_App->UpdateViewSizePerScale();
    const double expected = 1.1
        * std::max(fitted / m_App->m_ViewWidthPerScale,
            (fitted == 1000.0 ? 1000.0 : 0.0) / m_App->m_ViewHeightPerScale);
    QVERIFY2(std::abs(scale - expected) < 1e-6 * expected,
        qPrintable(QStringLiteral("%1 %2").arg(scale).arg(expected)));
    double focal[3];
    m_App->m_Camera->GetFocalPoint(focal);
    // The focal x lies halfway between the first place and the last place.
    QVERIFY(std::abs(focal[0] - (m_Home.x() + offsets.last() / 2.0)) < 1e-3);
}

void TestPlacesLayer::removePlaces_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("removed");
    // The last column is the expected m_CurrentPlaceID after the removal, starting from a pick on
    // place 0.
    QTest::addColumn<QString>("picked");    // the pick afterwards; empty for none

    QTest::newRow("first of three") << 3 << "0" << "1";
    QTest::newRow("last of three") << 3 << "2" << "1";
    QTest::newRow("the only one") << 1 << "0" << QString();
    // These two rows remove nothing and leave the pick on "0".
    QTest::newRow("beyond the places") << 2 << "2" << "0";
    QTest::newRow("not a number") << 2 << "x" << "0";
}

void TestPlacesLayer::removePlaces()
{
    QFETCH(int, count);
    QFETCH(QString, removed);
    QFETCH(QString, picked);
    QList<POIRecord> places;
    for (int i = 0; i < count; ++i)
        places.append(placeAt(QStringLiteral("P%1").arg(i), m_Home + QPointF(20.0 * i, 0.0)));
    XPOIItem* item = addCollection(places);
    viewAt(item, m_Home, 2.0);
    // Place 0 is picked first, so the removal has an existing selection to update.
    item->FeaturePicked(QStringLiteral("0"), -1);
    QCOMPARE(m_App->m_SelectedItem, static_cast<VObject*>(item->m_PlacesVisual));
    item->RemoveFeature(removed);
    // "x".toInt() is 0, which is below count, hence the explicit check on the string.
    const bool gone = removed.toInt() < count && removed != QLatin1String("x");
    QCOMPARE(item->m_Places->m_Places.size(), gone ? count - 1 : count);
    QCOMPARE(item->m_CurrentPlaceID, picked);
    if (picked.isEmpty()) {
        // With the collection emptied, the selection leaves its visual and the canvas highlight is
        // gone.
        QVERIFY(m_App->m_SelectedItem != item->m_PlacesVisual);
        QCOMPARE(m_Canvas->m_HighlightProps->GetNumberOfItems(), 0);
    } else {
        QCOMPARE(m_App->m_SelectedFeatureID, picked);
    }
}

void TestPlacesLayer::addPlaceAtCursor_data()
{
    QTest::addColumn<bool>("geocoding");
    QTest::addColumn<bool>("nearAddress");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("added");
    QTest::addColumn<QString>("address");

    // NoButton in the answer column means no prompt is expected, so nothing is queued.
    QTest::newRow("no geocoding right") << false << true << int(QMessageBox::NoButton) << true << QString();
    QTest::newRow("address found") << true << true << int(QMessageBox::NoButton) << true << OrangeGrove;
    QTest::newRow("no address, &No") << true << false << int(QMessageBox::No) << false << QString();
    QTest::newRow("no address, &Yes") << true << false << int(QMessageBox::Yes) << true << QString();
}

void TestPlacesLayer::addPlaceAtCursor()
{
    QFETCH(bool, geocoding);
    QFETCH(bool, nearAddress);
    QFETCH(int, answer);
    QFETCH(bool, added);
    QFETCH(QString, address);
    setGeocoding(geocoding);
    // One place already exists, so an added place makes two and takes index 1.
    XPOIItem* item = addCollection({ placeAt(QStringLiteral("Old"), m_Home + QPointF(0.0, 30000.0)) });
    // The near click is 120 east and 80 south of home. The far click is 60000 north, where no
    // address is found.
    const QPointF clicked = nearAddress ? m_Home + QPointF(120.0, -80.0) : m_Home + QPointF(0.0, 60000.0);
    viewAt(item, clicked, 5.0);
    rightClickAt(clicked);
    PromptRecorder prompts;
    // PromptRecorder answers prompts from this queue; one answer is queued only when a prompt is
    // expected.
    if (answer != QMessageBox::NoButton)
        prompts.buttonAnswers.enqueue(QMessageBox::StandardButton(answer));
    item->AddPlaceAtCursor();
    // A prompt is expected only when geocoding is allowed and no address comes back.
    const bool asked = geocoding && !nearAddress;
    QCOMPARE(prompts.texts(),
        asked ? QStringList{ "Could not determine the address of this place.\nDo you want to add the place?" }
              : QStringList());
    if (asked) {
        QCOMPARE(prompts.messages[0].buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(prompts.messages[0].defaultButton, QMessageBox::No);
    }
    const QList<POIRecord>& places = item->m_Places->m_Places;
    QCOMPARE(places.size(), added ? 2 : 1);
    if (!added)
        return;
    const POIRecord& place = places.last();
    QCOMPARE(place.m_Name, QStringLiteral("My Place"));
    QCOMPARE(place.m_Address, address);
    QVERIFY(place.m_On);
    // The map point clicked, within a pixel.
    QVERIFY(std::abs(place.m_X - clicked.x()) < 5.0 && std::abs(place.m_Y - clicked.y()) < 5.0);
    if (!address.isEmpty())
        QCOMPARE(place.m_Latitude, 34.05);   // the coordinates the service gave with the address
    // The new place becomes the current pick.
    QCOMPARE(item->m_CurrentPlaceID, QStringLiteral("1"));
    QCOMPARE(cellCount(item->m_PlacesVisual->m_MainProps), 1);
}

// With the dialog open, a place added on the map adds one row; removing one on the map removes its
// row; a pick selects the row that shows the place in the sorted table.
void TestPlacesLayer::dialogFollowsTheMap()
{
    XPOIItem* item = addCollection({ placeAt(QStringLiteral("Alpha"), m_Home),
        placeAt(QStringLiteral("Beta"), m_Home + QPointF(40.0, 0.0)) });
    viewAt(item, m_Home, 2.0);
    item->ManagePlaces();
    PlacesDialog* dialog = item->m_Dialog;
    QVERIFY(dialog && dialog->isVisible());
    // The dialog is titled with the collection's name; settingSections checks that a rename
    // retitles it.
    QCOMPARE(dialog->windowTitle(), item->m_Places->m_Name);
    QCOMPARE(dialog->m_Proxy->rowCount(), 2);

    rightClickAt(m_Home + QPointF(-60.0, 10.0));
    item->AddPlaceAtCursor();
    QCOMPARE(dialog->m_Proxy->rowCount(), 3);
    QCOMPARE(item->m_Places->m_Places.size(), 3);
    QCOMPARE(item->m_Places->m_Places.last().m_Name, QStringLiteral("My Place"));

    // Sorted by name descending, the order is My Place, Beta, Alpha. Picking Alpha (source row 0)
    // must select view row 2.
    dialog->table->sortByColumn(PlacesModel::NameColumn, Qt::DescendingOrder);
    item->FeaturePicked(QStringLiteral("0"), -1);
    QCOMPARE(dialog->m_Proxy->mapToSource(dialog->table->currentIndex()).row(), 0);
    QCOMPARE(dialog->table->currentIndex().row(), 2);   // "My Place", "Beta", "Alpha"

    // Choosing a row picks its place.
    dialog->table->selectRow(1);
    QCOMPARE(item->m_CurrentPlaceID, QStringLiteral("1"));
    QCOMPARE(m_App->m_SelectedFeatureID, QStringLiteral("1"));

    // "Zoom To" flies to the chosen row's place.
    dialog->m_ZoomToAction->trigger();
    double focal[3];
    m_App->m_Camera->GetFocalPoint(focal);
    // Copied by value, so the check still holds after Beta is removed below.
    const POIRecord beta = item->m_Places->m_Places[1];
    QVERIFY(std::abs(focal[0] - beta.m_X) < 1e-3 && std::abs(focal[1] - beta.m_Y) < 1e-3);
    QVERIFY(std::abs(m_App->m_Camera->GetParallelScale() - m_App->pointZoomScale()) < 1e-6);

    // Removing on the map drops the row from the open dialog.
    item->RemoveFeature(QStringLiteral("1"));
    QCOMPARE(dialog->m_Proxy->rowCount(), 2);
    QCOMPARE(item->m_Places->m_Places.size(), 2);

    dialog->close();
    // The dialog pointer is cleared only while events run, so QTRY_VERIFY polls and processes
    // events.
    QTRY_VERIFY(!item->m_Dialog);
}

void TestPlacesLayer::propertyEdits_data()
{
    QTest::addColumn<bool>("geocoding");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("address");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<QString>("shown");         // the row's value cell afterwards

    // The start place has latitude 34.0, longitude -117.25 and address "Old address". Without the
    // right, address edits are refused and the cell reverts. A longitude that is not a number
    // shows the old value with six decimals. Latitude edits are accepted either way, but only the
    // right brings a new address, or "undetermined" where none exists.
    const int address = XPOIPropertyTable::AddressRow;
    const int longitude = XPOIPropertyTable::LongitudeRow;
    const int latitude = XPOIPropertyTable::LatitudeRow;
    QTest::newRow("address without the right") << false << address << "1 Main Street" << "Old address" << 34.0
                                               << "Old address";
    QTest::newRow("address found") << true << address << "1 Main Street"
                                   << "1 Main Street, Woodland, CA 95695" << 38.678611
                                   << "1 Main Street, Woodland, CA 95695";
    QTest::newRow("address not found") << true << address << "12 Unknown Road" << "12 Unknown Road" << 34.0
                                       << "12 Unknown Road";
    QTest::newRow("longitude not a number") << true << longitude << "west" << "Old address" << 34.0 << "-117.250000";
    QTest::newRow("latitude without the right") << false << latitude << "34.05" << "Old address" << 34.05
                                                << "34.050000";
    QTest::newRow("latitude, address found") << true << latitude << "34.05" << OrangeGrove << 34.05 << "34.050000";
    QTest::newRow("latitude, no address there") << true << latitude << "36" << "undetermined" << 36.0
                                                << "36.000000";
    QTest::newRow("name") << false << int(XPOIPropertyTable::NameRow) << "  New  name" << "Old address" << 34.0
                          << "  New  name";
}

void TestPlacesLayer::propertyEdits()
{
    QFETCH(bool, geocoding);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, address);
    QFETCH(double, latitude);
    QFETCH(QString, shown);
    setGeocoding(geocoding);
    // Starts at latitude 34.0 rather than at m_Home, so the latitude rows actually move the place.
    POIRecord start = placeAt(QStringLiteral("Home"), mapPoint(34.0, -117.25));
    start.m_Address = QStringLiteral("Old address");
    XPOIItem* item = addCollection({ start });
    viewAt(item, m_Home, 50.0);
    // Picking the place fills the property table.
    item->FeaturePicked(QStringLiteral("0"), -1);
    auto* table = qobject_cast<XPOIPropertyTable*>(item->m_PropertyTable);
    QVERIFY(table);
    QCOMPARE(table->rowCount(), int(XPOIPropertyTable::RowCount));
    // Counts ValueChanged; the table must emit it exactly once per edit, refused edits included.
    QSignalSpy changed(table, qOverload<int, POIRecord*>(&XPOIPropertyTable::ValueChanged));
    PromptRecorder prompts;
    const int requests = m_Geocoding.m_Web.receivedCount();
    // Setting the cell text goes through the table's edit handling, as a typed value would.
    table->item(row, 1)->setText(typed);
    QCOMPARE(changed.count(), 1);
    const POIRecord& place = item->m_Places->m_Places[0];
    QCOMPARE(place.m_Address, address);
    QCOMPARE(place.m_Latitude, latitude);
    QCOMPARE(table->item(row, 1)->text(), shown);
    double x = 0.0, y = 0.0;
    // The map y is recomputed from the final latitude and longitude, so the map position must
    // follow every accepted edit.
    QVERIFY(PlaceLookup::toMap(place.m_Latitude, place.m_Longitude, &x, &y));
    QCOMPARE(place.m_Y, y);
    if (!geocoding)
        QCOMPARE(m_Geocoding.m_Web.receivedCount(), requests);
}

void TestPlacesLayer::propertyTableOfARemovedPlace()
{
    XPOIItem* item = addCollection({ placeAt(QStringLiteral("A"), m_Home),
        placeAt(QStringLiteral("B"), m_Home + QPointF(10.0, 0.0)) });
    auto* table = qobject_cast<XPOIPropertyTable*>(item->m_PropertyTable);
    // Fills the table for place 1, which is then removed under it.
    table->showPlace(1);
    QCOMPARE(table->item(XPOIPropertyTable::NameRow, 1)->text(), QStringLiteral("B"));
    item->m_Places->m_Places.removeLast();
    // Refreshing for an index that no longer exists empties the table to 0 rows.
    table->refreshPlace();
    QCOMPARE(table->rowCount(), 0);
    // Closing the section hides the place's rows; the flag is the collection's.
    table->showPlace(0);
    // Row 0 is the place section's header; clicking it collapses the section and clears the
    // collection's m_PlaceDataExpanded.
    table->CellClicked(0, 0);
    QVERIFY(!item->m_Places->m_PlaceDataExpanded);
    QVERIFY(table->isRowHidden(XPOIPropertyTable::CommentsRow));
}

void TestPlacesLayer::settingSections()
{
    XPOIItem* item = addCollection({ placeAt(QStringLiteral("A"), m_Home) });
    auto* table = qobject_cast<XPOISettingTable*>(item->m_SettingTable);
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 12);
    QCOMPARE(table->item(XPOISettingTable::NameRow, 1)->text(), item->text(0));
    // Clicking the General header hides the rows from Name to Symbol and clears m_GeneralExpanded.
    // The sections from LegendVisible on stay open.
    table->CellClicked(XPOISettingTable::GeneralRow, 0);
    QVERIFY(!item->m_Places->m_GeneralExpanded);
    for (int row = XPOISettingTable::NameRow; row <= XPOISettingTable::SymbolRow; ++row)
        QVERIFY(table->isRowHidden(row));
    for (int row = XPOISettingTable::LegendVisibleRow; row < XPOISettingTable::RowCount; ++row)
        QVERIFY(!table->isRowHidden(row));

    PromptRecorder prompts;
    // A blank name is refused with this exact message, trailing newlines included, and the cell
    // goes back to the item's text.
    table->item(XPOISettingTable::NameRow, 1)->setText(QStringLiteral("   "));
    QCOMPARE(prompts.texts(), QStringList{ "The name of the object may not be blank.\n\n" });
    QCOMPARE(table->item(XPOISettingTable::NameRow, 1)->text(), item->text(0));
    // The dialog is opened so the rename can be seen reaching its title.
    item->ManagePlaces();
    table->item(XPOISettingTable::NameRow, 1)->setText(QStringLiteral("Field trip"));
    QCOMPARE(item->text(0), QStringLiteral("Field trip"));
    QCOMPARE(item->m_Places->m_Name, QStringLiteral("Field trip"));
    QCOMPARE(item->m_Dialog->windowTitle(), QStringLiteral("Field trip"));
}

// A collection saved with the project comes back with its places, name, settings and the states
// of its tree item and table sections.
void TestPlacesLayer::restoredCollection()
{
    XPOIItem* item
        = addCollection({ placeAt(QStringLiteral("A"), m_Home), placeAt(QStringLiteral("B"), m_Home, false) });
    auto* settings = qobject_cast<XPOISettingTable*>(item->m_SettingTable);
    settings->item(XPOISettingTable::NameRow, 1)->setText(QStringLiteral("Field trip"));
    settings->CellClicked(XPOISettingTable::GeneralRow, 0);
    // Label kind, check state, name and the collapsed General section are all changed from their
    // defaults, so the restore proves each is stored.
    item->m_Places->m_LabelKind = 2;
    item->setChecked(false, true);
    // Only the collection data is streamed; the item is deleted before restoring, so the folder
    // goes from 0 to 1 child.
    const QByteArray bytes = StreamBytes::of(*item->m_Places);
    delete item;

    QDataStream in(bytes);
    // The reader uses the same stream version as the writer. The type name is read first and
    // handed to addObject, which reads the rest.
    in.setVersion(ZObjectData::StreamVersion);
    QString type;
    in >> type;
    QCOMPARE(type, QStringLiteral("Places"));
    m_Tree->addObject(type, in);
    QCOMPARE(m_Folder->childCount(), 1);
    auto* restored = dynamic_cast<XPOIItem*>(m_Folder->child(0));
    QVERIFY(restored);
    QCOMPARE(restored->text(0), QStringLiteral("Field trip"));
    QCOMPARE(restored->m_Places->m_Places.size(), 2);
    QCOMPARE(restored->m_Places->m_Places[1].m_On, false);
    QCOMPARE(restored->m_Places->m_LabelKind, 2);
    QVERIFY(!restored->isChecked());
    auto* table = qobject_cast<XPOISettingTable*>(restored->m_SettingTable);
    QVERIFY(table->isRowHidden(XPOISettingTable::NameRow));
    QVERIFY(!table->isRowHidden(XPOISettingTable::LegendVisibleRow));

    // A damaged stream is no collection.
    m_Tree->addObject(type, *std::make_unique<QDataStream>(bytes.left(bytes.size() / 2)));
    QCOMPARE(m_Folder->childCount(), 1);
}

void TestPlacesLayer::defaultSymbol_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("symbol");

    // Ids start at 30 in list order. The place icon is listed second and gets "31". Without it the
    // first symbol, "30", is the default. With no symbols the default is empty.
    QTest::newRow("the place icon listed") << QStringList{ "Blue circle", "myplaces.png", "Red circle" } << "31";
    QTest::newRow("not listed") << QStringList{ "Blue circle", "Red circle" } << "30";
    QTest::newRow("no symbols") << QStringList() << QString();
}

void TestPlacesLayer::defaultSymbol()
{
    QFETCH(QStringList, names);
    QFETCH(QString, symbol);
    DBGetMappedListWithSymbol& list = m_App->m_DBSymbolList1;
    // Every symbol has a red 16 × 16 image, so symbolImage is non-null exactly when a symbol id is
    // set.
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    for (int i = 0; i < names.size(); ++i) {
        const QString id = QString::number(30 + i);
        list.m_IDs.append(id);
        list.m_Names.append(names[i]);
        list.m_NameToID.insert(names[i], id);
        list.m_IDToName.insert(id, names[i]);
        list.m_Images.append(red);
    }
    XPOIItem* item = addCollection({ placeAt(QStringLiteral("A"), m_Home) });
    QCOMPARE(item->m_Places->m_Symbol, symbol);
    QCOMPARE(item->m_Places->symbolImage().isNull(), symbol.isEmpty());
    // The legend shows the symbol and the name on a picture 20 times the width setting wide.
    item->DrawOnMapLegend();
    // 400 wide is 20 times the default width setting. A width setting of 0 gives no picture at
    // all.
    QCOMPARE(item->m_Places->m_Legend.m_Picture.size(), QSize(400, 60));
    item->m_Places->m_Legend.m_WidthSetting = 0;
    item->DrawOnMapLegend();
    QVERIFY(item->m_Places->m_Legend.m_Picture.isNull());
}

// The places on the map with their labels, for a person to look at.
void TestPlacesLayer::screenshot()
{
    const QPointF centre = mapPoint(38.58, -121.49);
    // Four places, one switched off, so three icons are drawn.
    XPOIItem* item = addCollection({ placeAt(QStringLiteral("Capitol Mall"), centre),
        placeAt(QStringLiteral("Tenth Street office"), centre + QPointF(500.0, 300.0)),
        placeAt(QStringLiteral("River gauge"), centre + QPointF(-900.0, 500.0)),
        placeAt(QStringLiteral("Switched off"), centre + QPointF(200.0, -700.0), false) });
    item->m_Places->m_Legend.m_Visible = true;
    // The legend is made visible and created before the view is set, so it appears in the picture.
    item->CreateOnMapLegend();
    viewAt(item, centre, 5.0);
    // Picking place 0 shows its highlight in the screenshot.
    item->FeaturePicked(QStringLiteral("0"), -1);
    QCOMPARE(cellCount(item->m_PlacesVisual->m_MainProps), 3);
    QVERIFY(item->m_PlacesVisual->m_FourthProps->GetNumberOfItems() > 0);
    // Rendered right before saving, so the picture shows the latest redraw.
    m_Canvas->render();
    saveScreenshot(m_Canvas, QStringLiteral("places-layer.png"));
}

QTEST_MAIN(TestPlacesLayer)
#include "tst_placeslayer.moc"
