// The tree item of an aerial-photo layer: construction from the project's
// list or a project stream, the tile events of the download pool, showing
// and hiding, the zoom to the mosaic and the context menu.
#include "layers/basemaps/XTiledMapItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/MenuEntry.h"
#include "framework/XObjectList.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XSettingDockWindow.h"
#include "layers/basemaps/TransactionEndEvent.h"
#include "layers/basemaps/VTiledMap.h"
#include "layers/basemaps/XTiledMapPropertyTable.h"
#include "layers/basemaps/XTiledMapSettingTable.h"
#include "layers/basemaps/ZTiledMapData.h"
#include "service/AerialPhotoData.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QMenu>
#include <QTimer>

#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

namespace {
// Delay, in milliseconds, of the item's timer; setVisible and Show restart it each time they run.
constexpr int TiledMapUpdateDelayMs = 200;

// These helpers reach the application data only when it exists, so the item can be built or
// destroyed without it.
void markTiledMapModified()
{
    if (g_AppData)
        g_AppData->m_Modified = true;
}

vtkRenderer* tiledMapRenderer()
{
    return g_AppData ? g_AppData->m_Renderer : nullptr;
}

// m_Stop is one flag in the application data, read by every aerial layer's tile handling, not a
// per-layer setting.
void setTileStop(bool stop)
{
    if (g_AppData)
        g_AppData->m_Stop = stop;
}

// Finds the first record in the project's aerial-photo list with that UID; null when no record
// matches or there is no application data.
const AerialPhotoData* listedMosaic(const QString& uid)
{
    if (!g_AppData)
        return nullptr;
    for (const AerialPhotoData* record : qAsConst(g_AppData->m_DBMapTable.m_AerialPhotos)) {
        if (record && record->UID == uid)
            return record;
    }
    return nullptr;
}
}

XTiledMapItem::XTiledMapItem(XItem* folder, AerialPhotoData* record)
    : XObjectItem(folder, record->Name)
    , Folder(folder)
{
    markTiledMapModified();
    // The store wraps the record, and Data and the base's m_Data point to the same object. If
    // Build fails, the item keeps its store but has no tables, m_Created stays false, and the
    // visual stays off the map.
    Data = new ZTiledMapData(record);
    m_Data = Data;
    Data->m_Item = this;
    UID = record->UID;
    if (!buildVisual())
        return;
    m_Created = true;
    Data->m_Drawn = true;
    Data->m_ItemChecked = true;
    Visual->addToRenderer(tiledMapRenderer(), true);
    setChecked(Data->m_Drawn, false);
    createTables();
    // The stop flag is cleared before UpdateView so that this layer's tiles can start loading.
    setTileStop(false);
    Visual->UpdateView();
}

XTiledMapItem::XTiledMapItem(XItem* folder, QDataStream& in, const QString& text)
    : XObjectItem(folder, text)
    , Folder(folder)
{
    // The store is held in a local until the stream and the list lookup both succeed. On rejection
    // Data stays null, which the destructor and event() both check for.
    auto* data = new ZTiledMapData;
    data->m_Item = this;
    data->read(in);
    // A damaged block, or a mosaic the project no longer lists, is dropped.
    const AerialPhotoData* listed = listedMosaic(data->Photo->UID);
    if (in.status() != QDataStream::Ok || !listed) {
        delete data;
        return;
    }
    Data = data;
    m_Data = Data;
    UID = Data->Photo->UID;
    // The visual is built without stepping progress. Stepping is switched on at the end, for later
    // loads.
    const bool built = buildVisual(false);
    if (built) {
        m_Created = true;
        setChecked(Data->m_ItemChecked, false);
        createTables();
        // The visual joins the renderer only when the saved state had it drawn. A restored but
        // hidden layer keeps its tables and check state.
        if (Data->m_Drawn) {
            Visual->addToRenderer(tiledMapRenderer(), true);
            setTileStop(false);
            Visual->UpdateView();
        }
    }
    Visual->StepProgress = true;
    // The displayed name comes from the project's list, replacing the text passed in from the
    // stream.
    setText(0, listed->Name);
}

XTiledMapItem::~XTiledMapItem()
{
    // The records in the project's list lose their back pointer and their selection, so none of
    // them refers to this item after it is gone.
    m_Destroying = true;
    releaseTables();
    if (g_AppData) {
        for (AerialPhotoData* record : qAsConst(g_AppData->m_DBMapTable.m_AerialPhotos)) {
            if (record && record->Item == this) {
                record->Item = nullptr;
                record->Selected = false;
            }
        }
        // A download thread may still be filling the store: the threads
        // drop their queues and finish their tile before it goes. The stop
        // is only for this wait; the other layers' loading goes on after it.
        if (Data) {
            const bool wasStopped = g_AppData->m_Stop;
            g_AppData->m_Stop = true;
            g_AppData->WaitForTileThreads();
            g_AppData->m_Stop = wasStopped;
        }
    }
    // The visual leaves the renderer without a render, and both objects are deleted later through
    // deleteLater. Tile events already queued for them can still find live objects.
    if (Visual) {
        Visual->removeFromRenderer(tiledMapRenderer(), false);
        Visual->deleteLater();
    }
    if (Data)
        Data->deleteLater();
    m_Visual = nullptr;
    m_Data = nullptr;
}

bool XTiledMapItem::buildVisual(bool stepProgress)
{
    Visual = new VTiledMap(Data);
    Visual->m_OwnerItem = this;
    m_Visual = Visual;
    setObjectName(Data->m_GuidKey);
    // Removing the new visual at once means it always starts off the map. The callers add it when
    // the layer is drawn.
    Visual->removeFromRenderer(tiledMapRenderer(), false);
    Visual->StepProgress = stepProgress;
    return Visual->Build();
}

