#pragma once

#include "framework/ZObjectData.h"

class ZTiledMapData;
class vtkImageData;

// One loaded tile of an aerial-photo mosaic: its global number, level and
// rectangle in the mosaic's coordinates, and its pixels. Tiles are never
// saved with a project.
class ZMapTile : public ZObjectData
{
public:
    // The rectangle of the tile at that level, from the owner's record, and
    // an empty image (only when owner and record exist).
    ZMapTile(ZTiledMapData* owner, int tileNumber, int level);
    ~ZMapTile() override;

    void write(QDataStream& out) override;
    void read(QDataStream& in) override;

    int TileNumber;
    double XMin = 0.0;
    double YMin = 0.0;
    double XMax = 0.0;
    double YMax = 0.0;
    int Level;
    ZTiledMapData* Owner;
    vtkImageData* Image = nullptr;   // owned
};
