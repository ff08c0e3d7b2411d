// The map canvas on the X display: its scene, the camera operations every
// layer relies on, the redraw of all layers, and the scale bar.

#include "app/AnimationSettings.h"
#include "app/GAppData.h"
#include "app/XStatusBarLabels.h"
#include "app/XUtility.h"
#include "canvas/RulerDialog.h"
#include "canvas/VLogo.h"
#include "canvas/VPolyline.h"
#include "canvas/VPushPin.h"
#include "canvas/VScale.h"
#include "canvas/XCanvas3D.h"
#include "canvas/ZPushPinData.h"
#include "framework/MapSurface.h"
#include "layers/basemaps/XOSMFolder.h"
#include "support/FakeHostInfo.h"
#include "support/TestFolder.h"

#include <QApplication>
#include <QSurfaceFormat>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVTKOpenGLNativeWidget.h>
#include <QTest>

#include <vtkActor.h>
#include <vtkCallbackCommand.h>
#include <vtkCellArray.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkPolyDataMapper2D.h>
#include <vtkPropCollection.h>
#include <vtkActor2D.h>
#include <vtkCamera.h>
#include <vtkTextMapper.h>
#include <vtkTextProperty.h>
#include <vtkLogoWidget.h>
#include <vtkCellPicker.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkOpenGLRenderer.h>
#include <vtkRenderWindow.h>
#include <vtkRendererCollection.h>

#include <cmath>
#include <memory>

namespace {
// A folder that writes its caption to the shared log when it redraws.
class RedrawLogFolder : public TestFolder
{
public:
    // The tests read the entries back from the list they pass in, so that list must outlive the
    // folder.
    RedrawLogFolder(QTreeWidget* tree, const QString& text, QStringList* log)
        : TestFolder(tree, text, log)
    {
    }
    // Logs the item's column-0 caption, so a redraw order can be compared caption by caption.
    void redrawItems() override { restoreLog->append(text(0)); }
    // The "refresh " prefix keeps a refresh apart from a redraw of the same folder in one shared
    // log.
    void refreshCheckedItems(bool) override { restoreLog->append(QStringLiteral("refresh ") + text(0)); }
};

// Per-render record of the camera during a flight. The camera is borrowed, not owned. With
// stopAfter left at -1 the size check in onRender never matches, because the size is at least 1
// after each append, so no stop is ever requested.
struct FlightLog {
    vtkCamera* camera = nullptr;
    QList<QPointF> focal;
    int stopAfter = -1;
};

// Render-window StartEvent callback: it samples the focal point just before each render. Once the
// stopAfter-th sample is taken, it raises the program's stop flag; flightStops shows that flyTo
// then ends after that render.
void onRender(vtkObject*, unsigned long, void* clientData, void*)
{
    // clientData is the address given to SetClientData; the flight runs inside flyTo, so the local
    // FlightLog is still alive during every call.
    auto* log = static_cast<FlightLog*>(clientData);
    double f[3];
    log->camera->GetFocalPoint(f);
    // Only x and y are kept; the flights here move in the map plane.
    log->focal.append(QPointF(f[0], f[1]));
    if (log->focal.size() == log->stopAfter)
        g_AppData->SetStopFlag(true);
}
} // namespace

// Qt Test fixture for the map canvas. Qt Test runs init before and cleanup after each slot, so
// every case starts from a fresh host, fresh app data and a fresh canvas. Each *_data slot
// supplies the rows that its namesake fetches.
class TestCanvas : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void scene();
    void latestCanvasIsTheProgramMap();
    void worldUnitsPerPixel_data();
    void worldUnitsPerPixel();
    void flyTo_data();
    void flyTo();
    void flightStops();
    void zoomToExtent_data();
    void zoomToExtent();
    void zoomSlots_data();
    void zoomSlots();
    void zoomToProjectWithoutRecord();
    void redrawOrder();
    void resetCameraFitsProps();
    void roundLengths_data();
    void roundLengths();
    void scaleBarFollowsView();
    void polylineLength_data();
    void polylineLength();
    void polylineDrawing();
    void movedVertexReportsToRuler_data();
    void movedVertexReportsToRuler();
    void pushPinsKeepTheirSize();
    void pushPinsInTheView_data();
    void pushPinsInTheView();
    void pushPinCollection();
    void leavingEmptiesStatusTexts();
    void logoNotices();
    void timePeriodCaption_data();
    void timePeriodCaption();

private:
    void showCanvas();
    // Declared host, app, canvas; cleanup releases them in the reverse order.
    std::unique_ptr<FakeHostInfo> m_Host;
    std::unique_ptr<GAppData> m_App;
    std::unique_ptr<XCanvas3D> m_Canvas;
};

void TestCanvas::init()
{
    // The host comes first, ahead of the app data and the canvas built after it.
    m_Host = std::make_unique<FakeHostInfo>();
    // The app data must exist before the canvas, which registers its renderer, camera and
    // interactor into it (see scene).
    m_App = std::make_unique<GAppData>();
    // The blink renders on its own; the cases here count the canvas's renders.
    m_App->m_BlinkTimer.stop();
    // The flights are the subject here: animated, whatever the tests' configuration says.
    AnimationSettings::setEnabled(true);
    // The canvas is made last, so it is the one registered as the program's map.
    m_Canvas = std::make_unique<XCanvas3D>();
}

void TestCanvas::cleanup()
{
    // The canvas goes first so that it can unregister from the app data while the app data is
    // still alive; scene shows that deleting it clears m_App->m_Canvas.
    m_Canvas.reset();
    m_App.reset();
    m_Host.reset();
}

// A 600 x 600 window, shown and rendered once, looking at the origin.
void TestCanvas::showCanvas()
{
    // Every pixel figure in these cases assumes this 600 x 600 size.
    m_Canvas->resize(600, 600);
    m_Canvas->show();
    // Waiting for exposure gives the OpenGL window its real size before the first render.
    QVERIFY(QTest::qWaitForWindowExposed(m_Canvas.get()));
    m_Canvas->m_RenderWindow->Render();
    // Only the height is checked, because the per-pixel arithmetic below uses the 600-pixel
    // height.
    QCOMPARE(m_Canvas->m_RenderWindow->GetSize()[1], 600);
    // Fixed at 2 view units per unit of parallel scale, so a scale S shows 2S units over 600
    // pixels, that is S/300 per pixel. With scale 1000 that is 2000 units, about 3.333 per pixel.
    m_App->m_ViewHeightPerScale = 2.0;
    m_App->m_ViewWidthPerScale = 2.0;
    // Starting state that the cases rely on: focal point at the origin and parallel scale 1000,
    // the values a zero-step flight leaves untouched.
    m_Canvas->jumpTo(0.0, 0.0, 1000.0);
}

