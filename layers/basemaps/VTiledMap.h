#pragma once

#include "framework/VObject.h"
#include "layers/basemaps/TileBudget.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class VMapTile;
class ZTiledMapData;

// The visual of one aerial-photo layer. It first shows the mosaic's level 0
// from the tile database, then for every view chooses the level that suits
// it, requests that level's missing tiles of the view from the middle
// outwards (locally or through the download pool), and removes the tiles
// that left the widened view. A level whose tiles of the view are more than
// the budget allows is not loaded. Every shown piece's props are also in
// the first prop collection. GUI thread only.
class VTiledMap : public QObject, public VObject
{
    Q_OBJECT
public:
    // Records itself as the store's visual and connects its tileDownloaded.
    explicit VTiledMap(ZTiledMapData* data);
    // Deletes every shown piece.
    ~VTiledMap() override;

    // Rebuild when the mosaic is shown at this view; else only advances the
    // progress bar by the base level's tile count. True.
    bool Build() override;
    // LoadBaseLevel; the arguments are not used.
    bool Rebuild(bool option, bool render) override;

    // Shows the base level's tiles found locally.
    bool LoadBaseLevel();
    // Chooses the level for the view, loads it, prunes and renders; a mosaic
    // too small in the view loses every tile.
    void UpdateView();
    // Requests the missing tiles of the level that meet the view; none when
    // the view meets more than the budget allows, and the status bar asks
    // to zoom in.
    void LoadLevel(int level, bool noRender);
    // Shows a local tile at once, or queues its download.
    virtual void RequestTile(int tileNumber, int level);
    // Removes a tile from the map and from the store.
    bool RemoveTile(int tileNumber);
    // Removes every tile of that level and of all finer levels.
    void RemoveLevels(int firstLevel);
    // Takes every piece off the map (the store keeps its tiles).
    void RemoveAllTiles();
    // Removes the tiles that left the view widened by a fifth.
    void PruneTiles();

    bool StepProgress = true;
    QHash<QString, VMapTile*> ShownTiles;   // owned; key: decimal tile number
    ZTiledMapData* Data;
    TileBudget Budget;                      // what one view may load

public slots:
    // Shows the store's tile of that number and settles its request.
    void CreateVObject(int tileNumber);

private:
    // The level of a global tile number; -1 outside the pyramid.
    int levelOfTile(int tileNumber) const;
    // The shown and stored tiles of levels first..N-1, ascending.
    QList<int> existingTiles(int firstLevel) const;
    // The tiles of the level whose rectangles may meet the rectangle: the
    // rows and columns around it, ascending (the exact test is the caller's).
    QList<int> candidateTiles(int level, double xmin, double ymin, double xmax, double ymax) const;
    // How many tiles of the level meet the rectangle (touching counts).
    qint64 viewTileCount(int level, double xmin, double ymin, double xmax, double ymax) const;
    // Takes a piece's props off the map and out of the first collection and
    // deletes it.
    void dropPiece(VMapTile* piece);
    void render();
};
