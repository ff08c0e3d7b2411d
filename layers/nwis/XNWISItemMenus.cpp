// The tree menu and the two map menus of an NWIS layer and "Modify...".
#include "layers/nwis/XNWISItem.h"

#include "app/GAppData.h"
#include "canvas/XCanvas3D.h"
#include "framework/PublicSiteMenus.h"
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

void XNWISItem::Modify()
{
    if (!m_NWISData)
        return;
    const QStringList before = m_NWISData->m_Sites.keys();
    const bool stations = m_NWISData->m_SiteKind == ZNWISData::Stations;
    NWISDialog dialog(m_NWISData, GAppData::dialogParent(), PublicSiteDialog::layerWindowFlags());
    dialog.setWindowTitle(stations ? tr("NWIS - Stations") : tr("NWIS - Wells"));
    if (!dialog.runForLayer(PublicSiteDialog::Start::ShowFirst))
        return;
    // The dialog has rewritten the site map: the sites left out of its list
    // leave the viewer, and a pick on one of them goes with it.
    QStringList kept;
    for (int row = 0; row < dialog.table_displayedWells->rowCount(); ++row) {
        if (const QTableWidgetItem* cell = dialog.table_displayedWells->item(row, 0))
            kept << cell->text().trimmed();
    }
    finishModify(before, kept, [this](const QStringList& dropped) { RemoveSiteList(dropped, true, false); });
}
