// Selecting and deselecting the sites of an NWIS layer (one site, all, a
// rectangle, a polygon or a radius) within the application's selection
// limit, keeping the pick and the open viewer in step.
#include "layers/nwis/XNWISItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/SiteRadiusSelection.h"
#include "framework/SelectionLimit.h"
#include "layers/nwis/XNWISViewer.h"
#include "layers/nwis/ZNWISData.h"

namespace {
// This opening is used for rectangle and polygon selections. The radius has its own wording, which
// names wells.
const QString NWISAreaLimitOpening = QStringLiteral("The number of selected sites (");
} // namespace

bool XNWISItem::holdsSite(const QString& siteID) const
{
    // This returns false when there is no data or the id is empty, so callers can pass an
    // unchecked feature id.
    return m_NWISData && !siteID.isEmpty() && m_NWISData->m_Sites.contains(siteID);
}

QStringList XNWISItem::siteIDsWhere(const std::function<bool(const SitePoint&)>& condition) const
{
    return sitesWhere([&condition](const NWISSite& site) {
        // The base class's point condition is adapted by passing each site's display position and
        // its displayed and selected flags.
        return condition({ site.m_DisplayX, site.m_DisplayY, site.m_Displayed, site.m_Selected });
    });
}

QStringList XNWISItem::sitesWhere(const std::function<bool(const NWISSite&)>& condition) const
{
    QStringList ids;
    if (!m_NWISData)
        return ids;
    // A QMap is walked in ascending key order, so the ids come out sorted. Without data the list
    // is empty.
    for (auto site = m_NWISData->m_Sites.constBegin(); site != m_NWISData->m_Sites.constEnd(); ++site) {
        if (condition(*site))
            ids << site.key();
    }
    return ids;
}

// ---- One site ----

XSiteItem::SiteCommands XNWISItem::siteCommands()
{
    // The base class gets the address of m_MenuSiteID, so it always reads the site the menu or key
    // last addressed.
    return { &m_MenuSiteID, [this]() { SelectSite(); }, [this]() { UnselectSite(); } };
}

void XNWISItem::SelectSite()
{
    if (!g_AppData || !m_NWISData || m_MenuSiteID.isEmpty())
        return;
    selectOneSite(m_MenuSiteID, true,
        [](int selected) { SelectionLimit::warn(QStringLiteral("The number of selected NWIS sites ("), selected); },
        [this](const QString& id) {
            // The site is flagged and plotted only when the viewer accepts it and shows curves for
            // it. m_Selected is set before PlotWell so the plot sees the site as selected.
            if (m_Viewer && m_Viewer->AddSite(id)) {
                const auto site = m_NWISData->m_Sites.find(id);
                // The viewer's own switch: a station's flow curves may be off while its level one is on.
                if (site != m_NWISData->m_Sites.end() && m_Viewer->SiteCurvesShown(*site)) {
                    site->m_Selected = true;
                    m_Viewer->PlotWell(id);
                    m_Viewer->UpdateChart();
                }
            }
            // This runs whether or not a viewer is open, so the layer's selection changes even
            // with no chart.
            m_NWISData->SetSiteSelected(id, true);
        });
}

void XNWISItem::UnselectSite()
{
    if (!g_AppData || !m_NWISData || m_MenuSiteID.isEmpty())
        return;
    // With nothing selected the property table and the viewer fall back to this site.
    deselectOneSite(m_MenuSiteID, PickBack::WhenNoneSelected, [this](const QString& id) {
        m_NWISData->SetSiteSelected(id, false);
        // The map is redrawn before the viewer is updated, so the site loses its selected look
        // even when no viewer is open.
        Redraw(true);
        if (m_Viewer) {
            m_Viewer->RemoveRowFromControlTable(id);
            m_Viewer->RemoveCurve(id);
            m_Viewer->UpdateAxisScales();
            m_Viewer->ReplotAndResetZoom();
        }
    });
}

// ---- All sites ----

void XNWISItem::SelectAll()
{
    if (!g_AppData || !m_NWISData)
        return;
    selectAllDisplayedSites(QStringLiteral("wells"), true, [this](const QStringList& displayed) {
        // Each displayed site is flagged first. The viewer then gets them all in one call with a
        // single replot.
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
            // Every key of the layer is passed, including sites the viewer never showed.
            m_Viewer->RemoveSites(m_NWISData->m_Sites.keys());
            m_Viewer->ReplotAndResetZoom();
            m_Viewer->repaint();
        }
    });
    XUtility::restoreCursor(cursor);
}

// ---- Rectangle and polygon ----

void XNWISItem::selectFoundSites(const QStringList& found, SiteArea area)
{
    // The limit is checked against the sites already selected plus every site found. For example,
    // 10 selected and 5 found checks 15, even if some of the 5 are already selected.
    const int count = m_NWISData->SelectedSiteCount() + found.size();
    if (SelectionLimit::exceeded(count)) {
        // The radius's warning names wells.
        SelectionLimit::warn(area == SiteArea::Radius ? QStringLiteral("The number of selected wells (")
                                                      : NWISAreaLimitOpening,
            count);
        // When the limit is exceeded, nothing is selected.
        return;
    }
    // The radius branch refreshes the chart itself and runs without the wait cursor. Rectangle and
    // polygon selections only add the sites to the viewer.
    if (area == SiteArea::Radius) {
        for (const QString& id : found)
            m_NWISData->m_Sites[id].m_Selected = true;
        if (m_Viewer && !found.isEmpty()) {
            m_Viewer->AddSites(found);
            m_Viewer->RefreshChart();
        }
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
    // Deselection has no limit check. Found ids are cleared in the map, and the viewer drops them
    // with a refresh.
    bool cursor = XUtility::setWaitCursor();
    for (const QString& id : found)
        m_NWISData->m_Sites[id].m_Selected = false;
    if (!found.isEmpty() && m_Viewer)
        m_Viewer->RemoveSitesAndRefresh(found);
    XUtility::restoreCursor(cursor);
}

// ---- Radius ----

bool XNWISItem::pickedSitePosition(double* x, double* y) const
{
    // This returns false when no feature is picked or the pick is not one of this layer's sites.
    // In that case x and y are left untouched.
    if (!g_AppData->m_FeaturePicked || !holdsSite(m_PickedSiteID))
        return false;
    // constFind cannot miss here, because holdsSite has just confirmed the id.
    const NWISSite& site = *m_NWISData->m_Sites.constFind(m_PickedSiteID);
    *x = site.m_DisplayX;
    *y = site.m_DisplayY;
    return true;
}

void XNWISItem::SelectWellswithinRadius()
{
    if (!g_AppData || !m_NWISData)
        return;
    // The search circle setting of this item is passed on to the radius selection.
    SiteRadiusSelection::run(this, m_SearchCircleSeconds, true);
}
