// Taking sites of an NWIS layer off the display (one site, the selected
// sites, by id or by list) and handing sites to the open viewer. Removed
// sites leave the layer until the site search is run on it again.
#include "layers/nwis/XNWISItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "layers/nwis/XNWISPropertyTable.h"
#include "layers/nwis/XNWISViewer.h"
#include "layers/nwis/ZNWISData.h"

void XNWISItem::RemoveFeature(const QString& featureID)
{
    if (!holdsSite(featureID))
        return;
    m_MenuSiteID = featureID;
    RemoveSite();
}

void XNWISItem::rebuildAfterRemoval()
{
    rebuildSiteLayer();
    refreshSettingTable();
}

void XNWISItem::RemoveSite()
{
    if (!g_AppData || !m_NWISData || !confirmSiteRemoval(tr("Do you want to remove the site from Display?")))
        return;
    bool cursor = XUtility::setWaitCursor();
    RemoveSiteById(QString(m_MenuSiteID), true);
    rebuildAfterRemoval();
    // The data table is emptied whichever site it showed.
    if (m_Viewer)
        m_Viewer->clearDataTable();
    XUtility::restoreCursor(cursor);
}

void XNWISItem::RemoveSelectedSites()
{
    if (!g_AppData || !m_NWISData
        || !confirmSiteRemoval(tr("Do you want to remove the selected sites from Display?")))
        return;
    g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    // Selected sites of a hidden class go too.
    RemoveSiteList(sitesWhere([](const NWISSite& site) { return site.m_Selected; }), true, true);
    rebuildAfterRemoval();
    XUtility::restoreCursor(cursor);
}

void XNWISItem::releaseRemovedSites(const QStringList& siteIDs)
{
    // A removed pick leaves nothing in the property table.
    if (g_AppData->m_SelectedItem == m_Visual && siteIDs.contains(g_AppData->m_SelectedFeatureID)) {
        if (auto* table = qobject_cast<XNWISPropertyTable*>(m_PropertyTable))
            table->showSite(QString());
        XUtility::releasePick(m_Visual, true);
    }
    if (siteIDs.contains(m_PickedSiteID))
        m_PickedSiteID.clear();
}

void XNWISItem::RemoveSiteById(const QString& siteID, bool replot)
{
    if (!g_AppData || !m_NWISData || siteID.isEmpty())
        return;
    g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    releaseRemovedSites({ siteID });
    if (m_Viewer) {
        m_Viewer->RemoveRowFromControlTable(siteID);
        m_Viewer->RemoveCurve(siteID);
        m_Viewer->UpdateAxisScales();
        if (replot)
            m_Viewer->ReplotAndResetZoom();
    }
    m_NWISData->m_Sites.remove(siteID);
    XUtility::restoreCursor(cursor);
}

void XNWISItem::RemoveSiteList(const QStringList& siteIDs, bool replot, bool removeFromData)
{
    if (!g_AppData || !m_NWISData || siteIDs.isEmpty())
        return;
    g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    releaseRemovedSites(siteIDs);
    if (m_Viewer) {
        m_Viewer->RemoveSites(siteIDs);
        m_Viewer->UpdateAxisScales();
        if (siteIDs.contains(m_Viewer->m_CurrentSiteID))
            m_Viewer->clearDataTable();
        if (replot)
            m_Viewer->ReplotAndResetZoom();
    }
    if (removeFromData) {
        for (const QString& id : siteIDs)
            m_NWISData->m_Sites.remove(id);
    }
    XUtility::restoreCursor(cursor);
}

void XNWISItem::AddSitesToViewer(const QStringList& siteIDs, bool replot)
{
    if (!g_AppData || siteIDs.isEmpty())
        return;
    g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    if (m_Viewer) {
        m_Viewer->AddSites(siteIDs);
        m_Viewer->UpdateAxisScales();
        if (replot)
            m_Viewer->ReplotAndResetZoom();
    }
    XUtility::restoreCursor(cursor);
}
