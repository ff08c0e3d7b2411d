// The tiled visual of an aerial-photo layer: which tiles the view needs,
// where they come from, and which leave the map. Only tiles that exist
// (shown pieces, stored tiles) and the tiles of the view's rows and columns
// are visited, so a pyramid of millions of tile numbers stays cheap.
#include "layers/basemaps/VTiledMap.h"

#include "app/GAppData.h"
#include "app/LoadingScope.h"
#include "app/XProgressBar.h"
#include "layers/basemaps/TiledMapDownloadThread.h"
#include "layers/basemaps/VMapTile.h"
#include "layers/basemaps/ZMapTile.h"
#include "layers/basemaps/TileViewExtent.h"
#include "layers/basemaps/ZTiledMapData.h"
#include "service/AerialPhotoData.h"

#include <QCoreApplication>
#include <QSet>

#include <vtkPropCollection.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <cmath>

namespace {
bool tileStopRequested()
{
    // Long loops check this flag and stop as soon as it is set.
    return g_AppData && g_AppData->m_Stop;
}

vtkRenderer* tileRenderer()
{
    return g_AppData ? g_AppData->m_Renderer : nullptr;
}

// The tile's visual, built, its props also listed among the map's own.
VMapTile* builtTileVisual(ZMapTile* tile, vtkPropCollection* mapProps)
{
    // The piece's props also go into the map's collection, so the map's own prop operations reach
    // them.
    auto* piece = new VMapTile(tile);
    piece->Build();
    vtkCollectionSimpleIterator it;
    piece->m_MainProps->InitTraversal(it);
    while (vtkProp* prop = piece->m_MainProps->GetNextProp(it))
        mapProps->AddItem(prop);
    return piece;
}

// The index range [first, last] of grid cells of the given size from the
// origin that meet [low, high], widened by the margin in cells on each side
// and clamped to the count; false when none does.
bool cellRange(double origin, double size, double low, double high, int count, int margin, int& first, int& last)
{
    // With origin 0, size 10, low 25, high 47 and margin 1: a is 2 - 1 = 1 and b is 4 + 1 = 5;
    // with count 4 the result is first 1, last 3, true.
    const double a = std::floor((low - origin) / size) - margin;
    const double b = std::floor((high - origin) / size) + margin;
    // A zero size or NaN bounds give non-finite values.
    if (!std::isfinite(a) || !std::isfinite(b))
        return false;
    first = static_cast<int>(std::clamp(a, 0.0, static_cast<double>(count - 1)));
    last = static_cast<int>(std::clamp(b, 0.0, static_cast<double>(count - 1)));
    // False when the widened range lies wholly before cell 0 or after the last cell, for example b
    // = -1.
    return b >= 0.0 && a <= count - 1;
}
}

VTiledMap::VTiledMap(ZTiledMapData* data)
    : VObject(data)
    , Data(data)
{
    // The destructor clears this link only if it still points here.
    Data->Visual = this;
    connect(Data, &ZTiledMapData::tileDownloaded, this, &VTiledMap::CreateVObject);
}

VTiledMap::~VTiledMap()
{
    qDeleteAll(ShownTiles);
    ShownTiles.clear();
    if (Data && Data->Visual == this)
        Data->Visual = nullptr;
}

bool VTiledMap::Build()
{
    // With a level selected, the base level loads; otherwise the progress bar only steps by the
    // base grid's tile count.
    if (Data->Photo->SelectResolutionLevel() >= 0)
        return Rebuild(false, false);
    int columns = 0;
    int rows = 0;
    const int count = Data->Photo->GetLevelGrid(Data->BaseLevel, columns, rows);
    if (g_AppData && g_AppData->m_ProgressBar)
        g_AppData->m_ProgressBar->stepBy(count);
    return true;
}

bool VTiledMap::Rebuild(bool option, bool render)
{
    Q_UNUSED(option);
    Q_UNUSED(render);
    return LoadBaseLevel();
}

bool VTiledMap::LoadBaseLevel()
{
    const LoadingScope loading;
    // Pieces of an earlier load leave first, so that none is left behind.
    for (VMapTile* piece : qAsConst(ShownTiles))
        dropPiece(piece);
    ShownTiles.clear();
    m_MainProps->RemoveAllItems();
    const int level = Data->BaseLevel;
    int columns = 0;
    int rows = 0;
    const int count = Data->Photo->GetLevelGrid(level, columns, rows);
    // The level's first tile number, or 0 when the level has no offset.
    const int offset = level < Data->Photo->LevelOffsets.size() ? Data->Photo->LevelOffsets.at(level) : 0;
    XProgressBar* progress = g_AppData ? g_AppData->m_ProgressBar : nullptr;
    for (int i = 0; i < count; ++i) {
        const int tileNumber = offset + i;
        // Only locally stored tiles appear here; nothing is downloaded.
        if (Data->LoadLocalTile(tileNumber, level)) {
            if (ZMapTile* tile = Data->tile(tileNumber)) {
                VMapTile* piece = builtTileVisual(tile, m_MainProps);
                ShownTiles.insert(QString::number(tileNumber), piece);
            }
        }
        if (StepProgress && progress)
            progress->stepBy(1);
    }
    return true;
}

