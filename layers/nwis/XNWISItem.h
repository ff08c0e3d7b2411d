#pragma once

#include "framework/PublicSiteItem.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class NWISSite;
class QDataStream;
class VNWIS;
class XFolder;
class XNWISSeriesViewer;
class XNWISViewer;
class ZNWISData;

// What the two NWIS layer items share (the well and the station collection
// differ only in their words, pictures and data object): making the layer
// from an accepted site search or from a project stream, its visual,
// setting and property tables and legend row, showing and hiding it,
// activation and picks, the tree menu, zooming to all or the selected
// sites, "Modify..." (the site search again on the layer), the attribute
// table and the tab-separated and shapefile exports, the map menus, and the
// selection and removal of sites, which keep an open viewer in step
// (XNWISItemMenus.cpp, XNWISItemExports.cpp, XNWISItemSelection.cpp,
// XNWISItemRemoval.cpp).
class XNWISItem : public PublicSiteItem
{
    Q_OBJECT
public:
    ~XNWISItem() override;

    void setVisible(bool visible) override;
    int type() const override;
    void contextMenu() override;
    // One legend row, "Wells" or "Stations", checked from the class's flag
    // without side effects, then live.
    void legendPixmap() override;
    // The map menus: on an empty spot only while sites are displayed; on a
    // site (not blank) it becomes the site the single-site commands act on.
    void mapMenu() override;
    void mapFeatureMenu(const QString& siteID) override;

    // Hands sites to the open viewer (rows, series requests, a rescale and,
    // with replot, a replot). Marks the project modified.
    virtual void AddSitesToViewer(const QStringList& siteIDs, bool replot);
    // Takes sites out of the open viewer (and its data table when it shows
    // one of them) and, with removeFromData, out of the layer; a pick on one
    // of them is released.
    virtual void RemoveSiteList(const QStringList& siteIDs, bool replot, bool removeFromData);
    // Takes one site out of the viewer and the layer without asking.
    virtual void RemoveSiteById(const QString& siteID, bool replot);

    // The name of the layer's series viewer: "Stream Flow Time Series" or
    // "Groundwater Level Time Series", by the data object's kind.
    QString viewerName() const;
    // The title of the layer's series viewer for the layer name.
    QString viewerTitle(const QString& name) const;
    // "Well" and "Wells" or "Station" and "Stations", by the data object's kind.
    QString siteWord(bool plural) const;
    // The picture of the layer's sites and its legend row.
    QString symbolPicture() const;

    ZNWISData* m_NWISData = nullptr;    // owned; the same object as m_Data
    VNWIS* m_NWISVisual = nullptr;      // owned; the same object as m_Visual
    QString m_MenuSiteID;               // the site the last map-feature menu or key addressed
    QPointer<XNWISViewer> m_Viewer;     // the open series viewer, owned; none at construction

public slots:
    // The sites as tab-separated text (the data object's export).
    void ExportData();
    // Every site of the layer as a point of a shapefile the user names.
    void ExportToShapefile();
    // The site search again on this layer; the sites left out of its list
    // leave the map.
    void Modify();
    void OpenAttributeTableSlot();
    // The key R over a picked site of this layer; ids the layer lacks are
    // ignored (S and V: XSiteItem).
    void RemoveFeature(const QString& featureID) override;
    // The commands of the map menus; the single-site ones act on
    // m_MenuSiteID. The removals ask first.
    void SelectSite();
    void UnselectSite();
    void SelectAll();
    void DeselectAll();
    void SelectWellswithinRadius();
    void RemoveSite();
    void RemoveSelectedSites();
    // The closed viewer is forgotten and deleted once its close has returned.
    void NWISViewerClosed();
    // Opens the layer's series viewer on the selected displayed sites, or shows
    // the open one again; the base offers none.
    virtual void DisplayData();

protected:
    // A new layer from an accepted site search on data (the item owns it):
    // named baseName #n, built, checked and expanded; without sites the user
    // is warned and the empty layer stays.
    XNWISItem(XFolder* folder, ZNWISData* data, const QString& baseName);
    // A stored layer: data (a fresh object of the item's kind, owned) reads
    // itself from the stream; a damaged stream leaves the item unbuilt.
    XNWISItem(XFolder* folder, ZNWISData* data, QDataStream& in, const QString& name);

    // DisplayData of the concrete items: the viewer that make creates on the
    // first call (the usage logged as logTag), titled after the layer, or the
    // open one shown again; it is asked for the selected sites' series and
    // rows, and a feature already picked is picked again for it.
    void openViewer(const QString& logTag, const std::function<XNWISSeriesViewer*()>& make);

private:
    void link(ZNWISData* data);
    // The visual and its first build; the node's text from the layer's name.
    bool buildVisual() override;
    void createTables() override;
    void showPickedSite(const QString& siteID) override;
    QWidget* viewerWindow() const override;
    void checkAllRows(bool checked) override;
    // The props leave the renderer; the pick is released with a render.
    void takeOffMap(bool render) override;

    bool holdsSite(const QString& siteID) const override;
    SiteCommands siteCommands() override;
    QStringList siteIDsWhere(const std::function<bool(const SitePoint&)>& condition) const override;
    // The numbers, in site order, of the sites that pass the condition.
    QStringList sitesWhere(const std::function<bool(const NWISSite&)>& condition) const;
    // Sites of a rectangle, polygon or radius selected within the limit, or
    // deselected.
    void selectFoundSites(const QStringList& found, SiteArea area) override;
    void deselectFoundSites(const QStringList& found) override;
    // The radius centre: the picked site while a feature is picked.
    bool pickedSitePosition(double* x, double* y) const override;
    // Before sites leave: a pick on one of them is released with the
    // property table emptied, and the layer's pick forgotten.
    void releaseRemovedSites(const QStringList& siteIDs);
    // The layer rebuilt after sites left it: visual, legend row, map and
    // the setting table's counts.
    void rebuildAfterRemoval();
};
