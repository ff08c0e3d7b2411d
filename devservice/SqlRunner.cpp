/*
 * Runs translated T-SQL batches on SQLite. It checks the statement kinds of each batch, then opens
 * a connection on the named database with every other catalog database attached. The connection
 * gets an authorizer for queries or for commands. Single-statement queries reuse pooled
 * connections, and numbered-page queries are cut from a whole answer kept in the snapshots. Every
 * value is formatted by displayText.
 */
#include "devservice/SqlRunner.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <sqlite3.h>

#include <memory>

#include "devservice/DatabaseCatalog.h"
#include "devservice/PageSnapshots.h"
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
    // SQLITE_CREATE_TEMP_TABLE lets a batch create its table variables. INSERT and UPDATE are then
    // allowed only on "temp", and DELETE nowhere.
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
    // No schema changes, and no writes to attached databases.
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
    // An impossible day or month makes dt invalid, and the text is then shown as stored. In the C
    // locale, AP gives AM or PM, for example 13:05:09 becomes 1:05:09 PM.
    return dt.isValid() ? QLocale::c().toString(dt, QStringLiteral("M/d/yyyy h:mm:ss AP")) : QString();
}

} // namespace

SqlRunner::SqlRunner(const DatabaseCatalog& catalog, PageSnapshots* snapshots)
    : m_Catalog(catalog)
    , m_Snapshots(snapshots)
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
    // The canonical name keeps the main database out of the attach loop even when the request
    // spells it differently.
    const QString main = m_Catalog.canonicalName(database);
    for (const QString& name : m_Catalog.names()) {
        if (name != main && !connection.attachReadOnly(m_Catalog.filePath(name), name)) {
            error = connection.lastError();
            return false;
        }
    }
    // Set only after attaching, because both authorizers deny ATTACH and would block the
    // attachments above.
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
        // All statements but the last must be Use, Scalar, DeclareTable or InsertTable, and the
        // last must be a Query; any other layout fails before SQLite sees it.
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
    QStringList statements;
    for (const TsqlTranslator::Statement& s : batch.statements) {
        // Use and Scalar statements are not run; only table declarations, their inserts and the
        // final query reach SQLite, on the database in batch.database.
        if (s.kind != TsqlTranslator::Statement::Use && s.kind != TsqlTranslator::Statement::Scalar)
            statements.append(s.sql);
    }
    // Only a lone statement can be a numbered page; on false, the statement is run as it is.
    if (statements.size() == 1 && numberedPage(statements.first(), batch.database, nValues, rows, error))
        return true;
    rows.clear();
    return run(statements, batch.database, nValues, rows, error);
}

bool SqlRunner::run(const QStringList& statements, const QString& database, int nValues, QStringList& rows,
                    QString& error) const
{
    // A batch with table variables leaves its tables in the connection; only others reuse one.
    const bool reusable = statements.size() == 1;
    // Pool keys use the canonical name, so different spellings of one database share connections.
    const QString pooled = m_Catalog.canonicalName(database);
    std::unique_ptr<SqliteConnection> connection = reusable ? m_Pool.take(pooled) : nullptr;
    if (!connection) {
        connection = std::make_unique<SqliteConnection>();
        // A connection that failed to open or attach is discarded; only fully set-up connections
        // reach the pool.
        if (!connect(*connection, database, false, error))
            return false;
    }
    for (int i = 0; i < statements.size(); ++i) {
        SqliteStatement statement(connection->handle(), statements.at(i));
        if (!statement.isValid()) {
            error = statement.error();
            return false;
        }
        if (i + 1 < statements.size()) {
            if (!statement.run()) {
                error = statement.error();
                return false;
            }
            continue;
        }
        const int columns = statement.columnCount();
        // nValues outside 1 to the column count means all columns: with 5 columns, 3 gives 3,
        // while 0 or 7 gives 5.
        const int count = nValues >= 1 && nValues <= columns ? nValues : columns;
        while (statement.next()) {
            QStringList values;
            for (int c = 0; c < count; ++c)
                values.append(displayText(statement, c));
            rows.append(values.join(QLatin1Char('\t')));
        }
        // A step error after some rows discards the partial rows.
        if (!statement.error().isEmpty()) {
            error = statement.error();
            rows.clear();
            return false;
        }
    }
    // Reached only when every statement succeeded; on any earlier return, the unique_ptr closes
    // the connection instead of pooling it.
    if (reusable)
        m_Pool.give(pooled, std::move(connection));
    return true;
}

