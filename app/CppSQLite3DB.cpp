/*
 * Wraps one sqlite3 handle. open sets a busy timeout, statements compile against the handle and
 * borrow it, and each failure is thrown as a CppSQLite3Exception carrying SQLite's result code, or
 * 1000 when no connection is open.
 */
#include "app/CppSQLite3DB.h"

#include "app/CppSQLite3Exception.h"

#include <sqlite3.h>

CppSQLite3DB::CppSQLite3DB() = default;

CppSQLite3DB::~CppSQLite3DB()
{
    // Forced on so that a connection kept open by a cleared flag is still closed here.
    m_CloseAfterUse = true;
    close();
}

void CppSQLite3DB::open(const char* file)
{
    // An open while already open is ignored, even for another file.
    if (m_Open)
        return;
    const int rc = sqlite3_open(file, &m_DB);
    if (rc != SQLITE_OK) {
        CppSQLite3Exception error(rc, m_DB ? sqlite3_errmsg(m_DB) : nullptr);
        // sqlite3_open hands back a handle even on failure; it must be closed.
        sqlite3_close(m_DB);
        m_DB = nullptr;
        throw error;
    }
    // For up to m_BusyTimeoutMs (one minute) a call waits for another connection's lock before it
    // reports SQLITE_BUSY.
    sqlite3_busy_timeout(m_DB, m_BusyTimeoutMs);
    m_Open = true;
}

void CppSQLite3DB::close()
{
    // With close-after-use cleared, close leaves the connection open.
    if (m_DB && m_CloseAfterUse) {
        sqlite3_close(m_DB);
        m_DB = nullptr;
        m_Open = false;
    }
}

int CppSQLite3DB::execDML(const char* sql)
{
    if (!m_DB)
        throw CppSQLite3Exception(1000, "Database not open");
    char* error = nullptr;
    const int rc = sqlite3_exec(m_DB, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        CppSQLite3Exception exception(rc, error);
        sqlite3_free(error);
        throw exception;
    }
    return sqlite3_changes(m_DB);
}

CppSQLite3Query CppSQLite3DB::execQuery(const char* sql)
{
    // execQuery moves the handle into the returned cursor, so destroying this statement does not
    // finalize it.
    CppSQLite3Statement statement = compileStatement(sql);
    return statement.execQuery();
}

CppSQLite3Statement CppSQLite3DB::compileStatement(const char* sql)
{
    if (!m_DB)
        throw CppSQLite3Exception(1000, "Database not open");
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(m_DB, sql, -1, &stmt, nullptr);
    // The message then holds only the code's name, without SQLite's text.
    if (rc != SQLITE_OK)
        throw CppSQLite3Exception(rc, nullptr);
    return CppSQLite3Statement(m_DB, stmt);
}

bool CppSQLite3DB::tableExists(const char* table)
{
    // The name is bound, not formatted into the text: any length, any quote.
    CppSQLite3Statement statement =
        compileStatement("select count(*) from sqlite_master where type='table' and name=?");
    statement.bind(1, table);
    CppSQLite3Query query = statement.execQuery();
    // count(*) yields exactly one row; the eof check guards a cursor that ended early.
    return !query.eof() && query.getIntField(0, 0) > 0;
}

int CppSQLite3DB::lastFileError()
{
    int error = 0;
    // A failing file control also reads as 0.
    if (m_DB && sqlite3_file_control(m_DB, "main", SQLITE_FCNTL_LAST_ERRNO, &error) != SQLITE_OK)
        error = 0;
    return error;
}
