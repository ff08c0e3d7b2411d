/*
 * Checks how GAppData sets up and trims the map cache file under the home folder. Each test starts
 * with the Quorvel folder removed. It may then seed an older cache through ObjectStore with
 * writeOldCache or writeTiles, and it constructs GAppData. It then checks the tables, the mark row
 * in VersionControl and the row counts, either by reopening the file or through app.m_Cache. The
 * globals g_CloseCacheAfterUse and g_Preferences.MapCacheLimit are shared with GAppData, so init
 * resets them before every test, and cleanup fails any test that left a recorded prompt.
 */
#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/ProgramGlobals.h"
#include "support/FakeHostInfo.h"
#include "support/PromptRecorder.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

namespace {
// The tables a mark mismatch is expected to empty. "VersionControl" and "tempRasters" are left out
// because their rows must survive it.
const QStringList DataTables { "Objects", "GWL", "GWQ", "GWP", "FLOW", "SWQ", "WeatherData", "Maps", "Rasters" };
// The tests compare the stored "Magic Number" text with this exact string.
const QString Mark = QStringLiteral("-1330642688");

// The path the tests expect GAppData to use; init deletes its parent folder before each test.
QString cachePath()
{
    return QDir::homePath() + QStringLiteral("/Quorvel/QVXCache");
}

// A cache file as an earlier run left it: every table with one row, and the
// given mark ("" for none).
void writeOldCache(const QString& mark)
{
    // Creates the Quorvel folder first, so the store's file path has a parent folder.
    QVERIFY(QDir().mkpath(QDir::homePath() + QStringLiteral("/Quorvel")));
    ObjectStore store(cachePath(), true);
    // Each data table gets one "old" row, so a later count of 0 shows the table was emptied and a
    // count of 1 shows it was kept.
    for (const QString& table : DataTables) {
        if (!store.tableExists(table))
            QVERIFY(store.createBlobTable(table));
        QVERIFY(store.putBlob(QStringLiteral("old"), QByteArray("cached"), table));
    }
    // tempRasters and the "Other" row of VersionControl are seeded too, so the tests can show they
    // outlive a mark mismatch.
    QVERIFY(store.putBlob(QStringLiteral("old"), QByteArray("cached"), QStringLiteral("tempRasters")));
    QVERIFY(store.putText(QStringLiteral("kept"), QStringLiteral("Other"), QStringLiteral("VersionControl")));
    // An empty mark writes no "Magic Number" row at all, which is the "missing" case.
    if (!mark.isEmpty())
        QVERIFY(store.putText(mark, QStringLiteral("Magic Number"), QStringLiteral("VersionControl")));
}

QString readMark(ObjectStore& store)
{
    QString mark;
    // Reads the "Data" column of the "Magic Number" row. The returned flag is ignored, so callers
    // compare only the text.
    store.getText(mark, QStringLiteral("Magic Number"), QStringLiteral("Data"), QStringLiteral("VersionControl"));
    return mark;
}

// Writes tiles numbered 1 .. count into "Maps" in one statement.
void writeTiles(ObjectStore& store, int count)
{
    // A recursive CTE counts i from 1 to count, so count 3 writes tile1, tile2 and tile3, each
    // with a one-byte blob, in that order.
    QVERIFY(store.execDML(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                         "WHERE i < %1) INSERT INTO Maps (GuidKey, Data) SELECT 'tile' || i, "
                                         "x'00' FROM n")
                              .arg(count)));
}
}

class TestCacheFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newUserGetsAllTablesAndMark();
    void otherMarkEmptiesDataTables_data();
    void otherMarkEmptiesDataTables();
    void rightMarkOnlyAddsMissingTables();
    void unusableFileIsSilent();
    void trimKeepsNewestTiles_data();
    void trimKeepsNewestTiles();
    void trimDoesNothingOffline();

private:
    // Created fresh in init and destroyed in cleanup, so each test runs with its own instance.
    std::unique_ptr<FakeHostInfo> m_Host;
    std::unique_ptr<PromptRecorder> m_Prompts;
};

void TestCacheFile::init()
{
    m_Host = std::make_unique<FakeHostInfo>();
    m_Prompts = std::make_unique<PromptRecorder>();
    // Removes any cache left by an earlier test, so every test starts as a new user.
    QDir(QDir::homePath() + QStringLiteral("/Quorvel")).removeRecursively();
    // Tests change both globals, so they are put back to these values before every test.
    g_CloseCacheAfterUse = true;
    g_Preferences.MapCacheLimit = 50;
}

void TestCacheFile::cleanup()
{
    // No test may prompt the user; on failure the recorded texts are printed, one per line.
    QVERIFY2(m_Prompts->messages.isEmpty(), qPrintable(m_Prompts->texts().join(QLatin1Char('\n'))));
    m_Prompts.reset();
    m_Host.reset();
}

void TestCacheFile::newUserGetsAllTablesAndMark()
{
    GAppData app;
    QVERIFY(QFile::exists(cachePath()));
    QVERIFY(app.m_Cache);
    QCOMPARE(app.m_Cache->filePath(), cachePath());

    // A second store on the same path checks what GAppData left in the file.
    ObjectStore check(cachePath(), false);
    const QStringList tables = QStringList(DataTables) << "VersionControl" << "tempRasters";
    // Guards the list: nine data tables plus VersionControl and tempRasters.
    QCOMPARE(tables.size(), 11);
    for (const QString& table : tables)
        QVERIFY2(check.tableExists(table), qPrintable(table));
    QCOMPARE(readMark(check), Mark);
}

