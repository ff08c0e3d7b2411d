// Temporary rasters of a layer in the project file: keys, dates, pruning,
// deletion and the raster rows themselves.

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "framework/ZObjectData.h"
#include "support/FakeHostInfo.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// Makes the file read-only for this user: root writes files without write
// permission, so the file is also made immutable when root runs the test.
// False when neither works; the guard undoes it.
bool makeReadOnly(const QString& file, std::function<void()>* undo)
{
    // Gives the owner read access only. Root can still write after this, which the isWritable
    // check below detects.
    QFile::setPermissions(file, QFile::ReadOwner);
    bool immutable = false;
    // chattr +i is tried only when the permission change left the file writable. Its success is
    // recorded, so undo runs chattr -i only when +i took effect.
    if (QFileInfo(file).isWritable())
        immutable = QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("+i"), file }) == 0;
    *undo = [file, immutable] {
        if (immutable)
            QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("-i"), file });
        // Undo always restores owner read and write, so later steps and the temporary dir's
        // removal can write to and delete the file.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    };
    // Success is judged by the result, whether the file can still be written, not by the return
    // value of either call.
    return !QFileInfo(file).isWritable();
}
}

// Each test runs against a fresh project file in a temporary dir. init points the app data at it.
// The helpers seed and read the tempRasters table through their own ObjectStore, apart from the
// code under test.
class TestTempRasters : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void keysOfTheObjectOnly();
    void keysAreBoundNotSpliced_data();
    void keysAreBoundNotSpliced();
    void dateRange();
    void pruneKeepsTheRange();
    void deleteRemovesTheObjectsRowsAndVacuums();
    void storeAndLoad();
    void withoutWritableProjectFileNothingChanges_data();
    void withoutWritableProjectFileNothingChanges();
    void fileWithoutTable();

private:
    // Builds keys of the form raster.<guid>_<date>: guid G with date "2020_1_5" gives
    // "raster.G_2020_1_5". The date is free text, so tests can pass malformed dates.
    QString key(const ZObjectData& data, const QString& date) const
    {
        return QStringLiteral("raster.") + data.m_GuidKey + QLatin1Char('_') + date;
    }
    void putRows(const QStringList& keys)
    {
        // Each helper opens its own store and closes it at the end of its scope, so nothing stays
        // open while the code under test uses the file.
        ObjectStore store(m_File, true);
        for (const QString& k : keys)
            QVERIFY(store.putBlob(k, k.toUtf8(), QStringLiteral("tempRasters")));
    }
    QStringList rows()
    {
        ObjectStore store(m_File, true);
        // Sorted so that comparisons ignore the order in which rows come back.
        QStringList keys = store.selectColumn(QStringLiteral("GuidKey"), QStringLiteral("tempRasters"), QString());
        keys.sort();
        return keys;
    }

    // cleanup releases these in an explicit order: the two objects, then the app data and host,
    // and the temporary dir last, so the project file outlives everything else.
    std::unique_ptr<FakeHostInfo> m_Host;
    std::unique_ptr<GAppData> m_App;
    std::unique_ptr<QTemporaryDir> m_Dir;
    QString m_File;
    std::unique_ptr<ZObjectData> m_Layer;
    std::unique_ptr<ZObjectData> m_Other;
};

void TestTempRasters::init()
{
    m_Host = std::make_unique<FakeHostInfo>();
    m_App = std::make_unique<GAppData>();
    m_Dir = std::make_unique<QTemporaryDir>();
    m_File = m_Dir->filePath(QStringLiteral("project.quorvel"));
    { ObjectStore create(m_File, true); }
    // The file was created by the store opened and closed in the braces above, and the code under
    // test finds it through m_ProjectFile.
    m_App->m_ProjectFile = m_File;
    // Two separate objects, so tests can check that one object's operations never touch the
    // other's rows.
    m_Layer = std::make_unique<ZObjectData>();
    m_Other = std::make_unique<ZObjectData>();
}

void TestTempRasters::cleanup()
{
    m_Layer.reset();
    m_Other.reset();
    m_App.reset();
    m_Host.reset();
    m_Dir.reset();
}

