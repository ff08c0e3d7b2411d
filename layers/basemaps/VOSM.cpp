/*
 * The web base map's visual turns the view into a tile range at the map's current zoom, checks the
 * range against m_Budget and asks for its tiles ring by ring from the centre. Tiles that become
 * ready reach CreateVObject through the map's tileDownloaded signal, which builds a square, lists
 * its actor in m_MainProps and adds it to the renderer while the map is drawn. Once nothing is
 * pending, finishLoading takes squares of other zooms and outside a widened view off the map, and
 * keeps them hidden in m_Tiles while their count stays within m_MaxTileQuads, for showTile to
 * reuse. Rebuild stops loading and then reloads. cacheTiles walks every zoom's range through a
 * RequestPool while the signal is disconnected.
 */
#include "layers/basemaps/VOSM.h"

#include "app/GAppData.h"
#include "app/LoadingScope.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "framework/XFolder.h"
#include "layers/basemaps/OSMTile.h"
#include "layers/basemaps/VOSMTile.h"
#include "layers/basemaps/ZOSM.h"
#include "service/RequestPool.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QProgressDialog>

#include <vtkOpenGLActor.h>
#include <vtkPropCollection.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {
// The views of the map stay inside this many map metres (about 84.9
// degrees of latitude), where tile rows exist.
constexpr double ViewLimit = 1.99e7;

vtkRenderer* mapRenderer()
{
    // Null when there is no application data, and callers pass it on as such.
    return g_AppData ? g_AppData->m_Renderer : nullptr;
}
}

VOSM::VOSM(ZOSM* map, XObjectItem* owner)
    : VObject(map)
    , m_Data(map)
{
    m_OwnerItem = owner;
    connect(map, &ZOSM::tileDownloaded, this, &VOSM::CreateVObject);
}

VOSM::~VOSM()
{
    // hideTile removes each actor from the renderer and from the collection before deleting the
    // square.
    for (VOSMTile* tile : qAsConst(m_Tiles))
        hideTile(tile, true);
    m_Tiles.clear();
}

bool VOSM::Build()
{
    return Rebuild(false, true);
}

bool VOSM::Rebuild(bool option, bool render)
{
    Q_UNUSED(option);
    Q_UNUSED(render);
    // stopLoading sets the stop flag; reloadTiles clears it again through update.
    stopLoading();
    return reloadTiles();
}

void VOSM::render()
{
    if (vtkRenderer* renderer = mapRenderer())
        renderer->ResetCameraClippingRange();
    if (g_AppData && g_AppData->m_RenderWindow)
        g_AppData->m_RenderWindow->Render();
}

bool VOSM::viewArea(bool widen, QRectF* area) const
{
    double west = 0, south = 0, east = 0, north = 0;
    if (g_AppData)
        g_AppData->GetViewExtent(&west, &south, &east, &north, true);
    if (widen) {
        // Each far edge moves out by a quarter of the already widened span.
        west -= (east - west) / 4.0;
        east += (east - west) / 4.0;
        south -= (north - south) / 4.0;
        north += (north - south) / 4.0;
    }
    for (double* value : { &west, &south, &east, &north })
        *value = std::clamp(*value, -ViewLimit, ViewLimit);
    const QString datum = QStringLiteral("WGE");
    double northLatitude, eastLongitude, southLatitude, westLongitude;
    // The north-east and south-west corners are converted separately; any nonzero result returns
    // false and leaves area unchanged.
    if (XUtility::mercatorToGeodetic(east, north, datum, &northLatitude, &eastLongitude, datum) != 0
        || XUtility::mercatorToGeodetic(west, south, datum, &southLatitude, &westLongitude, datum) != 0)
        return false;
    *area = QRectF(westLongitude, northLatitude, std::abs(eastLongitude - westLongitude),
        std::abs(northLatitude - southLatitude));
    return true;
}

QRect VOSM::tileRange(const QRectF& area, int zoom) const
{
    // x0 and x1 come from the west and east edges, y0 and y1 from the north and south edges.
    const int x0 = m_Data->longitudeToTileX(area.left(), zoom);
    const int x1 = m_Data->longitudeToTileX(area.left() + area.width(), zoom);
    const int y0 = m_Data->latitudeToTileY(area.top(), zoom);
    const int y1 = m_Data->latitudeToTileY(area.top() - area.height(), zoom);
    // A rectangle built from two points includes both, so columns 3 to 5 give a width of 3.
    return QRect(QPoint(x0, y0), QPoint(x1, y1));
}

