/*
 * Tests ObjectStore, a SQLite-backed store of compressed blobs and text rows under string keys, by
 * checking both its answers and the file it writes. Plain SQLite helpers read rows and plant raw
 * bytes through a separate connection, so each check sees what was really committed. init() gives
 * every test a fresh temporary folder holding store.db, and a PromptRecorder catches the warnings
 * the store shows. AllocationProbe measures the largest single allocation while a damaged block is
 * read. CacheWriteBatch is tested as a scope that holds a store's writes in one transaction until
 * the outermost batch ends.
 */
#include "app/CacheWriteBatch.h"
#include "app/ObjectStore.h"
#include "support/AllocationProbe.h"
#include "support/PromptRecorder.h"

#include <QApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QtEndian>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

// Reads a file with plain SQLite, beside the store under test.
static QList<QStringList> rawRows(const QString& file, const QString& sql)
{
    // Errors go unreported: a failed open or prepare gives no rows, and a NULL column reads as an
    // empty string.
    QList<QStringList> rows;
    sqlite3* db = nullptr;
    // A new connection each call, so only committed data is seen, never a store's open
    // transaction.
    sqlite3_open(file.toUtf8().constData(), &db);
    sqlite3_stmt* stmt = nullptr;
    // Length -1 lets SQLite read the statement up to its terminating nul.
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
            rows << row;
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// Writes a row with the bytes as they are, as a damaged or foreign file may hold them.
static void putRawBlob(const QString& file, const QString& key, const QByteArray& bytes)
{
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // The three values fill key, time stamp and data; replace overwrites any row with the same
    // key.
    QCOMPARE(sqlite3_prepare_v2(db, "replace into Objects values (?, '2024-01-01T00:00:00', ?)", -1, &stmt, nullptr),
             SQLITE_OK);
    // SQLITE_TRANSIENT makes SQLite copy the bytes, needed because the UTF-8 temporary is gone
    // once this statement ends.
    sqlite3_bind_text(stmt, 1, key.toUtf8().constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_blob(stmt, 2, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
    QCOMPARE(sqlite3_step(stmt), SQLITE_DONE);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// A stored block with its size header replaced by the claim.
static QByteArray claiming(quint32 claimed, const QByteArray& data)
{
    // qCompress puts a 4-byte big-endian size of the uncompressed data before its zlib stream;
    // overwriting those bytes makes the block claim any size while keeping its stream.
    QByteArray block = qCompress(data);
    qToBigEndian(claimed, block.data());
    return block;
}

// Bytes that do not compress.
static QByteArray noise(int size)
{
    // Seeded with the size, so a given size always yields the same bytes and every run stores the
    // same rows.
    QRandomGenerator random(size);
    QByteArray data(size, '\0');
    for (char& c : data)
        c = static_cast<char>(random.bounded(256));
    return data;
}

class TestObjectStore : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void newFileHasStandardTables();
    void blobRoundTrip_data();
    void blobRoundTrip();
    void missingKeys();
    void rewriteMovesKeyToHigherRowId();
    void trimKeepsNewestRows_data();
    void trimKeepsNewestRows();
    void vacuumSwitchesAutoVacuumOnce_data();
    void vacuumSwitchesAutoVacuumOnce();
    void closeAfterUseClearedKeepsOneConnection();
    void errorsShowWarning();
    void tableOperations();
    void copyTableIsAllOrNothing_data();
    void copyTableIsAllOrNothing();
    void unsafeTableNamesAreRefused();
    void failedPutBlobLeavesNoOpenTransaction();
    void damagedBlocksAreReadWithoutTheirClaim_data();
    void damagedBlocksAreReadWithoutTheirClaim();
    void readOnlyFileRefusesWrites();
    void unopenableFileIsUnusable();
    void storedFormIsWrittenAndReadAsItStands();
    void batchCommitsItsWritesOnce_data();
    void batchCommitsItsWritesOnce();

private:
    // The store file inside the current test's temporary folder.
    QString file() const { return m_Dir->filePath("store.db"); }
    std::unique_ptr<QTemporaryDir> m_Dir;
};

void TestObjectStore::init()
{
    // Replacing the pointer destroys the previous folder, which QTemporaryDir removes with its
    // files.
    m_Dir = std::make_unique<QTemporaryDir>();
}

void TestObjectStore::newFileHasStandardTables()
{
    ObjectStore store(file(), false);
    QVERIFY(store.isUsable());
    const auto rows = rawRows(file(), "select name, sql from sqlite_master where type='table' order by rowid");
    // A new file gets exactly four tables, in the order Objects, VersionControl, tempRasters,
    // Rasters.
    QCOMPARE(rows.size(), 4);
    QStringList names;
    for (const auto& r : rows)
        names << r[0];
    QCOMPARE(names, QStringList({"Objects", "VersionControl", "tempRasters", "Rasters"}));
    // rows[1] is VersionControl, a text table, and rows[0] is Objects, a blob table.
    QVERIFY(rows[1][1].endsWith("Data TEXT)"));
    QVERIFY(rows[0][1].endsWith("Data BLOB)"));

    ObjectStore again(file(), false); // reopening creates nothing twice
    QVERIFY(again.isUsable());
    // Still four tables after the second open.
    QCOMPARE(rawRows(file(), "select count(*) from sqlite_master where type='table'").at(0).at(0), QString("4"));
}

void TestObjectStore::blobRoundTrip_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("value");
    // The quote key checks that keys are quoted or bound, not pasted into SQL; the large row is 1
    // MiB of one byte.
    QTest::newRow("plain") << "Quorvel_DBGWLData_12" << QByteArray("levels");
    QTest::newRow("quote in key") << "O'Neil's well" << QByteArray("x");
    QTest::newRow("binary") << "bin" << QByteArray("\0\1\2\xff", 4);
    QTest::newRow("large") << "big" << QByteArray(1 << 20, 'a');
}

void TestObjectStore::blobRoundTrip()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, value);
    ObjectStore store(file(), false);
    QVERIFY(store.putBlob(key, value, "Objects"));
    QByteArray read;
    QVERIFY(store.getBlob(read, key, "Objects"));
    QCOMPARE(read, value);
    QCOMPARE(store.countKey(key, "Objects"), 1);
    // Stored as qCompress'ed bytes with an ISO time stamp.
    const auto rows = rawRows(file(), "select t, length(Data) from Objects");
    QVERIFY(QDateTime::fromString(rows[0][0], Qt::ISODate).isValid());
    // 19 characters is yyyy-MM-ddTHH:mm:ss, with no fraction or time zone.
    QCOMPARE(rows[0][0].size(), 19);
    QVERIFY(store.deleteKey(key, "Objects"));
    QCOMPARE(store.countKey(key, "Objects"), 0);
}

