/*
 * Runs the pan tool on top of VTK's trackball camera style, using only its pan and dolly states.
 * Presses start a pan (left button) or a dolly (right button) with focus grabbed. Each drag move
 * stops pending refreshes and restarts the update and basemap timers, then lets the base move the
 * camera. Releases end the drag and hand over to the shared release steps, and the wheel's zoom
 * reaches dollyAt through the Dolly override.
 */
#include "canvas/XInteractorStyleTrackball.h"

#include "app/GAppData.h"
#include "canvas/XCanvas3D.h"
#include "framework/VObject.h"

#include <QCoreApplication>
#include <QCursor>
#include <QTimer>

#include <vtkCallbackCommand.h>
#include <vtkObjectFactory.h>
#include <vtkRenderWindowInteractor.h>

vtkStandardNewMacro(XInteractorStyleTrackball);

// Drag moves and key pans refresh 200 ms after they stop.
XInteractorStyleTrackball::XInteractorStyleTrackball()
    : XMapTool(PanIdle, 200)
{
    // Update leaves the modified flag alone; moves mark it themselves.
    m_UpdateMarksModified = false;
}

XInteractorStyleTrackball::~XInteractorStyleTrackball() = default;

vtkInteractorStyle* XInteractorStyleTrackball::style()
{
    return this;
}

void XInteractorStyleTrackball::startDrag(int state)
{
    const int* position = Interactor->GetEventPosition();
    FindPokedRenderer(position[0], position[1]);
    if (!CurrentRenderer)
        return;
    // Focus keeps the drag's events on this style until endDrag releases it.
    GrabFocus(EventCallbackCommand);
    if (state == VTKIS_PAN)
        StartPan();
    else
        StartDolly();
}

void XInteractorStyleTrackball::endDrag()
{
    if (State == VTKIS_PAN)
        EndPan();
    else if (State == VTKIS_DOLLY)
        EndDolly();
    if (Interactor)
        ReleaseFocus();
}

void XInteractorStyleTrackball::OnMouseMove()
{
    if (!Interactor || !g_AppData)
        return;
    trackMouse();
    if (m_LeftDown || m_RightDown) {
        m_UpdateTimer->stop();
        m_BasemapTimer->stop();
        refreshMapFolders(false);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        g_AppData->m_Modified = true;
        m_Dragged = true;
        m_ViewChanged = true;
        const bool vertexHovered = m_HoveredVertex != -1 && m_HoveredVisual;
        if (!vertexHovered) {
            // Restarted on each move, so the refresh runs once the mouse has rested for the delay;
            // a vertex drag schedules none.
            m_UpdateTimer->start(m_KeyUpdateDelay);
            startBasemapTimer();
        }
        if (m_LeftDown) {
            if (vertexHovered) {
                double point[3];
                if (eventToMap(point))
                    m_HoveredVisual->moveVertex(m_HoveredVertex, point);
                return;
            }
            setCursorState(Dragging);
        } else {
            // A right drag is a zoom: the cursor becomes the vertical size arrow, and the hover
            // state is cleared so the release commits no vertex.
            m_CursorState = Dragging;
            if (canvas())
                canvas()->setCursor(Qt::SizeVerCursor);
            m_HoveredVertex = -1;
            m_HoveredVisual = nullptr;
            hideScaleBar();
        }
    } else {
        updateEdgeCursor();
        hoverTests();
        StartProbe();
    }
    // The base pans or dollies according to State; vertex drags return above, so the map stays
    // put.
    vtkInteractorStyleTrackballCamera::OnMouseMove();
}

void XInteractorStyleTrackball::OnLeftButtonDown()
{
    if (!Interactor || !g_AppData)
        return;
    m_Dragged = false;
    const bool measuring = measureToolOn();
    if (!measuring)
        OnMouseMove();
    m_LeftDown = true;
    // A hovered vertex is dragged by OnMouseMove, not by a pan.
    if (m_HoveredVertex != -1 && m_HoveredVisual)
        return;
    if (startAutoPan())
        return;
    startDrag(VTKIS_PAN);
    if (!measuring && !g_AppData->m_FeaturePicked)
        setCursorState(Dragging);
}

void XInteractorStyleTrackball::OnLeftButtonUp()
{
    if (!Interactor || !g_AppData)
        return;
    m_LeftDown = false;
    m_PanDirection = 0;
    stopAutoPan();
    endDrag();
    finishLeftRelease(m_ViewChanged);
}

// Left empty so the base's middle-button pan never starts.
void XInteractorStyleTrackball::OnMiddleButtonDown()
{
}

void XInteractorStyleTrackball::OnMiddleButtonUp()
{
    m_Dragged = false;
}

void XInteractorStyleTrackball::OnRightButtonDown()
{
    if (!Interactor)
        return;
    m_RightDown = true;
    startDrag(VTKIS_DOLLY);
}

void XInteractorStyleTrackball::OnRightButtonUp()
{
    if (!Interactor || !g_AppData)
        return;
    m_RightDown = false;
    endDrag();
    finishRightRelease();
}

void XInteractorStyleTrackball::wheel(bool forward)
{
    if (!Interactor || !g_AppData)
        return;
    m_UpdateTimer->stop();
    m_BasemapTimer->stop();
    refreshMapFolders(false);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    g_AppData->m_Modified = true;
    m_ViewChanged = true;
    hideScaleBar();
    m_UpdateTimer->start(m_WheelUpdateDelay);
    startBasemapTimer();
    // The base wheel handlers call Dolly, which is overridden below, so the zoom keeps the point
    // under the cursor fixed.
    if (forward)
        vtkInteractorStyleTrackballCamera::OnMouseWheelForward();
    else
        vtkInteractorStyleTrackballCamera::OnMouseWheelBackward();
}

void XInteractorStyleTrackball::OnMouseWheelForward()
{
    wheel(true);
}

void XInteractorStyleTrackball::OnMouseWheelBackward()
{
    wheel(false);
}

void XInteractorStyleTrackball::Dolly(double factor)
{
    dollyAt(factor);
}

void XInteractorStyleTrackball::OnChar()
{
    if (!Interactor || !g_AppData)
        return;
    m_UpdateTimer->stop();
    // Refreshing the tiled folders only stops their pending downloads: a key that moves nothing
    // leaves the project as it was (a pan key marks it modified as it pans).
    const bool modified = g_AppData->m_Modified;
    refreshMapFolders(true);
    g_AppData->m_Modified = modified;
    m_ViewChanged = true;
    handleChar();
}

void XInteractorStyleTrackball::OnKeyDown()
{
    handleKeyDown();
}
