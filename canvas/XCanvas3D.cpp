/*
 * Builds and runs the map's VTK scene inside a Qt widget. The constructor wires two layered
 * renderers, the camera, picker, map tools and lights into one render window and publishes them in
 * the application state. The destructor withdraws them only if this canvas is still the registered
 * one. Camera moves come in three forms: flyTo animates in steps, jumpTo sets the view at once,
 * and zoomToExtent turns a rectangle into a centre and parallel scale and picks one of the two.
 * Camera changes end in redrawLayers, which rebuilds the furniture, redraws the vector folders
 * with immediate rendering off, renders once, then redraws the aerial and base map folders. The
 * application's stop flag is cleared at the start of flights and redraws and set by zooms and
 * camera resets; a flight ends early when it finds the flag set.
 */
#include "canvas/XCanvas3D.h"

#include "app/AnimationSettings.h"
#include "app/GAppData.h"
#include "app/XStatusBarLabels.h"
#include "app/XUtility.h"
#include "canvas/VLogo.h"
#include "canvas/VPolyline.h"
#include "canvas/VPushPin.h"
#include "canvas/VScale.h"
#include "canvas/XInteractorStyleRubberBandZoom.h"
#include "canvas/XInteractorStyleSelection.h"
#include "canvas/XInteractorStyleTrackball.h"
#include "canvas/XVtkCommand.h"
#include "canvas/ZPushPinData.h"
#include "framework/XFolder.h"

#include <QCoreApplication>
#include <QEvent>
#include <QVBoxLayout>
#include <QVTKOpenGLNativeWidget.h>

#include <vtkCamera.h>
#include <vtkCellPicker.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkLightKit.h>
#include <vtkOpenGLRenderer.h>
#include <vtkPropCollection.h>
#include <vtkRenderWindowInteractor.h>

#include <cmath>

namespace {
// Lets paint and timer events run during a long camera move, while clicks and keys stay queued
// until it ends.
void processEventsWithoutInput()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Both map-image folders are optional; each one present refreshes its items.
void refreshMapFolders()
{
    if (g_AppData->m_AerialPhotoFolder)
        g_AppData->m_AerialPhotoFolder->refreshItems();
    if (g_AppData->m_BaseMapFolder)
        g_AppData->m_BaseMapFolder->refreshItems();
}

// After a jump to the world or a camera reset every aerial level is dropped:
// the next view update loads the mosaics from level 0.
void clearAerialLevels()
{
    if (g_AppData->m_AerialPhotoFolder)
        g_AppData->m_AerialPhotoFolder->viewReset();
}
} // namespace

