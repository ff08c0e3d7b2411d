// The tree and map menus of a Water Quality Portal site collection, its
// zoom commands and "Modify...".
#include "layers/wqp/XNWQMCSiteItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "framework/PublicSiteMenus.h"
#include "framework/SiteExtent.h"
#include "layers/wqp/NWQMCDialog.h"
#include "layers/wqp/ZNWQMCData.h"


namespace {

// The portal's menus call every place a site.
PublicSiteMenus::Words nwqmcSiteWords()
{
    return { XNWQMCSiteItem::tr("Site"), XNWQMCSiteItem::tr("Sites") };
}

} // namespace

void XNWQMCSiteItem::contextMenu()
{
    PublicSiteMenus::execTreeMenu(this, nwqmcSiteWords(), m_NWQMCData ? m_NWQMCData->SelectedSiteCount() : 0, true);
}

void XNWQMCSiteItem::mapMenu()
{
    if (!m_NWQMCData || m_NWQMCData->DisplayedSiteCount() < 1)
        return;
    PublicSiteMenus::execMapMenu(g_AppData ? g_AppData->m_Canvas : nullptr, this, nwqmcSiteWords(),
        m_NWQMCData->SelectedSiteCount() >= 1, &XNWQMCSiteItem::RemoveDisplayedSites);
}

void XNWQMCSiteItem::mapFeatureMenu(const QString& featureId)
{
    if (featureId.trimmed().isEmpty() || !m_NWQMCData)
        return;
    m_CurrentSiteID = featureId;
    PublicSiteMenus::execSiteMenu(g_AppData ? g_AppData->m_Canvas : nullptr, this, nwqmcSiteWords(),
        m_NWQMCData->IsSiteSelected(featureId), m_NWQMCData->SelectedSiteCount() >= 1,
        &XNWQMCSiteItem::RemoveDisplayedSites, tr("Water Parameter Time Series"));
}

void XNWQMCSiteItem::zoomToSites(const std::function<bool(const NWQMCSite&)>& condition)
{
    if (g_AppData)
        g_AppData->m_Modified = true;
    if (!m_NWQMCData)
        return;
    SiteExtent box;
    for (const NWQMCSite& site : qAsConst(m_NWQMCData->m_Sites)) {
        if (condition(site))
            box.add(site.m_X, site.m_Y);
    }
    box.flyTo();
}

void XNWQMCSiteItem::ZoomToAllLocations()
{
    zoomToSites([](const NWQMCSite&) { return true; });
}

void XNWQMCSiteItem::ZoomToSelectedLocations()
{
    zoomToSites([](const NWQMCSite& site) { return site.m_Displayed && site.m_Selected; });
}

void XNWQMCSiteItem::Modify()
{
    if (!m_NWQMCData)
        return;
    const QStringList oldIds = m_NWQMCData->m_Sites.keys();
    NWQMCDialog dialog(m_NWQMCData, GAppData::dialogParent(),
        Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    dialog.setModal(false);
    dialog.show();
    dialog.initialize();
    if (dialog.exec() != QDialog::Accepted)
        return;
    bool cursor = XUtility::setWaitCursor();
    QStringList removed;
    for (const QString& id : oldIds) {
        if (!m_NWQMCData->m_Sites.contains(id))
            removed << id;
    }
    DropSites(removed, true, false);
    legendPixmap();
    refreshSettingTable();
    Redraw(true);
    XUtility::restoreCursor(cursor);
}
