// The site selection that every site layer shares: the S and V keys, the
// rectangle and polygon, and the frame of a single-site selection.
#include "framework/XSiteItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "app/ZPoint2D.h"
#include "app/ZPolygon2D.h"
#include "framework/ZObjectData.h"

void XSiteItem::SelectFeature(const QString& featureID)
{
    if (!holdsSite(featureID) || m_Data->IsSiteSelected(featureID))
        return;
    selectSiteCommand(featureID);
}

void XSiteItem::DeselectFeature(const QString& featureID)
{
    if (!holdsSite(featureID) || !m_Data->IsSiteSelected(featureID))
        return;
    deselectSiteCommand(featureID);
}

void XSiteItem::selectSites(double xmin, double xmax, double ymin, double ymax)
{
    if (!g_AppData || !m_Data)
        return;
    selectFoundSites(siteIDsWhere([=](const SitePoint& site) {
        return site.displayed && !site.selected && xmin <= site.x && site.x <= xmax && ymin <= site.y && site.y <= ymax;
    }),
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
    const bool outline = outlineCountsInside();
    return siteIDsWhere([&](const SitePoint& site) {
        if (!site.displayed || site.selected != selected)
            return false;
        const ZPoint2D point(site.x, site.y);
        return outline ? XUtility::isPointInOrOnPolygon(polygon, point) : XUtility::isPointInPolygon(polygon, point);
    });
}

void XSiteItem::selectSitesInPolygon(ZPolygon2D polygon)
{
    if (!g_AppData || !m_Data)
        return;
    selectFoundSites(sitesInPolygon(polygon, false), SiteArea::Polygon);
}

void XSiteItem::deselectSitesInPolygon(ZPolygon2D polygon)
{
    if (!g_AppData || !m_Data)
        return;
    deselectFoundSites(sitesInPolygon(polygon, true));
}

bool XSiteItem::holdsSite(const QString& /*siteID*/) const
{
    return false;
}

void XSiteItem::selectSiteCommand(const QString& /*siteID*/)
{
}

void XSiteItem::deselectSiteCommand(const QString& /*siteID*/)
{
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

QString XSiteItem::keptPick() const
{
    return g_AppData->m_SelectedFeatureID;
}

void XSiteItem::handBackPick(const QString& pickedID, bool clearHighlight)
{
    restoreKeptPick(pickedID, clearHighlight);
}

bool XSiteItem::selectionCapExceeded(int count)
{
    return count > (g_AppData ? g_AppData->m_MaxSelectedFeatures : 0);
}

void XSiteItem::selectOneSite(QString siteID, bool render, const std::function<void(int)>& warnCap,
    const std::function<void(const QString&)>& show)
{
    const int selected = m_Data->SelectedSiteCount();
    if (selectionCapExceeded(selected + 1)) {
        warnCap(selected);
        return;
    }
    bool cursor = XUtility::setWaitCursor();
    const QString picked = keptPick();
    g_AppData->m_Modified = true;
    show(siteID);
    Redraw(render);
    handBackPick(picked, false);
    XUtility::restoreCursor(cursor);
}

void XSiteItem::selectAllSites(int count, bool render, const std::function<void()>& warnCap,
    const std::function<void()>& select)
{
    if (selectionCapExceeded(count)) {
        warnCap();
        return;
    }
    bool cursor = XUtility::setWaitCursor();
    const QString picked = keptPick();
    g_AppData->m_Modified = true;
    select();
    handBackPick(picked, true);
    Redraw(render);
    XUtility::restoreCursor(cursor);
}

void XSiteItem::deselectAllSites(bool render, const std::function<void()>& deselect)
{
    g_AppData->m_Modified = true;
    const QString picked = keptPick();
    deselect();
    Redraw(render);
    handBackPick(picked, true);
}
