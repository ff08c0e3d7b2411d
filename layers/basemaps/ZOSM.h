#pragma once

#include "framework/ZObjectData.h"

#include <QCache>
#include <QDate>
#include <QImage>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QUrl>

class OSMData;
class QNetworkAccessManager;

// One web base map: a tile server's URL template with its zoom range, the
// tile arithmetic of the XYZ scheme of web-Mercator maps (2^z by 2^z tiles at
// zoom z, x west to east, y north to south), the fetch of tiles through one
// network manager, a memory cache of 50 decoded tiles, and the map's block of
// a project file. Every tile that is ready is announced by tileDownloaded.
class ZOSM : public QObject, public ZObjectData
{
    Q_OBJECT
public:
    static constexpr const char* TypeKey = "Base Map";
    static constexpr const char* StreamVersion = "1.05";
    // Part of the host name of the OpenStreetMap project's tile servers: their
    // usage policy asks for a User-Agent that names the program.
    static constexpr const char* OpenStreetMapTileDomain = "tile.openstreetmap.org";
    // The table of the per-user cache that a persistent tile store would use.
    static constexpr const char* TileTable = "Maps";
    // The deepest zoom level: the 2^z tiles of a side of a deeper one leave the int range.
    static constexpr int MaxZoomLevel = 30;

    // A map without record: layer 1500, zoom 0 to 18.
    ZOSM();
    // A map of the project's list (or a custom one): its zoom range, layer,
    // opacity, template, id and credits.
    explicit ZOSM(const OSMData& record);
    ~ZOSM() override;

    // The project stream: type strings, "1.05", own fields, base block. The
    // reader starts after the first type string and accepts 1.0 to 1.05.
    void write(QDataStream& out) override;
    void read(QDataStream& in) override;

    // Sets m_CurrentZoom for the application's current view; true when it
    // changed.
    virtual bool chooseZoomLevel();
    // Tile arithmetic in degrees, results truncated; inputs are not clamped.
    virtual int longitudeToTileX(double longitude, int zoom);
    virtual int latitudeToTileY(double latitude, int zoom);
    // The west edge of the column, the north edge of the row.
    virtual double tileXToLongitude(int x, int zoom);
    virtual double tileYToLatitude(int y, int zoom);
    // Makes the tile available: at once from memory, else from the server
    // (nothing while stopped, offline, or already asked for). tileDownloaded
    // follows once its image is in m_TileCache.
    virtual void requestTile(const QString& url, int x, int y, int zoom);
    virtual bool needsDownload(const QString& quadkey);
    // Sends the request of a tile, unless the map is offline or has asked
    // for it already; its reply, null when nothing was sent.
    QNetworkReply* sendTileRequest(const QString& url, const QString& quadkey);
    // Whether the tile overlaps the area (degrees: left the west longitude,
    // top the north latitude, height counted southwards); touching counts.
    virtual bool tileIntersects(int x, int y, int zoom, const QRectF& area);
    virtual QString tileUrl(int x, int y, int zoom);

    // Quadkeys: one digit per level, most significant first; zoom 0 is "".
    static QString tileToQuadkey(int x, int y, int zoom);
    // Any character but 1, 2 and 3 counts as 0.
    static void quadkeyToTile(const QString& quadkey, int& x, int& y, int& zoom);
    // The record of the project's base-map list with that id; null for none
    // (and for an empty id).
    static const OSMData* projectRecord(const QString& uid);
    // {K} {X} {Y} {Z}, %K ... %z and [K] ... [z] become {k} {x} {y} {z}.
    void normalizeUrlTemplate();
    // Drops the cached tile rows of this map when the server reports a
    // later update than the last check; run for checked maps by the folder.
    void purgeStaleTiles();
    // The persistent tile store (off, see s_UseTileStore): the stored
    // image of the tile, or of the nearest ancestor while offline; null
    // when none. The caller owns the image.
    QImage* loadStoredTile(const QString& quadkey);
    void storeTile(const QString& quadkey, const QByteArray& bytes);

    // Tiles are never kept in the cache file: no operation switches this on.
    static bool s_UseTileStore;

    int m_Layer = 1500;             // quads lie at z = layer x -20
    int m_CurrentZoom = -1;         // -1 until chooseZoomLevel has run
    QString m_UrlTemplate;          // simplified and normalised
    int m_MinZoom = 0;
    int m_MaxZoom = 18;
    QString m_UID;                  // the server's id; empty for a custom map
    QString m_Comments;             // credits
    int m_MaxTileQuads = 50;        // quads the visual keeps while not shown
    QNetworkAccessManager* m_Network;   // child of the map
    QCache<QString, QImage> m_TileCache;
    QSet<QString> m_Pending;        // quadkeys asked for and not yet answered
    bool m_StopLoading = false;     // no request, no reply used, no quad added
    QDate m_LastUpdateCheck;        // day of the last staleness check
    QUrl m_Url;                     // reused for every fetch
    QNetworkRequest m_Request;

signals:
    void tileDownloaded(QString Quadkey);

public slots:
    void readTile(QNetworkReply* reply);
};
