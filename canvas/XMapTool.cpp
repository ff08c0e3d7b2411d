/*
 * Holds the behaviour shared by the map's pan, zoom and select tools; each derived style supplies
 * style(), the vtkInteractorStyle the code reads the interactor and renderer from. Three Qt timers
 * drive deferred work: a single-shot update timer runs Update, a repeating pan timer runs
 * PanCamera for auto-pan, and a single-shot basemap timer runs UpdateBasemaps. A fourth, QObject
 * timer asks for the elevation under a resting mouse. Hover tests fill m_HoveredVertex and
 * m_HoveredVisual, which presses and releases read to drag or commit a vertex. An edge-zone cursor
 * state doubles as the auto-pan direction.
 */
#include "canvas/XMapTool.h"

#include "app/GAppData.h"
#include "app/MapCursors.h"
#include "app/XStatusBarLabels.h"
#include "app/XUtility.h"
#include "canvas/RulerDialog.h"
#include "canvas/VPolyline.h"
#include "canvas/VScale.h"
#include "canvas/XCanvas3D.h"
#include "framework/VObject.h"
#include "framework/WorldPoint.h"
#include "framework/XFolder.h"
#include "framework/XObjectItem.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QTimer>
#include <QTimerEvent>

#include <vtkCamera.h>
#include <vtkCellPicker.h>
#include <vtkCommand.h>
#include <vtkInteractorStyle.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkOpenGLRenderer.h>
#include <vtkRenderer.h>

// The map position of the last mouse event, written by trackMouse.
double g_MouseWorldX = 0.0;
double g_MouseWorldY = 0.0;

namespace {
// Pan offsets in display pixels by direction 1 to 8: the map moves the
// other way, so the view travels in the named direction.
constexpr int PanOffsets[9][2] = { { 0, 0 }, { -20, 0 }, { 0, 20 }, { 20, 0 }, { 0, -20 }, { 14, -14 },
    { -14, -14 }, { -14, 14 }, { 14, 14 } };

// Lets timers and repaints run without handling mouse or key input in between.
void processToolEventsWithoutInput()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The display position (x, y and depth) of the renderer's camera focal point.
void focalPointOnDisplay(vtkRenderer* renderer, double* display)
{
    // panDisplay uses this depth so that its display-to-world conversions land on the focal plane.
    double focal[3];
    renderer->GetActiveCamera()->GetFocalPoint(focal);
    renderer->SetWorldPoint(focal[0], focal[1], focal[2], 1.0);
    renderer->WorldToDisplay();
    renderer->GetDisplayPoint(display);
}

bool isEdgeZone(int state)
{
    // The edge zones form one contiguous range of states, EastZone to SouthWestZone.
    return state >= XMapTool::EastZone && state <= XMapTool::SouthWestZone;
}
} // namespace

// The timers are children of this object and go with it. The picker, made with New, is released by
// Delete in the destructor. keyUpdateDelay is the wait in ms before the refresh after a key pan.
XMapTool::XMapTool(int idleState, int keyUpdateDelay)
    : m_VertexPicker(vtkCellPicker::New())
    , m_UpdateTimer(new QTimer(this))
    , m_PanTimer(new QTimer(this))
    , m_BasemapTimer(new QTimer(this))
    , m_KeyUpdateDelay(keyUpdateDelay)
    , m_IdleState(idleState)
{
    m_VertexPicker->SetTolerance(0.001);
    m_UpdateTimer->setSingleShot(true);
    // The refresh after wheel notches and keys waits the whole delay; a
    // coarse timer could fire a notch's refresh up to 5 % early.
    m_UpdateTimer->setTimerType(Qt::PreciseTimer);
    m_BasemapTimer->setSingleShot(true);
    connect(m_UpdateTimer, &QTimer::timeout, this, &XMapTool::Update);
    // The pan timer repeats every m_AutoPanInterval ms until stopAutoPan.
    connect(m_PanTimer, &QTimer::timeout, this, &XMapTool::PanCamera);
    connect(m_BasemapTimer, &QTimer::timeout, this, &XMapTool::UpdateBasemaps);
}

