#pragma once

#include "framework/PublicSiteItem.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class NWQMCSite;
class QDataStream;
class VNWQMC;
class XFolder;
class XNWQMCViewerDialog;
class ZNWQMCData;

// The tree item of one Water Quality Portal site collection (type 129): the
// collection made by the site search or read from a project, its visual,
// setting and property tables, a legend row per site type present, showing
// and hiding, activation and picks (here); the tree and map menus, zooming
// and "Modify..." (XNWQMCSiteItemMenus.cpp); selecting sites within the
// selection limit (XNWQMCSiteItemSelection.cpp); removing them
// (XNWQMCSiteItemRemoval.cpp); the attribute table and the exports
// (XNWQMCSiteItemExports.cpp); the time-series viewer
// (XNWQMCSiteItemViewer.cpp).
class XNWQMCSiteItem : public PublicSiteItem
{
    Q_OBJECT
public:
    static constexpr int TypeId = 129;

    // A new collection from an accepted site search (the item owns it),
    // named baseName #n; without sites the user is warned and it stays.
    XNWQMCSiteItem(XFolder* folder, ZNWQMCData* data, const QString& baseName);
    // A stored collection read from the stream; a damaged stream leaves the
    // item unbuilt.
    XNWQMCSiteItem(XFolder* folder, QDataStream& in, const QString& name);
    ~XNWQMCSiteItem() override;

    void setVisible(bool visible) override;
    int type() const override;
    void contextMenu() override;
    // On a site: m_CurrentSiteID and the single-site commands; on an empty
    // spot only while sites are displayed.
    void mapFeatureMenu(const QString& featureId) override;
    void mapMenu() override;
    // A legend row per site type present in the collection, in code-list order.
    void legendPixmap() override;

    // Sites that came back into play (selected sites of a type switched on
    // again) join an open viewer; the project is modified.
    void ShowSitesInViewer(const QStringList& ids, bool resetZoom);
    // Sites that leave: a pick on one of them is released, an open viewer
    // lets them go (with erase also their downloads); with erase they leave
    // the collection.
    void DropSites(const QStringList& ids, bool replot, bool erase);
    void DropSite(const QString& id, bool replot);

    ZNWQMCData* m_NWQMCData = nullptr;  // owned; the same object as m_Data
    VNWQMC* m_NWQMCVisual = nullptr;    // owned; the same object as m_Visual
    QString m_CurrentSiteID;            // the site of the single-site commands
    QPointer<XNWQMCViewerDialog> m_Viewer;     // the open time-series viewer; owned

public slots:
    void DeselectAll();
    void RemoveSite();
    void SelectSite();
    void UnselectSite();
    void SelectWellswithinRadius();
    void SelectAll();
    void RemoveDisplayedSites();
    // The viewer has closed: it goes, and the downloader forgets it.
    void NWQMCViewerClosed();
    // Opens the time-series viewer of the selected sites (one per item).
    void DisplayData();
    // The key R over a picked site of this collection (S and V: XSiteItem).
    void RemoveFeature(const QString& featureID) override;
    void ExportData();
    // The site search again on this collection; sites left out of its list
    // leave the map.
    void Modify();
    // Every site as a point of a shapefile the user names.
    void ExportToShapefile();
    void OpenAttributeTableSlot();

private:
    void link(ZNWQMCData* data);
    bool buildVisual() override;
    void createTables() override;
    void showPickedSite(const QString& siteID) override;
    QWidget* viewerWindow() const override;
    void checkAllRows(bool checked) override;
    bool holdsSite(const QString& id) const override;
    SiteCommands siteCommands() override;
    QStringList siteIDsWhere(const std::function<bool(const SitePoint&)>& condition) const override;
    // The ids, in key order, of the sites that pass the condition.
    QStringList sitesWhere(const std::function<bool(const NWQMCSite&)>& condition) const;
    // Selects the found sites within the limit (the warning names the count
    // after opening), or deselects them.
    void selectFoundSites(const QStringList& found, SiteArea area) override;
    void deselectFoundSites(const QStringList& found) override;
    // The radius centre: the picked site of this layer while a feature is
    // picked.
    bool pickedSitePosition(double* x, double* y) const override;
    // Before sites leave: a pick on one of them is released and the
    // property table emptied; the picked and current ids are forgotten.
    void releaseDroppedSites(const QStringList& ids);
};
