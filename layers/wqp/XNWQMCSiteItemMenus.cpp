// The tree and map menus of a Water Quality Portal site collection, its
// zoom commands and "Modify...".
#include "layers/wqp/XNWQMCSiteItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "framework/MenuEntry.h"
#include "framework/SiteExtent.h"
#include "framework/XObjectList.h"
#include "layers/wqp/NWQMCDialog.h"
#include "layers/wqp/ZNWQMCData.h"

#include <QCursor>
#include <QMenu>

namespace {

// The entries both map menus offer for the collection's selection.
void addNWQMCSelectionEntries(QMenu* menu, XNWQMCSiteItem* item, bool anySelected)
{
    MenuEntry::add(menu, ":/images/radius.png", QObject::tr("Select Sites within Radius"), item,
        &XNWQMCSiteItem::SelectWellswithinRadius);
    MenuEntry::add(menu, ":/images/select.png", QObject::tr("Select All Sites"), item, &XNWQMCSiteItem::SelectAll);
    MenuEntry::add(menu, ":/images/unselect.png", QObject::tr("Deselect All Sites"), item,
        &XNWQMCSiteItem::DeselectAll, anySelected);
}

void addNWQMCRemoveSelectedEntry(QMenu* menu, XNWQMCSiteItem* item, bool anySelected)
{
    MenuEntry::add(menu, ":/images/delete_selection.png", QObject::tr("Remove Selected Sites from Display"), item,
        &XNWQMCSiteItem::RemoveDisplayedSites, anySelected);
}

} // namespace

void XNWQMCSiteItem::contextMenu()
{
    QMenu menu;
    const bool onMap = isCheckedUpToRoot();
    const int selected = m_NWQMCData ? m_NWQMCData->SelectedSiteCount() : 0;
    MenuEntry::add(&menu, ":/images/show.png", tr("Show All Items"), this, &XNWQMCSiteItem::showAllItems);
    MenuEntry::add(&menu, ":/images/hide.png", tr("Hide All Items"), this, &XNWQMCSiteItem::hideAllItems);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/table.png", tr("Open Attribute Table"), this,
        &XNWQMCSiteItem::OpenAttributeTableSlot, onMap);
    MenuEntry::add(&menu, ":/images/export.png", tr("Export Site Data"), this, &XNWQMCSiteItem::ExportData);
    MenuEntry::add(&menu, ":/images/export.png", tr("Export Sites to Shapefile"), this,
        &XNWQMCSiteItem::ExportToShapefile);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/goto.png", tr("Zoom to All Sites"), this, &XNWQMCSiteItem::ZoomToAllLocations,
        onMap);
    MenuEntry::add(&menu, ":/images/goto.png", tr("Zoom to Selected Sites"), this,
        &XNWQMCSiteItem::ZoomToSelectedLocations, selected > 0 && onMap);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/edit.png", tr("Modify..."), this, &XNWQMCSiteItem::Modify);
    menu.addSeparator();
    if (auto* list = qobject_cast<XObjectList*>(treeWidget()))
        MenuEntry::add(&menu, ":/images/remove.png", tr("Remove Item"), list, &XObjectList::removeObject);
    menu.addSeparator();
    MenuEntry::addMoves(&menu, this);
    menu.exec(QCursor::pos());
}

void XNWQMCSiteItem::mapMenu()
{
    if (!m_NWQMCData || m_NWQMCData->DisplayedSiteCount() < 1)
        return;
    const bool anySelected = m_NWQMCData->SelectedSiteCount() >= 1;
    QMenu menu(g_AppData ? g_AppData->m_Canvas : nullptr);
    addNWQMCSelectionEntries(&menu, this, anySelected);
    menu.addSeparator();
    addNWQMCRemoveSelectedEntry(&menu, this, anySelected);
    menu.exec(QCursor::pos());
}

void XNWQMCSiteItem::mapFeatureMenu(const QString& featureId)
{
    if (featureId.trimmed().isEmpty() || !m_NWQMCData)
        return;
    m_CurrentSiteID = featureId;
    const bool siteSelected = m_NWQMCData->IsSiteSelected(featureId);
    const bool anySelected = m_NWQMCData->SelectedSiteCount() >= 1;
    QMenu menu(g_AppData ? g_AppData->m_Canvas : nullptr);
    MenuEntry::add(&menu, ":/images/select.png", tr("Select Site"), this, &XNWQMCSiteItem::SelectSite,
        !siteSelected, QStringLiteral("S"));
    MenuEntry::add(&menu, ":/images/unselect.png", tr("Deselect Site"), this, &XNWQMCSiteItem::UnselectSite,
        siteSelected, QStringLiteral("V"));
    MenuEntry::add(&menu, ":/images/delete.png", tr("Remove Site from Display"), this, &XNWQMCSiteItem::RemoveSite,
        true, QStringLiteral("R"));
    menu.addSeparator();
    addNWQMCSelectionEntries(&menu, this, anySelected);
    addNWQMCRemoveSelectedEntry(&menu, this, anySelected);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/chart.png", tr("Water Parameter Time Series"), this,
        &XNWQMCSiteItem::DisplayData, true);
    menu.exec(QCursor::pos());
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
