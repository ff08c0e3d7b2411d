#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

// Whole answers of paged queries, kept between the page requests of one retrieval: each page is cut
// from one run of its query instead of skipping (OFFSET) or numbering (row_number) every row before
// it again, so a retrieval costs one pass over its rows. An answer is kept with the change counters
// of the database files it was read from and serves pages only while no file has changed since; the
// least recently used answers go once the kept answers pass a size limit. Shared by every connection
// of the service.
class PageSnapshots
{
public:
    // A whole answer: encoded records with the offset where each begins, or formatted rows.
    struct Snapshot
    {
        QByteArray records;
        QVector<int> recordStarts;
        QStringList rows;
    };
    using Shared = std::shared_ptr<const Snapshot>;

    // The change counter of every file, in order; empty when one of them cannot be read or is in
    // write-ahead-log mode (whose counter does not follow every change), so that its answers are
    // never kept.
    static QVector<quint32> stampOf(const QStringList& files);

    // The answer kept under the key when the files' stamp still equals the one it was kept with.
    Shared find(const QString& key, const QVector<quint32>& stamp);
    // Keeps the answer, read when the files had the stamp (taken before the query ran); an empty
    // stamp or an answer larger than the limit is not kept.
    void keep(const QString& key, const QVector<quint32>& stamp, const Shared& snapshot);

    // Bytes of all kept answers at most (records, starts and rows, roughly).
    static constexpr qint64 SizeLimit = qint64(768) << 20;

private:
    struct Entry
    {
        QString key;
        QVector<quint32> stamp;
        Shared snapshot;
        qint64 bytes = 0;
    };
    static qint64 sizeOf(const Snapshot& snapshot);

    QMutex m_Mutex;
    QList<Entry> m_Entries;     // most recently used first
    qint64 m_Bytes = 0;
};
