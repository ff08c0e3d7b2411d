#pragma once

#include <QString>

#include <vtkType.h>

class XObjectItem;
class ZObjectData;
class vtkActor;
class vtkPolyData;
class vtkPolyDataMapper;
class vtkProp;
class vtkPropCollection;
class vtkRenderer;
class vtkScalarsToColors;
class vtkTexture;
class vtkUnstructuredGrid;

// Base of every map visual: the part of a layer that turns its data object
// into VTK props. It keeps the props in four collections, adds and removes
// them to and from a renderer, registers the pickable ones in the canvas's
// pick registry so that a pick finds this visual, and makes actors with the
// program's standard settings.
//
// Operations with a render argument, when it is true, reset the camera
// clipping range of the renderer they worked on and render the window once
// at their end; bulk callers pass false and render once themselves.
class VObject
{
public:
    explicit VObject(ZObjectData* owner);
    virtual ~VObject();
    VObject(const VObject&) = delete;
    VObject& operator=(const VObject&) = delete;

    // Builds the actors; families override, the base builds nothing.
    virtual bool Build();
    // Clears and rebuilds the actors; true when something was built. The
    // meaning of the first argument belongs to the family.
    virtual bool Rebuild(bool option, bool render);

    // Adds one prop (all four collections; one collection) to the renderer
    // and, while the owner is pickable, registers it in the pick registry.
    virtual void addProp(vtkProp* prop, vtkRenderer* renderer, bool render);
    virtual void addToRenderer(vtkRenderer* renderer, bool render);
    virtual void addProps(vtkPropCollection* props, vtkRenderer* renderer, bool render);
    // Removes from the renderer, and every registry entry of the prop with it.
    virtual void removeProp(vtkProp* prop, vtkRenderer* renderer, bool render);
    virtual void removeFromRenderer(vtkRenderer* renderer, bool render);
    virtual void removeProps(vtkPropCollection* props, vtkRenderer* renderer, bool render);

    // Opacity (0 to 1) of the actors of all four collections (of one). 1.0
    // or more is held at 0.99, a negative value at 0.
    virtual void setOpacity(vtkRenderer* renderer, double opacity, bool render);
    virtual void setPropsOpacity(vtkRenderer* renderer, vtkPropCollection* props, double opacity, bool render);

    // Actor factories: an actor on a new poly-data mapper of the data, added
    // to the collection. With returnMapper the caller takes the mapper's
    // reference; otherwise null is returned.
    // A grey scalar ramp from dark (scalar 0) to white (scalar 1).
    virtual vtkPolyDataMapper* addScalarActor(vtkPolyData* data, vtkPropCollection* into, double opacityPercent,
        double lineWidth, double r, double g, double b, double x, double y, double z, vtkTexture* texture,
        bool pickable, bool wireframe, bool returnMapper);
    // Point scalars through the lookup table, when one is given; a
    // level-of-detail actor and wireframe as the owner's flags say.
    virtual void addPolyDataActor(vtkPolyData* data, vtkPropCollection* into, vtkScalarsToColors* lookupTable,
        double opacityPercent, double lineWidth, double x, double y, double z, vtkTexture* texture, bool pickable);
    // As addPolyDataActor with a scalar range: the table's own range when
    // both limits are 0 and a table is given. Never registered for picking.
    virtual vtkPolyDataMapper* addRangedPolyDataActor(vtkPolyData* data, vtkPropCollection* into,
        vtkScalarsToColors* lookupTable, double opacityPercent, double lineWidth, float rangeMin, float rangeMax,
        double x, double y, double z, vtkTexture* texture, bool pickable, bool returnMapper);

    // The id of the feature under a pick of the prop's cell; the base has
    // no features and answers an empty text.
    virtual QString pickedFeatureId(vtkProp* prop, vtkIdType cellId);
    // Families remove and re-add their main props and render.
    virtual void refreshActors();
    // What point layers do for refreshActors: the main props leave the main
    // renderer and come back, and the map renders.
    void refreshPointLayerActors();
    // Families empty the overlay collection and redraw it (drawOverlay).
    virtual void refreshOverlay();
    // Families show the feature in their item's property table.
    virtual void showFeatureProperties(const QString& featureId);
    // Draws the selection mark of one feature; its props go into the
    // canvas's highlight collection. The base has no features to mark.
    virtual void highlightFeature(const QString& featureId, bool render);
    // A probe pick of the feature (the mouse rests on it); true when the
    // visual showed something.
    virtual bool onFeaturePicked(const QString& featureId);
    // The current view extent (clamped to the Mercator limits) widened by a
    // tenth of its width and height on every side, so features just outside
    // the window are built too. Answers what GAppData::GetViewExtent answers.
    bool getExtent(double& xmin, double& xmax, double& ymin, double& ymax);
    // The name by which the map tools recognise a visual.
    virtual QString className();
    // Dragging one vertex of an editable visual: moved while dragged,
    // stored at the release (true when a vertex was inserted there).
    virtual bool moveVertex(int vertex, double* position);
    virtual bool commitVertexMove(int vertex, double* position);
    virtual void drawOverlay();
    // Appends one polygon cell over the point ids firstId .. firstId + count - 1.
    virtual void insertPolygonCell(vtkUnstructuredGrid* grid, int count, int firstId);

    // A new plain actor (the caller owns it) on the data; null for no data.
    // Callers pass 65535 as stipple pattern, a solid line.
    static vtkActor* createActor(vtkPolyData* data, double opacityPercent, double lineWidth, int stipplePattern,
        bool pickable, double r, double g, double b, double x, double y, double z, vtkTexture* texture);
    // Fades the actors of the collection to full (to zero) opacity in the
    // given number of steps spread over the time, rendering every step.
    // Events keep flowing between steps. One step at once where the
    // configuration switches animations off (AnimationSettings).
    static void fadeIn(vtkPropCollection* props, double seconds, int steps);
    static void fadeOut(vtkPropCollection* props, double seconds, int steps);

    ZObjectData* m_Owner;               // the data object shown
    XObjectItem* m_OwnerItem = nullptr; // the layer's tree item; set by the family
    vtkPropCollection* m_MainProps;     // the layer's main actors
    vtkPropCollection* m_SecondProps;
    vtkPropCollection* m_OverlayProps;  // redrawn by refreshOverlay
    vtkPropCollection* m_FourthProps;

private:
    void registerPick(vtkProp* prop);
};