void XTiledMapItem::createTables()
{
    m_SettingTable = new XTiledMapSettingTable(this, g_AppData ? g_AppData->m_SettingDockWindow : nullptr);
    m_PropertyTable = new XTiledMapPropertyTable(this, g_AppData ? g_AppData->m_PropertyDockWindow : nullptr);
}

int XTiledMapItem::type() const
{
    return TypeId;
}

bool XTiledMapItem::event(QEvent* event)
{
    if (event->type() != TransactionEndEvent::EventType)
        return XObjectItem::event(event);
    if (!Data || !Visual)
        return false;
    const auto* tileEvent = static_cast<const TransactionEndEvent*>(event);
    // Events other than user input run first, so the handling of one tile does not stall the rest
    // of the queue.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (g_AppData && g_AppData->m_Stop) {
        Data->settleRequest();
        return true;
    }
    // A tile is drawn only if the store has it, it is visible, and its level is the mosaic's
    // selected level or two below it. For example, with level 5 selected, events for levels 5 and
    // 3 are drawn and an event for level 4 is only settled.
    bool shown = false;
    if (Data->hasTile(tileEvent->m_TileNumber) && Data->IsTileVisible(tileEvent->m_Level, tileEvent->m_TileNumber)) {
        const int level = Data->Photo->SelectResolutionLevel();
        if (tileEvent->m_Level == level || tileEvent->m_Level == level - 2) {
            Visual->CreateVObject(tileEvent->m_TileNumber);
            shown = true;
        }
    }
    if (!shown)
        Data->settleRequest();
    // Once no tile is pending, stale tiles are pruned, the clipping range is reset and the window
    // renders once for the whole batch.
    if (Data->PendingTiles == 0) {
        Visual->PruneTiles();
        if (vtkRenderer* renderer = tiledMapRenderer())
            renderer->ResetCameraClippingRange();
        if (g_AppData && g_AppData->m_RenderWindow)
            g_AppData->m_RenderWindow->Render();
    }
    return true;
}

void XTiledMapItem::setVisible(bool checked)
{
    if (!Data)
        return;
    Data->m_ItemChecked = checked;
    markTiledMapModified();
    // The layer is shown only when it and every ancestor are checked. Otherwise downloads stop,
    // the queued tile events are dropped and the tiles are hidden.
    if (isCheckedUpToRoot() && checked) {
        setTileStop(false);
        Show(true);
    } else {
        // Downloads of every aerial layer stop until a layer clears the flag.
        setTileStop(true);
        aboutToRemove();
        Hide(true);
    }
    m_Timer->start(TiledMapUpdateDelayMs);
}

void XTiledMapItem::Show(bool render)
{
    markTiledMapModified();
    // The m_Drawn guard adds the visual to the renderer at most once.
    if (Visual && Data && !Data->m_Drawn) {
        Visual->addToRenderer(tiledMapRenderer(), render);
        Data->m_Drawn = true;
    }
    m_Timer->start(TiledMapUpdateDelayMs);
}

void XTiledMapItem::Hide(bool render)
{
    markTiledMapModified();
    if (!Visual || !Data || !Data->m_Drawn)
        return;
    // Downloads stop and pending tile events are discarded before removal, so no late tile is
    // drawn into a visual that is off the map.
    setTileStop(true);
    aboutToRemove();
    Visual->removeFromRenderer(tiledMapRenderer(), render);
    Visual->Budget.clear();
    Data->m_Drawn = false;
}

void XTiledMapItem::aboutToRemove()
{
    if (Data)
        Data->PendingTiles = 0;
    QCoreApplication::removePostedEvents(this, TransactionEndEvent::EventType);
}

void XTiledMapItem::Redraw(bool render)
{
    Q_UNUSED(render);
    // Nothing is updated while the item or any ancestor is unchecked. The application's loading
    // flag is cleared only after an update.
    if (!Data || !Visual || !isChecked() || !isCheckedUpToRoot())
        return;
    Visual->UpdateView();
    if (g_AppData)
        g_AppData->m_Loading = false;
}

void XTiledMapItem::ZoomToAerialPhoto()
{
    markTiledMapModified();
    if (!Data)
        return;
    double x1 = Data->Photo->XLL;
    double y1 = Data->Photo->YLL;
    double x2 = Data->Photo->XUR;
    double y2 = Data->Photo->YUR;
    // Both corners are converted from the mosaic's coordinate system. If either conversion returns
    // non-zero, the camera stays where it is.
    if (XUtility::toMapCoordinates(Data->Photo->CoordinateSystemId, &x1, &y1, false) != 0
        || XUtility::toMapCoordinates(Data->Photo->CoordinateSystemId, &x2, &y2, false) != 0)
        return;
    // The extent is ordered as x of the lower-left corner, x of the upper-right, then the two y
    // values in the same order.
    const double extent[4] = { x1, x2, y1, y2 };
    flyToSiteExtent(extent);
}

void XTiledMapItem::OnClicked()
{
    XUtility::clearPick();
    showTables();
    XObjectList* tree = g_AppData ? g_AppData->m_ObjectList : nullptr;
    // The tree's current item is set only when another item is current.
    if (tree && tree->currentItem() != this)
        tree->setCurrentItem(this);
}

void XTiledMapItem::contextMenu()
{
    QMenu menu;
    MenuEntry::add(&menu, ":/images/zoomto.png", tr("Zoom to Aerial Photo "), this, &XTiledMapItem::ZoomToAerialPhoto);
    menu.addSeparator();
    MenuEntry::execLayerMenu(menu, this);
}
