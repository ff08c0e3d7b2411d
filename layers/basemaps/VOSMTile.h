#pragma once

#include <vtkSmartPointer.h>

class OSMTile;
class vtkGeometryFilter;
class vtkOpenGLActor;

// One textured square of a web base map: the tile's extent, padded so that
// neighbouring squares leave no seam, at the depth of the map's layer, with
// the tile image as its texture.
class VOSMTile
{
public:
    // Takes the tile (owned).
    explicit VOSMTile(OSMTile* tile);
    virtual ~VOSMTile();
    VOSMTile(const VOSMTile&) = delete;
    VOSMTile& operator=(const VOSMTile&) = delete;

    // Rebuild(false, true).
    virtual bool Build();
    // The square's geometry, then its actor; the arguments are not used.
    virtual bool Rebuild(bool option, bool render);
    // Texture, texture coordinates, mapper and actor.
    virtual bool buildActor();

    vtkSmartPointer<vtkOpenGLActor> m_Actor;
    vtkSmartPointer<vtkGeometryFilter> m_Filter;
    OSMTile* m_Tile;
};
