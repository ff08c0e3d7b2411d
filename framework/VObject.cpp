/*
 * Gives every map visual its shared handling of VTK props: four prop collections created with the
 * visual and released with it, steps that add props to a renderer and register them with the
 * current map surface's pick registry (or remove and unregister them), opacity setting and timed
 * fades, and factories that build mapper and actor pairs with the program's standard settings.
 * Collection-wide operations walk the collections with per-prop steps told not to render, then,
 * when asked, reset the clipping range and render the window once at the end. Most virtual hooks
 * here are defaults for families to override: they do nothing or answer a fixed value.
 */
#include "framework/VObject.h"

#include "app/AnimationSettings.h"
#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/MapSurface.h"
#include "framework/ZObjectData.h"

#include <vtkActor.h>
#include <vtkColorTransferFunction.h>
#include <vtkIdList.h>
#include <vtkLODActor.h>
#include <vtkOpenGLPolyDataMapper.h>
#include <vtkPolyData.h>
#include <vtkPolygon.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkScalarsToColors.h>
#include <vtkTexture.h>
#include <vtkUnstructuredGrid.h>

#include <algorithm>

namespace {
// Opacity 1 or more is held just below 1, so that every layer is drawn in
// the renderer's translucent pass; below 0 is 0.
double clampOpacity(double opacity)
{
    if (opacity >= 1.0)
        return 0.99;
    return opacity < 0.0 ? 0.0 : opacity;
}

// Nothing at all happens when render is false; with it, the clipping range is reset only when
// there is a renderer, and the window renders only when the global app data and its window exist.
void renderStep(vtkRenderer* renderer, bool render)
{
    if (!render)
        return;
    if (renderer)
        renderer->ResetCameraClippingRange();
    if (g_AppData && g_AppData->m_RenderWindow)
        g_AppData->m_RenderWindow->Render();
}

// Goes through whichever map surface is current; without one, nothing happens.
void unregisterPick(vtkProp* prop)
{
    if (MapSurface* map = MapSurface::current())
        map->unregisterPickable(prop);
}

// The iterator is local, so the traversal does not use the collection's own traversal state; the
// walk stops at the first null the collection returns.
template <typename Visit>
void forEachProp(vtkPropCollection* props, Visit visit)
{
    vtkCollectionSimpleIterator it;
    props->InitTraversal(it);
    while (vtkProp* prop = props->GetNextProp(it))
        visit(prop);
}

// A visual's step on one prop or on one collection, given a renderer and whether to render after it.
using PropStep = void (VObject::*)(vtkProp*, vtkRenderer*, bool);
using CollectionStep = void (VObject::*)(vtkPropCollection*, vtkRenderer*, bool);

// The step on each prop of the collection, rendering once after the last when asked; nothing at all
// without a collection.
void stepEachProp(VObject& visual, PropStep step, vtkPropCollection* props, vtkRenderer* renderer, bool render)
{
    if (!props)
        return;
    // Each prop step is told not to render, so a collection of 50 props renders at most once,
    // after the loop.
    forEachProp(props, [&](vtkProp* prop) { (visual.*step)(prop, renderer, false); });
    renderStep(renderer, render);
}

// The step on each of the visual's four collections, rendering once after the last when asked.
void stepEachCollection(VObject& visual, CollectionStep step, vtkRenderer* renderer, bool render)
{
    // A null collection is passed on as it is; the collection steps return at once on it.
    for (vtkPropCollection* props :
         {visual.m_MainProps, visual.m_SecondProps, visual.m_OverlayProps, visual.m_FourthProps})
        (visual.*step)(props, renderer, false);
    renderStep(renderer, render);
}

// Turns a percentage into a fraction capped at 1: 40 gives 0.4, 150 gives 1.0. Unlike
// clampOpacity, this lets a factory-made actor start fully opaque.
double actorOpacity(double percent)
{
    return std::min(1.0, percent / 100.0);
}

void fade(vtkPropCollection* props, double seconds, int steps, bool in)
{
    if (!props || steps < 1)
        return;
    // With animations off, the loop runs once with no wait, so the actors jump straight to the end
    // opacity.
    if (!AnimationSettings::enabled()) {
        steps = 1;
        seconds = 0.0;
    }
    const double step = 1.0 / steps;
    for (int i = 0; i < steps; ++i) {
        // With 4 steps, a fade-in sets 0.25, 0.5, 0.75, 1.0 and a fade-out 0.75, 0.5, 0.25, 0.0;
        // the last step lands exactly on the end value, which clampOpacity does not touch here.
        const double opacity = in ? (i + 1) * step : 1.0 - (i + 1) * step;
        forEachProp(props, [opacity](vtkProp* prop) {
            if (vtkActor* actor = vtkActor::SafeDownCast(prop))
                actor->GetProperty()->SetOpacity(opacity);
        });
        if (g_AppData && g_AppData->m_RenderWindow)
            g_AppData->m_RenderWindow->Render();
        // Each step waits its share of the time, truncated to whole milliseconds: 2 seconds over 4
        // steps is 500 ms a step.
        XUtility::sleep(static_cast<qint64>(seconds * 1000.0 / steps));
    }
}
}

