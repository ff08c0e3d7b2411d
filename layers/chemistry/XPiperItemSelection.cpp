// Selecting and deselecting the sites of a Piper layer (one site, all, a
// rectangle, a saved view's outline or a radius) under the selection limit,
// and removing sites from the layer.
#include "layers/chemistry/XPiperItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/RadiusSearch.h"
#include "framework/SelectionLimit.h"
#include "layers/chemistry/VPiper.h"
#include "layers/chemistry/XPiperDiagramDialog.h"
#include "layers/chemistry/XPiperPlot.h"
#include "layers/chemistry/ZPiper.h"

namespace {

const QString PiperSitesLimitStart = QStringLiteral("The number of selected sites (");

} // namespace

bool XPiperItem::holdsSite(const QString& id) const
{
    return m_PiperData && !id.trimmed().isEmpty() && m_PiperData->m_Sites.contains(id);
}

QStringList XPiperItem::siteIDsWhere(const std::function<bool(const SitePoint&)>& condition) const
{
    return sitesWhere([&condition](const PiperSite& site) {
        return condition({ site.m_X, site.m_Y, site.m_Displayed, site.m_Selected });
    });
}

QStringList XPiperItem::sitesWhere(const std::function<bool(const PiperSite&)>& condition) const
{
    QStringList ids;
    if (!m_PiperData)
        return ids;
    for (const PiperSite& site : qAsConst(m_PiperData->m_Sites)) {
        if (condition(site))
            ids << site.m_ID;
    }
    return ids;
}

void XPiperItem::handBackPick(const QString& picked, bool clearHighlight)
{
    g_AppData->m_SelectedFeatureID = picked;
    // Another layer's pick stays the application's but is not made this layer's.
    if (!holdsSite(picked))
        return;
    FeaturePicked(picked, -1);
    if (clearHighlight)
        XUtility::clearHighlight(true);
}

// ---- Rectangle and outline (XSiteItem finds the sites) ----

void XPiperItem::selectFoundSites(const QStringList& candidates, SiteArea /*area*/)
{
    const int count = m_PiperData->SelectedSiteCount() + candidates.size();
    if (SelectionLimit::exceeded(count)) {
        SelectionLimit::warn(PiperSitesLimitStart, count);
        return;
    }
    bool cursor = XUtility::setWaitCursor();
    for (const QString& id : candidates)
        m_PiperData->SetSiteSelected(id, true);
    if (!candidates.isEmpty())
        addSitesToViewer(candidates, true);
    XUtility::restoreCursor(cursor);
}

void XPiperItem::deselectFoundSites(const QStringList& ids)
{
    bool cursor = XUtility::setWaitCursor();
    for (const QString& id : ids)
        m_PiperData->SetSiteSelected(id, false);
    if (!ids.isEmpty() && m_PiperDialog)
        m_PiperDialog->RemoveSites(ids, true);
    XUtility::restoreCursor(cursor);
}

// ---- One site ----

void XPiperItem::SelectSite()
{
    if (!g_AppData || !holdsSite(m_MenuSiteID))
        return;
    selectOneSite(m_MenuSiteID, true, [](int selected) { SelectionLimit::warn(PiperSitesLimitStart, selected); },
        [this](const QString& id) {
            if (m_PiperDialog) {
                m_PiperDialog->AddSite(id);
                m_PiperDialog->SetCurrentRowOnControlTable(id);
                if (m_PiperDialog->m_Plot)
                    m_PiperDialog->m_Plot->update();
            }
            m_PiperData->SetSiteSelected(id, true);
        });
}

void XPiperItem::UnselectSite()
{
    if (!g_AppData || !holdsSite(m_MenuSiteID))
        return;
    bool cursor = XUtility::setWaitCursor();
    g_AppData->m_Modified = true;
    m_PiperData->SetSiteSelected(m_MenuSiteID, false);
    Redraw(true);
    if (m_PiperDialog)
        m_PiperDialog->RemoveSite(m_MenuSiteID, false);
    FeaturePicked(m_MenuSiteID, -1);
    XUtility::clearHighlight(true);
    XUtility::restoreCursor(cursor);
}

void XPiperItem::selectSiteCommand(const QString& siteID)
{
    m_MenuSiteID = siteID;
    SelectSite();
}

void XPiperItem::deselectSiteCommand(const QString& siteID)
{
    m_MenuSiteID = siteID;
    UnselectSite();
}

void XPiperItem::RemoveFeature(const QString& featureID)
{
    if (!holdsSite(featureID))
        return;
    m_MenuSiteID = featureID;
    RemoveSite();
}

// ---- All sites ----

void XPiperItem::SelectAll()
{
    if (!g_AppData || !m_PiperData)
        return;
    const QStringList displayed = sitesWhere([](const PiperSite& site) { return site.m_Displayed; });
    selectAllSites(displayed.size(), true,
        [&displayed]() { SelectionLimit::warnDisplayed(QStringLiteral("wells"), displayed.size()); },
        [this, &displayed]() {
            for (const QString& id : displayed)
                m_PiperData->SetSiteSelected(id, true);
            addSitesToViewer(displayed, true);
        });
}

