/*
 * Manages the map's highlight state and the current pick. addPropsToRenderer and
 * removePropsFromRenderer move the props of a VTK collection onto or off a renderer.
 * clearHighlight drops the two highlight actors and the canvas's highlight props, and turns off
 * the selected item's feature highlight. releasePick acts only for the item g_AppData holds as
 * selected: it clears the selection and the property table, then calls clearHighlight. clearPick
 * applies releasePick to whatever is selected. renderMap is the shared redraw step, resetting the
 * camera clipping range before rendering so the near and far planes fit the props now present.
 */
#include "app/XUtility.h"

#include "app/GAppData.h"
#include "canvas/XCanvas3D.h"
#include "framework/VObject.h"
#include "framework/XPropertyDockWindow.h"

#include <vtkProp.h>
#include <vtkPropCollection.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

namespace {
void renderMap(vtkRenderer* renderer)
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
    // This reads g_AppData without a null check, so callers must have checked it first. A null
    // actor means there is no highlight in this slot.
    if (!actor)
        return;
    if (g_AppData->m_Renderer)
        g_AppData->m_Renderer->RemoveActor(actor);
    if (g_AppData->m_Canvas)
        g_AppData->m_Canvas->m_PickHash.remove(actor);
    // Delete releases this reference. Nulling the caller's g_AppData field through the reference
    // keeps a later clearHighlight from deleting the actor a second time.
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
        renderMap(renderer);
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
    // The collection is emptied even when renderer is null, so the caller's collection is always
    // empty afterwards.
    props->RemoveAllItems();
    if (render && renderer)
        renderMap(renderer);
}

void XUtility::clearHighlight(bool render)
{
    if (!g_AppData)
        return;
    dropHighlightActor(g_AppData->m_HighlightActor1);
    dropHighlightActor(g_AppData->m_HighlightActor2);

    if (XCanvas3D* canvas = g_AppData->m_Canvas) {
        if (g_AppData->m_Renderer) {
            vtkPropCollection* marks = canvas->m_HighlightProps;
            marks->InitTraversal();
            while (vtkProp* prop = marks->GetNextProp())
                g_AppData->m_Renderer->RemoveActor(prop);
        }
        canvas->m_HighlightProps->RemoveAllItems();
    }

    // The feature highlight is turned off only when both an item and a feature ID are selected.
    if (g_AppData->m_SelectedItem && !g_AppData->m_SelectedFeatureID.isEmpty())
        g_AppData->m_SelectedItem->highlightFeature(g_AppData->m_SelectedFeatureID, false);

    if (render)
        renderMap(g_AppData->m_Renderer);
}

void XUtility::releasePick(VObject* visual, bool render)
{
    // A null visual matches when nothing is selected, so clearPick still clears the highlights in
    // that case.
    if (!g_AppData || visual != g_AppData->m_SelectedItem)
        return;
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
    releasePick(g_AppData->m_SelectedItem, true);
}
