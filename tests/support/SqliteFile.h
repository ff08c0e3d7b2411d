#pragma once

#include <QString>
#include <QStringList>

// Plain SQLite access to a database file for test fixtures and checks, outside the program's own
// classes (the files of a running local data service, the cache file).
class SqliteFile
{
public:
    SqliteFile() = delete;

    // The rows of the query, the values of a row joined with TAB; NULL reads as "<null>".
    static QStringList rows(const QString& file, const QString& sql);
    // Runs statements without rows; false, with a warning, when one fails.
    static bool exec(const QString& file, const QString& sql);
};