void VOSM::update()
{
    if (!m_Data->m_ItemChecked)
        return;
    // Clearing the flag lets showTile and CreateVObject act again after a stop.
    m_Data->m_StopLoading = false;
    m_Data->chooseZoomLevel();
    loadVisibleTiles();
}

void VOSM::loadVisibleTiles()
{
    const int zoom = m_Data->m_CurrentZoom;
    // Outside the map's zoom range nothing is asked for and nothing is removed.
    if (zoom < m_Data->m_MinZoom || zoom > m_Data->m_MaxZoom)
        return;
    // Counted before anything leaves the map, so that a refused view keeps
    // what it shows.
    QRectF area;
    const bool known = viewArea(false, &area);
    const QRect range = known ? tileRange(area, zoom) : QRect();
    // A 20 × 15 range asks the budget for 300 tiles; a refusal returns before any square is
    // removed.
    if (known && !m_Budget.admits(qint64(range.width()) * range.height(), m_Data->m_Name))
        return;
    // Only a translucent map drops squares outside the widened view before loading.
    if (m_Data->m_Opacity < 100)
        removeInvisibleTiles();
    LoadingScope busy;
    if (!known)
        return;
    // This is the middle tile of the range; columns 10 to 15 give 12.
    const int cx = range.left() + (range.right() - range.left()) / 2;
    const int cy = range.top() + (range.bottom() - range.top()) / 2;
    // Ring r is the border of the square of side 2r + 1 around the centre,
    // walked north to south and west to east; the walk ends with the first
    // ring that holds no tile of the view.
    for (int r = 0;; ++r) {
        bool handled = false;
        for (int y = cy - r; y <= cy + r; ++y) {
            const bool edgeRow = y == cy - r || y == cy + r;
            // On rows between the first and last, the step of 2r jumps from the west edge straight
            // to the east edge; at r 0 both tests make the step 1, so the loop advances.
            for (int x = cx - r; x <= cx + r; x += edgeRow ? 1 : 2 * r) {
                if (range.contains(x, y)) {
                    showTile(x, y, zoom);
                    handled = true;
                }
            }
        }
        // Rings grow until one lies wholly beyond the range; an empty range stops at r 0.
        if (!handled)
            break;
    }
    // This tidies up only if no request is still pending.
    finishLoading();
}

void VOSM::showTile(int x, int y, int zoom)
{
    if (m_Data->m_StopLoading)
        return;
    // Squares are keyed by quadkey.
    VOSMTile* tile = m_Tiles.value(ZOSM::tileToQuadkey(x, y, zoom));
    if (!tile) {
        // A missing square is requested; it is built later in CreateVObject when the tile is
        // ready.
        m_Data->requestTile(m_Data->tileUrl(x, y, zoom), x, y, zoom);
        return;
    }
    vtkRenderer* renderer = mapRenderer();
    // A square already on the renderer needs nothing.
    if (renderer && renderer->HasViewProp(tile->m_Actor))
        return;
    // A hidden square is reused: it goes back into the collection and, while the map is drawn,
    // onto the renderer.
    if (!m_MainProps->IsItemPresent(tile->m_Actor))
        m_MainProps->AddItem(tile->m_Actor);
    if (m_Data->m_Drawn)
        addProp(tile->m_Actor, renderer, true);
}

void VOSM::CreateVObject(QString key)
{
    try {
        if (m_Data->m_StopLoading)
            return;
        int x = 0, y = 0, zoom = 0;
        ZOSM::quadkeyToTile(key, x, y, zoom);
        // A late reply of the zoom level shown before.
        if (zoom != m_Data->m_CurrentZoom)
            return;
        // The image may have left the cache, and an existing square is never built twice.
        const QImage* image = m_Data->m_TileCache.object(key);
        if (!image || m_Tiles.contains(key))
            return;
        auto* tile = new OSMTile(m_Data, x, y, zoom, key);
        // The image is converted into the tile's image data before the square builds its texture
        // from it.
        XUtility::imageToVtkImageData(*image, tile->m_Image);
        auto* quad = new VOSMTile(tile);
        quad->Build();
        m_MainProps->AddItem(quad->m_Actor);
        if (m_Data->m_Drawn)
            addProp(quad->m_Actor, mapRenderer(), true);
        // The square is registered only after it is built and shown.
        m_Tiles.insert(key, quad);
    } catch (...) {
        // A tile that cannot be drawn stays a gap in the map.
    }
}

