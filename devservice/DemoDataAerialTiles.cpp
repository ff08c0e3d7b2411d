// The program's local tile database "data.db": the level-0 tiles of the
// demo mosaic "Valley mosaic 2019" in the object-store layout (table
// "Objects", key "<BaseName>_0_<tile>"), so the mosaic shows at once.
#include "devservice/DemoDataGenerator.h"

#include "app/ObjectStore.h"
#include "devservice/AerialTileSource.h"
#include "devservice/DatabaseCatalog.h"
#include "devservice/SqliteConnection.h"
#include "service/AerialPhotoData.h"

#include <QFile>

bool DemoDataGenerator::writeAerialTileDatabase()
{
    SqliteConnection db;
    const QString path = m_Folder + QStringLiteral("/DemoValley") + DatabaseCatalog::fileSuffix();
    // The mosaics are read from the DemoValley project database, which must already exist in the
    // folder.
    if (!db.open(path, SqliteConnection::ReadOnly)) {
        m_Error = QStringLiteral("%1: %2").arg(path, db.lastError());
        return false;
    }
    const QList<AerialPhotoData*> mosaics = AerialTileSource::mosaics(db);
    // All the mosaics have been read by this point, so the connection can be closed before data.db
    // is written.
    db.close();
    const QString tilePath = m_Folder + QStringLiteral("/data.db");
    // Removing the old data.db leaves only the tiles written here in the new store.
    QFile::remove(tilePath);
    bool ok = true;
    {
        ObjectStore store(tilePath, false);
        for (const AerialPhotoData* mosaic : mosaics) {
            if (mosaic->Name != QLatin1String("Valley mosaic 2019"))
                continue;
            // LevelOffsets.value gives 0 for a missing level, so a mosaic without levels writes
            // nothing. The loop stops at the first failed put.
            for (int tile = mosaic->LevelOffsets.value(0); ok && tile < mosaic->LevelOffsets.value(1); ++tile) {
                ok = store.putBlob(QStringLiteral("%1_0_%2").arg(mosaic->BaseName).arg(tile),
                                   AerialTileSource::tileJpeg(*mosaic, 0, tile), QStringLiteral("Objects"));
            }
        }
    }
    // The mosaics belong to this method, as AerialTileSource::mosaics gives them to the caller.
    qDeleteAll(mosaics);
    if (!ok)
        m_Error = QStringLiteral("%1: the tiles cannot be written").arg(tilePath);
    return ok;
}
