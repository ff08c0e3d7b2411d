#pragma once

#include "framework/XSiteItem.h"

#include <QString>

#include <functional>

class QDataStream;
class QPixmap;
class VEnvSite;
class XEnvSiteSymbolCheckListItem;
class ZEnvSiteData;

// What the three environmental-site layer items share: making a layer from
// the area dialog's data object (download, visual, tables, legend rows) or
// from a project stream, showing and hiding it, activation and picks, its
// context menu, zooming to its sites and its attribute table. Each family
// gives its visual, tables, legend rows and texts.
class XEnvSiteItem : public XSiteItem
{
    Q_OBJECT
public:
    ~XEnvSiteItem() override;

    void setVisible(bool visible) override;
    void Show(bool render) override;
    void Hide(bool render) override;
    void removeFromMap(bool render) override;
    void OnClicked() override;
    void contextMenu() override;

    XItem* m_Folder;                        // the folder that made the item
    ZEnvSiteData* m_SiteData = nullptr;     // owned; the same object as m_Data
    VEnvSite* m_SiteVisual = nullptr;       // owned; the same object as m_Visual
    QString m_CurrentFeatureId;             // the record last picked on this layer

    using XObjectItem::FeaturePicked;

public slots:
    // Shows the record in the property table and makes it the pick; the
    // caller's id is not used.
    void FeaturePicked(const QString& recordNumber, int callerId) override;
    void ZoomToAllLocations();
    // Every class shown (hidden), redrawing once; hiding releases this
    // layer's pick first.
    void showAllItems();
    void hideAllItems();
    void ExportData();
    virtual void ExportToShapefile() = 0;
    void OpenAttributeTableSlot();

protected:
    XEnvSiteItem(XItem* folder, const QString& text);

    // A new layer: names it name #n, downloads its sites with the wait
    // cursor and builds it; without sites it stays unbuilt after the
    // family's warning.
    void createLayer(ZEnvSiteData* data, const QString& name);
    // A stored layer, read from the stream and downloaded again without a
    // progress bar; unbuilt when the stream is damaged or nothing came. A
    // layer whose sites could not be fetched stays, without sites, so that
    // its area and settings are saved again; the user is told.
    void restoreLayer(ZEnvSiteData* data, QDataStream& in);

    virtual VEnvSite* createVisual() = 0;
    virtual void createTables() = 0;
    virtual int siteCount() const = 0;
    virtual QString noSitesText() const;
    virtual QString attributeTableTitle() const = 0;
    virtual QString attributeTableUsage() const = 0;
    // Whether the data object downloads its sites while reading its block.
    virtual bool readFetches() const;
    // Whether a click on the layer that holds the pick still makes it the
    // tree's current node.
    virtual bool currentWhenAlreadyPicked() const;
    // Whether "Open Attribute Table" needs the layer on the map.
    virtual bool attributeTableNeedsMap() const;
    virtual QString shapefileEntryText() const;
    virtual QString exportEntryText() const;
    virtual QString zoomEntryText() const;

    // Makes the legend rows afresh with the tree's item handling paused:
    // fill adds them through addLegendRow.
    void fillLegendRows(const std::function<void()>& fill);
    // The row's picture, its check box from the class's flag, then live.
    void addLegendRow(XEnvSiteSymbolCheckListItem* row, const QPixmap& picture);

private:
    // The visual and its first build, after the download unless the data
    // object fetched already; false when either failed. With keepUnfetched
    // a download that could not reach the sites still builds.
    bool buildVisual(bool keepUnfetched = false, bool fetched = false);
    void setAllRowsChecked(bool checked);
};