void TestObjectStore::missingKeys()
{
    ObjectStore store(file(), false);
    QByteArray value("kept");
    // A missing key answers false and leaves the out value as it was.
    QVERIFY(!store.getBlob(value, "nothing", "Objects"));
    QCOMPARE(value, QByteArray("kept"));

    QVERIFY(store.putBlob("empty", QByteArray(), "Objects"));
    QByteArray empty;
    // An empty value is stored, yet reading it answers false, as for a missing key.
    QVERIFY(!store.getBlob(empty, "empty", "Objects"));

    QString text("unchanged");
    // Unlike getBlob, getText answers true for a missing key, still leaving the text unchanged.
    QVERIFY(store.getText(text, "nothing", "Data", "VersionControl"));
    QCOMPARE(text, QString("unchanged"));
    // Writing the same key again replaces its text, and an apostrophe in the value is kept.
    QVERIFY(store.putText("-1330642688", "Magic Number", "VersionControl"));
    QVERIFY(store.getText(text, "Magic Number", "Data", "VersionControl"));
    QCOMPARE(text, QString("-1330642688"));
    QVERIFY(store.putText("it's", "Magic Number", "VersionControl"));
    QVERIFY(store.getText(text, "Magic Number", "Data", "VersionControl"));
    QCOMPARE(text, QString("it's"));
}