// The visual holds the creation reference of each collection and releases it in the destructor;
// the owner is only pointed to.
VObject::VObject(ZObjectData* owner)
    : m_Owner(owner)
    , m_MainProps(vtkPropCollection::New())
    , m_SecondProps(vtkPropCollection::New())
    , m_OverlayProps(vtkPropCollection::New())
    , m_FourthProps(vtkPropCollection::New())
{
}

VObject::~VObject()
{
    // The collection members are public, so a null one is skipped rather than released.
    for (vtkPropCollection* props : { m_MainProps, m_SecondProps, m_OverlayProps, m_FourthProps }) {
        if (props)
            props->Delete();
    }
}

bool VObject::Build()
{
    return true;
}

bool VObject::Rebuild(bool option, bool render)
{
    Q_UNUSED(option);
    Q_UNUSED(render);
    return true;
}

void VObject::registerPick(vtkProp* prop)
{
    if (MapSurface* map = MapSurface::current())
        map->registerPickable(prop, this);
}

// A null prop is ignored. It is registered for picking only while there is an owner whose pickable
// flag is set.
void VObject::addProp(vtkProp* prop, vtkRenderer* renderer, bool render)
{
    if (!prop)
        return;
    if (renderer)
        renderer->AddActor(prop);
    if (m_Owner && m_Owner->m_Pickable)
        registerPick(prop);
    renderStep(renderer, render);
}

void VObject::addProps(vtkPropCollection* props, vtkRenderer* renderer, bool render)
{
    stepEachProp(*this, &VObject::addProp, props, renderer, render);
}

void VObject::addToRenderer(vtkRenderer* renderer, bool render)
{
    stepEachCollection(*this, &VObject::addProps, renderer, render);
}

void VObject::removeProp(vtkProp* prop, vtkRenderer* renderer, bool render)
{
    if (!prop)
        return;
    if (renderer)
        renderer->RemoveActor(prop);
    // Unregistering happens whatever the owner's pickable flag says now, so a prop registered
    // earlier leaves the registry even after the flag is cleared.
    unregisterPick(prop);
    renderStep(renderer, render);
}

void VObject::removeProps(vtkPropCollection* props, vtkRenderer* renderer, bool render)
{
    stepEachProp(*this, &VObject::removeProp, props, renderer, render);
}

void VObject::removeFromRenderer(vtkRenderer* renderer, bool render)
{
    stepEachCollection(*this, &VObject::removeProps, renderer, render);
}

void VObject::setOpacity(vtkRenderer* renderer, double opacity, bool render)
{
    // Clamping twice gives the same result (0.99 stays 0.99), so setPropsOpacity can clamp again
    // without changing the value.
    const double clamped = clampOpacity(opacity);
    for (vtkPropCollection* props : { m_MainProps, m_SecondProps, m_OverlayProps, m_FourthProps })
        setPropsOpacity(renderer, props, clamped, false);
    renderStep(renderer, render);
}

void VObject::setPropsOpacity(vtkRenderer* renderer, vtkPropCollection* props, double opacity, bool render)
{
    if (!props)
        return;
    const double clamped = clampOpacity(opacity);
    // Only props that are actors take the opacity; any other kind of prop in the collection is
    // skipped.
    forEachProp(props, [clamped](vtkProp* prop) {
        if (vtkActor* actor = vtkActor::SafeDownCast(prop))
            actor->GetProperty()->SetOpacity(clamped);
    });
    renderStep(renderer, render);
}

vtkActor* VObject::createActor(vtkPolyData* data, double opacityPercent, double lineWidth, int stipplePattern,
    bool pickable, double r, double g, double b, double x, double y, double z, vtkTexture* texture)
{
    if (!data)
        return nullptr;
    // The actor takes its own reference to the mapper, so the creation reference is released right
    // after SetMapper; the caller gets the actor with its one creation reference, not added to any
    // collection and not registered for picking.
    vtkOpenGLPolyDataMapper* mapper = vtkOpenGLPolyDataMapper::New();
    mapper->SetInputData(data);
    vtkActor* actor = vtkActor::New();
    actor->SetMapper(mapper);
    mapper->Delete();
    vtkProperty* property = actor->GetProperty();
    property->SetOpacity(actorOpacity(opacityPercent));
    property->SetInterpolationToPhong();
    property->SetColor(r, g, b);
    property->SetLineStipplePattern(stipplePattern);
    actor->SetPosition(x, y, z);
    actor->SetPickable(pickable);
    // A width of 0 or less keeps the property's default line width.
    if (lineWidth > 0)
        property->SetLineWidth(static_cast<float>(lineWidth));
    if (texture)
        actor->SetTexture(texture);
    return actor;
}

