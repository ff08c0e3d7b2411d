/*
 * A move-only cursor that owns the sqlite3_stmt handed over by CppSQLite3Statement::execQuery.
 * nextRow steps it, and the getters read columns of the current row. Once finalize has released
 * the statement, each getter returns its null value.
 */
#include "app/CppSQLite3Query.h"

#include <sqlite3.h>
#include <utility>

CppSQLite3Query::CppSQLite3Query() = default;

CppSQLite3Query::CppSQLite3Query(sqlite3* db, sqlite3_stmt* stmt, bool eof)
    : m_DB(db), m_Stmt(stmt), m_Eof(eof)
{
}

CppSQLite3Query::CppSQLite3Query(CppSQLite3Query&& other) noexcept
    : m_DB(other.m_DB), m_Stmt(std::exchange(other.m_Stmt, nullptr)), m_Eof(other.m_Eof)
{
    // The moved-from cursor reads as finished, so a loop over it stops.
    other.m_Eof = true;
}

CppSQLite3Query& CppSQLite3Query::operator=(CppSQLite3Query&& other) noexcept
{
    if (this != &other) {
        // This cursor's own statement is released before it takes the other's.
        finalize();
        m_DB = other.m_DB;
        m_Stmt = std::exchange(other.m_Stmt, nullptr);
        m_Eof = std::exchange(other.m_Eof, true);
    }
    return *this;
}

CppSQLite3Query::~CppSQLite3Query()
{
    finalize();
}

void CppSQLite3Query::nextRow()
{
    // Stepping a finished statement would run it again from the start.
    if (!m_Stmt || m_Eof) {
        m_Eof = true;
        return;
    }
    const int rc = sqlite3_step(m_Stmt);
    if (rc == SQLITE_DONE) {
        m_Eof = true;
    } else if (rc == SQLITE_ROW) {
        m_Eof = false;
    } else {
        finalize();
        m_Eof = true;
    }
}

const char* CppSQLite3Query::fieldValue(int column) const
{
    if (!m_Stmt)
        return nullptr;
    // A NULL column gives a null pointer; the text stays valid only until the next step or
    // finalize.
    return reinterpret_cast<const char*>(sqlite3_column_text(m_Stmt, column));
}

int CppSQLite3Query::getIntField(int column, int nullValue) const
{
    // Checking the type tells SQL NULL from a stored 0. Example: getIntField(0, -1) on NULL
    // returns -1.
    if (!m_Stmt || sqlite3_column_type(m_Stmt, column) == SQLITE_NULL)
        return nullValue;
    return sqlite3_column_int(m_Stmt, column);
}

double CppSQLite3Query::getFloatField(int column, double nullValue) const
{
    if (!m_Stmt || sqlite3_column_type(m_Stmt, column) == SQLITE_NULL)
        return nullValue;
    return sqlite3_column_double(m_Stmt, column);
}

const unsigned char* CppSQLite3Query::getBlobField(int column, int& length) const
{
    if (!m_Stmt) {
        length = 0;
        return nullptr;
    }
    // The pointer comes first: sqlite3_column_bytes after a type conversion
    // would describe the converted value.
    const auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(m_Stmt, column));
    // A zero-length blob can come back as a null pointer with length 0.
    length = sqlite3_column_bytes(m_Stmt, column);
    return data;
}

void CppSQLite3Query::finalize()
{
    if (m_Stmt) {
        sqlite3_finalize(m_Stmt);
        // Nulling the handle lets the destructor run safely after an explicit finalize.
        m_Stmt = nullptr;
    }
}