void TestObjectStore::rewriteMovesKeyToHigherRowId()
{
    ObjectStore store(file(), false);
    QVERIFY(store.putBlob("a", "1", "Objects"));
    QVERIFY(store.putBlob("b", "2", "Objects"));
    // Rewriting a deletes its old row and inserts a new one with a higher rowid, so ordering by
    // rowid gives keys by their last write.
    QVERIFY(store.putBlob("a", "3", "Objects"));
    const auto rows = rawRows(file(), "select GuidKey from Objects order by rowid");
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0][0], QString("b"));
    QCOMPARE(rows[1][0], QString("a"));
}

// Trimming answers true only when it deleted rows; 10 rows keeping 4 deletes 6, while 4 or 2 rows
// deletes none.
void TestObjectStore::trimKeepsNewestRows_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("keep");
    QTest::addColumn<bool>("result");
    QTest::newRow("10 keep 4") << 10 << 4 << true;
    QTest::newRow("equal") << 4 << 4 << false;
    QTest::newRow("fewer") << 2 << 4 << false;
}

void TestObjectStore::trimKeepsNewestRows()
{
    QFETCH(int, rows);
    QFETCH(int, keep);
    QFETCH(bool, result);
    ObjectStore store(file(), false);
    QVERIFY(store.createBlobTable("Tiles"));
    for (int i = 0; i < rows; ++i)
        QVERIFY(store.putBlob(QString("k%1").arg(i), QByteArray::number(i), "Tiles"));
    QCOMPARE(store.trimTable("Tiles", keep), result);
    QStringList expected;
    // For 10 rows keeping 4 the expected keys are k6 to k9, in insertion order; with fewer rows
    // than kept, all stay.
    for (int i = qMax(0, rows - keep); i < rows; ++i)
        expected << QString("k%1").arg(i);
    // An empty condition selects the column from every row.
    QCOMPARE(store.selectColumn("GuidKey", "Tiles", ""), expected);
    // The vacuum runs only when rows were deleted.
    QCOMPARE(rawRows(file(), "PRAGMA auto_vacuum").at(0).at(0), QString(result ? "1" : "0"));
}

// SQLite's auto_vacuum modes: 0 none, 1 full, 2 incremental; vacuum turns none into full and
// leaves the other two as they are.
void TestObjectStore::vacuumSwitchesAutoVacuumOnce_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("expected");
    QTest::newRow("none becomes full") << 0 << 1;
    QTest::newRow("full stays") << 1 << 1;
    QTest::newRow("incremental stays") << 2 << 2;
}

void TestObjectStore::vacuumSwitchesAutoVacuumOnce()
{
    QFETCH(int, mode);
    QFETCH(int, expected);
    {
        // auto_vacuum can only be chosen before the first table exists.
        sqlite3* db = nullptr;
        sqlite3_open(file().toUtf8().constData(), &db);
        // Set on the still-empty file, before the store creates its tables.
        sqlite3_exec(db, QByteArray("PRAGMA auto_vacuum = " + QByteArray::number(mode)).constData(), nullptr,
                     nullptr, nullptr);
        sqlite3_close(db);
    }
    ObjectStore store(file(), false);
    QVERIFY(store.putBlob("a", "1", "Objects"));
    // vacuum runs the given statement and answers true here because a row was deleted.
    QVERIFY(store.vacuum("delete from Objects"));
    QVERIFY(!store.vacuum("delete from Objects")); // nothing left to change
    QCOMPARE(rawRows(file(), "PRAGMA auto_vacuum").at(0).at(0), QString::number(expected));
}

