/*
 * Holds idle connections per database key; a taken connection belongs to the caller until it is
 * given back.
 */
#include "devservice/SqlConnectionPool.h"

#include "devservice/SqliteConnection.h"

#include <QMutexLocker>

SqlConnectionPool::~SqlConnectionPool()
{
    // Deletes only the connections still kept; connections taken out are owned by their callers.
    qDeleteAll(m_Free);
}

std::unique_ptr<SqliteConnection> SqlConnectionPool::take(const QString& database)
{
    QMutexLocker lock(&m_Mutex);
    const auto found = m_Free.find(database);
    if (found == m_Free.end())
        return nullptr;
    std::unique_ptr<SqliteConnection> connection(found.value());
    m_Free.erase(found);
    return connection;
}

void SqlConnectionPool::give(const QString& database, std::unique_ptr<SqliteConnection> connection)
{
    if (!connection)
        return;
    QMutexLocker lock(&m_Mutex);
    // When the limit is reached, connection is not released and is destroyed when this returns.
    if (m_Free.count(database) < MaxKeptPerDatabase)
        m_Free.insert(database, connection.release());
}