void TestCanvas::scene()
{
    XCanvas3D* c = m_Canvas.get();
    // The app data holds the same objects as the canvas, so code going through g_AppData reaches
    // this scene.
    QCOMPARE(m_App->m_Canvas, c);
    QCOMPARE(MapSurface::current(), static_cast<MapSurface*>(c));
    QCOMPARE(m_App->m_Renderer, static_cast<vtkRenderer*>(c->m_Renderer));
    QCOMPARE(m_App->m_OverlayRenderer, c->m_OverlayRenderer);
    QCOMPARE(m_App->m_Camera, c->m_Camera);
    QCOMPARE(m_App->m_Interactor, c->m_Interactor);
    // Parallel projection keeps the world-units-per-pixel value independent of depth (see the "any
    // height" row).
    QVERIFY(c->m_Camera->GetParallelProjection());
    QCOMPARE(c->m_Renderer->GetActiveCamera(), c->m_Camera);
    double bg[3];
    c->m_Renderer->GetBackground(bg);
    QCOMPARE(bg[0], 230.0 / 255.0);
    QCOMPARE(bg[1], 230.0 / 255.0);
    QCOMPARE(bg[2], 210.0 / 255.0);
    // The interactor picks through the canvas's own picker.
    QCOMPARE(c->m_Interactor->GetPicker(), static_cast<vtkAbstractPicker*>(c->m_Picker));
    // The overlay comes first so that the wheel zoom reaches the map.
    vtkRendererCollection* renderers = c->m_RenderWindow->GetRenderers();
    // Exactly two renderers: the overlay and the map.
    QCOMPARE(renderers->GetNumberOfItems(), 2);
    QCOMPARE(renderers->GetFirstRenderer(), c->m_OverlayRenderer);
    // Layer 1 draws over layer 0, so overlay props sit on top of the map.
    QCOMPARE(c->m_OverlayRenderer->GetLayer(), 1);
    QCOMPARE(c->m_Renderer->GetLayer(), 0);

    // Destroying the canvas clears the app data pointers and the current surface; cleanup's later
    // reset then has nothing left to do.
    m_Canvas.reset();
    QVERIFY(!m_App->m_Canvas);
    QVERIFY(!m_App->m_Renderer);
    QVERIFY(!MapSurface::current());
}

void TestCanvas::latestCanvasIsTheProgramMap()
{
    // A canvas made while another lives takes over; the earlier one going
    // must not take the program's map away with it.
    auto later = std::make_unique<XCanvas3D>();
    QCOMPARE(m_App->m_Canvas, later.get());
    QCOMPARE(MapSurface::current(), static_cast<MapSurface*>(later.get()));
    // Destroying the older canvas must leave the registration of the newer one alone.
    m_Canvas.reset();
    QCOMPARE(m_App->m_Canvas, later.get());
    QCOMPARE(MapSurface::current(), static_cast<MapSurface*>(later.get()));
    // Once the last canvas is gone, nothing is registered.
    later.reset();
    QVERIFY(!m_App->m_Canvas);
    QVERIFY(!MapSurface::current());
}

void TestCanvas::worldUnitsPerPixel_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("z");
    QTest::addColumn<double>("expected");
    // Expected values follow showCanvas's setup, scale / 300. Scale 1000 gives 3.333… units per
    // pixel.
    QTest::newRow("scale 1000") << 1000.0 << 0.0 << 1000.0 / 300.0;
    QTest::newRow("half the scale, half the pixel") << 500.0 << 0.0 << 500.0 / 300.0;
    // A z far from the map plane gives the same answer, because the projection is parallel.
    QTest::newRow("any height") << 1000.0 << -3995.0 << 1000.0 / 300.0;
}

void TestCanvas::worldUnitsPerPixel()
{
    QFETCH(double, scale);
    QFETCH(double, z);
    QFETCH(double, expected);
    showCanvas();
    // Moving the centre must not change the result; only the scale counts.
    m_Canvas->jumpTo(5000.0, -2000.0, scale);
    QVERIFY(std::abs(m_Canvas->worldUnitsPerPixel(z) - expected) < 1e-6);
}

void TestCanvas::flyTo_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("animated");
    QTest::addColumn<int>("renders");
    QTest::addColumn<double>("firstRemaining");   // distance left after the first step, as a share
    // With 50 steps the first render is expected to leave (1 - 1/50)^2 = 0.9604 of the way, so the
    // focal x is 10000 × 0.0396 = 396.
    QTest::newRow("50 steps") << 50 << true << 50 << std::pow(1.0 - 1.0 / 50.0, 2);
    // A single step lands on the target in its only render.
    QTest::newRow("one step") << 1 << true << 1 << 0.0;
    // Zero steps renders nothing, and the camera keeps showCanvas's origin and scale 1000.
    QTest::newRow("no step") << 0 << true << 0 << 1.0;
    // With animations off, 50 steps collapse into one render straight at the target.
    QTest::newRow("50 steps, animations off") << 50 << false << 1 << 0.0;
    QTest::newRow("no step, animations off") << 0 << false << 0 << 1.0;
}