XCanvas3D::XCanvas3D(QWidget* parent)
    : QWidget(parent)
    , m_Renderer(vtkOpenGLRenderer::New())
    , m_OverlayRenderer(vtkRenderer::New())
    , m_RenderWindow(vtkGenericOpenGLRenderWindow::New())
    , m_TrackballStyle(XInteractorStyleTrackball::New())
    , m_RubberBandStyle(XInteractorStyleRubberBandZoom::New())
    , m_SelectionStyle(XInteractorStyleSelection::New())
    , m_Picker(vtkCellPicker::New())
    , m_Camera(vtkCamera::New())
    , m_Command(XVtkCommand::New())
    , m_ProbeProps(vtkPropCollection::New())
    , m_BlinkProps(vtkPropCollection::New())
    , m_HighlightProps(vtkPropCollection::New())
    , m_LightKit(vtkLightKit::New())
{
    // Registers this canvas and its camera only when application state exists, so the widget can
    // also be built without it; the destructor undoes this.
    if (g_AppData) {
        g_AppData->m_Canvas = this;
        g_AppData->m_Camera = m_Camera;
        setCurrent(this);
    }
    m_Camera->ParallelProjectionOn();
    // VTK measures this pick tolerance as a fraction of the window diagonal.
    m_Picker->SetTolerance(0.005);

    // 8-bit channel values scaled to VTK's 0..1 range.
    m_Renderer->SetBackground(230.0 / 255.0, 230.0 / 255.0, 210.0 / 255.0);
    m_Renderer->SetActiveCamera(m_Camera);
    m_Renderer->TwoSidedLightingOn();
    // Layer 0 is drawn first, so the overlay renderer on layer 1 paints the furniture over the
    // map.
    m_Renderer->SetLayer(0);
    m_OverlayRenderer->SetLayer(1);
    if (g_AppData)
        g_AppData->m_OverlayRenderer = m_OverlayRenderer;
    // The tools work on the main renderer, also where the overlay lies over it.
    for (vtkInteractorStyle* style : std::initializer_list<vtkInteractorStyle*> { m_TrackballStyle,
             m_RubberBandStyle, m_SelectionStyle }) {
        style->SetDefaultRenderer(m_Renderer);
        style->SetCurrentRenderer(m_Renderer);
    }

    // The overlay goes in first: the interactor sends the wheel zoom to the
    // first renderer under the pointer, which must be the map's.
    m_RenderWindow->SetNumberOfLayers(2);
    m_RenderWindow->LineSmoothingOn();
    m_RenderWindow->AddRenderer(m_OverlayRenderer);
    m_RenderWindow->AddRenderer(m_Renderer);

    m_VTKWidget = new QVTKOpenGLNativeWidget(this);
    m_VTKWidget->setRenderWindow(m_RenderWindow);
    // setRenderWindow gives the window its interactor, so the interactor is fetched only after
    // that call.
    m_Interactor = m_RenderWindow->GetInteractor();
    m_Interactor->SetPicker(m_Picker);
    m_Interactor->SetInteractorStyle(m_TrackballStyle);
    m_RubberBandStyle->SetBandWidget(m_VTKWidget);
    m_SelectionStyle->SetBandWidget(m_VTKWidget);
    m_Interactor->AddObserver(vtkCommand::StartPickEvent, m_Command, 0.0f);
    m_Interactor->AddObserver(vtkCommand::UserEvent, m_Command, 0.0f);

    if (g_AppData) {
        g_AppData->m_Renderer = m_Renderer;
        g_AppData->m_RenderWindow = m_RenderWindow;
        g_AppData->m_Interactor = m_Interactor;
    }

    // The key light is at 0.8, and the head, fill and back lights are at a half, a half and a
    // quarter of it; a warmth of 0.5 keeps all lights neutral.
    m_LightKit->SetKeyLightIntensity(0.8);
    m_LightKit->SetKeyToHeadRatio(2.0);
    m_LightKit->SetKeyToFillRatio(2.0);
    m_LightKit->SetKeyToBackRatio(4.0);
    m_LightKit->SetKeyLightWarmth(0.5);
    m_LightKit->SetFillLightWarmth(0.5);
    m_LightKit->SetBackLightWarmth(0.5);
    m_LightKit->AddLightsToRenderer(m_Renderer);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    // No spacing or margins, so the VTK view fills the whole widget.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_VTKWidget);

    // The push pin and the ruler visuals live as long as the canvas; redrawLayers builds them on
    // every redraw.
    m_RulerPath = new VPolyline();
    m_RulerPath->m_Name = QStringLiteral("VPOLYLINE");
    m_RulerLine = new VPolyline();
    m_RulerLine->m_Name = QStringLiteral("VLINE");
    m_PushPinData = new ZPushPinData();
    m_PushPin = new VPushPin(m_PushPinData);
    // The window starts when the widget is first shown; starting it here
    // crashes the OpenGL widget.
}

XCanvas3D::~XCanvas3D()
{
    // The logo and the scale may still be null, and deleting null does nothing.
    delete m_Scale;
    delete m_Logo;
    delete m_RulerLine;
    delete m_RulerPath;
    delete m_PushPin;
    delete m_PushPinData;
    // The shared pointers are cleared only while they still name this canvas, so a newer canvas's
    // registration survives.
    if (g_AppData && g_AppData->m_Canvas == this) {
        g_AppData->m_Canvas = nullptr;
        g_AppData->m_Camera = nullptr;
        g_AppData->m_Renderer = nullptr;
        g_AppData->m_OverlayRenderer = nullptr;
        g_AppData->m_RenderWindow = nullptr;
        g_AppData->m_Interactor = nullptr;
    }
    if (current() == this)
        setCurrent(nullptr);
    // The interactor gives up the command and the style before they are released, so it keeps no
    // reference to them.
    m_Interactor->RemoveObserver(m_Command);
    m_Interactor->SetInteractorStyle(nullptr);
    m_SelectionStyle->Delete();
    m_RubberBandStyle->Delete();
    m_TrackballStyle->Delete();
    m_Command->Delete();
    delete m_VTKWidget;
    m_LightKit->Delete();
    m_HighlightProps->Delete();
    m_BlinkProps->Delete();
    m_ProbeProps->Delete();
    m_Camera->Delete();
    m_Picker->Delete();
    m_RenderWindow->Delete();
    m_OverlayRenderer->Delete();
    m_Renderer->Delete();
}

