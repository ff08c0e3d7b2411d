/*
 * Opens SQLite connections by file URI, installs the password collation and T-SQL functions on
 * each, and attaches other files read-only. Errors are copied into m_Error for lastError.
 */
#include "devservice/SqliteConnection.h"

#include <QUrl>
#include <sqlite3.h>

#include "devservice/PasswordHash.h"
#include "devservice/TsqlFunctions.h"

SqliteConnection::~SqliteConnection()
{
    close();
}

bool SqliteConnection::open(const QString& path, Mode mode)
{
    // Reopening releases any previous handle first.
    close();
    // URI names are required because paths are passed as file: URIs, and attachments add "mode=ro"
    // as a query. NOMUTEX means a connection must be used by one thread at a time.
    int flags = SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    flags |= mode == ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (mode == Create)
        flags |= SQLITE_OPEN_CREATE;
    const QByteArray uri = QUrl::fromLocalFile(path).toEncoded();
    if (sqlite3_open_v2(uri.constData(), &m_DB, flags, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can leave a handle even on failure; its message is taken before close
        // frees it.
        takeError();
        close();
        return false;
    }
    sqlite3_busy_timeout(m_DB, 10000);
    sqlite3_extended_result_codes(m_DB, 1);
    PasswordHash::registerCollation(m_DB);
    TsqlFunctions::registerAll(m_DB);
    return true;
}

bool SqliteConnection::attachReadOnly(const QString& path, const QString& schema)
{
    QUrl url = QUrl::fromLocalFile(path);
    url.setQuery(QStringLiteral("mode=ro"));
    QString quoted = schema;
    // The schema name is quoted by doubling its quotes, while the file URI is bound as parameter
    // ?1 and needs no quoting.
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = QStringLiteral("ATTACH DATABASE ?1 AS \"%1\"").arg(quoted).toUtf8();
    if (sqlite3_prepare_v2(m_DB, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        takeError();
        return false;
    }
    const QByteArray uri = url.toEncoded();
    sqlite3_bind_text(stmt, 1, uri.constData(), uri.size(), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        takeError();
        return false;
    }
    return true;
}

bool SqliteConnection::exec(const QString& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(m_DB, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        m_Error = QString::fromUtf8(message ? message : "error");
        sqlite3_free(message);
        return false;
    }
    return true;
}

void SqliteConnection::close()
{
    if (m_DB)
        sqlite3_close_v2(m_DB);
    m_DB = nullptr;
}

void SqliteConnection::takeError()
{
    m_Error = m_DB ? QString::fromUtf8(sqlite3_errmsg(m_DB)) : QStringLiteral("cannot open the database");
}