void TestCanvas::flyTo()
{
    QFETCH(int, steps);
    QFETCH(bool, animated);
    QFETCH(int, renders);
    QFETCH(double, firstRemaining);
    // Overrides the setting that init turned on, just for this row.
    AnimationSettings::setEnabled(animated);
    showCanvas();
    FlightLog log;
    log.camera = m_Canvas->m_Camera;
    auto observer = vtkSmartPointer<vtkCallbackCommand>::New();
    observer->SetCallback(onRender);
    observer->SetClientData(&log);
    // Observing StartEvent samples the camera once per render, before the frame is drawn.
    m_Canvas->m_RenderWindow->AddObserver(vtkCommand::StartEvent, observer);
    // A stale stop request set beforehand; the row expects flyTo to clear it instead of breaking
    // off at once.
    m_App->m_Stop = true;

    m_Canvas->flyTo(10000.0, 0.0, 250.0, steps, 0.0);

    QVERIFY2(!m_App->m_Stop, "the flight clears the stop request");
    QCOMPARE(log.focal.size(), renders);
    // The first sample exists only when at least one render happened.
    if (renders > 0)
        QVERIFY(std::abs((10000.0 - log.focal.first().x()) / 10000.0 - firstRemaining) < 1e-9);
    double f[3];
    m_Canvas->m_Camera->GetFocalPoint(f);
    // A flight with steps ends exactly on the target; a zero-step call leaves the camera where it
    // was.
    const double endX = steps > 0 ? 10000.0 : 0.0;
    QCOMPARE(f[0], endX);
    QCOMPARE(f[1], 0.0);
    QCOMPARE(m_Canvas->m_Camera->GetParallelScale(), steps > 0 ? 250.0 : 1000.0);
    double p[3];
    m_Canvas->m_Camera->GetPosition(p);
    // The camera position follows the focal point in x, so the view direction is not tilted by the
    // flight.
    QCOMPARE(p[0], endX);
}

void TestCanvas::flightStops()
{
    showCanvas();
    FlightLog log;
    log.camera = m_Canvas->m_Camera;
    // The third render raises the stop flag, partway through a 50-step flight.
    log.stopAfter = 3;
    auto observer = vtkSmartPointer<vtkCallbackCommand>::New();
    observer->SetCallback(onRender);
    observer->SetClientData(&log);
    m_Canvas->m_RenderWindow->AddObserver(vtkCommand::StartEvent, observer);
    m_Canvas->flyTo(10000.0, 0.0, 1000.0, 50, 0.0);
    // Exactly three renders: the flight checks the flag after each render and stops before the
    // fourth.
    QCOMPARE(log.focal.size(), 3);
    double f[3];
    m_Canvas->m_Camera->GetFocalPoint(f);
    // The camera is left between the start and the target instead of snapping to the end.
    QVERIFY(f[0] > 0.0 && f[0] < 10000.0);
}

void TestCanvas::zoomToExtent_data()
{
    QTest::addColumn<QRectF>("extent");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("redrawn");
    // A point is shown as at least 1000 x 1000; with 2 units per scale, 1000 / 2 gives scale 500.
    QTest::newRow("a point shows 1000 x 1000") << QRectF(3000, 4000, 0, 0) << 1 << QPointF(3000, 4000) << 500.0 << false;
    // A 1000 x 400 area is also padded up to the 1000 minimum, so the scale is 500 again.
    QTest::newRow("a small area shows 1000 x 1000") << QRectF(0, 0, 1000, 400) << 1 << QPointF(500, 200) << 500.0 << false;
    // A 5000 x 10 area is fitted by its larger side: 5000 / 2 gives scale 2500.
    QTest::newRow("wide and flat fits the width") << QRectF(0, 0, 5000, 10) << 1 << QPointF(2500, 5) << 2500.0 << false;
    // The same extent flown in two steps also redraws the layers, not just refreshes them.
    QTest::newRow("a flight redraws") << QRectF(0, 0, 5000, 10) << 2 << QPointF(2500, 5) << 2500.0 << true;
}

void TestCanvas::zoomToExtent()
{
    QFETCH(QRectF, extent);
    QFETCH(int, steps);
    QFETCH(QPointF, centre);
    QFETCH(double, scale);
    QFETCH(bool, redrawn);
    showCanvas();
    QStringList log;
    QTreeWidget tree;
    RedrawLogFolder wells(&tree, QStringLiteral("Wells"), &log);
    // Registers the logging folder as the wells layer, so the zoom's refresh and redraw calls show
    // up in the log.
    m_App->m_WellFolder = &wells;

    // Passed as (x0, y0, x1, y1); QRectF's top is the smaller y in these rows.
    m_Canvas->zoomToExtent(extent.left(), extent.top(), extent.right(), extent.bottom(), steps);

    // Any zoom marks the project as modified.
    QVERIFY(m_App->m_Modified);
    double f[3];
    m_Canvas->m_Camera->GetFocalPoint(f);
    QCOMPARE(f[0], centre.x());
    QCOMPARE(f[1], centre.y());
    QCOMPARE(m_Canvas->m_Camera->GetParallelScale(), scale);
    // In every row the wells layer is refreshed before anything else is logged.
    QCOMPARE(log.first(), QStringLiteral("refresh Wells"));
    // A redraw of the layer is logged only when the zoom is flown over more than one step.
    QCOMPARE(log.contains(QStringLiteral("Wells")), redrawn);
    // Cleared before the stack folder is destroyed, so the app data is not left pointing at it.
    m_App->m_WellFolder = nullptr;
}

void TestCanvas::zoomSlots_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QRectF>("extent");
    QTest::newRow("USA") << 0 << QRectF(QPointF(-14210078.0, 2293173.0), QPointF(-7123500.0, 6885200.0));
    QTest::newRow("World") << 1 << QRectF(QPointF(-2e7, -2e7), QPointF(2e7, 2e7));
    QTest::newRow("Project") << 2 << QRectF(QPointF(100000, 200000), QPointF(160000, 230000));
}

