// The property table of an aerial-photo layer: the mosaic's description
// under a collapsible "Map Information" section.
#include "layers/basemaps/XTiledMapPropertyTable.h"

#include "layers/basemaps/XTiledMapItem.h"
#include "layers/basemaps/ZTiledMapData.h"
#include "service/AerialPhotoData.h"

XTiledMapPropertyTable::XTiledMapPropertyTable(XTiledMapItem* item, QWidget* dock)
    : BaseMapPropertyTable(item, tr("Map Information"), true,
          { { tr("Description"), item->Data->Photo->Description } }, dock)
    , m_Owner(item)
{
}
