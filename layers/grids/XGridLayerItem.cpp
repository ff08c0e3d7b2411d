// The shared part of the grid layers' items: building and releasing a layer, hiding it and the
// tree menu.
#include "layers/grids/XGridLayerItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/MenuEntry.h"
#include "framework/VObject.h"
#include "framework/ZObjectData.h"

#include <QMenu>

void XGridLayerItem::showNewLayer()
{
    m_Created = true;
    m_Data->m_Drawn = true;
    m_Data->m_ItemExpanded = true;
    m_Data->m_ItemChecked = true;
    setChecked(true, false);
    finishLayer();
    Redraw(false);
}

void XGridLayerItem::showRestoredLayer()
{
    m_Created = true;
    // The tree reports check changes while the node is set up: the stored state is kept apart.
    const bool checked = m_Data->m_ItemChecked;
    setChecked(checked, false);
    finishLayer();
    if (m_Data->m_Legend.m_Visible)
        CreateOnMapLegend();
}

void XGridLayerItem::finishLayer()
{
    createTables();
    const bool expanded = m_Data->m_ItemExpanded;
    legendPixmap();
    XItem::setExpanded(expanded);
    if (g_AppData && g_AppData->m_FollowTimeSteps)
        g_AppData->m_FollowTimeSteps(this, [this](QDate start, QDate end) { ViewMenuDateChanged(start, end); });
}

void XGridLayerItem::releaseLayer()
{
    if (m_Visual) {
        XUtility::releasePick(m_Visual, false);
        m_Visual->removeFromRenderer(g_AppData ? g_AppData->m_Renderer : nullptr, false);
    }
    releaseTables();
    delete m_Visual;
    m_Visual = nullptr;
    delete m_Data;
    m_Data = nullptr;
}

void XGridLayerItem::Hide(bool render)
{
    if (!m_Visual || !m_Data->m_Drawn || !g_AppData)
        return;
    m_Visual->removeFromRenderer(g_AppData->m_Renderer, render);
    XUtility::releasePick(m_Visual, true);
    XObjectItem::Hide(true);
    m_Data->m_Drawn = false;
}

void XGridLayerItem::contextMenu()
{
    QMenu menu;
    MenuEntry::add(&menu, ":/images/show.png", tr("Show All Items"), this, &XGridLayerItem::showAllItems);
    MenuEntry::add(&menu, ":/images/hide.png", tr("Hide All Items"), this, &XGridLayerItem::hideAllItems);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/export.png", tr("Export Data"), this, &XGridLayerItem::ExportData);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/goto.png", tr("Zoom to"), this, &XGridLayerItem::ZoomTo);
    menu.addSeparator();
    addLayerEntries(&menu);
    MenuEntry::execLayerMenu(menu, this);
}

void XGridLayerItem::addLayerEntries(QMenu* menu)
{
    Q_UNUSED(menu);
}
