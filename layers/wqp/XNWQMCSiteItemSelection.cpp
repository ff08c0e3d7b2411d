// Selecting and deselecting the sites of a Water Quality Portal collection
// (one site, all, a rectangle, a polygon or a radius) within the
// application's selection limit. Only displayed sites take part in the
// area selections; each operation names its own count when it refuses.
#include "layers/wqp/XNWQMCSiteItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/SiteRadiusSelection.h"
#include "framework/SelectionLimit.h"
#include "layers/wqp/XNWQMCViewerDialog.h"
#include "layers/wqp/ZNWQMCData.h"

namespace {
// This is the opening of the limit warning for rectangle and polygon selections;
// SelectionLimit::warn receives it together with the count.
const QString NWQMCAreaOpening = QStringLiteral("The number of selected sites (");
} // namespace

// ---- One site ----

XSiteItem::SiteCommands XNWQMCSiteItem::siteCommands()
{
    // The shared site code gets a pointer, not a copy, so it reads whatever ID is current when the
    // command runs.
    return { &m_CurrentSiteID, [this]() { SelectSite(); }, [this]() { UnselectSite(); } };
}

void XNWQMCSiteItem::SelectSite()
{
    if (!g_AppData || !m_NWQMCData || m_CurrentSiteID.isEmpty())
        return;
    selectOneSite(m_CurrentSiteID, true,
        [](int selected) { SelectionLimit::warn(QStringLiteral("The number of selected NWQMC sites ("), selected); },
        [this](const QString& id) {
            // holdsSite is checked before operator[], which would otherwise insert a default site.
            // The site is plotted only when the viewer accepts it (AddSite true) and its m_PlotOn
            // is nonzero.
            if (m_Viewer && m_Viewer->AddSite(id) && holdsSite(id) && m_NWQMCData->m_Sites[id].m_PlotOn != 0) {
                m_NWQMCData->m_Sites[id].m_Selected = true;
                m_Viewer->PlotSite(id);
                m_Viewer->UpdateChart();
            }
            // The data marks the site selected whether or not the viewer took it.
            m_NWQMCData->SetSiteSelected(id, true);
        });
}

void XNWQMCSiteItem::UnselectSite()
{
    if (!g_AppData || !m_NWQMCData || m_CurrentSiteID.isEmpty())
        return;
    // The callback unselects the site in the data, redraws the layer and takes the site out of the
    // viewer if one is open.
    deselectOneSite(m_CurrentSiteID, PickBack::Always, [this](const QString& id) {
        m_NWQMCData->SetSiteSelected(id, false);
        Redraw(true);
        if (m_Viewer)
            m_Viewer->RemoveSite(id);
    });
}

// ---- All sites ----

void XNWQMCSiteItem::SelectAll()
{
    if (!g_AppData || !m_NWQMCData)
        return;
    // The callback receives the displayed IDs, marks each one selected and shows them all in the
    // viewer with the zoom reset.
    selectAllDisplayedSites(QStringLiteral("wells"), true, [this](const QStringList& displayed) {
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
        // Every site in the collection is deselected, hidden ones included. All their IDs go to
        // the viewer with dropData true.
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

void XNWQMCSiteItem::selectFoundSites(const QStringList& found, SiteArea area)
{
    // The count adds the found sites to those already selected. For example, 90 selected plus 15
    // found gives 105, which is checked against the application limit. When the limit is exceeded,
    // nothing is selected.
    const int count = m_NWQMCData->SelectedSiteCount() + found.size();
    if (SelectionLimit::exceeded(count)) {
        // The radius's warning names wells.
        SelectionLimit::warn(area == SiteArea::Radius ? QStringLiteral("The number of selected wells (")
                                                      : NWQMCAreaOpening,
            count);
        return;
    }
    // The radius branch runs without the wait cursor and refreshes the chart after adding the
    // sites. Rectangle and polygon only add sites, and skip the viewer when none were found.
    if (area == SiteArea::Radius) {
        for (const QString& id : found)
            m_NWQMCData->m_Sites[id].m_Selected = true;
        if (m_Viewer) {
            m_Viewer->AddSites(found);
            m_Viewer->RefreshChart();
        }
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

bool XNWQMCSiteItem::pickedSitePosition(double* x, double* y) const
{
    // Dereferencing constFind relies on holdsSite having found the picked ID.
    if (!g_AppData->m_FeaturePicked || !holdsSite(m_PickedSiteID))
        return false;
    const NWQMCSite& site = *m_NWQMCData->m_Sites.constFind(m_PickedSiteID);
    *x = site.m_X;
    *y = site.m_Y;
    return true;
}

void XNWQMCSiteItem::SelectWellswithinRadius()
{
    if (!g_AppData || !m_NWQMCData)
        return;
    SiteRadiusSelection::run(this, m_SearchCircleSeconds, true);
}