bool SqlRunner::numberedPage(const QString& sql, const QString& database, int nValues, QStringList& rows,
                             QString& error) const
{
    // RN numbers the rows of the named result 1, 2, ... (row_number over one ordering, no partition),
    // and the outer select only reads that result, so its rows first to last are the entries
    // first - 1 to last - 1 of the whole answer ordered by RN.
    static const QRegularExpression numbered(
        QStringLiteral("^(.*\\brow_number\\s*\\(\\s*\\)\\s*over\\s*\\(\\s*order\\s+by\\b.*\\bas\\s+RN\\b.*\\)\\s*"
                       "select\\s+[^;()]*\\bfrom\\s+\\w+\\s+)where\\s+RN\\s+between\\s+(\\d{1,9})\\s+and\\s+"
                       "(\\d{1,9})\\s+order\\s+by\\s+RN\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    if (!m_Snapshots)
        return false;
    const QRegularExpressionMatch page = numbered.match(sql);
    if (!page.hasMatch())
        return false;
    // Drops the RN filter: "... from T where RN between 21 and 40 order by RN" becomes "... from T
    // order by RN", whose answer serves every page.
    const QString whole = page.captured(1) + QStringLiteral("order by RN");
    // The key includes nValues because the kept rows hold only that many columns.
    const QString key = database + QLatin1Char('\n') + QString::number(nValues) + QLatin1Char('\n') + whole;
    QStringList files;
    for (const QString& name : m_Catalog.names())
        files.append(m_Catalog.filePath(name));
    // Stamps every catalog file, since the query may read any attached database. The stamp is
    // taken before the query runs, as keep requires.
    const QVector<quint32> stamp = PageSnapshots::stampOf(files);
    PageSnapshots::Shared answer = m_Snapshots->find(key, stamp);
    if (!answer) {
        auto read = std::make_shared<PageSnapshots::Snapshot>();
        if (!run({whole}, database, nValues, read->rows, error))
            return false;
        answer = read;
        // keep may refuse the answer (empty stamp or too large); this page is still cut from it.
        m_Snapshots->keep(key, stamp, answer);
    }
    const int first = qMax(1, page.captured(2).toInt());
    // Both ends are clamped to the rows that exist: with 30 rows, 21 to 40 gives mid(20, 10), rows
    // 21 to 30; if first exceeds last, the page is empty. The \d{1,9} in the pattern keeps both
    // numbers within int.
    const int last = qMin(page.captured(3).toInt(), answer->rows.size());
    rows = first <= last ? answer->rows.mid(first - 1, last - first + 1) : QStringList();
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
        // Only Use statements may precede the one Command, and a Command must be last.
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
    // Counts rows changed by this one statement. The connection is not pooled and closes when this
    // returns.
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
        // Up to 15 significant digits; toUpper turns the exponent marker into "E", so 1.5e-07
        // prints as 1.5E-07.
        return QString::number(statement.doubleValue(column), 'g', 15).toUpper();
    default: {
        // A character column (CHAR, VARCHAR, NVARCHAR) answers its text as
        // stored, as SQL Server does; other texts that hold ISO date-times
        // stand for date-time columns.
        const QString text = statement.textValue(column);
        // Null for expressions without a declared column type; those texts go through the
        // date-time check. "CHAR" also matches VARCHAR, NCHAR and NVARCHAR.
        const char* declared = sqlite3_column_decltype(statement.handle(), column);
        if (declared && QByteArray(declared).toUpper().contains("CHAR"))
            return text;
        const QString date = dateTimeText(text);
        return date.isEmpty() ? text : date;
    }
    }
}
