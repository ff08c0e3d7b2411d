// The site selection that every site layer shares: the S and V keys, the
// rectangle, polygon and radius, and the frames of the single-site and
// all-site commands with the pick they hand back.
#include "framework/XSiteItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "app/ZPoint2D.h"
#include "app/ZPolygon2D.h"
#include "framework/SelectionLimit.h"
#include "framework/ZObjectData.h"
#include "service/SeriesFetchScope.h"

void XSiteItem::SelectFeature(const QString& featureID)
{
    if (!holdsSite(featureID) || m_Data->IsSiteSelected(featureID))
        return;
    // The family's commands are fetched only after both checks pass. Without a site pointer the
    // key does nothing.
    const SiteCommands commands = siteCommands();
    if (!commands.site)
        return;
    *commands.site = featureID;
    commands.select();
}

void XSiteItem::DeselectFeature(const QString& featureID)
{
    if (!holdsSite(featureID) || !m_Data->IsSiteSelected(featureID))
        return;
    const SiteCommands commands = siteCommands();
    if (!commands.site)
        return;
    *commands.site = featureID;
    commands.deselect();
}

void XSiteItem::selectSites(double xmin, double xmax, double ymin, double ymax)
{
    selectSitesWhere(
        [=](const SitePoint& site) {
            // Bounds are inclusive, so a site exactly at x == xmax is selected.
            return site.displayed && !site.selected && xmin <= site.x && site.x <= xmax && ymin <= site.y
                && site.y <= ymax;
        },
        SiteArea::Rectangle);
}

void XSiteItem::deselectSites(double xmin, double xmax, double ymin, double ymax)
{
    if (!g_AppData || !m_Data)
        return;
    deselectFoundSites(siteIDsWhere([=](const SitePoint& site) {
        return site.displayed && site.selected && xmin <= site.x && site.x <= xmax && ymin <= site.y && site.y <= ymax;
    }));
}

QStringList XSiteItem::sitesInPolygon(const ZPolygon2D& polygon, bool selected) const
{
    // The outline rule is read once, before the scan.
    const bool outline = outlineCountsInside();
    return siteIDsWhere([&](const SitePoint& site) {
        if (!site.displayed || site.selected != selected)
            return false;
        const ZPoint2D point(site.x, site.y);
        // With the outline counting as inside, a site lying on an edge is found. Otherwise it is
        // left out.
        return outline ? XUtility::isPointInOrOnPolygon(polygon, point) : XUtility::isPointInPolygon(polygon, point);
    });
}

void XSiteItem::selectSitesInPolygon(ZPolygon2D polygon)
{
    if (!g_AppData || !m_Data)
        return;
    // One operation: the viewers fetch the series of every site it adds.
    SeriesFetchScope operation;
    selectFoundSites(sitesInPolygon(polygon, false), SiteArea::Polygon);
}

void XSiteItem::deselectSitesInPolygon(ZPolygon2D polygon)
{
    if (!g_AppData || !m_Data)
        return;
    deselectFoundSites(sitesInPolygon(polygon, true));
}

// Default: the layer has no picked site, so the radius search has no centre.
bool XSiteItem::pickedSitePosition(double* /*x*/, double* /*y*/) const
{
    return false;
}

void XSiteItem::selectSitesWhere(const std::function<bool(const SitePoint&)>& condition, SiteArea area)
{
    if (!g_AppData || !m_Data)
        return;
    SeriesFetchScope operation;
    selectFoundSites(siteIDsWhere(condition), area);
}

bool XSiteItem::holdsSite(const QString& /*siteID*/) const
{
    // The defaults below hold no site and find none. selectFoundSites and deselectFoundSites then
    // get empty lists and do nothing.
    return false;
}

XSiteItem::SiteCommands XSiteItem::siteCommands()
{
    return SiteCommands();
}

QStringList XSiteItem::siteIDsWhere(const std::function<bool(const SitePoint&)>& /*condition*/) const
{
    return QStringList();
}

void XSiteItem::selectFoundSites(const QStringList& /*found*/, SiteArea /*area*/)
{
}

void XSiteItem::deselectFoundSites(const QStringList& /*found*/)
{
}

bool XSiteItem::outlineCountsInside() const
{
    return false;
}