void XCanvas3D::createLogo()
{
    // Replaces any earlier logo, so calling this twice still leaves one.
    delete m_Logo;
    m_Logo = new VLogo();
    m_Logo->update();
}

void XCanvas3D::createScale()
{
    delete m_Scale;
    m_Scale = new VScale();
    m_Scale->update();
}

QList<XMapTool*> XCanvas3D::mapTools() const
{
    return { m_TrackballStyle, m_RubberBandStyle, m_SelectionStyle };
}

XMapTool* XCanvas3D::activeMapTool() const
{
    // Mode 1 gives the zoom tool and 2 the select tool; any other value, or no application state,
    // gives the pan tool.
    switch (g_AppData ? g_AppData->m_InteractionMode : 0) {
    case 1: return m_RubberBandStyle;
    case 2: return m_SelectionStyle;
    default: return m_TrackballStyle;
    }
}

void XCanvas3D::render()
{
    if (m_VTKWidget->isVisible())
        m_RenderWindow->Render();
}

void XCanvas3D::registerPickable(vtkProp* prop, VObject* owner)
{
    // This is a multi-hash: one prop may map to several owners, and inserting the same pair again
    // adds another entry.
    m_PickHash.insert(prop, owner);
}

void XCanvas3D::unregisterPickable(vtkProp* prop)
{
    // Removes every owner registered for the prop.
    m_PickHash.remove(prop);
}

vtkPropCollection* XCanvas3D::highlightProps()
{
    return m_HighlightProps;
}

vtkPropCollection* XCanvas3D::probeProps()
{
    return m_ProbeProps;
}

vtkIdType XCanvas3D::pickedCellId() const
{
    // The cell id of the picker's last pick, or -1 when it hit no cell.
    return m_Picker->GetCellId();
}

double XCanvas3D::parallelScale() const
{
    return m_Camera->GetParallelScale();
}

void XCanvas3D::updateAfterCameraMove()
{
    m_TrackballStyle->Update();
}

double XCanvas3D::worldUnitsPerPixel(double z)
{
    // Projects the world point (0, 0, z) to the screen, steps 50 pixels right and up, and maps
    // that point back to world coordinates.
    m_Renderer->SetWorldPoint(0.0, 0.0, z, 1.0);
    m_Renderer->WorldToDisplay();
    double display[3];
    m_Renderer->GetDisplayPoint(display);
    m_Renderer->SetDisplayPoint(display[0] + 50.0, display[1] + 50.0, display[2]);
    m_Renderer->DisplayToWorld();
    double world[4];
    m_Renderer->GetWorldPoint(world);
    // DisplayToWorld yields a homogeneous point; dividing by w gives Cartesian coordinates, and
    // the division is skipped when w is zero.
    if (world[3] != 0.0) {
        world[0] /= world[3];
        world[1] /= world[3];
        world[2] /= world[3];
    }
    const double dz = world[2] - z;
    const double d2 = world[0] * world[0] + world[1] * world[1] + dz * dz;
    // 50² + 50² = 5000, so this is the world distance per pixel along the diagonal: a point that
    // lands 70.71 units away gives 1.0.
    return std::sqrt(d2 / 5000.0);
}