void VTiledMap::UpdateView()
{
    const LoadingScope loading;
    const int level = Data->Photo->SelectResolutionLevel();
    if (level >= 0) {
        // Levels from 1 load without rendering, since pruning and the render below follow.
        LoadLevel(level, level >= 1);
        PruneTiles();
    } else {
        // When no level suits the view, the budget is cleared and every level is removed.
        Budget.clear();
        RemoveLevels(0);
    }
    Data->ShownLevel = level;
    render();
}

QList<int> VTiledMap::candidateTiles(int level, double xmin, double ymin, double xmax, double ymax) const
{
    QList<int> tiles;
    const AerialPhotoData& photo = *Data->Photo;
    int columns = 0;
    int rows = 0;
    if (photo.GetLevelGrid(level, columns, rows) <= 0 || level >= photo.LevelOffsets.size())
        return tiles;
    const int offset = photo.LevelOffsets.at(level);
    const double tileWidth = (photo.XUR - photo.XLL) / columns;
    const double tileHeight = (photo.YUR - photo.YLL) / rows;
    int firstColumn = 0;
    int lastColumn = columns - 1;
    int firstRow = 0;
    int lastRow = rows - 1;
    // Rows count from the upper edge downwards.
    if (tileWidth > 0.0 && tileHeight > 0.0
        && (!cellRange(photo.XLL, tileWidth, xmin, xmax, columns, 1, firstColumn, lastColumn)
            || !cellRange(0.0, tileHeight, photo.YUR - ymax, photo.YUR - ymin, rows, 1, firstRow, lastRow)))
        return tiles;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column)
            tiles.append(offset + row * columns + column);
    }
    return tiles;
}

qint64 VTiledMap::viewTileCount(int level, double xmin, double ymin, double xmax, double ymax) const
{
    const AerialPhotoData& photo = *Data->Photo;
    int columns = 0;
    int rows = 0;
    if (photo.GetLevelGrid(level, columns, rows) <= 0)
        return 0;
    const double tileWidth = (photo.XUR - photo.XLL) / columns;
    const double tileHeight = (photo.YUR - photo.YLL) / rows;
    // A degenerate mosaic has every tile as a candidate.
    if (!(tileWidth > 0.0 && tileHeight > 0.0))
        return qint64(columns) * rows;
    int firstColumn = 0;
    int lastColumn = 0;
    int firstRow = 0;
    int lastRow = 0;
    // Without the margin used by candidateTiles, the budget counts only tiles the view meets.
    if (!cellRange(photo.XLL, tileWidth, xmin, xmax, columns, 0, firstColumn, lastColumn)
        || !cellRange(0.0, tileHeight, photo.YUR - ymax, photo.YUR - ymin, rows, 0, firstRow, lastRow))
        return 0;
    return qint64(lastColumn - firstColumn + 1) * (lastRow - firstRow + 1);
}

void VTiledMap::LoadLevel(int level, bool noRender)
{
    if (level < 0 || !g_AppData)
        return;
    const LoadingScope loading;
    TileViewExtent view = TileViewExtent::current();
    // If the view cannot be converted, nothing loads.
    if (!Data->ToPhotoCoordinates(view.xmin, view.ymin, view.xmax, view.ymax))
        return;
    // Counted before the candidates are listed: a fine level over a large
    // view has millions.
    if (!Budget.admits(viewTileCount(level, view.xmin, view.ymin, view.xmax, view.ymax), Data->Photo->Name))
        return;
    QList<int> kept;
    for (int tileNumber : candidateTiles(level, view.xmin, view.ymin, view.xmax, view.ymax)) {
        if (tileStopRequested())
            return;
        if (ShownTiles.contains(QString::number(tileNumber)))
            continue;
        if (Data->TileIntersects(level, tileNumber, view.xmin, view.ymin, view.xmax, view.ymax))
            kept.append(tileNumber);
    }
    // From the middle outwards, alternately before and after it.
    while (!kept.isEmpty() && !tileStopRequested()) {
        // Taking the middle each time of [a, b, c, d, e] yields c, d, b, e, a.
        const int tileNumber = kept.takeAt(kept.size() / 2);
        // Checked again in case the tile has been shown since the list was made.
        if (!ShownTiles.contains(QString::number(tileNumber)))
            RequestTile(tileNumber, level);
    }
    // Pending events other than user input run before the optional render.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!noRender)
        render();
}

void VTiledMap::RequestTile(int tileNumber, int level)
{
    if (tileNumber < 0 || level < 0 || tileStopRequested())
        return;
    // A locally stored tile is shown at once; any other is handed to the download thread.
    if (Data->LoadLocalTile(tileNumber, level))
        CreateVObject(tileNumber);
    else
        TiledMapDownloadThread::handOver(tileNumber, level, Data);
}

