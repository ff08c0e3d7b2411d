/*
 * Runs SQL on a database file through the SQLite C API, opening and closing a connection on each
 * call.
 */
#include "support/SqliteFile.h"

#include <QtGlobal>

#include <sqlite3.h>

QStringList SqliteFile::rows(const QString& file, const QString& sql)
{
    QStringList rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a handle even when it fails, so the handle is closed here
        // too.
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* stmt = nullptr;
    // Only the first statement of sql is prepared and stepped.
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList values;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                // For example, a row of 1, NULL and 'a' becomes 1<TAB><null><TAB>a.
                values << (text ? QString::fromUtf8(text) : QStringLiteral("<null>"));
            }
            rows << values.join(QLatin1Char('\t'));
        }
    } else {
        qWarning("SqliteFile: %s", sqlite3_errmsg(db));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

bool SqliteFile::exec(const QString& file, const QString& sql)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    char* error = nullptr;
    // Unlike rows, this runs every statement in sql. A failure to open returns false without a
    // warning.
    if (ok && sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        qWarning("SqliteFile: %s", error ? error : "");
        ok = false;
    }
    sqlite3_free(error);
    sqlite3_close(db);
    return ok;
}
