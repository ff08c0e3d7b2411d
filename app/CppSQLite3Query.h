#pragma once

struct sqlite3;
struct sqlite3_stmt;

// Forward-only cursor over the rows of one SELECT. Positioned on its first row
// (or at eof) when handed out; borrows the connection, owns the statement.
class CppSQLite3Query
{
public:
    CppSQLite3Query();
    CppSQLite3Query(sqlite3* db, sqlite3_stmt* stmt, bool eof);
    CppSQLite3Query(CppSQLite3Query&& other) noexcept;
    CppSQLite3Query& operator=(CppSQLite3Query&& other) noexcept;
    CppSQLite3Query(const CppSQLite3Query&) = delete;
    CppSQLite3Query& operator=(const CppSQLite3Query&) = delete;
    virtual ~CppSQLite3Query();

    bool eof() const { return m_Eof; }
    // Steps to the next row. A step error finalizes the statement and ends the
    // iteration (eof), so read loops always terminate.
    void nextRow();
    const char* fieldValue(int column) const;
    int getIntField(int column, int nullValue = 0) const;
    double getFloatField(int column, double nullValue = 0.0) const;
    const unsigned char* getBlobField(int column, int& length) const;
    void finalize();

private:
    sqlite3* m_DB = nullptr;
    sqlite3_stmt* m_Stmt = nullptr;
    bool m_Eof = true;
};
