#pragma once

#include "framework/XObjectItem.h"

#include <QString>

class QDataStream;
class VNWIS;
class XFolder;
class ZNWISData;

// What the two NWIS layer items share (the well and the station collection
// differ only in their words, pictures and data object): making the layer
// from an accepted site search or from a project stream, its visual,
// setting and property tables and legend row, showing and hiding it,
// activation and picks, the tree menu, zooming to all or the selected
// sites, "Modify..." (the site search again on the layer), the attribute
// table and the tab-separated and shapefile exports (XNWISItemMenus.cpp,
// XNWISItemExports.cpp).
class XNWISItem : public XObjectItem
{
    Q_OBJECT
public:
    ~XNWISItem() override;

    void setVisible(bool visible) override;
    void Show(bool render) override;
    void Hide(bool render) override;
    int type() const override;
    void contextMenu() override;
    void OnClicked() override;
    void removeFromMap(bool render) override;
    // One legend row, "Wells" or "Stations", checked from the class's flag
    // without side effects, then live.
    void legendPixmap() override;

    // "Well" and "Wells" or "Station" and "Stations", by the data object's kind.
    QString siteWord(bool plural) const;
    // The picture of the layer's sites and its legend row.
    QString symbolPicture() const;

    XFolder* m_Folder;                  // the folder that holds the item
    ZNWISData* m_NWISData = nullptr;    // owned; the same object as m_Data
    VNWIS* m_NWISVisual = nullptr;      // owned; the same object as m_Visual
    QString m_MenuSiteID;               // the site the last map-feature menu or key addressed
    QString m_PickedSiteID;             // the site last picked on this layer; empty when none

    using XObjectItem::FeaturePicked;

signals:
    void FeaturePickedSignal(QString siteid, int CallerID);

public slots:
    void showAllItems();
    void hideAllItems();
    // The sites as tab-separated text (the data object's export).
    void ExportData();
    // Flies to all sites (the selected displayed ones); nothing without any.
    void ZoomToAllLocations();
    void ZoomToSelectedLocations();
    // Every site of the layer as a point of a shapefile the user names.
    void ExportToShapefile();
    // The site search again on this layer; the sites left out of its list
    // leave the map.
    void Modify();
    // A site of this layer was picked on the map or in a table: the
    // property table shows it, the layer is redrawn (fanning the crowd
    // around it) and the pick is announced. An empty id only activates.
    void FeaturePicked(const QString& siteID, int CallerID) override;
    void OpenAttributeTableSlot();

protected:
    // A new layer from an accepted site search on data (the item owns it):
    // named baseName #n, built, checked and expanded; without sites the user
    // is warned and the empty layer stays.
    XNWISItem(XFolder* folder, ZNWISData* data, const QString& baseName);
    // A stored layer: data (a fresh object of the item's kind, owned) reads
    // itself from the stream; a damaged stream leaves the item unbuilt.
    XNWISItem(XFolder* folder, ZNWISData* data, QDataStream& in, const QString& name);

private:
    void link(ZNWISData* data);
    // The visual and its first build; the node's text from the layer's name.
    bool buildVisual();
    void createTables();
    void setAllRowsChecked(bool checked);
    // Flies to the display positions of the sites that pass the condition.
    template <typename Condition>
    void zoomToSites(Condition condition);
};
