// Aerial tiles: DownloadAerialChunk3 answers the tile that a server tile
// path names, made on request from the demo mosaics of the database.
#include "devservice/DevDataService.h"

#include "devservice/AerialTileSource.h"
#include "devservice/DevServiceContext.h"
#include "devservice/SqliteConnection.h"
#include "service/AerialPhotoData.h"

#include <QDir>

namespace {
// A missing text becomes an empty string, which the store path check then refuses.
QString aerialRequestText(const std::string* text)
{
    return text ? QString::fromStdString(*text) : QString();
}
}

int DevDataService::DownloadAerialChunk3(_ns1__DownloadAerialChunk3* request,
                                         _ns1__DownloadAerialChunk3Response& response)
{
    Faults faults;
    QString name;
    if (int rc = beginOnDatabase("DownloadAerialChunk3", request, faults, name))
        return rc;
    const QString fromPath = aerialRequestText(request->fromPath);
    m_Context.requests.append(QStringLiteral("DownloadAerialChunk3"), fromPath);
    // The tile path lies inside the file store; nothing outside it is named.
    const QString root = m_Context.store.folder();
    QString relative = fromPath;
    // Backslashes become slashes before cleanPath folds "..", so a Windows-style "..\.." cannot
    // climb out of the store.
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString resolved = QDir::cleanPath(root + QLatin1Char('/') + relative);
    // Comparing against root plus '/' also refuses a sibling such as "/store2/x" when the root is
    // "/store"; an empty root or path, or an embedded NUL, is refused too.
    if (root.isEmpty() || relative.isEmpty() || relative.contains(QChar(0))
        || !resolved.startsWith(root + QLatin1Char('/')))
        return fault(QStringLiteral("DownloadAerialChunk3: the path lies outside the file store."));

    SqliteConnection db;
    if (!openDatabase(db, name, false))
        return fault(db.lastError());
    // The mosaics belong to this call and are deleted below, once tileJpeg has used the located
    // one.
    const QList<AerialPhotoData*> mosaics = AerialTileSource::mosaics(db);
    AerialPhotoData* mosaic = nullptr;
    int level = -1;
    int tileNumber = -1;
    QByteArray tile;
    // The path past the root's slash must name a mosaic tile, and its level and number must equal
    // the request's; otherwise the tile stays empty.
    if (AerialTileSource::locate(resolved.mid(root.size() + 1), mosaics, mosaic, level, tileNumber)
        && level == request->resolutionlevel && tileNumber == request->tilenumber)
        tile = AerialTileSource::tileJpeg(*mosaic, level, tileNumber);
    qDeleteAll(mosaics);

    // The whole tile goes in one chunk (chunk 0 of 1); a tile not found answers zero chunks and
    // length 0, not a fault.
    auto* details = soap_new_ns1__fileDetails(this);
    details->chunkSize = tile.size();
    details->fromPath = text(fromPath);
    details->toPath = text(QString());
    details->fileLength = tile.size();
    details->totalChunks = tile.isEmpty() ? 0 : 1;
    details->chunkNumber = 0;
    details->chunkContent = bytes(tile);
    if (!faults.omit)
        response.DownloadAerialChunk3Result = details;
    return SOAP_OK;
}
