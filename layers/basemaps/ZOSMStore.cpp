// A web base map and the tile table "Maps" of the per-user cache file: the
// purge of a map's rows once the server reports a later update, and the
// persistent tile store, whose rows are keyed "<uid>_<quadkey>". The store
// is switched off (s_UseTileStore): no map reads or writes tiles there.
#include "layers/basemaps/ZOSM.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/XUtility.h"

#include <memory>

namespace {
ObjectStore* tileCacheStore()
{
    return g_AppData ? g_AppData->m_Cache : nullptr;
}
}

void ZOSM::purgeStaleTiles()
{
    ObjectStore* cache = tileCacheStore();
    if (!cache)
        return;
    double mode = 0;
    cache->queryDouble(QStringLiteral("PRAGMA auto_vacuum"), mode);
    if (mode == 0)
        cache->execDML(QStringLiteral("PRAGMA auto_vacuum = 1; VACUUM"));
    if (!g_AppData->IsOnline())
        return;

    // The id comes from a project file: it goes into the remote SQL as a
    // literal, and into the local LIKE pattern as a bound, escaped text.
    const QString day = XUtility::getScalar(
        QStringLiteral("select lastupdate from OpenStreetMap where UID = ") + XUtility::sqlString(m_UID));
    const QDate updated = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
    if (updated.isValid() && m_LastUpdateCheck.isValid() && updated > m_LastUpdateCheck)
        cache->deleteKeysContaining(QLatin1String(TileTable), m_UID);
    m_LastUpdateCheck = QDate::currentDate();
}

void ZOSM::storeTile(const QString& quadkey, const QByteArray& bytes)
{
    ObjectStore* cache = tileCacheStore();
    if (s_UseTileStore && cache)
        cache->putBlob(m_UID + QLatin1Char('_') + quadkey, bytes, QLatin1String(TileTable));
}

QImage* ZOSM::loadStoredTile(const QString& quadkey)
{
    ObjectStore* cache = tileCacheStore();
    if (!s_UseTileStore || !cache)
        return nullptr;
    const bool online = g_AppData->IsOnline();
    int x = 0, y = 0, zoom = 0;
    quadkeyToTile(quadkey, x, y, zoom);
    QString key = quadkey;
    QByteArray bytes;
    // Offline, a missing tile is stood in for by the nearest stored
    // ancestor: the tile at the next lower zoom under its north-west corner.
    while (true) {
        cache->getBlob(bytes, m_UID + QLatin1Char('_') + key, QLatin1String(TileTable));
        if (!bytes.isEmpty() || online || zoom == 0)
            break;
        const double longitude = tileXToLongitude(x, zoom);
        const double latitude = tileYToLatitude(y, zoom);
        --zoom;
        x = longitudeToTileX(longitude, zoom);
        y = latitudeToTileY(latitude, zoom);
        key = tileToQuadkey(x, y, zoom);
    }
    auto image = std::make_unique<QImage>();
    if (bytes.isEmpty() || !image->loadFromData(bytes))
        return nullptr;
    m_TileCache.insert(key, new QImage(*image), 1);
    return image.release();
}