void XCanvas3D::flyTo(double x, double y, double scale, int steps, double totalMs)
{
    // With animations off, any multi-step flight becomes a single step.
    if (steps > 1 && !AnimationSettings::enabled())
        steps = 1;
    bool cursorSet = XUtility::setWaitCursor();
    // Cleared first, so only a stop set while this flight runs can end it.
    g_AppData->SetStopFlag(false);
    for (int i = 0; i < steps; ++i) {
        // r counts the steps left, so the last step has r = 1.
        const int r = steps - i;
        double f[3], p[3];
        // The offset is applied twice per step: the flight covers most of
        // the distance early and still ends exactly on (x, y) when r is 1.
        for (int pass = 0; pass < 2; ++pass) {
            m_Camera->GetFocalPoint(f);
            m_Camera->GetPosition(p);
            // Example: 90 units to go in 3 steps moves 30 then 20, leaving 40. The next step moves
            // 20 then 10, leaving 10. The last step moves those 10, then 0.
            const double dx = (x - f[0]) / r;
            const double dy = (y - f[1]) / r;
            m_Camera->SetFocalPoint(f[0] + dx, f[1] + dy, f[2]);
            m_Camera->SetPosition(p[0] + dx, p[1] + dy, p[2]);
            // The scale moves once per step by the remaining fraction: going from 1000 to 400 in 3
            // steps it becomes 800, then 600, then 400.
            if (pass == 0) {
                const double s = m_Camera->GetParallelScale();
                m_Camera->SetParallelScale(s + (scale - s) / r);
            }
        }
        // The clipping range is recomputed from the visible props after each move.
        m_Renderer->ResetCameraClippingRange();
        render();
        // Pauses are longest at both ends and near zero midway, and the last nine steps are
        // stretched by √(10 − r). With 20 steps over 2000 ms, the first pause is 100 ms, the one
        // at i = 10 is 0 ms and the last is about 84 × 3 = 253 ms.
        double pause = (1.0 - std::sin(i * M_PI / steps)) * totalMs / steps;
        if (r < 10)
            pause *= std::sqrt(10.0 - r);
        // A single step never sleeps.
        if (steps > 1)
            XUtility::sleep(static_cast<qint64>(pause));
        // A stop set while these events run ends the flight after this step, leaving the camera
        // where it is.
        processEventsWithoutInput();
        if (g_AppData->m_Stop)
            break;
    }
    XUtility::restoreCursor(cursorSet);
}

void XCanvas3D::jumpTo(double x, double y, double scale)
{
    double f[3], p[3];
    m_Camera->GetFocalPoint(f);
    m_Camera->GetPosition(p);
    m_Camera->SetFocalPoint(x, y, f[2]);
    m_Camera->SetPosition(x, y, p[2]);
    m_Camera->SetParallelScale(scale);
    m_Renderer->ResetCameraClippingRange();
    render();
}

void XCanvas3D::zoomToExtent(double xmin, double ymin, double xmax, double ymax, int steps)
{
    // Every zoom marks the project modified and raises the stop flag before the folders refresh
    // and pending events run.
    g_AppData->m_Modified = true;
    g_AppData->SetStopFlag(true);
    refreshMapFolders();
    // These folders refresh only their checked items; the surface-water station folder passes true
    // where the others pass false.
    for (XFolder* folder : { g_AppData->m_GTSiteFolder, g_AppData->m_NWISStationFolder,
             g_AppData->m_NWISWellFolder, g_AppData->m_DataMapFolder, g_AppData->m_WellFolder }) {
        if (folder)
            folder->refreshCheckedItems(false);
    }
    if (g_AppData->m_SWStationFolder)
        g_AppData->m_SWStationFolder->refreshCheckedItems(true);
    processEventsWithoutInput();

    const double cx = (xmin + xmax) / 2.0;
    const double cy = (ymin + ymax) / 2.0;
    double w = xmax - xmin;
    double h = ymax - ymin;
    // A small area is widened only when both sides are at most 1000: 200 × 600 becomes 1000 ×
    // 1000, but 2000 × 500 stays as it is.
    if (w <= 1000.0 && h <= 1000.0) {
        w = 1000.0;
        h = 1000.0;
    }
    // The larger of the two ratios is used, so both sides of the rectangle fit.
    const double scale = std::max(h / g_AppData->m_ViewHeightPerScale, w / g_AppData->m_ViewWidthPerScale);
    // A jump returns without redrawing; the callers in this file redraw after it.
    if (steps == 1) {
        jumpTo(cx, cy, scale);
        return;
    }
    flyTo(cx, cy, scale, steps, 2000.0);
    // After a flight, the stop flag is raised again, the map folders refresh and the layers
    // redraw.
    if (steps > 1) {
        g_AppData->SetStopFlag(true);
        refreshMapFolders();
        redrawLayers();
    }
}

void XCanvas3D::ZoomToProject()
{
    g_AppData->UpdateViewSizePerScale();
    double xmin, ymin, xmax, ymax;
    // With no extent callback, or a project without a record, the view stays as it is.
    if (!m_ProjectExtent || !m_ProjectExtent(xmin, ymin, xmax, ymax))
        return;
    zoomToExtent(xmin, ymin, xmax, ymax, g_AppData->m_FlySteps);
    redrawLayers();
}

void XCanvas3D::ZoomToUSA()
{
    zoomToExtent(-14210078.0, 2293173.0, -7123500.0, 6885200.0, 1);
    redrawLayers();
}

