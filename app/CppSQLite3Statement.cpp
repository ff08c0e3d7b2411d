/*
 * Wraps one prepared statement. Values are bound first; then either execDML runs the statement and
 * resets it for another run, or execQuery hands the statement to a CppSQLite3Query and leaves this
 * object empty. Failures throw CppSQLite3Exception, with code 1000 for a missing statement.
 */
#include "app/CppSQLite3Statement.h"

#include "app/CppSQLite3Exception.h"
#include "app/CppSQLite3Query.h"

#include <sqlite3.h>
#include <utility>

CppSQLite3Statement::CppSQLite3Statement(sqlite3* db, sqlite3_stmt* stmt)
    : m_DB(db), m_Stmt(stmt)
{
}

CppSQLite3Statement::CppSQLite3Statement(CppSQLite3Statement&& other) noexcept
    : m_DB(other.m_DB), m_Stmt(std::exchange(other.m_Stmt, nullptr))
{
}

CppSQLite3Statement::~CppSQLite3Statement()
{
    // A destructor must not throw, so a failing finalize is dropped here.
    try {
        finalize();
    } catch (const CppSQLite3Exception&) {
    }
}

void CppSQLite3Statement::bind(int param, const char* value)
{
    // A length of -1 takes the text up to its terminating NUL.
    sqlite3_bind_text(m_Stmt, param, value, -1, SQLITE_TRANSIENT);
}

void CppSQLite3Statement::bind(int param, const unsigned char* value, int length)
{
    sqlite3_bind_blob(m_Stmt, param, value, length, SQLITE_TRANSIENT);
}

void CppSQLite3Statement::bind(int param, int value)
{
    sqlite3_bind_int(m_Stmt, param, value);
}

int CppSQLite3Statement::execDML()
{
    if (!m_Stmt)
        throw CppSQLite3Exception(1000, "Null statement");
    const int rc = sqlite3_step(m_Stmt);
    if (rc != SQLITE_DONE) {
        // The reset returns the failed step's error code, which the exception carries.
        const int resetRc = sqlite3_reset(m_Stmt);
        throw CppSQLite3Exception(resetRc, sqlite3_errmsg(m_DB));
    }
    // Changes are counted before the reset, which readies the statement for another run; the
    // bindings are kept.
    const int changes = sqlite3_changes(m_DB);
    const int resetRc = sqlite3_reset(m_Stmt);
    if (resetRc != SQLITE_OK)
        throw CppSQLite3Exception(resetRc, sqlite3_errmsg(m_DB));
    return changes;
}

CppSQLite3Query CppSQLite3Statement::execQuery()
{
    if (!m_Stmt)
        throw CppSQLite3Exception(1000, "Null statement");
    // Once the handle is taken out, this object never finalizes it. The handle ends up either in
    // the cursor or finalized on the error path.
    sqlite3_stmt* stmt = std::exchange(m_Stmt, nullptr);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        return CppSQLite3Query(m_DB, stmt, false);
    if (rc == SQLITE_DONE)
        return CppSQLite3Query(m_DB, stmt, true);
    const int finalRc = sqlite3_finalize(stmt);
    throw CppSQLite3Exception(finalRc, sqlite3_errmsg(m_DB));
}

void CppSQLite3Statement::finalize()
{
    if (m_Stmt) {
        const int rc = sqlite3_finalize(m_Stmt);
        // The handle is cleared before the throw, so it is never finalized twice.
        m_Stmt = nullptr;
        if (rc != SQLITE_OK)
            throw CppSQLite3Exception(rc, sqlite3_errmsg(m_DB));
    }
}
