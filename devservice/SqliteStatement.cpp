/*
 * Wraps one prepared statement: construction prepares it and records any error, next steps it and
 * keeps step errors in m_Error, and the value readers read the current row. An invalid statement
 * has a null handle, so next and run return false at once.
 */
#include "devservice/SqliteStatement.h"

#include <sqlite3.h>

SqliteStatement::SqliteStatement(sqlite3* db, const QString& sql)
    : m_DB(db)
{
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    // The statement is prepared from the UTF-8 bytes with their length, and tail points just past
    // the first statement.
    if (sqlite3_prepare_v2(db, text.constData(), text.size(), &m_Stmt, &tail) != SQLITE_OK) {
        m_Error = QString::fromUtf8(sqlite3_errmsg(db));
    } else if (!m_Stmt) {
        m_Error = QStringLiteral("empty statement");
    } else if (!QByteArray(tail, static_cast<int>(text.constData() + text.size() - tail)).trimmed().isEmpty()) {
        m_Error = QStringLiteral("one statement at a time");
    }
    if (!m_Error.isEmpty()) {
        sqlite3_finalize(m_Stmt);
        m_Stmt = nullptr;
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_Stmt);
}

void SqliteStatement::bind(int index, int value)
{
    sqlite3_bind_int(m_Stmt, index, value);
}

void SqliteStatement::bind(int index, double value)
{
    sqlite3_bind_double(m_Stmt, index, value);
}

void SqliteStatement::bind(int index, const QString& value)
{
    const QByteArray text = value.toUtf8();
    sqlite3_bind_text(m_Stmt, index, text.constData(), text.size(), SQLITE_TRANSIENT);
}

bool SqliteStatement::next()
{
    if (!m_Stmt)
        return false;
    const int rc = sqlite3_step(m_Stmt);
    if (rc == SQLITE_ROW)
        return true;
    // SQLITE_DONE ends without an error, so an empty m_Error after the loop means all rows were
    // read.
    if (rc != SQLITE_DONE)
        m_Error = QString::fromUtf8(sqlite3_errmsg(m_DB));
    return false;
}

bool SqliteStatement::run()
{
    if (!m_Stmt)
        return false;
    while (next()) {
    }
    return m_Error.isEmpty();
}

void SqliteStatement::reset()
{
    // Clears bindings and the old error so the statement can run again.
    sqlite3_reset(m_Stmt);
    sqlite3_clear_bindings(m_Stmt);
    m_Error.clear();
}

int SqliteStatement::columnCount() const
{
    return sqlite3_column_count(m_Stmt);
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_Stmt, column) == SQLITE_NULL;
}

int SqliteStatement::intValue(int column) const
{
    return sqlite3_column_int(m_Stmt, column);
}

qint64 SqliteStatement::int64Value(int column) const
{
    return sqlite3_column_int64(m_Stmt, column);
}

double SqliteStatement::doubleValue(int column) const
{
    return sqlite3_column_double(m_Stmt, column);
}

QString SqliteStatement::textValue(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_Stmt, column));
    // sqlite3_column_bytes is read after sqlite3_column_text, so it gives the length of the UTF-8
    // form. A NULL value yields a null QString.
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(m_Stmt, column)) : QString();
}


QByteArray SqliteStatement::utf8Value(int column) const
{
    if (isNull(column))
        return QByteArray();
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_Stmt, column));
    // An empty text gives an empty but non-null array, unlike NULL.
    return QByteArray(text ? text : "", text ? sqlite3_column_bytes(m_Stmt, column) : 0);
}
