#pragma once

#include "framework/XObjectItem.h"

#include <QStringList>

#include <functional>

// What the site layers (wells, stations, Piper, GeoTracker wells, NWIS and
// portal sites) share in selecting their sites: the S and V keys on one
// site, the rectangle, the polygon and the radius, and the frames around
// selecting and deselecting one site or all of them within the
// application's cap, which hand the pick back. Each family says which sites
// it holds, where they lie and what its viewers do with a selection. A layer whose sites cannot be selected keeps the defaults: it
// holds no site, so the commands leave it as it is.
class XSiteItem : public XObjectItem
{
    Q_OBJECT
public:
    using XObjectItem::XObjectItem;

    // One site as the area selections see it.
    struct SitePoint
    {
        double x = 0.0;             // map position
        double y = 0.0;
        bool displayed = true;      // only displayed sites take part
        bool selected = false;
        bool geodetic = false;      // the site keeps its own degrees, and a radius measures by them
        double latitude = 0.0;
        double longitude = 0.0;
    };
    // Which area found the sites, for families whose warning or viewer steps name it.
    enum class SiteArea { Rectangle, Polygon, Radius };

    // The rubber band, the saved views and the outline: the displayed sites
    // inside (bounds included) that are not yet in the wanted state go to the
    // family's selectFoundSites / deselectFoundSites; the caller redraws.
    void selectSites(double xmin, double xmax, double ymin, double ymax) override;
    void deselectSites(double xmin, double xmax, double ymin, double ymax) override;
    void selectSitesInPolygon(ZPolygon2D polygon) override;
    void deselectSitesInPolygon(ZPolygon2D polygon) override;

    // What the map's radius search (canvas/SiteRadiusSelection) asks of the
    // layer: the position of its picked site, the radius's centre (false when
    // no site of the layer is picked), and the selection of the sites that
    // pass the condition, as the area names them.
    virtual bool pickedSitePosition(double* x, double* y) const;
    void selectSitesWhere(const std::function<bool(const SitePoint&)>& condition, SiteArea area);

public slots:
    // The keys S and V over a picked site: ids the layer lacks, and sites
    // already in the wanted state, are ignored; otherwise the family's
    // single-site command runs on the site.
    void SelectFeature(const QString& featureID) override;
    void DeselectFeature(const QString& featureID) override;

protected:
    virtual bool holdsSite(const QString& siteID) const;
    // The first steps of a pick of one of the layer's sites: the previous pick released, then the
    // site made the application's picked feature on this layer; false, with only the release
    // done, for an empty id.
    bool takeSitePick(const QString& siteID);
    // The family's single-site select and deselect commands and the site
    // they act on, which the S and V keys set first.
    struct SiteCommands
    {
        QString* site = nullptr;
        std::function<void()> select;
        std::function<void()> deselect;
    };
    virtual SiteCommands siteCommands();
    // The ids of the sites that pass the condition, in the family's order.
    virtual QStringList siteIDsWhere(const std::function<bool(const SitePoint&)>& condition) const;
    // The found sites selected within the cap (or the warning), or deselected,
    // with the family's viewers told.
    virtual void selectFoundSites(const QStringList& found, SiteArea area);
    virtual void deselectFoundSites(const QStringList& found);
    // Whether a site on the polygon's outline counts as inside.
    virtual bool outlineCountsInside() const;

    // The application's pick as a selection command found it, and whether
    // it was a site of this layer.
    struct KeptPick
    {
        QString id;
        bool here = false;
    };
    KeptPick keptPick() const;
    // Puts the application's pick id back. A pick of this layer becomes its
    // pick again (restoreKeptPick); another layer's pick stays that layer's,
    // also when a site here has the same id.
    void handBackPick(const KeptPick& pick, bool clearHighlight);

    // Selecting the site siteID (a copy: the viewers may move the family's
    // menu site meanwhile) within the cap: with the cap reached,
    // warnCap gets the count selected so far and nothing changes; otherwise,
    // under the wait cursor and with the project modified, show selects the
    // site and tells the viewers, the layer is redrawn (rendering with
    // render) and the pick kept before is handed back (handBackPick).
    void selectOneSite(QString siteID, bool render, const std::function<void(int)>& warnCap,
        const std::function<void(const QString&)>& show);
    // When a deselected site is picked again, so that the viewers and the
    // property table show it: after every deselection, or once no site is
    // selected any more.
    enum class PickBack { Always, WhenNoneSelected };
    // Deselecting the site siteID (a copy, as for selecting): under the wait
    // cursor and with the project modified, hide clears its flag, redraws
    // the layer and tells the viewers in the family's order; then the site
    // is picked again as pickBack says and the highlight is cleared.
    void deselectOneSite(QString siteID, PickBack pickBack, const std::function<void(const QString&)>& hide);
    // "Select All" over count sites: past the cap warnCap runs and nothing
    // changes; otherwise, under the wait cursor and with the project
    // modified, select marks the sites and tells the viewers, the kept pick
    // is handed back with its highlight drawn anew and the layer is redrawn.
    void selectAllSites(int count, bool render, const std::function<void()>& warnCap,
        const std::function<void()>& select);
    // "Select All" over the displayed sites, as selectAllSites; past the cap
    // the warning counts the displayed things.
    void selectAllDisplayedSites(
        const QString& things, bool render, const std::function<void(const QStringList&)>& select);
    // "Deselect All": with the project modified, deselect clears the flags
    // and tells the viewers, the layer is redrawn and the kept pick handed
    // back with its highlight drawn anew.
    void deselectAllSites(bool render, const std::function<void()>& deselect);

private:
    QStringList sitesInPolygon(const ZPolygon2D& polygon, bool selected) const;
};
