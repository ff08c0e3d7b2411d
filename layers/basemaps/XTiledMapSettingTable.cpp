// The setting table of an aerial-photo layer: name and layer.
#include "layers/basemaps/XTiledMapSettingTable.h"

#include "app/GAppData.h"
#include "charts/XSliderControl.h"
#include "framework/XFolder.h"
#include "layers/basemaps/VTiledMap.h"
#include "layers/basemaps/XTiledMapItem.h"
#include "layers/basemaps/ZTiledMapData.h"
#include "service/AerialPhotoData.h"

XTiledMapSettingTable::XTiledMapSettingTable(XTiledMapItem* item, QWidget* dock)
    : XOverlaySettingTable(item, dock, RowCount)
    , m_Owner(item)
{
    // The name row shows the store's name, and the layer slider starts at the record's current
    // layer.
    const ZTiledMapData& data = *item->Data;
    setEditTriggers(QAbstractItemView::DoubleClicked);
    setWordWrap(false);
    addNameRow(NameRow, data.m_Name);
    setLabel(LayerRow, tr("Layer"));
    m_Layer = new XSliderControl(this, LayerRow, 1, 1000, 2000, data.Photo->Layer);
    setCellWidget(LayerRow, 1, m_Layer);
    resizeRowsToContents();
    finish();
}

void XTiledMapSettingTable::ValueChanged(int row, int column)
{
    ZTiledMapData* data = m_Owner->Data;
    VTiledMap* visual = m_Owner->Visual;
    // Edits are ignored until the table has finished initialising, outside column 1, and when the
    // item has no store or visual.
    if (!m_Initialised || column != 1 || !data || !visual)
        return;
    if (g_AppData)
        g_AppData->m_Modified = true;
    if (row == NameRow) {
        acceptName(row, column, data->m_Name);
        return;
    }
    if (row != LayerRow || !g_AppData)
        return;
    // The download threads finish first, so none writes a tile while the tiles are being removed.
    // The stop flag is then cleared so that the folder's redraw can load the mosaic again at the
    // new layer.
    g_AppData->WaitForTileThreads();
    g_AppData->m_Stop = false;
    data->Photo->Layer = int(m_Layer->value());
    visual->RemoveAllTiles();
    if (g_AppData->m_AerialPhotoFolder)
        g_AppData->m_AerialPhotoFolder->redrawItems();
}
