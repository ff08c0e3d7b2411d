// The tile store of an aerial-photo layer: its record, its locked tile
// table and its block of a project file.
#include "layers/basemaps/ZTiledMapData.h"

#include "app/XUtility.h"
#include "layers/basemaps/ZMapTile.h"
#include "service/AerialPhotoData.h"

#include <QDataStream>

namespace {
// Keyed by the number alone, so tiles of different levels with the same number share one key.
QString tileKey(int tileNumber)
{
    return QString::number(tileNumber);
}
}

ZTiledMapData::ZTiledMapData(AerialPhotoData* photo, const QString& name)
    : Photo(photo)
{
    Q_UNUSED(name);
    m_ObjectType = QString::fromLatin1(TypeKey);
    m_Kind = QString::fromLatin1(TypeKey);
    m_Name = QString::fromLatin1(TypeKey);
    // Without a record, the store makes its own empty one and deletes it in the destructor; read
    // fills it and then sets the extents.
    if (!Photo) {
        Photo = new AerialPhotoData;
        OwnsPhoto = true;
        return;
    }
    m_Name = Photo->Name;
    // The lower-left corner goes to slots 0 and 1 and the upper-right corner to slots 4 and 5;
    // slots 2 and 3 are not set here.
    m_Extents[0] = Photo->XLL;
    m_Extents[1] = Photo->YLL;
    m_Extents[4] = Photo->XUR;
    m_Extents[5] = Photo->YUR;
}

ZTiledMapData::~ZTiledMapData()
{
    try {
        // The lock covers only the tile table and is released before the record is deleted; any
        // exception is logged under the layer's name and does not leave the destructor.
        QMutexLocker locker(&TilesLock);
        qDeleteAll(Tiles);
        Tiles.clear();
        locker.unlock();
        if (OwnsPhoto)
            delete Photo;
        Photo = nullptr;
    } catch (...) {
        XUtility::storeRunTimeLog(QStringLiteral("Error occured in ZTiledMapData::~ZTiledMapData() : ") + m_Name,
            true, false);
    }
}

void ZTiledMapData::write(QDataStream& out)
{
    m_ObjectType = QString::fromLatin1(TypeKey);
    writeHeader(out, QString::fromLatin1(StreamVersion));
    ZObjectData::write(out);
    // The record's block comes last and is written with the store's version string; read consumes
    // the parts in the same order.
    Photo->write(out, m_Version);
}

void ZTiledMapData::read(QDataStream& in)
{
    readHeader(in);
    ZObjectData::read(in);
    Photo->read(in, m_Version);
    m_Extents[0] = Photo->XLL;
    m_Extents[1] = Photo->YLL;
    m_Extents[4] = Photo->XUR;
    m_Extents[5] = Photo->YUR;
    // The extents are copied again as in the constructor, and the resolution levels are computed
    // from the record that was just read.
    Photo->ComputeResolutionLevels();
}

ZMapTile* ZTiledMapData::tile(int tileNumber) const
{
    QMutexLocker locker(&TilesLock);
    // With several tiles under one key, QMultiHash::value gives the one inserted last; it gives
    // null when there is none.
    return Tiles.value(tileKey(tileNumber), nullptr);
}

bool ZTiledMapData::hasTile(int tileNumber) const
{
    return tile(tileNumber) != nullptr;
}

void ZTiledMapData::addTile(ZMapTile* tile)
{
    QMutexLocker locker(&TilesLock);
    // insert keeps any earlier tile of the same number.
    Tiles.insert(tileKey(tile->TileNumber), tile);
}

void ZTiledMapData::removeTile(int tileNumber)
{
    QMutexLocker locker(&TilesLock);
    // The tiles are collected under the lock and deleted after it is released, so the ZMapTile
    // destructors never run while TilesLock is held.
    const QList<ZMapTile*> removed = Tiles.values(tileKey(tileNumber));
    Tiles.remove(tileKey(tileNumber));
    locker.unlock();
    qDeleteAll(removed);
}

int ZTiledMapData::tileCount() const
{
    QMutexLocker locker(&TilesLock);
    return Tiles.size();
}

QList<int> ZTiledMapData::tileNumbers() const
{
    QMutexLocker locker(&TilesLock);
    QList<int> numbers;
    // A number appears once for each tile held, so duplicates occur when tiles share a number.
    for (auto it = Tiles.constBegin(); it != Tiles.constEnd(); ++it)
        numbers.append(it.value()->TileNumber);
    return numbers;
}

void ZTiledMapData::settleRequest()
{
    int pending = PendingTiles.load();
    // On failure, compare_exchange_weak reloads pending with the current value; the loop stops at
    // 0, so concurrent callers never push the count below zero.
    while (pending > 0 && !PendingTiles.compare_exchange_weak(pending, pending - 1)) {
    }
}

bool ZTiledMapData::NeedsTile(int tileNumber, int level)
{
    // Level 0 is downloaded even when a tile of that number is held.
    return level == 0 || !hasTile(tileNumber);
}
