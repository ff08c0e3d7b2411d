// The tree menu of an NWIS layer, its zoom commands and "Modify...".
#include "layers/nwis/XNWISItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/MenuEntry.h"
#include "framework/XObjectList.h"
#include "layers/nwis/NWISDialog.h"
#include "layers/nwis/VNWIS.h"
#include "layers/nwis/XNWISPropertyTable.h"
#include "layers/nwis/ZNWISData.h"

#include <QCursor>
#include <QMenu>

#include <algorithm>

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
    // The dialog has rewritten the site map: a pick on a site that left the
    // layer goes with it.
    if (!m_PickedSiteID.isEmpty() && !m_NWISData->m_Sites.contains(m_PickedSiteID)) {
        XUtility::releasePick(m_NWISVisual, false);
        m_PickedSiteID.clear();
        if (auto* table = qobject_cast<XNWISPropertyTable*>(m_PropertyTable))
            table->showSite(QString());
    }
    legendPixmap();
    refreshSettingTable();
    Redraw(true);
    XUtility::restoreCursor(cursor);
}