void TestObjectStore::closeAfterUseClearedKeepsOneConnection()
{
    ObjectStore store(file(), false);
    PromptRecorder prompts;
    // With close-after-use off, the store keeps one connection between calls, so the temporary
    // table made by one call is seen by the next.
    store.setCloseAfterUse(false);
    // A temporary table lives only as long as the connection that made it.
    QVERIFY(store.execDML("create temp table probe(a)"));
    double value = -1;
    QVERIFY(store.queryDouble("select count(*) from probe", value));
    QCOMPARE(value, 0.0);

    // This store keeps the default, which closes the connection after each use.
    ObjectStore closing(m_Dir->filePath("other.db"), false);
    QVERIFY(closing.execDML("create temp table probe(a)"));
    // The temporary table went with the closed connection, so the query fails and value stays 0
    // from the previous query.
    QVERIFY(!closing.queryDouble("select count(*) from probe", value));
    QCOMPARE(value, 0.0);
    QVERIFY(prompts.messages.isEmpty()); // queryDouble only logs
}

void TestObjectStore::errorsShowWarning()
{
    ObjectStore store(file(), false);
    PromptRecorder prompts;
    QVERIFY(!store.copyTable("Objects", "Missing"));
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages[0].kind, XPromptHandler::MessageKind::Warning);
    // The warning text starts with the SQLite code name and number and names the missing table.
    QVERIFY(prompts.messages[0].text.startsWith("Error:\nSQLITE_ERROR[1]: "));
    QVERIFY(prompts.messages[0].text.contains("Missing"));

    // A malformed statement adds one more warning.
    QVERIFY(!store.execDML("this is not sql"));
    QCOMPARE(prompts.messages.size(), 2);

    // The silent operations.
    QByteArray value;
    // Reading or counting in a missing table fails quietly, and countKey answers 0.
    QVERIFY(!store.getBlob(value, "k", "NoSuchTable"));
    QCOMPARE(store.countKey("k", "NoSuchTable"), 0);
    QCOMPARE(prompts.messages.size(), 2);
}

void TestObjectStore::tableOperations()
{
    ObjectStore store(file(), false);
    PromptRecorder prompts;
    // Deleting all rows of a table that was never made answers true.
    QVERIFY(store.deleteAllRows("NeverMade"));
    QVERIFY(store.createTextTable("Notes"));
    QVERIFY(store.putText("one", "k1", "Notes"));
    QVERIFY(store.createTextTable("Copy"));
    QVERIFY(store.putText("old", "stale", "Copy"));
    // Copying replaces the target's rows: the stale row is gone and only k1 with its text remains.
    QVERIFY(store.copyTable("Notes", "Copy"));
    QCOMPARE(store.selectColumn("GuidKey", "Copy", ""), QStringList({"k1"}));
    QCOMPARE(store.selectColumn("Data", "Copy", "GuidKey = 'k1'"), QStringList({"one"}));
    // Renaming onto the name of an existing table succeeds, and the source name is gone.
    QVERIFY(store.renameTable("Copy", "Notes"));
    QVERIFY(!store.tableExists("Copy"));
    QVERIFY(store.tableExists("Notes"));
    QVERIFY(!store.renameTable("Copy", "Other")); // the source must exist
    QVERIFY(store.deleteAllRows("Notes"));
    QCOMPARE(store.countKey(QString(), "Notes"), 0);
    QVERIFY(store.dropTable("Notes"));
    QVERIFY(!store.tableExists("Notes"));
    // None of these operations showed a warning.
    QVERIFY(prompts.messages.isEmpty());
}

// The copy fails either way; a warning is shown only when the store reports errors, and lastError
// describes the failure in both cases.
void TestObjectStore::copyTableIsAllOrNothing_data()
{
    QTest::addColumn<bool>("inTransaction");
    QTest::addColumn<bool>("report");
    QTest::newRow("on its own, reported") << false << true;
    QTest::newRow("in a transaction of the store, told by lastError") << true << false;
}