void VOSM::hideTile(VOSMTile* tile, bool deleteQuad)
{
    removeProp(tile->m_Actor, mapRenderer(), false);
    m_MainProps->RemoveItem(tile->m_Actor);
    if (deleteQuad)
        delete tile;
}

void VOSM::removeTiles(bool all)
{
    for (auto it = m_Tiles.begin(); it != m_Tiles.end();) {
        VOSMTile* tile = it.value();
        // Unless all is set, squares of the current zoom stay.
        if (!all && tile->m_Tile->m_Zoom == m_Data->m_CurrentZoom) {
            ++it;
            continue;
        }
        // The size is checked for each square: with a limit of 200 and 250 squares, squares are
        // deleted until 200 remain, and the rest stay hidden for reuse.
        const bool keep = !all && m_Tiles.size() <= m_Data->m_MaxTileQuads;
        hideTile(tile, !keep);
        // erase returns the iterator that follows.
        it = keep ? std::next(it) : m_Tiles.erase(it);
    }
    render();
}

void VOSM::removeInvisibleTiles()
{
    LoadingScope busy;
    QRectF area;
    if (!viewArea(true, &area))
        return;
    for (auto it = m_Tiles.begin(); it != m_Tiles.end();) {
        VOSMTile* tile = it.value();
        const OSMTile& t = *tile->m_Tile;
        // Squares already out of the collection are hidden and skipped, as are current-zoom
        // squares that meet the widened view.
        if (!m_MainProps->IsItemPresent(tile->m_Actor)
            || (t.m_Zoom == m_Data->m_CurrentZoom && m_Data->tileIntersects(t.m_X, t.m_Y, t.m_Zoom, area))) {
            ++it;
            continue;
        }
        // A square is deleted only while the count exceeds the limit; otherwise it stays hidden.
        const bool drop = m_Tiles.size() > m_Data->m_MaxTileQuads;
        hideTile(tile, drop);
        it = drop ? m_Tiles.erase(it) : std::next(it);
    }
    render();
}

void VOSM::finishLoading()
{
    // While any request is pending, nothing is tidied.
    if (!m_Data->m_Pending.isEmpty())
        return;
    removeTiles(false);
    removeInvisibleTiles();
    // An opaque map needs no redraw of the point layers.
    if (m_Data->m_Opacity >= 100 || !g_AppData)
        return;
    // The point layers are redrawn so that they stay visible over the
    // translucent map.
    const GAppData& app = *g_AppData;
    for (XFolder* folder : { app.m_WellFolder, app.m_SWStationFolder, app.m_GTSiteFolder, app.m_GTUSTFolder,
             app.m_GTWellFolder, app.m_ESSiteFolder, app.m_NWISStationFolder, app.m_NWISWellFolder,
             app.m_NWQMCSiteFolder }) {
        if (folder)
            folder->updateVisuals();
    }
}

void VOSM::stopLoading()
{
    m_Data->m_StopLoading = true;
    m_Budget.clear();
    removeTiles(false);
    removeInvisibleTiles();
    if (g_AppData)
        g_AppData->TrimMapCache();
}

bool VOSM::reloadTiles()
{
    for (VOSMTile* tile : qAsConst(m_Tiles))
        hideTile(tile, true);
    m_Tiles.clear();
    // The empty map is rendered before update asks for tiles again.
    render();
    update();
    return true;
}

