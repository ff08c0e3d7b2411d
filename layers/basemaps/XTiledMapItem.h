#pragma once

#include "framework/XObjectItem.h"

class AerialPhotoData;
class QDataStream;
class VTiledMap;
class ZTiledMapData;

// The tree item of one aerial-photo layer (type 101) in the "Aerial Photos"
// folder. It owns the layer's tile store and tiled visual, receives the
// download threads' tile events, shows and hides the tiles as it is checked,
// zooms to the mosaic and shows the two dock tables: what the mosaic is
// (XTiledMapPropertyTable) and its name and layer (XTiledMapSettingTable).
class XTiledMapItem : public XObjectItem
{
    Q_OBJECT
public:
    static constexpr int TypeId = 101;

    // A mosaic of the project's list added now.
    XTiledMapItem(XItem* folder, AerialPhotoData* record);
    // A mosaic restored from a project stream positioned after its type key.
    // One whose UID the project's list no longer holds stays without data,
    // and the folder drops it.
    XTiledMapItem(XItem* folder, QDataStream& in, const QString& text);
    // Frees store and visual (deferred) and the project's records of them.
    ~XTiledMapItem() override;

    // Tile events of the download threads; other events go to the base.
    bool event(QEvent* event) override;
    void setVisible(bool checked) override;
    void Show(bool render) override;
    void Hide(bool render) override;
    int type() const override;
    // No tile still owed to this layer: the count is cleared and the tile
    // events not yet delivered are discarded.
    void aboutToRemove() override;
    void contextMenu() override;
    void OnClicked() override;
    void Redraw(bool render) override;

    QString UID;
    XItem* Folder;
    ZTiledMapData* Data = nullptr;   // also m_Data
    VTiledMap* Visual = nullptr;     // also m_Visual

public slots:
    // Flies the camera over the mosaic.
    void ZoomToAerialPhoto();

private:
    // A visual on the store, built off the map; true when Build succeeded.
    bool buildVisual(bool stepProgress = true);
    void createTables();
};