void TestObjectStore::copyTableIsAllOrNothing()
{
    QFETCH(bool, inTransaction);
    QFETCH(bool, report);
    ObjectStore store(file(), false);
    PromptRecorder prompts;
    QVERIFY(store.putBlob("k1", "a", "Objects"));
    QVERIFY(store.putBlob("k2", noise(1000), "Objects"));
    // The target takes the first row, then refuses the second, long one.
    QVERIFY(store.execDML("create table Target (GuidKey varchar(512) primary key, t TIMESTAMP, "
                          "Data BLOB check (length(Data) < 40)); insert into Target values ('old', '', x'01')"));
    // With reporting off, the failure shows no warning and is told only by lastError.
    store.setReportErrors(report);
    if (inTransaction)
        QVERIFY(store.beginTransaction());

    // Inside an outer transaction the copy still fails, and the outer transaction can still
    // commit.
    QVERIFY(!store.copyTable("Objects", "Target"));
    if (inTransaction)
        QVERIFY(store.commitTransaction());
    // Target holds only its earlier row and not k1, so the copy's partial work was undone in both
    // cases.
    QCOMPARE(rawRows(file(), "select GuidKey from Target"), QList<QStringList>({{"old"}}));
    QCOMPARE(prompts.messages.size(), report ? 1 : 0);
    QCOMPARE(store.lastError().cause(), StoreError::Cause::Other);
    QVERIFY2(store.lastError().message().contains("CHECK constraint failed"), qPrintable(store.lastError().message()));
}

void TestObjectStore::unsafeTableNamesAreRefused()
{
    ObjectStore store(file(), false);
    PromptRecorder prompts;
    // Names holding SQL punctuation are refused before any statement runs; Objects still existing
    // shows that nothing injected ran.
    QVERIFY(!store.createBlobTable("x(a); drop table Objects; --"));
    QVERIFY(!store.putBlob("k", "v", "Objects where 1; --"));
    QVERIFY(!store.dropTable("Objects;"));
    QVERIFY(store.tableExists("Objects"));
}

void TestObjectStore::failedPutBlobLeavesNoOpenTransaction()
{
    ObjectStore store(file(), false);
    PromptRecorder prompts;
    // The connection is kept, so a transaction left open by the failure would still be open at the
    // next write.
    store.setCloseAfterUse(false);
    // A trigger makes the step fail inside the transaction.
    QVERIFY(store.execDML("create trigger refuse before insert on Objects when new.GuidKey = 'bad' "
                          "begin select raise(abort, 'refused'); end;"));
    // The trigger's abort fails the insert, and its message reaches the single warning.
    QVERIFY(!store.putBlob("bad", "v", "Objects"));
    QCOMPARE(prompts.messages.size(), 1);
    QVERIFY(prompts.messages[0].text.contains("refused"));
    // The kept connection is not stuck inside the failed transaction: the next
    // write commits and another connection sees it.
    QVERIFY(store.putBlob("good", "v", "Objects"));
    // The other connection sees only the good row: the failed one was rolled back and the next
    // write committed.
    QCOMPARE(rawRows(file(), "select GuidKey from Objects"), QList<QStringList>({{"good"}}));
}