XMapTool::~XMapTool()
{
    m_VertexPicker->Delete();
}

XCanvas3D* XMapTool::canvas()
{
    return g_AppData ? g_AppData->m_Canvas : nullptr;
}

RulerDialog* XMapTool::rulerDialog()
{
    XCanvas3D* c = canvas();
    if (!c)
        return nullptr;
    // The path's dialog wins when both rulers have one.
    return c->m_RulerPath->m_RulerDialog ? c->m_RulerPath->m_RulerDialog : c->m_RulerLine->m_RulerDialog;
}

bool XMapTool::measureToolOn()
{
    XCanvas3D* c = canvas();
    return c && c->m_MeasureToolAction && c->m_MeasureToolAction->isChecked();
}

int XMapTool::edgeZone(int x, int y, int w, int h)
{
    // Display y grows upward, so a high y is the top edge. The edge bands are 15 pixels wide: a
    // side's middle half is a straight direction, and the rest of the band is a corner. Example
    // for 800 by 600: x 790, y 300 is East; x 5, y 500 is NorthWest; x 400, y 300 returns 0.
    const double qw = w / 4.0, qh = h / 4.0;
    const double tw = 0.75 * w, th = 0.75 * h;
    const bool right = x >= w - 15 && x <= w - 1;
    const bool left = x >= 0 && x <= 14;
    const bool top = y >= h - 15 && y <= h - 1;
    const bool bottom = y >= 0 && y <= 14;
    if (right && y > qh && y < th)
        return EastZone;
    if (bottom && x > qw && x < tw)
        return SouthZone;
    if (left && y > qh && y < th)
        return WestZone;
    if (top && x > qw && x < tw)
        return NorthZone;
    if ((left && y >= th && y < h) || (top && x >= 1 && x <= qw))
        return NorthWestZone;
    if ((right && y >= th && y < h) || (top && x >= tw && x < w))
        return NorthEastZone;
    if ((right && y >= 0 && y <= qh) || (bottom && x >= tw && x < w))
        return SouthEastZone;
    if ((left && y >= 0 && y <= qh) || (bottom && x >= 0 && x <= qw))
        return SouthWestZone;
    return 0;
}

void XMapTool::setCursor(const QCursor* cursor)
{
    if (cursor && canvas())
        canvas()->setCursor(*cursor);
}

void XMapTool::setCursorState(int state)
{
    // The state is stored even when no cursor set is loaded; states without a case, Outside among
    // them, keep the current cursor.
    m_CursorState = state;
    if (!g_AppData || !g_AppData->m_Cursors)
        return;
    const MapCursors& cursors = *g_AppData->m_Cursors;
    switch (state) {
    case EastZone: setCursor(cursors.cursor(MapCursors::EastArrow)); break;
    case SouthZone: setCursor(cursors.cursor(MapCursors::SouthArrow)); break;
    case WestZone: setCursor(cursors.cursor(MapCursors::WestArrow)); break;
    case NorthZone: setCursor(cursors.cursor(MapCursors::NorthArrow)); break;
    case NorthWestZone: setCursor(cursors.cursor(MapCursors::NorthWestArrow)); break;
    case NorthEastZone: setCursor(cursors.cursor(MapCursors::NorthEastArrow)); break;
    case SouthEastZone: setCursor(cursors.cursor(MapCursors::SouthEastArrow)); break;
    case SouthWestZone: setCursor(cursors.cursor(MapCursors::SouthWestArrow)); break;
    case ZoomIdle: setCursor(cursors.cursor(MapCursors::Zoom)); break;
    case OverFeature: setCursor(cursors.cursor(MapCursors::Hand)); break;
    case MeasureTarget: setCursor(cursors.cursor(MapCursors::Target)); break;
    case Dragging: setCursor(cursors.cursor(MapCursors::GrabOn)); break;
    case PanIdle: setCursor(cursors.cursor(MapCursors::GrabOff)); break;
    case SelectIdle: setCursor(cursors.cursor(MapCursors::Selection)); break;
    default: break;
    }
}

