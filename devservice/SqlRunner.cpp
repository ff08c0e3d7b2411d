#include "devservice/SqlRunner.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <sqlite3.h>

#include "devservice/DatabaseCatalog.h"
#include "devservice/SqliteConnection.h"
#include "devservice/SqliteStatement.h"
#include "devservice/TsqlTranslator.h"

namespace {

bool isReading(int action)
{
    return action == SQLITE_SELECT || action == SQLITE_READ || action == SQLITE_FUNCTION
        || action == SQLITE_RECURSIVE;
}

// Queries: read anything, write only the connection's own temporary tables.
int authorizeQuery(void*, int action, const char*, const char*, const char* database, const char*)
{
    if (isReading(action) || action == SQLITE_CREATE_TEMP_TABLE)
        return SQLITE_OK;
    if ((action == SQLITE_INSERT || action == SQLITE_UPDATE) && database && qstrcmp(database, "temp") == 0)
        return SQLITE_OK;
    return SQLITE_DENY;
}

// Commands: read anything, change rows of the main database only.
int authorizeCommand(void*, int action, const char*, const char*, const char* database, const char*)
{
    if (isReading(action))
        return SQLITE_OK;
    if ((action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE) && database
        && qstrcmp(database, "main") == 0)
        return SQLITE_OK;
    return SQLITE_DENY;
}

QString dateTimeText(const QString& text)
{
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[ T](\\d{2}):(\\d{2}):(\\d{2})(?:\\.\\d+)?)?$"));
    const QRegularExpressionMatch m = iso.match(text);
    if (!m.hasMatch())
        return QString();
    const QDateTime dt(QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()),
                       QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()));
    return dt.isValid() ? QLocale::c().toString(dt, QStringLiteral("M/d/yyyy h:mm:ss AP")) : QString();
}

} // namespace

SqlRunner::SqlRunner(const DatabaseCatalog& catalog)
    : m_Catalog(catalog)
{
}

bool SqlRunner::connect(SqliteConnection& connection, const QString& database, bool writable, QString& error) const
{
    const QString path = m_Catalog.filePath(database);
    if (path.isEmpty()) {
        error = QStringLiteral("Database '%1' does not exist.").arg(database);
        return false;
    }
    if (!connection.open(path, writable ? SqliteConnection::ReadWrite : SqliteConnection::ReadOnly)) {
        error = connection.lastError();
        return false;
    }
    const QString main = m_Catalog.canonicalName(database);
    for (const QString& name : m_Catalog.names()) {
        if (name != main && !connection.attachReadOnly(m_Catalog.filePath(name), name)) {
            error = connection.lastError();
            return false;
        }
    }
    sqlite3_set_authorizer(connection.handle(), writable ? authorizeCommand : authorizeQuery, nullptr);
    return true;
}

bool SqlRunner::query(const QString& tsql, const QString& database, int nValues, QStringList& rows,
                      QString& error) const
{
    rows.clear();
    TsqlTranslator::Batch batch;
    if (!TsqlTranslator::translate(tsql, database, batch, error))
        return false;
    const int last = batch.statements.size() - 1;
    for (int i = 0; i <= last; ++i) {
        const auto kind = batch.statements[i].kind;
        const bool allowed = i == last ? kind == TsqlTranslator::Statement::Query
                                       : (kind == TsqlTranslator::Statement::Use
                                          || kind == TsqlTranslator::Statement::Scalar
                                          || kind == TsqlTranslator::Statement::DeclareTable
                                          || kind == TsqlTranslator::Statement::InsertTable);
        if (!allowed) {
            error = QStringLiteral("a query is table variables and their inserts followed by one SELECT");
            return false;
        }
    }
    SqliteConnection connection;
    if (!connect(connection, batch.database, false, error))
        return false;
    for (const TsqlTranslator::Statement& s : batch.statements) {
        if (s.kind == TsqlTranslator::Statement::Use || s.kind == TsqlTranslator::Statement::Scalar)
            continue;
        SqliteStatement statement(connection.handle(), s.sql);
        if (!statement.isValid()) {
            error = statement.error();
            return false;
        }
        if (s.kind != TsqlTranslator::Statement::Query) {
            if (!statement.run()) {
                error = statement.error();
                return false;
            }
            continue;
        }
        const int columns = statement.columnCount();
        const int count = nValues >= 1 && nValues <= columns ? nValues : columns;
        while (statement.next()) {
            QStringList values;
            for (int c = 0; c < count; ++c)
                values.append(displayText(statement, c));
            rows.append(values.join(QLatin1Char('\t')));
        }
        if (!statement.error().isEmpty()) {
            error = statement.error();
            rows.clear();
            return false;
        }
    }
    return true;
}

bool SqlRunner::execute(const QString& tsql, const QString& database, int& changedRows, QString& error) const
{
    changedRows = 0;
    TsqlTranslator::Batch batch;
    if (!TsqlTranslator::translate(tsql, database, batch, error))
        return false;
    const int last = batch.statements.size() - 1;
    for (int i = 0; i <= last; ++i) {
        const auto kind = batch.statements[i].kind;
        if (i == last ? kind != TsqlTranslator::Statement::Command : kind != TsqlTranslator::Statement::Use) {
            error = QStringLiteral("a command is one UPDATE, INSERT or DELETE");
            return false;
        }
    }
    SqliteConnection connection;
    if (!connect(connection, batch.database, true, error))
        return false;
    SqliteStatement statement(connection.handle(), batch.statements.last().sql);
    if (!statement.isValid() || !statement.run()) {
        error = statement.error();
        return false;
    }
    changedRows = sqlite3_changes(connection.handle());
    return true;
}

QString SqlRunner::displayText(const SqliteStatement& statement, int column)
{
    switch (sqlite3_column_type(statement.handle(), column)) {
    case SQLITE_NULL:
        return QString();
    case SQLITE_INTEGER:
        return QString::number(statement.int64Value(column));
    case SQLITE_FLOAT:
        return QString::number(statement.doubleValue(column), 'g', 15).toUpper();
    default: {
        // A character column (CHAR, VARCHAR, NVARCHAR) answers its text as
        // stored, as SQL Server does; other texts that hold ISO date-times
        // stand for date-time columns.
        const QString text = statement.textValue(column);
        const char* declared = sqlite3_column_decltype(statement.handle(), column);
        if (declared && QByteArray(declared).toUpper().contains("CHAR"))
            return text;
        const QString date = dateTimeText(text);
        return date.isEmpty() ? text : date;
    }
    }
}
