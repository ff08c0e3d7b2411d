// Where an aerial tile comes from when the tile table lacks it: the tile
// database of the program folder (GUI thread) or the data service (a tile
// download thread, on that thread's own proxy).
#include "layers/basemaps/ZTiledMapData.h"

#include "app/ObjectStore.h"
#include "app/ServiceCredentials.h"
#include "app/XUtility.h"
#include "layers/basemaps/ZMapTile.h"
#include "service/AerialPhotoData.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceCallScope.h"
#include "service/ServiceProxies.h"

#include "soapDataService2SoapProxy.h"

#include <QColor>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>

namespace {
// Each tile gets up to three service calls, with a 100 ms wait after each failed call except the
// last.
constexpr int TileCallAttempts = 3;
constexpr int TileRetryWaitMs = 100;

// Process-wide override set by setTileDatabasePath; when it is empty, the default next to the
// executable is used.
QString g_TileDatabasePath;
}

QString ZTiledMapData::tileDatabasePath()
{
    if (!g_TileDatabasePath.isEmpty())
        return g_TileDatabasePath;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data.db");
}

void ZTiledMapData::setTileDatabasePath(const QString& path)
{
    g_TileDatabasePath = path;
}

QString ZTiledMapData::serverTilePath(int tileNumber, int level) const
{
    // The folder is cut from the text: a file-system call would put the
    // client's working directory in front of a relative server path.
    QString folder = Photo->Path;
    // Backslashes become slashes so that both separators cut: "C:\maps\photo.ecw" gives "C:/maps",
    // and a path with no separator gives an empty folder, because qMax turns the -1 into 0.
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    folder = folder.left(qMax(0, folder.lastIndexOf(QLatin1Char('/'))));
    // One substitution: the listed names may hold "%" themselves.
    const QString levelText = QString::number(level);
    // With folder "C:/maps", BaseName "photo", level 2 and tile 17, the result is
    // "C:/maps/photo/level2/photo_2_17".
    return QStringLiteral("%1/%2/level%3/%4_%5_%6")
        .arg(folder, Photo->BaseName, levelText, Photo->BaseName, levelText, QString::number(tileNumber));
}

void ZTiledMapData::fillTileImage(const QImage& image, ZMapTile* tile)
{
    // A tile without an image buffer is left unfilled; pixels within 5 of (5, 5, 5) become
    // transparent.
    if (tile->Image)
        XUtility::imageToVtkImageDataKeyed(image, tile->Image, true, QColor(5, 5, 5), ColorKeyTolerance);
}

void ZTiledMapData::storeTile(const QImage& image, int tileNumber, int level)
{
    // The table owns the new tile; removeTile or the destructor deletes it.
    auto* tile = new ZMapTile(this, tileNumber, level);
    fillTileImage(image, tile);
    addTile(tile);
}

bool ZTiledMapData::LoadLocalTile(int tileNumber, int level)
{
    // A tile already held counts as loaded without reading the database.
    if (hasTile(tileNumber))
        return true;
    // A missing database is not created: it reads as empty.
    const QString path = tileDatabasePath();
    if (!QFileInfo::exists(path))
        return false;
    QByteArray blob;
    {
        // The store lives in this block, so it is closed before the image is decoded and added.
        ObjectStore store(path, false);
        // Key "<BaseName>_<level>_<tile>" in table "Objects", for example "photo_2_17".
        const QString key =
            QStringLiteral("%1_%2_%3").arg(Photo->BaseName, QString::number(level), QString::number(tileNumber));
        if (!store.getBlob(blob, key, QStringLiteral("Objects")) || blob.isEmpty())
            return false;
    }
    const QImage image = QImage::fromData(blob);
    if (image.isNull())
        return false;
    storeTile(image, tileNumber, level);
    return true;
}

bool ZTiledMapData::DownloadTile(int tileNumber, int level)
{
    // A tile that is not needed counts as success; level 0 always goes on to download.
    if (!NeedsTile(tileNumber, level))
        return true;
    QImage image;
    try {
        const std::string fromPath = serverTilePath(tileNumber, level).toStdString();
        // Each thread has its own proxy, so concurrent download threads never share one.
        DataService2SoapProxy& proxy = ServiceProxies::forCurrentThread();
        ServiceCredentials credentials;
        bool answered = false;
        for (int attempt = 1; attempt <= TileCallAttempts && !answered; ++attempt) {
            ServiceCallScope scope(proxy);
            _ns1__DownloadAerialChunk3 request;
            // A fresh copy for each attempt: the request holds only a pointer, so the string must
            // outlive the call.
            std::string path = fromPath;
            request.fromPath = &path;
            request.resolutionlevel = level;
            request.tilenumber = tileNumber;
            credentials.fill(request);
            _ns1__DownloadAerialChunk3Response response;
            // Any SOAP_OK answer ends the retries even without a usable chunk; the image then
            // stays null and the tile is given up without a log entry.
            if (proxy.DownloadAerialChunk3(&request, response) == SOAP_OK) {
                answered = true;
                const ns1__fileDetails* details = response.DownloadAerialChunk3Result;
                if (details && details->chunkSize >= 1 && details->chunkContent && details->chunkContent->__ptr)
                    image = QImage::fromData(details->chunkContent->__ptr, details->chunkContent->__size);
            } else if (attempt < TileCallAttempts) {
                ServiceAttempt::wait(TileRetryWaitMs);
            }
        }
        // Only a tile whose three calls all failed is logged.
        if (!answered)
            XUtility::storeRunTimeLog(QStringLiteral("Failed to download tile %1, resolution: %2 of %3")
                                          .arg(tileNumber)
                                          .arg(level)
                                          .arg(Photo->Name),
                false, false);
        // A decoded tile goes into the table and returns true without touching PendingTiles.
        if (!image.isNull()) {
            storeTile(image, tileNumber, level);
            return true;
        }
    } catch (...) {
    }
    // Every path that gives up lowers the pending count exactly once: no answer, an empty or
    // undecodable chunk, or an exception.
    settleRequest();
    return false;
}
