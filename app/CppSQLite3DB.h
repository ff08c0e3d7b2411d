#pragma once

#include "app/CppSQLite3Query.h"
#include "app/CppSQLite3Statement.h"

struct sqlite3;

// One SQLite connection. Errors are thrown as CppSQLite3Exception.
// With close-after-use set (the default) close() really closes; cleared,
// the first open keeps the connection until the object is destroyed.
class CppSQLite3DB
{
public:
    CppSQLite3DB();
    CppSQLite3DB(const CppSQLite3DB&) = delete;
    CppSQLite3DB& operator=(const CppSQLite3DB&) = delete;
    virtual ~CppSQLite3DB();

    void open(const char* file);
    void close();
    bool isOpen() const { return m_Open; }
    void setCloseAfterUse(bool close) { m_CloseAfterUse = close; }
    bool closeAfterUse() const { return m_CloseAfterUse; }

    int execDML(const char* sql);
    CppSQLite3Query execQuery(const char* sql);
    CppSQLite3Statement compileStatement(const char* sql);
    bool tableExists(const char* table);
    // The system error number (errno) of the last failed read or write of the open database file,
    // 0 when none or when no file is open. SQLite keeps it per file; its own system error number
    // is often overwritten by the rollback that follows a failed write.
    int lastFileError();

private:
    sqlite3* m_DB = nullptr;
    int m_BusyTimeoutMs = 60000;
    bool m_Open = false;
    bool m_CloseAfterUse = true;
};