XSiteItem::KeptPick XSiteItem::keptPick() const
{
    KeptPick pick;
    // The id is kept even when the pick belongs to another layer.
    pick.id = g_AppData->m_SelectedFeatureID;
    // The pick counts as here only with a non-empty id and this layer's visual being the selected
    // item.
    pick.here = !pick.id.isEmpty() && m_Visual && g_AppData->m_SelectedItem == m_Visual;
    return pick;
}

void XSiteItem::handBackPick(const KeptPick& pick, bool clearHighlight)
{
    if (pick.here)
        restoreKeptPick(pick.id, clearHighlight);
    else
        g_AppData->m_SelectedFeatureID = pick.id;
}

void XSiteItem::selectOneSite(QString siteID, bool render, const std::function<void(int)>& warnCap,
    const std::function<void(const QString&)>& show)
{
    const int selected = m_Data->SelectedSiteCount();
    // The cap is tested on the count after adding. For example, with 99 selected the test uses
    // 100, and warnCap receives 99.
    if (SelectionLimit::exceeded(selected + 1)) {
        warnCap(selected);
        return;
    }
    // The flag returned here goes back to restoreCursor.
    bool cursor = XUtility::setWaitCursor();
    // The pick is kept before show runs, since show may change it.
    const KeptPick picked = keptPick();
    g_AppData->m_Modified = true;
    show(siteID);
    Redraw(render);
    // The highlight is kept on a single selection.
    handBackPick(picked, false);
    XUtility::restoreCursor(cursor);
}

void XSiteItem::deselectOneSite(
    QString siteID, PickBack pickBack, const std::function<void(const QString&)>& hide)
{
    bool cursor = XUtility::setWaitCursor();
    g_AppData->m_Modified = true;
    hide(siteID);
    // With PickBack::WhenNoneSelected, the site is picked again only when the last selected site
    // is gone.
    if (pickBack == PickBack::Always || m_Data->SelectedSiteCount() == 0)
        FeaturePicked(siteID, -1);
    XUtility::clearHighlight(true);
    XUtility::restoreCursor(cursor);
}

void XSiteItem::selectAllSites(int count, bool render, const std::function<void()>& warnCap,
    const std::function<void()>& select)
{
    // Here count is already the total after selection, so it is tested as it stands.
    if (SelectionLimit::exceeded(count)) {
        warnCap();
        return;
    }
    bool cursor = XUtility::setWaitCursor();
    {
        // One operation, which ends under the wait cursor: the viewers fetch the series of every
        // site, letting events run between them.
        SeriesFetchScope operation;
        const KeptPick picked = keptPick();
        g_AppData->m_Modified = true;
        select();
        // Unlike selectOneSite, the pick is handed back before the redraw and with its highlight
        // cleared.
        handBackPick(picked, true);
        Redraw(render);
    }
    XUtility::restoreCursor(cursor);
}

void XSiteItem::selectAllDisplayedSites(
    const QString& things, bool render, const std::function<void(const QStringList&)>& select)
{
    // The list is built once and serves both the count and the selection. The lambdas capture it
    // by reference; selectAllSites calls them before this method returns.
    const QStringList displayed = siteIDsWhere([](const SitePoint& site) { return site.displayed; });
    selectAllSites(
        displayed.size(), render, [&]() { SelectionLimit::warnDisplayed(things, displayed.size()); },
        [&]() { select(displayed); });
}

void XSiteItem::deselectAllSites(bool render, const std::function<void()>& deselect)
{
    // No cap and no wait cursor here. The redraw comes before the hand-back, as in selectOneSite.
    g_AppData->m_Modified = true;
    const KeptPick picked = keptPick();
    deselect();
    Redraw(render);
    handBackPick(picked, true);
}

bool XSiteItem::takeSitePick(const QString& siteID)
{
    // The qualified call releases the previous pick through the base version, bypassing overrides.
    // It runs even when the id is empty or the application data is missing.
    XObjectItem::FeaturePicked(QString(), -1);
    if (siteID.isEmpty() || !g_AppData)
        return false;
    g_AppData->m_SelectedFeatureID = siteID;
    g_AppData->m_SelectedItem = m_Visual;
    return true;
}
