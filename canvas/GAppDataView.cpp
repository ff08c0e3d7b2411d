// The view extent and size per parallel scale, the blink of picked and
// selected features, the logo and the periodic upkeep of the tile caches.
#include "app/GAppData.h"

#include "canvas/VLogo.h"
#include "canvas/XCanvas3D.h"
#include "framework/XFolder.h"

#include <QTimerEvent>

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkInteractorObserver.h>
#include <vtkProperty.h>
#include <vtkPropCollection.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <algorithm>

namespace {

// The blink spends 1500 ms at full opacity and 100 ms at 0.7, so blinking features dim briefly
// once in each cycle.
constexpr double BlinkHigh = 1.0;
constexpr double BlinkLow = 0.7;
constexpr int BlinkHighMs = 1500;
constexpr int BlinkLowMs = 100;

// Holds the value inside the Web Mercator limits; true when it was moved.
bool clampToLimits(double* value)
{
    // Example: with the limit L, a value of L + 10 becomes L and the result is true, while a value
    // already inside stays as it is and gives false.
    const double held = std::clamp(*value, -GAppData::WebMercatorLimit, GAppData::WebMercatorLimit);
    const bool moved = held != *value;
    *value = held;
    return moved;
}

void setOpacity(vtkProp* prop, double opacity)
{
    // Only actors have their opacity set; any other kind of prop fails the downcast and is left
    // untouched.
    if (vtkActor* actor = vtkActor::SafeDownCast(prop))
        actor->GetProperty()->SetOpacity(opacity);
}

} // namespace

bool GAppData::GetViewExtent(double* xmin, double* ymin, double* xmax, double* ymax, bool clamp)
{
    // Without a renderer or render window the extent is all zeros and still reported as true.
    if (!m_Renderer || !m_RenderWindow) {
        *xmin = *ymin = *xmax = *ymax = 0.0;
        return true;
    }
    const int* size = m_RenderWindow->GetSize();
    double lowerLeft[4];
    double upperRight[4];
    vtkInteractorObserver::ComputeDisplayToWorld(m_Renderer, 0.0, 0.0, 1.0, lowerLeft);
    // The window's lower-left and upper-right pixels are mapped to the world at display depth 1.0,
    // giving the corners of the visible map.
    vtkInteractorObserver::ComputeDisplayToWorld(m_Renderer, size[0] - 1, size[1] - 1, 1.0, upperRight);
    *xmin = lowerLeft[0];
    *ymin = lowerLeft[1];
    *xmax = upperRight[0];
    *ymax = upperRight[1];
    if (!clamp)
        return true;
    bool moved = false;
    for (double* value : { xmin, xmax, ymin, ymax })
        moved = clampToLimits(value) || moved;
    return !moved;
}

void GAppData::UpdateViewSizePerScale()
{
    if (!m_Renderer || !m_RenderWindow || !m_Camera)
        return;
    const int* size = m_RenderWindow->GetSize();
    const double scale = m_Camera->GetParallelScale();
    // A window that is not laid out yet would give a negative or empty view.
    if (scale == 0.0 || size[0] < 2 || size[1] < 2)
        return;
    double lowerLeft[4];
    double upperRight[4];
    vtkInteractorObserver::ComputeDisplayToWorld(m_Renderer, 0.0, 0.0, 1.0, lowerLeft);
    vtkInteractorObserver::ComputeDisplayToWorld(m_Renderer, size[0] - 1, size[1] - 1, 1.0, upperRight);
    // Dividing by the parallel scale makes the view size reusable at any zoom: a view 2000 wide at
    // scale 500 stores 4, so at scale 1000 the view is 4000 wide.
    m_ViewWidthPerScale = (upperRight[0] - lowerLeft[0]) / scale;
    m_ViewHeightPerScale = (upperRight[1] - lowerLeft[1]) / scale;
}

void GAppData::blink()
{
    if (m_BlinkOpacity == BlinkHigh) {
        m_BlinkOpacity = BlinkLow;
        m_BlinkTimer.start(BlinkLowMs);
    } else {
        m_BlinkOpacity = BlinkHigh;
        m_BlinkTimer.start(BlinkHighMs);
    }

    if (m_Canvas && m_Canvas->m_BlinkProps) {
        vtkPropCollection* props = m_Canvas->m_BlinkProps;
        // The count is read before the traversal; each GetNextProp call advances the collection's
        // cursor.
        const int count = props->GetNumberOfItems();
        props->InitTraversal();
        for (int i = 0; i < count; ++i)
            setOpacity(props->GetNextProp(), m_BlinkOpacity);
    }
    for (vtkProp* highlight : { m_HighlightActor1, m_HighlightActor2 }) {
        if (highlight)
            setOpacity(highlight, m_BlinkOpacity);
    }
    // The map is rendered once, after every blinking prop has its new opacity.
    renderMap();

    // The stop request is handled only after this tick's toggle and render, and the flag is reset
    // so the next blink can start.
    if (m_StopBlink) {
        m_BlinkTimer.stop();
        m_StopBlink = false;
    }
}

void GAppData::timerEvent(QTimerEvent* event)
{
    // Only the periodic check timer's ticks trim the caches; every other timer event is ignored.
    if (event->timerId() != m_CheckTimerId)
        return;
    TrimMapCache();
    if (m_BaseMapFolder)
        m_BaseMapFolder->ClearCache();
}

void GAppData::RefreshLogo()
{
    if (m_Canvas && m_Canvas->m_Logo)
        m_Canvas->m_Logo->update();
}

void GAppData::renderMap()
{
    // Rendering goes through the canvas when there is one, and falls back to the bare render
    // window.
    if (m_Canvas)
        m_Canvas->render();
    else if (m_RenderWindow)
        m_RenderWindow->Render();
}