void TestCanvas::zoomSlots()
{
    QFETCH(int, slot);
    QFETCH(QRectF, extent);
    showCanvas();
    // A window wider than high; zoom to the project measures it itself.
    m_Canvas->resize(900, 600);
    m_Canvas->m_RenderWindow->Render();
    QCOMPARE(m_Canvas->m_RenderWindow->GetSize()[0], 900);
    // The view size per scale is measured anew from the 900 x 600 window instead of reusing
    // showCanvas's 2 and 2.
    m_App->UpdateViewSizePerScale();
    const double widthPerScale = m_App->m_ViewWidthPerScale;
    const double heightPerScale = m_App->m_ViewHeightPerScale;
    QStringList log;
    QTreeWidget tree;
    RedrawLogFolder wells(&tree, QStringLiteral("Wells"), &log);
    m_App->m_WellFolder = &wells;
    // Stands in for the project's extent; returning true means a project extent exists. Only the
    // Project row uses it; the other rows expect their own fixed extents.
    m_Canvas->m_ProjectExtent = [&](double& x0, double& y0, double& x1, double& y1) {
        x0 = extent.left();
        y0 = extent.top();
        x1 = extent.right();
        y1 = extent.bottom();
        return true;
    };
    // Two steps make every slot a flight, which brings the layer redraw checked below.
    m_App->m_FlySteps = 2;
    if (slot == 0)
        m_Canvas->ZoomToUSA();
    else if (slot == 1)
        m_Canvas->ZoomToWorld();
    else
        m_Canvas->ZoomToProject();

    double f[3];
    m_Canvas->m_Camera->GetFocalPoint(f);
    QCOMPARE(f[0], extent.center().x());
    QCOMPARE(f[1], extent.center().y());
    // The scale fits the whole extent: it is the larger of height over height-per-scale and width
    // over width-per-scale.
    QCOMPARE(m_Canvas->m_Camera->GetParallelScale(),
        std::max(extent.height() / heightPerScale, extent.width() / widthPerScale));
    QVERIFY(log.contains(QStringLiteral("Wells")));
    m_App->m_WellFolder = nullptr;
}

void TestCanvas::zoomToProjectWithoutRecord()
{
    showCanvas();
    // Neither call, the first with the canvas's own extent source and the second with one
    // reporting no project extent, may move the camera or mark the project modified.
    m_Canvas->ZoomToProject();
    m_Canvas->m_ProjectExtent = [](double&, double&, double&, double&) { return false; };
    m_Canvas->ZoomToProject();
    // Still showCanvas's scale 1000.
    QCOMPARE(m_Canvas->m_Camera->GetParallelScale(), 1000.0);
    QVERIFY(!m_App->m_Modified);
}

void TestCanvas::redrawOrder()
{
    QStringList log;
    QTreeWidget tree;
    // The vector owns the folders; the app data slots only borrow them.
    std::vector<std::unique_ptr<RedrawLogFolder>> folders;
    // Creates a logging folder and stores its raw pointer in the given app data slot.
    auto make = [&](XFolder*& slot, const char* name) {
        folders.push_back(std::make_unique<RedrawLogFolder>(&tree, QString::fromLatin1(name), &log));
        slot = folders.back().get();
    };
    GAppData& a = *m_App;
    // Made in another order than the redraw's.
    make(a.m_PiperFolder, "Piper Diagrams");
    make(a.m_WellFolder, "Wells");
    make(a.m_ShapeFolder, "Shapefiles");
    make(a.m_SWStationFolder, "Surface Water Stations");
    make(a.m_PlacesFolder, "Places");
    make(a.m_NWISWellFolder, "NWIS Wells");
    make(a.m_ViewFolder, "Views");
    make(a.m_NWISStationFolder, "NWIS Stations");
    make(a.m_StiffFolder, "Stiff Pattern Maps");
    make(a.m_DataMapFolder, "Data Maps");
    make(a.m_GTSiteFolder, "Cleanup Program Sites");
    make(a.m_GTUSTFolder, "Permitted UST Facilities");
    make(a.m_GTWellFolder, "Monitoring Wells");
    make(a.m_ESSiteFolder, "EnviroStor Sites");
    make(a.m_NWQMCSiteFolder, "Monitoring Sites");
    make(a.m_WQPDataMapFolder, "WQP Data Maps");
    // Weather stations, raster maps and Landsat images are absent: skipped.

    m_Canvas->redrawLayers();
    // The redraw follows this fixed layer order, whatever order the folders were made in.
    QCOMPARE(log,
        QStringList({ "Shapefiles", "Places", "Views", "Stiff Pattern Maps", "Data Maps", "Cleanup Program Sites",
            "Permitted UST Facilities", "Monitoring Wells", "EnviroStor Sites", "NWIS Stations", "NWIS Wells",
            "Monitoring Sites", "WQP Data Maps", "Wells", "Surface Water Stations", "Piper Diagrams" }));
    // After a full redraw the app data is left asking for immediate rendering.
    QVERIFY(m_App->m_RenderImmediately);
    // Every slot is cleared before the vector destroys the folders, so no dangling pointer is left
    // in the app data.
    for (XFolder** slot : { &a.m_PiperFolder, &a.m_WellFolder, &a.m_ShapeFolder, &a.m_SWStationFolder,
             &a.m_PlacesFolder, &a.m_NWISWellFolder, &a.m_ViewFolder, &a.m_NWISStationFolder, &a.m_StiffFolder,
             &a.m_DataMapFolder, &a.m_GTSiteFolder, &a.m_GTUSTFolder, &a.m_GTWellFolder, &a.m_ESSiteFolder,
             &a.m_NWQMCSiteFolder, &a.m_WQPDataMapFolder })
        *slot = nullptr;
}

void TestCanvas::resetCameraFitsProps()
{
    showCanvas();
    auto source = vtkSmartPointer<vtkActor>::New();
    auto points = vtkSmartPointer<vtkPoints>::New();
    // Two single-vertex cells spanning 4000 x 2000, from (10000, 20000) to (14000, 22000).
    points->InsertNextPoint(10000, 20000, 0);
    points->InsertNextPoint(14000, 22000, 0);
    auto data = vtkSmartPointer<vtkPolyData>::New();
    data->SetPoints(points);
    auto verts = vtkSmartPointer<vtkCellArray>::New();
    verts->InsertNextCell(1);
    verts->InsertCellPoint(0);
    verts->InsertNextCell(1);
    verts->InsertCellPoint(1);
    data->SetVerts(verts);
    auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    mapper->SetInputData(data);
    source->SetMapper(mapper);
    m_Canvas->m_Renderer->AddActor(source);

    m_Canvas->resetCamera();
    double f[3];
    m_Canvas->m_Camera->GetFocalPoint(f);
    // The camera centres on the middle of the bounds: (10000 + 14000) / 2 = 12000, and (20000 +
    // 22000) / 2 = 21000 for y.
    QCOMPARE(f[0], 12000.0);
    QCOMPARE(f[1], 21000.0);
    double up[3];
    m_Canvas->m_Camera->GetViewUp(up);
    // The view is reset to north-up.
    QCOMPARE(up[1], 1.0);
    // Both props lie inside the view.
    const double halfHeight = m_Canvas->m_Camera->GetParallelScale();
    // Loose limits around the props' spread rather than an exact scale.
    QVERIFY(halfHeight > 1000.0);
    QVERIFY(halfHeight < 2300.0 * 1.5);
}