vtkPolyDataMapper* VObject::addScalarActor(vtkPolyData* data, vtkPropCollection* into, double opacityPercent,
    double lineWidth, double r, double g, double b, double x, double y, double z, vtkTexture* texture,
    bool pickable, bool wireframe, bool returnMapper)
{
    if (!data)
        return nullptr;
    // Saturation 0 makes the hue irrelevant, so the ramp is grey, running from value 0.2 at scalar
    // 0 to white at scalar 1; the mapper holds the ramp, so its creation reference is released.
    vtkColorTransferFunction* ramp = vtkColorTransferFunction::New();
    ramp->AddHSVPoint(0.0, 120.0 / 360.0, 0.0, 0.2);
    ramp->AddHSVPoint(1.0, 120.0 / 360.0, 0.0, 1.0);
    vtkOpenGLPolyDataMapper* mapper = vtkOpenGLPolyDataMapper::New();
    mapper->SetInputData(data);
    mapper->SetLookupTable(ramp);
    ramp->Delete();
    mapper->SetColorModeToMapScalars();
    mapper->ReleaseDataFlagOn();

    vtkActor* actor = vtkActor::New();
    actor->SetMapper(mapper);
    vtkProperty* property = actor->GetProperty();
    property->SetOpacity(actorOpacity(opacityPercent));
    property->SetInterpolationToPhong();
    property->SetColor(r, g, b);
    actor->SetPosition(x, y, z);
    actor->SetPickable(pickable);
    if (lineWidth > 0)
        property->SetLineWidth(static_cast<float>(lineWidth));
    if (wireframe)
        property->SetRepresentationToWireframe();
    else
        property->SetRepresentationToSurface();
    if (texture)
        actor->SetTexture(texture);
    if (into)
        into->AddItem(actor);
    if (pickable)
        registerPick(actor);
    // The factory's own reference to the actor is dropped; from here on the actor lives through
    // the references others hold, such as the collection's.
    actor->Delete();

    // With returnMapper, the caller receives the mapper's creation reference and must release it;
    // otherwise it is released here, and the actor keeps the mapper alive.
    if (returnMapper)
        return mapper;
    mapper->Delete();
    return nullptr;
}

namespace {
// The shared part of the two poly-data factories: mapper and actor with the
// owner's level-of-detail and wireframe choice, the actor added to the
// collection.
vtkOpenGLPolyDataMapper* makePolyDataActor(ZObjectData* owner, vtkPolyData* data, vtkPropCollection* into,
    vtkScalarsToColors* lookupTable, double opacityPercent, double lineWidth, double x, double y, double z,
    vtkTexture* texture, bool pickable, vtkActor** made)
{
    // Neither object is released here: the mapper is returned and the actor written to made, each
    // with its creation reference, which the caller must release.
    vtkOpenGLPolyDataMapper* mapper = vtkOpenGLPolyDataMapper::New();
    mapper->SetInputData(data);
    mapper->SetScalarModeToUsePointData();
    mapper->ReleaseDataFlagOn();
    if (lookupTable)
        mapper->SetLookupTable(lookupTable);

    // A level-of-detail actor only when there is an owner and its flag asks for one; without an
    // owner, a plain actor in surface representation.
    vtkActor* actor = owner && owner->m_UseLOD ? vtkLODActor::New() : vtkActor::New();
    actor->SetMapper(mapper);
    vtkProperty* property = actor->GetProperty();
    property->SetOpacity(actorOpacity(opacityPercent));
    property->SetInterpolationToPhong();
    actor->SetPosition(x, y, z);
    actor->SetPickable(pickable);
    if (lineWidth > 0)
        property->SetLineWidth(static_cast<float>(lineWidth));
    if (owner && owner->m_Wireframe)
        property->SetRepresentationToWireframe();
    else
        property->SetRepresentationToSurface();
    if (texture)
        actor->SetTexture(texture);
    if (into)
        into->AddItem(actor);
    *made = actor;
    return mapper;
}
}

