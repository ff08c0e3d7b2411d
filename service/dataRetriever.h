#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class ObjectStore;
class QDataStream;

// Common base of the classes that fetch one table, list or measurement series from the data
// service. A retriever is made with its parameters, run once with run(), which works synchronously
// and ends by emitting actionEnds(m_Status); the caller then reads the status and the records.
// Caching classes keep their records as one block per cache key in a table of the cache file:
// a big-endian QDataStream (version 12) holding the block version text, the save time, the record
// count and the records, each beginning with its own version text.
class dataRetriever : public QObject
{
    Q_OBJECT
public:
    enum : int { StatusIdle = 0, StatusRunning = 1, StatusStopped = 3, StatusFailed = 4, StatusDone = 5 };

    dataRetriever();
    ~dataRetriever() override;

    // The fetch; the base does nothing.
    virtual void run();
    // Writes the records as the cached block; the base does nothing.
    virtual void saveToCache();
    // Reads the cached block into the records and answers its save time; the base reads nothing.
    // 1900-01-01 00:00 when there is no block, when it cannot be read whole or when its version is
    // older than the class accepts.
    virtual QDateTime loadFromCache();
    // True when the records were loaded from a current cached block. The base takes the newest
    // change, in the table-status list, of the server tables of m_Tables; the block in the table
    // "Objects" must have been written at or after it.
    virtual bool loadFromCacheIfCurrent();

    // 1900-01-01 00:00 local time: the time of no block and of no known change.
    static QDateTime noTime();

    QStringList m_Tables;               // server tables the cached block depends on
    QString m_CacheKey;
    ObjectStore* m_CacheStore = nullptr;    // not owned
    int m_StartRecord = 0;              // first record asked for
    int m_RecordCount = 0;              // records the count operation announced
    int m_Status = StatusIdle;
    int m_PageSize = 0;                 // records asked for per page

signals:
    void actionEnds(int status);

public slots:
    // Asks a running download to end; its page loop sees it after the current page.
    void stop();

protected:
    // The current database's name, "_" and the text.
    static QString cacheKeyFor(const QString& text);

    // Whether the last block read came back and was read whole; a class that reads its block
    // itself sets it in its loadFromCache.
    bool m_BlockComplete = false;

    // The per-item currency test: the item's last change is the answer of the scalar query (none
    // when it does not read as a server date-time); the block of m_CacheKey in the table must have
    // been written at or after it.
    bool loadFromCacheIfUnchangedSince(const QString& lastChangeQuery, const QString& table);
    // Whether the row of m_CacheKey in the table was written at or after latest, and its block,
    // read through loadFromCache, is whole and was saved at or after latest.
    bool isCachedBlockCurrent(const QDateTime& latest, const QString& table);

    // Replaces the block of m_CacheKey in the table by the version text, the current time and the
    // records (nothing without a store or key).
    template <typename Record>
    void saveRecords(const QString& table, const QString& version, const QList<Record*>& records)
    {
        saveBlock(table, version, records.size(), [&records](QDataStream& out) {
            for (const Record* record : records)
                record->write(out);
        });
    }

    // Replaces the records by those of the block of m_CacheKey in the table and answers its save
    // time, or noTime() as loadFromCache says. A block whose records cannot all be read leaves no
    // records and counts as no block.
    template <typename Record>
    QDateTime loadRecords(const QString& table, double acceptedVersion, QList<Record*>& records)
    {
        qDeleteAll(records);
        records.clear();
        const QDateTime saved = loadBlock(table, acceptedVersion, [&records](QDataStream& in, quint32 count) {
            for (quint32 i = 0; i < count; ++i) {
                auto* record = new Record;
                record->read(in);
                if (!streamIsOk(in)) {
                    delete record;
                    return false;
                }
                records.append(record);
            }
            return true;
        });
        if (!m_BlockComplete) {
            qDeleteAll(records);
            records.clear();
        }
        return saved;
    }

    // The block of m_CacheKey in the table: replaced by the version text, the current time, the
    // count and what writeRecords writes (nothing without a store or key); read back through
    // readRecords, which answers whether it read the count's records whole.
    void saveBlock(const QString& table, const QString& version, int count,
                   const std::function<void(QDataStream&)>& writeRecords);
    QDateTime loadBlock(const QString& table, double acceptedVersion,
                        const std::function<bool(QDataStream&, quint32)>& readRecords);

public:
    // The same block for a cached table that is not a retriever. readBlock sets complete to whether
    // the block came back and was read whole; it answers noTime() when it did not or when its
    // version is older than accepted.
    static void writeBlock(ObjectStore* store, const QString& key, const QString& table, const QString& version,
                           int count, const std::function<void(QDataStream&)>& writeRecords);
    static QDateTime readBlock(ObjectStore* store, const QString& key, const QString& table, double acceptedVersion,
                               const std::function<bool(QDataStream&, quint32)>& readRecords, bool& complete);

private:
    static bool streamIsOk(const QDataStream& in);
};
