#pragma once

#include "app/StoreError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class CppSQLite3DB;
class CppSQLite3Exception;

// A local key-to-value file: an SQLite database of tables with the columns
// GuidKey (primary key), t (ISO time of the last write) and Data (a qCompress'ed
// blob or a text). Every operation opens the file, catches the SQLite layer's
// exceptions and closes it again; callers see result values only.
class ObjectStore
{
public:
    ObjectStore(const QString& filePath, bool showErrors);
    ~ObjectStore();
    ObjectStore(const ObjectStore&) = delete;
    ObjectStore& operator=(const ObjectStore&) = delete;

    bool isUsable() const { return m_Usable; }
    QString filePath() const { return m_FilePath; }

    void setCloseAfterUse(bool close);

    // Whether a failed operation shows the warning box "Error:\n..." (the default). A caller that
    // tells the user itself clears it and reads lastError().
    void setReportErrors(bool report) { m_ReportErrors = report; }
    // The failure of the last operation that failed, the constructor's too; no error while none has.
    StoreError lastError() const { return m_LastError; }

    bool createBlobTable(const QString& table);
    bool createTextTable(const QString& table);
    bool dropTable(const QString& table);
    bool deleteAllRows(const QString& table);
    // Empties the target (when it exists) and fills it from the source as one step: a copy that
    // fails on the way leaves the target as it was, also inside a transaction of the store.
    bool copyTable(const QString& source, const QString& target);
    bool renameTable(const QString& source, const QString& target);
    bool deleteKey(const QString& key, const QString& table);
    bool execDML(const QString& sql);
    bool tableExists(const QString& table);

    bool putBlob(const QString& key, const QByteArray& value, const QString& table);
    bool putText(const QString& text, const QString& key, const QString& table);
    bool getBlob(QByteArray& value, const QString& key, const QString& table);
    // The same for a value already in the stored form (a 4-byte big-endian size, then a zlib stream,
    // as qCompress makes it), written and read as it stands: large blocks are compressed while they
    // are written and inflated while they are read (DeflateDevice, InflateDevice). getStoredBlob
    // answers whether a non-empty stored form came back and leaves stored as it was otherwise.
    bool putStoredBlob(const QString& key, const QByteArray& stored, const QString& table);
    bool getStoredBlob(QByteArray& stored, const QString& key, const QString& table);

    // Many writes as one: between begin and commit (or rollback) the file stays open and every put
    // joins one transaction, so a batch of rows costs one open and one commit. False when the file
    // cannot be written or the transaction cannot start or end.
    bool beginTransaction();
    bool commitTransaction();
    // Also plays back the journal that a transaction failed on a disk error leaves beside the file,
    // so that the file is as it was before the transaction. Keeps lastError() of the failure.
    void rollbackTransaction();
    bool getText(QString& text, const QString& key, const QString& column, const QString& table);
    QStringList selectColumn(const QString& column, const QString& table, const QString& condition);
    int countKey(const QString& key, const QString& table);
    bool queryDouble(const QString& sql, double& value);

    bool vacuum(const QString& sql);

    // Keys of the table's rows that begin with the prefix, ASCII letter case
    // ignored as SQL LIKE does. The prefix is bound as a parameter, its LIKE
    // wildcards escaped, so that a key read from a file matches only itself.
    QStringList selectKeysWithPrefix(const QString& table, const QString& prefix);
    // Deletes those rows in one statement, then switches the file to
    // auto-vacuum as vacuum() does; true when rows were deleted.
    bool deleteKeysWithPrefix(const QString& table, const QString& prefix);
    // The same for the rows whose keys hold the text anywhere.
    bool deleteKeysContaining(const QString& table, const QString& text);
    bool trimTable(const QString& table, int keep);

    // Table and column names are put into SQL texts, so only plain identifiers
    // (letters, digits, underscore, not starting with a digit) are accepted.
    static bool isIdentifier(const QString& name);

    // What a file holds, told from its first bytes without opening it as a store: an SQLite
    // database (an empty file too, which SQLite makes one), something else, or nothing that can be
    // read.
    enum class FileContent { Store, Foreign, Unreadable };
    static FileContent fileContent(const QString& path);

    // A stored block, or any other qCompress form (a 4-byte big-endian size, then a zlib stream),
    // inflated into value up to the size the block claims; false, with value empty, for a damaged
    // block.
    static bool uncompressBlock(const unsigned char* data, int size, QByteArray& value);

private:
    bool writable() const;
    // The Data of the key's row as it is stored; false when there is no such row.
    bool readStoredBlob(QByteArray& stored, const QString& key, const QString& table);
    bool createTable(const QString& table, const char* dataType);
    void open();
    void close();
    void showError(const CppSQLite3Exception& e) const;
    // Keeps the failure as lastError(); runs while the connection that failed is still open.
    void recordError(const CppSQLite3Exception& e);
    // Opens the file, runs the work and closes again, after success and after
    // a caught SQLite error alike; an error gives the failure value and, when
    // report is set, a warning box.
    enum class Report { Silent, Warn };
    template <typename Result, typename Work>
    Result guarded(Result failure, Report report, Work&& work);
    void vacuumIfNeeded();
    // Deletes the rows whose keys match the LIKE pattern (escape '\'), then
    // vacuums as vacuum() does.
    bool deleteKeysLike(const QString& table, const QString& pattern);

    bool m_Usable = true;
    std::unique_ptr<CppSQLite3DB> m_DB;
    QString m_FilePath;
    bool m_ReportErrors = true;
    StoreError m_LastError;
    bool m_InTransaction = false;
    bool m_CloseAfterTransaction = true;   // the connection's close-after-use setting before it
};
