/*
 * Draws all push pins of a ZPushPinData owner as one textured polygon set in the main renderer.
 * Rebuild() removes the previous actors, keeps only the pins inside the view widened by a tenth,
 * and makes each one a square of 24 pixels at the current zoom. Because that size is fixed in
 * world units at build time, the pins must be rebuilt after each zoom to keep it. The pin texture
 * is loaded once per object and released in the destructor.
 */
#include "canvas/VPushPin.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "canvas/ZPushPinData.h"
#include "framework/WorldPoint.h"

#include <vtkCellArray.h>
#include <vtkFloatArray.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>
#include <vtkTexture.h>

#include <algorithm>

namespace {
// The z coordinate of every pin square. It is also the depth at which the pixel size is measured.
constexpr double PinHeight = -3995.0;
}

VPushPin::VPushPin(ZPushPinData* data)
    : VObject(data)
    , m_Texture(XUtility::loadTexture(QStringLiteral(":/images/pushpin.png")))
{
}

VPushPin::~VPushPin()
{
    removeActors();
    // The object holds the texture reference it got from loadTexture, and releases it here.
    if (m_Texture)
        m_Texture->Delete();
}

void VPushPin::removeActors()
{
    if (g_AppData && g_AppData->m_Renderer)
        removeProps(m_MainProps, g_AppData->m_Renderer, false);
    m_MainProps->RemoveAllItems();
}

bool VPushPin::Build()
{
    return Rebuild(false, false);
}

void VPushPin::widenedViewExtent(double* extent)
{
    vtkRenderer* renderer = g_AppData->m_Renderer;
    const int* size = renderer->GetSize();
    double xs[2] = { 0.0, double(size[0]) };
    double ys[2] = { 0.0, double(size[1]) };
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < 2; ++i) {
        double w[3];
        // Display (0,0) is the bottom-left corner of the renderer and (width, height) the
        // top-right, so the first pass yields the minimum and the second the maximum.
        WorldPoint::fromDisplay(renderer, xs[i], ys[i], 0.0, w);
        if (i == 0) {
            minX = w[0];
            minY = w[1];
        } else {
            maxX = w[0];
            maxY = w[1];
        }
    }
    // Each side is widened by a tenth of the span. For example, a span from 0 to 1000 becomes -100
    // to 1100.
    const double dx = (maxX - minX) / 10.0;
    const double dy = (maxY - minY) / 10.0;
    extent[0] = minX - dx;
    extent[1] = minY - dy;
    extent[2] = maxX + dx;
    extent[3] = maxY + dy;
}

bool VPushPin::Rebuild(bool render, bool)
{
    vtkRenderer* renderer = g_AppData->m_Renderer;
    // The previous pin actors are removed first, since every rebuild replaces them all.
    removeProps(m_MainProps, renderer, render);
    m_MainProps->RemoveAllItems();

    double extent[4];
    widenedViewExtent(extent);
    // Half-side of 12 pixels in world units at pin depth, which gives the 24-pixel squares.
    const double s = 12.0 * g_AppData->m_Canvas->worldUnitsPerPixel(PinHeight);

    auto points = vtkSmartPointer<vtkPoints>::New();
    auto squares = vtkSmartPointer<vtkCellArray>::New();
    auto tcoords = vtkSmartPointer<vtkFloatArray>::New();
    tcoords->SetNumberOfComponents(2);
    auto* data = static_cast<ZPushPinData*>(m_Owner);
    for (const ZSinglePushPinData& pin : data->m_PushPins) {
        // Pins outside the widened view get no geometry. The tenth of margin keeps pins just past
        // the edge drawn during small pans.
        if (pin.m_X < extent[0] || pin.m_X > extent[2] || pin.m_Y < extent[1] || pin.m_Y > extent[3])
            continue;
        const vtkIdType first = points->GetNumberOfPoints();
        points->InsertNextPoint(pin.m_X - s, pin.m_Y + s, PinHeight);
        points->InsertNextPoint(pin.m_X + s, pin.m_Y + s, PinHeight);
        points->InsertNextPoint(pin.m_X + s, pin.m_Y - s, PinHeight);
        points->InsertNextPoint(pin.m_X - s, pin.m_Y - s, PinHeight);
        // The texture coordinates follow the corner order top-left, top-right, bottom-right,
        // bottom-left, so the picture appears upright.
        tcoords->InsertNextTuple2(0, 1);
        tcoords->InsertNextTuple2(1, 1);
        tcoords->InsertNextTuple2(1, 0);
        tcoords->InsertNextTuple2(0, 0);
        const vtkIdType ids[4] = { first, first + 1, first + 2, first + 3 };
        squares->InsertNextCell(4, ids);
    }
    auto poly = vtkSmartPointer<vtkPolyData>::New();
    poly->SetPoints(points);
    poly->SetPolys(squares);
    poly->GetPointData()->SetTCoords(tcoords);
    // The owner's wireframe flag controls how the squares are drawn.
    addScalarActor(poly, m_MainProps, 100.0, 0.0, 1.0, 1.0, 1.0, 0, 0, 0, m_Texture, true, data->m_Wireframe, false);
    addProps(m_MainProps, renderer, render);
    return true;
}

QString VPushPin::pickedFeatureId(vtkProp*, vtkIdType)
{
    // Every pin and cell picks the same owner key, so a pick identifies the pin layer, not a
    // single pin.
    return m_Owner->m_GuidKey;
}
