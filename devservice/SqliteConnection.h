#pragma once

#include <QString>

struct sqlite3;

// One SQLite connection of the data service. Every connection knows the
// password collation and the T-SQL helper functions, so that any statement
// the service runs can use them.
class SqliteConnection
{
public:
    enum Mode { ReadOnly, ReadWrite, Create };

    SqliteConnection() = default;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;
    ~SqliteConnection();

    bool open(const QString& path, Mode mode);
    // Attaches another database file, read-only, under the schema name.
    bool attachReadOnly(const QString& path, const QString& schema);
    // Runs statements that return no rows.
    bool exec(const QString& sql);
    void close();

    sqlite3* handle() const { return m_DB; }
    QString lastError() const { return m_Error; }
    // Takes the connection's current error message.
    void takeError();

private:
    sqlite3* m_DB = nullptr;
    QString m_Error;
};