void TestCanvas::roundLengths_data()
{
    QTest::addColumn<double>("metres");
    QTest::addColumn<QString>("metric");
    QTest::addColumn<double>("roundMetres");
    QTest::addColumn<double>("feet");
    QTest::addColumn<QString>("imperial");
    QTest::addColumn<double>("roundFeet");
    // The metric step is chosen by the input: up to and including 7500 m gives 5000 m, and just
    // above gives 10 km. In feet, 3500 gives 2000 ft and 3501 gives 1 mi.
    QTest::newRow("7500 m is not above 7500") << 7500.0 << "5000 m" << 5000.0 << 3500.0 << "2000 ft" << 2000.0;
    QTest::newRow("just above") << 7500.1 << "10 km" << 10000.0 << 3501.0 << "1 mi" << 5280.0;
    QTest::newRow("1000 m sample") << 1000.0 << "1000 m" << 1000.0 << 3280.84 << "2000 ft" << 2000.0;
    // The largest steps: 2000 km, and 2000 mi returned as 2000 × 5280 = 10,560,000 ft.
    QTest::newRow("largest") << 3.0e6 << "2000 km" << 2.0e6 << 9.0e6 << "2000 mi" << 10560000.0;
    QTest::newRow("1 m") << 1.0 << "1 m" << 1.0 << 3.2808399 << "2 ft" << 2.0;
    // Below 1 m the bar still shows 1 m; 1.3123 ft rounds to 1 ft.
    QTest::newRow("0.4 m") << 0.4 << "1 m" << 1.0 << 1.3123 << "1 ft" << 1.0;
}

void TestCanvas::roundLengths()
{
    QFETCH(double, metres);
    QFETCH(double, feet);
    QString label;
    // Each call returns the rounded length and writes its label through the pointer. The expected
    // number is read straight from the row's column.
    QCOMPARE(VScale::roundMetres(metres, &label), *static_cast<double*>(QTest::qData("roundMetres", qMetaTypeId<double>())));
    QTEST(label, "metric");
    QCOMPARE(VScale::roundFeet(feet, &label), *static_cast<double*>(QTest::qData("roundFeet", qMetaTypeId<double>())));
    QTEST(label, "imperial");
}

void TestCanvas::scaleBarFollowsView()
{
    showCanvas();
    // At the equator 120 pixels of a view 5000 map units high span 1000 m.
    m_Canvas->jumpTo(0.0, 2500.0, 2500.0);
    // Builds the scale bar from the current camera.
    m_Canvas->createScale();
    QCOMPARE(m_Canvas->m_Scale->metricLabel(), QStringLiteral("1000 m"));
    QCOMPARE(m_Canvas->m_Scale->imperialLabel(), QStringLiteral("2000 ft"));
    // Three overlay props; the same count after the later redraw shows the bar was replaced, not
    // added to.
    QCOMPARE(m_Canvas->m_OverlayRenderer->GetViewProps()->GetNumberOfItems(), 3);
    // The metric end lies at the sample's end, 120 pixels from the left
    // tick; 2000 ft (609.6 m) about 73 pixels from it.
    vtkPoints* bar = vtkPolyData::SafeDownCast(
        vtkPolyDataMapper2D::SafeDownCast(m_Canvas->m_Scale->m_Line->GetMapper())->GetInput())->GetPoints();
    // Seven points; the checks below use the left tick at x 6, the metric end at 6 + 120, the
    // imperial mark at 6 + 73.15, and a top at y 34.
    QCOMPARE(bar->GetNumberOfPoints(), vtkIdType(7));
    QCOMPARE(bar->GetPoint(0)[0], 6.0);
    QVERIFY(std::abs(bar->GetPoint(3)[0] - 126.0) <= 1.0);
    // 2000 ft is 609.6 m, so 0.6096 of the 120-px sample gives 73.15 px.
    QVERIFY(std::abs(bar->GetPoint(5)[0] - (6.0 + 120.0 * 0.6096)) <= 1.0);
    QCOMPARE(bar->GetPoint(6)[1], 34.0);

    // The full redraw after a zoom updates the bar in place of the old one.
    m_Canvas->jumpTo(0.0, 25000.0, 25000.0);
    m_Canvas->redrawLayers();
    QCOMPARE(m_Canvas->m_Scale->metricLabel(), QStringLiteral("10 km"));
    QCOMPARE(m_Canvas->m_Scale->imperialLabel(), QStringLiteral("5 mi"));
    // Still three props: the redraw swapped the bar rather than stacking a second one.
    QCOMPARE(m_Canvas->m_OverlayRenderer->GetViewProps()->GetNumberOfItems(), 3);
}

namespace {
// Bounds (xmin, xmax, ymin, ymax) of the cells of an actor's input.
QVector<double> actorBounds(vtkProp* prop)
{
    // Expects a vtkActor with a mapper and input; only the x and y ranges are returned, and z is
    // dropped.
    auto* actor = vtkActor::SafeDownCast(prop);
    double b[6];
    actor->GetMapper()->GetInput()->GetBounds(b);
    return { b[0], b[1], b[2], b[3] };
}

vtkIdType cellCount(vtkProp* prop)
{
    return vtkActor::SafeDownCast(prop)->GetMapper()->GetInput()->GetNumberOfCells();
}
} // namespace

