#pragma once

#include "service/dataRetriever.h"

#include <QList>
#include <QString>

// Common base of the retrievers of one measurement series that is cached as one block per site in a
// table of the cache file: the records (owned), the block written with the version text it accepts
// back, and the start of every fetch (the current cached block when m_UseCache is set).
template <typename Record>
class CachedSeriesRetriever : public dataRetriever
{
public:
    ~CachedSeriesRetriever() override { clearRecords(); }

    void saveToCache() override { saveRecords(m_CacheTable, m_BlockVersion, m_Records); }
    QDateTime loadFromCache() override { return loadRecords(m_CacheTable, m_BlockVersion.toDouble(), m_Records); }
    // The block is current when written at or after the site's last change of the series.
    bool loadFromCacheIfCurrent() override { return loadFromCacheIfUnchangedSince(lastChangeQuery(), m_CacheTable); }

    bool m_UseCache = true;
    QList<Record*> m_Records;           // owned

protected:
    CachedSeriesRetriever(const QString& cacheTable, const QString& blockVersion)
        : m_CacheTable(cacheTable), m_BlockVersion(blockVersion)
    {
    }

    // The scalar query of the server that answers the site's last change of the series.
    virtual QString lastChangeQuery() const = 0;

    // Empties the records and, when m_UseCache is set, takes the current cached block and ends as
    // done; false when the series has to be downloaded (records empty).
    bool takeCurrentBlock()
    {
        clearRecords();
        if (m_UseCache && loadFromCacheIfCurrent()) {
            m_Status = StatusDone;
            return true;
        }
        clearRecords();
        return false;
    }

    void clearRecords()
    {
        qDeleteAll(m_Records);
        m_Records.clear();
    }

private:
    const QString m_CacheTable;
    const QString m_BlockVersion;
};