void TestObjectStore::damagedBlocksAreReadWithoutTheirClaim_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("value");  // null: the block reads as damaged
    const QByteArray row(100, 'r');
    QTest::newRow("whole block") << qCompress(row) << row;
    // The 1 GB, 256 MB and 4 GB claims all sit on a stream of only 100 bytes, so each block reads
    // as damaged.
    QTest::newRow("claims 1 GB") << claiming(1u << 30, row) << QByteArray();
    QTest::newRow("claims 256 MB") << claiming(1u << 28, row) << QByteArray();
    QTest::newRow("claims 4 GB") << claiming(0xffffffffu, row) << QByteArray();
    // Claiming 10 bytes for a stream of 1000 is damaged too.
    QTest::newRow("claims less than it holds") << claiming(10, QByteArray(1000, 'x')) << QByteArray();
    // The noise compressed stream loses its last 10 bytes.
    QTest::newRow("stream cut short") << qCompress(noise(1000)).chopped(10) << QByteArray();
    QTest::newRow("no zlib stream") << claiming(100, QByteArray()) + noise(100) << QByteArray();
    // Two bytes cannot hold the 4-byte size header.
    QTest::newRow("shorter than its size") << QByteArray("\0\1", 2) << QByteArray();
    // A claim that its stream could hold is still no size to allocate at once: the block reads as
    // the data it really holds, as Qt's reader did.
    const QByteArray large = noise(2 << 20);
    QTest::newRow("claims 1 GB, holds 2 MB") << claiming(1u << 30, large) << large;
}

void TestObjectStore::damagedBlocksAreReadWithoutTheirClaim()
{
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, value);
    ObjectStore store(file(), false);
    putRawBlob(file(), "block", stored);
    // A damaged row must give exactly this warning.
    if (value.isNull())
        QTest::ignoreMessage(QtWarningMsg, "ObjectStore: the block \"block\" of table Objects is damaged");

    // "before" shows that a damaged block clears the out value, unlike a missing key, which leaves
    // it.
    QByteArray read("before");
    AllocationProbe::start();
    const bool ok = store.getBlob(read, "block", "Objects");
    AllocationProbe::stop();
    QCOMPARE(ok, !value.isNull());
    QCOMPARE(read, value.isNull() ? QByteArray() : value);
    // The largest single allocation must stay under 16 MiB, so a 1 GB claim is never allocated up
    // front, while 2 MiB of real data still fits.
    QVERIFY2(AllocationProbe::largestSinceStart() < 16u << 20,
             qPrintable(QStringLiteral("%1 bytes asked at once").arg(AllocationProbe::largestSinceStart())));
}

void TestObjectStore::readOnlyFileRefusesWrites()
{
    {
        // The store writes its row and closes before the file is made read-only.
        ObjectStore store(file(), false);
        QVERIFY(store.putBlob("k", "v", "Objects"));
    }
    QFile::setPermissions(file(), QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther);
    // Root writes read-only files; an immutable file is read-only for root too.
    bool immutable = false;
    if (QFileInfo(file()).isWritable())
        immutable = QProcess::execute("chattr", {"+i", file()}) == 0;
    if (QFileInfo(file()).isWritable())
        QSKIP("no way to make a file read-only for this user");
    // The guard clears the immutable flag on every exit, so the temporary folder can be deleted.
    auto undo = qScopeGuard([&] {
        if (immutable)
            QProcess::execute("chattr", {"-i", file()});
    });
    ObjectStore store(file(), false);
    PromptRecorder prompts;
    // Every write fails without a warning, while the row written earlier still reads back.
    QVERIFY(!store.putBlob("k2", "v", "Objects"));
    QVERIFY(!store.putText("t", "k", "VersionControl"));
    QVERIFY(!store.createBlobTable("More"));
    QVERIFY(!store.deleteKey("k", "Objects"));
    QVERIFY(!store.trimTable("Objects", 0));
    QByteArray value;
    QVERIFY(store.getBlob(value, "k", "Objects"));
    QCOMPARE(value, QByteArray("v"));
    QVERIFY(prompts.messages.isEmpty());
}

void TestObjectStore::unopenableFileIsUnusable()
{
    PromptRecorder prompts;
    // The folders do not exist, so SQLite cannot create the file.
    const QString path = m_Dir->filePath("no/such/folder/store.db");
    // With the second argument false, the failed open shows no warning and the store is unusable.
    ObjectStore quiet(path, false);
    QVERIFY(!quiet.isUsable());
    QVERIFY(prompts.messages.isEmpty());
    QByteArray value;
    QVERIFY(!quiet.getBlob(value, "k", "Objects"));
    // An unusable store reads nothing and selects an empty list.
    QCOMPARE(quiet.selectColumn("GuidKey", "Objects", ""), QStringList());

    // With the second argument true, the same failure shows one warning with SQLITE_CANTOPEN and
    // its code 14.
    ObjectStore loud(path, true);
    QCOMPARE(prompts.messages.size(), 1);
    QVERIFY(prompts.messages[0].text.startsWith("Error:\nSQLITE_CANTOPEN[14]: "));
}

