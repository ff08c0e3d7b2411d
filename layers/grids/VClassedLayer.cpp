// The rebuild of a classed layer's visual.
#include "layers/grids/VClassedLayer.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "app/ZPoint2D.h"
#include "canvas/VLogo.h"
#include "canvas/XCanvas3D.h"

#include "framework/ClassificationParameters.h"

#include <vtkActor.h>
#include <vtkGeometryFilter.h>
#include <vtkInteractorObserver.h>
#include <vtkLookupTable.h>
#include <vtkPoints.h>
#include <vtkPolyLine.h>
#include <vtkPropCollection.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkSmartPointer.h>
#include <vtkUnstructuredGrid.h>

#include <algorithm>

VClassedLayer::VClassedLayer(XObjectItem* owner, ZObjectData* data)
    : VObject(data)
{
    m_OwnerItem = owner;
}

VClassedLayer::~VClassedLayer()
{
    if (m_LookupTable)
        m_LookupTable->Delete();
}

bool VClassedLayer::Build()
{
    return Rebuild(false, true);
}

bool VClassedLayer::Rebuild(bool render, bool unused)
{
    Q_UNUSED(unused);
    // All four prop collections are emptied before the visibility test, so a layer that stops
    // showing leaves none of its earlier actors behind.
    for (vtkPropCollection* props : { m_MainProps, m_SecondProps, m_OverlayProps, m_FourthProps })
        props->RemoveAllItems();
    if (!showsInView()) {
        XUtility::releasePick(this, render);
        return true;
    }
    // The flag from setWaitCursor is handed back to restoreCursor, so the cursor returns to the
    // state it had before the redraw.
    bool cursor = XUtility::setWaitCursor();
    drawLayer();
    if (g_AppData && g_AppData->m_Canvas && g_AppData->m_Canvas->m_Logo)
        g_AppData->m_Canvas->m_Logo->updateTimePeriodCaption(render);
    XUtility::clearHighlight(render);
    XUtility::restoreCursor(cursor);
    return true;
}

void VClassedLayer::buildClassLookupTable(const ClassificationParameters* classes)
{
    // The previous table is owned and is deleted before a new one is made; the destructor deletes
    // the last one.
    if (m_LookupTable)
        m_LookupTable->Delete();
    m_LookupTable = vtkLookupTable::New();
    // Without classes n is 0 and the table gets no entries.
    const int n = classes ? classes->m_ClassColors.size() : 0;
    m_LookupTable->SetNumberOfTableValues(n);
    if (classes) {
        int i = 0;
        // Entry i takes the colour of the i-th class in the container's iteration order, so scalar
        // k on a cell picks class k.
        for (auto it = classes->m_ClassColors.constBegin(); it != classes->m_ClassColors.constEnd(); ++it, ++i)
            m_LookupTable->SetTableValue(i, it.value().redF(), it.value().greenF(), it.value().blueF(), 1.0);
    }
    // The range 0..n-1 maps scalar k to entry k; for example 5 classes give 0..4. The max keeps
    // the range at 0..0 when there are no classes.
    m_LookupTable->SetTableRange(0.0, std::max(0, n - 1));
    m_LookupTable->Build();
}

bool VClassedLayer::eventMapPoint(double& x, double& y)
{
    if (!g_AppData || !g_AppData->m_Interactor || !g_AppData->m_Renderer)
        return false;
    const int* position = g_AppData->m_Interactor->GetEventPosition();
    double world[4] = {};
    // The display point is taken at depth 1.0. Only the world x and y are kept as the map point.
    vtkInteractorObserver::ComputeDisplayToWorld(g_AppData->m_Renderer, position[0], position[1], 1.0, world);
    x = world[0];
    y = world[1];
    return true;
}

void VClassedLayer::outlineCorners(const QList<ZPoint2D>& corners, double z, bool render)
{
    // With fewer than four corners, or without application data, nothing is drawn and no highlight
    // actor is set.
    if (corners.size() < 4 || !g_AppData)
        return;
    auto points = vtkSmartPointer<vtkPoints>::New();
    points->SetDataTypeToDouble();
    auto polyLine = vtkSmartPointer<vtkPolyLine>::New();
    // Five ids over four points: the first corner's id comes again at the end, which closes the
    // outline. InsertNextPoint returns the new point's id.
    for (int i : { 0, 1, 2, 3, 0 })
        polyLine->GetPointIds()->InsertNextId(points->InsertNextPoint(corners.at(i).x, corners.at(i).y, z));
    auto outline = vtkSmartPointer<vtkUnstructuredGrid>::New();
    outline->SetPoints(points);
    outline->InsertNextCell(polyLine->GetCellType(), polyLine->GetPointIds());
    // The geometry filter turns the one-cell unstructured grid into the poly data that createActor
    // takes.
    auto geometry = vtkSmartPointer<vtkGeometryFilter>::New();
    geometry->SetInputData(outline);
    geometry->Update();
    vtkActor* actor =
        createActor(geometry->GetOutput(), 100.0, 3.0, 0xFFFF, false, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0, nullptr);
    // When no actor is made, the highlight actor and the props are left unchanged.
    if (!actor)
        return;
    g_AppData->m_HighlightActor1 = actor;
    addProp(actor, g_AppData->m_Renderer, render);
}