void XMapTool::updateEdgeCursor()
{
    vtkRenderWindowInteractor* interactor = style()->GetInteractor();
    // Nothing changes while any legend is visible.
    if (!interactor || !g_AppData || g_AppData->AnyLegendVisible())
        return;
    const int* position = interactor->GetEventPosition();
    const int* size = interactor->GetSize();
    int state = edgeZone(position[0], position[1], size[0], size[1]);
    // Away from the edges, a picked feature or a hovered vertex shows the hand; otherwise the
    // measure target or the tool's idle cursor is shown.
    if (state == 0) {
        const bool vertexHovered = m_HoveredVertex != -1 && m_HoveredVisual;
        if (!g_AppData->m_FeaturePicked && !vertexHovered)
            state = measureToolOn() ? MeasureTarget : m_IdleState;
        else
            state = OverFeature;
    }
    // The cursor is set only when the state changes.
    if (state != m_CursorState)
        setCursorState(state);
}

bool XMapTool::eventToMap(double* point)
{
    vtkInteractorStyle* s = style();
    // Falls back to the program's renderer when the style has no current renderer.
    vtkRenderer* renderer = s->GetCurrentRenderer() ? s->GetCurrentRenderer() : (g_AppData ? g_AppData->m_Renderer : nullptr);
    vtkRenderWindowInteractor* interactor = s->GetInteractor();
    if (!renderer || !interactor)
        return false;
    const int* position = interactor->GetEventPosition();
    WorldPoint::fromDisplay(renderer, position[0], position[1], 1.0, point);
    return true;
}

void XMapTool::panDisplay(double ax, double ay, double bx, double by)
{
    vtkRenderer* renderer = style()->GetCurrentRenderer();
    if (!renderer)
        return;
    double display[3];
    focalPointOnDisplay(renderer, display);
    double a[3], b[3];
    // Both points are taken at the focal point's depth, and moving the camera and focal point by
    // their world difference shifts the view without turning it. Panning from a to b brings what
    // was at b to a's place.
    WorldPoint::fromDisplay(renderer, ax, ay, display[2], a);
    WorldPoint::fromDisplay(renderer, bx, by, display[2], b);
    vtkCamera* camera = renderer->GetActiveCamera();
    double focal[3];
    camera->GetFocalPoint(focal);
    double position[3];
    camera->GetPosition(position);
    for (int i = 0; i < 3; ++i) {
        focal[i] += b[i] - a[i];
        position[i] += b[i] - a[i];
    }
    camera->SetFocalPoint(focal);
    camera->SetPosition(position);
}

void XMapTool::dollyAt(double factor)
{
    vtkInteractorStyle* s = style();
    vtkRenderWindowInteractor* interactor = s->GetInteractor();
    vtkRenderer* renderer = s->GetCurrentRenderer();
    // A factor of zero or less is ignored.
    if (!interactor || !renderer || factor <= 0.0)
        return;
    const int* position = interactor->GetEventPosition();
    const int* size = renderer->GetRenderWindow()->GetSize();
    const int cx = size[0] / 2, cy = size[1] / 2;
    vtkCamera* camera = renderer->GetActiveCamera();
    // Centres the point under the cursor, zooms by the factor, then moves that point back under
    // the cursor, so it stays fixed; a factor of 2 halves the parallel scale.
    panDisplay(cx, cy, position[0], position[1]);
    camera->SetParallelScale(camera->GetParallelScale() / factor);
    panDisplay(position[0], position[1], cx, cy);
    if (interactor->GetLightFollowCamera())
        renderer->UpdateLightsGeometryToFollowCamera();
    interactor->Render();
}

