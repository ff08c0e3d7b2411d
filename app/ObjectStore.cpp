/*
 * Keeps keyed rows in a SQLite file: each table has a GuidKey primary key, a timestamp t and one
 * Data column of blob or text. Most operations hand a lambda to guarded, which opens the
 * connection, runs the lambda and closes it again. On a CppSQLite3Exception, guarded records a
 * StoreError, may show a warning and returns a failure value. Table and column names are spliced
 * into the SQL text, so methods check them with isIdentifier and bind keys and values as
 * parameters. Between beginTransaction and its commit or rollback, close-after-use is off and
 * putStoredBlob writes without a transaction of its own.
 */
#include "app/ObjectStore.h"

#include "app/CppSQLite3DB.h"
#include "app/CppSQLite3Exception.h"
#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QRegularExpression>
#include <QtEndian>

#include <zlib.h>

namespace {
// The constructor creates any of these that is missing. VersionControl gets a TEXT Data column,
// the others BLOB.
const char* const kStandardTables[] = {"Objects", "VersionControl", "tempRasters", "Rasters"};

QByteArray utf8(const QString& text)
{
    return text.toUtf8();
}

// A LIKE pattern that matches texts beginning with (with contains: holding)
// the text; used with "escape '\'", so that % and _ in the text match only
// themselves.
QString likePattern(const QString& text, bool contains)
{
    QString pattern = text;
    // Backslashes are doubled first, so the escapes added next are not themselves escaped.
    pattern.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    pattern.replace(QLatin1Char('%'), QLatin1String("\\%"));
    pattern.replace(QLatin1Char('_'), QLatin1String("\\_"));
    // Example: "a_b%" gives "a\_b\%%" as a prefix pattern, and "%a\_b\%%" with contains.
    return (contains ? QStringLiteral("%") : QString()) + pattern + QLatin1Char('%');
}

QString nowIso()
{
    // ISODate may add a zone suffix; left(19) keeps only the date and time to the second.
    return QDateTime::currentDateTime().toString(Qt::ISODate).left(19);
}
} // namespace

// Opens the file once to create any missing standard table, then closes it. Any SQLite error marks
// the store unusable, so the methods that check m_Usable return their failure value at once. A
// warning is shown only when showErrors is set.
ObjectStore::ObjectStore(const QString& filePath, bool showErrors)
    : m_DB(std::make_unique<CppSQLite3DB>()), m_FilePath(filePath)
{
    try {
        open();
        for (const char* table : kStandardTables) {
            if (m_DB->tableExists(table))
                continue;
            const QString type = QString::fromLatin1(table) == QLatin1String("VersionControl") ? "TEXT" : "BLOB";
            const QString sql = QStringLiteral("CREATE TABLE %1 (GuidKey varchar(512) primary key, "
                                               "t TIMESTAMP DEFAULT CURRENT_TIMESTAMP, Data %2);")
                                    .arg(QLatin1String(table), type);
            m_DB->execDML(utf8(sql).constData());
        }
        close();
    } catch (const CppSQLite3Exception& e) {
        recordError(e);
        close();
        m_Usable = false;
        if (showErrors)
            showError(e);
    }
}

ObjectStore::~ObjectStore() = default;

void ObjectStore::setCloseAfterUse(bool close)
{
    m_DB->setCloseAfterUse(close);
}