void XCanvas3D::ZoomToWorld()
{
    zoomToExtent(-20000000.0, -20000000.0, 20000000.0, 20000000.0, 1);
    clearAerialLevels();
    redrawLayers();
}

void XCanvas3D::resetCamera()
{
    // The current eye distance is kept while the camera is recentred over the visible props.
    const double d = m_Camera->GetDistance();
    double bounds[6];
    m_Renderer->ComputeVisiblePropBounds(bounds);
    // An empty scene yields bounds with min above max, and the camera then keeps its centre.
    if (bounds[0] <= bounds[1]) {
        const double c[3] = { (bounds[0] + bounds[1]) / 2.0, (bounds[2] + bounds[3]) / 2.0,
            (bounds[4] + bounds[5]) / 2.0 };
        m_Camera->SetPosition(c[0], c[1], c[2] + d);
        m_Camera->SetFocalPoint(c);
    }
    // North up, with VTK's default 30° view angle.
    m_Camera->SetViewUp(0.0, 1.0, 0.0);
    m_Camera->SetViewAngle(30.0);
    m_Renderer->ResetCamera();
    g_AppData->SetStopFlag(true);
    refreshMapFolders();
    clearAerialLevels();
    // Dividing by 1.3 zooms in from the fit ResetCamera computed: a scale of 1300 becomes 1000.
    m_Camera->SetParallelScale(m_Camera->GetParallelScale() / 1.3);
    m_Renderer->ResetCameraClippingRange();
    render();
    redrawLayers();
}

void XCanvas3D::redrawLayers()
{
    g_AppData->SetStopFlag(false);
    // Immediate rendering stays off while the furniture and vector folders redraw, then one render
    // shows them together.
    g_AppData->m_RenderImmediately = false;
    bool cursorSet = XUtility::setWaitCursor();

    if (m_Scale)
        m_Scale->update();
    // The push pin and the two ruler visuals are rebuilt on every redraw.
    m_PushPin->Build();
    m_RulerPath->Build();
    m_RulerLine->Build();

    const GAppData& a = *g_AppData;
    for (XFolder* folder : { a.m_ShapeFolder, a.m_PlacesFolder, a.m_ViewFolder, a.m_StiffFolder,
             a.m_DataMapFolder, a.m_WeatherStationFolder, a.m_RasterMapFolder, a.m_LandsatFolder,
             a.m_GTSiteFolder, a.m_GTUSTFolder, a.m_GTWellFolder, a.m_ESSiteFolder, a.m_NWISStationFolder,
             a.m_NWISWellFolder, a.m_NWQMCSiteFolder, a.m_WQPDataMapFolder, a.m_WellFolder,
             a.m_SWStationFolder, a.m_PiperFolder }) {
        if (folder)
            folder->redrawItems();
    }

    // Immediate rendering is turned back on after that single render and before the aerial and
    // base map folders redraw.
    g_AppData->m_RenderImmediately = true;
    m_Renderer->ResetCameraClippingRange();
    render();

    if (g_AppData->m_AerialPhotoFolder)
        g_AppData->m_AerialPhotoFolder->redrawItems();
    if (g_AppData->m_BaseMapFolder)
        g_AppData->m_BaseMapFolder->redrawItems();
    g_AppData->UpdateViewSizePerScale();
    XUtility::restoreCursor(cursorSet);
}

void XCanvas3D::enterEvent(QEvent* event)
{
    for (XMapTool* tool : mapTools())
        tool->m_CursorState = XMapTool::Unknown;
    m_MouseInside = true;
    QWidget::enterEvent(event);
}

void XCanvas3D::leaveEvent(QEvent* event)
{
    // The pointer has left the map, so the arrow cursor returns and the coordinate and elevation
    // labels are emptied.
    setCursor(Qt::ArrowCursor);
    for (XMapTool* tool : mapTools())
        tool->m_CursorState = XMapTool::Outside;
    if (g_AppData && g_AppData->m_StatusBarLabels) {
        g_AppData->m_StatusBarLabels->setUTMText(QString());
        g_AppData->m_StatusBarLabels->setLngLatText(QString());
        g_AppData->m_StatusBarLabels->setElevationText(QString());
    }
    m_MouseInside = false;
    QWidget::leaveEvent(event);
}

void XCanvas3D::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The logo and the scale are redrawn after the base class has handled the new size; either may
    // still be null.
    if (m_Logo)
        m_Logo->update();
    if (m_Scale)
        m_Scale->update();
}
