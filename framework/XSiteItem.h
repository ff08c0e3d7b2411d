#pragma once

#include "framework/XObjectItem.h"

#include <QStringList>

#include <functional>

// What the site layers (wells, stations, Piper, GeoTracker wells, NWIS and
// portal sites) share in selecting their sites: the S and V keys on one
// site, the rectangle and the polygon, and the frame around selecting one
// site within the application's cap that hands the pick back. Each family
// says which sites it holds, where they lie and what its viewers do with a
// selection. A layer whose sites cannot be selected keeps the defaults: it
// holds no site, so the commands leave it as it is.
class XSiteItem : public XObjectItem
{
    Q_OBJECT
public:
    using XObjectItem::XObjectItem;

    // The rubber band, the saved views and the outline: the displayed sites
    // inside (bounds included) that are not yet in the wanted state go to the
    // family's selectFoundSites / deselectFoundSites; the caller redraws.
    void selectSites(double xmin, double xmax, double ymin, double ymax) override;
    void deselectSites(double xmin, double xmax, double ymin, double ymax) override;
    void selectSitesInPolygon(ZPolygon2D polygon) override;
    void deselectSitesInPolygon(ZPolygon2D polygon) override;

public slots:
    // The keys S and V over a picked site: ids the layer lacks, and sites
    // already in the wanted state, are ignored; otherwise the family's
    // single-site command runs on the site.
    void SelectFeature(const QString& featureID) override;
    void DeselectFeature(const QString& featureID) override;

protected:
    // One site as the area selections see it.
    struct SitePoint
    {
        double x = 0.0;             // map position
        double y = 0.0;
        bool displayed = true;      // only displayed sites take part
        bool selected = false;
    };
    // Which area found the sites, for families whose warning names it.
    enum class SiteArea { Rectangle, Polygon };

    virtual bool holdsSite(const QString& siteID) const;
    // The family's single-site select and deselect commands on the site.
    virtual void selectSiteCommand(const QString& siteID);
    virtual void deselectSiteCommand(const QString& siteID);
    // The ids of the sites that pass the condition, in the family's order.
    virtual QStringList siteIDsWhere(const std::function<bool(const SitePoint&)>& condition) const;
    // The found sites selected within the cap (or the warning), or deselected,
    // with the family's viewers told.
    virtual void selectFoundSites(const QStringList& found, SiteArea area);
    virtual void deselectFoundSites(const QStringList& found);
    // Whether a site on the polygon's outline counts as inside.
    virtual bool outlineCountsInside() const;
    // The pick a selection command saves first (the application's unless
    // the family says otherwise) and what it does last with it
    // (restoreKeptPick unless the family says otherwise).
    virtual QString keptPick() const;
    virtual void handBackPick(const QString& pickedID, bool clearHighlight);

    // Whether count selected sites pass the application's cap.
    static bool selectionCapExceeded(int count);
    // Selecting the site siteID (a copy: the viewers may move the family's
    // menu site meanwhile) within the cap: with the cap reached,
    // warnCap gets the count selected so far and nothing changes; otherwise,
    // under the wait cursor and with the project modified, show selects the
    // site and tells the viewers, the layer is redrawn (rendering with
    // render) and the pick saved before is handed back (handBackPick).
    void selectOneSite(QString siteID, bool render, const std::function<void(int)>& warnCap,
        const std::function<void(const QString&)>& show);
    // "Select All" over count sites: past the cap warnCap runs and nothing
    // changes; otherwise, under the wait cursor and with the project
    // modified, select marks the sites and tells the viewers, the saved pick
    // is handed back with its highlight drawn anew and the layer is redrawn.
    void selectAllSites(int count, bool render, const std::function<void()>& warnCap,
        const std::function<void()>& select);
    // "Deselect All": with the project modified, deselect clears the flags
    // and tells the viewers, the layer is redrawn and the saved pick handed
    // back with its highlight drawn anew.
    void deselectAllSites(bool render, const std::function<void()>& deselect);

private:
    QStringList sitesInPolygon(const ZPolygon2D& polygon, bool selected) const;
};
