/*
 * Keeps a legend's screen box and texture quad in step with the pixel placement stored in
 * LogoData. BuildRepresentation turns that placement into normalized viewport coordinates whenever
 * the representation or its window changes. WidgetInteraction runs one snapping drag step, writes
 * the resulting box back as pixels and rebuilds at once.
 */
#include "framework/XvtkLogoRepresentation.h"

#include "app/GAppData.h"
#include "app/ProgramGlobals.h"
#include "framework/LogoData.h"
#include "framework/XBorderSnap.h"
#include "framework/XObjectItem.h"
#include "framework/XObjectList.h"

#include <vtkImageData.h>
#include <vtkObjectFactory.h>
#include <vtkPoints.h>
#include <vtkRenderer.h>
#include <vtkTexture.h>
#include <vtkWindow.h>

vtkStandardNewMacro(XvtkLogoRepresentation);

void XvtkLogoRepresentation::BuildRepresentation()
{
    const bool windowChanged = Renderer && Renderer->GetVTKWindow()
        && Renderer->GetVTKWindow()->GetMTime() > BuildTime;
    // Rebuilds only after a change since the last build, and only with the image, placement and
    // renderer all set.
    if ((GetMTime() > BuildTime || windowChanged) && Image && m_Placement && Renderer) {
        double imageWidth = 0.0, imageHeight = 0.0;
        if (Image->GetDataDimension() == 2) {
            int dims[3];
            Image->GetDimensions(dims);
            imageWidth = dims[0];
            imageHeight = dims[1];
        }
        // A magnified map image keeps the legends at their window placement.
        const int magnification = g_ImageMagnification > 0 ? g_ImageMagnification : 1;
        const int* size = Renderer->GetSize();
        // Integer division, since both operands are int: a 1001-pixel width at magnification 2
        // gives 500.
        const double w = size[0] / magnification;
        const double h = size[1] / magnification;
        // A picture that is not 2D leaves imageWidth at 0, so the box and quad keep their previous
        // values.
        if (w > 0 && h > 0 && imageWidth > 0) {
            const double width = m_Placement->m_Size.x;
            // The stored height is ignored: a 200-pixel-wide placement of a 400 by 100 picture
            // gets a height of 50.
            const double height = width * imageHeight / imageWidth;
            PositionCoordinate->SetValue(m_Placement->m_Position.x / w, m_Placement->m_Position.y / h);
            Position2Coordinate->SetValue(width / w, height / h);
            const int* corner = PositionCoordinate->GetComputedDisplayValue(Renderer);
            const double x1 = corner[0], y1 = corner[1];
            Texture->SetInputData(Image);
            TexturePoints->SetPoint(0, x1, y1, 0.0);
            TexturePoints->SetPoint(1, x1 + width, y1, 0.0);
            TexturePoints->SetPoint(2, x1 + width, y1 + height, 0.0);
            TexturePoints->SetPoint(3, x1, y1 + height, 0.0);
        }
    }
    vtkLogoRepresentation::BuildRepresentation();
}

void XvtkLogoRepresentation::WidgetInteraction(double eventPos[2])
{
    XObjectList* tree = g_AppData ? g_AppData->m_ObjectList : nullptr;
    auto snap = [this, tree](int edge, double* coordinate) {
        return tree && tree->snapLegend(edge, m_Item, coordinate, m_SnapTolerance);
    };
    XBorderSnap::Box b {};
    if (XBorderSnap::dragStep({ Renderer, PositionCoordinate, Position2Coordinate, StartEventPosition,
                                  InteractionState, ProportionalResize != 0, Moving != 0 },
            eventPos, snap, &b)
        && m_Placement) {
        const int* pixels = Renderer->GetSize();
        // The drag step returns a normalized box; scaling by the renderer size gives pixels, so an
        // x1 of 0.25 on an 800-pixel renderer stores 200.
        m_Placement->m_Position = ZPoint2D(pixels[0] * b.x1, pixels[1] * b.y1);
        m_Placement->m_Size = ZPoint2D(pixels[0] * (b.x2 - b.x1), pixels[1] * (b.y2 - b.y1));
    }
    Modified();
    BuildRepresentation();
}
