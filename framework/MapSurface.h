#pragma once

#include <vtkType.h>

class VObject;
class vtkProp;
class vtkPropCollection;

// What the layer tree and the visuals need of the map they draw on: a
// render, the pick registry, the collections of the picked feature's marks
// and of a probed feature's props, the cell of the last pick and the camera
// flight. The map widget implements it; the one the application state names
// as its map makes itself current() while it lives.
class MapSurface
{
public:
    virtual ~MapSurface();

    // The program's map; null while there is none.
    static MapSurface* current();

    // Renders the map window.
    virtual void render() = 0;
    // The pick registry: a pickable prop and the visual that owns it.
    virtual void registerPickable(vtkProp* prop, VObject* owner) = 0;
    virtual void unregisterPickable(vtkProp* prop) = 0;
    // The props marking the picked feature.
    virtual vtkPropCollection* highlightProps() = 0;
    // The temporary props of a probed feature (hover labels).
    virtual vtkPropCollection* probeProps() = 0;
    // The cell the last pick hit; -1 for none.
    virtual vtkIdType pickedCellId() const = 0;
    // The current parallel scale of the map's camera.
    virtual double parallelScale() const = 0;
    // Animated flight of the focal point to (x, y) and of the parallel scale
    // to scale, in steps spread over totalMs.
    virtual void flyTo(double x, double y, double scale, int steps, double totalMs) = 0;
    // The map's refresh after a camera move: layers redrawn for the new
    // view, base maps reloaded.
    virtual void updateAfterCameraMove() = 0;

protected:
    // The map widget that becomes the program's map, or null when it goes.
    static void setCurrent(MapSurface* surface);
};
