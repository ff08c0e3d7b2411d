/*
 * Runs the zoom tool by joining the shared map-tool behaviour with a rubber-band zoom style. A
 * mouse move either drags a hovered vertex, draws the band, or does hover work. A release zooms
 * into a large enough band or cancels it, then hands over to finishLeftRelease. The wheel zooms
 * about the cursor and defers the full refresh to the update timer.
 */
#include "canvas/XInteractorStyleRubberBandZoom.h"

#include "app/GAppData.h"
#include "framework/VObject.h"

#include <QTimer>

#include <vtkObjectFactory.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>

#include <cmath>
#include <cstdlib>

vtkStandardNewMacro(XInteractorStyleRubberBandZoom);

// Key pans wait 150 ms before the update timer refreshes the map.
XInteractorStyleRubberBandZoom::XInteractorStyleRubberBandZoom(int idleState)
    : XMapTool(idleState, 150)
{
}

XInteractorStyleRubberBandZoom::~XInteractorStyleRubberBandZoom() = default;

vtkInteractorStyle* XInteractorStyleRubberBandZoom::style()
{
    return this;
}

bool XInteractorStyleRubberBandZoom::bandLargeEnough() const
{
    // Example: a band from (10, 10) to (14, 20) passes, since 4 and 10 both exceed 3; one to (13,
    // 50) fails on x.
    return std::abs(EndPosition[0] - StartPosition[0]) > 3 && std::abs(EndPosition[1] - StartPosition[1]) > 3;
}

void XInteractorStyleRubberBandZoom::OnMouseMove()
{
    if (!Interactor)
        return;
    // While the button is held, pending refreshes stop, and the project is marked modified and the
    // press as dragged.
    if (m_LeftDown) {
        m_UpdateTimer->stop();
        refreshMapFolders(true);
        g_AppData->m_Modified = true;
        m_Dragged = true;
    }
    trackMouse();
    if (m_LeftDown) {
        // A hovered vertex is moved to the cursor instead of drawing the band.
        if (m_HoveredVertex != -1 && m_HoveredVisual) {
            double point[3];
            if (eventToMap(point))
                m_HoveredVisual->moveVertex(m_HoveredVertex, point);
            return;
        }
        setCursorState(Dragging);
        vtkInteractorStyleRubberBandZoom1::OnMouseMove();
        return;
    }
    // A right drag neither hovers nor probes.
    if (m_RightDown)
        return;
    vtkInteractorStyleRubberBandZoom1::OnMouseMove();
    updateEdgeCursor();
    hoverTests();
    StartProbe();
}

void XInteractorStyleRubberBandZoom::pressLeft()
{
    m_Dragged = false;
    if (measureToolOn()) {
        m_LeftDown = true;
        if (m_HoveredVertex == -1 && startAutoPan())
            return;
    } else {
        // Runs the hover tests and the edge cursor first, while m_LeftDown is still false, so the
        // press sees the current hover state.
        OnMouseMove();
        if (m_HoveredVertex == -1 || !m_HoveredVisual) {
            if (startAutoPan())
                return;
            if (!g_AppData->m_FeaturePicked)
                setCursorState(m_IdleState);
        }
        m_LeftDown = true;
    }
    vtkInteractorStyleRubberBandZoom1::OnLeftButtonDown();
}

void XInteractorStyleRubberBandZoom::OnLeftButtonDown()
{
    if (!Interactor || !g_AppData)
        return;
    pressLeft();
}

void XInteractorStyleRubberBandZoom::OnLeftButtonUp()
{
    if (!Interactor || !g_AppData)
        return;
    m_LeftDown = false;
    m_PanDirection = 0;
    stopAutoPan();
    bool zoomed = false;
    // A band of 3 pixels or less on either axis counts as a click: it is cancelled and the view is
    // rendered again.
    if (Moving && bandLargeEnough()) {
        vtkInteractorStyleRubberBandZoom1::OnLeftButtonUp();
        zoomed = true;
    } else {
        CancelBand();
        Interactor->Render();
    }
    // Passing true makes the release run Update, also after earlier wheel or pan moves.
    finishLeftRelease(zoomed || m_ViewChanged);
}

void XInteractorStyleRubberBandZoom::OnRightButtonDown()
{
    if (!Interactor)
        return;
    m_RightDown = true;
    vtkInteractorStyleRubberBandZoom1::OnRightButtonDown();
}

void XInteractorStyleRubberBandZoom::OnRightButtonUp()
{
    if (!Interactor || !g_AppData)
        return;
    m_RightDown = false;
    vtkInteractorStyleRubberBandZoom1::OnRightButtonUp();
    finishRightRelease();
}

void XInteractorStyleRubberBandZoom::wheel(double direction)
{
    if (!Interactor || !g_AppData)
        return;
    const int* position = Interactor->GetEventPosition();
    FindPokedRenderer(position[0], position[1]);
    if (!CurrentRenderer)
        return;
    m_UpdateTimer->stop();
    refreshMapFolders(false);
    StartDolly();
    // For example, a notch forward with m_MotionFactor times MouseWheelMotionFactor equal to 10
    // gives 1.1 squared, 1.21, which divides the parallel scale by 1.21; a notch backward
    // multiplies it by 1.21.
    dollyAt(std::pow(1.1, direction * 0.2 * m_MotionFactor * MouseWheelMotionFactor));
    EndDolly();
    g_AppData->m_Modified = true;
    m_ViewChanged = true;
    hideScaleBar();
    // Each notch restarts the timer, so the full refresh runs once, m_WheelUpdateDelay after the
    // last notch.
    m_UpdateTimer->start(m_WheelUpdateDelay);
}

void XInteractorStyleRubberBandZoom::OnMouseWheelForward()
{
    wheel(1.0);
}

void XInteractorStyleRubberBandZoom::OnMouseWheelBackward()
{
    wheel(-1.0);
}

void XInteractorStyleRubberBandZoom::OnChar()
{
    handleChar();
}

void XInteractorStyleRubberBandZoom::OnKeyDown()
{
    handleKeyDown();
}