void XMapTool::PanCamera()
{
    vtkInteractorStyle* s = style();
    vtkRenderer* renderer = s->GetCurrentRenderer();
    // Nothing happens while the cursor is Outside.
    if (m_CursorState == Outside || !renderer || !g_AppData)
        return;
    m_UpdateTimer->stop();
    m_BasemapTimer->stop();
    g_AppData->m_Modified = true;
    m_Dragged = true;
    m_ViewChanged = true;
    refreshMapFolders(true);

    // With the focal point's display position as the target, the view travels against the table's
    // offset: an offset of (-20, 0) moves it 20 pixels to the right.
    if (m_PanDirection >= 1 && m_PanDirection <= 8) {
        double display[3];
        focalPointOnDisplay(renderer, display);
        panDisplay(display[0] + PanOffsets[m_PanDirection][0], display[1] + PanOffsets[m_PanDirection][1],
            display[0], display[1]);
    }
    // The clipping range is reset because the camera has moved.
    renderer->ResetCameraClippingRange();
    if (vtkRenderWindow* window = renderer->GetRenderWindow())
        window->Render();
    // Each step restarts the basemap timer, so the basemaps redraw once panning pauses.
    startBasemapTimer();
}

void XMapTool::Update()
{
    if (!g_AppData)
        return;
    // Set per tool; the pan tool clears it.
    if (m_UpdateMarksModified)
        g_AppData->m_Modified = true;
    m_UpdateTimer->stop();
    m_BasemapTimer->stop();
    refreshMapFolders(true);
    processToolEventsWithoutInput();
    // The probe props are removed without a render; redrawLayers follows.
    removeProbeProps(false);
    if (XCanvas3D* c = canvas())
        c->redrawLayers();
    m_ViewChanged = false;
}

void XMapTool::StartPick()
{
    if (vtkRenderWindowInteractor* interactor = style()->GetInteractor())
        interactor->InvokeEvent(vtkCommand::StartPickEvent, nullptr);
}

void XMapTool::StartProbe()
{
    if (!g_AppData)
        return;
    // The flag is set only for the duration of the pick event, so its handlers can tell a probe
    // from a pick.
    g_AppData->m_Probing = true;
    StartPick();
    g_AppData->m_Probing = false;
}

void XMapTool::UpdateBasemaps()
{
    m_BasemapTimer->stop();
    if (!g_AppData)
        return;
    // The stop flag is raised before the refresh, and events are processed between the refresh and
    // the redraw.
    g_AppData->SetStopFlag(true);
    if (g_AppData->m_BaseMapFolder)
        g_AppData->m_BaseMapFolder->refreshItems();
    processToolEventsWithoutInput();
    if (g_AppData->m_BaseMapFolder)
        g_AppData->m_BaseMapFolder->redrawItems();
}

// Always refreshes the aerial photos, and the basemaps only when asked. g_AppData must be
// non-null.
void XMapTool::refreshMapFolders(bool basemaps)
{
    g_AppData->SetStopFlag(true);
    if (g_AppData->m_AerialPhotoFolder)
        g_AppData->m_AerialPhotoFolder->refreshItems();
    if (basemaps && g_AppData->m_BaseMapFolder)
        g_AppData->m_BaseMapFolder->refreshItems();
}

void XMapTool::startBasemapTimer()
{
    // The wait grows with the basemap count: three children with a 100 ms m_BasemapDelay give 300
    // ms, and no children give 0, which fires on the next pass of the event loop.
    if (g_AppData && g_AppData->m_BaseMapFolder)
        m_BasemapTimer->start(g_AppData->m_BaseMapFolder->childCount(true) * m_BasemapDelay);
}

void XMapTool::removeProbeProps(bool render)
{
    if (XCanvas3D* c = canvas())
        XUtility::removePropsFromRenderer(c->m_ProbeProps, c->m_Renderer, render);
}

void XMapTool::updateScaleBar()
{
    if (XCanvas3D* c = canvas(); c && c->m_Scale)
        c->m_Scale->update();
}

void XMapTool::hideScaleBar()
{
    if (XCanvas3D* c = canvas(); c && c->m_Scale)
        c->m_Scale->removeFromRenderer();
}

