// The data service's file store, page writer and fault control.
#include "support/GzipBytes.h"

#include "devservice/FaultInjector.h"
#include "devservice/FileStore.h"
#include "devservice/PageWriter.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // QVERIFY inside this void helper only returns from the helper; the failure is still recorded
    // for the calling test.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestDevServiceParts : public QObject
{
    Q_OBJECT
private slots:
    void storeServesOnlyItsOwnFiles_data();
    void storeServesOnlyItsOwnFiles();
    void pageRecordsAreLittleEndianAndGzip();
    void cutLastRecordEndsInsideIt();
    void faultsCountDownPerOperation();
    void controlFilesAreReadOnceAndDropped();
    void pageFaultsCarryTheirArgument();
};

void TestDevServiceParts::storeServesOnlyItsOwnFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("served");
    // Paths are relative to the store root. Backslashes count as separators, and ".." is accepted
    // only while the result stays inside the store.
    QTest::newRow("file") << "Documents/a.txt" << true;
    QTest::newRow("backslashes") << "Documents\\a.txt" << true;
    QTest::newRow("leading slash makes an absolute path") << "/Documents/a.txt" << false;
    QTest::newRow("dot-dot out") << "../outside.txt" << false;
    QTest::newRow("dot-dot back in") << "Documents/../Documents/a.txt" << true;
    QTest::newRow("absolute path") << "%ROOT%/outside.txt" << false;
    // link.txt is made below as a symbolic link to a file outside the store, so the target is
    // checked rather than the link's own location.
    QTest::newRow("link out of the store") << "Documents/link.txt" << false;
    QTest::newRow("folder") << "Documents" << false;
    QTest::newRow("missing") << "Documents/none.txt" << false;
    QTest::newRow("empty") << "" << false;
}

void TestDevServiceParts::storeServesOnlyItsOwnFiles()
{
    QFETCH(QString, path);
    QFETCH(bool, served);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("store/Documents"));
    writeFile(dir.filePath("store/Documents/a.txt"), "a");
    writeFile(dir.filePath("outside.txt"), "secret");
    QVERIFY(QFile::link(dir.filePath("outside.txt"), dir.filePath("store/Documents/link.txt")));
    // The %ROOT% placeholder becomes the temporary directory, producing an absolute path that lies
    // outside the store.
    path.replace("%ROOT%", dir.path());
    FileStore store(dir.filePath("store"));
    const QString resolved = store.existingFile(path);
    QCOMPARE(!resolved.isEmpty(), served);
    if (served)
        QCOMPARE(resolved, QFileInfo(dir.filePath("store/Documents/a.txt")).canonicalFilePath());
}

void TestDevServiceParts::pageRecordsAreLittleEndianAndGzip()
{
    PageWriter page;
    page.beginRecord();
    page.writeInt32(0x01020304);
    page.writeText(QStringLiteral("\u00b1"));
    page.writeText(QString());
    page.writeDouble(1.5);
    // Layout: 0x01020304 as little-endian bytes 04 03 02 01; "±" as a 4-byte length of 2 followed
    // by its UTF-8 bytes C2 B1; a null string as length -1 with no bytes; and 1.5 as the
    // little-endian IEEE double 0x3FF8000000000000.
    const QByteArray expected = QByteArray("\x04\x03\x02\x01", 4) + QByteArray("\x02\x00\x00\x00\xc2\xb1", 6)
        + QByteArray("\xff\xff\xff\xff", 4) + QByteArray("\x00\x00\x00\x00\x00\x00\xf8\x3f", 8);
    QCOMPARE(page.data(), expected);
    const QByteArray zipped = PageWriter::gzip(page.data());
    QVERIFY(zipped.startsWith("\x1f\x8b")); // gzip member, not a zlib stream
    bool complete = false;
    QCOMPARE(GzipBytes::inflate(zipped, &complete), expected);
    QVERIFY(complete);
    // An empty page must still round-trip to empty through gzip.
    QCOMPARE(GzipBytes::inflate(PageWriter::gzip(QByteArray())), QByteArray());
}

