#pragma once

#include "framework/VObject.h"

class ZMapTile;
class vtkGeometryFilter;

// One aerial tile on the map: a textured quad over the tile's rectangle at
// the depth of its level and layer, subdivided and reprojected into map
// coordinates unless the mosaic's system is in map coordinates already.
class VMapTile : public VObject
{
public:
    explicit VMapTile(ZMapTile* tile);
    ~VMapTile() override;

    // Rebuild(false, false).
    bool Build() override;
    // The quad's two triangles, then BuildActors; the arguments are not used.
    bool Rebuild(bool option, bool render) override;
    // Texture coordinates, texture, reprojection and the actor, into the
    // first prop collection.
    virtual bool BuildActors();

    vtkGeometryFilter* GeometryFilter;   // owned
    ZMapTile* Tile;
};
