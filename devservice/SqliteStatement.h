#pragma once

#include <QByteArray>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement with 1-based parameters; finalised on destruction.
// A text holding more than one statement is refused.
class SqliteStatement
{
public:
    SqliteStatement(sqlite3* db, const QString& sql);
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    bool isValid() const { return m_Stmt != nullptr; }
    QString error() const { return m_Error; }

    void bind(int index, int value);
    void bind(int index, double value);
    void bind(int index, const QString& value);

    // Steps once: true while a row is available. After the last row (or an
    // error) it returns false; error() then tells which.
    bool next();
    // Runs a statement without rows; false on error.
    bool run();
    // Makes the statement ready to run again, its parameters cleared.
    void reset();

    int columnCount() const;
    bool isNull(int column) const;
    int intValue(int column) const;
    qint64 int64Value(int column) const;
    double doubleValue(int column) const;
    QString textValue(int column) const;
    // The UTF-8 text of a value: a null array for NULL, else a non-null one.
    QByteArray utf8Value(int column) const;
    sqlite3_stmt* handle() const { return m_Stmt; }

private:
    sqlite3* m_DB;
    sqlite3_stmt* m_Stmt = nullptr;
    QString m_Error;
};