void XMapTool::trackMouse()
{
    double point[3];
    if (!eventToMap(point))
        return;
    g_MouseWorldX = point[0];
    g_MouseWorldY = point[1];
    if (g_AppData && g_AppData->m_StatusBarLabels) {
        g_AppData->m_StatusBarLabels->setUTMText(XUtility::utmStatusText(point[0], point[1]));
        g_AppData->m_StatusBarLabels->setLngLatText(XUtility::lngLatStatusText(point[0], point[1]));
    }
    // Each move cancels the pending probe, so the elevation is asked for only once the mouse has
    // rested m_ProbeDelay ms; a failed conversion leaves no probe pending.
    if (m_ProbeTimerId) {
        killTimer(m_ProbeTimerId);
        m_ProbeTimerId = 0;
    }
    double lat, lon;
    if (XUtility::mercatorToGeodetic(point[0], point[1], "WGE", &lat, &lon, "WGE") != 0)
        return;
    m_MouseLat = lat;
    m_MouseLon = lon;
    if (g_AppData && g_AppData->m_MainForm)
        m_ProbeTimerId = startTimer(m_ProbeDelay, Qt::CoarseTimer);
}

void XMapTool::timerEvent(QTimerEvent* event)
{
    // Other timers, and a stale event after the probe timer was killed, go to QObject.
    if (event->timerId() != m_ProbeTimerId || m_ProbeTimerId == 0) {
        QObject::timerEvent(event);
        return;
    }
    killTimer(m_ProbeTimerId);
    m_ProbeTimerId = 0;
    if (g_AppData)
        g_AppData->m_Elevation.RequestElevation(m_MouseLon, m_MouseLat);
}

void XMapTool::hoverVertex(const QString& kind, const QString& name)
{
    vtkInteractorStyle* s = style();
    vtkRenderWindowInteractor* interactor = s->GetInteractor();
    if (!interactor)
        return;
    // The hover state is cleared first, so any early return leaves nothing hovered.
    m_HoveredVertex = -1;
    m_HoveredVisual = nullptr;
    XCanvas3D* c = canvas();
    vtkRenderer* renderer = s->GetCurrentRenderer();
    if (!renderer && c)
        renderer = c->m_Renderer;
    if (!c || !renderer)
        return;
    m_VertexPicker->SetTolerance(0.001);
    const int* position = interactor->GetEventPosition();
    if (!m_VertexPicker->Pick(position[0], position[1], 0.0, renderer))
        return;
    vtkProp* prop = m_VertexPicker->GetViewProp();
    VObject* visual = prop ? c->m_PickHash.value(prop, nullptr) : nullptr;
    // The visual's class name must contain kind. When a name is given, the picked feature id must
    // match too; otherwise the visual is kept but the vertex stays -1, and callers require both to
    // be set.
    if (!visual || !visual->className().contains(kind))
        return;
    m_HoveredVisual = visual;
    if (name.isEmpty() || name == visual->pickedFeatureId(prop, m_VertexPicker->GetCellId())) {
        // The picked cell id serves as the vertex index.
        m_HoveredVertex = static_cast<int>(m_VertexPicker->GetCellId());
        setCursor(g_AppData->m_Cursors->cursor(MapCursors::Hand));
    }
}

void XMapTool::hoverTests()
{
    XCanvas3D* c = canvas();
    if (!c)
        return;
    // Outside measuring, a view vertex is tried before a baseline vertex.
    if (!measureToolOn()) {
        hoverVertex(QStringLiteral("VView"), QString());
        if (m_HoveredVertex == -1)
            hoverVertex(QStringLiteral("VBaseline"), QString());
        return;
    }
    RulerDialog* dialog = rulerDialog();
    // On tab 1 the ruler path is hover-tested; otherwise the ruler line is used.
    if (dialog && dialog->currentTab() == 1) {
        hoverVertex(QStringLiteral("VPolyline"), QStringLiteral("VPOLYLINE"));
        return;
    }
    VPolyline* line = c->m_RulerLine;
    // A started, unfinished two-point line follows the cursor with its second point instead of
    // being hover-tested.
    const bool following = !line->m_Finished && line->m_MapPoints.size() == 2;
    if (!following) {
        hoverVertex(QStringLiteral("VPolyline"), QStringLiteral("VLINE"));
        return;
    }
    double point[3];
    if (eventToMap(point))
        line->moveVertex(1, point);
}

