// The application state's wait for its tile download pool, which the base-map
// family keeps.
#include "app/GAppData.h"

#include "layers/basemaps/TiledMapDownloadThread.h"

void GAppData::WaitForTileThreads()
{
    for (int i = 0; i < m_TileThreadCount; ++i) {
        if (m_TileThreads[i])
            m_TileThreads[i]->wait();
    }
}
