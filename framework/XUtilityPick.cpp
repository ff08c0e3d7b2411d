// The pick and highlight members of XUtility, defined in the tier of the
// visuals and the map they reach.
#include "app/XUtility.h"

#include "app/GAppData.h"
#include "framework/MapSurface.h"
#include "framework/VObject.h"
#include "framework/XPropertyDockWindow.h"

#include <vtkProp.h>
#include <vtkPropCollection.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

namespace {
// Added or removed props change the scene bounds, so the clipping range is recomputed first; the
// window renders even when no renderer is given.
void renderAfterPickChange(vtkRenderer* renderer)
{
    if (renderer)
        renderer->ResetCameraClippingRange();
    if (g_AppData && g_AppData->m_RenderWindow)
        g_AppData->m_RenderWindow->Render();
}

// Takes one highlight actor off the map and out of the pick registry, and
// releases it.
void dropHighlightActor(vtkProp*& actor)
{
    // Dereferences g_AppData unchecked, so callers must test it first; the reference is nulled, so
    // a second call does nothing.
    if (!actor)
        return;
    if (g_AppData->m_Renderer)
        g_AppData->m_Renderer->RemoveActor(actor);
    if (MapSurface* map = MapSurface::current())
        map->unregisterPickable(actor);
    actor->Delete();
    actor = nullptr;
}
}

void XUtility::addPropsToRenderer(vtkPropCollection* props, vtkRenderer* renderer, bool render)
{
    if (!props || !renderer)
        return;
    props->InitTraversal();
    while (vtkProp* prop = props->GetNextProp())
        renderer->AddActor(prop);
    if (render)
        renderAfterPickChange(renderer);
}

void XUtility::removePropsFromRenderer(vtkPropCollection* props, vtkRenderer* renderer, bool render)
{
    if (!props)
        return;
    if (renderer) {
        props->InitTraversal();
        while (vtkProp* prop = props->GetNextProp())
            renderer->RemoveActor(prop);
    }
    // The collection is emptied even without a renderer, so the props are forgotten either way.
    props->RemoveAllItems();
    if (render && renderer)
        renderAfterPickChange(renderer);
}

void XUtility::clearHighlight(bool render)
{
    if (!g_AppData)
        return;
    dropHighlightActor(g_AppData->m_HighlightActor1);
    dropHighlightActor(g_AppData->m_HighlightActor2);

    if (MapSurface* map = MapSurface::current()) {
        vtkPropCollection* marks = map->highlightProps();
        if (g_AppData->m_Renderer) {
            marks->InitTraversal();
            while (vtkProp* prop = marks->GetNextProp())
                g_AppData->m_Renderer->RemoveActor(prop);
        }
        marks->RemoveAllItems();
    }

    // The selected layer removes its own feature highlight; the selection itself stays.
    if (g_AppData->m_SelectedItem && !g_AppData->m_SelectedFeatureID.isEmpty())
        g_AppData->m_SelectedItem->highlightFeature(g_AppData->m_SelectedFeatureID, false);

    if (render)
        renderAfterPickChange(g_AppData->m_Renderer);
}

void XUtility::releasePick(VObject* visual, bool render)
{
    if (!g_AppData || visual != g_AppData->m_SelectedItem)
        return;
    // The selection is cleared before clearHighlight, so its feature step is skipped. The call
    // acts only for the selected visual, or for null when nothing is selected.
    g_AppData->m_SelectedFeatureID.clear();
    g_AppData->m_SelectedItem = nullptr;
    if (g_AppData->m_PropertyDockWindow)
        g_AppData->m_PropertyDockWindow->setTable(nullptr);
    clearHighlight(render);
}

void XUtility::clearPick()
{
    if (!g_AppData)
        return;
    // Releasing the current selection always renders.
    releasePick(g_AppData->m_SelectedItem, true);
}