bool XMapTool::startAutoPan()
{
    // Only a press in an edge zone auto-pans, and the zone value becomes the direction.
    if (!isEdgeZone(m_CursorState))
        return false;
    m_PanDirection = m_CursorState;
    m_PanTimer->start(m_AutoPanInterval);
    return true;
}

void XMapTool::stopAutoPan()
{
    m_PanTimer->stop();
}

void XMapTool::keyPan(int direction)
{
    // A key pans one step; an auto-pan of a held button keeps its direction.
    const int running = m_PanDirection;
    m_PanDirection = direction;
    PanCamera();
    m_PanDirection = running;
    // The refresh runs m_KeyUpdateDelay ms after the last key pan.
    m_UpdateTimer->start(m_KeyUpdateDelay);
}

void XMapTool::handleChar()
{
    vtkRenderWindowInteractor* interactor = style()->GetInteractor();
    if (!interactor || !g_AppData)
        return;
    const char key = interactor->GetKeyCode();
    // Codes outside 'A' to 'z' are ignored; the letters below either pan or act on the selected
    // feature.
    if (key < 'A' || key > 'z')
        return;
    switch (key) {
    case 'A': case 'a': keyPan(WestZone); return;
    case 'D': case 'd': keyPan(EastZone); return;
    case 'W': case 'w': keyPan(NorthZone); return;
    case 'X': case 'x': keyPan(SouthZone); return;
    case 'Q': case 'q': keyPan(NorthWestZone); return;
    case 'E': case 'e': keyPan(NorthEastZone); return;
    case 'Z': case 'z': keyPan(SouthWestZone); return;
    case 'C': case 'c': keyPan(SouthEastZone); return;
    default: break;
    }
    // S, V and R act on the app's selected feature id through the selected visual's owner item;
    // without an owner they do nothing.
    VObject* picked = g_AppData->m_SelectedItem;
    XObjectItem* owner = picked ? picked->m_OwnerItem : nullptr;
    if (!owner)
        return;
    const QString id = g_AppData->m_SelectedFeatureID;
    switch (key) {
    case 'S': case 's': owner->SelectFeature(id); break;
    case 'V': case 'v': owner->DeselectFeature(id); break;
    case 'R': case 'r': owner->RemoveFeature(id); break;
    default: break;
    }
}

void XMapTool::handleKeyDown()
{
    vtkRenderWindowInteractor* interactor = style()->GetInteractor();
    if (!interactor || !interactor->GetKeySym())
        return;
    const QString symbol = QString::fromLatin1(interactor->GetKeySym());
    int direction = 0;
    // Key names are matched by substring, so any key name containing Left pans west, and likewise
    // for the other three.
    if (symbol.contains(QLatin1String("Left")))
        direction = WestZone;
    else if (symbol.contains(QLatin1String("Right")))
        direction = EastZone;
    else if (symbol.contains(QLatin1String("Up")))
        direction = NorthZone;
    else if (symbol.contains(QLatin1String("Down")))
        direction = SouthZone;
    if (direction)
        keyPan(direction);
}

