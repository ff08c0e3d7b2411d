// The rectilinear-grid tree item: its import, creation and restore with the rectilinear data object,
// visual and tables.
#include "layers/grids/XRGItem.h"

#include "app/GAppData.h"
#include "canvas/XCanvas3D.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XSettingDockWindow.h"
#include "layers/grids/VRG.h"
#include "layers/grids/XRGPropertyTable.h"
#include "layers/grids/XRGSettingTable.h"
#include "layers/grids/ZRG.h"

namespace {

VRM* makeRectilinearVisual(XRMItem* item, ZRM* data)
{
    return new VRG(item, static_cast<ZRG*>(data));
}

} // namespace

XRGItem::XRGItem(XRMFolder* folder)
    : XRMItem(folder, QStringLiteral("custom rectilinear grid"), BareItem())
    , m_RGData(new ZRG)
{
    attach(folder, m_RGData);
    if (g_AppData && g_AppData->m_Canvas)
        g_AppData->m_Canvas->setFocus();
    if (m_RGData->importGridFile())
        buildNewLayer(&makeRectilinearVisual);
}

XRGItem::XRGItem(XRMFolder* folder, ZRG* data, const QString& name)
    : XRMItem(folder, name, BareItem())
    , m_RGData(data)
{
    createLayer(folder, data, &makeRectilinearVisual);
}

XRGItem::XRGItem(XRMFolder* folder, QDataStream& in, const QString& name)
    : XRMItem(folder, name, BareItem())
    , m_RGData(new ZRG)
{
    restoreLayer(folder, m_RGData, in, name, &makeRectilinearVisual);
}

VRG* XRGItem::rgVisual() const
{
    return static_cast<VRG*>(m_RMVisual);
}

void XRGItem::createTables()
{
    m_SettingTable = new XRGSettingTable(this, g_AppData ? g_AppData->m_SettingDockWindow : nullptr);
    m_PropertyTable = new XRGPropertyTable(this, g_AppData ? g_AppData->m_PropertyDockWindow : nullptr);
}
