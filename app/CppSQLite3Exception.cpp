/*
 * Builds and copies the exception's message with SQLite's allocator. Each object owns its own
 * sqlite3_mprintf copy and frees it in the destructor, so the copies made while throwing and
 * catching never share a buffer.
 */
#include "app/CppSQLite3Exception.h"

#include <sqlite3.h>

CppSQLite3Exception::CppSQLite3Exception(int errorCode, const char* detail)
    : m_ErrorCode(errorCode)
{
    // Example: code 5 with detail "database is locked" gives "SQLITE_BUSY[5]: database is locked";
    // a null detail leaves the text after ": " empty.
    m_Message = sqlite3_mprintf("%s[%d]: %s", errorCodeAsString(errorCode), errorCode,
                                detail ? detail : "");
}

CppSQLite3Exception::CppSQLite3Exception(const CppSQLite3Exception& other)
    : m_ErrorCode(other.m_ErrorCode), m_Message(nullptr)
{
    // A source whose message is null copies as null.
    if (other.m_Message)
        m_Message = sqlite3_mprintf("%s", other.m_Message);
}

CppSQLite3Exception& CppSQLite3Exception::operator=(const CppSQLite3Exception& other)
{
    if (this != &other) {
        // The self-assignment check keeps this free from releasing the very buffer about to be
        // copied.
        sqlite3_free(m_Message);
        m_ErrorCode = other.m_ErrorCode;
        m_Message = other.m_Message ? sqlite3_mprintf("%s", other.m_Message) : nullptr;
    }
    return *this;
}

CppSQLite3Exception::~CppSQLite3Exception()
{
    sqlite3_free(m_Message);
}

const char* CppSQLite3Exception::errorCodeAsString(int code)
{
    static const char* const primary[] = {
        "SQLITE_OK",       "SQLITE_ERROR",    "SQLITE_INTERNAL", "SQLITE_PERM",
        "SQLITE_ABORT",    "SQLITE_BUSY",     "SQLITE_LOCKED",   "SQLITE_NOMEM",
        "SQLITE_READONLY", "SQLITE_INTERRUPT", "SQLITE_IOERR",   "SQLITE_CORRUPT",
        "SQLITE_NOTFOUND", "SQLITE_FULL",     "SQLITE_CANTOPEN", "SQLITE_PROTOCOL",
        "SQLITE_EMPTY",    "SQLITE_SCHEMA",   "SQLITE_TOOBIG",   "SQLITE_CONSTRAINT",
        "SQLITE_MISMATCH", "SQLITE_MISUSE",   "SQLITE_NOLFS",    "SQLITE_AUTH",
        "SQLITE_FORMAT",   "SQLITE_RANGE"};
    // The table index equals the primary code 0..25. Codes outside it other than 100, 101 and this
    // layer's 1000, extended codes included, read as UNKNOWN_ERROR.
    if (code >= 0 && code <= 25)
        return primary[code];
    switch (code) {
    case 100: return "SQLITE_ROW";
    case 101: return "SQLITE_DONE";
    case 1000: return "CPPSQLITE_ERROR";
    default: return "UNKNOWN_ERROR";
    }
}
