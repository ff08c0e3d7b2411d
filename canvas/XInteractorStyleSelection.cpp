/*
 * Runs the select tool. On release, the zoom tool's band is turned into a map rectangle, and the
 * tree's selected item selects the sites inside it, or deselects them with Shift held. The rest of
 * the release follows the zoom tool's steps for measuring, vertex commits and picking.
 */
#include "canvas/XInteractorStyleSelection.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/DisplayToMap.h"
#include "framework/XItem.h"
#include "framework/XObjectList.h"

#include <vtkObjectFactory.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>

#include <algorithm>

vtkStandardNewMacro(XInteractorStyleSelection);

XInteractorStyleSelection::XInteractorStyleSelection()
    : XInteractorStyleRubberBandZoom(SelectIdle)
{
}

XInteractorStyleSelection::~XInteractorStyleSelection() = default;

// Taking the min and max makes the drag direction irrelevant: a drag from lower right to upper
// left gives the same rectangle.
bool XInteractorStyleSelection::bandToMap(double* xmin, double* xmax, double* ymin, double* ymax)
{
    vtkRenderer* renderer = CurrentRenderer ? CurrentRenderer : g_AppData->m_Renderer;
    if (!renderer)
        return false;
    double corners[2][2];
    const int* positions[2] = { StartPosition, EndPosition };
    for (int i = 0; i < 2; ++i)
        DisplayToMap::convert(renderer, positions[i][0], positions[i][1], &corners[i][0], &corners[i][1]);
    *xmin = std::min(corners[0][0], corners[1][0]);
    *xmax = std::max(corners[0][0], corners[1][0]);
    *ymin = std::min(corners[0][1], corners[1][1]);
    *ymax = std::max(corners[0][1], corners[1][1]);
    return true;
}

void XInteractorStyleSelection::OnLeftButtonUp()
{
    if (!Interactor || !g_AppData)
        return;
    m_LeftDown = false;
    updateEdgeCursor();
    stopAutoPan();
    // Read before the band is cancelled.
    const bool band = Moving && bandLargeEnough();
    CancelBand();
    Interactor->Render();

    const bool vertexHovered = m_HoveredVertex != -1 && m_HoveredVisual;
    // Selection needs no auto-pan on this press, no hovered vertex, and a band over 3 pixels each
    // way.
    if (m_PanDirection == 0 && !vertexHovered && band) {
        bool cursorSet = XUtility::setWaitCursor();
        double xmin, xmax, ymin, ymax;
        if (bandToMap(&xmin, &xmax, &ymin, &ymax)) {
            XObjectList* tree = g_AppData->m_ObjectList;
            if (XItem* item = tree ? tree->selectedXItem() : nullptr) {
                // With Shift held, the same rectangle deselects instead.
                if (Interactor->GetShiftKey())
                    item->deselectSites(xmin, xmax, ymin, ymax);
                else
                    item->selectSites(xmin, xmax, ymin, ymax);
            }
        }
        Update();
        XUtility::restoreCursor(cursorSet);
    }

    if (measureToolOn()) {
        if (m_Dragged) {
            Update();
        } else {
            measuringClick();
            updateEdgeCursor();
        }
    } else if (vertexHovered) {
        commitHoveredVertex();
    } else {
        pickAfterRelease(m_ViewChanged);
    }
    OnMouseMove();
    m_Dragged = false;
    // The pan direction is cleared only here, after the check above used it to tell an auto-pan
    // from a band.
    m_PanDirection = 0;
}
