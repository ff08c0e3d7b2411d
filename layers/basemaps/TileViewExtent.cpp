// The view extent the tile layers read.
#include "layers/basemaps/TileViewExtent.h"

#include "app/GAppData.h"

TileViewExtent TileViewExtent::current()
{
    TileViewExtent view;
    if (g_AppData)
        g_AppData->GetViewExtent(&view.xmin, &view.ymin, &view.xmax, &view.ymax, true);
    return view;
}
