// The tree menu and the two map menus of an NWIS layer, its zoom commands
// and "Modify...".
#include "layers/nwis/XNWISItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/MenuEntry.h"
#include "canvas/XCanvas3D.h"
#include "framework/XObjectList.h"
#include "layers/nwis/NWISDialog.h"
#include "layers/nwis/VNWIS.h"
#include "layers/nwis/ZNWISData.h"

#include <QCursor>
#include <QMenu>

#include <algorithm>

namespace {

// The entries both map menus share: radius, all and none.
void addNWISGroupEntries(QMenu* menu, XNWISItem* item, bool anySelected)
{
    const QString sites = item->siteWord(true);
    MenuEntry::add(menu, ":/images/radius.png", XNWISItem::tr("Select %1 within Radius").arg(sites), item,
        &XNWISItem::SelectWellswithinRadius);
    MenuEntry::add(menu, ":/images/select.png", XNWISItem::tr("Select All %1").arg(sites), item, &XNWISItem::SelectAll);
    MenuEntry::add(menu, ":/images/unselect.png", XNWISItem::tr("Deselect All %1").arg(sites), item,
        &XNWISItem::DeselectAll, anySelected);
}

void addNWISRemoveSelectedEntry(QMenu* menu, XNWISItem* item, bool anySelected)
{
    MenuEntry::add(menu, ":/images/delete_selection.png",
        XNWISItem::tr("Remove Selected %1 from Display").arg(item->siteWord(true)), item,
        &XNWISItem::RemoveSelectedSites, anySelected);
}

} // namespace

void XNWISItem::contextMenu()
{
    QMenu menu;
    const bool onMap = isCheckedUpToRoot();
    const int selected = m_NWISData ? m_NWISData->SelectedSiteCount() : 0;
    MenuEntry::add(&menu, ":/images/table.png", tr("Open Attribute Table"), this, &XNWISItem::OpenAttributeTableSlot,
        onMap);
    MenuEntry::add(&menu, ":/images/export.png", tr("Export %1 Data").arg(siteWord(false)), this,
        &XNWISItem::ExportData);
    MenuEntry::add(&menu, ":/images/export.png", tr("Export %1 to Shapefile").arg(siteWord(true)), this,
        &XNWISItem::ExportToShapefile);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/goto.png", tr("Zoom to All %1").arg(siteWord(true)), this,
        &XNWISItem::ZoomToAllLocations, onMap);
    MenuEntry::add(&menu, ":/images/goto.png", tr("Zoom to Selected %1").arg(siteWord(true)), this,
        &XNWISItem::ZoomToSelectedLocations, selected > 0 && onMap);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/edit.png", tr("Modify..."), this, &XNWISItem::Modify);
    menu.addSeparator();
    if (auto* list = qobject_cast<XObjectList*>(treeWidget()))
        MenuEntry::add(&menu, ":/images/remove.png", tr("Remove Item"), list, &XObjectList::removeObject);
    menu.addSeparator();
    MenuEntry::addMoves(&menu, this);
    menu.exec(QCursor::pos());
}

void XNWISItem::mapMenu()
{
    if (!m_NWISData || m_NWISData->DisplayedSiteCount() == 0)
        return;
    const bool anySelected = m_NWISData->SelectedSiteCount() >= 1;
    QMenu menu(g_AppData ? g_AppData->m_Canvas : nullptr);
    addNWISGroupEntries(&menu, this, anySelected);
    menu.addSeparator();
    addNWISRemoveSelectedEntry(&menu, this, anySelected);
    menu.exec(QCursor::pos());
}

void XNWISItem::mapFeatureMenu(const QString& siteID)
{
    if (siteID.trimmed().isEmpty() || !m_NWISData)
        return;
    m_MenuSiteID = siteID;
    const bool siteSelected = m_NWISData->IsSiteSelected(siteID);
    const bool anySelected = m_NWISData->SelectedSiteCount() > 0;
    const QString site = siteWord(false);
    QMenu menu(g_AppData ? g_AppData->m_Canvas : nullptr);
    MenuEntry::add(&menu, ":/images/select.png", tr("Select %1").arg(site), this, &XNWISItem::SelectSite,
        !siteSelected, QStringLiteral("S"));
    MenuEntry::add(&menu, ":/images/unselect.png", tr("Deselect %1").arg(site), this, &XNWISItem::UnselectSite,
        siteSelected, QStringLiteral("V"));
    MenuEntry::add(&menu, ":/images/delete.png", tr("Remove %1 from Display").arg(site), this, &XNWISItem::RemoveSite,
        true, QStringLiteral("R"));
    menu.addSeparator();
    addNWISGroupEntries(&menu, this, anySelected);
    addNWISRemoveSelectedEntry(&menu, this, anySelected);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/chart.png", viewerName(), this, &XNWISItem::DisplayData, true);
    menu.exec(QCursor::pos());
}

template <typename Condition>
void XNWISItem::zoomToSites(Condition condition)
{
    if (g_AppData)
        g_AppData->m_Modified = true;
    if (!m_NWISData)
        return;
    bool any = false;
    double extent[4] = { 0, 0, 0, 0 };
    for (const NWISSite& site : qAsConst(m_NWISData->m_Sites)) {
        if (!condition(site))
            continue;
        if (!any) {
            extent[0] = extent[1] = site.m_DisplayX;
            extent[2] = extent[3] = site.m_DisplayY;
            any = true;
            continue;
        }
        extent[0] = std::min(extent[0], site.m_DisplayX);
        extent[1] = std::max(extent[1], site.m_DisplayX);
        extent[2] = std::min(extent[2], site.m_DisplayY);
        extent[3] = std::max(extent[3], site.m_DisplayY);
    }
    if (any)
        flyToSiteExtent(extent);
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
