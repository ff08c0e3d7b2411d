/*
 * Keeps the whole answers of paged queries in memory, keyed by a string and stamped with the
 * change counters of the database files they read. find returns an answer only while every file's
 * counter is unchanged. keep adds an answer at the front and evicts from the back to stay under
 * SizeLimit, so the list runs from most to least recently used.
 */
#include "devservice/PageSnapshots.h"

#include <QFile>
#include <QMutexLocker>
#include <QtEndian>

namespace {

// The database file header: the write version (1 rollback journal, 2 write-ahead log) and the
// counter that every committed change in rollback-journal mode raises.
constexpr int kSnapshotHeaderBytes = 28;
constexpr int kSnapshotWriteVersionAt = 18;
constexpr int kSnapshotChangeCounterAt = 24;

} // namespace

QVector<quint32> PageSnapshots::stampOf(const QStringList& files)
{
    QVector<quint32> stamp;
    stamp.reserve(files.size());
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray header = file.read(kSnapshotHeaderBytes);
        // Only rollback-journal files qualify, since only then does the counter follow every
        // commit. Any file that cannot be read, or is in another mode, gives an empty stamp, which
        // turns caching off for that answer.
        if (header.size() < kSnapshotHeaderBytes || header.at(kSnapshotWriteVersionAt) != 1)
            return {};
        stamp.append(qFromBigEndian<quint32>(header.constData() + kSnapshotChangeCounterAt));
    }
    return stamp;
}

PageSnapshots::Shared PageSnapshots::find(const QString& key, const QVector<quint32>& stamp)
{
    // An empty stamp never matches, so such answers are neither found nor kept.
    if (stamp.isEmpty())
        return nullptr;
    QMutexLocker lock(&m_Mutex);
    for (int i = 0; i < m_Entries.size(); ++i) {
        if (m_Entries.at(i).key != key)
            continue;
        // A stale entry is dropped at once, so it cannot be returned later.
        if (m_Entries.at(i).stamp != stamp) {
            m_Bytes -= m_Entries.at(i).bytes;
            m_Entries.removeAt(i);
            return nullptr;
        }
        // Moving a hit to the front keeps eviction least-recently-used.
        m_Entries.move(i, 0);
        return m_Entries.first().snapshot;
    }
    return nullptr;
}

void PageSnapshots::keep(const QString& key, const QVector<quint32>& stamp, const Shared& snapshot)
{
    const qint64 bytes = snapshot ? sizeOf(*snapshot) : 0;
    // An answer larger than the whole limit is not kept and evicts nothing.
    if (stamp.isEmpty() || !snapshot || bytes > SizeLimit)
        return;
    QMutexLocker lock(&m_Mutex);
    for (int i = 0; i < m_Entries.size(); ++i) {
        if (m_Entries.at(i).key == key) {
            m_Bytes -= m_Entries.at(i).bytes;
            m_Entries.removeAt(i);
            break;
        }
    }
    // Evicts from the back, the least recently used end, until the new answer fits.
    while (!m_Entries.isEmpty() && m_Bytes + bytes > SizeLimit) {
        m_Bytes -= m_Entries.last().bytes;
        m_Entries.removeLast();
    }
    m_Entries.prepend(Entry{key, stamp, snapshot, bytes});
    m_Bytes += bytes;
}

qint64 PageSnapshots::sizeOf(const Snapshot& snapshot)
{
    // An estimate: the record bytes, one int per record start, and for each row 32 bytes plus two
    // bytes per UTF-16 character.
    qint64 bytes = snapshot.records.size() + qint64(snapshot.recordStarts.size()) * qint64(sizeof(int));
    for (const QString& row : snapshot.rows)
        bytes += 32 + qint64(row.size()) * 2;
    return bytes;
}