void TestCacheFile::otherMarkEmptiesDataTables_data()
{
    QTest::addColumn<QString>("mark");
    // Every row is a mark other than Mark, including no row at all and non-numeric text.
    QTest::newRow("missing") << QString();
    QTest::newRow("other number") << QStringLiteral("12345");
    QTest::newRow("not a number") << QStringLiteral("magic");
    QTest::newRow("unsigned form of the mark") << QStringLiteral("2964324608");
}

void TestCacheFile::otherMarkEmptiesDataTables()
{
    QFETCH(QString, mark);
    writeOldCache(mark);
    // QVERIFY only returns from the helper, so a failure inside writeOldCache must be checked here
    // to stop the test.
    if (QTest::currentTestFailed())
        return;
    {
        // The inner block destroys app before the file is reopened below.
        GAppData app;
        for (const QString& table : DataTables) {
            QVERIFY2(app.m_Cache->tableExists(table), qPrintable(table));
            // An empty key counts every row of the table.
            QVERIFY2(app.m_Cache->countKey(QString(), table) == 0, qPrintable(table));
        }
    }
    ObjectStore check(cachePath(), false);
    // The mismatch rewrites the mark but keeps the other VersionControl row and the tempRasters
    // row.
    QCOMPARE(readMark(check), Mark);
    QString other;
    QVERIFY(check.getText(other, QStringLiteral("Other"), QStringLiteral("Data"), QStringLiteral("VersionControl")));
    QCOMPARE(other, QStringLiteral("kept"));
    QCOMPARE(check.countKey(QStringLiteral("old"), QStringLiteral("tempRasters")), 1);
}

void TestCacheFile::rightMarkOnlyAddsMissingTables()
{
    writeOldCache(Mark);
    if (QTest::currentTestFailed())
        return;
    {
        // Drops Maps from a correctly marked cache; the block closes this store before GAppData
        // opens the file.
        ObjectStore old(cachePath(), true);
        QVERIFY(old.dropTable(QStringLiteral("Maps")));
    }
    GAppData app;
    QVERIFY(app.m_Cache->tableExists(QStringLiteral("Maps")));
    // Maps is recreated empty while every other table keeps its "old" row, so a right mark empties
    // nothing.
    QCOMPARE(app.m_Cache->countKey(QString(), QStringLiteral("Maps")), 0);
    for (const QString& table : DataTables) {
        if (table != QLatin1String("Maps"))
            QVERIFY2(app.m_Cache->countKey(QStringLiteral("old"), table) == 1, qPrintable(table));
    }
}

void TestCacheFile::unusableFileIsSilent()
{
    // A folder where the file should be: the store cannot open it.
    QVERIFY(QDir().mkpath(cachePath()));
    // The cache object still exists but reports itself unusable, and trimming it online must not
    // prompt; cleanup checks that.
    GAppData app;
    QVERIFY(app.m_Cache);
    QVERIFY(!app.m_Cache->isUsable());
    QVERIFY(!app.m_Cache->tableExists(QStringLiteral("Maps")));
    app.m_NetworkOnline = true;
    app.TrimMapCache();
}

void TestCacheFile::trimKeepsNewestTiles_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("tiles");
    QTest::addColumn<int>("kept");
    // The rows fit a cap of 80 tiles per unit of MapCacheLimit. Limit 50 keeps 50 × 80 = 4000 of
    // 4010, limit 1 keeps 80 of 100 and limit 0 keeps none. With limit 1, all 30 tiles stay
    // because 30 is under the cap of 80.
    QTest::newRow("default 50 keeps 4000") << 50 << 4010 << 4000;
    QTest::newRow("1 keeps 80") << 1 << 100 << 80;
    QTest::newRow("0 keeps none") << 0 << 10 << 0;
    QTest::newRow("below the limit") << 1 << 30 << 30;
}

void TestCacheFile::trimKeepsNewestTiles()
{
    QFETCH(int, limit);
    QFETCH(int, tiles);
    QFETCH(int, kept);
    // Turned off here before GAppData is built; init turns it back on for the next test.
    g_CloseCacheAfterUse = false;
    GAppData app;
    writeTiles(*app.m_Cache, tiles);
    if (QTest::currentTestFailed())
        return;
    g_Preferences.MapCacheLimit = limit;
    // Trimming is expected only while online; trimDoesNothingOffline checks the other case.
    app.m_NetworkOnline = true;
    app.TrimMapCache();

    QCOMPARE(app.m_Cache->countKey(QString(), QStringLiteral("Maps")), kept);
    // The newest tiles have the highest numbers. For 100 tiles with 80 kept, tile100 and tile21
    // stay and tile20 is gone.
    if (kept > 0) {
        QCOMPARE(app.m_Cache->countKey(QStringLiteral("tile%1").arg(tiles), QStringLiteral("Maps")), 1);
        QCOMPARE(app.m_Cache->countKey(QStringLiteral("tile%1").arg(tiles - kept + 1), QStringLiteral("Maps")), 1);
    }
    if (kept < tiles)
        QCOMPARE(app.m_Cache->countKey(QStringLiteral("tile%1").arg(tiles - kept), QStringLiteral("Maps")), 0);
}

void TestCacheFile::trimDoesNothingOffline()
{
    GAppData app;
    // At limit 1 an online trim would keep 80 of these 100 tiles; offline all 100 remain.
    writeTiles(*app.m_Cache, 100);
    g_Preferences.MapCacheLimit = 1;
    app.m_NetworkOnline = false;
    app.TrimMapCache();
    QCOMPARE(app.m_Cache->countKey(QString(), QStringLiteral("Maps")), 100);
}

QTEST_MAIN(TestCacheFile)
#include "tst_cachefile.moc"
