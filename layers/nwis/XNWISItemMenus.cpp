// The tree menu and the two map menus of an NWIS layer, its zoom commands
// and "Modify...".
#include "layers/nwis/XNWISItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "framework/PublicSiteMenus.h"
#include "framework/SiteExtent.h"
#include "layers/nwis/NWISDialog.h"
#include "layers/nwis/VNWIS.h"
#include "layers/nwis/ZNWISData.h"

void XNWISItem::contextMenu()
{
    PublicSiteMenus::execTreeMenu(this, { siteWord(false), siteWord(true) },
        m_NWISData ? m_NWISData->SelectedSiteCount() : 0, false);
}

void XNWISItem::mapMenu()
{
    if (!m_NWISData || m_NWISData->DisplayedSiteCount() == 0)
        return;
    PublicSiteMenus::execMapMenu(g_AppData ? g_AppData->m_Canvas : nullptr, this, { siteWord(false), siteWord(true) },
        m_NWISData->SelectedSiteCount() >= 1, &XNWISItem::RemoveSelectedSites);
}

void XNWISItem::mapFeatureMenu(const QString& siteID)
{
    if (siteID.trimmed().isEmpty() || !m_NWISData)
        return;
    m_MenuSiteID = siteID;
    PublicSiteMenus::execSiteMenu(g_AppData ? g_AppData->m_Canvas : nullptr, this,
        { siteWord(false), siteWord(true) }, m_NWISData->IsSiteSelected(siteID), m_NWISData->SelectedSiteCount() > 0,
        &XNWISItem::RemoveSelectedSites, viewerName());
}

template <typename Condition>
void XNWISItem::zoomToSites(Condition condition)
{
    if (g_AppData)
        g_AppData->m_Modified = true;
    if (!m_NWISData)
        return;
    SiteExtent box;
    for (const NWISSite& site : qAsConst(m_NWISData->m_Sites)) {
        if (condition(site))
            box.add(site.m_DisplayX, site.m_DisplayY);
    }
    box.flyTo();
}

void XNWISItem::ZoomToAllLocations()
{
    zoomToSites([](const NWISSite&) { return true; });
}

void XNWISItem::ZoomToSelectedLocations()
{
    zoomToSites([](const NWISSite& site) { return site.m_Selected && site.m_Displayed; });
}

void XNWISItem::Modify()
{
    if (!m_NWISData)
        return;
    const QStringList before = m_NWISData->m_Sites.keys();
    const bool stations = m_NWISData->m_SiteKind == ZNWISData::Stations;
    NWISDialog dialog(m_NWISData, GAppData::dialogParent(),
        Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(stations ? tr("NWIS - Stations") : tr("NWIS - Wells"));
    dialog.setModal(false);
    dialog.show();
    dialog.initialize();
    if (dialog.exec() != QDialog::Accepted)
        return;
    bool cursor = XUtility::setWaitCursor();
    // The dialog has rewritten the site map: the sites left out of its list
    // leave the viewer, and a pick on one of them goes with it.
    QStringList kept;
    for (int row = 0; row < dialog.table_displayedWells->rowCount(); ++row) {
        if (const QTableWidgetItem* cell = dialog.table_displayedWells->item(row, 0))
            kept << cell->text().trimmed();
    }
    QStringList dropped;
    for (const QString& id : qAsConst(before)) {
        if (!kept.contains(id))
            dropped << id;
    }
    RemoveSiteList(dropped, true, false);
    legendPixmap();
    refreshSettingTable();
    Redraw(true);
    XUtility::restoreCursor(cursor);
}
