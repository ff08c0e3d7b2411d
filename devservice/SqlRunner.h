#pragma once

#include <QString>
#include <QStringList>

#include "devservice/SqlConnectionPool.h"

class DatabaseCatalog;
class PageSnapshots;
class SqliteConnection;
class SqliteStatement;

// Runs the T-SQL texts of the remote SQL operations on the SQLite databases
// of the catalog, one statement at a time. The database named by the request
// holds unless a "Use X" statement names another; the other databases are
// attached read-only under their names. Queries run on a read-only
// connection that may only fill its own table variables; commands change
// rows of their database and nothing else. A query that asks for one page of
// rows numbered with row_number ("... where RN between a and b order by RN")
// is answered from the whole numbered answer, kept in the snapshots (when
// given) for the pages that follow. Connections of queries without table
// variables are kept for later queries (SqlConnectionPool).
class SqlRunner
{
public:
    explicit SqlRunner(const DatabaseCatalog& catalog, PageSnapshots* snapshots = nullptr);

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
    // Runs the statements of a checked query batch; the rows of its last statement.
    bool run(const QStringList& statements, const QString& database, int nValues, QStringList& rows,
             QString& error) const;
    // The rows first to last of the numbered query, cut from its whole answer; false when the query
    // is no numbered page or its answer cannot be read.
    bool numberedPage(const QString& sql, const QString& database, int nValues, QStringList& rows,
                      QString& error) const;

    const DatabaseCatalog& m_Catalog;
    PageSnapshots* m_Snapshots;
    // Connections of single-statement queries (those that fill no table variables of their own).
    mutable SqlConnectionPool m_Pool;
};
