/*
 * Makes a grab on a caption activate its caption item first. A drag or resize runs through a
 * border-snapping step that can pull its edges to those of other captions. When that step applies,
 * the resulting box is written back to the caption data as its lower-left corner and size.
 */
#include "canvas/XvtkTextRepresentation.h"

#include "app/GAppData.h"
#include "canvas/XCaptionFolder.h"
#include "canvas/XCaptionItem.h"
#include "canvas/ZCaptionData.h"
#include "framework/XBorderSnap.h"

#include <vtkObjectFactory.h>
#include <vtkRenderer.h>

vtkStandardNewMacro(XvtkTextRepresentation);

void XvtkTextRepresentation::StartWidgetInteraction(double eventPos[2])
{
    // The item is activated before the base class records where the interaction started.
    if (m_Item)
        m_Item->OnClicked();
    vtkTextRepresentation::StartWidgetInteraction(eventPos);
}

void XvtkTextRepresentation::WidgetInteraction(double eventPos[2])
{
    auto* folder = g_AppData ? dynamic_cast<XCaptionFolder*>(g_AppData->m_CaptionFolder) : nullptr;
    auto snap = [this, folder](int edge, double* coordinate) {
        // Snapping needs the caption folder; without it no edge snaps.
        return folder && folder->snapEdge(edge, m_Item, coordinate, m_SnapTolerance);
    };
    XBorderSnap::Box b {};
    if (XBorderSnap::dragStep({ Renderer, PositionCoordinate, Position2Coordinate, StartEventPosition,
                                  InteractionState, ProportionalResize != 0, Moving != 0 },
            eventPos, snap, &b)) {
        if (ZCaptionData* data = m_Item ? m_Item->m_CaptionData : nullptr) {
            // The corners become position and size: x1 0.1 and x2 0.4 give a width of 0.3.
            data->m_Position = ZPoint2D(b.x1, b.y1);
            data->m_Size = ZPoint2D(b.x2 - b.x1, b.y2 - b.y1);
        }
    }
    // The representation is rebuilt whether or not a step was applied.
    Modified();
    BuildRepresentation();
}
