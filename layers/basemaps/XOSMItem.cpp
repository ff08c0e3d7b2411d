/*
 * Creates, restores and tears down the tree item of one web base map, which owns a ZOSM map and
 * its VOSM visual, with m_Data and m_Visual pointing at the same two objects for the base class.
 * Checking the item writes the map's checked and stop flags and shows or hides the tiles; Show
 * updates the visual only when it is not drawn, Hide takes it off the renderer, and showing and
 * checking restart the item's timer. The destructor raises the stop flag before scheduling map and
 * visual for deletion and unlinks every project record with the same uid.
 */
#include "layers/basemaps/XOSMItem.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "framework/MenuEntry.h"
#include "framework/XObjectList.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XSettingDockWindow.h"
#include "layers/basemaps/VOSM.h"
#include "layers/basemaps/XOSMPropertyTable.h"
#include "layers/basemaps/XOSMSettingTable.h"
#include "layers/basemaps/ZOSM.h"
#include "service/OSMData.h"

#include <QCursor>
#include <QDataStream>
#include <QMenu>
#include <QTimer>

namespace {
// Delay in milliseconds for the item's timer after each show or check change.
constexpr int UpdateDelayMs = 200;

void markModified()
{
    if (g_AppData)
        g_AppData->m_Modified = true;
}

vtkRenderer* osmItemRenderer()
{
    return g_AppData ? g_AppData->m_Renderer : nullptr;
}
}

XOSMItem::XOSMItem(XItem* folder, const OSMData& record)
    : XObjectItem(folder, record.name)
    , m_Folder(folder)
{
    // A new map marks the project modified, builds its visual off the renderer and then adds it
    // with a render, drawn and checked before setChecked runs.
    markModified();
    m_Map = new ZOSM(record);
    m_Data = m_Map;
    m_Map->m_Name = record.name;
    m_Map->m_Item = this;
    m_Map->m_StopLoading = false;
    m_UID = record.uid;
    buildVisual();
    m_Created = true;
    m_Map->m_Drawn = true;
    m_Map->m_ItemChecked = true;
    m_MapVisual->addToRenderer(osmItemRenderer(), true);
    setChecked(m_Map->m_Drawn, false);
    createTables();
}

XOSMItem::XOSMItem(XItem* folder, QDataStream& in, const QString& text)
    : XObjectItem(folder, text)
    , m_Folder(folder)
{
    m_Map = new ZOSM;
    m_Map->m_Item = this;
    m_Map->read(in);
    // A damaged block, or a map the server no longer offers, is dropped.
    if (in.status() != QDataStream::Ok || (!m_Map->m_UID.isEmpty() && !ZOSM::projectRecord(m_Map->m_UID))) {
        delete m_Map;
        m_Map = nullptr;
        // Returning here leaves m_Data null and m_Created false, which the folder's restoreItem
        // tests to drop the item.
        return;
    }
    m_Data = m_Map;
    m_UID = m_Map->m_UID;
    const bool checked = m_Map->m_ItemChecked;
    buildVisual();
    m_Created = true;
    setText(0, m_Map->m_Name);
    setChecked(checked, false);
    createTables();
}

XOSMItem::~XOSMItem()
{
    m_Destroying = true;
    releaseTables();
    if (g_AppData) {
        // Every record with this uid loses its item link and its selected flag, keeping the
        // folder's selection in step with the items.
        for (OSMData* record : qAsConst(g_AppData->m_DBOpenStreetMapTable.m_BaseMaps)) {
            if (record && record->uid == m_UID) {
                record->Item = nullptr;
                record->Selected = 0;
            }
        }
    }
    // Replies still on their way must not draw on a map that is gone.
    if (m_Map)
        m_Map->m_StopLoading = true;
    if (m_MapVisual) {
        m_MapVisual->removeFromRenderer(osmItemRenderer(), false);
        // deleteLater frees the visual and the map only once control returns to the Qt event loop.
        m_MapVisual->deleteLater();
    }
    if (m_Map)
        m_Map->deleteLater();
    m_Visual = nullptr;
    m_Data = nullptr;
}

void XOSMItem::buildVisual()
{
    m_MapVisual = new VOSM(m_Map, this);
    m_Visual = m_MapVisual;
    setObjectName(m_Map->m_GuidKey);
    m_UID = m_Map->m_UID;
    m_MapVisual->removeFromRenderer(osmItemRenderer(), false);
    m_MapVisual->Build();
}

void XOSMItem::createTables()
{
    m_SettingTable = new XOSMSettingTable(this, g_AppData ? g_AppData->m_SettingDockWindow : nullptr);
    m_PropertyTable = new XOSMPropertyTable(this, g_AppData ? g_AppData->m_PropertyDockWindow : nullptr);
}

int XOSMItem::type() const
{
    return TypeId;
}

void XOSMItem::setVisible(bool checked)
{
    if (!m_Map)
        return;
    m_Map->m_ItemChecked = checked;
    markModified();
    // Tiles load only while the item and all its ancestors are checked; otherwise the stop flag is
    // set and the tiles come off the map.
    if (checked && isCheckedUpToRoot()) {
        m_Map->m_StopLoading = false;
        Show(true);
    } else {
        m_Map->m_StopLoading = true;
        Hide(true);
    }
    m_Timer->start(UpdateDelayMs);
}

void XOSMItem::Show(bool render)
{
    Q_UNUSED(render);
    markModified();
    // A second Show on a drawn map does not update again and only restarts the timer; the render
    // argument is ignored.
    if (m_Map && !m_Map->m_Drawn) {
        m_MapVisual->update();
        m_Map->m_Drawn = true;
    }
    m_Timer->start(UpdateDelayMs);
}

void XOSMItem::Hide(bool render)
{
    markModified();
    // Hiding a map that is not drawn does nothing beyond marking the project modified.
    if (!m_Map || !m_Map->m_Drawn)
        return;
    m_MapVisual->stopLoading();
    m_MapVisual->removeFromRenderer(osmItemRenderer(), render);
    m_Map->m_Drawn = false;
}

void XOSMItem::Redraw(bool render)
{
    Q_UNUSED(render);
    if (!m_MapVisual || !isCheckedUpToRoot())
        return;
    m_MapVisual->update();
    // After the update the application's loading flag is cleared.
    if (g_AppData)
        g_AppData->m_Loading = false;
}

void XOSMItem::OnClicked()
{
    XUtility::clearPick();
    showTables();
    if (auto* table = qobject_cast<XOSMPropertyTable*>(m_PropertyTable))
        table->resizeRowsToContents();
}

void XOSMItem::contextMenu()
{
    QMenu menu;
    if (XObjectList* tree = g_AppData ? g_AppData->m_ObjectList : nullptr)
        MenuEntry::add(&menu, ":/images/remove.png", tr("Remove Item"), tree, &XObjectList::removeObject);
    // Storing tiles is offered only for a server map (non-empty uid) and only to the user whose id
    // is TileStoreUserID.
    if (!m_UID.isEmpty() && g_CurrentUser && g_CurrentUser->m_UserID == TileStoreUserID)
        MenuEntry::add(&menu, ":/images/import.png", tr("Store Tiles for Offline Use"), this, &XOSMItem::cacheTiles);
    menu.addSeparator();
    MenuEntry::addMoves(&menu, this);
    menu.exec(QCursor::pos());
}

void XOSMItem::cacheTiles()
{
    if (m_MapVisual)
        m_MapVisual->cacheTiles();
}
