#pragma once

// The only exception type of the SQLite layer: a result code and a formatted
// message "<code name>[<code>]: <detail>". Thrown by value, caught by reference.
class CppSQLite3Exception
{
public:
    CppSQLite3Exception(int errorCode, const char* detail);
    CppSQLite3Exception(const CppSQLite3Exception& other);
    CppSQLite3Exception& operator=(const CppSQLite3Exception& other);
    virtual ~CppSQLite3Exception();

    int errorCode() const { return m_ErrorCode; }
    const char* errorMessage() const { return m_Message; }

    static const char* errorCodeAsString(int code);

private:
    int m_ErrorCode;
    char* m_Message; // allocated by sqlite3_mprintf, released with sqlite3_free
};
