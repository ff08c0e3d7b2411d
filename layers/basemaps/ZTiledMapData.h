#pragma once

#include "framework/ZObjectData.h"

#include <QMultiHash>
#include <QMutex>
#include <QObject>

#include <atomic>

class AerialPhotoData;
class QImage;
class VTiledMap;
class ZMapTile;

// The data object of one aerial-photo layer: the mosaic's record and the
// tiles loaded so far. A tile comes from the tile table, else from the tile
// database "data.db" of the program folder, else from the data service
// (DownloadAerialChunk3, on a tile download thread). The tile table is
// shared with the download threads and guarded by one lock per store; the
// count of unsettled requests is atomic.
class ZTiledMapData : public QObject, public ZObjectData
{
    Q_OBJECT
public:
    static constexpr const char* TypeKey = "Aerial Photo";
    static constexpr const char* StreamVersion = "1.01";
    // Near-black tile borders within this tolerance of (5, 5, 5) become
    // transparent, so that overlapping mosaics show no seams.
    static constexpr int ColorKeyTolerance = 5;

    // With a record of the project's list (not owned); without one, a
    // default record of its own that read fills. The name is not used.
    explicit ZTiledMapData(AerialPhotoData* photo = nullptr, const QString& name = QString());
    ~ZTiledMapData() override;

    // Header strings, class version "1.01", base block, then the record's block.
    void write(QDataStream& out) override;
    void read(QDataStream& in) override;

    // Whether a download is needed: level-0 tiles always, others while the
    // table holds none for the tile. Any thread.
    bool NeedsTile(int tileNumber, int level);
    // The tile is in the table, or has been made from the tile database.
    bool LoadLocalTile(int tileNumber, int level);
    // Fetches, decodes and stores one tile (up to three calls on the calling
    // thread's own proxy); true when the tile is in the table now or was not
    // needed. A tile given up lowers PendingTiles.
    bool DownloadTile(int tileNumber, int level);
    // Two map points into the mosaic's coordinate system, in place; true
    // when converted, or when the system is unknown (points unchanged).
    bool ToPhotoCoordinates(double& x1, double& y1, double& x2, double& y2) const;
    // The tile's rectangle meets the rectangle (edges count).
    bool TileIntersects(int level, int tileNumber, double xmin, double ymin, double xmax, double ymax) const;
    // The tile lies in the view widened by half of it (three quarters on the
    // right and upper sides).
    bool IsTileVisible(int level, int tileNumber) const;

    // The tile table, each call under the lock. A tile added beside one of
    // the same number hides it; removal deletes every tile of the number.
    ZMapTile* tile(int tileNumber) const;
    bool hasTile(int tileNumber) const;
    void addTile(ZMapTile* tile);
    void removeTile(int tileNumber);
    int tileCount() const;
    // The numbers of the tiles held, in no particular order.
    QList<int> tileNumbers() const;

    // Lowers PendingTiles by one while it is above 0.
    void settleRequest();

    // "<folder of Path>/<BaseName>/level<L>/<BaseName>_<L>_<tile>".
    QString serverTilePath(int tileNumber, int level) const;
    // The tile database: "data.db" in the program's folder, or the path set
    // for tests (empty restores the default).
    static QString tileDatabasePath();
    static void setTileDatabasePath(const QString& path);
    // Copies a decoded tile image into a tile's pixels with the colour key.
    static void fillTileImage(const QImage& image, ZMapTile* tile);

    int BaseLevel = 0;
    int ShownLevel = 0;
    bool OwnsPhoto = false;
    VTiledMap* Visual = nullptr;
    AerialPhotoData* Photo;
    std::atomic<int> PendingTiles { 0 };

signals:
    void downloadTileFinished(int, int, int);
    void tileDownloaded(int);

private:
    // A new tile of this store from a decoded image, into the table.
    void storeTile(const QImage& image, int tileNumber, int level);

    QMultiHash<QString, ZMapTile*> Tiles;   // key: decimal tile number; guarded by TilesLock
    mutable QMutex TilesLock;
};