// Names spliced into SQL must be plain identifiers. "Objects" and "_t2" pass; "2t", "a-b", "a;b"
// and the empty name fail.
bool ObjectStore::isIdentifier(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

bool ObjectStore::writable() const
{
    // Most write methods check this first, so a read-only file fails with false and never reaches
    // SQLite.
    return XUtility::isFileWritable(m_FilePath);
}

void ObjectStore::open()
{
    // The file system's own encoding of the path: on Linux that is UTF-8,
    // which is what sqlite3_open expects.
    m_DB->open(QFile::encodeName(m_FilePath).constData());
}

void ObjectStore::close()
{
    m_DB->close();
}

void ObjectStore::showError(const CppSQLite3Exception& e) const
{
    QWidget* parent = GAppData::dialogParent();
    const QString title = GAppData::applicationName();
    XPrompt::warning(parent, title, QStringLiteral("Error:\n%1").arg(QString::fromUtf8(e.errorMessage())));
}

void ObjectStore::recordError(const CppSQLite3Exception& e)
{
    // Overwritten by each failure caught in guarded, queryDouble or the constructor; it holds the
    // SQLite code, the connection's last file error and the message.
    m_LastError = StoreError(e.errorCode(), m_DB->lastFileError(), QString::fromUtf8(e.errorMessage()));
}

ObjectStore::FileContent ObjectStore::fileContent(const QString& path)
{
    static const QByteArray header("SQLite format 3", 16);   // with its closing zero byte
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileContent::Unreadable;
    const QByteArray start = file.read(header.size());
    if (file.error() != QFileDevice::NoError)
        return FileContent::Unreadable;
    // An empty file counts as a store, since SQLite starts a new database in it. A file shorter
    // than the header, or with other first bytes, is Foreign.
    return start.isEmpty() || start == header ? FileContent::Store : FileContent::Foreign;
}

bool ObjectStore::createTable(const QString& table, const char* dataType)
{
    // The table name is checked; dataType is placed into the statement as given.
    if (!writable() || !isIdentifier(table))
        return false;
    return execDML(QStringLiteral("CREATE TABLE %1(GuidKey varchar(512) primary key, "
                                  "t TIMESTAMP DEFAULT CURRENT_TIMESTAMP, Data %2);")
                       .arg(table, QLatin1String(dataType)));
}

bool ObjectStore::createBlobTable(const QString& table)
{
    return createTable(table, "BLOB");
}

bool ObjectStore::createTextTable(const QString& table)
{
    return createTable(table, "TEXT");
}

bool ObjectStore::dropTable(const QString& table)
{
    if (!writable() || !isIdentifier(table))
        return false;
    return execDML(QStringLiteral("DROP TABLE %1;").arg(table));
}

bool ObjectStore::deleteAllRows(const QString& table)
{
    if (!writable() || !isIdentifier(table))
        return false;
    // A missing table already has no rows, so it counts as done.
    if (!tableExists(table))
        return true;
    return execDML(QStringLiteral("DELETE FROM %1;").arg(table));
}

bool ObjectStore::copyTable(const QString& source, const QString& target)
{
    if (!writable() || !isIdentifier(source) || !isIdentifier(target) || !tableExists(source))
        return false;
    // When the target exists, its rows are removed first, so the copy replaces them rather than
    // adding to them.
    const bool emptyTarget = tableExists(target);
    // A savepoint, not a transaction: it nests in a transaction of the store as well.
    return guarded(false, Report::Warn, [&] {
        m_DB->execDML("savepoint copyTable;");
        try {
            if (emptyTarget)
                m_DB->execDML(utf8(QStringLiteral("DELETE FROM %1;").arg(target)).constData());
            // INSERT with SELECT * matches columns by position, so source and target need the same
            // column order.
            m_DB->execDML(utf8(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(target, source)).constData());
            m_DB->execDML("release copyTable;");
        } catch (const CppSQLite3Exception&) {
            // After a disk error SQLite has rolled back on its own, and the savepoint is gone.
            try {
                // Both steps go in one text: undo to the savepoint, then drop it so it does not
                // linger.
                m_DB->execDML("rollback to copyTable; release copyTable;");
            } catch (const CppSQLite3Exception&) {
            }
            // Rethrown so that guarded records the error, warns and returns false.
            throw;
        }
        return true;
    });
}

bool ObjectStore::renameTable(const QString& source, const QString& target)
{
    if (!writable() || !isIdentifier(source) || !isIdentifier(target) || !tableExists(source))
        return false;
    QString sql;
    // An existing target is dropped in the same SQL text, before the rename.
    if (tableExists(target))
        sql = QStringLiteral("DROP TABLE %1; ").arg(target);
    sql += QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(source, target);
    return execDML(sql);
}

// The connection is opened for each call and closed on both paths. report chooses whether a
// failure may show a dialog, and m_ReportErrors can silence all of them.
template <typename Result, typename Work>
Result ObjectStore::guarded(Result failure, Report report, Work&& work)
{
    try {
        open();
        Result result = work();
        close();
        return result;
    } catch (const CppSQLite3Exception& e) {
        recordError(e);
        close();
        if (report == Report::Warn && m_ReportErrors)
            showError(e);
        return failure;
    }
}

// Returns true when the statement ran, whether or not a row had the key.
bool ObjectStore::deleteKey(const QString& key, const QString& table)
{
    if (!writable() || !m_Usable || !isIdentifier(table))
        return false;
    return guarded(false, Report::Warn, [&] {
        CppSQLite3Statement statement =
            m_DB->compileStatement(utf8(QStringLiteral("Delete from %1 where GuidKey = ?").arg(table)).constData());
        statement.bind(1, utf8(key).constData());
        statement.execDML();
        statement.finalize();
        return true;
    });
}

bool ObjectStore::execDML(const QString& sql)
{
    if (!m_Usable)
        return false;
    return guarded(false, Report::Warn, [&] {
        m_DB->execDML(utf8(sql).constData());
        return true;
    });
}

bool ObjectStore::tableExists(const QString& table)
{
    if (!m_Usable)
        return false;
    return guarded(false, Report::Warn, [&] { return m_DB->tableExists(utf8(table).constData()); });
}

bool ObjectStore::putBlob(const QString& key, const QByteArray& value, const QString& table)
{
    if (!m_Usable || !writable() || !isIdentifier(table))
        return false;
    // qCompress gives a 4-byte big-endian size followed by a zlib stream, the form uncompressBlock
    // and InflateDevice read back.
    return putStoredBlob(key, qCompress(value), table);
}

// Writes a block already in stored form, as is, with the current time in column t. An existing row
// with the key is replaced. True only when the statement reports exactly one changed row.
bool ObjectStore::putStoredBlob(const QString& key, const QByteArray& stored, const QString& table)
{
    if (!m_Usable || !writable() || !isIdentifier(table))
        return false;
    return guarded(false, Report::Warn, [&] {
        CppSQLite3Statement statement =
            m_DB->compileStatement(utf8(QStringLiteral("Replace into %1 VALUES(?,?,?);").arg(table)).constData());
        statement.bind(1, utf8(key).constData());
        statement.bind(2, utf8(nowIso()).constData());
        statement.bind(3, reinterpret_cast<const unsigned char*>(stored.constData()), stored.size());
        // Inside a transaction from beginTransaction, the write joins it; otherwise it runs in a
        // transaction of its own below.
        if (m_InTransaction) {
            const int changed = statement.execDML();
            statement.finalize();
            return changed == 1;
        }
        m_DB->execDML("begin transaction;");
        int changed = 0;
        try {
            changed = statement.execDML();
            m_DB->execDML("commit transaction;");
        } catch (const CppSQLite3Exception&) {
            // A failed step must not leave the transaction open on a kept connection.
            try {
                m_DB->execDML("rollback transaction;");
            } catch (const CppSQLite3Exception&) {
            }
            throw;
        }
        statement.finalize();
        return changed == 1;
    });
}

// The text is bound as UTF-8. Unlike putStoredBlob, success does not depend on the changed-row
// count.
bool ObjectStore::putText(const QString& text, const QString& key, const QString& table)
{
    if (!m_Usable || !writable() || !isIdentifier(table))
        return false;
    return guarded(false, Report::Warn, [&] {
        CppSQLite3Statement statement = m_DB->compileStatement(
            utf8(QStringLiteral("Insert or Replace into %1 VALUES(?,?,?);").arg(table)).constData());
        statement.bind(1, utf8(key).constData());
        statement.bind(2, utf8(nowIso()).constData());
        statement.bind(3, utf8(text).constData());
        statement.execDML();
        statement.finalize();
        return true;
    });
}

// False for a missing row or a damaged block. It is also false for a block that unpacks to an
// empty value, since the result is judged by value alone. A damaged block is only logged, never
// shown in a dialog.
bool ObjectStore::getBlob(QByteArray& value, const QString& key, const QString& table)
{
    QByteArray stored;
    if (!readStoredBlob(stored, key, table))
        return false;
    if (!uncompressBlock(reinterpret_cast<const unsigned char*>(stored.constData()), stored.size(), value))
        qWarning("ObjectStore: the block \"%s\" of table %s is damaged", qPrintable(key), qPrintable(table));
    return !value.isEmpty();
}

// stored is left untouched unless a non-empty block is found.
bool ObjectStore::getStoredBlob(QByteArray& stored, const QString& key, const QString& table)
{
    QByteArray read;
    if (!readStoredBlob(read, key, table) || read.isEmpty())
        return false;
    stored = read;
    return true;
}

bool ObjectStore::readStoredBlob(QByteArray& stored, const QString& key, const QString& table)
{
    if (!m_Usable || !isIdentifier(table))
        return false;
    // Silent, so a missing table reads as false with no dialog. A row whose Data is null or empty
    // gives an empty stored but still returns true.
    return guarded(false, Report::Silent, [&] {
        CppSQLite3Statement statement = m_DB->compileStatement(
            utf8(QStringLiteral("Select Data from %1 where GuidKey = ?;").arg(table)).constData());
        statement.bind(1, utf8(key).constData());
        CppSQLite3Query query = statement.execQuery();
        if (query.eof())
            return false;
        int length = 0;
        const unsigned char* data = query.getBlobField(0, length);
        stored = data && length > 0 ? QByteArray(reinterpret_cast<const char*>(data), length) : QByteArray();
        return true;
    });
}

bool ObjectStore::beginTransaction()
{
    // Transactions do not nest. The close-after-use setting is saved and switched off for the
    // transaction; if the begin fails, the setting is restored at once.
    if (!m_Usable || !writable() || m_InTransaction)
        return false;
    m_CloseAfterTransaction = m_DB->closeAfterUse();
    m_DB->setCloseAfterUse(false);
    m_InTransaction = guarded(false, Report::Warn, [&] {
        m_DB->execDML("begin transaction;");
        return true;
    });
    if (!m_InTransaction)
        m_DB->setCloseAfterUse(m_CloseAfterTransaction);
    return m_InTransaction;
}

bool ObjectStore::commitTransaction()
{
    if (!m_InTransaction)
        return false;
    const bool committed = guarded(false, Report::Warn, [&] {
        m_DB->execDML("commit transaction;");
        return true;
    });
    // A failed commit is rolled back, which also clears the transaction state.
    if (!committed) {
        rollbackTransaction();
        return false;
    }
    // The state clears only after a successful commit. Then the saved setting comes back and the
    // connection is closed.
    m_InTransaction = false;
    m_DB->setCloseAfterUse(m_CloseAfterTransaction);
    close();
    return true;
}

void ObjectStore::rollbackTransaction()
{
    if (!m_InTransaction)
        return;
    // Kept because the rollback's own guarded calls overwrite m_LastError when they fail. The
    // error that led to the rollback is put back at the end.
    const StoreError failure = m_LastError;
    // After a disk error SQLite has already rolled back, and this rollback fails harmlessly.
    guarded(false, Report::Silent, [&] {
        m_DB->execDML("rollback transaction;");
        return true;
    });
    m_InTransaction = false;
    m_DB->setCloseAfterUse(m_CloseAfterTransaction);
    close();
    // A write that failed while the cache spilled into the file leaves the journal behind for the
    // next reader to play back; this read is that reader.
    guarded(false, Report::Silent, [&] { return m_DB->tableExists("Objects"); });
    m_LastError = failure;
}

bool ObjectStore::uncompressBlock(const unsigned char* data, int size, QByteArray& value)
{
    // value is cleared first and set only on full success.
    value.clear();
    if (!data || size < 4)
        return false;
    const qint64 claimed = qFromBigEndian<quint32>(data);
    if (size == 4)
        return claimed == 0;    // the block of an empty value
    // zlib expands a stream at most 1032 to 1: a block that claims more than its stream can hold is
    // damaged, and is read without allocating what it claims.
    constexpr qint64 MaxZlibExpansion = 1032;
    // Example: a 104-byte block has a 100-byte stream, so it may claim at most 103200 bytes. A
    // claim of one million is refused before any allocation.
    if (claimed > qint64(size - 4) * MaxZlibExpansion)
        return false;
    QByteArray inflated;
    // Only the Complete outcome of inflateBounded, asked for the claimed size, counts as a whole
    // value.
    if (XUtility::inflateBounded(data + 4, size - 4, MAX_WBITS, claimed, inflated) != XUtility::InflateEnd::Complete)
        return false;
    value = inflated;
    return true;
}

// text keeps its old value when no row has the key, and the call still returns true. column is
// checked as an identifier, like the table.
bool ObjectStore::getText(QString& text, const QString& key, const QString& column, const QString& table)
{
    if (!m_Usable || !isIdentifier(table) || !isIdentifier(column))
        return false;
    return guarded(false, Report::Warn, [&] {
        CppSQLite3Statement statement = m_DB->compileStatement(
            utf8(QStringLiteral("Select %1 from %2 where GuidKey = ?;").arg(column, table)).constData());
        statement.bind(1, utf8(key).constData());
        CppSQLite3Query query = statement.execQuery();
        if (!query.eof())
            text = QString::fromUtf8(query.fieldValue(0));
        return true;
    });
}

QStringList ObjectStore::selectColumn(const QString& column, const QString& table, const QString& condition)
{
    QStringList rows;
    if (!m_Usable || !isIdentifier(table))
        return rows;
    // The column and the condition are SQL written by the caller (an
    // expression such as "GuidKey" or "t < '...'"), never outside input.
    const QString sql = condition.isEmpty() ? QStringLiteral("Select %1 from %2").arg(column, table)
                                            : QStringLiteral("Select %1 from %2 where %3").arg(column, table, condition);
    // On an error the rows read before it are kept.
    guarded(false, Report::Warn, [&] {
        CppSQLite3Query query = m_DB->execQuery(utf8(sql).constData());
        while (!query.eof()) {
            rows << QString::fromUtf8(query.fieldValue(0));
            query.nextRow();
        }
        return true;
    });
    return rows;
}

int ObjectStore::countKey(const QString& key, const QString& table)
{
    if (!m_Usable || !isIdentifier(table))
        return 0;
    // An empty key counts every row of the table. The Silent report means a missing table gives 0
    // with no dialog.
    return guarded(0, Report::Silent, [&] {
        CppSQLite3Statement statement = m_DB->compileStatement(
            utf8(key.isEmpty() ? QStringLiteral("select count() from %1").arg(table)
                               : QStringLiteral("select count() from %1 where GuidKey = ?;").arg(table))
                .constData());
        if (!key.isEmpty())
            statement.bind(1, utf8(key).constData());
        CppSQLite3Query query = statement.execQuery();
        return query.eof() ? 0 : query.getIntField(0, 0);
    });
}

// Runs the caller's SQL outside guarded, so errors go to the debug log rather than a dialog. value
// stays 0 when the query yields no row.
bool ObjectStore::queryDouble(const QString& sql, double& value)
{
    value = 0;
    if (!m_Usable)
        return false;
    try {
        open();
        bool found = false;
        {
            // The inner block destroys the query before close() runs, so no query is alive when
            // the connection closes.
            CppSQLite3Query query = m_DB->execQuery(utf8(sql).constData());
            if (!query.eof()) {
                value = query.getFloatField(0, 0.0);
                found = true;
            }
        }
        close();
        return found;
    } catch (const CppSQLite3Exception& e) {
        recordError(e);
        close();
        qWarning() << e.errorMessage();
        return false;
    }
}

// Runs on an already open connection. In SQLite, auto_vacuum 0 means none, and switching it to
// full takes effect only after a VACUUM, which also shrinks the file once. Later calls read 1 and
// skip the rebuild.
void ObjectStore::vacuumIfNeeded()
{
    double mode = 0;
    {
        CppSQLite3Query query = m_DB->execQuery("PRAGMA auto_vacuum");
        if (!query.eof())
            mode = query.getFloatField(0, 0.0);
    }
    if (mode == 0)
        m_DB->execDML("PRAGMA auto_vacuum = 1; VACUUM");
}

// Runs the caller's DML and then the vacuum check, under the wait cursor. Returns true when the
// DML changed at least one row.
bool ObjectStore::vacuum(const QString& sql)
{
    if (!m_Usable || !writable())
        return false;
    bool cursorSet = XUtility::setWaitCursor();
    const bool changed = guarded(false, Report::Silent, [&] {
        const bool result = m_DB->execDML(utf8(sql).constData()) > 0;
        vacuumIfNeeded();
        return result;
    });
    XUtility::restoreCursor(cursorSet);
    return changed;
}

QStringList ObjectStore::selectKeysWithPrefix(const QString& table, const QString& prefix)
{
    QStringList keys;
    if (!m_Usable || !isIdentifier(table))
        return keys;
    // SQLite's LIKE ignores ASCII case by default, so the prefix "abc" also matches "Abc1".
    // Wildcards in the prefix match only themselves.
    guarded(false, Report::Warn, [&] {
        CppSQLite3Statement statement = m_DB->compileStatement(
            utf8(QStringLiteral("Select GuidKey from %1 where GuidKey like ? escape '\\'").arg(table)).constData());
        statement.bind(1, utf8(likePattern(prefix, false)).constData());
        CppSQLite3Query query = statement.execQuery();
        while (!query.eof()) {
            keys << QString::fromUtf8(query.fieldValue(0));
            query.nextRow();
        }
        return true;
    });
    return keys;
}

bool ObjectStore::deleteKeysWithPrefix(const QString& table, const QString& prefix)
{
    // Example: the prefix "w1" becomes "w1%", and deleteKeysContaining with "w1" uses "%w1%".
    return deleteKeysLike(table, likePattern(prefix, false));
}

bool ObjectStore::deleteKeysContaining(const QString& table, const QString& text)
{
    return deleteKeysLike(table, likePattern(text, true));
}

// Returns true only when at least one row was deleted. The vacuum check runs even when nothing was
// deleted.
bool ObjectStore::deleteKeysLike(const QString& table, const QString& pattern)
{
    if (!m_Usable || !writable() || !isIdentifier(table))
        return false;
    bool cursorSet = XUtility::setWaitCursor();
    const bool deleted = guarded(false, Report::Silent, [&] {
        CppSQLite3Statement statement = m_DB->compileStatement(
            utf8(QStringLiteral("delete from %1 where GuidKey like ? escape '\\'").arg(table)).constData());
        statement.bind(1, utf8(pattern).constData());
        const bool result = statement.execDML() > 0;
        statement.finalize();
        vacuumIfNeeded();
        return result;
    });
    XUtility::restoreCursor(cursorSet);
    return deleted;
}

// Keeps the keep rows with the highest ROWID and deletes the rest. Example: with 10 rows and keep
// 3, OFFSET 3 skips the three highest in descending order, and LIMIT -1 (no limit) picks the other
// 7 for deletion.
bool ObjectStore::trimTable(const QString& table, int keep)
{
    if (!m_Usable || !writable() || !isIdentifier(table))
        return false;
    // An empty key counts all rows, so a table with at most keep rows is left alone and the call
    // returns false.
    if (countKey(QString(), table) <= keep)
        return false;
    bool cursorSet = XUtility::setWaitCursor();
    const bool deleted = guarded(false, Report::Silent, [&] {
        const QString sql = QStringLiteral("DELETE FROM %1 WHERE ROWID IN (SELECT ROWID FROM %1 "
                                           "ORDER BY ROWID DESC LIMIT -1 OFFSET %2)")
                                .arg(table)
                                .arg(keep);
        const bool result = m_DB->execDML(utf8(sql).constData()) > 0;
        vacuumIfNeeded();
        return result;
    });
    XUtility::restoreCursor(cursorSet);
    return deleted;
}