void XMapTool::measuringClick()
{
    XCanvas3D* c = canvas();
    double point[3];
    if (!c || !eventToMap(point))
        return;
    double lat, lon;
    if (XUtility::mercatorToGeodetic(point[0], point[1], "WGE", &lat, &lon, "WGE") != 0)
        return;
    RulerDialog* dialog = rulerDialog();
    // On the path tab, each click appends a point and updates the path length.
    if (dialog && dialog->currentTab() == 1) {
        VPolyline* path = c->m_RulerPath;
        path->addPoint(point[0], point[1], lon, lat);
        path->Build();
        hoverVertex(QStringLiteral("VPolyline"), QStringLiteral("VPOLYLINE"));
        dialog->setPathLength(path->length(true));
        return;
    }
    VPolyline* line = c->m_RulerLine;
    m_HoveredVertex = -1;
    m_HoveredVisual = nullptr;
    // The line cycles over clicks. One click adds two equal points, and the second point then
    // follows the cursor. The next click finishes the line. A click on a finished line clears it
    // and starts a new one at once.
    if (line->m_Finished) {
        line->clear();
        line->removeActors();
        line->m_Finished = false;
    }
    if (line->m_MapPoints.size() == 2) {
        line->m_Finished = true;
        hoverVertex(QStringLiteral("VPolyline"), QStringLiteral("VLINE"));
    } else {
        line->addPoint(point[0], point[1], lon, lat);
        line->addPoint(point[0], point[1], lon, lat);
        line->Build();
    }
    if (dialog)
        dialog->setLineLength(line->length(true));
}

void XMapTool::commitHoveredVertex()
{
    double point[3];
    if (!m_HoveredVisual || !eventToMap(point))
        return;
    VObject* visual = m_HoveredVisual;
    const QString kind = visual->className();
    int index = m_HoveredVertex;
    // For baselines and views, the vertex index advances by one when a dragged move is committed
    // and commitVertexMove returns true; baselines then report that index to their owner.
    if (kind.contains(QLatin1String("VBaseline"))) {
        if (m_Dragged && visual->commitVertexMove(index, point))
            ++index;
        m_HoveredVertex = index;
        if (visual->m_OwnerItem)
            visual->m_OwnerItem->BaselinePicked(index);
    } else if (kind.contains(QLatin1String("VView"))) {
        if (m_Dragged && visual->commitVertexMove(index, point))
            ++index;
        m_HoveredVertex = index;
    } else if (visual->m_OwnerItem) {
        // Other visuals report the index as a feature id.
        visual->m_OwnerItem->FeaturePicked(QString::number(index), -1);
    }
}

void XMapTool::pickAfterRelease(bool refresh)
{
    // A drag ends with a probe; a click picks.
    if (m_Dragged)
        StartProbe();
    else
        StartPick();
    if (refresh)
        Update();
    removeProbeProps(true);
}

void XMapTool::finishLeftRelease(bool viewChanged)
{
    updateScaleBar();
    if (measureToolOn()) {
        if (m_Dragged)
            Update();
        else if (m_CursorState == MeasureTarget)
            measuringClick();
    } else if (m_HoveredVertex != -1 && m_HoveredVisual) {
        commitHoveredVertex();
    } else {
        pickAfterRelease(viewChanged);
    }
    // Replays a mouse move so that hover and cursor catch up with the released button; m_Dragged
    // is cleared after it.
    style()->OnMouseMove();
    m_Dragged = false;
}

void XMapTool::finishRightRelease()
{
    vtkInteractorStyle* s = style();
    vtkRenderWindowInteractor* interactor = s->GetInteractor();
    updateScaleBar();
    if (m_ViewChanged)
        Update();
    if (!interactor)
        return;
    StartPick();
    // The context menu looks at the picker's last pick: pick again in the
    // renderer under the cursor.
    const int* position = interactor->GetEventPosition();
    vtkRenderer* renderer = s->GetCurrentRenderer() ? s->GetCurrentRenderer() : g_AppData->m_Renderer;
    if (interactor->GetPicker() && renderer)
        interactor->GetPicker()->Pick(position[0], position[1], 0.0, renderer);
    // Only a right click without a drag raises the user event.
    if (!m_Dragged)
        interactor->InvokeEvent(vtkCommand::UserEvent, nullptr);
    removeProbeProps(true);
    RulerDialog* dialog = rulerDialog();
    // While measuring on the path tab, a right click over a feature removes the path's last point.
    if (!m_Dragged && m_CursorState == OverFeature && measureToolOn() && dialog && dialog->currentTab() == 1) {
        VPolyline* path = canvas()->m_RulerPath;
        path->removeLastPoint();
        path->Build();
        dialog->setPathLength(path->length(true));
    }
    m_Dragged = false;
}