void XPiperItem::DeselectAll()
{
    if (!g_AppData || !m_PiperData)
        return;
    deselectAllSites(true, [this]() {
        QStringList ids;
        for (PiperSite& site : m_PiperData->m_Sites) {
            site.m_Selected = false;
            ids << site.m_ID;
        }
        if (m_PiperDialog) {
            m_PiperDialog->RemoveSites(ids, true);
            m_PiperDialog->update();
        }
    });
}

// ---- Radius ----

bool XPiperItem::radiusCentre(double* x, double* y) const
{
    if (g_AppData->m_FeaturePicked && holdsSite(m_PickedSiteID)) {
        const PiperSite& site = m_PiperData->m_Sites[m_PickedSiteID];
        *x = site.m_X;
        *y = site.m_Y;
        return true;
    }
    return RadiusSearch::eventWorldPoint(x, y);
}

void XPiperItem::SelectWellswithinRadius()
{
    if (!g_AppData || !m_PiperData)
        return;
    double x = 0.0, y = 0.0;
    const bool haveCentre = radiusCentre(&x, &y);
    // A centre off the globe measures no site and has no circle to show.
    double latitude = 0.0, longitude = 0.0, radius = 0.0;
    if (!RadiusSearch::askCircle(haveCentre, x, y, &latitude, &longitude, &radius))
        return;
    const QStringList inside = sitesWhere([&](const PiperSite& site) {
        return site.m_Displayed && !site.m_Selected
            && RadiusSearch::mapPointWithin(latitude, longitude, radius, site.m_X, site.m_Y);
    });
    const int count = m_PiperData->SelectedSiteCount() + inside.size();
    if (SelectionLimit::exceeded(count)) {
        SelectionLimit::warn(QStringLiteral("The number of selected wells ("), count);
    } else {
        for (const QString& id : inside)
            m_PiperData->SetSiteSelected(id, true);
        if (!inside.isEmpty())
            addSitesToViewer(inside, true);
    }
    RadiusSearch::showCircleOrRedraw(latitude, longitude, radius, m_SearchCircleSeconds, [this]() { Redraw(true); });
}

// ---- Removal ----

void XPiperItem::addSitesToViewer(const QStringList& ids, bool refreshViewer)
{
    Q_UNUSED(refreshViewer);
    if (ids.isEmpty() || !g_AppData)
        return;
    g_AppData->m_Modified = true;
    if (!m_PiperDialog)
        return;
    bool cursor = XUtility::setWaitCursor();
    m_PiperDialog->AddSites(ids);
    XUtility::restoreCursor(cursor);
}

void XPiperItem::removeSiteById(const QString& id, bool refreshViewer)
{
    Q_UNUSED(refreshViewer);
    if (!g_AppData || !holdsSite(id))
        return;
    bool cursor = XUtility::setWaitCursor();
    g_AppData->m_Modified = true;
    if (id == g_AppData->m_SelectedFeatureID) {
        if (m_PiperVisual)
            m_PiperVisual->showFeatureProperties(QString());
        XUtility::releasePick(m_PiperVisual, true);
    }
    if (id == m_PickedSiteID)
        m_PickedSiteID.clear();
    if (m_PiperDialog)
        m_PiperDialog->RemoveSite(id, false);
    m_PiperData->m_Sites.remove(id);
    XUtility::restoreCursor(cursor);
}

void XPiperItem::removeSites(const QStringList& ids, bool refreshViewer, bool removeFromData)
{
    Q_UNUSED(refreshViewer);
    if (!g_AppData || !m_PiperData || ids.isEmpty())
        return;
    bool cursor = XUtility::setWaitCursor();
    g_AppData->m_Modified = true;
    if (ids.contains(g_AppData->m_SelectedFeatureID)) {
        if (m_PiperVisual)
            m_PiperVisual->showFeatureProperties(QString());
        XUtility::releasePick(m_PiperVisual, true);
    }
    if (ids.contains(m_PickedSiteID))
        m_PickedSiteID.clear();
    if (m_PiperDialog)
        m_PiperDialog->RemoveSites(ids, removeFromData);
    if (removeFromData) {
        for (const QString& id : ids)
            m_PiperData->m_Sites.remove(id);
    }
    XUtility::restoreCursor(cursor);
}

void XPiperItem::RemoveSite()
{
    if (!g_AppData || !holdsSite(m_MenuSiteID)
        || !confirmSiteRemoval(tr("Do you want to remove the site from Display?")))
        return;
    bool cursor = XUtility::setWaitCursor();
    removeSiteById(m_MenuSiteID, true);
    rebuildSiteLayer();
    if (m_PiperDialog)
        m_PiperDialog->ClearDataTab();
    XUtility::restoreCursor(cursor);
}

void XPiperItem::RemoveDisplayedSites()
{
    if (!g_AppData || !m_PiperData
        || !confirmSiteRemoval(tr("Do you want to remove the selected sites from Display?")))
        return;
    g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    removeSites(sitesWhere([](const PiperSite& site) { return site.m_Selected; }), true, true);
    rebuildSiteLayer();
    XUtility::restoreCursor(cursor);
}