void VTiledMap::CreateVObject(int tileNumber)
{
    if (tileStopRequested()) {
        // settleRequest runs on every path, including a stop.
        Data->settleRequest();
        return;
    }
    if (ZMapTile* tile = Data->tile(tileNumber)) {
        const QString key = QString::number(tileNumber);
        // A tile that arrives again replaces its piece.
        if (VMapTile* old = ShownTiles.take(key))
            dropPiece(old);
        VMapTile* piece = builtTileVisual(tile, m_MainProps);
        // A new piece goes onto the renderer at once.
        addProps(piece->m_MainProps, tileRenderer(), true);
        ShownTiles.insert(key, piece);
    }
    Data->settleRequest();
}

void VTiledMap::dropPiece(VMapTile* piece)
{
    removeProps(piece->m_MainProps, tileRenderer(), false);
    vtkCollectionSimpleIterator it;
    piece->m_MainProps->InitTraversal(it);
    while (vtkProp* prop = piece->m_MainProps->GetNextProp(it))
        m_MainProps->RemoveItem(prop);
    delete piece;
}

bool VTiledMap::RemoveTile(int tileNumber)
{
    if (VMapTile* piece = ShownTiles.take(QString::number(tileNumber)))
        dropPiece(piece);
    // The tile's data is dropped along with its piece.
    if (Data->hasTile(tileNumber))
        Data->removeTile(tileNumber);
    return true;
}

int VTiledMap::levelOfTile(int tileNumber) const
{
    const QVector<int>& offsets = Data->Photo->LevelOffsets;
    // upper_bound finds the first offset above the number; with offsets {0, 1, 5, 21}, tile 3 lies
    // at level 1, while tile 25 reaches the end and gives -1.
    const auto it = std::upper_bound(offsets.constBegin(), offsets.constEnd(), tileNumber);
    if (it == offsets.constBegin() || it == offsets.constEnd())
        return -1;
    return static_cast<int>(it - offsets.constBegin()) - 1;
}

QList<int> VTiledMap::existingTiles(int firstLevel) const
{
    // The set merges shown and stored tile numbers without duplicates; sorting fixes the order of
    // removal.
    QSet<int> numbers;
    for (auto it = ShownTiles.constBegin(); it != ShownTiles.constEnd(); ++it)
        numbers.insert(it.key().toInt());
    for (int tileNumber : Data->tileNumbers())
        numbers.insert(tileNumber);
    QList<int> tiles;
    for (int tileNumber : qAsConst(numbers)) {
        // Numbers with no level (-1) never pass, because firstLevel is at least 0 here.
        if (levelOfTile(tileNumber) >= firstLevel)
            tiles.append(tileNumber);
    }
    std::sort(tiles.begin(), tiles.end());
    return tiles;
}

void VTiledMap::RemoveLevels(int firstLevel)
{
    const LoadingScope loading;
    for (int tileNumber : existingTiles(qMax(0, firstLevel))) {
        if (tileStopRequested())
            return;
        RemoveTile(tileNumber);
    }
}

void VTiledMap::RemoveAllTiles()
{
    removeProps(m_MainProps, tileRenderer(), false);
    m_MainProps->RemoveAllItems();
    qDeleteAll(ShownTiles);
    ShownTiles.clear();
    // The pending count is reset along with the pieces.
    Data->PendingTiles = 0;
}

void VTiledMap::PruneTiles()
{
    if (!g_AppData)
        return;
    const LoadingScope loading;
    TileViewExtent view = TileViewExtent::current();
    const float margin = 0.2f;
    view.xmin -= margin * static_cast<float>(view.xmax - view.xmin);
    // Each far edge uses the already widened span: xmin 0 and xmax 100 become -20 and 124.
    view.xmax += margin * static_cast<float>(view.xmax - view.xmin);
    view.ymin -= margin * static_cast<float>(view.ymax - view.ymin);
    view.ymax += margin * static_cast<float>(view.ymax - view.ymin);
    if (!Data->ToPhotoCoordinates(view.xmin, view.ymin, view.xmax, view.ymax))
        return;
    const AerialPhotoData& photo = *Data->Photo;
    // A background photo keeps its level 0.
    const int firstLevel = photo.IsBackground ? 1 : 0;
    // When the widened view misses the mosaic, every level from firstLevel is removed.
    if (photo.XLL > view.xmax || view.xmin > photo.XUR || photo.YLL > view.ymax || view.ymin > photo.YUR) {
        RemoveLevels(firstLevel);
        return;
    }
    for (int tileNumber : existingTiles(firstLevel)) {
        if (tileStopRequested())
            return;
        // Tiles that do not meet the widened view are removed.
        if (!Data->TileIntersects(levelOfTile(tileNumber), tileNumber, view.xmin, view.ymin, view.xmax, view.ymax))
            RemoveTile(tileNumber);
    }
}

void VTiledMap::render()
{
    if (vtkRenderer* renderer = tileRenderer())
        renderer->ResetCameraClippingRange();
    if (g_AppData && g_AppData->m_RenderWindow)
        g_AppData->m_RenderWindow->Render();
}
