#pragma once

#include <QString>
#include <QStringList>

class DatabaseCatalog;
class SqliteConnection;
class SqliteStatement;

// Runs the T-SQL texts of the remote SQL operations on the SQLite databases
// of the catalog, one statement at a time. The database named by the request
// holds unless a "Use X" statement names another; the other databases are
// attached read-only under their names. Queries run on a read-only
// connection that may only fill its own table variables; commands change
// rows of their database and nothing else.
class SqlRunner
{
public:
    explicit SqlRunner(const DatabaseCatalog& catalog);

    // A query batch: Use statements, table variables with their inserts, and
    // one SELECT (or WITH) at the end. Each row is its first nValues columns
    // (all when nValues is out of range) joined with TAB.
    bool query(const QString& tsql, const QString& database, int nValues, QStringList& rows, QString& error) const;
    // A command batch: Use statements and one UPDATE, INSERT or DELETE.
    bool execute(const QString& tsql, const QString& database, int& changedRows, QString& error) const;

    // The text of a value in a row: NULL as an empty text, date-times (ISO
    // texts) as "M/d/yyyy h:mm:ss AP", numbers in the shortest decimal form;
    // values of columns declared as character types as they are stored.
    static QString displayText(const SqliteStatement& statement, int column);

private:
    bool connect(SqliteConnection& connection, const QString& database, bool writable, QString& error) const;

    const DatabaseCatalog& m_Catalog;
};
