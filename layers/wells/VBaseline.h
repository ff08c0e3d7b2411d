#pragma once

#include "framework/VObject.h"

class CrossSectionBaseline;
class XStationItem;
class ZStationData;
class vtkLookupTable;

// The cross-section baselines of one well collection on the map: each
// visible baseline a polyline in its own colour and, when the collection
// shows them, a textured square on every vertex. The squares are numbered
// across the visible baselines in list order (the global vertex number), so
// a picked cell is a vertex the map tools can drag: a corner dropped near a
// selected well attaches to it, a dropped handle becomes a corner.
class VBaseline : public VObject
{
public:
    static constexpr double LineDepth = -3995.0;
    static constexpr double MarkerDepth = -3795.0;
    static constexpr double MarkerHalfPixels = 10.0;

    VBaseline(XStationItem* item, ZStationData* data);
    ~VBaseline() override;

    bool Build() override;
    bool Rebuild(bool render, bool unused) override;
    // The id of the visible baseline whose vertex the marker cell is.
    QString pickedFeatureId(vtkProp* prop, vtkIdType cellId) override;
    QString className() override;
    // While dragged: a corner moves with its two handles kept midway; a
    // handle moves alone. Always true.
    bool moveVertex(int vertex, double* position) override;
    // At the release: snaps onto a selected well within the marker's half
    // side; true when a handle was dropped and became a corner.
    bool commitVertexMove(int vertex, double* position) override;

    // The half side of a corner marker in map units (10 pixels at the line
    // depth, at least 5 units).
    double markerHalfSide() const;
    // The visible baseline holding the global vertex number and the local
    // index in it; null when no visible baseline holds it.
    CrossSectionBaseline* baselineOfVertex(int vertex, int* local) const;

    vtkLookupTable* m_LookupTable;
    vtkTexture* m_MarkerTexture;
    XStationItem* m_Item;

private:
    ZStationData* collection() const;
    void updateLookupTable();
    void buildLines(ZStationData* data);
    void buildMarkers(ZStationData* data, double h);
    // Takes the line and marker props off the main renderer and empties them.
    void takeOffMap();
    // Build, props back on the map, render.
    void putBackOnMap();
    // The handles on both sides of corner j move midway between j and the
    // corners beyond them (each only where that corner exists).
    static void centreHandlesAround(CrossSectionBaseline* baseline, int j);
};
