/*
 * Dispatches the map's pick and context-menu events. The prop under the cursor is looked up in the
 * canvas's pick hash to find its visual, and the tree item that owns the visual handles the pick
 * or opens its menu. Both paths end by resetting every map tool's cursor state so that the active
 * tool tests the cursor afresh.
 */
#include "canvas/XVtkCommand.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "canvas/XMapTool.h"
#include "framework/VObject.h"
#include "framework/XObjectItem.h"
#include "framework/XObjectList.h"

#include <vtkCellPicker.h>
#include <vtkObjectFactory.h>
#include <vtkProp.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkOpenGLRenderer.h>
#include <vtkRenderer.h>

vtkStandardNewMacro(XVtkCommand);

void XVtkCommand::Execute(vtkObject*, unsigned long eventId, void*)
{
    // Both handlers read the canvas from the application state, so nothing runs without it.
    if (!g_AppData || !g_AppData->m_Canvas)
        return;
    if (eventId == vtkCommand::StartPickEvent)
        pick();
    else if (eventId == vtkCommand::UserEvent)
        contextMenu();
}

void XVtkCommand::pick()
{
    XCanvas3D* canvas = g_AppData->m_Canvas;
    vtkRenderWindowInteractor* interactor = canvas->m_Interactor;
    auto* picker = vtkCellPicker::SafeDownCast(interactor->GetPicker());
    if (!picker)
        return;
    const int* position = interactor->GetEventPosition();
    picker->Pick(position[0], position[1], 0.0, canvas->m_Renderer);
    // The flag is cleared on every pick, before any owner item handles it.
    g_AppData->m_FeaturePicked = false;
    if (vtkProp* prop = picker->GetViewProp()) {
        VObject* visual = canvas->m_PickHash.value(prop, nullptr);
        // A prop that is not registered, or whose visual has no owner, ends the pick without
        // refreshing the cursor.
        if (!visual || !visual->m_OwnerItem)
            return;
        visual->m_OwnerItem->OnPick(prop);
    } else {
        // A pick on empty map removes the probe props from the renderer.
        XUtility::removePropsFromRenderer(canvas->m_ProbeProps, canvas->m_Renderer, true);
    }
    refreshCursor();
}

void XVtkCommand::contextMenu()
{
    XCanvas3D* canvas = g_AppData->m_Canvas;
    // The menu does not pick again; it reads the picker's last result.
    auto* picker = vtkCellPicker::SafeDownCast(canvas->m_Interactor->GetPicker());
    if (!picker)
        return;
    if (vtkProp* prop = picker->GetViewProp()) {
        VObject* visual = canvas->m_PickHash.value(prop, nullptr);
        if (visual && visual->m_OwnerItem) {
            const vtkIdType cellId = picker->GetCellId();
            // Baseline visuals get the raw cell id as an index; other visuals turn a valid cell id
            // into a feature id, and a negative id gives an empty one.
            if (visual->className().contains(QLatin1String("VBaseline"))) {
                visual->m_OwnerItem->baselineMenu(static_cast<int>(cellId));
            } else {
                const QString featureId = cellId >= 0 ? visual->pickedFeatureId(prop, cellId) : QString();
                visual->m_OwnerItem->mapFeatureMenu(featureId);
            }
        }
    } else if (XObjectList* tree = g_AppData->m_ObjectList) {
        // Over empty map, the menu of the tree's selected item opens.
        if (XItem* current = tree->selectedXItem())
            current->mapMenu();
    }
    refreshCursor();
}

void XVtkCommand::refreshCursor()
{
    XCanvas3D* canvas = g_AppData->m_Canvas;
    for (XMapTool* tool : canvas->mapTools())
        tool->m_CursorState = XMapTool::Unknown;
    if (XMapTool* tool = canvas->activeMapTool())
        tool->updateEdgeCursor();
}
