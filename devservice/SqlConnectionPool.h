#pragma once

#include <QMultiHash>
#include <QMutex>
#include <QString>

#include <memory>

class SqliteConnection;

// Query connections kept between requests, by the database they were opened on. A query connection
// has every other database of the service attached, and preparing its first statement reads the
// schemas of all of them: more work than the queries the program sends most (a lookup list, one
// well's last change). A kept connection sees every change committed since, as any new one would.
// Shared by the service's connection threads; each connection is used by one request at a time.
class SqlConnectionPool
{
public:
    SqlConnectionPool() = default;
    SqlConnectionPool(const SqlConnectionPool&) = delete;
    SqlConnectionPool& operator=(const SqlConnectionPool&) = delete;
    ~SqlConnectionPool();

    // A kept connection of the database, or null when none is free.
    std::unique_ptr<SqliteConnection> take(const QString& database);
    // Keeps the connection for a later request, unless enough are kept for the database.
    void give(const QString& database, std::unique_ptr<SqliteConnection> connection);

    static constexpr int MaxKeptPerDatabase = 8;

private:
    QMutex m_Mutex;
    QMultiHash<QString, SqliteConnection*> m_Free;      // owned
};