void TestObjectStore::storedFormIsWrittenAndReadAsItStands()
{
    ObjectStore store(file(), false);
    const QByteArray stored = qCompress(QByteArray(5000, 'w'));
    // putStoredBlob stores the bytes as given, without compressing them again.
    QVERIFY(store.putStoredBlob("block", stored, "Objects"));
    // The bytes in the file are the given ones, readable by the uncompressing reader too.
    QCOMPARE(rawRows(file(), "select length(Data) from Objects").at(0).at(0), QString::number(stored.size()));
    QByteArray read("before");
    // getStoredBlob gives back the stored bytes, while getBlob uncompresses them to the 5000
    // bytes.
    QVERIFY(store.getStoredBlob(read, "block", "Objects"));
    QCOMPARE(read, stored);
    QByteArray value;
    QVERIFY(store.getBlob(value, "block", "Objects"));
    QCOMPARE(value, QByteArray(5000, 'w'));

    // A missing key, or a row without data, leaves the out value as it was.
    QByteArray kept("kept");
    QVERIFY(!store.getStoredBlob(kept, "missing", "Objects"));
    // A row whose data is empty, planted directly in the file.
    putRawBlob(file(), "empty", QByteArray());
    QVERIFY(!store.getStoredBlob(kept, "empty", "Objects"));
    QCOMPARE(kept, QByteArray("kept"));
}

void TestObjectStore::batchCommitsItsWritesOnce_data()
{
    QTest::addColumn<bool>("closeAfterUse");
    QTest::newRow("closed after each use") << true;
    QTest::newRow("kept open") << false;
}

void TestObjectStore::batchCommitsItsWritesOnce()
{
    QFETCH(bool, closeAfterUse);
    ObjectStore store(file(), false);
    store.setCloseAfterUse(closeAfterUse);
    QVERIFY(store.putBlob("old", "1", "Objects"));
    {
        // The batch opens one transaction on the store, and the writes below wait for its end.
        CacheWriteBatch batch(&store);
        QVERIFY(store.deleteKey("old", "Objects"));
        QVERIFY(store.putBlob("a", "2", "Objects"));
        {
            // A batch inside a batch adds nothing: its end commits nothing yet.
            CacheWriteBatch inner(&store);
            QVERIFY(store.putBlob("b", "3", "Objects"));
        }
        // The store reads its own writes; another connection sees none of them until the end.
        QByteArray value;
        QVERIFY(store.getBlob(value, "b", "Objects"));
        QCOMPARE(value, QByteArray("3"));
        // The outside connection still sees old, so even the delete is not yet committed.
        QCOMPARE(rawRows(file(), "select GuidKey from Objects"), QList<QStringList>({{"old"}}));
    }
    // Once the outer batch ends, old is gone and a and b are committed together.
    QCOMPARE(rawRows(file(), "select GuidKey from Objects order by GuidKey"),
             QList<QStringList>({{"a"}, {"b"}}));
    // The connection goes back to its own close-after-use setting.
    QVERIFY(store.execDML("create temp table probe(a)"));
    double count = -1;
    // The query sees the temporary table only when the store keeps its connection open.
    QCOMPARE(store.queryDouble("select count(*) from probe", count), !closeAfterUse);

    // A batch without a store is built and destroyed with nothing to do.
    CacheWriteBatch none(nullptr);
}

QTEST_MAIN(TestObjectStore)
#include "tst_objectstore.moc"