void TestCanvas::polylineLength_data()
{
    QTest::addColumn<QList<QPointF>>("lonLat");
    QTest::addColumn<bool>("haversineOnly");
    QTest::addColumn<double>("expected");
    // Expected lengths use the same library calls as the polyline, so exact comparison is
    // possible.
    const double la = XUtility::vincentyDistance(34.0, -118.0, 37.7749, -122.4194);
    const double laH = XUtility::haversineDistance(34.0, -118.0, 37.7749, -122.4194);
    // Haversine at the antipodes, where the ellipsoid formula gives -1 (checked in
    // polylineLength).
    const double antipodes = XUtility::haversineDistance(0.0, 0.0, 0.0, 180.0);
    // A single vertex has no segment, so its length is 0.
    QTest::newRow("no segment") << QList<QPointF>({ QPointF(-118, 34) }) << false << 0.0;
    QTest::newRow("ellipsoid") << QList<QPointF>({ QPointF(-118, 34), QPointF(-122.4194, 37.7749) }) << false << la;
    // haversineOnly makes the polyline use the sphere formula.
    QTest::newRow("sphere") << QList<QPointF>({ QPointF(-118, 34), QPointF(-122.4194, 37.7749) }) << true << laH;
    // Out and back with a zero-length middle segment sums to 2 × la.
    QTest::newRow("sum, a still segment adds 0")
        << QList<QPointF>({ QPointF(-118, 34), QPointF(-122.4194, 37.7749), QPointF(-122.4194, 37.7749),
               QPointF(-118, 34) })
        << false << 2 * la;
    // The repeated final point adds nothing, so the expected total is la.
    QTest::newRow("no convergence falls back to the sphere")
        << QList<QPointF>({ QPointF(-118, 34), QPointF(-122.4194, 37.7749), QPointF(-122.4194, 37.7749) })
        << false << la;
    // A segment whose ellipsoid distance is -1 is measured on the sphere instead.
    QTest::newRow("antipodes") << QList<QPointF>({ QPointF(0, 0), QPointF(180, 0) }) << false << antipodes;
}

void TestCanvas::polylineLength()
{
    QFETCH(QList<QPointF>, lonLat);
    QFETCH(bool, haversineOnly);
    QFETCH(double, expected);
    // The -1 sentinel that the antipodes row relies on.
    QCOMPARE(XUtility::vincentyDistance(0.0, 0.0, 0.0, 180.0), -1.0);
    VPolyline line;
    for (const QPointF& p : lonLat)
        line.addPoint(0, 0, p.x(), p.y());
    QCOMPARE(line.length(haversineOnly), expected);
}

void TestCanvas::polylineDrawing()
{
    // The ruler's path and line belong to the canvas and start empty.
    showCanvas();
    VPolyline* path = m_Canvas->m_RulerPath;
    QCOMPARE(path->m_Name, QStringLiteral("VPOLYLINE"));
    QCOMPARE(m_Canvas->m_RulerLine->m_Name, QStringLiteral("VLINE"));
    // With no vertex, neither a build nor a draw succeeds, and no props are made.
    QVERIFY(!path->Build());
    QVERIFY(!path->Draw(1, 1, 1, 3, 0));
    QCOMPARE(path->m_MainProps->GetNumberOfItems(), 0);

    // One vertex: no line, one red marker 3 pixels each side.
    path->addPoint(100.0, 200.0, 0.001, 0.002);
    QVERIFY(path->Build());
    // Always two props: the line first, then the markers.
    QCOMPARE(path->m_MainProps->GetNumberOfItems(), 2);
    vtkProp* line = static_cast<vtkProp*>(path->m_MainProps->GetItemAsObject(0));
    vtkProp* markers = static_cast<vtkProp*>(path->m_MainProps->GetItemAsObject(1));
    QCOMPARE(cellCount(line), vtkIdType(0));
    QCOMPARE(cellCount(markers), vtkIdType(1));
    QVERIFY(markers->GetPickable());
    // Markers are 3 px in half-size at any depth. At scale 1000 that is 3 × 1000 / 300 = 10 units,
    // so the bounds run 90..110 by 190..210.
    const double s = 3.0 * m_Canvas->worldUnitsPerPixel(-2000.0);
    QCOMPARE(actorBounds(markers), QVector<double>({ 100.0 - s, 100.0 + s, 200.0 - s, 200.0 + s }));
    // Picking a marker reports the polyline's name as its feature id.
    QCOMPARE(path->pickedFeatureId(markers, 0), QStringLiteral("VPOLYLINE"));
    QCOMPARE(path->className(), QStringLiteral("VPolyline"));

    // Three vertices: two segments, three markers; the redraw rebuilds them.
    path->addPoint(300.0, 200.0, 0.003, 0.002);
    path->addPoint(300.0, 400.0, 0.003, 0.004);
    // A full redraw rebuilds the ruler: three vertices give two segments and three markers.
    m_Canvas->redrawLayers();
    QCOMPARE(path->m_MainProps->GetNumberOfItems(), 2);
    QCOMPARE(cellCount(static_cast<vtkProp*>(path->m_MainProps->GetItemAsObject(0))), vtkIdType(2));
    QCOMPARE(cellCount(static_cast<vtkProp*>(path->m_MainProps->GetItemAsObject(1))), vtkIdType(3));

    // Clearing leaves the old line on screen until the next build.
    path->clear();
    QCOMPARE(path->m_MainProps->GetNumberOfItems(), 2);
    path->removeActors();
    QCOMPARE(path->m_MainProps->GetNumberOfItems(), 0);
    // After removal, the map renderer holds only the push-pin props, so the ruler left nothing
    // behind.
    QCOMPARE(m_Canvas->m_Renderer->GetViewProps()->GetNumberOfItems(), m_Canvas->m_PushPin->m_MainProps->GetNumberOfItems());
}

void TestCanvas::movedVertexReportsToRuler_data()
{
    QTest::addColumn<int>("tab");
    // Tab 0 holds the line length and tab 1 the path length.
    QTest::newRow("line tab") << 0;
    QTest::newRow("path tab") << 1;
}