void TestTempRasters::keysOfTheObjectOnly()
{
    // Only the layer's own rows come back. The other object's row and "GlobalData" are excluded,
    // and the list's earlier content ("left over") is replaced, not added to.
    const QStringList own = { key(*m_Layer, "2020_1_5"), key(*m_Layer, "2021_3_0_extra") };
    putRows(own + QStringList { key(*m_Other, "2019_1_1"), QStringLiteral("GlobalData") });
    QStringList keys = { QStringLiteral("left over") };
    m_Layer->TempRasterKeys(keys);
    keys.sort();
    QCOMPARE(keys, own);
}

void TestTempRasters::keysAreBoundNotSpliced_data()
{
    QTest::addColumn<QString>("guid");
    // Keys come back from project files: wildcards and quotes in them match
    // only themselves.
    QTest::newRow("percent") << QStringLiteral("%");
    QTest::newRow("underscore") << QStringLiteral("_");
    QTest::newRow("quote") << QStringLiteral("x' or '1'='1");
}

void TestTempRasters::keysAreBoundNotSpliced()
{
    QFETCH(QString, guid);
    const QStringList others = { key(*m_Other, "2019_1_1"), key(*m_Layer, "2020_2_2") };
    putRows(others);
    // A hand-made object whose guid holds a wildcard or a quote. Lookup and delete must match only
    // its own key and leave the other two objects' rows in place.
    ZObjectData crafted;
    crafted.m_GuidKey = guid;
    const QString own = key(crafted, "2018_4_4");
    putRows({ own });

    QStringList keys;
    crafted.TempRasterKeys(keys);
    QCOMPARE(keys, QStringList { own });
    crafted.DeleteTempRasters();
    QStringList expected = others;
    expected.sort();
    QCOMPARE(rows(), expected);
}

void TestTempRasters::dateRange()
{
    // Worked through: 2020_6_15 is kept; 2019_12_0 becomes 2019-12-01; 2021_2_x becomes
    // 2021-02-01; 2020_13_1 is dropped; the other object's 1990 row is ignored. That gives a range
    // from 2019-12-01 to 2021-02-01.
    putRows({ key(*m_Layer, "2020_6_15"), key(*m_Layer, "2019_12_0"), key(*m_Layer, "2021_2_x"),
        key(*m_Layer, "2020_13_1"), key(*m_Other, "1990_1_1") });
    QDate first, last;
    QVERIFY(m_Layer->FindTempRasters(first, last));
    // Day 0 and a day that is no number mean the 1st; an impossible date
    // is left out.
    QCOMPARE(first, QDate(2019, 12, 1));
    QCOMPARE(last, QDate(2021, 2, 1));

    // A single row gives the same first and last date.
    QVERIFY(m_Other->FindTempRasters(first, last));
    QCOMPARE(first, QDate(1990, 1, 1));
    QCOMPARE(last, QDate(1990, 1, 1));
    // With no rows FindTempRasters returns false and leaves both dates as they were.
    ZObjectData none;
    first = last = QDate(2000, 1, 1);
    QVERIFY(!none.FindTempRasters(first, last));
    QCOMPARE(first, QDate(2000, 1, 1));
    QCOMPARE(last, QDate(2000, 1, 1));
}

void TestTempRasters::pruneKeepsTheRange()
{
    const QString before = key(*m_Layer, "2019_12_31");
    const QString start = key(*m_Layer, "2020_1_1");
    const QString end = key(*m_Layer, "2020_12_31");
    const QString after = key(*m_Layer, "2021_1_1");
    const QString otherBefore = key(*m_Other, "2010_1_1");
    putRows({ before, start, end, after, otherBefore });
    // Both ends of the range are inclusive. Rows dated on the first and last day stay, rows one
    // day outside either end go, and the other object's row outside the range is untouched.
    m_Layer->PruneTempRasters(QDate(2020, 1, 1), QDate(2020, 12, 31));
    QStringList expected = { start, end, otherBefore };
    expected.sort();
    QCOMPARE(rows(), expected);
}

void TestTempRasters::deleteRemovesTheObjectsRowsAndVacuums()
{
    const QString other = key(*m_Other, "2019_1_1");
    putRows({ key(*m_Layer, "2020_1_5"), key(*m_Layer, "2020_1_6"), other });
    m_Layer->DeleteTempRasters();
    QCOMPARE(rows(), QStringList { other });
    // SQLite reports auto_vacuum 1 for full auto-vacuum mode, in which pages freed by deleting
    // rows are given back to the file.
    ObjectStore store(m_File, true);
    double mode = 0;
    QVERIFY(store.queryDouble(QStringLiteral("PRAGMA auto_vacuum"), mode));
    QCOMPARE(mode, 1.0);
}