void TestDevServiceParts::cutLastRecordEndsInsideIt()
{
    PageWriter page;
    for (int i = 0; i < 2; ++i) {
        page.beginRecord();
        page.writeInt32(i);
        page.writeDouble(i * 2.0);
    }
    // Each record is a 4-byte int plus an 8-byte double, so two records take 24 bytes.
    QCOMPARE(page.data().size(), 24);
    page.cutLastRecord();
    // Cutting keeps the first record and six bytes of the second, so a reader finds a truncated
    // record rather than a missing one.
    QCOMPARE(page.data().size(), 12 + 6);
    // The first record reads whole; the second runs out of data.
    QDataStream in(page.data());
    in.setByteOrder(QDataStream::LittleEndian);
    qint32 n = -1;
    double v = -1;
    in >> n >> v;
    QCOMPARE(in.status(), QDataStream::Ok);
    in >> n >> v;
    QCOMPARE(in.status(), QDataStream::ReadPastEnd);
}

void TestDevServiceParts::faultsCountDownPerOperation()
{
    QTemporaryDir dir;
    FaultInjector faults(dir.filePath("control"));
    // add takes an operation, a mode, a count and an argument. "*" matches every operation.
    faults.add("GetProjects", FaultInjector::Fail, 2, 0);
    faults.add("*", FaultInjector::Delay, 1, 50);
    // One take returns every matching fault and uses one from each count: Fail drops from 2 to 1
    // and the wildcard Delay from 1 to 0. getContent then finds nothing, the next GetProjects take
    // gets the last Fail, and after that none are left.
    const auto first = faults.take("GetProjects");
    QCOMPARE(first.size(), 2);
    QCOMPARE(first[0].mode, FaultInjector::Fail);
    QCOMPARE(first[1].mode, FaultInjector::Delay);
    QCOMPARE(first[1].argument, 50);
    QVERIFY(faults.take("getContent").isEmpty());
    QCOMPARE(faults.take("GetProjects").size(), 1);
    QVERIFY(faults.take("GetProjects").isEmpty());
}

void TestDevServiceParts::controlFilesAreReadOnceAndDropped()
{
    QTemporaryDir dir;
    FaultInjector faults(dir.filePath("control"));
    // "omit 2" gives a count of 2. The bogus line does not stop the other lines from loading,
    // since getContent still gets its fault.
    writeFile(dir.filePath("control/1.fault"), "# comment\ngetContent omit 2\nGetGWLRecordsGZip cut\nbogus line\n");
    QCOMPARE(faults.take("getContent").size(), 1);
    QVERIFY(!QFile::exists(dir.filePath("control/1.fault")));
    writeFile(dir.filePath("control/2.fault"), "clear\nGetDatabases soap11 1\n");
    // "clear" in the second file drops the remaining getContent fault and the cut fault before
    // GetDatabases is added.
    QVERIFY(faults.take("getContent").isEmpty());
    QVERIFY(faults.take("GetGWLRecordsGZip").isEmpty());
    const auto soap11 = faults.take("GetDatabases");
    QCOMPARE(soap11.size(), 1);
    QCOMPARE(soap11.first().mode, FaultInjector::Soap11);
}

void TestDevServiceParts::pageFaultsCarryTheirArgument()
{
    QTemporaryDir dir;
    FaultInjector faults(dir.filePath("control"));
    // As in the earlier lines, the numbers are the count and then the argument: short twice with
    // 0, and extra once with 3. The third take therefore finds nothing.
    writeFile(dir.filePath("control/1.fault"), "GetSWQRecordsGZip2 short 2 0\nGetSWQRecordsGZip2 extra 1 3\n");
    const auto first = faults.take("GetSWQRecordsGZip2");
    QCOMPARE(first.size(), 2);
    QCOMPARE(first[0].mode, FaultInjector::Short);
    QCOMPARE(first[0].argument, 0);
    QCOMPARE(first[1].mode, FaultInjector::Extra);
    QCOMPARE(first[1].argument, 3);
    QCOMPARE(faults.take("GetSWQRecordsGZip2").size(), 1);
    QVERIFY(faults.take("GetSWQRecordsGZip2").isEmpty());
}

QTEST_GUILESS_MAIN(TestDevServiceParts)
#include "tst_devserviceparts.moc"
