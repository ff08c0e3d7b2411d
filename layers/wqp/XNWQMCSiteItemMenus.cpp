// The tree and map menus of a Water Quality Portal site collection and
// "Modify...".
#include "layers/wqp/XNWQMCSiteItem.h"

#include "app/GAppData.h"
#include "canvas/XCanvas3D.h"
#include "framework/PublicSiteMenus.h"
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
    // The selected-site count is 0 when the item has no collection, so the tree menu still opens
    // without one.
    PublicSiteMenus::execTreeMenu(this, nwqmcSiteWords(), m_NWQMCData ? m_NWQMCData->SelectedSiteCount() : 0, true);
}

void XNWQMCSiteItem::mapMenu()
{
    // The map menu opens only when the collection has at least one displayed site. It is told
    // whether any site is selected and is given RemoveDisplayedSites as its removal handler.
    if (!m_NWQMCData || m_NWQMCData->DisplayedSiteCount() < 1)
        return;
    PublicSiteMenus::execMapMenu(g_AppData ? g_AppData->m_Canvas : nullptr, this, nwqmcSiteWords(),
        m_NWQMCData->SelectedSiteCount() >= 1, &XNWQMCSiteItem::RemoveDisplayedSites);
}

void XNWQMCSiteItem::mapFeatureMenu(const QString& featureId)
{
    if (featureId.trimmed().isEmpty() || !m_NWQMCData)
        return;
    // The right-clicked feature becomes the current site, because siteCommands hands
    // &m_CurrentSiteID to the site menu and RemoveSite reads it.
    m_CurrentSiteID = featureId;
    PublicSiteMenus::execSiteMenu(g_AppData ? g_AppData->m_Canvas : nullptr, this, nwqmcSiteWords(),
        m_NWQMCData->IsSiteSelected(featureId), m_NWQMCData->SelectedSiteCount() >= 1,
        &XNWQMCSiteItem::RemoveDisplayedSites, tr("Water Parameter Time Series"));
}

void XNWQMCSiteItem::Modify()
{
    if (!m_NWQMCData)
        return;
    // IDs are taken before the dialog runs so finishModify can compare them with the keys
    // afterwards. Sites missing from the new keys are already gone from m_Sites, so DropSites gets
    // erase off and only clears picks and the viewer.
    const QStringList oldIds = m_NWQMCData->m_Sites.keys();
    NWQMCDialog dialog(m_NWQMCData, GAppData::dialogParent(), PublicSiteDialog::layerWindowFlags());
    // A cancelled dialog leaves the collection and its display untouched.
    if (!dialog.runForLayer(PublicSiteDialog::Start::ShowFirst))
        return;
    finishModify(oldIds, m_NWQMCData->m_Sites.keys(), [this](const QStringList& removed) {
        DropSites(removed, true, false);
    });
}
