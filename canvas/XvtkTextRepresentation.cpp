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
    if (m_Item)
        m_Item->OnClicked();
    vtkTextRepresentation::StartWidgetInteraction(eventPos);
}

void XvtkTextRepresentation::WidgetInteraction(double eventPos[2])
{
    double x = eventPos[0];
    double y = eventPos[1];
    XBorderSnap::toNormalizedViewport(Renderer, &x, &y);
    const double* position = PositionCoordinate->GetValue();
    const double* size = Position2Coordinate->GetValue();
    const XBorderSnap::Box box { position[0], position[1], position[0] + size[0], position[1] + size[1] };

    auto* folder = g_AppData ? dynamic_cast<XCaptionFolder*>(g_AppData->m_CaptionFolder) : nullptr;
    auto snap = [this, folder](int edge, double* coordinate) {
        return folder && folder->snapEdge(edge, m_Item, coordinate, m_SnapTolerance);
    };
    const XBorderSnap::Box b = XBorderSnap::drag(InteractionState, ProportionalResize, Moving, box,
        x - StartEventPosition[0], y - StartEventPosition[1], snap);

    if (b.x2 > b.x1 && b.y2 > b.y1) {
        if (ZCaptionData* data = m_Item ? m_Item->m_CaptionData : nullptr) {
            data->m_Position = ZPoint2D(b.x1, b.y1);
            data->m_Size = ZPoint2D(b.x2 - b.x1, b.y2 - b.y1);
        }
        PositionCoordinate->SetValue(b.x1, b.y1);
        Position2Coordinate->SetValue(b.x2 - b.x1, b.y2 - b.y1);
        StartEventPosition[0] = x;
        StartEventPosition[1] = y;
    }
    Modified();
    BuildRepresentation();
}
