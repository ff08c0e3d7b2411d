// The shared part of the data-map items: hiding the symbols, a click in the tree, the record pick,
// the tables of a built map, the release on destruction and the tree menu.
#include "layers/grids/XDataMapItem.h"

#include "app/GAppData.h"
#include "framework/MenuEntry.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XSettingDockWindow.h"
#include "layers/grids/DataMapPropertyTable.h"
#include "layers/grids/XMapSettingTable.h"
#include "layers/grids/ZDataMap.h"

#include <QMenu>

XDataMapItem::XDataMapItem(XItem* folder, const QString& text)
    : XClassedLayerItem(folder, text)
{
}

ZDataMap* XDataMapItem::mapData() const
{
    return static_cast<ZDataMap*>(m_Data);
}

void XDataMapItem::releaseMap()
{
    if (auto* settings = qobject_cast<XMapSettingTable*>(m_SettingTable))
        settings->m_Closing = true;
    releaseSiteLayer();
    deleteSiteVisual();
    delete m_Data;
    m_Data = nullptr;
}

void XDataMapItem::adoptMap(ZDataMap* data)
{
    m_Data = data;
    data->m_Item = this;
}

void XDataMapItem::showBuiltMap()
{
    createTables(g_AppData ? g_AppData->m_SettingDockWindow : nullptr,
        g_AppData ? g_AppData->m_PropertyDockWindow : nullptr);
    const bool expanded = m_Data->m_ItemExpanded;
    legendPixmap();
    XItem::setExpanded(expanded);
}

void XDataMapItem::setVisible(bool shown)
{
    applySiteLayerCheck(shown);
}

void XDataMapItem::Hide(bool render)
{
    if (!m_Visual || !m_Data->m_Drawn)
        return;
    takeSiteLayerOffMap(render);
    XObjectItem::Hide(render);
}

void XDataMapItem::removeFromMap(bool render)
{
    takeSiteLayerOffMap(render);
}

void XDataMapItem::OnClicked()
{
    activateSiteLayer(m_PickedID);
}

void XDataMapItem::contextMenu()
{
    QMenu menu;
    const bool shown = isCheckedUpToRoot();
    MenuEntry::add(&menu, ":/images/show.png", tr("Show All Items"), this, &XDataMapItem::showAllItems);
    MenuEntry::add(&menu, ":/images/hide.png", tr("Hide All Items"), this, &XDataMapItem::hideAllItems);
    menu.addSeparator();
    addAttributeTableEntry(&menu, shown);
    MenuEntry::add(&menu, ":/images/export.png", tr("Export Data"), this, &XDataMapItem::ExportData);
    MenuEntry::add(&menu, ":/images/export.png", tr("Export to Shapefile"), this, &XDataMapItem::ExportToShapefile);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/goto.png", tr("Zoom to"), this, &XDataMapItem::ZoomToAllDMs,
        shown || !zoomNeedsShownMap());
    menu.addSeparator();
    MenuEntry::execLayerMenu(menu, this);
}

void XDataMapItem::ExportData()
{
    if (m_Data)
        m_Data->ExportTSV();
}

void XDataMapItem::showPickedFeature(const QString& featureId)
{
    if (auto* table = qobject_cast<DataMapPropertyTable*>(m_PropertyTable))
        table->showRecord(featureId.toInt());
}

void XDataMapItem::addAttributeTableEntry(QMenu* menu, bool shown)
{
    Q_UNUSED(menu);
    Q_UNUSED(shown);
}

bool XDataMapItem::zoomNeedsShownMap() const
{
    return false;
}
