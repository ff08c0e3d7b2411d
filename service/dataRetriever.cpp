#include "service/dataRetriever.h"

#include "app/CacheWriteBatch.h"
#include "app/DeflateDevice.h"
#include "app/GAppData.h"
#include "app/InflateDevice.h"
#include "app/ObjectStore.h"
#include "app/StreamRead.h"
#include "app/XUtility.h"
#include "service/DBGetMappedList.h"

#include <QDataStream>
#include <QtEndian>

namespace {

const QString StatusTable = QStringLiteral("Objects");

} // namespace

dataRetriever::dataRetriever() = default;

dataRetriever::~dataRetriever() = default;

void dataRetriever::run()
{
}

void dataRetriever::saveToCache()
{
}

QDateTime dataRetriever::loadFromCache()
{
    m_BlockComplete = false;
    return noTime();
}

bool dataRetriever::loadFromCacheIfCurrent()
{
    if (m_Tables.isEmpty())
        return false;
    QDateTime latest = noTime();
    if (g_AppData) {
        const QMap<QString, QString>& changes = g_AppData->m_DBTableStatusList.m_IDToName;
        for (const QString& table : m_Tables) {
            const auto change = changes.constFind(table);
            if (change == changes.constEnd())
                continue;
            bool ok = false;
            const QDateTime time = XUtility::parseDateTime(change.value(), &ok);
            if (ok && time >= latest)
                latest = time;
        }
    }
    return isCachedBlockCurrent(latest, StatusTable);
}

QDateTime dataRetriever::noTime()
{
    return QDateTime(QDate(1900, 1, 1), QTime(0, 0));
}

void dataRetriever::stop()
{
    m_Status = StatusStopped;
}

QString dataRetriever::cacheKeyFor(const QString& text)
{
    const QString database = g_AppData ? QString::fromStdString(g_AppData->m_DatabaseName) : QString();
    return database + QLatin1Char('_') + text;
}

bool dataRetriever::loadFromCacheIfUnchangedSince(const QString& lastChangeQuery, const QString& table)
{
    // Without a cached row there is nothing to test, and no need to ask the server.
    QString written;
    if (!m_CacheStore || m_CacheKey.isEmpty() || !m_CacheStore->getText(written, m_CacheKey, QStringLiteral("t"), table)
        || !QDateTime::fromString(written, Qt::ISODate).isValid())
        return false;
    QDateTime latest = noTime();
    bool ok = false;
    const QDateTime changed = XUtility::parseDateTime(XUtility::getScalar(lastChangeQuery), &ok);
    if (ok)
        latest = changed;
    return isCachedBlockCurrent(latest, table);
}

bool dataRetriever::isCachedBlockCurrent(const QDateTime& latest, const QString& table)
{
    QString text;
    if (!m_CacheStore || m_CacheKey.isEmpty() || !m_CacheStore->getText(text, m_CacheKey, QStringLiteral("t"), table))
        return false;
    const QDateTime written = QDateTime::fromString(text, Qt::ISODate);
    if (!written.isValid() || written < latest)
        return false;
    const QDateTime saved = loadFromCache();
    return m_BlockComplete && saved >= latest;
}

void dataRetriever::saveBlock(const QString& table, const QString& version, int count,
                              const std::function<void(QDataStream&)>& writeRecords)
{
    writeBlock(m_CacheStore, m_CacheKey, table, version, count, writeRecords);
}

QDateTime dataRetriever::loadBlock(const QString& table, double acceptedVersion,
                                   const std::function<bool(QDataStream&, quint32)>& readRecords)
{
    return readBlock(m_CacheStore, m_CacheKey, table, acceptedVersion, readRecords, m_BlockComplete);
}

void dataRetriever::writeBlock(ObjectStore* store, const QString& key, const QString& table, const QString& version,
                               int count, const std::function<void(QDataStream&)>& writeRecords)
{
    if (!store || key.isEmpty())
        return;
    // The block is compressed while it is written, as the store keeps it: a block of a long series
    // is never held uncompressed.
    DeflateDevice device;
    {
        QDataStream out(&device);
        out.setVersion(QDataStream::Qt_4_6);
        out << version << QDateTime::currentDateTime() << quint32(count);
        writeRecords(out);
    }
    const QByteArray stored = device.finish();
    // The old row goes and the new one comes in one transaction (one wait for the disk).
    CacheWriteBatch batch(store);
    store->deleteKey(key, table);
    if (!stored.isEmpty())
        store->putStoredBlob(key, stored, table);
}

QDateTime dataRetriever::readBlock(ObjectStore* store, const QString& key, const QString& table,
                                   double acceptedVersion,
                                   const std::function<bool(QDataStream&, quint32)>& readRecords, bool& complete)
{
    complete = false;
    if (!store || key.isEmpty())
        return noTime();
    QByteArray stored;
    if (!store->getStoredBlob(stored, key, table))
        return noTime();
    // Inflated while the records are read; the block counts only when its stream is whole.
    InflateDevice device(stored);
    QDataStream in(&device);
    in.setVersion(QDataStream::Qt_4_6);
    QString version;
    QDateTime saved;
    quint32 count = 0;
    in >> version >> saved;
    // Every record takes at least a byte of the inflated block, whose size its first four bytes
    // state (the inflating device's length is unknown to the stream): a count beyond it is no block.
    const quint32 claimed = stored.size() >= 4 ? qFromBigEndian<quint32>(stored.constData()) : 0;
    complete = StreamRead::readCount(in, count, 1, claimed) && readRecords(in, count) && device.readsWhole();
    if (!complete || version.toDouble() < acceptedVersion)
        return noTime();
    return saved;
}

bool dataRetriever::streamIsOk(const QDataStream& in)
{
    return in.status() == QDataStream::Ok;
}
