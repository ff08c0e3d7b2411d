#pragma once

#include "layers/grids/XClassedLayerItem.h"

class QMenu;
class ZDataMap;

// What the items of the "Scatter Maps" folders (the project's data maps and the Water Quality
// Portal's) share beyond the classed layers: a site layer of classed symbols whose data object is
// a ZDataMap. Hiding, a click in the tree, the tree menu, the record pick, the tables of a built
// map and the release on destruction work alike for both.
class XDataMapItem : public XClassedLayerItem
{
    Q_OBJECT
public:
    XDataMapItem(XItem* folder, const QString& text);

    void setVisible(bool shown) override;
    void Hide(bool render) override;
    void removeFromMap(bool render) override;
    void OnClicked() override;
    // "Show All Items", "Hide All Items", the exports, "Zoom to", "Remove Item" and the moves.
    void contextMenu() override;

    // The data object (m_Data) with its section flags.
    ZDataMap* mapData() const;

public slots:
    // The records as tab-separated text, through a save file.
    virtual void ExportData();
    virtual void ExportToShapefile() = 0;
    virtual void ZoomToAllDMs() = 0;

protected:
    // The tree menu's entries that only the project's maps have: the attribute table, and "Zoom
    // to" only while the map is shown. A portal map has neither.
    virtual void addAttributeTableEntry(QMenu* menu, bool shown);
    virtual bool zoomNeedsShownMap() const;
    // The property table shows the record at the picked position.
    void showPickedFeature(const QString& featureId) override;
    // The family's destructor: the setting table stops reacting, the pick, tables and attribute
    // table are released, the visual leaves the map and is deleted, then the data object.
    void releaseMap();
    // The item shows the data object: m_Data and the object's item set.
    void adoptMap(ZDataMap* data);
    // The dock tables of a built map, its legend rows and the stored expansion.
    void showBuiltMap();
    // The family's setting and property tables, made for the two docks.
    virtual void createTables(QWidget* settingDock, QWidget* propertyDock) = 0;
};
