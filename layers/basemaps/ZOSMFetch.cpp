// Fetching the tiles of a web base map: a tile in the memory cache is
// announced at once, a missing one is asked for once through the map's
// network manager, and a reply that decodes joins the cache and is announced.
// Failures only mean that the tile is asked for again on the next update.
#include "layers/basemaps/ZOSM.h"

#include "app/GAppData.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <memory>

bool ZOSM::needsDownload(const QString& quadkey)
{
    if (const QImage* image = m_TileCache.object(quadkey)) {
        if (!image->isNull())
            return false;
    }
    if (s_UseTileStore) {
        std::unique_ptr<QImage> stored(loadStoredTile(quadkey));
        if (stored && !stored->isNull())
            return false;
    }
    return true;
}

void ZOSM::requestTile(const QString& url, int x, int y, int zoom)
{
    if (m_StopLoading)
        return;
    const QString quadkey = tileToQuadkey(x, y, zoom);
    if (!needsDownload(quadkey)) {
        emit tileDownloaded(quadkey);
        return;
    }
    sendTileRequest(url, quadkey);
}

QNetworkReply* ZOSM::sendTileRequest(const QString& url, const QString& quadkey)
{
    if (!g_AppData || !g_AppData->IsOnline() || m_Pending.contains(quadkey))
        return nullptr;

    m_Pending.insert(quadkey);
    m_Url.setUrl(url, QUrl::TolerantMode);
    m_Request.setUrl(m_Url);
    m_Request.setAttribute(QNetworkRequest::User, quadkey);
    // The tile servers of the OpenStreetMap project ask every program to
    // name itself.
    if (url.contains(QLatin1String(OpenStreetMapTileDomain))) {
        m_Request.setRawHeader("User-Agent",
            QStringLiteral("%1 %2")
                .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion())
                .toLatin1());
    }
    return m_Network->get(m_Request);
}

void ZOSM::readTile(QNetworkReply* reply)
{
    const QString quadkey = reply->request().attribute(QNetworkRequest::User).toString();
    m_Pending.remove(quadkey);
    if (!m_StopLoading && reply->error() == QNetworkReply::NoError) {
        const QByteArray bytes = reply->readAll();
        auto image = std::make_unique<QImage>();
        if (image->loadFromData(bytes)) {
            m_TileCache.insert(quadkey, image.release(), 1);
            storeTile(quadkey, bytes);
            emit tileDownloaded(quadkey);
        }
    }
    reply->deleteLater();
}