void TestCanvas::movedVertexReportsToRuler()
{
    QFETCH(int, tab);
    showCanvas();
    RulerDialog ruler;
    ruler.tabWidget->setCurrentIndex(tab);
    ruler.show();
    VPolyline* line = m_Canvas->m_RulerLine;
    // Linked so the move reports to the dialog; unlinked at the end before the dialog is
    // destroyed.
    line->m_RulerDialog = &ruler;
    line->addPoint(0.0, 0.0, 0.0, 0.0);
    line->addPoint(0.0, 0.0, 0.0, 0.0);

    double to[3] = { 1000.0, 0.0, 0.0 };
    // Moving vertex 1 to map (1000, 0) succeeds and updates both its map and its geographic point.
    QVERIFY(line->moveVertex(1, to));
    QCOMPARE(line->m_MapPoints[1].x, 1000.0);
    double lat, lon;
    // The expected longitude comes from the inverse Mercator with the same "WGE" datum codes.
    XUtility::mercatorToGeodetic(1000.0, 0.0, "WGE", &lat, &lon, "WGE");
    QCOMPARE(line->m_GeoPoints[1].x, lon);
    // The label shows the sphere length rounded to two decimals.
    const QString expected = QString::number(XUtility::roundToDecimals(line->length(true), 2), 'f', 2);
    QCOMPARE(tab == 0 ? ruler.lineLengthLabel->text() : ruler.pathLengthLabel->text(), expected);
    // Only the current tab's label is updated; the other keeps "0.00".
    QCOMPARE(tab == 0 ? ruler.pathLengthLabel->text() : ruler.lineLengthLabel->text(), QStringLiteral("0.00"));

    line->m_RulerDialog = nullptr;
}

void TestCanvas::pushPinsKeepTheirSize()
{
    showCanvas();
    ZSinglePushPinData pin;
    pin.m_X = 500.0;
    pin.m_Y = -200.0;
    m_Canvas->m_PushPinData->addPushPin(pin);
    // At scale 1000 a pixel is 3.333 units, and at 100 it is 0.333, so a fixed screen size needs
    // bounds ten times smaller.
    for (double scale : { 1000.0, 100.0 }) {
        m_Canvas->jumpTo(500.0, -200.0, scale);
        m_Canvas->redrawLayers();
        QCOMPARE(m_Canvas->m_PushPin->m_MainProps->GetNumberOfItems(), 1);
        vtkProp* prop = static_cast<vtkProp*>(m_Canvas->m_PushPin->m_MainProps->GetItemAsObject(0));
        const QVector<double> b = actorBounds(prop);
        const double pixel = scale / 300.0;
        // 24 pixels wide and 24 high at both scales.
        QVERIFY(std::abs((b[1] - b[0]) / pixel - 24.0) < 1e-6);
        QVERIFY(std::abs((b[3] - b[2]) / pixel - 24.0) < 1e-6);
        QVERIFY(m_Canvas->m_Renderer->HasViewProp(prop));
        QVERIFY(prop->GetPickable());
        // A picked pin reports the data's m_GuidKey.
        QCOMPARE(m_Canvas->m_PushPin->pickedFeatureId(prop, 0), m_Canvas->m_PushPinData->m_GuidKey);
    }
}

void TestCanvas::pushPinsInTheView_data()
{
    QTest::addColumn<QPointF>("pin");
    QTest::addColumn<int>("cells");
    // The view is 2000 x 2000 around the origin; widened, -1200 .. 1200.
    QTest::newRow("inside") << QPointF(900, -900) << 1;
    // Infinities mark a corner of the widened view; the test replaces them with that corner, which
    // must still count as inside.
    QTest::newRow("on the widened border") << QPointF(qInf(), -qInf()) << 1;
    QTest::newRow("beyond") << QPointF(1201, 0) << 0;
    QTest::newRow("far away") << QPointF(-1.0e7, 3.0e6) << 0;
}

void TestCanvas::pushPinsInTheView()
{
    QFETCH(QPointF, pin);
    QFETCH(int, cells);
    showCanvas();
    double extent[4];
    // Computed from the camera that showCanvas left.
    VPushPin::widenedViewExtent(extent);
    QCOMPARE(extent[0], -1200.0);
    QCOMPARE(extent[3], 1200.0);
    ZSinglePushPinData p;
    // Infinite coordinates stand for the exact corner of the widened view.
    p.m_X = qIsInf(pin.x()) ? extent[2] : pin.x();
    // x from element 2 and y from element 1 of the widened extent.
    p.m_Y = qIsInf(pin.y()) ? extent[1] : pin.y();
    m_Canvas->m_PushPinData->addPushPin(p);
    // There is one prop even when the pin lies outside; only its cell count, 1 or 0, tells whether
    // the pin was drawn.
    QVERIFY(m_Canvas->m_PushPin->Rebuild(false, false));
    QCOMPARE(m_Canvas->m_PushPin->m_MainProps->GetNumberOfItems(), 1);
    QCOMPARE(cellCount(static_cast<vtkProp*>(m_Canvas->m_PushPin->m_MainProps->GetItemAsObject(0))), vtkIdType(cells));
}

void TestCanvas::pushPinCollection()
{
    ZPushPinData data;
    ZSinglePushPinData pin;
    pin.m_X = 1.0;
    data.addPushPin(pin);
    pin.m_X = 2.0;
    data.addPushPin(pin);
    // Pins are keyed by m_Id: a second pin with the same empty id replaces the first, leaving one
    // pin at x 2.
    QCOMPARE(data.m_PushPins.size(), 1);
    QCOMPARE(data.m_PushPins.value(QString()).m_X, 2.0);
    pin.m_Id = QStringLiteral("b");
    pin.m_Text1 = QStringLiteral("note");
    // A new id adds a second entry.
    data.addPushPin(pin);
    QCOMPARE(data.m_PushPins.size(), 2);

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        data.write(out);
    }
    ZPushPinData back;
    QDataStream in(bytes);
    back.read(in);
    // The round trip keeps both ids and the note text.
    QCOMPARE(back.m_PushPins.keys(), QStringList({ "", "b" }));
    QCOMPARE(back.m_PushPins.value("b").m_Text1, QStringLiteral("note"));

    // A cut stream leaves no pins.
    QDataStream cut(bytes.left(bytes.size() - 4));
    back.read(cut);
    QVERIFY(back.m_PushPins.isEmpty());
}

void TestCanvas::leavingEmptiesStatusTexts()
{
    XStatusBarLabels labels;
    m_App->m_StatusBarLabels = &labels;
    labels.setUTMText(QStringLiteral("x 1 y 2"));
    labels.setElevationText(QStringLiteral("10 m"));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(m_Canvas.get(), &enter);
    // Entering sets the mouse-inside flag.
    QVERIFY(m_Canvas->m_MouseInside);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_Canvas.get(), &leave);
    QVERIFY(!m_Canvas->m_MouseInside);
    // Leaving clears the flag and blanks the elevation text.
    QVERIFY(labels.elevationText().isEmpty());
    // Cleared before the stack labels are destroyed.
    m_App->m_StatusBarLabels = nullptr;
}

