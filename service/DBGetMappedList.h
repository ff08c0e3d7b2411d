#pragma once

#include "service/dataRetriever.h"

#include <QMap>
#include <QString>
#include <QStringList>

class QByteArray;

// ID and name pairs of one lookup query (GetMappedList2GZip), IDs kept as text, ends trimmed. The
// maps keep the later row of a repeated ID or name, the parallel lists keep every row in the order
// received. Cached under m_CacheKey in the table "Objects" as the block "1.0" of the two lists, reused
// while the server tables of m_Tables did not change; the maps are rebuilt from the lists.
// The application state's table-status list is one: it maps each server table to the text of its last
// change, which the cache tests of the retrievers read.
class DBGetMappedList : public dataRetriever
{
    Q_OBJECT
public:
    DBGetMappedList();

    void saveToCache() override;
    QDateTime loadFromCache() override;
    // Sets m_UseCache, fetches and emits actionEnds. (run() is the base's and does nothing.)
    virtual void execute(bool useCache);

    // The fetch: the current cached block when m_UseCache is set, else the service; a fetched list is
    // saved. Status 5 when the list was loaded or fetched, 4 when it could not be fetched.
    void getAllFields();

    QString m_SQL;                      // ID first, name second
    bool m_UseCache = true;
    QMap<QString, QString> m_IDToName;
    QMap<QString, QString> m_NameToID;
    QStringList m_Names;                // in row order
    QStringList m_IDs;                  // parallel to m_Names

protected:
    void clearLists();
    // Enters one row in the maps and the lists.
    void addRow(const QString& id, const QString& name);
    // Replaces the maps by those of the lists.
    void rebuildMaps();
    // Reads the names and IDs of a block; false when they are not whole and parallel.
    bool readLists(QDataStream& in);
};
