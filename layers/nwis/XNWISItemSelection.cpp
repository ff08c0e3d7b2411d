// Selecting and deselecting the sites of an NWIS layer (one site, all, a
// rectangle, a polygon or a radius) within the application's selection
// limit, keeping the pick and the open viewer in step.
#include "layers/nwis/XNWISItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/RadiusSearch.h"
#include "framework/SelectionLimit.h"
#include "layers/nwis/XNWISViewer.h"
#include "layers/nwis/ZNWISData.h"

namespace {
const QString NWISAreaLimitOpening = QStringLiteral("The number of selected sites (");
} // namespace

bool XNWISItem::holdsSite(const QString& siteID) const
{
    return m_NWISData && !siteID.isEmpty() && m_NWISData->m_Sites.contains(siteID);
}

QStringList XNWISItem::siteIDsWhere(const std::function<bool(const SitePoint&)>& condition) const
{
    return sitesWhere([&condition](const NWISSite& site) {
        return condition({ site.m_DisplayX, site.m_DisplayY, site.m_Displayed, site.m_Selected });
    });
}

QStringList XNWISItem::sitesWhere(const std::function<bool(const NWISSite&)>& condition) const
{
    QStringList ids;
    if (!m_NWISData)
        return ids;
    for (auto site = m_NWISData->m_Sites.constBegin(); site != m_NWISData->m_Sites.constEnd(); ++site) {
        if (condition(*site))
            ids << site.key();
    }
    return ids;
}

// ---- One site ----

void XNWISItem::selectSiteCommand(const QString& siteID)
{
    m_MenuSiteID = siteID;
    SelectSite();
}

void XNWISItem::deselectSiteCommand(const QString& siteID)
{
    m_MenuSiteID = siteID;
    UnselectSite();
}

void XNWISItem::SelectSite()
{
    if (!g_AppData || !m_NWISData || m_MenuSiteID.isEmpty())
        return;
    selectOneSite(m_MenuSiteID, true,
        [](int selected) { SelectionLimit::warn(QStringLiteral("The number of selected NWIS sites ("), selected); },
        [this](const QString& id) {
            if (m_Viewer && m_Viewer->AddSite(id)) {
                const auto site = m_NWISData->m_Sites.find(id);
                // The viewer's own switch: a station's flow curves may be off while its level one is on.
                if (site != m_NWISData->m_Sites.end() && m_Viewer->SiteCurvesShown(*site)) {
                    site->m_Selected = true;
                    m_Viewer->PlotWell(id);
                    m_Viewer->UpdateChart();
                }
            }
            m_NWISData->SetSiteSelected(id, true);
        });
}

void XNWISItem::UnselectSite()
{
    if (!g_AppData || !m_NWISData || m_MenuSiteID.isEmpty())
        return;
    bool cursor = XUtility::setWaitCursor();
    g_AppData->m_Modified = true;
    const QString id = m_MenuSiteID;
    m_NWISData->SetSiteSelected(id, false);
    Redraw(true);
    if (m_Viewer) {
        m_Viewer->RemoveRowFromControlTable(id);
        m_Viewer->RemoveCurve(id);
        m_Viewer->UpdateAxisScales();
        m_Viewer->ReplotAndResetZoom();
    }
    // With nothing selected the property table and the viewer fall back to this site.
    if (m_NWISData->SelectedSiteCount() == 0)
        FeaturePicked(id, -1);
    XUtility::clearHighlight(true);
    XUtility::restoreCursor(cursor);
}

// ---- All sites ----

void XNWISItem::SelectAll()
{
    if (!g_AppData || !m_NWISData)
        return;
    const QStringList displayed = sitesWhere([](const NWISSite& site) { return site.m_Displayed; });
    selectAllSites(displayed.size(), true,
        [&displayed]() { SelectionLimit::warnDisplayed(QStringLiteral("wells"), displayed.size()); },
        [this, &displayed]() {
            for (const QString& id : displayed)
                m_NWISData->m_Sites[id].m_Selected = true;
            AddSitesToViewer(displayed, true);
        });
}

void XNWISItem::DeselectAll()
{
    if (!g_AppData || !m_NWISData)
        return;
    bool cursor = XUtility::setWaitCursor();
    deselectAllSites(true, [this]() {
        // Hidden sites too: a selection the user cannot see must not linger.
        for (NWISSite& site : m_NWISData->m_Sites)
            site.m_Selected = false;
        if (m_Viewer) {
            m_Viewer->RemoveSites(m_NWISData->m_Sites.keys());
            m_Viewer->ReplotAndResetZoom();
            m_Viewer->repaint();
        }
    });
    XUtility::restoreCursor(cursor);
}

// ---- Rectangle and polygon ----

void XNWISItem::selectFoundSites(const QStringList& found, SiteArea /*area*/)
{
    const int count = m_NWISData->SelectedSiteCount() + found.size();
    if (SelectionLimit::exceeded(count)) {
        SelectionLimit::warn(NWISAreaLimitOpening, count);
        return;
    }
    bool cursor = XUtility::setWaitCursor();
    for (const QString& id : found)
        m_NWISData->m_Sites[id].m_Selected = true;
    if (!found.isEmpty() && m_Viewer)
        m_Viewer->AddSites(found);
    XUtility::restoreCursor(cursor);
}

void XNWISItem::deselectFoundSites(const QStringList& found)
{
    bool cursor = XUtility::setWaitCursor();
    for (const QString& id : found)
        m_NWISData->m_Sites[id].m_Selected = false;
    if (!found.isEmpty() && m_Viewer)
        m_Viewer->RemoveSitesAndRefresh(found);
    XUtility::restoreCursor(cursor);
}

// ---- Radius ----

bool XNWISItem::radiusCentre(double* x, double* y) const
{
    if (g_AppData->m_FeaturePicked && holdsSite(m_PickedSiteID)) {
        const NWISSite& site = *m_NWISData->m_Sites.constFind(m_PickedSiteID);
        *x = site.m_DisplayX;
        *y = site.m_DisplayY;
        return true;
    }
    return RadiusSearch::eventWorldPoint(x, y);
}

void XNWISItem::SelectWellswithinRadius()
{
    if (!g_AppData || !m_NWISData)
        return;
    double x = 0.0, y = 0.0;
    const bool haveCentre = radiusCentre(&x, &y);
    double radius = 0.0;
    if (!RadiusSearch::askRadius(&radius))
        return;
    const QString datum = QStringLiteral("WGE");
    double latitude = 0.0, longitude = 0.0;
    // A centre off the globe measures no site; the circle step still runs.
    if (haveCentre && XUtility::mercatorToGeodetic(x, y, datum, &latitude, &longitude, datum) == 0) {
        const QStringList found = sitesWhere([&](const NWISSite& site) {
            return !site.m_Selected && site.m_Displayed
                && RadiusSearch::mapPointWithin(latitude, longitude, radius, site.m_DisplayX, site.m_DisplayY);
        });
        const int count = m_NWISData->SelectedSiteCount() + found.size();
        if (SelectionLimit::exceeded(count)) {
            SelectionLimit::warn(QStringLiteral("The number of selected wells ("), count);
        } else {
            for (const QString& id : found)
                m_NWISData->m_Sites[id].m_Selected = true;
            if (m_Viewer && !found.isEmpty()) {
                m_Viewer->AddSites(found);
                m_Viewer->RefreshChart();
            }
        }
    }
    RadiusSearch::showCircleOrRedraw(latitude, longitude, radius, m_SearchCircleSeconds, [this]() { Redraw(true); });
}