namespace {
// A base-map folder whose loading, cache and legend hooks do nothing; anyLegendVisible always
// reports false.
class BaseMapFolder : public XOSMFolder
{
public:
    using XOSMFolder::XOSMFolder;
    void setStopLoading(bool) override { }
    void ClearCache() override { }
    bool anyLegendVisible() override { return false; }
};

// The measured size of a text actor's text, and where the actor sits.
QSize textSize(vtkActor2D* actor)
{
    int size[2];
    // Measures through g_AppData's renderer, so it needs live app data.
    vtkTextMapper::SafeDownCast(actor->GetMapper())->GetSize(g_AppData->m_Renderer, size);
    return QSize(size[0], size[1]);
}

QPoint position(vtkActor2D* actor)
{
    const double* p = actor->GetPosition();
    // Truncates the display position to whole pixels.
    return QPoint(int(p[0]), int(p[1]));
}
} // namespace

void TestCanvas::logoNotices()
{
    showCanvas();
    QTreeWidget tree;
    BaseMapFolder baseMaps(&tree, QStringLiteral("Base Maps"));
    m_App->m_BaseMapFolder = &baseMaps;
    // Builds the logo from the current base-map folder, which has no item yet.
    m_Canvas->createLogo();
    VLogo* logo = m_Canvas->m_Logo;
    QCOMPARE(logo->className(), QStringLiteral("VLogo"));
    QVERIFY(logo->m_LogoWidget->GetEnabled());
    // The logo widget is shown but ignores mouse events.
    QVERIFY(!logo->m_LogoWidget->GetProcessEvents());
    QVERIFY(logo->m_Notice);
    QVERIFY2(!logo->m_Attribution, "no base map, no attribution");
    const QSize notice = textSize(logo->m_Notice);
    QVERIFY(notice.width() > 100);
    // The notice is centred 6 px above the bottom edge: x = (600 - width) / 2, so a 200-px notice
    // starts at 200.
    QCOMPARE(position(logo->m_Notice), QPoint((600 - notice.width()) / 2, 6));
    QVERIFY(m_Canvas->m_OverlayRenderer->HasViewProp(logo->m_Notice));

    // Resizing the window moves the notice to the new middle.
    m_Canvas->resize(800, 600);
    // The resize alone re-centres it: (800 - width) / 2.
    QCOMPARE(position(logo->m_Notice), QPoint((800 - notice.width()) / 2, 6));

    // A base map brings the attribution at the right edge; its removal takes it away.
    auto* item = new QTreeWidgetItem(&baseMaps);
    logo->update();
    QVERIFY(logo->m_Attribution);
    QCOMPARE(position(logo->m_Attribution), QPoint(800 - textSize(logo->m_Attribution).width() - 3, 6));
    vtkActor2D* old = logo->m_Attribution;
    // Deleting the item removes it from the tree; the next update drops the attribution and takes
    // its actor off the overlay.
    delete item;
    logo->update();
    QVERIFY(!logo->m_Attribution);
    QVERIFY(!m_Canvas->m_OverlayRenderer->HasViewProp(old));
    m_App->m_BaseMapFolder = nullptr;
}

void TestCanvas::timePeriodCaption_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("grey");
    QTest::addColumn<bool>("shadow");
    // Mode 0 shows no caption.
    QTest::newRow("off") << 0 << 0.0 << false;
    // Mode 1 uses near-black text without a shadow; mode 2 uses near-white text with a shadow.
    QTest::newRow("dark") << 1 << 0.05 << false;
    QTest::newRow("light with shadow") << 2 << 0.98 << true;
}

void TestCanvas::timePeriodCaption()
{
    QFETCH(int, mode);
    QFETCH(double, grey);
    QFETCH(bool, shadow);
    showCanvas();
    m_App->m_StartDate = QDate(2000, 1, 1);
    m_App->m_EndDate = QDate(2000, 12, 31);
    m_App->m_TimeStepLabelMode = mode;
    m_Canvas->createLogo();
    VLogo* logo = m_Canvas->m_Logo;
    // The period text is month/day/year for the start and end dates, whatever the mode.
    QCOMPARE(VLogo::timePeriodText(), QStringLiteral("01/01/2000 - 12/31/2000"));
    if (mode == 0) {
        QVERIFY(!logo->m_Caption);
        return;
    }
    QVERIFY(logo->m_Caption);
    auto* mapper = vtkTextMapper::SafeDownCast(logo->m_Caption->GetMapper());
    QCOMPARE(QString::fromLatin1(mapper->GetInput()), QStringLiteral("01/01/2000 - 12/31/2000"));
    QCOMPARE(mapper->GetTextProperty()->GetFontSize(), 20);
    // Only the red component is checked; the grey is the same in all three.
    QCOMPARE(mapper->GetTextProperty()->GetColor()[0], grey);
    QCOMPARE(bool(mapper->GetTextProperty()->GetShadow()), shadow);
    const QSize size = textSize(logo->m_Caption);
    // VTK display y grows upward, so this puts the caption 10 px from the right and top edges.
    QCOMPARE(position(logo->m_Caption), QPoint(600 - size.width() - 10, 600 - size.height() - 10));

    // A new period replaces the caption.
    m_App->m_EndDate = QDate(2001, 6, 30);
    vtkActor2D* old = logo->m_Caption;
    // Rebuilding for the new end date replaces the caption actor and takes the old one off the
    // overlay.
    logo->updateTimePeriodCaption(false);
    QVERIFY(!m_Canvas->m_OverlayRenderer->HasViewProp(old));
    QCOMPARE(QString::fromLatin1(vtkTextMapper::SafeDownCast(logo->m_Caption->GetMapper())->GetInput()),
        QStringLiteral("01/01/2000 - 06/30/2001"));
}

int main(int argc, char** argv)
{
    // The OpenGL widget needs its surface format before the application exists.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    // The application has to exist before any widget is made.
    QApplication app(argc, argv);
    TestCanvas test;
    // Runs every private slot, with init and cleanup around each.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_canvas.moc"
