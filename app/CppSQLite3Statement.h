#pragma once

class CppSQLite3Query;
struct sqlite3;
struct sqlite3_stmt;

// One prepared statement with 1-based positional parameters. Borrows the
// connection, owns the statement.
class CppSQLite3Statement
{
public:
    CppSQLite3Statement(sqlite3* db, sqlite3_stmt* stmt);
    CppSQLite3Statement(CppSQLite3Statement&& other) noexcept;
    CppSQLite3Statement(const CppSQLite3Statement&) = delete;
    CppSQLite3Statement& operator=(const CppSQLite3Statement&) = delete;
    virtual ~CppSQLite3Statement();

    // Texts and blobs are copied by SQLite at once.
    void bind(int param, const char* value);
    void bind(int param, const unsigned char* value, int length);
    void bind(int param, int value);
    // Runs the statement once; returns the number of changed rows.
    int execDML();
    // Runs a parameterised SELECT: the statement moves into the returned
    // cursor, positioned on its first row.
    CppSQLite3Query execQuery();
    void finalize();

private:
    sqlite3* m_DB;
    sqlite3_stmt* m_Stmt;
};