void TestTempRasters::storeAndLoad()
{
    const QString rasterKey = key(*m_Layer, "2020_1_5");
    // 5000 bytes of 'r' must round-trip unchanged under the same key and table.
    const QByteArray raster(5000, 'r');
    QVERIFY(m_Layer->StoreRaster(rasterKey, raster, QStringLiteral("tempRasters")));
    QByteArray read;
    QVERIFY(m_Layer->LoadRaster(rasterKey, read, QStringLiteral("tempRasters")));
    QCOMPARE(read, raster);
    // A key that was never stored makes LoadRaster fail and leaves the output empty.
    QByteArray missing;
    QVERIFY(!m_Layer->LoadRaster(key(*m_Layer, "1999_1_1"), missing, QStringLiteral("tempRasters")));
    QVERIFY(missing.isEmpty());
}

void TestTempRasters::withoutWritableProjectFileNothingChanges_data()
{
    QTest::addColumn<bool>("readOnly");
    // Two ways to lose write access: an empty project path, or a file made read-only by
    // makeReadOnly.
    QTest::newRow("no project file") << false;
    QTest::newRow("read-only project file") << true;
}

void TestTempRasters::withoutWritableProjectFileNothingChanges()
{
    QFETCH(bool, readOnly);
    const QStringList stored = { key(*m_Layer, "2000_1_1"), key(*m_Layer, "2030_1_1") };
    putRows(stored);
    // undo starts as a no-op and the scope guard calls it, so permissions are restored even if a
    // check fails or QSKIP returns early.
    std::function<void()> undo = [] {};
    auto restore = qScopeGuard([&] { undo(); });
    if (readOnly) {
        if (!makeReadOnly(m_File, &undo))
            QSKIP("no way to make a file read-only for this user");
    } else {
        m_App->m_ProjectFile.clear();
    }

    // Prune, delete and store must all leave the seeded rows as they were, and StoreRaster must
    // report failure.
    m_Layer->PruneTempRasters(QDate(2010, 1, 1), QDate(2020, 1, 1));
    m_Layer->DeleteTempRasters();
    QVERIFY(!m_Layer->StoreRaster(key(*m_Layer, "2015_1_1"), "data", QStringLiteral("tempRasters")));

    if (readOnly) {
        // Reading needs no write access.
        QDate first, last;
        QVERIFY(m_Layer->FindTempRasters(first, last));
        QCOMPARE(last, QDate(2030, 1, 1));
    }
    // Write access is restored and the guard disarmed before rows() reopens the file through its
    // own store.
    undo();
    undo = [] {};
    QCOMPARE(rows(), stored);
}

void TestTempRasters::fileWithoutTable()
{
    // A read-only file without the table: no table is created in it and
    // nothing is found.
    {
        // The table is dropped while the file is still writable.
        ObjectStore store(m_File, true);
        QVERIFY(store.dropTable(QStringLiteral("tempRasters")));
    }
    std::function<void()> undo;
    const bool readOnly = makeReadOnly(m_File, &undo);
    auto restore = qScopeGuard([&] { undo(); });
    if (!readOnly)
        QSKIP("no way to make a file read-only for this user");
    // Nothing is found, so both dates keep their values. TempRasterKeys still empties the list it
    // is given.
    QDate first(2000, 1, 1), last(2000, 2, 2);
    QVERIFY(!m_Layer->FindTempRasters(first, last));
    QCOMPARE(first, QDate(2000, 1, 1));
    QCOMPARE(last, QDate(2000, 2, 2));
    QStringList keys = { QStringLiteral("stale") };
    m_Layer->TempRasterKeys(keys);
    QVERIFY(keys.isEmpty());

    // A project path that does not exist is not created.
    m_App->m_ProjectFile = m_Dir->filePath(QStringLiteral("missing.quorvel"));
    // A lookup on a path that does not exist fails and must not create the file.
    QVERIFY(!m_Layer->FindTempRasters(first, last));
    QVERIFY(!QFile::exists(m_App->m_ProjectFile));
}

// QTEST_MAIN with the moc include, as the test class is declared in this .cpp.
QTEST_MAIN(TestTempRasters)
#include "tst_temprasters.moc"
