#pragma once

class ZTiledMapData;

// One aerial tile to download: made by the tiled visual, freed by the
// download thread that handles it.
struct TileRequest
{
    int m_TileNumber = 0;               // global tile number of the mosaic
    int m_Level = 0;                    // resolution level
    ZTiledMapData* m_Owner = nullptr;   // the layer's tile store
};
