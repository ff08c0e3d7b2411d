// Sites leaving a Water Quality Portal collection's display: one site, the
// selected sites, sites that a site-type switch or "Modify..." took away,
// and sites coming back with their type. Removed sites leave the collection.
#include "layers/wqp/XNWQMCSiteItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/XPropertyTableWidget.h"
#include "layers/wqp/XNWQMCViewerDialog.h"
#include "layers/wqp/ZNWQMCData.h"

void XNWQMCSiteItem::RemoveFeature(const QString& featureID)
{
    // IDs the collection does not hold are ignored. Otherwise the ID becomes current and
    // RemoveSite asks for confirmation.
    if (!holdsSite(featureID))
        return;
    m_CurrentSiteID = featureID;
    RemoveSite();
}

void XNWQMCSiteItem::RemoveSite()
{
    if (!g_AppData || !holdsSite(m_CurrentSiteID)
        || !confirmSiteRemoval(tr("Do you want to remove the site from Display?")))
        return;
    bool cursor = XUtility::setWaitCursor();
    // A copy is passed because releaseDroppedSites clears m_CurrentSiteID when it matches. A
    // reference to the member would then be empty for the later viewer calls and for
    // m_Sites.remove.
    DropSite(QString(m_CurrentSiteID), true);
    // The layer is rebuilt only after the site has left m_Sites.
    rebuildSiteLayer();
    // The data table may still show the removed site, so it is cleared.
    if (m_Viewer)
        m_Viewer->clearDataTable();
    XUtility::restoreCursor(cursor);
}

void XNWQMCSiteItem::RemoveDisplayedSites()
{
    if (!g_AppData || !m_NWQMCData
        || !confirmSiteRemoval(tr("Do you want to remove the selected sites from Display?")))
        return;
    // m_Modified is set even when no site is selected, although DropSites then returns at once on
    // the empty list.
    g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    // Selected sites go with erase on, so besides leaving the viewer they also leave m_Sites.
    DropSites(sitesWhere([](const NWQMCSite& site) { return site.m_Selected; }), true, true);
    rebuildSiteLayer();
    XUtility::restoreCursor(cursor);
}

void XNWQMCSiteItem::releaseDroppedSites(const QStringList& ids)
{
    // A removed pick leaves nothing in the property table.
    if (g_AppData->m_SelectedItem == m_Visual && ids.contains(g_AppData->m_SelectedFeatureID)) {
        if (auto* table = qobject_cast<XPropertyTableWidget*>(m_PropertyTable))
            table->showFeature(QString());
        XUtility::releasePick(m_Visual, true);
    }
    // The stored picked and current IDs are cleared so pickedSitePosition and the site menus never
    // refer to a site that left.
    if (ids.contains(m_PickedSiteID))
        m_PickedSiteID.clear();
    if (ids.contains(m_CurrentSiteID))
        m_CurrentSiteID.clear();
}

void XNWQMCSiteItem::ShowSitesInViewer(const QStringList& ids, bool resetZoom)
{
    if (!g_AppData || ids.isEmpty())
        return;
    // The collection counts as modified even with no viewer open; only the viewer work needs one.
    g_AppData->m_Modified = true;
    if (!m_Viewer)
        return;
    bool cursor = XUtility::setWaitCursor();
    m_Viewer->AddSites(ids);
    m_Viewer->UpdateAxisScales();
    if (resetZoom)
        m_Viewer->ReplotAndResetZoom();
    XUtility::restoreCursor(cursor);
}

void XNWQMCSiteItem::DropSites(const QStringList& ids, bool replot, bool erase)
{
    if (!g_AppData || !m_NWQMCData || ids.isEmpty())
        return;
    g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    // Picks are released before the viewer and m_Sites change.
    releaseDroppedSites(ids);
    if (m_Viewer) {
        m_Viewer->RemoveSites(ids, erase);
        m_Viewer->UpdateAxisScales();
        // The viewer's data table is cleared only when its current site is among the dropped ones.
        if (ids.contains(m_Viewer->m_CurrentSiteID))
            m_Viewer->clearDataTable();
        if (replot)
            m_Viewer->ReplotAndResetZoom();
    }
    // With erase off the sites stay in m_Sites. The legend row uses this when a site type is
    // hidden, so the sites can come back with their type.
    if (erase) {
        for (const QString& id : ids)
            m_NWQMCData->m_Sites.remove(id);
    }
    XUtility::restoreCursor(cursor);
}

void XNWQMCSiteItem::DropSite(const QString& id, bool replot)
{
    if (!g_AppData || !m_NWQMCData || id.isEmpty())
        return;
    g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    releaseDroppedSites({ id });
    if (m_Viewer) {
        // A single site leaves through its control-table row and its curve rather than
        // RemoveSites. It is always erased from m_Sites.
        m_Viewer->RemoveRowFromControlTable(id);
        m_Viewer->RemoveCurve(id);
        m_Viewer->UpdateAxisScales();
        if (replot)
            m_Viewer->ReplotAndResetZoom();
    }
    m_NWQMCData->m_Sites.remove(id);
    XUtility::restoreCursor(cursor);
}