void VObject::addPolyDataActor(vtkPolyData* data, vtkPropCollection* into, vtkScalarsToColors* lookupTable,
    double opacityPercent, double lineWidth, double x, double y, double z, vtkTexture* texture, bool pickable)
{
    if (!data)
        return;
    vtkActor* actor = nullptr;
    vtkOpenGLPolyDataMapper* mapper = makePolyDataActor(
        m_Owner, data, into, lookupTable, opacityPercent, lineWidth, x, y, z, texture, pickable, &actor);
    // Registration comes before the actor's reference is released, while this function still holds
    // the actor.
    if (pickable)
        registerPick(actor);
    actor->Delete();
    mapper->Delete();
}

vtkPolyDataMapper* VObject::addRangedPolyDataActor(vtkPolyData* data, vtkPropCollection* into,
    vtkScalarsToColors* lookupTable, double opacityPercent, double lineWidth, float rangeMin, float rangeMax,
    double x, double y, double z, vtkTexture* texture, bool pickable, bool returnMapper)
{
    if (!data)
        return nullptr;
    vtkActor* actor = nullptr;
    vtkOpenGLPolyDataMapper* mapper = makePolyDataActor(
        m_Owner, data, into, lookupTable, opacityPercent, lineWidth, x, y, z, texture, pickable, &actor);
    // Limits of 0 and 0 with a table take the table's own range; 0 and 0 without a table give the
    // range 0 to 0. The actor keeps the pickable flag but is never registered.
    if (rangeMin == 0.0f && rangeMax == 0.0f && lookupTable)
        mapper->SetScalarRange(lookupTable->GetRange());
    else
        mapper->SetScalarRange(rangeMin, rangeMax);
    actor->Delete();
    if (returnMapper)
        return mapper;
    mapper->Delete();
    return nullptr;
}

void VObject::fadeIn(vtkPropCollection* props, double seconds, int steps)
{
    fade(props, seconds, steps, true);
}

void VObject::fadeOut(vtkPropCollection* props, double seconds, int steps)
{
    fade(props, seconds, steps, false);
}

QString VObject::pickedFeatureId(vtkProp* prop, vtkIdType cellId)
{
    Q_UNUSED(prop);
    Q_UNUSED(cellId);
    return QString();
}

void VObject::refreshActors()
{
}

void VObject::refreshPointLayerActors()
{
    // Without the global main renderer, nothing is done.
    if (!g_AppData || !g_AppData->m_Renderer)
        return;
    // Removing and re-adding also drops the main props' registry entries and registers them again
    // while the owner is pickable; a single render follows, with no clipping-range reset.
    removeProps(m_MainProps, g_AppData->m_Renderer, false);
    addProps(m_MainProps, g_AppData->m_Renderer, false);
    if (g_AppData->m_RenderWindow)
        g_AppData->m_RenderWindow->Render();
}

void VObject::refreshOverlay()
{
}

void VObject::showFeatureProperties(const QString& featureId)
{
    Q_UNUSED(featureId);
}

void VObject::highlightFeature(const QString& featureId, bool render)
{
    Q_UNUSED(featureId);
    Q_UNUSED(render);
}

bool VObject::onFeaturePicked(const QString& featureId)
{
    Q_UNUSED(featureId);
    return false;
}

bool VObject::getExtent(double& xmin, double& xmax, double& ymin, double& ymax)
{
    // The margins are taken from the extent before it changes: x from 0 to 100 and y from 0 to 50
    // become x from -10 to 110 and y from -5 to 55.
    const bool inside = g_AppData->GetViewExtent(&xmin, &ymin, &xmax, &ymax, true);
    const double marginX = (xmax - xmin) / 10.0;
    const double marginY = (ymax - ymin) / 10.0;
    xmin -= marginX;
    xmax += marginX;
    ymin -= marginY;
    ymax += marginY;
    return inside;
}

QString VObject::className()
{
    return QStringLiteral("VObject");
}

bool VObject::moveVertex(int vertex, double* position)
{
    Q_UNUSED(vertex);
    Q_UNUSED(position);
    return true;
}

bool VObject::commitVertexMove(int vertex, double* position)
{
    Q_UNUSED(vertex);
    Q_UNUSED(position);
    return false;
}

void VObject::drawOverlay()
{
}

// A negative count gives an empty id list; a count of 3 from firstId 10 gives points 10, 11, 12.
// The polygon only supplies the cell type and id list and is released afterwards.
void VObject::insertPolygonCell(vtkUnstructuredGrid* grid, int count, int firstId)
{
    if (!grid)
        return;
    vtkPolygon* polygon = vtkPolygon::New();
    vtkIdList* ids = polygon->GetPointIds();
    ids->SetNumberOfIds(std::max(count, 0));
    for (int i = 0; i < count; ++i)
        ids->SetId(i, firstId + i);
    grid->InsertNextCell(polygon->GetCellType(), ids);
    polygon->Delete();
}