void VOSM::cacheTiles()
{
    QRectF area;
    if (!viewArea(false, &area))
        return;
    qint64 total = 0;
    // The sum is kept in 64 bits because fine zoom levels over a large view can hold billions of
    // tiles.
    for (int zoom = m_Data->m_MinZoom; zoom <= m_Data->m_MaxZoom; ++zoom) {
        const QRect range = tileRange(area, zoom);
        total += qint64(range.width()) * range.height();
    }
    QWidget* parent = GAppData::dialogParent();
    const QString question = QStringLiteral("Store Tiles for Offline Use fetches the %1 tiles of this view from zoom "
                                            "level %2 to %3, at most %4 at a time.\n\nDo you want to start?")
                                 .arg(total)
                                 .arg(m_Data->m_MinZoom)
                                 .arg(m_Data->m_MaxZoom)
                                 .arg(RequestPool::MaxInFlight);
    // Any answer but Yes, including closing the prompt, returns without fetching.
    if (XPrompt::question(parent, GAppData::applicationName(), question, QMessageBox::Yes | QMessageBox::No,
            QMessageBox::No)
        != QMessageBox::Yes)
        return;

    // The downloads fill the map's memory cache without being drawn.
    disconnect(m_Data, &ZOSM::tileDownloaded, this, &VOSM::CreateVObject);
    bool cursorSet = XUtility::setWaitCursor();
    {
        LoadingScope busy;
        QProgressDialog progress(parent, Qt::Dialog | Qt::WindowTitleHint);
        progress.setWindowModality(Qt::ApplicationModal);
        progress.setWindowTitle(QStringLiteral("Store Tiles for Offline Use"));
        progress.setLabelText(QStringLiteral("Fetching the tiles of this view..."));
        progress.setCancelButtonText(QStringLiteral("Stop"));
        progress.setMinimumDuration(0);
        progress.setAutoReset(false);
        progress.setAutoClose(false);
        // A count beyond the bar's range shows as busy.
        progress.setRange(0, total <= INT_MAX ? int(total) : 0);
        progress.setValue(0);
        // Shown before the walk processes any event: being modal, it keeps
        // the user's input (removing the map, a second walk) from the rest
        // of the program while it runs, and Stop stays at hand.
        progress.show();

        // The walk: zoom by zoom, each range row by row from the north,
        // each row from the west.
        int zoom = m_Data->m_MinZoom;
        QRect range = tileRange(area, zoom);
        int x = range.left();
        int y = range.top();
        qint64 walked = 0;
        RequestPool pool;
        connect(&progress, &QProgressDialog::canceled, &pool, &RequestPool::stop);
        // The pool calls this for each next request; the locals it captures by reference hold the
        // walk's cursor, which the loop below also reads. It returns null when the walk ends, the
        // map stops or the application goes offline.
        pool.start([&]() -> QNetworkReply* {
            while (zoom <= m_Data->m_MaxZoom && !m_Data->m_StopLoading && g_AppData && g_AppData->IsOnline()) {
                if (y > range.bottom()) {
                    // Past the last row, the walk moves on to the next zoom's range.
                    if (++zoom <= m_Data->m_MaxZoom) {
                        range = tileRange(area, zoom);
                        x = range.left();
                        y = range.top();
                    }
                    continue;
                }
                const int tileX = x;
                const int tileY = y;
                // The cursor advances before the request is sent, so the next call resumes at the
                // following tile.
                if (++x > range.right()) {
                    x = range.left();
                    ++y;
                }
                // Every visited tile counts, including those needing no download, so the bar can
                // reach the total.
                ++walked;
                const QString quadkey = ZOSM::tileToQuadkey(tileX, tileY, zoom);
                if (!m_Data->needsDownload(quadkey))
                    continue;
                // A request that cannot be sent is skipped, and the walk goes on.
                if (QNetworkReply* reply = m_Data->sendTileRequest(m_Data->tileUrl(tileX, tileY, zoom), quadkey))
                    return reply;
            }
            return nullptr;
        });
        while (pool.isRunning()) {
            // WaitForMoreEvents blocks until an event arrives, so the loop does not spin.
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            // A bar in busy mode (maximum 0) gets no value.
            if (progress.maximum() > 0)
                progress.setValue(int(walked));
        }
        progress.reset();
        progress.hide();
    }
    connect(m_Data, &ZOSM::tileDownloaded, this, &VOSM::CreateVObject);
    XUtility::restoreCursor(cursorSet);
}
