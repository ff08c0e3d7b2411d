// The context menu of an environmental-site layer and its zoom to all sites.
#include "layers/envsites/XEnvSiteItem.h"

#include "app/GAppData.h"
#include "framework/MenuEntry.h"
#include "framework/SiteExtent.h"
#include "layers/envsites/VEnvSite.h"
#include "layers/envsites/ZEnvSiteData.h"

#include <QMenu>

#include <algorithm>

void XEnvSiteItem::contextMenu()
{
    QMenu menu;
    MenuEntry::add(&menu, ":/images/show.png", tr("Show All Items"), this, &XEnvSiteItem::showAllItems);
    MenuEntry::add(&menu, ":/images/hide.png", tr("Hide All Items"), this, &XEnvSiteItem::hideAllItems);
    menu.addSeparator();
    // The on-map state enables two entries: zoom needs the layer on the map, and the attribute
    // table needs it only when the family says so.
    const bool onMap = isCheckedUpToRoot();
    MenuEntry::add(&menu, ":/images/table.png", tr("Open Attribute Table"), this,
        &XEnvSiteItem::OpenAttributeTableSlot, onMap || !attributeTableNeedsMap());
    MenuEntry::add(&menu, ":/images/export.png", exportEntryText(), this, &XEnvSiteItem::ExportData);
    MenuEntry::add(&menu, ":/images/export.png", shapefileEntryText(), this, &XEnvSiteItem::ExportToShapefile);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/goto.png", zoomEntryText(), this, &XEnvSiteItem::ZoomToAllLocations,
        onMap);
    menu.addSeparator();
    MenuEntry::execLayerMenu(menu, this);
}

void XEnvSiteItem::ZoomToAllLocations()
{
    // The project counts as modified even when there are no sites to zoom to.
    if (g_AppData)
        g_AppData->m_Modified = true;
    const int count = siteCount();
    // With no sites or no visual, the method returns before the box is made, so flyTo is never
    // reached.
    if (count == 0 || !m_SiteVisual)
        return;
    // The box collects the position of each of the count sites, then flyTo moves the view to it.
    SiteExtent box;
    for (int i = 0; i < count; ++i) {
        double x = 0.0, y = 0.0;
        m_SiteVisual->sitePosition(i, x, y);
        box.add(x, y);
    }
    box.flyTo();
}
