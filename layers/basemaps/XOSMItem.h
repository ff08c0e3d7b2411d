#pragma once

#include "framework/XObjectItem.h"

class OSMData;
class QDataStream;
class VOSM;
class ZOSM;

// The tree item of one web base map (type 100) in the "Base Maps" folder. It
// owns the map and its visual, shows and hides the tiles as it is checked,
// shown and hidden, offers its menu and shows the two dock tables of the
// map: what it is (XOSMPropertyTable) and how it is drawn (XOSMSettingTable).
class XOSMItem : public XObjectItem
{
    Q_OBJECT
public:
    static constexpr int TypeId = 100;
    // The one account that may store a map's tiles for offline use: the
    // demo user of the local data service.
    static constexpr int TileStoreUserID = 1;

    // A base map of the project's list (or a custom one) added now.
    XOSMItem(XItem* folder, const OSMData& record);
    // A base map restored from a project stream positioned after its type
    // key. A map whose id the project's list no longer holds stays without
    // data and unbuilt, and the folder drops it.
    XOSMItem(XItem* folder, QDataStream& in, const QString& text);
    // Releases map and visual and frees the project's record of this map.
    ~XOSMItem() override;

    void setVisible(bool checked) override;
    void Show(bool render) override;
    void Hide(bool render) override;
    int type() const override;
    void contextMenu() override;
    void OnClicked() override;
    void Redraw(bool render) override;

    QString m_UID;              // the map's server id; empty for a custom map
    XItem* m_Folder;
    ZOSM* m_Map = nullptr;          // also m_Data
    VOSM* m_MapVisual = nullptr;    // also m_Visual

public slots:
    void cacheTiles();

private:
    // The visual of the map, built while off the map, and the object name
    // and id.
    void buildVisual();
    void createTables();
};
