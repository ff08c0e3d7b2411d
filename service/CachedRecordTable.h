#pragma once

#include "service/RecordTable.h"
#include "service/TableFetch.h"

#include <QString>
#include <QStringList>

// A record table cached as one block in the table "Objects" of the cache file, under the key of
// its name (and of the current project, for a project's table), and reused while the server
// reports no later change of the tables it depends on.
template <class Record>
class CachedRecordTable : public RecordTable<Record>
{
public:
    // Sets the cache key, fetches and emits actionEnds.
    void run() override
    {
        this->m_CacheKey = dataRetriever::cacheKeyFor(
            m_PerProject ? m_KeyName + QLatin1Char('_') + QString::number(TableFetch::currentProjectID()) : m_KeyName);
        RecordTable<Record>::run();
    }

    void saveToCache() override { this->saveRecords(cacheTable(), m_BlockVersion, this->m_Records); }

    // Accepts blocks from the version this table writes on.
    QDateTime loadFromCache() override
    {
        return this->loadRecords(cacheTable(), m_BlockVersion.toDouble(), this->m_Records);
    }

protected:
    // tables: the server tables the block depends on; keyName: the name in the cache key;
    // blockVersion: the version the block is written with.
    CachedRecordTable(const QStringList& tables, const QString& keyName, bool perProject, const QString& blockVersion)
        : m_KeyName(keyName), m_BlockVersion(blockVersion), m_PerProject(perProject)
    {
        this->m_Tables = tables;
    }

    // Replaces the records by those of a current cached block; true, with the status done, when
    // there was one, else false with no records.
    bool loadCurrentBlock()
    {
        this->clearRecords();
        if (this->loadFromCacheIfCurrent()) {
            this->m_Status = dataRetriever::StatusDone;
            return true;
        }
        this->clearRecords();
        return false;
    }

private:
    static QString cacheTable() { return QStringLiteral("Objects"); }

    const QString m_KeyName;
    const QString m_BlockVersion;
    const bool m_PerProject;
};
