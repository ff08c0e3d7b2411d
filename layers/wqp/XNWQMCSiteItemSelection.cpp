// Selecting and deselecting the sites of a Water Quality Portal collection
// (one site, all, a rectangle, a polygon or a radius) within the
// application's selection limit. Only displayed sites take part in the
// area selections; each operation names its own count when it refuses.
#include "layers/wqp/XNWQMCSiteItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/RadiusSearch.h"
#include "framework/SelectionLimit.h"
#include "layers/wqp/XNWQMCViewerDialog.h"
#include "layers/wqp/ZNWQMCData.h"

namespace {
const QString NWQMCAreaOpening = QStringLiteral("The number of selected sites (");
} // namespace

// ---- One site ----

void XNWQMCSiteItem::selectSiteCommand(const QString& siteID)
{
    m_CurrentSiteID = siteID;
    SelectSite();
}

void XNWQMCSiteItem::deselectSiteCommand(const QString& siteID)
{
    m_CurrentSiteID = siteID;
    UnselectSite();
}

void XNWQMCSiteItem::SelectSite()
{
    if (!g_AppData || !m_NWQMCData || m_CurrentSiteID.isEmpty())
        return;
    selectOneSite(m_CurrentSiteID, true,
        [](int selected) { SelectionLimit::warn(QStringLiteral("The number of selected NWQMC sites ("), selected); },
        [this](const QString& id) {
            if (m_Viewer && m_Viewer->AddSite(id) && holdsSite(id) && m_NWQMCData->m_Sites[id].m_PlotOn != 0) {
                m_NWQMCData->m_Sites[id].m_Selected = true;
                m_Viewer->PlotSite(id);
                m_Viewer->UpdateChart();
            }
            m_NWQMCData->SetSiteSelected(id, true);
        });
}

void XNWQMCSiteItem::UnselectSite()
{
    if (!g_AppData || !m_NWQMCData || m_CurrentSiteID.isEmpty())
        return;
    bool cursor = XUtility::setWaitCursor();
    g_AppData->m_Modified = true;
    m_NWQMCData->SetSiteSelected(m_CurrentSiteID, false);
    Redraw(true);
    if (m_Viewer)
        m_Viewer->RemoveSite(m_CurrentSiteID);
    FeaturePicked(m_CurrentSiteID, -1);
    XUtility::clearHighlight(true);
    XUtility::restoreCursor(cursor);
}

// ---- All sites ----

void XNWQMCSiteItem::SelectAll()
{
    if (!g_AppData || !m_NWQMCData)
        return;
    const QStringList displayed = sitesWhere([](const NWQMCSite& site) { return site.m_Displayed; });
    selectAllSites(displayed.size(), true,
        [&displayed]() { SelectionLimit::warnDisplayed(QStringLiteral("wells"), displayed.size()); },
        [this, &displayed]() {
            for (const QString& id : displayed)
                m_NWQMCData->m_Sites[id].m_Selected = true;
            ShowSitesInViewer(displayed, true);
        });
}

void XNWQMCSiteItem::DeselectAll()
{
    if (!g_AppData || !m_NWQMCData)
        return;
    deselectAllSites(true, [this]() {
        QStringList ids;
        for (NWQMCSite& site : m_NWQMCData->m_Sites) {
            site.m_Selected = false;
            ids << site.m_SiteID;
        }
        if (m_Viewer) {
            m_Viewer->RemoveSites(ids, true);
            m_Viewer->ReplotAndResetZoom();
            m_Viewer->repaint();
        }
    });
}

// ---- Rectangle and polygon ----

void XNWQMCSiteItem::selectFoundSites(const QStringList& found, SiteArea /*area*/)
{
    const int count = m_NWQMCData->SelectedSiteCount() + found.size();
    if (SelectionLimit::exceeded(count)) {
        SelectionLimit::warn(NWQMCAreaOpening, count);
        return;
    }
    bool cursor = XUtility::setWaitCursor();
    for (const QString& id : found)
        m_NWQMCData->m_Sites[id].m_Selected = true;
    if (m_Viewer && !found.isEmpty())
        m_Viewer->AddSites(found);
    XUtility::restoreCursor(cursor);
}

void XNWQMCSiteItem::deselectFoundSites(const QStringList& found)
{
    bool cursor = XUtility::setWaitCursor();
    for (const QString& id : found)
        m_NWQMCData->m_Sites[id].m_Selected = false;
    if (m_Viewer && !found.isEmpty())
        m_Viewer->RemoveSitesAndData(found);
    XUtility::restoreCursor(cursor);
}

// ---- Radius ----

bool XNWQMCSiteItem::radiusCentre(double* x, double* y) const
{
    if (g_AppData->m_FeaturePicked && holdsSite(m_PickedSiteID)) {
        const NWQMCSite& site = *m_NWQMCData->m_Sites.constFind(m_PickedSiteID);
        *x = site.m_X;
        *y = site.m_Y;
        return true;
    }
    return RadiusSearch::eventWorldPoint(x, y);
}

void XNWQMCSiteItem::SelectWellswithinRadius()
{
    if (!g_AppData || !m_NWQMCData)
        return;
    double x = 0.0, y = 0.0;
    const bool haveCentre = radiusCentre(&x, &y);
    // Without a centre on the globe no site can be measured and no circle drawn.
    double latitude = 0.0, longitude = 0.0, radius = 0.0;
    if (!RadiusSearch::askCircle(haveCentre, x, y, &latitude, &longitude, &radius))
        return;
    const QStringList found = sitesWhere([&](const NWQMCSite& site) {
        return !site.m_Selected && site.m_Displayed
            && RadiusSearch::mapPointWithin(latitude, longitude, radius, site.m_X, site.m_Y);
    });
    const int count = m_NWQMCData->SelectedSiteCount() + found.size();
    if (SelectionLimit::exceeded(count)) {
        SelectionLimit::warn(QStringLiteral("The number of selected wells ("), count);
    } else {
        for (const QString& id : found)
            m_NWQMCData->m_Sites[id].m_Selected = true;
        if (m_Viewer) {
            m_Viewer->AddSites(found);
            m_Viewer->RefreshChart();
        }
    }
    RadiusSearch::showCircleOrRedraw(latitude, longitude, radius, m_SearchCircleSeconds, [this]() { Redraw(true); });
}
