#pragma once

#include "framework/VObject.h"

class ZViewData;
class vtkTexture;

// Draws a saved view: its outline, one closed line per part, and a
// textured marker on every vertex (smaller on midpoints), one pickable
// cell per vertex in vertex order, so a picked cell id is the vertex index.
// The map tools drag the markers to reshape the view.
class VView : public VObject
{
public:
    explicit VView(ZViewData* data);
    ~VView() override;

    // Builds outline and markers into the main collection; always true.
    bool Build() override;
    // Empties the collections and builds; with render, renders the map.
    bool Rebuild(bool render, bool) override;
    // The picked marker's vertex index as decimal text.
    QString pickedFeatureId(vtkProp* prop, vtkIdType cellId) override;
    QString className() override;
    bool moveVertex(int vertex, double* position) override;
    bool commitVertexMove(int vertex, double* position) override;

    // Height at which views are drawn.
    static constexpr double Height = -3995.0;

private:
    // Takes the main props off the map, runs the data operation, builds
    // again and puts them back, and renders.
    template <typename Operation>
    void rebuildAround(Operation operation);
    void emptyCollections();

    ZViewData* m_View;
    vtkTexture* m_Texture;
};
